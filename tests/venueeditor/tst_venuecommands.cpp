// The venue editor's undo commands on the real venue model: each command
// is pushed, undone and redone on an undo stack of the page's limit, and
// the venue is compared with its state before and after.
#include "VenueEditorFixture.h"
#include "VenueState.h"
#include "Application/Controller/ApplicationInstance.h"
#include "Application/Controller/ViewManager.h"
#include "Project/Controller/ProjectServiceProvider.h"
#include "Venue/Data/TriangularPlane.h"
#include "Venue/UI/CuboidHeightChangeCommand.h"
#include "Venue/UI/CuboidResizeCommand.h"
#include "Venue/UI/CurvedPlaneCommands.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/ElementPropertyCommands.h"
#include "Venue/UI/EllipsoidalPlaneCreateCommand.h"
#include "Venue/UI/GroupResizeCommand.h"
#include "Venue/UI/MoveOriginCommand.h"
#include "Venue/UI/ObjectCloneCommand.h"
#include "Venue/UI/ObjectCreateCommand.h"
#include "Venue/UI/ObjectDeleteCommand.h"
#include "Venue/UI/ObjectGroupCommands.h"
#include "Venue/UI/ObjectMultiSelectionCommand.h"
#include "Venue/UI/OriginChangeCommand.h"
#include "Venue/UI/RenameCommand.h"
#include "Venue/UI/ReorderCommand.h"
#include "Venue/UI/RotationZChangeCommand.h"
#include "Venue/UI/TrapezoidalPlaneCreateCommand.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace
{
using TestSupport::ElementState;
using TestSupport::Number;
using TestSupport::Text;
using TestSupport::VenueState;

QStringList Names(const VenueManager& venue)
{
    QStringList names;
    for (const RoomObject* element : venue.GetRoomObjects(true, false))
        names << element->GetName();
    return names;
}

QList<Point> Rectangle(double x0, double x1, double y0, double y1, double z = 0.0)
{
    return {Point(x0, y1, z), Point(x1, y1, z), Point(x1, y0, z), Point(x0, y0, z)};
}

// Builds the command (or compound command) to push from the venue.
using Builder = std::function<QUndoCommand*(TestSupport::VenueEditorFixture&)>;
// Prepares the venue of a case.
using Setup = std::function<void(TestSupport::VenueEditorFixture&)>;
// Builds the command to push for a venue of its own.
using VenueBuilder = std::function<QUndoCommand*(VenueManager&)>;

// A venue made without an application, of two planes, "Stage" and
// "Riser".
struct BareVenue
{
    BareVenue()
    {
        for (const QString& name : {QStringLiteral("Stage"), QStringLiteral("Riser")})
        {
            auto* plane = new TrapezoidalPlane(nullptr, services);
            plane->SetName(name);
            plane->SetPoints({Point(0, 4, 0), Point(6, 4, 0), Point(6, 0, 0), Point(0, 0, 0)});
            venue->AddRoomObject(plane);
        }
    }

    QSharedPointer<ProjectServiceProvider> services = QSharedPointer<ProjectServiceProvider>::create(nullptr);
    std::unique_ptr<VenueManager> venue = std::make_unique<VenueManager>(nullptr, services);
};
} // namespace

Q_DECLARE_METATYPE(Builder)
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(VenueBuilder)

class TestVenueCommands : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSupport::VenueEditorFixture> m_fixture;
    std::unique_ptr<QUndoStack> m_stack;

    VenueManager& Venue() { return *m_fixture->Venue(); }
    RoomObject* Find(const QString& name) { return Venue().FindRoomObjectByName(name); }

    // State A, push, state B (different), undo: A, redo: B; the stack
    // holds one step of the given text throughout.
    void CheckRoundTrip(QUndoCommand* command, const QString& text)
    {
        const QString before = VenueState(Venue());
        m_stack->push(command);
        QCOMPARE(m_stack->count(), 1);
        QCOMPARE(m_stack->text(0), text);
        const QString after = VenueState(Venue());
        QVERIFY2(after != before, qPrintable(after));
        m_stack->undo();
        QCOMPARE(VenueState(Venue()), before);
        m_stack->redo();
        QCOMPARE(VenueState(Venue()), after);
        QCOMPARE(m_stack->count(), 1);
        QCOMPARE(m_stack->undoText(), text);
    }

    void AddRoundTripRow(const char* name, const Setup& setup, const Builder& builder, const QString& text)
    {
        QTest::newRow(name) << setup << builder << text;
    }

