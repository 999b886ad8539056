/*
 * Exercises Plane, which answers from an origin, a normal vector and a constant equal to minus
 * their dot product. Two directions give a normal of length 1 from their cross product, while a
 * normal passed in directly keeps its length. intersects finds where an infinite line meets the
 * plane and distance evaluates the plane equation, so both depend on that normal. When the
 * directions give no usable normal the plane is degenerate: it meets no line and its distances are
 * 0.
 */
#include "Venue/Data/Plane.h"

#include "tests/support/PointComparison.h"

#include <QObject>
#include <QtTest>

#include <cmath>

using TestSupport::IsClose;
using TestSupport::Text;
namespace
{

// Counts how often a derived point is moved through its setters.
class CountingPoint : public Point
{
public:
    using Point::Point;
    // Each override counts the call and then forwards to Point, so the coordinate is still stored
    // and the result can be compared as usual.
    void setX(double x) override
    {
        ++setterCalls;
        Point::setX(x);
    }
    void setY(double y) override
    {
        ++setterCalls;
        Point::setY(y);
    }
    void setZ(double z) override
    {
        ++setterCalls;
        Point::setZ(z);
    }

    int setterCalls = 0;
};

} // namespace

class TestPlane : public QObject
{
    Q_OBJECT

private slots:
    void defaultIsDegenerate();
    void fromDirections_data();
    void fromDirections();
    void fromNormalKeepsItsLength();
    void intersections_data();
    void intersections();
    void degeneratePlaneMeetsNothing();
    void intersectionMovesResultThroughSetters();
    void distances_data();
    void distances();
    void keepsCoordinatesOnly();
};

void TestPlane::defaultIsDegenerate()
{
    const Plane plane;
    QVERIFY(IsClose(plane.origin(), Point(), 0.0));
    QVERIFY(IsClose(plane.normalVector(), Point(), 0.0));
    QCOMPARE(plane.constant(), 0.0);
    QCOMPARE(plane.distance(Point(3, 4, 5)), 0.0);
}

void TestPlane::fromDirections_data()
{
    QTest::addColumn<Point>("origin");
    QTest::addColumn<Point>("direction1");
    QTest::addColumn<Point>("direction2");
    QTest::addColumn<Point>("normal");
    QTest::addColumn<double>("constant");

    QTest::newRow("horizontal plane at 5 m")
        << Point(0, 0, 5) << Point(1, 0, 0) << Point(0, 1, 0) << Point(0, 0, 1) << -5.0;
    QTest::newRow("direction order flips the normal")
        << Point(0, 0, 5) << Point(0, 1, 0) << Point(1, 0, 0) << Point(0, 0, -1) << 5.0;
    QTest::newRow("vertical plane of an aiming direction")
        << Point(2, 3, 1) << Point(0, 0, 1) << Point(1, 0, 0) << Point(0, 1, 0) << -3.0;
    // (10, 0, 0) x (0, 0, -4) = (0, 40, 0), which is scaled to (0, 1, 0). The constant follows
    // from the scaled normal: -(1 * 1) = -1.
    QTest::newRow("long edge vectors give a unit normal")
        << Point(1, 1, 1) << Point(10, 0, 0) << Point(0, 0, -4) << Point(0, 1, 0) << -1.0;
    QTest::newRow("parallel directions are degenerate")
        << Point(1, 2, 3) << Point(1, 1, 0) << Point(-2, -2, 0) << Point(0, 0, 0) << 0.0;
    QTest::newRow("zero direction is degenerate")
        << Point(1, 2, 3) << Point(0, 0, 0) << Point(0, 1, 0) << Point(0, 0, 0) << 0.0;
    // The cross product has length 1e-6 * 1e-5 = 1e-11, under the limit, so it is not scaled up to
    // a unit normal.
    QTest::newRow("cross product below 1e-10 counts as zero")
        << Point(1, 2, 3) << Point(1e-6, 0, 0) << Point(0, 1e-5, 0) << Point(0, 0, 0) << 0.0;
}

void TestPlane::fromDirections()
{
    QFETCH(Point, origin);
    QFETCH(Point, direction1);
    QFETCH(Point, direction2);
    QFETCH(Point, normal);
    QFETCH(double, constant);

    const Plane built(origin, direction1, direction2);
    // This plane starts with another origin and a normal of length 7, so anything setPlane failed
    // to overwrite would show.
    Plane set(Point(9, 9, 9), Point(0, 0, 7));
    set.setPlane(origin, direction1, direction2);

    for (const Plane& plane : {built, set})
    {
        QVERIFY2(IsClose(plane.normalVector(), normal), Text(plane.normalVector()));
        QVERIFY(IsClose(plane.origin(), origin, 0.0));
        // An absolute bound suits the rows whose constant is 0, where a relative comparison
        // accepts hardly anything but an exact match.
        QVERIFY(std::abs(plane.constant() - constant) < 1e-12);
    }
}

void TestPlane::fromNormalKeepsItsLength()
{
    const Plane plane(Point(0, 0, 0), Point(0, 0, 2));
    QVERIFY(IsClose(plane.normalVector(), Point(0, 0, 2), 0.0));
    // The result is not divided by the length of the normal: a point 3 away gives 2 * 3 = 6. A
    // caller who wants the true distance has to supply a unit normal.
    QCOMPARE(plane.distance(Point(0, 0, 3)), 6.0);

    const Plane shifted(Point(1, 1, 4), Point(0, 0, 2));
    QCOMPARE(shifted.constant(), -8.0);
}

