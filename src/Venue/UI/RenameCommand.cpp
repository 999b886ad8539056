/*
 * Renames an element on redo and gives it back its former name on undo, unless another element
 * holds the wanted name.
 */
#include "Venue/UI/RenameCommand.h"

#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"

#include <QCoreApplication>

RenameCommand::RenameCommand(const RoomObject& element, const QString& newName, Home home)
    : EditorCommand(&element, home), m_oldName(element.GetName()), m_newName(newName)
{
    setText(QCoreApplication::translate("EditorCommand", "Rename %1 to %2").arg(m_oldName, m_newName));
}

RenameCommand::~RenameCommand() = default;

void RenameCommand::redo()
{
    Rename(m_newName);
}

void RenameCommand::undo()
{
    Rename(m_oldName);
}

void RenameCommand::Rename(const QString& name)
{
    RoomObject* element = GetRoomObjectForStep();
    if (!element)
        return;
    const VenueManager* venue = GetVenueManager();
    const RoomObject* namesake = venue ? venue->FindRoomObjectByName(name) : nullptr;
    // Finding the element itself is no clash, so setting its present name passes.
    if (namesake && namesake != element)
    {
        Refuse(QStringLiteral("another element is named \"%1\"").arg(name));
        return;
    }
    // Both names change together, after the check, so a refused step alters neither and the next
    // step can find the element.
    SetRoomObjectName(name);
    element->SetName(name);
}
