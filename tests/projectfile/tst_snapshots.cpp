/*
 * Checks how snapshots are built, compared, recalled, saved and read, with small projects in
 * memory and project files whose snapshot rows are put in by SQL. Most reading tests save an empty
 * project, add rows through SqlFile, and let ReadDatabaseFile load them into a second project that
 * may already hold a Model. That read also recalls the project snapshot, so its effect shows
 * directly on the cabinets and the amplifier. The other tests call the manager, a snapshot or an
 * entry directly. A file's SqlFile goes out of scope, or its helper returns, before the project
 * reads that file.
 */
#include "ProjectFileFixture.h"
#include "../support/RemoteDriverFixture.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Controller/UniqueIdManager.h"
#include "Snapshots/Controller/SnapshotsManager.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/Data/SnapshotEntry.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using TestSupport::ProjectFixture;
using TestSupport::SqlFile;

namespace
{

// The speaker id of a cabinet without a model.
constexpr int NoSpeakerId = -1;

// One amplifier with four channels and a group of cabinets, the first of
// them unpatched, the others on channels 1 and 2.
struct Model
{
    // Wires up the objects that snapshot entries can reach. The group is a SubArray or a
    // PointSourceGroup depending on the flag, and some recalls differ between the two.
    explicit Model(ProjectFixture& fixture, bool subArray = false)
    {
        const auto services = fixture.project.GetProjectServiceProvider();
        amplifier = new Amplifier(&fixture.application, services);
        // Channels are numbered from 1. Only 1 and 2 get a cabinet below, so 3 and 4 stay free for
        // the tests that need a channel without one.
        for (uint channel = 1; channel <= 4; ++channel)
            amplifier->AddOutputChannel(channel);
        fixture.project.GetDevicesManager()->GetAmplifiersManager()->AddAmplifier(amplifier);
        if (subArray)
            group = QSharedPointer<SubArray>::create(&fixture.application, services);
        else
            group = QSharedPointer<PointSourceGroup>::create(&fixture.application, services);
        // The loop index serves as cabinet index and as channel number: cabinet 1 sits on channel
        // 1, cabinet 2 on channel 2, and cabinet 0 skips the patching. Tests rely on this when
        // they look up a cabinet by its channel.
        for (int i = 0; i < 3; ++i)
        {
            auto cabinet = QSharedPointer<Loudspeaker>::create(group->GetUniqueId(), &fixture.application, services);
            if (i > 0)
            {
                amplifier->GetAmplifierOutputChannel(i)->SetUnused(false);
                cabinet->SetAmplifierChannel(amplifier->GetAmplifierOutputChannel(i));
            }
            group->AddLoudspeaker(cabinet);
            cabinets.append(cabinet);
        }
        // The driver database lists the amplifier's model for the cabinets,
        // which have no model (speaker id -1); the group reads it again
        // whenever its cabinets change and when the project is read.
        remoteDriver.AddPossibleAmplifier(amplifier->GetDeviceModel(), NoSpeakerId);
        // The cabinets were added before the driver listed this model, so the group is given the
        // list directly here.
        group->SetPossibleAmplifierTypes({amplifier->GetDeviceModelString()});
        fixture.project.GetSourceGroupsManager()->AddSourceGroup(group);
    }

    // The output-mode checks of the used channels read it.
    TestSupport::RemoteDriverFixture remoteDriver;
    // Handed to the amplifiers manager in the constructor; Model itself never deletes it.
    Amplifier* amplifier = nullptr;
    QSharedPointer<SourceGroup_Abstract> group;
    // Holds its own shared pointers, so the cabinets stay alive for a test even after they are
    // removed from the group. Index 0 is the unpatched one.
    QList<QSharedPointer<Loudspeaker>> cabinets;
};

// Builds an entry that has only a target type, a property and a value. Passing the snapshot does
// not put the entry into its list; that takes AddEntry. Target id, channel, cabinet and group are
// left as constructed, so tests that need them set them afterwards.
SnapshotEntry* MakeEntry(ProjectFixture& fixture, Snapshot* snapshot, const QString& property, const QVariant& value)
{
    auto* entry = new SnapshotEntry(&fixture.application, fixture.project.GetProjectServiceProvider(), snapshot);
    entry->SetSnapshotTargetType(SnapshotEntry::TargetTypeAmplifierChannel);
    entry->SetTargetProperty(property);
    entry->SetValue(value);
    return entry;
}

} // namespace

// The slots build their own projects, so they share no project state. What they do share is the
// directory for the files. A slot ending in _data supplies the rows for the slot of the same name
// without the suffix.
class tst_Snapshots : public QObject
{
    Q_OBJECT

private:
    // One test object runs all the slots, so files stay here from one slot to the next. A reused
    // name must be removed first, or hold nothing that matters.
    QTemporaryDir m_dir;

