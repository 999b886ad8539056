#pragma once

#include "Utility/Data/Point.h"

#include <QColor>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class ApplicationExtended_Interface;
class ProjectServiceProvider_Interface;
class QDomElement;

namespace kelvon
{
namespace Venue
{

// Stored as the integer "Shape"; files of the oldest venue format store
// LegacyObstacleCuboid, which is read as Cuboid.
enum RoomObjectType : int
{
    Trapezoidal = 1,
    Circular = 2,
    Ellipsoidal = 3,
    Cuboid = 4,
    Group = 5,
    Triangular = 6,
    LegacyObstacleCuboid = 100
};

enum PlaneType : int
{
    Listening = 1,
    Obstacle = 2,
    EarlyReflectionsArea = 3,
    HouseKeeping = 4,
    PositioningArea = 5
};

} // namespace Venue
} // namespace kelvon

// The common base of every venue element: name, colours, frame (origin in
// metres, rotation in degrees, scale) relative to its parent group, flags,
// plane type, unique id and order index in the venue list. The shapes add
// their own geometry.
class RoomObject : public QObject
{
    Q_OBJECT

public:
    // The venue XML format this program writes.
    static constexpr int CurrentXmlVersion = 9;

    RoomObject(ApplicationExtended_Interface* application, kelvon::Venue::RoomObjectType type,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    ~RoomObject() override;

    kelvon::Venue::RoomObjectType GetObjectType() const;
    kelvon::Venue::PlaneType GetPlaneType() const;
    void SetPlaneType(kelvon::Venue::PlaneType type);
    QString GetName() const;
    void SetName(const QString& name);
    QColor GetColor() const;
    void SetColor(const QColor& color);
    QColor GetPrintColor() const;
    void SetPrintColor(const QColor& color);
    double GetListenerHeight() const;
    void SetListenerHeight(double height);
    bool GetEnabled() const;
    void SetEnabled(bool enabled);
    bool GetTransparent() const;
    void SetTransparent(bool transparent);
    bool GetLocked() const;
    void SetLocked(bool locked);
    Point GetOrigin() const;
    void SetOrigin(const Point& origin);
    // Degrees about x, y and z.
    Point GetRotation() const;
    void SetRotation(const Point& rotation);
    Point GetScaleFactor() const;
    void SetScaleFactor(const Point& scale);
    int GetOrderIndex() const;
    void SetOrderIndex(int index);
    quint64 GetUniqueId() const;
    void SetUniqueId(quint64 id);
    qint64 GetParentId() const;
    void SetParentId(qint64 id);

    // True while the element has no extent (a plane without area, a cuboid
    // without volume).
    virtual bool HasNoSize() const;

    // The common attributes and the "Origin", "Rotation" and "Scaling"
    // children of a "RoomObject" element; shapes add theirs after calling
    // the base.
    virtual bool Write(QDomElement& element) const;
    // Reads what a file of that venue version holds; false for an invalid
    // plane type.
    virtual bool Read(const QDomElement& element, int version);

signals:
    void Changed();

protected:
    // An element name with the attributes x, y and z, appended to parent.
    static void AppendXyz(QDomElement& parent, const QString& name, const Point& point);
    // The x, y and z attributes of an element; a missing one reads as
    // missing.
    static Point XyzOf(const QDomElement& element, double missing = 0.0);
    // An attribute that is on unless it is missing or "0".
    static bool FlagOf(const QDomElement& element, const QString& name);

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;

private:
    kelvon::Venue::RoomObjectType m_objectType;
    kelvon::Venue::PlaneType m_planeType = kelvon::Venue::Listening;
    QString m_name;
    QColor m_color = QColor(255, 170, 0, 255);
    QColor m_printColor = QColor(255, 170, 0, 255);
    double m_listenerHeight = 0.0;
    bool m_enabled = true;
    bool m_transparent = false;
    bool m_locked = false;
    Point m_origin;
    Point m_rotation;
    Point m_scale{1.0, 1.0, 1.0};
    int m_orderIndex = 0;
    quint64 m_uniqueId = 0;
    qint64 m_parentId = 0;
};
