/*
 * Checks Point, a named 3D coordinate triple: rotations and other transforms, rounding, clipping,
 * conversion from variants, algebra, comparison, streaming and text output. Operations under test
 * are stored as functions in the data tables, so one test body can check the changed point, the
 * returned value and the name for many methods. Two notions of sameness run through the tests:
 * operator== tolerates a millimetre, while operator< compares exactly so that points can serve as
 * map keys. RecordingPoint shows which changes pass through the virtual setters.
 */
#include "Utility/Data/Point.h"

#include <QBuffer>
#include <QDataStream>
#include <QDebug>
#include <QMap>
#include "tests/support/PointComparison.h"

#include <QObject>
#include <QVector3D>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>
#include <random>

using TestSupport::IsClose;
using TestSupport::Text;
namespace
{

using PointOperation = std::function<Point(Point&)>;

// Records the setter calls that reach a derived point.
class RecordingPoint : public Point
{
public:
    // Logs the call and then forwards to the base class, so the coordinate still changes and the
    // list keeps the order of the calls.
    void setX(double x) override
    {
        calls.append(QStringLiteral("x"));
        Point::setX(x);
    }
    void setY(double y) override
    {
        calls.append(QStringLiteral("y"));
        Point::setY(y);
    }
    void setZ(double z) override
    {
        calls.append(QStringLiteral("z"));
        Point::setZ(z);
    }

    // Grows with each setter call until a test clears it.
    QStringList calls;
};

} // namespace

// Needed at global scope before the function type can be a column of a test table.
Q_DECLARE_METATYPE(PointOperation)

class TestPoint : public QObject
{
    Q_OBJECT

private slots:
    void constructionAndName();
    void rotations_data();
    void rotations();
    void transformsChangeInPlaceAndReturnCopy_data();
    void transformsChangeInPlaceAndReturnCopy();
    void lessThanWithPrecision_data();
    void lessThanWithPrecision();
    void roundToMillimeterPrecision_data();
    void roundToMillimeterPrecision();
    void clipToBounds_data();
    void clipToBounds();
    void fromVariant_data();
    void fromVariant();
    void fromVariantContainers();
    void fromCoordinateVectors_data();
    void fromCoordinateVectors();
    void vectorAlgebra_data();
    void vectorAlgebra();
    void arithmetic();
    void equalityIsTolerant_data();
    void equalityIsTolerant();
    void orderIsStrictWeak_data();
    void orderIsStrictWeak();
    void mapWithNearlyEqualKeys();
    void streamRoundTripDropsName();
    void streamInputGoesThroughSetters();
    void textForms();
    void metaTypes();
};

void TestPoint::constructionAndName()
{
    const Point origin;
    QCOMPARE(origin.x(), 0.0);
    QCOMPARE(origin.y(), 0.0);
    QCOMPARE(origin.z(), 0.0);
    QVERIFY(origin.GetName().isEmpty());

    Point named(1, 2, 3, QStringLiteral("front"));
    const Point copy(named);
    QCOMPARE(copy.GetName(), QStringLiteral("front"));
    QCOMPARE(copy.z(), 3.0);
    // Renaming the original after the copy was made must leave the name of the copy alone.
    named.SetName(QStringLiteral("rear"));
    QCOMPARE(named.GetName(), QStringLiteral("rear"));
    QCOMPARE(copy.GetName(), QStringLiteral("front"));
    QVERIFY(Point(1, 2, 3).GetName().isEmpty());
}

