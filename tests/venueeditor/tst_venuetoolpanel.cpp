/*
 * Drives EditorToolsWidget, DragButton and the VenueView page through real widget events and
 * compares the result with the venue, the undo stack and the emitted signals. Before each test,
 * and before each data row, a new fixture supplies the fake application and the venue, and the
 * shared undo stack is emptied. The panel tests hand both to a panel, select elements, press
 * buttons found by object name and then read back states, texts and steps. Tests of the whole page
 * first redirect the settings to a temporary folder and show the page, because focus and layout
 * are settled only then. Questions the panel asks are answered from a queue that is filled before
 * the click.
 */
#include "VenueEditorFixture.h"
#include "VenueState.h"
#include "../widgets/WidgetTestSupport.h"
#include "../support/ShownAsTyped.h"
#include "Venue/UI/DragButton.h"
#include "Application/UI/ApplicationStyle.h"
#include "Venue/UI/ArenaMeasurementWidget.h"
#include "Venue/UI/EditorToolsWidget.h"
#include "Venue/UI/PlaneMeasurementWidget.h"
#include "Venue/UI/RoomEditorView.h"
#include "Venue/UI/VenueElementTableView.h"
#include "Venue/UI/VenueElementsCommonEditor.h"
#include "Venue/UI/VenueView.h"

#include <QApplication>
#include <QDrag>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace
{
// Records the drags it would run instead of running them.
class RecordingDragButton : public DragButton
{
public:
    using DragButton::DragButton;

    // One entry is added per drag to each of the three lists, so their size is also the number of
    // drags started.
    QList<QStringList> formats;
    QList<QByteArray> payloads;
    QList<Qt::DropActions> actions;

protected:
    // Takes the place of the drag loop, which would wait for a real drop. What the test needs is
    // read out of the drag here, and the returned copy action stands for an accepted drop.
    Qt::DropAction ExecuteDrag(QDrag* drag, Qt::DropActions offered) override
    {
        formats << drag->mimeData()->formats();
        payloads << drag->mimeData()->data(GetMimeId());
        actions << offered;
        return Qt::CopyAction;
    }
};

// A step that changes nothing: the inherited undo and redo do no work without child commands. It
// gives the stack a text and an index to move, which is enough for testing the Undo and Redo
// buttons.
class Step : public QUndoCommand
{
public:
    explicit Step(const QString& text) { setText(text); }
};

// Searches the whole widget tree below the panel, and gives null when no push button has that
// object name. Most callers dereference the result directly, so a renamed button shows up as a
// crash rather than a failed check.
QPushButton* Button(QWidget& panel, const char* name)
{
    return panel.findChild<QPushButton*>(QLatin1String(name));
}

// The page keeps its layout in the user's settings: a folder of the test's.
void UseSettingsIn(const QTemporaryDir& folder)
{
    // Both settings calls are process-wide and affect only QSettings objects created later, so
    // this has to run before the page is built. The folder must outlive the page.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.filePath(QStringLiteral("settings")));
}

// Enters text in a named field as one finished edit. Several calls in a row give the panel several
// separate edits, in that order.
void Type(QWidget& panel, const char* field, const QString& text)
{
    auto* edit = panel.findChild<QLineEdit*>(QLatin1String(field));
    // A failed check returns from this helper only; the calling test is marked as failed but runs
    // on.
    QVERIFY2(edit, field);
    // As a user types: the text replaced, then Enter.
    edit->selectAll();
    // The first key replaces the selected text and the rest are appended, so the old value and its
    // unit do not mix with the new one.
    QTest::keyClicks(edit, text);
    // Return is what finishes the edit; until then the field merely holds typed characters.
    QTest::keyClick(edit, Qt::Key_Return);
}
} // namespace

// Qt Test runs each private slot as a test, apart from init, cleanup and the slots ending in
// _data, which supply the rows for the test of the same name.
class TestVenueToolPanel : public QObject
{
    Q_OBJECT

private:
    TestSupport::ToolkitFixture m_toolkit;
    std::unique_ptr<TestSupport::VenueEditorFixture> m_fixture;
    // One stack serves all tests, so counts and indexes are right only because init clears it.
    // Panels keep working on this very object and are local to their tests, so it outlives them.
    QUndoStack m_stack;

    // The reference is valid until cleanup destroys the fixture; it must not be kept from one test
    // to the next.
    TestSupport::FakeApplication& Fake() { return m_fixture->project.application; }

private slots:
    void init()
    {
        m_fixture = std::make_unique<TestSupport::VenueEditorFixture>();
        m_stack.clear();
    }

    void cleanup() { m_fixture.reset(); }

