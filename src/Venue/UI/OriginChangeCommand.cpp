/*
 * Puts a new origin into an element as an undoable step; both constructors end in the same one, so
 * the step's text is set in one place.
 */
#include "Venue/UI/OriginChangeCommand.h"

#include "Venue/Data/RoomObject.h"

#include <QCoreApplication>

OriginChangeCommand::OriginChangeCommand(const RoomObject& element, const Point& origin, Home home)
    : OriginChangeCommand(element, element.GetOrigin(), origin, home)
{
}

OriginChangeCommand::OriginChangeCommand(
    const RoomObject& element, const Point& oldOrigin, const Point& newOrigin, Home home)
    : RoomObjectValueCommand(element, oldOrigin, newOrigin, home)
{
    // The text is fixed as the step is made, so a later rename leaves it alone.
    setText(element.GetObjectType() == kelvon::Venue::Group
            ? QCoreApplication::translate("EditorCommand", "Move group")
            : QCoreApplication::translate("EditorCommand", "Move %1").arg(element.GetName()));
}

bool OriginChangeCommand::Apply(RoomObject& element, const Point& origin)
{
    element.SetOrigin(origin);
    return true;
}