void TestPoint::rotations_data()
{
    QTest::addColumn<Point>("start");
    QTest::addColumn<PointOperation>("operation");
    QTest::addColumn<Point>("expected");

    QTest::newRow("X by 90 turns y toward z")
        << Point(0, 1, 0) << PointOperation([](Point& p) { return p.RotateX(90); }) << Point(0, 0, 1);
    // A right-handed turn about +Y would take x to -z. RotateY turns the other way, and callers
    // depend on that direction.
    QTest::newRow("Y by 90 turns x toward z (against the right-hand rule)")
        << Point(1, 0, 0) << PointOperation([](Point& p) { return p.RotateY(90); }) << Point(0, 0, 1);
    QTest::newRow("Z by 90 turns x toward y")
        << Point(1, 0, 0) << PointOperation([](Point& p) { return p.RotateZ(90); }) << Point(0, 1, 0);
    QTest::newRow("Z by -90 turns x toward -y")
        << Point(1, 0, 0) << PointOperation([](Point& p) { return p.RotateZ(-90); }) << Point(0, -1, 0);
    // The radius 2 splits into 2 cos 30 = 1.732 on x and 2 sin 30 = 1 on z.
    QTest::newRow("Y by 30 leaves y alone") << Point(2, 5, 0) << PointOperation([](Point& p) { return p.RotateY(30); })
                                            << Point(2 * std::cos(M_PI / 6), 5, 2 * std::sin(M_PI / 6));
    QTest::newRow("rotations accumulate") << Point(1, 0, 0) << PointOperation([](Point& p) {
        p.RotateZ(45);
        return p.RotateZ(45);
    }) << Point(0, 1, 0);
    // RotateVector does follow the right-hand rule, so the same 90 degrees about Y ends at -z here
    // and at +z with RotateY.
    QTest::newRow("about +Y axis vector turns the other way than RotateY")
        << Point(1, 0, 0) << PointOperation([](Point& p) { return p.RotateVector(Point(0, 1, 0), 90); })
        << Point(0, 0, -1);
    QTest::newRow("axis length does not matter")
        << Point(1, 0, 0) << PointOperation([](Point& p) { return p.RotateVector(Point(0, 2, 0), 90); })
        << Point(0, 0, -1);
    QTest::newRow("about +Z axis vector agrees with RotateZ")
        << Point(1, 0, 0) << PointOperation([](Point& p) { return p.RotateVector(Point(0, 0, 5), 90); })
        << Point(0, 1, 0);
    QTest::newRow("about the diagonal by 120 cycles the axes")
        << Point(1, 0, 0) << PointOperation([](Point& p) { return p.RotateVector(Point(1, 1, 1), 120); })
        << Point(0, 1, 0);
    // In the usual axis-angle formula every term but the cosine one contains the axis, so a zero
    // axis leaves the point times cos 60 = 0.5.
    QTest::newRow("zero axis scales by the cosine")
        << Point(2, 4, -6) << PointOperation([](Point& p) { return p.RotateVector(Point(0, 0, 0), 60); })
        << Point(1, 2, -3);
    // The offset from the centre is (1, 0) in x and z. It turns to (0, 1), and adding the centre
    // back gives x = 1 and z = 1, while y stays 7.
    QTest::newRow("around a centre parallel to Y")
        << Point(2, 7, 0) << PointOperation([](Point& p) { return p.RotateYAround(Point(1, 0, 0), 90); })
        << Point(1, 7, 1);
    QTest::newRow("around a centre parallel to Z")
        << Point(2, 1, 5) << PointOperation([](Point& p) { return p.RotateZAround(Point(1, 1, 0), 90); })
        << Point(1, 2, 5);
}

void TestPoint::rotations()
{
    QFETCH(Point, start);
    QFETCH(PointOperation, operation);
    QFETCH(Point, expected);

    Point p = start;
    const Point returned = operation(p);
    // Single-precision axis normalisation limits RotateVector to about 1e-7.
    QVERIFY2(IsClose(p, expected, 1e-6), Text(p));
    // The tolerance is 0 because the returned point must be the changed point itself, not a second
    // calculation.
    QVERIFY2(IsClose(returned, p, 0.0), Text(returned));
}

