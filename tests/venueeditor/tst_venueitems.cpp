/*
 * Drives the venue editor's undoable plane commands, its scene items and its rulers, and checks
 * the resulting geometry and undo history. Each test starts on a fresh fixture, adds elements to
 * its venue and then either pushes commands on a QUndoStack or builds a view over the venue and
 * sends mouse and key events to the items. Such events reach the elements through the view's undo
 * stack, so a test can compare the element, the handle positions and the number and texts of the
 * steps with what one gesture should give. The heights in the profile view are scene y
 * coordinates, while the top view shows x and y. The ruler tests need no undo stack: they compare
 * tick values, labels, colours and painted pixels with the range, grid and application the ruler
 * was given.
 */
#include "SceneEvents.h"
#include "VenueEditorFixture.h"
#include "../widgets/WidgetTestSupport.h"
#include "Venue/Data/TriangularPlane.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/PolygonalPlaneCommands.h"
#include "Venue/UI/ResizeItem.h"
#include "Venue/UI/RoomEditorView.h"
#include "Venue/UI/RoomObjectGroupItem.h"
#include "Venue/UI/RoomObjectScene.h"
#include "Venue/UI/RoomProfileView.h"
#include "Venue/UI/RotateableRoomObjectItem.h"
#include "Venue/UI/RotationItem.h"
#include "Venue/UI/TrapezoidalPlanePointsChangeCommand.h"
#include "Venue/UI/TrapezoidalPlaneProfileItem.h"
#include "Venue/UI/TriangularPlaneItem.h"
#include "Venue/UI/TriangularPlaneProfileItem.h"
#include "Venue/UI/UnitLabel.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <memory>

using TestSupport::Drag;

namespace
{
// A plane of depth x0..x1 and width y0..y1 at height z (metres).
QList<Point> Rectangle(double x0, double x1, double y0, double y1, double z = 0.0)
{
    // The order of the corners matters to the tests that pick them by index: 0 and 3 are the front
    // edge at x0, 1 and 2 the back edge at x1, and 0 and 1 lie on the y1 side. Rectangle(0, 10,
    // -5, 5) thus has its corner 2 at (10, -5).
    return {Point(x0, y1, z), Point(x1, y1, z), Point(x1, y0, z), Point(x0, y0, z)};
}

// A new triangular plane's corners.
const QList<Point> NewTriangle{Point(0, 0, 0), Point(10, 10, 0), Point(10, -10, 0)};

QString Text(const Point& p)
{
    // Points are compared as text with four decimals, so rounding noise far below a tenth of a
    // millimetre does not fail a test, and a failing comparison prints readable coordinates.
    return QStringLiteral("(%1 %2 %3)").arg(p.x(), 0, 'f', 4).arg(p.y(), 0, 'f', 4).arg(p.z(), 0, 'f', 4);
}

QString Text(const QList<Point>& points)
{
    // An empty list gives an empty string, and a list of another length gives another text, so one
    // comparison covers both the number of corners and their values.
    QStringList parts;
    for (const Point& p : points)
        parts << Text(p);
    return parts.join(QLatin1Char(' '));
}

// Everything the commands here may change of a plane.
QString State(const RoomObject& element)
{
    // Origin and rotation are common to the elements; the casts below add what a kind has of its
    // own. A round trip compares two of these texts, so a value a command changes by mistake shows
    // up as well as the one it was asked to change.
    QString state = QStringLiteral("origin %1 rotation %2").arg(Text(element.GetOrigin())).arg(element.GetRotationZ());
    if (const auto* plane = dynamic_cast<const TrapezoidalPlane*>(&element))
        state += QStringLiteral(" corners %1 front z %2 back z %3 widths %4 %5 depth %6")
                     .arg(Text(plane->GetPoints()))
                     .arg(plane->GetFrontZ())
                     .arg(plane->GetBackZ())
                     .arg(plane->GetFrontWidth())
                     .arg(plane->GetBackWidth())
                     .arg(plane->GetBackDist());
    // A triangle has neither the two edge heights nor the widths; its corners describe it
    // completely.
    if (const auto* plane = dynamic_cast<const TriangularPlane*>(&element))
        state += QStringLiteral(" corners %1").arg(Text(plane->GetPoints()));
    return state;
}

bool Near(double a, double b, double tolerance = 1e-9)
{
    // The tolerance is absolute, in the unit of the values compared. A value that is not a number
    // makes the comparison false and so fails the check that uses it.
    return std::abs(a - b) <= tolerance;
}

// A key pressed on an item of the scene.
void Key(QGraphicsScene& scene, QGraphicsItem* item, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
    bool autoRepeat = false)
{
    // The event lives on the stack because sendEvent delivers it before it returns. It goes
    // straight to the given item through the scene's event filters, so the item needs no keyboard
    // focus and the scene need not be shown in an active window. No release follows.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    scene.sendEvent(item, &press);
}

// One of the two views with the page's undo stack, on the fixture's venue
// and application.
template <class View>
struct EditorView
{
    // The view gets its application and its undo stack before the venue, so both are in place when
    // it first deals with the venue's elements. The fixture must outlive this object, since the
    // view is handed pointers into it.
    explicit EditorView(TestSupport::VenueEditorFixture& fixture)
    {
        view.SetApplication(&fixture.project.application);
        view.SetUndoStack(&stack);
        view.SetVenueManager(fixture.Venue());
        view.Reset();
    }
    // The pointer is followed unchecked: the view must have its scene, which the constructor's
    // calls have seen to by the time a test asks.
    RoomObjectScene& Scene() const { return *view.GetRoomObjectScene(); }
    // The element's item with its handles made, as a shown item has them.
    template <class Item>
    Item* ItemOf(const RoomObject& element) const
    {
        // The scene also holds items of other kinds, so a candidate must first be of the wanted
        // type and then stand for this very element, compared by address. The result is null if
        // the element is shown by an item of another type.
        for (QGraphicsItem* candidate : Scene().items())
            if (auto* item = dynamic_cast<Item*>(candidate))
                if (item->GetRoomObject() == &element)
                {
                    // Without this call a getter for a handle could be asked before the handles
                    // exist; tests therefore take items through here when they mean to use a
                    // handle.
                    item->EnsureSubItems();
                    return item;
                }
        return nullptr;
    }
    // Selects the element, or the group that holds it.
    void Select(const RoomObject& element) const
    {
        // A member of a group is not selected itself, so its direct parent is selected in its
        // place. The item must exist, as the result is used unchecked.
        const RoomObject* parent = element.GetParentRoomObject();
        view.GetRoomObjectItem(parent ? *parent : element)->setSelected(true);
    }

    // The stack is declared before the view so that it is destroyed after it: the view holds a
    // pointer to the stack for as long as it lives.
    QUndoStack stack;
    View view;
};
using Profile = EditorView<RoomProfileView>;
using Top = EditorView<RoomEditorView>;
} // namespace

// Qt Test calls initTestCase once, and then init, the test and cleanup anew for each data row. A
// slot whose name ends in _data fills the table for the slot of the same name without that ending,
// which reads its row with QFETCH by column name.
class TestVenueItems : public QObject
{
    Q_OBJECT

private:
    // This lives as long as the test object, across the fixtures that come and go below.
    TestSupport::ToolkitFixture m_toolkit;
    // Held by pointer so that init can build a new venue and application for each row. Elements
    // that AddPlane and its siblings return are raw pointers which the tests never delete and must
    // not use after cleanup.
    std::unique_ptr<TestSupport::VenueEditorFixture> m_fixture;

    // Gives the application the fixture's project runs on, with its preferences and its record of
    // message boxes. It may be called only between init and cleanup, when there is a fixture.
    TestSupport::FakeApplication& Fake() { return m_fixture->project.application; }

private slots:
    // Makes the list type known to Qt's meta-object system by name, which queued connections and
    // recorded signal arguments of that type need.
    void initTestCase() { qRegisterMetaType<QList<RoomObject*>>(); }

    void init()
    {
        // Replacing the fixture drops whatever units, preferences and elements the previous row
        // left in it, so the order of the rows does not matter.
        m_fixture = std::make_unique<TestSupport::VenueEditorFixture>();
        // The key goes to a widget of its own that is gone when init returns, so no view or scene
        // of the test receives it. The click carries no modifiers.
        QWidget keys;
        QTest::keyClick(&keys, Qt::Key_Escape);
    }

    // Qt Test calls this also after a failed check, which merely returns from the test. The test's
    // local views and stacks are destroyed by then, so they never outlive the venue they show.
    void cleanup() { m_fixture.reset(); }

    // ---- The quadrangular and triangular plane commands.

