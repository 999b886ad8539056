#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/RoomObjectValueCommand.h"

class Cuboid;

// A change of a box's height (metres). The one-value form reads the old
// height when built and sets the new one in its first redo; the two-value
// form serves a top handle of the profile that has changed it already.
class CuboidHeightChangeCommand : public RoomObjectSetterCommand<Cuboid>
{
public:
    CuboidHeightChangeCommand(const Cuboid& cuboid, double height, Home home);
    CuboidHeightChangeCommand(const Cuboid& cuboid, double oldHeight, double newHeight, Home home);
};

// A drag of a box's bottom edge, already applied: undo sets the old origin
// and then the old height, redo the new ones.
class CuboidHeightOriginChangeCommand : public EditorCommand
{
public:
    CuboidHeightOriginChangeCommand(const Cuboid& cuboid, const Point& oldOrigin, double oldHeight,
        const Point& newOrigin, double newHeight, Home home);

    void undo() override;
    void redo() override;

private:
    void Apply(const Point& origin, double height);

    Point m_oldOrigin;
    double m_oldHeight = 0.0;
    Point m_newOrigin;
    double m_newHeight = 0.0;
};
