#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/PolygonProfileItem.h"

class TriangularPlane;

// The profile-view item of a triangular plane: the triangle projected on
// the venue's x/z plane (scene x is venue x, scene y is venue z). Dragging
// it or Up and Down lift the plane's origin, and with it the triangle; one
// handle per corner sets that corner's height. The corner-1 handle lifts
// the origin and keeps corners 2 and 3 where they are, one undo step for
// both changes.
class TriangularPlaneProfileItem : public PolygonProfileItem
{
public:
    enum
    {
        // The number of the quadrangular plane's profile item.
        Type = VenueItemType::TrapezoidalPlaneProfile
    };

    TriangularPlaneProfileItem(TriangularPlane& plane, QGraphicsItem* parent);
    ~TriangularPlaneProfileItem() override;

    QList<ResizeItem*> GetHighlightedElementItems(ItemElement element) const override;
    void SetSubItemToolTips() override;
    RoomObject* GetRoomObject() const override;
    void OnSceneChanged(QGraphicsScene* scene) override;
    void ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position) override;
    void ProcessBeginGeometryChange() override;
    void ProcessEndGeometryChange() override;
    ItemChangeOp GetChangeOpFromResizeItem(const ResizeItem& handle) const override;

    int type() const override;

    // Puts each corner handle on its corner.
    void SetSubItemPositionsToGeometry() override;
    // Null until the item's handles are made (EnsureSubItems).
    ResizeItem* GetCornerItem(int corner) const;

protected:
    void CreateSubItems() override;
    QList<Point> GetCorners() const override;
    void Lift(double dz) override;

private:
    TriangularPlane& m_plane;
    Point m_originBefore;
    QList<Point> m_pointsBefore;
    ResizeItem* m_corner2Item = nullptr;
    ResizeItem* m_corner3Item = nullptr;
    ResizeItem* m_corner1Item = nullptr;
};