    void planeCommandsRoundTrip_data()
    {
        // The command column is the key into both maps of the test, and text is the wording the
        // undo step must show. A new row needs an entry in each map, since at() throws for a key
        // that is missing.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");
        QTest::newRow("front Z typed") << "front z"
                                       << "Change front Z of Stage";
        QTest::newRow("front Z dragged") << "front z dragged"
                                         << "Change front Z of Stage";
        QTest::newRow("back Z typed") << "back z"
                                      << "Change back Z of Stage";
        QTest::newRow("back Z dragged") << "back z dragged"
                                        << "Change back Z of Stage";
        QTest::newRow("front width") << "front width"
                                     << "Change front width of Stage";
        QTest::newRow("back width") << "back width"
                                    << "Change back width of Stage";
        QTest::newRow("back distance") << "back distance"
                                       << "Change back distance of Stage";
        // Changing both heights in one command counts as moving the plane, so the wording differs
        // from that of the commands for a single edge.
        QTest::newRow("both heights are a move") << "front and back z"
                                                 << "Move Stage";
        // The typed form gives the command only the new corners, the dragged form old and new
        // corners together with old and new origin. Both must read alike in the undo list.
        QTest::newRow("corners typed keep the origin") << "corners typed"
                                                       << "Resize Stage";
        QTest::newRow("corners dragged with the origin") << "corners dragged"
                                                         << "Resize Stage";
        QTest::newRow("triangle corners typed") << "triangle typed"
                                                << "Resize Wedge";
        QTest::newRow("triangle corners dragged") << "triangle dragged"
                                                  << "Resize Wedge";
    }

