/*
 * Manages a flat list of cabinets that share one link mode and either one loudspeaker series or,
 * for mixed groups, an internal placeholder object in its place. Links and channel names depend on
 * list positions, so they are worked out again once the list has been resized or reordered;
 * AddLoudspeaker and RemoveLoudspeaker leave that step to their callers. Signals of the cabinets
 * come back to the group, which passes changes on as Modified. The group is stored as XML or as
 * database rows, and both ways of reading settle the series first, because the cabinet descriptors
 * are looked up in it.
 */
#include "SourceGroups/Data/AdditionalAmplifierGroup.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Controller/FunctionGroupsManager.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Data/ProjectSettings.h"
#include "Utility/Controller/StringHelpers.h"

#include <QDomElement>
#include <QSet>
#include <QSignalBlocker>
#include <QSqlQuery>

#include <algorithm>

namespace
{
// Passed to the series whenever descriptors or a maximum count are asked for, so that the answers
// apply to this kind of group.
const Trevalo::DescriptorTypeFlags AdditionalAmplifierFlag(Trevalo::DescriptorAdditionalAmplifier);

// Pads with a leading zero: 7 becomes "07". The width is a minimum, so 123 stays "123".
QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}
} // namespace

AdditionalAmplifierGroup::AdditionalAmplifierGroup(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& services, QObject* parent)
    : SourceGroup_Abstract(application, services, parent, 0)
{
    m_mixedLoudspeakerSeries.setObjectName(QStringLiteral("MixedSeries"));
    // Calls the base version on purpose. The override of this class would also go through
    // cabinets, linking and mechanics, which have no place in a constructor.
    SourceGroup_Abstract::SetLoudspeakerSeries(&m_mixedLoudspeakerSeries);
    SetShowInCollisionView(false);
    SetRemarkableChangeDate(QDateTime::currentDateTimeUtc());
    SetType(Trevalo::SourceGroupAdditionalAmplifier);
    // The connections follow the setters above, so setting up the group does not emit Modified
    // through them. Qt calls slots in the order of connection: on a name change the channels are
    // renamed first, and Modified goes out afterwards.
    connect(this, &SourceGroup_Abstract::NameChanged, this, &AdditionalAmplifierGroup::OnNameChanged);
    connect(this, &SourceGroup_Abstract::LoudspeakerSeriesChanged, this, &AdditionalAmplifierGroup::OnModified);
    connect(this, &SourceGroup_Abstract::LoudspeakerCountChanged, this, &AdditionalAmplifierGroup::OnModified);
    connect(this, &SourceGroup_Abstract::NameChanged, this, &AdditionalAmplifierGroup::OnModified);
    connect(this, &SourceGroup_Abstract::Reset, this, &AdditionalAmplifierGroup::OnModified);
}

AdditionalAmplifierGroup::~AdditionalAmplifierGroup() = default;

// Copies the cabinets instead of sharing them, so both groups can be edited independently. The
// self-assignment check is essential: without it ClearLoudspeakers would empty the very list that
// is to be copied.
AdditionalAmplifierGroup& AdditionalAmplifierGroup::operator=(const AdditionalAmplifierGroup& other)
{
    if (this == &other)
        return *this;
    SourceGroup_Abstract::operator=(other);
    m_mixedLoudspeakerSeries.setObjectName(QStringLiteral("MixedSeries"));
    // The copy counts as changed now; the date of the other group is not taken over.
    SetRemarkableChangeDate(QDateTime::currentDateTimeUtc());
    m_usesMixedLoudspeakerSeries = other.m_usesMixedLoudspeakerSeries;
    // The base took the other group's series object; a mixed group stands
    // on its own placeholder.
    if (m_usesMixedLoudspeakerSeries)
        SourceGroup_Abstract::SetLoudspeakerSeries(&m_mixedLoudspeakerSeries);
    // Old cabinets leave through RemoveLoudspeaker, so their removal is announced. Assigning the
    // new list directly would drop them without notice.
    ClearLoudspeakers(true);
    m_loudspeakers = CopyLoudspeakers(other.m_loudspeakers);
    {
        // Keeps signals that this group might emit during the rigging calculation from reaching
        // listeners while the assignment is incomplete. The block ends with the scope, before the
        // linking objects are calculated.
        const QSignalBlocker blocker(this);
        CalculateRiggingList();
    }
    CalculateLinkingObjects();
    return *this;
}

// --- Life cycle and series -------------------------------------------------------------------------------

void AdditionalAmplifierGroup::SetProjectServiceProvider(
    const QSharedPointer<ProjectServiceProvider_Interface>& services)
{
    SetProjectServiceProviderWithCabinets(services);
}

void AdditionalAmplifierGroup::GenerateNewUniqueIds()
{
    GenerateNewUniqueIdsWithCabinets();
}

void AdditionalAmplifierGroup::ClearUniqueIds()
{
    ClearUniqueIdsWithCabinets();
}

// Connects the cabinets already in the list. Repeating this does no harm, since ConnectSignals
// makes unique connections.
void AdditionalAmplifierGroup::Initialize()
{
    SourceGroup_Abstract::Initialize();
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers)
        ConnectSignals(cabinet);
}

QObject* AdditionalAmplifierGroup::GetLoudspeakerSeries() const
{
    return SourceGroup_Abstract::GetLoudspeakerSeries();
}

// This "Mixed" is the name to show. The stored marker is the lower-case "mixed", and the reading
// code compares against that spelling, so the two must not be swapped.
QString AdditionalAmplifierGroup::GetLoudspeakerSeriesName() const
{
    if (m_usesMixedLoudspeakerSeries)
        return QStringLiteral("Mixed");
    return SourceGroup_Abstract::GetLoudspeakerSeriesName();
}

// Searches the plugins registered for this type of group. With mixed set, a series is accepted if
// it offers at least one descriptor for additional amplifiers; otherwise only the name decides.
// Plugins that do not implement the series interface are skipped, so the list holds no null
// entries.
QList<LoudspeakerSeries_Interface*> AdditionalAmplifierGroup::GetLoudspeakerSeriesList(
    const QString& seriesName, bool mixed) const
{
    QList<LoudspeakerSeries_Interface*> list;
    for (QObject* plugin : PluginProvider::GetInstance()->GetPlugins(Trevalo::SourceGroupAdditionalAmplifier))
    {
        auto* series = qobject_cast<LoudspeakerSeries_Interface*>(plugin);
        if (!series)
            continue;
        if (series->GetName() == seriesName
            || (mixed && !series->GetLoudspeakerDescriptors(AdditionalAmplifierFlag).isEmpty()))
            list.append(series);
    }
    return list;
}

