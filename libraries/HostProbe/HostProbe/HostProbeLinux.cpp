/*
 * Builds the Linux part of the plain-text support report, along with a one-line name of the
 * running system. Facts about the machine come through the HostSource_Interface that the caller
 * passes in, so the parsing here works on whatever text that source returns. allInfos() calls the
 * section functions in a fixed order and puts separators between them. Each section returns
 * complete lines, and a fact that cannot be read usually costs only its own line, not the section.
 * Nothing is remembered between calls: every section reads its files anew and can be called alone,
 * in any order.
 */
#include "HostProbe/HostProbe/HostProbeLinux.h"

#include "HostProbe/HostProbe/HostProbe.h"
#include "HostProbe/HostProbe/HostSource.h"
#include "HostProbe/HostProbe/SecretMask.h"

#include <QMap>
#include <QSet>
#include <QSysInfo>

#include <cerrno>
#include <climits>
#include <ctime>

namespace kelvon::SystemInfo::LinuxSysInfo
{
// Inside this namespace the name hides the one HostProbe.h declares, so line() below appends this
// string.
const QString sNewLine = QStringLiteral("\n");

namespace
{
// Length of the row of underscores that closes each USB and each serial device.
constexpr int DeviceSeparatorLength = 40;
// The kernel gives the size of a block device in units of 512 bytes, whatever sector size the disk
// itself uses.
constexpr unsigned long long SectorBytes = 512;
constexpr unsigned long long KibiByte = 1024;
// cpufreq files count in kHz, while the clock speed is converted for display from Hz.
constexpr unsigned long long KiloHertz = 1000;

// Report lines go through here so that each ends in exactly one line end; text that already
// carries its own, such as the boot time, must not.
QString line(const QString& text)
{
    return text + sNewLine;
}

// The "KEY=value" lines of an os-release file, quotes and escapes removed.
QMap<QString, QString> osRelease(const HostSource_Interface& source)
{
    QByteArray content = source.readFile(QStringLiteral("/etc/os-release"));
    // Only a null result leads to the second path. Content that is empty but not null is kept and
    // gives an empty map, so the callers fall back to their defaults.
    if (content.isNull())
        content = source.readFile(QStringLiteral("/usr/lib/os-release"));
    QMap<QString, QString> values;
    for (const QString& raw : QString::fromUtf8(content).split(QLatin1Char('\n')))
    {
        const QString entry = raw.trimmed();
        const int equals = entry.indexOf(QLatin1Char('='));
        // A line without "=" gives -1 and one that starts with "=" gives 0; neither has a key, so
        // both are dropped together with comments and blank lines.
        if (entry.startsWith(QLatin1Char('#')) || equals <= 0)
            continue;
        QString value = entry.mid(equals + 1);
        // The size check keeps a lone quote character from counting as both the opening and the
        // closing quote. Unquoted values are taken as they stand, backslashes included.
        if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
            && value.back() == value.front())
        {
            value = value.mid(1, value.size() - 2);
            QString unescaped;
            for (int i = 0; i < value.size(); ++i)
            {
                if (value.at(i) == QLatin1Char('\\') && i + 1 < value.size())
                    ++i;
                unescaped += value.at(i);
            }
            value = unescaped;
        }
        // A key that occurs twice keeps its last value, as it would if a shell read the file.
        values.insert(entry.left(equals), value);
    }
    return values;
}

// The blocks of /proc/cpuinfo, one per logical processor.
QList<QMap<QString, QString>> cpuBlocks(const HostSource_Interface& source)
{
    QList<QMap<QString, QString>> blocks;
    QMap<QString, QString> block;
    const QString content = QString::fromUtf8(source.readFile(QStringLiteral("/proc/cpuinfo")));
    for (const QString& raw : content.split(QLatin1Char('\n')))
    {
        // Only the first colon divides key from value, so a value may contain colons itself.
        const int colon = raw.indexOf(QLatin1Char(':'));
        if (raw.trimmed().isEmpty() || colon < 0)
        {
            // Several blank lines in a row add no empty blocks, because a block is stored only
            // when it holds something.
            if (!block.isEmpty())
                blocks << block;
            block.clear();
            continue;
        }
        block.insert(raw.left(colon).trimmed(), raw.mid(colon + 1).trimmed());
    }
    // The last block may end with the file instead of a blank line; without this it would be lost.
    if (!block.isEmpty())
        blocks << block;
    return blocks;
}

// Reads one number from a file and returns whether the whole text was a number. On failure value
// is 0, not its earlier content, so callers look at the result first. With base 16 a leading "0x"
// is accepted: "0x8086" and "8086" give the same number.
bool readNumber(const HostSource_Interface& source, const QString& path, unsigned long long& value, int base = 10)
{
    bool ok = false;
    const QString text = readLine(source, path);
    value = text.toULongLong(&ok, base);
    return ok;
}

// A size of the kernel's cache files: "48K", "2048K", "32M" or bytes.
bool cacheBytes(const QString& text, unsigned long long& bytes)
{
    QString digits = text.trimmed();
    unsigned long long factor = 1;
    if (digits.endsWith(QLatin1Char('K')))
        factor = KibiByte;
    else if (digits.endsWith(QLatin1Char('M')))
        factor = KibiByte * KibiByte;
    else if (digits.endsWith(QLatin1Char('G')))
        factor = KibiByte * KibiByte * KibiByte;
    // The unit letter has to go before the conversion, which accepts digits only. "48K" becomes
    // "48" with the factor 1024, thus 49152 bytes; a text without a unit keeps the factor 1 and
    // all its digits.
    if (factor != 1)
        digits.chop(1);
    bool ok = false;
    // An empty or malformed text converts to 0, so bytes is 0 whenever the result is false.
    bytes = digits.toULongLong(&ok) * factor;
    return ok;
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

// How a block device is attached, from where the kernel put it.
QString interconnect(const QString& devicePath)
{
    // The first match wins, and the leading slash ties each name to the start of a path component.
    // A path like "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-1/..." gives "USB". An unknown path
    // gives an empty string, and the caller then leaves the line out.
    if (devicePath.contains(QLatin1String("/nvme")))
        return QStringLiteral("PCI-Express (NVMe)");
    if (devicePath.contains(QLatin1String("/usb")))
        return QStringLiteral("USB");
    if (devicePath.contains(QLatin1String("/ata")))
        return QStringLiteral("SATA");
    if (devicePath.contains(QLatin1String("/mmc")))
        return QStringLiteral("SD/MMC");
    if (devicePath.contains(QLatin1String("/virtio")))
        return QStringLiteral("virtio");
    return QString();
}

// /proc/mounts writes blanks, tabs, line ends and backslashes in octal.
QString unescapeMountField(const QString& field)
{
    QString text;
    for (int i = 0; i < field.size(); ++i)
    {
        // An escape takes four characters, the backslash and three digits, so it is tried only
        // when three more characters follow. In "My\040Disk" the digits 040 are octal for 32, a
        // blank, and the result is "My Disk".
        if (field.at(i) == QLatin1Char('\\') && i + 3 < field.size())
        {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok)
            {
                text += QChar(code);
                // Steps over the three digits; the loop's own increment then moves past the last
                // of them.
                i += 3;
                continue;
            }
        }
        // Ordinary characters land here, and so does a backslash without a valid octal number
        // behind it, which is kept as it is.
        text += field.at(i);
    }
    return text;
}

// The speed file of a USB device gives Mbit/s.
QString usbSpeedText(const QString& speed)
{
    // The keys are compared as text, exactly as the speed file writes them, so "480" is found but
    // "480.0" would give "unknown".
    static const QMap<QString, QString> speeds = {
        {QStringLiteral("1.5"), QStringLiteral("low (up to 1.5Mbit/s)")},
        {QStringLiteral("12"), QStringLiteral("full (up to 12Mbit/s)")},
        {QStringLiteral("480"), QStringLiteral("high (up to 480Mbit/s)")},
        {QStringLiteral("5000"), QStringLiteral("super speed (up to 5000Mbit/s)")},
        {QStringLiteral("10000"), QStringLiteral("super speed plus (up to 10000Mbit/s)")},
        {QStringLiteral("20000"), QStringLiteral("super speed plus (up to 20000Mbit/s)")},
    };
    return speeds.value(speed, QStringLiteral("unknown"));
}
} // namespace

