/*
 * Exercises TableView together with its item delegates and cell editors: how Tab, Backtab, arrow
 * keys and clicks move the current cell, what the delegates write to the model, and how editors
 * and painted cells look by day and by night. Most tests follow one path: fill a model, set it and
 * a delegate on a view, open persistent editors, then drive the view or an editor and read back
 * the current cell, the recorded writes or grabbed pixels. The tests share one toolkit fixture, so
 * those that change its look or selected view put it back for the tests after them.
 */
#include "WidgetTestSupport.h"

#include "../support/FocusWalk.h"
#include "../support/ReviewPictures.h"

#include "Common/Controller/WidgetTypes.h"
#include "Utility/UI/ColorPickerDelegate.h"
#include "Utility/UI/ColorPickerEditor.h"
#include "Utility/UI/ComboBox.h"
#include "Utility/UI/ComboBoxDelegate.h"
#include "Utility/UI/ItemDelegate.h"
#include "Utility/UI/DigitalDelegate.h"
#include "Utility/UI/DigitalEditor.h"
#include "Utility/UI/IconDelegate.h"
#include "Utility/UI/IconPixmaps.h"
#include "Utility/UI/ItemEditorFactory.h"
#include "Utility/UI/LineEdit.h"
#include "Utility/UI/LineEditDelegate.h"
#include "Utility/UI/LinkButtonDelegate.h"
#include "Utility/UI/LinkButtonEditor.h"
#include "Utility/UI/MuteButtonDelegate.h"
#include "Utility/UI/PushButtonDelegate.h"
#include "Utility/UI/PushButtonEditor.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/TableView.h"
#include "Utility/UI/TriStateButton.h"
#include "Utility/UI/TwinMuteButtonEditor.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

#include <algorithm>

namespace
{
// A model that records every write of the delegates.
class RecordingModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // Records the write before handing it on, so a write that the base class refuses is listed
    // too. The override has no default role, so a call on a RecordingModel has to name one.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        m_writes.append(qMakePair(role, value));
        return QStandardItemModel::setData(index, value, role);
    }
    // Role and value in the order of the calls. The index is not kept, so a test that needs to
    // know which cell was written uses a model with a single cell.
    QList<QPair<int, QVariant>> m_writes;
};

// A view whose cursor walk and settings a test drives directly.
class WalkView : public TableView
{
public:
    // The base class keeps CursorAction protected; these names carry the same values, which is why
    // Move can cast them straight back.
    enum Action : int
    {
        Up = MoveUp,
        Down = MoveDown,
        Left = MoveLeft,
        Right = MoveRight,
        Next = MoveNext,
        Previous = MovePrevious
    };

    WalkView() : TableView(true) {}
    // Calls the cursor function without a key event and returns the index it answers with. The
    // walk starts at the current cell, so a test sets that first.
    QModelIndex Move(Action action, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return moveCursor(static_cast<CursorAction>(action), modifiers);
    }
    // Turns the Tab walk by a quarter: Next then goes down a column and Previous goes up, instead
    // of along the rows.
    void SetColumnWalk()
    {
        m_tabCursorAction = MoveDown;
        m_backtabCursorAction = MoveUp;
    }
    void AllowEmptySelection() { m_allowEmptySelection = true; }
};

class FixedColorDelegate : public ColorPickerDelegate
{
public:
    using ColorPickerDelegate::ColorPickerDelegate;
    // An invalid colour until the test sets it, so it has to be set before the editor's button is
    // clicked.
    QColor m_answer;

protected:
    // Answers at once with the preset colour, which lets a click run through to the model without
    // anyone choosing a colour.
    QColor AskForColor(const QColor&) const override { return m_answer; }
};

// Gives a cell as (column, row), the order of x and y: row 2, column 1 becomes QPoint(1, 2). An
// invalid index becomes (-1, -1), which no real cell has, so "no cell" can be compared like any
// other result.
QPoint Cell(const QModelIndex& index)
{
    return index.isValid() ? QPoint(index.column(), index.row()) : QPoint(-1, -1);
}
} // namespace

class TestTableView : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy keeps signal arguments as QVariant, which needs the type known to the meta-type
    // system; multiTabbingEdges reads a QModelIndex back from a spy.
    void initTestCase() { qRegisterMetaType<QModelIndex>(); }
    void tabWalk_data();
    void tabWalk();
    void arrowKeysStopAtEditableCells();
    void tabDownColumnsSkipsHiddenColumns();
    void emptyModelDoesNotMove();
    void multiTabbingEdges_data();
    void multiTabbingEdges();
    void tabIntoEditorSelectsText();
    void selectionNeverEmpty_data();
    void selectionNeverEmpty();
    void clickIntoEditorMakesRowCurrent();
    void currentCellShowsOverADisabledEditor_data();
    void currentCellShowsOverADisabledEditor();

    void registryFollowsRows();
    void markedNameKeepsOneLine();
    void dropIndicatorLine();
    void editorFactoryStyle();
    void metaTabStaysInEditor();
    void ctrlTabLeavesACellEditorForTheWindow();
    void aCutTextShowsWholeInItsTooltip_data();
    void aCutTextShowsWholeInItsTooltip();

    void delegateCommitRoles_data();
    void delegateCommitRoles();
    void digitalEditorDisplay();
    void comboBoxFollowsCellFlags();
    void comboBoxEditorsMakeTheirPopupWhenOpened();
    void twinMuteSplitPair();
    void twinMuteEditorsShareTheirIcons();
    void colorPickerKeepsShapes();
    void pushButtonEditorKeys();
    void linkEditorWithoutCaption();
    void iconDelegateGridLine_data();
    void iconDelegateGridLine();
    void iconPixmapsAreRenderedOnce();
    void backtabWalksBackWhatTabWalks_data();
    void backtabWalksBackWhatTabWalks();
    void focusWalkExpectsTheEditorsTabWalks_data();
    void focusWalkExpectsTheEditorsTabWalks();

private:
    // A 3 x 3 model with a line-edit editor in every cell; the listed
    // cells' editors are disabled.
    void Build3x3(WalkView& view, RecordingModel& model, const QList<QPoint>& disabled);
    // A view between a button "before" and a button "after" in the window.
    static WalkView* BetweenButtons(QWidget& window, QPushButton** before, QPushButton** after);

    // Lives as long as the test object, not for one test, so a day mode or selected view left
    // changed here would reach the tests that run later.
    TestSupport::ToolkitFixture m_fixture;
};

void TestTableView::Build3x3(WalkView& view, RecordingModel& model, const QList<QPoint>& disabled)
{
    model.setRowCount(3);
    model.setColumnCount(3);
    for (int row = 0; row < 3; ++row)
    {
        // The text is row then column, so "01" is row 0, column 1, whereas the QPoint positions in
        // these tests are column then row.
        for (int column = 0; column < 3; ++column)
            model.setData(model.index(row, column), QStringLiteral("%1%2").arg(row).arg(column), Qt::EditRole);
    }
    // Drops the writes that filled the model, so the list starts empty for the test.
    model.m_writes.clear();
    view.setModel(&model);
    // The delegate has to be in place before the loop below, since the view asks it for each
    // editor it opens. The view is its parent and deletes it.
    view.setItemDelegate(new LineEditDelegate(&m_fixture.m_application, &view));
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            view.openPersistentEditor(model.index(row, column));
            // Disabling the editor leaves the cell's own flags alone: the model still calls the
            // cell editable, and it is the widget that cannot take the focus.
            if (disabled.contains(QPoint(column, row)))
                view.indexWidget(model.index(row, column))->setEnabled(false);
        }
    }
}

// Builds the window's focus chain by the order in which the widgets join the window: before, view,
// after. The layout sets their places on screen and has no part in that order. The window owns all
// three, so the pointers hold as long as it lives.
WalkView* TestTableView::BetweenButtons(QWidget& window, QPushButton** before, QPushButton** after)
{
    auto* layout = new QVBoxLayout(&window);
    *before = new QPushButton(QStringLiteral("before"), &window);
    auto* view = new WalkView;
    // WalkView's constructor takes no parent, so it joins the window here. Done after the second
    // button is made, this would put the view behind it in the chain, and Tab would leave the
    // table for the wrong control.
    view->setParent(&window);
    *after = new QPushButton(QStringLiteral("after"), &window);
    layout->addWidget(*before);
    layout->addWidget(view);
    layout->addWidget(*after);
    return view;
}

