/*
 * Creates empty or freshly saved project databases in temporary folders and compares what SQLite
 * stored with the statements in data/schema.sql. The expected side is read from that text file and
 * the actual side from sqlite_master, both as string lists in which order and exact text count.
 * Other slots pass hand-written statements to the expression check, make the triggers fire through
 * deletes and updates, and ask for the next id of a table. Slots that need a database build their
 * own folder, file and fixture, so no rows pass from one test to another.
 */
#include "ProjectFileFixture.h"

#include "Project/Controller/SqliteSchemaGuard.h"
#include "Project/Data/DatabaseDefinitions.h"

#include <QSqlRecord>
#include <QTemporaryDir>

using TestSupport::ProjectFixture;
using TestSupport::SqlFile;

class tst_ProjectSchema : public QObject
{
    Q_OBJECT

private:
    // Takes one statement per line, so a statement wrapped over two lines in schema.sql would
    // count as two and match nothing. A file that can't be opened gives an empty list, which the
    // comparisons in the callers then report as a difference.
    static QStringList ReferenceStatements()
    {
        // The macro has to expand to a string literal, because the compiler joins it to the path
        // that follows.
        QFile file(QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/schema.sql"));
        // Text mode turns CRLF line ends into LF; a leftover carriage return would make the
        // statement differ from the stored one.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        QStringList statements;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        {
            // A comment line is skipped when its dashes stand in the first column; an indented one
            // would be taken for a statement.
            if (!line.isEmpty() && !line.startsWith(QLatin1String("--")))
                statements.append(line);
        }
        return statements;
    }

    // The schema objects other than SQLite's own, in creation order.
    static QStringList SchemaStatements(const SqlFile& file)
    {
        return file.Rows(QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('table', 'trigger') "
                                        "AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
    }

    // The check macros return from this helper alone. After a failure here the test is marked as
    // failed, but the calling slot runs on.
    static void CheckOnlySqliteObjectsBesides(const SqlFile& file)
    {
        // SQLite makes the sqlite_autoindex_ entries itself for UNIQUE and PRIMARY KEY
        // constraints, so they are let through; another index or a view is listed by type and name
        // in the failure text.
        const QStringList others = file.Rows(
            QStringLiteral("SELECT type || ' ' || name FROM sqlite_master WHERE type NOT IN ('table', 'trigger') "
                           "AND NOT (type = 'index' AND name LIKE 'sqlite_autoindex_%')"));
        QVERIFY2(others.isEmpty(), qPrintable(others.join(QLatin1String(", "))));
        // SQLite adds sqlite_sequence once a table uses AUTOINCREMENT. Asking for exactly this
        // list also rules out other internal tables, such as the statistics that ANALYZE leaves.
        QCOMPARE(
            file.Rows(QStringLiteral("SELECT name FROM sqlite_master WHERE name LIKE 'sqlite_%' AND type = 'table'")),
            QStringList{QStringLiteral("sqlite_sequence")});
    }

private slots:
    void newDatabaseHasExactlyTheSchema()
    {
        QTemporaryDir dir;
        SqlFile file(dir.filePath(QStringLiteral("empty.kvpr")));
        QVERIFY(file.IsOpen());
        ProjectFixture fixture;

        const Trevalo::ReturnData result = fixture.project.CreateDatabaseArchitecture(file.Database());
        QCOMPARE(result.code, Trevalo::ReturnSuccess);
        QVERIFY(result.message.isEmpty());

        const QStringList reference = ReferenceStatements();
        // Comparing the size first catches an unreadable schema.sql (0 statements) and a statement
        // added there without raising the counts.
        QCOMPARE(reference.size(), DatabaseDefinitions::TableCount + DatabaseDefinitions::TriggerCount);
        QCOMPARE(SchemaStatements(file), reference);
        CheckOnlySqliteObjectsBesides(file);
        for (const QString& table : DatabaseDefinitions::tableNames())
            QCOMPARE(file.Value(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)), QStringLiteral("0"));
    }

    void savedFileHasExactlyTheSchemaAndItsVersions()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Saved.kvpr"));
        ProjectFixture fixture;
        QCOMPARE(fixture.project.WriteToFile(path).code, Trevalo::ReturnSuccess);

