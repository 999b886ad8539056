#pragma once

#include "Venue/UI/VenueItemType.h"

#include <QColor>
#include <QGraphicsItem>
#include <QPointF>
#include <QRectF>

class RotateableRoomObjectItem;

// The rotation handle of a top-view item: dragging it turns the element so
// that its reference direction points at the mouse, in 45 degree steps or
// in 0.1 degree steps with Alt held.
class RotationItem : public QGraphicsItem
{
public:
    enum
    {
        Type = VenueItemType::Rotation
    };

    explicit RotationItem(RotateableRoomObjectItem& owner);

    QColor GetColor() const;
    void SetColor(const QColor& color);
    void SetRect(const QRectF& rect);
    // Scene point (metres) about which the owner turns.
    void SetRotationOrigin(const QPointF& origin);
    bool GetLocked() const;
    void SetLocked(bool locked);
    void UpdateCursor();

    // The angle (degrees) the element takes for a mouse direction of
    // mouseAngle degrees, stepped by step degrees; the current angle when
    // the step count is unchanged.
    static double SteppedAngle(double mouseAngle, double currentAngle, double step);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override;

protected:
    // The owner looks at each event first.
    bool sceneEvent(QEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    RotateableRoomObjectItem& m_owner;
    QRectF m_rect = QRectF(-4, -4, 8, 8);
    QPointF m_rotationOrigin;
    QColor m_color;
    bool m_locked = false;
    bool m_pressed = false;
};
