/*
 * Supplies the shared behaviour of source groups that keep their cabinets in a LoudspeakerList,
 * which render threads read while other threads change it. Methods here take a copy with Get() and
 * work on that, so the list's mutex is free while cabinet, amplifier or project code runs. Several
 * overrides do nothing or return an empty result, and protected-style helpers beside them take the
 * cabinets as a parameter, so a subclass can build its own linking, amplifier naming, part counts
 * and channel mapping from them. Linking runs in steps: pair sources with sinks, link in an order,
 * then drop links that no longer hold.
 */
#include "SourceGroups/Data/LoudspeakerListGroup_Abstract.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Devices/Data/IoChannel.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Data/SourceGroupNaming.h"

#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <functional>

LoudspeakerListGroup_Abstract::LoudspeakerListGroup_Abstract(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : SourceGroup_Abstract(application, projectServiceProvider, parent)
{
}

LoudspeakerListGroup_Abstract::~LoudspeakerListGroup_Abstract() = default;

LoudspeakerListGroup_Abstract& LoudspeakerListGroup_Abstract::operator=(const LoudspeakerListGroup_Abstract& other)
{
    // Assigning a group to itself would replace its cabinets by copies of themselves, and pointers
    // to the old ones held elsewhere would no longer match the list.
    if (this == &other)
        return *this;
    SourceGroup_Abstract::operator=(other);
    // Get() releases the other list's mutex before Set() takes this one's, so the two locks are
    // never held together and two groups assigned to each other cannot deadlock.
    m_loudspeakers.Set(CopyLoudspeakers(other.m_loudspeakers.Get()));
    return *this;
}

void LoudspeakerListGroup_Abstract::GenerateNewUniqueIds()
{
    // A copy's cabinets hold the original's ids until here; both groups
    // are stored side by side, so the cabinets need ids of their own.
    GenerateNewUniqueIdsWithCabinets();
}

void LoudspeakerListGroup_Abstract::ClearUniqueIds()
{
    ClearUniqueIdsWithCabinets();
}

void LoudspeakerListGroup_Abstract::SetProjectServiceProvider(
    const QSharedPointer<ProjectServiceProvider_Interface>& services)
{
    SetProjectServiceProviderWithCabinets(services);
}

void LoudspeakerListGroup_Abstract::FillSnapshot(Snapshot* snapshot) const
{
    // The temporary copy lives until the loop ends and keeps each cabinet alive, even if it is
    // removed from the list meanwhile. Entries are used without a null test, so the list must hold
    // none: Insert() refuses null, while Set() stores what it is given.
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->FillSnapshot(snapshot, false, -1);
}

void LoudspeakerListGroup_Abstract::SetAmplifierInputMode(Amplifier::DeviceInputMode mode)
{
    SetInputTypeOfAmplifiers(m_loudspeakers.Get(), mode);
}

void LoudspeakerListGroup_Abstract::SetAmplifierInputSource(int inputSource)
{
    SetInputSourceOfChannels(m_loudspeakers.Get(), inputSource);
}

// The amplifier models the driver database has filters for with every
// cabinet of the list (cabinets the database does not know are left out).
void LoudspeakerListGroup_Abstract::ReadPossibleAmplifierTypesFromKvRemLib()
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    // An empty group leaves the types set before as they are; it does not clear them.
    if (cabinets.isEmpty())
        return;
    constexpr bool includeLowModels = false;
    QSet<QString> common;
    // Tells "no set yet" from "nothing in common". Testing common for emptiness instead would let
    // a later cabinet refill a set that an earlier intersection had rightly emptied.
    bool anyKnown = false;
    // A cabinet's types follow from its speaker id alone, and the common
    // set already lies within the types of an id asked before: each id is
    // asked once, not once for each of thousands of cabinets.
    QSet<int> asked;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        const int speakerId = cabinet->GetSpeakerId();
        if (asked.contains(speakerId))
            continue;
        asked.insert(speakerId);
        const QStringList own = cabinet->ReadPossibleAmplifierTypesFromKvRemLib(includeLowModels);
        if (own.isEmpty())
            continue;
        // Example: speaker id 1 gives {A, B, C}, id 2 gives nothing and id 3 gives {B, C, D}. Id 1
        // fills the set, id 2 is passed over, id 3 cuts it to {B, C}, and the sorted result is C,
        // B.
        const QSet<QString> set(own.cbegin(), own.cend());
        if (anyKnown)
            common.intersect(set);
        else
            common = set;
        anyKnown = true;
    }
    QStringList types(common.cbegin(), common.cend());
    // A QSet has no defined order, so the sort is what makes the list the same from run to run; it
    // is descending by string. When no cabinet was known, an empty list is set.
    std::sort(types.begin(), types.end(), std::greater<QString>());
    SetPossibleAmplifierTypes(types);
}

