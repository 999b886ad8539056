#include "Venue/Data/RoomObject.h"

#include "Project/Controller/UniqueIdRegistration.h"

#include <QDomDocument>
#include <QDomElement>

void RoomObject::AppendXyz(QDomElement& parent, const QString& name, const Point& point)
{
    QDomElement child = parent.ownerDocument().createElement(name);
    child.setAttribute(QStringLiteral("x"), point.x());
    child.setAttribute(QStringLiteral("y"), point.y());
    child.setAttribute(QStringLiteral("z"), point.z());
    parent.appendChild(child);
}

Point RoomObject::XyzOf(const QDomElement& element, double missing)
{
    const auto coordinate = [&](const char* axis) {
        const QString text = element.attribute(QString::fromLatin1(axis));
        return text.isEmpty() ? missing : text.toDouble();
    };
    return Point(coordinate("x"), coordinate("y"), coordinate("z"));
}

bool RoomObject::FlagOf(const QDomElement& element, const QString& name)
{
    return element.attribute(name, QStringLiteral("0")) != QLatin1String("0");
}

RoomObject::RoomObject(ApplicationExtended_Interface* application, kelvon::Venue::RoomObjectType type,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider),
      m_objectType(type == kelvon::Venue::LegacyObstacleCuboid ? kelvon::Venue::Cuboid : type)
{
    if (m_objectType == kelvon::Venue::Cuboid)
        m_planeType = kelvon::Venue::Obstacle;
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeVenueObject);
}

RoomObject::~RoomObject()
{
    UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeVenueObject, m_uniqueId);
}

kelvon::Venue::RoomObjectType RoomObject::GetObjectType() const
{
    return m_objectType;
}
kelvon::Venue::PlaneType RoomObject::GetPlaneType() const
{
    return m_planeType;
}
void RoomObject::SetPlaneType(kelvon::Venue::PlaneType type)
{
    m_planeType = type;
}
QString RoomObject::GetName() const
{
    return m_name;
}
void RoomObject::SetName(const QString& name)
{
    m_name = name;
}
QColor RoomObject::GetColor() const
{
    return m_color;
}
void RoomObject::SetColor(const QColor& color)
{
    m_color = color;
}
QColor RoomObject::GetPrintColor() const
{
    return m_printColor;
}
void RoomObject::SetPrintColor(const QColor& color)
{
    m_printColor = color;
}
double RoomObject::GetListenerHeight() const
{
    return m_listenerHeight;
}
void RoomObject::SetListenerHeight(double height)
{
    m_listenerHeight = height;
}
bool RoomObject::GetEnabled() const
{
    return m_enabled;
}
void RoomObject::SetEnabled(bool enabled)
{
    m_enabled = enabled;
}
bool RoomObject::GetTransparent() const
{
    return m_transparent;
}
void RoomObject::SetTransparent(bool transparent)
{
    m_transparent = transparent;
}
bool RoomObject::GetLocked() const
{
    return m_locked;
}
void RoomObject::SetLocked(bool locked)
{
    m_locked = locked;
}
Point RoomObject::GetOrigin() const
{
    return m_origin;
}
void RoomObject::SetOrigin(const Point& origin)
{
    m_origin = origin;
}
Point RoomObject::GetRotation() const
{
    return m_rotation;
}
void RoomObject::SetRotation(const Point& rotation)
{
    m_rotation = rotation;
}
Point RoomObject::GetScaleFactor() const
{
    return m_scale;
}
void RoomObject::SetScaleFactor(const Point& scale)
{
    m_scale = scale;
}
int RoomObject::GetOrderIndex() const
{
    return m_orderIndex;
}
void RoomObject::SetOrderIndex(int index)
{
    m_orderIndex = index;
}
quint64 RoomObject::GetUniqueId() const
{
    return m_uniqueId;
}
qint64 RoomObject::GetParentId() const
{
    return m_parentId;
}
void RoomObject::SetParentId(qint64 id)
{
    m_parentId = id;
}

void RoomObject::SetUniqueId(quint64 id)
{
    UniqueIdRegistration::Replace(m_projectServiceProvider, Trevalo::DataTypeVenueObject, m_uniqueId, id);
}

bool RoomObject::HasNoSize() const
{
    return false;
}

bool RoomObject::Write(QDomElement& element) const
{
    element.setAttribute(QStringLiteral("Shape"), static_cast<int>(m_objectType));
    element.setAttribute(QStringLiteral("PlaneType"), static_cast<int>(m_planeType));
    element.setAttribute(QStringLiteral("Name"), m_name);
    element.setAttribute(QStringLiteral("Enabled"), m_enabled ? 1 : 0);
    element.setAttribute(QStringLiteral("Transparent"), m_transparent ? 1 : 0);
    element.setAttribute(QStringLiteral("Locked"), m_locked ? 1 : 0);
    element.setAttribute(QStringLiteral("ListenerHeight"), m_listenerHeight);
    element.setAttribute(QStringLiteral("Color"), static_cast<uint>(m_color.rgba()));
    element.setAttribute(QStringLiteral("PrintColor"), static_cast<uint>(m_printColor.rgba()));
    element.setAttribute(QStringLiteral("ParentVenueObjectId"), m_parentId);
    element.setAttribute(QStringLiteral("OrderIndex"), m_orderIndex);
    AppendXyz(element, QStringLiteral("Origin"), m_origin);
    AppendXyz(element, QStringLiteral("Rotation"), m_rotation);
    AppendXyz(element, QStringLiteral("Scaling"), m_scale);
    return true;
}

bool RoomObject::Read(const QDomElement& element, int version)
{
    if (version >= 3)
    {
        bool ok = false;
        const int planeType = element.attribute(QStringLiteral("PlaneType")).toInt(&ok);
        if (!ok || planeType < kelvon::Venue::Listening || planeType > kelvon::Venue::PositioningArea)
            return false;
        m_planeType = static_cast<kelvon::Venue::PlaneType>(planeType);
        m_parentId = element.attribute(QStringLiteral("ParentVenueObjectId")).toLongLong();
    }
    m_name = element.attribute(QStringLiteral("Name"));
    m_enabled = FlagOf(element, QStringLiteral("Enabled"));
    m_transparent = FlagOf(element, QStringLiteral("Transparent"));
    m_locked = FlagOf(element, QStringLiteral("Locked"));
    m_listenerHeight = element.attribute(QStringLiteral("ListenerHeight"), QStringLiteral("0.0")).toDouble();
    m_color = QColor::fromRgba(element.attribute(QStringLiteral("Color")).toUInt());
    m_printColor = QColor::fromRgba(element.attribute(QStringLiteral("PrintColor")).toUInt());
    if (version >= 9)
        m_orderIndex = element.attribute(QStringLiteral("OrderIndex")).toInt();
    m_origin = XyzOf(element.firstChildElement(QStringLiteral("Origin")));
    m_rotation = XyzOf(element.firstChildElement(QStringLiteral("Rotation")));
    if (version >= 5)
        m_scale = XyzOf(element.firstChildElement(QStringLiteral("Scaling")), 1.0);
    return true;
}
