/*
 * Holds a cabinet's position, turns and splay, maps its outlines and reference points from its own
 * frame into the world, and chains it to its neighbours and child cabinets. Setters store a value
 * and signal the change, while CalculateMechanics turns the stored values into the cached points
 * that getters such as GetConnectionPoint return, so those are as fresh as its last run. It links
 * the chain first, then sets the origin offset that the world mapping depends on, then places the
 * source points and, in stacked mountings, the children one after another. The child list is
 * shared under m_mutex: readers take a copy through GetChildLoudspeakers, and removals are
 * announced after the lock is released.
 */
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerSupport.h"

#include "Common/Controller/Project_Interface.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Loudspeaker/Data/SourcePoint.h"
#include "Common/Controller/SourceGroupLookup_Interface.h"
#include "Utility/Data/Matrix.h"
#include "Venue/Data/Plane.h"

#include <QVector3D>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <mutex>

using namespace LoudspeakerSupport;

// --- Geometry ---------------------------------------------------------------------------

Trevalo::Mounting Loudspeaker::GetMounting() const
{
    return m_mounting;
}

// Validates the setup after storing, so the check sees the new mounting. CalculateMechanics writes
// the field directly and does not go through this check.
void Loudspeaker::SetMounting(Trevalo::Mounting mounting)
{
    m_mounting = mounting;
    ValidateLoudspeakerSetup(false);
}

Point Loudspeaker::GetMountingPoint() const
{
    return m_mountingPoint;
}

void Loudspeaker::SetMountingPoint(const Point& requested)
{
    // Cabinets stay inside the venue.
    const Point point = m_application ? m_application->ClipPointToBounds(requested, 0.0) : requested;
    const bool moved = std::abs(point.x() - m_mountingPoint.x()) >= 0.001
        || std::abs(point.y() - m_mountingPoint.y()) >= 0.001 || std::abs(point.z() - m_mountingPoint.z()) >= 0.001;
    // The coordinates are stored even when no axis moved by 0.001, so tiny steps add up without a
    // signal: ten steps of 0.0005 shift the cabinet by 0.005 and emit nothing. Axes are set one by
    // one, so a name carried by the request is not taken over.
    m_mountingPoint.setX(point.x());
    m_mountingPoint.setY(point.y());
    m_mountingPoint.setZ(point.z());
    if (moved)
    {
        emit MountingPointChanged();
        EmitGeometryChanged();
    }
}

// Set by CalculateMechanics as the negated mounting point of the descriptor. It is in the
// cabinet's own frame, unlike the connection point and the two centres below, which are cached in
// world coordinates.
Point Loudspeaker::GetOriginOffset() const
{
    return m_originOffset;
}

Point Loudspeaker::GetConnectionPoint() const
{
    return m_connectionPoint;
}

Point Loudspeaker::GetCenterOfGravity() const
{
    return m_centerOfGravity;
}

Point Loudspeaker::GetCenterOfAudio() const
{
    return m_centerOfAudio;
}

double Loudspeaker::GetCenterOfAudioVerticalAngle() const
{
    return m_centerOfAudioVerticalAngle;
}

QList<Point> Loudspeaker::GetSplaylinks() const
{
    return m_splaylinks;
}

// Without a descriptor this gives an invalid QVariant; the descriptor getters below likewise fall
// back to zero or a default Size.
QVariant Loudspeaker::GetFrontLinkDescriptor() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? descriptor->GetFrontLinkDescriptor() : QVariant();
}

double Loudspeaker::GetWeight() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? descriptor->GetWeight() : 0.0;
}

Size Loudspeaker::GetSize() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? descriptor->GetSize() : Size();
}

double Loudspeaker::GetFrontEdgeOffset() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? descriptor->GetFrontEdgeOffset() : 0.0;
}

double Loudspeaker::GetRearEdgeOffset() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? descriptor->GetRearEdgeOffset() : 0.0;
}

double Loudspeaker::GetHorizontalAngle() const
{
    return m_horizontalAngle;
}

// Children take the same heading at once, before this cabinet signals, so a receiver that reads
// them sees the new angle. The vertical angle is not handed down this way, because a child's tilt
// is built from the splay angles above it in CalculateMechanics.
void Loudspeaker::SetHorizontalAngle(double degrees)
{
    if (!StoreAngle(m_horizontalAngle, degrees))
        return;
    for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers())
        child->SetHorizontalAngle(degrees);
    emit HorizontalAngleChanged(degrees);
    EmitGeometryChanged();
}

double Loudspeaker::GetVerticalAngle() const
{
    return m_verticalAngle;
}

void Loudspeaker::SetVerticalAngle(double degrees)
{
    if (!StoreAngle(m_verticalAngle, degrees))
        return;
    emit VerticalAngleChanged(degrees);
    EmitGeometryChanged();
}

