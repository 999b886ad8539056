#include "Venue/Controller/VenueManager.h"

#include "Utility/Controller/FreedBlocks.h"
#include "Utility/Controller/NextTurn.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/Project_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"
#include "Venue/Data/CircularPlane.h"
#include "Venue/Data/Cuboid.h"
#include "Venue/Data/EllipsoidalPlane.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Venue/Data/TriangularPlane.h"

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>
#include <utility>

namespace
{
int releaseMerges = 0;
} // namespace

namespace
{

constexpr int MaximumPositioningAreas = 4;

bool IsPlaneShape(kelvon::Venue::RoomObjectType type)
{
    return type == kelvon::Venue::Trapezoidal || type == kelvon::Venue::Circular || type == kelvon::Venue::Ellipsoidal
        || type == kelvon::Venue::Triangular;
}

// The renames a read logs one by one.
constexpr int LoggedRenames = 20;

QString NumberedName(const QString& name, int number)
{
    return name + QStringLiteral(" %1").arg(number);
}

} // namespace

struct VenueManager::NameIndex
{
    // Each listed element under the name it bore when it was indexed (a
    // multi-hash: a set for each of 10 000 names took a step's end a tenth
    // of its undo to let go of).
    QMultiHash<QString, RoomObject*> holders;
    QHash<const RoomObject*, QString> indexedNames;
    // Where the next element that is no group is listed (before the first
    // group), while the list changes only by elements added; -1 when not
    // known.
    int elementPlace = -1;
    // Elements renamed since the read began; the first few are logged.
    int renamed = 0;
    // The first of them, by its name in the file and the name it got.
    QString firstRenamedFrom;
    QString firstRenamedTo;
    // Per name, the number its next copy tries first: the lower ones were
    // taken when it was last asked.
    QHash<QString, int> nextNumbers;
    // Each listed element under the unique id it bore when it was indexed:
    // a group's members are found without a search through the venue.
    QHash<unsigned long long, RoomObject*> holdersOfIds;
    QHash<const RoomObject*, unsigned long long> indexedIds;
    // Whether the listed elements have been entered.
    bool indexed = false;
};

VenueManager::WorkCounts& VenueManager::Counts()
{
    static WorkCounts counts;
    return counts;
}

void VenueManager::SetReadProgress(ReadProgress progress)
{
    m_readProgress = std::move(progress);
}

VenueManager::ReadScope::ReadScope(VenueManager& venue) : m_venue(venue)
{
    if (m_venue.m_names)
        return;
    m_indexes = true;
    m_venue.m_names = std::make_unique<NameIndex>();
}

VenueManager::ReadScope::~ReadScope()
{
    if (!m_indexes)
        return;
    m_venue.EndIndexes();
    // Whatever way the read ended.
    m_venue.UpdateTransparencyMode();
}

void VenueManager::EndIndexes()
{
    const int unlogged = m_names->renamed - LoggedRenames;
    if (unlogged > 0)
        qWarning("%d more venue elements were renamed, since the venue already held their names.", unlogged);
    m_names.reset();
}

VenueManager::ChangeScope::ChangeScope(VenueManager* venue, Tells tells) : m_venue(venue)
{
    if (!m_venue)
        return;
    m_lookups = std::make_unique<ReadScope>(*m_venue);
    // Inside a larger step, that step tells what it changed.
    m_watchesPlanes = tells == WhenPlanesChanged && m_venue->m_held.depth == 0;
    if (m_watchesPlanes)
        m_planesBefore = m_venue->PlanesState();
    if (m_venue->m_held.depth++ == 0)
        emit m_venue->ChangesStarted();
}

VenueManager::ChangeScope::~ChangeScope()
{
    if (!m_venue)
        return;
    m_lookups.reset();
    if (m_watchesPlanes && m_venue->m_held.settings && !m_venue->m_held.count && !m_venue->m_held.order
        && m_venue->PlanesState() == m_planesBefore)
        m_venue->m_held.settings = false;
    if (--m_venue->m_held.depth == 0)
        m_venue->EndChanges();
}

QVector<double> VenueManager::PlanesState() const
{
    QVector<double> state;
    for (RoomObject* object : m_roomObjects)
        for (const QSharedPointer<ListeningPlane>& plane : object->GetPlanes())
        {
            if (!plane)
                continue;
            state << double(object->GetUniqueId()) << double(plane->GetPlaneType()) << double(plane->GetEnabled())
                  << double(plane->GetTransparent()) << plane->GetListenerHeight() << double(plane->GetColor().rgba());
            for (const Point& point : plane->GetPoints(false))
                state << point.x() << point.y() << point.z();
            // Between planes, no coordinate: a point more or less shows.
            state << -1e300;
        }
    return state;
}

bool VenueManager::IsChanging() const
{
    return m_held.depth > 0;
}

VenueManager::StepInParts::StepInParts(VenueManager* venue) : m_venue(venue)
{
    if (!m_venue || m_venue->m_inParts || m_venue->m_held.depth > 0)
    {
        m_venue = nullptr;
        return;
    }
    m_venue->m_inParts = true;
    m_venue->m_heldForParts = HeldChanges();
    // The names and ids indexed once for the parts before the last, and the
    // place of the next element listed kept from one to the next: indexed
    // for each part, and that place looked for again, a step of k parts
    // over n elements walked them k times. Nothing changes the venue
    // between the parts.
    if (!m_venue->m_names)
    {
        m_venue->m_names = std::make_unique<NameIndex>();
        m_indexes = true;
    }
    emit m_venue->PartsStarted();
}

