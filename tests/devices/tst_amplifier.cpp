/*
 * Checks the amplifier model against a small remote driver database: channel counts, output modes,
 * input types, patching, remote addresses and snapshots. Fixture sets up the database and a
 * project and makes amplifiers of a wanted model; Fixture::Use() turns a channel position into one
 * used by a cabinet. An amplifier announces mode and address changes as requests, so a test that
 * wants them carried out has to connect a handler itself. Channel numbers start at 1, while output
 * modes and input sources are numbered from 0. The final test checks shipped series sheets against
 * the same channel rules.
 */
#include "../projectfile/ProjectFileFixture.h"
#include "../support/RemoteDriverFixture.h"

#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/RemoteDriverQueries.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/Data/SnapshotEntry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using TestSupport::ProjectFixture;
using TestSupport::RemoteDriverFixture;

namespace
{

// The index in the list is the number of the output mode, so FourChannelModeTexts.at(8) is the
// text for mode 8.
const QStringList FourChannelModeTexts = TestSupport::FourChannelModeTexts();
const QStringList TwoChannelModeTexts = TestSupport::TwoChannelModeTexts();

// Speaker 5 is two-way (class 5), speaker 2 a subwoofer (class 2), speaker
// 1 a one-way top (class 1); every driver lists all its modes for them.
constexpr int TwoWaySpeaker = 5;
constexpr int SubSpeaker = 2;
constexpr int TopSpeaker = 1;

// The environment of one test or one data row. Declare it before any amplifier: locals are
// destroyed in reverse order, so the amplifiers then go before the project they point into.
struct Fixture
{
    Fixture()
    {
        remoteDriver.AddSpeaker(TwoWaySpeaker, 5);
        remoteDriver.AddSpeaker(SubSpeaker, 2);
        remoteDriver.AddSpeaker(TopSpeaker, 1);
        const QList<int> speakers = {TwoWaySpeaker, SubSpeaker, TopSpeaker};
        // The suffix "-2" makes these GUIDs unreadable as hexadecimal numbers, which
        // newestDriverGuid() relies on. Osprey, Curlew and Linnet are the only models given a
        // driver here; the others behave as models the database does not know.
        remoteDriver.AddDriver(QStringLiteral("5A000007-2"), QStringLiteral("Osprey"), speakers, FourChannelModeTexts);
        remoteDriver.AddDriver(QStringLiteral("5A00000A-2"), QStringLiteral("Curlew"), speakers, FourChannelModeTexts);
        remoteDriver.AddDriver(QStringLiteral("5A000005-2"), QStringLiteral("Linnet"), speakers, TwoChannelModeTexts);
    }

    std::unique_ptr<Amplifier> Make(Trevalo::DeviceModel model)
    {
        auto amplifier = std::make_unique<Amplifier>(&project.application, project.project.GetProjectServiceProvider());
        // A new amplifier starts as an Osprey, so for other models this is a real change that
        // rebuilds channels and inputs.
        amplifier->SetDeviceModel(model);
        return amplifier;
    }

    // The channel of that number used by a cabinet of the speaker.
    static AmplifierOutputChannel* Use(Amplifier& amplifier, int channel, int speakerId)
    {
        // The number must be within the model's range: a larger one gives null, as newAmplifier()
        // shows with 5, and the result is used at once.
        AmplifierOutputChannel* output = amplifier.AddAmplifierOutputChannel(static_cast<unsigned int>(channel));
        output->SetUnused(false);
        // False leaves out validation, so the output mode stays as the test set it even when the
        // speaker does not suit it.
        output->SetSpeakerId(speakerId, Trevalo::OutputModeNone, false);
        return output;
    }

    // Declared before the project so that the database exists first and is removed last.
    RemoteDriverFixture remoteDriver;
    ProjectFixture project;
};

QList<unsigned int> Numbers(const QList<AmplifierOutputChannel*>& channels)
{
    QList<unsigned int> numbers;
    for (const AmplifierOutputChannel* channel : channels)
        numbers.append(channel->GetChannelId());
    return numbers;
}

// Carries out the output-mode requests of the amplifier's channels as the
// amplifiers manager does.
void ActAsManager(Amplifier& amplifier)
{
    // The mode belongs to the whole amplifier, so the handler ignores which channel asked. The
    // amplifier is also the context object, so the connection ends with it and the captured
    // reference cannot dangle. False again means without validation, which keeps a request from
    // starting another round.
    QObject::connect(&amplifier, &Amplifier::AmplifierChannelOutputModeChangeRequested, &amplifier,
        [&amplifier](
            AmplifierOutputChannel*, Trevalo::AmplifierOutputMode mode) { amplifier.SetOutputMode(mode, false); });
}

} // namespace

// Makes the enumerations known to the meta-type system, so that QVariant, and with it QSignalSpy,
// can hold them as signal arguments.
Q_DECLARE_METATYPE(Trevalo::AmplifierOutputMode)
Q_DECLARE_METATYPE(Amplifier::DeviceInputMode)

class tst_Amplifier : public QObject
{
    Q_OBJECT

private slots:
    // In this table the extended output modes, Beamcraft and Cablefit go together with four
    // channels. Subnets run to 99 for those models and to 7 for the others.
    void modelRules_data()
    {
        QTest::addColumn<quint32>("model");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("subnet");
        QTest::addColumn<bool>("extended");
        QTest::newRow("Wren") << quint32(Trevalo::DeviceModelWren) << 1 << 2 << 7 << false;
        QTest::newRow("Linnet") << quint32(Trevalo::DeviceModelLinnet) << 2 << 2 << 7 << false;
        QTest::newRow("Finch") << quint32(Trevalo::DeviceModelFinch) << 2 << 2 << 7 << false;
        QTest::newRow("Osprey") << quint32(Trevalo::DeviceModelOsprey) << 4 << 1 << 99 << true;
        QTest::newRow("Heron") << quint32(Trevalo::DeviceModelHeron) << 4 << 1 << 99 << true;
        QTest::newRow("Curlew") << quint32(Trevalo::DeviceModelCurlew) << 4 << 1 << 99 << true;
        QTest::newRow("Plover") << quint32(Trevalo::DeviceModelPlover) << 4 << 1 << 99 << true;
        QTest::newRow("Egret") << quint32(Trevalo::DeviceModelEgret) << 4 << 1 << 99 << true;
        // Unknown and Generic are still usable as amplifiers with one channel, but unlike the Wren
        // they have remote id mode 1.
        QTest::newRow("Unknown") << quint32(Trevalo::DeviceModelUnknown) << 1 << 1 << 7 << false;
        QTest::newRow("Generic") << quint32(Trevalo::DeviceModelGeneric) << 1 << 1 << 7 << false;
        // A number that is no enumerator gets the same values as Unknown, so a code from elsewhere
        // does not break the lookup.
        QTest::newRow("a code between the models") << quint32(0x5A000008) << 1 << 1 << 7 << false;
    }
    void modelRules()
    {
        QFETCH(quint32, model);
        QFETCH(int, channels);
        QFETCH(int, mode);
        QFETCH(int, subnet);
        QFETCH(bool, extended);
        Fixture fixture;
        const auto amplifier = fixture.Make(static_cast<Trevalo::DeviceModel>(model));
        QCOMPARE(amplifier->GetMaxOutputChannelCount(), channels);
        QCOMPARE(int(amplifier->GetRemoteIdMode()), mode);
        QCOMPARE(amplifier->GetMaxSubnet(), subnet);
        // The rule is also available without an amplifier, and the static and the member version
        // must agree.
        QCOMPARE(Amplifier::GetMaxSubnet(static_cast<Trevalo::DeviceModel>(model)), subnet);
        QCOMPARE(amplifier->IsAmplifierWithExtendedOutputMode(), extended);
        QCOMPARE(amplifier->SupportsBeamcraft(), extended);
        QCOMPARE(amplifier->SupportsCablefit(), extended);
        QCOMPARE(amplifier->GetAmplifierOutputChannels().size(), channels);
        // Each position without a cabinet is filled by a placeholder, so on a fresh amplifier all
        // the channels are unused ones.
        QCOMPARE(amplifier->GetUnusedChannels().size(), channels);
        amplifier->Clear();
    }

    void newAmplifier()
    {
        Fixture fixture;
        Amplifier amplifier(&fixture.project.application, fixture.project.project.GetProjectServiceProvider());
        QCOMPARE(amplifier.GetDeviceModel(), Trevalo::DeviceModelOsprey);
        QCOMPARE(amplifier.GetOutputMode(), Trevalo::OutputModeDualChannel);
        QCOMPARE(amplifier.GetInputType(), Amplifier::InputModeAnalog);
        QCOMPARE(amplifier.GetSupportedProtocols(), QList<Trevalo::AudioNetworkProtocol>{Trevalo::ProtocolAes});
        QCOMPARE(Numbers(amplifier.GetUnusedChannels()), QList<unsigned int>({1, 2, 3, 4}));
        // Analog input means that the four inputs exist as analog ones; AES inputs are not created
        // in advance, although the protocol is supported.
        QCOMPARE(amplifier.GetAmplifierInputChannels(Trevalo::ProtocolAnalog).size(), 4);
        QVERIFY(amplifier.GetAmplifierInputChannels(Trevalo::ProtocolAes).isEmpty());
        QCOMPARE(amplifier.GetRemoteId(), RemoteId());
        // Position 5 does not exist on an Osprey: the call gives null and adds nothing.
        QVERIFY(!amplifier.AddAmplifierOutputChannel(5));
        // The placeholders a new amplifier starts with have no name, in contrast to those made
        // later for a freed position.
        QCOMPARE(amplifier.GetAmplifierOutputChannel(3)->GetChannelName(), QString());
        amplifier.Clear();
    }

