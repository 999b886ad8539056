/*
 * Turns the descriptor of one rigging part into world geometry for its place in an array, and
 * stores that part in a project database or in XML. The descriptor supplies local points, limits
 * and weights; mounting point, angles, load beam and neighbours are set from outside, and
 * CalculateMechanics then derives the world points that the next element hangs on. The views and
 * pick points are mapped on request through the same transform, so they follow a new angle at
 * once, while the derived points keep their values until CalculateMechanics runs again.
 * SetSinglePickpointPos comes after that, because it compares the placed frame with a centre of
 * gravity in world coordinates. The hole it finds can in turn select another pick-point list or
 * view through the mounting direction.
 */
#include "Mechanics/Controller/RiggingHardware.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Mechanics/Data/RiggingHardwareDescriptor_Interface.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Controller/UniqueIdManager.h"
#include "Utility/Controller/XmlNumber.h"

#include <QDomElement>
#include <QSqlQuery>
#include <QTextStream>

#include <QMap>
#include <QVariantMap>

#include <cmath>

namespace
{
// One millimetre, in metres. It decides whether a mounting point has moved and whether a row of
// pick points has a usable extent along a world axis.
constexpr double PointTolerance = 0.001;

// Compares axis by axis, not by distance: a shift of 0.0009 on x, y and z together still counts as
// the same point. A NaN coordinate counts as no difference on its axis.
bool DiffersFrom(const Point& a, const Point& b)
{
    return std::abs(a.x() - b.x()) >= PointTolerance || std::abs(a.y() - b.y()) >= PointTolerance
        || std::abs(a.z() - b.z()) >= PointTolerance;
}

// The x, y and z of the point, without its name.
void AssignCoordinates(Point& target, const Point& source)
{
    target.setX(source.x());
    target.setY(source.y());
    target.setZ(source.z());
}

// Halves round towards +infinity.
double RoundHalfUp(double value)
{
    // Differs from std::round for negative halves: -2.5 becomes floor(-2.0) = -2, where std::round
    // gives -3. Steps on either side of the first hole are therefore rounded in the same
    // direction.
    return std::floor(value + 0.5);
}
} // namespace

// The id is stored as given and not registered with the id manager; registration happens in
// SetUniqueId, GenerateNewUniqueIds or the database Write.
RiggingHardware::RiggingHardware(quint64 uniqueId, ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& services, QObject* parent)
    : QObject(parent), m_application(application), m_services(services), m_uniqueId(uniqueId)
{
    ConnectSignals();
}

RiggingHardware::~RiggingHardware() = default;

// Runs once, from the constructor; a second run would double each Modified. MountingPointChanged
// is not forwarded, so merely placing the part during a calculation does not report a
// modification.
void RiggingHardware::ConnectSignals()
{
    const auto modified = [this]() { emit Modified(); };
    connect(this, &RiggingHardware::PickpointsChanged, this, modified);
    connect(this, &RiggingHardware::VerticalAngleChanged, this, modified);
    connect(this, &RiggingHardware::DescriptorChanged, this, modified);
    connect(this, &RiggingHardware::LoadBeamChanged, this, modified);
    connect(this, &RiggingHardware::LoadBeamPositionChanged, this, modified);
}

// Copies the fields directly, so no change signal is emitted. The target keeps its own service
// provider, QObject parent and connections. The neighbours are copied as they are, so the copy
// refers to the neighbours of the source until it is linked anew.
RiggingHardware& RiggingHardware::operator=(const RiggingHardware& other)
{
    if (this == &other)
        return *this;
    m_application = other.m_application;
    m_mountingPoint = other.m_mountingPoint;
    m_loadBeamPosition = other.m_loadBeamPosition;
    m_loadBeamType = other.m_loadBeamType;
    m_localOffset = other.m_localOffset;
    m_connectionPoint = other.m_connectionPoint;
    m_centerOfGravity = other.m_centerOfGravity;
    m_compressionPullPoint = other.m_compressionPullPoint;
    m_splaylink0 = other.m_splaylink0;
    m_splaylink1 = other.m_splaylink1;
    m_splaylink2 = other.m_splaylink2;
    m_splaylinks = other.m_splaylinks;
    m_verticalAngle = other.m_verticalAngle;
    m_horizontalAngle = other.m_horizontalAngle;
    m_splayAngle = other.m_splayAngle;
    m_descriptor = other.m_descriptor;
    m_frontPickpointHole = other.m_frontPickpointHole;
    m_rearPickpointHole = other.m_rearPickpointHole;
    m_singlePickpointHole = other.m_singlePickpointHole;
    m_singlePickpointPos = other.m_singlePickpointPos;
    m_singlePickpointValid = other.m_singlePickpointValid;
    m_previousObject = other.m_previousObject;
    m_nextObject = other.m_nextObject;
    m_mounting = other.m_mounting;
    m_riggingObjectType = other.m_riggingObjectType;
    // The id goes through SetUniqueId so that the target's manager releases the old id and
    // registers the new one; a plain assignment would leave the manager out of step.
    SetUniqueId(other.m_uniqueId);
    return *this;
}

quint64 RiggingHardware::GetUniqueId() const
{
    return m_uniqueId;
}

// Zero means no id and is never registered here. Without a manager the number is simply stored.
void RiggingHardware::SetUniqueId(quint64 id)
{
    if (id == m_uniqueId)
        return;
    const QSharedPointer<UniqueIdManager> ids = m_services ? m_services->GetUniqueIdManager() : nullptr;
    // The old id has to be released while m_uniqueId still holds it, before it is overwritten.
    if (ids && m_uniqueId != 0)
        ids->RemoveUniqueId(Trevalo::DataTypeRiggingHardware, m_uniqueId);
    m_uniqueId = id;
    // The value returned by the manager is kept, not the requested one, so callers should read the
    // id back instead of assuming it.
    if (ids && id != 0)
        m_uniqueId = ids->AddUniqueId(Trevalo::DataTypeRiggingHardware, id, false);
}

