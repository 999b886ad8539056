/*
 * Shows a group of venue objects as one item, in the top view and in the profile view, with an
 * item for each member that has a kind to draw. Both classes build, adopt, release and measure
 * member items through the shared helpers at the top. Geometry flows from the group's data to the
 * item: the members are laid out, their common rectangle is stored, and frame and handles are
 * placed from it. A drag changes the group itself; the values remembered at its beginning are
 * compared or passed on at its end, when an editor command is made.
 */
#include "Venue/UI/RoomObjectGroupItem.h"
#include "Venue/UI/MeasurementUnits.h"

#include "Venue/Data/CircularPlane.h"
#include "Venue/Data/Cuboid.h"
#include "Venue/Data/EllipsoidalPlane.h"
#include "Venue/Data/GeometryHelper.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Venue/Data/TriangularPlane.h"
#include "Venue/UI/CircularPlaneItem.h"
#include "Venue/UI/CuboidItem.h"
#include "Venue/UI/CuboidProfileItem.h"
#include "Venue/UI/CurvedPlaneProfileItem.h"
#include "Venue/UI/EllipsoidalPlaneItem.h"
#include "Venue/UI/GroupResizeCommand.h"
#include "Venue/UI/QuadrangularRoomObjectItem.h"
#include "Venue/UI/OriginChangeCommand.h"
#include "Venue/UI/RoomObjectScene.h"
#include "Venue/UI/RotationItem.h"
#include "Venue/UI/RotationZChangeCommand.h"
#include "Venue/UI/SnapToElementExtension.h"
#include "Venue/UI/TrapezoidalPlaneItem.h"
#include "Venue/UI/TrapezoidalPlaneProfileItem.h"
#include "Venue/UI/TriangularPlaneItem.h"
#include "Venue/UI/TriangularPlaneProfileItem.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QCoreApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>
#include <utility>

