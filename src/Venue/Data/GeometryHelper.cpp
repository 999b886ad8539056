/*
 * Computes top-view geometry for arc-shaped planes: extents, superellipse outlines, and small
 * transform and 2x2 matrix helpers. An outline is built in CalcPolygonZ, which refines one
 * first-quadrant arc and then walks the span quadrant by quadrant, folding each piece's end angles
 * into the first quadrant and mirroring the matching arc points back out. That walk depends on the
 * angle helpers agreeing on which quadrant a boundary angle such as 90 or 360 belongs to. No state
 * is kept between calls. The eigenvector function expects its two eigenvalues larger first, as
 * CalculateEigenValue delivers them.
 */
#include "Venue/Data/GeometryHelper.h"

#include "Venue/Data/CircularPlane.h"
#include "Venue/Data/EllipsoidalPlane.h"

#include <cmath>

namespace
{

// In metres: an arc piece narrower or lower than this is not split further, which also ends the
// recursion.
constexpr double MinimumRefinementStep = 0.01;
// In metres: the largest gap, along x or y, between a chord's middle and the curve that is
// accepted without another split.
constexpr double RefinementTolerance = 0.1;
// The off-diagonal element below which the matrix counts as diagonal.
constexpr double DiagonalTolerance = 1e-5;
constexpr double QuarterTurn = 90.0;

// Takes the point as given in the parent's frame, hence the step into the plane's own frame before
// going to venue coordinates.
Point Global(const CircularPlane& plane, const Point& point)
{
    return plane.MapToGlobal(plane.MapFromParent(point));
}

} // namespace

// Brings the angle into 0 up to but not including 360: 450 gives 90, 720 gives 0 and -90 gives
// 270.
double GeometryHelper::ReduceTurns(double angle)
{
    return angle - std::floor(angle / 360.0) * 360.0;
}

QTransform GeometryHelper::GetRotationZTransform(double x, double y, double angle)
{
    // QTransform applies the last added step to a point first: the centre moves to the origin, the
    // rotation follows, then the centre moves back. Reordering these calls would turn about
    // another point.
    QTransform transform;
    transform.translate(x, y);
    transform.rotate(angle, Qt::ZAxis);
    transform.translate(-x, -y);
    return transform;
}

QTransform GeometryHelper::GetRotationZTransform(const RoomObject& roomObject)
{
    return GetRotationZTransform(roomObject.GetOrigin().x(), roomObject.GetOrigin().y(), roomObject.GetRotationZ());
}

void GeometryHelper::AdjustMinMaxCoordinatePairs(
    double& minX, double& minY, double& maxX, double& maxY, double x, double y)
{
    AdjustMinMaxCoordinates(minX, maxX, x);
    AdjustMinMaxCoordinates(minY, maxY, y);
}

void GeometryHelper::AdjustMinMaxCoordinates(double& min, double& max, double value)
{
    // Two separate tests without an else, so a single value can set both limits when they start
    // out inverted.
    if (!(value > min))
        min = value;
    if (value > max)
        max = value;
}

QList<Point> GeometryHelper::GetMaxExtentPoints(const CircularPlane& plane)
{
    QList<Point> corners;
    for (const Point& point : plane.GetPoints())
        corners.append(Global(plane, point));
    // Too few corners to form the two edges: the caller then gets fewer than four points.
    if (corners.size() < 4)
        return corners;
    // Group A: the inner edge (points 1 and 4), group B: the outer edge.
    double minAx = qMin(corners.at(0).x(), corners.at(3).x());
    double maxAx = qMax(corners.at(0).x(), corners.at(3).x());
    double minAy = qMin(corners.at(0).y(), corners.at(3).y());
    double maxAy = qMax(corners.at(0).y(), corners.at(3).y());
    double minBx = qMin(corners.at(1).x(), corners.at(2).x());
    double maxBx = qMax(corners.at(1).x(), corners.at(2).x());
    double minBy = qMin(corners.at(1).y(), corners.at(2).y());
    double maxBy = qMax(corners.at(1).y(), corners.at(2).y());
    double r = plane.GetRotationZ() + (plane.GetParentRoomObject() ? plane.GetParentRoomObject()->GetRotationZ() : 0.0);
    if (r < 0.0)
        r += 360.0;
    // The span lies half to each side of the rotation. A start below 0 shifts both ends up one
    // turn: rotation 0 with span 120 gives 300 to 420, so the loop below finds the axis at 360.
    const double span = plane.GetSpanAngle();
    const double s = r - span / 2.0;
    const double start = s < 0.0 ? s + 360.0 : s;
    double end = r + span / 2.0;
    if (s < 0.0)
        end += 360.0;
    if (end < start)
        end += 360.0;
    const Point centre = plane.MapToGlobal(plane.MapFromParent(plane.GetOrigin()));
    if (end > QuarterTurn)
    {
        // Between the corners an arc can reach further out only where it crosses an axis
        // direction, so just those points are added. An axis exactly at either end is left out
        // because the corner there already counts.
        for (double axis = QuarterTurn; axis < end; axis += QuarterTurn)
        {
            if (!(axis > start))
                continue;
            const double angle = axis * M_PI / 180.0;
            const double c = std::cos(angle);
            const double sn = std::sin(angle);
            AdjustMinMaxCoordinatePairs(minAx, minAy, maxAx, maxAy, centre.x() + plane.GetInnerRadiusA() * c,
                centre.y() + plane.GetInnerRadiusA() * sn);
            AdjustMinMaxCoordinatePairs(minBx, minBy, maxBx, maxBy, centre.x() + plane.GetOuterRadiusA() * c,
                centre.y() + plane.GetOuterRadiusA() * sn);
        }
    }
    // These are corners of the two edges' bounding rectangles and need not lie on the arcs; each
    // takes its height from the plane corner of the same index.
    return {Point(maxAx, maxAy, corners.at(0).z()), Point(maxBx, maxBy, corners.at(1).z()),
        Point(minBx, minBy, corners.at(2).z()), Point(minAx, minAy, corners.at(3).z())};
}

