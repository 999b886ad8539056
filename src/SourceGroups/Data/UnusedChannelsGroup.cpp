/*
 * Keeps a list of pseudo cabinets that stand for unused amplifier channels, so that these can be
 * counted, stored and read back as a source group. SetUnusedChannels replaces the list and
 * AddChannel extends it; both build cabinets through AddChannelCabinet, which picks one of two
 * models by the channel's output mode. AssignLoudspeakerSeries looks the models up in the series
 * plug-ins at Initialize, at an application reset and before cabinets are read. A cabinet made
 * while its model is missing has no descriptor, and Write leaves it out. Reading goes the other
 * way, from the stored speaker id to the model.
 */
#include "SourceGroups/Data/UnusedChannelsGroup.h"

#include "Common/Controller/ApplicationSignals.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Project/Controller/ProjectDbAccess.h"

#include <QPair>
#include <QSet>
#include <QSignalBlocker>
#include <QSqlQuery>

#include <algorithm>

namespace
{
// The series names are plug-in lookup keys and also what the lists of missing series report.
// Descriptor names are compared exactly, so a changed spelling makes the model count as not
// loaded.
const QString LinearSeriesName = QStringLiteral("Obsidian");
const QString LinearDescriptorName = QStringLiteral("Linear");
// The stage-monitor series (Pyrite) files itself under this name.
const QString MonitorSeriesName = QStringLiteral("Monitors");
const QString MonitorDescriptorName = QStringLiteral("Pyrite-B-act-70x50");

// Speaker ids of the stored pseudo cabinets; the monitor model has two.
constexpr int LinearSpeakerId = 6;
constexpr int MonitorSpeakerId = 11;
constexpr int MonitorSpeakerIdOther = 37;

// A null amplifier counts as not two-way active, which leads callers to the linear model.
bool IsTwoWayActive(const Amplifier* amplifier, int channel)
{
    return amplifier
        && amplifier->GetOutputModeOnChannel(channel) == static_cast<int>(Trevalo::AmplifierOutputModeTwoWayActive);
}

// The first descriptor of the series for additional amplifier groups with
// that name; null when the series or the descriptor is not loaded.
QObject* FindDescriptor(const QString& seriesName, const QString& descriptorName)
{
    // The cast yields null both for a plug-in that is not there and for one that does not
    // implement the series interface.
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(PluginProvider::GetInstance()->GetPlugin(seriesName));
    if (!series)
        return nullptr;
    for (QObject* object : series->GetLoudspeakerDescriptors(Trevalo::DescriptorAdditionalAmplifier))
    {
        auto* descriptor = qobject_cast<LoudspeakerDescriptor_Interface*>(object);
        if (descriptor && descriptor->GetName() == descriptorName)
            return object;
    }
    return nullptr;
}
} // namespace

UnusedChannelsGroup::UnusedChannelsGroup(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : SourceGroup_Abstract(application, projectServiceProvider, parent)
{
    m_mixedLoudspeakerSeries.setObjectName(QStringLiteral("MixedSeries"));
    SetType(Trevalo::SourceGroupUnusedChannels);
    SetNameDirectly(QStringLiteral("Unused channels"));
    SetLoudspeakerSeries(&m_mixedLoudspeakerSeries);
    SetRemarkableChangeDate(QDateTime::currentDateTimeUtc());
    // Both relays end in Modified: a changed channel count reports a modification, and so does the
    // Reset at the end of a successful Read.
    connect(this, &UnusedChannelsGroup::UnusedChannelCountChanged, this, &SourceGroup_Abstract::Modified);
    connect(this, &SourceGroup_Abstract::Reset, this, &SourceGroup_Abstract::Modified);
    // Without an application or its signals there is no connection, and the models are then looked
    // up only by Initialize and by reading cabinets.
    if (ApplicationSignals* heard = application ? application->GetSignals() : nullptr)
        connect(heard, &ApplicationSignals::ApplicationReset, this, &UnusedChannelsGroup::OnApplicationReset);
}

UnusedChannelsGroup::~UnusedChannelsGroup() = default;

UnusedChannelsGroup& UnusedChannelsGroup::operator=(const UnusedChannelsGroup& other)
{
    // Without this check a self-assignment would empty the list in ClearChannels before it is
    // copied.
    if (this == &other)
        return *this;
    SourceGroup_Abstract::operator=(other);
    // The series has to be this object's own member, whatever the base assignment left behind; a
    // pointer to the member of the other group would dangle once that group is gone.
    SetLoudspeakerSeries(&m_mixedLoudspeakerSeries);
    ClearChannels();
    m_loudspeakers = CopyLoudspeakers(other.m_loudspeakers);
    const QSignalBlocker blocker(this);
    CalculateRiggingList();
    return *this;
}

void UnusedChannelsGroup::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& services)
{
    SetProjectServiceProviderWithCabinets(services);
}

