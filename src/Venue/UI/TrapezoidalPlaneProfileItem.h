#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/AbstractRoomObjectItem.h"

#include <QPainterPath>
#include <QPolygonF>

class TrapezoidalPlane;

// The profile-view item of a quadrangular plane: its outline projected on
// the venue's x/z plane (scene x is venue x, scene y is venue z). Dragging
// it or the arrow keys move the plane in x and z.
class TrapezoidalPlaneProfileItem : public AbstractRoomObjectItem
{
public:
    enum
    {
        Type = VenueItemType::TrapezoidalPlaneProfile
    };

    TrapezoidalPlaneProfileItem(TrapezoidalPlane& plane, QGraphicsItem* parent);
    ~TrapezoidalPlaneProfileItem() override;

    RoomObject* GetRoomObject() const override;
    void ProcessMouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void ProcessKeyPressEvent(QKeyEvent* event) override;
    void DisplayObjectGeometry() override;
    void OnSceneChanged(QGraphicsScene* scene) override;
    void ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position) override;
    void ProcessBeginGeometryChange() override;
    void ProcessEndGeometryChange() override;
    ItemChangeOp GetChangeOpFromResizeItem(const ResizeItem& handle) const override;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;

private:
    TrapezoidalPlane& m_plane;
    QPolygonF m_outline;
    QPainterPath m_path;
    QRectF m_boundingRect;
    Point m_originBefore;
};
