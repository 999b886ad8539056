#pragma once

#include <QPointF>
#include <QRectF>

#include <cmath>

namespace VenueMath
{

// The smallest rectangle that holds both rect and point. Unlike
// QRectF::united, a rectangle without width or height still counts: it
// stands for its corner point, so a zero rectangle at the first point grows
// point by point into the bounding rectangle of a polygon.
inline QRectF BoundingRect(const QRectF& rect, const QPointF& point)
{
    const QRectF normal = rect.normalized();
    const double left = qMin(normal.left(), point.x());
    const double top = qMin(normal.top(), point.y());
    const double right = qMax(normal.right(), point.x());
    const double bottom = qMax(normal.bottom(), point.y());
    return QRectF(left, top, right - left, bottom - top);
}

// An angle in degrees reduced into [0, 360) with the floating-point
// remainder.
inline double Wrap360(double degrees)
{
    double reduced = std::fmod(degrees, 360.0);
    if (reduced < 0.0)
        reduced += 360.0;
    return reduced;
}

// An angle in degrees reduced into [-180, 180).
inline double Wrap180(double degrees)
{
    return Wrap360(degrees + 180.0) - 180.0;
}

} // namespace VenueMath