double GeometryHelper::CalcEllipseXPosAtYPos(double y, double a, double b, double n)
{
    // For a = 50, b = 30, n = 2 and y = 18 this is 50 * sqrt(1 - 0.36) = 40. The clamp to 0 keeps
    // a y slightly beyond b from giving NaN. y must not be negative, as pow has no real result for
    // a negative base with a fractional exponent.
    return a * std::pow(qMax(0.0, 1.0 - std::pow(y / b, n)), 1.0 / n);
}

double GeometryHelper::CalcEllipseYPosAtXPos(double x, double a, double b, double n)
{
    return b * std::pow(qMax(0.0, 1.0 - std::pow(x / a, n)), 1.0 / n);
}

GeometryHelper::Quadrant GeometryHelper::GetQuadrantFromAngle(double angle, bool firstFlag, bool secondFlag)
{
    // Exactly 360 is kept, so that secondFlag can still assign it to the fourth quadrant; 720
    // becomes 0 and follows firstFlag.
    const double a = angle > 360.0 ? ReduceTurns(angle) : angle;
    if (a == 0.0)
        return firstFlag ? First : Fourth;
    if (a > 0.0 && a < 90.0)
        return First;
    if (a == 90.0)
        return secondFlag ? First : Second;
    if (a > 90.0 && a < 180.0)
        return Second;
    if (a == 180.0)
        return secondFlag ? Second : Third;
    if (a > 180.0 && a < 270.0)
        return Third;
    if (a == 270.0)
        return secondFlag ? Third : Fourth;
    if (a == 360.0)
        return secondFlag ? Fourth : First;
    return Fourth;
}

double GeometryHelper::GetQuadrantLimitAngleFromAngle(double angle)
{
    // A boundary angle yields the next boundary, 90 giving 180 and 360 giving 90, so a walk
    // standing on a boundary can still advance.
    const double a = angle >= 360.0 ? ReduceTurns(angle) : angle;
    if (a >= 270.0)
        return 360.0;
    if (a >= 180.0)
        return 270.0;
    if (a >= 90.0)
        return 180.0;
    return 90.0;
}

double GeometryHelper::GetAngleDistance(double from, double to)
{
    const double f = from >= 360.0 ? ReduceTurns(from) : from;
    const double t = to >= 360.0 ? ReduceTurns(to) : to;
    const double d = (t < f ? t + 360.0 : t) - f;
    // Equal angles count as a full turn, never as 0; CalcPolygonZ relies on this to end its loop.
    // From 300 to 30 the distance is 90.
    return d == 0.0 ? 360.0 : d;
}

QPointF GeometryHelper::MapPointToQuadrant(double x, double y, Quadrant quadrant)
{
    switch (quadrant)
    {
    case Second:
        return QPointF(-x, y);
    case Third:
        return QPointF(-x, -y);
    case Fourth:
        return QPointF(x, -y);
    default:
        return QPointF(x, y);
    }
}