// Asks the manager for an id by passing 0 instead of a wanted number. Without a manager the part
// keeps the id it has.
void RiggingHardware::GenerateNewUniqueIds()
{
    const QSharedPointer<UniqueIdManager> ids = m_services ? m_services->GetUniqueIdManager() : nullptr;
    if (!ids)
        return;
    if (m_uniqueId != 0)
        ids->RemoveUniqueId(Trevalo::DataTypeRiggingHardware, m_uniqueId);
    m_uniqueId = ids->AddUniqueId(Trevalo::DataTypeRiggingHardware, 0, false);
}

void RiggingHardware::ClearUniqueIds()
{
    SetUniqueId(0);
}

// Exchanges the provider only: the current id is neither released by the previous manager nor
// registered with the new one.
void RiggingHardware::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& services)
{
    m_services = services;
}

// Null when no descriptor is set or the object does not implement the interface. Callers must test
// the result; the simple getters fall back to a neutral value.
const RiggingHardwareDescriptor_Interface* RiggingHardware::Descriptor() const
{
    return m_descriptor ? qobject_cast<RiggingHardwareDescriptor_Interface*>(m_descriptor.data()) : nullptr;
}

// Passing the current descriptor changes nothing, not even the type; SetRiggingObjectType is the
// way to change that alone. The beam and hole defaults are assigned directly, so listeners get one
// DescriptorChanged and no separate beam or pick-point signals.
void RiggingHardware::SetDescriptor(QObject* descriptor, RiggingObject_Interface::RiggingObjectType type)
{
    if (m_descriptor.data() == descriptor)
        return;
    m_descriptor = descriptor;
    m_riggingObjectType = type;
    const RiggingHardwareDescriptor_Interface* usable = Descriptor();
    if (!usable)
    {
        emit DescriptorChanged();
        return;
    }
    const QVariantMap types = usable->GetLoadBeamTypesMap().toMap();
    if (!types.isEmpty())
    {
        // QVariantMap is sorted by key, so this is the alphabetically first type, not the first
        // one inserted. An empty key sorts before the others and selects a start without a load
        // beam.
        m_loadBeamType = types.firstKey();
        if (m_loadBeamType.isEmpty())
            m_loadBeamPosition.clear();
        else
        {
            // Prefers "standard", then takes the alphabetically first position: "front" and "rear"
            // give "front", while adding "standard" to them gives "standard". A beam that lists no
            // positions gets the text "default", which matches the fallback keys of the lookups.
            const QVariantMap positions = types.first().toMap().value(QStringLiteral("loadBeamPositions")).toMap();
            if (positions.contains(QStringLiteral("standard")))
                m_loadBeamPosition = QStringLiteral("standard");
            else if (positions.isEmpty())
                m_loadBeamPosition = QStringLiteral("default");
            else
                m_loadBeamPosition = positions.firstKey();
        }
    }
    // Starts with the outermost holes. This must follow the choice of the beam, because
    // GetPickPoints looks up its list by beam type and position. Five points give the holes 0 and
    // 4; no points give a rear hole of -1, which PickpointAt answers with a default point.
    m_frontPickpointHole = 0;
    m_rearPickpointHole = GetPickPoints().size() - 1;
    emit DescriptorChanged();
}

QObject* RiggingHardware::GetDescriptor() const
{
    return m_descriptor.data();
}

void RiggingHardware::SetRiggingObjectType(RiggingObject_Interface::RiggingObjectType type)
{
    m_riggingObjectType = type;
}

QString RiggingHardware::GetName() const
{
    const auto* descriptor = Descriptor();
    return descriptor ? descriptor->GetName() : QString();
}

Point RiggingHardware::GetMountingPoint() const
{
    return m_mountingPoint;
}

// The point is clipped first, so the comparison and the signal concern the place really taken. The
// derived points are not moved here; they need CalculateMechanics.
void RiggingHardware::SetMountingPoint(const Point& point)
{
    const Point clipped = m_application ? m_application->ClipPointToBounds(point, 0.0) : point;
    // Compares with the stored point, so small moves are not lost: targets of 0.4 mm and 0.8 mm
    // from it are ignored, and one of 1.2 mm is taken.
    if (!DiffersFrom(clipped, m_mountingPoint))
        return;
    AssignCoordinates(m_mountingPoint, clipped);
    emit MountingPointChanged();
}

QString RiggingHardware::GetLoadBeamPosition() const
{
    return m_loadBeamPosition;
}

QString RiggingHardware::GetLoadBeamType() const
{
    return m_loadBeamType;
}

// The text is part of the lookup keys for views, centre of gravity, pull point and pick points, so
// these can change with it. The hole numbers stay as they are.
void RiggingHardware::SetLoadBeamPosition(const QString& position)
{
    if (position == m_loadBeamPosition)
        return;
    m_loadBeamPosition = position;
    emit LoadBeamPositionChanged();
}

void RiggingHardware::SetLoadBeamType(const QString& type)
{
    if (type == m_loadBeamType)
        return;
    m_loadBeamType = type;
    emit LoadBeamChanged();
}

// World coordinates as of the last CalculateMechanics; a later change of angle or mounting point
// does not show here until it runs again.
Point RiggingHardware::GetConnectionPoint() const
{
    return m_connectionPoint;
}

Point RiggingHardware::GetCenterOfGravity() const
{
    return m_centerOfGravity;
}

Point RiggingHardware::GetCompressionPullPoint() const
{
    return m_compressionPullPoint;
}

// The load beam sits on top of the part, so heights add up while width and depth take the larger
// value. A part 1.0 wide, 0.2 high and 0.9 deep with a beam of 800, 150 and 1200 mm gives 1.0,
// 0.35 and 1.2 metres.
Size RiggingHardware::GetSize() const
{
    const auto* descriptor = Descriptor();
    if (!descriptor)
        return Size();
    const Size part = descriptor->GetSize();
    const QVariantMap beam = descriptor->GetLoadBeamTypesMap().toMap().value(m_loadBeamType).toMap();
    if (beam.isEmpty())
        return part;
    // The beam entries are in millimetres, the sizes in metres. A missing entry reads as 0 and
    // leaves the part's own measure in force.
    const double width = beam.value(QStringLiteral("width")).toDouble() / 1000.0;
    const double height = beam.value(QStringLiteral("height")).toDouble() / 1000.0;
    const double depth = beam.value(QStringLiteral("depth")).toDouble() / 1000.0;
    Size size;
    size.setWidth(std::max(part.width(), width));
    size.setHeight(part.height() + height);
    size.setDepth(std::max(part.depth(), depth));
    return size;
}

