/*
 * Keeps the project's ordered list of source groups, an index of them by id, the current
 * selection, and the source and sub array chosen for time alignment. New groups are created,
 * placed by type, coloured, put into the list under the calculation lock and then connected, so
 * that their signals come back here. Lookups filter the list by type or walk it for ids, cabinets
 * and amplifier channels. Selecting an alignment partner hands test points to the sub array, and
 * CalculateAlignment then derives one common time offset from the distances. List changes and
 * index changes belong together and must happen under the same lock.
 */
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Common/Controller/ApplicationSignals.h"
#include "SourceGroups/Controller/SourceGroupsManagerSupport.h"
#include "Project/Data/ProjectSettings.h"

#include "Application/Controller/Preferences.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Venue/Controller/VenueManager.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/AdditionalAmplifierGroup.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/Data/UnusedChannelsGroup.h"
#include "Utility/Controller/PacedDeletion.h"
#include "Utility/Data/Point.h"
#include "Utility/Data/ThreadSync.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <atomic>

#include <algorithm>

using namespace SourceGroupsManagerSupport;

namespace
{
// Counts list reads made on a foreign thread while that thread held no ListReadLock. It is a
// diagnostic figure and blocks nothing.
std::atomic<quint64> s_unlockedListReadsOffItsThread{0};
// How many ListReadLock objects are alive on this thread. A count instead of a flag lets the locks
// nest: the inner one going away must not make the outer one look released. It is shared by all
// managers used on the thread.
thread_local int t_listReadLocks = 0;
} // namespace

// Takes the lock shared, so several readers can walk the list at once while writers wait. The
// count goes up even for a null lock, because a manager without a lock should not have its reads
// reported.
SourceGroupsManager::ListReadLock::ListReadLock(SharedLock* lock) : m_lock(lock)
{
    if (m_lock)
        m_lock->lock_shared();
    ++t_listReadLocks;
}

SourceGroupsManager::ListReadLock::~ListReadLock()
{
    // Undone in the reverse order of the constructor, so the thread never counts as covered after
    // the lock has been given back.
    --t_listReadLocks;
    if (m_lock)
        m_lock->unlock_shared();
}

quint64 SourceGroupsManager::UnlockedListReadsOffItsThread()
{
    // Relaxed order is enough: the number stands alone and no other data is published through it.
    return s_unlockedListReadsOffItsThread.load(std::memory_order_relaxed);
}

// Hands out the list itself, not a copy. A caller on another thread must keep its ListReadLock
// until it has finished with the reference, since an insert or a replacement changes the list in
// place.
const QList<QSharedPointer<SourceGroup_Abstract>>& SourceGroupsManager::ListForReading() const
{
    // The manager's own thread needs no read lock to be exempt here; for other threads the missing
    // lock is counted and the read still goes ahead.
    if (t_listReadLocks == 0 && std::this_thread::get_id() != m_ownThread)
        s_unlockedListReadsOffItsThread.fetch_add(1, std::memory_order_relaxed);
    return m_sourceGroups;
}

SourceGroupsManager::SourceGroupsManager(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_app(application), m_projectServiceProvider(projectServiceProvider)
{
    InitializeColors();
    HearTheAir();
}

// Makes changes of the air settings recompute the alignment, because CalculateAlignment takes the
// speed of sound from the same settings object. Called again whenever the service provider
// changes.
void SourceGroupsManager::HearTheAir()
{
    // The connection to the previous settings goes first; otherwise the settings of a replaced
    // provider would keep triggering calculations. On the first call the handle is empty and this
    // does nothing.
    disconnect(m_airHeard);
    const QSharedPointer<ProjectSettings> settings =
        m_projectServiceProvider ? m_projectServiceProvider->GetProjectSettings() : nullptr;
    if (settings)
        m_airHeard = connect(settings.data(), &ProjectSettings::AirAbsorptionSettingsChanged, this,
            &SourceGroupsManager::CalculateAlignment);
}

SourceGroupsManager::~SourceGroupsManager()
{
    // The render threads are stopped before a project is destroyed; the
    // groups go with the list (deletion deferred).
}

// Gives a newly created group its one shared owner. The group must not be held by another shared
// pointer already, as two separate owners would each delete it. The deleter hands the object to
// PacedDeletion, so it outlives its last reference for a while, which is why ReplaceList has to
// cut its connections.
QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::Hold(SourceGroup_Abstract* group)
{
    if (!group)
        return {};
    return QSharedPointer<SourceGroup_Abstract>(group, &PacedDeletion::Later);
}

// --- list changes under the calculation lock -------------------------------

SharedLock* SourceGroupsManager::CalculationLock() const
{
    // Null when the calculations do not sum this manager's groups or when there is no application;
    // the list is then changed without a lock.
    return m_summedByCalculations && m_app ? m_app->GetCalculationLock() : nullptr;
}

// Out-of-range positions are pulled to the nearest end: in a list of three, -1 becomes 0 and 9
// becomes 3. The index entry is made under the same lock as the insertion, so the two never differ
// for a reader that holds it.
void SourceGroupsManager::InsertIntoList(int index, const QSharedPointer<SourceGroup_Abstract>& group)
{
    const ExclusiveLockGuard locker(CalculationLock());
    m_sourceGroups.insert(qBound(0, index, m_sourceGroups.size()), group);
    IndexById(group);
}

// An id in the index is in one of three states: absent, held by one group, or present with an
// empty pointer, meaning that several groups share it. For the last state GetSourceGroup walks the
// list. Example: groups A and B both have id 7; indexing A stores A, indexing B empties the entry,
// and a third one leaves it empty. If A has taken another id in the meantime, its entry is stale
// and B simply replaces it.
void SourceGroupsManager::IndexById(const QSharedPointer<SourceGroup_Abstract>& group)
{
    if (!group)
        return;
    const quint64 id = group->GetUniqueId();
    const auto held = m_groupsById.find(id);
    if (held == m_groupsById.end())
        m_groupsById.insert(id, group);
    else if (!held.value())
        return; // already shared: the list's order decides
    else if (held.value() != group && held.value()->GetUniqueId() == id)
        held.value().reset(); // a second group with the id: found in the list from now on
    else
        held.value() = group;
}

void SourceGroupsManager::RemoveFromList(const QSharedPointer<SourceGroup_Abstract>& group)
{
    const ExclusiveLockGuard locker(CalculationLock());
    m_sourceGroups.removeAll(group);
    // Walks the whole index instead of looking up the group's id, because the group may have
    // changed its id after it was indexed and would then leave a stale entry that keeps it alive.
    // Entries emptied for a shared id stay, and those ids continue to be looked up in the list.
    for (auto entry = m_groupsById.begin(); entry != m_groupsById.end();)
        entry = entry.value() == group ? m_groupsById.erase(entry) : std::next(entry);
}

// Swaps the whole list, rebuilds the index and detaches the groups that are no longer listed. With
// lock false the calculation lock is not taken here.
void SourceGroupsManager::ReplaceList(const QList<QSharedPointer<SourceGroup_Abstract>>& groups, bool lock)
{
    // Declared outside the locked block, so the last references are dropped only after the lock
    // has been released.
    QList<QSharedPointer<SourceGroup_Abstract>> released;
    {
        const ExclusiveLockGuard locker(lock ? CalculationLock() : nullptr);
        released.swap(m_sourceGroups);
        m_sourceGroups = groups;
        m_groupsById.clear();
        for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
            IndexById(group);
    }
    // The groups let go of live until their deferred deletion: meanwhile
    // they must not work on the venue (an open reads the next one in the
    // same turn) nor take the application's resets.
    QList<QSharedPointer<SourceGroup_Abstract>> gone;
    // Groups that are in both the old and the new list stay in use and must keep their
    // connections.
    for (const QSharedPointer<SourceGroup_Abstract>& group : qAsConst(released))
        if (group && !m_sourceGroups.contains(group))
            gone.append(group);
    if (!gone.isEmpty() && m_app)
    {
        // Without a project the venue is null, and StopFollowing then leaves out the venue part.
        Project_Interface* project = m_app->GetProject();
        StopFollowing(gone, project ? project->GetVenueManager() : nullptr, m_app->GetSignals());
    }
    // The old references go outside the lock; deletion is deferred anyway.
    released.clear();
}

// Cuts the venue and reset connections of the groups, their partner arrays and their slot
// settings. Connections to other senders are left alone.
void SourceGroupsManager::StopFollowing(
    const QList<QSharedPointer<SourceGroup_Abstract>>& groups, const QObject* venue, const QObject* application)
{
    const auto* venueManager = qobject_cast<const VenueManager*>(venue);
    // The application arrives as a plain QObject, so the signal is looked up by name first; a
    // string-based disconnect from a signal that does not exist would print a Qt warning.
    const bool resets = application && application->metaObject()->indexOfSignal("ApplicationReset()") >= 0;
    // A null method in disconnect stands for every slot of the receiver, so the cut does not need
    // to know which slots a group connected.
    const auto cut = [venueManager, application, resets](const QObject* receiver) {
        if (!receiver)
            return;
        if (venueManager)
            QObject::disconnect(venueManager, &VenueManager::RoomSettingsChanged, receiver, nullptr);
        if (resets)
            QObject::disconnect(application, SIGNAL(ApplicationReset()), receiver, nullptr);
    };
    for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
    {
        cut(group.data());
        const auto array = group.objectCast<MainArrayController>();
        // Partner arrays are not list entries and are reached only through GetNext. For groups
        // that are not main arrays both pointers are null and the loop body does nothing.
        for (const MainArrayController* part : {array.data(), array ? array->GetNext().data() : nullptr})
        {
            if (!part)
                continue;
            cut(part);
            for (const Beamcraft::BeamcraftSlotSettings* slot : part->GetBeamcraftSlotSettingsList())
                cut(slot);
        }
    }
}

// Turns a raw pointer into the shared one that the list holds. Only addresses are compared and the
// argument is never dereferenced. A partner array is not a list entry and gives null.
QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::FindInList(const SourceGroup_Abstract* group) const
{
    if (!group)
        return {};
    for (const QSharedPointer<SourceGroup_Abstract>& entry : m_sourceGroups)
    {
        if (entry.data() == group)
            return entry;
    }
    return {};
}

int SourceGroupsManager::CountOfType(Trevalo::SourceGroupType type) const
{
    int count = 0;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (group && group->GetType() == type)
            ++count;
    }
    return count;
}