namespace
{
// A group is never scaled below this side (metres).
constexpr double MinimumSide = 1.0;

// Counts the member items that MembersRect has laid out, for the group items of both views
// together. It is a running total, so a caller has to compare two readings.
qint64 MemberGeometries = 0;

// Rounds through decimal text to two places: 1.23456 becomes 1.23.
double Rounded(double value)
{
    return QString::number(value, 'f', 2).toDouble();
}

QRectF MembersRect(const QList<AbstractRoomObjectItem*>& members)
{
    // Starts as a null rectangle, which a union ignores, so the first member's rectangle is taken
    // as it is. Starting from a real point would pull the frame towards it. Without members the
    // result stays null.
    QRectF rect;
    for (AbstractRoomObjectItem* member : members)
    {
        ++MemberGeometries;
        // The member has to lay itself out first, since its bounding rectangle and its transform
        // are read on the next line. For a member group this call comes back here for its own
        // members, so nested groups are measured from the inside out.
        member->DisplayObjectGeometry();
        rect |= member->mapRectToParent(member->boundingRect());
    }
    return rect;
}

QPainterPath MembersShape(const QList<AbstractRoomObjectItem*>& members)
{
    QPainterPath path;
    // With the default odd-even rule, the area where two members overlap would count as a hole and
    // the group could not be hit there.
    path.setFillRule(Qt::WindingFill);
    for (const AbstractRoomObjectItem* member : members)
    {
        path.addPath(member->mapToParent(member->shape()));
        path.closeSubpath();
    }
    return path;
}

// A group's frame and handles in the look's colour as it is when they are
// drawn: the group's element takes its colour from the look when it is
// made, which for the multiselection is before the user's look is read at
// start (white on the day look's light ground until a switch).
QColor LookColour(const ApplicationExtended_Interface* application)
{
    return ToolkitSettings::Current().IsDayMode() ? QColor(Qt::black) : QColor(Qt::white);
}

void PaintGroup(QPainter& painter, const QPen& itemPen, bool selected, const QRectF& rect,
    const ApplicationExtended_Interface* application)
{
    QPen pen = itemPen;
    pen.setColor(LookColour(application));
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (selected)
        painter.drawRect(rect);
}

qint64 MemberLooks = 0;

// Members show their shapes but none of their handles. Each child is
// shown or hidden once: shown first and hidden again, the handles of
// thousands of members took a tenth of a second to select them. A member
// item keeps that look (it is never selected itself, and its own look of
// an unselected item hides the same handles), so a group's item sets it
// once for the members it has, not at each change of its selection (a
// walk through thousands of members and their handles as a click left
// the multiselection).
void ShowMemberWithoutHandles(QGraphicsItem& member)
{
    ++MemberLooks;
    member.setVisible(true);
    for (QGraphicsItem* child : member.childItems())
    {
        // These are hidden before the child is shown: an item hidden explicitly stays hidden when
        // its parent appears.
        for (QGraphicsItem* grandchild : child->childItems())
            grandchild->setVisible(false);
        child->setVisible(child->type() != VenueItemType::Resize && child->type() != VenueItemType::Rotation
            && child->type() != QGraphicsEllipseItem::Type);
    }
}

// Deletes the member items but those release accepts, which move out to
// the top level of the scene as they are (from a group item in a scene
// they stay in it); returns those.
template <class GroupItem>
QList<AbstractRoomObjectItem*> ClearMembers(QList<AbstractRoomObjectItem*>& members, QGraphicsItem& group,
    const std::function<bool(const AbstractRoomObjectItem&)>& release)
{
    QList<AbstractRoomObjectItem*> released;
    for (AbstractRoomObjectItem* member : members)
    {
        // An empty function counts as false, so without a filter all members are deleted.
        if (release && release(*member))
        {
            // The item keeps its position value, which is read in scene coordinates once it has no
            // parent.
            member->setParentItem(nullptr);
            // Undoes what AddMemberItem set: the item can be selected by itself again and no
            // longer stacks behind a parent.
            member->setFlag(QGraphicsItem::ItemIsSelectable, true);
            member->setFlag(QGraphicsItem::ItemStacksBehindParent, false);
            released.append(member);
            continue;
        }
        // The type test is what makes the cast valid. The call empties the member group with no
        // filter, so items further down are deleted and not released, whatever release would say
        // of them.
        if (member->type() == GroupItem::Type)
            static_cast<GroupItem*>(member)->ClearSubRoomObjectsItems();
        delete member;
    }
    // The list still holds pointers to deleted items here. It must be emptied before anything
    // walks it again, such as the group's shape or its rectangle.
    members.clear();
    group.setFlag(QGraphicsItem::ItemIsSelectable, false);
    return released;
}

// A new member item (null for a kind without one): selected with its
// group only; the group becomes selectable with its first member.
bool AddMemberItem(
    QGraphicsItem& group, QList<AbstractRoomObjectItem*>& members, AbstractRoomObjectItem* member, bool stackBehind)
{
    if (!member)
        return false;
    // The counterpart is in ClearMembers, which takes this flag away again when the group is
    // emptied.
    group.setFlag(QGraphicsItem::ItemIsSelectable, true);
    members.append(member);
    member->setFlag(QGraphicsItem::ItemIsSelectable, false);
    // A member behind its parent is drawn before it, so the group's dashed frame lies on top.
    // Members added later, as by CreateAndAddRoomObjectItems, stack in front.
    if (stackBehind)
        member->setFlag(QGraphicsItem::ItemStacksBehindParent, true);
    return true;
}

// A member item made under a group's item in a scene entered the scene
// while it was being constructed, before its own reaction to that could
// run: it and its own members show their elements now, the members
// first, as adding an item to a scene shows it and its children.
void ShowMadeInScene(QGraphicsItem& item)
{
    for (QGraphicsItem* child : item.childItems())
        ShowMadeInScene(*child);
    if (auto* made = AbstractRoomObjectItem::Of(&item))
    {
        // The scene reaction comes before the display, because a group item sets itself as watcher
        // of its handles there.
        made->OnSceneChanged(item.scene());
        made->DisplayObject();
    }
}

// An element's item of its own, moved within its scene into the group's
// item: it then is as a member item made for the element would be, once
// the group's item shows its members (its geometry and selection walk
// them).
void AdoptMemberItem(QGraphicsItem& group, QList<AbstractRoomObjectItem*>& members, AbstractRoomObjectItem& member)
{
    // The item may come straight from being selected, hovered or dragged. Selection, highlight,
    // running operation and cursor are cleared, since as a member it is handled through its group.
    member.setSelected(false);
    member.SetHighlightedItemElement(AbstractRoomObjectItem::ItemElementNone);
    member.SetItemChangeOp(AbstractRoomObjectItem::ItemChangeOpNone);
    member.unsetCursor();
    member.setParentItem(&group);
    constexpr bool stackBehind = false;
    AddMemberItem(group, members, &member, stackBehind);
}

// The item of an element of any kind in one of the two views, a child of
// parent; null for a kind without one.
template <class Trapezoidal, class Triangular, class Circular, class Ellipsoidal, class Box, class GroupItem>
AbstractRoomObjectItem* CreateItemOfKind(RoomObject* element, QGraphicsItem* parent)
{
    if (!element)
        return nullptr;
    // The casts are unchecked and rely on the object type naming the element's real class. The
    // template arguments are taken by position, so both callers must list their classes in the
    // order of the parameters. A new kind needs a case here, or its elements get no item in either
    // view.
    switch (element->GetObjectType())
    {
    case kelvon::Venue::Trapezoidal:
        return new Trapezoidal(static_cast<TrapezoidalPlane&>(*element), parent);
    case kelvon::Venue::Triangular:
        return new Triangular(static_cast<TriangularPlane&>(*element), parent);
    case kelvon::Venue::Circular:
        return new Circular(static_cast<CircularPlane&>(*element), parent);
    case kelvon::Venue::Ellipsoidal:
        return new Ellipsoidal(static_cast<EllipsoidalPlane&>(*element), parent);
    case kelvon::Venue::Cuboid:
        return new Box(static_cast<Cuboid&>(*element), parent);
    case kelvon::Venue::Group:
        return new GroupItem(static_cast<RoomObjectGroup&>(*element), parent);
    default:
        return nullptr;
    }
}
} // namespace

