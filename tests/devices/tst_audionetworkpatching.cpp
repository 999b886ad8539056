/*
 * Tests how amplifier inputs are patched to the outputs of network devices, straight or through a
 * bridge, and how such patches are validated, replaced, taken apart and named. Each test builds
 * its own Network, makes patches through the connectors manager and then reads the result back
 * from the channels, so nothing carries over between tests or rows. A route through a bridge is
 * made of two connectors that share one patching id, the unique id of the amplifier input, and the
 * bridge finds its internal route by that id. Accepting a patch and judging it are separate steps:
 * several invalid layouts connect with code 0 and show up only when a Validate method runs.
 */
#include "../projectfile/ProjectFileFixture.h"
#include "FakeAmplifierChannelGroups.h"

#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/Bridgeon.h"
#include "Devices/Data/IoChannelConnector.h"
#include "Devices/Data/Matrixon.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Data/ProjectSettings.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

using TestSupport::ProjectFixture;

namespace
{

// A project with a signal engine, a bridge and an amplifier whose output 1
// is fed by its AES inputs 1 and 2 together.
struct Network
{
    // The constructor body runs after all members are built, so the project already exists here.
    // The pointers collected below refer to objects obtained from that project. They are not
    // deleted by this struct and must not be used after it is gone.
    Network()
    {
        DevicesManager* devices = fixture.project.GetDevicesManager();
        // The manager returns the device by a base type. The static cast is valid only while the
        // enum value passed in matches the class named in the cast, so the two have to be changed
        // together.
        matrixon = static_cast<Matrixon*>(
            devices->GetAudioNetworkDevicesManager()->AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AN_Matrixon));
        bridgeon = static_cast<Bridgeon*>(
            devices->GetAudioNetworkDevicesManager()->AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AN_Bridgeon));
        amplifier = devices->GetAmplifiersManager()->AddAmplifier(Trevalo::DeviceModelOsprey);
        amplifier->SetInputType(Amplifier::InputModeDigital, false);
        connectors = devices->GetIoChannelConnectorsManager();
    }

    // Channel numbers count from 1 in these four helpers. Input sources of an amplifier output are
    // numbered differently: source 0 is AES input 1, source 1 is AES input 2, source 2 is both of
    // them, and source 3 is AES input 3.
    AmplifierInputChannel* Input(int n) const { return amplifier->GetAmplifierInputChannel(Trevalo::ProtocolAes, n); }
    IoChannel* EngineOutput(int n) const { return matrixon->GetOutputChannel(Trevalo::ProtocolDante, n); }
    IoChannel* BridgeInput(int n) const { return bridgeon->GetInputChannel(Trevalo::ProtocolDante, n); }
    IoChannel* BridgeOutput(int n) const { return bridgeon->GetOutputChannel(Trevalo::ProtocolAes, n); }

    // Signal engine output n, bridge channel m, amplifier input.
    void Chain(AmplifierInputChannel* input, int engine, int bridge)
    {
        // Both halves carry the unique id of the amplifier input as patching id, which ties them
        // into one chain. Chain(input, 5, 3) gives engine output 5 to bridge input 3, then bridge
        // output 3 to the input. A failing QCOMPARE returns only from this helper, so the calling
        // test is marked failed but runs on.
        QCOMPARE(connectors->ConnectChannels(BridgeInput(bridge), EngineOutput(engine), input->GetUniqueId()).code, 0);
        QCOMPARE(connectors->ConnectChannels(input, BridgeOutput(bridge), input->GetUniqueId()).code, 0);
    }

    // Takes the newest entry of the connector list as the feeding patch and returns nullptr for an
    // unpatched input, which tests use as an expected value. The input itself must not be null.
    static IoChannel* Feeding(const IoChannel* input)
    {
        const QList<IoChannelConnector*> patches = input->GetConnectors(false);
        return patches.isEmpty() ? nullptr : patches.last()->GetOutputChannel();
    }

    // Being the first member, the fixture is built before and destroyed after everything else in
    // the struct.
    ProjectFixture fixture;
    Matrixon* matrixon = nullptr;
    Bridgeon* bridgeon = nullptr;
    Amplifier* amplifier = nullptr;
    IoChannelConnectorsManager* connectors = nullptr;
};

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test of its
// own: it fills the rows for the slot of the same name, which then runs once per row.
class tst_AudioNetworkPatching : public QObject
{
    Q_OBJECT

private slots:
    // Inputs A and B of the amplifier, feeding outputs 1 and 2 alone, are
    // patched from bridge AES outputs ("b2:5": second bridge, output 5).
    void neighbouringAesChannels_data()
    {
        // An empty message stands for "no finding expected", so the column decides both the number
        // of findings and their text.
        QTest::addColumn<QString>("feedingA");
        QTest::addColumn<QString>("feedingB");
        QTest::addColumn<QString>("message");
        QTest::newRow("outputs 3 and 4 of one bridge") << "b1:3"
                                                       << "b1:4" << QString();
        // Outputs 3 and 5 share a device but do not form a pair, so this row breaks only the rule
        // about neighbouring channels.
        QTest::newRow("outputs 3 and 5 of one bridge")
            << "b1:3"
            << "b1:5"
            << "Neighboring AES channels must be fed from neighboring\naudio network device channels.\n\nInvalid "
               "configuration found for the following channels:\nOne\nTwo";
        // The numbers 3 and 4 would be neighbours on one bridge. Only the differing device makes
        // this row fail, which is why the message is another one.
        QTest::newRow("two bridges") << "b1:3"
                                     << "b2:4"
                                     << "Neighboring AES channels must be fed from the same\naudio network "
                                        "device.\n\nInvalid configuration found for the following channels:\nOne\nTwo";
    }
    void neighbouringAesChannels()
    {
        // QFETCH finds its column by the name of the variable, so a renamed column has to be
        // renamed here as well.
        QFETCH(QString, feedingA);
        QFETCH(QString, feedingB);
        QFETCH(QString, message);
        Network network;
        // Network already holds one bridge. This one is the "b2" of the rows.
        auto* second = static_cast<Bridgeon*>(
            network.fixture.project.GetDevicesManager()->GetAudioNetworkDevicesManager()->AddAudioNetworkDevice(
                AudioNetworkDevice_Abstract::AN_Bridgeon));
        AmplifierOutputChannel* one = network.amplifier->GetAmplifierOutputChannel(1);
        AmplifierOutputChannel* two = network.amplifier->GetAmplifierOutputChannel(2);
        // Sources 0 and 1 let AES input 1 feed output 1 alone and AES input 2 feed output 2 alone.
        // The names set below are needed because the message lists the output channels by name.
        one->SetInputSource(0);
        two->SetInputSource(1);
        one->SetChannelName(QStringLiteral("One"), QString());
        two->SetChannelName(QStringLiteral("Two"), QString());
        for (const auto& patch : {qMakePair(network.Input(1), feedingA), qMakePair(network.Input(2), feedingB)})
        {
            // "b2:4" loses its first letter and becomes "2:4", which splits into bridge "2" and
            // output "4". A bridge number other than 1 selects the second bridge.
            const QStringList parts = patch.second.mid(1).split(QLatin1Char(':'));
            Bridgeon* bridge = parts.first() == QLatin1String("1") ? network.bridgeon : second;
            IoChannel* output = bridge->GetOutputChannel(Trevalo::ProtocolAes, parts.last().toInt());
            // The connection succeeds for the invalid pairs too. The neighbour rules are not
            // enforced while patching but reported by the validation below.
            QCOMPARE(network.connectors->ConnectChannels(patch.first, output, patch.first->GetUniqueId()).code, 0);
        }
        const QList<Trevalo::ReturnData> findings = network.connectors->ValidateNeighbouringChannels();
        // A bad pair gives one finding for both channels, not one for each.
        QCOMPARE(findings.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
        {
            QCOMPARE(findings.first().message, message);
            QCOMPARE(findings.first().code, Trevalo::ReturnValidationFindings);
            // The finding points to the first output channel of the pair, although its message
            // names both.
            QCOMPARE(findings.first().object, one);
        }
    }

    void patchesUsedTwice_data()
    {
        QTest::addColumn<bool>("networking");
        QTest::addColumn<int>("findings");
        QTest::newRow("audio networking on: one finding for the engine output") << true << 1;
        QTest::newRow("audio networking and spatial audio off: none") << false << 0;
    }
    void patchesUsedTwice()
    {
        QFETCH(bool, networking);
        QFETCH(int, findings);
        Network network;
        // The duplicate patch is the same in both rows. Only this setting differs, so it alone
        // decides whether the validation reports anything.
        network.fixture.project.GetProjectServiceProvider()->GetProjectSettings()->EnableAudioNetworking(networking);
        // The two patches go to different bridge inputs and carry different patching ids, so the
        // second one does not push out the first and the engine output ends up feeding both.
        IoChannel* engineOutput = network.EngineOutput(9);
        engineOutput->SetChannelName(QStringLiteral("Front"), QString());
        // One engine output feeds two bridge inputs for two amplifier inputs.
        for (int n : {1, 2})
            QCOMPARE(network.connectors
                         ->ConnectChannels(network.BridgeInput(n), engineOutput, network.Input(n)->GetUniqueId())
                         .code,
                0);
        const QList<Trevalo::ReturnData> result = network.connectors->ValidatePatches();
        // The duplicate is counted per engine output and not per patch: two patches from output 9
        // make one finding.
        QCOMPARE(result.size(), findings);
        if (findings > 0)
        {
            QCOMPARE(result.first().message,
                QStringLiteral("Duplicate patch found for %1's channel Front.").arg(network.matrixon->GetName()));
            // The finding refers to the device that owns the output, while the channel appears
            // only in the text.
            QCOMPARE(result.first().object, network.matrixon);
        }
    }

    void cabinetsOfAGroupNeedTheirOwnNetworkChannels()
    {
        Network network;
        TestSupport::FakeGroups groups(network.fixture);
        // The manager asks this interface about cabinets and their network channels. No connector
        // is made in this test, so the pairs set on the fake are the only source of the duplicate.
        network.connectors->SetAmplifierChannelGroups(&groups);
        network.fixture.project.GetProjectServiceProvider()->GetProjectSettings()->EnableAudioNetworking(true);
        IoChannel* shared = network.EngineOutput(4);
        shared->SetChannelName(QStringLiteral("Fill"), QString());
        // Plain objects can stand in for cabinets here because the test only checks which of them
        // the finding points to.
        QObject first;
        QObject second;
        QObject third;
        // Two groups: the first has two cabinets on engine output 4, the second has one cabinet on
        // output 5. The third cabinet has a channel of its own and must not add a finding.
        groups.cabinetNetworkChannels = {{{&first, shared}, {&second, shared}}, {{&third, network.EngineOutput(5)}}};
        const QList<Trevalo::ReturnData> findings = network.connectors->ValidateSourceGroupPatches();
        QCOMPARE(findings.size(), 1);
        QCOMPARE(findings.first().message,
            QStringLiteral("Cabinets must have discrete audio network channels.\nDuplicate patch found for Fill."));
        // Two cabinets clash over one channel, but a single finding is made and it names the first
        // of them.
        QCOMPARE(findings.first().object, &first);
    }

    // The amplifier's outputs 1 and 2, fed by its inputs A and B, serve a
    // group.
    // prior: how A is fed before ("bridge": through bridge channel 3 from
    // engine output 3; "engine": straight from engine output 10).
    void automaticPatching_data()
    {
        // The feeding columns use the notation of the describe lambda in the test: "E1:5" is
        // output 5 of the first engine, "B:3 from E1:5" is bridge output 3 with that engine output
        // behind it, and "-" is an unpatched input.
        QTest::addColumn<int>("engines");
        QTest::addColumn<int>("firstOutput");
        QTest::addColumn<QString>("prior");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("feedingA");
        QTest::addColumn<QString>("feedingB");
        QTest::newRow("from output 5: A and B on outputs 5 and 6") << 1 << 5 << "" << 0 << "E1:5"
                                                                   << "E1:6";
        // Input A gets output 64, the last one of the first engine, so input B continues at output
        // 1 of the second engine.
        QTest::newRow("past the last output: on to the next engine") << 2 << 64 << "" << 0 << "E1:64"
                                                                     << "E2:1";
        // With a single engine, starting at output 64 leaves one output for two inputs. The
        // shortage has to be noticed before any patch is touched, since A must still be on its
        // earlier output 10.
        QTest::newRow("fewer outputs than inputs: an error, nothing changes") << 1 << 64 << "engine" << -1 << "E1:10"
                                                                              << "-";
        // Outputs count from 1. The refusal comes before any work starts, so this row expects
        // neither progress values nor the finished signal.
        QTest::newRow("output 0 is refused") << 1 << 0 << "engine" << -1 << "E1:10"
                                             << "-";
        // A came from engine output 3 through bridge channel 3. Afterwards only the engine end has
        // changed, to output 5, while B had no bridge and is fed straight from output 6.
        QTest::newRow("an input fed through a bridge keeps the bridge") << 1 << 5 << "bridge" << 0 << "B:3 from E1:5"
                                                                        << "E1:6";
        // A moves from output 10 to output 5. The end of the test then checks that output 10 has
        // been released.
        QTest::newRow("an input fed straight from an engine leaves its output") << 1 << 5 << "engine" << 0 << "E1:5"
                                                                                << "E1:6";
    }
    void automaticPatching()
    {
        QFETCH(int, engines);
        QFETCH(int, firstOutput);
        QFETCH(QString, prior);
        QFETCH(int, code);
        QFETCH(QString, feedingA);
        QFETCH(QString, feedingB);
        Network network;
        TestSupport::FakeGroups groups(network.fixture);
        groups.groupName = QStringLiteral("Left");
        network.connectors->SetAmplifierChannelGroups(&groups);
        // The second engine is added after the one in Network, and the call under test starts at
        // the first, so running past output 64 leads to this device.
        if (engines > 1)
            QVERIFY(network.fixture.project.GetDevicesManager()->GetAudioNetworkDevicesManager()->AddAudioNetworkDevice(
                AudioNetworkDevice_Abstract::AN_Matrixon));
        const QSharedPointer<SourceGroup_Abstract> group =
            network.fixture.project.GetSourceGroupsManager()->AddSourceGroup(Trevalo::SourceGroupPointSource);
        // Outputs 1 and 2 fed by inputs A and B alone.
        AmplifierOutputChannel* first = network.amplifier->GetAmplifierOutputChannel(1);
        AmplifierOutputChannel* second = network.amplifier->GetAmplifierOutputChannel(2);
        constexpr int SourceA = 0;
        constexpr int SourceB = 1;
        // Both outputs are marked used, as channels that drive a cabinet are.
        first->SetUnused(false);
        second->SetUnused(false);
        first->SetInputSource(SourceA);
        second->SetInputSource(SourceB);
        // The fake answers which amplifier outputs belong to the group. Their order is the order
        // in which engine outputs are handed out: A first, then B.
        groups.autoPatching.insert(group.data(), {first, second});
        // value(0) yields nullptr for an empty list instead of asserting, so a missing input is
        // reported by the QVERIFY below.
        AmplifierInputChannel* a = first->GetAmplifierInputChannels().value(0);
        AmplifierInputChannel* b = second->GetAmplifierInputChannels().value(0);
        QVERIFY(a && b);
        // Output 10 lies outside the range that automatic patching hands out in these rows, so
        // whatever is left on it afterwards can only come from the earlier patch.
        constexpr int EngineOutputBefore = 10;
        if (prior == QLatin1String("bridge"))
            network.Chain(a, 3, 3);
        else if (prior == QLatin1String("engine"))
            QCOMPARE(
                network.connectors->ConnectChannels(a, network.EngineOutput(EngineOutputBefore), a->GetUniqueId()).code,
                0);
        // A std::function is used because the lambda calls itself: a bridge output is described
        // together with whatever feeds the bridge. The recursion ends at an engine output or at an
        // unfed channel.
        std::function<QString(const IoChannel*)> describe = [&](const IoChannel* channel) -> QString {
            const IoChannel* feeding = channel ? Network::Feeding(channel) : nullptr;
            if (!feeding)
                return QStringLiteral("-");
            // The parent device tells an engine from a bridge. Anything that is not an engine is
            // written as "B", and an engine other than the one in Network as "E2".
            const bool engine = qobject_cast<Matrixon*>(feeding->parent());
            const QString owner = !engine               ? QStringLiteral("B")
                : feeding->parent() == network.matrixon ? QStringLiteral("E1")
                                                        : QStringLiteral("E2");
            const QString place = QStringLiteral("%1:%2").arg(owner).arg(feeding->GetChannelId());
            if (owner != QLatin1String("B"))
                return place;
            // Looks at the bridge input with the same number as the bridge output. That holds here
            // because Chain uses one number for both sides.
            const IoChannel* bridgeInput = network.BridgeInput(static_cast<int>(feeding->GetChannelId()));
            return QStringLiteral("%1 from %2").arg(place, describe(bridgeInput));
        };
        // The spy has to exist before the call, and the progress list is emptied so that values
        // recorded during the setup do not count.
        QSignalSpy finished(network.connectors, &IoChannelConnectorsManager::AutoPatchingFinished);
        network.fixture.application.m_progressValues.clear();

        const Trevalo::ReturnData result =
            network.connectors->AssignSourceGroupsToMatrixon({group}, network.matrixon, firstOutput);
        QCOMPARE(result.code, code);
        // The feeding is compared before the early returns below, so the failing rows also prove
        // that the earlier patch survived.
        QCOMPARE(describe(a), feedingA);
        QCOMPARE(describe(b), feedingB);
        if (firstOutput < 1)
        {
            QVERIFY(network.fixture.application.m_progressValues.isEmpty());
            QCOMPARE(finished.count(), 0);
            return;
        }
        // The finished signal comes exactly once on success and also when there are too few
        // outputs, and the progress display must be closed in both cases.
        QCOMPARE(finished.count(), 1);
        QVERIFY(!network.fixture.application.m_progressVisible);
        if (code < 0)
        {
            QVERIFY(result.message.startsWith(QStringLiteral("Fewer outputs than inputs")));
            return;
        }
        // Only the last three values are compared, so the steps before them may change without
        // breaking the test.
        QCOMPARE(
            network.fixture.application.m_progressValues.mid(network.fixture.application.m_progressValues.size() - 3),
            (QList<int>{57, 100, 0}));
        // Without a bridge the group name is on the engine output that feeds A. In the bridge row
        // A is fed by a bridge output, and the name is looked for on bridge input 3 instead.
        QVERIFY(Network::Feeding(a)->GetChannelName().contains(QStringLiteral("Left"))
            || network.BridgeInput(3)->GetChannelName().contains(QStringLiteral("Left")));
        // An output that fed the input before is free and unnamed.
        if (prior == QLatin1String("engine"))
        {
            QVERIFY(network.EngineOutput(EngineOutputBefore)->GetConnectors(false).isEmpty());
            QVERIFY(network.EngineOutput(EngineOutputBefore)->GetChannelName().isEmpty());
        }
    }

    // An input patched from the network that feeds two channels is not
    // distinct, unless the channels drive an array.
    void distinctInputSources_data()
    {
        // A finding needs both conditions: the shared input is patched from the network, and its
        // channels are not part of an array. Each row that expects none breaks one of them.
        QTest::addColumn<bool>("patched");
        QTest::addColumn<int>("groupType");
        QTest::addColumn<int>("findings");
        QTest::newRow("two point-source channels: one finding") << true << int(Trevalo::SourceGroupPointSource) << 1;
        QTest::newRow("channels of no group: one finding") << true << int(Trevalo::SourceGroupUndefined) << 1;
        QTest::newRow("two main-array channels: none") << true << int(Trevalo::SourceGroupMainArray) << 0;
        QTest::newRow("two SUB-array channels: none") << true << int(Trevalo::SourceGroupSubArray) << 0;
        QTest::newRow("not patched from outside: none") << false << int(Trevalo::SourceGroupPointSource) << 0;
        QTest::newRow("channels of no group, not patched: none") << false << int(Trevalo::SourceGroupUndefined) << 0;
    }
    void distinctInputSources()
    {
        QFETCH(bool, patched);
        QFETCH(int, groupType);
        QFETCH(int, findings);
        Network network;
        AmplifierOutputChannel* first = network.amplifier->GetAmplifierOutputChannel(1);
        AmplifierOutputChannel* second = network.amplifier->GetAmplifierOutputChannel(2);
        first->SetUnused(false);
        second->SetUnused(false);
        // Both outputs use source 1, so they share a single AES input, the one whose patch is
        // judged.
        constexpr int SingleInputSource = 1;
        first->SetInputSource(SingleInputSource);
        second->SetInputSource(SingleInputSource);
        AmplifierInputChannel* input = first->GetAmplifierInputChannels().value(0);
        QVERIFY(input);
        // Makes sure the input really is shared; otherwise the rows without a finding would pass
        // for the wrong reason.
        QVERIFY(second->GetAmplifierInputChannels().contains(input));
        if (patched)
            network.Chain(input, 1, 1);
        // Channels of no group are left out of the hash rather than entered as undefined, so the
        // validation has to cope with a missing key.
        QHash<const IoChannel*, Trevalo::SourceGroupType> types;
        if (groupType != Trevalo::SourceGroupUndefined)
        {
            types.insert(first, static_cast<Trevalo::SourceGroupType>(groupType));
            types.insert(second, static_cast<Trevalo::SourceGroupType>(groupType));
        }
        const QList<Trevalo::ReturnData> result = network.amplifier->ValidateDistinctInputSources(types);
        QCOMPARE(result.size(), findings);
        if (findings > 0)
        {
            QCOMPARE(result.first().code, Trevalo::ReturnValidationFindings);
            QCOMPARE(result.first().object, network.amplifier);
            QCOMPARE(result.first().message,
                QStringLiteral("Patch to amplifier %1's input source %2 is not distinct. Please make sure that each "
                               "input source of each amplifier is only used once for patching.")
                    .arg(network.amplifier->GetRemoteIdString())
                    .arg(input->GetChannelId()));
        }
        // Through the devices validation the channels belong to no group;
        // a patch used twice makes the audio network's warning state.
        if (groupType == Trevalo::SourceGroupUndefined)
        {
            // Clearing first lets the comparison below require exactly one state from this single
            // validation run. The returned findings are dropped because only the warning state
            // matters here.
            network.fixture.application.m_audioNetworkingWarningStates.clear();
            (void)network.fixture.project.GetDevicesManager()->ValidateDevices();
            QCOMPARE(network.fixture.application.m_audioNetworkingWarningStates, QList<bool>{findings > 0});
        }
    }

    void aChainPassesTheBridge()
    {
        Network network;
        AmplifierInputChannel* input = network.Input(1);
        network.Chain(input, 5, 3);
        QCOMPARE(Network::Feeding(input), network.BridgeOutput(3));
        // The two sides of a bridge are joined by an internal route, which is looked up by the
        // patching id, here the unique id of the amplifier input.
        QCOMPARE(network.BridgeOutput(3)->GetInternalInputChannel(input->GetUniqueId()), network.BridgeInput(3));
        // The chain is listed from the amplifier towards the engine: entry 0 joins the amplifier
        // input to the bridge output, entry 1 joins the bridge input to the engine output.
        const QList<ConnectorData> chain = network.connectors->GetPatchInformation(input);
        QCOMPARE(chain.size(), 2);
        QCOMPARE(chain.at(0), (ConnectorData{input, network.BridgeOutput(3)}));
        QCOMPARE(chain.at(1), (ConnectorData{network.BridgeInput(3), network.EngineOutput(5)}));
        // From the connector at the amplifier the walk goes through the bridge up to engine output
        // 5. The next check walks the other way, from the connector at the bridge input down to
        // the amplifier input. The cast is there because QCOMPARE needs the same type on both
        // sides.
        IoChannelConnector* last = input->GetConnectors(false).last();
        QCOMPARE(network.connectors->GetLastOutputChannel(last), network.EngineOutput(5));
        QCOMPARE(network.connectors->GetFirstInputChannel(network.BridgeInput(3)->GetConnectors(false).last()),
            static_cast<IoChannel*>(input));
        // The input hangs directly on the bridge, so finding the engine as its parent device
        // requires following the chain across the bridge.
        QCOMPARE(network.fixture.project.GetDevicesManager()->GetParentAudioNetworkDevice(
                     input, AudioNetworkDevice_Abstract::AN_Matrixon),
            network.matrixon);
    }

    void aNewPatchReplacesTheOldOneOnTheSameDevice()
    {
        Network network;
        AmplifierInputChannel* input = network.Input(1);
        // Both patches use the same id, so the second counts as a new route for the same amplifier
        // input and takes the place of the first.
        const quint64 id = input->GetUniqueId();
        QCOMPARE(network.connectors->ConnectChannels(network.BridgeInput(3), network.EngineOutput(3), id).code, 0);
        // The old output gets a name only so that its removal can be seen: an output that loses
        // its patch must lose its name too.
        network.EngineOutput(3)->SetChannelName(QStringLiteral("Main L - 3"), QString());
        QCOMPARE(network.connectors->ConnectChannels(network.BridgeInput(3), network.EngineOutput(7), id).code, 0);
        QVERIFY(network.EngineOutput(3)->GetConnectors(true).isEmpty());
        QCOMPARE(network.EngineOutput(3)->GetChannelName(), QString());
        QCOMPARE(Network::Feeding(network.BridgeInput(3)), network.EngineOutput(7));
        // The same patch again changes nothing.
        const int connections = network.connectors->GetConnections().size();
        // Repeating an existing patch reports success, not an error, and must not add a second
        // connector.
        QCOMPARE(network.connectors->ConnectChannels(network.BridgeInput(3), network.EngineOutput(7), id).code, 0);
        QCOMPARE(network.connectors->GetConnections().size(), connections);
    }

    // A patch the rules refuse is checked before anything is taken apart.
    void aRefusedPatchKeepsTheOldOne()
    {
        Network network;
        AmplifierInputChannel* input = network.Input(1);
        network.Chain(input, 5, 3);
        const int connections = network.connectors->GetConnections().size();
        // Two amplifiers' channels join only over AES.
        QCOMPARE(network.connectors
                     ->ConnectChannels(input, network.amplifier->GetAmplifierOutputChannel(2), input->GetUniqueId())
                     .code,
            -1);
        // The old route has to be whole after the refusal, so the feeding output, the number of
        // connections and the length of the chain are all compared.
        QCOMPARE(Network::Feeding(input), network.BridgeOutput(3));
        QCOMPARE(network.connectors->GetConnections().size(), connections);
        QCOMPARE(network.connectors->GetPatchInformation(input).size(), 2);
        // Nor is a route left behind in a bridge for a refused patch: an AES
        // bridge output cannot feed a Dante input of the signal engine.
        IoChannel* engineInput = network.matrixon->GetInputChannel(Trevalo::ProtocolDante, 1);
        QCOMPARE(
            network.connectors->ConnectChannels(engineInput, network.BridgeOutput(8), input->GetUniqueId()).code, -1);
        // Bridge output 8 was not used before, so an internal connector on it could only be left
        // over from the refused patch. Output 3 must still have the one route that Chain gave it.
        QVERIFY(network.BridgeOutput(8)->GetInternalConnectors().isEmpty());
        QCOMPARE(network.BridgeOutput(3)->GetInternalConnectors().size(), 1);
        // These two channels are already joined, so only the patching id 0 can be the reason for
        // the refusal.
        QCOMPARE(network.connectors->ConnectChannels(input, network.BridgeOutput(3), 0).code, -1);
    }

    void mixedInputsTakeTheNeighbouringOutput_data()
    {
        // Outputs pair up as an odd number with the even one above it: 5 goes with 6, and 6 with
        // 5, not with 7.
        QTest::addColumn<int>("bridgeChannel");
        QTest::addColumn<int>("neighbour");
        QTest::newRow("odd output") << 5 << 6;
        QTest::newRow("even output") << 6 << 5;
    }
    void mixedInputsTakeTheNeighbouringOutput()
    {
        QFETCH(int, bridgeChannel);
        QFETCH(int, neighbour);
        Network network;
        // Source 2 feeds the output from AES inputs 1 and 2 together, so the two inputs have to be
        // patched as a pair.
        network.amplifier->GetAmplifierOutputChannel(1)->SetInputSource(2);
        QCOMPARE(network.amplifier->GetAmplifierOutputChannel(1)->GetAmplifierInputChannels().size(), 2);
        AmplifierInputChannel* first = network.Input(1);
        QCOMPARE(
            network.connectors->ConnectChannels(first, network.BridgeOutput(bridgeChannel), first->GetUniqueId()).code,
            0);
        // Only input 1 was connected above. The patch of input 2 is made as a side effect of that
        // call.
        QCOMPARE(Network::Feeding(network.Input(2)), network.BridgeOutput(neighbour));
        // The patch made on the side carries the id of input 2 and not that of input 1, so each
        // input keeps a chain of its own.
        QCOMPARE(network.Input(2)->GetConnectors(false).last()->GetPatchingId(), network.Input(2)->GetUniqueId());
    }

    void rebuildingAChainKeepsParity_data()
    {
        // The chain is first built for AES input 1 through bridge output 3, odd on odd. Input 3
        // can take it over, whereas input 2 would put an even input on an odd output.
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("patched");
        QTest::newRow("odd input on an odd output") << 3 << true;
        QTest::newRow("even input on an odd output") << 2 << false;
    }
    void rebuildingAChainKeepsParity()
    {
        QFETCH(int, target);
        QFETCH(bool, patched);
        Network network;
        AmplifierInputChannel* source = network.Input(1);
        network.Chain(source, 5, 3);
        // The chain has to be read before the disconnect, because afterwards the input has no
        // connectors to read it from.
        const QList<ConnectorData> chain = network.connectors->GetPatchInformation(source);
        // AN_Unknown takes out devices of every type, which leaves the input unpatched.
        network.connectors->DisconnectChannels(source, AudioNetworkDevice_Abstract::AN_Unknown);
        QVERIFY(!source->IsPatched());
        AmplifierInputChannel* input = network.Input(target);
        // The recorded chain still names input 1. Patch rebuilds the route for the input it is
        // given, so that first entry must not decide the target.
        network.connectors->Patch(input, chain);
        QCOMPARE(input->IsPatched(), patched);
        if (patched)
            QCOMPARE(network.connectors->GetPatchInformation(input).size(), 2);
        else
            QVERIFY(network.BridgeInput(3)->GetConnectors(false).isEmpty());
    }

    void takingADeviceTypeOutOfAChain_data()
    {
        // The feeding column is an index into the list of expected channels in the test: 0 is the
        // bridge output, 1 the engine output, 2 no channel at all.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("feeding");
        QTest::newRow("without the signal engine the bridge stays")
            << int(AudioNetworkDevice_Abstract::AN_Matrixon) << 0;
        // Taking out the bridge must close the gap: the engine output that fed the bridge is
        // joined to the amplifier input directly.
        QTest::newRow("without the bridge the engine feeds straight")
            << int(AudioNetworkDevice_Abstract::AN_Bridgeon) << 1;
        QTest::newRow("every type leaves it unpatched") << int(AudioNetworkDevice_Abstract::AN_Unknown) << 2;
    }
    void takingADeviceTypeOutOfAChain()
    {
        QFETCH(int, type);
        QFETCH(int, feeding);
        Network network;
        AmplifierInputChannel* input = network.Input(1);
        network.Chain(input, 5, 3);
        network.connectors->DisconnectChannels(
            input, static_cast<AudioNetworkDevice_Abstract::AudioNetworkDeviceType>(type));
        const QList<IoChannel*> expected = {network.BridgeOutput(3), network.EngineOutput(5), nullptr};
        QCOMPARE(Network::Feeding(input), expected.at(feeding));
        // With the engine taken out, its output must not keep a connector to the bridge that
        // stayed.
        if (feeding == 0)
            QVERIFY(network.EngineOutput(5)->GetConnectors(true).isEmpty());
    }

    void clearingLeavesNoPatch()
    {
        Network network;
        // Two separate chains on different inputs, bridge channels and engine outputs show that
        // clearing is not limited to one route.
        network.Chain(network.Input(1), 5, 3);
        network.Chain(network.Input(3), 7, 9);
        network.connectors->Clear();
        QVERIFY(network.connectors->GetConnections().isEmpty());
        // The devices outlive Clear(), so their channels can be checked one by one for connectors
        // that the list of connections no longer shows.
        for (IoChannel* channel : network.bridgeon->GetInputChannels(Trevalo::ProtocolUndefined)
                + network.bridgeon->GetOutputChannels(Trevalo::ProtocolUndefined)
                + network.matrixon->GetOutputChannels(Trevalo::ProtocolUndefined))
            QVERIFY(channel->GetConnectors(false).isEmpty());
        QVERIFY(!network.Input(1)->IsPatched());
    }

    void reRoutingAnAmplifierOutputKeepsTheNetworkPatch()
    {
        Network network;
        AmplifierOutputChannel* output = network.amplifier->GetAmplifierOutputChannel(1);
        // Source 0 is AES input 1, which the chain below is made for. Changing the source later
        // must carry that chain along to the new input.
        output->SetInputSource(0);
        network.Chain(network.Input(1), 5, 3);
        // AES input 3 takes over the patch of AES input 1.
        output->SetInputSource(3);
        QVERIFY(!network.Input(1)->IsPatched());
        QVERIFY(network.Input(3)->IsPatched());
        // The last entry is the engine end of the chain, so the whole route moved and not just its
        // amplifier end.
        QCOMPARE(
            network.connectors->GetPatchInformation(network.Input(3)).last().outputChannel, network.EngineOutput(5));
    }

    void networkChannelsCarryTheNameOfTheGroupTheyFeed()
    {
        Network network;
        AmplifierOutputChannel* output = network.amplifier->GetAmplifierOutputChannel(1);
        output->SetInputSource(0);
        // The chain is patched before the output belongs to a group, so the names checked below
        // come from the later renaming.
        network.Chain(network.Input(1), 5, 3);
        SourceGroupsManager* groups = network.fixture.project.GetSourceGroupsManager();
        const QSharedPointer<SourceGroup_Abstract> group = groups->AddSourceGroup(Trevalo::SourceGroupPointSource);
        auto cabinet = QSharedPointer<Loudspeaker>::create(
            group->GetUniqueId(), &network.fixture.application, network.fixture.project.GetProjectServiceProvider());
        output->SetUnused(false);
        cabinet->SetAmplifierChannel(output);
        group->AddLoudspeaker(cabinet);
        // Confirms that the group reaches the output through its cabinet. Without that link the
        // renaming would have no channels to follow.
        QCOMPARE(groups->GetSourceGroupNameOfAmplifierChannel(output), group->GetName());
        QCOMPARE(groups->GetAmplifierOutputChannelsOfGroup(group.data()), QList<IoChannel*>{output});

        // Kept from before the renaming, to be compared with the name afterwards.
        const QString amplifierInputName = network.Input(1)->GetChannelName();
        group->SetName(QStringLiteral("Front fill"));
        // The engine's and the bridge's channels of the chain are renamed;
        // the amplifier's own input keeps its name.
        QCOMPARE(network.EngineOutput(5)->GetChannelName(), QStringLiteral("Front fill - 5"));
        // The suffix is the number of the channel on its own device, so one chain shows 5 at the
        // engine and 3 at the bridge.
        QCOMPARE(network.BridgeInput(3)->GetChannelName(), QStringLiteral("Front fill - 3"));
        QCOMPARE(network.Input(1)->GetChannelName(), amplifierInputName);
        // A channel of another chain is left alone.
        QCOMPARE(network.EngineOutput(6)->GetChannelName(), QString());
    }
};

// The test class is declared in a source file, so the code that moc generates for it has to be
// included below; without it the program would not link. The guiless main suffices because no
// widgets are used.
QTEST_GUILESS_MAIN(tst_AudioNetworkPatching)
#include "tst_audionetworkpatching.moc"
