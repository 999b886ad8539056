/*
 * Draws a four-cornered plane as a polygon in its parent's frame and turns handle drags into new
 * corner points. A drag is worked out in an unrotated frame: mouse and handles are turned back,
 * corners are shifted along x or y, and the result is turned forward and mapped into the plane's
 * own frame. DisplayObjectGeometry refreshes the transforms, the polygon and the handles, and the
 * resize arithmetic takes its lengths from those handles, so it relies on the display matching the
 * plane. The state recorded at the start of a change is compared or passed on at its end to build
 * the undo commands.
 */
#include "Venue/UI/TrapezoidalPlaneItem.h"

#include "Venue/Data/GeometryHelper.h"
#include "Venue/Data/TrapezoidalPlane.h"
#include "Venue/UI/OriginChangeCommand.h"
#include "Venue/UI/RoomObjectScene.h"
#include "Venue/UI/RotationItem.h"
#include "Venue/UI/RotationZChangeCommand.h"
#include "Venue/UI/SnapToElementExtension.h"
#include "Venue/UI/TrapezoidalPlanePointsChangeCommand.h"
#include "Venue/UI/VenueEditorGeometry.h"

#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QtMath>

namespace
{
// Corner drags are refused for these two plane types; the edge handles are not held back by this
// check.
bool IsRestricted(const TrapezoidalPlane& plane)
{
    return plane.GetPlaneType() == kelvon::Venue::PositioningArea
        || plane.GetPlaneType() == kelvon::Venue::EarlyReflectionsArea;
}

// Compares z alone and exactly, so corners moved only in x or y do not count. Lists of different
// length count as different.
bool HeightsDiffer(const QList<Point>& a, const QList<Point>& b)
{
    if (a.size() != b.size())
        return true;
    for (int i = 0; i < a.size(); ++i)
        if (a.at(i).z() != b.at(i).z())
            return true;
    return false;
}
} // namespace

TrapezoidalPlaneItem::TrapezoidalPlaneItem(TrapezoidalPlane& plane, QGraphicsItem* parent)
    : QuadrangularRoomObjectItem(plane, parent, /*verticalCorners=*/true), m_plane(plane),
      m_snap(std::make_unique<SnapToElementExtension>(*this))
{
}

TrapezoidalPlaneItem::~TrapezoidalPlaneItem() = default;

QList<ResizeItem*> TrapezoidalPlaneItem::GetHighlightedElementItems(ItemElement element) const
{
    QList<ResizeItem::ResizeItemType> types;
    switch (element)
    {
    case ItemElementP0:
        types = {ResizeItem::ResizeItemMiddleLeft};
        break;
    case ItemElementP1:
        types = {ResizeItem::ResizeItemTopLeft};
        break;
    case ItemElementP2:
        types = {ResizeItem::ResizeItemTopRight};
        break;
    case ItemElementP3:
        types = {ResizeItem::ResizeItemBottomRight};
        break;
    case ItemElementP4:
        types = {ResizeItem::ResizeItemBottomLeft};
        break;
    case ItemElementFrontEdge:
        types = {ResizeItem::ResizeItemTopLeft, ResizeItem::ResizeItemBottomLeft, ResizeItem::ResizeItemMiddleLeft};
        break;
    case ItemElementBackEdge:
        types = {ResizeItem::ResizeItemTopRight, ResizeItem::ResizeItemBottomRight, ResizeItem::ResizeItemMiddleRight};
        break;
    default:
        return {};
    }
    QList<ResizeItem*> handles;
    for (ResizeItem* handle : GetResizeItems())
        if (types.contains(handle->GetItemType()))
            handles.append(handle);
    // GetResizeItems has an order of its own; the sort restores the one in types, so the front
    // edge gives P1, P4 and then its middle handle.
    std::sort(handles.begin(), handles.end(), [&types](const ResizeItem* a, const ResizeItem* b) {
        return types.indexOf(a->GetItemType()) < types.indexOf(b->GetItemType());
    });
    return handles;
}

