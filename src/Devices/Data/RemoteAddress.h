#pragma once

#include "Devices/Data/RemoteId.h"

#include <QList>
#include <QMetaType>

// The remote-control address of one amplifier channel: the amplifier's
// remote id and the 1-based channel number.
class RemoteAddress
{
public:
    RemoteAddress() = default;
    RemoteAddress(RemoteId remoteId, unsigned int channel);
    // The id is built from the low eight bits of subnet and device, so a
    // device above 63 gives the default id.
    RemoteAddress(int subnet, unsigned int device, unsigned int channel);

    RemoteId GetRemoteId() const;
    void SetRemoteId(const RemoteId& remoteId);
    unsigned int GetChannel() const;
    void SetChannel(unsigned int channel);

    bool operator==(const RemoteAddress& other) const;
    bool operator!=(const RemoteAddress& other) const { return !(*this == other); }
    // By remote id, then by channel: the key order of unused-channel maps.
    bool operator<(const RemoteAddress& other) const;
    bool operator>(const RemoteAddress& other) const { return other < *this; }

    bool IsValid(RemoteId::RemIdMode mode, unsigned int maximumChannel) const;
    // Corrects the id into the mode and the channel into 1..maximumChannel.
    void SetToValid(RemoteId::RemIdMode mode, unsigned int maximumChannel);
    // Moves to the first channel of the list (in list order) above the
    // current one, or to the list's first channel on the next id (the ids
    // are stepped as remote-network ids). False when the list is empty,
    // when no further id exists (the address then stays as it was), and
    // when the new id is not valid in the mode (the id becomes 0.01).
    bool Increment(RemoteId::RemIdMode mode, QList<unsigned int> channels);
    // Channel 1 of the next id; false and the id unchanged at the last id.
    bool IncrementToNextDevice();

private:
    RemoteId m_remoteId;
    unsigned int m_channel = 0;
};

inline uint qHash(const RemoteAddress& address, uint seed = 0)
{
    return ::qHash((static_cast<quint64>(address.GetRemoteId().id()) << 32) | address.GetChannel(), seed);
}

Q_DECLARE_METATYPE(RemoteAddress)
