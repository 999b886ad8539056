/*
 * Tells a click from a drag: a left press records its position, and later moves are measured
 * against it until one starts a copy-only drag that carries the MIME id.
 */
#include "Venue/UI/DragButton.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

namespace
{
const char* const MimeProperty = "MIME_TYPE";
constexpr int DragPixmapSize = 48;
} // namespace

DragButton::DragButton(QWidget* parent) : QPushButton(parent) {}

void DragButton::SetMimeId(const QString& mimeId)
{
    setProperty(MimeProperty, mimeId);
}

QString DragButton::GetMimeId() const
{
    return property(MimeProperty).toString();
}

bool DragButton::IsDragStart(const QPoint& start, const QPoint& position, Qt::MouseButtons buttons, int startDistance)
{
    // Comparing for equality rules out a second held button. With a startDistance of 10, a move by
    // (6, 4) sums to 10 and starts nothing, while (6, 5) sums to 11 and does.
    return buttons == Qt::LeftButton && (position - start).manhattanLength() > startDistance;
}

void DragButton::mousePressEvent(QMouseEvent* event)
{
    QPushButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_dragStartPosition = event->localPos().toPoint();
}

void DragButton::mouseMoveEvent(QMouseEvent* event)
{
    QPushButton::mouseMoveEvent(event);
    if (!IsDragStart(
            m_dragStartPosition, event->localPos().toPoint(), event->buttons(), QApplication::startDragDistance()))
        return;
    auto* drag = new QDrag(this);
    auto* mimeData = new QMimeData();
    mimeData->setData(GetMimeId(), QByteArray());
    drag->setMimeData(mimeData);
    drag->setPixmap(icon().pixmap(DragPixmapSize, DragPixmapSize, QIcon::Normal, QIcon::Off));
    // Returns once the drag has ended, so the button is released only after that.
    ExecuteDrag(drag, Qt::CopyAction);
    drag->deleteLater();
    // The drag is not also a click.
    setDown(false);
}

Qt::DropAction DragButton::ExecuteDrag(QDrag* drag, Qt::DropActions actions)
{
    return drag->exec(actions);
}
