/*
 * Exercises the panel widgets of the interface from the outside: shown windows get clicks, key
 * presses and resizes, and the checks read back visibility, geometry, signals and layout
 * positions. Rows of values come from the _data functions, which QtTest runs before the test of
 * the same name. Many tests wait until a window is exposed, and those about focus until it is
 * active, because layouts and keyboard focus settle only then. After a resize, several tests let
 * posted events run before they check. One fixture object is shared by the tests that need the
 * application object or a day or night look.
 */
#include "WidgetTestSupport.h"

#include "../support/FocusWalk.h"
#include "../support/NextTurns.h"
#include "../support/WindowSystem.h"

#include "Utility/Controller/ApplicationDevelopmentStatusController.h"
#include "Application/UI/ApplicationStyle.h"
#include "Utility/UI/DockWidget.h"
#include "Utility/UI/FlowGridWidget.h"
#include "Utility/UI/FoldingRows.h"
#include "Utility/UI/FrozenColumnTableWidget.h"
#include "Utility/UI/LabelTrevalo.h"
#include "Utility/UI/PageScrollArea.h"
#include "Utility/UI/SidewaysScrollArea.h"
#include "Utility/UI/TabDockWidget.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace
{
// The minimum width is the figure the column arithmetic of the flow grid tests works with, so a
// button of 100 stands for 100 pixels there whatever its text needs. It has no parent; the callers
// hand it to a grid.
QWidget* Sized(int minimumWidth)
{
    auto* item = new QPushButton(QStringLiteral("view"));
    item->setMinimumWidth(minimumWidth);
    return item;
}

// The (row, column) cell of each item in the grid; (-1, -1) when the item
// is not in it.
QList<QPoint> Cells(const FlowGridWidget& grid, const QList<QWidget*>& items)
{
    // The result runs parallel to the items, one entry each in the same order, so a list of
    // expected cells can be compared as a whole and a missing item still holds its place.
    QList<QPoint> cells;
    for (QWidget* item : items)
    {
        // An item the layout does not hold gives index -1. The position is then not asked for, and
        // the starting values of -1 remain as the answer.
        const int index = grid.GetGridLayout()->indexOf(item);
        int row = -1;
        int column = -1;
        int rowSpan = 0;
        int columnSpan = 0;
        if (index >= 0)
            grid.GetGridLayout()->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        // The column goes into x and the row into y, so the second item of the first row reads
        // QPoint(1, 0). Expected lists must be written in the same order.
        cells.append(QPoint(column, row));
    }
    return cells;
}
} // namespace