void VenueManager::StepInParts::EndIndexes()
{
    if (m_venue && std::exchange(m_indexes, false))
        m_venue->EndIndexes();
}

void VenueManager::StepInParts::LastPart()
{
    if (!m_venue || std::exchange(m_last, true))
        return;
    // What the parts before left for parts of their own is done before.
    m_venue->RunHeldParts();
    // The last part and what its end tells find the venue as any change
    // does.
    EndIndexes();
    // The last part's end tells what the parts before it held back, and
    // the walks through the venue that they left to the step's end.
    m_venue->m_inParts = false;
    const HeldChanges parts = std::exchange(m_venue->m_heldForParts, HeldChanges());
    m_venue->m_held.AddToldLater(parts);
    m_venue->m_held.transparency |= parts.transparency;
    m_venue->m_held.orderToTell |= parts.orderToTell;
}

VenueManager::StepInParts::~StepInParts()
{
    if (!m_venue)
        return;
    if (!m_last)
        m_venue->RunHeldParts();
    EndIndexes();
    if (!m_last)
    {
        // Ended without a last part: what the parts held back is told now.
        m_venue->m_inParts = false;
        const HeldChanges parts = std::exchange(m_venue->m_heldForParts, HeldChanges());
        if (parts.transparency)
            m_venue->UpdateTransparencyMode();
        if (parts.orderToTell)
            emit m_venue->RoomObjectOrderChanged(m_venue->m_roomObjects);
        m_venue->TellSettingsAndCount(parts);
    }
    emit m_venue->PartsFinished();
}

bool VenueManager::IsBetweenParts() const
{
    return m_inParts;
}

void VenueManager::RunInPartOfItsOwn(QObject* context, std::function<void()> work)
{
    if (!m_inParts)
    {
        if (context)
            work();
        return;
    }
    m_heldParts.push_back({context, std::move(work)});
}

bool VenueManager::RunHeldPart()
{
    while (!m_heldParts.empty() && !m_heldParts.front().context)
        m_heldParts.pop_front();
    if (m_heldParts.empty())
        return false;
    const std::function<void()> work = std::move(m_heldParts.front().work);
    m_heldParts.pop_front();
    const ChangeScope change(this);
    work();
    return true;
}

void VenueManager::RunHeldParts()
{
    while (RunHeldPart())
    {
    }
}

bool VenueManager::ChangeMovedElements() const
{
    return m_endingMovedOthers;
}

void VenueManager::EndChanges()
{
    const HeldChanges held = m_held;
    m_held = HeldChanges();
    // A part's end: the views take it in; the rest waits for the last.
    // What walks the whole venue (the opaque planes, the order's
    // listeners) waits for the step's end: at each part's end, a step of k
    // parts over n elements walked it k times.
    const bool partOnly = m_inParts;
    if (partOnly)
    {
        ++Counts().partsEnded;
        m_heldForParts.AddToldLater(held);
        m_heldForParts.transparency |= held.transparency;
        m_heldForParts.orderToTell |= held.order;
        m_held.aboutToChangeTold = m_heldForParts.aboutToChangeTold;
    }
    // The order indexes are set part by part, from the first place a part
    // changed: the next part finds its elements by them.
    if (held.order)
        RecalculateRoomObjectsOrder(held.orderFrom);
    if (held.transparency && !partOnly)
        UpdateTransparencyMode();
    // The views take their rows and items in and out first: what the
    // signals below have them do finds them in step with the venue.
    {
        const auto told = qScopeGuard(
            [this, was = std::exchange(m_endingMovedOthers, held.movedOthers)] { m_endingMovedOthers = was; });
        emit ChangesFinished();
    }
    if ((held.order || held.orderToTell) && !partOnly)
        emit RoomObjectOrderChanged(m_roomObjects);
    if (!partOnly)
        TellSettingsAndCount(held);
}

void VenueManager::TellSettingsAndCount(const HeldChanges& held)
{
    if (held.settings)
    {
        ++Counts().settingsTold;
        emit RoomSettingsChanged();
    }
    if (held.count)
        emit RoomObjectCountChanged();
}

void VenueManager::TellSettingsAboutToBeChanged()
{
    ForgetPlaneCopies();
    if (m_held.depth > 0)
    {
        if (m_held.aboutToChangeTold)
            return;
        m_held.aboutToChangeTold = true;
    }
    emit RoomSettingsAboutToBeChanged();
}

void VenueManager::TellSettingsChanged()
{
    ForgetPlaneCopies();
    if (m_held.depth > 0)
    {
        m_held.settings = true;
        return;
    }
    ++Counts().settingsTold;
    emit RoomSettingsChanged();
}

void VenueManager::TellCountChanged()
{
    if (m_held.depth > 0)
    {
        m_held.count = true;
        return;
    }
    emit RoomObjectCountChanged();
}

void VenueManager::TellOrderChanged()
{
    if (m_held.depth > 0)
    {
        m_held.order = true;
        m_held.orderFrom = 0;
        return;
    }
    emit RoomObjectOrderChanged(m_roomObjects);
}

