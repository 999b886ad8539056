// The readers of a project file that the program did not open as its
// project (the home page's recent list, the file watchers' probe) read it
// through the guarded door: a file whose project information is no plain
// table is refused unread, whatever the rest of it holds. The connections
// that stay open as long as the program (the remote-driver database, the
// private copy of a project's foreign data) give each statement an
// allowance of its own.

#include "ProjectFileFixture.h"
#include "Application/Controller/RemoteDriverDatabase.h"
#include "Project/Controller/ExternalDataManager.h"
#include "Project/Controller/OutsideDatabase.h"
#include "Project/Controller/SqliteFileSystemWatcher.h"
#include "Project/Data/ProjectInfo.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlResult>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>

using namespace TestSupport;

namespace
{

const QString BaseName = QStringLiteral("Outside");

// What the readers are asked: whether the file's project information was
// read (the recent list shows the project's name; the watcher takes the
// file for unlocked).
enum class Reader
{
    RecentList,
    WatcherProbe
};

bool ReadsProjectInformation(Reader reader, const QString& path)
{
    if (reader == Reader::RecentList)
    {
        Q5577::DataModel::ProjectInfo info(TrevaloProject::DatabaseVersionMajor, TrevaloProject::DatabaseVersionMinor);
        return info.serializeFromExternalFile(path) && info.projectName() == BaseName;
    }
    const kelvon::CoreLib::SqliteFileSystemWatcher watcher(QStringLiteral("tst-outside-watcher"));
    return !watcher.IsFileLocked(path);
}

// The connections that stay open while the program runs.
enum class LongLived
{
    RemoteDriverDatabase,
    PrivateCopy
};

// One of them, open on a file of its kind: its connection and the name its
// messages give the file.
struct OpenLongLived
{
    QString connection;
    QString shownName;
    std::unique_ptr<ProjectFixture> project;
    bool remoteDriver = false;
    ~OpenLongLived()
    {
        if (remoteDriver)
            RemoteDriverDatabase::Close();
    }
};

// The virtual machine's steps of the statement a query ran last, as SQLite
// counts them.
qint64 StepsOf(const QSqlQuery& query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return -1;
    sqlite3_stmt* statement = *static_cast<sqlite3_stmt* const*>(handle.constData());
    return statement ? sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_VM_STEP, 0) : -1;
}

// A count to n, yielding its one row; or, with noRow, yielding none.
QString Count(qint64 n, bool noRow = false)
{
    return QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) %2")
        .arg(n)
        .arg(noRow ? QStringLiteral("SELECT n FROM c WHERE n < 0") : QStringLiteral("SELECT count(*) FROM c"));
}

// Counts the sleeps SQLite takes on the connections opened while it lives,
// by making a copy of the default file system that counts them the
// default: a busy wait for a lock another connection holds sleeps, so a
// read that waited shows here, however fast the machine.
class CountedSleeps
{
public:
    CountedSleeps() : m_original(sqlite3_vfs_find(nullptr))
    {
        if (!m_original)
            return;
        m_counting = *m_original;
        m_counting.zName = "tst-counted-sleeps";
        m_counting.xSleep = &Sleep;
        Original() = m_original;
        Taken() = 0;
        m_registered = sqlite3_vfs_register(&m_counting, 1) == SQLITE_OK;
    }
    ~CountedSleeps()
    {
        if (!m_registered)
            return;
        sqlite3_vfs_unregister(&m_counting);
        sqlite3_vfs_register(m_original, 1);
    }
    CountedSleeps(const CountedSleeps&) = delete;
    CountedSleeps& operator=(const CountedSleeps&) = delete;

    bool IsCounting() const { return m_registered && sqlite3_vfs_find(nullptr) == &m_counting; }
    int Sleeps() const { return Taken().load(); }

private:
    static std::atomic<int>& Taken()
    {
        static std::atomic<int> taken{0};
        return taken;
    }
    static sqlite3_vfs*& Original()
    {
        static sqlite3_vfs* original = nullptr;
        return original;
    }
    static int Sleep(sqlite3_vfs*, int microseconds)
    {
        ++Taken();
        return Original()->xSleep(Original(), microseconds);
    }

    sqlite3_vfs* m_original = nullptr;
    sqlite3_vfs m_counting{};
    bool m_registered = false;
};

} // namespace

Q_DECLARE_METATYPE(Reader)
Q_DECLARE_METATYPE(LongLived)

