#pragma once

#include "Venue/UI/EditorCommand.h"

#include <QGraphicsScene>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointF>

class AbstractRoomObjectItem;
class ApplicationExtended_Interface;
class EditorCommandHandler_Interface;
class EditorParentCommand;
class QUndoCommand;
class ResizeItem;
class RoomObject;

// The scene of one venue editor view (scene units are metres). Beside the
// items it gathers the commands of one user action on several elements
// into one compound command (undo compaction) and finds, for a dragged
// top-view plane, the nearest corners of a neighbouring plane.
class RoomObjectScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit RoomObjectScene(QObject* parent);
    ~RoomObjectScene() override;

    void SetEditorCommandHandler(EditorCommandHandler_Interface* handler);
    // The application whose look and units the items follow; none by
    // default (day, metric).
    void SetApplication(const ApplicationExtended_Interface* application);
    const ApplicationExtended_Interface* GetApplication() const;
    // Deletes every item, as clear() does, in time linear in the items: each
    // item deleted looks through the scene event filters of all items, so
    // the filters the handles set on their items go first.
    void RemoveAllItems();
    // Takes the scene out of use and deletes it with its items in later
    // turns of the event loop, ItemsPerTurn top-level items a turn: the
    // items of a venue of thousands of elements took a third of a second
    // in the turn that cleared it. Its signals stop at once, and an item
    // whose element goes meanwhile waits for its turn.
    void ReleaseLater();
    bool IsReleased() const { return m_released; }
    static constexpr int ItemsPerTurn = 1024;
    bool IsPlaneItemSnappingEnabled() const;
    void SetPlaneItemSnappingEnabled(bool enabled);

    // Opens a compound command for the action that begins (nothing when one
    // is open: calls do not nest).
    void BeginUndoCommandCompaction();
    // Closes it: a compound command with children is handed on as one step,
    // an empty one is deleted.
    void EndUndoCommandCompaction();
    bool IsUndoCommandCompactionOpen() const;
    // The open compound command, the parent of every command item code
    // builds meanwhile; null while none is open.
    EditorParentCommand* GetEditorParentCommand() const;
    // Where a command item code builds now belongs: the open compound
    // command, else its own step on the handler's venue.
    EditorCommand::Home GetCommandHome() const;
    // A finished command: to the handler while no compaction is open (its
    // parent owns it otherwise); deleted without a handler.
    void PropagateEditorCommand(QUndoCommand& command);

    QList<AbstractRoomObjectItem*> GetSelectedRoomObjectItems() const;
    // Each selected item shows its handles, made then where it has none
    // yet. The views call it once the page has taken a changed selection:
    // a selection of many (a rubber band, a step's undo) has gone on into
    // the multiselection by then, whose members are not selected
    // themselves and make none.
    void ShowHandlesOfTheSelection();
    // The view's scale changed: the selected items' handles that keep a
    // distance on the screen follow it (the others do as they are
    // selected).
    void FollowViewScale();
    QList<RoomObject*> GetSelectedRoomObjects() const;
    static QList<RoomObject*> GetRoomObjectsFromRoomObjectItems(const QList<AbstractRoomObjectItem*>& items);

    // The sixteen corner pairs of the two items keyed by their distance
    // (scene metres); of pairs at exactly one distance the later stays.
    static QMap<double, QPair<ResizeItem*, ResizeItem*>> BuildItemPairListMap(
        const AbstractRoomObjectItem& item, const AbstractRoomObjectItem& partner);
    // Looks for a plane item meeting the item's bounding rectangle moved by
    // offset and grown by vicinity (metres); with one whose closest corner
    // lies within reach (metres) of the item's corner moved by offset,
    // snapOffset becomes the jump that lays the two corners on each other
    // and pairs the corner pairs joined by it. A partner's corners farther
    // off are no neighbour's: a plane lying on a large floor is not carried
    // to one of the floor's far corners. True when any other item met the
    // rectangle.
    bool QueryClosestVicinityItemDistance(AbstractRoomObjectItem& item, const QPointF& offset, double vicinity,
        double reach, QPointF& snapOffset, QList<QPair<ResizeItem*, ResizeItem*>>& pairs) const;

private:
    EditorCommandHandler_Interface* m_handler = nullptr;
    const ApplicationExtended_Interface* m_app = nullptr;
    EditorParentCommand* m_parentCommand = nullptr;
    bool m_snappingEnabled = false;
    bool m_compactionOpen = false;
    bool m_released = false;
};
