/*
 * Serves the venue editor's scene in three ways: it passes finished undo commands on, snaps a
 * moved plane's corners to another plane's, and deletes a large scene over several event loop
 * turns. BeginUndoCommandCompaction sets m_compactionOpen and m_parentCommand together, and
 * EndUndoCommandCompaction resets both before it hands the compound command to
 * PropagateEditorCommand. ReleaseLater lets go of the handler and the views first, then the items,
 * then the scene itself.
 */
#include "Venue/UI/RoomObjectScene.h"

#include "Venue/UI/AbstractRoomObjectItem.h"
#include "Venue/UI/EditorCommandHandler_Interface.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/ResizeItem.h"
#include "Venue/UI/VenueItemType.h"

#include "Utility/Controller/FreedBlocks.h"
#include "Utility/Controller/NextTurn.h"

#include <QGraphicsView>
#include <QLineF>
#include <QPointer>
#include <QTransform>

#include <algorithm>

namespace
{
// Deletes the released scene's next top-level items in this turn and
// leaves the rest to the next one; the scene itself goes with its last
// item. The small blocks a part's items freed are merged in its turn.
void ReleaseNextItems(QPointer<RoomObjectScene> scene, QList<QGraphicsItem*> tops, int next)
{
    // tops holds plain pointers, so nothing else may delete a listed item between two turns. Of
    // 2500 items the first turn takes 0 to 1023, the second 1024 to 2047, the third 2048 to 2499
    // and then the scene. An empty list goes straight to deleting the scene.
    NextTurn::Run(scene, [scene, tops, next] {
        const int end = std::min(next + RoomObjectScene::ItemsPerTurn, int(tops.size()));
        for (int i = next; i < end; ++i)
            delete tops.at(i);
        FreedBlocks::Merge();
        if (end < tops.size())
        {
            ReleaseNextItems(scene, tops, end);
            return;
        }
        delete scene.data();
    });
}
} // namespace

RoomObjectScene::RoomObjectScene(QObject* parent) : QGraphicsScene(parent) {}

RoomObjectScene::~RoomObjectScene()
{
    // One released and not yet emptied goes whole.
    if (m_released)
        RemoveAllItems();
    // Null unless the scene goes while a compaction is open; the compound command was not handed
    // on then and still belongs to the scene.
    delete m_parentCommand;
}

void RoomObjectScene::RemoveAllItems()
{
    clear();
}

void RoomObjectScene::ReleaseLater()
{
    if (m_released)
        return;
    m_released = true;
    m_handler = nullptr;
    blockSignals(true);
    // views() returns a copy, so the loop holds although each setScene(nullptr) takes a view off
    // the scene's own list.
    for (QGraphicsView* view : views())
        view->setScene(nullptr);
    // In the next turn the items go, the earliest first: the scene's lists
    // hold them in that order, so that each leaves from their front.
    QPointer<RoomObjectScene> scene(this);
    NextTurn::Run(this, [scene] {
        const QList<QGraphicsItem*> items = scene->items();
        QList<QGraphicsItem*> tops;
        for (QGraphicsItem* item : items)
        {
            // Children are deleted by their parent; listed here as well, they would be deleted
            // twice.
            if (!item->parentItem())
                tops.append(item);
        }
        ReleaseNextItems(scene, tops, 0);
    });
}

void RoomObjectScene::SetEditorCommandHandler(EditorCommandHandler_Interface* handler)
{
    m_handler = handler;
}

void RoomObjectScene::SetApplication(const ApplicationExtended_Interface* application)
{
    m_app = application;
}

const ApplicationExtended_Interface* RoomObjectScene::GetApplication() const
{
    return m_app;
}

bool RoomObjectScene::IsPlaneItemSnappingEnabled() const
{
    return m_snappingEnabled;
}

void RoomObjectScene::SetPlaneItemSnappingEnabled(bool enabled)
{
    m_snappingEnabled = enabled;
}

