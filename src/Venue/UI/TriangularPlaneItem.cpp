/*
 * Draws the triangle and turns drags of its corner handles into changes of the plane. Three frames
 * meet here: the pointer comes in scene coordinates, outline and handle places are worked out in
 * the plane's parent frame, and the corners are stored in the plane's own. A drag writes to the
 * plane at once. The corners stored at its start then let the end build the undo step through
 * TriangularPlaneGesture, while other operations go to the base class.
 */
#include "Venue/UI/TriangularPlaneItem.h"

#include "Venue/Data/TriangularPlane.h"
#include "Venue/UI/RoomObjectScene.h"
#include "Venue/UI/RotationItem.h"
#include "Venue/UI/TriangularPlaneGesture.h"
#include "Venue/UI/VenueEditorGeometry.h"

#include <QCoreApplication>
#include <QtMath>

#include <cmath>

TriangularPlaneItem::TriangularPlaneItem(TriangularPlane& plane, QGraphicsItem* parent)
    : SnappingPlaneItem(plane, parent), m_plane(plane)
{
}

// The handle type stands for the corner in later lookups: top right is corner 2, bottom right
// corner 3, middle left corner 1.
void TriangularPlaneItem::CreateSubItems()
{
    SnappingPlaneItem::CreateSubItems();
    // Made in this order, P1 is drawn on top where they overlap.
    m_p2Item = AddHandle(ResizeItem::ResizeItemTopRight, ResizeItem::ResizeModeVertical);
    m_p3Item = AddHandle(ResizeItem::ResizeItemBottomRight, ResizeItem::ResizeModeVertical);
    m_p1Item = AddHandle(ResizeItem::ResizeItemMiddleLeft, ResizeItem::ResizeModeHorizontal);
}

TriangularPlaneItem::~TriangularPlaneItem() = default;

QList<ResizeItem*> TriangularPlaneItem::GetHighlightedElementItems(ItemElement element) const
{
    return CornerHandlesOf(element, {m_p1Item, m_p2Item, m_p3Item});
}

void TriangularPlaneItem::SetSubItemToolTips()
{
    if (!HasSubItems())
        return;
    const auto tr = [](const char* text) { return QCoreApplication::translate("AbstractRoomObjectItem", text); };
    m_p1Item->setToolTip(tr("P1 (P0)"));
    m_p2Item->setToolTip(tr("P2"));
    m_p3Item->setToolTip(tr("P3"));
}

// Keeps the order of the plane's corners, on which handle placement and the corner 1 drag rely.
QList<Point> TriangularPlaneItem::ParentCorners() const
{
    QList<Point> corners;
    for (const Point& corner : m_plane.GetPoints())
        corners.append(m_plane.MapToParent(corner));
    return corners;
}

QPainterPath TriangularPlaneItem::CreateShape() const
{
    QPolygonF outline;
    for (const Point& corner : ParentCorners())
        outline << QPointF(corner.x(), corner.y());
    // QPainterPath adds a polygon as an open subpath, so the first corner is repeated to draw the
    // third side. An empty list has no first element to repeat.
    if (!outline.isEmpty())
        outline << outline.first();
    QPainterPath path;
    path.addPolygon(outline);
    return path;
}

void TriangularPlaneItem::SetSubItemPositionsToGeometry()
{
    if (!HasSubItems())
        return;
    const QList<Point> corners = ParentCorners();
    ResizeItem* handles[] = {m_p1Item, m_p2Item, m_p3Item};
    for (int i = 0; i < 3 && i < corners.size(); ++i)
        handles[i]->setPos(mapFromParent(QPointF(corners.at(i).x(), corners.at(i).y())));
    AdjustRotationItemPosition();
}

// Places the rotation handle from the farther corner's distance to corner 1. With corner 1 at (1,
// 1, 0) and the others at (4, 5, 0) and (1, 3, 0), the distances are 5 and 2, so r is 5; a
// rotation of 90 degrees puts the edge point at (1, 6). Height counts in the distance too.
void TriangularPlaneItem::AdjustRotationItemPosition()
{
    const QList<Point> corners = ParentCorners();
    if (corners.size() < 3)
        return;
    const Point& first = corners.at(0);
    const auto distance = [&first](const Point& p) {
        return std::sqrt((p.x() - first.x()) * (p.x() - first.x()) + (p.y() - first.y()) * (p.y() - first.y())
            + (p.z() - first.z()) * (p.z() - first.z()));
    };
    const double r = std::max(distance(corners.at(1)), distance(corners.at(2)));
    const double theta = qDegreesToRadians(m_plane.GetRotationZ());
    // The arm lies along the parent's x axis, not along the rotation.
    const QPointF edge(first.x() + r * std::cos(theta), first.y() + r * std::sin(theta));
    // The difference of two mapped points gives the arm's direction in item coordinates, free of
    // any offset between the frames.
    PlaceRotationItem(mapFromParent(edge), mapFromParent(edge + QPointF(1.0, 0.0)) - mapFromParent(edge));
}

