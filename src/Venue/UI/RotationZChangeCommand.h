#pragma once

#include "Venue/UI/EditorCommand.h"

// A turn about z that the rotation handle has already applied: undo sets
// the old rotation, redo the new one (degrees).
class RotationZChangeCommand : public EditorCommand
{
public:
    RotationZChangeCommand(
        const RoomObject& element, double oldRotation, double newRotation, EditorParentCommand* parent);

    void undo() override;
    void redo() override;

private:
    double m_oldRotation = 0.0;
    double m_newRotation = 0.0;
};
