/*
 * Holds what venue elements of different shapes have in common: attributes, position, rotation,
 * scale, the listening planes and the links to parent and children. Setters skip unchanged values,
 * store the new one, hand it to the planes where they keep a copy, and only then signal, so
 * receivers see a consistent element. The reading methods mostly fill the members directly,
 * without signals, and bring the planes up to date at the end. Numbers read from the database or
 * from XML pass through limits derived from the venue bounds. Corrections made on the way collect
 * in m_readRepairs until TakeReadRepairs fetches them.
 */
#include "Venue/Data/RoomObject.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Controller/UniqueIdRegistration.h"
#include "Project/Data/ProjectSettings.h"
#include "Utility/Controller/OutsideText.h"
#include "Utility/Controller/StoredNumber.h"
#include "Utility/Controller/XmlNumber.h"
#include "Venue/Data/VenueElementRegistry.h"
#include "Venue/Data/VenueMath.h"

#include <QDomDocument>
#include <QDomElement>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>
#include <limits>

const QString RoomObject::MultiselectionName = QStringLiteral("kelvonMultiselectionRoomObject");

namespace
{

// Moves and scale changes below this (m, or factor) change nothing.
constexpr double GeometryTolerance = 0.001;

// One count for all elements together: how often a counting getter ran after a destructor had set
// m_deleting. Nothing resets it.
qint64 AskedOnceDeleting = 0;

// Compares axis by axis, not by distance: one axis that reaches the tolerance is enough, while
// 0.0009 on all three axes still counts as equal. A NaN difference on an axis does not count as a
// change.
bool DiffersBy(const Point& a, const Point& b, double tolerance)
{
    return std::abs(a.x() - b.x()) >= tolerance || std::abs(a.y() - b.y()) >= tolerance
        || std::abs(a.z() - b.z()) >= tolerance;
}

// Turns counterclockwise seen from above and leaves z alone: 90 degrees take (1, 0, 0) to (0, 1,
// 0), apart from rounding.
Point RotatedZ(const Point& point, double degrees)
{
    const double angle = degrees * M_PI / 180.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return Point(point.x() * c - point.y() * s, point.x() * s + point.y() * c, point.z());
}

} // namespace

// Writes the attribute form that XyzOf reads back, so the names x, y and z must match there.
void RoomObject::AppendXyz(QDomElement& parent, const QString& name, const Point& point)
{
    QDomElement child = parent.ownerDocument().createElement(name);
    child.setAttribute(QStringLiteral("x"), point.x());
    child.setAttribute(QStringLiteral("y"), point.y());
    child.setAttribute(QStringLiteral("z"), point.z());
    parent.appendChild(child);
}

// Passes axis 0, which matters for XmlQuantity::Position alone: such a value would be held to the
// x range.
double RoomObject::XmlValue(const QDomElement& element, const QString& name, XmlQuantity quantity, double missing) const
{
    return XyzValue(element, name, quantity, 0, missing);
}

// Finds the limits by clipping two extreme points, so they follow whatever bounds ClipPoint
// applies. The axis is used for positions only; a length takes the x range and a height the z
// range. Database and XML values both get their limits here, so a change affects both ways of
// reading.
XmlNumber::Bounds RoomObject::QuantityBounds(XmlQuantity quantity, int axis) const
{
    // The largest finite double, not infinity, so the corners handed to ClipPoint are ordinary
    // numbers.
    constexpr double far = std::numeric_limits<double>::max();
    const Point lowest = ClipPoint(Point(-far, -far, -far));
    const Point highest = ClipPoint(Point(far, far, far));
    XmlNumber::Bounds bounds;
    switch (quantity)
    {
    case XmlQuantity::Position:
        bounds = XmlNumber::Clamped(axis == 0 ? lowest.x()
                : axis == 1                   ? lowest.y()
                                              : lowest.z(),
            axis == 0       ? highest.x()
                : axis == 1 ? highest.y()
                            : highest.z());
        break;
    case XmlQuantity::Length:
        bounds = XmlNumber::Clamped(lowest.x(), highest.x());
        break;
    case XmlQuantity::Height:
        bounds = XmlNumber::Clamped(lowest.z(), highest.z());
        break;
    case XmlQuantity::Angle:
        bounds = XmlNumber::Clamped(-MaximumDegrees, MaximumDegrees);
        break;
    // Leaves the bounds as XmlNumber::Bounds constructs them.
    case XmlQuantity::Unbounded:
        break;
    case XmlQuantity::ScaleFactor:
        // Only groups may be scaled. With a venue 100 m wide the factor may run from 1 / 100 =
        // 0.01 to 100; for other types both limits are 1, so a stored factor of 2 becomes 1.
        if (m_objectType == kelvon::Venue::Group)
        {
            const double width = highest.x() - lowest.x();
            bounds = XmlNumber::Clamped(1.0 / width, width);
        }
        else
            bounds = XmlNumber::Clamped(1.0, 1.0);
        break;
    }
    return bounds;
}

// The owner text contains m_name, so the name has to be read before the numbers if a repair
// message is to name the right element.
double RoomObject::XyzValue(
    const QDomElement& element, const QString& name, XmlQuantity quantity, int axis, double missing) const
{
    return XmlNumber::Decimal(element, name, missing, QuantityBounds(quantity, axis),
        tr("the venue element \"%1\"").arg(m_name), m_readRepairs);
}

Point RoomObject::XyzOf(const QDomElement& element, XmlQuantity quantity, double missing) const
{
    return Point(XyzValue(element, QStringLiteral("x"), quantity, 0, missing),
        XyzValue(element, QStringLiteral("y"), quantity, 1, missing),
        XyzValue(element, QStringLiteral("z"), quantity, 2, missing));
}

void RoomObject::AppendNumberedPoints(QDomElement& element, const QList<Point>& points)
{
    for (int i = 0; i < points.size(); ++i)
        AppendXyz(element, QStringLiteral("P%1").arg(i + 1), points.at(i));
}

// Returns exactly count points: a child that is absent still yields a point, built from the value
// for missing numbers. The names start at P1, unlike the PointIndex column, which starts at 0.
QList<Point> RoomObject::NumberedPoints(const QDomElement& element, int count) const
{
    QList<Point> points;
    for (int i = 1; i <= count; ++i)
        points.append(XyzOf(element.firstChildElement(QStringLiteral("P%1").arg(i))));
    return points;
}

