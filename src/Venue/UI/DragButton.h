#pragma once

#include <QPoint>
#include <QPushButton>

class QDrag;

// An add button of the venue editor's tool panel: a click is a click, a
// press and a move of the left button alone beyond the platform's drag
// distance drags the element kind, the MIME id in the property
// "MIME_TYPE" with an empty payload, onto a 2D view (copy only).
class DragButton : public QPushButton
{
    Q_OBJECT

public:
    explicit DragButton(QWidget* parent = nullptr);

    void SetMimeId(const QString& mimeId);
    QString GetMimeId() const;

    // Whether a move to position with the buttons held starts a drag
    // pressed at start: the left button alone and a Manhattan distance
    // above startDistance.
    static bool IsDragStart(const QPoint& start, const QPoint& position, Qt::MouseButtons buttons, int startDistance);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    // The drag's own run with the actions it offers, returning when it
    // ends; a test replaces it.
    virtual Qt::DropAction ExecuteDrag(QDrag* drag, Qt::DropActions actions);

private:
    QPoint m_dragStartPosition;
};
