/*
 * Drives a VenueManager through creating, naming, ordering, grouping, selecting, copying and
 * clearing venue elements, and checks the geometry that results. init builds new services and a
 * new manager for each test run, and cleanup takes them down again. The geometry tests typically
 * record floor points, change a group or the selection, and let MissingPoint tell whether the
 * planes are where they belong. A grouped element stores its origin relative to its group, so
 * venue positions are compared through MapToGlobal or through the plane points. The test
 * application supplies the answers to message boxes and records their texts.
 */
#include "VenueTestSupport.h"

#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/CircularPlane.h"
#include "Venue/Data/Cuboid.h"
#include "Venue/Data/EllipsoidalPlane.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Venue/Data/TriangularPlane.h"

#include <QSignalSpy>
#include <QtTest>

using TestSupport::ElementOf;
using TestSupport::IsClose;
using TestSupport::Text;

namespace
{

// The venue position of an element's own origin.
Point VenuePosition(const RoomObject* object)
{
    return object->MapToGlobal(Point(0, 0, 0));
}

QList<Point> AllFloorPoints(const RoomObject* object)
{
    // The points come without listener height and in venue coordinates, so lists taken before and
    // after grouping can be compared directly.
    QList<Point> points;
    for (const auto& plane : object->GetPlanes())
        points += plane->GetPoints(false);
    return points;
}

// Whether every point of expected has a point of actual within tolerance.
QString MissingPoint(const QList<Point>& actual, const QList<Point>& expected, double tolerance)
{
    // The check goes one way and ignores order: extra points in actual go unnoticed, and an empty
    // expected list passes. The result is the text of the first point not found, or an empty
    // string, so a failed QCOMPARE prints the missing point.
    for (const Point& point : expected)
    {
        bool found = false;
        for (const Point& candidate : actual)
            found = found || IsClose(candidate, point, tolerance);
        if (!found)
            return QString::fromLatin1(Text(point));
    }
    return QString();
}

QStringList Names(const QList<RoomObject*>& objects)
{
    QStringList names;
    for (const RoomObject* object : objects)
        names.append(object->GetName());
    return names;
}

} // namespace

class tst_VenueManager : public QObject
{
    Q_OBJECT

private:
    // The manager is built with pointers into m_venue and is declared after it, so it is also
    // destroyed first if cleanup has not run.
    std::unique_ptr<TestSupport::VenueServices> m_venue;
    std::unique_ptr<VenueManager> m_manager;

    // One element of each kind, moved apart and turned.
    QList<RoomObject*> EveryKind()
    {
        // Tests pick from the returned list by index, so the order matters: 0 trapezoid, 1
        // triangle, 2 arc, 3 ring, 4 cuboid.
        auto* plane = m_manager->CreateTrapezoidalPlane(nullptr);
        plane->SetOrigin(Point(2, 3, 0));
        plane->SetRotationZ(20);
        auto* triangle = m_manager->CreateTriangularPlane(nullptr);
        triangle->SetOrigin(Point(-8, 4, 1));
        triangle->SetRotationZ(-35);
        auto* arc = m_manager->CreateCircularPlane(nullptr);
        arc->SetOrigin(Point(30, -5, 0));
        arc->SetRotationZ(15);
        auto* ring = m_manager->CreateEllipsoidalPlane(nullptr);
        ring->SetOrigin(Point(0, 60, 2));
        ring->SetSpanAngle(100);
        ring->SetStartAngle(10);
        auto* box = m_manager->CreateCuboid(nullptr);
        box->SetOrigin(Point(5, -12, 0));
        box->SetRotationZ(30);
        return {plane, triangle, arc, ring, box};
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy can record signal arguments only of types known to the meta-object system, so
        // these are registered once before the first spy is made.
        qRegisterMetaType<RoomObject*>();
        qRegisterMetaType<QList<RoomObject*>>();
    }

    void init()
    {
        m_venue = std::make_unique<TestSupport::VenueServices>();
        m_manager = std::make_unique<VenueManager>(&m_venue->application, m_venue->services);
    }

    void cleanup()
    {
        // The manager goes first, while the application and services it was given still exist.
        m_manager.reset();
        m_venue.reset();
    }

    void newVenueHoldsOnlyTheSelection()
    {
        QCOMPARE(m_manager->GetRoomObjectCount(false), 0);
        // The selection group exists from the start and is counted only when asked for. In
        // GetRoomObjects the first flag admits groups and the second the selection group.
        QCOMPARE(m_manager->GetRoomObjectCount(true), 1);
        QVERIFY(m_manager->GetRoomObjects(true, false).isEmpty());
        QCOMPARE(m_manager->GetRoomObjects(kelvon::Venue::Group),
            QList<RoomObject*>{m_manager->GetMultiselectionGroupObject()});
        QVERIFY(m_manager->GetPlanes().isEmpty());
        QVERIFY(m_manager->GetTransparencyMode());
    }

