/*
 * Tests how a ProjectInfo travels to and from a project database and how it exchanges values with
 * ProjectInfoRecord. Most database tests create the two tables, then either let serialize(true,
 * ...) write the row or insert rows by hand to get states that a normal save does not give. They
 * then read with serialize(false, ...) or look at single columns through the fixture. A member
 * mask chooses what is transferred, with the exceptions tested here. The last tests work without a
 * database and check what fillEntry(), fillRecord() and assignment take over, refuse or withhold.
 */
#include "Project/Data/ProjectInfo.h"
#include "Project/Data/ProjectInfoRecord.h"

#include "ProjectDbFixture.h"

#include <QtTest>

using Q5577::DataModel::ProjectInfo;
using Q5577::DataModel::ProjectInfoRecord;

namespace
{

// Does not include the program version behind AppVersionTrevalo; a test that needs it adds that
// member or reads it separately.
constexpr quint64 kInformationMembers = ProjectInfoRecord::MembersProjectInformation;

// Both dates are UTC with whole seconds, because the stored text has no fraction and must compare
// equal after reading. They differ in day and time, so swapped columns would be noticed.
const QDateTime kProjectDate(QDate(2024, 3, 4), QTime(9, 30, 0), Qt::UTC);
const QDateTime kAuthorDate(QDate(2024, 5, 6), QTime(17, 45, 10), Qt::UTC);

// The digest is computed from the name, the author, both dates and the password.
// recreatePassword() therefore comes last; a field changed after it would leave a digest that no
// longer fits.
void FillEntry(ProjectInfo& info)
{
    info.setProjectName(QStringLiteral("Open-air stage"));
    info.setProjectDateTimeUTC(kProjectDate);
    // Letters outside ASCII show whether the text survives storage and still yields the same
    // digest after reading.
    info.setAuthorName(QStringLiteral("Ana Łukasiewicz"));
    info.setAuthorDateTimeUTC(kAuthorDate);
    // Quotes, a semicolon and a comment marker would break or cut short a statement that had this
    // text pasted into it.
    info.setComment(QStringLiteral("Delay towers: 'left' and \"right\"; -- not SQL"));
    info.setAppVersion(3, 14, 0);
    info.setAppVersionTrevalo(10, 14, 1);
    info.setPasswordClearText(QStringLiteral("secret"));
    info.recreatePassword();
}

// Creates both tables without rows. A test that inserts project rows by hand also has to store the
// table version, which serialize() otherwise does when it writes the first row.
bool CreateProjectFile(ProjectDbFixture& db)
{
    return db.CreateTables({ProjectDbFixture::TableVersionsSchema, ProjectDbFixture::ProjectInformationSchema});
}

} // namespace

// Each slot builds its own fixture and entries, so no test depends on the rows of another.
class TestProjectInfo : public QObject
{
    Q_OBJECT

private slots:
    void newEntry();
    void writtenRowReadsBack();
    void insertedRowHoldsEveryColumn();
    void updateChangesTheNewestRowOnly();
    void readsTheNewestRow();
    void readKeepsValuesTheRowCannotGive();
    void readRefusesWhatItCannotRead_data();
    void readRefusesWhatItCannotRead();
    void oldestLayoutIsRead();
    void unusableDatabaseIsAnError_data();
    void unusableDatabaseIsAnError();
    void emptyTableReadsNothing();
    void externalFile();
    void fillEntryTakesOverValidMembers();
    void fillEntryRefusesWhatItMustNotChange();
    void fillRecordNeverHandsOutTheClearText();
    void assignmentCopiesEveryValue();
};

void TestProjectInfo::newEntry()
{
    const ProjectInfo info(2, 2);
    QCOMPARE(info.projectName(), QStringLiteral("Untitled"));
    QCOMPARE(info.dbVersionString(), QStringLiteral("2.2"));
    QCOMPARE(info.appVersionTrevaloString(), QStringLiteral("0.0.0"));
    QCOMPARE(info.projectDateTimeUTC().timeSpec(), Qt::UTC);
    // A digest exists from the start, even though no password has been set.
    QVERIFY(!info.passwordEncrypted().isEmpty());
    QCOMPARE(info.tableName(), QStringLiteral("ProjectInformation"));
    QCOMPARE(info.tableVersion(), kelvon::CoreLib::DataTypes::VersionNumber(3, 0, 0));
    // The constructor keeps the low eight bits of each number: 258 - 256 = 2. The text setter of
    // the record refuses such a number instead.
    QCOMPARE(ProjectInfo(258, 1).dbVersionString(), QStringLiteral("2.1"));
}