QList<Point> TriangularPlaneItem::CalculatePointsFromItemMovement(
    const ResizeItem& handle, const QPointF& position) const
{
    QList<Point> points = m_plane.GetPoints();
    int index = -1;
    if (handle.GetItemType() == ResizeItem::ResizeItemTopRight)
        index = 1;
    else if (handle.GetItemType() == ResizeItem::ResizeItemBottomRight)
        index = 2;
    if (index < 0 || index >= points.size())
        return points;
    // The height 0 only fills the point: x and y alone are taken over, so the corner keeps its own
    // height.
    const Point own = m_plane.MapFromParent(Point(position.x(), position.y(), 0.0));
    points[index].setX(own.x());
    points[index].setY(own.y());
    return points;
}

void TriangularPlaneItem::MoveFirstCorner(const QPointF& position)
{
    const QList<Point> corners = ParentCorners();
    if (corners.size() != 3)
        return;
    // The origin moves by what corner 1 moves (corner 1 keeps its place in
    // the plane's frame, normally the origin itself).
    Point origin = m_plane.GetOrigin();
    // Example without rotation: corner 1 and the origin at (2, 1), the pointer at (2.5, 1). The
    // shift is (0.5, 0) and the origin goes to (2.5, 1). A corner 2 at (6, 1) in the parent frame
    // then changes its own x from 4 to 3.5 and stays in place.
    const QPointF shift = position - QPointF(corners.at(0).x(), corners.at(0).y());
    // The same limit below which TriangularPlaneGesture sees the origin as unmoved.
    if (std::abs(shift.x()) < 0.001 && std::abs(shift.y()) < 0.001)
        return;
    origin.setX(origin.x() + shift.x());
    origin.setY(origin.y() + shift.y());
    m_plane.SetOrigin(origin);
    // Corners 2 and 3 stay where they were in the parent frame, under the
    // origin the plane took (it may have clipped it).
    QList<Point> points = m_plane.GetPoints();
    // Starts at 1 because corner 1 travels with the origin. The list of parent positions dates
    // from before the move, so it still says where corners 2 and 3 belong.
    for (int i = 1; i < 3; ++i)
    {
        const Point own = m_plane.MapFromParent(corners.at(i));
        points[i].setX(own.x());
        points[i].setY(own.y());
    }
    m_plane.SetPoints(points);
}

void TriangularPlaneItem::ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position)
{
    // The handle's position in the parent frame.
    const QPointF inParent = parentItem() ? parentItem()->mapFromScene(position) : position;
    // P1 is known by its pointer, the others by their type. A handle with neither match writes the
    // present corners back.
    if (&handle == m_p1Item)
        MoveFirstCorner(inParent);
    else
        m_plane.SetPoints(CalculatePointsFromItemMovement(handle, inParent));
}

void TriangularPlaneItem::BeginShapeChange()
{
    // Only the corners are stored here; the origin from before comes from the base class.
    m_pointsBefore = m_plane.GetPoints();
}

void TriangularPlaneItem::ProcessEndGeometryChange()
{
    RoomObjectScene* own = GetRoomObjectScene();
    if (!own)
        return;
    const ItemChangeOp op = GetItemChangeOp();
    if (op == ItemChangeOpResize)
        TriangularPlaneGesture::Finish(*own, m_plane, op, GetOriginBefore(), m_pointsBefore);
    else
        SnappingPlaneItem::ProcessEndGeometryChange();
}

AbstractRoomObjectItem::ItemChangeOp TriangularPlaneItem::GetChangeOpFromResizeItem(const ResizeItem&) const
{
    // P1 counts as a resize too, although it moves the origin. That leads its drag to the gesture
    // code, which finds out by comparison whether the origin moved.
    return ItemChangeOpResize;
}

// The triangle has a single corner on the left, so both left corner types give the P1 handle.
// Callers must expect null for the remaining types, and for all of them before the handles are
// made.
ResizeItem* TriangularPlaneItem::GetResizeItem(ResizeItem::ResizeItemType type) const
{
    switch (type)
    {
    case ResizeItem::ResizeItemTopLeft:
    case ResizeItem::ResizeItemBottomLeft:
        return m_p1Item;
    case ResizeItem::ResizeItemTopRight:
        return m_p2Item;
    case ResizeItem::ResizeItemBottomRight:
        return m_p3Item;
    default:
        return nullptr;
    }
}

// Gives the corner in the plane's own frame. All three left types mean corner 1, among them middle
// left, the type P1 is made with. For a type without a corner the result is false and the point
// stays untouched.
bool TriangularPlaneItem::GetRoomObjectPointFromResizeItem(const ResizeItem& handle, Point& point) const
{
    int index = -1;
    switch (handle.GetItemType())
    {
    case ResizeItem::ResizeItemTopLeft:
    case ResizeItem::ResizeItemMiddleLeft:
    case ResizeItem::ResizeItemBottomLeft:
        index = 0;
        break;
    case ResizeItem::ResizeItemTopRight:
        index = 1;
        break;
    case ResizeItem::ResizeItemBottomRight:
        index = 2;
        break;
    default:
        return false;
    }
    return VenueEditorGeometry::CornerAt(m_plane.GetPoints(), index, point);
}

int TriangularPlaneItem::type() const
{
    // Since qgraphicsitem_cast goes by this number, it cannot tell this class from another that
    // reports the same one.
    return Type;
}
