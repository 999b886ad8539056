/*
 * Checks the record base class and ProjectInfoRecord in memory, then the version reads and writes
 * of ProjectInfo against a project database. The first tests follow the bit mask that says which
 * members hold a value: setters add bits, clearing takes them away, and copies carry the mask
 * along. The later tests build a ProjectDbFixture with just the tables they need and call a const
 * ProjectInfo through the fixture's connection name. A failed read is recognised by the version
 * 255.255 together with a false flag.
 */
#include "Project/Data/ProjectInfo.h"
#include "Project/Data/ProjectInfoRecord.h"

#include "ProjectDbFixture.h"

#include <QtTest>

using kelvon::CoreLib::DataTypes::VersionNumber;
using Q5577::DataModel::ProjectInfo;
using Q5577::DataModel::ProjectInfoRecord;
using Q5577::DataModel::Record_Abstract;

namespace
{

// The third number is left out, so comparisons through this text see major and minor only.
QString VersionText(const VersionNumber& version)
{
    return QStringLiteral("%1.%2").arg(version.GetMajor()).arg(version.GetMinor());
}

} // namespace

// Qt Test runs a slot ending in _data first, then the slot of the same name without the suffix
// once for each row it added.
class TestDataModelRecords : public QObject
{
    Q_OBJECT

private slots:
    void validMembers();
    void baseMemberValues();
    void valueList();
    void equality();
    void copiesAreDeep();
    void programVersionTexts_data();
    void programVersionTexts();
    void readDbVersion_data();
    void readDbVersion();
    void readTableVersions_data();
    void readTableVersions();
    void writeTableVersionsNeverChangesARow();
    void closedDatabaseGivesTheFailureResults();
};

void TestDataModelRecords::validMembers()
{
    // With one argument the number is the mask and the type stays -1; with two arguments the type
    // comes first.
    Record_Abstract record(0x1000);
    QCOMPARE(record.type(), -1);
    QVERIFY(record.checkValidMembers(0x1000));
    // The check wants all the bits asked for: 0x1000 alone does not satisfy 0x1001 until
    // setUniqueId() adds 0x1.
    QVERIFY(!record.checkValidMembers(0x1001));
    record.setUniqueId(7);
    QVERIFY(record.checkValidMembers(0x1001));
    QVERIFY(record.isValid(0x1));

    record.removeValidMembers(0x1000);
    QCOMPARE(record.validMembers(), quint64(0x1));
    // Bit 32 shows that the mask is wider than 32 bits; a narrower one would drop it and leave
    // 0x1.
    record.addValidMembers(0x100000000ULL);
    QCOMPARE(record.validMembers(), quint64(0x100000001ULL));
    record.clearValidMembers();
    QCOMPARE(record.validMembers(), quint64(0));
}

void TestDataModelRecords::baseMemberValues()
{
    Record_Abstract record(10, 0);
    // The flag is true, but without its bit it is not a value.
    QVERIFY(record.isSerializable());
    QVERIFY(!record.memberValue(Record_Abstract::MemberSerializable).isValid());

    // The generic setter changes the value and sets its bit too, so memberValue() now returns it.
    QVERIFY(record.setMemberValue(Record_Abstract::MemberSerializable, false));
    QCOMPARE(record.memberValue(Record_Abstract::MemberSerializable), QVariant(false));
    QVERIFY(record.setMemberValue(Record_Abstract::MemberUniqueId, 12));
    QCOMPARE(record.memberValue(Record_Abstract::MemberUniqueId), QVariant(12));
    // 0x2 is no member of the base class, so writing and reading it both fail.
    QVERIFY(!record.setMemberValue(0x2, QStringLiteral("comment")));
    QVERIFY(!record.memberValue(0x2).isValid());
}

void TestDataModelRecords::valueList()
{
    Record_Abstract record(0);
    QList<QVariant> values;
    QVERIFY(!record.hasValueList());
    QVERIFY(!record.valueList(values));
    QVERIFY(!record.removeFromValueList(1));

    QVERIFY(record.addToValueList(1));
    QVERIFY(record.addToValueList(2));
    QVERIFY(record.addToValueList(1));
    QVERIFY(record.checkValidMembers(Record_Abstract::MemberValueList));
    // Duplicates are kept, and removing takes out the first match only: 1, 2, 1 becomes 2, 1.
    QVERIFY(record.removeFromValueList(1));
    QVERIFY(record.valueList(values));
    QCOMPARE(values, (QList<QVariant>{2, 1}));
    QVERIFY(!record.removeFromValueList(3));

    // Clearing takes the member's bit away with the list, so the record no longer claims to hold
    // one.
    record.clearValueList();
    QVERIFY(!record.hasValueList());
    QVERIFY(!record.checkValidMembers(Record_Abstract::MemberValueList));
}

