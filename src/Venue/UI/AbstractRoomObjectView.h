#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/EditorCommandHandler_Interface.h"
#include "Venue/UI/ObjectCloneCommand.h"

#include <QGraphicsView>
#include <QHash>
#include <QList>
#include <QPointer>

class AbstractRoomObjectItem;
class ApplicationExtended_Interface;
class QMimeData;
class QUndoStack;
class RoomObject;
class RoomObjectScene;
class UnitLabel;
class VenueManager;

// The common base of the venue page's two 2D editors. It fills its scene
// with one item per venue element, keeps the scene's selection in step with
// the venue manager and the page, zooms between fixed limits, draws the
// grid and the axes behind the items, feeds the two rulers, and pushes the
// commands its scene hands over onto the page's undo stack. Scene units
// are metres; the view flips y so that it points up.
class AbstractRoomObjectView : public QGraphicsView, public EditorCommandHandler_Interface
{
    Q_OBJECT

public:
    explicit AbstractRoomObjectView(QWidget* parent);
    ~AbstractRoomObjectView() override;

    // The application whose look, preferences and resets the view and its
    // items follow, and whose message box asks before a deletion; none
    // until then (day, metric, nothing deleted). Call once.
    void SetApplication(ApplicationExtended_Interface* application);
    ApplicationExtended_Interface* GetApplication() const override;

    // Takes the venue and makes an item for each of its elements.
    void SetVenueManager(VenueManager* manager);
    // The same in parts: TakeVenue takes it, with none of its elements'
    // items but the ones an edit makes meanwhile, and each MakeItems makes
    // the items of up to count more elements (of those the venue held at
    // TakeVenue and holds still), true once all are made. The view draws
    // nothing in between, so that no picture of part of a venue shows,
    // and no paint of each part lengthens the turns between them.
    void TakeVenue(VenueManager* manager);
    bool MakeItems(int count);
    // Elements whose items a later turn makes at most, for a venue too
    // large to get all its items in one turn.
    static constexpr int ElementsPerTurn = 1024;
    VenueManager* GetVenueManager() const override;
    void SetUndoStack(QUndoStack* stack);
    QUndoStack* GetUndoStack() const;
    void SetHorizontalUnitLabel(UnitLabel* label);
    void SetVerticalUnitLabel(UnitLabel* label);
    void SetAutoScrollToNewItem(bool scroll);
    void SetSelectedRoomObjects(const QList<RoomObject*>& elements);
    AbstractRoomObjectItem* GetRoomObjectItem(const RoomObject& element) const;
    // The item of each element, as GetRoomObjectItem finds it, in one pass
    // over the scene.
    QHash<const RoomObject*, AbstractRoomObjectItem*> GetRoomObjectItems() const;
    // The scene's items looked at to find elements' items, in all views
    // since the program started.
    static qint64 ItemsLookedAt();
    // How many times a view told the page its selection (GUI thread only;
    // the count only grows).
    static qint64 SelectionsTold();
    // The pictures this view painted (its background drawn); for tests, the
    // count only grows.
    qint64 PaintsMade() const { return m_paints; }
    // While the multiselection's item changes: the scene's selection
    // meanwhile is none of the page's.
    bool GetBlockSelection() const;
    void SetBlockSelection(bool block);
    Point GetMoveOrigin() const;
    void SetMoveOrigin(const Point& origin);
    RoomObjectScene* GetRoomObjectScene() const;

    // Scales about the view's centre, refused beyond 0.14 and 6500 pixels
    // per metre.
    void Zoom(double factor);
    void ZoomIn();
    void ZoomOut();
    // The grid step, the rulers' ranges and the selected items' handles
    // that keep a distance on the screen, for the view's scale and scroll.
    void UpdateScale();
    // The finest grid step (metres) whose tick labels fit the ruler.
    double CalculateScaleX(const QRectF& visible) const;
    double CalculateScaleY(const QRectF& visible) const;
    double GetGridSize() const;
    static const QList<double>& AvailableGrids();

    void HandleCommand(QUndoCommand& command) override;
    virtual void SetDefaultView();

