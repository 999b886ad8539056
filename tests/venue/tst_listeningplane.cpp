/*
 * Exercises ListeningPlane: its corners, listener height, section points, ray hits and XML form.
 * The slots build a fresh plane, many give it the 10 by 10 Square, and compare the answers with
 * worked numbers. SetPoints, SetListenerHeight and SetPlaneType decide what later queries return:
 * GetPoints(false) gives the corners as set, GetPoints(true) the same corners raised by the
 * listener height. A slot ending in _data fills the table that the slot of the same name reads
 * with QFETCH, one run per row.
 */
#include "../support/PointComparison.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/Plane.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QtTest>

namespace
{

const QList<Point> Square{Point(0, 0, 0), Point(10, 0, 0), Point(10, 10, 0), Point(0, 10, 0)};

using TestSupport::Text;

bool Near(const Point& a, const Point& b, double tolerance = 1e-9)
{
    return TestSupport::IsClose(a, b, tolerance);
}

} // namespace

class tst_ListeningPlane : public QObject
{
    Q_OBJECT

private slots:
    void newPlaneHasNoSize()
    {
        ListeningPlane plane;
        QCOMPARE(plane.GetPoints(false).size(), 4);
        QCOMPARE(plane.GetPoints(true).size(), 4);
        QVERIFY(plane.GetEnabled());
        QVERIFY(!plane.GetTransparent());
        // Four corners exist from the start but span no area, so size is judged by geometry and
        // not by the number of corners.
        QVERIFY(plane.HasNoSize());
        QCOMPARE(plane.GetListenerHeight(), 0.0);
        QCOMPARE(plane.GetPlaneType(), kelvon::Venue::Listening);
        QCOMPARE(plane.GetRoomObjectId(), 0ULL);
        QVERIFY(plane.GetVectors().isEmpty());
        QVERIFY(!plane.GetColor().isValid());
    }

    void setPointsWithinToleranceChangesNothing()
    {
        ListeningPlane plane;
        plane.SetPoints(Square);
        QSignalSpy changed(&plane, &ListeningPlane::Changed);
        QList<Point> nudged = Square;
        // No coordinate moves by more than 0.0009. No signal is sent and the stored corner keeps
        // its old value, which the 1e-9 comparison can tell from the nudged one.
        nudged[2] = Point(10.0009, 10.0, 0.0009);
        plane.SetPoints(nudged);
        QCOMPARE(changed.count(), 0);
        QVERIFY(Near(plane.GetPoints(false).at(2), Point(10, 10, 0)));

        plane.SetPoints(Square.mid(0, 3));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(plane.GetPoints(false).size(), 3);
        QCOMPARE(plane.GetPoints(true).size(), 3);
    }

    void validate_data()
    {
        QTest::addColumn<QList<Point>>("points");
        QTest::addColumn<bool>("hasNoSize");
        QTest::newRow("square") << Square << false;
        QTest::newRow("collinear points")
            << QList<Point>{Point(0, 0, 0), Point(1, 0, 0), Point(2, 0, 0), Point(3, 0, 0)} << true;
        // A triangle may be given as four corners by repeating the first one; it has an area of 6
        // and so has a size.
        QTest::newRow("triangle closed by its first corner")
            << QList<Point>{Point(0, 0, 0), Point(4, 0, 0), Point(0, 3, 0), Point(0, 0, 0)} << false;
        QTest::newRow("two points") << QList<Point>{Point(0, 0, 0), Point(4, 0, 0)} << true;
    }

    void validate()
    {
        QFETCH(QList<Point>, points);
        QFETCH(bool, hasNoSize);
        ListeningPlane plane;
        plane.SetPoints(points);
        QCOMPARE(plane.HasNoSize(), hasNoSize);
    }

    // The first vector follows the edge from corner 0 to corner 1, the second is the upward
    // normal, and the third equals their cross product: (1, 0, 0) x (0, 0, 1) = (0, -1, 0).
    void squareVectorsAreItsFrame()
    {
        ListeningPlane plane;
        plane.SetPoints(Square);
        const QList<Point> vectors = plane.GetVectors();
        QCOMPARE(vectors.size(), 3);
        QVERIFY2(Near(vectors.at(0), Point(1, 0, 0)), Text(vectors.at(0)).constData());
        QVERIFY2(Near(vectors.at(1), Point(0, 0, 1)), Text(vectors.at(1)).constData());
        QVERIFY2(Near(vectors.at(2), Point(0, -1, 0)), Text(vectors.at(2)).constData());
    }

