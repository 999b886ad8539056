/*
 * Links cabinets into chains that share one amplifier output channel, finds the amplifier types
 * and neighbouring parts that suit a cabinet, and writes its settings into a snapshot. A cabinet
 * can point to a source and a sink, and m_linked says whether the link to the source is in use.
 * The shared channel belongs to the head, the first cabinet reached through the sources that is
 * not linked itself, and SetLinked hands it to the rest. ValidateLinking drops a link once
 * CanBeLinked no longer holds. The walks along a chain remember the cabinets they passed, so
 * pointers that form a loop cannot trap them.
 */
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSupport.h"
#include "Project/Data/ProjectSettings.h"
#include "Common/Controller/Common.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Registered.h"
#include "Common/Controller/SnapshotEntryFactory_Interface.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Mechanics/Data/RiggingHardwareDescriptor_Interface.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>

using namespace LoudspeakerSupport;

// --- Linking ------------------------------------------------------------------------------------

bool Loudspeaker::IsLinked() const
{
    return m_linked;
}

// A source can be set while IsLinked is still false. The pointer only names the possible partner,
// and the channel is taken over from it only once the link is in use.
QPointer<Loudspeaker> Loudspeaker::GetLinkingSourceLoudspeaker() const
{
    return m_linkingSource;
}

QPointer<Loudspeaker> Loudspeaker::GetLinkingSinkLoudspeaker() const
{
    return m_linkingSink;
}

// Changes the upstream neighbour. Setting the same source again, or null over null, ends early
// without a signal.
void Loudspeaker::SetLinkingSourceLoudspeaker(QPointer<Loudspeaker> source)
{
    if (source && source == m_linkingSource)
        return;
    if (!source && !m_linkingSource)
        return;
    // Unlinking has to happen while m_linkingSource still holds the old source, so that slots
    // called from SetLinked can still ask for it.
    if (!source && m_linked)
        SetLinked(false);
    m_linkingSource = source;
    // A cabinet that stays linked but moves to another source must take over the channel of that
    // source at once, or it would keep driving from the old chain.
    if (m_linkingSource && m_linked)
        SetAmplifierChannel(m_linkingSource->GetAmplifierOutputChannel());
    emit LinkableChanged(!m_linkingSource.isNull());
}

// Stores one direction only and emits nothing. The source pointer of the sink is not touched, so
// the caller has to set both ends to keep the pair consistent.
void Loudspeaker::SetLinkingSinkLoudspeaker(QPointer<Loudspeaker> sink)
{
    m_linkingSink = sink;
}

// Switches the link on or off and moves the channel accordingly. CanBeLinked is not consulted
// here, so callers that need its rules must ask it first. LinkingAboutToChange is followed by
// LinkedChanged on every path, even when the state stays as it was.
void Loudspeaker::SetLinked(bool linked)
{
    if (m_linked == linked)
        return;
    emit LinkingAboutToChange();
    if (!linked)
    {
        // These values describe the present amplifier and are read before AmplifierChannelNeeded
        // goes out, because a slot may replace the channel. Without a channel or amplifier the
        // defaults stand.
        Trevalo::DeviceModel model = Trevalo::DeviceModelOsprey;
        Amplifier::DeviceInputMode inputType = Amplifier::InputModeUnknown;
        int inputSource = 0;
        AmplifierOutputChannel* channel = m_amplifierOutputChannel.data();
        if (channel && channel->GetAmplifier())
        {
            Amplifier* amplifier = channel->GetAmplifier();
            model = amplifier->GetDeviceModel();
            inputType = amplifier->GetInputType();
            inputSource = amplifier->GetInputSourceNumber(channel);
        }
        // The flag is cleared before the signal, so slots that look for a new channel already see
        // an unlinked cabinet.
        m_linked = false;
        emit AmplifierChannelNeeded(this, model, inputType);
        // The channel is read again because it may be a different one after the signal. It
        // receives the input source number of the former channel.
        if (m_amplifierOutputChannel)
            m_amplifierOutputChannel->SetInputSource(inputSource);
        emit LinkedChanged();
        return;
    }
    // With no source there is nothing to link to. The flag stays false, but listeners still get
    // the closing signal for the one sent above.
    if (!m_linkingSource)
    {
        emit LinkedChanged();
        return;
    }
    // Goes out while the cabinet is still unlinked and still holds its own channel, which is
    // replaced further down.
    emit AmplifierChannelUnneeded(this, true);
    m_linked = true;
    Loudspeaker* head = m_linkingSource.data();
    QList<Loudspeaker*> visited{this};
    // Climbs to the head. With A unlinked, B linked to A and this cabinet attached to B, the walk
    // goes from B to A and takes the channel of A.
    while (head->IsLinked() && head->m_linkingSource && !visited.contains(head))
    {
        visited.append(head);
        head = head->m_linkingSource.data();
    }
    AmplifierOutputChannel* channel = head->GetAmplifierOutputChannel();
    // Cabinets already linked behind this one followed its former channel, so they must move to
    // the channel of the head as well.
    for (Loudspeaker* cabinet : GetLinkedCabinets())
        cabinet->SetAmplifierChannel(channel);
    SetAmplifierChannel(channel);
    emit LinkedChanged();
}

