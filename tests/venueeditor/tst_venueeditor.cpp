/*
 * Drives the venue editor's top and profile views with synthetic mouse, key, wheel and drop
 * events, and checks what this does to the venue, the scenes and the undo stack. A venue fixture
 * is built afresh for each test row, elements are added to it, and a view is attached to its
 * application and venue. The tests then act on the view's graphics items and read the result back
 * from the elements themselves. Undo is checked the same way: by the number and text of the steps
 * on a stack, and by the element's state after undoing. Tests of clearing and reading a venue hold
 * guarded pointers to the old items to see when they are destroyed. Local views refer to the
 * fixture, so they have to be gone before it is reset.
 */
#include "SceneEvents.h"
#include "../support/NextTurns.h"
#include "VenueEditorFixture.h"
#include "../widgets/WidgetTestSupport.h"
#include "Venue/UI/AbstractRoomObjectView.h"
#include "Venue/UI/CircularPlaneItem.h"
#include "Venue/UI/CuboidItem.h"
#include "Venue/UI/CuboidProfileItem.h"
#include "Venue/UI/CurvedPlaneProfileItem.h"
#include "Venue/UI/EllipsoidalPlaneItem.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/OriginChangeCommand.h"
#include "Venue/UI/ResizeItem.h"
#include "Venue/UI/RoomObjectGroupItem.h"
#include "Venue/UI/RoomEditorView.h"
#include "Venue/UI/RoomObjectScene.h"
#include "Venue/UI/RoomProfileView.h"
#include "Venue/UI/RotationItem.h"
#include "Venue/UI/TrapezoidalPlaneItem.h"
#include "Venue/UI/UnitLabel.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsSceneMouseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QtMath>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <functional>
#include <memory>

namespace
{
// A plane of depth x0..x1 and width y0..y1 at height z (metres).
QList<Point> Rectangle(double x0, double x1, double y0, double y1, double z = 0.0)
{
    // The corner order matters to the callers: indices 0 and 3 are the ends of the front edge at
    // x0, indices 1 and 2 those of the back edge at x1. Rectangle(0, 10, -5, 5) gives (0, 5), (10,
    // 5), (10, -5), (0, -5). The tests expect a plane made from it to have its origin in the
    // middle of the front edge, here (0, 0).
    return {Point(x0, y1, z), Point(x1, y1, z), Point(x1, y0, z), Point(x0, y0, z)};
}

using TestSupport::Drag;
using TestSupport::Screen;
using TestSupport::SendMouse;

// The top view of the fixture's venue with its rulers, shown at a fixed
// size, on the fixture's application as the page sets it up.
struct TopView
{
    // Wires rulers, undo stack and application to the view before the venue is set, then resets
    // the view. The profile tests keep the same order of stack, application and venue. The fixture
    // is held by reference through its application and venue, so it has to outlive this object.
    explicit TopView(TestSupport::VenueEditorFixture& fixture)
    {
        VenueManager* venue = fixture.Venue();
        // The layout belongs to the frame, and adding the rulers and the view to it makes them
        // children of the frame as well. Row 0 holds the horizontal ruler above the view, column 0
        // the vertical ruler beside it.
        auto* layout = new QGridLayout(&frame);
        layout->addWidget(&horizontal, 0, 1);
        layout->addWidget(&vertical, 1, 0);
        layout->addWidget(&view, 1, 1);
        // These minimums fix the thickness of the rulers. Their lengths come from the layout, and
        // the grid step depends on those lengths.
        horizontal.setMinimumHeight(20);
        vertical.setMinimumWidth(50);
        for (UnitLabel* label : {&horizontal, &vertical})
            label->SetApplication(&fixture.project.application);
        view.SetApplication(&fixture.project.application);
        view.SetHorizontalUnitLabel(&horizontal);
        view.SetVerticalUnitLabel(&vertical);
        view.SetUndoStack(&stack);
        view.SetVenueManager(venue);
        view.Reset();
        // The frame stays hidden here, and a hidden widget is laid out in full only when it is
        // shown. Tests that depend on real widget sizes, such as those of the grid step, show the
        // frame and wait until it is exposed.
        frame.resize(800, 600);
    }

    // The element's item with its handles made, as a shown item has them.
    TrapezoidalPlaneItem* Item(const RoomObject* element) const
    {
        // Making the handles here lets a test take hold of a resize or rotation handle without
        // selecting the item first. A test about when handles come into being has to use
        // ItemAsMade instead. Null is passed on for the caller to check.
        TrapezoidalPlaneItem* item = ItemAsMade(element);
        if (item)
            item->EnsureSubItems();
        return item;
    }

    // Leaves the item as the view made it, without forcing its handles. The result is null for a
    // null element, for an element without an item in this view, and for an item of another kind
    // such as a cuboid's.
    TrapezoidalPlaneItem* ItemAsMade(const RoomObject* element) const
    {
        return element ? dynamic_cast<TrapezoidalPlaneItem*>(view.GetRoomObjectItem(*element)) : nullptr;
    }

    // The order of these members matters. They are destroyed from last to first, so the view and
    // the rulers leave the frame before the frame would delete its children, which are members and
    // not heap objects. The stack comes first and so outlives the view that was given a pointer to
    // it.
    QUndoStack stack;
    QWidget frame;
    UnitLabel horizontal;
    UnitLabel vertical;
    RoomEditorView view;
};

// The element's item of the kind with its handles made, as a shown item
// has them.
template <class Item>
Item* ShownItem(const AbstractRoomObjectView& view, const RoomObject& element)
{
    // The same element has items of different classes in the two views, for example CuboidItem in
    // the top view and CuboidProfileItem in the profile. Asking for the wrong class for a view
    // gives null, not a failure, so callers check the result before relying on it.
    auto* item = dynamic_cast<Item*>(view.GetRoomObjectItem(element));
    if (item)
        item->EnsureSubItems();
    return item;
}

// The items of the elements in each view, view by view.
QList<QPointer<AbstractRoomObjectItem>> ItemsOf(
    const QList<const AbstractRoomObjectView*>& views, const QList<RoomObject*>& elements)
{
    // The guarded pointers turn null when their items are destroyed, which lets a test watch the
    // destruction without touching freed memory. An element without an item adds a null entry, so
    // the list's size is always views times elements; tests check the entries before they act.
    QList<QPointer<AbstractRoomObjectItem>> items;
    for (const AbstractRoomObjectView* view : views)
        for (const RoomObject* element : elements)
            items << view->GetRoomObjectItem(*element);
    return items;
}
} // namespace

// Qt Test runs each private slot as a test, once for each row of the slot with the same name and
// the ending _data, with init and cleanup around every row. A new test therefore needs nothing but
// a slot, plus a _data slot if it has rows. The toolkit fixture lasts for the whole run, while the
// venue fixture lasts for a single row, so no element or preference set in it carries over.
class TestVenueEditor : public QObject
{
    Q_OBJECT

private:
    TestSupport::ToolkitFixture m_toolkit;
    // Declared after the toolkit fixture and so destroyed before it, should a fixture still be
    // there at the end of the run.
    std::unique_ptr<TestSupport::VenueEditorFixture> m_fixture;

private slots:
    // A QSignalSpy can record an argument only if its type is known to Qt's meta-type system, so
    // the list type is registered once before any test connects a spy.
    void initTestCase() { qRegisterMetaType<QList<RoomObject*>>(); }

    void init()
    {
        m_fixture = std::make_unique<TestSupport::VenueEditorFixture>();
        // Handle drags read the keyboard's modifiers: none is held now,
        // whatever key events a test before sent.
        QWidget keys;
        // Qt keeps the modifiers of the last key event it handled as application-wide state. A
        // click on a plain key without modifiers sets that state to none. Without it, a Ctrl or
        // Alt event sent by an earlier test could turn a plain handle drag into one with a
        // modifier.
        QTest::keyClick(&keys, Qt::Key_Escape);
        QCOMPARE(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
    }

    // Runs after the test function has returned, when its local views are already destroyed, so
    // the venue goes last. It also runs after a failed check, because a failing QVERIFY or
    // QCOMPARE just returns from the test function.
    void cleanup() { m_fixture.reset(); }

    // Clearing the venue takes all items out of both views in one step;
    // the multi-selection keeps an item, and new elements get theirs.
    void clearingTheVenueEmptiesTheScenesAtOnce()
    {
        QList<RoomObject*> elements;
        for (int i = 0; i < 20; ++i)
            elements << m_fixture->AddCuboid(QStringLiteral("box %1").arg(i), 1, 1, 1, Point(i, 0, 0));
        // Two of the boxes become members of a group, so the clear has to deal with nested items
        // as well as with those that stand in the scene by themselves.
        m_fixture->Group({elements.at(0), elements.at(1)});
        TopView top(*m_fixture);
        RoomProfileView profile;
        profile.SetApplication(&m_fixture->project.application);
        profile.SetVenueManager(m_fixture->Venue());
        // Taken before the clear, since afterwards the elements in the list can no longer be asked
        // for. With 20 boxes and two views the list holds 40 pointers, and each has to be set now,
        // or the later check for null would prove nothing.
        const QList<QPointer<AbstractRoomObjectItem>> items = ItemsOf({&top.view, &profile}, elements);
        for (const auto& item : items)
            QVERIFY(item);
        m_fixture->Venue()->Clear();
        // Gone at once, not left for the event loop one by one.
        for (const auto& item : qAsConst(items))
            QVERIFY(!item);
        const QList<AbstractRoomObjectView*> views = {&top.view, &profile};
        for (const AbstractRoomObjectView* view : views)
        {
            // Counts the room object items without a parent item. Handles are no room object items
            // and group members have a parent, so neither gets into the list; what remains is one
            // entry for each element that stands in the scene on its own.
            QList<RoomObject*> left;
            for (QGraphicsItem* item : view->GetRoomObjectScene()->items())
                if (auto* element = dynamic_cast<AbstractRoomObjectItem*>(item); element && !item->parentItem())
                    left << element->GetRoomObject();
            QCOMPARE(left, QList<RoomObject*>{m_fixture->Venue()->GetMultiselectionGroupObject()});
        }
        // The element is added after the clear, with both views still attached, to show that they
        // go on following the venue.
        RoomObject* next = m_fixture->AddCuboid(QStringLiteral("next"), 1, 1, 1, Point());
        for (const AbstractRoomObjectView* view : views)
            QVERIFY(view->GetRoomObjectItem(*next));
    }

    // A large venue's clear leaves its items to later turns: the views
    // take empty scenes like theirs at once (the multi-selection's item
    // and new elements' items in them), and the old scenes' items go a
    // part each turn, none one by one. All of them in the clear's turn
    // took a third of a second for a venue of 10 000 planes.
    void clearingALargeVenueReleasesItsItemsInLaterTurns()
    {
        // Three turns' worth of planes in each of two views makes six times ItemsPerTurn items.
        // With at most ItemsPerTurn released in a pass, the release needs six passes or more, so
        // one that went all at once would be noticed.
        constexpr int planes = 3 * RoomObjectScene::ItemsPerTurn;
        QList<RoomObject*> elements;
        for (int i = 0; i < planes; ++i)
            elements << m_fixture->AddPlane(QStringLiteral("tier %1").arg(i), Rectangle(i, i + 1, 0, 10));
        TopView top(*m_fixture);
        RoomProfileView profile;
        profile.SetApplication(&m_fixture->project.application);
        profile.SetVenueManager(m_fixture->Venue());
        const QList<const AbstractRoomObjectView*> views = {&top.view, &profile};
        // Remembered for each view because the scene that replaces the old one has to span the
        // same rectangle, or the visible part would jump when a venue is cleared.
        QList<QRectF> rects;
        for (const AbstractRoomObjectView* view : views)
            rects << view->GetRoomObjectScene()->sceneRect();
        const QList<QPointer<AbstractRoomObjectItem>> items = ItemsOf(views, elements);
        QCOMPARE(items.size(), 2 * planes);
        // The counter is static and goes on counting through all tests, so what matters is the
        // difference from this reading and not the value itself.
        const qint64 removalsBefore = AbstractRoomObjectItem::RemovalsOneByOne();
        QList<QPointer<RoomObjectScene>> oldScenes;
        for (const AbstractRoomObjectView* view : views)
            oldScenes << view->GetRoomObjectScene();
        m_fixture->Venue()->Clear();
        // Counts the old items still alive, over both views. It is called directly after the clear
        // and is then handed to MostGoneInAPass as the measure of progress. It captures the list
        // by reference, so the list has to stay unchanged while the lambda is in use.
        const auto left = [&items] {
            return int(std::count_if(items.begin(), items.end(), [](const auto& item) { return !item.isNull(); }));
        };
        // All old items are still alive at this point, although the views no longer show them.
        // This check fails if the clear releases even one item in its own turn.
        QCOMPARE(left(), 2 * planes);
        for (int i = 0; i < views.size(); ++i)
        {
            // Asked for again after the clear, because the view now has another scene. A scene
            // pointer kept from before would still lead to the old items.
            const RoomObjectScene* scene = views.at(i)->GetRoomObjectScene();
            QCOMPARE(scene->sceneRect(), rects.at(i));
            QList<RoomObject*> shown;
            for (QGraphicsItem* item : scene->items())
                if (auto* element = dynamic_cast<AbstractRoomObjectItem*>(item); element && !item->parentItem())
                    shown << element->GetRoomObject();
            QCOMPARE(shown, QList<RoomObject*>{m_fixture->Venue()->GetMultiselectionGroupObject()});
        }
        // Added while the old items still wait for their release, and looked up once more when
        // they are gone. The release must not take items of the new scene with it.
        RoomObject* next = m_fixture->AddCuboid(QStringLiteral("next"), 1, 1, 1, Point());
        for (const AbstractRoomObjectView* view : views)
            QVERIFY(view->GetRoomObjectItem(*next));
        // Each pass of the event loop: the old items gone since the last.
        int mostInAPass = 0;
        // The limit applies to both views together, as the count covers the items of both. If each
        // view released a full part in the same pass, the most gone in a pass would be twice
        // ItemsPerTurn and the next check would fail.
        QVERIFY(TestSupport::MostGoneInAPass(left, mostInAPass));
        QVERIFY2(mostInAPass <= RoomObjectScene::ItemsPerTurn,
            qPrintable(QStringLiteral("%1 items released in a pass").arg(mostInAPass)));
        QCOMPARE(AbstractRoomObjectItem::RemovalsOneByOne() - removalsBefore, 0);
        for (const AbstractRoomObjectView* view : views)
            QVERIFY(view->GetRoomObjectItem(*next));
        // The old scenes go with their last items.
        for (const QPointer<RoomObjectScene>& scene : qAsConst(oldScenes))
            QTRY_VERIFY(!scene);
    }

    // A venue read over a large one replaces it in time linear in their
    // sizes: the items of the old elements leave both views together
    // before the old elements go, rather than each through the scene,
    // which then held the new venue's items too.
    void replacingTheVenueReleasesItsItemsTogether()
    {
        // Large enough to tell linear from quadratic work in the count of visits: one walk over
        // the venue is 400 visits, while a walk for each element would be 160 000.
        constexpr int planes = 400;
        for (int i = 0; i < planes; ++i)
            m_fixture->AddPlane(QStringLiteral("tier %1").arg(i), Rectangle(i, i + 1, 0, 10));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("same size.kvjxv"));
        // The file is written from the venue that is then read over, so the old and the new venue
        // have the same number of elements. After the read the count has to be 400 again; 800
        // would mean that the old planes had stayed. Both file calls report success with 0.
        QCOMPARE(m_fixture->project.project.WriteVenueFile(path), 0);
        TopView top(*m_fixture);
        RoomProfileView profile;
        profile.SetApplication(&m_fixture->project.application);
        profile.SetVenueManager(m_fixture->Venue());
        // The items have to be collected before the file is read, as reading replaces the elements
        // they are looked up by.
        const QList<QPointer<AbstractRoomObjectItem>> items =
            ItemsOf({&top.view, &profile}, m_fixture->Venue()->GetRoomObjects(false, false));
        for (const auto& item : items)
            QVERIFY(item);
        const qint64 removalsBefore = AbstractRoomObjectItem::RemovalsOneByOne();
        // Like the removals, the visits are counted over the whole run, so the reading before the
        // file is read is subtracted later.
        const qint64 visitsBefore = VenueManager::Counts().elementsVisited;
        QCOMPARE(m_fixture->project.project.ReadVenueFile(path), 0);
        QCOMPARE(AbstractRoomObjectItem::RemovalsOneByOne() - removalsBefore, 0);
        // Out of the views at once; so many go in later turns.
        for (const auto& item : qAsConst(items))
            QVERIFY(!item
                || (item->scene() != top.view.GetRoomObjectScene() && item->scene() != profile.GetRoomObjectScene()));
        // A few walks over the venue, none for each of its elements.
        const qint64 visits = VenueManager::Counts().elementsVisited - visitsBefore;
        // The bound is 20 times 400, or 8000 visits: room for up to twenty full walks over the
        // venue, and far below the 160 000 of a walk for each element. The message shows the
        // actual number if the check fails.
        QVERIFY2(visits < 20 * planes, qPrintable(QString::number(visits)));
        QCOMPARE(m_fixture->Venue()->GetRoomObjectCount(false), planes);
        TestSupport::EndTurn();
        // QTRY_VERIFY keeps processing events until the condition holds or its time runs out,
        // which gives the releases put off to later turns the chance to run.
        QTRY_VERIFY(std::none_of(items.begin(), items.end(), [](const auto& item) { return !item.isNull(); }));
        QCOMPARE(AbstractRoomObjectItem::RemovalsOneByOne() - removalsBefore, 0);
    }

