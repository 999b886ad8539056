#pragma once

#include "Venue/UI/RotateableRoomObjectItem.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

// The top-view item whose outline is a quadrangle (quadrangular planes and
// cuboids): the outline, eight handles on its corners and edge centres, and
// the markup of a selected early-reflections plane (an edge line and two
// lines dividing it into thirds). The kinds place the outline and the
// corner handles in the parent item's frame.
class QuadrangularRoomObjectItem : public RotateableRoomObjectItem
{
    Q_OBJECT

public:
    // The corner handles resize diagonally, or with verticalCorners along
    // the item's y axis (a trapezoid's edges).
    QuadrangularRoomObjectItem(RoomObject& element, QGraphicsItem* parent, bool verticalCorners = false);
    ~QuadrangularRoomObjectItem() override;

    // The eight handles on the corners and edge centres of a rectangular
    // frame, children of owner, at index type - 1.
    static void CreateFrameHandles(QGraphicsItem& owner, ResizeItem* (&handles)[8], bool verticalCorners = false);

    // Puts the edge-centre handles between the corner handles.
    void AdjustEdgeCenterItemPositions();

    void OnSceneChanged(QGraphicsScene* scene) override;
    ResizeItem* GetResizeItem(ResizeItem::ResizeItemType type) const override;
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void CreateSubItems() override;

    // Written by the kinds in their DisplayObjectGeometry.
    QPolygonF m_polygon;
    QRectF m_boundingRect;
    QPainterPath m_path;

private:
    // Types 1 to 8 in ResizeItem's order; index type - 1.
    ResizeItem* m_handles[8] = {};
    bool m_verticalCorners = false;
};