void LoudspeakerListGroup_Abstract::SetLoudspeakerCount(int count)
{
    SetLoudspeakerCountUpTo(count);
}

int LoudspeakerListGroup_Abstract::GetLoudspeakerCount() const
{
    return m_loudspeakers.Count();
}

void LoudspeakerListGroup_Abstract::ClearLoudspeakers(bool alsoInPartner)
{
    Q_UNUSED(alsoInPartner)
    ResizeLoudspeakerList(0);
}

// Links nothing by default. An override can pair the cabinets first and then pass LinkingOrder()'s
// result to LinkInOrder().
void LoudspeakerListGroup_Abstract::LinkCabinets() {}

void LoudspeakerListGroup_Abstract::ValidateLinking() {}

// The order in which cabinets are to be tried for linking: list order in sequential mode, and in
// symmetrical mode the back half from the last cabinet inwards. Five cabinets give indices 4, 3,
// 2, four give 3, 2. Any other mode gives an empty list, so nothing gets linked.
QList<QSharedPointer<Loudspeaker>> LoudspeakerListGroup_Abstract::LinkingOrder(
    const QList<QSharedPointer<Loudspeaker>>& cabinets) const
{
    if (GetLinkMode() == Trevalo::LinkModeSequential)
        return cabinets;
    QList<QSharedPointer<Loudspeaker>> order;
    if (GetLinkMode() == Trevalo::LinkModeSymmetrical)
    {
        for (int i = cabinets.size() - 1; i >= cabinets.size() / 2; --i)
            order.append(cabinets.at(i));
    }
    return order;
}

// Sets links but clears none. The linking sources must already be assigned, since each cabinet is
// tested against the source it holds at that moment. A test sees the links made earlier in the
// loop, so the order passed in can matter.
void LoudspeakerListGroup_Abstract::LinkInOrder(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    constexpr bool recommended = true;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        if (cabinet && cabinet->CanBeLinked(cabinet->GetLinkingSourceLoudspeaker(), recommended))
            cabinet->SetLinked(true);
    }
}

// The counterpart of LinkInOrder(): it only removes links, and it asks CanBeLinked() with
// recommended off, where LinkInOrder() asks with it on.
void LoudspeakerListGroup_Abstract::ValidateLinksOf(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    // SetOperatingState() hands back the state it replaces, which is restored after the loop. A
    // return added in between would leave the application in the linking state. Without an
    // application the idle value is just a filler and is not used.
    const ApplicationExtended_Interface::OperatingState previous = m_application
        ? m_application->SetOperatingState(ApplicationExtended_Interface::OperatingStateLinkingCabinets)
        : ApplicationExtended_Interface::OperatingStateIdle;
    constexpr bool recommended = false;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        if (cabinet && cabinet->IsLinked()
            && !cabinet->CanBeLinked(cabinet->GetLinkingSourceLoudspeaker(), recommended))
            cabinet->SetLinked(false);
    }
    if (m_application)
        m_application->SetOperatingState(previous);
    // Runs after the loop, so the strings for unused channels are worked out from the links that
    // remain, and once for the whole list instead of once per cabinet.
    if (Project_Interface* project = GetProject())
    {
        if (DevicesManager* devices = project->GetDevicesManager())
        {
            if (AmplifiersManager* amplifiers = devices->GetAmplifiersManager())
                amplifiers->RecalculateUnusedChannelsStrings(false);
        }
    }
}

void LoudspeakerListGroup_Abstract::AddLoudspeaker(int templateIndex, int insertIndex)
{
    Q_UNUSED(templateIndex)
    InsertNewLoudspeaker(insertIndex);
}