// A missing attribute is false; a value other than exactly "0" is true, also an empty one or the
// word "false".
bool RoomObject::FlagOf(const QDomElement& element, const QString& name)
{
    return element.attribute(name, QStringLiteral("0")) != QLatin1String("0");
}

// The legacy obstacle type is turned into a cuboid here, so m_objectType does not hold it after
// construction. ReadCommon does the matching step for a stored type and also makes the element an
// obstacle.
RoomObject::RoomObject(ApplicationExtended_Interface* application, kelvon::Venue::RoomObjectType type,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider),
      m_objectType(type == kelvon::Venue::LegacyObstacleCuboid ? kelvon::Venue::Cuboid : type)
{
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeVenueObject);
    // Because GeometryChanged leads to Changed, setters that emit the former do not emit the
    // latter as well; doing so would notify receivers twice.
    connect(this, &RoomObject::GeometryChanged, this, &RoomObject::Changed);
    connect(this, &RoomObject::PlaneTypeChanged, this, &RoomObject::OnPlaneTypeChanged);
}

// The element leaves its parent's child list first, so a receiver of AboutToDelete no longer finds
// it there. m_deleting is set before the signal so that getters called by receivers are counted.
// The unique id is released last and is still valid during the signal.
RoomObject::~RoomObject()
{
    if (m_parentRoomObject)
        m_parentRoomObject->m_children.removeAll(this);
    m_deleting = true;
    emit AboutToDelete();
    if (m_projectServiceProvider && m_projectServiceProvider->GetUniqueIdManager())
        UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeVenueObject, m_uniqueId);
}

qint64 RoomObject::AskedWhileDeleting()
{
    return AskedOnceDeleting;
}

// Called at the start of getters to detect use during destruction. It can be const because it
// changes the shared counter and not the element.
void RoomObject::NoteAskedWhileDeleting() const
{
    if (Q_UNLIKELY(m_deleting))
        ++AskedOnceDeleting;
}

// The type, like the parent pointer, the order index and the two ids, is answered without
// counting, so a receiver of AboutToDelete can identify the element without raising the counter.
kelvon::Venue::RoomObjectType RoomObject::GetObjectType() const
{
    return m_objectType;
}
kelvon::Venue::PlaneType RoomObject::GetPlaneType() const
{
    NoteAskedWhileDeleting();
    return m_planeType;
}
QString RoomObject::GetName() const
{
    NoteAskedWhileDeleting();
    return m_name;
}
QColor RoomObject::GetColor() const
{
    NoteAskedWhileDeleting();
    return m_color;
}
QColor RoomObject::GetPrintColor() const
{
    NoteAskedWhileDeleting();
    return m_printColor;
}
double RoomObject::GetListenerHeight() const
{
    NoteAskedWhileDeleting();
    return m_listenerHeight;
}
double RoomObject::GetRotationX() const
{
    NoteAskedWhileDeleting();
    return m_rotation.x();
}
double RoomObject::GetRotationY() const
{
    NoteAskedWhileDeleting();
    return m_rotation.y();
}
double RoomObject::GetRotationZ() const
{
    NoteAskedWhileDeleting();
    return m_rotation.z();
}
Point RoomObject::GetRotation() const
{
    NoteAskedWhileDeleting();
    return m_rotation;
}
bool RoomObject::GetEnabled() const
{
    NoteAskedWhileDeleting();
    return m_enabled;
}
bool RoomObject::GetTransparent() const
{
    NoteAskedWhileDeleting();
    return m_transparent;
}
bool RoomObject::GetLocked() const
{
    NoteAskedWhileDeleting();
    return m_locked;
}
// The list is a copy but shares its planes with the element: a change made to a plane through it
// bypasses the setters here, and this element's own attributes do not follow.
QList<QSharedPointer<ListeningPlane>> RoomObject::GetPlanes() const
{
    NoteAskedWhileDeleting();
    return m_planes;
}
RoomObject* RoomObject::GetParentRoomObject() const
{
    return m_parentRoomObject;
}
// Plain pointers. A child takes itself off this list in its destructor, but only if its own parent
// pointer is set, so both directions of the link have to be maintained.
QList<RoomObject*> RoomObject::GetChildRoomObjects() const
{
    NoteAskedWhileDeleting();
    return m_children;
}
bool RoomObject::HasChildRoomObjects() const
{
    NoteAskedWhileDeleting();
    return !m_children.isEmpty();
}
Point RoomObject::GetScaleFactor() const
{
    NoteAskedWhileDeleting();
    return m_scale;
}
int RoomObject::GetOrderIndex() const
{
    return m_orderIndex;
}
Point RoomObject::GetOrigin() const
{
    NoteAskedWhileDeleting();
    return m_origin;
}
quint64 RoomObject::GetUniqueId() const
{
    return m_uniqueId;
}
quint64 RoomObject::GetParentId() const
{
    return m_parentId;
}

// ReadCommon and Read also use this setter, so loading an element under a new name emits both
// signals while the other members still hold their earlier values.
void RoomObject::SetName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    for (const auto& plane : m_planes)
        plane->SetName(name);
    emit Changed();
    emit NameChanged(m_uniqueId, m_name);
}

// Emits ColorChanged besides Changed; the print colour has no signal of its own and reports
// Changed alone.
void RoomObject::SetColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    for (const auto& plane : m_planes)
        plane->SetColor(color);
    emit ColorChanged();
    emit Changed();
}

void RoomObject::SetPrintColor(const QColor& color)
{
    if (color == m_printColor)
        return;
    m_printColor = color;
    for (const auto& plane : m_planes)
        plane->SetPrintColor(color);
    emit Changed();
}

// Counts as a geometry change, and through that as Changed, although neither position nor size
// moves.
void RoomObject::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    for (const auto& plane : m_planes)
        plane->SetEnabled(enabled);
    emit GeometryChanged();
    emit EnabledChanged();
}

void RoomObject::SetTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    for (const auto& plane : m_planes)
        plane->SetTransparent(transparent);
    emit GeometryChanged();
    emit TransparentChanged();
}

// The planes are not told: the lock is kept by the element alone, and the geometry stays as it is.
void RoomObject::SetLocked(bool locked)
{
    if (locked == m_locked)
        return;
    m_locked = locked;
    emit Changed();
    emit LockedChanged();
}

// The three single-axis setters go through SetRotation, so the comparison, the recalculation and
// the signal exist in one place.
void RoomObject::SetRotationX(double degrees)
{
    SetRotation(Point(degrees, m_rotation.y(), m_rotation.z()));
}

