/*
 * Runs Qt Test cases against an AmplifiersManager, mostly as tables of amplifier specs. A case
 * builds a fresh Fixture, which holds fake remote drivers and a project, and fills it through Add
 * or through the manager's own import calls. It then calls the manager or the DevicesManager
 * behind it and compares texts, pointers, counts or signals. The cases share constants only, so no
 * state passes from one to the next. Order matters within a case: spies and connections are set up
 * after the amplifiers are added, so that only the call under test is counted.
 */
#include "../projectfile/ProjectFileFixture.h"
#include "../support/RemoteDriverFixture.h"

#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QtTest>

using TestSupport::ProjectFixture;
using TestSupport::RemoteDriverFixture;

namespace
{

// Built once at static initialisation and then only read. Which of the two lists a driver gets in
// Fixture decides whether the rows below treat its model as a four-channel or a two-channel one.
const QStringList FourChannelModeTexts = TestSupport::FourChannelModeTexts();
const QStringList TwoChannelModeTexts = TestSupport::TwoChannelModeTexts();

// One amplifier of a scenario: model, remote id, output mode, input type,
// and the channels that drive a cabinet.
struct AmplifierSpec
{
    Trevalo::DeviceModel model;
    RemoteId remoteId;
    // Held as a plain int, like the input type, and cast to the enum in Add. The cast checks
    // nothing, so a row has to give a value that the enum has.
    int outputMode;
    int inputType;
    // Channel numbers count from 1, so {1, 3} means channels A and C. Channels left out stay as
    // AddAmplifier made them, which the rows expect to be unused.
    QList<int> usedChannels;
};

// Members are built in declaration order and destroyed in reverse, so the remote driver exists
// before the project and outlives it.
struct Fixture
{
    Fixture()
    {
        constexpr int TwoWaySpeaker = 5;
        remoteDriver.AddSpeaker(TwoWaySpeaker, 5);
        const QList<int> speakers = {TwoWaySpeaker};
        // Osprey and Heron are registered with the four-channel mode texts, Linnet and Finch with
        // the two-channel ones. Expected counts follow from this: in dual channel mode an Osprey
        // has four entries and a Linnet two.
        remoteDriver.AddDriver(QStringLiteral("5A000007-2"), QStringLiteral("Osprey"), speakers, FourChannelModeTexts);
        remoteDriver.AddDriver(QStringLiteral("5A000009-2"), QStringLiteral("Heron"), speakers, FourChannelModeTexts);
        remoteDriver.AddDriver(QStringLiteral("5A000005-2"), QStringLiteral("Linnet"), speakers, TwoChannelModeTexts);
        remoteDriver.AddDriver(QStringLiteral("5A000006-2"), QStringLiteral("Finch"), speakers, TwoChannelModeTexts);
        // Borrowed from the project, so it is valid only as long as this fixture and must not be
        // deleted.
        manager = project.project.GetDevicesManager()->GetAmplifiersManager();
    }

    // Turns a spec into an amplifier of the manager and returns it for later pointer comparisons.
    // The id is set after the amplifier has been added, so the manager sees it change from its
    // initial id to the one in the spec.
    Amplifier* Add(const AmplifierSpec& spec)
    {
        Amplifier* amplifier = manager->AddAmplifier(spec.model);
        amplifier->SetRemoteId(spec.remoteId);
        amplifier->SetOutputMode(static_cast<Trevalo::AmplifierOutputMode>(spec.outputMode), false);
        amplifier->SetInputType(static_cast<Amplifier::DeviceInputMode>(spec.inputType), false);
        // The channel pointer is used unchecked, so a spec may name only channels that its model
        // has: 1 to 4 on an Osprey, 1 and 2 on a Linnet.
        for (int channel : spec.usedChannels)
            amplifier->GetAmplifierOutputChannel(channel)->SetUnused(false);
        return amplifier;
    }

    RemoteDriverFixture remoteDriver;
    ProjectFixture project;
    AmplifiersManager* manager = nullptr;
};

// Being a QObject, it can be the receiver of a connection, which Qt drops when the counter is
// destroyed. Count takes no arguments, so it fits a signal with any arguments, and a plain member
// function needs no Q_OBJECT here.
struct Counter : QObject
{
    void Count() { ++n; }
    int count() const { return n; }
    int n = 0;
};

// Plain ints, so that they fit both the inputType field of a spec and the int columns of the
// tables.
constexpr int Analog = Amplifier::InputModeAnalog;
constexpr int Digital = Amplifier::InputModeDigital;

} // namespace

// Lets addColumn and QFETCH carry the list inside a QVariant. The macro specialises a Qt template,
// so it has to stand outside the unnamed namespace and before the first use of the type.
Q_DECLARE_METATYPE(QList<AmplifierSpec>)

