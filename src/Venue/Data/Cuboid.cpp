#include "Venue/Data/Cuboid.h"

#include <QDomDocument>
#include <QDomElement>

#include <cmath>

Cuboid::Cuboid(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : RoomObject(application, kelvon::Venue::Cuboid, projectServiceProvider, parent)
{
}

Point Cuboid::GetDimension() const
{
    return m_dimension;
}

void Cuboid::SetDimension(const Point& dimension)
{
    m_dimension = dimension;
}

bool Cuboid::HasNoSize() const
{
    return m_dimension.x() == 0.0 || m_dimension.y() == 0.0 || m_dimension.z() == 0.0;
}

bool Cuboid::Write(QDomElement& element) const
{
    if (!RoomObject::Write(element))
        return false;
    AppendXyz(element, QStringLiteral("Dimensions"), m_dimension);
    return true;
}

bool Cuboid::Read(const QDomElement& element, int version)
{
    if (!RoomObject::Read(element, version))
        return false;
    m_dimension = XyzOf(element.firstChildElement(QStringLiteral("Dimensions")));
    return true;
}

bool Cuboid::ReadCuboid(const QDomElement& element, bool second)
{
    const bool pair = FlagOf(element, QStringLiteral("Pair"));
    bool enabled = FlagOf(element, QStringLiteral("Enabled"));
    SetTransparent(FlagOf(element, QStringLiteral("Transparent")));
    double rotationZ = element.attribute(QStringLiteral("HorizontalAngle")).toDouble();
    Point origin = XyzOf(element.firstChildElement(QStringLiteral("Origin")));
    m_dimension = XyzOf(element.firstChildElement(QStringLiteral("Dimensions")));

    // The file gives the centre; the cuboid's origin is half its length
    // back along its own x axis.
    const double angle = rotationZ * M_PI / 180.0;
    const double back = -m_dimension.x() / 2.0;
    origin = Point(origin.x() + back * std::cos(angle), origin.y() + back * std::sin(angle), origin.z());
    if (second)
    {
        enabled = enabled && pair;
        rotationZ = -rotationZ;
        origin = Point(origin.x(), -origin.y(), origin.z());
    }
    SetEnabled(enabled);
    SetOrigin(origin);
    SetRotation(Point(0.0, 0.0, rotationZ));
    return true;
}
