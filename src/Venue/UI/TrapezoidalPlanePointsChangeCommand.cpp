#include "Venue/UI/TrapezoidalPlanePointsChangeCommand.h"

#include "Venue/Data/TrapezoidalPlane.h"

#include <QCoreApplication>

TrapezoidalPlanePointsChangeCommand::TrapezoidalPlanePointsChangeCommand(const TrapezoidalPlane& plane,
    const QList<Point>& oldPoints, const QList<Point>& newPoints, const Point& oldOrigin, const Point& newOrigin,
    EditorParentCommand* parent)
    : EditorCommand(&plane, parent), m_oldPoints(oldPoints), m_newPoints(newPoints), m_oldOrigin(oldOrigin),
      m_newOrigin(newOrigin)
{
    setText(QCoreApplication::translate("EditorCommand", "Resize %1").arg(plane.GetName()));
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
    if (auto* plane = GetRoomObjectAs<TrapezoidalPlane>())
    {
        plane->SetOrigin(origin);
        plane->SetPoints(points);
    }
}
