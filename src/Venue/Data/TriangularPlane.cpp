/*
 * Keeps three corners in a local frame and derives from them the one listening plane in venue
 * coordinates. SetPoints, assignment and mirroring outside a group change the stored values first,
 * then run Calculate and only then notify, so listeners meet finished geometry. The database and
 * XML readers fill the same corners, and the writers store them in local form.
 */
#include "Venue/Data/TriangularPlane.h"

#include "Venue/Data/VenueMath.h"

#include "Project/Controller/ProjectDbAccess.h"

#include <QDomElement>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

TriangularPlane::TriangularPlane(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : AbstractPlane(application, kelvon::Venue::Triangular, projectServiceProvider, parent)
{
    // Calculate returns early without a listening plane, so the plane has to be appended first.
    AppendListeningPlane(CreateListeningPlane());
    Calculate();
}

TriangularPlane::~TriangularPlane() = default;

TriangularPlane& TriangularPlane::operator=(const TriangularPlane& other)
{
    if (&other == this)
        return *this;
    CopyCommon(other);
    m_points = other.m_points;
    Calculate();
    NotifyGeometryChanged();
    return *this;
}

QList<Point> TriangularPlane::GetPoints() const
{
    return m_points;
}

void TriangularPlane::SetPoints(const QList<Point>& points)
{
    m_points = points;
    Calculate();
    NotifyGeometryChanged();
}

void TriangularPlane::Calculate()
{
    QList<Point> global;
    for (Point& point : m_points)
    {
        // The clipped point is written back, so GetPoints and the writers see the clipped corners
        // too, not only the listening plane.
        point = ClipPoint(point);
        global.append(MapToGlobal(point));
    }
    // Closes the outline: P1, P2, P3 become P1, P2, P3, P1.
    if (!global.isEmpty())
        global.append(global.first());
    if (m_planes.isEmpty())
        return;
    ListeningPlane& plane = *m_planes.first();
    plane.SetPoints(global);
    UpdatePlaneAttributes(plane);
}

QRectF TriangularPlane::GetBoundingRectY() const
{
    return BoundingRectY(m_points);
}

// Mirroring reverses the order of the corners, so P2 and P3 also trade places: (10, 4) and (10,
// -6) become (10, 6) and (10, -4). P1 lies on the local origin and stays.
void TriangularPlane::MirrorPoints()
{
    if (m_points.size() < 3)
        return;
    const Point second = m_points.at(1).mirrorY();
    m_points[1] = m_points.at(2).mirrorY();
    m_points[2] = second;
}

void TriangularPlane::MirrorAtXZPlane()
{
    MirrorPoints();
    // Inside a group the listening plane is not recalculated and no signal is sent here; it keeps
    // its former corners until Calculate runs.
    if (m_parentRoomObject)
    {
        m_origin.setY(-m_origin.y());
        if (m_rotation.z() != 0.0)
            m_rotation.setZ(MirroredRotationInGroup(false));
        return;
    }
    m_origin = m_origin.mirrorY();
    m_rotation.setZ(-m_rotation.z());
    Calculate();
    NotifyGeometryChanged();
}

void TriangularPlane::MirrorAtYZPlane()
{
    MirrorPoints();
    if (m_parentRoomObject)
    {
        m_origin.setY(-m_origin.y());
        if (m_rotation.z() != 0.0)
            m_rotation.setZ(MirroredRotationInGroup(true));
        return;
    }
    m_origin = m_origin.mirrorX();
    // The corners were mirrored in local y, so the turn supplies the rest: 30 degrees becomes 150,
    // and 0 becomes -180 because Wrap180 excludes +180.
    m_rotation.setZ(VenueMath::Wrap180(180.0 - m_rotation.z()));
    Calculate();
    NotifyGeometryChanged();
}

void TriangularPlane::MapToGlobal()
{
    // Every corner must be mapped before m_origin and m_rotation change, since the mapping depends
    // on them.
    for (Point& point : m_points)
        point = MapToGlobal(point);
    if (m_points.isEmpty())
        return;
    m_origin = m_points.first();
    const double parentRotation = GetParentRotationZ();
    for (Point& point : m_points)
    {
        point = point - m_origin;
        point.RotateZ(-parentRotation);
    }
    m_rotation.setZ(parentRotation);
}

void TriangularPlane::TakeGlobalPoints()
{
    if (m_points.isEmpty())
        return;
    // The origin is copied before the loop turns P1 into zero: (3, 4) and (13, 14) become (0, 0)
    // and (10, 10).
    m_origin = m_points.first();
    m_rotation.setZ(0.0);
    for (Point& point : m_points)
        point = point - m_origin;
}

unsigned long long TriangularPlane::Write(const QString& connectionName)
{
    const unsigned long long id = RoomObject::Write(connectionName);
    // The point rows follow the common row; 0 reports that either step failed.
    if (id == 0 || !WritePointRows(connectionName, m_points, __FILE__, __LINE__))
        return 0;
    return id;
}

bool TriangularPlane::PrepareDbSelectQuery(QSqlQuery& query, quint64 id) const
{
    constexpr bool acceptFirstMajor = true;
    return PreparePointSelect(query, id, acceptFirstMajor);
}

bool TriangularPlane::Read(const QString& connectionName, SharedSelects& selects)
{
    QSqlQuery common = ReadCommon(connectionName, selects);
    if (!common.isValid() || !common.isActive())
        return false;
    const int major = GetTableMajor(QStringLiteral("VenueObjects"));
    if (major != 3 && major != 4)
        return false;
    common.clear();
    QSqlQuery query;
    const auto prepare = [this](QSqlQuery& select) { return PrepareDbSelectQuery(select, m_uniqueId); };
    if (!SelectShapeRows(connectionName, prepare, query, selects))
        return false;
    m_points = PointRows(query);
    // Files of that table version keep every point in venue coordinates,
    // like the quadrangular planes beside them.
    if (major == 3)
        TakeGlobalPoints();
    Calculate();
    return true;
}

bool TriangularPlane::Write(QDomElement& element) const
{
    if (!RoomObject::Write(element))
        return false;
    AppendNumberedPoints(element, m_points);
    return true;
}

bool TriangularPlane::Read(const QDomElement& element, int version)
{
    if (!RoomObject::Read(element, version))
        return false;
    constexpr int firstVersionWithPoints = 6;
    // Older elements keep the corners they already had.
    if (version >= firstVersionWithPoints)
    {
        m_points = NumberedPoints(element, 3);
        Calculate();
    }
    NotifyGeometryChanged();
    return true;
}