void TestTableView::tabWalk_data()
{
    // Both the disabled cells and the start are given as (column, row).
    QTest::addColumn<QList<QPoint>>("disabled");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<bool>("backwards");
    // One entry for each key press, so the length of the list is also the number of presses the
    // test makes.
    QTest::addColumn<QStringList>("visits");
    // Each press as the table's current cell (column, row) while the focus
    // stays in the table (marked where the view itself has it), or the
    // control outside it that took the focus: a table left at its end is
    // told from one stuck on its last cell.
    QTest::newRow("all enabled: along the rows, no wrap at the end")
        << QList<QPoint>{} << QPoint(1, 1) << false << QStringList{"2,1", "0,2", "1,2", "2,2", "after"};
    QTest::newRow("a row of disabled editors is skipped") << QList<QPoint>{QPoint(0, 1), QPoint(1, 1),
        QPoint(2, 1)} << QPoint(1, 0) << false << QStringList{"2,0", "0,2", "1,2", "2,2", "after"};
    QTest::newRow("from the last stop with non-stops after it: out of the table")
        << QList<QPoint>{QPoint(1, 2), QPoint(2, 2)} << QPoint(0, 2) << false << QStringList{"after"};
    // Cell (2, 0) is disabled, so Backtab from the start of row 1 passes over it to (1, 0). From
    // (0, 0) the next press gives the focus to the view itself, and the one after that leaves for
    // the button.
    QTest::newRow("backtab along the rows, no wrap at the start")
        << QList<QPoint>{QPoint(2, 0)} << QPoint(0, 1) << true << QStringList{"1,0", "0,0", "0,0 view", "before"};
    // No wrap: to the view, at the first cell, where Tab enters it; the
    // next press leaves it.
    QTest::newRow("backtab from the first stop with non-stops before it: to the view's first cell")
        << QList<QPoint>{QPoint(0, 0), QPoint(1, 0)} << QPoint(2, 0) << true << QStringList{"0,0 view", "before"};
}

void TestTableView::tabWalk()
{
    QFETCH(QList<QPoint>, disabled);
    QFETCH(QPoint, start);
    QFETCH(bool, backwards);
    QFETCH(QStringList, visits);
    QWidget window;
    QPushButton* before = nullptr;
    QPushButton* after = nullptr;
    WalkView* view = BetweenButtons(window, &before, &after);
    RecordingModel model;
    Build3x3(*view, model, disabled);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Qt hands keyboard focus to a widget only in the active window, so being exposed is not
    // enough for the setFocus below.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Both are needed: the view walks on from its current cell, while the key presses go to
    // whichever widget has the focus.
    view->setCurrentIndex(model.index(start.y(), start.x()));
    view->indexWidget(model.index(start.y(), start.x()))->setFocus(Qt::TabFocusReason);
    QStringList seen;
    for (int i = 0; i < visits.size(); ++i)
    {
        // Asked anew at each step, since every press may have moved the focus to another widget.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        // Shift+Tab arrives from a keyboard as Key_Backtab with Shift held, so the synthetic press
        // carries both.
        QTest::keyClick(
            focus, backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        focus = QApplication::focusWidget();
        const QPoint cell = Cell(view->currentIndex());
        // The buttons are looked at first, because the table keeps its current cell after the
        // focus has left and would otherwise be reported as still being walked.
        if (focus == before || focus == after)
            seen.append(static_cast<QPushButton*>(focus)->text());
        else if (focus == view || view->isAncestorOf(focus))
            seen.append(QStringLiteral("%1,%2%3").arg(cell.x()).arg(cell.y()).arg(focus == view ? " view" : ""));
        else
            seen.append(QStringLiteral("elsewhere"));
    }
    // Comparing whole lists shows the full path on a failure and not just the first wrong step.
    QCOMPARE(seen, visits);
}

void TestTableView::arrowKeysStopAtEditableCells()
{
    WalkView view;
    RecordingModel model;
    Build3x3(view, model, {});
    // The cell's persistent editor stays open; it is the item's flag that makes Right pass from
    // column 0 over column 1 to column 2.
    model.item(0, 1)->setEditable(false);
    view.setCurrentIndex(model.index(0, 0));
    const QModelIndex right = view.Move(WalkView::Right);
    QCOMPARE(Cell(right), QPoint(2, 0));
    // With Shift the current cell moves without focusing the editor.
    view.setCurrentIndex(model.index(0, 0));
    const QModelIndex shifted = view.Move(WalkView::Right, Qt::ShiftModifier);
    QCOMPARE(Cell(shifted), QPoint(2, 0));
    // Asks the editor of the cell that was landed on: Shift extends a selection, which would be
    // cut short if an editor took the focus.
    QVERIFY(!view.indexWidget(shifted)->hasFocus());
}

void TestTableView::tabDownColumnsSkipsHiddenColumns()
{
    WalkView view;
    RecordingModel model;
    Build3x3(view, model, {});
    view.SetColumnWalk();
    // Hides the middle column, so a walk down the columns has to go from column 0 directly to
    // column 2.
    view.setColumnHidden(1, true);
    view.setCurrentIndex(model.index(1, 0));
    // One step down within column 0: from row 1 to row 2.
    QCOMPARE(Cell(view.Move(WalkView::Next)), QPoint(0, 2));
    view.setCurrentIndex(model.index(2, 0));
    // Row 2 is the bottom of column 0, so the walk goes on at the top of the next visible column,
    // which is column 2.
    QCOMPARE(Cell(view.Move(WalkView::Next)), QPoint(2, 0));
    view.setCurrentIndex(model.index(0, 2));
    // The same edge backwards: from the top of column 2 to the bottom of column 0.
    QCOMPARE(Cell(view.Move(WalkView::Previous)), QPoint(0, 2));
}

void TestTableView::emptyModelDoesNotMove()
{
    WalkView view;
    QStandardItemModel model;
    view.setModel(&model);
    // Covers both the Tab walk and plain arrow steps; without rows there is no cell to start from,
    // and each has to answer with an invalid index.
    for (auto action : {WalkView::Next, WalkView::Previous, WalkView::Down, WalkView::Left})
        QVERIFY(!view.Move(action).isValid());
    QVERIFY(!view.currentIndex().isValid());
}

void TestTableView::multiTabbingEdges_data()
{
    QTest::addColumn<QList<QPoint>>("disabled");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<bool>("backwards");
    // The signal counts also tell the test which edge is meant. With both at 0 the step stays
    // inside the table and the landing cell is compared instead.
    QTest::addColumn<int>("firstRowSignals");
    QTest::addColumn<int>("lastRowSignals");
    // Where a step within the table lands (cells as column, row).
    QTest::addColumn<QPoint>("landed");
    // A table of a stack is walked row by row; past its last (first)
    // editor it tells the stack, which goes on in the next (previous)
    // table.
    QTest::newRow("Tab from the table's last editor")
        << QList<QPoint>{} << QPoint(2, 2) << false << 0 << 1 << QPoint(-1, -1);
    QTest::newRow("Backtab from the table's first editor")
        << QList<QPoint>{} << QPoint(0, 0) << true << 1 << 0 << QPoint(-1, -1);
    QTest::newRow("Tab from the last enabled editor, disabled ones after it")
        << QList<QPoint>{QPoint(1, 2), QPoint(2, 2)} << QPoint(0, 2) << false << 0 << 1 << QPoint(-1, -1);
    QTest::newRow("Backtab from the first enabled editor, disabled ones before it")
        << QList<QPoint>{QPoint(0, 0), QPoint(1, 0)} << QPoint(2, 0) << true << 1 << 0 << QPoint(-1, -1);
    // With three columns, (2, 0) is the end of the first row, so the step lands on (0, 1), the
    // first cell of the second.
    QTest::newRow("Tab at a row's end goes on in the next row, without a signal")
        << QList<QPoint>{} << QPoint(2, 0) << false << 0 << 0 << QPoint(0, 1);
    QTest::newRow("Backtab at a row's start goes back to the row before, without a signal")
        << QList<QPoint>{} << QPoint(0, 2) << true << 0 << 0 << QPoint(2, 1);
}

void TestTableView::multiTabbingEdges()
{
    QFETCH(QList<QPoint>, disabled);
    QFETCH(QPoint, start);
    QFETCH(bool, backwards);
    QFETCH(int, firstRowSignals);
    QFETCH(int, lastRowSignals);
    QFETCH(QPoint, landed);
    WalkView view;
    RecordingModel model;
    Build3x3(view, model, disabled);
    view.EnableMultiTabbing(true);
    view.setCurrentIndex(model.index(start.y(), start.x()));
    // The spies have to exist before the move, since they record just the signals sent after their
    // construction.
    QSignalSpy first(&view, &TableView::CursorReachedFirstRow);
    QSignalSpy last(&view, &TableView::CursorReachedLastRow);
    const QModelIndex result = view.Move(backwards ? WalkView::Previous : WalkView::Next);
    QCOMPARE(first.count(), firstRowSignals);
    QCOMPARE(last.count(), lastRowSignals);
    // No signal was due, so the step stayed in the table and the landing cell is the whole result.
    if (firstRowSignals + lastRowSignals == 0)
    {
        QCOMPARE(Cell(result), landed);
        return;
    }
    QVERIFY2(!result.isValid(), "the view does not move past its end");
    // The rows that get here expect exactly one signal. Its first argument is the cell the walk
    // left from, which is the start, and not some cell beyond the edge.
    QSignalSpy& fired = firstRowSignals ? first : last;
    QCOMPARE(Cell(fired.first().at(0).value<QModelIndex>()), start);
}

void TestTableView::tabIntoEditorSelectsText()
{
    WalkView view;
    RecordingModel model;
    Build3x3(view, model, {});
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setCurrentIndex(model.index(0, 0));
    QSignalSpy scroll(&view, &TableView::ScrollToWidget);
    // The step from (0, 0) lands on row 0, column 1, whose text is "01"; the whole text has to be
    // selected so that typing replaces it.
    const QModelIndex result = view.Move(WalkView::Next);
    auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(result));
    QVERIFY(editor);
    QCOMPARE(editor->selectedText(), QStringLiteral("01"));
    // Entering an editor asks once to be scrolled into sight. The second argument is fixed at 50
    // and the third is the view's height at that moment; the first is left unchecked.
    QCOMPARE(scroll.count(), 1);
    QCOMPARE(scroll.first().at(1).toInt(), 50);
    QCOMPARE(scroll.first().at(2).toInt(), view.height());
}

