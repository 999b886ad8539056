/*
 * Keeps a vertical layout and an item list in the same order and turns drops into inserts. A drop
 * reads the text from the payload, builds a new item and inserts it; after a move the source item
 * emits Destroy with its index, which leads to RemoveItem. The items are renumbered after an
 * insert and after a removal, so the index the source emits still points at it once the copy is
 * in.
 */
#include "Utility/UI/DragAndDropList/DragAndDropContainer.h"

#include "Utility/UI/DragAndDropList/DragAndDropItem.h"
#include "Utility/UI/UiUtilities.h"

#include <QDataStream>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>
#include <QVariant>

namespace
{
const char* const hoverProperty = "dragAndDropStyle";
const QString insertAbove = QStringLiteral("visualizeDragAndDropInsertAbove");
const QString insertBelow = QStringLiteral("visualizeDragAndDropInsertBelow");
const QString insertAsWas = QStringLiteral("visualizeDragAndDropInsertAsWas");

// The payload's text and index; index 0 when there is none.
void ReadPayload(const QByteArray& payload, QString* text, qint32* index)
{
    // The read order mirrors DragAndDropItem::GetDragObject, which writes the text and then the
    // index as a qint32.
    QDataStream stream(payload);
    QString readText;
    qint32 readIndex = 0;
    stream >> readText >> readIndex;
    if (stream.status() != QDataStream::Ok)
        readIndex = 0;
    if (text)
        *text = readText;
    if (index)
        *index = readIndex;
}
} // namespace

DragAndDropContainer::DragAndDropContainer(QWidget* parent) : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setAlignment(Qt::AlignTop);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
    setAcceptDrops(true);
}

void DragAndDropContainer::InsertItem(int position, DragAndDropItem* item)
{
    if (!item)
        return;
    // Positions outside the list go to the nearest end: -1 becomes 0, and 9 in a list of 3 becomes
    // 3.
    position = qBound(0, position, m_items.size());
    // The layout also makes this container the item's parent, which IsOwnDrag relies on.
    m_layout->insertWidget(position, item);
    m_items.insert(position, item);
    UpdateIndices();
    connect(item, &DragAndDropItem::Destroy, this, &DragAndDropContainer::OnItemDestroyed);
    connect(item, &DragAndDropItem::ExitDragAndDropMode, this, &DragAndDropContainer::OnExitDragAndDropMode);
}

void DragAndDropContainer::UpdateIndices()
{
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i]->SetIndex(i);
}

void DragAndDropContainer::RemoveItem(DragAndDropItem* item)
{
    const int index = m_items.indexOf(item);
    if (index < 0)
        return;
    m_items.remove(index);
    m_layout->removeWidget(item);
    // The deletion waits for the event loop, so the item is hidden now to leave the view at once.
    item->hide();
    item->deleteLater();
    UpdateIndices();
}

void DragAndDropContainer::OnItemDestroyed(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    DragAndDropItem* item = m_items.at(index);
    // The item lives on for a while and emits ExitDragAndDropMode right after Destroy. Cutting
    // both links first keeps a removed item from calling back.
    disconnect(item, &DragAndDropItem::Destroy, this, &DragAndDropContainer::OnItemDestroyed);
    disconnect(item, &DragAndDropItem::ExitDragAndDropMode, this, &DragAndDropContainer::OnExitDragAndDropMode);
    RemoveItem(item);
}

void DragAndDropContainer::OnExitDragAndDropMode() {}

void DragAndDropContainer::Clear()
{
    while (!m_items.isEmpty())
        RemoveItem(m_items.first());
}

// Neither the layout nor the items' indices follow this move, so the caller has to bring both into
// line.
void DragAndDropContainer::MoveListEntry(int from, int to)
{
    if (from < 0 || to < 0 || from >= m_items.size() || to >= m_items.size())
        return;
    m_items.move(from, to);
}

QVector<DragAndDropItem*> DragAndDropContainer::GetItems() const
{
    return m_items;
}

QVBoxLayout* DragAndDropContainer::GetLayout() const
{
    return m_layout;
}

