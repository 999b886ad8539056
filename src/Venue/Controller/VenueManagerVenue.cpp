// Groups, the multiple selection and the plane queries of the venue
// manager.
#include "Venue/Controller/VenueManager.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/Project_Interface.h"
#include "Venue/Data/HiddenPathIndex.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/CircularPlane.h"
#include "Venue/Data/Cuboid.h"
#include "Venue/Data/EllipsoidalPlane.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Venue/Data/TriangularPlane.h"

#include <QSet>
#include <QThread>

#include <atomic>
#include <cmath>

namespace
{

// Moves of the venue origin below this in every axis (m) change nothing.
constexpr double OriginTolerance = 0.001;

} // namespace

RoomObjectGroup* VenueManager::CreateRoomObjectGroup(const QList<RoomObject*>& roomObjects)
{
    // A group that holds one of the elements is dissolved first, so that
    // none of its members keeps a frame that no longer exists; such a group
    // cannot join the new one itself.
    // The venue's groups are listed once, and each element found in them
    // by its parent: a group of thousands walked the venue for each.
    QList<RoomObjectGroup*> dissolved;
    QSet<const RoomObject*> dissolving;
    const QList<RoomObjectGroup*> groups = GetRoomObjectGroups();
    for (RoomObjectGroup* group : groups)
    {
        for (RoomObject* roomObject : roomObjects)
        {
            if (roomObject && group != roomObject && group->Contains(roomObject))
            {
                dissolved.append(group);
                dissolving.insert(group);
                break;
            }
        }
    }
    QList<RoomObject*> members;
    QSet<const RoomObject*> joined;
    for (RoomObject* roomObject : roomObjects)
    {
        if (!roomObject || roomObject == m_multiselection || joined.contains(roomObject)
            || dissolving.contains(roomObject))
            continue;
        joined.insert(roomObject);
        members.append(roomObject);
    }
    for (RoomObjectGroup* group : dissolved)
        SplitRoomObjectGroup(group);
    auto* group = new RoomObjectGroup(m_application, members, m_projectServiceProvider, this);
    AddRoomObject(group);
    group->Calculate();
    return group;
}

void VenueManager::SplitRoomObjectGroup(RoomObjectGroup* group)
{
    if (!group || group == m_multiselection)
        return;
    const QList<RoomObject*> members = group->GetChildRoomObjects();
    for (RoomObject* member : members)
    {
        if (member->GetObjectType() == kelvon::Venue::Group)
        {
            // A nested group keeps its members in its own frame: its origin
            // and rotation move into the outer frame.
            const Point venuePosition = member->MapToGlobal(member->MapFromParent(member->GetOrigin()));
            const double rotation = member->GetRotationZ() + group->GetRotationZ();
            const QSignalBlocker blocker(member);
            member->SetOrigin(venuePosition);
            member->SetRotationZ(rotation);
        }
        else
            member->MapToGlobal();
    }
    for (RoomObject* member : members)
    {
        member->SetParentRoomObject(nullptr);
        member->SetParentId(0);
    }
    group->SetChildRoomObjects({});
    m_held.removed += m_roomObjects.removeAll(group);
    ForgetElementPlace();
    delete group;
    for (RoomObject* member : members)
        member->Calculate();
    emit RoomObjectGroupChanged();
    RecalculateRoomObjectsOrder();
}

QList<RoomObjectGroup*> VenueManager::GetRoomObjectGroups() const
{
    QList<RoomObjectGroup*> groups;
    for (RoomObject* object : m_roomObjects)
    {
        ++Counts().elementsVisited;
        auto* group = qobject_cast<RoomObjectGroup*>(object);
        if (group && group != m_multiselection)
            groups.append(group);
    }
    return groups;
}

RoomObjectGroup* VenueManager::GetRelatedRoomObjectGroup(RoomObject* roomObject) const
{
    if (!roomObject)
        return nullptr;
    for (RoomObjectGroup* group : GetRoomObjectGroups())
    {
        if (group->Contains(roomObject))
            return group;
    }
    return nullptr;
}

RoomObjectGroup* VenueManager::GetMultiselectionGroupObject() const
{
    return m_multiselection;
}