void RoomObjectScene::BeginUndoCommandCompaction()
{
    if (m_compactionOpen)
        return;
    m_compactionOpen = true;
    // Without a handler the compound command is still made, with a null venue and application, so
    // that item code finds a parent for its commands; PropagateEditorCommand deletes it at the
    // end.
    VenueManager* venue = m_handler ? m_handler->GetVenueManager() : nullptr;
    m_parentCommand = new EditorParentCommand(venue, m_handler ? m_handler->GetApplication() : nullptr);
}

void RoomObjectScene::EndUndoCommandCompaction()
{
    if (!m_compactionOpen)
        return;
    // Both members are reset before the command is handed on: PropagateEditorCommand returns at
    // once while a compaction is open, and the command would reach nobody. The text is updated
    // last because only now are the children complete.
    m_compactionOpen = false;
    EditorParentCommand* command = m_parentCommand;
    m_parentCommand = nullptr;
    if (command->childCount() == 0)
    {
        delete command;
        return;
    }
    command->UpdateText();
    PropagateEditorCommand(*command);
}

bool RoomObjectScene::IsUndoCommandCompactionOpen() const
{
    return m_compactionOpen;
}

EditorParentCommand* RoomObjectScene::GetEditorParentCommand() const
{
    return m_parentCommand;
}

EditorCommand::Home RoomObjectScene::GetCommandHome() const
{
    if (m_parentCommand)
        return m_parentCommand;
    return m_handler ? m_handler->GetVenueManager() : nullptr;
}

// The caller gives the command up here: outside a compaction it is deleted or passed to the
// handler, so it must not be used after the call.
void RoomObjectScene::PropagateEditorCommand(QUndoCommand& command)
{
    // While a compaction is open the command is a child of its compound
    // command, which owns it.
    if (m_compactionOpen)
        return;
    if (!m_handler)
    {
        delete &command;
        return;
    }
    m_handler->HandleCommand(command);
}

QList<AbstractRoomObjectItem*> RoomObjectScene::GetSelectedRoomObjectItems() const
{
    QList<AbstractRoomObjectItem*> items;
    for (QGraphicsItem* item : selectedItems())
        if (auto* roomObjectItem = AbstractRoomObjectItem::Of(item))
            items.append(roomObjectItem);
    return items;
}

void RoomObjectScene::ShowHandlesOfTheSelection()
{
    // The loop runs over a copy of the selection, so the handles made inside it do not disturb it.
    for (QGraphicsItem* selected : selectedItems())
    {
        AbstractRoomObjectItem* item = AbstractRoomObjectItem::Of(selected);
        if (!item || item->HasSubItems())
            continue;
        item->EnsureSubItems();
        item->UpdateSelectionState();
    }
}

void RoomObjectScene::FollowViewScale()
{
    for (QGraphicsItem* selected : selectedItems())
        if (AbstractRoomObjectItem* item = AbstractRoomObjectItem::Of(selected))
            item->FollowViewScale();
}

QList<RoomObject*> RoomObjectScene::GetSelectedRoomObjects() const
{
    return GetRoomObjectsFromRoomObjectItems(GetSelectedRoomObjectItems());
}

QList<RoomObject*> RoomObjectScene::GetRoomObjectsFromRoomObjectItems(const QList<AbstractRoomObjectItem*>& items)
{
    QList<RoomObject*> elements;
    for (const AbstractRoomObjectItem* item : items)
        elements.append(item->GetRoomObject());
    return elements;
}

namespace
{
// The order matters for ties: BuildItemPairListMap visits the corners in this order, and a later
// pair replaces an earlier one at the same distance.
const ResizeItem::ResizeItemType CornerTypes[] = {ResizeItem::ResizeItemTopLeft, ResizeItem::ResizeItemTopRight,
    ResizeItem::ResizeItemBottomLeft, ResizeItem::ResizeItemBottomRight};
}