double Loudspeaker::GetRotationAngle() const
{
    return m_rotationAngle;
}

void Loudspeaker::SetRotationAngle(double degrees)
{
    if (!StoreAngle(m_rotationAngle, degrees))
        return;
    emit RotationAngleChanged(degrees);
    EmitGeometryChanged();
}

double Loudspeaker::GetPivotAngle() const
{
    return m_pivotAngle;
}

// Has no signal of its own, unlike the other angles; listeners learn of it through the general
// geometry signal. The pivot affects the mapping in the two horizontal mountings only, see
// PrepareWorldTurns.
void Loudspeaker::SetPivotAngle(double degrees)
{
    if (!StoreAngle(m_pivotAngle, degrees))
        return;
    EmitGeometryChanged();
}

// The acoustic angle is the one chosen and stored; the mechanical one is derived from it by
// UpdateMechanicalSplayAngles and is what tilts the next stacked child.
double Loudspeaker::GetSplayAngle(bool acoustic) const
{
    return acoustic ? m_splayAngle : m_mechanicalSplayAngle;
}

// Snaps the request to the nearest permitted angle, so the stored value can differ from the one
// asked for. The mechanical angle is refreshed before the signals so that receivers read a
// matching pair.
void Loudspeaker::SetSplayAngle(double degrees)
{
    const double nearest = NearestSplayAngle(degrees);
    if (std::abs(nearest - m_splayAngle) < 0.001)
        return;
    m_splayAngle = nearest;
    UpdateMechanicalSplayAngles();
    emit SplayAngleChanged();
    EmitGeometryChanged();
}

// Looks up the permitted angles by trying keys from most to least specific; the first key found
// wins, even if its list is empty. With compression on, a neighbour named X and mechanical angles
// wanted, the order is "X, mechanical, compression", "X, mechanical", "default, mechanical,
// compression", "default, mechanical", and then the same four without "mechanical". Mechanical
// requests thus fall back to the acoustic table.
QList<double> Loudspeaker::GetSplayAngles(bool acoustic) const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    if (!descriptor)
        return {};
    const QString name = descriptor->GetName();
    // These models have one straight position when stacked, whatever the descriptor's table lists.
    if (m_mounting == Trevalo::MountingStacked
        && (name == QLatin1String("Granite") || name == QLatin1String("Cobalt-SUB")
            || name == QLatin1String("Citrine-SUB")))
        return {0.0};

    // The neighbour that decides the table is the previous object when flown and the next one in
    // the other mountings.
    const bool flown = m_mounting == Trevalo::MountingFlown || m_mounting == Trevalo::MountingFlownHorizontal
        || m_mounting == Trevalo::MountingFlownInstall;
    QString linkName;
    QObject* neighbour = flown ? GetPreviousObject() : GetNextObject();
    if (neighbour)
    {
        if (auto* rigging = qobject_cast<RiggingObject_Interface*>(neighbour))
            linkName = rigging->GetName();
    }

    QStringList keys;
    if (!acoustic)
    {
        if (m_compressionMode)
            keys << QStringLiteral("%1, mechanical, compression").arg(linkName);
        keys << QStringLiteral("%1, mechanical").arg(linkName);
        if (m_compressionMode)
            keys << QStringLiteral("default, mechanical, compression");
        keys << QStringLiteral("default, mechanical");
    }
    if (m_compressionMode)
        keys << QStringLiteral("%1, compression").arg(linkName);
    keys << linkName;
    if (m_compressionMode)
        keys << QStringLiteral("default, compression");
    keys << QStringLiteral("default");

    const QMap<QString, QVariant> map = descriptor->GetSplayAngles();
    for (const QString& key : qAsConst(keys))
    {
        auto it = map.constFind(key);
        if (it == map.constEnd())
            continue;
        QList<double> angles;
        for (const QVariant& value : it.value().toList())
            angles.append(value.toDouble());
        return angles;
    }
    return {};
}

// The strict comparison keeps the first of two equally near angles: with 0, 2 and 4 permitted, a
// request for 3 gives 2. An empty list gives 0.0, and so does a request 360 or more away from
// every entry.
double Loudspeaker::NearestSplayAngle(double degrees) const
{
    double best = 360.0;
    double result = 0.0;
    for (double angle : GetSplayAngles(true))
    {
        const double distance = std::abs(angle - degrees);
        if (distance < best)
        {
            best = distance;
            result = angle;
        }
    }
    return result;
}

