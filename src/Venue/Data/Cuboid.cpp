/*
 * Keeps a box obstacle as eight corners in its own frame and derives its size, its lowest height
 * in the venue and its six face planes from them. A new size goes into m_dimension, then
 * CalculateFromDimension lays the corners out, and Calculate clips them, measures m_dimension back
 * and hands the mapped corners to the faces. Skipping the middle step would lose the new size.
 * Older stored formats hold dimensions and take that whole path; newer ones hold corners and need
 * only Calculate.
 */
#include "Venue/Data/Cuboid.h"

#include "Venue/Data/VenueMath.h"

#include "Project/Controller/ProjectDbAccess.h"
#include "Venue/Data/Plane.h"

#include <QDomDocument>
#include <QDomElement>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace
{

constexpr int CornerCount = 8;
constexpr int FaceCount = 6;
// Corner indexes of the faces: bottom, top, end at x = L, end at x = 0,
// side at y = +W/2, side at y = -W/2.
constexpr int Faces[FaceCount][4] = {
    {0, 1, 2, 3}, {4, 5, 6, 7}, {1, 2, 6, 5}, {3, 0, 4, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}};
constexpr double SamePointTolerance = 0.001;

// Compares axis by axis, not by distance: points 0.0006 m apart on all three axes count as the
// same, although they lie about 0.00104 m apart.
bool Differs(const Point& a, const Point& b)
{
    return std::abs(a.x() - b.x()) >= SamePointTolerance || std::abs(a.y() - b.y()) >= SamePointTolerance
        || std::abs(a.z() - b.z()) >= SamePointTolerance;
}

} // namespace

