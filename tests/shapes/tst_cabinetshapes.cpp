/*
 * Runs table-driven Qt Test checks on CabinetShapeCreator, which turns a cabinet description in
 * millimetres and degrees into lists of points in metres. Fixtures are JSON texts that Json()
 * parses into variant maps; the tests pass these to the record readers or to
 * CreateCabinetShapeData(), and call the arc, angle and scaling helpers directly with plain
 * numbers. Results are judged by geometry as well as by single corners: extents, projected areas,
 * mirror symmetry and whether the faces enclose a body. Further tables feed in zero, negative, NaN
 * and oversized values and expect empty lists or a flat grill instead. The tests share only
 * constant fixtures, so none depends on another having run.
 */
#include "Loudspeaker/Controller/CabinetShapeCreator.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

using ViewMap = CabinetShapeCreator::ViewMap;

namespace
{

// A hundredth of a millimetre, as coordinates are in metres; views() applies the same figure to
// areas in square metres. Tests that compare against exact formulas pass a much tighter value.
constexpr double Tolerance = 1e-5;

// A text whose top level is valid JSON but not an object comes back as an empty map, because
// QJsonDocument::object() is then empty.
QVariantMap Json(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // Stopping the whole run matters here: an unparsable fixture would otherwise become an empty
    // map, which looks just like the deliberate "{}" cabinets of degenerateInputs_data().
    if (error.error != QJsonParseError::NoError)
        qFatal("fixture is not JSON: %s", text.constData());
    return document.object().toVariantMap();
}

// The comparison is false as soon as either value is NaN, so a NaN result can never pass as a
// match. A tolerance of 0.0 demands equal values.
bool Near(double a, double b, double tolerance = Tolerance)
{
    return std::abs(a - b) <= tolerance;
}

// Compares axis by axis, so the tolerance spans a small cube and not a sphere. Names are ignored;
// tests that care about labels compare GetName() themselves.
bool Near(const Point& a, const Point& b, double tolerance = Tolerance)
{
    return Near(a.x(), b.x(), tolerance) && Near(a.y(), b.y(), tolerance) && Near(a.z(), b.z(), tolerance);
}

// Used in failure messages, with the label in front so that a wrong corner can be found in the
// shape.
QString Text(const Point& p)
{
    return QStringLiteral("%1(%2, %3, %4)")
        .arg(p.GetName())
        .arg(p.x(), 0, 'g', 8)
        .arg(p.y(), 0, 'g', 8)
        .arg(p.z(), 0, 'g', 8);
}

// xmin, xmax, ymin, ymax, zmin, zmax
QVector<double> Extents(const QList<Point>& points)
{
    // Each pair starts inverted, so the first point replaces both bounds. lowest() is needed for
    // the upper bounds because min() is a tiny positive number, which would beat a body lying
    // wholly at negative coordinates. An empty list leaves the pairs inverted.
    QVector<double> e{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
        std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max(),
        std::numeric_limits<double>::lowest()};
    for (const Point& p : points)
    {
        // The array lets one loop serve all three axes: y is axis 1 and so updates e[2] and e[3].
        const double c[3] = {p.x(), p.y(), p.z()};
        for (int axis = 0; axis < 3; ++axis)
        {
            e[2 * axis] = std::min(e[2 * axis], c[axis]);
            e[2 * axis + 1] = std::max(e[2 * axis + 1], c[axis]);
        }
    }
    return e;
}

// Area of a closed outline (last point joined to the first) or, with
// groupSize 4, the summed areas of a run of quadrilaterals, in the plane of
// the two chosen coordinates.
double Area(const QList<Point>& points, int groupSize, bool topView)
{
    // Both views keep x, the depth axis; only the second coordinate changes, y for the plan and z
    // for the side view.
    auto u = [](const Point& p) { return p.x(); };
    auto v = [topView](const Point& p) { return topView ? p.y() : p.z(); };
    const int size = groupSize > 0 ? groupSize : points.size();
    double total = 0.0;
    // Advances by whole groups and ignores an incomplete one at the end. Twelve points in groups
    // of 4 start at 0, 4 and 8.
    for (int start = 0; start + size <= points.size(); start += size)
    {
        double twice = 0.0;
        for (int i = 0; i < size; ++i)
        {
            const Point& a = points.at(start + i);
            const Point& b = points.at(start + (i + 1) % size);
            // Shoelace formula: the cross products of neighbouring corners add up to twice the
            // signed area. For the corners (0, 0.3), (-0.3, 0.3), (-0.3, -0.3), (0, -0.3) the
            // terms are 0.09, 0.18, 0.09 and 0, so 0.36 in all and an area of 0.18.
            twice += u(a) * v(b) - u(b) * v(a);
        }
        // The absolute value is taken per group, so quadrilaterals wound in opposite directions
        // add up and do not cancel out. Overlapping groups would be counted twice.
        total += std::abs(twice) / 2.0;
    }
    return total;
}

bool AllFinite(const ViewMap& views)
{
    // A map without views, or with empty ones, passes, so callers check keys and sizes separately.
    for (const QList<Point>& view : views)
        for (const Point& p : view)
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(p.z()))
                return false;
    return true;
}

// A surface is closed when every edge, split at the vertices that lie on it,
// is shared by exactly two faces. Repeated corners (triangles written as
// quadrilaterals, collapsed grills) are dropped first; faces with fewer than
// three distinct corners have no area and are skipped.
bool IsClosedSurface(const QList<Point>& faces, QString* problem)
{
    // Far finer than Tolerance, so that narrow faces keep their separate corners while points that
    // differ only by rounding still merge.
    const double eps = 1e-9;
    QVector<Point> vertices;
    // Gives coinciding points one shared index, adding the point when it is new. Edges are matched
    // by index later, so two faces that meet at a corner must obtain the same number for it.
    // Labels play no part.
    auto indexOf = [&](const Point& p) {
        for (int i = 0; i < vertices.size(); ++i)
            if (Near(vertices[i], p, eps))
                return i;
        vertices.append(p);
        return vertices.size() - 1;
    };
    QVector<QVector<int>> polygons;
    for (int f = 0; f + 4 <= faces.size(); f += 4)
    {
        QVector<int> polygon;
        for (int i = 0; i < 4; ++i)
        {
            const int index = indexOf(faces.at(f + i));
            // Corners with indices 4, 5, 6, 6 leave the triangle 4, 5, 6, whereas 4, 5, 5, 4
            // leaves only two corners and the face is dropped below.
            if (!polygon.contains(index))
                polygon.append(index);
        }
        if (polygon.size() >= 3)
            polygons.append(polygon);
    }

    // Maps an edge piece, written as its two vertex indices with the smaller first, to the number
    // of faces that use it.
    QMap<QPair<int, int>, int> edgeUse;
    for (const QVector<int>& polygon : polygons)
    {
        for (int i = 0; i < polygon.size(); ++i)
        {
            const Point& a = vertices[polygon[i]];
            const Point& b = vertices[polygon[(i + 1) % polygon.size()]];
            const double lx = b.x() - a.x(), ly = b.y() - a.y(), lz = b.z() - a.z();
            // Cannot be zero: the corners of a polygon have different indices, and indexOf() gives
            // those only to points more than eps apart on some axis. The division below relies on
            // this.
            const double length2 = lx * lx + ly * ly + lz * lz;
            // Each stop pairs a position along the edge, 0 at a and 1 at b, with a vertex index.
            // The ends are always present, so an edge without vertices in between yields exactly
            // one piece.
            QVector<QPair<double, int>> stops{{0.0, polygon[i]}, {1.0, polygon[(i + 1) % polygon.size()]}};
            for (int v = 0; v < vertices.size(); ++v)
            {
                const Point& p = vertices[v];
                // Projects the vertex onto the edge. On an edge from x = 0 to x = -0.3, a vertex
                // at x = -0.1 gives 0.03 / 0.09, a third of the way.
                const double s = ((p.x() - a.x()) * lx + (p.y() - a.y()) * ly + (p.z() - a.z()) * lz) / length2;
                // Leaves out the end points, which are already stops, and vertices whose
                // projection falls beyond the edge.
                if (s <= eps || s >= 1.0 - eps)
                    continue;
                // A projection inside the edge is not enough, since vertices far off to the side
                // have one too. The vertex must coincide with the point at s on the edge itself.
                if (Near(Point(a.x() + s * lx, a.y() + s * ly, a.z() + s * lz), p, eps))
                    stops.append({s, v});
            }
            // Pairs sort by their first member, the position, so neighbouring stops bound one
            // piece. Splitting is what lets one long edge meet two shorter ones: unsplit, the long
            // edge and both short ones would each count once and a closed body would be reported
            // as open.
            std::sort(stops.begin(), stops.end());
            for (int k = 0; k + 1 < stops.size(); ++k)
            {
                // Ordering the indices makes the direction of travel irrelevant, as neighbouring
                // faces may run along their common edge in opposite directions.
                const int lo = std::min(stops[k].second, stops[k + 1].second);
                const int hi = std::max(stops[k].second, stops[k + 1].second);
                ++edgeUse[qMakePair(lo, hi)];
            }
        }
    }
    for (auto it = edgeUse.constBegin(); it != edgeUse.constEnd(); ++it)
    {
        // A count of 1 marks the rim of a hole and 3 or more a surplus face. Only the first such
        // edge is reported.
        if (it.value() != 2)
        {
            *problem = QStringLiteral("edge %1 - %2 used by %3 faces")
                           .arg(Text(vertices[it.key().first]), Text(vertices[it.key().second]))
                           .arg(it.value());
            return false;
        }
    }
    // When all faces have collapsed there are no edges and the result is false, with the problem
    // text left untouched. A cabinet of size zero therefore does not count as closed.
    return !edgeUse.isEmpty();
}