    // The expected text follows from the number of commands. A single command keeps its own text,
    // while several take the text of the first with three dots added. Without any command nothing
    // may reach the stack, so that row has no text to compare.
    void compactionMakesOneStepOfAnAction_data()
    {
        QTest::addColumn<int>("commands");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("text");
        QTest::newRow("no command leaves the stack alone") << 0 << 0 << QString();
        QTest::newRow("one command keeps its text") << 1 << 1 << QStringLiteral("Move P0");
        QTest::newRow("three commands are one step") << 3 << 1 << QStringLiteral("Move P0...");
    }

    // Commands sent between Begin and End of a compaction are gathered and reach the stack as one
    // step at the end. The three planes have their origins at x = 0, 10 and 20. A row may ask for
    // at most three commands, because each command moves a plane of its own.
    void compactionMakesOneStepOfAnAction()
    {
        QFETCH(int, commands);
        QFETCH(int, steps);
        QFETCH(QString, text);
        QList<TrapezoidalPlane*> planes;
        for (int i = 0; i < 3; ++i)
            planes << m_fixture->AddPlane(QStringLiteral("P%1").arg(i), Rectangle(10 * i, 10 * i + 5, 0, 5));
        TopView top(*m_fixture);
        RoomObjectScene& scene = *top.view.GetRoomObjectScene();
        scene.BeginUndoCommandCompaction();
        scene.BeginUndoCommandCompaction(); // does not nest
        for (int i = 0; i < commands; ++i)
        {
            // The plane is moved first and the command is made afterwards from the old and the new
            // origin, the same order in which a drag works: the element follows the mouse, and the
            // step is recorded later.
            const Point before = planes.at(i)->GetOrigin();
            planes.at(i)->SetOrigin(before + Point(1, 0, 0));
            // The command is made as a child of the scene's current parent command, which exists
            // while a compaction is open. A QUndoCommand deletes its children, so the test does
            // not delete the command itself.
            scene.PropagateEditorCommand(*new OriginChangeCommand(
                *planes.at(i), before, planes.at(i)->GetOrigin(), scene.GetEditorParentCommand()));
        }
        // Nothing may show on the stack while the compaction is open, or the user could undo half
        // an action.
        QCOMPARE(top.stack.count(), 0);
        scene.EndUndoCommandCompaction();
        scene.EndUndoCommandCompaction(); // hands nothing over twice
        QCOMPARE(top.stack.count(), steps);
        // A stack without steps has neither a text to compare nor anything to undo.
        if (steps == 0)
            return;
        QCOMPARE(top.stack.text(0), text);
        // One undo has to bring back all the planes moved, not just the last one. Plane i then
        // stands at x = 10 * i again, which also holds for the planes that were not moved in the
        // row with one command.
        top.stack.undo();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(planes.at(i)->GetOrigin().x(), 10.0 * i);
    }