int VenueManager::IndexOfRoomObject(const RoomObject* roomObject) const
{
    if (!roomObject || m_roomObjects.isEmpty())
        return -1;
    // The element's order index is its place, or, within a step whose
    // order is told at its end, it was: the elements taken out before it
    // since moved it down by their number. Looked for from there down, then
    // up: a step over thousands walked the list from its start for each.
    const int count = m_roomObjects.size();
    const int hint = qBound(0, roomObject->GetOrderIndex(), count - 1);
    const int lowest = qMax(0, hint - m_held.removed);
    WorkCounts& counts = Counts();
    const auto isAt = [&](int i) {
        ++counts.elementsVisited;
        return m_roomObjects.at(i) == roomObject;
    };
    // Both ends of the window first: the elements before it taken out in
    // the list's order, or none of them.
    if (isAt(hint))
        return hint;
    if (lowest < hint && isAt(lowest))
        return lowest;
    for (int i = lowest + 1; i < hint; ++i)
    {
        if (isAt(i))
            return i;
    }
    // Put in before it within the step, or the order rebuilt there.
    for (int i = hint + 1; i < count; ++i)
    {
        if (isAt(i))
            return i;
    }
    for (int i = 0; i < lowest; ++i)
    {
        if (isAt(i))
            return i;
    }
    return -1;
}

void VenueManager::ForgetPlaneCopies()
{
    m_planeCopies.clear();
    const std::lock_guard<std::mutex> lock(m_hiddenPathsMutex);
    m_hiddenPaths.reset();
}

QSharedPointer<ListeningPlane> VenueManager::PlaneCopy(const QSharedPointer<ListeningPlane>& live) const
{
    if (!live)
        return {};
    auto& entry = m_planeCopies[live.data()];
    if (!entry.second)
    {
        // The live plane is held with its copy: no other plane takes its
        // address while the copy stands for it.
        entry.first = live;
        entry.second = QSharedPointer<ListeningPlane>::create();
        *entry.second = *live;
        ++Counts().planesCopied;
    }
    return entry.second;
}

void VenueManager::EnsureIndexed() const
{
    if (!m_names || m_names->indexed)
        return;
    m_names->indexed = true;
    ++Counts().namesIndexed;
    const int count = m_roomObjects.size();
    m_names->holders.reserve(count);
    m_names->indexedNames.reserve(count);
    m_names->holdersOfIds.reserve(count);
    m_names->indexedIds.reserve(count);
    for (RoomObject* object : m_roomObjects)
        const_cast<VenueManager*>(this)->IndexName(object);
}

void VenueManager::IndexName(RoomObject* roomObject)
{
    if (!m_names)
        return;
    EnsureIndexed();
    UnindexName(roomObject);
    m_names->holders.insert(roomObject->GetName(), roomObject);
    m_names->indexedNames.insert(roomObject, roomObject->GetName());
    m_names->holdersOfIds.insert(roomObject->GetUniqueId(), roomObject);
    m_names->indexedIds.insert(roomObject, roomObject->GetUniqueId());
}

void VenueManager::UnindexName(RoomObject* roomObject)
{
    // Not yet filled, the index takes the list as it is then.
    if (!m_names || !m_names->indexed)
        return;
    const auto indexed = m_names->indexedNames.find(roomObject);
    if (indexed == m_names->indexedNames.end())
        return;
    m_names->holders.remove(indexed.value(), roomObject);
    m_names->indexedNames.erase(indexed);
    const auto id = m_names->indexedIds.find(roomObject);
    if (id != m_names->indexedIds.end())
    {
        const auto holder = m_names->holdersOfIds.find(id.value());
        if (holder != m_names->holdersOfIds.end() && holder.value() == roomObject)
            m_names->holdersOfIds.erase(holder);
        m_names->indexedIds.erase(id);
    }
}

VenueManager::VenueManager(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider)
{
    m_multiselection = new RoomObjectGroup(application, {}, projectServiceProvider, this);
    m_multiselection->SetUniqueId(RoomObject::MultiselectionId);
    m_multiselection->SetName(RoomObject::MultiselectionName);
    connect(m_multiselection, &RoomObjectGroup::RoomObjectsSet, this, &VenueManager::MultiselectionChanged);
    AddRoomObject(m_multiselection);
}

VenueManager::~VenueManager()
{
    // The elements go with the manager as its children; nothing is
    // announced while they do.
    blockSignals(true);
    for (RoomObject* object : m_roomObjects)
        Disconnect(object);
    m_roomObjects.clear();
}

