/*
 * Pairs an amplifier's remote id with a channel number and steps through such addresses in order.
 * Comparison, correction and stepping all treat the id as the major part and the channel as the
 * minor one. Increment moves within a given channel list before going to the next id, while
 * IncrementToNextDevice goes there directly.
 */
#include "Devices/Data/RemoteAddress.h"

RemoteAddress::RemoteAddress(RemoteId remoteId, unsigned int channel) : m_remoteId(remoteId), m_channel(channel) {}

RemoteAddress::RemoteAddress(int subnet, unsigned int device, unsigned int channel)
    : m_remoteId(static_cast<unsigned char>(subnet & 0xFF), static_cast<unsigned char>(device & 0xFF)),
      m_channel(channel)
{
}

RemoteId RemoteAddress::GetRemoteId() const
{
    return m_remoteId;
}

void RemoteAddress::SetRemoteId(const RemoteId& remoteId)
{
    m_remoteId = remoteId;
}

unsigned int RemoteAddress::GetChannel() const
{
    return m_channel;
}

void RemoteAddress::SetChannel(unsigned int channel)
{
    m_channel = channel;
}

bool RemoteAddress::operator==(const RemoteAddress& other) const
{
    return m_remoteId == other.m_remoteId && m_channel == other.m_channel;
}

bool RemoteAddress::operator<(const RemoteAddress& other) const
{
    // The channel decides only between equal ids, so channel 4 of one device sorts before channel
    // 1 of the next.
    if (m_remoteId != other.m_remoteId)
        return m_remoteId < other.m_remoteId;
    return m_channel < other.m_channel;
}

bool RemoteAddress::IsValid(RemoteId::RemIdMode mode, unsigned int maximumChannel) const
{
    return m_remoteId.isValidId() && m_remoteId.isValidId(mode) && m_channel <= maximumChannel;
}

void RemoteAddress::SetToValid(RemoteId::RemIdMode mode, unsigned int maximumChannel)
{
    m_remoteId.setToValidId(mode);
    // With a maximum of 4, channel 7 becomes 4 and channel 0 becomes 1. The zero test comes last,
    // so the result is at least 1 even for a maximum of 0.
    m_channel = qMin(m_channel, maximumChannel);
    if (m_channel == 0)
        m_channel = 1;
}

bool RemoteAddress::Increment(RemoteId::RemIdMode mode, QList<unsigned int> channels)
{
    if (channels.isEmpty())
        return false;
    // With the list 1, 2, 3, 4, channel 2 moves to 3 on the same id, and channel 4 falls through
    // to channel 1 of the next id.
    for (unsigned int channel : qAsConst(channels))
    {
        if (channel > m_channel)
        {
            m_channel = channel;
            return true;
        }
    }
    // At the last id there is no further address: report it instead of
    // handing out the same address again.
    RemoteId next = m_remoteId;
    // The step is tried on a copy, so a failure leaves both id and channel unchanged.
    if (!next.increment(RemoteId::RemIdModeRem))
        return false;
    m_remoteId = next;
    m_channel = channels.first();
    if (m_remoteId.isValidId(mode))
        return true;
    m_remoteId = RemoteId(0, 1);
    return false;
}

bool RemoteAddress::IncrementToNextDevice()
{
    // The channel is reset before the id is stepped, so it is 1 even when false is returned.
    m_channel = 1;
    return m_remoteId.increment(RemoteId::RemIdModeRem);
}
