/*
 * Runs Qt Test checks on the venue shapes and on the geometry helper functions they share: corner
 * positions, limits on setters, change signals, reading of XML elements and mirroring. A test
 * whose name has a partner ending in _data runs once for each row of that partner, and the other
 * tests run once. Tests build their shapes with Make, change them through setters or Read, and
 * compare corners either in local coordinates (GetPoints of the shape) or in venue coordinates
 * (FloorPoints). The venue services, including the recorded message boxes, are shared by all
 * tests, so a test that looks at messages has to allow for those left by earlier ones.
 */
#include "VenueTestSupport.h"

#include "Venue/Data/CircularPlane.h"
#include "Venue/Data/Cuboid.h"
#include "Venue/Data/EllipsoidalPlane.h"
#include "Venue/Data/GeometryHelper.h"
#include "Venue/Data/RingSegment.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Venue/Data/TriangularPlane.h"

#include <QSignalSpy>
#include <QtTest>

using TestSupport::ElementOf;
using TestSupport::IsClose;
using TestSupport::Text;
using TestSupport::Written;

namespace
{

// Expected coordinates are written with three decimals, so rounding alone can put them up to
// 0.0005 off. A smaller tolerance would reject correct results.
constexpr double Millimetre = 0.0005;

// Returns the corners of one piece in venue coordinates, with the origin of the shape included.
// They lie on the floor: a plane with the default listener height of 1.7 still gives z = 0 here.
// The index must be below the number of planes, because at() does no recovery.
QList<Point> FloorPoints(const RoomObject& object, int plane)
{
    return object.GetPlanes().at(plane)->GetPoints(false);
}

// Gives an empty text when the lists agree. Tests compare it with QString(), so that a failure
// prints the differing points instead of a bare false.
QString Differences(const QList<Point>& actual, const QList<Point>& expected, double tolerance)
{
    return TestSupport::PointDifferences(actual, expected, tolerance);
}

} // namespace

class tst_VenueShapes : public QObject
{
    Q_OBJECT

private:
    // One instance serves the whole run. Its list of message boxes grows from test to test, so a
    // test either counts from the size it finds or clears the list first.
    TestSupport::VenueServices m_venue;

