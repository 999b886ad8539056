/*
 * Wraps the operating system's calls that put a finished file durably in the place of another,
 * with separate Windows and POSIX branches. The steps keep no state and do not call each other, so
 * their order is the caller's: SyncFile and TakeOverPermissions work on the new file before
 * ReplaceFile renames it, and SyncDirectory follows the rename it is to make durable. A step that
 * fails returns false and puts the cause in error if one was given.
 */
#include "Project/Controller/ProjectFileReplacer.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

#ifndef Q_OS_WIN
// Must run before another system call can overwrite errno; the sync functions therefore call it
// ahead of close.
QString ErrnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool SyncDescriptor(int descriptor)
{
#ifdef Q_OS_MACOS
    // fsync leaves the data in the drive's cache on macOS.
    if (::fcntl(descriptor, F_FULLFSYNC) == 0)
        return true;
#endif
    // On macOS this is reached only where F_FULLFSYNC failed, as it does on file systems without
    // support for it.
    return ::fsync(descriptor) == 0;
}
#endif

} // namespace

bool ProjectFileReplacer::SyncFile(const QString& path, QString* error)
{
#ifdef Q_OS_WIN
    QFile file(path);
    // FlushFileBuffers needs a handle with write access, so opening for reading alone would not
    // do.
    if (!file.open(QIODevice::ReadWrite))
    {
        SetError(error, file.errorString());
        return false;
    }
    if (!FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()))))
    {
        SetError(error, QStringLiteral("FlushFileBuffers failed"));
        return false;
    }
    return true;
#else
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (descriptor < 0)
    {
        SetError(error, ErrnoText());
        return false;
    }
    const bool synced = SyncDescriptor(descriptor);
    if (!synced)
        SetError(error, ErrnoText());
    ::close(descriptor);
    return synced;
#endif
}

bool ProjectFileReplacer::TakeOverPermissions(const QString& newFile, const QString& target, QString* error)
{
    if (QFile::exists(target))
    {
        if (QFile::setPermissions(newFile, QFile::permissions(target)))
            return true;
        SetError(error, QStringLiteral("Cannot set the permissions of %1").arg(newFile));
        return false;
    }
#ifdef Q_OS_WIN
    Q_UNUSED(newFile)
    return true;
#else
    // umask can only be read by setting it; GUI thread only.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The mode an ordinary newly created file would get: with a umask of 022, 0666 & ~022 gives
    // 0644.
    if (::chmod(QFile::encodeName(newFile).constData(), 0666 & ~mask) != 0)
    {
        SetError(error, ErrnoText());
        return false;
    }
    return true;
#endif
}

bool ProjectFileReplacer::ReplaceFile(const QString& source, const QString& target, QString* error)
{
#ifdef Q_OS_WIN
    if (!MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(source).utf16()),
            reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(target).utf16()),
            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        SetError(error, QStringLiteral("MoveFileEx failed"));
        return false;
    }
    return true;
#else
    // rename works only within one file system: a source on another one fails with EXDEV and
    // leaves the target as it was.
    if (::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0)
    {
        SetError(error, ErrnoText());
        return false;
    }
    return true;
#endif
}

bool ProjectFileReplacer::SyncDirectory(const QString& path, QString* error)
{
#ifdef Q_OS_WIN
    // No folder is flushed on Windows; the MOVEFILE_WRITE_THROUGH in ReplaceFile already makes the
    // move wait for the disk.
    Q_UNUSED(path)
    Q_UNUSED(error)
    return true;
#else
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
    {
        SetError(error, ErrnoText());
        return false;
    }
    const bool synced = ::fsync(descriptor) == 0;
    if (!synced)
        SetError(error, ErrnoText());
    ::close(descriptor);
    return synced;
#endif
}
