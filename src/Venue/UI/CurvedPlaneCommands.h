#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/RoomObjectValueCommand.h"

#include <QList>

class CircularPlane;
class EllipsoidalPlane;

// The undo commands of the arc-segment and the superelliptic plane. The
// one-value forms read the old value from the plane when built and set the
// new one in their first redo; the forms with old and new values serve the
// items, which have changed the plane during a drag already. Each finds its
// plane again by name; a step without it is refused.

// Radius A or B of an arc-segment plane: inner and outer radius of one axis.
class CircularPlaneRadiusChangeCommand : public EditorCommand
{
public:
    enum Axis
    {
        AxisA,
        AxisB
    };

    void undo() override;
    void redo() override;

    // Sets the radii of one axis in the order that lets both be reached
    // under the plane's inner-within-outer clamp.
    static void SetRadii(CircularPlane& plane, Axis axis, double inner, double outer);

protected:
    CircularPlaneRadiusChangeCommand(const CircularPlane& plane, Axis axis, double oldInner, double oldOuter,
        double newInner, double newOuter, Home home);

private:
    void Apply(double inner, double outer);

    Axis m_axis;
    double m_oldInner;
    double m_oldOuter;
    double m_newInner;
    double m_newOuter;
};

class CircularPlaneRadiusAChangeCommand : public CircularPlaneRadiusChangeCommand
{
public:
    CircularPlaneRadiusAChangeCommand(const CircularPlane& plane, double inner, double outer, Home home);
    CircularPlaneRadiusAChangeCommand(
        const CircularPlane& plane, double oldInner, double oldOuter, double newInner, double newOuter, Home home);
};

class CircularPlaneRadiusBChangeCommand : public CircularPlaneRadiusChangeCommand
{
public:
    CircularPlaneRadiusBChangeCommand(const CircularPlane& plane, double inner, double outer, Home home);
    CircularPlaneRadiusBChangeCommand(
        const CircularPlane& plane, double oldInner, double oldOuter, double newInner, double newOuter, Home home);
};

// Span and start angle of an arc-segment plane (degrees).
class CircularPlaneSpanAngleRotationChangeCommand : public EditorCommand
{
public:
    CircularPlaneSpanAngleRotationChangeCommand(
        const CircularPlane& plane, double oldSpan, double oldStart, double newSpan, double newStart, Home home);

    void undo() override;
    void redo() override;

private:
    void Apply(double span, double start);

    double m_oldSpan;
    double m_oldStart;
    double m_newSpan;
    double m_newStart;
};

// Span angle, rotation about z and radius A of an arc-segment plane.
class CircularPlaneResizeCommand : public EditorCommand
{
public:
    CircularPlaneResizeCommand(const CircularPlane& plane, double oldSpan, double oldRotation, double oldInnerA,
        double oldOuterA, double newSpan, double newRotation, double newInnerA, double newOuterA, Home home);

    void undo() override;
    void redo() override;

private:
    void Apply(double span, double rotation, double innerA, double outerA);

    double m_old[4];
    double m_new[4];
};

// The four semi-axes of a superelliptic plane (inner A, inner B, outer A,
// outer B, metres).
class EllipsoidalPlaneResizeCommand : public EditorCommand
{
public:
    EllipsoidalPlaneResizeCommand(const EllipsoidalPlane& plane, double oldInnerA, double oldInnerB, double oldOuterA,
        double oldOuterB, double newInnerA, double newInnerB, double newOuterA, double newOuterB, Home home);

    void undo() override;
    void redo() override;

private:
    void Apply(const double (&axes)[4]);

    double m_old[4];
    double m_new[4];
};

// The inner and the outer edge height of a curved plane (metres); which of
// the two a command sets is chosen by the named kinds below.
template <class Plane>
class CurvedPlaneEdgeZChangeCommand : public EditorCommand
{
public:
    void undo() override { Apply(m_oldInner, m_oldOuter); }
    void redo() override { Apply(m_newInner, m_newOuter); }

protected:
    enum Edges
    {
        Inner = 1,
        Outer = 2,
        Both = 3
    };

    CurvedPlaneEdgeZChangeCommand(const Plane& plane, Edges edges, double oldInner, double oldOuter, double newInner,
        double newOuter, const QString& text, Home home)
        : EditorCommand(&plane, home), m_edges(edges), m_oldInner(oldInner), m_oldOuter(oldOuter), m_newInner(newInner),
          m_newOuter(newOuter)
    {
        setText(text);
    }

private:
    void Apply(double inner, double outer)
    {
        auto* plane = GetRoomObjectForStep<Plane>();
        if (!plane)
            return;
        if (m_edges & Inner)
            plane->SetInnerZ(inner);
        if (m_edges & Outer)
            plane->SetOuterZ(outer);
    }

    Edges m_edges;
    double m_oldInner;
    double m_oldOuter;
    double m_newInner;
    double m_newOuter;
};

class CircularPlaneInnerZChangeCommand : public CurvedPlaneEdgeZChangeCommand<CircularPlane>
{
public:
    CircularPlaneInnerZChangeCommand(const CircularPlane& plane, double z, Home home);
    CircularPlaneInnerZChangeCommand(const CircularPlane& plane, double oldZ, double newZ, Home home);
};

class CircularPlaneOuterZChangeCommand : public CurvedPlaneEdgeZChangeCommand<CircularPlane>
{
public:
    CircularPlaneOuterZChangeCommand(const CircularPlane& plane, double z, Home home);
    CircularPlaneOuterZChangeCommand(const CircularPlane& plane, double oldZ, double newZ, Home home);
};

