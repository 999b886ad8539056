// The Beamcraft dialog with a scripted calculator: the controls each
// calculator state allows, the recalculation of one slot and its
// write-back, the close guard, the slot, plane, level and air settings,
// the Realizer meter and the strength slider, and the run over all slots.

#include "BeamcraftDialogFixture.h"
#include "../support/FieldFits.h"
#include "../support/FocusWalk.h"
#include "../support/ReviewPictures.h"
#include "../support/ShownAsTyped.h"
#include "kvCore/ShownText.h"
#include "Application/Controller/ApplicationInstance.h"
#include "Beamcraft/UI/BeamcraftSlotsContainer.h"
#include "Application/UI/ApplicationStyle.h"
#include "Project/Data/ProjectSettings.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QtTest>

#include <utility>

using namespace TestSupport;
using Beamcraft::BeamcraftDlg;
using Beamcraft::BeamcraftSlotSettings;
using Beamcraft::BeamcraftState;
using App = ApplicationExtended_Interface;

namespace
{
// Returns false for a child that cannot be found as well as for a disabled one, so a name expected
// to be disabled should also be met by a table row that expects it enabled. Since isEnabled takes
// the ancestors into account, a control inside a disabled frame counts as disabled too.
bool Enabled(DialogFixture& f, const char* name)
{
    QWidget* widget = f.Child<QWidget>(QString::fromLatin1(name));
    return widget && widget->isEnabled();
}

// Reports a state as the calculator would, without any run.
void Report(DialogFixture& f, BeamcraftState state)
{
    f.scriptedCalculator->Report(state);
}

// Reaches the project's settings through the service provider, so that a test can change them
// before Open. validatePlaneType uses it to allow level avoidance.
QSharedPointer<ProjectSettings> Settings(DialogFixture& f)
{
    return f.project.GetProjectServiceProvider()->GetProjectSettings();
}
} // namespace