// Tells whether this cabinet, with all cabinets linked behind it, may join the chain of the
// source. Every cabinet from the source up to the head must have the same speaker, level, delay,
// mute state and switches 1 and 2, and the total must fit the link limit.
bool Loudspeaker::CanBeLinked(QPointer<Loudspeaker> source, bool recommended) const
{
    if (!source || m_loudspeakerSetupId == LoudspeakerSetupBeamcraft || source.data() == this)
        return false;
    // Counts this cabinet and those linked behind it. With a limit of 3 and one cabinet behind, n
    // is 2, so an unlinked source still fits as the third; a source that is itself linked raises n
    // to 3 and the link is refused.
    int n = 1 + GetLinkedCabinets().size();
    const int maxLink = GetMaxLink(recommended);
    // Levels are compared in steps of a tenth, so tiny differences do not break a chain: 1.02
    // gives 10.7 and 1.04 gives 10.9, both cut to 10, while 1.06 gives 11.1 and becomes 11.
    auto levelKey = [](double level) { return static_cast<qint64>(level * 10.0 + 0.5); };
    // Same idea in steps of a ten-thousandth: 0.01234 and 0.01226 both become 123.
    auto delayKey = [](double delay) { return static_cast<qint64>(delay * 1e4 + 0.5); };
    QList<const Loudspeaker*> visited{this};
    const Loudspeaker* c = source.data();
    while (true)
    {
        // Tested before each further cabinet is accepted. A limit of 0, which GetMaxLink returns
        // without source points, refuses every link.
        if (maxLink <= n)
            return false;
        if (c->GetSpeakerId() != GetSpeakerId())
            return false;
        if (levelKey(c->GetLevel()) != levelKey(GetLevel()))
            return false;
        for (int switchNumber : {1, 2})
        {
            if (c->GetSwitch(switchNumber) != GetSwitch(switchNumber))
                return false;
        }
        if (delayKey(c->GetDelay()) != delayKey(GetDelay()))
            return false;
        if (c->GetMute() != GetMute())
            return false;
        if (!c->IsLinked())
            return true;
        visited.append(c);
        c = c->m_linkingSource.data();
        ++n;
        // A linked cabinet whose source is gone ends the chain and counts as its head.
        if (!c)
            return true;
        // A chain that loops back is not a chain an amplifier can drive.
        if (visited.contains(c))
            return false;
    }
}

// Checks the link to the source when this cabinet is linked. Otherwise it may be the head for its
// sink, and then the link of the sink is tested against it, with the recommended limit in both
// cases.
void Loudspeaker::ValidateLinking()
{
    if (m_linked)
    {
        if (!CanBeLinked(m_linkingSource, true))
            SetLinked(false);
        return;
    }
    Loudspeaker* sink = m_linkingSink.data();
    if (sink && sink->IsLinked() && !sink->CanBeLinked(this, true))
        sink->SetLinked(false);
}

