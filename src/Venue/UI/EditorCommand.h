#pragma once

#include <QString>
#include <QUndoCommand>

class EditorParentCommand;
class RoomObject;
class VenueManager;

// The base of every venue editor command. It refers to its element by name
// only, so that a command still finds the element after other commands
// deleted and re-created it; undo and redo look the name up in the current
// project's venue anew.
//
// A step that cannot act (no venue, no element of the command's name, an
// element of another kind, or a value the model refused) is not counted as
// done: the command makes itself obsolete, which makes the undo stack drop
// it, and the refusal goes to the log.
class EditorCommand : public QUndoCommand
{
public:
    // A child of parent when one is given (the parent owns it then); an
    // empty name without an element.
    EditorCommand(const RoomObject* element, EditorParentCommand* parent);
    ~EditorCommand() override;

    // The element that now bears the command's name, or null.
    RoomObject* GetRoomObject() const;
    EditorParentCommand* GetEditorParentCommand() const;
    QString GetRoomObjectName() const;

    // The venue of the application's current project, or null.
    static VenueManager* GetCurrentVenueManager();

protected:
    // The commands that create, copy or rename an element record the name
    // it bears now.
    void SetRoomObjectName(const QString& name);

    // The element by name as the command's own kind, or null when it is gone
    // or of another kind.
    template <class Element>
    Element* GetRoomObjectAs() const
    {
        return dynamic_cast<Element*>(GetRoomObject());
    }

    // The element for this undo or redo step; when there is none of the
    // command's kind, the step is refused (see Refuse) and null returned.
    template <class Element>
    Element* GetRoomObjectForStep()
    {
        auto* element = GetRoomObjectAs<Element>();
        if (!element)
            Refuse(GetCurrentVenueManager() ? QStringLiteral("no element of that name and kind")
                                            : QStringLiteral("no venue"));
        return element;
    }
    RoomObject* GetRoomObjectForStep();

    // This step could not act: the command becomes obsolete, so the stack
    // drops it instead of counting it as done, and the reason is logged.
    void Refuse(const QString& reason);

private:
    QString m_name;
    EditorParentCommand* m_editorParentCommand = nullptr;
};
