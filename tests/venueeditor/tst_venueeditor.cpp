#include "VenueEditorFixture.h"
#include "../widgets/WidgetTestSupport.h"
#include "Venue/UI/AbstractRoomObjectView.h"
#include "Venue/UI/CuboidItem.h"
#include "Venue/UI/CuboidProfileItem.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/OriginChangeCommand.h"
#include "Venue/UI/ResizeItem.h"
#include "Venue/UI/RoomEditorView.h"
#include "Venue/UI/RoomObjectScene.h"
#include "Venue/UI/RoomProfileView.h"
#include "Venue/UI/RotationItem.h"
#include "Venue/UI/TrapezoidalPlaneItem.h"
#include "Venue/UI/UnitLabel.h"

#include <QGraphicsSceneMouseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace
{
// A plane of depth x0..x1 and width y0..y1 at height z (metres).
QList<Point> Rectangle(double x0, double x1, double y0, double y1, double z = 0.0)
{
    return {Point(x0, y1, z), Point(x1, y1, z), Point(x1, y0, z), Point(x0, y0, z)};
}

// A mouse event for the scene: positions in metres, screen positions in
// pixels at 10 pixels per metre unless given.
void SendMouse(QGraphicsScene& scene, QGraphicsItem* target, QEvent::Type type, const QPointF& at, const QPointF& last,
    const QPoint& screen, const QPoint& lastScreen, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    event.setLastScenePos(last);
    event.setScreenPos(screen);
    event.setLastScreenPos(lastScreen);
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setModifiers(modifiers);
    event.setAccepted(false);
    scene.sendEvent(target, &event);
}

QPoint Screen(const QPointF& scene)
{
    return QPoint(qRound(scene.x() * 10), qRound(scene.y() * 10));
}

// Drags target (an item or a handle) from one scene point to another in
// the given number of equal moves.
void Drag(QGraphicsScene& scene, QGraphicsItem* target, const QPointF& from, const QPointF& to, int moves = 1)
{
    SendMouse(scene, target, QEvent::GraphicsSceneMousePress, from, from, Screen(from), Screen(from));
    QPointF last = from;
    for (int i = 1; i <= moves; ++i)
    {
        const QPointF at = from + (to - from) * (double(i) / moves);
        SendMouse(scene, target, QEvent::GraphicsSceneMouseMove, at, last, Screen(at), Screen(last));
        last = at;
    }
    SendMouse(scene, target, QEvent::GraphicsSceneMouseRelease, to, last, Screen(to), Screen(last));
}

// The top view of a venue with its rulers, shown at a fixed size.
struct TopView
{
    explicit TopView(VenueManager* venue)
    {
        auto* layout = new QGridLayout(&frame);
        layout->addWidget(&horizontal, 0, 1);
        layout->addWidget(&vertical, 1, 0);
        layout->addWidget(&view, 1, 1);
        horizontal.setMinimumHeight(20);
        vertical.setMinimumWidth(50);
        view.SetHorizontalUnitLabel(&horizontal);
        view.SetVerticalUnitLabel(&vertical);
        view.SetUndoStack(&stack);
        view.SetVenueManager(venue);
        view.Reset();
        frame.resize(800, 600);
    }

    TrapezoidalPlaneItem* Item(const RoomObject* element) const
    {
        return element ? dynamic_cast<TrapezoidalPlaneItem*>(view.GetRoomObjectItem(*element)) : nullptr;
    }

    QUndoStack stack;
    QWidget frame;
    UnitLabel horizontal;
    UnitLabel vertical;
    RoomEditorView view;
};
} // namespace

class TestVenueEditor : public QObject
{
    Q_OBJECT

private:
    TestSupport::ToolkitFixture m_toolkit;
    std::unique_ptr<TestSupport::VenueEditorFixture> m_fixture;

private slots:
    void initTestCase() { qRegisterMetaType<QList<RoomObject*>>(); }

    void init() { m_fixture = std::make_unique<TestSupport::VenueEditorFixture>(); }

    void cleanup() { m_fixture.reset(); }

    void compactionMakesOneStepOfAnAction_data()
    {
        QTest::addColumn<int>("commands");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("text");
        QTest::newRow("no command leaves the stack alone") << 0 << 0 << QString();
        QTest::newRow("one command keeps its text") << 1 << 1 << QStringLiteral("Move P0");
        QTest::newRow("three commands are one step") << 3 << 1 << QStringLiteral("Move P0...");
    }

