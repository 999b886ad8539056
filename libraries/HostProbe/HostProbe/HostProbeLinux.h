#pragma once

#include <QList>
#include <QString>

namespace kelvon::SystemInfo
{
class HostSource_Interface;
}

// The Linux part of the system report: each section reads what Linux
// offers (uname, /proc, /sys, /etc/os-release, the mounted file systems,
// the desktop's settings) through a HostSource_Interface and returns whole
// lines ending with sNewLine; a value that cannot be read leaves its line
// out.
namespace kelvon::SystemInfo::LinuxSysInfo
{
extern const QString sNewLine;

// 72 minus signs and a line end.
QString separator();

// The sections in their order, with their separators.
QString allInfos(const HostSource_Interface& source);

// The distribution: "Debian GNU/Linux 12 (bookworm)"; labelled, the
// report's line "Linux distribution: ..." with its line end.
QString osVersion(const HostSource_Interface& source, bool labelled);
// osVersion, then the kernel and the machine, each after ", " where known.
QString platformName(const HostSource_Interface& source);

QString kernelInfo(const HostSource_Interface& source);
QString hardwareModel(const HostSource_Interface& source);
QString architecture(const HostSource_Interface& source);
QString cpuInfo(const HostSource_Interface& source);
QString memoryInfo(const HostSource_Interface& source);
QString blockDevices(const HostSource_Interface& source);
QString listFileSystemVolumesInfo(const HostSource_Interface& source);
QString platformInfos(const HostSource_Interface& source);
QString graphicsCards(const HostSource_Interface& source);
QString ethernetDevices(const HostSource_Interface& source);
QString usbDevices(const HostSource_Interface& source);
// The serial ports that are there: USB adapters, and the machine's own
// UARTs that the kernel found.
QString serialDevices(const HostSource_Interface& source);
QString checkFtdiDriver(const HostSource_Interface& source);
QString defaultEmailApp(const HostSource_Interface& source);

// One line of /proc/mounts, its octal escapes undone.
struct MountEntry
{
    QString from;
    QString mountPoint;
    QString type;
};
QList<MountEntry> mounts(const HostSource_Interface& source);
// The type of the file system that holds an absolute path: that of the
// last mount whose mount point is the longest one holding the path.
QString fileSystemType(const HostSource_Interface& source, const QString& path);

// The case behaviour of the file system that holds a path.
enum CaseSensitivity
{
    CaseUnknown = -2, // the file system cannot answer the question
    CaseQueryFailed = -1, // the question failed otherwise (no such path)
    NotCaseSensitive = 0,
    CaseSensitive = 1,
    CasePreserving = 2
};
int getFileSystemCaseSensitivity(
    const HostSource_Interface& source, const QString& path, const QString& fileSystemType);
QString caseSensitivityText(int code);

// Binary units, one truncated digit: 1536 gives "1.5 KByte".
QString memorySizeConvertUserFriendly(unsigned long long bytes);
// Four significant digits, rounded: 2,600,000,000 gives "2.600 GHz".
QString clockSpeedConvertUserFriendly(unsigned long long hertz);
// Decimal units, one truncated digit: 500,107,862,016 gives "500.1 GB".
QString diskSizeConvertUserFriendly(unsigned long long bytes);
// The maker's name of a USB vendor id; empty for one not in the table.
QString convertUsbVendorIdToName(unsigned int vendorId);
} // namespace kelvon::SystemInfo::LinuxSysInfo
