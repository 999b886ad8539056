// The selection queries of the settings panels: shared values, kinds and
// searches over venue elements built in the test.

#include "VenueEditorFixture.h"
#include "Venue/Data/TriangularPlane.h"
#include "Venue/UI/RoomObjectHelper.h"

#include <QtTest>

using TestSupport::VenueEditorFixture;

namespace
{
// Builds the four corners in the order AddPlane expects: front left, back left, back right, front
// right. x is the front edge while y is the centre line, so Rectangle(10, 5, 20, 8) gives (10, 9),
// (30, 9), (30, 1) and (10, 1), all at height z.
QList<Point> Rectangle(double x, double y, double depth, double width, double z = 0.0)
{
    return {Point(x, y + width / 2, z), Point(x + depth, y + width / 2, z), Point(x + depth, y - width / 2, z),
        Point(x, y - width / 2, z)};
}
} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot of the same name
// ending in _data. Tests that need elements build their own VenueEditorFixture, so no venue
// carries over from one test or data row to the next.
class TestRoomObjectHelper : public QObject
{
    Q_OBJECT

private slots:
    void anEmptyListSharesEverything();
    void valuesAreComparedRelatively_data();
    void valuesAreComparedRelatively();
    void originsAndLengthsOfRealElements();
    void everyElementIsComparedWithTheFirst();
    void heightsStandForEachKind();
    void valuesAreComparedAsTheFieldsShowThem_data();
    void valuesAreComparedAsTheFieldsShowThem();
    void cornersAreComparedInVenueCoordinates();
    void searchesLookIntoGroups();
    void listenerHeightNeedsListeningPlanesThroughout();
    void kindsColoursAndFilters();
    void listContentsIgnoreOrder_data();
    void listContentsIgnoreOrder();
};

// Pins the answers for no selection: the Same queries hold because nothing differs, the three
// states read Checked, and searches for a particular element find nothing.
void TestRoomObjectHelper::anEmptyListSharesEverything()
{
    const QList<RoomObject*> none;
    QVERIFY(RoomObjectHelper::SameOriginX(none));
    QVERIFY(RoomObjectHelper::SameOriginY(none));
    QVERIFY(RoomObjectHelper::SameOriginZ(none));
    QVERIFY(RoomObjectHelper::SameRotationZ(none));
    QVERIFY(RoomObjectHelper::SameListenerHeight(none));
    QVERIFY(RoomObjectHelper::SameFrontWidth({}));
    QVERIFY(RoomObjectHelper::SameBackHeight({}));
    QVERIFY(RoomObjectHelper::SameLength({}));
    // Corner 7 lies beyond the four corners used elsewhere, so with an empty list the index must
    // not matter.
    QVERIFY(RoomObjectHelper::SamePX({}, 7));
    QCOMPARE(RoomObjectHelper::GetObjectsEnabledState(none), int(Qt::Checked));
    QCOMPARE(RoomObjectHelper::GetObjectsLockedState(none), int(Qt::Checked));
    QCOMPARE(RoomObjectHelper::GetObjectsTransparentState(none), int(Qt::Checked));
    // 0 stands for no shared kind; a list of mixed kinds gives the same answer in
    // kindsColoursAndFilters.
    QCOMPARE(int(RoomObjectHelper::GetSharedObjectType(none)), 0);
    // Red is the fallback colour, returned for differing colours too, so a caller cannot tell it
    // from elements that really are red.
    QCOMPARE(RoomObjectHelper::GetSharedColor(none), QColor(Qt::red));
    QVERIFY(!RoomObjectHelper::AnyObjectLocked(none));
    QVERIFY(!RoomObjectHelper::ListContainsCuboids(none));
    QVERIFY(!RoomObjectHelper::ListContainsEarlyReflectionsAreaPlaneType(none));
    QVERIFY(RoomObjectHelper::SupportsListenerHeight(none));
    QVERIFY(RoomObjectHelper::ListContentsMatch(none, none));
    QVERIFY(RoomObjectHelper::GetCuboids(none).isEmpty());
}

