#include "Venue/UI/PolygonProfileItem.h"

#include "Utility/Data/Point.h"
#include "Venue/Data/RoomObject.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPathStroker>

namespace
{
// A plane seen edge-on is a line, hit within this width (metres).
constexpr double FlatHitWidth = 0.2;
} // namespace

PolygonProfileItem::PolygonProfileItem(RoomObject& plane, QGraphicsItem* parent)
    : AbstractRoomObjectItem(plane, parent), m_plane(plane)
{
}

void PolygonProfileItem::ProcessMouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    Lift(event->scenePos().y() - event->lastScenePos().y());
}

void PolygonProfileItem::ProcessKeyPressEvent(QKeyEvent* event)
{
    const double step = ArrowKeyStep(*event);
    if (event->key() == Qt::Key_Up)
        Lift(step);
    else if (event->key() == Qt::Key_Down)
        Lift(-step);
}

void PolygonProfileItem::DisplayObjectGeometry()
{
    BuildOutline();
    SetSubItemPositionsToGeometry();
    update();
}

QPointF PolygonProfileItem::ItemPointOfCorner(const Point& corner) const
{
    // Through all enclosing groups into the venue, then into the item,
    // which inside a group is a child of the group's item.
    const Point global = m_plane.MapToGlobal(corner);
    return mapFromScene(QPointF(global.x(), global.z()));
}

void PolygonProfileItem::BuildOutline()
{
    prepareGeometryChange();
    QPolygonF outline;
    for (const Point& corner : GetCorners())
        outline << ItemPointOfCorner(corner);
    if (!outline.isEmpty())
        outline << outline.first();
    m_outline = outline;
    m_path = QPainterPath();
    m_path.addPolygon(m_outline);
    m_boundingRect = m_path.controlPointRect();
}

QRectF PolygonProfileItem::boundingRect() const
{
    return m_boundingRect;
}

QPainterPath PolygonProfileItem::shape() const
{
    // Seen from the side a plane often collapses to a line (a horizontal
    // one, and a sloped one whose sides are level): the stroke along the
    // outline keeps it hit.
    QPainterPathStroker stroker(pen());
    stroker.setWidth(std::max(pen().widthF(), FlatHitWidth));
    return stroker.createStroke(m_path).united(m_path);
}

void PolygonProfileItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    AbstractRoomObjectItem::paint(painter, option, widget);
    // Seen edge-on a plane is a line: a selected one shows in the
    // selection colour and a little wider.
    QPen outlinePen = painter->pen();
    if (IsSelectedWithAncestors())
        outlinePen.setColor(Qt::yellow);
    outlinePen.setWidth(2);
    outlinePen.setCosmetic(true);
    painter->setPen(outlinePen);
    painter->drawPolygon(m_outline, Qt::OddEvenFill);
}
