/*
 * Keeps the speaker id, unused flag and source group of one amplifier output, and derives its
 * address, output mode and input source from the owning amplifier. Moves run through signals: a
 * setter saves the old address, emits a request whose receiver may replace m_amplifier before
 * returning, then reads the state back and reports what actually resulted. Placing a following
 * channel builds on that path and also adjusts output modes. Input routing drops clashing network
 * connectors before the amplifier patches the source. Database rows, XML attributes and snapshot
 * entries are produced from the same state.
 */
#include "Devices/Data/AmplifierOutputChannel.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Registered.h"
#include "Common/Controller/SnapshotEntryFactory_Interface.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/DeviceDbAccess.h"
#include "Devices/Data/Device_Abstract.h"
#include "Devices/Data/IoChannelConnector.h"
#include "Devices/Data/RemoteDriverQueries.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Data/ProjectSettings.h"

#include <QDomElement>
#include <QMap>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace
{

// Fixed values written with each set of cable-compensation entries; they are not derived from the
// project or the cabinet.
constexpr int CablefitCableLength = 30;
constexpr double CablefitCableCrossSection = 4.0;

// The sources fed by the second input of a pair (1, 4, 7, 10) take even
// network channels, the others odd ones.
bool IsSecondInputOfPair(int source)
{
    return source == 1 || source == 4 || source == 7 || source == 10;
}

} // namespace

AmplifierOutputChannel::AmplifierOutputChannel(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, Amplifier* amplifier,
    const QString& name)
    : IoChannel(application, projectServiceProvider, 0, Trevalo::ProtocolAnalog, amplifier, name),
      m_amplifier(amplifier)
{
    SetChannelDeviceCategory(Trevalo::DeviceCategoryAmplifier);
    // An amplifier may be absent at construction; SetAmplifier makes the same connection later.
    if (amplifier)
        connect(
            amplifier, &Device_Abstract::RemoteIdChanged, this, &AmplifierOutputChannel::OnAmplifierRemoteIdChanged);
    // Relays the base signal, so listeners of NameChanged also hear name changes made through
    // IoChannel.
    connect(this, &IoChannel::ChannelNameChanged, this, [this]() { emit NameChanged(); });
}

AmplifierOutputChannel::~AmplifierOutputChannel()
{
    // Emitted from the destructor body, while the members and the IoChannel part still exist, so
    // directly connected receivers can still read the id, address and amplifier.
    emit AboutToDelete();
}

// The amplifier and the parent stay as they are: assignment copies settings onto a channel that
// keeps its own place. Copies between channels of different amplifiers therefore still compare
// unequal.
AmplifierOutputChannel& AmplifierOutputChannel::operator=(const AmplifierOutputChannel& other)
{
    if (this == &other)
        return *this;
    IoChannel::operator=(other);
    m_speakerId = other.m_speakerId;
    m_unused = other.m_unused;
    m_sourceGroupId = other.m_sourceGroupId;
    return *this;
}

// The source group is not compared, so two channels that differ only in m_sourceGroupId are equal.
bool AmplifierOutputChannel::operator==(const AmplifierOutputChannel& other) const
{
    return IoChannel::operator==(other) && GetChannelId() == other.GetChannelId() && m_unused == other.m_unused
        && m_speakerId == other.m_speakerId && m_amplifier == other.m_amplifier;
}

// The member is a QPointer, so it reads as null once the amplifier is destroyed. That is why the
// methods test it before use.
Amplifier* AmplifierOutputChannel::GetAmplifier() const
{
    return m_amplifier;
}

void AmplifierOutputChannel::SetAmplifier(Amplifier* amplifier)
{
    if (m_amplifier == amplifier)
        return;
    Amplifier* previous = m_amplifier;
    // The old amplifier must be disconnected first, or its later id changes would still be
    // reported as address changes of this channel.
    if (previous)
        disconnect(
            previous, &Device_Abstract::RemoteIdChanged, this, &AmplifierOutputChannel::OnAmplifierRemoteIdChanged);
    // Parenting hands deletion of the channel to the amplifier. With null the channel has no
    // parent, and its deletion is up to whoever holds it.
    setParent(amplifier);
    m_amplifier = amplifier;
    if (amplifier)
        connect(amplifier, &Device_Abstract::RemoteIdChanged, this, &AmplifierOutputChannel::OnAmplifierRemoteIdChanged,
            Qt::UniqueConnection);
    // Emitted last, so receivers already see the new amplifier through GetAmplifier. No
    // RemoteAddressChanged is sent from here, even if the address differs.
    emit AmplifierChanged(previous, amplifier);
}