void RoomObject::SetRotationY(double degrees)
{
    SetRotation(Point(m_rotation.x(), degrees, m_rotation.z()));
}

void RoomObject::SetRotationZ(double degrees)
{
    SetRotation(Point(m_rotation.x(), m_rotation.y(), degrees));
}

// Compares exactly, without the tolerance used for origin and scale, so a turn of 0.0001 degrees
// still takes effect.
void RoomObject::SetRotation(const Point& rotation)
{
    if (rotation.x() == m_rotation.x() && rotation.y() == m_rotation.y() && rotation.z() == m_rotation.z())
        return;
    // Building a new point from the coordinates leaves the name of the given point behind.
    m_rotation = Point(rotation.x(), rotation.y(), rotation.z());
    // Has to run before the signal, so that receivers already meet geometry that fits the new
    // rotation.
    Calculate();
    emit GeometryChanged();
}

// The comparison is with the stored factor, not with the last request: from 1.0, a request for
// 1.0005 is dropped, but a following one for 1.002 is accepted. The factor is not limited here;
// QuantityBounds applies to values that are read.
void RoomObject::SetScaleFactor(const Point& scale)
{
    if (!DiffersBy(scale, m_scale, GeometryTolerance))
        return;
    m_scale = Point(scale.x(), scale.y(), scale.z());
    Calculate();
    emit GeometryChanged();
}

// Clips before comparing, so pushing an element further against the bounds it already touches
// gives no recalculation and no signal.
void RoomObject::SetOrigin(const Point& origin)
{
    const Point clipped = ClipPoint(origin);
    if (!DiffersBy(clipped, m_origin, GeometryTolerance))
        return;
    m_origin = Point(clipped.x(), clipped.y(), clipped.z());
    Calculate();
    emit GeometryChanged();
}

// The order of the arguments to qMax matters: with the ground height first, a comparison with NaN
// fails and the ground height is returned. Swapping them would let NaN through. A height above the
// maximum is lowered to it.
void RoomObject::SetListenerHeight(double height)
{
    // NaN counts as the ground.
    const double accepted = qMin(qMax(GroundListenerHeight, height), MaximumListenerHeight);
    if (accepted == m_listenerHeight)
        return;
    // Tests the requested height, not the limited one: an obstacle refuses a raised height but
    // still accepts a request at or below ground, which becomes the ground height.
    if ((m_planeType == kelvon::Venue::Obstacle || m_planeType == kelvon::Venue::HouseKeeping)
        && height > GroundListenerHeight)
        return;
    m_listenerHeight = accepted;
    for (const auto& plane : m_planes)
        plane->SetListenerHeight(accepted);
    // A group hands the height on to its children, and child groups do the same in turn. This is
    // reached only if the group's own height changes: setting the height it already has does not
    // align children that differ.
    if (m_objectType == kelvon::Venue::Group)
    {
        for (RoomObject* child : m_children)
        {
            if (!child)
                continue;
            // Silences the child while it changes, so that the whole group reports one
            // GeometryChanged, emitted below. The child's planes are updated all the same.
            const QSignalBlocker blocker(child);
            // Passes the height as requested; the child limits it itself and may refuse it because
            // of its own plane type.
            child->SetListenerHeight(height);
        }
    }
    emit GeometryChanged();
}

// Changes the stored id alone. The pointer to the parent is set separately through
// SetParentRoomObject, so the two can differ in between.
void RoomObject::SetParentId(quint64 id)
{
    if (id == m_parentId)
        return;
    m_parentId = id;
    emit ParentIdChanged(id);
}

void RoomObject::SetOrderIndex(int index)
{
    m_orderIndex = index;
}

// Sets one side of the link; the parent's child list is not touched and has to be set with
// SetChildRoomObjects.
void RoomObject::SetParentRoomObject(RoomObject* parent)
{
    m_parentRoomObject = parent;
}

void RoomObject::SetChildRoomObjects(const QList<RoomObject*>& children)
{
    m_children = children;
}

// Takes the child off the list without deleting it or clearing its parent pointer. An empty list
// is left as it is.
void RoomObject::RemoveFirstChildRoomObject()
{
    if (!m_children.isEmpty())
        m_children.removeFirst();
}

void RoomObject::ReleaseUniqueId()
{
    if (m_projectServiceProvider && m_projectServiceProvider->GetUniqueIdManager())
        UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeVenueObject, m_uniqueId);
}

// The planes receive m_uniqueId as it stands after Replace, not the argument, so element and
// planes carry the same id.
void RoomObject::SetUniqueId(quint64 id)
{
    UniqueIdRegistration::Replace(m_projectServiceProvider, Trevalo::DataTypeVenueObject, m_uniqueId, id);
    for (const auto& plane : m_planes)
        plane->SetRoomObjectId(m_uniqueId);
}

// Goes down through all levels of children, unlike SetVenueRegistry, which sets the registry on
// this element alone.
void RoomObject::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& services)
{
    m_projectServiceProvider = services;
    for (RoomObject* child : m_children)
    {
        if (child)
            child->SetProjectServiceProvider(services);
    }
}

void RoomObject::SetVenueRegistry(VenueElementRegistry* registry)
{
    m_registry = registry;
}

VenueElementRegistry* RoomObject::GetVenueRegistry() const
{
    return m_registry;
}

// Without an application there is nobody to ask, so the default button counts as the answer and
// callers go on as if it had been pressed.
int RoomObject::ShowMessage(int icon, const QString& title, const QString& text, int buttons, int defaultButton) const
{
    if (!m_application)
        return defaultButton;
    return m_application->ShowMessageBox(
        static_cast<ApplicationExtended_Interface::MessageBoxIcon>(icon), title, text, buttons, defaultButton);
}