// The private slots are the tests, and QtTest calls them in the order of their declaration. The
// short ones declared first have their bodies inside the class, the others follow below it. Apart
// from the fixture they share no members: the tests build their own widgets, so one can be run
// alone by name.
class TestPanels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<QSize>(); }

    // The walk's reading order holds the whole walk: a block walked in the
    // wrong place of its column is caught even where each step alone reads
    // on (here past the area holding the column, which takes Tab itself and
    // holds both blocks), and a walk in order passes.
    void readingOrderHoldsTheWholeWalk_data()
    {
        QTest::addColumn<bool>("outOfPlace");
        QTest::newRow("in order") << false;
        QTest::newRow("the lower block before the upper one") << true;
    }

    void readingOrderHoldsTheWholeWalk()
    {
        QFETCH(bool, outOfPlace);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QPushButton(QStringLiteral("before"), &window);
        auto* area = new QScrollArea(&window);
        // Makes the area a Tab stop of its own beside the fields it holds. The walk therefore has
        // seven stops: the two outer buttons, the area and the four fields.
        area->setFocusPolicy(Qt::TabFocus);
        area->setWidgetResizable(true);
        auto* column = new QWidget;
        auto* columnLayout = new QVBoxLayout(column);
        QList<QLineEdit*> upper;
        QList<QLineEdit*> lower;
        // Builds the two blocks one above the other from the same code. The loop runs over
        // pointers to the lists, so the fields are stored in the lists used below for the Tab
        // order and not in copies.
        for (QList<QLineEdit*>* block : {&upper, &lower})
        {
            auto* frame = new QFrame(column);
            auto* frameLayout = new QVBoxLayout(frame);
            for (int i = 0; i < 2; ++i)
            {
                auto* field = new QLineEdit(frame);
                // The names upper0, upper1, lower0 and lower1 are what the last check looks for in
                // the fault's text, so they must change together with it.
                field->setObjectName(QStringLiteral("%1%2").arg(block == &upper ? "upper" : "lower").arg(i));
                frameLayout->addWidget(field);
                *block << field;
            }
            columnLayout->addWidget(frame);
        }
        area->setWidget(column);
        auto* after = new QPushButton(QStringLiteral("after"), &window);
        layout->addWidget(before);
        layout->addWidget(area);
        layout->addWidget(after);
        // Out of place, the walk meets the lower block, then the area that holds it, then the
        // upper block. The area between them is what lets each single step look right while the
        // whole is wrong.
        const QList<QWidget*> order = outOfPlace
            ? QList<QWidget*>{before, lower.at(0), lower.at(1), area, upper.at(0), upper.at(1), after}
            : QList<QWidget*>{before, area, upper.at(0), upper.at(1), lower.at(0), lower.at(1), after};
        // Each call puts its second widget right after its first, so the pairs have to be linked
        // from front to back for the chain to come out in the listed order.
        for (int i = 1; i < order.size(); ++i)
            QWidget::setTabOrder(order.at(i - 1), order.at(i));
        window.resize(300, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        // Focus belongs to the active window. Without this wait the focus widget could still be
        // null when the first key is sent.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus(Qt::TabFocusReason);
        QList<TestSupport::FocusStop> walk{TestSupport::FocusStop::Take(before)};
        // The limit of 20 ends a walk that never reaches the last button, for instance one caught
        // in a circle. Such a walk then fails at the comparison of sizes instead of hanging the
        // test.
        while (QApplication::focusWidget() != after && walk.size() < 20)
        {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walk << TestSupport::FocusStop::Take(QApplication::focusWidget());
        }
        QCOMPARE(walk.size(), order.size());
        // Each step alone reads on.
        for (int i = 1; i < walk.size(); ++i)
            QVERIFY2(TestSupport::ReadsInOrder(walk.at(i - 1), walk.at(i)), qPrintable(QString::number(i)));
        const QStringList faults = TestSupport::ReadingOrderFaults(walk);
        if (!outOfPlace)
        {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
            return;
        }
        // One fault for the block, naming both stops.
        QCOMPARE(faults.size(), 1);
        // Both names are needed: upper0 is the first field of the block that came too late and
        // lower0 the first of the one that came too early.
        QVERIFY2(faults.first().contains(QLatin1String("upper0")) && faults.first().contains(QLatin1String("lower0")),
            qPrintable(faults.first()));
    }

    // Tab brings each control of a scroll area into sight from below,
    // sideways only for a control that is not wholly in sight across: Qt's
    // margin of 50 pixels moved the area sideways for each control near its
    // right edge, and after the walk it stayed shifted.
    void tabBringsAControlIntoSightWithoutASidewaysShift_data()
    {
        QTest::addColumn<bool>("dock");
        QTest::addColumn<bool>("oneOutOfSight");
        // Crosses the two kinds of scroll area with the two layouts of the buttons, which gives
        // four rows.
        for (const bool dock : {false, true})
        {
            const char* area = dock ? "the dock's scroll area" : "a page's scroll area";
            QTest::addRow("%s, every control in sight across", area) << dock << false;
            QTest::addRow("%s, one control past its right edge", area) << dock << true;
        }
    }
    void tabBringsAControlIntoSightWithoutASidewaysShift()
    {
        QFETCH(bool, dock);
        QFETCH(bool, oneOutOfSight);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QPushButton(QStringLiteral("before"), &window);
        // Both ways give a QScrollArea, so the rest of the test runs unchanged on the dock's area
        // and on a page's. The window is handed over as the parent in both cases.
        QScrollArea* area = dock
            ? DockWidget::CreateScrollArea(&window, QString(), Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded)
            : new PageScrollArea(&window);
        // As the pages' areas: a holder of controls, not a Tab stop.
        area->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(before);
        layout->addWidget(area);
        // A column of buttons near the right edge, below each other far past
        // the area's height; the content is a little wider than the area.
        auto* content = new QWidget;
        // The content is fixed at 360 by 1200 and the area below at 300 by 200, so there is
        // something to scroll in both directions. Without the extra width a sideways shift could
        // not happen and the test would prove nothing.
        content->setFixedSize(360, 1200);
        QList<QPushButton*> fields;
        for (int row = 0; row < 12; ++row)
        {
            auto* field = new QPushButton(QStringLiteral("%1").arg(row), content);
            // A button at 200 ends at pixel 259, near the right edge but within the area's 300.
            // Only row 8 may start at 290, where it ends at 349 and cannot be seen without moving
            // sideways. Row 11, the last, starts at 1120, far below the 200 pixels in sight.
            field->setGeometry(oneOutOfSight && row == 8 ? 290 : 200, 20 + row * 100, 60, 22);
            fields << field;
        }
        area->setWidget(content);
        area->setFixedSize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The next two checks guard the setup: there must be room to scroll sideways, and the
        // ordinary buttons must fit across the viewport without it. If a style's frame or scroll
        // bar broke either one, the later results would mean nothing.
        QVERIFY(area->horizontalScrollBar()->maximum() > 0);
        QVERIFY(fields.first()->geometry().right() < area->viewport()->width());
        before->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(before->hasFocus());
        QList<int> across;
        for (QPushButton* field : fields)
        {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), field);
            // A scroll area moves its content to negative positions, so the negated position is
            // the corner in sight. With the content at (0, -500), the visible part starts at y =
            // 500 in the content's own coordinates, the ones the buttons' geometry uses.
            const QRect seen(-content->pos(), area->viewport()->size());
            QVERIFY2(seen.contains(field->geometry()),
                qPrintable(QStringLiteral("button at %1,%2 out of sight %3,%4 %5 x %6")
                               .arg(field->x())
                               .arg(field->y())
                               .arg(seen.x())
                               .arg(seen.y())
                               .arg(seen.width())
                               .arg(seen.height())));
            // Noted after every step and not just at the end, so a shift that is later undone is
            // found as well.
            across << area->horizontalScrollBar()->value();
        }
        // Twelve buttons must give twelve zeros. The other branch allows a shift from index 8 on,
        // which is the button placed at 290.
        if (!oneOutOfSight)
            QCOMPARE(across, QVector<int>(fields.size(), 0).toList());
        else
        {
            // Sideways for the one past the edge, and back for the next.
            QCOMPARE(across.mid(0, 8), QVector<int>(8, 0).toList());
            QVERIFY(across.at(8) > 0);
        }
    }
    // A panel whose rows folded in a narrow holder and that is given room
    // for them side by side tells, once laid out now, the height it takes
    // side by side, as a panel that never folded does (a division of the
    // holder is made from it). Its layouts alone tell it a frame a turn,
    // innermost first, so just after the widening the hint was still the
    // folded one.
    void foldedRowsLaidOutNowTellTheirHeightSideBySide()
    {
        // A panel of two rows of three labelled fields, each row two frames
        // deep, and a wide part, in a scroll area as the dock's.
        const auto makePanel = [](QScrollArea* area) {
            auto* panel = new QWidget;
            auto* panelLayout = new QVBoxLayout(panel);
            panelLayout->setAlignment(Qt::AlignTop);
            QList<QBoxLayout*> rows;
            for (int row = 0; row < 2; ++row)
            {
                auto* outer = new QFrame(panel);
                auto* outerLayout = new QVBoxLayout(outer);
                auto* content = new QFrame(outer);
                auto* rowLayout = new QHBoxLayout(content);
                for (int field = 0; field < 3; ++field)
                {
                    rowLayout->addWidget(new QLabel(QStringLiteral("Field %1 %2:").arg(row).arg(field), content));
                    auto* edit = new QLineEdit(content);
                    // Three fields of at least 90 pixels need 270 before any label or spacing is
                    // counted. That cannot fit the narrow area of 200 but fits easily in 900.
                    edit->setMinimumWidth(90);
                    rowLayout->addWidget(edit);
                }
                outerLayout->addWidget(content);
                panelLayout->addWidget(outer);
                rows << rowLayout;
            }
            // And a wide part below, scrolled sideways by a bar of its own
            // where the panel is narrower.
            auto* wideFrame = new QFrame(panel);
            auto* wideLayout = new QVBoxLayout(wideFrame);
            auto* wide = new QFrame(wideFrame);
            // At 500 pixels this part lies between the two widths used below: it is wider than the
            // area of 200 and narrower than the one of 900.
            wide->setMinimumSize(500, 40);
            wideLayout->addWidget(wide);
            panelLayout->addWidget(wideFrame);
            // Comes after the part has been put into its layout. The holder made here is found
            // again below by a search among the panel's children.
            SidewaysScrollArea::Hold(wide);
            area->setWidget(panel);
            auto* folding = new FoldingRows(panel);
            // Labels and edits alternate in a row, so its six items count from 0 to 5, and 2 and 4
            // are the labels of the second and third field.
            for (QBoxLayout* row : rows)
                folding->AddRow(row, {2, 4});
            return folding;
        };
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* area = new QScrollArea(&window);
        area->setWidgetResizable(true);
        // The twin is wide from the start and never folds. Its hint serves as the expected value,
        // which spares the test any fixed pixel height that would depend on font and style.
        auto* twinArea = new QScrollArea(&window);
        twinArea->setWidgetResizable(true);
        layout->addWidget(area);
        layout->addWidget(twinArea);
        FoldingRows* rows = makePanel(area);
        FoldingRows* twin = makePanel(twinArea);
        area->setFixedWidth(200);
        twinArea->setFixedWidth(900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Folding and the hints that follow from it may take several turns of the event loop, so
        // these conditions are polled. They have to hold before the widening, or the test would
        // not start from a folded panel.
        QTRY_VERIFY(rows->IsFolded());
        QWidget* panel = area->widget();
        QWidget* twinPanel = twinArea->widget();
        QVERIFY(!twin->IsFolded());
        QTRY_VERIFY(panel->sizeHint().height() > twinPanel->sizeHint().height());
        // The wide part shows its bar in the narrow holder only.
        const auto* holder = panel->findChild<SidewaysScrollArea*>();
        const auto* twinHolder = twinPanel->findChild<SidewaysScrollArea*>();
        QVERIFY(holder && twinHolder);
        QTRY_VERIFY(holder->height() > twinHolder->height());
        // Room for the rows side by side.
        area->setFixedWidth(900);
        // The new width has to be in force already, as no event is processed between the widening
        // and the checks that follow.
        QCOMPARE(area->width(), 900);
        // This call alone must bring the hints up to date. Letting the event loop run here would
        // give the layouts their turns and hide a hint that was still the folded one.
        rows->LayOutNow();
        QVERIFY(!rows->IsFolded());
        QCOMPARE(panel->sizeHint(), twinPanel->sizeHint());
    }

    void dockCollapseSignalsOpenSize();
    void dockCollapseNeedsHideableContent_data();
    void dockCollapseNeedsHideableContent();
    void dockHeaderActionsAndItems();
    void dockSqueezedKeepsScrollArea();
    void tabDockTabs();
    void tabDockSqueezedHidesScrollArea();
    void tabDockHeaderItems();

    void flowGridColumns_data();
    void flowGridColumns();
    void flowGridDisabledItemsAndNull();
    void flowGridBackgroundByStatus_data();
    void flowGridBackgroundByStatus();

    void frozenTableRowsInStep();
    void frozenTableHeaders_data();
    void frozenTableHeaders();
    void frozenTableLastColumnWidth();
    void frozenTablesHaveTheirWidthsInTheFirstPicture();
    void frozenTableClearAndColumns();

    void dockTitleDrawsItsFocus_data();
    void dockTitleDrawsItsFocus();

private:
    // As a member it outlives the widgets that the tests create as locals, which are given its
    // application object. QTEST_MAIN creates the QApplication before the test object, so the
    // fixture may rely on one being there.
    TestSupport::ToolkitFixture m_fixture;
};

