/*
 * Carries out and reverts edits of arc-segment and superelliptic planes. Commands that change
 * several values store both states and write one of them through an Apply method, which looks the
 * plane up anew at each step and does nothing when the lookup gives null. Single-value commands
 * leave that work to RoomObjectSetterCommand. Inner and outer radii depend on each other, so
 * wherever both are set the order is chosen from the plane's current inner radius. The corner
 * command differs from the rest: its redo computes radius and angles from the plane's state at
 * that moment, and its undo writes back a recorded state.
 */
#include "Venue/UI/CurvedPlaneCommands.h"

#include "Venue/Data/CircularPlane.h"
#include "Venue/Data/EllipsoidalPlane.h"

#include <QCoreApplication>
#include <QtMath>

#include <cmath>

namespace
{
// Qt finds a translation by the context and the exact source text, so changing a literal passed
// here loses its existing translation. The source needs a %1, which arg replaces with the
// element's name.
QString Text(const char* source, const RoomObject& element)
{
    return QCoreApplication::translate("EditorCommand", source).arg(element.GetName());
}
} // namespace

// Sets no text itself; the constructors for axis A and axis B add it, because the wording depends
// on the axis.
CircularPlaneRadiusChangeCommand::CircularPlaneRadiusChangeCommand(const CircularPlane& plane, Axis axis,
    double oldInner, double oldOuter, double newInner, double newOuter, Home home)
    : EditorCommand(&plane, home), m_axis(axis), m_oldInner(oldInner), m_oldOuter(oldOuter), m_newInner(newInner),
      m_newOuter(newOuter)
{
}

void CircularPlaneRadiusChangeCommand::undo()
{
    Apply(m_oldInner, m_oldOuter);
}

void CircularPlaneRadiusChangeCommand::redo()
{
    Apply(m_newInner, m_newOuter);
}

void CircularPlaneRadiusChangeCommand::Apply(double inner, double outer)
{
    if (auto* plane = GetRoomObjectForStep<CircularPlane>())
        SetRadii(*plane, m_axis, inner, outer);
}

// Going from radii 2 and 4 to 5 and 8, the new outer 8 is not below the current inner 2, so outer
// goes first; inner first would be cut to 4. Going from 5 and 8 to 2 and 4, the new outer 4 is
// below the current inner 5, so inner goes first; outer first would be raised to 5 and stay there.
void CircularPlaneRadiusChangeCommand::SetRadii(CircularPlane& plane, Axis axis, double inner, double outer)
{
    const bool a = axis == AxisA;
    const double currentInner = a ? plane.GetInnerRadiusA() : plane.GetInnerRadiusB();
    const auto setInner = [&] { a ? plane.SetInnerRadiusA(inner) : plane.SetInnerRadiusB(inner); };
    const auto setOuter = [&] { a ? plane.SetOuterRadiusA(outer) : plane.SetOuterRadiusB(outer); };
    // The outer radius is raised to the inner one and the inner limited to
    // the outer one: the order lets both targets be reached.
    if (outer >= currentInner)
    {
        setOuter();
        setInner();
    }
    else
    {
        setInner();
        setOuter();
    }
}

CircularPlaneRadiusAChangeCommand::CircularPlaneRadiusAChangeCommand(
    const CircularPlane& plane, double oldInner, double oldOuter, double newInner, double newOuter, Home home)
    : CircularPlaneRadiusChangeCommand(plane, AxisA, oldInner, oldOuter, newInner, newOuter, home)
{
    setText(Text("Change radius of major axis of %1", plane));
}

// Reads the current radii as the old ones and delegates, so it has to be built while the plane
// still has them. After a drag the constructor with explicit old values is the one to use.
CircularPlaneRadiusAChangeCommand::CircularPlaneRadiusAChangeCommand(
    const CircularPlane& plane, double inner, double outer, Home home)
    : CircularPlaneRadiusAChangeCommand(plane, plane.GetInnerRadiusA(), plane.GetOuterRadiusA(), inner, outer, home)
{
}

CircularPlaneRadiusBChangeCommand::CircularPlaneRadiusBChangeCommand(
    const CircularPlane& plane, double inner, double outer, Home home)
    : CircularPlaneRadiusBChangeCommand(plane, plane.GetInnerRadiusB(), plane.GetOuterRadiusB(), inner, outer, home)
{
}

CircularPlaneRadiusBChangeCommand::CircularPlaneRadiusBChangeCommand(
    const CircularPlane& plane, double oldInner, double oldOuter, double newInner, double newOuter, Home home)
    : CircularPlaneRadiusChangeCommand(plane, AxisB, oldInner, oldOuter, newInner, newOuter, home)
{
    setText(Text("Change radius of minor axis of %1", plane));
}