void TestPoint::transformsChangeInPlaceAndReturnCopy_data()
{
    QTest::addColumn<PointOperation>("operation");
    QTest::addColumn<bool>("changesThis");
    QTest::addColumn<bool>("keepsName");
    QTest::addColumn<Point>("expected");

    // The parameter type converts each lambda to PointOperation, which the table needs because a
    // cell must match its column type exactly.
    const auto row = [](const char* name, PointOperation op, bool changes, bool keeps, const Point& expected) {
        QTest::newRow(name) << op << changes << keeps << expected;
    };
    // The start point of every row is (1, 2, 3) named "p".
    row(
        "RotateX keeps the name", [](Point& p) { return p.RotateX(180); }, true, true, Point(1, -2, -3));
    // The point lies on the rotation axis, x = 1 and z = 3, so it stays in place. What matters is
    // that the centre's name "c" does not replace "p".
    row(
        "RotateYAround keeps the name",
        [](Point& p) { return p.RotateYAround(Point(1, 0, 3, QStringLiteral("c")), 180); }, true, true, Point(1, 2, 3));
    row(
        "ScaleX multiplies x in place", [](Point& p) { return p.ScaleX(3); }, true, true, Point(3, 2, 3));
    row(
        "ScaleY", [](Point& p) { return p.ScaleY(-1); }, true, true, Point(1, -2, 3));
    row(
        "ScaleZ", [](Point& p) { return p.ScaleZ(0.5); }, true, true, Point(1, 2, 1.5));
    row(
        "ClipToBounds keeps the name", [](Point& p) { return p.ClipToBounds(Point(0, 0, 0), 10); }, true, true,
        Point(1, 2, 3));
    row(
        "compound += keeps the name", [](Point& p) { return p += Point(1, 1, 1); }, true, true, Point(2, 3, 4));
    row(
        "compound *= keeps the name", [](Point& p) { return p *= 2; }, true, true, Point(2, 4, 6));
    // From here on the methods are pure: they leave the point as it was and return a result
    // without a name.
    row(
        "mirrorX is a new unnamed point", [](Point& p) { return p.mirrorX(); }, false, false, Point(-1, 2, 3));
    row(
        "mirrorY", [](Point& p) { return p.mirrorY(); }, false, false, Point(1, -2, 3));
    row(
        "mirrorZ", [](Point& p) { return p.mirrorZ(); }, false, false, Point(1, 2, -3));
    row(
        "projectionXY drops z", [](Point& p) { return p.projectionXY(); }, false, false, Point(1, 2, 0));
    row(
        "projectionXZ drops y", [](Point& p) { return p.projectionXZ(); }, false, false, Point(1, 0, 3));
    row(
        "projectionYZ drops x", [](Point& p) { return p.projectionYZ(); }, false, false, Point(0, 2, 3));
    row(
        "translateX adds to x", [](Point& p) { return p.translateX(0.5); }, false, false, Point(1.5, 2, 3));
    row(
        "translateY", [](Point& p) { return p.translateY(-2); }, false, false, Point(1, 0, 3));
    row(
        "translateZ", [](Point& p) { return p.translateZ(1); }, false, false, Point(1, 2, 4));
    // Neither operand's name reaches the sum, not even the "q" of the right-hand side.
    row(
        "sum is unnamed", [](Point& p) { return p + Point(1, 1, 1, QStringLiteral("q")); }, false, false,
        Point(2, 3, 4));
}

void TestPoint::transformsChangeInPlaceAndReturnCopy()
{
    QFETCH(PointOperation, operation);
    QFETCH(bool, changesThis);
    QFETCH(bool, keepsName);
    QFETCH(Point, expected);

    const Point start(1, 2, 3, QStringLiteral("p"));
    Point p = start;
    Point returned = operation(p);
    QVERIFY2(IsClose(returned, expected), Text(returned));
    QCOMPARE(returned.GetName(), keepsName ? QStringLiteral("p") : QString());
    // For the pure methods the point is compared with the start value, which would expose an
    // accidental change in place.
    QVERIFY(IsClose(p, changesThis ? expected : start));
    QCOMPARE(p.GetName(), QStringLiteral("p"));

    // The result is a copy: changing it leaves the point alone.
    const Point before = p;
    returned.setX(100);
    QVERIFY(IsClose(p, before, 0.0));
}

void TestPoint::lessThanWithPrecision_data()
{
    QTest::addColumn<Point>("a");
    QTest::addColumn<Point>("b");
    QTest::addColumn<double>("precision");
    QTest::addColumn<bool>("aLess");
    QTest::addColumn<bool>("bLess");

    // The x values differ by 0.05, within the precision of 0.1, so y decides: 0 is less than 5 and
    // b comes first.
    QTest::newRow("x within precision, y decides") << Point(1.0, 5, 0) << Point(1.05, 0, 0) << 0.1 << false << true;
    QTest::newRow("x beyond precision decides") << Point(1.0, 0, 0) << Point(1.2, 0, 0) << 0.1 << true << false;
    // 1, 1.5 and 0.5 are exact in binary, so the difference equals the precision exactly and the
    // bound proves to be inclusive.
    QTest::newRow("difference equal to precision counts as equal")
        << Point(1, 0, 0) << Point(1.5, 0, 0) << 0.5 << false << false;
    QTest::newRow("z decides last") << Point(0, 0, 1) << Point(0, 0, 2) << 0.1 << true << false;
    QTest::newRow("all within precision is equal")
        << Point(0, 0, 0) << Point(0.0009, -0.0009, 0.0009) << 0.001 << false << false;
}

