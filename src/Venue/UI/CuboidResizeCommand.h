#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/RoomObjectValueCommand.h"

class Cuboid;

// A change of a box's footprint by its handles, already applied: undo sets
// the old origin, length and width (metres), redo the new ones, in that
// order.
class CuboidResizeCommand : public EditorCommand
{
public:
    CuboidResizeCommand(const Cuboid& cuboid, const Point& oldOrigin, double oldLength, double oldWidth,
        const Point& newOrigin, double newLength, double newWidth, Home home);

    void undo() override;
    void redo() override;

private:
    void Apply(const Point& origin, double length, double width);

    Point m_oldOrigin;
    double m_oldLength = 0.0;
    double m_oldWidth = 0.0;
    Point m_newOrigin;
    double m_newLength = 0.0;
    double m_newWidth = 0.0;
};

// The length (x extent) or the width (y extent) of a box (metres): the old
// value is read when the command is built, the new one set in its first
// redo.
class CuboidLengthChangeCommand : public RoomObjectSetterCommand<Cuboid>
{
public:
    CuboidLengthChangeCommand(const Cuboid& cuboid, double length, Home home);
};

class CuboidWidthChangeCommand : public RoomObjectSetterCommand<Cuboid>
{
public:
    CuboidWidthChangeCommand(const Cuboid& cuboid, double width, Home home);
};