    // A saved empty project with the given values of its project snapshot
    // (each value row: target id, target channel, property, value).
    QString FileWithProjectSnapshotValues(const QList<QVariantList>& values)
    {
        // Each call uses the same name, so a path returned earlier points at the newer file after
        // a second call.
        const QString path = m_dir.filePath(QStringLiteral("values.kvpr"));
        QFile::remove(path);
        // A project of its own, separate from the caller's. The target ids in the rows come from
        // the caller's model, while the snapshot id comes from this saved project.
        ProjectFixture fixture;
        if (!fixture.project.WriteToFile(path).IsSuccess())
            return {};
        SqlFile file(path);
        // The project snapshot's id is taken from the settings because a project without cabinets
        // writes no row for it in Snapshots. The rows added here must carry this id to be read as
        // the project snapshot.
        const QString snapshotId =
            file.Value(QStringLiteral("SELECT Value FROM ProjectSettings WHERE Name = 'ProjectSnapshotId'"));
        file.Exec(QStringLiteral("INSERT INTO Snapshots (SnapshotId, Type, Name) VALUES (?, 0, 'Trevalo snapshot')"),
            {snapshotId});
        // Value ids count up from 1 in the order of the list, so the entries are read back in that
        // order.
        int valueId = 1;
        for (const QVariantList& value : values)
            file.Exec(QStringLiteral("INSERT INTO SnapshotValues (SnapshotValueId, SnapshotId, SnapshotTargetType, "
                                     "TargetId, TargetNode, TargetProperty, Value, TargetRecord) VALUES (?, ?, 0, ?, "
                                     "?, ?, ?, 0)"),
                {valueId++, snapshotId, value.at(0), value.at(1), value.at(2), value.at(3)});
        return path;
    }

private slots:
    // The project snapshot outlives both ways of removing snapshots: it stays the same object with
    // the same id, and stays first in the list.
    void managerKeepsTheProjectSnapshot()
    {
        ProjectFixture fixture;
        SnapshotsManager* manager = fixture.project.GetSnapshotsManager();
        Snapshot* project = manager->GetProjectSnapshot();
        QVERIFY(project);
        QCOMPARE(project->GetName(), QStringLiteral("Trevalo snapshot"));
        QCOMPARE(project->GetSnapshotType(), Snapshot::SnapshotTypeRegular);
        const quint64 id = project->GetUniqueId();
        QVERIFY(id != 0);

        // Asking for the project snapshot itself to be removed must have no effect; the list
        // compared below still starts with it.
        manager->RemoveSnapshot(project);
        Snapshot* user = manager->AddSnapshot();
        QCOMPARE(manager->GetSnapshots(), (QList<Snapshot*>{project, user}));
        manager->Clear();
        QCOMPARE(manager->GetSnapshots(), QList<Snapshot*>{project});
        QCOMPARE(project->GetUniqueId(), id);
        QVERIFY(project->GetEntries().isEmpty());
    }

    // AddEntry refuses in two different ways. The same pointer again is refused but must stay
    // alive, since the snapshot already holds it; a different object with equal content is refused
    // and deleted.
    void equalEntryIsRefusedAndReleased()
    {
        ProjectFixture fixture;
        Snapshot* snapshot = fixture.project.GetSnapshotsManager()->AddSnapshot();
        SnapshotEntry* first = MakeEntry(fixture, snapshot, QStringLiteral("Config_Mute"), 1);
        QVERIFY(snapshot->AddEntry(first));
        QVERIFY(!snapshot->AddEntry(first));
        // A QPointer turns null when its object is deleted, which is how the release is seen.
        QPointer<SnapshotEntry> twin = MakeEntry(fixture, snapshot, QStringLiteral("Config_Mute"), 1);
        // The id has to be read before AddEntry, because the twin no longer exists afterwards. It
        // is needed to check that the registry has let go of the id too.
        const quint64 twinId = twin->GetUniqueId();
        QVERIFY(!snapshot->AddEntry(twin));
        QVERIFY(twin.isNull());
        QVERIFY(!fixture.project.GetProjectServiceProvider()->GetUniqueIdManager()->IsUniqueIdInUse(
            Trevalo::DataTypeSnapshotEntry, twinId));
        QCOMPARE(snapshot->GetEntries().size(), 1);
    }

