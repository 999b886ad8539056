/*
 * Turns a cabinet's descriptor map into corner-point lists for a 3D, a top and a side view.
 * CreateCabinetShapeData picks the shape by its text; a Calculate step then reads the dimensions
 * and derives insets from the angles, and a Create step places labelled corners and joins them
 * into faces. An arbitrary shape skips these steps and takes its points from the descriptor. The
 * front lies at x = 0 and the rear at negative x, y is centred on the width, and z falls from 0 at
 * the top, except for the monitor, which stands on z = 0. Corners must be set in order, since
 * later ones are mirrored from earlier ones.
 */
#include "Loudspeaker/Controller/CabinetShapeCreator.h"

#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{

constexpr double Pi = 3.14159265358979323846;

double DegreesToRadians(double degrees)
{
    return degrees / 180.0 * Pi;
}

// A value that is absent, does not convert or is not finite reads as 0, so
// a stray "nan" or "inf" text cannot spread into every point of an outline.
double ReadNumber(const QMap<QString, QVariant>& cabinet, const QString& key)
{
    // A missing key yields an invalid QVariant, whose conversion leaves ok false, so absent and
    // unreadable values take the same path to 0.
    bool ok = false;
    const double value = cabinet.value(key).toDouble(&ok);
    return (ok && std::isfinite(value)) ? value : 0.0;
}

// Descriptor JSON gives lengths in millimetres.
double ReadLength(const QMap<QString, QVariant>& cabinet, const QString& key)
{
    // From here on lengths are in metres: 600 in the descriptor becomes 0.6.
    return ReadNumber(cabinet, key) / 1000.0;
}

// Negative counts pass through unchanged; the arc and grill calculations turn them into an empty
// point list, and the shape then falls back to a flat grill.
qint32 ReadCount(const QMap<QString, QVariant>& cabinet, const QString& key)
{
    bool ok = false;
    const int value = cabinet.value(key).toInt(&ok);
    return ok ? value : 0;
}

// How far a flank of the trapezoid with full angle trapAngle (degrees)
// moves inwards over the given length.
double TrapInset(double length, double trapAngle)
{
    // Half the angle is used because both flanks share the taper. With length 0.4 and trapAngle 20
    // each flank moves in by 0.4 * tan(10 degrees), about 0.07, so the cabinet narrows by about
    // 0.14 in total.
    return length * std::tan(DegreesToRadians(trapAngle * 0.5));
}

// Width of a rear recess at its inner wall; the side walls meet the rear
// face at anglePocket (degrees), 90 giving a rectangular recess.
double PocketInnerWidth(double widthPocket, double depthPocket, double anglePocket)
{
    // The factor 2 covers both side walls. At 90 the tangent is 0 and the width stays; at 135 the
    // inner wall is narrower by twice the depth, and at 45 it is wider by the same amount.
    return widthPocket + (-2.0) * std::tan(DegreesToRadians(anglePocket - 90.0)) * depthPocket;
}

// Corner points indexed by their label number (index 5 holds "P5"), so the
// face tables below read like the labels they join.
class Corners
{
public:
    // One slot more than the highest label, because index 0 stays unused. Labels that are skipped,
    // as in the chamfered cuboid, keep default-constructed points and must not appear in a face
    // list.
    explicit Corners(int highestLabel) : m_points(highestLabel + 1) {}

    // Takes the point by value, so a corner copied or mirrored from another can be renamed here
    // without touching its source. The label must not exceed the one given to the constructor.
    void Set(int label, Point point)
    {
        point.SetName(QStringLiteral("P%1").arg(label));
        m_points[label] = point;
    }

    // A point that belongs to the outline but carries no label (the
    // monitor's grill points).
    void SetUnnamed(int index, const Point& point) { m_points[index] = point; }

    // Returns a reference into the vector; at() also avoids the detach check of the non-const
    // operator[].
    const Point& operator[](int label) const { return m_points.at(label); }

    // Copies of the labelled points, or their projections (which carry no
    // name).
    QList<Point> Pick(std::initializer_list<int> labels, Point (Point::*projection)() const = nullptr) const
    {
        QList<Point> result;
        result.reserve(int(labels.size()));
        // Labels may repeat: a corner is copied once for every face that uses it, and the order of
        // the labels is the order of the result.
        for (int label : labels)
            result.append(projection ? (m_points.at(label).*projection)() : m_points.at(label));
        return result;
    }
    QList<Point> PickXY(std::initializer_list<int> labels) const { return Pick(labels, &Point::projectionXY); }
    QList<Point> PickXZ(std::initializer_list<int> labels) const { return Pick(labels, &Point::projectionXZ); }

private:
    QVector<Point> m_points;
};

// Gives the matching corner on the other flank by changing the sign of y. The name of the result
// does not matter where Set stores it, since Set gives it the new label.
Point Mirror(const Point& point)
{
    return point.mirrorY();
}

// The counterpart of a point on the bottom face: (x, y, -z - height).
Point Bottom(const Point& point, double height)
{
    // The mirroring must come before the shift. With z = -0.05 and height 0.5 the result is -0.45,
    // as far above the bottom as the point was below the top; shifting first would put it above
    // the cabinet.
    return point.mirrorZ().translateZ(-height);
}