// The tolerance scales with the value. At 1.5 a difference of 5e-13 (about 3.3e-13 of the value)
// passes and one of 2e-12 (about 1.3e-12 of it) fails, so the limit lies between those ratios.
void TestRoomObjectHelper::valuesAreComparedRelatively_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("0 and 0.000001") << 0.0 << 0.000001 << false;
    QTest::newRow("12 and 12 + 1e-12") << 12.0 << 12.0 + 1e-12 << true;
    // A relative tolerance shrinks to nothing at zero, so even 1e-15 counts as different from 0,
    // and only 0 itself matches.
    QTest::newRow("0 and 1e-15") << 0.0 << 1e-15 << false;
    QTest::newRow("0 and 0") << 0.0 << 0.0 << true;
    QTest::newRow("1.5 and 1.5000000000005") << 1.5 << 1.5000000000005 << true;
    QTest::newRow("1.5 and 1.500000000002") << 1.5 << 1.500000000002 << false;
    // NaN equals nothing, itself included, so two elements that both hold NaN do not share a
    // value.
    QTest::newRow("NaN") << qQNaN() << qQNaN() << false;
}

void TestRoomObjectHelper::valuesAreComparedRelatively()
{
    // The names and types fetched must match the columns added in the _data slot, or Qt Test
    // aborts the run.
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(bool, same);
    QCOMPARE(RoomObjectHelper::SameValue(a, b), same);
}

void TestRoomObjectHelper::originsAndLengthsOfRealElements()
{
    VenueEditorFixture f;
    Cuboid* a = f.AddCuboid(QStringLiteral("A"), 12.0, 2.0, 3.0, Point(1.0, 0, 0));
    // The length is off by 1e-12 on 12, far inside the tolerance, while the x origin is off by a
    // millimetre, far outside it. One pair of boxes thus shows both outcomes.
    Cuboid* b = f.AddCuboid(QStringLiteral("B"), 12.0 + 1e-12, 2.0, 3.0, Point(1.001, 0, 0));
    QVERIFY(!RoomObjectHelper::SameOriginX({a, b}));
    QVERIFY(RoomObjectHelper::SameOriginY({a, b}));
    QVERIFY(RoomObjectHelper::SameLength({a, b}));
    b->SetHeight(3.5);
    QVERIFY(!RoomObjectHelper::SameHeight({a, b}));
    // One element: nothing to differ from.
    QVERIFY(RoomObjectHelper::SameOriginX({b}));
}

void TestRoomObjectHelper::everyElementIsComparedWithTheFirst()
{
    // Each neighbour is within the tolerance of the next, the last not of
    // the first.
    VenueEditorFixture f;
    // The lengths step by 8e-12 on 10, which is 8e-13 of the value and within tolerance. From a to
    // c the step is 16e-12, or 1.6e-12 of the value, which is outside it.
    Cuboid* a = f.AddCuboid(QStringLiteral("A"), 10.0, 2.0, 3.0, Point());
    Cuboid* b = f.AddCuboid(QStringLiteral("B"), 10.0 + 8e-12, 2.0, 3.0, Point());
    Cuboid* c = f.AddCuboid(QStringLiteral("C"), 10.0 + 16e-12, 2.0, 3.0, Point());
    QVERIFY(RoomObjectHelper::SameLength({a, b}));
    QVERIFY(RoomObjectHelper::SameLength({b, c}));
    QVERIFY(!RoomObjectHelper::SameLength({a, b, c}));
    // With b in front, a and c are each only 8e-12 away, so the same three boxes now agree. The
    // answer depends on which element leads the list.
    QVERIFY(RoomObjectHelper::SameLength({b, a, c}));
}

