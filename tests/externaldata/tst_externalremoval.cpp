/*
 * Checks that rows for objects removed from a project also disappear from the temporary database
 * of an ExternalDataManager, and that unrelated rows stay. Each database test starts from a saved
 * project file filled with SharedRows; PreparedManager makes the manager read it, and the test
 * then calls a handler or emits the project's signals. State turns the resulting tables into one
 * line, which is compared with Expected, the same line with named differences. For removals in
 * bulk the signals come in the order started, about to be removed, finished, settled, and
 * StatementCounter measures what the manager's connection does.
 */
#include "../projectfile/ProjectFileFixture.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Controller/ExternalDataManager.h"
#include "Project/Controller/UniqueIdManager.h"
#include "Snapshots/Controller/SnapshotsManager.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/Data/SnapshotEntry.h"
#include "SourceGroups/Data/PointSourceGroup.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>
#include <vector>

using TestSupport::ProjectDatabaseConnection;
using TestSupport::ProjectFixture;
using TestSupport::SqlFile;

namespace
{

// Devices 7 and 8, cabinet 11 on channel 1 of device 7 and cabinet 12 on
// channel 1 of device 8, groups 5 and 6, the regular snapshot 20 and the
// system-setting snapshots 21 and 22 with values aimed at those channels.
const QStringList SharedRows{
    QStringLiteral("INSERT INTO Devices(DeviceId, Name) VALUES (7, 'A'), (8, 'B')"),
    QStringLiteral("INSERT INTO DevicesAmplifier(DeviceId) VALUES (7), (8)"),
    QStringLiteral("INSERT INTO DevicesMatrix(DeviceId) VALUES (7), (8)"),
    QStringLiteral("INSERT INTO AmplifierChannels(DeviceId, AmplifierChannel) VALUES (7, 1), (7, 2), (8, 1)"),
    QStringLiteral("INSERT INTO MatrixOutputs(DeviceId, MatrixOutput) VALUES (7, 1), (8, 1)"),
    QStringLiteral("INSERT INTO Cabinets(CabinetId, DeviceId, AmplifierChannel, SourceGroupId) VALUES "
                   "(11, 7, 1, 5), (12, 8, 1, 6)"),
    QStringLiteral("INSERT INTO SourceGroups(SourceGroupId, Name) VALUES (5, 'Left'), (6, 'Right')"),
    QStringLiteral("INSERT INTO Snapshots(SnapshotId, Type) VALUES (20, 0), (21, 1), (22, 1)"),
    QStringLiteral("INSERT INTO SnapshotValues(SnapshotValueId, SnapshotId, TargetId, TargetNode) VALUES "
                   "(200, 20, 7, 1), (210, 21, 7, 1), (211, 21, 8, 1), (220, 22, 7, 1)"),
};

// The rows of the shared tables, by key, in one line.
QString State(const SqlFile& file)
{
    // Each pair is a table and the SQL expression for its key. Where one id is not enough, the
    // parts are joined, so cabinet 11 on channel 1 of device 7 reads "11@7/1" and a move to
    // another channel shows up as a different key, not just an unchanged id.
    const QList<QPair<QString, QString>> tables{
        {QStringLiteral("Devices"), QStringLiteral("DeviceId")},
        {QStringLiteral("DevicesAmplifier"), QStringLiteral("DeviceId")},
        {QStringLiteral("DevicesMatrix"), QStringLiteral("DeviceId")},
        {QStringLiteral("AmplifierChannels"), QStringLiteral("DeviceId || '/' || AmplifierChannel")},
        {QStringLiteral("MatrixOutputs"), QStringLiteral("DeviceId || '/' || MatrixOutput")},
        {QStringLiteral("Cabinets"), QStringLiteral("CabinetId || '@' || DeviceId || '/' || AmplifierChannel")},
        {QStringLiteral("SourceGroups"), QStringLiteral("SourceGroupId")},
        {QStringLiteral("Snapshots"), QStringLiteral("SnapshotId")},
        {QStringLiteral("SnapshotValues"), QStringLiteral("SnapshotValueId")},
    };
    QStringList parts;
    // ORDER BY 1 sorts by the key expression itself, which makes the line independent of insertion
    // order. Joined keys are text and sort as text, so "10/1" would come before "7/1".
    for (const auto& table : tables)
    {
        parts.append(table.first + QLatin1Char('=')
            + file.Rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(table.second, table.first))
                  .join(QLatin1Char(',')));
    }
    return parts.join(QLatin1Char(' '));
}

