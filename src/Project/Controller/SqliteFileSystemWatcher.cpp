#include "Project/Controller/SqliteFileSystemWatcher.h"
#include "Project/Controller/OutsideDatabase.h"
#include "Utility/Data/CalculationPool.h"
#include "Utility/Data/PoolTasks.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtConcurrent>

#include <chrono>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace kelvon
{
namespace CoreLib
{

// Shared by the watcher and its tasks, so that a task never needs the
// watcher itself; the watcher raises aborted when it is destroyed.
struct SqliteFileSystemWatcher::TaskControl
{
    std::mutex mutex;
    std::condition_variable wake;
    bool aborted = false;
    // Raised with aborted, read by the probes' statements without the
    // mutex: a probe in the middle of a statement ends at its next check.
    std::atomic<bool> interrupted{false};
};

namespace
{

// Probes of one or several watchers may run at the same time on different
// pool threads; each registers its own connection.
QString UniqueConnectionName(const QString& baseName)
{
    static std::atomic<quint64> counter{0};
    return baseName + QStringLiteral("-probe-") + QString::number(++counter);
}

} // namespace

SqliteFileSystemWatcher::SqliteFileSystemWatcher(const QString& connectionName, QObject* parent)
    : FileSystemWatcher(parent), m_connectionName(connectionName), m_taskControl(std::make_shared<TaskControl>())
{
}

SqliteFileSystemWatcher::~SqliteFileSystemWatcher()
{
    {
        const std::lock_guard<std::mutex> lock(m_taskControl->mutex);
        m_taskControl->aborted = true;
        m_taskControl->interrupted = true;
        m_taskControl->wake.notify_all();
    }
    for (QFutureWatcher<WaitResult>* futureWatcher : qAsConst(m_futureWatchers))
    {
        futureWatcher->disconnect(this);
        Await(futureWatcher->future());
        delete futureWatcher;
    }
    m_futureWatchers.clear();
}

bool SqliteFileSystemWatcher::IsFileLocked(const QString& path) const
{
    const Probe probe = ProbeFile(path, UniqueConnectionName(m_connectionName), m_taskControl->interrupted);
    return probe.locked || !probe.refusal.isEmpty();
}

QString SqliteFileSystemWatcher::GetRefusal(const QString& path) const
{
    return m_refusals.value(path);
}

void SqliteFileSystemWatcher::SetLockTimeout(int milliseconds)
{
    m_lockTimeout = milliseconds;
}

int SqliteFileSystemWatcher::GetLockTimeout() const
{
    return m_lockTimeout;
}

void SqliteFileSystemWatcher::SetProbeInterval(int milliseconds)
{
    // A pause of zero would turn the wait into a busy loop.
    m_probeInterval = qMax(1, milliseconds);
}

int SqliteFileSystemWatcher::GetProbeInterval() const
{
    return m_probeInterval;
}

QString SqliteFileSystemWatcher::GetConnectionName() const
{
    return m_connectionName;
}

QVector<QString> SqliteFileSystemWatcher::GetPendingPaths() const
{
    return m_pendingPaths;
}

void SqliteFileSystemWatcher::OnFileChanged(const QString& path)
{
    if (!IsWatched(path) || m_pendingPaths.contains(path))
        return;
    m_pendingPaths.append(path);

    auto* futureWatcher = new QFutureWatcher<WaitResult>;
    WhenTaskEnds(futureWatcher, this, [this, futureWatcher] { OnFutureFinished(futureWatcher); });
    m_futureWatchers.append(futureWatcher);
    futureWatcher->setFuture(RunOnPool(BackgroundPool(),
        [path, connectionName = m_connectionName, timeout = m_lockTimeout, interval = m_probeInterval,
            control = m_taskControl] { return WaitForFile(path, connectionName, timeout, interval, control); }));
}

void SqliteFileSystemWatcher::OnFutureFinished(QFutureWatcher<WaitResult>* futureWatcher)
{
    if (!m_futureWatchers.contains(futureWatcher))
        return;

    const WaitResult result = ResultOf(futureWatcher->future());
    m_futureWatchers.removeOne(futureWatcher);
    futureWatcher->deleteLater();
    m_pendingPaths.removeAll(result.path);

    // Removed while the task waited: reporting or arming it now would bring
    // back a path the owner has let go.
    if (!IsWatched(result.path))
        return;

    m_refusals.remove(result.path);
    if (!result.probe.refusal.isEmpty() && QFileInfo::exists(result.path))
    {
        // What the file now holds, which no wait changes: the state is
        // taken, so that the next report compares with it.
        m_refusals.insert(result.path, result.probe.refusal);
        UpdateFileState(result.path);
        if (!IsArmed(result.path))
            AddFileWatcher(result.path);
        EmitFileChanged(result.path, FileWatcherChanges(Refused));
        return;
    }
    if (result.probe.locked && QFileInfo::exists(result.path))
    {
        // Still being written when the wait gave up: say so, and keep the
        // last state, so that the report after the writer lets go compares
        // with what was there before.
        if (!IsArmed(result.path))
            AddFileWatcher(result.path);
        EmitFileChanged(result.path, FileWatcherChanges(Locked));
        return;
    }

    FileWatcherChanges changes = UpdateFileState(result.path);
    if (changes == FileWatcherChanges(Removed))
    {
        // Stays in the watch list, disarmed: a file that comes back is not
        // reported until it is added again.
        RemoveFileWatcher(result.path);
    }
    else
    {
        // A file that was replaced has left the underlying watcher.
        if (!IsArmed(result.path))
            AddFileWatcher(result.path);
    }
    // Last, since a receiver may destroy the watcher.
    EmitFileChanged(result.path, changes);
}

SqliteFileSystemWatcher::WaitResult SqliteFileSystemWatcher::WaitForFile(const QString& path,
    const QString& connectionName, int timeout, int interval, const std::shared_ptr<TaskControl>& control)
{
    WaitResult result;
    result.path = path;

    QElapsedTimer clock;
    clock.start();
    for (;;)
    {
        const bool exists = QFile::exists(path);
        result.probe = exists ? ProbeFile(path, UniqueConnectionName(connectionName), control->interrupted) : Probe();
        if ((exists && !result.probe.locked) || clock.elapsed() >= timeout)
            return result;

        std::unique_lock<std::mutex> lock(control->mutex);
        control->wake.wait_for(lock, std::chrono::milliseconds(interval), [&control] { return control->aborted; });
        if (control->aborted)
            return result;
    }
}

SqliteFileSystemWatcher::Probe SqliteFileSystemWatcher::ProbeFile(
    const QString& path, const QString& connectionName, const std::atomic<bool>& interrupted)
{
    // Read-only, so that a file that vanished just now is not created anew
    // as an empty database; no busy timeout, so that a locked database
    // answers at once instead of after the driver's default of five
    // seconds. The file is outside input: its table is walked first, the
    // read has a small budget, and the watcher's end interrupts it.
    OutsideDatabase::Options options;
    options.busyTimeout = 0;
    options.steps = OutsideDatabase::SmallReadSteps;
    options.tables = QStringList{QStringLiteral("ProjectInformation")};
    options.abort = &interrupted;
    const OutsideDatabase::Scope database(connectionName, path, options);
    Probe probe;
    if (!database.IsOpen())
    {
        // Not opened: a file that vanished, which the report says as it is;
        // else what the walk over its tables refused.
        if (database.Result().code != Trevalo::ReturnNotOpen)
            probe.refusal = database.Result().message;
        return probe;
    }
    QSqlQuery query(database.Database());
    probe.locked = !query.prepare(QStringLiteral("SELECT * FROM 'ProjectInformation'")) || !query.exec();
    // A read past its budget is the file's own, not a writer's lock; the
    // watcher's end interrupts a probe as well, whose result nobody takes.
    if (probe.locked && !interrupted)
    {
        probe.refusal = OutsideDatabase::RefusalText(connectionName);
        probe.locked = probe.refusal.isEmpty();
    }
    query.finish();
    return probe;
}

} // namespace CoreLib
} // namespace kelvon