// These texts are parts of the view keys in the descriptor data, so changing one makes GetView
// miss the matching entry and fall back to a more general view.
QString RiggingHardware::MountingName() const
{
    switch (m_mounting)
    {
    case Trevalo::MountingFlown:
        return QStringLiteral("flown");
    case Trevalo::MountingStacked:
        return QStringLiteral("stacked");
    case Trevalo::MountingFlownHorizontal:
        return QStringLiteral("flown_horizontal");
    case Trevalo::MountingStackedHorizontal:
        return QStringLiteral("stacked_horizontal");
    case Trevalo::MountingStackedCart:
        return QStringLiteral("stacked_cart");
    case Trevalo::MountingFlownInstall:
        return QStringLiteral("flown_install");
    }
    return QString();
}

// The direction depends on the single pick-point hole, cut to a whole number: 2.5 asks for hole 2.
// It can therefore change whenever SetSinglePickpointPos runs.
QString RiggingHardware::MountingDirection() const
{
    const auto* descriptor = Descriptor();
    return descriptor ? descriptor->GetMountingDirection(static_cast<int>(m_singlePickpointHole)) : QString();
}

// Local points of the best matching view. A key that is present wins even if its list is empty;
// the search goes on only when the key is absent.
QList<Point> RiggingHardware::GetView(const QString& view) const
{
    const auto* descriptor = Descriptor();
    if (!descriptor)
        return {};
    const auto views = descriptor->GetViews().value<QMap<QString, QList<Point>>>();
    const QString mounting = MountingName();
    const QString direction = MountingDirection();
    // Ordered from special to general. For "side" with beam type "A" at "front" the tries are
    // "side_A_front", "side_A_default" and "side_A", then mounting with direction, direction
    // alone, mounting alone, and finally "side". Reordering would let a general view hide a
    // beam-specific one.
    const QStringList keys{QStringLiteral("%1_%2_%3").arg(view, m_loadBeamType, m_loadBeamPosition),
        QStringLiteral("%1_%2_default").arg(view, m_loadBeamType), QStringLiteral("%1_%2").arg(view, m_loadBeamType),
        QStringLiteral("%1_%2_%3").arg(view, mounting, direction), QStringLiteral("%1_%2").arg(view, direction),
        QStringLiteral("%1_%2").arg(view, mounting), view};
    for (const QString& key : keys)
    {
        const auto it = views.constFind(key);
        if (it != views.constEnd())
            return it.value();
    }
    return {};
}

namespace
{
// Uses the part's present angles and mounting point, but the local offset of the last
// CalculateMechanics. The order of the points is kept, which the 3D faces and the hole numbers
// rely on.
QList<Point> MapAll(const RiggingHardware& part, const QList<Point>& local)
{
    QList<Point> world;
    world.reserve(local.size());
    for (const Point& p : local)
        world.append(part.MapToWorldCoordinates(p));
    return world;
}
} // namespace

QList<Point> RiggingHardware::GetSideView() const
{
    return MapAll(*this, GetView(QStringLiteral("side")));
}

QList<Point> RiggingHardware::GetTopView() const
{
    return MapAll(*this, GetView(QStringLiteral("top")));
}

QList<Point> RiggingHardware::Get3dView() const
{
    return MapAll(*this, GetView(QStringLiteral("3D")));
}

// Tells how to group the points of Get3dView: three corners per face when true, four when false.
bool RiggingHardware::HasTriangulated3dView() const
{
    const auto* descriptor = Descriptor();
    return descriptor && descriptor->HasTriangulated3dView();
}

QObject* RiggingHardware::GetPreviousObject() const
{
    return m_previousObject.data();
}

// Sets the link alone. CalculateMechanics reads the neighbours' names to choose the mounting and
// connection points, so the chain must be linked before it runs.
void RiggingHardware::SetPreviousObject(QObject* object)
{
    m_previousObject = object;
}

QObject* RiggingHardware::GetNextObject() const
{
    return m_nextObject.data();
}

void RiggingHardware::SetNextObject(QObject* object)
{
    m_nextObject = object;
}

double RiggingHardware::GetVerticalAngle() const
{
    return m_verticalAngle;
}

double RiggingHardware::GetHorizontalAngle() const
{
    return m_horizontalAngle;
}

double RiggingHardware::GetWeight() const
{
    const auto* descriptor = Descriptor();
    return descriptor ? descriptor->GetWeight() : 0.0;
}

// Limits apply to a stacked cart only, judged by the mounting of the last CalculateMechanics or
// assignment; a mounting change must reach the part before the angle does if the new rule is to
// count.
void RiggingHardware::SetVerticalAngle(double degrees)
{
    double angle = degrees;
    const auto* descriptor = Descriptor();
    if (m_mounting == Trevalo::MountingStackedCart && descriptor)
    {
        angle = std::min(angle, descriptor->GetMaximumTiltAngle());
        angle = std::max(angle, descriptor->GetMinimumTiltAngle());
        // A cart without a step keeps the limited angle unsnapped.
        const double step = descriptor->GetTiltAngleStepWidth();
        // Multiples of the step are counted from 0 degrees, not from the minimum. With a step of
        // 2.5, a request for 6 gives round(2.4) = 2 steps, so 5 degrees.
        if (step > 0.0)
            angle = std::round(angle / step) * step;
    }
    // Compares the angle after limiting and snapping: with that step, 5.5 following 6 ends at 5
    // again and emits nothing.
    if (angle == m_verticalAngle)
        return;
    m_verticalAngle = angle;
    emit VerticalAngleChanged(angle);
}