// The shape builders here pass faces as one flat list in which every four points form a face. A
// triangle is written as four points with one label repeated, so adding or dropping a single label
// would shift all faces after it.
CabinetShapeCreator::ViewMap MakeViews(QList<Point> faces, QList<Point> top, QList<Point> side)
{
    CabinetShapeCreator::ViewMap views;
    views.insert(QStringLiteral("3D"), faces);
    views.insert(QStringLiteral("top"), top);
    views.insert(QStringLiteral("side"), side);
    return views;
}

// Box and trapezoid share every face; only the second rear corner differs
// (the trapezoid lies in the plan or in the side view).
CabinetShapeCreator::ViewMap CreateBox(const CabinetShapeBasic& data, const Point& rearCorner)
{
    // P1 to P4 run round the top from the front corner at +y to the front corner at -y, and P5 to
    // P8 lie below them in the same order. Only P1 and P2 are independent; the rest follow by
    // mirroring.
    const double h = data.height;
    Corners p(8);
    p.Set(1, Point(0.0, data.width / 2.0, 0.0));
    p.Set(2, rearCorner);
    p.Set(3, Mirror(p[2]));
    p.Set(4, Mirror(p[1]));
    for (int i = 1; i <= 4; ++i)
        p.Set(i + 4, Bottom(p[i], h));

    return MakeViews(p.Pick({1, 2, 6, 5, 2, 3, 7, 6, 3, 4, 8, 7, 4, 1, 5, 8, 3, 2, 1, 4, 8, 5, 6, 7}),
        p.PickXY({1, 2, 3, 4}), p.PickXZ({1, 2, 6, 5}));
}

// The 22 faces of both line-array kinds: the wall around the 12-point
// outline, then the two outline panels (P1 ... P12 and P13 ... P24).
QList<Point> LineArrayFaces(const Corners& p)
{
    // Expects P13 ... P24 to be the counterparts of P1 ... P12 in the same order, so that label i
    // + 12 lies opposite label i. For i = 1 the wall face is 1, 2, 14, 13.
    QList<Point> faces;
    for (int i = 1; i <= 11; ++i)
        faces += p.Pick({i, i + 1, i + 13, i + 12});
    // Closes the ring from the last outline point back to the first, which the loop cannot do
    // because i + 1 would leave the outline.
    faces += p.Pick({12, 1, 13, 24});
    // The outline is concave at the recess, so the panel is split into five four-point faces: two
    // in front, one on either side of the recess and one between them that ends at the inner wall
    // P6-P7.
    faces += p.Pick({1, 2, 11, 12, 2, 3, 10, 11, 3, 4, 5, 6, 7, 8, 9, 10, 3, 6, 7, 10});
    faces += p.Pick({13, 14, 23, 24, 14, 15, 22, 23, 15, 16, 17, 18, 19, 20, 21, 22, 15, 18, 19, 22});
    return faces;
}

// The grill profile's first two points, or two points at the origin (a flat
// grill) when the profile cannot give them.
void BentGrillStart(const CabinetShapeArcArray& data, double zSpan, Point& g0, Point& g1)
{
    // zSpan is the full extent of the grill, the height for an upright cabinet and the width for a
    // standing one. The profile covers half of it, from just short of the middle out to the edge.
    const QVector<Point> grill = CabinetShapeCreator::CalculateBentGrillPointCoordinates(
        data.grillArcSections, data.grillFrontOffset, zSpan, data.trapAngle);
    // The callers need two points, the second to place the outer grill edge and the difference of
    // both for the step between sections. With trap angle 20 and 3 sections there are exactly two,
    // at 2.5 and 7.5 degrees.
    if (grill.size() >= 2)
    {
        g0 = grill.at(0);
        g1 = grill.at(1);
        return;
    }
    qWarning() << "Arc-array grill needs a trap angle above 0 and at least two grill points; got" << grill.size()
               << "from" << data.grillArcSections << "sections and trap angle" << data.trapAngle
               << "- the grill is built flat";
    // With both points at the origin the callers' grill corners fall onto the cabinet's front
    // edges, so the grill strips collapse and one remaining face closes the whole front.
    g0 = Point();
    g1 = Point();
}

} // namespace

CabinetShapeCreator::CabinetShapeCreator(QObject* parent) : QObject(parent) {}

