#include "Project/Controller/ProjectFileLock.h"
#include "Utility/Controller/OutsideFile.h"

#include <QFile>

#include <sqlite3.h>

ProjectFileLock::~ProjectFileLock()
{
    Unlock();
}

ProjectFileLock::Outcome ProjectFileLock::Lock(const QString& path, QString* error)
{
    Unlock();
    // SQLite's open of a named pipe waits for a writer for good: what the
    // path names is asked through the door first.
    const OutsideFile::Result looked = OutsideFile::Check(path);
    if (looked.kind != OutsideFile::Kind::Regular && looked.kind != OutsideFile::Kind::Missing)
    {
        if (error)
            *error = looked.error;
        return Outcome::NoDatabase;
    }
    sqlite3* handle = nullptr;
    // Never creates a file: only an existing one is locked.
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    const auto fail = [&](int code) {
        if (error)
            *error = QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code));
        sqlite3_close(handle);
        const int primary = code & 0xff;
        return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? Outcome::Busy : Outcome::NoDatabase;
    };
    if (opened != SQLITE_OK)
        return fail(opened);
    int enabled = 0;
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, &enabled);
    sqlite3_busy_timeout(handle, BusyTimeoutMilliseconds);
    // An exclusive transaction takes the lock; in the exclusive locking mode
    // the connection keeps it after the commit.
    for (const char* statement : {"PRAGMA locking_mode = EXCLUSIVE", "BEGIN EXCLUSIVE", "COMMIT"})
    {
        const int code = sqlite3_exec(handle, statement, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK)
            return fail(code);
    }
    m_handle = handle;
    return Outcome::Locked;
}

void ProjectFileLock::Unlock()
{
    if (!m_handle)
        return;
    sqlite3_close(m_handle);
    m_handle = nullptr;
}