// The second value of each pair is the start angle, which goes to SetStartSpanAngle. The rotation
// of the plane about z is not touched here, unlike in CircularPlaneResizeCommand.
CircularPlaneSpanAngleRotationChangeCommand::CircularPlaneSpanAngleRotationChangeCommand(
    const CircularPlane& plane, double oldSpan, double oldStart, double newSpan, double newStart, Home home)
    : EditorCommand(&plane, home), m_oldSpan(oldSpan), m_oldStart(oldStart), m_newSpan(newSpan), m_newStart(newStart)
{
    setText(Text("Change span angle of %1", plane));
}

void CircularPlaneSpanAngleRotationChangeCommand::undo()
{
    Apply(m_oldSpan, m_oldStart);
}

void CircularPlaneSpanAngleRotationChangeCommand::redo()
{
    Apply(m_newSpan, m_newStart);
}

void CircularPlaneSpanAngleRotationChangeCommand::Apply(double span, double start)
{
    if (auto* plane = GetRoomObjectForStep<CircularPlane>())
    {
        plane->SetSpanAngle(span);
        plane->SetStartSpanAngle(start);
    }
}

// Both arrays hold span, rotation, inner radius A and outer radius A, in this order. undo and redo
// pass them to Apply by index, so a change of the order has to be made in all three places.
CircularPlaneResizeCommand::CircularPlaneResizeCommand(const CircularPlane& plane, double oldSpan, double oldRotation,
    double oldInnerA, double oldOuterA, double newSpan, double newRotation, double newInnerA, double newOuterA,
    Home home)
    : EditorCommand(&plane, home), m_old{oldSpan, oldRotation, oldInnerA, oldOuterA}, m_new{newSpan, newRotation,
                                                                                          newInnerA, newOuterA}
{
    setText(Text("Resize %1", plane));
}

void CircularPlaneResizeCommand::undo()
{
    Apply(m_old[0], m_old[1], m_old[2], m_old[3]);
}

void CircularPlaneResizeCommand::redo()
{
    Apply(m_new[0], m_new[1], m_new[2], m_new[3]);
}

void CircularPlaneResizeCommand::Apply(double span, double rotation, double innerA, double outerA)
{
    if (auto* plane = GetRoomObjectForStep<CircularPlane>())
    {
        plane->SetSpanAngle(span);
        plane->SetRotationZ(rotation);
        // The two radii go through SetRadii because direct setter calls in a fixed order could be
        // clamped against the radius still in place. Axis B keeps its radii.
        CircularPlaneRadiusChangeCommand::SetRadii(*plane, CircularPlaneRadiusChangeCommand::AxisA, innerA, outerA);
    }
}

EllipsoidalPlaneResizeCommand::EllipsoidalPlaneResizeCommand(const EllipsoidalPlane& plane, double oldInnerA,
    double oldInnerB, double oldOuterA, double oldOuterB, double newInnerA, double newInnerB, double newOuterA,
    double newOuterB, Home home)
    : EditorCommand(&plane, home), m_old{oldInnerA, oldInnerB, oldOuterA, oldOuterB}, m_new{newInnerA, newInnerB,
                                                                                          newOuterA, newOuterB}
{
    setText(Text("Resize %1", plane));
}

void EllipsoidalPlaneResizeCommand::undo()
{
    Apply(m_old);
}

void EllipsoidalPlaneResizeCommand::redo()
{
    Apply(m_new);
}

// The array holds inner A, inner B, outer A, outer B, so the two values of one axis lie two places
// apart: 0 and 2 for A, 1 and 3 for B. The reference to an array of four lets the compiler reject
// an array of another length.
void EllipsoidalPlaneResizeCommand::Apply(const double (&axes)[4])
{
    auto* plane = GetRoomObjectForStep<EllipsoidalPlane>();
    if (!plane)
        return;
    // Outer first where it grows past the inner, as for the arc segment.
    const auto axis = [plane](double inner, double outer, double currentInner,
                          void (EllipsoidalPlane::*setInner)(double), void (EllipsoidalPlane::*setOuter)(double)) {
        if (outer >= currentInner)
        {
            (plane->*setOuter)(outer);
            (plane->*setInner)(inner);
        }
        else
        {
            (plane->*setInner)(inner);
            (plane->*setOuter)(outer);
        }
    };
    // Each axis picks its own order, since A may grow while B shrinks in the same step. With the
    // inner semi-axis at 3 and a target of 4 and 6, outer is set first; with a target of 1 and 2,
    // inner is set first.
    axis(axes[0], axes[2], plane->GetInnerA(), &EllipsoidalPlane::SetInnerA, &EllipsoidalPlane::SetOuterA);
    axis(axes[1], axes[3], plane->GetInnerB(), &EllipsoidalPlane::SetInnerB, &EllipsoidalPlane::SetOuterB);
}