void TestPlane::intersections_data()
{
    QTest::addColumn<Point>("linePoint");
    QTest::addColumn<Point>("direction");
    QTest::addColumn<bool>("meets");
    QTest::addColumn<Point>("expected");

    // Every row against the horizontal plane z = 5.
    QTest::newRow("straight up, t = 2.5") << Point(0, 0, 0) << Point(0, 0, 2) << true << Point(0, 0, 5);
    QTest::newRow("slanted line") << Point(1, 1, 0) << Point(1, -1, 1) << true << Point(6, -4, 5);
    // The line runs both ways: t = -5 is accepted here, and t = 50 in the next row.
    QTest::newRow("behind the line point still counts") << Point(0, 0, 10) << Point(0, 0, 1) << true << Point(0, 0, 5);
    QTest::newRow("beyond a segment's end still counts")
        << Point(3, 0, 0) << Point(0, 0, 0.1) << true << Point(3, 0, 5);
    QTest::newRow("line point on the plane") << Point(7, 8, 5) << Point(0.3, 0, 1) << true << Point(7, 8, 5);
    QTest::newRow("parallel line misses") << Point(0, 0, 0) << Point(1, 1, 0) << false << Point(0, 0, 0);
    // The whole line lies in the plane, so there is no single meeting point and it counts as a
    // miss.
    QTest::newRow("parallel line inside the plane misses")
        << Point(0, 0, 5) << Point(1, 0, 0) << false << Point(0, 0, 0);
    QTest::newRow("zero direction misses") << Point(0, 0, 0) << Point(0, 0, 0) << false << Point(0, 0, 0);
}

void TestPlane::intersections()
{
    QFETCH(Point, linePoint);
    QFETCH(Point, direction);
    QFETCH(bool, meets);
    QFETCH(Point, expected);

    const Plane plane(Point(0, 0, 5), Point(1, 0, 0), Point(0, 1, 0));
    // A miss has to overwrite the -1 values with zeros, and the name given by the caller must
    // survive both a hit and a miss.
    Point result(-1, -1, -1, QStringLiteral("hit"));
    QCOMPARE(plane.intersects(linePoint, direction, result), meets);
    QVERIFY2(IsClose(result, expected), Text(result));
    QCOMPARE(result.GetName(), QStringLiteral("hit"));
}

void TestPlane::degeneratePlaneMeetsNothing()
{
    const Plane plane(Point(1, 2, 3), Point(1, 0, 0), Point(2, 0, 0));
    const QVector<Point> directions{Point(0, 0, 1), Point(1, 0, 0), Point(-3, 2, 1)};
    for (const Point& direction : directions)
    {
        Point result(5, 5, 5);
        QVERIFY(!plane.intersects(Point(0, 0, 0), direction, result));
        QVERIFY(IsClose(result, Point(0, 0, 0), 0.0));
        QCOMPARE(plane.distance(direction), 0.0);
    }
}

void TestPlane::intersectionMovesResultThroughSetters()
{
    const Plane plane(Point(0, 0, 5), Point(1, 0, 0), Point(0, 1, 0));
    CountingPoint result;
    // intersects gets a plain Point reference, so the count of 3 shows that it writes through the
    // virtual setters and a derived point notices the move.
    Point& asPoint = result;
    QVERIFY(plane.intersects(Point(0, 0, 0), Point(0, 0, 1), asPoint));
    QCOMPARE(result.setterCalls, 3);
    QVERIFY(IsClose(result, Point(0, 0, 5)));
}

void TestPlane::distances_data()
{
    QTest::addColumn<Point>("point");
    QTest::addColumn<double>("expected");

    // Against the plane through (1, 0, 0) with unit normal (1, 0, 0).
    QTest::newRow("in front") << Point(4, 7, -2) << 3.0;
    // |-1.5 - 1| = 2.5: the sign that would tell the two sides apart is dropped.
    QTest::newRow("behind is positive too") << Point(-1.5, 0, 0) << 2.5;
    QTest::newRow("on the plane") << Point(1, -100, 100) << 0.0;
}

void TestPlane::distances()
{
    QFETCH(Point, point);
    QFETCH(double, expected);

    const Plane plane(Point(1, 0, 0), Point(0, 1, 0), Point(0, 0, 1));
    QCOMPARE(plane.distance(point), expected);
}

void TestPlane::keepsCoordinatesOnly()
{
    Plane plane(Point(1, 2, 3, QStringLiteral("corner")), Point(0, 0, 1, QStringLiteral("up")));
    QVERIFY(plane.origin().GetName().isEmpty());
    QVERIFY(plane.normalVector().GetName().isEmpty());

    // The copy is taken before the original gets another plane and has to keep its own constant,
    // -(1 * 3) = -3.
    const Plane copy = plane;
    plane.setPlane(Point(), Point(1, 0, 0), Point(0, 1, 0));
    QVERIFY(IsClose(copy.origin(), Point(1, 2, 3), 0.0));
    QVERIFY(IsClose(copy.normalVector(), Point(0, 0, 1), 0.0));
    QCOMPARE(copy.constant(), -3.0);
}

// No application object is created, so these tests must not rely on an event loop.
QTEST_APPLESS_MAIN(TestPlane)
#include "tst_plane.moc"