    void listenerHeightOfGroundPlanes()
    {
        ListeningPlane plane;
        plane.SetPoints(Square);
        plane.SetListenerHeight(1.7);
        QCOMPARE(plane.GetPoints(true).at(2).z(), 1.7);
        // Turning the plane into an obstacle drops the height from 1.7 to 0, and the raised
        // corners go back to the ground with it.
        plane.SetPlaneType(kelvon::Venue::Obstacle);
        QCOMPARE(plane.GetListenerHeight(), 0.0);
        QCOMPARE(plane.GetPoints(true).at(2).z(), 0.0);
        // An obstacle refuses 0.5 and stays at 0, while the tiny height 0.005 is accepted.
        plane.SetListenerHeight(0.5);
        QCOMPARE(plane.GetListenerHeight(), 0.0);
        plane.SetListenerHeight(0.005);
        QCOMPARE(plane.GetListenerHeight(), 0.005);
    }

    void aimingAndListeningPoints()
    {
        ListeningPlane plane;
        plane.SetPoints(Square);
        plane.SetListenerHeight(1.2);
        // The section is the vertical plane x = 5. It crosses the edges y = 0 and y = 10, which
        // gives two aiming points; these stay on the ground although the listener height is 1.2.
        const Plane section(Point(5, 0, 0), Point(1, 0, 0));
        const QList<Point> aiming = plane.CalculateAimingPoints(section);
        QCOMPARE(aiming.size(), 2);
        QVERIFY(Near(aiming.at(0), Point(5, 0, 0)));
        QVERIFY(Near(aiming.at(1), Point(5, 10, 0)));
        const QList<Point> listening = plane.CalculateListeningPoints(section);
        // Listening points follow the cut in steps of 0.2, raised by 1.2: 10 / 0.2 = 50 steps plus
        // the start point make 51. The wider tolerance for the last one leaves room for rounding.
        QCOMPARE(listening.size(), 51);
        QVERIFY(Near(listening.first(), Point(5, 0, 1.2)));
        QVERIFY(Near(listening.at(1), Point(5, 0.2, 1.2)));
        QVERIFY(Near(listening.last(), Point(5, 10, 1.2), 1e-6));

        plane.SetEnabled(false);
        QVERIFY(plane.CalculateAimingPoints(section).isEmpty());
        QVERIFY(plane.CalculateListeningPoints(section).isEmpty());
    }

    void cornerTouchGivesOnePoint()
    {
        ListeningPlane plane;
        plane.SetPoints(Square);
        // The section x + y = 20 meets the square at (10, 10, 0) alone. Two edges end there, yet
        // the point is listed once.
        const QList<Point> aiming = plane.CalculateAimingPoints(Plane(Point(10, 10, 0), Point(1, 1, 0)));
        QCOMPARE(aiming.size(), 1);
        QVERIFY(Near(aiming.first(), Point(10, 10, 0)));
    }

    void intersects_data()
    {
        QTest::addColumn<Point>("origin");
        QTest::addColumn<bool>("raised");
        QTest::addColumn<bool>("hits");
        QTest::addColumn<Point>("hit");
        QTest::newRow("ray from above hits") << Point(2, 3, 10) << false << true << Point(2, 3, 0);
        QTest::newRow("ray from above hits the raised plane") << Point(2, 3, 10) << true << true << Point(2, 3, 1);
        // The ray points down, so a start at -5 has the plane at its back. The miss sets the
        // result to the zero point.
        QTest::newRow("plane behind the start") << Point(2, 3, -5) << false << false << Point(0, 0, 0);
        QTest::newRow("start on the plane") << Point(2, 3, 0) << false << false << Point(0, 0, 0);
        QTest::newRow("start 0.001 above counts") << Point(2, 3, 0.0011) << false << true << Point(2, 3, 0);
        // This miss still reports where the ray meets the infinite plane, so a caller has to go by
        // the returned bool and not by the point.
        QTest::newRow("beside the plane, hit on its extension")
            << Point(12, 3, 10) << false << false << Point(12, 3, 0);
        // A ray 0.0005 beyond the edge counts as a hit, and the hit point is not pulled back onto
        // the edge.
        QTest::newRow("edge within tolerance") << Point(10.0005, 3, 10) << false << true << Point(10.0005, 3, 0);
    }