    // The distance is the sum of the horizontal and vertical way, and it has to be exceeded. With
    // a limit of 10, (6, 4) gives 10 and does not start, while (7, 4) gives 11 and does, although
    // its straight-line length is only about 8.1.
    void dragStartsBeyondTheDistanceWithTheLeftButtonAlone_data()
    {
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("starts");
        QTest::newRow("exactly the distance") << QPoint(6, 4) << int(Qt::LeftButton) << false;
        QTest::newRow("one pixel more") << QPoint(7, 4) << int(Qt::LeftButton) << true;
        // Negative offsets count by their size: 5 + 6 = 11, again one more than the limit.
        QTest::newRow("backwards and up") << QPoint(-5, -6) << int(Qt::LeftButton) << true;
        // Here the way is 40, far beyond the limit, so the buttons alone decide: the left one must
        // be held and no other with it.
        QTest::newRow("right button held as well") << QPoint(20, 20) << int(Qt::LeftButton | Qt::RightButton) << false;
        QTest::newRow("right button alone") << QPoint(20, 20) << int(Qt::RightButton) << false;
    }

    void dragStartsBeyondTheDistanceWithTheLeftButtonAlone()
    {
        QFETCH(QPoint, position);
        QFETCH(int, buttons);
        QFETCH(bool, starts);
        // The limit is passed in as 10, which keeps the rows independent of the platform's own
        // drag distance.
        QCOMPARE(DragButton::IsDragStart(QPoint(0, 0), position, Qt::MouseButtons(buttons), 10), starts);
    }

