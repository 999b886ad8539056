#include "Venue/Data/Cuboid.h"

#include <QDomDocument>
#include <QDomElement>

#include <cmath>

namespace
{

Point ReadXyz(const QDomElement& parent, const QString& name)
{
    const QDomElement child = parent.firstChildElement(name);
    return Point(child.attribute(QStringLiteral("x")).toDouble(), child.attribute(QStringLiteral("y")).toDouble(),
                 child.attribute(QStringLiteral("z")).toDouble());
}

bool Flag(const QDomElement& element, const QString& name)
{
    return element.attribute(name, QStringLiteral("0")) != QLatin1String("0");
}

} // namespace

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
    QDomElement child = element.ownerDocument().createElement(QStringLiteral("Dimensions"));
    child.setAttribute(QStringLiteral("x"), m_dimension.x());
    child.setAttribute(QStringLiteral("y"), m_dimension.y());
    child.setAttribute(QStringLiteral("z"), m_dimension.z());
    element.appendChild(child);
    return true;
}

bool Cuboid::Read(const QDomElement& element, int version)
{
    if (!RoomObject::Read(element, version))
        return false;
    m_dimension = ReadXyz(element, QStringLiteral("Dimensions"));
    return true;
}

bool Cuboid::ReadCuboid(const QDomElement& element, bool second)
{
    const bool pair = Flag(element, QStringLiteral("Pair"));
    bool enabled = Flag(element, QStringLiteral("Enabled"));
    SetTransparent(Flag(element, QStringLiteral("Transparent")));
    double rotationZ = element.attribute(QStringLiteral("HorizontalAngle")).toDouble();
    Point origin = ReadXyz(element, QStringLiteral("Origin"));
    m_dimension = ReadXyz(element, QStringLiteral("Dimensions"));

    // The file gives the centre; the cuboid's origin is half its length
    // back along its own x axis.
    const double angle = rotationZ * M_PI / 180.0;
    const double back = -m_dimension.x() / 2.0;
    origin = Point(origin.x() + back * std::cos(angle), origin.y() + back * std::sin(angle), origin.z());
    if (second) {
        enabled = enabled && pair;
        rotationZ = -rotationZ;
        origin = Point(origin.x(), -origin.y(), origin.z());
    }
    SetEnabled(enabled);
    SetOrigin(origin);
    SetRotation(Point(0.0, 0.0, rotationZ));
    return true;
}