double GeometryHelper::MapAngleToFirstQuadrant(double angle)
{
    // Folds by mirroring, so 120 and 300 both give 60 while 200 gives 20. Boundaries agree from
    // both sides: 180 gives 0 and 270 gives 90.
    const double a = angle > 360.0 ? ReduceTurns(angle) : angle;
    if (a > 270.0)
        return 360.0 - a;
    if (a > 180.0)
        return a - 180.0;
    if (a > 90.0)
        return 180.0 - a;
    return a;
}

void GeometryHelper::CopyPointsFromFirstQuadrant(const QPolygonF& source, QPolygonF& target, int startIndex,
    Quadrant quadrant, double x1, double y1, double x2, double y2)
{
    if (quadrant > Fourth || startIndex < 0)
        return;
    // The source runs from (0, b) to (a, 0), which is clockwise. Mirroring on one axis reverses
    // that, mirroring on both or none does not, so the first and third quadrants must be read from
    // the back.
    const bool backwards = quadrant == First || quadrant == Third;
    const double sx = quadrant == Second || quadrant == Third ? -1.0 : 1.0;
    const double sy = quadrant == Third || quadrant == Fourth ? -1.0 : 1.0;
    int written = 0;
    const auto write = [&](const QPointF& point) {
        const int index = startIndex + written;
        if (index >= target.size())
            target.resize(index + 1);
        target[index] = QPointF(sx * point.x(), sy * point.y());
        ++written;
    };
    const int count = source.size();
    for (int k = 0; k < count; ++k)
    {
        const QPointF& point = source.at(backwards ? count - 1 - k : k);
        // Keeps the points between the two ends, so x1 must be the larger x, that is, the end with
        // the smaller folded angle.
        if (point.x() <= x1 && point.x() >= x2)
            write(point);
    }
    if (written > 0)
    {
        // The exact end points replace the curve's nearest ones; in every
        // quadrant the written points run counterclockwise.
        const QPointF firstEnd = backwards ? QPointF(x1, y1) : QPointF(x2, y2);
        const QPointF lastEnd = backwards ? QPointF(x2, y2) : QPointF(x1, y1);
        target[startIndex] = QPointF(sx * firstEnd.x(), sy * firstEnd.y());
        target[startIndex + written - 1] = QPointF(sx * lastEnd.x(), sy * lastEnd.y());
    }
    // Cuts off the room the caller reserved but the copy did not fill; with no point in range the
    // target ends at startIndex.
    target.resize(startIndex + written);
}

void GeometryHelper::AddControlPointsToPolygon(
    QPolygonF& polygon, double x1, double x2, double y1, double y2, double a, double b, double n)
{
    if (x2 - x1 < MinimumRefinementStep || y1 - y2 < MinimumRefinementStep)
        return;
    double xs = x1;
    double ys = y1;
    // Each pass moves the start at least half-way to the end along one
    // axis, so the loop ends once the rest falls below the step.
    while (!(x2 - xs < MinimumRefinementStep || ys - y2 < MinimumRefinementStep))
    {
        // The chord's middle is compared with the curve at the same x. For a = 50, b = 30, n = 2
        // the first middle is (25, 15) but the curve is at 25.98, so the arc splits at (25,
        // 25.98).
        const double xm = xs + (x2 - xs) / 2.0;
        const double ym = ys - (ys - y2) / 2.0;
        const double yc = CalcEllipseYPosAtXPos(xm, a, b, n);
        if (std::abs(yc - ym) > RefinementTolerance)
        {
            // The left part goes in before the split point and the loop carries on with the right
            // part, which keeps the polygon ordered by rising x.
            AddControlPointsToPolygon(polygon, xs, xm, ys, yc, a, b, n);
            polygon.append(QPointF(xm, yc));
            xs = xm;
            ys = yc;
            continue;
        }
        // On a steep piece a small error in y can hide a large one in x, so the curve is also
        // checked at the middle height.
        const double xc = CalcEllipseXPosAtYPos(ym, a, b, n);
        if (std::abs(xc - xm) <= RefinementTolerance)
        {
            polygon.append(QPointF(xm, yc));
            return;
        }
        AddControlPointsToPolygon(polygon, xs, xc, ys, ym, a, b, n);
        polygon.append(QPointF(xc, ym));
        xs = xc;
        ys = ym;
    }
}