void TestProjectInfo::writtenRowReadsBack()
{
    ProjectDbFixture db;
    QVERIFY(CreateProjectFile(db));
    ProjectInfo written(2, 2);
    FillEntry(written);
    QCOMPARE(written.serialize(true, kInformationMembers, db.Connection()).code, Trevalo::ReturnSuccess);

    // Starts with version 0.0 and default texts, so the values compared below must have come from
    // the row.
    ProjectInfo read(0, 0);
    const Trevalo::ReturnData result = read.serialize(false, kInformationMembers, db.Connection());
    QCOMPARE(result.code, Trevalo::ReturnSuccess);
    QCOMPARE(read.projectName(), written.projectName());
    QCOMPARE(read.projectDateTimeUTC(), kProjectDate);
    QCOMPARE(read.authorName(), written.authorName());
    QCOMPARE(read.authorDateTimeUTC(), kAuthorDate);
    QCOMPARE(read.comment(), written.comment());
    QCOMPARE(read.passwordEncrypted(), written.passwordEncrypted());
    QCOMPARE(read.appVersionString(), QStringLiteral("3.14.0"));
    QCOMPARE(read.dbVersionString(), QStringLiteral("2.2"));
    // This program's version is not in the information mask.
    QCOMPARE(read.appVersionTrevaloString(), QStringLiteral("0.0.0"));
    // A second read with another mask adds the missing member to the same entry.
    QVERIFY(read.serialize(false, ProjectInfoRecord::MembersAppVersionTrevalo, db.Connection()).IsSuccess());
    QCOMPARE(read.appVersionTrevaloString(), QStringLiteral("10.14.1"));

    QVERIFY(read.passwordActive());
    // The row holds only the digest, not the clear text. The check hashes the fields just read, so
    // it also proves that name, author and dates came back exactly.
    QVERIFY(read.checkPassword(QStringLiteral("secret")));
}

void TestProjectInfo::insertedRowHoldsEveryColumn()
{
    ProjectDbFixture db;
    QVERIFY(CreateProjectFile(db));
    ProjectInfo info(2, 2);
    FillEntry(info);
    // A new file gets every column, whatever the mask asks for.
    QVERIFY(info.serialize(true, ProjectInfoRecord::MemberProjectName, db.Connection()).IsSuccess());

    // This version comes from the constructor arguments, not from FillEntry().
    QCOMPARE(db.Scalar(QStringLiteral("SELECT DbVersion FROM ProjectInformation")).toString(), QStringLiteral("2.2"));
    QCOMPARE(db.Scalar(QStringLiteral("SELECT AppVersionTrevalo FROM ProjectInformation")).toString(),
        QStringLiteral("10.14.1"));
    // The date is stored as ISO text in UTC. Texts of this form sort in time order, so comparing
    // them as strings finds the latest.
    QCOMPARE(db.Scalar(QStringLiteral("SELECT ProjectDateTime FROM ProjectInformation")).toString(),
        QStringLiteral("2024-03-04T09:30:00Z"));
    QCOMPARE(db.Scalar(QStringLiteral("SELECT Comment FROM ProjectInformation")).toString(), info.comment());
    // The first write also records the version of the table's layout. The two columns are joined
    // in SQL because Scalar() fetches a single value.
    QCOMPARE(db.Scalar(QStringLiteral("SELECT VersionMajor || '.' || VersionMinor FROM TableVersions "
                                      "WHERE Name = 'ProjectInformation'"))
                 .toString(),
        QStringLiteral("3.0"));
}