// Decides whether the element may take the given plane type, without setting it. Plane types other
// than the two special areas are accepted at once. The checks run from shape to height to number
// per project, and the first that fails shows its message and ends the check, so the user sees one
// reason at a time.
bool RoomObject::CheckRestrictionOnVenueElement(kelvon::Venue::PlaneType type)
{
    const bool positioning = type == kelvon::Venue::PositioningArea;
    if (!positioning && type != kelvon::Venue::EarlyReflectionsArea)
        return true;
    const auto refuse = [this](const QString& text) {
        ShowMessage(ApplicationExtended_Interface::MessageBoxInformation, QString(), text,
            ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
        return false;
    };
    if (m_objectType != kelvon::Venue::Trapezoidal)
        return refuse(positioning ? tr("Positioning area is only allowed for quadrangular venue elements.")
                                  : tr("Early reflections area is only allowed for quadrangular venue elements."));
    if (!m_planes.isEmpty())
    {
        const QList<Point> points = m_planes.first()->GetPoints(false);
        // Compares neighbouring points of the first plane. Writing i + 1 < size instead of size -
        // 1 keeps the loop from running for an empty list without depending on the sign of the
        // size type.
        for (int i = 0; i + 1 < points.size(); ++i)
        {
            if (std::abs(points.at(i).z() - points.at(i + 1).z()) >= GeometryTolerance)
                return refuse(positioning ? tr("Positioning areas need to have the same z - value for all points.")
                                          : tr("Early reflections areas need to have the same z - value for all "
                                               "points."));
        }
    }
    constexpr int MaximumPositioningAreas = 4;
    if (positioning)
    {
        // With three areas registered a fourth is accepted; with four registered the request is
        // refused. Without a registry the limit is not checked.
        if (m_registry && m_registry->GetPositioningAreaPlanes().size() >= MaximumPositioningAreas)
            return refuse(tr("Maximum 4 Positioning areas allowed per project."));
        return true;
    }
    if (m_registry && !m_registry->GetEarlyReflectionsAreaPlanes().isEmpty())
        return refuse(tr("Maximum 1 Early reflections area allowed per project."));
    // Reached for early reflections areas only, since positioning areas have returned above. The
    // comparison is exact, so even a tiny rotation refuses.
    if (m_rotation.z() != 0.0)
        return refuse(tr("Due to the restrictions of an Early reflections area it cannot be set for already "
                         "rotated venue elements."));
    return true;
}

// Housekeeping elements are made transparent, but other types are not made opaque again: after a
// change away from housekeeping the element stays transparent.
void RoomObject::UpdateTransparency()
{
    if (m_planeType == kelvon::Venue::HouseKeeping)
        SetTransparent(true);
}

// Runs through the connection made in the constructor, so it does not happen while this element's
// signals are blocked.
void RoomObject::OnPlaneTypeChanged()
{
    UpdateTransparency();
}

// Forwards the plane's AboutToChange as the element's own signal. The attributes are not copied to
// the plane here; UpdatePlaneAttributes does that.
void RoomObject::AppendListeningPlane(const QSharedPointer<ListeningPlane>& plane)
{
    connect(plane.data(), &ListeningPlane::AboutToChange, this, &RoomObject::AboutToChange);
    m_planes.append(plane);
}

// This and the following methods send a signal without changing or comparing state, so the signal
// goes out even if nothing is different.
void RoomObject::NotifyChanged()
{
    emit Changed();
}
// Also leads to Changed through the connection in the constructor, so a call to NotifyChanged next
// to it would be a second notice.
void RoomObject::NotifyGeometryChanged()
{
    emit GeometryChanged();
}
void RoomObject::NotifyLockedChanged()
{
    emit LockedChanged();
}
void RoomObject::NotifyEnabledChanged()
{
    emit EnabledChanged();
}
void RoomObject::NotifyTransparentChanged()
{
    emit TransparentChanged();
}
void RoomObject::NotifyNameChanged()
{
    emit NameChanged(m_uniqueId, m_name);
}

// Scales first, then turns about z, then shifts. With scale (2, 1, 1), 90 degrees and origin (10,
// 0, 0), the point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (10, 2, 0). Rotations about x
// and y are not applied.
Point RoomObject::MapToParent(const Point& point) const
{
    const Point scaled(point.x() * m_scale.x(), point.y() * m_scale.y(), point.z() * m_scale.z());
    return RotatedZ(scaled, m_rotation.z()) + m_origin;
}

// Undoes MapToParent in reverse order: (10, 2, 0) from the example there goes back to (0, 2, 0),
// (2, 0, 0) and (1, 0, 0). The scale factors must not be zero, as they are divisors here.
Point RoomObject::MapFromParent(const Point& point) const
{
    const Point local = RotatedZ(point - m_origin, -m_rotation.z());
    return Point(local.x() / m_scale.x(), local.y() / m_scale.y(), local.z() / m_scale.z());
}

// Applies the element's own mapping and then that of each enclosing group, from the inside out.
// The walk ends at the first ancestor that is not a group.
Point RoomObject::MapToGlobal(const Point& point) const
{
    Point mapped = MapToParent(point);
    for (const RoomObject* parent = m_parentRoomObject; parent && parent->m_objectType == kelvon::Venue::Group;
         parent = parent->m_parentRoomObject)
        mapped = parent->MapToParent(mapped);
    return mapped;
}

// The rotation of the direct parent alone; groups further out are not added.
double RoomObject::GetParentRotationZ() const
{
    return m_parentRoomObject ? m_parentRoomObject->GetRotationZ() : 0.0;
}

// Gives the angle after mirroring with the parent's rotation included. Mirroring at the xz plane
// turns an angle w into -w, at the yz plane into 180 - w. With a parent at 30 and an element at 20
// degrees, w is 50 and the results are -50 and 130.
double RoomObject::MirroredRotationInGroup(bool atYz) const
{
    const double rotation = m_rotation.z();
    if (!atYz)
        return -(GetParentRotationZ() + rotation);
    const double turned = VenueMath::Wrap360(GetParentRotationZ() + 180.0) - 180.0 + rotation;
    return VenueMath::Wrap180(180.0 - turned);
}

// The one place where bounds are applied, used for new origins as well as for the limits in
// QuantityBounds. Without an application the point's own clipping is used, on a copy, since the
// argument must stay unchanged.
Point RoomObject::ClipPoint(const Point& point) const
{
    if (m_application)
        return m_application->ClipPointToBounds(point, 0.0);
    Point clipped(point.x(), point.y(), point.z());
    clipped.ClipToBounds(Point(), 0.0);
    return clipped;
}

void RoomObject::MapToGlobal() {}

// The new type is stored before the listener height changes, because SetListenerHeight looks at
// it: from obstacle to listening, the default height would be refused if the old type were still
// set. In the other direction the ground height passes, as it is not above ground. For a group the
// height change reaches the children too.
void RoomObject::SetPlaneType(kelvon::Venue::PlaneType type)
{
    if (type == m_planeType)
        return;
    const kelvon::Venue::PlaneType old = m_planeType;
    m_planeType = type;
    for (const auto& plane : m_planes)
        plane->SetPlaneType(type);
    if (old == kelvon::Venue::Listening)
        SetListenerHeight(GroundListenerHeight);
    if (type == kelvon::Venue::Listening)
        SetListenerHeight(DefaultListenerHeight);
    emit PlaneTypeChanged();
    emit Changed();
}

// An element without planes has no size; otherwise one plane with a size is enough for false.
bool RoomObject::HasNoSize() const
{
    for (const auto& plane : m_planes)
    {
        if (!plane->HasNoSize())
            return false;
    }
    return true;
}

// Does nothing at this level. The setters for rotation, scale and origin call it after storing the
// value and before signalling.
void RoomObject::Calculate() {}

// Starts from a null rectangle, which Qt ignores in a union, so the origin does not slip into the
// result. Without planes the rectangle stays null.
QRectF RoomObject::GetBoundingRectZ() const
{
    QRectF rect;
    for (const auto& plane : m_planes)
        rect |= plane->GetBoundingRectZ();
    return rect;
}

QRectF RoomObject::GetBoundingRectY() const
{
    QRectF rect;
    for (const auto& plane : m_planes)
        rect |= plane->GetBoundingRectY();
    return rect;
}

void RoomObject::MirrorAtXZPlane() {}
void RoomObject::MirrorAtYZPlane() {}

// Brings one plane in line with the element. The plane type is not included and has to be set
// separately.
void RoomObject::UpdatePlaneAttributes(ListeningPlane& plane) const
{
    plane.SetName(m_name);
    plane.SetEnabled(m_enabled);
    plane.SetTransparent(m_transparent);
    plane.SetListenerHeight(m_listenerHeight);
    plane.SetColor(m_color);
    plane.SetPrintColor(m_color);
    plane.SetRoomObjectId(m_uniqueId);
}

// Copies members without signals or recalculation. Scale, object type, order index and the ids are
// not copied, so the element keeps its own identity and place. Apart from the plane type, the
// planes do not receive the new values here.
void RoomObject::CopyCommon(const RoomObject& other)
{
    m_name = other.m_name;
    m_enabled = other.m_enabled;
    m_transparent = other.m_transparent;
    m_locked = other.m_locked;
    m_color = other.m_color;
    m_printColor = other.m_printColor;
    m_origin = other.m_origin;
    m_listenerHeight = other.m_listenerHeight;
    m_rotation = other.m_rotation;
    // A project may hold one early reflections area, so a copy of it must not become a second one;
    // the element keeps the plane type it had.
    if (other.m_planeType != kelvon::Venue::EarlyReflectionsArea)
    {
        m_planeType = other.m_planeType;
        for (const auto& plane : m_planes)
            plane->SetPlaneType(m_planeType);
    }
}

// Expects the listener height and the plane type to be read already and writes the height to the
// member only. Callers therefore run it before they pass the values on to the planes.
void RoomObject::ApplyPlaneTypeConsequences()
{
    switch (m_planeType)
    {
    case kelvon::Venue::Obstacle:
    case kelvon::Venue::HouseKeeping:
        // These elements hold no listeners; a stored height up to the
        // ground height is kept, so a written venue reads back unchanged.
        m_listenerHeight = qBound(0.0, m_listenerHeight, GroundListenerHeight);
        break;
    // Both areas depend on these two project settings, so loading such an element switches them
    // on. They are asked first, so a setting that is already on is not set again.
    case kelvon::Venue::EarlyReflectionsArea:
    case kelvon::Venue::PositioningArea:
        if (m_projectServiceProvider && m_projectServiceProvider->GetProjectSettings())
        {
            const QSharedPointer<ProjectSettings> settings = m_projectServiceProvider->GetProjectSettings();
            if (!settings->IsAudioNetworkingEnabled())
                settings->EnableAudioNetworking(true);
            if (!settings->IsPanorionEnabled())
                settings->EnablePanorion(true);
        }
        break;
    default:
        break;
    }
}

// Without services or a version table the number of the missing version is returned, so callers
// get a comparable value in each case.
int RoomObject::GetTableMajor(const QString& tableName) const
{
    if (!m_projectServiceProvider || !m_projectServiceProvider->GetTableVersions())
        return TableVersions::GetMissingVersion().GetMajor();
    return m_projectServiceProvider->GetTableVersions()->GetDbTableVersion(tableName).GetMajor();
}

int RoomObject::GetTableMinor(const QString& tableName) const
{
    if (!m_projectServiceProvider || !m_projectServiceProvider->GetTableVersions())
        return TableVersions::GetMissingVersion().GetMinor();
    return m_projectServiceProvider->GetTableVersions()->GetDbTableVersion(tableName).GetMinor();
}

// Stores the common row; shape values and points go through InsertShapeRow and WritePointRows. The
// result is the unique id, and 0 means failure, which fits the reading side, where id 0 stands for
// nothing to read.
unsigned long long RoomObject::Write(const QString& connectionName)
{
    QSqlDatabase database;
    if (!ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__).IsSuccess())
        return 0;
    QSqlQuery query(database);
    query.prepare(QStringLiteral(
        "INSERT INTO 'VenueObjects' (VenueObjectId,Name,Shape,PlaneType,Enabled,Transparent,Locked,ListenerHeight,"
        "Color,PrintColor,OriginX,OriginY,OriginZ, RotationX,RotationY,RotationZ,ScaleX,ScaleY,ScaleZ,OrderIndex,"
        "ParentVenueObjectId)VALUES (:id,:name,:shape,:planeType,:enabled,:transparent,:locked,:listenerHeight,"
        ":color,:printColor,:originX,:originY,:originZ, :rotationX,:rotationY,:rotationZ,:scaleX,:scaleY,:scaleZ,"
        ":orderIndex,:parentId)"));
    query.bindValue(QStringLiteral(":id"), static_cast<qulonglong>(m_uniqueId));
    query.bindValue(QStringLiteral(":name"), m_name);
    query.bindValue(QStringLiteral(":shape"), static_cast<int>(m_objectType));
    query.bindValue(QStringLiteral(":planeType"), static_cast<int>(m_planeType));
    query.bindValue(QStringLiteral(":enabled"), m_enabled);
    query.bindValue(QStringLiteral(":transparent"), m_transparent);
    query.bindValue(QStringLiteral(":locked"), m_locked);
    query.bindValue(QStringLiteral(":listenerHeight"), m_listenerHeight);
    // Stored as a 32-bit value including alpha, the form that QColor::fromRgba expects on reading.
    query.bindValue(QStringLiteral(":color"), static_cast<uint>(m_color.rgba()));
    query.bindValue(QStringLiteral(":printColor"), static_cast<uint>(m_printColor.rgba()));
    query.bindValue(QStringLiteral(":originX"), m_origin.x());
    query.bindValue(QStringLiteral(":originY"), m_origin.y());
    query.bindValue(QStringLiteral(":originZ"), m_origin.z());
    query.bindValue(QStringLiteral(":rotationX"), m_rotation.x());
    query.bindValue(QStringLiteral(":rotationY"), m_rotation.y());
    query.bindValue(QStringLiteral(":rotationZ"), m_rotation.z());
    query.bindValue(QStringLiteral(":scaleX"), m_scale.x());
    query.bindValue(QStringLiteral(":scaleY"), m_scale.y());
    query.bindValue(QStringLiteral(":scaleZ"), m_scale.z());
    query.bindValue(QStringLiteral(":orderIndex"), m_orderIndex);
    query.bindValue(QStringLiteral(":parentId"), 0);
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return 0;
    }
    return m_uniqueId;
}