// Every point has its image under the mapping among the points.
template <typename Mapping>
bool IsSymmetric(const QList<Point>& points, Mapping image)
{
    // Checks positions within the default tolerance, not which face a point belongs to or its
    // label. One direction is enough for the reflections used here, since a reflection is its own
    // inverse. An empty list counts as symmetric.
    for (const Point& p : points)
    {
        const Point q = image(p);
        if (std::none_of(points.cbegin(), points.cend(), [&](const Point& r) { return Near(q, r); }))
            return false;
    }
    return true;
}

// All fields of the record a reader fills, by name.
QMap<QString, double> ReadRecord(const QString& reader, const QVariantMap& cabinet)
{
    // The basic record comes first because the other readers take it as an argument. With the
    // reader "Basic" no branch below applies and only these fields are returned.
    const CabinetShapeBasic b = CabinetShapeCreator::CalculateShapeDataBasic(cabinet);
    QMap<QString, double> f{{"width", b.width}, {"height", b.height}, {"depth", b.depth}, {"trapInset", b.trapInset},
        {"trapAngle", b.trapAngle}};
    if (reader == "LineArray")
    {
        const CabinetShapeLineArray r = CabinetShapeCreator::CalculateShapeDataLineArray(cabinet, b);
        // The record's own depth goes in as "copiedDepth", since "depth" already holds the basic
        // value. Under the same name a reader that failed to copy the field could not be told from
        // the basic one. The monitor's "copiedWidth" works alike.
        f.insert({{"depthPocket", r.depthPocket}, {"widthPocket", r.widthPocket},
            {"widthPocketInner", r.widthPocketInner}, {"anglePocket", r.anglePocket}, {"depthRigging", r.depthRigging},
            {"depthTransition", r.depthTransition}, {"widthReduction", r.widthReduction},
            {"riggingInset", r.riggingInset}, {"transitionInset", r.transitionInset}, {"pocketInset", r.pocketInset},
            {"copiedDepth", r.depth}});
    }
    else if (reader == "CuboidTrapped")
    {
        const CabinetShapeCuboidTrapped r = CabinetShapeCreator::CalculateShapeDataCuboidTrapped(cabinet, b);
        f.insert({{"trapAngleLeft", r.trapAngleLeft}, {"trapAngleRight", r.trapAngleRight},
            {"depthToTrapLeft", r.depthToTrapLeft}, {"depthToTrapRight", r.depthToTrapRight},
            {"rearRightY", r.rearRightY}, {"rearLeftY", r.rearLeftY}});
    }
    else if (reader == "CuboidChamfered")
    {
        const CabinetShapeCuboidChamfered r = CabinetShapeCreator::CalculateShapeDataCuboidChamfered(cabinet, b);
        f.insert({{"chamferDepth", r.chamferDepth}, {"chamferHeight", r.chamferHeight}});
    }
    else if (reader == "Monitor")
    {
        const CabinetShapeMonitor r = CabinetShapeCreator::CalculateShapeDataMonitor(cabinet, b);
        f.insert({{"grillArcSections", r.grillArcSections}, {"grillRadius", r.grillRadius},
            {"grillStartAngle", r.grillStartAngle}, {"grillEndAngle", r.grillEndAngle}, {"copiedWidth", r.width}});
    }
    else if (reader == "ArcArray")
    {
        const CabinetShapeArcArray r = CabinetShapeCreator::CalculateShapeDataArcArray(cabinet, b);
        f.insert({{"depthPocket", r.depthPocket}, {"widthPocket", r.widthPocket},
            {"widthPocketInner", r.widthPocketInner}, {"anglePocket", r.anglePocket}, {"pocketInset", r.pocketInset},
            {"grillArcSections", r.grillArcSections}, {"grillFrontOffset", r.grillFrontOffset}});
    }
    return f;
}

// Cabinets of every built kind, in millimetres and degrees.
const QByteArray CuboidJson = R"({"width": 600, "height": 400, "depth": 300})";
// The trap angle is the full angle between both flanks, so each side takes 10 degrees and moves in
// by 0.3 * tan(10°), about 0.0529 m, at the rear.
const QByteArray TrapezoidJson = R"({"width": 600, "height": 400, "depth": 300, "trapAngle": 20})";
const QByteArray LineArrayJson = R"({"width": 1000, "height": 300, "depth": 450, "trapAngle": 10,
    "depthPocket": 60, "widthPocket": 376, "anglePocket": 115,
    "depthRigging": 40, "depthTransition": 20, "widthReduction": 30})";
// Must stay equal to LineArrayJson except for width and height, which are swapped;
// standingLineArrayIsTurnedLyingOne() depends on it.
const QByteArray LineArrayStandingJson = R"({"width": 300, "height": 1000, "depth": 450, "trapAngle": 10,
    "depthPocket": 60, "widthPocket": 376, "anglePocket": 115,
    "depthRigging": 40, "depthTransition": 20, "widthReduction": 30})";
// Left and right differ in both angle and depth, so a mix-up of the two sides changes the expected
// numbers.
const QByteArray TrappedJson = R"({"width": 400, "height": 600, "depth": 350, "trapAngleLeft": 30,
    "trapAngleRight": 45, "depthToTrapLeft": 200, "depthToTrapRight": 250})";
// The cut takes 100 mm off the depth at the bottom and 150 mm off the height at the rear, leaving
// 200 mm and 250 mm.
const QByteArray ChamferedJson = R"({"width": 500, "height": 400, "depth": 300,
    "chamferDepth": 100, "chamferHeight": 150})";
const QByteArray ChamferedTrapezoidJson = R"({"width": 500, "height": 400, "depth": 300, "trapAngle": 20,
    "chamferDepth": 100, "chamferHeight": 150})";
// The arc spans 15 degrees in six sections, that is 2.5 degrees per section.
const QByteArray MonitorJson = R"({"width": 580, "height": 363, "depth": 505, "grillArcSections": 6,
    "grillRadius": 2290, "grillStartAngle": 50, "grillEndAngle": 65})";
const QByteArray ArcArrayJson = R"({"width": 700, "height": 331.06, "depth": 340, "trapAngle": 40.5,
    "grillArcSections": 5, "grillFrontOffset": 15, "depthPocket": 50, "widthPocket": 300, "anglePocket": 95.2})";