// Returns whether the angle was permitted on entry, so a call that has just repaired it still
// returns false. The mechanical angle is refreshed on each path, because the tables may have
// changed with the neighbour, mounting or compression mode even if the acoustic angle stays.
bool Loudspeaker::CheckSplayAngle(bool fix)
{
    const QList<double> angles = GetSplayAngles(true);
    // This compares doubles exactly. An angle that differs from its entry by less than 0.001
    // counts as not found and is also left as it is below.
    const bool found = angles.contains(m_splayAngle);
    if (!found && fix)
    {
        const double nearest = NearestSplayAngle(m_splayAngle);
        if (std::abs(nearest - m_splayAngle) >= 0.001)
        {
            m_splayAngle = nearest;
            UpdateMechanicalSplayAngles();
            emit SplayAngleChanged();
            EmitGeometryChanged();
            return found;
        }
    }
    UpdateMechanicalSplayAngles();
    return found;
}

// Pairs the two tables by position: with acoustic angles 0, 1, 2 and mechanical angles 0, 1.5, 3,
// a splay of 1 has index 1 and gives 1.5. Both lists must therefore keep the same order. If the
// angle is not listed or the mechanical list is too short, the acoustic value stands in.
void Loudspeaker::UpdateMechanicalSplayAngles()
{
    m_mechanicalSplayAngle = m_splayAngle;
    const int index = GetSplayAngles(true).indexOf(m_splayAngle);
    if (index < 0)
        return;
    const QList<double> mechanical = GetSplayAngles(false);
    if (index < mechanical.size())
        m_mechanicalSplayAngle = mechanical.at(index);
}

Trevalo::SplayAngleRange Loudspeaker::GetSplayAngleRange() const
{
    LoudspeakerSeries_Interface* series = Series();
    return series ? series->GetSplayAngleRange() : Trevalo::SplayAngleRange0;
}

// A cabinet's turns from its own frame into the world's, made once for
// all points of an outline: a view of the whole project maps some hundred
// thousand points, and a sine and cosine per point and turn took most of
// its drawing. Each point takes the steps Point's own turns take, in the
// same order, so that it lands where they put it.
struct Loudspeaker::WorldTurns
{
    Matrix rotation;
    Matrix vertical;
    Matrix pivot;
    Matrix horizontal;
    bool pivoted = false;

    // As matrix.Map(point - Point()) + Point() computes it.
    static void Apply(const Matrix& matrix, double (&xyz)[3])
    {
        matrix.Map(xyz);
        // Adding 0.0 looks idle but turns a negative zero into a positive one, as the subtraction
        // and addition of an origin point would. Dropping it could change the sign of zero
        // coordinates.
        for (double& value : xyz)
            value += 0.0;
    }
};

Point Loudspeaker::MapToWorldCoordinates(const Point& local) const
{
    WorldTurns turns;
    PrepareWorldTurns(turns);
    return MapToWorld(local, turns);
}

// The offset comes first so that the cabinet turns about its mounting point, and the move into the
// world comes last so that it is not itself turned. For example, with no offset, a heading of 180
// degrees and a mounting point of (10, 0, 5), the local point (1, 0, 0) becomes (-1, 0, 0) and
// lands at (9, 0, 5). The turns do not commute, so their order must stay.
void Loudspeaker::MapToWorld(double (&xyz)[3], const WorldTurns& turns) const
{
    xyz[0] += m_originOffset.x();
    xyz[1] += m_originOffset.y();
    xyz[2] += m_originOffset.z();
    WorldTurns::Apply(turns.rotation, xyz);
    WorldTurns::Apply(turns.vertical, xyz);
    if (turns.pivoted)
        WorldTurns::Apply(turns.pivot, xyz);
    WorldTurns::Apply(turns.horizontal, xyz);
    xyz[0] += m_mountingPoint.x();
    xyz[1] += m_mountingPoint.y();
    xyz[2] += m_mountingPoint.z();
}

// Carries the local point's name over to the mapped point, which the array variant cannot do.
Point Loudspeaker::MapToWorld(const Point& local, const WorldTurns& turns) const
{
    double xyz[3] = {local.x(), local.y(), local.z()};
    MapToWorld(xyz, turns);
    return Point(xyz[0], xyz[1], xyz[2], local.GetName());
}

// Fills in the turns from the current angles. The result is a snapshot: it must be made anew after
// an angle or the mounting changes, which is why the callers build it for one pass and do not keep
// it.
void Loudspeaker::PrepareWorldTurns(WorldTurns& turns) const
{
    turns.rotation.rotateX(m_rotationAngle);
    turns.vertical.rotateY(m_verticalAngle);
    turns.pivoted = m_mounting == Trevalo::MountingFlownHorizontal || m_mounting == Trevalo::MountingStackedHorizontal;
    if (turns.pivoted)
    {
        // The pivot turns about the cabinet's own upright axis after the vertical tilt, so the
        // axis is tilted by the same angle first. It has to follow the vertical turn in MapToWorld
        // for the two to agree.
        Point axis(0.0, 0.0, 1.0);
        axis.RotateY(m_verticalAngle);
        const QVector3D unit = axis.toVector3D().normalized();
        turns.pivot = Matrix::FromAxisRotation(double(unit.x()), double(unit.y()), double(unit.z()), m_pivotAngle);
    }
    turns.horizontal.rotateZ(m_horizontalAngle);
}