    // Builds a shape with its default dimensions, on which many expected values rest. The test
    // object is passed as the last argument and no test deletes a shape itself, so shapes of
    // earlier tests may still exist while later ones run.
    template <typename Shape>
    Shape* Make()
    {
        return new Shape(&m_venue.application, m_venue.services, this);
    }

private slots:
    // The angle is the true polar angle of the point, not the ellipse parameter. At 45 degrees x
    // equals y, so with n = 4 x = (1/50^4 + 1/30^4)^(-1/4) = 29.100, and with n = 2 it is 25.725.
    // The parametric form would give (35.355, 21.213) instead.
    void edgePointsAtAPolarAngle_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<double>("n");
        QTest::addColumn<double>("angle");
        QTest::addColumn<Point>("expected");
        QTest::newRow("superellipse n 4 at 45") << "superelliptic" << 4.0 << 45.0 << Point(29.100, 29.100, 2);
        QTest::newRow("superellipse n 2 at 45") << "superelliptic" << 2.0 << 45.0 << Point(25.725, 25.725, 2);
        QTest::newRow("ellipse at 45") << "arc" << 2.0 << 45.0 << Point(25.725, 25.725, 2);
        QTest::newRow("superellipse on the y axis exactly") << "superelliptic" << 4.0 << 90.0 << Point(0, 30, 2);
        QTest::newRow("ellipse on the negative x axis exactly") << "arc" << 2.0 << 180.0 << Point(-50, 0, 2);
        QTest::newRow("superellipse at 270 exactly") << "superelliptic" << 6.0 << 270.0 << Point(0, -30, 2);
    }

    void edgePointsAtAPolarAngle()
    {
        // QFETCH finds the column by the variable name and checks its type, so a renamed variable
        // needs a renamed column.
        QFETCH(QString, shape);
        QFETCH(double, n);
        QFETCH(double, angle);
        QFETCH(Point, expected);
        // The arc function takes no exponent, so the value of n in the "arc" rows has no effect on
        // the result.
        const Point point = shape == QLatin1String("arc")
            ? CircularPlane::CalculatePointAtAngle(50, 30, angle, 2)
            : EllipsoidalPlane::CalculatePointAtAngle(50, 30, n, angle, 2);
        QVERIFY2(IsClose(point, expected, Millimetre), Text(point).constData());
        // For doubles QCOMPARE allows a relative error only, which shrinks to nothing at 0. This
        // demands an exact zero, which a plain 30 * cos(90 degrees) would miss by a tiny
        // remainder.
        if (expected.x() == 0.0)
            QCOMPARE(point.x(), 0.0);
        if (expected.y() == 0.0)
            QCOMPARE(point.y(), 0.0);
    }

    // The default segment spans 45 degrees about local +x with radii 20 and 50, and it is divided
    // where it crosses that axis. The first piece runs from 22.5 degrees, where 50 * cos = 46.194
    // and 50 * sin = 19.134, down to 0.
    void defaultArcSegmentHasTwoPieces()
    {
        auto* arc = Make<CircularPlane>();
        QCOMPARE(arc->GetPlanes().size(), 2);
        QCOMPARE(Differences(FloorPoints(*arc, 0),
                     {Point(18.478, 7.654, 0), Point(46.194, 19.134, 0), Point(50, 0, 0), Point(20, 0, 0)}, Millimetre),
            QString());
        // The shape as a whole reports just its four outer corners; the dividing line at y = 0
        // does not appear.
        QCOMPARE(Differences(arc->GetPoints(),
                     {Point(18.478, 7.654, 0), Point(46.194, 19.134, 0), Point(46.194, -19.134, 0),
                         Point(18.478, -7.654, 0)},
                     Millimetre),
            QString());
    }

    // Angles wrap and radii are clipped. A span of exactly 360 is kept as a full turn, while a
    // start of 360 is the same direction as 0 and becomes 0. Radii are held against the opposite
    // edge with its default values: inner A stops at the outer 50, and outer A stops at the inner
    // 20.
    void arcSegmentSetters_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("stored");
        QTest::newRow("span 360 stays") << "span" << 360.0 << 360.0;
        QTest::newRow("span 720 wraps to 0") << "span" << 720.0 << 0.0;
        QTest::newRow("span -90 wraps to 270") << "span" << -90.0 << 270.0;
        QTest::newRow("start 360 wraps to 0") << "start" << 360.0 << 0.0;
        QTest::newRow("start -30 wraps to 330") << "start" << -30.0 << 330.0;
        QTest::newRow("inner A beyond outer A") << "innerA" << 60.0 << 50.0;
        QTest::newRow("inner B below 0") << "innerB" << -5.0 << 0.0;
        QTest::newRow("outer A below inner A") << "outerA" << 10.0 << 20.0;
    }

    void arcSegmentSetters()
    {
        QFETCH(QString, setter);
        QFETCH(double, value);
        QFETCH(double, stored);
        auto* arc = Make<CircularPlane>();
        // A setter name that matches none of the four tests ends up at outer radius A, both here
        // and in the getter chain below, so a new row needs a branch in each.
        if (setter == QLatin1String("span"))
            arc->SetSpanAngle(value);
        else if (setter == QLatin1String("start"))
            arc->SetStartSpanAngle(value);
        else if (setter == QLatin1String("innerA"))
            arc->SetInnerRadiusA(value);
        else if (setter == QLatin1String("innerB"))
            arc->SetInnerRadiusB(value);
        else
            arc->SetOuterRadiusA(value);
        const double actual = setter == QLatin1String("span") ? arc->GetSpanAngle()
            : setter == QLatin1String("start")                ? arc->GetStartSpanAngle()
            : setter == QLatin1String("innerA")               ? arc->GetInnerRadiusA()
            : setter == QLatin1String("innerB")               ? arc->GetInnerRadiusB()
                                                              : arc->GetOuterRadiusA();
        QCOMPARE(actual, stored);
    }

    // An arc with no span keeps one piece without size. The superellipse behaves differently and
    // drops all its pieces at span 0.
    void arcSegmentZeroSpanHasOnePieceWithoutArea()
    {
        auto* arc = Make<CircularPlane>();
        QSignalSpy geometry(arc, &RoomObject::GeometryChanged);
        arc->SetSpanAngle(720);
        QCOMPARE(geometry.count(), 1);
        QCOMPARE(arc->GetPlanes().size(), 1);
        QVERIFY(arc->GetPlanes().first()->HasNoSize());
        // 720 was already stored as 0, so this sets the present value again and must not emit a
        // second signal.
        arc->SetSpanAngle(0);
        QCOMPARE(geometry.count(), 1);
    }

    // A full turn in 32 pieces gives 11.25 degrees for each, counted as the ellipse parameter and
    // running towards negative y. The outer corner of the first piece is therefore (50 * cos
    // 11.25, -30 * sin 11.25) = (49.039, -5.853), and the inner one uses 30 and 20 in the same
    // way.
    void defaultSuperellipseHas32Pieces()
    {
        auto* ring = Make<EllipsoidalPlane>();
        QCOMPARE(ring->GetPlanes().size(), 32);
        QCOMPARE(
            Differences(FloorPoints(*ring, 0),
                {Point(30, 0, 0), Point(50, 0, 0), Point(49.039, -5.853, 0), Point(29.424, -3.902, 0)}, Millimetre),
            QString());
        // 32 pieces have 33 borders when the closing one is counted again, and each border has a
        // point on the inner and on the outer edge: 2 * 33 = 66.
        QCOMPARE(ring->GetPolygon().size(), 2 * 32 + 2);
        // With a full turn the start and end borders coincide, so the four corners fall on two
        // places, in the order inner, outer, outer, inner.
        const QList<Point> corners = ring->GetPoints();
        QVERIFY(IsClose(corners.at(0), Point(30, 0, 0), 1e-9));
        QVERIFY(IsClose(corners.at(1), Point(50, 0, 0), 1e-9));
        QVERIFY(IsClose(corners.at(2), Point(50, 0, 0), 1e-9));
        QVERIFY(IsClose(corners.at(3), Point(30, 0, 0), 1e-9));
    }

    // Here angles are clipped instead of wrapped: 400 becomes 360, not 40, and -10 becomes 0, not
    // 350. The same input to the arc segment gives other results. Exponents are held between 2 and
    // 20.
    void superellipseSetters()
    {
        auto* ring = Make<EllipsoidalPlane>();
        ring->SetStartAngle(400);
        QCOMPARE(ring->GetStartAngle(), 360.0);
        ring->SetSpanAngle(-10);
        QCOMPARE(ring->GetSpanAngle(), 0.0);
        // The span is now 0, which leaves neither pieces nor outline. Code that takes the first
        // plane of a superellipse has to expect an empty list.
        QVERIFY(ring->GetPlanes().isEmpty());
        QVERIFY(ring->GetPolygon().isEmpty());
        ring->SetInnerN(1);
        QCOMPARE(ring->GetInnerN(), 2.0);
        ring->SetOuterN(25);
        QCOMPARE(ring->GetOuterN(), 20.0);
    }

    // Setting all values together must give one signal at most, however many of them change, so
    // that listeners do not recalculate for half-changed shapes.
    void setAllParametersRecalculatesOnce()
    {
        auto* ring = Make<EllipsoidalPlane>();
        QSignalSpy geometry(ring, &RoomObject::GeometryChanged);
        // The arguments are the start and span angles, then A, B, exponent and z of the inner
        // edge, then the same four for the outer edge. These values equal the defaults, so no
        // signal is expected.
        ring->SetAllParameters(0, 360, 30, 20, 2, 0, 50, 30, 2, 0);
        QCOMPARE(geometry.count(), 0);
        ring->SetAllParameters(0, 360, 30, 20, 3, 0, 50, 30, 2, 0);
        QCOMPARE(geometry.count(), 1);
        QCOMPARE(ring->GetInnerN(), 3.0);
        // Inner A is checked against the outer A of the same call: 60 is cut to 50 while the outer
        // edge keeps its value.
        ring->SetAllParameters(0, 90, 60, 20, 2, 500, 50, 30, 2, -400);
        QCOMPARE(ring->GetInnerA(), 50.0);
        QCOMPARE(ring->GetOuterA(), 50.0);
        QCOMPARE(ring->GetInnerZ(), 500.0);
    }

    // The rows feed Read with missing exponents, an exponent of 40 above the limit of 20, and
    // radii and spans far outside the usual range. Such values bypass what a user could enter, so
    // reading itself has to bring them into range.
    void valuesFromFilesCannotRecurseWithoutEnd_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::newRow("superellipse without exponents")
            << "<RoomObject Shape=\"3\" PlaneType=\"1\" StartAngle=\"0\" SpanAngle=\"360\" InnerA=\"30\" InnerB=\"20\" "
               "OuterA=\"50\" OuterB=\"30\"/>";
        QTest::newRow("superellipse far beyond the venue bounds")
            << "<RoomObject Shape=\"3\" PlaneType=\"1\" StartAngle=\"0\" SpanAngle=\"360\" InnerA=\"1e6\" "
               "InnerB=\"1e6\" InnerN=\"2\" OuterA=\"2e6\" OuterB=\"2e6\" OuterN=\"40\"/>";
        QTest::newRow("arc far beyond the venue bounds")
            << "<RoomObject Shape=\"2\" PlaneType=\"1\" StartAngle=\"0\" SpanAngle=\"1e9\" InnerRadiusA=\"1e7\" "
               "InnerRadiusB=\"1e7\" OuterRadiusA=\"5e7\" OuterRadiusB=\"5e7\"/>";
    }

    void valuesFromFilesCannotRecurseWithoutEnd()
    {
        QFETCH(QString, xml);
        const QDomElement element = ElementOf(xml);
        RoomObject* object = element.attribute(QStringLiteral("Shape")) == QLatin1String("3")
            ? static_cast<RoomObject*>(Make<EllipsoidalPlane>())
            : static_cast<RoomObject*>(Make<CircularPlane>());
        QVERIFY(object->Read(element, RoomObject::CurrentXmlVersion));
        // Allows four quadrants, each halved at most MaximumSplitDepth times. A depth of 3, for
        // example, would allow 4 * 8 = 32 pieces.
        const int maximumPieces = 4 * (1 << RingSegment::MaximumSplitDepth);
        // Without this the loop over the planes below would pass on an empty list without checking
        // a single point.
        QVERIFY(!object->GetPlanes().isEmpty());
        QVERIFY(object->GetPlanes().size() <= maximumPieces);
        // Only the superellipse has exponents; for an arc the cast gives null and the block is
        // skipped.
        if (auto* ring = qobject_cast<EllipsoidalPlane*>(object))
        {
            QVERIFY(ring->GetInnerN() >= EllipsoidalPlane::MinimumExponent);
            QVERIFY(ring->GetOuterN() <= EllipsoidalPlane::MaximumExponent);
        }
        for (const auto& plane : object->GetPlanes())
        {
            for (const Point& point : plane->GetPoints(false))
                QVERIFY2(std::isfinite(point.x()) && std::isfinite(point.y()), Text(point).constData());
        }
    }

    // The origin of a cuboid is the middle of the bottom edge at local x = 0, not its centre. The
    // default box thus covers x 0 to 10, y -5 to 5 and z 0 to 10. Corners 0 to 3 go round the
    // bottom, and 4 to 7 repeat that order at the top.
    void cuboidCornersAndFaces()
    {
        auto* box = Make<Cuboid>();
        QCOMPARE(Differences(box->GetPoints(),
                     {Point(0, 5, 0), Point(10, 5, 0), Point(10, -5, 0), Point(0, -5, 0), Point(0, 5, 10),
                         Point(10, 5, 10), Point(10, -5, 10), Point(0, -5, 10)},
                     1e-12),
            QString());
        QCOMPARE(box->GetPlanes().size(), 6);
        for (const auto& face : box->GetPlanes())
        {
            QCOMPARE(face->GetPlaneType(), kelvon::Venue::Obstacle);
            QCOMPARE(face->GetListenerHeight(), 0.01);
            QVERIFY(!face->GetTransparent());
            // The faces carry the id of the box, which lets a face be traced back to the object it
            // belongs to.
            QCOMPARE(face->GetRoomObjectId(), box->GetUniqueId());
        }
        // The end at local x = L and the side at y = -W/2.
        QCOMPARE(Differences(FloorPoints(*box, 2),
                     {Point(10, 5, 0), Point(10, -5, 0), Point(10, -5, 10), Point(10, 5, 10)}, 1e-12),
            QString());
        QCOMPARE(Differences(FloorPoints(*box, 5),
                     {Point(10, -5, 0), Point(0, -5, 0), Point(0, -5, 10), Point(10, -5, 10)}, 1e-12),
            QString());
        QVERIFY(!box->HasNoSize());

        // Local corner 5 is (10, 5, 10), and moving it by (1, 2, 3) gives (11, 7, 13). The lowest
        // edge is reported at venue height, so it rises to 3.
        box->SetOrigin(Point(1, 2, 3));
        QVERIFY(IsClose(box->MapToGlobal(box->GetPoints().at(5)), Point(11, 7, 13)));
        QCOMPARE(box->GetHeightOfLowestEdge(), 3.0);
    }

    void cuboidSetters()
    {
        auto* box = Make<Cuboid>();
        QSignalSpy geometry(box, &RoomObject::GeometryChanged);
        // The width is shared evenly between both sides of the local x axis, so 4 puts the corners
        // at y = 2 and y = -2. Setting 4 once more changes nothing and must stay silent.
        box->SetWidth(4);
        QCOMPARE(geometry.count(), 1);
        QCOMPARE(box->GetPoints().at(0).y(), 2.0);
        QCOMPARE(box->GetPoints().at(3).y(), -2.0);
        box->SetWidth(4);
        QCOMPARE(geometry.count(), 1);
        // Lengths are clipped at 1800, whereas a height of 0 is accepted and leaves a box without
        // size.
        box->SetLength(5000);
        QCOMPARE(box->GetLength(), 1800.0);
        box->SetHeight(0);
        QVERIFY(box->HasNoSize());
    }

    // A mirror at the xz plane turns an angle r into -r, and one at the yz plane turns it into 180
    // - r, so 30 becomes 150. For 0 the result is expected as -180, the same direction as 180 but
    // a different number in the comparison.
    void mirrorsOutsideGroups_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("mirror");
        QTest::addColumn<double>("rotation");
        QTest::addColumn<double>("mirrored");
        const QStringList shapes{"quadrangular", "triangular", "cuboid"};
        for (const QString& shape : shapes)
        {
            QTest::addRow("%s at xz rotated 30", qPrintable(shape)) << shape << "xz" << 30.0 << -30.0;
            QTest::addRow("%s at yz rotated 30", qPrintable(shape)) << shape << "yz" << 30.0 << 150.0;
            QTest::addRow("%s at yz not rotated", qPrintable(shape)) << shape << "yz" << 0.0 << -180.0;
        }
    }

    void mirrorsOutsideGroups()
    {
        QFETCH(QString, shape);
        QFETCH(QString, mirror);
        QFETCH(double, rotation);
        QFETCH(double, mirrored);
        RoomObject* object = shape == QLatin1String("quadrangular") ? static_cast<RoomObject*>(Make<TrapezoidalPlane>())
            : shape == QLatin1String("triangular")                  ? static_cast<RoomObject*>(Make<TriangularPlane>())
                                                                    : static_cast<RoomObject*>(Make<Cuboid>());
        // An origin off both mirror planes and a rotation make sure that a mirror which forgets
        // either of them is noticed.
        object->SetOrigin(Point(3, 4, 1));
        object->SetRotationZ(rotation);
        // The corners have to be collected before the mirror call, since that changes the object
        // in place.
        QList<Point> before;
        for (const auto& plane : object->GetPlanes())
            before += plane->GetPoints(false);
        mirror == QLatin1String("xz") ? object->MirrorAtXZPlane() : object->MirrorAtYZPlane();
        QCOMPARE(object->GetRotationZ(), mirrored);
        QVERIFY(IsClose(object->GetOrigin(), mirror == QLatin1String("xz") ? Point(3, -4, 1) : Point(-3, 4, 1)));
        // Every corner of the planes is mirrored in venue coordinates.
        QList<Point> after;
        for (const auto& plane : object->GetPlanes())
            after += plane->GetPoints(false);
        for (const Point& point : before)
        {
            // The xz mirror negates y and the yz mirror negates x; z stays as it is.
            const Point image = mirror == QLatin1String("xz") ? point.mirrorY() : point.mirrorX();
            bool found = false;
            // Mirroring reverses the sense in which corners run, so the image may turn up at any
            // index. The search ignores order, and therefore does not check the winding of the
            // planes.
            for (const Point& candidate : after)
                found = found || IsClose(candidate, image, 1e-9);
            QVERIFY2(found, Text(image).constData());
        }
    }

    // The triangle is symmetric about its local x axis, so a mirror can be expressed by origin and
    // rotation alone and its local corners need not change. Its plane has four points, with the
    // apex repeated at the end, while the shape itself reports three.
    void triangleMirrorKeepsItsApexAtTheOrigin()
    {
        auto* triangle = Make<TriangularPlane>();
        QCOMPARE(Differences(FloorPoints(*triangle, 0),
                     {Point(0, 0, 0), Point(10, 10, 0), Point(10, -10, 0), Point(0, 0, 0)}, 1e-12),
            QString());
        triangle->SetOrigin(Point(3, 4, 0));
        triangle->SetRotationZ(30);
        triangle->MirrorAtXZPlane();
        QVERIFY(IsClose(triangle->GetOrigin(), Point(3, -4, 0)));
        QCOMPARE(Differences(triangle->GetPoints(), {Point(0, 0, 0), Point(10, 10, 0), Point(10, -10, 0)}, 1e-12),
            QString());
        QCOMPARE(triangle->GetRotationZ(), -30.0);
        // A second mirror at the same plane must restore the original placement: -30 goes back to
        // 30 and y = -4 back to 4.
        triangle->MirrorAtXZPlane();
        QCOMPARE(triangle->GetRotationZ(), 30.0);
        QVERIFY(IsClose(triangle->GetOrigin(), Point(3, 4, 0)));
    }

    // Corners are ordered front left, back left, back right, front right, with the front at the
    // smaller x. On an ordinary plane the two widths are independent, so a front of 8 leaves the
    // back at 10. Negative widths are clipped to 0.
    void quadrangularPlaneDimensions()
    {
        auto* plane = Make<TrapezoidalPlane>();
        QCOMPARE(Differences(
                     plane->GetPoints(), {Point(0, 5, 0), Point(10, 5, 0), Point(10, -5, 0), Point(0, -5, 0)}, 1e-12),
            QString());
        QSignalSpy geometry(plane, &RoomObject::GeometryChanged);
        plane->SetFrontWidth(10);
        QCOMPARE(geometry.count(), 0);
        plane->SetFrontWidth(-3);
        QCOMPARE(plane->GetFrontWidth(), 0.0);
        plane->SetFrontWidth(8);
        QCOMPARE(plane->GetFrontWidth(), 8.0);
        QCOMPARE(plane->GetBackWidth(), 10.0);
    }

    // A positioning area has to stay a level rectangle. Changing the width or height of the front
    // therefore carries the back along, unlike on a listening plane.
    void restrictedAreasKeepTheirShape()
    {
        auto* area = Make<TrapezoidalPlane>();
        area->SetPlaneType(kelvon::Venue::PositioningArea);
        area->SetFrontWidth(8);
        QCOMPARE(area->GetBackWidth(), 8.0);
        area->SetFrontZ(2);
        QCOMPARE(area->GetBackZ(), 2.0);
        const int boxes = m_venue.application.m_messageBoxes.size();
        // These corners have a front width of 10 and a back width of 12. The call is refused with
        // one message, and the previous width of 8 survives.
        area->SetPoints({Point(0, 5, 0), Point(10, 6, 0), Point(10, -6, 0), Point(0, -5, 0)});
        QCOMPARE(m_venue.application.m_messageBoxes.size(), boxes + 1);
        QCOMPARE(m_venue.application.m_messageBoxes.last(), QStringLiteral("Positioning areas must be rectangular."));
        QCOMPARE(area->GetBackWidth(), 8.0);
    }

    void widthExchangeOfARestrictedAreaEnds()
    {
        // A positioning area read as a skewed quadrangle fails the angle test
        // whatever its widths; a width beyond the venue bounds is clipped, so
        // the two widths never reach the requested one.
        auto* area = Make<TrapezoidalPlane>();
        // Both widths are 10 here, but the sides rise by 4 over a length of 10, so comparing
        // widths alone would not reveal the skew.
        const QDomElement element = ElementOf(QStringLiteral(
            "<RoomObject Shape=\"1\" PlaneType=\"5\"><P1 x=\"0\" y=\"5\"/><P2 x=\"10\" y=\"9\"/><P3 x=\"10\" y=\"-1\"/>"
            "<P4 x=\"0\" y=\"-5\"/></RoomObject>"));
        QVERIFY(area->Read(element, RoomObject::CurrentXmlVersion));
        QCOMPARE(area->GetPlaneType(), kelvon::Venue::PositioningArea);
        QVERIFY(!area->IsRectangular({}));
        // 5000 is cut to 3600, which is 1800 on each side of the axis. That this call returns at
        // all is part of the test: setting one width also sets the other, and the exchange has to
        // stop although neither reaches 5000.
        area->SetFrontWidth(5000);
        QCOMPARE(area->GetFrontWidth(), 3600.0);
        QCOMPARE(area->GetBackWidth(), 3600.0);
    }

    // Corner order counts: the same square listed in the opposite sense is not accepted. In the
    // tolerance rows the front and back widths are 10.00005 and 10.0, which differ by less than
    // 0.0001, and then 10.0004 and 10.0002, which differ by more.
    void isRectangular_data()
    {
        QTest::addColumn<QList<Point>>("points");
        QTest::addColumn<bool>("rectangular");
        QTest::newRow("default square") << QList<Point>{Point(0, 5, 0), Point(10, 5, 0), Point(10, -5, 0),
            Point(0, -5, 0)} << true;
        QTest::newRow("corners the other way round")
            << QList<Point>{Point(0, 5, 0), Point(0, -5, 0), Point(10, -5, 0), Point(10, 5, 0)} << false;
        QTest::newRow("widths within 0.0001")
            << QList<Point>{Point(0, 5.00005, 0), Point(10, 5.00005, 0), Point(10, -4.99995, 0), Point(0, -5, 0)}
            << true;
        QTest::newRow("widths 0.0002 apart")
            << QList<Point>{Point(0, 5.0002, 0), Point(10, 5.0002, 0), Point(10, -5, 0), Point(0, -5.0002, 0)} << false;
    }

    void isRectangular()
    {
        QFETCH(QList<Point>, points);
        QFETCH(bool, rectangular);
        auto* plane = Make<TrapezoidalPlane>();
        // The list is judged as passed in; it is not first set on the plane.
        QCOMPARE(plane->IsRectangular(points), rectangular);
    }

    void planeOfTheOldestRoomWithRotation90()
    {
        auto* plane = Make<TrapezoidalPlane>();
        // The element holds no angle, so the rotation has to be set before reading. At 90 degrees
        // local x points along venue y, which decides which corners count as front and back.
        plane->SetRotationZ(90);
        const QDomElement element = ElementOf(QStringLiteral(
            "<ListeningPlane Enabled=\"1\"><Point x=\"2\" y=\"4\" z=\"0\"/><Point x=\"8\" y=\"4\" z=\"0\"/>"
            "<Point x=\"9\" y=\"14\" z=\"0\"/><Point x=\"1\" y=\"14\" z=\"0\"/></ListeningPlane>"));
        QVERIFY(plane->ReadListeningPlane(element));
        // The origin is the middle of the front edge from (2, 4) to (8, 4), which leaves 3 to each
        // side. The back edge lies at y = 14, so it is 10 away, and its ends at x = 1 and x = 9
        // are 4 from the axis.
        QVERIFY(IsClose(plane->GetOrigin(), Point(5, 4, 0)));
        QCOMPARE(plane->GetFrontLeft(), 3.0);
        QCOMPARE(plane->GetFrontRight(), 3.0);
        QCOMPARE(plane->GetBackLeft(), 4.0);
        QCOMPARE(plane->GetBackRight(), 4.0);
        QCOMPARE(plane->GetBackDist(), 10.0);
        QVERIFY(plane->GetEnabled());
    }

    // The meaning of a stored corner depends on the version. With the origin at (100, 100), P1 =
    // (2, 5) stays (2, 5) at version 5 but becomes (102, 105) at version 9. Corner coordinates
    // that are absent count as 0, so all corners fall on the origin. Version 10 is refused.
    void readShapesAtOlderVenueVersions_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QList<Point>>("floor");
        const QString venuePoints = QStringLiteral(
            "<RoomObject Shape=\"1\" PlaneType=\"1\"><Origin x=\"100\" y=\"100\" z=\"0\"/><P1 x=\"2\" y=\"5\"/>"
            "<P2 x=\"12\" y=\"5\"/><P3 x=\"12\" y=\"-5\"/><P4 x=\"2\" y=\"-5\"/></RoomObject>");
        const QList<Point> venueSquare{Point(2, 5, 0), Point(12, 5, 0), Point(12, -5, 0), Point(2, -5, 0)};
        QTest::newRow("quadrangle of version 5 in venue coordinates") << venuePoints << 5 << true << venueSquare;
        QTest::newRow("quadrangle of version 9 in local coordinates")
            << venuePoints << 9 << true
            << QList<Point>{Point(102, 105, 0), Point(112, 105, 0), Point(112, 95, 0), Point(102, 95, 0)};
        // The distances are measured from the origin at x = 1: the front lies at 1 + 3 = 4 and the
        // back at 1 + 12 = 13. The left widths 1 and 3 go to positive y, the right widths 2 and 4
        // to negative y.
        QTest::newRow("quadrangle of version 1 from its dimensions")
            << "<RoomObject Type=\"1\" FrontLeft=\"1\" FrontRight=\"2\" BackLeft=\"3\" BackRight=\"4\" FrontDist=\"3\" "
               "BackDist=\"12\"><Origin x=\"1\" y=\"0\" z=\"0\"/></RoomObject>"
            << 1 << true << QList<Point>{Point(4, 1, 0), Point(13, 3, 0), Point(13, -4, 0), Point(4, -2, 0)};
        QTest::newRow("quadrangle without corners at version 8")
            << "<RoomObject Shape=\"1\" PlaneType=\"1\"><Origin x=\"1\" y=\"2\" z=\"3\"/></RoomObject>" << 8 << true
            << QList<Point>{Point(1, 2, 3), Point(1, 2, 3), Point(1, 2, 3), Point(1, 2, 3)};
        QTest::newRow("quadrangle of version 10") << venuePoints << 10 << false << QList<Point>();
        QTest::newRow("triangle of version 5 keeps its default")
            << "<RoomObject Shape=\"6\" PlaneType=\"1\"><P1 x=\"1\"/><P2 x=\"2\"/><P3 x=\"3\"/></RoomObject>" << 5
            << true << QList<Point>{Point(0, 0, 0), Point(10, 10, 0), Point(10, -10, 0), Point(0, 0, 0)};
        QTest::newRow("cuboid of version 6 from its dimensions")
            << "<RoomObject Shape=\"4\" PlaneType=\"2\" ListenerHeight=\"1\"><Dimensions x=\"4\" y=\"2\" "
               "z=\"1\"/></RoomObject>"
            << 6 << true << QList<Point>{Point(0, 1, 0), Point(4, 1, 0), Point(4, -1, 0), Point(0, -1, 0)};
        QTest::newRow("cuboid of version 10")
            << "<RoomObject Shape=\"4\" PlaneType=\"2\"/>" << 10 << false << QList<Point>();
        // A single radius per edge serves for both A and B, and the start angle is absent. The
        // result equals the first piece of the default arc.
        QTest::newRow("arc of version 3 from one radius per edge")
            << "<RoomObject Shape=\"2\" PlaneType=\"1\" InnerRadius=\"20\" OuterRadius=\"50\" SpanAngle=\"45\"/>" << 3
            << true
            << QList<Point>{Point(18.478, 7.654, 0), Point(46.194, 19.134, 0), Point(50, 0, 0), Point(20, 0, 0)};
    }

    void readShapesAtOlderVenueVersions()
    {
        QFETCH(QString, xml);
        QFETCH(int, version);
        QFETCH(bool, read);
        QFETCH(QList<Point>, floor);
        const QDomElement element = ElementOf(xml);
        // The version 1 element names its shape in Type instead of Shape, so Type serves as the
        // fallback.
        const int shape = element.attribute(QStringLiteral("Shape"), element.attribute(QStringLiteral("Type"))).toInt();
        RoomObject* object = shape == 1 ? static_cast<RoomObject*>(Make<TrapezoidalPlane>())
            : shape == 2                ? static_cast<RoomObject*>(Make<CircularPlane>())
            : shape == 4                ? static_cast<RoomObject*>(Make<Cuboid>())
                                        : static_cast<RoomObject*>(Make<TriangularPlane>());
        QCOMPARE(object->Read(element, version), read);
        // A refused element has no expected corners, and the row ends here.
        if (!read)
            return;
        QCOMPARE(Differences(FloorPoints(*object, 0), floor, Millimetre), QString());
        // A cuboid has no listener height of its own: the version 6 row carries ListenerHeight 1,
        // and the result is still 0.
        if (shape == 4)
            QCOMPARE(object->GetListenerHeight(), 0.0);
    }

    void cuboidsOfTheOldestRoom_data()
    {
        QTest::addColumn<bool>("pair");
        QTest::addColumn<bool>("secondEnabled");
        QTest::newRow("single obstacle") << false << false;
        QTest::newRow("pair of obstacles") << true << true;
    }

    // One obstacle element can describe a pair placed symmetrically about the x axis. It is read
    // once for each box, and the flag selects the second one.
    void cuboidsOfTheOldestRoom()
    {
        QFETCH(bool, pair);
        QFETCH(bool, secondEnabled);
        const QDomElement element = ElementOf(
            QStringLiteral("<Obstacle Enabled=\"1\" Pair=\"%1\" HorizontalAngle=\"0\"><Origin x=\"5\" y=\"3\" z=\"0\"/>"
                           "<Dimensions x=\"4\" y=\"2\" z=\"1\"/></Obstacle>")
                .arg(pair ? 1 : 0));
        auto* left = Make<Cuboid>();
        auto* right = Make<Cuboid>();
        QVERIFY(left->ReadCuboid(element, false));
        // The second box reads successfully even when the element is no pair. It is then merely
        // disabled, so the return value does not tell whether it is in use.
        QVERIFY(right->ReadCuboid(element, true));
        // The element gives the centre of the obstacle, but a cuboid starts at its near end: 5 - 4
        // / 2 = 3. The second box takes the negated y.
        QVERIFY(IsClose(left->GetOrigin(), Point(3, 3, 0)));
        QVERIFY(IsClose(right->GetOrigin(), Point(3, -3, 0)));
        QVERIFY(left->GetEnabled());
        QCOMPARE(right->GetEnabled(), secondEnabled);
        // The flag has to reach the faces too, not just the box that owns them.
        QCOMPARE(right->GetPlanes().first()->GetEnabled(), secondEnabled);
        QCOMPARE(left->GetLength(), 4.0);
    }

    void commonPartOfTheElements()
    {
        auto* plane = Make<TrapezoidalPlane>();
        QVERIFY(plane->GetEnabled());
        QVERIFY(plane->GetTransparent());
        QCOMPARE(plane->GetListenerHeight(), 1.7);
        // In the stored form alpha comes first, so this opaque colour gives FF FF AA 00. Written
        // as an unsigned decimal it is 4294945280; a signed number would be negative.
        QCOMPARE(plane->GetColor(), QColor(255, 170, 0, 255));
        QVERIFY(plane->GetUniqueId() != 0);
        // Colours are stored as the unsigned 0xAARRGGBB.
        QCOMPARE(Written(*plane).attribute(QStringLiteral("Color")), QString::number(0xFFFFAA00u));
        // 0.01 is the smallest listener height, and smaller input is raised to it.
        plane->SetListenerHeight(0.005);
        QCOMPARE(plane->GetListenerHeight(), 0.01);
        // An obstacle is fixed at that smallest height and ignores the 2.0. Going back to a
        // listening plane gives the default 1.7, not a height set in between.
        plane->SetPlaneType(kelvon::Venue::Obstacle);
        plane->SetListenerHeight(2.0);
        QCOMPARE(plane->GetListenerHeight(), 0.01);
        plane->SetPlaneType(kelvon::Venue::Listening);
        QCOMPARE(plane->GetListenerHeight(), 1.7);
        plane->SetPlaneType(kelvon::Venue::HouseKeeping);
        QVERIFY(plane->GetTransparent());
        QSignalSpy geometry(plane, &RoomObject::GeometryChanged);
        // A move of less than a millimetre must not emit a signal, which spares listeners a
        // recalculation for rounding noise.
        plane->SetOrigin(Point(0.0009, 0, 0));
        QCOMPARE(geometry.count(), 0);
        plane->SetOrigin(Point(5000, 0, 0));
        QCOMPARE(plane->GetOrigin().x(), 1800.0);
        // The rotation is kept as given, not wrapped to 10, so code reading it cannot rely on a
        // range of 0 to 360.
        plane->SetRotationZ(370);
        QCOMPARE(plane->GetRotationZ(), 370.0);
    }

    // The type column holds plane types as numbers: 1 is listening, 3 early reflections and 5 a
    // positioning area. Corner heights 0.0005 apart still count as level while 0.001 does not, and
    // a rotation of just 0.1 already rules out an early-reflections area.
    void restrictionCheck_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("cornerZ");
        QTest::addColumn<double>("rotation");
        QTest::addColumn<QString>("message");
        QTest::newRow("listening is always allowed") << "triangular" << 1 << 0.0 << 0.0 << QString();
        QTest::newRow("positioning area on a triangle")
            << "triangular" << 5 << 0.0 << 0.0 << "Positioning area is only allowed for quadrangular venue elements.";
        QTest::newRow("corners 0.0005 apart") << "quadrangular" << 5 << 0.0005 << 0.0 << QString();
        QTest::newRow("corners 0.001 apart") << "quadrangular" << 5 << 0.001 << 0.0
                                             << "Positioning areas need to have the same z - value for all points.";
        QTest::newRow("rotated early-reflections area")
            << "quadrangular" << 3 << 0.0 << 0.1
            << "Due to the restrictions of an Early reflections area it cannot be set for already rotated venue "
               "elements.";
    }

    void restrictionCheck()
    {
        QFETCH(QString, shape);
        QFETCH(int, type);
        QFETCH(double, cornerZ);
        QFETCH(double, rotation);
        QFETCH(QString, message);
        RoomObject* object = shape == QLatin1String("triangular") ? static_cast<RoomObject*>(Make<TriangularPlane>())
                                                                  : static_cast<RoomObject*>(Make<TrapezoidalPlane>());
        // The corner height raises the two left corners only, which tilts the plane. It is set
        // while the plane still has its default type, before any restriction on its shape applies.
        // Triangles skip this step.
        if (auto* plane = qobject_cast<TrapezoidalPlane*>(object))
            plane->SetPoints({Point(0, 5, cornerZ), Point(10, 5, cornerZ), Point(10, -5, 0), Point(0, -5, 0)});
        object->SetRotationZ(rotation);
        // Messages of earlier tests and rows must go, because the first entry is compared below.
        // With no message, value(0) returns an empty string instead of failing, which matches the
        // rows that expect none.
        m_venue.application.m_messageBoxes.clear();
        QCOMPARE(
            object->CheckRestrictionOnVenueElement(static_cast<kelvon::Venue::PlaneType>(type)), message.isEmpty());
        QCOMPARE(m_venue.application.m_messageBoxes.value(0), message);
    }

    // The first two arguments are the centre of the rotation. Seen from (1, 2), the point (2, 2)
    // is offset by (1, 0), which a quarter turn makes (0, 1), giving (1, 3). The centre itself
    // must stay where it is.
    void rotationTransformAboutAPoint()
    {
        const QTransform transform = GeometryHelper::GetRotationZTransform(1, 2, 90);
        const QPointF mapped = transform.map(QPointF(2, 2));
        QVERIFY(std::abs(mapped.x() - 1.0) < 1e-12 && std::abs(mapped.y() - 3.0) < 1e-12);
        const QPointF fixed = transform.map(QPointF(1, 2));
        QVERIFY(std::abs(fixed.x() - 1.0) < 1e-12 && std::abs(fixed.y() - 2.0) < 1e-12);
    }

    // An angle on an axis belongs to two quadrants, and the flags settle which one. 90 counts as
    // the second quadrant, but as the first when a range ends there. 0 and 360 differ although
    // they are the same direction: without flags 0 gives the fourth and 360 the first.
    void quadrants_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<bool>("firstFlag");
        QTest::addColumn<bool>("secondFlag");
        QTest::addColumn<int>("quadrant");
        QTest::newRow("90") << 90.0 << false << false << int(GeometryHelper::Second);
        QTest::newRow("90 ending") << 90.0 << false << true << int(GeometryHelper::First);
        QTest::newRow("0") << 0.0 << false << false << int(GeometryHelper::Fourth);
        QTest::newRow("0 starting") << 0.0 << true << false << int(GeometryHelper::First);
        QTest::newRow("360 ending") << 360.0 << false << true << int(GeometryHelper::Fourth);
        QTest::newRow("360") << 360.0 << false << false << int(GeometryHelper::First);
        QTest::newRow("450") << 450.0 << false << false << int(GeometryHelper::Second);
        QTest::newRow("-10") << -10.0 << false << false << int(GeometryHelper::Fourth);
    }

    void quadrants()
    {
        QFETCH(double, angle);
        QFETCH(bool, firstFlag);
        QFETCH(bool, secondFlag);
        QFETCH(int, quadrant);
        QCOMPARE(int(GeometryHelper::GetQuadrantFromAngle(angle, firstFlag, secondFlag)), quadrant);
    }

    void angleArithmetic()
    {
        QCOMPARE(GeometryHelper::GetQuadrantLimitAngleFromAngle(360), 90.0);
        QCOMPARE(GeometryHelper::GetQuadrantLimitAngleFromAngle(-5), 90.0);
        // The distance runs in the positive direction from the first angle to the second: 350 to
        // 10 is 20, but 10 to 350 is 340. Equal angles count as a full turn, not as 0.
        QCOMPARE(GeometryHelper::GetAngleDistance(10, 10), 360.0);
        QCOMPARE(GeometryHelper::GetAngleDistance(350, 10), 20.0);
        QCOMPARE(GeometryHelper::GetAngleDistance(10, 350), 340.0);
        // Angles are folded onto the first quadrant by their distance from the x axis: 200 is 20
        // past 180, and 300 is 60 short of 360. Values above 360 are reduced first, so 450 is
        // treated as 90.
        const QList<QPair<double, double>> firstQuadrant{{100, 80}, {200, 20}, {300, 60}, {360, 0}, {450, 90}};
        for (const auto& pair : firstQuadrant)
            QCOMPARE(GeometryHelper::MapAngleToFirstQuadrant(pair.first), pair.second);
        // x = 60 lies beyond the half axis of 50, where the root would be taken of a negative
        // number. The result must be 0, not NaN.
        QCOMPARE(GeometryHelper::CalcEllipseYPosAtXPos(60, 50, 30, 2), 0.0);
        QPolygonF polygon;
        GeometryHelper::AddControlPointsToPolygon(polygon, 0, 0.005, 30, 0, 50, 30, 2);
        QVERIFY(polygon.isEmpty());
    }

    // A quarter outline runs from the end of one half axis to the end of the other.
    void superellipticOutline()
    {
        const QPolygonF quarter = GeometryHelper::CalcPolygonZ(50, 30, 4, 0, 0, 0, 90, 0);
        QVERIFY(quarter.size() > 3);
        QCOMPARE(quarter.first(), QPointF(50, 0));
        QCOMPARE(quarter.last(), QPointF(0, 30));
        // The end point is listed twice, so the number of points is not the number of distinct
        // ones.
        QCOMPARE(quarter.at(quarter.size() - 2), QPointF(0, 30));
        QVERIFY(GeometryHelper::CalcPolygonZ(50, 30, 4, 0, 0, 0, -1, 0).isEmpty());
        // A full outline has to close, but its ends come from separate calculations, hence a
        // tolerance instead of an exact comparison.
        const QPolygonF ring = GeometryHelper::CalcPolygonZ(50, 30, 4, 0, 0, 0, 360, 0);
        QVERIFY(std::abs(ring.last().x() - ring.first().x()) < 1e-9);
        QVERIFY(std::abs(ring.last().y() - ring.first().y()) < 1e-9);
    }

    void extremePointsOfAnArcSegment()
    {
        // The default segment crosses local +x, where both edges reach
        // furthest out.
        auto* arc = Make<CircularPlane>();
        // Only x of the first two corners changes, from 18.478 to 20 and from 46.194 to 50, while
        // their y stays. The results are thus limits of the extent and need not lie on the edge.
        const QList<Point> extent = GeometryHelper::GetMaxExtentPoints(*arc);
        QCOMPARE(Differences(extent,
                     {Point(20, 7.654, 0), Point(50, 19.134, 0), Point(46.194, -19.134, 0), Point(18.478, -7.654, 0)},
                     Millimetre),
            QString());
    }

    void eigenDecomposition()
    {
        // The start values are deliberately not the results, so a call that leaves them untouched
        // fails.
        double e1 = 7;
        double e2 = 7;
        // The matrix has trace 6 and determinant 8, so its eigenvalues are 3 + 1 = 4 and 3 - 1 =
        // 2, with the larger one first.
        QVERIFY(GeometryHelper::CalculateEigenValue(QMatrix(3, 1, 1, 3, 0, 0), e1, e2));
        QCOMPARE(e1, 4.0);
        QCOMPARE(e2, 2.0);
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        GeometryHelper::CalculateEigenVector(QMatrix(3, 0, 0, 1, 0, 0), 3, 1, x1, y1, x2, y2);
        QCOMPARE(QPointF(x1, y1), QPointF(1, 0));
        QCOMPARE(QPointF(x2, y2), QPointF(0, 1));
        // A rotation has complex eigenvalues: a clear failure, not NaN.
        QVERIFY(!GeometryHelper::CalculateEigenValue(QMatrix(0, -1, 1, 0, 0, 0), e1, e2));
        // Both variables still held 4 and 2 before the failed call, so the zeros show that it
        // resets them.
        QCOMPARE(e1, 0.0);
        QCOMPARE(e2, 0.0);
    }
};

// Supplies main() with a core application only, so the tests run without a display. The moc file
// is included because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_VenueShapes)
#include "tst_venueshapes.moc"
