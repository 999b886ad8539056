#pragma once

#include "Venue/UI/SnappingPlaneItem.h"

#include <QTransform>

class CircularPlane;

// The top-view item of an arc-segment plane: the ring segment between its
// inner and outer elliptical arc, in the plane's parent frame (the item
// stays at (0, 0) of its parent item). Handles on the ends of the four
// radii move inner and outer radius of their axis together, or with Alt
// only the grabbed one; the two span handles turn the segment's ends about
// its centre angle, or with Alt one end alone.
class CircularPlaneItem : public SnappingPlaneItem
{
    Q_OBJECT

public:
    enum
    {
        Type = VenueItemType::CircularPlane
    };

    CircularPlaneItem(CircularPlane& plane, QGraphicsItem* parent);
    ~CircularPlaneItem() override;

    QList<ResizeItem*> GetHighlightedElementItems(ItemElement element) const override;
    void SetSubItemToolTips() override;
    void DisplayObjectGeometry() override;
    void ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position) override;
    ItemChangeOp GetChangeOpFromResizeItem(const ResizeItem& handle) const override;
    ResizeItem* GetResizeItem(ResizeItem::ResizeItemType type) const override;
    bool GetRoomObjectPointFromResizeItem(const ResizeItem& handle, Point& point) const override;
    void AdjustRotationItemPosition() override;
    void UpdateResizeItemCursorsToAngle(double angle) override;
    // Places the two span handles in the middle of the segment's ends.
    virtual void AdjustEdgeCenterItemPositions();

    int type() const override;

    // The handles by their role; null until the item's handles are made
    // (EnsureSubItems).
    ResizeItem* GetOuterRadiusBItem() const { return m_outerRadiusBItem; }
    ResizeItem* GetOuterRadiusAItem() const { return m_outerRadiusAItem; }
    ResizeItem* GetInnerRadiusBItem() const { return m_innerRadiusBItem; }
    ResizeItem* GetInnerRadiusAItem() const { return m_innerRadiusAItem; }
    ResizeItem* GetSpanItem() const { return m_spanItem; }
    ResizeItem* GetStartSpanItem() const { return m_startSpanItem; }

    QPainterPath CreateShape() const override;
    void SetSubItemPositionsToGeometry() override;
    // Where a handle dragged to position (scene metres) may go; reads the
    // Alt key.
    QPointF CalculateItemPosition(const ResizeItem& handle, const QPointF& position);
    // The same with the keyboard modifiers given.
    QPointF CalculateItemPosition(const ResizeItem& handle, const QPointF& position, Qt::KeyboardModifiers modifiers);
    // Applies the move of a handle from previous (scene metres) to where it
    // stands now to the plane.
    void MoveRelatedItems(const ResizeItem& handle, const QPointF& previous);

protected:
    void CreateSubItems() override;
    void BeginShapeChange() override;
    void AppendShapeCommands(ItemChangeOp op, EditorCommand::Home home, QList<QUndoCommand*>& commands) override;

private:
    CircularPlane& m_plane;
    ResizeItem* m_outerRadiusBItem = nullptr;
    ResizeItem* m_outerRadiusAItem = nullptr;
    ResizeItem* m_innerRadiusBItem = nullptr;
    ResizeItem* m_innerRadiusAItem = nullptr;
    ResizeItem* m_spanItem = nullptr;
    ResizeItem* m_startSpanItem = nullptr;
    QTransform m_rotationTransform;
    QTransform m_inverseRotationTransform;
    bool m_linkedRadii = false;
    double m_oldSpanAngle = 0.0;
    double m_oldStartSpanAngle = 0.0;
    double m_oldInnerRadiusA = 0.0;
    double m_oldOuterRadiusA = 0.0;
    double m_oldInnerRadiusB = 0.0;
    double m_oldOuterRadiusB = 0.0;
};
