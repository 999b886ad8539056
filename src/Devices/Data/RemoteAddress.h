#pragma once

#include "Devices/Data/RemoteId.h"

#include <QList>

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

    // Moves to the next address whose channel is in channels, going on to
    // the first of them on the next device after the last one; false when
    // no valid id is left. mode 2 (the small models) numbers devices the
    // same way here.
    bool Increment(int mode, QList<unsigned int> channels);
    // The first channel of the next device id (subnet after device 63);
    // false when no valid id is left.
    bool IncrementToNextDevice();

private:
    RemoteId m_remoteId;
    unsigned int m_channel = 0;
};
