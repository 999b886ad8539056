#pragma once

#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/UI/AbstractRoomObjectItem.h"
#include "Venue/UI/AbstractRoomObjectView.h"
#include "Venue/UI/RoomObjectScene.h"
#include "Utility/Controller/CountedKey.h"

#include <QGraphicsItem>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>

// What the top and the profile view do alike with group items, by the
// view's group item class (RoomObjectGroupItem or
// RoomObjectGroupProfileItem).
namespace VenueViewGroups
{
// Takes an item out of the view's scene and lets it go once control is
// back in the event loop (it may be the item whose event is being handled).
inline void Discard(RoomObjectScene& scene, AbstractRoomObjectItem* item)
{
    if (!item)
        return;
    if (item->scene() == &scene)
        scene.removeItem(item);
    item->hide();
    item->deleteLater();
}

// The item of a new element; for a group, the items that stood for the
// group and for its members before are taken out and discarded, since the
// new group item makes the members' items itself.
template <class GroupItem, class Factory>
QGraphicsItem* CreateItem(AbstractRoomObjectView& view, RoomObject* element, Factory create)
{
    if (!element)
        return nullptr;
    RoomObjectScene& scene = *view.GetRoomObjectScene();
    if (element->GetObjectType() == kelvon::Venue::Group)
    {
        // One look at the scene's items for the group and all its members.
        const QHash<const RoomObject*, AbstractRoomObjectItem*> items = view.GetRoomObjectItems();
        if (AbstractRoomObjectItem* previous = items.value(element))
        {
            if (previous->type() == GroupItem::Type)
                static_cast<GroupItem*>(previous)->ClearSubRoomObjectsItems();
            Discard(scene, previous);
        }
        for (RoomObject* member : element->GetChildRoomObjects())
            Discard(scene, items.value(member));
    }
    return create(element, nullptr);
}

template <class GroupItem>
GroupItem* MultiselectionItem(AbstractRoomObjectView& view)
{
    VenueManager* venue = view.GetVenueManager();
    RoomObject* multiselection = venue ? venue->GetMultiselectionGroupObject() : nullptr;
    AbstractRoomObjectItem* item = multiselection ? view.GetRoomObjectItem(*multiselection) : nullptr;
    return item && item->type() == GroupItem::Type ? static_cast<GroupItem*>(item) : nullptr;
}

// Empties the multiselection's item. While its members leave it (leaving
// is given), the items of those still in the multiselection move out to
// the top level of the scene as they are, into leaving, for each member
// to take up as it leaves; the others are deleted. Items moved within
// their scene leave none of its lists one by one, where taking each out
// of the scene and making a new one cost the most of a large venue's
// selection.
template <class GroupItem>
void ClearMultiSelection(
    AbstractRoomObjectView& view, QHash<const RoomObject*, QPointer<AbstractRoomObjectItem>>* leaving = nullptr)
{
    GroupItem* item = MultiselectionItem<GroupItem>(view);
    if (!item)
        return;
    RoomObjectScene& scene = *view.GetRoomObjectScene();
    if (!leaving || !item->HasSubRoomObjectsItems())
    {
        scene.removeItem(item);
        item->ClearSubRoomObjectsItems();
        scene.addItem(item);
        return;
    }
    const RoomObject* multiselection = item->GetRoomObject();
    const QList<AbstractRoomObjectItem*> released =
        item->ReleaseSubRoomObjectsItems([multiselection](const AbstractRoomObjectItem& member) {
            const RoomObject* element = member.GetRoomObject();
            return member.type() != GroupItem::Type && element && element->GetParentRoomObject() == multiselection;
        });
    // Sized once for all of them: grown member by member and shrunk as each
    // member takes its item back, the index of thousands was rehashed again
    // and again.
    leaving->reserve(leaving->size() + released.size());
    for (AbstractRoomObjectItem* member : released)
        leaving->insert(member->GetRoomObject(), member);
    // Unselected as its removal from the scene unselected it, once its
    // members' items are out: unselected with them, it set each one's look.
    item->setSelected(false);
    // Taken out of the scene and added again, the empty item goes on top
    // of the others; the members' items lie above it, as those made for
    // them after it did.
    scene.removeItem(item);
    scene.addItem(item);
    if (!released.isEmpty())
        item->stackBefore(released.first());
}

template <class GroupItem>
void MultiSelectionChanged(AbstractRoomObjectView& view, const QList<RoomObject*>& elements)
{
    GroupItem* item = MultiselectionItem<GroupItem>(view);
    if (!item)
        return;
    RoomObjectScene& scene = *view.GetRoomObjectScene();
    // Taken out and added again while empty, the item goes on top of the
    // others; the elements' own items then move into it within the scene.
    scene.removeItem(item);
    scene.addItem(item);
    const QHash<const RoomObject*, AbstractRoomObjectItem*> items = view.GetRoomObjectItems();
    QHash<const RoomObject*, AbstractRoomObjectItem*> moving;
    QSet<CountedKey<AbstractRoomObjectItem*>> taken;
    for (RoomObject* element : elements)
    {
        AbstractRoomObjectItem* own = items.value(element);
        if (!own || taken.contains(own))
            continue;
        taken.insert(own);
        if (own->type() != GroupItem::Type && !own->parentItem())
        {
            moving.insert(element, own);
            continue;
        }
        // A group's item makes its members' items itself.
        if (own->type() == GroupItem::Type)
            static_cast<GroupItem*>(own)->ClearSubRoomObjectsItems();
        Discard(scene, own);
    }
    item->CreateAndAddRoomObjectItems(elements, moving);
    // Its frame around its members, as their addition to the scene with it
    // gave it; its look follows as the view selects it.
    item->DisplayObjectGeometry();
}

} // namespace VenueViewGroups
