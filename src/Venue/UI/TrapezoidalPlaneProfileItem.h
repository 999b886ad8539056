#pragma once

#include "Venue/UI/PolygonProfileItem.h"

class TrapezoidalPlane;

// The profile-view item of a quadrangular plane: its outline projected on
// the venue's x/z plane (scene x is venue x, scene y is venue z). Dragging
// it or Up and Down move both edge heights; the handles "Zf" and "Zb" set
// the height of the front and of the back edge. It changes nothing else.
class TrapezoidalPlaneProfileItem : public PolygonProfileItem
{
public:
    enum
    {
        Type = VenueItemType::TrapezoidalPlaneProfile
    };

    TrapezoidalPlaneProfileItem(TrapezoidalPlane& plane, QGraphicsItem* parent);
    ~TrapezoidalPlaneProfileItem() override;

    QList<ResizeItem*> GetHighlightedElementItems(ItemElement element) const override;
    void SetSubItemToolTips() override;
    RoomObject* GetRoomObject() const override;
    void OnSceneChanged(QGraphicsScene* scene) override;
    void ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position) override;
    void ProcessBeginGeometryChange() override;
    void ProcessEndGeometryChange() override;
    ItemChangeOp GetChangeOpFromResizeItem(const ResizeItem& handle) const override;

    int type() const override;

    // Puts "Zf" above the middle of the front edge at the height of its
    // left corner, "Zb" likewise on the back edge.
    void SetSubItemPositionsToGeometry() override;
    // Null until the item's handles are made (EnsureSubItems).
    ResizeItem* GetFrontHeightItem() const { return m_frontItem; }
    ResizeItem* GetBackHeightItem() const { return m_backItem; }

protected:
    void CreateSubItems() override;
    QList<Point> GetCorners() const override;
    void Lift(double dz) override;

private:
    TrapezoidalPlane& m_plane;
    ResizeItem* m_frontItem = nullptr;
    ResizeItem* m_backItem = nullptr;
    double m_frontZBefore = 0.0;
    double m_backZBefore = 0.0;
};
