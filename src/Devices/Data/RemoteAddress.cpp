#include "Devices/Data/RemoteAddress.h"

#include <algorithm>

RemoteAddress::RemoteAddress(RemoteId remoteId, unsigned int channel) : m_remoteId(remoteId), m_channel(channel) {}

RemoteId RemoteAddress::GetRemoteId() const
{
    return m_remoteId;
}

unsigned int RemoteAddress::GetChannel() const
{
    return m_channel;
}

bool RemoteAddress::operator==(const RemoteAddress& other) const
{
    return m_remoteId == other.m_remoteId && m_channel == other.m_channel;
}

bool RemoteAddress::operator<(const RemoteAddress& other) const
{
    if (m_remoteId != other.m_remoteId)
        return m_remoteId < other.m_remoteId;
    return m_channel < other.m_channel;
}

bool RemoteAddress::Increment(int mode, QList<unsigned int> channels)
{
    Q_UNUSED(mode)
    std::sort(channels.begin(), channels.end());
    for (unsigned int channel : channels)
    {
        if (channel > m_channel)
        {
            m_channel = channel;
            return true;
        }
    }
    if (!IncrementToNextDevice())
        return false;
    if (!channels.isEmpty())
        m_channel = channels.first();
    return true;
}

bool RemoteAddress::IncrementToNextDevice()
{
    unsigned int subnet = m_remoteId.subnet();
    unsigned int device = m_remoteId.device() + 1u;
    if (device > 63u)
    {
        device = 1;
        ++subnet;
    }
    if (subnet > 99u)
        return false;
    m_remoteId = RemoteId(static_cast<unsigned char>(subnet), static_cast<unsigned char>(device));
    m_channel = 1;
    return true;
}
