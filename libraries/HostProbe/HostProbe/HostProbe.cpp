/*
 * Builds one plain-text report about the machine, the Qt libraries and the running application.
 * The full report joins the Linux part, a fixed row of Qt and network sections, the environment
 * and, if wanted, OpenGL. The Qt section functions return their text unmasked and allInfos masks
 * it while joining; only the environment section masks its own entries. A caller that uses another
 * section by itself must therefore apply the mask. The application object has to exist first,
 * since the application and screen sections read from it.
 */
#include "HostProbe/HostProbe/HostProbe.h"

#include "HostProbe/HostProbe/HostProbeLinux.h"
#include "HostProbe/HostProbe/HostSource.h"
#include "HostProbe/HostProbe/ScanOpenGLInfo.h"
#include "HostProbe/HostProbe/SecretMask.h"
#include "HostProbe/HostProbe/kvNetworkIfInfo.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QHostInfo>
#include <QLocale>
#include <QPrinterInfo>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>

#include <cmath>

namespace kelvon::SystemInfo
{
const QString sNewLine = QStringLiteral("\n");

namespace
{
constexpr int LibraryMajor = 1;
constexpr int LibraryMinor = 2;
constexpr int LibraryBuild = 229;
constexpr double MillimetresPerInch = 25.4;
constexpr int SeparatorLength = 72;
constexpr int GeometryFieldWidth = 5;

QString line(const QString& text)
{
    return text + sNewLine;
}
} // namespace

// Ends with a line break but does not begin with one, so the text before it must already end its
// last line, as the Qt sections do.
QString separator()
{
    return QString(SeparatorLength, QLatin1Char('-')) + sNewLine;
}

QString allInfos(bool leaveOutOpenGL)
{
    return allInfos(leaveOutOpenGL, LinuxHostSource());
}

// The source feeds only the Linux part. The Qt sections describe the running process even when
// another source is passed in, so a report from a substitute source is a mixture of both.
QString allInfos(bool leaveOutOpenGL, const HostSource_Interface& source)
{
    // Every part that shows a value goes through the mask; the environment
    // masks and counts its entries itself.
    QString report = maskReportPart(LinuxSysInfo::allInfos(source));
    report += line(QStringLiteral("###### System informations retrieved using Qt #######"));
    using Section = QString (*)();
    // The order here is the order in the report. A new section without parameters needs just an
    // entry in this array to get its mask and its separator.
    static const Section sections[] = {qtDateTime, qtGlobal, qtCoreApplication, qtLocale, qtScreens, qtDesktop,
        qtDesktopServices, qtAccessibility, qtPrinterInfo, qtHostInfo, NetworkInfo::allInfos};
    for (Section section : sections)
        report += maskReportPart(section()) + separator();
    report += qtSystemEnvironment() + separator();
    // Leaving OpenGL out skips the scan itself, not just its text.
    if (!leaveOutOpenGL)
    {
        ScanOpenGLInfo scan(nullptr);
        QString openGL;
        scan.getInfo(openGL);
        report += maskReportPart(openGL) + separator();
    }
    return report;
}

// The parameters run from build to major, the reverse of the printed order. All three are plain
// ints, so the compiler does not notice swapped arguments; libVersionString gives 1.2.229 for the
// same numbers.
void libVersion(int& build, int& minor, int& major)
{
    build = LibraryBuild;
    minor = LibraryMinor;
    major = LibraryMajor;
}

QString libVersionString()
{
    return QStringLiteral("%1.%2.%3").arg(LibraryMajor).arg(LibraryMinor).arg(LibraryBuild);
}

QString platformName()
{
    return LinuxSysInfo::platformName(LinuxHostSource());
}

QString qtDateTime()
{
    const QDateTime local = QDateTime::currentDateTime();
    // Converted from the first reading instead of asking the clock again, so the two printed times
    // cannot drift a second apart.
    const QDateTime utc = local.toTimeSpec(Qt::UTC);
    const QString format = QStringLiteral("dd.MM.yyyy hh:mm:ss");
    QString text = line(QStringLiteral("Local Date and Time: ") + local.toString(format));
    text += line(QStringLiteral("UTC   Date and Time: ") + utc.toString(format));
    // setTimeSpec keeps the clock face and changes the moment, where toTimeSpec keeps the moment.
    // With 13:00 local and 12:00 UTC, the relabelled value is 13:00 UTC; from there to 12:00 UTC
    // it is -3600 s, hence -60 min.
    QDateTime relabelled = local;
    relabelled.setTimeSpec(Qt::UTC);
    // UTC minus local time: -60 one hour east of Greenwich.
    text += line(QStringLiteral("ActiveBias: %1 min").arg(relabelled.secsTo(utc) / 60));
    return text;
}

QString qtGlobal()
{
    QString text = line(QStringLiteral("Qt Global"));
    // QT_VERSION_STR is fixed when this code is compiled, while qVersion() asks the library loaded
    // at run time. The two lines differ when the program runs with another Qt than it was built
    // with.
    text += line(QStringLiteral("Qt version this object was linked against: ") + QStringLiteral(QT_VERSION_STR));
    text += line(QStringLiteral("Qt version currently used for execution:   ") + QString::fromLatin1(qVersion()));
    text += line(QStringLiteral("Qt Linux based version, platform plug-in %1.").arg(QGuiApplication::platformName()));
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    const QString byteOrder = QStringLiteral("Little Endian");
#else
    const QString byteOrder = QStringLiteral("Big Endian");
#endif
    text += line(QStringLiteral("Endianess detected by Qt:                  ") + byteOrder);
    // This line counts bits and the next one bytes, so a 64-bit build shows 64 and 8.
    text += line(QStringLiteral("Pointer size QSysInfo::Wordsize   %1bits").arg(int(QSysInfo::WordSize)));
    text += line(QStringLiteral("Pointer size QT_POINTER_SIZE      %1bytes").arg(QT_POINTER_SIZE));
    return text;
}

QString qtCoreApplication()
{
    QString text = line(QStringLiteral("QCoreApplication:"));
    text += line(QStringLiteral("Application Version:  ") + QCoreApplication::applicationVersion());
    text += line(QStringLiteral("Application Name:     ") + QCoreApplication::applicationName());
    text += line(QStringLiteral("Application DirPath:  ") + QCoreApplication::applicationDirPath());
    text += line(QStringLiteral("Application FilePath: ") + QCoreApplication::applicationFilePath());
    text += line(QStringLiteral("Application PID:      %1").arg(QCoreApplication::applicationPid()));
    text += line(QStringLiteral("Organization Domain:  ") + QCoreApplication::organizationDomain());
    text += line(QStringLiteral("Organization Name:    ") + QCoreApplication::organizationName());
    const QStringList paths = QCoreApplication::libraryPaths();
    const QString label = QStringLiteral("Library Paths:        ");
    // value(0) gives an empty string for an empty list, where at(0) would be out of range. Further
    // paths are indented by the label's length to line up under the first.
    text += label + paths.value(0) + sNewLine;
    for (int i = 1; i < paths.size(); ++i)
        text += line(QString(label.size(), QLatin1Char(' ')) + paths.at(i));
    return text;
}

QString qtLocale()
{
    const QLocale locale = QLocale::system();
    // Remains for any system not tested below, such as ImperialUKSystem.
    QString measuring = QStringLiteral("unknown");
    if (locale.measurementSystem() == QLocale::MetricSystem)
        measuring = QStringLiteral("MetricSystem");
    else if (locale.measurementSystem() == QLocale::ImperialUSSystem)
        measuring = QStringLiteral("ImperialSystem");
    QString text = line(QStringLiteral("QLocale"));
    text += line(QStringLiteral("Country:          ") + QLocale::countryToString(locale.country()));
    text += line(QStringLiteral("Language:         ") + QLocale::languageToString(locale.language()));
    text += line(QStringLiteral("Measuring System: ") + measuring);
    return text;
}

QString qtScreens()
{
    QString text = line(QStringLiteral("QScreen (hardware)"));
    const QList<QScreen*> screens = QGuiApplication::screens();
    // The printed number is the place in QGuiApplication::screens() plus one. qtDesktop numbers
    // its screens in the same way, so #2 means the same screen in both sections as long as the
    // list does not change.
    for (int i = 0; i < screens.size(); ++i)
    {
        const QScreen* screen = screens.at(i);
        // physicalSize() is in millimetres. A screen of 400 x 300 mm gets a diagonal of 500 mm,
        // shown as about 19.7 inch.
        const double width = screen->physicalSize().width();
        const double height = screen->physicalSize().height();
        const double diagonal = std::sqrt(width * width + height * height);
        text += line(QStringLiteral("#%1").arg(i + 1));
        text += line(QStringLiteral("  Name: %1").arg(screen->name()));
        text += line(QStringLiteral("  Manufacturer: %1").arg(screen->manufacturer()));
        text += line(QStringLiteral("  Physical DPI x: %1  y: %2")
                         .arg(screen->physicalDotsPerInchX())
                         .arg(screen->physicalDotsPerInchY()));
        text += line(QStringLiteral("  Logical  DPI x: %1  y: %2")
                         .arg(screen->logicalDotsPerInchX())
                         .arg(screen->logicalDotsPerInchY()));
        text += line(QStringLiteral("  devicePixelRatio: %1").arg(screen->devicePixelRatio()));
        text += line(QStringLiteral("  RefreshRate: %1 Hz").arg(screen->refreshRate()));
        text += line(QStringLiteral("  PhysicalSize (width x height): %1mm x %2mm  %3inch x %4inch")
                         .arg(width)
                         .arg(height)
                         .arg(width / MillimetresPerInch)
                         .arg(height / MillimetresPerInch));
        text += line(
            QStringLiteral("                diagonal: %1mm %2inch").arg(diagonal).arg(diagonal / MillimetresPerInch));
        text += line(QStringLiteral("  Size (width x height): %1 x %2")
                         .arg(screen->size().width())
                         .arg(screen->size().height()));
        text += line(QStringLiteral("  Color depth: %1").arg(screen->depth()));
        // The orientations are printed as the numbers of Qt::ScreenOrientation, for example 2 for
        // landscape and 1 for portrait.
        text += line(QStringLiteral("  Orientation: %1").arg(int(screen->orientation())));
        text += line(QStringLiteral("  Native Orientation: %1").arg(int(screen->nativeOrientation())));
        text += line(QStringLiteral("  Primary Orientation: %1").arg(int(screen->primaryOrientation())));
    }
    return text;
}

QString qtDesktop()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Null when there is no screen; the name is then left empty and the loop below does not run.
    const QScreen* primary = QGuiApplication::primaryScreen();
    QString text = line(QStringLiteral("QScreen (Desktop)"));
    text += line(QStringLiteral("Desktop file name: %1").arg(QGuiApplication::desktopFileName()));
    text += line(QStringLiteral("Number of screens:  %1").arg(screens.size()));
    text += line(QStringLiteral("Primary screen:     %1").arg(primary ? primary->name() : QString()));
    // The field width right-aligns the numbers, so that 800 and 1920 end in the same column on
    // successive lines.
    const auto geometry = [](const QString& label, const QRect& rect) {
        return line(QStringLiteral("  %1width: %2, height: %3")
                        .arg(label)
                        .arg(rect.width(), GeometryFieldWidth)
                        .arg(rect.height(), GeometryFieldWidth));
    };
    for (int i = 0; i < screens.size(); ++i)
    {
        const QScreen* screen = screens.at(i);
        text += QStringLiteral("Screen #%1:").arg(i + 1);
        if (screen == primary)
            text += QStringLiteral(" (primary screen)");
        text += sNewLine;
        text += geometry(QStringLiteral("screen Geometry          "), screen->geometry());
        text += geometry(QStringLiteral("available Geometry       "), screen->availableGeometry());
        text += geometry(QStringLiteral("available virt. Geometry "), screen->availableVirtualGeometry());
        text += QStringLiteral("  virtual siblings: ");
        const QList<QScreen*> siblings = screen->virtualSiblings();
        if (siblings.isEmpty())
            text += QStringLiteral("-");
        for (QScreen* sibling : siblings)
        {
            // Siblings are given by the same numbers as the headings. One that is not in the list
            // has the index -1 and is passed over.
            const int index = screens.indexOf(sibling);
            if (index >= 0)
                text += QStringLiteral("#%1 ").arg(index + 1);
        }
        text += sNewLine;
    }
    return text;
}

