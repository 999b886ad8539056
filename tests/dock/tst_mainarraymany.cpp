/*
 * Drives the settings panel for one main array and its counterpart for several arrays, bound to
 * real array controllers in a small test project, and checks both what the widgets show and what
 * the arrays hold afterwards. A test builds its own fixture, adds arrays, binds them to a panel
 * directly or through the dock's selection, operates a widget found by its object name and
 * compares. Questions are answered from queues in the fixture's application, so the answers have
 * to be queued before the action that asks; the same object records titles, texts and progress for
 * the checks. Table-driven tests read their rows from the function of the same name ending in
 * _data. The coupling-filter table is loaded once before the first test and shared by them all.
 */
#include "../support/ReviewPictures.h"
#include "../mechanics/MechanicsTestSupport.h"
#include "../sourcegroups/SourceGroupTestSupport.h"
#include "../support/ArraysSettled.h"
#include "../support/FakeApplication.h"
#include "../support/RemoteDriverFixture.h"
#include "../support/RenderChecker.h"
#include "Application/Controller/ApplicationInstance.h"
#include "Application/UI/ApplicationStyle.h"
#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Beamcraft/UI/BeamcraftDlg.h"
#include "Common/Controller/MessageBoxValues.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Mechanics/Controller/MainArrayGeometry.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/UI/MainArraySettingsWidget.h"
#include "SourceGroups/UI/MainArraySettingsWidgetMany.h"
#include "SourceGroups/UI/SourceGroupsDockWidget.h"
#include "Utility/UI/DockWidget.h"
#include "Utility/UI/StackedWidget.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/LineEdit.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/TriStateButton.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/TrapezoidalPlane.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <thread>

using namespace TestSupport;

namespace
{
using Array = QSharedPointer<MainArrayController>;
using Slot = Beamcraft::BeamcraftSlotSettings;
using App = ApplicationExtended_Interface;
// The message-box answer that stands for "one of the custom buttons". It does not say which one:
// that index is queued apart in m_customButtonAnswers. Custom with 0 presses "Delete current QH
// settings" and Custom with 1 presses "Keep current QH settings", in the order in which the button
// texts are handed over.
constexpr int Custom = Trevalo::MessageBoxValues::CustomButtonResult;

// A line-array series that may or may not offer Beamcraft, from a least
// number of cabinets.
class BeamcraftSeries : public MechanicsSeries
{
public:
    using MechanicsSeries::MechanicsSeries;
    // Public on purpose: a test changes what the series allows after the fixture is built, as
    // permissionFollowsSeriesCountAndMounting does before it adds its array.
    bool beamcraft = true;
    // The limit is inclusive: with 3, an array of 3 cabinets may use Beamcraft and one of 2 may
    // not. AddArray's default of 4 lies above it, so tests that do not care about the limit can
    // switch Beamcraft on.
    int beamcraftMinimum = 3;
    bool SupportsBeamcraft() const override { return beamcraft; }
    int GetMinLoudspeakerCountForEnablingQH() const override { return beamcraftMinimum; }
};

// A project whose arrays of flown two-way tops cover everything in front
// of them, with the panel's toolkit around it.
struct PanelFixture : MechanicsFixture
{
    // Sets up what the arrays and panels rely on before the first of them exists: registered meta
    // types, style resources, the global application pointer and a series with its frame and cart.
    // Qt can queue a signal to another thread only if the types of its arguments are registered,
    // so the registration comes first.
    PanelFixture()
    {
        RegisterSourceGroupMetaTypes();
        qRegisterMetaType<Beamcraft::BeamcraftSlotFlags>();
        ApplicationStyle::InitResources();
        // Day mode is only the starting point. controlImages sets the mode of its row afterwards
        // and then applies the style sheet itself.
        application.m_preferences.SetDayMode(true);
        // The instance is a global pointer to a member of this fixture, so only one fixture can be
        // current at a time. The destructor takes the pointer back.
        ApplicationInstance::Set(&application);
        series = new BeamcraftSeries(&owner);
        series->seriesName = QStringLiteral("Beam series");
        // The two offsets below split the dispersion evenly: 89.5 degrees up and 89.5 down make
        // 179. With an angle this wide, whether a floor in front is hit hardly depends on how the
        // cabinets are aimed, so the tests of pairs and of the dialog can steer the outcome just
        // by adding or leaving out a floor.
        tops->nominalDispersionVer = 179.0;
        series->dispersionOffsetTopsFirst = 89.5;
        series->dispersionOffsetTopsLast = -89.5;
        series->descriptors = {tops, subs};
        series->defaultDescriptor = tops;
        series->flyingFrame = frameDescriptor;
        series->cart = cartDescriptor;
        // The visibility of the Beamcraft section belongs to the project, not to the panel. With
        // it off the section is not shown at all, as the "hidden in the project" row of
        // sectionVisibility expects.
        Settings()->SetBeamcraftVisible(true);
    }
    // The body of a destructor runs before the members are destroyed, so the global pointer is
    // cleared while the application it points to still exists.
    ~PanelFixture() { ApplicationInstance::Set(nullptr); }

    SourceGroupsManager* Groups() { return project.GetSourceGroupsManager(); }
    QSharedPointer<ProjectSettings> Settings() const
    {
        return project.GetProjectServiceProvider()->GetProjectSettings();
    }

    // Adds a single array with the fixture's series and the given number of cabinets. A new array
    // takes the settings of the last one, so a test that mixes mountings or pairs sets them on
    // each array afterwards. The pointer returned shares ownership with the one it was cast from.
    Array AddArray(const QString& name, int cabinets = 4)
    {
        const Array array = Groups()->AddSourceGroup(Trevalo::SourceGroupMainArray).objectCast<MainArrayController>();
        array->SetName(name);
        array->SetLoudspeakerSeries(series);
        array->SetLoudspeakerCount(cabinets);
        return array;
    }

    // Makes the arrays the project's selection. A QList of array pointers does not convert to a
    // QList of base pointers, hence the copy element by element. The selection alone is enough
    // where a dock exists, since the dock binds its panels to it; a test with a bare panel has to
    // call SetMainArrays as well.
    void Select(const QList<Array>& arrays)
    {
        QList<QSharedPointer<SourceGroup_Abstract>> groups;
        for (const Array& array : arrays)
            groups << array;
        Groups()->SetSelectedSources(groups);
    }

    // A level floor, named, between x0 and x1 and y0 and y1 at height z.
    TrapezoidalPlane* AddNamedFloor(const QString& name, double y0, double y1, double z)
    {
        // The floor runs from x = 5 to x = 40 in every case; only its y range and height come from
        // the caller. Tests of pairs use y from -30 to 0 for the left floor and 0 to 30 for the
        // right one, which mirror each other at y = 0.
        TrapezoidalPlane* plane = AddFloor(*this, 5.0, 40.0, y0, y1, z);
        plane->SetName(name);
        return plane;
    }

    // Set by the constructor and not null from then on. It has the concrete type so that tests can
    // reach the Beamcraft switches, which the base class does not have.
    BeamcraftSeries* series = nullptr;
};

// The calculated aiming sections of an array and its partner.
void SettlePair(const Array& array)
{
    // The partner of a pair has aiming sections of its own, and the symmetry check compares the
    // targets of both sides, so both must be settled before a panel asks. For a single array
    // GetNext() is null and only the array itself is settled.
    Settle(array);
    if (array->GetNext())
        Settle(array->GetNext());
}

// Slot number 2 to 10 with data of the current generation and a name.
void Calculated(Slot& slot, const QString& name)
{
    // Makes a slot look calculated without running a calculation. Only the empty flag is taken
    // away, other flags stay as they were. Version 8.0 is recent enough to give no warning about
    // missing data; slotWarningsOfSeveralArrays sets 4.0 afterwards to get such a warning. A test
    // that wants the venue warning adds its flag after this call.
    slot.SetName(name);
    slot.SetFlags(slot.GetFlags() & ~Beamcraft::BeamcraftSlotFlags(Beamcraft::SlotFlagEmpty));
    slot.SetBeamcraftDataVersion(QVersionNumber(8, 0));
}

// Finds a widget at any depth by its object name and its type. A missing one ends the whole run
// with its name in the output, so callers may use the result without a check. The type only has to
// be a base: Child<QWidget> finds a button, a combo box or a line edit alike, which disabledStates
// uses.
template <typename T>
T* Child(QWidget& panel, const char* name)
{
    T* widget = panel.findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// The mark for differing values of a spin box is read from its increment button. Combo boxes and
// line edits carry the flag themselves, so the tests ask those directly.
bool Marked(DoubleSpinBox* box)
{
    return box->GetIncrementButton()->GetStateFlags().testFlag(Trevalo::DifferentValues);
}

// Calls a slot of the panel as the form's connection does.
void Invoke(QWidget& panel, const char* slot)
{
    // Goes by the slot's name at run time, so it also reaches slots that are not public, and a
    // misspelt name shows only as a failed check when the test runs. The check leaves this helper,
    // not the test that called it: the test is recorded as failed but goes on with its next line.
    QVERIFY(QMetaObject::invokeMethod(&panel, slot));
}
} // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which fill the table for
// the test of the same name; that test then runs once for each row. As each run builds a new
// PanelFixture on its stack, no row sees the arrays or recorded messages of another. Only the
// remote driver and the coupling-filter table outlive a test.
class TestMainArrayMany : public QObject
{
    Q_OBJECT

    // A coupling-filter table from low position 0 to 22 and mid position
    // -3 to 12, for the contour coupling's steps.
    RemoteDriverFixture m_remoteDriver;

private slots:
    // Runs once before the first test. The range must be added before Load() reads it. If a check
    // fails here Qt Test skips the tests, so none of them meets an empty table;
    // everyStepStepsEverySelectedArray needs it to convert switch positions.
    void initTestCase()
    {
        QVERIFY(m_remoteDriver.AddCouplingFilterRange());
        QVERIFY(!CouplingFilterProvider::GetInstance().Load().IsError());
    }

    // --- the Beamcraft section of one array ------------------------------------

    void permissionFollowsSeriesCountAndMounting_data()
    {
        // The first row sits exactly on the least number of cabinets, 3. Each of the others breaks
        // a single condition and keeps the rest: six cabinets where series or mounting is at
        // fault, a flown array of a willing series where two cabinets are one too few. A refusal
        // can therefore be put down to one cause.
        QTest::addColumn<bool>("supports");
        QTest::addColumn<int>("cabinets");
        QTest::addColumn<int>("mounting");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("flown, enough cabinets") << true << 3 << int(Trevalo::MountingFlown) << true;
        QTest::newRow("series without Beamcraft") << false << 6 << int(Trevalo::MountingFlown) << false;
        QTest::newRow("one cabinet too few") << true << 2 << int(Trevalo::MountingFlown) << false;
        QTest::newRow("stacked") << true << 6 << int(Trevalo::MountingStacked) << false;
        QTest::newRow("flown horizontally") << true << 6 << int(Trevalo::MountingFlownHorizontal) << false;
    }

    // While the aiming sections are prepared the switch is disabled and
    // counts; afterwards it is usable only where Beamcraft is allowed. The
    // array reports from a worker thread.
    void permissionFollowsSeriesCountAndMounting()
    {
        QFETCH(bool, supports);
        QFETCH(int, cabinets);
        QFETCH(int, mounting);
        QFETCH(bool, allowed);
        PanelFixture fixture;
        fixture.series->beamcraft = supports;
        const Array array = fixture.AddArray(QStringLiteral("Main"));
        // A new mounting empties the array, so the count of the row is set after it. The other way
        // round the array would arrive at the panel without cabinets and the stacked rows would be
        // refused for their count instead of their mounting.
        array->SetMounting(Trevalo::Mounting(mounting));
        array->SetLoudspeakerCount(cabinets);
        // Makes sure the mounting was really taken. Had the array kept the flown mounting, the
        // last two rows would test something else than their names say.
        QCOMPARE(array->GetMounting(), Trevalo::Mounting(mounting));
        MainArraySettingsWidget panel(&fixture.application);
        panel.SetMainArray(array);
        auto* button = Child<TriStateButton>(panel, "pbBeamcraftEnable");
        // The array's own preparation first, so that its end does not
        // reach the switch among the reports below.
        QVERIFY(WaitForSettledArrays(fixture.Groups(), [] { return true; }));

        // The signal comes from a thread of its own, and join() only waits until it has been
        // emitted. The panel lives in the main thread and takes the report in when its event loop
        // runs, which is why the text is polled with QTRY_COMPARE here and after the next two
        // reports instead of being compared at once.
        std::thread([&array] { emit array->AimingSectionsCalculationBegin(); }).join();
        QTRY_COMPARE(button->text(), QStringLiteral("Preparing... 0%"));
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->toolTip(), QStringLiteral("Trevalo is preparing Beamcraft..."));
        std::thread([&array] { emit array->AimingSectionsCalculationProgress(45); }).join();
        QTRY_COMPARE(button->text(), QStringLiteral("Preparing... 45%"));
        QVERIFY(!button->isEnabled());
        std::thread([&array] { emit array->AimingSectionsCalculationFinished(); }).join();
        // Once the text is back to "Beamcraft" the report has been handled, so the enabled state
        // and the tooltip can be compared without waiting again.
        QTRY_COMPARE(button->text(), QStringLiteral("Beamcraft"));
        QCOMPARE(button->isEnabled(), allowed);
        QVERIFY(button->toolTip().isEmpty());
    }

