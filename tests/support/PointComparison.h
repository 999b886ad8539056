#pragma once

#include "Utility/Data/Point.h"

#include <QByteArray>

#include <cmath>

namespace TestSupport
{

// Coordinates within tolerance (metres) of each other; names are ignored.
inline bool IsClose(const Point& a, const Point& b, double tolerance = 1e-12)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance
        && std::abs(a.z() - b.z()) <= tolerance;
}

// For failure messages.
inline QByteArray Text(const Point& p)
{
    return QByteArray::fromStdString(p.Str());
}

} // namespace TestSupport