void TrapezoidalPlaneItem::SetSubItemToolTips()
{
    // The texts are looked up in the AbstractRoomObjectItem context, not one named after this
    // class; another context or a changed source string would miss its translation.
    auto text = [](const char* source) { return QCoreApplication::translate("AbstractRoomObjectItem", source); };
    for (ResizeItem* handle : GetResizeItems())
        switch (handle->GetItemType())
        {
        case ResizeItem::ResizeItemTopLeft:
            handle->setToolTip(text("P1 (front, use ALT key to manipulate independently)"));
            break;
        case ResizeItem::ResizeItemTopRight:
            handle->setToolTip(text("P2 (back, use ALT key to manipulate independently)"));
            break;
        case ResizeItem::ResizeItemBottomRight:
            handle->setToolTip(text("P3 (back, use ALT key to manipulate independently)"));
            break;
        case ResizeItem::ResizeItemBottomLeft:
            handle->setToolTip(text("P4 (front, use ALT key to manipulate independently)"));
            break;
        case ResizeItem::ResizeItemMiddleLeft:
            handle->setToolTip(text("P0 (front, center)"));
            break;
        case ResizeItem::ResizeItemTopCenter:
        case ResizeItem::ResizeItemBottomCenter:
            handle->setToolTip(text("Use ALT key to manipulate independently"));
            break;
        default:
            break;
        }
}

void TrapezoidalPlaneItem::ProcessMouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    MoveOriginRounded(m_plane,
        m_snap->ProcessMouseMove(event->scenePos(), event->lastScenePos(), event->screenPos(), event->lastScreenPos()));
}

void TrapezoidalPlaneItem::ProcessMouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    // May rewrite corner heights, which the move case of ProcessEndGeometryChange then finds by
    // comparing the points.
    m_snap->ProcessMouseRelease();
}

void TrapezoidalPlaneItem::ProcessKeyPressEvent(QKeyEvent* event)
{
    MoveOriginByArrowKey(m_plane, *event);
}

void TrapezoidalPlaneItem::DisplayObjectGeometry()
{
    // Both transforms are refreshed together, and before the handles are placed, because placing
    // the rotation handle already reads the inverse through Unrotated.
    m_rotation = GeometryHelper::GetRotationZTransform(m_plane);
    m_inverseRotation = m_rotation.inverted();
    prepareGeometryChange();
    QPolygonF polygon;
    for (const Point& corner : m_plane.GetPoints())
    {
        const Point mapped = m_plane.MapToParent(corner);
        polygon << QPointF(mapped.x(), mapped.y());
    }
    // Repeats the first corner to close the outline, as addPolygon leaves its subpath open.
    if (polygon.size() == 4)
        polygon << polygon.first();
    m_polygon = polygon;
    m_path = QPainterPath();
    m_path.addPolygon(m_polygon);
    m_boundingRect = m_path.controlPointRect();
    UpdateResizeItemCursorsToAngle(m_plane.GetRotationZ());
    SetSubItemPositionsToGeometry();
    update();
}

void TrapezoidalPlaneItem::SetSubItemPositionsToGeometry()
{
    if (!HasSubItems())
        return;
    const QList<Point> corners = m_plane.GetPoints();
    if (corners.size() != 4)
        return;
    // In the order of the plane's corner list, P1 to P4, so that index i pairs a corner with its
    // handle.
    const ResizeItem::ResizeItemType types[] = {ResizeItem::ResizeItemTopLeft, ResizeItem::ResizeItemTopRight,
        ResizeItem::ResizeItemBottomRight, ResizeItem::ResizeItemBottomLeft};
    for (int i = 0; i < 4; ++i)
    {
        const Point mapped = m_plane.MapToParent(corners.at(i));
        GetResizeItem(types[i])->setPos(mapped.x(), mapped.y());
    }
    AdjustEdgeCenterItemPositions();
    // Reads the middle-left and middle-right handles, so it has to follow the placing of the edge
    // centres.
    AdjustRotationItemPosition();
}

