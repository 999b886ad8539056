#pragma once

#include "Venue/UI/ResizeItem.h"

#include <QAbstractGraphicsShapeItem>
#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>

class ApplicationExtended_Interface;
class Point;
class QKeyEvent;
class RoomObject;
class RoomObjectScene;

// What every venue editor item answers: the element it shows.
class RoomObjectItem_Interface
{
public:
    virtual ~RoomObjectItem_Interface() = default;
    virtual RoomObject* GetRoomObject() const = 0;
};

// The base of every item of the two venue editors. It shows one element,
// follows the element's signals, and turns the user's gestures on the
// selected items (mouse drags, handle drags, arrow keys) into changes of
// the elements: a kind remembers the geometry when a change begins, writes
// the element directly while the user drags, and builds one undo command at
// the end, which the scene gathers into one step per user action.
// Coordinates are scene metres.
class AbstractRoomObjectItem : public QObject, public QAbstractGraphicsShapeItem, public RoomObjectItem_Interface
{
    Q_OBJECT

public:
    enum ItemChangeOp : int
    {
        ItemChangeOpNone = 0,
        ItemChangeOpMove = 1,
        ItemChangeOpRotate = 2,
        ItemChangeOpResize = 3,
        ItemChangeOpFrontZ = 4,
        ItemChangeOpBackZ = 5,
        ItemChangeOpInnerZ = 6,
        ItemChangeOpOuterZ = 7,
        ItemChangeOpHeight = 8,
        ItemChangeOpHeightOrigin = 9,
        ItemChangeOpSpan = 10,
        ItemChangeOpStartSpan = 11,
        ItemChangeOpRadiusA = 12,
        ItemChangeOpRadiusB = 13
    };
    // The geometric element the settings panel has in focus.
    enum ItemElement : int
    {
        ItemElementNone = 0,
        ItemElementP0 = 1,
        ItemElementP1 = 2,
        ItemElementP2 = 3,
        ItemElementP3 = 4,
        ItemElementP4 = 5,
        ItemElementFrontEdge = 6,
        ItemElementBackEdge = 7
    };

    AbstractRoomObjectItem(RoomObject& element, QGraphicsItem* parent);
    ~AbstractRoomObjectItem() override;

    // item as an element's item, or null. Told apart by its type first:
    // most items of a scene are handles and Qt's own items, and a
    // dynamic_cast of each, for every look through a scene of thousands of
    // elements, took a large selection a fifth of its time.
    static AbstractRoomObjectItem* Of(QGraphicsItem* item);
    static const AbstractRoomObjectItem* Of(const QGraphicsItem* item);
    // The items Of told apart by a dynamic_cast, of a type it does not
    // know (GUI thread only; the count only grows).
    static qint64 ItemsCastDynamically();

    // Whether the element's deletion has begun: the item no longer asks it
    // anything.
    bool IsElementGone() const { return m_destroyed; }

    void SetIgnoreObjectChanges(bool ignore);
    void SetItemChangeOp(ItemChangeOp op);
    ItemChangeOp GetItemChangeOp() const;
    void SetHighlightedItemElement(ItemElement element);
    ItemElement GetHighlightedItemElement() const;
    void UpdateSelectionState();
    // Makes the item's handles once, when they are first shown (the item
    // selected, RoomObjectScene::ShowHandlesOfTheSelection) or
    // needed (a snap to them): until then a venue's thousands of items go
    // without them, and a step over many elements does not make, move,
    // hide and destroy nine handles with each. Made placed, coloured,
    // locked and hidden as the element and the item are.
    void EnsureSubItems();
    bool HasSubItems() const { return m_subItemsMade; }
    // How many items made their handles (GUI thread only; the count only
    // grows), for the tests that hold a step over many elements to
    // making none.
    static qint64 SubItemsMade();
    // What the item does as it enters a scene: its geometry and look
    // from its element; also for an item that moves within its scene into
    // a group's item or out of it.
    void DisplayObject();