    void slotEntries_data()
    {
        // The number is the slot's number as the user reads it, from 1. The name of the first row
        // is not given to the slot; it only shows that slot 1 reads "Bypass" whatever a row says.
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<QString>("text");
        QTest::newRow("the bypass slot") << 1 << QStringLiteral("Anything") << false << QStringLiteral("1: Bypass");
        QTest::newRow("named") << 3 << QStringLiteral("Balcony") << false << QStringLiteral("3: Balcony");
        QTest::newRow("without a name") << 4 << QString() << false << QStringLiteral("4: --");
        QTest::newRow("named in the warning state")
            << 5 << QStringLiteral("Stalls") << true << QStringLiteral("Stalls");
        QTest::newRow("without a name in the warning state") << 10 << QString() << true << QStringLiteral(": --");
    }

    // The numbered warning icon carries the number of a slot that needs
    // attention, so its text leaves the number out.
    void slotEntries()
    {
        QFETCH(int, number);
        QFETCH(QString, name);
        QFETCH(bool, warning);
        QFETCH(QString, text);
        PanelFixture fixture;
        const Array array = fixture.AddArray(QStringLiteral("Main"));
        array->SetBeamcraftEnabled(true, /*clearSettings=*/true);
        // Slots are counted from 0 in the array and from 1 in the box. Slot "3: Balcony" has index
        // 2 in the array and the item data 3, so the box is searched by number while the array is
        // asked with number - 1.
        Slot& slot = *array->GetBeamcraftSlotSettings(number - 1);
        // Slot 1 is the bypass and holds no calculated data, so it is left as SetBeamcraftEnabled
        // made it.
        if (number > 1)
        {
            Calculated(slot, name);
            if (warning)
                slot.AddOrRemoveFlag(Beamcraft::SlotFlagTargetProfileMismatch, true);
        }
        // Chosen before the panel is bound, so the current row compared below comes from the
        // panel's first filling of the box and not from a later change.
        array->SetCurrentBeamcraftSlotIndex(number - 1);
        MainArraySettingsWidget panel(&fixture.application);
        panel.SetMainArray(array);
        auto* box = Child<ComboBox>(panel, "cbxBeamcraftSlots");
        QCOMPARE(box->count(), MainArrayController::BeamcraftSlotCount);
        const int row = box->findData(number);
        QCOMPARE(box->itemText(row), text);
        QCOMPARE(!box->itemIcon(row).isNull(), warning);
        QCOMPARE(box->currentIndex(), row);
        QCOMPARE(Child<QLabel>(panel, "lblBeamcraftSlotReadOnly")->text(), text);
        // An unused slot reads "n: --" without an icon.
        const int unused = number == 2 ? 3 : 2;
        // The number under test is never the unused one: 2 is taken, or 3 should a row test slot 2
        // itself. This entry shows that the name and the icon stay with the slot they belong to.
        QCOMPARE(box->itemText(box->findData(unused)), QStringLiteral("%1: --").arg(unused));
        QVERIFY(box->itemIcon(box->findData(unused)).isNull());
    }

    // A renamed slot reads as a full rebuild of the entries would.
    void renamedSlot_data()
    {
        QTest::addColumn<bool>("warning");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("text");
        QTest::newRow("new name") << false << QStringLiteral("Gallery") << QStringLiteral("6: Gallery");
        QTest::newRow("empty name") << false << QString() << QStringLiteral("6: --");
        QTest::newRow("empty name in the warning state") << true << QString() << QStringLiteral(": --");
    }

    // Renames a slot while the panel already shows it. Index 5 in the array is the entry with
    // number 6 in the box.
    void renamedSlot()
    {
        QFETCH(bool, warning);
        QFETCH(QString, newName);
        QFETCH(QString, text);
        PanelFixture fixture;
        const Array array = fixture.AddArray(QStringLiteral("Main"));
        array->SetBeamcraftEnabled(true, /*clearSettings=*/true);
        Slot& slot = *array->GetBeamcraftSlotSettings(5);
        Calculated(slot, QStringLiteral("Floor"));
        if (warning)
            slot.AddOrRemoveFlag(Beamcraft::SlotFlagTargetProfileMismatch, true);
        MainArraySettingsWidget panel(&fixture.application);
        panel.SetMainArray(array);
        // The rename comes after SetMainArray, so the entry can only be right if the panel follows
        // the slot's change. In the warning state an empty name gives ": --", with the number left
        // to the icon, just as in slotEntries.
        slot.SetName(newName);
        auto* box = Child<ComboBox>(panel, "cbxBeamcraftSlots");
        QCOMPARE(box->itemText(box->findData(6)), text);
    }

    void switchingOff_data()
    {
        // A button of -1 means that no custom button is queued, because cancelling does not press
        // one. In the cancel row the settings count as kept since nothing is changed at all.
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("stillOn");
        QTest::addColumn<bool>("settingsKept");
        QTest::newRow("keep current QH settings") << Custom << 1 << false << true;
        QTest::newRow("delete current QH settings") << Custom << 0 << false << false;
        QTest::newRow("cancel") << int(App::ButtonCancel) << -1 << true << true;
    }

    // Switching off asks first; the computed data of slots 2 to 10 go in
    // any case, their settings only when the user says so.
    void switchingOff()
    {
        QFETCH(int, answer);
        QFETCH(int, button);
        QFETCH(bool, stillOn);
        QFETCH(bool, settingsKept);
        PanelFixture fixture;
        const Array array = fixture.AddArray(QStringLiteral("Main L"));
        array->SetBeamcraftEnabled(true, /*clearSettings=*/true);
        // Index 2 is slot 3, one of the slots that lose their computed data. Its name tells later
        // whether the settings were kept, its data version whether the computed data is still
        // there.
        Calculated(*array->GetBeamcraftSlotSettings(2), QStringLiteral("Balcony"));
        MainArraySettingsWidget panel(&fixture.application);
        panel.SetMainArray(array);
        auto* enable = Child<TriStateButton>(panel, "pbBeamcraftEnable");
        QCOMPARE(enable->GetState(), Qt::Checked);
        // The question is asked and answered inside the SetState call below, so both queues are
        // filled first.
        fixture.application.m_messageBoxAnswers << answer;
        if (button >= 0)
            fixture.application.m_customButtonAnswers << button;
        enable->SetState(Qt::Unchecked);

        QCOMPARE(fixture.application.m_messageBoxTitles, QStringList{QStringLiteral("Disable Beamcraft")});
        QVERIFY(fixture.application.m_messageBoxes.first().startsWith(
            QStringLiteral("This will delete all calculated Beamcraft (QH) data for 'Main L'.\n")));
        QCOMPARE(fixture.application.m_messageBoxCustomTexts.first(),
            (QStringList{QStringLiteral("Delete current QH settings"), QStringLiteral("Keep current QH settings")}));
        constexpr int Accept = Trevalo::MessageBoxValues::AcceptRole;
        // The two custom buttons have the same role, so the role cannot tell delete from keep. The
        // index of the button decides, which makes the order of the texts above part of what the
        // panel relies on.
        QCOMPARE(fixture.application.m_messageBoxCustomRoles.first(), (QList<int>{Accept, Accept}));
        QCOMPARE(array->IsBeamcraftEnabled(), stillOn);
        QCOMPARE(enable->GetState(), stillOn ? Qt::Checked : Qt::Unchecked);
        const Slot& slot = *array->GetBeamcraftSlotSettings(2);
        // Two things that change apart. With "keep" the name is still "Balcony" while the data
        // version is null; with "delete" both are gone; after a cancel both are still there.
        QCOMPARE(slot.GetName(), settingsKept ? QStringLiteral("Balcony") : QString());
        QCOMPARE(slot.GetBeamcraftDataVersion().isNull(), !stillOn);
        // The delay may go down to 0.3 ms without Beamcraft, to 6.2 ms with it.
        auto* delay = Child<DoubleSpinBox>(panel, "dsbDelay");
        // Probes the lower limit of the field. 1 ms lies between the two limits, so the field
        // stores 0.001 s only where the limit is 0.3 ms. The signals are blocked so that the probe
        // changes the field but does not reach the array.
        const bool blocked = delay->blockSignals(true);
        delay->SetValue(0.001);
        delay->blockSignals(blocked);
        QCOMPARE(std::abs(delay->GetStoredValue() - 0.001) < 1e-9, !stillOn);
        if (!stillOn)
        {
            // After switching off, the bypass slot is the current one and the progress display has
            // been used and put back: its message was shown, its last value is 0 and it is hidden
            // again.
            QCOMPARE(array->GetCurrentBeamcraftSlotIndex(), 0);
            QCOMPARE(fixture.application.m_progressValues.last(), 0);
            QVERIFY(!fixture.application.m_progressVisible);
            QVERIFY(fixture.application.m_progressMessages.contains(QStringLiteral("Deleting Beamcraft data...")));
        }
    }

    void seriesChangeAsks_data()
    {
        // An answer or a button of -1 means that nothing is queued. The row without settings
        // relies on that: the series changes and the list of recorded titles stays empty.
        QTest::addColumn<bool>("several");
        QTest::addColumn<bool>("withSettings");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("settingsKept");
        QTest::newRow("keep current QH settings") << false << true << Custom << 1 << true << true;
        QTest::newRow("delete current QH settings") << false << true << Custom << 0 << true << false;
        QTest::newRow("cancel leaves the series") << false << true << int(App::ButtonCancel) << -1 << false << true;
        QTest::newRow("no settings: no question") << false << false << -1 << -1 << true << false;
        QTest::newRow("several arrays: keep") << true << true << Custom << 1 << true << true;
        QTest::newRow("several arrays: delete") << true << true << Custom << 0 << true << false;
        QTest::newRow("several arrays: cancel") << true << true << int(App::ButtonCancel) << -1 << false << true;
    }