void LoudspeakerListGroup_Abstract::RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet, bool alsoInPartner)
{
    Q_UNUSED(alsoInPartner)
    RemoveFromOwnList(cabinet);
}

void LoudspeakerListGroup_Abstract::LoudspeakerCountUpdate(int oldCount, int newCount, bool emitSignal)
{
    Q_UNUSED(oldCount)
    UpdateAfterCountChange(newCount, emitSignal);
}

void LoudspeakerListGroup_Abstract::MoveLoudspeaker(int from, int to)
{
    // One step under the list's lock, so a render thread never sees the
    // list half moved; announced after the lock is released.
    if (!m_loudspeakers.Move(from, to))
        return;
    // Positions outside the list have returned above, so a refused move sends no signal and does
    // not mark the project as changed.
    emit LoudspeakerMoved(from, to);
    MarkProjectChanged();
}

void LoudspeakerListGroup_Abstract::LoudspeakerOrderUpdate()
{
    UpdateAfterOrderChange();
}

// Both flags are ignored: linked cabinets are always part of the result, which is a copy the
// caller may change without touching the group.
QList<QSharedPointer<Loudspeaker>> LoudspeakerListGroup_Abstract::GetAllLoudspeakers(
    bool includeLinked, bool includeChildren) const
{
    Q_UNUSED(includeLinked)
    Q_UNUSED(includeChildren)
    return m_loudspeakers.Get();
}

// Replaces the list and nothing more: no signals are connected or disconnected here and no count
// update runs, so that remains with the caller.
void LoudspeakerListGroup_Abstract::SetAllLoudspeakers(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    m_loudspeakers.Set(cabinets);
}

QSharedPointer<Loudspeaker> LoudspeakerListGroup_Abstract::GetSymmetricIndexLoudspeaker(
    QSharedPointer<Loudspeaker> cabinet) const
{
    return m_loudspeakers.MirrorOf(cabinet);
}

QHash<Loudspeaker*, IoChannel*> LoudspeakerListGroup_Abstract::GetOutputChannelToCabinetMapping() const
{
    return {};
}

void LoudspeakerListGroup_Abstract::NameAmplifiers(bool renameAll) const
{
    Q_UNUSED(renameAll)
}

void LoudspeakerListGroup_Abstract::CalculateLinkingObjects() const {}

void LoudspeakerListGroup_Abstract::RenameAmplifierChannel(const Loudspeaker* cabinet)
{
    Q_UNUSED(cabinet)
}

void LoudspeakerListGroup_Abstract::RenameAmplifierChannels() {}

// The call is virtual, so a new group name reaches the channels only in a subclass that overrides
// RenameAmplifierChannels().
void LoudspeakerListGroup_Abstract::OnNameChanged()
{
    RenameAmplifierChannels();
}

// Names the amplifiers behind the cabinets, in the order given. Cabinets without a channel or
// amplifier are skipped, and without project settings nothing is named.
void LoudspeakerListGroup_Abstract::NameAmplifiersInOrder(
    const QList<QSharedPointer<Loudspeaker>>& cabinets, bool renameAll) const
{
    const QSharedPointer<ProjectServiceProvider_Interface> services = GetProjectServiceProvider();
    const QSharedPointer<ProjectSettings> settings = services ? services->GetProjectSettings() : nullptr;
    if (!settings)
        return;
    SourceGroupNaming naming(settings->GetAmplifierNamingMode(), GetName());
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        AmplifierOutputChannel* channel = cabinet ? cabinet->GetAmplifierOutputChannel() : nullptr;
        Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
        // With renameAll off, a name already present is kept, so an amplifier feeding several
        // cabinets is left alone once the first of them has given it a name. With renameAll on it
        // is named again for each of them, and the last name stays.
        if (!amplifier || (!renameAll && !amplifier->GetName().isEmpty()))
            continue;
        const QString key = channel->GetRemoteIdString();
        amplifier->SetName(naming.AmplifierName(
            key, amplifier->IsUsedInMultipleSourceGroups(), GetLoudspeakerCount(channel->GetRemoteId())));
    }
}

double LoudspeakerListGroup_Abstract::GetCentreLineY() const
{
    return GetOrigin().y();
}

