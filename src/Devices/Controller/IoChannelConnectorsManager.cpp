/*
 * Makes, removes, saves and restores the patches that join device output channels to input
 * channels. A connector carries a patching id, the unique id of the amplifier input it serves, so
 * connectors with the same id form a chain that may run through a Bridgeon. The hash m_connectors
 * and the creation-ordered list m_order describe one set and have to change together. Patch calls,
 * database rows and copies all end in ConnectChannels, which first clears the id from both devices
 * and patches mixed neighbours last. Channel names follow from the source groups behind the served
 * input.
 */
#include "Devices/Controller/IoChannelConnectorsManager.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/AmplifierChannelGroups_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/AesConnector.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/Bridgeon.h"
#include "Devices/Data/DanteConnector.h"
#include "Devices/Data/DeviceDbAccess.h"
#include "Devices/Data/GenericConnector.h"
#include "Devices/Data/IoChannel.h"
#include "Devices/Data/IoChannelConnector.h"
#include "Devices/Data/Matrixon.h"
#include "Devices/Data/ProjectServicesCopy.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"

#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace
{

// A mixed pair patches its neighbour, whose own neighbour step finds the
// first patch in place; deeper calls would only come from inconsistent
// routes.
constexpr int MaximumNeighbourDepth = 2;
// Stands for no amplifier input: ConnectChannels refuses this id and FindAmplifierInputChannel
// finds nothing for it.
constexpr int NoPatchingId = 0;

// The device is the channel's QObject parent; a null channel, or a parent of another kind, gives
// null.
Device_Abstract* DeviceOf(const IoChannel* channel)
{
    return channel ? qobject_cast<Device_Abstract*>(channel->parent()) : nullptr;
}

// 1 with 2, 3 with 4, ...
unsigned int NeighbourChannelId(unsigned int channelId)
{
    // The arithmetic is unsigned, so an id of 0 would wrap to the largest value; ids are expected
    // to start at 1.
    return channelId % 2 == 1 ? channelId + 1 : channelId - 1;
}

// Looks on the same device and under the same protocol, so the result is null when the channel has
// no device.
IoChannel* NeighbourOutput(const IoChannel* output)
{
    const Device_Abstract* device = DeviceOf(output);
    return device
        ? device->GetOutputChannel(output->GetAudioNetworkProtocolType(), NeighbourChannelId(output->GetChannelId()))
        : nullptr;
}

IoChannelConnector* LastNetworkConnector(const IoChannel* channel)
{
    const QList<IoChannelConnector*> connectors =
        channel ? channel->GetConnectors(false) : QList<IoChannelConnector*>();
    return connectors.isEmpty() ? nullptr : connectors.last();
}

} // namespace

IoChannelConnectorsManager::IoChannelConnectorsManager(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, DevicesManager* devicesManager,
    QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider),
      m_devicesManager(devicesManager)
{
}

IoChannelConnectorsManager::~IoChannelConnectorsManager()
{
    Clear();
}

// Connectors point at channels of the other manager's devices, so none is taken over here.
// CopyAudioNetworkConnections re-creates them on this manager's own devices.
IoChannelConnectorsManager& IoChannelConnectorsManager::operator=(const IoChannelConnectorsManager& other)
{
    if (this == &other)
        return *this;
    Clear();
    DeviceServices::CopyProjectServices(m_projectServiceProvider, other.m_projectServiceProvider);
    return *this;
}

void IoChannelConnectorsManager::SetProjectChanged() const
{
    if (m_application)
        m_application->SetChanged(true);
}

// The pair of protocols decides the type: two Dante or two AES channels get their own connector,
// two different protocols a generic one. Two equal protocols of another kind, such as analog to
// analog, give null and cannot be patched. The caller has to register the result or delete it.
IoChannelConnector* IoChannelConnectorsManager::CreateConnector(IoChannel* input, IoChannel* output)
{
    if (!input || !output)
        return nullptr;
    if (input->GetAudioNetworkProtocolType() != output->GetAudioNetworkProtocolType())
        return new GenericConnector(m_application, this);
    switch (input->GetAudioNetworkProtocolType())
    {
    case Trevalo::ProtocolDante:
        return new DanteConnector(m_application, this);
    case Trevalo::ProtocolAes:
        return new AesConnector(m_application, this);
    default:
        return nullptr;
    }
}

bool IoChannelConnectorsManager::IsConnected(IoChannel* input, IoChannel* output, const quint64& patchingId) const
{
    if (!input || !output)
        return false;
    // Follows the choice made in CreateConnector: two AES channels look for an AES entry, a Dante
    // and an AES channel for a generic one.
    const Trevalo::AudioNetworkProtocol key =
        input->GetAudioNetworkProtocolType() == output->GetAudioNetworkProtocolType()
        ? input->GetAudioNetworkProtocolType()
        : Trevalo::ProtocolGeneric;
    for (auto it = m_connectors.cbegin(); it != m_connectors.cend(); ++it)
    {
        const IoChannelConnector* connector = it.key();
        // The id is part of the match: the same two channels joined for another amplifier input
        // count as a different connection.
        if (it.value() == key && connector->GetInputChannel() == input && connector->GetOutputChannel() == output
            && connector->GetPatchingId() == patchingId)
            return true;
    }
    return false;
}

