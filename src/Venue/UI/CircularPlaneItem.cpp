/*
 * Shows a ring segment in the venue plan and turns drags of its handles into new radii and angles
 * of the plane. On a mouse move, ProcessResizeItemMouseMove lets CalculateItemPosition limit the
 * pointer position, then MoveRelatedItems writes the result straight into the plane and re-places
 * the dependent handles. For undo, BeginShapeChange stores the values from before the change and
 * AppendShapeCommands pairs them with the plane's current ones. The ALT state passes from the
 * limiting step to the writing step in m_linkedRadii, so the two have to run in that order.
 */
#include "Venue/UI/CircularPlaneItem.h"

#include "Venue/Data/CircularPlane.h"
#include "Venue/Data/GeometryHelper.h"
#include "Venue/UI/CurvedPlaneCommands.h"
#include "Venue/UI/RotationItem.h"
#include "Venue/UI/VenueEditorGeometry.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineF>
#include <QtMath>

#include <algorithm>

namespace
{
// The angle runs from the x axis towards positive y, so a length of 2 at a quarter turn adds (0,
// 2) to the start point.
QPointF Along(const QPointF& from, double length, double radians)
{
    return from + length * QPointF(std::cos(radians), std::sin(radians));
}
} // namespace

CircularPlaneItem::CircularPlaneItem(CircularPlane& plane, QGraphicsItem* parent)
    : SnappingPlaneItem(plane, parent), m_plane(plane)
{
}

void CircularPlaneItem::CreateSubItems()
{
    SnappingPlaneItem::CreateSubItems();
    // Both B handles have the same type, and so do both A handles. Code that needs to tell inner
    // from outer therefore compares the handle pointers; the type alone is not enough.
    m_outerRadiusBItem = AddHandle(ResizeItem::ResizeItemTopCenter, ResizeItem::ResizeModeVertical);
    m_outerRadiusAItem = AddHandle(ResizeItem::ResizeItemMiddleRight, ResizeItem::ResizeModeHorizontal);
    m_innerRadiusBItem = AddHandle(ResizeItem::ResizeItemTopCenter, ResizeItem::ResizeModeVertical);
    m_innerRadiusAItem = AddHandle(ResizeItem::ResizeItemMiddleRight, ResizeItem::ResizeModeHorizontal);
    m_startSpanItem = AddHandle(ResizeItem::ResizeItemFront, ResizeItem::ResizeModeVertical);
    m_spanItem = AddHandle(ResizeItem::ResizeItemBack, ResizeItem::ResizeModeVertical);
}

CircularPlaneItem::~CircularPlaneItem() = default;

QList<ResizeItem*> CircularPlaneItem::GetHighlightedElementItems(ItemElement element) const
{
    return CornerHandlesOf(element, {m_outerRadiusBItem, m_outerRadiusAItem, m_innerRadiusAItem, m_innerRadiusBItem});
}

void CircularPlaneItem::SetSubItemToolTips()
{
    if (!HasSubItems())
        return;
    // The texts are looked up in the "AbstractRoomObjectItem" context, so their translations have
    // to be filed there and not under this class.
    const auto tr = [](const char* text) { return QCoreApplication::translate("AbstractRoomObjectItem", text); };
    m_outerRadiusBItem->setToolTip(tr("Minor axis outer radius (use ALT key to manipulate independently)"));
    m_outerRadiusAItem->setToolTip(tr("Major axis outer radius (use ALT key to manipulate independently)"));
    m_innerRadiusAItem->setToolTip(tr("Major axis inner radius (use ALT key to manipulate independently)"));
    m_innerRadiusBItem->setToolTip(tr("Minor axis inner radius (use ALT key to manipulate independently)"));
    m_spanItem->setToolTip(tr("Span (use ALT key to manipulate independently)"));
    m_startSpanItem->setToolTip(tr("Start span (use ALT key to manipulate independently)"));
}

void CircularPlaneItem::DisplayObjectGeometry()
{
    // CalculateItemPosition limits radius drags with these cached transforms. They have to be
    // renewed whenever the plane's rotation changes, or a handle would slide along the old axis.
    m_rotationTransform = GeometryHelper::GetRotationZTransform(m_plane);
    m_inverseRotationTransform = m_rotationTransform.inverted();
    SnappingPlaneItem::DisplayObjectGeometry();
}