// Prepares the turns once and applies them to each point; order, number and names of the points
// are kept.
QList<Point> Loudspeaker::MapAllToWorld(const QList<Point>& local) const
{
    WorldTurns turns;
    PrepareWorldTurns(turns);
    QList<Point> points;
    points.reserve(local.size());
    for (const Point& p : local)
        points.append(MapToWorld(p, turns));
    return points;
}

QList<Point> Loudspeaker::GetSideView() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? MapAllToWorld(descriptor->GetSideView(m_mounting)) : QList<Point>();
}

QList<Point> Loudspeaker::GetTopView() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? MapAllToWorld(descriptor->GetTopView()) : QList<Point>();
}

QList<Point> Loudspeaker::GetBottomView() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    if (!descriptor)
        return QList<Point>();
    // The top outline is lowered in the cabinet's own frame, before any turn, so the shift follows
    // the cabinet when it is tilted. With a height of 0.3, a top point at z 0 goes to z -0.3 and
    // is then mapped.
    const double height = descriptor->GetSize().height();
    QList<Point> lowered;
    for (const Point& p : descriptor->GetTopView())
        lowered.append(p.translateZ(-height));
    return MapAllToWorld(lowered);
}

QList<Point> Loudspeaker::Get3dView() const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    return descriptor ? MapAllToWorld(descriptor->Get3dView(m_mounting)) : QList<Point>();
}

// Appends the 3D outline as x, y, z floats behind whatever the vector already holds and returns
// the number of points, not of floats. It gives the positions Get3dView gives, without building a
// list of mapped points.
int Loudspeaker::Append3dView(std::vector<float>& xyz, int multipleOf) const
{
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    if (!descriptor)
        return 0;
    const QList<Point> local = descriptor->Get3dView(m_mounting);
    // Leaves out trailing points that do not fill a whole group: 14 points with multipleOf 4 give
    // 12, and so 36 floats. The lower bound of 1 prevents a modulo by zero.
    const int count = local.size() - local.size() % std::max(1, multipleOf);
    WorldTurns turns;
    PrepareWorldTurns(turns);
    const size_t start = xyz.size();
    // Grown once before the write pointer is taken, since resizing may move the vector's storage.
    xyz.resize(start + size_t(count) * 3);
    float* out = xyz.data() + start;
    for (int i = 0; i < count; ++i)
    {
        const Point& point = local.at(i);
        double world[3] = {point.x(), point.y(), point.z()};
        MapToWorld(world, turns);
        // The turns are done in double and narrowed to float only here, so rounding does not build
        // up from one turn to the next.
        for (double value : world)
            *out++ = float(value);
    }
    return count;
}

// The upright plane through the mounting point along the cabinet's heading. Only the horizontal
// angle counts; tilting the cabinet up or down leaves the plane as it is.
Plane Loudspeaker::GetAimingPlane() const
{
    const double h = qDegreesToRadians(m_horizontalAngle);
    return Plane(m_mountingPoint, Point(0.0, 0.0, 1.0), Point(std::cos(h), std::sin(h), 0.0));
}

// Moves into a frame below or above the mounting point with x along the heading. Height stays
// absolute, as z is not shifted: with a mounting point of (10, 5, 3) and a heading of 180 degrees,
// (8, 5, 1) becomes (-2, 0, 1) and then (2, 0, 1).
Point Loudspeaker::MapToAiming(const Point& point) const
{
    Point p = point - Point(m_mountingPoint.x(), m_mountingPoint.y(), 0.0);
    p.SetName(point.GetName());
    p.RotateZ(-m_horizontalAngle);
    return p;
}

// The inverse of MapToAiming, so the steps run in reverse order: turn first, then shift. The name
// is set again because the sum is a new point.
Point Loudspeaker::MapFromAiming(const Point& point) const
{
    Point p = point;
    p.RotateZ(m_horizontalAngle);
    Point result = p + Point(m_mountingPoint.x(), m_mountingPoint.y(), 0.0);
    result.SetName(point.GetName());
    return result;
}