// The zeros fill the outer slots of the base class. They never reach the plane, because Apply
// tests the Outer bit and this command carries only Inner.
CircularPlaneInnerZChangeCommand::CircularPlaneInnerZChangeCommand(
    const CircularPlane& plane, double oldZ, double newZ, Home home)
    : CurvedPlaneEdgeZChangeCommand(plane, Inner, oldZ, 0.0, newZ, 0.0, Text("Change front Z of %1", plane), home)
{
}

CircularPlaneOuterZChangeCommand::CircularPlaneOuterZChangeCommand(
    const CircularPlane& plane, double oldZ, double newZ, Home home)
    : CurvedPlaneEdgeZChangeCommand(plane, Outer, 0.0, oldZ, 0.0, newZ, Text("Change back Z of %1", plane), home)
{
}

// Both has the bits of Inner and Outer, 1 + 2 = 3, so Apply sets the two heights in one step and a
// single undo moves the whole plane back.
CircularPlaneInnerOuterZChangeCommand::CircularPlaneInnerOuterZChangeCommand(
    const CircularPlane& plane, double oldInnerZ, double oldOuterZ, double newInnerZ, double newOuterZ, Home home)
    : CurvedPlaneEdgeZChangeCommand(
        plane, Both, oldInnerZ, oldOuterZ, newInnerZ, newOuterZ, Text("Move %1", plane), home)
{
}

EllipsoidalPlaneLowerEdgeZChangeCommand::EllipsoidalPlaneLowerEdgeZChangeCommand(
    const EllipsoidalPlane& plane, double oldZ, double newZ, Home home)
    : CurvedPlaneEdgeZChangeCommand(plane, Inner, oldZ, 0.0, newZ, 0.0, Text("Change lower Z of %1", plane), home)
{
}

EllipsoidalPlaneUpperEdgeZChangeCommand::EllipsoidalPlaneUpperEdgeZChangeCommand(
    const EllipsoidalPlane& plane, double oldZ, double newZ, Home home)
    : CurvedPlaneEdgeZChangeCommand(plane, Outer, 0.0, oldZ, 0.0, newZ, Text("Change upper Z of %1", plane), home)
{
}

EllipsoidalPlaneInnerOuterZChangeCommand::EllipsoidalPlaneInnerOuterZChangeCommand(
    const EllipsoidalPlane& plane, double oldInnerZ, double oldOuterZ, double newInnerZ, double newOuterZ, Home home)
    : CurvedPlaneEdgeZChangeCommand(
        plane, Both, oldInnerZ, oldOuterZ, newInnerZ, newOuterZ, Text("Move %1", plane), home)
{
}

// Takes the current inner height as the old value, so it must be built before the plane is
// changed.
CircularPlaneInnerZChangeCommand::CircularPlaneInnerZChangeCommand(const CircularPlane& plane, double z, Home home)
    : CircularPlaneInnerZChangeCommand(plane, plane.GetInnerZ(), z, home)
{
}

CircularPlaneOuterZChangeCommand::CircularPlaneOuterZChangeCommand(const CircularPlane& plane, double z, Home home)
    : CircularPlaneOuterZChangeCommand(plane, plane.GetOuterZ(), z, home)
{
}

// The lower edge of a superelliptic plane is its inner edge, hence GetInnerZ here and GetOuterZ
// for the upper edge.
EllipsoidalPlaneLowerEdgeZChangeCommand::EllipsoidalPlaneLowerEdgeZChangeCommand(
    const EllipsoidalPlane& plane, double z, Home home)
    : EllipsoidalPlaneLowerEdgeZChangeCommand(plane, plane.GetInnerZ(), z, home)
{
}

EllipsoidalPlaneUpperEdgeZChangeCommand::EllipsoidalPlaneUpperEdgeZChangeCommand(
    const EllipsoidalPlane& plane, double z, Home home)
    : EllipsoidalPlaneUpperEdgeZChangeCommand(plane, plane.GetOuterZ(), z, home)
{
}