const QByteArray ArcArrayStandingJson = R"({"width": 331.06, "height": 700, "depth": 340, "trapAngle": 40.5,
    "grillArcSections": 5, "grillFrontOffset": 15, "depthPocket": 50, "widthPocket": 300, "anglePocket": 95.2})";

} // namespace

// Qt Test runs the private slots as tests, except that a slot whose name ends in _data fills the
// table for the slot without the suffix, which then runs once per row. The slots without a table
// compare two complete shapes with each other. A new test must be declared under private slots to
// be run at all.
class TestCabinetShapes : public QObject
{
    Q_OBJECT

private slots:
    void readers_data();
    void readers();
    void views_data();
    void views();
    void cornerPoints_data();
    void cornerPoints();
    void standingLineArrayIsTurnedLyingOne();
    void arcCoordinates_data();
    void arcCoordinates();
    void trapAngleDivision_data();
    void trapAngleDivision();
    void normalize_data();
    void normalize();
    void bentGrill_data();
    void bentGrill();
    void degenerateInputs_data();
    void degenerateInputs();
    void arbitrary_data();
    void arbitrary();
    void unknownKind_data();
    void unknownKind();
    void cuboidWithTrapAngleIsTrapezoidal();
};

// Expected values are written as formulas in metres with the fixture numbers filled in, so a row
// shows which inputs a field is derived from.
void TestCabinetShapes::readers_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("expected");

    QTest::newRow("millimetres become metres") << "Basic" << QByteArray(R"({"width": 600})") << "width" << 0.6;
    QTest::newRow("trap inset is depth times tan of half the angle")
        << "Basic" << TrapezoidJson << "trapInset" << 0.3 * std::tan(10.0 / 180.0 * M_PI);
    QTest::newRow("absent trap angle gives no inset") << "Basic" << CuboidJson << "trapInset" << 0.0;
    QTest::newRow("text that is not a number reads as 0")
        << "Basic" << QByteArray(R"({"width": "wide"})") << "width" << 0.0;
    // Looks at the derived inset and not at the depth: a NaN depth would carry through the
    // multiplication, while a depth of 0 gives 0 * tan(10°) = 0.
    QTest::newRow("non-finite text reads as 0")
        << "Basic" << QByteArray(R"({"depth": "nan", "trapAngle": 20})") << "trapInset" << 0.0;
    QTest::newRow("numeric text converts") << "Basic" << QByteArray(R"({"height": "250"})") << "height" << 0.25;

    // The walls slant by the pocket angle minus 90 degrees, so at 90 the inner and outer widths
    // agree.
    QTest::newRow("right-angled pocket keeps its width")
        << "LineArray" << QByteArray(R"({"anglePocket": 90, "depthPocket": 60, "widthPocket": 375.98})")
        << "widthPocketInner" << 0.37598;
    // The slant is 115 - 90 = 25 degrees and acts on both walls: 0.37598 - 2 * 0.06 * 0.4663
    // leaves about 0.3200 m.
    QTest::newRow("slanted pocket narrows inwards")
        << "LineArray" << QByteArray(R"({"anglePocket": 115, "depthPocket": 60, "widthPocket": 375.98})")
        << "widthPocketInner" << 0.37598 - 2.0 * 0.06 * std::tan(25.0 / 180.0 * M_PI);
    QTest::newRow("rigging inset") << "LineArray" << LineArrayJson << "riggingInset"
                                   << 0.04 * std::tan(5.0 / 180.0 * M_PI);
    // The 0.06 is rigging depth plus transition depth, 0.04 + 0.02: this inset is measured over
    // both stretches, not over the transition alone.
    QTest::newRow("transition inset") << "LineArray" << LineArrayJson << "transitionInset"
                                      << 0.06 * std::tan(5.0 / 180.0 * M_PI);
    // The 0.39 is the distance to the pocket floor, depth minus rigging and transition or, with
    // the same numbers, depth minus pocket depth: 0.45 - 0.06.
    QTest::newRow("pocket inset") << "LineArray" << LineArrayJson << "pocketInset"
                                  << 0.39 * std::tan(5.0 / 180.0 * M_PI);
    QTest::newRow("basic fields are copied") << "LineArray" << LineArrayJson << "copiedDepth" << 0.45;

    // Half the width less what the bevel takes away. It runs over the last 0.35 - 0.25 = 0.1 m,
    // and tan(45°) is 1, so 0.1 m remains.
    QTest::newRow("bevel rear y right") << "CuboidTrapped" << TrappedJson << "rearRightY"
                                        << 0.2 - 0.1 * std::tan(45.0 / 180.0 * M_PI);
    // The left flank lies at negative y, so its bevel moves the rear corner up towards zero: 0.15
    // * 0.5774 - 0.2 is about -0.1134 m.
    QTest::newRow("bevel rear y left") << "CuboidTrapped" << TrappedJson << "rearLeftY"
                                       << 0.15 * std::tan(30.0 / 180.0 * M_PI) - 0.2;
    // The expected value is the right-hand formula with its sign turned, which ties the two sides
    // to each other.
    QTest::newRow("equal bevels are mirror images")
        << "CuboidTrapped" << QByteArray(R"({"width": 400, "depth": 350, "trapAngleLeft": 20, "trapAngleRight": 20,
                          "depthToTrapLeft": 200, "depthToTrapRight": 200})")
        << "rearLeftY" << -(0.2 - 0.15 * std::tan(20.0 / 180.0 * M_PI));

    QTest::newRow("chamfer depth") << "CuboidChamfered" << ChamferedJson << "chamferDepth" << 0.1;
    QTest::newRow("chamfer height") << "CuboidChamfered" << ChamferedJson << "chamferHeight" << 0.15;

    // Counts and angles must escape the division by 1000 that lengths undergo; this row and the
    // end angle below would show it.
    QTest::newRow("grill sections are a count") << "Monitor" << MonitorJson << "grillArcSections" << 6.0;
    QTest::newRow("grill radius in metres") << "Monitor" << MonitorJson << "grillRadius" << 2.29;
    QTest::newRow("grill angles stay in degrees") << "Monitor" << MonitorJson << "grillEndAngle" << 65.0;
    QTest::newRow("monitor copies basic fields") << "Monitor" << MonitorJson << "copiedWidth" << 0.58;

    QTest::newRow("arc-array pocket inner width")
        << "ArcArray" << ArcArrayJson << "widthPocketInner" << 0.3 - 2.0 * 0.05 * std::tan(5.2 / 180.0 * M_PI);
    // Uses the depth in front of the pocket, 0.34 - 0.05, and half of the 40.5 degrees.
    QTest::newRow("arc-array pocket inset")
        << "ArcArray" << ArcArrayJson << "pocketInset" << 0.29 * std::tan(20.25 / 180.0 * M_PI);
    QTest::newRow("grill front offset") << "ArcArray" << ArcArrayJson << "grillFrontOffset" << 0.015;
}

void TestCabinetShapes::readers()
{
    QFETCH(QString, reader);
    QFETCH(QByteArray, json);
    QFETCH(QString, field);
    QFETCH(double, expected);

    const QMap<QString, double> record = ReadRecord(reader, Json(json));
    // Needed before the comparison, because QMap::value() returns 0 for an absent name and a
    // misspelt field would then pass in rows that expect 0.
    QVERIFY2(record.contains(field), qPrintable(field));
    QVERIFY2(Near(record.value(field), expected, 1e-9),
        qPrintable(QStringLiteral("%1 = %2, expected %3")
                       .arg(field)
                       .arg(record.value(field), 0, 'g', 12)
                       .arg(expected, 0, 'g', 12)));
}