QPainterPath CircularPlaneItem::CreateShape() const
{
    const Point origin = m_plane.GetOrigin();
    return VenueEditorGeometry::CurvedPlaneOutline(m_plane.GetOuterRadiusA(), m_plane.GetOuterRadiusB(), 2.0,
        m_plane.GetInnerRadiusA(), m_plane.GetInnerRadiusB(), 2.0, m_plane.GetStartSpanAngle(), m_plane.GetSpanAngle(),
        m_plane.GetRotationZ(), QPointF(origin.x(), origin.y()));
}

void CircularPlaneItem::SetSubItemPositionsToGeometry()
{
    if (!HasSubItems())
        return;
    const double s = VenueEditorGeometry::ParentScaleX(m_plane);
    const QPointF c = mapFromParent(GetRotationOrigin());
    const double theta = qDegreesToRadians(m_plane.GetRotationZ());
    // The B axis is the A axis turned by 90 degrees. With a rotation of 30, the A handles lie in
    // direction 30 and the B handles in direction 120, all measured from the rotation origin in
    // item coordinates.
    const double normal = theta + M_PI / 2.0;
    m_outerRadiusAItem->setPos(Along(c, m_plane.GetOuterRadiusA() * s, theta));
    m_innerRadiusAItem->setPos(Along(c, m_plane.GetInnerRadiusA() * s, theta));
    m_outerRadiusBItem->setPos(Along(c, m_plane.GetOuterRadiusB() * s, normal));
    m_innerRadiusBItem->setPos(Along(c, m_plane.GetInnerRadiusB() * s, normal));
    AdjustEdgeCenterItemPositions();
    AdjustRotationItemPosition();
}

void CircularPlaneItem::AdjustEdgeCenterItemPositions()
{
    if (!HasSubItems())
        return;
    const QList<Point> corners = m_plane.GetPoints();
    // With fewer than four corners there are no two end edges to halve, so the handles stay where
    // they are.
    if (corners.size() < 4)
        return;
    const auto at = [this, &corners](int i) { return mapFromParent(QPointF(corners.at(i).x(), corners.at(i).y())); };
    // Corners 0 and 1 bound the edge of the span handle, corners 2 and 3 that of the start handle.
    // Each handle sits halfway between its two, so this depends on the order in which GetPoints
    // returns them.
    m_spanItem->setPos((at(0) + at(1)) / 2.0);
    m_startSpanItem->setPos((at(2) + at(3)) / 2.0);
}

void CircularPlaneItem::AdjustRotationItemPosition()
{
    const QPointF c = mapFromParent(GetRotationOrigin());
    const double theta = qDegreesToRadians(m_plane.GetRotationZ());
    // The second argument is a pure direction of length 1 along the A axis, not a position.
    PlaceRotationItem(Along(c, m_plane.GetOuterRadiusA(), theta), Along(QPointF(), 1.0, theta));
}

void CircularPlaneItem::UpdateResizeItemCursorsToAngle(double angle)
{
    if (!HasSubItems())
        return;
    for (ResizeItem* handle : {m_outerRadiusBItem, m_outerRadiusAItem, m_innerRadiusBItem, m_innerRadiusAItem})
        handle->SetAngle(angle);
    const double start = m_plane.GetStartSpanAngle();
    m_startSpanItem->SetAngle(start);
    // This is the end angle of the segment less one full turn: start 300 and span 90 give 30, the
    // direction in which the arc ends.
    m_spanItem->SetAngle(m_plane.GetSpanAngle() - (360.0 - start));
}

void CircularPlaneItem::ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position)
{
    const QPointF q = CalculateItemPosition(handle, position);
    // The old position has to be read before setPos, because MoveRelatedItems derives the change
    // of radius or angle from the difference between the two.
    const QPointF previous = handle.scenePos();
    handle.setPos(mapFromScene(q));
    MoveRelatedItems(handle, previous);
}