    void compactionMakesOneStepOfAnAction()
    {
        QFETCH(int, commands);
        QFETCH(int, steps);
        QFETCH(QString, text);
        QList<TrapezoidalPlane*> planes;
        for (int i = 0; i < 3; ++i)
            planes << m_fixture->AddPlane(QStringLiteral("P%1").arg(i), Rectangle(10 * i, 10 * i + 5, 0, 5));
        TopView top(m_fixture->Venue());
        RoomObjectScene& scene = *top.view.GetRoomObjectScene();
        scene.BeginUndoCommandCompaction();
        scene.BeginUndoCommandCompaction(); // does not nest
        for (int i = 0; i < commands; ++i)
        {
            const Point before = planes.at(i)->GetOrigin();
            planes.at(i)->SetOrigin(before + Point(1, 0, 0));
            scene.PropagateEditorCommand(*new OriginChangeCommand(
                *planes.at(i), before, planes.at(i)->GetOrigin(), scene.GetEditorParentCommand()));
        }
        QCOMPARE(top.stack.count(), 0);
        scene.EndUndoCommandCompaction();
        scene.EndUndoCommandCompaction(); // hands nothing over twice
        QCOMPARE(top.stack.count(), steps);
        if (steps == 0)
            return;
        QCOMPARE(top.stack.text(0), text);
        top.stack.undo();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(planes.at(i)->GetOrigin().x(), 10.0 * i);
    }