QPolygonF GeometryHelper::CalcPolygonZ(
    double a, double b, double n, double centreX, double centreY, double startAngle, double spanAngle, double rotation)
{
    QPolygonF quarter;
    quarter.append(QPointF(0.0, b));
    AddControlPointsToPolygon(quarter, 0.0, a, b, 0.0, a, b, n);
    quarter.append(QPointF(a, 0.0));
    QPolygonF result;
    if (spanAngle < 0.0)
        return result;
    double current = startAngle;
    double done = 0.0;
    do
    {
        const double piece = qMin(QuarterTurn, spanAngle - done);
        double limit = GetQuadrantLimitAngleFromAngle(current);
        // The limit helper drops whole turns, so the turn is put back: at 390 it returns 90 and
        // the limit becomes 450.
        if (current >= 360.0)
            limit += 360.0;
        const double end = qMin(limit, current + piece);
        const double s = MapAngleToFirstQuadrant(current);
        const double e = MapAngleToFirstQuadrant(end);
        const Point p1 = EllipsoidalPlane::CalculatePointAtAngle(a, b, n, qMin(s, e), 0.0);
        const Point p2 = EllipsoidalPlane::CalculatePointAtAngle(a, b, n, qMax(s, e), 0.0);
        const Quadrant quadrant = GetQuadrantFromAngle(current, true, false);
        const int previous = result.size();
        result.resize(previous + quarter.size());
        CopyPointsFromFirstQuadrant(quarter, result, previous, quadrant, p1.x(), p1.y(), p2.x(), p2.y());
        // A span of 0 usually matches no arc point, and the result is then this single point.
        if (result.isEmpty())
            result.append(MapPointToQuadrant(p1.x(), p1.y(), quadrant));
        done += GetAngleDistance(current, end);
        // When done reaches the span exactly, one more pass runs with an empty piece, whose
        // distance counts as 360 and ends the loop.
        current = end;
    } while (done <= spanAngle);
    result.translate(centreX, centreY);
    return GetRotationZTransform(centreX, centreY, rotation).map(result);
}

QPointF GeometryHelper::ApplyXPosChangeToTransformedPoint(
    const QPointF& point, double delta, const QTransform& back, const QTransform& into)
{
    // The shift runs along the x axis of the frame that into maps to. back has to be the inverse
    // of into, or the point would move even for a delta of 0.
    const QPointF mapped = into.map(point);
    return back.map(QPointF(mapped.x() + delta, mapped.y()));
}

QPointF GeometryHelper::ApplyYPosChangeToTransformedPoint(
    const QPointF& point, double delta, const QTransform& back, const QTransform& into)
{
    const QPointF mapped = into.map(point);
    return back.map(QPointF(mapped.x(), mapped.y() + delta));
}

bool GeometryHelper::CalculateEigenValue(const QMatrix& matrix, double& lambda1, double& lambda2)
{
    const double trace = matrix.m11() + matrix.m22();
    const double determinant = matrix.m11() * matrix.m22() - matrix.m12() * matrix.m21();
    double discriminant = trace * trace - 4.0 * determinant;
    // A symmetric matrix has real eigenvalues; rounding can still leave a
    // discriminant a little below zero, which counts as a double root.
    const double roundingAllowance = 1e-12 * qMax(1.0, trace * trace);
    if (discriminant < 0.0 && discriminant >= -roundingAllowance)
        discriminant = 0.0;
    // Written as a negation so that a NaN discriminant is refused as well.
    if (!(discriminant >= 0.0))
    {
        lambda1 = 0.0;
        lambda2 = 0.0;
        return false;
    }
    const double root = std::sqrt(discriminant);
    // The matrix 2, 1, 1, 2 has trace 4 and determinant 3, so the root is 2 and the values are 3
    // and 1.
    lambda1 = (trace + root) / 2.0;
    lambda2 = (trace - root) / 2.0;
    return true;
}

void GeometryHelper::CalculateEigenVector(const QMatrix& matrix, const double& lambda1, const double& lambda2,
    double& e1x, double& e1y, double& e2x, double& e2y)
{
    if (std::abs(matrix.m12()) < DiagonalTolerance)
    {
        // The first vector goes to the axis with the larger diagonal element, matching lambda1 as
        // the larger value; equal elements give it the y axis.
        const bool xFirst = matrix.m11() > matrix.m22();
        e1x = xFirst ? 1.0 : 0.0;
        e1y = xFirst ? 0.0 : 1.0;
        e2x = xFirst ? 0.0 : 1.0;
        e2y = xFirst ? 1.0 : 0.0;
        return;
    }
    const auto unit = [&](double lambda, double& x, double& y) {
        // Solves the first row, (m11 - lambda) * x + m12 * y = 0. m21 is not read here, and m12 is
        // not near 0 after the test above, so the length stays positive.
        x = -matrix.m12();
        y = matrix.m11() - lambda;
        const double length = std::hypot(x, y);
        if (length > 0.0)
        {
            x /= length;
            y /= length;
        }
    };
    unit(lambda1, e1x, e1y);
    unit(lambda2, e2x, e2y);
}
