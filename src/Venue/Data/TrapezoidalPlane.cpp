/*
 * Keeps a four-cornered plane in two forms that must agree: dimensions (half widths, heights,
 * distances and side offsets) and the corner list m_points built from them. Setters change
 * dimensions and call Calculate, which rebuilds the corners and passes them in global coordinates
 * to the first listening plane. Code that starts from corners first runs CalculateFromPoints to
 * derive origin, rotation and dimensions, then Calculate. The readers choose between these routes
 * by the stored version. Positioning and early reflections areas are meant to be rectangles, so
 * edits equalise widths and heights or are refused with a message.
 */
#include "Venue/Data/TrapezoidalPlane.h"

#include "Venue/Data/VenueMath.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Project/Controller/ProjectDbAccess.h"

#include <QDomDocument>
#include <QDomElement>
#include <QLineF>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace
{

// Serves twice in IsRectangular, as a length for the difference of the widths and as degrees for
// the deviation from a right angle.
constexpr double RectangleTolerance = 0.0001;
constexpr double SamePointTolerance = 0.001;

bool IsRestrictedArea(kelvon::Venue::PlaneType type)
{
    return type == kelvon::Venue::PositioningArea || type == kelvon::Venue::EarlyReflectionsArea;
}

// Compares axis by axis, not by distance: a difference of 0.001 on one axis is enough, and height
// counts too.
bool Differs(const Point& a, const Point& b)
{
    return std::abs(a.x() - b.x()) >= SamePointTolerance || std::abs(a.y() - b.y()) >= SamePointTolerance
        || std::abs(a.z() - b.z()) >= SamePointTolerance;
}

Point RotatedZ(const Point& point, double degrees)
{
    // RotateZ turns the point in place, so it works on a copy.
    Point rotated(point.x(), point.y(), point.z());
    rotated.RotateZ(degrees);
    return rotated;
}

} // namespace