void UnusedChannelsGroup::GenerateNewUniqueIds()
{
    GenerateNewUniqueIdsWithCabinets();
}

void UnusedChannelsGroup::Initialize()
{
    SourceGroup_Abstract::Initialize();
    AssignLoudspeakerSeries();
}

// Returns the row id, or 0 on failure. An empty group writes no row and returns 1, so that value
// means success and must not be taken for an id.
quint64 UnusedChannelsGroup::Write(const QString& connectionName, bool exportMode) const
{
    if (m_loudspeakers.isEmpty())
        return 1;
    const quint64 id = SourceGroup_Abstract::Write(connectionName, exportMode);
    if (id == 0)
        return 0;
    if (!UpdateOwnColumn(connectionName, QStringLiteral("SourceGroupsAdditionalData"), QStringLiteral("System"),
            QStringLiteral("mixed")))
        return 0;
    // A pseudo cabinet without its model has no row that could be bound
    // again; it is left out (GetSeriesMissingForWrite names why) rather
    // than failing the whole save over a channel nobody uses.
    int position = 1;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers)
    {
        if (!cabinet || !cabinet->GetDescriptor())
            continue;
        // The position advances only for cabinets that are written, so the stored numbers have no
        // gaps: of three cabinets with the second lacking its model, the first gets 1 and the
        // third gets 2.
        if (cabinet->Write(connectionName, id, position++, 1) == 0)
            return 0;
    }
    return id;
}

bool UnusedChannelsGroup::Read(const QString& connectionName)
{
    if (!SourceGroup_Abstract::Read(connectionName))
        return false;
    QSqlQuery query;
    if (!SelectOwnRow(connectionName, query))
        return false;
    // SelectOwnRow has to leave the query on its row, since no next() is called here. Having no
    // row is a success: the group and its cabinets stay as they are and no Reset is sent.
    if (!query.isValid())
        return true;
    SetNameDirectly(query.value(2).toString());
    {
        // The blocker has its own scope so that it silences only this setter; if it lived to the
        // end of the method, the Reset below would be lost.
        const QSignalBlocker blocker(this);
        SetShowInCollisionView(false);
    }
    // A missing or unreadable date keeps the one the group already has.
    const QDateTime changed = StoredChangeDate(query.value(22));
    if (changed.isValid())
        SetRemarkableChangeDate(changed);
    SetFunctionGroupDirectly(0);
    // On failure no Reset is sent, though the cabinets whose model is loaded are already in the
    // list.
    if (!ReadCabinets(connectionName))
        return false;
    emit Reset();
    return true;
}

// The flags make no difference: the whole list is returned in either case.
QList<QSharedPointer<Loudspeaker>> UnusedChannelsGroup::GetAllLoudspeakers(
    bool includeLinked, bool includeChildren) const
{
    Q_UNUSED(includeLinked)
    Q_UNUSED(includeChildren)
    return m_loudspeakers;
}

void UnusedChannelsGroup::SetAllLoudspeakers(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    // The lists are compared by pointer, so equal cabinets in different objects count as a change.
    if (cabinets != m_loudspeakers)
        m_loudspeakers = cabinets;
}

// Stays 0 even while pseudo cabinets are held; GetChannelCount gives their number.
int UnusedChannelsGroup::GetLoudspeakerCount() const
{
    return 0;
}

int UnusedChannelsGroup::GetMaxLoudspeakerCount()
{
    return 0;
}