QPointF CircularPlaneItem::CalculateItemPosition(const ResizeItem& handle, const QPointF& position)
{
    return CalculateItemPosition(handle, position, QGuiApplication::keyboardModifiers());
}

QPointF CircularPlaneItem::CalculateItemPosition(
    const ResizeItem& handle, const QPointF& position, Qt::KeyboardModifiers modifiers)
{
    // Besides returning a position, this call records whether ALT is up, and MoveRelatedItems
    // reads that for the same move. Without ALT the inner and outer radius, or both ends of the
    // span, change together.
    m_linkedRadii = !modifiers.testFlag(Qt::AltModifier);
    const Point origin = m_plane.GetOrigin();
    const QPointF o(origin.x(), origin.y());
    switch (handle.GetItemType())
    {
    case ResizeItem::ResizeItemTopCenter:
    {
        // The limits are applied in the plane's unrotated axes, where a B handle can only differ
        // from the origin in y; the result is rotated back at the end.
        QPointF l = m_inverseRotationTransform.map(position);
        l.setX(o.x());
        if (&handle == m_outerRadiusBItem)
        {
            const double inner = m_plane.GetInnerRadiusB();
            // Linked, the outer radius may shrink only to the width of the ring, where the inner
            // radius reaches 0: with outer 10 and inner 4 the limit is 6. Unlinked, the inner
            // radius stays put and is itself the limit, here 4.
            const double lower = m_linkedRadii ? o.y() + (m_plane.GetOuterRadiusB() - inner) : o.y() + inner;
            l.setY(std::max(l.y(), lower));
        }
        else
            l.setY(std::max(std::min(l.y(), o.y() + m_plane.GetOuterRadiusB()), o.y()));
        return m_rotationTransform.map(l);
    }
    case ResizeItem::ResizeItemMiddleRight:
    {
        // Same limits as for the B handles, with the roles of x and y exchanged.
        QPointF l = m_inverseRotationTransform.map(position);
        l.setY(o.y());
        if (&handle == m_outerRadiusAItem)
        {
            const double inner = m_plane.GetInnerRadiusA();
            const double lower = m_linkedRadii ? o.x() + (m_plane.GetOuterRadiusA() - inner) : o.x() + inner;
            l.setX(std::max(l.x(), lower));
        }
        else
            l.setX(std::max(std::min(l.x(), o.x() + m_plane.GetOuterRadiusA()), o.x()));
        return m_rotationTransform.map(l);
    }
    case ResizeItem::ResizeItemBack:
    case ResizeItem::ResizeItemFront:
    {
        // Only the direction of the pointer counts for the span handles, not its distance from the
        // origin. The handle is put midway between the A radii, at 7 for radii 4 and 10, and moves
        // to its edge once the angles are set.
        const double phi = std::atan2(position.y() - o.y(), position.x() - o.x());
        const double inner = m_plane.GetInnerRadiusA();
        return Along(o, (m_plane.GetOuterRadiusA() - inner) * 0.5 + inner, phi);
    }
    default:
        return QPointF(0.0, 0.0);
    }
}

