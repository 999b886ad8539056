#pragma once

#include "Venue/UI/EditorCommand.h"

// Gives an element a new name; the command's name field follows the
// element's name. A new name that another element bears already is
// refused, so two elements never share a name.
class RenameCommand : public EditorCommand
{
public:
    RenameCommand(const RoomObject& element, const QString& newName, Home home);
    ~RenameCommand() override;

    void undo() override;
    void redo() override;

private:
    void Rename(const QString& name);

    QString m_oldName;
    QString m_newName;
};