    // A press and a move past the platform's distance run one drag of the
    // element kind: one format, an empty payload, copy only; no click.
    void aDragCarriesTheElementKind()
    {
        RecordingDragButton button(nullptr);
        button.SetMimeId(QStringLiteral("trevalo/cuboiditem"));
        // The id set through the setter must also be readable as the Qt property of this name.
        QCOMPARE(button.property("MIME_TYPE").toString(), QStringLiteral("trevalo/cuboiditem"));
        button.resize(100, 30);
        QSignalSpy clicked(&button, &QPushButton::clicked);
        // The moves below are built from the platform's value, so the test holds whatever that
        // value is.
        const int distance = QApplication::startDragDistance();
        const QPoint press(10, 10);
        QMouseEvent down(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &down);
        // A move exactly as long as the distance must not start a drag yet. In a move event the
        // button that caused it is NoButton; the held left button is in the argument after it.
        QMouseEvent near(QEvent::MouseMove, press + QPoint(distance, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &near);
        QCOMPARE(button.formats.size(), 0);
        QMouseEvent far(
            QEvent::MouseMove, press + QPoint(distance + 1, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &far);
        // Comparing the whole list checks two things at once: there was exactly one drag, and it
        // offered exactly one format.
        QCOMPARE(button.formats, QList<QStringList>{{QStringLiteral("trevalo/cuboiditem")}});
        QCOMPARE(button.payloads, QList<QByteArray>{QByteArray()});
        QCOMPARE(button.actions, QList<Qt::DropActions>{Qt::CopyAction});
        // A real drag swallows the release, so the button has to leave its pressed state by itself
        // or it would stay drawn as held down.
        QVERIFY(!button.isDown());
        // The release lands inside the button, where a button that was still down would emit
        // clicked and so add an element on top of the drag.
        QMouseEvent up(QEvent::MouseButtonRelease, press, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &up);
        QCOMPARE(clicked.count(), 0);
    }

    void theAddButtonsCarryTheirKinds()
    {
        EditorToolsWidget panel(&Fake(), m_stack, nullptr);
        panel.SetVenueManager(m_fixture->Venue());
        const QList<QPair<const char*, const char*>> buttons = {
            {"btnAddTriangularPlane", "trevalo/triangularplaneitem"},
            {"btnAddTrapezoidalPlane", "trevalo/trapezoidalplaneitem"},
            {"btnAddCircularPlane", "trevalo/circularplaneitem"},
            {"btnAddEllipsoidalPlane", "trevalo/ellipsoidalplaneitem"}, {"btnAddCuboid", "trevalo/cuboiditem"}};
        for (const auto& entry : buttons)
        {
            // Searching for the DragButton type makes a plain push button of the same name fail as
            // well, since it could not start a drag.
            auto* button = panel.findChild<DragButton*>(QLatin1String(entry.first));
            QVERIFY2(button, entry.first);
            QCOMPARE(button->GetMimeId(), QLatin1String(entry.second));
            QVERIFY(!button->icon().isNull());
        }
        QCOMPARE(
            Button(panel, "btnDuplicate")->toolTip(), QStringLiteral("Duplicate the selected element(s) (Ctrl+D)"));
        QCOMPARE(Button(panel, "btnMirrorY")->toolTip(),
            QStringLiteral("Mirror the selected element(s) to yz plane (Ctrl+Shift+R)"));
    }

    // The tools column stands for Duplicate, Delete and both Mirror buttons. Join needs at least
    // two elements or a group, and it is checked only for a real group, where a click splits. The
    // multi-selection object is not yet a group in that sense, so the button is enabled but
    // unchecked and a click joins.
    void buttonStatesFollowTheSelection_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<bool>("tools");
        QTest::addColumn<bool>("joinEnabled");
        QTest::addColumn<bool>("joinChecked");
        QTest::newRow("nothing") << "" << false << false << false;
        QTest::newRow("one plain element") << "Floor" << true << false << false;
        QTest::newRow("two plain elements") << "Floor,Tribune" << true << true << false;
        QTest::newRow("one group") << "group" << true << true << true;
        QTest::newRow("the multi-selection object") << "multi" << true << true << false;
    }

    void buttonStatesFollowTheSelection()
    {
        QFETCH(QString, selection);
        QFETCH(bool, tools);
        QFETCH(bool, joinEnabled);
        QFETCH(bool, joinChecked);
        m_fixture->AddArenaPlanes();
        VenueManager* venue = m_fixture->Venue();
        // The group takes the third plane, which leaves Floor and Tribune as plain elements for
        // the other rows.
        m_fixture->Group({venue->FindRoomObjectByName(QStringLiteral("Balcony left"))})
            ->SetName(QStringLiteral("group"));
        QList<RoomObject*> selected;
        // The name multi is not looked up in the venue but stands for the multi-selection object.
        // Empty parts are skipped, as a lookup without a name would put a useless entry in the
        // selection.
        for (const QString& name : selection.split(QLatin1Char(','), Qt::SkipEmptyParts))
            selected << (name == QLatin1String("multi") ? venue->GetMultiselectionGroupObject()
                                                        : venue->FindRoomObjectByName(name));
        EditorToolsWidget panel(&Fake(), m_stack, nullptr);
        panel.SetVenueManager(m_fixture->Venue());
        // Selecting Floor first switches the tools on, so the row without a selection proves that
        // they are switched off again and were not merely off from the start.
        panel.SetSelectedRoomObjects({venue->FindRoomObjectByName(QStringLiteral("Floor"))});
        panel.SetSelectedRoomObjects(selected);
        for (const char* name : {"btnDuplicate", "btnDelete", "btnMirrorX", "btnMirrorY"})
            QCOMPARE(Button(panel, name)->isEnabled(), tools);
        QCOMPARE(Button(panel, "btnJoinSplit")->isEnabled(), joinEnabled);
        QCOMPARE(Button(panel, "btnJoinSplit")->isChecked(), joinChecked);
        // Adding, zooming and moving the origin need no selection, so these stay enabled in every
        // row.
        for (const char* name : {"btnAddTriangularPlane", "btnZoomIn", "btnMoveOrigin"})
            QVERIFY(Button(panel, name)->isEnabled());
    }

    void deleteAsksAndNoPushesNothing()
    {
        m_fixture->AddArenaPlanes();
        EditorToolsWidget panel(&Fake(), m_stack, nullptr);
        panel.SetVenueManager(m_fixture->Venue());
        Button(panel, "btnDelete")->setEnabled(true);
        panel.on_btnDelete_clicked();
        QVERIFY(Fake().m_messageBoxes.isEmpty()); // nothing selected, nothing asked
        panel.SetSelectedRoomObjects({m_fixture->Venue()->FindRoomObjectByName(QStringLiteral("Floor"))});
        // The answer has to be queued before the click, because the question is asked and answered
        // while the click is being handled.
        Fake().m_messageBoxAnswers << ApplicationExtended_Interface::ButtonNo;
        Button(panel, "btnDelete")->click();
        QCOMPARE(Fake().m_messageBoxTitles, QStringList{QStringLiteral("Delete plane")});
        QCOMPARE(Fake().m_messageBoxes,
            QStringList{QStringLiteral("Are you sure you want to delete \"Floor\" including all its settings?")});
        QCOMPARE(Fake().m_messageBoxIcons, QList<int>{int(ApplicationExtended_Interface::MessageBoxQuestion)});
        // The count would also show a step that was pushed and then undone, which the index would
        // hide.
        QCOMPARE(m_stack.count(), 0);
        QVERIFY(m_fixture->Venue()->FindRoomObjectByName(QStringLiteral("Floor")));
    }

    // The panel's steps act on the venue the page gave it, not on the one
    // the application's project holds meanwhile.
    void stepsActOnTheVenueGiven()
    {
        m_fixture->AddArenaPlanes();
        // A second venue beside the project's own, with the same application and services. A panel
        // that asked the project for its venue would change the wrong one.
        VenueManager given(&Fake(), m_fixture->project.project.GetProjectServiceProvider());
        EditorToolsWidget panel(&Fake(), m_stack, nullptr);
        panel.SetVenueManager(&given);
        // A snapshot of the project's venue, to prove after the click that nothing in it has
        // moved.
        const QString before = TestSupport::VenueState(*m_fixture->Venue());
        Button(panel, "btnAddTriangularPlane")->click();
        QCOMPARE(given.GetRoomObjects(false, false).size(), 1);
        QCOMPARE(TestSupport::VenueState(*m_fixture->Venue()), before);
        m_stack.undo();
        QCOMPARE(given.GetRoomObjects(false, false).size(), 0);
        // The undone step is still on the stack for a redo, but its venue ends with this function.
        // It is dropped here so that no step outlives the venue it works on.
        m_stack.clear();
    }

    void undoAndRedoFollowTheStack()
    {
        EditorToolsWidget panel(&Fake(), m_stack, nullptr);
        panel.SetVenueManager(m_fixture->Venue());
        QVERIFY(!Button(panel, "btnUndo")->isEnabled());
        QVERIFY(!Button(panel, "btnRedo")->isEnabled());
        // The stack takes ownership of the step and runs its redo at once, which moves the index
        // from 0 to 1.
        m_stack.push(new Step(QStringLiteral("Create Plane 1")));
        QVERIFY(Button(panel, "btnUndo")->isEnabled());
        QCOMPARE(Button(panel, "btnUndo")->toolTip(), QStringLiteral("Undo: Create Plane 1 (Ctrl+Z)"));
        Button(panel, "btnUndo")->click();
        QCOMPARE(m_stack.index(), 0);
        QVERIFY(!Button(panel, "btnUndo")->isEnabled());
        QVERIFY(Button(panel, "btnRedo")->isEnabled());
        // With nothing left to undo, the tooltip falls back to the bare form without a colon or a
        // step name.
        QCOMPARE(Button(panel, "btnUndo")->toolTip(), QStringLiteral("Undo (Ctrl+Z)"));
        // The redo shortcut differs between platforms, so the expected text is built from Qt's
        // standard key and not written out.
        QCOMPARE(Button(panel, "btnRedo")->toolTip(),
            QStringLiteral("Redo: Create Plane 1 (%1)")
                .arg(QKeySequence(QKeySequence::Redo).toString(QKeySequence::NativeText)));
        Button(panel, "btnRedo")->click();
        QCOMPARE(m_stack.index(), 1);
    }

    // A step names elements as the user or the venue file named them: its
    // tooltip shows the name, never markup.
    void stepNamesAreShownAsTyped()
    {
        EditorToolsWidget panel(&Fake(), m_stack, nullptr);
        panel.SetVenueManager(m_fixture->Venue());
        // Qt shows a tooltip that looks like HTML as rich text. Put in as it is, this name would
        // lose its tags and show only the formatted word.
        const QString step = QStringLiteral("Rename Floor to <b>SPOOFED</b><img src=\"/dev/zero\">");
        m_stack.push(new Step(step));
        // The comparison is on what the tooltip displays, not on its raw string, which may hold
        // the name in an escaped form.
        QCOMPARE(TestSupport::ShownToolTip(Button(panel, "btnUndo")->toolTip()),
            QStringLiteral("Undo: %1 (Ctrl+Z)").arg(step));
        m_stack.undo();
        // Both values go in with one arg call, so a percent sign inside a step's name could not be
        // taken for the next placeholder.
        QCOMPARE(TestSupport::ShownToolTip(Button(panel, "btnRedo")->toolTip()),
            QStringLiteral("Redo: %1 (%2)")
                .arg(step, QKeySequence(QKeySequence::Redo).toString(QKeySequence::NativeText)));
    }

    // The offset is in metres whatever unit is shown. The shown text is that of the X field in
    // every row, even where another field was typed in, and the asterisk on the button marks an
    // offset waiting to be applied.
    void moveOriginFields_data()
    {
        QTest::addColumn<bool>("imperial");
        QTest::addColumn<QStringList>("entries"); // field=text, in order
        QTest::addColumn<QList<double>>("offset");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("buttonText");
        QTest::addColumn<int>("emitted");
        QTest::addColumn<QString>("told");
        // 1.5 ft times 0.3048 is 0.4572 m; the field goes on showing feet.
        QTest::newRow("1.5 in an imperial project is feet")
            << true << QStringList{"lineEditX=1.5"} << QList<double>{0.4572, 0, 0} << "1.50 ft"
            << "Move origin*" << 1 << QString();
        // X goes to 3 and back to 0, leaving 0.0005 m in Y. That is within a millimetre, so the
        // asterisk goes, yet the small offset itself is kept. Each of the three accepted entries
        // emits the signal once.
        QTest::newRow("0 with the rest within a millimetre")
            << false << QStringList{"lineEditX=3", "lineEditY=0.0005", "lineEditX=0"} << QList<double>{0, 0.0005, 0}
            << "0.00 m"
            << "Move origin" << 3 << QString();
        // The last entry is 0 here too, but Y still holds 0.002 m, more than a millimetre. The
        // mark must therefore depend on all components and not just on the field edited last.
        QTest::newRow("0 with a component further away")
            << false << QStringList{"lineEditX=3", "lineEditY=0.002", "lineEditX=0"} << QList<double>{0, 0.002, 0}
            << "0.00 m"
            << "Move origin*" << 3 << QString();
        // The refused entry leaves Y at the earlier 2 and emits nothing, so two entries give a
        // single signal.
        QTest::newRow("no number") << false << QStringList{"lineEditY=2", "lineEditY=abc"} << QList<double>{0, 2, 0}
                                   << "0.00 m"
                                   << "Move origin*" << 1
                                   << QStringLiteral(
                                          "\"abc\" is not a value this field can take. Nothing was changed.");
        // No move takes an element further than across the modelling space.
        const QString limited = QStringLiteral("%1 lies outside the range this field can take; %2 was taken.");
        // A number out of range is not refused but cut to the limit: 99999 becomes 3600, the
        // signal is emitted and the user is told both values.
        QTest::newRow("x beyond the modelling space")
            << false << QStringList{"lineEditX=99999"} << QList<double>{3600, 0, 0} << "3600.00 m"
            << "Move origin*" << 1 << limited.arg("99999.00 m", "3600.00 m");
        // The limit depends on the axis and holds for negative values too: z stops at -200,
        // whereas x may go up to 3600.
        QTest::newRow("z beyond the modelling space")
            << false << QStringList{"lineEditZ=-999"} << QList<double>{0, 0, -200} << "0.00 m"
            << "Move origin*" << 1 << limited.arg("-999.00 m", "-200.00 m");
    }

    void moveOriginFields()
    {
        QFETCH(bool, imperial);
        QFETCH(QStringList, entries);
        QFETCH(QList<double>, offset);
        QFETCH(QString, shown);
        QFETCH(QString, buttonText);
        QFETCH(int, emitted);
        QFETCH(QString, told);
        // The unit system is set before the panel is built, so its fields start out in the right
        // unit.
        m_fixture->SetImperial(imperial);
        // Only messages caused by the typing below may count, so older ones are removed first.
        Fake().m_messageBoxes.clear();
        EditorToolsWidget panel(&Fake(), m_stack, nullptr);
        panel.SetVenueManager(m_fixture->Venue());
        QSignalSpy finished(&panel, &EditorToolsWidget::MoveOriginEditingFinished);
        // An entry is split at its equals sign, so lineEditY=0.002 types 0.002 into the field
        // lineEditY. The order matters, as some rows set a field and later take it back.
        for (const QString& entry : entries)
            Type(panel, entry.section(QLatin1Char('='), 0, 0).toLatin1().constData(),
                entry.section(QLatin1Char('='), 1));
        const Point pending = panel.GetMoveOrigin();
        // Converted feet are not exact in binary, so the components are compared with a tiny
        // tolerance.
        QVERIFY(std::abs(pending.x() - offset[0]) < 1e-9);
        QVERIFY(std::abs(pending.y() - offset[1]) < 1e-9);
        QVERIFY(std::abs(pending.z() - offset[2]) < 1e-9);
        QCOMPARE(panel.findChild<QLineEdit*>(QStringLiteral("lineEditX"))->text(), shown);
        QCOMPARE(Button(panel, "btnMoveOrigin")->text(), buttonText);
        QCOMPARE(finished.count(), emitted);
        QCOMPARE(Fake().m_messageBoxes, told.isEmpty() ? QStringList() : QStringList{told});

        // The click only reports the request and takes the asterisk off.
        QSignalSpy clicked(&panel, &EditorToolsWidget::MoveOriginButtonClicked);
        Button(panel, "btnMoveOrigin")->click();
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(Button(panel, "btnMoveOrigin")->text(), QStringLiteral("Move origin"));
        panel.ResetMoveOrigin();
        QCOMPARE(panel.GetMoveOrigin().y(), 0.0);
        // The reset emits the finished signal once for the whole offset, not once for each of the
        // three fields.
        QCOMPARE(finished.count(), emitted + 1);
    }

    // The page holds the panel, the table with its common editor and both
    // measurement tabs, and hands them the selection.
    void thePageHoldsTheTools()
    {
        // Declared before the page, so that it is destroyed after it and the page can still write
        // its settings on the way out.
        QTemporaryDir folder;
        UseSettingsIn(folder);
        m_fixture->AddArenaPlanes();
        VenueView page(&Fake(), nullptr);
        page.SetupUi();
        auto* panel = page.findChild<EditorToolsWidget*>();
        auto* table = page.findChild<VenueElementTableView*>(QStringLiteral("tvVenueElements"));
        auto* common = page.findChild<VenueElementsCommonEditor*>();
        QVERIFY(panel && table && common);
        QVERIFY(page.findChild<PlaneMeasurementWidget*>());
        QVERIFY(page.findChild<ArenaMeasurementWidget*>());
        QStringList tabs;
        // A tab's page has the tab widget's internal stack as its parent, so the tab widget itself
        // is two levels up. If the nesting changes, the cast fails, the list stays empty and the
        // comparison below reports it.
        const auto* tabWidget = page.findChild<PlaneMeasurementWidget*>()->parentWidget()->parentWidget();
        if (const auto* widget = qobject_cast<const QTabWidget*>(tabWidget))
            for (int i = 0; i < widget->count(); ++i)
                tabs << widget->tabText(i);
        QCOMPARE(tabs,
            (QStringList{QStringLiteral("Selected elements"), QStringLiteral("Measurements - Plane"),
                QStringLiteral("Measurements - Arena")}));
        QCOMPARE(table->GetRoomObjects().size(), 3);
        RoomObject* floor = m_fixture->Venue()->FindRoomObjectByName(QStringLiteral("Floor"));
        RoomObject* tribune = m_fixture->Venue()->FindRoomObjectByName(QStringLiteral("Tribune"));
        // The selection is made in the view and has to reach the panel, the common editor and the
        // table through the page alone.
        page.findChild<RoomEditorView*>(QStringLiteral("gvRoom"))->SetSelectedRoomObjects({floor, tribune});
        QVERIFY(Button(*panel, "btnDuplicate")->isEnabled());
        QVERIFY(common->isEnabled());
        QCOMPARE(table->selectionModel()->selectedRows().size(), 2);

        // At the main window's page size the panel shows all its controls.
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(true));
        page.resize(1400, 780);
        page.show();
        // The geometry read below is final only once the window has been shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QString heights;
        for (const char* name : {"venueToolsPanel", "scrollArea", "frmContent", "frmAddPlane", "frmTools", "frmOrgin",
                 "frmToolButtons", "btnDuplicate", "frmZoom", "frmRightArea"})
        {
            // Collected just for the failure message, as height, minimum hint and size hint, to
            // show which frame takes up the room.
            const QWidget* w = page.findChild<QWidget*>(QLatin1String(name));
            heights += QStringLiteral(" %1=%2/%3/%4")
                           .arg(QLatin1String(name))
                           .arg(w->height())
                           .arg(w->minimumSizeHint().height())
                           .arg(w->sizeHint().height());
        }
        auto* scroll = panel->findChild<QScrollArea*>(QStringLiteral("scrollArea"));
        const QWidget* last = Button(*panel, "btnMoveOrigin");
        // The button's rectangle is translated into the viewport's coordinates. If it lies wholly
        // inside, the button can be seen without scrolling.
        const QRect shown = QRect(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
        // The style belongs to the whole application. It is taken off before the check, since a
        // failing check returns at once and would leave it on for later tests.
        qApp->setStyleSheet(QString());
        QVERIFY2(scroll->viewport()->rect().contains(shown), qPrintable(heights));
    }

    // On the page the 2D views take the editor's keys before the window's
    // shortcuts do; elsewhere on the page they pass.
    void theViewsTakeTheEditorKeysFirst_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("taken");
        QTest::newRow("Ctrl+D") << int(Qt::Key_D) << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+R") << int(Qt::Key_R) << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+Shift+R") << int(Qt::Key_R) << int(Qt::ControlModifier | Qt::ShiftModifier) << true;
        // The counterexample: a view must leave keys that are not the editor's to the window's
        // shortcuts.
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier) << false;
    }

    void theViewsTakeTheEditorKeysFirst()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, taken);
        QTemporaryDir folder;
        UseSettingsIn(folder);
        VenueView page(&Fake(), nullptr);
        page.SetupUi();
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // A widget gets the keyboard focus only in the active window, and the check of the focus
        // widget below relies on that.
        QApplication::setActiveWindow(&page);
        auto* top = page.findChild<RoomEditorView*>(QStringLiteral("gvRoom"));
        top->setFocus();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(top));
        // Qt sends this event to the focused widget before it looks for a matching shortcut.
        // Accepting it claims the key, which then arrives as an ordinary key press.
        QKeyEvent override(QEvent::ShortcutOverride, key, Qt::KeyboardModifiers(modifiers));
        // A new event counts as accepted, so it is ignored first; otherwise an untouched event
        // would pass for a taken one.
        override.ignore();
        QApplication::sendEvent(top, &override);
        QCOMPARE(override.isAccepted(), taken);
        auto* field = page.findChild<QLineEdit*>(QStringLiteral("lineEditX"));
        field->setFocus();
        // Ctrl+D is used in every row, as it is a key the view does take: the same key must pass
        // when a text field has the focus.
        QKeyEvent elsewhere(QEvent::ShortcutOverride, Qt::Key_D, Qt::ControlModifier);
        elsewhere.ignore();
        QApplication::sendEvent(field, &elsewhere);
        QVERIFY(!elsewhere.isAccepted());
    }

    // The column fits beside the views of a 1 600 x 1 000 window without
    // scrolling its controls away.
    void thePanelFitsTheWindow()
    {
        qApp->setStyleSheet(ApplicationStyle::StyleSheet(true));
        EditorToolsWidget panel(&Fake(), m_stack, nullptr);
        panel.SetVenueManager(m_fixture->Venue());
        // The panel is never shown here, so polishing is forced by hand. Without it the size hints
        // would not yet reflect the style sheet's fonts and margins.
        panel.ensurePolished();
        for (QWidget* child : panel.findChildren<QWidget*>())
            child->ensurePolished();
        auto* content = panel.findChild<QWidget*>(QStringLiteral("frmContent"));
        QVERIFY(content);
        QString heights;
        for (const char* name : {"frmAddPlane", "frmTools", "frmOrgin", "frmToolButtons", "btnDuplicate", "frmZoom"})
            heights += QStringLiteral(" %1=%2")
                           .arg(QLatin1String(name))
                           .arg(panel.findChild<QWidget*>(QLatin1String(name))->minimumSizeHint().height());
        // Measured while the style sheet still applies; taking it off first would give the height
        // of the unstyled controls.
        const int height = content->minimumSizeHint().height();
        qApp->setStyleSheet(QString());
        // Of the window's 1000 pixels the column may need 640 at most, which leaves 360 for
        // everything above and below it.
        QVERIFY2(height <= 640, qPrintable(QString::number(height) + heights));
    }

    // The panel only emits signals and does no zooming itself. One click in and two clicks out
    // give different counts, so swapped connections would be noticed.
    void zoomButtonsAreRequests()
    {
        EditorToolsWidget panel(&Fake(), m_stack, nullptr);
        panel.SetVenueManager(m_fixture->Venue());
        QSignalSpy in(&panel, &EditorToolsWidget::ZoomInClicked);
        QSignalSpy out(&panel, &EditorToolsWidget::ZoomOutClicked);
        Button(panel, "btnZoomIn")->click();
        Button(panel, "btnZoomOut")->click();
        Button(panel, "btnZoomOut")->click();
        QCOMPARE(in.count(), 1);
        QCOMPARE(out.count(), 2);
    }

    // Each button is one step of the commands' texts (a join of the
    // multi-selection dissolves it in a step below), and undo takes the
    // action back completely. An add button adds on a plain click.
    void eachButtonPushesItsSteps_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("add by a click") << "btnAddTrapezoidalPlane"
                                        << "" << QStringList{"Create trapezoidal plane"};
        QTest::newRow("add a cuboid") << "btnAddCuboid"
                                      << "" << QStringList{"Create cuboid"};
        QTest::newRow("duplicate") << "btnDuplicate"
                                   << "Floor,Tribune" << QStringList{"Duplicating..."};
        QTest::newRow("mirror x") << "btnMirrorX"
                                  << "Floor" << QStringList{"Mirroring"};
        QTest::newRow("mirror y") << "btnMirrorY"
                                  << "Floor" << QStringList{"Mirroring"};
        QTest::newRow("join") << "btnJoinSplit"
                              << "Floor,Tribune" << QStringList{"Join Group"};
        // The multi-selection dissolved within the join's one step, whose
        // undo forms it again.
        QTest::newRow("join the multi-selection") << "btnJoinSplit"
                                                  << "multi" << QStringList{"Join Group"};
        // The button that joins is also the one that splits: for a selected group it does the
        // reverse.
        QTest::newRow("split") << "btnJoinSplit"
                               << "group" << QStringList{"Split Group"};
        QTest::newRow("delete") << "btnDelete"
                                << "Floor" << QStringList{"Delete Floor"};
        // The step is named after the first element, Floor, and the dots stand for the others.
        QTest::newRow("delete the multi-selection") << "btnDelete"
                                                    << "multi" << QStringList{"Delete Floor..."};
    }

    void eachButtonPushesItsSteps()
    {
        QFETCH(QString, button);
        QFETCH(QString, selection);
        QFETCH(QStringList, texts);
        m_fixture->AddArenaPlanes();
        VenueManager* venue = m_fixture->Venue();
        const auto find = [venue](const char* name) { return venue->FindRoomObjectByName(QLatin1String(name)); };
        if (selection == QLatin1String("group"))
            m_fixture->Group({find("Tribune"), find("Balcony left")})->SetName(QStringLiteral("group"));
        // The multi-selection has to be filled before it is selected below, as the panel is handed
        // the object that holds both planes.
        if (selection == QLatin1String("multi"))
            venue->UpdateMultiselectionGroup({find("Floor"), find("Tribune")});
        QList<RoomObject*> selected;
        for (const QString& name : selection.split(QLatin1Char(','), Qt::SkipEmptyParts))
            selected << (name == QLatin1String("multi") ? venue->GetMultiselectionGroupObject()
                                                        : venue->FindRoomObjectByName(name));
        EditorToolsWidget panel(&Fake(), m_stack, nullptr);
        panel.SetVenueManager(m_fixture->Venue());
        panel.SetSelectedRoomObjects(selected);
        // Queued for every row, so that the delete rows get their yes; it does no harm to a row
        // that asks nothing.
        Fake().m_messageBoxAnswers << ApplicationExtended_Interface::ButtonYes;
        // Taken after the grouping, so undo has to lead back to the group or multi-selection and
        // not to the loose planes.
        const QString before = TestSupport::VenueState(*venue);
        QPushButton* pushed = Button(panel, qPrintable(button));
        QVERIFY(pushed && pushed->isEnabled());
        // A full press and release without a move: on the add buttons this must count as a click
        // and not as the beginning of a drag.
        QTest::mouseClick(pushed, Qt::LeftButton);
        TestSupport::CheckUndoRedo(m_stack, *venue, before, texts);
    }

    // On the page a click on an add button adds a row to the table, and the
    // panel's Undo takes it away again.
    void thePageAddsAndUndoesFromThePanel()
    {
        QTemporaryDir folder;
        UseSettingsIn(folder);
        m_fixture->AddArenaPlanes();
        VenueView page(&Fake(), nullptr);
        page.SetupUi();
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* panel = page.findChild<EditorToolsWidget*>();
        auto* table = page.findChild<VenueElementTableView*>(QStringLiteral("tvVenueElements"));
        QVERIFY(panel && table);
        // The page is not given the test's stack, so Undo and Redo here work on the one the page
        // itself gave the panel.
        QTest::mouseClick(Button(*panel, "btnAddTriangularPlane"), Qt::LeftButton);
        // The three arena planes and the new one make four. The venue and the table are checked
        // separately, since the table could miss a change the venue has made.
        QCOMPARE(m_fixture->Venue()->GetRoomObjects(false, false).size(), 4);
        QCOMPARE(table->model()->rowCount(), 4);
        QVERIFY(Button(*panel, "btnUndo")->isEnabled());
        QTest::mouseClick(Button(*panel, "btnUndo"), Qt::LeftButton);
        QCOMPARE(m_fixture->Venue()->GetRoomObjects(false, false).size(), 3);
        QCOMPARE(table->model()->rowCount(), 3);
        QTest::mouseClick(Button(*panel, "btnRedo"), Qt::LeftButton);
        // Redo has to bring the row back as well, so the table must follow steps in both
        // directions and not just new elements.
        QCOMPARE(table->model()->rowCount(), 4);
    }
};

// Creates the QApplication before the test object, which the widgets and the toolkit member need.
// The moc file is included below because the Q_OBJECT class is declared in a source file and not
// in a header.
QTEST_MAIN(TestVenueToolPanel)
#include "tst_venuetoolpanel.moc"