    void namesAndPositions()
    {
        RoomObject* first = m_manager->CreateRoomObject(kelvon::Venue::Trapezoidal);
        QCOMPARE(first->GetName(), QStringLiteral("Plane 1"));
        // Position 0 belongs to the selection group, so the first element gets 1.
        QCOMPARE(first->GetOrderIndex(), 1);
        RoomObject* second = m_manager->CreateRoomObject(kelvon::Venue::Circular);
        second->SetName(QStringLiteral("Plane 3"));
        // With Plane 1 and Plane 3 taken the next name is Plane 4; the gap at 2 is not filled.
        QCOMPARE(m_manager->CreatePlaneName(), QStringLiteral("Plane 4"));
        second->SetName(QStringLiteral("Plane 2"));
        QCOMPARE(m_manager->CreatePlaneName(), QStringLiteral("Plane 3"));
        QCOMPARE(m_manager->CreateCuboidName(), QStringLiteral("Cuboid 1"));
        // A copy takes the full name of its source plus the first free number. Plane 1 gives Plane
        // 1 1, a copy of that gives Plane 1 1 1, and the next copy of Plane 1 gives Plane 1 2.
        RoomObject* copy = m_manager->CreateRoomObject(first, 0);
        QCOMPARE(copy->GetName(), QStringLiteral("Plane 1 1"));
        QCOMPARE(m_manager->CreateRoomObject(copy, -1)->GetName(), QStringLiteral("Plane 1 1 1"));
        QCOMPARE(m_manager->CreateRoomObject(first, -1)->GetName(), QStringLiteral("Plane 1 2"));
        QCOMPARE(m_manager->CreateUniqueName(QStringLiteral("free")), QStringLiteral("free"));
        // A taken name is named as its next copy.
        QCOMPARE(m_manager->CreateUniqueName(QStringLiteral("Plane 1")), QStringLiteral("Plane 1 3"));
        // Lookup by name is case-sensitive. A null source and an unknown type both yield a null
        // pointer and no element.
        QVERIFY(!m_manager->FindRoomObjectByName(QStringLiteral("plane 1")));
        QVERIFY(!m_manager->CreateRoomObject(nullptr, 1));
        QVERIFY(!m_manager->CreateRoomObject(static_cast<kelvon::Venue::RoomObjectType>(7)));
    }

    void planesGoInFrontOfGroups()
    {
        RoomObject* plane = m_manager->CreateRoomObject(kelvon::Venue::Trapezoidal);
        RoomObjectGroup* group = m_manager->CreateRoomObjectGroup(QList<RoomObject*>{plane});
        // The plane holds position 1 and the group 2. The cuboid made next is placed at 2, before
        // the group, which moves on to 3.
        QCOMPARE(group->GetOrderIndex(), 2);
        RoomObject* later = m_manager->CreateRoomObject(kelvon::Venue::Cuboid);
        QCOMPARE(later->GetOrderIndex(), 2);
        QCOMPARE(group->GetOrderIndex(), 3);
        QSignalSpy order(m_manager.get(), &VenueManager::RoomObjectOrderChanged);
        // The last argument decides whether the move is announced: with false the plane moves to 2
        // in silence.
        m_manager->MoveRoomObjectIndex(1, 2, true, false);
        QCOMPARE(order.count(), 0);
        QCOMPARE(plane->GetOrderIndex(), 2);
        // Both calls ask for a signal but change nothing: the first has equal positions, the
        // second a target past the end.
        m_manager->MoveRoomObjectIndex(1, 1, true, true);
        m_manager->MoveRoomObjectIndex(1, 9, true, true);
        QCOMPARE(order.count(), 0);
        // Copying to a given position sends the order signal once, for the insertion.
        m_manager->CreateRoomObject(plane, 2);
        QCOMPARE(order.count(), 1);
    }

    void positioningAreaCopies()
    {
        for (int i = 0; i < 3; ++i)
            m_manager->CreateTrapezoidalPlane(nullptr)->SetPlaneType(kelvon::Venue::PositioningArea);
        auto* source = qobject_cast<TrapezoidalPlane*>(m_manager->GetRoomObjects(false, false).first());
        // Three areas exist, so this copy becomes the fourth and keeps its type. The next one
        // would be the fifth and becomes a listening plane instead.
        QCOMPARE(m_manager->CreateTrapezoidalPlane(source)->GetPlaneType(), kelvon::Venue::PositioningArea);
        QCOMPARE(m_manager->CreateTrapezoidalPlane(source)->GetPlaneType(), kelvon::Venue::Listening);
    }