// Builds the line State gives for the untouched SharedRows, with the key lists of the tables in
// changes replaced. Expected({{"SourceGroups", "6"}}) differs from the baseline only in
// "SourceGroups=6". The table order and key format must match State, and a new shared row needs
// its key added here. A name in changes that is not among these tables has no effect.
QString Expected(const QHash<QString, QString>& changes)
{
    QStringList parts{QStringLiteral("Devices=7,8"), QStringLiteral("DevicesAmplifier=7,8"),
        QStringLiteral("DevicesMatrix=7,8"), QStringLiteral("AmplifierChannels=7/1,7/2,8/1"),
        QStringLiteral("MatrixOutputs=7/1,8/1"), QStringLiteral("Cabinets=11@7/1,12@8/1"),
        QStringLiteral("SourceGroups=5,6"), QStringLiteral("Snapshots=20,21,22"),
        QStringLiteral("SnapshotValues=200,210,211,220")};
    for (QString& part : parts)
    {
        // The whole name before '=' is looked up, so a change to "Devices" leaves
        // "DevicesAmplifier" and "DevicesMatrix" alone.
        const QString table = part.section(QLatin1Char('='), 0, 0);
        if (changes.contains(table))
            part = table + QLatin1Char('=') + changes.value(table);
    }
    return parts.join(QLatin1Char(' '));
}

// Counts the statements prepared on a connection that delete rows, by
// table, through SQLite's authorizer, which is asked as a statement is
// compiled (not as it runs).
class StatementCounter
{
public:
    explicit StatementCounter(const QString& connection)
    {
        // Passing false looks the connection up without opening it. The driver hands out its
        // native handle inside a QVariant, so the type name is checked before the cast; on a
        // mismatch m_database stays null, no callbacks are installed and IsAttached returns false.
        const QVariant handle = QSqlDatabase::database(connection, false).driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_database = *static_cast<sqlite3* const*>(handle.data());
        if (m_database)
        {
            // SQLite keeps one authorizer and one progress handler per connection, so a second
            // counter on the same connection would replace the callbacks of the first.
            sqlite3_set_authorizer(m_database, &StatementCounter::Authorize, this);
            // The period of 1 asks for a call at each virtual machine instruction, the finest
            // measure SQLite offers; a larger period would make m_steps a multiple too coarse for
            // short statements.
            sqlite3_progress_handler(m_database, 1, &StatementCounter::Step, this);
        }
    }
    ~StatementCounter()
    {
        if (m_database)
        {
            sqlite3_set_authorizer(m_database, nullptr, nullptr);
            sqlite3_progress_handler(m_database, 0, nullptr, nullptr);
        }
    }
    // SQLite holds the address of this object as the callback argument, so a copy would not
    // receive the counts and its destructor would clear the callbacks of the original.
    StatementCounter(const StatementCounter&) = delete;
    StatementCounter& operator=(const StatementCounter&) = delete;

    bool IsAttached() const { return m_database != nullptr; }
    QStringList Deletes() const { return m_deletes; }
    int Transactions() const { return m_transactions; }
    // The virtual machine's steps of the statements run, a measure of the
    // rows they looked at.
    qint64 Steps() const { return m_steps; }

private:
    static int Step(void* self)
    {
        // A return value other than 0 would make SQLite interrupt the running statement.
        ++static_cast<StatementCounter*>(self)->m_steps;
        return 0;
    }
    static int Authorize(void* self, int action, const char* first, const char*, const char*, const char*)
    {
        auto* counter = static_cast<StatementCounter*>(self);
        // For SQLITE_DELETE the first text is the table name. Names starting with "sqlite_" are
        // SQLite's own tables, such as the schema table, and are left out. The list gains one name
        // per compiled delete, so a statement prepared once and run 400 times with different
        // bindings adds one entry, while 400 separately prepared statements add 400.
        if (action == SQLITE_DELETE && first && qstrncmp(first, "sqlite_", 7) != 0)
            counter->m_deletes << QString::fromUtf8(first);
        else if (action == SQLITE_TRANSACTION)
            ++counter->m_transactions;
        // SQLITE_OK lets the statement compile as usual; the counter observes and must not deny
        // anything, or the behaviour under test would change.
        return SQLITE_OK;
    }

    sqlite3* m_database = nullptr;
    QStringList m_deletes;
    // BEGIN and COMMIT are each reported to the authorizer, so one complete transaction counts as
    // 2.
    int m_transactions = 0;
    qint64 m_steps = 0;
};