// Builds the select for the layout found in the project. ReadCommon reads by position, so each
// variant must deliver the same sixteen columns first; what a layout lacks is filled in by a
// constant. From major version 3 on, the order index and the three scale factors follow at 16 to
// 19, while older layouts have shape columns there. A version that fits no branch gives false.
bool RoomObject::PrepareDbSelectQuery(QSqlQuery& query, unsigned long long id) const
{
    if (id == 0)
        return false;
    const QString table = QStringLiteral("VenueObjects");
    const int major = GetTableMajor(table);
    const int minor = GetTableMinor(table);
    // The shape columns of the oldest layouts follow the sixteen common
    // ones, SpanAngle twice so that both plane shapes find theirs by
    // position.
    const QString oldShapeColumns = QStringLiteral(
        "FrontLeft,FrontRight,BackLeft,BackRight,FrontZ,BackZ,FrontDist,BackDist,InnerRadius,OuterRadius,InnerZ,"
        "OuterZ,SpanAngle,StartAngle,SpanAngle,InnerA,InnerB,InnerN,OuterA,OuterB,OuterN,DimensionX,DimensionY,"
        "DimensionZ FROM 'VenueObjects' WHERE Id = :id");
    // A name is read no longer than one is kept.
    const QString name = ProjectDbAccess::BoundedColumn(QStringLiteral("Name"), OutsideText::MaximumNameLength)
        + QStringLiteral(" AS Name");
    const QString common = QStringLiteral(
        "SELECT %1,Shape,Enabled,Transparent,Locked,ListenerHeight,Color,PrintColor,OriginX,OriginY,OriginZ,"
        "RotationX,RotationY,RotationZ,PlaneType,ParentVenueObjectId,")
                               .arg(name);
    QString statement;
    // This layout calls the shape column Type and has neither plane type nor parent, so 1 and 0
    // take their places. Its key column is Id, as in major version 2; later layouts use
    // VenueObjectId.
    if (major == 1)
        statement = QStringLiteral("SELECT %1,Type,Enabled,Transparent,Locked,ListenerHeight,Color,PrintColor,"
                                   "OriginX,OriginY,OriginZ,RotationX,RotationY,RotationZ,1 AS PlaneType, '0' AS "
                                   "ParentVenueObjectId,")
                        .arg(name)
            + oldShapeColumns;
    else if (major == 2 && minor == 0)
        statement = QStringLiteral("SELECT %1,Shape,Enabled,Transparent,Locked,ListenerHeight,Color,PrintColor,"
                                   "OriginX,OriginY,OriginZ,RotationX,RotationY,RotationZ,PlaneType, '0' AS "
                                   "ParentVenueObjectId,")
                        .arg(name)
            + oldShapeColumns;
    else if (major == 2)
        statement = common + oldShapeColumns;
    else if (major == 3 || (major == 4 && minor == 0))
        statement = common
            + QStringLiteral("'0' AS OrderIndex,'1.0' AS ScaleX,'1.0' AS ScaleY,'1.0' AS ScaleZ FROM "
                             "'VenueObjects' WHERE VenueObjectId = :id");
    else if (major >= 4 && minor == 1)
        statement = common
            + QStringLiteral("OrderIndex,'1.0' AS ScaleX,'1.0' AS ScaleY,'1.0' AS ScaleZ FROM 'VenueObjects' WHERE "
                             "VenueObjectId = :id");
    else if (major >= 4 && minor >= 2)
        statement =
            common + QStringLiteral("OrderIndex,ScaleX,ScaleY,ScaleZ FROM 'VenueObjects' WHERE VenueObjectId = :id");
    else
        return false;
    if (!query.prepare(statement))
        return false;
    query.bindValue(QStringLiteral(":id"), static_cast<qulonglong>(id));
    return true;
}

