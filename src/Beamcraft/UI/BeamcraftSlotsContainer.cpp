/*
 * Lets the user reorder the slot rows by drag and drop. The drag handlers first ask Accepts, which
 * wants this list's MIME type and one of its own rows as the source. Entering disables the rows,
 * moving marks the place where the row would land, and a drop ends in MoveItem, which keeps the
 * layout and the base's item list in the same order. OnExitDragAndDropMode enables the rows again
 * and takes the marks away. Focus given to the list goes on to the selected row.
 */
#include "Beamcraft/UI/BeamcraftSlotsContainer.h"

#include "Beamcraft/UI/BeamcraftSlotWidget.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QLayoutItem>
#include <QMimeData>
#include <QVBoxLayout>

using Beamcraft::BeamcraftSlotWidget;

namespace
{
const QString insertAbove = QStringLiteral("visualizeDragAndDropInsertAbove");
const QString insertBelow = QStringLiteral("visualizeDragAndDropInsertBelow");
const QString insertAsWas = QStringLiteral("visualizeDragAndDropInsertAsWas");
// How far up from the widget under the pointer its row is looked for.
constexpr int rowSearchLevels = 5;

BeamcraftSlotsContainer::DragSourceLookup& Lookup()
{
    // Built at the first call, so it does not depend on the initialisation order of static
    // objects; all lists share it.
    static BeamcraftSlotsContainer::DragSourceLookup lookup;
    return lookup;
}
} // namespace

void BeamcraftSlotsContainer::SetDragSourceLookup(DragSourceLookup lookup)
{
    Lookup() = std::move(lookup);
}

bool BeamcraftSlotsContainer::IsOwnDrag(const QDropEvent* event) const
{
    // Qt gives a null source for a drag from another application, so without a lookup such a drag
    // is refused below.
    const QObject* source = Lookup() ? Lookup()(event) : event->source();
    return source && source->parent() == this;
}

BeamcraftSlotsContainer::BeamcraftSlotsContainer(QWidget* parent) : DragAndDropContainer(parent)
{
    // The list watches itself: NoFocus keeps Tab and clicks away, but setFocus() still brings a
    // FocusIn to eventFilter.
    installEventFilter(this);
    // The selected row's controls are the list's stop for Tab; a focus
    // given to the list goes to that row.
    setFocusPolicy(Qt::NoFocus);
    // Tab makes one stop in the list, at the selected slot; Up and Down move
    // between the slots, whose rows take no focus of their own.
    setProperty("rowsWalkedByArrows", true);
}

QVector<BeamcraftSlotWidget*> BeamcraftSlotsContainer::Rows() const
{
    QVector<BeamcraftSlotWidget*> rows;
    for (DragAndDropItem* item : GetItems())
    {
        if (auto* row = qobject_cast<BeamcraftSlotWidget*>(item))
            rows.append(row);
    }
    return rows;
}

bool BeamcraftSlotsContainer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::FocusIn)
    {
        for (BeamcraftSlotWidget* row : Rows())
        {
            if (row->IsSelected())
                row->setFocus(Qt::OtherFocusReason);
        }
    }
    return DragAndDropContainer::eventFilter(watched, event);
}

bool BeamcraftSlotsContainer::Accepts(const QDropEvent* event) const
{
    return event->mimeData() && event->mimeData()->hasFormat(GetMimeType()) && IsOwnDrag(event);
}

void BeamcraftSlotsContainer::dragEnterEvent(QDragEnterEvent* event)
{
    if (Accepts(event))
    {
        for (BeamcraftSlotWidget* row : Rows())
        {
            row->setEnabled(false);
            row->Update();
        }
    }
    dragMoveEvent(event);
}

void BeamcraftSlotsContainer::dragMoveEvent(QDragMoveEvent* event)
{
    if (!Accepts(event))
    {
        event->ignore();
        return;
    }
    // Old marks go first, so that at most one row shows where the drop would land.
    ClearHoverStyles();
    event->acceptProposedAction();
    QWidget* child = childAt(event->pos());
    if (!child)
    {
        const QVector<BeamcraftSlotWidget*> rows = Rows();
        if (!rows.isEmpty())
            rows.last()->SetDragAndDropStyle(insertBelow);
        return;
    }
    BeamcraftSlotWidget* row = GetDragAndDropItem(child, rowSearchLevels);
    if (!row)
        return;
    const int source = GetIndexFromMimeData(event->mimeData());
    const int target = row->GetIndex();
    if (target == 0)
    {
        event->ignore();
        return;
    }
    // The marks follow MoveItem, which takes the row out before putting it back: row 4 dropped on
    // row 2 lands above it, while row 2 dropped on row 5 lands below it, as the old row 5 has
    // moved up to 4 by then.
    if (target < source)
        row->SetDragAndDropStyle(insertAbove);
    else if (target == source)
        row->SetDragAndDropStyle(insertAsWas);
    else
        row->SetDragAndDropStyle(insertBelow);
}

void BeamcraftSlotsContainer::dropEvent(QDropEvent* event)
{
    if (!Accepts(event))
    {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const int source = GetIndexFromMimeData(event->mimeData());
    QWidget* child = childAt(event->pos());
    if (!child)
    {
        // A drop where no child widget lies moves the row to the end, the place dragMoveEvent
        // marks for it.
        MoveItem(source, GetItems().size() - 1);
        return;
    }
    BeamcraftSlotWidget* row = GetDragAndDropItem(child, rowSearchLevels);
    if (!row || row->GetIndex() == 0)
        return;
    MoveItem(source, row->GetIndex());
}

BeamcraftSlotWidget* BeamcraftSlotsContainer::GetDragAndDropItem(QWidget* widget, int levels)
{
    for (int level = 0; widget && level < levels; ++level, widget = widget->parentWidget())
    {
        // The names must be equal, so a class derived from the row would not match; the match is
        // what allows the static_cast.
        if (qstrcmp(widget->metaObject()->className(), BeamcraftSlotWidget::staticMetaObject.className()) == 0)
            return static_cast<BeamcraftSlotWidget*>(widget);
    }
    return nullptr;
}

void BeamcraftSlotsContainer::MoveItem(int indexFrom, int indexTo)
{
    QVBoxLayout* layout = GetLayout();
    const int count = GetItems().size();
    if (indexFrom < 0 || indexFrom >= count || indexTo < 0 || indexTo >= count)
        return;
    // takeAt hands over the layout item without deleting it, and insertItem gives it back to the
    // layout.
    QLayoutItem* item = layout->takeAt(indexFrom);
    layout->insertItem(indexTo, item);
    MoveListEntry(indexFrom, indexTo);
    UpdateIndices();
    // The list and the numbers are already in the new order here, so a receiver sees the result of
    // the move, and the entry at indexTo below is the moved row.
    emit MovedItem(indexFrom, indexTo);
    if (auto* row = qobject_cast<BeamcraftSlotWidget*>(GetItems().at(indexTo)))
        row->SetSelected(true, true);
}

QString BeamcraftSlotsContainer::GetMimeType() const
{
    return QStringLiteral("application/x-beamcraft-slot");
}

void BeamcraftSlotsContainer::ClearHoverStyles()
{
    for (BeamcraftSlotWidget* row : Rows())
        row->SetDragAndDropStyle(QString());
}

void BeamcraftSlotsContainer::OnItemDestroyed(int) {}

void BeamcraftSlotsContainer::OnExitDragAndDropMode()
{
    ClearHoverStyles();
    for (BeamcraftSlotWidget* row : Rows())
    {
        row->setEnabled(true);
        row->Update();
    }
}
