/*
 * Passes on the change and deletion signals of a chosen set of elements. Elements of one venue
 * share a single group of connections to that venue, filtered by membership in the set, so
 * following thousands costs no connection each; an element with another parent is a stray and gets
 * its own connections. On deletion an element leaves the set before listeners are told.
 */
#include "Venue/UI/FollowedElements.h"

#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/RoomObjectGroup.h"

namespace
{
// Both counters are shared by all instances and only grow. The first rises by seven for each stray
// connected, the second by one for each deletion signal, however many elements it carries.
qint64 ElementConnectionsMade = 0;
qint64 DeletionsToldCount = 0;
} // namespace

FollowedElements::FollowedElements(QObject* parent) : QObject(parent) {}

qint64 FollowedElements::ElementConnections()
{
    return ElementConnectionsMade;
}

qint64 FollowedElements::DeletionsTold()
{
    return DeletionsToldCount;
}

void FollowedElements::Follow(const QList<RoomObject*>& elements)
{
    // The new list replaces the old set; null entries and duplicates in it are dropped by Add.
    Clear();
    m_elements.reserve(elements.size());
    for (RoomObject* element : elements)
        Add(element);
}

void FollowedElements::Add(RoomObject* element)
{
    // Connecting a stray a second time would deliver each of its signals twice.
    if (!element || m_elements.contains(element))
        return;
    m_elements.insert(element);
    // A venue's elements are its children.
    VenueManager* venue = qobject_cast<VenueManager*>(element->parent());
    // Only one venue is watched at a time. While it is, elements of a different venue are treated
    // as strays, as are those without a venue as parent.
    if (venue && (!m_venue || m_venue == venue))
        Watch(*venue);
    else
        ConnectStray(*element);
}

void FollowedElements::Forget(const RoomObject* element)
{
    if (!m_elements.remove(element))
        return;
    // For an element of the watched venue take() yields a null pointer, and leaving the set is
    // enough. The argument serves only as a key and is not dereferenced.
    if (const QPointer<RoomObject> stray = m_strays.take(element))
        disconnect(stray, nullptr, this, nullptr);
}

// The connections to the venue stay in place: with an empty set they pass nothing on, and adding
// elements of the same venue again reuses them.
void FollowedElements::Clear()
{
    for (const QPointer<RoomObject>& stray : qAsConst(m_strays))
        if (stray)
            disconnect(stray, nullptr, this, nullptr);
    m_strays.clear();
    m_elements.clear();
}

bool FollowedElements::Contains(const RoomObject* element) const
{
    return m_elements.contains(element);
}

int FollowedElements::Count() const
{
    return m_elements.size();
}

void FollowedElements::Watch(VenueManager& venue)
{
    if (m_venue == &venue)
        return;
    // The handles kept from an earlier venue are dropped first, so the list holds only connections
    // to the current one.
    for (const QMetaObject::Connection& connection : qAsConst(m_venueConnections))
        disconnect(connection);
    m_venueConnections.clear();
    m_venue = &venue;
    // Ties a venue signal to the signal of this class that repeats it. The inner lambda outlives
    // this call, so it copies the member pointer; the venue reference is used only while
    // connecting.
    const auto relay = [this, &venue](auto signal, auto told) {
        m_venueConnections.append(connect(&venue, signal, this, [this, told](RoomObject* element) {
            if (m_elements.contains(element))
                emit(this->*told)(element);
        }));
    };
    relay(&VenueManager::RoomObjectChanged, &FollowedElements::Changed);
    relay(&VenueManager::RoomObjectPlaneTypeChanged, &FollowedElements::PlaneTypeChanged);
    relay(&VenueManager::RoomObjectColorChanged, &FollowedElements::ColorChanged);
    relay(&VenueManager::RoomObjectEnabledChanged, &FollowedElements::EnabledChanged);
    relay(&VenueManager::RoomObjectLockedChanged, &FollowedElements::LockedChanged);
    relay(&VenueManager::RoomObjectTransparentChanged, &FollowedElements::TransparentChanged);
    m_venueConnections.append(
        connect(&venue, &VenueManager::RoomObjectAboutToBeDeleted, this, &FollowedElements::OnAboutToBeDeleted));
    m_venueConnections.append(
        connect(&venue, &VenueManager::RoomObjectsAboutToBeCleared, this, &FollowedElements::OnCleared));
}

void FollowedElements::OnCleared()
{
    // A clear (or a replacement of all elements) deletes them without the
    // venue telling each, later perhaps: they are followed no more from
    // here on, but for the multiselection, which stays. Told one by one,
    // thousands of them cost each listener a walk of its whole selection
    // each.
    const RoomObject* stays = m_venue ? m_venue->GetMultiselectionGroupObject() : nullptr;
    QSet<const RoomObject*> leaving;
    leaving.reserve(m_elements.size());
    // Strays are left out because their own AboutToDelete connection reports them. The leaving
    // elements are gathered first, as removing them from the set during this loop would disturb
    // the iteration.
    for (const RoomObject* element : qAsConst(m_elements))
        if (element != stays && !m_strays.contains(element))
            leaving.insert(element);
    if (leaving.isEmpty())
        return;
    // Removal comes before the signal, so a listener that calls Contains gets false. A thousand
    // followed elements cleared together make one signal with a thousand entries.
    for (const RoomObject* element : qAsConst(leaving))
        m_elements.remove(element);
    TellDeleted(leaving);
}

void FollowedElements::TellDeleted(const QSet<const RoomObject*>& elements)
{
    ++DeletionsToldCount;
    emit AboutToBeDeleted(elements);
}

void FollowedElements::ConnectStray(RoomObject& element)
{
    // Keyed by address but holding a guarded pointer, so that Clear and Forget can tell when the
    // element is already gone.
    m_strays.insert(&element, &element);
    RoomObject* followed = &element;
    const auto relay = [this, followed](auto signal, auto told) {
        ++ElementConnectionsMade;
        connect(followed, signal, this, [this, followed, told] { emit(this->*told)(followed); });
    };
    relay(&RoomObject::Changed, &FollowedElements::Changed);
    relay(&RoomObject::PlaneTypeChanged, &FollowedElements::PlaneTypeChanged);
    relay(&RoomObject::ColorChanged, &FollowedElements::ColorChanged);
    relay(&RoomObject::EnabledChanged, &FollowedElements::EnabledChanged);
    relay(&RoomObject::LockedChanged, &FollowedElements::LockedChanged);
    relay(&RoomObject::TransparentChanged, &FollowedElements::TransparentChanged);
    ++ElementConnectionsMade;
    connect(followed, &RoomObject::AboutToDelete, this, [this, followed] { OnAboutToBeDeleted(followed); });
}

void FollowedElements::OnAboutToBeDeleted(RoomObject* element)
{
    // The venue announces deletions of elements that are not followed too, and these end here, as
    // does a second notice for the same element.
    if (!m_elements.contains(element))
        return;
    Forget(element);
    TellDeleted({element});
}