    // The counterpart to the compaction: no parent command exists, so the scene hands the command
    // to the stack directly. QUndoStack::push calls the command's redo at once, here on a plane
    // that has already been moved, so redo has to give the same result when the new origin is
    // already set.
    void aCommandOutsideACompactionIsPushedAtOnce()
    {
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(0, 5, 0, 5));
        TopView top(*m_fixture);
        RoomObjectScene& scene = *top.view.GetRoomObjectScene();
        QVERIFY(!scene.GetEditorParentCommand());
        const Point before = plane->GetOrigin();
        plane->SetOrigin(before + Point(0, 2, 0));
        scene.PropagateEditorCommand(*new OriginChangeCommand(*plane, before, plane->GetOrigin(), m_fixture->Venue()));
        QCOMPARE(top.stack.count(), 1);
        QCOMPARE(top.stack.text(0), QStringLiteral("Move Stage"));
    }

    // An angle exactly between two steps goes to the higher one: 22.5 turns to 45, while -22.5
    // turns to 0 and not to -45. Other angles go to the nearest step: 100 / 45 is about 2.2, so
    // two steps, or 90 degrees. With the fine step, 12.34 / 0.1 is 123.4, so 123 steps, or 12.3
    // degrees.
    void rotationTurnsInSteps_data()
    {
        QTest::addColumn<double>("mouse");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("angle");
        QTest::newRow("22 degrees stays at 0") << 22.0 << 45.0 << 0.0;
        QTest::newRow("22.5 degrees turns to 45") << 22.5 << 45.0 << 45.0;
        QTest::newRow("-22.5 degrees stays at 0") << -22.5 << 45.0 << 0.0;
        QTest::newRow("100 degrees turns to 90") << 100.0 << 45.0 << 90.0;
        QTest::newRow("with Alt 12.34 degrees gives 12.3") << 12.34 << 0.1 << 12.3;
    }

    void rotationTurnsInSteps()
    {
        QFETCH(double, mouse);
        QFETCH(double, step);
        QFETCH(double, angle);
        // qFuzzyCompare compares relative to the size of its arguments and is of no use when one
        // of them is 0. Adding 1 to both sides makes the rows that expect 0 comparable.
        QVERIFY(qFuzzyCompare(1.0 + RotationItem::SteppedAngle(mouse, 0.0, step), 1.0 + angle));
    }

    void rotationHandleDragIsOneUndoStep()
    {
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(0, 10, -5, 5));
        TopView top(*m_fixture);
        // Item makes the handles, so the rotation handle exists before it is asked for.
        TrapezoidalPlaneItem* item = top.Item(plane);
        item->setSelected(true);
        RotationItem* handle = item->GetRotationItem();
        const QPointF at = handle->scenePos();
        // The origin is the centre of the front edge, (0, 0): the mouse goes
        // to the direction of 90 degrees.
        Drag(*top.view.GetRoomObjectScene(), handle, at, QPointF(0.0, 8.0), 4);
        // The angle can be compared with a whole number because a drag without Alt ends on a step
        // of 45 degrees, however the handle lay at the start.
        QCOMPARE(plane->GetRotationZ(), 90.0);
        QCOMPARE(top.stack.count(), 1);
        QCOMPARE(top.stack.text(0), QStringLiteral("Rotate Stage"));
        top.stack.undo();
        QCOMPARE(plane->GetRotationZ(), 0.0);
    }

    // A plane's handles are made at its first selection and show with its
    // selection only, each with its cursor and tip; the yellow marker on
    // the rotation origin shows while the rotation handle is held.
    void handlesShowWithTheSelection()
    {
        // Follows one item through its states: just made, selected for the first time and
        // deselected, selected again, its rotation handle pressed and released, deselected. Each
        // block relies on the state the one before has left, so the order of the blocks cannot be
        // changed.
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(0, 10, -5, 5));
        TopView top(*m_fixture);
        top.frame.show();
        // Taken without forcing the handles. Item would make them here, and the checks that there
        // are none before the first selection would fail.
        TrapezoidalPlaneItem* item = top.ItemAsMade(plane);
        QVERIFY(item);
        QGraphicsScene& scene = *top.view.GetRoomObjectScene();
        // The plane's child items that are not room object items themselves: its resize handles,
        // the rotation handle and, once it exists, the marker. The list is read anew at each call,
        // so it follows what the item adds.
        const auto handles = [item] {
            QList<QGraphicsItem*> own;
            for (QGraphicsItem* child : item->childItems())
                if (!dynamic_cast<AbstractRoomObjectItem*>(child))
                    own << child;
            return own;
        };
        // The marker is recognised by its item type, an ellipse, and counts only while it is
        // visible. A marker that is kept but hidden gives 0.
        const auto markers = [&handles] {
            int count = 0;
            for (QGraphicsItem* child : handles())
                count += child->type() == QGraphicsEllipseItem::Type && child->isVisible() ? 1 : 0;
            return count;
        };
        // Walks the enumeration from the top left to the bottom right value and so relies on these
        // values being consecutive. A type without a handle would add a null pointer to the list.
        const auto resizeHandles = [item] {
            QList<ResizeItem*> own;
            for (int type = ResizeItem::ResizeItemTopLeft; type <= ResizeItem::ResizeItemBottomRight; ++type)
                own << item->GetResizeItem(ResizeItem::ResizeItemType(type));
            return own;
        };
        // None until the item is first selected; then eight resize handles
        // and the rotation handle, all hidden as it leaves the selection.
        QCOMPARE(handles().size(), 0);
        QVERIFY(!item->GetRotationItem());
        // The counter goes up once for an item's whole set of handles, not once for each handle:
        // the first selection makes nine of them and raises it by 1. It is static, hence the
        // reading beforehand.
        const qint64 made = AbstractRoomObjectItem::SubItemsMade();
        item->setSelected(true);
        item->setSelected(false);
        QCOMPARE(AbstractRoomObjectItem::SubItemsMade(), made + 1);
        QCOMPARE(handles().size(), 9);
        for (QGraphicsItem* child : handles())
            QVERIFY(!child->isVisible());
        // All four corners have the vertical cursor because dragging a plane's corner changes the
        // length of its edge across the depth; the mouse's x is ignored there. Only the two middle
        // handles at the front and back show the horizontal one.
        const std::pair<ResizeItem::ResizeItemType, Qt::CursorShape> cursors[] = {
            {ResizeItem::ResizeItemTopLeft, Qt::SizeVerCursor}, {ResizeItem::ResizeItemTopRight, Qt::SizeVerCursor},
            {ResizeItem::ResizeItemBottomLeft, Qt::SizeVerCursor},
            {ResizeItem::ResizeItemBottomRight, Qt::SizeVerCursor},
            {ResizeItem::ResizeItemMiddleLeft, Qt::SizeHorCursor},
            {ResizeItem::ResizeItemMiddleRight, Qt::SizeHorCursor},
            {ResizeItem::ResizeItemTopCenter, Qt::SizeVerCursor},
            {ResizeItem::ResizeItemBottomCenter, Qt::SizeVerCursor}};
        for (const auto& [type, shape] : cursors)
        {
            ResizeItem* handle = item->GetResizeItem(type);
            QVERIFY(handle);
            QCOMPARE(handle->cursor().shape(), shape);
            QCOMPARE(handle->zValue(), 0.0);
        }
        QCOMPARE(item->GetRotationItem()->cursor().shape(), Qt::OpenHandCursor);

        // The second selection shows the handles made by the first. The item and its handles rise
        // from z 0 to 1, which puts them above the items that are not selected, so that a handle
        // over a neighbour can still be reached.
        item->setSelected(true);
        QCOMPARE(item->zValue(), 1.0);
        for (ResizeItem* handle : resizeHandles())
        {
            QVERIFY(handle->isVisible());
            QCOMPARE(handle->zValue(), 1.0);
        }
        QVERIFY(item->GetRotationItem()->isVisible());
        QCOMPARE(item->GetResizeItem(ResizeItem::ResizeItemTopLeft)->toolTip(),
            QStringLiteral("P1 (front, use ALT key to manipulate independently)"));
        QCOMPARE(
            item->GetResizeItem(ResizeItem::ResizeItemMiddleLeft)->toolTip(), QStringLiteral("P0 (front, center)"));
        QCOMPARE(markers(), 0);

        RotationItem* rotation = item->GetRotationItem();
        const QPointF at = rotation->scenePos();
        // Just a press at the handle's own place, without a move, so that the marker is seen while
        // the plane has not been turned. The test has to send the release itself before it goes
        // on.
        TestSupport::SendMouse(
            scene, rotation, QEvent::GraphicsSceneMousePress, at, at, TestSupport::Screen(at), TestSupport::Screen(at));
        QCOMPARE(markers(), 1);
        for (QGraphicsItem* child : handles())
            if (child->type() == QGraphicsEllipseItem::Type)
            {
                QCOMPARE(child->zValue(), 2.0);
                // A child's position is counted in the coordinates of its parent item, so the
                // rotation origin, (0, 0) in the scene, has to be mapped into the plane's item
                // before the two can be compared.
                QCOMPARE(child->pos(), item->mapFromScene(QPointF(0.0, 0.0)));
            }
        TestSupport::SendMouse(scene, rotation, QEvent::GraphicsSceneMouseRelease, at, at, TestSupport::Screen(at),
            TestSupport::Screen(at));
        QCOMPARE(markers(), 0);

        item->setSelected(false);
        QCOMPARE(item->zValue(), 0.0);
        for (QGraphicsItem* child : handles())
        {
            QVERIFY(!child->isVisible());
            // The marker stays a child after its first use, hidden like the rest, and keeps one
            // level above the handles: 2 over 1 while the plane is selected, 1 over 0 when it is
            // not.
            QCOMPARE(child->zValue(), child->type() == QGraphicsEllipseItem::Type ? 1.0 : 0.0);
        }
    }

    // A key press moves by 0.1 m, or by a tenth of a foot, 0.03048 m, in an imperial project. Ctrl
    // or a repeating key makes the step ten times as large: 1 m, or one foot of 0.3048 m. The
    // venue's y axis points up on the screen, so Up is positive and Down negative.
    void arrowKeysStepInTheProjectsUnit_data()
    {
        QTest::addColumn<bool>("imperial");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<QPointF>("moved");
        QTest::newRow("left, metric") << false << int(Qt::Key_Left) << Qt::KeyboardModifiers() << false
                                      << QPointF(-0.1, 0);
        QTest::newRow("up with Ctrl, metric")
            << false << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << QPointF(0, 1);
        QTest::newRow("right repeating, metric")
            << false << int(Qt::Key_Right) << Qt::KeyboardModifiers() << true << QPointF(1, 0);
        QTest::newRow("down, imperial") << true << int(Qt::Key_Down) << Qt::KeyboardModifiers() << false
                                        << QPointF(0, -0.03048);
        QTest::newRow("left with Ctrl, imperial")
            << true << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << QPointF(-0.3048, 0);
    }

    void arrowKeysStepInTheProjectsUnit()
    {
        QFETCH(bool, imperial);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, repeat);
        QFETCH(QPointF, moved);
        m_fixture->SetImperial(imperial);
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(0, 10, -5, 5));
        TopView top(*m_fixture);
        TrapezoidalPlaneItem* item = top.Item(plane);
        item->setSelected(true);
        const Point before = plane->GetOrigin();
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), repeat);
        // The event goes through the scene straight to the item, so the result does not depend on
        // which window or item has the keyboard focus.
        top.view.GetRoomObjectScene()->sendEvent(item, &press);
        // Compared with a tolerance and as a difference, because steps such as 0.03048 are not
        // exact in binary, and because a comparison relative to an expected 0 would allow no
        // rounding at all.
        QVERIFY(std::abs(plane->GetOrigin().x() - before.x() - moved.x()) < 1e-9);
        QVERIFY(std::abs(plane->GetOrigin().y() - before.y() - moved.y()) < 1e-9);
        QCOMPARE(top.stack.count(), 1);
        QCOMPARE(top.stack.text(0), QStringLiteral("Move Stage"));
        top.stack.undo();
        QCOMPARE(plane->GetOrigin(), before);
    }

    // The names in this column choose the branch in the test. A name that matches none of the
    // first three runs the rotation, so a new gesture needs a branch as well as a row.
    void aLockedElementBlocksEveryGesture_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("arrow key") << QStringLiteral("key");
        QTest::newRow("mouse drag") << QStringLiteral("drag");
        QTest::newRow("handle drag") << QStringLiteral("handle");
        QTest::newRow("rotation") << QStringLiteral("rotation");
    }

    // One locked element is enough to stop a move of the whole selection, the unlocked plane
    // included. Key and mouse drag are tried with an unlocked and a locked plane selected
    // together; the two handle gestures act on a single plane, which is then locked itself.
    void aLockedElementBlocksEveryGesture()
    {
        QFETCH(QString, gesture);
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(0, 10, -5, 5));
        TrapezoidalPlane* locked = m_fixture->AddPlane(QStringLiteral("Locked"), Rectangle(20, 30, -5, 5));
        locked->SetLocked(true);
        TopView top(*m_fixture);
        RoomObjectScene& scene = *top.view.GetRoomObjectScene();
        TrapezoidalPlaneItem* item = top.Item(plane);
        item->setSelected(true);
        top.Item(locked)->setSelected(true);
        // Both corners and origin are kept, since a gesture may change either of them: a move
        // shifts the origin, while a resize changes the corners and can shift the origin too.
        const QList<Point> corners = plane->GetPoints();
        const Point origin = plane->GetOrigin();
        if (gesture == QLatin1String("key"))
        {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
            scene.sendEvent(item, &press);
        }
        else if (gesture == QLatin1String("drag"))
            Drag(scene, item, QPointF(5, 0), QPointF(7, 3), 3);
        else if (gesture == QLatin1String("handle"))
        {
            // The handle press deselects the others; lock the plane itself.
            plane->SetLocked(true);
            ResizeItem* handle = item->GetResizeItem(ResizeItem::ResizeItemTopRight);
            Drag(scene, handle, handle->scenePos(), handle->scenePos() + QPointF(0, 3), 3);
        }
        else
        {
            // As with the resize handle, a lock on the other plane would not show anything here,
            // so the plane that is turned has to be the locked one.
            plane->SetLocked(true);
            RotationItem* handle = item->GetRotationItem();
            Drag(scene, handle, handle->scenePos(), QPointF(0, 8), 3);
        }
        QCOMPARE(plane->GetOrigin(), origin);
        QCOMPARE(plane->GetPoints(), corners);
        QCOMPARE(plane->GetRotationZ(), 0.0);
        // A blocked gesture leaves no step behind, not even an empty one. This differs from a
        // corner drag that a plane's type refuses, which is still recorded.
        QCOMPARE(top.stack.count(), 0);
    }

    // The cursors repeat every 180 degrees in sectors of 45. Counting horizontal as 0, rising as
    // 45, vertical as 90 and falling as 135, the rows fit the sum of mode and angle: vertical at
    // 135 gives 225, which is 45, the rising diagonal. Falling at 200 gives 335, which is 155 and
    // still in the falling sector up to 157.5. Rising at 150 gives 195, which is 15, horizontal.
    void handleCursorFollowsItsSector_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("angle");
        QTest::addColumn<int>("cursor");
        QTest::newRow("horizontal at 0") << int(ResizeItem::ResizeModeHorizontal) << 0.0 << int(Qt::SizeHorCursor);
        QTest::newRow("horizontal at 90") << int(ResizeItem::ResizeModeHorizontal) << 90.0 << int(Qt::SizeVerCursor);
        QTest::newRow("horizontal at 45") << int(ResizeItem::ResizeModeHorizontal) << 45.0 << int(Qt::SizeBDiagCursor);
        QTest::newRow("boundary 22.5 is the first sector")
            << int(ResizeItem::ResizeModeHorizontal) << 22.5 << int(Qt::SizeHorCursor);
        QTest::newRow("vertical at 135") << int(ResizeItem::ResizeModeVertical) << 135.0 << int(Qt::SizeBDiagCursor);
        QTest::newRow("falling diagonal at 200")
            << int(ResizeItem::ResizeModeFallingDiagonal) << 200.0 << int(Qt::SizeFDiagCursor);
        QTest::newRow("-30 is stored as 150")
            << int(ResizeItem::ResizeModeRisingDiagonal) << -30.0 << int(Qt::SizeHorCursor);
        QTest::newRow("none shows the arrow") << int(ResizeItem::ResizeModeNone) << 0.0 << int(Qt::ArrowCursor);
    }

    void handleCursorFollowsItsSector()
    {
        QFETCH(int, mode);
        QFETCH(double, angle);
        QFETCH(int, cursor);
        // The handle stands alone, without a parent item or a scene. Its cursor follows from mode,
        // angle and lock alone, which is all this test sets.
        ResizeItem handle(ResizeItem::ResizeItemTopLeft, nullptr);
        handle.SetResizeMode(ResizeItem::ResizeMode(mode));
        handle.SetAngle(angle);
        QCOMPARE(int(handle.cursor().shape()), cursor);
        // The lock overrides mode and angle: whatever cursor the row expects, a locked handle
        // shows the plain arrow.
        handle.SetLocked(true);
        QCOMPARE(int(handle.cursor().shape()), int(Qt::ArrowCursor));
    }

    // The corner is pulled from y = 5 to y = 7, which makes the 10 m edge 12 m long in both rows.
    // Without Alt the 2 m are shared between the two ends, giving 6 and -6. With Alt they all go
    // to the grabbed corner, giving 7 while the other end stays at -5.
    void cornerDragResizesItsEdge_data()
    {
        QTest::addColumn<bool>("alt");
        QTest::addColumn<double>("p1y");
        QTest::addColumn<double>("p4y");
        QTest::newRow("without Alt both ends move 1 m") << false << 6.0 << -6.0;
        QTest::newRow("with Alt only the grabbed corner moves") << true << 7.0 << -5.0;
    }

    void cornerDragResizesItsEdge()
    {
        QFETCH(bool, alt);
        QFETCH(double, p1y);
        QFETCH(double, p4y);
        // A front edge 10 m long, from y = -5 to y = 5.
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Floor"), Rectangle(0, 20, -5, 5));
        TopView top(*m_fixture);
        TrapezoidalPlaneItem* item = top.Item(plane);
        ResizeItem* p1 = item->GetResizeItem(ResizeItem::ResizeItemTopLeft);
        QCOMPARE(p1->scenePos(), QPointF(0, 5));
        item->SetSymmetricResize(!alt);
        // Asks for the corners that the movement would give, without a drag. The plane itself is
        // not changed by the test, so its own mapping can still be used to turn the returned
        // corners into venue coordinates.
        const QList<Point> points = item->CalculatePointsFromItemMovement(*p1, QPointF(0.7, 7));
        // Indices 0 and 3 are the two ends of the front edge, the one that the top left handle
        // belongs to.
        const QList<Point> global{plane->MapToGlobal(points.at(0)), plane->MapToGlobal(points.at(3))};
        QCOMPARE(global.at(0).y(), p1y);
        QCOMPARE(global.at(1).y(), p4y);
        QCOMPARE(global.at(0).x(), 0.0); // the mouse's x is ignored
        QCOMPARE(global.at(0).y() - global.at(1).y(), alt ? 12.0 : 12.0);
    }

    void handleDragIsOneUndoStepThatUndoesCompletely()
    {
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Floor"), Rectangle(0, 20, -5, 5));
        TopView top(*m_fixture);
        TrapezoidalPlaneItem* item = top.Item(plane);
        item->setSelected(true);
        // Corners are stored relative to the plane's origin, so an undo that brought back the
        // corners but not the origin would leave the plane in the wrong place. That is why both
        // are compared.
        const QList<Point> before = plane->GetPoints();
        const Point origin = plane->GetOrigin();
        ResizeItem* back = item->GetResizeItem(ResizeItem::ResizeItemTopRight);
        Drag(*top.view.GetRoomObjectScene(), back, back->scenePos(), back->scenePos() + QPointF(0, 2), 4);
        QVERIFY(plane->GetPoints() != before);
        QCOMPARE(top.stack.count(), 1);
        QCOMPARE(top.stack.text(0), QStringLiteral("Resize Floor"));
        top.stack.undo();
        QCOMPARE(plane->GetPoints(), before);
        QCOMPARE(plane->GetOrigin(), origin);
    }

    void aRefusedCornerDragTellsOnce()
    {
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Reflections"), Rectangle(0, 20, -5, 5));
        // The plane's type is what makes this corner drag refused; nothing else about the plane is
        // unusual.
        plane->SetPlaneType(kelvon::Venue::EarlyReflectionsArea);
        TopView top(*m_fixture);
        TrapezoidalPlaneItem* item = top.Item(plane);
        item->setSelected(true);
        const QList<Point> before = plane->GetPoints();
        // The application keeps a list of the message boxes shown, and the number before the drag
        // is subtracted. The drag sends several moves, and each of them would be refused, but the
        // user must get a single message for the whole drag.
        const int boxes = m_fixture->project.application.m_messageBoxes.size();
        ResizeItem* p1 = item->GetResizeItem(ResizeItem::ResizeItemTopLeft);
        Drag(*top.view.GetRoomObjectScene(), p1, p1->scenePos(), p1->scenePos() + QPointF(0, 3), 5);
        QCOMPARE(m_fixture->project.application.m_messageBoxes.size(), boxes + 1);
        QCOMPARE(plane->GetPoints(), before);
        // The end of the drag still records it, unchanged.
        QCOMPARE(top.stack.count(), 1);
        QCOMPARE(top.stack.text(0), QStringLiteral("Resize Reflections"));
    }

    // Three planes, two of them selected: dragging one of the selected planes has to take the
    // other along and leave the third where it is. The single undo step carries the name of the
    // first plane, with three dots for the rest.
    void dragsMoveTheSelectionInOneStep()
    {
        TrapezoidalPlane* first = m_fixture->AddPlane(QStringLiteral("First"), Rectangle(0, 10, -5, 5));
        TrapezoidalPlane* second = m_fixture->AddPlane(QStringLiteral("Second"), Rectangle(20, 30, -5, 5));
        TrapezoidalPlane* third = m_fixture->AddPlane(QStringLiteral("Third"), Rectangle(40, 50, -5, 5));
        TopView top(*m_fixture);
        for (const TrapezoidalPlane* plane : {first, second})
            top.Item(plane)->setSelected(true);
        const Point thirdOrigin = third->GetOrigin();
        SendMouse(*top.view.GetRoomObjectScene(), top.Item(first), QEvent::GraphicsSceneMousePress, QPointF(5, 0),
            QPointF(5, 0), Screen(QPointF(5, 0)), Screen(QPointF(5, 0)), Qt::ControlModifier);
        // The pointer moves by (0.123, 0.456) from the press at (5, 0). Rounded to centimetres
        // this is (0.12, 0.46), so the first plane ends at (0.12, 0.46) and the second at (20.12,
        // 0.46).
        const QPointF to(5.123, 0.456);
        SendMouse(*top.view.GetRoomObjectScene(), top.Item(first), QEvent::GraphicsSceneMouseMove, to, QPointF(5, 0),
            Screen(to), Screen(QPointF(5, 0)));
        SendMouse(*top.view.GetRoomObjectScene(), top.Item(first), QEvent::GraphicsSceneMouseRelease, to, to,
            Screen(to), Screen(to));
        // Origins rounded to centimetres.
        QCOMPARE(first->GetOrigin(), Point(0.12, 0.46, 0));
        QCOMPARE(second->GetOrigin(), Point(20.12, 0.46, 0));
        QCOMPARE(third->GetOrigin(), thirdOrigin);
        QCOMPARE(top.stack.count(), 1);
        QCOMPARE(top.stack.text(0), QStringLiteral("Move First..."));
        top.stack.undo();
        QCOMPARE(first->GetOrigin(), Point(0, 0, 0));
        QCOMPARE(second->GetOrigin(), Point(20, 0, 0));
    }

    // The scene position under the mouse can change while the mouse itself rests, for example when
    // the view scrolls. The move is judged by the screen position, so such an event must neither
    // shift the plane nor snap it.
    void aMoveWithoutScreenMovementMovesNothing()
    {
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(0, 10, -5, 5));
        // Its front edge is half a metre from the back edge of the dragged plane. With snapping
        // on, a move that was taken seriously would have a corner close enough to catch.
        TrapezoidalPlane* other = m_fixture->AddPlane(QStringLiteral("Other"), Rectangle(10.5, 20, -5, 5));
        Q_UNUSED(other);
        TopView top(*m_fixture);
        RoomObjectScene& scene = *top.view.GetRoomObjectScene();
        scene.SetPlaneItemSnappingEnabled(true);
        TrapezoidalPlaneItem* item = top.Item(plane);
        const QPoint still(50, 0);
        // Press, move and release all report the same screen point, while the scene position goes
        // from x = 5 to x = 6.
        SendMouse(scene, item, QEvent::GraphicsSceneMousePress, QPointF(5, 0), QPointF(5, 0), still, still);
        SendMouse(scene, item, QEvent::GraphicsSceneMouseMove, QPointF(6, 0), QPointF(5, 0), still, still);
        QCOMPARE(plane->GetOrigin(), Point(0, 0, 0));
        SendMouse(scene, item, QEvent::GraphicsSceneMouseRelease, QPointF(6, 0), QPointF(6, 0), still, still);
        // Without any movement the release must not record a step either.
        QCOMPARE(top.stack.count(), 0);
    }

    void snappingJoinsCornersAndUndoesTheHeightsToo()
    {
        TrapezoidalPlane* dragged = m_fixture->AddPlane(QStringLiteral("Floor"), Rectangle(0, 10, -5, 5));
        // The neighbour's front edge lies 2 m up.
        TrapezoidalPlane* neighbour = m_fixture->AddPlane(QStringLiteral("Tribune"), Rectangle(10.5, 20, -5, 5, 2.0));
        TopView top(*m_fixture);
        RoomObjectScene& scene = *top.view.GetRoomObjectScene();
        TrapezoidalPlaneItem* item = top.Item(dragged);
        item->setSelected(true);
        scene.SetPlaneItemSnappingEnabled(true);
        const QList<Point> before = dragged->GetPoints();
        // The pointer moves the plane by 1 m, which would put its back edge at x = 11. The
        // neighbour's front edge at 10.5 is half a metre away and catches it, so the plane ends up
        // moved by 0.5 m.
        Drag(scene, item, QPointF(5, 0), QPointF(6, 0), 1);
        // The back edge lies on the neighbour's front edge and has taken its
        // height in the venue.
        QCOMPARE(dragged->GetOrigin(), Point(0.5, 0, 0));
        // Index 1 of the dragged plane is the back corner at y = 5, and index 0 of the neighbour
        // the front corner at y = 5: the two that meet. Both are mapped to the venue, because
        // their stored heights are relative to two different planes.
        const Point backUpper = dragged->MapToGlobal(dragged->GetPoints().at(1));
        QCOMPARE(backUpper.z(), neighbour->MapToGlobal(neighbour->GetPoints().at(0)).z());
        QCOMPARE(backUpper.z(), 2.0);
        // The snap changes the origin and the heights of the corners. Both changes go into one
        // step, so a single undo has to bring back the flat plane at its old place.
        QCOMPARE(top.stack.count(), 1);
        QCOMPARE(top.stack.text(0), QStringLiteral("Move Floor..."));
        top.stack.undo();
        QCOMPARE(dragged->GetOrigin(), Point(0, 0, 0));
        QCOMPARE(dragged->GetPoints(), before);
        top.stack.redo();
        // The redo has to set the height again as well, not just the move.
        QCOMPARE(dragged->MapToGlobal(dragged->GetPoints().at(1)).z(), 2.0);
    }

    // A neighbour's corner is caught only within a few pixels: a small
    // plane lying on a large floor moves with the mouse, not to a corner of
    // the floor far away (10 pixels per metre here).
    void snappingCatchesOnlyNearbyCorners_data()
    {
        // The rug's origin starts at (19, 0), the middle of its front edge. Taken at (20, 0) and
        // dragged to (20.5, 0) it goes to 19.5; dragged to (19.5, 0.5) it goes to (18.5, 0.5). The
        // floor's corners are more than 20 m away, some 200 pixels and more, so none of them may
        // catch it.
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<Point>("origin");
        QTest::newRow("half a metre across the floor") << QPointF(20.5, 0) << Point(19.5, 0, 0);
        QTest::newRow("half a metre the other way") << QPointF(19.5, 0.5) << Point(18.5, 0.5, 0);
    }

    void snappingCatchesOnlyNearbyCorners()
    {
        QFETCH(QPointF, to);
        QFETCH(Point, origin);
        m_fixture->AddPlane(QStringLiteral("Floor"), Rectangle(0, 40, -15, 15));
        TrapezoidalPlane* rug = m_fixture->AddPlane(QStringLiteral("Rug"), Rectangle(19, 21, -1, 1));
        TopView top(*m_fixture);
        RoomObjectScene& scene = *top.view.GetRoomObjectScene();
        TrapezoidalPlaneItem* item = top.Item(rug);
        item->setSelected(true);
        scene.SetPlaneItemSnappingEnabled(true);
        Drag(scene, item, QPointF(20, 0), to, 1);
        // The tolerance of 2 cm leaves room for rounding the origin to centimetres, yet is far too
        // small for a jump to a corner of the floor to pass.
        QVERIFY2((rug->GetOrigin() - origin).Length() < 0.02,
            qPrintable(QStringLiteral("(%1, %2)").arg(rug->GetOrigin().x()).arg(rug->GetOrigin().y())));
    }

    // The scale is in pixels per metre, with 0.14 and 6500 as its ends. A zoom that would leave
    // this range is refused as a whole and not cut to the limit, so the scale stays exactly as it
    // was. At a limit the other direction still works: 0.14 * 1.02 is applied.
    void zoomStaysWithinItsLimits_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("applied");
        QTest::newRow("zoom in inside the limits") << 10.0 << 1.02 << true;
        QTest::newRow("zoom out at the outermost scale is refused") << 0.14 << 1 / 1.02 << false;
        QTest::newRow("zoom in at the outermost scale") << 0.14 << 1.02 << true;
        QTest::newRow("zoom in at the innermost scale is refused") << 6500.0 << 1.02 << false;
        QTest::newRow("zoom out at the innermost scale") << 6500.0 << 1 / 1.02 << true;
    }

    void zoomStaysWithinItsLimits()
    {
        QFETCH(double, scale);
        QFETCH(double, factor);
        QFETCH(bool, applied);
        TopView top(*m_fixture);
        // The vertical scale is negative because the venue's y axis points up and the widget's
        // points down. The horizontal factor, m11, is the one compared afterwards.
        top.view.setTransform(QTransform::fromScale(scale, -scale));
        top.view.Zoom(factor);
        QCOMPARE(top.view.transform().m11(), applied ? scale * factor : scale);
    }

    // The same wheel turn is sent in both rows, and only the preference differs. At a scale of 10
    // a notch forward gives 10.2, or about 9.8 when the direction is reversed.
    void wheelZoomFollowsThePreference_data()
    {
        QTest::addColumn<bool>("backZoomsOut");
        QTest::addColumn<double>("factor");
        QTest::newRow("a notch forward zooms in") << true << 1.02;
        QTest::newRow("reversed, a notch forward zooms out") << false << 1 / 1.02;
    }

    void wheelZoomFollowsThePreference()
    {
        QFETCH(bool, backZoomsOut);
        QFETCH(double, factor);
        m_fixture->project.application.GetPreferences()->SetScrollBackToZoomOut(backZoomsOut);
        TopView top(*m_fixture);
        top.view.setTransform(QTransform::fromScale(10, -10));
        QSignalSpy selected(&top.view, &AbstractRoomObjectView::Selected);
        // An angle delta of 120 is one notch of an ordinary wheel, and a positive value is a turn
        // away from the user. The pixel delta is left empty, as it is with a mouse wheel.
        QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        // A scroll area gets its wheel events through its viewport, so the event is sent there and
        // not to the view itself.
        QCoreApplication::sendEvent(top.view.viewport(), &wheel);
        QVERIFY(qFuzzyCompare(top.view.transform().m11(), 10 * factor));
        // Using the wheel over a view also announces that view as the selected one, once for the
        // notch.
        QCOMPARE(selected.count(), 1);
    }

    void gridStepIsTheFinestThatFits()
    {
        m_fixture->AddArenaPlanes();
        TopView top(*m_fixture);
        top.frame.show();
        // The step is worked out from the length of the rulers, which they get when the frame is
        // laid out and shown. Measured earlier, the result would depend on their sizes before the
        // layout.
        QVERIFY(QTest::qWaitForWindowExposed(&top.frame));
        top.view.SetDefaultView();
        const double step = top.view.GetGridSize();
        const QList<double>& grids = AbstractRoomObjectView::AvailableGrids();
        QCOMPARE(grids.size(), 13);
        QVERIFY(grids.contains(step));
        const QRectF visible = top.view.mapToScene(top.view.viewport()->rect()).boundingRect();
        // Each axis has a finest step of its own at which the labels of its ruler still fit. The
        // view uses the larger of the two, so that both rulers share one grid.
        QCOMPARE(step, std::max(top.view.CalculateScaleX(visible), top.view.CalculateScaleY(visible)));
        // The next finer step would crowd one of the rulers.
        const int finer = grids.indexOf(step) - 1;
        QVERIFY(finer >= 0);
        // The width of a label with a minus sign and one decimal at the right end of the visible
        // part stands for the space that each label needs.
        const double w = top.view.fontMetrics().horizontalAdvance(
            QStringLiteral("-%1 m").arg(visible.left() + visible.width(), 0, 'f', 1));
        const double lineHeight = top.view.fontMetrics().height();
        // A ruler that shows L metres at step g carries L / g + 1 labels. With 40 m at a step of 2
        // m these are 21 labels; at 50 pixels each they need 1050 pixels, too much for a ruler of
        // 750. It is enough that one of the two rulers is too short, as the step is shared.
        QVERIFY(top.horizontal.width() <= (visible.width() / grids.at(finer) + 1) * w
            || top.vertical.height() <= (visible.height() / grids.at(finer) + 1) * lineHeight);
        QCOMPARE(top.horizontal.GetGridSize(), step);
        QCOMPARE(top.vertical.GetGridSize(), step);
    }

    void gridStepFollowsTheRulersWhenTheyAreLaidOutLast()
    {
        // A layout may size the view before its rulers: the step must follow
        // the rulers' own length once they get it.
        m_fixture->AddArenaPlanes();
        TopView top(*m_fixture);
        top.frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top.frame));
        top.view.SetDefaultView();
        const double wide = top.view.GetGridSize();
        // Only the ruler changes its size, not the view. At a quarter of the length fewer labels
        // fit, so the step has to become coarser, and the view has to take this up from the
        // ruler's resize alone.
        top.horizontal.resize(top.horizontal.width() / 4, top.horizontal.height());
        const QRectF visible = top.view.mapToScene(top.view.viewport()->rect()).boundingRect();
        // The expected step is worked out after the resize for the same visible part, so the
        // comparison with the view's own step shows whether the view has updated it.
        const double narrow = std::max(top.view.CalculateScaleX(visible), top.view.CalculateScaleY(visible));
        QVERIFY(narrow > wide);
        QCOMPARE(top.view.GetGridSize(), narrow);
        QCOMPARE(top.horizontal.GetGridSize(), narrow);
    }

    // The margin is 10 m on each side. For the plane from x 0 to 30 and y -12 to 12 this gives a
    // left end of -10 and a width of 30 + 20 = 50, and a lower end of -22 and a height of 24 + 20
    // = 44.
    void sceneSpansTheVenueWithAMargin_data()
    {
        QTest::addColumn<bool>("withPlane");
        QTest::addColumn<QRectF>("topRect");
        QTest::newRow("an empty venue spans 10 m each way") << false << QRectF(-10, -10, 20, 20);
        QTest::newRow("x 0-30, y -12-12") << true << QRectF(-10, -22, 50, 44);
    }

    void sceneSpansTheVenueWithAMargin()
    {
        QFETCH(bool, withPlane);
        QFETCH(QRectF, topRect);
        if (withPlane)
            m_fixture->AddPlane(QStringLiteral("Floor"), Rectangle(0, 30, -12, 12));
        TopView top(*m_fixture);
        QCOMPARE(top.view.sceneRect(), topRect);
        RoomProfileView profile;
        profile.SetApplication(&m_fixture->project.application);
        profile.SetVenueManager(m_fixture->Venue());
        profile.Reset();
        // The two views share the venue's x axis, so left end and width have to agree. The
        // profile's vertical axis is the height, which is why the rest of the rectangle is not
        // compared.
        QCOMPARE(profile.sceneRect().left(), topRect.left());
        QCOMPARE(profile.sceneRect().width(), topRect.width());
    }

    void droppedElementsLandWhereTheyAreDropped()
    {
        // Neither view creates anything here; their drop origins are what
        // the creation takes.
        struct Top : RoomEditorView
        {
            using RoomEditorView::GetDroppedRoomObjectOrigin;
        } top;
        // The local types do no more than make the views' method accessible through a using
        // declaration, so the test can call it with an event of its own.
        struct Profile : RoomProfileView
        {
            using RoomProfileView::GetDroppedRoomObjectOrigin;
        } profile;
        // Both views get the same size, scene rectangle and scale, 10 pixels per metre with the y
        // axis pointing up, so the same scene point can be used for both.
        for (QGraphicsView* view : {static_cast<QGraphicsView*>(&top), static_cast<QGraphicsView*>(&profile)})
        {
            view->resize(400, 300);
            view->setSceneRect(-10, -10, 20, 20);
            view->setTransform(QTransform::fromScale(10, -10));
            view->centerOn(0, 0);
        }
        // Widget positions are whole pixels, so mapping there and back loses up to a pixel, or 0.1
        // m at this scale. This is where the tolerance of the comparisons comes from.
        const QPoint at = top.mapFromScene(QPointF(4.2, 1.5));
        QDropEvent dropTop(at, Qt::CopyAction, nullptr, Qt::LeftButton, Qt::NoModifier);
        const Point inTop = top.GetDroppedRoomObjectOrigin(dropTop);
        // In the top view a drop sets x and y, and the element lands on the floor at height 0.
        QVERIFY(std::abs(inTop.x() - 4.2) < 0.1 && std::abs(inTop.y() - 1.5) < 0.1 && inTop.z() == 0.0);
        QDropEvent dropProfile(
            profile.mapFromScene(QPointF(4.2, 1.5)), Qt::CopyAction, nullptr, Qt::LeftButton, Qt::NoModifier);
        // In the profile the vertical axis is the height: a drop at 1.5 sets z, while y, which
        // cannot be seen in this view, becomes 0.
        const Point inProfile = profile.GetDroppedRoomObjectOrigin(dropProfile);
        QVERIFY(std::abs(inProfile.x() - 4.2) < 0.1 && inProfile.y() == 0.0 && std::abs(inProfile.z() - 1.5) < 0.1);
    }

    // Snapping goes on only if Alt is pressed alone and one element is selected. A second selected
    // element or a held Shift key leaves it off, as the last two rows show.
    void altSwitchesSnappingWithOneSelection_data()
    {
        QTest::addColumn<int>("selected");
        // Held besides the Alt key pressed; a key event of a modifier key
        // reports its own modifier as Qt's QKeyEvent::modifiers() does.
        QTest::addColumn<Qt::KeyboardModifiers>("alsoHeld");
        QTest::addColumn<bool>("on");
        QTest::newRow("Alt with one selected") << 1 << Qt::KeyboardModifiers() << true;
        QTest::newRow("Alt with two selected") << 2 << Qt::KeyboardModifiers() << false;
        QTest::newRow("Shift and Alt leave it") << 1 << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    }

    void altSwitchesSnappingWithOneSelection()
    {
        QFETCH(int, selected);
        QFETCH(Qt::KeyboardModifiers, alsoHeld);
        QFETCH(bool, on);
        m_fixture->AddArenaPlanes();
        TopView top(*m_fixture);
        const QList<RoomObject*> elements = m_fixture->Venue()->GetRoomObjects(true, false);
        // The elements are selected in the venue's order. Item returns null for anything but a
        // trapezoidal plane, so the first elements of the arena have to be such planes.
        for (int i = 0; i < selected; ++i)
            top.Item(elements.at(i))->setSelected(true);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, alsoHeld);
        QCoreApplication::sendEvent(&top.view, &press);
        QCOMPARE(top.view.GetRoomObjectScene()->IsPlaneItemSnappingEnabled(), on);
        // Releasing another key while Alt is still held must not end the snapping, nor start it in
        // the rows where it is off.
        QKeyEvent stillAlt(QEvent::KeyRelease, Qt::Key_Shift, Qt::AltModifier | Qt::ShiftModifier);
        QCoreApplication::sendEvent(&top.view, &stillAlt);
        QCOMPARE(top.view.GetRoomObjectScene()->IsPlaneItemSnappingEnabled(), on);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendEvent(&top.view, &release);
        // After Alt is released snapping is off in every row, so it cannot stay on for the next
        // drag by accident.
        QVERIFY(!top.view.GetRoomObjectScene()->IsPlaneItemSnappingEnabled());
    }

    void aSelectionFromOutsideSelectsExactlyThoseItems()
    {
        m_fixture->AddArenaPlanes();
        TopView top(*m_fixture);
        const QList<RoomObject*> elements = m_fixture->Venue()->GetRoomObjects(true, false);
        // Counts the view's reports of a changed selection. A view that reported again for the
        // same selection could keep others that follow it busy for nothing, so the second, equal
        // call has to stay silent.
        QSignalSpy changed(&top.view, &AbstractRoomObjectView::RoomObjectSelectionChanged);
        top.view.SetSelectedRoomObjects({elements.at(1)});
        QCOMPARE(top.view.GetRoomObjectScene()->GetSelectedRoomObjects(), QList<RoomObject*>{elements.at(1)});
        QCOMPARE(changed.count(), 1);
        top.view.SetSelectedRoomObjects({elements.at(1)});
        QCOMPARE(changed.count(), 1); // nothing changed, nothing sent
    }

    // The box is 4 m long from x = 0 and 2 m wide about y = 0, so the top left handle is at (0, 1)
    // and the opposite corner at (4, -1). Pulling the handle to (-1, 2) gives length 5 and width
    // 3. The origin, the middle of the front edge, moves to x = -1 and y = (2 - 1) / 2 = 0.5.
    void cuboidCornerDragKeepsTheOppositeCorner()
    {
        Cuboid* box = m_fixture->AddCuboid(QStringLiteral("Desk"), 4, 2, 1, Point(0, 0, 0));
        TopView top(*m_fixture);
        auto* item = ShownItem<CuboidItem>(top.view, *box);
        QVERIFY(item);
        item->setSelected(true);
        ResizeItem* corner = item->GetResizeItem(ResizeItem::ResizeItemTopLeft);
        QCOMPARE(corner->scenePos(), QPointF(0, 1));
        // Kept as a value before the drag, because the handle is a live item whose position would
        // otherwise be compared with itself.
        const QPointF opposite = item->GetResizeItem(ResizeItem::ResizeItemBottomRight)->scenePos();
        Drag(*top.view.GetRoomObjectScene(), corner, corner->scenePos(), corner->scenePos() + QPointF(-1, 1), 2);
        QCOMPARE(box->GetLength(), 5.0);
        QCOMPARE(box->GetWidth(), 3.0);
        QCOMPARE(box->GetOrigin(), Point(-1, 0.5, 0));
        QCOMPARE(item->GetResizeItem(ResizeItem::ResizeItemBottomRight)->scenePos(), opposite);
        QCOMPARE(top.stack.count(), 1);
        QCOMPARE(top.stack.text(0), QStringLiteral("Resize Desk"));
        top.stack.undo();
        QCOMPARE(box->GetLength(), 4.0);
        QCOMPARE(box->GetWidth(), 2.0);
        QCOMPARE(box->GetOrigin(), Point(0, 0, 0));
    }

    // The parts are bits: 1 is the end at x = l, 2 the -y side, 4 the end at x = 0 and 8 the +y
    // side. The viewer looks from -y. Turns between -90 and 90 degrees show the -y side, larger
    // ones the +y side; a positive turn shows the end at x = 0, a negative one the end at x = l.
    // At a multiple of 90 a single face is seen, and angles beyond half a turn count as the equal
    // angle within it.
    void cuboidProfileShowsTheFacesTurnedToTheViewer_data()
    {
        QTest::addColumn<double>("rotation");
        QTest::addColumn<int>("parts");
        QTest::newRow("0: the -y side") << 0.0 << 2;
        QTest::newRow("30: the -y side and the x = 0 end") << 30.0 << (2 | 4);
        QTest::newRow("-120: the x = l end and the +y side") << -120.0 << (1 | 8);
        QTest::newRow("90: the x = 0 end") << 90.0 << 4;
        QTest::newRow("-89: the -y side and the x = l end") << -89.0 << (1 | 2);
        QTest::newRow("190 as -170") << 190.0 << (1 | 8);
        QTest::newRow("-350 as 10") << -350.0 << (2 | 4);
        QTest::newRow("180: the +y side") << 180.0 << 8;
    }

    void cuboidProfileShowsTheFacesTurnedToTheViewer()
    {
        QFETCH(double, rotation);
        QFETCH(int, parts);
        QCOMPARE(CuboidProfileItem::SolidParts(rotation), parts);
    }

    void cuboidProfileDashesOnlyHiddenEdges()
    {
        Cuboid* box = m_fixture->AddCuboid(QStringLiteral("Desk"), 4, 2, 1, Point(0, 0, 0));
        box->SetRotationZ(30);
        RoomProfileView profile;
        profile.SetApplication(&m_fixture->project.application);
        profile.SetVenueManager(m_fixture->Venue());
        auto* item = ShownItem<CuboidProfileItem>(profile, *box);
        QVERIFY(item);
        // Each face turned to the viewer is drawn with its four edges: two faces at 30 degrees
        // give 8 solid lines, the single face at 0 degrees gives 4 and leaves nothing to dash.
        QCOMPARE(item->GetSolidLines().size(), 8);
        QCOMPARE(item->GetDashedLines().size(), 2);
        // The rotation is changed on the cuboid alone. The item has to rebuild its lines from that
        // change, as the test does not touch it in between.
        box->SetRotationZ(0);
        QCOMPARE(item->GetSolidLines().size(), 4);
        QCOMPARE(item->GetDashedLines().size(), 0);
    }

    // The box stands from z = 1 to z = 3, and dragging the bottom must leave the top at 3, so z
    // and height add up to 3 in both rows. Raised by 0.5 m it starts at 1.5 and is 1.5 m high.
    // Raised by 3 m the edge would reach 4, beyond the top, so it stops at 3 with a height of 0.
    void cuboidBottomHandleMovesTheBottomEdge_data()
    {
        QTest::addColumn<double>("raise");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("z");
        QTest::newRow("0.5 m up") << 0.5 << 1.5 << 1.5;
        QTest::newRow("past the top stops there") << 3.0 << 0.0 << 3.0;
    }

    void cuboidBottomHandleMovesTheBottomEdge()
    {
        QFETCH(double, raise);
        QFETCH(double, height);
        QFETCH(double, z);
        Cuboid* box = m_fixture->AddCuboid(QStringLiteral("Riser"), 4, 2, 2, Point(0, 0, 1));
        RoomProfileView profile;
        QUndoStack stack;
        profile.SetUndoStack(&stack);
        profile.SetApplication(&m_fixture->project.application);
        profile.SetVenueManager(m_fixture->Venue());
        auto* item = ShownItem<CuboidProfileItem>(profile, *box);
        item->setSelected(true);
        ResizeItem* bottom = item->GetHandle(ResizeItem::ResizeItemBottomLeft);
        // In the profile the scene's y coordinate is the height in the venue, so the bottom handle
        // lies at the origin's z.
        QCOMPARE(bottom->scenePos().y(), 1.0);
        Drag(*profile.GetRoomObjectScene(), bottom, bottom->scenePos(), bottom->scenePos() + QPointF(0, raise), 3);
        QCOMPARE(box->GetHeight(), height);
        QCOMPARE(box->GetOrigin().z(), z);
        QCOMPARE(stack.count(), 1);
        QCOMPARE(stack.text(0), QStringLiteral("Change height of Riser"));
        stack.undo();
        QCOMPARE(box->GetHeight(), 2.0);
        QCOMPARE(box->GetOrigin().z(), 1.0);
    }

    // The ring runs from 4 to 6 along its major axis, so it is 2 m thick. Linked, both radii move
    // together: outward by 1 gives 5 and 7, and far inward stops at 0 and 2. With Alt one radius
    // moves alone and stops at the other, at 4 or at 6. An inner radius pulled out while linked
    // also stops at the old outer radius of 6, which puts the outer one at 8.
    void arcRadiusDragKeepsTheRingOrStopsAtTheInner_data()
    {
        QTest::addColumn<bool>("alt");
        QTest::addColumn<bool>("outer");
        QTest::addColumn<double>("move");
        QTest::addColumn<double>("innerA");
        QTest::addColumn<double>("outerA");
        QTest::newRow("outer out 1 m, linked") << false << true << 1.0 << 5.0 << 7.0;
        QTest::newRow("outer in, linked, stops at inner 0") << false << true << -10.0 << 0.0 << 2.0;
        QTest::newRow("outer in, Alt, stops at inner") << true << true << -10.0 << 4.0 << 4.0;
        QTest::newRow("inner out, Alt, stops at outer") << true << false << 5.0 << 6.0 << 6.0;
        QTest::newRow("inner out, linked, ring moves out") << false << false << 5.0 << 6.0 << 8.0;
        QTest::newRow("inner in, linked, stops at the origin") << false << false << -10.0 << 0.0 << 2.0;
    }

    void arcRadiusDragKeepsTheRingOrStopsAtTheInner()
    {
        QFETCH(bool, alt);
        QFETCH(bool, outer);
        QFETCH(double, move);
        QFETCH(double, innerA);
        QFETCH(double, outerA);
        // Turned by 30 degrees: the handle moves along the turned x axis only.
        CircularPlane* plane = m_fixture->AddArc(QStringLiteral("Arc"), 4, 6, 3, 5, 0, 90, Point(1, 2, 0));
        plane->SetRotationZ(30.0);
        TopView top(*m_fixture);
        auto* item = ShownItem<CircularPlaneItem>(top.view, *plane);
        QVERIFY(item);
        ResizeItem* handle = outer ? item->GetOuterRadiusAItem() : item->GetInnerRadiusAItem();
        // The plane's major axis as a unit vector in the scene, about (0.87, 0.5), and the
        // direction across it. The handles are expected on this axis, at 6 m and 4 m from the
        // plane's origin at (1, 2).
        const double angle = qDegreesToRadians(30.0);
        const QPointF axis(std::cos(angle), std::sin(angle));
        const QPointF sideways(-axis.y(), axis.x());
        QVERIFY(QLineF(handle->scenePos(), QPointF(1, 2) + (outer ? 6.0 : 4.0) * axis).length() < 1e-9);
        // The pointer is also moved 0.7 m across the axis. This part has to be dropped, as the
        // handle can move only along the axis; without it the test would not notice a handle that
        // follows the pointer freely.
        const QPointF to = handle->scenePos() + move * axis + 0.7 * sideways;
        const QPointF previous = handle->scenePos();
        // The steps of a handle drag, done one by one: ask for the allowed position, put the
        // handle there, then let the item carry the change over to the plane. The last step works
        // from the handle's position at that moment and from the previous one, so the order has to
        // be kept. The modifier is passed directly, without any key event.
        const QPointF allowed = item->CalculateItemPosition(*handle, to, alt ? Qt::AltModifier : Qt::NoModifier);
        handle->setPos(item->mapFromScene(allowed));
        item->MoveRelatedItems(*handle, previous);
        QVERIFY(qAbs(plane->GetInnerRadiusA() - innerA) < 1e-9);
        QVERIFY(qAbs(plane->GetOuterRadiusA() - outerA) < 1e-9);
        // The minor axis has radii of its own, which a drag on the major axis must leave alone,
        // even when linked.
        QCOMPARE(plane->GetInnerRadiusB(), 3.0);
        QCOMPARE(plane->GetOuterRadiusB(), 5.0);
    }

    // The number is an index into the test's array of handles, so the rows and that array have to
    // stay in the same order. Both span handles record their step with the same text.
    void arcHandleDragIsOneUndoStep_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("text");
        QTest::newRow("outer A") << 0 << "Change radius of major axis of Arc";
        QTest::newRow("inner B") << 1 << "Change radius of minor axis of Arc";
        QTest::newRow("span") << 2 << "Change span angle of Arc";
        QTest::newRow("start span") << 3 << "Change span angle of Arc";
    }

    void arcHandleDragIsOneUndoStep()
    {
        QFETCH(int, role);
        QFETCH(QString, text);
        CircularPlane* plane = m_fixture->AddArc(QStringLiteral("Arc"), 4, 6, 3, 5, 30, 120);
        TopView top(*m_fixture);
        auto* item = ShownItem<CircularPlaneItem>(top.view, *plane);
        item->setSelected(true);
        ResizeItem* handles[] = {
            item->GetOuterRadiusAItem(), item->GetInnerRadiusBItem(), item->GetSpanItem(), item->GetStartSpanItem()};
        ResizeItem* handle = handles[role];
        const QPointF from = handle->scenePos();
        // Outward for the radii, a turn of the span ends by 20 degrees.
        QPointF to = from * 1.2;
        // The radius handles are simply moved 20 percent further from the origin, for example the
        // outer one from 6 to 7.2. The span handles have to keep their distance and turn about the
        // origin instead.
        if (role >= 2)
        {
            // QLineF counts angles counter-clockwise for a y axis that points down. In the venue y
            // points up, so taking 20 degrees from the line's angle turns the end by +20 degrees
            // in the venue. The end goes from 150 to 170 and the start from 30 to 10, which makes
            // the span 160.
            const QLineF ray(QPointF(0, 0), from);
            QLineF turned = ray;
            turned.setAngle(ray.angle() + (role == 2 ? -20.0 : 20.0));
            to = turned.p2();
        }
        Drag(*top.view.GetRoomObjectScene(), handle, from, to, 4);
        QCOMPARE(top.stack.count(), 1);
        QCOMPARE(top.stack.text(0), text);
        if (role == 2)
        {
            // The end followed the pointer, the start moved the other way.
            QVERIFY(qAbs(plane->GetSpanAngle() - 160.0) < 1e-6);
            QVERIFY(qAbs(plane->GetStartSpanAngle() - 10.0) < 1e-6);
        }
        top.stack.undo();
        // All four radii and both angles are compared after the undo whichever handle was dragged,
        // because linked handles change more than the value they stand for.
        QCOMPARE(plane->GetInnerRadiusA(), 4.0);
        QCOMPARE(plane->GetOuterRadiusA(), 6.0);
        QCOMPARE(plane->GetInnerRadiusB(), 3.0);
        QCOMPARE(plane->GetOuterRadiusB(), 5.0);
        QVERIFY(qAbs(plane->GetSpanAngle() - 120.0) < 1e-9);
        QVERIFY(qAbs(plane->GetStartSpanAngle() - 30.0) < 1e-9);
    }

    // The arc runs from 30 to 150 degrees, with its centre at 90. Linked, both ends move by the
    // same angle in opposite directions: closing stops after 60 degrees each, at start 90 and span
    // 0, and opening stops at the full 360 after 120 degrees each, with the start at 30 - 120 =
    // -90, given as 270. With Alt one end moves alone; a start pushed past the end stops there, at
    // 150 with span 0.
    void arcSpanHandlesTurnTheEnds_data()
    {
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<double>("turn");
        QTest::addColumn<double>("newStart");
        QTest::addColumn<double>("newSpan");
        QTest::newRow("linked end closes at the centre") << false << false << -100.0 << 90.0 << 0.0;
        QTest::newRow("linked end opens fully") << false << false << 170.0 << 270.0 << 360.0;
        QTest::newRow("linked start follows") << true << false << 20.0 << 50.0 << 80.0;
        QTest::newRow("Alt end alone") << false << true << 20.0 << 30.0 << 140.0;
        QTest::newRow("Alt start alone") << true << true << 20.0 << 50.0 << 100.0;
        QTest::newRow("Alt start past the end stops at span 0") << true << true << 150.0 << 150.0 << 0.0;
    }

    void arcSpanHandlesTurnTheEnds()
    {
        QFETCH(bool, start);
        QFETCH(bool, alt);
        QFETCH(double, turn);
        QFETCH(double, newStart);
        QFETCH(double, newSpan);
        CircularPlane* plane = m_fixture->AddArc(QStringLiteral("Arc"), 4, 6, 4, 6, 30, 120);
        TopView top(*m_fixture);
        auto* item = ShownItem<CircularPlaneItem>(top.view, *plane);
        ResizeItem* handle = start ? item->GetStartSpanItem() : item->GetSpanItem();
        const QPointF previous = handle->scenePos();
        // A turn about the origin, counter-clockwise in the venue.
        QLineF ray(QPointF(0, 0), previous);
        // The turn is subtracted because QLineF angles grow the other way round in a scene whose y
        // axis points up.
        ray.setAngle(ray.angle() - turn);
        const QPointF allowed = item->CalculateItemPosition(*handle, ray.p2(), alt ? Qt::AltModifier : Qt::NoModifier);
        handle->setPos(item->mapFromScene(allowed));
        item->MoveRelatedItems(*handle, previous);
        QVERIFY2(qAbs(plane->GetStartSpanAngle() - newStart) < 1e-6,
            qPrintable(QString::number(plane->GetStartSpanAngle())));
        QVERIFY2(qAbs(plane->GetSpanAngle() - newSpan) < 1e-6, qPrintable(QString::number(plane->GetSpanAngle())));
    }

    // The semi-axes start as inner 4 and 3, outer 8 and 6. A corner sets the axis that its end of
    // the span lies on: at 90 degrees that is B, at 180 and 360 it is A, and the distance counts
    // without its sign, so x = -7 gives 7. An inner axis stops at the outer one, hence 8 for a
    // drag to 11. At 120 degrees the end lies on neither axis and the drag changes nothing.
    void superellipseCornerDragsSetTheSemiAxes_data()
    {
        QTest::addColumn<double>("span");
        QTest::addColumn<int>("corner");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<QList<double>>("axes"); // inner A, inner B, outer A, outer B
        QTest::newRow("quarter, P2 to y 12") << 90.0 << 2 << QPointF(0, 12) << QList<double>{4, 3, 8, 12};
        QTest::newRow("quarter, P3 to x 9") << 90.0 << 3 << QPointF(9, 0) << QList<double>{4, 3, 9, 6};
        QTest::newRow("quarter, P4 past outer stops there") << 90.0 << 4 << QPointF(11, 0) << QList<double>{8, 3, 8, 6};
        QTest::newRow("half, P1 to x -7") << 180.0 << 1 << QPointF(-7, 0) << QList<double>{7, 3, 8, 6};
        QTest::newRow("full, P2 to x 10") << 360.0 << 2 << QPointF(10, 0) << QList<double>{4, 3, 10, 6};
        QTest::newRow("span 120, P1 stays") << 120.0 << 1 << QPointF(-2, 5) << QList<double>{4, 3, 8, 6};
    }

    void superellipseCornerDragsSetTheSemiAxes()
    {
        QFETCH(double, span);
        QFETCH(int, corner);
        QFETCH(QPointF, to);
        QFETCH(QList<double>, axes);
        // Turned by 90 degrees about (5, 5): the drag counts in the plane's
        // own frame.
        EllipsoidalPlane* plane =
            m_fixture->AddEllipse(QStringLiteral("Ring"), 4, 8, 3, 6, 0, span, 2.0, Point(5, 5, 0));
        plane->SetRotationZ(90.0);
        TopView top(*m_fixture);
        auto* item = ShownItem<EllipsoidalPlaneItem>(top.view, *plane);
        item->setSelected(true);
        // Indexed by the corner's number, which starts at 1, so the first entry is just a filler.
        // P1 and P2 are the inner and outer corner at the end of the span, P4 and P3 those at its
        // start.
        const ResizeItem::ResizeItemType types[] = {ResizeItem::ResizeItemNone, ResizeItem::ResizeItemTopLeft,
            ResizeItem::ResizeItemTopRight, ResizeItem::ResizeItemBottomRight, ResizeItem::ResizeItemBottomLeft};
        ResizeItem* handle = item->GetResizeItem(types[corner]);
        // Turns the target from the plane's frame into the scene: a rotation by 90 degrees takes
        // (x, y) to (-y, x), and the plane's origin is added. The target (0, 12) becomes (-12, 0)
        // and then (-7, 5).
        const QPointF scene = QPointF(5, 5) + QPointF(-to.y(), to.x());
        Drag(*top.view.GetRoomObjectScene(), handle, handle->scenePos(), scene, 2);
        QCOMPARE(QList<double>({plane->GetInnerA(), plane->GetInnerB(), plane->GetOuterA(), plane->GetOuterB()}), axes);
        // A step is recorded in every row, also in the one where the semi-axes stay as they were.
        QCOMPARE(top.stack.count(), 1);
        QCOMPARE(top.stack.text(0), QStringLiteral("Resize Ring"));
        top.stack.undo();
        QCOMPARE(QList<double>({plane->GetInnerA(), plane->GetInnerB(), plane->GetOuterA(), plane->GetOuterB()}),
            QList<double>({4, 3, 8, 6}));
    }

    // The point (8, 4) is at 0.8 of both semi-axes, 10 and 5. It lies inside if twice the power
    // 0.8^n is at most 1: for n = 2 that is 1.28, outside; for n = 20 about 0.02, inside.
    // Exponents outside the range from 2 to 20 count as its nearer end.
    void superellipseOutlineFollowsItsExponent_data()
    {
        QTest::addColumn<double>("exponent");
        QTest::addColumn<bool>("cornerInside");
        QTest::newRow("2: an ellipse") << 2.0 << false;
        QTest::newRow("20: nearly a rectangle") << 20.0 << true;
        QTest::newRow("beyond 20 as 20") << 50.0 << true;
        QTest::newRow("below 2 as 2") << 1.0 << false;
    }

    void superellipseOutlineFollowsItsExponent()
    {
        QFETCH(double, exponent);
        QFETCH(bool, cornerInside);
        EllipsoidalPlane* plane = m_fixture->AddEllipse(QStringLiteral("Ring"), 0, 10, 0, 5, 0, 90, exponent);
        TopView top(*m_fixture);
        auto* item = ShownItem<EllipsoidalPlaneItem>(top.view, *plane);
        // A point well within the outline for every exponent. It makes sure that the shape is
        // there at all, since an empty shape would also pass the rows that expect the second point
        // outside.
        QVERIFY(item->shape().contains(QPointF(2, 1)));
        QCOMPARE(item->shape().contains(QPointF(8, 4)), cornerInside);
    }

    void superellipseSnapUndoesItsHeightsWithTheMove()
    {
        // The ring's outer end corner (P2, at (0, 8)) lies next to the
        // plane's front corner at (0.5, 7.5), whose edge is 2 m up.
        EllipsoidalPlane* ring = m_fixture->AddEllipse(QStringLiteral("Ring"), 4, 8, 4, 8, 0, 90);
        m_fixture->AddPlane(QStringLiteral("Tribune"), Rectangle(0.5, 10, 7.5, 12, 2.0));
        TopView top(*m_fixture);
        RoomObjectScene& scene = *top.view.GetRoomObjectScene();
        auto* item = ShownItem<EllipsoidalPlaneItem>(top.view, *ring);
        item->setSelected(true);
        scene.SetPlaneItemSnappingEnabled(true);
        // The drag by 1 m puts the ring's corner at (1, 8), half a metre in each direction from
        // the plane's corner at (0.5, 7.5). Joining the two moves the ring from (0, 0) to (0.5,
        // -0.5), and the outer edge takes the plane's height of 2 m.
        Drag(scene, item, QPointF(5, 2), QPointF(6, 2), 1);
        QCOMPARE(ring->GetOrigin(), Point(0.5, -0.5, 0));
        QCOMPARE(ring->GetOuterZ(), 2.0);
        QCOMPARE(top.stack.count(), 1);
        top.stack.undo();
        QCOMPARE(ring->GetOrigin(), Point(0, 0, 0));
        QCOMPARE(ring->GetOuterZ(), 0.0);
    }

    // The outer edge lies 3 m up in each row, but reaches that height in different ways: through
    // the plane's own origin in the first two, and through 1 m of its own plus 2 m of its group in
    // the last. The handle must follow the pointer in venue heights in all three.
    void curvedProfileHandleEndsUnderThePointer_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<bool>("ellipse");
        QTest::newRow("arc raised 3 m") << false << false;
        QTest::newRow("superellipse raised 3 m") << false << true;
        QTest::newRow("arc in a raised group") << true << false;
    }

    void curvedProfileHandleEndsUnderThePointer()
    {
        QFETCH(bool, grouped);
        QFETCH(bool, ellipse);
        // The casts give both branches the common type that the conditional expression needs,
        // since the two kinds of plane are different classes.
        RoomObject* plane = ellipse
            ? static_cast<RoomObject*>(
                m_fixture->AddEllipse(QStringLiteral("Ring"), 4, 8, 4, 8, 0, 90, 2.0, Point(0, 0, 3)))
            : m_fixture->AddArc(QStringLiteral("Ring"), 4, 8, 4, 8, 0, 90, Point(0, 0, grouped ? 1 : 3));
        RoomObject* group = nullptr;
        if (grouped)
        {
            // Just the height is changed; x and y are taken over from the group, which got its
            // origin when the elements were grouped.
            group = m_fixture->Group({plane});
            group->SetOrigin(Point(group->GetOrigin().x(), group->GetOrigin().y(), 2.0));
        }
        QUndoStack stack;
        RoomProfileView profile;
        profile.SetUndoStack(&stack);
        profile.SetApplication(&m_fixture->project.application);
        profile.SetVenueManager(m_fixture->Venue());
        CurvedPlaneProfileItem* item = nullptr;
        // Looks for the item by its class among all items of the scene. The venue holds a single
        // curved plane, so there is one match, whether it stands alone or inside the group's item.
        for (QGraphicsItem* candidate : profile.GetRoomObjectScene()->items())
            if (auto* curved = dynamic_cast<CurvedPlaneProfileItem*>(candidate))
                item = curved;
        QVERIFY(item);
        // A member's handles stand for the edges drawn; the item makes
        // them when first selected alone.
        item->EnsureSubItems();
        // A member cannot be selected by itself, so for the grouped plane the group is selected
        // instead.
        if (group)
            profile.GetRoomObjectItem(*group)->setSelected(true);
        else
            item->setSelected(true);
        ResizeItem* outer = item->GetOuterHeightItem();
        // The outer edge is drawn at the venue height 3 m.
        QVERIFY(qAbs(outer->scenePos().y() - 3.0) < 1e-9);
        // The pointer also moves 0.3 m sideways. The heights checked afterwards depend on the 2 m
        // upwards alone: 3 + 2 = 5.
        const QPointF from = outer->scenePos();
        Drag(*profile.GetRoomObjectScene(), outer, from, from + QPointF(0.3, 2.0), 2);
        QVERIFY(qAbs(outer->scenePos().y() - 5.0) < 1e-9);
        QVERIFY(qAbs(item->GetSolidLines().at(1).p1().y() - item->mapFromScene(QPointF(0, 5)).y()) < 1e-9);
        QCOMPARE(stack.count(), 1);
        QCOMPARE(stack.text(0),
            ellipse ? QStringLiteral("Change upper Z of Ring") : QStringLiteral("Change back Z of Ring"));
        stack.undo();
        // The handle's position is read from the item again, so this shows that the item follows
        // the undo and not just the plane's values.
        QVERIFY(qAbs(outer->scenePos().y() - 3.0) < 1e-9);
    }

    // The steps are those of the top view, 0.1 m or a tenth of a foot, but they apply to the
    // height here. Left and Right have nothing to move in the profile, so both heights stay the
    // same.
    void curvedProfileArrowKeysMoveBothHeights_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("imperial");
        QTest::addColumn<double>("change");
        QTest::newRow("Up") << int(Qt::Key_Up) << false << 0.1;
        QTest::newRow("Down, imperial") << int(Qt::Key_Down) << true << -0.03048;
        QTest::newRow("Left changes nothing") << int(Qt::Key_Left) << false << 0.0;
    }

    void curvedProfileArrowKeysMoveBothHeights()
    {
        QFETCH(int, key);
        QFETCH(bool, imperial);
        QFETCH(double, change);
        m_fixture->SetImperial(imperial);
        CircularPlane* plane = m_fixture->AddArc(QStringLiteral("Arc"), 4, 8, 4, 8, 0, 90);
        // Inner and outer edge get different heights, 0 and 2 m, so that a key which moved one of
        // them, or set both to one value, would be noticed.
        plane->SetOuterZ(2.0);
        QUndoStack stack;
        RoomProfileView profile;
        profile.SetUndoStack(&stack);
        profile.SetApplication(&m_fixture->project.application);
        profile.SetVenueManager(m_fixture->Venue());
        AbstractRoomObjectItem* item = profile.GetRoomObjectItem(*plane);
        item->setSelected(true);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        profile.GetRoomObjectScene()->sendEvent(item, &press);
        QVERIFY(qAbs(plane->GetInnerZ() - change) < 1e-12);
        QVERIFY(qAbs(plane->GetOuterZ() - 2.0 - change) < 1e-12);
        // Left and Right still record the (empty) move.
        QCOMPARE(stack.count(), 1);
        QCOMPARE(stack.text(0), QStringLiteral("Move Arc"));
        stack.undo();
        QCOMPARE(plane->GetInnerZ(), 0.0);
        QCOMPARE(plane->GetOuterZ(), 2.0);
    }

    // The inner and the outer edge are solid in each row, and the two radial ends make the
    // difference. A quarter from 0 shows both of them solid, 4 lines in all; a quarter from 270
    // hides the one at its start, so 3 solid and 1 dashed. In a full ring both ends fall on the
    // same place and are drawn once, solid.
    void curvedProfileDrawsFacingEndsSolid_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("span");
        QTest::addColumn<int>("solid");
        QTest::addColumn<int>("dashed");
        QTest::newRow("quarter from 0: the end lies left, both ends solid") << 0.0 << 90.0 << 4 << 0;
        QTest::newRow("quarter from 270: the start edge hidden") << 270.0 << 90.0 << 3 << 1;
        QTest::newRow("full ring: one radial edge, no dashed copy") << 0.0 << 360.0 << 3 << 0;
    }

    void curvedProfileDrawsFacingEndsSolid()
    {
        QFETCH(double, start);
        QFETCH(double, span);
        QFETCH(int, solid);
        QFETCH(int, dashed);
        CircularPlane* plane = m_fixture->AddArc(QStringLiteral("Arc"), 4, 8, 4, 8, start, span);
        plane->SetOuterZ(2.0);
        RoomProfileView profile;
        profile.SetApplication(&m_fixture->project.application);
        profile.SetVenueManager(m_fixture->Venue());
        auto* item = ShownItem<CurvedPlaneProfileItem>(profile, *plane);
        QVERIFY(item);
        QCOMPARE(item->GetSolidLines().size(), solid);
        QCOMPARE(item->GetDashedLines().size(), dashed);
    }

    void groupMovesRoundedAndScalesByItsHandles()
    {
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Floor"), Rectangle(-4, 6, -2, 2));
        RoomObjectGroup* group = m_fixture->Group({plane});
        // The group gets an origin other than the venue's, so the test would notice if the item
        // mixed up the group's own coordinates with those of the scene.
        group->SetOrigin(Point(1, 2, 0));
        TopView top(*m_fixture);
        auto* item = ShownItem<RoomObjectGroupItem>(top.view, *group);
        QVERIFY(item);
        QVERIFY(item->flags().testFlag(QGraphicsItem::ItemIsSelectable));
        QCOMPARE(item->GetSubRoomObjectsItems().size(), 1);
        // The member's item stays a separate item inside the group's, but cannot be selected, so a
        // click on it acts on the whole group.
        QVERIFY(!item->GetSubRoomObjectsItems().first()->flags().testFlag(QGraphicsItem::ItemIsSelectable));
        item->setSelected(true);
        RoomObjectScene& scene = *top.view.GetRoomObjectScene();
        const QPointF at = item->mapToScene(QPointF(0, 0));
        // The group starts at (1, 2) and is dragged by (0.123, 0.456), which gives (1.123, 2.456),
        // rounded to centimetres (1.12, 2.46).
        Drag(scene, item, at, at + QPointF(0.123, 0.456), 1);
        QCOMPARE(group->GetOrigin(), Point(1.12, 2.46, 0));
        QCOMPARE(top.stack.text(0), QStringLiteral("Move group"));
        // 10 by 4 m: the top-left handle 12 m from the bottom-right one
        // across and 5 m up gives the factors 1.2 and 1.25.
        QCOMPARE(item->GetGroupRect().size(), QSizeF(10, 4));
        ResizeItem* topLeft = item->GetResizeItem(ResizeItem::ResizeItemTopLeft);
        // The bottom right corner stays fixed while the top left one is dragged. Placing the
        // target relative to it gives the new size directly, independent of where the move before
        // has left the group.
        const QPointF bottomRight = item->GetResizeItem(ResizeItem::ResizeItemBottomRight)->scenePos();
        Drag(scene, topLeft, topLeft->scenePos(), bottomRight + QPointF(-12, 5), 1);
        QCOMPARE(group->GetScaleFactor(), Point(1.2, 1.25, 1));
        QCOMPARE(top.stack.count(), 2);
        QCOMPARE(top.stack.text(1), QStringLiteral("Scale group."));
        // The member is drawn where the venue puts it (its corner handle,
        // made for the look, stands for the outline's corner).
        const Point corner = plane->MapToGlobal(plane->GetPoints().at(0));
        AbstractRoomObjectItem* member = item->GetSubRoomObjectsItems().first();
        member->EnsureSubItems();
        const QPointF drawn = member->GetResizeItem(ResizeItem::ResizeItemTopLeft)->scenePos();
        QVERIFY(QLineF(drawn, QPointF(corner.x(), corner.y())).length() < 1e-9);
        // Back where it started: still a step.
        ResizeItem* moved = item->GetResizeItem(ResizeItem::ResizeItemTopLeft);
        Drag(scene, moved, moved->scenePos(), moved->scenePos(), 1);
        QCOMPARE(top.stack.count(), 3);
        // The stack holds the move, the scaling and the idle drag. The first undo takes back the
        // idle drag, the second the scaling; the move stays, so only the scale factor is compared.
        top.stack.undo();
        top.stack.undo();
        QCOMPARE(group->GetScaleFactor(), Point(1, 1, 1));
    }

    // An empty group has a rectangle of no size, and a scale factor worked out as new size over
    // old would divide by zero. The resize has to leave the factor at 1 in each direction.
    void aGroupWithoutExtentRefusesTheResize()
    {
        RoomObjectGroup* group = m_fixture->Group({});
        TopView top(*m_fixture);
        auto* item = ShownItem<RoomObjectGroupItem>(top.view, *group);
        QVERIFY(item);
        ResizeItem* corner = item->GetResizeItem(ResizeItem::ResizeItemTopRight);
        // Called directly and not through a drag, so the calculation for the handle is reached
        // whether or not an empty group would show its handles.
        item->ProcessResizeItemMouseMove(*corner, QPointF(5, 5));
        const Point scale = group->GetScaleFactor();
        QVERIFY(std::isfinite(scale.x()) && std::isfinite(scale.y()));
        QCOMPARE(scale, Point(1, 1, 1));
    }

    void groupOfGroupShowsNoResizeHandles()
    {
        TrapezoidalPlane* a = m_fixture->AddPlane(QStringLiteral("A"), Rectangle(0, 4, 0, 4));
        TrapezoidalPlane* b = m_fixture->AddPlane(QStringLiteral("B"), Rectangle(10, 14, 0, 4));
        RoomObjectGroup* inner = m_fixture->Group({a});
        RoomObjectGroup* outer = m_fixture->Group({inner, b});
        TopView top(*m_fixture);
        top.frame.show();
        auto* item = dynamic_cast<RoomObjectGroupItem*>(top.view.GetRoomObjectItem(*outer));
        QVERIFY(item);
        item->setSelected(true);
        // A handle may be missing or may exist and be hidden; both are fine here. The rotation
        // handle, checked below, has to be visible, so a group that holds another group can be
        // turned but not resized.
        for (int type = ResizeItem::ResizeItemTopLeft; type <= ResizeItem::ResizeItemBottomRight; ++type)
            if (ResizeItem* handle = item->GetResizeItem(ResizeItem::ResizeItemType(type)))
                QVERIFY(!handle->isVisible());
        QVERIFY(item->GetRotationItem()->isVisible());
        // The members' items are the group's; none stands in the scene alone.
        QCOMPARE(item->GetSubRoomObjectsItems().size(), 2);
        // Each element's item has to be the outer group's or lie somewhere below it, at any depth:
        // the first plane's item sits inside the inner group's item. The one exception is the item
        // of the multi-selection, which belongs to the scene itself and is recognised by its name.
        for (QGraphicsItem* candidate : top.view.GetRoomObjectScene()->items())
            if (auto* element = dynamic_cast<AbstractRoomObjectItem*>(candidate))
                QVERIFY(element == item || item->isAncestorOf(element)
                    || element->GetRoomObject()->GetName() == QStringLiteral("kelvonMultiselectionRoomObject"));
    }

    void groupingReplacesTheMembersItems()
    {
        QList<RoomObject*> planes;
        for (int i = 0; i < 3; ++i)
            planes << m_fixture->AddPlane(QStringLiteral("P%1").arg(i), Rectangle(10 * i, 10 * i + 5, 0, 5));
        TopView top(*m_fixture);
        // Grouping does not move an item into the group's item but makes a new one for the member.
        // The guarded pointer shows that the old item is really destroyed and not just taken out
        // of the scene.
        QPointer<AbstractRoomObjectItem> before = top.view.GetRoomObjectItem(*planes.first());
        RoomObjectGroup* group = m_fixture->Group(planes);
        // Objects released with deleteLater are destroyed when their deferred delete event is
        // handled. No event loop runs in the test function, so these events are delivered by hand
        // before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(before.isNull());
        auto* item = dynamic_cast<RoomObjectGroupItem*>(top.view.GetRoomObjectItem(*group));
        QVERIFY(item);
        QCOMPARE(item->GetSubRoomObjectsItems().size(), 3);
        // The view has to return the new items under the same elements, each one a child of the
        // group's item.
        for (RoomObject* plane : planes)
            QCOMPARE(top.view.GetRoomObjectItem(*plane)->parentItem(), item);
    }

    void anItemGoesWithItsElement()
    {
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(0, 10, -5, 5));
        TopView top(*m_fixture);
        QVERIFY(top.Item(plane));
        delete plane;
        QVERIFY(!top.view.GetRoomObjectItem(*plane));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Only the (empty) multiselection's item stays.
        const QList<QGraphicsItem*> left = top.view.GetRoomObjectScene()->items();
        for (QGraphicsItem* item : left)
            QVERIFY(!dynamic_cast<TrapezoidalPlaneItem*>(item));
        QVERIFY(top.view.GetRoomObjectItem(*m_fixture->Venue()->GetMultiselectionGroupObject()));
    }
};

// Provides the main function with an application object and runs the slots above. The class with
// Q_OBJECT stands in a source file and not in a header, so its generated code has to be included
// here at the end, after the class is complete.
QTEST_MAIN(TestVenueEditor)
#include "tst_venueeditor.moc"
