#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/EditorCommand.h"

#include <QList>

class TrapezoidalPlane;
class TriangularPlane;

// The undo commands of the quadrangular plane's edges and of the
// triangular plane's corners. Each finds its plane again by name; when it
// is gone or of another kind, or refuses the change, the step is refused
// and the stack drops the command.

// One length of a quadrangular plane (metres), set through one setter.
class TrapezoidalPlaneValueChangeCommand : public EditorCommand
{
public:
    using Setter = void (TrapezoidalPlane::*)(double);

    void undo() override;
    void redo() override;

protected:
    // text holds "%1" for the plane's name.
    TrapezoidalPlaneValueChangeCommand(
        const TrapezoidalPlane& plane, Setter setter, double oldValue, double newValue, const char* text, Home home);

private:
    void Apply(double value);

    Setter m_setter;
    double m_oldValue;
    double m_newValue;
};

// The height of the front edge. The one-value form reads the old height
// from the plane now; the two-value form is for a drag already applied.
class TrapezoidalPlaneFrontZChangeCommand : public TrapezoidalPlaneValueChangeCommand
{
public:
    TrapezoidalPlaneFrontZChangeCommand(const TrapezoidalPlane& plane, double z, Home home);
    TrapezoidalPlaneFrontZChangeCommand(const TrapezoidalPlane& plane, double oldZ, double newZ, Home home);
};

// The height of the back edge.
class TrapezoidalPlaneBackZChangeCommand : public TrapezoidalPlaneValueChangeCommand
{
public:
    TrapezoidalPlaneBackZChangeCommand(const TrapezoidalPlane& plane, double z, Home home);
    TrapezoidalPlaneBackZChangeCommand(const TrapezoidalPlane& plane, double oldZ, double newZ, Home home);
};

class TrapezoidalPlaneFrontWidthChangeCommand : public TrapezoidalPlaneValueChangeCommand
{
public:
    TrapezoidalPlaneFrontWidthChangeCommand(const TrapezoidalPlane& plane, double width, Home home);
};

class TrapezoidalPlaneBackWidthChangeCommand : public TrapezoidalPlaneValueChangeCommand
{
public:
    TrapezoidalPlaneBackWidthChangeCommand(const TrapezoidalPlane& plane, double width, Home home);
};

// The depth from the front edge to the back edge.
class TrapezoidalPlaneBackDistChangeCommand : public TrapezoidalPlaneValueChangeCommand
{
public:
    TrapezoidalPlaneBackDistChangeCommand(const TrapezoidalPlane& plane, double distance, Home home);
};

// Both edge heights, as a drag of the plane's profile moves them; the
// front height is always set before the back height.
class TrapezoidalPlaneFrontBackZChangeCommand : public EditorCommand
{
public:
    TrapezoidalPlaneFrontBackZChangeCommand(const TrapezoidalPlane& plane, double previousFrontZ, double previousBackZ,
        double newFrontZ, double newBackZ, Home home);

    void undo() override;
    void redo() override;

private:
    void Apply(double frontZ, double backZ);

    double m_oldFrontZ;
    double m_oldBackZ;
    double m_newFrontZ;
    double m_newBackZ;
};

// The three corners of a triangular plane in its own frame.
class TriangularPointsChangeCommand : public EditorCommand
{
public:
    // The old corners are read from the plane now.
    TriangularPointsChangeCommand(const TriangularPlane& plane, const QList<Point>& points, Home home);
    TriangularPointsChangeCommand(
        const TriangularPlane& plane, const QList<Point>& oldPoints, const QList<Point>& newPoints, Home home);

    void undo() override;
    void redo() override;

private:
    void Apply(const QList<Point>& points);

    QList<Point> m_oldPoints;
    QList<Point> m_newPoints;
};
