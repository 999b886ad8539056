#pragma once

#include "Common/Controller/Common.h"

#include <QCoreApplication>
#include <QString>

// The copy of a project file that the batch update keeps before it saves
// the file again in the current format. It lies beside the file, named
// after the file's base name (up to its first dot) and suffix:
// "show.v1.kvpr" gives "show_backup.kvpr". Where that name is taken (by a
// file, a folder or a link, even a dangling one) the copy gets the first
// free numbered name, "show_backup_2.kvpr", "show_backup_3.kvpr" and so
// on, so that "show.v2.kvpr" keeps its own. Nothing that exists is ever
// overwritten. GUI thread only.
class ProjectBackup
{
    Q_DECLARE_TR_FUNCTIONS(ProjectBackup)

public:
    ProjectBackup() = delete;

    // The numbered names go no further: a folder that holds them all gets
    // no more backups of that base name.
    static constexpr int LastNumber = 999;

    // The backup name of path with that number; 1 is the plain name
    // without a number.
    static QString Name(const QString& path, int number);

    // Copies path to its first free backup name and flushes the copy to
    // the disk. On success backupPath (when given) holds the copy's path;
    // otherwise the result is ReturnFailed with the reason, and nothing is
    // left behind.
    static Trevalo::ReturnData Create(const QString& path, QString* backupPath = nullptr);
};