void TestRoomObjectHelper::heightsStandForEachKind()
{
    VenueEditorFixture f;
    TrapezoidalPlane* plane = f.AddPlane(QStringLiteral("P"), Rectangle(0, 0, 10, 8));
    // Only z changes; x and y are read back so that the plane stays where AddPlane put it.
    plane->SetOrigin(Point(plane->GetOrigin().x(), plane->GetOrigin().y(), 1.0));
    // The front height counts from the plane's origin, so the height reported is 1.0 + 0.5 = 1.5,
    // the same as the box's origin below.
    plane->SetFrontZ(0.5);
    Cuboid* box = f.AddCuboid(QStringLiteral("B"), 2, 2, 2, Point(20, 0, 1.5));
    QCOMPARE(RoomObjectHelper::GetOriginZOfObject(*plane), 1.5);
    QVERIFY(RoomObjectHelper::SameOriginZ({plane, box}));
    box->SetOrigin(Point(20, 0, 1.6));
    QVERIFY(!RoomObjectHelper::SameOriginZ({plane, box}));

    // A group stands at 0 whatever its members.
    Cuboid* raised = f.AddCuboid(QStringLiteral("R"), 2, 2, 2, Point(30, 0, 4.0));
    // The only member stands at 4.0, so the 0 expected below cannot have come from it.
    RoomObjectGroup* group = f.Group({raised});
    Cuboid* floor = f.AddCuboid(QStringLiteral("F"), 2, 2, 2, Point(40, 0, 0));
    QCOMPARE(RoomObjectHelper::GetOriginZOfObject(*group), 0.0);
    QVERIFY(RoomObjectHelper::SameOriginZ({group, floor}));

    CircularPlane* arc = f.AddArc(QStringLiteral("Arc"), 5, 10, 5, 10, 0, 90);
    // The origin stays at height 0, so the 0.75 reported comes from the inner edge alone.
    arc->SetInnerZ(0.75);
    QCOMPARE(RoomObjectHelper::GetOriginZOfObject(*arc), 0.75);
}

void TestRoomObjectHelper::valuesAreComparedAsTheFieldsShowThem_data()
{
    // x and y: a cuboid stored at (2, 3) in a group at (10, 20), so at
    // (12, 23) in the venue, against a loose one at the value given. Back
    // height: the back corners' heights of two planes.
    QTest::addColumn<QString>("query");
    // The x and y rows hold one value, the loose cuboid's coordinate. The back height rows hold
    // four: left and right back corner of plane A, then left and right of plane B.
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<bool>("same");
    QTest::newRow("x: loose at the grouped one's venue x") << "x" << QList<double>{12.0} << true;
    // The stored coordinate must not match: comparing 2 with 2 without adding the group's 10 would
    // wrongly find the two equal.
    QTest::newRow("x: loose at the grouped one's stored x") << "x" << QList<double>{2.0} << false;
    QTest::newRow("y: loose at the grouped one's venue y") << "y" << QList<double>{23.0} << true;
    QTest::newRow("y: loose at the grouped one's stored y") << "y" << QList<double>{3.0} << false;
    // (0.1 + 0.2) * 0.5 is not exactly 0.15 in doubles.
    QTest::newRow("back heights 0.1 and 0.2 against 0.15 and 0.15")
        << "back height" << QList<double>{0.1, 0.2, 0.15, 0.15} << true;
    // The first plane's mean is 0.15 and the second's is 0.155, so a difference in one corner is
    // enough to part them.
    QTest::newRow("back heights 0.1 and 0.2 against 0.15 and 0.16")
        << "back height" << QList<double>{0.1, 0.2, 0.15, 0.16} << false;
}