int SourceGroupsManager::AskQuestion(const QString& title, const QString& text, int buttons, int defaultButton) const
{
    // Without an application nobody can be asked, and the caller goes on as if the default button
    // had been pressed. Choose a default that is acceptable in that case.
    if (!m_app)
        return defaultButton;
    return m_app->ShowMessageBox(
        ApplicationExtended_Interface::MessageBoxQuestion, title, text, buttons, defaultButton);
}

void SourceGroupsManager::ShowWarning(const QString& title, const QString& text) const
{
    if (m_app)
        m_app->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, title, text,
            ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
}

// --- set-up ----------------------------------------------------------------

void SourceGroupsManager::Initialize()
{
    // A second call does nothing. The member is set by AddSourceGroup when it sees the group's
    // type, not here.
    if (m_unusedChannelsGroup)
        return;
    const QSharedPointer<SourceGroup_Abstract> group =
        Hold(new UnusedChannelsGroup(m_app, m_projectServiceProvider, nullptr));
    AddSourceGroup(group, -1);
}

// Connects the manager to the application-wide senders. These connections are not made unique, so
// calling this twice would run each slot twice per signal. The const_cast is needed because
// connect takes a non-const receiver.
void SourceGroupsManager::ConnectSignals() const
{
    auto* self = const_cast<SourceGroupsManager*>(this);
    if (m_app)
    {
        ToolkitSettings::HearLook(self, &SourceGroupsManager::OnDayModeChanged);
        if (Project_Interface* project = m_app->GetProject())
        {
            if (ViewManager* viewManager = project->GetViewManager())
            {
                connect(viewManager, &ViewManager::SignalLevelChanged, self, &SourceGroupsManager::OnSignalChanged);
                connect(viewManager, &ViewManager::BroadBandSignalWeightingChanged, self,
                    &SourceGroupsManager::OnSignalChanged);
            }
        }
    }
    if (ApplicationSignals* application = m_app ? m_app->GetSignals() : nullptr)
    {
        connect(
            application, &ApplicationSignals::SelectedViewChanged, self, &SourceGroupsManager::OnSelectedViewChanged);
        connect(application, &ApplicationSignals::ApplicationReset, self,
            &SourceGroupsManager::OnMuteAllStateUpdateNecessary);
    }
    // The manager listens to its own signals, so code that adds or removes a group only has to
    // emit them for the mute-all state to be brought up to date.
    connect(self, &SourceGroupsManager::SourceGroupAdded, self, &SourceGroupsManager::OnMuteAllStateUpdateNecessary);
    connect(self, &SourceGroupsManager::SourceGroupRemoved, self, &SourceGroupsManager::OnMuteAllStateUpdateNecessary);
}