// Folds and unfolds a dock by clicks on its arrow and follows the change signal, whose arguments
// are the new state and a size. Both times the size must be the one the dock had while open, so
// that whoever receives it can give the dock its room back.
void TestPanels::dockCollapseSignalsOpenSize()
{
    DockWidget dock(&m_fixture.m_application, nullptr, DockWidget::Dock, /*contentHideable=*/true,
        Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff);
    dock.SetTitle(QStringLiteral("Venue"));
    auto* content = new QLabel(QStringLiteral("content"));
    content->setMinimumHeight(200);
    dock.SetContent(content);
    dock.resize(300, 280);
    dock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dock));
    // Taken after the dock is exposed, because showing a window can still alter the size that was
    // asked for.
    const QSize openSize = dock.size();
    QSignalSpy collapsed(&dock, &DockWidget::CollapsedChanged);

    QTest::mouseClick(dock.GetArrowLabel(), Qt::LeftButton);
    QVERIFY(dock.IsCollapsed());
    QVERIFY(!content->isVisible());
    QVERIFY(!dock.GetScrollArea()->isVisible());
    QCOMPARE(collapsed.count(), 1);
    QCOMPARE(collapsed.at(0).at(0).toBool(), true);
    QCOMPARE(collapsed.at(0).at(1).toSize(), openSize);

    // Makes the folded dock 40 pixels high, as a surrounding layout might. The second signal must
    // still carry the open size from before and not 300 by 40.
    TestSupport::ResizeShown(&dock, 300, 40);
    QTest::mouseClick(dock.GetArrowLabel(), Qt::LeftButton);
    QVERIFY(!dock.IsCollapsed());
    QVERIFY(content->isVisible());
    QCOMPARE(collapsed.count(), 2);
    QCOMPARE(collapsed.at(1).at(0).toBool(), false);
    QCOMPARE(collapsed.at(1).at(1).toSize(), openSize);
    QCOMPARE(dock.minimumSizeHint().height(), 36);
}

