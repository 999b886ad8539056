#pragma once

#include "Utility/Data/Point.h"

#include <QList>

#include <functional>

// The tessellation that the arc-segment and the superelliptic planes share:
// the part of a ring between an inner and an outer edge, from a start
// angle over a span (polar angles in degrees in the element's x/y plane),
// cut at every multiple of 90 degrees and split until each straight chord
// lies within a tolerance of its curve.
namespace RingSegment
{

// One edge curve: semi-axes along local x and y (m), its exponent where the
// curve has one, and its height (m).
struct Edge
{
    double a = 0.0;
    double b = 0.0;
    double n = 2.0;
    double z = 0.0;
};

using PointAtAngle = std::function<Point(const Edge& edge, double angle)>;
using Clip = std::function<Point(const Point& point)>;

// Splitting stops at this depth; a piece that is still not flat enough
// (only possible for corners moved off their curve by the venue bounds) is
// kept as it is.
constexpr int MaximumSplitDepth = 10;

// Four-point pieces [inner high, outer high, outer low, inner low] in local
// coordinates, from the end angle down to the start angle. A zero span
// gives one piece without area when zeroSpanPiece is set, none otherwise;
// a negative span gives none. The quadrant corners pass through clip.
QList<QList<Point>> Tessellate(double startAngle, double spanAngle, const Edge& inner, const Edge& outer,
    const PointAtAngle& pointAt, double tolerance, bool zeroSpanPiece, const Clip& clip);

// Polar angle of a point in degrees, as atan2(y, x).
double PolarAngle(const Point& point);

} // namespace RingSegment
