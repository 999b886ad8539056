/*
 * Traces an amplifier output back through its input and patch to the bridge and the signal engine
 * that feed it, and turns the result into display texts. Of() fills the fields step by step and
 * returns early where the chain breaks, so the text methods check their pointer and give an empty
 * string when it is null.
 */
#include "Devices/UI/PatchNetworkFeed.h"

#include "Devices/Controller/DevicesManager.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/AudioNetworkDevice_Abstract.h"
#include "Devices/Data/IoChannelConnector.h"
#include "Devices/Data/Matrixon.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"

PatchNetworkFeed PatchNetworkFeed::Of(const DevicesManager* devices, const AmplifierOutputChannel* channel)
{
    PatchNetworkFeed feed;
    if (!devices || !channel)
        return feed;
    const QList<AmplifierInputChannel*> inputs = channel->GetAmplifierInputChannels();
    if (inputs.isEmpty() || !inputs.first())
        return feed;
    // Only the count of inputs matters for this flag; the trace itself follows the first input
    // alone.
    feed.summedInput = inputs.size() >= 2;
    const QList<IoChannelConnector*> connectors = inputs.first()->GetConnectors(/*withInternal=*/false);
    if (connectors.isEmpty() || !connectors.last())
        return feed;
    // With several patches on the input, the last one in the list is followed.
    feed.connector = connectors.last();
    IoChannel* output = feed.connector->GetOutputChannel();
    if (output)
    {
        feed.bridge = devices->GetParentAudioNetworkDevice(output, AudioNetworkDevice_Abstract::AN_Bridgeon);
        auto* parent = qobject_cast<AudioNetworkDevice_Abstract*>(output->parent());
        // The output is recorded only if it belongs directly to a bridge and the patch does not
        // run over Dante.
        if (feed.connector->GetAudioNetworkProtocol() != Trevalo::ProtocolDante && parent
            && parent->GetAudioNetworkDeviceType() == AudioNetworkDevice_Abstract::AN_Bridgeon)
            feed.bridgeOutput = output;
    }
    if (IoChannelConnectorsManager* connections = devices->GetIoChannelConnectorsManager())
        feed.lastOutput = connections->GetLastOutputChannel(feed.connector);
    if (feed.lastOutput)
        feed.engine = qobject_cast<Matrixon*>(feed.lastOutput->parent());
    return feed;
}

Loudspeaker* PatchNetworkFeed::FeedCabinet(const SourceGroup_Abstract* group, Loudspeaker* cabinet)
{
    if (!group)
        return cabinet;
    const Trevalo::SourceGroupType type = group->GetType();
    // For an array the centre loudspeaker stands in for whichever cabinet was passed; without a
    // group the cabinet is returned as given.
    if (type == Trevalo::SourceGroupMainArray || type == Trevalo::SourceGroupSubArray)
        return group->GetCenterLoudspeaker();
    return cabinet;
}

QString PatchNetworkFeed::BridgeName() const
{
    return bridge ? bridge->GetName() : QString();
}

QString PatchNetworkFeed::BridgeOutputText() const
{
    if (!bridgeOutput)
        return {};
    const unsigned int id = bridgeOutput->GetChannelId();
    if (!summedInput)
        return QString::number(id);
    // The second number is derived, not looked up: output 3 gives "3", or "3, 4" when the input is
    // summed.
    return QStringLiteral("%1, %2").arg(id).arg(id + 1);
}

QString PatchNetworkFeed::EngineName() const
{
    return engine ? engine->GetName() : QString();
}

QString PatchNetworkFeed::EngineRemoteIdText() const
{
    return engine ? engine->GetRemoteIdString() : QString();
}