    void oldRoomSkeleton()
    {
        m_manager->CreateOldRoomSettings();
        const QList<RoomObject*> objects = m_manager->GetRoomObjects(true, true);
        // The 18 objects are the selection group at index 0 and 17 elements, which is why the loop
        // below starts at 1 and expects each index to equal its order position.
        QCOMPARE(objects.size(), 18);
        QCOMPARE(objects.at(1)->GetName(), QStringLiteral("P1"));
        QCOMPARE(objects.at(1)->GetColor(), QColor(52, 151, 209));
        QCOMPARE(objects.at(1)->GetPrintColor(), QColor(0, 0, 0));
        QCOMPARE(objects.at(4)->GetName(), QStringLiteral("P2 Sides right"));
        // The right and left side planes are turned in opposite directions, by 90 and -90 degrees.
        QCOMPARE(objects.at(4)->GetRotationZ(), 90.0);
        QCOMPARE(objects.at(5)->GetRotationZ(), -90.0);
        QCOMPARE(objects.at(17)->GetName(), QStringLiteral("O2 - Right"));
        QCOMPARE(objects.at(17)->GetColor(), QColor(80, 45, 22));
        QCOMPARE(objects.at(17)->GetObjectType(), kelvon::Venue::Cuboid);
        for (int i = 1; i < objects.size(); ++i)
            QCOMPARE(objects.at(i)->GetOrderIndex(), i);
    }

    void groupFramesAndSplitting()
    {
        auto* a = m_manager->CreateTrapezoidalPlane(nullptr);
        auto* b = m_manager->CreateTrapezoidalPlane(nullptr);
        // Plane a covers x 0 to 4 and b, with its origin at x = 6, covers 6 to 10; both run from y
        // 0 to 4. The middle of the joint area is (5, 2), and the group origin takes z = 0, the
        // lower of the two heights.
        a->SetPoints({Point(0, 4, 0), Point(4, 4, 0), Point(4, 0, 0), Point(0, 0, 0)});
        b->SetOrigin(Point(6, 0, 1));
        b->SetPoints({Point(0, 4, 0), Point(4, 4, 0), Point(4, 0, 0), Point(0, 0, 0)});
        const QList<Point> before = AllFloorPoints(a) + AllFloorPoints(b);
        RoomObjectGroup* group = m_manager->CreateRoomObjectGroup(QList<RoomObject*>{a, b});
        QVERIFY(IsClose(group->GetOrigin(), Point(5, 2, 0)));
        QCOMPARE(a->GetParentRoomObject(), group);
        QCOMPARE(a->GetParentId(), group->GetUniqueId());
        // Grouping rewrites the members' origins relative to the group, but their planes must not
        // move in the venue.
        QCOMPARE(MissingPoint(AllFloorPoints(a) + AllFloorPoints(b), before, 1e-9), QString());

        group->SetRotationZ(90);
        group->SetOrigin(Point(3, 4, 0));
        const QList<Point> turned = AllFloorPoints(a) + AllFloorPoints(b);
        QSignalSpy parents(m_manager.get(), &VenueManager::RoomObjectParentChanged);
        QSignalSpy groups(m_manager.get(), &VenueManager::RoomObjectGroupChanged);
        m_manager->SplitRoomObjectGroup(group);
        // Splitting sends one parent signal for each of the two members and a single signal for
        // the group.
        QCOMPARE(parents.count(), 2);
        QCOMPARE(groups.count(), 1);
        QVERIFY(!a->GetParentRoomObject());
        QCOMPARE(a->GetParentId(), 0ULL);
        QCOMPARE(m_manager->GetRoomObjectGroups().size(), 0);
        // Dissolving keeps the planes where the turned group had put them.
        QCOMPARE(MissingPoint(AllFloorPoints(a) + AllFloorPoints(b), turned, 1e-9), QString());
    }

    void mirroringAGroup_data()
    {
        QTest::addColumn<QString>("mirror");
        QTest::addColumn<double>("groupRotation");
        QTest::newRow("xz, group not rotated") << "xz" << 0.0;
        QTest::newRow("yz, group not rotated") << "yz" << 0.0;
        QTest::newRow("xz, group rotated by 30") << "xz" << 30.0;
        QTest::newRow("yz, group rotated by 30") << "yz" << 30.0;
    }

    void mirroringAGroup()
    {
        QFETCH(QString, mirror);
        QFETCH(double, groupRotation);
        const QList<RoomObject*> members = EveryKind();
        RoomObjectGroup* group = m_manager->CreateRoomObjectGroup(members);
        // The group is moved off the venue origin, so mirroring at the venue's plane gives another
        // result than mirroring at the group's own centre.
        group->SetOrigin(Point(2, 5, 0));
        group->SetRotationZ(groupRotation);
        QList<Point> positions;
        QList<QList<Point>> planes;
        for (const RoomObject* member : members)
        {
            // Positions and planes are recorded first because mirroring changes the elements in
            // place.
            positions.append(VenuePosition(member));
            planes.append(AllFloorPoints(member));
        }
        const bool xz = mirror == QLatin1String("xz");
        xz ? group->MirrorAtXZPlane() : group->MirrorAtYZPlane();
        for (int i = 0; i < members.size(); ++i)
        {
            // The xz plane reverses y and the yz plane reverses x.
            const Point image = xz ? positions.at(i).mirrorY() : positions.at(i).mirrorX();
            QVERIFY2(IsClose(VenuePosition(members.at(i)), image, 1e-9),
                qPrintable(members.at(i)->GetName() + QLatin1Char(' ') + Text(VenuePosition(members.at(i)))));
            QList<Point> mirrored;
            for (const Point& point : planes.at(i))
                mirrored.append(xz ? point.mirrorY() : point.mirrorX());
            // The name is put on both sides so that a failure shows which element is wrong as well
            // as the missing point.
            QCOMPARE(members.at(i)->GetName() + MissingPoint(AllFloorPoints(members.at(i)), mirrored, 1e-6),
                members.at(i)->GetName());
        }
        // Mirroring at xz turns an angle r into -r. Mirroring at yz turns it into 180 - r: 30
        // becomes 150, and 0 is reported as -180, the same direction as 180.
        QCOMPARE(group->GetRotationZ(), xz ? -groupRotation : (groupRotation == 0.0 ? -180.0 : 150.0));
    }