QString separator()
{
    // The qualification is needed: a plain separator() would find this function again and recurse
    // without end.
    return kelvon::SystemInfo::separator();
}

// The order of the calls is the order of the report. Parts without a separator behind them share a
// section with the next: the distribution stands with the kernel, and the model and architecture
// stand with the CPU.
QString allInfos(const HostSource_Interface& source)
{
    QString text = line(QStringLiteral("############ Linux specific section ###########"));
    text += osVersion(source, true);
    text += kernelInfo(source) + separator();
    text += hardwareModel(source);
    text += architecture(source);
    text += cpuInfo(source) + separator();
    text += memoryInfo(source) + separator();
    text += blockDevices(source) + separator();
    text += listFileSystemVolumesInfo(source) + separator();
    text += ethernetDevices(source) + separator();
    text += platformInfos(source) + separator();
    text += graphicsCards(source) + separator();
    text += usbDevices(source) + separator();
    text += serialDevices(source) + separator();
    text += checkFtdiDriver(source) + separator();
    text += defaultEmailApp(source) + separator();
    return text;
}

// Gives name, version and code name. NAME "Debian GNU/Linux", VERSION_ID "12" and VERSION_CODENAME
// "bookworm" become "Debian GNU/Linux 12 (bookworm)". A missing version or code name leaves no gap
// or empty brackets. With labelled the result is a finished report line; without it, bare text
// that platformName() can extend.
QString osVersion(const HostSource_Interface& source, bool labelled)
{
    const QMap<QString, QString> release = osRelease(source);
    // os-release's own default when a system says nothing.
    QString text = release.value(QStringLiteral("NAME"), QStringLiteral("Linux"));
    const QString version = release.value(QStringLiteral("VERSION_ID"));
    if (!version.isEmpty())
        text += QLatin1Char(' ') + version;
    QString codeName = release.value(QStringLiteral("VERSION_CODENAME"));
    if (codeName.isEmpty())
    {
        // Older releases name it only in VERSION: "9 (stretch)".
        const QString full = release.value(QStringLiteral("VERSION"));
        const int open = full.indexOf(QLatin1Char('('));
        // The search starts at the opening bracket, so a stray ")" before it does not count. In "9
        // (stretch)" open is 2 and close is 10, and the 7 characters between them are the code
        // name.
        const int close = full.indexOf(QLatin1Char(')'), open);
        if (open >= 0 && close > open)
            codeName = full.mid(open + 1, close - open - 1).trimmed();
    }
    if (!codeName.isEmpty())
        text += QStringLiteral(" (%1)").arg(codeName);
    return labelled ? line(QStringLiteral("Linux distribution: ") + text) : text;
}