Trevalo::ReturnData IoChannelConnectorsManager::ConnectChannels(IoChannel* input, IoChannel* output, quint64 patchingId)
{
    return ConnectChannels(input, output, patchingId, 0);
}

// Validates first, then clears the id from both devices, sets up bridge routes, connects and
// registers, and at last patches the mixed neighbours. The depth is 0 for a call from outside and
// grows by one with each neighbour step.
Trevalo::ReturnData IoChannelConnectorsManager::ConnectChannels(
    IoChannel* input, IoChannel* output, quint64 patchingId, int depth)
{
    if (!input || !output || patchingId == NoPatchingId)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, QString());
    // An existing connection is a success that changes nothing. It also ends the neighbour
    // recursion when a mixed pair leads back to its first input.
    if (IsConnected(input, output, patchingId))
        return {};

    // Check before anything is taken apart: a refused patch keeps the old
    // one and creates no bridge route.
    IoChannelConnector* connector = CreateConnector(input, output);
    if (!connector)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, QString());
    // Nothing is registered yet, so deleting the connector is the whole clean-up on refusal.
    if (!connector->ValidateProtocols(input, output))
    {
        delete connector;
        return Trevalo::ReturnData(Trevalo::ReturnFailed, QString());
    }

    // Within one device and protocol an id uses one output and one input. Moving id 7 from output
    // 3 to output 5 of a device therefore takes down the connector on 3 before the one on 5 is
    // made.
    DisconnectConnectorFromChannel(output, patchingId, false);
    DisconnectConnectorFromChannel(input, patchingId, true);
    // Only one end of the route inside a bridge is known here, so the other is passed as null.
    // Both ifs can apply, as each device is looked at on its own.
    if (auto* bridge = qobject_cast<Bridgeon*>(DeviceOf(output)))
        bridge->ConnectInternalChannels(output, nullptr, patchingId);
    if (auto* bridge = qobject_cast<Bridgeon*>(DeviceOf(input)))
        bridge->ConnectInternalChannels(nullptr, input, patchingId);

    Trevalo::ReturnData result(connector->ConnectChannels(input, output, patchingId), QString());
    if (result.IsError())
    {
        delete connector;
    }
    else
    {
        // From here on the manager answers for the connector: the hash serves look-ups by
        // protocol, the list keeps the order for saving and copying.
        m_connectors.insert(connector, connector->GetAudioNetworkProtocol());
        m_order.append(connector);
        if (connector->GetAudioNetworkProtocol() == Trevalo::ProtocolDante)
        {
            // The patching id leads back to the amplifier input at the end of the chain, which may
            // lie behind a bridge and so differ from the input connected here.
            if (AmplifierInputChannel* served = FindAmplifierInputChannel(patchingId))
                emit served->ConnectionChanged();
        }
    }
    // Set after a failed connect as well, because the old connectors of this id have already been
    // taken down.
    SetProjectChanged();
    // Depth 0 patches neighbours at depth 1, and those patch theirs at depth 2, where the
    // recursion stops. A neighbour's failure is merged into the result, while the connection made
    // above stays registered.
    if (!result.IsError() && depth < MaximumNeighbourDepth)
        result += ConnectMixedInputNeighbors(input, output, depth + 1);
    return result;
}

// Removes the id from one side of the channel's device, looking at the channels that share the
// given channel's protocol. The channel itself is among them, so an earlier connector of the same
// id on it goes too.
void IoChannelConnectorsManager::DisconnectConnectorFromChannel(IoChannel* channel, quint64 patchingId, bool inputSide)
{
    const Device_Abstract* device = DeviceOf(channel);
    if (!device)
        return;
    const QList<IoChannel*> candidates = inputSide ? device->GetInputChannels(channel->GetAudioNetworkProtocolType())
                                                   : device->GetOutputChannels(channel->GetAudioNetworkProtocolType());
    for (IoChannel* candidate : candidates)
    {
        if (!candidate || candidate->GetConnectors(true).isEmpty())
            continue;
        for (IoChannelConnector* connector : candidate->GetConnectors(false))
        {
            // A channel can carry connectors for several amplifier inputs; those with other ids
            // stay.
            if (connector->GetPatchingId() != patchingId)
                continue;
            connector->Disconnect(candidate);
            // Has to follow the disconnect, since the new name is taken from the connectors that
            // remain.
            RestorePreviousChannelName(candidate);
        }
        // The channel being patched keeps its route for the id: the bridge
        // would re-create it at once, and the channel would lose its name
        // on the way.
        if (candidate != channel)
            DisconnectInternalConnectorFromChannel(candidate, patchingId);
    }
}

