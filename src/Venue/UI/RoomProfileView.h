#pragma once

#include "Venue/UI/AbstractRoomObjectView.h"

// The profile view of the venue page: scene (x, y) is venue (x, z).
class RoomProfileView : public AbstractRoomObjectView
{
    Q_OBJECT

public:
    explicit RoomProfileView(QWidget* parent = nullptr);

    // Sets the scene rectangle to the venue's side extent.
    void Reset();
    void SetDefaultView() override;

public slots:
    void OnResetNeeded() override;

protected:
    QGraphicsItem* CreateRoomObjectItem(RoomObject* element) override;
    Point GetDroppedRoomObjectOrigin(const QDropEvent& event) const override;
    void UpdateRoomGeometry() override;
    void ShowMoveOrigin(QPainter* painter) override;
    void ClearMultiSelection() override;
    void MultiSelectionChanged(QList<RoomObject*> elements) override;
};
