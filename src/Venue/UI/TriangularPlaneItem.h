#pragma once

#include "Venue/UI/SnappingPlaneItem.h"

class TriangularPlane;

// The top-view item of a triangular plane: the triangle through its three
// corners in the plane's parent frame. The handle "P2" or "P3" moves its
// corner in x and y; "P1 (P0)" moves the plane's origin and with it
// corner 1, while corners 2 and 3 stay where they are: one undo step of
// the move and the reshaping. The rotation handle stands 1.5 m beyond the
// farther corner's distance, in the direction of the plane's rotation.
class TriangularPlaneItem : public SnappingPlaneItem
{
    Q_OBJECT

public:
    enum
    {
        // The number of the quadrangular plane's top-view item.
        Type = VenueItemType::TrapezoidalPlane
    };

    TriangularPlaneItem(TriangularPlane& plane, QGraphicsItem* parent);
    ~TriangularPlaneItem() override;

    QList<ResizeItem*> GetHighlightedElementItems(ItemElement element) const override;
    void SetSubItemToolTips() override;
    void ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position) override;
    void ProcessEndGeometryChange() override;
    ItemChangeOp GetChangeOpFromResizeItem(const ResizeItem& handle) const override;
    ResizeItem* GetResizeItem(ResizeItem::ResizeItemType type) const override;
    bool GetRoomObjectPointFromResizeItem(const ResizeItem& handle, Point& point) const override;
    void AdjustRotationItemPosition() override;
    QPainterPath CreateShape() const override;
    void SetSubItemPositionsToGeometry() override;
    int type() const override;

    // The corners (plane frame) after dragging the P2 or P3 handle to
    // position (parent frame, metres); unchanged for any other handle.
    QList<Point> CalculatePointsFromItemMovement(const ResizeItem& handle, const QPointF& position) const;
    // Null until the item's handles are made (EnsureSubItems).
    ResizeItem* GetP1Item() const { return m_p1Item; }
    ResizeItem* GetP2Item() const { return m_p2Item; }
    ResizeItem* GetP3Item() const { return m_p3Item; }

protected:
    void CreateSubItems() override;
    void BeginShapeChange() override;

private:
    // The corners in the parent frame.
    QList<Point> ParentCorners() const;
    // Moves the origin so that corner 1 lands at position (x, y), corners
    // 2 and 3 staying where they are in the parent frame.
    void MoveFirstCorner(const QPointF& position);

    TriangularPlane& m_plane;
    QList<Point> m_pointsBefore;
    ResizeItem* m_p2Item = nullptr;
    ResizeItem* m_p3Item = nullptr;
    ResizeItem* m_p1Item = nullptr;
};
