/*
 * Compares a triangular plane with its state before a gesture and gives the scene the matching
 * undo step. The operation decides what counts: a move looks at the origin alone, a corner drag at
 * origin and corners. The plane is only read here, so it must already hold the result.
 */
#include "Venue/UI/TriangularPlaneGesture.h"

#include "Utility/Data/Point.h"
#include "Venue/Data/TriangularPlane.h"
#include "Venue/UI/OriginChangeCommand.h"
#include "Venue/UI/PolygonalPlaneCommands.h"
#include "Venue/UI/RoomObjectScene.h"

#include <cmath>

namespace
{
// The limit holds for each axis alone: a shift of 0.0009 on all three, about 0.0016 in length,
// still counts as no move.
bool Moved(const Point& before, const Point& after)
{
    return std::abs(after.x() - before.x()) >= 0.001 || std::abs(after.y() - before.y()) >= 0.001
        || std::abs(after.z() - before.z()) >= 0.001;
}

bool SameCorners(const QList<Point>& a, const QList<Point>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a.at(i).x() != b.at(i).x() || a.at(i).y() != b.at(i).y() || a.at(i).z() != b.at(i).z())
            return false;
    return true;
}
} // namespace

void TriangularPlaneGesture::Finish(RoomObjectScene& scene, TriangularPlane& plane,
    AbstractRoomObjectItem::ItemChangeOp op, const Point& originBefore, const QList<Point>& pointsBefore)
{
    const Point origin = plane.GetOrigin();
    const QList<Point> points = plane.GetPoints();
    const bool moved = Moved(originBefore, origin);
    if (op == AbstractRoomObjectItem::ItemChangeOpMove)
    {
        if (moved)
            scene.PropagateEditorCommand(*new OriginChangeCommand(plane, originBefore, origin, scene.GetCommandHome()));
        return;
    }
    if (op != AbstractRoomObjectItem::ItemChangeOpResize)
        return;
    if (!moved)
    {
        // A press and release without a change is no undo step.
        if (!SameCorners(pointsBefore, points))
            scene.PropagateEditorCommand(
                *new TriangularPointsChangeCommand(plane, pointsBefore, points, scene.GetCommandHome()));
        return;
    }
    // Origin and corners as one step; within an action already gathered
    // (several items) the two join that action's step.
    const bool ownStep = !scene.IsUndoCommandCompactionOpen();
    // Begin is called even inside an open gathering, but End only when none was open before.
    // Otherwise this call would close a gathering that its opener still adds to.
    scene.BeginUndoCommandCompaction();
    const EditorCommand::Home home = scene.GetCommandHome();
    scene.PropagateEditorCommand(*new OriginChangeCommand(plane, originBefore, origin, home));
    scene.PropagateEditorCommand(*new TriangularPointsChangeCommand(plane, pointsBefore, points, home));
    if (ownStep)
        scene.EndUndoCommandCompaction();
}