// Must equal the string from the items' own GetMimeType, or their drags are ignored here.
QString DragAndDropContainer::GetMimeType() const
{
    return QStringLiteral("application/x-DragAndDropItem");
}

void DragAndDropContainer::CreateItemFromMimeData(int position, const QMimeData* mime)
{
    QString text;
    ReadPayload(mime->data(GetMimeType()), &text, nullptr);
    // The index passed here lasts only until InsertItem, which renumbers the whole list.
    auto* item = new DragAndDropItem(position, this);
    item->setText(text);
    InsertItem(position, item);
}

int DragAndDropContainer::GetIndexFromMimeData(const QMimeData* mime) const
{
    qint32 index = 0;
    ReadPayload(mime->data(GetMimeType()), nullptr, &index);
    return index;
}

void DragAndDropContainer::ClearHoverStyles()
{
    for (DragAndDropItem* item : qAsConst(m_items))
        SetClass(item, QString());
}

// Qt does not apply style sheet rules again when a dynamic property changes, hence the restyle.
void DragAndDropContainer::SetClass(QWidget* widget, const QString& styleClass)
{
    widget->setProperty(hoverProperty, styleClass);
    UiUtilities::Restyle(widget);
}

// A QWidget subclass shows its style sheet background only if it draws PE_Widget itself.
void DragAndDropContainer::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

DragAndDropItem* DragAndDropContainer::ItemAt(const QPoint& position) const
{
    // childAt returns the deepest child, so the loop climbs to the one directly in this container.
    // The result is null between or below the items.
    QWidget* child = childAt(position);
    while (child && child->parentWidget() != this)
        child = child->parentWidget();
    auto* item = qobject_cast<DragAndDropItem*>(child);
    return m_items.contains(item) ? item : nullptr;
}

bool DragAndDropContainer::IsOwnDrag(const QDropEvent* event) const
{
    // The source is null for a drag from another application, which therefore counts as foreign.
    const QObject* source = event->source();
    return source && source->parent() == this;
}

void DragAndDropContainer::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void DragAndDropContainer::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasFormat(GetMimeType()))
    {
        event->ignore();
        return;
    }
    ClearHoverStyles();
    const int sourceIndex = GetIndexFromMimeData(event->mimeData());
    event->acceptProposedAction();
    DragAndDropItem* hovered = ItemAt(event->pos());
    if (!hovered)
    {
        if (!m_items.isEmpty())
            SetClass(m_items.last(), insertBelow);
        return;
    }
    // For an own item from index 2, the mark is below when over index 4, above when over index 0,
    // and as-was over index 2. A foreign item's index says nothing about this list, so its mark
    // goes below.
    const int hoveredIndex = hovered->GetIndex();
    if (!IsOwnDrag(event) || hoveredIndex > sourceIndex)
        SetClass(hovered, insertBelow);
    else if (hoveredIndex < sourceIndex)
        SetClass(hovered, insertAbove);
    else
        SetClass(hovered, insertAsWas);
}

void DragAndDropContainer::dragLeaveEvent(QDragLeaveEvent*)
{
    ClearHoverStyles();
}

void DragAndDropContainer::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(GetMimeType()))
    {
        event->ignore();
        return;
    }
    const int sourceIndex = GetIndexFromMimeData(event->mimeData());
    // The accepted action is what exec returns in the source item: a move makes it remove itself,
    // a copy leaves it in place.
    event->acceptProposedAction();
    DragAndDropItem* hovered = ItemAt(event->pos());
    if (!hovered)
    {
        CreateItemFromMimeData(m_items.size(), event->mimeData());
    }
    else
    {
        // In A, B, C, D, moving A (0) onto C (2) inserts at 3, giving A, B, C, A, D; removing the
        // source leaves B, C, A, D. Moving D (3) onto B (1) inserts at 1, the source becomes index
        // 4, and its removal leaves A, D, B, C.
        const int hoveredIndex = hovered->GetIndex();
        const bool above = hoveredIndex < sourceIndex && IsOwnDrag(event);
        CreateItemFromMimeData(above ? hoveredIndex : hoveredIndex + 1, event->mimeData());
    }
    ClearHoverStyles();
}