// A group that is not mixed returns exactly one entry, the current series, which can be null if
// none was found on reading. A mixed group returns the series its cabinets may come from.
QList<QObject*> AdditionalAmplifierGroup::GetLoudspeakerSeriesList() const
{
    if (!m_usesMixedLoudspeakerSeries)
        return {GetLoudspeakerSeries()};
    QList<QObject*> objects;
    for (LoudspeakerSeries_Interface* series : GetLoudspeakerSeriesList(QStringLiteral("mixed"), true))
        objects.append(dynamic_cast<QObject*>(series));
    return objects;
}

// Finds a real series even for a mixed group, whose own series object is just a placeholder. Code
// that needs a default descriptor or a maximum count goes through here and must expect null when
// no suitable plugin is loaded.
LoudspeakerSeries_Interface* AdditionalAmplifierGroup::GetValidLoudspeakerSeries() const
{
    if (!m_usesMixedLoudspeakerSeries)
        return qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries());
    // A mixed group prefers the series with this name and falls back to the first one that offers
    // suitable descriptors.
    const QList<LoudspeakerSeries_Interface*> preferred = GetLoudspeakerSeriesList(QStringLiteral("Zircon"), false);
    if (!preferred.isEmpty())
        return preferred.first();
    const QList<QObject*> all = GetLoudspeakerSeriesList();
    return all.isEmpty() ? nullptr : qobject_cast<LoudspeakerSeries_Interface*>(all.first());
}

// Callers pass this object to SetLoudspeakerSeries to make the group mixed. It is recognised by
// its address, so no other object can stand in for it.
QObject* AdditionalAmplifierGroup::GetMixedLoudspeakerSeries() const
{
    return &m_mixedLoudspeakerSeries;
}

bool AdditionalAmplifierGroup::UsesMixedLoudspeakerSeries() const
{
    return m_usesMixedLoudspeakerSeries;
}

// Switches the series and adapts the cabinets to it: surplus ones are removed, unsuitable ones get
// the default descriptor, and links are dissolved and prepared anew. An object that does not
// implement the series interface changes the stored series and the mixed flag but leaves the
// cabinets alone. The signals come last, when the group is consistent again.
void AdditionalAmplifierGroup::SetLoudspeakerSeries(QObject* series)
{
    const bool wasMixed = m_usesMixedLoudspeakerSeries;
    m_usesMixedLoudspeakerSeries = series == &m_mixedLoudspeakerSeries;
    // Must be evaluated before the base stores the new series; afterwards the comparison with
    // GetLoudspeakerSeries would no longer show a difference.
    const bool changed = wasMixed != m_usesMixedLoudspeakerSeries || series != GetLoudspeakerSeries();
    {
        // The base's own signal follows below, after the cabinets.
        const QSignalBlocker blocker(this);
        SourceGroup_Abstract::SetLoudspeakerSeries(series);
    }

    bool removed = false;
    auto* seriesInterface = qobject_cast<LoudspeakerSeries_Interface*>(series);
    if (seriesInterface)
    {
        // The limit belongs to the new series. With 10 cabinets and a limit of 8, the last two are
        // removed and the rest keep their order.
        const int max = seriesInterface->GetMaxLoudspeakerCount(AdditionalAmplifierFlag, this, false);
        removed = m_loudspeakers.size() > max;
        // The check for an empty list ends the loop even if the series reports a negative limit.
        while (!m_loudspeakers.isEmpty() && m_loudspeakers.size() > max)
            RemoveLoudspeaker(m_loudspeakers.last(), true);

        const QList<QObject*> offered = seriesInterface->GetLoudspeakerDescriptors(AdditionalAmplifierFlag);
        for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers)
        {
            // Only a group that was mixed keeps cabinets the new series also offers. When changing
            // from one single series to another, each remaining cabinet gets the default
            // descriptor.
            if (wasMixed && offered.contains(cabinet->GetDescriptor()))
                continue;
            // Disconnected during the exchange, so that the group does not read the amplifier
            // types again and emit Modified for each cabinet in turn.
            DisconnectSignals(cabinet);
            cabinet->SetDescriptor(
                seriesInterface->GetDefaultLoudspeakerDescriptor(AdditionalAmplifierFlag), false, true);
            ConnectSignals(cabinet);
        }
        // Existing links were made for the old descriptors and link mode, so they are undone
        // before the new mode is set. The linking objects are worked out at the end, from the
        // final list and mode.
        UnlinkCabinets();
        SetLinkMode(seriesInterface->GetDefaultLinkingMode());
        CalculateMechanics();
        // Only its fixes count here; the findings are reported when the
        // project is validated.
        (void)ValidateAmplifiers();
        CalculateLinkingObjects();
    }
    // Emitted even if no cabinet had to change. Setting the same series again emits nothing here,
    // although the cabinets have been processed once more.
    if (changed)
        emit LoudspeakerSeriesChanged(series);
    if (removed)
        emit LoudspeakerCountChanged(m_loudspeakers.size());
}

// The rigging list is rebuilt first, then each cabinet calculates its mechanics. The mounting is
// always stacked, whatever the cabinet itself says.
void AdditionalAmplifierGroup::CalculateMechanics()
{
    CalculateRiggingList();
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers)
        cabinet->CalculateMechanics(Trevalo::MountingStacked);
}

// --- XML -------------------------------------------------------------------------------------------------

bool AdditionalAmplifierGroup::Write(QDomElement& element) const
{
    if (!SourceGroup_Abstract::Write(element))
        return false;
    // The cast gives null for an object without the series interface. The attribute then becomes
    // "mixed", the same as for a group with the mixed flag set.
    const auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries());
    element.setAttribute(QStringLiteral("Series"),
        !m_usesMixedLoudspeakerSeries && series ? series->GetName() : QStringLiteral("mixed"));
    WriteNameRemoteIdAndCabinets(element);
    return true;
}

