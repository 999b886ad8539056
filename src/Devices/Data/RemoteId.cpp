/*
 * Builds, checks, steps and prints ids that live in one packed 14-bit value. The constructors
 * leave the default value in place when their input is out of range, while the setters mask what
 * they are given. The predicates and the stepping methods read the value back through subnet() and
 * device(), with limits taken from the constants below. Device 0 can be stored and marks a
 * broadcast address, but stepping never lands on it.
 */
#include "Devices/Data/RemoteId.h"

#include <QCoreApplication>
#include <QStringList>

namespace
{

constexpr unsigned int LastDevice = 63;
constexpr unsigned int LastRemSubnet = 99;
constexpr unsigned int LastCanSubnet = 7;

// The last subnet of a mode that numbers devices; 0 for the others.
unsigned int LastSubnet(RemoteId::RemIdMode mode)
{
    // The 0 for other modes is also a real subnet number, so a caller has to test the mode itself,
    // as increment and setToValidId do.
    switch (mode)
    {
    case RemoteId::RemIdModeRem:
        return LastRemSubnet;
    case RemoteId::RemIdModeCan:
        return LastCanSubnet;
    default:
        return 0;
    }
}

} // namespace

RemoteId::RemoteId(unsigned char subnet, unsigned char device)
{
    // Returning early leaves m_value at its member initializer, DefaultValue.
    if (device > LastDevice)
        return;
    // 1 and 5 give 1 * 64 + 5 = 69.
    m_value = static_cast<quint16>((static_cast<unsigned int>(subnet) << 6) | device);
}

RemoteId::RemoteId(quint16 raw) : m_value(raw & RawMask) {}

RemoteId::RemoteId(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 2)
        return;
    // A part that is not a number reads as 0.
    const int subnet = parts.first().toInt(nullptr, 10);
    const int device = parts.last().toInt(nullptr, 10);
    // Checked before packing, because a larger device would spill into the subnet bits. The
    // highest pair let through, 255.63, gives 255 * 64 + 63 = 16383, which is DefaultValue itself.
    if (subnet < 0 || subnet > 255 || device < 0 || device > static_cast<int>(LastDevice))
        return;
    m_value = static_cast<quint16>(subnet * 64 + device);
}

RemoteId& RemoteId::operator=(quint16 raw)
{
    setId(raw);
    return *this;
}

unsigned char RemoteId::subnet() const
{
    return static_cast<unsigned char>((m_value >> 6) & 0xFF);
}

unsigned char RemoteId::device() const
{
    return static_cast<unsigned char>(m_value & 0x3F);
}

void RemoteId::setId(quint16 raw)
{
    m_value = raw & RawMask;
}

void RemoteId::setSubnet(unsigned char subnet)
{
    m_value = static_cast<quint16>((m_value & 0x3F) | (static_cast<unsigned int>(subnet) << 6));
}

void RemoteId::setDevice(unsigned char device)
{
    // Unlike the two-number constructor, this does not refuse a device above 63: 64 is stored as 0
    // and 65 as 1, and the subnet bits stay as they were.
    m_value = static_cast<quint16>((m_value & ~0x3Fu) | (device & 0x3Fu));
}

bool RemoteId::isValidId() const
{
    return device() != 0 && subnet() <= LastRemSubnet;
}

bool RemoteId::isValidId(RemIdMode mode) const
{
    if (!isValidId())
        return false;
    // RemIdModeNone gets only the general check here, so 1.05 is valid for it, whereas isRemIdMode
    // returns false for that mode whatever the id.
    return mode != RemIdModeCan || subnet() <= LastCanSubnet;
}

bool RemoteId::isBroadcastId() const
{
    return device() == 0 && subnet() <= LastRemSubnet;
}

bool RemoteId::isRemId() const
{
    return isRemId(*this);
}

bool RemoteId::isCanId() const
{
    return isCanId(*this);
}

bool RemoteId::isRemIdMode(RemIdMode mode) const
{
    return isRemIdMode(*this, mode);
}

bool RemoteId::isRemId(const RemoteId& id)
{
    return id.device() != 0 && id.subnet() <= LastRemSubnet;
}

bool RemoteId::isCanId(const RemoteId& id)
{
    return id.device() != 0 && id.subnet() <= LastCanSubnet;
}