RoomObjectGroupItem::RoomObjectGroupItem(RoomObjectGroup& group, QGraphicsItem* parent)
    : RotateableRoomObjectItem(group, parent), m_group(group)
{
    m_snapExtension = std::make_unique<SnapToElementExtension>(*this);
    // Comes before the members are added: the first one added switches the flag on, and a group
    // that gets none stays unselectable.
    setFlag(ItemIsSelectable, false);
    bool added = false;
    // The call stands left of the || so that it runs for each member even once added is true. A
    // member group builds its own members in its constructor, so the whole tree exists after this
    // loop.
    for (RoomObject* member : group.GetChildRoomObjects())
        added = AddMember(member, true) || added;
    // Once for all members: it looks at every one of them.
    if (added)
        UpdateRotationItemLockState();
    setBrush(Qt::NoBrush);
}

RoomObjectGroupItem::~RoomObjectGroupItem()
{
    // A deleted child leaves its parent's child list, so the base destructor will not delete the
    // handle a second time. Deleting a null pointer does nothing, which covers a group whose
    // handles were not made.
    for (ResizeItem*& handle : m_handles)
    {
        delete handle;
        handle = nullptr;
    }
}

void RoomObjectGroupItem::SetSubItemsColor(const QColor&)
{
    // The colour passed in is ignored in favour of the look's.
    RotateableRoomObjectItem::SetSubItemsColor(LookColour(GetApplication()));
}

void RoomObjectGroupItem::CreateSubItems()
{
    RotateableRoomObjectItem::CreateSubItems();
    QuadrangularRoomObjectItem::CreateFrameHandles(*this, m_handles);
}

void RoomObjectGroupItem::PlaceSubItems()
{
    // The frame around the members as the item drew it last: found
    // again, it would have every member item (the multiselection's
    // thousands) draw itself anew.
    UpdateResizeItemCursorsToAngle(m_group.GetRotationZ());
    SetSubItemPositionsToGeometry();
}

AbstractRoomObjectItem* RoomObjectGroupItem::CreateTopViewItem(RoomObject* element, QGraphicsItem* parent)
{
    return CreateItemOfKind<TrapezoidalPlaneItem, TriangularPlaneItem, CircularPlaneItem, EllipsoidalPlaneItem,
        CuboidItem, RoomObjectGroupItem>(element, parent);
}

QGraphicsItem* RoomObjectGroupItem::CreateRoomObjectItem(RoomObject* element)
{
    return CreateTopViewItem(element, this);
}

bool RoomObjectGroupItem::AddMember(RoomObject* element, bool stackBehind)
{
    // False means that the element's kind has no item; the callers use the result to decide
    // whether the rotation lock needs an update.
    if (!AddMemberItem(*this, m_members, CreateTopViewItem(element, this), stackBehind))
        return false;
    // Makes the next SetSubItemsVisible go through the members again, as the new one still has its
    // own handles showing.
    m_membersShown = false;
    // Outside a scene nothing is shown yet; the members then follow when the group's item is added
    // to one.
    if (scene())
        ShowMadeInScene(*m_members.constLast());
    return true;
}

void RoomObjectGroupItem::CreateAndAddRoomObjectItems(
    const QList<RoomObject*>& elements, const QHash<const RoomObject*, AbstractRoomObjectItem*>& own)
{
    bool added = false;
    for (RoomObject* element : elements)
    {
        // Gives null for an element that has no item of its own yet, and one is made for it below.
        // An existing item is moved in, which spares building it anew, and it needs no
        // ShowMadeInScene.
        AbstractRoomObjectItem* item = own.value(element);
        if (item)
        {
            AdoptMemberItem(*this, m_members, *item);
            m_membersShown = false;
            added = true;
            continue;
        }
        added = AddMember(element, false) || added;
    }
    if (added)
        UpdateRotationItemLockState();
}

QList<AbstractRoomObjectItem*> RoomObjectGroupItem::GetSubRoomObjectsItems() const
{
    return m_members;
}

void RoomObjectGroupItem::ClearSubRoomObjectsItems()
{
    (void)ReleaseSubRoomObjectsItems({});
}

