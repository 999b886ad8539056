#include "Devices/Data/RemoteId.h"

RemoteId::RemoteId(unsigned char subnet, unsigned char device)
{
    if (device > 63)
    {
        m_value = InvalidValue;
        return;
    }
    m_value = static_cast<quint16>(((subnet & 0xFF) << 6) | device);
}

unsigned char RemoteId::subnet() const
{
    return static_cast<unsigned char>((m_value >> 6) & 0xFF);
}

unsigned char RemoteId::device() const
{
    return static_cast<unsigned char>(m_value & 0x3F);
}

void RemoteId::setSubnet(unsigned char subnet)
{
    *this = RemoteId(subnet, device());
}

void RemoteId::setDevice(unsigned char device)
{
    *this = RemoteId(subnet(), device);
}

bool RemoteId::isValidId() const
{
    return m_value != InvalidValue && device() != 0 && subnet() < 100;
}
