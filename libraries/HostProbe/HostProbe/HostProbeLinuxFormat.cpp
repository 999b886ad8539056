/*
 * Turns raw numbers into short report text: byte counts in binary or decimal units, clock rates,
 * and USB vendor ids as names. The functions don't depend on each other and calculate in unsigned
 * integers, so no floating-point error enters. The size functions cut their one decimal off, while
 * the clock function rounds and may therefore have to carry into the whole part.
 */
#include "HostProbe/HostProbe/HostProbeLinux.h"

#include <iterator>

namespace kelvon::SystemInfo::LinuxSysInfo
{
QString memorySizeConvertUserFriendly(unsigned long long bytes)
{
    // The digit is the tenths of the unit taken from whole units of the
    // next smaller one: what lies below that never counts.
    constexpr unsigned long long Kilo = 1024;
    // The remainder is at most 1023, and 1023 * 10 / 1024 is 9, so the result is one digit and
    // needs no carry.
    const auto tenths = [](unsigned long long smallerUnits) { return ((smallerUnits % Kilo) * 10) / Kilo; };
    if (bytes < Kilo)
        return QStringLiteral("%1 Byte").arg(bytes);
    if (bytes < Kilo * Kilo)
        return QStringLiteral("%1.%2 KByte").arg(bytes / Kilo).arg(tenths(bytes));
    if (bytes < Kilo * Kilo * Kilo)
        return QStringLiteral("%1.%2 MByte").arg(bytes / (Kilo * Kilo)).arg(tenths(bytes / Kilo));
    return QStringLiteral("%1.%2 GByte").arg(bytes / (Kilo * Kilo * Kilo)).arg(tenths(bytes / (Kilo * Kilo)));
}

QString clockSpeedConvertUserFriendly(unsigned long long hertz)
{
    constexpr unsigned long long Thousand = 1000;
    constexpr unsigned long long Giga = Thousand * Thousand * Thousand;
    if (hertz < Thousand)
        return QStringLiteral("%1 Hz").arg(hertz);
    // From here on the whole part alone has four digits, so the rest is cut off.
    if (hertz >= Thousand * Giga)
        return QStringLiteral("%1 GHz").arg(hertz / Giga);
    const unsigned long long unit = hertz < Thousand * Thousand ? Thousand : hertz < Giga ? Thousand * Thousand : Giga;
    const QString unitName = unit == Thousand ? QStringLiteral("kHz")
        : unit == Giga                        ? QStringLiteral("GHz")
                                              : QStringLiteral("MHz");
    unsigned long long whole = hertz / unit;
    const int digits = hertz < 10 * unit ? 3 : hertz < 100 * unit ? 2 : 1;
    const unsigned long long thousandth = unit / Thousand;
    const unsigned long long thousandths = (hertz % unit) / thousandth;
    // Only three decimals need this rest: with fewer, half a step is itself a whole number of
    // thousandths.
    const unsigned long long rest = hertz % thousandth;
    unsigned long long digitsValue = 0;
    unsigned long long carryAt = 0;
    // For kHz, thousandth is 1 and its integer half 0; without the test of the unit, 0 >= 0 would
    // add one each time and 1500 Hz would read "1.501 kHz".
    if (digits == 3)
    {
        // Half a thousandth rounds up; the kHz band has no rest below one.
        digitsValue = thousandths + (unit > Thousand && rest >= thousandth / 2 ? 1 : 0);
        carryAt = 1000;
    }
    else if (digits == 2)
    {
        digitsValue = (thousandths + 5) / 10;
        carryAt = 100;
    }
    else
    {
        digitsValue = (thousandths + 50) / 100;
        carryAt = 10;
    }
    // Rounding can fill the decimals: 2,999,999,999 Hz has whole 2 and thousandths 999, which
    // round to 1000. The carry makes that "3.000 GHz" instead of "2.1000 GHz".
    if (digitsValue >= carryAt)
    {
        ++whole;
        digitsValue = 0;
    }
    // The zero padding holds the decimals in place: a digitsValue of 5 with three digits must read
    // "2.005", not "2.5".
    return QStringLiteral("%1.%2 %3").arg(whole).arg(digitsValue, digits, 10, QLatin1Char('0')).arg(unitName);
}

// Dividing the remainder by a tenth of the unit gives 0 to 9, so nothing carries: 999,999 bytes
// stay "999.9 KB".
QString diskSizeConvertUserFriendly(unsigned long long bytes)
{
    constexpr unsigned long long Kilo = 1000;
    constexpr unsigned long long Mega = Kilo * Kilo;
    constexpr unsigned long long Giga = Mega * Kilo;
    if (bytes < Kilo)
        return QStringLiteral("%1 Byte").arg(bytes);
    if (bytes < Mega)
        return QStringLiteral("%1.%2 KB").arg(bytes / Kilo).arg((bytes % Kilo) / (Kilo / 10));
    if (bytes < Giga)
        return QStringLiteral("%1.%2 MB").arg(bytes / Mega).arg((bytes % Mega) / (Mega / 10));
    return QStringLiteral("%1.%2 GB").arg(bytes / Giga).arg((bytes % Giga) / (Giga / 10));
}

QString convertUsbVendorIdToName(unsigned int vendorId)
{
    struct Vendor
    {
        unsigned int id;
        const char* name;
    };
    // The scan below stops at the first match, so of two entries with one id the later would never
    // be found; the ascending order is not relied on.
    static const Vendor vendors[] = {
        {0x03f0, "Hewlett-Packard"},
        {0x0403, "FTDI (Future Technology Devices International Limited)"},
        {0x0409, "NEC Corp."},
        {0x043d, "Lexmark International, Inc."},
        {0x045e, "Microsoft Corp."},
        {0x046a, "Cherry GmbH"},
        {0x046b, "American Megatrends, Inc."},
        {0x046d, "Logitech, Inc."},
        {0x0471, "Philips"},
        {0x047d, "Kensington"},
        {0x0499, "Yamaha Corp."},
        {0x04a9, "Canon, Inc."},
        {0x04b3, "IBM Corp."},
        {0x04b8, "Seiko Epson Corp."},
        {0x04bb, "I-O Data Device, Inc."},
        {0x04c1, "U.S. Robotics (3Com)"},
        {0x04da, "Panasonic (Matsushita)"},
        {0x04dd, "Sharp Corp."},
        {0x04e8, "Samsung Electronics Co., Ltd"},
        {0x04f9, "Brother Industries, Ltd"},
        {0x050d, "Belkin Components"},
        {0x0525, "Netchip Technology, Inc."},
        {0x054c, "Sony Corp."},
        {0x0557, "ATEN International Co., Ltd"},
        {0x055f, "Mustek Systems, Inc."},
        {0x0565, "Peracom Networks, Inc."},
        {0x056c, "eTEK Labs"},
        {0x057c, "AVM GmbH"},
        {0x0582, "Roland Corp."},
        {0x0586, "ZyXEL Communications Corp."},
        {0x058f, "Alcor Micro Corp."},
        {0x059b, "Iomega Corp."},
        {0x059f, "LaCie, Ltd"},
        {0x05a7, "Bose Corp."},
        {0x05ac, "Apple Inc."},
        {0x05da, "Microtek International, Inc.k"},
        {0x05dc, "Lexar Media, Inc."},
        {0x05e3, "Genesys Logic, Inc."},
        {0x0665, "Cypress Semiconductor"},
        {0x067b, "Prolific Technology, Inc."},
        {0x06cd, "Keyspan"},
        {0x0711, "Magic Control Technology Corp."},
        {0x0729, "Amitm"},
        {0x0763, "Midiman"},
        {0x0781, "SanDisk Corp."},
        {0x07b3, "Plustek, Inc."},
        {0x07b8, "D-Link Corp."},
        {0x07cd, "Elektor"},
        {0x0846, "NetGear, Inc."},
        {0x085a, "Xircom"},
        {0x0921, "GoHubs, Inc."},
        {0x0944, "KORG, Inc."},
        {0x09e1, "Intellon Corp."},
        {0x0a5c, "Broadcom Corp."},
        {0x0b39, "Omnidirectional Control Technology, Inc."},
        {0x0baf, "U.S. Robotics (3Com)"},
        {0x0bed, "Silicon Labs"},
        {0x0d49, "Maxtor"},
        {0x0dc4, "Macpower Peripherals, Ltd"},
        {0x1342, "Mobility"},
        {0x1645, "Entrega"},
        {0x2478, "Tripp-Lite"},
        {0x6189, "Sitecom"},
        {0x9710, "MosChip Semiconductor"},
    };
    // Adding or removing an entry needs a new count here, or the build stops.
    static_assert(std::size(vendors) == 64, "the vendor table has 64 ids");
    for (const Vendor& vendor : vendors)
    {
        if (vendor.id == vendorId)
            return QString::fromLatin1(vendor.name);
    }
    return QString();
}
} // namespace kelvon::SystemInfo::LinuxSysInfo
