#include "Venue/UI/TrapezoidalPlaneProfileItem.h"

#include "Venue/Data/TrapezoidalPlane.h"
#include "Venue/UI/OriginChangeCommand.h"
#include "Venue/UI/RoomObjectScene.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPathStroker>

namespace
{
double RoundedToCentimetres(double value)
{
    return QString::number(value, 'f', 2).toDouble();
}
} // namespace

TrapezoidalPlaneProfileItem::TrapezoidalPlaneProfileItem(TrapezoidalPlane& plane, QGraphicsItem* parent)
    : AbstractRoomObjectItem(plane, parent), m_plane(plane)
{
}

TrapezoidalPlaneProfileItem::~TrapezoidalPlaneProfileItem() = default;

RoomObject* TrapezoidalPlaneProfileItem::GetRoomObject() const
{
    return &m_plane;
}

void TrapezoidalPlaneProfileItem::ProcessMouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF movement = event->scenePos() - event->lastScenePos();
    Point origin = m_plane.GetOrigin();
    origin.setX(RoundedToCentimetres(origin.x() + movement.x()));
    origin.setY(RoundedToCentimetres(origin.y()));
    origin.setZ(RoundedToCentimetres(origin.z() + movement.y()));
    m_plane.SetOrigin(origin);
}

void TrapezoidalPlaneProfileItem::ProcessKeyPressEvent(QKeyEvent* event)
{
    const double step = ArrowKeyStep(*event);
    Point origin = m_plane.GetOrigin();
    switch (event->key())
    {
    case Qt::Key_Left:
        origin.setX(origin.x() - step);
        break;
    case Qt::Key_Right:
        origin.setX(origin.x() + step);
        break;
    case Qt::Key_Up:
        origin.setZ(origin.z() + step);
        break;
    case Qt::Key_Down:
        origin.setZ(origin.z() - step);
        break;
    default:
        event->ignore();
        return;
    }
    m_plane.SetOrigin(origin);
}

void TrapezoidalPlaneProfileItem::DisplayObjectGeometry()
{
    prepareGeometryChange();
    // Computed in scene coordinates (venue x, z) and mapped into the item,
    // which inside a group is a child of the group's item.
    QPolygonF outline;
    for (const Point& corner : m_plane.GetPoints())
    {
        const Point global = m_plane.MapToGlobal(corner);
        outline << mapFromScene(QPointF(global.x(), global.z()));
    }
    if (!outline.isEmpty())
        outline << outline.first();
    m_outline = outline;
    QPainterPath path;
    path.addPolygon(m_outline);
    // A plane seen edge-on is a line: give it a width to be hit.
    QPainterPathStroker stroker;
    stroker.setWidth(0.2);
    m_path = stroker.createStroke(path).united(path);
    m_boundingRect = m_path.controlPointRect();
    update();
}

void TrapezoidalPlaneProfileItem::OnSceneChanged(QGraphicsScene*) {}

void TrapezoidalPlaneProfileItem::ProcessResizeItemMouseMove(ResizeItem&, const QPointF&) {}

void TrapezoidalPlaneProfileItem::ProcessBeginGeometryChange()
{
    m_originBefore = m_plane.GetOrigin();
}

void TrapezoidalPlaneProfileItem::ProcessEndGeometryChange()
{
    RoomObjectScene* own = GetRoomObjectScene();
    if (!own || GetItemChangeOp() != ItemChangeOpMove)
        return;
    const Point now = m_plane.GetOrigin();
    if (!OriginMoved(m_originBefore, now))
        return;
    own->PropagateEditorCommand(*new OriginChangeCommand(m_plane, m_originBefore, now, own->GetEditorParentCommand()));
}

AbstractRoomObjectItem::ItemChangeOp TrapezoidalPlaneProfileItem::GetChangeOpFromResizeItem(const ResizeItem&) const
{
    return ItemChangeOpNone;
}

QRectF TrapezoidalPlaneProfileItem::boundingRect() const
{
    return m_boundingRect;
}

QPainterPath TrapezoidalPlaneProfileItem::shape() const
{
    return m_path;
}

void TrapezoidalPlaneProfileItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    AbstractRoomObjectItem::paint(painter, option, widget);
    QPen outlinePen = painter->pen();
    if (IsSelectedWithAncestors())
        outlinePen.setColor(Qt::yellow);
    outlinePen.setWidth(2);
    outlinePen.setCosmetic(true);
    painter->setPen(outlinePen);
    painter->drawPolygon(m_outline);
}

int TrapezoidalPlaneProfileItem::type() const
{
    return Type;
}