TrapezoidalPlane::TrapezoidalPlane(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : AbstractPlane(application, kelvon::Venue::Trapezoidal, projectServiceProvider, parent)
{
    // The listening plane has to exist before Calculate, which otherwise stops after the local
    // corners and leaves it without points.
    AppendListeningPlane(CreateListeningPlane());
    Calculate();
}

TrapezoidalPlane::~TrapezoidalPlane() = default;

TrapezoidalPlane& TrapezoidalPlane::operator=(const TrapezoidalPlane& other)
{
    if (&other == this)
        return *this;
    CopyCommon(other);
    m_frontLeft = other.m_frontLeft;
    m_frontRight = other.m_frontRight;
    m_backLeft = other.m_backLeft;
    m_backRight = other.m_backRight;
    m_frontZ = other.m_frontZ;
    m_backZ = other.m_backZ;
    m_frontDist = other.m_frontDist;
    m_backDist = other.m_backDist;
    m_frontLeftOffset = other.m_frontLeftOffset;
    m_frontRightOffset = other.m_frontRightOffset;
    m_backLeftOffset = other.m_backLeftOffset;
    m_backRightOffset = other.m_backRightOffset;
    // The corner list is not copied above; it is rebuilt here from the copied dimensions, together
    // with this object's own listening plane.
    Calculate();
    NotifyGeometryChanged();
    return *this;
}

double TrapezoidalPlane::GetFrontWidth() const
{
    // Left and right are distances from the local x axis, left towards +y and right towards -y,
    // both counted as positive. Their sum is therefore the width, even when the two sides differ.
    return m_frontLeft + m_frontRight;
}

double TrapezoidalPlane::GetBackWidth() const
{
    return m_backLeft + m_backRight;
}

void TrapezoidalPlane::SetFrontWidth(double width)
{
    SetWidth(width, true);
}

void TrapezoidalPlane::SetBackWidth(double width)
{
    SetWidth(width, false);
}

void TrapezoidalPlane::SetWidth(double width, bool front)
{
    const double accepted = qMax(width, 0.0);
    // Setting the width already held keeps uneven sides: left 1 and right 3 stay so for a width of
    // 4, while a width of 6 gives 3 and 3. Negative widths count as 0.
    if (accepted == (front ? GetFrontWidth() : GetBackWidth()))
        return;
    const double half = ClipPoint(Point(accepted / 2.0, 0.0, 0.0)).x();
    (front ? m_frontLeft : m_backLeft) = half;
    (front ? m_frontRight : m_backRight) = half;
    Calculate();
    // A restricted area needs equal edges, so the same width goes to the opposite edge: with both
    // at 4, a front width of 6 makes the back 6 as well. The flag limits this to one nested call,
    // even if the shape still fails the test afterwards, for example when it has no depth.
    if (IsRestrictedArea(m_planeType) && !IsRectangular({}) && !m_equalisingWidths)
    {
        m_equalisingWidths = true;
        SetWidth(width, !front);
        m_equalisingWidths = false;
    }
    NotifyGeometryChanged();
}

double TrapezoidalPlane::GetFrontZ() const
{
    return m_frontZ;
}

void TrapezoidalPlane::SetFrontZ(double z)
{
    const double clipped = ClipPoint(Point(0.0, 0.0, z)).z();
    if (clipped == m_frontZ)
        return;
    m_frontZ = clipped;
    // Restricted areas are kept level from front to back, so the other edge follows. SetBackZ does
    // the same the other way round.
    if (IsRestrictedArea(m_planeType))
        m_backZ = clipped;
    Calculate();
    NotifyGeometryChanged();
}

double TrapezoidalPlane::GetBackZ() const
{
    return m_backZ;
}

void TrapezoidalPlane::SetBackZ(double z)
{
    const double clipped = ClipPoint(Point(0.0, 0.0, z)).z();
    if (clipped == m_backZ)
        return;
    m_backZ = clipped;
    if (IsRestrictedArea(m_planeType))
        m_frontZ = clipped;
    Calculate();
    NotifyGeometryChanged();
}

double TrapezoidalPlane::GetFrontDist() const
{
    return m_frontDist;
}

void TrapezoidalPlane::SetFrontDist(double distance)
{
    // Distances run along the local x axis. The value is raised to 0 and clipped before the
    // comparison, so an out-of-range input that lands on the current value triggers no
    // recalculation or notification.
    const double clipped = ClipPoint(Point(qMax(distance, 0.0), 0.0, 0.0)).x();
    if (clipped == m_frontDist)
        return;
    m_frontDist = clipped;
    Calculate();
    NotifyGeometryChanged();
}

double TrapezoidalPlane::GetBackDist() const
{
    return m_backDist;
}

void TrapezoidalPlane::SetBackDist(double distance)
{
    const double clipped = ClipPoint(Point(qMax(distance, 0.0), 0.0, 0.0)).x();
    if (clipped == m_backDist)
        return;
    m_backDist = clipped;
    Calculate();
    NotifyGeometryChanged();
}

// With an empty list the plane's own corners and stored widths are tested, otherwise the given
// corners. They are expected as front left, back left, back right, front right. Heights are
// ignored, so a sloped plane can still be rectangular.
bool TrapezoidalPlane::IsRectangular(const QList<Point>& points) const
{
    const QList<Point>& corners = points.isEmpty() ? m_points : points;
    if (corners.size() < 4)
        return false;
    const double frontExtent = points.isEmpty() ? GetFrontWidth() : corners.at(0).y() - corners.at(3).y();
    const double backExtent = points.isEmpty() ? GetBackWidth() : corners.at(1).y() - corners.at(2).y();
    if (std::abs(std::abs(frontExtent) - std::abs(backExtent)) > RectangleTolerance)
        return false;
    const QPointF p1(corners.at(0).x(), corners.at(0).y());
    const QPointF p2(corners.at(1).x(), corners.at(1).y());
    const QPointF p4(corners.at(3).x(), corners.at(3).y());
    // Equal widths alone would let a slanted parallelogram through, so the corner at the front
    // left must be a right angle as well. For (0, 2), (5, 2) and (0, -2) the angle is 90. With
    // left and right exchanged it is 270 and the test fails. Front and back left corners that
    // coincide fail too.
    const double angle = QLineF(p1, p2).angleTo(QLineF(p1, p4));
    return std::abs(angle - 90.0) <= RectangleTolerance;
}

QList<Point> TrapezoidalPlane::GetPoints() const
{
    return m_points;
}

void TrapezoidalPlane::SetPoints(const QList<Point>& points)
{
    QList<Point> clipped;
    for (const Point& point : points)
        clipped.append(ClipPoint(point));
    if (clipped.size() != 4)
        return;
    // The message function answers true without showing anything for unrestricted planes, so
    // freely shaped corners are refused only for the two restricted types.
    if (!IsRectangular(clipped) && !TransformationRestrictionMessage())
        return;
    m_points = clipped;
    // The corners are taken as local. The call may move the origin and rotation, which leaves
    // m_points in the old frame until Calculate rebuilds it in the new one.
    CalculateFromPoints(false);
    Calculate();
    NotifyGeometryChanged();
}

void TrapezoidalPlane::CalculateFromPoints(bool pointsAreGlobal)
{
    if (m_points.size() < 4)
        return;
    // The corners are copied out before m_origin and m_rotation change, so that they are all
    // expressed in the same frame.
    QList<Point> points;
    for (const Point& point : m_points)
        points.append(pointsAreGlobal ? Point(point.x(), point.y(), point.z()) : MapToGlobal(point));
    const Point& p1 = points.at(0);
    const Point& p2 = points.at(1);
    const Point& p3 = points.at(2);
    const Point& p4 = points.at(3);
    // The origin becomes the middle of the front edge, height included. Front corners (2, 3, 1)
    // and (2, -1, 1) give (2, 1, 1), so the front height below comes out as 0. Back corners (7, 3,
    // 2) and (7, -1, 2) then give rotation 0, back height 1, depth 5 and 2 for the four half
    // widths.
    m_origin = (p1 + p4) / 2.0;
    Point edge;
    bool hasEdge = true;
    // If the front edge has shrunk to a point, as in a triangle, the back edge gives the
    // direction. If both have, the present rotation is kept.
    if (Differs(p1, p4))
        edge = p1 - p4;
    else if (Differs(p2, p3))
        edge = p2 - p3;
    else
        hasEdge = false;
    if (hasEdge)
    {
        // The edge from right to left turned by -90 degrees points from front to back, which is
        // the local x direction. An edge that differs only in height has no length in plan, and
        // the rotation then becomes 0.
        Point normal(edge.y(), -edge.x(), 0.0);
        const double length = normal.Length();
        normal = length > 1e-10 ? normal / length : Point();
        m_rotation = Point(m_rotation.x(), m_rotation.y(), std::atan2(normal.y(), normal.x()) * 180.0 / M_PI);
    }
    QList<Point> local;
    for (const Point& point : points)
        local.append(RotatedZ(point - m_origin, -m_rotation.z()));
    // The edge height is the mean of its two corners and the offsets hold the rest: local heights
    // of 1 and 3 give 2 with offsets -1 and +1. Calculate adds them up again.
    m_frontZ = (local.at(0).z() + local.at(3).z()) / 2.0;
    m_frontLeftOffset = local.at(0).z() - m_frontZ;
    m_frontRightOffset = local.at(3).z() - m_frontZ;
    m_backZ = (local.at(1).z() + local.at(2).z()) / 2.0;
    m_backLeftOffset = local.at(1).z() - m_backZ;
    m_backRightOffset = local.at(2).z() - m_backZ;
    m_frontDist = 0.0;
    // The depth is read from the left side alone; Calculate puts both back corners at this one
    // distance. Corners that would lie in front of the front edge give 0.
    m_backDist = qMax(0.0, local.at(1).x() - local.at(0).x());
    m_frontLeft = local.at(0).y();
    m_backLeft = local.at(1).y();
    m_backRight = -local.at(2).y();
    m_frontRight = -local.at(3).y();
    // Comes last, when the dimensions no longer depend on the rotation. Resetting it keeps the
    // shape but turns the plane away from the corners given, which is what the message warns of.
    if (m_planeType == kelvon::Venue::EarlyReflectionsArea && m_rotation.z() != 0.0)
    {
        ShowMessage(ApplicationExtended_Interface::MessageBoxInformation, QString(),
            tr("Early reflections type is not allowed for rotated planes. Rotation for plane '%1' will be reset to 0 "
               "degree.\n\nCheck automatically adjusted position of this plane as rotation might have caused "
               "undesired movement. ")
                .arg(m_name),
            ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
        SetRotationZ(0.0);
    }
}

bool TrapezoidalPlane::TransformationRestrictionMessage()
{
    if (!IsRestrictedArea(m_planeType))
        return true;
    const QString text = m_planeType == kelvon::Venue::PositioningArea
        ? tr("Positioning areas must be rectangular.")
        : tr("Early reflections areas must be rectangular. ");
    ShowMessage(ApplicationExtended_Interface::MessageBoxInformation, tr("Information"), text,
        ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
    return false;
}

void TrapezoidalPlane::SetPlaneType(kelvon::Venue::PlaneType type)
{
    if (IsRestrictedArea(type) && !IsRectangular({}))
    {
        const QString area = type == kelvon::Venue::PositioningArea ? QStringLiteral("Positioning areas")
                                                                    : QStringLiteral("Early reflections areas");
        const int answer = ShowMessage(ApplicationExtended_Interface::MessageBoxWarning, QString(),
            tr("%1 need to be rectangles, but the selected plane is not rectangular.\n\nClick 'Ok' to transform the "
               "plane or 'Cancel' to cancel.")
                .arg(area),
            ApplicationExtended_Interface::ButtonOk | ApplicationExtended_Interface::ButtonCancel,
            ApplicationExtended_Interface::ButtonCancel);
        if (answer == ApplicationExtended_Interface::ButtonCancel)
        {
            // The type has not changed, but listeners that already show the new choice are
            // prompted to read the old one again.
            NotifyChanged();
            return;
        }
        // The back edge takes the front's width, split evenly: a front of 4 makes the back 2 and
        // 2. This still runs under the old type, which is replaced only below.
        SetBackWidth(GetFrontWidth());
    }
    RoomObject::SetPlaneType(type);
}

void TrapezoidalPlane::Calculate()
{
    // The order runs round the outline: front left, back left, back right, front right.
    // IsRectangular and CalculateFromPoints rely on it by index. The right-hand distances are
    // stored positive and take their minus sign here.
    const QList<Point> corners{
        Point(m_frontDist, m_frontLeft, m_frontZ + m_frontLeftOffset),
        Point(m_backDist, m_backLeft, m_backZ + m_backLeftOffset),
        Point(m_backDist, -m_backRight, m_backZ + m_backRightOffset),
        Point(m_frontDist, -m_frontRight, m_frontZ + m_frontRightOffset),
    };
    m_points.clear();
    QList<Point> global;
    for (const Point& corner : corners)
    {
        // The global corner is mapped from the clipped one, so the listening plane and m_points
        // describe the same shape.
        m_points.append(ClipPoint(corner));
        global.append(MapToGlobal(m_points.last()));
    }
    if (m_planes.isEmpty())
        return;
    ListeningPlane& plane = *m_planes.first();
    plane.SetPoints(global);
    UpdatePlaneAttributes(plane);
}

QRectF TrapezoidalPlane::GetBoundingRectY() const
{
    return BoundingRectY(m_points);
}

void TrapezoidalPlane::SwapSides()
{
    // Because both sides are stored as positive distances, flipping local y needs only an exchange
    // and no change of sign. Front and back stay as they are.
    std::swap(m_frontLeft, m_frontRight);
    std::swap(m_backLeft, m_backRight);
    std::swap(m_frontLeftOffset, m_frontRightOffset);
    std::swap(m_backLeftOffset, m_backRightOffset);
}

void TrapezoidalPlane::MirrorAtXZPlane()
{
    // A member leaves recalculating and notifying to the group, whose own mirror ends with both
    // once the members are done.
    if (m_parentRoomObject)
    {
        MirrorInGroup(false);
        return;
    }
    m_origin = m_origin.mirrorY();
    SwapSides();
    m_rotation.setZ(-m_rotation.z());
    Calculate();
    NotifyGeometryChanged();
}

void TrapezoidalPlane::MirrorAtYZPlane()
{
    if (m_parentRoomObject)
    {
        MirrorInGroup(true);
        return;
    }
    m_origin = m_origin.mirrorX();
    SwapSides();
    // The depth axis now points the other way along x, so 0 degrees becomes half a turn and 30
    // becomes 150. The exchanged sides make this a reflection and not a mere turn.
    m_rotation.setZ(VenueMath::Wrap180(180.0 - m_rotation.z()));
    Calculate();
    NotifyGeometryChanged();
}

void TrapezoidalPlane::MirrorInGroup(bool atYz)
{
    // In the group's frame both mirrors flip y; what distinguishes them is carried by the rotation
    // of the group. That is why x is untouched here even for the YZ plane.
    m_origin.setY(-m_origin.y());
    SwapSides();
    if (m_rotation.z() != 0.0)
        m_rotation.setZ(MirroredRotationInGroup(atYz));
}

void TrapezoidalPlane::MapToGlobal()
{
    for (Point& point : m_points)
        point = MapToGlobal(point);
    CalculateFromPoints(true);
    // The call above has set a new origin and rotation, so the corners are brought back into that
    // frame. Without this m_points would stay global, while the other methods read it as local.
    for (Point& point : m_points)
        point = RotatedZ(point - m_origin, -m_rotation.z());
}

unsigned long long TrapezoidalPlane::Write(const QString& connectionName)
{
    const unsigned long long id = RoomObject::Write(connectionName);
    // The corners are stored in local coordinates, as the read of major 4 expects them.
    if (id == 0 || !WritePointRows(connectionName, m_points, __FILE__, __LINE__))
        return 0;
    return id;
}

bool TrapezoidalPlane::PrepareDbSelectQuery(QSqlQuery& query, quint64 id) const
{
    constexpr bool acceptFirstMajor = true;
    return PreparePointSelect(query, id, acceptFirstMajor);
}

bool TrapezoidalPlane::Read(const QString& connectionName, SharedSelects& selects)
{
    QSqlQuery query = ReadCommon(connectionName, selects);
    if (!query.isValid() || !query.isActive())
        return false;
    const int major = GetTableMajor(QStringLiteral("VenueObjects"));
    // Majors 1 and 2 keep the dimensions in the object's own row. Major 3 keeps global corners in
    // separate rows and major 4 local ones. Other versions are refused.
    if (major < 3 && major >= 1)
    {
        constexpr int firstDimensionColumn = 16;
        m_frontLeft = Number(query, firstDimensionColumn);
        m_frontRight = Number(query, firstDimensionColumn + 1);
        m_backLeft = Number(query, firstDimensionColumn + 2);
        m_backRight = Number(query, firstDimensionColumn + 3);
        m_frontZ = Number(query, firstDimensionColumn + 4);
        m_backZ = Number(query, firstDimensionColumn + 5);
        m_frontDist = Number(query, firstDimensionColumn + 6);
        m_backDist = Number(query, firstDimensionColumn + 7);
    }
    else if (major == 3 || major == 4)
    {
        query.clear();
        QSqlQuery points;
        const auto prepare = [this](QSqlQuery& select) { return PrepareDbSelectQuery(select, m_uniqueId); };
        if (!SelectShapeRows(connectionName, prepare, points, selects))
            return false;
        // With fewer than four rows CalculateFromPoints changes nothing, and the Calculate at the
        // end rebuilds the corners from the dimensions already held.
        m_points = PointRows(points);
        const bool pointsAreGlobal = major == 3;
        CalculateFromPoints(pointsAreGlobal);
    }
    else
        return false;
    Calculate();
    return true;
}

bool TrapezoidalPlane::Write(QDomElement& element) const
{
    if (!RoomObject::Write(element))
        return false;
    AppendNumberedPoints(element, m_points);
    return true;
}

void TrapezoidalPlane::ExtractPointsFromDom(const QDomElement& element)
{
    m_points = NumberedPoints(element, 4);
}

bool TrapezoidalPlane::Read(const QDomElement& element, int version)
{
    if (!RoomObject::Read(element, version))
        return false;
    // Versions 2 to 6 hold global corners and 7 to 9 local ones, and the wrong flag would apply
    // the frame twice or not at all. Version 1 has no corners, only named dimensions. An unknown
    // version fails after the common state has already been read.
    if (version >= 2 && version <= 6)
    {
        ExtractPointsFromDom(element);
        CalculateFromPoints(true);
    }
    else if (version >= 7 && version <= 9)
    {
        ExtractPointsFromDom(element);
        CalculateFromPoints(false);
    }
    else if (version == 1)
    {
        const auto length = [&](const char* name) {
            return XmlValue(element, QLatin1String(name), XmlQuantity::Length);
        };
        const auto height = [&](const char* name) {
            return XmlValue(element, QLatin1String(name), XmlQuantity::Height);
        };
        m_frontLeft = length("FrontLeft");
        m_frontRight = length("FrontRight");
        m_backLeft = length("BackLeft");
        m_backRight = length("BackRight");
        m_frontZ = height("FrontZ");
        m_backZ = height("BackZ");
        m_frontDist = length("FrontDist");
        m_backDist = length("BackDist");
    }
    else
        return false;
    Calculate();
    NotifyGeometryChanged();
    return true;
}

// Takes the shape back from a listening plane, which is possible here only at 0, 90 or -90
// degrees. At other rotations just the enabled, transparent and listener height settings are taken
// over and the dimensions stay.
bool TrapezoidalPlane::ReadListeningPlane(const QDomElement& element)
{
    if (m_planes.isEmpty())
        return true;
    ListeningPlane& plane = *m_planes.first();
    plane.Read(element);
    m_enabled = plane.GetEnabled();
    m_transparent = plane.GetTransparent();
    m_listenerHeight = plane.GetListenerHeight();
    const QList<Point> points = plane.GetPoints(false);
    // QList::value gives a default point for a missing index, so a short list does not read out of
    // bounds.
    const Point l1 = points.value(0);
    const Point l2 = points.value(1);
    const Point l3 = points.value(2);
    const Point l4 = points.value(3);
    const double rotation = m_rotation.z();
    if (rotation == 0.0)
    {
        // These corners run opposite to m_points: l1 and l4 are the front, with l1 on the right.
        // For l1 (1, -2), l2 (6, -2), l3 (6, 4) and l4 (1, 2) the origin is (1, 0), the front is 2
        // and 2, the back 4 left and 2 right, and the depth 5. The origin's z is 0, so the heights
        // go into m_frontZ and m_backZ.
        m_origin = Point((l1.x() + l4.x()) / 2.0, (l1.y() + l4.y()) / 2.0, 0.0);
        m_frontLeft = l4.y() - m_origin.y();
        m_frontRight = m_origin.y() - l1.y();
        m_backLeft = l3.y() - m_origin.y();
        m_backRight = m_origin.y() - l2.y();
        m_frontZ = l1.z();
        m_backZ = l2.z();
        m_frontDist = 0.0;
        m_backDist = l2.x() - l1.x();
    }
    else if (rotation == 90.0 || rotation == -90.0)
    {
        // Here the front edge runs along x from l1 to l2 and the depth along y. At 90 degrees
        // local left points to -x, so l1 is on the left; at -90 it is on the right and the depth
        // counts downwards in y. At 90, l1 (-2, 1), l2 (2, 1), l3 (3, 5) and l4 (-3, 5) give a
        // front of 2 and 2, a back of 3 and 3 and a depth of 4.
        m_origin = Point((l1.x() + l2.x()) / 2.0, (l1.y() + l2.y()) / 2.0, 0.0);
        const bool right = rotation == 90.0;
        (right ? m_frontLeft : m_frontRight) = m_origin.x() - l1.x();
        (right ? m_frontRight : m_frontLeft) = l2.x() - m_origin.x();
        (right ? m_backLeft : m_backRight) = m_origin.x() - l4.x();
        (right ? m_backRight : m_backLeft) = l3.x() - m_origin.x();
        m_frontZ = l1.z();
        m_backZ = l4.z();
        m_frontDist = 0.0;
        m_backDist = right ? l4.y() - l1.y() : l1.y() - l4.y();
    }
    Calculate();
    return true;
}