QList<AbstractRoomObjectItem*> RoomObjectGroupItem::ReleaseSubRoomObjectsItems(
    const std::function<bool(const AbstractRoomObjectItem&)>& release)
{
    // Has to precede the removal, while boundingRect still returns the area that the members
    // covered.
    prepareGeometryChange();
    const QList<AbstractRoomObjectItem*> released = ClearMembers<RoomObjectGroupItem>(m_members, *this, release);
    // With no members left there is no frame either. The rectangle is set here directly, as the
    // list is not measured again.
    m_rect = QRectF();
    return released;
}

bool RoomObjectGroupItem::HasMemberGroup() const
{
    // Looks at direct members only, which is enough: a group nested deeper lies inside a member
    // that is a group itself.
    for (const RoomObject* member : m_group.GetChildRoomObjects())
        if (member->GetObjectType() == kelvon::Venue::Group)
            return true;
    return false;
}

QRectF RoomObjectGroupItem::GetGroupRect() const
{
    return m_rect;
}

void RoomObjectGroupItem::SetSubItemToolTips()
{
    // The handles are made by CreateSubItems and must not be touched before that. Each lies in the
    // array at its type minus one.
    if (!HasSubItems())
        return;
    const auto tr = [](const char* text) { return QCoreApplication::translate("AbstractRoomObjectItem", text); };
    m_handles[ResizeItem::ResizeItemMiddleLeft - 1]->setToolTip(tr("P0 (front, center)"));
    m_handles[ResizeItem::ResizeItemTopLeft - 1]->setToolTip(tr("P1 (front)"));
    m_handles[ResizeItem::ResizeItemTopRight - 1]->setToolTip(tr("P2 (back)"));
    m_handles[ResizeItem::ResizeItemBottomRight - 1]->setToolTip(tr("P3 (back)"));
    m_handles[ResizeItem::ResizeItemBottomLeft - 1]->setToolTip(tr("P4 (front)"));
}

qint64 RoomObjectGroupItem::MemberLooksSet()
{
    return MemberLooks;
}

qint64 RoomObjectGroupItem::MemberGeometriesShown()
{
    return MemberGeometries;
}

void RoomObjectGroupItem::SetSubItemsVisible(bool visible)
{
    // Reads the flag and sets it in one step. The members' look is therefore set on the first call
    // after a member was added, and later selection changes touch just the group's own handles.
    const bool membersShown = std::exchange(m_membersShown, true);
    for (QGraphicsItem* child : childItems())
    {
        if (AbstractRoomObjectItem::Of(child))
        {
            if (!membersShown)
                ShowMemberWithoutHandles(*child);
        }
        else if (child->type() != QGraphicsEllipseItem::Type)
            child->setVisible(visible);
    }
    // This and the next step follow the loop because the loop may just have shown these items.
    if (!m_group.HasChildRoomObjects() && GetRotationItem())
        GetRotationItem()->setVisible(false);
    // A group that contains another group shows no resize handles, selected or not. It can still
    // be moved.
    if (HasSubItems() && HasMemberGroup())
        for (ResizeItem* handle : m_handles)
            handle->setVisible(false);
}

void RoomObjectGroupItem::ProcessMouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // The snap extension turns the mouse step into the movement, and MoveOriginRounded stores it
    // in the group. The item itself is not moved here.
    MoveOriginRounded(m_group,
        m_snapExtension->ProcessMouseMove(
            event->scenePos(), event->lastScenePos(), event->screenPos(), event->lastScreenPos()));
}

void RoomObjectGroupItem::ProcessMouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    m_snapExtension->ProcessMouseRelease();
}

void RoomObjectGroupItem::ProcessKeyPressEvent(QKeyEvent* event)
{
    MoveOriginByArrowKey(m_group, *event);
}

void RoomObjectGroupItem::DisplayObjectGeometry()
{
    // Kept for the resize drag, which uses the inverse to bring scene positions back to the
    // group's unturned axes.
    m_rotationTransform = GeometryHelper::GetRotationZTransform(m_group);
    m_inverseRotationTransform = m_rotationTransform.inverted();
    // The members lie in the group's frame: scaled, then turned, then moved
    // to the origin, as the venue maps them.
    const Point scale = m_group.GetScaleFactor();
    const Point origin = m_group.GetOrigin();
    // Qt applies the item's transform first, then its rotation, then its position, whatever the
    // order of these calls. With scale 2, rotation 90 and origin (10, 0), the member point (1, 0)
    // goes to (2, 0), then (0, 2), then (10, 2).
    setTransform(QTransform::fromScale(scale.x(), scale.y()));
    setPos(origin.x(), origin.y());
    setRotation(m_group.GetRotationZ());
    // A move leaves the members where they are within the group's frame, so the stored rectangle
    // still holds. Returning here saves laying out all members at each mouse step.
    if (GetItemChangeOp() == ItemChangeOpMove)
        return;
    prepareGeometryChange();
    m_rect = MembersRect(m_members);
    UpdateResizeItemCursorsToAngle(m_group.GetRotationZ());
    SetSubItemPositionsToGeometry();
    update();
}