void TestRoomObjectHelper::valuesAreComparedAsTheFieldsShowThem()
{
    QFETCH(QString, query);
    QFETCH(QList<double>, values);
    QFETCH(bool, same);
    VenueEditorFixture f;
    if (query == QLatin1String("back height"))
    {
        // The values go to corners 1 and 2, the back ones; the front corners stay at 0. The planes
        // lie 10 m apart in y, which must not affect the height query.
        TrapezoidalPlane* a = f.AddPlane(QStringLiteral("A"),
            {Point(0, 4, 0), Point(10, 4, values.at(0)), Point(10, -4, values.at(1)), Point(0, -4, 0)});
        TrapezoidalPlane* b = f.AddPlane(QStringLiteral("B"),
            {Point(0, 14, 0), Point(10, 14, values.at(2)), Point(10, 6, values.at(3)), Point(0, 6, 0)});
        QCOMPARE(RoomObjectHelper::SameBackHeight({a, b}), same);
        QVERIFY(RoomObjectHelper::SameBackHeight({a, a}));
        return;
    }
    Cuboid* grouped = f.AddCuboid(QStringLiteral("Grouped"), 2, 2, 2, Point(0, 0, 0));
    RoomObjectGroup* group = f.Group({grouped});
    // Both origins are set after grouping, so the cuboid's (2, 3) is read in the group's frame and
    // the group's (10, 20) is added to it.
    group->SetOrigin(Point(10, 20, 0));
    grouped->SetOrigin(Point(2, 3, 0));
    // Checks the setup before the query: 10 + 2 = 12 and 20 + 3 = 23. If this fails, the row's
    // expected result means nothing.
    QCOMPARE(RoomObjectHelper::GetOriginInVenue(*grouped), Point(12, 23, 0));
    const bool x = query == QLatin1String("x");
    // The value goes on the axis under test; the other is set to 40, away from the grouped cuboid,
    // so a query that read the wrong axis would not match.
    Cuboid* loose =
        f.AddCuboid(QStringLiteral("Loose"), 2, 2, 2, x ? Point(values.first(), 40, 0) : Point(40, values.first(), 0));
    const QList<RoomObject*> both{grouped, loose};
    QCOMPARE(x ? RoomObjectHelper::SameOriginX(both) : RoomObjectHelper::SameOriginY(both), same);
}

void TestRoomObjectHelper::cornersAreComparedInVenueCoordinates()
{
    VenueEditorFixture f;
    // The same footprint: one at the top level, one turned inside a group.
    TrapezoidalPlane* outside = f.AddPlane(QStringLiteral("Outside"), Rectangle(10, 5, 20, 8));
    TrapezoidalPlane* inside = f.AddPlane(QStringLiteral("Inside"), Rectangle(10, 5, 20, 8));
    RoomObjectGroup* group = f.Group({inside});
    // Taken before the group moves, as the reference for the shift of 3 checked below.
    const Point before = RoomObjectHelper::GetGlobalCorner(*inside, 0);
    // Moving the group instead of the plane leaves the plane's own data alone, so the corner can
    // only shift if the query takes the parent into account.
    group->SetOrigin(Point(group->GetOrigin().x() + 3, group->GetOrigin().y(), 0));
    QVERIFY(qFuzzyCompare(RoomObjectHelper::GetGlobalCorner(*inside, 0).x(), before.x() + 3));
    const QList<AbstractPlane*> both{outside, inside};
    // Corner 0 is now at x = 13 inside the group against 10 outside, while y is 9 for both.
    QVERIFY(!RoomObjectHelper::SamePX(both, 0));
    QVERIFY(RoomObjectHelper::SamePY(both, 0));
    group->SetOrigin(Point(group->GetOrigin().x() - 3, group->GetOrigin().y(), 0));
    QVERIFY(RoomObjectHelper::SamePX(both, 0));
    // Corner 2 is diagonally opposite corner 0, so the match is not limited to the front edge.
    QVERIFY(RoomObjectHelper::SamePX(both, 2));

    // Arc segments keep their corners in the parent's frame.
    CircularPlane* arcA = f.AddArc(QStringLiteral("ArcA"), 5, 10, 5, 10, 0, 90, Point(0, 0, 0));
    CircularPlane* arcB = f.AddArc(QStringLiteral("ArcB"), 5, 10, 5, 10, 0, 90, Point(0, 0, 0));
    // The two arcs are built alike and the group is never moved, so grouping alone must leave all
    // four corners equal in x, y and z.
    RoomObjectGroup* arcGroup = f.Group({arcB});
    Q_UNUSED(arcGroup);
    const QList<AbstractPlane*> arcs{arcA, arcB};
    for (int corner = 0; corner < 4; ++corner)
    {
        QVERIFY(RoomObjectHelper::SamePX(arcs, corner));
        QVERIFY(RoomObjectHelper::SamePY(arcs, corner));
        QVERIFY(RoomObjectHelper::SamePZ(arcs, corner));
    }
}