// A panel's title that folds its content draws the focus Tab gives it,
// by day and night, in each of the panels' looks: a press on it that
// changes no pixel is one the user cannot follow.
void TestPanels::dockTitleDrawsItsFocus_data()
{
    QTest::addColumn<bool>("day");
    QTest::addColumn<int>("style");
    for (const bool day : {true, false})
    {
        const QList<QPair<const char*, DockWidget::StyleType>> styles{
            {"dock", DockWidget::Dock}, {"view", DockWidget::View}, {"thin dock", DockWidget::DockThin}};
        // The style travels as an int because the column is declared as one; the test casts it
        // back. Three looks by day and by night give six rows.
        for (const auto& style : styles)
            QTest::addRow("%s, %s", style.first, day ? "day" : "night") << day << int(style.second);
    }
}

// Compares two pictures of the title, one without and one with the focus. It asks only that they
// differ, so a style may draw the focus in whatever way it likes.
void TestPanels::dockTitleDrawsItsFocus()
{
    QFETCH(bool, day);
    QFETCH(int, style);
    // Declared before the window, so the widgets are created under this look and are destroyed
    // before the look object is.
    const TestSupport::ScopedLook look(m_fixture, day);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QPushButton(QStringLiteral("before"), &window);
    layout->addWidget(before);
    auto* dock = new DockWidget(&m_fixture.m_application, &window, DockWidget::StyleType(style),
        /*contentHideable=*/true, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded);
    dock->SetTitle(QStringLiteral("Settings"));
    dock->SetContent(new QLabel(QStringLiteral("content")));
    layout->addWidget(dock);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* title = nullptr;
    // The title has no accessor used here, so it is recognised by its foldHeader property. The
    // visibility test leaves out a header that carries the property but is not on show.
    for (QWidget* widget : dock->findChildren<QWidget*>())
    {
        if (widget->property("foldHeader").toBool() && widget->isVisible())
            title = widget;
    }
    QVERIFY(title);
    before->setFocus(Qt::TabFocusReason);
    // The first picture must be taken while the focus is certainly on the button before the dock;
    // otherwise both pictures could show the same state.
    QTRY_VERIFY(before->hasFocus());
    const QImage unfocused = title->grab().toImage();
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(title->hasFocus());
    QVERIFY2(title->grab().toImage() != unfocused, "the title draws no focus");
}

void TestPanels::dockCollapseNeedsHideableContent_data()
{
    QTest::addColumn<bool>("hideable");
    QTest::addColumn<bool>("withContent");
    QTest::newRow("not hideable") << false << true;
    QTest::newRow("without content") << true << false;
}

