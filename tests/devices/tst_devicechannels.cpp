/*
 * Exercises device, channel and connector classes with Qt Test, mostly on one small set of
 * devices: an amplifier, a signal engine and two bridges sharing one project fixture. A test that
 * needs devices builds its own Devices object, fetches channel pointers from it, joins them by
 * connectors or internal routes and reads the state back from both ends, so no state passes from
 * one test to the next. Table tests come in pairs: the slot ending in _data fills the rows, then
 * Qt Test runs the slot of the same name once per row. Channel numbers start at 1, and a refused
 * connection shows as -1 while 0 means success.
 */
#include "../projectfile/ProjectFileFixture.h"

#include "Devices/Data/AesConnector.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/AudioNetworkChannel.h"
#include "Devices/Data/Bridgeon.h"
#include "Devices/Data/DanteConnector.h"
#include "Devices/Data/GenericConnector.h"
#include "Devices/Data/InternalConnector.h"
#include "Devices/Data/InternalIoChannelConnectorsManager.h"
#include "Devices/Data/Matrixon.h"
#include "Devices/Data/TiltmarkDevice.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using TestSupport::ProjectFixture;

namespace
{

// An amplifier, a signal engine and a bridge of one project.
struct Devices
{
    Devices()
        : amplifier(&fixture.application, fixture.project.GetProjectServiceProvider()),
          matrixon(&fixture.application, fixture.project.GetProjectServiceProvider()),
          bridgeon(&fixture.application, fixture.project.GetProjectServiceProvider()),
          otherBridge(&fixture.application, fixture.project.GetProjectServiceProvider())
    {
    }

    // Hands the amplifier input out as a plain IoChannel, so it can be compared with channel lists
    // and returned next to bridge and engine channels.
    IoChannel* AmplifierInput(Trevalo::AudioNetworkProtocol protocol, int number) const
    {
        return amplifier.GetAmplifierInputChannel(protocol, number);
    }

    // Has to stay the first member: members are built in declaration order and destroyed in
    // reverse, so the application and the service provider exist before the devices that receive
    // them and outlive those devices.
    ProjectFixture fixture;
    Amplifier amplifier;
    Matrixon matrixon;
    Bridgeon bridgeon;
    // A second bridge of the same project gives tests a route whose two ends lie in different
    // devices.
    Bridgeon otherBridge;
};

// Names a channel without pointing to it. Test rows are filled before the row's Devices object
// exists, so they can't hold channel pointers; ChannelOf turns the name into a pointer once the
// devices are there.
enum class Side
{
    AmplifierAnalogInput,
    AmplifierAesInput,
    AmplifierOutput,
    MatrixonInput,
    MatrixonOutput,
    BridgeDanteInput,
    BridgeAesOutput,
    OtherBridgeAesOutput
};

// Resolves a Side against the devices of the running row. The pointer belongs to the device and is
// valid no longer than it.
IoChannel* ChannelOf(Devices& devices, Side side)
{
    switch (side)
    {
    // Analog input 3 and AES input 1 are looked up while the amplifier is in the mixed input mode
    // that connectorAcceptance selects first.
    case Side::AmplifierAnalogInput:
        return devices.AmplifierInput(Trevalo::ProtocolAnalog, 3);
    case Side::AmplifierAesInput:
        return devices.AmplifierInput(Trevalo::ProtocolAes, 1);
    case Side::AmplifierOutput:
        return devices.amplifier.GetAmplifierOutputChannel(1);
    case Side::MatrixonInput:
        return devices.matrixon.GetInputChannel(Trevalo::ProtocolDante, 1);
    case Side::MatrixonOutput:
        return devices.matrixon.GetOutputChannel(Trevalo::ProtocolDante, 5);
    // Input and output of the bridge share the number 5, the same pairing that
    // ConnectInternalChannels makes when it is given one end only.
    case Side::BridgeDanteInput:
        return devices.bridgeon.GetInputChannel(Trevalo::ProtocolDante, 5);
    case Side::BridgeAesOutput:
        return devices.bridgeon.GetOutputChannel(Trevalo::ProtocolAes, 5);
    case Side::OtherBridgeAesOutput:
        return devices.otherBridge.GetOutputChannel(Trevalo::ProtocolAes, 5);
    }
    // The switch has no default label, which lets a compiler warn when a new Side lacks a case. A
    // value that still falls through gives null, and connectorAcceptance fails on it at its check
    // of both pointers.
    return nullptr;
}

// Picks the connector class for a protocol. The caller owns the result and has to let it go before
// the devices it connects.
std::unique_ptr<IoChannelConnector> MakeConnector(
    Trevalo::AudioNetworkProtocol protocol, ApplicationExtended_Interface* app)
{
    switch (protocol)
    {
    case Trevalo::ProtocolAes:
        return std::make_unique<AesConnector>(app, nullptr);
    case Trevalo::ProtocolDante:
        return std::make_unique<DanteConnector>(app, nullptr);
    case Trevalo::ProtocolGeneric:
        return std::make_unique<GenericConnector>(app, nullptr);
    // ProtocolInternal has no case of its own and ends here, as does a protocol without a
    // connector class in this list, such as ProtocolAnalog.
    default:
        return std::make_unique<InternalConnector>(app, nullptr);
    }
}

} // namespace

// Lets addColumn and QFETCH carry a Side inside a QVariant. The macro has to stand at global
// scope, hence after the closing brace of the namespace.
Q_DECLARE_METATYPE(Side)

