/*
 * Keeps a venue item's rotation handle in step with its element and turns mouse events on that
 * handle into a geometry change. The plane-type lock is worked out from the element tree when the
 * item is constructed and again on each type change, then cached, so that making or relocking the
 * handle needs no new walk. The handle exists only after CreateSubItems, which is why the other
 * methods test it for null. A drag runs through sceneEventFilter: press begins the change, move
 * marks it as a rotation, release ends it. The angle itself is read from and written to the
 * element.
 */
#include "Venue/UI/RotateableRoomObjectItem.h"

#include "Utility/Data/Point.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/UI/RotationItem.h"
#include "Venue/UI/VenueItemType.h"

#include <QBrush>
#include <QCoreApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsSceneMouseEvent>
#include <QPen>

namespace
{
qint64 LockElementsVisited = 0;

// Searches depth first and stops at the first match. For a group whose second of three members is
// an early-reflections plane, the counter rises by 3: the group and two members. A null entry is
// counted but otherwise passed over.
bool ContainsEarlyReflectionsArea(const QList<RoomObject*>& elements)
{
    for (const RoomObject* element : elements)
        if (++LockElementsVisited,
            element
                && (element->GetPlaneType() == kelvon::Venue::EarlyReflectionsArea
                    || ContainsEarlyReflectionsArea(element->GetChildRoomObjects())))
            return true;
    return false;
}
} // namespace

qint64 RotateableRoomObjectItem::LockStateElementsVisited()
{
    return LockElementsVisited;
}

RotateableRoomObjectItem::RotateableRoomObjectItem(RoomObject& element, QGraphicsItem* parent)
    : AbstractRoomObjectItem(element, parent), m_element(&element)
{
    // No handle exists yet, so this only fills the cached flag; CreateSubItems applies it later.
    UpdateRotationItemLockState();
    connect(&element, &RoomObject::PlaneTypeChanged, this, &RotateableRoomObjectItem::OnPlaneTypeChanged);
}

RotateableRoomObjectItem::~RotateableRoomObjectItem()
{
    // Deleting a child item also takes it off its parent's child list, so the base destructor does
    // not delete the marker a second time.
    delete m_rotationOriginMarker;
    delete m_rotationItem;
}

QGraphicsEllipseItem& RotateableRoomObjectItem::RotationOriginMarker()
{
    // Made when the rotation handle is first held: a venue's items go
    // without it.
    if (!m_rotationOriginMarker)
    {
        // The ellipse is centred on its own position, so placing the marker puts its middle on the
        // rotation origin. Ignoring transformations keeps it the same size at every zoom.
        m_rotationOriginMarker = new QGraphicsEllipseItem(-4, -4, 8, 8, this);
        m_rotationOriginMarker->setBrush(QBrush(Qt::yellow, Qt::SolidPattern));
        m_rotationOriginMarker->setPen(Qt::NoPen);
        m_rotationOriginMarker->setFlag(ItemIgnoresTransformations);
        m_rotationOriginMarker->hide();
        m_rotationOriginMarker->setZValue(m_subItemsZ + 1.0);
    }
    return *m_rotationOriginMarker;
}

void RotateableRoomObjectItem::CreateSubItems()
{
    m_rotationItem = new RotationItem(*this);
    // The lock by the members' types as last looked at: a group's look
    // walks all its members (the multiselection's, thousands).
    ShowRotationLockByPlaneType();
    // Must follow the call above, which sets the lock from the plane types alone and would
    // otherwise overwrite the element's own lock.
    m_rotationItem->SetLocked(m_element->GetLocked() || m_rotationLockedByPlaneType);
}

void RotateableRoomObjectItem::PlaceRotationItem(const QPointF& edge, const QPointF& outward)
{
    // The handle's arm out of the outline (metres of the element's frame).
    constexpr double Arm = 1.5;
    // With edge (2, 0) and outward (1, 0), the arm ends at (3.5, 0).
    if (m_rotationItem)
        m_rotationItem->Place(edge, edge + Arm * outward);
}

void RotateableRoomObjectItem::FollowViewScale()
{
    if (m_rotationItem)
        m_rotationItem->FollowViewScale();
}

RoomObject* RotateableRoomObjectItem::GetRoomObject() const
{
    return m_element;
}

void RotateableRoomObjectItem::UpdateRotationItemLockState()
{
    m_rotationLockedByPlaneType = ContainsEarlyReflectionsArea({m_element});
    ShowRotationLockByPlaneType();
}

