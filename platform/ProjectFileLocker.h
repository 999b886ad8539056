#pragma once

#include <QFlags>
#include <QObject>
#include <QString>

class QTimer;

namespace kelvon
{
namespace FileHandling
{

// Marks an open project file as in use, so that a second instance of the
// program (or another program that honours the same lock) sees who holds
// it. The lock is an advisory flock() on a separate lock file beside the
// project, ".<file name>.lock", which names the holder (user, host, process
// id). The project database itself is never locked or even opened here:
// SQLite keeps its own POSIX record locks on it, and any record lock of ours
// on that file would be dropped together with SQLite's when one of the
// descriptors is closed.
//
// While another process holds the file the locker checks every few seconds
// whether it was given up and then takes it. GUI thread only.
class ProjectFileLocker : public QObject
{
    Q_OBJECT

public:
    enum FileLockState : int
    {
        Unlocked = 0,
        LockedByThisApplication = 1,
        LockedByOtherApplication = 2
    };
    Q_ENUM(FileLockState)

    enum FileLockError : int
    {
        NoError = 0x0,
        // No file set, or the project file does not exist.
        FileMissing = 0x1,
        // No lock file can be made beside the project (a read-only folder):
        // nobody can be told about the file, and nobody is asked.
        LockFileUnavailable = 0x2,
        // Another process holds the lock file.
        HeldByOtherApplication = 0x4
    };
    Q_DECLARE_FLAGS(FileLockErrors, FileLockError)

    // How often a file held by another process is tried again.
    static constexpr int RetryIntervalMilliseconds = 2000;

    ProjectFileLocker();
    ~ProjectFileLocker() override;

    void SetFilePath(const QString& path);
    QString GetFilePath() const;
    // The lock file that belongs to a project file.
    static QString LockFilePath(const QString& projectPath);

    // True when some other holder (another process, or another locker)
    // holds the lock file of that project file now. Changes nothing.
    static bool IsHeldElsewhere(const QString& projectPath);
    // True when another process holds the lock file of that project file
    // now: held elsewhere, and not by a locker of this process (the holder
    // the file names). Changes nothing.
    static bool IsHeldByAnotherProcess(const QString& projectPath);
    // True when another process holds a record lock on some part of the
    // file, as SQLite does on a database it writes. Changes nothing.
    // Only a regular file is asked; the open neither blocks nor follows a
    // link.
    static bool IsRecordLockedByAnotherProcess(const QString& path);
    // True for a regular file of the user running the program (no link,
    // FIFO or device, none of another user's). Changes nothing.
    static bool IsOwnRegularFile(const QString& path);

    // Takes the lock on the file set; taking it again while held changes
    // nothing.
    FileLockErrors Lock();
    // Gives the lock up and removes the lock file.
    void Unlock();
    // The project database is never opened here, so the writer may always
    // replace it; the lock file stays held across the save.
    void ReleaseFileHandle();
    // Restarts the retries while another process holds the file.
    void RestartFileWatcher();
    // Who holds the file: "user on host (process pid)"; empty when the
    // holder left no name.
    void GetLockInfo(QString& info) const;
    FileLockState GetLockState() const;

signals:
    void LockStateChanged(kelvon::FileHandling::ProjectFileLocker::FileLockState state);

private:
    void SetState(FileLockState state);
    void Close();
    void OnRetry();

    QString m_filePath;
    // The lock file's descriptor while this process holds it; -1 otherwise.
    int m_descriptor = -1;
    FileLockState m_state = Unlocked;
    QTimer* m_retryTimer = nullptr;
};

} // namespace FileHandling
} // namespace kelvon

Q_DECLARE_OPERATORS_FOR_FLAGS(kelvon::FileHandling::ProjectFileLocker::FileLockErrors)
