/*
 * Checks a watcher that holds back the report of a changed SQLite project file until the file can
 * be read. OnFileChanged() starts a task that probes the file at intervals; the path stays pending
 * until the task ends, and the outcome arrives through the event loop as Modified, Locked, Refused
 * or Removed. The tests steer that outcome by locking, replacing or deleting databases while a
 * signal spy records the reports. Probes open named database connections, and cleanup() verifies
 * after each test that none is left behind.
 */
#include "../support/ScopedDatabase.h"
#include "Project/Controller/SqliteFileSystemWatcher.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <optional>

using kelvon::CoreLib::FileSystemWatcher;
using kelvon::CoreLib::SqliteFileSystemWatcher;
using Changes = FileSystemWatcher::FileWatcherChanges;

namespace
{

// Base name for the connections of the probes. It must not occur in the fixture prefix, or
// ProbeConnections() would count the test's own connections as left behind.
const QString kWatcherConnection = QStringLiteral("tst-watcher");

// Opens the pending and armed state to the tests and shortens the waits. Tests that need the
// default times use SqliteFileSystemWatcher itself.
class ProbedSqliteWatcher : public SqliteFileSystemWatcher
{
public:
    explicit ProbedSqliteWatcher(QObject* parent = nullptr) : SqliteFileSystemWatcher(kWatcherConnection, parent)
    {
        // Short enough for tests; the defaults wait minutes.
        SetLockTimeout(3000);
        // At 20 ms a released lock is noticed well within the one-second waits of the tests.
        SetProbeInterval(20);
    }

    using SqliteFileSystemWatcher::GetPendingPaths;
    using SqliteFileSystemWatcher::IsArmed;
};

// The connections of the test's own files, beside the watcher's.
QString FixturePrefix()
{
    return QStringLiteral("tst-fixture");
}

// Writes an SQLite database; with a ProjectInformation table it is what the
// watcher takes for a project file. rows pads the table to change the size.
bool CreateDatabase(const QString& path, bool withProjectTable, int rows = 1)
{
    // Local to this function, so the database object is gone before the caller watches, locks or
    // renames the file.
    const TestSupport::ScopedDatabase database(path, FixturePrefix());
    const QString table = withProjectTable ? QStringLiteral("ProjectInformation") : QStringLiteral("Other");
    bool ok = database.IsOpen()
        && database.Exec(QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, text TEXT)").arg(table));
    // Stops at the first failed insert. A row holds 200 characters, so 100 rows need at least
    // 20,000 and give a clearly larger file than the single default row.
    for (int row = 0; ok && row < rows; ++row)
        ok = database.Exec(
            QStringLiteral("INSERT INTO %1 (text) VALUES (?)").arg(table), {QString(200, QLatin1Char('x'))});
    return ok;
}

// Holds the database exclusively locked, as a writer does, until released.
class DatabaseLock
{
public:
    explicit DatabaseLock(const QString& path)
    {
        // Built inside an optional so that Release() can end the connection while the lock object
        // lives on.
        m_database.emplace(path, FixturePrefix());
        // BEGIN EXCLUSIVE takes the lock at once, without a write. The flag is set only if opening
        // and locking both succeeded, so a test checks IsLocked() before it relies on the lock.
        m_locked = m_database->IsOpen() && m_database->Exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }

    ~DatabaseLock() { Release(); }

    bool IsLocked() const { return m_locked; }

    // May be called repeatedly: the first call empties the optional and later ones return early,
    // which lets the destructor call it after an explicit release.
    void Release()
    {
        if (!m_database)
            return;
        // Rolled back while the connection still exists. Nothing was written, so the file keeps
        // its size and the later report can be compared with plain Modified.
        if (m_locked)
            m_database->Exec(QStringLiteral("ROLLBACK"));
        m_database.reset();
        m_locked = false;
    }

private:
    std::optional<TestSupport::ScopedDatabase> m_database;
    bool m_locked = false;
};

Changes ChangesAt(const QSignalSpy& spy, int index)
{
    return spy.at(index).at(1).value<Changes>();
}

// Qt's list of connections covers the whole process, so connections opened by the tasks show up
// here as well. The filter matches the base name anywhere in a name, which also finds names
// derived from it.
QStringList ProbeConnections()
{
    QStringList names = QSqlDatabase::connectionNames();
    names = names.filter(kWatcherConnection);
    return names;
}

} // namespace

