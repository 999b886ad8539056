#pragma once

#include "Venue/UI/AbstractRoomObjectItem.h"

#include <QList>

class Point;
class RoomObjectScene;
class TriangularPlane;

// What the two items of a triangular plane share at the end of a gesture.
namespace TriangularPlaneGesture
{
// The undo step of a finished move (op 1) or corner drag (op 3), whose
// changes the plane holds already: a move of the origin by 0.001 m or more
// gives an origin command; a corner drag gives a corners command, and when
// it moved the origin too (the corner-1 handle), the origin command and
// then the corners command as one step. Unchanged corners and origin make
// no step. Nothing for other operations.
void Finish(RoomObjectScene& scene, TriangularPlane& plane, AbstractRoomObjectItem::ItemChangeOp op,
    const Point& originBefore, const QList<Point>& pointsBefore);
} // namespace TriangularPlaneGesture