void TestTableView::selectionNeverEmpty_data()
{
    QTest::addColumn<bool>("allowEmpty");
    QTest::newRow("the only selected row stays selected") << false;
    QTest::newRow("a view that allows it deselects") << true;
}

void TestTableView::selectionNeverEmpty()
{
    QFETCH(bool, allowEmpty);
    WalkView view;
    if (allowEmpty)
        view.AllowEmptySelection();
    QStandardItemModel model(3, 2);
    view.setModel(&model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Leaves exactly one row selected, so that deselecting it would empty the selection.
    view.selectRow(1);
    const QRect cell = view.visualRect(model.index(1, 0));
    // In an extended selection a click with Ctrl toggles the row, which here would take away the
    // last one. The click goes to the viewport, because item views receive their mouse events
    // there and visualRect gives viewport coordinates.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
    QCOMPARE(view.selectionModel()->selectedRows().isEmpty(), allowEmpty);
}

// Where the arrow keys move the current cell onto a disabled editor, which
// cannot take the focus, the view keeps it and the cell's frame shows over
// the editor: the cell's edge looks otherwise than once the focus has gone
// elsewhere. In the looks' sheets a field fills its cell to the edge.
void TestTableView::currentCellShowsOverADisabledEditor_data()
{
    QTest::addColumn<bool>("day");
    QTest::newRow("by day") << true;
    QTest::newRow("by night") << false;
}

void TestTableView::currentCellShowsOverADisabledEditor()
{
    QFETCH(bool, day);
    m_fixture.m_application.m_preferences.SetDayMode(day);
    qApp->setStyleSheet(ApplicationStyle::StyleSheet(day));
    // Runs on every way out, including the early return of a failed check. The style sheet belongs
    // to the whole application and the preferences to the shared fixture, so either would
    // otherwise leak into later tests.
    const auto plain = qScopeGuard([this] {
        qApp->setStyleSheet(QString());
        m_fixture.m_application.m_preferences.SetDayMode(true);
    });
    QWidget window;
    auto* view = new WalkView;
    RecordingModel model;
    // Disables the editor at row 0, column 1, the cell that Right reaches from the first one.
    Build3x3(*view, model, {QPoint(1, 0)});
    auto* elsewhere = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(view);
    layout->addWidget(elsewhere);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    view->setCurrentIndex(model.index(0, 0));
    view->setFocus(Qt::TabFocusReason);
    // Sent to the view and not to an editor, since the view holds the focus and moves its own
    // current cell.
    QTest::keyClick(view, Qt::Key_Right);
    (void)view->grab().save(TestSupport::ReviewPicture(
        QStringLiteral("current cell over a disabled editor %1.png").arg(day ? "day" : "night")));
    const QModelIndex current = view->currentIndex();
    QCOMPARE(Cell(current), QPoint(1, 0));
    QVERIFY(view->hasFocus());
    // The cell's outer ring of pixels in a picture of the view.
    const auto edge = [view, &current]() {
        // Grabs the whole view, headers included, so the cell's rectangle, which is in viewport
        // coordinates, is shifted by the viewport's offset before the pixels are read.
        const QImage shown = view->grab().toImage();
        const QRect cell = view->visualRect(current).translated(view->viewport()->mapTo(view, QPoint(0, 0)));
        QVector<QRgb> ring;
        // Corners are taken twice. That does not matter, because rings are compared with rings
        // gathered in the same way for the same cell.
        for (int x = cell.left(); x <= cell.right(); ++x)
            ring << shown.pixel(x, cell.top()) << shown.pixel(x, cell.bottom());
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            ring << shown.pixel(cell.left(), y) << shown.pixel(cell.right(), y);
        return ring;
    };
    // Lets pending focus and paint events run, so that the picture shows the settled state.
    QCoreApplication::processEvents();
    const QVector<QRgb> focused = edge();
    elsewhere->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QVERIFY(!view->hasFocus());
    // The current cell has not changed, only the focus, so a difference in the ring comes from the
    // frame drawn over the disabled editor.
    QVERIFY(edge() != focused);
    // Back in the window (Tab would start the table's walk at its first
    // cell).
    view->setFocus(Qt::ActiveWindowFocusReason);
    // Retries, since the repaint after the focus returns may come a few events later.
    QTRY_COMPARE(edge(), focused);
}

void TestTableView::clickIntoEditorMakesRowCurrent()
{
    WalkView view;
    RecordingModel model;
    Build3x3(view, model, {});
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Without a window manager the X server may not hand the window the
    // focus; the click needs only Qt's own idea of the active window.
    QApplication::setActiveWindow(&view);
    QVERIFY(view.isActiveWindow());
    view.setCurrentIndex(model.index(0, 0));
    QWidget* editor = view.indexWidget(model.index(2, 1));
    // The click goes to the editor and never reaches the viewport, so the view has to learn of it
    // through the editor. Starting from (0, 0), the current cell ends at row 2, column 1.
    QTest::mouseClick(editor, Qt::LeftButton);
    QCOMPARE(Cell(view.currentIndex()), QPoint(1, 2));
}

// A table's combo boxes, polished under a style sheet, make their list's
// popup (a frame with a list view and its scroll bars) only when opened:
// made at the polish, the popups were about a third of a patch table's
// build. Opened, the popup has the box's font and its items.
void TestTableView::comboBoxEditorsMakeTheirPopupWhenOpened()
{
    QStandardItemModel model(6, 1);
    TableView view(/*defaultStyle=*/false);
    view.setStyleSheet(QStringLiteral("QComboBox { font-size: 15px; }"));
    view.setItemDelegate(new ComboBoxDelegate(&m_fixture.m_application, &view));
    view.setModel(&model);
    view.resize(300, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The editors open in a view that is already shown, so they are polished under the style sheet
    // straight away, which is the moment at which a popup must not appear.
    for (int row = 0; row < model.rowCount(); ++row)
        view.openPersistentEditor(model.index(row, 0));
    QCoreApplication::processEvents();
    auto* box = qobject_cast<ComboBox*>(view.indexWidget(model.index(0, 0)));
    QVERIFY(box);
    QVERIFY(box->isVisible());
    box->addItems({QStringLiteral("first"), QStringLiteral("second")});
    int popups = 0;
    // A combo box's popup holds its list as a QAbstractItemView below the box, so counting such
    // children over all rows counts the popups made so far.
    for (int row = 0; row < model.rowCount(); ++row)
        popups += view.indexWidget(model.index(row, 0))->findChildren<QAbstractItemView*>().size();
    QCOMPARE(popups, 0);
    box->showPopup();
    // Asked for after the count, because QComboBox::view() creates the popup itself when there is
    // none yet.
    QAbstractItemView* list = box->view();
    QTRY_VERIFY(list->isVisible());
    // The list's window is the popup frame, a top-level window of its own, so it has to be given
    // the 15 pixel font of the box and cannot be assumed to have it.
    QCOMPARE(list->window()->font().pixelSize(), box->font().pixelSize());
    QCOMPARE(box->font().pixelSize(), 15);
    QCOMPARE(list->model()->rowCount(), 2);
    box->hidePopup();
}

void TestTableView::markedNameKeepsOneLine()
{
    // A name of 16-20 characters whose hidden characters show as marks: the
    // marks leave breaks, and a row two lines high would wrap the name there
    // into what reads as two names. A cell shows one line, cut at its end.
    TableView view(true);
    QStandardItemModel model(4, 1);
    const QString names[] = {QStringLiteral("Main<U+202E>gnp.exe<U+200B> lef"),
        QStringLiteral("Delay<U+200B>line<U+200B> tow 2"), QStringLiteral("Front<U+2066>fill<U+2069> ctr 1"),
        QStringLiteral("SUB<U+202D>right<U+202C> stack 2")};
    for (int row = 0; row < model.rowCount(); ++row)
        model.setItem(row, 0, new QStandardItem(names[row]));
    view.setModel(&model);
    const int lineHeight = view.fontMetrics().height();
    // Three lines of height leave ample room for a second line; in a row one line high, a wrapped
    // name could go unnoticed because its rest is clipped.
    view.verticalHeader()->setDefaultSectionSize(3 * lineHeight);
    view.setColumnWidth(0, 150);
    view.resize(200, 20 * lineHeight);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage picture = view.viewport()->grab().toImage();
    for (int row = 0; row < model.rowCount(); ++row)
    {
        // Cut to the picture, so that no pixel outside the image is read when a cell reaches past
        // the viewport.
        const QRect cell = view.visualRect(model.index(row, 0)) & picture.rect();
        // Takes the cell's top left corner as its background; any pixel of another colour counts
        // as text below.
        const QRgb background = picture.pixel(cell.topLeft());
        int top = -1;
        int bottom = -1;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
        {
            // Leaves out two pixels at each side, where a grid line or frame would be taken for
            // text.
            for (int x = cell.left() + 2; x < cell.right() - 2; ++x)
            {
                if (picture.pixel(x, y) != background)
                {
                    // The first row of pixels with text sets the top and stays; each later one
                    // moves the bottom down.
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
            }
        }
        // Allows a third of a line beyond one line: with a line of 15 pixels the text must span
        // less than 20, which a wrapped name with its second line below would exceed. A top of -1
        // means that nothing was drawn, and this fails too.
        QVERIFY2(top >= 0 && bottom - top < lineHeight + lineHeight / 3,
            qPrintable(QStringLiteral("%1: text from %2 to %3, a line is %4 pixels")
                           .arg(names[row])
                           .arg(top)
                           .arg(bottom)
                           .arg(lineHeight)));
    }
}

void TestTableView::registryFollowsRows()
{
    RecordingModel model(2, 1);
    TableView view(true);
    view.setModel(&model);
    auto* delegate = new LineEditDelegate(&m_fixture.m_application, &view);
    view.setItemDelegate(delegate);
    view.openPersistentEditor(model.index(1, 0));
    QWidget* editor = delegate->GetEditorAt(model.index(1, 0));
    QVERIFY(editor);
    // Two rows inserted above move the edited cell from row 1 to row 3. The delegate's registry
    // has to follow in both directions, from cell to editor and from editor to cell.
    model.insertRows(0, 2);
    QCOMPARE(delegate->GetEditorAt(model.index(3, 0)), editor);
    QCOMPARE(delegate->GetModelIndexForEditor(editor), model.index(3, 0));
    // No editor is open at row 0, so removing one there must leave the single entry alone.
    delegate->RemoveEditor(model.index(0, 0));
    QCOMPARE(delegate->GetEditors().size(), 1);
    // Turns null when the widget is destroyed, which lets the test see the deletion without
    // touching freed memory.
    QPointer<QWidget> guard(editor);
    view.closePersistentEditor(model.index(3, 0));
    QVERIFY(delegate->GetEditors().isEmpty());
    // The view discards a closed editor with deleteLater, and such deletions wait for the event
    // loop. The test does not return to it, so they are carried out here by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
}

void TestTableView::dropIndicatorLine()
{
    QStandardItemModel model(5, 2);
    TableView view(true);
    view.setModel(&model);
    auto* delegate = new ItemDelegate(&m_fixture.m_application, &view);
    view.setItemDelegate(delegate);
    view.resize(300, 200);
    // A mid grey background, so that neither the black line of the day look nor the white one of
    // the night look can be mistaken for it.
    view.setStyleSheet(QStringLiteral("QTableView { background: rgb(128, 128, 128); }"));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QRect row3 = view.visualRect(model.index(3, 0)).united(view.visualRect(model.index(3, 1)));
    // Paints and grabs anew at each call, then reads the lowest pixel of row 3, halfway across
    // both columns, where the indicator for the row's bottom edge is drawn.
    auto lineColor = [&]() {
        const QImage image = view.viewport()->grab().toImage();
        return image.pixelColor(row3.center().x(), row3.bottom());
    };
    delegate->SetDropIndicator(3, TrevaloTables::DropIndicatorBottom);
    view.viewport()->update();
    QCOMPARE(lineColor(), QColor(Qt::black));
    m_fixture.m_application.m_preferences.SetDayMode(false);
    // The delegate is not told of the new look, so the line's colour has to be decided while
    // painting.
    view.viewport()->update();
    QCOMPARE(lineColor(), QColor(Qt::white));
    m_fixture.m_application.m_preferences.SetDayMode(true);
    // Row -1 with no position removes the indicator.
    delegate->SetDropIndicator(-1, TrevaloTables::DropIndicatorNone);
    view.viewport()->update();
    QVERIFY(lineColor() != QColor(Qt::black));
}

void TestTableView::editorFactoryStyle()
{
    // The custom style is meant for text: the factory's editor for a string carries it as a
    // property, while the one for an integer stays without it. The parent widget deletes both
    // editors.
    ItemEditorFactory factory;
    factory.setCustomStyle(QStringLiteral("lineEditKelvonTableView"));
    QWidget parent;
    QWidget* text = factory.createEditor(QMetaType::QString, &parent);
    QCOMPARE(text->property("customStyle").toString(), QStringLiteral("lineEditKelvonTableView"));
    QCOMPARE(text->contextMenuPolicy(), Qt::NoContextMenu);
    QWidget* number = factory.createEditor(QMetaType::Int, &parent);
    QVERIFY(!number->property("customStyle").isValid());
}

void TestTableView::metaTabStaysInEditor()
{
    WalkView view;
    RecordingModel model;
    Build3x3(view, model, {});
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setCurrentIndex(model.index(0, 0));
    QWidget* editor = view.indexWidget(model.index(0, 0));
    editor->setFocus();
    // Tab with Meta is not a step through the table, so neither the editor nor the view may take
    // it as one and the current cell stays put.
    QTest::keyClick(editor, Qt::Key_Tab, Qt::MetaModifier);
    QCOMPARE(Cell(view.currentIndex()), QPoint(0, 0));
}

// Ctrl+Tab in the editor a cell opens (a venue element's name) walks the
// window's pages as from any field: Qt's editor filter took it for Tab
// and moved to the next cell.
void TestTableView::ctrlTabLeavesACellEditorForTheWindow()
{
    struct Window : QWidget
    {
        int pageWalks = 0;
        // A key press that no child accepts travels up to its parents, so a count here shows that
        // the editor and the view both let Ctrl+Tab through.
        void keyPressEvent(QKeyEvent* event) override
        {
            // Counts the forward key alone. For Ctrl+Shift+Tab, which comes as Key_Backtab, the
            // test therefore checks just that the cell stays.
            if (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ControlModifier))
                ++pageWalks;
        }
    } window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new TableView(true, &window);
    layout->addWidget(view);
    QStandardItemModel model(2, 2);
    for (int row = 0; row < 2; ++row)
    {
        for (int column = 0; column < 2; ++column)
            model.setItem(row, column, new QStandardItem(QStringLiteral("Plane %1").arg(row * 2 + column)));
    }
    view->setModel(&model);
    view->setItemDelegate(new ItemDelegate(nullptr, view));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    view->setCurrentIndex(model.index(0, 0));
    // Opens a temporary editor in place, as a user's edit does, rather than a persistent one.
    view->edit(model.index(0, 0));
    // The view parents a cell's editor to its viewport, and no other line edit is there, so the
    // first one found is the cell's.
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(window.pageWalks, 1);
    QCOMPARE(Cell(view->currentIndex()), QPoint(0, 0));
    QTest::keyClick(editor, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Cell(view->currentIndex()), QPoint(0, 0));
}

// A cell whose text the column cuts with "…" shows it whole in its
// tooltip (two names that differ at the end can be told apart); a text
// shown whole and a cell with a tooltip of the model's own keep theirs.
void TestTableView::aCutTextShowsWholeInItsTooltip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("modelTip");
    // The tooltip expected on screen; empty stands for none.
    QTest::addColumn<QString>("shown");
    const QString longName = QStringLiteral("Listening plane of the upper balcony, left 2");
    QTest::newRow("cut") << longName << QString() << longName;
    QTest::newRow("whole") << QStringLiteral("Floor") << QString() << QString();
    QTest::newRow("the model's own") << longName << QStringLiteral("Locked") << QStringLiteral("Locked");
}

void TestTableView::aCutTextShowsWholeInItsTooltip()
{
    QFETCH(QString, text);
    QFETCH(QString, modelTip);
    QFETCH(QString, shown);
    TableView view(true);
    QStandardItemModel model(1, 1);
    auto* item = new QStandardItem(text);
    // An item without a tooltip and one with an empty tooltip could look different to the
    // delegate, so an empty one is never set.
    if (!modelTip.isEmpty())
        item->setToolTip(modelTip);
    model.setItem(0, 0, item);
    view.setModel(&model);
    view.setItemDelegate(new ItemDelegate(nullptr, &view));
    // Narrow enough to cut the long name, wide enough for "Floor".
    view.setColumnWidth(0, 120);
    view.resize(200, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // There is one tooltip for the whole application, so the one of the row before has to be gone
    // first. Hiding may be delayed, hence the wait.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    const QPoint at = view.visualRect(model.index(0, 0)).center();
    // Built by hand in place of hovering, which would depend on the mouse and on a delay. It needs
    // the position twice: in the viewport, to find the cell, and on the screen, to place the tip.
    QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &help);
    // The event has been handled by the time sendEvent returns, so the absence of a tip can be
    // checked at once; a tip that is due may take a moment to show and is waited for.
    if (shown.isEmpty())
        QVERIFY(!QToolTip::isVisible() || QToolTip::text().isEmpty());
    else
        QTRY_COMPARE(QToolTip::text(), shown);
    QToolTip::hideText();
}

// What the user does in each row of delegateCommitRoles. The values pass through the data table as
// int. A new one needs a data row and a branch in both switches of the test: one to set up the
// delegate, one to operate the editor.
enum DelegateCase
{
    DigitalPlus,
    DigitalPlusWithCtrl,
    DigitalMinus,
    DigitalTyped,
    ComboSelection,
    LineEditText,
    PushButtonClick,
    LinkButtonClick,
    MutePairRight,
    MuteSingle,
    ColorChosen
};

void TestTableView::delegateCommitRoles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    // The step buttons do not write a new number. They write a request of +1, +2 or -1 under a
    // role of its own and leave it to the model to work out the value.
    QTest::newRow("numeric plus asks for +1") << int(DigitalPlus) << int(TrevaloTables::StepRequestRole) << QVariant(1);
    QTest::newRow("numeric plus with Ctrl asks for +2")
        << int(DigitalPlusWithCtrl) << int(TrevaloTables::StepRequestRole) << QVariant(2);
    QTest::newRow("numeric minus asks for -1")
        << int(DigitalMinus) << int(TrevaloTables::StepRequestRole) << QVariant(-1);
    QTest::newRow("numeric field writes the value in metres")
        << int(DigitalTyped) << int(Qt::EditRole) << QVariant(2.5);
    QTest::newRow("combo box writes the item's data")
        << int(ComboSelection) << int(Qt::EditRole) << QVariant(QStringLiteral("id-b"));
    QTest::newRow("text field writes its text")
        << int(LineEditText) << int(Qt::EditRole) << QVariant(QStringLiteral("Stage left"));
    QTest::newRow("push button writes its checked state")
        << int(PushButtonClick) << int(Qt::EditRole) << QVariant(true);
    QTest::newRow("link toggle writes its checked state")
        << int(LinkButtonClick) << int(Qt::EditRole) << QVariant(true);
    QTest::newRow("mute pair writes the right part")
        << int(MutePairRight) << int(TrevaloTables::MuteRightRole) << QVariant(true);
    QTest::newRow("single mute writes the check state")
        << int(MuteSingle) << int(Qt::EditRole) << QVariant(int(Qt::Checked));
    QTest::newRow("colour button writes the chosen colour")
        << int(ColorChosen) << int(Qt::EditRole) << QVariant(QColor(10, 20, 30));
}