void RoomObjectGroupItem::SetSubItemPositionsToGeometry()
{
    if (!HasSubItems())
        return;
    const QRectF& r = m_rect;
    // The handles called top sit at the rectangle's largest y, those called bottom at its
    // smallest. For a rectangle at (0, -2) of 6 by 4, top left is (0, 2) and bottom right is (6,
    // -2).
    m_handles[ResizeItem::ResizeItemTopLeft - 1]->setPos(r.x(), r.y() + r.height());
    m_handles[ResizeItem::ResizeItemTopRight - 1]->setPos(r.x() + r.width(), r.y() + r.height());
    m_handles[ResizeItem::ResizeItemBottomRight - 1]->setPos(r.x() + r.width(), r.y());
    m_handles[ResizeItem::ResizeItemBottomLeft - 1]->setPos(r.x(), r.y());
    // The order matters: the edge centres are worked out from the corner handles just placed, and
    // the rotation handle from the middle right one.
    AdjustEdgeCenterItemPositions();
    AdjustRotationItemPosition();
}

void RoomObjectGroupItem::AdjustEdgeCenterItemPositions()
{
    if (!HasSubItems())
        return;
    const auto at = [this](ResizeItem::ResizeItemType type) { return m_handles[type - 1]->pos(); };
    const QPointF topLeft = at(ResizeItem::ResizeItemTopLeft);
    const QPointF topRight = at(ResizeItem::ResizeItemTopRight);
    const QPointF bottomLeft = at(ResizeItem::ResizeItemBottomLeft);
    const QPointF bottomRight = at(ResizeItem::ResizeItemBottomRight);
    // The left handle sits on the group's own x axis, not halfway up the side. With y from -1 to 3
    // it lies at 0, while the right one lies at 1.
    m_handles[ResizeItem::ResizeItemMiddleLeft - 1]->setPos(m_rect.x(), 0.0);
    m_handles[ResizeItem::ResizeItemMiddleRight - 1]->setPos(topRight.x(), (topRight.y() + bottomRight.y()) / 2.0);
    m_handles[ResizeItem::ResizeItemTopCenter - 1]->setPos((topLeft.x() + topRight.x()) / 2.0, topLeft.y());
    m_handles[ResizeItem::ResizeItemBottomCenter - 1]->setPos((bottomLeft.x() + bottomRight.x()) / 2.0, bottomLeft.y());
}

void RoomObjectGroupItem::AdjustRotationItemPosition()
{
    if (!HasSubItems())
        return;
    // The direction is the group's x axis, pointing away from the frame's right side.
    PlaceRotationItem(m_handles[ResizeItem::ResizeItemMiddleRight - 1]->pos(), QPointF(1.0, 0.0));
}

void RoomObjectGroupItem::OnSceneChanged(QGraphicsScene* scene)
{
    RotateableRoomObjectItem::OnSceneChanged(scene);
    // A null scene means that the item is being taken out, and there is nothing to watch.
    if (!scene || !HasSubItems())
        return;
    for (ResizeItem* handle : m_handles)
        handle->SetWatcher(this);
}

void RoomObjectGroupItem::ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position)
{
    const Point f = m_group.GetScaleFactor();
    // The rectangle is in unscaled member coordinates, so the current factors give the size the
    // group has in the venue.
    const double W = m_rect.width() * f.x();
    const double H = m_rect.height() * f.y();
    // A group without extent along an axis has no factor to change: the
    // drag is refused rather than stored as an infinite scale.
    if (!(W > 0.0) || !(H > 0.0) || !std::isfinite(W) || !std::isfinite(H))
        return;
    // Both start from the present size, so a side that the handle does not change keeps its
    // factor: the ratio below is then 1.
    double width = W;
    double height = H;
    CalculateGeometryFromItemMovement(handle, position, width, height);
    // A rectangle 4 wide with factor 2 measures 8; dragged to 12, its factor becomes 2 * 12 / 8 =
    // 3. The origin is not changed, so the group grows or shrinks about it. The z factor is set to
    // 1.
    m_group.SetScaleFactor(Point(f.x() * width / W, f.y() * height / H, 1.0));
}