// Runs a select through a statement that can be shared between elements. The id is bound by
// position 0, so a statement used here may have no other placeholder.
bool RoomObject::ExecSelect(const QString& connectionName, const std::function<bool(QSqlQuery&)>& prepare,
    QSqlQuery& query, std::optional<QSqlQuery>& shared) const
{
    // A select that was not prepared fails as one that did not run, and is
    // reported alike.
    const auto prepareOrReport = [&prepare](QSqlQuery& select) {
        if (prepare(select))
            return true;
        ProjectDbAccess::ReportDbError(select, __FILE__, __LINE__);
        return false;
    };
    // Every select of an element's rows takes its unique id alone.
    const auto bind = [this](QSqlQuery& select) { select.bindValue(0, static_cast<qulonglong>(m_uniqueId)); };
    return ProjectDbAccess::ExecShared(connectionName, query, prepareOrReport, &shared, bind, __FILE__, __LINE__);
}

// Returns the query standing on the element's row, so the caller can go on reading the shape
// columns that older layouts keep there. With id 0 or a failed select a default query comes back.
// If there is no row, the element stays unchanged and the query holds no record.
QSqlQuery RoomObject::ReadCommon(const QString& connectionName, SharedSelects& selects)
{
    const int major = GetTableMajor(QStringLiteral("VenueObjects"));
    QSqlQuery query;
    const auto prepare = [this](QSqlQuery& select) { return PrepareDbSelectQuery(select, m_uniqueId); };
    if (m_uniqueId == 0 || !ExecSelect(connectionName, prepare, query, selects.common))
        return QSqlQuery();
    if (!query.next())
        return query;
    // Comes first because the repair messages of the following numbers quote m_name.
    SetName(ReadName(query.value(0).toString()));
    const int type = query.value(1).toInt();
    // From here on the members are set directly, so the values arrive without signals and without
    // a recalculation.
    m_enabled = query.value(2).toBool();
    m_transparent = query.value(3).toBool();
    m_locked = query.value(4).toBool();
    m_listenerHeight = Number(query, 5);
    m_color = QColor::fromRgba(query.value(6).toUInt());
    m_printColor = QColor::fromRgba(query.value(7).toUInt());
    m_origin = StoredXyz(Point(Number(query, 8), Number(query, 9), Number(query, 10)), XmlQuantity::Position,
        QStringLiteral("Origin%1"));
    m_rotation = StoredXyz(Point(Number(query, 11), Number(query, 12), Number(query, 13)), XmlQuantity::Angle,
        QStringLiteral("Rotation%1"));
    m_planeType = static_cast<kelvon::Venue::PlaneType>(query.value(14).toInt());
    m_parentId = query.value(15).toULongLong();
    // In older layouts the columns from 16 on belong to the shape, and reading them here would
    // take a width for an order index. The order and scale then keep their present values.
    if (major >= 3)
    {
        m_orderIndex = query.value(16).toInt();
        m_scale = StoredXyz(Point(Number(query, 17, 1.0), Number(query, 18, 1.0), Number(query, 19, 1.0)),
            XmlQuantity::ScaleFactor, QStringLiteral("Scale%1"));
    }
    // Needs the height from column 5 and the type from column 14, and may correct the height, so
    // it stands between reading them and updating the planes.
    ApplyPlaneTypeConsequences();
    for (const auto& plane : m_planes)
    {
        plane->SetEnabled(m_enabled);
        plane->SetTransparent(m_transparent);
        plane->SetListenerHeight(m_listenerHeight);
        plane->SetColor(m_color);
        plane->SetPrintColor(m_printColor);
        plane->SetRoomObjectId(m_uniqueId);
        plane->SetPlaneType(m_planeType);
    }
    // Such a row becomes a cuboid of type obstacle. The setter is used here, after the planes are
    // filled, so planes and listener height follow the change and signals are sent if the stored
    // type was another one.
    if (type == kelvon::Venue::LegacyObstacleCuboid)
    {
        m_objectType = kelvon::Venue::Cuboid;
        SetPlaneType(kelvon::Venue::Obstacle);
    }
    // m_planeType was set above without PlaneTypeChanged, so the slot that normally makes
    // housekeeping elements transparent has not run for it.
    if (m_planeType == kelvon::Venue::HouseKeeping)
        SetTransparent(true);
    return query;
}