// Runs in four phases: prepare the cell and its delegate, open the editor, clear the record, then
// act as the user would. The last write has to carry the expected role and value.
void TestTableView::delegateCommitRoles()
{
    QFETCH(int, kind);
    QFETCH(int, role);
    QFETCH(QVariant, value);
    ApplicationExtended_Interface* app = &m_fixture.m_application;
    RecordingModel model(1, 1);
    const QModelIndex cell = model.index(0, 0);
    TableView view(true);
    view.setModel(&model);
    QStyledItemDelegate* delegate = nullptr;
    switch (kind)
    {
    case DigitalPlus:
    case DigitalPlusWithCtrl:
    case DigitalMinus:
    case DigitalTyped:
        model.setData(cell, 1.0, Qt::EditRole);
        // The cell holds a length of 1.0 and says so under UnitRole, which lets the editor format
        // and read it with a unit.
        model.setData(cell, int(Units::Length), TrevaloTables::UnitRole);
        delegate = new DigitalDelegate(app, &view, /*formatWithUnits=*/true, 60);
        break;
    case ComboSelection:
        delegate = new ComboBoxDelegate(app, &view);
        break;
    case LineEditText:
        delegate = new LineEditDelegate(app, &view);
        break;
    case PushButtonClick:
    {
        auto* buttons = new PushButtonDelegate(app, &view);
        // Without this a click would not toggle the button, and there would be no checked state to
        // write.
        buttons->SetCheckable(true);
        delegate = buttons;
        break;
    }
    case LinkButtonClick:
        delegate = new LinkButtonDelegate(app, &view);
        break;
    case MutePairRight:
        // Kind and pair flag are in the model before the editor opens, since they decide which
        // editor it is: this cell gets a TwinMuteButtonEditor, while the single one below gets a
        // TriStateButton. The second switch casts to these types.
        model.setData(cell, MuteButtonDelegate::PairKind, TrevaloTables::MuteKindRole);
        model.setData(cell, true, TrevaloTables::MutePairRole);
        delegate = new MuteButtonDelegate(app, &view);
        break;
    case MuteSingle:
        model.setData(cell, 2, TrevaloTables::MuteKindRole);
        delegate = new MuteButtonDelegate(app, &view);
        break;
    case ColorChosen:
    {
        auto* colors = new FixedColorDelegate(app, &view);
        colors->m_answer = QColor(10, 20, 30);
        delegate = colors;
        break;
    }
    }
    view.setItemDelegate(delegate);
    view.openPersistentEditor(cell);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Forgets the setup's writes and whatever opening the editor wrote, so that what remains comes
    // from the action below.
    model.m_writes.clear();
    QWidget* editor = view.indexWidget(cell);
    QVERIFY(editor);
    switch (kind)
    {
    case DigitalPlus:
        QTest::mouseClick(qobject_cast<DigitalEditor*>(editor)->GetIncrementButton(), Qt::LeftButton);
        break;
    case DigitalPlusWithCtrl:
        QTest::mouseClick(
            qobject_cast<DigitalEditor*>(editor)->GetIncrementButton(), Qt::LeftButton, Qt::ControlModifier);
        break;
    case DigitalMinus:
        QTest::mouseClick(qobject_cast<DigitalEditor*>(editor)->GetDecrementButton(), Qt::LeftButton);
        break;
    case DigitalTyped:
    {
        QLineEdit* field = qobject_cast<DigitalEditor*>(editor)->GetLineEdit();
        // Setting the text from code does not count as finishing the edit, so the signal is
        // emitted by hand, as Enter or leaving the field would.
        field->setText(QStringLiteral("2.5 m"));
        emit field->editingFinished();
        break;
    }
    case ComboSelection:
    {
        auto* box = qobject_cast<ComboBox*>(editor);
        // The first item added to an empty combo box becomes the current one, which may already be
        // written. The record is therefore cleared again before the choice under test.
        box->addItem(QStringLiteral("A"), QStringLiteral("id-a"));
        box->addItem(QStringLiteral("B"), QStringLiteral("id-b"));
        model.m_writes.clear();
        box->setCurrentIndex(1);
        break;
    }
    case LineEditText:
    {
        auto* edit = qobject_cast<LineEdit*>(editor);
        edit->setText(QStringLiteral("Stage left"));
        emit edit->editingFinished();
        break;
    }
    case PushButtonClick:
        QTest::mouseClick(qobject_cast<PushButtonEditor*>(editor)->GetButton(), Qt::LeftButton);
        break;
    case LinkButtonClick:
        QTest::mouseClick(qobject_cast<LinkButtonEditor*>(editor)->GetButton(), Qt::LeftButton);
        break;
    case MutePairRight:
        QTest::mouseClick(qobject_cast<TwinMuteButtonEditor*>(editor)->GetRightButton(), Qt::LeftButton);
        break;
    case MuteSingle:
        QTest::mouseClick(qobject_cast<TriStateButton*>(editor)->GetWholeButton(), Qt::LeftButton);
        break;
    case ColorChosen:
        QTest::mouseClick(qobject_cast<PushButtonEditor*>(editor)->GetButton(), Qt::LeftButton);
        break;
    }
    // Has to come before last(), which must not be called on an empty list.
    QVERIFY(!model.m_writes.isEmpty());
    // Only the final write is compared, so an editor may write more than once on the way as long
    // as it ends with the right value.
    const QPair<int, QVariant> last = model.m_writes.last();
    QCOMPARE(last.first, role);
    QCOMPARE(last.second, value);
}