// Folding needs both a dock that allows it and content to hide. Each row lacks one of the two, so
// the request must leave the state alone and send no signal.
void TestPanels::dockCollapseNeedsHideableContent()
{
    QFETCH(bool, hideable);
    QFETCH(bool, withContent);
    DockWidget dock(
        &m_fixture.m_application, nullptr, DockWidget::View, hideable, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAsNeeded);
    if (withContent)
        dock.SetContent(new QLabel(QStringLiteral("content")));
    QSignalSpy collapsed(&dock, &DockWidget::CollapsedChanged);
    dock.SetCollapsed(true);
    QVERIFY(!dock.IsCollapsed());
    QCOMPARE(collapsed.count(), 0);
    // The dock is never shown, so isVisible would be false in both rows. isVisibleTo asks whether
    // the arrow would appear if the dock did, and the answer depends only on whether the content
    // may be hidden, not on there being any.
    QCOMPARE(dock.GetArrowLabel()->isVisibleTo(&dock), hideable);
}

// Checks how entries of the header are laid out and addressed. In the layout, each entry is a
// separator followed by its widget: 3 and 4 belong to the action, 5 and 6 to the item.
void TestPanels::dockHeaderActionsAndItems()
{
    DockWidget dock(
        &m_fixture.m_application, nullptr, DockWidget::Dock, false, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff);
    QAction action(QStringLiteral("Add"));
    dock.AddAction(&action, /*retainSizeWhenHidden=*/true);
    auto* item = new QLabel(QStringLiteral("item"));
    dock.AddItem(item);
    dock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dock));

    QWidget* header = item->parentWidget();
    auto* layout = qobject_cast<QHBoxLayout*>(header->layout());
    QVERIFY(layout);
    QCOMPARE(layout->indexOf(item), 6);
    QWidget* button = layout->itemAt(4)->widget();
    QWidget* separator = layout->itemAt(3)->widget();
    QVERIFY(button->actions().contains(&action));
    const QPoint itemPosition = item->pos();

    action.setVisible(false);
    QVERIFY(!button->isVisible());
    QVERIFY(!separator->isVisible());
    // Runs any layout pass that hiding the button has posted. Only after that does an unchanged
    // position prove that the hidden button keeps its space.
    QCoreApplication::processEvents();
    QCOMPARE(item->pos(), itemPosition);
    action.setVisible(true);
    QVERIFY(button->isVisible() && separator->isVisible());

    // The index counts entries, not places in the layout: 5 is beyond the two entries and changes
    // nothing, although the layout has a widget at place 5. Index 1 is the item and takes its
    // separator at place 5 with it.
    dock.SetItemVisible(5, false);
    QVERIFY(item->isVisible() && button->isVisible());
    dock.SetItemVisible(1, false);
    QVERIFY(!item->isVisible());
    QVERIFY(!layout->itemAt(5)->widget()->isVisible());
    // The same setting is reachable through the widget itself, without knowing its index.
    dock.SetItemVisible(item, true);
    QVERIFY(item->isVisible());
}

void TestPanels::dockSqueezedKeepsScrollArea()
{
    // A child without a layout around it can be squeezed below its
    // minimum size, as a splitter does.
    QWidget window;
    window.resize(200, 300);
    // The dock is a local with a parent. It is declared after the window, so it is destroyed first
    // and takes itself off the window, which would otherwise try to delete it.
    DockWidget dock(
        &m_fixture.m_application, &window, DockWidget::Dock, false, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff);
    dock.GetScrollArea()->setMinimumHeight(100);
    dock.SetContent(new QLabel(QStringLiteral("content")));
    dock.resize(200, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Leaves 60 pixels for a scroll area that asks for at least 100. This kind of dock must keep
    // the area on show all the same, unlike the tabbed dock tested further down.
    dock.resize(200, 60);
    QCoreApplication::processEvents();
    QVERIFY(dock.GetScrollArea()->isVisible());
}

// Follows the choice of tab through its conditions: a tab without content cannot be chosen, and
// neither can a hidden one. The order of the steps matters, since each builds on the state the
// last one left.
void TestPanels::tabDockTabs()
{
    TabDockWidget dock(nullptr, DockWidget::DockThin, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAsNeeded);
    dock.SetTitle(QStringLiteral("Groups"));
    dock.SetTitleSecondTab(QStringLiteral("Cabinets"));
    auto* first = new QLabel(QStringLiteral("first"));
    auto* second = new QLabel(QStringLiteral("second"));
    dock.SetContentWithTabNumber(first, 0);
    QSignalSpy selected(&dock, &TabDockWidget::TabSelected);
    dock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dock));

    QTest::mouseClick(dock.GetTabButton(1), Qt::LeftButton);
    // The second tab has no content yet, so the click must neither send the signal nor move the
    // selection.
    QCOMPARE(selected.count(), 0);
    QCOMPARE(dock.GetSelectedTab(), 0u);

    // A number above 1 counts as the second tab: content given for 7 shows up when button 1 is
    // clicked, and the signal then reports 1.
    dock.SetContentWithTabNumber(second, 7);
    QTest::mouseClick(dock.GetTabButton(1), Qt::LeftButton);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toUInt(), 1u);
    QCOMPARE(dock.GetContentStack()->currentWidget(), second);
    QVERIFY(dock.GetTabButton(1)->isChecked() && !dock.GetTabButton(0)->isChecked());

    // Hiding the chosen tab sends the selection back to the first. Choosing the hidden one by code
    // is then ignored, and the remaining button is disabled because there is nothing left to
    // switch to.
    dock.SetSecondTabVisible(false);
    QCOMPARE(dock.GetSelectedTab(), 0u);
    dock.SetSelectedTab(1);
    QCOMPARE(dock.GetSelectedTab(), 0u);
    QVERIFY(!dock.GetTabButton(0)->isEnabled());
}

