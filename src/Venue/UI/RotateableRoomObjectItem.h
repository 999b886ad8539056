#pragma once

#include "Venue/UI/AbstractRoomObjectItem.h"

class QGraphicsEllipseItem;
class RotationItem;

// A top-view item with a rotation handle, and a yellow marker on the
// rotation origin while the handle is held. Early-reflections planes (and
// groups holding one) cannot be turned.
class RotateableRoomObjectItem : public AbstractRoomObjectItem
{
    Q_OBJECT

public:
    RotateableRoomObjectItem(RoomObject& element, QGraphicsItem* parent);
    ~RotateableRoomObjectItem() override;

    RoomObject* GetRoomObject() const override;
    void UpdateRotationItemLockState();
    // The elements looked at for the rotation handle's lock, in all items
    // since the program started (a group's lock looks at all its members).
    static qint64 LockStateElementsVisited();
    // Null until the item's handles are made (EnsureSubItems).
    RotationItem* GetRotationItem() const;
    bool IsRotationLockedByPlaneType() const;

    void SetSubItemsColor(const QColor& color) override;
    void SetSubItemsVisible(bool visible) override;
    void SetSubItemsZValue(double z) override;
    void SetSubItemsLocked(bool locked) override;
    void OnSceneChanged(QGraphicsScene* scene) override;
    void FollowViewScale() override;

    virtual void AdjustRotationItemPosition() = 0;
    // Scene point (metres) about which the element turns: by default its
    // origin's x and y.
    virtual QPointF GetRotationOrigin() const;
    virtual void UpdateResizeItemCursorsToAngle(double angle);
    // The element's rotation about z (degrees).
    virtual double GetAngle() const;
    virtual void SetAngle(double angle);

public slots:
    void OnPlaneTypeChanged();

protected:
    void CreateSubItems() override;
    // Puts the rotation handle, where it is made, 1.5 m beyond edge, the
    // point of the element's outline it turns from, along outward (the
    // item's frame, in which outward is a metre of the arm's direction).
    void PlaceRotationItem(const QPointF& edge, const QPointF& outward);
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;

private:
    QGraphicsEllipseItem& RotationOriginMarker();
    // The rotation handle's tip and lock by the plane types found last.
    void ShowRotationLockByPlaneType();

    RoomObject* m_element = nullptr;
    RotationItem* m_rotationItem = nullptr;
    QGraphicsEllipseItem* m_rotationOriginMarker = nullptr;
    // The handles' z value, which the marker tops.
    double m_subItemsZ = 0.0;
    bool m_rotationLockedByPlaneType = false;
};