// Collects the cabinets linked behind this one, nearest first and without itself. The walk ends at
// the first sink that is not linked, since that one starts a chain of its own.
QList<Loudspeaker*> Loudspeaker::GetLinkedCabinets() const
{
    QList<Loudspeaker*> cabinets;
    Loudspeaker* sink = m_linkingSink.data();
    while (sink && sink->IsLinked() && sink != this && !cabinets.contains(sink))
    {
        cabinets.append(sink);
        sink = sink->m_linkingSink.data();
    }
    return cabinets;
}

// Finds the head with the same walk as SetLinked, or null when this cabinet is not linked or has
// no source. The result can itself be flagged as linked if its source is missing or the chain
// loops.
Loudspeaker* Loudspeaker::GetUnlinkedSourceLoudspeaker() const
{
    if (!m_linked || !m_linkingSource)
        return nullptr;
    Loudspeaker* cabinet = m_linkingSource.data();
    QList<const Loudspeaker*> visited{this};
    while (cabinet->IsLinked() && cabinet->m_linkingSource && !visited.contains(cabinet))
    {
        visited.append(cabinet);
        cabinet = cabinet->m_linkingSource.data();
    }
    return cabinet;
}

// Detaches the neighbours from this cabinet and then does the same for its children. Clearing the
// source of the sink also unlinks it, which makes it ask for a channel of its own.
void Loudspeaker::ClearLinks()
{
    if (m_linkingSink)
        m_linkingSink->SetLinkingSourceLoudspeaker(nullptr);
    if (m_linkingSource)
        m_linkingSource->SetLinkingSinkLoudspeaker(nullptr);
    for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers())
        child->ClearLinks();
}

int Loudspeaker::GetMaxLink(bool recommended) const
{
    int result = 0;
    for (SourcePoint* sourcePoint : GetSourcePoints())
    {
        const int count = SourcePointMaxLink(sourcePoint, recommended);
        // The weakest source point decides: limits of 4 and 2 give 2. Here 0 means that no limit
        // has been taken yet.
        result = result == 0 ? count : std::min(result, count);
    }
    return result;
}

AmplifierOutputChannel* Loudspeaker::GetAmplifierOutputChannel() const
{
    return m_amplifierOutputChannel.data();
}

void Loudspeaker::SetAmplifierChannel(AmplifierOutputChannel* channel)
{
    AmplifierOutputChannel* previous = m_amplifierOutputChannel.data();
    if (previous == channel)
        return;
    // Without this the old channel could still report its deletion here and make the cabinet drop
    // the new one.
    if (previous)
        disconnect(previous, &AmplifierOutputChannel::AboutToDelete, this,
            &Loudspeaker::OnAmplifierOutputChannelAboutToDelete);
    m_amplifierOutputChannel = channel;
    if (channel)
    {
        channel->SetSourceGroupId(m_sourceGroupId);
        connect(
            channel, &AmplifierOutputChannel::AboutToDelete, this, &Loudspeaker::OnAmplifierOutputChannelAboutToDelete);
    }
    // Sent last, so slots that ask for the channel already get the new one.
    emit AmplifierChannelChanged(previous, channel);
}

void Loudspeaker::OnAmplifierOutputChannelAboutToDelete()
{
    AmplifierOutputChannel* previous = m_amplifierOutputChannel.data();
    if (!previous)
        return;
    disconnect(
        previous, &AmplifierOutputChannel::AboutToDelete, this, &Loudspeaker::OnAmplifierOutputChannelAboutToDelete);
    // Cleared before the signal, so no slot can fetch the vanishing channel through the getter.
    m_amplifierOutputChannel = nullptr;
    emit AmplifierChannelChanged(previous, nullptr);
}

// --- Amplifier types and succession -----------------------------------------------------------

