/*
 * Holds an old and a new rotation through the value-command base and writes the one it is given to
 * the element in Apply.
 */
#include "Venue/UI/RotationZChangeCommand.h"

#include "Venue/Data/RoomObject.h"

#include <QCoreApplication>

// Reads the old rotation at construction, so the command must be made before the element is
// turned.
RotationZChangeCommand::RotationZChangeCommand(const RoomObject& element, double rotation, Home home)
    : RotationZChangeCommand(element, element.GetRotationZ(), rotation, home)
{
}

RotationZChangeCommand::RotationZChangeCommand(
    const RoomObject& element, double oldRotation, double newRotation, Home home)
    : RoomObjectValueCommand(element, oldRotation, newRotation, home)
{
    // The text is fixed here; a later renaming of the element does not change it.
    setText(element.GetObjectType() == kelvon::Venue::Group
            ? QCoreApplication::translate("EditorCommand", "Rotate group")
            : QCoreApplication::translate("EditorCommand", "Rotate %1").arg(element.GetName()));
}

bool RotationZChangeCommand::Apply(RoomObject& element, const double& rotation)
{
    element.SetRotationZ(rotation);
    return true;
}
