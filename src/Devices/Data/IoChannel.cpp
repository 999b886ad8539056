#include "Devices/Data/IoChannel.h"

IoChannel::IoChannel(const QString& name, QObject* parent) : QObject(parent), m_channelName(name) {}

uint IoChannel::GetChannelId() const
{
    return m_channelId;
}

void IoChannel::SetChannelId(uint channelId)
{
    m_channelId = channelId;
}

QString IoChannel::GetChannelName() const
{
    return m_channelName;
}

void IoChannel::SetChannelName(const QString& name)
{
    m_channelName = name;
}

QList<IoChannelConnector*> IoChannel::GetConnectors(bool withInternal) const
{
    Q_UNUSED(withInternal)
    return {};
}

bool IoChannel::IsPatched() const
{
    return !GetConnectors(false).isEmpty();
}