void TestCabinetShapes::views_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("count3d");
    QTest::addColumn<int>("countTop");
    QTest::addColumn<int>("countSide");
    QTest::addColumn<int>("topGroup"); // 0: one closed outline, 4: a run of quadrilaterals
    QTest::addColumn<int>("sideGroup");
    QTest::addColumn<QVector<double>>("extents"); // of "3D": xmin, xmax, ymin, ymax, zmin, zmax
    QTest::addColumn<double>("topArea");
    QTest::addColumn<double>("sideArea");
    QTest::addColumn<bool>("symmetricY"); // mirror image across y = 0
    QTest::addColumn<bool>("symmetricZ"); // mirror image across the horizontal mid-plane

    // Inset at the rear on one side. A trapezoid that loses t on both sides has the mean width w -
    // t, hence the factors (0.6 - tTrap) and (0.4 - tTrap) below.
    const double tTrap = 0.3 * std::tan(10.0 / 180.0 * M_PI);
    const double tLine = 0.45 * std::tan(5.0 / 180.0 * M_PI);
    // Triangle cut away by the left bevel: its length is 0.35 - 0.2 = 0.15 m and its width 0.15 *
    // tan(30°), giving about 0.0065 square metres.
    const double bevelLeft = 0.5 * 0.15 * 0.15 * std::tan(30.0 / 180.0 * M_PI);
    // The full rectangle less the pocket, a trapezoid 0.05 deep with an outer width of 0.3 and an
    // inner width of about 0.2909. That gives 0.238 - 0.01477, about 0.2232.
    const double arcTop = 0.7 * 0.34 - 0.05 * (0.3 + 0.3 - 0.1 * std::tan(5.2 / 180.0 * M_PI)) / 2.0;

    // Shows the coordinate frame: the front plane is x = 0 and the body extends to minus the
    // depth, y is centred on the cabinet, and z runs down from 0 at the top.
    QTest::newRow("Cuboid") << "Cuboid" << CuboidJson << 24 << 4 << 4 << 0 << 0
                            << QVector<double>{-0.3, 0, -0.3, 0.3, -0.4, 0} << 0.18 << 0.12 << true << true;
    QTest::newRow("Trapezoidal narrows in the plan")
        << "Trapezoidal" << TrapezoidJson << 24 << 4 << 4 << 0 << 0 << QVector<double>{-0.3, 0, -0.3, 0.3, -0.4, 0}
        << 0.3 * (0.6 - tTrap) << 0.12 << true << true;
    // The same cabinet with the taper moved from width to height: now the plan is the full
    // rectangle and the side view is the trapezoid.
    QTest::newRow("Trapezoidal lying narrows in the side view")
        << "Trapezoidal lying" << TrapezoidJson << 24 << 4 << 4 << 0 << 0
        << QVector<double>{-0.3, 0, -0.3, 0.3, -0.4, 0} << 0.18 << 0.3 * (0.4 - tTrap) << true << true;
    QTest::newRow("LineArray") << "LineArray" << LineArrayJson << 88 << 4 << 4 << 0 << 0
                               << QVector<double>{-0.45, 0, -0.5, 0.5, -0.3, 0} << 0.45 << 0.45 * (0.3 - tLine) << true
                               << true;
    QTest::newRow("LineArray standing") << "LineArray standing" << LineArrayStandingJson << 88 << 4 << 4 << 0 << 0
                                        << QVector<double>{-0.45, 0, -0.15, 0.15, -1.0, 0} << 0.45 * (0.3 - tLine)
                                        << 0.45 << true << true;
    // The right bevel removes 0.5 * 0.1 * 0.1 * tan(45°) = 0.005, the left one bevelLeft. As they
    // differ, the mirror test across y = 0 has to fail. The plan is two quadrilaterals of four
    // points.
    QTest::newRow("Cuboid trapped bevels differ")
        << "Cuboid trapped" << TrappedJson << 40 << 8 << 4 << 4 << 0 << QVector<double>{-0.35, 0, -0.2, 0.2, -0.6, 0}
        << 0.14 - 0.005 - bevelLeft << 0.21 << false << true;
    // The side outline has five corners, as the cut replaces one corner by two. Its area loses a
    // triangle of 0.1 by 0.15, leaving 0.1125. Only the bottom is cut, so top and bottom are no
    // mirror images.
    QTest::newRow("Cuboid chamfered") << "Cuboid chamfered" << ChamferedJson << 36 << 4 << 5 << 0 << 0
                                      << QVector<double>{-0.3, 0, -0.25, 0.25, -0.4, 0} << 0.15
                                      << 0.12 - 0.1 * 0.15 / 2.0 << true << false;
    QTest::newRow("Cuboid chamfered on a trapezoid") << "Cuboid chamfered" << ChamferedTrapezoidJson << 36 << 4 << 5
                                                     << 0 << 0 << QVector<double>{-0.3, 0, -0.25, 0.25, -0.4, 0}
                                                     << 0.3 * (0.5 - tTrap) << 0.12 - 0.1 * 0.15 / 2.0 << true << false;
    // Here z starts at 0 on the floor and rises to the height, while the other shapes in this
    // table hang below z = 0.
    QTest::newRow("Monitor stands on the floor")
        << "Monitor" << MonitorJson << 76 << 4 << 4 << 0 << 0 << QVector<double>{-0.505, 0, -0.29, 0.29, 0, 0.363}
        << 0.58 * 0.505 << 0.0860562083 << true << false;
    // The largest x equals the grill front offset of 15 mm. The plan, three quadrilaterals, omits
    // the bulge and so has the area of the body without the grill.
    QTest::newRow("ArcArray grill bulges forwards")
        << "ArcArray" << ArcArrayJson << 104 << 12 << 8 << 4 << 0
        << QVector<double>{-0.34, 0.015, -0.35, 0.35, -0.33106, 0} << arcTop << 0.0732324100 << true << false;
    // Width and height have changed places, so the bulge shows in the plan, an outline of eight
    // points, and the pocket in the side view, which takes over the area arcTop.
    QTest::newRow("ArcArray standing") << "ArcArray standing" << ArcArrayStandingJson << 104 << 8 << 12 << 0 << 4
                                       << QVector<double>{-0.34, 0.015, -0.16553, 0.16553, -0.7, 0} << 0.0732370693
                                       << arcTop << true << true;
}

void TestCabinetShapes::views()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, json);
    QFETCH(int, count3d);
    QFETCH(int, countTop);
    QFETCH(int, countSide);
    QFETCH(int, topGroup);
    QFETCH(int, sideGroup);
    QFETCH(QVector<double>, extents);
    QFETCH(double, topArea);
    QFETCH(double, sideArea);
    QFETCH(bool, symmetricY);
    QFETCH(bool, symmetricZ);

    const ViewMap views = CabinetShapeCreator::CreateCabinetShapeData(Json(json), kind);
    // QMap keeps its keys sorted, and digits sort before letters, hence this order. Comparing the
    // whole list also rejects surplus views.
    QCOMPARE(views.keys(), QStringList({"3D", "side", "top"}));
    const QList<Point> faces = views.value("3D");
    const QList<Point> top = views.value("top");
    const QList<Point> side = views.value("side");
    // The counts come before the geometry because a failed QCOMPARE leaves the function, so what
    // follows can rely on these sizes. For "3D" they are four per face: 24 points are 6 faces.
    QCOMPARE(faces.size(), count3d);
    QCOMPARE(top.size(), countTop);
    QCOMPARE(side.size(), countSide);
    QVERIFY(AllFinite(views));

    const QVector<double> actual = Extents(faces);
    for (int i = 0; i < 6; ++i)
        QVERIFY2(Near(actual[i], extents[i]),
            qPrintable(QStringLiteral("extent %1 is %2, expected %3").arg(i).arg(actual[i]).arg(extents[i])));

    // Exact zeros are demanded, not small values: a projection has its dropped coordinate set to
    // 0, so a remnant of the real height would be an error.
    QVERIFY(std::all_of(top.cbegin(), top.cend(), [](const Point& p) { return p.z() == 0.0; }));
    QVERIFY(std::all_of(side.cbegin(), side.cend(), [](const Point& p) { return p.y() == 0.0; }));
    QVERIFY2(Near(Area(top, topGroup, true), topArea), qPrintable(QString::number(Area(top, topGroup, true), 'g', 10)));
    QVERIFY2(Near(Area(side, sideGroup, false), sideArea),
        qPrintable(QString::number(Area(side, sideGroup, false), 'g', 10)));

    QString problem;
    QVERIFY2(IsClosedSurface(faces, &problem), qPrintable(problem));

    // Half-way between the z extents, -0.2 for the 400 mm box. Mirroring maps z to 2 * zMid - z,
    // so 0 goes to -0.4 and back.
    const double zMid = (extents[4] + extents[5]) / 2.0;
    // Both outcomes are asserted: a shape expected to be lopsided fails if it turns out symmetric,
    // which would show that an asymmetric input had been ignored.
    QCOMPARE(IsSymmetric(faces, [](const Point& p) { return Point(p.x(), -p.y(), p.z()); }), symmetricY);
    QCOMPARE(
        IsSymmetric(faces, [zMid](const Point& p) { return Point(p.x(), p.y(), 2.0 * zMid - p.z()); }), symmetricZ);
    if (symmetricY && topGroup == 0)
        QVERIFY(IsSymmetric(top, [](const Point& p) { return Point(p.x(), -p.y(), p.z()); }));

    // Corners carry their labels into "3D"; projections carry none.
    QVERIFY(QRegularExpression("^P\\d+$").match(faces.first().GetName()).hasMatch());
    QVERIFY(std::all_of(top.cbegin(), top.cend(), [](const Point& p) { return p.GetName().isEmpty(); }));
    QVERIFY(std::all_of(side.cbegin(), side.cend(), [](const Point& p) { return p.GetName().isEmpty(); }));
}

