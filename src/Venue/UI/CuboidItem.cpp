/*
 * Draws a box's footprint and turns drags of it or its handles into a new origin, width and
 * length. DisplayObjectGeometry refreshes the rotation transforms, the outline and the handle
 * positions from the box. A resize reads those handle positions back in the unrotated frame,
 * writes the result to the box and displays it again, so transforms and handles must match the box
 * before the next move arrives. ProcessBeginGeometryChange keeps the values from before a drag,
 * and ProcessEndGeometryChange pairs them with the current ones in an undo command.
 */
#include "Venue/UI/CuboidItem.h"

#include "Venue/Data/Cuboid.h"
#include "Venue/Data/GeometryHelper.h"
#include "Venue/UI/CuboidResizeCommand.h"
#include "Venue/UI/OriginChangeCommand.h"
#include "Venue/UI/RoomObjectScene.h"
#include "Venue/UI/RotationItem.h"
#include "Venue/UI/RotationZChangeCommand.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QtMath>

namespace
{
// A side of zero length would collapse the outline: widened by this much
// (metres) it stays drawable.
constexpr double Widening = 1e-10;
} // namespace

CuboidItem::CuboidItem(Cuboid& cuboid, QGraphicsItem* parent)
    : QuadrangularRoomObjectItem(cuboid, parent), m_cuboid(cuboid)
{
}

CuboidItem::~CuboidItem() = default;

void CuboidItem::ProcessMouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    MoveOriginRounded(m_cuboid, event->scenePos() - event->lastScenePos());
}

void CuboidItem::ProcessKeyPressEvent(QKeyEvent* event)
{
    MoveOriginByArrowKey(m_cuboid, *event);
}

void CuboidItem::DisplayObjectGeometry()
{
    // Both transforms are renewed before the handles are placed, because
    // AdjustRotationItemPosition reads the handles back through the inverse.
    m_rotation = GeometryHelper::GetRotationZTransform(m_cuboid);
    m_inverseRotation = m_rotation.inverted();
    // Qt needs this call before the bounding rectangle changes, or the scene's index goes stale.
    prepareGeometryChange();
    const QList<Point> corners = m_cuboid.GetPoints();
    QPolygonF polygon;
    // The first four points are the footprint, in the order top left, top right, bottom right,
    // bottom left that the handles rely on.
    for (int i = 0; i < 4 && i < corners.size(); ++i)
    {
        const Point mapped = m_cuboid.MapToParent(corners.at(i));
        polygon << QPointF(mapped.x(), mapped.y());
    }
    if (polygon.size() == 4)
    {
        if (polygon[0] == polygon[1])
            polygon[1].rx() += Widening;
        if (polygon[2] == polygon[3])
            polygon[3].rx() += Widening;
        if (polygon[0] == polygon[3])
            polygon[3].ry() += Widening;
        if (polygon[1] == polygon[2])
            polygon[2].ry() += Widening;
        // Repeating the first corner closes the outline, which makes five points.
        polygon << polygon.first();
    }
    m_polygon = polygon;
    m_path = QPainterPath();
    m_path.addPolygon(m_polygon);
    m_boundingRect = m_path.controlPointRect();
    UpdateResizeItemCursorsToAngle(m_cuboid.GetRotationZ());
    SetSubItemPositionsToGeometry();
    update();
}

void CuboidItem::SetSubItemPositionsToGeometry()
{
    if (!HasSubItems())
        return;
    if (m_polygon.size() < 4)
        return;
    GetResizeItem(ResizeItem::ResizeItemTopLeft)->setPos(m_polygon.at(0));
    GetResizeItem(ResizeItem::ResizeItemTopRight)->setPos(m_polygon.at(1));
    GetResizeItem(ResizeItem::ResizeItemBottomRight)->setPos(m_polygon.at(2));
    GetResizeItem(ResizeItem::ResizeItemBottomLeft)->setPos(m_polygon.at(3));
    // The edge centres come first, since the rotation handle is placed from the two middle
    // handles.
    AdjustEdgeCenterItemPositions();
    AdjustRotationItemPosition();
}

