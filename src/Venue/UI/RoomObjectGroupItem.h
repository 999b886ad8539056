#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/RotateableRoomObjectItem.h"

#include <QHash>
#include <QRectF>
#include <QTransform>

#include <functional>
#include <memory>

class RoomObjectGroup;
class SnapToElementExtension;

// The top-view item of a group of venue elements (and of the venue's
// multiselection): one child item per member, of the member's own kind,
// drawn in the group's frame, which the item maps into its parent's by the
// group's scale, rotation and origin. The members cannot be selected on
// their own; the group is moved, rotated and, by its eight handles, scaled
// about its origin (never below 1 m a side). A group holding a group shows
// no resize handles.
class RoomObjectGroupItem : public RotateableRoomObjectItem
{
    Q_OBJECT

public:
    enum
    {
        Type = VenueItemType::Group
    };

    RoomObjectGroupItem(RoomObjectGroup& group, QGraphicsItem* parent);
    ~RoomObjectGroupItem() override;

    // The top-view item of an element of any kind (null for a kind without
    // one), a child of parent.
    static AbstractRoomObjectItem* CreateTopViewItem(RoomObject* element, QGraphicsItem* parent);

    QGraphicsItem* CreateRoomObjectItem(RoomObject* element);
    // Adds a member item for each element (for the multiselection): the
    // item own gives for an element (one of its own, not a group's, in
    // this item's scene) moves in as it is, one is made for each other.
    void CreateAndAddRoomObjectItems(
        const QList<RoomObject*>& elements, const QHash<const RoomObject*, AbstractRoomObjectItem*>& own = {});
    QList<AbstractRoomObjectItem*> GetSubRoomObjectsItems() const;
    bool HasSubRoomObjectsItems() const { return !m_members.isEmpty(); }
    // Deletes every member item, those of member groups first.
    void ClearSubRoomObjectsItems();
    // The same, but the member items release accepts (none of a group)
    // move out to the top level of the scene as they are; returns those.
    QList<AbstractRoomObjectItem*> ReleaseSubRoomObjectsItems(
        const std::function<bool(const AbstractRoomObjectItem&)>& release);
    void SetSubItemPositionsToGeometry();
    void AdjustEdgeCenterItemPositions();
    // The width and height (metres, unrotated) after dragging handle to
    // scenePos; they come in as the current ones.
    void CalculateGeometryFromItemMovement(
        const ResizeItem& handle, const QPointF& scenePos, double& width, double& height) const;
    QRectF GetGroupRect() const;

    void SetSubItemToolTips() override;
    void SetSubItemsVisible(bool visible) override;
    // The handles take the look's colour, whatever the group's element holds.
    void SetSubItemsColor(const QColor& color) override;
    // The members' looks set by either view's group items (GUI thread
    // only; the count only grows).
    static qint64 MemberLooksSet();
    // The members' geometries shown anew by either view's group items, as
    // they find their frame (GUI thread only; the count only grows).
    static qint64 MemberGeometriesShown();
    void ProcessMouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void ProcessMouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void ProcessKeyPressEvent(QKeyEvent* event) override;
    void DisplayObjectGeometry() override;
    void OnSceneChanged(QGraphicsScene* scene) override;
    void ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position) override;
    void ProcessBeginGeometryChange() override;
    void ProcessEndGeometryChange() override;
    ItemChangeOp GetChangeOpFromResizeItem(const ResizeItem& handle) const override;
    ResizeItem* GetResizeItem(ResizeItem::ResizeItemType type) const override;
    bool GetRoomObjectPointFromResizeItem(const ResizeItem& handle, Point& point) const override;
    void AdjustRotationItemPosition() override;

    int type() const override;
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void CreateSubItems() override;
    void PlaceSubItems() override;

private:
    // False when the element's kind has no item. The caller updates the
    // rotation handle's lock once the members are in, which looks at all.
    bool AddMember(RoomObject* element, bool stackBehind);
    bool HasMemberGroup() const;

    RoomObjectGroup& m_group;
    QList<AbstractRoomObjectItem*> m_members;
    // Whether the members' look (shown, their handles hidden) was set
    // since the last came in: it holds whatever the group's selection.
    bool m_membersShown = false;
    QTransform m_rotationTransform;
    QTransform m_inverseRotationTransform;
    std::unique_ptr<SnapToElementExtension> m_snapExtension;
    Point m_originBefore;
    double m_rotationBefore = 0.0;
    Point m_scaleBefore;
    QRectF m_rect;
    // Types 1 to 8 in ResizeItem's order; index type - 1. Null until the
    // item's handles are made (EnsureSubItems).
    ResizeItem* m_handles[8] = {};
};

// The profile-view item of a group: the members' profile items, moved up
// and down with the group; it cannot be resized here.
class RoomObjectGroupProfileItem : public AbstractRoomObjectItem
{
    Q_OBJECT

public:
    enum
    {
        Type = VenueItemType::GroupProfile
    };

    RoomObjectGroupProfileItem(RoomObjectGroup& group, QGraphicsItem* parent);
    ~RoomObjectGroupProfileItem() override;

    // The profile-view item of an element of any kind, a child of parent.
    static AbstractRoomObjectItem* CreateProfileViewItem(RoomObject* element, QGraphicsItem* parent);

    QGraphicsItem* CreateRoomObjectProfileItem(RoomObject* element);
    void CreateAndAddRoomObjectProfileItem(RoomObject* element);
    // As RoomObjectGroupItem's.
    void CreateAndAddRoomObjectItems(
        const QList<RoomObject*>& elements, const QHash<const RoomObject*, AbstractRoomObjectItem*>& own = {});
    QList<AbstractRoomObjectItem*> GetSubRoomObjectsItems() const;
    bool HasSubRoomObjectsItems() const { return !m_members.isEmpty(); }
    void ClearSubRoomObjectsItems();
    QList<AbstractRoomObjectItem*> ReleaseSubRoomObjectsItems(
        const std::function<bool(const AbstractRoomObjectItem&)>& release);
    void SetSubItemPositionsToGeometry();

    RoomObject* GetRoomObject() const override;
    void SetSubItemsVisible(bool visible) override;
    void ProcessMouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void ProcessKeyPressEvent(QKeyEvent* event) override;
    void DisplayObjectGeometry() override;
    void OnSceneChanged(QGraphicsScene* scene) override;
    void ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position) override;
    void ProcessBeginGeometryChange() override;
    void ProcessEndGeometryChange() override;
    ItemChangeOp GetChangeOpFromResizeItem(const ResizeItem& handle) const override;

    int type() const override;
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void CreateSubItems() override;
    void PlaceSubItems() override;

private:
    void AddMember(RoomObject* element, bool stackBehind);

    RoomObjectGroup& m_group;
    QList<AbstractRoomObjectItem*> m_members;
    bool m_membersShown = false;
    QRectF m_rect;
    Point m_originBefore;
    ResizeItem* m_frontItem = nullptr;
    ResizeItem* m_backItem = nullptr;
};
