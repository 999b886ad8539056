#pragma once

#include <QVector>
#include <QWidget>

class DragAndDropItem;
class QMimeData;
class QVBoxLayout;

// A vertical list of DragAndDropItems that the user reorders by dragging.
// The hovered item shows where the dragged one would land; a drop inserts
// a copy there and the source item then removes itself. Items removed are
// deleted later, from the event loop, because the source item asks for its
// removal from inside its own drag.
class DragAndDropContainer : public QWidget
{
    Q_OBJECT

public:
    explicit DragAndDropContainer(QWidget* parent = nullptr);

    void InsertItem(int position, DragAndDropItem* item);
    void UpdateIndices();
    void RemoveItem(DragAndDropItem* item);
    void Clear();
    QVector<DragAndDropItem*> GetItems() const;
    QVBoxLayout* GetLayout() const;

    virtual QString GetMimeType() const;
    virtual void CreateItemFromMimeData(int position, const QMimeData* mime);
    virtual int GetIndexFromMimeData(const QMimeData* mime) const;
    virtual void ClearHoverStyles();

    static void SetClass(QWidget* widget, const QString& styleClass);

public slots:
    virtual void OnItemDestroyed(int index);
    virtual void OnExitDragAndDropMode();

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // True when the drag started from one of this container's items.
    virtual bool IsOwnDrag(const QDropEvent* event) const;
    // Moves the item list's entry (not the layout's) from one position to
    // another.
    void MoveListEntry(int from, int to);

private:
    DragAndDropItem* ItemAt(const QPoint& position) const;

    QVBoxLayout* m_layout = nullptr;
    QVector<DragAndDropItem*> m_items;
};
