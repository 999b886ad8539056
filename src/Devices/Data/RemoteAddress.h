#pragma once

#include "Devices/Data/RemoteId.h"

// The remote-control address of one amplifier channel: the amplifier's
// remote id and the 1-based channel number.
class RemoteAddress
{
public:
    RemoteAddress() = default;
    RemoteAddress(RemoteId remoteId, unsigned int channel);

    RemoteId GetRemoteId() const;
    unsigned int GetChannel() const;

    bool operator==(const RemoteAddress& other) const;
    bool operator!=(const RemoteAddress& other) const { return !(*this == other); }
    // By remote id, then by channel: the key order of unused-channel maps.
    bool operator<(const RemoteAddress& other) const;

private:
    RemoteId m_remoteId;
    unsigned int m_channel = 0;
};
