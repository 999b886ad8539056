/*
 * Checks how a map of per-table versions is filled, written to the TableVersions table of a SQLite
 * project database and read back, and how table names are checked, quoted and looked up. Qt Test
 * calls the private slots, and one with a companion ending in _data runs once per row of that
 * companion. Tests that touch a database create their own fixture and TableVersions objects
 * instead of sharing members of the test class. Usually the fixture prepares tables and rows, the
 * map then reads or writes through the fixture's connection name, and the return code, message and
 * map contents are compared.
 */
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"

#include "ProjectDbFixture.h"

#include <QSqlDriver>
#include <QtTest>

using kelvon::CoreLib::DataTypes::VersionNumber;

namespace
{

// Turns a version into text so that data rows can hold plain strings and a failed comparison shows
// readable values. The bugfix part is included, so a row stored with major 9 and minor 3 is
// expected as "9.3.0".
QString VersionText(const VersionNumber& version)
{
    return QStringLiteral("%1.%2.%3").arg(version.GetMajor()).arg(version.GetMinor()).arg(version.GetBugfix());
}

} // namespace

class TestTableVersions : public QObject
{
    Q_OBJECT

private slots:
    void initRecordsTheCurrentVersions_data();
    void initRecordsTheCurrentVersions();
    void writtenVersionsReadBack();
    void readKeepsForeignTables();
    void readRefusesVersionsItCannotUse_data();
    void readRefusesVersionsItCannotUse();
    void unusableDatabaseIsAnError_data();
    void unusableDatabaseIsAnError();
    void writeFailures();
    void missingTableVersionsTableFailsTheRead();
    void unknownTableHasTheMissingVersion();
    void tableNamesAreCheckedAndQuoted_data();
    void tableNamesAreCheckedAndQuoted();
    void tablesOfEachConnectionAreKnownWhileAMemoLives();
};

void TestTableVersions::initRecordsTheCurrentVersions_data()
{
    QTest::addColumn<int>("tableCount");
    QTest::addColumn<int>("code");

    // The accepted count is one more than the 32 names in the map, because TableVersions is itself
    // a table of the schema but has no version entry.
    QTest::newRow("33 tables of the schema") << 33 << Trevalo::ReturnSuccess;
    QTest::newRow("32 is one short") << 32 << Trevalo::ReturnStatementFailed;
    QTest::newRow("34 is one too many") << 34 << Trevalo::ReturnStatementFailed;
}

void TestTableVersions::initRecordsTheCurrentVersions()
{
    QFETCH(int, tableCount);
    QFETCH(int, code);

    TableVersions versions;
    const Trevalo::ReturnData result = versions.InitDbTableVersions(tableCount);
    QCOMPARE(result.code, code);
    // The message must be empty exactly when the call succeeds. This line and the branch below
    // rely on ReturnSuccess being 0.
    QCOMPARE(result.message.isEmpty(), code == 0);
    if (code != 0)
    {
        QCOMPARE(result.message, QStringLiteral("Error writing table versions."));
    }
    // The map is filled either way.
    QCOMPARE(versions.GetTableNames(), TableVersions::GetCurrentTableNames());
    QCOMPARE(versions.GetTableNames().size(), 32);
    QVERIFY(!versions.HasDbTableVersion(QStringLiteral("TableVersions")));
    QCOMPARE(VersionText(versions.GetDbTableVersion(QStringLiteral("Cabinets"))), QStringLiteral("5.1.0"));
    QCOMPARE(VersionText(versions.GetDbTableVersion(QStringLiteral("SourceGroups"))), QStringLiteral("3.4.0"));
    QCOMPARE(VersionText(versions.GetDbTableVersion(QStringLiteral("ProjectInformation"))), QStringLiteral("3.0.0"));
}

void TestTableVersions::writtenVersionsReadBack()
{
    ProjectDbFixture db;
    QVERIFY(db.IsOpen());
    QVERIFY(db.CreateTables({ProjectDbFixture::TableVersionsSchema}));

    TableVersions written;
    QVERIFY(written.InitDbTableVersions(33).IsSuccess());
    QCOMPARE(written.WriteDbTableVersions(db.Connection()).code, Trevalo::ReturnSuccess);
    QCOMPARE(db.Scalar(QStringLiteral("SELECT count(*) FROM TableVersions")).toInt(), 32);

    TableVersions read;
    QVERIFY(read.InitDbTableVersions(33).IsSuccess());
    // Without this step the comparisons below would also pass if the read did nothing, since
    // initialising already put the current versions in the map.
    read.Clear();
    QCOMPARE(read.ReadDbTableVersions(db.Connection()).code, Trevalo::ReturnSuccess);
    for (const auto& entry : TableVersions::GetCurrentVersions())
    {
        QCOMPARE(read.GetDbTableVersion(entry.first), entry.second);
    }
    // The loop only shows that the current tables came back with the right versions; comparing the
    // name lists also rules out extra entries.
    QCOMPARE(read.GetTableNames(), written.GetTableNames());
}

