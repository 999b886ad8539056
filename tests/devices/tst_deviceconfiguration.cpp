/*
 * Drives DevicesManager::ConfigureDevices and ValidateRemoteIds on a fresh ProjectFixture in each
 * test and checks what they leave behind. One test follows a run over source groups: FakeGroups
 * takes the amplifier side and lists what was configured, while the fixture's application records
 * progress, messages and operating states. The others give several devices one remote id on
 * purpose, then look at the ids after a run without groups or at the findings of a plain
 * validation. The clash has to be in place before the manager is called, because the call itself
 * is what resolves or reports it.
 */
#include "../projectfile/ProjectFileFixture.h"
#include "FakeAmplifierChannelGroups.h"

#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/AudioNetworkDevice_Abstract.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"

#include <QtTest>

using TestSupport::FakeGroups;
using TestSupport::ProjectFixture;

class tst_DeviceConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void progressAndMessage_data()
    {
        QTest::addColumn<int>("groups");
        QTest::addColumn<bool>("channelWithoutAddress");
        QTest::addColumn<QList<int>>("progress");
        QTest::addColumn<QStringList>("configured");
        QTest::addColumn<QString>("lastMessage");
        const QString success = QStringLiteral("Devices configured successfully.");
        QTest::newRow("no group") << 0 << false << QList<int>{0, 90, 100, 100} << QStringList{} << success;
        QTest::newRow("one group starts from its own id")
            << 1 << false << QList<int>{0, 50, 90, 100, 100} << QStringList{"0 0"} << success;
        // Both groups log the same pair "1 1", where the single group above logs "0 0": the
        // address is handed on between groups instead of being taken from each of them.
        QTest::newRow("two groups share a running address")
            << 2 << false << QList<int>{0, 0, 35, 70, 75, 90, 100, 100} << QStringList{"1 1", "1 1"} << success;
        // The progress values equal those of the successful one-group row. A failed run still
        // counts up to 100 and closes, so only the last message and the returned result tell the
        // two apart.
        QTest::newRow("a channel left without an address is no success")
            << 1 << true << QList<int>{0, 50, 90, 100, 100} << QStringList{"0 0"}
            << QStringLiteral("Configuring devices failed.");
    }
    void progressAndMessage()
    {
        QFETCH(int, groups);
        QFETCH(bool, channelWithoutAddress);
        QFETCH(QList<int>, progress);
        QFETCH(QStringList, configured);
        QFETCH(QString, lastMessage);
        ProjectFixture fixture;
        FakeGroups fake(fixture);
        DevicesManager* devices = fixture.project.GetDevicesManager();
        devices->SetAmplifierChannelGroups(&fake);
        QList<QSharedPointer<SourceGroup_Abstract>> list;
        for (int i = 0; i < groups; ++i)
            list.append(fixture.project.GetSourceGroupsManager()->AddSourceGroup(Trevalo::SourceGroupPointSource));
        // A channel of no amplifier has no remote address.
        AmplifierOutputChannel loose(
            &fixture.application, fixture.project.GetProjectServiceProvider(), nullptr, QStringLiteral("Loose"));
        // The loose channel goes to the first group, so a data row that sets this flag needs at
        // least one group; first() must not be called on an empty list.
        if (channelWithoutAddress)
            fake.groupChannels.insert(list.first().data(), {&loose});
        // Adding groups above already goes through the application object, so its records are
        // emptied here. The comparisons below then see only what ConfigureDevices itself reports.
        fixture.application.m_progressValues.clear();
        fixture.application.m_progressMessages.clear();
        fixture.application.m_changed = false;
        constexpr bool Consecutive = true;

        const Trevalo::ReturnData result = devices->ConfigureDevices(list, Consecutive);
        QCOMPARE(fixture.application.m_progressValues, progress);
        QVERIFY(!fixture.application.m_progressVisible);
        QCOMPARE(fake.configured, configured);
        QCOMPARE(fixture.application.m_progressMessages.first(), QStringLiteral("Configuring devices ..."));
        QCOMPARE(fixture.application.m_progressMessages.last(), lastMessage);
        QCOMPARE(result.IsError(), channelWithoutAddress);
        if (channelWithoutAddress)
            QVERIFY(result.message.contains(QStringLiteral("has no valid remote address")));
        QCOMPARE(fixture.application.m_operatingState, ApplicationExtended_Interface::OperatingStateIdle);
        // The state is back to idle by now, so the configuring state can only be found in the
        // recorded history, not in the current value.
        QVERIFY(fixture.application.m_operatingStates.contains(
            ApplicationExtended_Interface::OperatingStateConfiguringDevices));
        QVERIFY(fixture.application.m_changed);
    }

    // With audio networking on, the first signal engine that shares its id
    // moves to the lowest free one; the other then keeps its own.
    void signalEnginesLeaveSharedIds_data()
    {
        QTest::addColumn<bool>("networking");
        QTest::addColumn<QStringList>("ids");
        // Both engines start on 1.01. Subnet 0 is empty, so the lowest free id is 0.01 for the
        // first engine, and the second is then alone on 1.01.
        QTest::newRow("networking on") << true << QStringList{"0.01", "1.01"};
        QTest::newRow("networking and spatial audio off") << false << QStringList{"1.01", "1.01"};
    }
    void signalEnginesLeaveSharedIds()
    {
        QFETCH(bool, networking);
        QFETCH(QStringList, ids);
        ProjectFixture fixture;
        fixture.project.GetProjectServiceProvider()->GetProjectSettings()->EnableAudioNetworking(networking);
        DevicesManager* devices = fixture.project.GetDevicesManager();
        QList<AudioNetworkDevice_Abstract*> engines;
        for (int i = 0; i < 2; ++i)
        {
            engines.append(devices->GetAudioNetworkDevicesManager()->AddAudioNetworkDevice(
                AudioNetworkDevice_Abstract::AN_Matrixon));
            // The id is set after the device was added, so it replaces whatever the manager gave
            // it and both engines end up on 1.01.
            engines.last()->SetRemoteId(RemoteId(1, 1));
        }
        // In the network devices manager's order, which is the registry's.
        const QList<AudioNetworkDevice_Abstract*> order =
            devices->GetAudioNetworkDevicesManager()->GetAudioNetworkDevices(AudioNetworkDevice_Abstract::AN_Matrixon);
        (void)devices->ConfigureDevices({}, false); // no group: the result is about the groups
        QStringList actual;
        for (const AudioNetworkDevice_Abstract* engine : order)
            actual.append(engine->GetRemoteId().toString());
        QCOMPARE(actual, ids);
    }

    // Two amplifiers holding the same channel number under one id (a move
    // onto a channel that was still held) leave the configuration on ids
    // of their own: the later one moves to the lowest free id.
    void amplifiersLeaveSharedIds()
    {
        ProjectFixture fixture;
        DevicesManager* devices = fixture.project.GetDevicesManager();
        AmplifiersManager* amplifiers = devices->GetAmplifiersManager();
        QList<Amplifier*> added;
        for (int i = 0; i < 2; ++i)
        {
            // Each amplifier is built by hand and gets its id before it is added. Channel 1 is
            // marked as used in both, so that the two really hold the same channel number under
            // 1.01.
            auto* amplifier = new Amplifier(&fixture.application, fixture.project.GetProjectServiceProvider());
            amplifier->AddOutputChannel(1);
            amplifier->GetAmplifierOutputChannel(1)->SetUnused(false);
            amplifier->SetRemoteId(RemoteId(1, 1));
            amplifiers->AddAmplifier(amplifier);
            added.append(amplifier);
        }
        // Confirms the precondition: adding alone does not separate the two, so the change seen
        // below comes from ConfigureDevices.
        QCOMPARE(amplifiers->GetAmplifiers(RemoteId(1, 1)).size(), 2);
        (void)devices->ConfigureDevices({}, false); // no group: the result is about the groups
        QCOMPARE(added.at(0)->GetRemoteId(), RemoteId(1, 1));
        QCOMPARE(added.at(1)->GetRemoteId(), RemoteId(0, 1));
        // Moving one amplifier to 0.01 is enough: validation finds no duplicate left over.
        QVERIFY(devices->ValidateRemoteIds().isEmpty());
    }

    void remoteIdFindings()
    {
        ProjectFixture fixture;
        DevicesManager* devices = fixture.project.GetDevicesManager();
        QList<AudioNetworkDevice_Abstract*> engines;
        for (int i = 0; i < 3; ++i)
        {
            engines.append(devices->GetAudioNetworkDevicesManager()->AddAudioNetworkDevice(
                AudioNetworkDevice_Abstract::AN_Matrixon));
            engines.last()->SetRemoteId(RemoteId(2, 5));
        }
        // A bridge takes no part in remote-id numbering.
        devices->GetAudioNetworkDevicesManager()->AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AN_Bridgeon);
        // There is one finding for each device on the shared id, not one for each id or pair:
        // three engines on 2.05 give three findings, and the bridge adds none.
        const QList<Trevalo::ReturnData> findings = devices->ValidateRemoteIds();
        QCOMPARE(findings.size(), 3);
        for (const Trevalo::ReturnData& finding : findings)
        {
            QCOMPARE(finding.code, Trevalo::ReturnInvalidRemoteId);
            QCOMPARE(finding.message, QStringLiteral("Duplicate remote ID 2.05 found."));
            // qobject_cast gives null for an object of another type, and null is not in the list,
            // so a finding that points to the wrong object fails here.
            QVERIFY(engines.contains(qobject_cast<AudioNetworkDevice_Abstract*>(finding.object)));
        }
    }
};

// Runs with a QCoreApplication only, so nothing in these tests may need a window. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_DeviceConfiguration)
#include "tst_deviceconfiguration.moc"