class TestOutsideReaders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        m_base = SaveFreshProject(m_dir.filePath(QStringLiteral("base.kvpr")), BaseName);
        QVERIFY(QFile::exists(m_base));
    }

    void hostileProjectInformationIsNotRead_data()
    {
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("read");
        // A view in its place that counts a while before it yields the
        // row (one that never ends would hold a reader for good), and a
        // generated column, which a read of the table evaluates.
        const QStringList view{QStringLiteral("ALTER TABLE ProjectInformation RENAME TO Original"),
            QStringLiteral("CREATE VIEW ProjectInformation AS WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
                           "FROM c WHERE n < 300000) SELECT o.rowid AS rowid, o.* FROM Original AS o, c "
                           "WHERE c.n = 300000")};
        const QStringList generated{QStringLiteral(
            "ALTER TABLE ProjectInformation ADD COLUMN Shown AS (length(ProjectName) || ProjectName) VIRTUAL")};
        const QList<QPair<const char*, Reader>> readers{
            {"recent list", Reader::RecentList}, {"watcher probe", Reader::WatcherProbe}};
        for (const auto& reader : readers)
        {
            QTest::addRow("%s: plain", reader.first) << reader.second << QStringList() << true;
            QTest::addRow("%s: recursive view", reader.first) << reader.second << view << false;
            QTest::addRow("%s: generated column", reader.first) << reader.second << generated << false;
        }
    }

    void hostileProjectInformationIsNotRead()
    {
        QFETCH(Reader, reader);
        QFETCH(QStringList, statements);
        QFETCH(bool, read);
        const QString path = m_dir.filePath(QStringLiteral("%1.kvpr").arg(++m_files));
        QVERIFY(QFile::copy(m_base, path));
        {
            const SqlFile file(path);
            QVERIFY(file.IsOpen());
            for (const QString& statement : statements)
                QVERIFY2(file.Exec(statement), qPrintable(statement));
        }
        QCOMPARE(ReadsProjectInformation(reader, path), read);
    }

    // The recent list reads its files on the GUI thread as the program
    // starts, before a quit can be heard: a file that another program
    // holds locked is not waited for (the driver would wait five seconds
    // for each statement), so that neither the start nor a quit after it
    // waits on it. The read ends while the lock is still held, and its
    // connection never slept on the lock (a wait of any length sleeps).
    void aLockedRecentFileIsNotWaitedFor()
    {
        const QString path = m_dir.filePath(QStringLiteral("%1.kvpr").arg(++m_files));
        QVERIFY(QFile::copy(m_base, path));
        const SqlFile holder(path);
        QVERIFY(holder.IsOpen());
        QVERIFY(holder.Exec(QStringLiteral("BEGIN EXCLUSIVE")));
        // Outlives the reader's connection, which the release joins.
        const CountedSleeps sleeps;
        QVERIFY(sleeps.IsCounting());
        std::atomic<bool> done{false};
        std::atomic<bool> read{true};
        // The lock goes and the reader is joined however the test ends.
        struct Release
        {
            const SqlFile& holder;
            std::thread reader;
            bool held = true;
            bool Unlock() { return !std::exchange(held, false) || holder.Exec(QStringLiteral("ROLLBACK")); }
            ~Release()
            {
                Unlock();
                reader.join();
            }
        } release{holder, std::thread([&path, &done, &read] {
                      read = ReadsProjectInformation(Reader::RecentList, path);
                      done = true;
                  })};
        // Long enough for the driver's waits of the walk and the first
        // read, so that a read that waits is told by the count below.
        QTRY_VERIFY_WITH_TIMEOUT(done.load(), 30000);
        QCOMPARE(sleeps.Sleeps(), 0);
        QVERIFY(!read.load());
        QVERIFY(release.Unlock());
        // Once the lock is gone, the file reads.
        QVERIFY(ReadsProjectInformation(Reader::RecentList, path));
    }

    // The abort a watcher raises as it goes ends a statement under way on
    // its connection at the next check, whatever the statement is and long
    // before its step budget would: a quit never waits on a probe.
    void anAbortEndsTheStatementUnderWay()
    {
        std::atomic<bool> abort{false};
        OutsideDatabase::Options options;
        options.steps = 2000000000; // many seconds of steps: a fault shows as the budget's end
        options.tables = QStringList{QStringLiteral("ProjectInformation")};
        options.abort = &abort;
        const OutsideDatabase::Scope database(QStringLiteral("tst-outside-abort"), m_base, options);
        QVERIFY2(database.IsOpen(), qPrintable(database.Result().message));
        std::atomic<bool> started{false};
        std::thread raiser([&started, &abort] {
            while (!started.load())
                std::this_thread::yield();
            abort = true;
        });
        bool ran = false;
        {
            QSqlQuery query(database.Database());
            started = true;
            ran = query.exec(QStringLiteral(
                "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c) SELECT count(*) FROM c"));
        }
        raiser.join();
        QVERIFY(!ran);
        QVERIFY(!database.IsExhausted());
        // And a later one at its first check.
        QSqlQuery later(database.Database());
        QVERIFY(!later.exec(QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < "
                                           "100000) SELECT count(*) FROM c")));
    }

    void eachStatementOfALongLivedConnectionHasItsOwnAllowance_data()
    {
        QTest::addColumn<LongLived>("connection");
        QTest::newRow("remote-driver database") << LongLived::RemoteDriverDatabase;
        QTest::newRow("private copy of a project") << LongLived::PrivateCopy;
    }

    // A statement that would run far past its allowance (a count that
    // yields no row, ending by itself at three allowances) is refused
    // within it, with the door's message; and ordinary statements that
    // together take several allowances all answer, before and after it.
    void eachStatementOfALongLivedConnectionHasItsOwnAllowance()
    {
        QFETCH(LongLived, connection);
        OpenLongLived open;
        QVERIFY(Open(connection, open));
        const QSqlDatabase database = QSqlDatabase::database(open.connection, false);
        QVERIFY(database.isOpen());
        const QString path = database.databaseName();
        const qint64 allowance = OutsideDatabase::StatementSteps(QFileInfo(path).size());

        // The steps of one round of the count, measured on this build.
        qint64 perRound = 0;
        {
            QSqlQuery probe(database);
            QVERIFY2(probe.exec(Count(100000)) && probe.next(), qPrintable(probe.lastError().text()));
            perRound = qMax<qint64>(1, StepsOf(probe) / 100000);
            QVERIFY(StepsOf(probe) > 0);
        }

        // Ordinary statements of a quarter of an allowance each, until
        // they have taken three allowances together.
        const auto ordinary = [&database, allowance, perRound](qint64 steps) {
            qint64 taken = 0;
            int statements = 0;
            while (taken < steps)
            {
                QSqlQuery query(database);
                if (!query.exec(Count(allowance / 4 / perRound)) || !query.next())
                {
                    qWarning("statement %d after %lld steps failed: %s", statements, taken,
                        qPrintable(query.lastError().text()));
                    return false;
                }
                taken += StepsOf(query);
                ++statements;
            }
            return statements > 1;
        };
        QVERIFY(ordinary(3 * allowance));
        QVERIFY(OutsideDatabase::RefusalText(open.connection).isEmpty());

        {
            QSqlQuery runaway(database);
            QVERIFY(!runaway.exec(Count(3 * allowance / perRound, true)));
            QVERIFY2(StepsOf(runaway) <= allowance + 1000, qPrintable(QString::number(StepsOf(runaway))));
        }
        QCOMPARE(OutsideDatabase::RefusalText(open.connection), OutsideDatabase::ExhaustedText(open.shownName));

        // The connection goes on answering.
        QVERIFY(ordinary(2 * allowance));
        QVERIFY(OutsideDatabase::RefusalText(open.connection).isEmpty());
    }

    // Every table the readers of the remote-driver database read is
    // walked at its open: a view in a table's place is refused unread.
    void remoteDriverTablesAreWalked_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("none") << QString();
        for (const QString& table : RemoteDriverDatabase::ReadTables())
            QTest::newRow(qPrintable(table)) << table;
    }

    void remoteDriverTablesAreWalked()
    {
        QFETCH(QString, table);
        const QString path = m_dir.filePath(QStringLiteral("drivers-%1/KvRemLib.db3").arg(++m_files));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(QFile::copy(QStringLiteral(TREVALO_REMOTE_DRIVER_DATABASE), path));
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        if (!table.isEmpty())
        {
            const SqlFile file(path);
            QVERIFY(file.Exec(QStringLiteral("ALTER TABLE %1 RENAME TO Original").arg(table)));
            QVERIFY(file.Exec(QStringLiteral("CREATE VIEW %1 AS SELECT * FROM Original").arg(table)));
        }
        const Trevalo::ReturnData result = RemoteDriverDatabase::Open(path);
        RemoteDriverDatabase::Close();
        QCOMPARE(result.code, table.isEmpty() ? 0 : int(Trevalo::ReturnRemoteDriverDatabaseNotOpened));
    }

