/*
 * Cuts a ring sector into four-point pieces. Tessellate walks down from the end angle in quadrant
 * steps, and Split divides each quadrant piece until its chords are flat enough, appending the
 * results in the same falling order.
 */
#include "Venue/Data/RingSegment.h"

#include <cmath>

namespace RingSegment
{

namespace
{

Point Middle(const Point& a, const Point& b)
{
    return (a + b) / 2.0;
}

void Split(const QList<Point>& quad, const Edge& inner, const Edge& outer, const PointAtAngle& pointAt,
    double tolerance, int depth, QList<QList<Point>>& pieces)
{
    // The middle of a chord is compared with the curve point at the same polar angle; the gap
    // between them measures the flatness.
    const Point innerChord = Middle(quad.at(0), quad.at(3));
    const Point outerChord = Middle(quad.at(1), quad.at(2));
    // An edge that is a single point has no curve to follow.
    const Point innerCurve = inner.a != 0.0 && inner.b != 0.0 ? pointAt(inner, PolarAngle(innerChord)) : innerChord;
    const Point outerCurve = outer.a != 0.0 && outer.b != 0.0 ? pointAt(outer, PolarAngle(outerChord)) : outerChord;
    const bool flat =
        (innerChord - innerCurve).Length() <= tolerance && (outerChord - outerCurve).Length() <= tolerance;
    if (flat || depth >= MaximumSplitDepth)
    {
        pieces.append(quad);
        return;
    }
    // The half at the higher angle goes first, which keeps the order. One quadrant piece yields at
    // most 2^10 = 1024 pieces.
    Split({quad.at(0), quad.at(1), outerCurve, innerCurve}, inner, outer, pointAt, tolerance, depth + 1, pieces);
    Split({innerCurve, outerCurve, quad.at(2), quad.at(3)}, inner, outer, pointAt, tolerance, depth + 1, pieces);
}

} // namespace

double PolarAngle(const Point& point)
{
    return std::atan2(point.y(), point.x()) * 180.0 / M_PI;
}

QList<QList<Point>> Tessellate(double startAngle, double spanAngle, const Edge& inner, const Edge& outer,
    const PointAtAngle& pointAt, double tolerance, bool zeroSpanPiece, const Clip& clip)
{
    QList<QList<Point>> pieces;
    const auto piece = [&](double high, double low) {
        const QList<Point> quad{clip(pointAt(inner, high)), clip(pointAt(outer, high)), clip(pointAt(outer, low)),
            clip(pointAt(inner, low))};
        Split(quad, inner, outer, pointAt, tolerance, 0, pieces);
    };
    if (!std::isfinite(startAngle) || !std::isfinite(spanAngle))
        return pieces;
    if (spanAngle == 0.0)
    {
        if (zeroSpanPiece)
            piece(startAngle, startAngle);
        return pieces;
    }
    // More than a full turn (only from a file) would only repeat the ring.
    double high = startAngle + qMin(spanAngle, 360.0);
    // Without the quadrant cuts, both ends of a full turn would coincide and their chord of no
    // length would pass as flat.
    while (high > startAngle)
    {
        // Start 30 and span 100: high 130 gives 2 · 90 - 90 = 90, then high 90 gives 0, raised to
        // the start. The pieces are 130 to 90 and 90 to 30.
        const double low = qMax(startAngle, std::ceil(high / 90.0) * 90.0 - 90.0);
        // Far from zero the quadrant cut can round onto the high end.
        if (!(low < high))
            break;
        piece(high, low);
        high = low;
    }
    return pieces;
}

} // namespace RingSegment