// Emits no signal, so turning the part does not raise Modified.
void RiggingHardware::SetHorizontalAngle(double degrees)
{
    m_horizontalAngle = degrees;
}

QList<Point> RiggingHardware::GetSplaylinks() const
{
    return m_splaylinks;
}

Point RiggingHardware::GetSplaylink(int index) const
{
    switch (index)
    {
    case 0:
        return m_splaylink0;
    case 1:
        return m_splaylink1;
    case 2:
        return m_splaylink2;
    default:
        return Point();
    }
}

QVariant RiggingHardware::GetFrontLinkDescriptor() const
{
    const auto* descriptor = Descriptor();
    return descriptor ? descriptor->GetFrontLinkDescriptor() : QVariant();
}

// From descriptor coordinates to the world. The offset comes first and moves the descriptor's
// mounting point to the origin, so both rotations turn about it and it lands on m_mountingPoint at
// any angle. With a local mounting point at x = 0.1, both angles 0 and the part mounted at (2, 0,
// 6), a local x of 0.5 becomes (2.4, 0, 6).
Point RiggingHardware::MapToWorldCoordinates(const Point& local) const
{
    Point p(local);
    p += m_localOffset;
    // Tilt before turn: the tilt acts about the part's own transverse axis, and the turn then
    // carries the tilted part round. Swapped, the tilt would act about the world y axis whatever
    // the heading.
    p.RotateY(m_verticalAngle);
    p.RotateZ(m_horizontalAngle);
    p += m_mountingPoint;
    return p;
}

// Needs the angles, mounting point, load beam and neighbours in place beforehand. The mounting is
// remembered even without a descriptor; the derived points then keep their former values. No
// signal is emitted.
void RiggingHardware::CalculateMechanics(Trevalo::Mounting mounting)
{
    m_mounting = mounting;
    const auto* descriptor = Descriptor();
    if (!descriptor)
        return;
    QString previousName;
    QString nextName;
    if (auto* previous = qobject_cast<RiggingObject_Interface*>(m_previousObject.data()))
        previousName = previous->GetName();
    if (auto* next = qobject_cast<RiggingObject_Interface*>(m_nextObject.data()))
        nextName = next->GetName();
    // Has to come first, since MapToWorldCoordinates adds this offset for each of the points
    // below. The previous neighbour decides where this part is held, the next one where it offers
    // its connection.
    AssignCoordinates(m_localOffset, -descriptor->GetMountingPoint(mounting, previousName));
    AssignCoordinates(m_connectionPoint, MapToWorldCoordinates(descriptor->GetConnectionPoint(mounting, nextName)));
    AssignCoordinates(m_centerOfGravity, MapToWorldCoordinates(GetLocalCenterOfGravity()));
    AssignCoordinates(m_compressionPullPoint, MapToWorldCoordinates(GetLocalCompressionPullPoint()));
    // A descriptor with fewer links leaves the missing ones at the origin.
    const QList<Point> links = descriptor->GetSplaylinks(nextName);
    AssignCoordinates(m_splaylink0, links.size() > 0 ? MapToWorldCoordinates(links.at(0)) : Point());
    AssignCoordinates(m_splaylink1, links.size() > 1 ? MapToWorldCoordinates(links.at(1)) : Point());
    m_splaylinks = MapAll(*this, links);
}

double RiggingHardware::GetSplayAngle(bool acoustic) const
{
    Q_UNUSED(acoustic)
    return m_splayAngle;
}

void RiggingHardware::SetSplayAngle(double degrees)
{
    m_splayAngle = degrees;
}

QString RiggingHardware::GetPartNumber() const
{
    const auto* descriptor = Descriptor();
    return descriptor ? descriptor->GetPartNumber() : QString();
}

// Accepts any splay angle and changes nothing, whatever fix says.
bool RiggingHardware::CheckSplayAngle(bool fix)
{
    Q_UNUSED(fix)
    return true;
}

RiggingObject_Interface::RiggingObjectType RiggingHardware::GetRiggingObjectType() const
{
    return m_riggingObjectType;
}

// A range test on the enumeration: a new hardware type counts only if its value lies between the
// flying frame and the cart.
bool RiggingHardware::IsRiggingHardware() const
{
    return m_riggingObjectType >= RiggingObjectFlyingFrame && m_riggingObjectType <= RiggingObjectCart;
}

bool RiggingHardware::IsLoudspeaker() const
{
    return false;
}

// Finds the entry for the chosen beam. Type "A" at "rear" tries "A_rear", "A_default", on request
// the mounting direction, and then "default". The result is invalid if none of the keys exists,
// which callers must handle.
QVariant RiggingHardware::LoadBeamEntry(const QVariantMap& map, bool withMountingDirection) const
{
    QStringList keys{QStringLiteral("%1_%2").arg(m_loadBeamType, m_loadBeamPosition),
        QStringLiteral("%1_default").arg(m_loadBeamType)};
    if (withMountingDirection)
        keys.append(MountingDirection());
    keys.append(QStringLiteral("default"));
    for (const QString& key : keys)
    {
        const auto it = map.constFind(key);
        if (it != map.constEnd())
            return it.value();
    }
    return QVariant();
}

namespace
{
// Brings a typed point map into the form that LoadBeamEntry searches, so points and pick-point
// lists share one set of fallback rules. A value of another type gives an empty map.
QVariantMap PointMapAsVariantMap(const QVariant& value)
{
    QVariantMap map;
    const auto points = value.value<QMap<QString, Point>>();
    for (auto it = points.constBegin(); it != points.constEnd(); ++it)
        map.insert(it.key(), QVariant::fromValue(it.value()));
    return map;
}
} // namespace

Point RiggingHardware::GetLocalCenterOfGravity() const
{
    const auto* descriptor = Descriptor();
    if (!descriptor)
        return Point();
    const QVariant entry = LoadBeamEntry(PointMapAsVariantMap(descriptor->GetCenterOfGravityMap()), false);
    return entry.isValid() ? entry.value<Point>() : Point();
}

