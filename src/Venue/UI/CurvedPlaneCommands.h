#pragma once

#include "Venue/UI/EditorCommand.h"

class CircularPlane;
class EllipsoidalPlane;

// The undo commands of the arc-segment and the superelliptic plane for
// changes their items have already applied; each finds its element again by
// name and does nothing when it is gone or of another kind.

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
        double newInner, double newOuter, EditorParentCommand* parent);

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
    CircularPlaneRadiusAChangeCommand(const CircularPlane& plane, double oldInner, double oldOuter, double newInner,
        double newOuter, EditorParentCommand* parent);
};

class CircularPlaneRadiusBChangeCommand : public CircularPlaneRadiusChangeCommand
{
public:
    CircularPlaneRadiusBChangeCommand(const CircularPlane& plane, double oldInner, double oldOuter, double newInner,
        double newOuter, EditorParentCommand* parent);
};

// Span and start angle of an arc-segment plane (degrees).
class CircularPlaneSpanAngleRotationChangeCommand : public EditorCommand
{
public:
    CircularPlaneSpanAngleRotationChangeCommand(const CircularPlane& plane, double oldSpan, double oldStart,
        double newSpan, double newStart, EditorParentCommand* parent);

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
        double oldOuterA, double newSpan, double newRotation, double newInnerA, double newOuterA,
        EditorParentCommand* parent);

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
        double oldOuterB, double newInnerA, double newInnerB, double newOuterA, double newOuterB,
        EditorParentCommand* parent);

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
        double newOuter, const QString& text, EditorParentCommand* parent)
        : EditorCommand(&plane, parent), m_edges(edges), m_oldInner(oldInner), m_oldOuter(oldOuter),
          m_newInner(newInner), m_newOuter(newOuter)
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
    CircularPlaneInnerZChangeCommand(const CircularPlane& plane, double oldZ, double newZ, EditorParentCommand* parent);
};

class CircularPlaneOuterZChangeCommand : public CurvedPlaneEdgeZChangeCommand<CircularPlane>
{
public:
    CircularPlaneOuterZChangeCommand(const CircularPlane& plane, double oldZ, double newZ, EditorParentCommand* parent);
};

class CircularPlaneInnerOuterZChangeCommand : public CurvedPlaneEdgeZChangeCommand<CircularPlane>
{
public:
    CircularPlaneInnerOuterZChangeCommand(const CircularPlane& plane, double oldInnerZ, double oldOuterZ,
        double newInnerZ, double newOuterZ, EditorParentCommand* parent);
};

class EllipsoidalPlaneLowerEdgeZChangeCommand : public CurvedPlaneEdgeZChangeCommand<EllipsoidalPlane>
{
public:
    EllipsoidalPlaneLowerEdgeZChangeCommand(
        const EllipsoidalPlane& plane, double oldZ, double newZ, EditorParentCommand* parent);
};

class EllipsoidalPlaneUpperEdgeZChangeCommand : public CurvedPlaneEdgeZChangeCommand<EllipsoidalPlane>
{
public:
    EllipsoidalPlaneUpperEdgeZChangeCommand(
        const EllipsoidalPlane& plane, double oldZ, double newZ, EditorParentCommand* parent);
};

class EllipsoidalPlaneInnerOuterZChangeCommand : public CurvedPlaneEdgeZChangeCommand<EllipsoidalPlane>
{
public:
    EllipsoidalPlaneInnerOuterZChangeCommand(const EllipsoidalPlane& plane, double oldInnerZ, double oldOuterZ,
        double newInnerZ, double newOuterZ, EditorParentCommand* parent);
};