// Connects one group, first what all types share and then what its class adds. Unique connections
// make it harmless to pass the same group again. For member-function slots this works because all
// of them belong to the manager, a QObject.
void SourceGroupsManager::ConnectSignals(SourceGroup_Abstract* group) const
{
    if (!group)
        return;
    auto* self = const_cast<SourceGroupsManager*>(this);
    connect(group, &SourceGroup_Abstract::AmplifierChannelNeededByLoudspeaker, self,
        &SourceGroupsManager::AmplifierChannelNeededByLoudspeaker, Qt::UniqueConnection);
    connect(group, &SourceGroup_Abstract::AmplifierChannelUnneededByLoudspeaker, self,
        &SourceGroupsManager::AmplifierChannelUnneededByLoudspeaker, Qt::UniqueConnection);
    // Passed on signal to signal, so listeners can follow cabinets of all groups by connecting to
    // the manager alone.
    connect(group, &SourceGroup_Abstract::LoudspeakerAboutToBeRemoved, self,
        &SourceGroupsManager::LoudspeakerAboutToBeRemoved, Qt::UniqueConnection);
    connect(group, &SourceGroup_Abstract::FunctionGroupChanged, self,
        &SourceGroupsManager::OnSourceGroupFunctionGroupChanged, Qt::UniqueConnection);
    connect(group, &SourceGroup_Abstract::NameChanged, self, &SourceGroupsManager::OnSourceGroupNameChanged,
        Qt::UniqueConnection);
    connect(group, &SourceGroup_Abstract::ContainsLoudspeakersWithBalloonDataChanged, self,
        &SourceGroupsManager::OnSourceGroupBalloonDataContainmentChanged, Qt::UniqueConnection);
    connect(group, &SourceGroup_Abstract::ContainsUnmutedLoudspeakersWithoutBalloonDataChanged, self,
        &SourceGroupsManager::OnSourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataChanged, Qt::UniqueConnection);

    // The concrete class decides about the extra signals. Changes of the test-point distance come
    // from main arrays, point source groups and sub arrays, the types that can take part in the
    // alignment; additional amplifier and unused-channels groups end up with the shared
    // connections alone.
    if (auto* array = qobject_cast<MainArrayController*>(group))
    {
        connect(array, &MainArrayController::PairChanged, self, &SourceGroupsManager::OnMuteAllStateUpdateNecessary,
            Qt::UniqueConnection);
        connect(array, &MainArrayController::MuteChanged, self, &SourceGroupsManager::OnMuteAllStateUpdateNecessary,
            Qt::UniqueConnection);
        connect(array, &MainArrayController::MinimumDistancePhaseResponseTestPointChanged, self,
            &SourceGroupsManager::OnSourceGroupMinimumDistanceTestPointChanged, Qt::UniqueConnection);
        connect(array, &SourceGroup_Abstract::PatchStorageRequest, self,
            &SourceGroupsManager::OnSourceGroupPatchStorageRequest, Qt::UniqueConnection);
        connect(array, &SourceGroup_Abstract::PatchRestorationRequest, self,
            &SourceGroupsManager::OnSourceGroupPatchRestorationRequest, Qt::UniqueConnection);
    }
    else if (auto* pointSourceGroup = qobject_cast<PointSourceGroup*>(group))
    {
        connect(pointSourceGroup, &PointSourceGroup::MuteStateChanged, self,
            &SourceGroupsManager::OnMuteAllStateUpdateNecessary, Qt::UniqueConnection);
        connect(pointSourceGroup, &PointSourceGroup::MinimumDistancePhaseResponseTestPointChanged, self,
            &SourceGroupsManager::OnSourceGroupMinimumDistanceTestPointChanged, Qt::UniqueConnection);
    }
    else if (auto* subArray = qobject_cast<SubArray*>(group))
    {
        connect(subArray, &SubArray::MuteChanged, self, &SourceGroupsManager::OnMuteAllStateUpdateNecessary,
            Qt::UniqueConnection);
        connect(subArray, &SubArray::MinimumDistancePhaseResponseTestPointChanged, self,
            &SourceGroupsManager::OnSourceGroupMinimumDistanceTestPointChanged, Qt::UniqueConnection);
        // Connected for sub arrays alone: gaining a first cabinet or losing the last one decides
        // whether a sub array can be used for alignment.
        connect(subArray, &SourceGroup_Abstract::LoudspeakerCountChanged, self,
            &SourceGroupsManager::OnLoudspeakerCountChanged, Qt::UniqueConnection);
        connect(subArray, &SourceGroup_Abstract::PatchStorageRequest, self,
            &SourceGroupsManager::OnSourceGroupPatchStorageRequest, Qt::UniqueConnection);
        connect(subArray, &SourceGroup_Abstract::PatchRestorationRequest, self,
            &SourceGroupsManager::OnSourceGroupPatchRestorationRequest, Qt::UniqueConnection);
    }
}

// Fills the colour stocks that AddSourceGroup takes from the front, one per new group. The lists
// repeat: main arrays get 7 + 7 + 6 + 7 + 7 + 6 = 40 entries and point source groups 7 + 7 + 7 + 7
// + 2 = 30. Sub arrays do not use up a stock; they share one colour per display mode.
void SourceGroupsManager::InitializeColors()
{
    const QColor B = Rgb(52, 151, 209), R = Rgb(255, 0, 0), G = Rgb(0, 255, 0), Y = Rgb(255, 255, 0),
                 P = Rgb(192, 128, 128), C = Rgb(128, 255, 255), M = Rgb(255, 128, 255);
    const QColor b = Rgb(180, 120, 120), c = Rgb(0, 255, 255), o = Rgb(245, 115, 30), t = Rgb(50, 190, 170),
                 n = Rgb(155, 80, 0), v = Rgb(125, 100, 170);
    const QList<QColor> full{B, R, G, Y, P, C, M};
    const QList<QColor> withoutM{B, R, G, Y, P, C};
    const QList<QColor> second{b, c, o, t, n, v, M};

    m_mainArrayColors = full + full + withoutM + full + full + withoutM;
    m_pointSourceGroupColors = second + full + second + full + QList<QColor>{b, c};
    m_subArrayColorNightMode = Rgb(255, 255, 255);
}

void SourceGroupsManager::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    // Stored before HearTheAir, which reads the settings from the member. The groups already
    // listed are told afterwards; groups created later get the provider in their constructor.
    m_projectServiceProvider = provider;
    HearTheAir();
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (group)
            group->SetProjectServiceProvider(provider);
    }
}

// --- creating and adding ------------------------------------------------------

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::CreateSourceGroup(Trevalo::SourceGroupType type) const
{
    // Only creates the group; it is neither listed nor connected. The unused-channels group is not
    // made here but in Initialize, so its type gives null like an unknown one.
    switch (type)
    {
    case Trevalo::SourceGroupMainArray:
        return Hold(new MainArrayController(m_app, m_projectServiceProvider, true, nullptr));
    case Trevalo::SourceGroupPointSource:
        return Hold(new PointSourceGroup(m_app, m_projectServiceProvider, nullptr));
    case Trevalo::SourceGroupSubArray:
        return Hold(new SubArray(m_app, m_projectServiceProvider, nullptr));
    case Trevalo::SourceGroupAdditionalAmplifier:
        return Hold(new AdditionalAmplifierGroup(m_app, m_projectServiceProvider, nullptr));
    default:
        return {};
    }
}

