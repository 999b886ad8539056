#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/EditorCommand.h"
#include "Venue/UI/RotateableRoomObjectItem.h"

#include <QList>
#include <QPainterPath>
#include <QRectF>

#include <memory>

class QUndoCommand;
class SnapToElementExtension;

// The top-view base of the planes drawn as one outline path with handles
// of their own (arc-segment, superelliptic and triangular planes), in the
// plane's parent frame (the item stays at (0, 0) of its parent item).
// Dragging the body moves the plane, rounded to centimetres and snapping
// onto neighbouring planes; the arrow keys nudge it; the rotation handle
// turns it. A move and a turn end in one origin or rotation command (none
// when nothing changed); the kinds add the commands of their own handles.
class SnappingPlaneItem : public RotateableRoomObjectItem
{
    Q_OBJECT

public:
    ~SnappingPlaneItem() override;

    void ProcessMouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void ProcessMouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void ProcessKeyPressEvent(QKeyEvent* event) override;
    void DisplayObjectGeometry() override;
    void OnSceneChanged(QGraphicsScene* scene) override;
    void ProcessBeginGeometryChange() override;
    void ProcessEndGeometryChange() override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QRectF boundingRect() const override;
    QPainterPath shape() const override;

    // The outline in the parent frame.
    virtual QPainterPath CreateShape() const = 0;
    // Places the handles on the geometry, the rotation handle last.
    virtual void SetSubItemPositionsToGeometry() = 0;

protected:
    SnappingPlaneItem(RoomObject& plane, QGraphicsItem* parent);

    // A handle of the item, filtered by it once it is in a scene (in the
    // order they were made) and deleted with it; the kinds add theirs as
    // the item's handles are made (CreateSubItems).
    ResizeItem* AddHandle(ResizeItem::ResizeItemType type, ResizeItem::ResizeMode mode);
    // What a kind records beside origin and rotation when a change begins.
    virtual void BeginShapeChange() {}
    // The commands of a finished change beyond the move and the turn,
    // built with parent.
    virtual void AppendShapeCommands(ItemChangeOp op, EditorCommand::Home home, QList<QUndoCommand*>& commands);

    Point GetOriginBefore() const { return m_originBefore; }
    double GetRotationBefore() const { return m_rotationBefore; }

private:
    RoomObject& m_plane;
    QList<ResizeItem*> m_handles;
    std::unique_ptr<SnapToElementExtension> m_snapExtension;
    QPainterPath m_shape;
    QRectF m_boundingRect;
    Point m_originBefore;
    double m_rotationBefore = 0.0;
};
