/*
 * Keeps a polygon and its raised copy in step and answers geometric questions about it. Setters
 * that affect calculations announce a change first, write the fields and then announce the result;
 * new points also go through Validate, which decides whether the polygon has an area and derives
 * its direction vectors. Section cuts follow the whole outline and feed the spaced listening
 * points, while path tests use just the first four corners, split into two triangles. The static
 * path tests hold no state, so other code can run them on copied corners. Read and Write carry the
 * floor points and switches to and from XML.
 */
#include "Venue/Data/ListeningPlane.h"

#include "Utility/Controller/XmlNumber.h"
#include "Utility/Data/RectGeometry.h"
#include "Venue/Data/Plane.h"

#include <QDomDocument>
#include <QDomElement>
#include <QMultiMap>

#include <cmath>

namespace
{

// Two venue points are the same when every coordinate differs by less.
constexpr double SamePointTolerance = 0.001;
// A corner spans an area when its cross product is longer than this (m²).
constexpr double MinimumCornerArea = 0.001;
// Edge parameters this close to 0 or 1 still cut the edge.
constexpr double EdgeParameterTolerance = 0.0001;
constexpr double ListeningPointSpacing = 0.2;
// Serves three tests in IntersectsTriangle: near-parallel rays, hits at the ray's origin and the
// triangle's edges. WidenByTriangleHits derives its margin from the same constant, so the boxes
// follow when it changes.
constexpr double RayTolerance = 0.001;
// Obstacle and house-keeping planes keep at most this listener height (m).
constexpr double GroundHeight = 0.01;

// Compares axis by axis, so points 0.0009 apart on all three axes are the same although their
// distance is about 0.0016.
bool SamePoint(const Point& a, const Point& b)
{
    return std::abs(a.x() - b.x()) < SamePointTolerance && std::abs(a.y() - b.y()) < SamePointTolerance
        && std::abs(a.z() - b.z()) < SamePointTolerance;
}

// Lifts straight up along z, not along the polygon's normal, so a sloped plane keeps its outline
// in the top view.
Point Raised(const Point& point, double height)
{
    return Point(point.x(), point.y(), point.z() + height);
}

// A zero vector comes back unchanged instead of being divided by zero, which lets Validate pass
// coinciding points through here.
Point Unit(const Point& vector)
{
    const double length = vector.Length();
    return length != 0.0 ? vector / length : vector;
}

void SetCoordinates(Point& target, const Point& source)
{
    target.setX(source.x());
    target.setY(source.y());
    target.setZ(source.z());
}

bool Within(double value, double target, double tolerance)
{
    return std::abs(value - target) < tolerance;
}

// 0 <= value <= 1 with the tolerance at both ends.
bool InUnitRange(double value, double tolerance)
{
    // NaN and infinity fail here, which IntersectsTriangle relies on when its solve divides by
    // zero. With a tolerance of 0.001, -0.0005 and 1.0005 pass while -0.002 does not.
    return (value > 0.0 || Within(value, 0.0, tolerance)) && (value < 1.0 || Within(value, 1.0, tolerance));
}

bool IsGroundPlaneType(kelvon::Venue::PlaneType type)
{
    return type == kelvon::Venue::Obstacle || type == kelvon::Venue::HouseKeeping;
}

} // namespace

// Starts with four coinciding points, so the plane has no size until SetPoints or Read supplies
// real ones. Both lists have equal length from here on; code that indexes one by the other depends
// on that.
ListeningPlane::ListeningPlane(QObject* parent) : QObject(parent)
{
    for (int i = 0; i < 4; ++i)
    {
        m_points.append(Point());
        m_raisedPoints.append(Point());
    }
}

ListeningPlane::~ListeningPlane() = default;

// QObject cannot be assigned, so the fields are copied by hand: parent and signal connections stay
// those of this object, and a new field has to be added here too.
ListeningPlane& ListeningPlane::operator=(const ListeningPlane& other)
{
    if (&other == this)
        return *this;
    m_name = other.m_name;
    m_enabled = other.m_enabled;
    m_transparent = other.m_transparent;
    m_hasNoSize = other.m_hasNoSize;
    m_points = other.m_points;
    m_raisedPoints = other.m_raisedPoints;
    m_listenerHeight = other.m_listenerHeight;
    m_color = other.m_color;
    m_printColor = other.m_printColor;
    m_planeType = other.m_planeType;
    m_roomObjectId = other.m_roomObjectId;
    m_vectors = other.m_vectors;
    return *this;
}

