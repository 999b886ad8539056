#pragma once

#include <QString>

class AmplifierOutputChannel;
class AudioNetworkDevice_Abstract;
class DevicesManager;
class IoChannel;
class IoChannelConnector;
class Loudspeaker;
class SourceGroup_Abstract;

// How the audio network reaches the first input of an amplifier channel:
// the bridge whose output feeds that input and the signal-engine output
// the signal starts from. Each part is null when the network does not
// reach that far.
struct PatchNetworkFeed
{
    // The last connector into the channel's first amplifier input, device
    // internal ones left out.
    IoChannelConnector* connector = nullptr;
    AudioNetworkDevice_Abstract* bridge = nullptr;
    // The bridge's output feeding the amplifier, null for a Dante patch.
    IoChannel* bridgeOutput = nullptr;
    // The output at the start of the chain, of whatever device, and its
    // device when that is a signal engine.
    IoChannel* lastOutput = nullptr;
    AudioNetworkDevice_Abstract* engine = nullptr;
    // Two or more amplifier inputs feed the channel (a summed input).
    bool summedInput = false;

    static PatchNetworkFeed Of(const DevicesManager* devices, const AmplifierOutputChannel* channel);
    // Main arrays and SUB arrays are patched as a whole through their
    // centre cabinet; other groups cabinet by cabinet.
    static Loudspeaker* FeedCabinet(const SourceGroup_Abstract* group, Loudspeaker* cabinet);

    QString BridgeName() const;
    // The output number of the bridge; with a summed input the pair
    // "n, n + 1". Empty without a bridge output.
    QString BridgeOutputText() const;
    QString EngineName() const;
    QString EngineRemoteIdText() const;
};