    void placeholdersFollowTheOutputMode()
    {
        Fixture fixture;
        const auto amplifier = fixture.Make(Trevalo::DeviceModelOsprey);
        Fixture::Use(*amplifier, 1, TwoWaySpeaker);
        Fixture::Use(*amplifier, 3, TopSpeaker);
        amplifier->SetOutputMode(Trevalo::OutputMode2WayActive, false);
        // Mode 2 joins channels 1 and 2 into one two-way output, so position 2 belongs to the
        // cabinet on channel 1 and its placeholder disappears. Channel 3 is used, which leaves 4.
        QCOMPARE(Numbers(amplifier->GetUnusedChannels()), QList<unsigned int>({4}));
        QCOMPARE(Numbers(amplifier->GetUsedChannels()), QList<unsigned int>({1, 3}));
        amplifier->SetOutputMode(Trevalo::OutputModeDualChannel, false);
        // Back in dual mode, channel 1 needs one position again, and position 2 gets a new
        // placeholder.
        QCOMPARE(Numbers(amplifier->GetUnusedChannels()), QList<unsigned int>({2, 4}));
        // A placeholder made for a position is named so.
        QCOMPARE(amplifier->GetAmplifierOutputChannel(2)->GetChannelName(), QStringLiteral("Unused"));
        amplifier->Clear();
    }

    void testingAnotherModel_data()
    {
        QTest::addColumn<quint32>("model");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("used");
        QTest::addColumn<bool>("twoGroups");
        QTest::addColumn<bool>("fits");
        // The cabinet on channel 1 takes two positions in mode 2 and the one on 3 takes another:
        // three positions against the Linnet's two.
        QTest::newRow("three channels do not fit a Linnet")
            << quint32(Trevalo::DeviceModelLinnet) << 2 << QList<int>{1, 3} << false << false;
        QTest::newRow("two channels of one group fit a Linnet")
            << quint32(Trevalo::DeviceModelLinnet) << 0 << QList<int>{1, 2} << false << true;
        // The same two channels as in the row before, but with group ids 10 and 11: two source
        // groups may not end up together on the smaller model.
        QTest::newRow("two channels of two groups do not")
            << quint32(Trevalo::DeviceModelLinnet) << 0 << QList<int>{1, 2} << true << false;
        // What counts is how many channels are needed, not their numbers: a single cabinet on
        // channel 3 still fits a model with one channel.
        QTest::newRow("one channel fits every model")
            << quint32(Trevalo::DeviceModelWren) << 0 << QList<int>{3} << false << true;
        // One used channel, but a two-way one, which needs two outputs.
        QTest::newRow("a two-way pair does not fit a Wren")
            << quint32(Trevalo::DeviceModelWren) << 2 << QList<int>{1} << false << false;
    }
    void testingAnotherModel()
    {
        QFETCH(quint32, model);
        QFETCH(int, mode);
        QFETCH(QList<int>, used);
        QFETCH(bool, twoGroups);
        QFETCH(bool, fits);
        Fixture fixture;
        const auto amplifier = fixture.Make(Trevalo::DeviceModelOsprey);
        quint64 group = 10;
        for (int channel : used)
        {
            Fixture::Use(*amplifier, channel, TopSpeaker)->SetSourceGroupId(group);
            if (twoGroups)
                ++group;
        }
        // Set after the channels are in use and without validation, so one-way speakers can stay
        // on a two-way pair; the test depends on positions taken, not on speaker classes.
        amplifier->SetOutputMode(static_cast<Trevalo::AmplifierOutputMode>(mode), false);
        QCOMPARE(amplifier->TestModel(static_cast<Trevalo::DeviceModel>(model)), fits);
        // The amplifier's own model must fit in each case, also when the arrangement is too large
        // for the other model.
        QVERIFY(amplifier->TestModel(Trevalo::DeviceModelOsprey));
        amplifier->Clear();
    }

    void outputModeTexts_data()
    {
        QTest::addColumn<quint32>("model");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::newRow("Osprey 2") << quint32(Trevalo::DeviceModelOsprey) << 2
                                  << QStringLiteral("2-Way Active / Dual Channel");
        QTest::newRow("Egret 7") << quint32(Trevalo::DeviceModelEgret) << 7
                                 << QStringLiteral("Mix TOP/SUB / 2-Way Active");
        QTest::newRow("Linnet 2") << quint32(Trevalo::DeviceModelLinnet) << 2 << QStringLiteral("2-Way Active");
        // Modes above 2 pair the channels 3 and 4 and so have no text on a two-channel model.
        QTest::newRow("Linnet 3") << quint32(Trevalo::DeviceModelLinnet) << 3 << QString();
        // The Wren has one channel and no modes to tell apart, so any number gives the dashes,
        // even 9, which on an Osprey gives an empty text.
        QTest::newRow("Wren any") << quint32(Trevalo::DeviceModelWren) << 9 << QStringLiteral("--");
        QTest::newRow("Osprey 9") << quint32(Trevalo::DeviceModelOsprey) << 9 << QString();
        // An unknown model uses the short texts of the two-channel models.
        QTest::newRow("Unknown 1") << quint32(Trevalo::DeviceModelUnknown) << 1 << QStringLiteral("Mix TOP/SUB");
    }
    void outputModeTexts()
    {
        QFETCH(quint32, model);
        QFETCH(int, mode);
        QFETCH(QString, text);
        QCOMPARE(Amplifier::OutputModeDescription(static_cast<Trevalo::DeviceModel>(model), mode), text);
    }