    void deletedGroupsLeaveNoParents()
    {
        const QList<RoomObject*> members = EveryKind();
        RoomObjectGroup* inner = m_manager->CreateRoomObjectGroup(members.mid(0, 2));
        RoomObjectGroup* outer = m_manager->CreateRoomObjectGroup(QList<RoomObject*>{inner, members.at(2)});
        QCOMPARE(inner->GetParentRoomObject(), outer);
        // Joining a member of the outer group again dissolves that group.
        RoomObjectGroup* joined = m_manager->CreateRoomObjectGroup(QList<RoomObject*>{members.at(2), members.at(3)});
        QVERIFY(!inner->GetParentRoomObject());
        QCOMPARE(inner->GetParentId(), 0ULL);
        QCOMPARE(members.at(2)->GetParentRoomObject(), joined);
        // The outer group is gone, but the inner one that it held survives as a group without a
        // parent.
        QCOMPARE(m_manager->GetRoomObjectGroups(), (QList<RoomObjectGroup*>{inner, joined}));

        // The group is deleted directly, not through the manager. Its members have to drop their
        // parent, or the SetOrigin call below would work with a pointer to a destroyed group.
        delete joined;
        QVERIFY(!members.at(2)->GetParentRoomObject());
        QCOMPARE(members.at(3)->GetParentId(), 0ULL);
        members.at(2)->SetOrigin(Point(1, 1, 1));

        // Clear runs while the selection still holds a group and an element. The selection group
        // itself has to outlast them and end up empty.
        m_manager->UpdateMultiselectionGroup({inner, members.at(4)});
        m_manager->Clear();
        QCOMPARE(m_manager->GetRoomObjectCount(true), 1);
        QVERIFY(!m_manager->GetMultiselectionGroupObject()->HasChildRoomObjects());
    }

    void joiningAGroupWithItsOwnMember()
    {
        const QList<RoomObject*> members = EveryKind();
        RoomObjectGroup* group = m_manager->CreateRoomObjectGroup(members.mid(0, 2));
        group->SetRotationZ(30);
        // Recorded after the turn by 30 degrees, so the check at the end shows that dissolving the
        // group keeps the member where the rotation had put it.
        const QList<Point> placed = AllFloorPoints(members.at(0));
        // The group holds the member, so it is dissolved and cannot join.
        RoomObjectGroup* joined = m_manager->CreateRoomObjectGroup(QList<RoomObject*>{group, members.at(0)});
        QCOMPARE(m_manager->GetRoomObjectGroups(), QList<RoomObjectGroup*>{joined});
        QCOMPARE(joined->GetChildRoomObjects(), QList<RoomObject*>{members.at(0)});
        // The other member of the dissolved group was not asked to join and is left without a
        // group.
        QVERIFY(!members.at(1)->GetParentRoomObject());
        QCOMPARE(MissingPoint(AllFloorPoints(members.at(0)), placed, 1e-6), QString());
    }

    void changesAreAnnouncedBeforeThePlanesChange_data()
    {
        // The number is an index into the list from EveryKind.
        QTest::addColumn<int>("kind");
        QTest::newRow("trapezoid") << 0;
        QTest::newRow("triangle") << 1;
        QTest::newRow("arc") << 2;
        QTest::newRow("ring, whose planes are replaced") << 3;
        QTest::newRow("cuboid") << 4;
    }
    void changesAreAnnouncedBeforeThePlanesChange()
    {
        QFETCH(int, kind);
        RoomObject* object = EveryKind().at(kind);
        const QList<Point> before = AllFloorPoints(object);
        QList<QList<Point>> announced;
        QList<bool> enabledWhenAnnounced;
        // The lambda runs inside the setter, when the signal is emitted, so it sees the planes as
        // they are at that moment.
        connect(m_manager.get(), &VenueManager::RoomSettingsAboutToBeChanged, this, [&] {
            announced.append(AllFloorPoints(object));
            // value(0) gives a null pointer for an empty list, and the && then keeps first() from
            // being called on it.
            enabledWhenAnnounced.append(object->GetPlanes().value(0) && object->GetPlanes().first()->GetEnabled());
        });
        object->SetOrigin(object->GetOrigin() + Point(4, -3, 0));
        QVERIFY(!announced.isEmpty());
        // A render thread stopped on the first announcement never saw a
        // moved plane.
        QCOMPARE(announced.first().size(), before.size());
        QCOMPARE(MissingPoint(announced.first(), before, 1e-9), QString());
        // The check is turned round here: some old point has to be missing, which proves that the
        // element did move after the announcement.
        QVERIFY(!MissingPoint(AllFloorPoints(object), before, 1e-6).isEmpty());

        // Entries from the move are dropped, so first() below belongs to SetEnabled and must still
        // see the plane enabled.
        enabledWhenAnnounced.clear();
        object->SetEnabled(false);
        QVERIFY(!enabledWhenAnnounced.isEmpty());
        QVERIFY(enabledWhenAnnounced.first());
    }