// Restores the group from XML: first the base data, then the series, then the cabinets, and at
// last everything derived from them. If no loaded series has the stored name, the series set
// before stays in place and ReadCabinets receives an empty list.
bool AdditionalAmplifierGroup::Read(const QDomElement& element, bool fromOlderProject, int version)
{
    if (!SourceGroup_Abstract::Read(element, fromOlderProject, version))
        return false;
    // Older projects keep the series name in the attribute "System", newer ones in "Series".
    const QString seriesName =
        element.attribute(fromOlderProject ? QStringLiteral("System") : QStringLiteral("Series"));
    const bool mixed = seriesName == QLatin1String("mixed");
    const QList<LoudspeakerSeries_Interface*> series = GetLoudspeakerSeriesList(seriesName, mixed);
    // Set before the base call below, so that the flag and the stored series object agree from
    // then on.
    m_usesMixedLoudspeakerSeries = mixed;
    {
        const QSignalBlocker blocker(this);
        if (mixed)
            SourceGroup_Abstract::SetLoudspeakerSeries(&m_mixedLoudspeakerSeries);
        else if (!series.isEmpty())
            SourceGroup_Abstract::SetLoudspeakerSeries(dynamic_cast<QObject*>(series.first()));
    }
    ReadCabinets(element, version, fromOlderProject, series);
    if (!fromOlderProject)
        emit Reset();
    CalculateMechanics();
    CalculateLinkingObjects();
    // Comes after CalculateLinkingObjects, so the channels are set when the linking sources and
    // sinks are known.
    SetChannelsForLinkedLoudspeakers();
    // Only its fixes count here; the findings are reported when the project
    // is validated.
    (void)ValidateAmplifiers();
    return true;
}

// --- Cabinets --------------------------------------------------------------------------------------------

int AdditionalAmplifierGroup::GetLoudspeakerCount() const
{
    return m_loudspeakers.size();
}

QList<QSharedPointer<Loudspeaker>> AdditionalAmplifierGroup::GetAllLoudspeakers(
    bool includeLinked, bool includeChildren) const
{
    // This list makes no distinction between linked cabinets, child cabinets and others, so both
    // switches have no effect.
    Q_UNUSED(includeLinked)
    Q_UNUSED(includeChildren)
    return m_loudspeakers;
}

QList<QSharedPointer<Loudspeaker>> AdditionalAmplifierGroup::GetLoudspeakers() const
{
    return m_loudspeakers;
}

QList<QObject*> AdditionalAmplifierGroup::GetLoudspeakerObjects() const
{
    QList<QObject*> objects;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers)
        objects.append(cabinet.data());
    return objects;
}

// Replaces the list and nothing else: no signals are connected, no removal is announced, and
// names, mechanics and links are not refreshed. The caller has to see to that.
void AdditionalAmplifierGroup::SetAllLoudspeakers(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    if (cabinets != m_loudspeakers)
        m_loudspeakers = cabinets;
}

// Returns the zero-based position, or -1 if the cabinet is not in this group. The names of
// amplifier channels add 1 to it.
int AdditionalAmplifierGroup::GetOrderIndexOfLoudspeaker(const Loudspeaker* cabinet) const
{
    for (int i = 0; i < m_loudspeakers.size(); ++i)
    {
        if (m_loudspeakers.at(i).data() == cabinet)
            return i;
    }
    return -1;
}

// Without a usable series the limit is 0, which means that no cabinet can be added through
// SetLoudspeakerCount.
int AdditionalAmplifierGroup::GetMaxLoudspeakerCount()
{
    LoudspeakerSeries_Interface* series = GetValidLoudspeakerSeries();
    return series ? series->GetMaxLoudspeakerCount(AdditionalAmplifierFlag, this, false) : 0;
}

// The answer is the same for each position, so the index is ignored. An empty group gets an empty
// list, and so does one whose series object does not implement the interface.
QList<QObject*> AdditionalAmplifierGroup::GetAllowedLoudspeakerDescriptors(int index)
{
    Q_UNUSED(index)
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries());
    if (m_loudspeakers.isEmpty() || !series)
        return {};
    return series->GetLoudspeakerDescriptors(AdditionalAmplifierFlag);
}

// Creates one cabinet and puts it into the list. A template index of -1 means the last cabinet, or
// the default descriptor of the series if the group is empty; a template index outside the list
// adds nothing. Names, mechanics and links are not updated here, and the maximum count is not
// checked; SetLoudspeakerCount takes care of both.
void AdditionalAmplifierGroup::AddLoudspeaker(int templateIndex, int insertIndex)
{
    QSharedPointer<Loudspeaker> cabinet = CreateOwnLoudspeaker();
    LoudspeakerSeries_Interface* series = GetValidLoudspeakerSeries();
    if (!series)
        return;
    if (templateIndex < 0 && m_loudspeakers.isEmpty())
    {
        QObject* descriptor = series->GetDefaultLoudspeakerDescriptor(AdditionalAmplifierFlag);
        if (qobject_cast<LoudspeakerDescriptor_Interface*>(descriptor))
        {
            cabinet->SetDescriptor(descriptor, /*validateOutputMode=*/true, /*validateLinking=*/true);
            // Asks for an amplifier channel through a signal. The descriptor is set beforehand, so
            // a receiver can already see which kind of cabinet needs the channel.
            emit AmplifierChannelNeededByLoudspeaker(cabinet.data(), GetAmplifierType(), Amplifier::InputModeUnknown);
            cabinet->SetDelay(Loudspeaker::MinimumDelay);
            cabinet->SetMounting(Trevalo::MountingStacked);
            // New cabinets start muted, including those made from a template, whose mute state is
            // not copied.
            cabinet->SetMute(true);
        }
    }
    else
    {
        const QSharedPointer<Loudspeaker> source =
            templateIndex < 0 ? m_loudspeakers.last() : m_loudspeakers.value(templateIndex);
        if (!source)
            return;
        // Takes over descriptor, delay, input type and input source from the template. Its links
        // are not copied, since they depend on the position in the list.
        cabinet->SetDescriptor(source->GetDescriptor(), true, true);
        AmplifierOutputChannel* sourceChannel = source->GetAmplifierOutputChannel();
        const Amplifier::DeviceInputMode inputType = sourceChannel && sourceChannel->GetAmplifier()
            ? sourceChannel->GetAmplifier()->GetInputType()
            : Amplifier::InputModeUnknown;
        emit AmplifierChannelNeededByLoudspeaker(cabinet.data(), GetAmplifierType(), inputType);
        cabinet->SetDelay(source->GetDelay());
        cabinet->SetMounting(Trevalo::MountingStacked);
        cabinet->SetMute(true);
        // The channel is fetched after the request above and may still be null if nobody supplied
        // one. The input source is copied only if both cabinets have a channel.
        AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
        if (channel && sourceChannel)
            channel->SetInputSource(sourceChannel->GetInputSource());
    }
    // An index beyond the end is reduced to the size of the list: inserting at 9 into a list of 4
    // places the cabinet at position 4, the end. The value -1 appends.
    if (insertIndex >= 0)
        m_loudspeakers.insert(std::min(insertIndex, static_cast<int>(m_loudspeakers.size())), cabinet);
    else if (insertIndex == -1)
        m_loudspeakers.append(cabinet);
    else
        return;
    ConnectSignals(cabinet);
}