    // An amplifier mode combines one mode for channels 1 and 2 with one for 3 and 4: 0 dual, 1
    // mix, 2 two-way. Mode 6, for example, is two-way on the first pair and mix on the second,
    // hence {2, 2, 1, 1}. A channel counts two ways exactly where its pair is two-way.
    void outputModesOnChannels_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("perChannel");
        QTest::addColumn<QList<int>>("ways");
        QTest::newRow("0") << 0 << QList<int>{0, 0, 0, 0} << QList<int>{1, 1, 1, 1};
        QTest::newRow("1") << 1 << QList<int>{1, 1, 0, 0} << QList<int>{1, 1, 1, 1};
        QTest::newRow("2") << 2 << QList<int>{2, 2, 0, 0} << QList<int>{2, 2, 1, 1};
        QTest::newRow("3") << 3 << QList<int>{0, 0, 1, 1} << QList<int>{1, 1, 1, 1};
        QTest::newRow("4") << 4 << QList<int>{0, 0, 2, 2} << QList<int>{1, 1, 2, 2};
        QTest::newRow("5") << 5 << QList<int>{1, 1, 1, 1} << QList<int>{1, 1, 1, 1};
        QTest::newRow("6") << 6 << QList<int>{2, 2, 1, 1} << QList<int>{2, 2, 1, 1};
        QTest::newRow("7") << 7 << QList<int>{1, 1, 2, 2} << QList<int>{1, 1, 2, 2};
        QTest::newRow("8") << 8 << QList<int>{2, 2, 2, 2} << QList<int>{2, 2, 2, 2};
    }
    void outputModesOnChannels()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, perChannel);
        QFETCH(QList<int>, ways);
        Fixture fixture;
        const auto amplifier = fixture.Make(Trevalo::DeviceModelOsprey);
        amplifier->SetOutputMode(static_cast<Trevalo::AmplifierOutputMode>(mode), false);
        QList<int> actualModes;
        QList<int> actualWays;
        for (int channel = 1; channel <= 4; ++channel)
        {
            actualModes.append(amplifier->GetOutputModeOnChannel(channel));
            actualWays.append(amplifier->GetWayCount(static_cast<unsigned int>(channel)));
        }
        QCOMPARE(actualModes, perChannel);
        QCOMPARE(actualWays, ways);
        // Channel numbers start at 1, so 0 is outside: the mode is -1 for "none", while the way
        // count stays at 1 and remains usable as a factor.
        QCOMPARE(amplifier->GetOutputModeOnChannel(0), -1);
        QCOMPARE(amplifier->GetWayCount(0), 1);
        amplifier->Clear();
    }

    // The expected text joins the labels of the channels that a speaker class may start on. A top
    // goes on single outputs and the first output of a mix, a sub on single outputs and the second
    // output of a mix, a two-way cabinet on a two-way pair.
    void validChannels_data()
    {
        QTest::addColumn<quint32>("model");
        QTest::addColumn<int>("speakerClass");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("channels");
        const quint32 osprey = Trevalo::DeviceModelOsprey;
        const quint32 linnet = Trevalo::DeviceModelLinnet;
        const quint32 finch = Trevalo::DeviceModelFinch;
        QTest::newRow("four channels, top, dual") << osprey << 1 << 0 << QStringLiteral("A,B,C,D");
        // Mode 1 mixes on the first pair: A carries the top and B the sub, while C and D are
        // single outputs. A sub may therefore use B, C or D.
        QTest::newRow("four channels, sub, mix") << osprey << 2 << 1 << QStringLiteral("B,C,D");
        // Class 9 takes the second output of a mix as class 2 does, but it gets nothing in mode 2,
        // where class 2 may use C and D. The two classes are not interchangeable.
        QTest::newRow("four channels, class 9, 2WA/DC") << osprey << 9 << 2 << QString();
        QTest::newRow("four channels, sub, 2WA/DC") << osprey << 2 << 2 << QStringLiteral("C,D");
        QTest::newRow("four channels, two-way, 2WA/DC") << osprey << 5 << 2 << QStringLiteral("A/B");
        // Class 0 is treated as a top. A and B are single outputs, and C is the first output of
        // the mix on the second pair; D is reserved for the sub.
        QTest::newRow("four channels, top, DC/Mix") << osprey << 0 << 3 << QStringLiteral("A,B,C");
        QTest::newRow("four channels, two-way, DC/2WA") << osprey << 3 << 4 << QStringLiteral("C/D");
        QTest::newRow("four channels, sub, Mix/Mix") << osprey << 2 << 5 << QStringLiteral("B,D");
        QTest::newRow("four channels, top, 2WA/Mix") << osprey << 10 << 6 << QStringLiteral("C");
        QTest::newRow("four channels, class 9, Mix/2WA") << osprey << 9 << 7 << QStringLiteral("B");
        // Each pair is one entry, listed under its first channel: two entries rather than four.
        QTest::newRow("four channels, two-way, 2WA/2WA") << osprey << 8 << 8 << QStringLiteral("A/B,C/D");
        // Class 11 follows the two-way rule, but its entry is labelled with the first channel
        // alone, "A" instead of "A/B".
        QTest::newRow("four channels, class 11 is two-way, label A") << osprey << 11 << 2 << QStringLiteral("A");
        QTest::newRow("Linnet, two-way, 2WA") << linnet << 5 << 2 << QStringLiteral("A/B");
        // The Linnet offers a pair in this mode and the Finch does not, although both have two
        // channels.
        QTest::newRow("Finch, two-way, 2WA") << finch << 5 << 2 << QString();
        QTest::newRow("Linnet, sub, mix") << linnet << 9 << 1 << QStringLiteral("B");
        // With a single output the class does not matter in mode 0: even a two-way class gets A.
        // In mix mode nothing is left.
        QTest::newRow("Wren, dual") << quint32(Trevalo::DeviceModelWren) << 5 << 0 << QStringLiteral("A");
        QTest::newRow("Wren, mix") << quint32(Trevalo::DeviceModelWren) << 1 << 1 << QString();
    }
    void validChannels()
    {
        QFETCH(quint32, model);
        QFETCH(int, speakerClass);
        QFETCH(int, mode);
        QFETCH(QString, channels);
        Fixture fixture;
        const auto amplifier = fixture.Make(static_cast<Trevalo::DeviceModel>(model));
        const QMap<unsigned int, QString> valid = amplifier->GetValidOutputChannelsAndDescription(
            speakerClass, static_cast<Trevalo::AmplifierOutputMode>(mode));
        // QMap returns its values in key order, so the labels come in channel order and can be
        // compared as one text.
        QCOMPARE(valid.values().join(QLatin1Char(',')), channels);
        amplifier->Clear();
    }

    void channelLabels_data()
    {
        QTest::addColumn<quint32>("model");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("labels");
        // Both channels of a two-way pair carry the label of the pair, so each label appears
        // twice.
        QTest::newRow("four channels, 2WA/2WA")
            << quint32(Trevalo::DeviceModelOsprey) << 8 << QStringLiteral("A/B,A/B,C/D,C/D");
        QTest::newRow("four channels, Mix/DC") << quint32(Trevalo::DeviceModelHeron) << 1 << QStringLiteral("A,B,C,D");
        QTest::newRow("Linnet in 2-Way Active")
            << quint32(Trevalo::DeviceModelLinnet) << 2 << QStringLiteral("A/B,A/B");
        // The Finch has no label for a two-way pair: two empty texts joined by a comma give ",".
        QTest::newRow("Finch in 2-Way Active") << quint32(Trevalo::DeviceModelFinch) << 2 << QStringLiteral(",");
        QTest::newRow("Wren") << quint32(Trevalo::DeviceModelWren) << 0 << QStringLiteral("A");
    }
    void channelLabels()
    {
        QFETCH(quint32, model);
        QFETCH(int, mode);
        QFETCH(QString, labels);
        Fixture fixture;
        const auto amplifier = fixture.Make(static_cast<Trevalo::DeviceModel>(model));
        // Each position must be in use before the mode is set. A two-way mode removes the
        // placeholder in the second position of a pair, and GetAmplifierOutputChannel() would then
        // find no channel there.
        for (int channel = 1; channel <= amplifier->GetMaxOutputChannelCount(); ++channel)
            Fixture::Use(*amplifier, channel, TopSpeaker);
        amplifier->SetOutputMode(static_cast<Trevalo::AmplifierOutputMode>(mode), false);
        QStringList actual;
        for (int channel = 1; channel <= amplifier->GetMaxOutputChannelCount(); ++channel)
            actual.append(amplifier->GetAmplifierOutputChannel(channel)->GetChannelDescription());
        QCOMPARE(actual.join(QLatin1Char(',')), labels);
        amplifier->Clear();
    }

    void modesFromTheRemoteDriverDatabase_data()
    {
        QTest::addColumn<quint32>("model");
        QTest::addColumn<int>("speakerId");
        QTest::addColumn<QList<int>>("modes");
        // The database lists all nine modes for each speaker, so the selection is made by the
        // class. A two-way speaker needs a pair in two-way mode, which modes 2, 4, 6, 7 and 8
        // have.
        QTest::newRow("four channels, two-way speaker")
            << quint32(Trevalo::DeviceModelOsprey) << TwoWaySpeaker << QList<int>{2, 4, 6, 7, 8};
        // A sub can use each mode except 8, where both pairs are two-way and no single output
        // remains.
        QTest::newRow("four channels, sub")
            << quint32(Trevalo::DeviceModelCurlew) << SubSpeaker << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("Linnet, sub never two-way")
            << quint32(Trevalo::DeviceModelLinnet) << SubSpeaker << QList<int>{0, 1};
        QTest::newRow("Linnet, two-way only two-way")
            << quint32(Trevalo::DeviceModelLinnet) << TwoWaySpeaker << QList<int>{2};
        // The fixture has no driver for the Finch or the Wren; mode 0 comes back all the same,
        // since these models do not depend on the database.
        QTest::newRow("Finch without a database look-up")
            << quint32(Trevalo::DeviceModelFinch) << TwoWaySpeaker << QList<int>{0};
        QTest::newRow("Wren without a database look-up")
            << quint32(Trevalo::DeviceModelWren) << TwoWaySpeaker << QList<int>{0};
        // An unknown speaker gives an empty list, with no mode assumed for it.
        QTest::newRow("a speaker no driver knows") << quint32(Trevalo::DeviceModelOsprey) << 77 << QList<int>{};
    }
    void modesFromTheRemoteDriverDatabase()
    {
        QFETCH(quint32, model);
        QFETCH(int, speakerId);
        QFETCH(QList<int>, modes);
        Fixture fixture;
        const auto amplifier = fixture.Make(static_cast<Trevalo::DeviceModel>(model));
        const auto valid =
            amplifier->GetValidOutputModesAndDescription(speakerId, AmplifierOutputChannel::SpeakerClassOf(speakerId));
        QList<int> actual;
        // The keys of the map come in ascending order, which matches the lists in the table.
        for (Trevalo::AmplifierOutputMode mode : valid.keys())
            actual.append(mode);
        QCOMPARE(actual, modes);
        // Texts are checked on the highest allowed mode, and only for four-channel models, because
        // FourChannelModeTexts is indexed by their mode numbers. The check for an empty list
        // protects last().
        if (amplifier->IsAmplifierWithExtendedOutputMode() && !modes.isEmpty())
            QCOMPARE(valid.value(static_cast<Trevalo::AmplifierOutputMode>(modes.last())),
                FourChannelModeTexts.at(modes.last()));
        amplifier->Clear();
    }

    // While a memo lives (one read or save of a project) a speaker's class
    // and the modes of a model and speaker are asked once, also past an
    // inner memo's end; a read that failed is asked again; once the last
    // memo is gone, the database is asked as it is then.
    void remoteDriverReadsAreAskedOnceWhileAMemoLives()
    {
        Fixture fixture;
        // Clears the map before each query, so that the later checks for an empty map judge this
        // read and not what an earlier one left.
        const auto modesOf = [](int speakerId, QMap<int, QString>& modes) {
            modes.clear();
            return RemoteDriverQueries::OutputModeTexts(Trevalo::DeviceModelOsprey, speakerId, modes);
        };
        QMap<int, QString> modes;
        {
            // The memos need names: an unnamed temporary would be destroyed at the end of its own
            // statement, and nothing would be remembered.
            const RemoteDriverQueries::ReadMemo outer;
            {
                const RemoteDriverQueries::ReadMemo inner;
                QVERIFY(!modesOf(TwoWaySpeaker, modes).IsError());
                QCOMPARE(modes.values(), FourChannelModeTexts);
                QCOMPARE(RemoteDriverQueries::SpeakerClass(TwoWaySpeaker), 5);
                // -1 means that the speaker is not known. This answer must not be remembered,
                // which the query after AddSpeaker(77) checks.
                QCOMPARE(RemoteDriverQueries::SpeakerClass(77), -1);
            }
            // From here on the database contradicts the memo: the mode tables are gone and each
            // speaker has class 3. Answers for the two-way speaker that stay the same can only
            // come from the memo, which has also outlived the inner scope.
            fixture.remoteDriver.DropOutputModeTables();
            QVERIFY(fixture.remoteDriver.Run(QStringLiteral("UPDATE Speakers SET Class = 3")));
            QVERIFY(!modesOf(TwoWaySpeaker, modes).IsError());
            QCOMPARE(modes.values(), FourChannelModeTexts);
            QCOMPARE(RemoteDriverQueries::SpeakerClass(TwoWaySpeaker), 5);
            // The sub was not asked for earlier, so this query reaches the database and fails. One
            // remembered speaker must not hide the failure for another.
            QVERIFY(modesOf(SubSpeaker, modes).IsError());
            QVERIFY(modes.isEmpty());
            fixture.remoteDriver.AddSpeaker(77, 2);
            QCOMPARE(RemoteDriverQueries::SpeakerClass(77), 2);
        }
        // With the outer memo gone, the same queries see the dropped tables and the changed class,
        // so nothing is kept beyond the last memo.
        QVERIFY(modesOf(TwoWaySpeaker, modes).IsError());
        QVERIFY(modes.isEmpty());
        QCOMPARE(RemoteDriverQueries::SpeakerClass(TwoWaySpeaker), 3);
    }

    void validationFitsTheModeToTheCabinets_data()
    {
        QTest::addColumn<int>("preferred");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("newText");
        // The two-way cabinet on channel 1 needs a two-way first pair, which modes 2, 6 and 8
        // provide; without a preference the smallest, 2, is taken.
        QTest::newRow("no preference: the smallest allowed mode")
            << -1 << 2 << QStringLiteral("2-Way Active / Dual Channel");
        QTest::newRow("an allowed preference") << 8 << 8 << QStringLiteral("2-Way Active / 2-Way Active");
        // Mode 1 mixes on the first pair and cannot serve the cabinet, so the preference is
        // dropped and the result is the same as without one.
        QTest::newRow("a preference not allowed") << 1 << 2 << QStringLiteral("2-Way Active / Dual Channel");
    }
    void validationFitsTheModeToTheCabinets()
    {
        QFETCH(int, preferred);
        QFETCH(int, mode);
        QFETCH(QString, newText);
        Fixture fixture;
        const auto amplifier = fixture.Make(Trevalo::DeviceModelOsprey);
        amplifier->SetRemoteId(RemoteId(1, 3));
        // Validation asks for the mode by signal. Without a handler the amplifier would stay in
        // its starting mode 0, and the check on the mode would fail.
        ActAsManager(*amplifier);
        Fixture::Use(*amplifier, 1, TwoWaySpeaker);
        const Trevalo::ReturnData result =
            amplifier->ValidateOutputMode(static_cast<Trevalo::AmplifierOutputMode>(preferred));
        QCOMPARE(int(amplifier->GetOutputMode()), mode);
        QCOMPARE(result.code, 2);
        // The message names the mode before and after the change, and the amplifier by subnet and
        // two-digit device number: RemoteId(1, 3) reads 1.03.
        QCOMPARE(result.message,
            QStringLiteral("Amplifier output mode 'Dual Channel / Dual Channel' changed to '%1' "
                           "for ID 1.03")
                .arg(newText));
        // The result refers to the amplifier, so whoever shows the message can lead the user to
        // it.
        QCOMPARE(result.object, amplifier.get());
        amplifier->Clear();
    }

    void validationWithoutUsedChannelsIsSilent()
    {
        Fixture fixture;
        const auto amplifier = fixture.Make(Trevalo::DeviceModelOsprey);
        amplifier->SetOutputMode(Trevalo::OutputMode2Way2Way, false);
        // Placeholders make no demand on the mode, so mode 8 stays and the result equals a default
        // one without a message.
        QCOMPARE(amplifier->ValidateOutputMode(Trevalo::OutputModeNone), Trevalo::ReturnData());
        amplifier->Clear();
    }

    // Without the allowed modes nothing is known to be wrong: the channels
    // stay on their mode and the failure is a warning.
    void failingDatabaseLeavesTheChannels()
    {
        Fixture fixture;
        const auto amplifier = fixture.Make(Trevalo::DeviceModelOsprey);
        // A one-way top on a two-way pair is a mismatch that validation would normally correct, so
        // an unchanged mode shows that the correction was held back.
        amplifier->SetOutputMode(Trevalo::OutputMode2WayActive, false);
        AmplifierOutputChannel* channel = Fixture::Use(*amplifier, 1, TopSpeaker);
        // Dropped after the fixture's set-up and before the validation. No ReadMemo is alive, so
        // the query really reaches the database.
        fixture.remoteDriver.DropOutputModeTables();
        QSignalSpy requested(channel, &AmplifierOutputChannel::OutputModeChangeRequested);
        const Trevalo::ReturnData result = amplifier->ValidateOutputMode(Trevalo::OutputModeNone);
        QCOMPARE(requested.count(), 0);
        QCOMPARE(amplifier->GetOutputMode(), Trevalo::OutputMode2WayActive);
        // Code 1 is the warning for the failed read, in contrast to code 2, which reports a
        // changed mode.
        QCOMPARE(result.code, 1);
        QVERIFY(!result.message.isEmpty());
        // A speaker id set with validation is kept.
        channel->SetSpeakerId(TwoWaySpeaker, Trevalo::OutputModeNone, true);
        QCOMPARE(channel->GetSpeakerId(), TwoWaySpeaker);
        amplifier->Clear();
    }

    void testingAnOutputMode()
    {
        Fixture fixture;
        const auto linnet = fixture.Make(Trevalo::DeviceModelLinnet);
        // Mode 3 sets the second pair to mix, and a Linnet has no second pair.
        QVERIFY(!linnet->TestOutputMode(Trevalo::OutputModeDualMix));
        const auto osprey = fixture.Make(Trevalo::DeviceModelOsprey);
        // A sub alone on channel 2 rules out no mode; the loop goes through all nine.
        Fixture::Use(*osprey, 2, SubSpeaker);
        for (int mode = 0; mode <= 8; ++mode)
            QVERIFY(osprey->TestOutputMode(static_cast<Trevalo::AmplifierOutputMode>(mode)));
        // With a top on 1 as well, mode 1 still suits both, top on A and sub on B. Mode 2 would
        // join the two channels for one two-way cabinet and is refused.
        Fixture::Use(*osprey, 1, TopSpeaker);
        QVERIFY(osprey->TestOutputMode(Trevalo::OutputModeMixTopSub));
        QVERIFY(!osprey->TestOutputMode(Trevalo::OutputMode2WayActive));
        linnet->Clear();
        osprey->Clear();
    }

    void settingTheSameModeChangesNothing()
    {
        Fixture fixture;
        const auto amplifier = fixture.Make(Trevalo::DeviceModelOsprey);
        // Making the amplifier may already have marked the project as changed, so the flag is
        // cleared to show the effect of SetOutputMode() alone.
        fixture.project.application.m_changed = false;
        QSignalSpy changed(amplifier.get(), &Amplifier::OutputModeChanged);
        amplifier->SetOutputMode(Trevalo::OutputModeDualChannel, false);
        // Setting the current mode must neither emit the signal nor mark the project as changed,
        // or a mere repetition would leave it looking unsaved.
        QCOMPARE(changed.count(), 0);
        QVERIFY(!fixture.project.application.m_changed);
        amplifier->SetOutputMode(Trevalo::OutputModeMixMix, false);
        QCOMPARE(changed.count(), 1);
        QVERIFY(fixture.project.application.m_changed);
        amplifier->Clear();
    }

    // On an Osprey the type decides for each pair of inputs: 1 all analog, 2 digital on 1 and 2, 3
    // digital on 3 and 4, 4 all digital. The two lists then complement each other.
    void inputsOfModelAndType_data()
    {
        QTest::addColumn<quint32>("model");
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("digital");
        QTest::addColumn<QList<int>>("analog");
        const quint32 osprey = Trevalo::DeviceModelOsprey;
        // A Curlew has four analog and four digital inputs side by side, so the type makes no
        // difference.
        QTest::newRow("Curlew, any") << quint32(Trevalo::DeviceModelCurlew) << 1 << QList<int>{1, 2, 3, 4}
                                     << QList<int>{1, 2, 3, 4};
        QTest::newRow("Osprey 1") << osprey << 1 << QList<int>{} << QList<int>{1, 2, 3, 4};
        QTest::newRow("Osprey 2") << osprey << 2 << QList<int>{1, 2} << QList<int>{3, 4};
        QTest::newRow("Osprey 3") << osprey << 3 << QList<int>{3, 4} << QList<int>{1, 2};
        QTest::newRow("Osprey 4") << osprey << 4 << QList<int>{1, 2, 3, 4} << QList<int>{};
        // Type 0 belongs to models like the Curlew; on an Osprey it matches no arrangement, and
        // both lists stay empty.
        QTest::newRow("Osprey 0") << osprey << 0 << QList<int>{} << QList<int>{};
        QTest::newRow("Linnet 1") << quint32(Trevalo::DeviceModelLinnet) << 1 << QList<int>{} << QList<int>{1, 2};
        QTest::newRow("Finch 2") << quint32(Trevalo::DeviceModelFinch) << 2 << QList<int>{1, 2} << QList<int>{};
        QTest::newRow("Linnet 4") << quint32(Trevalo::DeviceModelLinnet) << 4 << QList<int>{} << QList<int>{};
        // The Wren has one analog input, whatever type is set.
        QTest::newRow("Wren") << quint32(Trevalo::DeviceModelWren) << 2 << QList<int>{} << QList<int>{1};
    }
    void inputsOfModelAndType()
    {
        QFETCH(quint32, model);
        QFETCH(int, type);
        QFETCH(QList<int>, digital);
        QFETCH(QList<int>, analog);
        Fixture fixture;
        const auto amplifier = fixture.Make(static_cast<Trevalo::DeviceModel>(model));
        amplifier->SetInputType(static_cast<Amplifier::DeviceInputMode>(type), false);
        QCOMPARE(amplifier->GetPossibleDigitalInputSources(), digital);
        QCOMPARE(amplifier->GetPossibleAnalogInputSources(), analog);
        // The input channels follow, within the model's channel count.
        QList<int> aes;
        for (const AmplifierInputChannel* input : amplifier->GetAmplifierInputChannels(Trevalo::ProtocolAes))
            aes.append(static_cast<int>(input->GetChannelId()));
        // The order in which the amplifier returns its inputs is not part of the check, so the
        // numbers are sorted first.
        std::sort(aes.begin(), aes.end());
        QList<int> expected;
        for (int n : digital)
        {
            // A model may list more possible sources than it creates inputs for; the number of
            // output channels is the upper limit.
            if (n <= amplifier->GetMaxOutputChannelCount())
                expected.append(n);
        }
        QCOMPARE(aes, expected);
        amplifier->Clear();
    }

    void convertingInputsKeepsTheirObjects()
    {
        Fixture fixture;
        const auto amplifier = fixture.Make(Trevalo::DeviceModelOsprey);
        AmplifierInputChannel* first = amplifier->GetAmplifierInputChannel(Trevalo::ProtocolAnalog, 1);
        const quint64 firstId = first->GetUniqueId();
        AmplifierOutputChannel* output = amplifier->GetAmplifierOutputChannel(1);
        // Patches output 1 to input 1 beforehand, to show that the route survives the conversion.
        amplifier->AddPatch(output, 1);
        amplifier->SetInputType(Amplifier::InputModeDigital12Analog34, false);
        // Input 1 changes from analog to AES in place: same object, same unique id. Anything that
        // refers to it by pointer or id, such as the patch, stays valid.
        QCOMPARE(amplifier->GetAmplifierInputChannel(Trevalo::ProtocolAes, 1), first);
        QCOMPARE(first->GetUniqueId(), firstId);
        // An undefined protocol selects the inputs of every protocol. Four in total shows that
        // inputs were converted, not added beside the old ones.
        QCOMPARE(amplifier->GetAmplifierInputChannels(Trevalo::ProtocolUndefined).size(), 4);
        QCOMPARE(output->GetAmplifierInputChannels(), QList<AmplifierInputChannel*>{first});
        // Source numbers start at 0, so input 1 is source 0 before and after the change.
        QCOMPARE(amplifier->GetInputSourceNumber(output), 0);
        amplifier->Clear();
    }

    void inputTypeFollowsTheModel_data()
    {
        QTest::addColumn<quint32>("from");
        QTest::addColumn<int>("fromType");
        QTest::addColumn<int>("source");
        QTest::addColumn<quint32>("to");
        QTest::addColumn<int>("toType");
        QTest::addColumn<int>("toSource");
        // Source 7 on a Curlew is D2. An Osprey has no separate digital numbers, so the amplifier
        // becomes all digital, type 4, and the source becomes 1, its second input.
        QTest::newRow("Curlew on D2 becomes a digital Osprey")
            << quint32(Trevalo::DeviceModelCurlew) << 0 << 7 << quint32(Trevalo::DeviceModelOsprey) << 4 << 1;
        // The way back: input 1 of type 2 is digital, so on a Curlew it becomes D1, source 6, and
        // the type returns to 0.
        QTest::newRow("digital Osprey on 1 becomes a Curlew on D1")
            << quint32(Trevalo::DeviceModelOsprey) << 2 << 0 << quint32(Trevalo::DeviceModelCurlew) << 0 << 6;
        // Type 3 concerns inputs 3 and 4, which a Linnet lacks. This row goes through
        // ValidateInputType(), since the model does not change.
        QTest::newRow("Linnet type 3 falls back to analog")
            << quint32(Trevalo::DeviceModelLinnet) << 3 << 0 << quint32(Trevalo::DeviceModelLinnet) << 1 << 0;
    }
    void inputTypeFollowsTheModel()
    {
        QFETCH(quint32, from);
        QFETCH(int, fromType);
        QFETCH(int, source);
        QFETCH(quint32, to);
        QFETCH(int, toType);
        QFETCH(int, toSource);
        Fixture fixture;
        const auto amplifier = fixture.Make(static_cast<Trevalo::DeviceModel>(from));
        amplifier->SetInputType(static_cast<Amplifier::DeviceInputMode>(fromType), false);
        AmplifierOutputChannel* channel = amplifier->GetAmplifierOutputChannel(1);
        channel->SetInputSource(source);
        QCOMPARE(channel->GetInputSource(), source);
        if (from == to)
            amplifier->ValidateInputType();
        else
            amplifier->SetDeviceModel(static_cast<Trevalo::DeviceModel>(to));
        QCOMPARE(int(amplifier->GetInputType()), toType);
        QCOMPARE(channel->GetInputSource(), toSource);
        amplifier->Clear();
    }

    // Source numbers come in threes for each pair of inputs: first, second, both. On a Curlew 0 to
    // 5 are analog and 6 to 11 digital, so 11 is D3+D4. The enables list the analog inputs first
    // and then the digital ones, which puts D3 and D4 in positions 7 and 8.
    void inputSources_data()
    {
        QTest::addColumn<quint32>("model");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<QList<int>>("enables");
        const quint32 curlew = Trevalo::DeviceModelCurlew;
        const quint32 heron = Trevalo::DeviceModelHeron;
        QTest::newRow("Curlew A1+A2") << curlew << 0 << 2 << QStringLiteral("A1+A2") << QStringLiteral("A1+A2")
                                      << QList<int>{1, 1, 0, 0, 0, 0, 0, 0};
        QTest::newRow("Curlew D1") << curlew << 0 << 6 << QStringLiteral("D1") << QStringLiteral("D1")
                                   << QList<int>{0, 0, 0, 0, 1, 0, 0, 0};
        QTest::newRow("Curlew D3+D4") << curlew << 0 << 11 << QStringLiteral("D3+D4") << QStringLiteral("D3+D4")
                                      << QList<int>{0, 0, 0, 0, 0, 0, 1, 1};
        QTest::newRow("Heron 3+4 analog")
            << heron << 1 << 5 << QStringLiteral("3+4") << QStringLiteral("3+4") << QList<int>{0, 0, 1, 1, 0, 0, 0, 0};
        // The text says "1" for analog and digital alike on a Heron; what differs is the enable.
        // Type 2 makes input 1 an AES input, so position 5 is set instead of 1.
        QTest::newRow("Heron 1 on AES") << heron << 2 << 0 << QStringLiteral("1") << QStringLiteral("1")
                                        << QList<int>{0, 0, 0, 0, 1, 0, 0, 0};
        QTest::newRow("Heron 4 on AES 3/4")
            << heron << 3 << 4 << QStringLiteral("4") << QStringLiteral("4") << QList<int>{0, 0, 0, 0, 0, 0, 0, 1};
        // Two-channel models have four enables: analog A and B, then digital A and B. Digital B on
        // the Finch is therefore the last one.
        QTest::newRow("Linnet A+B") << quint32(Trevalo::DeviceModelLinnet) << 1 << 2 << QStringLiteral("A+B")
                                    << QStringLiteral("A+B") << QList<int>{1, 1, 0, 0};
        QTest::newRow("Finch digital B") << quint32(Trevalo::DeviceModelFinch) << 2 << 1 << QStringLiteral("B")
                                         << QStringLiteral("B") << QList<int>{0, 0, 0, 1};
        // The Wren has a single enable, which is set.
        QTest::newRow("Wren") << quint32(Trevalo::DeviceModelWren) << 1 << 0 << QStringLiteral("A")
                              << QStringLiteral("A") << QList<int>{1};
    }
    void inputSources()
    {
        QFETCH(quint32, model);
        QFETCH(int, type);
        QFETCH(int, source);
        QFETCH(QString, text);
        QFETCH(QString, inputs);
        QFETCH(QList<int>, enables);
        Fixture fixture;
        const auto amplifier = fixture.Make(static_cast<Trevalo::DeviceModel>(model));
        amplifier->SetInputType(static_cast<Amplifier::DeviceInputMode>(type), false);
        AmplifierOutputChannel* channel = amplifier->GetAmplifierOutputChannel(1);
        channel->SetInputSource(source);
        QCOMPARE(channel->GetInputSource(), source);
        QCOMPARE(channel->GetInputSourceDescription(), text);
        QCOMPARE(amplifier->GetInputChannelDerscription(channel), inputs);
        QCOMPARE(channel->GetInputEnables(), enables);
        // The plus sign in the expected text marks the sources that combine two inputs.
        QCOMPARE(channel->IsInputSourceCombined(), inputs.contains(QLatin1Char('+')));
        amplifier->Clear();
    }

    void sourceSelections()
    {
        Fixture fixture;
        const auto curlew = fixture.Make(Trevalo::DeviceModelCurlew);
        QList<QPair<QString, int>> selections;
        // False limits the list to single inputs, so the numbers have gaps: combined sources such
        // as 2 (A1+A2) and 11 (D3+D4) are missing.
        curlew->GetPossibleInputSourceSelections(selections, false);
        QStringList texts;
        QList<int> numbers;
        for (const auto& selection : selections)
        {
            texts.append(selection.first);
            numbers.append(selection.second);
        }
        QCOMPARE(texts, QStringList({"A1", "A2", "A3", "A4", "D1", "D2", "D3", "D4"}));
        QCOMPARE(numbers, QList<int>({0, 1, 3, 4, 6, 7, 9, 10}));
        QCOMPARE(numbers, curlew->GetHomogenousInputSources());
        const auto generic = fixture.Make(Trevalo::DeviceModelGeneric);
        // The list still holds the Curlew's eight entries at this point. The comparison with a
        // single entry shows that the call replaces the content instead of appending to it.
        generic->GetPossibleInputSourceSelections(selections, true);
        QCOMPARE(selections, (QList<QPair<QString, int>>{{QStringLiteral("A"), 0}}));
        // The layout with four enables does not apply to a Curlew, and an empty list says so.
        QVERIFY(curlew->GetInputEnablesFinchLinnet(3).isEmpty());
        // A Wren answers {1} even for a source number it does not have.
        QCOMPARE(fixture.Make(Trevalo::DeviceModelWren)->GetInputEnables(5), QList<int>{1});
        QCOMPARE(curlew->GetInputTypeDescription(), QStringLiteral("--"));
        // A source that is not offered selects 0.
        AmplifierOutputChannel* channel = curlew->GetAmplifierOutputChannel(2);
        channel->SetInputSource(99);
        QCOMPARE(channel->GetInputSource(), 0);
        curlew->Clear();
        generic->Clear();
    }

    // AddPatch() takes an input number starting at 1, where 0 means no input. How the number maps
    // to an input depends on model and type.
    void singlePatchesByInputNumber_data()
    {
        QTest::addColumn<quint32>("model");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("input");
        QTest::addColumn<QString>("feeding");
        QTest::newRow("Linnet input 2 is AES 1")
            << quint32(Trevalo::DeviceModelLinnet) << 2 << 2 << QStringLiteral("A");
        QTest::newRow("Osprey input 2 is analog 2")
            << quint32(Trevalo::DeviceModelOsprey) << 1 << 2 << QStringLiteral("2");
        // The four analog inputs come first, so number 6 is AES input 6 - 4 = 2, shown as D2.
        QTest::newRow("Curlew input 6 is AES 2")
            << quint32(Trevalo::DeviceModelCurlew) << 0 << 6 << QStringLiteral("D2");
        QTest::newRow("Osprey input 0 is none") << quint32(Trevalo::DeviceModelOsprey) << 1 << 0 << QString();
    }
    void singlePatchesByInputNumber()
    {
        QFETCH(quint32, model);
        QFETCH(int, type);
        QFETCH(int, input);
        QFETCH(QString, feeding);
        Fixture fixture;
        const auto amplifier = fixture.Make(static_cast<Trevalo::DeviceModel>(model));
        amplifier->SetInputType(static_cast<Amplifier::DeviceInputMode>(type), false);
        AmplifierOutputChannel* channel = amplifier->GetAmplifierOutputChannel(1);
        amplifier->AddPatch(channel, input);
        QCOMPARE(amplifier->GetInputChannelDerscription(channel), feeding);
        amplifier->Clear();
    }

    void movedChannelsKeepTheirInputs()
    {
        Fixture fixture;
        const auto source = fixture.Make(Trevalo::DeviceModelOsprey);
        const auto target = fixture.Make(Trevalo::DeviceModelOsprey);
        const auto wren = fixture.Make(Trevalo::DeviceModelWren);
        AmplifierOutputChannel* channel = Fixture::Use(*source, 3, TopSpeaker);
        // Source 1 is analog input 2. After the move the channel must be fed by input 2 of the
        // target, not by the input object of the old amplifier.
        channel->SetInputSource(1);
        AmplifierOutputChannel* placeholder = target->GetAmplifierOutputChannel(3);
        // QPointer becomes null when its object is destroyed, so it can tell later whether the
        // placeholder is gone without touching freed memory.
        QPointer<AmplifierOutputChannel> watch(placeholder);
        // With false the channel is taken out but stays alive, as it is added to the target right
        // afterwards.
        source->RemoveAmplifierChannel(channel, false);
        target->AddAmplifierOutputChannel(channel);
        // The moved channel takes position 3, and the placeholder there is destroyed at once,
        // leaving one channel per position.
        QVERIFY(!watch);
        QCOMPARE(target->GetAmplifierOutputChannel(3), channel);
        QCOMPARE(channel->GetAmplifier(), target.get());
        QCOMPARE(channel->GetAmplifierInputChannels(),
            QList<AmplifierInputChannel*>{target->GetAmplifierInputChannel(Trevalo::ProtocolAnalog, 2)});
        // A Wren has analog input 1 only: the channel arrives unpatched.
        target->RemoveAmplifierChannel(channel, false);
        // The channel still has number 3, which a Wren does not offer, so it is renumbered while
        // it belongs to no amplifier.
        channel->SetChannelId(1);
        // Frees the single position first; true lets the Wren's own placeholder go, as nothing
        // uses it again.
        wren->RemoveAmplifierChannel(wren->GetAmplifierOutputChannel(1), true);
        wren->AddAmplifierOutputChannel(channel);
        QVERIFY(channel->GetAmplifierInputChannels().isEmpty());
        source->Clear();
        target->Clear();
        wren->Clear();
    }

    void retiringAnInputHandsOverItsRoutes()
    {
        Fixture fixture;
        const auto curlew = fixture.Make(Trevalo::DeviceModelCurlew);
        AmplifierOutputChannel* channel = curlew->GetAmplifierOutputChannel(2);
        // Source 7 is D2, that is, AES input 2.
        channel->SetInputSource(7);
        curlew->TransferPatches(curlew->GetAmplifierInputChannel(Trevalo::ProtocolAes, 2));
        QVERIFY(!curlew->GetAmplifierInputChannel(Trevalo::ProtocolAes, 2));
        // The route passes to the analog input with the same number: D2 becomes A2, source 1. The
        // output does not fall silent while an equivalent input exists.
        QCOMPARE(channel->GetInputSource(), 1);
        const auto osprey = fixture.Make(Trevalo::DeviceModelOsprey);
        // Type 2 makes inputs 1 and 2 digital and 3 and 4 analog, so there is no analog input 2 to
        // take over when AES 2 goes.
        osprey->SetInputType(Amplifier::InputModeDigital12Analog34, false);
        AmplifierOutputChannel* other = osprey->GetAmplifierOutputChannel(1);
        other->SetInputSource(1);
        osprey->TransferPatches(osprey->GetAmplifierInputChannel(Trevalo::ProtocolAes, 2));
        // Without a counterpart the route is dropped; the channel is left unpatched rather than
        // connected to some other input.
        QVERIFY(other->GetAmplifierInputChannels().isEmpty());
        curlew->Clear();
        osprey->Clear();
    }

    // For a row of loads, some two-way, the function works out which pair must be two-way when the
    // load at the given index sits on the given channel: 2 stands for the first pair, 4 for the
    // second, -1 for no answer.
    void mixedExtendedModes_data()
    {
        QTest::addColumn<QList<bool>>("twoWay");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("fourChannelMode");
        QTest::newRow("two-way then one-way on 1") << QList<bool>{true, false} << 0 << 1 << 2;
        QTest::newRow("one-way then two-way on 1") << QList<bool>{false, true} << 0 << 1 << 4;
        // The two one-way loads take channels 1 and 2, and the two-way load takes the pair 3/4,
        // which is mode 4.
        QTest::newRow("one, one, two on 1") << QList<bool>{false, false, true} << 0 << 1 << 4;
        // From channel 2, the one-way load uses up the first pair and the two-way load still has
        // 3/4.
        QTest::newRow("one-way then two-way on 2") << QList<bool>{false, true} << 0 << 2 << 4;
        // The load on channel 3 is the second in the row, so the two-way load before it must be on
        // the first pair.
        QTest::newRow("two-way then one-way, second on 3") << QList<bool>{true, false} << 1 << 3 << 2;
        QTest::newRow("one then two, second on 3") << QList<bool>{false, true} << 1 << 3 << 4;
        QTest::newRow("two, one, one: third on 4") << QList<bool>{true, false, false} << 2 << 4 << 2;
        // No load comes before this one, so nothing settles the first pair, and no mixed mode
        // follows.
        QTest::newRow("first load on 3") << QList<bool>{true} << 0 << 3 << -1;
        QTest::newRow("channel 5") << QList<bool>{true, false} << 0 << 5 << -1;
        QTest::newRow("index outside") << QList<bool>{true} << 1 << 1 << -1;
    }
    void mixedExtendedModes()
    {
        QFETCH(QList<bool>, twoWay);
        QFETCH(int, index);
        QFETCH(int, channel);
        QFETCH(int, fourChannelMode);
        Fixture fixture;
        const auto osprey = fixture.Make(Trevalo::DeviceModelOsprey);
        const auto linnet = fixture.Make(Trevalo::DeviceModelLinnet);
        QCOMPARE(osprey->GetAmplifierOutputChannel(1)->CalculateMixedExtendedOutputMode(twoWay, index, channel),
            fourChannelMode);
        // Mixed modes need two pairs, so a two-channel model answers -1 in every row.
        QCOMPARE(linnet->GetAmplifierOutputChannel(1)->CalculateMixedExtendedOutputMode(twoWay, index, channel), -1);
        osprey->Clear();
        linnet->Clear();
    }

    void incrementRemoteAddress_data()
    {
        QTest::addColumn<int>("ownChannel");
        QTest::addColumn<int>("nextSpeaker");
        QTest::addColumn<RemoteAddress>("nextAddress");
        QTest::addColumn<int>("nextMode");
        QTest::addColumn<RemoteId>("ownId");
        QTest::addColumn<bool>("numbered");
        // Channel 4 of the same device is free and suits a one-way cabinet. The address moves by
        // one and the mode of the next amplifier stays at 0.
        QTest::newRow("one-way behind one-way on 3")
            << 3 << TopSpeaker << RemoteAddress(RemoteId(1, 1), 4) << 0 << RemoteId(1, 1) << true;
        // Behind channel 3 one output is left, too few for a two-way cabinet. It goes to channel 1
        // of the following device, and both pairs become two-way, mode 8.
        QTest::newRow("two-way behind channel 3 moves on")
            << 3 << TwoWaySpeaker << RemoteAddress(RemoteId(1, 2), 1) << 8 << RemoteId(1, 1) << true;
        // Channel 2 cannot start a two-way pair, so it is passed over. The cabinet takes 3/4,
        // which calls for mode 4 and leaves the first pair to the one-way cabinet.
        QTest::newRow("two-way behind channel 1 takes the second pair")
            << 1 << TwoWaySpeaker << RemoteAddress(RemoteId(1, 1), 3) << 4 << RemoteId(1, 1) << true;
        // Device numbers end at 63, so the following one is device 1 of the next subnet.
        QTest::newRow("device 63 of subnet 1 goes on to subnet 2")
            << 3 << TwoWaySpeaker << RemoteAddress(RemoteId(2, 1), 1) << 8 << RemoteId(1, 63) << true;
        // 99.63 is the last address: the target must not share its first
        // channel.
        QTest::newRow("past the last address the target keeps its own")
            << 3 << TwoWaySpeaker << RemoteAddress(RemoteId(3, 3), 1) << 2 << RemoteId(99, 63) << false;
    }
    void incrementRemoteAddress()
    {
        QFETCH(int, ownChannel);
        QFETCH(int, nextSpeaker);
        QFETCH(RemoteAddress, nextAddress);
        QFETCH(int, nextMode);
        QFETCH(RemoteId, ownId);
        QFETCH(bool, numbered);
        Fixture fixture;
        const auto own = fixture.Make(Trevalo::DeviceModelOsprey);
        const auto next = fixture.Make(Trevalo::DeviceModelOsprey);
        own->SetRemoteId(ownId);
        // A starting address that no successful row expects, so an address left unchanged is
        // recognised as such.
        next->SetRemoteId(RemoteId(3, 3));
        // Requests are carried out on the channel's own amplifier.
        connect(next.get(), &Amplifier::AmplifierChannelRemoteAddressChangeRequested, this,
            [&](AmplifierOutputChannel*, const RemoteAddress& address) { next->SetRemoteId(address.GetRemoteId()); });
        AmplifierOutputChannel* channel = Fixture::Use(*own, ownChannel, TopSpeaker);
        AmplifierOutputChannel* following = Fixture::Use(*next, 1, nextSpeaker);
        // Gives the two-way cabinet a matching mode to begin with. It is also why the last row
        // expects mode 2: a refusal leaves the mode alone as well.
        if (nextSpeaker == TwoWaySpeaker)
            next->SetOutputMode(Trevalo::OutputMode2WayActive, false);
        QCOMPARE(channel->IncrementRemoteAddress(following), numbered);
        QCOMPARE(following->GetRemoteAddress(), nextAddress);
        QCOMPARE(int(next->GetOutputMode()), nextMode);
        // Without a following channel there is nothing to number, and the answer is false.
        QVERIFY(!channel->IncrementRemoteAddress(nullptr));
        own->Clear();
        next->Clear();
    }

    void nextAddressForTheSpeakerClass()
    {
        Fixture fixture;
        const auto amplifier = fixture.Make(Trevalo::DeviceModelOsprey);
        // Mode 1 mixes on the first pair, so a sub may use channels 2, 3 and 4.
        amplifier->SetOutputMode(Trevalo::OutputModeMixTopSub, false);
        AmplifierOutputChannel* channel = Fixture::Use(*amplifier, 2, SubSpeaker);
        RemoteAddress address(RemoteId(2, 5), 2);
        // This overload advances the address it is given instead of a following channel. From
        // channel 2, the next one valid for a sub is 3, on the same device.
        QVERIFY(channel->IncrementRemoteAddress(address));
        QCOMPARE(address, RemoteAddress(RemoteId(2, 5), 3));
        // The amplifier was given no remote id, so its own address shows the default, 255.63. The
        // call above did not write anything back to the channel.
        QCOMPARE(channel->GetRemoteAddressString(), QStringLiteral("255.63/2"));
        amplifier->Clear();
    }

    // Entries are compared as "property=value@record" and in the order in which they were added,
    // so both the content and the sequence are fixed.
    void snapshotEntries_data()
    {
        QTest::addColumn<quint32>("model");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("cablefit");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("Linnet") << quint32(Trevalo::DeviceModelLinnet) << 1 << false
                                << QStringList{"Settings_InputMode=1@0", "Config_InputSource=0@0"};
        // A Wren has no settings for input mode or source to store, and without cable data the
        // snapshot stays empty.
        QTest::newRow("Wren without cable compensation")
            << quint32(Trevalo::DeviceModelWren) << 1 << false << QStringList{};
        // Channel 1 is aligned to input 1, which type 4 makes digital, so the fifth enable is set.
        // Both pairs of inputs are digital, hence two mode entries, on records 1 and 3; the cable
        // entries follow at the end.
        QTest::newRow("Heron on AES, with cable compensation")
            << quint32(Trevalo::DeviceModelHeron) << 4 << true
            << QStringList{"Config_InputEnable1=0@0", "Config_InputEnable2=0@0", "Config_InputEnable3=0@0",
                   "Config_InputEnable4=0@0", "Config_InputEnable5=1@0", "Config_InputEnable6=0@0",
                   "Config_InputEnable7=0@0", "Config_InputEnable8=0@0", "Input_Digital_Mode=1@1",
                   "Input_Digital_Mode=2@3", "Config_CablefitSpeakerCount=1@0", "Config_CablefitCableLength=30@0",
                   "Config_CablefitCableCrossSection=4@0"};
        // Type 3 leaves inputs 1 and 2 analog: channel 1 sets the first enable, and only the pair
        // starting at record 3 gets a digital mode entry.
        QTest::newRow("Heron with AES inputs 3 and 4")
            << quint32(Trevalo::DeviceModelHeron) << 3 << false
            << QStringList{"Config_InputEnable1=1@0", "Config_InputEnable2=0@0", "Config_InputEnable3=0@0",
                   "Config_InputEnable4=0@0", "Config_InputEnable5=0@0", "Config_InputEnable6=0@0",
                   "Config_InputEnable7=0@0", "Config_InputEnable8=0@0", "Input_Digital_Mode=1@3"};
    }
    void snapshotEntries()
    {
        QFETCH(quint32, model);
        QFETCH(int, type);
        QFETCH(bool, cablefit);
        QFETCH(QStringList, entries);
        Fixture fixture;
        const auto services = fixture.project.project.GetProjectServiceProvider();
        const auto amplifier = fixture.Make(static_cast<Trevalo::DeviceModel>(model));
        amplifier->SetInputType(static_cast<Amplifier::DeviceInputMode>(type), false);
        AmplifierOutputChannel* channel = amplifier->GetAmplifierOutputChannel(1);
        // Selects the input with the same number as the output, here input 1, whatever its type.
        channel->SetInputSourceAlignedToOutputChannel();
        Loudspeaker cabinet(0, &fixture.project.application, services);
        Snapshot snapshot(&fixture.project.application, services);
        // The last argument is the number of cabinets on the cable. With 0 no cable entries are
        // written; with 1 it appears as the speaker count.
        channel->FillSnapshot(&snapshot, &cabinet, cablefit ? 1 : 0);
        QStringList actual;
        for (const SnapshotEntry* entry : snapshot.GetEntries())
            actual.append(QStringLiteral("%1=%2@%3")
                              .arg(entry->GetTargetProperty(), entry->GetValue().toString())
                              .arg(entry->GetTargetRecord()));
        QCOMPARE(actual, entries);
        amplifier->Clear();
    }

    void newestDriverGuid()
    {
        Fixture fixture;
        // Two drivers for the same model, without speakers or modes, since only their GUIDs matter
        // here. The higher one, 5A000903, counts as the newest.
        fixture.remoteDriver.AddDriver(QStringLiteral("5A000901"), QStringLiteral("Heron"), {}, {});
        fixture.remoteDriver.AddDriver(QStringLiteral("5A000903"), QStringLiteral("Heron"), {}, {});
        const auto heron = fixture.Make(Trevalo::DeviceModelHeron);
        QCOMPARE(heron->GetGuid(), 0x5A000903u);
        // A GUID that is no hexadecimal number, and a model without driver.
        QCOMPARE(fixture.Make(Trevalo::DeviceModelOsprey)->GetGuid(), 0u);
        QCOMPARE(fixture.Make(Trevalo::DeviceModelEgret)->GetGuid(), 0u);
        heron->Clear();
    }

    void remoteAddressRequests()
    {
        Fixture fixture;
        const auto amplifier = fixture.Make(Trevalo::DeviceModelOsprey);
        amplifier->SetRemoteId(RemoteId(1, 3));
        AmplifierOutputChannel* channel = amplifier->GetAmplifierOutputChannel(2);
        // No handler is connected, so the requests are counted but not carried out. That makes
        // each of them a refused one.
        QSignalSpy requested(amplifier.get(), &Amplifier::AmplifierChannelRemoteAddressChangeRequested);
        QSignalSpy changed(channel, &AmplifierOutputChannel::RemoteAddressChanged);
        QSignalSpy renumbered(channel, &AmplifierOutputChannel::ChannelChanged);
        // The channel already has number 2, so nothing is requested.
        channel->SetChannel(2);
        QCOMPARE(requested.count(), 0);
        // The number changes at once, without waiting for an answer, and the request goes out as
        // well; both change signals follow.
        channel->SetChannel(3);
        QCOMPARE(requested.count(), 1);
        QCOMPARE(renumbered.count(), 1);
        QCOMPARE(changed.count(), 1);
        // A refused id still tells the views.
        channel->SetRemoteId(RemoteId(4, 4));
        QCOMPARE(requested.count(), 2);
        QCOMPARE(changed.count(), 2);
        // The channel reads its id from the amplifier, which still has 1.03 because the request
        // was not carried out.
        QCOMPARE(channel->GetRemoteId(), RemoteId(1, 3));
        // A renumbered amplifier renumbers its channels' addresses.
        amplifier->SetRemoteId(RemoteId(1, 4));
        QCOMPARE(changed.count(), 3);
        // The second signal argument is the new address. It combines the amplifier's new id with
        // channel 3, which the channel has kept from the earlier call.
        QCOMPARE(changed.last().at(1).value<RemoteAddress>(), RemoteAddress(RemoteId(1, 4), 3));
        QVERIFY(channel->HasValidRemId());
        amplifier->Clear();
    }

    // Every cabinet the series sheets ship must find a channel for the
    // speaker class of its default setup under the default output mode it
    // gives each amplifier it lists: without one, configuring the devices
    // cannot place the cabinet.
    void shippedCabinetsHaveAChannelUnderTheirDefaultMode_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("speakerClass");
        QTest::addColumn<int>("outputMode");
        // The directory is taken from the environment, so the variable has to be set by whatever
        // starts the test.
        const QDir sheets(QString::fromLocal8Bit(qgetenv("TREVALO_SERIES_SHEET_DIR")));
        const QStringList files = sheets.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        // Without this check, a wrong directory would give an empty table, and no cabinet would be
        // examined.
        QVERIFY2(!files.isEmpty(), qPrintable(sheets.path()));
        for (const QString& file : files)
        {
            QFile text(sheets.filePath(file));
            QVERIFY(text.open(QIODevice::ReadOnly));
            const QJsonObject sheet = QJsonDocument::fromJson(text.readAll()).object();
            // Maps the file name of each controller setup to its speaker class, so that a
            // channel's default setup can be turned into a class further down.
            QHash<QString, int> classes;
            for (const QJsonValue setup : sheet.value(QStringLiteral("setups")).toArray())
                classes.insert(setup[QStringLiteral("file")].toString(), setup[QStringLiteral("speakerClass")].toInt());
            // Filled while the cabinets are being read, so a variant finds the points of its base
            // only if the base stands earlier in the sheet.
            QHash<QString, QJsonArray> sourcePoints;
            for (const QJsonValue cabinet : sheet.value(QStringLiteral("cabinets")).toArray())
            {
                const QString name = cabinet[QStringLiteral("name")].toString();
                // A variant without source points of its own has its base's.
                QJsonArray points = cabinet[QStringLiteral("sourcePoints")].toArray();
                if (points.isEmpty())
                    points = sourcePoints.value(cabinet[QStringLiteral("variantOf")].toString());
                // Stored after the fall-back, so a variant of a variant also inherits the points.
                sourcePoints.insert(name, points);
                for (const QJsonValue point : points)
                {
                    const QJsonObject channel = point[QStringLiteral("channel")].toObject();
                    // The setups are keyed by number, but JSON member names are strings, so
                    // default setup 2 is looked up as "2".
                    const QString setupKey =
                        QString::number(channel.value(QStringLiteral("defaultControllerSetup")).toInt());
                    const QString setup = channel.value(QStringLiteral("controllerSetups"))[setupKey].toString();
                    // QHash would return 0 for a missing setup, which is a valid speaker class.
                    // The row would then test the wrong class without a sign of it.
                    QVERIFY2(classes.contains(setup), qPrintable(file + QLatin1Char(' ') + setup));
                    for (const QJsonValue model : point[QStringLiteral("amplifiers")].toArray())
                    {
                        // A default mode given for this amplifier model takes precedence over the
                        // general one of the channel. The test for undefined is needed because 0
                        // is a real mode, so an absent entry cannot be told from it by toInt().
                        const QJsonValue own = point[QStringLiteral("amplifierChannels")][model.toString()]
                                                    [QStringLiteral("defaultOutputMode")];
                        const int mode = own.isUndefined() ? channel.value(QStringLiteral("defaultOutputMode")).toInt()
                                                           : own.toInt();
                        // Cuts the five characters of ".json" off the file name and builds a row
                        // name from series, cabinet, source point and amplifier, which leads
                        // straight to the entry when a row fails.
                        const QString row =
                            QStringLiteral("%1 %2 %3 on %4")
                                .arg(file.chopped(5), name, point[QStringLiteral("name")].toString(), model.toString());
                        QTest::newRow(qPrintable(row)) << model.toString() << classes.value(setup) << mode;
                    }
                }
            }
        }
    }

    void shippedCabinetsHaveAChannelUnderTheirDefaultMode()
    {
        QFETCH(QString, model);
        QFETCH(int, speakerClass);
        QFETCH(int, outputMode);
        const Trevalo::DeviceModel device = Trevalo::DeviceModelFromString(model);
        // Catches a model name in a sheet that is not known as an amplifier before its channels
        // are asked for.
        QVERIFY(Amplifier::IsAmplifierModel(device));
        // Uses the static form of the channel rules, which needs neither an amplifier nor the
        // database, so the many rows run without a Fixture.
        QVERIFY2(
            !Amplifier::ValidOutputChannels(device, speakerClass, static_cast<Trevalo::AmplifierOutputMode>(outputMode))
                 .isEmpty(),
            qPrintable(QStringLiteral("class %1, mode %2").arg(speakerClass).arg(outputMode)));
    }
};

QTEST_GUILESS_MAIN(tst_Amplifier)
#include "tst_amplifier.moc"