void RoomObjectGroupItem::CalculateGeometryFromItemMovement(
    const ResizeItem& handle, const QPointF& scenePos, double& width, double& height) const
{
    // Mouse and handles are both turned back by the group's rotation, so that width is a plain
    // difference in x and height one in y, even for a turned group. As differences are taken, a
    // shift common to both positions cancels out.
    const QPointF p = m_inverseRotationTransform.map(scenePos);
    const auto at = [this](ResizeItem::ResizeItemType type) {
        return m_inverseRotationTransform.map(m_handles[type - 1]->scenePos());
    };
    // A side dragged to 0.4 is held at 1. This also keeps the new factor above zero, without which
    // the next drag would be refused for lack of extent.
    const auto limited = [](double value) { return std::max(value, MinimumSide); };
    switch (handle.GetItemType())
    {
    case ResizeItem::ResizeItemTopLeft:
    case ResizeItem::ResizeItemBottomLeft:
    case ResizeItem::ResizeItemBottomRight:
    {
        // The corner across from the dragged one is the reference for both sides.
        const ResizeItem::ResizeItemType opposite = handle.GetItemType() == ResizeItem::ResizeItemTopLeft
            ? ResizeItem::ResizeItemBottomRight
            : handle.GetItemType() == ResizeItem::ResizeItemBottomLeft ? ResizeItem::ResizeItemTopRight
                                                                       : ResizeItem::ResizeItemTopLeft;
        const QPointF ref = at(opposite);
        // The distance has no sign: dragged past the opposite corner, the side grows again instead
        // of turning negative.
        width = limited(std::abs(p.x() - ref.x()));
        height = limited(std::abs(p.y() - ref.y()));
        break;
    }
    case ResizeItem::ResizeItemTopRight:
        // These differences keep their sign, so dragging beyond the opposite sides leaves the
        // minimum side.
        width = limited(p.x() - at(ResizeItem::ResizeItemTopLeft).x());
        height = limited(p.y() - at(ResizeItem::ResizeItemBottomRight).y());
        break;
    case ResizeItem::ResizeItemTopCenter:
        // The handles on the edges change one side and leave the other at the value the caller
        // passed in.
        height = limited(std::abs(p.y() - at(ResizeItem::ResizeItemBottomCenter).y()));
        break;
    case ResizeItem::ResizeItemBottomCenter:
        height = limited(std::abs(p.y() - at(ResizeItem::ResizeItemTopCenter).y()));
        break;
    case ResizeItem::ResizeItemMiddleLeft:
        width = limited(std::abs(p.x() - at(ResizeItem::ResizeItemMiddleRight).x()));
        break;
    case ResizeItem::ResizeItemMiddleRight:
        width = limited(std::abs(p.x() - at(ResizeItem::ResizeItemMiddleLeft).x()));
        break;
    default:
        break;
    }
}

void RoomObjectGroupItem::ProcessBeginGeometryChange()
{
    // Remembered before the drag touches the group, as the command made at the end needs the
    // earlier values to go back to.
    m_originBefore = m_group.GetOrigin();
    m_rotationBefore = m_group.GetRotationZ();
    m_scaleBefore = m_group.GetScaleFactor();
}

void RoomObjectGroupItem::ProcessEndGeometryChange()
{
    RoomObjectScene* own = GetRoomObjectScene();
    // Outside a scene there is nowhere to send a command, and the change stays without one.
    if (!own)
        return;
    const EditorCommand::Home home = own->GetCommandHome();
    QUndoCommand* command = nullptr;
    // By now the group already has its new values; the command receives both old and new. An
    // operation without a case leaves the pointer null, and nothing is sent. A move or rotation
    // that ends where it began makes no command either.
    switch (GetItemChangeOp())
    {
    case ItemChangeOpMove:
        if (OriginMoved(m_originBefore, m_group.GetOrigin()))
            command = new OriginChangeCommand(m_group, m_originBefore, m_group.GetOrigin(), home);
        break;
    case ItemChangeOpRotate:
        if (m_group.GetRotationZ() != m_rotationBefore)
            command = new RotationZChangeCommand(m_group, m_rotationBefore, m_group.GetRotationZ(), home);
        break;
    case ItemChangeOpResize:
        command = new GroupResizeCommand(m_group, m_scaleBefore, m_group.GetScaleFactor(), home);
        break;
    default:
        break;
    }
    if (command)
        own->PropagateEditorCommand(*command);
}

AbstractRoomObjectItem::ItemChangeOp RoomObjectGroupItem::GetChangeOpFromResizeItem(const ResizeItem&) const
{
    return ItemChangeOpResize;
}

ResizeItem* RoomObjectGroupItem::GetResizeItem(ResizeItem::ResizeItemType type) const
{
    // The array covers types 1 to 8 only, so bottom right is found at index 7. Types such as the
    // front or back handle would read outside it.
    if (type < ResizeItem::ResizeItemTopLeft || type > ResizeItem::ResizeItemBottomRight)
        return nullptr;
    return m_handles[type - 1];
}

