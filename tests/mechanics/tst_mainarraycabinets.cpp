/*
 * Exercises MainArrayController together with its cabinets, its paired partner array and its
 * loudspeaker series, using a fake application, fake series and fake cabinet models from the test
 * support headers. A test builds its own MechanicsFixture first and then the array that borrows
 * pointers from it, so the array is destroyed before the objects it points to. State is changed
 * through the array or directly on a cabinet, and the effect is read back from getters, signal
 * spies, the partner or trace files. Tests with a _data companion run once per row of that table.
 * No test depends on state left behind by another.
 */
#include "MechanicsTestSupport.h"

#include "../sourcegroups/SourceGroupTestSupport.h"
#include "Application/Controller/CommandLineManager.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Controller/UniqueIdManager.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Venue/Data/Plane.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace TestSupport;

namespace
{
using Array = QSharedPointer<MainArrayController>;

// Switch values are stored per cabinet class, so the same switch number can hold one value for
// tops and another for subs. These two constants select which of them SetSwitch and GetSwitch
// address.
const Trevalo::LoudspeakerTypeFlags Tops(Trevalo::LoudspeakerTop);
const Trevalo::LoudspeakerTypeFlags Subs(Trevalo::LoudspeakerSub);

// A series whose default model depends on the class asked for.
class ClassSeries : public MechanicsSeries
{
    Q_OBJECT
    Q_INTERFACES(LoudspeakerSeries_Interface)

public:
    using MechanicsSeries::MechanicsSeries;

    // The key is the complete flag combination as an int, so a request must match all its bits. A
    // request for main array plus sub does not find an entry stored under sub alone.
    QMap<int, QObject*> defaults;
    bool mirrorMode = false;

    bool SupportsMirrorMode() const override { return mirrorMode; }

    QObject* GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorTypeFlags flags) const override
    {
        // The fallback applies when the key is absent. A key stored with a null pointer returns
        // null instead, which defaultModelNames uses to simulate a class without a default model.
        return defaults.value(int(flags), defaultDescriptor);
    }
};

// Without a series argument the array gets the fixture's own series. The array starts without
// cabinets, so a test that needs some must call SetLoudspeakerCount itself. The final true makes
// it the first array of a possible pair rather than the partner.
Array MakeArray(MechanicsFixture& fixture, QObject* series = nullptr)
{
    auto array = Array::create(&fixture.application, fixture.Services(), true);
    array->SetLoudspeakerSeries(series ? series : fixture.mechanicsSeries);
    return array;
}

// A second series with the same models, for a series change.
MechanicsSeries* OtherSeries(MechanicsFixture& fixture)
{
    // The new series refers to the very same descriptor objects as the fixture's series. A flag
    // changed on fixture.top is therefore seen through both, and the cabinets' models also exist
    // in the new series when a test switches over.
    auto* other = new MechanicsSeries(&fixture.owner);
    other->descriptors = {fixture.top, fixture.sub};
    other->defaultDescriptor = fixture.top;
    other->flyingFrame = fixture.frameDescriptor;
    other->seriesName = QStringLiteral("Other series");
    return other;
}
} // namespace

