#pragma once

#include "Venue/UI/AbstractRoomObjectItem.h"

#include <QPainterPath>
#include <QPolygonF>

// The profile-view base of the planes whose outline is a polygon through
// their corners (quadrangular and triangular planes): the corners seen
// from the side (scene x is venue x, scene y is venue z), closed, drawn
// as the filled polygon and hit there or along its outline, also where the
// polygon collapses to a line.
class PolygonProfileItem : public AbstractRoomObjectItem
{
    Q_OBJECT

public:
    // A drag of the outline and Up and Down lift the plane (Left and Right
    // change nothing).
    void ProcessMouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void ProcessKeyPressEvent(QKeyEvent* event) override;
    // Outline, then handles.
    void DisplayObjectGeometry() override;
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Item coordinates, the first corner repeated at the end.
    QPolygonF GetOutline() const { return m_outline; }

protected:
    PolygonProfileItem(RoomObject& plane, QGraphicsItem* parent);

    // The corners in the plane's own frame.
    virtual QList<Point> GetCorners() const = 0;
    // Lifts the plane by dz (venue metres).
    virtual void Lift(double dz) = 0;
    virtual void SetSubItemPositionsToGeometry() = 0;
    // Rebuilds the outline from the corners.
    void BuildOutline();
    // A corner of the plane's own frame in item coordinates.
    QPointF ItemPointOfCorner(const Point& corner) const;

private:
    RoomObject& m_plane;
    QPolygonF m_outline;
    QPainterPath m_path;
    QRectF m_boundingRect;
};