void AmplifierOutputChannel::ConnectSignals(Amplifier* amplifier)
{
    // The unique connection makes repeated calls harmless; a second connection would emit
    // RemoteAddressChanged twice for one id change.
    if (amplifier && m_amplifier)
        connect(m_amplifier, &Device_Abstract::RemoteIdChanged, this,
            &AmplifierOutputChannel::OnAmplifierRemoteIdChanged, Qt::UniqueConnection);
}

void AmplifierOutputChannel::DisconnectSignals(Amplifier* amplifier)
{
    if (amplifier && m_amplifier)
        disconnect(
            m_amplifier, &Device_Abstract::RemoteIdChanged, this, &AmplifierOutputChannel::OnAmplifierRemoteIdChanged);
}

void AmplifierOutputChannel::OnAmplifierRemoteIdChanged(const RemoteId& oldId, const RemoteId& newId)
{
    // Only the id part moves, so both addresses carry the same channel number. For example, a
    // change from 1.03 to 1.05 on channel 2 reports 1.03/2 and 1.05/2.
    emit RemoteAddressChanged(RemoteAddress(oldId, GetChannelId()), RemoteAddress(newId, GetChannelId()));
}

quint64 AmplifierOutputChannel::GetAmplifierId() const
{
    return m_amplifier ? m_amplifier->GetUniqueId() : 0;
}

void AmplifierOutputChannel::SetChannelId(unsigned int channelId)
{
    const unsigned int previous = GetChannelId();
    if (channelId == previous)
        return;
    IoChannel::SetChannelId(channelId);
    // Only the number change is announced here. SetRemoteAddress, which calls this, sends
    // RemoteAddressChanged itself once the whole move is done.
    emit ChannelChanged(previous, channelId);
}

RemoteId AmplifierOutputChannel::GetRemoteId() const
{
    return m_amplifier ? m_amplifier->GetRemoteId() : RemoteId(0, 0);
}

QString AmplifierOutputChannel::GetRemoteIdString() const
{
    return GetRemoteId().toString();
}

RemoteAddress AmplifierOutputChannel::GetRemoteAddress() const
{
    if (!m_amplifier)
        return RemoteAddress(RemoteId(0, 0), 0);
    return RemoteAddress(m_amplifier->GetRemoteId(), GetChannelId());
}

// Without an amplifier this still shows the real channel number after the zero id, whereas
// GetRemoteAddress reports channel 0.
QString AmplifierOutputChannel::GetRemoteAddressString() const
{
    return QStringLiteral("%1/%2").arg(GetRemoteIdString()).arg(GetChannelId());
}

void AmplifierOutputChannel::SetRemoteAddress(const RemoteAddress& address)
{
    // Read before the request, because the receiver may change the amplifier, the number or both
    // before the emit returns.
    const RemoteAddress previous = GetRemoteAddress();
    if (address == previous)
        return;
    emit RemoteAddressChangeRequested(address);
    // A number the amplifier does not have is never taken: the amplifiers
    // carried the request out with the number clamped to its channels.
    const bool numberExists = address.GetChannel() >= 1
        && (!m_amplifier || address.GetChannel() <= static_cast<unsigned int>(m_amplifier->GetMaxOutputChannelCount()));
    // Runs after the request, so the limit is that of the amplifier the channel has now. With four
    // channels, a request for channel 6 leaves the number the receiver settled on. Without an
    // amplifier any number from 1 up is stored.
    if (numberExists)
        SetChannelId(address.GetChannel());
    // Compares what was really reached, not what was asked for, so a refused request sends no
    // signal. Without an amplifier both addresses are zero, so a stored number alone is not
    // reported as an address change.
    const RemoteAddress current = GetRemoteAddress();
    if (current != previous)
        emit RemoteAddressChanged(previous, current);
}

void AmplifierOutputChannel::SetRemoteId(const RemoteId& remoteId)
{
    const RemoteAddress previous = GetRemoteAddress();
    emit RemoteAddressChangeRequested(RemoteAddress(remoteId, GetChannelId()));
    const RemoteAddress current = GetRemoteAddress();
    // A refused request still tells the views to fall back to the real id.
    if (current != previous || current.GetRemoteId() != remoteId)
        emit RemoteAddressChanged(previous, current);
}

void AmplifierOutputChannel::SetChannel(int channel)
{
    const unsigned int previousChannel = GetChannelId();
    if (static_cast<unsigned int>(channel) == previousChannel)
        return;
    const RemoteAddress previous = GetRemoteAddress();
    emit RemoteAddressChangeRequested(RemoteAddress(previous.GetRemoteId(), static_cast<unsigned int>(channel)));
    // The number goes through the base class and ChannelChanged is emitted here, because the
    // request may already have set the number; SetChannelId would then find no difference and stay
    // silent. Unlike SetRemoteAddress, this does not compare the number with the amplifier's
    // channel count.
    IoChannel::SetChannelId(static_cast<unsigned int>(channel));
    emit ChannelChanged(previousChannel, static_cast<unsigned int>(channel));
    emit RemoteAddressChanged(previous, GetRemoteAddress());
}