class TestMainArrayCabinets : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test function. The signal spies need the argument
    // types registered to be able to record them.
    void initTestCase() { RegisterSourceGroupMetaTypes(); }

    void clearingForgetsCabinetsWithoutBalloonData()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(3);
        // Cabinets of the fixture's default model count as lacking balloon data, so the flag is
        // already true here and the clearing below has something to reset.
        QVERIFY(array->ContainsLoudspeakersWithoutBalloonData());
        QSignalSpy without(array.data(), &SourceGroup_Abstract::ContainsLoudspeakersWithoutBalloonDataChanged);
        array->ClearLoudspeakers(true);
        QCOMPARE(array->GetLoudspeakerCount(), 0);
        QVERIFY(!array->ContainsLoudspeakersWithoutBalloonData());
        QCOMPARE(without.count(), 1);
        QCOMPARE(without.first().first().toBool(), false);
        // Clearing an array that is already empty does not change the flag, so the signal count
        // must stay at 1.
        array->ClearLoudspeakers(true);
        QCOMPARE(without.count(), 1);
    }

    void defaultModelNames()
    {
        MechanicsFixture fixture;
        auto* series = new ClassSeries(&fixture.owner);
        series->descriptors = {fixture.top, fixture.sub};
        series->flyingFrame = fixture.frameDescriptor;
        auto* wide = new FakeDescriptor(
            QStringLiteral("Line-Wide"), Trevalo::LoudspeakerTop | Trevalo::LoudspeakerWideDispersion, series);
        // These masks must equal the flag combinations the array asks its series for. The sub
        // request carries no dispersion bit, while the two top requests differ in nothing but that
        // bit.
        const int subMask = Trevalo::DescriptorMainArray | Trevalo::DescriptorSub;
        const int narrowMask =
            Trevalo::DescriptorMainArray | Trevalo::DescriptorTop | Trevalo::DescriptorNarrowDispersion;
        const int wideMask = Trevalo::DescriptorMainArray | Trevalo::DescriptorTop | Trevalo::DescriptorWideDispersion;
        series->defaults = {{subMask, fixture.sub}, {narrowMask, fixture.top}, {wideMask, wide}};
        const Array array = MakeArray(fixture, series);
        QCOMPARE(array->GetSubLoudspeakerName(), QStringLiteral("Line-SUB"));
        QCOMPARE(array->GetLowDispLoudspeakerName(), QStringLiteral("Line-Top"));
        QCOMPARE(array->GetHighDispLoudspeakerName(), QStringLiteral("Line-Wide"));
        // Inserting under an existing key replaces its value and keeps the key, so the series now
        // answers null for the wide class. The array must turn that into an empty name.
        series->defaults.insert(wideMask, nullptr);
        QVERIFY(array->GetHighDispLoudspeakerName().isEmpty());
        // An array that was never given a series has nobody to ask and must also answer with an
        // empty name.
        MainArrayController noSeries(&fixture.application, fixture.Services(), true);
        QVERIFY(noSeries.GetSubLoudspeakerName().isEmpty());
    }

    void mirrorModeChangeMirrorsTheRightSide()
    {
        MechanicsFixture fixture;
        auto* mirroring = new ClassSeries(&fixture.owner);
        mirroring->descriptors = {fixture.top, fixture.sub};
        mirroring->defaultDescriptor = fixture.top;
        mirroring->flyingFrame = fixture.frameDescriptor;
        mirroring->mirrorMode = true;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(2);
        array->SetPair(true);
        QVERIFY(!array->GetMirror());
        QVERIFY(array->GetNext()->GetMirror());
        // Sets the left side to the opposite of its normal state, so that the reset done by the
        // series change becomes visible. Without this line the check for false below would pass
        // even if nothing happened.
        array->SetMirror(true);
        array->SetLoudspeakerSeries(mirroring);
        QVERIFY(array->SupportsMirrorMode());
        QVERIFY(!array->GetMirror());
        QVERIFY(array->GetNext()->GetMirror());
        array->SetMirror(true);
        // Leaving mirror mode counts as a change just as entering it does, so the flag set one
        // line earlier is reset again.
        array->SetLoudspeakerSeries(OtherSeries(fixture));
        QVERIFY(!array->GetMirror());
        // Between two series without mirror mode the flag stays.
        array->SetMirror(true);
        array->SetLoudspeakerSeries(fixture.mechanicsSeries);
        QVERIFY(array->GetMirror());
    }

    void symmetricalLinking_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("arc");
        QTest::addColumn<bool>("beamcraft");
        QTest::addColumn<bool>("supported");
        // The first row meets all three conditions: at least three cabinets, an arc array and
        // Beamcraft off. The other rows break exactly one condition each, so a failing row points
        // to the condition that is no longer checked.
        QTest::newRow("arc array of three") << 3 << true << false << true;
        QTest::newRow("two cabinets") << 2 << true << false << false;
        QTest::newRow("Beamcraft on") << 3 << true << true << false;
        QTest::newRow("not an arc array") << 3 << false << false << false;
    }

    void symmetricalLinking()
    {
        QFETCH(int, count);
        QFETCH(bool, arc);
        QFETCH(bool, beamcraft);
        QFETCH(bool, supported);
        MechanicsFixture fixture;
        // The splay angle range of the series decides whether this is an arc array. It is set
        // before the array is created, so that the array has the intended range from the start.
        fixture.mechanicsSeries->splayAngleRange = arc ? Trevalo::SplayAngleRange2 : Trevalo::SplayAngleRange0;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(count);
        array->SetBeamcraftEnabled(beamcraft, /*clearSettings=*/false);
        QCOMPARE(array->IsSymmetricalLinkingSupported(), supported);
    }

    void switchesOnlyKeepValuesACabinetTook_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("stored");
        // The rows hold a switch number and whether a value set for tops survives although the
        // array has no top. Numbers 1 and 3 are dropped, numbers 4 and 5 are stored.
        QTest::newRow("CUT needs a top") << 1 << false;
        QTest::newRow("coupling needs a top") << 3 << false;
        QTest::newRow("contour low is kept for later tops") << 4 << true;
        QTest::newRow("contour mid is kept for later tops") << 5 << true;
    }

    void switchesOnlyKeepValuesACabinetTook()
    {
        QFETCH(int, number);
        QFETCH(bool, stored);
        MechanicsFixture fixture;
        // With the sub as default model both new cabinets are subs, so no cabinet can accept a
        // value addressed to the tops.
        fixture.mechanicsSeries->defaultDescriptor = fixture.sub;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(2);
        QCOMPARE(array->GetTopLoudspeakerCount(), 0);
        QSignalSpy changed(array.data(), &MainArrayController::SwitchChanged);
        constexpr int value = 2;
        array->SetSwitch(number, value, Tops);
        // A dropped value must be silent as well. For number 1 the value 2 gives no signal and
        // GetSwitch still returns 0, while for number 4 it gives one signal and GetSwitch returns
        // 2.
        QCOMPARE(changed.count(), stored ? 1 : 0);
        QCOMPARE(array->GetSwitch(number, Tops), stored ? value : 0);
    }

    void seriesChangeTakesSwitchesBackFromTheCabinets()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(3);
        constexpr int cut = 1;
        constexpr int lowContour = 4;
        array->SetSwitch(cut, 1, Tops);
        array->SetSwitch(lowContour, 3, Tops);
        array->SetSwitch(lowContour, 3, Subs);
        // The cabinets now disagree with the array's stored value.
        for (const QSharedPointer<Loudspeaker>& cabinet : array->GetLoudspeakers(false, true))
            QVERIFY(cabinet->SetSwitch(cut, 0));
        // Changing a cabinet directly does not write back to the array, so the stored value is
        // still 1 although the three cabinets are at 0.
        QCOMPARE(array->GetSwitch(cut, Tops), 1);
        QSignalSpy changed(array.data(), &MainArrayController::SwitchChanged);
        array->SetLoudspeakerSeries(OtherSeries(fixture));
        // The series change reads the switch back from the cabinets, so their 0 replaces the
        // stored 1.
        QCOMPARE(array->GetSwitch(cut, Tops), 0);
        // Without contour coupling the contour switches go back to 0.
        QVERIFY(!array->RequiresContourCpl());
        QCOMPARE(array->GetSwitch(lowContour, Tops), 0);
        QCOMPARE(array->GetSwitch(lowContour, Subs), 0);
        // At least three values change: the cut for tops from 1 to 0, and the low contour for tops
        // and for subs from 3 to 0. The lower bound leaves room for further signals, but the cut
        // must be reported first, as its number followed by the new value.
        QVERIFY(changed.count() >= 3);
        QCOMPARE(changed.first().at(0).toInt(), cut);
        QCOMPARE(changed.first().at(1).toInt(), 0);
    }

    void emptyArrayAsksTheDefaultModelForContourCoupling()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        QVERIFY(!array->RequiresContourCpl());
        // With no cabinets in the array the answer comes from the series' default model, so
        // changing the descriptor takes effect at once. The other series used below shares this
        // descriptor and therefore requires coupling too.
        fixture.top->contourCpl = true;
        QVERIFY(array->RequiresContourCpl());
        // The contour switches start at their 0 dB entries.
        array->SetLoudspeakerSeries(OtherSeries(fixture));
        // The entries are list positions, not decibels. With coupling required the series change
        // leads to 11 and 1, whereas without it the same switches go to 0, as
        // seriesChangeTakesSwitchesBackFromTheCabinets shows.
        QCOMPARE(array->GetSwitch(4, Tops), 11);
        QCOMPARE(array->GetSwitch(5, Tops), 1);
        QCOMPARE(array->GetSwitch(4, Subs), 11);
        QCOMPARE(array->GetSwitch(5, Subs), 1);
    }

    void newModelTakesTheClassSwitch()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(2);
        array->SetSwitch(1, 1, Tops);
        const QSharedPointer<Loudspeaker> cabinet = array->GetLoudspeakers(false, true).at(1);
        // A cabinet that changes class must take over the array's value for its new class. As a
        // sub it shows the value stored for subs, and back as a top it shows the 1 set above for
        // tops.
        cabinet->SetDescriptor(fixture.sub, true, true);
        QVERIFY(cabinet->IsDescriptorTypeOf(Trevalo::DescriptorSub));
        QCOMPARE(cabinet->GetSwitch(1), array->GetSwitch(1, Subs));
        cabinet->SetDescriptor(fixture.top, true, true);
        QCOMPARE(cabinet->GetSwitch(1), 1);
    }

    void cabinetGeometryRecalculatesLater()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(2);
        QSignalSpy calculated(array.data(), &MainArrayController::CalculationChanged);
        emit array->GetLoudspeakers(false, true).first()->GeometryChanged();
        // The cabinet's signal merely schedules the calculation. Nothing may have run when emit
        // returns, and the result arrives once wait lets the event loop turn.
        QCOMPARE(calculated.count(), 0);
        QVERIFY(calculated.wait(2000));
        // Placing the cabinets again is no new geometry change.
        calculated.clear();
        // The calculation itself moves cabinets. If that counted as a geometry change it would
        // schedule the next calculation and the array would never come to rest, so half a second
        // without a signal is expected.
        QVERIFY(!calculated.wait(500));
    }

    void linkedStateCrossesThePair_data()
    {
        QTest::addColumn<bool>("fromPartner");
        QTest::newRow("first array's cabinet") << false;
        QTest::newRow("partner's cabinet") << true;
    }

    void linkedStateCrossesThePair()
    {
        QFETCH(bool, fromPartner);
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(3);
        array->SetPair(true);
        QVERIFY(array->GetNext());
        const QList<QSharedPointer<Loudspeaker>> own = array->GetLoudspeakers(false, true);
        const QList<QSharedPointer<Loudspeaker>> partner = array->GetNext()->GetLoudspeakers(false, true);
        QCOMPARE(partner.size(), own.size());
        // The lists are copied but hold shared pointers, so the real cabinets of both arrays are
        // changed. On each side cabinet 1 gets cabinet 0 of its own array as linking source,
        // before any linked state is set.
        for (const auto& side : {own, partner})
            side.at(1)->SetLinkingSourceLoudspeaker(side.at(0).data());
        const QList<QSharedPointer<Loudspeaker>>& changed = fromPartner ? partner : own;
        const QList<QSharedPointer<Loudspeaker>>& counterpart = fromPartner ? own : partner;
        // The spy listens to the first array in both rows, so a change made on the partner's
        // cabinet must also lead to a request there.
        QSignalSpy restore(array.data(), &SourceGroup_Abstract::PatchRestorationRequest);
        changed.at(1)->SetLinked(true);
        // The state travels to the cabinet at the same position in the other array. The neighbours
        // at 0 and 2 must stay unlinked, and unlinking has to travel the same way.
        QVERIFY(counterpart.at(1)->IsLinked());
        QVERIFY(!counterpart.at(0)->IsLinked() && !counterpart.at(2)->IsLinked());
        QVERIFY(restore.count() >= 1);
        changed.at(1)->SetLinked(false);
        QVERIFY(!counterpart.at(1)->IsLinked());
    }

    void splitPartnerRelaysItsCabinets()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(2);
        QSignalSpy added(array.data(), &MainArrayController::NextArrayAdded);
        QSignalSpy removed(array.data(), &MainArrayController::NextArrayRemoved);
        array->SetPair(true);
        QCOMPARE(added.count(), 1);
        // PushNext detaches the partner and hands it to the caller, which keeps it alive through
        // the returned pointer. The former partner no longer has a previous array, and
        // NextArrayRemoved is not sent for this kind of separation.
        const Array former = array->PushNext();
        QVERIFY(former && !former->HasPrevious());
        QCOMPARE(removed.count(), 0);
        QSignalSpy mechanics(former.data(), &SourceGroup_Abstract::MechanicsChanged);
        QSignalSpy selection(former.data(), &SourceGroup_Abstract::SelectionChanged);
        const QSharedPointer<Loudspeaker> cabinet = former->GetLoudspeakers(false, true).first();
        emit cabinet->SplayAngleChanged();
        emit cabinet->SelectionChanged(ApplicationExtended_Interface::ViewSources);
        // Exactly one signal each shows that the former partner now relays its own cabinets. A
        // count of 0 would mean that the wiring was lost in the split, and 2 that it was connected
        // twice.
        QCOMPARE(mechanics.count(), 1);
        QCOMPARE(selection.count(), 1);
        // The place after the first array is free again, so pairing creates a second partner and
        // raises the added count to 2. Switching the pair off then removes it, which does send
        // NextArrayRemoved.
        array->SetPair(true);
        array->SetPair(false);
        QCOMPARE(added.count(), 2);
        QCOMPARE(removed.count(), 1);
    }

    void linkedStateNeedsAPartner()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(2);
        const QList<QSharedPointer<Loudspeaker>> own = array->GetLoudspeakers(false, true);
        own.at(1)->SetLinkingSourceLoudspeaker(own.at(0).data());
        own.at(1)->SetLinked(true);
        // Without a partner there is no counterpart to update, and a null cabinet names none at
        // all. Both calls must return without touching the array's own linked states.
        array->SyncLoudspeakerLinkedState(own.at(1).data());
        array->SyncLoudspeakerLinkedState(nullptr);
        QVERIFY(own.at(1)->IsLinked());
        QVERIFY(!own.at(0)->IsLinked());
    }

    void copyIsUnwiredUntilInitialized()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(3);
        array->SetMirror(true);
        array->SetHorizontalAngle(12.0);
        array->SetPair(true);
        // The copy is deep: it owns its own cabinets and its own partner, and that partner points
        // back to the copy. Values such as the mirror flag and the angle of 12 degrees are taken
        // over, but a copy is itself not a partner of anything.
        MainArrayController copy(*array);
        QCOMPARE(copy.GetLoudspeakerCount(), 3);
        QVERIFY(copy.GetMirror());
        QCOMPARE(copy.GetHorizontalAngle(), 12.0);
        QVERIFY(!copy.HasPrevious());
        QVERIFY(copy.GetNext() && copy.GetNext() != array->GetNext());
        QVERIFY(copy.GetNext()->HasPrevious());
        const QSharedPointer<Loudspeaker> cabinet = copy.GetLoudspeakers(false, true).first();
        QVERIFY(cabinet != array->GetLoudspeakers(false, true).first());
        QSignalSpy mechanics(&copy, &SourceGroup_Abstract::MechanicsChanged);
        emit cabinet->SplayAngleChanged();
        QCOMPARE(mechanics.count(), 0);
        // A copy has only the partner wiring: its own changes are not
        // relayed either.
        emit copy.OriginChanged(Point());
        QCOMPARE(mechanics.count(), 0);
        // Initialize connects the cabinets' signals. The same emit that had no effect before must
        // now arrive exactly once.
        copy.Initialize();
        emit cabinet->SplayAngleChanged();
        QCOMPARE(mechanics.count(), 1);
    }

    void beamcraftSwitchesOverTheBypassSlot()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(4);
        array->SetPair(true);
        constexpr int calculatedSlot = 3;
        // Gives slot 3 a flag and a target profile and makes it current, so that both the clearing
        // and the jump back to the bypass slot can be observed.
        array->GetBeamcraftSlotSettings(calculatedSlot)->SetFlags(Beamcraft::SlotFlagTargetProfileMismatch);
        array->GetBeamcraftSlotSettings(calculatedSlot)->SetTargetProfile({Point(1.0, 2.0, 3.0)});
        array->SetCurrentBeamcraftSlotIndex(calculatedSlot);
        QSignalSpy enabled(array.data(), &MainArrayController::BeamcraftEnabledChanged);
        QSignalSpy slotNumber(array.data(), &MainArrayController::BeamcraftSlotNumberChanged);
        QSignalSpy data(array.data(), &MainArrayController::BeamcraftDataChanged);
        // Drops whatever progress was reported while the array was built, so that the list
        // compared below holds the steps of this one call.
        fixture.application.m_progressValues.clear();
        array->SetBeamcraftEnabled(true, /*clearSettings=*/false);
        QVERIFY(array->IsBeamcraftEnabled() && array->GetNext()->IsBeamcraftEnabled());
        // Only the first array of the pair shows progress.
        QCOMPARE(fixture.application.m_progressValues, (QList<int>{11, 28, 46, 63}));
        QCOMPARE(array->GetCurrentBeamcraftSlotIndex(), 0);
        QCOMPARE(array->GetNext()->GetCurrentBeamcraftSlotIndex(), 0);
        QCOMPARE(slotNumber.count(), 1);
        // The signal carries a number counted from 1, while the index counts from 0. Index 0, the
        // bypass slot, is therefore reported as 1.
        QCOMPARE(slotNumber.first().first().toInt(), 1);
        // The slots were cleared with the array's signals blocked.
        QCOMPARE(data.count(), 0);
        QCOMPARE(enabled.count(), 1);
        const Beamcraft::BeamcraftSlotSettings* cleared = array->GetBeamcraftSlotSettings(calculatedSlot);
        // The calculated slot is emptied even though clearSettings is false, and its flags and
        // target profile go with it.
        QVERIFY(cleared->IsEmpty());
        QVERIFY(!cleared->GetFlags().testFlag(Beamcraft::SlotFlagTargetProfileMismatch));
        QVERIFY(cleared->GetTargetProfile().isEmpty());
        array->SetBeamcraftEnabled(true, /*clearSettings=*/false);
        // Enabling Beamcraft again when it is already on is no change and must not repeat the
        // signal.
        QCOMPARE(enabled.count(), 1);
        // An index of -1 selects the current slot, which is 0 here. The result has one entry per
        // cabinet, so four, and the first must equal what the first cabinet returns for slot 0.
        QCOMPARE(array->GetBeamcraftData(-1).size(), 4);
        QVERIFY(
            array->GetBeamcraftData(-1).first() == array->GetLoudspeakers(false, true).first()->GetBeamcraftData(0));
        // Valid slot indices run from 0 to BeamcraftSlotCount - 1. One step beyond either end
        // gives a null pointer, so callers with an unchecked index have to test the result.
        QVERIFY(!array->GetBeamcraftSlotSettings(MainArrayController::BeamcraftSlotCount));
        QVERIFY(!array->GetBeamcraftSlotSettings(-1));
        MainArrayController noSeries(&fixture.application, fixture.Services(), true);
        QVERIFY(!noSeries.SupportsBeamcraft());
        // Without a series the queries fall back to neutral answers: -1 for a minimum count that
        // does not exist and 0.0 for the gain.
        QCOMPARE(noSeries.GetMinLoudspeakerCountForEnablingQH(), -1);
        QCOMPARE(noSeries.GetQHGain(), 0.0);
    }

    void zeroDegreesArrayIsDroppedOnce_data()
    {
        QTest::addColumn<bool>("byMounting");
        QTest::newRow("compression mode off") << false;
        QTest::newRow("stacked") << true;
    }

    void zeroDegreesArrayIsDroppedOnce()
    {
        QFETCH(bool, byMounting);
        MechanicsFixture fixture;
        fixture.mechanicsSeries->compressionMode = true;
        fixture.mechanicsSeries->compressionFrame = fixture.compressionDescriptor;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(3);
        array->SetCompressionModeEnabled(true, false);
        // Compression mode keeps a second set of rigging parts for the array at zero degrees.
        // These checks prove that the set exists before it is dropped, and -1.0 is the load value
        // that means no result.
        QVERIFY(array->GetRiggingHardwareElementsZeroDegrees().flyingFrame);
        QVERIFY(array->GetFrontLoadZeroDegrees() != -1.0);
        // The id has to be read now, because the frame it belongs to is gone by the time the last
        // check asks the id manager about it.
        const quint64 copyId = array->GetRiggingHardwareElementsZeroDegrees().flyingFrame->GetUniqueId();
        QVERIFY(copyId != 0);
        if (byMounting)
        {
            array->SetMounting(Trevalo::MountingStacked);
            array->SetLoudspeakerCount(3);
        }
        else
        {
            array->SetCompressionModeEnabled(false, false);
        }
        // The first pass drops the set, or finds it already dropped. The second pass has nothing
        // left to remove and must give the same empty results without failing.
        for (int update = 0; update < 2; ++update)
        {
            array->UpdateZeroDegreesArray();
            const auto zero = array->GetRiggingHardwareElementsZeroDegrees();
            for (const auto& part : {zero.flyingFrame, zero.frameBetweenSubsAndTops, zero.compressionFrame,
                     zero.stackingFrame, zero.cart, zero.flyingAdapter})
                QVERIFY(!part);
            QVERIFY(array->GetRiggingObjects(MainArray_Interface::RiggingListZeroDegrees).isEmpty());
            QCOMPARE(array->GetFrontLoadZeroDegrees(), -1.0);
            QCOMPARE(array->GetRearLoadZeroDegrees(), -1.0);
            QCOMPARE(array->GetCompressionGrabLinkData().positionZeroDegrees, Point());
            QCOMPARE(array->GetCompressionGrabLinkData().chainLength, 0.0);
        }
        // The copies' ids went back to the project.
        QVERIFY(!fixture.Services()->GetUniqueIdManager()->IsUniqueIdInUse(Trevalo::DataTypeRiggingHardware, copyId));
    }

    void resetIsARemarkableChange()
    {
        MechanicsFixture fixture;
        for (const bool partner : {false, true})
        {
            MainArrayController array(&fixture.application, fixture.Services(), !partner);
            // Lies a full minute in the past, so the strict comparison below cannot fail because
            // both times fall into the same clock tick.
            const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-60);
            array.SetRemarkableChangeDate(old);
            emit array.Reset();
            QVERIFY(array.GetRemarkableChangeDate() > old);
        }
    }

    // What a series plug-in reads through the interface.
    void interfaceQueries()
    {
        MechanicsFixture fixture;
        const Array array = MakeArray(fixture);
        array->SetLoudspeakerCount(3);
        array->GetLoudspeakers(false, true).at(1)->SetSplayAngle(4.0);
        array->SetOrigin(Point(2.0, -3.0, 8.0));
        array->SetHorizontalAngle(30.0);
        // The cast works through Qt's interface declarations, as for a plug-in that knows the
        // interface but not the controller class.
        const MainArray_Interface* view = qobject_cast<MainArray_Interface*>(array.data());
        QVERIFY(view);
        QCOMPARE(view->GetLoudspeakerCount(), 3);
        QCOMPARE(view->GetLowDispersionLoudspeakerCount(), 3);
        QCOMPARE(view->GetHighDispersionLoudspeakerCount(), 0);
        QCOMPARE(view->GetLoudspeakerType(0), QStringLiteral("Line-Top"));
        // Three cabinets have the indices 0 to 2. Indices 3 and -1 give an empty type, and the
        // splay angle query below answers 0.0 for an index past the end.
        QVERIFY(view->GetLoudspeakerType(3).isEmpty() && view->GetLoudspeakerType(-1).isEmpty());
        QCOMPARE(view->GetSplayAngle(1), 4.0);
        QCOMPARE(view->GetSplayAngle(3), 0.0);
        QCOMPARE(view->GetLoudspeakerObjects().size(), 3);
        QVERIFY(view->GetSubLoudspeakersObjects(true, false).isEmpty());
        QCOMPARE(view->GetFlyingFrameCount(), 1);
        QCOMPARE(view->GetName(), array->GetName());
        QVERIFY(view->GetListeningPlanes().isEmpty());
        // The aiming plane is vertical through the origin and faces across
        // the aiming direction.
        const Plane plane = view->GetAimingPlane();
        const double h = 30.0 * M_PI / 180.0;
        // At 30 degrees the aiming direction is (0.866, 0.5), so the normal turned across it is
        // (-0.5, 0.866, 0). The small tolerance absorbs rounding in the sine and cosine.
        QVERIFY(std::abs(plane.normalVector().x() + std::sin(h)) < 1e-9);
        QVERIFY(std::abs(plane.normalVector().y() - std::cos(h)) < 1e-9);
        QVERIFY(std::abs(plane.normalVector().z()) < 1e-9);
        QCOMPARE(plane.origin(), array->GetOrigin());
        // Ten metres along the aiming direction from the origin (2, -3) lead to x = 2 + 8.66 =
        // 10.66 and y = -3 + 5 = 2. Mapping back must return 10, 0 and the unchanged height of 1.
        const Point ahead = view->MapFromAiming(Point(10.0, 0.0, 1.0));
        QVERIFY(std::abs(ahead.x() - (2.0 + 10.0 * std::cos(h))) < 1e-9);
        QVERIFY(std::abs(ahead.y() - (-3.0 + 10.0 * std::sin(h))) < 1e-9);
        const Point back = view->MapToAiming(ahead);
        QVERIFY(std::abs(back.x() - 10.0) < 1e-9 && std::abs(back.y()) < 1e-9 && back.z() == 1.0);
    }

    void tracePaths()
    {
        MechanicsFixture fixture;
        fixture.application.SetCurrentFile(QStringLiteral("/p/Venue.kvpr"));
        const Array array = MakeArray(fixture);
        array->SetName(QStringLiteral("Main"));
        // In the pattern %1 becomes the folder of the project file, %2 its name without extension
        // and %3 the array's name.
        QCOMPARE(array->GetTraceFilePath(QStringLiteral("%1/Generated/%2_RiggingMechanics_%3.txt")),
            QStringLiteral("/p/Generated/Venue_RiggingMechanics_Main.txt"));
        // A name cannot lead the trace out of its folder.
        array->SetName(QStringLiteral("../%1/x"));
        const QString path = array->GetTraceFilePath(QStringLiteral("%1/Generated/%2_Stability_%3.txt"));
        QVERIFY2(path.startsWith(QStringLiteral("/p/Generated/Venue_Stability_")), qPrintable(path));
        // The three slashes are those of /p/Generated/ and the file name, so none of the slashes
        // in the array's name may survive. The %1 inside that name must not be replaced by the
        // folder either, since that would bring in more.
        QCOMPARE(path.count(QLatin1Char('/')), 3);
        array->SetName(QStringLiteral("Main"));
        // The wireframe trace lies beside the project file instead of in the Generated folder. It
        // also carries the side, because both arrays of a pair write one: an array that is not a
        // partner is Left, the partner is Right.
        QCOMPARE(array->GetTrace3dWireframePath(), QStringLiteral("/p/Venue_3DWireframes_Main_Left.txt"));
        array->SetPair(true);
        QVERIFY(array->GetNext()->GetTrace3dWireframePath().endsWith(QStringLiteral("_Right.txt")));
        // Without a project file there is no name to build on, so Untitled takes its place.
        fixture.application.SetCurrentFile(QString());
        QVERIFY(array->GetTrace3dWireframePath().contains(QStringLiteral("Untitled_3DWireframes_")));
    }

    void traceFileIsReplacedAndAFailureReported()
    {
        MechanicsFixture fixture;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        fixture.application.SetCurrentFile(folder.filePath(QStringLiteral("Venue.kvpr")));
        const Array array = MakeArray(fixture);
        array->SetName(QStringLiteral("Main"));
        const QString pattern = QStringLiteral("%1/Generated/%2_LoadLimits_%3.txt");
        const QString path = folder.filePath(QStringLiteral("Generated/Venue_LoadLimits_Main.txt"));
        // The temporary folder is still empty, so writing the trace has to create the Generated
        // folder as well.
        QVERIFY(!array->WriteTraceFile({QStringLiteral("a;b"), QStringLiteral("1;2")}, pattern).IsError());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Every entry ends with a line feed, including the last one.
        QCOMPARE(file.readAll(), QByteArray("a;b\n1;2\n"));
        file.close();
        // An empty list still writes the file, which then has size 0. The old content must not
        // remain, nor may new content be appended to it.
        QVERIFY(!array->WriteTraceFile({}, pattern).IsError());
        QCOMPARE(QFileInfo(path).size(), qint64(0));
        // A file where the folder should be: the trace is refused with a
        // message and nothing else is touched.
        QFile blocker(folder.filePath(QStringLiteral("Blocked")));
        // Opening for writing creates an empty file named Blocked, so a folder of that name can no
        // longer be made.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const Trevalo::ReturnData refused =
            array->WriteTraceFile({QStringLiteral("x")}, QStringLiteral("%1/Blocked/%2_%3.txt"));
        QCOMPARE(refused.code, Trevalo::ReturnFileNotWritable);
        QVERIFY(!refused.message.isEmpty());
    }

    void mechanicsTracesFollowTheCommandLine()
    {
        MechanicsFixture fixture;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        fixture.application.SetCurrentFile(folder.filePath(QStringLiteral("Venue.kvpr")));
        const Array array = MakeArray(fixture);
        array->SetName(QStringLiteral("Main"));
        // The stability trace checked further down belongs to a stacked array, so the mounting is
        // chosen before the cabinets are added.
        array->SetMounting(Trevalo::MountingStacked);
        array->SetLoudspeakerCount(2);
        const QString mechanics = folder.filePath(QStringLiteral("Generated/Venue_RiggingMechanics_Main.txt"));
        const QString wireframe = folder.filePath(QStringLiteral("Venue_3DWireframes_Main_Left.txt"));
        array->CalculateMechanics();
        // With both command line options off, a calculation must leave no trace files behind.
        QVERIFY(!QFileInfo::exists(mechanics) && !QFileInfo::exists(wireframe));
        // This one option turns on the mechanics trace and the stability trace. The wireframe has
        // an option of its own, and the options take effect at the next calculation.
        fixture.application.GetCommandLineManager()->SetTraceLoadLimits(true);
        fixture.application.GetCommandLineManager()->SetTrace3dWireframe(true);
        array->CalculateMechanics();
        QVERIFY(QFileInfo::exists(mechanics));
        QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("Generated/Venue_Stability_Main.txt"))));
        QFile file(wireframe);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The wireframe trace ends its lines with carriage return and line feed, unlike the traces
        // from WriteTraceFile. The file is opened without text mode so that both characters reach
        // the comparison.
        QVERIFY(file.readLine().startsWith("Array: Main (Left)\r\n"));
    }
};

// Runs the tests with a core application and no GUI, which still provides the event loop that the
// waiting spies need. The moc include after it is required because classes with Q_OBJECT are
// defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestMainArrayCabinets)
#include "tst_mainarraycabinets.moc"