    // Apply the element's colour and flags (transparency, enabled).
    void DisplayObjectColor();
    virtual QList<ResizeItem*> GetHighlightedElementItems(ItemElement element) const;
    // The handles a highlighted element stands for on a plane whose handles
    // sit at its corners P1, P2, P3 (and P4), in that order: a corner its
    // own; with four, the front edge P1 and P4, the back edge P2 and P3;
    // none before the handles are made.
    QList<ResizeItem*> CornerHandlesOf(ItemElement element, const QList<ResizeItem*>& corners) const;
    // The same on a profile whose handles are its front (P0, P1, P4 and the
    // front edge) and its back (P2, P3 and the back edge).
    QList<ResizeItem*> ProfileHandlesOf(ItemElement element, ResizeItem* front, ResizeItem* back) const;
    virtual void SetSubItemsColor(const QColor& color);
    virtual void SetSubItemsVisible(bool visible);
    virtual void SetSubItemsZValue(double z);
    virtual void SetSubItemsLocked(bool locked);
    virtual void SetSubItemToolTips();
    // The handles that keep a distance on the screen placed anew for the
    // scale of the scene's view (the rotation handle's arm).
    virtual void FollowViewScale() {}
    virtual void ProcessMouseMoveEvent(QGraphicsSceneMouseEvent* event);
    virtual void ProcessMouseReleaseEvent(QGraphicsSceneMouseEvent* event);
    virtual void ProcessKeyPressEvent(QKeyEvent* event) = 0;
    virtual void DisplayObjectGeometry() = 0;
    virtual void OnSceneChanged(QGraphicsScene* scene) = 0;
    // position: the scene point the handle is dragged to (metres).
    virtual void ProcessResizeItemMouseMove(ResizeItem& handle, const QPointF& position) = 0;
    virtual void ProcessBeginGeometryChange() = 0;
    virtual void ProcessEndGeometryChange() = 0;
    virtual ItemChangeOp GetChangeOpFromResizeItem(const ResizeItem& handle) const = 0;
    virtual ResizeItem* GetResizeItem(ResizeItem::ResizeItemType type) const;
    // The element point a handle stands for, in the frame the kind keeps it.
    virtual bool GetRoomObjectPointFromResizeItem(const ResizeItem& handle, Point& point) const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The step of an arrow key in metres: 0.1 of the project's length unit,
    // or 1 unit with Ctrl held or while the key repeats.
    double ArrowKeyStep(const QKeyEvent& event) const;
    // The application of the item's scene, or null.
    const ApplicationExtended_Interface* GetApplication() const;
    // Whether any of the elements, or a member of a group among them at any
    // depth, is locked.
    static bool AnyObjectLocked(const QList<RoomObject*>& elements);
    // How many items left their scene one by one as their element went,
    // each through the scene's whole item list; counted for the tests that
    // hold a clear or a replacement of the venue to releasing its items
    // together. GUI thread only; the count only grows.
    static qint64 RemovalsOneByOne();
    // How many items were made, for the tests that hold a venue's items to
    // the turn of the event loop they are due in. GUI thread only; the
    // count only grows.
    static qint64 Created();
    // How many items were taken out of a scene (QGraphicsScene::removeItem,
    // of an item or of an item holding it), for the tests that hold a
    // selection of many elements to moving their items within the scene.
    // GUI thread only; the count only grows.
    static qint64 TakenOutOfScene();

    // The item's look at an event of one of its handles, before the
    // handle's own; true when the item took it. The handles ask it
    // themselves (ResizeItem::SetWatcher, RotationItem) instead of through
    // scene event filters: Qt walks every filter of the scene for each item
    // that leaves it, so many items leaving one by one cost the square of
    // their count.
    bool TakeHandleEvent(QGraphicsItem* handle, QEvent* event) { return sceneEventFilter(handle, event); }

public slots:
    void OnObjectChanged();
    void OnObjectGeometryChanged();
    void OnObjectDestroyed();

public:
    // An arrow key moves the scene's selected items, one step for all of
    // them; true where the key is an arrow key.
    bool MoveSelectedByKey(QKeyEvent& event);

protected:
    // The kind's handles, children of the item (EnsureSubItems).
    virtual void CreateSubItems();
    // Puts the handles just made on the item's geometry: by default the
    // geometry shown anew.
    virtual void PlaceSubItems();
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    RoomObjectScene* GetRoomObjectScene() const;
    // Moves the element's origin by movement (metres, parent frame x and y)
    // and rounds it to centimetres, as mouse moves of whole elements do.
    static void MoveOriginRounded(RoomObject& element, const QPointF& movement);
    // The arrow keys' step in the top view's x and y; other keys are
    // ignored and false is returned.
    bool MoveOriginByArrowKey(RoomObject& element, QKeyEvent& event) const;
    // Whether the origins differ by 0.001 m or more on any axis.
    static bool OriginMoved(const Point& before, const Point& after);
    // Whether any element of the scene's selected items is locked.
    bool AnySelectedLocked() const;
    QList<ResizeItem*> GetResizeItems() const;
    QColor GetSubItemsColor() const;
    // The selection that counts for the look: that of the topmost venue
    // item among the item's ancestors, or the item's own.
    bool IsSelectedWithAncestors() const;

private:
    bool m_ignoreObjectChanges = false;
    QPointF m_grabOffset;
    ItemElement m_highlighted = ItemElementNone;
    ItemChangeOp m_changeOp = ItemChangeOpNone;
    ItemChangeOp m_pressedHandleOp = ItemChangeOpNone;
    QColor m_subItemsColor;
    QColor m_highlightColor = Qt::yellow;
    bool m_destroyed = false;
    bool m_subItemsMade = false;
};