// The path for a group newly requested by type: check the limit, create, list, name, select, offer
// for alignment, announce. Null means that the limit is reached or that the type cannot be created
// this way, and nothing has changed then.
QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::AddSourceGroup(Trevalo::SourceGroupType type, int index)
{
    int count = 0;
    int limit = 0;
    QString baseName;
    switch (type)
    {
    case Trevalo::SourceGroupMainArray:
        // Counted with the groups that lack balloon data, so these use up the limit as well.
        count = GetMainArrays(true).size();
        limit = MaxMainArrays;
        baseName = QObject::tr("Array %1");
        break;
    case Trevalo::SourceGroupPointSource:
        count = GetPointSourceGroups(true).size();
        limit = MaxPointSourceGroups;
        baseName = QObject::tr("Point sources %1");
        break;
    case Trevalo::SourceGroupSubArray:
        count = GetSubArrays(true).size();
        limit = MaxSubArrays;
        baseName = QObject::tr("SUB array %1");
        break;
    case Trevalo::SourceGroupAdditionalAmplifier:
        count = GetAdditionalAmplifierGroups().size();
        limit = MaxAdditionalAmplifierGroups;
        baseName = QObject::tr("Group %1");
        break;
    default:
        return {};
    }
    if (count >= limit)
        return {};

    const QSharedPointer<SourceGroup_Abstract> group = CreateSourceGroup(type);
    // Listing comes before the remaining steps because SelectSource and the alignment selection
    // accept only groups found in the list.
    AddSourceGroup(group, index);
    // With two arrays present the third is proposed as "Array 3". If that name is taken, perhaps
    // because an earlier array was deleted or renamed, CreateNewSourceGroupName adds a number to
    // it.
    group->SetName(CreateNewSourceGroupName(baseName.arg(count + 1), m_sourceGroups));
    // The pair is set once the group is connected, so a PairChanged sent by it already reaches the
    // manager.
    const QSharedPointer<MainArrayController> array = group.objectCast<MainArrayController>();
    if (array)
        array->SetPair(true);

    SelectSource(group.data());
    // A new group takes part in the alignment by itself only while that place is empty; an
    // existing choice is not pushed out. For sub arrays the request still passes through
    // FindSubArrayForAlignment, which turns down one without cabinets.
    if ((type == Trevalo::SourceGroupMainArray || type == Trevalo::SourceGroupPointSource) && !m_sourceForAlignment)
        SelectSourceForAlignment(group.data());
    else if (type == Trevalo::SourceGroupSubArray && !m_subArrayForAlignment)
        SelectSubArrayForAlignment(group.objectCast<SubArray>());

    // The signal of the specific type goes out before the general one. Sub arrays have no signal
    // of their own here and are announced by SourceGroupAdded alone.
    if (array)
        emit MainArrayAdded(array);
    else if (const auto pointSourceGroup = group.objectCast<PointSourceGroup>())
        emit PointSourceGroupAdded(pointSourceGroup);
    else if (const auto additional = group.objectCast<AdditionalAmplifierGroup>())
        emit AdditionalAmplifierGroupAdded(additional);
    emit SourceGroupAdded(group);
    return group;
}

// Lists an existing group. An index of 0 or more is used as given and bounded on insertion; a
// negative one asks for the usual place of the type, which keeps the order main arrays, point
// sources, sub arrays, additional amplifiers, unused channels. The group also gets its colour
// here, whichever way the place was found.
void SourceGroupsManager::AddSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group, int index)
{
    if (!group)
        return;

    // The position just behind the last group of the given ids, or 0 when there are none. With
    // main arrays at 0 and 1 and no point sources, a new point source group falls back on the main
    // array ids and lands at 2.
    auto placeBehindLast = [this](const QList<quint64>& ids) {
        if (ids.isEmpty())
            return 0;
        const int last = GetSourceGroupOrderIndex(ids.last());
        return last < 0 ? 0 : last + 1;
    };
    QList<quint64> mainArrayIds;
    for (const auto& array : GetMainArrays(true))
        mainArrayIds.append(array->GetUniqueId());
    QList<quint64> pointSourceIds;
    for (const auto& pointSourceGroup : GetPointSourceGroups(true))
        pointSourceIds.append(pointSourceGroup->GetUniqueId());
    QList<quint64> subArrayIds;
    for (const auto& subArray : GetSubArrays(true))
        subArrayIds.append(subArray->GetUniqueId());

    int position = index;
    switch (group->GetType())
    {
    case Trevalo::SourceGroupMainArray:
        if (position < 0)
            position = placeBehindLast(mainArrayIds);
        // Each colour is handed out once. When the stock is empty, the group keeps the colour it
        // came with.
        if (!m_mainArrayColors.isEmpty())
            group->SetColor(m_mainArrayColors.takeFirst());
        break;
    case Trevalo::SourceGroupPointSource:
        if (position < 0)
            position = placeBehindLast(pointSourceIds.isEmpty() ? mainArrayIds : pointSourceIds);
        if (!m_pointSourceGroupColors.isEmpty())
            group->SetColor(m_pointSourceGroupColors.takeFirst());
        break;
    case Trevalo::SourceGroupSubArray:
        if (position < 0)
        {
            // Falls back step by step: behind the last sub array, otherwise the last point source
            // group, otherwise the last main array, otherwise the front.
            if (!subArrayIds.isEmpty())
                position = placeBehindLast(subArrayIds);
            else
                position = placeBehindLast(pointSourceIds.isEmpty() ? mainArrayIds : pointSourceIds);
        }
        if (m_app && m_app->GetPreferences())
            group->SetColor(ToolkitSettings::Current().IsDayMode() ? m_subArrayColorDayMode : m_subArrayColorNightMode);
        break;
    case Trevalo::SourceGroupAdditionalAmplifier:
        if (position < 0)
        {
            // In front of the unused-channels group, wherever it stands.
            const int unused = m_unusedChannelsGroup ? m_sourceGroups.indexOf(m_unusedChannelsGroup) : -1;
            position = unused >= 0 ? unused : m_sourceGroups.size();
        }
        break;
    case Trevalo::SourceGroupUnusedChannels:
        if (position < 0)
            position = m_sourceGroups.size();
        // Remembered so that Initialize sees it as done and additional amplifier groups can be
        // placed in front of it.
        m_unusedChannelsGroup = group.objectCast<UnusedChannelsGroup>();
        break;
    default:
        break;
    }
    // Connected only after the insertion, because handlers turn a sender's id into a group through
    // GetSourceGroup and have to find it.
    InsertIntoList(position, group);
    ConnectSignals(group.data());
}

// Returns baseName if it is free, otherwise the first free one with a number behind it: with
// "Array 2" and "Array 2 1" taken, the result is "Array 2 2". The comparison is exact, so names
// that differ in case count as different. The loop ends because the set of taken names is finite.
QString SourceGroupsManager::CreateNewSourceGroupName(
    const QString& baseName, const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    QSet<QString> names;
    for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
    {
        if (group)
            names.insert(group->GetName());
    }
    if (!names.contains(baseName))
        return baseName;
    for (int n = 1;; ++n)
    {
        const QString candidate = baseName + QLatin1Char(' ') + QString::number(n);
        if (!names.contains(candidate))
            return candidate;
    }
}

// --- order and lookups ----------------------------------------------------------

void SourceGroupsManager::MoveSourceGroup(int from, int to)
{
    // Both positions refer to the list as it is before the move, and to is where the group stands
    // afterwards. Positions outside the list are ignored without a signal.
    if (from < 0 || from >= m_sourceGroups.size() || to < 0 || to >= m_sourceGroups.size())
        return;
    {
        // The lock covers the move alone; selection and signals run after it is released, so their
        // handlers may start work that needs the lock.
        const ExclusiveLockGuard locker(CalculationLock());
        m_sourceGroups.move(from, to);
    }
    SelectSource(m_sourceGroups.at(to).data());
    emit SourceGroupMoved(from, to);
    if (m_app)
        m_app->SetChanged(true);
}

void SourceGroupsManager::MoveOrigin(const Point& offset)
{
    // Additional amplifier and unused-channels groups are left out; groups without balloon data
    // are moved too, since their position counts all the same.
    for (const QSharedPointer<SourceGroup_Abstract>& group : GetSourceGroups(/*withAdditionalAmplifierGroups=*/false,
             /*withSubArrays=*/true, /*withUnusedChannels=*/false, /*withGroupsWithoutBalloonData=*/true))
        group->MoveOrigin(offset);
}