// Validity depends on the amplifier's id mode and channel count, so the same address can be valid
// on one model and not on another.
bool AmplifierOutputChannel::HasValidRemId() const
{
    if (!m_amplifier)
        return false;
    return GetRemoteAddress().IsValid(
        m_amplifier->GetRemoteIdMode(), static_cast<unsigned int>(m_amplifier->GetMaxOutputChannelCount()));
}

// Changes the caller's address only and moves no channel. The candidates are the output channels
// this amplifier's model offers for the current speaker class; without an amplifier the address
// stays untouched.
bool AmplifierOutputChannel::IncrementRemoteAddress(RemoteAddress& address) const
{
    if (!m_amplifier)
        return false;
    return address.Increment(
        m_amplifier->GetRemoteIdMode(), m_amplifier->GetValidOutputChannelsAndDescription(GetSpeakerClass()).keys());
}

void AmplifierOutputChannel::ApplyOutputMode(Amplifier* amplifier, Trevalo::AmplifierOutputMode mode)
{
    if (!amplifier)
        return;
    amplifier->SetOutputMode(mode, false);
    // Findings are shown by the explicit validation, not on the way here.
    (void)amplifier->ValidateOutputChannels();
}

// Tries this amplifier first and goes on to the next device id if the loads do not fit or the
// amplifier rejects the needed mode. False means that next was not moved.
bool AmplifierOutputChannel::IncrementRemoteAddress(AmplifierOutputChannel* next)
{
    if (!next || !m_amplifier)
        return false;
    RemoteAddress address = GetRemoteAddress();
    // Both way counts are read before anything changes, since they depend on the output modes of
    // the current amplifiers and the steps below alter those modes.
    const int ownWays = GetWayCount();
    const int nextWays = next->GetWayCount();
    // From an odd channel the step covers the wider load, so a pair starts on an odd channel. From
    // channel 1, two single loads give channel 2; if either load needs a pair, the result is
    // channel 3. From an even channel one step already reaches the next pair.
    const int step = address.GetChannel() % 2 == 1 ? std::max(ownWays, nextWays) : 1;
    const bool perPairModes = m_amplifier->IsAmplifierWithExtendedOutputMode();

    // Counts the channels in front of this one plus both loads. On a four-channel amplifier,
    // channel 3 with one way followed by a two-way load gives 2 + 1 + 2 = 5, which does not fit;
    // the same loads from channel 1 give 3 and do.
    if (static_cast<int>(address.GetChannel()) - 1 + ownWays + nextWays > m_amplifier->GetMaxOutputChannelCount())
    {
        // Past subnet 99, device 63 there is no next device: the target
        // keeps its address rather than sharing channel 1 of the last one.
        if (!address.IncrementToNextDevice())
            return false;
        next->SetRemoteAddress(address);
        // The amplifier is fetched after the move, because the request may have put next on a
        // different one. That amplifier is the one whose mode has to suit the load.
        if (Amplifier* nextAmplifier = next->GetAmplifier())
        {
            const Trevalo::AmplifierOutputMode mode = nextWays == 1 ? Trevalo::OutputModeDualChannel
                : perPairModes                                      ? Trevalo::OutputMode2Way2Way
                                                                    : Trevalo::OutputMode2WayActive;
            ApplyOutputMode(nextAmplifier, mode);
        }
        return true;
    }

    address.SetChannel(address.GetChannel() + static_cast<unsigned int>(step));
    Trevalo::AmplifierOutputMode mode = m_amplifier->GetOutputMode();
    // Mixed loads need a mode that tells which side holds the pair: the pair first gives
    // OutputMode2WayActive, the pair second gives OutputModeDual2Way. Equal way counts keep the
    // current mode.
    if (ownWays == 2 && nextWays == 1)
        mode = Trevalo::OutputMode2WayActive;
    else if (ownWays == 1 && nextWays == 2)
        mode = Trevalo::OutputModeDual2Way;
    // The mode is tested before it is applied, so an amplifier that cannot take it keeps its mode
    // and next goes to the following device instead.
    if (m_amplifier->TestOutputMode(mode))
        ApplyOutputMode(m_amplifier, mode);
    else if (!address.IncrementToNextDevice())
        return false;
    if (Amplifier* nextAmplifier = next->GetAmplifier())
        ApplyOutputMode(nextAmplifier, m_amplifier->GetOutputMode());
    next->SetRemoteAddress(address);
    return true;
}

