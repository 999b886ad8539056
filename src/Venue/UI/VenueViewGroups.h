#pragma once

#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/UI/AbstractRoomObjectItem.h"
#include "Venue/UI/AbstractRoomObjectView.h"
#include "Venue/UI/RoomObjectScene.h"

#include <QGraphicsItem>
#include <QHash>
#include <QList>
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
        if (AbstractRoomObjectItem* previous = view.GetRoomObjectItem(*element))
        {
            if (previous->type() == GroupItem::Type)
                static_cast<GroupItem*>(previous)->ClearSubRoomObjectsItems();
            Discard(scene, previous);
        }
        for (RoomObject* member : element->GetChildRoomObjects())
            Discard(scene, view.GetRoomObjectItem(*member));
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

template <class GroupItem>
void ClearMultiSelection(AbstractRoomObjectView& view)
{
    GroupItem* item = MultiselectionItem<GroupItem>(view);
    if (!item)
        return;
    RoomObjectScene& scene = *view.GetRoomObjectScene();
    scene.removeItem(item);
    item->ClearSubRoomObjectsItems();
    scene.addItem(item);
}

template <class GroupItem, class AddMember>
void MultiSelectionChanged(AbstractRoomObjectView& view, const QList<RoomObject*>& elements, AddMember add)
{
    GroupItem* item = MultiselectionItem<GroupItem>(view);
    if (!item)
        return;
    RoomObjectScene& scene = *view.GetRoomObjectScene();
    scene.removeItem(item);
    const QHash<const RoomObject*, AbstractRoomObjectItem*> items = view.GetRoomObjectItems();
    QSet<AbstractRoomObjectItem*> taken;
    for (RoomObject* element : elements)
    {
        AbstractRoomObjectItem* own = items.value(element);
        if (!own || taken.contains(own))
            continue;
        taken.insert(own);
        if (own->type() == GroupItem::Type)
            static_cast<GroupItem*>(own)->ClearSubRoomObjectsItems();
        Discard(scene, own);
    }
    add(*item, elements);
    scene.addItem(item);
}
} // namespace VenueViewGroups