    // State A, push, state B (the change asked for), undo gives A, redo B.
    void planeCommandsRoundTrip()
    {
        // Both elements are added for every row although a row uses one of them; that keeps the
        // two maps below free of special cases.
        QFETCH(QString, command);
        QFETCH(QString, text);
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(0, 10, -5, 5));
        TriangularPlane* triangle = m_fixture->AddTriangle(QStringLiteral("Wedge"), NewTriangle, Point(20, 0, 1));
        // From x 0 to 12 and y -6 to 6, so front width and depth are both 12 instead of 10, and
        // the height rises to 0.5.
        const QList<Point> wider = Rectangle(0, 12, -6, 6, 0.5);
        // The second corner goes from (10, 10, 0) to (8, 12, 2), so all three of its coordinates
        // differ; the other two corners stay as in NewTriangle.
        const QList<Point> moved{Point(0, 0, 0), Point(8, 12, 2), Point(10, -10, 0)};
        // Each entry is a function and not a finished command, so that only the command of the
        // current row is created. A command made here and never pushed would have no owner. The
        // functions capture by reference and are used while the locals are still alive.
        const std::map<QString, std::function<QUndoCommand*()>> make{
            {"front z", [&] { return new TrapezoidalPlaneFrontZChangeCommand(*plane, 2.5, m_fixture->Venue()); }},
            {"front z dragged",
                [&] { return new TrapezoidalPlaneFrontZChangeCommand(*plane, 0.0, 1.5, m_fixture->Venue()); }},
            {"back z", [&] { return new TrapezoidalPlaneBackZChangeCommand(*plane, 3.5, m_fixture->Venue()); }},
            {"back z dragged",
                [&] { return new TrapezoidalPlaneBackZChangeCommand(*plane, 0.0, -1.0, m_fixture->Venue()); }},
            {"front width",
                [&] { return new TrapezoidalPlaneFrontWidthChangeCommand(*plane, 6.0, m_fixture->Venue()); }},
            {"back width",
                [&] { return new TrapezoidalPlaneBackWidthChangeCommand(*plane, 14.0, m_fixture->Venue()); }},
            {"back distance",
                [&] { return new TrapezoidalPlaneBackDistChangeCommand(*plane, 12.0, m_fixture->Venue()); }},
            {"front and back z",
                [&] {
                    // The arguments are the front and back height before, then the front and back
                    // height after: here 0 and 0 become 1 and 4.
                    return new TrapezoidalPlaneFrontBackZChangeCommand(*plane, 0.0, 0.0, 1.0, 4.0, m_fixture->Venue());
                }},
            {"corners typed",
                [&] { return new TrapezoidalPlanePointsChangeCommand(*plane, wider, m_fixture->Venue()); }},
            {"corners dragged",
                [&] {
                    // The dragged form takes the state before the drag explicitly: after a drag
                    // the plane may already show the new shape, so the command could not read the
                    // old one from it.
                    return new TrapezoidalPlanePointsChangeCommand(
                        *plane, plane->GetPoints(), wider, plane->GetOrigin(), Point(3, 1, 0), m_fixture->Venue());
                }},
            {"triangle typed", [&] { return new TriangularPointsChangeCommand(*triangle, moved, m_fixture->Venue()); }},
            {"triangle dragged",
                [&] { return new TriangularPointsChangeCommand(*triangle, NewTriangle, moved, m_fixture->Venue()); }},
        };
        // One check for each command that the value asked for was reached. Heights are compared
        // exactly, widths and distances with a tolerance. Some entries also check a neighbour that
        // must stay, such as the back width of 10 while the front width becomes 6.
        const std::map<QString, std::function<bool()>> reached{
            {"front z", [&] { return plane->GetFrontZ() == 2.5 && plane->GetBackZ() == 0.0; }},
            {"front z dragged", [&] { return plane->GetFrontZ() == 1.5; }},
            {"back z", [&] { return plane->GetBackZ() == 3.5 && plane->GetFrontZ() == 0.0; }},
            {"back z dragged", [&] { return plane->GetBackZ() == -1.0; }},
            {"front width", [&] { return Near(plane->GetFrontWidth(), 6.0) && Near(plane->GetBackWidth(), 10.0); }},
            {"back width", [&] { return Near(plane->GetBackWidth(), 14.0); }},
            {"back distance", [&] { return Near(plane->GetBackDist(), 12.0); }},
            {"front and back z", [&] { return plane->GetFrontZ() == 1.0 && plane->GetBackZ() == 4.0; }},
            {"corners typed", [&] { return Near(plane->GetFrontWidth(), 12.0) && Near(plane->GetBackDist(), 12.0); }},
            {"corners dragged", [&] { return Near(plane->GetFrontWidth(), 12.0) && Near(plane->GetBackDist(), 12.0); }},
            {"triangle typed", [&] { return Text(triangle->GetPoints()) == Text(moved); }},
            {"triangle dragged", [&] { return Text(triangle->GetPoints()) == Text(moved); }},
        };
        // The two branches of a conditional need one common type, hence the casts of both to the
        // base class.
        RoomObject& element = command.startsWith(QLatin1String("triangle")) ? static_cast<RoomObject&>(*triangle)
                                                                            : static_cast<RoomObject&>(*plane);
        // Taken before the push, because pushing already carries the change out.
        const QString a = State(element);
        QUndoStack stack;
        // The stack takes ownership of the command and calls its redo at once, so the plane is
        // changed when push returns.
        stack.push(make.at(command)());
        QCOMPARE(stack.count(), 1);
        QCOMPARE(stack.text(0), text);
        const QString b = State(element);
        // Guards the rest of the test: a command that does nothing would pass the undo and redo
        // comparisons without having proved anything.
        QVERIFY2(b != a, qPrintable(b));
        QVERIFY2(reached.at(command)(), qPrintable(b));
        stack.undo();
        QCOMPARE(State(element), a);
        // Redo starts from the state undo has restored and must arrive at the same text as the
        // first push, not merely near it.
        stack.redo();
        QCOMPARE(State(element), b);
    }

    // The corners go onto the origin the command holds: undo puts both
    // back, the origin first.
    void cornerCommandSetsTheOriginBeforeTheCorners()
    {
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(0, 10, -5, 5));
        // Copies of origin and corners, kept because the push changes the plane itself.
        const Point oldOrigin = plane->GetOrigin();
        const QList<Point> oldPoints = plane->GetPoints();
        QList<QString> seen;
        // Records the origin at the moment of each signal. If the command set the corners first,
        // the first entry would still show the old origin; that is how the order is seen from
        // outside.
        connect(plane, &RoomObject::GeometryChanged, this, [&] { seen << Text(plane->GetOrigin()); });
        QUndoStack stack;
        stack.push(new TrapezoidalPlanePointsChangeCommand(
            *plane, oldPoints, Rectangle(0, 8, -4, 4), oldOrigin, Point(2, 3, 0), m_fixture->Venue()));
        // first() must not be called on an empty list, so a command that signals nothing fails
        // here.
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.first(), Text(Point(2, 3, 0)));
        // Without clearing, the first entry would still be the one from the push and would say
        // nothing about the undo.
        seen.clear();
        stack.undo();
        // The first signal of the undo must already find the old origin in place.
        QCOMPARE(seen.first(), Text(oldOrigin));
        QCOMPARE(Text(plane->GetPoints()), Text(oldPoints));
        QCOMPARE(Text(plane->GetOrigin()), Text(oldOrigin));
    }

    // A positioning area refuses a shape that is not rectangular: the
    // origin stays too, the user is told once, and no step is counted.
    void refusedCornersLeaveThePlaneAsItWas()
    {
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(0, 10, -5, 5));
        // The plane is rectangular at this point, so the type is accepted; the next line makes
        // sure of it, as the refusal below depends on it.
        plane->SetPlaneType(kelvon::Venue::PositioningArea);
        QCOMPARE(plane->GetPlaneType(), kelvon::Venue::PositioningArea);
        const QString before = State(*plane);
        // The front edge runs from y 5 to -5, 10 wide, and the back edge from 8 to -8, 16 wide: a
        // trapezoid, which this plane type does not take.
        const QList<Point> skewed{Point(0, 5, 0), Point(10, 8, 0), Point(10, -8, 0), Point(0, -5, 0)};
        // Clears messages from setting up, so that the list compared at the end holds just those
        // of the push.
        Fake().m_messageBoxes.clear();
        QUndoStack stack;
        stack.push(new TrapezoidalPlanePointsChangeCommand(
            *plane, plane->GetPoints(), skewed, plane->GetOrigin(), Point(5, 5, 0), m_fixture->Venue()));
        QCOMPARE(State(*plane), before);
        // QUndoStack deletes a command that is obsolete after its first redo instead of keeping
        // it, so a refused change leaves no step the user could undo to no effect.
        QCOMPARE(stack.count(), 0);
        QCOMPARE(Fake().m_messageBoxes, QStringList{QStringLiteral("Positioning areas must be rectangular.")});
    }

    void aCommandWithoutItsPlaneIsDropped_data()
    {
        // Four commands, each with the plane lost at two moments, give eight rows.
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("goneBeforePush");
        for (const char* command : {"front z", "front and back z", "corners", "triangle"})
        {
            QTest::newRow(qPrintable(QStringLiteral("%1, gone before the push").arg(command))) << command << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, gone before the undo").arg(command))) << command << false;
        }
    }

    void aCommandWithoutItsPlaneIsDropped()
    {
        QFETCH(QString, command);
        QFETCH(bool, goneBeforePush);
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(0, 10, -5, 5));
        TriangularPlane* triangle = m_fixture->AddTriangle(QStringLiteral("Wedge"), NewTriangle);
        // The command is made while the names are still the old ones, and pushed or undone after
        // they change.
        QUndoCommand* made = nullptr;
        if (command == QLatin1String("front z"))
            made = new TrapezoidalPlaneFrontZChangeCommand(*plane, 2.0, m_fixture->Venue());
        else if (command == QLatin1String("front and back z"))
            made = new TrapezoidalPlaneFrontBackZChangeCommand(*plane, 0.0, 0.0, 1.0, 2.0, m_fixture->Venue());
        else if (command == QLatin1String("corners"))
            made = new TrapezoidalPlanePointsChangeCommand(*plane, Rectangle(0, 8, -4, 4), m_fixture->Venue());
        else
            made = new TriangularPointsChangeCommand(
                *triangle, {Point(), Point(5, 5, 0), Point(5, -5, 0)}, m_fixture->Venue());
        // The planes are not deleted but renamed. Both objects stay in the venue, and still a
        // command made under the old name must count them as gone.
        const auto rename = [&] {
            plane->SetName(QStringLiteral("Renamed"));
            triangle->SetName(QStringLiteral("Renamed wedge"));
        };
        QUndoStack stack;
        if (goneBeforePush)
            rename();
        stack.push(made);
        // Lost before the push, the command is dropped and the count stays 0; otherwise it is kept
        // as the one step.
        QCOMPARE(stack.count(), goneBeforePush ? 0 : 1);
        // There is nothing to undo in this case.
        if (goneBeforePush)
            return;
        rename();
        stack.undo();
        // The undo finds no plane, and QUndoStack removes a command that is obsolete after its
        // undo, so the step disappears from the list instead of remaining to be redone.
        QCOMPARE(stack.count(), 0);
    }

    // ---- The quadrangular plane's profile item.

    void profileHandleEndsUnderThePointer_data()
    {
        // The back column chooses the edge: false drags the handle of the front height, true that
        // of the back height.
        QTest::addColumn<bool>("back");
        QTest::addColumn<double>("originZ");
        QTest::addColumn<bool>("grouped");
        QTest::newRow("Zf of a plane at ground") << false << 0.0 << false;
        QTest::newRow("Zf of a raised plane") << false << 2.0 << false;
        QTest::newRow("Zb of a raised plane") << true << 2.0 << false;
        QTest::newRow("Zf in a raised group") << false << 1.0 << true;
        QTest::newRow("Zb in a raised group") << true << 1.0 << true;
    }

    void profileHandleEndsUnderThePointer()
    {
        QFETCH(bool, back);
        QFETCH(double, originZ);
        QFETCH(bool, grouped);
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(0, 10, -5, 5, 1.0));
        // Only the height of the origin is replaced; x and y are written back as they are. The
        // corners keep their own height, so the edge's height above ground is made up of several
        // parts.
        plane->SetOrigin(Point(plane->GetOrigin().x(), plane->GetOrigin().y(), originZ));
        if (grouped)
        {
            // The group is raised after the plane has joined it, so the handle has to account for
            // the height of the group as well as that of the plane.
            RoomObjectGroup* group = m_fixture->Group({plane});
            group->SetOrigin(Point(group->GetOrigin().x(), group->GetOrigin().y(), 2.5));
        }
        // Heights are measured in venue coordinates, with plane and group origins included, as the
        // profile view shows them. Corner 0 stands for the front edge, corner 1 for the back edge.
        const auto edgeHeight = [plane](int corner) { return plane->MapToGlobal(plane->GetPoints().at(corner)).z(); };
        const double frontBefore = edgeHeight(0);
        const double backBefore = edgeHeight(1);
        Profile profile(*m_fixture);
        auto* item = profile.ItemOf<TrapezoidalPlaneProfileItem>(*plane);
        QVERIFY(item);
        // In the grouped rows this selects the group, though the handle dragged is that of the
        // plane's own item.
        profile.Select(*plane);
        ResizeItem* handle = back ? item->GetBackHeightItem() : item->GetFrontHeightItem();
        // The scene's y is the height in metres, so the handle must sit at the height of its edge
        // before it is dragged.
        QVERIFY(Near(handle->scenePos().y(), back ? backBefore : frontBefore));
        const QPointF from = handle->scenePos();
        // Sideways movement changes nothing but the height.
        Drag(profile.Scene(), handle, from, from + QPointF(1.3, 2.0), 3);
        // The edge must follow the pointer by the full 2 metres whatever the origin or the group
        // adds. Mixing up local and global height would show here in the raised rows.
        QVERIFY(Near(edgeHeight(back ? 1 : 0), (back ? backBefore : frontBefore) + 2.0));
        // The opposite edge stays where it was: the handle tilts the plane and does not lift it.
        QVERIFY(Near(edgeHeight(back ? 0 : 1), back ? frontBefore : backBefore));
        QVERIFY(Near(handle->scenePos().y(), from.y() + 2.0));
        // The last argument of Drag asks for several moves between press and release; they must
        // still end as a single step.
        QCOMPARE(profile.stack.count(), 1);
        QCOMPARE(profile.stack.text(0),
            back ? QStringLiteral("Change back Z of Stage") : QStringLiteral("Change front Z of Stage"));
        profile.stack.undo();
        QVERIFY(Near(edgeHeight(0), frontBefore) && Near(edgeHeight(1), backBefore));
    }

    void profileOutlineDragOfThreePlanesIsOneStep()
    {
        // The planes stand side by side at x 0 to 10, 20 to 30 and 40 to 50, with front heights 0,
        // 1 and 2. The back edges are then raised to 3, 4 and 5.
        QList<TrapezoidalPlane*> planes;
        for (int i = 0; i < 3; ++i)
            planes << m_fixture->AddPlane(QStringLiteral("P%1").arg(i), Rectangle(20 * i, 20 * i + 10, -5, 5, i));
        // Slanted, so that the filled outline is hit.
        for (TrapezoidalPlane* plane : planes)
            plane->SetBackZ(plane->GetBackZ() + 3.0);
        // Read before the drag, because later checks need the heights from which it started.
        QList<double> fronts;
        for (TrapezoidalPlane* plane : planes)
            fronts << plane->GetFrontZ();
        Profile profile(*m_fixture);
        for (TrapezoidalPlane* plane : planes)
            profile.view.GetRoomObjectItem(*plane)->setSelected(true);
        // Only the first plane's outline is dragged; the other two move because they are selected.
        auto* item = profile.ItemOf<TrapezoidalPlaneProfileItem>(*planes.first());
        // The outline is in item coordinates and the mouse events need scene coordinates, hence
        // the mapping.
        const QPointF inside = item->mapToScene(item->GetOutline().boundingRect().center());
        Drag(profile.Scene(), item, inside, inside + QPointF(4.0, 1.5), 3);
        for (int i = 0; i < 3; ++i)
        {
            // Each plane moves by the 1.5 of the drag. The third, for example, goes from 2 and 5
            // to 3.5 and 6.5: the back keeps its 3 metres above the front, which makes fronts +
            // 4.5.
            QVERIFY(Near(planes.at(i)->GetFrontZ(), fronts.at(i) + 1.5));
            QVERIFY(Near(planes.at(i)->GetBackZ(), fronts.at(i) + 4.5));
            // The 4 metres sideways are dropped, so the front edge keeps its x.
            QVERIFY(Near(planes.at(i)->MapToGlobal(planes.at(i)->GetPoints().first()).x(), 20.0 * i));
        }
        QCOMPARE(profile.stack.count(), 1);
        // One parent command holds a child for each plane, so a single undo brings all three back.
        // Its text names the first plane and adds dots for the rest.
        QCOMPARE(profile.stack.command(0)->childCount(), 3);
        QCOMPARE(profile.stack.text(0), QStringLiteral("Move P0..."));
        // The heights after this are compared with ==: undo has to put the stored old values back,
        // not subtract the movement and leave a rounding error.
        profile.stack.undo();
        for (int i = 0; i < 3; ++i)
            QVERIFY(planes.at(i)->GetFrontZ() == fronts.at(i) && planes.at(i)->GetBackZ() == fronts.at(i) + 3.0);
    }

    void profileArrowKeysMoveBothEdges_data()
    {
        // A plain press moves by 0.1 of the project's length unit; Control or an auto-repeated
        // press moves by a whole unit. In feet that makes 0.03048 and 0.3048 metres, because the
        // geometry itself stays in metres.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<bool>("imperial");
        QTest::addColumn<double>("change");
        QTest::newRow("Up") << int(Qt::Key_Up) << 0 << false << false << 0.1;
        QTest::newRow("Up with Control") << int(Qt::Key_Up) << int(Qt::ControlModifier) << false << false << 1.0;
        // The repeat alone takes the large step here; no modifier is held.
        QTest::newRow("Down repeated") << int(Qt::Key_Down) << 0 << true << false << -1.0;
        QTest::newRow("Up, imperial") << int(Qt::Key_Up) << 0 << false << true << 0.03048;
        QTest::newRow("Down with Control, imperial")
            << int(Qt::Key_Down) << int(Qt::ControlModifier) << false << true << -0.3048;
        // No empty step: the heights stay, and nothing is pushed.
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << false << false << 0.0;
        QTest::newRow("Right") << int(Qt::Key_Right) << 0 << false << false << 0.0;
    }

    void profileArrowKeysMoveBothEdges()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, autoRepeat);
        QFETCH(bool, imperial);
        QFETCH(double, change);
        // The unit is set before the view is made, so the item knows it from the first key on.
        m_fixture->SetImperial(imperial);
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(0, 10, -5, 5));
        // Different heights for the two edges show that the key adds the same step to both and
        // does not level the plane.
        plane->SetFrontZ(1.0);
        plane->SetBackZ(2.0);
        Profile profile(*m_fixture);
        AbstractRoomObjectItem* item = profile.view.GetRoomObjectItem(*plane);
        item->setSelected(true);
        Key(profile.Scene(), item, key, Qt::KeyboardModifiers(modifiers), autoRepeat);
        QVERIFY(Near(plane->GetFrontZ(), 1.0 + change, 1e-12));
        QVERIFY(Near(plane->GetBackZ(), 2.0 + change, 1e-12));
        // The rows with a change of exactly 0 are those with a sideways key, for which even an
        // empty step in the undo list would be wrong.
        QCOMPARE(profile.stack.count(), change == 0.0 ? 0 : 1);
        if (change == 0.0)
            return;
        QCOMPARE(profile.stack.text(0), QStringLiteral("Move Stage"));
        profile.stack.undo();
        QVERIFY(plane->GetFrontZ() == 1.0 && plane->GetBackZ() == 2.0);
    }

    void profileHighlightsTheFocusedEdge_data()
    {
        // The expected handle is named by its tool tip; an empty name means that nothing is
        // highlighted. From the side, the corners and the centre of an edge fall together, so they
        // all lead to the one handle of that edge.
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("handle");
        QTest::newRow("front centre") << int(AbstractRoomObjectItem::ItemElementP0) << "Zf";
        QTest::newRow("corner 4") << int(AbstractRoomObjectItem::ItemElementP4) << "Zf";
        QTest::newRow("front edge") << int(AbstractRoomObjectItem::ItemElementFrontEdge) << "Zf";
        QTest::newRow("corner 2") << int(AbstractRoomObjectItem::ItemElementP2) << "Zb";
        QTest::newRow("back edge") << int(AbstractRoomObjectItem::ItemElementBackEdge) << "Zb";
        QTest::newRow("none") << int(AbstractRoomObjectItem::ItemElementNone) << "";
        // A number the other rows do not use, passed on through a cast, must give an empty list.
        QTest::newRow("beyond") << 8 << "";
    }

    void profileHighlightsTheFocusedEdge()
    {
        QFETCH(int, element);
        QFETCH(QString, handle);
        TrapezoidalPlane* plane = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(0, 10, -5, 5));
        Profile profile(*m_fixture);
        auto* item = profile.ItemOf<TrapezoidalPlaneProfileItem>(*plane);
        item->setSelected(true);
        QStringList tips;
        // The tips are joined with commas, so a second highlighted handle would show as "Zf,Zb"
        // and fail instead of going unnoticed.
        for (ResizeItem* highlighted : item->GetHighlightedElementItems(AbstractRoomObjectItem::ItemElement(element)))
            tips << highlighted->toolTip();
        QCOMPARE(tips.join(QLatin1Char(',')), handle);
    }

    // A plane seen edge-on from the side is a line, still hit along it.
    void aHorizontalPlaneIsHitAlongItsLine()
    {
        // Level at height 1 from x 0 to 10, so its outline encloses no area and could not be hit
        // by its filling.
        TrapezoidalPlane* flat = m_fixture->AddPlane(QStringLiteral("Flat"), Rectangle(0, 10, -5, 5, 1.0));
        TrapezoidalPlane* slanted = m_fixture->AddPlane(QStringLiteral("Slanted"), Rectangle(20, 30, -5, 5, 1.0));
        // The plane now climbs from 1 at x 20 to 4 at x 30.
        slanted->SetBackZ(4.0);
        TriangularPlane* triangle = m_fixture->AddTriangle(QStringLiteral("Wedge"), NewTriangle, Point(40, 0, 2));
        Profile profile(*m_fixture);
        auto* flatItem = profile.ItemOf<TrapezoidalPlaneProfileItem>(*flat);
        auto* slantedItem = profile.ItemOf<TrapezoidalPlaneProfileItem>(*slanted);
        auto* triangleItem = profile.ItemOf<TriangularPlaneProfileItem>(*triangle);
        QVERIFY(flatItem && slantedItem && triangleItem);
        // At x 5 the line lies at height 1: a point 0.05 above it is taken, one 0.5 above is not.
        // The hit area must be wide enough to grab but must not swallow clicks beside the plane.
        QVERIFY(flatItem->shape().contains(QPointF(5.0, 1.05)));
        QVERIFY(!flatItem->shape().contains(QPointF(5.0, 1.5)));
        QVERIFY(triangleItem->shape().contains(QPointF(45.0, 2.05)));
        // A sloped plane with level sides is a line too.
        QVERIFY(slantedItem->shape().contains(QPointF(25.0, 3.0)));
        // At x 25 the slope stands at 2.5. The point at 3.0 counts as on the plane, while the one
        // at 4.0, 1.5 above the line, does not.
        QVERIFY(!slantedItem->shape().contains(QPointF(25.0, 4.0)));
    }

    // ---- The triangular plane's profile item.

    void triangleCornerOneLiftsTheOriginInOneStep_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::newRow("plane of the venue") << false;
        QTest::newRow("plane in a raised group") << true;
    }

    void triangleCornerOneLiftsTheOriginInOneStep()
    {
        QFETCH(bool, grouped);
        // Three different corner heights over an origin at height 1, so that a corner mistaken for
        // another gives a different number.
        TriangularPlane* plane = m_fixture->AddTriangle(
            QStringLiteral("Wedge"), {Point(0, 0, 0), Point(10, 10, 1), Point(10, -10, 2)}, Point(5, 0, 1));
        if (grouped)
        {
            RoomObjectGroup* group = m_fixture->Group({plane});
            group->SetOrigin(Point(group->GetOrigin().x(), group->GetOrigin().y(), 3.0));
        }
        // The height of a corner in venue coordinates, read anew at each call, so it reflects the
        // plane as it is after a drag, an undo or a redo.
        const auto height = [plane](int corner) { return plane->MapToGlobal(plane->GetPoints().at(corner)).z(); };
        const double first = height(0);
        const double second = height(1);
        const double third = height(2);
        const Point origin = plane->GetOrigin();
        const QList<Point> points = plane->GetPoints();
        Profile profile(*m_fixture);
        auto* item = profile.ItemOf<TriangularPlaneProfileItem>(*plane);
        QVERIFY(item);
        profile.Select(*plane);
        // GetCornerItem counts from 1, the list of points from 0: corner 1 is point 0.
        ResizeItem* handle = item->GetCornerItem(1);
        QCOMPARE(handle->toolTip(), QStringLiteral("Z (center, front)"));
        const QPointF from = handle->scenePos();
        QVERIFY(Near(from.y(), first));
        Drag(profile.Scene(), handle, from, from + QPointF(0.5, 1.5), 2);
        // Corner 1 sits on the origin, so raising it lifts the origin, and the other corners must
        // be lowered locally to stay where they are. In the ungrouped row the heights 1, 2 and 3
        // become 2.5, 2 and 3: the origin goes to 2.5 and the local heights of the others from 1
        // and 2 to -0.5 and 0.5.
        QVERIFY(Near(height(0), first + 1.5));
        QVERIFY(Near(height(1), second) && Near(height(2), third));
        QVERIFY(Near(plane->GetOrigin().z(), origin.z() + 1.5));
        QVERIFY(Near(handle->scenePos().y(), from.y() + 1.5));
        QCOMPARE(profile.stack.count(), 1);
        // Moving the origin and adjusting the corners are two commands under one parent. Undoing
        // only one of them would leave the triangle bent or shifted, so they have to come and go
        // together.
        QCOMPARE(profile.stack.command(0)->childCount(), 2);
        QCOMPARE(profile.stack.text(0), QStringLiteral("Move Wedge..."));
        QCOMPARE(profile.stack.command(0)->child(1)->text(), QStringLiteral("Resize Wedge"));
        profile.stack.undo();
        // Compared in local coordinates: equal global heights alone could also come from a wrong
        // origin balanced by wrong corners.
        QCOMPARE(Text(plane->GetOrigin()), Text(origin));
        QCOMPARE(Text(plane->GetPoints()), Text(points));
        profile.stack.redo();
        QVERIFY(Near(height(0), first + 1.5) && Near(height(1), second));
    }

    void triangleOtherCornersAndOutline_data()
    {
        // Corners are numbered from 1 as for GetCornerItem, and the tips tell the two rear handles
        // apart, since both start at the same place in the profile.
        QTest::addColumn<int>("corner");
        QTest::addColumn<QString>("tip");
        QTest::newRow("corner 3") << 3 << "Z (front, rear)";
        QTest::newRow("corner 2") << 2 << "Z (back, rear)";
    }

    void triangleOtherCornersAndOutline()
    {
        QFETCH(int, corner);
        QFETCH(QString, tip);
        TriangularPlane* plane = m_fixture->AddTriangle(QStringLiteral("Wedge"), NewTriangle, Point(0, 0, 2));
        const Point origin = plane->GetOrigin();
        Profile profile(*m_fixture);
        auto* item = profile.ItemOf<TriangularPlaneProfileItem>(*plane);
        item->setSelected(true);
        ResizeItem* handle = item->GetCornerItem(corner);
        QCOMPARE(handle->toolTip(), tip);
        const QPointF from = handle->scenePos();
        Drag(profile.Scene(), handle, from, from + QPointF(0.0, 3.0));
        QList<Point> expected = NewTriangle;
        // The corner starts at a local height of 0 and is dragged up by 3. The origin's height of
        // 2 must not get into it.
        expected[corner - 1].setZ(3.0);
        QCOMPARE(Text(plane->GetPoints()), Text(expected));
        QCOMPARE(Text(plane->GetOrigin()), Text(origin));
        QCOMPARE(profile.stack.count(), 1);
        QCOMPARE(profile.stack.text(0), QStringLiteral("Resize Wedge"));
        // These corners do not touch the origin, so one plain command without children is enough.
        QCOMPARE(profile.stack.command(0)->childCount(), 0);
        // An outline drag back to where it started makes no step.
        const QPointF inside = item->mapToScene(item->GetOutline().boundingRect().center());
        // The mouse events are sent one by one because the path has to leave the starting point
        // and come back. Each gets its own previous position, from which the movement is worked
        // out.
        const QPointF away = inside + QPointF(0.0, 1.0);
        TestSupport::SendMouse(profile.Scene(), item, QEvent::GraphicsSceneMousePress, inside, inside,
            TestSupport::Screen(inside), TestSupport::Screen(inside));
        TestSupport::SendMouse(profile.Scene(), item, QEvent::GraphicsSceneMouseMove, away, inside,
            TestSupport::Screen(away), TestSupport::Screen(inside));
        TestSupport::SendMouse(profile.Scene(), item, QEvent::GraphicsSceneMouseMove, inside, away,
            TestSupport::Screen(inside), TestSupport::Screen(away));
        TestSupport::SendMouse(profile.Scene(), item, QEvent::GraphicsSceneMouseRelease, inside, inside,
            TestSupport::Screen(inside), TestSupport::Screen(inside));
        // Still only the step of the corner drag: the net movement is zero, although the plane was
        // moved on the way.
        QCOMPARE(profile.stack.count(), 1);
        // Up lifts the whole triangle by its origin; Left changes nothing.
        Key(profile.Scene(), item, Qt::Key_Up);
        // One metric key step of 0.1 on the origin's height of 2.
        QVERIFY(Near(plane->GetOrigin().z(), 2.1));
        Key(profile.Scene(), item, Qt::Key_Left);
        // The corner drag and the Up key make two steps; Left adds none.
        QCOMPARE(profile.stack.count(), 2);
        QCOMPARE(profile.stack.text(1), QStringLiteral("Move Wedge"));
    }

    // ---- The rotation handle of every kind.

    void theRotationHandleIsTakenAtEveryZoom_data()
    {
        // Six kinds of element times three ways of getting to the zoom give eighteen rows.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("how");
        for (const QString& kind :
            {QStringLiteral("quadrangular"), QStringLiteral("triangular"), QStringLiteral("arc segment"),
                QStringLiteral("superelliptic"), QStringLiteral("cuboid"), QStringLiteral("group")})
            for (const QString& how : {QStringLiteral("fitted"), QStringLiteral("zoomed out while selected"),
                     QStringLiteral("zoomed out, selected again")})
                QTest::newRow(qPrintable(kind + QStringLiteral(", ") + how)) << kind << how;
    }

    // Where the view shows an element small (a venue of hundreds of metres
    // on a screen, 0.5 pixels a metre), the rotation handle still lies
    // clear of the resize handles on the element's outline: a press where
    // it is drawn takes it, and a quarter turn of the mouse about the
    // rotation origin turns the element by 90 degrees.
    void theRotationHandleIsTakenAtEveryZoom()
    {
        QFETCH(QString, kind);
        QFETCH(QString, how);
        // One of the six kinds is created according to the row. The group is made of two halves
        // that meet at y 0.
        RoomObject* element = nullptr;
        if (kind == QLatin1String("quadrangular"))
            element = m_fixture->AddPlane(QStringLiteral("Floor"), Rectangle(0, 20, -10, 10));
        else if (kind == QLatin1String("triangular"))
            element = m_fixture->AddTriangle(QStringLiteral("Wedge"), NewTriangle);
        else if (kind == QLatin1String("arc segment"))
            element = m_fixture->AddArc(QStringLiteral("Arc"), 5, 15, 5, 15, 0, 90);
        else if (kind == QLatin1String("superelliptic"))
            element = m_fixture->AddEllipse(QStringLiteral("Ellipse"), 5, 15, 5, 15, 0, 360);
        else if (kind == QLatin1String("cuboid"))
            element = m_fixture->AddCuboid(QStringLiteral("Box"), 20, 10, 3, Point());
        else
            element = m_fixture->Group({m_fixture->AddPlane(QStringLiteral("Front"), Rectangle(0, 20, -10, 0)),
                m_fixture->AddPlane(QStringLiteral("Back"), Rectangle(0, 20, 0, 10))});
        // Here the view is really shown at a fixed size: the test asks where things are drawn on
        // the viewport, which depends on its size and transform.
        Top top(*m_fixture);
        top.view.resize(1900, 900);
        top.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top.view));
        auto* item = dynamic_cast<RotateableRoomObjectItem*>(top.view.GetRoomObjectItem(*element));
        QVERIFY(item);
        // Zoom multiplies the present scale, so the factor is the wanted 0.5 divided by the scale
        // now. At 20 pixels a metre, for example, that is 0.025.
        const auto zoomOut = [&top] { top.view.Zoom(0.5 / top.view.transform().m11()); };
        top.Select(*element);
        // Two ways lead to the small scale. In one the element stays selected while the view
        // zooms, so existing handles have to adapt; in the other the selection is cleared first
        // and the element is selected again at the new scale.
        if (how != QLatin1String("fitted"))
        {
            if (how == QLatin1String("zoomed out, selected again"))
                top.Scene().clearSelection();
            zoomOut();
            top.Select(*element);
        }
        // Makes sure that the small scale was really reached; otherwise the row would test the
        // fitted view a second time.
        QVERIFY2(how == QLatin1String("fitted") || std::abs(top.view.transform().m11() - 0.5) < 1e-9,
            qPrintable(QString::number(top.view.transform().m11())));
        // Asked for after the selection, which the handle has to be visible for.
        RotationItem* handle = item->GetRotationItem();
        QVERIFY(handle && handle->isVisible());
        // Where the view draws the handle.
        const QPoint at =
            handle->deviceTransform(top.view.viewportTransform()).map(handle->boundingRect().center()).toPoint();
        // A press outside the viewport would hit nothing, whatever the handle's place in the
        // scene.
        QVERIFY2(top.view.viewport()->rect().contains(at), qPrintable(QStringLiteral("%1 %2").arg(at.x()).arg(at.y())));
        // itemAt gives the topmost item at that pixel. A resize handle lying over the rotation
        // handle would be found instead and would take the press, and the message then tells the
        // type of the item in the way.
        QGraphicsItem* there = top.view.itemAt(at);
        QVERIFY2(there == handle, there ? qPrintable(QStringLiteral("item of type %1").arg(there->type())) : "nothing");

        // The mouse is pressed at the drawn position and led round the item's rotation origin, so
        // this covers taking the handle as well as the angle worked out from the pointer.
        TestSupport::TurnAQuarterAbout(top.view, at, item->GetRotationOrigin());
        QCOMPARE(element->GetRotationZ(), 90.0);
    }

    // ---- The triangular plane's top-view item.

    void triangleRotationHandleStandsBeyondTheFarthestCorner_data()
    {
        QTest::addColumn<double>("rotation");
        QTest::addColumn<QPointF>("handle");
        // The farthest corner lies at the square root of 10² + 10², about 14.142, from the origin,
        // and the handle stands 1.5 beyond it. When the plane turns by 90 degrees the 14.142 turns
        // with it onto the y axis, while the 1.5 stays along the scene's x.
        QTest::newRow("new plane") << 0.0 << QPointF(std::sqrt(200.0) + 1.5, 0.0);
        QTest::newRow("rotated 90 degrees") << 90.0 << QPointF(1.5, std::sqrt(200.0));
    }

    void triangleRotationHandleStandsBeyondTheFarthestCorner()
    {
        QFETCH(double, rotation);
        QFETCH(QPointF, handle);
        TriangularPlane* plane = m_fixture->AddTriangle(QStringLiteral("Wedge"), NewTriangle);
        // Set before the view exists, so the handle must be placed correctly from the element's
        // rotation when it is made.
        plane->SetRotationZ(rotation);
        Top top(*m_fixture);
        auto* item = top.ItemOf<TriangularPlaneItem>(*plane);
        QVERIFY(item);
        // The triangle's item reports the same type as a quadrangular plane, so code that asks for
        // the type treats the two alike.
        QCOMPARE(item->type(), int(VenueItemType::TrapezoidalPlane));
        const QPointF at = item->GetRotationItem()->scenePos();
        QVERIFY2(Near(at.x(), handle.x(), 1e-3) && Near(at.y(), handle.y(), 1e-3),
            qPrintable(QStringLiteral("%1 %2").arg(at.x()).arg(at.y())));
        if (rotation == 0.0)
        {
            // contains() on the polygon looks for the point among its vertices, not for a point
            // within the area, so this checks that both corners are vertices of the outline.
            const QPolygonF outline = item->shape().toFillPolygon();
            QVERIFY(outline.contains(QPointF(10, 10)) && outline.contains(QPointF(10, -10)));
            QCOMPARE(item->GetP1Item()->toolTip(), QStringLiteral("P1 (P0)"));
            QCOMPARE(item->GetP3Item()->toolTip(), QStringLiteral("P3"));
        }
    }

    void triangleCornerOneMovesTheOriginInOneStep()
    {
        TriangularPlane* plane = m_fixture->AddTriangle(QStringLiteral("Wedge"), NewTriangle);
        Top top(*m_fixture);
        auto* item = top.ItemOf<TriangularPlaneItem>(*plane);
        item->setSelected(true);
        // Remembered in scene coordinates: the two other corners must not move on screen, although
        // their local coordinates change.
        const QPointF p2 = item->GetP2Item()->scenePos();
        const QPointF p3 = item->GetP3Item()->scenePos();
        Drag(top.Scene(), item->GetP1Item(), QPointF(0, 0), QPointF(1, 2), 2);
        QCOMPARE(Text(plane->GetOrigin()), Text(Point(1, 2, 0)));
        // The origin moves by (1, 2), so the others give up as much: (10, 10) becomes (9, 8) and
        // (10, -10) becomes (9, -12). The first corner stays at the local zero.
        QCOMPARE(Text(plane->GetPoints()), Text({Point(0, 0, 0), Point(9, 8, 0), Point(9, -12, 0)}));
        QCOMPARE(item->GetP2Item()->scenePos(), p2);
        QCOMPARE(item->GetP3Item()->scenePos(), p3);
        QCOMPARE(top.stack.count(), 1);
        QCOMPARE(top.stack.command(0)->childCount(), 2);
        // The move is done first and the reshaping second; the undo order checked below follows
        // from it, as a parent command undoes its children from last to first.
        QCOMPARE(top.stack.command(0)->child(0)->text(), QStringLiteral("Move Wedge"));
        QCOMPARE(top.stack.command(0)->child(1)->text(), QStringLiteral("Resize Wedge"));
        // Undo puts the corners back before the origin.
        QStringList seen;
        // Each entry holds the origin and the second corner as they are at that signal, so the
        // intermediate state between the two child commands becomes visible.
        connect(plane, &RoomObject::GeometryChanged, this,
            [&] { seen << Text(plane->GetOrigin()) + QLatin1Char(' ') + Text(plane->GetPoints().at(1)); });
        top.stack.undo();
        // At the first signal the corner is back at (10, 10) while the origin is still at (1, 2);
        // at the last both are restored.
        QCOMPARE(seen.first(), Text(Point(1, 2, 0)) + QLatin1Char(' ') + Text(Point(10, 10, 0)));
        QCOMPARE(seen.last(), Text(Point(0, 0, 0)) + QLatin1Char(' ') + Text(Point(10, 10, 0)));
    }

    void triangleCornerTwoReshapesOnly()
    {
        // The second corner has a height of its own, which the top view does not show and a drag
        // there must not lose.
        TriangularPlane* plane = m_fixture->AddTriangle(
            QStringLiteral("Wedge"), {Point(0, 0, 0), Point(10, 10, 1.5), Point(10, -10, 0)}, Point(2, 1, 0));
        Top top(*m_fixture);
        auto* item = top.ItemOf<TriangularPlaneItem>(*plane);
        item->setSelected(true);
        const QPointF from = item->GetP2Item()->scenePos();
        // A press and release without a move makes no step.
        Drag(top.Scene(), item->GetP2Item(), from, from, 0);
        QCOMPARE(top.stack.count(), 0);
        // The corner goes from (10, 10) by (-2, 3) to (8, 13) and keeps its 1.5. The plane is
        // neither turned nor grouped, so the scene movement equals the local one.
        Drag(top.Scene(), item->GetP2Item(), from, from + QPointF(-2, 3));
        QCOMPARE(Text(plane->GetPoints().at(1)), Text(Point(8, 13, 1.5)));
        QCOMPARE(Text(plane->GetOrigin()), Text(Point(2, 1, 0)));
        QCOMPARE(top.stack.count(), 1);
        QCOMPARE(top.stack.text(0), QStringLiteral("Resize Wedge"));
        top.stack.undo();
        QCOMPARE(Text(plane->GetPoints().at(1)), Text(Point(10, 10, 1.5)));
    }

    // In a turned, scaled group the corner still follows the pointer.
    void triangleCornersFollowThePointerInAGroup_data()
    {
        QTest::addColumn<int>("corner");
        QTest::newRow("P1") << 1;
        QTest::newRow("P2") << 2;
        QTest::newRow("P3") << 3;
    }

    void triangleCornersFollowThePointerInAGroup()
    {
        QFETCH(int, corner);
        TriangularPlane* plane = m_fixture->AddTriangle(QStringLiteral("Wedge"), NewTriangle, Point(2, 3, 0));
        TrapezoidalPlane* other = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(20, 30, -5, 5));
        RoomObjectGroup* group = m_fixture->Group({plane, other});
        // Turned by 30 degrees and scaled by 1.5 in the plane, the group makes scene and local
        // movement differ in direction and length.
        group->SetRotationZ(30.0);
        group->SetScaleFactor(Point(1.5, 1.5, 1.0));
        Top top(*m_fixture);
        auto* item = top.ItemOf<TriangularPlaneItem>(*plane);
        QVERIFY(item);
        // The array is in corner order, so the row's number less one finds the handle here and in
        // the positions saved below.
        ResizeItem* handles[] = {item->GetP1Item(), item->GetP2Item(), item->GetP3Item()};
        ResizeItem* handle = handles[corner - 1];
        QList<QPointF> before;
        for (ResizeItem* each : handles)
            before << each->scenePos();
        const QPointF from = handle->scenePos();
        // This movement is 2.5 metres long in the scene, but about 1.667 in the group's
        // coordinates because of the scale. A drag applied without that mapping would run ahead of
        // the pointer and off to the side.
        const QPointF to = from + QPointF(1.5, -2.0);
        // The handles filter through the plane's item, which a group's
        // member never is selected as: drive the handle directly.
        Drag(top.Scene(), handle, from, to);
        // Checks all three handles: the dragged one is at the pointer and the others are where
        // they were. For P1 this also covers moving the corners back against the origin.
        for (int i = 0; i < 3; ++i)
        {
            const QPointF expected = i == corner - 1 ? to : before.at(i);
            const QPointF at = handles[i]->scenePos();
            QVERIFY2(Near(at.x(), expected.x(), 1e-6) && Near(at.y(), expected.y(), 1e-6),
                qPrintable(QStringLiteral("corner %1 at %2 %3").arg(i + 1).arg(at.x()).arg(at.y())));
        }
    }

    void triangleBodyDragAndKeys()
    {
        TriangularPlane* plane = m_fixture->AddTriangle(QStringLiteral("Wedge"), NewTriangle, Point(1, 1, 0));
        Top top(*m_fixture);
        auto* item = top.ItemOf<TriangularPlaneItem>(*plane);
        item->setSelected(true);
        Drag(top.Scene(), item, QPointF(5, 1), QPointF(5.123, 1.456));
        // The pointer moves by (0.123, 0.456), which would put the origin at (1.123, 1.456); the
        // drag rounds it to centimetres, hence 1.12 and 1.46.
        QCOMPARE(Text(plane->GetOrigin()), Text(Point(1.12, 1.46, 0)));
        QCOMPARE(top.stack.count(), 1);
        QCOMPARE(top.stack.text(0), QStringLiteral("Move Wedge"));
        // Changed while the item is already there: the next key must use the new unit without the
        // view being built again.
        m_fixture->SetImperial(true);
        Key(top.Scene(), item, Qt::Key_Left);
        // A tenth of a foot, added without rounding to centimetres: the x becomes 1.08952.
        QVERIFY(Near(plane->GetOrigin().x(), 1.12 - 0.03048));
        Key(top.Scene(), item, Qt::Key_Up, Qt::ControlModifier);
        QVERIFY(Near(plane->GetOrigin().y(), 1.46 + 0.3048));
        // The drag and the two keys stay three separate steps.
        QCOMPARE(top.stack.count(), 3);
    }

    // Snapped with its first corner onto a neighbour's corner, the
    // triangle takes the neighbour's height there as its origin's.
    void triangleSnapsItsFirstCornerAndTakesTheHeight()
    {
        TriangularPlane* plane = m_fixture->AddTriangle(QStringLiteral("Wedge"), NewTriangle);
        // Its corner with index 2 is (-0.5, 0, 2), half a metre from where the triangle's first
        // corner will be dropped.
        TrapezoidalPlane* neighbour = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(-10.5, -0.5, 0, 10, 2.0));
        Top top(*m_fixture);
        auto* item = top.ItemOf<TriangularPlaneItem>(*plane);
        item->setSelected(true);
        top.Scene().SetPlaneItemSnappingEnabled(true);
        // The drag takes the first corner from 0 to x -1. Snapping then pulls it to the
        // neighbour's corner at -0.5, and with it the height from 0 to 2.
        Drag(top.Scene(), item, QPointF(5, 0), QPointF(4, 0));
        const Point corner = neighbour->MapToGlobal(neighbour->GetPoints().at(2));
        QCOMPARE(Text(plane->GetOrigin()), Text(corner));
        QCOMPARE(corner.z(), 2.0);
        // Move, snap and change of height together are one step, which one undo takes back
        // completely.
        QCOMPARE(top.stack.count(), 1);
        top.stack.undo();
        QCOMPARE(Text(plane->GetOrigin()), Text(Point(0, 0, 0)));
    }

    void triangleHandlesForSnapping_data()
    {
        // The corner is an index into NewTriangle, and -1 stands for a handle type that belongs to
        // no corner. Both left types lead to the first corner, as the triangle has a single corner
        // in front.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("handle");
        QTest::addColumn<int>("corner");
        QTest::newRow("top left") << int(ResizeItem::ResizeItemTopLeft) << "P1 (P0)" << 0;
        QTest::newRow("bottom left") << int(ResizeItem::ResizeItemBottomLeft) << "P1 (P0)" << 0;
        QTest::newRow("top right") << int(ResizeItem::ResizeItemTopRight) << "P2" << 1;
        QTest::newRow("bottom right") << int(ResizeItem::ResizeItemBottomRight) << "P3" << 2;
        // The P1 handle's own type is "middle left", which stands for no
        // corner when pairs are sought.
        QTest::newRow("middle left") << int(ResizeItem::ResizeItemMiddleLeft) << "" << 0;
        QTest::newRow("top centre") << int(ResizeItem::ResizeItemTopCenter) << "" << -1;
    }

    void triangleHandlesForSnapping()
    {
        QFETCH(int, type);
        QFETCH(QString, handle);
        QFETCH(int, corner);
        TriangularPlane* plane = m_fixture->AddTriangle(QStringLiteral("Wedge"), NewTriangle, Point(3, 4, 5));
        Top top(*m_fixture);
        auto* item = top.ItemOf<TriangularPlaneItem>(*plane);
        item->setSelected(true);
        ResizeItem* found = item->GetResizeItem(ResizeItem::ResizeItemType(type));
        // A null handle gives a null string, which QString compares as equal to the empty text in
        // the table.
        QCOMPARE(found ? found->toolTip() : QString(), handle);
        // The probe is a handle made just for its type, without a parent item, so the answer can
        // depend only on that type.
        ResizeItem probe(ResizeItem::ResizeItemType(type), nullptr);
        // A value that none of the corners has: when the type stands for no corner the call
        // returns false and must leave the point untouched.
        Point point(-1, -1, -1);
        QCOMPARE(item->GetRoomObjectPointFromResizeItem(probe, point), corner >= 0);
        // The expected points are those of NewTriangle without the origin (3, 4, 5), so the call
        // answers in the plane's own coordinates.
        QCOMPARE(Text(point), Text(corner >= 0 ? NewTriangle.at(corner) : Point(-1, -1, -1)));
    }

    // ---- The rulers.

    void rulerTicks_data()
    {
        // A tick is a multiple of the grid. The start is cut towards zero, so -3.7 begins at -3
        // and 3.7 at 3, and the end is excluded.
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<double>("grid");
        QTest::addColumn<QList<double>>("ticks");
        QTest::newRow("0 to 25 by 10") << 0.0 << 25.0 << 10.0 << QList<double>{0, 10, 20};
        QTest::newRow("the end itself has no tick") << 0.0 << 20.0 << 10.0 << QList<double>{0, 10};
        QTest::newRow("a negative start starts after it") << -3.7 << 0.5 << 1.0 << QList<double>{-3, -2, -1, 0};
        QTest::newRow("a positive start starts before it") << 3.7 << 6.0 << 1.0 << QList<double>{3, 4, 5};
        QTest::newRow("a grid of 0 draws nothing") << 0.0 << 25.0 << 0.0 << QList<double>{};
        QTest::newRow("a negative grid draws nothing") << 0.0 << 25.0 << -10.0 << QList<double>{};
        // Comparisons with a value that is not a number are false, so a check written the wrong
        // way round would let it through to the loop.
        QTest::newRow("a grid that is not a number") << 0.0 << 25.0 << qQNaN() << QList<double>{};
        QTest::newRow("a range that does not grow") << 5.0 << 5.0 << 1.0 << QList<double>{};
        // This would make a thousand million ticks; such a grid gives none instead of filling
        // memory.
        QTest::newRow("a grid far too fine") << 0.0 << 1e6 << 1e-3 << QList<double>{};
    }

    void rulerTicks()
    {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(double, grid);
        QFETCH(QList<double>, ticks);
        QCOMPARE(UnitLabel::TickValues(start, end, grid), ticks);
    }

    void rulerLabelsInTheProjectsUnit_data()
    {
        QTest::addColumn<bool>("imperial");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("metric") << false << QStringList{"0.0 m", "10.0 m", "20.0 m"};
        // Range and grid stay in metres and only the label is converted: 10 metres read as 32.8
        // feet, so imperial ticks do not fall on round numbers.
        QTest::newRow("imperial") << true << QStringList{"0.0 ft", "32.8 ft", "65.6 ft"};
    }

    void rulerLabelsInTheProjectsUnit()
    {
        QFETCH(bool, imperial);
        QFETCH(QStringList, labels);
        m_fixture->SetImperial(imperial);
        // The ruler is never shown: labels follow from its range, grid and application alone.
        UnitLabel ruler;
        ruler.SetApplication(&Fake());
        ruler.SetRangeStart(0.0);
        ruler.SetRangeEnd(25.0);
        ruler.SetGridSize(10.0);
        QCOMPARE(ruler.GetTickLabels(), labels);
    }

    // The rulers' ticks stand where the view shows their values, whatever
    // frame and scroll bars the view has.
    void rulerTicksMeetTheView_data()
    {
        // Scroll bars take room from the viewport but not from the widget around it, so a ruler
        // lined up with the widget's edge would be off in the second row.
        QTest::addColumn<bool>("scrollBars");
        QTest::newRow("without scroll bars") << false;
        QTest::newRow("with scroll bars") << true;
    }

    void rulerTicksMeetTheView()
    {
        QFETCH(bool, scrollBars);
        m_fixture->AddArenaPlanes();
        // Declared before the rulers and the view, so it is destroyed after them. Laying them out
        // makes them its children, and children still present would be deleted by it although they
        // are locals here.
        QWidget frame;
        auto* layout = new QGridLayout(&frame);
        UnitLabel horizontal;
        UnitLabel vertical;
        RoomEditorView view;
        for (UnitLabel* label : {&horizontal, &vertical})
            label->SetApplication(&Fake());
        view.SetApplication(&Fake());
        layout->addWidget(&horizontal, 0, 1);
        layout->addWidget(&vertical, 1, 0);
        layout->addWidget(&view, 1, 1);
        horizontal.setMinimumHeight(20);
        vertical.setMinimumWidth(50);
        // The policies force the bars on or off, so the row does not depend on whether the scene
        // happens to fit.
        const Qt::ScrollBarPolicy policy = scrollBars ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
        view.setHorizontalScrollBarPolicy(policy);
        view.setVerticalScrollBarPolicy(policy);
        view.SetHorizontalUnitLabel(&horizontal);
        view.SetVerticalUnitLabel(&vertical);
        view.SetVenueManager(m_fixture->Venue());
        view.Reset();
        // Showing the frame and waiting gives the widgets their final sizes; the default view is
        // set after that, because the range on the rulers depends on the size of the viewport.
        frame.resize(800, 600);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        view.SetDefaultView();
        const QPointF scene(20.0, 10.0);
        // Screen coordinates are the common ground of the view and the two rulers, which are
        // separate widgets with their own origins.
        const QPoint shown = view.viewport()->mapToGlobal(view.mapFromScene(scene));
        // The share of the range that lies before the value, times the ruler's length. For a range
        // of 0 to 40 on 400 pixels, x 20 stands at 200.
        const double x = (scene.x() - horizontal.GetRangeStart())
            / (horizontal.GetRangeEnd() - horizontal.GetRangeStart()) * horizontal.GetRulerLength();
        // Widget y grows downwards and the scene's y upwards, so the distance is taken from the
        // far end of the ruler.
        const double y = vertical.GetRulerLength()
            - (scene.y() - vertical.GetRangeStart()) / (vertical.GetRangeEnd() - vertical.GetRangeStart())
                * vertical.GetRulerLength();
        // One pixel of play is allowed, as the view and the mapping from the screen work in whole
        // pixels.
        QVERIFY2(std::abs(x - horizontal.mapFromGlobal(shown).x()) <= 1.0,
            qPrintable(QStringLiteral("%1 %2").arg(x).arg(horizontal.mapFromGlobal(shown).x())));
        QVERIFY2(std::abs(y - vertical.mapFromGlobal(shown).y()) <= 1.0,
            qPrintable(QStringLiteral("%1 %2").arg(y).arg(vertical.mapFromGlobal(shown).y())));
    }

    // A label the ruler's edge would cut is left out; its tick stays.
    void rulerLeavesOutLabelsItsEdgeWouldCut()
    {
        Preferences* preferences = ApplicationInstance::GetPreferences();
        QVERIFY(preferences);
        // By day the ruler draws in black, which the search for dark pixels on a white image
        // relies on.
        preferences->SetDayMode(true);
        UnitLabel ruler;
        ruler.SetApplication(&Fake());
        ruler.resize(400, 24);
        // The tick of -10 lies 3 pixels from the left edge: its label would
        // show as a cut "0.0 m".
        const double length = ruler.GetRulerLength();
        // The range spans 40 metres and begins 3 pixels' worth before -10. With a length of 400,
        // for example, it runs from -10.3 to 29.7, and the tick of -10 falls on pixel 3.
        ruler.SetRangeStart(-10.0 - 3.0 / length * 40.0);
        ruler.SetRangeEnd(30.0 - 3.0 / length * 40.0);
        ruler.SetGridSize(10.0);
        // The label is still in the list; leaving it out is a matter of painting only, so the list
        // cannot tell whether it is drawn.
        QCOMPARE(ruler.GetTickLabels().first(), QStringLiteral("-10.0 m"));
        QImage image(ruler.size(), QImage::Format_ARGB32);
        // A new QImage has undefined contents, so it is filled before the ruler is rendered onto
        // it.
        image.fill(Qt::white);
        ruler.render(&image);
        // Tells whether some pixel of the box is darker than middle grey. The right and lower
        // bounds are excluded, and the box must lie inside the image.
        const auto dark = [&image](int x0, int x1, int y0, int y1) {
            for (int x = x0; x < x1; ++x)
                for (int y = y0; y < y1; ++y)
                    if (qGray(image.pixel(x, y)) < 128)
                        return true;
            return false;
        };
        // The tick itself, looked for in columns 2 to 4 of the bottom three rows, with a column to
        // spare on either side of pixel 3.
        QVERIFY(dark(2, 5, ruler.height() - 3, ruler.height()));
        // Above the tick the first 20 columns must stay free of dark pixels, which a label cut at
        // the edge would leave there.
        QVERIFY(!dark(0, 20, 0, ruler.height() - 4));
        // The next label is drawn, about its tick.
        const int next = int(length / 4.0 + 3.0);
        QVERIFY(dark(next - 15, next + 15, 0, ruler.height() - 4));
    }

    void rulerFollowsDayAndNight()
    {
        Preferences* preferences = ApplicationInstance::GetPreferences();
        QVERIFY(preferences);
        preferences->SetDayMode(true);
        UnitLabel ruler;
        ruler.SetApplication(&Fake());
        QCOMPARE(ruler.GetTickColor(), QColor(0, 0, 0));
        // The ruler already has its application; the colours must follow the preference without
        // SetApplication being called again.
        preferences->SetDayMode(false);
        QCOMPARE(ruler.GetTickColor(), QColor(255, 255, 255));
        QCOMPARE(ruler.GetTextColor(), QColor(255, 255, 255));
        preferences->SetDayMode(true);
        QCOMPARE(ruler.GetTextColor(), QColor(0, 0, 0));
        // A ruler with a grid of 0 paints (nothing) and returns.
        ruler.SetGridSize(0.0);
        ruler.SetRangeEnd(25.0);
        ruler.resize(300, 20);
        QImage image(ruler.size(), QImage::Format_ARGB32);
        // The image's content is not looked at; the test is that rendering comes back.
        ruler.render(&image);
        QVERIFY(ruler.GetTickLabels().isEmpty());
    }

    // The rulers, the views and their items follow the application they
    // were given, not the one the program set for all: here another one,
    // at night and in feet, beside the fixture's by day in metres.
    void rulersAndItemsFollowTheApplicationTheyWereGiven()
    {
        // A second project with its own application. It is set opposite to the fixture's in both
        // day mode and units, so that each check shows which of the two was asked.
        TestSupport::ProjectFixture other;
        other.application.GetPreferences()->SetDayMode(false);
        other.project.GetProjectServiceProvider()->GetProjectSettings()->SetMeasuringUnits(Units::Imperial, Celsius);
        Fake().GetPreferences()->SetDayMode(true);
        UnitLabel ruler;
        ruler.SetApplication(&other.application);
        ruler.SetRangeEnd(25.0);
        ruler.SetGridSize(10.0);
        QCOMPARE(ruler.GetTickColor(), QColor(255, 255, 255));
        // The second tick stands at 10 metres. value() gives an empty string for a missing entry,
        // so too few labels fail the comparison instead of stopping the program.
        QCOMPARE(ruler.GetTickLabels().value(1), QStringLiteral("32.8 ft"));
        // A change in the ruler's own application must show at once, whereas the change to the
        // fixture's two lines below must not.
        other.application.GetPreferences()->SetDayMode(true);
        QCOMPARE(ruler.GetTickColor(), QColor(0, 0, 0));
        Fake().GetPreferences()->SetDayMode(false);
        QCOMPARE(ruler.GetTickColor(), QColor(0, 0, 0));

        TriangularPlane* plane = m_fixture->AddTriangle(QStringLiteral("Wedge"), NewTriangle, Point(1, 1, 0));
        // Declared before the view that is given its address, and so destroyed after it.
        QUndoStack stack;
        RoomEditorView view;
        // The view gets the other application but the fixture's venue, so the unit of the key step
        // can come from either side.
        view.SetApplication(&other.application);
        view.SetUndoStack(&stack);
        view.SetVenueManager(m_fixture->Venue());
        auto* item = dynamic_cast<TriangularPlaneItem*>(view.GetRoomObjectItem(*plane));
        QVERIFY(item);
        // The item was taken straight from the view, so its handles are asked for here.
        item->EnsureSubItems();
        item->setSelected(true);
        Key(*view.GetRoomObjectScene(), item, Qt::Key_Left);
        // A tenth of a foot from the given application makes 0.96952; a step in the fixture's
        // metres would have ended at 0.9.
        QVERIFY2(Near(plane->GetOrigin().x(), 1.0 - 0.03048), qPrintable(Text(plane->GetOrigin())));
    }
};

// Supplies a main that creates the QApplication the widgets need and runs the slots above. The
// .moc file is included after it because a class with Q_OBJECT declared in a source file needs its
// generated code in that same file.
QTEST_MAIN(TestVenueItems)
#include "tst_venueitems.moc"
