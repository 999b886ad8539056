/*
 * Checks how a main array links its cabinets and which of its settings pass to the partner of a
 * pair. MakeArray gives the array under test, and GetNext() leads from it to the partner. Settings
 * are changed on the first array and read on both, with signal spies counting the notifications.
 * The amplifier tests add drivers or amplifiers first, because the possible models are read from
 * the driver database by speaker id.
 */
#include "MechanicsTestSupport.h"

#include "../sourcegroups/SourceGroupTestSupport.h"
#include "../support/RemoteDriverFixture.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/RemoteAddress.h"
#include "Devices/Data/TiltmarkDevice.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"

#include <QSignalSpy>
#include <QtTest>

using namespace TestSupport;

namespace
{
using Array = QSharedPointer<MainArrayController>;

// The series comes before the count, as the cabinets are made from it. The array gets the address
// of the fixture's application, so the fixture must outlive it. A count of 0 is allowed, even for
// a pair.
Array MakeArray(MechanicsFixture& fixture, int cabinets, bool pair)
{
    Array array = Array::create(&fixture.application, fixture.Services(), true);
    array->SetLoudspeakerSeries(fixture.mechanicsSeries);
    array->SetName(QStringLiteral("Main"));
    array->SetLoudspeakerCount(cabinets);
    // Pairing comes last, when name and cabinets are already there for the partner. The returned
    // array is the first side.
    if (pair)
        array->SetPair(true);
    return array;
}

// Position of the cabinet's linking source (or sink) in the list; -1 for
// none.
int PositionOf(const QList<QSharedPointer<Loudspeaker>>& cabinets, const Loudspeaker* cabinet)
{
    // Compares addresses, not contents. A null pointer, as an unlinked cabinet gives, matches no
    // entry and ends in -1.
    for (int i = 0; i < cabinets.size(); ++i)
    {
        if (cabinets.at(i).data() == cabinet)
            return i;
    }
    return -1;
}
} // namespace

