/*
 * Models a ring sector between an inner and an outer superellipse, each with two radii, an
 * exponent and a height, and cuts it into listening planes. Ten parameters hold the shape:
 * setters, readers, assignment and MapToGlobal change them and then run Calculate, which has
 * RingSegment place points through CalculatePointAtAngle and passes the pieces on to
 * TakeRingPieces. The setters keep an inner radius between zero and the outer one. Exponents are
 * limited before Calculate, since the point formula divides by them.
 */
#include "Venue/Data/EllipsoidalPlane.h"

#include "Venue/Data/VenueMath.h"

#include "Project/Controller/ProjectDbAccess.h"
#include "Venue/Data/RingSegment.h"

#include <QDomElement>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace
{

constexpr double ChordTolerance = 0.5;

// The powers below work on magnitudes, because a negative base with a fractional exponent gives
// NaN; this factor puts the quadrant back. Zero stays zero, so a point on an axis stays on it.
double Sign(double value)
{
    return value > 0.0 ? 1.0 : (value < 0.0 ? -1.0 : 0.0);
}

// Cuts off and does not wrap: 370 becomes 360, not 10, and -10 becomes 0.
double ClampAngle(double value)
{
    return qBound(0.0, value, 360.0);
}

// The test is negated because NaN fails every ordered comparison: value < MinimumExponent would
// let it through to qMin.
double ClampExponent(double value)
{
    // NaN from a file falls to the ellipse.
    if (!(value >= EllipsoidalPlane::MinimumExponent))
        return EllipsoidalPlane::MinimumExponent;
    return qMin(value, EllipsoidalPlane::MaximumExponent);
}

} // namespace