// Gives a handle's position in the parent frame with the plane's rotation taken out, so that front
// to back runs along x and the front and back edge lengths can be read along y. A type without a
// handle gives (0, 0).
QPointF TrapezoidalPlaneItem::Unrotated(ResizeItem::ResizeItemType type) const
{
    for (ResizeItem* handle : GetResizeItems())
        if (handle->GetItemType() == type)
            return m_inverseRotation.map(mapToParent(handle->pos()));
    return {};
}

void TrapezoidalPlaneItem::ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position)
{
    // Read at each move, so pressing or letting go of Alt in the middle of a drag switches between
    // symmetric and one-sided resizing.
    m_symmetricResize = !QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier);
    const ResizeItem::ResizeItemType type = handle.GetItemType();
    const bool corner = type == ResizeItem::ResizeItemTopLeft || type == ResizeItem::ResizeItemTopRight
        || type == ResizeItem::ResizeItemBottomLeft || type == ResizeItem::ResizeItemBottomRight;
    // After one refusal the other corner moves of the same drag are dropped, so the message comes
    // once per drag and not once per mouse move.
    if (corner && m_cornerDragRefused)
        return;
    if (corner && IsRestricted(m_plane))
    {
        // Set before the message, so that a move delivered while it is shown already returns
        // early.
        m_cornerDragRefused = true;
        m_plane.TransformationRestrictionMessage();
        return;
    }
    m_plane.SetPoints(CalculatePointsFromItemMovement(handle, position));
}