void AdditionalAmplifierGroup::RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet, bool alsoInPartner)
{
    Q_UNUSED(alsoInPartner)
    if (!cabinet)
        return;
    // The caller's reference may be the list's own: keep the cabinet alive
    // until it is out of the list.
    const QSharedPointer<Loudspeaker> keep = cabinet;
    // Announced while the cabinet is still in the list and intact, so listeners can look up its
    // position and channel. Clearing it or taking it out first would deprive them of that.
    AnnounceLoudspeakerRemoval(keep);
    keep->ClearBeforeDelete();
    m_loudspeakers.removeAll(keep);
}

// Removes from the end, so the positions of the remaining cabinets stay valid while the removals
// are announced.
void AdditionalAmplifierGroup::ClearLoudspeakers(bool alsoInPartner)
{
    Q_UNUSED(alsoInPartner)
    while (!m_loudspeakers.isEmpty())
    {
        const int before = m_loudspeakers.size();
        RemoveLoudspeaker(m_loudspeakers.last(), true);
        // RemoveLoudspeaker ignores a null entry and leaves the list as long as it was. Dropping
        // the entry here keeps the loop from running forever.
        if (m_loudspeakers.size() >= before)
            m_loudspeakers.removeLast();
    }
}

// Limits the wish to what the series allows and does nothing if the count stays the same. With a
// limit of 8, asking for 12 in a group of 5 gives 8; asking again changes nothing and emits
// nothing. Negative counts are ignored.
void AdditionalAmplifierGroup::SetLoudspeakerCount(int count)
{
    if (count < 0 || !GetValidLoudspeakerSeries())
        return;
    const int oldCount = m_loudspeakers.size();
    const int target = std::min(GetMaxLoudspeakerCount(), count);
    if (target == oldCount)
        return;
    ResizeLoudspeakerList(target);
    LoudspeakerCountUpdate(oldCount, target, true);
}

// Brings everything that depends on the number of cabinets up to date. The signal goes out last,
// so listeners find names, amplifier types, mechanics and links already adapted. With emitSignal
// set to false the caller can report the change itself.
void AdditionalAmplifierGroup::LoudspeakerCountUpdate(int oldCount, int newCount, bool emitSignal)
{
    Q_UNUSED(oldCount)
    RenameAmplifierChannels();
    ReadPossibleAmplifierTypesFromKvRemLib();
    CalculateMechanics();
    CalculateLinkingObjects();
    if (emitSignal)
        emit LoudspeakerCountChanged(newCount);
}

// Moves one entry and reports it; both indices must lie inside the list. Names, mechanics and
// links still reflect the old order until LoudspeakerOrderUpdate is called, so several moves can
// share one update.
void AdditionalAmplifierGroup::MoveLoudspeaker(int from, int to)
{
    if (from < 0 || to < 0 || from >= m_loudspeakers.size() || to >= m_loudspeakers.size() || !m_loudspeakers.at(from))
        return;
    m_loudspeakers.move(from, to);
    emit LoudspeakerMoved(from, to);
    if (m_application)
        m_application->SetChanged(true);
}

// To be called once a reordering is complete. Linking objects are recalculated before
// ValidateLinking, because that one checks each link against the new source.
void AdditionalAmplifierGroup::LoudspeakerOrderUpdate()
{
    RenameAmplifierChannels();
    CalculateMechanics();
    CalculateLinkingObjects();
    ValidateLinking();
    emit LoudspeakerOrderChanged();
}

// Unique connections allow repeated calls for the same cabinet without slots running twice. Each
// connection added here needs its counterpart in DisconnectSignals, or it would stay active while
// SetLoudspeakerSeries exchanges descriptors.
void AdditionalAmplifierGroup::ConnectSignals(QSharedPointer<Loudspeaker> cabinet)
{
    if (!cabinet)
        return;
    Loudspeaker* c = cabinet.data();
    connect(c, &Loudspeaker::DescriptorChanged, this, &AdditionalAmplifierGroup::OnLoudspeakerDescriptorChanged,
        Qt::UniqueConnection);
    connect(c, &Loudspeaker::AmplifierChannelNeeded, this,
        &AdditionalAmplifierGroup::OnLoudspeakerAmplifierChannelNeeded, Qt::UniqueConnection);
    connect(c, &Loudspeaker::AmplifierChannelUnneeded, this,
        &AdditionalAmplifierGroup::OnAmplifierChannelUnneededByLoudspeaker, Qt::UniqueConnection);
    connect(c, &Loudspeaker::AmplifierChannelChanged, this,
        &AdditionalAmplifierGroup::OnLoudspeakerAmplifierChannelChanged, Qt::UniqueConnection);
    // Second connection to the same signal, made after the first one, so the possible amplifier
    // types are read before Modified is emitted.
    connect(c, &Loudspeaker::DescriptorChanged, this, &AdditionalAmplifierGroup::OnModified, Qt::UniqueConnection);
}

void AdditionalAmplifierGroup::DisconnectSignals(QSharedPointer<Loudspeaker> cabinet) const
{
    if (!cabinet)
        return;
    Loudspeaker* c = cabinet.data();
    disconnect(c, &Loudspeaker::DescriptorChanged, this, &AdditionalAmplifierGroup::OnLoudspeakerDescriptorChanged);
    disconnect(
        c, &Loudspeaker::AmplifierChannelNeeded, this, &AdditionalAmplifierGroup::OnLoudspeakerAmplifierChannelNeeded);
    disconnect(c, &Loudspeaker::AmplifierChannelUnneeded, this,
        &AdditionalAmplifierGroup::OnAmplifierChannelUnneededByLoudspeaker);
    disconnect(c, &Loudspeaker::AmplifierChannelChanged, this,
        &AdditionalAmplifierGroup::OnLoudspeakerAmplifierChannelChanged);
    disconnect(c, &Loudspeaker::DescriptorChanged, this, &AdditionalAmplifierGroup::OnModified);
}