bool ListeningPlane::GetEnabled() const
{
    return m_enabled;
}

void ListeningPlane::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    // Directly connected slots finish before emit returns, so a reader stopped there is no longer
    // reading when the field is written.
    emit AboutToChange();
    m_enabled = enabled;
    emit Changed();
}

bool ListeningPlane::GetTransparent() const
{
    return m_transparent;
}

void ListeningPlane::SetTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    emit AboutToChange();
    m_transparent = transparent;
    emit Changed();
}

bool ListeningPlane::HasNoSize() const
{
    return m_hasNoSize;
}

// The list shares its data with the member until either is modified; a later SetPoints detaches,
// so the caller's copy keeps the old coordinates.
QList<Point> ListeningPlane::GetPoints(bool raised) const
{
    return raised ? m_raisedPoints : m_points;
}

void ListeningPlane::SetPoints(const QList<Point>& points)
{
    // Catches a list obtained from GetPoints(false) and handed back unmodified, without comparing
    // points.
    if (points.isSharedWith(m_points))
        return;
    if (points.size() == m_points.size())
    {
        // The comparison is with the stored points, so small moves add up: shifting a corner by
        // 0.0004 a call is ignored twice, and the third call, now 0.0012 away, is stored.
        bool same = true;
        for (int i = 0; same && i < points.size(); ++i)
            same = SamePoint(points.at(i), m_points.at(i));
        if (same)
            return;
    }
    emit AboutToChange();
    for (int i = 0; i < points.size(); ++i)
    {
        const Point& point = points.at(i);
        if (i >= m_points.size())
        {
            m_points.append(Point(point.x(), point.y(), point.z()));
            m_raisedPoints.append(Raised(point, m_listenerHeight));
        }
        else
        {
            SetCoordinates(m_points[i], point);
            SetCoordinates(m_raisedPoints[i], Raised(point, m_listenerHeight));
        }
    }
    // Drops surplus corners from both lists together, so that each raised point still belongs to
    // the floor point of the same index.
    while (m_points.size() > points.size())
    {
        m_points.removeLast();
        m_raisedPoints.removeLast();
    }
    // Runs before Changed, so that slots already see the new size flag and vectors.
    Validate();
    emit Changed();
}

// Tries the corners in turn until one spans an area, because the first three points may lie on a
// line. For (0,0), (1,0), (2,0), (2,2) the first cross product is 0 and the second has length 2,
// so the polygon has a size. Each corner tried appends three vectors; here there are six, and the
// last three belong to the corner that counted.
void ListeningPlane::Validate()
{
    const int count = m_points.size();
    if (count < 3)
    {
        m_hasNoSize = true;
        return;
    }
    m_vectors.clear();
    for (int k = 0; k < count; ++k)
    {
        const Point& a = m_points.at(k);
        const Point& b = m_points.at((k + 1) % count);
        const Point& c = m_points.at((k + 2) % count);
        const Point edge = Unit(b - a);
        const Point cross = (b - a).CrossProduct(c - a);
        const Point normal = Unit(cross);
        m_vectors.append(edge);
        m_vectors.append(normal);
        // With the edge along +x and the normal along +z this gives -y, which points away from the
        // triangle that the corner spans.
        m_vectors.append(edge.CrossProduct(normal));
        if (cross.Length() > MinimumCornerArea)
        {
            m_hasNoSize = false;
            return;
        }
    }
    m_hasNoSize = true;
}

QList<Point> ListeningPlane::GetVectors() const
{
    return m_vectors;
}

double ListeningPlane::GetListenerHeight() const
{
    return m_listenerHeight;
}

void ListeningPlane::SetListenerHeight(double height)
{
    if (height == m_listenerHeight)
        return;
    // A refused height leaves everything as it was and emits nothing.
    if (IsGroundPlaneType(m_planeType) && height > GroundHeight)
        return;
    emit AboutToChange();
    m_listenerHeight = height;
    // Recomputed from the floor points rather than shifted from the old raised ones, so repeated
    // changes add no rounding error.
    for (int i = 0; i < m_points.size(); ++i)
        SetCoordinates(m_raisedPoints[i], Raised(m_points.at(i), height));
    emit Changed();
}