// Recomputes what depends on mounting, angles and neighbours. The steps build on each other: the
// chain gives the neighbour names, these select the mounting and connection points, and the world
// mapping needs the new mounting, offset and angles. Without a descriptor it stops after linking
// the chain, leaves the cached points as they were and emits nothing.
void Loudspeaker::CalculateMechanics(Trevalo::Mounting mounting)
{
    m_mounting = mounting;
    // Has to run before the neighbours are read, since a cabinet with children gets its first
    // child as its next object here.
    CalculateRiggingList();
    const LoudspeakerDescriptor_Interface* descriptor = Descriptor();
    if (!descriptor)
        return;
    QString previousName;
    QString nextName;
    if (auto* previous = qobject_cast<RiggingObject_Interface*>(GetPreviousObject()))
        previousName = previous->GetName();
    double nextSplayAngle = 0.0;
    if (auto* next = qobject_cast<RiggingObject_Interface*>(GetNextObject()))
    {
        nextName = next->GetName();
        nextSplayAngle = next->GetSplayAngle(true);
    }
    // A subwoofer of a point-source group stands on its own.
    if (descriptor->GetType().testFlag(Trevalo::LoudspeakerSub) && m_application)
    {
        const auto* groups = dynamic_cast<const SourceGroupLookup_Interface*>(m_application->GetProject());
        if (groups && groups->FindSourceGroupType(m_sourceGroupId) == Trevalo::SourceGroupPointSource)
        {
            previousName = QStringLiteral("default");
            nextName = QStringLiteral("default");
        }
    }
    // Negated so that the descriptor's mounting point falls on the local origin: a point at (0.1,
    // 0, -0.2) gives the offset (-0.1, 0, 0.2). It must be set before the MapToWorldCoordinates
    // calls below, which add it.
    m_originOffset = -descriptor->GetMountingPoint(mounting, previousName);
    m_connectionPoint = MapToWorldCoordinates(descriptor->GetConnectionPoint(mounting, nextName));
    m_centerOfGravity = MapToWorldCoordinates(descriptor->GetCenterOfGravity(mounting));
    m_centerOfAudio = MapToWorldCoordinates(descriptor->GetCenterOfAudio(mounting));
    m_centerOfAudioVerticalAngle = descriptor->GetCenterOfAudioVerticalAngle(mounting);

    // Source points are placed at the world position of the cabinet's own origin, not at its
    // mounting point; the two differ by the turned offset.
    const Point sourcePointOrigin = MapToWorldCoordinates(Point(0.0, 0.0, 0.0));
    for (SourcePoint* sourcePoint : qAsConst(m_sourcePoints))
    {
        sourcePoint->SetMounting(mounting);
        sourcePoint->SetMountingPoint(sourcePointOrigin);
        sourcePoint->SetVerticalAngle(m_verticalAngle);
        sourcePoint->SetHorizontalAngle(m_horizontalAngle);
        sourcePoint->SetRotationAngle(m_rotationAngle);
        sourcePoint->SetPivotAngle(m_pivotAngle);
        sourcePoint->SetSplayAngle(m_splayAngle);
        for (int n = 1; n <= SwitchCount; ++n)
            sourcePoint->SetSwitch(n, m_switches.value(n));
        sourcePoint->SetDelay(m_delayOffset + m_delay);
        sourcePoint->CalculateMechanics();
    }

    m_splaylinks.clear();
    // The links depend on the joints at both ends, hence this cabinet's own splay angle and that
    // of the next object.
    for (const Point& p : descriptor->GetSplaylinks(m_splayAngle, nextSplayAngle))
        m_splaylinks.append(MapToWorldCoordinates(p));

    // Here the children are stacked from this cabinet. In the other mountings this method does not
    // place them.
    if (mounting == Trevalo::MountingStacked || mounting == Trevalo::MountingStackedHorizontal
        || mounting == Trevalo::MountingStackedCart)
    {
        Point current = m_connectionPoint;
        double angle = m_verticalAngle;
        for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers())
        {
            child->SetMountingPoint(current);
            child->SetVerticalAngle(angle);
            child->SetHorizontalAngle(m_horizontalAngle);
            // The child has to be calculated before its connection point is read below, because
            // that call is what updates it for the next child.
            child->CalculateMechanics(mounting);
            // Tilt adds up through the mechanical angles: with this cabinet at 0 and children
            // splayed by 2 and 3, the first child stands at 0 and the second at 2. A child's own
            // splay thus acts on the one after it.
            angle += child->GetSplayAngle(false);
            current = child->GetConnectionPoint();
        }
    }
    emit MechanicsChanged();
}