CircularPlaneSpanAngleChangeCommand::CircularPlaneSpanAngleChangeCommand(
    const CircularPlane& plane, double span, Home home)
    : RoomObjectSetterCommand(
        plane, plane.GetSpanAngle(), span, &CircularPlane::SetSpanAngle, Text("Change span angle of %1", plane), home)
{
}

CircularPlaneStartSpanAngleChangeCommand::CircularPlaneStartSpanAngleChangeCommand(
    const CircularPlane& plane, double start, Home home)
    : RoomObjectSetterCommand(plane, plane.GetStartSpanAngle(), start, &CircularPlane::SetStartSpanAngle,
        Text("Change start span angle of %1", plane), home)
{
}

// Records the full state that undo writes back, although redo changes only one radius and the
// angles. The points and the index are stored unchecked; redo tests them before use.
CircularPlanePointsChangeCommand::CircularPlanePointsChangeCommand(
    const CircularPlane& plane, const QList<Point>& points, int index, Home home)
    : EditorCommand(&plane, home), m_oldRotation(plane.GetRotationZ()), m_oldStart(plane.GetStartSpanAngle()),
      m_oldSpan(plane.GetSpanAngle()), m_oldInnerA(plane.GetInnerRadiusA()), m_oldOuterA(plane.GetOuterRadiusA()),
      m_oldInnerB(plane.GetInnerRadiusB()), m_oldOuterB(plane.GetOuterRadiusB()), m_points(points), m_index(index)
{
    setText(Text("Resize %1", plane));
}

// Works from the plane as it is when the step runs, not from the recorded old values. Repeating
// the step after an undo therefore gives the same result only because undo has put back the
// rotation, the angles and the radii that redo reads or limits against.
void CircularPlanePointsChangeCommand::redo()
{
    auto* plane = GetRoomObjectForStep<CircularPlane>();
    if (!plane)
        return;
    const int k = m_index;
    // An index outside 0 to 3 or a list of fewer than four points leaves the plane unchanged. The
    // check also covers the later access to the neighbouring corner, whose index is within 0 to 3
    // too.
    if (k < 0 || k > 3 || m_points.size() < 4)
    {
        Refuse(QStringLiteral("no corner %1 among %2 points").arg(k).arg(m_points.size()));
        return;
    }
    constexpr double tolerance = 0.001;
    // The edited coordinate is found by comparing the typed corner with the present one; a
    // difference below the tolerance counts as unchanged. QList::value yields a default Point if
    // the plane has no such corner, where at would be out of range.
    const Point current = plane->GetPoints().value(k);
    const Point typed = m_points.at(k);
    const double fx = std::abs(current.x() - typed.x()) >= tolerance ? 1.0 : 0.0;
    const double fy = std::abs(current.y() - typed.y()) >= tolerance ? 1.0 : 0.0;
    // Which axis the edited coordinate runs along in the plane's own frame.
    const double r = plane->GetRotationZ();
    // For a single edited coordinate only the sizes of gx and gy matter. With x edited and a
    // rotation of 0 they are 1 and 0, which selects axis A; with a rotation of 90 degrees they are
    // about 0 and 1, which selects axis B.
    const double gx = fx * std::cos(qDegreesToRadians(r)) - fy * std::sin(qDegreesToRadians(r));
    const double gy = fx * std::sin(qDegreesToRadians(r)) + fy * std::cos(qDegreesToRadians(r));
    const bool axisA = std::abs(gx) > std::abs(gy);
    const Point origin = plane->GetOrigin();
    // The distance is taken in x and y only, so the height of the corner has no influence on the
    // radius.
    const double radius = std::hypot(typed.x() - origin.x(), typed.y() - origin.y());
    const auto onOrigin = [&origin](const Point& p) {
        return std::abs(p.x() - origin.x()) < tolerance && std::abs(p.y() - origin.y()) < tolerance
            && std::abs(p.z() - origin.z()) < tolerance;
    };
    // A corner on the origin has no direction: the other corner of its ray
    // gives it.
    const Point direction = onOrigin(typed) ? m_points.at(k ^ 1) : typed;
    // The direction from the origin to the corner, in degrees, less the plane's own rotation,
    // because the span angles count from the rotated axis. A corner at 75 degrees on a plane
    // turned by 30 gives 45. The result can be negative; the plane reduces the angles it is given.
    const double theta =
        std::atan2(direction.y() - origin.y(), direction.x() - origin.x()) * 180.0 / 3.141592653589793 - r;
    const double start = plane->GetStartSpanAngle();
    const double span = plane->GetSpanAngle();
    // Only one radius of one axis is set, without SetRadii, so the plane's clamp applies: an inner
    // radius typed beyond the outer one ends at the outer one.
    const bool inner = k == 0 || k == 3;
    if (inner)
        axisA ? plane->SetInnerRadiusA(radius) : plane->SetInnerRadiusB(radius);
    else
        axisA ? plane->SetOuterRadiusA(radius) : plane->SetOuterRadiusB(radius);
    if (k <= 1)
    {
        // The end of the span moves to the corner, its start stays.
        const double newSpan = 360.0 - start + theta;
        // With start 330 and theta 30 the new span is 360 - 330 + 30 = 60, and the start is set to
        // 30 - 60 = -30, which the plane reduces to 330 again. With start 0 and theta 90 the span
        // comes out as 450 and is reduced to 90.
        plane->SetStartSpanAngle(theta - newSpan);
        plane->SetSpanAngle(newSpan);
    }
    else
    {
        // The start moves to the corner, the end of the span stays.
        plane->SetStartSpanAngle(theta);
        // The span loses as much as the start advances. With start 330, span 60 and theta -10 the
        // start becomes 350 and the span 60 - (-10 + 360 - 330) = 40, so the end stays at 30. The
        // old start and span were read above, before the setters ran.
        plane->SetSpanAngle(span - (theta + 360.0 - start));
    }
}