// Does nothing for a channel that is not on a bridge or has no internal connector with this id, so
// callers need not check either.
void IoChannelConnectorsManager::DisconnectInternalConnectorFromChannel(IoChannel* channel, const quint64& patchingId)
{
    if (!channel)
        return;
    auto* bridge = qobject_cast<Bridgeon*>(DeviceOf(channel));
    if (!bridge)
        return;
    for (const IoChannelConnector* connector : channel->GetInternalConnectors())
    {
        if (connector->GetPatchingId() == patchingId)
        {
            // Leaving at once matters, because the call may change the list that the loop is
            // walking.
            bridge->DisconnectInternalChannel(channel, patchingId);
            return;
        }
    }
}

// Takes the output first, the reverse of ConnectChannels. The two ends are handled separately, so
// either, both or neither may sit on a bridge.
void IoChannelConnectorsManager::ConnectInternalChannels(IoChannel* output, IoChannel* input, const quint64& patchingId)
{
    if (!output || !input)
        return;
    if (auto* bridge = qobject_cast<Bridgeon*>(DeviceOf(output)))
        bridge->ConnectInternalChannels(output, nullptr, patchingId);
    if (auto* bridge = qobject_cast<Bridgeon*>(DeviceOf(input)))
        bridge->ConnectInternalChannels(nullptr, input, patchingId);
}

// Starts at depth 1, the value ConnectChannels passes on after a call from outside.
Trevalo::ReturnData IoChannelConnectorsManager::ConnectMixedInputNeighbors(IoChannel* input, IoChannel* output)
{
    return ConnectMixedInputNeighbors(input, output, 1);
}

// Puts the partners of a mixed input on the output next to the given one: with the input on output
// 5 its partner goes to 6, with the input on 6 it goes to 5.
Trevalo::ReturnData IoChannelConnectorsManager::ConnectMixedInputNeighbors(
    IoChannel* input, IoChannel* output, int depth)
{
    if (!input || !output)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, tr("Failed to connect mixed input"));
    Trevalo::ReturnData result;
    for (IoChannel* mixed : input->GeRelatedMixedInputChannels())
    {
        const auto* amplifierInput = qobject_cast<AmplifierInputChannel*>(mixed);
        // The partner is patched under its own unique id, not under that of the input that led
        // here. One that is no amplifier input gets 0, which ConnectChannels turns down, so the
        // result reports a failure.
        const quint64 id = amplifierInput && mixed->GetChannelDeviceCategory() == Trevalo::DeviceCategoryAmplifier
            ? amplifierInput->GetUniqueId()
            : NoPatchingId;
        // Without a neighbour output the null is refused by ConnectChannels and shows up in the
        // merged result.
        result += ConnectChannels(mixed, NeighbourOutput(output), id, depth);
    }
    return result;
}

void IoChannelConnectorsManager::DisconnectChannels(IoChannel* amplifierInput, int audioNetworkDeviceType)
{
    DisconnectChannels(
        amplifierInput, static_cast<AudioNetworkDevice_Abstract::AudioNetworkDeviceType>(audioNetworkDeviceType), 0);
}

void IoChannelConnectorsManager::DisconnectChannels(
    IoChannel* amplifierInput, AudioNetworkDevice_Abstract::AudioNetworkDeviceType type)
{
    DisconnectChannels(amplifierInput, type, 0);
}

// Takes down the whole chain of an amplifier input, then closes the gap if only one device type
// was to go. Removing the bridge from a chain of network device, bridge and amplifier drops both
// connectors and patches the network device's output straight to the amplifier input. With
// AN_Unknown no target is kept and the chain is gone for good.
void IoChannelConnectorsManager::DisconnectChannels(
    IoChannel* amplifierInput, AudioNetworkDevice_Abstract::AudioNetworkDeviceType type, int depth)
{
    auto* input = qobject_cast<AmplifierInputChannel*>(amplifierInput);
    if (!input)
        return;
    const quint64 id = input->GetUniqueId();
    QList<IoChannelConnector*> chain;
    // The chain is gathered first because disconnecting can take entries out of m_order.
    for (IoChannelConnector* connector : qAsConst(m_order))
    {
        if (connector->GetPatchingId() == id)
            chain.append(connector);
    }
    IoChannel* target = nullptr;
    bool removed = false;
    for (IoChannelConnector* connector : chain)
    {
        // A pointer in the gathered chain may have been unregistered by an earlier step; it must
        // not be used then.
        if (!m_connectors.contains(connector))
            continue;
        // Kept in its own variable, as the connector may no longer exist once Disconnect has run.
        IoChannel* output = connector->GetOutputChannel();
        auto* device = qobject_cast<AudioNetworkDevice_Abstract*>(DeviceOf(output));
        if (!device)
            continue;
        // An output on a device of another type is to survive the removal. If there are several,
        // the one connected last wins.
        if (type != AudioNetworkDevice_Abstract::AN_Unknown && device->GetAudioNetworkDeviceType() != type)
            target = output;
        // Disconnect stands on the left of the or, so it runs even when removed is already true.
        removed = connector->Disconnect(output) || removed;
        if (type == AudioNetworkDevice_Abstract::AN_Bridgeon)
            DisconnectInternalConnectorFromChannel(output, id);
    }
    if (removed)
    {
        emit input->ConnectionChanged();
        // Mixed partners have chains under their own ids and follow the first input. A step back
        // to an input whose chain is already gone removes nothing and so goes no further.
        if (depth < MaximumNeighbourDepth)
        {
            for (IoChannel* mixed : input->GeRelatedMixedInputChannels())
                DisconnectChannels(mixed, type, depth + 1);
        }
    }
    // Without a target the test ends before ConnectChannels; names are brought up to date only
    // after a connect with code 0.
    if (target && ConnectChannels(input, target, id).code == 0)
        UpdateChannelName(input, target, input);
    SetProjectChanged();
}