Point RiggingHardware::GetLocalCompressionPullPoint() const
{
    const auto* descriptor = Descriptor();
    if (!descriptor)
        return Point();
    const QVariant entry = LoadBeamEntry(PointMapAsVariantMap(descriptor->GetCompressionPullPointMap()), false);
    return entry.isValid() ? entry.value<Point>() : Point();
}

// Raw entries, which may carry more than coordinates, such as a description. Here the mounting
// direction takes part in the lookup, so the list can depend on the single pick-point hole.
QVariant RiggingHardware::GetPickPointsVarientList() const
{
    const auto* descriptor = Descriptor();
    if (!descriptor)
        return QVariant();
    return LoadBeamEntry(descriptor->GetPickPointsMap().toMap(), true);
}

// The index in this list is the hole number, counted from 0, that the front, rear and single pick
// points use.
QList<Point> RiggingHardware::GetPickPoints() const
{
    QList<Point> points;
    for (const QVariant& entry : GetPickPointsVarientList().toList())
        points.append(Point::fromVariant(entry));
    return points;
}

bool RiggingHardware::CanUseTiltmark() const
{
    const auto* descriptor = Descriptor();
    return descriptor && descriptor->CanUseTiltmark();
}

double RiggingHardware::GetPickpointDistance() const
{
    const auto* descriptor = Descriptor();
    return descriptor ? descriptor->GetPickpointDistance() : 0.0;
}

double RiggingHardware::GetLoadAdapterXPinholes() const
{
    const auto* descriptor = Descriptor();
    return descriptor ? descriptor->GetLoadAdapterXPinholes() : 0.0;
}

double RiggingHardware::GetShackleHeight() const
{
    const auto* descriptor = Descriptor();
    return descriptor ? descriptor->GetShackleHeight() : 0.0;
}

Point RiggingHardware::GetShackleHoleOffset() const
{
    const auto* descriptor = Descriptor();
    return descriptor ? descriptor->GetShackleHoleOffset() : Point();
}

// Without a descriptor the answer is 1.0, a step of one whole hole, and not 0 as for the
// neighbouring measures.
double RiggingHardware::GetLoadAdapterResolution() const
{
    const auto* descriptor = Descriptor();
    return descriptor ? descriptor->GetLoadAdapterResolution() : 1.0;
}

int RiggingHardware::GetFrontPickpointHole() const
{
    return m_frontPickpointHole;
}

int RiggingHardware::GetRearPickpointHole() const
{
    return m_rearPickpointHole;
}

// Keeps the front hole between 0 and the rear hole: with the rear at 4, a request for 6 gives 4
// and one for -2 gives 0. To move both holes backwards past the old rear hole, set the rear first,
// or the front is held at the old rear.
void RiggingHardware::SetFrontPickpointHole(int hole)
{
    if (!Descriptor())
        return;
    const int clamped = std::max(std::min(hole, m_rearPickpointHole), 0);
    if (clamped == m_frontPickpointHole)
        return;
    m_frontPickpointHole = clamped;
    emit PickpointsChanged();
}

// Keeps the rear hole between the front hole and the last point: with five points and the front at
// 1, 9 gives 4 and 0 gives 1. The front limit is applied last and wins when there are no points.
void RiggingHardware::SetRearPickpointHole(int hole)
{
    const int count = GetPickPoints().size();
    int clamped = hole < count ? hole : count - 1;
    clamped = std::max(clamped, m_frontPickpointHole);
    if (clamped == m_rearPickpointHole)
        return;
    m_rearPickpointHole = clamped;
    emit PickpointsChanged();
}

namespace
{
// An invalid hole, such as the -1 of an empty list, gives a default point instead of an
// out-of-range access. The result is rebuilt from its coordinates, so the name of the descriptor's
// point is left behind.
Point PickpointAt(const RiggingHardware& part, const QList<Point>& points, int hole)
{
    if (hole < 0 || hole >= points.size())
        return Point();
    const Point world = part.MapToWorldCoordinates(points.at(hole));
    return Point(world.x(), world.y(), world.z());
}
} // namespace

Point RiggingHardware::GetFrontPickpoint() const
{
    return PickpointAt(*this, GetPickPoints(), m_frontPickpointHole);
}

Point RiggingHardware::GetRearPickpoint() const
{
    return PickpointAt(*this, GetPickPoints(), m_rearPickpointHole);
}

// A half hole is cut to the whole one before it, so 2.5 gives point 2;
// GetSinglePickpointHolePosition returns the place in between.
Point RiggingHardware::GetSinglePickpoint() const
{
    const QList<Point> points = GetPickPoints();
    if (m_singlePickpointHole >= points.size())
        return Point();
    return PickpointAt(*this, points, static_cast<int>(m_singlePickpointHole));
}

QList<Point> RiggingHardware::GetVisiblePickPoints() const
{
    return MapAll(*this, GetPickPoints());
}

// Distance along the part's own x axis in metres, without sign and unaffected by tilt or turn. An
// invalid hole gives 0.
double RiggingHardware::GetPickpointPos(int hole) const
{
    const QList<Point> points = GetPickPoints();
    if (hole < 0 || hole >= points.size())
        return 0.0;
    return std::abs(points.at(hole).x());
}

double RiggingHardware::GetFrontPickpointPos() const
{
    return GetPickpointPos(m_frontPickpointHole);
}

double RiggingHardware::GetRearPickpointPos() const
{
    return GetPickpointPos(m_rearPickpointHole);
}

// The list in which the single hole is counted. With automatic mounting direction it is the
// "default" list, because the direction-dependent one is itself selected by the hole that is being
// determined.
QList<Point> RiggingHardware::SinglePickpointList() const
{
    const auto* descriptor = Descriptor();
    if (!descriptor)
        return {};
    if (!descriptor->GetAutomaticMountingDirectionCalculation())
        return GetPickPoints();
    QList<Point> points;
    for (const QVariant& entry : descriptor->GetPickPointsMap().toMap().value(QStringLiteral("default")).toList())
        points.append(Point::fromVariant(entry));
    return points;
}