void VenueManager::UpdateMultiselectionGroup(QList<RoomObject*> roomObjects)
{
    ClearMultiSelection();
    // Asked for each of thousands of elements, the lists are sets; each
    // element entered and each look-up is counted.
    WorkCounts& counts = Counts();
    QSet<const RoomObject*> listed;
    listed.reserve(m_roomObjects.size());
    for (const RoomObject* roomObject : m_roomObjects)
    {
        ++counts.elementsVisited;
        listed.insert(roomObject);
    }
    QSet<const RoomObject*> taken;
    QList<RoomObject*> members;
    for (RoomObject* roomObject : roomObjects)
    {
        ++counts.elementsVisited;
        // Only top-level elements of this venue can be selected together.
        if (!roomObject || roomObject == m_multiselection || roomObject->GetParentRoomObject()
            || !listed.contains(roomObject) || taken.contains(roomObject))
            continue;
        taken.insert(roomObject);
        members.append(roomObject);
    }
    if (members.isEmpty())
        return;
    constexpr bool recenter = true;
    m_multiselection->UpdateRoomObjects(members, recenter);
}

void VenueManager::ClearMultiSelection()
{
    if (!m_multiselection || !m_multiselection->HasChildRoomObjects())
        return;
    // The views know the members leave before they empty the
    // multiselection's item: its members' items stay theirs.
    emit MultiselectionMembersLeavingStarted();
    emit MultiselectionChanged({});
    // The members leave one by one, the selection holding those still to
    // leave: it gives up its first each time, where a list of all the
    // others handed to it each time cost the square of their number.
    const QList<RoomObject*> members = m_multiselection->GetChildRoomObjects();
    for (int i = 0; i < members.size(); ++i)
    {
        RoomObject* member = members.at(i);
        BakeSelectionFrame(*member);
        if (m_multiselection->HasChildRoomObjects() && m_multiselection->GetChildRoomObjects().constFirst() == member)
        {
            ++Counts().elementsVisited;
            m_multiselection->RemoveFirstChildRoomObject();
        }
        else
        {
            // Every member still to leave is copied.
            Counts().elementsVisited += 1 + members.size() - (i + 1);
            m_multiselection->SetChildRoomObjects(members.mid(i + 1));
        }
        member->SetParentRoomObject(nullptr);
        member->SetParentId(0);
        member->Calculate();
    }
    emit MultiselectionMembersLeavingFinished();
    // The frame is reset directly: the selection has no planes to update.
    const QSignalBlocker blocker(m_multiselection);
    m_multiselection->SetOrigin(Point());
    m_multiselection->SetScaleFactor(Point(1.0, 1.0, 1.0));
    m_multiselection->SetRotationZ(0.0);
}

void VenueManager::BakeSelectionFrame(RoomObject& member) const
{
    if (member.GetObjectType() == kelvon::Venue::Group)
    {
        // A selected group keeps its members in its own frame: only its
        // origin and rotation move into the venue's.
        const Point venuePosition = member.MapToGlobal(member.MapFromParent(member.GetOrigin()));
        member.SetOrigin(venuePosition);
        member.SetRotationZ(member.GetRotationZ() + m_multiselection->GetRotationZ());
    }
    else
        member.MapToGlobal();
}

namespace
{

// An unlisted copy of a shape that registers no id of the project's.
template <typename Shape>
RoomObject* UnlistedShapeCopy(const RoomObject& source, ApplicationExtended_Interface* application)
{
    const auto* shape = qobject_cast<const Shape*>(&source);
    if (!shape)
        return nullptr;
    auto* copy = new Shape(application, nullptr);
    *copy = *shape;
    return copy;
}

} // namespace