CabinetShapeCreator::ViewMap CabinetShapeCreator::CreateCabinetShapeData(
    const QMap<QString, QVariant>& cabinet, const QString& cabinetShape)
{
    // Handled before any dimension is read, because this shape brings its own points and needs no
    // width, height or depth.
    if (cabinetShape == QLatin1String("Arbitrary"))
        return CreateShapeArbitrary(cabinet);

    const CabinetShapeBasic basic = CalculateShapeDataBasic(cabinet);
    // A cuboid is the trapezoid with trapAngle 0, where the inset is 0. An angle given for a
    // "Cuboid" is therefore applied as well.
    if (cabinetShape == QLatin1String("Trapezoidal") || cabinetShape == QLatin1String("Cuboid"))
        return CreateShapeCuboidOrTrapezoidal(basic);
    if (cabinetShape == QLatin1String("Trapezoidal lying"))
        return CreateShapeTrapezoidalLying(basic);
    if (cabinetShape == QLatin1String("LineArray"))
        return CreateShapeLineArray(CalculateShapeDataLineArray(cabinet, basic));
    if (cabinetShape == QLatin1String("LineArray standing"))
        return CreateShapeLineArrayStanding(CalculateShapeDataLineArray(cabinet, basic));
    if (cabinetShape == QLatin1String("Cuboid trapped"))
        return CreateShapeCuboidTrapped(CalculateShapeDataCuboidTrapped(cabinet, basic));
    if (cabinetShape == QLatin1String("Cuboid chamfered"))
        return CreateShapeCuboidChamfered(CalculateShapeDataCuboidChamfered(cabinet, basic));
    if (cabinetShape == QLatin1String("Monitor"))
        return CreateShapeMonitor(CalculateShapeDataMonitor(cabinet, basic));
    if (cabinetShape == QLatin1String("ArcArray"))
        return CreateShapeArcArray(CalculateShapeDataArcArray(cabinet, basic));
    if (cabinetShape == QLatin1String("ArcArray standing"))
        return CreateShapeArcArrayStanding(CalculateShapeDataArcArray(cabinet, basic));

    // Reached for any text that matches none of the names above exactly, including one that
    // differs only in case. The caller gets an empty map, without the three views.
    qWarning("Unknown cabinetShape!");
    return {};
}

CabinetShapeCreator::ViewMap CabinetShapeCreator::CreateShapeArbitrary(const QMap<QString, QVariant>& cabinet)
{
    const QVariant viewsValue = cabinet.value(QStringLiteral("views"));
    const int viewsType = viewsValue.userType();
    // A missing or wrongly typed "views" entry ends here with an empty map and no warning.
    if (viewsType != QMetaType::QVariantMap && viewsType != QMetaType::QVariantHash)
        return {};

    ViewMap result;
    const QVariantMap views = viewsValue.toMap();
    for (auto it = views.constBegin(); it != views.constEnd(); ++it)
    {
        const int type = it.value().userType();
        const bool isArray = type == QMetaType::QVariantList || type == QMetaType::QStringList;
        // A view that is not an array keeps its key with an empty list, so the caller can still
        // tell it from a view that was never given.
        result.insert(it.key(), isArray ? Point::fromVariantList(it.value().toList()) : QList<Point>());
    }
    return result;
}

CabinetShapeBasic CabinetShapeCreator::CalculateShapeDataBasic(const QMap<QString, QVariant>& cabinet)
{
    CabinetShapeBasic data;
    data.width = ReadLength(cabinet, QStringLiteral("width"));
    data.height = ReadLength(cabinet, QStringLiteral("height"));
    data.depth = ReadLength(cabinet, QStringLiteral("depth"));
    data.trapAngle = ReadNumber(cabinet, QStringLiteral("trapAngle"));
    // Needs depth and trapAngle read first. This is the inset at the rear face; the derived shapes
    // compute further insets for the depths in between with the same formula.
    data.trapInset = TrapInset(data.depth, data.trapAngle);
    return data;
}

CabinetShapeLineArray CabinetShapeCreator::CalculateShapeDataLineArray(
    const QMap<QString, QVariant>& cabinet, const CabinetShapeBasic& basic)
{
    CabinetShapeLineArray data;
    // Copies the shared dimensions into the base part, so they are read from the descriptor once
    // and the fields added below start from the same values. The other derived shapes do the same.
    static_cast<CabinetShapeBasic&>(data) = basic;
    data.anglePocket = ReadNumber(cabinet, QStringLiteral("anglePocket"));
    data.depthPocket = ReadLength(cabinet, QStringLiteral("depthPocket"));
    data.widthPocket = ReadLength(cabinet, QStringLiteral("widthPocket"));
    data.widthPocketInner = PocketInnerWidth(data.widthPocket, data.depthPocket, data.anglePocket);
    data.depthRigging = ReadLength(cabinet, QStringLiteral("depthRigging"));
    data.depthTransition = ReadLength(cabinet, QStringLiteral("depthTransition"));
    data.widthReduction = ReadLength(cabinet, QStringLiteral("widthReduction"));
    data.riggingInset = TrapInset(data.depthRigging, data.trapAngle);
    // Measured from the front, so both depths are added: the transition begins where the rigging
    // part ends.
    data.transitionInset = TrapInset(data.depthRigging + data.depthTransition, data.trapAngle);
    // The inner wall of the recess lies depthPocket in front of the rear face, so the flank has
    // narrowed less there than at the rear.
    data.pocketInset = TrapInset(data.depth - data.depthPocket, data.trapAngle);
    return data;
}