    void clearAnnouncesOnce()
    {
        EveryKind();
        m_manager->CreateRoomObjectGroup(m_manager->GetRoomObjects(false, false).mid(0, 2));
        QSignalSpy changed(m_manager.get(), &VenueManager::RoomSettingsChanged);
        QSignalSpy count(m_manager.get(), &VenueManager::RoomObjectCountChanged);
        m_manager->Clear();
        // Five elements and a group are removed with a single signal of each kind, not one per
        // element.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(count.count(), 1);
        QCOMPARE(m_manager->GetRoomObjects(true, true).size(), 1);
    }

    void pickedElementsMapToTheSelection()
    {
        const QList<RoomObject*> members = EveryKind();
        RoomObjectGroup* inner = m_manager->CreateRoomObjectGroup(members.mid(0, 2));
        RoomObjectGroup* outer = m_manager->CreateRoomObjectGroup(QList<RoomObject*>{inner, members.at(2)});
        // Members 0 and 1 are both replaced by their direct group, listed once. It is inner and
        // not outer, although outer holds inner; member 4 has no group and stays itself.
        QCOMPARE(m_manager->UpdateSelectedRoomObjectsList({members.at(0), members.at(1), members.at(4)}),
            (QList<RoomObject*>{inner, members.at(4)}));
        // The same element picked twice gives its group once.
        QCOMPARE(m_manager->UpdateSelectedRoomObjectsList({members.at(2), members.at(2)}), QList<RoomObject*>{outer});
        QCOMPARE(m_manager->GetRelatedRoomObjectGroup(members.at(0)), inner);
        QVERIFY(!m_manager->GetRelatedRoomObjectGroup(nullptr));
    }

    void selectionMovesAndBakesItsMembers()
    {
        const QList<RoomObject*> members = EveryKind();
        QSignalSpy selection(m_manager.get(), &VenueManager::MultiselectionChanged);
        // The quadrangular and triangular planes, the superelliptic plane and
        // the cuboid; the arc segment, whose pieces follow its own frame, has
        // a test of its own.
        const QList<RoomObject*> picked{members.at(0), members.at(1), members.at(3), members.at(4)};
        // Member 0 is passed twice but must join once, so the selection has four children.
        m_manager->UpdateMultiselectionGroup(picked + QList<RoomObject*>{members.at(0)});
        RoomObjectGroup* selected = m_manager->GetMultiselectionGroupObject();
        QCOMPARE(selected->GetChildRoomObjects().size(), picked.size());
        QCOMPARE(selection.count(), 1);
        // The turn and the shift belong to the selection group alone until it is cleared; the
        // planes already show the effect and are recorded below.
        selected->SetRotationZ(90);
        selected->SetOrigin(selected->GetOrigin() + Point(1, 2, 0));
        QList<QList<Point>> moved;
        for (const RoomObject* member : picked)
            moved.append(AllFloorPoints(member));
        // Clearing writes the group's transform into the members, so their planes stay where they
        // were moved, and the selection group returns to rotation 0 for its next use.
        m_manager->ClearMultiSelection();
        QCOMPARE(selection.count(), 2);
        QCOMPARE(selected->GetRotationZ(), 0.0);
        for (int i = 0; i < picked.size(); ++i)
        {
            QVERIFY(!picked.at(i)->GetParentRoomObject());
            QCOMPARE(picked.at(i)->GetName() + MissingPoint(AllFloorPoints(picked.at(i)), moved.at(i), 1e-6),
                picked.at(i)->GetName());
        }
    }

