/*
 * Undoes and redoes edits of a quadrangular plane's edges and a triangular plane's corners.
 * Constructing a command only records the old and new values and the menu text; the plane is
 * written when undo or redo passes one of the two to the private Apply. Apply fetches the plane
 * afresh for the step and gives up if there is none, so no command keeps its own pointer to the
 * plane. The single-value edge commands differ only in the setter, starting value and text they
 * hand to their shared base.
 */
#include "Venue/UI/PolygonalPlaneCommands.h"

#include "Venue/Data/TrapezoidalPlane.h"
#include "Venue/Data/TriangularPlane.h"

#include <QCoreApplication>

namespace
{
// Looks the text up at run time in the "EditorCommand" context, which must match the context in
// the QT_TRANSLATE_NOOP marks or the translation is not found. The name filled in is the one the
// plane has when the command is built.
QString Text(const char* text, const RoomObject& plane)
{
    return QCoreApplication::translate("EditorCommand", text).arg(plane.GetName());
}
} // namespace

TrapezoidalPlaneValueChangeCommand::TrapezoidalPlaneValueChangeCommand(
    const TrapezoidalPlane& plane, Setter setter, double oldValue, double newValue, const char* text, Home home)
    : EditorCommand(&plane, home), m_setter(setter), m_oldValue(oldValue), m_newValue(newValue)
{
    setText(Text(text, plane));
}

void TrapezoidalPlaneValueChangeCommand::undo()
{
    Apply(m_oldValue);
}

void TrapezoidalPlaneValueChangeCommand::redo()
{
    Apply(m_newValue);
}

// Undo and redo differ only in the value passed here; the member pointer picks the edge or width
// that is set.
void TrapezoidalPlaneValueChangeCommand::Apply(double value)
{
    if (auto* plane = GetRoomObjectForStep<TrapezoidalPlane>())
        (plane->*m_setter)(value);
}

namespace
{
// QT_TRANSLATE_NOOP only marks the literal for extraction and leaves it untranslated; Text()
// translates it later.
const char FrontZText[] = QT_TRANSLATE_NOOP("EditorCommand", "Change front Z of %1");
const char BackZText[] = QT_TRANSLATE_NOOP("EditorCommand", "Change back Z of %1");
} // namespace

TrapezoidalPlaneFrontZChangeCommand::TrapezoidalPlaneFrontZChangeCommand(
    const TrapezoidalPlane& plane, double z, Home home)
    : TrapezoidalPlaneFrontZChangeCommand(plane, plane.GetFrontZ(), z, home)
{
}

TrapezoidalPlaneFrontZChangeCommand::TrapezoidalPlaneFrontZChangeCommand(
    const TrapezoidalPlane& plane, double oldZ, double newZ, Home home)
    : TrapezoidalPlaneValueChangeCommand(plane, &TrapezoidalPlane::SetFrontZ, oldZ, newZ, FrontZText, home)
{
}

TrapezoidalPlaneBackZChangeCommand::TrapezoidalPlaneBackZChangeCommand(
    const TrapezoidalPlane& plane, double z, Home home)
    : TrapezoidalPlaneBackZChangeCommand(plane, plane.GetBackZ(), z, home)
{
}

TrapezoidalPlaneBackZChangeCommand::TrapezoidalPlaneBackZChangeCommand(
    const TrapezoidalPlane& plane, double oldZ, double newZ, Home home)
    : TrapezoidalPlaneValueChangeCommand(plane, &TrapezoidalPlane::SetBackZ, oldZ, newZ, BackZText, home)
{
}

// The old width comes from the plane itself, so this too must be built before the width changes.
TrapezoidalPlaneFrontWidthChangeCommand::TrapezoidalPlaneFrontWidthChangeCommand(
    const TrapezoidalPlane& plane, double width, Home home)
    : TrapezoidalPlaneValueChangeCommand(plane, &TrapezoidalPlane::SetFrontWidth, plane.GetFrontWidth(), width,
        QT_TRANSLATE_NOOP("EditorCommand", "Change front width of %1"), home)
{
}

TrapezoidalPlaneBackWidthChangeCommand::TrapezoidalPlaneBackWidthChangeCommand(
    const TrapezoidalPlane& plane, double width, Home home)
    : TrapezoidalPlaneValueChangeCommand(plane, &TrapezoidalPlane::SetBackWidth, plane.GetBackWidth(), width,
        QT_TRANSLATE_NOOP("EditorCommand", "Change back width of %1"), home)
{
}

TrapezoidalPlaneBackDistChangeCommand::TrapezoidalPlaneBackDistChangeCommand(
    const TrapezoidalPlane& plane, double distance, Home home)
    : TrapezoidalPlaneValueChangeCommand(plane, &TrapezoidalPlane::SetBackDist, plane.GetBackDist(), distance,
        QT_TRANSLATE_NOOP("EditorCommand", "Change back distance of %1"), home)
{
}

TrapezoidalPlaneFrontBackZChangeCommand::TrapezoidalPlaneFrontBackZChangeCommand(const TrapezoidalPlane& plane,
    double previousFrontZ, double previousBackZ, double newFrontZ, double newBackZ, Home home)
    : EditorCommand(&plane, home), m_oldFrontZ(previousFrontZ), m_oldBackZ(previousBackZ), m_newFrontZ(newFrontZ),
      m_newBackZ(newBackZ)
{
    setText(Text(QT_TRANSLATE_NOOP("EditorCommand", "Move %1"), plane));
}

void TrapezoidalPlaneFrontBackZChangeCommand::undo()
{
    Apply(m_oldFrontZ, m_oldBackZ);
}

void TrapezoidalPlaneFrontBackZChangeCommand::redo()
{
    Apply(m_newFrontZ, m_newBackZ);
}

// The two heights are set one after the other, so a move from 1.0/2.0 to 1.5/2.5 passes through
// 1.5/2.0.
void TrapezoidalPlaneFrontBackZChangeCommand::Apply(double frontZ, double backZ)
{
    auto* plane = GetRoomObjectForStep<TrapezoidalPlane>();
    if (!plane)
        return;
    plane->SetFrontZ(frontZ);
    plane->SetBackZ(backZ);
}

TriangularPointsChangeCommand::TriangularPointsChangeCommand(
    const TriangularPlane& plane, const QList<Point>& points, Home home)
    : TriangularPointsChangeCommand(plane, plane.GetPoints(), points, home)
{
}

TriangularPointsChangeCommand::TriangularPointsChangeCommand(
    const TriangularPlane& plane, const QList<Point>& oldPoints, const QList<Point>& newPoints, Home home)
    : EditorCommand(&plane, home), m_oldPoints(oldPoints), m_newPoints(newPoints)
{
    setText(Text(QT_TRANSLATE_NOOP("EditorCommand", "Resize %1"), plane));
}

void TriangularPointsChangeCommand::undo()
{
    Apply(m_oldPoints);
}

void TriangularPointsChangeCommand::redo()
{
    Apply(m_newPoints);
}

void TriangularPointsChangeCommand::Apply(const QList<Point>& points)
{
    auto* plane = GetRoomObjectForStep<TriangularPlane>();
    if (!plane)
        return;
    // A triangle needs its three corners; a shorter list would leave it
    // without a shape.
    if (points.size() != 3)
    {
        // Checked at each step rather than in the constructor, so it covers the old corners on
        // undo as well as the new ones on redo. The return leaves the plane's corners untouched.
        Refuse(QStringLiteral("corners refused"));
        return;
    }
    plane->SetPoints(points);
}
