#pragma once

#include <QList>
#include <QMatrix>
#include <QPointF>
#include <QPolygonF>
#include <QTransform>

class CircularPlane;
class Point;
class RoomObject;

// Stateless geometry of the venue elements and the venue editor. Angles in
// degrees, counterclockwise from +x in the x/y plane; lengths in metres.
// Every function may run on any thread.
class GeometryHelper
{
public:
    enum Quadrant : int
    {
        First = 0,
        Second = 1,
        Third = 2,
        Fourth = 3
    };

    // Rotation by angle about (x, y).
    static QTransform GetRotationZTransform(double x, double y, double angle);
    // About the element's origin (parent frame) by its own rotation.
    static QTransform GetRotationZTransform(const RoomObject& roomObject);
    static void AdjustMinMaxCoordinatePairs(double& minX, double& minY, double& maxX, double& maxY, double x, double y);
    static void AdjustMinMaxCoordinates(double& min, double& max, double value);
    // Four extreme points of an arc-segment plane in venue coordinates.
    static QList<Point> GetMaxExtentPoints(const CircularPlane& plane);
    // The superellipse |x/a|^n + |y/b|^n = 1 solved in the first quadrant.
    static double CalcEllipseXPosAtYPos(double y, double a, double b, double n);
    static double CalcEllipseYPosAtXPos(double x, double a, double b, double n);
    // secondFlag gives a boundary angle to the quadrant that ends there,
    // firstFlag puts exactly 0 into the first quadrant.
    static Quadrant GetQuadrantFromAngle(double angle, bool firstFlag, bool secondFlag);
    static double GetQuadrantLimitAngleFromAngle(double angle);
    // Counterclockwise, in (0, 360].
    static double GetAngleDistance(double from, double to);
    static QPointF MapPointToQuadrant(double x, double y, Quadrant quadrant);
    static double MapAngleToFirstQuadrant(double angle);
    static void CopyPointsFromFirstQuadrant(const QPolygonF& source, QPolygonF& target, int startIndex,
        Quadrant quadrant, double x1, double y1, double x2, double y2);
    // Refining points of the first-quadrant arc from (x1, y1) to (x2, y2),
    // without the end point.
    static void AddControlPointsToPolygon(
        QPolygonF& polygon, double x1, double x2, double y1, double y2, double a, double b, double n);
    // Top-view polyline of a superelliptic arc; empty for a negative span.
    static QPolygonF CalcPolygonZ(double a, double b, double n, double centreX, double centreY, double startAngle,
        double spanAngle, double rotation);
    static QPointF ApplyXPosChangeToTransformedPoint(
        const QPointF& point, double delta, const QTransform& back, const QTransform& into);
    static QPointF ApplyYPosChangeToTransformedPoint(
        const QPointF& point, double delta, const QTransform& back, const QTransform& into);
    // The eigenvalues of the 2x2 part, the larger first. False, with both
    // set to 0, when they are complex.
    static bool CalculateEigenValue(const QMatrix& matrix, double& lambda1, double& lambda2);
    // Unit eigenvectors for the two given eigenvalues.
    static void CalculateEigenVector(const QMatrix& matrix, const double& lambda1, const double& lambda2, double& e1x,
        double& e1y, double& e2x, double& e2y);

private:
    static double ReduceTurns(double angle);
};