QColor ListeningPlane::GetColor() const
{
    return m_color;
}
// Colours, name and room object id take no part in the geometry here, and their setters emit no
// signals.
void ListeningPlane::SetColor(const QColor& color)
{
    m_color = color;
}
QColor ListeningPlane::GetPrintColor() const
{
    return m_printColor;
}
void ListeningPlane::SetPrintColor(const QColor& color)
{
    m_printColor = color;
}
QString ListeningPlane::GetName() const
{
    return m_name;
}
void ListeningPlane::SetName(const QString& name)
{
    m_name = name;
}
kelvon::Venue::PlaneType ListeningPlane::GetPlaneType() const
{
    return m_planeType;
}

void ListeningPlane::SetPlaneType(kelvon::Venue::PlaneType type)
{
    if (type != m_planeType)
        emit AboutToChange();
    m_planeType = type;
    // Zero passes the ground limit in SetListenerHeight, which also resets the raised points and
    // emits its own pair of signals if the height was not 0 yet.
    if (IsGroundPlaneType(type))
        SetListenerHeight(0.0);
}

unsigned long long ListeningPlane::GetRoomObjectId() const
{
    return m_roomObjectId;
}
void ListeningPlane::SetRoomObjectId(unsigned long long id)
{
    m_roomObjectId = id;
}

Plane ListeningPlane::GetPlane() const
{
    if (m_points.size() < 3)
        return Plane();
    Plane plane;
    // Spanned by the two edges leaving the first point; corners after the third have no influence,
    // even if they lie off this plane.
    plane.setPlane(m_points.at(0), m_points.at(1) - m_points.at(0), m_points.at(2) - m_points.at(0));
    return plane;
}

QList<Point> ListeningPlane::CalculateAimingPoints(const Plane& sectionPlane) const
{
    if (!m_enabled || m_points.isEmpty())
        return {};
    // Keyed by the distance from the venue origin; among equal keys the
    // later cut comes first, as QMultiMap::insert places it.
    QMultiMap<double, Point> cuts;
    const Point normal = sectionPlane.normalVector();
    const Point origin = sectionPlane.origin();
    const int count = m_points.size();
    for (int i = 0; i < count; ++i)
    {
        const Point& a = m_points.at(i);
        const Point& b = m_points.at((i + 1) % count);
        // An edge lying in the section plane has no single cut point; its ends are found through
        // the neighbouring edges.
        if (!SamePoint(a, b) && sectionPlane.distance(a) < SamePointTolerance
            && sectionPlane.distance(b) < SamePointTolerance)
            continue;
        // Solves for the point a + t(b - a) on the section plane; the normal's length cancels out.
        // With a at x = 0, b at x = 4 and the section at x = 1, t is 0.25. An edge parallel to the
        // section, or of zero length, divides by zero and is dropped by the isfinite test.
        const double t = normal.DotProduct(origin - a) / normal.DotProduct(b - a);
        if (!std::isfinite(t) || !InUnitRange(t, EdgeParameterTolerance))
            continue;
        const Point cut = a + (b - a) * t;
        bool known = false;
        // A section through a corner cuts both edges that meet there, at t = 1 and at t = 0, and
        // the corner must be kept once. The points are compared, not the keys, since different
        // cuts can be equally far from the origin.
        for (auto it = cuts.cbegin(); !known && it != cuts.cend(); ++it)
            known = SamePoint(it.value(), cut);
        if (!known)
            cuts.insert(cut.Length(), cut);
    }
    return cuts.values();
}

QList<Point> ListeningPlane::CalculateListeningPoints(const Plane& sectionPlane) const
{
    const QList<Point> aiming = CalculateAimingPoints(sectionPlane);
    QList<Point> points;
    // Fewer than two cuts give no points. A stretch of 1.0 m gives six points, the tolerance
    // keeping the last despite rounding; one of 0.5 m gives points at 0, 0.2 and 0.4 and none at
    // its end.
    for (int k = 0; k + 1 < aiming.size(); ++k)
    {
        const Point start = Raised(aiming.at(k), m_listenerHeight);
        const Point delta = aiming.at(k + 1) - aiming.at(k);
        const double length = delta.Length();
        const Point direction = Unit(delta);
        // Counted in whole steps so the spacing does not drift.
        for (int step = 0; step * ListeningPointSpacing <= length + SamePointTolerance; ++step)
            points.append(start + direction * (step * ListeningPointSpacing));
    }
    return points;
}