void TestRoomObjectHelper::searchesLookIntoGroups()
{
    VenueEditorFixture f;
    Cuboid* box = f.AddCuboid(QStringLiteral("Box"), 2, 2, 2, Point());
    Cuboid* other = f.AddCuboid(QStringLiteral("Other"), 2, 2, 2, Point(5, 0, 0));
    RoomObjectGroup* inner = f.Group({box});
    // Puts the box two levels below the list element, so a search that looked only at direct
    // members would miss it.
    RoomObjectGroup* outer = f.Group({inner, other});
    QVERIFY(!RoomObjectHelper::AnyObjectLocked({outer}));
    box->SetLocked(true);
    QVERIFY(RoomObjectHelper::AnyObjectLocked({outer}));
    // Unlike AnyObjectLocked, the state covers just the elements listed: the outer group itself is
    // not locked, so the locked box inside does not show.
    QCOMPARE(RoomObjectHelper::GetObjectsLockedState({outer}), int(Qt::Unchecked));
    QCOMPARE(RoomObjectHelper::GetObjectsLockedState({box, other}), int(Qt::PartiallyChecked));
    // Cuboids are found only in the list itself.
    QVERIFY(!RoomObjectHelper::ListContainsCuboids({outer}));
    QVERIFY(RoomObjectHelper::GetCuboids({outer}).isEmpty());
    // The same cuboid is also a member of outer, but it counts here because it is listed in its
    // own right.
    QVERIFY(RoomObjectHelper::ListContainsCuboids({outer, other}));

    TrapezoidalPlane* area = f.AddPlane(QStringLiteral("Area"), Rectangle(20, 0, 5, 5));
    RoomObjectGroup* areaGroup = f.Group({area});
    QVERIFY(!RoomObjectHelper::ListContainsEarlyReflectionsAreaPlaneType({areaGroup}));
    // The type changes after grouping, so the search must read the members' current types.
    area->SetPlaneType(kelvon::Venue::EarlyReflectionsArea);
    QVERIFY(RoomObjectHelper::ListContainsEarlyReflectionsAreaPlaneType({areaGroup}));
}

void TestRoomObjectHelper::listenerHeightNeedsListeningPlanesThroughout()
{
    VenueEditorFixture f;
    TrapezoidalPlane* a = f.AddPlane(QStringLiteral("A"), Rectangle(0, 0, 5, 5));
    TrapezoidalPlane* b = f.AddPlane(QStringLiteral("B"), Rectangle(10, 0, 5, 5));
    RoomObjectGroup* group = f.Group({a, b});
    QVERIFY(RoomObjectHelper::SupportsListenerHeight({group}));
    // A null entry is skipped and does not count against the planes beside it.
    QVERIFY(RoomObjectHelper::SupportsListenerHeight({nullptr, a}));
    // One member that is not a listening plane rules out the whole group, although the other
    // member on its own still qualifies below.
    b->SetPlaneType(kelvon::Venue::Obstacle);
    QVERIFY(!RoomObjectHelper::SupportsListenerHeight({group}));
    QVERIFY(RoomObjectHelper::SupportsListenerHeight({a}));
    Cuboid* box = f.AddCuboid(QStringLiteral("Box"), 2, 2, 2, Point(30, 0, 0));
    // The expected value is taken from the box's own plane type, so the test does not depend on
    // what a new cuboid starts as.
    QCOMPARE(RoomObjectHelper::SupportsListenerHeight({a, box}), box->GetPlaneType() == kelvon::Venue::Listening);
}