// Cabinets 1000 ... on channel 1 of the devices 100 ..., each with a value
// of the system-setting snapshot 23 aimed at its channel, and a value of
// the regular snapshot 20 whose entry goes with the cabinet (aimed at it,
// not at its channel).
QStringList ManyCabinetRows(int cabinets)
{
    // The id ranges stay apart from each other and from SharedRows: with 400 cabinets the devices
    // are 100 to 499, the cabinets 1000 to 1399 and the values 5000 to 5399 and 6000 to 6399. The
    // tests select the added rows by these lower bounds, and more than 1000 cabinets would make
    // the two value ranges collide.
    QStringList rows{QStringLiteral("INSERT INTO Snapshots(SnapshotId, Type) VALUES (23, 1)")};
    for (int i = 0; i < cabinets; ++i)
    {
        // No Devices or AmplifierChannels rows are added for these device ids; a test that needs
        // them inserts them itself.
        rows << QStringLiteral("INSERT INTO Cabinets(CabinetId, DeviceId, AmplifierChannel, SourceGroupId) VALUES "
                               "(%1, %2, 1, 5)")
                    .arg(1000 + i)
                    .arg(100 + i);
        rows << QStringLiteral("INSERT INTO SnapshotValues(SnapshotValueId, SnapshotId, TargetId, TargetNode) "
                               "VALUES (%1, 23, %2, 1)")
                    .arg(5000 + i)
                    .arg(100 + i);
        // TargetNode is 2 here and 1 in the row above for the same device. A removal by channel
        // must therefore leave this value alone, and it goes only when its own entry is announced
        // as removed.
        rows << QStringLiteral("INSERT INTO SnapshotValues(SnapshotValueId, SnapshotId, TargetId, TargetNode) "
                               "VALUES (%1, 20, %2, 2)")
                    .arg(6000 + i)
                    .arg(100 + i);
    }
    return rows;
}

// The cabinets of ManyCabinetRows with their amplifiers.
struct ManyCabinets
{
    // Creates the in-memory objects under the same ids as the rows: for i = 3, cabinet 1003 on
    // channel 1 of amplifier 103. The ids must agree with ManyCabinetRows, because the rows are
    // found through the ids of the objects.
    ManyCabinets(ProjectFixture& fixture, int cabinets)
    {
        const QSharedPointer<ProjectServiceProvider_Interface> services = fixture.project.GetProjectServiceProvider();
        for (int i = 0; i < cabinets; ++i)
        {
            amplifiers.push_back(std::make_unique<Amplifier>(&fixture.application, services));
            amplifiers.back()->SetUniqueId(100 + i);
            auto cabinet = QSharedPointer<Loudspeaker>::create(5, &fixture.application, services);
            cabinet->SetUniqueId(1000 + i);
            cabinet->SetAmplifierChannel(amplifiers.back()->AddOutputChannel(1));
            removed << cabinet;
        }
    }
    // The body of a destructor runs before the members are destroyed, so the cabinets are detached
    // while their amplifiers still exist. A cabinet kept alive by another shared pointer would
    // otherwise still refer to a channel taken from an amplifier that is gone.
    ~ManyCabinets()
    {
        for (const QSharedPointer<Loudspeaker>& cabinet : removed)
            cabinet->SetAmplifierChannel(nullptr);
    }
    ManyCabinets(const ManyCabinets&) = delete;
    ManyCabinets& operator=(const ManyCabinets&) = delete;

    // Held by pointer so that the amplifiers keep their addresses when the vector grows while
    // cabinets already use their channels.
    std::vector<std::unique_ptr<Amplifier>> amplifiers;
    QList<QSharedPointer<Loudspeaker>> removed;
};

} // namespace

class tst_ExternalRemoval : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Raised for each prepared manager and used in both the file name and the connection name, for
    // example "Shared 3.kvpr" and "tst-removal-3". QSqlDatabase connection names are shared by the
    // whole process, so a repeated name would replace an earlier connection.
    int m_files = 0;

    // A manager of the fixture's project whose temporary database holds the
    // shared rows.
    ExternalDataManager* PreparedManager(ProjectFixture& fixture, const QStringList& statements = {})
    {
        const QString path = m_dir.filePath(QStringLiteral("Shared %1.kvpr").arg(++m_files));
        {
            // An empty project is saved first to get a file with the program's own tables. The
            // braces end this second project before the file is changed from outside.
            ProjectFixture saved;
            if (!saved.project.WriteToFile(path).IsSuccess())
                return nullptr;
        }
        {
            // The extra statements run after SharedRows, so they can refer to those rows and place
            // triggers on tables that are already filled. The block ends the SqlFile before the
            // manager reads the file.
            SqlFile file(path);
            for (const QString& statement : SharedRows + statements)
            {
                if (!file.Exec(statement))
                    return nullptr;
            }
        }
        auto* manager = new ExternalDataManager(
            &fixture.application, fixture.project.GetProjectServiceProvider(), &fixture.project);
        // The name is set before Read, and the tests later use it to reach the manager's
        // connection and count its statements.
        manager->SetAdditionalDataDbConnectionName(QStringLiteral("tst-removal-%1").arg(m_files));
        // Read is given a connection name, not a path, so this object has to exist during the
        // call. It ends when the function returns; from then on the tests look at the manager's
        // temporary database, not at this file.
        ProjectDatabaseConnection connection(path);
        if (!manager->Read(TrevaloProject::ProjectDatabaseConnectionName).IsSuccess())
        {
            delete manager;
            return nullptr;
        }
        return manager;
    }