void TestPoint::lessThanWithPrecision()
{
    QFETCH(Point, a);
    QFETCH(Point, b);
    QFETCH(double, precision);
    QFETCH(bool, aLess);
    QFETCH(bool, bLess);

    // Both directions are asked, since false twice is the only way this method can express
    // "equal".
    QCOMPARE(a.LessThanWithPrecision(b, precision), aLess);
    QCOMPARE(b.LessThanWithPrecision(a, precision), bLess);
}

void TestPoint::roundToMillimeterPrecision_data()
{
    QTest::addColumn<Point>("start");
    QTest::addColumn<Point>("expected");

    // -0.0015 is -1.5 millimetres and goes up to -1, not away from zero to -2.
    QTest::newRow("halves toward positive infinity") << Point(1.2345, -0.0015, 0.0004) << Point(1.235, -0.001, 0);
    // These are sixteenths and therefore exact: -2062.5 becomes -2062 and 62.5 becomes 63, with no
    // input rounding to blur the rule.
    QTest::newRow("exact halves, both signs, round up") << Point(-2.0625, 0.0625, 0) << Point(-2.062, 0.063, 0);
    QTest::newRow("whole millimetres stay") << Point(1.001, -3.250, 7) << Point(1.001, -3.25, 7);
    // 5e6 times 1000 is 5e9, beyond the 2147483647 an int can hold, so rounding through an int
    // would break here.
    QTest::newRow("beyond the int range of qRound") << Point(5e6, -5e6, 1e12) << Point(5e6, -5e6, 1e12);
}

void TestPoint::roundToMillimeterPrecision()
{
    QFETCH(Point, start);
    QFETCH(Point, expected);

    Point p = start;
    p.RoundToMillimeterPrecision();
    QVERIFY2(IsClose(p, expected, 1e-9), Text(p));
}

void TestPoint::clipToBounds_data()
{
    QTest::addColumn<Point>("start");
    QTest::addColumn<Point>("origin");
    QTest::addColumn<double>("margin");
    QTest::addColumn<Point>("expected");

    // The margin shrinks the box on every side: x ends at 1800 - 10 = 1790 and z at 150 - 10 =
    // 140.
    QTest::newRow("every coordinate beyond the box")
        << Point(2000, -2000, 200) << Point(0, 0, 0) << 10.0 << Point(1790, -1790, 140);
    // The lower z limit is -50, and the margin of 10 raises it to -40.
    QTest::newRow("z below the floor") << Point(0, 0, -45) << Point(0, 0, 0) << 10.0 << Point(0, 0, -40);
    QTest::newRow("inside stays") << Point(12.5, -3, 7) << Point(0, 0, 0) << 10.0 << Point(12.5, -3, 7);
    // The origin is subtracted from the limits: 1800 - 100 = 1700 for x. In the next row, z ends
    // at 150 - 20 = 130.
    QTest::newRow("bounds are shifted by the origin")
        << Point(1795, 0, 0) << Point(100, -200, 20) << 0.0 << Point(1700, 0, 0);
    QTest::newRow("origin pushes z limit") << Point(0, 0, 140) << Point(0, 0, 20) << 0.0 << Point(0, 0, 130);
    // A margin of 2000 turns the x range inside out, with lower limit -1800 + 2000 = 200 and upper
    // limit -200. The lower limit wins, and for z that is -50 + 2000 = 1950.
    QTest::newRow("too large a margin gives the lower bounds")
        << Point(5, -5, 3) << Point(0, 0, 0) << 2000.0 << Point(200, 200, 1950);
}

void TestPoint::clipToBounds()
{
    QFETCH(Point, start);
    QFETCH(Point, origin);
    QFETCH(double, margin);
    QFETCH(Point, expected);

    Point p = start;
    const Point returned = p.ClipToBounds(origin, margin);
    QVERIFY2(IsClose(p, expected), Text(p));
    QVERIFY(IsClose(returned, expected));
}

void TestPoint::fromVariant_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<Point>("expected");

    // Input is divided by 1000, so 1000 becomes 1 and -500 becomes -0.5.
    QTest::newRow("millimetres become metres, missing key is 0")
        << QVariant(QVariantMap{{"x", 1000}, {"z", -500}}) << Point(1, 0, -0.5);
    // Text that holds a number is converted, "250" to 0.25, while text that does not counts as 0
    // without spoiling the other coordinates.
    QTest::newRow("numbers given as text")
        << QVariant(QVariantMap{{"x", "250"}, {"y", 12.5}, {"z", "abc"}}) << Point(0.25, 0.0125, 0);
    QTest::newRow("not a map gives the origin") << QVariant(42) << Point(0, 0, 0);
    QTest::newRow("invalid variant gives the origin") << QVariant() << Point(0, 0, 0);
}