void RotateableRoomObjectItem::ShowRotationLockByPlaneType()
{
    if (!m_rotationItem)
        return;
    const QString toolTip = m_rotationLockedByPlaneType ? QCoreApplication::translate(
                                "AbstractRoomObjectItem", "Venue elements of type Early reflections cannot be rotated.")
                                                        : QString();
    if (toolTip != m_rotationItem->toolTip())
        m_rotationItem->setToolTip(toolTip);
    m_rotationItem->SetLocked(m_rotationLockedByPlaneType);
}

RotationItem* RotateableRoomObjectItem::GetRotationItem() const
{
    return m_rotationItem;
}

bool RotateableRoomObjectItem::IsRotationLockedByPlaneType() const
{
    return m_rotationLockedByPlaneType;
}

void RotateableRoomObjectItem::SetSubItemsColor(const QColor& color)
{
    AbstractRoomObjectItem::SetSubItemsColor(color);
    if (m_rotationItem)
        m_rotationItem->SetColor(color);
}

void RotateableRoomObjectItem::SetSubItemsVisible(bool visible)
{
    // The marker is left out because it shows only during a drag, and nested elements' items
    // because their visibility is not this item's to change.
    for (QGraphicsItem* child : childItems())
        if (child != m_rotationOriginMarker && !AbstractRoomObjectItem::Of(child))
            child->setVisible(visible);
}

void RotateableRoomObjectItem::SetSubItemsZValue(double z)
{
    AbstractRoomObjectItem::SetSubItemsZValue(z);
    // Remembered because the marker may be made long after the handles got their z value.
    m_subItemsZ = z;
    if (m_rotationOriginMarker)
        m_rotationOriginMarker->setZValue(z + 1.0);
}

void RotateableRoomObjectItem::SetSubItemsLocked(bool locked)
{
    AbstractRoomObjectItem::SetSubItemsLocked(locked);
    // Unlocking the element does not free a handle that the plane type still locks.
    if (m_rotationItem)
        m_rotationItem->SetLocked(locked || m_rotationLockedByPlaneType);
}

void RotateableRoomObjectItem::OnSceneChanged(QGraphicsScene*)
{
    // The rotation handle hands this item its events itself.
}

QPointF RotateableRoomObjectItem::GetRotationOrigin() const
{
    const Point origin = m_element->GetOrigin();
    return QPointF(origin.x(), origin.y());
}

double RotateableRoomObjectItem::GetAngle() const
{
    return m_element->GetRotationZ();
}

void RotateableRoomObjectItem::SetAngle(double angle)
{
    m_element->SetRotationZ(angle);
}

void RotateableRoomObjectItem::UpdateResizeItemCursorsToAngle(double angle)
{
    for (ResizeItem* handle : GetResizeItems())
        handle->SetAngle(angle);
}

void RotateableRoomObjectItem::OnPlaneTypeChanged()
{
    UpdateRotationItemLockState();
    // A group's item locks its rotation by its members' types: its member
    // items tell it, where it was connected to each member (the
    // multiselection's item to thousands, each time it formed).
    QGraphicsItem* parent = parentItem();
    // The call climbs through nested groups and ends at the first parent that is not one. The cast
    // relies on each item of type Group deriving from this class.
    if (parent && parent->type() == VenueItemType::Group)
        static_cast<RotateableRoomObjectItem*>(AbstractRoomObjectItem::Of(parent))->OnPlaneTypeChanged();
}

bool RotateableRoomObjectItem::sceneEventFilter(QGraphicsItem* watched, QEvent* event)
{
    const bool locked = m_element->GetLocked();
    if (watched == m_rotationItem && !locked)
    {
        if (event->type() == QEvent::GraphicsSceneMousePress)
        {
            m_rotationItem->SetRotationOrigin(GetRotationOrigin());
            m_rotationItem->SetColor(Qt::yellow);
            // The marker is a child of this item, so its position is in item coordinates, whereas
            // the handle is given the scene point.
            RotationOriginMarker().setPos(mapFromScene(GetRotationOrigin()));
            RotationOriginMarker().show();
            ProcessBeginGeometryChange();
        }
        else if (event->type() == QEvent::GraphicsSceneMouseMove)
            SetItemChangeOp(ItemChangeOpRotate);
    }
    // A release on any watched item restores the colour and hides the marker, but only one on the
    // handle closes the change begun at its press.
    if (event->type() == QEvent::GraphicsSceneMouseRelease && !locked && m_rotationItem)
    {
        m_rotationItem->SetColor(GetSubItemsColor());
        if (m_rotationOriginMarker)
            m_rotationOriginMarker->hide();
        if (watched == m_rotationItem)
            ProcessEndGeometryChange();
    }
    return AbstractRoomObjectItem::sceneEventFilter(watched, event);
}