class tst_AmplifiersManager : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before texts and then runs texts once per row. The last column counts
    // entries of the unused-channel map, not texts: two amplifiers under one id add entries each
    // but share a single text.
    void texts_data()
    {
        QTest::addColumn<QList<AmplifierSpec>>("amplifiers");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("unusedEntries");
        // The device part is printed with two digits, so this id reads 1.05 and the next one 2.10.
        const RemoteId a(1, 5);
        const RemoteId b(2, 10);
        QTest::newRow("no amplifiers") << QList<AmplifierSpec>{} << QStringList{} << 0;
        // Two free channels on one amplifier give two entries and two texts.
        QTest::newRow("two-channel dual channel: a letter each")
            << QList<AmplifierSpec>{{Trevalo::DeviceModelLinnet, a, Trevalo::OutputModeDualChannel, Analog, {}}}
            << QStringList{"1.05 - Channel A", "1.05 - Channel B"} << 2;
        // A 2-way pair is one channel of the amplifier.
        QTest::newRow("a 2-way pair gives one text, an even channel its own")
            << QList<AmplifierSpec>{{Trevalo::DeviceModelOsprey, a, Trevalo::OutputMode2WayActive, Analog, {}}}
            << QStringList{"1.05 - Channel A/B", "1.05 - Channel C", "1.05 - Channel D"} << 3;
        // Channels 1 and 3 are in use, so only B and D of the four remain, in the texts and in the
        // count alike.
        QTest::newRow("used channels give no text")
            << QList<AmplifierSpec>{{Trevalo::DeviceModelOsprey, a, Trevalo::OutputModeDualChannel, Analog, {1, 3}}}
            << QStringList{"1.05 - Channel B", "1.05 - Channel D"} << 2;
        // Two Linnets with two free channels each make four entries, yet the conflict on their id
        // replaces the channel texts with one line.
        QTest::newRow("shared id, input types differ: the word type")
            << QList<AmplifierSpec>{{Trevalo::DeviceModelLinnet, b, Trevalo::OutputModeDualChannel, Analog, {}},
                   {Trevalo::DeviceModelLinnet, b, Trevalo::OutputModeDualChannel, Digital, {}}}
            << QStringList{"2.10 - Different input type settings found!"} << 4;
        // The same conflict as in the row before, but the wording depends on the model. Two Herons
        // with four free channels each make 8 entries.
        QTest::newRow("shared id, input types differ on a four-channel model: the word mode")
            << QList<AmplifierSpec>{{Trevalo::DeviceModelHeron, b, Trevalo::OutputModeDualChannel, Analog, {}},
                   {Trevalo::DeviceModelHeron, b, Trevalo::OutputModeDualChannel, Digital, {}}}
            << QStringList{"2.10 - Different input mode settings found!"} << 8;
        // The plain duplicate text is for amplifiers that agree in model, output mode and input
        // type. The third amplifier has both channels in use and so adds neither a text nor an
        // entry: 2 + 2 + 0 = 4.
        QTest::newRow("shared id, same settings")
            << QList<AmplifierSpec>{{Trevalo::DeviceModelLinnet, b, Trevalo::OutputModeDualChannel, Analog, {}},
                   {Trevalo::DeviceModelLinnet, b, Trevalo::OutputModeDualChannel, Analog, {}},
                   {Trevalo::DeviceModelLinnet, a, Trevalo::OutputModeDualChannel, Analog, {1, 2}}}
            << QStringList{"2.10 - Duplicate remote ID found!"} << 4;
        // The first two agree, so comparing just the first pair under an id would miss the
        // conflict. Three times two free channels give 6.
        QTest::newRow("only the third differs in model")
            << QList<AmplifierSpec>{{Trevalo::DeviceModelLinnet, b, Trevalo::OutputModeDualChannel, Analog, {}},
                   {Trevalo::DeviceModelLinnet, b, Trevalo::OutputModeDualChannel, Analog, {}},
                   {Trevalo::DeviceModelFinch, b, Trevalo::OutputModeDualChannel, Analog, {}}}
            << QStringList{"2.10 - Different amplifier models found!"} << 6;
        // Both settings differ here, and only the output mode is reported. The count is 3 because
        // the dual channel Linnet has two entries and the 2-way one a single entry for its pair.
        QTest::newRow("output modes differ before input types")
            << QList<AmplifierSpec>{{Trevalo::DeviceModelLinnet, b, Trevalo::OutputModeDualChannel, Analog, {}},
                   {Trevalo::DeviceModelLinnet, b, Trevalo::OutputMode2WayActive, Digital, {}}}
            << QStringList{"2.10 - Different output mode settings found!"} << 3;
    }
    void texts()
    {
        QFETCH(QList<AmplifierSpec>, amplifiers);
        QFETCH(QStringList, texts);
        QFETCH(int, unusedEntries);
        Fixture fixture;
        for (const AmplifierSpec& spec : amplifiers)
            fixture.Add(spec);
        // Collects the size of each published map. It is connected after the amplifiers are added,
        // so signals from building the scenario are not recorded.
        QList<int> published;
        QObject::connect(fixture.manager, &AmplifiersManager::UnusedChannelsListChanged,
            [&published](const QMultiMap<RemoteAddress, Amplifier*>& channels) { published.append(channels.size()); });
        // The direct call does its work before it returns, so the texts can be compared at once
        // without running the event loop.
        fixture.manager->RecalculateUnusedChannelsStrings(false);
        QCOMPARE(fixture.manager->GetUnusedChannelsStrings(), texts);
        // Reading a second time must give the same list: the getter may not use the texts up.
        QCOMPARE(fixture.manager->GetUnusedChannelsStrings(), texts);
        // Checks two things at once: the signal came exactly once, and its map had the expected
        // size. With no amplifiers the expected list is {0}, so the signal is due even when there
        // is nothing to show.
        QCOMPARE(published, QList<int>{unusedEntries});

        // A copy of the manager (as a copied project's) takes the texts over.
        Fixture other;
        *other.manager = *fixture.manager;
        QCOMPARE(other.manager->GetUnusedChannelsStrings(), texts);
    }

    void sharedIdsKeepAnEntryEach()
    {
        Fixture fixture;
        const RemoteId shared(3, 7);
        Amplifier* first =
            fixture.Add({Trevalo::DeviceModelLinnet, shared, Trevalo::OutputModeDualChannel, Analog, {2}});
        Amplifier* second =
            fixture.Add({Trevalo::DeviceModelLinnet, shared, Trevalo::OutputModeDualChannel, Analog, {2}});
        // The id is listed once, although two amplifiers hold it.
        QCOMPARE(fixture.manager->GetDuplicatedRemoteIds(), QList<RemoteId>{shared});
        const QMultiMap<RemoteAddress, Amplifier*> unused = fixture.manager->GetUnusedChannels();
        // Channel 2 is in use on both, which leaves channel 1 of each under the same address. A
        // map with one value per key would lose one of the two amplifiers.
        const QList<Amplifier*> onChannelOne = unused.values(RemoteAddress(shared, 1));
        QCOMPARE(onChannelOne.size(), 2);
        QVERIFY(onChannelOne.contains(first) && onChannelOne.contains(second));
    }

    // A channel asked for by remote id (and model) comes from the amplifier
    // that the id-ordered list shows first among those that fit: of equal
    // ids the first filed; by unique id from that amplifier.
    void channelLookupTakesTheFirstListed_data()
    {
        QTest::addColumn<QList<AmplifierSpec>>("amplifiers");
        QTest::addColumn<RemoteId>("asked");
        QTest::addColumn<int>("model");
        // Index into the row's amplifiers in the order they are added, or -1 when the lookup must
        // return null.
        QTest::addColumn<int>("expected");
        const RemoteId a(1, 5);
        const RemoteId b(2, 10);
        // Passing the unknown model means that the model does not narrow the search.
        const int anyModel = Trevalo::DeviceModelUnknown;
        const AmplifierSpec linnetA{Trevalo::DeviceModelLinnet, a, Trevalo::OutputModeDualChannel, Analog, {}};
        const AmplifierSpec linnetB{Trevalo::DeviceModelLinnet, b, Trevalo::OutputModeDualChannel, Analog, {}};
        const AmplifierSpec finchB{Trevalo::DeviceModelFinch, b, Trevalo::OutputModeDualChannel, Analog, {}};
        QTest::newRow("the amplifier of the id, filed last")
            << QList<AmplifierSpec>{linnetB, linnetA} << a << anyModel << 1;
        // Index 0 has another id, and indexes 1 and 2 both have id b. The answer is 1, the Finch,
        // because it was added before the Linnet with that id.
        QTest::newRow("a shared id: the first filed")
            << QList<AmplifierSpec>{linnetA, finchB, linnetB} << b << anyModel << 1;
        // The Linnet at index 0 has the id but not the model, so the search has to go on to index
        // 1.
        QTest::newRow("a shared id and a model: the first of the model")
            << QList<AmplifierSpec>{linnetB, finchB, linnetA} << b << int(Trevalo::DeviceModelFinch) << 1;
        QTest::newRow("no amplifier of the id") << QList<AmplifierSpec>{linnetB} << a << anyModel << -1;
        // The id exists, but only on a Linnet. The lookup returns null rather than fall back to an
        // amplifier of another model.
        QTest::newRow("no amplifier of the id and the model")
            << QList<AmplifierSpec>{linnetB, linnetA} << b << int(Trevalo::DeviceModelFinch) << -1;
    }

    void channelLookupTakesTheFirstListed()
    {
        QFETCH(QList<AmplifierSpec>, amplifiers);
        QFETCH(RemoteId, asked);
        QFETCH(int, model);
        QFETCH(int, expected);
        Fixture fixture;
        QList<Amplifier*> added;
        // Appended in row order, which is what makes the expected index point at the right
        // amplifier.
        for (const AmplifierSpec& spec : amplifiers)
            added.append(fixture.Add(spec));
        constexpr uint Channel = 2;
        AmplifierOutputChannel* channel =
            fixture.manager->GetAmplifierOutputChannel(asked, Channel, static_cast<Trevalo::DeviceModel>(model));
        // Compares pointers, not contents: amplifiers with equal settings would look alike, and
        // the point is which one was chosen.
        QCOMPARE(channel, expected < 0 ? nullptr : added.at(expected)->GetAmplifierOutputChannel(int(Channel)));
        // Unlike the remote id, the unique id tells amplifiers apart even when they share a remote
        // id, so each one must yield its own channel.
        for (Amplifier* amplifier : added)
            QCOMPARE(fixture.manager->GetAmplifierOutputChannel(amplifier->GetUniqueId(), Channel),
                amplifier->GetAmplifierOutputChannel(int(Channel)));
    }

    // A device is filed once, also when it is added again under another id
    // than it was filed with (changed while its signals were blocked).
    void aDeviceIsFiledOnce()
    {
        Fixture fixture;
        DevicesManager* devices = fixture.project.project.GetDevicesManager();
        Amplifier* amplifier =
            fixture.Add({Trevalo::DeviceModelLinnet, RemoteId(3, 7), Trevalo::OutputModeDualChannel, Analog, {2}});
        QCOMPARE(devices->GetDevices().count(amplifier), 1);
        // This change is made with signals on, so listeners can follow it before the device is
        // added again.
        amplifier->SetRemoteId(RemoteId(3, 8));
        devices->AddDevice(amplifier);
        QCOMPARE(devices->GetDevices().count(amplifier), 1);
        {
            // The blocker works until the closing brace. No signal tells of the change from 3.08
            // to 4.09, so the AddDevice call below meets a device whose present id is not the one
            // it was filed under.
            const QSignalBlocker blocker(amplifier);
            amplifier->SetRemoteId(RemoteId(4, 9));
        }
        devices->AddDevice(amplifier);
        QCOMPARE(devices->GetDevices().count(amplifier), 1);
        // AddAmplifier alone already files the device, exactly once, with no AddDevice call from
        // the test.
        Amplifier* other = fixture.manager->AddAmplifier(Trevalo::DeviceModelLinnet);
        QCOMPARE(devices->GetDevices().count(other), 1);
    }

    // A recalculation asked for while busy, or away from the devices view,
    // runs once it may; the texts never stay stale.
    void aSkippedRecalculationRunsLater()
    {
        Fixture fixture;
        fixture.Add({Trevalo::DeviceModelLinnet, RemoteId(1, 5), Trevalo::OutputModeDualChannel, Analog, {}});
        Counter changed;
        QObject::connect(fixture.manager, &AmplifiersManager::UnusedChannelsListChanged, &changed, &Counter::Count);

        // In this state even the direct call must do nothing: no signal is sent and the texts stay
        // empty.
        fixture.project.application.SetOperatingState(ApplicationExtended_Interface::OperatingStateReadingProjectFile);
        fixture.manager->RecalculateUnusedChannelsStrings(false);
        QCOMPARE(changed.count(), 0);
        QVERIFY(fixture.manager->GetUnusedChannelsStrings().isEmpty());
        fixture.project.application.SetOperatingState(ApplicationExtended_Interface::OperatingStateIdle);

        // Away from the devices view the request waits for it.
        fixture.manager->RecalculateUnusedChannelsStringsDelayed();
        // Runs the event loop for 250 ms so that a delayed recalculation could fire. The count of
        // 0 shows that the request is held back, not that it had no time.
        QTest::qWait(250);
        QCOMPARE(changed.count(), 0);
        // Emptied so that the comparison below sees only the message of this one recalculation.
        fixture.project.application.m_progressMessages.clear();
        // Entering the devices view runs the held request inside this call, so the count is
        // checked without a wait. The one Linnet then gives two texts, channels A and B.
        fixture.manager->OnApplicationSelectedViewChanged(ApplicationExtended_Interface::ViewDevices);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(
            fixture.project.application.m_progressMessages, QStringList{"Calculating amplifier configurations..."});
        QCOMPARE(fixture.manager->GetUnusedChannelsStrings().size(), 2);
        // The request was used up by the first view change, so a second one must not recalculate.
        fixture.manager->OnApplicationSelectedViewChanged(ApplicationExtended_Interface::ViewDevices);
        QCOMPARE(changed.count(), 1);

        // On the devices view a burst ends in one recalculation; one that
        // meets a busy state is retried until the state allows it.
        fixture.project.application.m_selectedView = ApplicationExtended_Interface::ViewDevices;
        fixture.project.application.SetOperatingState(ApplicationExtended_Interface::OperatingStateConfiguringDevices);
        fixture.manager->RecalculateUnusedChannelsStringsDelayed();
        fixture.manager->RecalculateUnusedChannelsStringsDelayed();
        QTest::qWait(250);
        QCOMPARE(changed.count(), 1);
        fixture.project.application.SetOperatingState(ApplicationExtended_Interface::OperatingStateIdle);
        // Polls with the event loop running, because the moment of the retry is not fixed. Only
        // the state changes here; no new request is made.
        QTRY_COMPARE(changed.count(), 2);
        // A further wait catches a late second run: the two requests made while busy must add one
        // to the count, not two.
        QTest::qWait(250);
        QCOMPARE(changed.count(), 2);
    }

    void progressRunsToAHundred()
    {
        Fixture fixture;
        fixture.Add({Trevalo::DeviceModelOsprey, RemoteId(1, 5), Trevalo::OutputModeDualChannel, Analog, {}});
        fixture.Add({Trevalo::DeviceModelLinnet, RemoteId(1, 6), Trevalo::OutputModeDualChannel, Analog, {}});
        // Adding the amplifiers asked for a recalculation already.
        fixture.manager->OnApplicationSelectedViewChanged(ApplicationExtended_Interface::ViewDevices);
        fixture.project.application.m_progressValues.clear();
        fixture.manager->OnApplicationSelectedViewChanged(ApplicationExtended_Interface::ViewDevices);
        // With nothing waiting, a view change must not show any progress at all.
        QVERIFY(fixture.project.application.m_progressValues.isEmpty());
        fixture.manager->RecalculateUnusedChannelsStringsDelayed();
        fixture.manager->OnApplicationSelectedViewChanged(ApplicationExtended_Interface::ViewDevices);
        // Six entries: 17, 33, 50, 67, 83, 100 after the opening 0 and
        // before the closing 100.
        QCOMPARE(fixture.project.application.m_progressValues, (QList<int>{0, 17, 33, 50, 67, 83, 100, 100}));
        QVERIFY(!fixture.project.application.m_progressVisible);
    }

    // The messages are compared in order. Findings run channel by channel, and within a channel a
    // model conflict comes before the duplicate, which comes before the input mode and then the
    // output mode.
    void validationFindings_data()
    {
        QTest::addColumn<QList<AmplifierSpec>>("amplifiers");
        QTest::addColumn<QStringList>("messages");
        const RemoteId shared(2, 10);
        QTest::newRow("distinct valid ids give nothing") << QList<AmplifierSpec>{
            {Trevalo::DeviceModelOsprey, RemoteId(9, 5), Trevalo::OutputModeDualChannel, Analog, {}},
            {Trevalo::DeviceModelOsprey, RemoteId(9, 6), Trevalo::OutputModeDualChannel, Analog,
                {}}} << QStringList{};
        // Channels in use on both, so that the validation's first step
        // cannot merge them.
        QTest::newRow("same settings under one id: a duplicate per channel")
            << QList<AmplifierSpec>{{Trevalo::DeviceModelOsprey, shared, Trevalo::OutputModeDualChannel, Analog,
                                        {1, 2, 3, 4}},
                   {Trevalo::DeviceModelOsprey, shared, Trevalo::OutputModeDualChannel, Analog, {1, 2, 3, 4}}}
            << QStringList{"Duplicate channel A for ID 2.10 found.", "Duplicate channel B for ID 2.10 found.",
                   "Duplicate channel C for ID 2.10 found.", "Duplicate channel D for ID 2.10 found."};
        // No channel is in use here, so findings are due for unused channels as well. Two channels
        // with two messages each make four.
        QTest::newRow("another model under one id")
            << QList<AmplifierSpec>{{Trevalo::DeviceModelLinnet, shared, Trevalo::OutputModeDualChannel, Analog, {}},
                   {Trevalo::DeviceModelFinch, shared, Trevalo::OutputModeDualChannel, Analog, {}}}
            << QStringList{"Different amplifier models found for ID 2.10.", "Duplicate channel A for ID 2.10 found.",
                   "Different amplifier models found for ID 2.10.", "Duplicate channel B for ID 2.10 found."};
        const QString inputModes = QStringLiteral(
            "An amplifier can only be configured for one input mode. \nDifferent input mode settings found for "
            "amplifier with ID 2.10");
        const QString outputModes = QStringLiteral(
            "All channels of an amplifier must be configured for the same output mode.\nDifferent output mode "
            "settings found for amplifier with ID 2.10.");
        // Both settings are reported for each channel, whereas the texts for the unused channels
        // name only the first conflict. Two channels with three messages each make six.
        QTest::newRow("another input type and output mode under one id: each channel")
            << QList<AmplifierSpec>{{Trevalo::DeviceModelLinnet, shared, Trevalo::OutputModeDualChannel, Analog, {}},
                   {Trevalo::DeviceModelLinnet, shared, Trevalo::OutputModeMixTopSub, Digital, {}}}
            << QStringList{"Duplicate channel A for ID 2.10 found.", inputModes, outputModes,
                   "Duplicate channel B for ID 2.10 found.", inputModes, outputModes};
    }
    void validationFindings()
    {
        QFETCH(QList<AmplifierSpec>, amplifiers);
        QFETCH(QStringList, messages);
        Fixture fixture;
        QList<Amplifier*> added;
        for (const AmplifierSpec& spec : amplifiers)
            added.append(fixture.Add(spec));
        const QList<Trevalo::ReturnData> findings = fixture.manager->ValidateAmplifiers();
        QStringList actual;
        for (const Trevalo::ReturnData& finding : findings)
        {
            actual.append(finding.message);
            QCOMPARE(finding.code, Trevalo::ReturnIdsNotConfigured);
            QVERIFY(!finding.marker);
            // Every finding is about a channel of the second amplifier.
            auto* channel = qobject_cast<AmplifierOutputChannel*>(finding.object);
            QVERIFY(channel);
            // The amplifier added first counts as the valid holder of the id, and only the later
            // one is reported.
            QCOMPARE(channel->GetAmplifier(), added.last());
        }
        QCOMPARE(actual, messages);
    }

    // The devices validation carries the amplifiers' findings.
    void devicesValidationHoldsTheAmplifierFindings()
    {
        Fixture fixture;
        const RemoteId shared(2, 10);
        fixture.Add({Trevalo::DeviceModelLinnet, shared, Trevalo::OutputModeDualChannel, Analog, {}});
        fixture.Add({Trevalo::DeviceModelFinch, shared, Trevalo::OutputModeDualChannel, Analog, {}});
        DevicesManager* devices = fixture.project.project.GetDevicesManager();
        // Called before its parts are fetched singly below. The comparison needs both amplifiers
        // still present afterwards, which the different models ensure, as they keep the two from
        // being merged.
        const QList<Trevalo::ReturnData> findings = devices->ValidateDevices();
        // The shared id first, once per amplifier, then the amplifiers' own.
        const QList<Trevalo::ReturnData> remoteIds = devices->ValidateRemoteIds();
        QCOMPARE(remoteIds.size(), 2);
        for (const Trevalo::ReturnData& finding : remoteIds)
        {
            QCOMPARE(finding.code, Trevalo::ReturnInvalidRemoteId);
            QCOMPARE(finding.message, QStringLiteral("Duplicate remote ID 2.10 found."));
        }
        // Two findings for the shared id come first, followed by the four that a Linnet and a
        // Finch under one id give.
        QCOMPARE(findings, remoteIds + fixture.manager->ValidateAmplifiers());
    }

    void redundantAmplifiersMerge_data()
    {
        QTest::addColumn<QList<AmplifierSpec>>("amplifiers");
        QTest::addColumn<int>("merges");
        // Has to be in ascending order, because the test sorts the channels it finds. In a row
        // that merges, the amplifier that is kept must be listed last.
        QTest::addColumn<QList<int>>("channelsOfTheKept");
        const RemoteId shared(4, 2);
        const auto dual = Trevalo::OutputModeDualChannel;
        QTest::newRow("channels 1, 2 and 3 come together")
            << QList<AmplifierSpec>{{Trevalo::DeviceModelOsprey, shared, dual, Analog, {1, 2}},
                   {Trevalo::DeviceModelOsprey, shared, dual, Analog, {3}}}
            << 1 << QList<int>{1, 2, 3};
        // Channel 1 is in use on both. One amplifier cannot hold it twice, so both have to stay.
        QTest::newRow("the same channel twice: no merge")
            << QList<AmplifierSpec>{{Trevalo::DeviceModelOsprey, shared, dual, Analog, {1}},
                   {Trevalo::DeviceModelOsprey, shared, dual, Analog, {1}}}
            << 0 << QList<int>{1};
        QTest::newRow("other output modes: no merge")
            << QList<AmplifierSpec>{{Trevalo::DeviceModelOsprey, shared, dual, Analog, {1}},
                   {Trevalo::DeviceModelOsprey, shared, Trevalo::OutputModeMixTopSub, Analog, {3}}}
            << 0 << QList<int>{1};
        QTest::newRow("other input types: no merge")
            << QList<AmplifierSpec>{{Trevalo::DeviceModelLinnet, shared, dual, Analog, {1}},
                   {Trevalo::DeviceModelLinnet, shared, dual, Digital, {2}}}
            << 0 << QList<int>{1};
        // The amplifiers with ids of their own are listed first and must be left alone. Only the
        // two at 4.02 merge, which takes the count from four to three.
        QTest::newRow("a shared id beside ids held alone")
            << QList<AmplifierSpec>{{Trevalo::DeviceModelOsprey, RemoteId(4, 1), dual, Analog, {2}},
                   {Trevalo::DeviceModelOsprey, RemoteId(4, 3), dual, Analog, {4}},
                   {Trevalo::DeviceModelOsprey, shared, dual, Analog, {1}},
                   {Trevalo::DeviceModelOsprey, shared, dual, Analog, {3}}}
            << 1 << QList<int>{1, 3};
        QTest::newRow("alone under its id: nothing")
            << QList<AmplifierSpec>{{Trevalo::DeviceModelOsprey, shared, dual, Analog, {1}},
                   {Trevalo::DeviceModelOsprey, RemoteId(4, 3), dual, Analog, {2}}}
            << 0 << QList<int>{1};
    }
    void redundantAmplifiersMerge()
    {
        QFETCH(QList<AmplifierSpec>, amplifiers);
        QFETCH(int, merges);
        QFETCH(QList<int>, channelsOfTheKept);
        Fixture fixture;
        QList<Amplifier*> added;
        for (const AmplifierSpec& spec : amplifiers)
            added.append(fixture.Add(spec));
        // Attached after the amplifiers are added, and expected to fire once for each one merged
        // away.
        QSignalSpy removed(fixture.manager, &AmplifiersManager::AmplifierAboutToBeRemoved);
        QCOMPARE(fixture.manager->RemoveAllRedundantAmplifiers(), merges);
        QCOMPARE(removed.count(), merges);
        QCOMPARE(fixture.manager->GetAmplifiers().size(), amplifiers.size() - merges);
        // The amplifier entered first under the id gives its channels to the
        // next that takes them.
        Amplifier* kept = merges > 0 ? added.last() : added.first();
        QList<int> used;
        for (const AmplifierOutputChannel* channel : kept->GetUsedChannels())
            used.append(static_cast<int>(channel->GetChannelId()));
        // Sorted so that the result does not depend on the order in which GetUsedChannels lists
        // them.
        std::sort(used.begin(), used.end());
        QCOMPARE(used, merges > 0 ? channelsOfTheKept : QList<int>{amplifiers.first().usedChannels});
        // Each row uses one model throughout, so its first spec decides: true is expected for the
        // Osprey rows and false for the Linnet row.
        QCOMPARE(
            fixture.manager->ProjectContainsWaderOrTalon(), amplifiers.first().model != Trevalo::DeviceModelLinnet);
    }

    // Thousands of amplifiers under one id (a file's devices without ids)
    // merge in one removal: the registry is walked once for them all, and
    // its listeners hear one change, not one a merge.
    void manyAmplifiersUnderOneIdMergeInOneRemoval()
    {
        constexpr int Amplifiers = 3000;
        Fixture fixture;
        const RemoteId shared(1, 7);
        for (int i = 0; i < Amplifiers; ++i)
            fixture.Add({Trevalo::DeviceModelOsprey, shared, Trevalo::OutputModeDualChannel, Analog, {}});
        // Alone under 1.08, so it must survive. It is the second of the two amplifiers expected at
        // the end.
        fixture.Add({Trevalo::DeviceModelOsprey, RemoteId(1, 8), Trevalo::OutputModeDualChannel, Analog, {1}});
        DevicesManager* devices = fixture.project.project.GetDevicesManager();
        QSignalSpy changes(devices, &DevicesManager::DevicesChanged);
        QSignalSpy removed(devices, &DevicesManager::DeviceRemoved);
        // All 3000 have no channel in use, so nothing stands in the way of merging them into one,
        // which removes 2999.
        QCOMPARE(fixture.manager->RemoveAllRedundantAmplifiers(), Amplifiers - 1);
        // The general change signal comes once for the whole batch, while DeviceRemoved still
        // comes for each device, 2999 times. Removing them one by one would raise the first count
        // as well.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(removed.count(), Amplifiers - 1);
        QCOMPARE(fixture.manager->GetAmplifiers().size(), 2);
        QCOMPARE(devices->GetAmplifiersMap().count(shared), 1);
    }

    // The element's model, output mode, input type, name, input source and
    // channel name are applied; a taken channel is not taken twice.
    void xmlChannelImport_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<bool>("keepRemoteId");
        QTest::addColumn<bool>("channelThreeTaken");
        // Where the channel must end up, written as remote id, colon and channel number. Without a
        // stored id the amplifier is expected at 0.01.
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("outputMode");
        QTest::addColumn<int>("inputType");
        // The total after the import, including an amplifier the test put there beforehand. The
        // value 1 in the third row therefore means that the existing amplifier was reused.
        QTest::addColumn<int>("amplifiers");
        QTest::newRow("no attributes: a used channel 1 on an Osprey") << "" << false << false << "0.01:1"
                                                                      << "Osprey" << 0 << 1 << 1;
        QTest::newRow("model, modes and sources are applied")
            << "Type='Heron' OutputMode='4' InputType='4' Channel='2' InputSource='3' ChannelName='L/R'" << false
            << false << "0.01:2"
            << "Heron" << 4 << 4 << 1;
        QTest::newRow("a stored id whose channel is free: that channel")
            << "Subnet='1' Device='2' Channel='3'" << true << false << "1.02:3"
            << "Osprey" << 0 << 1 << 1;
        // Channel 3 at 1.02 is in use already, so a second amplifier appears under the same id and
        // the total is 2.
        QTest::newRow("a stored id whose channel is taken: another amplifier moves there")
            << "Subnet='1' Device='2' Channel='3'" << true << true << "1.02:3"
            << "Osprey" << 0 << 1 << 2;
    }
    void xmlChannelImport()
    {
        QFETCH(QString, attributes);
        QFETCH(bool, keepRemoteId);
        QFETCH(bool, channelThreeTaken);
        QFETCH(QString, place);
        QFETCH(QString, model);
        QFETCH(int, outputMode);
        QFETCH(int, inputType);
        QFETCH(int, amplifiers);
        Fixture fixture;
        // The occupied amplifier gets a name so that it can be told from the one the import
        // returns. The other branch sets up the same amplifier with channel 3 still free.
        if (channelThreeTaken)
            fixture.Add({Trevalo::DeviceModelOsprey, RemoteId(1, 2), Trevalo::OutputModeDualChannel, Analog, {3}})
                ->SetName(QStringLiteral("Kept"));
        else if (keepRemoteId)
            fixture.Add({Trevalo::DeviceModelOsprey, RemoteId(1, 2), Trevalo::OutputModeDualChannel, Analog, {}});
        QDomDocument document;
        QVERIFY(document.setContent(QStringLiteral("<AmplifierChannel %1/>").arg(attributes)));
        AmplifierOutputChannel* channel =
            fixture.manager->ReadAmplifierChannelFromXml(document.documentElement(), keepRemoteId, nullptr);
        QVERIFY(channel);
        QVERIFY(!channel->IsUnused());
        QCOMPARE(QStringLiteral("%1:%2").arg(channel->GetRemoteIdString()).arg(channel->GetChannelId()), place);
        Amplifier* amplifier = channel->GetAmplifier();
        QCOMPARE(Trevalo::DeviceModelToString(amplifier->GetDeviceModel()), model);
        QCOMPARE(static_cast<int>(amplifier->GetOutputMode()), outputMode);
        QCOMPARE(static_cast<int>(amplifier->GetInputType()), inputType);
        // An empty name shows that the import did not return the amplifier named Kept, whose
        // channel was taken.
        QCOMPARE(amplifier->GetName(), QString());
        QCOMPARE(fixture.manager->GetAmplifiers().size(), amplifiers);
        if (attributes.contains(QLatin1String("InputSource")))
        {
            QCOMPARE(channel->GetInputSource(), 3);
            // The remote-control program's characters only.
            QCOMPARE(channel->GetChannelName(), QStringLiteral("L/R"));
        }
        if (channelThreeTaken)
        {
            // The taken channel stays with its own amplifier.
            const QList<Amplifier*> atTheId = fixture.manager->GetAmplifiers(RemoteId(1, 2));
            // Both must be found under 1.02: the import may neither displace the first amplifier
            // nor move its own to another id.
            QCOMPARE(atTheId.size(), 2);
            QVERIFY(atTheId.contains(amplifier));
        }
    }

    // A stored assignment with a value out of its range makes no amplifier.
    void unusedChannelsOutOfRangeAreRefused_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("outputMode");
        QTest::addColumn<int>("inputType");
        QTest::addColumn<bool>("accepted");
        // The number 5 is a four-channel mode, which an Osprey has. The same kind of mode is
        // refused on a Linnet further down.
        QTest::newRow("an Osprey in a four-channel mode") << int(Trevalo::DeviceModelOsprey) << 5 << Analog << true;
        // Here -1 stands for no particular input type and is accepted, unlike 7 in the last row.
        QTest::newRow("any input type") << int(Trevalo::DeviceModelLinnet) << 0 << -1 << true;
        QTest::newRow("a mode beyond the modes") << int(Trevalo::DeviceModelOsprey) << 9 << Analog << false;
        QTest::newRow("a four-channel mode on a Linnet") << int(Trevalo::DeviceModelLinnet) << 3 << Analog << false;
        QTest::newRow("a network device") << int(Trevalo::DeviceModelBridgeon) << 0 << Analog << false;
        QTest::newRow("an input type beyond the types") << int(Trevalo::DeviceModelOsprey) << 0 << 7 << false;
    }
    void unusedChannelsOutOfRangeAreRefused()
    {
        QFETCH(int, model);
        QFETCH(int, outputMode);
        QFETCH(int, inputType);
        QFETCH(bool, accepted);
        Fixture fixture;
        constexpr unsigned int ChannelTwo = 2;
        // Has to come before the call that logs. It is also a check, since Qt Test fails the case
        // if the announced warning never appears.
        if (!accepted)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Refused an amplifier channel")));
        AmplifierOutputChannel* channel = fixture.manager->GetUnusedAmplifierChannel(
            static_cast<Trevalo::AmplifierOutputMode>(outputMode), ChannelTwo, static_cast<Trevalo::DeviceModel>(model),
            static_cast<Amplifier::DeviceInputMode>(inputType));
        QCOMPARE(channel != nullptr, accepted);
        // The fixture starts without amplifiers, so 0 shows that a refusal leaves nothing half
        // made behind.
        QCOMPARE(fixture.manager->GetAmplifiers().size(), accepted ? 1 : 0);
        if (accepted)
        {
            QCOMPARE(channel->GetChannelId(), ChannelTwo);
            QVERIFY(!channel->IsUnused());
            QCOMPARE(static_cast<int>(channel->GetAmplifier()->GetOutputMode()), outputMode);
        }
    }

    void xmlChannelsOutOfRangeAreRefused_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("no attributes: channel 1 of an Osprey") << "" << true;
        // The number 8 is still accepted on a four-channel model, and the row with 9 lies just
        // beyond it.
        QTest::newRow("a four-channel mode on a four-channel model") << "Type='Heron' OutputMode='8'" << true;
        // Model names are matched exactly, so an unknown spelling is refused rather than replaced
        // by the Osprey that a missing attribute gives.
        QTest::newRow("model text in other letter case") << "Type='osprey'" << false;
        QTest::newRow("a network device is no amplifier") << "Type='Bridgeon'" << false;
        QTest::newRow("output mode beyond the four-channel modes") << "OutputMode='9'" << false;
        QTest::newRow("a four-channel mode on a two-channel model") << "Type='Linnet' OutputMode='3'" << false;
        QTest::newRow("negative output mode") << "OutputMode='-1'" << false;
        // One past the 4 that xmlChannelImport applies successfully.
        QTest::newRow("input type beyond the types") << "InputType='5'" << false;
        QTest::newRow("input type below the types") << "InputType='-2'" << false;
    }
    void xmlChannelsOutOfRangeAreRefused()
    {
        QFETCH(QString, attributes);
        QFETCH(bool, accepted);
        Fixture fixture;
        QDomDocument document;
        QVERIFY(document.setContent(QStringLiteral("<AmplifierChannel %1/>").arg(attributes)));
        // Filled in by the import when it refuses. On success it has to stay without an error and
        // without a message, so both are compared with the outcome.
        Trevalo::ReturnData refusal;
        constexpr bool KeepRemoteId = true;
        AmplifierOutputChannel* channel =
            fixture.manager->ReadAmplifierChannelFromXml(document.documentElement(), KeepRemoteId, nullptr, &refusal);
        QCOMPARE(channel != nullptr, accepted);
        QCOMPARE(refusal.IsError(), !accepted);
        QCOMPARE(refusal.message.isEmpty(), accepted);
        QCOMPARE(fixture.manager->GetAmplifiers().size(), accepted ? 1 : 0);
        // On a refusal the channel is null, so its id may be read only in the accepted rows.
        if (accepted)
            QCOMPARE(channel->GetChannelId(), 1u);
    }
};

// Creates a QCoreApplication and no GUI, which is enough for the event loop that the waits for
// delayed recalculations need. The moc file is included below because the Q_OBJECT class is
// defined in a source file, not in a header.
QTEST_GUILESS_MAIN(tst_AmplifiersManager)
#include "tst_amplifiersmanager.moc"
