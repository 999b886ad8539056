#pragma once

#include <QPointF>
#include <QRectF>

#include <algorithm>

namespace RectGeometry
{

// The smallest axis-parallel rectangle that holds both rect and point.
// Unlike QRectF::united, a rectangle without width or height still counts:
// it stands for its corner point, so a zero rectangle at the first point
// grows point by point into the bounding rectangle of a polygon. A rectangle
// of negative size is taken as the area its corners span.
inline QRectF BoundingRect(const QRectF& rect, const QPointF& point)
{
    const QRectF normal = rect.normalized();
    const double left = std::min(normal.left(), point.x());
    const double top = std::min(normal.top(), point.y());
    const double right = std::max(normal.right(), point.x());
    const double bottom = std::max(normal.bottom(), point.y());
    return QRectF(left, top, right - left, bottom - top);
}

} // namespace RectGeometry