void VenueManager::Connect(RoomObject* roomObject)
{
    roomObject->setParent(this);
    roomObject->SetVenueRegistry(this);
    // The render threads read the planes: they are stopped before a plane
    // changes, not after.
    connect(roomObject, &RoomObject::AboutToChange, this, &VenueManager::TellSettingsAboutToBeChanged);
    connect(roomObject, &RoomObject::Changed, this, [this, roomObject] {
        OnRoomObjectChanged();
        emit RoomObjectChanged(roomObject);
    });
    connect(roomObject, &RoomObject::PlaneTypeChanged, this,
        [this, roomObject] { emit RoomObjectPlaneTypeChanged(roomObject); });
    connect(
        roomObject, &RoomObject::ColorChanged, this, [this, roomObject] { emit RoomObjectColorChanged(roomObject); });
    // QObject::sender() searches every element connected to the venue:
    // the element is named here instead.
    connect(
        roomObject, &RoomObject::AboutToDelete, this, [this, roomObject] { OnRoomObjectAboutToBeDeleted(roomObject); });
    connect(roomObject, &RoomObject::EnabledChanged, this,
        [this, roomObject] { emit RoomObjectEnabledChanged(roomObject); });
    connect(
        roomObject, &RoomObject::LockedChanged, this, [this, roomObject] { emit RoomObjectLockedChanged(roomObject); });
    connect(roomObject, &RoomObject::TransparentChanged, this,
        [this, roomObject] { emit RoomObjectTransparentChanged(roomObject); });
    connect(roomObject, &RoomObject::ParentIdChanged, this,
        [this, roomObject](unsigned long long parentId) { OnRoomObjectParentChanged(roomObject, parentId); });
    connect(roomObject, &RoomObject::NameChanged, this, &VenueManager::RoomObjectNameChanged);
    connect(roomObject, &RoomObject::NameChanged, this, [this, roomObject] { IndexName(roomObject); });
    IndexName(roomObject);
}

void VenueManager::Disconnect(RoomObject* roomObject)
{
    disconnect(roomObject, nullptr, this, nullptr);
    UnindexName(roomObject);
}

VenueManager& VenueManager::operator=(const VenueManager& other)
{
    if (&other == this)
        return *this;
    const bool wasBlocked = blockSignals(true);
    if (m_projectServiceProvider && other.m_projectServiceProvider
        && m_projectServiceProvider != other.m_projectServiceProvider)
        m_projectServiceProvider->CopyFrom(other.m_projectServiceProvider.data());
    Clear();
    // The names are indexed meanwhile: each copy is made under a name of
    // its own first, which would otherwise look through every copy made.
    const ReadScope scope(*this);
    // A copy of a venue is that venue: each element keeps its name (one of
    // its own in other, and so here once cleared), members and groups as
    // well, where making each copy named it as a duplicate.
    const std::function<void(RoomObject&, const RoomObject&)> keepName = [this, &keepName](RoomObject& copy,
                                                                             const RoomObject& source) {
        copy.SetName(source.GetName());
        IndexName(&copy);
        const QList<RoomObject*> copies = copy.GetChildRoomObjects();
        const QList<RoomObject*> sources = source.GetChildRoomObjects();
        for (int i = 0; i < copies.size() && i < sources.size(); ++i)
            keepName(*copies.at(i), *sources.at(i));
    };
    // Elements held in other's selection have the selection as parent;
    // they are copied as top-level elements in venue coordinates, as the
    // writers store them.
    const QList<RoomObject*> selected = other.m_multiselection->GetChildRoomObjects();
    for (RoomObject* object : other.m_roomObjects)
    {
        if (object == other.m_multiselection)
            continue;
        const bool topLevel = object->GetParentId() == 0;
        const bool inSelection = selected.contains(object);
        if (!topLevel && !inSelection)
            continue;
        RoomObject* copy = nullptr;
        if (auto* group = qobject_cast<RoomObjectGroup*>(object))
            copy = CreateRoomObjectGroup(group);
        else
            copy = CreateRoomObject(object, -1);
        if (copy)
            keepName(*copy, *object);
        if (copy && inSelection)
        {
            const Point venuePosition = object->MapToGlobal(object->MapFromParent(object->GetOrigin()));
            copy->SetOrigin(venuePosition);
            copy->SetRotationZ(object->GetRotationZ() + other.m_multiselection->GetRotationZ());
        }
    }
    UpdateTransparencyMode();
    blockSignals(wasBlocked);
    return *this;
}

void VenueManager::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
    for (RoomObject* object : m_roomObjects)
        object->SetProjectServiceProvider(provider);
}

void VenueManager::AddRoomObject(RoomObject* roomObject)
{
    if (!roomObject)
        return;
    // While a file is read every listed element is indexed: the thousands
    // it may bring are not each looked for through the list.
    EnsureIndexed();
    if (m_names ? m_names->indexedNames.contains(roomObject) : m_roomObjects.contains(roomObject))
        return;
    if (!m_names)
        Counts().elementsVisited += m_roomObjects.size();
    // Elements are known by their names (the editor's undo history finds
    // them so): one that comes in under a name the venue holds already, from
    // a file or a snapshot, takes a name of its own.
    if (FindRoomObjectByName(roomObject->GetName()))
        KeepNameUnique(roomObject);
    ListRoomObject(roomObject);
}

void VenueManager::ListRoomObject(RoomObject* roomObject)
{
    TellSettingsAboutToBeChanged();
    int position = m_roomObjects.size();
    if (roomObject->GetObjectType() == kelvon::Venue::Group)
        m_roomObjects.append(roomObject);
    else
    {
        // An element that is no group goes before the first group; while a
        // file is read, that place moves on by one with each such element,
        // and a group appended leaves it where it is.
        if (m_names && m_names->elementPlace >= 1 && m_names->elementPlace <= m_roomObjects.size())
            position = m_names->elementPlace;
        else
        {
            position = 1;
            while (
                position < m_roomObjects.size() && m_roomObjects.at(position)->GetObjectType() != kelvon::Venue::Group)
                ++position;
            position = qMin(position, m_roomObjects.size());
            Counts().elementsVisited += position;
        }
        m_roomObjects.insert(position, roomObject);
        if (m_names)
            m_names->elementPlace = position + 1;
    }
    // Its place now, which a look for it starts from; the elements before
    // it keep theirs, and those after it follow with the order.
    roomObject->SetOrderIndex(position);
    RecalculateRoomObjectsOrder(position);
    if (m_held.depth > 0)
        m_held.listed.insert(roomObject);
    Connect(roomObject);
    TellSettingsChanged();
    emit RoomObjectCreated(roomObject);
    TellCountChanged();
}

