/*
 * Runs the main array controller through Qt Test, checking its cabinet list, pairing, mounting,
 * load limits, signal relays, copying and use from a second thread. Each test builds its own
 * fixture, adjusts the series in it, makes an array from it and then drives the array through its
 * public calls while signal spies count what it emits. Spies are created after the set-up steps
 * whose signals must not count, so moving a spy up changes the expected numbers. Functions ending
 * in _data fill the table of rows for the test of the same name, which runs once per row. The
 * fixture is declared before the array, so it outlives the array that uses its series and
 * services.
 */
#include "MechanicsTestSupport.h"

#include "../sourcegroups/SourceGroupTestSupport.h"
#include "SourceGroups/Controller/SourceGroupAcoustics.h"
#include "Mechanics/Controller/FlownVerticalArrayMechanics.h"
#include "Mechanics/Controller/StackedVerticalArrayMechanics.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"

#include <QDomDocument>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <cmath>
#include <functional>

using namespace TestSupport;

namespace
{
using Array = QSharedPointer<MainArrayController>;

// The third constructor argument is true for an array that stands alone or leads a pair; the tests
// that build a partner directly pass false. The series is set at once because an array without one
// refuses new cabinets, as cabinetEditsWithoutAChannelHandler shows. The array comes back empty,
// so a test has to set the count itself.
Array MakeArray(MechanicsFixture& fixture)
{
    auto array = Array::create(&fixture.application, fixture.Services(), true);
    array->SetLoudspeakerSeries(fixture.mechanicsSeries);
    return array;
}

// False for NaN and for both infinities. It serves the results for which a test pins no exact
// number but which must still be computable.
bool Finite(double value)
{
    return std::isfinite(value);
}

// Twelve significant digits drop the rounding noise of a double, so two values that differ in the
// last bits give the same text. For example, 0.1 + 0.2 is stored as 0.30000000000000004 and prints
// as 0.3.
QString Text(double value)
{
    return QString::number(value, 'g', 12);
}

// Joins the three coordinates through the number version above, so points are compared with the
// same twelve digits.
QString Text(const Point& point)
{
    return QStringLiteral("(%1, %2, %3)").arg(Text(point.x()), Text(point.y()), Text(point.z()));
}

// Every setting an array stores of its own, by name.
QMap<QString, QString> StoredFields(const MainArrayController& array)
{
    // Values of different types become text so that one loop can compare them and name the field
    // that differs. It also makes two NaN values equal, as both print as "nan", whereas a
    // comparison of the doubles would fail. A new stored setting needs a line here, or the copy
    // test does not notice when it is lost.
    QMap<QString, QString> fields;
    fields["beamcraft enabled"] = QString::number(array.IsBeamcraftEnabled());
    fields["beamcraft slot"] = QString::number(array.GetCurrentBeamcraftSlotIndex());
    fields["beamcraft warning"] = QString::number(array.IsBeamcraftInWarningState());
    fields["inclinometer enabled"] = QString::number(array.IsTiltmarkEnabled());
    // Only the presence of a device is recorded. The pointer itself has to differ between an array
    // and its copy, which the copy test checks separately.
    fields["inclinometer device"] = QString::number(array.GetTiltmarkDevice() != nullptr);
    fields["single pick point"] = Text(array.GetCenterOfGravity(MainArray_Interface::RiggingListCurrent));
    fields["single pick point at zero degrees"] =
        Text(array.GetCenterOfGravity(MainArray_Interface::RiggingListZeroDegrees));
    // Read once into a local, so the four grab link fields come from the same state of the array.
    const MainArrayMechanics::CompressionGrabLinkData grabLink = array.GetCompressionGrabLinkData();
    fields["grab link chain"] = Text(grabLink.chainLength);
    fields["grab link position"] = Text(grabLink.position);
    fields["grab link position at zero degrees"] = Text(grabLink.positionZeroDegrees);
    fields["grab link cabinet"] = Text(grabLink.loudspeakerNumber);
    fields["compression force"] = Text(array.GetCompressionForce());
    fields["compression mode"] = QString::number(array.IsCompressionModeEnabled());
    fields["delay"] = Text(array.GetDelay());
    fields["delta t"] = Text(array.GetDeltaT());
    // The vector is reduced to its size and its two ends. If it is empty, value() answers 0 for
    // the out-of-range indices 0 and -1, so the text becomes "0 from 0 to 0" and nothing is read
    // out of bounds.
    const QVector<double> frequencies = array.GetFrequencyVector();
    fields["frequencies"] = QStringLiteral("%1 from %2 to %3")
                                .arg(frequencies.size())
                                .arg(Text(frequencies.value(0)), Text(frequencies.value(frequencies.size() - 1)));
    fields["front load"] = Text(array.GetFrontLoad());
    fields["front load at zero degrees"] = Text(array.GetFrontLoadZeroDegrees());
    // HasPrevious() is true on the second array of a pair and false on the first. Comparing it
    // shows that a copied partner is still tied to a first array.
    fields["partner"] = QString::number(array.HasPrevious());
    fields["lowest edge"] = Text(array.GetHeightOfLowestEdge());
    fields["horizontal angle"] = Text(array.GetHorizontalAngle());
    fields["load adapter hole"] = Text(array.GetLoadAdapterHole());
    fields["load adapter position"] = Text(array.GetLoadAdapterPos());
    // The flag chooses between two stored limits: false reads the normal one and true the one for
    // the strict rules. Both are recorded because either can change alone.
    fields["load limit"] = Text(array.GetMaxLoad(false));
    fields["load limit, strict rules"] = Text(array.GetMaxLoad(true));
    fields["compression limit"] = Text(array.GetMaxLoadCompression(false));
    fields["compression limit, strict rules"] = Text(array.GetMaxLoadCompression(true));
    fields["test point minimum distance"] = Text(array.GetMinimumDistancePhaseResponseTestPoint());
    fields["mirror"] = QString::number(array.GetMirror());
    fields["mounting"] = QString::number(int(array.GetMounting()));
    fields["mute"] = QString::number(array.GetMute());
    fields["rear load"] = Text(array.GetRearLoad());
    fields["rear load at zero degrees"] = Text(array.GetRearLoadZeroDegrees());
    // Both cabinet classes are asked for all five switch numbers, including the combinations a
    // class does not have. Those answer -99, so a copy has to reproduce the missing switches too.
    for (int number = 1; number <= 5; ++number)
    {
        fields[QStringLiteral("subwoofer switch %1").arg(number)] =
            QString::number(array.GetSwitch(number, Trevalo::LoudspeakerSub));
        fields[QStringLiteral("top switch %1").arg(number)] =
            QString::number(array.GetSwitch(number, Trevalo::LoudspeakerTop));
    }
    fields["stable"] = QString::number(array.IsStable());
    fields["stacked splay"] = Text(array.GetStackedRiggingHardwareSplay());
    fields["test point"] = Text(array.GetPhaseResponseTestPoint());
    fields["test point at zero degrees"] = Text(array.GetPhaseResponseTestPointAtZeroDegree());
    fields["test point index"] = QString::number(array.GetPhaseResponseTestPointIndex());
    fields["weight"] = Text(array.GetWeight());
    return fields;
}

// How many connections each signal of an object has, by signature.
struct Receivers : QObject
{
    // Walks the meta-object including the inherited methods, so signals of the base classes are
    // counted as well, QObject's own destroyed() among them. The result maps a signature such as
    // "Modified()" to its number of connections.
    static QMap<QByteArray, int> Of(const QObject& object)
    {
        // A pointer to the protected member, formed through this class,
        // may be applied to any object.
        const auto receivers = &Receivers::receivers;
        // Signals without a connection are stored with 0 as well, so the map holds the object's
        // full set of signals and not just the connected ones.
        QMap<QByteArray, int> counts;
        const QMetaObject* meta = object.metaObject();
        for (int i = 0; i < meta->methodCount(); ++i)
        {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            // QObject::receivers() expects the form that the SIGNAL() macro produces, which is the
            // signature with the signal code in front. Without that prefix the string is not
            // recognised as a signal. The map key leaves the code out to stay readable in failure
            // messages.
            const QByteArray signal = QByteArray::number(QSIGNAL_CODE) + method.methodSignature();
            counts.insert(method.methodSignature(), (object.*receivers)(signal.constData()));
        }
        return counts;
    }
};
} // namespace