// Qt Test calls init() before and cleanup() after each test and each data row. The _data slots
// supply the rows.
class TestSqliteFileSystemWatcher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lockProbe_data();
    void lockProbe();
    void defaults();
    void unlockedFileReportedAtOnce();
    void replacedFileReportedAndRearmed();
    void burstOfReportsGivesOneTaskPerFile();
    void lockedFileReportedAfterRelease();
    void lockedAtTimeoutReportedLocked();
    void refusedFileReportedAtOnce_data();
    void refusedFileReportedAtOnce();
    void deletedAtTimeoutReportedRemovedAndKept();
    void removedDuringWaitNotReported();
    void reportsRespectSuspension();
    void destroyedWithRunningTaskReturnsPromptly();

private:
    QString NewProject(const QString& name);
    QString NewWatchedProject(ProbedSqliteWatcher& watcher, const QString& name = QStringLiteral("project.kvpr"));

    QScopedPointer<QTemporaryDir> m_dir;
};

void TestSqliteFileSystemWatcher::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// Runs once the test function has returned, so a watcher local to the test is already destroyed.
void TestSqliteFileSystemWatcher::cleanup()
{
    // Every probe removes its connection again, also those of tasks.
    QCOMPARE(ProbeConnections(), QStringList());
}

QString TestSqliteFileSystemWatcher::NewProject(const QString& name)
{
    const QString path = m_dir->filePath(name);
    if (!CreateDatabase(path, true))
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

// The file is written first because a path without a file would be rejected. The watcher takes its
// snapshot of a finished database, so a later report without a change names no size change.
QString TestSqliteFileSystemWatcher::NewWatchedProject(ProbedSqliteWatcher& watcher, const QString& name)
{
    const QString path = NewProject(name);
    if (!watcher.AddPath(path))
        qFatal("cannot watch the fixture %s", qPrintable(path));
    return path;
}

void TestSqliteFileSystemWatcher::lockProbe_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("locked");
    QTest::newRow("unlocked project file") << "project" << false;
    QTest::newRow("project file locked by a writer") << "locked" << true;
    // The probe answers true for more than a lock: a file that exists but cannot be read as a
    // project file, like this one and the text file, counts as locked too.
    QTest::newRow("database without ProjectInformation") << "other database" << true;
    QTest::newRow("text file") << "text" << true;
    // With no file there is nothing to wait for, so the answer is false.
    QTest::newRow("missing file cannot be opened") << "missing" << false;
}

void TestSqliteFileSystemWatcher::lockProbe()
{
    QFETCH(QString, kind);
    QFETCH(bool, locked);

    const QString path = m_dir->filePath("probe.kvpr");
    // Declared outside the branch below so that the lock lasts until after the probe.
    QScopedPointer<DatabaseLock> lock;
    if (kind == "project" || kind == "locked")
        QVERIFY(CreateDatabase(path, true));
    if (kind == "locked")
    {
        lock.reset(new DatabaseLock(path));
        QVERIFY(lock->IsLocked());
    }
    if (kind == "other database")
        QVERIFY(CreateDatabase(path, false));
    if (kind == "text")
    {
        // The file is closed and flushed at the end of this block, before the probe reads it. It
        // needs content, since SQLite accepts an empty file as an empty database.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'T'));
    }

    ProbedSqliteWatcher watcher;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(watcher.IsFileLocked(path), locked);
    // A locked database must answer at once, not after the driver's 5 s busy
    // timeout; the bound leaves room for a loaded machine.
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    // Probing never creates a database where there is none.
    QCOMPARE(QFile::exists(path), kind != "missing");
}

void TestSqliteFileSystemWatcher::defaults()
{
    // Uses the class itself, as ProbedSqliteWatcher would replace both times in its constructor.
    SqliteFileSystemWatcher watcher(kWatcherConnection);
    QCOMPARE(watcher.GetConnectionName(), kWatcherConnection);
    QCOMPARE(watcher.GetLockTimeout(), 300000);
    QCOMPARE(watcher.GetProbeInterval(), 1000);
    QCOMPARE(watcher.Count(), 0);
}

