/*
 * Checks how tables, indexes, triggers and snapshots that another program put into a project file
 * pass through this program. Opening a project takes the foreign data into a temporary SQLite
 * database, which ExternalDataManager names, and a save writes it from there into the target file.
 * SqliteSchemaGuard is tested on its own with single schema statements. The tests share one
 * directory for project files and one folder for temporary copies, so project names differ between
 * tests and copies have to be gone when a test ends.
 */
#include "../projectfile/ProjectFileFixture.h"

#include "Project/Controller/ExternalDataManager.h"
#include "Project/Controller/SqliteSchemaGuard.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using TestSupport::ProjectDatabaseConnection;
using TestSupport::ProjectFixture;
using TestSupport::SqlFile;

namespace
{

// A saved file must hold this text character for character, so the statement that creates the
// table and the later comparison use the same constant.
const QString MacrosStatement =
    QStringLiteral("CREATE TABLE RemoteMacros(Id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Payload BLOB)");

// Returns bare names without the folder. Hidden files are included, so a leftover with a leading
// dot would be noticed too.
QStringList TempFiles()
{
    return QDir(ExternalDataManager::TempDatabaseFolder()).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

// QtTest calls initTestCase before the other slots, and they rely on the paths and the application
// name it sets. The slot temporaryCopiesBelongToTheirProject expects the folder of temporary
// copies to be empty at its end, so the slots before it must leave none behind.
class tst_ExternalData : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString SavedProject(const QString& name)
    {
        return TestSupport::SaveFreshProject(m_dir.filePath(name), QStringLiteral("Shared"));
    }

    // A project file as the remote-control program leaves it: tables of its
    // own (one without a version row), a shared table this program does not
    // create, its triggers and indexes, a view and a system-setting
    // snapshot.
    QString RemoteControlledProject(const QString& name)
    {
        const QString path = SavedProject(name);
        SqlFile file(path);
        // The order matters: indexes and triggers need their tables, and RemoteMacrosStamp is
        // created after the inserts, so it does not run on them. Three macros are inserted and the
        // third is deleted, which leaves two rows while SQLite's AUTOINCREMENT counter stays at 3.
        // Copying only the rows would bring that counter back as 2.
        const QStringList statements{
            MacrosStatement,
            QStringLiteral("INSERT INTO RemoteMacros(Name, Payload) VALUES ('Bühne Süd', x'00ff10')"),
            QStringLiteral("INSERT INTO RemoteMacros(Name, Payload) VALUES ('Delay tower', NULL)"),
            QStringLiteral("INSERT INTO RemoteMacros(Name, Payload) VALUES ('deleted', NULL)"),
            QStringLiteral("DELETE FROM RemoteMacros WHERE Name = 'deleted'"),
            QStringLiteral("INSERT INTO TableVersions(Name, VersionMajor, VersionMinor) VALUES ('RemoteMacros', 4, 2)"),
            QStringLiteral("CREATE INDEX RemoteMacrosByName ON RemoteMacros(Name)"),
            QStringLiteral("CREATE TRIGGER RemoteMacrosStamp AFTER INSERT ON RemoteMacros BEGIN UPDATE RemoteMacros "
                           "SET Name = Name WHERE Id = new.Id; END"),
            QStringLiteral("CREATE TABLE RemoteNotes(Text TEXT, Shout TEXT GENERATED ALWAYS AS (upper(Text)) VIRTUAL)"),
            QStringLiteral("INSERT INTO RemoteNotes VALUES ('no version row')"),
            QStringLiteral("CREATE TABLE ViewTypes(Id INTEGER, Name TEXT)"),
            QStringLiteral("INSERT INTO ViewTypes VALUES (1, 'Matrix'), (2, 'Patch')"),
            QStringLiteral("CREATE TRIGGER RemoteCabinetWatch AFTER DELETE ON Cabinets BEGIN DELETE FROM RemoteNotes; "
                           "END"),
            QStringLiteral("CREATE INDEX RemoteCabinetsBySpeaker ON Cabinets(SpeakerId)"),
            QStringLiteral("CREATE TRIGGER RemoteOnExtended AFTER DELETE ON CabinetsAdditionalData BEGIN DELETE FROM "
                           "RemoteNotes; END"),
            QStringLiteral("CREATE TRIGGER jx_LooksLikeOurs AFTER DELETE ON Cabinets BEGIN SELECT 1; END"),
            QStringLiteral("CREATE VIEW RemoteMacroNames AS SELECT Name FROM RemoteMacros"),
            QStringLiteral("INSERT INTO Snapshots(SnapshotId, Type, Name) VALUES (40, 1, 'System')"),
            QStringLiteral("INSERT INTO SnapshotValues VALUES (400, 40, 0, 3, 7, 2, 'Mute', 0), "
                           "(401, 40, 0, 5, 7, 3, 'Gain', 0)"),
            // Statistics of the query planner in the table sqlite_stat1.
            QStringLiteral("ANALYZE"),
        };
        for (const QString& statement : statements)
        {
            // QVERIFY leaves a function without a value and so cannot stand in one that returns a
            // string. A failed statement is therefore only logged, and the comparisons of the
            // calling test show its effect.
            if (!file.Exec(statement))
                qWarning("preparing failed: %s", qPrintable(statement));
        }
        return path;
    }

private slots:
    void initTestCase()
    {
        // Test mode moves the standard locations away from the user's real data. It has to be on
        // before a test asks for the folder of temporary copies, whose path also contains the
        // application name set next.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("tst_externaldata"));
        QVERIFY(m_dir.isValid());
    }

    // One open is followed by two saves. The second save shows that the first neither used up nor
    // changed the temporary copy, since both files must pass the same checks.
    void foreignDataSurvivesOpenAndEverySave()
    {
        const QString source = RemoteControlledProject(QStringLiteral("Remote.kvpr"));
        ProjectFixture fixture;
        fixture.project.SetExternalDataDbConnectionName(QStringLiteral("AdditionalDatabaseForApplication"));
        // What holds an expression (the view, the table with a generated
        // column) is left unread, and the triggers on a table only this
        // program writes are not kept: the open says so.
        const Trevalo::ReturnData opened = fixture.project.ReadDatabaseFile(source);
        QCOMPARE(opened.code, Trevalo::ReturnWarning);
        for (const char* name : {"the table 'RemoteNotes'", "the view 'RemoteMacroNames'", "RemoteOnExtended"})
            QVERIFY2(opened.message.contains(QLatin1String(name)), qPrintable(opened.message));

        for (const QString& name : {QStringLiteral("First.kvpr"), QStringLiteral("Second.kvpr")})
        {
            const QString target = m_dir.filePath(name);
            const Trevalo::ReturnData result = fixture.project.WriteToFile(target);
            // And so does every save.
            QCOMPARE(result.code, Trevalo::ReturnWarning);
            for (const char* unread : {"RemoteMacroNames", "RemoteNotes", "RemoteOnExtended"})
                QVERIFY2(result.message.contains(QLatin1String(unread)), qPrintable(result.message));
            // One line for each of the three names above and nothing more: an additional line
            // would mean that something else was lost or reported twice.
            QCOMPARE(result.message.split(QLatin1Char('\n')).size(), 3);

            SqlFile saved(target);
            QVERIFY(saved.IsOpen());
            QCOMPARE(saved.Value(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
            QCOMPARE(saved.Value(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'RemoteMacros'")),
                MacrosStatement);
            // The name checks text outside ASCII, and the blob starts with a zero byte, so a copy
            // that treats it as text would cut it short. hex() turns NULL into an empty text,
            // hence the bare bar at the end of the second row.
            QCOMPARE(saved.Rows(QStringLiteral("SELECT Id, Name, hex(Payload) FROM RemoteMacros ORDER BY Id")),
                QStringList({QStringLiteral("1|Bühne Süd|00FF10"), QStringLiteral("2|Delay tower|")}));
            // The counter is 3 although the highest remaining Id is 2. The other program's next
            // macro thus gets Id 4, and the Id of the deleted row is not handed out again.
            QCOMPARE(saved.Value(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'RemoteMacros'")),
                QStringLiteral("3"));
            QCOMPARE(saved.Rows(QStringLiteral(
                         "SELECT VersionMajor, VersionMinor FROM TableVersions WHERE Name = 'RemoteMacros'")),
                QStringList{QStringLiteral("4|2")});
            QCOMPARE(saved.Value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'RemoteNotes'")),
                QStringLiteral("0"));
            QCOMPARE(saved.Rows(QStringLiteral("SELECT Id, Name FROM ViewTypes ORDER BY Id")),
                QStringList({QStringLiteral("1|Matrix"), QStringLiteral("2|Patch")}));
            // SQLite stores no statement for the indexes it makes itself for UNIQUE or PRIMARY
            // KEY, so the condition on sql leaves only those made by CREATE INDEX.
            QCOMPARE(saved.Rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT "
                                               "NULL ORDER BY name")),
                QStringList({QStringLiteral("RemoteCabinetsBySpeaker"), QStringLiteral("RemoteMacrosByName")}));
            // LIKE ignores the case of ASCII letters in SQLite. The foreign trigger
            // jx_LooksLikeOurs is therefore filtered out here, and would be part of the number of
            // JX triggers checked next if it were in the file.
            QCOMPARE(saved.Rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name NOT "
                                               "LIKE 'JX%' ORDER BY name")),
                QStringList({QStringLiteral("RemoteCabinetWatch"), QStringLiteral("RemoteMacrosStamp")}));
            QCOMPARE(saved.Value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name "
                                                "LIKE 'JX%'")),
                QStringLiteral("7"));
            QCOMPARE(saved.Value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'view'")),
                QStringLiteral("0"));
            // Both values must keep their own ids as well as their snapshot, so a copy that
            // numbers the rows anew would fail here.
            QCOMPARE(saved.Rows(QStringLiteral("SELECT SnapshotValueId, TargetProperty FROM SnapshotValues WHERE "
                                               "SnapshotId = 40 ORDER BY SnapshotValueId")),
                QStringList({QStringLiteral("400|Mute"), QStringLiteral("401|Gain")}));
        }
    }

    void commitsStillInTheWriteAheadLogAreCarried()
    {
        const QString source = SavedProject(QStringLiteral("Logged.kvpr"));
        // The other program still holds the file open, its last commits
        // only in the log beside the file.
        SqlFile other(source);
        // SQLite moves the log into the main file and removes it when the last connection closes.
        // That is why this connection stays open during the read, and why automatic checkpoints
        // are switched off before the first write. Otherwise the row could be in the main file
        // already and a plain file copy would pass as well.
        QCOMPARE(other.Value(QStringLiteral("PRAGMA journal_mode = WAL")), QStringLiteral("wal"));
        QVERIFY(other.Exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
        QVERIFY(other.Exec(QStringLiteral("CREATE TABLE RemoteLogged(Text TEXT)")));
        QVERIFY(other.Exec(QStringLiteral("INSERT INTO RemoteLogged VALUES ('only in the log')")));
        // Confirms the starting point: without content in the log, the rest would not test what it
        // is meant to.
        QVERIFY(QFileInfo(source + QStringLiteral("-wal")).size() > 0);

        ProjectFixture fixture;
        // A plain table has nothing that must be left unread, so both the open and the save give
        // success here and not a warning.
        QCOMPARE(fixture.project.ReadDatabaseFile(source).code, Trevalo::ReturnSuccess);
        const QString target = m_dir.filePath(QStringLiteral("Logged saved.kvpr"));
        QCOMPARE(fixture.project.WriteToFile(target).code, Trevalo::ReturnSuccess);
        SqlFile saved(target);
        QCOMPARE(saved.Rows(QStringLiteral("SELECT Text FROM RemoteLogged")),
            QStringList{QStringLiteral("only in the log")});

        // The path is asked for before Clear, since the file behind it is expected to be gone
        // afterwards.
        const QString copy = fixture.project.GetExternalDataManager()->GetTemporaryDatabasePath();
        fixture.project.Clear();
        // The empty suffix stands for the database itself, the other two for the files SQLite
        // keeps beside a database in WAL mode.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QVERIFY2(!QFile::exists(copy + suffix), qPrintable(copy + suffix));
    }

    // Each row holds a statement, the kind of object it is offered as, and the code expected from
    // the guard. The foreign table is called Remote in all rows. With a code other than 0 the test
    // also asks for a message and an unchanged schema.
    void schemaStatementsOfAFileAreChecked_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("code");
        // The kinds travel as int, so the enum needs no metatype declaration for the test table;
        // the test casts them back.
        const int table = int(SqliteSchemaGuard::ObjectKind::Table);
        const int index = int(SqliteSchemaGuard::ObjectKind::Index);
        const int trigger = int(SqliteSchemaGuard::ObjectKind::Trigger);
        QTest::newRow("plain table") << QStringLiteral("CREATE TABLE Remote(a INTEGER, b TEXT)") << table
                                     << Trevalo::ReturnSuccess;
        QTest::newRow("table with defaults, checks and keys") << QStringLiteral(
            "CREATE TABLE Remote(a INTEGER PRIMARY KEY AUTOINCREMENT, b TEXT DEFAULT "
            "(datetime('now')) CHECK (length(b) < 40), c REFERENCES Cabinets(CabinetId) ON DELETE "
            "CASCADE, UNIQUE (b, c))") << table << Trevalo::ReturnSuccess;
        QTest::newRow("table of another name")
            << QStringLiteral("CREATE TABLE Other(a)") << table << Trevalo::ReturnWarning;
        QTest::newRow("drop instead of create")
            << QStringLiteral("DROP TABLE Cabinets") << table << Trevalo::ReturnWarning;
        // The first statement alone would be accepted, so the text behind the semicolon has to
        // lead to the refusal. The test then finds Cabinets still there with its row.
        QTest::newRow("second statement behind")
            << QStringLiteral("CREATE TABLE Remote(a); DROP TABLE Cabinets") << table << Trevalo::ReturnWarning;
        QTest::newRow("temporary table") << QStringLiteral("CREATE TEMP TABLE Remote(a)") << table
                                         << Trevalo::ReturnWarning;
        // The new table has the right name, but it would be filled by a query on another table.
        QTest::newRow("table copied from another")
            << QStringLiteral("CREATE TABLE Remote AS SELECT * FROM Cabinets") << table << Trevalo::ReturnWarning;
        QTest::newRow("virtual table") << QStringLiteral("CREATE VIRTUAL TABLE Remote USING rtree(id, x0, x1)") << table
                                       << Trevalo::ReturnWarning;
        QTest::newRow("view") << QStringLiteral("CREATE VIEW Remote AS SELECT 1") << table << Trevalo::ReturnWarning;
        QTest::newRow("pragma") << QStringLiteral("PRAGMA writable_schema = ON") << table << Trevalo::ReturnWarning;
        QTest::newRow("attach") << QStringLiteral("ATTACH DATABASE ':memory:' AS other") << table
                                << Trevalo::ReturnWarning;
        QTest::newRow("index on the table")
            << QStringLiteral("CREATE INDEX RemoteA ON Remote(a)") << index << Trevalo::ReturnSuccess;
        QTest::newRow("expression index")
            << QStringLiteral("CREATE INDEX RemoteB ON Remote(lower(b))") << index << Trevalo::ReturnSuccess;
        QTest::newRow("partial unique index") << QStringLiteral("CREATE UNIQUE INDEX RemoteC ON Remote(b) WHERE a > 0")
                                              << index << Trevalo::ReturnSuccess;
        QTest::newRow("index on another table")
            << QStringLiteral("CREATE INDEX CabinetsId ON Cabinets(CabinetId)") << index << Trevalo::ReturnWarning;
        // What counts is the table the trigger is attached to, not the tables its body changes:
        // this one deletes from Cabinets and is accepted. The row "trigger on another table" is
        // the reverse case, attached to Cabinets and refused.
        QTest::newRow("trigger on the table")
            << QStringLiteral("CREATE TRIGGER RemoteT AFTER INSERT ON Remote BEGIN DELETE FROM Cabinets; END")
            << trigger << 0;
        // Calls of length, upper, trim and abs are accepted, both in the WHEN condition and in the
        // body.
        QTest::newRow("trigger with condition and listed functions")
            << QStringLiteral("CREATE TRIGGER RemoteStamp AFTER UPDATE OF a ON Remote FOR EACH ROW WHEN "
                              "length(new.b) > 0 BEGIN UPDATE Remote SET b = upper(trim(new.b)) WHERE a = new.a; "
                              "INSERT INTO Cabinets(CabinetId) VALUES (abs(new.a) % 100 + 10); END")
            << trigger << 0;
        // The same datetime('now') is accepted above as a column default of a table, so the list
        // of functions applies to triggers and indexes in another way than to tables.
        QTest::newRow("trigger calling a function outside the list") << QStringLiteral(
            "CREATE TRIGGER RemoteStamp AFTER UPDATE OF a ON Remote BEGIN UPDATE Remote SET b = "
            "datetime('now') WHERE a = new.a; END") << trigger << 1;
        // The function name stands in double quotes, which SQLite also accepts for a call, so a
        // search for a bare printf( would miss it. One insert would build a text of 50 million
        // characters.
        QTest::newRow("trigger building a large value")
            << QStringLiteral("CREATE TRIGGER RemoteBig AFTER INSERT ON Remote BEGIN UPDATE Remote SET b = "
                              "upper(new.b, \"printf\"('%.*c', 50000000, 'x')); END")
            << trigger << 1;
        // The names with brackets stand in a string, a block comment and a line comment. The line
        // break before END is needed, as it closes the line comment; without it END would be part
        // of the comment and the trigger incomplete.
        QTest::newRow("names of functions in texts and comments are no calls")
            << QStringLiteral("CREATE TRIGGER RemoteText AFTER INSERT ON Remote BEGIN /* printf(x) */ UPDATE Remote "
                              "SET b = 'zeroblob(9)' WHERE a = new.a; -- random()\n END")
            << trigger << 0;
        QTest::newRow("index calling a function outside the list")
            << QStringLiteral("CREATE INDEX RemoteP ON Remote(printf('%.*c', 1000, b))") << index << 1;
        QTest::newRow("trigger on another table")
            << QStringLiteral("CREATE TRIGGER CabinetsT AFTER INSERT ON Cabinets BEGIN DELETE FROM Remote; END")
            << trigger << Trevalo::ReturnWarning;
        QTest::newRow("temporary trigger")
            << QStringLiteral("CREATE TEMP TRIGGER RemoteT2 AFTER INSERT ON Remote BEGIN SELECT 1; END") << trigger
            << Trevalo::ReturnWarning;
        QTest::newRow("table where a trigger is expected")
            << QStringLiteral("CREATE TABLE Remote2(a)") << trigger << Trevalo::ReturnWarning;
        // The test finds this row by the end of its tag and then passes StoredName as the object's
        // name, so a change of the tag has to be made there too. The statement itself is accepted
        // in form; only the two names disagree.
        QTest::newRow("index under another name than stored")
            << QStringLiteral("CREATE UNIQUE INDEX RemoteU ON Remote(a)") << index << Trevalo::ReturnWarning;
    }

    void schemaStatementsOfAFileAreChecked()
    {
        QFETCH(QString, statement);
        QFETCH(int, kind);
        QFETCH(int, code);
        const QString path = m_dir.filePath(QStringLiteral("guard.sqlite"));
        // All rows use the same path. A file left by the row before would already contain
        // Cabinets, and creating the table again would fail.
        QFile::remove(path);
        SqlFile file(path);
        QVERIFY(file.Exec(QStringLiteral("CREATE TABLE Cabinets(CabinetId INTEGER PRIMARY KEY)")));
        // This single row is the witness: a DROP or DELETE that got through would show in the
        // count taken after the call.
        QVERIFY(file.Exec(QStringLiteral("INSERT INTO Cabinets VALUES (1)")));
        // Indexes and triggers need their table. For a table statement Remote must not exist yet,
        // or the statement would fail because the name is taken and not because of the guard's
        // decision.
        if (kind != int(SqliteSchemaGuard::ObjectKind::Table))
            QVERIFY(file.Exec(QStringLiteral("CREATE TABLE Remote(a INTEGER, b TEXT)")));
        const QString before = file.Value(QStringLiteral("SELECT group_concat(name) FROM sqlite_master"));

        QSqlDatabase database = file.Database();
        // The name the file's schema table gives the object: the one the
        // statement creates, except where a row says otherwise.
        QString object = QStringLiteral("Remote");
        // Takes the word after INDEX or TRIGGER: "CREATE UNIQUE INDEX RemoteC ON ..." gives
        // RemoteC. Without a match, as for a table offered as a trigger, the object keeps the name
        // Remote.
        const QRegularExpressionMatch named =
            QRegularExpression(QStringLiteral("(?:INDEX|TRIGGER) (\\w+)")).match(statement);
        if (kind != int(SqliteSchemaGuard::ObjectKind::Table) && named.hasMatch())
            object = named.captured(1);
        if (QByteArray(QTest::currentDataTag()).contains("another name than stored"))
            object = QStringLiteral("StoredName");
        const Trevalo::ReturnData result = SqliteSchemaGuard::ExecuteForeignStatement(
            database, statement, SqliteSchemaGuard::ObjectKind(kind), QStringLiteral("Remote"), object);
        QCOMPARE(result.code, code);
        QCOMPARE(file.Value(QStringLiteral("SELECT count(*) FROM Cabinets")), QStringLiteral("1"));
        if (code != 0)
        {
            QVERIFY(!result.message.isEmpty());
            QCOMPARE(file.Value(QStringLiteral("SELECT group_concat(name) FROM sqlite_master")), before);
            // An attached database would add a row to this list, and so would a temporary one once
            // it is in use; neither shows in the main schema compared above. One row means that
            // only the main database is there.
            QCOMPARE(file.Rows(QStringLiteral("PRAGMA database_list")).size(), 1);
        }
        // Defensive mode stays on: the schema table cannot be written.
        QVERIFY(!file.Exec(QStringLiteral("PRAGMA writable_schema = ON"))
            || !file.Exec(QStringLiteral("UPDATE sqlite_master SET sql = 'x' WHERE name = 'Cabinets'")));
    }

    void stepBudgetEndsAnEndlessRead()
    {
        const QString path = m_dir.filePath(QStringLiteral("budget.sqlite"));
        QFile::remove(path);
        SqlFile file(path);
        // The recursion has no end condition, so counting its rows never finishes by itself.
        // Creating the view is quick, because SQLite runs its query only when the view is read.
        QVERIFY(file.Exec(QStringLiteral("CREATE VIEW Endless AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i "
                                         "+ 1 FROM n) SELECT i FROM n")));
        // The read after the block takes five million rows, far beyond this number, so it can pass
        // only if the budget no longer applies to the connection.
        constexpr qint64 Steps = 1000000;
        {
            // The budget acts on the connection for as long as this object lives, and the query
            // below uses the same connection. The inner block ends both before the connection is
            // used again.
            const SqliteSchemaGuard::StepBudget budget(file.Database(), Steps);
            QSqlQuery query(file.Database());
            // count(*) has no row to give until all rows are read, so the interruption already
            // shows in exec and not in a later next().
            QVERIFY(!query.exec(QStringLiteral("SELECT count(*) FROM Endless")));
            QVERIFY2(query.lastError().databaseText().contains(QStringLiteral("interrupt")),
                qPrintable(query.lastError().databaseText()));
            QVERIFY(budget.IsExhausted());
        }
        // Without the budget the connection runs as before.
        QCOMPARE(file.Value(QStringLiteral("SELECT count(*) FROM (SELECT i FROM Endless LIMIT 5000000)")),
            QStringLiteral("5000000"));
    }

    // A save over the file that was opened copies it again under the save's
    // lock. The copy of a large file is work like the save's own: it comes
    // after the progress shows, in pieces with a turn of the window between
    // them, and a Cancel among them leaves the file and the open's copy.
    void savingOverTheOpenFileCopiesItBetweenTurns_data()
    {
        // The value goes to the fixture as m_cancelProgressAfter. In the row with -1 the save runs
        // to its end, and with 2 it is cancelled while the copy is being made.
        QTest::addColumn<int>("cancelAfter");
        QTest::newRow("whole") << -1;
        QTest::newRow("cancelled during the copy") << 2;
    }

    void savingOverTheOpenFileCopiesItBetweenTurns()
    {
        QFETCH(int, cancelAfter);
        const QString path = SavedProject(QStringLiteral("Large carried.kvpr"));
        int pageSize = 0;
        {
            SqlFile file(path);
            QVERIFY(file.Exec(QStringLiteral("CREATE TABLE RemoteSamples(Id INTEGER PRIMARY KEY, Payload BLOB)")));
            // 2000 rows of 4000 bytes make about 8 MB. With pages of 4096 bytes, for example, each
            // row takes about one page, which gives some 2000 pages to copy and thus many pieces.
            QVERIFY(
                file.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i "
                                         "< 2000) INSERT INTO RemoteSamples(Payload) SELECT randomblob(4000) FROM n")));
            pageSize = file.Value(QStringLiteral("PRAGMA page_size")).toInt();
        }
        QVERIFY(pageSize > 0);
        // Whole pages of the file, counted after the block above has closed its connection. This
        // number gives the least number of turns expected below.
        const qint64 pages = QFileInfo(path).size() / pageSize;
        // The hash covers every byte, so it also shows a write that left the size of the file as
        // it was.
        const auto contents = [](const QString& of) {
            QFile file(of);
            return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)
                                                  : QByteArray();
        };
        const QByteArray before = contents(path);

        ProjectFixture fixture;
        fixture.project.SetExternalDataDbConnectionName(QStringLiteral("AdditionalDatabaseForApplication"));
        QCOMPARE(fixture.project.ReadDatabaseFile(path).code, Trevalo::ReturnSuccess);
        // The pointer is kept across the save, but the path is asked for anew each time, because a
        // completed save leaves the manager with another copy than the one made by the open.
        const ExternalDataManager* manager = fixture.project.GetExternalDataManager();
        const QString openCopy = manager->GetTemporaryDatabasePath();
        const QString folder = ExternalDataManager::TempDatabaseFolder();
        // Lists the copies that belong to nobody yet: the open's copy and the one the manager
        // names at this moment are left out, as are SQLite's journal files. During the save the
        // rest is the copy in the making; after it the list has to be empty.
        const auto freshCopies = [&] {
            QStringList fresh;
            for (const QString& name : TempFiles())
            {
                const QString file = QDir(folder).filePath(name);
                if (file != openCopy && file != manager->GetTemporaryDatabasePath()
                    && !name.endsWith(QLatin1String("-journal")))
                    fresh.append(name);
            }
            return fresh;
        };

        // At the progress's first show nothing is copied yet; each later
        // turn while the copy is made is counted.
        int shows = 0;
        QString aheadOfTheFirstShow;
        int turnsDuringTheCopy = 0;
        // Runs at each show of the progress, inside WriteToFile. A QVERIFY in here would leave
        // only the lambda, so findings are collected in the variables above and checked after the
        // save.
        fixture.application.m_progressShown = [&](int) {
            if (!fixture.application.m_progressVisible)
                return;
            // A new file exists while the manager still names the old one: this is the time
            // between the start of the copy and its takeover.
            const bool copying = manager->GetTemporaryDatabasePath() == openCopy && !freshCopies().isEmpty();
            // The increment sits in the condition, so only the first visible show is examined.
            // Both a copy under way and one already taken over would be too early at that point,
            // and the text kept here appears in the failure message.
            if (shows++ == 0 && (copying || manager->GetTemporaryDatabasePath() != openCopy))
                aheadOfTheFirstShow = manager->GetTemporaryDatabasePath() + QLatin1Char(' ') + freshCopies().join(' ');
            if (copying)
                ++turnsDuringTheCopy;
        };
        fixture.application.m_cancelProgressAfter = cancelAfter;
        const Trevalo::ReturnData result = fixture.project.WriteToFile(path);
        // The callback refers to local variables declared after the fixture, which are destroyed
        // before it. Removing it here keeps a later progress, in Clear or in the destructor, from
        // reaching them.
        fixture.application.m_progressShown = {};

        QVERIFY2(aheadOfTheFirstShow.isEmpty(), qPrintable(aheadOfTheFirstShow));
        QVERIFY2(freshCopies().isEmpty(), qPrintable(freshCopies().join(' ')));
        if (cancelAfter >= 0)
        {
            QCOMPARE(result.code, Trevalo::ReturnCancelled);
            // With cancelAfter at 2 the copy has exactly three turns: two pass and the third one
            // cancels. More turns would mean that the copy went on after the Cancel.
            QCOMPARE(turnsDuringTheCopy, cancelAfter + 1);
            // After a Cancel the manager still owns the copy made by the open, so the project
            // remains usable, and the project file is the same byte for byte.
            QCOMPARE(manager->GetTemporaryDatabasePath(), openCopy);
            QVERIFY(QFile::exists(openCopy));
            QCOMPARE(contents(path), before);
        }
        else
        {
            QVERIFY2(!result.IsError(), qPrintable(result.message));
            // The division rounds down, so a last piece that is not full is not demanded. With
            // 2000 pages and 300 a turn, for example, six turns would be enough although seven
            // pieces are needed.
            QVERIFY2(turnsDuringTheCopy >= pages / ExternalDataManager::TakeOverPagesPerTurn,
                qPrintable(QStringLiteral("%1 turns for %2 pages").arg(turnsDuringTheCopy).arg(pages)));
            // The completed save has replaced the open's copy by the one made during the save.
            QVERIFY(manager->GetTemporaryDatabasePath() != openCopy);
            SqlFile saved(path);
            QCOMPARE(saved.Value(QStringLiteral("SELECT count(*) FROM RemoteSamples")), QStringLiteral("2000"));
        }
        fixture.project.Clear();
    }

    void temporaryCopiesBelongToTheirProject()
    {
        const QString source = RemoteControlledProject(QStringLiteral("Two owners.kvpr"));
        const QString folder = ExternalDataManager::TempDatabaseFolder();
        // The last folders come from the application name set in initTestCase, so the test does
        // not share its folder with the real program.
        QVERIFY(folder.endsWith(QStringLiteral("/kelvon/tst_externaldata/additionalData")));

        ProjectFixture first;
        ProjectFixture second;
        // Qt keeps database connections by name for the whole application. Two projects open at
        // the same time therefore get a name each.
        first.project.SetExternalDataDbConnectionName(QStringLiteral("AdditionalDatabaseForApplication"));
        second.project.SetExternalDataDbConnectionName(QStringLiteral("AdditionalDatabase3DPlotMemoryA"));
        QCOMPARE(first.project.ReadDatabaseFile(source).code, Trevalo::ReturnWarning);
        QCOMPARE(second.project.ReadDatabaseFile(source).code, Trevalo::ReturnWarning);
        const QString firstCopy = first.project.GetExternalDataManager()->GetTemporaryDatabasePath();
        const QString secondCopy = second.project.GetExternalDataManager()->GetTemporaryDatabasePath();
        QVERIFY(firstCopy != secondCopy);
        // The process id is part of the name, such as tempAdditionalData_4711.AbC123, which allows
        // the cleanup tested further down to tell the copies of running and ended processes apart.
        // The six characters at the end keep copies of one process apart.
        const QRegularExpression name(
            QStringLiteral("^tempAdditionalData_%1\\.[A-Za-z0-9]{6}$").arg(QCoreApplication::applicationPid()));
        QVERIFY2(name.match(QFileInfo(firstCopy).fileName()).hasMatch(), qPrintable(firstCopy));
        QCOMPARE(QFileInfo(firstCopy).absolutePath(), folder);
        QVERIFY(QFile::exists(firstCopy) && QFile::exists(secondCopy));

        first.project.Clear();
        QVERIFY(!QFile::exists(firstCopy));
        QVERIFY(QFile::exists(secondCopy));
        // A project copy owns a file of its own as well.
        {
            ProjectFixture copy;
            copy.project.SetExternalDataDbConnectionName(QStringLiteral("AdditionalDatabase3DPlotPrint"));
            // The connection name is set before the assignment, while the source project is still
            // open under its own name. The assignment must create another file, since either
            // project may be cleared first.
            copy.project = second.project;
            const QString copyPath = copy.project.GetExternalDataManager()->GetTemporaryDatabasePath();
            QVERIFY(QFile::exists(copyPath));
            QVERIFY(copyPath != secondCopy);
            // The copy's own temporary database carries the foreign data.
            const QString saved = m_dir.filePath(QStringLiteral("From copy.kvpr"));
            // The warning is expected again: the objects left unread when the source was opened
            // are missing in this file too, and the copied project still reports them.
            QCOMPARE(copy.project.WriteToFile(saved).code, Trevalo::ReturnWarning);
            {
                SqlFile file(saved);
                QCOMPARE(file.Value(QStringLiteral("SELECT count(*) FROM RemoteMacros")), QStringLiteral("2"));
            }
            copy.project.Clear();
            QVERIFY(!QFile::exists(copyPath));
        }
        second.project.Clear();
        QVERIFY(!QFile::exists(secondCopy));
        // Looks at the whole folder and not just at the three known paths, so journals and copies
        // forgotten by earlier tests are found as well.
        QVERIFY2(TempFiles().isEmpty(), qPrintable(TempFiles().join(QLatin1Char(' '))));
    }

    void failedReadLeavesNoCopy()
    {
        // Compared with the state at the start and not with an empty folder, so only files left by
        // this test count.
        const QStringList before = TempFiles();
        ProjectFixture fixture;
        // A manager created directly, apart from the project's own, so that Read can be called
        // alone and with a connection name that does not exist. The same object is used again for
        // the second failure.
        ExternalDataManager manager(
            &fixture.application, fixture.project.GetProjectServiceProvider(), &fixture.project);
        Trevalo::ReturnData result = manager.Read(QStringLiteral("no such connection"));
        QCOMPARE(result.code, Trevalo::ReturnNotOpen);

        // Another program holds the project file's lock by the time it
        // would be copied (the copy reads the file's pages through the
        // project's connection, which waits for the lock and gives up).
        const QString path = SavedProject(QStringLiteral("Held.kvpr"));
        {
            // The connection is opened before the lock is taken, so the failure comes from reading
            // the pages and not from opening the file.
            ProjectDatabaseConnection connection(path);
            QVERIFY(connection.IsOpen());
            const SqlFile holder(path);
            QVERIFY(holder.IsOpen());
            // Outside WAL mode an exclusive transaction keeps other connections from reading too,
            // not just from writing. It is rolled back before the result is checked.
            QVERIFY(holder.Exec(QStringLiteral("BEGIN EXCLUSIVE")));
            result = manager.Read(TrevaloProject::ProjectDatabaseConnectionName);
            QVERIFY(holder.Exec(QStringLiteral("ROLLBACK")));
        }
        QCOMPARE(result.code, Trevalo::ReturnNotCreated);
        QCOMPARE(result.message, QStringLiteral("File is blocked by another application."));
        QVERIFY(manager.GetTemporaryDatabasePath().isEmpty());
        QCOMPARE(TempFiles(), before);
    }

    void leftoversOfEndedProcessesAreRemoved()
    {
        // mkpath(".") creates the folder itself, which may not exist yet if this test is run
        // alone.
        const QDir folder(ExternalDataManager::TempDatabaseFolder());
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        const qint64 own = QCoreApplication::applicationPid();
        // Above any process id the system hands out.
        const qint64 ended = 999999999;
        // A journal goes together with its copy, and both count as removed, so the cleanup is
        // expected to return 2.
        const QStringList leftovers{QStringLiteral("tempAdditionalData_%1.AbC123").arg(ended),
            QStringLiteral("tempAdditionalData_%1.AbC123-journal").arg(ended)};
        // Three reasons to stay: the copy belongs to this process, to process 1, which runs as
        // long as the system does, or the name does not have the form of a copy.
        QStringList kept{QStringLiteral("tempAdditionalData_%1.XyZ789").arg(own),
            QStringLiteral("tempAdditionalData_1.XyZ789"), QStringLiteral("notes.txt")};
        for (const QString& name : leftovers + kept)
        {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Named as a copy of an ended process, but no file this program
        // made: a link, a FIFO and another user's file.
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("notes.txt"));
        {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QStringList strangers{QStringLiteral("tempAdditionalData_%1.LinkAb").arg(ended),
            QStringLiteral("tempAdditionalData_%1.FifoAb").arg(ended),
            QStringLiteral("tempAdditionalData_%1.UserAb").arg(ended)};
        // Nothing of an earlier run that ended early stands in the way, and
        // nothing of this one stays.
        const auto removeStrangers = [&folder, &strangers] {
            // Removing a link deletes the link itself and leaves the file it points to.
            for (const QString& name : strangers)
                QFile::remove(folder.filePath(name));
        };
        removeStrangers();
        // The guard also runs when a failed check leaves the test early, so the special files do
        // not stay in the folder for the next run.
        const auto removed = qScopeGuard(removeStrangers);
        // The link leads to a file outside the folder, and that file has to be there after the
        // cleanup as well.
        QVERIFY(QFile::link(target, folder.filePath(strangers.at(0))));
        // Opening a FIFO for reading waits until a writer comes, so a cleanup that opened each
        // file to look at it could hang here.
        QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath(strangers.at(1))).constData(), 0600), 0);
        {
            QFile file(folder.filePath(strangers.at(2)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY2(::chown(QFile::encodeName(folder.filePath(strangers.at(2))).constData(), 65534, 65534) == 0,
            "run the tests as root");
        // From here on the strangers go through the same loop as the other kept files, which first
        // checks that they are there and then deletes them.
        kept.append(strangers);
        QCOMPARE(ExternalDataManager::RemoveLeftoverTemporaryDatabases(), leftovers.size());
        QVERIFY(QFileInfo::exists(target));
        for (const QString& name : leftovers)
            QVERIFY2(!folder.exists(name), qPrintable(name));
        for (const QString& name : kept)
        {
            // exists follows links, so the link counts as present only while its target exists.
            // The directory with the target therefore has to outlive this loop.
            QVERIFY2(folder.exists(name), qPrintable(name));
            QFile::remove(folder.filePath(name));
        }
    }

    void olderFormatCarriesNothing()
    {
        const QString source = m_dir.filePath(QStringLiteral("Older.kvjx2"));
        {
            // The block ends this project before the file is changed through another connection.
            // The file suffix kvjx2 is what sets this save apart from the others here.
            ProjectFixture saved;
            QCOMPARE(saved.project.WriteToFile(source).code, Trevalo::ReturnSuccess);
        }
        {
            SqlFile file(source);
            QVERIFY(file.Exec(QStringLiteral("CREATE TABLE RemoteNotes(Text TEXT)")));
        }
        ProjectFixture fixture;
        // Success and not a warning: the foreign table in a file of this format is passed over
        // without a message.
        QCOMPARE(fixture.project.ReadDatabaseFile(source).code, Trevalo::ReturnSuccess);
        // Both forms of "nothing carried" are accepted: no manager at all, or one that has no
        // temporary copy.
        QVERIFY(!fixture.project.GetExternalDataManager()
            || fixture.project.GetExternalDataManager()->GetTemporaryDatabasePath().isEmpty());
        const QString target = m_dir.filePath(QStringLiteral("From older.kvpr"));
        QCOMPARE(fixture.project.WriteToFile(target).code, Trevalo::ReturnSuccess);
        SqlFile saved(target);
        QCOMPARE(saved.Value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'RemoteNotes'")),
            QStringLiteral("0"));
    }
};

// The guiless main creates a QCoreApplication, so the tests need no display. The moc output has to
// be included after the class, as Q_OBJECT is used in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_ExternalData)
#include "tst_externaldata.moc"