// --- Linking ---------------------------------------------------------------------------------------------

QSharedPointer<Loudspeaker> AdditionalAmplifierGroup::GetSymmetricIndexLoudspeaker(
    QSharedPointer<Loudspeaker> cabinet) const
{
    // Mirrors the position around the middle of the list. Among five cabinets index 0 pairs with 4
    // and 1 with 3, while 2 would meet itself and gets null. A null cabinet or one from another
    // group also gives null.
    const int count = m_loudspeakers.size();
    const int index = cabinet ? m_loudspeakers.indexOf(cabinet) : -1;
    if (index < 0)
        return {};
    const int mirrored = count - 1 - index;
    if (mirrored < 0 || mirrored >= count || mirrored == index)
        return {};
    return m_loudspeakers.at(mirrored);
}

// Prepares who may be linked to whom, based on link mode and position; LinkCabinets and
// ValidateLinking rely on these sources. It does not link anything itself, though it can clear the
// linked flag. Modes other than symmetrical and sequential leave the cabinets untouched.
void AdditionalAmplifierGroup::CalculateLinkingObjects() const
{
    const int count = m_loudspeakers.size();
    if (GetLinkMode() == Trevalo::LinkModeSymmetrical)
    {
        // Walks the rear half, including the middle of an odd count. With five cabinets i runs
        // from 4 to 2: cabinet 4 takes 0 as its source, 3 takes 1, and 2 has no partner, so its
        // links are cleared.
        for (int i = count - 1; i >= count / 2; --i)
        {
            const QSharedPointer<Loudspeaker>& cabinet = m_loudspeakers.at(i);
            const QSharedPointer<Loudspeaker> partner = GetSymmetricIndexLoudspeaker(cabinet);
            if (!partner)
            {
                cabinet->SetLinkingSourceLoudspeaker(nullptr);
                cabinet->SetLinkingSinkLoudspeaker(nullptr);
                cabinet->SetLinked(false);
                continue;
            }
            cabinet->SetLinkingSourceLoudspeaker(partner.data());
            cabinet->SetLinkingSinkLoudspeaker(nullptr);
            // The front cabinet leads the pair, so it must not be linked itself; it only records
            // the rear one as its sink.
            partner->SetLinked(false);
            partner->SetLinkingSinkLoudspeaker(cabinet.data());
        }
        if (count > 1)
        {
            // Front cabinets may still have a source from an earlier sequential mode. It is
            // removed so that the pairs cannot form longer chains.
            for (int i = 0; i < count / 2; ++i)
            {
                m_loudspeakers.at(i)->SetLinkingSourceLoudspeaker(nullptr);
                m_loudspeakers.at(i)->SetLinked(false);
            }
        }
    }
    else if (GetLinkMode() == Trevalo::LinkModeSequential)
    {
        for (int i = 0; i < count; ++i)
        {
            const QSharedPointer<Loudspeaker>& cabinet = m_loudspeakers.at(i);
            const Trevalo::Mounting mounting = cabinet->GetMounting();
            const bool flown = mounting == Trevalo::MountingFlown || mounting == Trevalo::MountingFlownHorizontal
                || mounting == Trevalo::MountingFlownInstall;
            // The mounting decides the direction: a flown cabinet takes its source from the
            // previous object, others from the next one. The cast gives null if that neighbour is
            // not a cabinet, and the cabinet then has no source.
            auto* neighbour =
                qobject_cast<Loudspeaker*>(flown ? cabinet->GetPreviousObject() : cabinet->GetNextObject());
            cabinet->SetLinkingSourceLoudspeaker(neighbour);
            if (neighbour)
                neighbour->SetLinkingSinkLoudspeaker(cabinet.data());
        }
        if (count > 0)
            m_loudspeakers.last()->SetLinkingSinkLoudspeaker(nullptr);
    }
}

// Links as many cabinets as possible to the sources that CalculateLinkingObjects has set, so that
// must have run for the current order and link mode.
void AdditionalAmplifierGroup::LinkCabinets()
{
    const int count = m_loudspeakers.size();
    QList<QSharedPointer<Loudspeaker>> candidates;
    if (GetLinkMode() == Trevalo::LinkModeSymmetrical)
    {
        // Only the rear half is linked in symmetrical mode, as the front half supplies the
        // sources. With four cabinets these are 3 and 2.
        for (int i = count - 1; i >= count / 2; --i)
            candidates.append(m_loudspeakers.at(i));
    }
    else if (GetLinkMode() == Trevalo::LinkModeSequential)
    {
        candidates = m_loudspeakers;
    }
    // For a mode that is neither symmetrical nor sequential the list of candidates is empty and
    // nothing is linked.
    for (const QSharedPointer<Loudspeaker>& cabinet : candidates)
    {
        if (cabinet->CanBeLinked(cabinet->GetLinkingSourceLoudspeaker(), true))
            cabinet->SetLinked(true);
    }
}

// Dissolves links that no longer hold, for example after reordering, and never creates new ones.
// The operating state is changed during the loop and then put back to its former value, so calls
// from within another operation do not disturb it.
void AdditionalAmplifierGroup::ValidateLinking()
{
    const auto previous = m_application
        ? m_application->SetOperatingState(ApplicationExtended_Interface::OperatingStateLinkingCabinets)
        : ApplicationExtended_Interface::OperatingStateIdle;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers)
    {
        if (cabinet->IsLinked() && !cabinet->CanBeLinked(cabinet->GetLinkingSourceLoudspeaker(), false))
            cabinet->SetLinked(false);
    }
    if (m_application)
        m_application->SetOperatingState(previous);
    Project_Interface* project = GetProject();
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    // Removed links can change which channels are in use, so the texts about unused channels are
    // computed again after the loop.
    if (devices && devices->GetAmplifiersManager())
        devices->GetAmplifiersManager()->RecalculateUnusedChannelsStrings(false);
}

// True only if each cabinet has the switch. An empty group answers false explicitly, because
// all_of would return true for an empty range.
bool AdditionalAmplifierGroup::HasSwitch(int index) const
{
    if (m_loudspeakers.isEmpty())
        return false;
    return std::all_of(m_loudspeakers.cbegin(), m_loudspeakers.cend(),
        [index](const QSharedPointer<Loudspeaker>& cabinet) { return cabinet->HasSwitch(index); });
}