void TestPoint::fromVariant()
{
    QFETCH(QVariant, value);
    QFETCH(Point, expected);

    const Point p = Point::fromVariant(value);
    QVERIFY2(IsClose(p, expected), Text(p));
    QVERIFY(p.GetName().isEmpty());
}

void TestPoint::fromVariantContainers()
{
    const QVariantMap a{{"x", 100}};
    const QVariantMap b{{"y", -200}, {"z", 300}};

    const QMap<QString, Point> map = Point::fromVariantMap(QVariantMap{{"top", a}, {"bottom", b}});
    // QMap iterates in key order, so "bottom" comes before "top" whatever the order of insertion.
    QCOMPARE(map.keys(), (QStringList{"bottom", "top"}));
    QVERIFY(IsClose(map.value("top"), Point(0.1, 0, 0)));
    QVERIFY(IsClose(map.value("bottom"), Point(0, -0.2, 0.3)));

    // An invalid entry becomes the origin instead of being dropped, so the result keeps the length
    // and the positions of the input.
    const QList<Point> list = Point::fromVariantList(QVariantList{b, a, QVariant()});
    QCOMPARE(list.size(), 3);
    QVERIFY(IsClose(list.at(0), Point(0, -0.2, 0.3)));
    QVERIFY(IsClose(list.at(1), Point(0.1, 0, 0)));
    QVERIFY(IsClose(list.at(2), Point(0, 0, 0)));
}

void TestPoint::fromCoordinateVectors_data()
{
    QTest::addColumn<QVector<double>>("xs");
    QTest::addColumn<QVector<double>>("ys");
    QTest::addColumn<QVector<double>>("zs");
    QTest::addColumn<QVector<Point>>("expected");

    // The longest column has two entries, so there are two points. The second one finds no y and
    // no z and gets 0 for both.
    QTest::newRow("short columns contribute 0") << QVector<double>{1, 2} << QVector<double>{3} << QVector<double>{}
                                                << QVector<Point>{Point(1, 3, 0), Point(2, 0, 0)};
    QTest::newRow("longest column sets the count") << QVector<double>{} << QVector<double>{} << QVector<double>{5, 6, 7}
                                                   << QVector<Point>{Point(0, 0, 5), Point(0, 0, 6), Point(0, 0, 7)};
    // Unlike the variant conversions, this one does not divide by 1000.
    QTest::newRow("values are taken without unit change")
        << QVector<double>{1500} << QVector<double>{-2} << QVector<double>{0.25}
        << QVector<Point>{Point(1500, -2, 0.25)};
    QTest::newRow("all empty") << QVector<double>{} << QVector<double>{} << QVector<double>{} << QVector<Point>{};
}

void TestPoint::fromCoordinateVectors()
{
    QFETCH(QVector<double>, xs);
    QFETCH(QVector<double>, ys);
    QFETCH(QVector<double>, zs);
    QFETCH(QVector<Point>, expected);

    const QVector<Point> points = Point::FromCoordinateVectors(xs, ys, zs);
    // Has to come before the loop: a failed QCOMPARE leaves the function, so expected is not
    // indexed past its end.
    QCOMPARE(points.size(), expected.size());
    for (int i = 0; i < points.size(); ++i)
        QVERIFY2(IsClose(points.at(i), expected.at(i), 0.0), Text(points.at(i)));
}

void TestPoint::vectorAlgebra_data()
{
    QTest::addColumn<Point>("a");
    QTest::addColumn<Point>("b");
    QTest::addColumn<double>("dot");
    QTest::addColumn<Point>("cross");
    QTest::addColumn<double>("angle");

    QTest::newRow("x cross y is z") << Point(1, 0, 0) << Point(0, 1, 0) << 0.0 << Point(0, 0, 1) << 90.0;
    QTest::newRow("y cross x is -z") << Point(0, 1, 0) << Point(1, 0, 0) << 0.0 << Point(0, 0, -1) << 90.0;
    QTest::newRow("parallel") << Point(2, 0, 0) << Point(5, 0, 0) << 10.0 << Point(0, 0, 0) << 0.0;
    // Here the cosine is -1, the end of the range acos accepts; a value rounded even slightly
    // beyond it would give NaN.
    QTest::newRow("opposite") << Point(0, 0, 3) << Point(0, 0, -1) << -3.0 << Point(0, 0, 0) << 180.0;
    QTest::newRow("45 degrees") << Point(1, 0, 0) << Point(1, 1, 0) << 1.0 << Point(0, 0, 1) << 45.0;
    // Dividing by the length of a zero vector would give NaN, so 0 degrees is the agreed answer.
    QTest::newRow("zero vector has angle 0") << Point(0, 0, 0) << Point(-1, 0, 0) << 0.0 << Point(0, 0, 0) << 0.0;
}