class CircularPlaneInnerOuterZChangeCommand : public CurvedPlaneEdgeZChangeCommand<CircularPlane>
{
public:
    CircularPlaneInnerOuterZChangeCommand(
        const CircularPlane& plane, double oldInnerZ, double oldOuterZ, double newInnerZ, double newOuterZ, Home home);
};

class EllipsoidalPlaneLowerEdgeZChangeCommand : public CurvedPlaneEdgeZChangeCommand<EllipsoidalPlane>
{
public:
    EllipsoidalPlaneLowerEdgeZChangeCommand(const EllipsoidalPlane& plane, double z, Home home);
    EllipsoidalPlaneLowerEdgeZChangeCommand(const EllipsoidalPlane& plane, double oldZ, double newZ, Home home);
};

class EllipsoidalPlaneUpperEdgeZChangeCommand : public CurvedPlaneEdgeZChangeCommand<EllipsoidalPlane>
{
public:
    EllipsoidalPlaneUpperEdgeZChangeCommand(const EllipsoidalPlane& plane, double z, Home home);
    EllipsoidalPlaneUpperEdgeZChangeCommand(const EllipsoidalPlane& plane, double oldZ, double newZ, Home home);
};

class EllipsoidalPlaneInnerOuterZChangeCommand : public CurvedPlaneEdgeZChangeCommand<EllipsoidalPlane>
{
public:
    EllipsoidalPlaneInnerOuterZChangeCommand(const EllipsoidalPlane& plane, double oldInnerZ, double oldOuterZ,
        double newInnerZ, double newOuterZ, Home home);
};

// Span angle and start angle of an arc-segment plane (degrees); the plane
// reduces both into [0, 360), a span of 360 staying 360.
class CircularPlaneSpanAngleChangeCommand : public RoomObjectSetterCommand<CircularPlane>
{
public:
    CircularPlaneSpanAngleChangeCommand(const CircularPlane& plane, double span, Home home);
};

class CircularPlaneStartSpanAngleChangeCommand : public RoomObjectSetterCommand<CircularPlane>
{
public:
    CircularPlaneStartSpanAngleChangeCommand(const CircularPlane& plane, double start, Home home);
};

// A typed coordinate of one corner of an arc-segment plane (the corners of
// CircularPlane::GetPoints, in the parent's frame), turned into the radius
// and the angles it stands for: corners 0 and 3 lie on the inner edge, 1 and
// 2 on the outer; 0 and 1 on the ray at the end of the span, 2 and 3 at its
// start. Undo gives back rotation, angles and all four radii.
class CircularPlanePointsChangeCommand : public EditorCommand
{
public:
    CircularPlanePointsChangeCommand(const CircularPlane& plane, const QList<Point>& points, int index, Home home);

    void undo() override;
    void redo() override;

private:
    double m_oldRotation;
    double m_oldStart;
    double m_oldSpan;
    double m_oldInnerA;
    double m_oldOuterA;
    double m_oldInnerB;
    double m_oldOuterB;
    QList<Point> m_points;
    int m_index;
};

// The single values of a superelliptic plane: angles (degrees, held within
// 0 to 360), the semi-axes (metres) and the exponents (2 to 20) of the lower
// (inner) and the upper (outer) edge.
class EllipsoidalPlaneStartSpanAngleChangeCommand : public RoomObjectSetterCommand<EllipsoidalPlane>
{
public:
    EllipsoidalPlaneStartSpanAngleChangeCommand(const EllipsoidalPlane& plane, double start, Home home);
};

class EllipsoidalPlaneSpanAngleChangeCommand : public RoomObjectSetterCommand<EllipsoidalPlane>
{
public:
    EllipsoidalPlaneSpanAngleChangeCommand(const EllipsoidalPlane& plane, double span, Home home);
};

class EllipsoidalPlaneLowerEdgeMajorAxisChangeCommand : public RoomObjectSetterCommand<EllipsoidalPlane>
{
public:
    EllipsoidalPlaneLowerEdgeMajorAxisChangeCommand(const EllipsoidalPlane& plane, double a, Home home);
};

class EllipsoidalPlaneLowerEdgeMinorAxisChangeCommand : public RoomObjectSetterCommand<EllipsoidalPlane>
{
public:
    EllipsoidalPlaneLowerEdgeMinorAxisChangeCommand(const EllipsoidalPlane& plane, double b, Home home);
};

class EllipsoidalPlaneLowerEdgeCurvatureChangeCommand : public RoomObjectSetterCommand<EllipsoidalPlane>
{
public:
    EllipsoidalPlaneLowerEdgeCurvatureChangeCommand(const EllipsoidalPlane& plane, double n, Home home);
};

class EllipsoidalPlaneUpperEdgeMajorAxisChangeCommand : public RoomObjectSetterCommand<EllipsoidalPlane>
{
public:
    EllipsoidalPlaneUpperEdgeMajorAxisChangeCommand(const EllipsoidalPlane& plane, double a, Home home);
};

class EllipsoidalPlaneUpperEdgeMinorAxisChangeCommand : public RoomObjectSetterCommand<EllipsoidalPlane>
{
public:
    EllipsoidalPlaneUpperEdgeMinorAxisChangeCommand(const EllipsoidalPlane& plane, double b, Home home);
};

class EllipsoidalPlaneUpperEdgeCurvatureChangeCommand : public RoomObjectSetterCommand<EllipsoidalPlane>
{
public:
    EllipsoidalPlaneUpperEdgeCurvatureChangeCommand(const EllipsoidalPlane& plane, double n, Home home);
};
