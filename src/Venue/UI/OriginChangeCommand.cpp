#include "Venue/UI/OriginChangeCommand.h"

#include "Venue/Data/RoomObject.h"

#include <QCoreApplication>

OriginChangeCommand::OriginChangeCommand(
    const RoomObject& element, const Point& oldOrigin, const Point& newOrigin, EditorParentCommand* parent)
    : EditorCommand(&element, parent), m_oldOrigin(oldOrigin), m_newOrigin(newOrigin)
{
    setText(QCoreApplication::translate("EditorCommand", "Move %1").arg(element.GetName()));
}

void OriginChangeCommand::undo()
{
    if (RoomObject* element = GetRoomObject())
        element->SetOrigin(m_oldOrigin);
}

void OriginChangeCommand::redo()
{
    if (RoomObject* element = GetRoomObject())
        element->SetOrigin(m_newOrigin);
}