CabinetShapeCuboidTrapped CabinetShapeCreator::CalculateShapeDataCuboidTrapped(
    const QMap<QString, QVariant>& cabinet, const CabinetShapeBasic& basic)
{
    CabinetShapeCuboidTrapped data;
    static_cast<CabinetShapeBasic&>(data) = basic;
    data.trapAngleLeft = ReadNumber(cabinet, QStringLiteral("trapAngleLeft"));
    data.depthToTrapLeft = ReadLength(cabinet, QStringLiteral("depthToTrapLeft"));
    data.trapAngleRight = ReadNumber(cabinet, QStringLiteral("trapAngleRight"));
    data.depthToTrapRight = ReadLength(cabinet, QStringLiteral("depthToTrapRight"));
    // Here the angle belongs to one flank alone and is not halved, and the taper starts only
    // behind depthToTrapRight. With width 0.6, depth 0.5, depthToTrapRight 0.4 and 45 degrees the
    // flank moves in by 0.1, so y is 0.2.
    data.rearRightY =
        data.width * 0.5 - (data.depth - data.depthToTrapRight) * std::tan(DegreesToRadians(data.trapAngleRight));
    // The same on the negative side, hence the opposite signs: equal left and right values give
    // rearLeftY = -rearRightY.
    data.rearLeftY =
        (data.depth - data.depthToTrapLeft) * std::tan(DegreesToRadians(data.trapAngleLeft)) - data.width * 0.5;
    return data;
}

CabinetShapeCuboidChamfered CabinetShapeCreator::CalculateShapeDataCuboidChamfered(
    const QMap<QString, QVariant>& cabinet, const CabinetShapeBasic& basic)
{
    CabinetShapeCuboidChamfered data;
    static_cast<CabinetShapeBasic&>(data) = basic;
    data.chamferDepth = ReadLength(cabinet, QStringLiteral("chamferDepth"));
    data.chamferHeight = ReadLength(cabinet, QStringLiteral("chamferHeight"));
    return data;
}

CabinetShapeMonitor CabinetShapeCreator::CalculateShapeDataMonitor(
    const QMap<QString, QVariant>& cabinet, const CabinetShapeBasic& basic)
{
    CabinetShapeMonitor data;
    static_cast<CabinetShapeBasic&>(data) = basic;
    data.grillArcSections = ReadCount(cabinet, QStringLiteral("grillArcSections"));
    data.grillRadius = ReadLength(cabinet, QStringLiteral("grillRadius"));
    data.grillStartAngle = ReadNumber(cabinet, QStringLiteral("grillStartAngle"));
    data.grillEndAngle = ReadNumber(cabinet, QStringLiteral("grillEndAngle"));
    return data;
}

CabinetShapeArcArray CabinetShapeCreator::CalculateShapeDataArcArray(
    const QMap<QString, QVariant>& cabinet, const CabinetShapeBasic& basic)
{
    CabinetShapeArcArray data;
    static_cast<CabinetShapeBasic&>(data) = basic;
    data.anglePocket = ReadNumber(cabinet, QStringLiteral("anglePocket"));
    data.depthPocket = ReadLength(cabinet, QStringLiteral("depthPocket"));
    data.pocketInset = TrapInset(data.depth - data.depthPocket, data.trapAngle);
    data.widthPocket = ReadLength(cabinet, QStringLiteral("widthPocket"));
    data.widthPocketInner = PocketInnerWidth(data.widthPocket, data.depthPocket, data.anglePocket);
    data.grillArcSections = ReadCount(cabinet, QStringLiteral("grillArcSections"));
    data.grillFrontOffset = ReadLength(cabinet, QStringLiteral("grillFrontOffset"));
    return data;
}

CabinetShapeCreator::ViewMap CabinetShapeCreator::CreateShapeCuboidOrTrapezoidal(const CabinetShapeBasic& data)
{
    // The rear corner moves in along y, so the taper shows in the top view and the side view stays
    // a rectangle.
    return CreateBox(data, Point(-data.depth, data.width / 2.0 - data.trapInset, 0.0));
}

CabinetShapeCreator::ViewMap CabinetShapeCreator::CreateShapeTrapezoidalLying(const CabinetShapeBasic& data)
{
    // The taper goes into z instead. With height 0.5 and inset 0.07 the rear edges lie at -0.07
    // and, through Bottom, at -0.43, so the cabinet narrows evenly from above and below.
    return CreateBox(data, Point(-data.depth, data.width / 2.0, -data.trapInset));
}

CabinetShapeCreator::ViewMap CabinetShapeCreator::CreateShapeLineArray(const CabinetShapeLineArray& data)
{
    const double w = data.width;
    const double d = data.depth;
    Corners p(24);
    // P1 to P6 trace one half of the top from front to rear: the narrowed rigging part, the
    // transition to full width, the rear corner, then the edge and inner corner of the recess. The
    // z values follow the taper at each depth.
    p.Set(1, Point(0.0, w / 2.0 - data.widthReduction, 0.0));
    p.Set(2, Point(-data.depthRigging, w / 2.0 - data.widthReduction, -data.riggingInset));
    p.Set(3, Point(-(data.depthRigging + data.depthTransition), w / 2.0, -data.transitionInset));
    p.Set(4, Point(-d, w / 2.0, -data.trapInset));
    p.Set(5, Point(-d, data.widthPocket / 2.0, -data.trapInset));
    p.Set(6, Point(data.depthPocket - d, data.widthPocketInner / 2.0, -data.pocketInset));
    // Runs the first half backwards, P7 from P6 up to P12 from P1, so the twelve points form one
    // continuous outline as LineArrayFaces requires.
    for (int i = 7; i <= 12; ++i)
        p.Set(i, Mirror(p[13 - i]));
    for (int i = 13; i <= 24; ++i)
        p.Set(i, Bottom(p[i - 12], data.height));

    QList<Point> top;
    // The front uses the full width rather than P1 and P12, which leaves the width reduction at
    // the rigging out of the top view.
    top << Point(0.0, w / 2.0, 0.0) << p[4].projectionXY() << p[9].projectionXY() << Point(0.0, -w / 2.0, 0.0);
    return MakeViews(LineArrayFaces(p), top, p.PickXZ({1, 4, 16, 13}));
}