void TestTableVersions::readKeepsForeignTables()
{
    ProjectDbFixture db;
    QVERIFY(db.CreateTables({ProjectDbFixture::TableVersionsSchema}));
    QVERIFY(db.SetTableVersion(QStringLiteral("VeloxOnlyTable"), 9, 3));
    QVERIFY(db.SetTableVersion(QStringLiteral("Cabinets"), 4, 0));

    // The map is not initialised here, so the two names expected below can only come from the rows
    // just stored.
    TableVersions versions;
    QCOMPARE(versions.ReadDbTableVersions(db.Connection()).code, Trevalo::ReturnSuccess);
    QCOMPARE(VersionText(versions.GetDbTableVersion(QStringLiteral("VeloxOnlyTable"))), QStringLiteral("9.3.0"));
    QCOMPARE(VersionText(versions.GetDbTableVersion(QStringLiteral("Cabinets"))), QStringLiteral("4.0.0"));
    // The names are expected in alphabetical order, although VeloxOnlyTable was inserted first.
    QCOMPARE(versions.GetTableNames(), (QStringList{QStringLiteral("Cabinets"), QStringLiteral("VeloxOnlyTable")}));
}

void TestTableVersions::readRefusesVersionsItCannotUse_data()
{
    QTest::addColumn<QString>("table");
    // The versions are QVariant columns so that rows can store text, fractions and NULL as well as
    // integers. The expected text stays empty for failing rows, where it is not compared.
    QTest::addColumn<QVariant>("major");
    QTest::addColumn<QVariant>("minor");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");

    const QString cabinets = QStringLiteral("Cabinets");
    QTest::newRow("non-numeric minor") << cabinets << QVariant(5) << QVariant(QStringLiteral("x"))
                                       << Trevalo::ReturnStatementFailed << "";
    QTest::newRow("non-numeric major") << cabinets << QVariant(QStringLiteral("five")) << QVariant(1)
                                       << Trevalo::ReturnStatementFailed << "";
    QTest::newRow("NULL minor") << cabinets << QVariant(5) << QVariant() << Trevalo::ReturnStatementFailed << "";
    QTest::newRow("fractional major") << cabinets << QVariant(5.5) << QVariant(0) << Trevalo::ReturnStatementFailed
                                      << "";
    // The code tells refusal from wrapping: 300 cut to eight bits is 44, which is still above the
    // current major 5 and would then be reported as ReturnWrongTableVersion.
    QTest::newRow("major 300 is refused, not wrapped to 44")
        << cabinets << QVariant(300) << QVariant(0) << Trevalo::ReturnStatementFailed << "";
    QTest::newRow("negative minor") << cabinets << QVariant(5) << QVariant(-1) << Trevalo::ReturnStatementFailed << "";
    QTest::newRow("major above the current one")
        << cabinets << QVariant(6) << QVariant(0) << Trevalo::ReturnWrongTableVersion << "";
    // 255 is a valid number for a major, so the refusal must come from the comparison with the
    // table's current major, not from the range check.
    QTest::newRow("major 255 of a known table")
        << QStringLiteral("ProjectSettings") << QVariant(255) << QVariant(0) << Trevalo::ReturnWrongTableVersion << "";
    // Only the major decides whether a known table is too new: with Cabinets currently at 5.1.0,
    // 5.7 is read while 6.0 is refused.
    QTest::newRow("newer minor of the current major is read")
        << cabinets << QVariant(5) << QVariant(7) << Trevalo::ReturnSuccess << "5.7.0";
    QTest::newRow("older major is read") << cabinets << QVariant(3) << QVariant(0) << Trevalo::ReturnSuccess << "3.0.0";
    QTest::newRow("text digits are read") << cabinets << QVariant(QStringLiteral("4")) << QVariant(QStringLiteral("2"))
                                          << Trevalo::ReturnSuccess << "4.2.0";
    // A table without a current version has no major to be compared with, so 200 is kept. The next
    // row shows that its numbers must still be valid.
    QTest::newRow("foreign table with a high major is kept")
        << QStringLiteral("VeloxOnlyTable") << QVariant(200) << QVariant(1) << Trevalo::ReturnSuccess << "200.1.0";
    QTest::newRow("invalid version of a foreign table")
        << QStringLiteral("VeloxOnlyTable") << QVariant(1) << QVariant(QStringLiteral("beta"))
        << Trevalo::ReturnStatementFailed << "";
}

