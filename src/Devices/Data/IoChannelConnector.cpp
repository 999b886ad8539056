/*
 * Joins two device channels into one audio patch, checks beforehand whether the pair may be
 * joined, and stores the patch as a database row. ConnectChannels is the way in: it validates,
 * keeps both ends and the patching id, then enters the connector in both channels' lists.
 * FindServedAmplifierInput later walks those lists from connector to connector by the shared id,
 * so Write can name the amplifier only once the rest of the chain is joined too. The protocol is
 * set beforehand through SetAudioNetworkProtocol, because validation compares both channels with
 * it.
 */
#include "Devices/Data/IoChannelConnector.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/AudioNetworkChannel.h"
#include "Devices/Data/AudioNetworkDevice_Abstract.h"
#include "Devices/Data/DeviceDbAccess.h"
#include "Devices/Data/Device_Abstract.h"
#include "Devices/Data/IoChannel.h"
#include "Project/Controller/ProjectDbAccess.h"

#include <QSqlQuery>
#include <QVariant>

namespace
{

// The port number written for a connector side without a channel.
constexpr quint32 NoPort = 0xFFFFFFFFu;
// A chain runs from a signal engine through at most a few bridges; the walk
// stops well beyond that so a cycle of patches cannot hold it.
constexpr int MaximumChainLength = 64;

// The device is found through the QObject parent, so a channel without a parent, or with one that
// is no Device_Abstract, gives null just as a null channel does.
Device_Abstract* DeviceOf(const IoChannel* channel)
{
    return channel ? qobject_cast<Device_Abstract*>(channel->parent()) : nullptr;
}

// The channel's own category and its device's category are both c.
bool IsOfCategory(const IoChannel* channel, Trevalo::DeviceCategory category)
{
    const Device_Abstract* device = DeviceOf(channel);
    return device && channel->GetChannelDeviceCategory() == category && device->GetDeviceCategory() == category;
}

} // namespace

// Relays both channel-changed signals to Modified, so a listener needs one connection to learn of
// a new end. Renames have their own signals and do not raise Modified.
IoChannelConnector::IoChannelConnector(ApplicationExtended_Interface* application, QObject* parent)
    : QObject(parent), m_application(application)
{
    connect(this, &IoChannelConnector::InputChannelChanged, this, &IoChannelConnector::Modified);
    connect(this, &IoChannelConnector::OutputChannelChanged, this, &IoChannelConnector::Modified);
}

// The signal leaves from the destructor body: receivers can still read both channel pointers, but
// the part of a derived class is already gone. Without an application the removal is announced as
// well.
IoChannelConnector::~IoChannelConnector()
{
    if (!m_application
        || m_application->GetOperatingState() != ApplicationExtended_Interface::OperatingStateClearingProject)
        emit AboutToBeRemoved();
}

int IoChannelConnector::ConnectChannels(IoChannel* input, IoChannel* output, quint64 patchingId)
{
    // Validation comes before the first assignment, which is what keeps the connector and both
    // channels untouched on -1.
    if (!input || !output || !ValidateProtocols(input, output))
        return -1;
    // The two setters emit before the patching id is stored and before the channels list the
    // connector, so a slot on InputChannelChanged still sees the previous output channel and id.
    // Modified is raised twice per join, once for each end.
    SetInputChannel(input);
    SetOutputChannel(output);
    m_patchingId = patchingId;
    input->AddConnector(this);
    output->AddConnector(this);
    if (m_application)
        m_application->SetChanged(true);
    return 0;
}

