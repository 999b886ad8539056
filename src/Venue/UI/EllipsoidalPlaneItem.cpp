/*
 * Shows a curved plane in the top view and lets its corners be dragged. A drag writes straight
 * into the plane, so the values from before it are recorded by BeginShapeChange, and
 * AppendShapeCommands later builds the undo commands from those and the plane's current values.
 * Outline, corner handles and rotation handle are all derived from the plane, which stays the one
 * source of the geometry.
 */
#include "Venue/UI/EllipsoidalPlaneItem.h"

#include "Venue/Data/EllipsoidalPlane.h"
#include "Venue/UI/CurvedPlaneCommands.h"
#include "Venue/UI/RotationItem.h"
#include "Venue/UI/VenueEditorGeometry.h"

#include <QCoreApplication>
#include <QtMath>

// The plane is held by reference and must outlive the item's use of it. The handles stay null
// until CreateSubItems has run, which is why the methods that move or label them ask HasSubItems
// first.
EllipsoidalPlaneItem::EllipsoidalPlaneItem(EllipsoidalPlane& plane, QGraphicsItem* parent)
    : SnappingPlaneItem(plane, parent), m_plane(plane)
{
}

void EllipsoidalPlaneItem::CreateSubItems()
{
    SnappingPlaneItem::CreateSubItems();
    // The corners run around the segment, P1 top left, P2 top right, P3 bottom right, P4 bottom
    // left, so the bottom left handle is P4, not P3.
    m_p1Item = AddHandle(ResizeItem::ResizeItemTopLeft, ResizeItem::ResizeModeVertical);
    m_p2Item = AddHandle(ResizeItem::ResizeItemTopRight, ResizeItem::ResizeModeVertical);
    m_p4Item = AddHandle(ResizeItem::ResizeItemBottomLeft, ResizeItem::ResizeModeHorizontal);
    m_p3Item = AddHandle(ResizeItem::ResizeItemBottomRight, ResizeItem::ResizeModeHorizontal);
}

EllipsoidalPlaneItem::~EllipsoidalPlaneItem() = default;

QList<ResizeItem*> EllipsoidalPlaneItem::GetHighlightedElementItems(ItemElement element) const
{
    return CornerHandlesOf(element, {m_p1Item, m_p2Item, m_p3Item, m_p4Item});
}

void EllipsoidalPlaneItem::SetSubItemToolTips()
{
    if (!HasSubItems())
        return;
    const auto tr = [](const char* text) { return QCoreApplication::translate("AbstractRoomObjectItem", text); };
    m_p1Item->setToolTip(tr("P1"));
    m_p2Item->setToolTip(tr("P2"));
    m_p3Item->setToolTip(tr("P3"));
    m_p4Item->setToolTip(tr("P4"));
}

QPainterPath EllipsoidalPlaneItem::CreateShape() const
{
    const Point origin = m_plane.GetOrigin();
    // Rotation and origin go into the path itself, and the outer arc's values come before the
    // inner ones.
    return VenueEditorGeometry::CurvedPlaneOutline(m_plane.GetOuterA(), m_plane.GetOuterB(), m_plane.GetOuterN(),
        m_plane.GetInnerA(), m_plane.GetInnerB(), m_plane.GetInnerN(), m_plane.GetStartAngle(), m_plane.GetSpanAngle(),
        m_plane.GetRotationZ(), QPointF(origin.x(), origin.y()));
}

void EllipsoidalPlaneItem::SetSubItemPositionsToGeometry()
{
    if (!HasSubItems())
        return;
    const QList<Point> corners = m_plane.GetPoints();
    // With fewer than four corners the handles stay where they are; the rotation handle is still
    // placed.
    if (corners.size() >= 4)
    {
        const auto at = [&corners](int i) { return QPointF(corners.at(i).x(), corners.at(i).y()); };
        m_p1Item->setPos(at(0));
        m_p2Item->setPos(at(1));
        m_p3Item->setPos(at(2));
        m_p4Item->setPos(at(3));
    }
    AdjustRotationItemPosition();
}

void EllipsoidalPlaneItem::AdjustRotationItemPosition()
{
    const double s = VenueEditorGeometry::ParentScaleX(m_plane);
    const QPointF c = mapFromScene(GetRotationOrigin());
    const double theta = qDegreesToRadians(m_plane.GetRotationZ());
    // The direction is scaled as well, so the distance below comes out in item units. With an
    // outer A of 10, a rotation of 90 degrees and s = 1, the anchor lies at c + (0, 10).
    const QPointF outward = s * QPointF(std::cos(theta), std::sin(theta));
    PlaceRotationItem(c + m_plane.GetOuterA() * outward, outward);
}