        SqlFile file(path);
        QCOMPARE(SchemaStatements(file), ReferenceStatements());
        CheckOnlySqliteObjectsBesides(file);
        // One version row per table except the version table itself.
        QCOMPARE(file.Value(QStringLiteral("SELECT count(*) FROM TableVersions")),
            QString::number(DatabaseDefinitions::TableCount - 1));
        // The concatenation turns the two numbers into one text, so major 1 and minor 1 compare as
        // "1.1".
        QCOMPARE(file.Value(QStringLiteral("SELECT VersionMajor || '.' || VersionMinor FROM TableVersions "
                                           "WHERE Name = 'AudioSnippets'")),
            QStringLiteral("1.1"));
    }

    // The schema this program writes is the one an open compares a file's
    // with: its tables hold no expression (the open refuses a file whose
    // table of these names holds one), its triggers are all expression.
    void ownSchemaHoldsNoExpressionInItsTables()
    {
        for (const QString& statement : DatabaseDefinitions::createTableSqls())
            QVERIFY2(!SqliteSchemaGuard::HoldsExpression(QStringLiteral("table"), statement), qPrintable(statement));
        for (const QString& statement : DatabaseDefinitions::createTriggerSqls())
            QVERIFY2(SqliteSchemaGuard::HoldsExpression(QStringLiteral("trigger"), statement), qPrintable(statement));
    }

    // Qt Test runs the slot of the same name once per row; the values must be streamed in the
    // order and with the types of the columns.
    void statementsHoldingExpressions_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("holds");
        const auto row = [](const char* name, const char* type, const char* statement, bool holds) {
            QTest::newRow(name) << QString::fromLatin1(type) << QString::fromLatin1(statement) << holds;
        };
        row("plain table", "table",
            "CREATE TABLE t(a INTEGER PRIMARY KEY, b TEXT NOT NULL DEFAULT 'x', "
            "FOREIGN KEY (b) REFERENCES u(c))",
            false);
        // A function call inside DEFAULT is expected not to count as an expression, unlike the
        // same kind of call in CHECK or a generated column.
        row("a default that calls a function", "table", "CREATE TABLE t(a, b DEFAULT (lower('X')))", false);
        row("check", "table", "CREATE TABLE t(a, b, CHECK (trim(a, b) IS NOT NULL))", true);
        row("check of a column", "table", "CREATE TABLE t(a check(a > 0))", true);
        row("generated column", "table", "CREATE TABLE t(a, b GENERATED ALWAYS AS (instr(a, a)) VIRTUAL)", true);
        row("generated column, short form", "table", "CREATE TABLE t(a, b AS (a || a) STORED)", true);
        row("virtual table", "table", "CREATE VIRTUAL TABLE t USING fts5(a)", true);
        // The keywords appear as quoted names, in a string and in both comment styles. The line
        // feed ends the -- comment, so the closing parenthesis after it still belongs to the
        // statement.
        row("the words in quotes and comments", "table",
            "CREATE TABLE \"check\"(\"as\" TEXT DEFAULT 'CHECK (1)', [generated] /* CHECK */, b -- AS (1)\n)", false);
        row("index on columns", "index", "CREATE UNIQUE INDEX i ON t(a COLLATE NOCASE DESC, \"b c\" ASC, d)", false);
        row("index on an expression", "index", "CREATE INDEX i ON t(trim(a, b))", true);
        row("index on a sum", "index", "CREATE INDEX i ON t(a + b)", true);
        // One entry that is not a column is enough: a is plain, the literal 'x' makes the result
        // true.
        row("index on a column and a literal", "index", "CREATE INDEX i ON t(a, 'x')", true);
        row("partial index", "index", "CREATE INDEX i ON t(a) WHERE instr(a, 'x')", true);
        // A column list that never closes counts as holding an expression, so the doubtful case
        // falls on the strict side.
        row("unclosed index", "index", "CREATE INDEX i ON t(a", true);
        row("trigger", "trigger", "CREATE TRIGGER x AFTER DELETE ON t BEGIN SELECT 1; END", true);
        row("view", "view", "CREATE VIEW v AS SELECT 1", true);
        // SQLite stores NULL as the sql of an index it made for a constraint, which is why the
        // statement is a null string here.
        QTest::newRow("index of a constraint") << QStringLiteral("index") << QString() << false;
    }
    void statementsHoldingExpressions()
    {
        QFETCH(QString, type);
        QFETCH(QString, statement);
        QFETCH(bool, holds);
        QCOMPARE(SqliteSchemaGuard::HoldsExpression(type, statement), holds);
    }

    void secondCreationFailsAtTheFirstTableAndStillTriesTheTriggers()
    {
        QTemporaryDir dir;
        SqlFile file(dir.filePath(QStringLiteral("twice.kvpr")));
        ProjectFixture fixture;
        QCOMPARE(fixture.project.CreateDatabaseArchitecture(file.Database()).code, Trevalo::ReturnSuccess);

        // An announced message that never arrives fails the test, so these four lines also assert
        // that both steps report an error. They must come before the call; Qt does not check the
        // order of arrival.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("accessing project database")));
        QTest::ignoreMessage(QtCriticalMsg, "Failed to create table 0 in database. ");
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("accessing project database")));
        QTest::ignoreMessage(QtCriticalMsg, "Failed to create trigger 0 in database. ");
        const Trevalo::ReturnData result = fixture.project.CreateDatabaseArchitecture(file.Database());
        QCOMPARE(result.code, Trevalo::ReturnStatementFailed);
        // Table 0 already exists and fails first, yet the caller gets the message of the later
        // trigger step.
        QCOMPARE(result.message, QStringLiteral("Failed to create a trigger."));
    }

    void triggersRemoveDependentRows()
    {
        QTemporaryDir dir;
        SqlFile file(dir.filePath(QStringLiteral("triggers.kvpr")));
        ProjectFixture fixture;
        QCOMPARE(fixture.project.CreateDatabaseArchitecture(file.Database()).code, Trevalo::ReturnSuccess);

        // Both cabinets share speaker 7 and source group 10, so deleting cabinet 1 must leave the
        // additional row of cabinet 2 alone.
        QVERIFY(file.Exec(QStringLiteral(
            "INSERT INTO Cabinets (CabinetId, SpeakerId, SourceGroupId) VALUES (1, 7, 10), (2, 7, 10)")));
        QVERIFY(file.Exec(QStringLiteral("INSERT INTO CabinetsAdditionalData (CabinetId) VALUES (1), (2)")));
        QVERIFY(file.Exec(QStringLiteral("INSERT INTO SourceGroupsAdditionalData (SourceGroupId) VALUES (10)")));
        QVERIFY(file.Exec(QStringLiteral("DELETE FROM Cabinets WHERE CabinetId = 1")));
        QCOMPARE(file.Rows(QStringLiteral("SELECT CabinetId FROM CabinetsAdditionalData")),
            QStringList{QStringLiteral("2")});

        // A new SpeakerId is enough to drop the additional row; cabinet 2 itself stays.
        QVERIFY(file.Exec(QStringLiteral("UPDATE Cabinets SET SpeakerId = 8 WHERE CabinetId = 2")));
        QCOMPARE(file.Value(QStringLiteral("SELECT count(*) FROM CabinetsAdditionalData")), QStringLiteral("0"));
        // The row of group 10 is gone by now; this check doesn't tell whether the delete or the
        // update removed it.
        QCOMPARE(file.Value(QStringLiteral("SELECT count(*) FROM SourceGroupsAdditionalData")), QStringLiteral("0"));

        QVERIFY(file.Exec(QStringLiteral("INSERT INTO Devices (DeviceId) VALUES (5), (6)")));
        QVERIFY(file.Exec(
            QStringLiteral("INSERT INTO PatchIOChannels (DeviceId, Type, PortNumber) VALUES (5, 0, 1), (6, 0, 1)")));
        // The first three rows name device 5 in one column each, in turn as input, output and
        // amplifier. The fourth names device 6 throughout and is the one left after the delete.
        QVERIFY(file.Exec(QStringLiteral("INSERT INTO PatchIOConnectors (PatchInPortDeviceId, PatchOutPortDeviceId, "
                                         "AmplifierDeviceId) VALUES (5, 6, 6), (6, 5, 6), (6, 6, 5), (6, 6, 6)")));
        QVERIFY(file.Exec(QStringLiteral("DELETE FROM Devices WHERE DeviceId = 5")));
        QCOMPARE(file.Rows(QStringLiteral("SELECT DeviceId FROM PatchIOChannels")), QStringList{QStringLiteral("6")});
        QCOMPARE(file.Value(QStringLiteral("SELECT count(*) FROM PatchIOConnectors")), QStringLiteral("1"));

        // The data-table trigger, not the slot-table one, removes the
        // additional Beamcraft data.
        QVERIFY(file.Exec(QStringLiteral("INSERT INTO BeamcraftSlots (BeamcraftSlotId) VALUES (3)")));
        QVERIFY(file.Exec(QStringLiteral("INSERT INTO BeamcraftData (BeamcraftSlotId, CabinetId) VALUES (3, 2)")));
        QVERIFY(file.Exec(
            QStringLiteral("INSERT INTO BeamcraftDataAdditional (BeamcraftSlotId, CabinetId) VALUES (3, 2)")));
        QVERIFY(file.Exec(QStringLiteral("DELETE FROM BeamcraftSlots")));
        QCOMPARE(file.Value(QStringLiteral("SELECT count(*) FROM BeamcraftDataAdditional")), QStringLiteral("1"));
        // SQLite triggers fire per deleted row, so this relies on the BeamcraftData row having
        // outlived its slot.
        QVERIFY(file.Exec(QStringLiteral("DELETE FROM BeamcraftData")));
        QCOMPARE(file.Value(QStringLiteral("SELECT count(*) FROM BeamcraftDataAdditional")), QStringLiteral("0"));
    }

    void nextEntryIdComesFromTheSequenceTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<quint64>("expected");
        // SQLite writes a sequence row at the first insert into an AUTOINCREMENT table. Devices
        // has had none, so counting starts at 1.
        QTest::newRow("table without sequence row gives 1") << QStringLiteral("Devices") << quint64(1);
        QTest::newRow("sequence 41 gives 42") << QStringLiteral("Cabinets") << quint64(42);
        // The quotes inside the name would change the condition of a query it was pasted into. The
        // answer 0 can't be mistaken for an id, as the sequence starts at 1.
        QTest::newRow("a name that is no table of the schema gives 0")
            << QStringLiteral("Cabinets' OR '1'='1") << quint64(0);
    }

    void nextEntryIdComesFromTheSequenceTable()
    {
        QFETCH(QString, table);
        QFETCH(quint64, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sequence.kvpr"));
        {
            // The inner scope ends the first connection and its fixture before the path is opened
            // again under the project's connection.
            SqlFile file(path);
            ProjectFixture schema;
            QCOMPARE(schema.project.CreateDatabaseArchitecture(file.Database()).code, Trevalo::ReturnSuccess);
            // An explicit id raises the sequence as well: 41 is recorded, so the next id is 42.
            QVERIFY(file.Exec(QStringLiteral("INSERT INTO Cabinets (CabinetId) VALUES (41)")));
        }
        ProjectFixture fixture;
        // GetNextDbEntryId receives just a table name and finds the database through this
        // connection, which therefore has to stay alive until the call.
        TestSupport::ProjectDatabaseConnection connection(path);
        QVERIFY(connection.IsOpen());
        // The warning is announced for the unknown name alone, since the other two rows would fail
        // waiting for it.
        if (expected == 0)
            QTest::ignoreMessage(
                QtWarningMsg, QRegularExpression(QStringLiteral("is not a table of the project file")));
        QCOMPARE(fixture.project.GetNextDbEntryId(table), expected);
    }

    void nextEntryIdWithoutOpenProjectFileIsZero()
    {
        ProjectFixture fixture;
        // The same table gives 42 above; with no connection open the result is 0.
        QCOMPARE(fixture.project.GetNextDbEntryId(QStringLiteral("Cabinets")), quint64(0));
    }
};

// Runs the slots under a QCoreApplication, without a display. The .moc include has to follow
// because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(tst_ProjectSchema)
#include "tst_projectschema.moc"