// Squeezed to 60 pixels, below the 100 its scroll area asks for, the tabbed dock hides the area
// and brings it back once there is room. isHidden is used because it speaks of the area itself and
// not of whether its parents are shown.
void TestPanels::tabDockSqueezedHidesScrollArea()
{
    QWidget window;
    window.resize(200, 300);
    TabDockWidget dock(&window, DockWidget::Dock, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAsNeeded);
    dock.GetScrollArea()->setMinimumHeight(100);
    dock.SetContentWithTabNumber(new QLabel(QStringLiteral("content")), 0);
    dock.resize(200, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    dock.resize(200, 60);
    QCoreApplication::processEvents();
    QVERIFY(dock.GetScrollArea()->isHidden());
    dock.resize(200, 300);
    QCoreApplication::processEvents();
    QVERIFY(!dock.GetScrollArea()->isHidden());
}

void TestPanels::tabDockHeaderItems()
{
    TabDockWidget dock(nullptr, DockWidget::Dock, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAsNeeded);
    dock.SetContentWithTabNumber(new QLabel(QStringLiteral("first")), 0);
    dock.SetContentWithTabNumber(new QLabel(QStringLiteral("second")), 1);
    QAction action(QStringLiteral("Add"));
    dock.AddAction(&action, /*secondTab=*/true);
    auto* item = new QLabel(QStringLiteral("item"));
    dock.AddItem(item, /*secondTab=*/false, /*withSeparator=*/true);
    dock.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dock));
    // The action was added for the second tab, so its button can be visible only while that tab is
    // chosen.
    dock.SetSelectedTab(1);
    QWidget* button = nullptr;
    // The button is found by the action it carries, as adding the action hands back nothing that
    // is used here.
    for (QWidget* child : dock.findChildren<QWidget*>())
    {
        if (child->actions().contains(&action))
            button = child;
    }
    QVERIFY(button && button->isVisible());
    action.setVisible(false);
    QVERIFY(!button->isVisible());
    action.setVisible(true);
    QVERIFY(button->isVisible());
    dock.SetSelectedTab(0);
    // The first tab has a single entry, so index 3 matches nothing and the item stays. Index 0 is
    // the item although the action was added earlier, which shows that the tabs count their
    // entries separately.
    dock.SetItemVisible(3, false, false);
    QVERIFY(item->isVisible());
    dock.SetItemVisible(0, false, false);
    QVERIFY(!item->isVisible());
    dock.SetItemVisible(item, true, false);
    QVERIFY(item->isVisible());
}

void TestPanels::flowGridColumns_data()
{
    QTest::addColumn<int>("areaWidth");
    QTest::addColumn<int>("itemCount");
    QTest::addColumn<QList<QPoint>>("cells");
    // (column, row) of each item. needed = (column + 2) * 100 + 4 * column
    // + 22 against the width less the scroll-bar extent.
    const int extent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QTest::newRow("3 per row (needed 222, 326, 430 against 385)")
        << 385 + extent << 5 << QList<QPoint>{QPoint(0, 0), QPoint(1, 0), QPoint(2, 0), QPoint(0, 1), QPoint(1, 1)};
    QTest::newRow("one more pixel of room is still 3 per row")
        << 429 + extent << 4 << QList<QPoint>{QPoint(0, 0), QPoint(1, 0), QPoint(2, 0), QPoint(0, 1)};
    QTest::newRow("4 per row once 430 fit")
        << 430 + extent << 5 << QList<QPoint>{QPoint(0, 0), QPoint(1, 0), QPoint(2, 0), QPoint(3, 0), QPoint(0, 1)};
    QTest::newRow("narrower than two items: one per row")
        << 200 + extent << 3 << QList<QPoint>{QPoint(0, 0), QPoint(0, 1), QPoint(0, 2)};
}

void TestPanels::flowGridColumns()
{
    QFETCH(int, areaWidth);
    QFETCH(int, itemCount);
    QFETCH(QList<QPoint>, cells);
    FlowGridWidget grid;
    QList<QWidget*> items;
    for (int i = 0; i < itemCount; ++i)
    {
        items.append(Sized(100));
        grid.AddItem(items.last());
    }
    grid.resize(areaWidth, 300);
    // The grid is never shown, and Qt holds back the resize event of a hidden widget, so the
    // arrangement has to be asked for directly.
    grid.RecreateLayout();
    QCOMPARE(Cells(grid, items), cells);
}