void TestProjectInfo::updateChangesTheNewestRowOnly()
{
    ProjectDbFixture db;
    QVERIFY(CreateProjectFile(db));
    // These rows do not come from serialize(), so the table version it would store is set by hand.
    QVERIFY(db.SetTableVersion(QStringLiteral("ProjectInformation"), 3, 0));
    // The newest row is inserted first, so an update that went by insertion order would hit the
    // wrong one.
    QVERIFY(db.Exec(QStringLiteral("INSERT INTO ProjectInformation (ProjectName, AuthorDateTime, DbVersion) VALUES "
                                   "('newest', '2024-05-01T00:00:00Z', '2.2'), ('older', '2023-01-01T00:00:00Z', "
                                   "'2.2')")));

    ProjectInfo info(2, 2);
    info.setProjectName(QStringLiteral("renamed"));
    // Set in the entry but left out of the mask below; the column must stay NULL.
    info.setComment(QStringLiteral("not requested"));
    QVERIFY(info.serialize(true, ProjectInfoRecord::MemberProjectName, db.Connection()).IsSuccess());

    QCOMPARE(db.Scalar(QStringLiteral("SELECT ProjectName FROM ProjectInformation WHERE AuthorDateTime LIKE '2024%'"))
                 .toString(),
        QStringLiteral("renamed"));
    QCOMPARE(db.Scalar(QStringLiteral("SELECT ProjectName FROM ProjectInformation WHERE AuthorDateTime LIKE '2023%'"))
                 .toString(),
        QStringLiteral("older"));
    QVERIFY(
        db.Scalar(QStringLiteral("SELECT Comment FROM ProjectInformation WHERE AuthorDateTime LIKE '2024%'")).isNull());

    // A mask without an updatable member writes nothing.
    QVERIFY(info.serialize(true, ProjectInfoRecord::MemberDbVersion, db.Connection()).IsSuccess());
}

void TestProjectInfo::readsTheNewestRow()
{
    ProjectDbFixture db;
    QVERIFY(CreateProjectFile(db));
    QVERIFY(db.SetTableVersion(QStringLiteral("ProjectInformation"), 3, 0));
    // The latest date stands in the middle row, so neither the first nor the last inserted row is
    // the right answer. AuthorDateTime decides.
    QVERIFY(db.Exec(QStringLiteral("INSERT INTO ProjectInformation (ProjectName, AuthorDateTime, DbVersion) VALUES "
                                   "('first save', '2022-01-01T00:00:00Z', '2.2'), ('last save', "
                                   "'2024-01-01T00:00:00Z', '2.2'), ('middle save', '2023-01-01T00:00:00Z', '2.2')")));
    ProjectInfo info(0, 0);
    QVERIFY(info.serialize(false, kInformationMembers, db.Connection()).IsSuccess());
    QCOMPARE(info.projectName(), QStringLiteral("last save"));
}

void TestProjectInfo::readKeepsValuesTheRowCannotGive()
{
    ProjectDbFixture db;
    QVERIFY(CreateProjectFile(db));
    QVERIFY(db.SetTableVersion(QStringLiteral("ProjectInformation"), 3, 0));
    // Two columns hold values the setters refuse: an empty digest, and a program version with two
    // numbers where three are needed.
    QVERIFY(db.Exec(QStringLiteral("INSERT INTO ProjectInformation (ProjectName, AuthorDateTime, Password, "
                                   "AppVersionTrevalo, DbVersion) VALUES ('p', '2024-01-01T00:00:00Z', '', '10.14', "
                                   "'2.2')")));
    ProjectInfo info(0, 0);
    // Recognisable old values: if 10.14 were half accepted, 9.8.7 would not survive. The digest
    // saved next does the same for the password.
    info.setAppVersionTrevalo(9, 8, 7);
    const QByteArray digest = info.passwordEncrypted();
    // Values that cannot be used do not fail the read; the good columns of the same row are still
    // taken over.
    QVERIFY(info.serialize(false, kInformationMembers | ProjectInfoRecord::MemberAppVersionTrevalo, db.Connection())
                .IsSuccess());
    QCOMPARE(info.projectName(), QStringLiteral("p"));
    QCOMPARE(info.passwordEncrypted(), digest);
    QCOMPARE(info.appVersionTrevaloString(), QStringLiteral("9.8.7"));
}