void TestSqliteFileSystemWatcher::unlockedFileReportedAtOnce()
{
    ProbedSqliteWatcher watcher;
    const QString path = NewWatchedProject(watcher);
    QSignalSpy spy(&watcher, &FileSystemWatcher::FileChanged);

    watcher.OnFileChanged(path);
    // The call only starts the task. The path is pending at once, but the report needs the event
    // loop, so the spy is still empty.
    QCOMPARE(watcher.GetPendingPaths(), QVector<QString>({path}));
    QCOMPARE(spy.count(), 0);
    // One second is less than the lock time-out of 3000 ms, so a report that had waited for the
    // time-out would come too late.
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 1000);
    QCOMPARE(spy.at(0).at(0).toString(), path);
    QCOMPARE(ChangesAt(spy, 0), Changes(FileSystemWatcher::Modified));
    QVERIFY(watcher.GetPendingPaths().isEmpty());
    QVERIFY(watcher.IsArmed(path));
}

void TestSqliteFileSystemWatcher::replacedFileReportedAndRearmed()
{
    const QString path = NewProject("project.kvpr");
    const QString replacement = m_dir->filePath("replacement.kvpr");
    // With 100 rows against one in the watched file, the replacement must show up as a size
    // change.
    QVERIFY(CreateDatabase(replacement, true, 100));

    ProbedSqliteWatcher watcher;
    QVERIFY(watcher.AddPath(path));
    QSignalSpy spy(&watcher, &FileSystemWatcher::FileChanged);

    // QFile::rename() refuses an existing target, whereas std::rename() replaces it in one step on
    // POSIX systems, so the path is never without a file. encodeName() gives the file name in the
    // encoding the C function expects.
    QCOMPARE(std::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(path).constData()), 0);
    QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 1, 2000);
    const Changes changes = ChangesAt(spy, 0);
    QVERIFY(changes.testFlag(FileSystemWatcher::Modified));
    QVERIFY(changes.testFlag(FileSystemWatcher::SizeChanged));
    QVERIFY(!changes.testFlag(FileSystemWatcher::Removed));
    QVERIFY(!changes.testFlag(FileSystemWatcher::Locked));
    // Replacing a file can raise several notifications, so another task may still be running after
    // the first report.
    QTRY_VERIFY_WITH_TIMEOUT(watcher.GetPendingPaths().isEmpty(), 2000);
    QVERIFY(watcher.IsArmed(path));
}

void TestSqliteFileSystemWatcher::burstOfReportsGivesOneTaskPerFile()
{
    const QString a = NewProject("a.kvpr");
    const QString b = NewProject("b.kvpr");
    ProbedSqliteWatcher watcher;
    QCOMPARE(watcher.AddPaths({a, b}), 2);
    QSignalSpy spy(&watcher, &FileSystemWatcher::FileChanged);

    // While both files are locked neither task can find its file readable, so the pending list
    // holds still while the burst comes in.
    DatabaseLock lockA(a);
    DatabaseLock lockB(b);
    QVERIFY(lockA.IsLocked());
    QVERIFY(lockB.IsLocked());
    watcher.OnFileChanged(a);
    watcher.OnFileChanged(a);
    watcher.OnFileChanged(b);
    watcher.OnFileChanged(a);
    // Four calls, a, a, b, a, leave two entries in the order of their first report. A call for a
    // path that is already pending adds no second task.
    QCOMPARE(watcher.GetPendingPaths(), QVector<QString>({a, b}));

    lockA.Release();
    lockB.Release();
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(watcher.GetPendingPaths().isEmpty(), 1000);
    // Sorted because the two tasks may finish in either order.
    QStringList reported{spy.at(0).at(0).toString(), spy.at(1).at(0).toString()};
    reported.sort();
    QCOMPARE(reported, QStringList({a, b}));
    QCOMPARE(ChangesAt(spy, 0), Changes(FileSystemWatcher::Modified));
    QCOMPARE(ChangesAt(spy, 1), Changes(FileSystemWatcher::Modified));
}