void TestPanels::flowGridDisabledItemsAndNull()
{
    FlowGridWidget grid;
    QList<QWidget*> items = {Sized(100), Sized(100), Sized(100)};
    for (QWidget* item : items)
        grid.AddItem(item);
    // A null item must be ignored: the count below stays at three.
    grid.AddItem(nullptr);
    grid.resize(600, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(grid.GetGridLayout()->count(), 3);

    // A disabled item leaves the grid and the next one closes the gap, so the third moves to
    // column 1. The resize by one pixel brings about the new arrangement; enabled again, the item
    // returns to its old place between the others and not to the end.
    items.at(1)->setEnabled(false);
    TestSupport::ResizeShown(&grid, 601, 300);
    QCoreApplication::processEvents();
    QCOMPARE(Cells(grid, items), (QList<QPoint>{QPoint(0, 0), QPoint(-1, -1), QPoint(1, 0)}));
    items.at(1)->setEnabled(true);
    TestSupport::ResizeShown(&grid, 600, 300);
    QCoreApplication::processEvents();
    QCOMPARE(Cells(grid, items), (QList<QPoint>{QPoint(0, 0), QPoint(1, 0), QPoint(2, 0)}));
}

void TestPanels::flowGridBackgroundByStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("styleClass");
    // The plain literals are stored as QString, because QtTest's streaming operator converts them,
    // and so they match the type of the column.
    QTest::newRow("release") << int(ApplicationDevelopmentStatusController::Release) << "widgetKelvonView";
    QTest::newRow("beta") << int(ApplicationDevelopmentStatusController::Beta) << "widgetKelvonViewBeta";
    QTest::newRow("alpha") << int(ApplicationDevelopmentStatusController::Alpha) << "widgetKelvonViewAlpha";
}

void TestPanels::flowGridBackgroundByStatus()
{
    QFETCH(int, status);
    QFETCH(QString, styleClass);
    auto& controller = ApplicationDevelopmentStatusController::GetInstance();
    const auto previous = controller.GetApplicationDevelopmentStatus();
    controller.SetApplicationDevelopmentStatus(
        static_cast<ApplicationDevelopmentStatusController::ApplicationDevelopmentStatus>(status));
    FlowGridWidget grid;
    // The controller is a single instance shared by the whole program. Its status is put back
    // before any check, because a failing QCOMPARE leaves the function at once and would pass the
    // changed status on to later tests.
    controller.SetApplicationDevelopmentStatus(previous);
    QCOMPARE(grid.property("customStyle").toString(), styleClass);
    // The scroll area and the widget inside it both carry the class, so the two must agree.
    QCOMPARE(grid.widget()->property("customStyle").toString(), styleClass);
}

// The widget shows one table as three: a frozen first part, the scrolling content and a frozen
// last column. Selection and vertical scrolling in one part must carry over to the others, or the
// rows would no longer line up.
void TestPanels::frozenTableRowsInStep()
{
    FrozenColumnTableWidget table;
    table.SetColumnCount(4);
    for (int row = 0; row < 30; ++row)
    {
        table.InsertRow(row);
        table.SetContentItem(row, 0, new QTableWidgetItem(QStringLiteral("Part %1").arg(row)));
        table.SetContentItem(row, 1, new QTableWidgetItem(QString::number(row)));
        table.SetLastColumnItem(row, 0, new QTableWidgetItem(QString::number(2 * row)));
    }
    QCOMPARE(table.RowCount(), 30);
    // The last column is counted on top of the four that were set, which gives five. Of the four,
    // one is the frozen first column and three are content.
    QCOMPARE(table.ColumnCount(), 5);
    QCOMPARE(table.ContentTableColumnCount(), 3);
    table.resize(600, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    table.GetContentTable()->selectRow(7);
    QCOMPARE(table.GetFirstTable()->currentRow(), 7);
    QCOMPARE(table.GetLastTable()->currentRow(), 7);
    // Scrolls the last table although the selection was made in the content table, so the parts
    // are shown to follow more than one leader.
    table.GetLastTable()->verticalScrollBar()->setValue(5);
    QCOMPARE(table.GetFirstTable()->verticalScrollBar()->value(), 5);
    QCOMPARE(table.GetContentTable()->verticalScrollBar()->value(), 5);
    QVERIFY2(table.GetHorizontalScrollBar()->isHidden(), "all content columns fit");

    const QModelIndex current = table.GetContentTable()->currentIndex();
    // Tab with the Meta modifier must not move the current cell, unlike plain Tab, which walks
    // through the cells of a Qt table by default.
    QTest::keyClick(table.GetContentTable(), Qt::Key_Tab, Qt::MetaModifier);
    QCOMPARE(table.GetContentTable()->currentIndex(), current);
}

void TestPanels::frozenTableHeaders_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("contentHeaders");
    QTest::newRow("four labels build one content header") << QStringList{"Part", "Main L\nGarnet 12", "", "Total"} << 1;
    QTest::newRow("three labels build none") << QStringList{"Part", "", "Total"} << 0;
}

void TestPanels::frozenTableHeaders()
{
    QFETCH(QStringList, labels);
    QFETCH(int, contentHeaders);
    FrozenColumnTableWidget table;
    // The labels also cover the stretch and the last column, hence two fewer here. Four labels are
    // the first column, one content column, the stretch and the last; with three there is no
    // content column left to build a header for.
    table.SetColumnCount(labels.size() - 2);
    table.AddStretch();
    table.SetHorizontalHeaderLabels(labels);
    const QList<QFrame*> frames =
        table.GetContentHeader()->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
    int headers = 0;
    for (QFrame* frame : frames)
    {
        // QLabel derives from QFrame, so labels lying directly in the header would be taken for
        // column headers without the second condition. The first leaves out frames that are drawn
        // as lines or boxes.
        if (frame->frameShape() == QFrame::NoFrame && !qobject_cast<QLabel*>(frame))
        {
            ++headers;
            QCOMPARE(frame->width(), 100);
            const QList<QLabel*> lines = frame->findChildren<QLabel*>();
            // The label's text is split at its line break into two labels, and the second shortens
            // in the middle, so that both the start and the end of a long name stay readable.
            QCOMPARE(lines.size(), 2);
            QCOMPARE(lines.at(0)->text(), QStringLiteral("Main L"));
            auto* second = qobject_cast<LabelTrevalo*>(lines.at(1));
            QVERIFY(second);
            QCOMPARE(second->text(), QStringLiteral("Garnet 12"));
            QCOMPARE(second->GetElideMode(), Qt::ElideMiddle);
        }
    }
    QCOMPARE(headers, contentHeaders);
}