class tst_DeviceChannels : public QObject
{
    Q_OBJECT

private slots:
    // The code column holds a raw quint32 instead of the enum, so that rows can also carry numbers
    // that have no model.
    void modelTexts_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("Unknown") << quint32(Trevalo::DeviceModelUnknown) << QStringLiteral("Unknown");
        QTest::newRow("Wren") << quint32(Trevalo::DeviceModelWren) << QStringLiteral("Wren");
        QTest::newRow("Linnet") << quint32(Trevalo::DeviceModelLinnet) << QStringLiteral("Linnet");
        QTest::newRow("Finch") << quint32(Trevalo::DeviceModelFinch) << QStringLiteral("Finch");
        QTest::newRow("Osprey") << quint32(Trevalo::DeviceModelOsprey) << QStringLiteral("Osprey");
        QTest::newRow("Heron") << quint32(Trevalo::DeviceModelHeron) << QStringLiteral("Heron");
        QTest::newRow("Curlew") << quint32(Trevalo::DeviceModelCurlew) << QStringLiteral("Curlew");
        QTest::newRow("Plover") << quint32(Trevalo::DeviceModelPlover) << QStringLiteral("Plover");
        QTest::newRow("Egret") << quint32(Trevalo::DeviceModelEgret) << QStringLiteral("Egret");
        QTest::newRow("Tiltmark") << quint32(Trevalo::DeviceModelTiltmark) << QStringLiteral("Tiltmark");
        QTest::newRow("Matrixon") << quint32(Trevalo::DeviceModelMatrixon) << QStringLiteral("Matrixon");
        QTest::newRow("Bridgeon") << quint32(Trevalo::DeviceModelBridgeon) << QStringLiteral("Bridgeon");
        QTest::newRow("Generic") << quint32(Trevalo::DeviceModelGeneric) << QStringLiteral("Generic");
        // A number without a model gives an empty text, not "Unknown", which belongs to
        // DeviceModelUnknown alone.
        QTest::newRow("a gap in the codes") << quint32(0x5A000008) << QString();
        QTest::newRow("low byte 1") << quint32(0x5A000001) << QString();
    }
    void modelTexts()
    {
        QFETCH(quint32, code);
        QFETCH(QString, text);
        const auto model = static_cast<Trevalo::DeviceModel>(code);
        QCOMPARE(Trevalo::DeviceModelToString(model), text);
        // The way back is checked for named models only: an empty text reads as
        // DeviceModelUnknown, which differs from a nameless code such as 0x5A000008.
        if (!text.isEmpty())
            QCOMPARE(Trevalo::DeviceModelFromString(text), model);
    }

    // Reading a model is strict about case and blanks. "Osprey" is found, while "osprey" and "
    // Osprey" both end as DeviceModelUnknown, so callers have to trim and spell the text
    // themselves.
    void modelTextsAreExact()
    {
        for (const QString& text : {QStringLiteral("osprey"), QStringLiteral(" Osprey"), QString()})
            QCOMPARE(Trevalo::DeviceModelFromString(text), Trevalo::DeviceModelUnknown);
        // Device types and device models are separate enums with texts of their own; these two
        // comparisons fail as soon as one text is changed without the other.
        QCOMPARE(AudioNetworkDevice_Abstract::AudioNetworkDeviceTypeText(AudioNetworkDevice_Abstract::AN_Matrixon),
            Trevalo::DeviceModelToString(Trevalo::DeviceModelMatrixon));
        QCOMPARE(AudioNetworkDevice_Abstract::AudioNetworkDeviceTypeText(AudioNetworkDevice_Abstract::AN_Bridgeon),
            Trevalo::DeviceModelToString(Trevalo::DeviceModelBridgeon));
    }

    // The input column stands before the output column, whereas the row names read from output to
    // input. Keep the order of the Side values in mind when adding a row.
    void connectorAcceptance_data()
    {
        QTest::addColumn<Trevalo::AudioNetworkProtocol>("protocol");
        QTest::addColumn<Side>("input");
        QTest::addColumn<Side>("output");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("AES from a bridge output to an AES amplifier input")
            << Trevalo::ProtocolAes << Side::AmplifierAesInput << Side::BridgeAesOutput << true;
        // The far end is an AES channel here, so the Dante connector refuses. The same engine
        // output is accepted when the far end is the bridge's Dante input.
        QTest::newRow("Dante from a signal engine straight to an amplifier input")
            << Trevalo::ProtocolDante << Side::AmplifierAesInput << Side::MatrixonOutput << false;
        // A generic connector joins ends of different protocols, here AES to analog, a pair that
        // the AES connector refuses in the next row.
        QTest::newRow("generic from a bridge output to an analog input")
            << Trevalo::ProtocolGeneric << Side::AmplifierAnalogInput << Side::BridgeAesOutput << true;
        QTest::newRow("AES refuses an analog input")
            << Trevalo::ProtocolAes << Side::AmplifierAnalogInput << Side::BridgeAesOutput << false;
        QTest::newRow("Dante from a signal engine to a bridge")
            << Trevalo::ProtocolDante << Side::BridgeDanteInput << Side::MatrixonOutput << true;
        QTest::newRow("route inside a bridge")
            << Trevalo::ProtocolInternal << Side::BridgeDanteInput << Side::BridgeAesOutput << true;
        // The internal connector takes ends from two devices, so it does not itself check that a
        // route stays inside one device.
        QTest::newRow("route between two bridges")
            << Trevalo::ProtocolInternal << Side::BridgeDanteInput << Side::OtherBridgeAesOutput << true;
        // Both ends are Dante channels of one engine. An internal connector refuses this pair
        // although it takes the routes of a bridge and of an amplifier.
        QTest::newRow("route inside a signal engine")
            << Trevalo::ProtocolInternal << Side::MatrixonInput << Side::MatrixonOutput << false;
        QTest::newRow("route inside an amplifier")
            << Trevalo::ProtocolInternal << Side::AmplifierAnalogInput << Side::AmplifierOutput << true;
        // Both columns name the same Side and there is one amplifier, so both ends resolve to one
        // channel. The row shows that the AES connector accepts an amplifier input in the place of
        // the output.
        QTest::newRow("AES between amplifiers")
            << Trevalo::ProtocolAes << Side::AmplifierAesInput << Side::AmplifierAesInput << true;
    }
    // Checks that three answers agree: what ValidateProtocols predicts, what ConnectChannels
    // returns, and whether the input lists the connector afterwards. A refused connection must
    // leave no entry behind.
    void connectorAcceptance()
    {
        QFETCH(Trevalo::AudioNetworkProtocol, protocol);
        QFETCH(Side, input);
        QFETCH(Side, output);
        QFETCH(bool, accepted);
        Devices devices;
        // The input mode comes before the lookup, so that ChannelOf finds the channels of the mode
        // the row is meant for.
        devices.amplifier.SetInputType(Amplifier::InputModeDigital12Analog34, false);
        IoChannel* in = ChannelOf(devices, input);
        IoChannel* out = ChannelOf(devices, output);
        QVERIFY(in && out);
        // Declared after the devices and therefore destroyed before them, while both channels
        // still exist.
        std::unique_ptr<IoChannelConnector> connector = MakeConnector(protocol, &devices.fixture.application);
        QCOMPARE(connector->ValidateProtocols(in, out), accepted);
        QCOMPARE(connector->ConnectChannels(in, out, 7), accepted ? 0 : -1);
        QCOMPARE(in->GetConnectors(true).contains(connector.get()), accepted);
    }

    // Covers the protocol check alone, which needs neither an application nor a device. Null is
    // judged differently by class: the generic connector refuses it, the internal one accepts it,
    // so a match is no proof that a channel exists.
    void genericConnectorRefusesGenericChannels()
    {
        GenericConnector connector(nullptr, nullptr);
        AudioNetworkChannel generic(nullptr, {}, 1, Trevalo::ProtocolGeneric, nullptr);
        AudioNetworkChannel analog(nullptr, {}, 1, Trevalo::ProtocolAnalog, nullptr);
        QVERIFY(!connector.ProtocolsMatch(&generic));
        QVERIFY(connector.ProtocolsMatch(&analog));
        QVERIFY(!connector.ProtocolsMatch(nullptr));
        QVERIFY(InternalConnector(nullptr, nullptr).ProtocolsMatch(nullptr));
    }

    // Builds a chain from engine output 5 over a Dante connector to bridge input 5 and on by an
    // internal route to AES output 5. The bridge input then holds one connector of each kind,
    // which separates the lists and the patched state.
    void channelsListTheirConnectors()
    {
        Devices devices;
        IoChannel* output = devices.bridgeon.GetOutputChannel(Trevalo::ProtocolAes, 5);
        IoChannel* input = devices.bridgeon.GetInputChannel(Trevalo::ProtocolDante, 5);
        IoChannel* engine = devices.matrixon.GetOutputChannel(Trevalo::ProtocolDante, 5);
        input->SetChannelName(QStringLiteral("Main L - 5"), QString());
        QSignalSpy added(input, &IoChannel::ConnectionAdded);
        // Created with new because the test deletes it halfway, while the channels live on.
        auto* dante = new DanteConnector(&devices.fixture.application, nullptr);
        QCOMPARE(dante->ConnectChannels(input, engine, 9), 0);
        // ConnectChannels has already entered the connector in the input's list. Adding it again
        // must have no effect: the signal count stays at 1 and the list does not grow.
        input->AddConnector(dante);
        QCOMPARE(added.count(), 1);
        // With no input given, the bridge takes the input that has the number of the output, so
        // AES output 5 is fed by Dante input 5 under id 9.
        devices.bridgeon.ConnectInternalChannels(output, nullptr, 9);
        // True counts internal routes as well, giving the Dante connector plus the route; false
        // leaves the route out.
        QCOMPARE(input->GetConnectors(true).size(), 2);
        QCOMPARE(input->GetConnectors(false), QList<IoChannelConnector*>{dante});
        QCOMPARE(input->GetInternalConnectors().size(), 1);
        QVERIFY(input->IsPatched());
        QCOMPARE(input->GetInternalOutputChannel(9), output);
        QCOMPARE(output->GetInternalInputChannel(9), input);
        // The output has a connector, but it is an internal route, and such a route does not make
        // a channel patched.
        QVERIFY(!output->IsPatched());

        // The last patch to another device goes: the name goes with it, the
        // route inside the bridge stays.
        delete dante;
        QVERIFY(!input->IsPatched());
        QCOMPARE(input->GetChannelName(), QString());
        QCOMPARE(input->GetInternalConnectors().size(), 1);
        // Deleting the connector clears it from the far end too, so the engine output keeps no
        // pointer to it.
        QVERIFY(engine->GetConnectors(true).isEmpty());
    }

    // Counterpart to the Dante input, which loses its name with its last outside connector:
    // dropping the internal route leaves the names of an analog input and an amplifier output
    // alone.
    void analogChannelsKeepTheirNames()
    {
        Devices devices;
        IoChannel* input = devices.AmplifierInput(Trevalo::ProtocolAnalog, 1);
        auto* output = devices.amplifier.GetAmplifierOutputChannel(1);
        output->SetChannelName(QStringLiteral("Front"), QString());
        input->SetChannelName(QStringLiteral("Kept"), QString());
        devices.amplifier.AddPatch(output, 1);
        QCOMPARE(output->GetAmplifierInputChannels().size(), 1);
        devices.amplifier.DisconnectInternalChannels(output);
        QCOMPARE(input->GetChannelName(), QStringLiteral("Kept"));
        QCOMPARE(output->GetChannelName(), QStringLiteral("Front"));

        // A channel told to drop a connector it does not hold is reset all
        // the same.
        AudioNetworkChannel dante(nullptr, {}, 1, Trevalo::ProtocolDante, nullptr, QStringLiteral("Dante 1"));
        // The spy has to be in place before RemoveConnector, since the reset is signalled during
        // that call.
        QSignalSpy reset(&dante, &IoChannel::ConnectionReset);
        DanteConnector stranger(nullptr, nullptr);
        dante.RemoveConnector(&stranger);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(dante.GetChannelName(), QString());
    }

    // Generic and internal channels have no description and give an empty text. The expected list
    // follows the order of the loop, so a protocol added there needs its text at the same
    // position.
    void protocolTexts()
    {
        QStringList texts;
        for (auto protocol : {Trevalo::ProtocolAes, Trevalo::ProtocolDante, Trevalo::ProtocolAvb,
                 Trevalo::ProtocolGeneric, Trevalo::ProtocolAnalog, Trevalo::ProtocolInternal})
            texts.append(
                AudioNetworkChannel(nullptr, {}, 1, protocol, nullptr).GetAudioNetworkProtocolTypeDescription());
        QCOMPARE(texts, QStringList({"AES", "Dante", "AVB", "", "Analog", ""}));
    }

    // Disconnect answers false both for a connector that was never connected and for a channel
    // that is not one of its ends, and in the second case the connection stays as it was.
    void disconnectOnlyActsOnItsOwnChannels()
    {
        Devices devices;
        IoChannel* input = devices.bridgeon.GetInputChannel(Trevalo::ProtocolDante, 1);
        IoChannel* output = devices.matrixon.GetOutputChannel(Trevalo::ProtocolDante, 1);
        IoChannel* stranger = devices.matrixon.GetOutputChannel(Trevalo::ProtocolDante, 2);
        DanteConnector connector(&devices.fixture.application, nullptr);
        QVERIFY(!connector.Disconnect(input));
        QCOMPARE(connector.ConnectChannels(input, output, 3), 0);
        QVERIFY(!connector.Disconnect(stranger));
        QCOMPARE(input->GetConnectors(true).size(), 1);
        // One end is enough: naming the input releases the output as well.
        QVERIFY(connector.Disconnect(input));
        QVERIFY(output->GetConnectors(true).isEmpty());
    }

    // Follows a connector whose input disappears with its device. The connector forgets the dead
    // end, and the surviving channel forgets the connector.
    void aDeletedDeviceLeavesNoPointerBehind()
    {
        Devices devices;
        // On the heap, so that it can be deleted while the connector on the stack still refers to
        // its channel.
        auto* bridge = new Bridgeon(&devices.fixture.application, devices.fixture.project.GetProjectServiceProvider());
        IoChannel* engineOutput = devices.matrixon.GetOutputChannel(Trevalo::ProtocolDante, 4);
        DanteConnector connector(&devices.fixture.application, nullptr);
        QCOMPARE(connector.ConnectChannels(bridge->GetInputChannel(Trevalo::ProtocolDante, 4), engineOutput, 6), 0);
        delete bridge;
        QVERIFY(!connector.GetInputChannel());
        QCOMPARE(connector.GetOutputChannel(), engineOutput);
        QVERIFY(engineOutput->GetConnectors(true).isEmpty());
        // The connector still reports the engine output as its end, yet there is nothing left to
        // disconnect, so a remembered channel does not mean a standing connection.
        QVERIFY(!connector.Disconnect(engineOutput));
    }

    // Inputs are related when they feed the same output. Output 2 mixes inputs 1 to 3, so input 1
    // lists 2 and 3, input 2 lists 1 and 3. A channel leaves itself out, the others come in number
    // order, and input 4, which feeds nothing, has an empty list.
    void relatedMixedInputs()
    {
        Devices devices;
        AmplifierOutputChannel* output = devices.amplifier.GetAmplifierOutputChannel(2);
        for (int input = 1; input <= 3; ++input)
            devices.amplifier.AddPatch(output, input);
        IoChannel* x = devices.AmplifierInput(Trevalo::ProtocolAnalog, 1);
        IoChannel* y = devices.AmplifierInput(Trevalo::ProtocolAnalog, 2);
        IoChannel* z = devices.AmplifierInput(Trevalo::ProtocolAnalog, 3);
        QCOMPARE(x->GeRelatedMixedInputChannels(), QList<IoChannel*>({y, z}));
        QCOMPARE(y->GeRelatedMixedInputChannels(), QList<IoChannel*>({x, z}));
        QVERIFY(devices.AmplifierInput(Trevalo::ProtocolAnalog, 4)->GeRelatedMixedInputChannels().isEmpty());
    }

    // The id is part of a route's identity: one pair of channels may be joined several times as
    // long as the ids differ.
    void internalRoutesOnePerPatchingId()
    {
        Devices devices;
        InternalIoChannelConnectorsManager* routes = devices.bridgeon.GetInternalConnectorsManager();
        IoChannel* input = devices.bridgeon.GetInputChannel(Trevalo::ProtocolDante, 2);
        IoChannel* output = devices.bridgeon.GetOutputChannel(Trevalo::ProtocolAes, 2);
        // Id 0 is refused, as is a missing end. The manager does not fill in the partner channel
        // the way the bridge's ConnectInternalChannels does.
        QCOMPARE(routes->ConnectChannels(input, output, 0).code, -1);
        QCOMPARE(routes->ConnectChannels(nullptr, output, 4).code, -1);
        QCOMPARE(routes->ConnectChannels(input, output, 4).code, 0);
        QCOMPARE(routes->ConnectChannels(input, output, 5).code, 0);
        // The same route under the same id is refused, so a feeding input
        // is never listed twice.
        QCOMPARE(routes->ConnectChannels(input, output, 4).code, -1);
        QCOMPARE(output->GetInternalConnectors().size(), 2);
        // Takes away the route under id 4 only; the route between the same two channels under id 5
        // keeps feeding the output.
        routes->DisconnectChannel(input, 4);
        QCOMPARE(output->GetInternalConnectors().size(), 1);
        QCOMPARE(output->GetInternalInputChannel(5), input);
        routes->Clear();
        QVERIFY(output->GetConnectors(true).isEmpty());
    }

    // Bridge routes pair equal numbers: whichever end is missing is filled in from the one that is
    // given.
    void bridgeRoutesDanteInputsToAesOutputs()
    {
        Devices devices;
        QCOMPARE(devices.bridgeon.GetInputChannels(Trevalo::ProtocolDante).size(), 16);
        QCOMPARE(devices.bridgeon.GetOutputChannels(Trevalo::ProtocolAes).size(), 16);
        QCOMPARE(devices.bridgeon.GetAudioNetworkDeviceType(), AudioNetworkDevice_Abstract::AN_Bridgeon);
        QCOMPARE(devices.bridgeon.GetRemoteIdMode(), RemoteId::RemIdModeNone);
        QVERIFY(!devices.bridgeon.SupportsRemId());
        IoChannel* output = devices.bridgeon.GetOutputChannel(Trevalo::ProtocolAes, 7);
        // Id 0 creates no route here either. This call reports nothing, so the empty list is the
        // only sign.
        devices.bridgeon.ConnectInternalChannels(output, nullptr, 0);
        QVERIFY(output->GetInternalConnectors().isEmpty());
        devices.bridgeon.ConnectInternalChannels(output, nullptr, 11);
        QCOMPARE(output->GetInternalInputChannel(11), devices.bridgeon.GetInputChannel(Trevalo::ProtocolDante, 7));
        // Now the output is left out. Number 16 is the last of the 16 channels and so tests the
        // upper end of the range.
        IoChannel* input = devices.bridgeon.GetInputChannel(Trevalo::ProtocolDante, 16);
        devices.bridgeon.ConnectInternalChannels(nullptr, input, 12);
        QCOMPARE(input->GetInternalOutputChannel(12), devices.bridgeon.GetOutputChannel(Trevalo::ProtocolAes, 16));
    }

    void matrixonChannelsAndOptions()
    {
        Devices devices;
        Matrixon& matrixon = devices.matrixon;
        QCOMPARE(matrixon.GetInputChannels(Trevalo::ProtocolDante).size(), 64);
        QCOMPARE(matrixon.GetOutputChannels(Trevalo::ProtocolDante).size(), 64);
        // With 64 channels, a last id of 64 shows that ids count from 1 and not from 0.
        QCOMPARE(matrixon.GetOutputChannels(Trevalo::ProtocolDante).last()->GetChannelId(), 64u);
        QCOMPARE(matrixon.GetSupportedProtocols(), QList<Trevalo::AudioNetworkProtocol>{Trevalo::ProtocolDante});
        QCOMPARE(matrixon.GetAudioNetworkDeviceType(), AudioNetworkDevice_Abstract::AN_Matrixon);
        QCOMPARE(matrixon.GetMaxSubnet(), 99);
        // The options are a sum of bits that starts at 1. Switching on both features gives 7;
        // switching Stagepoint off leaves 5, so Stagepoint counts 2, Roomfold counts 4, and the
        // starting 1 stays set throughout.
        QCOMPARE(matrixon.GetLicenseOptions(), 1u);
        matrixon.EnableStagepoint(true);
        matrixon.EnableRoomfold(true);
        QCOMPARE(matrixon.GetLicenseOptions(), 7u);
        matrixon.EnableStagepoint(false);
        QCOMPARE(matrixon.GetLicenseOptions(), 5u);
        QVERIFY(!matrixon.IsStagepointEnabled());
        QVERIFY(matrixon.IsRoomfoldEnabled());
    }

    // Assignment takes over the identity along with the content: the copy has the unique id of its
    // source, so that id no longer tells the two objects apart.
    void copyingANetworkDevice()
    {
        Devices devices;
        devices.matrixon.SetName(QStringLiteral("Engine"));
        devices.matrixon.SetRemoteId(RemoteId(2, 9));
        devices.matrixon.EnableRoomfold(true);
        devices.matrixon.GetOutputChannel(Trevalo::ProtocolDante, 7)->SetChannelName(QStringLiteral("Fill"), QString());
        Matrixon copy(&devices.fixture.application, devices.fixture.project.GetProjectServiceProvider());
        copy = devices.matrixon;
        QCOMPARE(copy.GetUniqueId(), devices.matrixon.GetUniqueId());
        QCOMPARE(copy.GetName(), QStringLiteral("Engine"));
        QCOMPARE(copy.GetRemoteId(), RemoteId(2, 9));
        QVERIFY(copy.IsRoomfoldEnabled());
        QCOMPARE(copy.GetOutputChannel(Trevalo::ProtocolDante, 7)->GetChannelName(), QStringLiteral("Fill"));
        // The channel's parent is the copy, which shows that channels are duplicated for their new
        // owner and not shared with the source.
        QCOMPARE(copy.GetOutputChannel(Trevalo::ProtocolDante, 7)->parent(), &copy);
        copy.Clear();
    }

    // A taken name gets a number appended until it is free. Which names count as taken depends on
    // the device: the engine looks at its outputs, the bridge at its inputs.
    void danteNamesAreUniqueInTheirDevice()
    {
        Devices devices;
        auto output = [&](int n) { return devices.matrixon.GetOutputChannel(Trevalo::ProtocolDante, n); };
        output(1)->SetChannelName(QStringLiteral("Main"), QString());
        output(2)->SetChannelName(QStringLiteral("Main-1"), QString());
        // A signal engine compares the names of its outputs.
        IoChannel* input = devices.matrixon.GetInputChannel(Trevalo::ProtocolDante, 1);
        input->SetChannelName(QStringLiteral("Main"), QString());
        // Output 1 holds "Main", so "Main-1" is tried; output 2 holds that, so "-2" is added to
        // it. The number is appended to the last attempt and does not replace the earlier one.
        QCOMPARE(input->GetChannelName(), QStringLiteral("Main-1-2"));
        output(3)->SetChannelName(QStringLiteral("main"), QString());
        // Case is ignored in the comparison but kept in the result. The engine input already holds
        // "Main-1-2", yet output 3 may take "main-1-2", because inputs are not compared.
        QCOMPARE(output(3)->GetChannelName(), QStringLiteral("main-1-2"));
        // A bridge compares the names of its inputs.
        auto bridgeInput = [&](int n) { return devices.bridgeon.GetInputChannel(Trevalo::ProtocolDante, n); };
        bridgeInput(1)->SetChannelName(QStringLiteral("Delay"), QString());
        bridgeInput(2)->SetChannelName(QStringLiteral("Delay"), QString());
        QCOMPARE(bridgeInput(2)->GetChannelName(), QStringLiteral("Delay-1"));
    }

    void networkChannelNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("stored");
        QTest::newRow("trimmed blanks and dashes")
            << QStringLiteral(" -Vocals- ") << QString() << QStringLiteral("Vocals");
        QTest::newRow("point becomes dash") << QStringLiteral("Mix.Left") << QString() << QStringLiteral("Mix-Left");
        QTest::newRow("at sign becomes dash") << QStringLiteral("Main@1") << QString() << QStringLiteral("Main-1");
        // Outer dashes are trimmed before forbidden characters are replaced. The dash made from
        // the underscore comes too late to be trimmed, unlike those around "Vocals".
        QTest::newRow("leading underscore stays as a dash")
            << QStringLiteral("_Sub") << QString() << QStringLiteral("-Sub");
        const QString forty = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn");
        // The first 27 characters, a joining dash and the suffix of 3 make 31. The second dash in
        // the result is the suffix's own.
        QTest::newRow("long with suffix keeps the suffix")
            << forty << QStringLiteral("-03") << forty.left(27) + QStringLiteral("--03");
        // Without a suffix the middle goes: 15 characters from the front, a dash and 15 from the
        // end again make 31.
        QTest::newRow("long without suffix keeps both ends")
            << forty << QString() << forty.left(15) + QStringLiteral("-") + forty.right(15);
        QTest::newRow("only dashes on an unpatched channel") << QStringLiteral("---") << QString() << QString();
    }
    void networkChannelNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, suffix);
        QFETCH(QString, stored);
        // Starts with a name, so that an empty result proves the old one was cleared.
        AudioNetworkChannel channel(nullptr, {}, 1, Trevalo::ProtocolAes, nullptr, QStringLiteral("Old"));
        channel.SetChannelName(name, suffix);
        QCOMPARE(channel.GetChannelName(), stored);
        QVERIFY(channel.GetChannelName().size() <= AudioNetworkChannel::MaximumNameLength);
    }

    // Counterpart to the row with dashes only: a patched network channel keeps its old name when
    // nothing is left of the new one.
    void patchedNetworkChannelKeepsAName()
    {
        Devices devices;
        IoChannel* input = devices.bridgeon.GetInputChannel(Trevalo::ProtocolDante, 1);
        DanteConnector connector(&devices.fixture.application, nullptr);
        QCOMPARE(connector.ConnectChannels(input, devices.matrixon.GetOutputChannel(Trevalo::ProtocolDante, 1), 3), 0);
        input->SetChannelName(QStringLiteral("Stage"), QString());
        QSignalSpy renamed(input, &IoChannel::ChannelNameChanged);
        input->SetChannelName(QStringLiteral("---"), QString());
        QCOMPARE(input->GetChannelName(), QStringLiteral("Stage"));
        // One call signals twice. The last signal carries "Stage", so a listener that showed the
        // typed dashes is set back to the stored name.
        QCOMPARE(renamed.count(), 2);
        QCOMPARE(renamed.last().first().toString(), QStringLiteral("Stage"));
    }

    // Amplifier channels follow other rules than network channels: each forbidden character
    // becomes a # in its place, underscore included, and point and at sign are allowed. Name and
    // suffix together may take 15 characters.
    void amplifierChannelNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("stored");
        QTest::newRow("umlaut becomes #, length kept")
            << QStringLiteral("Bühne") << QStringLiteral(":1") << QStringLiteral("B#hne:1");
        QTest::newRow("underscore and comma") << QStringLiteral("L_R,1") << QString() << QStringLiteral("L#R#1");
        QTest::newRow("point and at sign stay") << QStringLiteral("A.b@c") << QString() << QStringLiteral("A.b@c");
        QTest::newRow("exactly 15 characters stay")
            << QStringLiteral("ABCDEFGHIJKLMNO") << QString() << QStringLiteral("ABCDEFGHIJKLMNO");
        // 13 and 3 characters make 16, one too many. The suffix and three points take 6 of the 15,
        // which leaves 9 for the name: "ABCDEFGHI".
        QTest::newRow("16 with a suffix of 3")
            << QStringLiteral("ABCDEFGHIJKLM") << QStringLiteral(" R1") << QStringLiteral("ABCDEFGHI... R1");
        // The suffix takes 2 and the points 3, so 10 characters of the name remain, "Große Bühn",
        // with ß and ü each turned into one #.
        QTest::newRow("right side of a stereo group keeps every character")
            << QStringLiteral("Große Bühne links") << QStringLiteral(" R") << QStringLiteral("Gro#e B#hn... R");
    }
    void amplifierChannelNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, suffix);
        QFETCH(QString, stored);
        Devices devices;
        AmplifierOutputChannel* channel = devices.amplifier.GetAmplifierOutputChannel(1);
        // Cleared just before the rename, so that building the devices cannot be mistaken for its
        // effect.
        devices.fixture.application.m_changed = false;
        channel->SetChannelName(name, suffix);
        QCOMPARE(channel->GetChannelName(), stored);
        QVERIFY(devices.fixture.application.m_changed);
        // The same name again changes nothing.
        devices.fixture.application.m_changed = false;
        QSignalSpy renamed(channel, &AmplifierOutputChannel::NameChanged);
        // The raw name is passed again, not the stored one. "Bühne" with ":1" has to be turned
        // into "B#hne:1" before the comparison, or the same input would count as a change each
        // time.
        channel->SetChannelName(name, suffix);
        QCOMPARE(renamed.count(), 0);
        QVERIFY(!devices.fixture.application.m_changed);
    }

    // The network column selects the device: true for the signal engine, false for the amplifier.
    // Both shorten to 15 characters, but the amplifier keeps blanks and replaces with #, while the
    // engine uses dashes and strips them at the ends.
    void deviceNames_data()
    {
        QTest::addColumn<bool>("network");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::newRow("15 characters stay")
            << false << QStringLiteral("ABCDEFGHIJKLMNO") << QStringLiteral("ABCDEFGHIJKLMNO");
        // A name that is too long keeps its end, where numbering often stands: 11 characters, a
        // dash and the last 3 make 15.
        QTest::newRow("16 characters: 11, dash, last 3")
            << false << QStringLiteral("ABCDEFGHIJKLMNOP") << QStringLiteral("ABCDEFGHIJK-NOP");
        QTest::newRow("parentheses and accents") << false << QStringLiteral("Amp (é)") << QStringLiteral("Amp ###");
        QTest::newRow("allowed punctuation stays")
            << false << QStringLiteral("A!#*+-./:?@\\") << QStringLiteral("A!#*+-./:?@\\");
        QTest::newRow("network device: blank and underscore")
            << true << QStringLiteral("My Device_1") << QStringLiteral("My-Device-1");
        QTest::newRow("network device: outer dashes") << true << QStringLiteral("--Stage--") << QStringLiteral("Stage");
        // Nothing usable remains, and the name is stored empty; the device does not fall back to
        // its previous name.
        QTest::newRow("network device: only accents") << true << QStringLiteral("éèê") << QString();
        QTest::newRow("network device: 20 letters")
            << true << QStringLiteral("ABCDEFGHIJKLMNOPQRST") << QStringLiteral("ABCDEFGHIJK-RST");
    }
    void deviceNames()
    {
        QFETCH(bool, network);
        QFETCH(QString, name);
        QFETCH(QString, stored);
        Devices devices;
        // The cast gives both branches the common base type, so the reference binds to the device
        // itself and no copy is made.
        Device_Abstract& device = network ? static_cast<Device_Abstract&>(devices.matrixon) : devices.amplifier;
        // A different name first, so that each row is a real change, even the one that ends empty.
        // The spy comes after it and does not count it.
        device.SetName(QStringLiteral("Previous"));
        QSignalSpy renamed(&device, &Device_Abstract::NameChanged);
        device.SetName(name);
        QCOMPARE(device.GetName(), stored);
        // Repeating the raw name must not signal again, which keeps the count at 1.
        device.SetName(name);
        QCOMPARE(renamed.count(), 1);
    }

    void deviceBase()
    {
        Devices devices;
        TiltmarkDevice tiltmark(&devices.fixture.application, devices.fixture.project.GetProjectServiceProvider());
        // A Tiltmark device ignores a change of model and stays what it is.
        tiltmark.SetDeviceModel(Trevalo::DeviceModelOsprey);
        QCOMPARE(tiltmark.GetDeviceModel(), Trevalo::DeviceModelTiltmark);
        QCOMPARE(tiltmark.GetMaxSubnet(), 99);
        QCOMPARE(tiltmark.GetDeviceCategory(), Trevalo::DeviceCategoryTiltmark);

        // A model whose mode does not accept the id asks for a new one first.
        Amplifier& amplifier = devices.amplifier;
        amplifier.SetRemoteId(RemoteId(12, 5));
        // Records the order of the two signals, which two separate spies could not show. A
        // listener can supply a new id before others hear of the new model.
        QStringList order;
        connect(&amplifier, &Device_Abstract::NewRemoteIdNeeded, this, [&]() { order.append("id"); });
        connect(&amplifier, &Device_Abstract::DeviceModelChanged, this, [&]() { order.append("model"); });
        amplifier.SetDeviceModel(Trevalo::DeviceModelLinnet);
        QCOMPARE(order, QStringList({"id", "model"}));
        // Setting the current model again signals nothing, so the list stays at two entries.
        amplifier.SetDeviceModel(Trevalo::DeviceModelLinnet);
        QCOMPARE(order.size(), 2);

        // The correction into the mode decides whether anything changes.
        amplifier.SetRemoteId(RemoteId(7, 63));
        QSignalSpy changed(&amplifier, &Device_Abstract::RemoteIdChanged);
        // After (7, 63) the request (9, 5) signals nothing: corrected into the current mode, it
        // equals the stored id. The comparison is made after the correction, not on the raw
        // request.
        amplifier.SetRemoteId(RemoteId(9, 5));
        QCOMPARE(changed.count(), 0);
        // ProtocolUndefined is no wildcard when one input is looked up: it gives null although
        // analog input 1 exists.
        QVERIFY(!amplifier.GetInputChannel(Trevalo::ProtocolUndefined, 1));
        QVERIFY(amplifier.GetInputChannel(Trevalo::ProtocolAnalog, 1));

        // Clear resets channels, model, remote id and protocols but leaves the unique id, so the
        // emptied object is still the same device to whoever knows it by that id.
        const quint64 id = devices.matrixon.GetUniqueId();
        devices.matrixon.Clear();
        QVERIFY(devices.matrixon.GetOutputChannels(Trevalo::ProtocolUndefined).isEmpty());
        QVERIFY(devices.matrixon.GetInputChannels(Trevalo::ProtocolUndefined).isEmpty());
        QCOMPARE(devices.matrixon.GetDeviceModel(), Trevalo::DeviceModelUnknown);
        QCOMPARE(devices.matrixon.GetRemoteId(), RemoteId(0, 0));
        // The list is not empty after Clear but holds ProtocolUndefined as its single entry, so a
        // loop over it still runs once.
        QCOMPARE(
            devices.matrixon.GetSupportedProtocols(), QList<Trevalo::AudioNetworkProtocol>{Trevalo::ProtocolUndefined});
        QCOMPARE(devices.matrixon.GetUniqueId(), id);
    }

    // Callers may rely on the lists being sorted by number. The first three ids suffice to show an
    // order that is reversed or unsorted at the start.
    void channelsAreFiledInNumberOrder()
    {
        Devices devices;
        Bridgeon& bridge = devices.bridgeon;
        QList<unsigned int> ids;
        for (const IoChannel* channel : bridge.GetOutputChannels(Trevalo::ProtocolAes))
            ids.append(channel->GetChannelId());
        QCOMPARE(ids.mid(0, 3), QList<unsigned int>({1, 2, 3}));
        ids.clear();
        for (const IoChannel* channel : bridge.GetInputChannels(Trevalo::ProtocolDante))
            ids.append(channel->GetChannelId());
        QCOMPARE(ids.mid(0, 3), QList<unsigned int>({1, 2, 3}));
    }

    void copyingInternalRoutesBetweenDevices()
    {
        Devices devices;
        AmplifierOutputChannel* output = devices.amplifier.GetAmplifierOutputChannel(3);
        devices.amplifier.AddPatch(output, 2);
        devices.amplifier.AddPatch(output, 4);
        Amplifier copy(&devices.fixture.application, devices.fixture.project.GetProjectServiceProvider());
        copy = devices.amplifier;
        // The routes are looked up through the copy's own output 3, which shows they were rebuilt
        // on its channels: inputs 2 and 4 as in the source.
        QCOMPARE(copy.GetPatchedInputs(copy.GetAmplifierOutputChannel(3)), QList<int>({2, 4}));
        // A smaller amplifier routes only the pairs it has.
        Amplifier wren(&devices.fixture.application, devices.fixture.project.GetProjectServiceProvider());
        wren.SetDeviceModel(Trevalo::DeviceModelWren);
        wren.CopyInternalConnections(*devices.amplifier.GetInternalConnectorsManager());
        // The source has routes on output 3 only, so output 1 has to stay without inputs: a route
        // is not moved to another output when it is copied.
        QVERIFY(wren.GetAmplifierOutputChannel(1)->GetAmplifierInputChannels().isEmpty());
        copy.Clear();
        wren.Clear();
    }
};

// Supplies a main function with a QCoreApplication, enough for signals without a display. The moc
// file has to be included after the class, because a Q_OBJECT class defined in a source file has
// its generated code compiled there.
QTEST_GUILESS_MAIN(tst_DeviceChannels)
#include "tst_devicechannels.moc"