void TestTableView::digitalEditorDisplay()
{
    ApplicationExtended_Interface* app = &m_fixture.m_application;
    RecordingModel model(2, 1);
    model.setData(model.index(0, 0), 12.345, Qt::EditRole);
    // The option 0 on the second row hides the number field there and leaves the step buttons; the
    // first row sets no options and keeps its field.
    model.setData(model.index(1, 0), QVariantList{0}, TrevaloTables::EditorOptionsRole);
    TableView view(true);
    view.setModel(&model);
    view.setItemDelegate(new DigitalDelegate(app, &view, /*formatWithUnits=*/false, 60));
    view.openPersistentEditor(model.index(0, 0));
    view.openPersistentEditor(model.index(1, 0));
    auto* shown = qobject_cast<DigitalEditor*>(view.indexWidget(model.index(0, 0)));
    auto* buttonsOnly = qobject_cast<DigitalEditor*>(view.indexWidget(model.index(1, 0)));
    // Without units the value is shown with one decimal: 12.345 reads "12.3".
    QCOMPARE(shown->GetLineEdit()->text(), QStringLiteral("12.3"));
    // The view is never shown, so isVisible() would be false for both fields. isHidden() tells
    // whether the field itself was hidden.
    QVERIFY(!shown->GetLineEdit()->isHidden());
    QVERIFY(buttonsOnly->GetLineEdit()->isHidden());

    // Text that does not parse puts the model's value back.
    shown->GetLineEdit()->setText(QStringLiteral("abc"));
    emit shown->GetLineEdit()->editingFinished();
    QCOMPARE(shown->GetLineEdit()->text(), QStringLiteral("12.3"));
    // The record still holds the setup's writes, the last of them under EditorOptionsRole. Further
    // writes are allowed as long as the final one is no EditRole write or carries the full 12.345;
    // the displayed 12.3 must not replace it.
    QVERIFY(model.m_writes.isEmpty() || model.m_writes.last().first != Qt::EditRole
        || model.m_writes.last().second.toDouble() == 12.345);
}