private slots:
    void initTestCase()
    {
        // Test mode redirects the standard paths away from the user's real folders. QtTest runs
        // initTestCase before the test functions, so it is in force before a project is created.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void rowsOfObjectsThatGoAreRemoved_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");
        // Device 7 takes the rows of its device tables, its channels and outputs, and cabinet 11,
        // which is patched to it. The snapshot values 200, 210 and 220 aimed at device 7 stay:
        // removing a device alone does not clear them.
        QTest::newRow("device") << QStringLiteral("device 7")
                                << Expected({{QStringLiteral("Devices"), QStringLiteral("8")},
                                       {QStringLiteral("DevicesAmplifier"), QStringLiteral("8")},
                                       {QStringLiteral("DevicesMatrix"), QStringLiteral("8")},
                                       {QStringLiteral("AmplifierChannels"), QStringLiteral("8/1")},
                                       {QStringLiteral("MatrixOutputs"), QStringLiteral("8/1")},
                                       {QStringLiteral("Cabinets"), QStringLiteral("12@8/1")}});
        QTest::newRow("device id 0 changes nothing") << QStringLiteral("device 0") << Expected({});
        QTest::newRow("source group") << QStringLiteral("group 5")
                                      << Expected({{QStringLiteral("SourceGroups"), QStringLiteral("6")}});
        // This row and the next fix the difference between the snapshot types. Regular snapshot 20
        // loses its own row but value 200 remains, whereas system-setting snapshot 21 takes 210
        // and 211 along.
        QTest::newRow("regular snapshot keeps its values")
            << QStringLiteral("snapshot 20") << Expected({{QStringLiteral("Snapshots"), QStringLiteral("21,22")}});
        QTest::newRow("system-setting snapshot takes its values")
            << QStringLiteral("snapshot 21")
            << Expected({{QStringLiteral("Snapshots"), QStringLiteral("20,22")},
                   {QStringLiteral("SnapshotValues"), QStringLiteral("200,220")}});
        // One value goes and snapshot 21 stays, since 210 still belongs to it.
        QTest::newRow("snapshot entry") << QStringLiteral(
            "entry 211") << Expected({{QStringLiteral("SnapshotValues"), QStringLiteral("200,210,220")}});
        QTest::newRow("cabinet moved to another channel")
            << QStringLiteral("channel") << Expected({{QStringLiteral("Cabinets"), QStringLiteral("11@7/1,12@7/2")}});
        QTest::newRow("null objects change nothing") << QStringLiteral("null") << Expected({});
        // The row in the database says cabinet 12 is on channel 8/1, but the object passed in has
        // no channel. Its cabinet row goes, while value 211, aimed at 8/1, stays, because the
        // channel is taken from the object.
        QTest::newRow("cabinet without channel") << QStringLiteral("cabinet 12 unpatched")
                                                 << Expected({{QStringLiteral("Cabinets"), QStringLiteral("11@7/1")}});
        // A DELETE without a WHERE clause would empty the table, so an empty condition has to be
        // refused instead of being passed on to SQL.
        QTest::newRow("empty condition deletes nothing") << QStringLiteral("no condition") << Expected({});
    }

    void rowsOfObjectsThatGoAreRemoved()
    {
        QFETCH(QString, action);
        QFETCH(QString, expected);
        ProjectFixture fixture;
        ExternalDataManager* manager = PreparedManager(fixture);
        QVERIFY(manager);
        SqlFile temporary(manager->GetTemporaryDatabasePath());
        // Confirms the baseline first, so that a difference found at the end comes from the action
        // and not from reading the file.
        QCOMPARE(State(temporary), Expected({}));
        const QSharedPointer<ProjectServiceProvider_Interface> services = fixture.project.GetProjectServiceProvider();

        if (action == QLatin1String("device 7"))
        {
            manager->OnDeviceRemoved(7);
        }
        else if (action == QLatin1String("device 0"))
        {
            manager->OnDeviceRemoved(0);
        }
        else if (action == QLatin1String("group 5"))
        {
            auto group = QSharedPointer<PointSourceGroup>::create(&fixture.application, services);
            group->SetUniqueId(5);
            manager->OnSourceGroupAboutToBeRemoved(group);
        }
        else if (action.startsWith(QLatin1String("snapshot")))
        {
            Snapshot snapshot(&fixture.application, services);
            // The id is the text after the first space: "snapshot 21" gives 21. The type set next
            // has to agree with the Type column of SharedRows, where 20 is regular and 21 is a
            // system-setting snapshot.
            snapshot.SetUniqueId(action.section(QLatin1Char(' '), 1).toULongLong());
            snapshot.SetSnapshotType(
                snapshot.GetUniqueId() == 20 ? Snapshot::SnapshotTypeRegular : Snapshot::SnapshotTypeSystemSettings);
            manager->OnSnapshotAboutToBeRemoved(&snapshot);
        }
        else if (action == QLatin1String("entry 211"))
        {
            SnapshotEntry entry(&fixture.application, services);
            entry.SetUniqueId(211);
            manager->OnSnapshotEntryAboutToBeRemoved(&entry);
        }
        else if (action == QLatin1String("channel"))
        {
            // Cabinet 12 moves from channel 1 of device 8 to channel 2 of device 7; the row is
            // changed in place, so its key goes from "12@8/1" to "12@7/2" and no second row
            // appears.
            manager->OnCabinetToAmplifierChannelAssignmentChanged(12, 7, 2);
        }
        else if (action == QLatin1String("null"))
        {
            manager->OnSourceGroupAboutToBeRemoved({});
            manager->OnLoudspeakerAboutToBeRemoved({});
            manager->OnSnapshotAboutToBeRemoved(nullptr);
            manager->OnSnapshotEntryAboutToBeRemoved(nullptr);
        }
        else if (action == QLatin1String("cabinet 12 unpatched"))
        {
            auto cabinet = QSharedPointer<Loudspeaker>::create(6, &fixture.application, services);
            cabinet->SetUniqueId(12);
            manager->OnLoudspeakerAboutToBeRemoved(cabinet);
        }
        else if (action == QLatin1String("no condition"))
        {
            manager->RemoveFromDatabase(manager->GetAdditionalDataDbConnectionName(), QStringLiteral("Devices"), {});
        }
        QCOMPARE(State(temporary), expected);
        delete manager;
    }

    // The added trigger would empty RemoteNotes as soon as a source group row is deleted. Removing
    // group 5 while the note survives shows that the trigger is absent from the temporary copy.
    // The count of schema entries skips those with NULL sql, which are the indexes SQLite creates
    // by itself for constraints.
    void triggersOfTheOtherProgramDoNotFireInTheCopy()
    {
        ProjectFixture fixture;
        ExternalDataManager* manager = PreparedManager(fixture,
            {QStringLiteral("CREATE TABLE RemoteNotes(Text TEXT)"),
                QStringLiteral("INSERT INTO RemoteNotes VALUES ('kept')"),
                QStringLiteral("CREATE TRIGGER RemoteOnGroupGone AFTER DELETE ON SourceGroups BEGIN DELETE FROM "
                               "RemoteNotes; END"),
                QStringLiteral("CREATE INDEX RemoteNotesByText ON RemoteNotes(Text)")});
        QVERIFY(manager);
        SqlFile temporary(manager->GetTemporaryDatabasePath());
        // Kept aside for the save, not in the copy.
        QCOMPARE(temporary.Value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('trigger', "
                                                "'index') AND sql IS NOT NULL")),
            QStringLiteral("0"));
        auto group =
            QSharedPointer<PointSourceGroup>::create(&fixture.application, fixture.project.GetProjectServiceProvider());
        group->SetUniqueId(5);
        manager->OnSourceGroupAboutToBeRemoved(group);
        QCOMPARE(State(temporary), Expected({{QStringLiteral("SourceGroups"), QStringLiteral("6")}}));
        QCOMPARE(temporary.Rows(QStringLiteral("SELECT Text FROM RemoteNotes")), QStringList{QStringLiteral("kept")});
        delete manager;
    }

    // Removes one cabinet without the started and settled signals, in which case the rows must be
    // gone as soon as the signal returns. Cabinet 11 on channel 7/1 takes values 200, 210 and 220.
    // Snapshot 22 held only 220 and goes; 21 keeps 211 and stays; 20 is empty too but regular, so
    // it stays.
    void removedCabinetTakesItsChannelValuesAndEmptiedSystemSnapshots()
    {
        ProjectFixture fixture;
        ExternalDataManager* manager = PreparedManager(fixture);
        QVERIFY(manager);
        const QSharedPointer<ProjectServiceProvider_Interface> services = fixture.project.GetProjectServiceProvider();
        const QSharedPointer<UniqueIdManager> ids = services->GetUniqueIdManager();
        // The ids are registered by hand, because the rows came in through SQL and the test later
        // checks which ids were released.
        for (quint64 id : {200, 210, 211, 220})
            ids->AddUniqueId(Trevalo::DataTypeSnapshotEntry, id, false);

        SnapshotsManager* snapshots = fixture.project.GetSnapshotsManager();
        // Objects with the ids of the rows are needed to see that an emptied snapshot also leaves
        // the SnapshotsManager, not just the database.
        for (quint64 id : {21, 22})
        {
            Snapshot* snapshot = snapshots->AddSnapshot();
            snapshot->SetUniqueId(id);
            snapshot->SetSnapshotType(Snapshot::SnapshotTypeSystemSettings);
        }

        Amplifier amplifier(&fixture.application, services);
        amplifier.SetUniqueId(7);
        AmplifierOutputChannel* channel = amplifier.AddOutputChannel(1);
        auto cabinet = QSharedPointer<Loudspeaker>::create(5, &fixture.application, services);
        cabinet->SetUniqueId(11);
        cabinet->SetAmplifierChannel(channel);

        // Through the project, as the source groups announce it.
        emit fixture.project.LoudspeakerAboutToBeRemoved(cabinet);

        SqlFile temporary(manager->GetTemporaryDatabasePath());
        QCOMPARE(State(temporary),
            Expected({{QStringLiteral("Cabinets"), QStringLiteral("12@8/1")},
                {QStringLiteral("Snapshots"), QStringLiteral("20,21")},
                {QStringLiteral("SnapshotValues"), QStringLiteral("211")}}));
        // The ids of the deleted values become free again, while 211, whose row remains, must stay
        // reserved so that it cannot be given out twice.
        for (quint64 id : {200, 210, 220})
            QVERIFY2(!ids->IsUniqueIdInUse(Trevalo::DataTypeSnapshotEntry, id), qPrintable(QString::number(id)));
        QVERIFY(ids->IsUniqueIdInUse(Trevalo::DataTypeSnapshotEntry, 211));
        QList<quint64> left;
        for (Snapshot* snapshot : snapshots->GetSnapshots())
            left.append(snapshot->GetUniqueId());
        QVERIFY(left.contains(21));
        QVERIFY(!left.contains(22));
        // Detaches the cabinet while the local amplifier that supplied the channel still exists.
        cabinet->SetAmplifierChannel(nullptr);
        delete manager;
    }

    // The expected statement list is the same for the three sizes, so a delete prepared per
    // cabinet would pass with 1 and fail with 40 and 400.
    void manyRemovedCabinetsTakeOneStatementOfEachKind_data()
    {
        QTest::addColumn<int>("cabinets");
        QTest::newRow("one") << 1;
        QTest::newRow("forty") << 40;
        QTest::newRow("four hundred") << 400;
    }

    // The rows of cabinets removed together go in one transaction, by one
    // prepared statement of each kind, however many cabinets there are.
    void manyRemovedCabinetsTakeOneStatementOfEachKind()
    {
        QFETCH(int, cabinets);
        // The removal empties the system-setting snapshot 23.
        ProjectFixture fixture;
        ExternalDataManager* manager = PreparedManager(fixture, ManyCabinetRows(cabinets));
        QVERIFY(manager);
        const QSharedPointer<ProjectServiceProvider_Interface> services = fixture.project.GetProjectServiceProvider();
        for (int i = 0; i < cabinets; ++i)
            services->GetUniqueIdManager()->AddUniqueId(Trevalo::DataTypeSnapshotEntry, 5000 + i, false);
        Snapshot* emptied = fixture.project.GetSnapshotsManager()->AddSnapshot();
        emptied->SetUniqueId(23);
        emptied->SetSnapshotType(Snapshot::SnapshotTypeSystemSettings);

        const ManyCabinets many(fixture, cabinets);
        const QList<QSharedPointer<Loudspeaker>>& removed = many.removed;
        // Without a channel on the cabinets the deletion of channel values would not be exercised,
        // and the test would lose its point.
        QVERIFY(removed.last()->GetAmplifierOutputChannel());

        // Attached after the setup, so the statements that read the file and filled the tables are
        // not in the counts.
        StatementCounter counter(manager->GetAdditionalDataDbConnectionName());
        QVERIFY(counter.IsAttached());
        std::vector<std::unique_ptr<SnapshotEntry>> entries;
        for (int i = 0; i < cabinets; ++i)
        {
            entries.push_back(std::make_unique<SnapshotEntry>(&fixture.application, services));
            entries.back()->SetUniqueId(6000 + i);
        }
        // Opens the batch: until the settled signal the manager has to collect the removals. The
        // entries are announced after the finished signal and must still join the same batch,
        // which is why the delete list is checked to be empty just before settling.
        emit fixture.project.LoudspeakerRemovalsStarted();
        for (const QSharedPointer<Loudspeaker>& cabinet : removed)
            emit fixture.project.LoudspeakerAboutToBeRemoved(cabinet);
        // The snapshots let go of their entries as the removals finish.
        emit fixture.project.LoudspeakerRemovalsFinished();
        for (const std::unique_ptr<SnapshotEntry>& entry : entries)
            emit fixture.project.SnapshotEntryAboutToBeRemoved(entry.get());
        // Nothing is deleted before the removals have settled.
        QCOMPARE(counter.Deletes(), QStringList());
        emit fixture.project.LoudspeakerRemovalsSettled();

        // The entries' values, the cabinets, their channels' values; then
        // the emptied system-setting snapshot goes with its values.
        QCOMPARE(counter.Deletes(),
            (QStringList{QStringLiteral("SnapshotValues"), QStringLiteral("Cabinets"), QStringLiteral("SnapshotValues"),
                QStringLiteral("Snapshots"), QStringLiteral("SnapshotValues")}));
        QCOMPARE(counter.Transactions(), 2); // begin and commit
        SqlFile temporary(manager->GetTemporaryDatabasePath());
        QCOMPARE(State(temporary), Expected({}));
        QCOMPARE(temporary.Value(QStringLiteral("SELECT count(*) FROM Cabinets WHERE CabinetId >= 1000")),
            QStringLiteral("0"));
        QCOMPARE(temporary.Value(QStringLiteral("SELECT count(*) FROM SnapshotValues WHERE SnapshotValueId >= 5000")),
            QStringLiteral("0"));
        // The channel values were never announced as entries, so the manager itself has to find
        // their ids and release them.
        for (int i = 0; i < cabinets; ++i)
            QVERIFY(!services->GetUniqueIdManager()->IsUniqueIdInUse(Trevalo::DataTypeSnapshotEntry, 5000 + i));
        bool left = false;
        for (Snapshot* snapshot : fixture.project.GetSnapshotsManager()->GetSnapshots())
            left = left || snapshot->GetUniqueId() == 23;
        QVERIFY(!left);
        delete manager;
    }

    // The values aimed at the removed cabinets' channels are found and
    // deleted in one look at the table for all channels: the work grows
    // with the cabinets, not with the cabinets times the table's rows.
    void removedChannelsValuesTakeOneLookAtTheTable()
    {
        // Returns the virtual machine steps per cabinet for one batch. The counter is created just
        // before the settled signal, so collecting the cabinets is not measured, only the database
        // work that follows.
        const auto stepsPerCabinet = [this](int cabinets) -> double {
            ProjectFixture fixture;
            ExternalDataManager* manager = PreparedManager(fixture, ManyCabinetRows(cabinets));
            if (!manager)
                return -1.0;
            const ManyCabinets many(fixture, cabinets);
            emit fixture.project.LoudspeakerRemovalsStarted();
            for (const QSharedPointer<Loudspeaker>& cabinet : many.removed)
                emit fixture.project.LoudspeakerAboutToBeRemoved(cabinet);
            emit fixture.project.LoudspeakerRemovalsFinished();
            StatementCounter counter(manager->GetAdditionalDataDbConnectionName());
            emit fixture.project.LoudspeakerRemovalsSettled();
            const double steps = double(counter.Steps()) / cabinets;
            delete manager;
            return steps;
        };
        // The SnapshotValues table has 4 + 2 * 50 = 104 rows in the first run and 4 + 2 * 400 =
        // 804 in the second. A scan of the table per cabinet would raise the steps per cabinet
        // almost eightfold; the limit of 2 leaves room for sorting and index depth but not for
        // that.
        const double few = stepsPerCabinet(50);
        const double many = stepsPerCabinet(400);
        QVERIFY(few > 0.0);
        QVERIFY2(many <= 2.0 * few, qPrintable(QStringLiteral("%1 and %2 steps a cabinet").arg(few).arg(many)));
    }

    void devicesLeftByRemovedCabinetsGoInOneStatementATable_data()
    {
        QTest::addColumn<int>("devices");
        QTest::newRow("one") << 1;
        QTest::newRow("forty") << 40;
        QTest::newRow("four hundred") << 400;
    }

    // The amplifiers emptied by cabinets removed together go with their
    // rows at the end, one statement for each of their tables.
    void devicesLeftByRemovedCabinetsGoInOneStatementATable()
    {
        QFETCH(int, devices);
        QStringList rows = ManyCabinetRows(devices);
        // Gives the devices of ManyCabinetRows the rows that SharedRows has only for 7 and 8. They
        // get no matrix rows, yet the matrix tables are still expected to see one delete each.
        for (int i = 0; i < devices; ++i)
        {
            rows << QStringLiteral("INSERT INTO Devices(DeviceId, Name) VALUES (%1, 'A')").arg(100 + i);
            rows << QStringLiteral("INSERT INTO DevicesAmplifier(DeviceId) VALUES (%1)").arg(100 + i);
            rows << QStringLiteral("INSERT INTO AmplifierChannels(DeviceId, AmplifierChannel) VALUES (%1, 1)")
                        .arg(100 + i);
        }
        ProjectFixture fixture;
        ExternalDataManager* manager = PreparedManager(fixture, rows);
        QVERIFY(manager);
        const ManyCabinets many(fixture, devices);
        StatementCounter counter(manager->GetAdditionalDataDbConnectionName());
        DevicesManager* registry = fixture.project.GetDevicesManager();
        emit fixture.project.LoudspeakerRemovalsStarted();
        for (const QSharedPointer<Loudspeaker>& cabinet : many.removed)
            emit fixture.project.LoudspeakerAboutToBeRemoved(cabinet);
        emit fixture.project.LoudspeakerRemovalsFinished();
        // DeviceRemoved arrives inside the batch, after the finished signal, and is to be held
        // back like the cabinets. Outside a batch the rows of a device go at once, as the "device"
        // case shows.
        for (int i = 0; i < devices; ++i)
            emit registry->DeviceRemoved(100 + i);
        QCOMPARE(counter.Deletes(), QStringList());
        emit fixture.project.LoudspeakerRemovalsSettled();
        const QStringList deletes = counter.Deletes();
        // Cabinets is deleted from twice: once for the removed cabinets and once for cabinets
        // still patched to the removed devices. The other tables get one statement each. Comparing
        // with a QByteArray compares the text, where two char pointers would compare addresses.
        for (const char* table :
            {"AmplifierChannels", "MatrixOutputs", "Cabinets", "DevicesAmplifier", "DevicesMatrix", "Devices"})
            QCOMPARE(deletes.count(QString::fromLatin1(table)), table == QByteArray("Cabinets") ? 2 : 1);
        QCOMPARE(counter.Transactions(), 2);
        SqlFile temporary(manager->GetTemporaryDatabasePath());
        for (const char* table : {"Devices", "DevicesAmplifier", "AmplifierChannels", "Cabinets"})
        {
            QCOMPARE(temporary.Value(QStringLiteral("SELECT count(*) FROM %1 WHERE DeviceId >= 100").arg(table)),
                QStringLiteral("0"));
        }
        // The other devices keep their rows.
        QCOMPARE(temporary.Rows(QStringLiteral("SELECT DeviceId FROM Devices ORDER BY 1")),
            (QStringList{QStringLiteral("7"), QStringLiteral("8")}));
        // The three left are the shared channels 7/1, 7/2 and 8/1.
        QCOMPARE(temporary.Value(QStringLiteral("SELECT count(*) FROM AmplifierChannels")), QStringLiteral("3"));
        delete manager;
    }

    // Read is not called here, so the manager has no temporary database. The handlers must then
    // return without effect, the path is empty and Write answers ReturnNotOpen.
    void withoutTemporaryDatabaseNothingIsTouched()
    {
        ProjectFixture fixture;
        ExternalDataManager manager(
            &fixture.application, fixture.project.GetProjectServiceProvider(), &fixture.project);
        // The project connection under the manager's name would be found if
        // the manager looked beyond its own temporary database.
        manager.OnDeviceRemoved(7);
        manager.OnCabinetToAmplifierChannelAssignmentChanged(1, 2, 3);
        QVERIFY(manager.GetTemporaryDatabasePath().isEmpty());
        QCOMPARE(manager.Write(QStringLiteral("missing")).code, Trevalo::ReturnNotOpen);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_ExternalRemoval)
#include "tst_externalremoval.moc"