    void aCommandOutsideACompactionIsPushedAtOnce()
    {
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(0, 5, 0, 5));
        TopView top(m_fixture->Venue());
        RoomObjectScene& scene = *top.view.GetRoomObjectScene();
        QVERIFY(!scene.GetEditorParentCommand());
        const Point before = plane->GetOrigin();
        plane->SetOrigin(before + Point(0, 2, 0));
        scene.PropagateEditorCommand(*new OriginChangeCommand(*plane, before, plane->GetOrigin(), nullptr));
        QCOMPARE(top.stack.count(), 1);
        QCOMPARE(top.stack.text(0), QStringLiteral("Move Stage"));
    }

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
        QVERIFY(qFuzzyCompare(1.0 + RotationItem::SteppedAngle(mouse, 0.0, step), 1.0 + angle));
    }

    void rotationHandleDragIsOneUndoStep()
    {
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(0, 10, -5, 5));
        TopView top(m_fixture->Venue());
        TrapezoidalPlaneItem* item = top.Item(plane);
        item->setSelected(true);
        RotationItem* handle = item->GetRotationItem();
        const QPointF at = handle->scenePos();
        // The origin is the centre of the front edge, (0, 0): the mouse goes
        // to the direction of 90 degrees.
        Drag(*top.view.GetRoomObjectScene(), handle, at, QPointF(0.0, 8.0), 4);
        QCOMPARE(plane->GetRotationZ(), 90.0);
        QCOMPARE(top.stack.count(), 1);
        QCOMPARE(top.stack.text(0), QStringLiteral("Rotate Stage"));
        top.stack.undo();
        QCOMPARE(plane->GetRotationZ(), 0.0);
    }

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
        TopView top(m_fixture->Venue());
        TrapezoidalPlaneItem* item = top.Item(plane);
        item->setSelected(true);
        const Point before = plane->GetOrigin();
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), repeat);
        top.view.GetRoomObjectScene()->sendEvent(item, &press);
        QVERIFY(std::abs(plane->GetOrigin().x() - before.x() - moved.x()) < 1e-9);
        QVERIFY(std::abs(plane->GetOrigin().y() - before.y() - moved.y()) < 1e-9);
        QCOMPARE(top.stack.count(), 1);
        QCOMPARE(top.stack.text(0), QStringLiteral("Move Stage"));
        top.stack.undo();
        QCOMPARE(plane->GetOrigin(), before);
    }

    void aLockedElementBlocksEveryGesture_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("arrow key") << QStringLiteral("key");
        QTest::newRow("mouse drag") << QStringLiteral("drag");
        QTest::newRow("handle drag") << QStringLiteral("handle");
        QTest::newRow("rotation") << QStringLiteral("rotation");
    }

    void aLockedElementBlocksEveryGesture()
    {
        QFETCH(QString, gesture);
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(0, 10, -5, 5));
        TrapezoidalPlane* locked = m_fixture->AddPlane(QStringLiteral("Locked"), Rectangle(20, 30, -5, 5));
        locked->SetLocked(true);
        TopView top(m_fixture->Venue());
        RoomObjectScene& scene = *top.view.GetRoomObjectScene();
        TrapezoidalPlaneItem* item = top.Item(plane);
        item->setSelected(true);
        top.Item(locked)->setSelected(true);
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
            plane->SetLocked(true);
            RotationItem* handle = item->GetRotationItem();
            Drag(scene, handle, handle->scenePos(), QPointF(0, 8), 3);
        }
        QCOMPARE(plane->GetOrigin(), origin);
        QCOMPARE(plane->GetPoints(), corners);
        QCOMPARE(plane->GetRotationZ(), 0.0);
        QCOMPARE(top.stack.count(), 0);
    }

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
        ResizeItem handle(ResizeItem::ResizeItemTopLeft, nullptr);
        handle.SetResizeMode(ResizeItem::ResizeMode(mode));
        handle.SetAngle(angle);
        QCOMPARE(int(handle.cursor().shape()), cursor);
        handle.SetLocked(true);
        QCOMPARE(int(handle.cursor().shape()), int(Qt::ArrowCursor));
    }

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
        TopView top(m_fixture->Venue());
        TrapezoidalPlaneItem* item = top.Item(plane);
        ResizeItem* p1 = item->GetResizeItem(ResizeItem::ResizeItemTopLeft);
        QCOMPARE(p1->scenePos(), QPointF(0, 5));
        item->SetSymmetricResize(!alt);
        const QList<Point> points = item->CalculatePointsFromItemMovement(*p1, QPointF(0.7, 7));
        const QList<Point> global{plane->MapToGlobal(points.at(0)), plane->MapToGlobal(points.at(3))};
        QCOMPARE(global.at(0).y(), p1y);
        QCOMPARE(global.at(1).y(), p4y);
        QCOMPARE(global.at(0).x(), 0.0); // the mouse's x is ignored
        QCOMPARE(global.at(0).y() - global.at(1).y(), alt ? 12.0 : 12.0);
    }

    void handleDragIsOneUndoStepThatUndoesCompletely()
    {
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Floor"), Rectangle(0, 20, -5, 5));
        TopView top(m_fixture->Venue());
        TrapezoidalPlaneItem* item = top.Item(plane);
        item->setSelected(true);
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
        plane->SetPlaneType(kelvon::Venue::EarlyReflectionsArea);
        TopView top(m_fixture->Venue());
        TrapezoidalPlaneItem* item = top.Item(plane);
        item->setSelected(true);
        const QList<Point> before = plane->GetPoints();
        const int boxes = m_fixture->project.application.m_messageBoxes.size();
        ResizeItem* p1 = item->GetResizeItem(ResizeItem::ResizeItemTopLeft);
        Drag(*top.view.GetRoomObjectScene(), p1, p1->scenePos(), p1->scenePos() + QPointF(0, 3), 5);
        QCOMPARE(m_fixture->project.application.m_messageBoxes.size(), boxes + 1);
        QCOMPARE(plane->GetPoints(), before);
        // The end of the drag still records it, unchanged.
        QCOMPARE(top.stack.count(), 1);
        QCOMPARE(top.stack.text(0), QStringLiteral("Resize Reflections"));
    }

    void dragsMoveTheSelectionInOneStep()
    {
        TrapezoidalPlane* first = m_fixture->AddPlane(QStringLiteral("First"), Rectangle(0, 10, -5, 5));
        TrapezoidalPlane* second = m_fixture->AddPlane(QStringLiteral("Second"), Rectangle(20, 30, -5, 5));
        TrapezoidalPlane* third = m_fixture->AddPlane(QStringLiteral("Third"), Rectangle(40, 50, -5, 5));
        TopView top(m_fixture->Venue());
        for (const TrapezoidalPlane* plane : {first, second})
            top.Item(plane)->setSelected(true);
        const Point thirdOrigin = third->GetOrigin();
        SendMouse(*top.view.GetRoomObjectScene(), top.Item(first), QEvent::GraphicsSceneMousePress, QPointF(5, 0),
            QPointF(5, 0), Screen(QPointF(5, 0)), Screen(QPointF(5, 0)), Qt::ControlModifier);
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

    void aMoveWithoutScreenMovementMovesNothing()
    {
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(0, 10, -5, 5));
        TrapezoidalPlane* other = m_fixture->AddPlane(QStringLiteral("Other"), Rectangle(10.5, 20, -5, 5));
        Q_UNUSED(other);
        TopView top(m_fixture->Venue());
        RoomObjectScene& scene = *top.view.GetRoomObjectScene();
        scene.SetPlaneItemSnappingEnabled(true);
        TrapezoidalPlaneItem* item = top.Item(plane);
        const QPoint still(50, 0);
        SendMouse(scene, item, QEvent::GraphicsSceneMousePress, QPointF(5, 0), QPointF(5, 0), still, still);
        SendMouse(scene, item, QEvent::GraphicsSceneMouseMove, QPointF(6, 0), QPointF(5, 0), still, still);
        QCOMPARE(plane->GetOrigin(), Point(0, 0, 0));
        SendMouse(scene, item, QEvent::GraphicsSceneMouseRelease, QPointF(6, 0), QPointF(6, 0), still, still);
        QCOMPARE(top.stack.count(), 0);
    }

    void snappingJoinsCornersAndUndoesTheHeightsToo()
    {
        TrapezoidalPlane* dragged = m_fixture->AddPlane(QStringLiteral("Floor"), Rectangle(0, 10, -5, 5));
        // The neighbour's front edge lies 2 m up.
        TrapezoidalPlane* neighbour = m_fixture->AddPlane(QStringLiteral("Tribune"), Rectangle(10.5, 20, -5, 5, 2.0));
        TopView top(m_fixture->Venue());
        RoomObjectScene& scene = *top.view.GetRoomObjectScene();
        TrapezoidalPlaneItem* item = top.Item(dragged);
        item->setSelected(true);
        scene.SetPlaneItemSnappingEnabled(true);
        const QList<Point> before = dragged->GetPoints();
        Drag(scene, item, QPointF(5, 0), QPointF(6, 0), 1);
        // The back edge lies on the neighbour's front edge and has taken its
        // height in the venue.
        QCOMPARE(dragged->GetOrigin(), Point(0.5, 0, 0));
        const Point backUpper = dragged->MapToGlobal(dragged->GetPoints().at(1));
        QCOMPARE(backUpper.z(), neighbour->MapToGlobal(neighbour->GetPoints().at(0)).z());
        QCOMPARE(backUpper.z(), 2.0);
        QCOMPARE(top.stack.count(), 1);
        QCOMPARE(top.stack.text(0), QStringLiteral("Move Floor..."));
        top.stack.undo();
        QCOMPARE(dragged->GetOrigin(), Point(0, 0, 0));
        QCOMPARE(dragged->GetPoints(), before);
        top.stack.redo();
        QCOMPARE(dragged->MapToGlobal(dragged->GetPoints().at(1)).z(), 2.0);
    }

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
        TopView top(m_fixture->Venue());
        top.view.setTransform(QTransform::fromScale(scale, -scale));
        top.view.Zoom(factor);
        QCOMPARE(top.view.transform().m11(), applied ? scale * factor : scale);
    }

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
        TopView top(m_fixture->Venue());
        top.view.setTransform(QTransform::fromScale(10, -10));
        QSignalSpy selected(&top.view, &AbstractRoomObjectView::Selected);
        QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(top.view.viewport(), &wheel);
        QVERIFY(qFuzzyCompare(top.view.transform().m11(), 10 * factor));
        QCOMPARE(selected.count(), 1);
    }

    void gridStepIsTheFinestThatFits()
    {
        m_fixture->AddArenaPlanes();
        TopView top(m_fixture->Venue());
        top.frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top.frame));
        top.view.SetDefaultView();
        const double step = top.view.GetGridSize();
        const QList<double>& grids = AbstractRoomObjectView::AvailableGrids();
        QCOMPARE(grids.size(), 13);
        QVERIFY(grids.contains(step));
        const QRectF visible = top.view.mapToScene(top.view.viewport()->rect()).boundingRect();
        QCOMPARE(step, std::max(top.view.CalculateScaleX(visible), top.view.CalculateScaleY(visible)));
        // The next finer step would crowd one of the rulers.
        const int finer = grids.indexOf(step) - 1;
        QVERIFY(finer >= 0);
        const double w = top.view.fontMetrics().horizontalAdvance(
            QStringLiteral("-%1 m").arg(visible.left() + visible.width(), 0, 'f', 1));
        const double lineHeight = top.view.fontMetrics().height();
        QVERIFY(top.horizontal.width() <= (visible.width() / grids.at(finer) + 1) * w
            || top.vertical.height() <= (visible.height() / grids.at(finer) + 1) * lineHeight);
        QCOMPARE(top.horizontal.GetGridSize(), step);
        QCOMPARE(top.vertical.GetGridSize(), step);
    }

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
        TopView top(m_fixture->Venue());
        QCOMPARE(top.view.sceneRect(), topRect);
        RoomProfileView profile;
        profile.SetVenueManager(m_fixture->Venue());
        profile.Reset();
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
        struct Profile : RoomProfileView
        {
            using RoomProfileView::GetDroppedRoomObjectOrigin;
        } profile;
        for (QGraphicsView* view : {static_cast<QGraphicsView*>(&top), static_cast<QGraphicsView*>(&profile)})
        {
            view->resize(400, 300);
            view->setSceneRect(-10, -10, 20, 20);
            view->setTransform(QTransform::fromScale(10, -10));
            view->centerOn(0, 0);
        }
        const QPoint at = top.mapFromScene(QPointF(4.2, 1.5));
        QDropEvent dropTop(at, Qt::CopyAction, nullptr, Qt::LeftButton, Qt::NoModifier);
        const Point inTop = top.GetDroppedRoomObjectOrigin(dropTop);
        QVERIFY(std::abs(inTop.x() - 4.2) < 0.1 && std::abs(inTop.y() - 1.5) < 0.1 && inTop.z() == 0.0);
        QDropEvent dropProfile(
            profile.mapFromScene(QPointF(4.2, 1.5)), Qt::CopyAction, nullptr, Qt::LeftButton, Qt::NoModifier);
        const Point inProfile = profile.GetDroppedRoomObjectOrigin(dropProfile);
        QVERIFY(std::abs(inProfile.x() - 4.2) < 0.1 && inProfile.y() == 0.0 && std::abs(inProfile.z() - 1.5) < 0.1);
    }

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
        TopView top(m_fixture->Venue());
        const QList<RoomObject*> elements = m_fixture->Venue()->GetRoomObjects(true, false);
        for (int i = 0; i < selected; ++i)
            top.Item(elements.at(i))->setSelected(true);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, alsoHeld);
        QCoreApplication::sendEvent(&top.view, &press);
        QCOMPARE(top.view.GetRoomObjectScene()->IsPlaneItemSnappingEnabled(), on);
        QKeyEvent stillAlt(QEvent::KeyRelease, Qt::Key_Shift, Qt::AltModifier | Qt::ShiftModifier);
        QCoreApplication::sendEvent(&top.view, &stillAlt);
        QCOMPARE(top.view.GetRoomObjectScene()->IsPlaneItemSnappingEnabled(), on);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendEvent(&top.view, &release);
        QVERIFY(!top.view.GetRoomObjectScene()->IsPlaneItemSnappingEnabled());
    }

    void aSelectionFromOutsideSelectsExactlyThoseItems()
    {
        m_fixture->AddArenaPlanes();
        TopView top(m_fixture->Venue());
        const QList<RoomObject*> elements = m_fixture->Venue()->GetRoomObjects(true, false);
        QSignalSpy changed(&top.view, &AbstractRoomObjectView::RoomObjectSelectionChanged);
        top.view.SetSelectedRoomObjects({elements.at(1)});
        QCOMPARE(top.view.GetRoomObjectScene()->GetSelectedRoomObjects(), QList<RoomObject*>{elements.at(1)});
        QCOMPARE(changed.count(), 1);
        top.view.SetSelectedRoomObjects({elements.at(1)});
        QCOMPARE(changed.count(), 1); // nothing changed, nothing sent
    }

    void cuboidCornerDragKeepsTheOppositeCorner()
    {
        Cuboid* box = m_fixture->AddCuboid(QStringLiteral("Desk"), 4, 2, 1, Point(0, 0, 0));
        TopView top(m_fixture->Venue());
        auto* item = dynamic_cast<CuboidItem*>(top.view.GetRoomObjectItem(*box));
        QVERIFY(item);
        item->setSelected(true);
        ResizeItem* corner = item->GetResizeItem(ResizeItem::ResizeItemTopLeft);
        QCOMPARE(corner->scenePos(), QPointF(0, 1));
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
        profile.SetVenueManager(m_fixture->Venue());
        auto* item = dynamic_cast<CuboidProfileItem*>(profile.GetRoomObjectItem(*box));
        QVERIFY(item);
        QCOMPARE(item->GetSolidLines().size(), 8);
        QCOMPARE(item->GetDashedLines().size(), 2);
        box->SetRotationZ(0);
        QCOMPARE(item->GetSolidLines().size(), 4);
        QCOMPARE(item->GetDashedLines().size(), 0);
    }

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
        profile.SetVenueManager(m_fixture->Venue());
        auto* item = dynamic_cast<CuboidProfileItem*>(profile.GetRoomObjectItem(*box));
        item->setSelected(true);
        ResizeItem* bottom = item->GetHandle(ResizeItem::ResizeItemBottomLeft);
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

    void anItemGoesWithItsElement()
    {
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(0, 10, -5, 5));
        TopView top(m_fixture->Venue());
        QVERIFY(top.Item(plane));
        delete plane;
        QVERIFY(!top.view.GetRoomObjectItem(*plane));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(top.view.GetRoomObjectScene()->items().isEmpty());
    }
};

QTEST_MAIN(TestVenueEditor)
#include "tst_venueeditor.moc"