RoomObject* VenueManager::CreateRoomObject(kelvon::Venue::RoomObjectType type)
{
    switch (type)
    {
    case kelvon::Venue::Trapezoidal:
        return CreateTrapezoidalPlane(nullptr);
    case kelvon::Venue::Circular:
        return CreateCircularPlane(nullptr);
    case kelvon::Venue::Ellipsoidal:
        return CreateEllipsoidalPlane(nullptr);
    case kelvon::Venue::Cuboid:
        return CreateCuboid(nullptr);
    case kelvon::Venue::Group:
        return CreateRoomObjectGroup(static_cast<const RoomObjectGroup*>(nullptr));
    case kelvon::Venue::Triangular:
        return CreateTriangularPlane(nullptr);
    default:
        return nullptr;
    }
}

RoomObject* VenueManager::CreateRoomObject(const RoomObject* source, int index)
{
    if (!source)
        return nullptr;
    RoomObject* copy = nullptr;
    switch (source->GetObjectType())
    {
    case kelvon::Venue::Trapezoidal:
        copy = CreateTrapezoidalPlane(qobject_cast<const TrapezoidalPlane*>(source));
        break;
    case kelvon::Venue::Circular:
        copy = CreateCircularPlane(qobject_cast<const CircularPlane*>(source));
        break;
    case kelvon::Venue::Ellipsoidal:
        copy = CreateEllipsoidalPlane(qobject_cast<const EllipsoidalPlane*>(source));
        break;
    case kelvon::Venue::Cuboid:
        copy = CreateCuboid(qobject_cast<const Cuboid*>(source));
        break;
    case kelvon::Venue::Group:
        if (const auto* group = qobject_cast<const RoomObjectGroup*>(source))
            copy = CreateRoomObjectGroup(group);
        break;
    case kelvon::Venue::Triangular:
        copy = CreateTriangularPlane(qobject_cast<const TriangularPlane*>(source));
        break;
    default:
        return nullptr;
    }
    if (copy && index >= 1)
        MoveRoomObjectIndex(m_roomObjects.indexOf(copy), index, true, true);
    return copy;
}

template <typename Shape>
Shape* VenueManager::CreateShape(const Shape* source, const QString& name)
{
    auto* shape = new Shape(m_application, m_projectServiceProvider, this);
    shape->SetVenueRegistry(this);
    if (source)
    {
        *shape = *source;
        shape->SetName(CreateUniqueNameForDuplicateRoomObjects(source->GetName()));
    }
    else
        shape->SetName(name);
    AddRoomObject(shape);
    return shape;
}

TrapezoidalPlane* VenueManager::CreateTrapezoidalPlane(const TrapezoidalPlane* source)
{
    auto* plane = new TrapezoidalPlane(m_application, m_projectServiceProvider, this);
    plane->SetVenueRegistry(this);
    if (!source)
    {
        plane->SetName(CreatePlaneName());
        AddRoomObject(plane);
        return plane;
    }
    *plane = *source;
    if (plane->GetPlaneType() == kelvon::Venue::PositioningArea
        && GetPositioningAreaPlanes().size() >= MaximumPositioningAreas)
        plane->SetPlaneType(kelvon::Venue::Listening);
    plane->SetName(CreateUniqueNameForDuplicateRoomObjects(source->GetName()));
    AddRoomObject(plane);
    return plane;
}

TriangularPlane* VenueManager::CreateTriangularPlane(const TriangularPlane* source)
{
    return CreateShape(source, source ? QString() : CreatePlaneName());
}

CircularPlane* VenueManager::CreateCircularPlane(const CircularPlane* source)
{
    return CreateShape(source, source ? QString() : CreatePlaneName());
}

EllipsoidalPlane* VenueManager::CreateEllipsoidalPlane(const EllipsoidalPlane* source)
{
    return CreateShape(source, source ? QString() : CreatePlaneName());
}

Cuboid* VenueManager::CreateCuboid(const Cuboid* source)
{
    return CreateShape(source, source ? QString() : CreateCuboidName());
}

RoomObjectGroup* VenueManager::CreateRoomObjectGroup(const RoomObjectGroup* source)
{
    if (!source)
    {
        // It enters the venue when it reads itself, and reads its members
        // through the venue.
        auto* group = new RoomObjectGroup(m_application, {}, m_projectServiceProvider, this);
        group->SetVenueRegistry(this);
        return group;
    }
    const Point groupOrigin = source->GetOrigin();
    QList<RoomObject*> copies;
    for (const RoomObject* member : source->GetChildRoomObjects())
    {
        RoomObject* copy = CreateRoomObject(member, -1);
        if (!copy)
            continue;
        copy->SetOrigin(member->GetOrigin() + groupOrigin);
        copies.append(copy);
    }
    auto* group = new RoomObjectGroup(m_application, copies, m_projectServiceProvider, this);
    AddRoomObject(group);
    group->SetRotationZ(source->GetRotationZ());
    group->Calculate();
    return group;
}