void TestTableVersions::readRefusesVersionsItCannotUse()
{
    QFETCH(QString, table);
    QFETCH(QVariant, major);
    QFETCH(QVariant, minor);
    QFETCH(int, code);
    QFETCH(QString, expected);

    ProjectDbFixture db;
    QVERIFY(db.CreateTables({ProjectDbFixture::TableVersionsSchema}));
    // This valid row accompanies the one under test: it has to be read when the other is
    // acceptable, and has to be dropped along with it when the other is refused.
    QVERIFY(db.SetTableVersion(QStringLiteral("AudioSnippets"), 1, 1));
    QVERIFY(db.SetTableVersion(table, major, minor));

    TableVersions versions;
    // Filling the map first makes the failure check stronger: an empty map afterwards means the
    // earlier entries are gone too, not just the rows read.
    QVERIFY(versions.InitDbTableVersions(33).IsSuccess());
    const Trevalo::ReturnData result = versions.ReadDbTableVersions(db.Connection());
    QCOMPARE(result.code, code);
    if (code == 0)
    {
        QCOMPARE(VersionText(versions.GetDbTableVersion(table)), expected);
        QVERIFY(versions.HasDbTableVersion(QStringLiteral("AudioSnippets")));
    }
    else
    {
        // The message names the table; nothing of the file is kept.
        QVERIFY2(result.message.contains(table), qPrintable(result.message));
        QVERIFY(versions.GetTableNames().isEmpty());
        QCOMPARE(versions.GetDbTableVersion(QStringLiteral("AudioSnippets")), TableVersions::GetMissingVersion());
    }
}

void TestTableVersions::unusableDatabaseIsAnError_data()
{
    // The rows come from the fixture and have to supply the columns write, emptyName and code,
    // which the test fetches by name.
    ProjectDbFixture::AddUnusableDatabaseRows();
}

void TestTableVersions::unusableDatabaseIsAnError()
{
    QFETCH(bool, write);
    QFETCH(bool, emptyName);
    QFETCH(int, code);

    ProjectDbFixture db;
    QVERIFY(db.CreateTables({ProjectDbFixture::TableVersionsSchema}));
    db.Close();
    const QString connection = emptyName ? QString() : db.Connection();
    if (emptyName)
    {
        // This has to be registered before the call that triggers the warning. Qt Test also fails
        // the test if the announced message never appears, so it is done only for the empty name.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Trying to serialize in unknown database connection"));
    }

    TableVersions versions;
    // A write with an unfilled map fails by itself, as writeFailures shows, so the map is filled
    // to leave the connection as the cause.
    QVERIFY(versions.InitDbTableVersions(33).IsSuccess());
    const Trevalo::ReturnData result =
        write ? versions.WriteDbTableVersions(connection) : versions.ReadDbTableVersions(connection);
    QCOMPARE(result.code, code);
    QVERIFY(!result.message.isEmpty());
    if (code == Trevalo::ReturnNotOpen)
    {
        QCOMPARE(result.message, QStringLiteral("Failed to open database."));
    }
}

void TestTableVersions::writeFailures()
{
    ProjectDbFixture db;
    QVERIFY(db.CreateTables({ProjectDbFixture::TableVersionsSchema}));

    TableVersions versions;
    // The map is still empty here. That is reported with a different message from a failing
    // insert, and no row reaches the table.
    Trevalo::ReturnData result = versions.WriteDbTableVersions(db.Connection());
    QCOMPARE(result.code, Trevalo::ReturnStatementFailed);
    QCOMPARE(result.message, QStringLiteral("Error writing table versions."));
    QCOMPARE(db.Scalar(QStringLiteral("SELECT count(*) FROM TableVersions")).toInt(), 0);

    // A row that already exists makes the insert fail on the primary key.
    QVERIFY(db.SetTableVersion(QStringLiteral("Devices"), 2, 0));
    QVERIFY(versions.InitDbTableVersions(33).IsSuccess());
    result = versions.WriteDbTableVersions(db.Connection());
    QCOMPARE(result.code, Trevalo::ReturnStatementFailed);
    QCOMPARE(result.message, QStringLiteral("Failed to write table versions."));
}

void TestTableVersions::missingTableVersionsTableFailsTheRead()
{
    // The database is open but CreateTables is not called. A missing table is an error, whereas
    // unknownTableHasTheMissingVersion reads an existing, empty one successfully.
    ProjectDbFixture db;
    QVERIFY(db.IsOpen());
    TableVersions versions;
    const Trevalo::ReturnData result = versions.ReadDbTableVersions(db.Connection());
    QCOMPARE(result.code, Trevalo::ReturnStatementFailed);
    QCOMPARE(result.message, QStringLiteral("Failed to read table versions."));
}

