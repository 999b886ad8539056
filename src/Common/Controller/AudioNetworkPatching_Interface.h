#pragma once

#include <QList>

class IoChannel;
struct ConnectorData;

// The project's patches between devices as an amplifier sees them: an
// amplifier captures the network patch of an input, removes it and
// re-creates it on another input when it re-routes or converts its inputs.
class AudioNetworkPatching_Interface
{
public:
    virtual ~AudioNetworkPatching_Interface() = default;

    // The steps of the chain that feeds the amplifier input; empty when it
    // is not patched from the audio network.
    virtual QList<ConnectorData> GetPatchInformation(IoChannel* amplifierInput) const = 0;
    // Removes the network patches that feed the input from devices of that
    // type (-1: every type).
    virtual void DisconnectChannels(IoChannel* amplifierInput, int audioNetworkDeviceType) = 0;
    // Re-creates a captured chain with the given input as its amplifier end.
    virtual void Patch(IoChannel* amplifierInput, const QList<ConnectorData>& patch) = 0;
};