// The flags are written as 1 and 0 because FlagOf compares with "0". The unique id is not written.
bool RoomObject::Write(QDomElement& element) const
{
    element.setAttribute(QStringLiteral("Shape"), static_cast<int>(m_objectType));
    element.setAttribute(QStringLiteral("PlaneType"), static_cast<int>(m_planeType));
    element.setAttribute(QStringLiteral("Name"), m_name);
    element.setAttribute(QStringLiteral("Enabled"), m_enabled ? 1 : 0);
    element.setAttribute(QStringLiteral("Transparent"), m_transparent ? 1 : 0);
    element.setAttribute(QStringLiteral("Locked"), m_locked ? 1 : 0);
    element.setAttribute(QStringLiteral("ListenerHeight"), m_listenerHeight);
    element.setAttribute(QStringLiteral("Color"), static_cast<uint>(m_color.rgba()));
    element.setAttribute(QStringLiteral("PrintColor"), static_cast<uint>(m_printColor.rgba()));
    // Written as a signed number and read back with toLongLong, so an id in the upper half of the
    // range survives: 2^64 - 1 is written as -1 and becomes the same id again.
    element.setAttribute(QStringLiteral("ParentVenueObjectId"), static_cast<qlonglong>(m_parentId));
    element.setAttribute(QStringLiteral("OrderIndex"), m_orderIndex);
    AppendXyz(element, QStringLiteral("Origin"), m_origin);
    AppendXyz(element, QStringLiteral("Rotation"), m_rotation);
    AppendXyz(element, QStringLiteral("Scaling"), m_scale);
    return true;
}

// Values that came with later versions are read only from those on: plane type and parent from 3,
// scale from 5, order index from 9. Before that the members keep what they hold. On false the
// name, flags, height and colours have already been replaced, but the planes have only received
// the name.
bool RoomObject::Read(const QDomElement& element, int version)
{
    SetName(ReadName(element.attribute(QStringLiteral("Name"))));
    m_enabled = FlagOf(element, QStringLiteral("Enabled"));
    m_transparent = FlagOf(element, QStringLiteral("Transparent"));
    m_locked = FlagOf(element, QStringLiteral("Locked"));
    m_listenerHeight = XmlValue(element, QStringLiteral("ListenerHeight"), XmlQuantity::Height);
    m_color = QColor::fromRgba(element.attribute(QStringLiteral("Color")).toUInt());
    m_printColor = QColor::fromRgba(element.attribute(QStringLiteral("PrintColor")).toUInt());
    if (version >= 3)
    {
        bool ok = false;
        const uint planeType = element.attribute(QStringLiteral("PlaneType")).toUInt(&ok);
        // A missing, negative or non-numeric type fails in toUInt. The range check relies on the
        // plane types being numbered without gaps from Listening to PositioningArea.
        if (!ok || planeType < kelvon::Venue::Listening || planeType > kelvon::Venue::PositioningArea)
            return false;
        m_planeType = static_cast<kelvon::Venue::PlaneType>(planeType);
        ApplyPlaneTypeConsequences();
        m_parentId = static_cast<quint64>(element.attribute(QStringLiteral("ParentVenueObjectId")).toLongLong());
        if (version >= 9)
            m_orderIndex = element.attribute(QStringLiteral("OrderIndex")).toInt();
    }
    m_origin = XyzOf(element.firstChildElement(QStringLiteral("Origin")));
    m_rotation = XyzOf(element.firstChildElement(QStringLiteral("Rotation")), XmlQuantity::Angle);
    // A missing factor counts as 1, not 0: a zero would flatten the element in MapToParent and be
    // a divisor in MapFromParent.
    if (version >= 5)
        m_scale = XyzOf(element.firstChildElement(QStringLiteral("Scaling")), XmlQuantity::ScaleFactor, 1.0);
    for (const auto& plane : m_planes)
    {
        plane->SetPlaneType(m_planeType);
        plane->SetEnabled(m_enabled);
        plane->SetTransparent(m_transparent);
        plane->SetListenerHeight(m_listenerHeight);
        plane->SetColor(m_color);
        plane->SetPrintColor(m_printColor);
        plane->SetRoomObjectId(m_uniqueId);
    }
    return true;
}