QString qtDesktopServices()
{
    struct Location
    {
        QStandardPaths::StandardLocation location;
        const char* pathLabel;
        const char* nameLabel;
    };
    // The labels are padded by hand to one common width so that the values line up; a new entry
    // needs the same padding. Each place gives two lines, its path and its display name, and the
    // path is empty when Qt cannot determine it.
    static const Location locations[] = {
        {QStandardPaths::DesktopLocation, "Desktop:                   ", "Desktop [displayName]      "},
        {QStandardPaths::DocumentsLocation, "Documents:                 ", "Documents [displayName]    "},
        {QStandardPaths::HomeLocation, "Home:                      ", "Home [displayName]         "},
        {QStandardPaths::AppLocalDataLocation, "Data:                      ", "Data [displayName]         "},
        {QStandardPaths::TempLocation, "Temp:                      ", "Temp [displayName]         "},
        {QStandardPaths::ApplicationsLocation, "Applications:              ", "Applications [displayName] "},
        {QStandardPaths::FontsLocation, "Fonts:                     ", "Fonts [displayName]        "},
    };
    QString text = line(QStringLiteral("QDesktopServices"));
    text += line(QStringLiteral("HomeLocation"));
    for (const Location& entry : locations)
    {
        text += line(QLatin1String(entry.pathLabel) + QStandardPaths::writableLocation(entry.location));
        text += line(QLatin1String(entry.nameLabel) + QStandardPaths::displayName(entry.location));
    }
    return text;
}