bool AmplifierOutputChannel::SetAmplifierType(Trevalo::DeviceModel model)
{
    // False also covers a channel without an amplifier. True only says that the request was sent,
    // not that the model changed.
    if (!m_amplifier || m_amplifier->GetDeviceModel() == model)
        return false;
    emit ModelChangeRequested(model);
    // The amplifier is read again, since the request may have replaced it. The signal carries the
    // model in place now, so after a refusal listeners receive the old model.
    emit AmplifierTypeChanged(m_amplifier ? m_amplifier->GetDeviceModel() : Trevalo::DeviceModelUnknown);
    return true;
}

void AmplifierOutputChannel::SetOutputMode(Trevalo::AmplifierOutputMode mode, bool requestOnly)
{
    if (!m_amplifier)
        return;
    // The request path leaves the mode to the receiver and does not touch the amplifier here, so
    // GetOutputMode can still return the old mode afterwards.
    if (requestOnly)
    {
        emit OutputModeChangeRequested(mode);
        return;
    }
    ApplyOutputMode(m_amplifier, mode);
}

Trevalo::AmplifierOutputMode AmplifierOutputChannel::GetOutputMode() const
{
    return m_amplifier ? m_amplifier->GetOutputMode() : Trevalo::OutputModeNone;
}

int AmplifierOutputChannel::GetSpeakerId() const
{
    return m_speakerId;
}

void AmplifierOutputChannel::SetSpeakerId(int speakerId, Trevalo::AmplifierOutputMode mode, bool validate)
{
    if (speakerId == m_speakerId)
        return;
    const int previous = m_speakerId;
    // Stored before the check, so that code reading the speaker back from this channel during
    // validation gets the new id. Without validate or an amplifier the id stays unchecked.
    m_speakerId = speakerId;
    if (validate && m_amplifier && m_amplifier->ValidateOutputMode(mode).IsError())
        m_speakerId = previous;
}

int AmplifierOutputChannel::GetSpeakerClass() const
{
    return SpeakerClassOf(m_speakerId);
}

// Looked up on each call and not cached here, so a changed speaker id takes effect at once.
int AmplifierOutputChannel::SpeakerClassOf(int speakerId)
{
    return RemoteDriverQueries::SpeakerClass(speakerId);
}

QString AmplifierOutputChannel::GetChannelDescription() const
{
    if (!m_amplifier)
        return QString();
    const int mode = static_cast<int>(m_amplifier->GetOutputMode());
    const unsigned int channel = GetChannelId();
    // Character code 64 plus the channel gives the letter: 1 becomes 65, "A", and 4 becomes 68,
    // "D". Numbers outside 1 to 4 give an empty text, which also guards the cast.
    const QString letter = channel >= 1 && channel <= 4 ? QString(QChar(char16_t(64 + channel))) : QString();
    const Trevalo::DeviceModel model = m_amplifier->GetDeviceModel();
    if (model == Trevalo::DeviceModelWren)
        return mode == Trevalo::OutputModeDualChannel ? QStringLiteral("A") : QString();
    if (m_amplifier->IsAmplifierWithExtendedOutputMode())
    {
        // Modes 2, 6 and 8 join the first two channels, modes 4, 7 and 8 the last two. Mode 8 is
        // in both tests, so all four channels then show a pair; in mode 2 channel 3 still shows
        // "C".
        if ((channel == 1 || channel == 2) && (mode == 2 || mode == 6 || mode == 8))
            return QStringLiteral("A/B");
        if ((channel == 3 || channel == 4) && (mode == 4 || mode == 7 || mode == 8))
            return QStringLiteral("C/D");
        return letter;
    }
    if (mode == Trevalo::OutputModeDualChannel || mode == Trevalo::OutputModeMixTopSub)
        return letter;
    if (mode == Trevalo::OutputMode2WayActive && model == Trevalo::DeviceModelLinnet)
        return QStringLiteral("A/B");
    return QString();
}

int AmplifierOutputChannel::GetWayCount() const
{
    return m_amplifier ? m_amplifier->GetWayCount(GetChannelId()) : 1;
}