bool UnusedChannelsGroup::IsSymmetric() const
{
    return false;
}

QList<QObject*> UnusedChannelsGroup::GetAllowedLoudspeakerDescriptors(int index)
{
    Q_UNUSED(index)
    return {};
}

QSharedPointer<Loudspeaker> UnusedChannelsGroup::GetSymmetricIndexLoudspeaker(QSharedPointer<Loudspeaker> cabinet) const
{
    Q_UNUSED(cabinet)
    return {};
}

QHash<Loudspeaker*, IoChannel*> UnusedChannelsGroup::GetOutputChannelToCabinetMapping() const
{
    return {};
}

QSet<FunctionGroup::FunctionGroupMode> UnusedChannelsGroup::GetValidFunctionGroupModes() const
{
    return {};
}

// From here to RenameAmplifierChannels the bodies are empty: calls meant for real cabinets leave
// the pseudo cabinets and their amplifiers untouched.
void UnusedChannelsGroup::FillSnapshot(Snapshot* snapshot) const
{
    Q_UNUSED(snapshot)
}

void UnusedChannelsGroup::SetAmplifierInputMode(Amplifier::DeviceInputMode mode)
{
    Q_UNUSED(mode)
}

void UnusedChannelsGroup::SetAmplifierInputSource(int inputSource)
{
    Q_UNUSED(inputSource)
}

void UnusedChannelsGroup::ReadPossibleAmplifierTypesFromKvRemLib() {}

void UnusedChannelsGroup::ConfigureDevices(bool update, RemoteAddress* address)
{
    Q_UNUSED(update)
    Q_UNUSED(address)
}

void UnusedChannelsGroup::SetLoudspeakerCount(int count)
{
    Q_UNUSED(count)
}

// Does not empty the list; ClearChannels does that.
void UnusedChannelsGroup::ClearLoudspeakers(bool alsoInPartner)
{
    Q_UNUSED(alsoInPartner)
}

void UnusedChannelsGroup::LinkCabinets() {}

void UnusedChannelsGroup::ValidateLinking() {}

void UnusedChannelsGroup::AddLoudspeaker(int templateIndex, int insertIndex)
{
    Q_UNUSED(templateIndex)
    Q_UNUSED(insertIndex)
}

void UnusedChannelsGroup::RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet, bool alsoInPartner)
{
    Q_UNUSED(cabinet)
    Q_UNUSED(alsoInPartner)
}

void UnusedChannelsGroup::LoudspeakerCountUpdate(int oldCount, int newCount, bool emitSignal)
{
    Q_UNUSED(oldCount)
    Q_UNUSED(newCount)
    Q_UNUSED(emitSignal)
}

void UnusedChannelsGroup::MoveLoudspeaker(int from, int to)
{
    Q_UNUSED(from)
    Q_UNUSED(to)
}

void UnusedChannelsGroup::LoudspeakerOrderUpdate() {}

void UnusedChannelsGroup::NameAmplifiers(bool renameAll) const
{
    Q_UNUSED(renameAll)
}

void UnusedChannelsGroup::CalculateLinkingObjects() const {}

void UnusedChannelsGroup::ConnectSignals(QSharedPointer<Loudspeaker> cabinet)
{
    Q_UNUSED(cabinet)
}

void UnusedChannelsGroup::DisconnectSignals(QSharedPointer<Loudspeaker> cabinet) const
{
    Q_UNUSED(cabinet)
}

void UnusedChannelsGroup::RenameAmplifierChannel(const Loudspeaker* cabinet)
{
    Q_UNUSED(cabinet)
}

void UnusedChannelsGroup::RenameAmplifierChannels() {}

