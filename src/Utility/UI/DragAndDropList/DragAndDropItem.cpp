/*
 * Turns a push button into a drag source: a press records its position, and a move far enough from
 * it starts a drag with the button's text and index. ExecuteDrag returns only when the drag has
 * ended, so a container that took the drop has by then inserted its copy and renumbered its items.
 * After a move the item asks for its own removal.
 */
#include "Utility/UI/DragAndDropList/DragAndDropItem.h"

#include <QByteArray>
#include <QDataStream>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>

namespace
{
// A press followed by a move of at most this many pixels (Manhattan
// distance) is still a click.
constexpr int dragStartDistance = 5;
} // namespace

DragAndDropItem::DragAndDropItem(QWidget* parent) : QPushButton(parent) {}

DragAndDropItem::DragAndDropItem(int index, QWidget* parent) : QPushButton(parent), m_index(index) {}

int DragAndDropItem::GetIndex() const
{
    return m_index;
}

void DragAndDropItem::SetIndex(int index)
{
    m_index = index;
    emit IndexUpdated(index);
}

bool DragAndDropItem::GetDragAndDropState() const
{
    return m_dragAndDropState;
}

void DragAndDropItem::SetDragAndDropState(bool dragging)
{
    m_dragAndDropState = dragging;
}

QPoint DragAndDropItem::GetMousePressPosition() const
{
    return m_mousePressPosition;
}

void DragAndDropItem::SetMousePressPosition(const QPoint& position)
{
    m_mousePressPosition = position;
}

QString DragAndDropItem::GetMimeType() const
{
    return QStringLiteral("application/x-DragAndDropItem");
}

QDrag* DragAndDropItem::GetDragObject()
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream << text() << static_cast<qint32>(m_index);
    auto* mime = new QMimeData();
    mime->setData(GetMimeType(), payload);
    // Plain text beside the payload lets targets that do not know the custom type, such as a text
    // field, take the drag.
    mime->setText(text());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    QPixmap pixmap(size());
    pixmap.fill(QColor(200, 200, 200));
    drag->setPixmap(pixmap);
    drag->setHotSpot(QPoint(0, 0));
    return drag;
}

Qt::DropAction DragAndDropItem::ExecuteDrag(QDrag* drag)
{
    return drag->exec(Qt::CopyAction | Qt::MoveAction);
}

void DragAndDropItem::StartDragAndDrop()
{
    // Set before the drag runs, so mouse moves that arrive meanwhile cannot start a second one.
    // After a move it stays set, as the item is about to go.
    m_dragAndDropState = true;
    QDrag* drag = GetDragObject();
    const Qt::DropAction action = ExecuteDrag(drag);
    // The container defers the deletion that Destroy asks for, so this
    // item is still alive for the rest of this function.
    if (action == Qt::MoveAction)
        emit Destroy(m_index);
    else
        m_dragAndDropState = false;
    emit ExitDragAndDropMode();
    drag->deleteLater();
}

void DragAndDropItem::mousePressEvent(QMouseEvent* event)
{
    QPushButton::mousePressEvent(event);
    m_mousePressPosition = event->pos();
}

void DragAndDropItem::mouseMoveEvent(QMouseEvent* event)
{
    QPushButton::mouseMoveEvent(event);
    // The distance is |dx| + |dy|: 3 and 2 pixels give 5, still a click, while 3 and 3 give 6 and
    // start the drag.
    if (!m_dragAndDropState && (event->pos() - m_mousePressPosition).manhattanLength() > dragStartDistance)
        StartDragAndDrop();
}