// Tells whether one description fits the whole group, by comparing each cabinet with the first. An
// empty group has no conflicting descriptions and answers true.
bool AdditionalAmplifierGroup::HasUniqueSwitchDescription(int index) const
{
    if (m_loudspeakers.isEmpty())
        return true;
    const QString first = m_loudspeakers.first()->GetSwitchDescription(index);
    return std::all_of(m_loudspeakers.cbegin(), m_loudspeakers.cend(),
        [index, &first](const auto& cabinet) { return cabinet->GetSwitchDescription(index) == first; });
}

bool AdditionalAmplifierGroup::IsSymmetric() const
{
    // Fixed answer that does not depend on the link mode: a group linked symmetrically also
    // returns false.
    return false;
}

QSet<FunctionGroup::FunctionGroupMode> AdditionalAmplifierGroup::GetValidFunctionGroupModes() const
{
    // No mode is valid for this kind of group, so the set is always empty.
    return {};
}

QString AdditionalAmplifierGroup::GetValidFilename() const
{
    return ValidFilename();
}

// --- Amplifiers, names and parts -------------------------------------------------------------------------

void AdditionalAmplifierGroup::NameAmplifiers(bool renameAll) const
{
    // Without a service provider or settings the naming falls back to mode 0.
    const QSharedPointer<ProjectSettings> settings =
        m_projectServiceProvider ? m_projectServiceProvider->GetProjectSettings() : nullptr;
    const int mode = settings ? static_cast<int>(settings->GetAmplifierNamingMode()) : 0;
    // Maps the remote id to the name given in this run. Several cabinets may be driven by one
    // amplifier, and the cache makes sure they do not use up several numbers.
    QHash<QString, QString> names;
    int counter = 0;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers)
    {
        AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
        Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
        if (!amplifier)
            continue;
        // Without renameAll, names that already exist are kept, and just the unnamed amplifiers
        // get one.
        if (!renameAll && !amplifier->GetName().isEmpty())
            continue;
        const QString key = channel->GetRemoteIdString();
        if (!names.contains(key))
        {
            const bool shared = amplifier->IsUsedInMultipleSourceGroups();
            QString name;
            switch (mode)
            {
            case 0:
                // Group name, cut to 9 characters, plus the remote id. A shared amplifier gets the
                // remote id alone, as the name of one group would mislead in the others.
                name = (shared ? QString() : GetName().left(9) + QLatin1Char(' ')) + key;
                break;
            case 1:
                if (shared)
                {
                    name = tr("Various");
                }
                else
                {
                    // Numbers cabinets, not amplifiers. If the first amplifier drives four
                    // cabinets and the second two, their ranges are "01-04" and "05-06".
                    const int driven = SourceGroup_Abstract::GetLoudspeakerCount(amplifier->GetRemoteId());
                    const QString range =
                        QStringLiteral("%1-%2").arg(TwoDigits(counter + 1), TwoDigits(counter + driven));
                    counter += driven;
                    name = QStringLiteral("%1 %2").arg(GetName().left(9), range);
                }
                break;
            case 2:
                // Numbers the amplifiers in order of appearance: two names in the cache make this
                // one "03". Shared amplifiers are in the cache too and take up a number.
                name = shared ? tr("Various")
                              : QStringLiteral("%1 %2").arg(GetName().left(12), TwoDigits(names.size() + 1));
                break;
            default:
                break;
            }
            names.insert(key, name);
        }
        amplifier->SetName(names.value(key));
    }
}

void AdditionalAmplifierGroup::RenameAmplifierChannels()
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers)
        RenameAmplifierChannel(cabinet.data());
}

// Builds a suffix from the one-based positions of the cabinets on the channel. A linked cabinet is
// skipped, because the channel is named through the cabinet it is linked to.
void AdditionalAmplifierGroup::RenameAmplifierChannel(const Loudspeaker* cabinet)
{
    if (!cabinet || cabinet->IsLinked())
        return;
    const int position = GetOrderIndexOfLoudspeaker(cabinet) + 1;
    const QList<Loudspeaker*> linked = cabinet->GetLinkedCabinets();
    int last = 0;
    // The order of the linked cabinets is not assumed, so the highest position is searched for.
    for (const Loudspeaker* other : linked)
        last = std::max(last, GetOrderIndexOfLoudspeaker(other) + 1);
    QString suffix = QLatin1Char(' ') + TwoDigits(position);
    // Cabinet 1 alone gives " 01", together with cabinet 2 " 01+02", and with cabinets 2 to 4 "
    // 01-04". The plus sign stands for exactly one linked cabinet, the dash for several.
    if (!linked.isEmpty())
        suffix += (linked.size() == 1 ? QLatin1Char('+') : QLatin1Char('-')) + TwoDigits(last);
    if (AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel())
        channel->SetChannelName(GetName(), suffix);
}

void AdditionalAmplifierGroup::ReadPossibleAmplifierTypesFromKvRemLib()
{
    QSet<QString> common;
    for (int i = 0; i < m_loudspeakers.size(); ++i)
    {
        const QStringList types = m_loudspeakers.at(i)->ReadPossibleAmplifierTypesFromKvRemLib(true);
        if (types.isEmpty())
            continue;
        const QSet<QString> set(types.cbegin(), types.cend());
        if (i == 0)
            common = set;
        else
            common.intersect(set);
    }
    QStringList list(common.cbegin(), common.cend());
    // Sorted in descending order, because a set has no dependable order and the list would
    // otherwise vary between runs. "Wren" is then moved to the end regardless of the alphabet.
    std::sort(list.begin(), list.end(), std::greater<QString>());
    if (list.removeAll(QStringLiteral("Wren")) > 0)
        list.append(QStringLiteral("Wren"));
    SetPossibleAmplifierTypes(list);
}

void AdditionalAmplifierGroup::SetAmplifierInputMode(Amplifier::DeviceInputMode mode)
{
    SetInputTypeOfAmplifiers(m_loudspeakers, mode);
}

void AdditionalAmplifierGroup::SetAmplifierInputSource(int inputSource)
{
    SetInputSourceOfChannels(m_loudspeakers, inputSource);
}

// Settles the options of the base for this kind of group, including mixed output modes, as the
// cabinets may have different descriptors.
void AdditionalAmplifierGroup::ConfigureDevices(bool update, RemoteAddress* address)
{
    SourceGroup_Abstract::ConfigureDevices(
        update, address, /*reverse=*/false, /*completeSet=*/true, /*mixedOutputModes=*/true);
}