// In "3D" an index is 4 * face + corner, both counted from zero: 4 * 3 + 1 is the second corner of
// the fourth face. In an outline it is simply the position.
void TestCabinetShapes::cornerPoints_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("index");
    QTest::addColumn<Point>("expected");

    // Half of 90 degrees has the tangent 1, so the inset equals the depth of 0.3 m, exactly half
    // the width.
    const QByteArray box90 = R"({"width": 600, "height": 400, "depth": 300, "trapAngle": 90})";
    QTest::newRow("box first face runs along the positive-y flank, corner 3")
        << "Cuboid" << CuboidJson << "3D" << 2 << Point(-0.3, 0.3, -0.4);
    QTest::newRow("box first face, corner 4") << "Cuboid" << CuboidJson << "3D" << 3 << Point(0, 0.3, -0.4);
    QTest::newRow("trap angle 90 closes the rear face") << "Trapezoidal" << box90 << "top" << 1 << Point(-0.3, 0, 0);
    QTest::newRow("trap angle 90 meets in the middle") << "Trapezoidal" << box90 << "top" << 2 << Point(-0.3, 0, 0);
    // The height of 0.4 is less than two insets of 0.3, so the rear edges pass each other: the
    // upper one lands at -0.3 and the lower one at -0.4 + 0.3 = -0.1. The pair of rows pins that
    // the inset is not limited.
    QTest::newRow("lying trapezoid 90, rear top")
        << "Trapezoidal lying" << box90 << "side" << 1 << Point(-0.3, 0, -0.3);
    QTest::newRow("lying trapezoid 90, rear bottom")
        << "Trapezoidal lying" << box90 << "side" << 2 << Point(-0.3, 0, -0.1);
    QTest::newRow("lying trapezoid keeps a rectangular plan")
        << "Trapezoidal lying" << box90 << "top" << 2 << Point(-0.3, -0.3, 0);

    // Without pocket keys the pocket has width and depth 0, so its corner P5 falls on y = 0, while
    // the taper of 5 degrees over the full depth still applies.
    const QByteArray plainArray = R"({"width": 1000, "height": 300, "depth": 450, "trapAngle": 10})";
    QTest::newRow("line array without recess: P5 on the centre line")
        << "LineArray" << plainArray << "3D" << 4 * 3 + 1 << Point(-0.45, 0, -0.45 * std::tan(5.0 / 180 * M_PI));
    QTest::newRow("line array without recess: top still the full rectangle")
        << "LineArray" << plainArray << "top" << 2 << Point(-0.45, -0.5, 0);

    // Both bevels begin at the full depth, so their length is 0 and the angles of 30 and 45
    // degrees have no effect. Coinciding corners remain in the list, which keeps the indices
    // unchanged.
    const QByteArray unbevelled = R"({"width": 400, "height": 600, "depth": 350, "trapAngleLeft": 30,
        "trapAngleRight": 45, "depthToTrapLeft": 350, "depthToTrapRight": 350})";
    QTest::newRow("bevels starting at the rear: P3 is P2")
        << "Cuboid trapped" << unbevelled << "3D" << 5 << Point(-0.35, 0.2, 0);
    QTest::newRow("bevels starting at the rear: P4 is P5")
        << "Cuboid trapped" << unbevelled << "3D" << 4 * 2 + 1 << Point(-0.35, -0.2, 0);

    const QByteArray noChamfer = R"({"width": 500, "height": 400, "depth": 300})";
    QTest::newRow("no chamfer: P26 falls on the bottom rear corner")
        << "Cuboid chamfered" << noChamfer << "3D" << 6 << Point(-0.3, 0.25, -0.4);
    // The cut meets the rear at 0.4 - 0.15 = 0.25 below the top; the next row has it meet the
    // bottom at 0.3 - 0.1 = 0.2 behind the front.
    QTest::newRow("chamfer side view") << "Cuboid chamfered" << ChamferedJson << "side" << 2 << Point(-0.3, 0, -0.25);
    QTest::newRow("chamfer meets the bottom")
        << "Cuboid chamfered" << ChamferedJson << "side" << 3 << Point(-0.2, 0, -0.4);

    // The plan sets z to 0; the next row finds the same corner in "3D" at its real height, a ninth
    // of the cabinet's height.
    QTest::newRow("monitor front edge P1") << "Monitor" << MonitorJson << "top" << 0 << Point(0, 0.29, 0);
    QTest::newRow("monitor P1 in 3D") << "Monitor" << MonitorJson << "3D" << 4 * 4 + 2 << Point(0, 0.29, 0.363 / 9);
    QTest::newRow("monitor grill point G4")
        << "Monitor" << MonitorJson << "3D" << 2 << Point(-0.326983626, 0.29, 0.269289733);
    QTest::newRow("monitor rear top P2") << "Monitor" << MonitorJson << "3D" << 1 << Point(-0.505, 0.29, 0.363);

    // P21 to P24 are the second corners of the first four faces. Their heights fall in even steps
    // of about 0.0667 m, so P23 at -0.1986 is not the mirror image of P22, which would be -0.1991.
    // This agrees with the symmetricZ value of false for "ArcArray" in views_data().
    QTest::newRow("arc array P21") << "ArcArray" << ArcArrayJson << "3D" << 1
                                   << Point(0.0099767876, 0.35, -0.0652851008);
    QTest::newRow("arc array P22") << "ArcArray" << ArcArrayJson << "3D" << 5 << Point(0.015, 0.35, -0.1319599052);
    QTest::newRow("arc array P23") << "ArcArray" << ArcArrayJson << "3D" << 9 << Point(0.015, 0.35, -0.1986347097);
    QTest::newRow("arc array P24") << "ArcArray" << ArcArrayJson << "3D" << 13
                                   << Point(0.0099767876, 0.35, -0.2653095141);
    // The standing shape uses the same curve with z turned into y by adding half the width:
    // -0.0652851 + 0.16553 = 0.1002449.
    QTest::newRow("standing arc array P8")
        << "ArcArray standing" << ArcArrayStandingJson << "top" << 7 << Point(0.0099767876, 0.1002448992, 0);
    QTest::newRow("standing arc array P7")
        << "ArcArray standing" << ArcArrayStandingJson << "top" << 6 << Point(0.015, 0.0335700948, 0);
    QTest::newRow("standing arc array P5 mirrors P8")
        << "ArcArray standing" << ArcArrayStandingJson << "top" << 4 << Point(0.0099767876, -0.1002448992, 0);
}

void TestCabinetShapes::cornerPoints()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, json);
    QFETCH(QString, view);
    QFETCH(int, index);
    QFETCH(Point, expected);

    const QList<Point> points = CabinetShapeCreator::CreateCabinetShapeData(Json(json), kind).value(view);
    // An absent view yields an empty list from value(), so this check also catches a wrong view
    // name before at() is called.
    QVERIFY(index < points.size());
    QVERIFY2(Near(points.at(index), expected, 1e-8), qPrintable(Text(points.at(index))));
}