private slots:
    void initTestCase() { qRegisterMetaType<QList<RoomObject*>>(); }

    void init()
    {
        m_fixture = std::make_unique<TestSupport::VenueEditorFixture>();
        m_stack = std::make_unique<QUndoStack>();
        m_stack->setUndoLimit(10);
    }

    void cleanup()
    {
        m_stack.reset();
        m_fixture.reset();
    }

    // ---- The framework ---------------------------------------------------------

    void compoundTextFollowsItsChildren_data()
    {
        QTest::addColumn<int>("children");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("one") << 1 << QStringLiteral("Move Floor");
        QTest::newRow("three") << 3 << QStringLiteral("Move Floor...");
    }

    void compoundTextFollowsItsChildren()
    {
        QFETCH(int, children);
        QFETCH(QString, text);
        m_fixture->AddArenaPlanes();
        EditorParentCommand parent(&Venue(), &m_fixture->project.application);
        const QStringList names{QStringLiteral("Floor"), QStringLiteral("Tribune"), QStringLiteral("Balcony left")};
        for (int i = 0; i < children; ++i)
            new OriginChangeCommand(*Find(names.at(i)), Point(1, 1, 0), &parent);
        parent.UpdateText();
        QCOMPARE(parent.text(), text);
    }

    void anEmptyCompoundIsNoStep()
    {
        m_stack->push(new EditorParentCommand(&Venue(), &m_fixture->project.application));
        QCOMPARE(m_stack->count(), 0);
    }

    // A step of thousands shows its progress in the application it was
    // given with its venue, the page's, and in no other; one given none
    // runs in one piece. A plain null for either does not compile.
    void aLongStepShowsItsProgressInTheApplicationGiven_data()
    {
        QTest::addColumn<bool>("given");
        QTest::newRow("an application of its own") << true;
        QTest::newRow("none") << false;
    }

    void aLongStepShowsItsProgressInTheApplicationGiven()
    {
        static_assert(!std::is_constructible<EditorParentCommand, VenueManager*, std::nullptr_t>::value,
            "a plain null application");
        static_assert(
            !std::is_constructible<EditorParentCommand, std::nullptr_t, ApplicationExtended_Interface*>::value,
            "a plain null venue");
        QFETCH(bool, given);
        constexpr int planes = 1500;
        for (int i = 0; i < planes; ++i)
            m_fixture->AddPlane(QStringLiteral("P%1").arg(i), Rectangle(0, 1, 2 * i, 2 * i + 1));
        TestSupport::FakeApplication page;
        int shownByPage = 0;
        int shownByVenue = 0;
        page.m_progressShown = [&shownByPage](int) { ++shownByPage; };
        m_fixture->project.application.m_progressShown = [&shownByVenue](int) { ++shownByVenue; };
        auto* step =
            new EditorParentCommand(&Venue(), given ? &page : static_cast<TestSupport::FakeApplication*>(nullptr));
        for (RoomObject* element : Venue().GetRoomObjects(false, false))
            new OriginChangeCommand(*element, element->GetOrigin() + Point(1, 0, 0), step);
        step->UpdateText();
        const QString before = VenueState(Venue());
        m_stack->push(step);
        m_stack->undo();
        m_fixture->project.application.m_progressShown = {};
        QCOMPARE(VenueState(Venue()), before);
        QCOMPARE(shownByVenue, 0);
        if (given)
        {
            // Redo and undo each: the first, a part's end each, the last.
            QVERIFY2(shownByPage >= 2 * 3, qPrintable(QString::number(shownByPage)));
            QVERIFY(!page.m_progressVisible);
        }
        else
            QCOMPARE(shownByPage, 0);
        m_stack->clear();
    }

    void aCommandWithoutElementHasAnEmptyName()
    {
        const ObjectCreateCommand command(kelvon::Venue::Trapezoidal, &Venue());
        QCOMPARE(command.GetRoomObjectName(), QString());
        QVERIFY(!command.GetRoomObject());
    }

    // A step that finds nothing to act on is not counted as done: the
    // stack drops it, and a compound command keeps only what acted.
    void aStepThatCannotActIsNotCounted_data()
    {
        QTest::addColumn<bool>("inCompound");
        QTest::addColumn<bool>("withSibling");
        QTest::addColumn<int>("steps");
        QTest::newRow("alone") << false << false << 0;
        QTest::newRow("compound of such steps") << true << false << 0;
        QTest::newRow("beside one that acts") << true << true << 1;
    }

    void aStepThatCannotActIsNotCounted()
    {
        QFETCH(bool, inCompound);
        QFETCH(bool, withSibling);
        QFETCH(int, steps);
        m_fixture->AddArenaPlanes();
        RoomObject* gone = m_fixture->AddPlane(QStringLiteral("Gone"), Rectangle(0, 1, 0, 1));
        auto* parent = inCompound ? new EditorParentCommand(&Venue(), &m_fixture->project.application) : nullptr;
        const EditorCommand::Home home = parent ? EditorCommand::Home(parent) : EditorCommand::Home(&Venue());
        QUndoCommand* command = new OriginChangeCommand(*gone, Point(5, 5, 0), home);
        if (withSibling)
            new OriginChangeCommand(*Find(QStringLiteral("Floor")), Point(3, 0, 0), home);
        if (parent)
        {
            parent->UpdateText();
            command = parent;
        }
        delete gone;
        const QString before = VenueState(Venue());
        m_stack->push(command);
        QCOMPARE(m_stack->count(), steps);
        if (!withSibling)
        {
            QCOMPARE(VenueState(Venue()), before);
            return;
        }
        QCOMPARE(Find(QStringLiteral("Floor"))->GetOrigin(), Point(3, 0, 0));
        m_stack->undo();
        QCOMPARE(VenueState(Venue()), before);
        m_stack->redo();
        QCOMPARE(m_stack->count(), 1);
        QCOMPARE(Find(QStringLiteral("Floor"))->GetOrigin(), Point(3, 0, 0));
    }

    // An element that left the venue outside the history: its step is
    // dropped at the undo that misses it, not undone as if it had acted.
    void anUndoThatFindsNothingLeavesTheHistory()
    {
        RoomObject* plane = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(0, 1, 0, 1));
        m_stack->push(new OriginChangeCommand(*plane, Point(2, 0, 0), &Venue()));
        QCOMPARE(m_stack->count(), 1);
        delete plane;
        m_stack->undo();
        QCOMPARE(m_stack->count(), 0);
        QVERIFY(!m_stack->canRedo());
    }

    void theEleventhStepDropsTheOldest()
    {
        RoomObject* plane = m_fixture->AddPlane(QStringLiteral("Stage"), Rectangle(0, 1, 0, 1));
        for (int i = 1; i <= 11; ++i)
            m_stack->push(new OriginChangeCommand(*plane, Point(i, 0, 0), &Venue()));
        QCOMPARE(m_stack->count(), 10);
        while (m_stack->canUndo())
            m_stack->undo();
        // The first move is no longer in the history.
        QCOMPARE(plane->GetOrigin(), Point(1, 0, 0));
    }

    // ---- The venue a command was built for -----------------------------------

    void aBareVenueTakesItsCommands_data()
    {
        QTest::addColumn<VenueBuilder>("builder");
        QTest::addColumn<QString>("text");
        QTest::newRow("a value") << VenueBuilder([](VenueManager& venue) {
            return new OriginChangeCommand(*venue.FindRoomObjectByName("Stage"), Point(4, 2, 0), &venue);
        }) << QStringLiteral("Move Stage");
        QTest::newRow("a delete") << VenueBuilder([](VenueManager& venue) {
            return new ObjectDeleteCommand(*venue.FindRoomObjectByName("Riser"), &venue);
        }) << QStringLiteral("Delete Riser");
        QTest::newRow("a value and a delete in one step") << VenueBuilder([](VenueManager& venue) {
            auto* step = new EditorParentCommand(&venue, venue.GetApplication());
            new OriginChangeCommand(*venue.FindRoomObjectByName("Stage"), Point(4, 2, 0), step);
            new ObjectDeleteCommand(*venue.FindRoomObjectByName("Riser"), step);
            step->UpdateText();
            return step;
        }) << QStringLiteral("Move Stage...");
    }

    // A command acts on the venue it was built for, with no application
    // in the program at all.
    void aBareVenueTakesItsCommands()
    {
        QFETCH(VenueBuilder, builder);
        QFETCH(QString, text);
        m_fixture.reset();
        QVERIFY(!ApplicationInstance::Get());
        BareVenue bare;
        const QString before = VenueState(*bare.venue);
        m_stack->push(builder(*bare.venue));
        QCOMPARE(m_stack->count(), 1);
        QCOMPARE(m_stack->undoText(), text);
        const QString after = VenueState(*bare.venue);
        QVERIFY2(after != before, qPrintable(after));
        m_stack->undo();
        QCOMPARE(VenueState(*bare.venue), before);
        m_stack->redo();
        QCOMPARE(VenueState(*bare.venue), after);
        QCOMPARE(m_stack->count(), 1);
    }

    void aStepWhoseVenueIsGoneIsRefused_data()
    {
        QTest::addColumn<bool>("inCompound");
        QTest::newRow("alone") << false;
        QTest::newRow("in a compound") << true;
    }

    // Each command is refused, never acting on another venue (the open
    // project's) nor on the one that went.
    void aStepWhoseVenueIsGoneIsRefused()
    {
        QFETCH(bool, inCompound);
        m_fixture->AddArenaPlanes();
        const QString before = VenueState(Venue());
        auto bare = std::make_unique<BareVenue>();
        RoomObject* stage = bare->venue->FindRoomObjectByName(QStringLiteral("Stage"));
        // The project's venue has a plane of that name as well.
        stage->SetName(QStringLiteral("Floor"));
        QUndoCommand* command = nullptr;
        if (inCompound)
        {
            auto* step = new EditorParentCommand(bare->venue.get(), bare->venue->GetApplication());
            new OriginChangeCommand(*stage, Point(4, 2, 0), step);
            step->UpdateText();
            command = step;
        }
        else
            command = new OriginChangeCommand(*stage, Point(4, 2, 0), bare->venue.get());
        bare.reset();
        m_stack->push(command);
        QCOMPARE(m_stack->count(), 0);
        QCOMPARE(VenueState(Venue()), before);
    }

    // ---- Creation and deletion ------------------------------------------------

    void creationRoundTrips_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<Builder>("builder");
        QTest::addColumn<QString>("text");
        const Setup empty = [](TestSupport::VenueEditorFixture&) {};
        const Setup arena = [](TestSupport::VenueEditorFixture& f) { f.AddArenaPlanes(); };
        const auto create = [](kelvon::Venue::RoomObjectType kind) {
            return Builder(
                [kind](TestSupport::VenueEditorFixture& f) { return new ObjectCreateCommand(kind, f.Venue()); });
        };
        AddRoundTripRow("quadrangular", empty, create(kelvon::Venue::Trapezoidal), "Create trapezoidal plane");
        AddRoundTripRow("arc segment", empty, create(kelvon::Venue::Circular), "Create circular plane");
        AddRoundTripRow("superelliptic", empty, create(kelvon::Venue::Ellipsoidal), "Create ellipsoidal plane");
        AddRoundTripRow("cuboid", arena, create(kelvon::Venue::Cuboid), "Create cuboid");
        AddRoundTripRow("triangular", arena, create(kelvon::Venue::Triangular), "Create triangular plane");
        AddRoundTripRow(
            "at a position", arena,
            [](TestSupport::VenueEditorFixture& f) {
                return new ObjectCreateAtPosCommand(kelvon::Venue::Cuboid, Point(12.5, -3, 0), f.Venue());
            },
            "Create cuboid");
        AddRoundTripRow(
            "quadrangular from corners", arena,
            [](TestSupport::VenueEditorFixture& f) {
                return new TrapezoidalPlaneCreateCommand(Rectangle(12, 19.3205, -6, 4, 1.5), f.Venue());
            },
            "Create trapezoidal plane");
        AddRoundTripRow(
            "superelliptic with its parameters", arena,
            [](TestSupport::VenueEditorFixture& f) {
                return new EllipsoidalPlaneCreateCommand(
                    Point(30, 0, 0), 0, 90, 10, 8, 2.3, 0.5, 19.696, 14.672, 2.3, 4.673, f.Venue());
            },
            "Create ellipsoidal plane");
        AddRoundTripRow(
            "delete a plane", arena,
            [](TestSupport::VenueEditorFixture& f) {
                return new ObjectDeleteCommand(*f.Venue()->FindRoomObjectByName("Tribune"), f.Venue());
            },
            "Delete Tribune");
        AddRoundTripRow(
            "delete a group with its members", arena,
            [](TestSupport::VenueEditorFixture& f) {
                VenueManager* venue = f.Venue();
                RoomObjectGroup* group =
                    f.Group({venue->FindRoomObjectByName("Floor"), venue->FindRoomObjectByName("Balcony left")});
                group->SetOrigin(Point(1, 2, 0));
                return new ObjectDeleteCommand(*group, venue);
            },
            "Delete group");
        AddRoundTripRow(
            "delete two as one step", arena,
            [](TestSupport::VenueEditorFixture& f) {
                auto* parent = new EditorParentCommand(f.Venue(), &f.project.application);
                new ObjectDeleteCommand(*f.Venue()->FindRoomObjectByName("Floor"), parent);
                new ObjectDeleteCommand(*f.Venue()->FindRoomObjectByName("Tribune"), parent);
                parent->UpdateText();
                return parent;
            },
            "Delete Floor...");
    }

    void creationRoundTrips()
    {
        QFETCH(Setup, setup);
        QFETCH(Builder, builder);
        QFETCH(QString, text);
        setup(*m_fixture);
        CheckRoundTrip(builder(*m_fixture), text);
    }

    void createdElementsTakeTheDefaultNames_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("plane") << int(kelvon::Venue::Trapezoidal) << QStringLiteral("Plane 4");
        QTest::newRow("triangular plane") << int(kelvon::Venue::Triangular) << QStringLiteral("Plane 4");
        QTest::newRow("cuboid") << int(kelvon::Venue::Cuboid) << QStringLiteral("Cuboid 1");
    }

    void createdElementsTakeTheDefaultNames()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        m_fixture->AddArenaPlanes();
        m_stack->push(new ObjectCreateCommand(static_cast<kelvon::Venue::RoomObjectType>(kind), &Venue()));
        QVERIFY(Find(name));
        // A later command on the new element still finds it after undo and
        // redo of the creation.
        m_stack->push(new OriginChangeCommand(*Find(name), Point(7, 7, 0), &Venue()));
        m_stack->undo();
        m_stack->undo();
        QVERIFY(!Find(name));
        m_stack->redo();
        m_stack->redo();
        QVERIFY(Find(name));
        QCOMPARE(Find(name)->GetOrigin(), Point(7, 7, 0));
    }

    void aCreatedElementLandsAtItsPosition()
    {
        m_stack->push(new ObjectCreateAtPosCommand(kelvon::Venue::Triangular, Point(4, -2, 1), &Venue()));
        QCOMPARE(Find(QStringLiteral("Plane 1"))->GetOrigin(), Point(4, -2, 1));
    }

    // The measurement tabs' planes: every value arrives, on each redo.
    void createdPlanesTakeTheirValues()
    {
        m_stack->push(new EllipsoidalPlaneCreateCommand(
            Point(30, 1, 0.5), 10, 90, 10, 8, 2.3, 0.5, 19.696, 14.672, 2.3, 4.673, &Venue()));
        m_stack->push(new TrapezoidalPlaneCreateCommand(Rectangle(12, 19.3205, -6, 4, 1.5), &Venue()));
        for (int pass = 0; pass < 2; ++pass)
        {
            const auto* ellipse = qobject_cast<EllipsoidalPlane*>(Find(QStringLiteral("Plane 1")));
            QVERIFY(ellipse);
            QCOMPARE(ellipse->GetOrigin(), Point(30, 1, 0.5));
            const QList<double> values{ellipse->GetStartAngle(), ellipse->GetSpanAngle(), ellipse->GetInnerA(),
                ellipse->GetInnerB(), ellipse->GetInnerN(), ellipse->GetInnerZ(), ellipse->GetOuterA(),
                ellipse->GetOuterB(), ellipse->GetOuterN(), ellipse->GetOuterZ()};
            QCOMPARE(values, (QList<double>{10, 90, 10, 8, 2.3, 0.5, 19.696, 14.672, 2.3, 4.673}));
            const auto* plane = qobject_cast<TrapezoidalPlane*>(Find(QStringLiteral("Plane 2")));
            QVERIFY(plane);
            // The plane takes its frame from its front edge; the corners
            // stay where they were given.
            QList<Point> corners;
            for (const Point& corner : plane->GetPoints())
                corners << plane->MapToGlobal(corner);
            QCOMPARE(corners, Rectangle(12, 19.3205, -6, 4, 1.5));
            m_stack->undo();
            m_stack->undo();
            QCOMPARE(Venue().GetRoomObjectCount(false), 0);
            m_stack->redo();
            m_stack->redo();
        }
    }

    void aKindThatIsNotCreatedMakesNoStep()
    {
        const QString before = VenueState(Venue());
        m_stack->push(new ObjectCreateCommand(kelvon::Venue::Group, &Venue()));
        QCOMPARE(m_stack->count(), 0);
        QCOMPARE(VenueState(Venue()), before);
    }

    // An undone deletion puts the element back at its place in the list,
    // also between other elements and with groups behind them.
    void anUndoneDeletionReturnsToItsListPlace_data()
    {
        QTest::addColumn<QString>("deleted");
        QTest::newRow("first") << QStringLiteral("Floor");
        QTest::newRow("middle") << QStringLiteral("Tribune");
        QTest::newRow("group") << QStringLiteral("group");
    }

    void anUndoneDeletionReturnsToItsListPlace()
    {
        QFETCH(QString, deleted);
        m_fixture->AddArenaPlanes();
        RoomObject* right = m_fixture->AddPlane(QStringLiteral("Balcony right"), Rectangle(10, 38, -26, -20, 6));
        RoomObject* desk = m_fixture->AddPlane(QStringLiteral("Desk"), Rectangle(30, 32, -1, 1));
        RoomObjectGroup* group = m_fixture->Group({Find(QStringLiteral("Balcony left")), right});
        group->SetName(QStringLiteral("group"));
        m_fixture->Group({desk});
        const QStringList before = Names(Venue());
        const QString state = VenueState(Venue());
        m_stack->push(new ObjectDeleteCommand(*Find(deleted), &Venue()));
        QVERIFY(!Find(deleted));
        m_stack->undo();
        QCOMPARE(Names(Venue()), before);
        QCOMPARE(VenueState(Venue()), state);
    }

    // The snapshot is the element as it was when the command was built.
    void theSnapshotIsTakenWhenBuilt()
    {
        m_fixture->AddArenaPlanes();
        RoomObject* floor = Find(QStringLiteral("Floor"));
        const Point origin = floor->GetOrigin();
        auto* command = new ObjectDeleteCommand(*floor, &Venue());
        floor->SetOrigin(Point(9, 9, 0));
        m_stack->push(command);
        m_stack->undo();
        QCOMPARE(Find(QStringLiteral("Floor"))->GetOrigin(), origin);
    }

    // The snapshot is kept as text; the undo reads it back whole, names that
    // XML cannot carry and markup in them included, a group with its
    // members too. A deletion of thousands keeps thousands of snapshots:
    // a plane's within a few hundred bytes.
    void theSnapshotReadsBackWhatWasDeleted_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("grouped");
        QTest::newRow("plain") << QStringLiteral("Floor") << false;
        QTest::newRow("markup") << QStringLiteral("<Floor & \"front\">") << false;
        QTest::newRow("control characters") << QStringLiteral("Floor\x01\x1f") << false;
        QTest::newRow("in a group") << QStringLiteral("Floor\x02") << true;
    }

    void theSnapshotReadsBackWhatWasDeleted()
    {
        QFETCH(QString, name);
        QFETCH(bool, grouped);
        m_fixture->AddArenaPlanes();
        RoomObject* floor = Find(QStringLiteral("Floor"));
        floor->SetName(name);
        RoomObject* deleted = floor;
        if (grouped)
        {
            deleted = m_fixture->Group({floor, Find(QStringLiteral("Tribune"))});
            deleted->SetName(name + QStringLiteral(" group"));
        }
        const QString before = VenueState(Venue());
        auto* command = new ObjectDeleteCommand(*deleted, &Venue());
        if (!grouped)
            QVERIFY2(command->SnapshotSize() < 1024, qPrintable(QString::number(command->SnapshotSize())));
        m_stack->push(command);
        QVERIFY(VenueState(Venue()) != before);
        m_stack->undo();
        QCOMPARE(VenueState(Venue()), before);
        QCOMPARE(m_stack->index(), 0);
        m_stack->redo();
        QVERIFY(!Find(name));
    }

    // An import that brings a name the venue holds renames the newcomer,
    // so that undoing a group's deletion never takes an element it did not
    // delete and gives the members back their own names.
    void anImportKeepsNamesUniqueForTheUndoOfADeletion()
    {
        QDomDocument document;
        QDomElement venueElement = document.createElement(QStringLiteral("Venue"));
        venueElement.setAttribute(QStringLiteral("Version"), RoomObject::CurrentXmlVersion);
        document.appendChild(venueElement);
        {
            TestSupport::VenueEditorFixture source;
            RoomObject* member = source.AddPlane(QStringLiteral("Stage"), Rectangle(0, 4, -2, 2, 1));
            RoomObject* other = source.AddPlane(QStringLiteral("Wing"), Rectangle(5, 8, -2, 2));
            source.Group({member, other})->SetName(QStringLiteral("Riser"));
            source.AddPlane(QStringLiteral("Stage 1"), Rectangle(10, 20, -5, 5));
            QVERIFY(source.Venue()->Write(venueElement));
            ApplicationInstance::Set(&m_fixture->project.application);
        }
        // A second element of the member's name after the group, as a
        // hand-edited file has it.
        QDomElement twin = venueElement.firstChildElement(QStringLiteral("RoomObject"));
        while (!twin.isNull() && twin.attribute(QStringLiteral("Name")) != QLatin1String("Stage 1"))
            twin = twin.nextSiblingElement(QStringLiteral("RoomObject"));
        QVERIFY(!twin.isNull());
        twin.setAttribute(QStringLiteral("Name"), QStringLiteral("Stage"));
        venueElement.appendChild(twin);
        QVERIFY(Venue().Read(venueElement));
        const QStringList names = Names(Venue());
        QCOMPARE(names.count(QStringLiteral("Stage")), 1);
        QCOMPARE(names.size(), 4);
        const QString twinName = names.at(names.size() - 2);
        QVERIFY(twinName != QLatin1String("Stage"));
        const QString twinState = ElementState(Venue(), *Find(twinName));

        m_stack->push(new ObjectDeleteCommand(*Find(QStringLiteral("Riser")), &Venue()));
        QCOMPARE(Names(Venue()), QStringList{twinName});
        m_stack->undo();
        QCOMPARE(Names(Venue()), names);
        QCOMPARE(ElementState(Venue(), *Find(twinName)), twinState);
        QCOMPARE(Find(QStringLiteral("Stage"))->GetParentId(), Find(QStringLiteral("Riser"))->GetUniqueId());
    }

    // ---- Groups and the multiselection ----------------------------------------

    void groupCommandsRoundTrip_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<Builder>("builder");
        QTest::addColumn<QString>("text");
        const Setup arena = [](TestSupport::VenueEditorFixture& f) { f.AddArenaPlanes(); };
        const Setup grouped = [](TestSupport::VenueEditorFixture& f) {
            f.AddArenaPlanes();
            VenueManager* venue = f.Venue();
            RoomObjectGroup* group =
                f.Group({venue->FindRoomObjectByName("Floor"), venue->FindRoomObjectByName("Balcony left")});
            group->SetName(QStringLiteral("Lower"));
            group->SetRotationZ(30);
            f.AddPlane(QStringLiteral("Desk"), Rectangle(30, 32, -1, 1));
        };
        AddRoundTripRow(
            "join two planes", arena,
            [](TestSupport::VenueEditorFixture& f) {
                VenueManager* venue = f.Venue();
                return new ObjectJoinGroupCommand(
                    {venue->FindRoomObjectByName("Tribune"), venue->FindRoomObjectByName("Floor")}, venue);
            },
            "Join Group");
        AddRoundTripRow(
            "join a group with a plane", grouped,
            [](TestSupport::VenueEditorFixture& f) {
                VenueManager* venue = f.Venue();
                return new ObjectJoinGroupCommand(
                    {venue->FindRoomObjectByName("Lower"), venue->FindRoomObjectByName("Desk")}, venue);
            },
            "Join Group");
        AddRoundTripRow(
            "split a group", grouped,
            [](TestSupport::VenueEditorFixture& f) {
                VenueManager* venue = f.Venue();
                return new ObjectSplitGroupCommand({venue->FindRoomObjectByName("Lower")}, venue);
            },
            "Split Group");
        AddRoundTripRow(
            "form a multiselection", arena,
            [](TestSupport::VenueEditorFixture& f) {
                VenueManager* venue = f.Venue();
                return new ObjectMultiSelectionCommand(
                    {venue->FindRoomObjectByName("Floor"), venue->FindRoomObjectByName("Tribune")}, f.Venue());
            },
            "MultiSelection.");
        AddRoundTripRow(
            "dissolve a multiselection", arena,
            [](TestSupport::VenueEditorFixture& f) {
                VenueManager* venue = f.Venue();
                venue->UpdateMultiselectionGroup(
                    {venue->FindRoomObjectByName("Floor"), venue->FindRoomObjectByName("Tribune")});
                return new ObjectMultiSelectionCommand({}, venue);
            },
            "MultiSelection.");
        AddRoundTripRow(
            "remove a member from its group", grouped,
            [](TestSupport::VenueEditorFixture& f) {
                VenueManager* venue = f.Venue();
                RoomObjectGroup* group = f.Group({venue->FindRoomObjectByName("Tribune"),
                    venue->FindRoomObjectByName("Desk"), venue->FindRoomObjectByName("Lower")});
                group->SetName(QStringLiteral("All"));
                return new ObjectRemoveObjectFromGroupCommand(*venue->FindRoomObjectByName("Desk"), venue);
            },
            QString());
        AddRoundTripRow(
            "remove a member from the multiselection", arena,
            [](TestSupport::VenueEditorFixture& f) {
                VenueManager* venue = f.Venue();
                venue->UpdateMultiselectionGroup({venue->FindRoomObjectByName("Floor"),
                    venue->FindRoomObjectByName("Tribune"), venue->FindRoomObjectByName("Balcony left")});
                return new ObjectRemoveObjectFromGroupCommand(*venue->FindRoomObjectByName("Tribune"), venue);
            },
            QString());
    }

    void groupCommandsRoundTrip()
    {
        QFETCH(Setup, setup);
        QFETCH(Builder, builder);
        QFETCH(QString, text);
        setup(*m_fixture);
        CheckRoundTrip(builder(*m_fixture), text);
    }

    // Join and split keep names and places through undo and redo, select
    // what they restored, and leave the venue's comment and origin alone.
    void joinAndSplitKeepNamesAndPlaces()
    {
        m_fixture->AddArenaPlanes();
        m_fixture->AddPlane(QStringLiteral("Desk"), Rectangle(30, 32, -1, 1));
        ViewManager* view = m_fixture->project.project.GetViewManager();
        view->SetVenueComment(QStringLiteral("Hall"));
        Venue().MoveOrigin(Point(1, 2, 0));
        const Point venueOrigin = view->GetVenueOrigin();
        const QStringList names = Names(Venue());
        QSignalSpy selected(&Venue(), &VenueManager::UpdateSelection);

        m_stack->push(
            new ObjectJoinGroupCommand({Find(QStringLiteral("Tribune")), Find(QStringLiteral("Desk"))}, &Venue()));
        const QString group = Venue().GetRoomObjectGroups().value(0)->GetName();
        m_stack->undo();
        QCOMPARE(Names(Venue()), names);
        QCOMPARE(selected.last().at(0).value<QList<RoomObject*>>(),
            (QList<RoomObject*>{Find(QStringLiteral("Tribune")), Find(QStringLiteral("Desk"))}));
        m_stack->redo();
        QVERIFY(Find(group));
        QCOMPARE(Find(QStringLiteral("Desk"))->GetParentId(), Find(group)->GetUniqueId());

        m_stack->push(new ObjectSplitGroupCommand({Find(group)}, &Venue()));
        QVERIFY(!Find(group));
        QCOMPARE(Find(QStringLiteral("Desk"))->GetParentId(), 0ull);
        m_stack->undo();
        QVERIFY(Find(group));
        QCOMPARE(selected.last().at(0).value<QList<RoomObject*>>().size(), 2);
        m_stack->undo();
        QCOMPARE(Names(Venue()), names);
        QCOMPARE(view->GetVenueComment(), QStringLiteral("Hall"));
        QCOMPARE(view->GetVenueOrigin(), venueOrigin);
    }

    void aMultiselectionOfAGroupMemberSelectsTheGroupOnce()
    {
        m_fixture->AddArenaPlanes();
        RoomObjectGroup* group = m_fixture->Group({Find(QStringLiteral("Floor")), Find(QStringLiteral("Tribune"))});
        m_stack->push(new ObjectMultiSelectionCommand(
            {Find(QStringLiteral("Floor")), Find(QStringLiteral("Tribune")), Find(QStringLiteral("Balcony left"))},
            &Venue()));
        QCOMPARE(Venue().GetMultiselectionGroupObject()->GetChildRoomObjects(),
            (QList<RoomObject*>{group, Find(QStringLiteral("Balcony left"))}));
    }

    // ---- Clone, mirror, rename, reorder ---------------------------------------

    void cloneRenameReorderRoundTrip_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<Builder>("builder");
        QTest::addColumn<QString>("text");
        const Setup arena = [](TestSupport::VenueEditorFixture& f) { f.AddArenaPlanes(); };
        const auto clone = [](const char* name, ObjectCloneCommand::CloneMirrorOption option) {
            return Builder([name, option](TestSupport::VenueEditorFixture& f) {
                return new ObjectCloneCommand(*f.Venue()->FindRoomObjectByName(name), option, -1, f.Venue());
            });
        };
        AddRoundTripRow("duplicate", arena, clone("Tribune", ObjectCloneCommand::CloneOption), "Duplicating");
        AddRoundTripRow(
            "mirror at xz", arena, clone("Balcony left", ObjectCloneCommand::MirrorAtXZPlaneOption), "Mirroring");
        AddRoundTripRow("mirror at yz", arena, clone("Floor", ObjectCloneCommand::MirrorAtYZPlaneOption), "Mirroring");
        AddRoundTripRow(
            "duplicate into the list", arena,
            [](TestSupport::VenueEditorFixture& f) {
                return new ObjectCloneCommand(
                    *f.Venue()->FindRoomObjectByName("Balcony left"), ObjectCloneCommand::CloneOption, 1, f.Venue());
            },
            "Duplicating");
        AddRoundTripRow(
            "rename", arena,
            [](TestSupport::VenueEditorFixture& f) {
                return new RenameCommand(*f.Venue()->FindRoomObjectByName("Floor"), QStringLiteral("Pit"), f.Venue());
            },
            "Rename Floor to Pit");
        AddRoundTripRow(
            "reorder", arena,
            [](TestSupport::VenueEditorFixture& f) {
                return new ReorderCommand(*f.Venue()->FindRoomObjectByName("Floor"), 0, 3, f.Venue());
            },
            "Move object at 0 to 3");
    }

    void cloneRenameReorderRoundTrip()
    {
        QFETCH(Setup, setup);
        QFETCH(Builder, builder);
        QFETCH(QString, text);
        setup(*m_fixture);
        CheckRoundTrip(builder(*m_fixture), text);
    }

    void duplicatesAreNumberedAndMovedAside()
    {
        m_fixture->AddArenaPlanes();
        RoomObject* tribune = Find(QStringLiteral("Tribune"));
        tribune->SetOrigin(Point(1, 2, 3));
        for (int i = 0; i < 2; ++i)
            m_stack->push(new ObjectCloneCommand(*tribune, ObjectCloneCommand::CloneOption, -1, &Venue()));
        QVERIFY(Find(QStringLiteral("Tribune 1")));
        QCOMPARE(Find(QStringLiteral("Tribune 2"))->GetOrigin(), Point(11, -8, 3));
        QCOMPARE(tribune->GetOrigin(), Point(1, 2, 3));
    }

    // A group's duplicate is the group moved aside: every member lies where
    // its source lies, 10 m further in x and 10 m back in y.
    void aDuplicatedGroupLiesBesideItsSource()
    {
        m_fixture->AddArenaPlanes();
        RoomObjectGroup* group = m_fixture->Group({Find(QStringLiteral("Tribune")), Find(QStringLiteral("Floor"))});
        group->SetRotationZ(30);
        group->SetOrigin(group->GetOrigin() + Point(3, 4, 0));
        const auto corners = [](const RoomObject& plane) {
            QList<Point> points;
            for (const Point& point : qobject_cast<const AbstractPlane*>(&plane)->GetPoints())
                points << plane.MapToGlobal(point);
            return points;
        };
        m_stack->push(new ObjectCloneCommand(*group, ObjectCloneCommand::CloneOption, -1, &Venue()));
        const QString copyName = Venue().GetRoomObjectGroups().last()->GetName();
        for (const QString& member : {QStringLiteral("Tribune"), QStringLiteral("Floor")})
        {
            const QList<Point> source = corners(*Find(member));
            const QList<Point> copy = corners(*Find(member + QStringLiteral(" 1")));
            for (int i = 0; i < source.size(); ++i)
                QCOMPARE(copy.at(i), source.at(i) + Point(10, -10, 0));
        }
        m_stack->undo();
        QCOMPARE(Names(Venue()).size(), 4);
        m_stack->redo();
        QVERIFY(Find(copyName));
        QCOMPARE(Find(QStringLiteral("Floor 1"))->GetParentId(), Find(copyName)->GetUniqueId());
    }

    void aRenameToANameInUseIsRefused()
    {
        m_fixture->AddArenaPlanes();
        m_stack->push(new RenameCommand(*Find(QStringLiteral("Floor")), QStringLiteral("Tribune"), &Venue()));
        QCOMPARE(m_stack->count(), 0);
        QCOMPARE(Names(Venue()).count(QStringLiteral("Tribune")), 1);
        QVERIFY(Find(QStringLiteral("Floor")));
    }

    // Three reorders of one drop announce the order once each way.
    void aRunOfReordersAnnouncesOnce()
    {
        m_fixture->AddArenaPlanes();
        m_fixture->AddPlane(QStringLiteral("Desk"), Rectangle(30, 32, -1, 1));
        const QStringList names = Names(Venue());
        QSignalSpy announced(&Venue(), &VenueManager::RoomObjectOrderChanged);
        auto* parent = new EditorParentCommand(&Venue(), &m_fixture->project.application);
        new ReorderCommand(*Find(QStringLiteral("Floor")), 1, 4, parent);
        new ReorderCommand(*Find(QStringLiteral("Tribune")), 2, 4, parent);
        new ReorderCommand(*Find(QStringLiteral("Desk")), 4, 1, parent);
        parent->UpdateText();
        m_stack->push(parent);
        QCOMPARE(announced.count(), 1);
        QCOMPARE(Names(Venue()),
            (QStringList{QStringLiteral("Desk"), QStringLiteral("Balcony left"), QStringLiteral("Floor"),
                QStringLiteral("Tribune")}));
        m_stack->undo();
        QCOMPARE(announced.count(), 2);
        QCOMPARE(Names(Venue()), names);
    }

    // The places are kept by name: an element deleted and brought back in
    // between goes back to its place all the same.
    void anUndoneReorderFindsElementsByName()
    {
        m_fixture->AddArenaPlanes();
        const QStringList names = Names(Venue());
        m_stack->push(new ReorderCommand(*Find(QStringLiteral("Floor")), 1, 3, &Venue()));
        m_stack->push(new ObjectDeleteCommand(*Find(QStringLiteral("Tribune")), &Venue()));
        m_stack->undo();
        m_stack->undo();
        QCOMPARE(Names(Venue()), names);
    }

    // ---- Properties -----------------------------------------------------------

    void propertyCommandsRoundTrip_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<Builder>("builder");
        QTest::addColumn<QString>("text");
        const Setup arena = [](TestSupport::VenueEditorFixture& f) {
            f.AddArenaPlanes();
            f.Group({f.Venue()->FindRoomObjectByName("Balcony left")})->SetName(QStringLiteral("Balconies"));
        };
        const auto on = [](const char* name, std::function<QUndoCommand*(RoomObject&, VenueManager*)> make) {
            return Builder([name, make](TestSupport::VenueEditorFixture& f) {
                return make(*f.Venue()->FindRoomObjectByName(name), f.Venue());
            });
        };
        AddRoundTripRow("rotate", arena,
            on("Floor", [](RoomObject& e, VenueManager* v) { return new RotationZChangeCommand(e, 45.0, v); }),
            "Rotate Floor");
        AddRoundTripRow("rotate a group", arena,
            on("Balconies", [](RoomObject& e, VenueManager* v) { return new RotationZChangeCommand(e, -90.0, v); }),
            "Rotate group");
        AddRoundTripRow("rotate with both values", arena,
            on("Tribune",
                [](RoomObject& e, VenueManager* v) {
                    return new RotationZChangeCommand(e, e.GetRotationZ(), 12.5, v);
                }),
            "Rotate Tribune");
        AddRoundTripRow("move", arena,
            on("Floor",
                [](RoomObject& e, VenueManager* v) { return new OriginChangeCommand(e, Point(1, -2, 0.5), v); }),
            "Move Floor");
        AddRoundTripRow("move a group", arena,
            on("Balconies",
                [](RoomObject& e, VenueManager* v) { return new OriginChangeCommand(e, Point(4, 4, 0), v); }),
            "Move group");
        AddRoundTripRow("plane type", arena,
            on("Tribune",
                [](RoomObject& e, VenueManager* v) {
                    return new PlaneTypeChangeCommand(e, kelvon::Venue::Obstacle, v);
                }),
            "Change PlaneType of Tribune");
        AddRoundTripRow("colour", arena,
            on("Floor",
                [](RoomObject& e, VenueManager* v) { return new ColorChangeCommand(e, QColor(10, 200, 30, 128), v); }),
            "Change color of Floor");
        AddRoundTripRow("hide", arena,
            on("Floor", [](RoomObject& e, VenueManager* v) { return new VisibilityChangeCommand(e, false, v); }),
            "Hide Floor");
        AddRoundTripRow("transparency", arena,
            on("Floor", [](RoomObject& e, VenueManager* v) { return new TransparencyChangeCommand(e, false, v); }),
            "Set transparency of Floor");
        AddRoundTripRow("lock", arena,
            on("Tribune", [](RoomObject& e, VenueManager* v) { return new LockStateChangeCommand(e, true, v); }),
            "Lock Tribune");
        AddRoundTripRow("listener height", arena,
            on("Floor", [](RoomObject& e, VenueManager* v) { return new ListenerHeightChangeCommand(e, 1.2, v); }),
            "Change listener height of Floor");
        AddRoundTripRow("listener height of a group", arena,
            on("Balconies", [](RoomObject& e, VenueManager* v) { return new ListenerHeightChangeCommand(e, 1.1, v); }),
            "Change listener height of group");
    }

    void propertyCommandsRoundTrip()
    {
        QFETCH(Setup, setup);
        QFETCH(Builder, builder);
        QFETCH(QString, text);
        setup(*m_fixture);
        CheckRoundTrip(builder(*m_fixture), text);
    }

    void showAndUnlockNameTheirDirection()
    {
        m_fixture->AddArenaPlanes();
        RoomObject* floor = Find(QStringLiteral("Floor"));
        QCOMPARE(VisibilityChangeCommand(*floor, true, &Venue()).text(), QStringLiteral("Show Floor"));
        QCOMPARE(LockStateChangeCommand(*floor, false, &Venue()).text(), QStringLiteral("Unlock Floor"));
    }

    // The user's listener height comes back with the type, not the one the
    // model gives a new listening plane.
    void anUndonePlaneTypeBringsBackTheListenerHeight()
    {
        m_fixture->AddArenaPlanes();
        RoomObject* floor = Find(QStringLiteral("Floor"));
        floor->SetListenerHeight(1.25);
        m_stack->push(new PlaneTypeChangeCommand(*floor, kelvon::Venue::Obstacle, &Venue()));
        QCOMPARE(floor->GetListenerHeight(), RoomObject::GroundListenerHeight);
        m_stack->undo();
        QCOMPARE(floor->GetPlaneType(), kelvon::Venue::Listening);
        QCOMPARE(floor->GetListenerHeight(), 1.25);
    }

    // Declining to reshape a plane into a positioning area leaves no step.
    void aPlaneTypeTheUserDeclinesIsNotCounted()
    {
        RoomObject* plane = m_fixture->AddPlane(
            QStringLiteral("Wedge"), {Point(0, 5, 0), Point(10, 8, 0), Point(10, -8, 0), Point(0, -5, 0)});
        m_fixture->project.application.m_messageBoxAnswers << ApplicationExtended_Interface::ButtonCancel;
        const QString before = VenueState(Venue());
        m_stack->push(new PlaneTypeChangeCommand(*plane, kelvon::Venue::PositioningArea, &Venue()));
        QCOMPARE(m_fixture->project.application.m_messageBoxes.size(), 1);
        QCOMPARE(m_stack->count(), 0);
        QCOMPARE(VenueState(Venue()), before);
    }

    // ---- Geometry of the plane kinds, boxes and groups ------------------------

    void geometryCommandsRoundTrip_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<Builder>("builder");
        QTest::addColumn<QString>("text");
        const Setup shapes = [](TestSupport::VenueEditorFixture& f) {
            f.AddArc(QStringLiteral("Ring"), 5, 10, 4, 8, 0, 90, Point(2, 1, 0));
            f.AddEllipse(QStringLiteral("Bowl"), 10, 20, 8, 15, 0, 180, 2.5);
            f.AddCuboid(QStringLiteral("Box"), 4, 2, 3, Point(1, 1, 0));
            f.AddArenaPlanes();
            f.Group({f.Venue()->FindRoomObjectByName("Floor")})->SetName(QStringLiteral("Pit"));
        };
        const auto arc = [](std::function<QUndoCommand*(CircularPlane&, VenueManager*)> make) {
            return Builder([make](TestSupport::VenueEditorFixture& f) {
                return make(*qobject_cast<CircularPlane*>(f.Venue()->FindRoomObjectByName("Ring")), f.Venue());
            });
        };
        const auto bowl = [](std::function<QUndoCommand*(EllipsoidalPlane&, VenueManager*)> make) {
            return Builder([make](TestSupport::VenueEditorFixture& f) {
                return make(*qobject_cast<EllipsoidalPlane*>(f.Venue()->FindRoomObjectByName("Bowl")), f.Venue());
            });
        };
        const auto box = [](std::function<QUndoCommand*(Cuboid&, VenueManager*)> make) {
            return Builder([make](TestSupport::VenueEditorFixture& f) {
                return make(*qobject_cast<Cuboid*>(f.Venue()->FindRoomObjectByName("Box")), f.Venue());
            });
        };
        AddRoundTripRow("arc span", shapes,
            arc([](CircularPlane& p, VenueManager* v) { return new CircularPlaneSpanAngleChangeCommand(p, 120, v); }),
            "Change span angle of Ring");
        AddRoundTripRow("arc start", shapes, arc([](CircularPlane& p, VenueManager* v) {
            return new CircularPlaneStartSpanAngleChangeCommand(p, -30, v);
        }),
            "Change start span angle of Ring");
        AddRoundTripRow("arc inner height", shapes,
            arc([](CircularPlane& p, VenueManager* v) { return new CircularPlaneInnerZChangeCommand(p, 1.5, v); }),
            "Change front Z of Ring");
        AddRoundTripRow("arc outer height", shapes,
            arc([](CircularPlane& p, VenueManager* v) { return new CircularPlaneOuterZChangeCommand(p, 4, v); }),
            "Change back Z of Ring");
        AddRoundTripRow("arc radii A grow past the outer", shapes,
            arc([](CircularPlane& p, VenueManager* v) { return new CircularPlaneRadiusAChangeCommand(p, 12, 15, v); }),
            "Change radius of major axis of Ring");
        AddRoundTripRow("arc radii B shrink inside the inner", shapes,
            arc([](CircularPlane& p, VenueManager* v) { return new CircularPlaneRadiusBChangeCommand(p, 1, 3, v); }),
            "Change radius of minor axis of Ring");
        AddRoundTripRow("arc both heights", shapes, arc([](CircularPlane& p, VenueManager* v) {
            return new CircularPlaneInnerOuterZChangeCommand(p, 0, 0, 1, 3, v);
        }),
            "Move Ring");
        AddRoundTripRow("arc span and start", shapes, arc([](CircularPlane& p, VenueManager* v) {
            return new CircularPlaneSpanAngleRotationChangeCommand(p, 90, 0, 200, 45, v);
        }),
            "Change span angle of Ring");
        AddRoundTripRow("arc resize past the outer", shapes, arc([](CircularPlane& p, VenueManager* v) {
            return new CircularPlaneResizeCommand(p, 90, 0, 5, 10, 60, 20, 14, 18, v);
        }),
            "Resize Ring");
        AddRoundTripRow("arc corner", shapes, arc([](CircularPlane& p, VenueManager* v) {
            QList<Point> points = p.GetPoints();
            points[1].setX(points[1].x() + 3);
            return new CircularPlanePointsChangeCommand(p, points, 1, v);
        }),
            "Resize Ring");
        AddRoundTripRow("superellipse start", shapes, bowl([](EllipsoidalPlane& p, VenueManager* v) {
            return new EllipsoidalPlaneStartSpanAngleChangeCommand(p, 30, v);
        }),
            "Change start span angle of Bowl");
        AddRoundTripRow("superellipse span", shapes, bowl([](EllipsoidalPlane& p, VenueManager* v) {
            return new EllipsoidalPlaneSpanAngleChangeCommand(p, 270, v);
        }),
            "Change span angle of Bowl");
        AddRoundTripRow("superellipse lower major axis", shapes, bowl([](EllipsoidalPlane& p, VenueManager* v) {
            return new EllipsoidalPlaneLowerEdgeMajorAxisChangeCommand(p, 12, v);
        }),
            "Change major axis of Bowl");
        AddRoundTripRow("superellipse lower minor axis", shapes, bowl([](EllipsoidalPlane& p, VenueManager* v) {
            return new EllipsoidalPlaneLowerEdgeMinorAxisChangeCommand(p, 6, v);
        }),
            "Change minor axis of Bowl");
        AddRoundTripRow("superellipse lower curvature", shapes, bowl([](EllipsoidalPlane& p, VenueManager* v) {
            return new EllipsoidalPlaneLowerEdgeCurvatureChangeCommand(p, 4, v);
        }),
            "Change curvature of Bowl");
        AddRoundTripRow("superellipse lower height", shapes, bowl([](EllipsoidalPlane& p, VenueManager* v) {
            return new EllipsoidalPlaneLowerEdgeZChangeCommand(p, 0.5, v);
        }),
            "Change lower Z of Bowl");
        AddRoundTripRow("superellipse upper major axis", shapes, bowl([](EllipsoidalPlane& p, VenueManager* v) {
            return new EllipsoidalPlaneUpperEdgeMajorAxisChangeCommand(p, 25, v);
        }),
            "Change major axis of Bowl");
        AddRoundTripRow("superellipse upper minor axis", shapes, bowl([](EllipsoidalPlane& p, VenueManager* v) {
            return new EllipsoidalPlaneUpperEdgeMinorAxisChangeCommand(p, 12, v);
        }),
            "Change minor axis of Bowl");
        AddRoundTripRow("superellipse upper curvature", shapes, bowl([](EllipsoidalPlane& p, VenueManager* v) {
            return new EllipsoidalPlaneUpperEdgeCurvatureChangeCommand(p, 3.5, v);
        }),
            "Change curvature of Bowl");
        AddRoundTripRow("superellipse upper height", shapes, bowl([](EllipsoidalPlane& p, VenueManager* v) {
            return new EllipsoidalPlaneUpperEdgeZChangeCommand(p, 6, v);
        }),
            "Change upper Z of Bowl");
        AddRoundTripRow("superellipse both heights", shapes, bowl([](EllipsoidalPlane& p, VenueManager* v) {
            return new EllipsoidalPlaneInnerOuterZChangeCommand(p, 0, 0, 1, 5, v);
        }),
            "Move Bowl");
        AddRoundTripRow("superellipse resize past the outer edges", shapes,
            bowl([](EllipsoidalPlane& p, VenueManager* v) {
                return new EllipsoidalPlaneResizeCommand(p, 10, 8, 20, 15, 22, 17, 30, 25, v);
            }),
            "Resize Bowl");
        AddRoundTripRow("superellipse resize inside the inner edges", shapes,
            bowl([](EllipsoidalPlane& p, VenueManager* v) {
                return new EllipsoidalPlaneResizeCommand(p, 10, 8, 20, 15, 3, 2, 6, 5, v);
            }),
            "Resize Bowl");
        AddRoundTripRow("cuboid height", shapes,
            box([](Cuboid& c, VenueManager* v) { return new CuboidHeightChangeCommand(c, 5, v); }),
            "Change height of Box");
        AddRoundTripRow("cuboid width", shapes,
            box([](Cuboid& c, VenueManager* v) { return new CuboidWidthChangeCommand(c, 3.5, v); }),
            "Change width of Box");
        AddRoundTripRow("cuboid length", shapes,
            box([](Cuboid& c, VenueManager* v) { return new CuboidLengthChangeCommand(c, 6, v); }),
            "Change length of Box");
        AddRoundTripRow("cuboid resize", shapes, box([](Cuboid& c, VenueManager* v) {
            return new CuboidResizeCommand(c, c.GetOrigin(), 4, 2, Point(0, 0, 0), 5, 3, v);
        }),
            "Resize Box");
        AddRoundTripRow("cuboid height and origin", shapes, box([](Cuboid& c, VenueManager* v) {
            return new CuboidHeightOriginChangeCommand(c, c.GetOrigin(), 3, Point(1, 1, 1), 2, v);
        }),
            "Change height of Box");
        AddRoundTripRow(
            "group scale", shapes,
            [](TestSupport::VenueEditorFixture& f) {
                auto* group = qobject_cast<RoomObjectGroup*>(f.Venue()->FindRoomObjectByName("Pit"));
                return new GroupResizeCommand(*group, group->GetScaleFactor(), Point(1.2, 1.25, 1), f.Venue());
            },
            "Scale group.");
        AddRoundTripRow(
            "move origin", shapes,
            [](TestSupport::VenueEditorFixture& f) {
                return new MoveOriginCommand(Point(-3, 2, 0.5), f.Venue(), f.project.project.GetSourceGroupsManager());
            },
            "Move origin.");
    }

    void geometryCommandsRoundTrip()
    {
        QFETCH(Setup, setup);
        QFETCH(Builder, builder);
        QFETCH(QString, text);
        setup(*m_fixture);
        CheckRoundTrip(builder(*m_fixture), text);
    }

    // Both radii of a pair reach the values the command holds, whichever
    // way the pair moves past the other state's edges.
    void radiusPairsReachTheirValues_data()
    {
        QTest::addColumn<bool>("axisA");
        QTest::addColumn<double>("inner");
        QTest::addColumn<double>("outer");
        QTest::newRow("A past the outer") << true << 12.0 << 15.0;
        QTest::newRow("A inside the inner") << true << 1.0 << 3.0;
        QTest::newRow("B past the outer") << false << 9.0 << 11.0;
        QTest::newRow("B inside the inner") << false << 0.5 << 2.0;
    }

    void radiusPairsReachTheirValues()
    {
        QFETCH(bool, axisA);
        QFETCH(double, inner);
        QFETCH(double, outer);
        CircularPlane* ring = m_fixture->AddArc(QStringLiteral("Ring"), 5, 10, 4, 8, 0, 90);
        const auto pair = [ring, axisA] {
            return axisA ? qMakePair(ring->GetInnerRadiusA(), ring->GetOuterRadiusA())
                         : qMakePair(ring->GetInnerRadiusB(), ring->GetOuterRadiusB());
        };
        const auto before = pair();
        if (axisA)
            m_stack->push(new CircularPlaneRadiusAChangeCommand(*ring, inner, outer, &Venue()));
        else
            m_stack->push(new CircularPlaneRadiusBChangeCommand(*ring, inner, outer, &Venue()));
        QCOMPARE(pair(), qMakePair(inner, outer));
        m_stack->undo();
        QCOMPARE(pair(), before);
        m_stack->redo();
        QCOMPARE(pair(), qMakePair(inner, outer));
    }

    // A typed coordinate of corner P2 (end ray, outer edge): the radius of
    // the axis the coordinate runs along becomes the corner's distance, and
    // the span ends in the corner's direction while its start stays.
    void aTypedCornerSetsTheRadiusOfItsAxis_data()
    {
        QTest::addColumn<double>("rotation");
        QTest::addColumn<bool>("axisA");
        QTest::newRow("unturned") << 0.0 << true;
        QTest::newRow("turned by 90") << 90.0 << false;
    }

    void aTypedCornerSetsTheRadiusOfItsAxis()
    {
        QFETCH(double, rotation);
        QFETCH(bool, axisA);
        CircularPlane* ring = m_fixture->AddArc(QStringLiteral("Ring"), 5, 10, 5, 10, 0, 90);
        ring->SetRotationZ(rotation);
        QList<Point> points = ring->GetPoints();
        points[1].setX(points[1].x() + 4);
        const Point corner = points[1];
        const QString before = VenueState(Venue());
        m_stack->push(new CircularPlanePointsChangeCommand(*ring, points, 1, &Venue()));
        const double distance = std::hypot(corner.x(), corner.y());
        QCOMPARE(axisA ? ring->GetOuterRadiusA() : ring->GetOuterRadiusB(), distance);
        QCOMPARE(axisA ? ring->GetOuterRadiusB() : ring->GetOuterRadiusA(), 10.0);
        QCOMPARE(ring->GetStartSpanAngle(), 0.0);
        const double end = qRadiansToDegrees(std::atan2(corner.y(), corner.x())) - rotation;
        QVERIFY2(std::abs(ring->GetSpanAngle() - end) < 1e-9, qPrintable(QString::number(ring->GetSpanAngle())));
        m_stack->undo();
        QCOMPARE(VenueState(Venue()), before);
    }

    void aCornerOutsideTheFourIsNotCounted()
    {
        CircularPlane* ring = m_fixture->AddArc(QStringLiteral("Ring"), 5, 10, 5, 10, 0, 90);
        m_stack->push(new CircularPlanePointsChangeCommand(*ring, ring->GetPoints(), 4, &Venue()));
        QCOMPARE(m_stack->count(), 0);
    }

    // Curvatures of several planes in one step: each gets its own back.
    void oneCurvatureStepForSeveralPlanes()
    {
        EllipsoidalPlane* a = m_fixture->AddEllipse(QStringLiteral("A"), 10, 20, 8, 15, 0, 90, 2.5);
        EllipsoidalPlane* b = m_fixture->AddEllipse(QStringLiteral("B"), 10, 20, 8, 15, 90, 90, 4.0);
        auto* parent = new EditorParentCommand(&Venue(), &m_fixture->project.application);
        new EllipsoidalPlaneLowerEdgeCurvatureChangeCommand(*a, 6, parent);
        new EllipsoidalPlaneLowerEdgeCurvatureChangeCommand(*b, 6, parent);
        parent->UpdateText();
        m_stack->push(parent);
        QCOMPARE(m_stack->text(0), QStringLiteral("Change curvature of A..."));
        QCOMPARE(b->GetInnerN(), 6.0);
        m_stack->undo();
        QCOMPARE(a->GetInnerN(), 2.5);
        QCOMPARE(b->GetInnerN(), 4.0);
    }

    // The origin moves by the offset: the venue's elements with it, the
    // venue origin by its negative; undo moves both back.
    void theOriginMovesByTheOffsetAndBack()
    {
        m_fixture->AddArenaPlanes();
        ViewManager* view = m_fixture->project.project.GetViewManager();
        const Point venueOrigin = view->GetVenueOrigin();
        RoomObject* floor = Find(QStringLiteral("Floor"));
        const Point origin = floor->GetOrigin();
        m_stack->push(
            new MoveOriginCommand(Point(-1.5, 0, 0.25), &Venue(), m_fixture->project.project.GetSourceGroupsManager()));
        QCOMPARE(floor->GetOrigin(), origin + Point(-1.5, 0, 0.25));
        QCOMPARE(view->GetVenueOrigin(), venueOrigin - Point(-1.5, 0, 0.25));
        m_stack->undo();
        QCOMPARE(floor->GetOrigin(), origin);
        QCOMPARE(view->GetVenueOrigin(), venueOrigin);
    }
};

QTEST_MAIN(TestVenueCommands)
#include "tst_venuecommands.moc"