QRectF ListeningPlane::GetBoundingRectZ() const
{
    QRectF rect(0.0, 0.0, 0.0, 0.0);
    for (int i = 0; i < m_points.size(); ++i)
    {
        const QPointF point(m_points.at(i).x(), m_points.at(i).y());
        // The first point starts the rectangle, so the venue origin is not drawn into it; without
        // points the result is the zero rectangle.
        rect = i == 0 ? QRectF(point, QSizeF(0.0, 0.0)) : RectGeometry::BoundingRect(rect, point);
    }
    return rect;
}

QRectF ListeningPlane::GetBoundingRectY() const
{
    QRectF rect(0.0, 0.0, 0.0, 0.0);
    for (int i = 0; i < m_points.size(); ++i)
    {
        // The rectangle's y axis carries the venue's z here.
        const QPointF point(m_points.at(i).x(), m_points.at(i).z());
        rect = i == 0 ? QRectF(point, QSizeF(0.0, 0.0)) : RectGeometry::BoundingRect(rect, point);
    }
    return rect;
}

bool ListeningPlane::Intersects(const Point& origin, const Point& direction, Point& hit, bool raised) const
{
    SetCoordinates(hit, Point());
    const QList<Point>& points = raised ? m_raisedPoints : m_points;
    // Every plane of the venue has four points; a plane read from an older
    // file with fewer has no polygon to hit.
    if (points.size() < 4)
        return false;
    return IntersectsQuad(origin, direction, points.at(0), points.at(1), points.at(2), points.at(3), hit);
}

bool ListeningPlane::IntersectsQuad(const Point& origin, const Point& direction, const Point& c0, const Point& c1,
    const Point& c2, const Point& c3, Point& hit)
{
    // The quad is split along the diagonal c0 c2 and each half is tested in its own plane, so the
    // corners need not be exactly coplanar. The second half is tried only when the first is
    // missed.
    return IntersectsTriangle(origin, direction, c0, c1, c2, hit)
        || IntersectsTriangle(origin, direction, c3, c0, c2, hit);
}

// Only ever widens, so the caller must initialise low and high; calling it for both halves of a
// quad gives one box around both.
void ListeningPlane::WidenByTriangleHits(
    const Point& t0, const Point& t1, const Point& t2, double low[3], double high[3])
{
    // s and r may each pass their range by the tolerance, and s + r its
    // bound by as much; twice over, for the rounding of the barycentric
    // solve: s, r >= -2 tolerance and s + r <= 1 + 2 tolerance, the
    // triangle of these three corners, t0 + s e1 + r e2.
    const double out = 2.0 * RayTolerance;
    const Point e1 = t1 - t0;
    const Point e2 = t2 - t0;
    // These are the corners where two of the three limits meet. With out = 0.002, t0 at the origin
    // and edges of 10 m along x and y, the box runs from -0.02 to 10.04 on both axes.
    const Point corners[3] = {
        t0 - e1 * out - e2 * out, t0 + e1 * (1.0 + 2.0 * out) - e2 * out, t0 - e1 * out + e2 * (1.0 + 2.0 * out)};
    for (const Point& corner : corners)
    {
        const double coordinates[3] = {corner.x(), corner.y(), corner.z()};
        for (int axis = 0; axis < 3; ++axis)
        {
            low[axis] = std::min(low[axis], coordinates[axis]);
            high[axis] = std::max(high[axis], coordinates[axis]);
        }
    }
}

bool ListeningPlane::HidesPath(
    const QList<QSharedPointer<ListeningPlane>>& planes, const Point& listeningPoint, const Point& source)
{
    constexpr bool floorPolygon = false;
    // Left unnormalised, so t runs from 0 at the source to 1 at the listening point. Hits in the
    // first thousandth of the path are therefore ignored: 2 cm of a 20 m path.
    const Point direction = listeningPoint - source;
    const double distance = direction.Length();
    for (const QSharedPointer<ListeningPlane>& plane : planes)
    {
        Point hit;
        // The enabled and transparent switches are not consulted, here or in Intersects; the list
        // passed in decides which planes can hide.
        if (plane && plane->Intersects(source, direction, hit, floorPolygon) && (hit - source).Length() < distance)
            return true;
    }
    return false;
}

