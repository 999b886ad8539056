#pragma once

#include <QPoint>
#include <QPushButton>

class QDrag;

// A button-like entry of a DragAndDropContainer that the user drags onto
// another position. The payload under GetMimeType() is a QDataStream of
// the item's text (QString) and index (qint32).
class DragAndDropItem : public QPushButton
{
    Q_OBJECT

public:
    explicit DragAndDropItem(QWidget* parent = nullptr);
    DragAndDropItem(int index, QWidget* parent);

    int GetIndex() const;
    void SetIndex(int index);
    bool GetDragAndDropState() const;
    void SetDragAndDropState(bool dragging);
    QPoint GetMousePressPosition() const;
    void SetMousePressPosition(const QPoint& position);

    virtual QString GetMimeType() const;
    virtual QDrag* GetDragObject();
    // Runs the drag; after a move the item asks its container to remove
    // it (Destroy) and must not be used any more once control returns to
    // the event loop.
    virtual void StartDragAndDrop();

signals:
    void Destroy(int index);
    void IndexUpdated(int newIndex);
    void ExitDragAndDropMode();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    // The drag's own run; a test replaces it.
    virtual Qt::DropAction ExecuteDrag(QDrag* drag);

private:
    int m_index = 0;
    QPoint m_mousePressPosition;
    bool m_dragAndDropState = false;
};
