#include "Devices/Data/RemoteAddress.h"

RemoteAddress::RemoteAddress(RemoteId remoteId, unsigned int channel)
    : m_remoteId(remoteId)
    , m_channel(channel)
{
}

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
