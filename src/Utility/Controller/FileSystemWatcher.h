#pragma once

#include <QDateTime>
#include <QFileDevice>
#include <QFlags>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

class QFileSystemWatcher;
class QTimer;

namespace kelvon
{
namespace CoreLib
{

// Watches individual files and reports each change with the attributes that
// changed. A file that disappears gets a grace period (the duty cycle) before
// it counts as removed, so that a program that saves by deleting and writing
// anew is reported as a change. While suspended, reports are queued.
//
// Not thread-safe: use it from the thread that owns it.
class FileSystemWatcher : public QObject
{
    Q_OBJECT

public:
    enum FileWatcherChange
    {
        // The file does not exist; never combined with another flag.
        Removed = 0x0002,
        // The file exists; set on every check of an existing file.
        Modified = 0x0004,
        // The file exists but was still locked, or was not readable as a
        // project database, when waiting for it ran out of time. Only the
        // SQLite-backed watcher sets it, alone: a file still being written
        // is not reported as modified; the report after the writer lets go
        // compares with the state from before.
        Locked = 0x0008,
        // The file exists and was readable, but its reader refuses it (a
        // database whose tables are not those of a project file, or whose
        // read runs past its budget): a change of the file that no wait
        // undoes, reported at once and alone. Only the SQLite-backed
        // watcher sets it, and says why.
        Refused = 0x0010,
        PermissionsChanged = 0x0100,
        OwnerChanged = 0x0200,
        GroupChanged = 0x0400,
        SizeChanged = 0x0800,
        CreatedChanged = 0x1000,
        LastModifiedChanged = 0x2000,
        MetadataChangeTimeChanged = 0x4000
    };
    Q_DECLARE_FLAGS(FileWatcherChanges, FileWatcherChange)
    Q_FLAG(FileWatcherChanges)

    // The attributes of a file that a check compares.
    struct FileInfo
    {
        QFileDevice::Permissions permissions;
        quint32 ownerId = 0;
        quint32 groupId = 0;
        qint64 size = 0; // bytes
        QDateTime created;
        QDateTime lastModified;
        QDateTime metadataChangeTime;
    };

    explicit FileSystemWatcher(QObject* parent = nullptr);
    FileSystemWatcher(const QString& path, QObject* parent = nullptr);
    FileSystemWatcher(const QStringList& paths, QObject* parent = nullptr);
    ~FileSystemWatcher() override;

    bool AddPath(const QString& path);
    int AddPaths(const QStringList& paths);
    bool RemovePath(const QString& path);
    int RemovePaths(const QStringList& paths);
    // Suspension and the queue of held-back reports are left as they are.
    void Clear();

    // In no defined order.
    QStringList GetPaths() const;
    int Count() const;

    // Milliseconds; 0 or below reports a vanished file as removed at once.
    // Grace periods already running keep the value they started with.
    void SetDutyCycle(int milliseconds);
    int GetDutyCycle() const;

    // Reports arising from now on are queued until Resume. Suspending while
    // already suspended keeps what is queued.
    void Suspend();
    // Emits the queued reports in the order they arose.
    void Resume();
    bool IsSuspended() const;

signals:
    void FileChanged(const QString& path, kelvon::CoreLib::FileSystemWatcher::FileWatcherChanges changes);

public slots:
    virtual void OnFileChanged(const QString& path);
    void OnTimerTick();

protected:
    // Arms the path with the underlying watcher, creating it if needed.
    bool AddFileWatcher(const QString& path);
    // Disarms the path; releases the underlying watcher once it lists no file.
    bool RemoveFileWatcher(const QString& path);
    bool IsArmed(const QString& path) const;
    bool IsWatched(const QString& path) const;
    bool HasUnderlyingWatcher() const;

    // False, with info untouched, when the file does not exist.
    bool FileInformation(const QString& path, FileInfo& info) const;
    // Compares the file with its snapshot and stores the new snapshot.
    FileWatcherChanges UpdateFileState(const QString& path);
    // Emits now, or queues while suspended.
    void EmitFileChanged(const QString& path, FileWatcherChanges changes);

private:
    void ReleaseUnderlyingWatcher();

    int m_dutyCycle = 1000;
    QFileSystemWatcher* m_fileSystemWatcher = nullptr;
    QHash<QString, FileInfo> m_files;
    QHash<QString, QTimer*> m_recheckTimers;
    bool m_suspended = false;
    QList<QPair<QString, FileWatcherChanges>> m_queuedChanges;
};

} // namespace CoreLib
} // namespace kelvon

Q_DECLARE_OPERATORS_FOR_FLAGS(kelvon::CoreLib::FileSystemWatcher::FileWatcherChanges)
Q_DECLARE_METATYPE(kelvon::CoreLib::FileSystemWatcher::FileWatcherChanges)