void CircularPlanePointsChangeCommand::undo()
{
    auto* plane = GetRoomObjectForStep<CircularPlane>();
    if (!plane)
        return;
    // Writes back recorded values instead of reversing the calculation, so clamping or reduction
    // during redo cannot leave a remainder. The radii of each axis go through SetRadii, since redo
    // may have moved either of them past its old partner.
    plane->SetStartSpanAngle(m_oldStart);
    plane->SetRotationZ(m_oldRotation);
    plane->SetSpanAngle(m_oldSpan);
    CircularPlaneRadiusChangeCommand::SetRadii(
        *plane, CircularPlaneRadiusChangeCommand::AxisA, m_oldInnerA, m_oldOuterA);
    CircularPlaneRadiusChangeCommand::SetRadii(
        *plane, CircularPlaneRadiusChangeCommand::AxisB, m_oldInnerB, m_oldOuterB);
}

// Each takes the old value with the getter and sets values with the setter.
#define TREVALO_ELLIPSE_VALUE_COMMAND(Class, Getter, Setter, Label)                                                    \
    Class::Class(const EllipsoidalPlane& plane, double value, Home home)                                               \
        : RoomObjectSetterCommand(plane, plane.Getter(), value, &EllipsoidalPlane::Setter, Text(Label, plane), home)   \
    {                                                                                                                  \
    }

// Getter and setter of one line must belong to the same value, or undo would write a foreign
// number. The setter is passed as a member pointer of EllipsoidalPlane, and the getter runs during
// construction, before any change by the command.
TREVALO_ELLIPSE_VALUE_COMMAND(
    EllipsoidalPlaneStartSpanAngleChangeCommand, GetStartAngle, SetStartAngle, "Change start span angle of %1")
TREVALO_ELLIPSE_VALUE_COMMAND(
    EllipsoidalPlaneSpanAngleChangeCommand, GetSpanAngle, SetSpanAngle, "Change span angle of %1")
TREVALO_ELLIPSE_VALUE_COMMAND(
    EllipsoidalPlaneLowerEdgeMajorAxisChangeCommand, GetInnerA, SetInnerA, "Change major axis of %1")
TREVALO_ELLIPSE_VALUE_COMMAND(
    EllipsoidalPlaneLowerEdgeMinorAxisChangeCommand, GetInnerB, SetInnerB, "Change minor axis of %1")
TREVALO_ELLIPSE_VALUE_COMMAND(
    EllipsoidalPlaneLowerEdgeCurvatureChangeCommand, GetInnerN, SetInnerN, "Change curvature of %1")
TREVALO_ELLIPSE_VALUE_COMMAND(
    EllipsoidalPlaneUpperEdgeMajorAxisChangeCommand, GetOuterA, SetOuterA, "Change major axis of %1")
TREVALO_ELLIPSE_VALUE_COMMAND(
    EllipsoidalPlaneUpperEdgeMinorAxisChangeCommand, GetOuterB, SetOuterB, "Change minor axis of %1")
TREVALO_ELLIPSE_VALUE_COMMAND(
    EllipsoidalPlaneUpperEdgeCurvatureChangeCommand, GetOuterN, SetOuterN, "Change curvature of %1")

#undef TREVALO_ELLIPSE_VALUE_COMMAND
