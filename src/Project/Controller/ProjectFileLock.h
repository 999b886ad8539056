#pragma once

#include <QString>

struct sqlite3;

// SQLite's own exclusive lock on an existing project file, held by a
// connection of its own for as long as the object lives. The remote-control
// program shares the file through SQLite: while the lock is held, it can
// neither begin nor commit a write, and a write it had begun before keeps
// the lock from being taken. A save holds it from before it reads what it
// carries over from the file until the new file has replaced it.
//
// The connection runs in SQLite's exclusive locking mode, so that the lock
// outlives the transaction that took it; reads through Handle() keep it.
// GUI thread only.
class ProjectFileLock
{
public:
    // How long taking the lock waits for another program's transaction.
    static constexpr int BusyTimeoutMilliseconds = 1500;

    ProjectFileLock() = default;
    ~ProjectFileLock();
    ProjectFileLock(const ProjectFileLock&) = delete;
    ProjectFileLock& operator=(const ProjectFileLock&) = delete;

    enum class Outcome
    {
        Locked,
        // Another connection holds a lock that did not end within the busy
        // timeout.
        Busy,
        // The file cannot be locked as an SQLite database (not one, not
        // readable); no program shares it through SQLite.
        NoDatabase
    };

    // Takes the lock on the existing database file at path; the cause of a
    // failure is in error.
    Outcome Lock(const QString& path, QString* error = nullptr);
    // Ends the connection and with it the lock.
    void Unlock();

    bool IsLocked() const { return m_handle != nullptr; }
    // The locking connection, for reading the locked file; null unless
    // locked.
    sqlite3* Handle() const { return m_handle; }

private:
    sqlite3* m_handle = nullptr;
};