// The result is a list of its own in list order, so it stays usable after a read lock is released
// and while the project list changes. Partner arrays are not included; reach them through GetNext.
// With the flag false, a group is left out as soon as it reports cabinets without balloon data,
// even if others have it.
QList<QSharedPointer<MainArrayController>> SourceGroupsManager::GetMainArrays(bool withGroupsWithoutBalloonData) const
{
    QList<QSharedPointer<MainArrayController>> arrays;
    for (const QSharedPointer<SourceGroup_Abstract>& group : ListForReading())
    {
        if (!group || group->GetType() != Trevalo::SourceGroupMainArray)
            continue;
        if (!withGroupsWithoutBalloonData && group->ContainsLoudspeakersWithoutBalloonData())
            continue;
        if (const auto array = group.objectCast<MainArrayController>())
            arrays.append(array);
    }
    return arrays;
}

// Works like GetMainArrays, including the meaning of the flag and the independent result list.
QList<QSharedPointer<PointSourceGroup>> SourceGroupsManager::GetPointSourceGroups(
    bool withGroupsWithoutBalloonData) const
{
    QList<QSharedPointer<PointSourceGroup>> groups;
    for (const QSharedPointer<SourceGroup_Abstract>& group : ListForReading())
    {
        if (!group || group->GetType() != Trevalo::SourceGroupPointSource)
            continue;
        if (!withGroupsWithoutBalloonData && group->ContainsLoudspeakersWithoutBalloonData())
            continue;
        if (const auto pointSourceGroup = group.objectCast<PointSourceGroup>())
            groups.append(pointSourceGroup);
    }
    return groups;
}

QList<QSharedPointer<SubArray>> SourceGroupsManager::GetSubArrays(bool withGroupsWithoutBalloonData) const
{
    QList<QSharedPointer<SubArray>> arrays;
    for (const QSharedPointer<SourceGroup_Abstract>& group : ListForReading())
    {
        if (!group || group->GetType() != Trevalo::SourceGroupSubArray)
            continue;
        if (!withGroupsWithoutBalloonData && group->ContainsLoudspeakersWithoutBalloonData())
            continue;
        if (const auto subArray = group.objectCast<SubArray>())
            arrays.append(subArray);
    }
    return arrays;
}

// There is no balloon-data filter here, unlike in the getters for the other types.
QList<QSharedPointer<AdditionalAmplifierGroup>> SourceGroupsManager::GetAdditionalAmplifierGroups() const
{
    QList<QSharedPointer<AdditionalAmplifierGroup>> groups;
    for (const QSharedPointer<SourceGroup_Abstract>& group : ListForReading())
    {
        if (!group || group->GetType() != Trevalo::SourceGroupAdditionalAmplifier)
            continue;
        if (const auto additional = group.objectCast<AdditionalAmplifierGroup>())
            groups.append(additional);
    }
    return groups;
}

// Main arrays and point source groups always pass the type test; the flags open it for the rest.
// Null entries and unknown types are dropped, so callers may use the results without a null test.
// The continue statements inside the switch go on with the next group, not with the code behind
// the switch.
QList<QSharedPointer<SourceGroup_Abstract>> SourceGroupsManager::GetSourceGroups(bool withAdditionalAmplifierGroups,
    bool withSubArrays, bool withUnusedChannels, bool withGroupsWithoutBalloonData) const
{
    QList<QSharedPointer<SourceGroup_Abstract>> groups;
    for (const QSharedPointer<SourceGroup_Abstract>& group : ListForReading())
    {
        if (!group)
            continue;
        switch (group->GetType())
        {
        case Trevalo::SourceGroupMainArray:
        case Trevalo::SourceGroupPointSource:
            break;
        case Trevalo::SourceGroupAdditionalAmplifier:
            if (!withAdditionalAmplifierGroups)
                continue;
            break;
        case Trevalo::SourceGroupSubArray:
            if (!withSubArrays)
                continue;
            break;
        case Trevalo::SourceGroupUnusedChannels:
            if (!withUnusedChannels)
                continue;
            break;
        default:
            continue;
        }
        if (!withGroupsWithoutBalloonData && group->ContainsLoudspeakersWithoutBalloonData())
            continue;
        groups.append(group);
    }
    return groups;
}

QSharedPointer<UnusedChannelsGroup> SourceGroupsManager::GetUnusedChannelsGroup() const
{
    return m_unusedChannelsGroup;
}

// May return a partner array, which is not an entry of the list itself. Such a result has no order
// index, and FindInList does not know it.
QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::GetSourceGroup(quint64 uniqueId) const
{
    // A group may have taken a new id since it was listed: an entry counts
    // only while its group still holds the id. Partner arrays, groups with
    // a new id and ids held by several groups (an empty entry) are found in
    // the list.
    const auto held = m_groupsById.constFind(uniqueId);
    if (held != m_groupsById.cend() && held.value() && held.value()->GetUniqueId() == uniqueId)
        return held.value();
    // The first match in list order wins, and an array is tested before its partner. This gives
    // shared ids a stable answer.
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (!group)
            continue;
        if (group->GetUniqueId() == uniqueId)
            return group;
        if (const auto array = group.objectCast<MainArrayController>())
        {
            if (const QSharedPointer<MainArrayController> partner = array->GetNext())
            {
                if (partner->GetUniqueId() == uniqueId)
                    return partner;
            }
        }
    }
    return {};
}

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::GetParentSourceGroup(
    const QSharedPointer<Loudspeaker>& cabinet) const
{
    return GetParentSourceGroup(cabinet.data());
}

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::GetParentSourceGroup(const Loudspeaker* cabinet) const
{
    // An id of 0 marks a cabinet that belongs to no group, so the search is spared.
    if (!cabinet || cabinet->GetSourceGroupId() == 0)
        return {};
    return GetSourceGroup(cabinet->GetSourceGroupId());
}

// The position in the whole list. The result is -1 for an unknown id, for a partner array and,
// although it is listed, for the unused-channels group.
int SourceGroupsManager::GetSourceGroupOrderIndex(quint64 uniqueId) const
{
    for (int i = 0; i < m_sourceGroups.size(); ++i)
    {
        const QSharedPointer<SourceGroup_Abstract>& group = m_sourceGroups.at(i);
        if (group && group->GetUniqueId() == uniqueId)
            return group->GetType() == Trevalo::SourceGroupUnusedChannels ? -1 : i;
    }
    return -1;
}

// The position among the groups of one type, not in the whole list. With two main arrays followed
// by a point source group, the latter has order index 2 but index 0 here. Groups without balloon
// data are counted, so the numbers do not shift when data is missing.
int SourceGroupsManager::GetSourceGroupIndexByType(Trevalo::SourceGroupType type, quint64 uniqueId) const
{
    if (uniqueId == 0)
        return -1;
    auto indexIn = [uniqueId](const auto& groups) {
        for (int i = 0; i < groups.size(); ++i)
        {
            if (groups.at(i)->GetUniqueId() == uniqueId)
                return i;
        }
        return -1;
    };
    switch (type)
    {
    case Trevalo::SourceGroupMainArray:
        return indexIn(GetMainArrays(true));
    case Trevalo::SourceGroupPointSource:
        return indexIn(GetPointSourceGroups(true));
    case Trevalo::SourceGroupSubArray:
        return indexIn(GetSubArrays(true));
    case Trevalo::SourceGroupAdditionalAmplifier:
        return indexIn(GetAdditionalAmplifierGroups());
    // There is one such group, so the answer is 0 for any id other than 0, without a search.
    case Trevalo::SourceGroupUnusedChannels:
        return 0;
    default:
        return -1;
    }
}