void TestDataModelRecords::equality()
{
    Record_Abstract first(3, 0);
    Record_Abstract second(3, 0);
    first.setUniqueId(1);
    second.setUniqueId(1);
    // Equal type and unique id are not enough: without value lists the two records differ.
    QVERIFY(!(first == second));

    first.addToValueList(QStringLiteral("a"));
    second.addToValueList(QStringLiteral("a"));
    QVERIFY(first == second);
    second.addToValueList(QStringLiteral("b"));
    QVERIFY(first != second);

    // Id and list match those of the first record, so only the type can make the difference.
    Record_Abstract otherType(4, 0);
    otherType.setUniqueId(1);
    otherType.addToValueList(QStringLiteral("a"));
    QVERIFY(first != otherType);
}

void TestDataModelRecords::copiesAreDeep()
{
    ProjectInfoRecord original(0);
    original.setProjectName(QStringLiteral("Arena"));
    original.setSerializable(false);
    original.addToValueList(5);

    ProjectInfoRecord copy(original);
    QVERIFY(copy.parent() == nullptr);
    QCOMPARE(copy.projectName(), QStringLiteral("Arena"));
    QCOMPARE(copy.validMembers(), original.validMembers());
    QCOMPARE(copy.isSerializable(), false);
    QCOMPARE(copy.type(), 10);
    // Not set in this test: the record has the unique id 1 from its construction.
    QCOMPARE(copy.uniqueId(), QVariant(1));
    // The list grows after the copy was made; a shared list would now show 5 and 6 in the copy.
    original.addToValueList(6);
    QList<QVariant> values;
    QVERIFY(copy.valueList(values));
    QCOMPARE(values, QList<QVariant>{5});

    // A record without a list drops the list of the one it is assigned to.
    ProjectInfoRecord withoutList(0);
    copy = withoutList;
    QVERIFY(!copy.hasValueList());

    // Records travel in variants under their registered name.
    QVERIFY(QMetaType::type("ProjectInfoRecord") != QMetaType::UnknownType);
    const QVariant variant = QVariant::fromValue(original);
    QCOMPARE(variant.value<ProjectInfoRecord>().projectName(), QStringLiteral("Arena"));
}

// The same text goes to both parsers. Program versions take exactly three numbers and database
// versions exactly two, so no row is accepted by both.
void TestDataModelRecords::programVersionTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("program");
    QTest::addColumn<bool>("database");

    QTest::newRow("three numbers") << "10.14.1" << true << false;
    QTest::newRow("two numbers") << "2.2" << false << true;
    QTest::newRow("trailing dot after two numbers") << "10.14." << false << false;
    QTest::newRow("four numbers") << "1.2.3.4" << false << false;
    QTest::newRow("letters") << "a.b.c" << false << false;
    // 256 is one more than eight bits can hold; as a program version the text lacks its third
    // number.
    QTest::newRow("database major out of range") << "256.0" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void TestDataModelRecords::programVersionTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, program);
    QFETCH(bool, database);

    ProjectInfoRecord record(0);
    record.setAppVersionTrevalo(3, 4, 5);
    record.setDbVersion(1, 1);
    // Only the bits are cleared; 3.4.5 and 1.1 stay in the record. The bit checked below can then
    // come only from the text setter, and a refused text must leave the old numbers standing.
    record.clearValidMembers();

    QCOMPARE(record.setAppVersionTrevalo(text), program);
    QCOMPARE(record.checkValidMembers(ProjectInfoRecord::MemberAppVersionTrevalo), program);
    QCOMPARE(record.appVersionTrevaloString(), program ? text : QStringLiteral("3.4.5"));
    QCOMPARE(record.setAppVersion(text), program);

    QCOMPARE(record.setDbVersion(text), database);
    QCOMPARE(record.dbVersionString(), database ? text : QStringLiteral("1.1"));
}

void TestDataModelRecords::readDbVersion_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");

    QTest::newRow("2.2") << QVariant(QStringLiteral("2.2")) << true << "2.2";
    QTest::newRow("one part") << QVariant(QStringLiteral("2")) << false << "255.255";
    QTest::newRow("three parts") << QVariant(QStringLiteral("2.2.0")) << false << "255.255";
    QTest::newRow("first part not a number") << QVariant(QStringLiteral("x.3")) << false << "255.255";
    // 300 cut to eight bits would be 300 - 256 = 44 and read as a plausible 44.1.
    QTest::newRow("major 300 is refused, not wrapped") << QVariant(QStringLiteral("300.1")) << false << "255.255";
    QTest::newRow("NULL") << QVariant() << false << "255.255";
}