// The amplifier of the first cabinet must support it, and so must the series. Without a cabinet,
// channel or amplifier the answer is false.
bool AdditionalAmplifierGroup::SupportsCablefit() const
{
    if (m_loudspeakers.isEmpty())
        return false;
    AmplifierOutputChannel* channel = m_loudspeakers.first()->GetAmplifierOutputChannel();
    if (!channel || !channel->GetAmplifier() || !channel->GetAmplifier()->SupportsCablefit())
        return false;
    // The placeholder cannot answer for a mixed group, so the series of each cabinet is asked; a
    // single one without support makes the answer false.
    if (m_usesMixedLoudspeakerSeries)
    {
        return std::all_of(m_loudspeakers.cbegin(), m_loudspeakers.cend(), [](const auto& cabinet) {
            auto* series = qobject_cast<LoudspeakerSeries_Interface*>(cabinet->GetLoudspeakerSeries());
            return series && series->SupportsCablefit();
        });
    }
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries());
    return !series || series->SupportsCablefit();
}

void AdditionalAmplifierGroup::FillSnapshot(Snapshot* snapshot) const
{
    // Determined once for the group and passed to each cabinet, so all of them enter the snapshot
    // with the same setting.
    const bool cablefit = SupportsCablefit();
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers)
        cabinet->FillSnapshot(snapshot, cablefit, -1);
}

// Combines three sources: the series, the cabinets and the amplifier channels. The value -1 means
// that a series has no answer of its own for this part.
int AdditionalAmplifierGroup::GetPartCount(const QString& partNumber) const
{
    int count = -1;
    if (auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries()))
    {
        count = series->GetPartCount(this, partNumber);
    }
    else
    {
        // Without a series object to ask, the series of the cabinets are asked one after the
        // other, and the first real answer counts for the whole group. Adding them up would count
        // parts repeatedly, as each series is given the whole group.
        for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers)
        {
            auto* own = qobject_cast<LoudspeakerSeries_Interface*>(cabinet->GetLoudspeakerSeries());
            if (!own)
                continue;
            const int value = own->GetPartCount(this, partNumber);
            if (value != -1)
                return value;
        }
    }
    // A part with a name known to the application is treated as a device, and its count comes from
    // the channels. A part without a name is counted by comparing part numbers, unless the series
    // has already answered.
    const QString name = m_application ? m_application->GetPartName(partNumber) : QString();
    if (name.isEmpty())
    {
        if (count == -1)
            count = static_cast<int>(std::count_if(m_loudspeakers.cbegin(), m_loudspeakers.cend(),
                [&partNumber](const auto& cabinet) { return cabinet->GetPartNumber() == partNumber; }));
        return count;
    }
    return GetChannelCount(Trevalo::DeviceModelFromString(name), RemoteId(0, 0));
}

// Maps cabinets to the output channel that feeds their amplifier. Linked cabinets and those
// without a channel are missing from the result, so callers must not expect an entry for each one.
QHash<Loudspeaker*, IoChannel*> AdditionalAmplifierGroup::GetOutputChannelToCabinetMapping() const
{
    QHash<Loudspeaker*, IoChannel*> mapping;
    Project_Interface* project = GetProject();
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    IoChannelConnectorsManager* connectors = devices ? devices->GetIoChannelConnectorsManager() : nullptr;
    if (!connectors)
        return mapping;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers)
    {
        if (!cabinet || cabinet->IsLinked() || !cabinet->GetAmplifierOutputChannel())
            continue;
        for (IoChannel* input : cabinet->GetAmplifierOutputChannel()->GetAmplifierInputChannels())
        {
            const auto inputConnectors = input ? input->GetConnectors(false) : decltype(input->GetConnectors(false))();
            // The key is the cabinet, and QHash replaces an existing value on insert: if several
            // inputs are connected, the last of them determines the entry.
            if (!inputConnectors.isEmpty())
                mapping.insert(cabinet.data(), connectors->GetLastOutputChannel(inputConnectors.last()));
        }
    }
    return mapping;
}

// --- Slots -----------------------------------------------------------------------------------------------

void AdditionalAmplifierGroup::OnNameChanged()
{
    // The channel names begin with the name of the group, so they have to follow when it changes.
    RenameAmplifierChannels();
}

void AdditionalAmplifierGroup::OnLoudspeakerDescriptorChanged()
{
    // The new descriptor may allow other amplifiers, which can change the selection for the whole
    // group.
    ReadPossibleAmplifierTypesFromKvRemLib();
}

void AdditionalAmplifierGroup::OnAmplifierChannelUnneededByLoudspeaker(Loudspeaker* loudspeaker, bool unneededByLinking)
{
    // Passes the request on as a signal of the group, so receivers need not connect to single
    // cabinets.
    emit AmplifierChannelUnneededByLoudspeaker(loudspeaker, unneededByLinking);
}

void AdditionalAmplifierGroup::OnModified()
{
    emit Modified();
}

// --- Project file ----------------------------------------------------------------------------------------

quint64 AdditionalAmplifierGroup::Write(const QString& connectionName, bool exportMode) const
{
    // The id is needed for storing the cabinets below. An id of 0 means failure, and this method
    // reports its own failures in the same way.
    const quint64 id = SourceGroup_Abstract::Write(connectionName, exportMode);
    if (id == 0)
        return 0;
    const auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries());
    // Stores the same marker as the XML form: the name of the series, or "mixed" if there is no
    // single one. Read chooses the series by this text.
    if (!UpdateOwnColumn(connectionName, QStringLiteral("SourceGroupsAdditionalData"), QStringLiteral("System"),
            !m_usesMixedLoudspeakerSeries && series ? series->GetName() : QStringLiteral("mixed")))
        return 0;
    // Gives unnamed amplifiers a name before the cabinets are stored. Although the method is
    // const, this changes the amplifiers of the project.
    NameAmplifiers(false);
    return WriteStoredCabinets(connectionName, id) ? id : 0;
}

