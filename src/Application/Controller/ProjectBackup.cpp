#include "Application/Controller/ProjectBackup.h"
#include "Utility/Controller/OutsideFile.h"

#include "Project/Controller/ProjectFileReplacer.h"

#include <QFile>
#include <QFileInfo>

namespace
{
// A dangling link is no file, but a copy must not take its place either.
bool IsTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}
} // namespace

QString ProjectBackup::Name(const QString& path, int number)
{
    const QFileInfo info(path);
    const QString numbered = number > 1 ? QStringLiteral("_%1").arg(number) : QString();
    return info.absolutePath() + QLatin1Char('/') + info.baseName() + QStringLiteral("_backup") + numbered
        + QLatin1Char('.') + info.suffix();
}

Trevalo::ReturnData ProjectBackup::Create(const QString& path, QString* backupPath)
{
    // A named pipe in the project's place would hold the copy for good.
    const OutsideFile::Result looked = OutsideFile::Check(path);
    if (!looked.IsRead())
        return Trevalo::ReturnData(Trevalo::ReturnFailed, looked.error);
    for (int number = 1; number <= LastNumber; ++number)
    {
        const QString backup = Name(path, number);
        if (IsTaken(backup))
            continue;
        QFile source(path);
        if (!source.copy(backup))
        {
            // A failed copy never leaves the name behind: what holds it now
            // came from elsewhere since the look, and the next name serves.
            if (IsTaken(backup))
                continue;
            return Trevalo::ReturnData(
                Trevalo::ReturnFailed, tr("Failed to copy '%1' to '%2': %3").arg(path, backup, source.errorString()));
        }
        QString error;
        if (!ProjectFileReplacer::SyncFile(backup, &error))
        {
            QFile::remove(backup);
            return Trevalo::ReturnData(
                Trevalo::ReturnFailed, tr("Failed to write the backup '%1' to the disk: %2").arg(backup, error));
        }
        // Best effort where the platform cannot flush folders; the save that
        // follows flushes the same folder after its rename.
        (void)ProjectFileReplacer::SyncDirectory(QFileInfo(backup).absolutePath(), &error);
        if (backupPath)
            *backupPath = backup;
        return Trevalo::ReturnData();
    }
    return Trevalo::ReturnData(Trevalo::ReturnFailed,
        tr("No free backup name for '%1': '%2' to '%3' are taken.").arg(path, Name(path, 1), Name(path, LastNumber)));
}