// --- cabinets ----------------------------------------------------------------------

QSharedPointer<Loudspeaker> SourceGroupsManager::GetLoudspeaker(quint64 uniqueId) const
{
    // Asks every listed group in turn, the unused-channels group included, and returns the first
    // hit.
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (!group)
            continue;
        if (const QSharedPointer<Loudspeaker> cabinet = group->GetLoudspeaker(uniqueId))
            return cabinet;
    }
    return {};
}

// Collects cabinets by amplifier and channel. An amplifierId of 0 and a channelId of 0 or less
// each mean "any": (5, 0) asks for all channels of amplifier 5, (5, 2) for its channel 2 alone.
QList<QSharedPointer<Loudspeaker>> SourceGroupsManager::GetLoudspeakers(
    quint64 amplifierId, int channelId, bool withUnusedChannelsGroup, bool withLinked) const
{
    QList<QSharedPointer<Loudspeaker>> cabinets;
    for (const QSharedPointer<SourceGroup_Abstract>& group : GetSourceGroups(/*withAdditionalAmplifierGroups=*/true,
             /*withSubArrays=*/true, withUnusedChannelsGroup, /*withGroupsWithoutBalloonData=*/true))
    {
        for (const QSharedPointer<Loudspeaker>& cabinet :
            group->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
        {
            if (!cabinet)
                continue;
            if (const AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel())
            {
                if (amplifierId != 0 && channel->GetAmplifierId() != amplifierId)
                    continue;
                if (channelId > 0 && static_cast<int>(channel->GetChannelId()) != channelId)
                    continue;
            }
            if (!withLinked && cabinet->IsLinked())
                continue;
            cabinets.append(cabinet);
        }
    }
    return cabinets;
}

// Compares the channel objects themselves, not their numbers. The unused-channels group and linked
// cabinets are included, and a null channel finds the cabinets that are not patched to any.
QList<QSharedPointer<Loudspeaker>> SourceGroupsManager::GetLoudspeakers(AmplifierOutputChannel* channel) const
{
    QList<QSharedPointer<Loudspeaker>> cabinets;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (!group)
            continue;
        for (const QSharedPointer<Loudspeaker>& cabinet :
            group->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
        {
            if (cabinet && cabinet->GetAmplifierOutputChannel() == channel)
                cabinets.append(cabinet);
        }
    }
    return cabinets;
}

void SourceGroupsManager::RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet)
{
    const QSharedPointer<SourceGroup_Abstract> group = GetParentSourceGroup(cabinet);
    if (!group)
        return;
    // Sent before the removal, while listeners can still find the cabinet in its group.
    emit LoudspeakerAboutToBeRemoved(cabinet);
    group->RemoveLoudspeaker(cabinet, true);
}

// --- selection --------------------------------------------------------------------

void SourceGroupsManager::SelectSource(SourceGroup_Abstract* group)
{
    // The unused-channels group cannot be selected; asking for it leaves the selection as it was.
    if (group && group->GetType() == Trevalo::SourceGroupUnusedChannels)
        return;
    const QSharedPointer<SourceGroup_Abstract> found = FindInList(group);
    // A group that already leads the selection changes nothing and sends no signal, and further
    // selected groups stay selected. Null or an unlisted group does not stop here: it empties the
    // selection and reports that.
    if (!m_selectedSources.isEmpty() && m_selectedSources.first() == found && found)
        return;
    m_selectedSources.clear();
    if (found)
        m_selectedSources.append(found);
    // Updated before the signal, so a slot that asks for the selection type gets the one that fits
    // the new selection.
    m_currentSelectionType = GetSourceGroupSelectionType(m_selectedSources);
    emit SourcesSelected(m_selectedSources);
}

// Works on the caller's own list: unused-channels groups are removed from it for good. Use
// SetSelectedSources, which takes a copy, where the argument must stay as it is.
void SourceGroupsManager::SelectSources(QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    groups.erase(std::remove_if(groups.begin(), groups.end(),
                     [](const QSharedPointer<SourceGroup_Abstract>& group) {
                         return group && group->GetType() == Trevalo::SourceGroupUnusedChannels;
                     }),
        groups.end());
    // The order counts in this comparison, so the same groups in another order are a new
    // selection; GetSelectedSource depends on which one is first.
    if (groups == m_selectedSources)
        return;
    m_selectedSources = groups;
    m_currentSelectionType = GetSourceGroupSelectionType(m_selectedSources);
    emit SourcesSelected(m_selectedSources);
}

void SourceGroupsManager::SetSelectedSources(QList<QSharedPointer<SourceGroup_Abstract>> groups)
{
    SelectSources(groups);
}

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::GetSelectedSource() const
{
    // value gives a null pointer for an empty selection, where first would be invalid.
    return m_selectedSources.value(0);
}

QList<QSharedPointer<SourceGroup_Abstract>> SourceGroupsManager::GetSelectedSources() const
{
    return m_selectedSources;
}

// Counts the types and then tests them one after the other. Each test may ignore the types handled
// above it, because those would have returned already. Two main arrays give
// SelectionMultipleMainArrays, one main array with a sub array gives SelectionMixed. Null entries
// and unused-channels groups do not count, so a list of nothing else gives SelectionNone.
SourceGroupSelectionType SourceGroupsManager::GetSourceGroupSelectionType(
    const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    int a = 0, p = 0, s = 0, g = 0;
    for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
    {
        if (!group)
            continue;
        switch (group->GetType())
        {
        case Trevalo::SourceGroupMainArray:
            ++a;
            break;
        case Trevalo::SourceGroupPointSource:
            ++p;
            break;
        case Trevalo::SourceGroupSubArray:
            ++s;
            break;
        case Trevalo::SourceGroupAdditionalAmplifier:
            ++g;
            break;
        default:
            break;
        }
    }
    if (a >= 1)
        return p + s + g > 0 ? SelectionMixed : (a == 1 ? SelectionSingleMainArray : SelectionMultipleMainArrays);
    if (p >= 1)
        return s + g > 0 ? SelectionMixed
                         : (p == 1 ? SelectionSinglePointSourceGroup : SelectionMultiplePointSourceGroups);
    if (g >= 1)
        return s > 0 ? SelectionMixed
                     : (g == 1 ? SelectionSingleAdditionalAmplifierGroup : SelectionMultipleAdditionalAmplifierGroups);
    if (s >= 1)
        return s == 1 ? SelectionSingleSubArray : SelectionMultipleSubArrays;
    return SelectionNone;
}

SourceGroupSelectionType SourceGroupsManager::GetCurrentSourceGroupSelectionType() const
{
    return m_currentSelectionType;
}

