/*
 * Checks how devices, their patches and their names travel between a project and its SQLite file.
 * Most tests follow one path: a fixture builds devices, often through Stage, and saves them, the
 * block ends, SqlFile may then edit or inspect the rows, and a second fixture reads the file.
 * Reading goes either through ReadDatabaseFile or, for the device part alone, through a named
 * connection, where the table versions have to be read before DevicesManager::Read. Chains turns
 * the patches into sorted text so that two projects can be compared without sharing pointers. The
 * remaining tests use the plain sqlite3 library on the schema, or the device registry in memory.
 */
#include "../projectfile/ProjectFileFixture.h"
#include "../support/RemoteDriverFixture.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Controller/FunctionGroupsManager.h"
#include "Devices/Data/FunctionGroup.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/Bridgeon.h"
#include "Devices/Data/IoChannelConnector.h"
#include "Devices/Data/Matrixon.h"
#include "Devices/Data/TiltmarkDevice.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Data/ProjectSettings.h"
#include "Project/Data/DatabaseDefinitions.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

using TestSupport::ProjectDatabaseConnection;
using TestSupport::ProjectFixture;
using TestSupport::SqlFile;

namespace
{

// The save's code, where the one warning these fixtures cannot avoid
// counts as success: the pseudo cabinets of unused amplifier channels
// need series plug-ins that are not loaded here.
int SavedCode(const Trevalo::ReturnData& result)
{
    // Both the code and the message text have to match, so a warning about anything else stays a
    // warning and an error passes through unchanged.
    const bool unusedChannelsLeftOut = result.code == Trevalo::ReturnWarning
        && result.message.contains(QLatin1String("unused amplifier channel(s) were left out of the saved file"));
    return unusedChannelsLeftOut ? Trevalo::ReturnSuccess : result.code;
}

// Unique ids above 32 bits, as a long-lived project reaches them.
constexpr quint64 WideAmplifierId = (quint64(1) << 40) + 11;
// The low 32 bits of the three ids are just 11, 12 and 13, so an id cut to 32 bits anywhere on the
// way to the file and back would no longer find its device.
constexpr quint64 WideMatrixonId = (quint64(1) << 40) + 12;
constexpr quint64 WideBridgeonId = (quint64(1) << 40) + 13;

// The devices of a stage: an Osprey in AES input mode and "2-Way Active" on
// its first pair, a Linnet, a signal engine and a bridge, with two chains
// to the Osprey's AES inputs and a direct patch to the Linnet.
struct Stage
{
    // Leaves the fixture with four devices and five connectors. Ids, input mode and output mode
    // are set before anything is patched, so the connectors are made between channels of fully set
    // up devices. The Linnet keeps the unique id it was given by the manager, which is why tests
    // look it up by its model or by exclusion.
    explicit Stage(ProjectFixture& fixture)
    {
        DevicesManager* devices = fixture.project.GetDevicesManager();
        osprey = devices->GetAmplifiersManager()->AddAmplifier(Trevalo::DeviceModelOsprey);
        osprey->SetUniqueId(WideAmplifierId);
        osprey->SetName(QStringLiteral("Stage L"));
        osprey->SetRemoteId(RemoteId(1, 3));
        osprey->SetInputType(Amplifier::InputModeDigital, false);
        // With this mode channels 1 and 2 act as one, so the names go to channels 1 and 3 only.
        // Mode and input type are found in the file as the numbers 2 and 4.
        osprey->SetOutputMode(Trevalo::OutputMode2WayActive, false);
        osprey->GetAmplifierOutputChannel(1)->SetChannelName(QStringLiteral("Main left top"), QString());
        osprey->GetAmplifierOutputChannel(3)->SetChannelName(QStringLiteral("Front"), QString());
        linnet = devices->GetAmplifiersManager()->AddAmplifier(Trevalo::DeviceModelLinnet);
        linnet->SetRemoteId(RemoteId(2, 1));
        auto* network = devices->GetAudioNetworkDevicesManager();
        // The cast is not checked at run time: it relies on the manager returning the class that
        // belongs to the requested kind. Asking for another kind means changing the cast as well.
        matrixon = static_cast<Matrixon*>(network->AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AN_Matrixon));
        matrixon->SetUniqueId(WideMatrixonId);
        matrixon->SetName(QStringLiteral("Engine"));
        matrixon->EnableStagepoint(true);
        bridgeon = static_cast<Bridgeon*>(network->AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AN_Bridgeon));
        bridgeon->SetUniqueId(WideBridgeonId);
        IoChannelConnectorsManager* connectors = devices->GetIoChannelConnectorsManager();
        // Each pair holds an amplifier input and a bridge channel. For (1, 5) the engine's Dante
        // output 15 feeds bridge input 5, and the bridge's AES output 5 feeds Osprey input 1; for
        // (3, 7) it is output 17, channel 7 and input 3.
        for (const auto& chain : {qMakePair(1, 5), qMakePair(3, 7)})
        {
            AmplifierInputChannel* input = osprey->GetAmplifierInputChannel(Trevalo::ProtocolAes, chain.first);
            // The receiving channel comes first, the sending one second, and last the id of the
            // amplifier input that the chain serves. Both hops carry the same id, which is how the
            // hop between engine and bridge is tied to an amplifier it does not touch. The result
            // codes are collected because a QCOMPARE in here would return from this constructor
            // only and let the test go on.
            codes.append(
                connectors
                    ->ConnectChannels(bridgeon->GetInputChannel(Trevalo::ProtocolDante, chain.second),
                        matrixon->GetOutputChannel(Trevalo::ProtocolDante, chain.second + 10), input->GetUniqueId())
                    .code);
            codes.append(connectors
                             ->ConnectChannels(input, bridgeon->GetOutputChannel(Trevalo::ProtocolAes, chain.second),
                                 input->GetUniqueId())
                             .code);
        }
        // An analog input is patched with a generic connector.
        AmplifierInputChannel* linnetInput = linnet->GetAmplifierInputChannel(Trevalo::ProtocolAnalog, 2);
        // The fifth and last result. This chain has a single hop, because the bridge feeds the
        // Linnet without an engine in front.
        codes.append(connectors
                         ->ConnectChannels(linnetInput, bridgeon->GetOutputChannel(Trevalo::ProtocolAes, 12),
                             linnetInput->GetUniqueId())
                         .code);
        bridgeon->GetInputChannel(Trevalo::ProtocolDante, 5)->SetChannelName(QStringLiteral("Main L - 5"), QString());
    }

    // The results of the patches, all 0.
    QList<int> codes;
    // These pointers only refer to devices created through the fixture's managers. Stage deletes
    // nothing, and the pointers must not be used once the fixture is gone.
    Amplifier* osprey = nullptr;
    Amplifier* linnet = nullptr;
    Matrixon* matrixon = nullptr;
    Bridgeon* bridgeon = nullptr;
};

