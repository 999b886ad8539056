#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/EditorCommand.h"

#include <QList>

class TrapezoidalPlane;

// A reshaping of a quadrangular plane: redo sets the new origin and then
// the new corners (the plane's own frame), undo the old ones. Also heights
// given to the corners by snapping travel with it, since the corners carry
// them. Corners the plane refuses (a positioning or early-reflections area
// that would lose its rectangle) change nothing, not even the origin: the
// command then could not act, is logged and marks itself obsolete, so the
// stack drops it.
class TrapezoidalPlanePointsChangeCommand : public EditorCommand
{
public:
    // Typed corners: the old ones and the origin (kept) are read from the
    // plane now, before it changes.
    TrapezoidalPlanePointsChangeCommand(const TrapezoidalPlane& plane, const QList<Point>& points, Home home);
    // A change a drag has already applied.
    TrapezoidalPlanePointsChangeCommand(const TrapezoidalPlane& plane, const QList<Point>& oldPoints,
        const QList<Point>& newPoints, const Point& oldOrigin, const Point& newOrigin, Home home);

    void undo() override;
    void redo() override;

private:
    void Apply(const Point& origin, const QList<Point>& points);

    QList<Point> m_oldPoints;
    QList<Point> m_newPoints;
    Point m_oldOrigin;
    Point m_newOrigin;
};