RoomObject* VenueManager::CreateRoomObjectForRead(kelvon::Venue::RoomObjectType type)
{
    RoomObject* object = nullptr;
    switch (type)
    {
    case kelvon::Venue::Trapezoidal:
        object = new TrapezoidalPlane(m_application, m_projectServiceProvider, this);
        break;
    case kelvon::Venue::Circular:
        object = new CircularPlane(m_application, m_projectServiceProvider, this);
        break;
    case kelvon::Venue::Ellipsoidal:
        object = new EllipsoidalPlane(m_application, m_projectServiceProvider, this);
        break;
    case kelvon::Venue::Cuboid:
        object = new Cuboid(m_application, m_projectServiceProvider, this);
        break;
    case kelvon::Venue::Group:
        object = new RoomObjectGroup(m_application, {}, m_projectServiceProvider, this);
        break;
    case kelvon::Venue::Triangular:
        object = new TriangularPlane(m_application, m_projectServiceProvider, this);
        break;
    default:
        return nullptr;
    }
    object->SetVenueRegistry(this);
    return object;
}

QString VenueManager::CreatePlaneName() const
{
    int number = 1;
    for (const RoomObject* object : m_roomObjects)
    {
        if (IsPlaneShape(object->GetObjectType()))
            ++number;
    }
    while (FindRoomObjectByName(tr("Plane %1").arg(number)))
        ++number;
    return tr("Plane %1").arg(number);
}

QString VenueManager::CreateCuboidName() const
{
    int number = 1 + GetCuboids().size();
    while (FindRoomObjectByName(tr("Cuboid %1").arg(number)))
        ++number;
    return tr("Cuboid %1").arg(number);
}

QString VenueManager::CreateUniqueNameForDuplicateRoomObjects(const QString& name) const
{
    // While a file is read, the copies of one name go on where the last
    // one stopped rather than trying every number taken before.
    int number = m_names ? m_names->nextNumbers.value(name, 1) : 1;
    ++Counts().namesTried;
    while (FindRoomObjectByName(NumberedName(name, number)))
    {
        ++number;
        ++Counts().namesTried;
    }
    if (m_names)
        m_names->nextNumbers.insert(name, number + 1);
    return NumberedName(name, number);
}

QString VenueManager::CreateUniqueName(const QString& name) const
{
    return FindRoomObjectByName(name) ? CreateUniqueNameForDuplicateRoomObjects(name) : name;
}

void VenueManager::KeepNameUnique(RoomObject* roomObject)
{
    const QString name = roomObject->GetName();
    const QString unique = CreateUniqueName(name);
    // A file of thousands of copies would fill the log with them: a read
    // logs the first few and counts the others at its end.
    if (m_names && m_names->renamed == 0)
    {
        m_names->firstRenamedFrom = name;
        m_names->firstRenamedTo = unique;
    }
    if (!m_names || ++m_names->renamed <= LoggedRenames)
        qWarning("The venue element '%s' was renamed to '%s', since the venue already holds that name.",
            qUtf8Printable(name), qUtf8Printable(unique));
    roomObject->SetName(unique);
}

QString VenueManager::RenamedRepair() const
{
    if (!m_names || m_names->renamed == 0)
        return QString();
    if (m_names->renamed == 1)
        return tr("The venue element \"%1\" was renamed to \"%2\", since the venue already held that name.")
            .arg(m_names->firstRenamedFrom, m_names->firstRenamedTo);
    return tr("%1 venue elements were renamed, since the venue already held their names (the first, \"%2\", to "
              "\"%3\").")
        .arg(m_names->renamed)
        .arg(m_names->firstRenamedFrom, m_names->firstRenamedTo);
}

void VenueManager::ForgetElementPlace()
{
    if (m_names)
        m_names->elementPlace = -1;
}

RoomObject* VenueManager::FindRoomObjectByName(const QString& name) const
{
    EnsureIndexed();
    if (m_names)
    {
        // An element renamed while its signals were blocked stays under
        // its former name; it is skipped there.
        for (auto holder = m_names->holders.constFind(name);
             holder != m_names->holders.constEnd() && holder.key() == name; ++holder)
        {
            if (holder.value()->GetName() == name)
                return holder.value();
        }
        return nullptr;
    }
    for (RoomObject* object : m_roomObjects)
    {
        ++Counts().elementsVisited;
        if (object->GetName() == name)
            return object;
    }
    return nullptr;
}

QList<RoomObject*> VenueManager::GetRoomObjects(bool withGroups, bool withMultiselection) const
{
    QList<RoomObject*> objects;
    Counts().elementsVisited += m_roomObjects.size();
    for (RoomObject* object : m_roomObjects)
    {
        if (!withGroups && object->GetObjectType() == kelvon::Venue::Group)
            continue;
        if (!withMultiselection && object == m_multiselection)
            continue;
        objects.append(object);
    }
    return objects;
}