bool LoudspeakerListGroup_Abstract::IsSymmetricTwinOfSelectedLoudspeaker(
    const QSharedPointer<Loudspeaker>& cabinet, ApplicationExtended_Interface::ViewType view) const
{
    if (!IsSymmetric() || !cabinet)
        return false;
    // One copy serves both index lookups; separate reads of the list could see different lengths
    // or orders and pair the wrong cabinets.
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    const int n = cabinets.size();
    for (int i = 0; i < n; ++i)
    {
        // With five cabinets, a selected cabinet 1 makes cabinet 3 the twin (5 - 1 - 1). The
        // middle cabinet 2 counts as its own twin here, unlike in MirrorOf(), which returns null
        // for it.
        if (cabinets.at(i)->IsSelected(view) && cabinets.at(n - 1 - i) == cabinet)
            return true;
    }
    return false;
}

bool LoudspeakerListGroup_Abstract::IsReading() const
{
    if (!m_application)
        return false;
    const ApplicationExtended_Interface::OperatingState state = m_application->GetOperatingState();
    return state == ApplicationExtended_Interface::OperatingStateReadingProjectFile
        || state == ApplicationExtended_Interface::OperatingStateReadingProjectContent;
}

void LoudspeakerListGroup_Abstract::MarkProjectChanged() const
{
    if (m_application)
        m_application->SetChanged(true);
}

// Unique connections make it harmless to call this again for a cabinet already connected;
// otherwise each signal would arrive twice. Qt supports that flag for pointers to member functions
// but not for lambdas, so new connections here need a member as target.
void LoudspeakerListGroup_Abstract::ConnectCommonCabinetSignals(Loudspeaker* cabinet)
{
    connect(cabinet, &Loudspeaker::AcousticChanged, this, &SourceGroup_Abstract::AcousticChanged, Qt::UniqueConnection);
    connect(cabinet, &Loudspeaker::SplRecalculationNeeded, this, &SourceGroup_Abstract::SplRecalculationNeeded,
        Qt::UniqueConnection);
    connect(
        cabinet, &Loudspeaker::SelectionChanged, this, &SourceGroup_Abstract::SelectionChanged, Qt::UniqueConnection);
    connect(cabinet, &Loudspeaker::AmplifierChannelNeeded, this,
        &LoudspeakerListGroup_Abstract::OnLoudspeakerAmplifierChannelNeeded, Qt::UniqueConnection);
    connect(cabinet, &Loudspeaker::AmplifierChannelUnneeded, this,
        &SourceGroup_Abstract::AmplifierChannelUnneededByLoudspeaker, Qt::UniqueConnection);
    connect(cabinet, &Loudspeaker::AmplifierChannelChanged, this,
        &SourceGroup_Abstract::OnLoudspeakerAmplifierChannelChanged, Qt::UniqueConnection);
}

// Writes both ends of a link so that they agree. Either side may be null: a sink without a source
// is also unlinked, and a source without a sink forgets its old one. With both present, the sink's
// linked flag stays as it was, as pairing alone does not link.
void LoudspeakerListGroup_Abstract::SetLinkingPair(
    const QSharedPointer<Loudspeaker>& source, const QSharedPointer<Loudspeaker>& sink)
{
    if (sink)
    {
        sink->SetLinkingSourceLoudspeaker(source.data());
        if (!source)
            sink->SetLinked(false);
    }
    if (source)
        source->SetLinkingSinkLoudspeaker(sink.data());
}

// Pairs the front half as sources with the back half as sinks. Five cabinets give 0 to 4 and 1 to
// 3, with 2 left alone; four give 0 to 3 and 1 to 2. The list must hold no null entries.
void LoudspeakerListGroup_Abstract::LinkSymmetrically(
    const QList<QSharedPointer<Loudspeaker>>& cabinets, const std::function<bool(const Loudspeaker&)>& skip)
{
    const int n = cabinets.size();
    // Old sinks have to go first: a front cabinet whose twin is skipped below is not visited again
    // and would keep pointing at a sink from an earlier arrangement.
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        cabinet->SetLinkingSinkLoudspeaker(nullptr);
    for (int i = 0; i < n / 2; ++i)
        SetLinkingPair(nullptr, cabinets.at(i));
    for (int i = n - 1; i >= n / 2; --i)
    {
        const QSharedPointer<Loudspeaker>& cabinet = cabinets.at(i);
        const int twin = n - 1 - i;
        // The middle cabinet of an odd count would otherwise become its own source. Skipped
        // cabinets are likewise left without a source and unlinked.
        if (twin == i || skip(*cabinet))
        {
            SetLinkingPair(nullptr, cabinet);
            continue;
        }
        cabinets.at(twin)->SetLinked(false);
        SetLinkingPair(cabinets.at(twin), cabinet);
    }
}