    // Entries changed after they were added are compared as they are now:
    // a new entry equal to a changed one is refused, one equal to what a
    // changed entry was is taken.
    void entryIsComparedAsItIsNow_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("taken");
        // The entry goes in as Config_Mute 1 and is then changed to Config_PotiLevel 3. The rows
        // offer the new content, the old content, and the new property with another value.
        QTest::newRow("equal to the changed entry") << QStringLiteral("Config_PotiLevel") << 3 << false;
        QTest::newRow("equal to what the entry was") << QStringLiteral("Config_Mute") << 1 << true;
        QTest::newRow("same property, other value") << QStringLiteral("Config_PotiLevel") << 4 << true;
    }

    void entryIsComparedAsItIsNow()
    {
        QFETCH(QString, property);
        QFETCH(int, value);
        QFETCH(bool, taken);
        ProjectFixture fixture;
        Snapshot* snapshot = fixture.project.GetSnapshotsManager()->AddSnapshot();
        // These differ only in their value, 0 to 49, and all of them are taken: the same property
        // alone does not make two entries equal.
        for (int i = 0; i < 50; ++i)
            QVERIFY(snapshot->AddEntry(MakeEntry(fixture, snapshot, QStringLiteral("Config_DelayOn"), i)));
        SnapshotEntry* changed = MakeEntry(fixture, snapshot, QStringLiteral("Config_Mute"), 1);
        QVERIFY(snapshot->AddEntry(changed));
        // Changed in place while already in the snapshot. Anything AddEntry remembers about an
        // entry from the time it was added would be out of date from here on.
        changed->SetTargetProperty(QStringLiteral("Config_PotiLevel"));
        changed->SetValue(3);
        QCOMPARE(snapshot->AddEntry(MakeEntry(fixture, snapshot, property, value)), taken);
        // 50 entries plus the changed one make 51; a new one that is taken makes 52.
        QCOMPARE(snapshot->GetEntries().size(), taken ? 52 : 51);
        // Removed entries are compared no more.
        snapshot->DeleteEntry(changed);
        // In the first row this same content was refused a moment ago. With the changed entry
        // deleted, nothing equal is left and it is taken.
        QCOMPARE(snapshot->AddEntry(MakeEntry(fixture, snapshot, QStringLiteral("Config_PotiLevel"), 3)), true);
    }

    // A snapshot without any target left is of no use: removing the cabinets removes their entries
    // one by one, and the snapshot goes with the last of them.
    void removingTheLastTargetedCabinetRemovesTheSnapshot()
    {
        ProjectFixture fixture;
        Model model(fixture);
        SnapshotsManager* manager = fixture.project.GetSnapshotsManager();
        Snapshot* snapshot = manager->AddSnapshot();
        // With cabinets in the project, AddSnapshot fills the new snapshot with entries. The
        // number is noted now, as the snapshot is gone once the loop below is through.
        const int entries = snapshot->GetEntries().size();
        QVERIFY(entries > 0);

        QSignalSpy entryRemoved(&fixture.project, &TrevaloProject::SnapshotEntryAboutToBeRemoved);
        QSignalSpy snapshotRemoved(&fixture.project, &TrevaloProject::SnapshotAboutToBeRemoved);
        QSignalSpy modified(&fixture.project, &TrevaloProject::Modified);
        // Runs over the model's own list, so taking cabinets out of the group does not disturb the
        // loop.
        for (const QSharedPointer<Loudspeaker>& cabinet : model.cabinets)
            fixture.project.GetSourceGroupsManager()->RemoveLoudspeaker(cabinet);
        QCOMPARE(entryRemoved.count(), entries);
        // Once only, although three cabinets were removed; the project snapshot stays.
        QCOMPARE(snapshotRemoved.count(), 1);
        QVERIFY(modified.count() >= 1);
        QCOMPARE(manager->GetSnapshots(), QList<Snapshot*>{manager->GetProjectSnapshot()});
    }

    void entryBindsOnlyToTheCabinetOnItsChannel_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("expectedCabinet");
        QTest::newRow("channel 2 reaches the cabinet on channel 2") << 2 << 2;
        // Cabinet 0 has no channel, so the first cabinet on the amplifier is cabinet 1.
        QTest::newRow("channel 0 reaches the first cabinet on the amplifier") << 0 << 1;
        QTest::newRow("a free channel binds to no cabinet, not to the unpatched one") << 3 << -1;
    }

    // Channel 3 is the telling case: it has no cabinet, and cabinet 0 has no channel. Taking the
    // two for a match would set a level on the unpatched cabinet.
    void entryBindsOnlyToTheCabinetOnItsChannel()
    {
        QFETCH(int, channel);
        QFETCH(int, expectedCabinet);
        ProjectFixture fixture;
        fixture.application.SetBatchMode(true);
        Model model(fixture);
        // The file was saved from an empty project, but its row names the amplifier of the model
        // in this one. The read leaves objects already in the project in place, so the entry finds
        // its target.
        const QString path = FileWithProjectSnapshotValues(
            {{model.amplifier->GetUniqueId(), channel, QStringLiteral("Config_PotiLevel"), -6.5}});
        QCOMPARE(fixture.project.ReadDatabaseFile(path).code, Trevalo::ReturnSuccess);

        for (int i = 0; i < model.cabinets.size(); ++i)
            QCOMPARE(model.cabinets.at(i)->GetLevel(), i == expectedCabinet ? -6.5 : 0.0);
        const QList<SnapshotEntry*> entries = fixture.project.GetSnapshotsManager()->GetProjectSnapshot()->GetEntries();
        QCOMPARE(entries.size(), 1);
        // An entry that finds no cabinet is kept in the snapshot, but marked to be skipped on
        // recall.
        QCOMPARE(entries.first()->IsIgnoredOnRecall(), expectedCabinet < 0);
        QCOMPARE(entries.first()->GetTargetLoudspeaker(),
            expectedCabinet < 0 ? nullptr : model.cabinets.at(expectedCabinet).data());
    }

    void inputEnableKeysReadTheWholeInputNumber_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");
        QTest::addColumn<QList<int>>("patched");
        QTest::newRow("input 3") << QStringLiteral("Config_InputEnable3") << 1 << QList<int>{3};
        // The amplifier has no input 12; read as input 2 it would patch one.
        QTest::newRow("input 12 is not input 2") << QStringLiteral("Config_InputEnable12") << 1 << QList<int>{};
        QTest::newRow("a disabled input changes nothing")
            << QStringLiteral("Config_InputEnable12") << 0 << QList<int>{};
    }

    // The input number is everything after the key's name, not just its last digit. The patch is
    // expected on channel 1, which the row names.
    void inputEnableKeysReadTheWholeInputNumber()
    {
        QFETCH(QString, key);
        QFETCH(int, value);
        QFETCH(QList<int>, patched);
        ProjectFixture fixture;
        fixture.application.SetBatchMode(true);
        Model model(fixture);
        const QString path = FileWithProjectSnapshotValues({{model.amplifier->GetUniqueId(), 1, key, value}});
        QCOMPARE(fixture.project.ReadDatabaseFile(path).code, Trevalo::ReturnSuccess);
        QCOMPARE(model.amplifier->GetPatchedInputs(model.amplifier->GetAmplifierOutputChannel(1)), patched);
    }

    void recallAppliesTheStoredValue()
    {
        ProjectFixture fixture;
        fixture.application.SetBatchMode(true);
        Model model(fixture, true);
        auto subArray = model.group.objectCast<SubArray>();
        // Set before the file is read, because the recalled delay is split against the offset the
        // cabinet has at that time.
        subArray->SetRelativeDelay(0.005);
        const quint64 amplifier = model.amplifier->GetUniqueId();
        const QString path = FileWithProjectSnapshotValues({
            {amplifier, 1, QStringLiteral("ChStatus_MsDelay"), 15.0},
            {amplifier, 2, QStringLiteral("Config_Mute"), 1},
            {amplifier, 2, QStringLiteral("Config_InputSource"), 3},
        });
        QCOMPARE(fixture.project.ReadDatabaseFile(path).code, Trevalo::ReturnSuccess);
        // Milliseconds in the file; the SUB array's relative delay is the
        // cabinet's offset, the rest its own delay.
        QCOMPARE(model.cabinets.at(1)->GetDelayOffset(), 0.005);
        // 15.0 ms is 0.015 s; less the offset of 0.005 s this leaves 0.010 s. The difference of
        // two doubles need not be exact, hence the tolerance.
        QVERIFY(qAbs(model.cabinets.at(1)->GetDelay() - 0.010) < 1e-12);
        QVERIFY(model.cabinets.at(2)->GetMute());
        QCOMPARE(model.amplifier->GetAmplifierOutputChannel(2)->GetInputSource(), 3);
        // If signals are held back while values are applied, they must be let through again
        // afterwards; a blocked cabinet or group would no longer report later changes.
        QVERIFY(!model.cabinets.at(1)->signalsBlocked());
        QVERIFY(!subArray->signalsBlocked());
    }

    // Each snapshot reads its own rows, in the order of their ids, and each
    // entry holds the values of its own row.
    void entriesAreReadFromTheirOwnRowsInTheOrderOfTheirIds()
    {
        ProjectFixture fixture;
        fixture.application.SetBatchMode(true);
        Model model(fixture);
        const quint64 amplifier = model.amplifier->GetUniqueId();
        const QString path = FileWithProjectSnapshotValues({});
        {
            // The block closes this connection before the project opens the same file.
            SqlFile file(path);
            const QString snapshotId =
                file.Value(QStringLiteral("SELECT Value FROM ProjectSettings WHERE Name = 'ProjectSnapshotId'"));
            QVERIFY(
                file.Exec(QStringLiteral("INSERT INTO Snapshots (SnapshotId, Type, Name) VALUES (60, 0, 'Other')")));
            const QString insert = QStringLiteral(
                "INSERT INTO SnapshotValues (SnapshotValueId, SnapshotId, SnapshotTargetType, TargetId, TargetNode, "
                "TargetProperty, Value, TargetRecord) VALUES (?, ?, 0, ?, ?, ?, ?, ?)");
            // Not in the order of their ids, the other snapshot's row among them.
            QVERIFY(file.Exec(insert, {30, snapshotId, amplifier, 2, QStringLiteral("Config_Mute"), 1, 3}));
            // Belongs to snapshot 60, and its id 20 falls between 10 and 30. Reading without
            // regard to the snapshot would show it as the second entry of the project snapshot.
            QVERIFY(file.Exec(insert, {20, 60, amplifier, 1, QStringLiteral("Config_PotiLevel"), -3.0, 0}));
            QVERIFY(file.Exec(insert, {10, snapshotId, amplifier, 1, QStringLiteral("Config_PotiLevel"), -6.5, 0}));
            QVERIFY(file.Exec(insert, {40, snapshotId, amplifier, 2, QStringLiteral("Config_PotiLevel"), -1.5, 7}));
        }
        QCOMPARE(fixture.project.ReadDatabaseFile(path).code, Trevalo::ReturnSuccess);

        const QList<SnapshotEntry*> entries = fixture.project.GetSnapshotsManager()->GetProjectSnapshot()->GetEntries();
        QCOMPARE(entries.size(), 3);
        // The lists run in parallel, one position per entry. Position 1 is row 30: Config_Mute,
        // value 1, channel 2, record 3. It was inserted first but is read second.
        const QList<quint64> ids{10, 30, 40};
        const QStringList properties{
            QStringLiteral("Config_PotiLevel"), QStringLiteral("Config_Mute"), QStringLiteral("Config_PotiLevel")};
        const QList<double> values{-6.5, 1.0, -1.5};
        const QList<int> channels{1, 2, 2};
        const QList<int> records{0, 3, 7};
        for (int i = 0; i < entries.size(); ++i)
        {
            const SnapshotEntry* entry = entries.at(i);
            QCOMPARE(entry->GetUniqueId(), ids.at(i));
            QCOMPARE(entry->GetTargetProperty(), properties.at(i));
            QCOMPARE(entry->GetValue().toDouble(), values.at(i));
            QCOMPARE(entry->GetTargetId(), amplifier);
            QCOMPARE(entry->GetTargetChannel(), channels.at(i));
            QCOMPARE(entry->GetTargetRecord(), records.at(i));
            QCOMPARE(entry->GetTargetLoudspeaker(), model.cabinets.at(channels.at(i)).data());
        }
        const Snapshot* other = nullptr;
        for (const Snapshot* snapshot : fixture.project.GetSnapshotsManager()->GetSnapshots())
            other = snapshot->GetName() == QLatin1String("Other") ? snapshot : other;
        QVERIFY(other);
        QCOMPARE(other->GetEntries().size(), 1);
        QCOMPARE(other->GetEntries().first()->GetUniqueId(), quint64(20));
        QCOMPARE(other->GetEntries().first()->GetValue().toDouble(), -3.0);
    }

    void muteOfAPointSourceCabinetIsRecalledWithItsSignals()
    {
        ProjectFixture fixture;
        Model model(fixture);
        Snapshot* snapshot = fixture.project.GetSnapshotsManager()->AddSnapshot();
        // AddSnapshot has already made entries for the model's cabinets. They are dropped so that
        // only the two entries below take part in the recall.
        snapshot->ClearEntries();
        SnapshotEntry* entry = MakeEntry(fixture, snapshot, QStringLiteral("Config_Mute"), 1);
        // An entry read from a file finds its cabinet through the amplifier channel. This one is
        // made by hand, so cabinet and group are set directly.
        entry->SetTargetLoudspeaker(model.cabinets.at(1).data());
        entry->SetTargetSourceGroup(model.group);
        QVERIFY(snapshot->AddEntry(entry));
        SnapshotEntry* coupling = MakeEntry(fixture, snapshot, QStringLiteral("Config_Filter4"), 2.0);
        coupling->SetTargetLoudspeaker(model.cabinets.at(2).data());
        coupling->SetTargetSourceGroup(model.group);
        QVERIFY(snapshot->AddEntry(coupling));

        QSignalSpy muted(model.cabinets.at(1).data(), &Loudspeaker::MuteChanged);
        QSignalSpy switched(model.cabinets.at(2).data(), &Loudspeaker::SwitchChanged);
        QVERIFY(snapshot->Recall());
        QCOMPARE(muted.count(), 1);
        // For a cabinet in a point source group, the Config_Filter4 entry must not raise
        // SwitchChanged, yet the recall as a whole still succeeds.
        QCOMPARE(switched.count(), 0);
        QVERIFY(!model.cabinets.at(1)->signalsBlocked());
    }

    // The project snapshot is recalled as part of the read, so one value that cannot be converted
    // makes the whole read report failure.
    void valueThatIsNoNumberFailsTheRecall()
    {
        ProjectFixture fixture;
        fixture.application.SetBatchMode(true);
        Model model(fixture);
        const QString path = FileWithProjectSnapshotValues(
            {{model.amplifier->GetUniqueId(), 1, QStringLiteral("Config_PotiLevel"), QStringLiteral("loud")}});
        const Trevalo::ReturnData result = fixture.project.ReadDatabaseFile(path);
        QCOMPARE(result.code, Trevalo::ReturnFailed);
        QCOMPARE(result.message, QStringLiteral("Failed to restore the project snapshot."));
    }

    void projectWithoutCabinetsIsReadWithoutSnapshotProgressSteps()
    {
        ProjectFixture saved;
        const QString path = m_dir.filePath(QStringLiteral("empty.kvpr"));
        QCOMPARE(saved.project.WriteToFile(path).code, Trevalo::ReturnSuccess);
        // An empty project snapshot gets no row, so the file read below holds no snapshots at all.
        QCOMPARE(SqlFile(path).Value(QStringLiteral("SELECT count(*) FROM Snapshots")), QStringLiteral("0"));

        ProjectFixture fixture;
        QCOMPARE(fixture.project.ReadDatabaseFile(path).code, Trevalo::ReturnSuccess);
        // A progress step worked out per snapshot would have zero snapshots to divide by here; the
        // values reported must still be percentages.
        for (int value : fixture.application.m_progressValues)
            QVERIFY2(value >= 0 && value <= 100, qPrintable(QString::number(value)));
    }

    void systemSettingsSnapshotKeepsItsRowAndReservesItsValueIds()
    {
        const QString path = FileWithProjectSnapshotValues({});
        {
            SqlFile file(path);
            // Type 1 is read as a system settings snapshot; the unknown type -1 becomes a regular
            // one.
            QVERIFY(file.Exec(QStringLiteral("INSERT INTO Snapshots (SnapshotId, Type, Name) VALUES (50, 1, 'System'), "
                                             "(51, -1, 'Legacy')")));
            QVERIFY(file.Exec(QStringLiteral("INSERT INTO SnapshotValues (SnapshotValueId, SnapshotId, "
                                             "SnapshotTargetType) VALUES (100, 50, 0), (101, 50, 0)")));
        }
        ProjectFixture fixture;
        QCOMPARE(fixture.project.ReadDatabaseFile(path).code, Trevalo::ReturnSuccess);
        const QList<Snapshot*> snapshots = fixture.project.GetSnapshotsManager()->GetSnapshots();
        QCOMPARE(snapshots.size(), 3);
        QCOMPARE(snapshots.at(1)->GetSnapshotType(), Snapshot::SnapshotTypeSystemSettings);
        // The two value rows are not turned into entries. Only their ids are reserved, so that no
        // new entry can be given 100 or 101.
        QVERIFY(snapshots.at(1)->GetEntries().isEmpty());
        QCOMPARE(snapshots.at(2)->GetSnapshotType(), Snapshot::SnapshotTypeRegular);
        const auto ids = fixture.project.GetProjectServiceProvider()->GetUniqueIdManager();
        QVERIFY(ids->IsUniqueIdInUse(Trevalo::DataTypeSnapshotEntry, 100));
        QVERIFY(ids->IsUniqueIdInUse(Trevalo::DataTypeSnapshotEntry, 101));

        // A copy of the project (the one an open keeps aside) holds them
        // in its own registry; the snapshot lets go of them when the
        // project is cleared, as its entries in memory do.
        {
            ProjectFixture copy;
            copy.project = fixture.project;
            const auto copied = copy.project.GetProjectServiceProvider()->GetUniqueIdManager();
            // The registry keeps a count per id. The copy must hold each id exactly once: with
            // none the id could be given out again, with more than one Clear would not free it.
            QCOMPARE(copied->GetUniqueId(Trevalo::DataTypeSnapshotEntry).value(100), 1);
            QCOMPARE(copied->GetUniqueId(Trevalo::DataTypeSnapshotEntry).value(101), 1);
            copy.project.Clear();
            QVERIFY(!copied->IsUniqueIdInUse(Trevalo::DataTypeSnapshotEntry, 100));
            QVERIFY(!copied->IsUniqueIdInUse(Trevalo::DataTypeSnapshotEntry, 101));
        }
        // Clearing the copy must not touch the registry of the project it was copied from.
        QCOMPARE(ids->GetUniqueId(Trevalo::DataTypeSnapshotEntry).value(100), 1);

        const QString again = m_dir.filePath(QStringLiteral("again.kvpr"));
        QCOMPARE(fixture.project.WriteToFile(again).code, Trevalo::ReturnSuccess);
        // The system settings snapshot is written even without entries, while the empty regular
        // snapshot 51 and the empty project snapshot are left out.
        QCOMPARE(SqlFile(again).Rows(QStringLiteral("SELECT SnapshotId || ' ' || Type FROM Snapshots")),
            QStringList{QStringLiteral("50 1")});
    }

    void failingSnapshotDoesNotStopTheOthers()
    {
        ProjectFixture fixture;
        // The cabinets give each snapshot entries; regular snapshots without entries would not be
        // written, and there would be no clash.
        Model model(fixture);
        SnapshotsManager* manager = fixture.project.GetSnapshotsManager();
        Snapshot* first = manager->AddSnapshot();
        Snapshot* clash = manager->AddSnapshot();
        Snapshot* last = manager->AddSnapshot();
        // Forces two rows with the same SnapshotId, so the second insert fails.
        clash->SetUniqueId(first->GetUniqueId());

        QTemporaryDir dir;
        SqlFile file(dir.filePath(QStringLiteral("clash.kvpr")));
        QCOMPARE(fixture.project.CreateDatabaseArchitecture(file.Database()).code, Trevalo::ReturnSuccess);
        // Must come before the write. It also makes the test fail if the message never appears.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("UNIQUE constraint failed")));
        const Trevalo::ReturnData result = manager->WriteSnapshots(file.Connection());
        QCOMPARE(result.code, Trevalo::ReturnStatementFailed);
        QCOMPARE(result.message, QStringLiteral("Error while writing snapshots."));
        // The snapshot after the clash is written too, and the error is still reported at the end.
        QCOMPARE(file.Rows(QStringLiteral("SELECT SnapshotId FROM Snapshots ORDER BY SnapshotId")),
            (QStringList{QString::number(manager->GetProjectSnapshot()->GetUniqueId()),
                QString::number(first->GetUniqueId()), QString::number(last->GetUniqueId())}));
    }

    // The entries of a snapshot share one insert statement: each row holds
    // the values of its own entry, none left over from the one before.
    void entriesOfASnapshotAreWrittenEachWithItsOwnValues_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("rows");
        // Each row reads channel, property, storage type, value. A switch is stored as a real
        // number, 1 or 0, a whole number as integer, and an invalid QVariant as null. A value left
        // bound from the entry before would show up in the null row as 3.
        QTest::newRow("a switch between numbers") << QVariantList{
            2.5, true, 7} << QStringList{"1|Config_Gain|real|2.5", "2|Config_Mute|real|1", "3|Config_Delay|integer|7"};
        QTest::newRow("a text after a switch that is off") << QVariantList{false, QStringLiteral("Floor"),
            -1.25} << QStringList{"1|Config_Gain|real|0", "2|Config_Mute|text|Floor", "3|Config_Delay|real|-1.25"};
        QTest::newRow("no value after a number") << QVariantList{3, QVariant(),
            4} << QStringList{"1|Config_Gain|integer|3", "2|Config_Mute|null|", "3|Config_Delay|integer|4"};
    }
    void entriesOfASnapshotAreWrittenEachWithItsOwnValues()
    {
        QFETCH(QVariantList, values);
        QFETCH(QStringList, rows);
        ProjectFixture fixture;
        SnapshotsManager* manager = fixture.project.GetSnapshotsManager();
        Snapshot* snapshot = manager->AddSnapshot();
        const QStringList properties{"Config_Gain", "Config_Mute", "Config_Delay"};
        for (int i = 0; i < values.size(); ++i)
        {
            SnapshotEntry* entry = MakeEntry(fixture, snapshot, properties.at(i), values.at(i));
            // Gives the entries channels 1 to 3, the first column of the expected rows.
            entry->SetTargetChannel(i + 1);
            QVERIFY(snapshot->AddEntry(entry));
        }

        QTemporaryDir dir;
        SqlFile file(dir.filePath(QStringLiteral("entries.kvpr")));
        QCOMPARE(fixture.project.CreateDatabaseArchitecture(file.Database()).code, Trevalo::ReturnSuccess);
        // Write returns the snapshot's id on success, and 0 when it fails.
        QCOMPARE(snapshot->Write(file.Connection()), snapshot->GetUniqueId());
        QCOMPARE(file.Rows(QStringLiteral("SELECT TargetNode, TargetProperty, typeof(Value), Value FROM "
                                          "SnapshotValues WHERE SnapshotId = %1 ORDER BY rowid")
                               .arg(snapshot->GetUniqueId())),
            rows);
    }

    void closedDatabaseIsAnError()
    {
        ProjectFixture fixture;
        SnapshotsManager* manager = fixture.project.GetSnapshotsManager();
        Snapshot* snapshot = manager->AddSnapshot();
        SnapshotEntry* entry = MakeEntry(fixture, snapshot, QStringLiteral("Config_Mute"), 1);
        QVERIFY(snapshot->AddEntry(entry));
        const QString closed = QStringLiteral("closed-connection");
        // Registered but never opened. The returned handle is not kept, so the connection can be
        // removed by name at the end.
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), closed);
        QCOMPARE(snapshot->Write(closed), quint64(0));
        QVERIFY(!entry->Write(closed, snapshot->GetUniqueId()));
        // The reads are called directly here, without ReadDatabaseFile, so the table versions are
        // set up first.
        QVERIFY(fixture.project.GetProjectServiceProvider()->GetTableVersions()->InitDbTableVersions(33).IsSuccess());
        QCOMPARE(manager->ReadSnapshots(closed).code, Trevalo::ReturnNotOpen);
        QCOMPARE(entry->Read(closed).code, Trevalo::ReturnNotOpen);
        QSqlDatabase::removeDatabase(closed);
    }

    void failedCountIsNotReplacedByTheSnapshotsRead()
    {
        const QString path = m_dir.filePath(QStringLiteral("count.kvpr"));
        QFile::remove(path);
        {
            ProjectFixture fixture;
            QCOMPARE(fixture.project.WriteToFile(path).code, 0);
        }
        // A count of all rows reads the smallest index of the table; a
        // damaged page there fails the count while the rows read in id
        // order from the table itself.
        qint64 indexOffset = 0;
        int pageSize = 0;
        {
            SqlFile file(path);
            QVERIFY(file.Exec(QStringLiteral("INSERT INTO Snapshots (SnapshotId, Type, Name) VALUES (901, 1, 'first'), "
                                             "(902, 1, 'second')")));
            QVERIFY(file.Exec(QStringLiteral("CREATE INDEX SnapshotsByType ON Snapshots(Type)")));
            pageSize = file.Value(QStringLiteral("PRAGMA page_size")).toInt();
            const qint64 rootPage =
                file.Value(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'SnapshotsByType'"))
                    .toLongLong();
            // Page 1 holds the file header and the schema; wiping it would make the whole file
            // unreadable instead of just the index.
            QVERIFY(pageSize > 0 && rootPage > 1);
            // SQLite numbers pages from 1, so page 5 with a page size of 4096 starts at byte
            // 16384.
            indexOffset = (rootPage - 1) * pageSize;
        }
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(indexOffset));
            // A page of zeros is no valid index page, so SQLite reports the file as malformed when
            // it reads it.
            QCOMPARE(file.write(QByteArray(pageSize, '\0')), qint64(pageSize));
        }

        ProjectFixture reader;
        QVERIFY(reader.project.GetProjectServiceProvider()->GetTableVersions()->InitDbTableVersions(33).IsSuccess());
        TestSupport::ProjectDatabaseConnection connection(path);
        QVERIFY(connection.IsOpen());
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("malformed")));
        const Trevalo::ReturnData result =
            reader.project.GetSnapshotsManager()->ReadSnapshots(TrevaloProject::ProjectDatabaseConnectionName);
        // The error of the count is what comes back, although the rows are read after it and
        // succeed.
        QCOMPARE(result.code, -13);
        QCOMPARE(result.message, QStringLiteral("Error while reading snapshots."));
        QStringList names;
        for (const Snapshot* snapshot : reader.project.GetSnapshotsManager()->GetSnapshots())
            names.append(snapshot->GetName());
        QVERIFY2(names.contains(QStringLiteral("first")) && names.contains(QStringLiteral("second")),
            qPrintable(names.join(QLatin1Char(','))));
    }

    // The project snapshot belongs to its own project, so copying a manager brings over only the
    // other snapshots.
    void copiedManagerSkipsTheOtherProjectSnapshot()
    {
        ProjectFixture source;
        Model model(source);
        source.project.GetSnapshotsManager()->AddSnapshot()->SetName(QStringLiteral("copy me"));
        ProjectFixture target;
        *target.project.GetSnapshotsManager() = *source.project.GetSnapshotsManager();
        const QList<Snapshot*> snapshots = target.project.GetSnapshotsManager()->GetSnapshots();
        // The target's own project snapshot and the copied one; the source's project snapshot
        // would make it three.
        QCOMPARE(snapshots.size(), 2);
        QCOMPARE(snapshots.first(), target.project.GetSnapshotsManager()->GetProjectSnapshot());
        QCOMPARE(snapshots.at(1)->GetName(), QStringLiteral("copy me"));
        // The entries come along even though the target project has no cabinets for them.
        QCOMPARE(snapshots.at(1)->GetEntries().size(),
            source.project.GetSnapshotsManager()->GetSnapshots().at(1)->GetEntries().size());
    }
};

// Runs the slots under a QCoreApplication, without a GUI. The moc file has to be included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_Snapshots)
#include "tst_snapshots.moc"
