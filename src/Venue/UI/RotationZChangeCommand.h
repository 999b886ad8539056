#pragma once

#include "Venue/UI/RoomObjectValueCommand.h"

// A turn of an element about z (degrees). The one-value form reads the old
// rotation from the element and turns it in its first redo; the two-value
// form serves a rotation handle that has turned the element already.
class RotationZChangeCommand : public RoomObjectValueCommand<double>
{
public:
    RotationZChangeCommand(const RoomObject& element, double rotation, Home home);
    RotationZChangeCommand(const RoomObject& element, double oldRotation, double newRotation, Home home);

protected:
    bool Apply(RoomObject& element, const double& rotation) override;
};
