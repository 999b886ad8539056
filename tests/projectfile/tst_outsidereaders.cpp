// The readers of a project file that the program did not open as its
// project (the home page's recent list, the file watchers' probe) read it
// through the guarded door: a file whose project information is no plain
// table is refused unread, whatever the rest of it holds.

#include "ProjectFileFixture.h"
#include "Project/Controller/OutsideDatabase.h"
#include "Project/Controller/SqliteFileSystemWatcher.h"
#include "Project/Data/ProjectInfo.h"

#include <QFile>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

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

} // namespace

Q_DECLARE_METATYPE(Reader)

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

private:
    QTemporaryDir m_dir;
    QString m_base;
    int m_files = 0;
};

QTEST_MAIN(TestOutsideReaders)
#include "tst_outsidereaders.moc"
