#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/EditorCommand.h"

class Cuboid;

// A change of a box's height by a top handle of its profile, already
// applied: undo sets the old height, redo the new one (metres).
class CuboidHeightChangeCommand : public EditorCommand
{
public:
    CuboidHeightChangeCommand(const Cuboid& cuboid, double oldHeight, double newHeight, EditorParentCommand* parent);

    void undo() override;
    void redo() override;

private:
    double m_oldHeight = 0.0;
    double m_newHeight = 0.0;
};

// A drag of a box's bottom edge, already applied: undo sets the old origin
// and then the old height, redo the new ones.
class CuboidHeightOriginChangeCommand : public EditorCommand
{
public:
    CuboidHeightOriginChangeCommand(const Cuboid& cuboid, const Point& oldOrigin, double oldHeight,
        const Point& newOrigin, double newHeight, EditorParentCommand* parent);

    void undo() override;
    void redo() override;

private:
    void Apply(const Point& origin, double height);

    Point m_oldOrigin;
    double m_oldHeight = 0.0;
    Point m_newOrigin;
    double m_newHeight = 0.0;
};