// Makes a chain from its steps, the one nearest the amplifier first, all under the amplifier
// input's id. GetPatchInformation returns steps in this same order.
void IoChannelConnectorsManager::Patch(IoChannel* amplifierInput, const QList<ConnectorData>& patch)
{
    auto* input = qobject_cast<AmplifierInputChannel*>(amplifierInput);
    if (!input || patch.isEmpty())
        return;
    // Odd inputs go on odd outputs and even on even, so that mixed partners land on the matching
    // neighbour. Input 3 may take output 5, but output 4 makes the whole patch be ignored. Later
    // steps are not tested for this.
    const IoChannel* firstOutput = patch.first().outputChannel;
    if (!firstOutput || firstOutput->GetChannelId() % 2 != input->GetChannelId() % 2)
        return;
    for (int i = 0; i < patch.size(); ++i)
    {
        // The first step ends on the amplifier input itself, whatever input its entry names.
        IoChannel* stepInput = i == 0 ? input : patch.at(i).inputChannel;
        IoChannel* stepOutput = patch.at(i).outputChannel;
        // A step that fails is passed over and the following ones are still tried.
        if (ConnectChannels(stepInput, stepOutput, input->GetUniqueId()).code == 0)
            UpdateChannelName(stepInput, stepOutput, input);
    }
}

// Walks from the amplifier input upstream and returns no step when unpatched, one for a direct
// patch, and two when a bridge lies between and its input is patched for the same id.
QList<ConnectorData> IoChannelConnectorsManager::GetPatchInformation(IoChannel* amplifierInput) const
{
    QList<ConnectorData> steps;
    if (!amplifierInput || !amplifierInput->IsPatched())
        return steps;
    // The code relies on IsPatched to mean that a last connector exists, as the pointer is used
    // without a null check.
    const IoChannelConnector* last = LastNetworkConnector(amplifierInput);
    steps.append(ConnectorData{last->GetInputChannel(), last->GetOutputChannel()});
    auto* bridge = qobject_cast<Bridgeon*>(DeviceOf(last->GetOutputChannel()));
    if (!bridge)
        return steps;
    // The bridge is followed by equal channel number: an amplifier input fed from bridge output 5
    // leads to Dante input 5.
    const IoChannel* bridgeInput =
        bridge->GetInputChannel(Trevalo::ProtocolDante, last->GetOutputChannel()->GetChannelId());
    if (!bridgeInput || !bridgeInput->IsPatched())
        return steps;
    const IoChannelConnector* upstream = LastNetworkConnector(bridgeInput);
    // The bridge input may be patched for another amplifier input; a different id means that
    // connector is not part of this chain.
    if (upstream->GetPatchingId() == last->GetPatchingId())
        steps.append(ConnectorData{upstream->GetInputChannel(), upstream->GetOutputChannel()});
    return steps;
}

// Follows the chain downstream across at most one bridge: from the connector's input over the
// internal route to the routed output, and from there to the input that output feeds under the
// same id.
IoChannel* IoChannelConnectorsManager::GetFirstInputChannel(IoChannelConnector* connector) const
{
    if (!connector || !connector->GetInputChannel())
        return nullptr;
    IoChannel* input = connector->GetInputChannel();
    const Device_Abstract* device = DeviceOf(input);
    // Used when there is no onward route or no onward connector; an input that is not on an
    // amplifier then gives null, as the chain ends before reaching one.
    IoChannel* fallback = device && device->GetDeviceCategory() == Trevalo::DeviceCategoryAmplifier ? input : nullptr;
    const IoChannel* routed = input->GetInternalOutputChannel(connector->GetPatchingId());
    if (!routed)
        return fallback;
    for (IoChannelConnector* next : routed->GetConnectors(false))
    {
        if (next->GetPatchingId() == connector->GetPatchingId())
            return next->GetInputChannel();
    }
    return fallback;
}

// The upstream counterpart of GetFirstInputChannel: from the connector's output through the
// internal route to the output that feeds the routed input under the same id.
IoChannel* IoChannelConnectorsManager::GetLastOutputChannel(IoChannelConnector* connector) const
{
    if (!connector || !connector->GetOutputChannel())
        return nullptr;
    IoChannel* output = connector->GetOutputChannel();
    // Here a Matrixon output counts as a chain's origin; an output on another device without an
    // upstream connector gives null.
    IoChannel* fallback = qobject_cast<Matrixon*>(DeviceOf(output)) ? output : nullptr;
    const IoChannel* routed = output->GetInternalInputChannel(connector->GetPatchingId());
    if (!routed)
        return fallback;
    for (IoChannelConnector* next : routed->GetConnectors(false))
    {
        if (next->GetPatchingId() == connector->GetPatchingId())
            return next->GetOutputChannel();
    }
    return fallback;
}