bool RemoteId::isRemIdMode(const RemoteId& id, RemIdMode mode)
{
    switch (mode)
    {
    case RemIdModeRem:
        return isRemId(id);
    case RemIdModeCan:
        return isCanId(id);
    default:
        return false;
    }
}

bool RemoteId::increment(RemIdMode mode)
{
    if (mode != RemIdModeRem && mode != RemIdModeCan)
        return false;
    const unsigned int lastSubnet = LastSubnet(mode);
    const unsigned int currentSubnet = subnet();
    const unsigned int currentDevice = device();
    // The end of the range is 99.63 or 7.63. The subnet test also stops ids outside the mode, such
    // as the default 255.63.
    if (currentSubnet > lastSubnet || (currentDevice == LastDevice && currentSubnet == lastSubnet))
        return false;
    // Device 0 is skipped when the subnet changes: 1.63 is followed by 2.01.
    if (currentDevice == LastDevice)
        *this = RemoteId(static_cast<unsigned char>(currentSubnet + 1), 1);
    else
        setDevice(static_cast<unsigned char>(currentDevice + 1));
    return true;
}

bool RemoteId::decrement(RemIdMode mode)
{
    if (mode != RemIdModeRem && mode != RemIdModeCan)
        return false;
    const unsigned int currentSubnet = subnet();
    const unsigned int currentDevice = device();
    // Every device but 1 stays in its subnet: 5 gives (5 + 63) % 64 = 4. From device 1 the step
    // goes to device 63 of the subnet below, so 2.01 becomes 1.63, and 0.01 has no predecessor.
    if (currentDevice != 1)
    {
        // Device 0 wraps to 63 in the same subnet.
        setDevice(static_cast<unsigned char>((currentDevice + 63) % 64));
        return true;
    }
    if (currentSubnet == 0)
        return false;
    *this = RemoteId(static_cast<unsigned char>(currentSubnet - 1), static_cast<unsigned char>(LastDevice));
    return true;
}

void RemoteId::setToValidId(RemIdMode mode)
{
    if (isValidId(mode) || (mode != RemIdModeRem && mode != RemIdModeCan))
        return;
    const unsigned int lastSubnet = LastSubnet(mode);
    // A subnet that is too high moves to the mode's last id, so 255.63 becomes 99.63, or 7.63 for
    // CAN. Otherwise only device 0 can have made the id invalid, and 3.00 becomes 3.01.
    if (subnet() > lastSubnet)
        *this = RemoteId(static_cast<unsigned char>(lastSubnet), static_cast<unsigned char>(LastDevice));
    else
        setDevice(1);
}

bool RemoteId::operator%=(const RemoteId& other) const
{
    return device() == 0 && subnet() == other.subnet();
}

void RemoteId::minMaxValues(RemIdMode mode, QPair<unsigned short, unsigned short>& subnetRange,
    QPair<unsigned short, unsigned short>& deviceRange)
{
    const bool numbered = mode == RemIdModeRem || mode == RemIdModeCan;
    subnetRange = qMakePair<unsigned short, unsigned short>(0, static_cast<unsigned short>(LastSubnet(mode)));
    deviceRange = numbered ? qMakePair<unsigned short, unsigned short>(1, LastDevice)
                           : qMakePair<unsigned short, unsigned short>(0, 0);
}

QPair<int, int> RemoteId::GetRemoteIdComponentsFromString(const QString& text, bool& ok)
{
    // Stays false for a wrong number of parts, which tells that 0, 0 result from a typed "0.0".
    ok = false;
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 2)
        return qMakePair(0, 0);
    bool subnetOk = false;
    bool deviceOk = false;
    const int subnet = parts.first().toInt(&subnetOk, 10);
    const int device = parts.last().toInt(&deviceOk, 10);
    ok = subnetOk && deviceOk;
    return qMakePair(subnet, device);
}

QString RemoteId::toString() const
{
    // The padding survives a round trip: the text constructor reads "05" in base 10 as 5.
    return QStringLiteral("%1.%2").arg(subnet()).arg(device(), 2, 10, QLatin1Char('0'));
}

QString RemoteId::Refusal(const QString& text)
{
    return QCoreApplication::translate("RemoteId",
        "\"%1\" is no remote ID: enter the subnet (0 to %2), a point and the device (1 to %3), such as 1.05. "
        "Nothing was changed.")
        .arg(text.trimmed())
        .arg(LastRemSubnet)
        .arg(LastDevice);
}
