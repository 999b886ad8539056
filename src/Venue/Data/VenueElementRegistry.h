#pragma once

#include "Venue/Data/ListeningPlane.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

class RoomObject;

// What venue elements ask of the venue that holds them: groups look their
// members up and enter the elements they read, planes count the areas of
// restricted types. The venue manager implements it and hands itself to
// every element it lists or creates for reading.
class VenueElementRegistry
{
public:
    virtual RoomObject* FindRoomObjectByName(const QString& name) const = 0;
    virtual RoomObject* GetRoomObject(unsigned long long uniqueId) const = 0;
    // A new, unlisted and unnamed element of that type; null for others.
    virtual RoomObject* CreateRoomObjectForRead(kelvon::Venue::RoomObjectType type) = 0;
    virtual void AddRoomObject(RoomObject* roomObject) = 0;
    virtual void SaveRoomObjectsOrder(int orderIndex, const QString& name) = 0;
    // name itself when free, else name and the first free number from 1
    // on, after a blank ("Floor 1", "Floor 2", ...), as a copy is named.
    virtual QString CreateUniqueName(const QString& name) const = 0;
    virtual QList<QSharedPointer<ListeningPlane>> GetPositioningAreaPlanes() const = 0;
    virtual QList<QSharedPointer<ListeningPlane>> GetEarlyReflectionsAreaPlanes() const = 0;

protected:
    ~VenueElementRegistry() = default;
};