// Gives the corner list for a handle dragged to position (parent frame) without changing the
// plane. Only the corners that the handle shifts get a new x and y, and heights are kept. A list
// without four corners, or a handle type not handled here, comes back unchanged.
QList<Point> TrapezoidalPlaneItem::CalculatePointsFromItemMovement(
    const ResizeItem& handle, const QPointF& position) const
{
    QList<Point> points = m_plane.GetPoints();
    if (points.size() != 4)
        return points;
    const QPointF m = m_inverseRotation.map(position);
    const QPointF p1 = Unrotated(ResizeItem::ResizeItemTopLeft);
    const QPointF p2 = Unrotated(ResizeItem::ResizeItemTopRight);
    const QPointF p3 = Unrotated(ResizeItem::ResizeItemBottomRight);
    const QPointF p4 = Unrotated(ResizeItem::ResizeItemBottomLeft);
    const QPointF front = Unrotated(ResizeItem::ResizeItemMiddleLeft);
    const QPointF back = Unrotated(ResizeItem::ResizeItemMiddleRight);
    const QPointF top = Unrotated(ResizeItem::ResizeItemTopCenter);
    const QPointF bottom = Unrotated(ResizeItem::ResizeItemBottomCenter);
    // F and B are the lengths of the front and back edges, H the height between the top and bottom
    // centre handles, and D the depth from front to back.
    const double F = p1.y() - p4.y();
    const double B = p2.y() - p3.y();
    const double H = top.y() - bottom.y();
    const double D = back.x() - front.x();
    // Corner index in the plane's list (P1, P2, P3, P4) and its shifted,
    // unrotated position.
    const QPointF unrotated[4] = {p1, p2, p3, p4};
    QPointF shift[4];
    const bool symmetric = m_symmetricResize;
    switch (handle.GetItemType())
    {
    case ResizeItem::ResizeItemTopLeft:
    case ResizeItem::ResizeItemBottomLeft:
    {
        const bool upper = handle.GetItemType() == ResizeItem::ResizeItemTopLeft;
        // With P1 at y = 4, P4 at 0 and the upper handle dragged to 3, length is 3 and c is 1.
        // Symmetric resizing moves P1 to 3.5 and P4 to 0.5; with Alt held, P1 goes to 3 and P4
        // stays. The lower bound of 0 lets the edge shrink to a point but not turn over.
        const double length = std::max(0.0, upper ? m.y() - p4.y() : p1.y() - m.y());
        const double c = F - length;
        if (symmetric)
        {
            shift[0] = QPointF(0, -c / 2);
            shift[3] = QPointF(0, c / 2);
        }
        else
            shift[upper ? 0 : 3] = QPointF(0, upper ? -c : c);
        break;
    }
    case ResizeItem::ResizeItemTopRight:
    case ResizeItem::ResizeItemBottomRight:
    {
        // The same arithmetic for the back edge, with P2 and P3; the front corners keep a null
        // shift.
        const bool upper = handle.GetItemType() == ResizeItem::ResizeItemTopRight;
        const double length = std::max(0.0, upper ? m.y() - p3.y() : p2.y() - m.y());
        const double c = B - length;
        if (symmetric)
        {
            shift[1] = QPointF(0, -c / 2);
            shift[2] = QPointF(0, c / 2);
        }
        else
            shift[upper ? 1 : 2] = QPointF(0, upper ? -c : c);
        break;
    }
    case ResizeItem::ResizeItemTopCenter:
    case ResizeItem::ResizeItemBottomCenter:
    {
        const bool upper = handle.GetItemType() == ResizeItem::ResizeItemTopCenter;
        // Both corners of a side shift by the same amount, so the front and back lengths change
        // equally and the side keeps its slope. With H = 5 and h = 4, each side moves in by 0.5,
        // or with Alt the dragged side alone by 1.
        const double h = GetConstrainedHeight(upper ? m.y() - bottom.y() : top.y() - m.y());
        const double c = H - h;
        if (symmetric)
        {
            shift[0] = shift[1] = QPointF(0, -c / 2);
            shift[2] = shift[3] = QPointF(0, c / 2);
        }
        else if (upper)
            shift[0] = shift[1] = QPointF(0, -c);
        else
            shift[2] = shift[3] = QPointF(0, c);
        break;
    }
    case ResizeItem::ResizeItemMiddleRight:
    {
        // The back edge follows the mouse in x but stops at the front: with the front at 0, the
        // back at 10 and the mouse at -2, e is 0 - 10 = -10 and the depth becomes 0. Alt makes no
        // difference to the two depth handles.
        const double e = std::max(0.0, m.x() - front.x()) - D;
        shift[1] = shift[2] = QPointF(e, 0);
        break;
    }
    case ResizeItem::ResizeItemMiddleLeft:
    {
        // Mirrored for the front edge: with the front at 0, the back at 10 and the mouse at 3, e
        // is 10 - 7 = 3, so the front corners move to x = 3.
        const double e = D - std::max(0.0, back.x() - m.x());
        shift[0] = shift[3] = QPointF(e, 0);
        break;
    }
    default:
        return points;
    }
    for (int i = 0; i < 4; ++i)
    {
        // Unshifted corners keep their stored values exactly, instead of picking up rounding
        // errors on the way through the transforms.
        if (shift[i].isNull())
            continue;
        const QPointF moved = m_rotation.map(unrotated[i] + shift[i]);
        // The height of 0 only fills the third coordinate for the mapping; the resulting z is not
        // used.
        const Point own = m_plane.MapFromParent(Point(moved.x(), moved.y(), 0.0));
        points[i].setX(own.x());
        points[i].setY(own.y());
    }
    return points;
}

// Limits a wanted height so that neither the front nor the back edge gets a negative length, as
// both change by the same delta. With F = 2, B = 6 and H = 4, a wanted height of 1 would bring F
// to -1; the result is 4 - 2 = 2, where the front edge has shrunk to a point and the back edge is
// 4 long.
double TrapezoidalPlaneItem::GetConstrainedHeight(double height) const
{
    const double F = Unrotated(ResizeItem::ResizeItemTopLeft).y() - Unrotated(ResizeItem::ResizeItemBottomLeft).y();
    const double B = Unrotated(ResizeItem::ResizeItemTopRight).y() - Unrotated(ResizeItem::ResizeItemBottomRight).y();
    const double H = Unrotated(ResizeItem::ResizeItemTopCenter).y() - Unrotated(ResizeItem::ResizeItemBottomCenter).y();
    const double delta = height - H;
    if (F + delta >= 0.0 && B + delta >= 0.0)
        return height;
    return H - std::max(0.0, std::min(F, B));
}