// Chains this cabinet to its children in list order, so with children A and B the order is this,
// A, B, and both ends are null. A cabinet without children returns early and keeps its neighbours;
// this matters because children run it too and must not lose the links their parent has just set.
void Loudspeaker::CalculateRiggingList()
{
    const QList<QSharedPointer<Loudspeaker>> children = GetChildLoudspeakers();
    if (children.isEmpty())
        return;
    SetPreviousObject(nullptr);
    SetNextObject(children.first().data());
    for (int i = 0; i < children.size(); ++i)
    {
        children.at(i)->SetPreviousObject(i == 0 ? static_cast<QObject*>(this) : children.at(i - 1).data());
        children.at(i)->SetNextObject(i + 1 < children.size() ? children.at(i + 1).data() : nullptr);
    }
}

QObject* Loudspeaker::GetPreviousObject() const
{
    return m_previousObject.data();
}

void Loudspeaker::SetPreviousObject(QObject* object)
{
    m_previousObject = object;
}

QObject* Loudspeaker::GetNextObject() const
{
    return m_nextObject.data();
}

void Loudspeaker::SetNextObject(QObject* object)
{
    m_nextObject = object;
}

// Walks back along the chain, passing over rigging hardware without counting it, and ends at an
// object that is no rigging object.
int Loudspeaker::GetPreviousLoudspeakerCount() const
{
    int count = 0;
    QObject* object = GetPreviousObject();
    QList<QObject*> seen;
    // The list of visited objects ends the walk if the chain closes on itself, which would
    // otherwise loop forever.
    while (object && !seen.contains(object))
    {
        seen.append(object);
        auto* rigging = qobject_cast<RiggingObject_Interface*>(object);
        if (!rigging)
            break;
        if (rigging->IsLoudspeaker())
            ++count;
        object = rigging->GetPreviousObject();
    }
    return count;
}

// The same walk as GetPreviousLoudspeakerCount in the other direction, with the same guard against
// a closed chain.
int Loudspeaker::GetNextLoudspeakerCount() const
{
    int count = 0;
    QObject* object = GetNextObject();
    QList<QObject*> seen;
    while (object && !seen.contains(object))
    {
        seen.append(object);
        auto* rigging = qobject_cast<RiggingObject_Interface*>(object);
        if (!rigging)
            break;
        if (rigging->IsLoudspeaker())
            ++count;
        object = rigging->GetNextObject();
    }
    return count;
}

RiggingObject_Interface::RiggingObjectType Loudspeaker::GetRiggingObjectType() const
{
    return m_riggingObjectType;
}

void Loudspeaker::SetRiggingObjectType(RiggingObjectType type)
{
    m_riggingObjectType = type;
}

bool Loudspeaker::IsRiggingHardware() const
{
    return false;
}

bool Loudspeaker::IsLoudspeaker() const
{
    return true;
}

bool Loudspeaker::IsCompressible() const
{
    return m_compressible;
}

void Loudspeaker::SetCompressible(bool compressible)
{
    if (m_compressible == compressible)
        return;
    m_compressible = compressible;
    emit CompressibleChanged(compressible);
}

bool Loudspeaker::GetCompressionMode() const
{
    return m_compressionMode;
}

// Stores the flag and nothing more. GetSplayAngles picks its keys by it, so the stored splay angle
// is matched to the new table when CheckSplayAngle or SetSplayAngle next runs.
void Loudspeaker::SetCompressionMode(bool compressionMode)
{
    m_compressionMode = compressionMode;
}

bool Loudspeaker::GetMirrored() const
{
    return m_mirrored;
}

// Source points are updated before the signals go out, so that a recalculation started by them
// works with the mirrored state.
void Loudspeaker::SetMirrored(bool mirrored)
{
    if (m_mirrored == mirrored)
        return;
    m_mirrored = mirrored;
    for (SourcePoint* sourcePoint : qAsConst(m_sourcePoints))
        sourcePoint->SetMirrored(mirrored);
    emit MirroredChanged(mirrored);
    EmitSplRecalculationNeeded();
}

// --- Child cabinets --------------------------------------------------------------------------

int Loudspeaker::GetCabinetsPerSubArrayPosition() const
{
    return m_cabinetsPerSubArrayPosition;
}