void TestTableVersions::unknownTableHasTheMissingVersion()
{
    ProjectDbFixture db;
    QVERIFY(db.CreateTables({ProjectDbFixture::TableVersionsSchema}));
    TableVersions versions;
    QVERIFY(versions.ReadDbTableVersions(db.Connection()).IsSuccess());
    // Cabinets is a known name, but the table held no row for it, so the lookup gives the same
    // 255.255.0 as the static lookup of an unknown name below.
    QCOMPARE(VersionText(versions.GetDbTableVersion(QStringLiteral("Cabinets"))), QStringLiteral("255.255.0"));
    QCOMPARE(VersionText(TableVersions::GetCurrentVersion(QStringLiteral("NoSuchTable"))), QStringLiteral("255.255.0"));
}

void TestTableVersions::tableNamesAreCheckedAndQuoted_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("quoted");

    QTest::newRow("schema table") << "Cabinets" << true << "\"Cabinets\"";
    QTest::newRow("names are case-sensitive") << "cabinets" << false << "\"cabinets\"";
    QTest::newRow("the version table has no version") << "TableVersions" << false << "\"TableVersions\"";
    QTest::newRow("statement in a name") << "Cabinets; DROP TABLE Devices" << false
                                         << "\"Cabinets; DROP TABLE Devices\"";
    // The inner quote is doubled and the whole is then wrapped in quotes, so the three characters
    // a"b become the six characters "a""b".
    QTest::newRow("quote in a name is doubled") << "a\"b" << false << "\"a\"\"b\"";
}

void TestTableVersions::tableNamesAreCheckedAndQuoted()
{
    QFETCH(QString, name);
    QFETCH(bool, known);
    QFETCH(QString, quoted);

    QCOMPARE(TableVersions::IsCurrentTableName(name), known);
    QCOMPARE(ProjectDbAccess::QuoteIdentifier(name), quoted);

    // A quoted name is one identifier to SQLite, whatever it holds.
    ProjectDbFixture db;
    QVERIFY(db.Exec(QStringLiteral("CREATE TABLE %1 (x INTEGER)").arg(ProjectDbAccess::QuoteIdentifier(name))));
    // The raw name is bound as a value, so a count of 1 means the table carries exactly that name,
    // semicolons and quotes included.
    QCOMPARE(db.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"), {name})
                 .toInt(),
        1);
}

void TestTableVersions::tablesOfEachConnectionAreKnownWhileAMemoLives()
{
    // The false argument keeps the lookup from opening the connection if it is closed.
    const auto has = [](const ProjectDbFixture& db, const char* table) {
        return ProjectDbAccess::HasTable(QSqlDatabase::database(db.Connection(), false), QLatin1String(table));
    };
    ProjectDbFixture first;
    ProjectDbFixture second;
    QVERIFY(first.Exec(QStringLiteral("CREATE TABLE Cabinets (x INTEGER)")));
    QVERIFY(second.Exec(QStringLiteral("CREATE TABLE Devices (x INTEGER)")));
    // The cast selects the overload taking a driver; a null driver has to give false.
    QVERIFY(!ProjectDbAccess::HasTable(static_cast<const QSqlDriver*>(nullptr), QStringLiteral("Cabinets")));
    {
        const ProjectDbAccess::TableNamesMemo memo;
        // The second round repeats the lookups after names may have been remembered. Alternating
        // between the databases shows that one connection's names are not used to answer for the
        // other.
        for (int round = 0; round < 2; ++round)
        {
            QVERIFY(has(first, "Cabinets"));
            QVERIFY(!has(first, "cabinets"));
            QVERIFY(!has(first, "Devices"));
            QVERIFY(has(second, "Devices"));
            QVERIFY(!has(second, "Cabinets"));
        }
        {
            const ProjectDbAccess::TableNamesMemo inner;
        }
        // The outer memo is still alive, so the new table must stay unknown. Had the end of the
        // inner memo dropped the remembered names, the lookup would read them afresh and find
        // Devices.
        QVERIFY(first.Exec(QStringLiteral("CREATE TABLE Devices (x INTEGER)")));
        QVERIFY2(!has(first, "Devices"), "the end of an inner memo forgot the outer one's names");
    }
    // The outer memo has ended, so the same lookup now sees the table created during its lifetime.
    QVERIFY(has(first, "Devices"));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestTableVersions)
#include "tst_tableversions.moc"