bool RoomObjectGroupItem::GetRoomObjectPointFromResizeItem(const ResizeItem& handle, Point& point) const
{
    switch (handle.GetItemType())
    {
    case ResizeItem::ResizeItemTopLeft:
    case ResizeItem::ResizeItemTopRight:
    case ResizeItem::ResizeItemBottomLeft:
    case ResizeItem::ResizeItemBottomRight:
        // The caller has to fill in x and y beforehand; just the height is replaced by 0. For
        // other handles the point is left untouched and false is returned.
        point = Point(point.x(), point.y(), 0.0);
        return true;
    default:
        return false;
    }
}

int RoomObjectGroupItem::type() const
{
    return Type;
}

QRectF RoomObjectGroupItem::boundingRect() const
{
    return m_rect;
}

QPainterPath RoomObjectGroupItem::shape() const
{
    // The shape is that of the members and not of the frame, so a point in a gap between members
    // does not belong to the group, though it lies within boundingRect.
    return MembersShape(m_members);
}

void RoomObjectGroupItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    AbstractRoomObjectItem::paint(painter, option, widget);
    PaintGroup(*painter, pen(), isSelected(), m_rect, GetApplication());
}

RoomObjectGroupProfileItem::RoomObjectGroupProfileItem(RoomObjectGroup& group, QGraphicsItem* parent)
    : AbstractRoomObjectItem(group, parent), m_group(group)
{
    // As in the top view, the first member added makes the group selectable.
    setFlag(ItemIsSelectable, false);
    for (RoomObject* member : group.GetChildRoomObjects())
        AddMember(member, true);
    setBrush(Qt::NoBrush);
}

RoomObjectGroupProfileItem::~RoomObjectGroupProfileItem()
{
    delete m_frontItem;
    delete m_backItem;
}

void RoomObjectGroupProfileItem::CreateSubItems()
{
    // Both handles are made hidden, and SetSubItemsVisible hides them again each time, even for a
    // selected group.
    m_frontItem = new ResizeItem(ResizeItem::ResizeItemFront, this, ResizeItem::ResizeModeVertical);
    m_backItem = new ResizeItem(ResizeItem::ResizeItemBack, this, ResizeItem::ResizeModeVertical);
    m_frontItem->hide();
    m_backItem->hide();
}

void RoomObjectGroupProfileItem::PlaceSubItems()
{
    // As the top view's group item does.
    SetSubItemPositionsToGeometry();
}

AbstractRoomObjectItem* RoomObjectGroupProfileItem::CreateProfileViewItem(RoomObject* element, QGraphicsItem* parent)
{
    // The same kinds in the same order as in the top view, each with its profile class. A member
    // group becomes a profile group item, which builds its own members in turn.
    return CreateItemOfKind<TrapezoidalPlaneProfileItem, TriangularPlaneProfileItem, CircularPlaneProfileItem,
        EllipsoidalPlaneProfileItem, CuboidProfileItem, RoomObjectGroupProfileItem>(element, parent);
}

QGraphicsItem* RoomObjectGroupProfileItem::CreateRoomObjectProfileItem(RoomObject* element)
{
    return CreateProfileViewItem(element, this);
}

void RoomObjectGroupProfileItem::AddMember(RoomObject* element, bool stackBehind)
{
    // No result is passed on here, since this view's group has no rotation lock to update.
    if (!AddMemberItem(*this, m_members, CreateProfileViewItem(element, this), stackBehind))
        return;
    m_membersShown = false;
    if (scene())
        ShowMadeInScene(*m_members.constLast());
}

void RoomObjectGroupProfileItem::CreateAndAddRoomObjectProfileItem(RoomObject* element)
{
    AddMember(element, false);
}

void RoomObjectGroupProfileItem::CreateAndAddRoomObjectItems(
    const QList<RoomObject*>& elements, const QHash<const RoomObject*, AbstractRoomObjectItem*>& own)
{
    for (RoomObject* element : elements)
    {
        // A null result means that the element has no item to take over, and a new one is made in
        // front of the group.
        AbstractRoomObjectItem* item = own.value(element);
        if (item)
        {
            AdoptMemberItem(*this, m_members, *item);
            m_membersShown = false;
        }
        else
            AddMember(element, false);
    }
}

QList<AbstractRoomObjectItem*> RoomObjectGroupProfileItem::GetSubRoomObjectsItems() const
{
    return m_members;
}

void RoomObjectGroupProfileItem::ClearSubRoomObjectsItems()
{
    (void)ReleaseSubRoomObjectsItems({});
}

QList<AbstractRoomObjectItem*> RoomObjectGroupProfileItem::ReleaseSubRoomObjectsItems(
    const std::function<bool(const AbstractRoomObjectItem&)>& release)
{
    // Announced before the members go, for the same reason as in the top view.
    prepareGeometryChange();
    const QList<AbstractRoomObjectItem*> released = ClearMembers<RoomObjectGroupProfileItem>(m_members, *this, release);
    m_rect = QRectF();
    return released;
}