void TestCabinetShapes::standingLineArrayIsTurnedLyingOne()
{
    // The standing cabinet is the lying one turned about the depth axis:
    // lying Pi = (x, y, z) is standing Pi = (x, z + ws/2, y - hs/2), where the
    // standing JSON gives width ws and height hs swapped.
    const QVariantMap standingJson = Json(LineArrayStandingJson);
    const QVariantMap lyingJson = Json(LineArrayJson);
    // In metres, and bound to the 300 and 1000 mm of LineArrayStandingJson; a change of the
    // fixture has to be repeated here.
    const double ws = 0.3;
    const double hs = 1.0;
    const QList<Point> standing = CabinetShapeCreator::CreateCabinetShapeData(standingJson, "LineArray standing")["3D"];
    const QList<Point> lying = CabinetShapeCreator::CreateCabinetShapeData(lyingJson, "LineArray")["3D"];
    QCOMPARE(standing.size(), lying.size());

    // A corner shared by several faces occurs several times under one name; later entries replace
    // earlier ones, which is harmless only while equal names mean equal positions.
    QMap<QString, Point> lyingByName;
    for (const Point& p : lying)
        lyingByName.insert(p.GetName(), p);
    // The 88 points must reduce to 24 labels. With fewer, different corners would share a name and
    // the lookup below would compare the wrong ones.
    QCOMPARE(lyingByName.size(), 24);
    for (const Point& s : standing)
    {
        const Point l = lyingByName.value(s.GetName());
        // For example, the lying corner (0, 0.5, 0) must appear at (0, 0.15, 0), and (0, -0.5,
        // -0.3) at (0, -0.15, -1). The order of points may differ between the shapes, as they are
        // matched by name.
        QVERIFY2(
            Near(s, Point(l.x(), l.z() + ws / 2.0, l.y() - hs / 2.0), 1e-12), qPrintable(Text(s) + " vs " + Text(l)));
    }
}

void TestCabinetShapes::arcCoordinates_data()
{
    QTest::addColumn<double>("sections");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("startAngle");
    QTest::addColumn<double>("endAngle");
    QTest::addColumn<int>("count");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("six sections give six points") << 6.0 << 2.29 << 50.0 << 65.0 << 6;
    // Points exist for k = 0, 1 and 2, the whole numbers below 2.5. The step is 90 / 2.5 = 36
    // degrees, so the last point lies at 72.
    QTest::newRow("a fractional section adds a point") << 2.5 << 1.0 << 0.0 << 90.0 << 3;
    QTest::newRow("start after end") << 6.0 << 2.29 << 65.0 << 50.0 << 0;
    QTest::newRow("radius 0") << 6.0 << 0.0 << 50.0 << 65.0 << 0;
    QTest::newRow("end beyond 360") << 6.0 << 2.29 << 50.0 << 361.0 << 0;
    QTest::newRow("negative start") << 6.0 << 2.29 << -10.0 << 65.0 << 0;
    QTest::newRow("no sections") << 0.0 << 2.29 << 50.0 << 65.0 << 0;
    // NaN has rows of its own because ordinary comparisons with it are false, so a test such as
    // "sections <= 0" would let it through.
    QTest::newRow("NaN sections") << nan << 2.29 << 50.0 << 65.0 << 0;
    QTest::newRow("NaN end angle") << 6.0 << 2.29 << 50.0 << nan << 0;
    QTest::newRow("more sections than any grill has") << 1e9 << 2.29 << 50.0 << 65.0 << 0;
    // Pins the limit as inclusive, and 360 as a permitted end angle; the row above and the one
    // with 361 lie outside. Using the constant keeps the row valid if the limit changes.
    QTest::newRow("the largest count allowed")
        << double(CabinetShapeCreator::MaxGrillPoints) << 1.0 << 0.0 << 360.0 << CabinetShapeCreator::MaxGrillPoints;
}

void TestCabinetShapes::arcCoordinates()
{
    QFETCH(double, sections);
    QFETCH(double, radius);
    QFETCH(double, startAngle);
    QFETCH(double, endAngle);
    QFETCH(int, count);

    const QVector<Point> arc = CabinetShapeCreator::CalculateArcCoordinates(sections, radius, startAngle, endAngle);
    QCOMPARE(arc.size(), count);
    // The rejected rows have no first point to look at, and some would make the step below NaN or
    // divide by 0.
    if (count == 0)
        return;
    // Point k lies at startAngle + k * step; endAngle itself is not reached.
    const double step = (endAngle - startAngle) / sections;
    for (int k = 0; k < arc.size(); ++k)
    {
        const double theta = (startAngle + k * step) / 180.0 * M_PI;
        QVERIFY(Near(arc[k], Point(radius * std::cos(theta), 0, radius * std::sin(theta)), 1e-12));
        QVERIFY(arc[k].GetName().isEmpty());
    }
    // A check with written-out decimals, independent of the formula in the loop: 2.29 * cos(50°)
    // and 2.29 * sin(50°).
    if (sections == 6.0)
        QVERIFY(Near(arc.first(), Point(1.47198363, 0, 1.75424177), 1e-8));
}

void TestCabinetShapes::trapAngleDivision_data()
{
    QTest::addColumn<double>("angleStep");
    QTest::addColumn<double>("trapAngle");
    QTest::addColumn<QVector<double>>("degrees");

    // Starts at 3.375 and adds 6.75 each time. The next value, 23.625, exceeds half the trap
    // angle, 20.25, where the division ends.
    QTest::newRow("odd multiples of half a step") << 6.75 << 40.5 << QVector<double>{3.375, 10.125, 16.875};
    QTest::newRow("half the trap angle is included") << 13.5 << 40.5 << QVector<double>{6.75, 20.25};
    QTest::newRow("step larger than the trap angle") << 10.0 << 5.0 << QVector<double>{};
    // This and the following rows are inputs with which a loop adding the step would not arrive at
    // its bound: a step of 0 stands still, a negative one moves away, and comparisons with NaN are
    // meaningless. An empty list is expected, not merely termination.
    QTest::newRow("step 0 (trap angle 0) stops at once") << 0.0 << 0.0 << QVector<double>{};
    QTest::newRow("step 0 with a trap angle stops at once") << 0.0 << 40.5 << QVector<double>{};
    QTest::newRow("negative step stops at once") << -13.5 << 40.5 << QVector<double>{};
    QTest::newRow("NaN step") << std::numeric_limits<double>::quiet_NaN() << 40.5 << QVector<double>{};
    QTest::newRow("infinite trap angle is refused")
        << 1.0 << std::numeric_limits<double>::infinity() << QVector<double>{};
    QTest::newRow("a step too small for the running sum is refused") << 1e-300 << 40.5 << QVector<double>{};
}

void TestCabinetShapes::trapAngleDivision()
{
    QFETCH(double, angleStep);
    QFETCH(double, trapAngle);
    QFETCH(QVector<double>, degrees);

    const QVector<double> angles = CabinetShapeCreator::DivideTrapAngleByAngleStep(angleStep, trapAngle);
    QCOMPARE(angles.size(), degrees.size());
    // The table is in degrees for legibility, but the function returns radians.
    for (int i = 0; i < angles.size(); ++i)
        QVERIFY(Near(angles[i], degrees[i] / 180.0 * M_PI, 1e-12));
}

