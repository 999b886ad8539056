/*
 * Draws a plane from one cached outline path and turns finished drags into undo commands.
 * DisplayObjectGeometry rebuilds the path and its bounds, which paint, boundingRect and shape then
 * read. A drag alters the plane directly; ProcessBeginGeometryChange keeps the origin and rotation
 * from before it, and ProcessEndGeometryChange compares them with the present values, so the begin
 * call has to come first.
 */
#include "Venue/UI/SnappingPlaneItem.h"

#include "Venue/Data/RoomObject.h"
#include "Venue/UI/OriginChangeCommand.h"
#include "Venue/UI/RoomObjectScene.h"
#include "Venue/UI/RotationZChangeCommand.h"
#include "Venue/UI/SnapToElementExtension.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

SnappingPlaneItem::SnappingPlaneItem(RoomObject& plane, QGraphicsItem* parent)
    : RotateableRoomObjectItem(plane, parent), m_plane(plane),
      m_snapExtension(std::make_unique<SnapToElementExtension>(*this))
{
}

SnappingPlaneItem::~SnappingPlaneItem()
{
    // A deleted child leaves its parent's child list, so the QGraphicsItem destructor, which runs
    // later, does not delete the handles again.
    qDeleteAll(m_handles);
    m_handles.clear();
}

ResizeItem* SnappingPlaneItem::AddHandle(ResizeItem::ResizeItemType type, ResizeItem::ResizeMode mode)
{
    auto* handle = new ResizeItem(type, this, mode);
    m_handles.append(handle);
    return handle;
}

void SnappingPlaneItem::ProcessMouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    MoveOriginRounded(m_plane,
        m_snapExtension->ProcessMouseMove(
            event->scenePos(), event->lastScenePos(), event->screenPos(), event->lastScreenPos()));
}

void SnappingPlaneItem::ProcessMouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    m_snapExtension->ProcessMouseRelease();
}

void SnappingPlaneItem::ProcessKeyPressEvent(QKeyEvent* event)
{
    MoveOriginByArrowKey(m_plane, *event);
}

void SnappingPlaneItem::DisplayObjectGeometry()
{
    // Has to come before the new bounds are stored, as the scene still needs the old ones to find
    // and repaint the item.
    prepareGeometryChange();
    m_shape = CreateShape();
    // The control point rectangle encloses curves without working out their true extent; it can be
    // larger than the outline but not smaller.
    m_boundingRect = m_shape.controlPointRect();
    UpdateResizeItemCursorsToAngle(m_plane.GetRotationZ());
    SetSubItemPositionsToGeometry();
    update();
}

void SnappingPlaneItem::OnSceneChanged(QGraphicsScene* scene)
{
    RotateableRoomObjectItem::OnSceneChanged(scene);
    if (!scene)
        return;
    for (ResizeItem* handle : m_handles)
        handle->SetWatcher(this);
}

void SnappingPlaneItem::ProcessBeginGeometryChange()
{
    m_originBefore = m_plane.GetOrigin();
    m_rotationBefore = m_plane.GetRotationZ();
    BeginShapeChange();
}

void SnappingPlaneItem::ProcessEndGeometryChange()
{
    RoomObjectScene* own = GetRoomObjectScene();
    if (!own)
        return;
    const EditorCommand::Home home = own->GetCommandHome();
    QList<QUndoCommand*> commands;
    const ItemChangeOp op = GetItemChangeOp();
    if (op == ItemChangeOpMove && OriginMoved(m_originBefore, m_plane.GetOrigin()))
        commands << new OriginChangeCommand(m_plane, m_originBefore, m_plane.GetOrigin(), home);
    else if (op == ItemChangeOpRotate && m_plane.GetRotationZ() != m_rotationBefore)
        commands << new RotationZChangeCommand(m_plane, m_rotationBefore, m_plane.GetRotationZ(), home);
    // Called for each kind of change, even when no origin or rotation command was made, so a kind
    // can still record a move that only altered heights by snapping.
    AppendShapeCommands(op, home, commands);
    for (QUndoCommand* command : commands)
        own->PropagateEditorCommand(*command);
}

void SnappingPlaneItem::AppendShapeCommands(ItemChangeOp, EditorCommand::Home, QList<QUndoCommand*>&) {}

void SnappingPlaneItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    AbstractRoomObjectItem::paint(painter, option, widget);
    painter->drawPath(m_shape);
}

QRectF SnappingPlaneItem::boundingRect() const
{
    return m_boundingRect;
}

QPainterPath SnappingPlaneItem::shape() const
{
    return m_shape;
}