// Starts from the unlabelled osVersion() and appends the kernel and the machine, each only if
// known. If the kernel names cannot be had, the distribution alone is the answer.
QString platformName(const HostSource_Interface& source)
{
    QString text = osVersion(source, false);
    KernelNames kernel;
    if (source.kernel(kernel))
    {
        // Trimming removes the blank that join() leaves when one of the two names is empty; if
        // both are, nothing remains and the comma is left out too.
        const QString name = QStringList{kernel.sysName, kernel.release}.join(QLatin1Char(' ')).trimmed();
        if (!name.isEmpty())
            text += QStringLiteral(", ") + name;
        if (!kernel.machine.isEmpty())
            text += QStringLiteral(", ") + kernel.machine;
    }
    return text;
}

QString kernelInfo(const HostSource_Interface& source)
{
    QString text = line(QStringLiteral("Kernel information:"));
    KernelNames kernel;
    // Remembered because the names are printed in two places, around the boot time. Without them
    // the boot time still appears, since it comes from /proc/stat.
    const bool known = source.kernel(kernel);
    if (known)
    {
        text += line(QStringLiteral("Release: %1").arg(kernel.release));
        text += line(QStringLiteral("Version: %1").arg(kernel.version));
    }
    const QString stat = QString::fromLatin1(source.readFile(QStringLiteral("/proc/stat")));
    for (const QString& entry : stat.split(QLatin1Char('\n')))
    {
        if (!entry.startsWith(QLatin1String("btime ")))
            continue;
        bool ok = false;
        // "btime " is six characters long; what follows is the boot time in seconds since 1970.
        const time_t boot = static_cast<time_t>(entry.mid(6).trimmed().toLongLong(&ok));
        // ctime_r() needs room for at least 26 bytes. It returns null for a time it cannot
        // express, and the line is then left out.
        char buffer[64] = {};
        // ctime's form, with its own line end; local time.
        if (ok && ctime_r(&boot, buffer))
            text += QStringLiteral("Boottime: %1").arg(QString::fromLatin1(buffer));
        // There is one btime entry, so the rest of the file needs no look, even if the number
        // could not be read.
        break;
    }
    if (known)
    {
        text += line(QStringLiteral("Kernel Arch.: %1").arg(kernel.machine));
        text += line(QStringLiteral("Hostname: %1").arg(kernel.nodeName));
    }
    return text;
}

QString hardwareModel(const HostSource_Interface& source)
{
    QString model = readLine(source, QStringLiteral("/sys/class/dmi/id/product_name"));
    if (model.isEmpty())
    {
        // Boards without firmware tables name themselves in the device tree.
        model = QString::fromUtf8(source.readFile(QStringLiteral("/proc/device-tree/model")));
        // Strings in the device tree end with a zero byte, which must not reach the report. If
        // there is none, indexOf() gives -1, and left() with a negative length returns the whole
        // text.
        model = model.left(model.indexOf(QChar(0))).trimmed();
    }
    // An unknown model gives no line at all, not even the label.
    return model.isEmpty() ? QString() : line(QStringLiteral("Model: %1").arg(model));
}

QString architecture(const HostSource_Interface& source)
{
    KernelNames kernel;
    // Clears whatever a failed call may have left in the struct. The line below is printed in any
    // case, then with an empty value.
    if (!source.kernel(kernel))
        kernel = KernelNames();
    // The first line names the machine the kernel reports, the second what this program was built
    // for. They can differ: a 32-bit build on a 64-bit kernel has 4-byte pointers and shows "32bit
    // mode".
    QString text = line(QStringLiteral("System Architecture: %1").arg(kernel.machine));
    text += line(QStringLiteral("Architecture of executed binary: %1 (%2bit mode)")
                     .arg(QSysInfo::buildCpuArchitecture())
                     .arg(QT_POINTER_SIZE * 8));
    return text;
}