QHash<IoChannelConnector*, Trevalo::AudioNetworkProtocol> IoChannelConnectorsManager::GetConnections() const
{
    return m_connectors;
}

bool IoChannelConnectorsManager::IsIoChannelPatchValid(IoChannel* channel) const
{
    // More than one network connector on a channel is a conflict; a null channel has none and
    // passes.
    return !channel || channel->GetConnectors(false).size() < 2;
}

void IoChannelConnectorsManager::Clear()
{
    // Hash and list are emptied before anything is disconnected. If a Disconnect leads to
    // OnIoChannelConnectionRemoved, that finds no entry and returns, so the connector is deleted
    // once, by the loop below.
    const QList<IoChannelConnector*> connectors = m_order;
    m_connectors.clear();
    m_order.clear();
    for (IoChannelConnector* connector : connectors)
    {
        connector->Disconnect(connector->GetOutputChannel());
        delete connector;
    }
}

// Rebuilds the other manager's connections on this manager's devices. The devices have to be in
// place with the same unique ids, or their steps are dropped.
void IoChannelConnectorsManager::CopyAudioNetworkConnections(const IoChannelConnectorsManager& other)
{
    while (!m_order.isEmpty())
    {
        IoChannelConnector* connector = m_order.takeLast();
        m_connectors.remove(connector);
        delete connector;
    }
    if (!m_devicesManager)
        return;
    // Device id, protocol and channel number together name the counterpart of a channel; null
    // comes back when the device is not known here.
    const auto map = [this](const IoChannel* channel, bool input) -> IoChannel* {
        const Device_Abstract* otherDevice = DeviceOf(channel);
        const Device_Abstract* device = otherDevice ? m_devicesManager->GetDevice(otherDevice->GetUniqueId()) : nullptr;
        if (!device)
            return nullptr;
        return input ? device->GetInputChannel(channel->GetAudioNetworkProtocolType(), channel->GetChannelId())
                     : device->GetOutputChannel(channel->GetAudioNetworkProtocolType(), channel->GetChannelId());
    };
    // Replayed in the order of creation. Connections that the neighbour step has already made are
    // found in place when their own turn comes and pass as successes.
    for (const IoChannelConnector* connector : other.m_order)
    {
        // A step that cannot be mapped is left out.
        (void)ConnectChannels(map(connector->GetInputChannel(), true), map(connector->GetOutputChannel(), false),
            connector->GetPatchingId());
    }
}

void IoChannelConnectorsManager::SetProjectServiceProvider(
    const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
}

// The pointer is borrowed and may stay null; names are then not derived from source groups.
void IoChannelConnectorsManager::SetAmplifierChannelGroups(const AmplifierChannelGroups_Interface* groups)
{
    m_groups = groups;
}

// Turns a patching id back into the amplifier input it stands for by searching the amplifiers of
// the project. Null means the id is 0 or no present amplifier has such an input.
AmplifierInputChannel* IoChannelConnectorsManager::FindAmplifierInputChannel(quint64 uniqueId) const
{
    if (!m_devicesManager || uniqueId == NoPatchingId)
        return nullptr;
    for (Device_Abstract* device : m_devicesManager->GetDevices())
    {
        const auto* amplifier = qobject_cast<Amplifier*>(device);
        if (!amplifier)
            continue;
        for (AmplifierInputChannel* input : amplifier->GetAmplifierInputChannels(Trevalo::ProtocolUndefined))
        {
            if (input && input->GetUniqueId() == uniqueId)
                return input;
        }
    }
    return nullptr;
}

void IoChannelConnectorsManager::OnIoChannelUnused(IoChannel* channel)
{
    if (!channel)
        return;
    for (IoChannelConnector* connector : m_order)
    {
        if (m_connectors.value(connector) == channel->GetAudioNetworkProtocolType())
            connector->Disconnect(channel);
    }
}

void IoChannelConnectorsManager::OnIoChannelConnectionRemoved(IoChannelConnector* connector)
{
    // Removing the hash entry doubles as the ownership test: a pointer that is unknown or already
    // handled removes nothing and is not deleted again.
    if (!m_connectors.remove(connector))
        return;
    m_order.removeAll(connector);
    delete connector;
}