void EllipsoidalPlaneItem::ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position)
{
    // For an origin at (2, 0) and a rotation of 90 degrees, the position (2, 5) becomes (5, 0) in
    // the unrotated frame, so dragging P3 there sets the outer A to 5.
    const Point origin = m_plane.GetOrigin();
    // The position in the plane's unrotated frame, from its origin.
    const Point l =
        Point(position.x() - origin.x(), position.y() - origin.y(), -origin.z()).RotateZ(-m_plane.GetRotationZ());
    const double span = m_plane.GetSpanAngle();
    // Picks the semi-axis on which the end corner lies, the setters deciding between inner and
    // outer arc. For a ring starting at 0 degrees, a span of 90 ends on the y axis and sets B; 180
    // ends on the negative x axis, so x = -4 gives A = 4; 360 is back on the positive x axis. The
    // comparison is exact, and with another span P1 and P2 change nothing.
    const auto endCorner = [&](void (EllipsoidalPlane::*setA)(double), void (EllipsoidalPlane::*setB)(double)) {
        if (span == 90.0)
            (m_plane.*setB)(l.y());
        else if (span == 180.0)
            (m_plane.*setA)(-l.x());
        else if (span == 360.0)
            (m_plane.*setA)(l.x());
    };
    if (&handle == m_p1Item)
        endCorner(&EllipsoidalPlane::SetInnerA, &EllipsoidalPlane::SetInnerB);
    else if (&handle == m_p2Item)
        endCorner(&EllipsoidalPlane::SetOuterA, &EllipsoidalPlane::SetOuterB);
    else if (&handle == m_p4Item)
        m_plane.SetInnerA(l.x());
    else if (&handle == m_p3Item)
        m_plane.SetOuterA(l.x());
}

// Has to run before the drag first touches the plane, as afterwards the old values can no longer
// be read from it.
void EllipsoidalPlaneItem::BeginShapeChange()
{
    m_oldInnerA = m_plane.GetInnerA();
    m_oldInnerB = m_plane.GetInnerB();
    m_oldOuterA = m_plane.GetOuterA();
    m_oldOuterB = m_plane.GetOuterB();
    m_oldInnerZ = m_plane.GetInnerZ();
    m_oldOuterZ = m_plane.GetOuterZ();
}

// A move adds a command only if a height differs from the recorded one, while a resize adds one
// with all four semi-axes, whichever handle was dragged. Other operations add nothing.
void EllipsoidalPlaneItem::AppendShapeCommands(
    ItemChangeOp op, EditorCommand::Home home, QList<QUndoCommand*>& commands)
{
    // Heights taken over from a neighbour by snapping undo with the move.
    if (op == ItemChangeOpMove && (m_plane.GetInnerZ() != m_oldInnerZ || m_plane.GetOuterZ() != m_oldOuterZ))
        commands << new EllipsoidalPlaneInnerOuterZChangeCommand(
            m_plane, m_oldInnerZ, m_oldOuterZ, m_plane.GetInnerZ(), m_plane.GetOuterZ(), home);
    else if (op == ItemChangeOpResize)
        commands << new EllipsoidalPlaneResizeCommand(m_plane, m_oldInnerA, m_oldInnerB, m_oldOuterA, m_oldOuterB,
            m_plane.GetInnerA(), m_plane.GetInnerB(), m_plane.GetOuterA(), m_plane.GetOuterB(), home);
}

AbstractRoomObjectItem::ItemChangeOp EllipsoidalPlaneItem::GetChangeOpFromResizeItem(const ResizeItem&) const
{
    // Every handle counts as a resize, which leads to the semi-axis command in
    // AppendShapeCommands.
    return ItemChangeOpResize;
}

ResizeItem* EllipsoidalPlaneItem::GetResizeItem(ResizeItem::ResizeItemType type) const
{
    switch (type)
    {
    case ResizeItem::ResizeItemTopLeft:
        return m_p1Item;
    case ResizeItem::ResizeItemTopRight:
        return m_p2Item;
    case ResizeItem::ResizeItemBottomLeft:
        return m_p4Item;
    case ResizeItem::ResizeItemBottomRight:
        return m_p3Item;
    default:
        return nullptr;
    }
}

bool EllipsoidalPlaneItem::GetRoomObjectPointFromResizeItem(const ResizeItem& handle, Point& point) const
{
    // The point comes from the plane's corners and not from the handle's position in the view,
    // which has only two coordinates.
    return VenueEditorGeometry::CornerOfHandleType(m_plane.GetPoints(), handle.GetItemType(), point);
}

int EllipsoidalPlaneItem::type() const
{
    // Qt's qgraphicsitem_cast relies on this value to recognise the item's class.
    return Type;
}