EllipsoidalPlane::EllipsoidalPlane(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : AbstractPlane(application, kelvon::Venue::Ellipsoidal, projectServiceProvider, parent)
{
    Calculate();
}

EllipsoidalPlane::~EllipsoidalPlane() = default;

EllipsoidalPlane& EllipsoidalPlane::operator=(const EllipsoidalPlane& other)
{
    if (&other == this)
        return *this;
    CopyCommon(other);
    // The fields are copied directly and not through the setters, which would hold a new inner
    // radius to the old outer one and rebuild after each changed field.
    m_startAngle = other.m_startAngle;
    m_spanAngle = other.m_spanAngle;
    m_innerA = other.m_innerA;
    m_innerB = other.m_innerB;
    m_innerN = other.m_innerN;
    m_innerZ = other.m_innerZ;
    m_outerA = other.m_outerA;
    m_outerB = other.m_outerB;
    m_outerN = other.m_outerN;
    m_outerZ = other.m_outerZ;
    Calculate();
    NotifyGeometryChanged();
    return *this;
}

// Expects a value that is already limited. An unchanged one costs no rebuild and no notification;
// otherwise Calculate runs first, so that the notification finds the new shape.
void EllipsoidalPlane::SetValue(double& field, double value)
{
    if (value == field)
        return;
    field = value;
    Calculate();
    NotifyGeometryChanged();
}

void EllipsoidalPlane::SetStartAngle(double value)
{
    SetValue(m_startAngle, ClampAngle(value));
}
void EllipsoidalPlane::SetSpanAngle(double value)
{
    SetValue(m_spanAngle, ClampAngle(value));
}
void EllipsoidalPlane::SetInnerA(double value)
{
    // Held between zero and the current outer radius, then clipped to the venue. With an outer
    // radius of 50, asking for 60 gives at most 50, so to enlarge both, set the outer radius
    // first.
    SetValue(m_innerA, ClipPoint(Point(qMax(qMin(value, m_outerA), 0.0), 0.0, 0.0)).x());
}
void EllipsoidalPlane::SetInnerB(double value)
{
    SetValue(m_innerB, ClipPoint(Point(qMax(qMin(value, m_outerB), 0.0), 0.0, 0.0)).x());
}
void EllipsoidalPlane::SetInnerN(double value)
{
    SetValue(m_innerN, qBound(MinimumExponent, value, MaximumExponent));
}
void EllipsoidalPlane::SetInnerZ(double value)
{
    SetValue(m_innerZ, ClipPoint(Point(0.0, 0.0, value)).z());
}
void EllipsoidalPlane::SetOuterA(double value)
{
    SetValue(m_outerA, ClipPoint(Point(qMax(value, m_innerA), 0.0, 0.0)).x());
}
void EllipsoidalPlane::SetOuterB(double value)
{
    SetValue(m_outerB, ClipPoint(Point(qMax(value, m_innerB), 0.0, 0.0)).x());
}
void EllipsoidalPlane::SetOuterN(double value)
{
    SetValue(m_outerN, qBound(MinimumExponent, value, MaximumExponent));
}
void EllipsoidalPlane::SetOuterZ(double value)
{
    SetValue(m_outerZ, ClipPoint(Point(0.0, 0.0, value)).z());
}

// Limits the new radii against each other and not against the current ones, so the order of
// growing or shrinking does not matter, and rebuilds at most once. Inner 30 with outer 20 gives 20
// for both; an outer radius of -5 gives 0 for both.
void EllipsoidalPlane::SetAllParameters(double startAngle, double spanAngle, double innerA, double innerB,
    double innerN, double innerZ, double outerA, double outerB, double outerN, double outerZ)
{
    const double newInnerA = qMax(qMin(innerA, outerA), 0.0);
    const double newInnerB = qMax(qMin(innerB, outerB), 0.0);
    const double values[] = {ClampAngle(startAngle), ClampAngle(spanAngle), newInnerA, newInnerB,
        qBound(MinimumExponent, innerN, MaximumExponent), innerZ, qMax(newInnerA, outerA), qMax(newInnerB, outerB),
        qBound(MinimumExponent, outerN, MaximumExponent), outerZ};
    // Values and fields are matched by position, so a new parameter has to go into both arrays at
    // the same place and into the loop count.
    double* fields[] = {&m_startAngle, &m_spanAngle, &m_innerA, &m_innerB, &m_innerN, &m_innerZ, &m_outerA, &m_outerB,
        &m_outerN, &m_outerZ};
    bool changed = false;
    for (int i = 0; i < 10; ++i)
    {
        if (*fields[i] != values[i])
        {
            *fields[i] = values[i];
            changed = true;
        }
    }
    if (!changed)
        return;
    Calculate();
    NotifyGeometryChanged();
}

QList<Point> EllipsoidalPlane::GetPoints() const
{
    return m_points;
}

// On the curve, y / x is b / a times the tangent of theta to the power 2 / n; solving that for
// theta at the given polar angle yields the two powers below. With a = 20, b = 10, n = 2 and 45
// degrees, x is 7.07, y is 14.14 and theta 63.43 degrees.
double EllipsoidalPlane::CalculateTheta(double angle, double a, double b, double n)
{
    // Returned as they are, since the cosine of a rounded pi / 2 is not quite zero. Start and span
    // can be 360 each, so their sum can pass a full turn.
    if (angle == 90.0 || angle == 270.0 || angle == 450.0 || angle == 630.0)
        return angle;
    const double radians = angle * M_PI / 180.0;
    const double s = std::sin(radians);
    const double c = std::cos(radians);
    const double x = Sign(c) * std::pow(b * std::abs(c), n / 2.0);
    const double y = Sign(s) * std::pow(a * std::abs(s), n / 2.0);
    const double theta = std::atan2(y, x) * 180.0 / M_PI;
    return theta < 0.0 ? theta + 360.0 : theta;
}

Point EllipsoidalPlane::CalculatePointAtAngle(double a, double b, double n, double angle, double z)
{
    const double theta = CalculateTheta(angle, a, b, n);
    const double radians = theta * M_PI / 180.0;
    double s = std::sin(radians);
    double c = 0.0;
    // On the y axis c stays exactly zero, as s is set to zero on the x axis. A large exponent
    // would magnify the rounding error: at n = 8 a cosine of 6e-17 becomes about 9e-5, nearly 2 mm
    // at a radius of 20 m.
    if (theta != 450.0 && theta != 90.0 && theta != 270.0)
    {
        c = std::cos(radians);
        if (theta == 0.0 || theta == 180.0 || theta == 360.0)
            s = 0.0;
    }
    // For a = 20, b = 10, n = 2 and theta 63.43 this gives (20 * 0.447, 10 * 0.894), that is
    // (8.94, 8.94), on the 45 degree ray asked for.
    const double e = 2.0 / n;
    return Point(Sign(c) * a * std::pow(std::abs(c), e), Sign(s) * b * std::pow(std::abs(s), e), z);
}

void EllipsoidalPlane::Calculate()
{
    const RingSegment::Edge inner{m_innerA, m_innerB, m_innerN, m_innerZ};
    const RingSegment::Edge outer{m_outerA, m_outerB, m_outerN, m_outerZ};
    // The angle is a polar one for both edges, so inner and outer points at the same angle lie on
    // one ray in plan, even when radii and exponents differ.
    const auto pointAt = [](const RingSegment::Edge& edge, double angle) {
        return CalculatePointAtAngle(edge.a, edge.b, edge.n, angle, edge.z);
    };
    const auto clip = [this](const Point& point) { return ClipPoint(point); };
    constexpr bool zeroSpanPiece = false;
    const QList<QList<Point>> pieces =
        RingSegment::Tessellate(m_startAngle, m_spanAngle, inner, outer, pointAt, ChordTolerance, zeroSpanPiece, clip);
    TakeRingPieces(pieces, m_points);
}

// Goes out along one edge and back along the other. Two pieces give six corners: 1 and 2 of the
// first, 2 and 3 of the second, 3 and 0 of the first. This needs neighbours in the list to share a
// side; the first corner is not repeated at the end.
QPolygonF EllipsoidalPlane::GetPolygon() const
{
    QPolygonF polygon;
    if (m_planes.isEmpty())
        return polygon;
    const auto xy = [](const Point& point) { return QPointF(point.x(), point.y()); };
    polygon.append(xy(m_planes.first()->GetPoints(false).value(1)));
    for (const auto& plane : m_planes)
        polygon.append(xy(plane->GetPoints(false).value(2)));
    for (int i = m_planes.size() - 1; i >= 0; --i)
        polygon.append(xy(m_planes.at(i)->GetPoints(false).value(3)));
    polygon.append(xy(m_planes.first()->GetPoints(false).value(0)));
    return polygon;
}

void EllipsoidalPlane::MirrorAtXZPlane()
{
    constexpr bool atYz = false;
    // Hands over this class's own ClampAngle, the limit the angle setters use, which cuts angles
    // off and does not wrap them.
    MirrorRingSegment(atYz, m_startAngle, m_spanAngle, &ClampAngle);
}

void EllipsoidalPlane::MirrorAtYZPlane()
{
    constexpr bool atYz = true;
    MirrorRingSegment(atYz, m_startAngle, m_spanAngle, &ClampAngle);
}

void EllipsoidalPlane::MapToGlobal()
{
    // The frame is the parent's own parent if there is one, otherwise the parent. A scale of 2
    // along x turns an outer A radius of 50 into 100; without a parent, radii and rotation stay as
    // they are.
    const RoomObject* frame = m_parentRoomObject
        ? (m_parentRoomObject->GetParentRoomObject() ? m_parentRoomObject->GetParentRoomObject() : m_parentRoomObject)
        : nullptr;
    const Point scale = frame ? frame->GetScaleFactor() : Point(1.0, 1.0, 1.0);
    const double groupRotation = frame ? frame->GetRotationZ() : 0.0;
    // Each axis takes the group's scale along it, like the arc segment;
    // heights stay, so the edges keep their levels above the venue floor.
    m_outerA *= scale.x();
    m_innerA *= scale.x();
    m_outerB *= scale.y();
    m_innerB *= scale.y();
    m_origin = MapToGlobal(MapFromParent(m_origin));
    m_rotation.setZ(m_rotation.z() + groupRotation);
    Calculate();
}

// Both readers call this before Calculate: an exponent of 0 from a file would make 2 / n infinite.
void EllipsoidalPlane::ClampReadExponents()
{
    m_innerN = ClampExponent(m_innerN);
    m_outerN = ClampExponent(m_outerN);
}

// Read fills its fields by column index, so this column order must stay the same as there, from
// StartAngle at 0 to OuterZ at 9.
bool EllipsoidalPlane::PrepareDbSelectQuery(QSqlQuery& query, unsigned long long id) const
{
    if (id == 0 || GetTableMajor(QStringLiteral("VenueObjectsEllipsoidal")) != 1)
        return false;
    if (!query.prepare(QStringLiteral("SELECT StartAngle, SpanAngle, InnerA, InnerB, InnerN, InnerZ, OuterA, OuterB, "
                                      "OuterN, OuterZ FROM 'VenueObjectsEllipsoidal' WHERE VenueObjectId = :id")))
        return false;
    query.bindValue(QStringLiteral(":id"), static_cast<qulonglong>(id));
    return true;
}

unsigned long long EllipsoidalPlane::Write(const QString& connectionName)
{
    const unsigned long long id = RoomObject::Write(connectionName);
    const QString statement = QStringLiteral(
        "INSERT INTO 'VenueObjectsEllipsoidal' (VenueObjectId,StartAngle,SpanAngle,InnerA,InnerB,InnerN,InnerZ,"
        "OuterA,OuterB,OuterN,OuterZ) VALUES(:id,:startAngle,:spanAngle,:innerA,:innerB,:innerN,:innerZ,:outerA,"
        ":outerB,:outerN,:outerZ)");
    if (id == 0
        || !InsertShapeRow(connectionName, statement,
            {m_startAngle, m_spanAngle, m_innerA, m_innerB, m_innerN, m_innerZ, m_outerA, m_outerB, m_outerN,
                m_outerZ}))
        return 0;
    return id;
}

bool EllipsoidalPlane::Read(const QString& connectionName, SharedSelects& selects)
{
    QSqlQuery query = ReadCommon(connectionName, selects);
    if (!query.isValid() || !query.isActive())
        return false;
    // Up to major 2 the parameters sit in the common row, with the two heights at 26 and 27, apart
    // from the other eight at 29 to 36.
    if (GetTableMajor(QStringLiteral("VenueObjects")) <= 2)
    {
        m_startAngle = Stored(Number(query, 29), XmlQuantity::Angle, 0, QStringLiteral("StartAngle"));
        m_spanAngle = Stored(Number(query, 30), XmlQuantity::Angle, 0, QStringLiteral("SpanAngle"));
        m_innerA = Stored(Number(query, 31), XmlQuantity::Length, 0, QStringLiteral("InnerA"));
        m_innerB = Stored(Number(query, 32), XmlQuantity::Length, 0, QStringLiteral("InnerB"));
        m_innerN = Number(query, 33);
        m_innerZ = Stored(Number(query, 26), XmlQuantity::Height, 2, QStringLiteral("InnerZ"));
        m_outerA = Stored(Number(query, 34), XmlQuantity::Length, 0, QStringLiteral("OuterA"));
        m_outerB = Stored(Number(query, 35), XmlQuantity::Length, 0, QStringLiteral("OuterB"));
        m_outerN = Number(query, 36);
        m_outerZ = Stored(Number(query, 27), XmlQuantity::Height, 2, QStringLiteral("OuterZ"));
    }
    else
    {
        query.clear();
        QSqlQuery shape;
        const auto prepare = [this](QSqlQuery& select) { return PrepareDbSelectQuery(select, m_uniqueId); };
        // Unlike the cuboid's dimension row, a missing row here makes the read fail.
        if (!SelectShapeRows(connectionName, prepare, shape, selects) || !shape.next())
            return false;
        double* fields[] = {&m_startAngle, &m_spanAngle, &m_innerA, &m_innerB, &m_innerN, &m_innerZ, &m_outerA,
            &m_outerB, &m_outerN, &m_outerZ};
        for (int i = 0; i < 10; ++i)
            *fields[i] = Number(shape, i);
        m_startAngle = Stored(m_startAngle, XmlQuantity::Angle, 0, QStringLiteral("StartAngle"));
        m_spanAngle = Stored(m_spanAngle, XmlQuantity::Angle, 0, QStringLiteral("SpanAngle"));
        m_innerA = Stored(m_innerA, XmlQuantity::Length, 0, QStringLiteral("InnerA"));
        m_innerB = Stored(m_innerB, XmlQuantity::Length, 0, QStringLiteral("InnerB"));
        m_innerZ = Stored(m_innerZ, XmlQuantity::Height, 2, QStringLiteral("InnerZ"));
        m_outerA = Stored(m_outerA, XmlQuantity::Length, 0, QStringLiteral("OuterA"));
        m_outerB = Stored(m_outerB, XmlQuantity::Length, 0, QStringLiteral("OuterB"));
        m_outerZ = Stored(m_outerZ, XmlQuantity::Height, 2, QStringLiteral("OuterZ"));
    }
    ClampReadExponents();
    Calculate();
    return true;
}

bool EllipsoidalPlane::Write(QDomElement& element) const
{
    if (!RoomObject::Write(element))
        return false;
    // These attribute names are the keys the XML reader looks up, so a name has to change in both
    // places.
    element.setAttribute(QStringLiteral("StartAngle"), m_startAngle);
    element.setAttribute(QStringLiteral("SpanAngle"), m_spanAngle);
    element.setAttribute(QStringLiteral("InnerA"), m_innerA);
    element.setAttribute(QStringLiteral("InnerB"), m_innerB);
    element.setAttribute(QStringLiteral("InnerN"), m_innerN);
    element.setAttribute(QStringLiteral("InnerZ"), m_innerZ);
    element.setAttribute(QStringLiteral("OuterA"), m_outerA);
    element.setAttribute(QStringLiteral("OuterB"), m_outerB);
    element.setAttribute(QStringLiteral("OuterN"), m_outerN);
    element.setAttribute(QStringLiteral("OuterZ"), m_outerZ);
    return true;
}

bool EllipsoidalPlane::Read(const QDomElement& element, int version)
{
    if (!RoomObject::Read(element, version))
        return false;
    const auto value = [&](const char* name, XmlQuantity quantity) {
        return XmlValue(element, QLatin1String(name), quantity);
    };
    m_startAngle = value("StartAngle", XmlQuantity::Angle);
    m_spanAngle = value("SpanAngle", XmlQuantity::Angle);
    m_innerA = value("InnerA", XmlQuantity::Length);
    m_innerB = value("InnerB", XmlQuantity::Length);
    // Read without bounds; ClampReadExponents below brings both exponents into range.
    m_innerN = value("InnerN", XmlQuantity::Unbounded);
    m_innerZ = value("InnerZ", XmlQuantity::Height);
    m_outerA = value("OuterA", XmlQuantity::Length);
    m_outerB = value("OuterB", XmlQuantity::Length);
    m_outerN = value("OuterN", XmlQuantity::Unbounded);
    m_outerZ = value("OuterZ", XmlQuantity::Height);
    ClampReadExponents();
    Calculate();
    NotifyGeometryChanged();
    return true;
}
