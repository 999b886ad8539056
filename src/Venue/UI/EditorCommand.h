#pragma once

#include <QString>
#include <QUndoCommand>

class EditorParentCommand;
class RoomObject;

// The base of every venue editor command. It refers to its element by name
// only, so that a command still finds the element after other commands
// deleted and re-created it; undo and redo look the name up in the current
// project's venue anew and do nothing when no element bears it.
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

protected:
    // The element by name as the command's own kind, or null when it is gone
    // or of another kind.
    template <class Element>
    Element* GetRoomObjectAs() const
    {
        return dynamic_cast<Element*>(GetRoomObject());
    }

private:
    QString m_name;
    EditorParentCommand* m_editorParentCommand = nullptr;
};