// Looks at neighbouring loads in placing order to tell which half of the amplifier holds the pair.
// A pair on channels 1 and 2 beside single loads gives OutputMode2WayActive, a pair on 3 and 4
// gives OutputModeDual2Way. Channels 1 and 2 look ahead in the list, 3 and 4 look back.
int AmplifierOutputChannel::CalculateMixedExtendedOutputMode(const QList<bool>& twoWay, int index, int channel) const
{
    constexpr int NoMixedMode = -1;
    if (!m_amplifier || !m_amplifier->IsAmplifierWithExtendedOutputMode() || twoWay.isEmpty() || index < 0
        || index >= twoWay.size() || channel < 1 || channel > 4)
        return NoMixedMode;
    const auto has = [&twoWay](int i) { return i >= 0 && i < twoWay.size(); };
    const bool current = twoWay.at(index);
    switch (channel)
    {
    case 1:
        if (has(index + 1))
        {
            if (current && !twoWay.at(index + 1))
                return Trevalo::OutputMode2WayActive;
            if (!current && twoWay.at(index + 1))
                return Trevalo::OutputModeDual2Way;
        }
        // Two single loads may fill channels 1 and 2 before the pair. With {false, false, true},
        // index 0 and channel 1, the next load is single but the one after needs a pair, so the
        // result is OutputModeDual2Way.
        if (has(index + 2) && !current && twoWay.at(index + 2))
            return Trevalo::OutputModeDual2Way;
        return NoMixedMode;
    case 2:
        return has(index + 1) && !current && twoWay.at(index + 1) ? Trevalo::OutputModeDual2Way : NoMixedMode;
    case 3:
        if (index == 0)
            return NoMixedMode;
        // On channel 3 the previous load decides. {true, false} at index 1 gives
        // OutputMode2WayActive, and {false, true} gives OutputModeDual2Way; two loads of the same
        // kind are no mix.
        if (current)
            return !twoWay.at(index - 1) ? Trevalo::OutputModeDual2Way : NoMixedMode;
        return twoWay.at(index - 1) ? Trevalo::OutputMode2WayActive : NoMixedMode;
    default:
        // A pair cannot start on channel 4. With {true, false, false} and index 2, the load two
        // places back occupies channels 1 and 2, which gives OutputMode2WayActive.
        if (index < 2 || current)
            return NoMixedMode;
        return twoWay.at(index - 2) ? Trevalo::OutputMode2WayActive : NoMixedMode;
    }
}

int AmplifierOutputChannel::GetInputSource() const
{
    return m_amplifier ? m_amplifier->GetInputSourceNumber(this) : 0;
}

QString AmplifierOutputChannel::GetInputSourceDescription() const
{
    return m_amplifier ? m_amplifier->GetInputSourceDescription(GetInputSource()) : QString();
}

void AmplifierOutputChannel::GetPossibleInputSourceSelections(
    QList<QPair<QString, int>>& selections, bool includeCombined) const
{
    // Cleared first, so without an amplifier the caller gets an empty list and not its previous
    // contents.
    selections.clear();
    if (m_amplifier)
        m_amplifier->GetPossibleInputSourceSelections(selections, includeCombined);
}

void AmplifierOutputChannel::SetInputSource(int inputSource)
{
    if (!m_amplifier)
        return;
    QList<QPair<QString, int>> selections;
    m_amplifier->GetPossibleInputSourceSelections(selections, true);
    // Checked against the list with combined sources included, so those are accepted too. The
    // replacement value 0 is itself a source number that gets patched, not a skipped call.
    const bool offered = std::any_of(selections.cbegin(), selections.cend(),
        [inputSource](const QPair<QString, int>& selection) { return selection.second == inputSource; });
    const int source = offered ? inputSource : 0;

    const QSharedPointer<ProjectSettings> settings =
        m_projectServiceProvider ? m_projectServiceProvider->GetProjectSettings() : QSharedPointer<ProjectSettings>();
    if (settings && settings->IsAudioNetworkingEnabled() && !GetConnectors(true).isEmpty())
    {
        const bool secondInput = IsSecondInputOfPair(source);
        for (IoChannelConnector* connector : GetConnectors(true))
        {
            const IoChannel* output = connector->GetOutputChannel();
            if (!output || connector->GetAudioNetworkProtocol() == Trevalo::ProtocolGeneric)
                continue;
            const bool odd = output->GetChannelId() % 2 == 1;
            // Equal flags mean the network channel has the wrong parity for the new source. For
            // source 4, a connector from channel 3 is dropped and one from channel 4 stays; for
            // source 0 it is the reverse. Generic connectors and those without an output channel
            // are left alone.
            if (secondInput == odd)
                connector->Disconnect(this);
        }
    }
    m_amplifier->PatchInputToOutput(this, source);
    // Carries the source that was patched, which is 0 when the requested one was not offered. It
    // is sent even if the source is the same as before.
    emit InputSourceChanged(source);
}