Cuboid::Cuboid(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : RoomObject(application, kelvon::Venue::Cuboid, projectServiceProvider, parent)
{
    m_listenerHeight = 0.0;
    m_transparent = false;
    // Calculate only fills faces that exist, so all six are appended before it runs; their order
    // must match the rows of Faces.
    for (int i = 0; i < FaceCount; ++i)
    {
        auto face = QSharedPointer<ListeningPlane>::create(nullptr);
        face->SetPlaneType(kelvon::Venue::Obstacle);
        face->SetColor(m_color);
        face->SetPrintColor(m_printColor);
        face->SetRoomObjectId(m_uniqueId);
        face->SetTransparent(m_transparent);
        AppendListeningPlane(face);
    }
    RoomObject::SetPlaneType(kelvon::Venue::Obstacle);
    CalculateFromDimension();
    Calculate();
}

Cuboid::~Cuboid() = default;

Cuboid& Cuboid::operator=(const Cuboid& other)
{
    if (&other == this)
        return *this;
    CopyCommon(other);
    // The faces' copies below carry the plane type, also that of an
    // early-reflections source.
    m_planeType = other.m_planeType;
    m_dimension = other.m_dimension;
    m_corners = other.m_corners;
    for (int i = 0; i < FaceCount && i < other.m_planes.size() && i < m_planes.size(); ++i)
    {
        *m_planes[i] = *other.m_planes.at(i);
        m_planes[i]->SetRoomObjectId(m_uniqueId);
    }
    // The corners as they are, not made again from the dimension: a copy
    // is the source to the last digit (a corner a group's frame was baked
    // into differs from the box its dimension makes in the last digits).
    Calculate();
    NotifyGeometryChanged();
    return *this;
}

double Cuboid::GetLength() const
{
    return m_dimension.x();
}
double Cuboid::GetWidth() const
{
    return m_dimension.y();
}
double Cuboid::GetHeight() const
{
    return m_dimension.z();
}
Point Cuboid::GetDimension() const
{
    return m_dimension;
}
double Cuboid::GetHeightOfLowestEdge() const
{
    return m_heightOfLowestEdge;
}
QList<Point> Cuboid::GetPoints() const
{
    return m_corners;
}

void Cuboid::SetLength(double length)
{
    SetDimensionValue(0, length);
}
void Cuboid::SetWidth(double width)
{
    SetDimensionValue(1, width);
}
void Cuboid::SetHeight(double height)
{
    SetDimensionValue(2, height);
}

// All three axes go through the x slot of ClipPoint and so share one bound. The comparison follows
// the bounding, so a value that is cut back to the current one neither rebuilds nor notifies.
void Cuboid::SetDimensionValue(int axis, double value)
{
    const double bounded = ClipPoint(Point(value, 0.0, 0.0)).x();
    const double current = axis == 0 ? m_dimension.x() : (axis == 1 ? m_dimension.y() : m_dimension.z());
    if (bounded == current)
        return;
    if (axis == 0)
        m_dimension.setX(bounded);
    else if (axis == 1)
        m_dimension.setY(bounded);
    else
        m_dimension.setZ(bounded);
    CalculateFromDimension();
    Calculate();
    NotifyGeometryChanged();
}

// Faces and Calculate rely on this corner order: 0 to 3 go round the bottom and corner i + 4
// stands above corner i. A size of (10, 4, 3) gives corner 0 at (0, 2, 0) and corner 6 at (10, -2,
// 3), before clipping.
void Cuboid::CalculateFromDimension()
{
    const double l = m_dimension.x();
    const double w = m_dimension.y() / 2.0;
    const double h = m_dimension.z();
    const Point corners[CornerCount] = {Point(0, w, 0), Point(l, w, 0), Point(l, -w, 0), Point(0, -w, 0),
        Point(0, w, h), Point(l, w, h), Point(l, -w, h), Point(0, -w, h)};
    m_corners.clear();
    for (const Point& corner : corners)
        m_corners.append(ClipPoint(corner));
}

// The product is zero as soon as one dimension is. The exact comparison works because Calculate
// sets a collapsed or reversed extent to exactly 0.0.
bool Cuboid::HasNoSize() const
{
    return m_dimension.x() * m_dimension.y() * m_dimension.z() == 0.0;
}

void Cuboid::Calculate()
{
    for (Point& corner : m_corners)
        corner = ClipPoint(corner);
    // The faces need all eight corners; a file with another count keeps
    // the faces it had.
    if (m_corners.size() != CornerCount)
        return;
    // Corners in reversed order, say x = 5 for corner 0 and x = 2 for corner 1, give a length of 0
    // and not -3.
    m_dimension = Point(qMax(0.0, m_corners.at(1).x() - m_corners.at(0).x()),
        qMax(0.0, m_corners.at(0).y() - m_corners.at(3).y()), qMax(0.0, m_corners.at(4).z() - m_corners.at(0).z()));
    QList<Point> global;
    for (const Point& corner : m_corners)
        global.append(MapToGlobal(corner));
    m_heightOfLowestEdge = global.first().z();
    for (const Point& point : global)
        m_heightOfLowestEdge = qMin(m_heightOfLowestEdge, point.z());
    for (int face = 0; face < FaceCount && face < m_planes.size(); ++face)
        m_planes[face]->SetPoints({global.at(Faces[face][0]), global.at(Faces[face][1]), global.at(Faces[face][2]),
            global.at(Faces[face][3])});
}

// Each level turns the point about its own origin and then shifts it; the other order would turn
// the shift too. With origin (5, 0, 0) and 180 degrees about z, (2, 1, 0) turns to (-2, -1, 0) and
// lands at (3, -1, 0). The walk ends at the first parent that is not a group.
Point Cuboid::MapToGlobal(const Point& point) const
{
    Point mapped(point.x(), point.y(), point.z());
    const RoomObject* element = this;
    while (element)
    {
        mapped.RotateX(element->GetRotationX());
        mapped.RotateY(element->GetRotationY());
        mapped.RotateZ(element->GetRotationZ());
        mapped += element->GetOrigin();
        const RoomObject* parent = element->GetParentRoomObject();
        element = parent && parent->GetObjectType() == kelvon::Venue::Group ? parent : nullptr;
    }
    return mapped;
}

void Cuboid::MapToGlobal()
{
    if (m_corners.size() != CornerCount)
        return;
    // The qualified name matters: a plain call would pick this class's own point mapping, which
    // applies no scale.
    for (Point& corner : m_corners)
        corner = RoomObject::MapToGlobal(corner);
    m_origin = (m_corners.at(0) + m_corners.at(3)) / 2.0;
    Point edge;
    bool hasEdge = true;
    // The direction comes from the width edge at the x = 0 end, or from the far one if the first
    // has shrunk to a point. With neither, the old z rotation stays.
    if (Differs(m_corners.at(0), m_corners.at(3)))
        edge = m_corners.at(0) - m_corners.at(3);
    else if (Differs(m_corners.at(1), m_corners.at(2)))
        edge = m_corners.at(1) - m_corners.at(2);
    else
        hasEdge = false;
    if (hasEdge)
    {
        // The normal of the upright plane through a width edge points along the length, so its
        // angle in the xy plane is the z rotation.
        const Plane plane(m_corners.at(0), edge, Point(0.0, 0.0, 1.0));
        const Point normal = plane.normalVector();
        m_rotation.setZ(std::atan2(normal.y(), normal.x()) * 180.0 / M_PI);
    }
    if (m_parentRoomObject)
    {
        // Undoes turn-then-shift in reverse: first off the new origin, then back by the new z
        // rotation. Both must be set before this loop.
        for (Point& corner : m_corners)
        {
            corner = corner - m_origin;
            corner.RotateZ(-m_rotation.z());
        }
    }
}

void Cuboid::MirrorAtXZPlane()
{
    if (m_parentRoomObject)
    {
        m_origin.setY(-m_origin.y());
        if (m_rotation.z() != 0.0)
            m_rotation.setZ(MirroredRotationInGroup(false));
        return;
    }
    SetOrigin(Point(m_origin.x(), -m_origin.y(), m_origin.z()));
    // A box is symmetric across its width, so turning it is enough to mirror it: y = 3 at 30
    // degrees becomes y = -3 at -30 degrees.
    SetRotationZ(-m_rotation.z());
}

void Cuboid::MirrorAtYZPlane()
{
    if (m_parentRoomObject)
    {
        m_origin.setY(-m_origin.y());
        if (m_rotation.z() != 0.0)
            m_rotation.setZ(MirroredRotationInGroup(true));
        return;
    }
    SetOrigin(Point(-m_origin.x(), m_origin.y(), m_origin.z()));
    // A length direction of 30 degrees mirrors to 150; -30 gives 210, which wraps to -150.
    SetRotationZ(VenueMath::Wrap180(180.0 - m_rotation.z()));
}

bool Cuboid::PrepareDbSelectQuery(QSqlQuery& query, unsigned long long id) const
{
    if (id == 0)
        return false;
    if (GetTableMajor(QStringLiteral("VenueObjects")) == 3)
    {
        if (GetTableMajor(QStringLiteral("VenueObjectsCuboid")) != 1)
            return false;
        if (!query.prepare(QStringLiteral("SELECT DimensionX, DimensionY, DimensionZ FROM 'VenueObjectsCuboid' WHERE "
                                          "VenueObjectId = :id")))
            return false;
        query.bindValue(QStringLiteral(":id"), static_cast<qulonglong>(id));
        return true;
    }
    constexpr bool acceptFirstMajor = false;
    return PreparePointSelect(query, id, acceptFirstMajor);
}

unsigned long long Cuboid::Write(const QString& connectionName)
{
    const unsigned long long id = RoomObject::Write(connectionName);
    if (id == 0 || !WritePointRows(connectionName, m_corners, __FILE__, __LINE__))
        return 0;
    return id;
}

// There are three layouts: up to major 2 the dimensions sit in the common row, major 3 has them in
// a table of their own, and major 4 stores the corners. Other majors fail.
bool Cuboid::Read(const QString& connectionName, SharedSelects& selects)
{
    QSqlQuery query = ReadCommon(connectionName, selects);
    if (!query.isValid() || !query.isActive())
        return false;
    const int major = GetTableMajor(QStringLiteral("VenueObjects"));
    if (major <= 2)
    {
        m_dimension = StoredXyz(Point(Number(query, 37), Number(query, 38), Number(query, 39)), XmlQuantity::Length,
            QStringLiteral("Dimension%1"));
        CalculateFromDimension();
        Calculate();
        return true;
    }
    if (major != 3 && major != 4)
        return false;
    query.clear();
    QSqlQuery shape;
    const auto prepare = [this](QSqlQuery& select) { return PrepareDbSelectQuery(select, m_uniqueId); };
    if (!SelectShapeRows(connectionName, prepare, shape, selects))
        return false;
    if (major == 3)
    {
        // A missing row is no failure: the box keeps the dimension it had.
        if (shape.next())
            m_dimension = StoredXyz(Point(Number(shape, 0), Number(shape, 1), Number(shape, 2)), XmlQuantity::Length,
                QStringLiteral("Dimension%1"));
        CalculateFromDimension();
    }
    else
    {
        m_corners = PointRows(shape);
    }
    Calculate();
    return true;
}

bool Cuboid::Write(QDomElement& element) const
{
    if (!RoomObject::Write(element))
        return false;
    if (m_planes.isEmpty())
        return true;
    AppendNumberedPoints(element, m_corners);
    return true;
}

bool Cuboid::Read(const QDomElement& element, int version)
{
    if (!RoomObject::Read(element, version))
        return false;
    constexpr int lastVersionWithDimensions = 6;
    // Format 6 and older store a size, from which the corners are made; later ones store the
    // corners. A version above CurrentXmlVersion is refused only after the common part has been
    // read.
    if (version <= lastVersionWithDimensions)
    {
        m_listenerHeight = 0.0;
        for (const auto& face : m_planes)
            face->SetListenerHeight(0.0);
        m_dimension = XyzOf(element.firstChildElement(QStringLiteral("Dimensions")), XmlQuantity::Length);
        CalculateFromDimension();
        Calculate();
    }
    else if (version > CurrentXmlVersion)
        return false;
    else
    {
        m_corners = NumberedPoints(element, CornerCount);
        Calculate();
    }
    NotifyGeometryChanged();
    return true;
}

bool Cuboid::ReadCuboid(const QDomElement& element, bool second)
{
    const bool pair = FlagOf(element, QStringLiteral("Pair"));
    m_enabled = FlagOf(element, QStringLiteral("Enabled"));
    m_transparent = FlagOf(element, QStringLiteral("Transparent"));
    double rotationZ = XmlValue(element, QStringLiteral("HorizontalAngle"), XmlQuantity::Angle);
    Point origin = XyzOf(element.firstChildElement(QStringLiteral("Origin")));
    m_dimension = XyzOf(element.firstChildElement(QStringLiteral("Dimensions")), XmlQuantity::Length);
    // The file gives the centre; the cuboid's origin lies half its length
    // back along its own x axis.
    Point back(-m_dimension.x() / 2.0, 0.0, 0.0);
    // With length 6 and angle 0, a centre at x = 10 puts the origin at x = 7; at 180 degrees the
    // offset turns round and gives x = 13.
    back.RotateZ(rotationZ);
    origin = origin + back;
    if (second)
    {
        // Without the pair flag the second cuboid is still read, but disabled. Mirroring comes
        // after the step from centre to origin, so that the offset is mirrored too.
        m_enabled = m_enabled && pair;
        rotationZ = -rotationZ;
        origin = Point(origin.x(), -origin.y(), origin.z());
    }
    for (const auto& face : m_planes)
    {
        face->SetEnabled(m_enabled);
        face->SetTransparent(m_transparent);
    }
    m_origin = origin;
    m_rotation.setZ(rotationZ);
    CalculateFromDimension();
    Calculate();
    return true;
}