void TestTableView::comboBoxFollowsCellFlags()
{
    RecordingModel model(1, 1);
    TableView view(true);
    view.setModel(&model);
    view.setItemDelegate(new ComboBoxDelegate(&m_fixture.m_application, &view));
    view.openPersistentEditor(model.index(0, 0));
    auto* box = qobject_cast<ComboBox*>(view.indexWidget(model.index(0, 0)));
    box->addItem(QStringLiteral("A"), 1);
    box->addItem(QStringLiteral("B"), 2);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    model.item(0, 0)->setEditable(false);
    // Repaints at once instead of scheduling it, because the box takes on the cell's editable flag
    // when the cell is painted.
    view.viewport()->repaint();
    QVERIFY(!box->isEnabled());
    model.item(0, 0)->setEditable(true);
    view.viewport()->repaint();
    QVERIFY(box->isEnabled());
    // Leaves a single item, which leaves nothing to choose. The box is repainted first and the
    // view after it, so the view's pass over the editable cell gets its chance to enable the box
    // again.
    box->removeItem(1);
    box->repaint();
    view.viewport()->repaint();
    QVERIFY2(!box->isEnabled(), "a box with one item stays auto-disabled in an editable cell");
}

void TestTableView::twinMuteSplitPair()
{
    TwinMuteButtonEditor editor(/*paired=*/true, nullptr);
    // Needed for the checks on isVisible(), which is false for a child as long as its parent is
    // not shown.
    editor.show();
    QVERIFY(editor.GetRightButton()->isVisible());
    QCOMPARE(editor.GetLeftButton()->property("customStyle").toString(),
        QStringLiteral("triStateButtonKelvonDefaultRedLeft"));
    // Splitting the pair hides the right button, and the left one changes from the style of a left
    // half to that of a whole button.
    editor.UpdatePair(false);
    QVERIFY(!editor.GetRightButton()->isVisible());
    QCOMPARE(
        editor.GetLeftButton()->property("customStyle").toString(), QStringLiteral("triStateButtonKelvonDefaultRed"));
}