// Stops at the first row that fails; rows inserted before it are not taken back here. An empty
// list writes nothing and succeeds. The file and line come from the caller, so error reports point
// to the shape that was writing.
bool RoomObject::WritePointRows(
    const QString& connectionName, const QList<Point>& points, const char* file, int line) const
{
    QSqlDatabase database;
    if (!ProjectDbAccess::GetOpenDatabase(connectionName, database, file, line).IsSuccess())
        return false;
    for (int i = 0; i < points.size(); ++i)
    {
        QSqlQuery query(database);
        query.prepare(QStringLiteral(
            "INSERT INTO 'VenueObjectPoints' (VenueObjectId, PointIndex, X, Y, Z) VALUES(:id,:index,:x,:y,:z)"));
        query.bindValue(QStringLiteral(":id"), static_cast<qulonglong>(m_uniqueId));
        // Numbered from 0 in list order; PreparePointSelect sorts by this column, which restores
        // the order of the corners.
        query.bindValue(QStringLiteral(":index"), i);
        query.bindValue(QStringLiteral(":x"), points.at(i).x());
        query.bindValue(QStringLiteral(":y"), points.at(i).y());
        query.bindValue(QStringLiteral(":z"), points.at(i).z());
        if (!query.exec())
        {
            ProjectDbAccess::ReportDbError(query, file, line);
            return false;
        }
    }
    return true;
}

// Accepts major version 2 of the point table, and version 1 only if the caller says it can handle
// those rows.
bool RoomObject::PreparePointSelect(QSqlQuery& query, unsigned long long id, bool acceptFirstMajor) const
{
    if (id == 0)
        return false;
    const int major = GetTableMajor(QStringLiteral("VenueObjectPoints"));
    if (major != 2 && !(acceptFirstMajor && major == 1))
        return false;
    if (!query.prepare(
            QStringLiteral("SELECT X, Y, Z FROM 'VenueObjectPoints' WHERE VenueObjectId = :id ORDER BY PointIndex")))
        return false;
    query.bindValue(QStringLiteral(":id"), static_cast<qulonglong>(id));
    return true;
}

// Keeps one shared statement per object type, since shapes may select different columns.
// ReadCommon can change the type, so it has to run first for the right slot to be used.
bool RoomObject::SelectShapeRows(const QString& connectionName, const std::function<bool(QSqlQuery&)>& prepare,
    QSqlQuery& query, SharedSelects& selects) const
{
    if (m_uniqueId == 0)
        return false;
    return ExecSelect(connectionName, prepare, query, selects.shapes[static_cast<int>(m_objectType)]);
}

// The id is bound to the first placeholder and the values follow in list order, so the statement
// needs positional placeholders, one more than there are values.
bool RoomObject::InsertShapeRow(
    const QString& connectionName, const QString& statement, const QVariantList& values) const
{
    QSqlDatabase database;
    if (!ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__).IsSuccess())
        return false;
    QSqlQuery query(database);
    query.prepare(statement);
    query.addBindValue(static_cast<qulonglong>(m_uniqueId));
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return false;
    }
    return true;
}

// Reads to the end of the query and expects it to stand before the first row; a row already
// fetched with next() would be missing. No rows give an empty list.
QList<Point> RoomObject::PointRows(QSqlQuery& query) const
{
    QList<Point> points;
    while (query.next())
        points.append(StoredXyz(
            Point(Number(query, 0), Number(query, 1), Number(query, 2)), XmlQuantity::Position, QStringLiteral("%1")));
    return points;
}

double RoomObject::Number(const QSqlQuery& query, int index, double fallback) const
{
    // Passed as a callable, so the text is put together only if a message needs it.
    const auto owner = [this] { return tr("the venue element \"%1\"").arg(m_name); };
    return StoredNumber::Finite(query, index, owner, fallback, m_readRepairs);
}

// Brings a value into its limits and notes it if that changed it. With limits of -100 and 100 a
// stored 250 becomes 100 and leaves a message; 100 itself passes silently.
double RoomObject::Stored(double value, XmlQuantity quantity, int axis, const QString& column) const
{
    const XmlNumber::Bounds bounds = QuantityBounds(quantity, axis);
    const double bounded = qBound(bounds.minimum, value, bounds.maximum);
    if (bounded != value)
        m_readRepairs.append(tr("The column \"%1\" of the venue element \"%2\" holds %3, outside what it may hold; "
                                "%4 is used instead.")
                                 .arg(column, m_name, QString::number(value, 'g', QLocale::FloatingPointShortest),
                                     QString::number(bounded, 'g', QLocale::FloatingPointShortest)));
    return bounded;
}

// The %1 in columns stands for the axis letter, so "Origin%1" names OriginX in a message. C++
// leaves the order of the three calls open, so messages for several axes may come in a different
// order.
Point RoomObject::StoredXyz(const Point& point, XmlQuantity quantity, const QString& columns) const
{
    return Point(Stored(point.x(), quantity, 0, columns.arg(QLatin1Char('X'))),
        Stored(point.y(), quantity, 1, columns.arg(QLatin1Char('Y'))),
        Stored(point.z(), quantity, 2, columns.arg(QLatin1Char('Z'))));
}

// Limits the length of a name from outside. The message quotes the name bounded to 40, so an
// overlong name does not make the message overlong too.
QString RoomObject::ReadName(const QString& name) const
{
    return OutsideText::Bounded(name, OutsideText::MaximumNameLength,
        tr("The name of the venue element \"%1\"").arg(OutsideText::Bounded(name, 40)), &m_readRepairs);
}

// Hands over the collected messages and leaves the list empty, so a second call does not report
// the same repairs again.
QStringList RoomObject::TakeReadRepairs()
{
    QStringList repairs;
    repairs.swap(m_readRepairs);
    return repairs;
}