    // Beamcraft off with its settings kept: a new series asks as switching
    // Beamcraft off does before the settings go.
    void seriesChangeAsks()
    {
        QFETCH(bool, several);
        QFETCH(bool, withSettings);
        QFETCH(int, answer);
        QFETCH(int, button);
        QFETCH(bool, changed);
        QFETCH(bool, settingsKept);
        PanelFixture fixture;
        BeamcraftSeries other(&fixture.owner);
        // The other series offers the same tops and the same flying frame as the first, so both
        // can serve the array and the question comes from the Beamcraft settings alone.
        other.seriesName = QStringLiteral("Other series");
        other.descriptors = {fixture.tops};
        other.defaultDescriptor = fixture.tops;
        other.flyingFrame = fixture.frameDescriptor;
        const Array array = fixture.AddArray(QStringLiteral("Main L"));
        const Array second = fixture.AddArray(QStringLiteral("Main R"));
        // The second array exists in each row but takes part only where several are tested.
        const QList<Array> arrays = several ? QList<Array>{array, second} : QList<Array>{array};
        for (const Array& a : arrays)
        {
            if (!withSettings)
                continue;
            // Switching on, filling a slot and switching off with the settings kept leaves the
            // state this test is about: no Beamcraft, but a slot that still has its name. The
            // comparison below makes sure of that state before the series is touched.
            a->SetBeamcraftEnabled(true, /*clearSettings=*/true);
            Calculated(*a->GetBeamcraftSlotSettings(2), QStringLiteral("Balcony"));
            a->SetBeamcraftEnabled(false, /*clearSettings=*/false);
            QCOMPARE(a->GetBeamcraftSlotSettings(2)->GetName(), QStringLiteral("Balcony"));
        }
        // The panel for several arrays derives from the one for a single array, so one pointer can
        // hold either and the steps after the branch are shared. SetMainArrays is called through
        // the derived pointer before that is given up.
        std::unique_ptr<MainArraySettingsWidget> panel;
        if (several)
        {
            auto* many = new MainArraySettingsWidgetMany(&fixture.application);
            panel.reset(many);
            fixture.Select(arrays);
            many->SetMainArrays(arrays);
        }
        else
        {
            panel = std::make_unique<MainArraySettingsWidget>(&fixture.application);
            panel->SetMainArray(array);
        }
        auto* box = Child<ComboBox>(*panel, "cbxLoudspeakerSeries");
        // The entries the plug-in host would give.
        box->clear();
        // Each entry carries its series as a QObject pointer in the item data, and the entry text
        // is the name that is compared at the end.
        box->addItem(QStringLiteral("Beam series"), QVariant::fromValue<QObject*>(fixture.series));
        box->addItem(QStringLiteral("Other series"), QVariant::fromValue<QObject*>(&other));
        box->setCurrentIndex(0);
        if (answer >= 0)
            fixture.application.m_messageBoxAnswers << answer;
        if (button >= 0)
            fixture.application.m_customButtonAnswers << button;
        // Setting the index from code does not emit activated() in Qt, as a choice by the user
        // does, so the signal is emitted by hand after the index has changed.
        box->setCurrentIndex(1);
        emit box->activated(1);

        if (withSettings)
        {
            QCOMPARE(fixture.application.m_messageBoxTitles, QStringList{QStringLiteral("Change series")});
            QVERIFY2(fixture.application.m_messageBoxes.first().startsWith(
                         QStringLiteral("The Beamcraft (QH) settings of %1 were made for its current series.\n")
                             .arg(several ? QStringLiteral("the selected arrays") : QStringLiteral("'Main L'"))),
                qPrintable(fixture.application.m_messageBoxes.first()));
            QCOMPARE(fixture.application.m_messageBoxCustomTexts.first(),
                (QStringList{
                    QStringLiteral("Delete current QH settings"), QStringLiteral("Keep current QH settings")}));
        }
        else
            QVERIFY(fixture.application.m_messageBoxTitles.isEmpty());
        // All arrays bound to the panel must agree on the outcome. After a cancel they still have
        // the first series, and the box, which already stood on the new entry when the question
        // came, must go back to the old one.
        for (const Array& a : arrays)
        {
            QCOMPARE(a->GetLoudspeakerSeries(), changed ? static_cast<QObject*>(&other) : fixture.series);
            QCOMPARE(a->GetBeamcraftSlotSettings(2)->GetName(), settingsKept ? QStringLiteral("Balcony") : QString());
        }
        QCOMPARE(box->currentText(), changed ? QStringLiteral("Other series") : QStringLiteral("Beam series"));
    }

    // Choosing a slot that needs attention switches to it and says why
    // under the box's row, never in a box at each choice: the warning's
    // first paragraph wrapped to the panel's width (in the row, beside the
    // box, it was cut to its first words, "The venue has been m...", and
    // in a narrow dock it reached past the panel's edge), the whole in its
    // tooltip.
    void choosingASlotInTheWarningState()
    {
        PanelFixture fixture;
        const Array array = fixture.AddArray(QStringLiteral("Main"));
        array->SetBeamcraftEnabled(true, /*clearSettings=*/true);
        // Index 3 in the array is the entry with the item data 4. The mismatch flag is added after
        // Calculated, which gives the slot its data, so the venue warning is the reason for the
        // note.
        Slot& slot = *array->GetBeamcraftSlotSettings(3);
        Calculated(slot, QStringLiteral("Stalls"));
        slot.AddOrRemoveFlag(Beamcraft::SlotFlagTargetProfileMismatch, true);
        MainArraySettingsWidget panel(&fixture.application);
        panel.SetMainArray(array);
        auto* box = Child<ComboBox>(panel, "cbxBeamcraftSlots");
        const int row = box->findData(4);
        box->setCurrentIndex(row);
        emit box->activated(row);
        QCOMPARE(array->GetCurrentBeamcraftSlotIndex(), 3);
        QCOMPARE(fixture.application.m_messageBoxTitles, QStringList());
        auto* note = Child<QLabel>(panel, "cbxBeamcraftSlotsWarning");
        // The warning text has breaks of its own inside a paragraph, written as a space and a
        // newline. Turning these into a single space leaves only the newlines between paragraphs,
        // so the first section up to a newline is the whole first paragraph.
        const QString whole = slot.GetWarningMessageText().replace(QStringLiteral(" \n"), QStringLiteral(" "));
        // Asked with isHidden() because the panel has not been shown yet: isVisible() would be
        // false for any child of a window that is not on screen.
        QVERIFY(!note->isHidden());
        panel.show();
        QTRY_VERIFY(note->isVisible() && note->width() > 0);
        // Layout changes are posted as events. Sending them now gives the note its final size
        // before it is measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(note->text(), whole.section(QLatin1Char('\n'), 0, 0));
        const QRect at(note->mapTo(&panel, QPoint(0, 0)), note->size());
        // Two conditions for a readable note: its right edge, in the panel's coordinates, lies
        // inside the panel, and the height its text needs when wrapped to its width is not more
        // than the height it got. The first catches a note that is too wide, the second one whose
        // last lines are cut off.
        QVERIFY2(at.right() < panel.width() && note->heightForWidth(note->width()) <= note->height(),
            qPrintable(QStringLiteral("the note at %1..%2, %3 px high of %4, in a panel of %5 px")
                           .arg(at.left())
                           .arg(at.right())
                           .arg(note->height())
                           .arg(note->heightForWidth(note->width()))
                           .arg(panel.width())));
        QCOMPARE(note->toolTip(), whole);
        (void)panel.grab().save(TestSupport::ReviewPicture(QStringLiteral("slot-note.png")));
        QCOMPARE(Child<QLabel>(panel, "lblBeamcraftSlotReadOnly")->text(), QStringLiteral("Stalls"));
        // A calm slot says nothing.
        const int calm = box->findData(1);
        // Slot 1 is the bypass and has no warning. Going there must hide the note of the slot
        // chosen before it, and must be as silent as that choice was.
        box->setCurrentIndex(calm);
        emit box->activated(calm);
        QVERIFY(fixture.application.m_messageBoxes.isEmpty());
        QVERIFY(note->isHidden());
        QCOMPARE(array->GetCurrentBeamcraftSlotIndex(), 0);
    }

    void sectionVisibility_data()
    {
        // The four combinations of the two conditions. Hiding in the project wins over both views;
        // where the section may be seen, the lock decides between the full section and the
        // read-only row.
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("section");
        QTest::addColumn<bool>("readOnlyRow");
        QTest::newRow("editing") << true << true << true << false;
        QTest::newRow("locked") << false << true << false << true;
        QTest::newRow("hidden in the project") << true << false << false << false;
        QTest::newRow("locked and hidden") << false << false << false << false;
    }

    void sectionVisibility()
    {
        QFETCH(bool, editable);
        QFETCH(bool, visible);
        QFETCH(bool, section);
        QFETCH(bool, readOnlyRow);
        PanelFixture fixture;
        const Array array = fixture.AddArray(QStringLiteral("Main"));
        MainArraySettingsWidget panel(&fixture.application);
        // Set before the array is bound and the panel shown, so the panel first appears in its
        // locked or open state.
        panel.SetConfigurationEditable(editable);
        panel.SetMainArray(array);
        panel.show();
        // The call does more than hide a frame: it writes the choice into the project's settings,
        // which the next line checks. The panel has to be on screen by now, since isVisible() is
        // false for the children of a hidden window.
        panel.ShowBeamcraftSection(visible);
        QCOMPARE(fixture.Settings()->IsBeamcraftVisible(), visible);
        QCOMPARE(Child<QFrame>(panel, "frmBeamcraft")->isVisible(), section);
        QCOMPARE(Child<QFrame>(panel, "frmRowBeamcraftReadOnly")->isVisible(), readOnlyRow);
    }

    // --- the symmetry check of pairs -------------------------------------------

    void symmetryMessages_data()
    {
        // A result of -2 goes with sides that see different numbers of planes, -1 with planes that
        // differ from each other. The two kinds treat an empty side differently: with -2 it is
        // listed as "0 listening planes found", with -1 its heading is left out. With -2 and no
        // plane on either side only the heading remains.
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("right");
        QTest::addColumn<QString>("tail");
        const QString countHeading = QStringLiteral(
            "Target profiles in 'Main' are different for the left and right sides.\nPlease click Split paired array "
            "to obtain two single arrays instead of the paired array or check the number and transparency of your "
            "listening planes.\n\n");
        const QString symmetryHeading = QStringLiteral(
            "Target profiles in 'Main' are different for the left and right sides.\nPlease click Split paired array "
            "to obtain two single arrays instead of the paired array or check the symmetry and transparency "
            "settings of the following listening planes:\n\n");
        QTest::newRow("two planes left, one right")
            << -2 << QStringList{QStringLiteral("Stalls"), QStringLiteral("Balcony")}
            << QStringList{QStringLiteral("Stalls")}
            << countHeading
                + QStringLiteral("Left side: 2 listening planes found:\n'Stalls', 'Balcony'\n\nRight side: 1 "
                                 "listening plane found:\n'Stalls'");
        QTest::newRow("no plane on the right") << -2 << QStringList{QStringLiteral("Stalls")} << QStringList()
                                               << countHeading
                + QStringLiteral(
                    "Left side: 1 listening plane found:\n'Stalls'\n\nRight side: 0 listening planes found");
        QTest::newRow("no plane on either side") << -2 << QStringList() << QStringList() << countHeading;
        QTest::newRow("one plane differs")
            << -1 << QStringList{QStringLiteral("Left floor")} << QStringList{QStringLiteral("Right floor")}
            << symmetryHeading + QStringLiteral("Left side:\n'Left floor'\n\nRight side:\n'Right floor'");
        QTest::newRow("two planes differ on the left")
            << -1 << QStringList{QStringLiteral("A"), QStringLiteral("B")} << QStringList()
            << symmetryHeading + QStringLiteral("Left side:\n'A', 'B'");
    }

    void symmetryMessages()
    {
        QFETCH(int, result);
        QFETCH(QStringList, left);
        QFETCH(QStringList, right);
        QFETCH(QString, tail);
        // The text is built by a static function from its arguments alone, so no fixture and no
        // panel is needed. The whole message is compared, heading included, while symmetryOfPairs
        // looks only at the end of the message box.
        QCOMPARE(MainArraySettingsWidget::BeamcraftSymmetryMessage(result, QStringLiteral("Main"), left, right), tail);
    }

    void symmetryOfPairs_data()
    {
        // The height rows set bounds for the tolerance: 0.3 mm between the two sides still counts
        // as the same floor, 2 mm does not. Where the limit lies between them is left open. The
        // detail of a passing row is empty and is not read.
        QTest::addColumn<double>("rightHeight");
        QTest::addColumn<bool>("rightFloor");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("detail");
        QTest::newRow("the same floor on both sides") << 0.0 << true << true << QString();
        QTest::newRow("0.3 mm higher on the right") << 0.0003 << true << true << QString();
        QTest::newRow("0.002 m higher on the right")
            << 0.002 << true << false << QStringLiteral("Left side:\n'Left floor'\n\nRight side:\n'Right floor'");
        QTest::newRow("no floor on the right")
            << 0.0 << false << false
            << QStringLiteral(
                   "Left side: 1 listening plane found:\n'Left floor'\n\nRight side: 0 listening planes found");
    }