// Chooses the hole above the given world point and notes whether that point lies within the row.
// The part must already be placed and tilted. Without a descriptor nothing changes and no signal
// is sent.
void RiggingHardware::SetSinglePickpointPos(const Point& centreOfGravity)
{
    const auto* descriptor = Descriptor();
    if (!descriptor)
        return;
    const QList<Point> points = SinglePickpointList();
    const double distance = descriptor->GetPickpointDistance();
    const double resolution = descriptor->GetLoadAdapterResolution();
    m_singlePickpointValid = false;
    // Written as negated comparisons so that a NaN distance or resolution is caught along with
    // zero and negative ones, before either is used as a divisor.
    if (points.isEmpty() || !(distance > 0.0) || !(resolution > 0.0))
    {
        // Nothing to choose from: no hole, no position.
        m_singlePickpointHole = 0.0;
        m_singlePickpointPos = 0.0;
        emit PickpointsChanged();
        return;
    }
    const Point& first = points.first();
    const Point& last = points.last();
    const Point firstWorld = MapToWorldCoordinates(first);
    const Point lastWorld = MapToWorldCoordinates(last);

    // The holes lie on the line from the first to the last pick point, one
    // pick-point distance apart. The hole above the centre of gravity is the
    // point of that line whose horizontal projection comes nearest to it;
    // for a tilted frame this takes the tilt into account on both sides of
    // the mounting point.
    double holes = 0.0;
    const Point along = last - first;
    const double alongLength = along.Length();
    if (alongLength > 0.0)
    {
        // Subtracting two mapped points cancels offset and mounting point and leaves the rotated
        // direction of one metre along the row. Its horizontal part shrinks as the frame tilts.
        const Point unitWorld = MapToWorldCoordinates(first + along / alongLength) - firstWorld;
        const double horizontalSquared = unitWorld.x() * unitWorld.x() + unitWorld.y() * unitWorld.y();
        // A vertical row has no horizontal direction; skipping the division leaves the hole at 0.
        if (horizontalSquared > 1e-12)
        {
            const double dx = centreOfGravity.x() - firstWorld.x();
            const double dy = centreOfGravity.y() - firstWorld.y();
            // Dividing by the squared length both projects and converts back to metres along the
            // frame. For a row along x tilted by 60 degrees the horizontal part is 0.5; a centre
            // 0.2 m away gives 0.2 * 0.5 / 0.25 = 0.4 m, which is hole 4 at a spacing of 0.1 m.
            const double metres = (dx * unitWorld.x() + dy * unitWorld.y()) / horizontalSquared;
            holes = metres / distance;
        }
    }
    // Snaps to the adapter's step: with a resolution of 0.5, 3.25 holes are 6.5 steps, rounded up
    // to 7, so hole 3.5.
    const double candidate = resolution * RoundHalfUp(holes / resolution);

    // Where the centre lies between the ends, 0 at the first point and 1 at the last. World x is
    // used if the row extends along it, otherwise y; the tolerance keeps a tiny extent from
    // becoming the divisor. A row with neither keeps -1 and so counts as invalid.
    double fraction = -1.0;
    if (std::abs(firstWorld.x() - lastWorld.x()) > PointTolerance)
        fraction = (centreOfGravity.x() - firstWorld.x()) / (lastWorld.x() - firstWorld.x());
    else if (std::abs(firstWorld.y() - lastWorld.y()) > PointTolerance)
        fraction = (centreOfGravity.y() - firstWorld.y()) / (lastWorld.y() - firstWorld.y());
    m_singlePickpointValid = std::isfinite(fraction) && fraction >= 0.0 && fraction <= 1.0;

    // The hole is held within the row even when the centre lies beyond it: with five points, 6.5
    // becomes 4, while the valid flag stays false. Callers need the flag to tell the two cases
    // apart.
    double hole = std::min(candidate, static_cast<double>(points.size() - 1));
    hole = std::max(hole, 0.0);
    // NaN passes through std::min and std::max in this argument order, because its comparisons are
    // false, so it has to be caught here.
    m_singlePickpointHole = std::isfinite(hole) ? hole : 0.0;

    // At the "front" beam position distances count from the first pick point, elsewhere from the
    // part's x origin. With points from x = 0.1 to 0.9 and a fraction of 0.5 the position is 0.4
    // or 0.5 m. It follows the exact fraction, not the snapped hole.
    const double base = m_loadBeamPosition == QLatin1String("front") ? 0.0 : std::abs(first.x());
    const double position = base + fraction * (lastWorld - firstWorld).Length();
    m_singlePickpointPos = std::isfinite(position) ? position : 0.0;

    // Read again after the hole is stored, since a new mounting direction may select a shorter
    // list; the front and rear holes are then pulled back into it. An empty list gives 0 for both.
    const int pickpoints = GetPickPoints().size();
    m_frontPickpointHole = std::max(std::min(m_frontPickpointHole, pickpoints - 1), 0);
    m_rearPickpointHole = std::max(std::min(m_rearPickpointHole, pickpoints - 1), 0);
    // Sent on each completed run, changed or not, and Modified follows from it.
    emit PickpointsChanged();
}

double RiggingHardware::GetSinglePickpointHole() const
{
    return m_singlePickpointHole;
}

double RiggingHardware::GetSinglePickpointPos() const
{
    return m_singlePickpointPos;
}

bool RiggingHardware::IsSinglePickpointValid() const
{
    return m_singlePickpointValid;
}

// World position of the hole, half holes included: hole 2.5 at a spacing of 0.1 m lies 0.25 m from
// the first point along the row. It must use the same list as SetSinglePickpointPos, or the count
// would start elsewhere. A row without length gives its first point.
Point RiggingHardware::GetSinglePickpointHolePosition() const
{
    const QList<Point> points = SinglePickpointList();
    if (points.isEmpty())
        return Point();
    const Point along = points.last() - points.first();
    const double length = along.Length();
    if (!(length > 0.0))
        return MapToWorldCoordinates(points.first());
    const Point local = points.first() + along / length * (m_singlePickpointHole * GetPickpointDistance());
    return MapToWorldCoordinates(local);
}

