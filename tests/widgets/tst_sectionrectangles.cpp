/*
 * Pins the rectangles that ViewRectangles computes around listening planes and cabinets, both seen
 * from above and in a section along an aiming direction. The top-view test compares with a
 * rectangle worked out by hand. The section tests feed planes whose cut is fixed in advance, map
 * those points themselves with MainArrayGeometry and bound them with UiUtilities, so they check
 * which points are gathered and in which coordinates.
 */
#include "../projectfile/ProjectFileFixture.h"
#include "SharedViews/UI/ViewRectangles.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Mechanics/Controller/MainArrayGeometry.h"
#include "Utility/UI/UiUtilities.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/Plane.h"

#include <QtTest>

namespace
{
// A plane whose cut with any section is a fixed list of points.
class FixedPointsPlane : public ListeningPlane
{
public:
    explicit FixedPointsPlane(const QList<Point>& points) : m_points(points) {}
    QList<Point> CalculateListeningPoints(const Plane&) const override { return m_points; }

private:
    QList<Point> m_points;
};

// Compares each component with an absolute tolerance of 1e-9, because turning points by an angle
// leaves rounding residue, and a relative comparison is too strict for edges close to zero.
bool SameRect(const QRectF& a, const QRectF& b)
{
    auto same = [](double x, double y) { return std::abs(x - y) < 1e-9; };
    return same(a.x(), b.x()) && same(a.y(), b.y()) && same(a.width(), b.width()) && same(a.height(), b.height());
}
} // namespace

class TestSectionRectangles : public QObject
{
    Q_OBJECT

private slots:
    void groupWithoutCabinetsIsEmpty();
    void sectionPointsInAimingCoordinates_data();
    void sectionPointsInAimingCoordinates();
    void rectanglesFromPlanesAndCabinets();
};

void TestSectionRectangles::rectanglesFromPlanesAndCabinets()
{
    auto floor = QSharedPointer<ListeningPlane>::create();
    floor->SetPoints({Point(0, 0, 0), Point(10, 0, 0), Point(10, 10, 0), Point(0, 10, 0)});
    auto closed = QSharedPointer<ListeningPlane>::create();
    closed->SetPoints({Point(100, 0, 0), Point(110, 0, 0), Point(110, 10, 0), Point(100, 10, 0)});
    closed->SetEnabled(false);
    TestSupport::ProjectFixture fixture;
    auto cabinet = QSharedPointer<Loudspeaker>::create(
        quint64(1), &fixture.application, fixture.project.GetProjectServiceProvider());
    cabinet->SetMountingPoint(Point(20, 5, 3));

    // The disabled plane counts for nothing; the floor (0, 0, 10, 10) grows
    // to the cabinet at x = 20, then by 10 m on every side.
    const QRectF expected(-10, -10, 40, 30);
    // Were the disabled plane counted, the union would reach x = 110 and the width with margins
    // would be 130 instead of 40.
    const QList<QSharedPointer<ListeningPlane>> planes{floor, closed};
    const QList<QSharedPointer<Loudspeaker>> cabinets{cabinet};
    QCOMPARE(ViewRectangles::CalculateBoundingRectUnscaled(planes, cabinets, UiUtilities::ViewTop), expected);
    const QSizeF area(400, 200);
    // The scaled variants are compared with the helpers applied to the same unscaled rectangle, so
    // these checks hold whatever the helpers' own scaling rule is.
    QCOMPARE(ViewRectangles::CalculateBoundingRect(planes, cabinets, area, UiUtilities::ViewTop),
        UiUtilities::ScaleRectangle(area, expected));
    QCOMPARE(ViewRectangles::CalculateScalingDirection(planes, cabinets, area, UiUtilities::ViewTop),
        UiUtilities::CalculateScalingDirection(area, expected));
}

void TestSectionRectangles::groupWithoutCabinetsIsEmpty()
{
    // The plane does yield two points, so the empty rectangle follows from the empty cabinet list
    // and not from a lack of points.
    const QList<QSharedPointer<ListeningPlane>> planes = {
        QSharedPointer<ListeningPlane>(new FixedPointsPlane({Point(10, 0, 0), Point(30, 0, 0)}))};
    const QRectF rect = ViewRectangles::CalculateBoundingRectForListeningPoints(
        planes, Plane(), {}, nullptr, Point(), 0.0, QSizeF(400, 200), /*onlyValid=*/false, Trevalo::Mounting(0));
    QCOMPARE(rect, QRectF(0, 0, 0, 0));
}

void TestSectionRectangles::sectionPointsInAimingCoordinates_data()
{
    QTest::addColumn<double>("angle");
    // Selects the overload under test: the one for a list of cabinets with an explicit origin, or
    // the one for a single cabinet, which is its own origin.
    QTest::addColumn<bool>("group");
    QTest::newRow("one cabinet aimed along x") << 0.0 << false;
    QTest::newRow("one cabinet aimed along y") << 90.0 << false;
    QTest::newRow("a group about its origin") << 30.0 << true;
}

void TestSectionRectangles::sectionPointsInAimingCoordinates()
{
    QFETCH(double, angle);
    QFETCH(bool, group);
    TestSupport::ProjectFixture fixture;
    auto cabinet =
        QSharedPointer<Loudspeaker>::create(0, &fixture.application, fixture.project.GetProjectServiceProvider());
    cabinet->SetMountingPoint(Point(2, 3, 8));
    // Seen from the cabinet at (2, 3), the first two points lie 10 m and 30 m ahead along x and
    // the third 22 m to the side along y. At 90 degrees the third is the one ahead.
    const QList<Point> along = {Point(12, 3, 1.2), Point(32, 3, 1.2), Point(2, 25, 4)};
    const QList<QSharedPointer<ListeningPlane>> planes = {
        QSharedPointer<ListeningPlane>(new FixedPointsPlane(along.mid(0, 2))),
        QSharedPointer<ListeningPlane>(new FixedPointsPlane(along.mid(2)))};
    const QSizeF size(500, 250);
    const Point origin = group ? Point(1, 1, 0) : cabinet->GetMountingPoint();

    // Points are moved to the origin (x and y only) and turned by -angle
    // about z.
    QList<Point> expected;
    for (const Point& point : along)
        expected.append(MainArrayGeometry::MapToAiming(point, origin, angle));
    // The cabinet's centre of audio belongs to the bounds as well; without it the expected
    // rectangle would cover the listening points alone.
    expected.append(MainArrayGeometry::MapToAiming(cabinet->GetCenterOfAudio(), origin, angle));
    const QRectF rect = group ? ViewRectangles::CalculateBoundingRectForListeningPoints(planes, Plane(), {cabinet},
                            nullptr, origin, angle, size, /*onlyValid=*/false, Trevalo::Mounting(0))
                              : ViewRectangles::CalculateBoundingRectForListeningPoints(
                                  planes, Plane(), cabinet, angle, size, /*onlyValid=*/false);
    QVERIFY(SameRect(rect, UiUtilities::CalculateBoundingRect(size, expected)));
    if (qFuzzyIsNull(angle))
    {
        // Along x the farthest point is 30 m ahead, 5 m of margin beyond it.
        QVERIFY(rect.right() >= 35.0);
        // The third point maps to x = 2 - 2 = 0, so with the same 5 m of margin the left edge lies
        // at -5 or further left.
        QVERIFY(rect.left() <= -5.0);
    }
}

QTEST_GUILESS_MAIN(TestSectionRectangles)
#include "tst_sectionrectangles.moc"
