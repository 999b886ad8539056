#include "Venue/Data/TrapezoidalPlane.h"

#include <QDomDocument>
#include <QDomElement>

#include <cmath>

TrapezoidalPlane::TrapezoidalPlane(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : RoomObject(application, kelvon::Venue::Trapezoidal, projectServiceProvider, parent)
{
}

QList<Point> TrapezoidalPlane::GetPoints() const
{
    return m_points;
}

void TrapezoidalPlane::SetPoints(const QList<Point>& points)
{
    m_points = points;
}

bool TrapezoidalPlane::HasNoSize() const
{
    // Twice the area of the polygon in its own x-y plane.
    double area = 0.0;
    for (int i = 0; i < m_points.size(); ++i)
    {
        const Point& a = m_points.at(i);
        const Point& b = m_points.at((i + 1) % m_points.size());
        area += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(area) < 1e-12;
}

bool TrapezoidalPlane::Write(QDomElement& element) const
{
    if (!RoomObject::Write(element))
        return false;
    for (const Point& point : m_points)
        AppendXyz(element, QStringLiteral("Point"), point);
    return true;
}

bool TrapezoidalPlane::Read(const QDomElement& element, int version)
{
    if (!RoomObject::Read(element, version))
        return false;
    m_points = ReadPoints(element);
    return true;
}

QList<Point> TrapezoidalPlane::ReadPoints(const QDomElement& element)
{
    QList<Point> points;
    for (QDomElement point = element.firstChildElement(QStringLiteral("Point")); !point.isNull();
         point = point.nextSiblingElement(QStringLiteral("Point")))
        points.append(XyzOf(point));
    return points;
}

bool TrapezoidalPlane::ReadListeningPlane(const QDomElement& element)
{
    SetEnabled(FlagOf(element, QStringLiteral("Enabled")));
    m_points = ReadPoints(element);
    return true;
}