    // Asks first, then deletes the selected elements (the members of the
    // multiselection each) in one undo step.
    void DeleteSelectedItems();
    // Copies the selected elements (a member's whole group once, the
    // members of the multiselection each) in one undo step.
    void CloneSelectedItems(ObjectCloneCommand::CloneMirrorOption option);
    // The kind of element a tool button's drag data names, first format
    // first; 0 when it names none.
    static int GetDroppedRoomObjectType(const QMimeData* data);
    // Whether the key is one of the view's own: delete, duplicate, mirror.
    static bool IsEditorKey(const QKeyEvent& event);

signals:
    void RoomObjectSelectionChanged(const QList<RoomObject*>& elements);
    // The zoom buttons act on this view from now on.
    void Selected();
    void MultiSelection(const QList<RoomObject*>& elements);

public slots:
    // The application's venue or the application itself was reset.
    virtual void OnResetNeeded() = 0;
    void OnGraphicsSceneSelectionChanged();
    void OnGraphicsSceneRectChanged();
    void OnRoomObjectCreated(RoomObject* element);
    void OnRoomObjectParentChanged(RoomObject* element);
    void OnMultiselectionChanged(QList<RoomObject*> elements);
    void OnRoomObjectsSelected(QList<RoomObject*> elements);
    // The venue is about to delete all its elements.
    void OnRoomObjectsAboutToBeCleared();
    // The end of a change of many elements: the last element made in it
    // shown and selected.
    void OnVenueChangesFinished();

protected:
    virtual QGraphicsItem* CreateRoomObjectItem(RoomObject* element) = 0;
    virtual Point GetDroppedRoomObjectOrigin(const QDropEvent& event) const = 0;
    virtual void UpdateRoomGeometry() = 0;
    // UpdateRoomGeometry in a later pass of the event loop, once however
    // often asked meanwhile.
    void UpdateRoomGeometryLater();
    // Over a multiselection of thousands, the view paints again in a later
    // pass of the event loop, not after this turn.
    void HoldPaintOverLargeSelection();
    // The view's next paint comes in a later pass of the event loop, a pass
    // of its own.
    void PaintInPassOfItsOwn();
    virtual void ShowMoveOrigin(QPainter* painter) = 0;
    virtual void ClearMultiSelection() = 0;
    virtual void MultiSelectionChanged(QList<RoomObject*> elements) = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // The window's shortcuts (Ctrl+D duplicates a source group there) leave
    // the view its own keys.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void drawBackground(QPainter* painter, const QRectF& exposed) override;
    void drawForeground(QPainter* painter, const QRectF& exposed) override;

    // The scene's selected elements, less the multiselection object while
    // it has no members.
    QList<RoomObject*> SelectedElementsForPage() const;
    // Draws the move-origin picture centred on the scene point.
    void DrawMoveOriginMarker(QPainter* painter, const QPointF& scenePoint) const;
    // While the multiselection's members leave it: where ClearMultiSelection
    // puts the members' items it lets go of as they are, by element, for
    // each member to take up as it leaves; null otherwise.
    QHash<const RoomObject*, QPointer<AbstractRoomObjectItem>>* ItemsLeavingMultiselection();

private:
    void FollowRuler(UnitLabel* previous, UnitLabel* next);
    void AddMultiselectionItem();
    // A new scene like the one in use (its rectangle, its snapping).
    void TakeNewScene();
    // Deletes every item: those of a large venue in later turns, with
    // the scene that holds them (the view takes a new one).
    void RemoveAllItems();
    // Forgets the elements left to MakeItems and draws again.
    void ForgetElementsLeft();
    // A new element's item in sight, and it alone selected.
    void ShowCreated(RoomObject& element, QGraphicsItem* item);
    // The multiselection's item takes the elements, and the page the
    // selection of it.
    void TakeMultiselection(const QList<RoomObject*>& elements);

    bool m_autoScrollToNewItem = false;
    QPointer<RoomObject> m_lastCreated;
    UnitLabel* m_horizontalUnitLabel = nullptr;
    UnitLabel* m_verticalUnitLabel = nullptr;
    QUndoStack* m_undoStack = nullptr;
    double m_gridSizeX = 10.0;
    double m_gridSizeY = 10.0;
    bool m_defaultViewSet = false;
    Point m_moveOrigin;
    bool m_blockSelection = false;
    // The selection told to the page and the handles of the selection
    // shown, once for all the scene's changes since the last telling.
    void TellSelection();
    // While a step changes the scene's selection item by item (members
    // taken into the multiselection's item) and while a rubber band is
    // drawn, the scene's changes are told once, at the end.
    bool HoldsSelectionChanges() const;
    int m_selectionBatch = 0;
    bool m_selectionChangeHeld = false;
    // While a multiselection's members leave it, the selection is applied
    // once at the end (held: one is due).
    bool m_holdSelection = false;
    // An UpdateRoomGeometryLater is on its way.
    bool m_geometryPending = false;
    // HoldPaintOverLargeSelection's pass is on its way.
    bool m_paintHeld = false;
    // A step in parts runs, or has ended without its paint asked for.
    bool m_paintAfterParts = false;
    qint64 m_paints = 0;
    bool m_heldSelection = false;
    // Each multiselection change heard: one a step's part left for a
    // part of its own is passed over once a later one came.
    qint64 m_multiselectionChanges = 0;
    QHash<const RoomObject*, QPointer<AbstractRoomObjectItem>> m_leavingItems;
    ApplicationExtended_Interface* m_app = nullptr;
    VenueManager* m_venueManager = nullptr;
    RoomObjectScene* m_scene = nullptr;
    // The elements TakeVenue left to MakeItems, from the next one on.
    QList<QPointer<RoomObject>> m_elementsLeft;
    int m_nextElement = 0;
};