bool ListeningPlane::IntersectsTriangle(
    const Point& origin, const Point& direction, const Point& t0, const Point& t1, const Point& t2, Point& hit)
{
    const Point e1 = t1 - t0;
    const Point e2 = t2 - t0;
    Plane plane;
    plane.setPlane(t0, e1, e2);
    const Point normal = plane.normalVector();
    const double denominator = normal.DotProduct(direction);
    if (std::abs(denominator) < RayTolerance)
        return false;
    // Puts origin + direction * t into the plane equation normal · x + constant = 0. For the plane
    // z = 1, an origin at z = 3 and a direction of -4 along z, t is (1 - 3) / -4 = 0.5.
    const double t = (-plane.constant() - normal.DotProduct(origin)) / denominator;
    if (t < 0.0 || std::abs(t) < RayTolerance)
        return false;
    // Written before the edges are checked, so hit may hold a point outside the triangle when the
    // result is false.
    SetCoordinates(hit, origin + direction * t);
    const Point w = hit - t0;
    const double uu = e1.DotProduct(e1);
    const double uv = e1.DotProduct(e2);
    const double vv = e2.DotProduct(e2);
    const double wu = w.DotProduct(e1);
    const double wv = w.DotProduct(e2);
    // Solves w = s e1 + r e2 through dot products with both edges. For e1 = (4,0,0), e2 = (0,2,0)
    // and w = (1,1,0), d is -64, s is 0.25 and r is 0.5, which lies inside. Where d is 0, s and r
    // are not finite and the range test rejects them.
    const double d = uv * uv - uu * vv;
    const double s = (uv * wv - vv * wu) / d;
    const double r = (uv * wu - uu * wv) / d;
    // The tolerance makes the two halves of a quad overlap slightly, so a path through their
    // diagonal does not slip between them.
    return InUnitRange(s, RayTolerance) && InUnitRange(r, RayTolerance)
        && (s + r < 1.0 || Within(s + r, 1.0, RayTolerance));
}

// Fills the fields directly and emits no signals. A missing Enabled attribute gives a disabled
// plane, a missing Transparent a transparent one.
bool ListeningPlane::Read(const QDomElement& element)
{
    m_enabled = element.attribute(QStringLiteral("Enabled")) == QLatin1String("1");
    m_transparent = element.attribute(QStringLiteral("Transparent"), QStringLiteral("1")) == QLatin1String("1");
    m_points.clear();
    m_raisedPoints.clear();
    // Must precede the loop, which raises each point by this height; smaller values are read as
    // 0.01.
    m_listenerHeight = qMax(GroundHeight, XmlNumber::Decimal(element, QStringLiteral("ListenerHeight"), 0.0));
    for (QDomElement child = element.firstChildElement(QStringLiteral("Point")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("Point")))
    {
        const Point point = XmlNumber::Coordinates(child);
        m_points.append(point);
        m_raisedPoints.append(Raised(point, m_listenerHeight));
    }
    Validate();
    return true;
}

bool ListeningPlane::Write(QDomElement& element) const
{
    QDomDocument document = element.ownerDocument();
    element.setAttribute(QStringLiteral("Enabled"), m_enabled ? 1 : 0);
    element.setAttribute(QStringLiteral("ListenerHeight"), m_listenerHeight);
    element.setAttribute(QStringLiteral("Transparent"), m_transparent ? 1 : 0);
    // Only the floor points are stored; Read rebuilds the raised ones from the listener height.
    // Name, colours, type and room object id are not written here.
    for (const Point& point : m_points)
    {
        QDomElement child = document.createElement(QStringLiteral("Point"));
        child.setAttribute(QStringLiteral("x"), point.x());
        child.setAttribute(QStringLiteral("y"), point.y());
        child.setAttribute(QStringLiteral("z"), point.z());
        element.appendChild(child);
    }
    element.appendChild(document.createElement(QStringLiteral("Beamcraft")));
    return true;
}
