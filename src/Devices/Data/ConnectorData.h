#pragma once

#include <QList>

class IoChannel;

// One step of an audio-network patch: the channel that receives the signal
// and the channel that sends it.
struct ConnectorData
{
    IoChannel* inputChannel = nullptr;
    IoChannel* outputChannel = nullptr;

    bool operator==(const ConnectorData& other) const
    {
        return inputChannel == other.inputChannel && outputChannel == other.outputChannel;
    }
};