CabinetShapeCreator::ViewMap CabinetShapeCreator::CreateShapeLineArrayStanding(const CabinetShapeLineArray& data)
{
    const double w = data.width;
    const double h = data.height;
    const double d = data.depth;
    Corners p(24);
    // Width and height change roles against the lying form: the outline stands on the +y flank,
    // the taper acts on y and the width reduction on z.
    p.Set(1, Point(0.0, w / 2.0, -data.widthReduction));
    p.Set(2, Point(-data.depthRigging, w / 2.0 - data.riggingInset, -data.widthReduction));
    p.Set(3, Point(-(data.depthRigging + data.depthTransition), w / 2.0 - data.transitionInset, 0.0));
    p.Set(4, Point(-d, w / 2.0 - data.trapInset, 0.0));
    // The recess is centred on the height. With h = 1.0 and widthPocket = 0.4 its upper edge is at
    // -0.3 and the mirrored lower edge at -0.7.
    p.Set(5, Point(-d, w / 2.0 - data.trapInset, -(h - data.widthPocket) / 2.0));
    p.Set(6, Point(data.depthPocket - d, w / 2.0 - data.pocketInset, -(h - data.widthPocketInner) / 2.0));
    // The second half of the outline is the bottom counterpart and the second panel the mirrored
    // flank, the reverse of the lying form. Both give the numbering LineArrayFaces relies on.
    for (int i = 7; i <= 12; ++i)
        p.Set(i, Bottom(p[13 - i], h));
    for (int i = 13; i <= 24; ++i)
        p.Set(i, Mirror(p[i - 12]));

    QList<Point> side;
    // The front runs over the full height, so the reduction that P1 carries does not appear in the
    // side view.
    side << Point(0.0, 0.0, 0.0) << p[4].projectionXZ() << p[9].projectionXZ() << Point(0.0, 0.0, -h);
    return MakeViews(LineArrayFaces(p), p.PickXY({1, 4, 16, 13}), side);
}

CabinetShapeCreator::ViewMap CabinetShapeCreator::CreateShapeCuboidTrapped(const CabinetShapeCuboidTrapped& data)
{
    const double w = data.width;
    const double d = data.depth;
    Corners p(12);
    p.Set(1, Point(0.0, w / 2.0, 0.0));
    // P2 and P5 mark where the right and left flank begin to taper. They may lie at different
    // depths, so the left side is set from its own values and only P6 can be mirrored.
    p.Set(2, Point(-data.depthToTrapRight, w / 2.0, 0.0));
    p.Set(3, Point(-d, data.rearRightY, 0.0));
    p.Set(4, Point(-d, data.rearLeftY, 0.0));
    p.Set(5, Point(-data.depthToTrapLeft, w * (-0.5), 0.0));
    p.Set(6, Mirror(p[1]));
    for (int i = 7; i <= 12; ++i)
        p.Set(i, Bottom(p[i - 6], data.height));

    // Six wall faces come first, then top and bottom, each cut along P2-P5 or P8-P11 into two
    // four-point faces. The top view uses the same two pieces.
    return MakeViews(p.Pick({1, 2, 8, 7, 2, 3, 9, 8, 3, 4, 10, 9, 4, 5, 11, 10, 5, 6, 12, 11, 6, 1, 7, 12, 5, 2, 1, 6,
                         4, 3, 2, 5, 8, 11, 12, 7, 9, 10, 11, 8}),
        p.PickXY({5, 2, 1, 6, 4, 3, 2, 5}), p.PickXZ({1, 3, 9, 7}));
}

CabinetShapeCreator::ViewMap CabinetShapeCreator::CreateShapeCuboidChamfered(const CabinetShapeCuboidChamfered& data)
{
    const double w = data.width;
    const double h = data.height;
    const double cD = data.chamferDepth;
    // The extra labels name the two corners they lie between (P12 on the
    // flank edge P1-P2, P26 between P2 and P6). On a trapezoid the flank
    // narrows towards the rear, so P12 and P6 take the flank's y at their
    // depth; a copy of the rear corner's y would leave a gap in the flank.
    const double flankY = w / 2.0 - TrapInset(data.depth - cD, data.trapAngle);
    Corners p(37);
    p.Set(1, Point(0.0, w / 2.0, 0.0));
    p.Set(2, Point(-data.depth, w / 2.0 - data.trapInset, 0.0));
    p.Set(12, Point(cD - data.depth, flankY, 0.0));
    p.Set(3, Mirror(p[2]));
    p.Set(4, Mirror(p[1]));
    p.Set(34, Mirror(p[12]));
    p.Set(5, Bottom(p[1], h));
    p.Set(6, Bottom(p[12], h));
    // The chamfer cuts the lower rear edge: the rear face ends chamferHeight above the bottom,
    // while the bottom face ends chamferDepth before the rear. With h = 0.5 and chamferHeight =
    // 0.1 this point lies at z = -0.4.
    p.Set(26, p[2].mirrorZ().translateZ(data.chamferHeight - h));
    p.Set(7, Bottom(p[34], h));
    p.Set(37, p[3].mirrorZ().translateZ(data.chamferHeight - h));
    p.Set(8, Bottom(p[4], h));

    // P12 and P34 exist to split the five-cornered flanks into two four-point faces each; the side
    // view keeps the whole five-point outline.
    return MakeViews(p.Pick({1, 5, 6, 12, 12, 2, 26, 6, 6, 7, 37, 26, 26, 2, 3, 37, 37, 7, 34, 3, 34, 7, 8, 4, 4, 3, 2,
                         1, 4, 8, 5, 1, 5, 6, 7, 8}),
        p.PickXY({1, 2, 3, 4}), p.PickXZ({1, 2, 26, 6, 5}));
}