void TestRoomObjectHelper::kindsColoursAndFilters()
{
    VenueEditorFixture f;
    TrapezoidalPlane* a = f.AddPlane(QStringLiteral("A"), Rectangle(0, 0, 5, 5));
    TrapezoidalPlane* b = f.AddPlane(QStringLiteral("B"), Rectangle(10, 0, 5, 5));
    Cuboid* box = f.AddCuboid(QStringLiteral("Box"), 2, 2, 2, Point(30, 0, 0));
    QCOMPARE(RoomObjectHelper::GetSharedObjectType({a, b}), kelvon::Venue::Trapezoidal);
    QCOMPARE(int(RoomObjectHelper::GetSharedObjectType({a, box})), 0);
    // The filter drops the box and keeps the others in list order.
    QCOMPARE(RoomObjectHelper::GetTrapezoidalPlanes({a, box, b}), (QList<TrapezoidalPlane*>{a, b}));
    QCOMPARE(RoomObjectHelper::GetAbstractPlanes({box, b}), (QList<AbstractPlane*>{b}));
    a->SetColor(Qt::red);
    QCOMPARE(RoomObjectHelper::GetSharedColor({a}), QColor(Qt::red));
    a->SetColor(QColor(10, 20, 30));
    b->SetColor(QColor(10, 20, 30));
    QCOMPARE(RoomObjectHelper::GetSharedColor({a, b}), QColor(10, 20, 30));
    // A single step in blue, 30 against 31, already makes the colours differ and brings back the
    // red fallback.
    b->SetColor(QColor(10, 20, 31));
    QCOMPARE(RoomObjectHelper::GetSharedColor({a, b}), QColor(Qt::red));
    // The groups hold different planes, yet share a kind: the groups themselves are compared, not
    // their members.
    RoomObjectGroup* g1 = f.Group({a});
    RoomObjectGroup* g2 = f.Group({b});
    QCOMPARE(RoomObjectHelper::GetSharedObjectType({g1, g2}), kelvon::Venue::Group);
}

void TestRoomObjectHelper::listContentsIgnoreOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("match");
    QTest::newRow("(x, y) and (y, x)") << "xy"
                                       << "yx" << true;
    QTest::newRow("(x, y) and (x, y, z)") << "xy"
                                          << "xyz" << false;
    // Repeats make the result depend on the side. The rows fit a check for equal length and for
    // each element of b being in a: x and x are both in (x, y), but the y of (x, y) is not in (x,
    // x).
    QTest::newRow("(x, y) and (x, x)") << "xy"
                                       << "xx" << true;
    QTest::newRow("(x, x) and (x, y)") << "xx"
                                       << "xy" << false;
    QTest::newRow("empty") << ""
                           << "" << true;
}

void TestRoomObjectHelper::listContentsIgnoreOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, match);
    VenueEditorFixture f;
    QHash<QChar, RoomObject*> byLetter;
    // One cuboid per letter, so equal letters in a row stand for the very same element and not for
    // a lookalike.
    for (const QChar letter : QStringLiteral("xyz"))
        byLetter[letter] = f.AddCuboid(letter, 1, 1, 1, Point(byLetter.size() * 5.0, 0, 0));
    // Turns a row's letters into a list in the same order, repeats kept: "xx" gives the same
    // pointer twice.
    auto listOf = [&](const QString& letters) {
        QList<RoomObject*> list;
        for (const QChar letter : letters)
            list.append(byLetter.value(letter));
        return list;
    };
    QCOMPARE(RoomObjectHelper::ListContentsMatch(listOf(a), listOf(b)), match);
}

// Supplies main, which creates the application object and runs the slots. The moc output is
// included below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestRoomObjectHelper)
#include "tst_roomobjecthelper.moc"