std::unique_ptr<RoomObject> VenueManager::ReleasedCopy(const RoomObject& member) const
{
    RoomObject* made = nullptr;
    switch (member.GetObjectType())
    {
    case kelvon::Venue::Trapezoidal:
        made = UnlistedShapeCopy<TrapezoidalPlane>(member, m_application);
        break;
    case kelvon::Venue::Triangular:
        made = UnlistedShapeCopy<TriangularPlane>(member, m_application);
        break;
    case kelvon::Venue::Circular:
        made = UnlistedShapeCopy<CircularPlane>(member, m_application);
        break;
    case kelvon::Venue::Ellipsoidal:
        made = UnlistedShapeCopy<EllipsoidalPlane>(member, m_application);
        break;
    case kelvon::Venue::Cuboid:
        made = UnlistedShapeCopy<Cuboid>(member, m_application);
        break;
    case kelvon::Venue::Group:
        if (const auto* group = qobject_cast<const RoomObjectGroup*>(&member))
            made = group->UnlistedCopy().release();
        break;
    default:
        break;
    }
    std::unique_ptr<RoomObject> copy(made);
    if (!copy)
        return copy;
    // What the shapes' copies leave to their caller.
    copy->SetScaleFactor(member.GetScaleFactor());
    if (copy->GetPlaneType() != member.GetPlaneType())
    {
        copy->SetPlaneType(member.GetPlaneType());
        copy->SetListenerHeight(member.GetListenerHeight());
    }
    copy->SetUniqueId(member.GetUniqueId());
    copy->SetOrderIndex(member.GetOrderIndex());
    // The release of ClearMultiSelection, on the copy: it takes the
    // selection as its frame without joining it.
    copy->SetParentRoomObject(m_multiselection);
    BakeSelectionFrame(*copy);
    copy->SetParentRoomObject(nullptr);
    copy->Calculate();
    if (member.GetObjectType() == kelvon::Venue::Group)
        copy->SetChildRoomObjects(member.GetChildRoomObjects());
    return copy;
}

RoomObject& VenueManager::WrittenAs(RoomObject& element, std::unique_ptr<RoomObject>& holder) const
{
    if (!m_multiselection || element.GetParentRoomObject() != m_multiselection)
        return element;
    holder = ReleasedCopy(element);
    return holder ? *holder : element;
}

QList<RoomObject*> VenueManager::UpdateSelectedRoomObjectsList(const QList<RoomObject*>& roomObjects)
{
    QList<RoomObject*> result;
    // Each parent looked for once: the members of a group just made are
    // not indexed, and each walked the venue to it.
    QHash<quint64, RoomObject*> parents;
    for (RoomObject* roomObject : roomObjects)
    {
        if (!roomObject)
            continue;
        const quint64 parentId = roomObject->GetParentId();
        auto known = parents.constFind(parentId);
        if (known == parents.constEnd())
            known = parents.insert(parentId, GetRoomObject(parentId));
        RoomObject* parent = known.value();
        if (!parent || parent == m_multiselection)
        {
            result.append(roomObject);
            continue;
        }
        result.removeAll(roomObject);
        if (!result.contains(parent))
            result.append(parent);
    }
    return result;
}

void VenueManager::SetRoomObjectsAsSelected(const QList<RoomObject*>& roomObjects)
{
    emit UpdateSelection(roomObjects);
}

QList<QSharedPointer<ListeningPlane>> VenueManager::GetPlanes() const
{
    QList<QSharedPointer<ListeningPlane>> planes;
    for (const RoomObject* object : m_roomObjects)
        planes += object->GetPlanes();
    return planes;
}

QList<QSharedPointer<ListeningPlane>> VenueManager::GetPlanes(kelvon::Venue::PlaneType type) const
{
    QList<QSharedPointer<ListeningPlane>> planes;
    for (const RoomObject* object : m_roomObjects)
    {
        // A constant copy: the loop over the returned one would detach it
        // from the element's list and copy every plane's pointer.
        const QList<QSharedPointer<ListeningPlane>> own = object->GetPlanes();
        for (const auto& plane : own)
        {
            if (plane->GetPlaneType() == type)
                planes.append(plane);
        }
    }
    return planes;
}

QList<QSharedPointer<ListeningPlane>> VenueManager::GetListeningPlanes() const
{
    return GetPlanes(kelvon::Venue::Listening);
}

QList<QSharedPointer<ListeningPlane>> VenueManager::GetObstaclePlanes() const
{
    return GetPlanes(kelvon::Venue::Obstacle);
}

QList<QSharedPointer<ListeningPlane>> VenueManager::GetEarlyReflectionsAreaPlanes() const
{
    return GetPlanes(kelvon::Venue::EarlyReflectionsArea);
}

QList<QSharedPointer<ListeningPlane>> VenueManager::GetHouseKeepingPlanes() const
{
    return GetPlanes(kelvon::Venue::HouseKeeping);
}