QMap<double, QPair<ResizeItem*, ResizeItem*>> RoomObjectScene::BuildItemPairListMap(
    const AbstractRoomObjectItem& item, const AbstractRoomObjectItem& partner)
{
    QMap<double, QPair<ResizeItem*, ResizeItem*>> pairs;
    for (ResizeItem::ResizeItemType own : CornerTypes)
    {
        ResizeItem* ownHandle = item.GetResizeItem(own);
        for (ResizeItem::ResizeItemType other : CornerTypes)
        {
            ResizeItem* partnerHandle = partner.GetResizeItem(other);
            if (!ownHandle || !partnerHandle)
                continue;
            // The distance is the key, so the map's first entry is the nearest pair. In each pair
            // the item's handle comes first and the partner's second; the direction of the snap
            // jump depends on that.
            const double distance = QLineF(ownHandle->scenePos(), partnerHandle->scenePos()).length();
            pairs.insert(distance, qMakePair(ownHandle, partnerHandle));
        }
    }
    return pairs;
}

bool RoomObjectScene::QueryClosestVicinityItemDistance(AbstractRoomObjectItem& item, const QPointF& offset,
    double vicinity, double reach, QPointF& snapOffset, QList<QPair<ResizeItem*, ResizeItem*>>& pairs) const
{
    pairs.clear();
    // offset and snapOffset may be one object: read it before writing.
    const QPointF movement = offset;
    // A rectangle from (0, 0) to (2, 1), moved by (3, 0) with a vicinity of 0.5, searches from
    // (2.5, -0.5) to (5.5, 1.5).
    const QRectF area =
        item.sceneBoundingRect().translated(movement).adjusted(-vicinity, -vicinity, vicinity, vicinity);
    QList<QGraphicsItem*> found = items(area, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform());
    found.removeAll(&item);
    // A group never snaps onto its own members, which are its child items.
    for (int i = found.size() - 1; i >= 0; --i)
    {
        const int type = found.at(i)->type();
        if (item.isAncestorOf(found.at(i)) || type == VenueItemType::Resize || type == VenueItemType::Rotation
            || type == VenueItemType::Group)
            found.removeAt(i);
    }
    // The list runs from the topmost item down, and the first plane with a room object item
    // decides: each way on from there leaves the loop, so planes below it are not tried.
    for (QGraphicsItem* candidate : found)
    {
        const int type = candidate->type();
        if (type != VenueItemType::TrapezoidalPlane && type != VenueItemType::CircularPlane
            && type != VenueItemType::EllipsoidalPlane)
            continue;
        auto* partner = AbstractRoomObjectItem::Of(candidate);
        if (!partner)
            continue;
        // The corners snap by their handles, which an item makes when
        // first needed.
        item.EnsureSubItems();
        partner->EnsureSubItems();
        const QMap<double, QPair<ResizeItem*, ResizeItem*>> map = BuildItemPairListMap(item, *partner);
        if (map.isEmpty())
            break;
        auto closest = map.constBegin();
        // The jump starts from where the corner lies now, not from its moved place, so it compares
        // directly with the movement. With the corner at (2, 0), the partner's at (3, 0) and a
        // movement of (0.8, 0), the jump is (1, 0) and 0.2 off: a reach of 0.25 snaps, one of 0.1
        // does not.
        const QPointF jump = closest.value().second->scenePos() - closest.value().first->scenePos();
        if (QLineF(movement, jump).length() > reach)
            break;
        snapOffset = jump;
        pairs.append(closest.value());
        auto next = std::next(closest);
        if (next != map.constEnd() && next.value().second->scenePos() - next.value().first->scenePos() == snapOffset)
            pairs.append(next.value());
        break;
    }
    // True does not mean a snap: callers tell one by pairs being filled, as snapOffset keeps its
    // old value otherwise.
    return !found.isEmpty();
}