    void intersects()
    {
        QFETCH(Point, origin);
        QFETCH(bool, raised);
        QFETCH(bool, hits);
        QFETCH(Point, hit);
        ListeningPlane plane;
        plane.SetPoints(Square);
        plane.SetListenerHeight(1.0);
        // No row expects (7, 7, 7), so a result left untouched fails the comparison.
        Point result(7, 7, 7);
        QCOMPARE(plane.Intersects(origin, Point(0, 0, -1), result, raised), hits);
        QVERIFY2(Near(result, hit, 1e-9), Text(result).constData());
    }

    void parallelRayAndShortListNeverHit()
    {
        ListeningPlane plane;
        plane.SetPoints(Square);
        Point hit;
        QVERIFY(!plane.Intersects(Point(2, 3, 1), Point(1, 0, 0.0009), hit, false));
        plane.SetPoints(Square.mid(0, 3));
        QVERIFY(!plane.Intersects(Point(2, 3, 10), Point(0, 0, -1), hit, false));
    }

    void planesAndBoundingRects()
    {
        ListeningPlane plane;
        plane.SetPoints(Square.mid(0, 2));
        QCOMPARE(plane.GetPlane().normalVector().Length(), 0.0);
        plane.SetPoints({Point(-2, 1, 3), Point(4, 1, 5), Point(4, 7, 5), Point(-2, 7, 3)});
        QCOMPARE(plane.GetBoundingRectZ(), QRectF(-2, 1, 6, 6));
        QCOMPARE(plane.GetBoundingRectY(), QRectF(-2, 3, 6, 2));
        plane.SetPoints(Square);
        QCOMPARE(plane.GetBoundingRectZ(), QRectF(0, 0, 10, 10));
    }

    void readDefaultsOfTheOlderFormat_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<double>("height");
        // Missing attributes read as disabled and transparent, the opposite of a newly made plane,
        // and the height falls back to 0.01.
        QTest::newRow("no attributes") << "<ListeningPlane/>" << false << true << 0.01;
        QTest::newRow("height 0 becomes 0.01")
            << "<ListeningPlane Enabled=\"1\" Transparent=\"0\" ListenerHeight=\"0\"/>" << true << false << 0.01;
        QTest::newRow("height kept") << "<ListeningPlane ListenerHeight=\"1.5\"/>" << false << true << 1.5;
    }

    void readDefaultsOfTheOlderFormat()
    {
        QFETCH(QString, xml);
        QFETCH(bool, enabled);
        QFETCH(bool, transparent);
        QFETCH(double, height);
        QDomDocument document;
        QVERIFY(document.setContent(xml));
        ListeningPlane plane;
        QSignalSpy changed(&plane, &ListeningPlane::Changed);
        QVERIFY(plane.Read(document.documentElement()));
        QCOMPARE(plane.GetEnabled(), enabled);
        QCOMPARE(plane.GetTransparent(), transparent);
        QCOMPARE(plane.GetListenerHeight(), height);
        // Reading replaces the four corners of the new plane, here with none, and does so without
        // emitting Changed.
        QVERIFY(plane.GetPoints(false).isEmpty());
        QCOMPARE(changed.count(), 0);
    }

    void writeThenReadKeepsThePolygon()
    {
        ListeningPlane plane;
        plane.SetPoints(Square);
        plane.SetListenerHeight(1.2);
        plane.SetTransparent(true);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("ListeningPlane"));
        document.appendChild(element);
        QVERIFY(plane.Write(element));
        QVERIFY(!element.firstChildElement(QStringLiteral("Beamcraft")).isNull());
        ListeningPlane read;
        QVERIFY(read.Read(element));
        QCOMPARE(read.GetPoints(false).size(), 4);
        QVERIFY(Near(read.GetPoints(true).at(2), Point(10, 10, 1.2)));
        QVERIFY(read.GetTransparent());
        QVERIFY(read.GetEnabled());
        QVERIFY(!read.HasNoSize());
    }
};

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_GUILESS_MAIN(tst_ListeningPlane)
#include "tst_listeningplane.moc"