    // Switching Beamcraft on for a pair whose sides see different targets
    // is refused with the planes named.
    void symmetryOfPairs()
    {
        QFETCH(double, rightHeight);
        QFETCH(bool, rightFloor);
        QFETCH(bool, passes);
        QFETCH(QString, detail);
        PanelFixture fixture;
        // The left floor is always there. A right floor at the same height is its mirror image at
        // y = 0, and the array stands at y = -3.5, on the left side.
        fixture.AddNamedFloor(QStringLiteral("Left floor"), -30.0, 0.0, 0.0);
        if (rightFloor)
            fixture.AddNamedFloor(QStringLiteral("Right floor"), 0.0, 30.0, rightHeight);
        const Array array = fixture.AddArray(QStringLiteral("Main"));
        array->SetPair(true);
        array->SetOrigin(Point(0.0, -3.5, 8.0));
        // Comes after the floors, the pairing and the place, because the symmetry check works on
        // what the settled arrays hit. Settling earlier would leave sections made for another
        // place.
        SettlePair(array);
        MainArraySettingsWidget panel(&fixture.application);
        panel.SetMainArray(array);
        auto* enable = Child<TriStateButton>(panel, "pbBeamcraftEnable");
        // Queued in the passing rows too. There it must still be in the queue at the end, which
        // proves that no question was asked.
        fixture.application.m_messageBoxAnswers << int(App::ButtonCancel);
        enable->SetState(Qt::Checked);

        // Both halves of the pair are looked at, since the switch acts on the pair as a whole.
        // After a refusal the switch, which the test has just set to Checked, must have gone back
        // to Unchecked.
        QCOMPARE(array->IsBeamcraftEnabled(), passes);
        QCOMPARE(array->GetNext()->IsBeamcraftEnabled(), passes);
        QCOMPARE(enable->GetState(), passes ? Qt::Checked : Qt::Unchecked);
        if (passes)
        {
            QVERIFY(fixture.application.m_messageBoxes.isEmpty());
            QCOMPARE(fixture.application.m_messageBoxAnswers.size(), 1);
            QVERIFY(fixture.application.m_progressMessages.contains(QStringLiteral("Enabling Beamcraft...")));
            // An empty message, the value 0 and a hidden display together say that the progress
            // was ended and not just left at its last step.
            QCOMPARE(fixture.application.m_progressMessages.last(), QString());
            QCOMPARE(fixture.application.m_progressValues.last(), 0);
            QVERIFY(!fixture.application.m_progressVisible);
            return;
        }
        QCOMPARE(fixture.application.m_messageBoxTitles, QStringList{QStringLiteral("Cannot enable Beamcraft")});
        // Only the end of the message is compared; the heading before it is covered by
        // symmetryMessages.
        QVERIFY2(fixture.application.m_messageBoxes.first().endsWith(detail),
            qPrintable(fixture.application.m_messageBoxes.first()));
        QCOMPARE(
            fixture.application.m_messageBoxCustomTexts.first(), QStringList{QStringLiteral("Split paired array")});
        QCOMPARE(
            fixture.application.m_messageBoxCustomRoles.first(), QList<int>{Trevalo::MessageBoxValues::AcceptRole});
        // Cancel leaves the pair joined. Only the custom button splits it, as the next test shows.
        QVERIFY(array->GetNext());
    }

    // "Split paired array" splits and still stops the action; an array that
    // already runs Beamcraft is told the dialog cannot open.
    void splittingTheMismatchedPair_data()
    {
        QTest::addColumn<bool>("openDialog");
        QTest::addColumn<QString>("title");
        QTest::newRow("switching on") << false << QStringLiteral("Cannot enable Beamcraft");
        QTest::newRow("opening the dialog") << true << QStringLiteral("Cannot open Beamcraft dialog");
    }

    void splittingTheMismatchedPair()
    {
        QFETCH(bool, openDialog);
        QFETCH(QString, title);
        PanelFixture fixture;
        fixture.AddNamedFloor(QStringLiteral("Left floor"), -30.0, 0.0, 0.0);
        const Array array = fixture.AddArray(QStringLiteral("Main"));
        array->SetPair(true);
        array->SetOrigin(Point(0.0, -3.5, 8.0));
        // Switched on at the controller and not through the panel, so the panel's symmetry check
        // does not get in the way. This gives the second row an array that runs Beamcraft although
        // its two sides see different targets.
        if (openDialog)
            array->SetBeamcraftEnabled(true, /*clearSettings=*/true);
        SettlePair(array);
        MainArraySettingsWidget panel(&fixture.application);
        panel.SetMainArray(array);
        fixture.application.m_messageBoxAnswers << Custom;
        fixture.application.m_customButtonAnswers << 0;
        // The answer queued for a dialog is there to catch one that should not open: it notes the
        // dialog's type and closes it at once. As the flag must stay false to the end, a dialog
        // that opened after the split would be noticed instead of blocking the run.
        bool dialogShown = false;
        fixture.application.m_dialogAnswers << [&dialogShown](QDialog* dialog) {
            dialogShown = qobject_cast<Beamcraft::BeamcraftDlg*>(dialog) != nullptr;
            return int(QDialog::Rejected);
        };
        if (openDialog)
            Invoke(panel, "on_pbBeamcraftShowDialog_clicked");
        else
            Child<TriStateButton>(panel, "pbBeamcraftEnable")->SetState(Qt::Checked);
        // Lets events posted during the action run before the checks, so that a dialog opened late
        // would be counted too.
        QCoreApplication::processEvents();

        QCOMPARE(fixture.application.m_messageBoxTitles, QStringList{title});
        QVERIFY(!array->GetNext());
        // One pair has become two arrays, and Beamcraft is as it was before: still on where the
        // dialog was asked for, still off where switching on was refused.
        QCOMPARE(fixture.Groups()->GetMainArrays(true).size(), 2);
        QCOMPARE(array->IsBeamcraftEnabled(), openDialog);
        QVERIFY(!dialogShown);
    }

    // In the dock the split selects the new array, which the dock binds to
    // the very panel that asked while the split still runs.
    void splittingFromTheDock()
    {
        PanelFixture fixture;
        // The dock is tried in the view for sources, with the selection made only after the dock
        // exists, so that the panel is bound by the dock and not by the test.
        fixture.application.SetSelectedView(App::ViewSources);
        fixture.AddNamedFloor(QStringLiteral("Left floor"), -30.0, 0.0, 0.0);
        const Array array = fixture.AddArray(QStringLiteral("Main"));
        array->SetPair(true);
        array->SetOrigin(Point(0.0, -3.5, 8.0));
        SettlePair(array);
        SourceGroupsDockWidget dock(&fixture.application, nullptr, DockWidget::Dock);
        MainArraySettingsWidget* panel = nullptr;
        // The search for the base type also finds the panel for several arrays, since that derives
        // from it. The cast sorts it out and leaves the panel for one array.
        for (MainArraySettingsWidget* candidate : dock.findChildren<MainArraySettingsWidget*>())
        {
            if (!qobject_cast<MainArraySettingsWidgetMany*>(candidate))
                panel = candidate;
        }
        QVERIFY(panel);
        fixture.Select({array});
        QCOMPARE(panel->GetMainArray(), array);
        fixture.application.m_messageBoxAnswers << Custom;
        fixture.application.m_customButtonAnswers << 0;
        // The question, the split, the new selection and the binding of the panel to the new array
        // all happen inside this one call. When it returns, the panel shows another array than the
        // one it was asked about, so the handler must not take the panel's array to be the same
        // before and after the question.
        Child<TriStateButton>(*panel, "pbBeamcraftEnable")->SetState(Qt::Checked);
        const QList<Array> arrays = fixture.Groups()->GetMainArrays(true);
        QCOMPARE(arrays.size(), 2);
        QCOMPARE(arrays.first()->GetName(), QStringLiteral("Main L"));
        QCOMPARE(arrays.last()->GetName(), QStringLiteral("Main R"));
        QVERIFY(!arrays.first()->GetNext() && !arrays.last()->GetNext());
        QVERIFY(!arrays.first()->IsBeamcraftEnabled() && !arrays.last()->IsBeamcraftEnabled());
        // The last array is the one the split made and selected. The switch must show that array's
        // state, which is off, and not the Checked it was set to when the question came.
        QCOMPARE(panel->GetMainArray(), arrays.last());
        QCOMPARE(Child<TriStateButton>(*panel, "pbBeamcraftEnable")->GetState(), Qt::Unchecked);
    }

    void openingTheDialog_data()
    {
        QTest::addColumn<bool>("withFloor");
        QTest::newRow("coverage hits a plane") << true;
        QTest::newRow("coverage hits nothing") << false;
    }

    void openingTheDialog()
    {
        QFETCH(bool, withFloor);
        PanelFixture fixture;
        if (withFloor)
            fixture.AddNamedFloor(QStringLiteral("Floor"), -30.0, 30.0, 0.0);
        const Array array = fixture.AddArray(QStringLiteral("Main"));
        // Switched on at the controller. Opening the dialog is then the only thing the panel is
        // asked to do.
        array->SetBeamcraftEnabled(true, /*clearSettings=*/true);
        // Placed (after its calculation timer) and aimed.
        QVERIFY(QTest::qWaitFor([&] { return ArraysSettled(fixture.Groups()); }));
        Settle(array);
        MainArraySettingsWidget panel(&fixture.application);
        panel.SetMainArray(array);
        Array shownArray;
        // Runs in place of the dialog's own event loop. It keeps the array the dialog was given
        // and answers Rejected, so nothing is taken over from the dialog.
        fixture.application.m_dialogAnswers << [&shownArray](QDialog* shown) {
            if (auto* dialog = qobject_cast<Beamcraft::BeamcraftDlg*>(shown))
                shownArray = dialog->GetMainArray();
            return int(QDialog::Rejected);
        };
        Invoke(panel, "on_pbBeamcraftShowDialog_clicked");
        QCoreApplication::processEvents();
        QCOMPARE(fixture.application.m_dialogsRun, withFloor ? 1 : 0);
        // Without a floor no dialog runs and shownArray stays null, so the comparison is false,
        // just like withFloor. The message box is the other way round: it appears only when the
        // dialog does not.
        QCOMPARE(shownArray == array, withFloor);
        QCOMPARE(fixture.application.m_messageBoxes.isEmpty(), withFloor);
        if (!withFloor)
            QCOMPARE(fixture.application.m_messageBoxes.first(),
                QStringLiteral("Cannot open Beamcraft dialog. \n'Main' does not hit any listening plane."));
        // The dialog is gone with the handler.
        QVERIFY(!panel.findChild<Beamcraft::BeamcraftDlg*>());
    }

    // --- several arrays ----------------------------------------------------------

    // The dock hands the panel for several arrays the array and its
    // duplicate in selection order, and an empty list when the selection
    // becomes one array.
    void dockShowsTheArrayAndItsDuplicate()
    {
        PanelFixture fixture;
        fixture.application.SetSelectedView(App::ViewSources);
        const Array array = fixture.AddArray(QStringLiteral("Main"));
        array->SetOrigin(Point(2.0, 0.0, 8.0));
        fixture.Groups()->DuplicateSourceGroup(0, 1);
        // value(1) gives a null pointer when the list has no second entry, so a failed duplication
        // ends in the check below and not in an index out of range.
        const Array copy = fixture.Groups()->GetMainArrays(true).value(1);
        QVERIFY(copy && copy != array);
        SourceGroupsDockWidget dock(&fixture.application, nullptr, DockWidget::Dock);
        auto* panel = dock.findChild<MainArraySettingsWidgetMany*>();
        QVERIFY(panel);
        fixture.Select({array, copy});
        // Selecting is all the test does: the dock must bring the panel for several arrays to the
        // front, hand it both in the order of selection and make the first one the current array.
        QCOMPARE(dock.GetPanelStack()->currentWidget(), panel);
        QCOMPARE(panel->GetMainArrays(), (QList<Array>{array, copy}));
        QCOMPARE(panel->GetMainArray(), array);
        QVERIFY(panel->IsRelativeEditing());
        // The copy stands where its original stands: no mark.
        QVERIFY(!Marked(Child<DoubleSpinBox>(*panel, "dsbPositionX")));
        // With one array left the other panel takes over. The list of this one must be emptied, or
        // it would go on following arrays that are no longer selected.
        fixture.Select({copy});
        QVERIFY(panel->GetMainArrays().isEmpty());
    }

