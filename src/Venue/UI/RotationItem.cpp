#include "Venue/UI/RotationItem.h"

#include "Venue/UI/RotateableRoomObjectItem.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QtMath>

RotationItem::RotationItem(RotateableRoomObjectItem& owner) : QGraphicsItem(&owner), m_owner(owner)
{
    setFlag(ItemIsMovable);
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
    return wanted == current ? currentAngle : wanted * step;
}

QRectF RotationItem::boundingRect() const
{
    return m_rect;
}

void RotationItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    painter->drawEllipse(m_rect);
}

int RotationItem::type() const
{
    return Type;
}

void RotationItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    m_pressed = true;
    UpdateCursor();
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
