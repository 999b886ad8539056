#pragma once

#include "Venue/UI/SnappingPlaneItem.h"

class EllipsoidalPlane;

// The top-view item of a superelliptic plane: the ring segment between its
// inner (lower) and outer (upper) superelliptic arc, in the plane's parent
// frame. Its four handles sit on the corners P1 to P4: P3 and P4 (at the
// start angle) set the outer and inner semi-axis A, P1 and P2 (at the end
// angle) the inner and outer semi-axis of the axis they lie on for a
// quarter, half or full ring. Moved planes snap corner to corner and take
// over their neighbour's heights there.
class EllipsoidalPlaneItem : public SnappingPlaneItem
{
    Q_OBJECT

public:
    enum
    {
        Type = VenueItemType::EllipsoidalPlane
    };

    EllipsoidalPlaneItem(EllipsoidalPlane& plane, QGraphicsItem* parent);
    ~EllipsoidalPlaneItem() override;

    QList<ResizeItem*> GetHighlightedElementItems(ItemElement element) const override;
    void SetSubItemToolTips() override;
    void ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position) override;
    ItemChangeOp GetChangeOpFromResizeItem(const ResizeItem& handle) const override;
    ResizeItem* GetResizeItem(ResizeItem::ResizeItemType type) const override;
    bool GetRoomObjectPointFromResizeItem(const ResizeItem& handle, Point& point) const override;
    void AdjustRotationItemPosition() override;
    int type() const override;

    QPainterPath CreateShape() const override;
    void SetSubItemPositionsToGeometry() override;

protected:
    void CreateSubItems() override;
    void BeginShapeChange() override;
    void AppendShapeCommands(ItemChangeOp op, EditorCommand::Home home, QList<QUndoCommand*>& commands) override;

private:
    EllipsoidalPlane& m_plane;
    ResizeItem* m_p1Item = nullptr;
    ResizeItem* m_p2Item = nullptr;
    ResizeItem* m_p4Item = nullptr;
    ResizeItem* m_p3Item = nullptr;
    double m_oldInnerA = 0.0;
    double m_oldInnerB = 0.0;
    double m_oldOuterA = 0.0;
    double m_oldOuterB = 0.0;
    // The edge heights at the start of a change, which a snapping drag
    // takes over from the neighbour.
    double m_oldInnerZ = 0.0;
    double m_oldOuterZ = 0.0;
};