// Counts packages, cores and logical processors over all blocks, then takes the descriptive fields
// from the first block and the clock and caches from cpu0. One processor with four cores of two
// threads each has eight blocks but one physical id and four core ids, and so gives 1, 4 and 8.
QString cpuInfo(const HostSource_Interface& source)
{
    const QList<QMap<QString, QString>> blocks = cpuBlocks(source);
    QSet<QString> packages;
    QSet<QString> cores;
    int logical = 0;
    for (const QMap<QString, QString>& block : blocks)
    {
        // Some ARM kernels add a block about the board, which has no "processor" key and must not
        // be counted.
        if (!block.contains(QStringLiteral("processor")))
            continue;
        ++logical;
        if (block.contains(QStringLiteral("physical id")))
        {
            // Core ids start again in each package, so the package id is part of the key: "0/1"
            // and "1/1" are two cores. Threads of one core give the same key, and the set counts
            // them once. Where the kernel gives no physical id, both sets stay empty and their
            // lines are left out.
            packages << block.value(QStringLiteral("physical id"));
            if (block.contains(QStringLiteral("core id")))
                cores << block.value(QStringLiteral("physical id")) + QLatin1Char('/')
                        + block.value(QStringLiteral("core id"));
        }
    }
    QString text;
    if (!packages.isEmpty())
        text += line(QStringLiteral("Number of processors: %1").arg(packages.size()));
    if (!cores.isEmpty())
        text += line(QStringLiteral("%1 %2").arg(QStringLiteral("Number of physical cores:")).arg(cores.size()));
    if (logical > 0)
        text += line(QStringLiteral("Number of virtual cores: %1").arg(logical));
    // Without any block value(0) returns an empty map, and the loop over the fields then adds
    // nothing.
    const QMap<QString, QString> first = blocks.value(0);
    struct Field
    {
        const char* key;
        const char* label;
    };
    // x86 names first, then the names ARM kernels use for the same facts.
    static const Field fields[] = {
        {"vendor_id", "CPU vendor: %1"},
        {"CPU implementer", "CPU implementer: %1"},
        {"model name", "CPU brand name: %1"},
        {"cpu family", "CPU family: %1"},
        {"model", "CPU model: %1"},
        {"CPU part", "CPU part: %1"},
        {"stepping", "CPU stepping: %1"},
        {"CPU revision", "CPU revision: %1"},
        {"microcode", "CPU microcode version: %1"},
        {"flags", "CPU features: %1"},
        {"Features", "CPU features: %1"},
    };
    // Lines follow the order of the table, not that of /proc/cpuinfo. Keys the processor does not
    // have are skipped, which is how one table serves both families.
    for (const Field& field : fields)
    {
        const QString key = QLatin1String(field.key);
        if (first.contains(key))
            text += line(QLatin1String(field.label).arg(first.value(key)));
    }
    unsigned long long kiloHertz = 0;
    // The file is absent on machines without frequency scaling, as many virtual ones are. A value
    // of 4200000 kHz is passed on as 4200000000 Hz.
    if (readNumber(source, QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"), kiloHertz))
        text +=
            line(QStringLiteral("Processor clock speed: %1").arg(clockSpeedConvertUserFriendly(kiloHertz * KiloHertz)));
    const QString caches = QStringLiteral("/sys/devices/system/cpu/cpu0/cache/");
    // The map sorts the lines by level and type, whatever order the folders are listed in. The
    // keys "1Data", "1Instruction", "2Unified" and "3Unified" are already in report order.
    QMap<QString, QString> cacheLines;
    for (const QString& index : source.entries(caches))
    {
        // The cache folder also holds entries that describe no cache; the caches are index0,
        // index1 and so on.
        if (!index.startsWith(QLatin1String("index")))
            continue;
        const QString folder = caches + index + QLatin1Char('/');
        const QString level = readLine(source, folder + QStringLiteral("level"));
        const QString type = readLine(source, folder + QStringLiteral("type"));
        unsigned long long bytes = 0;
        // A cache whose size is missing or unreadable is left out, as is one whose level and type
        // match none of the labels below.
        if (!cacheBytes(readLine(source, folder + QStringLiteral("size")), bytes))
            continue;
        QString label;
        if (level == QLatin1String("1") && type == QLatin1String("Data"))
            label = QStringLiteral("L1 Data Cache size: ");
        else if (level == QLatin1String("1") && type == QLatin1String("Instruction"))
            label = QStringLiteral("L1 Instruction Cache size: ");
        else if (!level.isEmpty() && type == QLatin1String("Unified"))
            label = QStringLiteral("L%1 Cache size: ").arg(level);
        if (!label.isEmpty())
            cacheLines.insert(level + type, line(label + memorySizeConvertUserFriendly(bytes)));
    }
    // Level 1 data before instruction, then the higher levels.
    for (const QString& cacheLine : cacheLines)
        text += cacheLine;
    return text;
}

QString memoryInfo(const HostSource_Interface& source)
{
    QString text;
    const QString meminfo = QString::fromLatin1(source.readFile(QStringLiteral("/proc/meminfo")));
    for (const QString& entry : meminfo.split(QLatin1Char('\n')))
    {
        if (!entry.startsWith(QLatin1String("MemTotal:")))
            continue;
        // "MemTotal:" is nine characters long. The rest is padded with blanks, which simplified()
        // reduces, so that "   16303428 kB" splits into the number and its unit.
        const QStringList words = entry.mid(9).simplified().split(QLatin1Char(' '));
        bool ok = false;
        const unsigned long long kibi = words.value(0).toULongLong(&ok);
        // The unit is checked because the factor depends on it; the kernel's "kB" here means 1024
        // bytes. 16303428 kB is thus 16694710272 bytes.
        if (ok && words.value(1) == QLatin1String("kB"))
            text += line(QStringLiteral("Physical RAM size: %1").arg(memorySizeConvertUserFriendly(kibi * KibiByte)));
        break;
    }
    // A page size of 0 counts as unknown and gives no line.
    if (const unsigned long long page = source.pageSize())
        text += line(QStringLiteral("Logical Page Size: %1").arg(memorySizeConvertUserFriendly(page)));
    return text;
}

// Lists the disks, numbered from 1 without gaps, because the number rises only after the virtual
// devices are sorted out. Partitions do not appear, since /sys/block holds whole devices only.
QString blockDevices(const HostSource_Interface& source)
{
    QString text = line(QStringLiteral("Disks (from /sys/block)"));
    int number = 0;
    for (const QString& name : source.entries(QStringLiteral("/sys/block")))
    {
        const QString folder = QStringLiteral("/sys/block/") + name + QLatin1Char('/');
        // The entries of /sys/block are links into /sys/devices. The resolved path decides below
        // whether the device is real, and later how it is attached.
        const QString devicePath = source.resolvedPath(QStringLiteral("/sys/block/") + name);
        // Loop, RAM, device-mapper and RAID devices live among the virtual
        // ones; they are no disks of the machine.
        if (devicePath.isEmpty() || devicePath.contains(QLatin1String("/devices/virtual/")))
            continue;
        text += line(QStringLiteral("#%1").arg(++number));
        text += line(QStringLiteral("  Device name:   /dev/") + name);
        // Adds a labelled line for a file of this device, or nothing when the file is missing or
        // empty, since no kind of disk offers all of them.
        const auto value = [&](const char* label, const QString& file) {
            const QString read = readLine(source, folder + file);
            if (!read.isEmpty())
                text += line(QLatin1String(label) + read);
        };
        value("  Model:         ", QStringLiteral("device/model"));
        value("  Vendor:        ", QStringLiteral("device/vendor"));
        // SCSI and SATA disks give their revision in "rev", NVMe disks in "firmware_rev". This
        // first read only decides which of the two files is printed.
        const QString revision = readLine(source, folder + QStringLiteral("device/rev"));
        value("  Revision:      ",
            revision.isEmpty() ? QStringLiteral("device/firmware_rev") : QStringLiteral("device/rev"));
        value("  Serial Number: ", QStringLiteral("device/serial"));
        unsigned long long sectors = 0;
        // The count is turned into bytes before formatting: 1000215216 sectors of 512 bytes are
        // 512110190592 bytes.
        if (readNumber(source, folder + QStringLiteral("size"), sectors))
            text += line(QStringLiteral("  Size:          ") + diskSizeConvertUserFriendly(sectors * SectorBytes));
        unsigned long long flag = 0;
        // flag serves both questions. That works because readNumber() sets it anew each time and
        // it is used only after a successful read.
        if (readNumber(source, folder + QStringLiteral("removable"), flag))
            text += line(QStringLiteral("  Removable:     ") + yesNo(flag != 0));
        if (readNumber(source, folder + QStringLiteral("queue/rotational"), flag))
            text += line(QStringLiteral("  Medium Type:   ")
                + (flag ? QStringLiteral("Rotational") : QStringLiteral("Solid State")));
        const QString attached = interconnect(devicePath);
        if (!attached.isEmpty())
            text += line(QStringLiteral("  Interconnect:  ") + attached);
    }
    return text;
}

QList<MountEntry> mounts(const HostSource_Interface& source)
{
    QList<MountEntry> entries;
    const QString content = QString::fromUtf8(source.readFile(QStringLiteral("/proc/mounts")));
    for (const QString& entry : content.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    {
        // Blanks inside a field are written as \040, so each blank here divides two fields.
        // Unescaping has to come after the split, or a mount point with a blank in its name would
        // fall apart.
        const QStringList fields = entry.split(QLatin1Char(' '));
        // The first four fields are device, mount point, type and options; a shorter line is no
        // complete entry and is skipped.
        if (fields.size() >= 4)
            entries << MountEntry{unescapeMountField(fields.at(0)), unescapeMountField(fields.at(1)), fields.at(2)};
    }
    return entries;
}

// Finds the mount that holds the path by the longest matching mount point. With mounts at "/" and
// "/home", "/home/user" matches both, and the five characters of "/home" win over one. The paths
// are compared as text, so path should be absolute and free of links. If nothing matches, the type
// is empty.
QString fileSystemType(const HostSource_Interface& source, const QString& path)
{
    QString type;
    int longest = -1;
    for (const MountEntry& mount : mounts(source))
    {
        const QString& point = mount.mountPoint;
        // The slash behind the mount point keeps "/home" from matching "/homework". The root needs
        // its own test, because adding a slash would turn it into "//".
        const bool holds = point == QLatin1String("/") || path == point || path.startsWith(point + QLatin1Char('/'));
        // The comparison takes equal lengths too: when something is mounted over an existing mount
        // point, the later entry is the one in effect.
        if (holds && point.size() >= longest)
        {
            longest = point.size();
            type = mount.type;
        }
    }
    return type;
}

// Asks the source up to two questions and turns the answers into one code. The second, whether
// case is at least preserved, matters only once the first has said that names are not case
// sensitive.
int getFileSystemCaseSensitivity(const HostSource_Interface& source, const QString& path, const QString& fileSystemType)
{
    int error = 0;
    const long sensitive = source.caseQuestion(path, fileSystemType, CaseQuestion::Sensitive, &error);
    // EINVAL means that the file system does not know the question, which is reported as unknown;
    // any other error counts as a failed query.
    if (sensitive == -1)
        return error == EINVAL ? CaseUnknown : CaseQueryFailed;
    if (sensitive != 0)
        return CaseSensitive;
    error = 0;
    // Only a positive answer counts as preserving. A zero or a failure here still leaves the first
    // answer standing: not case sensitive.
    return source.caseQuestion(path, fileSystemType, CaseQuestion::Preserving, &error) > 0 ? CasePreserving
                                                                                           : NotCaseSensitive;
}

QString caseSensitivityText(int code)
{
    switch (code)
    {
    case CaseSensitive:
        return QStringLiteral("case sensitive");
    case CasePreserving:
        return QStringLiteral("case preserving");
    case NotCaseSensitive:
        return QStringLiteral("not case sensitive");
    case CaseUnknown:
        return QStringLiteral("unknown");
    // A failed query ends up here, as does any code not named above.
    default:
        return QStringLiteral("---");
    }
}

QString listFileSystemVolumesInfo(const HostSource_Interface& source)
{
    QString text = line(QStringLiteral("Volumes"));
    // File systems on no device (proc, sysfs, tmpfs, cgroup, overlay...)
    // say nothing about the machine's volumes; network shares do.
    QSet<QString> deviceless;
    for (const QString& entry :
        QString::fromLatin1(source.readFile(QStringLiteral("/proc/filesystems"))).split(QLatin1Char('\n')))
    {
        // Types that need no device are marked "nodev" in the first column, as in "nodev", a tab
        // and "tmpfs"; the others start with a tab. If the file cannot be read the set stays
        // empty, and no mount is filtered out.
        if (entry.startsWith(QLatin1String("nodev")))
            deviceless << entry.mid(5).trimmed();
    }
    for (const MountEntry& mount : mounts(source))
    {
        const QString& from = mount.from;
        const QString& mountPoint = mount.mountPoint;
        const QString& type = mount.type;
        // Network file systems are "nodev" types too, so the source of the mount has to tell them
        // apart: "//server/share" for SMB, "server:/export" for NFS.
        const bool shared = from.startsWith(QLatin1String("//")) || from.contains(QLatin1String(":/"));
        if (deviceless.contains(type) && !from.startsWith(QLatin1Char('/')) && !shared)
            continue;
        // The mount point is printed before its figures are asked for, so a volume that does not
        // answer still shows up, with this line alone.
        text += line(mountPoint);
        VolumeFigures figures;
        if (!source.volume(mountPoint, figures))
            continue;
        text += line(QStringLiteral("  Mount to:         ") + mountPoint);
        text += line(QStringLiteral("  Mount from:       ") + from);
        text += line(QStringLiteral("  Type:             ") + type);
        text += line(QStringLiteral("  Read-only:        ") + yesNo(figures.readOnly));
        text += line(QStringLiteral("  Case sensitivity: ")
            + caseSensitivityText(getFileSystemCaseSensitivity(source, mountPoint, type)));
        text += line(QStringLiteral("  Block size:       %1").arg(figures.blockSize));
        text += line(QStringLiteral("  Blocks total:     %1").arg(figures.blocksTotal));
        text += line(QStringLiteral("  Blocks free:      %1").arg(figures.blocksFree));
        text += line(QStringLiteral("  Blocks avail:     %1").arg(figures.blocksAvailable));
        // ULLONG_MAX marks a count that is not known; printed as a number it would look like a
        // real one.
        const auto nodes = [](unsigned long long count) {
            return count == ULLONG_MAX ? QStringLiteral("-") : QString::number(count);
        };
        text += line(QStringLiteral("  File nodes total: ") + nodes(figures.fileNodesTotal));
        text += line(QStringLiteral("  File nodes free:  ") + nodes(figures.fileNodesFree));
        // Without a known block size the counts cannot be turned into bytes. The raw counts above
        // stay in the report, and only the three sizes below are dropped.
        if (figures.blockSize == UINT_MAX || figures.blockSize == ULLONG_MAX)
            continue;
        const auto size = [&](const char* label, unsigned long long blocks) {
            // An unknown count is skipped here, as multiplying it would give a meaningless size.
            // Otherwise 244190646 blocks of 4096 bytes give 1000204886016 bytes.
            if (blocks != ULLONG_MAX)
                text += line(QLatin1String(label) + diskSizeConvertUserFriendly(blocks * figures.blockSize));
        };
        size("  Size:             ", figures.blocksTotal);
        size("  Free:             ", figures.blocksFree);
        size("  Avail:            ", figures.blocksAvailable);
    }
    return text;
}

QString platformInfos(const HostSource_Interface& source)
{
    QString text = line(QStringLiteral("Platform info (from /sys/class/dmi/id)"));
    struct Field
    {
        const char* file;
        const char* label;
    };
    // Serial numbers and the UUID are readable by root only; for anyone
    // else their lines are left out.
    static const Field fields[] = {
        {"sys_vendor", "Vendor: '%1'"},
        {"product_name", "Product name: '%1'"},
        {"product_version", "Product version: '%1'"},
        {"product_serial", "Serial number: '%1'"},
        {"product_uuid", "UUID: '%1'"},
        {"board_vendor", "Board vendor: '%1'"},
        {"board_name", "Board name: '%1'"},
        {"board_serial", "Board serial number: '%1'"},
        {"bios_vendor", "BIOS vendor: '%1'"},
        {"bios_version", "BIOS version: '%1'"},
        {"bios_date", "BIOS date: '%1'"},
    };
    for (const Field& field : fields)
    {
        // The table gives both the order of the lines and the file each comes from, so a new fact
        // needs only a new row. Missing, unreadable and empty files are treated alike.
        const QString value = readLine(source, QStringLiteral("/sys/class/dmi/id/") + QLatin1String(field.file));
        if (!value.isEmpty())
            text += line(QLatin1String(field.label).arg(value));
    }
    return text;
}

QString graphicsCards(const HostSource_Interface& source)
{
    QString text = line(QStringLiteral("Graphics card info (from /sys/bus/pci/devices)"));
    const QString devices = QStringLiteral("/sys/bus/pci/devices/");
    int number = 0;
    for (const QString& slot : source.entries(devices))
    {
        const QString folder = devices + slot + QLatin1Char('/');
        // The class file holds six hex digits: base class, subclass and programming interface.
        // Shifting by 16 bits leaves the base class, so "0x030000" and "0x030200" both give 0x03,
        // while an audio device with "0x040300" gives 0x04 and is skipped.
        unsigned long long pciClass = 0;
        // Base class 0x03: display controllers.
        if (!readNumber(source, folder + QStringLiteral("class"), pciClass, 16) || (pciClass >> 16) != 0x03)
            continue;
        text += line(QStringLiteral("Card #%1").arg(++number));
        text += line(QStringLiteral("   PCI slot:   ") + slot);
        // The files write the ids with a prefix, which is removed to give the usual form: "0x8086"
        // and "0x3e92" become "8086:3e92". The line appears only if both halves are known.
        const QString vendor = readLine(source, folder + QStringLiteral("vendor")).remove(QStringLiteral("0x"));
        const QString device = readLine(source, folder + QStringLiteral("device")).remove(QStringLiteral("0x"));
        if (!vendor.isEmpty() && !device.isEmpty())
            text += line(QStringLiteral("   PCI id:     %1:%2").arg(vendor, device));
        // The entry "driver" is a link to the driver's folder, and the last part of the resolved
        // path is its name. A card that no driver has claimed has no such link.
        const QString driver = source.resolvedPath(folder + QStringLiteral("driver"));
        if (!driver.isEmpty())
            text += line(QStringLiteral("   Driver:     ") + driver.section(QLatin1Char('/'), -1));
        unsigned long long videoMemory = 0;
        // Only some drivers (amdgpu) tell their video memory.
        if (readNumber(source, folder + QStringLiteral("mem_info_vram_total"), videoMemory))
            text += line(QStringLiteral("   VRAM total: ") + memorySizeConvertUserFriendly(videoMemory));
    }
    return text;
}

QString usbDevices(const HostSource_Interface& source)
{
    QString text = line(QStringLiteral("Attached USB devices (from /sys/bus/usb/devices):"));
    const QString devices = QStringLiteral("/sys/bus/usb/devices/");
    for (const QString& name : source.entries(devices))
    {
        const QString folder = devices + name + QLatin1Char('/');
        unsigned long long vendorId = 0;
        unsigned long long productId = 0;
        // Interfaces of a device ("1-1:1.0") have no ids of their own.
        if (!readNumber(source, folder + QStringLiteral("idVendor"), vendorId, 16)
            || !readNumber(source, folder + QStringLiteral("idProduct"), productId, 16))
            continue;
        text += line(QStringLiteral("Device name: '%1'").arg(name));
        // The id is padded to four digits, so that 0x46d is shown as "0x046d", the way USB ids are
        // commonly written.
        QString vendorLine = QStringLiteral("Vendor ID: 0x%1 ").arg(vendorId, 4, 16, QLatin1Char('0'));
        const QString vendorName = convertUsbVendorIdToName(static_cast<unsigned int>(vendorId));
        // The name is an addition only; an id without a known name still gets its line.
        if (!vendorName.isEmpty())
            vendorLine += QStringLiteral(" = %1").arg(vendorName);
        text += line(vendorLine);
        text += line(QStringLiteral("Product ID:  0x%1").arg(productId, 4, 16, QLatin1Char('0')));
        const QString bus = readLine(source, folder + QStringLiteral("busnum"));
        const QString address = readLine(source, folder + QStringLiteral("devnum"));
        if (!bus.isEmpty())
            text += line(QStringLiteral("Bus number:  ") + bus);
        if (!address.isEmpty())
            text += line(QStringLiteral("USB Address: ") + address);
        const QString speed = readLine(source, folder + QStringLiteral("speed"));
        if (!speed.isEmpty())
            text += line(QStringLiteral("Speed:       ") + usbSpeedText(speed));
        const QString product = readLine(source, folder + QStringLiteral("product"));
        if (!product.isEmpty())
            text += line(QStringLiteral("USB Product Name: '%1'").arg(product));
        const QString maker = readLine(source, folder + QStringLiteral("manufacturer"));
        if (!maker.isEmpty())
            text += line(QStringLiteral("USB Vendor Name: '%1'").arg(maker));
        // Closes the device's entry, since the number of lines above varies with what the device
        // tells about itself.
        text += line(QString(DeviceSeparatorLength, QLatin1Char('_')));
    }
    return text;
}

QString ethernetDevices(const HostSource_Interface& source)
{
    QString text = line(QStringLiteral("Ethernet interfaces (from /sys/class/net)"));
    const QString interfaces = QStringLiteral("/sys/class/net/");
    int number = 0;
    for (const QString& name : source.entries(interfaces))
    {
        const QString folder = interfaces + name + QLatin1Char('/');
        // Loopback, bridges, tunnels and container links are virtual.
        const QString devicePath = source.resolvedPath(interfaces + name);
        if (devicePath.isEmpty() || devicePath.contains(QLatin1String("/devices/virtual/")))
            continue;
        text += line(QStringLiteral("#%1").arg(++number));
        text += line(QStringLiteral("  Name:             ") + name);
        // Either entry marks a wireless interface. Only its existence counts, which shows in the
        // path resolving to something.
        const bool wireless = !source.resolvedPath(folder + QStringLiteral("wireless")).isEmpty()
            || !source.resolvedPath(folder + QStringLiteral("phy80211")).isEmpty();
        text += line(QStringLiteral("  802.11 wireless:  ") + yesNo(wireless));
        const QString driver = source.resolvedPath(folder + QStringLiteral("device/driver"));
        if (!driver.isEmpty())
            text += line(QStringLiteral("  Driver:           ") + driver.section(QLatin1Char('/'), -1));
        const QString address = readLine(source, folder + QStringLiteral("address"));
        if (!address.isEmpty())
            text += line(QStringLiteral("  MAC address:      ") + address);
        const QString state = readLine(source, folder + QStringLiteral("operstate"));
        if (!state.isEmpty())
            text += line(QStringLiteral("  State:            ") + state);
        // The kernel refuses the speed of a link that is down.
        bool known = false;
        // A refused read gives an empty text, which does not convert, and some drivers report an
        // unknown speed as -1. Both cases leave the line out, so the conversion and the sign are
        // both checked.
        const int speed = readLine(source, folder + QStringLiteral("speed")).toInt(&known);
        if (known && speed > 0)
            text += line(QStringLiteral("  Speed:            %1 Mbit/s").arg(speed));
    }
    return text;
}

QString serialDevices(const HostSource_Interface& source)
{
    QString text = line(QStringLiteral("RS232 Serial Devices Info (from /sys/class/tty)"));
    const QString ports = QStringLiteral("/sys/class/tty/");
    for (const QString& name : source.entries(ports))
    {
        const QString folder = ports + name + QLatin1Char('/');
        // Consoles and pseudo terminals have no device; the machine's UART
        // slots that hold no UART have the type 0.
        if (source.resolvedPath(folder + QStringLiteral("device")).isEmpty())
            continue;
        // Ports without a type file, as is usual with USB adapters, give an empty text and stay in
        // the list; only an explicit 0 removes one.
        const QString type = readLine(source, folder + QStringLiteral("type"));
        if (type == QLatin1String("0"))
            continue;
        const QString device = QStringLiteral("/dev/") + name;
        text += line(QStringLiteral("Device Name: '%1'").arg(device));
        // The kernel can know a port for which /dev has no node. That is noted in the log and in
        // the report, and the rest of the entry still follows.
        if (source.resolvedPath(device).isEmpty())
        {
            logWarning(QStringLiteral("!!Device does not exist as file!!"));
            text += line(QStringLiteral("!!Device does not exist as file!!"));
        }
        const QString driver = source.resolvedPath(folder + QStringLiteral("device/driver"));
        if (!driver.isEmpty())
            text += line(QStringLiteral("Driver: '%1'").arg(driver.section(QLatin1Char('/'), -1)));
        // A USB adapter: the ids stand on the USB device above the port.
        QString parent = source.resolvedPath(ports + name);
        // Climbs one folder at a time until a device with both ids is found. From
        // ".../usb1/1-2/1-2:1.0/ttyUSB0/tty/ttyUSB0" the fourth step reaches ".../usb1/1-2", the
        // adapter. "/sys/devices" has two slashes and ends the climb, as happens for a built-in
        // port; an empty path never enters the loop.
        while (parent.count(QLatin1Char('/')) > 2)
        {
            // The path is shortened before the ids are read, so the continue below cannot test the
            // same folder twice.
            parent = parent.section(QLatin1Char('/'), 0, -2);
            unsigned long long vendorId = 0;
            unsigned long long productId = 0;
            if (!readNumber(source, parent + QStringLiteral("/idVendor"), vendorId, 16)
                || !readNumber(source, parent + QStringLiteral("/idProduct"), productId, 16))
                continue;
            QString vendorLine = QStringLiteral("USB Vendor ID: 0x%1").arg(vendorId, 4, 16, QLatin1Char('0'));
            const QString vendorName = convertUsbVendorIdToName(static_cast<unsigned int>(vendorId));
            if (!vendorName.isEmpty())
                vendorLine += QStringLiteral(" = %1").arg(vendorName);
            text += line(vendorLine);
            text += line(QStringLiteral("USB Product ID: 0x%1").arg(productId, 4, 16, QLatin1Char('0')));
            // The nearest device is the adapter. Hubs further up have ids of their own, and
            // without this stop they would be listed as well.
            break;
        }
        text += line(QString(DeviceSeparatorLength, QLatin1Char('_')));
    }
    return text;
}

QString checkFtdiDriver(const HostSource_Interface& source)
{
    // Linux's FTDI driver is the kernel's module ftdi_sio; built in, or once
    // loaded, it has its folder in /sys/module.
    QString text = line(QStringLiteral("FTDI driver (kernel module ftdi_sio)"));
    // The list of modules is searched for the exact name, and without it the answer ends here, as
    // there is no version to read.
    if (!source.entries(QStringLiteral("/sys/module")).contains(QStringLiteral("ftdi_sio")))
        return text + line(QStringLiteral("No driver loaded."));
    text += line(QStringLiteral("Loaded"));
    const QString version = readLine(source, QStringLiteral("/sys/module/ftdi_sio/version"));
    // Not every module states a version; the driver is then reported as loaded without one.
    if (!version.isEmpty())
        text += line(QStringLiteral("Version: %1").arg(version));
    return text;
}

QString defaultEmailApp(const HostSource_Interface& source)
{
    QString reason;
    // An empty name means that no mail program was found. The reason goes to the log only, while
    // the report shows a placeholder, so its line is present either way.
    QString name = source.mailHandler(&reason);
    if (name.isEmpty())
    {
        logWarning(QStringLiteral("The default e-mail program is not known: %1").arg(reason));
        name = QStringLiteral("<failed>");
    }
    return line(QStringLiteral("Default e-mail app: ") + QStringLiteral("'%1'").arg(name));
}
} // namespace kelvon::SystemInfo::LinuxSysInfo