    void planeQueriesAndOpaquePlanes()
    {
        auto* floor = m_manager->CreateTrapezoidalPlane(nullptr);
        QVERIFY(m_manager->GetTransparencyMode());
        auto* hidden = m_manager->CreateTrapezoidalPlane(nullptr);
        hidden->SetTransparent(false);
        hidden->SetEnabled(false);
        m_manager->CreateCuboid(nullptr);
        QCOMPARE(m_manager->GetListeningPlanes().size(), 2);
        QCOMPARE(m_manager->GetObstaclePlanes().size(), 6);
        // The list is empty until UpdateTransparencyMode has run. It then has the six faces of the
        // cuboid; hidden is opaque too, but it is disabled and does not count.
        QCOMPARE(m_manager->GetNonTransparentListeningPlanes().size(), 0);
        m_manager->UpdateTransparencyMode();
        QCOMPARE(m_manager->GetNonTransparentListeningPlanes().size(), 6);
        floor->SetTransparent(false);
        // Making the floor opaque adds a seventh plane and switches the mode off without another
        // call to UpdateTransparencyMode.
        QCOMPARE(m_manager->GetNonTransparentListeningPlanes().size(), 7);
        QVERIFY(!m_manager->GetTransparencyMode());
    }

    void planeUnderAPoint_data()
    {
        QTest::addColumn<double>("z");
        QTest::addColumn<bool>("found");
        // A plane is found for a point above it. A point exactly on the plane does not count, and
        // neither does one below.
        QTest::newRow("0.4 m above") << 0.4 << true;
        QTest::newRow("1.5 m below") << -1.5 << false;
        QTest::newRow("on the plane") << 0.0 << false;
    }

    void planeUnderAPoint()
    {
        QFETCH(double, z);
        QFETCH(bool, found);
        auto* floor = m_manager->CreateTrapezoidalPlane(nullptr);
        auto* balcony = m_manager->CreateTrapezoidalPlane(nullptr);
        // The balcony lies at height 5 straight over the floor, so both cover (3, 1). At z = 0.4
        // the floor is the answer and at 5.5 the balcony, the nearer plane beneath the point.
        balcony->SetFrontZ(5);
        balcony->SetBackZ(5);
        const QSharedPointer<ListeningPlane> plane = m_manager->GetListeningPlaneContainingPoint(Point(3, 1, z));
        QCOMPARE(!plane.isNull(), found);
        if (found)
            QCOMPARE(plane, floor->GetPlanes().first());
        QCOMPARE(m_manager->GetListeningPlaneContainingPoint(Point(3, 1, 5.5)), balcony->GetPlanes().first());
        // From z = 100 the point drops to the higher of the two planes and is set 1.7 above it, at
        // 6.7.
        Point snapped(3, 1, 100);
        m_manager->SnapToPlane(&snapped);
        QCOMPARE(snapped.z(), 5.0 + 1.7);
        // No plane covers x = 30, so the height falls to 0.
        Point outside(30, 1, 100);
        m_manager->SnapToPlane(&outside);
        QCOMPARE(outside.z(), 0.0);
    }

    void movingTheVenueOrigin()
    {
        auto* plane = m_manager->CreateTrapezoidalPlane(nullptr);
        auto* member = m_manager->CreateTrapezoidalPlane(nullptr);
        member->SetOrigin(Point(4, 0, 0));
        RoomObjectGroup* group = m_manager->CreateRoomObjectGroup(QList<RoomObject*>{member});
        const Point relative = member->GetOrigin();
        // A shift of 0.0005 is too small and is ignored.
        m_manager->MoveOrigin(Point(0.0005, 0, 0));
        QCOMPARE(plane->GetOrigin().x(), 0.0);
        m_manager->MoveOrigin(Point(2, 0, 0));
        QCOMPARE(plane->GetOrigin().x(), 2.0);
        // The group takes the shift, from 9 to 11, and the member's relative origin stays. Moving
        // the member as well would shift it twice in the venue.
        QVERIFY(IsClose(member->GetOrigin(), relative));
        QCOMPARE(group->GetOrigin().x(), 9.0 + 2.0);
    }

    void copyAssignmentKeepsSelectedElements()
    {
        const QList<RoomObject*> members = EveryKind();
        m_manager->CreateRoomObjectGroup(members.mid(0, 2));
        m_manager->UpdateMultiselectionGroup({members.at(3), members.at(4)});
        // The selection is moved but not cleared, so its transform is not yet written into the
        // members when the manager is copied.
        m_manager->GetMultiselectionGroupObject()->SetOrigin(
            m_manager->GetMultiselectionGroupObject()->GetOrigin() + Point(3, 0, 0));
        const QList<Point> selected = AllFloorPoints(members.at(3)) + AllFloorPoints(members.at(4));
        VenueManager copy(&m_venue->application, m_venue->services);
        copy = *m_manager;
        QCOMPARE(copy.GetRoomObjects(false, false).size(), members.size());
        QCOMPARE(copy.GetRoomObjectGroups().size(), 1);
        QCOMPARE(copy.GetRoomObjectGroups().first()->GetChildRoomObjects().size(), 2);
        QList<Point> copied;
        for (RoomObject* object : copy.GetRoomObjects(false, false))
            copied += AllFloorPoints(object);
        // The selected points have to turn up among all copied points at their shifted places. The
        // other elements add points that this one-way check ignores.
        QCOMPARE(MissingPoint(copied, selected, 1e-6), QString());
    }

