/*
 * Checks the geometric questions asked of a venue: the nearest plane above or below a point,
 * whether a plane hides a source, where a ray ends, how large the venue is and how far a point may
 * lie outside. The tests place horizontal rectangles in a fresh project and compare the answers
 * with coordinates that can be worked out by hand. The planes are finite and may be transparent,
 * and much of what is checked follows from these two properties.
 */
#include "../splmapping/MappingFixture.h"

#include "../support/PointComparison.h"
#include "SourceGroups/Controller/RoomExtent.h"
#include "Venue/Controller/VenueGeometryQueries.h"

#include <QtTest>

using namespace TestSupport;
namespace Queries = VenueGeometryQueries;

namespace
{
// Uses an absolute tolerance for each coordinate, because many expected coordinates are 0, where a
// relative comparison would demand an exact match.
bool Near(const Point& a, const Point& b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9 && std::abs(a.z() - b.z()) < 1e-9;
}
} // namespace

class TestVenueGeometry : public QObject
{
    Q_OBJECT

private slots:
    void nearestIntersection_data()
    {
        QTest::addColumn<double>("pointZ");
        QTest::addColumn<bool>("withUpperPlane");
        QTest::addColumn<bool>("addListenerHeight");
        // Kept apart from the position, since a hit at (0, 0, 0) could not be told from an empty
        // result by its coordinates.
        QTest::addColumn<bool>("found");
        QTest::addColumn<double>("hitZ");
        // The lower plane lies at z = 0 through the world origin, the upper
        // one at z = 5; listeners 1.2 m above both.
        QTest::newRow("a hit at the world origin is a hit") << 3.0 << false << false << true << 0.0;
        QTest::newRow("with the listener height") << 3.0 << false << true << true << 1.2;
        // From z = 2 the lower plane is 2 m away and the upper one 3 m; from z = 3 in the next row
        // it is the other way round.
        QTest::newRow("below is nearer") << 2.0 << true << false << true << 0.0;
        QTest::newRow("above is nearer") << 3.0 << true << false << true << 5.0;
        QTest::newRow("a tie keeps the plane below") << 2.5 << true << false << true << 0.0;
        // The point lies 1 m under the plane, so the search must look upwards as well as down.
        QTest::newRow("only a plane above") << -1.0 << false << false << true << 0.0;
    }

    void nearestIntersection()
    {
        QFETCH(double, pointZ);
        QFETCH(bool, withUpperPlane);
        QFETCH(bool, addListenerHeight);
        QFETCH(bool, found);
        QFETCH(double, hitZ);
        MappingFixture fixture;
        constexpr double ListenerHeight = 1.2;
        fixture.AddPlane(-5, -5, 5, 5, 0.0, ListenerHeight);
        if (withUpperPlane)
            fixture.AddPlane(-5, -5, 5, 5, 5.0, ListenerHeight);
        const Queries::Hit hit =
            Queries::NearestIntersection(&fixture.project(), Point(0, 0, pointZ), addListenerHeight);
        QCOMPARE(hit.found, found);
        // The search runs straight up and down, so x and y of the hit stay those of the point.
        QVERIFY2(Near(hit.point, Point(0, 0, hitZ)), qPrintable(QString::number(hit.point.z())));
    }

    void noPlaneIsNoHit()
    {
        MappingFixture fixture;
        // The point lies outside the rectangle. The endless plane through it would be met at z =
        // 0, so this fails if the outline is ignored.
        fixture.AddPlane(10, 10, 20, 20, 0.0);
        const Queries::Hit hit = Queries::NearestIntersection(&fixture.project(), Point(0, 0, 3), false);
        QVERIFY(!hit.found);
    }

    void isHidden_data()
    {
        QTest::addColumn<Point>("listener");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<bool>("hidden");
        // A wall-like plane at z = 5 over x and y in -5 .. 5; the source
        // stands at (0, 0, 10).
        QTest::newRow("the plane lies between") << Point(0, 0, 0) << false << true;
        QTest::newRow("a transparent plane hides nothing") << Point(0, 0, 0) << true << false;
        // The stretch from z = 7 to z = 10 never reaches z = 5; only a plane between the two ends
        // may hide the source.
        QTest::newRow("the plane lies behind the listener") << Point(0, 0, 7) << false << false;
        // Halfway along the path, at z = 5, x is 10 and so beyond the edge at 5.
        QTest::newRow("the path passes beside the plane") << Point(20, 0, 0) << false << false;
    }