namespace
{
// Holes count from 0 but are shown from 1, so 2.5 without a description reads "3.5". A description
// is taken from the whole hole before it, here entry 2. Negative, NaN and too large holes give
// dashes.
QString HoleDescription(const QVariantList& points, double hole)
{
    if (!(hole >= 0.0) || hole >= points.size())
        return QStringLiteral("---");
    const QVariantMap point = points.at(static_cast<int>(hole)).toMap();
    const auto it = point.constFind(QStringLiteral("description"));
    if (it != point.constEnd())
        return it.value().toString();
    return QString::number(hole + 1.0, 'g', 6);
}
} // namespace

QString RiggingHardware::GetPickpointDescription(double hole) const
{
    return HoleDescription(GetPickPointsVarientList().toList(), hole);
}

// Chooses the same list as SinglePickpointList but keeps the raw entries, because the description
// is read from them and not from a Point.
QString RiggingHardware::GetSinglePickpointDescription(double hole) const
{
    const auto* descriptor = Descriptor();
    if (!descriptor)
        return QStringLiteral("---");
    const QVariant list = descriptor->GetAutomaticMountingDirectionCalculation()
        ? descriptor->GetPickPointsMap().toMap().value(QStringLiteral("default"))
        : GetPickPointsVarientList();
    return HoleDescription(list.toList(), hole);
}

// Inserts one row and returns 0, or -11 for an empty connection name, -12 for a database that does
// not open and -13 for a failed insert. Type, loads and single pick-point values are taken from
// the arguments; angle, holes and origin come from the part.
int RiggingHardware::Write(const QString& connectionName, quint64 sourceGroupId, int positionIndex,
    RiggingObject_Interface::RiggingObjectType type, double singlePickPointHole, double singlePickPointPosition,
    double totalWeight, double frontPickPointWeight, double rearPickPointWeight, double frontPickPointWeightZeroDegrees,
    double rearPickPointWeightZeroDegrees)
{
    const QSharedPointer<UniqueIdManager> ids = m_services ? m_services->GetUniqueIdManager() : nullptr;
    // A part without an id gets one here and keeps it, even if the insert fails afterwards.
    if (m_uniqueId == 0 && ids)
        SetUniqueId(ids->CreateUniqueId(Trevalo::DataTypeRiggingHardware));
    QSqlDatabase database;
    const Trevalo::ReturnData open = ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
    if (connectionName.isEmpty())
        return -11;
    if (open.IsError())
        return -12;
    const auto* descriptor = Descriptor();
    // Decides whether the beam position is written, since the text means nothing for a descriptor
    // that has no load beams.
    const bool hasLoadBeams = descriptor && !descriptor->GetLoadBeamTypesMap().toMap().isEmpty();
    QSqlQuery query(database);
    query.prepare(QStringLiteral(
        "INSERT INTO 'FlyingFrames' (FlyingFrameId,Type,SourceGroupId,PositionIndex,FrameAngle,FrontPickPointHole,"
        "RearPickPointHole,FrontPickX,FrontPickY,RearPickX,RearPickY,SinglePickX,SinglePickY,FrontPickPointPosition,"
        "RearPickPointPosition,SinglePickPointPosition,OriginX,OriginY,OriginZ,LoadBeamPosition,TotalWeight,"
        "FrontPickPointWeight,RearPickPointWeight,FrontPickPointWeightZeroDegrees,RearPickPointWeightZeroDegrees,"
        "SinglePickPointHole) VALUES(:id,:type,:sourceGroupId,:positionIndex,:frameAngle,:frontPickPointHole,"
        ":rearPickPointHole,:frontPX,:frontPY,:rearPX,:rearPY,:singlePX,:singlePY,:frontPPPos,:rearPPPos,"
        ":singlePPPos,:originX,:originY,:originZ,:loadBeamPosition,:totalWeight,:frontPPWeight,:rearPPWeight,"
        ":frontPPWeightZeroDegrees,:rearPPWeightZeroDegrees,:singlePickPointHole)"));
    // These are world coordinates, while the front and rear positions bound below are distances in
    // the part's own frame.
    const Point front = GetFrontPickpoint();
    const Point rear = GetRearPickpoint();
    const Point single = GetSinglePickpoint();
    query.bindValue(QStringLiteral(":id"), m_uniqueId);
    query.bindValue(QStringLiteral(":type"), int(type));
    query.bindValue(QStringLiteral(":sourceGroupId"), sourceGroupId);
    query.bindValue(QStringLiteral(":positionIndex"), positionIndex);
    query.bindValue(QStringLiteral(":frameAngle"), m_verticalAngle);
    query.bindValue(QStringLiteral(":frontPickPointHole"), m_frontPickpointHole);
    query.bindValue(QStringLiteral(":rearPickPointHole"), m_rearPickpointHole);
    query.bindValue(QStringLiteral(":frontPX"), front.x());
    query.bindValue(QStringLiteral(":frontPY"), front.y());
    query.bindValue(QStringLiteral(":rearPX"), rear.x());
    query.bindValue(QStringLiteral(":rearPY"), rear.y());
    query.bindValue(QStringLiteral(":singlePX"), single.x());
    query.bindValue(QStringLiteral(":singlePY"), single.y());
    query.bindValue(QStringLiteral(":frontPPPos"), GetPickpointPos(m_frontPickpointHole));
    query.bindValue(QStringLiteral(":rearPPPos"), GetPickpointPos(m_rearPickpointHole));
    query.bindValue(QStringLiteral(":singlePPPos"), singlePickPointPosition);
    query.bindValue(QStringLiteral(":originX"), m_mountingPoint.x());
    query.bindValue(QStringLiteral(":originY"), m_mountingPoint.y());
    query.bindValue(QStringLiteral(":originZ"), m_mountingPoint.z());
    query.bindValue(QStringLiteral(":loadBeamPosition"), hasLoadBeams ? m_loadBeamPosition : QString(""));
    query.bindValue(QStringLiteral(":totalWeight"), totalWeight);
    query.bindValue(QStringLiteral(":frontPPWeight"), frontPickPointWeight);
    query.bindValue(QStringLiteral(":rearPPWeight"), rearPickPointWeight);
    query.bindValue(QStringLiteral(":frontPPWeightZeroDegrees"), frontPickPointWeightZeroDegrees);
    query.bindValue(QStringLiteral(":rearPPWeightZeroDegrees"), rearPickPointWeightZeroDegrees);
    query.bindValue(QStringLiteral(":singlePickPointHole"), singlePickPointHole);
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return -13;
    }
    return 0;
}