    void differentValueMarks_data()
    {
        // The pairs sit on either side of each limit. Places differ from 1 mm on, so 0.9 mm gives
        // no mark and 1 mm does. For the delay 9 microseconds give none and 20 do, for the
        // horizontal angle 0.0005 degrees give none. The force has no such margin: a millionth of
        // a newton is marked.
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::addColumn<bool>("marked");
        QTest::newRow("x 0 and 0.0009 m") << "x" << 0.0 << 0.0009 << false;
        QTest::newRow("x 0 and 0.001 m") << "x" << 0.0 << 0.001 << true;
        QTest::newRow("y 2 and 2.0009 m") << "y" << 2.0 << 2.0009 << false;
        QTest::newRow("z 6 and 6.2 m") << "z" << 6.0 << 6.2 << true;
        QTest::newRow("delay 0.005 and 0.005009 s") << "delay" << 0.005 << 0.005009 << false;
        QTest::newRow("delay 0.005 and 0.00502 s") << "delay" << 0.005 << 0.00502 << true;
        QTest::newRow("force 4905.0 and 4905.000001 N") << "force" << 4905.0 << 4905.000001 << true;
        QTest::newRow("the same force") << "force" << 4905.0 << 4905.0 << false;
        QTest::newRow("horizontal 10 and 10.0005 degrees") << "horizontal" << 10.0 << 10.0005 << false;
        QTest::newRow("horizontal 10 and 12 degrees") << "horizontal" << 10.0 << 12.0 << true;
    }

    // A change of the second array after the panel shows the list reaches
    // the mark, and the three axes are judged apart.
    void differentValueMarks()
    {
        QFETCH(QString, field);
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(bool, marked);
        PanelFixture fixture;
        const Array a = fixture.AddArray(QStringLiteral("A"));
        const Array b = fixture.AddArray(QStringLiteral("B"));
        // Far apart first: the model ignores moves below a millimetre.
        for (const Array& array : {a, b})
            array->SetOrigin(Point(20.0, 20.0, 9.0));
        MainArraySettingsWidgetMany panel(&fixture.application);
        fixture.Select({a, b});
        panel.SetMainArrays({a, b});
        // Writes the value to the one property the row is about. The origin is set each time, but
        // for a delay, a force or an angle it is set to what it already was.
        const auto set = [&field](const Array& array, double value) {
            Point origin = array->GetOrigin();
            if (field == QLatin1String("x"))
                origin.setX(value);
            else if (field == QLatin1String("y"))
                origin.setY(value);
            else if (field == QLatin1String("z"))
                origin.setZ(value);
            array->SetOrigin(origin);
            if (field == QLatin1String("delay"))
                array->SetDelay(value);
            else if (field == QLatin1String("force"))
                array->SetCompressionForce(value);
            else if (field == QLatin1String("horizontal"))
                array->SetHorizontalAngle(value);
        };
        set(a, first);
        set(b, second);
        // Names the spin box of each field. The force is missing because a combo box shows it; it
        // is checked apart just below.
        const QHash<QString, QString> spinBoxes{{QStringLiteral("x"), QStringLiteral("dsbPositionX")},
            {QStringLiteral("y"), QStringLiteral("dsbPositionY")},
            {QStringLiteral("z"), QStringLiteral("dsbPositionZ")},
            {QStringLiteral("delay"), QStringLiteral("dsbDelay")},
            {QStringLiteral("horizontal"), QStringLiteral("dsbHorizontalAiming")}};
        if (field == QLatin1String("force"))
        {
            QCOMPARE(Child<ComboBox>(panel, "cbxCompressionHoist")->GetStateFlags().testFlag(Trevalo::DifferentValues),
                marked);
            return;
        }
        for (auto it = spinBoxes.cbegin(); it != spinBoxes.cend(); ++it)
        {
            // Only the field that was changed may be marked. In the row "z 6 and 6.2 m" the mark
            // is on z, while x and y, equal in both arrays, must stay clear.
            const bool expected = it.key() == field ? marked : false;
            QVERIFY2(Marked(Child<DoubleSpinBox>(panel, qPrintable(it.value()))) == expected, qPrintable(it.value()));
        }
        // An empty list clears the marks and leaves no connection.
        panel.SetMainArrays({});
        set(b, second + 5.0);
        for (const QString& name : spinBoxes)
            QVERIFY2(!Marked(Child<DoubleSpinBox>(panel, qPrintable(name))), qPrintable(name));
        // With no array bound the pair button goes back to its plain off state and not to the
        // mixed one.
        QCOMPARE(Child<TriStateButton>(panel, "pbPaired")->GetState(), Qt::Unchecked);
    }

    void verticalAimingOfEachMounting_data()
    {
        // A flown array contributes the angle of its frame, a stacked one the splay of its
        // stacking hardware. Both at -2 degrees are equal though they come from different
        // properties. The last two rows compare two frames: 1 degree apart is marked, 0.0005
        // degrees is not.
        QTest::addColumn<bool>("secondStacked");
        QTest::addColumn<double>("secondAngle");
        QTest::addColumn<bool>("marked");
        QTest::newRow("frame -2 degrees, stacked splay -2 degrees") << true << -2.0 << false;
        QTest::newRow("frame -2 degrees, stacked splay 0 degrees") << true << 0.0 << true;
        QTest::newRow("frames -2 and -3 degrees") << false << -3.0 << true;
        QTest::newRow("frames -2 and -2.0005 degrees") << false << -2.0005 << false;
    }

    // Each array contributes the vertical angle of its own mounting.
    void verticalAimingOfEachMounting()
    {
        QFETCH(bool, secondStacked);
        QFETCH(double, secondAngle);
        QFETCH(bool, marked);
        PanelFixture fixture;
        // The splays a stacked array may take. The angles of the two stacked rows, -2 and 0, are
        // both in this list.
        fixture.series->stackedSplays = {-2.0, 0.0, 2.0};
        const Array a = fixture.AddArray(QStringLiteral("A"));
        const Array b = fixture.AddArray(QStringLiteral("B"));
        a->SetVerticalAngle(-2.0);
        if (secondStacked)
        {
            // The order matters: the new mounting empties the array, so the cabinets come next and
            // the splay last. The comparison that follows makes sure the splay was taken.
            b->SetMounting(Trevalo::MountingStacked);
            b->SetLoudspeakerCount(4);
            b->SetStackedRiggingHardwareSplay(secondAngle);
            QCOMPARE(b->GetStackedRiggingHardwareSplay(), secondAngle);
        }
        else
        {
            b->SetVerticalAngle(secondAngle);
        }
        QVERIFY(std::abs(a->GetRiggingHardwareVerticalAngle() + 2.0) < 1e-9);
        MainArraySettingsWidgetMany panel(&fixture.application);
        fixture.Select({a, b});
        panel.SetMainArrays({a, b});
        // The vertical angle has two widgets, a spin box and a combo box, and both must tell the
        // same story.
        QCOMPARE(Marked(Child<DoubleSpinBox>(panel, "dsbVerticalAiming")), marked);
        QCOMPARE(
            Child<ComboBox>(panel, "cbxVerticalAiming")->GetStateFlags().testFlag(Trevalo::DifferentValues), marked);
    }

    void qualifyingArrays_data()
    {
        QTest::addColumn<QString>("odd");
        QTest::newRow("compression mode off") << "compression off";
        QTest::newRow("Beamcraft on") << "beamcraft";
    }

