#include "Venue/UI/CurvedPlaneCommands.h"

#include "Venue/Data/CircularPlane.h"
#include "Venue/Data/EllipsoidalPlane.h"

#include <QCoreApplication>

namespace
{
QString Text(const char* source, const RoomObject& element)
{
    return QCoreApplication::translate("EditorCommand", source).arg(element.GetName());
}
} // namespace

CircularPlaneRadiusChangeCommand::CircularPlaneRadiusChangeCommand(const CircularPlane& plane, Axis axis,
    double oldInner, double oldOuter, double newInner, double newOuter, EditorParentCommand* parent)
    : EditorCommand(&plane, parent), m_axis(axis), m_oldInner(oldInner), m_oldOuter(oldOuter), m_newInner(newInner),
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

CircularPlaneRadiusAChangeCommand::CircularPlaneRadiusAChangeCommand(const CircularPlane& plane, double oldInner,
    double oldOuter, double newInner, double newOuter, EditorParentCommand* parent)
    : CircularPlaneRadiusChangeCommand(plane, AxisA, oldInner, oldOuter, newInner, newOuter, parent)
{
    setText(Text("Change radius of major axis of %1", plane));
}

CircularPlaneRadiusBChangeCommand::CircularPlaneRadiusBChangeCommand(const CircularPlane& plane, double oldInner,
    double oldOuter, double newInner, double newOuter, EditorParentCommand* parent)
    : CircularPlaneRadiusChangeCommand(plane, AxisB, oldInner, oldOuter, newInner, newOuter, parent)
{
    setText(Text("Change radius of minor axis of %1", plane));
}

CircularPlaneSpanAngleRotationChangeCommand::CircularPlaneSpanAngleRotationChangeCommand(const CircularPlane& plane,
    double oldSpan, double oldStart, double newSpan, double newStart, EditorParentCommand* parent)
    : EditorCommand(&plane, parent), m_oldSpan(oldSpan), m_oldStart(oldStart), m_newSpan(newSpan), m_newStart(newStart)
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

CircularPlaneResizeCommand::CircularPlaneResizeCommand(const CircularPlane& plane, double oldSpan, double oldRotation,
    double oldInnerA, double oldOuterA, double newSpan, double newRotation, double newInnerA, double newOuterA,
    EditorParentCommand* parent)
    : EditorCommand(&plane, parent), m_old{oldSpan, oldRotation, oldInnerA, oldOuterA}, m_new{newSpan, newRotation,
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
        CircularPlaneRadiusChangeCommand::SetRadii(*plane, CircularPlaneRadiusChangeCommand::AxisA, innerA, outerA);
    }
}

EllipsoidalPlaneResizeCommand::EllipsoidalPlaneResizeCommand(const EllipsoidalPlane& plane, double oldInnerA,
    double oldInnerB, double oldOuterA, double oldOuterB, double newInnerA, double newInnerB, double newOuterA,
    double newOuterB, EditorParentCommand* parent)
    : EditorCommand(&plane, parent), m_old{oldInnerA, oldInnerB, oldOuterA, oldOuterB}, m_new{newInnerA, newInnerB,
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
    axis(axes[0], axes[2], plane->GetInnerA(), &EllipsoidalPlane::SetInnerA, &EllipsoidalPlane::SetOuterA);
    axis(axes[1], axes[3], plane->GetInnerB(), &EllipsoidalPlane::SetInnerB, &EllipsoidalPlane::SetOuterB);
}

CircularPlaneInnerZChangeCommand::CircularPlaneInnerZChangeCommand(
    const CircularPlane& plane, double oldZ, double newZ, EditorParentCommand* parent)
    : CurvedPlaneEdgeZChangeCommand(plane, Inner, oldZ, 0.0, newZ, 0.0, Text("Change front Z of %1", plane), parent)
{
}

CircularPlaneOuterZChangeCommand::CircularPlaneOuterZChangeCommand(
    const CircularPlane& plane, double oldZ, double newZ, EditorParentCommand* parent)
    : CurvedPlaneEdgeZChangeCommand(plane, Outer, 0.0, oldZ, 0.0, newZ, Text("Change back Z of %1", plane), parent)
{
}

CircularPlaneInnerOuterZChangeCommand::CircularPlaneInnerOuterZChangeCommand(const CircularPlane& plane,
    double oldInnerZ, double oldOuterZ, double newInnerZ, double newOuterZ, EditorParentCommand* parent)
    : CurvedPlaneEdgeZChangeCommand(
        plane, Both, oldInnerZ, oldOuterZ, newInnerZ, newOuterZ, Text("Move %1", plane), parent)
{
}

EllipsoidalPlaneLowerEdgeZChangeCommand::EllipsoidalPlaneLowerEdgeZChangeCommand(
    const EllipsoidalPlane& plane, double oldZ, double newZ, EditorParentCommand* parent)
    : CurvedPlaneEdgeZChangeCommand(plane, Inner, oldZ, 0.0, newZ, 0.0, Text("Change lower Z of %1", plane), parent)
{
}

EllipsoidalPlaneUpperEdgeZChangeCommand::EllipsoidalPlaneUpperEdgeZChangeCommand(
    const EllipsoidalPlane& plane, double oldZ, double newZ, EditorParentCommand* parent)
    : CurvedPlaneEdgeZChangeCommand(plane, Outer, 0.0, oldZ, 0.0, newZ, Text("Change upper Z of %1", plane), parent)
{
}

EllipsoidalPlaneInnerOuterZChangeCommand::EllipsoidalPlaneInnerOuterZChangeCommand(const EllipsoidalPlane& plane,
    double oldInnerZ, double oldOuterZ, double newInnerZ, double newOuterZ, EditorParentCommand* parent)
    : CurvedPlaneEdgeZChangeCommand(
        plane, Both, oldInnerZ, oldOuterZ, newInnerZ, newOuterZ, Text("Move %1", plane), parent)
{
}