void RoomObjectGroupProfileItem::SetSubItemPositionsToGeometry()
{
    if (!HasSubItems())
        return;
    const QRectF& r = m_rect;
    // Both handles lie at the middle of the frame's width, the front one at its largest y and the
    // back one at its smallest.
    m_frontItem->setPos(r.x() + r.width() / 2.0, r.y() + r.height());
    m_backItem->setPos(r.x() + r.width() / 2.0, r.y());
}

RoomObject* RoomObjectGroupProfileItem::GetRoomObject() const
{
    return &m_group;
}

void RoomObjectGroupProfileItem::SetSubItemsVisible(bool visible)
{
    // Works as in the top view: members are gone through again only after one was added.
    const bool membersShown = std::exchange(m_membersShown, true);
    for (QGraphicsItem* child : childItems())
    {
        if (AbstractRoomObjectItem::Of(child))
        {
            if (!membersShown)
                ShowMemberWithoutHandles(*child);
        }
        else if (child->type() == VenueItemType::Resize)
            child->setVisible(false);
        else
            child->setVisible(visible);
    }
}

void RoomObjectGroupProfileItem::ProcessMouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const Point origin = m_group.GetOrigin();
    // The item's y is the origin's z, as DisplayObjectGeometry sets it, and the vertical mouse
    // step is added to it. From 2.0, a step of 0.126 gives 2.126, stored as 2.13. Sideways
    // movement has no effect, but x and y are rounded too.
    const double z = pos().y() + event->scenePos().y() - event->lastScenePos().y();
    m_group.SetOrigin(Point(Rounded(origin.x()), Rounded(origin.y()), Rounded(z)));
}

void RoomObjectGroupProfileItem::ProcessKeyPressEvent(QKeyEvent* event)
{
    Point origin = m_group.GetOrigin();
    const double step = ArrowKeyStep(*event);
    if (event->key() == Qt::Key_Up)
        origin.setZ(origin.z() + step);
    else if (event->key() == Qt::Key_Down)
        origin.setZ(origin.z() - step);
    else
    {
        // Other keys, including left and right, are handed back so that something else can handle
        // them.
        event->ignore();
        return;
    }
    m_group.SetOrigin(origin);
}

void RoomObjectGroupProfileItem::DisplayObjectGeometry()
{
    prepareGeometryChange();
    // Height is the one part of the origin that places this item; its x stays 0. Unlike in the top
    // view, the members are measured again during a move as well.
    setPos(0.0, m_group.GetOrigin().z());
    m_rect = MembersRect(m_members);
    SetSubItemPositionsToGeometry();
    update();
}

void RoomObjectGroupProfileItem::OnSceneChanged(QGraphicsScene* scene)
{
    if (!scene || !HasSubItems())
        return;
    // From here on the handles' events are offered to this item first.
    m_frontItem->SetWatcher(this);
    m_backItem->SetWatcher(this);
}

// Dragging a handle changes nothing in this view.
void RoomObjectGroupProfileItem::ProcessResizeItemMouseMove(ResizeItem&, const QPointF&) {}

void RoomObjectGroupProfileItem::ProcessBeginGeometryChange()
{
    m_originBefore = m_group.GetOrigin();
}

void RoomObjectGroupProfileItem::ProcessEndGeometryChange()
{
    RoomObjectScene* own = GetRoomObjectScene();
    // A command is made for a move that really changed the origin. The resize operation that
    // GetChangeOpFromResizeItem reports ends here without one.
    if (!own || GetItemChangeOp() != ItemChangeOpMove || !OriginMoved(m_originBefore, m_group.GetOrigin()))
        return;
    own->PropagateEditorCommand(
        *new OriginChangeCommand(m_group, m_originBefore, m_group.GetOrigin(), own->GetCommandHome()));
}

AbstractRoomObjectItem::ItemChangeOp RoomObjectGroupProfileItem::GetChangeOpFromResizeItem(const ResizeItem&) const
{
    return ItemChangeOpResize;
}

int RoomObjectGroupProfileItem::type() const
{
    return Type;
}

QRectF RoomObjectGroupProfileItem::boundingRect() const
{
    return m_rect;
}

QPainterPath RoomObjectGroupProfileItem::shape() const
{
    // As in the top view, gaps between members do not belong to the group.
    return MembersShape(m_members);
}

void RoomObjectGroupProfileItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    AbstractRoomObjectItem::paint(painter, option, widget);
    // Drawn after the base class has painted, with a frame only while the group is selected.
    PaintGroup(*painter, pen(), isSelected(), m_rect, GetApplication());
}
