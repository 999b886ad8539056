#pragma once

#include <QMetaType>
#include <QPair>
#include <QString>
#include <QtGlobal>

// The remote-control identity of a device: the device number in bits 0 to
// 5 and the subnet in bits 6 to 13 (bits 14 and 15 always clear), so the
// raw value is subnet * 64 + device. The default id 255.63 (raw 0x3FFF) is
// not valid and stands for a device that has no id yet.
class RemoteId
{
public:
    // Which ids a device accepts: none, the remote network (subnets 0 to 99)
    // or CAN ids (subnets 0 to 7); devices 1 to 63 in both.
    enum RemIdMode : int
    {
        RemIdModeNone = 0,
        RemIdModeRem = 1,
        RemIdModeCan = 2
    };

    static constexpr quint16 DefaultValue = 0x3FFF;

    RemoteId() = default;
    // A device number above 63 gives the default id.
    RemoteId(unsigned char subnet, unsigned char device);
    explicit RemoteId(quint16 raw);
    // "subnet.device"; anything else, or numbers out of 0..255 and 0..63,
    // gives the default id. A part that is not a number counts as 0.
    explicit RemoteId(const QString& text);
    RemoteId& operator=(quint16 raw);

    unsigned char subnet() const;
    unsigned char device() const;
    quint16 id() const { return m_value; }
    void setId(quint16 raw);
    void setSubnet(unsigned char subnet);
    // Takes the low six bits.
    void setDevice(unsigned char device);

    // Device not 0 and subnet below 100.
    bool isValidId() const;
    // In mode 2 the subnet must also be below 8.
    bool isValidId(RemIdMode mode) const;
    bool isBroadcastId() const;
    bool isRemId() const;
    bool isCanId() const;
    bool isRemIdMode(RemIdMode mode) const;
    static bool isRemId(const RemoteId& id);
    static bool isCanId(const RemoteId& id);
    static bool isRemIdMode(const RemoteId& id, RemIdMode mode);

    // Step to the next or previous id of the mode; false, and the id
    // unchanged, when there is none.
    bool increment(RemIdMode mode);
    bool decrement(RemIdMode mode);
    void setToValidId(RemIdMode mode);

    // True when this id is the broadcast address of the other's subnet.
    bool operator%=(const RemoteId& other) const;

    static void minMaxValues(RemIdMode mode, QPair<unsigned short, unsigned short>& subnetRange,
        QPair<unsigned short, unsigned short>& deviceRange);
    // (subnet, device) of "subnet.device" without a range check; ok only when
    // both parts are numbers.
    static QPair<int, int> GetRemoteIdComponentsFromString(const QString& text, bool& ok);
    // The subnet, a point and the device with at least two digits: 1.05.
    QString toString() const;
    // Why a typed text is no remote ID a device can have (a translated
    // sentence ending in "Nothing was changed."), for a field that keeps
    // the ID it had.
    static QString Refusal(const QString& text);

    bool operator==(const RemoteId& other) const { return m_value == other.m_value; }
    bool operator!=(const RemoteId& other) const { return m_value != other.m_value; }
    bool operator<(const RemoteId& other) const { return m_value < other.m_value; }
    bool operator>(const RemoteId& other) const { return m_value > other.m_value; }
    bool operator<=(const RemoteId& other) const { return m_value <= other.m_value; }
    bool operator>=(const RemoteId& other) const { return m_value >= other.m_value; }

private:
    static constexpr quint16 RawMask = 0x3FFF;

    quint16 m_value = DefaultValue;
};

inline uint qHash(const RemoteId& id, uint seed = 0)
{
    return ::qHash(id.id(), seed);
}

Q_DECLARE_METATYPE(RemoteId)