QString qtAccessibility()
{
    QString text = line(QStringLiteral("Qt Accessibility"));
    text += line(QStringLiteral("QAccessible::isActive() = %1").arg(QAccessible::isActive() ? 1 : 0));
    return text;
}

QString qtPrinterInfo()
{
    QString text = line(QStringLiteral("QPrinterInfo"));
    text += line(QStringLiteral("Available printers:"));
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (printers.isEmpty())
        text += line(QStringLiteral("    <None>"));
    for (const QPrinterInfo& printer : printers)
    {
        text += QStringLiteral("   %1").arg(printer.printerName());
        if (printer.isDefault())
            text += QStringLiteral("    [default printer]");
        text += sNewLine;
    }
    return text;
}

QString qtHostInfo()
{
    QString text = line(QStringLiteral("QHostInfo"));
    text += line(QStringLiteral("Local host name:   %1").arg(QHostInfo::localHostName()));
    text += line(QStringLiteral("Local domain name: %1").arg(QHostInfo::localDomainName()));
    return text;
}

QString qtSystemEnvironment()
{
    return qtSystemEnvironment(QProcess::systemEnvironment());
}

// Works on any list of NAME=value entries and keeps their order; the overload without arguments
// supplies those of the running process. Names of masked entries are gathered on the way for the
// closing note.
QString qtSystemEnvironment(const QStringList& environment)
{
    QString text = line(QStringLiteral("System environemnt (QProcess::systemEnvironment()):"));
    QStringList maskedNames;
    for (const QString& entry : environment)
    {
        bool masked = false;
        text += line(QStringLiteral("  ") + maskEnvironmentEntry(entry, &masked));
        // Keeps just what stands before the first '=', so the note cannot bring back a hidden
        // value: NAME=a=b adds NAME.
        if (masked)
            maskedNames.append(entry.section(QLatin1Char('='), 0, 0));
    }
    // The report is meant to be mailed: its reader learns which variables
    // were there with their values hidden, not that they were empty.
    if (!maskedNames.isEmpty())
    {
        // The mask and the names go in through one arg call, which fills %2 and %3 in a single
        // pass. With two calls, the second would also search the mask text just inserted for place
        // markers.
        text += line(QStringLiteral("  (%1 of these values masked as %2, all but those of the variables known to hold "
                                    "no secret: %3)")
                         .arg(maskedNames.size())
                         .arg(sMaskedValue, maskedNames.join(QStringLiteral(", "))));
    }
    return text;
}
} // namespace kelvon::SystemInfo