void TestPoint::vectorAlgebra()
{
    QFETCH(Point, a);
    QFETCH(Point, b);
    QFETCH(double, dot);
    QFETCH(Point, cross);
    QFETCH(double, angle);

    QCOMPARE(a.DotProduct(b), dot);
    QVERIFY(IsClose(a.CrossProduct(b), cross, 0.0));
    QVERIFY(std::abs(a.angle(b) - angle) < 1e-12);
    QCOMPARE(a.Length(), std::sqrt(a.DotProduct(a)));
}

void TestPoint::arithmetic()
{
    const Point a(1, 2, 3, QStringLiteral("a"));
    const Point b(0.5, -1, 2);
    // All operands are exact in binary, which permits a tolerance of 0 throughout this test.
    QVERIFY(IsClose(a + b, Point(1.5, 1, 5), 0.0));
    QVERIFY(IsClose(a - b, Point(0.5, 3, 1), 0.0));
    QVERIFY(IsClose(-a, Point(-1, -2, -3), 0.0));
    QVERIFY(IsClose(a * 2, Point(2, 4, 6), 0.0));
    QVERIFY(IsClose(a / 2, Point(0.5, 1, 1.5), 0.0));

    Point c = a;
    const Point afterMinus = c -= b;
    QVERIFY(IsClose(afterMinus, Point(0.5, 3, 1), 0.0));
    // Works on the c already changed by the subtraction: (0.5, 3, 1) divided by 0.5 is (1, 6, 2).
    const Point afterDivide = c /= 0.5;
    QVERIFY(IsClose(afterDivide, Point(1, 6, 2), 0.0));
    QVERIFY(IsClose(c, Point(1, 6, 2), 0.0));
    QCOMPARE(c.GetName(), QStringLiteral("a"));
    // QVector3D stores floats; 1, 6 and 2 survive that narrowing exactly.
    QCOMPARE(QVector3D(1, 6, 2), c.toVector3D());
}

void TestPoint::equalityIsTolerant_data()
{
    QTest::addColumn<Point>("a");
    QTest::addColumn<Point>("b");
    QTest::addColumn<bool>("equal");

    QTest::newRow("identical") << Point(1, 2, 3) << Point(1, 2, 3) << true;
    QTest::newRow("within a millimetre in every coordinate") << Point(1, 2, 3) << Point(1.0009, 1.9991, 3.0009) << true;
    // A difference of exactly one millimetre still counts as equal, so the bound is inclusive.
    QTest::newRow("exactly a millimetre") << Point(0, 0, 0) << Point(0, 0, 0.0005 + 0.0005) << true;
    QTest::newRow("beyond a millimetre in one coordinate") << Point(0, 0, 0) << Point(0, 0.0011, 0) << false;
    QTest::newRow("name does not count") << Point(1, 1, 1, QStringLiteral("a")) << Point(1, 1, 1, QStringLiteral("b"))
                                         << true;
    // A comparison with NaN is false, so such a point does not even equal a copy of itself.
    QTest::newRow("NaN is never equal") << Point(qQNaN(), 0, 0) << Point(qQNaN(), 0, 0) << false;
}

void TestPoint::equalityIsTolerant()
{
    QFETCH(Point, a);
    QFETCH(Point, b);
    QFETCH(bool, equal);

    QCOMPARE(a == b, equal);
    QCOMPARE(b == a, equal);
    QCOMPARE(a != b, !equal);
}