private:
    bool Open(LongLived connection, OpenLongLived& open)
    {
        if (connection == LongLived::RemoteDriverDatabase)
        {
            const QString path = m_dir.filePath(QStringLiteral("drivers-%1/KvRemLib.db3").arg(++m_files));
            if (!QDir().mkpath(QFileInfo(path).path())
                || !QFile::copy(QStringLiteral(TREVALO_REMOTE_DRIVER_DATABASE), path))
                return false;
            open.remoteDriver = true;
            if (RemoteDriverDatabase::Open(path).IsError())
                return false;
            open.connection = RemoteDriverDatabase::ConnectionName();
            open.shownName = QFileInfo(path).fileName();
            return true;
        }
        open.project = std::make_unique<ProjectFixture>();
        if (open.project->project.ReadDatabaseFile(m_base).IsError())
            return false;
        const ExternalDataManager* manager = open.project->project.GetExternalDataManager();
        if (!manager || manager->GetTemporaryDatabasePath().isEmpty())
            return false;
        open.connection = manager->GetAdditionalDataDbConnectionName();
        open.shownName = QFileInfo(m_base).fileName();
        return true;
    }

    QTemporaryDir m_dir;
    QString m_base;
    int m_files = 0;
};

QTEST_MAIN(TestOutsideReaders)
#include "tst_outsidereaders.moc"
