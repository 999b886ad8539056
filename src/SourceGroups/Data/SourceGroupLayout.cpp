/*
 * Turns the positions of a row of cabinets into delays, lateral places, mirror images and position
 * names. CalculateArcDelays works in passes over the same points: extent first, then the depth of
 * the arc, then the delays, which are shifted at the end. Both naming functions share SideOf and
 * differ in zero padding. Nothing is kept between calls.
 */
#include "SourceGroups/Data/SourceGroupLayout.h"

#include <algorithm>
#include <cmath>

namespace
{
// A row narrower than this counts as this wide, so one position has a
// defined arc.
constexpr double MinimumRowWidth = 0.0001;
// Radius of the arc for a dispersion angle of 0: a flat front.
constexpr double FlatFrontRadius = 1000000.0;
constexpr double DegreesToRadians = M_PI / 180.0;

// Side and number of a position counted outwards from the middle: R for
// the first half, L for the second, 0 for the middle of an odd count.
struct SideNumber
{
    QChar side;
    int number = 0;
};

// Five positions give half 2 and middle 2.0: indexes 0 to 4 become R2, R1, none, L1, L2. With four
// the middle is 1.5, which no index hits, so they become R2, R1, L1, L2.
SideNumber SideOf(int index, int count)
{
    const int half = count / 2;
    const double middle = (count - 1) / 2.0;
    if (index < middle)
        return {QLatin1Char('R'), half - index};
    if (index > middle)
        return {QLatin1Char('L'), index + 1 - count + half};
    return {QChar(), 0};
}
} // namespace

QVector<double> SourceGroupLayout::CalculateArcDelays(
    const QVector<Point>& mountingPoints, double dispersionAngle, double speedOfSound, double centreLineY)
{
    QVector<double> delays;
    if (mountingPoints.isEmpty() || !(speedOfSound > 0.0))
        return delays;
    double yMax = -10000.0;
    double yMin = 10000.0;
    double xMin = 10000.0;
    for (const Point& point : mountingPoints)
    {
        yMax = std::max(yMax, point.y() - centreLineY);
        yMin = std::min(yMin, point.y() - centreLineY);
        xMin = std::min(xMin, point.x());
    }
    const double width = std::max(yMax - yMin, MinimumRowWidth);
    const double radius =
        dispersionAngle != 0.0 ? width / (2.0 * std::sin(dispersionAngle * DegreesToRadians / 2.0)) : FlatFrontRadius;
    double sagitta = 0.0;
    for (const Point& point : mountingPoints)
    {
        const double y = point.y() - centreLineY;
        // The depth of the arc at the point farthest from the centre line. A row 10 m wide at 90
        // degrees has radius 7.07, so at y = 5 the depth is 8.66 - 7.07 = 1.59 m. The absolute
        // radius makes a negative angle give the same depth.
        sagitta = std::max(sagitta, std::sqrt(y * y + radius * radius) - std::abs(radius));
    }
    const double halfWidth = width / 2.0;
    double smallest = 10000.0;
    delays.reserve(mountingPoints.size());
    for (const Point& point : mountingPoints)
    {
        const double y = point.y() - centreLineY;
        // An ellipse across the row: at y = 0 the root equals sagitta and the arc adds nothing, at
        // half the width it is 0 and the full sagitta is added. Beyond half the width, as in a row
        // not centred on the line, t turns negative and the absolute value below keeps the root
        // real.
        const double t = (1.0 - (y * y) / (halfWidth * halfWidth)) * sagitta * sagitta;
        const double delay = (point.x() - xMin) / speedOfSound + (sagitta - std::sqrt(std::abs(t))) / speedOfSound;
        delays.append(delay);
        smallest = std::min(smallest, delay);
    }
    // The smallest delay is known only after the loop, so the shift needs its own pass;
    // differences between positions stay as they are.
    for (double& delay : delays)
        delay = delay + MinimumDelay - smallest;
    return delays;
}

QVector<double> SourceGroupLayout::EqualSpacingPlaces(int count, double distance, double centreLineY)
{
    QVector<double> places;
    if (count <= 0)
        return places;
    if (count == 1)
        return {centreLineY};
    places.reserve(count);
    // One cabinet has returned above, so the divisor is at least 1. Three cabinets over 6 m around
    // 1 stand at 4, 1 and -2.
    const double step = distance / (count - 1);
    for (int i = 0; i < count; ++i)
        places.append(centreLineY + distance / 2.0 - i * step);
    return places;
}

SourceGroupLayout::Span SourceGroupLayout::SpanOf(const QVector<Point>& points)
{
    Span span;
    if (points.isEmpty())
        return span;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    for (const Point& point : points)
    {
        x += point.x();
        y += point.y();
        z += point.z();
    }
    const double count = double(points.size());
    span.mean = Point(x / count, y / count, z / count);
    // Taken from list order, not from the extremes, so the points must come in row order.
    span.distance = std::abs(points.first().y() - points.last().y());
    return span;
}

double SourceGroupLayout::ClampSpacingDistance(double distance)
{
    if (std::isnan(distance))
        return 0.0;
    Point half(distance / 2.0, 0.0, 0.0);
    half.ClipToBounds(Point(0.0, 0.0, 0.0), 0.0);
    return 2.0 * half.x();
}

Point SourceGroupLayout::Mirror(const Point& point, double centreLineY)
{
    return Point(point.x(), 2.0 * centreLineY - point.y(), point.z());
}

double SourceGroupLayout::MirrorRotation(double degrees)
{
    // Compares exactly: 89.9 or -90 comes back unchanged.
    if (degrees == 90.0)
        return 270.0;
    if (degrees == 270.0)
        return 90.0;
    return degrees;
}

QString SourceGroupLayout::DefaultPositionName(int index, int count, const QString& centre)
{
    const SideNumber side = SideOf(index, count);
    if (side.side.isNull())
        return centre;
    return QStringLiteral("%1%2").arg(side.side).arg(side.number, 2, 10, QLatin1Char('0'));
}

QString SourceGroupLayout::PositionLabel(int index, int count, const QString& centre)
{
    const SideNumber side = SideOf(index, count);
    if (side.side.isNull())
        return centre;
    return QStringLiteral("%1%2").arg(side.side).arg(side.number);
}
