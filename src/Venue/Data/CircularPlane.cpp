/*
 * Models a ring segment between two ellipses, each with two radii and a height, and turns it into
 * listening planes. The setters clip or wrap a value and pass it to SetValue; Calculate then cuts
 * the ring into pieces, from which TakeRingPieces makes the planes and the four corners in
 * m_points. MapToGlobal works the group's turn and scale into the shape's own fields and reads
 * m_points on the way, so these must match the fields when it starts. Both Read methods fill the
 * fields directly and end a successful read with Calculate.
 */
#include "Venue/Data/CircularPlane.h"

#include "Venue/Data/VenueMath.h"

#include "Project/Controller/ProjectDbAccess.h"
#include "Venue/Data/GeometryHelper.h"

#include <QDomElement>
#include <QMatrix>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace
{

constexpr double ChordTolerance = 1.0;
constexpr double ScaleTolerance = 0.001;

bool IsUnitScale(const Point& scale)
{
    return std::abs(scale.x() - 1.0) < ScaleTolerance && std::abs(scale.y() - 1.0) < ScaleTolerance
        && std::abs(scale.z() - 1.0) < ScaleTolerance;
}

// The edge ellipse's quadratic form in the group frame and its eigen
// analysis: the semi-axes (major first) and the major axis direction.
struct EllipseAxes
{
    // While this is false the direction keeps its default (1, 0) or is not to be relied on, and
    // the semi-axes are 0.
    bool valid = false;
    double major = 0.0;
    double minor = 0.0;
    // Eigenvalues of the form, each 1 / semi-axis squared, so the smaller one, e2, belongs to the
    // longer axis.
    double e1 = 0.0;
    double e2 = 0.0;
    double directionX = 1.0;
    double directionY = 0.0;
};

// Points p of the edge satisfy |N p| = 1, where N is the inverse of the map from the unit circle,
// so the form is N transposed times N. With radii 4 and 2 and no turn or scale it is diag(1/16,
// 1/4): e2 = 1/16 gives the major semi-axis 4, e1 = 1/4 the minor one 2.
EllipseAxes Analyse(double a, double b, double ownRotation, double groupRotation, const Point& groupScale)
{
    EllipseAxes axes;
    const double ra = ownRotation * M_PI / 180.0;
    const double rb = groupRotation * M_PI / 180.0;
    // Column-vector linear map of the unit circle onto the edge in the
    // group's parent frame: radii, own rotation, group scale, group
    // rotation.
    const double l11 = std::cos(ra) * a;
    const double l12 = -std::sin(ra) * b;
    const double l21 = std::sin(ra) * a;
    const double l22 = std::cos(ra) * b;
    // The scale acts after the own rotation, so an uneven one skews a turned ellipse; multiplying
    // the radii by it would not give the new axes.
    const double s11 = groupScale.x() * l11;
    const double s12 = groupScale.x() * l12;
    const double s21 = groupScale.y() * l21;
    const double s22 = groupScale.y() * l22;
    const double m11 = std::cos(rb) * s11 - std::sin(rb) * s21;
    const double m12 = std::cos(rb) * s12 - std::sin(rb) * s22;
    const double m21 = std::sin(rb) * s11 + std::cos(rb) * s21;
    const double m22 = std::sin(rb) * s12 + std::cos(rb) * s22;
    const double determinant = m11 * m22 - m12 * m21;
    // A zero radius or zero scale flattens the edge to a line or a point, and the map has no
    // inverse.
    if (determinant == 0.0 || !std::isfinite(determinant))
        return axes;
    const double n11 = m22 / determinant;
    const double n12 = -m12 / determinant;
    const double n21 = -m21 / determinant;
    const double n22 = m11 / determinant;
    const double q12 = n11 * n12 + n21 * n22;
    const QMatrix form(n11 * n11 + n21 * n21, q12, q12, n12 * n12 + n22 * n22, 0.0, 0.0);
    if (!GeometryHelper::CalculateEigenValue(form, axes.e1, axes.e2) || axes.e2 <= 0.0)
        return axes;
    double u1x = 0.0;
    double u1y = 0.0;
    GeometryHelper::CalculateEigenVector(form, axes.e1, axes.e2, u1x, u1y, axes.directionX, axes.directionY);
    axes.major = 1.0 / std::sqrt(axes.e2);
    axes.minor = 1.0 / std::sqrt(axes.e1);
    axes.valid = true;
    return axes;
}

double AngleOf(double x, double y)
{
    return VenueMath::Wrap360(std::atan2(y, x) * 180.0 / M_PI);
}

} // namespace