    void groupMembershipAndOwnSplit()
    {
        auto* a = m_manager->CreateTrapezoidalPlane(nullptr);
        auto* b = m_manager->CreateTrapezoidalPlane(nullptr);
        b->SetOrigin(Point(1, 0, 0));
        RoomObjectGroup* group = m_manager->CreateRoomObjectGroup(QList<RoomObject*>{a, b});
        QVERIFY(!group->Contains(nullptr));
        // Order does not matter for the comparison, but the number of entries does.
        QVERIFY(group->ObjectNamesEqual({b, a}));
        QVERIFY(!group->ObjectNamesEqual({b, a, a}));
        group->SetRotationZ(40);
        // The rotation and the scale are there to show that SplitGroup leaves them out, unlike
        // SplitRoomObjectGroup of the manager, which keeps the planes in place.
        group->SetScaleFactor(Point(2, 2, 1));
        group->SetOrigin(Point(3, 4, 0));
        const Point relative = b->GetOrigin();
        QSignalSpy set(group, &RoomObjectGroup::RoomObjectsSet);
        group->SplitGroup();
        // The group's own split adds its origin only.
        QVERIFY(IsClose(b->GetOrigin(), relative + Point(3, 4, 0)));
        QCOMPARE(b->GetParentId(), 0ULL);
        QVERIFY(IsClose(group->GetScaleFactor(), Point(1, 1, 1)));
        // Replacing nothing with nothing is silent, while filling and then emptying the group
        // sends one signal each. Emptying also clears the parent of a.
        group->UpdateRoomObjects({}, true);
        QCOMPARE(set.count(), 0);
        group->UpdateRoomObjects({a}, true);
        QCOMPARE(set.count(), 1);
        group->UpdateRoomObjects({}, true);
        QCOMPARE(set.count(), 2);
        QVERIFY(!a->GetParentRoomObject());

        m_venue->application.m_preferences.SetDayMode(false);
        QCOMPARE(group->GetColor(), QColor(Qt::white));
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("RoomObject"));
        QVERIFY(group->Write(element));
        QCOMPARE(element.attribute(QStringLiteral("ObjectGroup")), QStringLiteral("true"));
        QVERIFY(element.firstChildElement(QStringLiteral("RoomObject")).isNull());
    }

    void orderAfterImport()
    {
        auto* a = m_manager->CreateTrapezoidalPlane(nullptr);
        a->SetName(QStringLiteral("A"));
        auto* b = m_manager->CreateTrapezoidalPlane(nullptr);
        b->SetName(QStringLiteral("B"));
        auto* member = m_manager->CreateCuboid(nullptr);
        RoomObjectGroup* group = m_manager->CreateRoomObjectGroup(QList<RoomObject*>{member});
        group->SetName(QStringLiteral("G"));
        // The starting order A, B, cuboid, G becomes B, cuboid, A, G, so the saved order has
        // something to restore.
        m_manager->MoveRoomObjectIndex(1, 3, true, false);
        m_manager->SaveRoomObjectsOrder(1, QStringLiteral("A"));
        m_manager->SaveRoomObjectsOrder(2, QStringLiteral("G"));
        m_manager->SaveRoomObjectsOrder(3, QStringLiteral("B"));
        m_manager->UpdateRoomObjectsOrderAfterImport();
        // The unnamed member is kept, after the named elements.
        QCOMPARE(Names(m_manager->GetRoomObjects(true, true)),
            QStringList({RoomObject::MultiselectionName, "A", "B", member->GetName(), "G"}));
        QCOMPARE(group->GetOrderIndex(), 4);
    }

    void arcSegmentLeavesATurnedScaledSelection_data()
    {
        QTest::addColumn<double>("span");
        QTest::addColumn<double>("rotation");
        QTest::addColumn<Point>("scale");
        QTest::newRow("segment, turned by 90") << 45.0 << 90.0 << Point(1, 1, 1);
        QTest::newRow("segment, turned and scaled") << 60.0 << 30.0 << Point(1.5, 1.5, 1);
        QTest::newRow("full ring, turned and scaled") << 360.0 << 30.0 << Point(1.5, 1.5, 1);
    }

    void arcSegmentLeavesATurnedScaledSelection()
    {
        QFETCH(double, span);
        QFETCH(double, rotation);
        QFETCH(Point, scale);
        auto* arc = m_manager->CreateCircularPlane(nullptr);
        arc->SetSpanAngle(span);
        arc->SetRotationZ(20);
        arc->SetOrigin(Point(4, 1, 0));
        auto* other = m_manager->CreateTrapezoidalPlane(nullptr);
        other->SetOrigin(Point(-20, 0, 0));
        m_manager->UpdateMultiselectionGroup({arc, other});
        RoomObjectGroup* selection = m_manager->GetMultiselectionGroupObject();
        selection->SetRotationZ(rotation);
        selection->SetScaleFactor(scale);
        QList<Point> corners;
        // GetPoints is relative to the parent while the arc is selected. The corners are taken
        // into the arc's own frame and from there to the venue, which makes them comparable with
        // GetPoints after the arc has lost its parent.
        for (const Point& corner : arc->GetPoints())
            corners.append(arc->MapToGlobal(arc->MapFromParent(corner)));
        m_manager->ClearMultiSelection();
        QCOMPARE(arc->GetSpanAngle(), span);
        // The radius starts at 50 and takes over the scale of the selection: 50 * 1.5 = 75. The
        // span is an angle and stays as it was.
        QCOMPARE(arc->GetOuterRadiusA(), 50.0 * scale.x());
        for (int i = 0; i < corners.size(); ++i)
            QVERIFY2(IsClose(arc->GetPoints().at(i), corners.at(i), 1e-6), Text(arc->GetPoints().at(i)).constData());
    }

    void restrictedPlaneTypeOnASkewedPlane_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("type");
        QTest::newRow("cancel keeps the type") << int(ApplicationExtended_Interface::ButtonCancel) << 1;
        QTest::newRow("ok makes it rectangular") << int(ApplicationExtended_Interface::ButtonOk) << 5;
    }

    void restrictedPlaneTypeOnASkewedPlane()
    {
        QFETCH(int, answer);
        QFETCH(int, type);
        auto* plane = m_manager->CreateTrapezoidalPlane(nullptr);
        // The plane is 10 wide at x = 0 and 14 wide at x = 10, so it is not a rectangle and the
        // change of type raises a question.
        plane->SetPoints({Point(0, 5, 0), Point(10, 7, 0), Point(10, -7, 0), Point(0, -5, 0)});
        m_venue->application.m_messageBoxAnswers = {answer};
        QSignalSpy changed(plane, &RoomObject::Changed);
        plane->SetPlaneType(kelvon::Venue::PositioningArea);
        QCOMPARE(int(plane->GetPlaneType()), type);
        // Changed is sent for both answers, even when Cancel leaves the type as it was.
        QVERIFY(changed.count() >= 1);
        if (type == kelvon::Venue::PositioningArea)
            QCOMPARE(plane->GetBackWidth(), plane->GetFrontWidth());
    }

    void turnedEarlyReflectionsAreaIsStraightened()
    {
        auto* area = m_manager->CreateTrapezoidalPlane(nullptr);
        area->SetPlaneType(kelvon::Venue::EarlyReflectionsArea);
        // Messages from setting the type are dropped, so the count of 1 below belongs to
        // SetPoints.
        m_venue->application.m_messageBoxes.clear();
        // The corners form a square standing on one corner, turned by 45 degrees. This type does
        // not allow a rotation, so the angle is set back to 0 and a message is shown.
        area->SetPoints({Point(0, 5, 0), Point(10, 15, 0), Point(20, 5, 0), Point(10, -5, 0)});
        QCOMPARE(area->GetRotationZ(), 0.0);
        QCOMPARE(m_venue->application.m_messageBoxes.size(), 1);
        QVERIFY(m_venue->application.m_messageBoxes.first().startsWith(
            QStringLiteral("Early reflections type is not allowed for rotated planes.")));
    }

    void validatingPlaneTypes()
    {
        auto* skewed = m_manager->CreateTrapezoidalPlane(nullptr);
        skewed->SetPoints({Point(0, 5, 0), Point(10, 7, 0), Point(10, -7, 0), Point(0, -5, 0)});
        auto* arc = m_manager->CreateCircularPlane(nullptr);
        const QDomElement area = ElementOf(QStringLiteral("<RoomObject Shape=\"2\" PlaneType=\"3\"/>"));
        // The qualified call runs RoomObject's own Read, not an override in the derived class, and
        // gives each element a type that does not fit its shape.
        QVERIFY(arc->RoomObject::Read(area, RoomObject::CurrentXmlVersion));
        const QDomElement positioning = ElementOf(QStringLiteral("<RoomObject Shape=\"1\" PlaneType=\"5\"/>"));
        QVERIFY(skewed->RoomObject::Read(positioning, RoomObject::CurrentXmlVersion));
        m_venue->application.m_messageBoxAnswers = {ApplicationExtended_Interface::ButtonOk};
        m_manager->ValidatePlaneTypes(m_manager->GetRoomObjects(true, false));
        // Each misfit raises one box. The skewed plane is made rectangular and keeps its type,
        // while the arc goes back to being a listening plane.
        QCOMPARE(m_venue->application.m_messageBoxes.size(), 2);
        QCOMPARE(skewed->GetPlaneType(), kelvon::Venue::PositioningArea);
        QCOMPARE(skewed->GetBackWidth(), skewed->GetFrontWidth());
        QCOMPARE(arc->GetPlaneType(), kelvon::Venue::Listening);
    }
};

QTEST_GUILESS_MAIN(tst_VenueManager)
#include "tst_venuemanager.moc"