// The private slots are the tests: Qt Test finds them through the meta-object and calls them in
// the order of declaration, pairing a slot with its _data function by name. No state is kept in
// the class, so a test can be run or moved alone.
class TestMainArray : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once before the first test function, so the registration is in place
    // for every spy and data row that follows.
    void initTestCase() { RegisterSourceGroupMetaTypes(); }

    // A new array plays the bypass slot, as does every cabinet it gets,
    // and stores it as the active slot.
    void newArrayPlaysTheBypassSlot()
    {
        MechanicsFixture fixture;
        // The default descriptor decides which cabinets the array creates. This one gives cabinets
        // that have source points, which the loop below needs: with none, the slot check would
        // pass without looking at anything.
        fixture.mechanicsSeries->defaultDescriptor = fixture.tops;
        const Array array = MakeArray(fixture);
        QCOMPARE(array->GetCurrentBeamcraftSlotIndex(), 0);
        QVERIFY(array->GetCurrentBeamcraftSlotSettings());
        QVERIFY(array->GetCurrentBeamcraftSlotSettings()->IsBypass());
        // The cabinets are added after the slot was read, so the loop checks that a cabinet takes
        // over the array's slot when it joins.
        array->SetLoudspeakerCount(2);
        for (const QSharedPointer<Loudspeaker>& cabinet : array->GetLoudspeakers(false, true))
        {
            QVERIFY(!cabinet->GetSourcePoints().isEmpty());
            for (const SourcePoint* source : cabinet->GetSourcePoints())
                QCOMPARE(source->GetBeamcraftSlotIndex(), 0);
        }
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("MainArray"));
        // The written attribute is checked as well as the getter, because a project file must
        // carry slot 0 explicitly.
        QVERIFY(array->Write(element));
        QCOMPARE(element.attribute(QStringLiteral("BeamcraftSlotIndex")), QStringLiteral("0"));
    }

    void newArrayHangsFromItsFrame()
    {
        MechanicsFixture fixture;
        // No series is set here, so what follows is the state straight after construction: an
        // origin 8.0 high, flown mounting and the mechanics class for it.
        MainArrayController array(&fixture.application, fixture.Services(), true);
        QCOMPARE(array.GetOrigin().z(), 8.0);
        QCOMPARE(array.GetMounting(), Trevalo::MountingFlown);
        QVERIFY(qobject_cast<FlownVerticalArrayMechanics*>(array.GetMechanics()));
        // All six hardware parts exist from the start, whatever the mounting uses, so callers can
        // connect to them without waiting for a series. They begin with id 0.
        const auto elements = array.GetRiggingHardwareElements();
        for (const auto& part : {elements.flyingFrame, elements.frameBetweenSubsAndTops, elements.compressionFrame,
                 elements.stackingFrame, elements.cart, elements.flyingAdapter})
        {
            QVERIFY(part);
            QCOMPARE(part->GetUniqueId(), quint64(0));
        }
        // The second set of parts, for the array at zero degrees, does not exist yet, and the
        // front load belonging to it reads -1.0. The copy test relies on that value to tell a
        // computed load from one never computed.
        QVERIFY(!array.GetRiggingHardwareElementsZeroDegrees().flyingFrame);
        QCOMPARE(array.GetFrontLoadZeroDegrees(), -1.0);
    }

    // Checks one growth step in detail and then the bounds of the count. Loads and sizes are
    // tested only for being finite, or positive where zero would make no sense, while the weight
    // is exact: 20.0 for the frame plus 3 * 42.0 for the cabinets gives 146.0.
    void countGrowsByCopiesAndGivesFiniteLoads()
    {
        MechanicsFixture fixture;
        fixture.top->splaylinks = {Point(-0.5, 0.0, 0.0)};
        const Array array = MakeArray(fixture);
        // Both spies must exist before the count changes. Going from 0 to 3 is one edit: a single
        // signal carries the final count 3, not one signal per cabinet.
        QSignalSpy counted(array.data(), &SourceGroup_Abstract::LoudspeakerCountChanged);
        QSignalSpy parts(array.data(), &MainArrayController::PartsChanged);
        array->SetLoudspeakerCount(3);
        QCOMPARE(array->GetLoudspeakerCount(), 3);
        QCOMPARE(counted.count(), 1);
        QCOMPARE(counted.first().first().toInt(), 3);
        QCOMPARE(parts.count(), 1);
        QCOMPARE(array->GetWeight(), 20.0 + 3 * 42.0);
        // The flying frame leads the rigging list of a flown array, ahead of the cabinets.
        QVERIFY(array->GetRiggingObjects(MainArray_Interface::RiggingListCurrent).first().data()
            == array->GetFlyingFrame());
        QVERIFY(Finite(array->GetFrontLoad()) && Finite(array->GetRearLoad()));
        QVERIFY(Finite(array->GetMaxLoad(false)) && Finite(array->GetMaxLoad(true)));
        QVERIFY(array->GetMaxLoad(false) > 0.0);
        QVERIFY(Finite(array->GetCenterOfGravity(MainArray_Interface::RiggingListCurrent).x()));
        QVERIFY(Finite(array->GetSize().height()) && array->GetSize().height() > 0.0);
        // Too large a count is cut to the limit, so 30 becomes 24. A negative count is treated
        // differently: it is ignored and leaves the 24 in place, where cutting to the lower bound
        // would empty the array.
        array->SetLoudspeakerCount(30);
        QCOMPARE(array->GetLoudspeakerCount(), 24);
        array->SetLoudspeakerCount(-1);
        QCOMPARE(array->GetLoudspeakerCount(), 24);
    }

    // A change of count asks once for the patch to be restored, and setting the same count again
    // asks for nothing. The centre cabinet follows the new length by halving it in whole numbers:
    // 5 / 2 gives index 2, and 2 / 2 gives index 1.
    void countChangeRestoresThePatch()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        QSignalSpy restore(array.data(), &SourceGroup_Abstract::PatchRestorationRequest);
        array->SetLoudspeakerCount(5);
        QCOMPARE(restore.count(), 1);
        QCOMPARE(array->GetCenterLoudspeaker(), array->GetLoudspeakers(false, true).at(2).data());
        array->SetLoudspeakerCount(5);
        QCOMPARE(restore.count(), 1);
        array->SetLoudspeakerCount(2);
        QCOMPARE(array->GetCenterLoudspeaker(), array->GetLoudspeakers(false, true).at(1).data());
    }

    void cabinetEditsWithoutAChannelHandler()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        // No cabinet to copy yet: index 0 is outside the empty list.
        QVERIFY(array->InsertLoudspeaker(0, -1).IsError());
        // A first argument of -1 names no cabinet to copy, so the insertion works on an empty list
        // and the new cabinet comes from the series.
        QVERIFY(!array->InsertLoudspeaker(-1, -1).IsError());
        QCOMPARE(array->GetLoudspeakerCount(), 1);
        // Index 5 is past the single cabinet. The refusal has to bring a message, as the caller
        // has nothing else to show the user.
        const Trevalo::ReturnData outside = array->InsertLoudspeaker(5, -1);
        QVERIFY(outside.IsError());
        QVERIFY(!outside.message.isEmpty());
        // Here the first index is valid and the second, 7, lies outside the list. The count below
        // proves that a refused call leaves the list untouched.
        QVERIFY(array->InsertLoudspeaker(0, 7).IsError());
        QCOMPARE(array->GetLoudspeakerCount(), 1);
        array->AddLoudspeaker(-1, 0);
        QCOMPARE(array->GetLoudspeakerCount(), 2);
        // Without a series there is nothing to build a cabinet from, so even the call that worked
        // above returns an error.
        MainArrayController noSeries(&fixture.application, fixture.Services(), true);
        QVERIFY(noSeries.InsertLoudspeaker(-1, -1).IsError());
    }

    // Changes made on the first array must arrive at its partner. A count of 4 gives 4 on both
    // sides, and the list of both sides together, requested by the first argument of
    // GetLoudspeakers(), holds 8. The horizontal angle arrives with its sign reversed, 10.0
    // becoming -10.0, because the two sides mirror each other.
    void pairFollowsTheFirstArray()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        array->SetPair(true);
        array->SetLoudspeakerCount(4);
        QVERIFY(array->GetNext());
        QCOMPARE(array->GetNext()->GetLoudspeakerCount(), 4);
        QCOMPARE(array->GetLoudspeakers(true, true).size(), 8);
        array->SetHorizontalAngle(10.0);
        QCOMPARE(array->GetNext()->GetHorizontalAngle(), -10.0);
        // Shrinking is tested as well as growing, since removing cabinets from the partner is a
        // step of its own.
        array->SetLoudspeakerCount(2);
        QCOMPARE(array->GetNext()->GetLoudspeakerCount(), 2);
        QVERIFY(array->GetNext()->HasPrevious());
    }

    // The two rows differ only in the sign of y and share the same expected positions, so the sign
    // passed in must not decide which side the first array takes.
    void pairStandsMirrored_data()
    {
        QTest::addColumn<double>("y");
        QTest::newRow("positive y") << 5.0;
        QTest::newRow("negative y") << -5.0;
    }

    // The first array of a pair stands at negative y and its partner at the same distance on the
    // positive side. SetOrigin() with y = 5.0 therefore ends at -5.0 for the array and 5.0 for the
    // partner, and y = -5.0 gives the same result.
    void pairStandsMirrored()
    {
        QFETCH(double, y);
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(2);
        // The pair is formed after the cabinets were added, so the partner has to take over an
        // existing count instead of following a change.
        array->SetPair(true);
        array->SetOrigin(Point(1.0, y, 8.0));
        QCOMPARE(array->GetOrigin().y(), -5.0);
        QCOMPARE(array->GetNext()->GetOrigin().y(), 5.0);
        QCOMPARE(array->GetNext()->GetLoudspeakerCount(), 2);
        // The ids must differ unless the array still has id 0, the value that stands for no id
        // given yet.
        QVERIFY(array->GetNext()->GetUniqueId() != array->GetUniqueId() || array->GetUniqueId() == 0);
        QVERIFY(array->GetNext()->GetMirror() != array->GetMirror());
        QSignalSpy origin(array.data(), &SourceGroup_Abstract::OriginChanged);
        // Each coordinate moves by 0.0005, which is too little to count as a move, so no signal
        // goes out. Without such a tolerance, rounding in a repeated edit would trigger new
        // calculations.
        array->SetOrigin(Point(1.0005, -5.0005, 8.0005));
        QCOMPARE(origin.count(), 0);
        // The coordinate is limited rather than refused: 2000.0 becomes 1770.0.
        array->SetOrigin(Point(2000.0, -5.0, 8.0));
        QCOMPARE(array->GetOrigin().x(), 1770.0);
        QSignalSpy mute(array.data(), &MainArrayController::MuteChanged);
        // Muting the partner is reported by the first array, once, so a listener needs to watch
        // only the first array of a pair.
        array->GetNext()->SetMute(true);
        QCOMPARE(mute.count(), 1);
    }

    // A move takes one entry out and puts it in again, which shifts the entries in between by one.
    // Moving 2 to 5 shifts 3, 4 and 5 down, so active slot 4 becomes 3. Moving 6 to 1 shifts 1 to
    // 5 up, so active slot 3 becomes 4. Moving 6 to 8 leaves slot 3 alone, as it lies outside the
    // span.
    void movedSlotsKeepTheActiveSlot_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("activeAfter");
        QTest::newRow("the active slot moves along") << 2 << 5 << 2 << 5;
        QTest::newRow("a slot moves past the active one") << 2 << 5 << 4 << 3;
        QTest::newRow("a slot moves before the active one") << 6 << 1 << 3 << 4;
        QTest::newRow("the active slot is not touched") << 6 << 8 << 3 << 3;
        QTest::newRow("bypass active, stays") << 1 << 9 << 0 << 0;
    }

    // The active slot has to follow its settings and not keep its number. The list is captured
    // before the move, so the test can find the same settings again at their new place and compare
    // the stored index with it.
    void movedSlotsKeepTheActiveSlot()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, active);
        QFETCH(int, activeAfter);
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(2);
        array->SetPair(true);
        array->SetCurrentBeamcraftSlotIndex(active);
        const auto before = array->GetBeamcraftSlotSettingsList();
        // The array has a partner here, yet a single move signal is expected.
        QSignalSpy moved(array.data(), &MainArrayController::BeamcraftSlotMoved);
        QVERIFY(!array->MoveBeamcraftSlot(from, to).IsError());
        QCOMPARE(moved.count(), 1);
        const auto after = array->GetBeamcraftSlotSettingsList();
        QCOMPARE(after.at(to), before.at(from));
        // This line ties both lists together: the settings that were active before must be found
        // at the new active index.
        QCOMPARE(after.at(activeAfter), before.at(active));
        QCOMPARE(array->GetCurrentBeamcraftSlotIndex(), activeAfter);
        // Slot 0 is the bypass slot and keeps its place whatever moves behind it.
        QCOMPARE(after.first(), before.first());
    }

    // Slot 0 can be neither the source nor the target of a move. The third call tests the upper
    // end: 9 is accepted as a target in the rows above, and 10 is refused. Comparing the whole
    // list shows that a refused move changes no entry.
    void bypassSlotDoesNotMove()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        const auto before = array->GetBeamcraftSlotSettingsList();
        QVERIFY(array->MoveBeamcraftSlot(0, 3).IsError());
        QVERIFY(array->MoveBeamcraftSlot(3, 0).IsError());
        QVERIFY(array->MoveBeamcraftSlot(3, 10).IsError());
        QCOMPARE(array->GetBeamcraftSlotSettingsList(), before);
    }

    // The series has to offer the mode and supply a descriptor for the compression frame before
    // the array is made. Once the mode is on, the compression frame closes the rigging list, the
    // weight is 20.0 + 126.0 + 30.0 + 7.5 = 183.5, and a second list for zero degrees exists with
    // the same length as the current one.
    void compressionModeHangsTheGrabLink()
    {
        MechanicsFixture fixture;
        fixture.mechanicsSeries->compressionMode = true;
        fixture.mechanicsSeries->compressionFrame = fixture.compressionDescriptor;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(3);
        QVERIFY(array->SupportsCompressionMode());
        QSignalSpy enabled(array.data(), &MainArrayController::CompressionModeEnabledChanged);
        array->SetCompressionModeEnabled(true, false);
        QCOMPARE(enabled.count(), 1);
        QVERIFY(array->IsCompressionModeEnabled());
        const auto list = array->GetRiggingObjects(MainArray_Interface::RiggingListCurrent);
        QVERIFY(list.last().data() == array->GetCompressionFrame());
        // Frame, three cabinets, compression frame and the grab link's set.
        QCOMPARE(array->GetWeight(), 20.0 + 3 * 42.0 + 30.0 + 7.5);
        QCOMPARE(array->GetRiggingObjects(MainArray_Interface::RiggingListZeroDegrees).size(), list.size());
        QVERIFY(Finite(array->GetFrontLoadZeroDegrees()) && Finite(array->GetRearLoadZeroDegrees()));
        QVERIFY(Finite(array->GetGrabLinkPosition(MainArray_Interface::RiggingListCurrent).z()));
        QVERIFY(Finite(array->GetCenterOfGravity(MainArray_Interface::RiggingListZeroDegrees).x()));
        // A stacked array cannot be in compression mode, so the remount has to switch the mode off
        // by itself.
        array->SetMounting(Trevalo::MountingStacked);
        QVERIFY(!array->IsCompressionModeEnabled());
    }

    // The series allows the mode here but the mounting does not, so the request to enable it is
    // dropped.
    void compressionModeOnlyWhereTheMountingAllowsIt()
    {
        MechanicsFixture fixture;
        fixture.mechanicsSeries->compressionMode = true;
        const Array array = MakeArray(fixture);
        array->SetMounting(Trevalo::MountingFlownHorizontal);
        QSignalSpy enabled(array.data(), &MainArrayController::CompressionModeEnabledChanged);
        array->SetCompressionModeEnabled(true, false);
        QCOMPARE(enabled.count(), 0);
        QVERIFY(!array->IsCompressionModeEnabled());
        // The second argument asks for the signal even when nothing changes. The signal carries
        // the state in effect, false, and not the requested true, so a control that was just
        // ticked can set itself back.
        array->SetCompressionModeEnabled(true, true);
        QCOMPARE(enabled.count(), 1);
        QCOMPARE(enabled.first().first().toBool(), false);
    }

    // Cart of 0.9 m depth with an outrigger boundary of 1.8 m by 1.5 m.
    void outriggerCornersOfACart()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        // An array that is still flown has no outriggers and answers with an empty list. The
        // mounting has to change first, and the origin is set after it because a remount moves the
        // array.
        QVERIFY(array->GetOutriggersBoundaryMaxSizePoints().isEmpty());
        array->SetMounting(Trevalo::MountingStackedCart);
        array->SetOrigin(Point(1.0, -2.0, 0.0));
        const QList<Point> corners = array->GetOutriggersBoundaryMaxSizePoints();
        QCOMPARE(corners.size(), 4);
        // Half the cart depth, 0.45, is taken off the origin's x, which gives x0 = 0.55. From
        // there the boundary reaches 0.9 to either side in x and 0.75 in y around -2.0. Corner 0
        // is (-0.35, -2.75) and corner 2, diagonally opposite, is (1.45, -1.25). Checking these
        // two fixes the size and the order of the list.
        const double x0 = 1.0 - 0.45;
        QVERIFY(std::abs(corners.at(0).x() - (x0 - 0.9)) < 1e-9 && std::abs(corners.at(0).y() - (-2.0 - 0.75)) < 1e-9);
        QVERIFY(std::abs(corners.at(2).x() - (x0 + 0.9)) < 1e-9 && std::abs(corners.at(2).y() - (-2.0 + 0.75)) < 1e-9);
    }

    // With subwoofers in the array the adapter is not permitted, its type text is empty and the
    // position for the project file is -2.0. The variables start at 0.0, so the -2.0 must have
    // been written by the call.
    void flyingAdapterIsRefusedWithSubwoofers()
    {
        MechanicsFixture fixture;
        fixture.mechanicsSeries->defaultDescriptor = fixture.sub;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(2);
        double position = 0.0;
        double hole = 0.0;
        array->GetFlyingAdapterPickpointsForProjectFile(position, hole);
        QCOMPARE(position, -2.0);
        QVERIFY(!array->FlyingAdapterPermitted());
        QVERIFY(!array->SupportsCablefit());
        QCOMPARE(array->GetAdapterTypeString(), QString());
    }

    // The lists follow the array's own cabinet order. A flown array numbers them 1, 2, 3, and a
    // stacked one 3, 2, 1, so there the last cabinet in the list is number 1. A horizontal pair
    // adds L or R in front and counts upwards on both sides. An empty partner list stands for an
    // array without a pair.
    void positionLabels_data()
    {
        QTest::addColumn<int>("mounting");
        QTest::addColumn<bool>("pair");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("partnerLabels");
        QTest::newRow("flown counts from the top")
            << int(Trevalo::MountingFlown) << false << QStringList{"1", "2", "3"} << QStringList{};
        QTest::newRow("stacked counts from the ground")
            << int(Trevalo::MountingStacked) << false << QStringList{"3", "2", "1"} << QStringList{};
        QTest::newRow("horizontal pair reads 1 to n on both sides")
            << int(Trevalo::MountingFlownHorizontal) << true << QStringList{"L1", "L2", "L3"}
            << QStringList{"R1", "R2", "R3"};
    }

    void positionLabels()
    {
        QFETCH(int, mounting);
        QFETCH(bool, pair);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, partnerLabels);
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        // The mounting comes before the count because a remount removes the cabinets. The pair is
        // also set first, so the labels are checked on cabinets that arrive with both settings
        // already in place.
        array->SetMounting(static_cast<Trevalo::Mounting>(mounting));
        array->SetPair(pair);
        array->SetLoudspeakerCount(3);
        QStringList placed;
        for (const auto& cabinet : array->GetLoudspeakers(false, true))
            placed.append(cabinet->GetPositionLabel());
        QCOMPARE(placed, labels);
        QStringList partner;
        // Without a pair GetNext() is null. The list then stays empty and matches the empty
        // expectation of that row.
        if (array->GetNext())
        {
            for (const auto& cabinet : array->GetNext()->GetLoudspeakers(false, true))
                partner.append(cabinet->GetPositionLabel());
        }
        QCOMPARE(partner, partnerLabels);
    }

    // Six steps raise the level to 6.0, and each step signals once. The seventh call, which
    // differs in its last argument, moves no level and sends no signal. The first and the last
    // cabinet are both read, so a limit applied to part of the array would show.
    void relativeLevelStaysInItsRange()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(2);
        QSignalSpy level(array.data(), &MainArrayController::LevelChanged);
        const Trevalo::DescriptorTypeFlags all(Trevalo::DescriptorAll);
        for (int i = 0; i < 6; ++i)
            array->SetRelativeLevel(all, true, true);
        QCOMPARE(array->GetLoudspeakers(false, true).first()->GetLevel(), 6.0);
        QCOMPARE(level.count(), 6);
        array->SetRelativeLevel(all, true, false);
        QCOMPARE(level.count(), 6);
        QCOMPARE(array->GetLoudspeakers(false, true).last()->GetLevel(), 6.0);
    }

    // A switch the class does not have answers -99, which cannot be taken for the off position 0.
    // Switch 3, for example, gives -99 for subwoofers and 0 for tops.
    void switches_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("sub");
        QTest::addColumn<int>("value");
        QTest::newRow("sub CUT") << 1 << true << 0;
        QTest::newRow("sub has no coupling") << 3 << true << -99;
        QTest::newRow("top has no alternate dispersion") << 2 << false << -99;
        QTest::newRow("top coupling") << 3 << false << 0;
        QTest::newRow("top contour mid") << 5 << false << 0;
    }

    // The array stays without cabinets here, so the answers come from the array itself. Writing
    // the value 0 that is already stored is silent, while writing 1 signals once and can be read
    // back.
    void switches()
    {
        QFETCH(int, number);
        QFETCH(bool, sub);
        QFETCH(int, value);
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        const Trevalo::LoudspeakerTypeFlags type(sub ? Trevalo::LoudspeakerSub : Trevalo::LoudspeakerTop);
        QCOMPARE(array->GetSwitch(number, type), value);
        QSignalSpy changed(array.data(), &MainArrayController::SwitchChanged);
        // The contour switch is stored even without cabinets of the class.
        constexpr int lowContour = 4;
        array->SetSwitch(lowContour, 0, type);
        QCOMPARE(changed.count(), 0);
        array->SetSwitch(lowContour, 1, type);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(array->GetSwitch(lowContour, type), 1);
    }

    // The angle set on the array reaches the frame and the first cabinet. A further 0.0005 is
    // below the tolerance and sends no signal.
    void verticalAngleTiltsTheFrame()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(2);
        QSignalSpy tilted(array.data(), &MainArrayController::VerticalAngleChanged);
        array->SetVerticalAngle(3.0);
        QCOMPARE(tilted.count(), 1);
        QCOMPARE(array->GetRiggingHardwareVerticalAngle(), 3.0);
        QCOMPARE(array->GetLoudspeakers(false, true).first()->GetVerticalAngle(), 3.0);
        array->SetVerticalAngle(3.0005);
        QCOMPARE(tilted.count(), 1);
        // A stacked array takes no vertical angle: the call with 5.0 sends no signal and the
        // hardware reads 0.0. The count of 1 also shows that the remount reports no tilt of its
        // own.
        array->SetMounting(Trevalo::MountingStacked);
        array->SetVerticalAngle(5.0);
        QCOMPARE(tilted.count(), 1);
        QCOMPARE(array->GetRiggingHardwareVerticalAngle(), 0.0);
    }

    void stackedSplayMustBeOffered()
    {
        MechanicsFixture fixture;
        // The series answers its offset for an array without subwoofers.
        fixture.mechanicsSeries->splayOffsetWithBase = -6.0;
        const Array array = MakeArray(fixture);
        array->SetMounting(Trevalo::MountingStacked);
        // The series gives -6.0 and the array answers 6.0, so the offset arrives with its sign
        // reversed.
        QCOMPARE(array->GetStackedRiggingHardwareSplay(), 6.0);
        QSignalSpy splay(array.data(), &MainArrayController::StackedRiggingHardwareSplayChanged);
        // A splay of 2.5 is refused while the series does not list it. After the list is changed,
        // the same call on the same array succeeds, so the offered values are read from the series
        // at each call and not kept by the array.
        array->SetStackedRiggingHardwareSplay(2.5);
        QCOMPARE(splay.count(), 0);
        fixture.mechanicsSeries->stackedSplays = {0.0, 2.5};
        array->SetStackedRiggingHardwareSplay(2.5);
        QCOMPARE(splay.count(), 1);
        QCOMPARE(array->GetStackedRiggingHardwareSplay(), 2.5);
    }

    // A released partner is not destroyed inside SetPair(), where calls to it may still be under
    // way, but later by a deferred delete event.
    void releasedPartnerDiesInTheEventLoop()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        array->SetPair(true);
        // The QPointer watches the partner without owning it and turns null when it is destroyed.
        // Holding the shared pointer from GetNext() instead would keep the partner alive and the
        // last check could never pass.
        QPointer<MainArrayController> partner = array->GetNext().data();
        array->SetPair(false);
        QVERIFY(partner);
        // No event loop runs during the test, so the deferred delete has to be delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!partner);
    }

    // A change of mounting empties the array, moves its origin to the height for the new mounting
    // and replaces the mechanics object, so a pointer from GetMechanics() must not be kept across
    // it. Setting the present mounting again does nothing and sends no second signal.
    void remountingEmptiesAndMovesTheArray()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(3);
        QSignalSpy mounted(array.data(), &MainArrayController::MountingChanged);
        array->SetMounting(Trevalo::MountingStacked);
        QCOMPARE(mounted.count(), 1);
        QCOMPARE(array->GetLoudspeakerCount(), 0);
        QCOMPARE(array->GetOrigin().z(), 0.0);
        QVERIFY(qobject_cast<StackedVerticalArrayMechanics*>(array->GetMechanics()));
        array->SetMounting(Trevalo::MountingStacked);
        QCOMPARE(mounted.count(), 1);
        array->SetLoudspeakerCount(3);
        // The weight shows which mountings carry the frame. Three stacked cabinets weigh 126.0
        // without it, four flown horizontally 20.0 + 168.0 = 188.0, two stacked horizontally 84.0,
        // and two flown 20.0 + 84.0 = 104.0.
        QCOMPARE(array->GetWeight(), 3 * 42.0);
        QVERIFY(Finite(array->GetHeightOfLowestEdge()));
        array->SetMounting(Trevalo::MountingFlownHorizontal);
        array->SetLoudspeakerCount(4);
        QCOMPARE(array->GetWeight(), 20.0 + 4 * 42.0);
        array->SetMounting(Trevalo::MountingStackedHorizontal);
        array->SetLoudspeakerCount(2);
        QCOMPARE(array->GetWeight(), 2 * 42.0);
        // Going back to flown restores the height of 8.0, so the move to the ground at the first
        // remount is undone.
        array->SetMounting(Trevalo::MountingFlown);
        QCOMPARE(array->GetOrigin().z(), 8.0);
        array->SetLoudspeakerCount(2);
        QCOMPARE(array->GetWeight(), 20.0 + 2 * 42.0);
    }

    // A mounting the series does not offer changes nothing: no signal, the
    // cabinets and the origin stay; one it offers is taken.
    void onlyOfferedMountingsAreTaken_data()
    {
        // The mounting is stored as an int so that a row can also hold 9, a number for which there
        // is no mounting.
        QTest::addColumn<int>("mounting");
        QTest::addColumn<bool>("taken");
        QTest::newRow("stacked where the series offers flown and the cart") << int(Trevalo::MountingStacked) << false;
        QTest::newRow("flown horizontal, not offered either") << int(Trevalo::MountingFlownHorizontal) << false;
        QTest::newRow("a number outside the mountings") << 9 << false;
        QTest::newRow("the cart, which the series offers") << int(Trevalo::MountingStackedCart) << true;
    }

    void onlyOfferedMountingsAreTaken()
    {
        QFETCH(int, mounting);
        QFETCH(bool, taken);
        MechanicsFixture fixture;
        // The offered mountings are narrowed before the array is made. Flown stays in the list
        // because it is what the array starts with.
        fixture.mechanicsSeries->mountings = {Trevalo::MountingFlown, Trevalo::MountingStackedCart};
        const Array array = MakeArray(fixture);
        array->SetPair(true);
        array->SetLoudspeakerCount(3);
        QSignalSpy mounted(array.data(), &MainArrayController::MountingChanged);
        array->SetMounting(static_cast<Trevalo::Mounting>(mounting));
        // A refused row expects the starting state throughout: flown, three cabinets, height 8.0
        // and no signal. The accepted row expects the opposite of each: the cart, an empty array,
        // height 0.0 and one signal. The partner must agree with the first array in both cases.
        const int expected = taken ? mounting : int(Trevalo::MountingFlown);
        QCOMPARE(int(array->GetMounting()), expected);
        QCOMPARE(int(array->GetNext()->GetMounting()), expected);
        QCOMPARE(mounted.count(), taken ? 1 : 0);
        QCOMPARE(array->GetLoudspeakerCount(), taken ? 0 : 3);
        QCOMPARE(array->GetOrigin().z(), taken ? 0.0 : 8.0);
    }

    // The series change applies the new series' mounting while the old
    // series is still the array's: a mounting only the new one offers.
    void seriesChangeTakesTheMountingOfTheNewSeries_data()
    {
        // Two rows show that the result is not simply the old mounting or the new default. Stacked
        // horizontal is missing from the new series and becomes stacked, although that series
        // defaults to flown. In the second row flown is still on offer, yet the new default, flown
        // horizontal, replaces it.
        QTest::addColumn<int>("before");
        QTest::addColumn<QList<Trevalo::Mounting>>("oldMountings");
        QTest::addColumn<QList<Trevalo::Mounting>>("newMountings");
        QTest::addColumn<int>("newDefault");
        QTest::addColumn<int>("after");
        QTest::newRow("stacked horizontal becomes stacked")
            << int(Trevalo::MountingStackedHorizontal)
            << QList<Trevalo::Mounting>{Trevalo::MountingFlown, Trevalo::MountingStackedHorizontal}
            << QList<Trevalo::Mounting>{Trevalo::MountingFlown, Trevalo::MountingStacked} << int(Trevalo::MountingFlown)
            << int(Trevalo::MountingStacked);
        QTest::newRow("another default mounting is taken")
            << int(Trevalo::MountingFlown) << QList<Trevalo::Mounting>{Trevalo::MountingFlown, Trevalo::MountingStacked}
            << QList<Trevalo::Mounting>{Trevalo::MountingFlownHorizontal, Trevalo::MountingFlown}
            << int(Trevalo::MountingFlownHorizontal) << int(Trevalo::MountingFlownHorizontal);
        QTest::newRow("a mounting the new series lacks becomes its first")
            << int(Trevalo::MountingStacked)
            << QList<Trevalo::Mounting>{Trevalo::MountingFlown, Trevalo::MountingStacked}
            << QList<Trevalo::Mounting>{Trevalo::MountingFlownInstall, Trevalo::MountingFlown}
            << int(Trevalo::MountingFlown) << int(Trevalo::MountingFlown);
    }

    void seriesChangeTakesTheMountingOfTheNewSeries()
    {
        QFETCH(int, before);
        QFETCH(QList<Trevalo::Mounting>, oldMountings);
        QFETCH(QList<Trevalo::Mounting>, newMountings);
        QFETCH(int, newDefault);
        QFETCH(int, after);
        MechanicsFixture fixture;
        fixture.mechanicsSeries->mountings = oldMountings;
        const Array array = MakeArray(fixture);
        array->SetPair(true);
        // The starting mounting has to be one the old series offers, or it would be refused. The
        // check on the next line makes sure the series change begins from the intended state.
        array->SetMounting(static_cast<Trevalo::Mounting>(before));
        QCOMPARE(int(array->GetMounting()), before);
        // The fixture's owner object is the parent and deletes the series. That happens after the
        // array is gone, because the array was declared after the fixture.
        auto* other = new MechanicsSeries(&fixture.owner);
        other->descriptors = {fixture.top};
        other->defaultDescriptor = fixture.top;
        other->flyingFrame = fixture.frameDescriptor;
        other->mountings = newMountings;
        other->defaultMounting = static_cast<Trevalo::Mounting>(newDefault);
        array->SetLoudspeakerSeries(other);
        QCOMPARE(array->GetLoudspeakerSeries(), other);
        QCOMPARE(int(array->GetMounting()), after);
        QCOMPARE(int(array->GetNext()->GetMounting()), after);
    }

    // A new series replaces the cabinets by its own model and applies its own limit. Three
    // cabinets become two because maxCount is 2, and with the same frame the weight is 20.0 + 2 *
    // 30.0 = 80.0.
    void newSeriesMapsTheCabinets()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(3);
        auto* other = new MechanicsSeries(&fixture.owner);
        auto* otherTop = new FakeDescriptor(
            QStringLiteral("Other-Top"), Trevalo::LoudspeakerTop | Trevalo::LoudspeakerNarrowDispersion, other);
        otherTop->weight = 30.0;
        other->descriptors = {otherTop};
        other->defaultDescriptor = otherTop;
        other->flyingFrame = fixture.frameDescriptor;
        other->maxCount = 2;
        // Created after the first series was set, so the spy counts the exchange alone. The signal
        // comes once, even though cabinets were replaced and removed on the way.
        QSignalSpy changed(array.data(), &SourceGroup_Abstract::LoudspeakerSeriesChanged);
        array->SetLoudspeakerSeries(other);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(array->GetLoudspeakerCount(), 2);
        for (const auto& cabinet : array->GetLoudspeakers(false, true))
            QCOMPARE(cabinet->GetDescriptor(), otherTop);
        QCOMPARE(array->GetWeight(), 20.0 + 2 * 30.0);
    }

    // Only the strict limit moves, from 20.0 to 35.0, while the normal one stays at 10.0. The
    // signal must still be sent, so the array has to compare each limit and not just the first.
    void loadBeamChangeShowsEveryMovedLimit()
    {
        MechanicsFixture fixture;
        fixture.mechanicsSeries->ownLoadLimits = true;
        fixture.mechanicsSeries->ownLimits = {{"loadLimit", 10.0}, {"loadLimitBGV", 20.0}};
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(2);
        QCOMPARE(array->GetMaxLoad(true), 20.0);
        // Changing the series' numbers does not reach the array by itself. The limits are worked
        // out again when the load beam moves, which happens below once the spies are listening.
        fixture.mechanicsSeries->ownLimits = {{"loadLimit", 10.0}, {"loadLimitBGV", 35.0}};
        QSignalSpy calculating(array.data(), &MainArrayController::CalculationChanged);
        QSignalSpy pickpoints(array.data(), &MainArrayController::FlyingFramePickpointsChanged);
        QSignalSpy limits(array.data(), &MainArrayController::LoadLimitsChanged);
        array->GetFlyingFrame()->SetLoadBeamPosition(QStringLiteral("front"));
        // The calculation signals come as a pair around the work, first with true and then with
        // false, so a listener can show a busy state and is sure to be released from it.
        QCOMPARE(calculating.count(), 2);
        QCOMPARE(calculating.at(0).first().toBool(), true);
        QCOMPARE(calculating.at(1).first().toBool(), false);
        QVERIFY(pickpoints.count() >= 1);
        QCOMPARE(limits.count(), 1);
        QCOMPARE(array->GetMaxLoad(true), 35.0);
        // The series' map has no entry for the compression limits, and the missing value reads as
        // 0.0.
        QCOMPARE(array->GetMaxLoadCompression(false), 0.0);
    }

    // A change of 0.0005 stays silent and one of 0.001 is reported, so the threshold itself counts
    // as a change. The other two rows alter one further limit each while the rest stay the same,
    // which fails if a limit is left out of the comparison.
    void limitsSignalChangesFromAThousandth_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("change");
        QTest::addColumn<int>("emitted");
        QTest::newRow("half a thousandth is silent") << "loadLimit" << 0.0005 << 0;
        QTest::newRow("a thousandth is shown") << "loadLimit" << 0.001 << 1;
        QTest::newRow("the BGV limit alone is shown") << "loadLimitBGV" << 0.5 << 1;
        QTest::newRow("a compression limit alone is shown") << "limitBGVCompressionMode" << 2.0 << 1;
    }

    void limitsSignalChangesFromAThousandth()
    {
        QFETCH(QString, key);
        QFETCH(double, change);
        QFETCH(int, emitted);
        MechanicsFixture fixture;
        fixture.mechanicsSeries->ownLoadLimits = true;
        fixture.mechanicsSeries->ownLimits = {{"loadLimit", 10.0}, {"loadLimitBGV", 20.0},
            {"limitCompressionMode", 30.0}, {"limitBGVCompressionMode", 40.0}};
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(1);
        // One entry is raised after the array has worked out its limits, for example loadLimit
        // from 10.0 to 10.001. UpdateLoadLimits() then compares the new values with the stored
        // ones.
        fixture.mechanicsSeries->ownLimits[key] = fixture.mechanicsSeries->ownLimits.value(key).toDouble() + change;
        QSignalSpy limits(array.data(), &MainArrayController::LoadLimitsChanged);
        array->UpdateLoadLimits();
        QCOMPARE(limits.count(), emitted);
    }

    // NaN compares false with everything, so a check such as "load greater than limit" would never
    // trip and the limit would look kept. The array therefore turns it into -1.0, and the
    // description says that the load is not computable.
    void uncomputableLimitIsNeverReadAsOk()
    {
        MechanicsFixture fixture;
        fixture.mechanicsSeries->ownLoadLimits = true;
        fixture.mechanicsSeries->ownLimits = {{"loadLimit", std::nan("")}, {"loadLimitBGV", -1.0}};
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(1);
        QCOMPARE(array->GetMaxLoad(false), -1.0);
        QCOMPARE(array->GetLimitDescription(false, MainArrayController::LoadLimitModeNormal),
            QStringLiteral("Load not computable"));
    }

    // Pairs a source with the summary signal it must raise. A source may appear twice with
    // different targets: "pair" raises both MechanicsChanged() and SplRecalculationNeeded(), and
    // each combination is a row of its own.
    void relays_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QByteArray>("relayed");
        // SIGNAL() puts a code character in front of the signature. QSignalSpy needs it, while the
        // row name drops it with mid(1).
        const QByteArray mechanics = SIGNAL(MechanicsChanged());
        const QByteArray spl = SIGNAL(SplRecalculationNeeded());
        const QByteArray acoustic = SIGNAL(AcousticChanged());
        const QByteArray modified = SIGNAL(Modified());
        const QByteArray pickpoints = SIGNAL(FlyingFramePickpointsChanged());
        const QList<QPair<QString, QByteArray>> rows{{"frame moved", pickpoints}, {"origin", mechanics},
            {"horizontal angle", mechanics}, {"vertical angle", mechanics}, {"series", mechanics}, {"count", mechanics},
            {"mounting", mechanics}, {"pair", mechanics}, {"compression mode", mechanics}, {"pair", spl},
            {"level", spl}, {"switch", spl}, {"mirror", spl}, {"beamcraft", spl}, {"beamcraft slot", spl},
            {"beamcraft data", spl}, {"delay", spl}, {"spl", acoustic}, {"delay", acoustic}, {"mute", modified},
            {"name", modified}, {"frame", modified}, {"adapter", modified}, {"compression frame", modified},
            {"frame between", modified}, {"cart", modified}, {"stacking frame", modified}, {"tiltmark", modified}};
        for (const auto& row : rows)
            QTest::newRow(qPrintable(row.first + " -> " + QString::fromLatin1(row.second.mid(1))))
                << row.first << row.second;
    }

    // Each source signal of the wiring is relayed once as its summary
    // signal; the array's own source signals are emitted directly.
    void relays()
    {
        // The array has no series and no cabinets, so the wiring under test is what the
        // constructor sets up.
        QFETCH(QString, source);
        QFETCH(QByteArray, relayed);
        MechanicsFixture fixture;
        MainArrayController array(&fixture.application, fixture.Services(), true);
        const auto parts = array.GetRiggingHardwareElements();
        QSignalSpy spy(&array, relayed.constData());
        // Each lambda raises one source signal. They capture by reference and run while the array
        // and its parts are still in scope.
        const QHash<QString, std::function<void()>> sources{
            {"frame moved", [&] { emit parts.flyingFrame->MountingPointChanged(); }},
            {"origin", [&] { emit array.OriginChanged(Point()); }},
            {"horizontal angle", [&] { emit array.HorizontalAngleChanged(1.0); }},
            {"vertical angle", [&] { emit array.VerticalAngleChanged(1.0); }},
            {"series", [&] { emit array.LoudspeakerSeriesChanged(nullptr); }},
            {"count", [&] { emit array.LoudspeakerCountChanged(1); }},
            {"mounting", [&] { emit array.MountingChanged(Trevalo::MountingStacked); }},
            {"pair", [&] { emit array.PairChanged(true); }},
            {"compression mode", [&] { emit array.CompressionModeEnabledChanged(true); }},
            {"level", [&] { emit array.LevelChanged(); }}, {"switch", [&] { emit array.SwitchChanged(1, 1); }},
            {"mirror", [&] { emit array.MirrorChanged(true); }},
            {"beamcraft", [&] { emit array.BeamcraftEnabledChanged(true); }},
            {"beamcraft slot", [&] { emit array.BeamcraftSlotNumberChanged(2); }},
            {"beamcraft data", [&] { emit array.BeamcraftDataChanged(); }},
            {"delay", [&] { emit array.DelayChanged(0.01); }}, {"spl", [&] { emit array.SplRecalculationNeeded(); }},
            {"mute", [&] { emit array.MuteChanged(true); }}, {"name", [&] { emit array.NameChanged("Main"); }},
            {"frame", [&] { emit parts.flyingFrame->Modified(); }},
            {"adapter", [&] { emit parts.flyingAdapter->Modified(); }},
            {"compression frame", [&] { emit parts.compressionFrame->Modified(); }},
            {"frame between", [&] { emit parts.frameBetweenSubsAndTops->Modified(); }},
            {"cart", [&] { emit parts.cart->Modified(); }},
            {"stacking frame", [&] { emit parts.stackingFrame->Modified(); }},
            {"tiltmark", [&] { emit array.TiltmarkEnabledChanged(true); }}};
        // An unknown name would make value() return an empty std::function, and calling that
        // throws. The check turns a mistyped row into a readable failure.
        QVERIFY(sources.contains(source));
        sources.value(source)();
        // Exactly one, because a doubled connection would repeat the work behind it. The delay
        // shows how that can happen: it raises SplRecalculationNeeded(), which in turn raises
        // AcousticChanged(), so a further direct connection from delay to AcousticChanged() would
        // make two.
        QCOMPARE(spy.count(), 1);
    }

    // The last column is the count expected when the array is a partner. With 0 the cabinet's
    // signal stops at a partner, and with 1 the partner passes it on as well. The first array of a
    // pair is expected to relay every row once.
    void cabinetRelays_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QByteArray>("relayed");
        QTest::addColumn<int>("countInPartner");
        QTest::newRow("splay -> mechanics") << "splay" << QByteArray(SIGNAL(MechanicsChanged())) << 0;
        QTest::newRow("splay -> splay") << "splay" << QByteArray(SIGNAL(LoudspeakerSplayAngleChanged())) << 0;
        QTest::newRow("delay -> level") << "delay" << QByteArray(SIGNAL(LoudspeakerLevelChanged())) << 0;
        QTest::newRow("level -> level") << "level" << QByteArray(SIGNAL(LoudspeakerLevelChanged())) << 0;
        QTest::newRow("spl -> spl") << "spl" << QByteArray(SIGNAL(SplRecalculationNeeded())) << 0;
        QTest::newRow("modified -> modified") << "modified" << QByteArray(SIGNAL(Modified())) << 0;
        QTest::newRow("unneeded channel reaches a partner too")
            << "unneeded" << QByteArray(SIGNAL(AmplifierChannelUnneededByLoudspeaker(Loudspeaker*, bool))) << 1;
        QTest::newRow("selection reaches a partner too")
            << "selection" << QByteArray(SIGNAL(SelectionChanged(ApplicationExtended_Interface::ViewType))) << 1;
        QTest::newRow("link change restores the patch, in a partner too")
            << "linked" << QByteArray(SIGNAL(PatchRestorationRequest())) << 1;
        QTest::newRow("new model renews the rigging list, in a partner too")
            << "model" << QByteArray(SIGNAL(RiggingListChanged())) << 1;
        QTest::newRow("class change renews the rigging list, in a partner too")
            << "class" << QByteArray(SIGNAL(RiggingListChanged())) << 1;
        QTest::newRow("geometry renews the rigging list, in a partner too")
            << "geometry" << QByteArray(SIGNAL(RiggingListChanged())) << 1;
    }

    // Each row runs twice, on an array built as a first array and on one built as a partner, with
    // a new array and cabinet each time so that no connection carries over.
    void cabinetRelays()
    {
        QFETCH(QString, source);
        QFETCH(QByteArray, relayed);
        QFETCH(int, countInPartner);
        MechanicsFixture fixture;
        for (const bool partner : {false, true})
        {
            MainArrayController array(&fixture.application, fixture.Services(), !partner);
            array.SetLoudspeakerSeries(fixture.mechanicsSeries);
            // Inserting the cabinet is what connects it to the array, so this has to succeed
            // before the cabinet is fetched and the spy is set.
            QVERIFY(!array.InsertLoudspeaker(-1, -1).IsError());
            Loudspeaker* cabinet = array.GetLoudspeakers(false, true).first().data();
            QSignalSpy spy(&array, relayed.constData());
            const QHash<QString, std::function<void()>> sources{{"splay", [&] { emit cabinet->SplayAngleChanged(); }},
                {"delay", [&] { emit cabinet->DelayChanged(0.01); }},
                {"level", [&] { emit cabinet->LevelChanged(1.0); }},
                {"spl", [&] { emit cabinet->SplRecalculationNeeded(); }},
                {"modified", [&] { emit cabinet->Modified(); }},
                {"unneeded", [&] { emit cabinet->AmplifierChannelUnneeded(cabinet, false); }},
                {"selection", [&] { emit cabinet->SelectionChanged(ApplicationExtended_Interface::ViewSources); }},
                {"linked", [&] { emit cabinet->LinkedChanged(); }},
                {"model", [&] { emit cabinet->DescriptorChanged(); }},
                {"class", [&] { emit cabinet->TopSubChanged(); }},
                {"geometry", [&] { emit cabinet->GeometryChanged(); }}};
            QVERIFY(sources.contains(source));
            sources.value(source)();
            QCOMPARE(spy.count(), partner ? countInPartner : 1);
        }
    }

    // A cabinet's gain-reduction change makes the array recompute its own,
    // which only the first array of a pair relays.
    void cabinetGainReductionReachesTheArray()
    {
        // A local subclass that opens the protected setter, so the test can put the array into the
        // reduced state without driving a real calculation. It declares no signals of its own and
        // needs no Q_OBJECT.
        struct ReducedArray : MainArrayController
        {
            using MainArrayController::MainArrayController;
            void Reduce() { SetGainReduction(true); }
        };
        MechanicsFixture fixture;
        for (const bool partner : {false, true})
        {
            ReducedArray array(&fixture.application, fixture.Services(), !partner);
            array.SetLoudspeakerSeries(fixture.mechanicsSeries);
            QVERIFY(!array.InsertLoudspeaker(-1, -1).IsError());
            // The array starts reduced although its cabinet is not, so a recalculation has
            // something to change. The spy comes after this line and does not see the setter's own
            // signal.
            array.Reduce();
            QSignalSpy spy(&array, &SourceGroup_Abstract::GainReductionChanged);
            emit array.GetLoudspeakers(false, true).first()->GainReductionChanged(false);
            // The first array recomputes to false and signals once. The partner ignores the
            // cabinet's signal and keeps true, which is why the expected state below equals the
            // partner flag.
            QCOMPARE(spy.count(), partner ? 0 : 1);
            QCOMPARE(array.GetGainReduction(), partner);
        }
    }

    // On a first array a delay change raises SplRecalculationNeeded(), as the relay rows show. A
    // partner stays silent, or each change of a pair would ask for the calculation twice.
    void partnerWiringHasNoRelays()
    {
        MechanicsFixture fixture;
        MainArrayController partner(&fixture.application, fixture.Services(), false);
        QSignalSpy spl(&partner, &SourceGroup_Abstract::SplRecalculationNeeded);
        emit partner.DelayChanged(0.01);
        QCOMPARE(spl.count(), 0);
    }

    // The rows are the three ways a copy comes about. All have to carry the same settings, so a
    // setting added to one path must be added to the others.
    void copiesKeepEveryStoredSetting_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("copy construction") << "construction";
        QTest::newRow("assignment") << "assignment";
        QTest::newRow("duplicate in the project") << "duplicate";
    }

    // A pair flown in compression mode over three floors, its test point
    // at index 11 (20 m ahead), with inclinometers and settings of its own:
    // a copy keeps every stored setting on both sides, and an inclinometer
    // of its own.
    void copiesKeepEveryStoredSetting()
    {
        QFETCH(QString, how);
        MechanicsFixture fixture;
        fixture.mechanicsSeries->compressionMode = true;
        fixture.mechanicsSeries->compressionFrame = fixture.compressionDescriptor;
        fixture.mechanicsSeries->defaultDescriptor = fixture.tops;
        fixture.mechanicsSeries->descriptors = {fixture.tops};
        fixture.mechanicsSeries->dispersionOffsetTopsFirst = 89.5;
        fixture.mechanicsSeries->dispersionOffsetTopsLast = -89.5;
        AddFloor(fixture, 5.0, 15.0, -30.0, 30.0);
        AddFloor(fixture, 20.0, 30.0, -30.0, 30.0);
        AddFloor(fixture, 35.0, 45.0, -30.0, 30.0);
        const Array array = MakeArray(fixture);
        SourceGroupsManager* groups = fixture.project.GetSourceGroupsManager();
        // The array joins the project because duplication works on the project's list of groups.
        groups->AddSourceGroup(array);
        array->SetPair(true);
        // The settings from here on are chosen to differ from those of a new array. A field left
        // at its default would compare equal even if the copy had dropped it.
        array->SetLoudspeakerCount(3);
        array->SetCompressionModeEnabled(true, false);
        array->SetCompressionForce(3000.0);
        array->SetDelay(0.01);
        // Set through Qt's property system by name, so a wrong name would not be caught by the
        // compiler.
        array->setProperty("deltaT", 0.002);
        array->SetMute(true);
        array->SetSwitch(4, 2, Trevalo::LoudspeakerTop);
        array->SetCurrentBeamcraftSlotIndex(3);
        array->EnableTiltmark(true, /*withPartner=*/true);
        // Called directly, so the calculation runs now and not when a timer expires.
        array->OnCalculationTimerFinished();
        Settle(array);
        array->SetPhaseResponseTestPoint(Point(20.0, 0.0, 0.0));
        Settle(array);
        // These checks guard the comparison below: the test point, the zero-degree loads and the
        // inclinometers must really be set. The front load, for instance, reads -1.0 on an array
        // that never computed it, and comparing two such values would prove nothing.
        QCOMPARE(array->GetPhaseResponseTestPointIndex(), 11);
        QVERIFY(std::abs(array->GetPhaseResponseTestPointAtZeroDegree().x() - 20.0) < 1e-6);
        QVERIFY(array->GetFrontLoadZeroDegrees() != -1.0);
        QVERIFY(array->GetTiltmarkDevice() && array->GetNext()->GetTiltmarkDevice());

        QSharedPointer<MainArrayController> copy;
        if (how == QLatin1String("construction"))
        {
            // The deleter sends the copy through the event loop instead of destroying it at the
            // moment the last shared pointer lets go.
            copy.reset(new MainArrayController(*array), &QObject::deleteLater);
        }
        else if (how == QLatin1String("assignment"))
        {
            // The target is a complete array of its own before it is overwritten, so the
            // assignment also has to replace existing state. Initialize() follows the assignment
            // and comes before anything is compared.
            copy = Array::create(&fixture.application, fixture.Services(), true);
            *copy = *array;
            copy->Initialize();
        }
        else
        {
            // The manager expects an index into its list, so the array is looked up there, cast to
            // the base type the list holds. The call's result is not used: the copy is found
            // afterwards as the main array that is not the original.
            const auto all = groups->GetSourceGroups(true, true, true, true);
            groups->DuplicateSourceGroup(all.indexOf(QSharedPointer<SourceGroup_Abstract>(array)), -1);
            for (const QSharedPointer<MainArrayController>& other : groups->GetMainArrays(true))
            {
                if (other != array)
                    copy = other;
            }
        }
        // Stops here if a path gave no copy or lost the partner, before the loop dereferences
        // either.
        QVERIFY(copy && copy->GetNext());
        QVERIFY(copy->GetNext()->HasPrevious());
        QCOMPARE(copy->GetPhaseResponseTestPointIndex(), 11);
        // The first arrays are compared with each other and then the partners, since a partner
        // stores settings of its own, such as the mirrored angle.
        for (const auto& sides : {qMakePair(array, copy), qMakePair(array->GetNext(), copy->GetNext())})
        {
            const QMap<QString, QString> expected = StoredFields(*sides.first);
            const QMap<QString, QString> copied = StoredFields(*sides.second);
            // A field missing from the copy reads as an empty string and fails like a wrong value.
            // The message names the field and the side.
            for (auto it = expected.cbegin(); it != expected.cend(); ++it)
                QVERIFY2(copied.value(it.key()) == it.value(),
                    qPrintable(QStringLiteral("%1 of the %2: %3, copied %4")
                                   .arg(it.key(),
                                       sides.first->HasPrevious() ? QStringLiteral("partner") : QStringLiteral("array"),
                                       it.value(), copied.value(it.key()))));
            // Having a device was compared as text. Here the pointers must differ, because a
            // shared device would let an edit on one array change the other.
            QVERIFY(sides.second->GetTiltmarkDevice() != sides.first->GetTiltmarkDevice());
        }
        // A copied pair relays its partner's changes as the original does.
        QSignalSpy mute(copy.data(), &MainArrayController::MuteChanged);
        // Inverts the copied value instead of setting true. The original was muted before the
        // copy, so setting true again would change nothing and might send nothing.
        copy->GetNext()->SetMute(!copy->GetNext()->GetMute());
        QCOMPARE(mute.count(), 1);
    }

    // Covers the hardware parts, a cabinet and two parts of the partner, which is destroyed later
    // and by another route than the first array.
    void relaysEndWithTheArray_data()
    {
        QTest::addColumn<QString>("part");
        for (const char* part :
            {"flying frame", "flying adapter", "frame between subwoofers and tops", "compression frame", "cart",
                "stacking frame", "cabinet", "partner's flying frame", "partner's cabinet"})
            QTest::newRow(part) << QString::fromLatin1(part);
    }

    // The parts outlive their array (shared pointers elsewhere keep them):
    // once the array is gone, every signal of a part has only the
    // connections a part of its own kind has without any array, so no
    // call can reach the destroyed array.
    void relaysEndWithTheArray()
    {
        QFETCH(QString, part);
        MechanicsFixture fixture;
        fixture.mechanicsSeries->defaultDescriptor = fixture.tops;
        // Not const like elsewhere, because the test lets go of the array itself further down.
        auto array = MakeArray(fixture);
        array->SetPair(true);
        array->SetLoudspeakerCount(2);
        QVERIFY(array->GetNext());
        const auto parts = array->GetRiggingHardwareElements();
        // These shared pointers keep the parts alive after the array is gone. The common QObject
        // type lets the rest of the test treat frames and cabinets alike.
        const QHash<QString, QSharedPointer<QObject>> held{{"flying frame", parts.flyingFrame},
            {"flying adapter", parts.flyingAdapter},
            {"frame between subwoofers and tops", parts.frameBetweenSubsAndTops},
            {"compression frame", parts.compressionFrame}, {"cart", parts.cart},
            {"stacking frame", parts.stackingFrame}, {"cabinet", array->GetLoudspeakers(false, true).first()},
            {"partner's flying frame", array->GetNext()->GetRiggingHardwareElements().flyingFrame},
            {"partner's cabinet", array->GetNext()->GetLoudspeakers(false, true).first()}};
        QVERIFY(held.contains(part));
        const QSharedPointer<QObject> object = held.value(part);
        QVERIFY(object);
        // A cast to the wrong type gives null, so one of the two is set and tells later which kind
        // of part this is.
        const auto frame = object.objectCast<RiggingHardware>();
        const auto cabinet = object.objectCast<Loudspeaker>();
        QVERIFY(frame || cabinet);
        // A part of the same kind that never belonged to an array. A part may have connections of
        // its own making, so the expected count is whatever this one shows and not simply zero.
        const QSharedPointer<QObject> alone = frame
            ? QSharedPointer<QObject>(fixture.MakeHardware(frame->GetDescriptor(), frame->GetRiggingObjectType()))
            : QSharedPointer<QObject>(fixture.MakeCabinet(cabinet->GetDescriptor()));
        // Noted before the reset, as the partner can be reached only through the array.
        QPointer<MainArrayController> partner = array->GetNext().data();
        // Drops the test's only reference and destroys the array here. The raw partner pointer
        // kept above does not prolong anything.
        array.reset();
        // A released partner goes in the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!partner);
        const QMap<QByteArray, int> baseline = Receivers::Of(*alone);
        const QMap<QByteArray, int> after = Receivers::Of(*object);
        // Qt removes connections whose receiver or context object is destroyed, but a lambda
        // connected without a context object stays. Such a leftover would show here as a count
        // above the baseline, with the signal named in the message.
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            QVERIFY2(it.value() == baseline.value(it.key()),
                qPrintable(QStringLiteral("%1: %2 connections, %3 without an array")
                               .arg(QString::fromLatin1(it.key()))
                               .arg(it.value())
                               .arg(baseline.value(it.key()))));
        // Sends a real signal as the last step. A leftover connection that the counts did not
        // reveal would now run against the destroyed array.
        if (frame)
            emit frame->Modified();
        else
            emit cabinet->Modified();
    }

    // A render thread sums the array's cabinets while the GUI thread edits
    // the list, the pair, the series and the mounting.
    void renderThreadSumsWhileTheListChanges()
    {
        MechanicsFixture fixture;
        fixture.mechanicsSeries->defaultDescriptor = fixture.tops;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(2);
        // Shared between the two threads, hence atomic. The render thread counts bad results
        // instead of asserting, because a failing Qt Test macro would merely return from the
        // lambda.
        QAtomicInt stop(0);
        QAtomicInt sums(0);
        QAtomicInt bad(0);
        QThread* render = QThread::create([&]() {
            SourceGroupAcoustics::SplCalculationParameters parameters;
            parameters.point = Point(20.0, 0.0, 1.5);
            parameters.considerObstacles = false;
            while (!stop.loadAcquire())
            {
                // The list is held as a local copy of shared pointers for the length of one sum. A
                // cabinet the other thread removes meanwhile stays alive until this sum is done.
                const auto cabinets = array->GetLoudspeakers(true, true);
                const Complex sum = SourceGroupAcoustics::CalculateSpl(parameters, cabinets, false, true, 0.0);
                // A cabinet seen in a half-changed state could yield NaN or infinity, so both
                // parts of the complex sum are checked.
                if (!std::isfinite(sum.real()) || !std::isfinite(sum.imag()))
                    bad.fetchAndAddRelaxed(1);
                sums.fetchAndAddRelaxed(1);
            }
        });
        render->start();
        // Waits for the first finished sum, so the edits below really overlap with rendering and
        // do not end before the thread has started.
        while (sums.loadAcquire() == 0)
            QThread::yieldCurrentThread();
        auto* other = new MechanicsSeries(&fixture.owner);
        other->descriptors = {fixture.tops};
        other->defaultDescriptor = fixture.tops;
        other->flyingFrame = fixture.frameDescriptor;
        // The remainders differ per setting so that the combinations vary. Round 5, for example,
        // takes the other series (5 % 4 is 1), one cabinet (1 + 5 % 5), no pair because 5 is odd,
        // and flown because 5 % 3 is not 0.
        for (int round = 0; round < 20; ++round)
        {
            array->SetLoudspeakerSeries(round % 4 == 1 ? static_cast<QObject*>(other) : fixture.mechanicsSeries);
            array->SetLoudspeakerCount(1 + round % 5);
            array->SetPair(round % 2 == 0);
            array->SetMounting(round % 3 == 0 ? Trevalo::MountingStacked : Trevalo::MountingFlown);
            // A change of mounting may just have emptied the array. Three cabinets are needed
            // again so that the move from index 0 to 2 has valid ends.
            array->SetLoudspeakerCount(3);
            array->MoveLoudspeaker(0, 2);
        }
        stop.storeRelease(1);
        // The lambda refers to locals of this function, so the thread must have ended before they
        // go out of scope, and before the thread object is deleted.
        render->wait();
        delete render;
        QCOMPARE(bad.loadAcquire(), 0);
        // Guards against a run in which no sum was finished and the check above would hold for
        // lack of results.
        QVERIFY(sums.loadAcquire() > 0);
    }
};

// Starts the tests with a QCoreApplication, which is enough for posted events and needs no
// display. The generated moc file is included after it because the test class, with its Q_OBJECT
// macro, is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMainArray)
#include "tst_mainarray.moc"