// The count includes this cabinet, so there is one child fewer than the count. A value out of
// range or equal to the current one is ignored without a signal. Shrinking removes children from
// the end and growing adds them there, so the remaining ones keep their places and settings.
void Loudspeaker::SetCabinetsPerSubArrayPosition(int count)
{
    if (count < 1 || count > MaximumCabinetsPerSubArrayPosition || count == m_cabinetsPerSubArrayPosition)
        return;
    // The previous state is kept and put back at the end, after the change signals, so receivers
    // can tell that they run within this change. A new early return below this point would have to
    // restore it as well.
    const ApplicationExtended_Interface::OperatingState previousState = m_application
        ? m_application->SetOperatingState(ApplicationExtended_Interface::OperatingStateChangingCabinetsPerPosition)
        : ApplicationExtended_Interface::OperatingStateIdle;

    // The removed children are announced after the lock is released: the
    // receivers may read this cabinet.
    QList<QSharedPointer<Loudspeaker>> removed;
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        // Going from four cabinets to two, the list holds three children: it shrinks at sizes 3
        // and 2 and stops at 1. Nothing in this block may call GetChildLoudspeakers, which locks
        // the same non-recursive mutex.
        while (m_childLoudspeakers.size() >= count)
        {
            removed.append(m_childLoudspeakers.takeLast());
            m_cabinetsPerSubArrayPosition = m_childLoudspeakers.size() + 1;
        }
        NoteChildLoudspeakersChanged();
    }
    for (const QSharedPointer<Loudspeaker>& child : qAsConst(removed))
    {
        child->ClearUniqueIds();
        emit AmplifierChannelUnneededByChildLoudspeaker(child.data(), false);
        child->ClearLinks();
        // Detached last, so that signals the child emits while being cleared are still passed on
        // by this cabinet. The local list keeps the child alive until then.
        DetachChild(child);
    }

    AmplifierOutputChannel* parentChannel = m_amplifierOutputChannel.data();
    const QString baseName = parentChannel ? parentChannel->GetChannelName().remove(QStringLiteral("-1")) : QString();
    while (GetChildLoudspeakers().size() < count - 1)
    {
        const QSharedPointer<Loudspeaker> child = CreateChildLoudspeaker();
        AmplifierOutputChannel* childChannel = child->GetAmplifierOutputChannel();
        // Skipping the rest does not stall the loop, because CreateChildLoudspeaker has already
        // appended the child.
        if (!childChannel || !parentChannel)
            continue;
        Amplifier* parentAmplifier = parentChannel->GetAmplifier();
        Amplifier* childAmplifier = childChannel->GetAmplifier();
        if (childAmplifier && parentAmplifier)
            childAmplifier->SetName(parentAmplifier->GetName());
        // The child is in the list by now, so size plus one is its number: the first child of
        // "Main-1" becomes "Main-2". CreateChildLoudspeaker uses size plus two before appending
        // and gets the same number.
        childChannel->SetChannelName(
            QStringLiteral("%1-%2").arg(baseName).arg(GetChildLoudspeakers().size() + 1), QString());
        if (childAmplifier && parentAmplifier)
            childAmplifier->SetInputType(parentAmplifier->GetInputType(), false);
        childChannel->SetInputSource(parentChannel->GetInputSource());
        if (childAmplifier && parentAmplifier)
            childAmplifier->SetDeviceModel(parentAmplifier->GetDeviceModel());
    }
    m_cabinetsPerSubArrayPosition = count;

    // After a removal the new last cabinet has no follower, so its link is dropped. That is this
    // cabinet itself when no child is left.
    if (!removed.isEmpty())
    {
        const QList<QSharedPointer<Loudspeaker>> children = GetChildLoudspeakers();
        if (children.isEmpty())
        {
            if (m_linked)
                SetLinked(false);
        }
        else if (children.last()->IsLinked())
        {
            children.last()->SetLinked(false);
        }
    }
    emit CabinetsPerSubArrayPositionChanged(count);
    EmitGeometryChanged();
    emit PartsChanged();
    if (m_application)
    {
        m_application->SetOperatingState(previousState);
        if (Project_Interface* project = m_application->GetProject())
        {
            if (DevicesManager* devices = project->GetDevicesManager())
            {
                if (AmplifiersManager* amplifiers = devices->GetAmplifiersManager())
                    amplifiers->RecalculateUnusedChannelsStringsDelayed();
            }
        }
    }
}

// Counts the cabinets whose link flag is not set, this one included: of three cabinets with only
// the first linked, the result is 2.
int Loudspeaker::GetUnlinkedCabinetsPerSubArrayPosition() const
{
    int count = m_linked ? 0 : 1;
    for (const QSharedPointer<Loudspeaker>& child : GetChildLoudspeakers())
    {
        if (!child->IsLinked())
            ++count;
    }
    return count;
}

// A null series, or an object that is not a series, gives one cabinet per position.
int Loudspeaker::GetDefaultCabinetsPerSubArrayPosition(QObject* series) const
{
    auto* seriesInterface = series ? qobject_cast<LoudspeakerSeries_Interface*>(series) : nullptr;
    return seriesInterface ? seriesInterface->GetDefaultCabinetsPerSubArrayPosition(m_descriptor.data()) : 1;
}

