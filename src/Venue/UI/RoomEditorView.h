#pragma once

#include "Venue/UI/AbstractRoomObjectView.h"

// The top view of the venue page: scene (x, y) is venue (x, y). Adds the
// dotted guides of selected early-reflections planes and the Alt key that
// switches corner snapping on while one element is selected.
class RoomEditorView : public AbstractRoomObjectView
{
    Q_OBJECT

public:
    explicit RoomEditorView(QWidget* parent = nullptr);

    // The scene follows the venue again (each time the page is shown).
    void Reset();
    virtual void ShowMarkups(QPainter* painter, const QRectF& exposed);

public slots:
    void OnResetNeeded() override;

protected:
    QGraphicsItem* CreateRoomObjectItem(RoomObject* element) override;
    Point GetDroppedRoomObjectOrigin(const QDropEvent& event) const override;
    void UpdateRoomGeometry() override;
    void ShowMoveOrigin(QPainter* painter) override;
    void ClearMultiSelection() override;
    void MultiSelectionChanged(QList<RoomObject*> elements) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& exposed) override;
};