void CircularPlaneItem::MoveRelatedItems(const ResizeItem& handle, const QPointF& previous)
{
    const Point origin = m_plane.GetOrigin();
    const QPointF o(origin.x(), origin.y());
    const QLineF line1(o, previous);
    const QLineF line2(o, handle.scenePos());
    // A radius handle lies on a ray from the origin, so the length of this line is the new radius
    // itself and the difference of the two lengths is the amount the linked radius follows by.
    // Dragging outer 10 to 12 with inner 4 gives inner 6.
    const double change = line2.length() - line1.length();
    const bool outer = &handle == m_outerRadiusBItem || &handle == m_outerRadiusAItem;
    const bool b = &handle == m_outerRadiusBItem || &handle == m_innerRadiusBItem;
    if (outer || b || &handle == m_innerRadiusAItem)
    {
        const auto axis = b ? CircularPlaneRadiusChangeCommand::AxisB : CircularPlaneRadiusChangeCommand::AxisA;
        const double inner = b ? m_plane.GetInnerRadiusB() : m_plane.GetInnerRadiusA();
        const double outerRadius = b ? m_plane.GetOuterRadiusB() : m_plane.GetOuterRadiusA();
        // Linked, both radii move by the same amount, set in the order that
        // lets both be reached in one move however far the pointer jumped.
        if (m_linkedRadii)
            CircularPlaneRadiusChangeCommand::SetRadii(
                m_plane, axis, outer ? inner + change : line2.length(), outer ? line2.length() : outerRadius + change);
        else if (outer)
            b ? m_plane.SetOuterRadiusB(line2.length()) : m_plane.SetOuterRadiusA(line2.length());
        else
            b ? m_plane.SetInnerRadiusB(line2.length()) : m_plane.SetInnerRadiusA(line2.length());
    }
    else if (&handle == m_startSpanItem || &handle == m_spanItem)
    {
        // The turn of the handle about the origin, counter-clockwise in the
        // venue (QLineF counts with y down, the views show it up).
        const double a = line2.angleTo(line1);
        // The turn a lies between 0 and 360, so a small clockwise move shows up as a large value:
        // 10 degrees back arrives as 350. The branches below turn it into a signed step.
        const double start = m_plane.GetStartSpanAngle();
        const double span = m_plane.GetSpanAngle();
        // Linked, the middle of the segment stays fixed and both ends move away from it or towards
        // it by the same angle.
        const double centre = ((start + span) + start) * 0.5;
        const bool start_ = &handle == m_startSpanItem;
        if (m_linkedRadii)
        {
            // d is the change of the half span. Turning the start handle counter-clockwise narrows
            // the segment, turning the span handle the same way widens it, hence the opposite
            // signs.
            const double d = start_ ? (a < 180.0 ? -a : 360.0 - a) : (a < 180.0 ? a : a - 360.0);
            // Half the span is held between 0 and 180. With start 30 and span 60 the middle is 60;
            // the span handle turned by 10 gives h = 40, so start becomes 20 and span 80.
            const double h = std::max(std::min(span * 0.5 + d, 180.0), 0.0);
            m_plane.SetStartSpanAngle(centre - h);
            m_plane.SetSpanAngle(2.0 * h);
        }
        else if (start_)
        {
            const double e = a < 180.0 ? a : a - 360.0;
            // Unlinked, the end of the segment stays fixed, so the span loses what the start
            // gains: start 30, span 60 and a turn of 10 give start 40 and span 50.
            const double n = span - e;
            const double k = std::max(std::min(n, 360.0), 0.0);
            // A span already at its limit that is pushed further stays the same, and then the
            // start must not move either, or the whole segment would rotate.
            if (k != span)
            {
                // x takes back the part of the turn that the limit cut off, so that the start
                // stops exactly at the fixed end. With span 5 and a turn of 10, n is -5 and the
                // start advances by 5 only.
                const double x = n < 0.0 ? n : (n > 360.0 ? n - 360.0 : 0.0);
                m_plane.SetStartSpanAngle(start + a + x);
                m_plane.SetSpanAngle(k);
            }
        }
        else
        {
            // Here the start stays fixed and only the span follows the handle: 350 plus a turn of
            // 20 stops at 360.
            const double e = a > 180.0 ? a - 360.0 : a;
            m_plane.SetSpanAngle(std::max(std::min(span + e, 360.0), 0.0));
        }
    }
    // The plane now has its new shape, so the span handles go back to the middle of their edges
    // and the rotation handle follows the outer A radius.
    AdjustEdgeCenterItemPositions();
    AdjustRotationItemPosition();
}

void CircularPlaneItem::BeginShapeChange()
{
    // These values have to be taken before the first handle move, since the moves change the plane
    // directly and the old state could not be read from it afterwards.
    m_oldSpanAngle = m_plane.GetSpanAngle();
    m_oldStartSpanAngle = m_plane.GetStartSpanAngle();
    m_oldInnerRadiusA = m_plane.GetInnerRadiusA();
    m_oldOuterRadiusA = m_plane.GetOuterRadiusA();
    m_oldInnerRadiusB = m_plane.GetInnerRadiusB();
    m_oldOuterRadiusB = m_plane.GetOuterRadiusB();
}

