#pragma once

#include "Utility/Controller/FileSystemWatcher.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

#include <atomic>
#include <memory>

template <typename T>
class QFutureWatcher;

namespace kelvon
{
namespace CoreLib
{

// File watcher for project files (SQLite databases). A change is not
// reported at once: a task on the background pool waits until the file
// exists and its database can be read, so that a writer holding the database
// lock produces one report after it has finished. A file still locked when
// the wait runs out of time is reported as Locked only.
//
// The watcher lives in one thread; only the wait tasks run on pool threads.
// Destroying the watcher stops its running tasks, a probe in the middle of
// its statement included, and waits for them. A file whose database cannot
// be read (locked, or not yet one) is waited for; a file the reader of
// outside databases refuses (its ProjectInformation no plain table, a read
// past its small budget) is reported as Refused at once, with the reason
// GetRefusal gives.
class SqliteFileSystemWatcher : public FileSystemWatcher
{
    Q_OBJECT

public:
    // connectionName: the base of the SQL connection names the probes
    // register; each probe adds a suffix of its own.
    explicit SqliteFileSystemWatcher(const QString& connectionName, QObject* parent = nullptr);
    ~SqliteFileSystemWatcher() override;

    // True when the file cannot be read through SQLite now: its database is
    // locked, it holds no readable ProjectInformation table, or the reader
    // refuses it. A file that cannot be opened counts as not locked. May be
    // called from any thread.
    bool IsFileLocked(const QString& path) const;

    // Why the reader refused the file of the last Refused report of path;
    // empty after any other report.
    QString GetRefusal(const QString& path) const;

    // How long a task waits for a locked or missing file before it reports
    // the file as it is (milliseconds, 300000 by default), and the pause
    // between two probes (milliseconds, 1000 by default). Tasks already
    // running keep the values they started with.
    void SetLockTimeout(int milliseconds);
    int GetLockTimeout() const;
    void SetProbeInterval(int milliseconds);
    int GetProbeInterval() const;

    QString GetConnectionName() const;

public slots:
    void OnFileChanged(const QString& path) override;

protected:
    // The paths for which a wait task is running.
    QVector<QString> GetPendingPaths() const;

private:
    struct TaskControl;
    // What a probe found: the file's database readable, not readable now
    // (locked, or not a database yet), or refused by the reader of outside
    // databases (refusal says why; never locked then).
    struct Probe
    {
        bool locked = false;
        QString refusal;
    };
    struct WaitResult
    {
        QString path;
        Probe probe;
    };

    // Reports the wait's result, once its task has ended.
    void OnFutureFinished(QFutureWatcher<WaitResult>* futureWatcher);
    static WaitResult WaitForFile(const QString& path, const QString& connectionName, int timeout, int interval,
        const std::shared_ptr<TaskControl>& control);
    static Probe ProbeFile(const QString& path, const QString& connectionName, const std::atomic<bool>& interrupted);

    QVector<QString> m_pendingPaths;
    QString m_connectionName;
    int m_lockTimeout = 300000;
    int m_probeInterval = 1000;
    std::shared_ptr<TaskControl> m_taskControl;
    QList<QFutureWatcher<WaitResult>*> m_futureWatchers;
    QHash<QString, QString> m_refusals;
};

} // namespace CoreLib
} // namespace kelvon
