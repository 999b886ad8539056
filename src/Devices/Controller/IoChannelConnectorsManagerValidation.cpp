/*
 * Inspects the existing patches and returns what it finds as a list of ReturnData, each entry
 * carrying the object concerned. ValidatePatches combines the per-device check for channels with
 * several outside connectors and the per-group check for cabinets sharing a channel, and runs them
 * when the project settings call for it. ValidateNeighbouringChannels stands apart:
 * ValidatePatches does not call it, and it does not look at the settings itself. Repeated findings
 * are filtered by AppendOnce within each check, not across the combined list.
 */
#include "Devices/Controller/IoChannelConnectorsManager.h"

#include "Common/Controller/AmplifierChannelGroups_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/Bridgeon.h"
#include "Devices/Data/Device_Abstract.h"
#include "Devices/Data/IoChannel.h"
#include "Devices/Data/IoChannelConnector.h"
#include "Project/Data/ProjectSettings.h"

// The checks of the project's patches. GUI thread; nothing is changed.

namespace
{

// Relies on the equality of ReturnData, so callers that reach the same problem twice must build
// the same message and object both times.
void AppendOnce(QList<Trevalo::ReturnData>& findings, const Trevalo::ReturnData& finding)
{
    if (!findings.contains(finding))
        findings.append(finding);
}

IoChannel* LastFeedingOutput(const IoChannel* input)
{
    const QList<IoChannelConnector*> connectors = input->GetConnectors(/*withInternal=*/false);
    return connectors.isEmpty() ? nullptr : connectors.last()->GetOutputChannel();
}

QList<Trevalo::ReturnData> ChannelsPatchedTwice(Device_Abstract* device, const QList<IoChannel*>& channels)
{
    QList<Trevalo::ReturnData> findings;
    for (const IoChannel* channel : channels)
    {
        // Internal connectors do not count, so a channel routed inside its device and patched once
        // to the outside passes.
        if (!channel || channel->GetConnectors(/*withInternal=*/false).size() < 2)
            continue;
        // A channel without a name is reported by its number, so the message still identifies it.
        const QString name =
            channel->GetChannelName().isEmpty() ? QString::number(channel->GetChannelId()) : channel->GetChannelName();
        // Both texts go into one arg call, which replaces them in a single pass; a device name
        // containing %2 is therefore not mistaken for a placeholder.
        AppendOnce(findings,
            Trevalo::ReturnData(Trevalo::ReturnValidationFindings,
                IoChannelConnectorsManager::tr("Duplicate patch found for %1's channel %2.")
                    .arg(device->GetName(), name),
                false, device));
    }
    return findings;
}

} // namespace

QList<Trevalo::ReturnData> IoChannelConnectorsManager::ValidatePatches() const
{
    const QSharedPointer<ProjectSettings> settings =
        m_projectServiceProvider ? m_projectServiceProvider->GetProjectSettings() : nullptr;
    // Either setting is enough to run the checks. With both off, or without settings or devices,
    // the result is empty, which callers cannot tell apart from a project without findings.
    if (!settings || !(settings->IsAudioNetworkingEnabled() || settings->IsPanorionEnabled()) || !m_devicesManager)
        return {};
    QList<Trevalo::ReturnData> findings;
    for (Device_Abstract* device : m_devicesManager->GetDevices())
        findings += ValidateOutputChannels(device) + ValidateInputChannels(device);
    return findings + ValidateSourceGroupPatches();
}

QList<Trevalo::ReturnData> IoChannelConnectorsManager::ValidateOutputChannels(Device_Abstract* device) const
{
    return device ? ChannelsPatchedTwice(device, device->GetOutputChannels(Trevalo::ProtocolUndefined))
                  : QList<Trevalo::ReturnData>();
}

QList<Trevalo::ReturnData> IoChannelConnectorsManager::ValidateInputChannels(Device_Abstract* device) const
{
    return device ? ChannelsPatchedTwice(device, device->GetInputChannels(Trevalo::ProtocolUndefined))
                  : QList<Trevalo::ReturnData>();
}

