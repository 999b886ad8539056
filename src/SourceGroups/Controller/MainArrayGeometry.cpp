#include "SourceGroups/Controller/MainArrayGeometry.h"

#include "Loudspeaker/Data/Loudspeaker.h"

#include <cmath>

namespace
{
// Elevation of point above the cabinet's main axis, degrees.
double Elevation(const Point& point, const Loudspeaker& loudspeaker)
{
    Point d = point - loudspeaker.GetCenterOfAudio();
    d.RotateZ(-loudspeaker.GetHorizontalAngle());
    d.RotateY(-loudspeaker.GetVerticalAngle());
    return std::atan2(d.z(), d.x()) * 180.0 / 3.14159265358979323846;
}
} // namespace

MainArrayGeometry::MainArrayGeometry(QObject* parent) : QObject(parent) {}

Point MainArrayGeometry::MapToAiming(const Point& point, const Point& origin, double angle)
{
    Point mapped(point.x() - origin.x(), point.y() - origin.y(), point.z());
    mapped.RotateZ(-angle);
    return mapped;
}

Point MainArrayGeometry::MapFromAiming(const Point& point, const Point& origin, double angle)
{
    Point mapped(point.x(), point.y(), point.z());
    mapped.RotateZ(angle);
    return Point(mapped.x() + origin.x(), mapped.y() + origin.y(), mapped.z());
}

bool MainArrayGeometry::IsValidListeningPoint(const Point& point, QObject* mainArray,
    const QList<QSharedPointer<Loudspeaker>>& loudspeakers, Trevalo::Mounting mounting)
{
    Q_UNUSED(mainArray)
    Q_UNUSED(mounting)
    QList<QSharedPointer<Loudspeaker>> visible;
    for (const QSharedPointer<Loudspeaker>& loudspeaker : loudspeakers)
        if (loudspeaker)
            visible.append(loudspeaker);
    if (visible.isEmpty())
        return false;
    const Loudspeaker& first = *visible.first();
    const Loudspeaker& last = *visible.last();
    return Elevation(point, first) < 0.5 * first.GetNominalDispersionVer()
        && Elevation(point, last) > -0.5 * last.GetNominalDispersionVer();
}