CircularPlane::CircularPlane(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : AbstractPlane(application, kelvon::Venue::Circular, projectServiceProvider, parent)
{
    Calculate();
}

CircularPlane::~CircularPlane() = default;

CircularPlane& CircularPlane::operator=(const CircularPlane& other)
{
    if (&other == this)
        return *this;
    CopyCommon(other);
    m_innerRadiusA = other.m_innerRadiusA;
    m_innerRadiusB = other.m_innerRadiusB;
    m_outerRadiusA = other.m_outerRadiusA;
    m_outerRadiusB = other.m_outerRadiusB;
    m_spanAngle = other.m_spanAngle;
    m_startSpanAngle = other.m_startSpanAngle;
    m_innerZ = other.m_innerZ;
    m_outerZ = other.m_outerZ;
    Calculate();
    NotifyGeometryChanged();
    return *this;
}

// The setters pass the value already clipped or wrapped, so a request that ends at the stored
// value rebuilds nothing and notifies nobody.
void CircularPlane::SetValue(double& field, double value)
{
    if (value == field)
        return;
    field = value;
    Calculate();
    NotifyGeometryChanged();
}

void CircularPlane::SetInnerRadiusA(double value)
{
    // The inner radius stays within 0 and the current outer one: with outer 10, a request for 12
    // stores 10. To enlarge both, set the outer radius first.
    SetValue(m_innerRadiusA, ClipPoint(Point(qMax(qMin(value, m_outerRadiusA), 0.0), 0.0, 0.0)).x());
}

void CircularPlane::SetInnerRadiusB(double value)
{
    SetValue(m_innerRadiusB, ClipPoint(Point(qMax(qMin(value, m_outerRadiusB), 0.0), 0.0, 0.0)).x());
}

void CircularPlane::SetOuterRadiusA(double value)
{
    // The outer radius never goes below the current inner one, so to shrink both, set the inner
    // radius first.
    SetValue(m_outerRadiusA, ClipPoint(Point(qMax(value, m_innerRadiusA), 0.0, 0.0)).x());
}

void CircularPlane::SetOuterRadiusB(double value)
{
    SetValue(m_outerRadiusB, ClipPoint(Point(qMax(value, m_innerRadiusB), 0.0, 0.0)).x());
}

void CircularPlane::SetSpanAngle(double value)
{
    // 360 is stored unwrapped and stands for the full ring; MapToGlobal tests for exactly this
    // value.
    SetValue(m_spanAngle, value == 360.0 ? value : VenueMath::Wrap360(value));
}

void CircularPlane::SetStartSpanAngle(double value)
{
    SetValue(m_startSpanAngle, VenueMath::Wrap360(value));
}

void CircularPlane::SetInnerZ(double value)
{
    SetValue(m_innerZ, ClipPoint(Point(0.0, 0.0, value)).z());
}

void CircularPlane::SetOuterZ(double value)
{
    SetValue(m_outerZ, ClipPoint(Point(0.0, 0.0, value)).z());
}

// The corners are in the parent's frame, in the order inner end, outer end, outer start, inner
// start; MapToGlobal relies on this order.
QList<Point> CircularPlane::GetPoints() const
{
    return m_points;
}

// Turns the polar angle of an edge point into the ellipse parameter. For a = 4, b = 2 and 45
// degrees it gives atan2(4, 2) = 63.4 degrees, and (4 cos, 2 sin) of that is (1.79, 1.79), which
// does lie at 45 degrees.
double CircularPlane::CalculateTheta(double angle, double a, double b)
{
    if (angle == 90.0 || angle == 270.0 || angle == 450.0 || angle == 630.0)
        return angle;
    const double radians = angle * M_PI / 180.0;
    const double theta = std::atan2(a * std::sin(radians), b * std::cos(radians)) * 180.0 / M_PI;
    return theta < 0.0 ? theta + 360.0 : theta;
}

Point CircularPlane::CalculatePointAtAngle(double a, double b, double angle, double z)
{
    const double theta = CalculateTheta(angle, a, b);
    const double radians = theta * M_PI / 180.0;
    double s = std::sin(radians);
    double c = 0.0;
    // Points on the axes get an exact zero coordinate, where std::cos and std::sin of the rounded
    // radians would leave a tiny remainder.
    if (theta != 90.0 && theta != 270.0)
    {
        c = std::cos(radians);
        if (theta == 0.0 || theta == 180.0 || theta == 360.0)
            s = 0.0;
    }
    return Point(a * c, b * s, z);
}

// Rebuilds planes and corners from the current fields and must run after every change to them. It
// does not call NotifyGeometryChanged; SetValue and others do that afterwards.
void CircularPlane::Calculate()
{
    const RingSegment::Edge inner{m_innerRadiusA, m_innerRadiusB, 2.0, m_innerZ};
    const RingSegment::Edge outer{m_outerRadiusA, m_outerRadiusB, 2.0, m_outerZ};
    const auto pointAt = [](const RingSegment::Edge& edge, double angle) {
        return CalculatePointAtAngle(edge.a, edge.b, angle, edge.z);
    };
    const auto clip = [this](const Point& point) { return ClipPoint(point); };
    constexpr bool zeroSpanPiece = true;
    const QList<QList<Point>> pieces = RingSegment::Tessellate(
        m_startSpanAngle, m_spanAngle, inner, outer, pointAt, ChordTolerance, zeroSpanPiece, clip);
    TakeRingPieces(pieces, m_points);
}

// Wrap360 is also what SetStartSpanAngle stores through, so the mirrored start compares directly
// with the stored one.
void CircularPlane::MirrorAtXZPlane()
{
    constexpr bool atYz = false;
    MirrorRingSegment(atYz, m_startSpanAngle, m_spanAngle, &VenueMath::Wrap360);
}

void CircularPlane::MirrorAtYZPlane()
{
    constexpr bool atYz = true;
    MirrorRingSegment(atYz, m_startSpanAngle, m_spanAngle, &VenueMath::Wrap360);
}

// Makes the shape independent of its group while keeping its place in the venue. VenueManager
// calls this while the parent is still set and clears the parent afterwards.
void CircularPlane::MapToGlobal()
{
    // In nested groups the outer frame supplies the scale and rotation; without a parent the shape
    // counts as unturned and unscaled.
    const RoomObject* frame = m_parentRoomObject
        ? (m_parentRoomObject->GetParentRoomObject() ? m_parentRoomObject->GetParentRoomObject() : m_parentRoomObject)
        : nullptr;
    const Point scale = frame ? frame->GetScaleFactor() : Point(1.0, 1.0, 1.0);
    const double groupRotation = frame ? frame->GetRotationZ() : 0.0;
    const Point origin = MapToGlobal(MapFromParent(m_origin));
    // Under a pure move the radii and angles stay as they are, and only the origin changes.
    if (groupRotation == 0.0 && IsUnitScale(scale))
    {
        m_origin = origin;
        Calculate();
        return;
    }
    // Corners are taken relative to the new origin, so their polar angles are measured from the
    // ring's centre. This happens before any field is overwritten, as the mapping starts from the
    // old placement.
    QList<Point> corners;
    for (const Point& point : m_points)
        corners.append(MapToGlobal(MapFromParent(point)) - origin);
    const double own = VenueMath::Wrap360(m_rotation.z());
    const double group = VenueMath::Wrap360(groupRotation);
    const EllipseAxes outerAxes = Analyse(m_outerRadiusA, m_outerRadiusB, own, group, scale);
    const EllipseAxes innerAxes = Analyse(m_innerRadiusA, m_innerRadiusB, own, group, scale);
    const bool outerHasRadii = m_outerRadiusA != 0.0 && m_outerRadiusB != 0.0 && outerAxes.valid;
    double rotation = outerAxes.valid ? AngleOf(outerAxes.directionX, outerAxes.directionY) : own + group;
    // For a circle any rotation will do, because the start is measured against the one chosen
    // here. With start 10, own rotation 20 and group rotation 30 the edge begins at 60; rotation
    // 30 then leaves a start of 30.
    if (outerAxes.directionX == 1.0 && outerAxes.directionY == 0.0
        && ((group != 0.0 && group != 180.0) || IsUnitScale(scale)))
        rotation = groupRotation;
    if (outerHasRadii)
    {
        m_outerRadiusA = outerAxes.major;
        m_outerRadiusB = outerAxes.minor;
    }
    // The start follows from where the outer edge begins now; this also
    // holds for a circle, whose axes the form cannot tell.
    const double start = corners.size() == 4 ? VenueMath::Wrap360(RingSegment::PolarAngle(corners.at(2)) - rotation)
                                             : VenueMath::Wrap360(own + m_startSpanAngle);
    // An uneven scale changes the span too: a circular arc from 0 to 45 degrees, stretched to
    // double in y, ends at atan2(2, 1) = 63.4 degrees.
    const double span = corners.size() == 4
        ? VenueMath::Wrap360(RingSegment::PolarAngle(corners.at(1)) - RingSegment::PolarAngle(corners.at(2)))
        : m_spanAngle;
    double innerMajor = m_innerRadiusA;
    double innerMinor = m_innerRadiusB;
    // An inner edge with a zero radius has no axes to analyse and keeps its stored radii.
    if (m_innerRadiusA != 0.0 && m_innerRadiusB != 0.0 && innerAxes.valid)
    {
        innerMajor = innerAxes.major;
        innerMinor = innerAxes.minor;
    }
    double difference = std::abs(
        AngleOf(outerAxes.directionX, outerAxes.directionY) - AngleOf(innerAxes.directionX, innerAxes.directionY));
    // An axis has no sign, so directions 170 and 10 are 20 degrees apart, not 160; the result lies
    // between 0 and 90.
    difference = std::fmod(difference, 180.0);
    if (difference > 90.0)
        difference = 180.0 - difference;
    constexpr double SwappedAxes = 45.0;
    // Both edges share the outer edge's rotation, so an inner ellipse lying across it swaps its
    // radii. With outer 10 by 5 and inner 2 by 4 the major axes are 90 degrees apart, and the
    // inner radii stay A = 2, B = 4.
    m_innerRadiusA = difference > SwappedAxes ? innerMinor : innerMajor;
    m_innerRadiusB = difference > SwappedAxes ? innerMajor : innerMinor;
    // The two ends of a full ring coincide and would measure as span 0, so 360 is kept; a nearly
    // zero measurement does not replace the span either.
    if (m_spanAngle != 360.0 && std::abs(span) >= 0.001)
        m_spanAngle = span;
    // Fields are written directly, since each setter would rebuild the planes from a
    // half-converted shape and clip radii against each other.
    m_startSpanAngle = start;
    m_rotation.setZ(rotation);
    m_origin = origin;
    Calculate();
}

bool CircularPlane::PrepareDbSelectQuery(QSqlQuery& query, unsigned long long id) const
{
    if (id == 0 || GetTableMajor(QStringLiteral("VenueObjectsCircular")) != 1)
        return false;
    // Read takes these columns by position, 0 to 7, so a change of order here must be made there
    // too.
    if (!query.prepare(QStringLiteral("SELECT StartAngle, SpanAngle, InnerA, InnerB, InnerZ, OuterA, OuterB, OuterZ "
                                      "FROM 'VenueObjectsCircular' WHERE VenueObjectId = :id")))
        return false;
    query.bindValue(QStringLiteral(":id"), static_cast<qulonglong>(id));
    return true;
}

unsigned long long CircularPlane::Write(const QString& connectionName)
{
    const unsigned long long id = RoomObject::Write(connectionName);
    const QString statement = QStringLiteral(
        "INSERT INTO 'VenueObjectsCircular' (VenueObjectId, StartAngle, SpanAngle, InnerA, InnerB, InnerZ, OuterA, "
        "OuterB, OuterZ) VALUES(:id, :startAngle, :spanAngle, :innerA, :innerB, :innerZ, :outerA, :outerB, :outerZ)");
    // The base row comes first because its id links the shape row to it. The values follow the
    // order of the placeholders after :id, and a result of 0 tells the caller that writing failed.
    if (id == 0
        || !InsertShapeRow(connectionName, statement,
            {m_startSpanAngle, m_spanAngle, m_innerRadiusA, m_innerRadiusB, m_innerZ, m_outerRadiusA, m_outerRadiusB,
                m_outerZ}))
        return 0;
    return id;
}

bool CircularPlane::Read(const QString& connectionName, SharedSelects& selects)
{
    QSqlQuery query = ReadCommon(connectionName, selects);
    if (!query.isValid() || !query.isActive())
        return false;
    // Up to this table version the shape's values sit in the common row, with one radius per edge,
    // so both radii of an edge become equal.
    if (GetTableMajor(QStringLiteral("VenueObjects")) <= 2)
    {
        m_innerRadiusA = m_innerRadiusB =
            Stored(Number(query, 24), XmlQuantity::Length, 0, QStringLiteral("InnerRadius"));
        m_outerRadiusA = m_outerRadiusB =
            Stored(Number(query, 25), XmlQuantity::Length, 0, QStringLiteral("OuterRadius"));
        m_innerZ = Stored(Number(query, 26), XmlQuantity::Height, 2, QStringLiteral("InnerZ"));
        m_outerZ = Stored(Number(query, 27), XmlQuantity::Height, 2, QStringLiteral("OuterZ"));
        m_spanAngle = Stored(Number(query, 28), XmlQuantity::Angle, 0, QStringLiteral("SpanAngle"));
        // Without a stored start the segment is centred on the local x axis: span 90 gives start
        // 315 and runs through 0 to 45.
        m_startSpanAngle = 360.0 - m_spanAngle / 2.0;
        Calculate();
        return true;
    }
    query.clear();
    QSqlQuery shape;
    const auto prepare = [this](QSqlQuery& select) { return PrepareDbSelectQuery(select, m_uniqueId); };
    if (!SelectShapeRows(connectionName, prepare, shape, selects) || !shape.next())
        return false;
    // Direct assignment keeps the reading order free: through its setter, an inner radius read
    // before the outer one would be clipped to the old outer radius.
    m_startSpanAngle = Stored(Number(shape, 0), XmlQuantity::Angle, 0, QStringLiteral("StartAngle"));
    m_spanAngle = Stored(Number(shape, 1), XmlQuantity::Angle, 0, QStringLiteral("SpanAngle"));
    m_innerRadiusA = Stored(Number(shape, 2), XmlQuantity::Length, 0, QStringLiteral("InnerA"));
    m_innerRadiusB = Stored(Number(shape, 3), XmlQuantity::Length, 0, QStringLiteral("InnerB"));
    m_innerZ = Stored(Number(shape, 4), XmlQuantity::Height, 2, QStringLiteral("InnerZ"));
    m_outerRadiusA = Stored(Number(shape, 5), XmlQuantity::Length, 0, QStringLiteral("OuterA"));
    m_outerRadiusB = Stored(Number(shape, 6), XmlQuantity::Length, 0, QStringLiteral("OuterB"));
    m_outerZ = Stored(Number(shape, 7), XmlQuantity::Height, 2, QStringLiteral("OuterZ"));
    Calculate();
    return true;
}

bool CircularPlane::Write(QDomElement& element) const
{
    if (!RoomObject::Write(element))
        return false;
    // These names must match those Read looks up from version 4 on; they differ from the
    // database's column names.
    element.setAttribute(QStringLiteral("StartAngle"), m_startSpanAngle);
    element.setAttribute(QStringLiteral("SpanAngle"), m_spanAngle);
    element.setAttribute(QStringLiteral("InnerRadiusA"), m_innerRadiusA);
    element.setAttribute(QStringLiteral("InnerRadiusB"), m_innerRadiusB);
    element.setAttribute(QStringLiteral("InnerZ"), m_innerZ);
    element.setAttribute(QStringLiteral("OuterRadiusA"), m_outerRadiusA);
    element.setAttribute(QStringLiteral("OuterRadiusB"), m_outerRadiusB);
    element.setAttribute(QStringLiteral("OuterZ"), m_outerZ);
    return true;
}

bool CircularPlane::Read(const QDomElement& element, int version)
{
    if (!RoomObject::Read(element, version))
        return false;
    const auto angle = [&](const char* name) { return XmlValue(element, QLatin1String(name), XmlQuantity::Angle); };
    const auto radius = [&](const char* name) { return XmlValue(element, QLatin1String(name), XmlQuantity::Length); };
    const auto height = [&](const char* name) { return XmlValue(element, QLatin1String(name), XmlQuantity::Height); };
    constexpr int firstVersionWithBothRadii = 4;
    if (version >= firstVersionWithBothRadii)
    {
        m_startSpanAngle = angle("StartAngle");
        m_spanAngle = angle("SpanAngle");
        m_innerRadiusA = radius("InnerRadiusA");
        m_innerRadiusB = radius("InnerRadiusB");
        m_innerZ = height("InnerZ");
        m_outerRadiusA = radius("OuterRadiusA");
        m_outerRadiusB = radius("OuterRadiusB");
        m_outerZ = height("OuterZ");
    }
    else
    {
        // Older elements hold one radius per edge and no start angle, so they become circular and
        // centred on the local x axis, as with the old database rows.
        m_innerRadiusA = m_innerRadiusB = radius("InnerRadius");
        m_outerRadiusA = m_outerRadiusB = radius("OuterRadius");
        m_innerZ = height("InnerZ");
        m_outerZ = height("OuterZ");
        m_spanAngle = angle("SpanAngle");
        m_startSpanAngle = 360.0 - m_spanAngle / 2.0;
    }
    Calculate();
    // Unlike the database Read, this one also announces the new geometry.
    NotifyGeometryChanged();
    return true;
}