// Goes from the group to its amplifier outputs, on to the inputs that feed them and, through the
// patching ids, to the channels along their chains, which then take the group's name.
void IoChannelConnectorsManager::OnSourceGroupNameChanged(SourceGroup_Abstract* group)
{
    if (!group || !m_groups)
        return;
    // A set, because several outputs of a group can be fed by the same input.
    QSet<quint64> servedInputs;
    for (IoChannel* output : m_groups->GetAmplifierOutputChannelsOfGroup(group))
    {
        auto* amplifierOutput = qobject_cast<AmplifierOutputChannel*>(output);
        if (!amplifierOutput)
            continue;
        for (AmplifierInputChannel* input : amplifierOutput->GetAmplifierInputChannels())
        {
            if (input)
                servedInputs.insert(input->GetUniqueId());
        }
    }
    // Gathered before renaming so that a channel shared by two connectors is renamed once.
    QList<IoChannel*> channels;
    for (IoChannelConnector* connector : qAsConst(m_order))
    {
        if (!servedInputs.contains(connector->GetPatchingId()))
            continue;
        for (IoChannel* channel : {connector->GetInputChannel(), connector->GetOutputChannel()})
        {
            if (channel && !channels.contains(channel))
                channels.append(channel);
        }
    }
    const QString name = m_groups->GetSourceGroupName(group);
    for (IoChannel* channel : qAsConst(channels))
    {
        // Channels on amplifiers are left out; the network devices along the chain take the new
        // name.
        if (channel->GetChannelDeviceCategory() != Trevalo::DeviceCategoryAmplifier)
            UpdateChannelName(channel, name);
    }
}

void IoChannelConnectorsManager::UpdateChannelName(IoChannel* channel, const QString& groupName) const
{
    // An empty group name leaves the channel's present name in place instead of clearing it.
    if (!channel || groupName.isEmpty())
        return;
    // Group "Main" on channel 3 gives "Main - 3".
    channel->SetChannelName(QStringLiteral("%1 - %2").arg(groupName).arg(channel->GetChannelId()), QString());
}

// Names a channel after the source groups that the amplifier input feeds. Later outputs overwrite
// earlier ones, so with groups A and B the name ends as B, unless A's output is an array centre,
// which settles the name and stops the search.
void IoChannelConnectorsManager::UpdateChannelName(IoChannel* channel, AmplifierInputChannel* amplifierInput) const
{
    if (!channel || !amplifierInput || !m_groups)
        return;
    for (AmplifierOutputChannel* output : amplifierInput->GetAmplifierOutputChannels())
    {
        const QString group = m_groups->GetSourceGroupNameOfAmplifierChannel(output);
        if (group.isEmpty())
            continue;
        UpdateChannelName(channel, group);
        if (m_groups->IsArrayCenterChannel(output))
            return;
    }
}

// Names both ends of a new connection, leaving out the served amplifier input, and then the mixed
// partners with their neighbour outputs.
void IoChannelConnectorsManager::UpdateChannelName(
    IoChannel* input, IoChannel* output, AmplifierInputChannel* amplifierInput) const
{
    if (input != amplifierInput)
        UpdateChannelName(input, amplifierInput);
    if (output != amplifierInput)
        UpdateChannelName(output, amplifierInput);
    if (!input || !output)
        return;
    for (IoChannel* mixed : input->GeRelatedMixedInputChannels())
    {
        // Null for a partner that is no amplifier input; both calls below then do nothing.
        auto* mixedInput = qobject_cast<AmplifierInputChannel*>(mixed);
        UpdateChannelName(mixed, mixedInput);
        // The neighbour output is named after the groups its own partner input feeds, which can
        // differ from those of the first input.
        UpdateChannelName(NeighbourOutput(output), mixedInput);
    }
}

void IoChannelConnectorsManager::RestorePreviousChannelName(IoChannel* channel) const
{
    // The group of the first output the remaining chain feeds names the
    // channel again; without one the name stays.
    IoChannelConnector* remaining = LastNetworkConnector(channel);
    // The served input can be the channel itself, which is then not renamed.
    auto* served = remaining ? qobject_cast<AmplifierInputChannel*>(GetFirstInputChannel(remaining)) : nullptr;
    if (served && served != channel)
        UpdateChannelName(channel, served);
}

void IoChannelConnectorsManager::RecreatePatchedChannelsNames()
{
    for (IoChannelConnector* connector : qAsConst(m_order))
    {
        AmplifierInputChannel* served = FindAmplifierInputChannel(connector->GetPatchingId());
        for (IoChannel* channel : {connector->GetInputChannel(), connector->GetOutputChannel()})
        {
            // Fills empty names only, so a name that is already there is kept.
            if (channel && channel->GetChannelName().isEmpty() && served)
                UpdateChannelName(channel, served);
        }
    }
}

Trevalo::ReturnData IoChannelConnectorsManager::WriteConnectors(const QString& connectionName) const
{
    Trevalo::ReturnData result;
    // In the order a reader rebuilds them (by protocol, then row), so that
    // saving an opened project writes the same rows again.
    QList<IoChannelConnector*> order = m_order;
    // The sort is stable, so connectors of one protocol keep their order of creation, and it works
    // on a copy, so m_order itself does not change.
    std::stable_sort(order.begin(), order.end(), [](const IoChannelConnector* a, const IoChannelConnector* b) {
        return a->GetAudioNetworkProtocol() < b->GetAudioNetworkProtocol();
    });
    for (const IoChannelConnector* connector : qAsConst(order))
    {
        // The first failure ends the loop; the rows before it have already been written.
        result = connector->Write(connectionName);
        if (result.IsError())
            break;
    }
    return result;
}