// Each test sets up its own fixture and array, so links, amplifiers and remote ids never carry
// over from one test to another.
class TestMainArrayLinking : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterSourceGroupMetaTypes(); }

    // Sources and sinks by position in counting order, -1 for none.
    void linkingObjects_data()
    {
        // Stored as a number and cast back in the test, so the enum needs no registration as a
        // test data type.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("cabinets");
        QTest::addColumn<QList<int>>("sources");
        QTest::addColumn<QList<int>>("sinks");
        // Cabinets are paired from the outside in: with five, position 4 takes its source from 0
        // and position 3 from 1, so each such pair adds up to 4 and position 2 has no counterpart.
        // Sinks are the same links seen from the other end.
        QTest::newRow("symmetrical, five cabinets: the middle one stands alone")
            << int(Trevalo::LinkModeSymmetrical) << 5 << QList<int>{-1, -1, -1, 1, 0} << QList<int>{4, 3, -1, -1, -1};
        // An even count leaves no cabinet over: 3 links to 0 and 2 to 1.
        QTest::newRow("symmetrical, four cabinets")
            << int(Trevalo::LinkModeSymmetrical) << 4 << QList<int>{-1, -1, 1, 0} << QList<int>{3, 2, -1, -1};
        // Position i has i - 1 as source and i + 1 as sink, so the first has no source and the
        // last no sink.
        QTest::newRow("sequential: each to the one above")
            << int(Trevalo::LinkModeSequential) << 4 << QList<int>{-1, 0, 1, 2} << QList<int>{1, 2, 3, -1};
    }
    // Switches the array into the wanted mode and translates the linked cabinets into list
    // positions, which can be compared with the row.
    void linkingObjects()
    {
        QFETCH(int, mode);
        QFETCH(int, cabinets);
        QFETCH(QList<int>, sources);
        QFETCH(QList<int>, sinks);
        MechanicsFixture fixture;
        Array array = MakeArray(fixture, cabinets, false);
        array->ClearLinkSources();
        // Another mode first, so that the wanted one is a change.
        const auto wanted = static_cast<Trevalo::LinkMode>(mode);
        array->SetLinkMode(
            wanted == Trevalo::LinkModeSequential ? Trevalo::LinkModeSymmetrical : Trevalo::LinkModeSequential);
        // Removes the links the interim mode made; otherwise they could pass for links of the
        // wanted one.
        array->ClearLinkSources();
        array->SetLinkMode(wanted);
        const QList<QSharedPointer<Loudspeaker>> list = array->GetLoudspeakers(false, true);
        QList<int> actualSources;
        QList<int> actualSinks;
        for (const QSharedPointer<Loudspeaker>& cabinet : list)
        {
            actualSources.append(PositionOf(list, cabinet->GetLinkingSourceLoudspeaker().data()));
            actualSinks.append(PositionOf(list, cabinet->GetLinkingSinkLoudspeaker().data()));
        }
        QCOMPARE(actualSources, sources);
        QCOMPARE(actualSinks, sinks);
    }

    // One call has to change both sides and notify once on each; a partner that passed the change
    // back would show as a second signal.
    void aLinkModeIsSharedWithThePartner()
    {
        MechanicsFixture fixture;
        Array array = MakeArray(fixture, 4, true);
        QVERIFY(array->GetNext());
        // The spies start after the array is built, so signals from the setup are not counted.
        QSignalSpy changed(array.data(), &SourceGroup_Abstract::LinkModeChanged);
        QSignalSpy partnerChanged(array->GetNext().data(), &SourceGroup_Abstract::LinkModeChanged);
        // Picks whichever mode is not set, so the call is a real change whatever the array starts
        // with.
        const Trevalo::LinkMode other = array->GetLinkMode() == Trevalo::LinkModeSequential
            ? Trevalo::LinkModeSymmetrical
            : Trevalo::LinkModeSequential;
        array->SetLinkMode(other);
        QCOMPARE(array->GetNext()->GetLinkMode(), other);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(partnerChanged.count(), 1);
        // Setting the same mode again must stay silent, so the count remains 1.
        array->SetLinkMode(other);
        QCOMPARE(changed.count(), 1);
    }

    // A count change reads which models drive the cabinets now; the first
    // array of a pair reads for both sides, a partner on its own reads
    // nothing.
    void possibleAmplifierModelsFollowTheCabinetCount()
    {
        MechanicsFixture fixture;
        RemoteDriverFixture drivers;
        // A separate cabinet is made only to learn its speaker id, because the array has no
        // cabinets yet that could be asked.
        const int speakerId = fixture.MakeCabinet(fixture.mechanicsSeries->defaultDescriptor)->GetSpeakerId();
        // Has to be in place before the count changes, as that change triggers the reading.
        drivers.AddDriver(QStringLiteral("5A070005"), QStringLiteral("Osprey"), {speakerId}, FourChannelModeTexts());
        // With no cabinets there is nothing to look up, so the list is still empty after pairing.
        Array array = MakeArray(fixture, 0, true);
        Array partner = array->GetNext();
        QVERIFY(partner);
        QVERIFY(array->GetPossibleAmplifierTypes().isEmpty());
        array->SetLoudspeakerCount(3);
        QCOMPARE(array->GetPossibleAmplifierTypes(), QStringList{QStringLiteral("Osprey")});
        QCOMPARE(partner->GetPossibleAmplifierTypes(), QStringList{QStringLiteral("Osprey")});
        // Heron is not in the driver database. If the partner did read on its own, the list would
        // turn back into Osprey; that it keeps Heron shows nothing was read.
        partner->SetPossibleAmplifierTypes({QStringLiteral("Heron")});
        partner->ReadPossibleAmplifierTypesFromKvRemLib();
        QCOMPARE(partner->GetPossibleAmplifierTypes(), QStringList{QStringLiteral("Heron")});
    }

    void settingsReachThePartner()
    {
        MechanicsFixture fixture;
        Array array = MakeArray(fixture, 3, true);
        Array partner = array->GetNext();
        QVERIFY(partner);
        array->SetPossibleAmplifierTypes({QStringLiteral("Osprey"), QStringLiteral("Heron")});
        QCOMPARE(partner->GetPossibleAmplifierTypes(), (QStringList{"Osprey", "Heron"}));
        // The test works with the opposite of the current state, so it doesn't depend on the
        // default.
        const bool shown = array->IsShownInCollisionView();
        QSignalSpy shownChanged(partner.data(), &SourceGroup_Abstract::ShowInCollisionViewChanged);
        array->SetShowInCollisionView(!shown);
        QCOMPARE(partner->IsShownInCollisionView(), !shown);
        QCOMPARE(shownChanged.count(), 1);
        // Repeats the same value; the partner must not signal a second time.
        array->SetShowInCollisionView(!shown);
        QCOMPARE(shownChanged.count(), 1);
    }

    // The input routing of the amplifiers is set per side: the partner's
    // stays as it was.
    void inputRoutingStaysOnItsSide()
    {
        // Gives each side an amplifier of its own, changes the routing through the first array
        // only and then compares both amplifiers.
        MechanicsFixture fixture;
        Array array = MakeArray(fixture, 2, true);
        Array partner = array->GetNext();
        QVERIFY(partner);
        AmplifiersManager* amplifiers = fixture.project.GetDevicesManager()->GetAmplifiersManager();
        // Adds an amplifier, connects its first output to the first cabinet of the side and
        // returns the channel that cabinet then reports. Null means that a cabinet, the amplifier
        // or an output is lacking, which the caller checks.
        const auto channelOf = [amplifiers](const Array& side) -> AmplifierOutputChannel* {
            const QList<QSharedPointer<Loudspeaker>> cabinets = side->GetLoudspeakers(false, true);
            Amplifier* amplifier = amplifiers->AddAmplifier(Trevalo::DeviceModelOsprey);
            if (cabinets.isEmpty() || !amplifier || amplifier->GetOutputChannels().isEmpty())
                return nullptr;
            cabinets.first()->SetAmplifierChannel(amplifier->GetOutputChannels().first());
            return cabinets.first()->GetAmplifierOutputChannel();
        };
        AmplifierOutputChannel* own = channelOf(array);
        AmplifierOutputChannel* other = channelOf(partner);
        // The amplifiers must differ, since with a shared one a change on the first side would
        // show on the partner too.
        QVERIFY(own && other && own->GetAmplifier() != other->GetAmplifier());
        const int partnerSource = other->GetInputSource();
        const auto partnerType = other->GetAmplifier()->GetInputType();
        // One more than the partner's source, and below the input mode the partner does not have:
        // if either leaked across, the partner's value would change visibly.
        array->SetAmplifierInputSource(partnerSource + 1);
        array->SetAmplifierInputMode(
            partnerType == Amplifier::InputModeAnalog ? Amplifier::InputModeDigital : Amplifier::InputModeAnalog);
        QCOMPARE(own->GetInputSource(), partnerSource + 1);
        QVERIFY(own->GetAmplifier()->GetInputType() != partnerType);
        QCOMPARE(other->GetInputSource(), partnerSource);
        QCOMPARE(other->GetAmplifier()->GetInputType(), partnerType);
    }

    // The models the driver database has filters for with the cabinets,
    // on both halves: validating a pair read with amplifiers relies on it.
    void possibleAmplifierModelsComeFromTheDriverDatabase()
    {
        MechanicsFixture fixture;
        // The cabinets exist before any driver is added, so the setup can't have found the models;
        // the explicit read below has to do it.
        Array array = MakeArray(fixture, 3, true);
        RemoteDriverFixture drivers;
        // The speaker ids the test series' cabinets answer with.
        QList<int> speakerIds;
        // Each id is collected once, so every driver covers all the cabinets without repeats.
        for (const QSharedPointer<Loudspeaker>& cabinet : array->GetAllLoudspeakers(true, false))
        {
            if (!speakerIds.contains(cabinet->GetSpeakerId()))
                speakerIds << cabinet->GetSpeakerId();
        }
        drivers.AddDriver(QStringLiteral("5A070005"), QStringLiteral("Osprey"), speakerIds, FourChannelModeTexts());
        drivers.AddDriver(QStringLiteral("5A050005"), QStringLiteral("Linnet"), speakerIds, TwoChannelModeTexts());
        // Too low a driver version for a line array.
        drivers.AddDriver(QStringLiteral("5A040004"), QStringLiteral("Wren"), speakerIds, TwoChannelModeTexts());
        array->ReadPossibleAmplifierTypesFromKvRemLib();
        // Wren is left out although it covers the same speakers with the same mode texts as
        // Linnet. The order counts in the comparison as well.
        const QStringList expected{QStringLiteral("Osprey"), QStringLiteral("Linnet")};
        QCOMPARE(array->GetPossibleAmplifierTypes(), expected);
        QCOMPARE(array->GetNext()->GetPossibleAmplifierTypes(), expected);
    }

    // Linked cabinets that may not stay linked are unlinked, the top one
    // of a flown array always; the application is busy linking meanwhile.
    void validationUnlinksWhatMayNotStayLinked()
    {
        // Starts without links and makes a single forbidden one by hand, so the result of the
        // validation depends on that link alone.
        MechanicsFixture fixture;
        Array array = MakeArray(fixture, 4, false);
        array->ClearLinkSources();
        const QList<QSharedPointer<Loudspeaker>> list = array->GetLoudspeakers(false, true);
        // The top cabinet pretends to hang from the second.
        list.at(0)->SetLinkingSourceLoudspeaker(list.at(1).data());
        list.at(0)->SetLinked(true);
        // Confirms that the link was accepted; without this the later check could pass with
        // nothing to undo.
        QVERIFY(list.at(0)->IsLinked());
        // Forgets the states recorded during setup, so the linking state found below must come
        // from ValidateLinking.
        fixture.application.m_operatingStates.clear();
        array->ValidateLinking();
        QVERIFY(!list.at(0)->IsLinked());
        QVERIFY(fixture.application.m_operatingStates.contains(
            ApplicationExtended_Interface::OperatingStateLinkingCabinets));
        // The busy state has to be given back at the end, not just entered.
        QCOMPARE(fixture.application.m_operatingState, ApplicationExtended_Interface::OperatingStateIdle);
    }

    // With advance, the left array's inclinometer takes the running id,
    // the partner continues after it, and next ends behind the partner.
    void configuringAPairNumbersOneAfterTheOther()
    {
        // Hands one running address through both sides and checks where each of them leaves it.
        MechanicsFixture fixture;
        Array array = MakeArray(fixture, 2, true);
        Array partner = array->GetNext();
        QVERIFY(partner);
        // Each side gets an inclinometer of its own.
        array->EnableTiltmark(true, /*withPartner=*/true);
        QVERIFY(array->GetTiltmarkDevice());
        QVERIFY(partner->GetTiltmarkDevice());
        QVERIFY(partner->GetTiltmarkDevice() != array->GetTiltmarkDevice());
        // Passed by pointer and moved on by the call: the left device takes 10, the partner 11,
        // and 12 remains for whatever is configured next.
        RemoteAddress next(1, 10, 1);
        array->ConfigureDevices(/*advance=*/true, &next);
        QCOMPARE(array->GetTiltmarkDevice()->GetRemoteId(), RemoteId(1, 10));
        // The partner's default id has to move along with its device, so both are compared.
        QCOMPARE(partner->GetDefaultRemoteId(), RemoteId(1, 11));
        QCOMPARE(partner->GetTiltmarkDevice()->GetRemoteId(), RemoteId(1, 11));
        QCOMPARE(next.GetRemoteId(), RemoteId(1, 12));
    }

    void selectedCabinetInCountingOrder()
    {
        // With nothing selected the index is 0 but the cabinet is null, so index 0 alone does not
        // tell that the first cabinet is selected.
        MechanicsFixture fixture;
        Array array = MakeArray(fixture, 3, false);
        const auto view = ApplicationExtended_Interface::ViewDevices;
        QCOMPARE(array->GetSelectedLoudspeakerIndex(view), 0);
        QVERIFY(!array->GetSelectedLoudspeaker(view));
    }
};

QTEST_GUILESS_MAIN(TestMainArrayLinking)
#include "tst_mainarraylinking.moc"