// The only cell holds a single digit, so the width comes from the lower limit of 100 pixels and
// not from the content.
void TestPanels::frozenTableLastColumnWidth()
{
    FrozenColumnTableWidget table;
    table.SetColumnCount(2);
    table.InsertRow(0);
    table.SetLastColumnItem(0, 0, new QTableWidgetItem(QStringLiteral("1")));
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    table.ResizeLastTableWidth();
    QVERIFY(table.GetLastTable()->width() >= 100);
}

// The frozen tables take their widths as their cells and the rows' need
// of a scroll bar become known, not in a paint: the layouts' pass that the
// event loop makes before its first paint puts them where they stay.
void TestPanels::frozenTablesHaveTheirWidthsInTheFirstPicture()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* table = new FrozenColumnTableWidget(&window);
    layout->addWidget(table);
    window.resize(700, 240);
    table->SetColumnCount(3);
    table->AddStretch();
    for (int row = 0; row < 20; ++row)
    {
        table->InsertRow(row);
        table->SetCellWidget(row, 0, new QLabel(QStringLiteral("A part with a long name %1").arg(row)), 1);
        table->SetCellWidget(row, 1, new QLabel(QString::number(row)), 1);
        table->SetLastColumnCellWidget(row, 0, new QLabel(QStringLiteral("A total wider than the least")));
    }
    table->SetHorizontalHeaderLabels({"Sources", "Count", "", "Total"});
    QTableWidget* last = table->GetLastTable();
    const int cells = last->cellWidget(0, 0)->sizeHint().width();
    // The cell must be wider than the least width of the last column. Otherwise the expected width
    // would come from that limit and not from the cell.
    QVERIFY(cells > 100);
    window.show();
    // Delivers only the posted layout requests, for all objects, and lets no paint event through.
    // What is measured next is therefore the state before the first painting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Twenty rows in 240 pixels need the bar.
    QVERIFY(last->verticalScrollBar()->maximum() > 0);
    const int bar = last->verticalScrollBar()->sizeHint().width();
    // Puts the three measures into one text, so a failure shows them together. The lambda reads
    // the table anew at each call, which allows the same comparison before and after painting.
    const auto placed = [&]() {
        return QStringLiteral("%1 wide at %2, its column %3")
            .arg(last->width())
            .arg(last->geometry().right())
            .arg(last->columnWidth(0));
    };
    // The table is as wide as its cell plus the scroll bar, and it ends at the width less one,
    // because QRect::right gives the last pixel inside: a table of 700 ends at 699.
    const QString expected =
        QStringLiteral("%1 wide at %2, its column %3").arg(cells + bar).arg(table->width() - 1).arg(cells);
    QCOMPARE(placed(), expected);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Gives late adjustments several turns to show themselves. A width corrected in or after a
    // paint would make the second comparison differ from the first.
    for (int turn = 0; turn < 3; ++turn)
        TestSupport::EndTurn();
    QVERIFY(last->verticalScrollBar()->isVisible());
    QCOMPARE(placed(), expected);
}

void TestPanels::frozenTableClearAndColumns()
{
    FrozenColumnTableWidget table;
    // With no columns at all the last one is not counted either, so the total is 0 and not 1.
    table.SetColumnCount(0);
    QCOMPARE(table.ColumnCount(), 0);
    table.SetColumnCount(3);
    // Three columns are one frozen and two content columns. Position 2 lies in the content, which
    // grows to three, while position 0 below belongs to the frozen first table and makes that two
    // columns wide.
    table.InsertColumn(2);
    QCOMPARE(table.ContentTableColumnCount(), 3);
    table.InsertColumn(0);
    QCOMPARE(table.GetFirstTable()->columnCount(), 2);
    table.RemoveColumn(0);
    QCOMPARE(table.ContentTableColumnCount(), 2);
    table.InsertRow(0);
    table.SetHorizontalHeaderLabels({"Part", "A", "", "Total"});
    // Clearing takes away the rows, the columns and the header's labels, so the table can be set
    // up afresh.
    table.ClearTable();
    QCOMPARE(table.RowCount(), 0);
    QCOMPARE(table.ColumnCount(), 0);
    // Widgets given to deleteLater live on until this event reaches them. Delivering it here lets
    // labels released that way be gone before the search for them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(table.GetContentHeader()->findChildren<QLabel*>().isEmpty());
}

// Supplies the main function, which creates the QApplication and runs the tests. The generated moc
// file is included after it because the class with Q_OBJECT is defined in a source file and not in
// a header.
QTEST_MAIN(TestPanels)
#include "tst_panels.moc"