// Builds the query that matches the table's stored version. Every variant returns the same four
// columns in the same order, which Read relies on. An id of 0, missing table versions or an
// unknown version gives false.
bool RiggingHardware::PrepareDbSelectQuery(QSqlQuery& query, quint64 id) const
{
    if (id == 0 || !m_services || !m_services->GetTableVersions())
        return false;
    const TableVersions::VersionNumber version =
        m_services->GetTableVersions()->GetDbTableVersion(QStringLiteral("FlyingFrames"));
    const int major = version.GetMajor();
    const int minor = version.GetMinor();
    const QString columns = QStringLiteral("SELECT FrameAngle, FrontPickpointHole, RearPickpointHole");
    QString statement;
    // Version 1.6 has to be tested before the general case of major 1: 1.6 reads the stored beam
    // position, while 1.4 gets the constant 'standard'. Majors 4 and 5 look the row up by
    // FlyingFrameId instead of Id.
    if ((major == 1 && minor == 6) || major == 2)
        statement = columns + QStringLiteral(", LoadBeamPosition FROM 'FlyingFrames' WHERE Id = :id");
    else if (major == 1 || major == 3)
        statement = columns + QStringLiteral(", 'standard' AS LoadBeamPosition FROM 'FlyingFrames' WHERE Id = :id");
    else if (major == 4 || major == 5)
        statement = columns + QStringLiteral(", LoadBeamPosition FROM 'FlyingFrames' WHERE FlyingFrameId = :id");
    else
        return false;
    if (!query.prepare(statement))
        return false;
    // Bound after prepare, because preparing a statement discards earlier bindings.
    query.bindValue(QStringLiteral(":id"), id);
    return true;
}

// The id must be set beforehand, as it selects the row. The values are assigned as stored, without
// limits or signals, and the derived points still need CalculateMechanics.
bool RiggingHardware::Read(const QString& connectionName)
{
    QSqlQuery query;
    const ProjectDbAccess::FirstRow row = ProjectDbAccess::SelectFirstRow(
        connectionName, query, [this](QSqlQuery& q) { return PrepareDbSelectQuery(q, m_uniqueId); }, __FILE__,
        __LINE__);
    // No row is a success that leaves the part as it was; any other outcome than a found row is a
    // failure.
    if (row != ProjectDbAccess::FirstRow::Found)
        return row == ProjectDbAccess::FirstRow::None;
    m_verticalAngle = query.value(0).toDouble();
    m_frontPickpointHole = query.value(1).toInt();
    m_rearPickpointHole = query.value(2).toInt();
    m_loadBeamPosition = query.value(3).toString();
    return true;
}

bool RiggingHardware::Write(QDomElement& element) const
{
    element.setAttribute(QStringLiteral("FrameAngle"), m_verticalAngle);
    element.setAttribute(QStringLiteral("FrontPickpointHole"), m_frontPickpointHole);
    element.setAttribute(QStringLiteral("RearPickpointHole"), m_rearPickpointHole);
    // Written for readers of the file; the Read below does not take it back, and
    // SetSinglePickpointPos determines the hole anew.
    element.setAttribute(QStringLiteral("SinglePickpointHole"), m_singlePickpointHole);
    element.setAttribute(QStringLiteral("LoadBeamPosition"), m_loadBeamPosition);
    return true;
}

// Missing angle and holes become 0. The values go straight into the fields, past the cart limits
// and hole checks of the setters, and without signals.
bool RiggingHardware::Read(const QDomElement& element, int version)
{
    m_verticalAngle = XmlNumber::Decimal(element, QStringLiteral("FrameAngle"), 0.0);
    m_frontPickpointHole = element.attribute(QStringLiteral("FrontPickpointHole")).toInt();
    m_rearPickpointHole = element.attribute(QStringLiteral("RearPickpointHole")).toInt();
    // Below version 3 the attribute is not looked at and the current position stays; from version
    // 3 on, a missing one means "standard".
    if (version >= 3)
        m_loadBeamPosition = element.attribute(QStringLiteral("LoadBeamPosition"), QStringLiteral("standard"));
    return true;
}

// Writes the 3D view in world coordinates as the part stands now. The mounting argument is not
// used; the view is chosen by the mounting stored in CalculateMechanics.
void RiggingHardware::ExportToDxf(QTextStream& stream, const QString& layer, Trevalo::Mounting, bool mirror) const
{
    const auto* descriptor = Descriptor();
    if (!descriptor || !m_application)
        return;
    QList<Point> points = MapAll(*this, GetView(QStringLiteral("3D")));
    if (mirror)
    {
        // Mirrors across the x-z plane, which also reverses the direction in which the corners of
        // a face run.
        for (Point& p : points)
            p.setY(-p.y());
    }
    // Quadrilaterals, or triangles whose last corner is repeated; an
    // incomplete group at the end is not written.
    const bool triangles = descriptor->HasTriangulated3dView();
    const int corners = triangles ? 3 : 4;
    // The index stands on the last corner of a face, so the accesses before it stay in range. Ten
    // points in fours stop at 3 and 7: two faces are written, and points 8 and 9 are left over.
    for (int i = corners - 1; i < points.size(); i += corners)
    {
        if (triangles)
            m_application->ExportPlane(
                stream, points.at(i - 2), points.at(i - 1), points.at(i), points.at(i), false, layer);
        else
            m_application->ExportPlane(
                stream, points.at(i - 3), points.at(i - 2), points.at(i - 1), points.at(i), false, layer);
    }
}