void CircularPlaneItem::AppendShapeCommands(ItemChangeOp op, EditorCommand::Home home, QList<QUndoCommand*>& commands)
{
    // The plane already holds the new values here, so each command takes the stored ones as its
    // old state and the current ones as its new state. Other operations append nothing.
    switch (op)
    {
    case ItemChangeOpResize:
        commands << new CircularPlaneResizeCommand(m_plane, m_oldSpanAngle, GetRotationBefore(), m_oldInnerRadiusA,
            m_oldOuterRadiusA, m_plane.GetSpanAngle(), m_plane.GetRotationZ(), m_plane.GetInnerRadiusA(),
            m_plane.GetOuterRadiusA(), home);
        break;
    case ItemChangeOpSpan:
    case ItemChangeOpStartSpan:
        // Both angles go into the command whichever handle was dragged, because a linked drag
        // changes start and span together. The radius commands carry inner and outer for the same
        // reason.
        commands << new CircularPlaneSpanAngleRotationChangeCommand(
            m_plane, m_oldSpanAngle, m_oldStartSpanAngle, m_plane.GetSpanAngle(), m_plane.GetStartSpanAngle(), home);
        break;
    case ItemChangeOpRadiusA:
        commands << new CircularPlaneRadiusAChangeCommand(
            m_plane, m_oldInnerRadiusA, m_oldOuterRadiusA, m_plane.GetInnerRadiusA(), m_plane.GetOuterRadiusA(), home);
        break;
    case ItemChangeOpRadiusB:
        commands << new CircularPlaneRadiusBChangeCommand(
            m_plane, m_oldInnerRadiusB, m_oldOuterRadiusB, m_plane.GetInnerRadiusB(), m_plane.GetOuterRadiusB(), home);
        break;
    default:
        break;
    }
}

AbstractRoomObjectItem::ItemChangeOp CircularPlaneItem::GetChangeOpFromResizeItem(const ResizeItem& handle) const
{
    switch (handle.GetItemType())
    {
    case ResizeItem::ResizeItemTopCenter:
    case ResizeItem::ResizeItemMiddleRight:
        if (&handle == m_outerRadiusBItem)
            return ItemChangeOpRadiusB;
        if (&handle == m_outerRadiusAItem || &handle == m_innerRadiusAItem)
            return ItemChangeOpRadiusA;
        // What is left here is the inner B handle, which shares its type with the outer one.
        return ItemChangeOpRadiusB;
    case ResizeItem::ResizeItemBack:
        return ItemChangeOpSpan;
    case ResizeItem::ResizeItemFront:
        return ItemChangeOpStartSpan;
    default:
        return ItemChangeOpResize;
    }
}

// The type asked for is a slot of a rectangular handle layout, not the handle's own type:
// TopCenter returns the span handle, whose GetItemType is ResizeItemBack. The result therefore
// must not be looked up again by its own type. Slots with no counterpart give a null pointer.
ResizeItem* CircularPlaneItem::GetResizeItem(ResizeItem::ResizeItemType type) const
{
    switch (type)
    {
    case ResizeItem::ResizeItemTopLeft:
        return m_outerRadiusBItem;
    case ResizeItem::ResizeItemTopCenter:
        return m_spanItem;
    case ResizeItem::ResizeItemTopRight:
        return m_outerRadiusAItem;
    case ResizeItem::ResizeItemBottomLeft:
        return m_innerRadiusBItem;
    case ResizeItem::ResizeItemBottomCenter:
        return m_startSpanItem;
    case ResizeItem::ResizeItemBottomRight:
        return m_innerRadiusAItem;
    default:
        return nullptr;
    }
}

bool CircularPlaneItem::GetRoomObjectPointFromResizeItem(const ResizeItem& handle, Point& point) const
{
    return VenueEditorGeometry::CornerOfHandleType(m_plane.GetPoints(), handle.GetItemType(), point);
}

// qgraphicsitem_cast compares this value with the Type of the target class, so the two have to
// agree.
int CircularPlaneItem::type() const
{
    return Type;
}