Trevalo::ReturnData IoChannelConnectorsManager::PrepareDbSelectQuery(QSqlQuery& query) const
{
    // Missing version information counts as 0, which ends in the error branch below.
    const int major = m_projectServiceProvider && m_projectServiceProvider->GetTableVersions()
        ? m_projectServiceProvider->GetTableVersions()
              ->GetDbTableVersion(QStringLiteral("PatchIOConnectors"))
              .GetMajor()
        : 0;
    // Both queries deliver eight columns in the same positions, so ReadConnectors can read them by
    // index. Version 1 has no column for the input protocol and fills the last place with a
    // constant.
    if (major == 1)
        query.prepare(QStringLiteral(
            "SELECT "
            "Protocol,PatchInPortDeviceId,PatchInPortNumber,PatchOutPortDeviceId,PatchOutPortNumber,RootDeviceId,"
            "RootAmplifierChannel, '1' AS AmplifierInputChannelProtocol FROM PatchIOConnectors ORDER BY Protocol, "
            "rowid"));
    else if (major == 2)
        query.prepare(QStringLiteral(
            "SELECT Protocol,PatchInPortDeviceId,PatchInPortNumber,PatchOutPortDeviceId,PatchOutPortNumber,"
            "AmplifierDeviceId,AmplifierInputChannel,AmplifierInputChannelProtocol FROM PatchIOConnectors ORDER BY "
            "Protocol, rowid"));
    else
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Invalid version of devices table."));
    return {};
}

void IoChannelConnectorsManager::RestoreDigitalInputType(Device_Abstract* device, int protocol)
{
    // A Finch or Linnet does not store its input type and reads back
    // analog; a patch to one of its AES inputs shows it was digital, and
    // without them the patch could not be re-created.
    auto* amplifier = qobject_cast<Amplifier*>(device);
    // The protocol tested is that of the amplifier input, not that of the connector.
    if (!amplifier || protocol != Trevalo::ProtocolAes)
        return;
    const Trevalo::DeviceModel model = amplifier->GetDeviceModel();
    const bool storesNoInputType = model == Trevalo::DeviceModelFinch || model == Trevalo::DeviceModelLinnet;
    // A type other than analog is left alone, so once one row has switched the amplifier, further
    // rows need not do it again.
    if (storesNoInputType && amplifier->GetInputType() == Amplifier::InputModeAnalog)
        amplifier->SetInputType(Amplifier::InputModeDigital12Analog34, /*validate=*/false);
}

AmplifierInputChannel* IoChannelConnectorsManager::GetAmplifierInputChannel(
    int tableMajor, quint64 amplifierId, int channel, int protocol, InputCache& cache) const
{
    // The table version is not part of the key, so a cache must not outlive the reading of one
    // table.
    const InputCache::key_type key(amplifierId, qMakePair(channel, protocol));
    // Null stands for "not cached"; failed look-ups are not stored and are tried again for the
    // next row.
    if (AmplifierInputChannel* cached = cache.value(key))
        return cached;
    const auto* amplifier =
        m_devicesManager ? qobject_cast<Amplifier*>(m_devicesManager->GetDevice(amplifierId)) : nullptr;
    if (!amplifier)
        return nullptr;
    AmplifierInputChannel* input = nullptr;
    if (tableMajor == 1)
    {
        // Older files name the amplifier output; its first feeding input is
        // the served one.
        const AmplifierOutputChannel* output = amplifier->GetAmplifierOutputChannel(channel);
        // value(0) gives null for an output without feeding inputs, where an index access would be
        // out of range.
        input = output ? output->GetAmplifierInputChannels().value(0) : nullptr;
    }
    else
    {
        input = amplifier->GetAmplifierInputChannel(static_cast<Trevalo::AudioNetworkProtocol>(protocol), channel);
    }
    if (input)
        cache.insert(key, input);
    return input;
}

