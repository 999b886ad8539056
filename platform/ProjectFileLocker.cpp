#include "platform/ProjectFileLocker.h"
#include "Utility/Controller/OutsideFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvon
{
namespace FileHandling
{

namespace
{

// The most of a lock file that names its holder that is read.
constexpr qint64 MaximumHolderBytes = 1024;
QString HolderText()
{
    QString user = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
    if (user.isEmpty())
    {
        if (const passwd* entry = ::getpwuid(::getuid()))
            user = QString::fromLocal8Bit(entry->pw_name);
    }
    char host[256] = {};
    if (::gethostname(host, sizeof(host) - 1) != 0)
        host[0] = '\0';
    return QStringLiteral("%1\n%2\n%3\n")
        .arg(user, QString::fromLocal8Bit(host))
        .arg(QCoreApplication::applicationPid());
}

// The open lock file still is the one at its path: a holder that gave the
// file up removes it, and a lock taken on the removed file guards nothing.
bool IsCurrentFile(int descriptor, const QByteArray& path)
{
    struct stat opened = {};
    struct stat named = {};
    return fstat(descriptor, &opened) == 0 && stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}
} // namespace

ProjectFileLocker::ProjectFileLocker() : m_retryTimer(new QTimer(this))
{
    m_retryTimer->setInterval(RetryIntervalMilliseconds);
    connect(m_retryTimer, &QTimer::timeout, this, &ProjectFileLocker::OnRetry);
}

ProjectFileLocker::~ProjectFileLocker()
{
    // Leaves no lock file behind; no signal from a dying object.
    blockSignals(true);
    Unlock();
}

void ProjectFileLocker::SetFilePath(const QString& path)
{
    if (path == m_filePath)
        return;
    Unlock();
    m_filePath = path;
}

QString ProjectFileLocker::GetFilePath() const
{
    return m_filePath;
}

QString ProjectFileLocker::LockFilePath(const QString& projectPath)
{
    const QFileInfo info(projectPath);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".lock");
}

bool ProjectFileLocker::IsHeldElsewhere(const QString& projectPath)
{
    const QByteArray lockPath = QFile::encodeName(LockFilePath(projectPath));
    // Never creates a lock file: without one nobody holds the project. Never
    // waits for a writer either: a named pipe in its place is no lock.
    const int descriptor = ::open(lockPath.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status = {};
    const bool held = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)
        && ::flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return held;
}

bool ProjectFileLocker::IsHeldByAnotherProcess(const QString& projectPath)
{
    if (!IsHeldElsewhere(projectPath))
        return false;
    const OutsideFile::Result file = OutsideFile::ReadStart(LockFilePath(projectPath), MaximumHolderBytes);
    if (!file.IsRead())
        return true;
    // A holder that left no name counts as another process.
    return QString::fromUtf8(file.bytes).section(QLatin1Char('\n'), 1) != HolderText().section(QLatin1Char('\n'), 1);
}

bool ProjectFileLocker::IsRecordLockedByAnotherProcess(const QString& path)
{
    // Never waits for a writer (a FIFO) nor follows a link: only a regular
    // file can be a database that SQLite writes.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    {
        ::close(descriptor);
        return false;
    }
    // The locks of this process never conflict with its own question.
    struct flock question = {};
    question.l_type = F_WRLCK;
    question.l_whence = SEEK_SET;
    question.l_start = 0;
    question.l_len = 0;
    const bool locked = ::fcntl(descriptor, F_GETLK, &question) == 0 && question.l_type != F_UNLCK;
    ::close(descriptor);
    return locked;
}

bool ProjectFileLocker::IsOwnRegularFile(const QString& path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode)
        && status.st_uid == ::getuid();
}

ProjectFileLocker::FileLockErrors ProjectFileLocker::Lock()
{
    if (m_descriptor >= 0)
        return NoError;
    if (m_filePath.isEmpty() || !QFileInfo(m_filePath).isFile())
    {
        SetState(Unlocked);
        return FileMissing;
    }
    const QByteArray lockPath = QFile::encodeName(LockFilePath(m_filePath));
    // A few rounds only for the race with a holder that removes its file
    // between our open and our lock.
    constexpr int Attempts = 3;
    for (int attempt = 0; attempt < Attempts; ++attempt)
    {
        const int descriptor = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (descriptor < 0)
        {
            SetState(Unlocked);
            return LockFileUnavailable;
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
        {
            const int error = errno;
            ::close(descriptor);
            if (error != EWOULDBLOCK)
            {
                SetState(Unlocked);
                return LockFileUnavailable;
            }
            SetState(LockedByOtherApplication);
            if (!m_retryTimer->isActive())
                m_retryTimer->start();
            return HeldByOtherApplication;
        }
        if (!IsCurrentFile(descriptor, lockPath))
        {
            ::close(descriptor);
            continue;
        }
        const QByteArray holder = HolderText().toUtf8();
        if (::ftruncate(descriptor, 0) != 0 || ::pwrite(descriptor, holder.constData(), holder.size(), 0) < 0)
            qWarning("Could not record the holder in the lock file %s", lockPath.constData());
        m_descriptor = descriptor;
        m_retryTimer->stop();
        SetState(LockedByThisApplication);
        return NoError;
    }
    SetState(Unlocked);
    return LockFileUnavailable;
}

void ProjectFileLocker::Unlock()
{
    m_retryTimer->stop();
    if (m_descriptor >= 0)
    {
        // Removed while still locked, so that nobody takes a lock on a file
        // that is about to vanish.
        ::unlink(QFile::encodeName(LockFilePath(m_filePath)).constData());
        Close();
    }
    SetState(Unlocked);
}

void ProjectFileLocker::ReleaseFileHandle() {}

void ProjectFileLocker::RestartFileWatcher()
{
    if (m_state == LockedByOtherApplication)
        m_retryTimer->start();
}

void ProjectFileLocker::GetLockInfo(QString& info) const
{
    info.clear();
    if (m_filePath.isEmpty())
        return;
    const OutsideFile::Result file = OutsideFile::ReadStart(LockFilePath(m_filePath), MaximumHolderBytes);
    if (!file.IsRead())
        return;
    const QStringList lines = QString::fromUtf8(file.bytes).split(QLatin1Char('\n'));
    if (lines.size() < 3 || lines.at(2).isEmpty())
        return;
    info = QStringLiteral("%1 on %2 (process %3)").arg(lines.at(0), lines.at(1), lines.at(2));
}

ProjectFileLocker::FileLockState ProjectFileLocker::GetLockState() const
{
    return m_state;
}

void ProjectFileLocker::SetState(FileLockState state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit LockStateChanged(state);
}

void ProjectFileLocker::Close()
{
    if (m_descriptor < 0)
        return;
    ::flock(m_descriptor, LOCK_UN);
    ::close(m_descriptor);
    m_descriptor = -1;
}

void ProjectFileLocker::OnRetry()
{
    if (m_state != LockedByOtherApplication)
    {
        m_retryTimer->stop();
        return;
    }
    (void)Lock(); // the state change reports the outcome
}

} // namespace FileHandling
} // namespace kelvon