void TestCabinetShapes::normalize_data()
{
    QTest::addColumn<bool>("xAxis");
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<double>("span");
    QTest::addColumn<QVector<double>>("expected");

    // Subtracts the minimum and scales by span / (maximum - minimum): with 1 and 3 as bounds, 2
    // becomes 0.5 * 10 = 5. The order of the values is kept.
    QTest::newRow("x: smallest to 0, largest to span")
        << true << QVector<double>{3, 1, 2} << 10.0 << QVector<double>{10, 0, 5};
    QTest::newRow("x: empty stays empty") << true << QVector<double>{} << 10.0 << QVector<double>{};
    // Minimum and maximum coincide here, so the scaling would divide 0 by 0.
    QTest::newRow("x: one value maps to 0, not NaN") << true << QVector<double>{0.7} << 10.0 << QVector<double>{0};
    QTest::newRow("x: equal values map to 0") << true << QVector<double>{2, 2} << 10.0 << QVector<double>{0, 0};
    // Unlike x, z is scaled by the largest value only, not by the range: 0.5 / 1 * 1 - 1 = -0.5.
    // The smallest input thus reaches minus half the span only if it is 0.
    QTest::newRow("z: largest to 0, zero to minus half the span")
        << false << QVector<double>{0.5, 1} << 2.0 << QVector<double>{-0.5, 0};
    QTest::newRow("z: zero input to minus half the span")
        << false << QVector<double>{0, 4} << 3.0 << QVector<double>{-1.5, 0};
    QTest::newRow("z: largest value 0 maps to 0, not NaN")
        << false << QVector<double>{0, 0} << 2.0 << QVector<double>{0, 0};
    QTest::newRow("z: empty stays empty") << false << QVector<double>{} << 2.0 << QVector<double>{};
}

void TestCabinetShapes::normalize()
{
    QFETCH(bool, xAxis);
    QFETCH(QVector<double>, values);
    QFETCH(double, span);
    QFETCH(QVector<double>, expected);

    const QVector<double> result = xAxis ? CabinetShapeCreator::NormalizeXValues(values, span)
                                         : CabinetShapeCreator::NormalizeZValues(values, span);
    QCOMPARE(result.size(), expected.size());
    for (int i = 0; i < result.size(); ++i)
        QVERIFY2(Near(result[i], expected[i], 1e-12), qPrintable(QString::number(result[i])));
}

void TestCabinetShapes::bentGrill_data()
{
    QTest::addColumn<double>("sections");
    QTest::addColumn<double>("xSpan");
    QTest::addColumn<double>("zSpan");
    QTest::addColumn<double>("trapAngle");
    QTest::addColumn<QVector<Point>>("expected");

    // The numbers correspond to a step of trapAngle / (sections + 1) = 6.75 degrees and so to the
    // angles 3.375, 10.125 and 16.875. Their cosines are spread over the x span and their sines
    // scaled to half the z span. The points run from the middle of the grill, where it bulges
    // most, to its upper edge at the origin.
    QTest::newRow("five sections over 40.5 degrees")
        << 5.0 << 0.015 << 0.33106 << 40.5
        << QVector<Point>{Point(0.015, 0, -0.1319599052), Point(0.0099767876, 0, -0.0652851008), Point(0, 0, 0)};
    // cos and sin of 10 and 30 degrees, normalised by hand.
    QTest::newRow("two sections over 60 degrees")
        << 2.0 << 1.0 << 2.0 << 60.0 << QVector<Point>{Point(1, 0, std::sin(M_PI / 18) / 0.5 - 1.0), Point(0, 0, 0)};
    // A single point is both the smallest and the largest value, so both scalings send it to 0.
    QTest::newRow("one section leaves one point at the origin")
        << 1.0 << 0.015 << 0.3 << 40.5 << QVector<Point>{Point(0, 0, 0)};
    QTest::newRow("trap angle 0 gives no points") << 5.0 << 0.015 << 0.3 << 0.0 << QVector<Point>{};
    QTest::newRow("minus one section gives no points") << -1.0 << 0.015 << 0.3 << 40.5 << QVector<Point>{};
}

void TestCabinetShapes::bentGrill()
{
    QFETCH(double, sections);
    QFETCH(double, xSpan);
    QFETCH(double, zSpan);
    QFETCH(double, trapAngle);
    QFETCH(QVector<Point>, expected);

    const QVector<Point> grill =
        CabinetShapeCreator::CalculateBentGrillPointCoordinates(sections, xSpan, zSpan, trapAngle);
    QCOMPARE(grill.size(), expected.size());
    for (int i = 0; i < grill.size(); ++i)
        QVERIFY2(Near(grill[i], expected[i], 1e-9), qPrintable(Text(grill[i])));
}

void TestCabinetShapes::degenerateInputs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("count3d");
    QTest::addColumn<bool>("flatGrill"); // warns and builds the grill flat
    QTest::addColumn<bool>("closed"); // non-zero body: the surface must stay closed

    // Absent keys read as 0, so the corners all fall on the origin, yet the number of points stays
    // that of a full-sized cabinet.
    QTest::newRow("empty cuboid collapses to the origin") << "Cuboid" << QByteArray("{}") << 24 << false << false;
    QTest::newRow("empty line array") << "LineArray" << QByteArray("{}") << 88 << false << false;
    QTest::newRow("empty standing line array") << "LineArray standing" << QByteArray("{}") << 88 << false << false;
    QTest::newRow("empty trapped cuboid") << "Cuboid trapped" << QByteArray("{}") << 40 << false << false;
    QTest::newRow("empty chamfered cuboid") << "Cuboid chamfered" << QByteArray("{}") << 36 << false << false;
    QTest::newRow("empty monitor") << "Monitor" << QByteArray("{}") << 76 << true << false;
    QTest::newRow("empty arc array") << "ArcArray" << QByteArray("{}") << 104 << true << false;
    QTest::newRow("empty standing arc array") << "ArcArray standing" << QByteArray("{}") << 104 << true << false;

    // The text before the insertion ends in a comma, so extra must supply at least one key for the
    // JSON to parse.
    auto arc = [](const char* extra) {
        return QByteArray(R"({"width": 700, "height": 331.06, "depth": 340, "grillFrontOffset": 15,
                              "depthPocket": 50, "widthPocket": 300, "anglePocket": 95.2, )")
            + extra + "}";
    };
    QTest::newRow("arc array, trap angle 0")
        << "ArcArray" << arc(R"("trapAngle": 0, "grillArcSections": 5)") << 104 << true << true;
    QTest::newRow("standing arc array, trap angle 0")
        << "ArcArray standing" << arc(R"("trapAngle": 0, "grillArcSections": 5)") << 104 << true << true;
    // One section yields a single point, as in bentGrill_data(), too little for a curve. The row
    // with two sections marks the other side of this limit.
    QTest::newRow("arc array, one section")
        << "ArcArray" << arc(R"("trapAngle": 40.5, "grillArcSections": 1)") << 104 << true << true;
    QTest::newRow("arc array, no sections")
        << "ArcArray" << arc(R"("trapAngle": 40.5, "grillArcSections": 0)") << 104 << true << true;
    QTest::newRow("arc array, minus one section")
        << "ArcArray" << arc(R"("trapAngle": 40.5, "grillArcSections": -1)") << 104 << true << true;
    QTest::newRow("arc array, minus five sections")
        << "ArcArray standing" << arc(R"("trapAngle": 40.5, "grillArcSections": -5)") << 104 << true << true;
    QTest::newRow("arc array, negative trap angle")
        << "ArcArray" << arc(R"("trapAngle": -40.5, "grillArcSections": 5)") << 104 << true << true;
    // The largest signed 32-bit value: it must be refused before points are computed or memory is
    // set aside for them.
    QTest::newRow("arc array, huge section count")
        << "ArcArray" << arc(R"("trapAngle": 40.5, "grillArcSections": 2147483647)") << 104 << true << true;
    QTest::newRow("arc array, two sections still bend")
        << "ArcArray" << arc(R"("trapAngle": 40.5, "grillArcSections": 2)") << 104 << false << true;

    auto monitor = [](const char* extra) {
        return QByteArray(R"({"width": 580, "height": 363, "depth": 505, )") + extra + "}";
    };
    // CalculateArcCoordinates() returns one point per whole section, so this row offers four
    // points and the next five; together they pin the smallest arc the monitor grill can be built
    // from.
    QTest::newRow("monitor, four sections are too few")
        << "Monitor" << monitor(R"("grillArcSections": 4, "grillRadius": 2290, "grillStartAngle": 50,
                                   "grillEndAngle": 65)")
        << 76 << true << true;
    QTest::newRow("monitor, five sections are enough")
        << "Monitor" << monitor(R"("grillArcSections": 5, "grillRadius": 2290, "grillStartAngle": 50,
                                   "grillEndAngle": 65)")
        << 76 << false << true;
    QTest::newRow("monitor, arc running backwards")
        << "Monitor" << monitor(R"("grillArcSections": 6, "grillRadius": 2290, "grillStartAngle": 65,
                                   "grillEndAngle": 50)")
        << 76 << true << true;
    // The absent radius reads as 0, for which no arc points are returned.
    QTest::newRow("monitor, no radius") << "Monitor"
                                        << monitor(
                                               R"("grillArcSections": 6, "grillStartAngle": 50, "grillEndAngle": 65)")
                                        << 76 << true << true;
    QTest::newRow("monitor, huge section count")
        << "Monitor" << monitor(R"("grillArcSections": 2147483647, "grillRadius": 2290, "grillStartAngle": 50,
                                   "grillEndAngle": 65)")
        << 76 << true << true;
    QTest::newRow("monitor, negative section count")
        << "Monitor" << monitor(R"("grillArcSections": -6, "grillRadius": 2290, "grillStartAngle": 50,
                                   "grillEndAngle": 65)")
        << 76 << true << true;
}

