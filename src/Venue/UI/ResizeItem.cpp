/*
 * Draws a round handle and picks its mouse cursor. The cursor follows from three stored values,
 * the mode, the angle and the lock, and the setter of each calls UpdateCursor after a real change.
 * Events go to the watcher first and reach the normal item handling if it does not take them.
 */
#include "Venue/UI/ResizeItem.h"

#include "Venue/UI/AbstractRoomObjectItem.h"

#include <QCursor>
#include <QPainter>

ResizeItem::ResizeItem(ResizeItemType type, QGraphicsItem* parent, ResizeMode mode)
    : QGraphicsItem(parent), m_type(type), m_mode(mode)
{
    // Ignoring the view's transformations keeps the disc's pixel size at any zoom. Being movable
    // makes the item accept a mouse press and so become the mouse grabber.
    setFlags(flags() | ItemIsMovable | ItemIgnoresTransformations);
    UpdateCursor();
}

void ResizeItem::SetWatcher(AbstractRoomObjectItem* watcher)
{
    m_watcher = watcher;
}

bool ResizeItem::sceneEvent(QEvent* event)
{
    if (m_watcher && m_watcher->TakeHandleEvent(this, event))
        return true;
    return QGraphicsItem::sceneEvent(event);
}

ResizeItem::ResizeItemType ResizeItem::GetItemType() const
{
    return m_type;
}

void ResizeItem::SetRect(const QRectF& rect)
{
    // The scene must hear of the change while boundingRect still returns the old rectangle, or it
    // could leave traces of it on screen.
    prepareGeometryChange();
    m_rect = rect;
}

double ResizeItem::GetAngle() const
{
    return m_angle;
}

void ResizeItem::SetAngle(double angle)
{
    // One half turn is added and no more: -30 is stored as 150, while -200 becomes -20 and stays
    // negative.
    const double stored = angle < 0.0 ? angle + 180.0 : angle;
    if (stored == m_angle)
        return;
    m_angle = stored;
    UpdateCursor();
}

QColor ResizeItem::GetColor() const
{
    return m_color;
}

void ResizeItem::SetColor(const QColor& color)
{
    m_color = color;
    update();
}

ResizeItem::ResizeMode ResizeItem::GetResizeMode() const
{
    return m_mode;
}

void ResizeItem::SetResizeMode(ResizeMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    UpdateCursor();
}

bool ResizeItem::GetLocked() const
{
    return m_locked;
}

void ResizeItem::SetLocked(bool locked)
{
    if (locked == m_locked)
        return;
    m_locked = locked;
    UpdateCursor();
}

void ResizeItem::UpdateCursor()
{
    setCursor(CursorShapeFor(m_mode, m_angle, m_locked));
}

Qt::CursorShape ResizeItem::CursorShapeFor(ResizeMode mode, double a, bool locked)
{
    if (locked)
        return Qt::ArrowCursor;
    // Four sectors of directions, tested in this order so that a boundary
    // angle belongs to the first that holds it; a still negative angle
    // falls into the first.
    int sector = 3;
    // At 22.5 both the first and the third test hold, and the first wins. 45 gives sector 2; 135
    // matches no test and keeps sector 3.
    if (a >= 337.5 || a <= 22.5 || (a >= 157.5 && a <= 202.5))
        sector = 0;
    else if ((a >= 67.5 && a <= 112.5) || (a >= 247.5 && a <= 292.5))
        sector = 1;
    else if ((a >= 22.5 && a <= 67.5) || (a >= 202.5 && a <= 247.5))
        sector = 2;
    static const Qt::CursorShape table[4][4] = {
        {Qt::SizeHorCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor},
        {Qt::SizeVerCursor, Qt::SizeHorCursor, Qt::SizeFDiagCursor, Qt::SizeBDiagCursor},
        {Qt::SizeBDiagCursor, Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeHorCursor},
        {Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeVerCursor}};
    switch (mode)
    {
    case ResizeModeHorizontal:
    case ResizeModeVertical:
    case ResizeModeRisingDiagonal:
    case ResizeModeFallingDiagonal:
        // The row is the mode counted from the horizontal one, so the four modes must stay
        // consecutive and in the table's order. A vertical handle at 90 degrees reads row 1,
        // sector 1: the horizontal cursor.
        return table[mode - ResizeModeHorizontal][sector];
    case ResizeModeAll:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

QRectF ResizeItem::boundingRect() const
{
    return m_rect;
}

void ResizeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    painter->drawEllipse(m_rect);
}

int ResizeItem::type() const
{
    return Type;
}