// Turns one stored row into live channels and connects them; false means the row could not be
// re-created.
bool IoChannelConnectorsManager::ConnectInputOutputChannel(int protocol, quint64 inputDeviceId, int inputNumber,
    quint64 outputDeviceId, int outputNumber, quint64 amplifierId, AmplifierInputChannel* amplifierInput)
{
    Device_Abstract* inputDevice = m_devicesManager ? m_devicesManager->GetDevice(inputDeviceId) : nullptr;
    Device_Abstract* outputDevice = m_devicesManager ? m_devicesManager->GetDevice(outputDeviceId) : nullptr;
    if (!inputDevice)
        return false;
    const bool amplifierKnown =
        amplifierInput && m_devicesManager && qobject_cast<Amplifier*>(m_devicesManager->GetDevice(amplifierId));
    // The id comes from the input found for the row, so without a served input on a known
    // amplifier the row cannot be connected.
    const quint64 patchingId = amplifierKnown ? amplifierInput->GetUniqueId() : NoPatchingId;
    const bool inputIsAmplifier = inputDevice->GetDeviceCategory() == Trevalo::DeviceCategoryAmplifier;
    // An AES row that ends on an analog amplifier input joins two different protocols, which is a
    // generic connection. The channel look-ups below depend on this switch.
    if (protocol == Trevalo::ProtocolAes && inputIsAmplifier && amplifierInput
        && amplifierInput->GetAudioNetworkProtocolType() == Trevalo::ProtocolAnalog)
        protocol = Trevalo::ProtocolGeneric;

    IoChannel* input = nullptr;
    // On an amplifier the served input is itself the end of the connection, and the stored input
    // number is not used.
    if (inputIsAmplifier)
        input = amplifierInput;
    else if (protocol != Trevalo::ProtocolGeneric)
        input = inputDevice->GetInputChannel(
            static_cast<Trevalo::AudioNetworkProtocol>(protocol), static_cast<unsigned int>(inputNumber));
    else if (qobject_cast<AudioNetworkDevice_Abstract*>(inputDevice))
        input = inputDevice->GetInputChannel(Trevalo::ProtocolDante, static_cast<unsigned int>(inputNumber));

    IoChannel* output = nullptr;
    // Generic names no channel protocol, so the device type decides: a Matrixon gives a Dante
    // output, a Bridgeon an AES output. A missing device falls through the casts and leaves the
    // output null.
    if (outputDevice && protocol != Trevalo::ProtocolGeneric)
        output = outputDevice->GetOutputChannel(
            static_cast<Trevalo::AudioNetworkProtocol>(protocol), static_cast<unsigned int>(outputNumber));
    else if (qobject_cast<Matrixon*>(outputDevice))
        output = outputDevice->GetOutputChannel(Trevalo::ProtocolDante, static_cast<unsigned int>(outputNumber));
    else if (qobject_cast<Bridgeon*>(outputDevice))
        output = outputDevice->GetOutputChannel(Trevalo::ProtocolAes, static_cast<unsigned int>(outputNumber));

    if (!input || !output || patchingId == NoPatchingId)
        return false;
    // The neighbour step of an earlier row may have made this connection already, which counts as
    // re-created.
    if (IsConnected(input, output, patchingId))
        return true;
    return !ConnectChannels(input, output, patchingId).IsError();
}

// Replaces the present connections by the stored ones. The rows go through ConnectChannels, so
// neighbours are patched and the application is marked as changed along the way.
Trevalo::ReturnData IoChannelConnectorsManager::ReadConnectors(const QString& connectionName)
{
    if (!m_connectors.isEmpty())
        Clear();
    QSqlDatabase database;
    Trevalo::ReturnData result = DeviceDbAccess::OpenForWriting(connectionName, database, __FILE__, __LINE__);
    if (result.IsError())
        return result;
    // A database without the table is valid and simply holds no patches; earlier connections are
    // gone by now.
    if (!ProjectDbAccess::HasTable(database, QStringLiteral("PatchIOConnectors")))
        return {};
    const int major = m_projectServiceProvider && m_projectServiceProvider->GetTableVersions()
        ? m_projectServiceProvider->GetTableVersions()
              ->GetDbTableVersion(QStringLiteral("PatchIOConnectors"))
              .GetMajor()
        : 0;
    // Versions 1 and 2 can be read; 0 also covers missing version information.
    if (major == 0 || major >= 3)
        return Trevalo::ReturnData(Trevalo::ReturnWrongTableVersion, tr("Invalid version of devices table."));
    QSqlQuery query(database);
    result = PrepareDbSelectQuery(query);
    if (result.IsError())
        return result;
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to read audio network patches."));
    }
    InputCache cache;
    QStringList skipped;
    while (query.next())
    {
        // The indexes follow the column order set in PrepareDbSelectQuery, input device before
        // output device.
        const int protocol = query.value(0).toInt();
        const quint64 inputDevice = query.value(1).toULongLong();
        const int inputNumber = query.value(2).toInt();
        const quint64 outputDevice = query.value(3).toULongLong();
        const int outputNumber = query.value(4).toInt();
        const quint64 amplifierId = query.value(5).toULongLong();
        const int amplifierChannel = query.value(6).toInt();
        const int amplifierProtocol = query.value(7).toInt();
        // Only the newer rows name the protocol of the amplifier input they
        // serve; an older AES row may end on an analog input.
        if (m_devicesManager && major >= 2)
            RestoreDigitalInputType(m_devicesManager->GetDevice(amplifierId), amplifierProtocol);
        // Has to come after the input type is restored, as the AES input may not be found before
        // that.
        AmplifierInputChannel* served =
            GetAmplifierInputChannel(major, amplifierId, amplifierChannel, amplifierProtocol, cache);
        // A row that fails does not stop the reading; it is noted for the warning with the output
        // named before the input.
        if (!ConnectInputOutputChannel(
                protocol, inputDevice, inputNumber, outputDevice, outputNumber, amplifierId, served))
            skipped.append(tr("device %1 channel %2 to device %3 channel %4")
                               .arg(outputDevice)
                               .arg(outputNumber)
                               .arg(inputDevice)
                               .arg(inputNumber));
    }
    // The skipped rows are gathered into a single warning.
    if (!skipped.isEmpty())
        result += Trevalo::ReturnData(Trevalo::ReturnWarning,
            tr("Audio network patches that could not be re-created: %1.").arg(skipped.join(QStringLiteral("; "))));
    return result;
}
