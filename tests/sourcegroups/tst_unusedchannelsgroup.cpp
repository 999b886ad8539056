/*
 * Tests how UnusedChannelsGroup stands in for amplifier output channels by giving each one a
 * pseudo cabinet, and what it then saves to a project database. The first tests work in memory:
 * they fill, replace, clear or rename the group and check its counts, signals and ids. The last
 * two create the database tables in a temporary file, write the group through the project's named
 * connection and inspect the resulting rows. Tests share no state, as each one builds its own
 * fixture and, where needed, a four-channel amplifier before the group.
 */
#include "../projectfile/ProjectFileFixture.h"
#include "SourceGroupTestSupport.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Controller/UniqueIdManager.h"
#include "SourceGroups/Data/UnusedChannelsGroup.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using TestSupport::AddFourChannelAmplifier;
using TestSupport::ProjectDatabaseConnection;
using TestSupport::ProjectFixture;
using TestSupport::SqlFile;

// Each private slot is run by Qt Test as a test function. A slot whose name ends in _data supplies
// the rows for the slot of the same name without the suffix, which then runs once per row.
class tst_UnusedChannelsGroup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::RegisterSourceGroupMetaTypes(); }

    void newGroupIsTheNamedMixedPseudoGroup()
    {
        ProjectFixture fixture;
        // Declared after the fixture, so it is destroyed first; the group is handed the address of
        // the fixture's application and the project's service provider.
        UnusedChannelsGroup group(&fixture.application, fixture.project.GetProjectServiceProvider());
        QCOMPARE(group.GetType(), Trevalo::SourceGroupUnusedChannels);
        QCOMPARE(group.GetName(), QStringLiteral("Unused channels"));
        // QVERIFY returns from the test on failure, which keeps the next line from dereferencing a
        // null series.
        QVERIFY(group.GetLoudspeakerSeries());
        QCOMPARE(group.GetLoudspeakerSeries()->objectName(), QStringLiteral("MixedSeries"));
        QVERIFY(group.GetRemarkableChangeDate().isValid());
        QVERIFY(group.GetValidFunctionGroupModes().isEmpty());
        QCOMPARE(group.GetMaxLoudspeakerCount(), 0);
    }

    void unusedChannelsBecomePseudoCabinets_data()
    {
        QTest::addColumn<QList<int>>("channels");
        QTest::addColumn<int>("cabinets");
        QTest::newRow("none") << QList<int>{} << 0;
        QTest::newRow("three") << QList<int>{1, 2, 4} << 3;
        // The multimap keeps both entries for the equal address, so removing the duplicate is left
        // to the group: two entries, one cabinet.
        QTest::newRow("one twice") << QList<int>{3, 3} << 1;
        // The amplifier has four channels, so 9 has no output channel behind it and must be
        // skipped without losing channel 2.
        QTest::newRow("a channel the amplifier lacks") << QList<int>{2, 9} << 1;
    }
    void unusedChannelsBecomePseudoCabinets()
    {
        QFETCH(QList<int>, channels);
        QFETCH(int, cabinets);
        ProjectFixture fixture;
        Amplifier* amplifier = AddFourChannelAmplifier(fixture, RemoteId(1, 5));
        UnusedChannelsGroup group(&fixture.application, fixture.project.GetProjectServiceProvider());
        // Something to replace.
        group.AddChannel(amplifier, RemoteAddress(RemoteId(1, 5), 1));
        QMultiMap<RemoteAddress, Amplifier*> map;
        for (int channel : channels)
            map.insert(RemoteAddress(RemoteId(1, 5), static_cast<unsigned int>(channel)), amplifier);
        // The spies start after the AddChannel above, so they count only what SetUnusedChannels
        // emits.
        QSignalSpy count(&group, &UnusedChannelsGroup::UnusedChannelCountChanged);
        QSignalSpy modified(&group, &SourceGroup_Abstract::Modified);

        group.SetUnusedChannels(map);
        QCOMPARE(group.GetAllLoudspeakers(true, false).size(), cabinets);
        QCOMPARE(group.GetChannelCount(), cabinets);
        // Pseudo cabinets show up in GetAllLoudspeakers(true, false) and in the channel count, but
        // must not raise the loudspeaker count.
        QCOMPARE(group.GetLoudspeakerCount(), 0);
        // Replacing the content must announce itself once, with the final count, not once per
        // channel removed or added. This holds even if the count stays the same: "one twice" goes
        // from one channel to one and still expects a signal.
        QCOMPARE(count.count(), 1);
        QCOMPARE(count.at(0).at(0).toInt(), cabinets);
        QCOMPARE(modified.count(), 1);
        for (const QSharedPointer<Loudspeaker>& cabinet : group.GetAllLoudspeakers(true, false))
        {
            QVERIFY(cabinet->GetAmplifierOutputChannel());
            QCOMPARE(cabinet->GetAmplifierOutputChannel()->GetAmplifier(), amplifier);
            QCOMPARE(cabinet->GetMounting(), Trevalo::MountingStacked);
            QCOMPARE(cabinet->GetSourceGroupId(), group.GetUniqueId());
        }
        // Works out the surviving channels from the row itself: {3, 3} gives {3} and {2, 9} gives
        // {2}. The order is compared too, which works because the rows list their channels in
        // ascending order.
        QList<unsigned int> expected;
        for (int channel : channels)
        {
            if (channel <= 4 && !expected.contains(static_cast<unsigned int>(channel)))
                expected.append(static_cast<unsigned int>(channel));
        }
        QList<unsigned int> addresses;
        for (const RemoteAddress& address : group.GetUnusedChannels())
        {
            QCOMPARE(address.GetRemoteId(), RemoteId(1, 5));
            addresses.append(address.GetChannel());
        }
        QCOMPARE(addresses, expected);
    }

    void nullAmplifierAddsNothing()
    {
        ProjectFixture fixture;
        UnusedChannelsGroup group(&fixture.application, fixture.project.GetProjectServiceProvider());
        QSignalSpy count(&group, &UnusedChannelsGroup::UnusedChannelCountChanged);
        // The address looks usable, so only the null amplifier can be the reason for adding
        // nothing; no count signal may follow either.
        group.AddChannel(nullptr, RemoteAddress(RemoteId(1, 1), 1));
        QCOMPARE(group.GetChannelCount(), 0);
        QCOMPARE(count.count(), 0);
    }

    void clearingReleasesThePseudoCabinetsIds()
    {
        ProjectFixture fixture;
        const auto services = fixture.project.GetProjectServiceProvider();
        Amplifier* amplifier = AddFourChannelAmplifier(fixture, RemoteId(0, 2));
        UnusedChannelsGroup group(&fixture.application, services);
        group.AddChannel(amplifier, RemoteAddress(RemoteId(0, 2), 2));
        // The id has to be read before ClearChannels, since afterwards the group has no cabinet
        // left to ask.
        const quint64 cabinetId = group.GetAllLoudspeakers(true, false).value(0)->GetUniqueId();
        // Shows that the id was registered at first; without this, the check after clearing would
        // also pass for an id never in use.
        QVERIFY(services->GetUniqueIdManager()->IsUniqueIdInUse(Trevalo::DataTypeCabinet, cabinetId));
        QSignalSpy count(&group, &UnusedChannelsGroup::UnusedChannelCountChanged);

        group.ClearChannels();
        QCOMPARE(group.GetChannelCount(), 0);
        QVERIFY(!services->GetUniqueIdManager()->IsUniqueIdInUse(Trevalo::DataTypeCabinet, cabinetId));
        QCOMPARE(count.count(), 1);
        QCOMPARE(count.at(0).at(0).toInt(), 0);
    }

    void renamingChangesNothingElse()
    {
        ProjectFixture fixture;
        Amplifier* amplifier = AddFourChannelAmplifier(fixture, RemoteId(0, 3));
        amplifier->SetName(QStringLiteral("Amp"));
        UnusedChannelsGroup group(&fixture.application, fixture.project.GetProjectServiceProvider());
        group.AddChannel(amplifier, RemoteAddress(RemoteId(0, 3), 1));
        // Taken after the channel has joined the group, so the later comparison covers the
        // renaming alone and not any effect of AddChannel.
        const QString channelName = amplifier->GetAmplifierOutputChannel(1)->GetChannelName();
        group.SetName(QStringLiteral("Spare"));
        QCOMPARE(group.GetName(), QStringLiteral("Spare"));
        QCOMPARE(amplifier->GetName(), QStringLiteral("Amp"));
        QCOMPARE(amplifier->GetAmplifierOutputChannel(1)->GetChannelName(), channelName);
    }

    void groupWithoutChannelsWritesNoRowAndReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("unused.kvpr"));
        ProjectFixture fixture;
        {
            // The inner scope ends this SqlFile before ProjectDatabaseConnection is created for
            // the same path.
            SqlFile file(path);
            QVERIFY(!fixture.project.CreateDatabaseArchitecture(file.Database()).IsError());
        }
        const auto services = fixture.project.GetProjectServiceProvider();
        QVERIFY(!services->GetTableVersions()->InitDbTableVersions(33).IsError());
        UnusedChannelsGroup group(&fixture.application, services);
        ProjectDatabaseConnection connection(path);
        // With no channels, Write reports 1 although no row is stored; with channels, the last
        // test expects the group's unique id instead.
        QCOMPARE(group.Write(TrevaloProject::ProjectDatabaseConnectionName, false), quint64(1));
        // Passing false fetches the named connection without opening it, so the connection object
        // above must still be alive. The query is declared after it and is therefore destroyed
        // first.
        QSqlQuery rows(QSqlDatabase::database(TrevaloProject::ProjectDatabaseConnectionName, false));
        QVERIFY(rows.exec(QStringLiteral("SELECT COUNT(*) FROM SourceGroups")) && rows.next());
        QCOMPARE(rows.value(0).toInt(), 0);
        QVERIFY(group.Read(TrevaloProject::ProjectDatabaseConnectionName));
    }

    void pseudoCabinetsWithoutModelAreLeftOutOfTheRows_data()
    {
        // Two channels in list order (3, then 1) of one amplifier in the
        // given output mode, each with or without a model for its pseudo
        // cabinet.
        QTest::addColumn<int>("mode");
        // Indexed by the order in which channels are added, not by channel number: entry 0 belongs
        // to channel 3, entry 1 to channel 1.
        QTest::addColumn<QList<bool>>("withModel");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("missing");
        const int dual = Trevalo::OutputModeDualChannel;
        // Channels 1 and 2 single, 3 and 4 one two-way active pair.
        const int dualAndTwoWay = Trevalo::OutputModeDual2Way;
        QTest::newRow("both with their model")
            << dual << QList<bool>{true, true} << QStringList{"1|1", "2|1"} << QStringList{};
        // Channel 3 is left out and channel 1 takes position 1, not 2, so positions are numbered
        // over the written cabinets without gaps.
        QTest::newRow("the first without its model")
            << dual << QList<bool>{false, true} << QStringList{"1|1"} << QStringList{"Obsidian"};
        // Same gap as in the row before, but channel 3 is now part of the two-way pair, which
        // changes the series reported as missing.
        QTest::newRow("a two-way active channel without its model")
            << dualAndTwoWay << QList<bool>{false, true} << QStringList{"1|1"} << QStringList{"Monitors"};
        // Channel 3 reports "Monitors" and the single channel 1 "Obsidian", so one group can miss
        // two series at once.
        QTest::newRow("neither with its model")
            << dualAndTwoWay << QList<bool>{false, false} << QStringList{} << QStringList{"Monitors", "Obsidian"};
    }

    void pseudoCabinetsWithoutModelAreLeftOutOfTheRows()
    {
        QFETCH(int, mode);
        QFETCH(QList<bool>, withModel);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, missing);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("unused-rows.kvpr"));
        ProjectFixture fixture;
        {
            SqlFile file(path);
            QVERIFY(!fixture.project.CreateDatabaseArchitecture(file.Database()).IsError());
        }
        const auto services = fixture.project.GetProjectServiceProvider();
        QVERIFY(!services->GetTableVersions()->InitDbTableVersions(33).IsError());
        Amplifier* amplifier = AddFourChannelAmplifier(fixture, RemoteId(0, 4));
        // Set through channel 1, yet the loop below expects the mode on channel 3 as well. It
        // comes before AddChannel so that the channels join the group in this mode.
        amplifier->GetAmplifierOutputChannel(1)->SetOutputMode(static_cast<Trevalo::AmplifierOutputMode>(mode), false);
        const QList<int> channels{3, 1};
        UnusedChannelsGroup group(&fixture.application, services);
        for (int i = 0; i < channels.size(); ++i)
        {
            AmplifierOutputChannel* channel = amplifier->GetAmplifierOutputChannel(channels.at(i));
            group.AddChannel(amplifier, RemoteAddress(RemoteId(0, 4), static_cast<unsigned int>(channels.at(i))));
            // Without the series plug-ins the pseudo cabinet has no model,
            // and the amplifier keeps the mode it has.
            QCOMPARE(static_cast<int>(channel->GetOutputMode()), mode);
        }
        LoudspeakerDescriptor descriptor(
            QStringLiteral(TREVALO_TEST_SOURCE_DIR "/../plugins/data/TestBeta_Point.json"));
        QVERIFY(descriptor.IsValid());
        const QList<QSharedPointer<Loudspeaker>> cabinets = group.GetAllLoudspeakers(true, false);
        // Guards the loop below: withModel holds exactly two entries, and at() must not be called
        // beyond them.
        QCOMPARE(cabinets.size(), channels.size());
        for (int i = 0; i < cabinets.size(); ++i)
        {
            if (withModel.at(i))
                cabinets.at(i)->SetDescriptor(&descriptor, false, true);
        }
        QCOMPARE(group.GetSeriesMissingForWrite(), missing);
        // Counts channels, not series: {false, false} gives 2.
        QCOMPARE(group.GetChannelCountWithoutModel(), static_cast<int>(withModel.count(false)));
        {
            // Scoped so that the connection is gone before SqlFile opens the same file to read the
            // result.
            ProjectDatabaseConnection connection(path);
            QCOMPARE(group.Write(TrevaloProject::ProjectDatabaseConnectionName, false), group.GetUniqueId());
        }
        SqlFile file(path);
        // Expected for all four data rows, so the group keeps its own row even when neither
        // cabinet has a model and Cabinets stays empty.
        QCOMPARE(file.Value(QStringLiteral("SELECT Type, OrderIndex FROM SourceGroups")), QStringLiteral("5|-1"));
        QCOMPARE(file.Value(QStringLiteral("SELECT System FROM SourceGroupsAdditionalData")), QStringLiteral("mixed"));
        // Each expected string is PositionIndex|OrderIndex. The ORDER BY matters because SQL
        // otherwise promises no row order.
        QCOMPARE(
            file.Rows(QStringLiteral("SELECT PositionIndex, OrderIndex FROM Cabinets ORDER BY PositionIndex")), rows);
    }
};

// Runs the tests on a QCoreApplication, without a GUI. The .moc include below is needed because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_UnusedChannelsGroup)
#include "tst_unusedchannelsgroup.moc"
