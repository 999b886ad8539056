#pragma once

#include <QPointer>
#include <QString>
#include <QUndoCommand>

class EditorParentCommand;
class RoomObject;
class VenueManager;

// The base of every venue editor command. It refers to its element by name
// only, so that a command still finds the element after other commands
// deleted and re-created it; undo and redo look the name up anew in the
// venue the command was built for, which it holds guarded: once that venue
// is gone, each step is refused.
//
// A step that cannot act (no venue, no element of the command's name, an
// element of another kind, or a value the model refused) is not counted as
// done: the command makes itself obsolete, which makes the undo stack drop
// it, and the refusal goes to the log.
class EditorCommand : public QUndoCommand
{
public:
    // Where a command belongs: a child of a compound step, which owns it
    // and carries the venue for all its children, or a step of its own on
    // the venue given. A plain null names neither and does not compile; a
    // null compound or venue pointer gives a command whose steps are all
    // refused.
    class Home
    {
    public:
        Home(EditorParentCommand* parent) : m_parent(parent) {}
        Home(VenueManager* venue) : m_venue(venue) {}

    private:
        friend class EditorCommand;
        EditorParentCommand* m_parent = nullptr;
        VenueManager* m_venue = nullptr;
    };

    // An empty name without an element.
    EditorCommand(const RoomObject* element, Home home);
    ~EditorCommand() override;

    // The element that now bears the command's name, or null.
    RoomObject* GetRoomObject() const;
    EditorParentCommand* GetEditorParentCommand() const;
    QString GetRoomObjectName() const;

    // The venue the command acts on (its compound's, when it has one), or
    // null once that venue is gone.
    VenueManager* GetVenueManager() const;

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
            Refuse(GetVenueManager() ? QStringLiteral("no element of that name and kind") : QStringLiteral("no venue"));
        return element;
    }
    RoomObject* GetRoomObjectForStep();

    // This step could not act: the command becomes obsolete, so the stack
    // drops it instead of counting it as done, and the reason is logged.
    void Refuse(const QString& reason);

private:
    QString m_name;
    EditorParentCommand* m_editorParentCommand = nullptr;
    // Only for a command without a compound: a child asks its compound.
    QPointer<VenueManager> m_venue;
};