CabinetShapeCreator::ViewMap CabinetShapeCreator::CreateShapeMonitor(const CabinetShapeMonitor& data)
{
    const double w = data.width;
    const double h = data.height;
    const double d = data.depth;
    // Floor at z = 0; the grill points G1 ... G4 sit at indices 11 ... 14.
    Corners p(20);
    p.Set(1, Point(0.0, w / 2.0, h / 9.0));
    p.Set(2, Point(-d, w / 2.0, h));
    p.Set(3, Mirror(p[2]));
    p.Set(4, Mirror(p[1]));
    p.Set(5, Point(d * (-0.3) / 6.0, w / 2.0, 0.0));
    p.Set(6, Point(d * (-5.0) / 6.0, w / 2.0, 0.0));
    p.Set(7, Mirror(p[6]));
    p.Set(8, Mirror(p[5]));
    p.Set(9, Point(-d, w / 2.0, h / 4.0));
    p.Set(10, Mirror(p[9]));

    // The arc is shifted so that its first point falls on P1; its next four
    // points are the grill.
    const QVector<Point> arc =
        CalculateArcCoordinates(data.grillArcSections, data.grillRadius, data.grillStartAngle, data.grillEndAngle);
    // The first arc point coincides with P1 and four more are used. The arc has one point per
    // section, so at least five sections are needed; points beyond the fifth are ignored.
    const bool hasGrill = arc.size() >= 5;
    if (!hasGrill)
        qWarning() << "Monitor grill arc needs at least five points; got" << arc.size() << "from"
                   << data.grillArcSections << "sections, radius" << data.grillRadius << "and angles"
                   << data.grillStartAngle << data.grillEndAngle << "- the grill is built flat";
    for (int k = 1; k <= 4; ++k)
    {
        // Without an arc the four grill points stay on P1 and their mirrored partners on P4. The
        // first face below then becomes 3, 2, 1, 4, one flat panel, and the other strips collapse.
        Point grill(p[1].x(), p[1].y(), p[1].z());
        if (hasGrill)
        {
            const Point& first = arc.at(0);
            // Subtracting the arc's first point and adding P1 moves the curve without turning or
            // scaling it; the arc lies at y = 0, so the grill takes y from P1.
            grill = Point(arc.at(k).x() - (first.x() - p[1].x()), arc.at(k).y() - (first.y() - p[1].y()),
                arc.at(k).z() - (first.z() - p[1].z()));
        }
        p.SetUnnamed(10 + k, grill);
        p.Set(16 + k, Mirror(grill));
    }

    enum : int
    {
        G1 = 11,
        G2 = 12,
        G3 = 13,
        G4 = 14
    };
    QList<Point> faces = p.Pick({3, 2, G4, 20, 20, G4, G3, 19, 19, G3, G2, 18, 18, G2, G1, 17, 17, G1, 1, 4});
    // The two flanks are fans between the curved grill and the fixed corners. Triangles repeat
    // their first label, such as 3, 20, 10, 3, to keep four points per face.
    faces += p.Pick({3, 20, 10, 3, 20, 19, 10, 20, 19, 18, 7, 10, 18, 17, 7, 18, 17, 4, 8, 7});
    faces += p.Pick({G4, 2, 9, G4, G3, G4, 9, G3, G2, G3, 9, 6, G1, G2, 6, G1, 1, G1, 6, 5});
    faces += p.Pick({2, 3, 10, 9, 9, 10, 7, 6, 4, 1, 5, 8, 8, 5, 6, 7});
    return MakeViews(faces, p.PickXY({1, 2, 3, 4}), p.PickXZ({1, 2, 6, 5}));
}

