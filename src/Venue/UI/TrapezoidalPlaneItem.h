#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/QuadrangularRoomObjectItem.h"

#include <QList>
#include <QTransform>

#include <memory>

class SnapToElementExtension;
class TrapezoidalPlane;

// The top-view item of a quadrangular plane. The item itself stays at
// (0, 0) of its parent item: outline and handles lie in the plane's parent
// frame (the venue, or the group's frame inside a group). The corner
// handles move a corner along its edge, the front- and back-centre handles
// a whole edge along the depth, the side-centre handles a whole side;
// without Alt the opposite end or side moves the other way by the same
// amount.
class TrapezoidalPlaneItem : public QuadrangularRoomObjectItem
{
public:
    enum
    {
        Type = VenueItemType::TrapezoidalPlane
    };

    TrapezoidalPlaneItem(TrapezoidalPlane& plane, QGraphicsItem* parent);
    ~TrapezoidalPlaneItem() override;

    QList<ResizeItem*> GetHighlightedElementItems(ItemElement element) const override;
    void SetSubItemToolTips() override;
    void ProcessMouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void ProcessMouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void ProcessKeyPressEvent(QKeyEvent* event) override;
    void DisplayObjectGeometry() override;
    void ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position) override;
    void ProcessBeginGeometryChange() override;
    void ProcessEndGeometryChange() override;
    ItemChangeOp GetChangeOpFromResizeItem(const ResizeItem& handle) const override;
    bool GetRoomObjectPointFromResizeItem(const ResizeItem& handle, Point& point) const override;
    void AdjustRotationItemPosition() override;
    int type() const override;

    // The corners (plane frame) after dragging handle to position (parent
    // frame, metres); the current corners for a refused drag.
    QList<Point> CalculatePointsFromItemMovement(const ResizeItem& handle, const QPointF& position) const;
    // A side drag to length h, kept from giving an edge a negative length.
    double GetConstrainedHeight(double height) const;
    void SetSymmetricResize(bool symmetric);

private:
    void SetSubItemPositionsToGeometry();
    QPointF Unrotated(ResizeItem::ResizeItemType type) const;

    TrapezoidalPlane& m_plane;
    std::unique_ptr<SnapToElementExtension> m_snap;
    QTransform m_rotation;
    QTransform m_inverseRotation;
    bool m_symmetricResize = false;
    // A corner drag the restriction refused: the rest of the drag does
    // nothing, so the user is told once.
    bool m_cornerDragRefused = false;
    Point m_originBefore;
    QList<Point> m_pointsBefore;
    double m_rotationBefore = 0.0;
};
