#include "platform/ForeignWriters.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace kelvon
{
namespace FileHandling
{

namespace
{
// What speaks against an entry of that status: its owner, or who else may
// write it.
QString StatusReason(const struct stat& status, const QString& path)
{
    if (status.st_uid != ::getuid() && status.st_uid != 0)
        return QCoreApplication::translate("ForeignWriters", "%1 belongs to another user (user id %2).")
            .arg(path)
            .arg(status.st_uid);
    if (status.st_mode & (S_IWGRP | S_IWOTH))
        return QCoreApplication::translate("ForeignWriters", "%1 may be changed by other users (mode %2).")
            .arg(path)
            .arg(QString::number(status.st_mode & 07777, 8));
    return QString();
}

QString EntryReason(const QString& path, bool follow)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status = {};
    if ((follow ? ::stat(native.constData(), &status) : ::lstat(native.constData(), &status)) != 0)
        return QCoreApplication::translate("ForeignWriters", "%1 cannot be read.").arg(path);
    return StatusReason(status, path);
}
} // namespace

QString ForeignFolderReason(const QString& folder)
{
    return EntryReason(QFileInfo(folder).absoluteFilePath(), true);
}

QString ForeignWriterReason(const QString& path)
{
    const QFileInfo named(path);
    QString reason = ForeignFolderReason(named.absolutePath());
    if (reason.isEmpty())
        reason = EntryReason(named.absoluteFilePath(), true);
    if (reason.isEmpty() && named.isSymLink())
    {
        // The folder of the file a link leads to decides as much as the
        // link's own.
        const QString target = named.canonicalFilePath();
        if (target.isEmpty())
            return QCoreApplication::translate("ForeignWriters", "%1 cannot be read.").arg(path);
        reason = ForeignFolderReason(QFileInfo(target).absolutePath());
    }
    return reason;
}

} // namespace FileHandling
} // namespace kelvon
