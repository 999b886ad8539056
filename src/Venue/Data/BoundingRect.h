#pragma once

#include <QPointF>
#include <QRectF>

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

} // namespace VenueMath