// Three answers in order of rank: a part number the application has a name for is counted as
// amplifier channels of that device model, then the series' own count applies, and last the
// cabinets with that part number are counted.
int LoudspeakerListGroup_Abstract::PartCountOf(
    const QList<QSharedPointer<Loudspeaker>>& cabinets, const QString& partNumber) const
{
    int count = -1;
    if (auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries()))
        count = series->GetPartCount(this, partNumber);
    const QString name = m_application ? m_application->GetPartName(partNumber) : QString();
    if (!name.isEmpty())
        return GetChannelCount(Trevalo::DeviceModelFromString(name), RemoteId(0, 0));
    // Only -1 means that the series has no answer, or that there is no series. A count of 0 is an
    // answer and is returned without looking at the cabinets.
    if (count != -1)
        return count;
    return static_cast<int>(
        std::count_if(cabinets.cbegin(), cabinets.cend(), [&partNumber](const QSharedPointer<Loudspeaker>& cabinet) {
            return cabinet && cabinet->GetPartNumber() == partNumber;
        }));
}

// An assigned amplifier can only veto: if it lacks support the answer is false, otherwise, or with
// no amplifier at all, the series decides. Without a cabinet or a series the answer is false.
bool LoudspeakerListGroup_Abstract::SupportsCablefitFor(const QSharedPointer<Loudspeaker>& first) const
{
    if (!first)
        return false;
    AmplifierOutputChannel* channel = first->GetAmplifierOutputChannel();
    Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
    if (amplifier && !amplifier->SupportsCablefit())
        return false;
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries());
    return series && series->SupportsCablefit();
}

// Maps each cabinet to the output channel feeding its amplifier's input. Cabinets without an
// amplifier channel or without a connected input are absent, so a lookup has to allow for a
// missing key. The keys are plain pointers and do not keep the cabinets alive.
QHash<Loudspeaker*, IoChannel*> LoudspeakerListGroup_Abstract::OutputChannelsOf(
    const QList<QSharedPointer<Loudspeaker>>& cabinets) const
{
    QHash<Loudspeaker*, IoChannel*> mapping;
    Project_Interface* project = GetProject();
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    IoChannelConnectorsManager* connectors = devices ? devices->GetIoChannelConnectorsManager() : nullptr;
    if (!connectors)
        return mapping;
    constexpr bool withInternal = false;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        AmplifierOutputChannel* channel = cabinet ? cabinet->GetAmplifierOutputChannel() : nullptr;
        if (!channel)
            continue;
        // A later input replaces an earlier one.
        for (IoChannel* input : channel->GetAmplifierInputChannels())
        {
            const QList<IoChannelConnector*> inputConnectors =
                input ? input->GetConnectors(withInternal) : QList<IoChannelConnector*>();
            // The test guards last(), which must not be called on an empty list.
            if (!inputConnectors.isEmpty())
                mapping.insert(cabinet.data(), connectors->GetLastOutputChannel(inputConnectors.last()));
        }
    }
    return mapping;
}

void LoudspeakerListGroup_Abstract::ExportOwnCabinetsToDxf(QTextStream& stream, const QString& layer) const
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        if (cabinet)
            cabinet->ExportToDxf(stream, layer, false);
    }
}

// Measures the group by the mounting points of its cabinets, not by their outlines. Only the
// distance is then clamped to the permitted spacing; the other values stay as SpanOf() computed
// them, so the distance may differ from what the places themselves give.
SourceGroupLayout::Span LoudspeakerListGroup_Abstract::CabinetsSpan() const
{
    QVector<Point> places;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        places.append(cabinet->GetMountingPoint());
    SourceGroupLayout::Span span = SourceGroupLayout::SpanOf(places);
    span.distance = SourceGroupLayout::ClampSpacingDistance(span.distance);
    return span;
}