void TestSqliteFileSystemWatcher::lockedFileReportedAfterRelease()
{
    ProbedSqliteWatcher watcher;
    const QString path = NewWatchedProject(watcher);
    QSignalSpy spy(&watcher, &FileSystemWatcher::FileChanged);

    DatabaseLock lock(path);
    QVERIFY(lock.IsLocked());
    watcher.OnFileChanged(path);
    // Ten probes' worth of waiting on a locked file.
    QTest::qWait(200);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(watcher.GetPendingPaths(), QVector<QString>({path}));

    lock.Release();
    // About 2800 of the 3000 ms time-out remain here, so a report within one second comes from the
    // release and not from the time-out.
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 1000);
    QCOMPARE(ChangesAt(spy, 0), Changes(FileSystemWatcher::Modified));
    QVERIFY(watcher.IsArmed(path));
}

void TestSqliteFileSystemWatcher::lockedAtTimeoutReportedLocked()
{
    ProbedSqliteWatcher watcher;
    // Leaves room for about five probes at 20 ms before the task gives up.
    watcher.SetLockTimeout(100);
    const QString path = NewWatchedProject(watcher);
    QSignalSpy spy(&watcher, &FileSystemWatcher::FileChanged);

    DatabaseLock lock(path);
    QVERIFY(lock.IsLocked());
    watcher.OnFileChanged(path);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 2000);
    // Reported as locked, not as a modification of a file still being written.
    QCOMPARE(ChangesAt(spy, 0), Changes(FileSystemWatcher::Locked));
    // Giving up on the wait does not give up on the file: the path stays armed, so later changes
    // can still be noticed.
    QVERIFY(watcher.IsArmed(path));
    QVERIFY(watcher.GetPendingPaths().isEmpty());
}

void TestSqliteFileSystemWatcher::refusedFileReportedAtOnce_data()
{
    // The first column makes a database that has something named ProjectInformation and yet is
    // refused. The second is a part of the reason that GetRefusal() must name.
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("ProjectInformation a view") << "CREATE VIEW ProjectInformation AS SELECT 1 AS id"
                                               << "'ProjectInformation' is a view";
    QTest::newRow("ProjectInformation with a check")
        << "CREATE TABLE ProjectInformation (id INTEGER PRIMARY KEY, CHECK (id > 0))"
        << "its table 'ProjectInformation' holds a check";
    QTest::newRow("ProjectInformation without row ids")
        << "CREATE TABLE ProjectInformation (id INTEGER PRIMARY KEY) WITHOUT ROWID"
        << "its table 'ProjectInformation' is stored without row ids";
}

// A file the reader of outside databases refuses is no writer's lock that a
// wait could outlast: reported at once, as refused and why, and a later
// report of a project file again says nothing of it.
void TestSqliteFileSystemWatcher::refusedFileReportedAtOnce()
{
    QFETCH(QString, statement);
    QFETCH(QString, refusal);
    ProbedSqliteWatcher watcher;
    // Far longer than any wait of the test: a refusal taken for a lock
    // would be reported only after it.
    watcher.SetLockTimeout(300000);
    const QString path = NewWatchedProject(watcher);
    QSignalSpy spy(&watcher, &FileSystemWatcher::FileChanged);

    // Built beside the watched path and moved there as a whole, so the watcher never meets a
    // half-made database. The block below ends the connection before the rename.
    const QString replacement = m_dir->filePath("replacement.kvpr");
    {
        const TestSupport::ScopedDatabase database(replacement, FixturePrefix());
        QVERIFY(database.IsOpen() && database.Exec(statement));
    }
    // The plain lock query answers true for a refused file as well, so it cannot tell a refusal
    // from a lock. The Refused flag and GetRefusal() make that difference.
    QVERIFY(watcher.IsFileLocked(replacement));
    QCOMPARE(std::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(path).constData()), 0);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 5000);
    QCOMPARE(ChangesAt(spy, 0), Changes(FileSystemWatcher::Refused));
    QVERIFY2(watcher.GetRefusal(path).contains(refusal), qPrintable(watcher.GetRefusal(path)));
    // A refused file stays watched, which allows a proper project file at the same path to be
    // reported later.
    QVERIFY(watcher.IsArmed(path));
    QVERIFY(watcher.GetPendingPaths().isEmpty());

    QVERIFY(QFile::remove(path));
    QVERIFY(CreateDatabase(path, true));
    // Starts the task without relying on a notification from disk. If one arrives while the task
    // runs, it joins the pending path instead of starting another.
    watcher.OnFileChanged(path);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 5000);
    QVERIFY(ChangesAt(spy, 1).testFlag(FileSystemWatcher::Modified));
    // The reason belongs to the last result for the path, so a readable project file clears it.
    QVERIFY(watcher.GetRefusal(path).isEmpty());
}