// Every chain of the project as text: signal-engine output, bridge and
// amplifier end, by device id and channel number.
QStringList Chains(DevicesManager* devices)
{
    // Holds one line for each patched amplifier input. Unique ids are used instead of names or
    // pointers, so the text is the same for two projects exactly when devices, inputs and hops
    // agree.
    QStringList chains;
    for (const Amplifier* amplifier : devices->GetAmplifiersManager()->GetAmplifiers())
    {
        // ProtocolUndefined does not narrow the request to one protocol: the digital inputs of the
        // Osprey and the analog input of the Linnet both turn up in the result.
        for (AmplifierInputChannel* input : amplifier->GetAmplifierInputChannels(Trevalo::ProtocolUndefined))
        {
            QStringList steps;
            for (const ConnectorData& step : devices->GetIoChannelConnectorsManager()->GetPatchInformation(input))
            {
                // A channel is a QObject child of its device, so the parent leads to the id. The
                // Linnet's hop, for example, becomes "1099511627789:12", the bridge's id and its
                // output number.
                const auto* device = qobject_cast<Device_Abstract*>(step.outputChannel->parent());
                steps.append(
                    QStringLiteral("%1:%2").arg(device->GetUniqueId()).arg(step.outputChannel->GetChannelId()));
            }
            // Unpatched inputs give no line, so the size of the list is the number of patched
            // inputs, three for a Stage. The last two values are filled in by one arg call, so a
            // percent sign in the description is not taken for a place marker.
            if (!steps.isEmpty())
                chains.append(QStringLiteral("%1/%2 <- %3")
                                  .arg(amplifier->GetUniqueId())
                                  .arg(input->GetInputChannelDescription(), steps.join(QStringLiteral(" <- "))));
        }
    }
    // The order of devices and inputs may differ between two projects and is sorted away here. The
    // hops inside a line keep their order, so a chain with swapped hops still counts as different.
    chains.sort();
    return chains;
}

// Runs a statement that yields a single number. A statement that cannot be prepared or gives no
// row returns -1, which no count can be, so a typing error in the SQL does not pass as an empty
// table.
int SqliteCount(sqlite3* database, const char* statement)
{
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(database, statement, -1, &query, nullptr) != SQLITE_OK)
        return -1;
    const int count = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : -1;
    // The statement has to be finalized before the caller closes the database, as sqlite3_close
    // refuses to close a connection with open statements. After a failed prepare there is nothing
    // to finalize, hence the early return above.
    sqlite3_finalize(query);
    return count;
}

} // namespace

