/*
 * Finds the folder the program runs from, tells whether it can be swapped, locates its replacement
 * in an extracted archive and launches the helper that does the swap. The only state is a
 * process-wide helper path, which HelperPath consults on each call. Start repeats the CanStart
 * check but tests neither folder, so callers ask IsReadOnly and NewStageIn first.
 */
#include "platform/UpdateInstaller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/statvfs.h>
#include <unistd.h>

namespace kelvon
{
namespace Platform
{

namespace
{
QString& HelperOverride()
{
    static QString path;
    return path;
}
} // namespace

QString UpdateInstaller::StageFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
}

QString UpdateInstaller::HelperPath()
{
    if (!HelperOverride().isEmpty())
        return HelperOverride();
    return StageFolder() + QStringLiteral("/installUpdate.sh");
}

void UpdateInstaller::SetHelperPath(const QString& path)
{
    HelperOverride() = path;
}

bool UpdateInstaller::IsReadOnly(const QString& stageFolder)
{
    // Swapping a folder changes the entries of its parent, so for /opt/app it is /opt that must be
    // writable. Without cleanPath a trailing slash would make absolutePath return the stage
    // itself.
    const QString parent = QFileInfo(QDir::cleanPath(stageFolder)).absolutePath();
    const QByteArray native = QFile::encodeName(parent);
    struct statvfs fileSystem
    {
    };
    // A parent that cannot be queried counts as read-only.
    if (statvfs(native.constData(), &fileSystem) != 0)
        return true;
    if (fileSystem.f_flag & ST_RDONLY)
        return true;
    // Changing a folder's entries takes search permission as well as write permission.
    return access(native.constData(), W_OK | X_OK) != 0;
}

QString UpdateInstaller::NewStageIn(const QString& extractedFolder, const QString& executable)
{
    const auto holds = [&executable](const QString& folder) {
        const QFileInfo program(folder + QLatin1Char('/') + executable);
        return program.isFile() && program.isExecutable() && !program.isSymLink();
    };
    if (extractedFolder.isEmpty())
        return {};
    if (holds(extractedFolder))
        return extractedFolder;
    // Hidden and system entries count too: an archive holding app and .info has two entries and
    // yields no stage.
    const QStringList entries =
        QDir(extractedFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (entries.size() == 1)
    {
        const QString only = extractedFolder + QLatin1Char('/') + entries.first();
        // isDir follows links, hence the separate isSymLink test.
        if (QFileInfo(only).isDir() && !QFileInfo(only).isSymLink() && holds(only))
            return only;
    }
    return {};
}

// The reason is written through error without a null test, so callers must pass a valid pointer;
// on success it stays untouched.
bool UpdateInstaller::CanStart(QString* error)
{
    const QString helper = HelperPath();
    const QFileInfo info(helper);
    if (info.isFile() && info.isExecutable())
        return true;
    *error = QCoreApplication::translate("UpdateInstaller", "The installer %1 is missing.")
                 .arg(QDir::toNativeSeparators(helper));
    return false;
}

bool UpdateInstaller::Start(
    const QString& stageFolder, const QString& newStage, const QString& executable, QString* error)
{
    if (!CanStart(error))
        return false;
    const QString helper = HelperPath();
    qint64 pid = 0;
    const bool started = QProcess::startDetached(helper,
        {QString::number(QCoreApplication::applicationPid()), stageFolder, newStage, executable}, QString(), &pid);
    if (!started || pid <= 0)
    {
        *error = QCoreApplication::translate("UpdateInstaller", "The installer %1 could not be started.")
                     .arg(QDir::toNativeSeparators(helper));
        return false;
    }
    return true;
}

} // namespace Platform
} // namespace kelvon