void TestDataModelRecords::readDbVersion()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, ok);
    QFETCH(QString, expected);

    ProjectDbFixture db;
    QVERIFY(db.CreateTables({ProjectDbFixture::ProjectInformationSchema}));
    QVERIFY(db.Exec(
        QStringLiteral("INSERT INTO ProjectInformation (AuthorDateTime, DbVersion) VALUES ('x', ?)"), {stored}));

    const ProjectInfo entry(0, 0);
    // Starts as the opposite of the expected flag, so the comparison fails if the read never
    // writes it.
    bool read = !ok;
    QCOMPARE(VersionText(entry.readDbVersion(db.Connection(), &read)), expected);
    QCOMPARE(read, ok);
}

void TestDataModelRecords::readTableVersions_data()
{
    QTest::addColumn<bool>("withRow");
    QTest::addColumn<QVariant>("minor");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");

    QTest::newRow("stored row") << true << QVariant(0) << true << "3.0";
    QTest::newRow("no row") << false << QVariant(0) << false << "255.255";
    QTest::newRow("minor not a number") << true << QVariant(QStringLiteral("one")) << false << "255.255";
    // 256 cut to eight bits would be 0, giving the same 3.0 as the good row.
    QTest::newRow("minor 256 is refused, not wrapped") << true << QVariant(256) << false << "255.255";
}

void TestDataModelRecords::readTableVersions()
{
    QFETCH(bool, withRow);
    QFETCH(QVariant, minor);
    QFETCH(bool, ok);
    QFETCH(QString, expected);

    ProjectDbFixture db;
    QVERIFY(db.CreateTables({ProjectDbFixture::TableVersionsSchema}));
    if (withRow)
    {
        QVERIFY(db.SetTableVersion(QStringLiteral("ProjectInformation"), 3, minor));
    }
    const ProjectInfo entry(0, 0);
    bool read = !ok;
    // A null name stands for the entry's own table, ProjectInformation.
    QCOMPARE(VersionText(entry.readTableVersions(db.Connection(), nullptr, &read)), expected);
    QCOMPARE(read, ok);
    const QString other = QStringLiteral("Snapshots");
    // No row has this name, so the read fails even where the entry's own row is good. The flag
    // argument may be left out.
    QCOMPARE(VersionText(entry.readTableVersions(db.Connection(), &other)), QStringLiteral("255.255"));
}

void TestDataModelRecords::writeTableVersionsNeverChangesARow()
{
    ProjectDbFixture db;
    QVERIFY(db.CreateTables({ProjectDbFixture::TableVersionsSchema}));
    const ProjectInfo entry(0, 0);
    // The first write adds the row. The second finds it there, returns false and leaves 3.0 in
    // place.
    QVERIFY(entry.writeTableVersions(VersionNumber(3, 0, 0), db.Connection()));
    QVERIFY(!entry.writeTableVersions(VersionNumber(4, 1, 0), db.Connection()));
    QCOMPARE(VersionText(entry.readTableVersions(db.Connection())), QStringLiteral("3.0"));

    const QString snapshots = QStringLiteral("Snapshots");
    // Another name gets a row of its own, whatever is stored for ProjectInformation.
    QVERIFY(entry.writeTableVersions(VersionNumber(2, 0, 0), db.Connection(), &snapshots));
    QCOMPARE(db.Scalar(QStringLiteral("SELECT VersionMajor FROM TableVersions WHERE Name = 'Snapshots'")).toInt(), 2);
}

void TestDataModelRecords::closedDatabaseGivesTheFailureResults()
{
    ProjectDbFixture db;
    QVERIFY(db.CreateTables({ProjectDbFixture::TableVersionsSchema, ProjectDbFixture::ProjectInformationSchema}));
    db.Close();
    const ProjectInfo entry(0, 0);
    // True beforehand, so the first read has to reset it.
    bool ok = true;
    QCOMPARE(VersionText(entry.readDbVersion(db.Connection(), &ok)), QStringLiteral("255.255"));
    QVERIFY(!ok);
    QCOMPARE(VersionText(entry.readTableVersions(db.Connection(), nullptr, &ok)), QStringLiteral("255.255"));
    QVERIFY(!ok);
    QVERIFY(!entry.writeTableVersions(VersionNumber(3, 0, 0), db.Connection()));

    // The expected warning must be registered before the call that logs it; the test fails if it
    // does not arrive.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Trying to serialize in unknown database connection"));
    QVERIFY(!entry.writeTableVersions(VersionNumber(3, 0, 0), QString()));
}

// The tests need no GUI, so this main function creates a QCoreApplication. The moc file is
// included here because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestDataModelRecords)
#include "tst_datamodelrecords.moc"
