#pragma once

#include "Utility/Data/Point.h"

#include <QByteArray>
#include <QList>
#include <QString>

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

// Empty when the points agree pairwise within tolerance (metres), else
// what differs first.
inline QString PointDifferences(const QList<Point>& actual, const QList<Point>& expected, double tolerance)
{
    if (actual.size() != expected.size())
        return QStringLiteral("%1 points, expected %2").arg(actual.size()).arg(expected.size());
    for (int i = 0; i < actual.size(); ++i)
    {
        if (!IsClose(actual.at(i), expected.at(i), tolerance))
            return QStringLiteral("point %1 is %2, expected %3")
                .arg(i)
                .arg(QString::fromLatin1(Text(actual.at(i))), QString::fromLatin1(Text(expected.at(i))));
    }
    return QString();
}

} // namespace TestSupport
