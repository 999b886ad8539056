/*
 * Answers the report's questions about a Linux system, from the running one or from a copy of its
 * files below another root. File, folder, link and volume queries pass through onDisk, which puts
 * the root before the path. The kernel's names, the page size and the mail program come from the
 * running system whatever the root is. Failures are told by return values, and the output
 * structures are then left untouched.
 */
#include "HostProbe/HostProbe/HostSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace kelvon::SystemInfo
{
namespace
{
constexpr qint64 MaximumFileSize = 1024 * 1024;
constexpr int MailQueryTimeoutMs = 5000;
} // namespace

HostSource_Interface::~HostSource_Interface() = default;

// cleanPath drops a trailing slash, so that onDisk can append a path beginning with "/" directly.
LinuxHostSource::LinuxHostSource(const QString& root) : m_root(QDir::cleanPath(root)) {}

QString LinuxHostSource::onDisk(const QString& path) const
{
    // Paths must be absolute: with the root "/tmp/copy", "/proc/cpuinfo" becomes
    // "/tmp/copy/proc/cpuinfo".
    return m_root == QLatin1String("/") ? path : m_root + path;
}

QByteArray LinuxHostSource::readFile(const QString& path) const
{
    QFile file(onDisk(path));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // Files of /proc and /sys report a size of 0 or 4096: read to the end.
    QByteArray content = file.read(MaximumFileSize);
    // Reading an empty file gives a null array too, which callers take for a file that cannot be
    // read; an empty array that is not null keeps the two apart.
    if (content.isNull())
        content = QByteArray("");
    return content;
}

QStringList LinuxHostSource::entries(const QString& folder) const
{
    // QDir::System adds device nodes, sockets and FIFOs; names beginning with a dot stay out, as
    // QDir::Hidden is not asked for.
    return QDir(onDisk(folder)).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QString LinuxHostSource::resolvedPath(const QString& path) const
{
    const QString resolved = QFileInfo(onDisk(path)).canonicalFilePath();
    if (resolved.isEmpty() || m_root == QLatin1String("/"))
        return resolved;
    // The root may itself lie behind a link, so it is resolved before the comparison. The added
    // slash keeps "/tmp/copy2/x" from counting as below "/tmp/copy"; a link that leads out of the
    // copy gives an empty path.
    const QString root = QFileInfo(m_root).canonicalFilePath();
    return resolved.startsWith(root + QLatin1Char('/')) ? resolved.mid(root.size()) : QString();
}

bool LinuxHostSource::kernel(KernelNames& names) const
{
    utsname system{};
    if (uname(&system) != 0)
        return false;
    names.sysName = QString::fromLocal8Bit(system.sysname);
    names.nodeName = QString::fromLocal8Bit(system.nodename);
    names.release = QString::fromLocal8Bit(system.release);
    names.version = QString::fromLocal8Bit(system.version);
    names.machine = QString::fromLocal8Bit(system.machine);
    return true;
}

bool LinuxHostSource::volume(const QString& path, VolumeFigures& figures) const
{
    // The keyword struct is needed, because the function statvfs hides the type of the same name.
    struct statvfs state
    {
    };
    if (statvfs(QFile::encodeName(onDisk(path)).constData(), &state) != 0)
        return false;
    // The block counts are in fragments; f_bsize stands in only where f_frsize is 0.
    figures.blockSize = state.f_frsize ? state.f_frsize : state.f_bsize;
    figures.blocksTotal = state.f_blocks;
    figures.blocksFree = state.f_bfree;
    figures.blocksAvailable = state.f_bavail;
    figures.fileNodesTotal = state.f_files;
    figures.fileNodesFree = state.f_ffree;
    figures.readOnly = (state.f_flag & ST_RDONLY) != 0;
    return true;
}

long LinuxHostSource::caseQuestion(
    const QString& path, const QString& fileSystemType, CaseQuestion question, int* error) const
{
    // Linux's pathconf has no case questions; the FAT family is the one
    // whose answer follows from its type (names kept as written, compared
    // without case; msdos keeps no case either). Every other type, ext4
    // and f2fs with their per-folder case folding among them, cannot say.
    Q_UNUSED(path)
    if (fileSystemType == QLatin1String("vfat") || fileSystemType == QLatin1String("exfat"))
        return question == CaseQuestion::Sensitive ? 0 : 1;
    if (fileSystemType == QLatin1String("msdos"))
        return 0;
    if (error)
        *error = EINVAL;
    return -1;
}

unsigned long long LinuxHostSource::pageSize() const
{
    const long size = sysconf(_SC_PAGESIZE);
    // sysconf reports failure as -1, which the cast alone would turn into a huge size.
    return size > 0 ? static_cast<unsigned long long>(size) : 0;
}

// Blocks the caller while it waits, up to five seconds each for the start and the answer. The exit
// code is not looked at: empty output means that no handler is known.
QString LinuxHostSource::mailHandler(QString* reason) const
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
        {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
    if (!query.waitForStarted(MailQueryTimeoutMs))
    {
        if (reason)
            *reason = QStringLiteral("xdg-mime: ") + query.errorString();
        return QString();
    }
    if (!query.waitForFinished(MailQueryTimeoutMs))
    {
        query.kill();
        // Waits for the killed process to end before query is destroyed.
        query.waitForFinished();
        if (reason)
            *reason = QStringLiteral("xdg-mime did not answer");
        return QString();
    }
    const QString handler = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    if (handler.isEmpty() && reason)
    {
        const QString errors = QString::fromLocal8Bit(query.readAllStandardError()).trimmed();
        *reason = errors.isEmpty() ? QStringLiteral("no program is set") : errors;
    }
    return handler;
}

QString readLine(const HostSource_Interface& source, const QString& path)
{
    const QByteArray content = source.readFile(path);
    const int end = content.indexOf('\n');
    // Only the first line counts, and blanks at both its ends go as well.
    return QString::fromUtf8(end < 0 ? content : content.left(end)).trimmed();
}
} // namespace kelvon::SystemInfo
