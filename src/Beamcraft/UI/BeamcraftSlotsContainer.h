#pragma once

#include "Utility/UI/DragAndDropList/DragAndDropContainer.h"

#include <functional>

namespace Beamcraft
{
class BeamcraftSlotWidget;
}

// The Beamcraft dialog's list of slot rows, reordered by dragging a row.
// The bypass row (position 0) neither moves nor takes a drop; after a move
// every row is renumbered, MovedItem reports it and the moved row is
// selected again. Only drags of this list's own rows are taken. GUI thread
// only.
class BeamcraftSlotsContainer : public DragAndDropContainer
{
    Q_OBJECT

public:
    explicit BeamcraftSlotsContainer(QWidget* parent = nullptr);

    // The object a drag event comes from; empty: the event's own source.
    // A drop replayed by a test has no source of its own.
    using DragSourceLookup = std::function<QObject*(const QDropEvent*)>;
    static void SetDragSourceLookup(DragSourceLookup lookup);

    void MoveItem(int indexFrom, int indexTo);
    // The slot row holding the widget, testing it and at most levels - 1
    // of its parents; null when none.
    static Beamcraft::BeamcraftSlotWidget* GetDragAndDropItem(QWidget* widget, int levels);

    QString GetMimeType() const override;
    void ClearHoverStyles() override;

public slots:
    // Rows are never removed.
    void OnItemDestroyed(int index) override;
    void OnExitDragAndDropMode() override;

signals:
    void MovedItem(int indexFrom, int indexTo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // The drag comes from one of this list's rows.
    bool IsOwnDrag(const QDropEvent* event) const override;

private:
    bool Accepts(const QDropEvent* event) const;
    QVector<Beamcraft::BeamcraftSlotWidget*> Rows() const;
};
