#pragma once

#include <QString>

// The file-system steps that make a save atomic: a new file is flushed to
// the disk under its temporary name and then renamed over the target in one
// step, so that a crash leaves either the old or the new file, never a
// half-written one.
class ProjectFileReplacer
{
public:
    ProjectFileReplacer() = delete;

    // Flushes the file's content to the disk. On failure the cause is in
    // error (when given).
    static bool SyncFile(const QString& path, QString* error = nullptr);
    // Gives the new file the permissions of the file it replaces, or those
    // of a newly created file when there is none (a temporary file is made
    // readable by its owner alone).
    static bool TakeOverPermissions(const QString& newFile, const QString& target, QString* error = nullptr);
    // Renames source over target in one step; an existing target is
    // replaced, never deleted first.
    static bool ReplaceFile(const QString& source, const QString& target, QString* error = nullptr);
    // Makes a rename in the folder durable; best effort where the platform
    // cannot flush folders.
    static bool SyncDirectory(const QString& path, QString* error = nullptr);
};