void TestPoint::orderIsStrictWeak_data()
{
    QTest::addColumn<Point>("a");
    QTest::addColumn<Point>("b");
    QTest::addColumn<Point>("c");

    // Each triple is listed because the tolerant order gets it wrong.
    QTest::newRow("tolerant order runs in a circle here")
        << Point(0, 5, 0) << Point(0.0015, 0, 0) << Point(0.0007, 1, 0);
    // Neighbours differ by 0.8 mm and would pass as equal, but the outer two are 1.6 mm apart.
    // Equivalence in a sorted container must be transitive, which a tolerance cannot offer.
    QTest::newRow("tolerant equality chains across two millimetres")
        << Point(0, 0, 0) << Point(0.0008, 0, 0) << Point(0.0016, 0, 0);
    // The x values differ by only 1e-7, yet that settles the order, although y runs the opposite
    // way.
    QTest::newRow("y decides only where x is exactly equal")
        << Point(1, 9, 0) << Point(1.0000001, 0, 0) << Point(1.0000002, -9, 0);
    QTest::newRow("z decides last") << Point(2, 2, 0.0002) << Point(2, 2, 0.0001) << Point(2, 2, 0.0003);
    // -0.0 and 0.0 compare equal, so the three points are incomparable and would share one map
    // entry.
    QTest::newRow("signed zeros are one key") << Point(0, -0.0, 0) << Point(-0.0, 0, -0.0) << Point(0, 0, 0);
}

void TestPoint::orderIsStrictWeak()
{
    QFETCH(Point, a);
    QFETCH(Point, b);
    QFETCH(Point, c);

    // The nested loops go through all 27 combinations, including those that use the same point
    // more than once.
    const QVector<Point> points{a, b, c};
    for (const Point& p : points)
    {
        QVERIFY(!(p < p));
        for (const Point& q : points)
        {
            QVERIFY2(!(p < q && q < p), "asymmetry");
            // Sorted containers treat two keys as the same when neither is less than the other, so
            // this relation has to be transitive as well.
            const bool pqIncomparable = !(p < q) && !(q < p);
            for (const Point& r : points)
            {
                if (p < q && q < r)
                    QVERIFY2(p < r, "transitivity");
                const bool qrIncomparable = !(q < r) && !(r < q);
                if (pqIncomparable && qrIncomparable)
                    QVERIFY2(!(p < r) && !(r < p), "transitive incomparability");
            }
        }
    }
}

void TestPoint::mapWithNearlyEqualKeys()
{
    // Points on a grid with a 0.3 mm step, each 0.1 mm off in some
    // coordinate: most pairs are within the tolerance of operator==.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grid(0, 9);
    std::uniform_int_distribution<int> jitter(-1, 1);
    QVector<Point> points;
    for (int i = 0; i < 2000; ++i)
    {
        // x and y can each take 30 values and z 10, so the same point may be drawn twice. Equal
        // draws go through the same arithmetic and come out identical to the last bit.
        points.append(Point(grid(random) * 0.0003 + jitter(random) * 0.0001,
            grid(random) * 0.0003 + jitter(random) * 0.0001, grid(random) * 0.0003));
    }

    QMap<Point, int> map;
    // Tuples of doubles compare exactly and lexicographically, which makes this map the model for
    // the order and the number of keys.
    std::map<std::tuple<double, double, double>, int> reference;
    for (int i = 0; i < points.size(); ++i)
    {
        const Point& p = points.at(i);
        // Inserting an existing key replaces its value, as the assignment to the reference does,
        // so both maps keep the index of the last duplicate.
        map.insert(p, i);
        reference[std::make_tuple(p.x(), p.y(), p.z())] = i;
    }

    // A tolerant order would merge neighbouring points and leave fewer keys. The equal sizes also
    // keep the second iterator of the loop below within its range.
    QCOMPARE(size_t(map.size()), reference.size());
    auto expected = reference.cbegin();
    Point previous;
    bool first = true;
    for (auto it = map.cbegin(); it != map.cend(); ++it, ++expected)
    {
        QCOMPARE(it.key().x(), std::get<0>(expected->first));
        QCOMPARE(it.key().y(), std::get<1>(expected->first));
        QCOMPARE(it.key().z(), std::get<2>(expected->first));
        QCOMPARE(it.value(), expected->second);
        // Adjacent keys must be strictly ascending; the first key has no predecessor to compare
        // with.
        if (!first)
            QVERIFY(previous < it.key());
        previous = it.key();
        first = false;
    }
    for (const Point& p : qAsConst(points))
    {
        // Needed beside the value check, because value() returns 0 for a missing key and 0 is also
        // a valid index.
        QVERIFY(map.contains(p));
        QCOMPARE(map.value(p), reference.at(std::make_tuple(p.x(), p.y(), p.z())));
    }

    // Removing every key once leaves nothing behind.
    for (const Point& p : qAsConst(points))
        map.remove(p);
    // For a duplicate point the later remove finds nothing and does nothing, so the map must still
    // end up empty.
    QVERIFY(map.isEmpty());

    // Rounded first, nearby points share one key.
    QMap<Point, int> rounded;
    // Taken by value, since rounding changes the point in place and the original list must stay as
    // it is.
    for (Point p : qAsConst(points))
    {
        p.RoundToMillimeterPrecision();
        // operator[] creates a missing entry with the count 0 before the increment.
        rounded[p] += 1;
    }
    // Coordinates run from -0.1 to 2.8 mm and round to 0, 1, 2 or 3, so at most 4 * 4 * 4 = 64
    // keys can arise.
    QVERIFY(rounded.size() <= 64);
    int total = 0;
    for (int count : qAsConst(rounded))
        total += count;
    // The counts must add up to the number of points, so no point was lost in the merging.
    QCOMPARE(total, points.size());
}

