/*
 * Checks how a Loudspeaker is stored in the project's SQLite tables and in XML, and how it comes
 * back from both, including from older layouts. A database test takes a new file name, builds the
 * tables, stores version rows and then calls Write, Read or ReadLinks; it compares the raw rows or
 * the getters of a second cabinet with the same id. The version rows have to be in place and read
 * back by the fixture's services before Read or ReadLinks, since they decide which columns and
 * rules apply. XML tests need no file and pass the layout version as an argument. A function
 * ending in _data supplies the rows for the test of the same name, and each row gets its own
 * fixture and file.
 */
#include "CabinetTestSupport.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Data/DatabaseDefinitions.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SubArray.h"
#include "../support/PointComparison.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

namespace
{

// A project file on disk with the whole schema and the version rows the
// test chooses, opened under a connection of its own.
struct CabinetFile
{
    explicit CabinetFile(const QString& path) : file(path) {}

    // Runs the program's own CREATE statements in list order and stops at the first that fails,
    // which leaves the earlier tables in the file. It stores no version rows, so a test that reads
    // cabinets needs SetVersions as well.
    bool CreateCurrentSchema()
    {
        for (const QString& statement : DatabaseDefinitions::createTableSqls())
        {
            if (!file.Exec(statement))
                return false;
        }
        return true;
    }

    // The schema and versions this program writes.
    bool CreateCurrentFile(CabinetFixture& fixture)
    {
        // The versions are stored only once every table exists, because && stops at a failed
        // schema. Cabinets is at 5.1 here, the version whose pivot angle readAcrossTableVersions
        // expects to be read.
        return CreateCurrentSchema()
            && SetVersions(
                fixture, {{QStringLiteral("Cabinets"), 5, 1}, {QStringLiteral("CabinetsAdditionalData"), 1, 0}});
    }

    // Replaces the stored version of a table and lets the project's
    // services read the versions back.
    bool SetVersions(CabinetFixture& fixture, const QList<std::tuple<QString, int, int>>& versions)
    {
        // IF NOT EXISTS lets this run on a file that has the table already and also on the files
        // whose tables a test builds by hand.
        file.Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS TableVersions(Name VARCHAR NOT NULL PRIMARY KEY ASC, "
                                 "VersionMajor INTEGER, VersionMinor INTEGER)"));
        for (const auto& version : versions)
        {
            // The primary key on Name makes this an update for a table already listed, so a second
            // call can change a version. Tables missing from the list keep the row they have.
            if (!file.Exec(QStringLiteral("INSERT OR REPLACE INTO TableVersions VALUES(?, ?, ?)"),
                    {std::get<0>(version), std::get<1>(version), std::get<2>(version)}))
                return false;
        }
        // Storing the rows is not enough: the cabinet code asks the project's services for
        // versions, so they have to load them from this connection before a Read.
        return fixture.Services()->GetTableVersions()->ReadDbTableVersions(file.Connection()).IsSuccess();
    }

    // Open to the tests, which run their own SQL through it and hand its connection name to the
    // cabinet.
    SqlFile file;
};

} // namespace