void TestCabinetShapes::degenerateInputs()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, json);
    QFETCH(int, count3d);
    QFETCH(bool, flatGrill);
    QFETCH(bool, closed);

    // Has to be registered before the call that warns. It also acts as a check, since Qt Test
    // fails the row if the announced message never appears.
    if (flatGrill)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("grill is built flat"));
    const ViewMap views = CabinetShapeCreator::CreateCabinetShapeData(Json(json), kind);
    QCOMPARE(views.keys(), QStringList({"3D", "side", "top"}));
    QCOMPARE(views.value("3D").size(), count3d);
    QVERIFY(!views.value("top").isEmpty());
    QVERIFY(!views.value("side").isEmpty());
    // The zero-sized cabinets are the critical ones here, because ratios of their dimensions would
    // be 0 / 0.
    QVERIFY(AllFinite(views));
    if (closed)
    {
        QString problem;
        QVERIFY2(IsClosedSurface(views.value("3D"), &problem), qPrintable(problem));
    }
    else
    {
        // A body without dimensions: every point at the origin.
        for (const Point& p : views.value("3D"))
            QVERIFY2(Near(p, Point()), qPrintable(Text(p)));
    }
    // Index 1 is the largest x. A bent "ArcArray" grill would reach 0.015 there, so this confirms
    // that the fallback took effect and not only that it was announced.
    if (flatGrill && closed)
    {
        // A flat grill adds nothing in front of the front plane.
        QVERIFY(Extents(views.value("3D"))[1] <= 1e-12);
    }
}

void TestCabinetShapes::arbitrary_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QVector<Point>>("points");

    // Lengths are in millimetres here too, so 1000 becomes 1. The keys come back sorted, not in
    // the order of the JSON text.
    QTest::newRow("views are copied under their names")
        << QByteArray(R"({"views": {"top": [{"x": 1000, "y": 0, "z": -500}],
                                    "3D": [{"x": 0}, {"y": 250}, {"z": -250}, {"x": 10, "y": 20, "z": 30}]}})")
        << QStringList{"3D", "top"} << "top" << QVector<Point>{Point(1, 0, -0.5)};
    // Coordinates that are left out read as 0, so {"y": 250} is the point (0, 0.25, 0).
    QTest::newRow("3D keeps the order of the array")
        << QByteArray(R"({"views": {"3D": [{"x": 0}, {"y": 250}, {"z": -250}, {"x": 10, "y": 20, "z": 30}]}})")
        << QStringList{"3D"} << "3D"
        << QVector<Point>{Point(0, 0, 0), Point(0, 0.25, 0), Point(0, 0, -0.25), Point(0.01, 0.02, 0.03)};
    // The empty "side" array still produces a key, so a view that exists without points differs
    // from one that is absent.
    QTest::newRow("mounting-specific views keep their names")
        << QByteArray(R"({"views": {"side_flown": [{"x": -100}], "side": []}})") << QStringList{"side", "side_flown"}
        << "side_flown" << QVector<Point>{Point(-0.1, 0, 0)};
    QTest::newRow("a view that is not an array is empty")
        << QByteArray(R"({"views": {"top": {"x": 1}, "side": "none"}})") << QStringList{"side", "top"} << "top"
        << QVector<Point>{};
    // The elements are kept as points and not skipped, so the positions of later points do not
    // shift.
    QTest::newRow("elements that are not objects lie at the origin")
        << QByteArray(R"({"views": {"side": [7, "x"]}})") << QStringList{"side"} << "side"
        << QVector<Point>{Point(), Point()};
    QTest::newRow("no views") << QByteArray(R"({"width": 500})") << QStringList{} << "top" << QVector<Point>{};
    QTest::newRow("views that are not an object")
        << QByteArray(R"({"views": [{"x": 1}]})") << QStringList{} << "top" << QVector<Point>{};
}

void TestCabinetShapes::arbitrary()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, keys);
    QFETCH(QString, view);
    QFETCH(QVector<Point>, points);

    const ViewMap views = CabinetShapeCreator::CreateCabinetShapeData(Json(json), "Arbitrary");
    // No "3D", "side" and "top" are added for this kind: the result holds just the views named in
    // the input.
    QCOMPARE(views.keys(), keys);
    const QList<Point> actual = views.value(view);
    QCOMPARE(actual.size(), points.size());
    for (int i = 0; i < actual.size(); ++i)
    {
        QVERIFY2(Near(actual[i], points[i], 1e-12), qPrintable(Text(actual[i])));
        QVERIFY(actual[i].GetName().isEmpty());
    }
}

void TestCabinetShapes::unknownKind_data()
{
    // Kinds are compared exactly, without trimming or folding of letter case.
    QTest::addColumn<QString>("kind");
    QTest::newRow("letter case differs") << "cuboid";
    QTest::newRow("trailing blank") << "Trapezoidal ";
    QTest::newRow("empty kind is not Arbitrary") << "";
    QTest::newRow("unknown word") << "Sphere";
}

void TestCabinetShapes::unknownKind()
{
    QFETCH(QString, kind);
    QTest::ignoreMessage(QtWarningMsg, "Unknown cabinetShape!");
    // The cabinet itself is valid and builds as "Trapezoidal", so an empty result can only stem
    // from the kind.
    QVERIFY(CabinetShapeCreator::CreateCabinetShapeData(Json(TrapezoidJson), kind).isEmpty());
}

void TestCabinetShapes::cuboidWithTrapAngleIsTrapezoidal()
{
    const QVariantMap cabinet = Json(R"({"width": 600, "height": 400, "depth": 300, "trapAngle": 10})");
    const ViewMap cuboid = CabinetShapeCreator::CreateCabinetShapeData(cabinet, "Cuboid");
    const ViewMap trapezoid = CabinetShapeCreator::CreateCabinetShapeData(cabinet, "Trapezoidal");
    QCOMPARE(cuboid.keys(), trapezoid.keys());
    for (const QString& view : cuboid.keys())
    {
        QCOMPARE(cuboid[view].size(), trapezoid[view].size());
        for (int i = 0; i < cuboid[view].size(); ++i)
        {
            // The zero tolerance demands identical coordinates: both kinds have to go through the
            // same calculation, not two that merely agree closely.
            QVERIFY(Near(cuboid[view][i], trapezoid[view][i], 0.0));
            QCOMPARE(cuboid[view][i].GetName(), trapezoid[view][i].GetName());
        }
    }
    // Without this the test would also pass if both kinds ignored the angle. Point 1 of the plan
    // is the rear corner, at 0.3 - 0.3 * tan(5°), about 0.2738, whereas a plain box has 0.3.
    QVERIFY(!Near(cuboid["top"][1].y(), 0.3));
}

// Generates a main() without an application object, which suffices because these tests need
// neither an event loop nor a window. The .moc include below is required as the Q_OBJECT class is
// defined in a source file and not in a header.
QTEST_APPLESS_MAIN(TestCabinetShapes)
#include "tst_cabinetshapes.moc"