// Replaces the list. A channel is identified by amplifier and address together: the same pair
// given twice yields one cabinet, while one address with two amplifiers can yield two.
void UnusedChannelsGroup::SetUnusedChannels(QMultiMap<RemoteAddress, Amplifier*> channels)
{
    {
        // ClearChannels and AddChannelCabinet each emit the count. For three new channels,
        // receivers would see 0, 1, 2 and 3; with the blocker they get a single 3, sent after its
        // scope has ended.
        const QSignalBlocker blocker(this);
        ClearChannels();
        // The channels held are the ones added here: a set finds them
        // without a search of every pseudo cabinet per channel.
        QSet<QPair<Amplifier*, RemoteAddress>> held;
        for (auto it = channels.cbegin(); it != channels.cend(); ++it)
        {
            const QPair<Amplifier*, RemoteAddress> channel(it.value(), it.key());
            if (!held.contains(channel) && AddChannelCabinet(it.value(), it.key()))
                held.insert(channel);
        }
    }
    // The count can be lower than the number of entries passed in, as duplicates, null amplifiers
    // and channels the amplifier does not have are dropped.
    emit UnusedChannelCountChanged(m_loudspeakers.size());
}

// Adds one channel to those held. If the same amplifier and address are already there, it returns
// without a signal.
void UnusedChannelsGroup::AddChannel(Amplifier* amplifier, const RemoteAddress& address)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers)
    {
        AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
        if (channel && channel->GetAmplifier() == amplifier && channel->GetRemoteAddress() == address)
            return;
    }
    (void)AddChannelCabinet(amplifier, address); // nothing to add is no failure
}

// Returns false, with the list unchanged, when there is no amplifier or it has no such channel. It
// does not look for duplicates; callers do that first.
bool UnusedChannelsGroup::AddChannelCabinet(Amplifier* amplifier, const RemoteAddress& address)
{
    if (!amplifier)
        return false;
    // Only the channel part of the address selects the output; the full address is stored on the
    // channel further down, where AddChannel and GetUnusedChannels read it.
    AmplifierOutputChannel* channel = amplifier->GetAmplifierOutputChannel(static_cast<int>(address.GetChannel()));
    if (!channel)
        return false;
    QSharedPointer<Loudspeaker> cabinet = CreateOwnLoudspeaker();
    // The mode has to be read before SetSpeakerId hands the channel the model's default output
    // mode. A two-way active channel gets the monitor model, one in another mode the linear model.
    const bool twoWayActive = IsTwoWayActive(amplifier, static_cast<int>(address.GetChannel()));
    cabinet->SetDescriptor(twoWayActive ? m_monitorDescriptor : m_linearDescriptor, true, true);
    // Without its model the pseudo cabinet has no speaker id and no output
    // mode (-1 each); the channel keeps its own.
    if (cabinet->GetDescriptor())
        channel->SetSpeakerId(cabinet->GetSpeakerId(), cabinet->GetDefaultOutputMode(), false);
    channel->SetRemoteAddress(address);
    cabinet->SetAmplifierChannel(channel);
    cabinet->SetMounting(Trevalo::MountingStacked);
    m_loudspeakers.append(cabinet);
    emit UnusedChannelCountChanged(m_loudspeakers.size());
    return true;
}

// Each cabinet gives up its unique ids before its pointer is released, so one that is still held
// elsewhere lives on without them. The count of 0 is emitted even if the list was already empty.
void UnusedChannelsGroup::ClearChannels()
{
    while (!m_loudspeakers.isEmpty())
    {
        QSharedPointer<Loudspeaker> cabinet = m_loudspeakers.takeLast();
        cabinet->ClearUniqueIds();
    }
    emit UnusedChannelCountChanged(0);
}

// A lookup that finds nothing keeps the descriptor found earlier. Cabinets already in the list are
// not touched; a new model serves those created afterwards.
void UnusedChannelsGroup::AssignLoudspeakerSeries()
{
    if (QObject* linear = FindDescriptor(LinearSeriesName, LinearDescriptorName))
        m_linearDescriptor = linear;
    if (QObject* monitor = FindDescriptor(MonitorSeriesName, MonitorDescriptorName))
        m_monitorDescriptor = monitor;
}

QList<RemoteAddress> UnusedChannelsGroup::GetUnusedChannels() const
{
    QList<RemoteAddress> addresses;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers)
    {
        // A cabinet without an output channel is passed over, so the result can be shorter than
        // the count from GetChannelCount.
        if (AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel())
            addresses.append(channel->GetRemoteAddress());
    }
    return addresses;
}

