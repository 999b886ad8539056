#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/QuadrangularRoomObjectItem.h"

#include <QTransform>

class Cuboid;

// The top-view item of a box: its footprint as a turned rectangle in the
// box's parent frame (the item stays at (0, 0) of its parent item). A
// corner handle moves that corner, an edge-centre handle that side, while
// the opposite corner or side stays; boxes never snap.
class CuboidItem : public QuadrangularRoomObjectItem
{
    Q_OBJECT

public:
    enum
    {
        Type = VenueItemType::Cuboid
    };

    CuboidItem(Cuboid& cuboid, QGraphicsItem* parent);
    ~CuboidItem() override;

    void ProcessMouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void ProcessKeyPressEvent(QKeyEvent* event) override;
    void DisplayObjectGeometry() override;
    void ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position) override;
    void ProcessBeginGeometryChange() override;
    void ProcessEndGeometryChange() override;
    ItemChangeOp GetChangeOpFromResizeItem(const ResizeItem& handle) const override;
    void AdjustRotationItemPosition() override;
    int type() const override;

    // The origin (parent frame), width and length (metres) after dragging
    // handle to position; the arguments come in as the box's current ones.
    void CalculateGeometryFromItemMovement(
        const ResizeItem& handle, const QPointF& position, Point& origin, double& width, double& length) const;

private:
    void SetSubItemPositionsToGeometry();
    QPointF Unrotated(ResizeItem::ResizeItemType type) const;

    Cuboid& m_cuboid;
    QTransform m_rotation;
    QTransform m_inverseRotation;
    Point m_originBefore;
    double m_rotationBefore = 0.0;
    double m_widthBefore = 0.0;
    double m_lengthBefore = 0.0;
};