// A negative tableMajor means that no version row is stored, and an empty warning means that no
// message is awaited.
void TestProjectInfo::readRefusesWhatItCannotRead_data()
{
    QTest::addColumn<QString>("dbVersion");
    QTest::addColumn<int>("tableMajor");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("warning");

    // The table version 3 is good here, so the refusal comes from the database version alone.
    QTest::newRow("intermediate database version 0.5")
        << "0.5" << 3 << Trevalo::ReturnWrongTableVersion << "Intermediate versions not supported";
    QTest::newRow("no table version row")
        << "2.2" << -1 << Trevalo::ReturnWrongTableVersion << "No forward compatibility";
    // One above major 3, the layout this program writes itself.
    QTest::newRow("table major 4 of a newer program")
        << "2.2" << 4 << Trevalo::ReturnWrongTableVersion << "No forward compatibility";
    // Fails with a different code: the version cannot be read at all, so this is a failed
    // statement and not a wrong version.
    QTest::newRow("database version that is not a version") << "two" << 3 << Trevalo::ReturnStatementFailed << "";
}

void TestProjectInfo::readRefusesWhatItCannotRead()
{
    QFETCH(QString, dbVersion);
    QFETCH(int, tableMajor);
    QFETCH(int, code);
    QFETCH(QString, warning);

    ProjectDbFixture db;
    QVERIFY(CreateProjectFile(db));
    if (tableMajor >= 0)
    {
        QVERIFY(db.SetTableVersion(QStringLiteral("ProjectInformation"), tableMajor, 0));
    }
    QVERIFY(db.Exec(QStringLiteral("INSERT INTO ProjectInformation (ProjectName, AuthorDateTime, DbVersion) VALUES "
                                   "('p', '2024-01-01T00:00:00Z', ?)"),
        {dbVersion}));
    if (!warning.isEmpty())
    {
        // Has to stand before the read, since an expected message is matched only when it is
        // logged after this call.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    }
    ProjectInfo info(2, 2);
    const Trevalo::ReturnData result = info.serialize(false, kInformationMembers, db.Connection());
    QCOMPARE(result.code, code);
    QVERIFY(!result.message.isEmpty());
    // A refused read leaves the entry as it was, still with the name of a new project.
    QCOMPARE(info.projectName(), QStringLiteral("Untitled"));
}

void TestProjectInfo::oldestLayoutIsRead()
{
    ProjectDbFixture db;
    // This layout has no AppVersionTrevalo column, and the file has no TableVersions table. The
    // tables are made by hand because CreateProjectFile() would add both.
    QVERIFY(db.Exec(QStringLiteral("CREATE TABLE ProjectInformation (Id INTEGER PRIMARY KEY, ProjectName VARCHAR, "
                                   "ProjectDateTime DATETIME, AuthorName VARCHAR, AuthorDateTime DATETIME, Password "
                                   "VARCHAR, AppVersion VARCHAR, DbVersion VARCHAR, Comment VARCHAR)")));
    // Both author dates are NULL, so the date cannot tell which row is newer; the one with the
    // higher Id has to win.
    QVERIFY(db.Exec(QStringLiteral("INSERT INTO ProjectInformation VALUES (1, 'old', NULL, 'A', NULL, NULL, '1.2.3', "
                                   "'0.2', 'c1'), (2, 'older file, newer row', NULL, 'B', NULL, NULL, '1.2.4', "
                                   "'0.2', 'c2')")));
    ProjectInfo info(0, 0);
    // Version 0.2 is read without a stored table version, unlike 2.2, which is refused when that
    // row is missing.
    QCOMPARE(info.serialize(false, kInformationMembers, db.Connection()).code, Trevalo::ReturnSuccess);
    QCOMPARE(info.projectName(), QStringLiteral("older file, newer row"));
    QCOMPARE(info.appVersionString(), QStringLiteral("1.2.4"));
    QCOMPARE(info.dbVersionString(), QStringLiteral("0.2"));
    QCOMPARE(info.comment(), QStringLiteral("c2"));
}

void TestProjectInfo::unusableDatabaseIsAnError_data()
{
    // The fixture supplies the rows; the test fetches the columns write, emptyName and code from
    // them.
    ProjectDbFixture::AddUnusableDatabaseRows();
}

void TestProjectInfo::unusableDatabaseIsAnError()
{
    QFETCH(bool, write);
    QFETCH(bool, emptyName);
    QFETCH(int, code);

    ProjectDbFixture db;
    QVERIFY(CreateProjectFile(db));
    // The tables exist, so the errors below come from the closed connection or the empty name and
    // not from the layout.
    db.Close();
    if (emptyName)
    {
        // Only the empty name logs this warning. Registering it for the closed connection too
        // would fail the test, because the message would never come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Trying to serialize in unknown database connection"));
    }
    ProjectInfo info(2, 2);
    const Trevalo::ReturnData result =
        info.serialize(write, kInformationMembers, emptyName ? QString() : db.Connection());
    QCOMPARE(result.code, code);
    QVERIFY(!result.message.isEmpty());
}

void TestProjectInfo::emptyTableReadsNothing()
{
    ProjectDbFixture db;
    QVERIFY(CreateProjectFile(db));
    ProjectInfo info(2, 2);
    info.setProjectName(QStringLiteral("kept"));
    // Having no project row is a success that changes nothing. The version row is missing as well,
    // but that leads to a refusal only when there is a project row to read.
    QCOMPARE(info.serialize(false, kInformationMembers, db.Connection()).code, Trevalo::ReturnSuccess);
    QCOMPARE(info.projectName(), QStringLiteral("kept"));

    // Without the table it is a failed statement, on reading and on writing.
    QVERIFY(db.Exec(QStringLiteral("DROP TABLE ProjectInformation")));
    QCOMPARE(info.serialize(false, kInformationMembers, db.Connection()).code, Trevalo::ReturnStatementFailed);
    QCOMPARE(info.serialize(true, kInformationMembers, db.Connection()).code, Trevalo::ReturnStatementFailed);
}

void TestProjectInfo::externalFile()
{
    ProjectInfo info(0, 0);
    QVERIFY(!info.serializeFromExternalFile(QStringLiteral("/nonexistent/folder/project.kvpr")));
    // The import opens its connection under a fixed name, which must be gone after a failure as
    // well as after a success, or it would be in the way of the next import.
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("loadExternalsDatabase")));

    QTemporaryDir dir;
    const QString notAProject = dir.filePath(QStringLiteral("notes.kvpr"));
    {
        // The inner block ends the life of the file object, so the text is flushed and the file
        // closed before the import opens it.
        QFile file(notAProject);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file exists and can be opened, so the import has to notice from the content that it
        // is no database.
        file.write("These are notes, not a database.\n");
    }
    QVERIFY(!info.serializeFromExternalFile(notAProject));
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("loadExternalsDatabase")));

    ProjectDbFixture db;
    QVERIFY(CreateProjectFile(db));
    ProjectInfo written(2, 2);
    FillEntry(written);
    QVERIFY(written.serialize(true, kInformationMembers, db.Connection()).IsSuccess());
    // The same entry has been through two failed imports and must still take a good file.
    QVERIFY(info.serializeFromExternalFile(db.Path()));
    QCOMPARE(info.projectName(), written.projectName());
    QCOMPARE(info.authorDateTimeUTC(), kAuthorDate);
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("loadExternalsDatabase")));
}

