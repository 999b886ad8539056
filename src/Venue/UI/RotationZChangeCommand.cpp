#include "Venue/UI/RotationZChangeCommand.h"

#include "Venue/Data/RoomObject.h"

#include <QCoreApplication>

RotationZChangeCommand::RotationZChangeCommand(
    const RoomObject& element, double oldRotation, double newRotation, EditorParentCommand* parent)
    : EditorCommand(&element, parent), m_oldRotation(oldRotation), m_newRotation(newRotation)
{
    setText(QCoreApplication::translate("EditorCommand", "Rotate %1").arg(element.GetName()));
}

void RotationZChangeCommand::undo()
{
    if (RoomObject* element = GetRoomObject())
        element->SetRotationZ(m_oldRotation);
}

void RotationZChangeCommand::redo()
{
    if (RoomObject* element = GetRoomObject())
        element->SetRotationZ(m_newRotation);
}