void AmplifierOutputChannel::SetInputSourceAlignedToOutputChannel()
{
    if (!m_amplifier)
        return;
    const int channel = static_cast<int>(GetChannelId());
    int source = 0;
    // Channels 1 to 4 map to 0, 1, 3, 4 with the Talon inputs and to 6, 7, 9, 10 with the Wader
    // inputs; the gap skips one number between the pairs. Other models end up with source 0.
    if (m_amplifier->GetDeviceModel() == Trevalo::DeviceModelFinch
        || m_amplifier->GetDeviceModel() == Trevalo::DeviceModelLinnet)
        source = channel - 1;
    else if (m_amplifier->IsAmplifierWithExtendedTalonInputSource())
        source = channel <= 2 ? channel - 1 : channel;
    else if (m_amplifier->IsAmplifierWithExtendedWaderInputSource())
        source = channel <= 2 ? channel + 5 : channel + 6;
    SetInputSource(source);
}

QList<AmplifierInputChannel*> AmplifierOutputChannel::GetAmplifierInputChannels() const
{
    // The map sorts by channel number and merges several connectors from the same input into one
    // entry. IsInputSourceCombined relies on this, as it would otherwise count routes instead of
    // inputs.
    QMap<unsigned int, AmplifierInputChannel*> inputs;
    for (IoChannelConnector* connector : GetConnectors(true))
    {
        // Connectors whose input side is missing or is not an amplifier input fail the cast and
        // are skipped.
        if (auto* input = qobject_cast<AmplifierInputChannel*>(connector->GetInputChannel()))
            inputs.insert(input->GetChannelId(), input);
    }
    return inputs.values();
}

bool AmplifierOutputChannel::IsInputSourceCombined() const
{
    return GetAmplifierInputChannels().size() > 1;
}

QList<int> AmplifierOutputChannel::GetInputEnables() const
{
    return m_amplifier ? m_amplifier->GetInputEnables(GetInputSource()) : QList<int>();
}

quint64 AmplifierOutputChannel::GetSourceGroupId() const
{
    return m_sourceGroupId;
}

void AmplifierOutputChannel::SetSourceGroupId(quint64 id)
{
    m_sourceGroupId = id;
}

bool AmplifierOutputChannel::IsUnused() const
{
    return m_unused;
}

void AmplifierOutputChannel::SetUnused(bool unused)
{
    m_unused = unused;
    // Returning to used restores neither the name nor the source group; the caller has to set both
    // again.
    if (!unused)
        return;
    SetChannelName(tr("Unused"), QString());
    m_sourceGroupId = 0;
}

QString AmplifierOutputChannel::MakeChannelName(const QString& name, const QString& suffix)
{
    QString text = Device_Abstract::RestrictToRemoteDeviceSupportedCharacters(name + suffix);
    if (text.size() > MaximumNameLength)
    {
        // With "Main Left Top Corner" and suffix "-12", 9 characters are kept, giving "Main
        // Left...-12", exactly 15. A suffix longer than 12 leaves no room for this form, and the
        // joined text is returned uncut.
        const int kept = std::max(0, 12 - suffix.size());
        text = suffix.size() > 12 ? text : text.left(kept) + QStringLiteral("...") + suffix;
    }
    return text;
}

void AmplifierOutputChannel::SetChannelName(const QString& name, const QString& suffix)
{
    // The suffix is already part of the built name, so the base class gets an empty one.
    IoChannel::SetChannelName(MakeChannelName(name, suffix), QString());
}

Trevalo::ReturnData AmplifierOutputChannel::Write(const QString& connectionName, quint64 deviceId, bool isInput) const
{
    if (!m_amplifier)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, tr("Error while writing amplifier channel."));

    const unsigned int channel = GetChannelId();
    // The first channel of a "2-Way Active" pair also writes the row of the
    // second channel, unless a second channel exists and writes its own.
    const bool twoWayPair =
        m_amplifier->GetOutputModeOnChannel(static_cast<int>(channel)) == Trevalo::OutputMode2WayActive;
    // In this mode channel 1 with no channel 2 object also writes row 2, and channel 3 likewise
    // row 4. Where the second object exists, writing here too would produce its row twice.
    const bool writesSecondRow =
        twoWayPair && channel % 2 == 1 && !m_amplifier->GetAmplifierOutputChannel(static_cast<int>(channel) + 1);

    // The base part is written first; if it fails, no AmplifierChannels row is attempted.
    Trevalo::ReturnData result = IoChannel::Write(connectionName, deviceId, isInput);
    if (result.IsError())
        return result;

    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    query.prepare(QStringLiteral(
        "INSERT into 'AmplifierChannels' (DeviceId,AmplifierChannel,Name) VALUES(:deviceId,:ampCh,:name)"));
    // One prepared statement serves both rows; binding by name replaces the values of the previous
    // insert.
    const auto insert = [&](unsigned int number, const QString& name) {
        query.bindValue(QStringLiteral(":deviceId"), QVariant::fromValue<quint64>(deviceId));
        query.bindValue(QStringLiteral(":ampCh"), QVariant::fromValue<uint>(number));
        query.bindValue(QStringLiteral(":name"), DeviceDbAccess::TextValue(name));
        if (query.exec())
            return true;
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return false;
    };
    const QString name = GetChannelName();
    // Needed because MakeChannelName can return more than 15 characters when the suffix is long.
    const QString firstName = name.size() <= MaximumNameLength ? name : name.left(MaximumNameLength);
    if (!insert(channel, firstName))
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error while writing amplifier channel(s)."));
    if (writesSecondRow)
    {
        // Keeps both ends of a long name: 6 characters, three dots and 6 characters make 15, so
        // "Main Left Top Corner" becomes "Main L...Corner".
        const QString secondName =
            name.size() <= MaximumNameLength ? name : name.left(6) + QStringLiteral("...") + name.right(6);
        if (!insert(channel + 1, secondName))
            return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error while writing amplifier channel(s)."));
    }
    return result;
}