// Gives a handle's position with the box's turn taken out, so that plain x and y differences
// between handles are length and width. Without a handle of that type it gives (0, 0).
QPointF CuboidItem::Unrotated(ResizeItem::ResizeItemType type) const
{
    for (ResizeItem* handle : GetResizeItems())
        if (handle->GetItemType() == type)
            return m_inverseRotation.map(mapToParent(handle->pos()));
    return {};
}

void CuboidItem::ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position)
{
    Point origin = m_cuboid.GetOrigin();
    double length = m_cuboid.GetLength();
    double width = m_cuboid.GetWidth();
    // All three values are worked out before the first setter runs, because the calculation
    // measures against handles that still show the old geometry.
    CalculateGeometryFromItemMovement(handle, position, origin, width, length);
    SetIgnoreObjectChanges(true);
    m_cuboid.SetWidth(width);
    m_cuboid.SetLength(length);
    m_cuboid.SetOrigin(origin);
    SetIgnoreObjectChanges(false);
    // One refresh after the setters moves the handles to where the next mouse move will measure
    // from.
    DisplayObjectGeometry();
}

// Measures the dragged point against the opposite handle, which stays put, then shifts the origin
// to suit. The origin lies at the middle of the x = 0 end. With a width of 2, pulling the top side
// from y = 1 to y = 2 gives a width of 3 and moves the origin by 0.5, so the bottom side stays at
// -1.
void CuboidItem::CalculateGeometryFromItemMovement(
    const ResizeItem& handle, const QPointF& position, Point& origin, double& width, double& length) const
{
    const QPointF m = m_inverseRotation.map(position);
    const double W = width;
    const double L = length;
    double newWidth = W;
    double newLength = L;
    // Which way the origin follows: -1 with the front (x = 0) end, and
    // +-1/2 of the width change with the upper or lower side.
    double lengthShift = 0.0;
    double widthShift = 0.0;
    switch (handle.GetItemType())
    {
    case ResizeItem::ResizeItemTopLeft:
        // The clamp at 0 stops a side at the opposite one: with a length of 4, a left end dragged
        // to x = 6 gives length 0 and moves the origin by 4, onto the right end.
        newWidth = std::max(0.0, m.y() - Unrotated(ResizeItem::ResizeItemBottomLeft).y());
        newLength = std::max(0.0, Unrotated(ResizeItem::ResizeItemTopRight).x() - m.x());
        lengthShift = -1.0;
        widthShift = 0.5;
        break;
    case ResizeItem::ResizeItemTopCenter:
        newWidth = std::max(0.0, m.y() - Unrotated(ResizeItem::ResizeItemBottomCenter).y());
        widthShift = 0.5;
        break;
    case ResizeItem::ResizeItemTopRight:
        newWidth = std::max(0.0, m.y() - Unrotated(ResizeItem::ResizeItemBottomRight).y());
        newLength = std::max(0.0, m.x() - Unrotated(ResizeItem::ResizeItemTopLeft).x());
        widthShift = 0.5;
        break;
    case ResizeItem::ResizeItemMiddleLeft:
        newLength = std::max(0.0, Unrotated(ResizeItem::ResizeItemMiddleRight).x() - m.x());
        lengthShift = -1.0;
        break;
    case ResizeItem::ResizeItemMiddleRight:
        newLength = std::max(0.0, m.x() - Unrotated(ResizeItem::ResizeItemMiddleLeft).x());
        break;
    case ResizeItem::ResizeItemBottomLeft:
        newWidth = std::max(0.0, Unrotated(ResizeItem::ResizeItemTopLeft).y() - m.y());
        newLength = std::max(0.0, Unrotated(ResizeItem::ResizeItemBottomRight).x() - m.x());
        lengthShift = -1.0;
        widthShift = -0.5;
        break;
    case ResizeItem::ResizeItemBottomCenter:
        newWidth = std::max(0.0, Unrotated(ResizeItem::ResizeItemTopCenter).y() - m.y());
        widthShift = -0.5;
        break;
    case ResizeItem::ResizeItemBottomRight:
        newWidth = std::max(0.0, Unrotated(ResizeItem::ResizeItemTopRight).y() - m.y());
        newLength = std::max(0.0, m.x() - Unrotated(ResizeItem::ResizeItemBottomLeft).x());
        widthShift = -0.5;
        break;
    default:
        // Other handle types leave the three arguments as they came in.
        return;
    }
    // The shift runs along the box's own axes, so it is added in the unrotated frame and then
    // turned back. The origin's z is not touched.
    const QPointF o = m_inverseRotation.map(QPointF(origin.x(), origin.y()));
    const QPointF moved =
        m_rotation.map(QPointF(o.x() + lengthShift * (newLength - L), o.y() + widthShift * (newWidth - W)));
    origin.setX(moved.x());
    origin.setY(moved.y());
    width = newWidth;
    length = newLength;
}