QList<QSharedPointer<ListeningPlane>> VenueManager::GetPositioningAreaPlanes() const
{
    return GetPlanes(kelvon::Venue::PositioningArea);
}

QList<QSharedPointer<ListeningPlane>> VenueManager::GetNonTransparentListeningPlanes() const
{
    return m_opaquePlanes;
}

namespace
{
std::atomic<quint64> s_indexAsksRefused{0};
} // namespace

std::shared_ptr<const HiddenPathIndex> VenueManager::GetHiddenPathIndex() const
{
    const bool ownThread = QThread::currentThread() == thread();
    const std::lock_guard<std::mutex> lock(m_hiddenPathsMutex);
    if (!m_hiddenPaths)
    {
        if (!ownThread)
        {
            s_indexAsksRefused.fetch_add(1, std::memory_order_relaxed);
            return std::make_shared<const HiddenPathIndex>(QList<QSharedPointer<ListeningPlane>>(), this);
        }
        m_hiddenPaths = std::make_shared<const HiddenPathIndex>(m_opaquePlanes, this);
    }
    return m_hiddenPaths;
}

quint64 VenueManager::IndexAsksRefusedOffItsThread()
{
    return s_indexAsksRefused.load(std::memory_order_relaxed);
}

void VenueManager::UpdateTransparencyMode()
{
    QList<QSharedPointer<ListeningPlane>> opaque;
    for (const auto& plane : GetPlanes())
    {
        if (plane->GetEnabled() && !plane->HasNoSize() && !plane->GetTransparent())
            opaque.append(plane);
    }
    // A calculation's thread may be building the index from the list right
    // now: it sees the old list or the new one whole, and an index of the
    // old one goes with it.
    const std::lock_guard<std::mutex> lock(m_hiddenPathsMutex);
    m_opaquePlanes.swap(opaque);
    m_hiddenPaths.reset();
}

bool VenueManager::GetTransparencyMode() const
{
    return m_opaquePlanes.isEmpty();
}

QSharedPointer<ListeningPlane> VenueManager::GetListeningPlaneContainingPoint(const Point& point) const
{
    constexpr double noDistance = 1e10;
    double best = noDistance;
    QSharedPointer<ListeningPlane> result;
    const Point start(point.x(), point.y(), std::ceil(point.z()));
    const Point down(0.0, 0.0, -1.0);
    constexpr bool floor = false;
    ++Counts().pointSearches;
    for (const auto& plane : GetListeningPlanes())
    {
        if (!plane->GetEnabled())
            continue;
        Point hit;
        if (!plane->Intersects(start, down, hit, floor))
            continue;
        const double distance = std::abs(point.z() - hit.z());
        if (distance < best)
        {
            best = distance;
            result = plane;
        }
    }
    return result;
}

void VenueManager::MoveOrigin(const Point& offset)
{
    if (std::abs(offset.x()) < OriginTolerance && std::abs(offset.y()) < OriginTolerance
        && std::abs(offset.z()) < OriginTolerance)
        return;
    if (ViewManager* viewManager = GetViewManager())
    {
        const Point origin = viewManager->GetVenueOrigin() - offset;
        viewManager->SetVenueOrigin(m_application ? m_application->ClipPointToBounds(origin, 0.0) : origin);
    }
    for (RoomObject* object : GetRoomObjects(true, false))
    {
        if (!object->GetParentRoomObject())
            object->SetOrigin(object->GetOrigin() + offset);
    }
}

void VenueManager::SnapToPlane(Point* point) const
{
    if (!point)
        return;
    constexpr double top = 9999.99;
    double best = -top;
    bool hitAny = false;
    const Point start(point->x(), point->y(), top);
    const Point down(0.0, 0.0, -1.0);
    constexpr bool raised = true;
    for (const auto& plane : GetPlanes())
    {
        Point hit;
        if (plane->Intersects(start, down, hit, raised) && hit.z() > best)
        {
            best = hit.z();
            hitAny = true;
        }
    }
    point->setZ(hitAny ? best : 0.0);
}

ViewManager* VenueManager::GetViewManager() const
{
    if (!m_application || !m_application->GetProject())
        return nullptr;
    return m_application->GetProject()->GetViewManager();
}