// Each test builds its own DialogFixture, so slots, message boxes and answers do not carry over
// from one row to the next. The usual order is: prepare the slots on f.array, Open the dialog,
// queue the answers to coming questions, Invoke a slot of the dialog, then Pump the scripted
// calculator. Slot indexes count from 0, where 0 is the bypass slot and -1 means no current slot;
// slot numbers in texts and in the row signals count from 1, so index 1 is slot 2.
class TestBeamcraftDlg : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once, before the first test function. Registering the state type lets Qt
    // carry it as the argument of a queued signal, which a calculator reporting from another
    // thread depends on.
    void initTestCase()
    {
        qRegisterMetaType<Beamcraft::BeamcraftState>();
        ApplicationStyle::InitResources();
    }

    // Tab walks every control of the dialog from its first and comes back,
    // showing the focus at each press and changing nothing, by day and by
    // night; on the bypass slot (little to edit) and on a slot of its own.
    void tabWalksTheDialog_data()
    {
        // The two flags give four rows. Day and night differ in the style sheet applied, the slot
        // differs in how many controls can take the focus.
        QTest::addColumn<bool>("dayMode");
        QTest::addColumn<bool>("ownSlot");
        for (const bool dayMode : {true, false})
        {
            for (const bool ownSlot : {false, true})
                QTest::addRow("%s, %s", ownSlot ? "a slot of its own" : "the bypass slot", dayMode ? "day" : "night")
                    << dayMode << ownSlot;
        }
    }

    // Opens the dialog in the wanted style, walks the focus through it both ways, collects the
    // faults of two checks, and then tries the arrow keys in the slot list. The faults are joined
    // into one message, so a failing row names all of them at once instead of stopping at the
    // first.
    void tabWalksTheDialog()
    {
        QFETCH(bool, dayMode);
        QFETCH(bool, ownSlot);
        DialogFixture f;
        // The fixture's application serves as the process-wide instance while the dialog is shown.
        // The former one is kept here and put back after the last check, because f is destroyed
        // when the test returns and the pointer would then lead nowhere.
        ApplicationExtended_Interface* previous = ApplicationInstance::Get();
        ApplicationInstance::Set(&f.application);
        // The mode has to be set before the style sheet is applied and before the dialog opens, so
        // that the focus is judged in the colours this row is about.
        f.application.GetPreferences()->SetDayMode(dayMode);
        ApplicationStyle::applyStyleSheet();
        if (ownSlot)
        {
            // Index 1 is slot 2. It is made current and modified before Open, so the dialog starts
            // on a slot with editable controls.
            f.array->SetCurrentBeamcraftSlotIndex(1);
            f.MarkModified(1);
        }
        BeamcraftDlg& dialog = f.Open();
        // Keyboard focus exists in the active window alone: until the window is exposed and
        // active, QApplication::focusWidget may be null and simulated Tab presses would show
        // nothing. Both waits therefore come before the first look at the focus.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QWidget* start = QApplication::focusWidget();
        // The walk needs a starting point inside the dialog. A focus that is missing, or that
        // still lies in another window, would make its result meaningless.
        QVERIFY(start && start->window() == &dialog);
        const QString look = dayMode ? QStringLiteral("day") : QStringLiteral("night");
        // The plane's settings and the air absorption stand side by side in
        // one grid under their own headings: Tab reads each heading's
        // column down, the plane's first (the check reads columns by the
        // widgets holding them).
        QStringList readsOtherwise;
        // These two lists are named as an accepted departure from the reading order the check
        // would expect. On the bypass slot they are disabled and Tab passes them by, so the list
        // stays empty there.
        if (ownSlot)
            readsOtherwise << QStringLiteral("frmLowerSettings/frmQhDlg_PlaneAndAirAbsorption/ComboBox"
                                             "#cbxAirAbsorptionTemperature[comboBoxKelvonDefault]")
                           << QStringLiteral("frmLowerSettings/frmQhDlg_PlaneAndAirAbsorption/ComboBox"
                                             "#cbxAirAbsorptionHumidity[comboBoxKelvonDefault]");
        QStringList faults = TestSupport::WalkTheFocus(
            &dialog, 40,
            [&](int tab, const TestSupport::WindowPicture& shown) {
                // Pictures are kept for tab numbers below 6, to be looked at by a person. The
                // result of save is dropped on purpose: a picture that cannot be written does not
                // fail the test.
                if (tab < 6)
                    (void)shown().save(TestSupport::ReviewPicture(
                        QStringLiteral("beamcraft_focus_%1_%2_%3.png").arg(look).arg(int(ownSlot)).arg(tab)));
            },
            /*bothWays=*/true, readsOtherwise);
        // The walk finds what is wrong along the Tab path; this adds the buttons that the path
        // misses altogether. Both go into the same list.
        faults << TestSupport::ButtonsKeysCannotReach(&dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // The arrows move between the slots: the next one is selected and
        // its name has the focus; Tab from there leaves the list.
        const auto selectedName = [&dialog]() -> QWidget* {
            // The rows are searched afresh at each call, because the selected row changes with the
            // arrow keys. The answer is null when no row is selected, so callers check it before
            // they use it.
            for (Beamcraft::BeamcraftSlotWidget* row : dialog.findChildren<Beamcraft::BeamcraftSlotWidget*>())
            {
                if (row->IsSelected())
                    return row->findChild<QLineEdit*>(QStringLiteral("ledQhSlotName"));
            }
            return nullptr;
        };
        QWidget* name = selectedName();
        QVERIFY(name);
        // The arrow keys act on the slot list when one of its name fields has the focus, so the
        // walk's last position is left and the selected row's name is focused explicitly.
        name->setFocus(Qt::TabFocusReason);
        // The starting index depends on the row of the table: 0 for the bypass slot, 1 for a slot
        // of its own. Down must give 1 or 2, and Up must lead back to 0 or 1.
        const int slot = f.array->GetCurrentBeamcraftSlotIndex();
        QTest::keyClick(name, Qt::Key_Down);
        // The comparison is retried while events are handled, so it holds whether the selection
        // moves within the key press or shortly after it.
        QTRY_COMPARE(f.array->GetCurrentBeamcraftSlotIndex(), slot + 1);
        // Selection and focus are checked apart: first that another row's field is now the
        // selected one, then that this very field has the keyboard focus.
        QVERIFY(selectedName() && selectedName() != name);
        QCOMPARE(QApplication::focusWidget(), selectedName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTRY_COMPARE(f.array->GetCurrentBeamcraftSlotIndex(), slot);
        // Back at the start, the focus must be in the same widget as before, which also shows that
        // the rows are not rebuilt when the selection moves.
        QCOMPARE(QApplication::focusWidget(), name);
        ApplicationInstance::Set(previous);
    }

    // Keys that move the selection in the slot list (the arrows, Home, End,
    // Page Up and Down) change no slot's name, on either side of the pair:
    // a name still being typed goes to the slot it was typed in before the
    // selection moves, and a name already taken stays where it is. Each key
    // is pressed three times from the bypass slot and from a named slot.
    void keysLeaveEverySlotsName_data()
    {
        // Six keys with four cases each give 24 rows. Start is a zero-based index, so 2 is slot 3.
        // An empty typed text means that nothing is typed, and returnFirst matters only when
        // something is.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("returnFirst");
        const QList<QPair<const char*, Qt::Key>> keys{{"Down", Qt::Key_Down}, {"Up", Qt::Key_Up},
            {"Home", Qt::Key_Home}, {"End", Qt::Key_End}, {"Page Up", Qt::Key_PageUp}, {"Page Down", Qt::Key_PageDown}};
        for (const auto& key : keys)
        {
            QTest::addRow("%s from the bypass slot", key.first) << int(key.second) << 0 << QString() << false;
            QTest::addRow("%s from slot 3", key.first) << int(key.second) << 2 << QString() << false;
            QTest::addRow("%s from slot 3 while typing", key.first) << int(key.second) << 2 << "Typed" << false;
            QTest::addRow("%s from slot 3 after Return", key.first) << int(key.second) << 2 << "Typed" << true;
        }
    }

    // Takes the names of both sides before the dialog opens, presses the key three times, ends any
    // editing still open and compares the whole list again. Comparing all names, and not just the
    // one at the start, reveals a name written into the slot the selection moved to.
    void keysLeaveEverySlotsName()
    {
        QFETCH(int, key);
        QFETCH(int, start);
        QFETCH(QString, typed);
        QFETCH(bool, returnFirst);
        DialogFixture f;
        // Indexes 1 to 4 get the distinct names Name 2 to Name 5. With equal names, one copied
        // into the neighbouring slot could not be told from the right one.
        for (int index = 1; index < 5; ++index)
            f.MarkModified(index, QStringLiteral("Name %1").arg(index + 1));
        f.array->SetCurrentBeamcraftSlotIndex(start);
        const auto names = [&f] {
            QStringList all;
            // The list holds this array's slots first and the partner's after them, so slot index
            // i of the partner stands at BeamcraftSlotCount + i. A missing partner is null, and
            // the loop condition then adds nothing for it.
            for (const QSharedPointer<MainArrayController>& side : {f.array, f.array->GetNext()})
            {
                for (int index = 0; side && index < MainArrayController::BeamcraftSlotCount; ++index)
                    all << side->GetBeamcraftSlotSettings(index)->GetName();
            }
            return all;
        };
        // Taken before Open, so a name changed by merely opening the dialog would be noticed too.
        QStringList expected = names();
        BeamcraftDlg& dialog = f.Open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* name = f.Row(start)->findChild<QLineEdit*>(QStringLiteral("ledQhSlotName"));
        name->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), name);
        if (!typed.isEmpty())
        {
            // Selecting all first makes the typed text replace the old name; otherwise it would be
            // added to it and the expected name would be wrong.
            name->selectAll();
            QTest::keyClicks(name, typed);
            // Return takes the name while the focus stays in the field. Without it, the name is
            // still being edited when the first navigation key arrives, which is the harder case.
            if (returnFirst)
                QTest::keyClick(name, Qt::Key_Return);
            // A typed name is expected in the slot where it was typed and, in a pair, in the
            // partner's slot of the same index. For start 2 these are the entries 2 and
            // BeamcraftSlotCount + 2; all others keep their old value.
            expected[start] = typed;
            if (f.array->GetNext())
                expected[MainArrayController::BeamcraftSlotCount + start] = typed;
        }
        // The key goes to whichever widget has the focus at that moment, since a press may have
        // moved the focus to another row. Handling the events in between lets each move finish
        // before the next press.
        for (int press = 0; press < 3; ++press)
        {
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            QTest::keyClick(focused, Qt::Key(key));
            QCoreApplication::processEvents();
        }
        // The focus leaving ends the editing of whichever name has it.
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        focused->clearFocus();
        QTRY_VERIFY(!focused->hasFocus());
        QCOMPARE(names(), expected);
        // The stored names were right above; the fields are compared as well, because a row could
        // still show a text that its slot does not hold.
        for (int index = 0; index < MainArrayController::BeamcraftSlotCount; ++index)
        {
            const auto* shown = f.Row(index)->findChild<QLineEdit*>(QStringLiteral("ledQhSlotName"));
            QCOMPARE(shown->text(), expected.at(index));
        }
    }

    // --- construction and states -------------------------------------------

    void dialogSize_data()
    {
        // The expected sizes follow two steps. The width is two thirds of the screen or the hint's
        // width if that is larger, held at 1400 on a wide screen; the height is half the width or
        // the hint's height if that is larger. For 1600 px and a hint of 1200 x 640, two thirds
        // are 1066, so the width is 1200, and half of it, 600, gives way to 640.
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("hintWidth");
        QTest::addColumn<int>("hintHeight");
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide screen: at most 1400 wide") << 3000 << 1200 << 10 << QSize(1400, 700);
        QTest::newRow("1500 px: two thirds") << 1500 << 0 << 10 << QSize(1000, 500);
        QTest::newRow("wider minimum size hint") << 1500 << 1100 << 10 << QSize(1100, 550);
        QTest::newRow("form higher than half the width") << 1600 << 1200 << 640 << QSize(1200, 640);
    }

    void dialogSize()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, hintWidth);
        QFETCH(int, hintHeight);
        QFETCH(QSize, size);
        QCOMPARE(BeamcraftDlg::DialogSize(screenWidth, QSize(hintWidth, hintHeight)), size);
    }

    void formOnFirstShow()
    {
        // Nothing is prepared, so the dialog shows the state of a new project with the bypass slot
        // current. The checks go from the window's size to the page shown, the controls and at
        // last the Tab order.
        DialogFixture f;
        BeamcraftDlg& dialog = f.Open();
        QCOMPARE(dialog.objectName(), QStringLiteral("beamcraftDlgClass"));
        QCOMPARE(dialog.minimumSize(), QSize(1200, 580));
        // The form gets the height its rows need: none of its buttons is cut.
        QVERIFY2(dialog.height() >= dialog.minimumSizeHint().height(),
            qPrintable(QStringLiteral("%1 high for a form of %2")
                           .arg(dialog.height())
                           .arg(dialog.minimumSizeHint().height())));
        // Page 0 belongs to the direct sound level button and page 1 to the result diagrams. The
        // dialog turns to page 1 after a calculation, as calculatedSlotIsSaved checks, so the
        // button and the page must agree here.
        QCOMPARE(f.Child<QStackedWidget>("stackedWidgetBeamcraft")->currentIndex(), 0);
        QVERIFY(f.Child<QPushButton>("pbDisplayDirectSoundLevelDiagram")->isChecked());
        QVERIFY(!f.Child<QPushButton>("pbDisplayResultDiagrams")->isChecked());
        // The bypass slot is current: nothing to edit, the meter is dark.
        QVERIFY(!Enabled(f, "sliderPowerGlory"));
        QVERIFY(!Enabled(f, "pbRecalculate"));
        QVERIFY(!Enabled(f, "tedQhSlotComment"));
        QVERIFY(f.LitSegments().isEmpty());
        // Every button is reached by Tab: the fields' - and +, Recalculate
        // all and Close too.
        for (const char* name : {"pbLevelDrop1Dec", "pbRecalculateAllQhSlots", "pbClose"})
            QCOMPARE(f.Child<QWidget>(QString::fromLatin1(name))->focusPolicy(), Qt::StrongFocus);
        // The comment takes Tab once it can be edited (a slot of its own).
        QCOMPARE(f.Child<QWidget>("tedQhSlotComment")->focusPolicy(), Qt::StrongFocus);
        // The tab chain of the settings.
        const QStringList chain{"edLevelDrop1", "pbLevelDrop1Dec", "pbLevelDrop1Inc", "edLevelDropZoneBound1",
            "pbLevelDropZoneBound1Dec", "pbLevelDropZoneBound1Inc", "edLevelDrop2", "pbLevelDrop2Dec",
            "pbLevelDrop2Inc", "edLevelDropZoneBound2", "pbLevelDropZoneBound2Dec", "pbLevelDropZoneBound2Inc",
            "edLevelDrop3", "pbLevelDrop3Dec", "pbLevelDrop3Inc", "cbxVenueObjects", "cbxPlaneType", "edPlaneOffset",
            "pbPlaneOffsetDec", "pbPlaneOffsetInc", "cbxAirAbsorptionTemperature", "cbxAirAbsorptionHumidity",
            "sliderPowerGlory", "pbRecalculate", "pbClose"};
        // Compares neighbours, so the last name has no successor to check. The focus chain also
        // holds disabled widgets, which is why the order of the settings can be checked although
        // the bypass slot has them disabled.
        for (int i = 0; i + 1 < chain.size(); ++i)
        {
            // The next widget that Tab can reach.
            QWidget* next = f.Child<QWidget>(chain.at(i))->nextInFocusChain();
            // Qt's focus chain runs through all widgets of the window, labels and frames included.
            // Those without the Tab policy are skipped, since Tab never stops at them; widgets
            // placed between two names of the list matter only if Tab can reach them.
            while (!(next->focusPolicy() & Qt::TabFocus))
                next = next->nextInFocusChain();
            QCOMPARE(next->objectName(), chain.at(i + 1));
        }
    }

    // A modifiedSlot of -1 means that no slot is marked. The five flags after the state are the
    // expected results, given separately because they do not always go together: on the bypass
    // slot the rows stay usable while the settings are locked.
    void controlsFollowTheState_data()
    {
        QTest::addColumn<int>("currentSlot");
        QTest::addColumn<int>("modifiedSlot");
        QTest::addColumn<BeamcraftState>("state");
        QTest::addColumn<bool>("settings");
        QTest::addColumn<bool>("comment");
        QTest::addColumn<bool>("air");
        QTest::addColumn<bool>("rows");
        QTest::addColumn<bool>("recalculateAll");
        QTest::newRow("initializing") << 1 << -1 << BeamcraftState::Initializing << false << false << false << false
                                      << false;
        QTest::newRow("tensor") << 1 << -1 << BeamcraftState::InitializingTensor << false << false << false << false
                                << false;
        QTest::newRow("optimizing") << 1 << -1 << BeamcraftState::Calculating << false << false << false << false
                                    << false;
        QTest::newRow("initialized, slot 2")
            << 1 << -1 << BeamcraftState::Initialized << true << true << true << true << true;
        QTest::newRow("calculated, slot 2")
            << 1 << -1 << BeamcraftState::Calculated << true << true << true << true << true;
        QTest::newRow("aborted, slot 2") << 1 << -1 << BeamcraftState::Aborted << true << true << true << true << true;
        // On the bypass slot there is nothing to recalculate until some other slot is modified.
        // The next row marks index 3, which is slot 4, and with that the run over all slots
        // becomes available although the current slot still has no settings to edit.
        QTest::newRow("bypass, nothing modified")
            << 0 << -1 << BeamcraftState::Initialized << false << false << false << true << false;
        QTest::newRow("bypass, slot 4 modified")
            << 0 << 3 << BeamcraftState::Initialized << false << false << false << true << true;
    }

    // Brings the dialog into one calculator state without a run and compares the controls group by
    // group. A few names stand for each group: an edit field, a step button, the two plane lists,
    // the slider and the Recalculate button share one expectation.
    void controlsFollowTheState()
    {
        QFETCH(int, currentSlot);
        QFETCH(int, modifiedSlot);
        QFETCH(BeamcraftState, state);
        QFETCH(bool, settings);
        QFETCH(bool, comment);
        QFETCH(bool, air);
        QFETCH(bool, rows);
        QFETCH(bool, recalculateAll);
        DialogFixture f;
        f.array->SetCurrentBeamcraftSlotIndex(currentSlot);
        if (modifiedSlot >= 0)
            f.MarkModified(modifiedSlot);
        f.Open();
        Report(f, state);
        // The name is the message of the check, as one line serves six controls and the failure
        // would otherwise not tell which of them was wrong.
        for (const char* name : {"edLevelDrop1", "pbLevelDropZoneBound2Inc", "cbxPlaneType", "cbxVenueObjects",
                 "sliderPowerGlory", "pbRecalculate"})
            QVERIFY2(Enabled(f, name) == settings, name);
        QCOMPARE(Enabled(f, "tedQhSlotComment"), comment);
        QCOMPARE(Enabled(f, "cbxAirAbsorptionHumidity"), air);
        QCOMPARE(Enabled(f, "cbxAirAbsorptionTemperature"), air);
        QCOMPARE(f.Row(2)->IsEnabled(), rows);
        QCOMPARE(Enabled(f, "pbRecalculateAllQhSlots"), recalculateAll);
        // A re-initialisation of the air keeps every control as it is.
        Report(f, BeamcraftState::InitializingAirAbsorption);
        // The earlier state has to show through: after Calculating the field stays disabled, after
        // Initialized it stays enabled. Treating the air's state like the other initializing
        // states would lock the controls in the second case.
        QCOMPARE(Enabled(f, "edLevelDrop1"), settings);
        QCOMPARE(f.Row(2)->IsEnabled(), rows);
    }

    // --- recalculation of one slot ------------------------------------------

    void recalculateAsksOnlyForData_data()
    {
        // The empty slot's row queues Cancel on purpose. If a question were asked there after all,
        // that answer would stop the calculation, and the expected start would fail along with the
        // count of questions.
        QTest::addColumn<bool>("withData");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("started");
        QTest::newRow("empty slot: no question") << false << int(App::ButtonCancel) << 0 << true;
        QTest::newRow("data, OK") << true << int(App::ButtonOk) << 1 << true;
        QTest::newRow("data, Cancel") << true << int(App::ButtonCancel) << 1 << false;
    }

    // Starts a recalculation and counts the boxes and the starts. No Pump is needed: the scripted
    // calculator notes the slot in m_calculated when it is asked to calculate, not when it is
    // done.
    void recalculateAsksOnlyForData()
    {
        QFETCH(bool, withData);
        QFETCH(int, answer);
        QFETCH(int, questions);
        QFETCH(bool, started);
        DialogFixture f;
        f.array->SetCurrentBeamcraftSlotIndex(1);
        BeamcraftSlotSettings* slot = f.array->GetBeamcraftSlotSettings(1);
        // Takes the empty flag away and leaves the other flags as they are. This alone makes the
        // slot count as holding data, with no calculation before it.
        if (withData)
            slot->SetFlags(slot->GetFlags() & ~Beamcraft::BeamcraftSlotFlags(Beamcraft::SlotFlagEmpty));
        f.Open();
        // Boxes shown while opening do not belong to the question counted here, so the list is
        // emptied after Open. The answer must be queued before the call, because the question is
        // put and answered within it.
        f.application.m_messageBoxes.clear();
        f.application.m_messageBoxAnswers << answer;
        f.Invoke("on_pbRecalculate_clicked");
        QCOMPARE(f.application.m_messageBoxes.size(), questions);
        if (questions)
            QCOMPARE(f.application.m_messageBoxes.first(),
                QStringLiteral("This slot already contains Beamcraft data.\n\nDo you want to overwrite it?"));
        QCOMPARE(f.scriptedCalculator->m_calculated.size(), started ? 1 : 0);
    }

    // Cut tells whether the text is too long for the status line. The captions under the diagrams
    // are expected whole in all three rows, also when the status line shortens the same name.
    void calculatedSlotIsSaved_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("progress");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("cut");
        QTest::newRow("named") << QStringLiteral("Front") << QStringLiteral("Processed data saved to 'Front'.")
                               << QStringLiteral("(slot 2: Front)") << false;
        QTest::newRow("unnamed") << QString() << QStringLiteral("Processed data saved to slot 2.")
                                 << QStringLiteral("(slot 2)") << false;
        const QString longName = QStringLiteral("Front fill for the rows behind the mixing desk, left");
        QTest::newRow("a name longer than the status line")
            << longName << QStringLiteral("Processed data saved to '%1'.").arg(longName)
            << QStringLiteral("(slot 2: %1)").arg(longName) << true;
    }

    // Follows one slot from needing a calculation to being stored. The button's text and tooltip
    // are compared before and after, then the status line, the captions, the page shown and both
    // sides' slots.
    void calculatedSlotIsSaved()
    {
        QFETCH(QString, name);
        QFETCH(QString, progress);
        QFETCH(QString, caption);
        QFETCH(bool, cut);
        DialogFixture f;
        // The pair is set up first, since the partner returned by GetNext is needed at the end to
        // see that the result was written to both sides.
        f.array->SetPair(true);
        f.array->SetCurrentBeamcraftSlotIndex(1);
        f.array->GetBeamcraftSlotSettings(1)->SetName(name);
        f.Open();
        // The star and the tooltip mark a slot whose data are not up to date. Both must be gone
        // after the calculation, so their presence is checked first.
        QCOMPARE(f.Child<QPushButton>("pbRecalculate")->text(), QStringLiteral("Recalculate *"));
        QCOMPARE(f.Child<QPushButton>("pbRecalculate")->toolTip(),
            QStringLiteral("Recalculating the Beamcraft data is required"));
        f.Invoke("on_pbRecalculate_clicked");
        // Delivers the calculator's reports until the work is done. Before this call the
        // calculation has been started but nothing is stored yet.
        QVERIFY(f.scriptedCalculator->Pump());
        // The status line is as wide as its text or less: a text longer
        // than it shows its start and an ellipsis, whole as its tooltip.
        const QLabel* status = f.Child<QLabel>("lblProgressText");
        // Measures the text with the label's own font against the room inside its margins, so a
        // text that would be clipped without an ellipsis fails here.
        QVERIFY2(status->fontMetrics().horizontalAdvance(status->text()) <= status->contentsRect().width(),
            qPrintable(status->text()));
        if (cut)
        {
            // U+2026 is the ellipsis as one character. Chopping it off leaves the shown start,
            // which has to be a true beginning of the full text.
            QVERIFY2(status->text().endsWith(QChar(0x2026)), qPrintable(status->text()));
            QVERIFY2(progress.startsWith(status->text().chopped(1)), qPrintable(status->text()));
            QCOMPARE(TestSupport::ShownToolTip(status->toolTip()), progress);
        }
        else
        {
            QCOMPARE(status->text(), progress);
            // A text that fits needs no tooltip, and one left over from a longer text shown
            // earlier would be wrong.
            QCOMPARE(status->toolTip(), QString());
        }
        QCOMPARE(f.Child<QLabel>("lblResultProcessedCaption2")->text(), caption);
        QCOMPARE(f.Child<QLabel>("lblResultUnprocessedCaption2")->text(), caption);
        QCOMPARE(f.Child<QStackedWidget>("stackedWidgetBeamcraft")->currentIndex(), 1);
        QVERIFY(f.Child<QPushButton>("pbDisplayResultDiagrams")->isChecked());
        QCOMPARE(f.Child<QPushButton>("pbRecalculate")->text(), QStringLiteral("Recalculate"));
        QCOMPARE(f.Child<QPushButton>("pbRecalculate")->toolTip(), QStringLiteral("Click to calculate Beamcraft data"));
        // Written back into the slot and the partner's slot.
        for (const BeamcraftSlotSettings* slot :
            {f.array->GetBeamcraftSlotSettings(1), f.array->GetNext()->GetBeamcraftSlotSettings(1)})
        {
            // The three checks belong together: the slot is marked as the user's, it has data, and
            // it bears a date of creation. The last one is also how closingDuringARunOfAllSlots
            // recognises a stored slot.
            QVERIFY(slot->IsUserModified());
            QVERIFY(!slot->IsEmpty());
            QVERIFY(slot->GetCreatedOn().isValid());
        }
    }

    // Every text the window's status line and labels show while it works
    // (one slot calculated, a run of all slots, a name longer than the
    // line) shows a slot's name as typed: its hidden characters as marks,
    // its markup as written, in the line and in its tooltip.
    void statusShowsNamesAsTyped_data()
    {
        // Named is the form in which the name must appear in the final message. It is empty for
        // the run over all slots, whose closing text names no slot; there the sweeps alone decide.
        QTest::addColumn<bool>("run");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("named");
        // The name holds a right-to-left override (U+202E), a zero width space (U+200B) and bold
        // tags. Shown raw, the first would turn the following letters around, the second would be
        // invisible, and the tags could be taken as formatting.
        const QString acting = QStringLiteral("F\u202Egnp\u200B<b>b</b>");
        const QString shown = QStringLiteral("F<U+202E>gnp<U+200B><b>b</b>");
        QTest::newRow("one slot calculated") << false << acting << shown;
        const QString tail = QStringLiteral(" for the rows behind the mixing desk, left");
        QTest::newRow("a name longer than the line") << false << acting + tail << shown + tail;
        QTest::newRow("a run of all slots") << true << acting << QString();
    }

    // Looks at the labels at each progress report as well as at the end, because a text that
    // stands for a moment during the work would be missed by a single look afterwards. Faults are
    // gathered and judged once, after the calculator is done.
    void statusShowsNamesAsTyped()
    {
        QFETCH(bool, run);
        QFETCH(QString, name);
        QFETCH(QString, named);
        DialogFixture f;
        f.array->SetPair(true);
        f.array->SetCurrentBeamcraftSlotIndex(1);
        // All slots of this side get the same name, so it does not matter which one a status text
        // is about.
        for (int index = 0; index < MainArrayController::BeamcraftSlotCount; ++index)
            f.array->GetBeamcraftSlotSettings(index)->SetName(name);
        if (run)
        {
            // Together with the current slot 2 the run covers slots 2, 3 and 4. The name is passed
            // again because MarkModified called without one leaves a name of its own, such as Slot
            // 2 for index 1.
            for (int index : {2, 3})
                f.MarkModified(index, name);
        }
        f.Open();
        QStringList faults;
        QStringList statuses;
        // A hit means that one of the two hidden characters reached the label as it is, and not as
        // a readable mark.
        const auto acts = [](const QString& text) {
            return text.contains(QChar(0x202E)) || text.contains(QChar(0x200B));
        };
        // Records the status line and its tooltip as one entry, separated by a bar, then goes
        // through all labels of the dialog. It reads what a label shows to the user, not the
        // string it was given.
        const auto sweep = [&]() {
            const QLabel* status = f.Child<QLabel>("lblProgressText");
            statuses << TestSupport::LabelShows(status) + QLatin1Char('|')
                    + TestSupport::ShownToolTip(status->toolTip());
            for (const QLabel* label : f.dialog->findChildren<QLabel*>())
            {
                for (const QString& text :
                    {TestSupport::LabelShows(label), TestSupport::ShownToolTip(label->toolTip())})
                {
                    // There are two ways to fail. Either a hidden character stands in the text, or
                    // the letters gnp are there without the opening bold tag beside them, which
                    // means that the tag was taken as markup and vanished.
                    if (acts(text) || (text.contains(QLatin1String("gnp")) && !text.contains(QLatin1String("<b>"))))
                        faults << QStringLiteral("%1 shows \"%2\"").arg(label->objectName(), ShownText::Line(text, 80));
                }
            }
        };
        // Qt calls directly connected slots in the order of their connection. Connecting after
        // Open lets the sweep read the labels once the slots connected during Open have dealt with
        // the same report.
        connect(f.scriptedCalculator, &Beamcraft::BeamcraftCalculator::ProgressChanged, this, sweep);
        // The run over all slots asks one question before it starts, and without an OK there would
        // be nothing to watch.
        f.application.m_messageBoxAnswers << int(App::ButtonOk);
        f.Invoke(run ? "on_pbRecalculateAllQhSlots_clicked" : "on_pbRecalculate_clicked");
        QVERIFY(f.scriptedCalculator->Pump());
        // The last texts are set after the last progress report, so one more sweep is needed. Its
        // entry is the one that statuses.last reads below.
        sweep();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // The row's name reached the line, whole in the line or its tooltip.
        if (!named.isEmpty())
        {
            const QString saved = QStringLiteral("Processed data saved to '%1'.").arg(named);
            // The entry holds the line and the tooltip. A name that was shortened in the line is
            // therefore still found, whole, in the tooltip part.
            QVERIFY2(statuses.last().contains(saved), qPrintable(statuses.join(QLatin1Char('\n'))));
        }
    }

    // The limit lies at 7.0 and belongs to the locked side: 6.9 still allows a calculation, 7.0
    // does not. A level-avoidance plane lifts the lock for the single slot but not for the run
    // over all slots, hence the separate column allEnabled.
    void deviationGatesRecalculate_data()
    {
        QTest::addColumn<double>("deviation");
        QTest::addColumn<bool>("avoidance");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<bool>("allEnabled");
        // Nothing calculated yet: the button asks for a calculation.
        const QString click = QStringLiteral("Recalculating the Beamcraft data is required");
        const QString caution =
            QStringLiteral("Caution. The Level avoidance plane type is selected for at least one listening plane");
        QTest::newRow("6.9") << 6.9 << false << true << click << true;
        QTest::newRow("7.0") << 7.0 << false << false
                             << QStringLiteral("Watch the Realizer meter! Your settings will not work!") << false;
        QTest::newRow("7.0 with level avoidance") << 7.0 << true << true << caution << false;
        QTest::newRow("3.0 with level avoidance") << 3.0 << true << true << caution << true;
    }

    // Sends deviations to an open dialog and reads the two buttons, their tooltip and the meter.
    // The value is emitted by hand on the calculator's own signal, so the limit is tested at an
    // exact number and does not depend on what the settings would give.
    void deviationGatesRecalculate()
    {
        QFETCH(double, deviation);
        QFETCH(bool, avoidance);
        QFETCH(bool, enabled);
        QFETCH(QString, toolTip);
        QFETCH(bool, allEnabled);
        // The real calculator: a level-avoidance plane needs its targets.
        DialogFixture f(/*scripted=*/false, 15.0);
        f.array->SetCurrentBeamcraftSlotIndex(1);
        f.Open();
        // With the real calculator the initialization takes its time. Changing planes or sending a
        // deviation before it ends could be overridden by the calculator's own reports.
        QVERIFY(f.WaitForDialog(BeamcraftState::Initialized));
        Beamcraft::BeamcraftCalculator* calculator = f.dialog->GetCalculator();
        if (avoidance)
        {
            // The list carries the plane's id as the data of each entry, and the calculator
            // addresses planes by that id, not by their position in the list.
            const quint64 id = f.Child<QComboBox>("cbxVenueObjects")->itemData(0).toULongLong();
            calculator->SetPlaneType(id, Beamcraft::PlaneTypeLevelAvoidance);
            QVERIFY(calculator->HasLevelAvoidancePlane());
        }
        emit calculator->DeviationChanged(deviation);
        // A level-avoidance plane leaves the meter dark whatever the
        // deviation.
        QCOMPARE(f.LitSegments().isEmpty(), avoidance);
        QCOMPARE(
            f.Child<QWidget>("frmQhMeter")->toolTip().endsWith(QStringLiteral("the Realizer is disabled")), avoidance);
        // The two cases at 7.0 differ here: without level avoidance the button is locked and its
        // tooltip points to the meter, with it the button stays usable and the tooltip is a
        // caution.
        QCOMPARE(Enabled(f, "pbRecalculate"), enabled);
        QCOMPARE(f.Child<QPushButton>("pbRecalculate")->toolTip(), toolTip);
        QCOMPARE(Enabled(f, "pbRecalculateAllQhSlots"), allEnabled);
    }

    // Three ways of closing times three situations give nine rows. The idle rows queue a No, so a
    // question put there by mistake would keep the dialog open and be seen at once.
    void closeGuard_data()
    {
        QTest::addColumn<bool>("calculating");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closed");
        for (const QString& how : {QStringLiteral("close"), QStringLiteral("escape"), QStringLiteral("button")})
        {
            QTest::addRow("idle, %s", qPrintable(how)) << false << int(App::ButtonNo) << how << true;
            QTest::addRow("calculating, No, %s", qPrintable(how)) << true << int(App::ButtonNo) << how << false;
            QTest::addRow("calculating, Yes, %s", qPrintable(how)) << true << int(App::ButtonYes) << how << true;
        }
    }

    // Tries to leave the dialog and follows the calculation to its end. The close is never allowed
    // to wait for the calculator or to abort it, so the reports arrive after the decision and must
    // then be stored or dropped according to it.
    void closeGuard()
    {
        QFETCH(bool, calculating);
        QFETCH(int, answer);
        QFETCH(QString, how);
        QFETCH(bool, closed);
        DialogFixture f;
        f.array->SetCurrentBeamcraftSlotIndex(1);
        BeamcraftDlg& dialog = f.Open();
        if (calculating)
            f.Invoke("on_pbRecalculate_clicked");
        // Starting the calculation is over by now. Emptying the list leaves just the question
        // about closing to be compared.
        f.application.m_messageBoxes.clear();
        f.application.m_messageBoxAnswers << answer;
        // The window's close, the Escape key and the Close button reach a dialog along different
        // paths in Qt. The same guard has to hold on all three.
        if (how == QLatin1String("close"))
            dialog.close();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(f.Child<QPushButton>("pbClose"), Qt::LeftButton);
        QCOMPARE(dialog.isVisible(), !closed);
        QCOMPARE(f.application.m_messageBoxes,
            calculating ? QStringList{QStringLiteral(
                "Trevalo is currently calculating Beamcraft data.\nDo you really want to exit?")}
                        : QStringList());
        // Nothing waited on the calculation; it goes on until it ends.
        QCOMPARE(f.scriptedCalculator->m_aborts, 0);
        QVERIFY(f.scriptedCalculator->Pump());
        // A calculation the user left stores nothing.
        const BeamcraftSlotSettings* slot = f.array->GetBeamcraftSlotSettings(1);
        // The result is written back in one case of three: a calculation was running and the user
        // chose to stay. When idle there is nothing to store, and after a Yes the late result is
        // dropped.
        QCOMPARE(slot->IsUserModified(), calculating && !closed);
    }

    // --- settings ---------------------------------------------------------------

    // told: the text of the one box that says what was taken or why
    // nothing was; empty for no box. The field is typed into as a user
    // does.
    void zoneBounds_data()
    {
        // The field's name and the typed text come first, then the bounds before and after. Two
        // message patterns are shared by the rows, so the numbers in a row can be compared
        // directly with its text.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("bound1");
        QTest::addColumn<double>("bound2");
        QTest::addColumn<double>("expected1");
        QTest::addColumn<double>("expected2");
        QTest::addColumn<QString>("told");
        const QString limited = QStringLiteral("%1 lies outside the range this field can take; %2 was taken.");
        const QString pushed = QStringLiteral(
            "The rear zone's bound moved from %1 to %2 so that it does not lie before the central zone's.");
        // Bound 1 goes from 10 to 30 and passes bound 2 at 25. Bound 2 is then set one metre
        // behind it, to 31, and the message names both values.
        QTest::newRow("bound 1 past bound 2 tells that bound 2 moved")
            << "edLevelDropZoneBound1"
            << "30" << 10.0 << 25.0 << 30.0 << 31.0 << pushed.arg("25.0 m", "31.0 m");
        QTest::newRow("bound 1 below bound 2 leaves it") << "edLevelDropZoneBound1"
                                                         << "12" << 10.0 << 25.0 << 12.0 << 25.0 << QString();
        // Two things happen at once: 99999 is held at 3600, and bound 2, which would go to 3601,
        // is held at 3600 as well. Both are told in a single box, separated by a space.
        QTest::newRow("bound 1 beyond the modelling space takes bound 2 to its end")
            << "edLevelDropZoneBound1"
            << "99999" << 10.0 << 25.0 << 3600.0 << 3600.0
            << limited.arg("99999.0 m", "3600.0 m") + QLatin1Char(' ') + pushed.arg("25.0 m", "3600.0 m");
        QTest::newRow("bound 2 below bound 1 at the end of the space")
            << "edLevelDropZoneBound2"
            << "10" << 3600.0 << 3600.0 << 3600.0 << 3600.0 << limited.arg("10.0 m", "3600.0 m");
        QTest::newRow("text into bound 2 at the end of the space")
            << "edLevelDropZoneBound2"
            << "abc" << 3600.0 << 3600.0 << 3600.0 << 3600.0
            << QStringLiteral("\"abc\" is not a value this field can take. Nothing was changed.");
        // Bound 2 cannot come before bound 1. The typed 10 lies below 20, so the nearest value
        // taken is 21, one metre behind; when bound 1 is at 3600, the row above shows that the end
        // of the range wins over that metre.
        QTest::newRow("bound 2 below bound 1")
            << "edLevelDropZoneBound2"
            << "10" << 20.0 << 25.0 << 20.0 << 21.0 << limited.arg("10.0 m", "21.0 m");
        // An equal value is accepted as typed and without a message. The distance of one metre
        // applies to a value that had to be corrected, not to one the user chose.
        QTest::newRow("equal bounds") << "edLevelDropZoneBound2"
                                      << "20 m" << 20.0 << 25.0 << 20.0 << 20.0 << QString();
        QTest::newRow("negative bound 1") << "edLevelDropZoneBound1"
                                          << "-4" << 10.0 << 25.0 << 0.0 << 25.0 << limited.arg("-4.0 m", "0.0 m");
        QTest::newRow("bound 2 beyond the modelling space")
            << "edLevelDropZoneBound2"
            << "99999" << 10.0 << 25.0 << 10.0 << 3600.0 << limited.arg("99999.0 m", "3600.0 m");
        QTest::newRow("text changes nothing")
            << "edLevelDropZoneBound1"
            << "far" << 10.0 << 25.0 << 10.0 << 25.0
            << QStringLiteral("\"far\" is not a value this field can take. Nothing was changed.");
    }

    // Types into one field, finishes with Return and compares the calculator, both fields and the
    // message. Both bounds are checked whichever field was used, because an edit of bound 1 can
    // move bound 2.
    void zoneBounds()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(double, bound1);
        QFETCH(double, bound2);
        QFETCH(double, expected1);
        QFETCH(double, expected2);
        QFETCH(QString, told);
        DialogFixture f;
        f.array->SetCurrentBeamcraftSlotIndex(1);
        BeamcraftSlotSettings* slot = f.array->GetBeamcraftSlotSettings(1);
        // The starting bounds are stored in the slot before Open. The check after Open makes sure
        // that the calculator really has them, or the expected moves would start from other
        // numbers.
        slot->SetLevelDropZoneBounds({bound1, bound2});
        f.MarkModified(1);
        f.Open();
        Beamcraft::BeamcraftCalculator* calculator = f.dialog->GetCalculator();
        QCOMPARE(calculator->GetLevelDropZoneBound(0), bound1);
        auto* edit = f.Child<QLineEdit>(field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        // The box takes the focus from the field, which finishes its edit
        // once more.
        f.application.m_whileMessageBoxShown = [edit] { emit edit->editingFinished(); };
        QTest::keyClick(edit, Qt::Key_Return);
        // The hook holds a pointer to the field and is meant for this one key press, so it is
        // removed as soon as the key has been handled.
        f.application.m_whileMessageBoxShown = nullptr;
        QCOMPARE(calculator->GetLevelDropZoneBound(0), expected1);
        QCOMPARE(calculator->GetLevelDropZoneBound(1), expected2);
        // The fields show the stored value with one decimal and the unit, whatever was typed.
        // After 12 the field reads 12.0 m.
        QCOMPARE(f.Child<QLineEdit>("edLevelDropZoneBound1")->text(), QStringLiteral("%1 m").arg(expected1, 0, 'f', 1));
        QCOMPARE(f.Child<QLineEdit>("edLevelDropZoneBound2")->text(), QStringLiteral("%1 m").arg(expected2, 0, 'f', 1));
        // TextCut gives an empty text when the field shows its content whole. The check is
        // retried, since the layout may still be adjusting, and it matters most for the long
        // values such as 3600.0 m.
        for (const char* name : {"edLevelDropZoneBound1", "edLevelDropZoneBound2"})
            QTRY_VERIFY2(TextCut(f.Child<QLineEdit>(name)).isEmpty(), qPrintable(TextCut(f.Child<QLineEdit>(name))));
        QCOMPARE(f.application.m_messageBoxes, told.isEmpty() ? QStringList() : QStringList{told});
    }

    // told: the text of the one box that says what was taken or why
    // nothing was; empty for no box.
    void planeOffset_data()
    {
        // Values beyond the range are taken at its end and the user is told so: 20 becomes 12 and
        // -13 becomes -12. The ends themselves are allowed without a message, a comma serves as
        // the decimal point, and text leaves the offset at 0.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("told");
        QTest::newRow("20 dB is held at 12") << "20" << 12.0 << "12.0 dB"
                                             << "A plane offset can be -12.0 dB to 12.0 dB; 12.0 dB was taken.";
        QTest::newRow("-13 dB is held at -12") << "-13 dB" << -12.0 << "-12.0 dB"
                                               << "A plane offset can be -12.0 dB to 12.0 dB; -12.0 dB was taken.";
        QTest::newRow("3.5") << "3,5" << 3.5 << "3.5 dB" << QString();
        QTest::newRow("12 exactly") << "12" << 12.0 << "12.0 dB" << QString();
        QTest::newRow("text shows the stored value")
            << "loud" << 0.0 << "0.0 dB"
            << "\"loud\" is not a value this field can take. Nothing was changed.";
    }

    // Works on the plane selected in the list, whose id links the field with the calculator's
    // offset for that plane.
    void planeOffset()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        QFETCH(QString, told);
        DialogFixture f;
        f.array->SetCurrentBeamcraftSlotIndex(1);
        f.Open();
        const quint64 id = f.Child<QComboBox>("cbxVenueObjects")->currentData().toULongLong();
        auto* edit = f.Child<QLineEdit>("edPlaneOffset");
        // Setting the text from code does not make a line edit send editingFinished, so the signal
        // is emitted by hand. The two lines together stand for typing and leaving the field.
        edit->setText(typed);
        emit edit->editingFinished();
        QCOMPARE(f.dialog->GetCalculator()->GetPlaneOffset(id), stored);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(f.application.m_messageBoxes, told.isEmpty() ? QStringList() : QStringList{told});
        QTRY_VERIFY2(TextCut(edit).isEmpty(), qPrintable(TextCut(edit)));
    }

    // A level drop typed beyond what an array can follow, or text that is
    // no level, keeps the drop the calculator has, shows it and says why.
    void levelDrops_data()
    {
        // Unlike a plane offset, a drop beyond the range is refused and not held at the limit: -12
        // is taken, -12.5 leaves the old -3.0. The field names count from 1 and the drop column
        // from 0, so edLevelDrop2 belongs to drop 1.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("drop");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("told");
        const QString beyond = QStringLiteral(
            "A level drop can be -12.0 to 12.0 dB per doubling of distance; %1 is beyond that. Nothing was changed.");
        QTest::newRow("-4.5 into drop 2") << "edLevelDrop2"
                                          << "-4.5" << 1 << -4.5 << QString();
        QTest::newRow("-12 dB/dd into drop 3") << "edLevelDrop3"
                                               << "-12 dB/dd" << 2 << -12.0 << QString();
        QTest::newRow("99 999 into drop 1") << "edLevelDrop1"
                                            << "99999" << 0 << 0.0 << beyond.arg("99999");
        QTest::newRow("-99 999 dB/dd into drop 2") << "edLevelDrop2"
                                                   << "-99999 dB/dd" << 1 << -3.0 << beyond.arg("-99999 dB/dd");
        QTest::newRow("-12.5 into drop 3") << "edLevelDrop3"
                                           << "-12.5" << 2 << -3.0 << beyond.arg("-12.5");
        QTest::newRow("text into drop 1")
            << "edLevelDrop1"
            << "steep" << 0 << 0.0 << "\"steep\" is not a value this field can take. Nothing was changed.";
    }

    // Edits one of the three drops and compares it with the calculator. After a refusal the field
    // must go back to the stored drop, so that it never shows a value which is not in use.
    void levelDrops()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, drop);
        QFETCH(double, stored);
        QFETCH(QString, told);
        DialogFixture f;
        f.array->SetCurrentBeamcraftSlotIndex(1);
        f.Open();
        Beamcraft::BeamcraftCalculator* calculator = f.dialog->GetCalculator();
        // These are the drops a refused input falls back to in the table: 0.0 for the first and
        // -3.0 for the other two. A change of the defaults would be noticed here, before the rows
        // fail for a reason harder to see.
        QCOMPARE(calculator->GetLevelDrops(), (QVector<double>{0.0, -3.0, -3.0}));
        auto* edit = f.Child<QLineEdit>(field);
        edit->setText(typed);
        emit edit->editingFinished();
        QCOMPARE(calculator->GetLevelDrop(drop), stored);
        QCOMPARE(edit->text(), QStringLiteral("%1 dB/dd").arg(stored, 0, 'f', 1));
        QCOMPARE(f.application.m_messageBoxes, told.isEmpty() ? QStringList() : QStringList{told});
        QTRY_VERIFY2(TextCut(edit).isEmpty(), qPrintable(TextCut(edit)));
    }

    // The offset starts at 0, a plain click adds 0.1, and a click with Control adds 1, which gives
    // 1.1. The second value also shows that the step is added to the stored offset and does not
    // replace it.
    void offsetButtonsStep()
    {
        DialogFixture f;
        f.array->SetCurrentBeamcraftSlotIndex(1);
        BeamcraftDlg& dialog = f.Open();
        // The step buttons are locked until the calculator is ready, so the state is reported
        // first.
        Report(f, BeamcraftState::Initialized);
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const quint64 id = f.Child<QComboBox>("cbxVenueObjects")->currentData().toULongLong();
        auto* increment = f.Child<QPushButton>("pbPlaneOffsetInc");
        QVERIFY(increment->isEnabled());
        // The click is sent to the native window at the button's place in the dialog, not to the
        // button itself. It takes the way of a real click, and a widget lying over the button
        // would catch it.
        const QPoint centre = increment->mapTo(&dialog, increment->rect().center());
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
        QCOMPARE(f.dialog->GetCalculator()->GetPlaneOffset(id), 0.1);
        // Control makes the step 1 dB.
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::ControlModifier, centre);
        QCOMPARE(f.dialog->GetCalculator()->GetPlaneOffset(id), 1.1);
    }

    // Puts a comment that is too long into the editor and follows it to both slots of the pair.
    // Cutting and storing are two moments: the text is cut at once, the slot is written when the
    // editor loses the focus.
    void commentIsCutAndStored()
    {
        DialogFixture f;
        f.array->SetPair(true);
        f.array->SetCurrentBeamcraftSlotIndex(1);
        f.Open();
        Report(f, BeamcraftState::Initialized);
        auto* editor = f.Child<QTextEdit>("tedQhSlotComment");
        QVERIFY(editor->isEnabled());
        editor->setPlainText(QString(200, QLatin1Char('c')));
        // Of the 200 characters 128 remain in the editor itself, so the user sees what will be
        // stored.
        QCOMPARE(editor->toPlainText().size(), 128);
        // What was not taken is told.
        QCOMPARE(f.application.m_messageBoxes,
            QStringList{QStringLiteral("A slot comment holds at most 128 characters; the first 128 were taken.")});
        // Still empty, as the editor has not been left yet. This keeps the slot from being
        // rewritten with each letter typed.
        QVERIFY(f.array->GetBeamcraftSlotSettings(1)->GetComment().isEmpty());
        // The event is delivered straight to the editor, so the test does not depend on which
        // widget the window system has focused.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(editor, &out);
        QCOMPARE(f.array->GetBeamcraftSlotSettings(1)->GetComment(), QString(128, QLatin1Char('c')));
        QCOMPARE(f.array->GetNext()->GetBeamcraftSlotSettings(1)->GetComment(), QString(128, QLatin1Char('c')));
        // Storing the comment has to mark the project as changed, or the comment could be lost on
        // closing without a question.
        QVERIFY(f.application.m_changed);
    }

    void validatePlaneType_data()
    {
        // The result 0 allows the change, -1 refuses it because reflecting and level-avoidance
        // planes cannot stand side by side, and -2 refuses it because no listening plane would be
        // left. Types lists the three planes in the order of the combo box, and selected is the
        // index of the one to be changed.
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("result");
        using L = QList<int>;
        const int listening = Beamcraft::PlaneTypeListening;
        const int reflecting = Beamcraft::PlaneTypeReflecting;
        const int avoidance = Beamcraft::PlaneTypeLevelAvoidance;
        QTest::newRow("listening always") << L{listening, reflecting, reflecting} << 0 << listening << 0;
        QTest::newRow("last listening plane cannot reflect")
            << L{listening, reflecting, reflecting} << 0 << reflecting << -2;
        // Both rules would be broken here: the last listening plane would go, and the new type
        // would stand beside two reflecting planes. The expected -2 shows that the missing
        // listening plane is reported first.
        QTest::newRow("last listening plane cannot avoid")
            << L{listening, reflecting, reflecting} << 0 << avoidance << -2;
        QTest::newRow("one of two listening planes may reflect")
            << L{listening, listening, listening} << 1 << reflecting << 0;
        QTest::newRow("reflecting beside level avoidance")
            << L{listening, listening, avoidance} << 1 << reflecting << -1;
        // The plane being changed does not count against itself. Once index 2 reflects, no
        // level-avoidance plane is left beside it, so the change is allowed; the last row is the
        // same case the other way round.
        QTest::newRow("the level-avoidance plane may reflect")
            << L{listening, listening, avoidance} << 2 << reflecting << 0;
        QTest::newRow("level avoidance beside reflecting")
            << L{listening, listening, reflecting} << 0 << avoidance << -1;
        QTest::newRow("the reflecting plane may avoid") << L{listening, listening, reflecting} << 2 << avoidance << 0;
    }

    // Gives three planes their types, asks the dialog about one change and compares the answer
    // with the entry in the type list. Both must come to the same result, since the list is where
    // the user meets the rule.
    void validatePlaneType()
    {
        QFETCH(QList<int>, types);
        QFETCH(int, selected);
        QFETCH(int, requested);
        QFETCH(int, result);
        // The fixture's own floor and the two added ones make up the three planes of the table.
        // They and the project's permission for level avoidance must be in place before the dialog
        // opens.
        DialogFixture f(true, 14.0);
        f.AddFloor(15.0, 24.0);
        f.AddFloor(25.0, 34.0);
        Settings(f)->SetBeamcraftLevelAvoidanceEnabled(true);
        f.array->SetCurrentBeamcraftSlotIndex(1);
        BeamcraftDlg& dialog = f.Open();
        auto* planes = f.Child<QComboBox>("cbxVenueObjects");
        QCOMPARE(planes->count(), 3);
        // Types are stored by the id of the plane. The ids are read from the list, so that
        // position i of the table and position i of the list mean the same plane.
        QHash<quint64, Beamcraft::PlaneType> stored;
        for (int i = 0; i < 3; ++i)
            stored.insert(planes->itemData(i).toULongLong(), Beamcraft::PlaneType(types.at(i)));
        BeamcraftSlotSettings* slot = f.array->GetBeamcraftSlotSettings(1);
        slot->SetPlaneTypes(stored);
        // The slot was changed after Open, so it is loaded into the calculator again, and the
        // reports are delivered before the rule is asked.
        f.dialog->GetCalculator()->SetBeamcraftSlotSettings(slot);
        QVERIFY(f.scriptedCalculator->Pump());
        planes->setCurrentIndex(selected);
        QCOMPARE(dialog.ValidatePlaneType(Beamcraft::PlaneType(requested)), result);
        // The refused entry cannot be chosen and says why.
        const auto* model = qobject_cast<QStandardItemModel*>(f.Child<QComboBox>("cbxPlaneType")->model());
        // The type's number is used as the row of the entry, so the list has to keep the order of
        // the PlaneType values.
        const QStandardItem* entry = model->item(requested);
        QCOMPARE(bool(entry->flags() & Qt::ItemIsEnabled), result == 0);
        QCOMPARE(entry->toolTip().isEmpty(), result == 0);
        if (result == -2)
            QVERIFY(entry->toolTip().endsWith(QStringLiteral("Each slot must contain at least one Listening plane")));
    }

    // Kelvin minus 273.15 gives the number shown: 293.15 is 20. A value within 0.005 K of a grid
    // entry uses that entry, so 283.154 shows 10 and the list keeps its 71 entries. At 295.65,
    // which is 22.5, no entry is near enough and one is added, which makes 72.
    void temperatureList_data()
    {
        QTest::addColumn<double>("kelvin");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("text");
        QTest::newRow("the project default 293.15 K") << 293.15 << 71 << QStringLiteral("20");
        QTest::newRow("-20 degrees") << 253.15 << 71 << QStringLiteral("-20");
        QTest::newRow("within 0.005 K of the grid") << 283.154 << 71 << QStringLiteral("10");
        QTest::newRow("off the grid") << 295.65 << 72 << QStringLiteral("22.5");
    }

    // Opens the dialog on a slot with a given temperature and looks at the list built for it. The
    // text is compared by its beginning, so that a unit after the number does not matter.
    void temperatureList()
    {
        QFETCH(double, kelvin);
        QFETCH(int, entries);
        QFETCH(QString, text);
        DialogFixture f;
        f.array->SetCurrentBeamcraftSlotIndex(1);
        f.array->GetBeamcraftSlotSettings(1)->SetTemperature(kelvin);
        f.MarkModified(1);
        f.Open();
        auto* list = f.Child<QComboBox>("cbxAirAbsorptionTemperature");
        QCOMPARE(list->count(), entries);
        // The same tolerance as in the table: the selected entry may differ from the slot's value
        // by up to 0.005 K, as it does by 0.004 in the row with 283.154.
        QVERIFY(std::abs(list->currentData().toDouble() - kelvin) <= 0.005);
        QVERIFY2(list->currentText().startsWith(text), qPrintable(list->currentText()));
        QCOMPARE(list->itemData(0).toDouble(), 253.15);
        // The common grid stays at 71 even when the list has an entry of its own, so a temperature
        // from one slot does not get into the lists of others.
        QCOMPARE(BeamcraftDlg::TemperatureGrid().size(), 71);
        // Still ascending with an entry of its own.
        for (int i = 1; i < list->count(); ++i)
            QVERIFY(list->itemData(i - 1).toDouble() < list->itemData(i).toDouble());
    }

    // --- meter and slider -------------------------------------------------------

    void meterSteps()
    {
        // The first 13 steps are multiples of 0.7 / 3, from 0 up to 2.8. From 3.0 on they are 0.7
        // apart up to 5.8, and the last two are 6.0 and 7.0. Index k holds the step of segment k +
        // 1.
        const QVector<double> expected{0.0, 0.7 / 3, 1.4 / 3, 0.7, 2.8 / 3, 3.5 / 3, 1.4, 4.9 / 3, 5.6 / 3, 2.1,
            7.0 / 3, 7.7 / 3, 2.8, 3.0, 3.7, 4.4, 5.1, 5.8, 6.0, 7.0};
        const QVector<double> steps = BeamcraftDlg::GetBeamcraftMeterSteps();
        QCOMPARE(steps.size(), 20);
        // The steps come from divisions and an interpolation, so they are compared with a small
        // tolerance. The message gives the segment's number, counted from 1.
        for (int k = 0; k < 20; ++k)
            QVERIFY2(std::abs(steps.at(k) - expected.at(k)) < 1e-9, qPrintable(QString::number(k + 1)));
        // Held at both ends.
        QCOMPARE(BeamcraftDlg::Interpolate({1.0, 3.0}, {10.0, 30.0}, {0.0, 2.0, 5.0}), (QVector<double>{10, 20, 30}));
    }

    void meterLighting_data()
    {
        // Before is the deviation sent first, which decides how many segments are already lit: 0.1
        // leaves the meter almost dark, 7.5 fills it. This history matters when the second value
        // falls exactly on a step.
        QTest::addColumn<int>("currentSlot");
        QTest::addColumn<double>("before");
        QTest::addColumn<double>("deviation");
        QTest::addColumn<QList<int>>("lit");
        const auto range = [](int first, int last) {
            QList<int> list;
            for (int k = first; k <= last; ++k)
                list.append(k);
            return list;
        };
        // Segment 13 has the step 2.8. Coming from below it stays dark at exactly 2.8, so 1 to 12
        // are lit; in the next row it was lit before and stays lit. A value resting on a step
        // therefore does not make the segment flicker.
        QTest::newRow("2.8 from dark: 1-12") << 1 << 0.1 << 2.8 << range(1, 12);
        QTest::newRow("2.8 from full: segment 13 kept") << 1 << 7.5 << 2.8 << range(1, 13);
        QTest::newRow("0.0 keeps segment 1") << 1 << 7.5 << 0.0 << range(1, 1);
        QTest::newRow("6.5: 1-19") << 1 << 0.1 << 6.5 << range(1, 19);
        // The last segment is the exception to the rule above: its step is 7.0, and it lights at
        // exactly 7.0 even from an almost dark meter. That is also where deviationGatesRecalculate
        // expects the button to lock.
        QTest::newRow("7.0: all") << 1 << 0.1 << 7.0 << range(1, 20);
        QTest::newRow("bypass: dark") << 0 << 7.5 << 3.0 << QList<int>();
    }

    // Sends two deviations in a row and compares the lit segments after the second. On the bypass
    // slot the meter stays dark whatever is sent, and its tooltip ends with the reason.
    void meterLighting()
    {
        QFETCH(int, currentSlot);
        QFETCH(double, before);
        QFETCH(double, deviation);
        QFETCH(QList<int>, lit);
        DialogFixture f;
        f.array->SetCurrentBeamcraftSlotIndex(currentSlot);
        f.Open();
        emit f.scriptedCalculator->DeviationChanged(before);
        emit f.scriptedCalculator->DeviationChanged(deviation);
        QCOMPARE(f.LitSegments(), lit);
        const QString tip = f.Child<QWidget>("frmQhMeter")->toolTip();
        QCOMPARE(tip.endsWith(QStringLiteral("the Realizer is disabled")), currentSlot == 0);
    }

    void strengthSlider()
    {
        DialogFixture f;
        f.array->SetCurrentBeamcraftSlotIndex(1);
        f.Open();
        auto* slider = f.Child<QSlider>("sliderPowerGlory");
        // The slider has steps of a quarter. A strength of 0.6 falls to position 2, and position 3
        // gives 0.75 back to the calculator, so both directions are covered.
        f.dialog->GetCalculator()->SetPowerGlory(0.6);
        QCOMPARE(slider->value(), 2);
        slider->setValue(3);
        QCOMPARE(f.dialog->GetCalculator()->GetPowerGlory(), 0.75);
    }

    // --- slots ------------------------------------------------------------------

    void selectingAndClearingSlots()
    {
        // Slot 3 is selected, then cleared twice, first with Cancel and then with OK, and at last
        // an empty slot is cleared. The row signals carry the slot's number, so Row(2) sends 3.
        DialogFixture f;
        f.MarkModified(2, QStringLiteral("Wide"));
        BeamcraftSlotSettings* slot3 = f.array->GetBeamcraftSlotSettings(2);
        // Being modified does not make a slot hold data; the empty flag has to go as well.
        // Otherwise the slot would be cleared without the question this test is about.
        slot3->SetFlags(slot3->GetFlags() & ~Beamcraft::BeamcraftSlotFlags(Beamcraft::SlotFlagEmpty));
        f.Open();
        emit f.Row(2)->Selected(3);
        QCOMPARE(f.array->GetCurrentBeamcraftSlotIndex(), 2);
        // Both rows are checked, because the selection is kept in each row and the old one has to
        // be released.
        QVERIFY(f.Row(2)->IsSelected());
        QVERIFY(!f.Row(0)->IsSelected());
        // A slot with data asks first; Cancel keeps it.
        f.application.m_messageBoxes.clear();
        f.application.m_messageBoxAnswers << int(App::ButtonCancel);
        emit f.Row(2)->AboutToBeCleared(3);
        QCOMPARE(f.application.m_messageBoxTitles.last(), QStringLiteral("Beamcraft slot 3"));
        QCOMPARE(slot3->GetName(), QStringLiteral("Wide"));
        f.application.m_messageBoxAnswers << int(App::ButtonOk);
        // The same signal once more, now answered with OK: the name goes and the slot counts as
        // empty again.
        emit f.Row(2)->AboutToBeCleared(3);
        QVERIFY(slot3->GetName().isEmpty());
        QVERIFY(slot3->IsEmpty());
        // An empty slot is cleared without a question.
        f.application.m_messageBoxes.clear();
        emit f.Row(4)->AboutToBeCleared(5);
        QVERIFY(f.application.m_messageBoxes.isEmpty());
    }

    // A named slot without data says so beside its comment, not in a box
    // at each selection: walking the slots by the arrows stopped at each,
    // and the keys typed meanwhile were lost.
    void aSlotWithoutDataSaysSoInTheDialog()
    {
        // Marks a slot as modified and leaves it empty, then selects it and goes back to the
        // bypass slot. The label must appear and disappear with the selection while the list of
        // boxes stays empty.
        DialogFixture f;
        f.MarkModified(1, QStringLiteral("Q2"));
        f.Open();
        auto* warning = f.Child<QLabel>("lblQhSlotWarning");
        f.application.m_messageBoxes.clear();
        emit f.Row(1)->Selected(2);
        QCOMPARE(f.array->GetCurrentBeamcraftSlotIndex(), 1);
        QCOMPARE(f.application.m_messageBoxes, QStringList());
        QVERIFY(warning->isVisible());
        QVERIFY2(warning->text().contains(QStringLiteral("This slot contains only user settings")),
            qPrintable(warning->text()));
        // A wrapped label needs more height the narrower it is. heightForWidth gives the height
        // for the present width, so a smaller label would cut off lines; the check is retried
        // until the layout has made room.
        QTRY_VERIFY(warning->height() >= warning->heightForWidth(warning->width()));
        emit f.Row(0)->Selected(1);
        QCOMPARE(f.application.m_messageBoxes, QStringList());
        QVERIFY(!warning->isVisible());
    }

    void dragStartsFromSixPixels_data()
    {
        // The distance is the sum of both directions, not the straight line: 3 + 2 makes 5 and is
        // too short, 3 + 3 makes 6 and starts a drag. The bypass row cannot be dragged however far
        // the mouse moves.
        QTest::addColumn<int>("row");
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<bool>("drag");
        QTest::newRow("5 px (3 + 2)") << 3 << QPoint(3, 2) << false;
        QTest::newRow("6 px (3 + 3)") << 3 << QPoint(3, 3) << true;
        QTest::newRow("bypass row, far") << 0 << QPoint(40, 30) << false;
    }

    // Presses on a row's number, moves the mouse and counts the drags that begin. The press
    // selects the row in all cases, also when no drag follows.
    void dragStartsFromSixPixels()
    {
        QFETCH(int, row);
        QFETCH(QPoint, move);
        QFETCH(bool, drag);
        DialogFixture f;
        f.Open();
        int drags = 0;
        // A real drag runs its own event loop and would hold the test until the mouse is released.
        // The runner takes its place, counts the call and reports that nothing was moved.
        Beamcraft::BeamcraftSlotWidget::SetDragRunner([&drags](QDrag*) {
            ++drags;
            return Qt::IgnoreAction;
        });
        QWidget* number = f.Row(row)->findChild<QWidget*>(QStringLiteral("lblQhSlotNumber"));
        const QPoint start(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(number, &press);
        // In a move event the first button argument is NoButton, as no button changed, while the
        // second tells that the left one is still held. Without the held button the move would not
        // count as dragging.
        QMouseEvent moved(QEvent::MouseMove, start + move, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(number, &moved);
        // The runner is shared by all rows and refers to the local counter, so it is taken out
        // before the counter goes out of scope.
        Beamcraft::BeamcraftSlotWidget::SetDragRunner({});
        QCOMPARE(drags, drag ? 1 : 0);
        // The press selected the row.
        QVERIFY(f.Row(row)->IsSelected());
    }

    void droppingMovesTheSlot_data()
    {
        // The row names use slot numbers and the columns zero-based indexes: slot 3 onto slot 6 is
        // 2 onto 5. To is the place where the slot is found afterwards, and onto -1 stands for a
        // point below the last row.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("onto");
        QTest::addColumn<int>("to");
        QTest::newRow("3 onto 6") << 2 << 5 << 5;
        QTest::newRow("7 onto 2") << 6 << 1 << 1;
        QTest::newRow("onto the bypass row: nothing") << 4 << 0 << 4;
        QTest::newRow("below the last row: to the end") << 3 << -1 << 9;
    }

    // Plays a whole drag within one mouse move: the row starts it, the runner sends the enter and
    // drop events to the container, and the container moves the slot. Afterwards the order, the
    // numbers and the rows are compared on both sides of the pair.
    void droppingMovesTheSlot()
    {
        QFETCH(int, from);
        QFETCH(int, onto);
        QFETCH(int, to);
        DialogFixture f;
        f.array->SetPair(true);
        f.MarkModified(from, QStringLiteral("Moved"));
        BeamcraftDlg& dialog = f.Open();
        dialog.resize(1400, 900);
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* container = dialog.findChild<BeamcraftSlotsContainer*>();
        QDrag* current = nullptr;
        // A drop event made by hand does not belong to a drag that Qt is running, so it cannot
        // name the widget it came from. The lookup answers with the source of the drag that the
        // runner has just been given.
        BeamcraftSlotsContainer::SetDragSourceLookup([&current](const QDropEvent*) { return current->source(); });
        Beamcraft::BeamcraftSlotWidget::SetDragRunner([&](QDrag* drag) {
            current = drag;
            // Either the middle of the target row, or a point 40 pixels below the last row, which
            // must be understood as the end of the list.
            const QPoint target =
                onto >= 0 ? f.Row(onto)->geometry().center() : QPoint(10, f.Row(9)->geometry().bottom() + 40);
            // A widget has to accept the entering drag before a drop can follow. The events are
            // therefore sent in the order in which Qt would send them, with the same position and
            // data.
            QDragEnterEvent enter(target, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(container, &enter);
            QDropEvent drop(target, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(container, &drop);
            // Returns what a real drag would report to the row that started it, depending on
            // whether the container accepted the drop.
            return drop.isAccepted() ? Qt::MoveAction : Qt::IgnoreAction;
        });
        // The container is made taller than its rows, so that the point 40 pixels below the last
        // one still lies inside it. Handling the events then lets the layout settle before
        // positions are read.
        container->setMinimumHeight(f.Row(9)->geometry().bottom() + 80);
        QCoreApplication::processEvents();
        QWidget* number = f.Row(from)->findChild<QWidget*>(QStringLiteral("lblQhSlotNumber"));
        QMouseEvent press(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(number, &press);
        // From (5, 5) to (15, 15) the distance is 20, well over the 6 pixels needed. The runner is
        // called inside this event, so the drop is complete when sendEvent returns.
        QMouseEvent moved(QEvent::MouseMove, QPoint(15, 15), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(number, &moved);
        // Both hooks refer to local variables of this test and are removed before the checks, some
        // of which can leave the function early.
        Beamcraft::BeamcraftSlotWidget::SetDragRunner({});
        BeamcraftSlotsContainer::SetDragSourceLookup({});
        QCOMPARE(f.array->GetBeamcraftSlotSettings(to)->GetName(), QStringLiteral("Moved"));
        QCOMPARE(f.array->GetNext()->GetBeamcraftSlotSettings(to)->GetName(), QStringLiteral("Moved"));
        for (int i = 0; i < 10; ++i)
        {
            // The number belongs to the place and not to the content. After a move from index 2 to
            // 5 all slots are numbered 1 to 10 again, on both sides.
            QCOMPARE(f.array->GetBeamcraftSlotSettings(i)->GetSlotNumber(), i + 1);
            QCOMPARE(f.array->GetNext()->GetBeamcraftSlotSettings(i)->GetSlotNumber(), i + 1);
            // The rows must follow the slots: the row at place i has to point to the slot now
            // stored at i, or a later edit in that row would change another slot.
            QCOMPARE(qobject_cast<Beamcraft::BeamcraftSlotWidget*>(container->GetItems().at(i))->GetBeamcraftSlot(),
                f.array->GetBeamcraftSlotSettings(i));
            // Every row is usable again after the drag.
            QVERIFY(container->GetItems().at(i)->isEnabled());
        }
        QCOMPARE(f.array->GetBeamcraftSlotSettings(0)->IsBypass(), true);
    }

    void slotNameIsFifteenCharactersAtMost()
    {
        // Types 20 letters into the name field. The first 15, A to O, are kept, and the caption
        // under the result diagram shows the same shortened name.
        DialogFixture f;
        f.Open();
        emit f.Row(1)->Selected(2);
        auto* name = f.Row(1)->findChild<QLineEdit*>(QStringLiteral("ledQhSlotName"));
        name->clear();
        QTest::keyClicks(name, QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
        emit name->editingFinished();
        QCOMPARE(f.array->GetBeamcraftSlotSettings(1)->GetName(), QStringLiteral("ABCDEFGHIJKLMNO"));
        QCOMPARE(f.Child<QLabel>("lblResultProcessedCaption2")->text(), QStringLiteral("(slot 2: ABCDEFGHIJKLMNO)"));
    }

    // A slot's name takes no control character (a tab, a bell, an escape);
    // the field then shows the name the slot keeps and the user is told.
    // A slot may be left without a name.
    void slotNameField_data()
    {
        // Told is the part of the message that names the character and its position, counted from
        // 1: the tab in the third place of the text gives position 3. An empty told means that no
        // box may appear, which includes the case of an empty name.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("told");
        QTest::newRow("a name") << "Front"
                                << "Front" << QString();
        QTest::newRow("no name") << ""
                                 << "" << QString();
        QTest::newRow("a tab") << "Fr\tont"
                               << "Slot 2"
                               << "(U+0009 at position 3)";
        QTest::newRow("a bell") << "\aFront"
                                << "Slot 2"
                                << "(U+0007 at position 1)";
        QTest::newRow("an escape") << "Front\x1b"
                                   << "Slot 2"
                                   << "(U+001b at position 6)";
    }

    // Puts a text into the name field and finishes the edit. For a refused text the slot, its
    // partner and the field must all agree on the former name, and exactly one box tells the
    // reason.
    void slotNameField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, told);
        DialogFixture f;
        // Marking without a name gives the slot the name Slot 2, which the refused rows expect to
        // find again.
        f.MarkModified(1);
        f.Open();
        emit f.Row(1)->Selected(2);
        f.application.m_messageBoxes.clear();
        auto* name = f.Row(1)->findChild<QLineEdit*>(QStringLiteral("ledQhSlotName"));
        // The text is set directly, because a Tab pressed on the keyboard would move the focus to
        // the next control and not enter the field.
        name->setText(typed);
        emit name->editingFinished();
        QCOMPARE(f.array->GetBeamcraftSlotSettings(1)->GetName(), kept);
        // Without a partner the expected name is compared with itself, so the line then has no
        // effect.
        QCOMPARE(f.array->GetNext() ? f.array->GetNext()->GetBeamcraftSlotSettings(1)->GetName() : kept, kept);
        QCOMPARE(name->text(), kept);
        const QStringList& shown = f.application.m_messageBoxes;
        if (told.isEmpty())
        {
            QCOMPARE(shown, QStringList());
            return;
        }
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(told), qPrintable(shown.first()));
    }

    // --- the run over all slots --------------------------------------------

    void runOfAllSlots_data()
    {
        // Modified holds zero-based indexes, exceeding and calculated hold slot numbers: index 2
        // in the first appears as slot 3 in the last. Warning is the list of skipped slots as
        // shown in the closing box, empty when none was skipped.
        QTest::addColumn<int>("currentSlot");
        QTest::addColumn<QList<int>>("modified");
        QTest::addColumn<QList<int>>("exceeding");
        QTest::addColumn<QList<int>>("calculated");
        QTest::addColumn<QString>("warning");
        using L = QList<int>;
        QTest::newRow("only the bypass slot modified and current") << 0 << L{0} << L{} << L{} << QString();
        // The current slot takes part without being marked: index 1 is current and 2, 3 and 4 are
        // modified, so slots 2 to 5 are calculated. The bypass slot never takes part, as the first
        // row shows.
        QTest::newRow("four slots") << 1 << L{2, 3, 4} << L{} << L{2, 3, 4, 5} << QString();
        QTest::newRow("bypass current, two slots") << 0 << L{2, 6} << L{} << L{3, 7} << QString();
        QTest::newRow("slot 4 exceeds the Realizer")
            << 1 << L{2, 3, 4} << L{4} << L{2, 3, 5} << QStringLiteral("- Slot 4: Realizer exceeded\n");
        // The last slot is skipped and the current one needs no reload.
        QTest::newRow("last slot skipped, no reload")
            << 1 << L{2, 3} << L{2, 4} << L{3}
            << QStringLiteral("- Slot 2: Realizer exceeded\n- Slot 4: Realizer exceeded\n");
        // The reload of the current slot reports its deviation beyond the
        // meter again: that skips nothing more.
        QTest::newRow("the current slot exceeds, reloaded at the end")
            << 1 << L{1, 2, 3} << L{2} << L{3, 4} << QStringLiteral("- Slot 2: Realizer exceeded\n");
        QTest::newRow("no current slot") << -1 << L{2, 3} << L{} << L{3, 4} << QString();
        QTest::newRow("no current slot, last slot skipped")
            << -1 << L{2, 3} << L{4} << L{3} << QStringLiteral("- Slot 4: Realizer exceeded\n");
    }

    // Runs the calculator to the end of the whole recalculation and compares what was calculated,
    // what was told and what the dialog shows. Then it sends two late reports: one must not start
    // anything again, the other must be shown as new work.
    void runOfAllSlots()
    {
        QFETCH(int, currentSlot);
        QFETCH(QList<int>, modified);
        QFETCH(QList<int>, exceeding);
        QFETCH(QList<int>, calculated);
        QFETCH(QString, warning);
        DialogFixture f;
        // 7.5 lies beyond the end of the meter at 7.0, so a slot with this deviation is skipped
        // and listed.
        for (int number : exceeding)
            f.deviations.insert(number, 7.5);
        f.array->SetCurrentBeamcraftSlotIndex(currentSlot);
        for (int index : modified)
            f.MarkModified(index);
        f.Open();
        Report(f, BeamcraftState::Initialized);
        QStringList progress;
        QList<int> values;
        // Connected after Open, so the label and the bar are read once the dialog has handled the
        // report. The lists grow through the run and are searched afterwards.
        connect(f.scriptedCalculator, &Beamcraft::BeamcraftCalculator::ProgressChanged, this, [&] {
            progress.append(f.Child<QLabel>("lblProgressText")->text());
            values.append(f.Child<QProgressBar>("pgrProcessing")->value());
        });
        f.application.m_messageBoxes.clear();
        f.application.m_messageBoxTitles.clear();
        f.application.m_messageBoxAnswers << int(App::ButtonOk);
        f.Invoke("on_pbRecalculateAllQhSlots_clicked");
        QVERIFY2(f.scriptedCalculator->Pump(), "the run never ends");
        // The run has ended by itself: the finish is shown and the skipped
        // slots are listed.
        if (!calculated.isEmpty())
            QCOMPARE(f.Child<QLabel>("lblProgressText")->text(), QStringLiteral("Recalculation finished."));
        // One box belongs to the start of the run. A second one follows at the end if slots were
        // skipped, and none may be added by the late deviation below.
        QCOMPARE(f.application.m_messageBoxTitles.size(), warning.isEmpty() ? 1 : 2);
        if (!warning.isEmpty())
        {
            QCOMPARE(f.application.m_messageBoxTitles.last(), QStringLiteral("Recalculate all QH slots"));
            QCOMPARE(f.application.m_messageBoxes.last(),
                QStringLiteral("The following slots could not be recalculated:\n\n") + warning
                    + QStringLiteral("\nPlease check the settings of these slots and recalculate them individually."));
        }
        // A late report of a deviation beyond the meter starts nothing.
        emit f.scriptedCalculator->DeviationChanged(7.5);
        QVERIFY(f.scriptedCalculator->Pump());
        QCOMPARE(f.application.m_messageBoxTitles.size(), warning.isEmpty() ? 1 : 2);
        if (!calculated.isEmpty())
            QCOMPARE(f.Child<QLabel>("lblProgressText")->text(), QStringLiteral("Recalculation finished."));
        // New work of the calculator is reported again.
        f.scriptedCalculator->ReportReinitialized();
        QCOMPARE(f.Child<QLabel>("lblProgressText")->text(), QStringLiteral("Initialized"));
        // The order counts as well as the content: the slots are calculated by ascending number,
        // and a skipped one leaves no entry.
        QCOMPARE(f.scriptedCalculator->m_calculated, calculated);
        // The run loads one slot after another, yet at its end the selection must be where the
        // user left it. With -1 no row at all may be selected.
        QCOMPARE(f.array->GetCurrentBeamcraftSlotIndex(), currentSlot);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(f.Row(i)->IsSelected(), i == currentSlot);
        if (calculated.size() == 4)
        {
            QVERIFY(progress.contains(QStringLiteral("Recalculating slot 2 of 4...")));
            // One bar over the whole run: the second slot at its half.
            QVERIFY(values.contains((1 * 100 + 50) / 4));
        }
        for (int number : calculated)
            QVERIFY(f.array->GetBeamcraftSlotSettings(number - 1)->IsUserModified());
    }

    void closingDuringARunOfAllSlots_data()
    {
        // Calculating chooses the moment of the close: while slot 3 is being calculated, or when
        // it is loaded but not yet started. Stored lists slot numbers, and report is the closing
        // message, empty when the user answers No and the run goes on to its end.
        QTest::addColumn<bool>("calculating");
        QTest::addColumn<bool>("reportsWhileAsked");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QString>("report");
        using L = QList<int>;
        const QString stoppedAfterTheSecond =
            QStringLiteral("The recalculation of all QH slots was stopped before its end.\n\n"
                           "Recalculated slots: 2\n"
                           "Slots not recalculated, which keep their previous data: 3, 4");
        QTest::newRow("while the second slot calculates, Yes")
            << true << false << int(App::ButtonYes) << true << L{2} << stoppedAfterTheSecond;
        QTest::newRow("between two slots, Yes")
            << false << false << int(App::ButtonYes) << true << L{2} << stoppedAfterTheSecond;
        QTest::newRow("while the second slot calculates, No")
            << true << false << int(App::ButtonNo) << false << L{2, 3, 4} << QString();
        QTest::newRow("between two slots, No")
            << false << false << int(App::ButtonNo) << false << L{2, 3, 4} << QString();
        // The calculator goes on while the question is open, far enough to
        // end the run: the run holds there, so a Yes stops it where the
        // user saw it and the report tells what was stored.
        QTest::newRow("while the second slot calculates, the rest reported during the question, Yes")
            << true << true << int(App::ButtonYes) << true << L{2} << stoppedAfterTheSecond;
        QTest::newRow("between two slots, the rest reported during the question, Yes")
            << false << true << int(App::ButtonYes) << true << L{2} << stoppedAfterTheSecond;
        QTest::newRow("while the second slot calculates, the rest reported during the question, No")
            << true << true << int(App::ButtonNo) << false << L{2, 3, 4} << QString();
        QTest::newRow("between two slots, the rest reported during the question, No")
            << false << true << int(App::ButtonNo) << false << L{2, 3, 4} << QString();
    }

    // A close during a run of all slots asks first, also between two
    // slots, and the run holds while it asks; a run the user stops tells
    // which slots it recalculated and which keep their old data, and stores
    // nothing more.
    void closingDuringARunOfAllSlots()
    {
        // The run is stopped at a chosen moment and the dialog is closed there. The boxes are
        // compared next, then the remaining reports are delivered and the dialog is destroyed, and
        // only after that are the slots examined, so a late write would be found as well.
        QFETCH(bool, calculating);
        QFETCH(bool, reportsWhileAsked);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(QList<int>, stored);
        QFETCH(QString, report);
        DialogFixture f;
        // The current index 1 and the marked indexes 2 and 3 make a run over slots 2, 3 and 4.
        // Slot 2 is finished when the close comes, 3 and 4 are open.
        f.array->SetCurrentBeamcraftSlotIndex(1);
        f.MarkModified(2);
        f.MarkModified(3);
        // A stored slot is one made anew.
        const QDateTime before(QDate(2020, 1, 1), QTime(12, 0), Qt::UTC);
        for (int index = 1; index <= 3; ++index)
            f.array->GetBeamcraftSlotSettings(index)->SetCreatedOn(before);
        BeamcraftDlg& dialog = f.Open();
        f.application.m_messageBoxAnswers << int(App::ButtonOk);
        f.Invoke("on_pbRecalculateAllQhSlots_clicked");
        ScriptedCalculator* calculator = f.scriptedCalculator;
        // Slot 2 is stored; slot 3 is loaded, or calculates.
        QVERIFY(calculator->PumpUntil([&] {
            return calculator->m_loads.contains(3)
                && (!calculating || calculator->GetState() == BeamcraftState::Calculating);
        }));
        QCOMPARE(calculator->GetState() == BeamcraftState::Calculating, calculating);
        f.application.m_messageBoxes.clear();
        f.application.m_messageBoxAnswers << answer;
        // A real box runs an event loop: the reports of the calculator's
        // threads reach the dialog while it is open.
        bool reported = false;
        if (reportsWhileAsked)
            f.application.m_whileMessageBoxShown = [&] {
                // The hook is called for each box, and the report after a Yes is a box too. The
                // exchange sets the flag and returns its old value, so the reports are delivered
                // during the first box only.
                if (!std::exchange(reported, true))
                    QVERIFY(calculator->Pump());
            };
        dialog.close();
        // Removed before the locals it refers to are gone, and before the later Pump could lead to
        // another box.
        f.application.m_whileMessageBoxShown = nullptr;
        // Shows that the hook really ran in the rows that ask for it. Without this, those rows
        // could pass without having tested anything.
        QCOMPARE(reported, reportsWhileAsked);
        QCOMPARE(dialog.isVisible(), !closed);
        QStringList told{
            QStringLiteral("Trevalo is currently calculating Beamcraft data.\nDo you really want to exit?")};
        if (!report.isEmpty())
            told << report;
        QCOMPARE(f.application.m_messageBoxes, told);
        // The reports still queued reach the dialog before the panel
        // destroys it.
        QVERIFY(calculator->Pump());
        if (!closed)
            QCOMPARE(f.Child<QLabel>("lblProgressText")->text(), QStringLiteral("Recalculation finished."));
        // The dialog is destroyed before the dates are read, so a slot written during its
        // destruction would be noticed. From here on the dialog's children can no longer be used.
        f.dialog.reset();
        for (int number = 2; number <= 4; ++number)
            QVERIFY2(
                (f.array->GetBeamcraftSlotSettings(number - 1)->GetCreatedOn() != before) == stored.contains(number),
                qPrintable(QStringLiteral("slot %1").arg(number)));
    }
};

// Provides main with the application object that widgets need and runs the class. The moc include
// after it is required because a class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_MAIN(TestBeamcraftDlg)
#include "tst_beamcraftdlg.moc"
