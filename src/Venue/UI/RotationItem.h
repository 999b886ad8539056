#pragma once

#include "Venue/UI/VenueItemType.h"

#include <QColor>
#include <QGraphicsItem>
#include <QPointF>
#include <QRectF>

class RotateableRoomObjectItem;

// The rotation handle of a top-view item: dragging it turns the element so
// that its reference direction points at the mouse, in 45 degree steps or
// in 0.1 degree steps with Alt held. It stands on an arm out of the
// element's outline; where the view shows the arm shorter than
// MinimumArm pixels (a venue of hundreds of metres on a screen), the
// handle is drawn and taken at that distance along the arm instead, clear
// of the resize handles on the outline, which would cover it.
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
    // Puts the handle at position, the end of its arm from edge (both in
    // the owner's frame), and follows the view's scale.
    void Place(const QPointF& edge, const QPointF& position);
    // The handle's distance from its arm's edge set anew for the scale of
    // the scene's view; the views call it (through their scene) as their
    // scale changes.
    void FollowViewScale();
    // The pixels a handle's centre stands off its arm's edge at least.
    static constexpr double MinimumArm = 14.0;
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
    QPointF m_edge;
    // Where the handle is drawn from its position, in pixels (its frame
    // ignores the view's scale): none while the arm shows long enough.
    QPointF m_shift;
    QPointF m_rotationOrigin;
    QColor m_color;
    bool m_locked = false;
    bool m_pressed = false;
};