void TestProjectInfo::fillEntryTakesOverValidMembers()
{
    ProjectInfo info(2, 2);
    const QByteArray digest = info.passwordEncrypted();

    ProjectInfoRecord record(0);
    record.setProjectName(QStringLiteral("Renamed"));
    // Valid in the record but equal to the entry's own comment, so it must not show up in the
    // returned mask.
    record.setComment(info.comment());
    const quint64 changed = info.fillEntry(&record);
    // The name is an input of the digest, so the digest follows it.
    QCOMPARE(changed,
        quint64(ProjectInfoRecord::MemberProjectName | ProjectInfoRecord::MemberPasswordEncrypted
            | ProjectInfoRecord::MemberPasswordActive));
    QCOMPARE(info.projectName(), QStringLiteral("Renamed"));
    QVERIFY(info.passwordEncrypted() != digest);
    QVERIFY(!info.passwordActive());

    ProjectInfoRecord modifiedOnly(0);
    modifiedOnly.setModified(true);
    QCOMPARE(info.fillEntry(&modifiedOnly), quint64(ProjectInfoRecord::MemberModified));
    QVERIFY(info.modified());
    // The flag is already set, so the second call changes nothing and returns 0.
    QCOMPARE(info.fillEntry(&modifiedOnly), quint64(0));

    ProjectInfoRecord password(0);
    // Exactly 16 characters, the longest clear text that is accepted.
    password.setPasswordClearText(QStringLiteral("sixteen-chars-ok"));
    // Tests one bit rather than the whole mask, as the new password changes other members too.
    QVERIFY(info.fillEntry(&password) & ProjectInfoRecord::MemberPasswordEncrypted);
    QVERIFY(info.passwordActive());
    QVERIFY(info.checkPassword(QStringLiteral("sixteen-chars-ok")));

    QCOMPARE(info.fillEntry(nullptr), quint64(0));
}