// Counts the whole list, whatever model, subnet or device is asked for.
int UnusedChannelsGroup::GetChannelCount(const QString& model, int subnet, int device) const
{
    Q_UNUSED(model)
    Q_UNUSED(subnet)
    Q_UNUSED(device)
    return m_loudspeakers.size();
}

bool UnusedChannelsGroup::ReadCabinets(const QString& connectionName)
{
    QSqlQuery query;
    // The rows are selected before the list is cleared, so a failed query leaves the present
    // cabinets in place.
    if (!SelectOwnCabinetRows(connectionName, query))
        return false;
    ClearChannels();
    AssignLoudspeakerSeries();
    m_seriesNotLoaded.clear();
    // A row whose model is not loaded is left out and the read fails in the
    // end; rows of a model that is loaded are read all the same.
    while (query.next())
    {
        if (query.value(3).toInt() != 1)
            continue;
        QObject* descriptor = nullptr;
        QString seriesName;
        switch (query.value(4).toInt())
        {
        case LinearSpeakerId:
            descriptor = m_linearDescriptor;
            seriesName = LinearSeriesName;
            break;
        case MonitorSpeakerId:
        case MonitorSpeakerIdOther:
            descriptor = m_monitorDescriptor;
            seriesName = MonitorSeriesName;
            break;
        // A row with another speaker id is skipped without making the read fail, unlike a known id
        // whose model is not loaded.
        default:
            continue;
        }
        if (!descriptor)
        {
            // Each series is named once, however many rows need it.
            if (!m_seriesNotLoaded.contains(seriesName))
                m_seriesNotLoaded.append(seriesName);
            continue;
        }
        QSharedPointer<Loudspeaker> cabinet = CreateOwnLoudspeaker();
        cabinet->SetDescriptor(descriptor, /*validateOutputMode=*/true, /*validateLinking=*/true);
        cabinet->SetMounting(Trevalo::MountingStacked);
        // Read is given only the connection, so the id from the row must be set before it.
        cabinet->SetUniqueId(query.value(0).toULongLong());
        cabinet->Read(connectionName);
        m_loudspeakers.append(cabinet);
    }
    if (m_seriesNotLoaded.isEmpty())
        return true;
    // The separator supplies the inner quotes and the text the outer ones: names A and B come out
    // as 'A', 'B'.
    SetReadFailureReason(tr("The series '%1' is not loaded.").arg(m_seriesNotLoaded.join(QStringLiteral("', '"))));
    return false;
}

// Reflects the last reading of cabinets; a series loaded since then stays listed until the next
// one.
QStringList UnusedChannelsGroup::GetSeriesNotLoaded() const
{
    return m_seriesNotLoaded;
}

// Names the series behind the cabinets that Write would leave out, each once.
QStringList UnusedChannelsGroup::GetSeriesMissingForWrite() const
{
    QStringList missing;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers)
    {
        if (!cabinet || cabinet->GetDescriptor())
            continue;
        const AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
        // Repeats the choice made in AddChannelCabinet, using the channel's current mode. This
        // works because a channel whose model was missing kept its own mode there. A cabinet
        // without a channel counts as linear.
        const bool monitor =
            channel && IsTwoWayActive(channel->GetAmplifier(), static_cast<int>(channel->GetChannelId()));
        const QString& series = monitor ? MonitorSeriesName : LinearSeriesName;
        if (!missing.contains(series))
            missing.append(series);
    }
    return missing;
}

// Counts cabinets, not series: five linear channels without their model give 5 here but one name
// in GetSeriesMissingForWrite.
int UnusedChannelsGroup::GetChannelCountWithoutModel() const
{
    return static_cast<int>(std::count_if(m_loudspeakers.cbegin(), m_loudspeakers.cend(),
        [](const QSharedPointer<Loudspeaker>& cabinet) { return cabinet && !cabinet->GetDescriptor(); }));
}

QObject* UnusedChannelsGroup::GetMonitorDescriptor() const
{
    return m_monitorDescriptor;
}

QObject* UnusedChannelsGroup::GetLinearDescriptor() const
{
    return m_linearDescriptor;
}

void UnusedChannelsGroup::OnApplicationReset()
{
    AssignLoudspeakerSeries();
}

void UnusedChannelsGroup::OnNameChanged() {}
