/*
 * Swaps a plane's origin and corner list between two stored states. Both directions run through
 * one routine that writes whole values, not differences, so repeated undo and redo add up no
 * rounding error. The constructors only record the two states and the step's text; the plane
 * changes when a step runs.
 */
#include "Venue/UI/TrapezoidalPlanePointsChangeCommand.h"

#include "Venue/Data/TrapezoidalPlane.h"

#include <QCoreApplication>

namespace
{
QString ResizeText(const TrapezoidalPlane& plane)
{
    return QCoreApplication::translate("EditorCommand", "Resize %1").arg(plane.GetName());
}
} // namespace

// Both origins hold the same value here, so undo and redo differ in the corners alone.
TrapezoidalPlanePointsChangeCommand::TrapezoidalPlanePointsChangeCommand(
    const TrapezoidalPlane& plane, const QList<Point>& points, Home home)
    : EditorCommand(&plane, home), m_oldPoints(plane.GetPoints()), m_newPoints(points), m_oldOrigin(plane.GetOrigin()),
      m_newOrigin(plane.GetOrigin())
{
    setText(ResizeText(plane));
}

TrapezoidalPlanePointsChangeCommand::TrapezoidalPlanePointsChangeCommand(const TrapezoidalPlane& plane,
    const QList<Point>& oldPoints, const QList<Point>& newPoints, const Point& oldOrigin, const Point& newOrigin,
    Home home)
    : EditorCommand(&plane, home), m_oldPoints(oldPoints), m_newPoints(newPoints), m_oldOrigin(oldOrigin),
      m_newOrigin(newOrigin)
{
    setText(ResizeText(plane));
}

void TrapezoidalPlanePointsChangeCommand::undo()
{
    Apply(m_oldOrigin, m_oldPoints);
}

void TrapezoidalPlanePointsChangeCommand::redo()
{
    Apply(m_newOrigin, m_newPoints);
}

void TrapezoidalPlanePointsChangeCommand::Apply(const Point& origin, const QList<Point>& points)
{
    auto* plane = GetRoomObjectForStep<TrapezoidalPlane>();
    if (!plane)
        return;
    // The plane would refuse these corners only after the origin moved:
    // ask first (the plane tells the user why), and leave both alone.
    if (points.size() != 4 || (!plane->IsRectangular(points) && !plane->TransformationRestrictionMessage()))
    {
        // A count other than four ends up here without the plane being asked. Rectangular corners
        // skip the restriction check, so the plane is asked only about four corners that form no
        // rectangle.
        Refuse(QStringLiteral("corners refused"));
        return;
    }
    plane->SetOrigin(origin);
    plane->SetPoints(points);
}