// A table opens a mute editor in every row: the editors share one icon of
// each file (the same engine, its pictures rendered once), where each made
// its own and read and parsed the SVG file for it; the picture is QIcon's.
void TestTableView::twinMuteEditorsShareTheirIcons()
{
    TwinMuteButtonEditor first(/*paired=*/true, nullptr);
    TwinMuteButtonEditor second(/*paired=*/true, nullptr);
    const QIcon icon = first.GetLeftButton()->icon();
    QVERIFY(!icon.isNull());
    // Copies of one QIcon share a cache key, whereas icons built separately from the same file
    // each get their own. Equal keys over both editors therefore prove a shared icon.
    for (const PushButtonTrevalo* button : {first.GetRightButton(), second.GetLeftButton(), second.GetRightButton()})
        QCOMPARE(button->icon().cacheKey(), icon.cacheKey());
    const QString path = QStringLiteral(":/Resources/kelvonMute_day.svg");
    QCOMPARE(IconPixmaps::Icon(path).cacheKey(), icon.cacheKey());
    // The keys show that the icon is shared, the pixels that it is still the right picture.
    QCOMPARE(icon.pixmap(16, 16).toImage(), QIcon(path).pixmap(16, 16).toImage());
}

void TestTableView::colorPickerKeepsShapes()
{
    QPixmap dayShape(100, 100);
    dayShape.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is used; the same goes for the night
        // shape. The day shape fills the left half and the night shape the right, so one pixel in
        // each half tells which of them is shown.
        QPainter painter(&dayShape);
        painter.fillRect(0, 0, 50, 100, Qt::black);
    }
    QPixmap nightShape(100, 100);
    nightShape.fill(Qt::transparent);
    {
        QPainter painter(&nightShape);
        painter.fillRect(50, 0, 50, 100, Qt::white);
    }
    ColorPickerEditor editor(
        QIcon(dayShape), QIcon(nightShape), false, nullptr, QString(), QSize(), QSize(), QString());
    QVERIFY(!editor.GetIconColor().isValid());
    // Coloured twice on purpose: the second colour has to replace the first while the transparent
    // half stays transparent.
    editor.SetIconColor(Qt::red);
    editor.SetIconColor(Qt::blue);
    const QImage day = editor.GetButton()->icon().pixmap(100, 100).toImage();
    QCOMPARE(day.pixelColor(25, 50), QColor(Qt::blue));
    QCOMPARE(day.pixelColor(75, 50).alpha(), 0);
    // No colour is set again after the change of look; the editor has to switch to the other shape
    // and keep the blue by itself.
    m_fixture.m_application.m_preferences.SetDayMode(false);
    const QImage night = editor.GetButton()->icon().pixmap(100, 100).toImage();
    // Put back before the checks, so that a failing one cannot leave the shared fixture in the
    // night look.
    m_fixture.m_application.m_preferences.SetDayMode(true);
    QCOMPARE(night.pixelColor(75, 50), QColor(Qt::blue));
    QCOMPARE(night.pixelColor(25, 50).alpha(), 0);
}

void TestTableView::pushButtonEditorKeys()
{
    PushButtonEditor editor(QIcon(), QIcon(), /*checkable=*/true, /*flat=*/false, nullptr, QStringLiteral("Link"),
        QSize(), QSize(), QString(), Qt::AlignCenter);
    QCOMPARE(editor.GetButton()->property("customStyle").toString(), QStringLiteral("buttonKelvonDefaultNoText"));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QSignalSpy clicked(&editor, &PushButtonEditor::Clicked);
    // Sent to the editor and not to its button, since the editor is the widget the view gives the
    // focus to. It has to pass Space on as a click.
    QTest::keyClick(&editor, Qt::Key_Space);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(editor.IsChecked());
    // Setting the state from code must not count as a click, or loading a value from the model
    // would be written back as if the user had made it.
    editor.SetChecked(false);
    QCOMPARE(clicked.count(), 1);
}

void TestTableView::linkEditorWithoutCaption()
{
    RecordingModel model(2, 1);
    // The option 0 hides the caption here; an empty list of options, as in the second row, leaves
    // it shown.
    model.setData(model.index(0, 0), QVariantList{0}, TrevaloTables::EditorOptionsRole);
    model.setData(model.index(1, 0), QVariantList{}, TrevaloTables::EditorOptionsRole);
    model.setData(model.index(1, 0), QStringLiteral("Linked"), TrevaloTables::CaptionRole);
    TableView view(true);
    view.setModel(&model);
    view.setItemDelegate(new LinkButtonDelegate(&m_fixture.m_application, &view));
    view.openPersistentEditor(model.index(0, 0));
    view.openPersistentEditor(model.index(1, 0));
    auto* hidden = qobject_cast<LinkButtonEditor*>(view.indexWidget(model.index(0, 0)));
    auto* shown = qobject_cast<LinkButtonEditor*>(view.indexWidget(model.index(1, 0)));
    // isHidden() again, as the view is not shown and isVisible() would be false for both.
    QVERIFY(hidden->GetCaption()->isHidden());
    QVERIFY(!shown->GetCaption()->isHidden());
    QCOMPARE(shown->GetText(), QStringLiteral("Linked"));
}

void TestTableView::iconDelegateGridLine_data()
{
    QTest::addColumn<bool>("dayMode");
    QTest::addColumn<bool>("homeView");
    QTest::addColumn<QColor>("color");
    QTest::newRow("day, home view") << true << true << QColor(0xa6, 0xa6, 0xa6);
    QTest::newRow("day, other view") << true << false << QColor(0x66, 0x66, 0x66);
    QTest::newRow("night, home view") << false << true << QColor(0x7d, 0x7d, 0x7d);
    QTest::newRow("night, other view") << false << false << QColor(0x1b, 0x1b, 0x1b);
}

void TestTableView::iconDelegateGridLine()
{
    QFETCH(bool, dayMode);
    QFETCH(bool, homeView);
    QFETCH(QColor, color);
    m_fixture.m_application.m_preferences.SetDayMode(dayMode);
    m_fixture.m_application.SetSelectedView(
        homeView ? ApplicationExtended_Interface::ViewHome : ApplicationExtended_Interface::ViewSources);
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QStringLiteral("Garnet"), Qt::DisplayRole);
    // Painted straight into an image without a view, so the colour can depend only on the
    // application's look and selected view.
    IconDelegate delegate(&m_fixture.m_application, nullptr);
    QImage image(100, 30, QImage::Format_RGB32);
    // White is none of the four expected colours, so a line that was not drawn fails the test.
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 100, 20);
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    {
        // The block ends the painter before the image is read.
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0, 0));
    }
    // Both settings go back before the comparison, which returns from the test when it fails.
    m_fixture.m_application.m_preferences.SetDayMode(true);
    m_fixture.m_application.SetSelectedView(ApplicationExtended_Interface::ViewHome);
    // The cell is 20 pixels high from 0, so its bottom row is 19, and that is where the grid line
    // runs.
    QCOMPARE(image.pixelColor(50, option.rect.bottom()), color);
}

// The cached pixmap of an icon file is the one QIcon renders, and the
// second request is served from the cache.
void TestTableView::iconPixmapsAreRenderedOnce()
{
    const QString path = QStringLiteral(":/Resources/kelvonStatusDifferentValues.svg");
    QVERIFY2(QFile::exists(path), "the status icon is among the resources");
    const QPixmap first = IconPixmaps::Of(path, 14);
    QVERIFY(!first.isNull());
    QCOMPARE(first.toImage(), QIcon(path).pixmap(14, 14).toImage());
    // The same key means the same pixmap, not just an equal picture rendered a second time.
    QCOMPARE(IconPixmaps::Of(path, 14).cacheKey(), first.cacheKey());
    // The size takes part in the lookup: a request for 16 pixels must not be answered with the
    // cached 14.
    QVERIFY(IconPixmaps::Of(path, 16).size() != first.size());
    // A file that does not exist gives a null pixmap rather than an empty picture of the right
    // size.
    QVERIFY(IconPixmaps::Of(QStringLiteral(":/Resources/no such icon.svg"), 14).isNull());
}