QList<RoomObject*> VenueManager::GetRoomObjects(kelvon::Venue::RoomObjectType type) const
{
    QList<RoomObject*> objects;
    for (RoomObject* object : m_roomObjects)
    {
        if (object->GetObjectType() == type)
            objects.append(object);
    }
    return objects;
}

RoomObject* VenueManager::GetRoomObject(unsigned long long uniqueId) const
{
    // No element has id 0 (a top-level element's parent id): asked for
    // each element of a step, each walked the venue to find none.
    if (uniqueId == 0)
        return nullptr;
    EnsureIndexed();
    if (m_names)
    {
        // An element whose id changed after it was indexed is looked for
        // below.
        RoomObject* holder = m_names->holdersOfIds.value(uniqueId);
        if (holder && holder->GetUniqueId() == uniqueId)
            return holder;
    }
    for (RoomObject* object : m_roomObjects)
    {
        ++Counts().elementsVisited;
        if (object->GetUniqueId() == uniqueId)
            return object;
    }
    return nullptr;
}

unsigned long long VenueManager::GetRoomObjectId(const QString& name) const
{
    const RoomObject* object = FindRoomObjectByName(name);
    return object ? object->GetUniqueId() : 0;
}

int VenueManager::GetRoomObjectCount(bool withMultiselection) const
{
    return m_roomObjects.size() - (!withMultiselection && m_multiselection ? 1 : 0);
}

QList<Cuboid*> VenueManager::GetCuboids() const
{
    QList<Cuboid*> cuboids;
    for (RoomObject* object : m_roomObjects)
    {
        if (auto* cuboid = qobject_cast<Cuboid*>(object))
            cuboids.append(cuboid);
    }
    return cuboids;
}

void VenueManager::MoveRoomObjectIndex(int from, int to, bool recalculate, bool notify)
{
    if (from < 0 || to < 0 || from >= m_roomObjects.size() || to >= m_roomObjects.size() || from == to)
        return;
    if (m_held.depth > 0 && !m_held.listed.contains(m_roomObjects.at(from)))
        m_held.movedOthers = true;
    m_roomObjects.move(from, to);
    // A move among the elements before the first group leaves that place
    // where it is: an undone delete puts each element it brings back in
    // its place so, and each walked the venue for the place again.
    if (!m_names || from < 1 || to < 1 || from >= m_names->elementPlace || to >= m_names->elementPlace)
        ForgetElementPlace();
    if (!recalculate)
        return;
    RecalculateRoomObjectsOrder();
    if (notify)
        TellOrderChanged();
}

void VenueManager::RecalculateRoomObjectsOrder(int from)
{
    // Within a change of many elements, once at its end from the first
    // place that changed.
    if (m_held.depth > 0)
    {
        m_held.orderFrom = m_held.order ? qMin(m_held.orderFrom, qMax(from, 0)) : qMax(from, 0);
        m_held.order = true;
        return;
    }
    // An element is listed once: its index is its position.
    for (int i = qMax(from, 0); i < m_roomObjects.size(); ++i)
    {
        ++Counts().elementsVisited;
        m_roomObjects.at(i)->SetOrderIndex(i);
    }
    m_held.removed = 0;
}

void VenueManager::SaveRoomObjectsOrder(int orderIndex, const QString& name)
{
    m_savedOrder.insert(orderIndex, name);
}

void VenueManager::UpdateRoomObjectsOrderAfterImport()
{
    // Each name stands for the element listed first under it.
    QHash<QString, RoomObject*> byName;
    for (RoomObject* object : m_roomObjects)
    {
        if (!byName.contains(object->GetName()))
            byName.insert(object->GetName(), object);
    }
    QList<RoomObject*> ordered{m_multiselection};
    QList<RoomObject*> groups;
    QSet<const RoomObject*> placed{m_multiselection};
    for (const QString& name : m_savedOrder)
    {
        RoomObject* object = byName.value(name);
        if (!object || placed.contains(object))
            continue;
        placed.insert(object);
        (object->GetObjectType() == kelvon::Venue::Group ? groups : ordered).append(object);
    }
    // Elements the saved order does not reach (shared names, shared order
    // indexes) stay, after the others of their kind.
    for (RoomObject* object : m_roomObjects)
    {
        if (placed.contains(object))
            continue;
        (object->GetObjectType() == kelvon::Venue::Group ? groups : ordered).append(object);
    }
    m_roomObjects = ordered + groups;
    ForgetElementPlace();
    RecalculateRoomObjectsOrder();
    emit RoomObjectOrderChanged(m_roomObjects);
}

void VenueManager::SwapRoomObjects(VenueManager& other)
{
    if (&other == this)
        return;
    ForgetPlaneCopies();
    other.ForgetPlaneCopies();
    ClearMultiSelection();
    other.ClearMultiSelection();
    QList<RoomObject*> mine = GetRoomObjects(true, false);
    QList<RoomObject*> theirs = other.GetRoomObjects(true, false);
    for (RoomObject* object : mine)
        Disconnect(object);
    for (RoomObject* object : theirs)
        other.Disconnect(object);
    m_roomObjects = QList<RoomObject*>{m_multiselection} + theirs;
    other.m_roomObjects = QList<RoomObject*>{other.m_multiselection} + mine;
    ForgetElementPlace();
    other.ForgetElementPlace();
    for (RoomObject* object : theirs)
        Connect(object);
    for (RoomObject* object : mine)
        other.Connect(object);
    std::swap(m_savedOrder, other.m_savedOrder);
    RecalculateRoomObjectsOrder();
    other.RecalculateRoomObjectsOrder();
    UpdateTransparencyMode();
    other.UpdateTransparencyMode();
}

