#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/AbstractRoomObjectItem.h"

#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <QVector>

class Cuboid;

// The profile-view item of a box (scene x is venue x, scene y is venue z):
// the side view filled, the edges of the side faces turned towards the
// viewer (who looks along +y) solid, the hidden vertical edges dashed. Top
// handles change the height with the bottom fixed, bottom handles move the
// bottom edge with the top fixed; a drag or Up and Down move the box.
class CuboidProfileItem : public AbstractRoomObjectItem
{
public:
    enum
    {
        Type = VenueItemType::CuboidProfile
    };

    CuboidProfileItem(Cuboid& cuboid, QGraphicsItem* parent);
    ~CuboidProfileItem() override;

    // Which of the four side faces (end at x = l, side at y = -w/2, end at
    // x = 0, side at y = +w/2) face the viewer at a summed rotation of
    // degrees about z, any turn; bit n for face n.
    static int SolidParts(double degrees);

    RoomObject* GetRoomObject() const override;
    void DisplayObjectGeometry() override;
    void OnSceneChanged(QGraphicsScene* scene) override;
    void ProcessMouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void ProcessKeyPressEvent(QKeyEvent* event) override;
    void ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position) override;
    void ProcessBeginGeometryChange() override;
    void ProcessEndGeometryChange() override;
    ItemChangeOp GetChangeOpFromResizeItem(const ResizeItem& handle) const override;

    QVector<QLineF> GetSolidLines() const;
    QVector<QLineF> GetDashedLines() const;
    // Null until the item's handles are made (EnsureSubItems).
    ResizeItem* GetHandle(ResizeItem::ResizeItemType type) const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;

protected:
    void CreateSubItems() override;

private:
    QPolygonF BuildGeometry();
    QPolygonF ProcessPlaneGeometry(const QList<Point>& corners, bool solid);
    void SetSubItemPositionsToGeometry();

    Cuboid& m_cuboid;
    QPolygonF m_profilePolygon;
    QVector<QLineF> m_solidLines;
    QVector<QLineF> m_dashedLines;
    QPainterPath m_shape;
    QRectF m_boundingRect;
    QList<ResizeItem*> m_handles;
    Point m_oldOrigin;
    double m_oldHeight = 0.0;
};