// A table whose other columns hold editors, and whose first column is
// edited in place (no editor of its own) or not edited: Shift+Tab from the
// control after it walks back every cell Tab walked, in the reverse order.
// It left the table at the last row's first cell before; it entered an
// editor of a field and its step buttons at the field, skipping the
// buttons; and from the first editor it went to the view at that editor's
// cell, not at the first cell where Tab had entered it.
void TestTableView::backtabWalksBackWhatTabWalks_data()
{
    QTest::addColumn<bool>("firstInPlace");
    QTest::addColumn<bool>("stepped");
    QTest::addColumn<int>("stops");
    // Two columns of three editors make 6 stops, or 18 where each is a field with two step
    // buttons. The first column adds 3 when it is edited in place and 1 when it is not, which
    // gives 9, 7, 21 and 19.
    QTest::newRow("first column in place, fields") << true << false << 9;
    QTest::newRow("first column not edited, fields") << false << false << 7;
    QTest::newRow("first column in place, fields with step buttons") << true << true << 21;
    QTest::newRow("first column not edited, fields with step buttons") << false << true << 19;
}

void TestTableView::backtabWalksBackWhatTabWalks()
{
    QFETCH(bool, firstInPlace);
    QFETCH(bool, stepped);
    QFETCH(int, stops);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QPushButton(QStringLiteral("before"), &window);
    auto* view = new WalkView;
    // In the window's chain between the two buttons.
    view->setParent(&window);
    // Made after the view has joined the window, which puts it behind the view in the focus chain.
    auto* after = new QPushButton(QStringLiteral("after"), &window);
    layout->addWidget(before);
    layout->addWidget(view);
    layout->addWidget(after);
    RecordingModel model(3, 3);
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            model.setData(model.index(row, column), QStringLiteral("%1%2").arg(row).arg(column), Qt::EditRole);
    }
    view->setModel(&model);
    // The two delegates are what tells the cases apart: the first column gets no persistent editor
    // in either.
    if (firstInPlace)
        view->setItemDelegateForColumn(0, new ItemDelegate(&m_fixture.m_application, view));
    else
        view->setItemDelegateForColumn(0, new QStyledItemDelegate(view));
    for (int column = 1; column < 3; ++column)
    {
        if (stepped)
            view->setItemDelegateForColumn(
                column, new DigitalDelegate(&m_fixture.m_application, view, /*formatWithUnits=*/false, 60));
        else
            view->setItemDelegateForColumn(column, new LineEditDelegate(&m_fixture.m_application, view));
        for (int row = 0; row < 3; ++row)
            view->openPersistentEditor(model.index(row, column));
    }
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Each stop as the focused control and the table's current cell; a
    // cell edited in place opens an editor of its own at each visit.
    const auto walk = [&](QWidget* from, QWidget* to, bool next) {
        QList<QPair<QString, QPoint>> stops;
        // The reason tells a widget from which side the focus comes, and a table may choose its
        // entry point by it.
        from->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        // At most 21 stops are expected, so 40 presses are ample. A walk that gets stuck ends here
        // and fails on the comparison instead of running for ever.
        for (int press = 0; press < 40 && QApplication::focusWidget() != to; ++press)
        {
            QTest::keyClick(QApplication::focusWidget(), next ? Qt::Key_Tab : Qt::Key_Backtab,
                next ? Qt::NoModifier : Qt::ShiftModifier);
            QWidget* focus = QApplication::focusWidget();
            // The loop's condition then ends the walk, so the control it leads to is not listed as
            // a stop.
            if (focus == to)
                continue;
            // An editor opened in place is a new widget at each visit, so its address would differ
            // between the two walks. It gets a fixed name, and other controls are told apart by
            // address, which also separates a field from the step buttons in the same cell.
            const bool inPlace = focus != view && view->currentIndex().column() == 0;
            stops.append({inPlace ? QStringLiteral("the cell's editor") : QString::number(quintptr(focus)),
                Cell(view->currentIndex())});
        }
        return stops;
    };
    const QList<QPair<QString, QPoint>> forwards = walk(before, after, true);
    QList<QPair<QString, QPoint>> backwards = walk(after, before, false);
    std::reverse(backwards.begin(), backwards.end());
    // The count is checked as well, because two walks that skip the same stops would still mirror
    // each other.
    QCOMPARE(forwards.size(), stops);
    QCOMPARE(backwards, forwards);
}

void TestTableView::focusWalkExpectsTheEditorsTabWalks_data()
{
    QTest::addColumn<bool>("tabWalksTheCells");
    QTest::addColumn<bool>("editorsByClick");
    QTest::addColumn<bool>("markedAsPassed");
    QTest::addColumn<bool>("unreached");
    // A table whose cells Tab walks is expected to reach every editor,
    // whatever the table says of itself; a list of rows that Tab leaves
    // from its current cell keeps its editors for a click.
    QTest::newRow("a table walked by Tab") << true << false << false << false;
    // Here Tab is said to walk the cells, yet the editors refuse it, so the focus walk has to
    // report them. The mark in the next row changes nothing about that.
    QTest::newRow("a table walked by Tab that passes its editors") << true << true << false << true;
    QTest::newRow("the same, marked as passing them") << true << true << true << true;
    QTest::newRow("a list of rows whose editors take a click") << false << true << false << false;
}

// The window's focus walk decides from what a user meets which editors
// Tab must reach: rows selected whole and Tab leaving the view from its
// current cell make a list, any other table's editors are walked.
void TestTableView::focusWalkExpectsTheEditorsTabWalks()
{
    QFETCH(bool, tabWalksTheCells);
    QFETCH(bool, editorsByClick);
    QFETCH(bool, markedAsPassed);
    QFETCH(bool, unreached);
    QWidget window;
    QPushButton* before = nullptr;
    QPushButton* after = nullptr;
    WalkView* view = BetweenButtons(window, &before, &after);
    RecordingModel model;
    Build3x3(*view, model, {});
    // Rows are selected whole in every case, so what separates a list from a table here is whether
    // Tab walks the cells.
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setTabKeyNavigation(tabWalksTheCells);
    if (markedAsPassed)
        view->setProperty("rowEditorsOffTheTabWalk", true);
    // Editors that take a click alone and hand Tab past the view, as a
    // list's are.
    struct PassTab : QObject
    {
        QWidget* next = nullptr;
        QWidget* previous = nullptr;
        // Takes Tab and Backtab away from the editor and sends the focus to the button on that
        // side; other events go their normal way. Returning true keeps the key from the editor and
        // from the view's own handling.
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() != QEvent::KeyPress)
                return QObject::eventFilter(watched, event);
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
                return QObject::eventFilter(watched, event);
            (key == Qt::Key_Tab ? next : previous)->setFocus(Qt::TabFocusReason);
            return true;
        }
    } passTab;
    // Both targets have to be set before a key arrives, since the filter uses them without a
    // check.
    passTab.next = after;
    passTab.previous = before;
    // The flag is part of the loop's condition: without it no editor is touched and all keep their
    // normal focus policy.
    for (int row = 0; row < 3 && editorsByClick; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            QWidget* editor = view->indexWidget(model.index(row, column));
            // A click still focuses the editor, but the window's Tab chain passes it by.
            editor->setFocusPolicy(Qt::ClickFocus);
            editor->installEventFilter(&passTab);
        }
    }
    view->setCurrentIndex(model.index(0, 0));
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Starts the walk at the control in front of the table, so that the table is entered by Tab as
    // a user would enter it.
    before->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(before->hasFocus());
    const QStringList faults = TestSupport::WalkTheFocus(&window, 4);
    QStringList notReached;
    for (const QString& fault : faults)
    {
        // The walk may report other faults too. Just those about controls never reached decide the
        // result, while the message of a failure prints them all.
        if (fault.endsWith(QLatin1String(" is never reached")))
            notReached << fault;
    }
    QVERIFY2(notReached.isEmpty() != unreached, qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestTableView)
#include "tst_tableview.moc"