void TestSqliteFileSystemWatcher::deletedAtTimeoutReportedRemovedAndKept()
{
    ProbedSqliteWatcher watcher;
    watcher.SetLockTimeout(100);
    const QString path = NewWatchedProject(watcher);
    QSignalSpy spy(&watcher, &FileSystemWatcher::FileChanged);

    QVERIFY(QFile::remove(path));
    // The deletion is noticed through the underlying watcher, and the shortened lock time-out of
    // 100 ms limits how long the task waits for the file to come back.
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 2000);
    QCOMPARE(ChangesAt(spy, 0), Changes(FileSystemWatcher::Removed));
    // Unlike the plain FileSystemWatcher, which drops a removed path, this one keeps it listed but
    // unarmed.
    QCOMPARE(watcher.GetPaths(), QStringList({path}));
    QVERIFY(!watcher.IsArmed(path));
    QVERIFY(watcher.GetPendingPaths().isEmpty());
}

void TestSqliteFileSystemWatcher::removedDuringWaitNotReported()
{
    ProbedSqliteWatcher watcher;
    const QString path = NewWatchedProject(watcher);
    QSignalSpy spy(&watcher, &FileSystemWatcher::FileChanged);

    DatabaseLock lock(path);
    QVERIFY(lock.IsLocked());
    watcher.OnFileChanged(path);
    QVERIFY(watcher.RemovePath(path));
    // Released so that the task can find a readable project file, the very case that would give a
    // Modified report if the path were still watched.
    lock.Release();

    QTRY_VERIFY_WITH_TIMEOUT(watcher.GetPendingPaths().isEmpty(), 2000);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(watcher.Count(), 0);
    QVERIFY(!watcher.IsArmed(path));
}

void TestSqliteFileSystemWatcher::reportsRespectSuspension()
{
    ProbedSqliteWatcher watcher;
    const QString path = NewWatchedProject(watcher);
    QSignalSpy spy(&watcher, &FileSystemWatcher::FileChanged);

    watcher.Suspend();
    watcher.OnFileChanged(path);
    // Suspension holds back the report and not the probing: the task ends and leaves the pending
    // list while the spy stays empty.
    QTRY_VERIFY_WITH_TIMEOUT(watcher.GetPendingPaths().isEmpty(), 2000);
    QCOMPARE(spy.count(), 0);

    watcher.Resume();
    // Resume() hands out the queued report within the call, so no wait is needed.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(ChangesAt(spy, 0), Changes(FileSystemWatcher::Modified));
}

void TestSqliteFileSystemWatcher::destroyedWithRunningTaskReturnsPromptly()
{
    const QString path = NewProject("project.kvpr");
    // The plain class keeps the default lock time-out of 300000 ms, so the task cannot end by
    // timing out during this test.
    auto* watcher = new SqliteFileSystemWatcher(kWatcherConnection);
    QVERIFY(watcher->AddPath(path));
    QSignalSpy spy(watcher, &FileSystemWatcher::FileChanged);

    DatabaseLock lock(path);
    QVERIFY(lock.IsLocked());
    // Default time-out and a long probe interval: without interrupting its
    // pause the task would keep the destructor waiting for five seconds.
    watcher->SetProbeInterval(5000);
    watcher->OnFileChanged(path);
    // Gives the task time for its first probe, so that it is in its long pause when the watcher is
    // destroyed.
    QTest::qWait(50);

    QElapsedTimer clock;
    clock.start();
    delete watcher;
    // The bound is half the 5000 ms probe interval, so a destructor that sat out the pause would
    // fail here even on a fast machine.
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));

    lock.Release();
    // Runs the event loop once more, so that a report still queued after the destruction would be
    // seen.
    QTest::qWait(50);
    QCOMPARE(spy.count(), 0);
}

// Provides a QCoreApplication without a GUI. The results of the tasks and the notifications from
// disk both depend on its event loop.
QTEST_GUILESS_MAIN(TestSqliteFileSystemWatcher)
#include "tst_sqlitefilesystemwatcher.moc"