QList<Trevalo::ReturnData> IoChannelConnectorsManager::ValidateSourceGroupPatches() const
{
    QList<Trevalo::ReturnData> findings;
    if (!m_groups)
        return findings;
    // Cabinets are compared within one group's list; a channel shared between two groups is not
    // reported here.
    for (const QList<QPair<QObject*, IoChannel*>>& cabinets : m_groups->GetCabinetNetworkChannelsOfGroups())
    {
        for (int i = 0; i < cabinets.size(); ++i)
        {
            IoChannel* channel = cabinets.at(i).second;
            if (!channel)
                continue;
            int sharing = 0;
            QObject* first = nullptr;
            // Counts the cabinets on this channel, the current one included, hence the threshold
            // of two. The finding is tied to the first cabinet rather than the current one, so
            // that repeats come out equal: for channels X, Y, X, passes 0 and 2 both name cabinet
            // 0 and AppendOnce keeps one.
            for (const QPair<QObject*, IoChannel*>& other : cabinets)
            {
                if (other.second != channel)
                    continue;
                ++sharing;
                if (!first)
                    first = other.first;
            }
            if (sharing >= 2)
                AppendOnce(findings,
                    Trevalo::ReturnData(Trevalo::ReturnValidationFindings,
                        tr("Cabinets must have discrete audio network channels.\nDuplicate patch found for %1.")
                            .arg(channel->GetChannelName()),
                        false, first));
        }
    }
    return findings;
}

QList<Trevalo::ReturnData> IoChannelConnectorsManager::ValidateNeighbouringChannels() const
{
    QList<Trevalo::ReturnData> findings;
    for (const IoChannelConnector* connector : m_order)
    {
        auto* a = qobject_cast<AmplifierInputChannel*>(connector->GetInputChannel());
        auto* amplifier = a ? qobject_cast<Amplifier*>(a->parent()) : nullptr;
        IoChannel* output = connector->GetOutputChannel();
        auto* bridge = output ? qobject_cast<Bridgeon*>(output->parent()) : nullptr;
        // Each pair is examined from its odd input, so 1 stands for 1 and 2, and 3 for 3 and 4. If
        // the odd input has no connector from a bridge, the pair is not checked.
        if (!amplifier || !bridge || (a->GetChannelId() != 1 && a->GetChannelId() != 3))
            continue;
        AmplifierInputChannel* b = amplifier->GetAmplifierInputChannel(
            a->GetAudioNetworkProtocolType(), static_cast<int>(a->GetChannelId()) + 1);
        // A pair with one half in use has nothing to compare.
        if (!b || !b->IsPatched())
            continue;
        IoChannel* neighbour = LastFeedingOutput(b);
        auto* neighbourBridge = neighbour ? qobject_cast<Bridgeon*>(neighbour->parent()) : nullptr;
        AmplifierOutputChannel* fedByA = amplifier->GetAmplifierOutputChannel(a);
        AmplifierOutputChannel* fedByB = amplifier->GetAmplifierOutputChannel(b);
        // The neighbour must come from a bridge as well. Both amplifier outputs are needed because
        // the message names them instead of the inputs.
        if (!neighbourBridge || !fedByA || !fedByB)
            continue;
        QString message;
        // The order matters, not just the distance: with input 1 on bridge output 5, input 2 has
        // to be on output 6, and 4 or 7 gives a finding. Channel numbers are compared on the same
        // bridge alone; two different bridges get the second message whatever their numbers.
        if (neighbourBridge == bridge && neighbour->GetChannelId() != output->GetChannelId() + 1)
            message = tr("Neighboring AES channels must be fed from neighboring\naudio network device "
                         "channels.\n\nInvalid configuration found for the following channels:\n%1\n%2");
        else if (neighbourBridge != bridge)
            message = tr("Neighboring AES channels must be fed from the same\naudio network device.\n\nInvalid "
                         "configuration found for the following channels:\n%1\n%2");
        // An empty message means that the pair is in order. The finding points at the output fed
        // by the odd input.
        if (!message.isEmpty())
            AppendOnce(findings,
                Trevalo::ReturnData(Trevalo::ReturnValidationFindings,
                    message.arg(fedByA->GetChannelName(), fedByB->GetChannelName()), false, fedByA));
    }
    return findings;
}
