/*
 * Creates, copies and deletes the routes between the input and output channels of one device. No
 * list of routes is kept here: each operation asks a channel for its internal connectors and works
 * on the list it gets back. New routes go through ConnectChannels, also when another device's
 * routes are copied, so the same checks apply to both.
 */
#include "Devices/Data/InternalIoChannelConnectorsManager.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Data/Device_Abstract.h"
#include "Devices/Data/InternalConnector.h"
#include "Devices/Data/IoChannel.h"
#include "Devices/Data/ProjectServicesCopy.h"

namespace
{

// Detaches the connector from both channels and deletes it.
void RemoveRoute(IoChannel* channel, IoChannelConnector* connector)
{
    // The channels list plain pointers to the connector, so it has to leave them before it is
    // deleted.
    connector->Disconnect(channel);
    delete connector;
}

} // namespace

InternalIoChannelConnectorsManager::InternalIoChannelConnectorsManager(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, Device_Abstract* device,
    QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider), m_device(device)
{
}

InternalIoChannelConnectorsManager& InternalIoChannelConnectorsManager::operator=(
    const InternalIoChannelConnectorsManager& other)
{
    if (this == &other)
        return *this;
    // The device pointer is not assigned, so the manager goes on serving its own device, now
    // without routes.
    Clear();
    DeviceServices::CopyProjectServices(m_projectServiceProvider, other.m_projectServiceProvider);
    return *this;
}

void InternalIoChannelConnectorsManager::Clear()
{
    if (!m_device)
        return;
    for (IoChannel* input : m_device->GetInputChannels(Trevalo::ProtocolUndefined))
    {
        // The list is a copy made by the channel, so removing routes inside the loop does not
        // disturb it.
        for (IoChannelConnector* connector : input->GetInternalConnectors())
            RemoveRoute(input, connector);
    }
}

Trevalo::ReturnData InternalIoChannelConnectorsManager::ConnectChannels(
    IoChannel* input, IoChannel* output, quint64 patchingId)
{
    if (!input || !output || patchingId == 0)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, QString());
    // Only the full triple counts as a duplicate: with a route of id 5 from input 1 to output 2 in
    // place, id 5 is refused for that pair while id 6 is accepted.
    for (IoChannelConnector* existing : input->GetInternalConnectors())
    {
        if (existing->GetInputChannel() == input && existing->GetOutputChannel() == output
            && existing->GetPatchingId() == patchingId)
            return Trevalo::ReturnData(Trevalo::ReturnFailed, QString());
    }
    auto* connector = new InternalConnector(m_application, this);
    const int code = connector->ConnectChannels(input, output, patchingId);
    // A refused connector was never a route, so it goes at once instead of staying a child of the
    // manager.
    if (code < 0)
        delete connector;
    return Trevalo::ReturnData(code, QString());
}

// Works from either end of a route, and removes each route of the channel that carries the id, not
// just the first.
void InternalIoChannelConnectorsManager::DisconnectChannel(IoChannel* channel, quint64 patchingId)
{
    if (!channel)
        return;
    for (IoChannelConnector* connector : channel->GetInternalConnectors())
    {
        if (connector->GetPatchingId() == patchingId)
            RemoveRoute(channel, connector);
    }
}

void InternalIoChannelConnectorsManager::DisconnectChannels(IoChannel* channel)
{
    if (!channel)
        return;
    for (IoChannelConnector* connector : channel->GetInternalConnectors())
        RemoveRoute(channel, connector);
}

void InternalIoChannelConnectorsManager::CopyInternalConnections(const InternalIoChannelConnectorsManager& other)
{
    // The old routes go first, even if one of the managers has no device and nothing can be copied
    // afterwards.
    Clear();
    if (!m_device || !other.m_device)
        return;
    for (IoChannel* otherInput : other.m_device->GetInputChannels(Trevalo::ProtocolUndefined))
    {
        for (IoChannelConnector* route : otherInput->GetInternalConnectors())
        {
            const IoChannel* otherOutput = route->GetOutputChannel();
            if (!otherOutput)
                continue;
            // Channels are matched by protocol and number, not by pointer: a route from Dante
            // input 3 to analog output 1 is rebuilt between this device's own Dante input 3 and
            // analog output 1, with the same patching id.
            IoChannel* input =
                m_device->GetInputChannel(otherInput->GetAudioNetworkProtocolType(), otherInput->GetChannelId());
            IoChannel* output =
                m_device->GetOutputChannel(otherOutput->GetAudioNetworkProtocolType(), otherOutput->GetChannelId());
            // A pair missing on this device yields no route.
            (void)ConnectChannels(input, output, route->GetPatchingId());
        }
    }
}

void InternalIoChannelConnectorsManager::SetProjectServiceProvider(
    const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
}