    // The hoist goes only to arrays that hold cabinets, run without
    // Beamcraft and have compression mode on.
    void qualifyingArrays()
    {
        QFETCH(QString, odd);
        PanelFixture fixture;
        // The series must offer compression mode and a frame for it before the arrays switch it
        // on; the check in the loop confirms that each of them did.
        fixture.series->compressionMode = true;
        fixture.series->compressionFrame = fixture.compressionDescriptor;
        QList<Array> arrays;
        for (const QString& name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        {
            const Array array = fixture.AddArray(name);
            array->SetCompressionModeEnabled(true, /*force=*/false);
            QVERIFY(array->IsCompressionModeEnabled());
            arrays << array;
        }
        // Taken before B is made the odd one. B must end with this very force, whether it lost
        // compression mode or runs Beamcraft.
        const double before = arrays.at(1)->GetCompressionForce();
        if (odd == QLatin1String("compression off"))
            arrays.at(1)->SetCompressionModeEnabled(false, /*force=*/false);
        else
            arrays.at(1)->SetBeamcraftEnabled(true, /*clearSettings=*/true);
        MainArraySettingsWidgetMany panel(&fixture.application);
        fixture.Select(arrays);
        panel.SetMainArrays(arrays);
        auto* hoist = Child<ComboBox>(panel, "cbxCompressionHoist");
        // The entries carry their force as item data, so the row is looked up by force and not by
        // position. findData() gives -1 if no entry matches, which the next line catches.
        const int row = hoist->findData(9810.0);
        QVERIFY(row >= 0);
        emit hoist->activated(row);
        QCOMPARE(arrays.at(0)->GetCompressionForce(), 9810.0);
        QCOMPARE(arrays.at(1)->GetCompressionForce(), before);
        QCOMPARE(arrays.at(2)->GetCompressionForce(), 9810.0);
        // A and C have taken the new force and B has not, so the arrays now differ and the box
        // must say so, although the choice was made for all of them at once.
        QVERIFY(hoist->GetStateFlags().testFlag(Trevalo::DifferentValues));
    }

    void controlImages_data()
    {
        // The row names are more than labels: the test uses them as file names for the control
        // image and the pictures it saves. Renaming a row means renaming its control image too.
        QTest::addColumn<bool>("day");
        QTest::newRow("several-main-arrays-beamcraft-day") << true;
        QTest::newRow("several-main-arrays-beamcraft-night") << false;
    }

    // Two arrays at different x, one of them with Beamcraft on, in
    // relative editing. The whole panel is kept as a picture to look at
    // (the x and delay marks, the read-only fields with their step
    // buttons); its Beamcraft section, the mixed switch with its mark
    // beside the disabled slot box, is compared with its control image.
    void controlImages()
    {
        QFETCH(bool, day);
        PanelFixture fixture;
        // Replaces the day mode set by the fixture. The style sheet is applied after this and
        // before the panel is made, so the panel is drawn in the colours of its row.
        fixture.application.m_preferences.SetDayMode(day);
        ApplicationStyle::applyStyleSheet();
        const Array a = fixture.AddArray(QStringLiteral("Left"));
        const Array b = fixture.AddArray(QStringLiteral("Right"));
        a->SetOrigin(Point(2.0, -4.0, 9.0));
        b->SetOrigin(Point(6.0, -4.0, 9.0));
        b->SetBeamcraftEnabled(true, /*clearSettings=*/true);
        MainArraySettingsWidgetMany panel(&fixture.application);
        fixture.Select({a, b});
        panel.SetMainArrays({a, b});
        panel.resize(panel.width(), 420);
        const QImage whole = panel.grab().toImage();
        // Cut out of the whole panel: the rows above it are not this test's.
        const QFrame* section = Child<QFrame>(panel, "frmBeamcraft");
        // The frame's corner is translated to the panel's coordinates, as the frame may lie
        // several widgets deep. Cutting from the picture of the whole panel keeps the background
        // that shows through the section.
        const QImage image = whole.copy(QRect(section->mapTo(&panel, QPoint(0, 0)), section->size()));
        // The style sheet belongs to the whole application and would colour the tests that follow.
        // It is taken off right after the picture is made, before any check can leave the
        // function.
        qApp->setStyleSheet(QString());
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        const QString pictures = TestSupport::ReviewPictureFolder(QStringLiteral("mainarraymany")) + QLatin1Char('/');
        // Builds the name of the picture of the whole panel from the row name by dropping the part
        // about Beamcraft: "several-main-arrays-beamcraft-day" gives the parts 0 to 2,
        // "several-main-arrays", and the last part, "day", so "several-main-arrays-day.png". The
        // section's picture keeps the full row name.
        whole.save(pictures + name.section(QLatin1Char('-'), 0, 2) + QLatin1Char('-')
            + name.section(QLatin1Char('-'), -1) + QStringLiteral(".png"));
        image.save(pictures + name + QStringLiteral(".png"));
        // Antialiased text may differ a little between machines.
        constexpr int ChannelTolerance = 24;
        // One pixel in a hundred, rounded down by the integer division. A section of 400 by 100
        // pixels may have 400 that differ.
        const int allowedPixels = image.width() * image.height() / 100;
        const QString mismatch = CheckRendering(image, QStringLiteral(TREVALO_TEST_SOURCE_DIR "/data/control"),
            QStringLiteral(TREVALO_TEST_BINARY_DIR "/render-report"), name, ChannelTolerance, allowedPixels);
        // An empty text means that the images agree; otherwise the text is the message of the
        // failure.
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void loadBeamMarks_data()
    {
        // The last row has its odd value in third place, so a comparison of just the first two
        // arrays would miss it.
        QTest::addColumn<QStringList>("positions");
        QTest::addColumn<bool>("marked");
        QTest::newRow("front and rear") << QStringList{"front", "rear"} << true;
        QTest::newRow("the same position") << QStringList{"front", "front"} << false;
        QTest::newRow("the third differs") << QStringList{"front", "front", "rear"} << true;
    }

    // Every array holds a flying frame element, whatever its mounting, so
    // each takes part in the comparison.
    void loadBeamMarks()
    {
        QFETCH(QStringList, positions);
        QFETCH(bool, marked);
        PanelFixture fixture;
        QList<Array> arrays;
        for (int i = 0; i < positions.size(); ++i)
        {
            const Array array = fixture.AddArray(QStringLiteral("Array %1").arg(i + 1));
            QVERIFY(array->GetFlyingFrame());
            array->GetFlyingFrame()->SetLoadBeamPosition(positions.at(i));
            arrays << array;
        }
        MainArraySettingsWidgetMany panel(&fixture.application);
        fixture.Select(arrays);
        panel.SetMainArrays(arrays);
        auto* box = Child<ComboBox>(panel, "cbxLoadBeamPosition");
        QCOMPARE(box->GetStateFlags().testFlag(Trevalo::DifferentValues), marked);
        // A change of a frame's position reaches the mark.
        for (const Array& array : arrays)
            array->GetFlyingFrame()->SetLoadBeamPosition(QStringLiteral("rear"));
        // The loop has put each frame at "rear" after the panel was bound, so a mark from before
        // must be gone by now. In the row that started without one, the mark must also have
        // disappeared after the moments in which only some frames had been changed.
        QVERIFY(!box->GetStateFlags().testFlag(Trevalo::DifferentValues));
    }

    // A load-beam position goes to the arrays that hold cabinets and to
    // their partners; an empty array and its partner keep theirs.
    void loadBeamToQualifyingArrays()
    {
        PanelFixture fixture;
        const Array a = fixture.AddArray(QStringLiteral("A"));
        const Array empty = fixture.AddArray(QStringLiteral("Empty"));
        const Array c = fixture.AddArray(QStringLiteral("C"));
        // C and the empty array are pairs, which gives the test partners on both sides of the
        // rule: those that must follow and one that must not.
        c->SetPair(true);
        empty->SetPair(true);
        empty->SetLoudspeakerCount(0);
        // The order of this list is the order of the result at the end: A, the empty array, its
        // partner, C, C's partner. Hence "rear", "front", "front", "rear", "rear".
        const QList<RiggingHardware*> frames{a->GetFlyingFrame(), empty->GetFlyingFrame(),
            empty->GetNext()->GetFlyingFrame(), c->GetFlyingFrame(), c->GetNext()->GetFlyingFrame()};
        for (RiggingHardware* frame : frames)
        {
            QVERIFY(frame);
            frame->SetLoadBeamPosition(QStringLiteral("front"));
        }
        MainArraySettingsWidgetMany panel(&fixture.application);
        fixture.Select({a, empty, c});
        panel.SetMainArrays({a, empty, c});
        auto* box = Child<ComboBox>(panel, "cbxLoadBeamPosition");
        // The new entry goes to the end of the box, so its index is count() - 1. The position is
        // its item data, the text beside it is only for show.
        box->addItem(QStringLiteral("Rear"), QStringLiteral("rear"));
        emit box->activated(box->count() - 1);
        QStringList after;
        for (RiggingHardware* frame : frames)
            after << frame->GetLoadBeamPosition();
        QCOMPARE(after, (QStringList{"rear", "front", "front", "rear", "rear"}));
    }

    void pairButton_data()
    {
        QTest::addColumn<bool>("secondPaired");
        QTest::addColumn<int>("state");
        QTest::newRow("all paired") << true << int(Qt::Checked);
        QTest::newRow("one single") << false << int(Qt::PartiallyChecked);
    }

    // The mixed state shows without a button signal.
    void pairButton()
    {
        QFETCH(bool, secondPaired);
        QFETCH(int, state);
        PanelFixture fixture;
        const Array a = fixture.AddArray(QStringLiteral("A"));
        const Array b = fixture.AddArray(QStringLiteral("B"));
        a->SetPair(true);
        b->SetPair(secondPaired);
        MainArraySettingsWidgetMany panel(&fixture.application);
        auto* paired = Child<TriStateButton>(panel, "pbPaired");
        // Connected before the first binding, so it counts signals from the filling of the panel
        // as well. The list is then bound twice, because showing a state again must be as quiet as
        // showing it for the first time.
        QSignalSpy changes(paired, &TriStateButton::StateChanged);
        fixture.Select({a, b});
        panel.SetMainArrays({a, b});
        panel.SetMainArrays({a, b});
        QCOMPARE(int(paired->GetState()), state);
        QCOMPARE(changes.count(), 0);
        // One click on the left half pairs every array.
        panel.SetRelativeEditing(false);
        // Relative editing disables the pair button, as disabledStates checks, so it has been
        // switched off for this step. From the mixed state a single click must lead to Checked,
        // with the single array paired and the pair left as it is.
        paired->GetLeftHalf()->click();
        QVERIFY(a->IsPair() && b->IsPair());
        QCOMPARE(paired->GetState(), Qt::Checked);
    }

    void editingSteps_data()
    {
        // A click of 1 or -1 presses a step button and 0 types the text instead. A fine step is
        // 0.1 in the unit of the field, a coarse one of x is 1: x = 4 goes to 4.1 or 5. Each array
        // stops at its own limit while the others move on: z = 0.05 would go to -0.05 and stops at
        // 0, z = 2 goes to 1.9.
        QTest::addColumn<QString>("spinBox");
        QTest::addColumn<bool>("relative");
        QTest::addColumn<int>("click");
        QTest::addColumn<bool>("coarse");
        QTest::addColumn<QList<double>>("before");
        QTest::addColumn<QList<double>>("after");
        // Typed with no click; a typed value the arrays limit is told.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("told");
        using L = QList<double>;
        QTest::newRow("x one step up") << "dsbPositionX" << true << 1 << false << L{1, 4, -2} << L{1.1, 4.1, -1.9}
                                       << "3" << QString();
        QTest::newRow("x one coarse step up")
            << "dsbPositionX" << true << 1 << true << L{1, 4, -2} << L{2, 5, -1} << "3" << QString();
        QTest::newRow("x typed in absolute editing")
            << "dsbPositionX" << false << 0 << false << L{1, 4, -2} << L{3, 3, 3} << "3" << QString();
        QTest::newRow("flown z down to the floor")
            << "dsbPositionZ" << true << -1 << false << L{0.05, 2} << L{0, 1.9} << "3" << QString();
        // The field counts in milliseconds, the arrays in seconds. An array at its minimum of
        // 0.0003 s stays there and the other goes from 0.002 to 0.0019 s, a step of 0.1 ms. In the
        // next row the typed 0.1 is 0.1 ms and is raised to 0.3 ms for both arrays.
        QTest::newRow("delay down from its minimum")
            << "dsbDelay" << true << -1 << false << L{0.0003, 0.002} << L{0.0003, 0.0019} << "3" << QString();
        QTest::newRow("delay typed below its minimum, and told")
            << "dsbDelay" << false << 0 << false << L{0.002, 0.004} << L{0.0003, 0.0003} << "0.1"
            << "0.1 ms lies outside the range this field can take; 0.3 ms was taken.";
        QTest::newRow("horizontal aiming up")
            << "dsbHorizontalAiming" << true << 1 << false << L{5, -20} << L{5.1, -19.9} << "3" << QString();
    }

    // In relative editing a click moves every array by one step from its own
    // value; in absolute editing every array takes the value typed.
    void editingSteps()
    {
        QFETCH(QString, spinBox);
        QFETCH(bool, relative);
        QFETCH(int, click);
        QFETCH(bool, coarse);
        QFETCH(QList<double>, before);
        QFETCH(QList<double>, after);
        QFETCH(QString, typed);
        QFETCH(QString, told);
        PanelFixture fixture;
        QList<Array> arrays;
        // Reads the property behind the spin box from the array itself. Whatever is not x, z or
        // the delay is taken as the horizontal angle, so a row for another field needs its own
        // branch here and in the setup loop below.
        const auto value = [&spinBox](const Array& array) {
            if (spinBox == QLatin1String("dsbPositionX"))
                return array->GetOrigin().x();
            if (spinBox == QLatin1String("dsbPositionZ"))
                return array->GetOrigin().z();
            if (spinBox == QLatin1String("dsbDelay"))
                return array->GetDelay();
            return array->GetHorizontalAngle();
        };
        for (int i = 0; i < before.size(); ++i)
        {
            const Array array = fixture.AddArray(QStringLiteral("Array %1").arg(i + 1));
            if (spinBox == QLatin1String("dsbPositionX"))
                array->SetOrigin(Point(before.at(i), 0.0, 8.0));
            else if (spinBox == QLatin1String("dsbPositionZ"))
                array->SetOrigin(Point(0.0, 0.0, before.at(i)));
            else if (spinBox == QLatin1String("dsbDelay"))
                array->SetDelay(before.at(i));
            else
                array->SetHorizontalAngle(before.at(i));
            // Makes sure the array took its start value unchanged. Had it been rounded or limited,
            // the expected result of the row would not follow from one step.
            QVERIFY(std::abs(value(array) - before.at(i)) < 1e-9);
            arrays << array;
        }
        MainArraySettingsWidgetMany panel(&fixture.application);
        panel.SetRelativeEditing(relative);
        fixture.Select(arrays);
        panel.SetMainArrays(arrays);
        panel.show();
        auto* box = Child<DoubleSpinBox>(panel, qPrintable(spinBox));
        QVERIFY(box->GetDecrementButton()->isEnabled());
        // The text field is open only in absolute editing; the step buttons work in both modes.
        QCOMPARE(box->GetLineEdit()->isEnabled(), !relative);
        if (click == 0)
        {
            box->GetLineEdit()->setText(typed);
            // Setting the text from code does not emit editingFinished(), so the signal is emitted
            // by hand to complete the input.
            emit box->GetLineEdit()->editingFinished();
        }
        else
        {
            PushButtonTrevalo* button = click > 0 ? box->GetIncrementButton() : box->GetDecrementButton();
            // The Control key turns a fine step into a coarse one.
            QTest::mouseClick(button, Qt::LeftButton, coarse ? Qt::ControlModifier : Qt::NoModifier);
        }
        for (int i = 0; i < arrays.size(); ++i)
            QVERIFY2(std::abs(value(arrays.at(i)) - after.at(i)) < 1e-9,
                qPrintable(QStringLiteral("%1: %2").arg(i).arg(value(arrays.at(i)))));
        // The field shows the value of the first array, whatever the others have become.
        QVERIFY(std::abs(box->GetStoredValue() - after.first()) < 1e-9);
        // A typed value that had to be limited is told in a message. A step that stops at a limit
        // is not: the rows for z and for the delay stepped down expect no message at all.
        QCOMPARE(fixture.application.m_messageBoxes, told.isEmpty() ? QStringList() : QStringList{told});
    }

    void everyStepStepsEverySelectedArray_data()
    {
        // A negative number of arrays stands for the same number with contour coupling, so -3
        // means three such arrays. Beamcraft is switched on in the first beamcraftArrays of them,
        // which gives rows with none, with one of three and with all.
        QTest::addColumn<bool>("relative");
        QTest::addColumn<int>("beamcraftArrays");
        QTest::addColumn<int>("arrays");
        QTest::newRow("three arrays") << true << 0 << 3;
        QTest::newRow("three arrays, absolute editing") << false << 0 << 3;
        QTest::newRow("Beamcraft on in one of three") << true << 1 << 3;
        QTest::newRow("Beamcraft on in every one of three") << true << 3 << 3;
        QTest::newRow("Beamcraft on in every one, absolute editing") << false << 3 << 3;
        QTest::newRow("24 arrays with Beamcraft on") << true << 24 << 24;
        QTest::newRow("three arrays with contour coupling") << true << 0 << -3;
        QTest::newRow("three arrays with contour coupling, absolute editing") << false << 0 << -3;
    }

    // Every - and + of the panel that shows steps every selected array
    // and marks the project, by a click and by Space on the button, as one
    // array's panel does; a step button that cannot act (Beamcraft keeps an
    // array's place and aiming) shows no step and says why where it is
    // pointed at.
    void everyStepStepsEverySelectedArray()
    {
        QFETCH(bool, relative);
        QFETCH(int, beamcraftArrays);
        QFETCH(int, arrays);
        PanelFixture fixture;
        // A negative count: cabinets with contour coupling.
        const bool contourCpl = arrays < 0;
        // The sign has done its work once contourCpl is set; from here on the count is a plain
        // number again.
        arrays = std::abs(arrays);
        if (contourCpl)
        {
            for (SetupSourceDescriptor* source : fixture.topSources)
            {
                source->channel.switchDescriptions.insert(4, QStringLiteral("CPL_5 low"));
                source->channel.switchDescriptions.insert(5, QStringLiteral("CPL_5 mid"));
            }
        }
        QList<Array> selected;
        for (int i = 0; i < arrays; ++i)
        {
            const Array array = fixture.AddArray(QStringLiteral("Array %1").arg(i + 1));
            // The start values differ from array to array and lie away from the limits, with the
            // lowest array at z = 5, so that a step in either direction is really taken by each of
            // them.
            array->SetOrigin(Point(1.0 + 3 * i, 2.0 + i, 5.0 + i));
            array->SetHorizontalAngle(-10.0 + i);
            array->SetVerticalAngle(-2.0 - i);
            if (i < beamcraftArrays)
                array->SetBeamcraftEnabled(true, /*clearSettings=*/true);
            // Starts at 10 ms, well above the 6.2 ms that Beamcraft sets as the lower limit. Steps
            // of 0.1 ms down, by a click and by Space, stay above it, so an array that does not
            // move is a real fault.
            array->SetDelay(0.010 + 0.001 * i);
            if (contourCpl)
            {
                // Positions well inside the table, so that each step is taken.
                array->SetSwitch(4, 8 + i, Trevalo::LoudspeakerTop);
                array->SetSwitch(5, 3 + i, Trevalo::LoudspeakerTop);
            }
            selected << array;
        }
        // Also the context object of the connections made below: they end with the panel, which is
        // destroyed before the fixture they refer to.
        MainArraySettingsWidgetMany panel(&fixture.application);
        // The project is marked as the program's application hears a group.
        for (const Array& array : qAsConst(selected))
            QObject::connect(array.data(), &SourceGroup_Abstract::Modified, &panel,
                [&fixture] { fixture.application.m_changed = true; });
        fixture.Select(selected);
        panel.SetMainArrays(selected);
        // Switched to the opposite mode first, so that the wanted mode is entered by a real change
        // even if the panel was already in it.
        panel.SetRelativeEditing(!relative);
        panel.SetRelativeEditing(relative);
        panel.resize(420, 1400);
        panel.show();
        // The sweep skips boxes that are not visible and uses the mouse and the keyboard, so the
        // window has to be on screen before it starts.
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Tells for each spin box how to read its value from the array, so that the sweep judges
        // the model and not the text in the field. The two contour coupling fields hold switch
        // positions, which are converted with the table loaded in initTestCase.
        const QHash<QString, std::function<double(const MainArrayController&)>> readers{
            {QStringLiteral("dsbPositionX"), [](const MainArrayController& a) { return a.GetOrigin().x(); }},
            {QStringLiteral("dsbPositionY"), [](const MainArrayController& a) { return a.GetOrigin().y(); }},
            {QStringLiteral("dsbPositionZ"), [](const MainArrayController& a) { return a.GetOrigin().z(); }},
            {QStringLiteral("dsbHorizontalAiming"),
                [](const MainArrayController& a) { return a.GetHorizontalAngle(); }},
            {QStringLiteral("dsbVerticalAiming"),
                [](const MainArrayController& a) { return a.GetRiggingHardwareVerticalAngle(); }},
            {QStringLiteral("dsbDelay"), [](const MainArrayController& a) { return a.GetDelay(); }},
            {QStringLiteral("dsbContourCplLow"),
                [](const MainArrayController& a) {
                    return CouplingFilterProvider::ConvertFromLowIndex(a.GetSwitch(4, Trevalo::LoudspeakerTop));
                }},
            {QStringLiteral("dsbContourCplMid"), [](const MainArrayController& a) {
                 return CouplingFilterProvider::ConvertFromMidIndex(a.GetSwitch(5, Trevalo::LoudspeakerTop));
             }}};
        // One array with Beamcraft is enough to lock place and aiming for the whole selection, as
        // a step that moved only some of the arrays would not step them all.
        const bool beamcraft = beamcraftArrays > 0;
        // What Beamcraft keeps as it calculated it; the delay it only
        // bounds from below.
        const QStringList kept = beamcraft ? QStringList{QStringLiteral("dsbPositionX"), QStringLiteral("dsbPositionY"),
                                     QStringLiteral("dsbPositionZ"), QStringLiteral("dsbHorizontalAiming"),
                                     QStringLiteral("dsbVerticalAiming")}
                                           : QStringList();
        // Faults are collected and reported together at the end, so one run names each button that
        // fails and not only the first.
        QStringList faults;
        QStringList stepped;
        for (DoubleSpinBox* box : panel.findChildren<DoubleSpinBox*>())
        {
            // Leaves out fields the panel does not offer in this row, such as the contour coupling
            // where the cabinets have none.
            if (!box->isVisible())
                continue;
            const QString name = box->objectName();
            if (!readers.contains(name))
            {
                // A visible spin box without a reader is itself a fault. Whoever adds a field to
                // the panel has to add it to the table above, or the sweep would pass over it in
                // silence.
                faults << name + QStringLiteral(": a field the sweep cannot read");
                continue;
            }
            for (PushButtonTrevalo* button : {box->GetIncrementButton(), box->GetDecrementButton()})
            {
                const QString what = QStringLiteral("%1 %2").arg(name, button->text());
                if (kept.contains(name))
                {
                    // A locked button must be disabled, and its tooltip must be the same as that
                    // of its box and not empty, so that the reason is shown wherever the pointer
                    // rests.
                    if (button->isEnabled())
                        faults << what + QStringLiteral(": shows a step Beamcraft does not take");
                    else if (box->toolTip().isEmpty() || button->toolTip() != box->toolTip())
                        faults << what + QStringLiteral(": kept without a word where it is pointed at");
                    continue;
                }
                for (const bool bySpace : {false, true})
                {
                    QList<double> before;
                    // Read anew for each step, since the click has already moved the arrays when
                    // Space follows, and the decrement button starts from where the increment
                    // button ended.
                    for (const Array& array : qAsConst(selected))
                        before << readers.value(name)(*array);
                    // Cleared before each step, so that the flag seen afterwards comes from this
                    // step and not from an earlier one or from the setup.
                    fixture.application.m_changed = false;
                    if (bySpace)
                    {
                        button->setFocus(Qt::TabFocusReason);
                        QTest::keyClick(button, Qt::Key_Space);
                    }
                    else
                        QTest::mouseClick(button, Qt::LeftButton);
                    const QString how = what + (bySpace ? QStringLiteral(" by Space") : QStringLiteral(" by a click"));
                    for (int i = 0; i < selected.size(); ++i)
                    {
                        const double after = readers.value(name)(*selected.at(i));
                        // Written as "not greater" instead of "less or equal", so that a value
                        // that is not a number counts as a fault too. Only the fact of a move is
                        // checked here; its size is checked by editingSteps.
                        if (!(std::abs(after - before.at(i)) > 1e-9))
                            faults << QStringLiteral("%1: array %2 stays at %3").arg(how).arg(i + 1).arg(after);
                    }
                    if (!fixture.application.m_changed)
                        faults << how + QStringLiteral(": the project is not marked");
                    stepped << how;
                }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // Guards against a sweep that found nothing to do. With Beamcraft on only the delay steps:
        // two buttons, each by a click and by Space, make the four that are the least possible.
        QVERIFY2(stepped.size() >= 4, qPrintable(stepped.join(QLatin1Char('\n'))));
        // The name of a step is the object name, the button's text and the way it was pressed, so
        // this finds the + of the low contour field. It must have been stepped where the cabinets
        // have the coupling and only there.
        QCOMPARE(stepped.join(QLatin1Char('\n')).contains(QLatin1String("dsbContourCplLow +")), contourCpl);
        // The delay always steps: a Beamcraft array's as one array's does.
        QVERIFY2(stepped.join(QLatin1Char('\n')).contains(QLatin1String("dsbDelay +")),
            qPrintable(stepped.join(QLatin1Char('\n'))));
    }

    void pairDistanceSteps_data()
    {
        // In the first row the pair goes from a distance of 3.0 to 3.1, away from the centre line,
        // while the single array goes from y = -2.0 to -1.9: the same +0.1 on different
        // quantities. In the second row the step of the first array comes to nothing, and the
        // single array stays at -2.0 with it.
        QTest::addColumn<double>("distance");
        QTest::addColumn<int>("click");
        QTest::addColumn<double>("distanceAfter");
        QTest::addColumn<double>("singleAfter");
        QTest::newRow("one step out") << 3.0 << 1 << 3.1 << -1.9;
        // The field asks for -0.05: a distance of 0.05, no step at all.
        QTest::newRow("a step in past the centre line") << 0.05 << -1 << 0.05 << -2.0;
    }

    // A paired array moves by its distance from the centre line, a single
    // one by its y.
    void pairDistanceSteps()
    {
        QFETCH(double, distance);
        QFETCH(int, click);
        QFETCH(double, distanceAfter);
        QFETCH(double, singleAfter);
        PanelFixture fixture;
        const Array paired = fixture.AddArray(QStringLiteral("Pair"));
        paired->SetPair(true);
        // The distance is the size of y, so a distance of 3.0 puts the array at y = -3.0.
        paired->SetOrigin(Point(0.0, -distance, 8.0));
        // A new array takes the settings of the last one.
        const Array single = fixture.AddArray(QStringLiteral("Single"));
        single->SetPair(false);
        single->SetOrigin(Point(0.0, -2.0, 8.0));
        MainArraySettingsWidgetMany panel(&fixture.application);
        fixture.Select({paired, single});
        panel.SetMainArrays({paired, single});
        panel.show();
        auto* box = Child<DoubleSpinBox>(panel, "dsbPositionY");
        QTest::mouseClick(click > 0 ? box->GetIncrementButton() : box->GetDecrementButton(), Qt::LeftButton);
        // Compared without the sign, because the distance is what the pair moves by; the single
        // array below is compared with its sign.
        QVERIFY2(std::abs(std::abs(paired->GetOrigin().y()) - distanceAfter) < 1e-9,
            qPrintable(QString::number(paired->GetOrigin().y())));
        QVERIFY2(std::abs(single->GetOrigin().y() - singleAfter) < 1e-9,
            qPrintable(QString::number(single->GetOrigin().y())));
        // The pair is the first array, so the field shows a distance, which is positive, and not
        // the negative y of the array.
        QVERIFY2(std::abs(box->GetStoredValue() - distanceAfter) < 1e-9, qPrintable(box->GetLineEdit()->text()));
    }

    void numberOfCabinets_data()
    {
        // A count of -1 means that the input is refused and both arrays keep what they had. A
        // number that is too high is not refused but cut to the maximum: 99 gives 24, with a
        // message.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("a count") << "6" << 6 << QString();
        QTest::newRow("a leading minus sign is refused, and told")
            << "-5" << -1 << "A number of cabinets cannot be negative (-5). Nothing was changed.";
        QTest::newRow("not a number, and told")
            << "ab" << -1 << "\"ab\" is not a whole number of cabinets. Nothing was changed.";
        QTest::newRow("above the maximum, and told")
            << "99" << 24 << "The number of cabinets can be at most 24 here; 24 was taken.";
    }

    void numberOfCabinets()
    {
        QFETCH(QString, typed);
        QFETCH(int, count);
        QFETCH(QString, message);
        PanelFixture fixture;
        // Different counts, 3 and 4, so that the mark is there to begin with and a refused input
        // can be told from an accepted one in both arrays.
        const Array a = fixture.AddArray(QStringLiteral("A"), 3);
        const Array b = fixture.AddArray(QStringLiteral("B"), 4);
        MainArraySettingsWidgetMany panel(&fixture.application);
        panel.SetRelativeEditing(false);
        fixture.Select({a, b});
        panel.SetMainArrays({a, b});
        auto* edit = Child<LineEdit>(panel, "edNumberOfCabinets");
        QVERIFY(edit->GetStateFlags().testFlag(Trevalo::DifferentValues));
        edit->setText(typed);
        emit edit->editingFinished();
        QCOMPARE(a->GetLoudspeakerCount(), count < 0 ? 3 : count);
        QCOMPARE(b->GetLoudspeakerCount(), count < 0 ? 4 : count);
        // After a refusal the field must not keep the text that was typed but show the first
        // array's count again, here 3. The mark goes only if the arrays have become equal, which a
        // refusal does not bring about.
        QCOMPARE(edit->text(), QString::number(a->GetLoudspeakerCount()));
        QCOMPARE(edit->GetStateFlags().testFlag(Trevalo::DifferentValues), count < 0);
        QCOMPARE(fixture.application.m_messageBoxes, message.isEmpty() ? QStringList() : QStringList{message});
    }

    void disabledStates_data()
    {
        // The rows cover the three reasons for a disabled control: relative editing, Beamcraft in
        // one of the arrays and a stacked array. The checks below state which reason counts for
        // which control.
        QTest::addColumn<bool>("relative");
        QTest::addColumn<bool>("beamcraft");
        QTest::addColumn<bool>("stacked");
        QTest::newRow("absolute") << false << false << false;
        QTest::newRow("relative") << true << false << false;
        QTest::newRow("absolute, Beamcraft on in one") << false << true << false;
        QTest::newRow("relative, one stacked") << true << false << true;
        QTest::newRow("absolute, one stacked") << false << false << true;
    }

    void disabledStates()
    {
        QFETCH(bool, relative);
        QFETCH(bool, beamcraft);
        QFETCH(bool, stacked);
        PanelFixture fixture;
        const Array a = fixture.AddArray(QStringLiteral("A"));
        const Array b = fixture.AddArray(QStringLiteral("B"));
        if (beamcraft)
            b->SetBeamcraftEnabled(true, /*clearSettings=*/true);
        if (stacked)
        {
            // A new mounting empties the array.
            b->SetMounting(Trevalo::MountingStacked);
            b->SetLoudspeakerCount(4);
        }
        MainArraySettingsWidgetMany panel(&fixture.application);
        fixture.Select({a, b});
        panel.SetMainArrays({a, b});
        panel.SetRelativeEditing(!relative);
        panel.SetRelativeEditing(relative);
        // What makes up the arrays, such as cabinets, pairing and series, can only be set as one
        // value for all, so it is closed in relative editing. Beamcraft in one array closes it as
        // well. The function group depends on the editing mode alone, the vertical aiming box on
        // the mounting too.
        const bool configuration = !relative && !beamcraft;
        for (const char* name : {"edNumberOfCabinets", "pbPaired", "cbxLoudspeakerSeries", "cbxMounting",
                 "cbxAmplifierType", "pbCompressionModeEnable"})
            QVERIFY2(Child<QWidget>(panel, name)->isEnabled() == configuration, name);
        QCOMPARE(Child<QWidget>(panel, "cbxFunctionGroup")->isEnabled(), !relative);
        QCOMPARE(Child<QWidget>(panel, "cbxVerticalAiming")->isEnabled(), configuration && !stacked);
        for (const char* name : {"dsbPositionX", "dsbDelay", "dsbVerticalAiming"})
        {
            auto* box = Child<DoubleSpinBox>(panel, name);
            // Beamcraft keeps a place and an aiming, not a delay.
            const bool locked =
                (beamcraft && QByteArray(name) != "dsbDelay") || (stacked && QByteArray(name) == "dsbVerticalAiming");
            // The step buttons follow the lock alone, the text field the lock and the editing
            // mode. With Beamcraft on in one array dsbPositionX is closed altogether while
            // dsbDelay stays open; with one array stacked only dsbVerticalAiming is closed.
            QVERIFY2(box->GetIncrementButton()->isEnabled() == !locked, name);
            QVERIFY2(box->GetLineEdit()->isEnabled() == (!locked && !relative), name);
        }
        QVERIFY(!Child<QWidget>(panel, "pbBeamcraftShowDialog")->isEnabled());
        // Beamcraft in one of two arrays gives the mixed state. The slot box is disabled in each
        // row, since none of them has Beamcraft on in both arrays; slotsOfSeveralArrays covers
        // that case.
        QCOMPARE(Child<TriStateButton>(panel, "pbBeamcraftEnable")->GetState(),
            beamcraft ? Qt::PartiallyChecked : Qt::Unchecked);
        QVERIFY(!Child<ComboBox>(panel, "cbxBeamcraftSlots")->isEnabled());
    }

    // With Beamcraft on everywhere but different active slots, the box
    // shows the first array's slot with the mark.
    void slotsOfSeveralArrays()
    {
        PanelFixture fixture;
        const Array a = fixture.AddArray(QStringLiteral("A"));
        const Array b = fixture.AddArray(QStringLiteral("B"));
        for (const Array& array : {a, b})
            array->SetBeamcraftEnabled(true, /*clearSettings=*/true);
        // Index 4 is slot 5, while A stays at index 0. The box therefore shows slot 1, that of the
        // first array, and carries the mark.
        b->SetCurrentBeamcraftSlotIndex(4);
        MainArraySettingsWidgetMany panel(&fixture.application);
        fixture.Select({a, b});
        panel.SetMainArrays({a, b});
        auto* box = Child<ComboBox>(panel, "cbxBeamcraftSlots");
        QVERIFY(box->isEnabled());
        QCOMPARE(box->currentData().toInt(), 1);
        QVERIFY(box->GetStateFlags().testFlag(Trevalo::DifferentValues));
        QCOMPARE(Child<TriStateButton>(panel, "pbBeamcraftEnable")->GetState(), Qt::Checked);
        // Choosing a slot sets it everywhere and clears the mark.
        const int row = box->findData(3);
        box->setCurrentIndex(row);
        // The item data 3 is slot 3, which is index 2 in both arrays. The change of the current
        // index is enough here; activated() is not emitted.
        QCOMPARE(a->GetCurrentBeamcraftSlotIndex(), 2);
        QCOMPARE(b->GetCurrentBeamcraftSlotIndex(), 2);
        QVERIFY(!box->GetStateFlags().testFlag(Trevalo::DifferentValues));
    }

    // One warning lists each group of arrays under its heading.
    void slotWarningsOfSeveralArrays()
    {
        PanelFixture fixture;
        QList<Array> arrays;
        for (const QString& name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        {
            const Array array = fixture.AddArray(name);
            array->SetBeamcraftEnabled(true, /*clearSettings=*/true);
            // Index 1 is slot 2. All three arrays start with the same recent data, so the changes
            // that follow are the only reasons for a warning.
            Calculated(*array->GetBeamcraftSlotSettings(1), QStringLiteral("Stalls"));
            arrays << array;
        }
        // A and C hold data of before HF Trim; the venue changed for B.
        arrays.at(0)->GetBeamcraftSlotSettings(1)->SetBeamcraftDataVersion(QVersionNumber(4, 0));
        arrays.at(2)->GetBeamcraftSlotSettings(1)->SetBeamcraftDataVersion(QVersionNumber(4, 0));
        arrays.at(1)->GetBeamcraftSlotSettings(1)->AddOrRemoveFlag(Beamcraft::SlotFlagTargetProfileMismatch, true);
        MainArraySettingsWidgetMany panel(&fixture.application);
        fixture.Select(arrays);
        panel.SetMainArrays(arrays);
        auto* box = Child<ComboBox>(panel, "cbxBeamcraftSlots");
        const int row = box->findData(2);
        box->setCurrentIndex(row);
        // The panel for several arrays warns in a message box where the panel for one array shows
        // a note below the box. The warning must be a single box with all groups in it, not one
        // for each array.
        emit box->activated(row);
        QCOMPARE(fixture.application.m_messageBoxTitles, QStringList{QStringLiteral("Beamcraft")});
        // Data of version 4.0 lacks both kinds of data, so A and C appear in two groups. B keeps
        // version 8.0 and is listed only for its venue. An array is named in each group that
        // applies to it, and the closing advice comes once.
        QCOMPARE(fixture.application.m_messageBoxes.first(),
            QStringLiteral("For the following arrays the venue was modified since the last calculation of the "
                           "selected Beamcraft slot:\n'B'\n\nFor the following arrays the selected slot does not "
                           "contain HF Trim data:\n'A', 'C'\n\nFor the following arrays the selected slot does not "
                           "contain HFC 5.0 data:\n'A', 'C'\n\nRecalculation is recommended."));
        // The warning does not hold up the choice: the slot is switched in all three arrays.
        for (const Array& array : arrays)
            QCOMPARE(array->GetCurrentBeamcraftSlotIndex(), 1);
    }

    // A mismatched pair among several arrays switches none of them on.
    void switchingOnSeveralWithAMismatchedPair()
    {
        PanelFixture fixture;
        fixture.AddNamedFloor(QStringLiteral("Left floor"), -30.0, 0.0, 0.0);
        // The single array comes first, so it is the panel's current array, and nothing stands
        // against Beamcraft in it. That it stays off below is due to the pair alone.
        const Array single = fixture.AddArray(QStringLiteral("Single"));
        const Array pair = fixture.AddArray(QStringLiteral("Pair"));
        pair->SetPair(true);
        pair->SetOrigin(Point(0.0, -3.5, 8.0));
        // There is a floor on the left only, so the two sides of the pair see one plane and none.
        // The pair has to be settled before the panel asks, as in symmetryOfPairs.
        SettlePair(pair);
        MainArraySettingsWidgetMany panel(&fixture.application);
        fixture.Select({single, pair});
        panel.SetMainArrays({single, pair});
        fixture.application.m_messageBoxAnswers << int(App::ButtonCancel);
        auto* enable = Child<TriStateButton>(panel, "pbBeamcraftEnable");
        enable->SetState(Qt::Checked);
        QCOMPARE(fixture.application.m_messageBoxTitles, QStringList{QStringLiteral("Cannot enable Beamcraft")});
        QVERIFY(fixture.application.m_messageBoxes.first().contains(QStringLiteral("'Pair'")));
        QVERIFY(!single->IsBeamcraftEnabled());
        QVERIFY(!pair->IsBeamcraftEnabled());
        QCOMPARE(enable->GetState(), Qt::Unchecked);
        // The refusal must not leave the panel bound to the pair it complained about: the first of
        // the selected arrays is still the current one.
        QCOMPARE(panel.GetMainArray(), single);
        // Switching off several asks about "the selected arrays".
        for (const Array& array : {single, pair})
            array->SetBeamcraftEnabled(true, /*clearSettings=*/true);
        // Beamcraft was switched on at the controllers, past the panel's symmetry check. Binding
        // the list again shows that state on the switch, so that setting it to Unchecked is a
        // change and asks the question.
        panel.SetMainArrays({single, pair});
        fixture.application.m_messageBoxAnswers << Custom;
        // Index 1 is "Keep current QH settings". The last message box is the one to read, since
        // the refusal above has already recorded the first.
        fixture.application.m_customButtonAnswers << 1;
        enable->SetState(Qt::Unchecked);
        QVERIFY(fixture.application.m_messageBoxes.last().contains(QStringLiteral("data for the selected arrays.")));
        QVERIFY(!single->IsBeamcraftEnabled());
        QVERIFY(!pair->IsBeamcraftEnabled());
    }
};

// Provides main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in this source and not in a header, so the generated moc code has to be included after it.
QTEST_MAIN(TestMainArrayMany)
#include "tst_mainarraymany.moc"