void TestProjectInfo::fillEntryRefusesWhatItMustNotChange()
{
    ProjectInfo info(2, 2);
    info.setPasswordClearText(QStringLiteral("old"));
    info.recreatePassword();

    ProjectInfoRecord version(0);
    version.setDbVersion(9, 9);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Changing DBVersion is not allowed"));
    // The result 0 tells the caller that nothing was taken over, although the record had a valid
    // member.
    QCOMPARE(info.fillEntry(&version), quint64(0));
    QCOMPARE(info.dbVersionString(), QStringLiteral("2.2"));

    ProjectInfoRecord tooLong(0);
    // 17 characters, one too many. The old clear text and its digest both have to stay in force.
    tooLong.setPasswordClearText(QStringLiteral("seventeen-chars-x"));
    info.fillEntry(&tooLong);
    QCOMPARE(info.passwordClearText(), QStringLiteral("old"));
    QVERIFY(info.checkPassword(QStringLiteral("old")));

    ProjectInfoRecord disable(0);
    // A password is removed by an empty clear text and a new digest, not by this flag.
    disable.setPasswordActive(false);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Disabling password is not allowed"));
    info.fillEntry(&disable);
    QVERIFY(info.passwordActive());

    ProjectInfoRecord emptyDigest(0);
    // The member is valid but empty; taking it over would leave the entry without any digest.
    emptyDigest.setPasswordEncrypted(QByteArray());
    info.fillEntry(&emptyDigest);
    QVERIFY(!info.passwordEncrypted().isEmpty());
}

void TestProjectInfo::fillRecordNeverHandsOutTheClearText()
{
    ProjectInfo info(2, 2);
    FillEntry(info);

    // For fillRecord() the mask of the record is the request: members without a bit are not
    // filled.
    ProjectInfoRecord record(ProjectInfoRecord::MemberProjectName | ProjectInfoRecord::MemberPasswordClearText
        | ProjectInfoRecord::MemberPasswordActive | ProjectInfoRecord::MemberDbVersion);
    // The entry does hold the clear text at this point. The request for it is only logged, and the
    // rest of the record is still filled.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Reading decrypted password is not allowed"));
    QVERIFY(info.fillRecord(&record));
    QCOMPARE(record.projectName(), info.projectName());
    QVERIFY(record.passwordClearText().isEmpty());
    QVERIFY(record.passwordActive());
    QCOMPARE(record.dbVersionString(), QStringLiteral("2.2"));
    // The entry has a comment, but it was not asked for, so its bit stays unset.
    QVERIFY(!record.checkValidMembers(ProjectInfoRecord::MemberComment));
    QVERIFY(!info.fillRecord(nullptr));
}

void TestProjectInfo::assignmentCopiesEveryValue()
{
    ProjectInfo source(2, 2);
    FillEntry(source);
    // Starts at version 0.0, so the 2.2 below shows that even the database version is copied,
    // which fillEntry() refuses to change.
    ProjectInfo target(0, 0);
    target = source;
    QCOMPARE(target.projectName(), source.projectName());
    QCOMPARE(target.passwordEncrypted(), source.passwordEncrypted());
    // Assignment between two entries copies the clear text, while fillRecord() withholds it.
    QCOMPARE(target.passwordClearText(), QStringLiteral("secret"));
    QCOMPARE(target.dbVersionString(), QStringLiteral("2.2"));
    QCOMPARE(target.appVersionTrevaloString(), QStringLiteral("10.14.1"));
}

// Runs the slots under a QCoreApplication, without a GUI. The moc output has to be included after
// the class because Q_OBJECT is used in a source file.
QTEST_GUILESS_MAIN(TestProjectInfo)
#include "tst_projectinfo.moc"
