#pragma once

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>

class RoomObject;
class VenueManager;

// The elements a panel or an item shows and follows the changes of. The
// elements of a venue are followed through the venue's relays of their
// signals, one connection each for all of them: a connection to each
// element, made and let go again, took a selection of thousands of
// elements (Select all, and the click that leaves it) most of its time.
// An element of no venue is connected itself.
class FollowedElements : public QObject
{
    Q_OBJECT

public:
    explicit FollowedElements(QObject* parent = nullptr);

    // Follows elements from now on (null ones are passed over), and those
    // followed before no longer.
    void Follow(const QList<RoomObject*>& elements);
    void Add(RoomObject* element);
    void Forget(const RoomObject* element);
    void Clear();
    bool Contains(const RoomObject* element) const;
    int Count() const;

    // The connections made to single elements, over all followers (GUI
    // thread only; the count only grows).
    static qint64 ElementConnections();
    // The times AboutToBeDeleted was told, over all followers (GUI thread
    // only; the count only grows).
    static qint64 DeletionsTold();

signals:
    void Changed(RoomObject* element);
    void PlaneTypeChanged(RoomObject* element);
    void ColorChanged(RoomObject* element);
    void EnabledChanged(RoomObject* element);
    void LockedChanged(RoomObject* element);
    void TransparentChanged(RoomObject* element);
    // The elements' deletion began (only their addresses may be used);
    // they are followed no more. A deletion tells its element alone; a
    // venue's clear tells all the followed elements it takes, together,
    // for the listener to let go of them in one pass and to work out what
    // the rest share once.
    void AboutToBeDeleted(const QSet<const RoomObject*>& elements);

private:
    void Watch(VenueManager& venue);
    void ConnectStray(RoomObject& element);
    void OnAboutToBeDeleted(RoomObject* element);
    void OnCleared();
    void TellDeleted(const QSet<const RoomObject*>& elements);

    QPointer<VenueManager> m_venue;
    QList<QMetaObject::Connection> m_venueConnections;
    QSet<const RoomObject*> m_elements;
    // The elements of no venue, connected themselves: by their address,
    // guarded, as one may go without a word to the venue.
    QHash<const RoomObject*, QPointer<RoomObject>> m_strays;
};