// Must run before the drag changes the box, as these values become the undo side of the command.
void CuboidItem::ProcessBeginGeometryChange()
{
    m_originBefore = m_cuboid.GetOrigin();
    m_rotationBefore = m_cuboid.GetRotationZ();
    m_widthBefore = m_cuboid.GetWidth();
    m_lengthBefore = m_cuboid.GetLength();
}

void CuboidItem::ProcessEndGeometryChange()
{
    RoomObjectScene* own = GetRoomObjectScene();
    if (!own)
        return;
    const EditorCommand::Home home = own->GetCommandHome();
    QUndoCommand* command = nullptr;
    switch (GetItemChangeOp())
    {
    case ItemChangeOpResize:
        // Length goes before width here, the reverse of CalculateGeometryFromItemMovement; both
        // are doubles, so a swap would compile.
        command = new CuboidResizeCommand(m_cuboid, m_originBefore, m_lengthBefore, m_widthBefore, m_cuboid.GetOrigin(),
            m_cuboid.GetLength(), m_cuboid.GetWidth(), home);
        break;
    case ItemChangeOpRotate:
        command = new RotationZChangeCommand(m_cuboid, m_rotationBefore, m_cuboid.GetRotationZ(), home);
        break;
    case ItemChangeOpMove:
        // A press and release without a move adds no undo step.
        if (OriginMoved(m_originBefore, m_cuboid.GetOrigin()))
            command = new OriginChangeCommand(m_cuboid, m_originBefore, m_cuboid.GetOrigin(), home);
        break;
    default:
        break;
    }
    if (command)
        own->PropagateEditorCommand(*command);
}

// Edge-centre handles share the corner handles' operation, so the command records both sizes even
// when one of them is unchanged.
AbstractRoomObjectItem::ItemChangeOp CuboidItem::GetChangeOpFromResizeItem(const ResizeItem&) const
{
    return ItemChangeOpResize;
}

// Puts the rotation handle one length away from the rotation origin along the box's x axis. For a
// length of 4 and a turn of 90 degrees the direction is (0, 1), so the point lies 4 above the
// origin.
void CuboidItem::AdjustRotationItemPosition()
{
    const double d = Unrotated(ResizeItem::ResizeItemMiddleRight).x() - Unrotated(ResizeItem::ResizeItemMiddleLeft).x();
    const QPointF o = mapFromParent(GetRotationOrigin());
    const double a = qDegreesToRadians(m_cuboid.GetRotationZ());
    const QPointF outward(std::cos(a), std::sin(a));
    PlaceRotationItem(o + d * outward, outward);
}

int CuboidItem::type() const
{
    return Type;
}