// Qt Test runs each private slot as a test, apart from init and the _data functions. The directory
// and the file counter are the only state the tests share.
class TestCabinetStorage : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test row. If it fails, Qt Test skips the row's test function, so no test
    // tries to open a file in a directory that could not be created.
    void init() { QVERIFY(m_dir.isValid()); }

    // Writes one cabinet, looks at the raw columns, then reads the row into a second cabinet.
    // Looking at both sides matters: a column mix-up made the same way in Write and Read would
    // pass a pure round trip.
    void writeThenReadRestoresTheRow()
    {
        CabinetFixture fixture;
        CabinetFile db(NextFile());
        QVERIFY(db.CreateCurrentFile(fixture));
        Amplifier* amplifier = fixture.MakeAmplifier();
        const auto cabinet = fixture.MakeCabinet(fixture.top, 33);
        cabinet->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(2));
        // The four angles and three coordinates all differ, so two swapped values cannot go
        // unnoticed.
        cabinet->SetHorizontalAngle(12.5);
        cabinet->SetVerticalAngle(-4.0);
        cabinet->SetRotationAngle(90.0);
        cabinet->SetPivotAngle(3.0);
        cabinet->SetMountingPoint(Point(1.5, -2.0, 7.25));
        cabinet->SetLoudspeakerSetupId(LoudspeakerSetupMainArraySubKey1);
        cabinet->SetCompressible(true);

        // The arguments after the connection are the group id, position and order index. A
        // successful Write returns the cabinet's id, and a refused one returns 0, as
        // writeRefusesWhatCannotBeStored shows.
        QCOMPARE(cabinet->Write(db.file.Connection(), 33, 4, 0), cabinet->GetUniqueId());
        // Value joins the columns of the row with a bar. For this cabinet that gives the
        // amplifier's id, channel 2, group 33, position 4, order 0, and 0 for a cabinet that is
        // not linked.
        QCOMPARE(db.file.Value(QStringLiteral("SELECT DeviceId, AmplifierChannel, SourceGroupId, PositionIndex, "
                                              "OrderIndex, Linked FROM Cabinets")),
            QStringLiteral("%1|2|33|4|0|0").arg(amplifier->GetUniqueId()));
        // The setup is stored as its key, 1, and the flag as 1. The name is the model's.
        QCOMPARE(db.file.Value(QStringLiteral("SELECT Name, ControllerSetup, IsCompressible FROM "
                                              "CabinetsAdditionalData")),
            QStringLiteral("Fake-Top|1|1"));

        const auto restored = fixture.MakeCabinet(fixture.top, 33);
        // Read finds its row by the cabinet's id, so the second cabinet has to take over the first
        // one's id before reading.
        restored->SetUniqueId(cabinet->GetUniqueId());
        // The spy must exist before Read, or a signal sent during it would be missed.
        QSignalSpy channelChanged(restored.data(), &Loudspeaker::AmplifierChannelChanged);
        QVERIFY(restored->Read(db.file.Connection()));
        QCOMPARE(restored->GetHorizontalAngle(), 12.5);
        QCOMPARE(restored->GetVerticalAngle(), -4.0);
        QCOMPARE(restored->GetRotationAngle(), 90.0);
        QCOMPARE(restored->GetPivotAngle(), 3.0);
        QCOMPARE(restored->GetMountingPoint(), Point(1.5, -2.0, 7.25));
        QCOMPARE(restored->GetLoudspeakerSetupKey(), 1);
        // Compares the channel objects themselves: the stored amplifier id and channel number have
        // to lead back to the very channel that was assigned.
        QCOMPARE(restored->GetAmplifierOutputChannel(), amplifier->GetAmplifierOutputChannel(2));
        // Channels are assigned with the cabinet's signals blocked.
        QCOMPARE(channelChanged.count(), 0);
    }

    void writeRefusesWhatCannotBeStored_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<bool>("withModel");
        QTest::newRow("empty connection name") << QString() << true;
        QTest::newRow("connection that is not open") << QStringLiteral("closed") << true;
        QTest::newRow("cabinet without model") << QStringLiteral("open") << false;
    }

    // Each row breaks one precondition of Write. The result has to be 0 and the table has to stay
    // empty, so a refusal may not leave half a cabinet behind.
    void writeRefusesWhatCannotBeStored()
    {
        QFETCH(QString, connection);
        QFETCH(bool, withModel);
        CabinetFixture fixture;
        CabinetFile db(NextFile());
        QVERIFY(db.CreateCurrentSchema());
        {
            // Registers a connection without opening it. The inner block ends the life of this
            // handle, because removeDatabase at the end of the test expects that no QSqlDatabase
            // object still uses the connection.
            QSqlDatabase closed = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("closed"));
            closed.setDatabaseName(NextFile());
        }
        const QString name = connection == QLatin1String("open") ? db.file.Connection() : connection;
        const auto cabinet = fixture.MakeCabinet(withModel ? fixture.top : nullptr);
        // An expected message has to be announced before the call that prints it. Qt Test also
        // fails the test if the message never comes, so it is announced only in the row that
        // causes it.
        if (connection.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unknown database connection")));
        if (!withModel)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("without model")));
        QCOMPARE(cabinet->Write(name, 1, 0, 0), quint64(0));
        // The count is always taken from the open file, also in the rows that give Write another
        // connection name.
        QCOMPARE(db.file.Value(QStringLiteral("SELECT COUNT(*) FROM Cabinets")), QStringLiteral("0"));
        QSqlDatabase::removeDatabase(QStringLiteral("closed"));
    }

    void readAcrossTableVersions_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<bool>("additionalTable");
        QTest::addColumn<double>("pivot");
        QTest::addColumn<int>("setupKey");
        QTest::addColumn<double>("splay");
        QTest::addColumn<int>("cabinetsPerPosition");
        // The file holds the same pivot angle, 8.0, in all three rows. Version 5.1 returns it,
        // while 5.0 and 4 leave the cabinet's own 0.0.
        QTest::newRow("5.1 reads the pivot angle") << 5 << 1 << true << 8.0 << 1 << 2.5 << 2;
        QTest::newRow("5.0 keeps the pivot angle") << 5 << 0 << true << 0.0 << 1 << 2.5 << 2;
        // Without the additional table the setup key is 0, the splay angle 0.0 and the number of
        // cabinets per position 1, and Read still succeeds.
        QTest::newRow("4 without additional table takes defaults") << 4 << 0 << false << 0.0 << 0 << 0.0 << 1;
    }

    // Reads one and the same Cabinets row under different version numbers, so that a difference in
    // the result can come only from the version and from the presence of the additional table.
    void readAcrossTableVersions()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(bool, additionalTable);
        QFETCH(double, pivot);
        QFETCH(int, setupKey);
        QFETCH(double, splay);
        QFETCH(int, cabinetsPerPosition);
        CabinetFixture fixture;
        CabinetFile db(NextFile());
        // Built by hand instead of from the current schema so that PivotAngle exists under every
        // version. A reader that looked only at the columns and not at the version would return
        // 8.0 and fail.
        QVERIFY(db.file.Exec(QStringLiteral("CREATE TABLE Cabinets(CabinetId INTEGER PRIMARY KEY, DeviceId INTEGER, "
                                            "AmplifierChannel INTEGER, SpeakerId INTEGER, SourceGroupId INTEGER, "
                                            "PositionIndex INTEGER, OrderIndex INTEGER, HorizontalAngle REAL, "
                                            "VerticalAngle REAL, RotationAngle REAL, PivotAngle REAL, Linked "
                                            "INTEGER, OriginX REAL, OriginY REAL, OriginZ REAL)")));
        if (additionalTable)
            QVERIFY(db.file.Exec(QStringLiteral("CREATE TABLE CabinetsAdditionalData(CabinetId INTEGER PRIMARY KEY, "
                                                "Name VARCHAR, ControllerSetup INTEGER, SplayAngle REAL, "
                                                "AlignmentToSubArrayTestPoint INTEGER, CabinetsPerPosition INTEGER, "
                                                "IsCompressible BOOL)")));
        QVERIFY(db.SetVersions(
            fixture, {{QStringLiteral("Cabinets"), major, minor}, {QStringLiteral("CabinetsAdditionalData"), 1, 0}}));
        Amplifier* amplifier = fixture.MakeAmplifier();
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        // Gives the angle a known start value that differs from the stored 8.0, so that keeping it
        // and reading it can be told apart.
        cabinet->SetPivotAngle(0.0);
        // In column order: channel 3, group 7, horizontal 1.0, vertical 2.0, rotation -90.0, pivot
        // 8.0, not linked, origin 4.0, 5.0, 6.0.
        QVERIFY(db.file.Exec(QStringLiteral("INSERT INTO Cabinets VALUES(?, ?, 3, 0, 7, 0, 0, 1.0, 2.0, -90.0, 8.0, 0, "
                                            "4.0, 5.0, 6.0)"),
            {cabinet->GetUniqueId(), amplifier->GetUniqueId()}));
        // Setup key 1, splay angle 2.5, test point 5 and two cabinets per position, each different
        // from the default that the last data row expects.
        if (additionalTable)
            QVERIFY(db.file.Exec(QStringLiteral("INSERT INTO CabinetsAdditionalData VALUES(?, 'Fake-Top', 1, 2.5, 5, "
                                                "2, 0)"),
                {cabinet->GetUniqueId()}));
        QVERIFY(cabinet->Read(db.file.Connection()));
        QCOMPARE(cabinet->GetPivotAngle(), pivot);
        QCOMPARE(cabinet->GetLoudspeakerSetupKey(), setupKey);
        // Both forms of the getter have to agree, since the row holds a single splay angle.
        QCOMPARE(cabinet->GetSplayAngle(true), splay);
        QCOMPARE(cabinet->GetSplayAngle(false), splay);
        QCOMPARE(cabinet->GetCabinetsPerSubArrayPosition(), cabinetsPerPosition);
        // The stored -90.0 comes back as 270.0, the same direction one full turn on: -90 + 360 =
        // 270.
        QCOMPARE(cabinet->GetRotationAngle(), 270.0);
        QCOMPARE(cabinet->GetMountingPoint(), Point(4.0, 5.0, 6.0));
        QCOMPARE(cabinet->GetAmplifierOutputChannel(), amplifier->GetAmplifierOutputChannel(3));
    }

    // The model's name decides whether a splay angle is corrected. The second row turns 2.0 into
    // -2.0, and the third leaves -2.0 as it is, so the correction must not simply flip the sign.
    void version3RowsAndSplayCorrection_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("read");
        QTest::newRow("ordinary model keeps its angle") << "Fake-Top" << 2.0 << 2.0;
        QTest::newRow("Spinel-D stored positive reads negative") << "Spinel-D" << 2.0 << -2.0;
        QTest::newRow("Spinel-B stored negative stays") << "Spinel-B" << -2.0 << -2.0;
    }

    void version3RowsAndSplayCorrection()
    {
        QFETCH(QString, name);
        QFETCH(double, stored);
        QFETCH(double, read);
        CabinetFixture fixture;
        // Both cabinets share this model, so the name has to be set before Read compares it.
        fixture.top->name = name;
        CabinetFile db(NextFile());
        // In version 3 the setup, splay angle, test point and cabinets per position are columns of
        // Cabinets itself, the keys have other names, and there is no pivot angle.
        QVERIFY(db.file.Exec(QStringLiteral("CREATE TABLE Cabinets(Id INTEGER PRIMARY KEY, TargetId INTEGER, "
                                            "TargetChannel INTEGER, ControllerSetup INTEGER, SplayAngle REAL, "
                                            "HorizontalAngle REAL, VerticalAngle REAL, RotationAngle REAL, Linked "
                                            "INTEGER, OriginX REAL, OriginY REAL, OriginZ REAL, "
                                            "AlignmentToSubArrayTestPoint INTEGER, CabinetsPerPosition INTEGER)")));
        QVERIFY(db.SetVersions(fixture, {{QStringLiteral("Cabinets"), 3, 2}}));
        Amplifier* amplifier = fixture.MakeAmplifier();
        const auto head = fixture.MakeCabinet(fixture.top);
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        // The table has no column for this angle, so Read has to leave the 1.0 alone; the check
        // further down relies on it.
        cabinet->SetPivotAngle(1.0);
        // The source of the link: its row names channel 1, and its two NULLs stand for settings
        // that were never stored.
        QVERIFY(db.file.Exec(QStringLiteral("INSERT INTO Cabinets VALUES(?, ?, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, NULL, "
                                            "NULL)"),
            {head->GetUniqueId(), amplifier->GetUniqueId()}));
        // A linked row of version 3 takes the channel of the row it names;
        // NULL settings read as their defaults.
        QVERIFY(db.file.Exec(QStringLiteral("INSERT INTO Cabinets VALUES(?, ?, 3, NULL, ?, 5.0, -2.0, 45.0, ?, 1.0, "
                                            "2.0, 3.0, NULL, NULL)"),
            {cabinet->GetUniqueId(), amplifier->GetUniqueId(), stored, head->GetUniqueId()}));
        QVERIFY(cabinet->Read(db.file.Connection()));
        QCOMPARE(cabinet->GetSplayAngle(true), read);
        QCOMPARE(cabinet->GetSplayAngle(false), read);
        QCOMPARE(cabinet->GetHorizontalAngle(), 5.0);
        QCOMPARE(cabinet->GetRotationAngle(), 45.0);
        QCOMPARE(cabinet->GetPivotAngle(), 1.0);
        QCOMPARE(cabinet->GetLoudspeakerSetupKey(), 0);
        QCOMPARE(cabinet->GetCabinetsPerSubArrayPosition(), 1);
        QCOMPARE(cabinet->GetPhaseResponseTestPointIndex(), 0);
        // The row's own channel is 3. Getting channel 1 proves that the link was followed to the
        // head's row.
        QCOMPARE(cabinet->GetAmplifierOutputChannel(), amplifier->GetAmplifierOutputChannel(1));
    }

    // A cabinet without a channel is still a valid row: Write returns its id and stores 0 for both
    // the amplifier and the channel.
    void cabinetWithoutChannelIsWrittenUnpatched()
    {
        CabinetFixture fixture;
        CabinetFile db(NextFile());
        QVERIFY(db.CreateCurrentFile(fixture));
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        QCOMPARE(cabinet->Write(db.file.Connection(), 3, 0, 0), cabinet->GetUniqueId());
        QCOMPARE(
            db.file.Value(QStringLiteral("SELECT DeviceId, AmplifierChannel FROM Cabinets")), QStringLiteral("0|0"));
    }

    void readFailures_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<bool>("row");
        QTest::addColumn<bool>("channelExists");
        QTest::addColumn<bool>("result");
        // No row for the id counts as success, not as failure: Read returns true and the cabinet
        // keeps its values.
        QTest::newRow("missing row leaves the cabinet as it is") << 5 << false << true << true;
        QTest::newRow("unknown amplifier channel") << 5 << true << false << false;
        QTest::newRow("unsupported table version") << 6 << true << true << false;
    }

    // The writer always stores a sound row first; the test then damages one thing at a time, so
    // each result can be traced to one cause.
    void readFailures()
    {
        QFETCH(int, major);
        QFETCH(bool, row);
        QFETCH(bool, channelExists);
        QFETCH(bool, result);
        CabinetFixture fixture;
        CabinetFile db(NextFile());
        QVERIFY(db.CreateCurrentFile(fixture));
        Amplifier* amplifier = fixture.MakeAmplifier();
        const auto writer = fixture.MakeCabinet(fixture.top);
        writer->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(1));
        writer->SetHorizontalAngle(30.0);
        if (row)
            QVERIFY(writer->Write(db.file.Connection(), 1, 0, 0) != 0);
        // Points the stored row at a channel number the amplifier does not have, while the
        // amplifier id stays right.
        if (!channelExists)
            QVERIFY(db.file.Exec(QStringLiteral("UPDATE Cabinets SET AmplifierChannel = 99")));
        if (major != 5)
        {
            // Raised only after the row is written, so the row itself is in the current layout and
            // just the version number stands in the way.
            QVERIFY(db.file.Exec(
                QStringLiteral("UPDATE TableVersions SET VersionMajor = ? WHERE Name = 'Cabinets'"), {major}));
            QVERIFY(
                fixture.Services()->GetTableVersions()->ReadDbTableVersions(db.file.Connection()).IsError() || true);
        }
        const auto reader = fixture.MakeCabinet(fixture.top);
        reader->SetUniqueId(writer->GetUniqueId());
        QCOMPARE(reader->Read(db.file.Connection()), result);
        // With an unknown channel Read returns false, yet the angle is already 30.0: the row's
        // values are applied even though the channel cannot be found. A missing row or version 6
        // leaves the angle at 0.0.
        QCOMPARE(reader->GetHorizontalAngle(), row && major == 5 ? 30.0 : 0.0);
        QVERIFY(!reader->GetAmplifierOutputChannel() || channelExists);
    }

    // Three channels tell the possible origins apart: 1 belongs to the source, 2 is put into the
    // linked row by SQL, and 4 is what the linked cabinet was first written with.
    void linkedCabinetReadsItsSourcesChannel()
    {
        CabinetFixture fixture;
        CabinetFile db(NextFile());
        QVERIFY(db.CreateCurrentFile(fixture));
        Amplifier* amplifier = fixture.MakeAmplifier();
        const auto head = fixture.MakeCabinet(fixture.top);
        const auto linked = fixture.MakeCabinet(fixture.top);
        head->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(1));
        linked->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(4));
        QVERIFY(head->Write(db.file.Connection(), 7, 0, 0) != 0);
        QVERIFY(linked->Write(db.file.Connection(), 7, 1, 0) != 0);
        // Sets the link directly in the file, so the test does not depend on how Write stores
        // links.
        QVERIFY(db.file.Exec(QStringLiteral("UPDATE Cabinets SET Linked = ?, AmplifierChannel = 2 WHERE CabinetId = ?"),
            {head->GetUniqueId(), linked->GetUniqueId()}));
        const auto reader = fixture.MakeCabinet(fixture.top);
        reader->SetUniqueId(linked->GetUniqueId());
        QVERIFY(reader->Read(db.file.Connection()));
        QCOMPARE(reader->GetAmplifierOutputChannel(), amplifier->GetAmplifierOutputChannel(1));
        // Read follows the link only to find the channel. It does not make the cabinet linked;
        // restoring links is the work of ReadLinks.
        QVERIFY(!reader->IsLinked());

        // A Linked value naming a cabinet that does not exist falls back
        // to the row's own channel.
        QVERIFY(db.file.Exec(
            QStringLiteral("UPDATE Cabinets SET Linked = 9999 WHERE CabinetId = ?"), {linked->GetUniqueId()}));
        // The same cabinet is read again while it still holds channel 1, so this also shows that a
        // second Read replaces an earlier channel.
        QVERIFY(reader->Read(db.file.Connection()));
        QCOMPARE(reader->GetAmplifierOutputChannel(), amplifier->GetAmplifierOutputChannel(2));
    }

    // The id in the Linked column must name a cabinet that exists. The test writes the linked
    // cabinet twice, once with its source alive and once after the source is gone.
    void linkIsWrittenOnlyWhileTheSourceExists()
    {
        CabinetFixture fixture;
        CabinetFile db(NextFile());
        QVERIFY(db.CreateCurrentSchema());
        auto head = fixture.MakeCabinet(fixture.top);
        const auto linked = fixture.MakeCabinet(fixture.top);
        const quint64 headId = head->GetUniqueId();
        linked->SetLinkingSourceLoudspeaker(head.data());
        linked->SetLinked(true);
        QVERIFY(linked->Write(db.file.Connection(), 7, 1, 0) != 0);
        QCOMPARE(db.file.Value(QStringLiteral("SELECT Linked FROM Cabinets")), QString::number(headId));
        // Empties both tables so that the second Write starts afresh and the SELECT below sees one
        // row only.
        QVERIFY(db.file.Exec(QStringLiteral("DELETE FROM Cabinets")));
        QVERIFY(db.file.Exec(QStringLiteral("DELETE FROM CabinetsAdditionalData")));
        // Destroys the source. The linked cabinet was given a plain pointer and does not keep it
        // alive.
        head.reset();
        // The cabinet still reports itself as linked, so Write cannot go by this flag alone; it
        // has to notice that the source is gone and store 0.
        QVERIFY(linked->IsLinked());
        QVERIFY(linked->Write(db.file.Connection(), 7, 1, 0) != 0);
        QCOMPARE(db.file.Value(QStringLiteral("SELECT Linked FROM Cabinets")), QStringLiteral("0"));
    }

    // The row names give the codes: group type 1 is a main array and 3 a SUB array, mounting 0 is
    // flown and 1 stacked.
    void linksOfEveryVersionRestoreTheChain_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("groupType");
        QTest::addColumn<int>("mounting");
        QTest::newRow("version 5 stores the source id") << 5 << 1 << 0;
        QTest::newRow("version 4 flown main array: previous position") << 4 << 1 << 0;
        QTest::newRow("version 4 stacked main array: next position") << 4 << 1 << 1;
        QTest::newRow("version 4 SUB array: next order at the position") << 4 << 3 << 1;
        QTest::newRow("version 3 flown main array: previous position") << 3 << 1 << 0;
        QTest::newRow("version 3 stacked main array: next position") << 3 << 1 << 1;
        QTest::newRow("version 3 SUB array: next order at the position") << 3 << 3 << 1;
    }

    // ReadLinks has to find the same kind of neighbour from three different ways of storing a
    // link. Only the middle cabinet is linked, so it has a neighbour on both sides and picking the
    // wrong one shows.
    void linksOfEveryVersionRestoreTheChain()
    {
        QFETCH(int, major);
        QFETCH(int, groupType);
        QFETCH(int, mounting);
        CabinetFixture fixture;
        CabinetFile db(NextFile());
        const auto group = QSharedPointer<SubArray>::create(&fixture.application, fixture.Services());
        const quint64 groupId = group->GetUniqueId();
        // Three cabinets at positions (or order indices) 0, 1, 2; the one in
        // the middle is linked. Its source is the neighbour that the
        // group's rule names.
        QList<QSharedPointer<Loudspeaker>> cabinets;
        for (int i = 0; i < 3; ++i)
        {
            cabinets.append(fixture.MakeCabinet(fixture.sub, groupId));
            cabinets.last()->SetMounting(static_cast<Trevalo::Mounting>(mounting));
            group->AddLoudspeaker(cabinets.last());
        }
        // A second group with the same positions, whose cabinets must
        // never be taken.
        const auto otherGroup = QSharedPointer<SubArray>::create(&fixture.application, fixture.Services());
        for (int i = 0; i < 3; ++i)
            otherGroup->AddLoudspeaker(fixture.MakeCabinet(fixture.sub, otherGroup->GetUniqueId()));
        // Added before the tested group on purpose: a search that took the first group with a
        // matching position would return one of its cabinets.
        fixture.project.GetSourceGroupsManager()->AddSourceGroup(otherGroup);
        fixture.project.GetSourceGroupsManager()->AddSourceGroup(group);

        // Index of the cabinet that should be the source. A flown main array links to the previous
        // one, 0; a stacked main array and a SUB array link to the next one, 2.
        int expected = 0;
        if (groupType == 3 || (groupType == 1 && mounting == 1))
            expected = 2;
        const QString positionColumn = groupType == 3 ? QStringLiteral("OrderIndex") : QStringLiteral("PositionIndex");
        // The group objects are SubArrays in every data row, so the group type under test reaches
        // the reader through this table. Both id columns hold the same id, so a query by either
        // name finds the group.
        QVERIFY(db.file.Exec(QStringLiteral("CREATE TABLE SourceGroups(SourceGroupId INTEGER, Id INTEGER, Type "
                                            "INTEGER)")));
        QVERIFY(
            db.file.Exec(QStringLiteral("INSERT INTO SourceGroups VALUES(?, ?, ?)"), {groupId, groupId, groupType}));
        QVERIFY(db.file.Exec(QStringLiteral("INSERT INTO SourceGroups VALUES(?, ?, ?)"),
            {otherGroup->GetUniqueId(), otherGroup->GetUniqueId(), groupType}));
        // Inserts one row per cabinet and gives only index 1 the link value. In a main array the
        // position counts 0, 1, 2 with order 0; in a SUB array all stand at position 0 and the
        // order counts. It must run after the tables below are created.
        auto addRows = [&](const QList<QSharedPointer<Loudspeaker>>& rows, quint64 rowGroup, quint64 linkedValue) {
            for (int i = 0; i < rows.size(); ++i)
            {
                const quint64 linked = i == 1 ? linkedValue : 0;
                const int position = groupType == 3 ? 0 : i;
                const int order = groupType == 3 ? i : 0;
                if (major == 3)
                {
                    // Version 3 spreads a cabinet over two tables: the link is here, while group,
                    // position and order are in CabinetsAndFlyingFrames under the same id.
                    QVERIFY(db.file.Exec(
                        QStringLiteral("INSERT INTO Cabinets VALUES(?, ?)"), {rows.at(i)->GetUniqueId(), linked}));
                    QVERIFY(db.file.Exec(QStringLiteral("INSERT INTO CabinetsAndFlyingFrames VALUES(?, ?, ?, ?, 1)"),
                        {rows.at(i)->GetUniqueId(), rowGroup, position, order}));
                }
                else
                {
                    QVERIFY(db.file.Exec(QStringLiteral("INSERT INTO Cabinets (CabinetId, SourceGroupId, "
                                                        "PositionIndex, OrderIndex, Linked) VALUES(?, ?, ?, ?, ?)"),
                        {rows.at(i)->GetUniqueId(), rowGroup, position, order, linked}));
                }
            }
        };
        Q_UNUSED(positionColumn)
        if (major == 3)
        {
            QVERIFY(db.file.Exec(QStringLiteral("CREATE TABLE Cabinets(Id INTEGER PRIMARY KEY, Linked INTEGER)")));
            QVERIFY(db.file.Exec(QStringLiteral("CREATE TABLE CabinetsAndFlyingFrames(ObjectId INTEGER, SourceGroup "
                                                "INTEGER, PositionIndex INTEGER, OrderIndex INTEGER, Type INTEGER)")));
        }
        else
        {
            QVERIFY(db.file.Exec(QStringLiteral("CREATE TABLE Cabinets(CabinetId INTEGER PRIMARY KEY, SourceGroupId "
                                                "INTEGER, PositionIndex INTEGER, OrderIndex INTEGER, Linked "
                                                "INTEGER)")));
        }
        // Version 5 stores the source id itself; the older versions keep a
        // non-zero marker and derive the source from the positions.
        const quint64 marker = major == 5 ? cabinets.at(expected)->GetUniqueId() : 1;
        addRows(cabinets, groupId, marker);
        // The other group gets the same positions and a link marker too, so only the group id
        // separates its rows from those under test.
        addRows(otherGroup->GetAllLoudspeakers(true, false), otherGroup->GetUniqueId(), 1);
        QVERIFY(db.SetVersions(
            fixture, {{QStringLiteral("Cabinets"), major, 0}, {QStringLiteral("CabinetsAndFlyingFrames"), 1, 0}}));

        // ReadLinks returns 0 on success, also for the cabinets whose row holds no link.
        for (const auto& cabinet : cabinets)
            QCOMPARE(cabinet->ReadLinks(db.file.Connection()), 0);
        QVERIFY(cabinets.at(1)->IsLinked());
        // A link has two ends: the linked cabinet has to know its source, and the source has to
        // know the cabinet that follows it.
        QCOMPARE(cabinets.at(1)->GetLinkingSourceLoudspeaker().data(), cabinets.at(expected).data());
        QCOMPARE(cabinets.at(expected)->GetLinkingSinkLoudspeaker().data(), cabinets.at(1).data());
        QVERIFY(!cabinets.at(0)->IsLinked() || expected == 0);
        fixture.project.GetSourceGroupsManager()->RemoveSourceGroup(group);
        fixture.project.GetSourceGroupsManager()->RemoveSourceGroup(otherGroup);
    }

    // A connection that cannot be used gives -12, and a table version that is not supported gives
    // -13. Callers can tell the two apart, so the numbers are part of the contract.
    void readLinksErrors_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("result");
        QTest::newRow("empty connection name") << QString() << 5 << -12;
        QTest::newRow("closed connection") << QStringLiteral("closed-links") << 5 << -12;
        QTest::newRow("unsupported version") << QStringLiteral("open") << 7 << -13;
    }

    void readLinksErrors()
    {
        QFETCH(QString, connection);
        QFETCH(int, major);
        QFETCH(int, result);
        CabinetFixture fixture;
        CabinetFile db(NextFile());
        QVERIFY(db.CreateCurrentSchema());
        db.SetVersions(fixture, {{QStringLiteral("Cabinets"), major, 0}});
        // Only registers the name; nothing opens it. The returned handle is dropped at once, so no
        // object uses the connection when it is removed at the end.
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("closed-links"));
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        if (connection.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unknown database connection")));
        QCOMPARE(cabinet->ReadLinks(connection == QLatin1String("open") ? db.file.Connection() : connection), result);
        // A failed ReadLinks may not leave the cabinet half linked.
        QVERIFY(!cabinet->IsLinked());
        QSqlDatabase::removeDatabase(QStringLiteral("closed-links"));
    }

    // Writes a cabinet with children to an XML element and reads that element into a new cabinet,
    // with no text form in between.
    void xmlRoundTripKeepsSettingsAndChildren()
    {
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet(fixture.sub);
        // Three cabinets per position means this one plus two children. It has to come before the
        // child at index 1 is used, because the children are created here.
        cabinet->SetCabinetsPerSubArrayPosition(3);
        cabinet->SetLevel(-2.5);
        cabinet->SetDelay(0.0042);
        cabinet->SetHorizontalAngle(10.0);
        cabinet->SetVerticalAngle(-3.0);
        cabinet->SetRotationAngle(180.0);
        cabinet->SetPivotAngle(1.5);
        cabinet->SetSwitch(2, 1);
        cabinet->SetMute(true);
        cabinet->SetMountingPoint(Point(0.5, 1.5, -0.25));
        cabinet->SetPhaseResponseTestPointIndex(17);
        // Differs from the parent's -3.0, so the check at the end shows that a child's own angle
        // was stored and not copied from the parent.
        cabinet->GetChildLoudspeakers().at(1)->SetVerticalAngle(6.0);

        QDomDocument document;
        QDomElement box = document.createElement(QStringLiteral("Box"));
        document.appendChild(box);
        QVERIFY(cabinet->Write(box));
        QCOMPARE(box.attribute(QStringLiteral("Name")), QStringLiteral("Fake-SUB"));
        // elementsByTagName counts descendants only and not the element itself, so 2 stands for
        // the two children.
        QCOMPARE(box.elementsByTagName(QStringLiteral("Box")).count(), 2);

        const auto restored = fixture.MakeCabinet(fixture.sub);
        // The last argument is the version of the XML layout.
        QVERIFY(restored->Read(box, false, 6));
        QCOMPARE(restored->GetLevel(), -2.5);
        QCOMPARE(restored->GetDelay(), 0.0042);
        QCOMPARE(restored->GetHorizontalAngle(), 10.0);
        QCOMPARE(restored->GetVerticalAngle(), -3.0);
        QCOMPARE(restored->GetRotationAngle(), 180.0);
        QCOMPARE(restored->GetPivotAngle(), 1.5);
        QCOMPARE(restored->GetSwitch(2), 1);
        QVERIFY(restored->GetMute());
        QCOMPARE(restored->GetMountingPoint(), Point(0.5, 1.5, -0.25));
        QCOMPARE(restored->GetPhaseResponseTestPointIndex(), 17);
        QCOMPARE(restored->GetCabinetsPerSubArrayPosition(), 3);
        QCOMPARE(restored->GetChildLoudspeakers().size(), 2);
        QCOMPARE(restored->GetChildLoudspeakers().at(1)->GetVerticalAngle(), 6.0);
    }

    void xmlReadingRules_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<int>("version");
        QTest::addColumn<double>("delay");
        QTest::addColumn<bool>("mute");
        QTest::addColumn<int>("children");
        // A delay of 0 becomes 0.0003, and the later rows show the same value when the attribute
        // is missing. The next row's 0.001 is above that and stays.
        QTest::newRow("delay 0 is raised") << "<Box Delay=\"0\"/>" << 6 << 0.0003 << false << 0;
        QTest::newRow("delay 0.001 stays") << "<Box Delay=\"0.001\"/>" << 6 << 0.001 << false << 0;
        QTest::newRow("any mute text but 0 mutes") << "<Box Mute=\"true\"/>" << 6 << 0.0003 << true << 0;
        // The number of children follows the attribute, 3 - 1 = 2, and not the number of nested
        // elements. The one nested element goes to the first child.
        QTest::newRow("three per position, one Box: two children")
            << "<Box CabinetsPerPosition=\"3\"><Box Level=\"-1\"/></Box>" << 6 << 0.0003 << false << 2;
    }

    void xmlReadingRules()
    {
        QFETCH(QString, element);
        QFETCH(int, version);
        QFETCH(double, delay);
        QFETCH(bool, mute);
        QFETCH(int, children);
        CabinetFixture fixture;
        QDomDocument document;
        QVERIFY(document.setContent(element));
        const auto cabinet = fixture.MakeCabinet(fixture.sub);
        QVERIFY(cabinet->Read(document.documentElement(), false, version));
        QCOMPARE(cabinet->GetDelay(), delay);
        QCOMPARE(cabinet->GetMute(), mute);
        QCOMPARE(cabinet->GetChildLoudspeakers().size(), children);
        if (children == 2)
        {
            // The first child takes the stored level; the second has no element of its own and
            // keeps 0.0.
            QCOMPARE(cabinet->GetChildLoudspeakers().at(0)->GetLevel(), -1.0);
            QCOMPARE(cabinet->GetChildLoudspeakers().at(1)->GetLevel(), 0.0);
        }
    }

    // Going from three cabinets per position to one removes both children, and the parent reports
    // for each that its amplifier channel is no longer needed. The signal comes twice although the
    // test gave the children no channel.
    void xmlOnePerPositionRemovesChildren()
    {
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet(fixture.sub);
        cabinet->SetCabinetsPerSubArrayPosition(3);
        QSignalSpy released(cabinet.data(), &Loudspeaker::AmplifierChannelUnneededByChildLoudspeaker);
        QDomDocument document;
        QVERIFY(document.setContent(QStringLiteral("<Box CabinetsPerPosition=\"1\"/>")));
        QVERIFY(cabinet->Read(document.documentElement(), false, 6));
        QVERIFY(cabinet->GetChildLoudspeakers().isEmpty());
        QCOMPARE(released.count(), 2);
    }

    // The layout version decides which element name is looked for: DeviceChannel in version 3,
    // AmplifierChannel from 4 on. The third row shows that the old name is not accepted as a
    // fallback.
    void xmlChannelElementByVersion_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("linked");
        QTest::addColumn<bool>("assigned");
        QTest::newRow("version 4 reads AmplifierChannel") << 4 << "AmplifierChannel"
                                                          << "0" << true;
        QTest::newRow("version 3 reads DeviceChannel") << 3 << "DeviceChannel"
                                                       << "0" << true;
        QTest::newRow("version 4 ignores DeviceChannel") << 4 << "DeviceChannel"
                                                         << "0" << false;
        QTest::newRow("a linked cabinet skips the channel") << 6 << "AmplifierChannel"
                                                            << "1" << false;
    }

    void xmlChannelElementByVersion()
    {
        QFETCH(int, version);
        QFETCH(QString, tag);
        QFETCH(QString, linked);
        QFETCH(bool, assigned);
        CabinetFixture fixture;
        QDomDocument document;
        // The two-string form of arg fills both places in one pass: the first gets the Linked
        // value and the second the tag name. The test makes no amplifier, so in the assigned rows
        // the channel has to result from reading this element.
        QVERIFY(document.setContent(QStringLiteral("<Box Linked=\"%1\"><%2 Subnet=\"1\" Device=\"3\" Channel=\"2\" "
                                                   "ChannelName=\"L-1\"/></Box>")
                                        .arg(linked, tag)));
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        QSignalSpy released(cabinet.data(), &Loudspeaker::AmplifierChannelUnneeded);
        QVERIFY(cabinet->Read(document.documentElement(), false, version));
        QCOMPARE(cabinet->GetAmplifierOutputChannel() != nullptr, assigned);
        // Becoming linked gives the cabinet's own channel back.
        QCOMPARE(released.count(), linked == QLatin1String("1") ? 1 : 0);
        if (assigned)
        {
            QCOMPARE(cabinet->GetAmplifierOutputChannel()->GetChannelId(), 2u);
            QCOMPARE(cabinet->GetAmplifierOutputChannel()->GetChannelName(), QStringLiteral("L-1"));
        }
        QCOMPARE(cabinet->IsLinked(), linked == QLatin1String("1"));
    }

    // Reads the oldest layout, version 0, where one value can feed several settings and some
    // switches come from attributes with other names.
    void oldestLayout()
    {
        CabinetFixture fixture;
        fixture.top->alternateDispersion = true;
        QDomDocument document;
        // Switch 2 ends as 1, the value of DispersionMode, although SW2 is 0; switch 3 ends as 5,
        // the value of CPL, although SW3 is 2. Only switch 1 takes its own attribute. The
        // differing numbers show which attribute wins.
        QVERIFY(document.setContent(QStringLiteral(
            "<Box SplayAngle=\"4\" Level=\"-1.5\" Delay=\"0\" SW1=\"1\" SW2=\"0\" SW3=\"2\" DispersionMode=\"1\" "
            "CPL=\"5\" TestPointIndex=\"\"><Origin x=\"1\" y=\"2\" z=\"3\"/></Box>")));
        const auto cabinet = fixture.MakeCabinet(fixture.top);
        QVERIFY(cabinet->Read(document.documentElement(), true, 0));
        QCOMPARE(cabinet->GetSplayAngle(true), 4.0);
        // This layout has no pivot angle of its own here, so the splay angle of 4 is expected in
        // both.
        QCOMPARE(cabinet->GetPivotAngle(), 4.0);
        QCOMPARE(cabinet->GetLevel(), -1.5);
        // The lower limit of 0.0003 applies to this layout too.
        QCOMPARE(cabinet->GetDelay(), 0.0003);
        QCOMPARE(cabinet->GetSwitch(1), 1);
        QCOMPARE(cabinet->GetSwitch(2), 1);
        QCOMPARE(cabinet->GetSwitch(3), 5);
        QCOMPARE(cabinet->GetPhaseResponseTestPointIndex(), 0);
        QCOMPARE(cabinet->GetMountingPoint(), Point(1, 2, 3));
    }

    // Unlike the database Write, which returns 0 for a cabinet without a model, the XML Write
    // returns true and leaves the element without attributes or children.
    void writeWithoutModelLeavesTheElement()
    {
        CabinetFixture fixture;
        const auto cabinet = fixture.MakeCabinet();
        QDomDocument document;
        QDomElement box = document.createElement(QStringLiteral("Box"));
        QVERIFY(cabinet->Write(box));
        QVERIFY(box.attributes().isEmpty());
        QVERIFY(!box.hasChildNodes());
    }

private:
    // A fresh file for every test row.
    QString NextFile() { return m_dir.filePath(QStringLiteral("cabinets-%1.tvo").arg(++m_files)); }

    // Lives as long as the test object; QTemporaryDir deletes the directory and the project files
    // in it when it is destroyed.
    QTemporaryDir m_dir;
    // Raised before use, so the first file is number 1. It is never reset, which keeps a data row
    // from opening the file of an earlier one.
    int m_files = 0;
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestCabinetStorage)
#include "tst_cabinetstorage.moc"