class tst_DeviceStorage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot first and skips all the others if it fails, so no test has to check
    // the directory again.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void aPatchedStageSavesAndReopens()
    {
        const QString path = m_dir.filePath(QStringLiteral("stage.kvpr"));
        // Declared outside the block because it must outlive the writing project. Fixture and
        // stage are destroyed before the file is read, so nothing that comes back can stem from
        // memory.
        QStringList chains;
        {
            ProjectFixture fixture;
            Stage stage(fixture);
            QCOMPARE(stage.codes, QList<int>({0, 0, 0, 0, 0}));
            chains = Chains(fixture.project.GetDevicesManager());
            // Two chains to the Osprey and one to the Linnet. Checking the number here keeps the
            // later comparison from succeeding with two empty lists.
            QCOMPARE(chains.size(), 3);
            QCOMPARE(SavedCode(fixture.project.WriteToFile(path)), 0);
        }
        ProjectFixture reopened;
        QCOMPARE(reopened.project.ReadDatabaseFile(path).code, 0);
        DevicesManager* devices = reopened.project.GetDevicesManager();
        // Osprey, Linnet, engine and bridge: reading must neither lose a device nor add one.
        QCOMPARE(devices->GetDevices().size(), 4);
        QCOMPARE(Chains(devices), chains);

        auto* osprey = qobject_cast<Amplifier*>(devices->GetDevice(WideAmplifierId));
        QVERIFY(osprey);
        QCOMPARE(osprey->GetName(), QStringLiteral("Stage L"));
        QCOMPARE(osprey->GetRemoteId(), RemoteId(1, 3));
        QCOMPARE(osprey->GetInputType(), Amplifier::InputModeDigital);
        QCOMPARE(osprey->GetOutputMode(), Trevalo::OutputMode2WayActive);
        QCOMPARE(osprey->GetAmplifierOutputChannel(1)->GetChannelName(), QStringLiteral("Main left top"));
        QCOMPARE(osprey->GetAmplifierOutputChannel(3)->GetChannelName(), QStringLiteral("Front"));
        // In "2-Way Active" the second channel of the pair does not exist on its own, although the
        // file holds a row for it (see the channel rows below).
        QVERIFY(!osprey->GetAmplifierOutputChannel(2));
        auto* matrixon = qobject_cast<Matrixon*>(devices->GetDevice(WideMatrixonId));
        QVERIFY(matrixon);
        QCOMPARE(matrixon->GetName(), QStringLiteral("Engine"));
        // Stage sets no license option other than enabling Stagepoint, so that call has to be what
        // survives as 3.
        QCOMPARE(matrixon->GetLicenseOptions(), 3u);
        auto* bridgeon = qobject_cast<Bridgeon*>(devices->GetDevice(WideBridgeonId));
        QVERIFY(bridgeon);
        QCOMPARE(bridgeon->GetInputChannel(Trevalo::ProtocolDante, 5)->GetChannelName(), QStringLiteral("Main L - 5"));
        // The bridge's routes come back with the patches.
        QCOMPARE(bridgeon->GetOutputChannel(Trevalo::ProtocolAes, 7)->GetInternalConnectors().size(), 1);

        SqlFile file(path);
        QCOMPARE(file.Value(QStringLiteral("SELECT count(*) FROM Devices")), QStringLiteral("4"));
        // The stored numbers are checked directly, since other programs and older files depend on
        // them: 4 for the digital input mode, 2 for "2-Way Active".
        QCOMPARE(
            file.Value(QStringLiteral("SELECT InputMode || '/' || OutputMode FROM DevicesAmplifier WHERE DeviceId = %1")
                           .arg(WideAmplifierId)),
            QStringLiteral("4/2"));
        // A Linnet stores input mode 0 whatever its type.
        QCOMPARE(
            file.Value(
                QStringLiteral("SELECT InputMode FROM DevicesAmplifier WHERE DeviceId <> %1").arg(WideAmplifierId)),
            QStringLiteral("0"));
        // The file has a row for each of the four channels even though the project has no channel
        // 2. Channel 1 writes that row too and puts its own name into it, and the unnamed channel
        // 4 gets an empty name rather than no row.
        QCOMPARE(file.Rows(QStringLiteral("SELECT AmplifierChannel || ':' || Name FROM AmplifierChannels WHERE "
                                          "DeviceId = %1 ORDER BY AmplifierChannel")
                               .arg(WideAmplifierId)),
            QStringList({"1:Main left top", "2:Main left top", "3:Front", "4:"}));
        QCOMPARE(
            file.Value(QStringLiteral("SELECT count(*) FROM MatrixOutputs WHERE DeviceId = %1").arg(WideMatrixonId)),
            QStringLiteral("64"));
        // Two chains of two hops to the Osprey and one single hop to the Linnet make 2 * 2 + 1 = 5
        // rows.
        QCOMPARE(file.Value(QStringLiteral("SELECT count(*) FROM PatchIOConnectors")), QStringLiteral("5"));
        // The hops between engine and bridge also name the Osprey as the amplifier they serve, so
        // it owns four rows and not just the two that end at its inputs.
        QCOMPARE(file.Value(QStringLiteral("SELECT count(*) FROM PatchIOConnectors WHERE AmplifierDeviceId = %1")
                                .arg(WideAmplifierId)),
            QStringLiteral("4"));
    }

    // Saving what was opened gives the same device, patch and function-
    // group rows, the bridge's routes included; the function groups a user
    // edited come back with the devices.
    void writeReadWriteGivesIdenticalRows()
    {
        const QString first = m_dir.filePath(QStringLiteral("first.kvpr"));
        const QString second = m_dir.filePath(QStringLiteral("second.kvpr"));
        {
            ProjectFixture fixture;
            Stage stage(fixture);
            QCOMPARE(stage.codes, QList<int>({0, 0, 0, 0, 0}));
            FunctionGroupsManager* functionGroups = fixture.project.GetFunctionGroupsManager();
            // Group 2 exists in a new project and is only renamed. The added group is asked for
            // with -1 and comes back from the file as number 10, so both a changed and a new group
            // are covered.
            functionGroups->GetFunctionGroup(2)->SetName(QStringLiteral("Main L/R"));
            functionGroups->AddFunctionGroup(-1)->SetName(QStringLiteral("Balcony"));
            QCOMPARE(SavedCode(fixture.project.WriteToFile(first)), 0);
        }
        {
            ProjectFixture reopened;
            QCOMPARE(reopened.project.ReadDatabaseFile(first).code, 0);
            DevicesManager* devices = reopened.project.GetDevicesManager();
            QCOMPARE(devices->GetAmplifiersManager()->GetAmplifiers().size(), 2);
            QCOMPARE(devices->GetAudioNetworkDevices().size(), 2);
            QCOMPARE(Chains(devices).size(), 3);
            FunctionGroupsManager* functionGroups = reopened.project.GetFunctionGroupsManager();
            // The count includes the groups a new project brings along. It would be higher if the
            // groups from the file were added to the reopened project's own instead of replacing
            // them.
            QCOMPARE(functionGroups->GetFunctionGroups().size(), 10);
            QCOMPARE(functionGroups->GetFunctionGroup(2)->GetName(), QStringLiteral("Main L/R"));
            QCOMPARE(functionGroups->GetFunctionGroup(10)->GetName(), QStringLiteral("Balcony"));
            // Nothing is changed between opening and this save, so any difference between the two
            // files comes from reading or writing.
            QCOMPARE(SavedCode(reopened.project.WriteToFile(second)), 0);
        }
        SqlFile before(first);
        SqlFile after(second);
        // The table names are taken from the file itself, so a new table with one of these
        // prefixes is compared without a change here. LIKE treats % as any ending, which makes
        // 'Devices%' match DevicesAmplifier and DevicesMatrix too.
        const QStringList tables = before.Rows(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND (name LIKE 'Devices%' OR name LIKE 'Patch%' OR "
            "name LIKE 'Amplifier%' OR name LIKE 'Matrix%' OR name LIKE 'FunctionGroups%') ORDER BY name"));
        // Guards the loop below: with an empty table list it would compare nothing and still pass.
        QVERIFY(tables.contains(QStringLiteral("PatchIOConnectors")));
        QVERIFY(tables.contains(QStringLiteral("FunctionGroups")));
        for (const QString& table : tables)
        {
            const QString all = QStringLiteral("SELECT * FROM '%1'").arg(table);
            // SELECT * without ORDER BY promises no order, so both sides are sorted before they
            // are compared. Every listed column counts, ids included.
            QStringList rowsBefore = before.Rows(all);
            QStringList rowsAfter = after.Rows(all);
            rowsBefore.sort();
            rowsAfter.sort();
            QVERIFY2(rowsBefore == rowsAfter,
                qPrintable(QStringLiteral("%1:\n%2\n---\n%3")
                               .arg(table, rowsBefore.join(QLatin1Char('\n')), rowsAfter.join(QLatin1Char('\n')))));
        }
        // Two files that both lack the patches would also be identical, so the contents of the
        // first file are checked as well.
        QCOMPARE(before.Value(QStringLiteral("SELECT count(*) FROM PatchIOConnectors")), QStringLiteral("5"));
        QCOMPARE(before.Value(QStringLiteral("SELECT Name FROM FunctionGroups WHERE FunctionGroupId = 10")),
            QStringLiteral("Balcony"));
    }

    // Opens the saved file through the sqlite3 C interface, without the project's reading code, to
    // show that it is an ordinary database with full-width ids.
    void theSavedFileReadsInThePlainLibrary()
    {
        const QString path = m_dir.filePath(QStringLiteral("plain.kvpr"));
        {
            ProjectFixture fixture;
            Stage stage(fixture);
            QCOMPARE(SavedCode(fixture.project.WriteToFile(path)), 0);
        }
        sqlite3* database = nullptr;
        // With the read-only flag a file that does not exist is an error. The default flags would
        // create an empty database in its place and move the failure to the queries.
        QCOMPARE(
            sqlite3_open_v2(QFile::encodeName(path).constData(), &database, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        // The id goes into the SQL as decimal digits, 1099511627787. SqliteCount reads its result
        // as an int, which is enough for counts but not for such an id, so the comparison is left
        // to the database.
        const QByteArray wide = QByteArray::number(WideAmplifierId);
        QCOMPARE(SqliteCount(database, ("SELECT count(*) FROM Devices WHERE DeviceId = " + wide).constData()), 1);
        QCOMPARE(SqliteCount(database,
                     ("SELECT count(*) FROM PatchIOConnectors WHERE AmplifierDeviceId = " + wide).constData()),
            4);
        QCOMPARE(SqliteCount(database, "SELECT count(*) FROM PatchIOChannels WHERE Type = 0"), 64 + 16);
        sqlite3_close(database);
    }

    // Builds the device tables from DatabaseDefinitions in an empty database and runs inserts and
    // a delete against them. Syntax that the plain library rejects shows up here without a project
    // being involved.
    void schemaOfTheDeviceTablesInThePlainLibrary()
    {
        sqlite3* database = nullptr;
        // The database lives in memory and vanishes on close, so it needs no file in the temporary
        // directory.
        QCOMPARE(sqlite3_open(":memory:", &database), SQLITE_OK);
        const QStringList tables = {QStringLiteral("Devices"), QStringLiteral("DevicesAmplifier"),
            QStringLiteral("DevicesMatrix"), QStringLiteral("AmplifierChannels"), QStringLiteral("MatrixOutputs"),
            QStringLiteral("PatchIOChannels"), QStringLiteral("PatchIOConnectors")};
        int created = 0;
        // Tables go before triggers, because SQLite refuses to create a trigger on a table that
        // does not exist yet.
        for (const QString& statement :
            DatabaseDefinitions::createTableSqls() + DatabaseDefinitions::createTriggerSqls())
        {
            // The opening bracket belongs to the match: "CREATE TABLE Devices(" does not fit the
            // statement for DevicesAmplifier, so each name selects its own table and not those
            // that merely begin alike.
            const bool deviceTable = std::any_of(tables.cbegin(), tables.cend(), [&](const QString& table) {
                return statement.startsWith(QStringLiteral("CREATE TABLE %1(").arg(table));
            });
            const bool trigger = statement.contains(QLatin1String("JX_delete_PatchIO_on_Device_removed"));
            if (!deviceTable && !trigger)
                continue;
            char* error = nullptr;
            QVERIFY2(
                sqlite3_exec(database, statement.toUtf8().constData(), nullptr, nullptr, &error) == SQLITE_OK, error);
            ++created;
        }
        // Seven tables and one trigger make eight. Definitions that do not match are skipped
        // silently in the loop, so a renamed table or a different spelling would go unnoticed
        // without this count.
        QCOMPARE(created, tables.size() + 1);
        // The writers' statements run there too, and the trigger drops the
        // patch rows with their device.
        for (const char* statement :
            {"INSERT into 'Devices' (DeviceId,Name,Model,RemoteIdSubnet,RemoteIdDevice) VALUES(1099511627787,'A',"
             "'Osprey',1,3);",
                "INSERT into 'DevicesAmplifier' (DeviceId, Inputmode, Outputmode) VALUES(1099511627787,4,2)",
                "INSERT into 'AmplifierChannels' (DeviceId,AmplifierChannel,Name) VALUES(1099511627787,1,'Front')",
                "INSERT INTO 'PatchIOChannels' (DeviceId,Type,PortNumber,Name) VALUES(1099511627787,1,1,'Front');",
                "INSERT INTO 'PatchIOConnectors' (Protocol,PatchInPortDeviceId,PatchInPortNumber,PatchOutPortDeviceId,"
                "PatchOutPortNumber,AmplifierDeviceId,AmplifierInputChannel,AmplifierInputChannelProtocol) "
                "VALUES(1,1099511627787,1,5,3,1099511627787,1,1);",
                "INSERT OR IGNORE INTO 'MatrixOutputs' (DeviceId,MatrixOutput,Name,CabinetId) VALUES(5,1,'',0);",
                "INSERT INTO 'DevicesMatrix' (DeviceId,LicenseOptions) VALUES(5,1);",
                "DELETE FROM Devices WHERE DeviceId = 1099511627787"})
        {
            char* error = nullptr;
            QVERIFY2(sqlite3_exec(database, statement, nullptr, nullptr, &error) == SQLITE_OK, error);
        }
        // The result 0 means that the table exists and is empty, as a failing query would give -1.
        // The connector names the deleted device as receiver and as amplifier, while its sender is
        // device 5, so one deleted end is enough to drop the row.
        QCOMPARE(SqliteCount(database, "SELECT count(*) FROM PatchIOChannels"), 0);
        QCOMPARE(SqliteCount(database, "SELECT count(*) FROM PatchIOConnectors"), 0);
        sqlite3_close(database);
    }

    void unsupportedRowsAreNamed_data()
    {
        QTest::addColumn<QString>("model");
        QTest::newRow("Unknown") << QStringLiteral("Unknown");
        QTest::newRow("Generic") << QStringLiteral("Generic");
    }
    // Adds a device row whose model cannot be created and expects the read to stop with an error
    // that tells the user which row it was.
    void unsupportedRowsAreNamed()
    {
        QFETCH(QString, model);
        const QString path = m_dir.filePath(QStringLiteral("unsupported.kvpr"));
        {
            ProjectFixture fixture;
            Stage stage(fixture);
            QCOMPARE(SavedCode(fixture.project.WriteToFile(path)), 0);
        }
        {
            // The inner block closes this connection before the file is read again. The model is
            // bound as a parameter, the id 77 is fixed and is looked for in the message below.
            SqlFile file(path);
            QVERIFY(file.Exec(QStringLiteral("INSERT INTO Devices (DeviceId, Model, RemoteIdSubnet, RemoteIdDevice, "
                                             "Name) VALUES (77, ?, 0, 9, 'Odd')"),
                {model}));
        }
        ProjectFixture fixture;
        // Opens the file under the connection name that Read is given, so it has to be alive for
        // as long as the managers read.
        ProjectDatabaseConnection connection(path);
        const QString name = TrevaloProject::ProjectDatabaseConnectionName;
        // This has to come before Read: the versions decide which layout is read and whether the
        // tables are accepted at all, as versionsThatCannotBeRead shows.
        QCOMPARE(fixture.project.GetProjectServiceProvider()->GetTableVersions()->ReadDbTableVersions(name).code, 0);
        const Trevalo::ReturnData result = fixture.project.GetDevicesManager()->Read(name);
        QCOMPARE(result.code, -1);
        QVERIFY2(
            result.message.contains(QLatin1String("77")) && result.message.contains(model), qPrintable(result.message));
    }

    // Puts names into the file that the naming rules do not allow and checks that opening converts
    // them instead of taking them over or failing.
    void namesFromAFileFollowTheNamingRules()
    {
        const QString path = m_dir.filePath(QStringLiteral("names.kvpr"));
        {
            ProjectFixture fixture;
            Stage stage(fixture);
            QCOMPARE(SavedCode(fixture.project.WriteToFile(path)), 0);
        }
        {
            SqlFile file(path);
            QVERIFY(file.Exec(QStringLiteral("UPDATE Devices SET Name = 'Bühne (links) und mehr' WHERE DeviceId = %1")
                                  .arg(WideAmplifierId)));
            QVERIFY(file.Exec(
                QStringLiteral("UPDATE Devices SET Name = 'My Engine_1' WHERE DeviceId = %1").arg(WideMatrixonId)));
            QVERIFY(file.Exec(QStringLiteral("UPDATE AmplifierChannels SET Name = 'Große Bühne, vorne' WHERE DeviceId "
                                             "= %1 AND AmplifierChannel = 3")
                                  .arg(WideAmplifierId)));
        }
        ProjectFixture reopened;
        QCOMPARE(reopened.project.ReadDatabaseFile(path).code, 0);
        DevicesManager* devices = reopened.project.GetDevicesManager();
        // Characters outside the permitted set become '#', giving "B#hne #links# und mehr". Its 22
        // characters are too many, so the first 11 and the last 3 are joined by '-' to the 15 of
        // "B#hne #link-ehr". The replace call only turns the bracket in the expected text into
        // '#'.
        QCOMPARE(devices->GetDevice(WideAmplifierId)->GetName(), QStringLiteral("B#hne (link-ehr").replace('(', '#'));
        // A signal engine follows stricter rules than the amplifier above, which may keep its
        // spaces: here the space and the underscore both turn into '-'.
        QCOMPARE(devices->GetDevice(WideMatrixonId)->GetName(), QStringLiteral("My-Engine-1"));
        // Channel names are shortened at the end, not in the middle. "Gro#e B#hne#" is 12
        // characters long, the comma having become '#', and three dots fill it up to 15.
        QCOMPARE(qobject_cast<Amplifier*>(devices->GetDevice(WideAmplifierId))
                     ->GetAmplifierOutputChannel(3)
                     ->GetChannelName(),
            QStringLiteral("Gro#e B#hne#..."));
    }

    // An output name can be stored in two tables. The test gives output 3 a name in both and
    // output 4 only in PatchIOChannels, to show which one is used.
    void signalEngineOutputsTakeTheGroupsNames()
    {
        const QString path = m_dir.filePath(QStringLiteral("outputs.kvpr"));
        {
            ProjectFixture fixture;
            Stage stage(fixture);
            QCOMPARE(SavedCode(fixture.project.WriteToFile(path)), 0);
        }
        {
            SqlFile file(path);
            const QString id = QString::number(WideMatrixonId);
            QVERIFY(file.Exec(
                QStringLiteral("UPDATE MatrixOutputs SET Name = 'From group' WHERE DeviceId = %1 AND MatrixOutput = 3")
                    .arg(id)));
            // Gives the outputs the names "Own 3" and "Own 4". In these rows Type 1 stands for
            // output channels.
            QVERIFY(file.Exec(QStringLiteral("UPDATE PatchIOChannels SET Name = 'Own ' || PortNumber WHERE DeviceId = "
                                             "%1 AND Type = 1 AND PortNumber IN (3, 4)")
                                  .arg(id)));
        }
        ProjectFixture reopened;
        QCOMPARE(reopened.project.ReadDatabaseFile(path).code, 0);
        auto* matrixon = qobject_cast<Matrixon*>(reopened.project.GetDevicesManager()->GetDevice(WideMatrixonId));
        QVERIFY(matrixon);
        // The name in MatrixOutputs wins for output 3, so "Own 3" is dropped. Output 4 got no such
        // name and falls back to the one of its channel row.
        QCOMPARE(matrixon->GetOutputChannel(Trevalo::ProtocolDante, 3)->GetChannelName(), QStringLiteral("From group"));
        QCOMPARE(matrixon->GetOutputChannel(Trevalo::ProtocolDante, 4)->GetChannelName(), QStringLiteral("Own 4"));
    }

    // An open gives the window turns while it reads many devices, after
    // every few of them (the 480 amplifiers of a large project held it
    // 92 ms in one stretch).
    void anOpenOfManyDevicesTakesTurns()
    {
        const QString path = m_dir.filePath(QStringLiteral("many.kvpr"));
        // One device more than three full turns, so that the third turn still lies within the
        // reading. With 10 devices per turn there would be 31, and turns at 10, 20 and 30.
        constexpr int amplifiers = 3 * DevicesManager::DevicesReadPerTurn + 1;
        {
            ProjectFixture fixture;
            for (int i = 0; i < amplifiers; ++i)
                fixture.project.GetDevicesManager()->GetAmplifiersManager()->AddAmplifier(Trevalo::DeviceModelOsprey);
            QCOMPARE(SavedCode(fixture.project.WriteToFile(path)), 0);
        }
        ProjectFixture reopened;
        AmplifiersManager* read = reopened.project.GetDevicesManager()->GetAmplifiersManager();
        QList<int> readAtTurns;
        // Called each time the application shows progress. Reports from before the first amplifier
        // and after the last one are left out, since an open also reports its other steps; what
        // remains are the moments in the middle of the device reading.
        reopened.application.m_progressShown = [&](int) {
            const int count = read->GetAmplifiers().size();
            if (count > 0 && count < amplifiers)
                readAtTurns << count;
        };
        QCOMPARE(reopened.project.ReadDatabaseFile(path).code, 0);
        // The callback refers to local variables by reference, and the list is destroyed before
        // the fixture. Clearing it keeps a late progress report from reaching a list that is gone.
        reopened.application.m_progressShown = nullptr;
        QCOMPARE(read->GetAmplifiers().size(), amplifiers);
        // The lists have to match exactly. A turn left out drops an entry, and an extra report
        // between two turns repeats or adds a count, so both are noticed.
        QCOMPARE(readAtTurns,
            (QList<int>{DevicesManager::DevicesReadPerTurn, 2 * DevicesManager::DevicesReadPerTurn,
                3 * DevicesManager::DevicesReadPerTurn}));
    }

    // Reads a stored inclinometer into a project whose feature is switched off and expects the row
    // alone to switch it on.
    void anInclinometerRowSwitchesTheFeatureOn()
    {
        const QString path = m_dir.filePath(QStringLiteral("tiltmark.kvpr"));
        {
            ProjectFixture fixture;
            fixture.project.GetDevicesManager()->AddTiltmark()->SetName(QStringLiteral("Tilt 1"));
            QCOMPARE(SavedCode(fixture.project.WriteToFile(path)), 0);
        }
        ProjectFixture reopened;
        const QSharedPointer<ProjectSettings> settings =
            reopened.project.GetProjectServiceProvider()->GetProjectSettings();
        // Switched off first, so that the check after reading cannot succeed on a setting that was
        // on from the start. Only the device part is read below, which keeps the file's stored
        // settings out of the result.
        settings->EnableTiltmark(false);
        ProjectDatabaseConnection connection(path);
        const QString name = TrevaloProject::ProjectDatabaseConnectionName;
        QCOMPARE(reopened.project.GetProjectServiceProvider()->GetTableVersions()->ReadDbTableVersions(name).code, 0);
        QCOMPARE(reopened.project.GetDevicesManager()->Read(name).code, 0);
        QVERIFY(settings->IsTiltmarkAvailable());
        const QList<TiltmarkDevice*> devices = reopened.project.GetDevicesManager()->GetTiltmarkDevices();
        QCOMPARE(devices.size(), 1);
        QCOMPARE(devices.first()->GetName(), QStringLiteral("Tilt 1"));
    }

    // A Linnet or Finch stores no input type; a digital one comes back
    // digital from the patches to its AES inputs, and keeps them.
    void aDigitalLinnetKeepsItsPatches_data()
    {
        QTest::addColumn<int>("model");
        // The model travels through the data table as a plain int and is cast back when the
        // amplifier is added.
        QTest::newRow("Linnet") << int(Trevalo::DeviceModelLinnet);
        QTest::newRow("Finch") << int(Trevalo::DeviceModelFinch);
    }
    void aDigitalLinnetKeepsItsPatches()
    {
        QFETCH(int, model);
        const QString path = m_dir.filePath(QStringLiteral("digital.kvpr"));
        quint64 amplifierId = 0;
        {
            ProjectFixture fixture;
            DevicesManager* devices = fixture.project.GetDevicesManager();
            Amplifier* amplifier =
                devices->GetAmplifiersManager()->AddAmplifier(static_cast<Trevalo::DeviceModel>(model));
            // The input type is set before the AES input is fetched and patched. For these models
            // the file holds 0 in place of it, so the patch made below is the only trace of the
            // digital mode.
            amplifier->SetInputType(Amplifier::InputModeDigital12Analog34, false);
            // The id is kept because the amplifier itself ends with this block, and it is the only
            // way to find the same device in the reopened project.
            amplifierId = amplifier->GetUniqueId();
            auto* bridgeon = static_cast<Bridgeon*>(devices->GetAudioNetworkDevicesManager()->AddAudioNetworkDevice(
                AudioNetworkDevice_Abstract::AN_Bridgeon));
            AmplifierInputChannel* input = amplifier->GetAmplifierInputChannel(Trevalo::ProtocolAes, 1);
            QVERIFY(input);
            QCOMPARE(
                devices->GetIoChannelConnectorsManager()
                    ->ConnectChannels(input, bridgeon->GetOutputChannel(Trevalo::ProtocolAes, 3), input->GetUniqueId())
                    .code,
                0);
            QCOMPARE(SavedCode(fixture.project.WriteToFile(path)), 0);
        }
        ProjectFixture reopened;
        const Trevalo::ReturnData opened = reopened.project.ReadDatabaseFile(path);
        QVERIFY2(opened.IsSuccess(), qPrintable(opened.message));
        auto* amplifier = qobject_cast<Amplifier*>(reopened.project.GetDevicesManager()->GetDevice(amplifierId));
        QVERIFY(amplifier);
        // A patch on AES input 1 is enough to bring back the mode in which the first pair is
        // digital and the second analog.
        QCOMPARE(amplifier->GetInputType(), Amplifier::InputModeDigital12Analog34);
        AmplifierInputChannel* input = amplifier->GetAmplifierInputChannel(Trevalo::ProtocolAes, 1);
        QVERIFY(input);
        // The patch has to be attached to the input as well. If the mode were set in a way that
        // replaced the inputs after patching, the mode would be right and this count 0.
        QCOMPARE(input->GetConnectors(false).size(), 1);
    }

    // The open looks up the amplifier input a patch row serves by the
    // amplifier's whole 64-bit id: two amplifiers whose ids differ only
    // above bit 32, patched on the same input, keep a patch each.
    void amplifiersApartOnlyAboveBit32KeepTheirOwnPatches()
    {
        const QString path = m_dir.filePath(QStringLiteral("apart.kvpr"));
        // WideAmplifierId has 11 in its low half, so the two ids are 2^40 + 11 and 2^41 + 11. Cut
        // to 32 bits both would be 11 and fall onto the same amplifier.
        const quint64 lowBits = WideAmplifierId & 0xFFFFFFFFu;
        const quint64 ids[] = {(quint64(1) << 40) | lowBits, (quint64(1) << 41) | lowBits};
        QStringList chains;
        {
            ProjectFixture fixture;
            DevicesManager* devices = fixture.project.GetDevicesManager();
            auto* bridgeon = static_cast<Bridgeon*>(devices->GetAudioNetworkDevicesManager()->AddAudioNetworkDevice(
                AudioNetworkDevice_Abstract::AN_Bridgeon));
            for (int i = 0; i < 2; ++i)
            {
                Amplifier* osprey = devices->GetAmplifiersManager()->AddAmplifier(Trevalo::DeviceModelOsprey);
                osprey->SetUniqueId(ids[i]);
                osprey->SetInputType(Amplifier::InputModeDigital, false);
                AmplifierInputChannel* input = osprey->GetAmplifierInputChannel(Trevalo::ProtocolAes, 1);
                QVERIFY(input);
                // Both amplifiers use input 1, but the bridge outputs differ, 5 and 6. A patch
                // that ends up at the wrong amplifier therefore changes the text of a chain and
                // not just the number of chains.
                QCOMPARE(devices->GetIoChannelConnectorsManager()
                             ->ConnectChannels(
                                 input, bridgeon->GetOutputChannel(Trevalo::ProtocolAes, 5 + i), input->GetUniqueId())
                             .code,
                    0);
            }
            chains = Chains(devices);
            QCOMPARE(chains.size(), 2);
            QCOMPARE(SavedCode(fixture.project.WriteToFile(path)), 0);
        }
        ProjectFixture reopened;
        const Trevalo::ReturnData opened = reopened.project.ReadDatabaseFile(path);
        QVERIFY2(opened.IsSuccess(), qPrintable(opened.message));
        QCOMPARE(Chains(reopened.project.GetDevicesManager()), chains);
    }

    // A patch row that cannot be re-created is reported by the open, and the
    // other patches come back.
    void openingReportsAPatchThatCannotBeRecreated()
    {
        const QString path = m_dir.filePath(QStringLiteral("names.kvpr"));
        int chains = 0;
        {
            ProjectFixture fixture;
            Stage stage(fixture);
            // Taken from the stage itself, three at present, so the limit at the end of the test
            // follows when Stage gets more patches.
            chains = Chains(fixture.project.GetDevicesManager()).size();
            QCOMPARE(SavedCode(fixture.project.WriteToFile(path)), 0);
        }
        {
            SqlFile file(path);
            // Points exactly one row, the one with the highest rowid, to a receiving device that
            // does not exist. All other rows stay as they were saved.
            QVERIFY(file.Exec(QStringLiteral("UPDATE PatchIOConnectors SET PatchInPortDeviceId = 424242 WHERE rowid = "
                                             "(SELECT max(rowid) FROM PatchIOConnectors)")));
        }
        ProjectFixture reopened;
        const Trevalo::ReturnData opened = reopened.project.ReadDatabaseFile(path);
        // A lost patch is a warning and not an error: the project stays open, and the message
        // carries the id that was not found.
        QCOMPARE(opened.code, Trevalo::ReturnWarning);
        QVERIFY2(opened.message.contains(QLatin1String("424242")), qPrintable(opened.message));
        // One bad row costs at most one chain. The limit is not an exact number because a chain of
        // two hops that loses one may still be listed with the other.
        QVERIFY(Chains(reopened.project.GetDevicesManager()).size() >= chains - 1);
    }

    // The oldest patch rows name the amplifier output; the patch serves the
    // first input that feeds it. A stored AES patch to an analog input comes
    // back as a generic one.
    void olderPatchRowsRead()
    {
        const QString path = m_dir.filePath(QStringLiteral("patches1.kvpr"));
        {
            ProjectFixture fixture;
            Stage stage(fixture);
            QCOMPARE(SavedCode(fixture.project.WriteToFile(path)), 0);
        }
        // The id was given by the manager and is not known here, so it is read from the file. The
        // lambda is called on the spot, and its connection is closed when it returns, before the
        // next one changes the tables.
        const quint64 linnetId = [&] {
            SqlFile file(path);
            return file.Value(QStringLiteral("SELECT DeviceId FROM Devices WHERE Model = 'Linnet'")).toULongLong();
        }();
        {
            SqlFile file(path);
            // The old table has RootDeviceId and RootAmplifierChannel where the present one names
            // an amplifier input. The first row patches bridge output 9 to Linnet input 2 and
            // names output 2 as the one served; the second goes to device 424242, which does not
            // exist. Setting the version to 1 makes the reader choose this layout.
            for (const QString& statement : {QStringLiteral("DROP TABLE PatchIOConnectors"),
                     QStringLiteral("CREATE TABLE PatchIOConnectors(PatchConnectorId INTEGER PRIMARY KEY, Protocol "
                                    "INTEGER, PatchInPortDeviceId INTEGER, PatchInPortNumber INTEGER, "
                                    "PatchOutPortDeviceId INTEGER, PatchOutPortNumber INTEGER, RootDeviceId INTEGER, "
                                    "RootAmplifierChannel INTEGER)"),
                     QStringLiteral("INSERT INTO PatchIOConnectors VALUES (1, 1, %1, 2, %2, 9, %1, 2)")
                         .arg(linnetId)
                         .arg(WideBridgeonId),
                     QStringLiteral("INSERT INTO PatchIOConnectors VALUES (2, 1, 424242, 1, %1, 3, 0, 1)")
                         .arg(WideBridgeonId),
                     QStringLiteral("UPDATE TableVersions SET VersionMajor = 1 WHERE Name = 'PatchIOConnectors'")})
                QVERIFY(file.Exec(statement));
        }
        ProjectFixture fixture;
        ProjectDatabaseConnection connection(path);
        const QString name = TrevaloProject::ProjectDatabaseConnectionName;
        QCOMPARE(fixture.project.GetProjectServiceProvider()->GetTableVersions()->ReadDbTableVersions(name).code, 0);
        // The steps have an order: the devices are read, then output 2 gets its route, and only
        // then are the patches read, because an old row finds its input through the output that
        // the input feeds.
        DevicesManager* devices = fixture.project.GetDevicesManager();
        QCOMPARE(devices->Read(name).code, 0);
        auto* linnet = qobject_cast<Amplifier*>(devices->GetDevice(linnetId));
        QVERIFY(linnet);
        // Routes are not stored: output 2 is fed by analog input 2 again.
        linnet->GetAmplifierOutputChannel(2)->SetInputSource(1);
        const Trevalo::ReturnData result = devices->GetIoChannelConnectorsManager()->ReadConnectors(name);
        // The row of a device that is gone is named, and the rest is read.
        QCOMPARE(result.code, 1);
        QVERIFY2(result.message.contains(QLatin1String("424242")), qPrintable(result.message));
        // The old row names only output 2. That the patch is found at analog input 2 shows that
        // the route was followed.
        AmplifierInputChannel* input = linnet->GetAmplifierInputChannel(Trevalo::ProtocolAnalog, 2);
        QVERIFY(input->IsPatched());
        IoChannelConnector* patch = input->GetConnectors(false).first();
        // The row says protocol 1, but an analog input cannot take an AES patch, so the protocol
        // is adapted to the channel. The patching id is the input's, as with patches made today.
        QCOMPARE(patch->GetAudioNetworkProtocol(), Trevalo::ProtocolGeneric);
        QCOMPARE(patch->GetPatchingId(), input->GetUniqueId());
        QCOMPARE(patch->GetOutputChannel()->GetChannelId(), 9u);
    }

    void olderLayoutsRead_data()
    {
        QTest::addColumn<bool>("legacy");
        QTest::newRow("Devices 1 with DeviceChannels") << true;
        QTest::newRow("Devices 2 with AmplifierChannels") << false;
    }
    // Writes the same amplifier once in the layout of Devices version 1 and once in that of
    // version 2, then reads both with one set of expectations.
    void olderLayoutsRead()
    {
        QFETCH(bool, legacy);
        const QString path = m_dir.filePath(QStringLiteral("legacy.kvpr"));
        {
            // An empty project provides a file in which all other tables and versions are current,
            // so each data row only changes the tables it is about.
            ProjectFixture fixture;
            QCOMPARE(SavedCode(fixture.project.WriteToFile(path)), 0);
        }
        {
            SqlFile file(path);
            // In this layout Id is the device's id, while SubnetId and DeviceId form its remote
            // id: the row for 'Heron' is device 9 at 3.04 with input mode 3 and output mode 6. In
            // DeviceChannels, however, DeviceId refers to device 9. Cabinets name the amplifier as
            // TargetId and TargetChannel, and the two version rows tell the reader about all this.
            if (legacy)
            {
                // The oldest files have no channel rows either.
                for (const char* statement : {"DROP TABLE Devices", "DROP TABLE Cabinets", "DROP TABLE PatchIOChannels",
                         "CREATE TABLE Devices(Id INTEGER PRIMARY KEY, Name VARCHAR, Model VARCHAR, SubnetId INTEGER, "
                         "DeviceId INTEGER, InputMode INTEGER, OutputMode INTEGER)",
                         "CREATE TABLE DeviceChannels(Id INTEGER PRIMARY KEY, Name VARCHAR, DeviceId INTEGER, "
                         "DeviceChannel INTEGER)",
                         "CREATE TABLE Cabinets(CabinetId INTEGER PRIMARY KEY, TargetId INTEGER, TargetChannel "
                         "INTEGER, Linked INTEGER)",
                         "INSERT INTO Devices VALUES (9, 'Old', 'Heron', 3, 4, 3, 6)",
                         "INSERT INTO DeviceChannels VALUES (1, 'Old front', 9, 2)",
                         "INSERT INTO Cabinets VALUES (1, 9, 2, 0)", "INSERT INTO Cabinets VALUES (2, 9, 1, 1)",
                         "UPDATE TableVersions SET VersionMajor = 1 WHERE Name = 'Devices'",
                         "INSERT INTO TableVersions VALUES ('DeviceChannels', 1, 0)"})
                    QVERIFY(file.Exec(QString::fromLatin1(statement)));
            }
            else
            {
                // Here the modes 3 and 6 have moved to DevicesAmplifier and the channel name to
                // AmplifierChannels. The cabinets refer to source group 40, which is inserted
                // before them.
                for (const char* statement :
                    {"INSERT INTO Devices (DeviceId, Model, RemoteIdSubnet, RemoteIdDevice, Name) VALUES (9, 'Heron', "
                     "3, 4, 'Old')",
                        "INSERT INTO DevicesAmplifier VALUES (9, 3, 6)",
                        "INSERT INTO AmplifierChannels VALUES (9, 2, 'Old front')",
                        "INSERT INTO SourceGroups (SourceGroupId, Type) VALUES (40, 2)",
                        "INSERT INTO Cabinets (CabinetId, DeviceId, AmplifierChannel, Linked, SourceGroupId) VALUES "
                        "(1, "
                        "9, 2, 0, 40)",
                        "INSERT INTO Cabinets (CabinetId, DeviceId, AmplifierChannel, Linked, SourceGroupId) VALUES "
                        "(2, "
                        "9, 1, 1, 40)"})
                    QVERIFY(file.Exec(QString::fromLatin1(statement)));
            }
        }
        ProjectFixture fixture;
        ProjectDatabaseConnection connection(path);
        const QString name = TrevaloProject::ProjectDatabaseConnectionName;
        QCOMPARE(fixture.project.GetProjectServiceProvider()->GetTableVersions()->ReadDbTableVersions(name).code, 0);
        QCOMPARE(fixture.project.GetDevicesManager()->Read(name).code, 0);
        auto* heron = qobject_cast<Amplifier*>(fixture.project.GetDevicesManager()->GetDevice(9));
        QVERIFY(heron);
        QCOMPARE(heron->GetDeviceModel(), Trevalo::DeviceModelHeron);
        QCOMPARE(heron->GetName(), QStringLiteral("Old"));
        QCOMPARE(heron->GetRemoteId(), RemoteId(3, 4));
        // The stored 3 and 6 mean the same in both layouts, although they are read from different
        // tables.
        QCOMPARE(heron->GetInputType(), Amplifier::InputModeAnalog12Digital34);
        QCOMPARE(heron->GetOutputMode(), Trevalo::OutputMode2WayMix);
        // The unlinked cabinet makes its channel used; the linked one not.
        QCOMPARE(heron->GetUsedChannels().size(), 1);
        QCOMPARE(heron->GetUsedChannels().first()->GetChannelId(), 2u);
        QCOMPARE(heron->GetAmplifierOutputChannel(2)->GetChannelName(), QStringLiteral("Old front"));
    }

    void versionsThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("code");
        // Devices is readable in versions 1 and 2, as olderLayoutsRead shows, so 0 and 3 test the
        // first value beyond either end. The other two tables are refused in version 1, even with
        // Devices itself being current.
        QTest::newRow("Devices 3") << QStringLiteral("Devices") << 3 << -10;
        QTest::newRow("Devices 0") << QStringLiteral("Devices") << 0 << -10;
        QTest::newRow("AmplifierChannels 1") << QStringLiteral("AmplifierChannels") << 1 << -10;
        QTest::newRow("DevicesAmplifier 1") << QStringLiteral("DevicesAmplifier") << 1 << -10;
    }
    void versionsThatCannotBeRead()
    {
        QFETCH(QString, table);
        QFETCH(int, major);
        QFETCH(int, code);
        const QString path = m_dir.filePath(QStringLiteral("versions.kvpr"));
        {
            ProjectFixture fixture;
            Stage stage(fixture);
            QCOMPARE(SavedCode(fixture.project.WriteToFile(path)), 0);
        }
        {
            SqlFile file(path);
            // Only the version number is changed, the tables keep their present layout. The
            // refusal must therefore come from the number and not from a failing query.
            QVERIFY(
                file.Exec(QStringLiteral("UPDATE TableVersions SET VersionMajor = ? WHERE Name = ?"), {major, table}));
        }
        ProjectFixture fixture;
        ProjectDatabaseConnection connection(path);
        const QString name = TrevaloProject::ProjectDatabaseConnectionName;
        (void)fixture.project.GetProjectServiceProvider()->GetTableVersions()->ReadDbTableVersions(name);
        // The code differs from the -1 for a row that cannot be read, so a caller can tell a file
        // of the wrong version from one with bad contents.
        QCOMPARE(fixture.project.GetDevicesManager()->Read(name).code, code);
    }

    void linnetOfVersion86IsRepaired_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<quint32>("model");
        QTest::addColumn<int>("mode");
        // The stored output mode is 8 in all three rows. It becomes 2 only if both conditions
        // hold, a Linnet and a file saved by 8.6; each of the other rows changes one of them and
        // keeps 8.
        QTest::newRow("Linnet saved by 8.6") << QStringLiteral("8.6.2") << quint32(Trevalo::DeviceModelLinnet) << 2;
        QTest::newRow("Linnet saved by 8.7") << QStringLiteral("8.7.0") << quint32(Trevalo::DeviceModelLinnet) << 8;
        QTest::newRow("Osprey saved by 8.6") << QStringLiteral("8.6.2") << quint32(Trevalo::DeviceModelOsprey) << 8;
    }
    void linnetOfVersion86IsRepaired()
    {
        QFETCH(QString, version);
        QFETCH(quint32, model);
        QFETCH(int, mode);
        const QString path = m_dir.filePath(QStringLiteral("repair.kvpr"));
        {
            ProjectFixture fixture;
            Amplifier* amplifier = fixture.project.GetDevicesManager()->GetAmplifiersManager()->AddAmplifier(
                static_cast<Trevalo::DeviceModel>(model));
            // A fixed id lets the test find the amplifier after reopening without carrying the
            // assigned one out of the block.
            amplifier->SetUniqueId(WideAmplifierId);
            QCOMPARE(SavedCode(fixture.project.WriteToFile(path)), 0);
        }
        {
            SqlFile file(path);
            // No WHERE is needed because the file contains a single amplifier.
            QVERIFY(file.Exec(QStringLiteral("UPDATE DevicesAmplifier SET OutputMode = 8")));
            QVERIFY(file.Exec(QStringLiteral("UPDATE ProjectInformation SET AppVersionTrevalo = ?"), {version}));
        }
        // Files of the older versions carry the older suffix.
        const QString older = m_dir.filePath(QStringLiteral("repair.kvjx2"));
        // QFile::copy does not overwrite, and each data row uses this name, so a copy left by the
        // row before has to go first. On the first row there is nothing to remove, and the result
        // is ignored for that reason.
        QFile::remove(older);
        QVERIFY(QFile::copy(path, older));
        ProjectFixture reopened;
        const Trevalo::ReturnData read = reopened.project.ReadDatabaseFile(older);
        // Only an error fails the test here. A warning on opening such a file is accepted, and its
        // text would not matter.
        QVERIFY2(!read.IsError(), qPrintable(read.message));
        auto* amplifier = qobject_cast<Amplifier*>(reopened.project.GetDevicesManager()->GetDevice(WideAmplifierId));
        QVERIFY(amplifier);
        QCOMPARE(int(amplifier->GetOutputMode()), mode);
    }

    // The second channel of a "2-Way Active" pair either adds nothing (its
    // first channel writes its row) or writes its own row; never a failure
    // after a half-written row.
    void secondChannelOfATwoWayPair_data()
    {
        QTest::addColumn<bool>("withFirst");
        QTest::newRow("beside its first channel") << true;
        QTest::newRow("without its first channel") << false;
    }
    void secondChannelOfATwoWayPair()
    {
        QFETCH(bool, withFirst);
        const QString path = m_dir.filePath(QStringLiteral("pair.kvpr"));
        {
            ProjectFixture fixture;
            Amplifier* amplifier =
                fixture.project.GetDevicesManager()->GetAmplifiersManager()->AddAmplifier(Trevalo::DeviceModelOsprey);
            amplifier->SetUniqueId(WideAmplifierId);
            // Name and use of channel 2 are set while each channel still stands on its own.
            // Switching to "2-Way Active" comes last, after the first channel has been named or
            // removed, so that the save meets a pair in exactly the wanted state.
            AmplifierOutputChannel* second = amplifier->GetAmplifierOutputChannel(2);
            second->SetUnused(false);
            second->SetChannelName(QStringLiteral("Second"), QString());
            if (withFirst)
                amplifier->GetAmplifierOutputChannel(1)->SetChannelName(QStringLiteral("First"), QString());
            else
                amplifier->RemoveAmplifierChannel(amplifier->GetAmplifierOutputChannel(1), true);
            amplifier->SetOutputMode(Trevalo::OutputMode2WayActive, false);
            const Trevalo::ReturnData result = fixture.project.WriteToFile(path);
            // The save has to succeed in both cases, so a second row for the same channel must not
            // be attempted when the first channel has written it.
            QCOMPARE(SavedCode(result), 0);
        }
        SqlFile file(path);
        // With its first channel present, both rows carry their own names. Without it the file
        // still gets a row for channel 1, named "Unused", and channel 2 keeps "Second".
        QCOMPARE(file.Rows(QStringLiteral("SELECT AmplifierChannel || ':' || Name FROM AmplifierChannels WHERE "
                                          "AmplifierChannel <= 2 ORDER BY AmplifierChannel")),
            withFirst ? QStringList({"1:First", "2:Second"}) : QStringList({"1:Unused", "2:Second"}));
    }

    // Follows the remote ids through adding, moving, a change of model and removal. Each step
    // builds on the ids left by the one before, so the order of the checks cannot be changed
    // freely.
    void registryNumbersAndFilesDevices()
    {
        ProjectFixture fixture;
        DevicesManager* devices = fixture.project.GetDevicesManager();
        QCOMPARE(devices->GetUnusedRemoteId(99), RemoteId(0, 1));
        Amplifier* first = devices->GetAmplifiersManager()->AddAmplifier(Trevalo::DeviceModelOsprey);
        Amplifier* second = devices->GetAmplifiersManager()->AddAmplifier(Trevalo::DeviceModelOsprey);
        QCOMPARE(first->GetRemoteId(), RemoteId(0, 1));
        QCOMPARE(second->GetRemoteId(), RemoteId(0, 2));
        // Asking for a free id does not reserve it; only a device that holds an id takes it out of
        // the search.
        QCOMPARE(devices->GetUnusedRemoteId(99), RemoteId(0, 3));
        // A bridge takes no part in the numbering.
        AudioNetworkDevice_Abstract* bridge =
            devices->GetAudioNetworkDevicesManager()->AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AN_Bridgeon);
        QCOMPARE(bridge->GetRemoteId(), RemoteId());
        second->SetRemoteId(RemoteId(5, 5));
        // Moving the second amplifier to 5.05 frees 0.02 again. The search takes the lowest gap
        // and does not continue after the highest id in use.
        QCOMPARE(devices->GetUnusedRemoteId(99), RemoteId(0, 2));
        // The map follows the move at once, and the old key 0.02 is gone rather than left with a
        // stale entry.
        QCOMPARE(devices->GetAmplifiersMap().keys(), QList<RemoteId>({RemoteId(0, 1), RemoteId(5, 5)}));
        // A model change that the id does not fit gives a new id.
        second->SetRemoteId(RemoteId(12, 5));
        // The Osprey may have 12.05 but the Linnet may not, so the change of model looks for the
        // lowest free id and finds 0.02. The map has to be filed anew under it as well, which is
        // checked next.
        second->SetDeviceModel(Trevalo::DeviceModelLinnet);
        QCOMPARE(second->GetRemoteId(), RemoteId(0, 2));
        QCOMPARE(devices->GetAmplifiersMap().value(RemoteId(0, 2)), second);
        QSignalSpy removed(devices, &DevicesManager::DeviceRemoved);
        // The id is read before the removal, because the amplifier must not be accessed
        // afterwards. The last check only compares the pointer's value and does not follow it.
        const quint64 id = second->GetUniqueId();
        devices->RemoveDevice(second);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.first().first().value<quint64>(), id);
        QVERIFY(!devices->GetAmplifiersManager()->GetAmplifiers().contains(second));
    }

    void copyingTheRegistryCopiesInclinometers()
    {
        ProjectFixture source;
        Stage stage(source);
        TiltmarkDevice* tiltmark = source.project.GetDevicesManager()->AddTiltmark();
        tiltmark->SetName(QStringLiteral("Tilt"));
        ProjectFixture target;
        TiltmarkDevice* own = target.project.GetDevicesManager()->AddTiltmark();
        // A QPointer turns null when its object is destroyed. It shows that the assignment really
        // deletes the target's own inclinometer and does not merely take it off the list.
        QPointer<TiltmarkDevice> watch(own);
        *target.project.GetDevicesManager() = *source.project.GetDevicesManager();
        // Checked right after the assignment with no event loop in between, so a deletion put off
        // until later would not be enough.
        QVERIFY(!watch);
        const QList<TiltmarkDevice*> copies = target.project.GetDevicesManager()->GetTiltmarkDevices();
        QCOMPARE(copies.size(), 1);
        QCOMPARE(copies.first()->GetName(), QStringLiteral("Tilt"));
        // The array belongs to the source project, so a copied inclinometer must not come with a
        // reference to one.
        QVERIFY(!copies.first()->GetAssignedMainArray());
        // Four devices from the stage and one inclinometer; the target's former device is not
        // counted in.
        QCOMPARE(target.project.GetDevicesManager()->GetDevices().size(), 5);
        // The patches are a step of their own and come after the devices, since both ends of a
        // connector have to exist in the target. The chains contain unique device ids, so their
        // equality also shows that the copies kept those ids.
        target.project.GetDevicesManager()->GetIoChannelConnectorsManager()->CopyAudioNetworkConnections(
            *source.project.GetDevicesManager()->GetIoChannelConnectorsManager());
        QCOMPARE(Chains(target.project.GetDevicesManager()), Chains(source.project.GetDevicesManager()));
    }

private:
    // Lives as long as the test object and deletes the directory with all saved projects when it
    // is destroyed.
    QTemporaryDir m_dir;
};

// As no window system is started, the whole path from building a project to saving and opening it
// has to work with a QCoreApplication alone.
QTEST_GUILESS_MAIN(tst_DeviceStorage)
#include "tst_devicestorage.moc"
