#include "Venue/Controller/VenueManager.h"

#include "Project/Controller/ProjectDbAccess.h"
#include "Venue/Data/Cuboid.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/TrapezoidalPlane.h"

#include <QColor>
#include <QDomDocument>
#include <QDomElement>

#include <algorithm>

VenueManager::VenueManager(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider)
{
}

VenueManager& VenueManager::operator=(const VenueManager& other)
{
    Q_UNUSED(other)
    return *this;
}

void VenueManager::Clear()
{
    const QList<RoomObject*> objects = m_roomObjects;
    m_roomObjects.clear();
    qDeleteAll(objects);
}

void VenueManager::TakeOwnership(RoomObject* roomObject)
{
    roomObject->setParent(this);
    connect(roomObject, &QObject::destroyed, this, [this, roomObject]() { m_roomObjects.removeAll(roomObject); });
}

void VenueManager::AddRoomObject(RoomObject* roomObject)
{
    if (!roomObject || m_roomObjects.contains(roomObject))
        return;
    TakeOwnership(roomObject);
    m_roomObjects.append(roomObject);
}

QList<RoomObject*> VenueManager::GetRoomObjects(bool withGroups, bool withMultiselection) const
{
    Q_UNUSED(withGroups)
    Q_UNUSED(withMultiselection)
    return m_roomObjects;
}

void VenueManager::RecalculateRoomObjectsOrder()
{
    for (int i = 0; i < m_roomObjects.size(); ++i)
        m_roomObjects.at(i)->SetOrderIndex(i);
}

void VenueManager::UpdateRoomObjectsOrderAfterImport()
{
    std::stable_sort(m_roomObjects.begin(), m_roomObjects.end(),
        [](const RoomObject* a, const RoomObject* b) { return a->GetOrderIndex() < b->GetOrderIndex(); });
}

void VenueManager::SwapRoomObjects(VenueManager& other)
{
    if (&other == this)
        return;
    for (RoomObject* object : m_roomObjects)
        disconnect(object, &QObject::destroyed, this, nullptr);
    for (RoomObject* object : other.m_roomObjects)
        disconnect(object, &QObject::destroyed, &other, nullptr);
    m_roomObjects.swap(other.m_roomObjects);
    for (RoomObject* object : m_roomObjects)
        TakeOwnership(object);
    for (RoomObject* object : other.m_roomObjects)
        other.TakeOwnership(object);
}

bool VenueManager::Write(QDomElement& venueElement) const
{
    QDomDocument document = venueElement.ownerDocument();
    QDomElement comments = document.createElement(QStringLiteral("Comments"));
    comments.appendChild(document.createTextNode(QString()));
    venueElement.appendChild(comments);
    for (const RoomObject* object : m_roomObjects)
    {
        if (object->GetParentId() != 0)
            continue;
        QDomElement element = document.createElement(QStringLiteral("RoomObject"));
        if (!object->Write(element))
            return false;
        venueElement.appendChild(element);
    }
    return true;
}

bool VenueManager::Read(const QDomElement& venueElement)
{
    bool ok = false;
    const int version = venueElement.attribute(QStringLiteral("Version"), QStringLiteral("1")).toInt(&ok);
    if (!ok || version < 1 || version > RoomObject::CurrentXmlVersion)
        return false;
    for (QDomElement element = venueElement.firstChildElement(QStringLiteral("RoomObject")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("RoomObject")))
    {
        const QString typeText = element.attribute(version >= 3 ? QStringLiteral("Shape") : QStringLiteral("Type"));
        const int type = typeText.toInt(&ok);
        if (!ok)
            return false;
        RoomObject* object = nullptr;
        switch (type)
        {
        case kelvon::Venue::Trapezoidal:
            object = new TrapezoidalPlane(m_application, m_projectServiceProvider);
            break;
        case kelvon::Venue::Cuboid:
        case kelvon::Venue::LegacyObstacleCuboid:
            object = new Cuboid(m_application, m_projectServiceProvider);
            break;
        case kelvon::Venue::Circular:
        case kelvon::Venue::Ellipsoidal:
        case kelvon::Venue::Triangular:
            object = new RoomObject(
                m_application, static_cast<kelvon::Venue::RoomObjectType>(type), m_projectServiceProvider);
            break;
        default:
            return false;
        }
        AddRoomObject(object);
        if (!object->Read(element, version))
            return false;
    }
    return true;
}

void VenueManager::CreateOldRoomSettings()
{
    struct Legacy
    {
        const char* name;
        QColor color;
        QColor printColor;
        double rotation;
    };
    const QColor blue(52, 151, 209);
    const QColor red(255, 0, 0);
    const QColor green(0, 190, 0);
    const QColor darkBlue(0, 0, 255);
    const QColor orange(255, 102, 0);
    const Legacy planes[] = {
        {"P1", blue, QColor(0, 0, 0), 0.0},
        {"P2", red, red, 0.0},
        {"P3", green, green, 0.0},
        {"P2 Sides right", red, red, 90.0},
        {"P2 Sides left", red, red, -90.0},
        {"P3 Sides right", green, green, 90.0},
        {"P3 Sides left", green, green, -90.0},
        {"P4", darkBlue, darkBlue, 0.0},
        {"P4 Sides right", darkBlue, darkBlue, 90.0},
        {"P4 Sides left", darkBlue, darkBlue, -90.0},
        {"P5", orange, orange, 0.0},
        {"P5 Sides right", orange, orange, 90.0},
        {"P5 Sides left", orange, orange, -90.0},
    };
    for (const Legacy& legacy : planes)
    {
        auto* plane = new TrapezoidalPlane(m_application, m_projectServiceProvider);
        plane->SetName(tr(legacy.name));
        plane->SetColor(legacy.color);
        plane->SetPrintColor(legacy.printColor);
        plane->SetRotation(Point(0.0, 0.0, legacy.rotation));
        plane->SetEnabled(false);
        AddRoomObject(plane);
    }
    const QColor light(211, 141, 95);
    const QColor dark(80, 45, 22);
    const QPair<const char*, QColor> cuboids[] = {
        {"O1 - Left", light}, {"O1 - Right", light}, {"O2 - Left", dark}, {"O2 - Right", dark}};
    for (const auto& legacy : cuboids)
    {
        auto* cuboid = new Cuboid(m_application, m_projectServiceProvider);
        cuboid->SetName(tr(legacy.first));
        cuboid->SetColor(legacy.second);
        cuboid->SetPrintColor(legacy.second);
        cuboid->SetEnabled(false);
        AddRoomObject(cuboid);
    }
    RecalculateRoomObjectsOrder();
}

void VenueManager::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
}

Trevalo::ReturnData VenueManager::Read(const QString& connectionName)
{
    QSqlDatabase database;
    return ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
}

Trevalo::ReturnData VenueManager::Write(const QString& connectionName)
{
    QSqlDatabase database;
    return ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
}

QList<QSharedPointer<ListeningPlane>> VenueManager::GetPositioningAreaPlanes() const
{
    return {};
}

QList<QSharedPointer<ListeningPlane>> VenueManager::GetEarlyReflectionsAreaPlanes() const
{
    return {};
}