    void isHidden()
    {
        QFETCH(Point, listener);
        QFETCH(bool, transparent);
        QFETCH(bool, hidden);
        MappingFixture fixture;
        TrapezoidalPlane* plane = fixture.AddPlane(-5, -5, 5, 5, 5.0);
        // Set for both kinds of row, so the test does not depend on the default of a new plane.
        plane->SetTransparent(transparent);
        QCOMPARE(Queries::IsHidden(&fixture.project(), listener, Point(0, 0, 10)), hidden);
    }

    // Follows one ray straight down from z = 10 and changes one condition at a time. A ray that
    // meets nothing ends 1000 m along its direction, at z = -990; a plane that counts stops it at
    // z = 0.
    void calculateIntersection()
    {
        MappingFixture fixture;
        TrapezoidalPlane* plane = fixture.AddPlane(-5, -5, 5, 5, 0.0, 1.0);
        plane->SetTransparent(false);
        const Point origin(0, 0, 10);
        const Point down(0, 0, -1);
        QVERIFY(Near(
            Queries::CalculateIntersection(&fixture.project(), origin, down, false, false, false), Point(0, 0, -990)));
        const Point floorHit = Queries::CalculateIntersection(&fixture.project(), origin, down, false, true, false);
        QVERIFY2(Near(floorHit, Point()), Text(floorHit).constData());
        // The first flag adds the listener height of the plane, 1 m, to the hit.
        QVERIFY(
            Near(Queries::CalculateIntersection(&fixture.project(), origin, down, true, true, false), Point(0, 0, 1)));
        plane->SetTransparent(true);
        QVERIFY(Near(
            Queries::CalculateIntersection(&fixture.project(), origin, down, false, true, false), Point(0, 0, -990)));
        // The last flag makes transparent planes count, so the ray stops at the floor again.
        QVERIFY(Near(Queries::CalculateIntersection(&fixture.project(), origin, down, false, true, true), Point()));
    }

    void boundingRects()
    {
        MappingFixture empty;
        // Without planes the extent falls back to 10 m on each side of the origin.
        QCOMPARE(RoomExtent::GetVenueBoundingRectY(&empty.project()), QRectF(-10, -10, 20, 20));
        QCOMPARE(RoomExtent::GetVenueBoundingRectZ(&empty.project()), QRectF(-10, -10, 20, 20));

        MappingFixture fixture;
        fixture.AddPlane(0, -2, 8, 4, 1.5);
        // Seen along z the plane covers x 0 to 8 and y -2 to 4. A margin of 10 m on each side
        // gives -10 to 18 and -12 to 14, so 28 by 26.
        QCOMPARE(RoomExtent::GetVenueBoundingRectZ(&fixture.project()), QRectF(-10, -12, 28, 26));
        // The second axis is now z: 1.5 with its margin runs from -8.5 to 11.5. The default
        // rectangle is not merged in, or it would start at -10.
        QCOMPARE(RoomExtent::GetVenueBoundingRectY(&fixture.project()), QRectF(-10, -8.5, 28, 20));
    }

    void clipPointToBounds()
    {
        MappingFixture fixture;
        QVERIFY(Near(
            Queries::ClipPointToBounds(&fixture.project(), Point(2000, -2000, 200), 0.0), Point(1800, -1800, 150)));
        // The margin of 1 m moves the limits inwards, 1800 to 1799 and -50 to -49, and a null
        // project is accepted.
        QVERIFY(Near(Queries::ClipPointToBounds(nullptr, Point(2000, 0, -60), 1.0), Point(1799, 0, -49)));
    }
};

QTEST_GUILESS_MAIN(TestVenueGeometry)
#include "tst_venuegeometry.moc"
