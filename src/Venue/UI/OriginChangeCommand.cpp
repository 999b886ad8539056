#include "Venue/UI/OriginChangeCommand.h"

#include "Venue/Data/RoomObject.h"

#include <QCoreApplication>

OriginChangeCommand::OriginChangeCommand(const RoomObject& element, const Point& origin, EditorParentCommand* parent)
    : OriginChangeCommand(element, element.GetOrigin(), origin, parent)
{
}

OriginChangeCommand::OriginChangeCommand(
    const RoomObject& element, const Point& oldOrigin, const Point& newOrigin, EditorParentCommand* parent)
    : RoomObjectValueCommand(element, oldOrigin, newOrigin, parent)
{
    setText(element.GetObjectType() == kelvon::Venue::Group
            ? QCoreApplication::translate("EditorCommand", "Move group")
            : QCoreApplication::translate("EditorCommand", "Move %1").arg(element.GetName()));
}

bool OriginChangeCommand::Apply(RoomObject& element, const Point& origin)
{
    element.SetOrigin(origin);
    return true;
}