void TestPoint::streamRoundTripDropsName()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << Point(1.5, -2.25, 1e-9, QStringLiteral("named"));
    }
    // Three doubles make 24 bytes, with no version number and no name in front.
    QCOMPARE(bytes.size(), 3 * int(sizeof(double)));

    QDataStream in(bytes);
    // Starts with other coordinates and a name, to show that reading replaces the former and
    // leaves the latter alone.
    Point p(7, 7, 7, QStringLiteral("kept"));
    in >> p;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(p.x(), 1.5);
    QCOMPARE(p.y(), -2.25);
    QCOMPARE(p.z(), 1e-9);
    QCOMPARE(p.GetName(), QStringLiteral("kept"));

    // A stream that runs dry gives 0 for what is missing.
    QDataStream shortStream(bytes.left(int(sizeof(double))));
    // Only the 8 bytes of x are present. The point still holds y and z from the previous read, so
    // the zeros below prove that they were overwritten.
    shortStream >> p;
    QCOMPARE(p.x(), 1.5);
    QCOMPARE(p.y(), 0.0);
    QCOMPARE(p.z(), 0.0);
}

void TestPoint::streamInputGoesThroughSetters()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << Point(1, 2, 3);
    }

    RecordingPoint derived;
    // The stream operator is given a plain Point reference; only virtual calls from there can
    // reach the overrides of the derived class.
    Point& base = derived;
    QDataStream in(bytes);
    in >> base;
    // Each setter runs once, in the order in which the coordinates are stored.
    QCOMPARE(derived.calls, (QStringList{"x", "y", "z"}));
    QVERIFY(IsClose(derived, Point(1, 2, 3), 0.0));

    // Other changes write the coordinates directly.
    derived.calls.clear();
    // A subclass that watches its setters does not notice these changes, so it cannot rely on them
    // to track every move.
    derived.RotateZ(90);
    derived.ScaleX(2);
    derived.ClipToBounds(Point(), 0);
    QVERIFY(derived.calls.isEmpty());
}

void TestPoint::textForms()
{
    // Numbers are printed with six significant digits, so the text is for display and does not
    // restore the exact value.
    QCOMPARE(Point(1, -2.5, 1.0 / 3.0).Str(), std::string("(1|-2.5|0.333333)"));
    QCOMPARE(Point(1234567, 0, 0).Str(), std::string("(1.23457e+06|0|0)"));

    QString text;
    QDebug(&text) << Point(1, 2.5, -3);
    QCOMPARE(text, QStringLiteral("Point(1, 2.5, -3) "));

    text.clear();
    // A name appears in quotes before the point, and the 5 that follows checks that normal spacing
    // resumes.
    QDebug(&text) << Point(0, 0, 1, QStringLiteral("top")) << 5;
    QCOMPARE(text, QStringLiteral("\"top\": Point(0, 0, 1) 5 "));
}

void TestPoint::metaTypes()
{
    Point::RegisterMetaTypes();
    QVERIFY(QMetaType::type("Point") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("QList<Point>") != QMetaType::UnknownType);
    // The name is looked up in Qt's normalised spelling, without a space after the comma.
    QCOMPARE(QMetaType::type("QMap<QString,Point>"), (qMetaTypeId<QMap<QString, Point>>()));

    // A variant holding a point streams through the registered operators.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << QVariant::fromValue(Point(4, 5, 6));
    }
    QVariant back;
    QDataStream in(bytes);
    in >> back;
    // Checked first because value() would fall back to a default point if loading had failed.
    QVERIFY(back.canConvert<Point>());
    QVERIFY(IsClose(back.value<Point>(), Point(4, 5, 6), 0.0));
}

// Supplies main() without creating an application object, which these value types do not need.
QTEST_APPLESS_MAIN(TestPoint)
#include "tst_point.moc"