CabinetShapeCreator::ViewMap CabinetShapeCreator::CreateShapeArcArray(const CabinetShapeArcArray& data)
{
    const double w = data.width;
    const double d = data.depth;
    Corners p(24);
    p.Set(1, Point(0.0, w / 2.0, 0.0));
    p.Set(2, Point(-d, w / 2.0, -data.trapInset));
    p.Set(3, Point(-d, data.widthPocket / 2.0, -data.trapInset));
    // P3 and P4 are the edge and the inner corner of the rear recess; mirrored they become P6 and
    // P5, so P1 to P8 run round the top in order.
    p.Set(4, Point(data.depthPocket - d, data.widthPocketInner / 2.0, -data.pocketInset));
    for (int i = 5; i <= 8; ++i)
        p.Set(i, Mirror(p[9 - i]));
    for (int i = 9; i <= 16; ++i)
        p.Set(i, Bottom(p[i - 8], data.height));

    // Only the upper half of the grill is profiled; the lower half continues
    // downwards in steps of the first section.
    Point g0;
    Point g1;
    BentGrillStart(data, data.height, g0, g1);
    // Negative, since the first profile point lies below the second. With height 0.3, trap angle
    // 20 and 3 sections g0.z is about -0.1 and g1.z is 0, so the four grill edges lie near 0,
    // -0.1, -0.2 and -0.3.
    const double stepZ = g0.z() - g1.z();
    p.Set(21, Point(g1.x(), w / 2.0, g1.z()));
    p.Set(22, Point(g0.x(), w / 2.0, g0.z()));
    p.Set(23, Point(g0.x(), w / 2.0, g0.z() + stepZ));
    p.Set(24, Point(g1.x(), w / 2.0, p[23].z() + stepZ));
    // P17 to P20 mirror P24 to P21, so the numbers rise from the bottom on this flank and fall on
    // the other; the face lists below depend on that.
    for (int i = 17; i <= 20; ++i)
        p.Set(i, Mirror(p[41 - i]));

    QList<Point> faces = p.Pick({1, 21, 20, 8, 21, 22, 19, 20, 22, 23, 18, 19, 23, 24, 17, 18, 24, 9, 16, 17});
    faces += p.Pick({1, 4, 3, 2, 1, 8, 5, 4, 5, 8, 7, 6, 12, 9, 10, 11, 16, 9, 12, 13, 16, 13, 14, 15});
    faces += p.Pick({1, 2, 21, 1, 21, 2, 22, 21, 22, 2, 10, 23, 23, 10, 24, 23, 24, 10, 9, 24});
    faces += p.Pick({2, 3, 11, 10, 3, 4, 12, 11, 4, 5, 13, 12, 5, 6, 14, 13, 6, 7, 15, 14});
    faces += p.Pick({7, 8, 20, 7, 7, 20, 19, 7, 7, 19, 18, 15, 15, 18, 17, 15, 15, 17, 16, 15});
    return MakeViews(faces, p.PickXY({8, 7, 6, 5, 4, 3, 2, 1, 4, 5, 8, 1}), p.PickXZ({7, 8, 20, 19, 18, 17, 16, 15}));
}

CabinetShapeCreator::ViewMap CabinetShapeCreator::CreateShapeArcArrayStanding(const CabinetShapeArcArray& data)
{
    const double w = data.width;
    const double h = data.height;
    const double d = data.depth;
    const double t = data.trapInset;
    Corners p(24);
    p.Set(1, Point(0.0, w / 2.0, 0.0));
    p.Set(2, Point(-d, w / 2.0 - t, 0.0));
    p.Set(3, Point(-d, t + w * (-0.5), 0.0));
    p.Set(4, Point(0.0, w * (-0.5), 0.0));

    // The grill lies in the plan here, so its profile spans the width.
    Point g0;
    Point g1;
    BentGrillStart(data, w, g0, g1);
    // The profile's z runs from 0 down to negative values, so adding it to w / 2 measures inwards
    // from the +y edge. P8 is the outer grill point and P7 the inner one.
    p.Set(8, Point(g1.x(), w / 2.0 + g1.z(), 0.0));
    p.Set(7, Point(g0.x(), w / 2.0 + g0.z(), 0.0));
    p.Set(6, Point(p[7].x(), -p[7].y(), 0.0));
    p.Set(5, Point(p[8].x(), -p[8].y(), 0.0));
    for (int i = 9; i <= 16; ++i)
        p.Set(i, Bottom(p[i - 8], h));

    // P17 to P20 describe the recess on the -y flank from its upper to its lower edge, centred on
    // -h / 2. The loop below mirrors them to P24 down to P21 on the other flank.
    p.Set(17, Point(-d, t - w / 2.0, data.widthPocket * 0.5 - h * 0.5));
    p.Set(18, Point(data.depthPocket - d, data.pocketInset - w / 2.0, data.widthPocketInner * 0.5 - h * 0.5));
    p.Set(19, Point(data.depthPocket - d, data.pocketInset - w / 2.0, h * (-0.5) - data.widthPocketInner * 0.5));
    p.Set(20, Point(-d, t - w / 2.0, h * (-0.5) - data.widthPocket * 0.5));
    for (int i = 21; i <= 24; ++i)
        p.Set(i, Mirror(p[41 - i]));

    QList<Point> faces = p.Pick({1, 9, 16, 8, 8, 16, 15, 7, 7, 15, 14, 6, 6, 14, 13, 5, 5, 13, 12, 4});
    // Triangles repeat a middle label here, as in 1, 2, 2, 8. The fans join the grill points to
    // the rear corners P2 and P3, and the next line repeats them for the bottom with labels raised
    // by 8.
    faces += p.Pick({1, 2, 2, 8, 8, 2, 2, 7, 7, 2, 3, 6, 6, 3, 3, 5, 5, 3, 3, 4});
    faces += p.Pick({9, 10, 10, 16, 16, 10, 10, 15, 15, 10, 11, 14, 14, 11, 11, 13, 13, 11, 11, 12});
    faces += p.Pick({1, 2, 24, 23, 1, 23, 22, 9, 9, 22, 21, 10});
    faces += p.Pick({3, 17, 24, 2, 17, 18, 23, 24, 18, 19, 22, 23, 19, 20, 21, 22, 20, 11, 10, 21});
    faces += p.Pick({4, 18, 17, 3, 4, 12, 19, 18, 19, 12, 11, 20});
    return MakeViews(faces, p.PickXY({1, 2, 3, 4, 5, 6, 7, 8}), p.PickXZ({1, 2, 24, 23, 22, 21, 10, 9, 22, 23, 1, 9}));
}