// Returns a copy, so callers can loop without holding the lock while the list changes elsewhere;
// the shared pointers keep the children alive meanwhile. Do not call it with m_mutex held.
QList<QSharedPointer<Loudspeaker>> Loudspeaker::GetChildLoudspeakers() const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_childLoudspeakers;
}

// Builds a child with this cabinet's descriptor and settings and appends it last. The relay
// connections are made in AppendChildLoudspeaker, so channel and selection signals the child emits
// while being set up do not pass through this cabinet.
QSharedPointer<Loudspeaker> Loudspeaker::CreateChildLoudspeaker()
{
    auto child = QSharedPointer<Loudspeaker>::create(m_sourceGroupId, m_application, m_projectServiceProvider);
    child->SetDescriptor(m_descriptor.data(), /*validateOutputMode=*/true, /*validateLinking=*/true);
    AmplifierOutputChannel* parentChannel = m_amplifierOutputChannel.data();
    if (parentChannel)
    {
        Amplifier* amplifier = parentChannel->GetAmplifier();
        // A receiver of this signal may give the child its channel. The code below reads the
        // channel straight afterwards, so this works for receivers that run directly, and a child
        // that got none goes without a channel name.
        emit AmplifierChannelNeededByChildLoudspeaker(child.data(),
            amplifier ? amplifier->GetDeviceModel() : Trevalo::DeviceModelOsprey,
            amplifier ? amplifier->GetInputType() : Amplifier::InputModeUnknown);
    }
    child->SetLevel(m_level);
    child->SetDelay(m_delay);
    child->SetDelayOffset(m_delayOffset);
    child->SetHorizontalAngle(m_horizontalAngle);
    // The setup is handed over by key and turned into an id by the child itself, not copied as an
    // id.
    child->SetLoudspeakerSetupId(child->LoudspeakerSetupKeyToId(GetLoudspeakerSetupKey()));
    for (int n = 1; n <= SwitchCount; ++n)
        child->SetSwitch(n, GetSwitch(n));
    child->SetMute(m_mute);
    child->m_mounting = m_mounting;
    child->ValidateLoudspeakerSetup(false);
    AmplifierOutputChannel* childChannel = child->GetAmplifierOutputChannel();
    if (parentChannel && childChannel)
    {
        const QString name = parentChannel->GetChannelName().remove(QStringLiteral("-1"));
        childChannel->SetChannelName(
            QStringLiteral("%1-%2").arg(name).arg(GetChildLoudspeakers().size() + 2), QString());
    }
    AppendChildLoudspeaker(child);
    return child;
}

// Null, this cabinet itself and a child already in the list are ignored, so a child is not
// connected twice and its signals are not relayed twice.
void Loudspeaker::AppendChildLoudspeaker(QSharedPointer<Loudspeaker> child)
{
    if (!child || child.data() == this)
        return;
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        if (m_childLoudspeakers.contains(child))
            return;
        m_childLoudspeakers.append(child);
        NoteChildLoudspeakersChanged();
    }
    child->setParent(this);
    Loudspeaker* raw = child.data();
    // A child's request is passed on as this cabinet's signal for child requests, so receivers can
    // tell it from a request of its own. Channel changes and selection are passed on under the
    // same signal name.
    connect(raw, &Loudspeaker::AmplifierChannelNeeded, this, &Loudspeaker::AmplifierChannelNeededByChildLoudspeaker);
    connect(
        raw, &Loudspeaker::AmplifierChannelUnneeded, this, &Loudspeaker::AmplifierChannelUnneededByChildLoudspeaker);
    connect(raw, &Loudspeaker::AmplifierChannelChanged, this, &Loudspeaker::AmplifierChannelChanged);
    connect(raw, &Loudspeaker::SelectionChanged, this, &Loudspeaker::SelectionChanged);
}

// Undoes AppendChildLoudspeaker. The parent is cleared because a QObject deletes its children when
// it is destroyed, which would collide with shared pointers still held elsewhere.
void Loudspeaker::DetachChild(const QSharedPointer<Loudspeaker>& child)
{
    if (!child)
        return;
    disconnect(child.data(), nullptr, this, nullptr);
    child->setParent(nullptr);
}

// A null pointer or a cabinet that is not in the list has no effect and sends no signal. The child
// is cleared before it is detached, so signals it emits on the way are still relayed.
void Loudspeaker::RemoveChildLoudspeaker(const QSharedPointer<Loudspeaker>& child)
{
    if (!child)
        return;
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        if (!m_childLoudspeakers.removeOne(child))
            return;
        NoteChildLoudspeakersChanged();
    }
    // Announced after the lock is released: the receivers may read this
    // cabinet.
    emit AmplifierChannelUnneededByChildLoudspeaker(child.data(), false);
    child->ClearUniqueIds();
    child->ClearLinks();
    DetachChild(child);
}
