#pragma once

#include <QtGlobal>

// The remote-control identity of a device: the device number in bits 0 to
// 5 and the subnet in bits 6 to 13. A device number above 63 gives the
// invalid value 0x3FFF.
class RemoteId
{
public:
    RemoteId() = default;
    RemoteId(unsigned char subnet, unsigned char device);

    unsigned char subnet() const;
    unsigned char device() const;
    void setSubnet(unsigned char subnet);
    void setDevice(unsigned char device);
    // Device not 0 and subnet below 100.
    bool isValidId() const;

    bool operator==(const RemoteId& other) const { return m_value == other.m_value; }
    bool operator!=(const RemoteId& other) const { return m_value != other.m_value; }
    bool operator<(const RemoteId& other) const { return m_value < other.m_value; }

private:
    static constexpr quint16 InvalidValue = 0x3FFF;

    quint16 m_value = 0;
};