// Fits the selection to the view. The device view can show additional amplifier groups, so an
// existing selection is kept there and an empty one is filled with the first selectable group. In
// the other views additional amplifier groups drop out of the selection.
void SourceGroupsManager::OnSelectedViewChanged(ApplicationExtended_Interface::ViewType viewType)
{
    if (viewType == ApplicationExtended_Interface::ViewDevices)
    {
        if (!m_selectedSources.isEmpty() && m_selectedSources.first())
            return;
        for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
        {
            if (group && group->GetType() != Trevalo::SourceGroupUnusedChannels)
            {
                SelectSource(group.data());
                return;
            }
        }
        return;
    }
    QList<QSharedPointer<SourceGroup_Abstract>> kept;
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_selectedSources)
    {
        if (group && group->GetType() != Trevalo::SourceGroupAdditionalAmplifier)
            kept.append(group);
    }
    if (!kept.isEmpty())
    {
        // Sends no signal when nothing was dropped, as SelectSources compares the lists first.
        SelectSources(kept);
        return;
    }
    // Nothing usable is left. Emptying the selection first makes sure that no additional amplifier
    // group stays selected when the loop finds no replacement; listeners may therefore hear an
    // empty selection before the new one.
    SelectSource(nullptr);
    for (const QSharedPointer<SourceGroup_Abstract>& group : m_sourceGroups)
    {
        if (group && group->GetType() != Trevalo::SourceGroupAdditionalAmplifier)
        {
            SelectSource(group.data());
            return;
        }
    }
}

// --- alignment --------------------------------------------------------------------

void SourceGroupsManager::SelectSourceForAlignment(SourceGroup_Abstract* group)
{
    // Stays null unless the group is a listed main array or point source group; any other
    // argument, null included, clears the alignment source.
    QSharedPointer<SourceGroup_Abstract> source;
    const QList<QSharedPointer<SubArray>> subArrays = GetSubArrays(true);
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true))
    {
        if (array.data() != group)
            continue;
        // The sub array's test point follows the source. This happens before the comparison below,
        // so choosing the current source again still refreshes the test point.
        if (!subArrays.isEmpty())
            subArrays.first()->SetPhaseResponseTestPoint(array->GetPhaseResponseTestPointAtZeroDegree());
        source = array;
    }
    for (const QSharedPointer<PointSourceGroup>& pointSourceGroup : GetPointSourceGroups(true))
    {
        if (pointSourceGroup.data() != group)
            continue;
        pointSourceGroup->SelectDefaultLoudspeakerForAlignment();
        if (!subArrays.isEmpty())
            subArrays.first()->SetPhaseResponseTestPoint(pointSourceGroup->GetPhaseResponseTestPointAtZeroDegree());
        source = pointSourceGroup;
    }
    if (source == m_sourceForAlignment)
        return;
    // Only the current source may report a changed alignment cabinet, so the old group is
    // disconnected before the new one is connected.
    if (const auto old = m_sourceForAlignment.objectCast<PointSourceGroup>())
        disconnect(old.data(), &PointSourceGroup::SelectedLoudspeakerForAlignmentChanged, this,
            &SourceGroupsManager::OnSelectedLoudspeakerForAlignmentChanged);
    if (const auto now = source.objectCast<PointSourceGroup>())
        connect(now.data(), &PointSourceGroup::SelectedLoudspeakerForAlignmentChanged, this,
            &SourceGroupsManager::OnSelectedLoudspeakerForAlignmentChanged, Qt::UniqueConnection);
    // Set before the calculation, which reads the member, and before the signal, so listeners see
    // the new source with its offset already applied.
    m_sourceForAlignment = source;
    CalculateAlignment();
    emit SourceForAlignmentChanged(m_sourceForAlignment);
}

void SourceGroupsManager::SelectSubArrayForAlignment(QSharedPointer<SubArray> subArray)
{
    // The request is a wish: a sub array that cannot be used is replaced by the first usable one,
    // or by null if there is none. The sub array chosen in the end may differ from the one passed
    // in.
    subArray = FindSubArrayForAlignment(subArray);
    if (subArray == m_subArrayForAlignment)
        return;
    m_subArrayForAlignment = subArray;
    // The test point must be set before the calculation, since the sub array's distance that goes
    // into it is measured to that point.
    UpdateSubArrayForAlignmentTestPoint(subArray);
    CalculateAlignment();
    emit SubArrayForAlignmentChanged(m_subArrayForAlignment);
}

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::GetSelectedSourceForAlignment() const
{
    return m_sourceForAlignment;
}

QSharedPointer<SubArray> SourceGroupsManager::GetSelectedSubArrayForAlignment() const
{
    return m_subArrayForAlignment;
}

namespace
{
// A group can be aligned when it has cabinets and none of them lacks balloon data. The count is
// tested separately because an empty group has no cabinet that could lack data.
bool IsValidForAlignment(const SourceGroup_Abstract* group)
{
    return group && group->GetLoudspeakerCount() > 0 && !group->ContainsLoudspeakersWithoutBalloonData();
}
} // namespace

bool SourceGroupsManager::IsValidSubArrayForAlignment(QSharedPointer<SubArray> subArray) const
{
    return IsValidForAlignment(subArray.data());
}

// Keeps the candidate if it is valid, so that a working choice is not changed needlessly;
// otherwise the first usable sub array in list order is taken.
QSharedPointer<SubArray> SourceGroupsManager::FindSubArrayForAlignment(const QSharedPointer<SubArray>& candidate) const
{
    if (IsValidForAlignment(candidate.data()))
        return candidate;
    for (const QSharedPointer<SubArray>& subArray : GetSubArrays(false))
    {
        if (subArray->GetLoudspeakerCount() > 0 && subArray->ContainsLoudspeakersWithBalloonData())
            return subArray;
    }
    return {};
}

QSharedPointer<SourceGroup_Abstract> SourceGroupsManager::FindSourceGroupForAlignment(
    const QSharedPointer<SourceGroup_Abstract>& candidate) const
{
    if (IsValidForAlignment(candidate.data()))
        return candidate;
    // The fallback is less strict than the test of the candidate: one cabinet with balloon data is
    // enough. A group with three such cabinets and one without is no valid candidate but can still
    // be found here when nothing before it fits.
    for (const QSharedPointer<SourceGroup_Abstract>& group : GetSourceGroups(/*withAdditionalAmplifierGroups=*/false,
             /*withSubArrays=*/false, /*withUnusedChannels=*/false, /*withGroupsWithoutBalloonData=*/true))
    {
        if (group->GetLoudspeakerCount() > 0 && group->ContainsLoudspeakersWithBalloonData())
            return group;
    }
    return {};
}