namespace
{

// If no connection was registered under this name, Qt returns an invalid database, so the result
// must be tested with isOpen.
QSqlDatabase RemoteDriverDatabase()
{
    // Opens the connection when it exists but is closed.
    return QSqlDatabase::database(QString::fromLatin1(Trevalo::RemoteDriverConnectionName), true);
}

} // namespace

// Lists the device types with filters for this speaker, in descending text order. A closed
// database or failed query gives an empty list, just like a speaker without entries.
QStringList Loudspeaker::ReadPossibleAmplifierTypesFromKvRemLib(bool includeLowModels) const
{
    QStringList types;
    QSqlDatabase database = RemoteDriverDatabase();
    if (!database.isOpen())
        return types;
    QSqlQuery query(database);
    query.prepare(QStringLiteral(
        "SELECT DISTINCT (GuidsSpeakersFilters.GUID), Guids.DeviceType FROM GuidsSpeakersFilters, Guids WHERE "
        "Guids.Access = 0 AND GuidsSpeakersFilters.SpeakerId=:speakerId AND GuidsSpeakersFilters.GUID = "
        "Guids.GUID ORDER BY Guids.GUID DESC"));
    query.bindValue(QStringLiteral(":speakerId"), GetSpeakerId());
    if (!query.exec())
        return types;
    const int lowest = includeLowModels ? 4 : 5;
    while (query.next())
    {
        bool ok = false;
        // The last two characters of the GUID are read as a hexadecimal model number: an ending of
        // 0A gives 10. Text that is not hexadecimal counts as 0 and falls below either threshold.
        int model = query.value(0).toString().right(2).toInt(&ok, 16);
        if (!ok)
            model = 0;
        const QString type = query.value(1).toString();
        // DISTINCT works on the pair of GUID and type, so one type can arrive under several GUIDs
        // and has to be filtered here.
        if (model >= lowest && !types.contains(type))
            types.append(type);
    }
    std::sort(types.begin(), types.end(), [](const QString& a, const QString& b) { return b < a; });
    return types;
}

int Loudspeaker::GetSpeakerClass() const
{
    // The driver database's one look-up, which a batch of reads (the rows
    // of a patch table) asks once per speaker.
    return AmplifierOutputChannel::SpeakerClassOf(GetSpeakerId());
}

QString Loudspeaker::GetDefaultAmplifierType() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? descriptor->GetDefaultAmplifier() : QString();
}

// Asks the series which descriptors may follow the given object. Rigging hardware is looked
// through: its place is taken by whatever may follow it, one level deep. The list keeps the order
// of first discovery and holds no duplicates.
QList<QObject*> Loudspeaker::AskSuccession(QObject* series, const QString& name, QObject* object) const
{
    QList<QObject*> result;
    auto* seriesInterface = series ? qobject_cast<LoudspeakerSeries_Interface*>(series) : nullptr;
    if (!seriesInterface || !Descriptor())
        return result;
    const int cabinetsAbove = GetPreviousLoudspeakerCount();
    const int cabinetsBelow = GetNextLoudspeakerCount();
    bool customRigging = false;
    if (m_projectServiceProvider && m_projectServiceProvider->GetProjectSettings())
        customRigging = m_projectServiceProvider->GetProjectSettings()->IsCustomRiggingEnabled();
    const QList<QObject*> first = seriesInterface->GetNextRiggingObjectDescriptors(
        name, object, m_mounting, cabinetsAbove, cabinetsBelow, customRigging);
    for (QObject* candidate : first)
    {
        auto* rigging = candidate ? qobject_cast<RiggingHardwareDescriptor_Interface*>(candidate) : nullptr;
        if (!rigging)
        {
            // Whatever is not rigging hardware, a null entry included, goes into the list
            // directly.
            if (!result.contains(candidate))
                result.append(candidate);
            continue;
        }
        const QList<QObject*> behind = seriesInterface->GetNextRiggingObjectDescriptors(
            rigging->GetName(), candidate, m_mounting, cabinetsAbove, cabinetsBelow, customRigging);
        for (QObject* next : behind)
        {
            if (!result.contains(next))
                result.append(next);
        }
    }
    return result;
}