// Holds only until the next handle move, which sets the mode from the Alt key again.
void TrapezoidalPlaneItem::SetSymmetricResize(bool symmetric)
{
    m_symmetricResize = symmetric;
}

void TrapezoidalPlaneItem::ProcessBeginGeometryChange()
{
    m_originBefore = m_plane.GetOrigin();
    m_pointsBefore = m_plane.GetPoints();
    m_rotationBefore = m_plane.GetRotationZ();
    // Lets a new drag try the corners again and show its own message.
    m_cornerDragRefused = false;
}

void TrapezoidalPlaneItem::ProcessEndGeometryChange()
{
    RoomObjectScene* own = GetRoomObjectScene();
    if (!own)
        return;
    const EditorCommand::Home home = own->GetCommandHome();
    QList<QUndoCommand*> commands;
    switch (GetItemChangeOp())
    {
    case ItemChangeOpResize:
        commands << new TrapezoidalPlanePointsChangeCommand(
            m_plane, m_pointsBefore, m_plane.GetPoints(), m_originBefore, m_plane.GetOrigin(), home);
        break;
    case ItemChangeOpRotate:
        if (!(m_plane.GetRotationZ() == m_rotationBefore))
            commands << new RotationZChangeCommand(m_plane, m_rotationBefore, m_plane.GetRotationZ(), home);
        break;
    // A snapped move can give two commands, the origin first and then the points. The points
    // command gets the present origin as both old and new, so it does not record the move a second
    // time.
    case ItemChangeOpMove:
        if (OriginMoved(m_originBefore, m_plane.GetOrigin()))
            commands << new OriginChangeCommand(m_plane, m_originBefore, m_plane.GetOrigin(), home);
        // Heights taken over from a neighbour by snapping.
        if (HeightsDiffer(m_pointsBefore, m_plane.GetPoints()))
            commands << new TrapezoidalPlanePointsChangeCommand(
                m_plane, m_pointsBefore, m_plane.GetPoints(), m_plane.GetOrigin(), m_plane.GetOrigin(), home);
        break;
    default:
        break;
    }
    for (QUndoCommand* command : commands)
        own->PropagateEditorCommand(*command);
}

AbstractRoomObjectItem::ItemChangeOp TrapezoidalPlaneItem::GetChangeOpFromResizeItem(const ResizeItem&) const
{
    return ItemChangeOpResize;
}

bool TrapezoidalPlaneItem::GetRoomObjectPointFromResizeItem(const ResizeItem& handle, Point& point) const
{
    // Taken from the plane's stored corners and not from the handle, which has no height; snapping
    // needs the z.
    return VenueEditorGeometry::CornerOfHandleType(m_plane.GetPoints(), handle.GetItemType(), point);
}

void TrapezoidalPlaneItem::AdjustRotationItemPosition()
{
    // The depth is measured between unrotated handles, so it does not vary with the plane's angle.
    const double d = Unrotated(ResizeItem::ResizeItemMiddleRight).x() - Unrotated(ResizeItem::ResizeItemMiddleLeft).x();
    const QPointF o = mapFromParent(GetRotationOrigin());
    const double a = qDegreesToRadians(m_plane.GetRotationZ());
    const QPointF outward(std::cos(a), std::sin(a));
    // The arm is as long as the plane is deep and starts at the rotation origin: with a depth of
    // 10 and a rotation of 90 degrees, outward is (0, 1) and the handle stands 10 further along y.
    PlaceRotationItem(o + d * outward, outward);
}

int TrapezoidalPlaneItem::type() const
{
    return Type;
}