// Restores the group from the database in a fixed order: base data, own row, series, cabinets,
// links, then the values derived from them. The row is read by column position, so the numbers
// below must match the column order selected by SelectOwnRow.
bool AdditionalAmplifierGroup::Read(const QString& connectionName)
{
    if (!SourceGroup_Abstract::Read(connectionName))
        return false;
    QSqlQuery query;
    if (!SelectOwnRow(connectionName, query))
        return false;
    // A missing row is not an error: the data read by the base stays, and the rest is left as it
    // was.
    if (!query.isValid())
        return true;

    SetNameDirectly(query.value(2).toString());
    const QString system = query.value(3).toString();
    m_usesMixedLoudspeakerSeries = system == QLatin1String("mixed");
    {
        const QSignalBlocker blocker(this);
        if (m_usesMixedLoudspeakerSeries)
        {
            SourceGroup_Abstract::SetLoudspeakerSeries(&m_mixedLoudspeakerSeries);
        }
        else
        {
            const QList<LoudspeakerSeries_Interface*> series = GetLoudspeakerSeriesList(system, false);
            // An unknown series is stored as null here. ReadCabinets then finds no series either,
            // and fails with a message as soon as there is a cabinet to read.
            SourceGroup_Abstract::SetLoudspeakerSeries(
                series.isEmpty() ? nullptr : dynamic_cast<QObject*>(series.first()));
        }
    }

    // Starts with the current default and is replaced only if both columns hold numbers, with the
    // device at least 1 and the subnet at least 0. Empty columns therefore keep the default.
    RemoteId candidate = GetDefaultRemoteId();
    bool subnetOk = false;
    bool deviceOk = false;
    const int subnet = query.value(9).toInt(&subnetOk);
    const int device = query.value(10).toInt(&deviceOk);
    if (subnetOk && deviceOk && device >= 1 && subnet >= 0)
        candidate = RemoteId(static_cast<unsigned char>(subnet % 256), static_cast<unsigned char>(device % 256));

    {
        const QSignalBlocker blocker(this);
        SetShowInCollisionView(query.value(11).toBool());
    }
    const QDateTime changed = StoredChangeDate(query.value(22));
    // The constructor has set the current time; an unreadable stored date leaves that in place.
    if (changed.isValid())
        SetRemarkableChangeDate(changed);
    SetFunctionGroupDirectly(query.value(28).toInt());

    if (!ReadCabinets(connectionName, system))
        return false;
    // Must follow ReadCabinets, because links can only be restored between cabinets that exist. A
    // negative result means failure.
    if (ReadLoudspeakerLinks(connectionName) < 0)
        return false;

    // The first cabinet stands for the group: the type of its amplifier becomes the amplifier
    // type, and its remote id fills in if no valid one was found so far.
    if (!m_loudspeakers.isEmpty())
    {
        if (AmplifierOutputChannel* channel = m_loudspeakers.first()->GetAmplifierOutputChannel())
        {
            if (channel->GetAmplifier())
                SetAmplifierTypeDirectly(channel->GetAmplifier()->GetDeviceModel());
            if (!candidate.isValidId() && channel->GetAmplifier())
                candidate = channel->GetAmplifier()->GetRemoteId();
        }
    }
    if (candidate.isValidId())
        SetDefaultRemoteIdDirectly(candidate);

    emit Reset();
    CalculateMechanics();
    CalculateLinkingObjects();
    return true;
}

// Rebuilds the cabinet list from the stored rows. The rows are selected before the old cabinets
// are cleared, so a failed query leaves the group unchanged. If a row cannot be matched later on,
// the cabinets read up to then remain in the list and false is returned.
bool AdditionalAmplifierGroup::ReadCabinets(const QString& connectionName, const QString& seriesName)
{
    QSqlQuery query;
    if (!SelectOwnCabinetRows(connectionName, query))
        return false;
    ClearLoudspeakers(true);
    const QList<LoudspeakerSeries_Interface*> seriesList =
        GetLoudspeakerSeriesList(seriesName, m_usesMixedLoudspeakerSeries);
    while (query.next())
    {
        const quint64 cabinetId = query.value(0).toULongLong();
        const int orderIndex = query.value(3).toInt();
        bool done = false;
        // Tries one series after the other until one offers the cabinet. A single series gives one
        // attempt, a mixed group as many as there are suitable series.
        for (LoudspeakerSeries_Interface* series : seriesList)
        {
            if (!series)
                continue;
            QString name = query.value(1).toString();
            // Stays -1 if the row contains a name, so that the setup is derived from the speaker
            // id only for rows without one.
            int speakerId = -1;
            if (name.isEmpty())
            {
                // The remote-control program wrote the row: the speaker id
                // names the cabinet model.
                speakerId = query.value(4).toInt();
                for (QObject* object : series->GetLoudspeakerDescriptors(AdditionalAmplifierFlag))
                {
                    auto* descriptor = qobject_cast<LoudspeakerDescriptor_Interface*>(object);
                    if (descriptor && descriptor->GetSpeakerIds().contains(speakerId))
                    {
                        name = descriptor->GetName();
                        break;
                    }
                }
            }
            QObject* descriptor = name.isEmpty() ? nullptr : series->GetLoudspeakerDescriptor(name);
            if (!descriptor)
                continue;
            QSharedPointer<Loudspeaker> cabinet = CreateOwnLoudspeaker();
            // The descriptor is set before the stored values are read, so the cabinet already
            // knows its model when Read fills in the details.
            cabinet->SetDescriptor(descriptor, /*validateOutputMode=*/true, /*validateLinking=*/true);
            cabinet->SetMounting(Trevalo::MountingStacked);
            // Set before Read, which is given just the connection and no id of the cabinet.
            cabinet->SetUniqueId(cabinetId);
            cabinet->Read(connectionName);
            if (speakerId >= 0)
                cabinet->SetLoudspeakerSetupBySpeakerId(speakerId);
            if (orderIndex == 1)
            {
                // Connected only after all values are set, so reading does not trigger the slots
                // of the group.
                m_loudspeakers.append(cabinet);
                ConnectSignals(cabinet);
            }
            else
            {
                cabinet->ClearUniqueIds();
            }
            done = true;
            break;
        }
        if (!done)
        {
            const QString name = query.value(1).toString();
            // Separates two causes for the user: no suitable series is loaded at all, or the
            // loaded ones do not offer this cabinet. A row without a name is reported by its
            // speaker id.
            SetReadFailureReason(seriesList.isEmpty() ? tr("The series '%1' is not loaded.").arg(seriesName)
                                                      : tr("The cabinet '%1' is not offered by a loaded series.")
                                                            .arg(name.isEmpty() ? query.value(4).toString() : name));
            return false;
        }
    }
    return true;
}