void VenueManager::ReplaceRoomObjects(VenueManager& other)
{
    if (&other == this)
        return;
    emit RoomObjectsAboutToBeCleared();
    const QSignalBlocker blocker(this);
    // Announced by the caller, the planes are others from here on.
    ForgetPlaneCopies();
    ClearMultiSelection();
    other.ClearMultiSelection();
    const QList<RoomObject*> elements = GetRoomObjects(false, false);
    const QList<RoomObjectGroup*> groups = GetRoomObjectGroups();
    const QList<RoomObject*> theirs = other.GetRoomObjects(true, false);
    for (RoomObject* object : m_roomObjects)
        if (object != m_multiselection)
            Disconnect(object);
    for (RoomObject* object : theirs)
        other.Disconnect(object);
    m_roomObjects = QList<RoomObject*>{m_multiselection} + theirs;
    other.m_roomObjects = QList<RoomObject*>{other.m_multiselection};
    ForgetElementPlace();
    other.ForgetElementPlace();
    for (RoomObject* object : theirs)
        Connect(object);
    m_savedOrder = std::move(other.m_savedOrder);
    other.m_savedOrder.clear();
    RecalculateRoomObjectsOrder();
    UpdateTransparencyMode();
    other.UpdateTransparencyMode();
    // The old elements, unlisted and disconnected, stay this manager's
    // children until a later turn of the event loop deletes them, the
    // groups first as Clear() does: thousands of them took a tenth of the
    // import's turn. Nothing holds them meanwhile; the views let go of
    // them above. The small blocks they free, with those the read freed,
    // are merged in a turn of their own after that one: else the first
    // larger request after them merges them all, in whatever turn it
    // comes (the 3D plot page's first frame after an import of 8 000
    // planes spent most of its time there).
    ReleaseInALaterTurn(groups, elements);
}

void VenueManager::ReleaseInALaterTurn(const QList<RoomObjectGroup*>& groups, const QList<RoomObject*>& elements)
{
    if (groups.isEmpty() && elements.isEmpty())
        return;
    // Their ids are free at once for what comes in their place: a project
    // read in this turn registers its own, perhaps the same.
    for (RoomObject* object : elements)
        object->ReleaseUniqueId();
    for (RoomObjectGroup* group : groups)
        group->ReleaseUniqueId();
    NextTurn::Run(this, [this, groups, elements] {
        // The groups go first and release their members at once: a member
        // deleted first would take itself out of its group's list on its
        // own.
        qDeleteAll(groups);
        qDeleteAll(elements);
        NextTurn::Run(this, [] {
            FreedBlocks::Merge();
            ++releaseMerges;
        });
    });
}

int VenueManager::ReleaseMerges()
{
    return releaseMerges;
}

void VenueManager::Clear()
{
    emit RoomObjectsAboutToBeCleared();
    TellSettingsAboutToBeChanged();
    ClearMultiSelection();
    const bool wasBlocked = blockSignals(true);
    // The elements leave the list together: one by one, each removal
    // would go through the whole venue and all its planes again.
    const QList<RoomObject*> elements = GetRoomObjects(false, false);
    const QList<RoomObjectGroup*> groups = GetRoomObjectGroups();
    for (RoomObject* object : elements)
        Disconnect(object);
    for (RoomObjectGroup* group : groups)
        Disconnect(group);
    m_roomObjects = QList<RoomObject*>{m_multiselection};
    ForgetElementPlace();
    RecalculateRoomObjectsOrder();
    UpdateTransparencyMode();
    // The views and lists let go of them above: deleting 10 000 of them
    // took a fifth of File > New's turn.
    ReleaseInALaterTurn(groups, elements);
    blockSignals(wasBlocked);
    TellSettingsChanged();
    TellCountChanged();
}

void VenueManager::OnRoomObjectAboutToBeDeleted(RoomObject* object)
{
    // The element is being destroyed: only its address is used.
    emit RoomObjectAboutToBeDeleted(object);
    TellSettingsAboutToBeChanged();
    const int place = IndexOfRoomObject(object);
    if (place >= 0)
    {
        m_roomObjects.removeAt(place);
        ++m_held.removed;
    }
    ForgetElementPlace();
    UnindexName(object);
    RecalculateRoomObjectsOrder(qMax(place, 0));
    if (m_held.depth > 0)
        m_held.transparency = true;
    else
        UpdateTransparencyMode();
    TellSettingsChanged();
    TellCountChanged();
}

void VenueManager::OnRoomObjectChanged()
{
    TellSettingsAboutToBeChanged();
    // A read looks at every plane once when it is done, not at all of them
    // whenever one element it reads changes; a change of many elements at
    // its end.
    if (m_held.depth > 0)
        m_held.transparency = true;
    else if (!m_names)
        UpdateTransparencyMode();
    TellSettingsChanged();
}

void VenueManager::OnRoomObjectParentChanged(RoomObject* object, unsigned long long parentId)
{
    if (parentId != 0)
        return;
    emit RoomObjectParentChanged(object);
}