Trevalo::ReturnData AmplifierOutputChannel::Read(const QString& connectionName, quint64 deviceId, bool isInput)
{
    if (!m_amplifier)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, tr("Error while reading an amplifier channel."));
    Trevalo::ReturnData result = IoChannel::Read(connectionName, deviceId, isInput);
    if (result.IsError())
        return result;
    QSqlDatabase database = QSqlDatabase::database(connectionName, false);
    // The connection is looked up without being opened. If it is closed, the result of the base
    // read is returned and the name is not read from the table.
    if (!database.isOpen())
        return result;
    QSqlQuery query(database);
    const Trevalo::ReturnData prepared = PrepareDbSelectQuery(query, deviceId, static_cast<int>(GetChannelId()));
    if (prepared.IsError())
        return prepared;
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to read an amplifier channel."));
    }
    // No matching row is not an error; the channel then keeps the name it has.
    if (query.next())
    {
        // Names from a file pass the same rules as names set by the user.
        const QSignalBlocker blocker(this);
        // Column 1 is the channel name in both statements built by PrepareDbSelectQuery, so a
        // change to either column list must keep that position. The blocker above stops
        // NameChanged and the base signal while loading.
        IoChannel::SetChannelName(MakeChannelName(query.value(1).toString(), QString()), QString());
    }
    return result;
}

Trevalo::ReturnData AmplifierOutputChannel::PrepareDbSelectQuery(
    QSqlQuery& query, quint64 deviceId, int ampChannel) const
{
    if (deviceId == 0 || ampChannel == 0)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, tr("Error while reading amplifier channel."));
    const QSharedPointer<TableVersions> versions =
        m_projectServiceProvider ? m_projectServiceProvider->GetTableVersions() : QSharedPointer<TableVersions>();
    // Without version information the major number becomes 0 and ends in the wrong-version result
    // below, so no statement is prepared for an unknown layout.
    const int devicesMajor = versions ? versions->GetDbTableVersion(QStringLiteral("Devices")).GetMajor() : 0;
    if (devicesMajor == 1)
    {
        if (versions->GetDbTableVersion(QStringLiteral("DeviceChannels")).GetMajor() != 1)
            return Trevalo::ReturnData(
                Trevalo::ReturnWrongTableVersion, tr("Invalid version of device channel table."));
        query.prepare(QStringLiteral(
            "SELECT DeviceChannels.Id AS ChannelId, DeviceChannels.Name AS ChannelName, Devices.Name AS DeviceName, "
            "Model, SubnetId, Devices.DeviceId, InputMode, OutputMode FROM DeviceChannels INNER JOIN Devices ON "
            "Devices.Id = DeviceChannels.DeviceId WHERE Devices.Id = :deviceId AND DeviceChannel = :ampChannel"));
    }
    else if (devicesMajor == 2)
    {
        if (versions->GetDbTableVersion(QStringLiteral("AmplifierChannels")).GetMajor() != 2)
            return Trevalo::ReturnData(
                Trevalo::ReturnWrongTableVersion, tr("Invalid version of amplifier channel table."));
        query.prepare(QStringLiteral("SELECT :channelId AS ChannelId, Name AS ChannelName FROM AmplifierChannels "
                                     "WHERE DeviceId = :deviceId AND AmplifierChannel = :ampChannel"));
        // A placeholder that fills column 0, so that the name sits in the same column as in the
        // version 1 statement.
        query.bindValue(QStringLiteral(":channelId"), 0);
    }
    else
    {
        return Trevalo::ReturnData(Trevalo::ReturnWrongTableVersion, tr("Invalid version of device table."));
    }
    // 64 bit: unique ids use the full range.
    query.bindValue(QStringLiteral(":deviceId"), QVariant::fromValue<quint64>(deviceId));
    query.bindValue(QStringLiteral(":ampChannel"), ampChannel);
    return {};
}