QVector<Point> CabinetShapeCreator::CalculateArcCoordinates(
    double sections, double radius, double startAngle, double endAngle)
{
    // Written so that NaN in any argument fails the test.
    const bool valid = startAngle < 360.0 && sections > 0.0 && radius > 0.0 && startAngle >= 0.0
        && endAngle > startAngle && endAngle <= 360.0;
    // The limit is tested before anything is allocated, so an oversized section count from a
    // descriptor costs no memory and gives no partial arc.
    if (!valid || sections > MaxGrillPoints)
        return {};

    const double step = (endAngle - startAngle) / sections;
    QVector<Point> points;
    // The end angle itself is left out: 6 sections from 0 to 90 give 0, 15, ... 75. A full circle
    // from 0 to 360 therefore does not repeat its first point.
    for (int k = 0; k < sections; ++k)
    {
        const double theta = (k * step + startAngle) * Pi / 180.0;
        points.append(Point(radius * std::cos(theta), 0.0, radius * std::sin(theta)));
    }
    return points;
}

QVector<Point> CabinetShapeCreator::CalculateBentGrillPointCoordinates(
    double sections, double xSpan, double zSpan, double trapAngle)
{
    // With trap angle 20 and 3 sections the step is 5. An empty angle list passes through the
    // steps below unchanged and ends as empty coordinate lists, which BentGrillStart reports.
    const QVector<double> angles = DivideTrapAngleByAngleStep(trapAngle / (sections + 1.0), trapAngle);
    const QVector<double> xs = NormalizeXValues(CalculateXValues(angles), xSpan);
    const QVector<double> zs = NormalizeZValues(CalculateZValues(angles), zSpan);
    return Point::FromCoordinateVectors(xs, QVector<double>(), zs);
}

QVector<double> CabinetShapeCreator::DivideTrapAngleByAngleStep(double angleStep, double trapAngle)
{
    // A step of 0 or below (trap angle 0, a negative section count) would
    // never reach the end; an excessive count is refused rather than
    // truncated, since a cut-off profile would be silently wrong.
    if (!(angleStep > 0.0))
        return {};

    QVector<double> angles;
    // Starts half a step from the middle, so no point lies on the centre line and the two halves
    // of the grill are one full step apart. For step 5 and trap angle 20 the angles are 2.5 and
    // 7.5; 12.5 exceeds 10.
    for (double a = angleStep * 0.5; a <= trapAngle * 0.5; a += angleStep)
    {
        // Tested before appending, so a profile of exactly MaxGrillPoints is still accepted and
        // one more empties the result.
        if (angles.size() >= MaxGrillPoints)
            return {};
        angles.append(DegreesToRadians(a));
    }
    return angles;
}

QVector<double> CabinetShapeCreator::CalculateXValues(QVector<double> angles)
{
    for (double& angle : angles)
        angle = std::cos(angle);
    return angles;
}

QVector<double> CabinetShapeCreator::CalculateZValues(QVector<double> angles)
{
    for (double& angle : angles)
        angle = std::sin(angle);
    return angles;
}

QVector<double> CabinetShapeCreator::NormalizeXValues(QVector<double> values, double span)
{
    if (values.isEmpty())
        return values;
    // Shifting by the smallest value puts the outermost point at 0, on the cabinet's front, and
    // the division then stretches the innermost one to the full span.
    const double smallest = *std::min_element(values.cbegin(), values.cend());
    for (double& value : values)
        value -= smallest;
    const double largest = *std::max_element(values.cbegin(), values.cend());
    // A single point, or equal values, leave 0 as the largest after the shift; the test avoids
    // dividing 0 by 0, which would give NaN.
    for (double& value : values)
        value = largest > 0.0 ? value / largest * span : 0.0;
    return values;
}

QVector<double> CabinetShapeCreator::NormalizeZValues(QVector<double> values, double span)
{
    if (values.isEmpty())
        return values;
    const double largest = *std::max_element(values.cbegin(), values.cend());
    // Maps the largest value to 0 and a value of 0 to -span / 2. For 2.5 and 7.5 degrees the sines
    // are 0.0436 and 0.1305, so with span 0.3 the results are about -0.1 and 0.
    for (double& value : values)
        value = largest != 0.0 ? (value / largest - 1.0) * (span * 0.5) : 0.0;
    return values;
}