bool IoChannelConnector::ValidateProtocols(IoChannel* input, IoChannel* output) const
{
    if (!input || !output || !input->parent() || !output->parent())
        return false;
    // ProtocolsMatch is virtual, so a subclass can widen what passes here. With the base version
    // both channels carry exactly m_protocol from this point on.
    if (!ProtocolsMatch(input) || !ProtocolsMatch(output))
        return false;
    Device_Abstract* inputDevice = DeviceOf(input);
    Device_Abstract* outputDevice = DeviceOf(output);
    if (!inputDevice || !outputDevice)
        return false;

    const bool inputAmplifier = IsOfCategory(input, Trevalo::DeviceCategoryAmplifier);
    const bool outputAmplifier = IsOfCategory(output, Trevalo::DeviceCategoryAmplifier);
    const bool inputNetwork = IsOfCategory(input, Trevalo::DeviceCategoryAudioNetworkDevice);
    const bool outputNetwork = IsOfCategory(output, Trevalo::DeviceCategoryAudioNetworkDevice);
    // Two amplifiers may be joined over AES here or over the internal protocol further down; other
    // protocols between them are refused.
    if (inputAmplifier && outputAmplifier && m_protocol == Trevalo::ProtocolAes)
        return true;
    if (!(inputNetwork && outputNetwork))
    {
        // An amplifier paired with a network device, in either direction, needs AES or the generic
        // protocol. A Dante connector between the two is refused.
        if ((inputAmplifier && outputNetwork) || (inputNetwork && outputAmplifier))
            return m_protocol == Trevalo::ProtocolAes || m_protocol == Trevalo::ProtocolGeneric;
        if (inputAmplifier && outputAmplifier)
            return m_protocol == Trevalo::ProtocolInternal;
        return false;
    }

    // The category alone is not enough for a network pair: devices and channels must also be of
    // the network classes, since the device type is read through these pointers below.
    auto* inputNetworkDevice = qobject_cast<AudioNetworkDevice_Abstract*>(inputDevice);
    auto* outputNetworkDevice = qobject_cast<AudioNetworkDevice_Abstract*>(outputDevice);
    if (!inputNetworkDevice || !outputNetworkDevice || !qobject_cast<AudioNetworkChannel*>(input)
        || !qobject_cast<AudioNetworkChannel*>(output))
        return false;
    const Trevalo::AudioNetworkProtocol inputProtocol = input->GetAudioNetworkProtocolType();
    const Trevalo::AudioNetworkProtocol outputProtocol = output->GetAudioNetworkProtocolType();
    // All three protocols must agree and both devices must support the shared one. Dante on both
    // channels with an AES connector fails on the last test.
    const bool sameSupportedProtocol = inputProtocol == outputProtocol
        && inputDevice->GetSupportedProtocols().contains(inputProtocol)
        && outputDevice->GetSupportedProtocols().contains(inputProtocol) && m_protocol == inputProtocol;
    // A bridge passes its Dante inputs to its AES outputs.
    const bool bridgeRoute = inputNetworkDevice->GetAudioNetworkDeviceType() == AudioNetworkDevice_Abstract::AN_Bridgeon
        && outputNetworkDevice->GetAudioNetworkDeviceType() == AudioNetworkDevice_Abstract::AN_Bridgeon
        && inputProtocol == Trevalo::ProtocolDante && outputProtocol == Trevalo::ProtocolAes;
    // The bridge route has Dante on one side and AES on the other, so it can succeed only with an
    // override of ProtocolsMatch; the base version has already refused such a pair above.
    return sameSupportedProtocol || bridgeRoute;
}

bool IoChannelConnector::Disconnect(IoChannel* channel)
{
    if (!channel)
        return false;
    // The connector is taken out of the partner's list, not out of the list of the channel passed
    // in, which has to drop its own entry itself.
    if (channel == m_inputChannel)
    {
        if (!m_outputChannel)
            return false;
        m_outputChannel->RemoveConnector(this);
        return true;
    }
    if (channel == m_outputChannel && m_inputChannel)
    {
        m_inputChannel->RemoveConnector(this);
        return true;
    }
    return false;
}

IoChannel* IoChannelConnector::GetInputChannel() const
{
    return m_inputChannel;
}

IoChannel* IoChannelConnector::GetOutputChannel() const
{
    return m_outputChannel;
}

void IoChannelConnector::SetInputChannel(IoChannel* channel)
{
    // The old channel is unhooked first, otherwise its renames would still be forwarded as those
    // of the new one. Setting the same channel again therefore leaves a single connection. Null is
    // allowed and clears the side, and the signal is emitted even when the channel is the same as
    // before.
    if (m_inputChannel)
        disconnect(
            m_inputChannel, &IoChannel::ChannelNameChanged, this, &IoChannelConnector::OnInputChannelNameChanged);
    m_inputChannel = channel;
    if (channel)
        connect(channel, &IoChannel::ChannelNameChanged, this, &IoChannelConnector::OnInputChannelNameChanged);
    emit InputChannelChanged(channel);
}

void IoChannelConnector::SetOutputChannel(IoChannel* channel)
{
    if (m_outputChannel)
        disconnect(
            m_outputChannel, &IoChannel::ChannelNameChanged, this, &IoChannelConnector::OnOutputChannelNameChanged);
    m_outputChannel = channel;
    if (channel)
        connect(channel, &IoChannel::ChannelNameChanged, this, &IoChannelConnector::OnOutputChannelNameChanged);
    emit OutputChannelChanged(channel);
}

// Unlike a setter called with null, this raises neither a channel-changed signal nor Modified.
// Both sides are tested independently, so a channel found on both is cleared from both.
void IoChannelConnector::ForgetChannel(IoChannel* channel)
{
    if (!channel)
        return;
    if (m_inputChannel == channel)
    {
        // The wildcard form drops every connection from the channel to this connector, whichever
        // signal it was made for.
        disconnect(channel, nullptr, this, nullptr);
        m_inputChannel = nullptr;
    }
    if (m_outputChannel == channel)
    {
        disconnect(channel, nullptr, this, nullptr);
        m_outputChannel = nullptr;
    }
}

Trevalo::AudioNetworkProtocol IoChannelConnector::GetAudioNetworkProtocol() const
{
    return m_protocol;
}