bool AmplifierOutputChannel::Write(QDomElement& element) const
{
    // Without an amplifier these attributes are left out entirely, while the three below are still
    // written, with input source 0. Types and modes are stored as integers, so renumbering those
    // enumerations would change the meaning of saved elements.
    if (m_amplifier)
    {
        element.setAttribute(QStringLiteral("Name"), m_amplifier->GetName());
        element.setAttribute(QStringLiteral("Subnet"), int(m_amplifier->GetRemoteId().subnet()));
        element.setAttribute(QStringLiteral("Device"), int(m_amplifier->GetRemoteId().device()));
        element.setAttribute(QStringLiteral("Type"), m_amplifier->GetDeviceModelString());
        element.setAttribute(QStringLiteral("InputType"), int(m_amplifier->GetInputType()));
        element.setAttribute(QStringLiteral("OutputMode"), int(m_amplifier->GetOutputMode()));
    }
    element.setAttribute(QStringLiteral("InputSource"), GetInputSource());
    element.setAttribute(QStringLiteral("ChannelName"), GetChannelName());
    element.setAttribute(QStringLiteral("Channel"), GetChannelId());
    return true;
}

void AmplifierOutputChannel::FillSnapshot(Snapshot* snapshot, Loudspeaker* cabinet, int cablefitCabinets) const
{
    SnapshotEntryFactory_Interface* entries = Trevalo::Registered<SnapshotEntryFactory_Interface>::Get();
    if (!snapshot || !m_amplifier || !entries)
        return;
    const auto add = [&](const QString& property, const QVariant& value, int record, int channel) {
        entries->AddAmplifierChannelEntry(
            snapshot, {m_application, m_projectServiceProvider, cabinet, property, value, record, channel});
    };
    const int cabinetChannel = static_cast<int>(GetChannelId());
    constexpr int NoExplicitChannel = SnapshotEntryFactory_Interface::CabinetChannel;
    if (m_amplifier->IsAmplifierWithExtendedTalonInputSource()
        || m_amplifier->IsAmplifierWithExtendedWaderInputSource())
    {
        const QList<int> enables = GetInputEnables();
        // Property names count from 1 while the list counts from 0, so the first enable goes to
        // Config_InputEnable1.
        for (int i = 0; i < enables.size(); ++i)
            add(QStringLiteral("Config_InputEnable%1").arg(i + 1), enables.at(i), 0, NoExplicitChannel);
        const QList<int> digital = m_amplifier->GetPossibleDigitalInputSources();
        // Takes every second digital source, one per pair, and uses its number as the record. With
        // four sources, the first gets value 1 and the third value 2.
        for (int position = 0; position < digital.size(); position += 2)
            add(QStringLiteral("Input_Digital_Mode"), position == 0 ? 1 : 2, digital.at(position), 0);
    }
    else if (m_amplifier->GetDeviceModel() != Trevalo::DeviceModelWren)
    {
        add(QStringLiteral("Settings_InputMode"), static_cast<int>(m_amplifier->GetInputType()), 0, 0);
        add(QStringLiteral("Config_InputSource"), m_amplifier->GetInputSourceNumber(this), 0, cabinetChannel);
    }
    // Independent of the input branches, so a model that gets no input entries above still gets
    // its cable entries.
    if (cablefitCabinets > 0)
        FillSnapshotWithCablefitProperties(snapshot, cabinet, cablefitCabinets);
}

void AmplifierOutputChannel::FillSnapshotWithCablefitProperties(
    Snapshot* snapshot, Loudspeaker* cabinet, int cablefitCabinets) const
{
    SnapshotEntryFactory_Interface* entries = Trevalo::Registered<SnapshotEntryFactory_Interface>::Get();
    // Repeats the checks because this method is public and can be called without FillSnapshot. It
    // also needs a cabinet, which FillSnapshot does not test.
    if (!snapshot || !cabinet || cablefitCabinets <= 0 || !entries)
        return;
    const int channel = static_cast<int>(GetChannelId());
    const auto add = [&](const QString& property, const QVariant& value) {
        entries->AddAmplifierChannelEntry(
            snapshot, {m_application, m_projectServiceProvider, cabinet, property, value, /*record=*/0, channel});
    };
    add(QStringLiteral("Config_CablefitSpeakerCount"), cablefitCabinets);
    add(QStringLiteral("Config_CablefitCableLength"), CablefitCableLength);
    add(QStringLiteral("Config_CablefitCableCrossSection"), CablefitCableCrossSection);
}