QList<QObject*> Loudspeaker::GetNextLoudspeakerDescriptors(QObject* series) const
{
    // The cast only satisfies the parameter type; AskSuccession passes the object on as a const
    // pointer.
    return AskSuccession(series, GetName(), const_cast<Loudspeaker*>(this));
}

// Asks from the position of the previous object, so the answer is what may stand in the place of
// this cabinet. The name stays empty when there is no predecessor or it is not a cabinet.
QList<QObject*> Loudspeaker::GetAllowedLoudspeakerDescriptors(QObject* series) const
{
    QObject* previous = GetPreviousObject();
    QString name;
    if (auto* cabinet = previous ? qobject_cast<Loudspeaker_Interface*>(previous) : nullptr)
        name = cabinet->GetName();
    return AskSuccession(series, name, previous);
}

// --- Snapshots ------------------------------------------------------------------------------------

void Loudspeaker::FillSnapshot(Snapshot* snapshot, bool withCablefit, int beamcraftSlot)
{
    SnapshotEntryFactory_Interface* entries = Trevalo::Registered<SnapshotEntryFactory_Interface>::Get();
    if (!snapshot || !entries)
        return;
    if (m_amplifierOutputChannel)
    {
        // A linked cabinet's chain is compensated on its first cabinet.
        const int cablefitCabinets = withCablefit && !IsLinked() ? GetLinkedCabinets().size() + 1 : 0;
        // A head with two linked cabinets passes 3. A linked cabinet, or a call without cablefit,
        // passes 0.
        m_amplifierOutputChannel->FillSnapshot(snapshot, this, cablefitCabinets);
    }

    auto add = [&](const QString& property, const QVariant& value, int record = 0) {
        entries->AddAmplifierChannelEntry(snapshot,
            {m_application, m_projectServiceProvider, this, property, value, record,
                SnapshotEntryFactory_Interface::CabinetChannel});
    };
    add(QStringLiteral("Config_DelayOn"), 1);
    add(QStringLiteral("Config_Mute"), m_mute ? 1 : 0);
    add(QStringLiteral("Config_PotiLevel"), m_level);
    // -1 means no slot. Records count from 1, so slot 0 is written as record 1.
    if (beamcraftSlot != -1)
        add(QStringLiteral("Beamcraft_Enable"), 1, beamcraftSlot + 1);
    for (int switchNumber : {1, 2})
    {
        const QString description = GetSwitchDescription(switchNumber);
        // Switches whose description is empty or starts with a dash are left out of the snapshot.
        if (!description.isEmpty() && !description.startsWith(QLatin1Char('-')))
            add(QStringLiteral("Config_Filter%1").arg(switchNumber), GetSwitch(switchNumber));
    }
    // The Wren model has no coupling filters to recall.
    const Amplifier* amplifier = m_amplifierOutputChannel ? m_amplifierOutputChannel->GetAmplifier() : nullptr;
    // Without a known amplifier the coupling entries are written as well.
    const bool couplingRecallable = !amplifier || amplifier->GetDeviceModel() != Trevalo::DeviceModelWren;
    if (couplingRecallable && HasCpl())
        add(QStringLiteral("Config_Filter3"), GetSwitch(3));
    if (couplingRecallable && HasContourCpl())
    {
        // Switches 4 and 5 hold table positions, so the converted value is stored instead of the
        // index.
        add(QStringLiteral("Config_Filter4"), CouplingFilterProvider::ConvertFromLowIndex(GetSwitch(4)));
        add(QStringLiteral("Config_Filter5"), CouplingFilterProvider::ConvertFromMidIndex(GetSwitch(5)));
    }
    // Both parts are added before scaling to milliseconds: 0.012 and 0.0005 give 12.5.
    add(QStringLiteral("ChStatus_MsDelay"), (m_delay + m_delayOffset) * 1000.0);
}