void IoChannelConnector::SetAudioNetworkProtocol(Trevalo::AudioNetworkProtocol protocol)
{
    m_protocol = protocol;
}

quint64 IoChannelConnector::GetPatchingId() const
{
    return m_patchingId;
}

bool IoChannelConnector::ProtocolsMatch(IoChannel* channel) const
{
    return channel && channel->GetAudioNetworkProtocolType() == m_protocol;
}

void IoChannelConnector::OnInputChannelNameChanged(const QString& name)
{
    emit InputChannelNameChanged(name);
}

void IoChannelConnector::OnOutputChannelNameChanged(const QString& name)
{
    emit OutputChannelNameChanged(name);
}

// Example: an engine output feeds a bridge input, and the bridge output feeds an amplifier input.
// Called on the first patch, step 0 starts at the bridge input, takes its internal route to the
// bridge output and finds the second patch there; step 1 starts at the amplifier input and returns
// it.
IoChannel* IoChannelConnector::FindServedAmplifierInput() const
{
    IoChannel* channel = m_inputChannel;
    for (int step = 0; channel && step < MaximumChainLength; ++step)
    {
        auto* amplifierInput = qobject_cast<AmplifierInputChannel*>(channel);
        // An amplifier input ends the walk either way; one whose unique id differs from the
        // patching id belongs to another chain and gives null.
        if (amplifierInput)
            return amplifierInput->GetUniqueId() == m_patchingId ? amplifierInput : nullptr;
        // A network device's input: follow its route with the same id to
        // the device output and on through that output's patch.
        IoChannel* output = channel->GetInternalOutputChannel(m_patchingId);
        if (!output)
            return nullptr;
        IoChannel* next = nullptr;
        for (IoChannelConnector* connector : output->GetConnectors(false))
        {
            // An output can list several connectors, so the id picks the one of this chain, and
            // the side test makes sure it leaves from this output. Without a match next stays null
            // and the loop ends.
            if (connector->GetPatchingId() == m_patchingId && connector->GetOutputChannel() == output)
            {
                next = connector->GetInputChannel();
                break;
            }
        }
        channel = next;
    }
    return nullptr;
}

Trevalo::ReturnData IoChannelConnector::Write(const QString& connectionName) const
{
    QSqlDatabase database;
    const Trevalo::ReturnData opened = DeviceDbAccess::OpenForWriting(connectionName, database, __FILE__, __LINE__);
    if (opened.IsError())
        return opened;

    const Device_Abstract* inputDevice = DeviceOf(m_inputChannel);
    const Device_Abstract* outputDevice = DeviceOf(m_outputChannel);
    // The patching id has no column of its own. The amplifier's device id, channel and protocol
    // are written in its place, and all three are 0 when the chain does not end at the matching
    // amplifier input.
    const auto* served = qobject_cast<AmplifierInputChannel*>(FindServedAmplifierInput());
    const Device_Abstract* servedAmplifier = served ? DeviceOf(served) : nullptr;

    QSqlQuery query(database);
    query.prepare(QStringLiteral(
        "INSERT INTO 'PatchIOConnectors' (Protocol,PatchInPortDeviceId,PatchInPortNumber,PatchOutPortDeviceId,"
        "PatchOutPortNumber,AmplifierDeviceId,AmplifierInputChannel,AmplifierInputChannelProtocol) "
        "VALUES(:protocol,:inPortDeviceId,:inPortNumber,:outPortDeviceId,:outPortNumber,:amplifierDeviceId,"
        ":amplifierChannel,:amplifierInputChannelProtocol);"));
    query.bindValue(QStringLiteral(":protocol"), static_cast<int>(m_protocol));
    // An empty side is still written: device id 0 together with the port NoPort.
    query.bindValue(
        QStringLiteral(":inPortDeviceId"), QVariant::fromValue<quint64>(inputDevice ? inputDevice->GetUniqueId() : 0));
    query.bindValue(QStringLiteral(":inPortNumber"),
        QVariant::fromValue<quint32>(m_inputChannel ? m_inputChannel->GetChannelId() : NoPort));
    query.bindValue(QStringLiteral(":outPortDeviceId"),
        QVariant::fromValue<quint64>(outputDevice ? outputDevice->GetUniqueId() : 0));
    query.bindValue(QStringLiteral(":outPortNumber"),
        QVariant::fromValue<quint32>(m_outputChannel ? m_outputChannel->GetChannelId() : NoPort));
    query.bindValue(QStringLiteral(":amplifierDeviceId"),
        QVariant::fromValue<quint64>(servedAmplifier ? servedAmplifier->GetUniqueId() : 0));
    query.bindValue(QStringLiteral(":amplifierChannel"), served ? static_cast<int>(served->GetChannelId()) : 0);
    query.bindValue(QStringLiteral(":amplifierInputChannelProtocol"),
        served ? static_cast<int>(served->GetAudioNetworkProtocolType()) : 0);
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Error while writing audio network patch(es)."));
    }
    return {};
}
