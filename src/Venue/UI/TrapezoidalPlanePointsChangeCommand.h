#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/EditorCommand.h"

#include <QList>

class TrapezoidalPlane;

// A reshaping of a quadrangular plane by its handles, already applied:
// undo sets the old origin and then the old corners (the plane's own
// frame), redo the new ones. Also heights given to the corners by snapping
// travel with it, since the corners carry them.
class TrapezoidalPlanePointsChangeCommand : public EditorCommand
{
public:
    TrapezoidalPlanePointsChangeCommand(const TrapezoidalPlane& plane, const QList<Point>& oldPoints,
        const QList<Point>& newPoints, const Point& oldOrigin, const Point& newOrigin, EditorParentCommand* parent);

    void undo() override;
    void redo() override;

private:
    void Apply(const Point& origin, const QList<Point>& points);

    QList<Point> m_oldPoints;
    QList<Point> m_newPoints;
    Point m_oldOrigin;
    Point m_newOrigin;
};