// Gives the source and the sub array the same time offset, taken from the shorter of their
// distances to the test point. Without a source nothing is changed.
void SourceGroupsManager::CalculateAlignment()
{
    const double sub =
        m_subArrayForAlignment ? m_subArrayForAlignment->GetMinimumDistancePhaseResponseTestPoint() : 0.0;
    if (!m_sourceForAlignment)
        return;
    // Read by property name, which serves main arrays and point source groups alike without a cast
    // to either class.
    const double source = m_sourceForAlignment->property("minimumDistanceTestPoint").toDouble();
    double speedOfSound = 343.0;
    if (m_projectServiceProvider && m_projectServiceProvider->GetProjectSettings())
        speedOfSound = m_projectServiceProvider->GetProjectSettings()->GetSpeedOfSound();
    // Keeps a zero or negative speed out of the division; the offsets set earlier stay in place.
    if (speedOfSound <= 0.0)
        return;
    // Metres divided by metres per second give seconds, and the sign makes the offset negative.
    // With the source at 10 m, the sub array at 8 m and 343 m/s this is -(8 + 1.6) / 343, about
    // -0.028 s, for both groups.
    const double deltaT = -(std::min(source, sub) + 1.6) / speedOfSound;
    m_sourceForAlignment->setProperty("deltaT", deltaT);
    if (m_subArrayForAlignment)
        m_subArrayForAlignment->SetDeltaT(deltaT);
}

void SourceGroupsManager::UpdateSubArrayForAlignmentTestPoint(QSharedPointer<SubArray> subArray)
{
    if (!subArray)
        return;
    // Without a source, neither cast succeeds and the sub array keeps its test point.
    if (const auto array = m_sourceForAlignment.objectCast<MainArrayController>())
        subArray->SetPhaseResponseTestPoint(array->GetPhaseResponseTestPointAtZeroDegree());
    else if (const auto pointSourceGroup = m_sourceForAlignment.objectCast<PointSourceGroup>())
        subArray->SetPhaseResponseTestPoint(pointSourceGroup->GetPhaseResponseTestPointAtZeroDegree());
}

void SourceGroupsManager::UpdateSubArrayForAlignment()
{
    // Relies on sender(), so it has an effect only while a slot of this object is handling a
    // signal. OnLoudspeakerCountChanged may call it directly because the sender is still known
    // during that slot.
    const auto* sender = qobject_cast<SourceGroup_Abstract*>(QObject::sender());
    if (!sender)
        return;
    // The id leads from the raw sender to the shared pointer that the selection needs; a sender
    // that is no sub array ends in a failed cast and is ignored.
    if (const auto subArray = GetSourceGroup(sender->GetUniqueId()).objectCast<SubArray>())
        SelectSubArrayForAlignment(subArray);
}

void SourceGroupsManager::UpdateAfterImportOrPasteSubArray(QSharedPointer<SubArray> subArray)
{
    // Another sub array is in use for the alignment, and the changed one does not affect it.
    if (m_subArrayForAlignment && m_subArrayForAlignment != subArray)
        return;
    // The aligned sub array itself got new content. SelectSubArrayForAlignment would see the same
    // pointer and return early, so the test point, the offset and the signal are handled here.
    if (m_subArrayForAlignment && IsValidSubArrayForAlignment(subArray))
    {
        UpdateSubArrayForAlignmentTestPoint(subArray);
        CalculateAlignment();
        emit SubArrayForAlignmentChanged(m_subArrayForAlignment);
        return;
    }
    // Reached when no sub array was chosen yet or when the chosen one can no longer be used; the
    // selection then looks for a suitable one.
    SelectSubArrayForAlignment(subArray);
}

void SourceGroupsManager::OnSelectedLoudspeakerForAlignmentChanged(QSharedPointer<Loudspeaker> loudspeaker)
{
    emit LoudspeakerForAlignmentChanged(loudspeaker);
}

void SourceGroupsManager::OnSourceGroupMinimumDistanceTestPointChanged(double)
{
    // Groups outside the current alignment do not matter. The signal's value is not needed, as the
    // calculation reads both distances afresh.
    QObject* origin = sender();
    if (origin && (origin == m_sourceForAlignment.data() || origin == m_subArrayForAlignment.data()))
        CalculateAlignment();
}

void SourceGroupsManager::OnSourceGroupBalloonDataContainmentChanged()
{
    const auto* origin = qobject_cast<SourceGroup_Abstract*>(sender());
    if (!origin)
        return;
    const QSharedPointer<SourceGroup_Abstract> group = GetSourceGroup(origin->GetUniqueId());
    // Acts only when the current source has come to contain cabinets without balloon data. A
    // replacement is searched first, and then the sub array is selected anew, which keeps it if it
    // is still valid and exchanges it otherwise.
    if (group && group == m_sourceForAlignment && group->ContainsLoudspeakersWithoutBalloonData())
    {
        SelectSourceForAlignment(FindSourceGroupForAlignment(m_sourceForAlignment).data());
        SelectSubArrayForAlignment(m_subArrayForAlignment);
    }
}

void SourceGroupsManager::OnLoudspeakerCountChanged()
{
    UpdateSubArrayForAlignment();
}

// --- amplifier channel groups ------------------------------------------------

QString SourceGroupsManager::GetSourceGroupNameOfAmplifierChannel(IoChannel* amplifierOutput) const
{
    // Returns the name of the first group in list order with a cabinet on this channel. Channels
    // that only the unused-channels group holds give an empty name, as that group is not searched.
    if (!amplifierOutput)
        return QString();
    const QList<QSharedPointer<SourceGroup_Abstract>> groups = GetSourceGroups(/*withAdditionalAmplifierGroups=*/true,
        /*withSubArrays=*/true, /*withUnusedChannels=*/false, /*withGroupsWithoutBalloonData=*/true);
    for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
    {
        if (group && GetAmplifierOutputChannelsOfGroup(group.data()).contains(amplifierOutput))
            return group->GetName();
    }
    return QString();
}

// True when the channel feeds the centre cabinet of a main array or sub array. Point source groups
// are passed over, and a group without a centre cabinet does not match.
bool SourceGroupsManager::IsArrayCenterChannel(IoChannel* amplifierOutput) const
{
    if (!amplifierOutput)
        return false;
    const QList<QSharedPointer<SourceGroup_Abstract>> groups = GetSourceGroups(/*withAdditionalAmplifierGroups=*/false,
        /*withSubArrays=*/true, /*withUnusedChannels=*/false, /*withGroupsWithoutBalloonData=*/true);
    for (const QSharedPointer<SourceGroup_Abstract>& group : groups)
    {
        if (!group || group->GetType() == Trevalo::SourceGroupPointSource)
            continue;
        const Loudspeaker* center = group->GetCenterLoudspeaker();
        if (center && center->GetAmplifierOutputChannel() == amplifierOutput)
            return true;
    }
    return false;
}

// Lists each channel once, in the order in which the cabinets first use it: four cabinets fed in
// pairs by two channels give two entries. Cabinets without a channel are skipped, so the result
// holds no null pointers.
QList<IoChannel*> SourceGroupsManager::GetAmplifierOutputChannelsOfGroup(const SourceGroup_Abstract* group) const
{
    QList<IoChannel*> channels;
    if (!group)
        return channels;
    for (const QSharedPointer<Loudspeaker>& cabinet :
        group->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
    {
        IoChannel* output = cabinet ? cabinet->GetAmplifierOutputChannel() : nullptr;
        if (output && !channels.contains(output))
            channels.append(output);
    }
    return channels;
}

QString SourceGroupsManager::GetSourceGroupName(const SourceGroup_Abstract* group) const
{
    // Accepts null and returns an empty name for it, so callers can pass the result of a failed
    // lookup.
    return group ? group->GetName() : QString();
}
