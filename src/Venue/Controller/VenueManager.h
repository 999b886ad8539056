#pragma once

#include "Common/Controller/Common.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class ListeningPlane;
class ProjectServiceProvider_Interface;
class QDomElement;
class RoomObject;

// Owns the venue of one project: its room objects in venue order.
class VenueManager : public QObject
{
    Q_OBJECT

public:
    VenueManager(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);

    VenueManager& operator=(const VenueManager& other);

    void Clear();
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);
    Trevalo::ReturnData Read(const QString& connectionName);
    Trevalo::ReturnData Write(const QString& connectionName);

    // The venue element of a venue file or an older project: "Comments"
    // and one "RoomObject" per element in list order. False when an
    // element failed to write itself.
    bool Write(QDomElement& venueElement) const;
    // Adds the elements of a venue element (versions 1 to 9; a missing
    // "Version" is 1) without clearing the venue first. False on a version
    // above 9, an unknown element type or an element that failed to read.
    bool Read(const QDomElement& venueElement);
    // The fixed room of the oldest project files: 13 quadrangular planes
    // and 4 cuboids, switched off and empty until a reader fills them.
    void CreateOldRoomSettings();
    // Takes over an element; the manager owns it and drops it from its
    // list when it is deleted.
    void AddRoomObject(RoomObject* roomObject);
    // The elements in list order (groups and the multiselection object
    // are not held yet, so both flags change nothing).
    QList<RoomObject*> GetRoomObjects(bool withGroups, bool withMultiselection) const;
    // Order indexes from the list positions.
    void RecalculateRoomObjectsOrder();
    // List order from the imported order indexes (stable for equal ones).
    void UpdateRoomObjectsOrderAfterImport();
    // Exchanges the elements of the two managers; each takes ownership of
    // what it receives. A venue read into a separate manager replaces the
    // current one only once it was read completely.
    void SwapRoomObjects(VenueManager& other);

    QList<QSharedPointer<ListeningPlane>> GetPositioningAreaPlanes() const;
    QList<QSharedPointer<ListeningPlane>> GetEarlyReflectionsAreaPlanes() const;

private:
    void TakeOwnership(RoomObject* roomObject);

    ApplicationExtended_Interface* m_application = nullptr;
    QList<RoomObject*> m_roomObjects;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
};
