/*
 * Turns mouse drags on a round handle into angles for its owner item. A press and a release switch
 * the cursor; each move measures the direction from the rotation origin to the mouse in scene
 * coordinates, steps it and hands a changed angle to the owner. The drawn circle and the bounding
 * rectangle share one pixel offset, which is worked out again when the handle is placed or a
 * change of the view's scale is reported.
 */
#include "Venue/UI/RotationItem.h"

#include "Venue/UI/RotateableRoomObjectItem.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPainter>
#include <QtMath>

#include <cmath>

RotationItem::RotationItem(RotateableRoomObjectItem& owner) : QGraphicsItem(&owner), m_owner(owner)
{
    setFlag(ItemIsMovable);
    // Keeps the handle the same size on screen at every zoom, which is why m_rect and m_shift are
    // in pixels.
    setFlag(ItemIgnoresTransformations);
    UpdateCursor();
}

bool RotationItem::sceneEvent(QEvent* event)
{
    if (m_owner.TakeHandleEvent(this, event))
        return true;
    return QGraphicsItem::sceneEvent(event);
}

QColor RotationItem::GetColor() const
{
    return m_color;
}

void RotationItem::SetColor(const QColor& color)
{
    m_color = color;
    update();
}

void RotationItem::SetRect(const QRectF& rect)
{
    prepareGeometryChange();
    m_rect = rect;
}

void RotationItem::Place(const QPointF& edge, const QPointF& position)
{
    m_edge = edge;
    setPos(position);
    FollowViewScale();
}

void RotationItem::FollowViewScale()
{
    QPointF shift;
    const QGraphicsScene* own = scene();
    const QGraphicsItem* owner = parentItem();
    if (own && owner && !own->views().isEmpty())
    {
        // The arm as the view shows it, in pixels: this item's own frame
        // is the view's pixels, unturned and unscaled.
        const QTransform toView = owner->deviceTransform(own->views().constFirst()->viewportTransform());
        const QPointF arm = toView.map(pos()) - toView.map(m_edge);
        const double length = std::hypot(arm.x(), arm.y());
        // An arm of 7 pixels is shifted by itself times (14 - 7) / 7 = 1, which puts the centre 14
        // pixels from the edge. An arm of zero length has no direction and would divide by zero,
        // so it gets no shift.
        if (length > 0.0 && length < MinimumArm)
            shift = arm * ((MinimumArm - length) / length);
    }
    if (shift == m_shift)
        return;
    prepareGeometryChange();
    m_shift = shift;
}

void RotationItem::SetRotationOrigin(const QPointF& origin)
{
    m_rotationOrigin = origin;
}

bool RotationItem::GetLocked() const
{
    return m_locked;
}

void RotationItem::SetLocked(bool locked)
{
    if (locked == m_locked)
        return;
    m_locked = locked;
    UpdateCursor();
}

void RotationItem::UpdateCursor()
{
    setCursor(m_locked ? Qt::ArrowCursor : (m_pressed ? Qt::ClosedHandCursor : Qt::OpenHandCursor));
}

double RotationItem::SteppedAngle(double mouseAngle, double currentAngle, double step)
{
    const int wanted = qRound(mouseAngle / step);
    const int current = qRound(currentAngle / step);
    // With 45 degree steps, a mouse at 50 and an element at 40 both round to step 1, so the
    // element keeps 40; a mouse at 70 rounds to step 2 and gives 90.
    return wanted == current ? currentAngle : wanted * step;
}

QRectF RotationItem::boundingRect() const
{
    return m_rect.translated(m_shift);
}

void RotationItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    painter->drawEllipse(boundingRect());
}

int RotationItem::type() const
{
    return Type;
}

void RotationItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    m_pressed = true;
    UpdateCursor();
    // Accepting the press makes this item the mouse grabber, so the moves and the release that
    // follow arrive here.
    event->accept();
}

void RotationItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    if (m_locked)
        return;
    const QPointF d = event->scenePos() - m_rotationOrigin;
    const double mouseAngle = qRadiansToDegrees(std::atan2(d.y(), d.x()));
    const bool fine = QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier);
    const double current = m_owner.GetAngle();
    const double angle = SteppedAngle(mouseAngle, current, fine ? 0.1 : 45.0);
    if (angle != current)
        m_owner.SetAngle(angle);
}

void RotationItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    m_pressed = false;
    UpdateCursor();
    event->accept();
}
