/*
 * These commands join groups, split groups and take one member out of a group, each able to undo
 * itself from XML. Join and split share a base that writes the chosen elements and their list
 * places once, before the first change; their undos delete what redo left behind and then let the
 * venue read that snapshot. Taking a member out keeps two records instead: the whole group,
 * written at construction, and the deleted part, rewritten by each redo that deletes. Elements are
 * held by name between steps, since undo creates new objects. Old elements must go before a
 * snapshot is read, or they would exist twice.
 */
#include "Venue/UI/ObjectGroupCommands.h"

#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/UI/ObjectDeleteCommand.h"

#include <QCoreApplication>
#include <QDomElement>

#include <utility>

namespace
{
// Serves both as the root of the join and split snapshot and as the tag of the elements in it, so
// a lookup by this tag has to start from the right level.
const QString ElementTag = QStringLiteral("RoomObject");
const QString RootTag = QStringLiteral("root");
const QString DeletedTag = QStringLiteral("deletedObject");

// The names of the direct member elements of a written group.
QStringList MemberNames(const QDomElement& group)
{
    // Goes one level deep: for a group holding plane A and group H, the names are A and H, not
    // those of H's members.
    QStringList names;
    for (QDomElement child = group.firstChildElement(ElementTag); !child.isNull();
         child = child.nextSiblingElement(ElementTag))
        names << child.attribute(QStringLiteral("Name"));
    return names;
}

// A name that finds nothing gives null, which DeleteRoomObject ignores. So a list may name a group
// and its members: deleting the group takes the members along, and their names then find nothing.
void DeleteByNames(VenueManager& venue, const QStringList& names)
{
    for (const QString& name : names)
        ObjectDeleteCommand::DeleteRoomObject(venue.FindRoomObjectByName(name));
}

// Null for a missing element as well as for one that is not a group, so callers can pass the
// result of a lookup straight in.
RoomObjectGroup* AsGroup(RoomObject* element)
{
    return element && element->GetObjectType() == kelvon::Venue::Group ? qobject_cast<RoomObjectGroup*>(element)
                                                                       : nullptr;
}
} // namespace

// Keeps names, not pointers: an undo elsewhere in the stack may have re-created an element under
// its old name. Null entries are dropped.
GroupSnapshotCommand::GroupSnapshotCommand(const QList<RoomObject*>& elements, Home home)
    : EditorCommand(nullptr, home), m_snapshot(QStringLiteral("dummydoc"))
{
    for (const RoomObject* element : elements)
        if (element)
            m_elementNames << element->GetName();
}

// Must run before redo changes anything. The flag makes later redos keep the first snapshot, which
// stays valid because undo brings the same state back.
void GroupSnapshotCommand::TakeSnapshotOnce()
{
    const VenueManager* venue = GetVenueManager();
    if (std::exchange(m_snapshotTaken, true) || !venue)
        return;
    QDomElement root = m_snapshot.createElement(ElementTag);
    root.setAttribute(QStringLiteral("Version"), RoomObject::CurrentXmlVersion);
    m_snapshot.appendChild(root);
    for (const QString& name : qAsConst(m_elementNames))
    {
        const RoomObject* element = venue->FindRoomObjectByName(name);
        // An element that is gone leaves no entry, so undo will not bring it back.
        if (!element)
            continue;
        QDomElement written = m_snapshot.createElement(ElementTag);
        element->Write(written);
        root.appendChild(written);
        // The places of all elements go into one map sorted by place, which gives RestoreSnapshot
        // its order from lowest to highest.
        const QMap<int, QString> places = ObjectDeleteCommand::GetListPlaces(*venue, *element);
        for (auto place = places.constBegin(); place != places.constEnd(); ++place)
            m_listPlaces.insert(place.key(), place.value());
    }
}

GroupSnapshotCommand::~GroupSnapshotCommand() = default;

QStringList GroupSnapshotCommand::GetElementNames() const
{
    return m_elementNames;
}

// The children of the root are the elements written, so the member names lie one level lower. A
// written element that is no group adds none.
QStringList GroupSnapshotCommand::GetMemberNames() const
{
    QStringList names;
    const QDomElement root = m_snapshot.firstChildElement(ElementTag);
    for (QDomElement element = root.firstChildElement(ElementTag); !element.isNull();
         element = element.nextSiblingElement(ElementTag))
        names << MemberNames(element);
    return names;
}

// False means that there was no venue or no snapshot, and nothing was read. On success the
// elements whose names are in selectedNames, and which are found in the recorded places, become
// the selection.
bool GroupSnapshotCommand::RestoreSnapshot(const QStringList& selectedNames)
{
    const QDomElement root = m_snapshot.firstChildElement(ElementTag);
    VenueManager* const manager = GetVenueManager();
    if (!manager || root.isNull())
        return false;
    VenueManager& venue = *manager;
    // The elements have to exist before the loop below can look them up by name and move them.
    venue.ReadElements(root);
    // Lowest place first: each move leaves the places before it as they
    // were.
    QList<RoomObject*> selected;
    for (auto entry = m_listPlaces.constBegin(); entry != m_listPlaces.constEnd(); ++entry)
    {
        RoomObject* element = venue.GetRoomObject(venue.GetRoomObjectId(entry.value()));
        if (!element)
            continue;
        if (selectedNames.contains(entry.value()))
            selected << element;
        venue.MoveRoomObjectIndex(venue.IndexOfRoomObject(element), entry.key(), false, true);
    }
    // The order is recalculated and announced once after all moves, not for each of them.
    venue.RecalculateRoomObjectsOrder();
    venue.TellOrderChanged();
    venue.SetRoomObjectsAsSelected(selected);
    return true;
}

ObjectJoinGroupCommand::ObjectJoinGroupCommand(const QList<RoomObject*>& elements, Home home)
    : GroupSnapshotCommand(elements, home)
{
    setText(QCoreApplication::translate("EditorCommand", "Join Group"));
}

ObjectJoinGroupCommand::~ObjectJoinGroupCommand() = default;

void ObjectJoinGroupCommand::redo()
{
    VenueManager* venue = GetVenueManager();
    const VenueManager::ChangeScope changes(venue);
    if (!venue)
    {
        Refuse(QStringLiteral("no venue"));
        return;
    }
    // Taken while the groups are still whole; after the splits below, the snapshot could no longer
    // describe them.
    TakeSnapshotOnce();
    QList<RoomObject*> members;
    for (const QString& name : GetElementNames())
    {
        RoomObject* element = venue->FindRoomObjectByName(name);
        if (RoomObjectGroup* group = AsGroup(element))
        {
            // The members are collected before the split dissolves their group. Joining group G
            // (A, B) with plane C thus gives one group of A, B and C, without G inside it.
            members << group->GetChildRoomObjects();
            venue->SplitRoomObjectGroup(group);
        }
        else if (element)
            members << element;
    }
    if (members.isEmpty())
    {
        Refuse(QStringLiteral("none of the elements to join is left"));
        return;
    }
    RoomObjectGroup* group = venue->CreateRoomObjectGroup(members);
    // The first redo takes the name the venue gives; later redos reuse it, because undo finds the
    // group by this name.
    if (m_groupName.isEmpty())
        m_groupName = group->GetName();
    else
        group->SetName(m_groupName);
}

void ObjectJoinGroupCommand::undo()
{
    VenueManager* venue = GetVenueManager();
    const VenueManager::ChangeScope changes(venue);
    RoomObjectGroup* group = venue ? AsGroup(venue->FindRoomObjectByName(m_groupName)) : nullptr;
    if (!group)
    {
        // Reading the snapshot now would double the elements.
        Refuse(QStringLiteral("the joined group is gone"));
        return;
    }
    venue->SetRoomObjectsAsSelected({group});
    // Takes the members along with the group, which clears the way for the snapshot to create them
    // again.
    ObjectDeleteCommand::DeleteRoomObject(group);
    if (!RestoreSnapshot(GetElementNames()))
        Refuse(QStringLiteral("no snapshot"));
}

ObjectSplitGroupCommand::ObjectSplitGroupCommand(const QList<RoomObject*>& groups, Home home)
    : GroupSnapshotCommand(groups, home)
{
    setText(QCoreApplication::translate("EditorCommand", "Split Group"));
}

ObjectSplitGroupCommand::~ObjectSplitGroupCommand() = default;

void ObjectSplitGroupCommand::redo()
{
    VenueManager* venue = GetVenueManager();
    const VenueManager::ChangeScope changes(venue);
    TakeSnapshotOnce();
    bool split = false;
    for (const QString& name : GetElementNames())
    {
        // Names that no longer belong to a group are passed over; the step is refused only when
        // not one group was split.
        if (RoomObjectGroup* group = venue ? AsGroup(venue->FindRoomObjectByName(name)) : nullptr)
        {
            venue->SplitRoomObjectGroup(group);
            split = true;
        }
    }
    if (!split)
        Refuse(venue ? QStringLiteral("no group to split") : QStringLiteral("no venue"));
}

void ObjectSplitGroupCommand::undo()
{
    VenueManager* venue = GetVenueManager();
    const VenueManager::ChangeScope changes(venue);
    if (!venue)
    {
        Refuse(QStringLiteral("no venue"));
        return;
    }
    // The members the split set free become members again: the snapshot
    // makes them anew.
    const QStringList members = GetMemberNames();
    // Has to come before the snapshot is read, otherwise the freed members and the restored ones
    // would both be in the venue.
    DeleteByNames(*venue, members);
    if (!RestoreSnapshot(members))
        Refuse(QStringLiteral("no snapshot"));
}

// Writes the group while the member is still in it. An element outside a group leaves the snapshot
// empty, and undo refuses a step without one.
ObjectRemoveObjectFromGroupCommand::ObjectRemoveObjectFromGroupCommand(const RoomObject& member, Home home)
    : EditorCommand(&member, home), m_snapshot(QStringLiteral("dummydoc"))
{
    const RoomObject* group = member.GetParentRoomObject();
    if (!group || !group->HasChildRoomObjects())
        return;
    // Goes up one level when the group lies in another: for a member of G inside S, the snapshot
    // and the kept name are those of S.
    if (group->GetParentId() != 0 && group->GetParentRoomObject())
        group = group->GetParentRoomObject();
    m_groupName = group->GetName();
    QDomElement root = m_snapshot.createElement(RootTag);
    group->Write(root);
    m_snapshot.appendChild(root);
}

ObjectRemoveObjectFromGroupCommand::~ObjectRemoveObjectFromGroupCommand() = default;

void ObjectRemoveObjectFromGroupCommand::redo()
{
    VenueManager* venue = GetVenueManager();
    RoomObject* member = GetRoomObjectForStep();
    RoomObjectGroup* group = member ? qobject_cast<RoomObjectGroup*>(member->GetParentRoomObject()) : nullptr;
    if (!venue || !group)
    {
        if (member)
            Refuse(QStringLiteral("the element is in no group"));
        return;
    }
    RoomObjectGroup* multiselection = venue->GetMultiselectionGroupObject();
    // The places are recorded on each redo before anything is split or deleted; afterwards the
    // removed member would have no place to read.
    if (const RoomObject* kept = venue->FindRoomObjectByName(m_groupName))
        m_listPlaces = ObjectDeleteCommand::GetListPlaces(*venue, *kept);
    // Replaces the record of an earlier redo. Undo reads the first element with this tag, so a
    // leftover one would bring back an outdated state.
    const auto keepDeleted = [this](const RoomObject& element) {
        m_snapshot.removeChild(m_snapshot.firstChildElement(DeletedTag));
        QDomElement deleted = m_snapshot.createElement(DeletedTag);
        element.Write(deleted);
        m_snapshot.appendChild(deleted);
    };
    // The member sits directly in the multiselection, so there is no real group to re-form, only
    // the selection to shrink.
    if (group == multiselection)
    {
        m_inMultiselection = true;
        // The list is fetched before the selection is cleared, since it is needed to build the
        // smaller one.
        QList<RoomObject*> selection = multiselection->GetChildRoomObjects();
        venue->ClearMultiSelection();
        selection.removeAll(member);
        keepDeleted(*member);
        ObjectDeleteCommand::DeleteRoomObject(member);
        // With fewer than two elements left, no multiselection is built again.
        if (selection.size() >= 2)
            venue->UpdateMultiselectionGroup(selection);
        return;
    }
    m_inMultiselection = false;
    // The selection, both names and the members are read now, because the branches below dissolve
    // the objects they come from.
    QList<RoomObject*> selection = multiselection->GetChildRoomObjects();
    const QString selectionName = multiselection->GetName();
    const QString groupName = group->GetName();
    QList<RoomObject*> members = group->GetChildRoomObjects();
    // A group without a parent is split, loses the member and is formed again from the rest below.
    if (group->GetParentId() == 0)
    {
        venue->SplitRoomObjectGroup(group);
        members.removeAll(member);
        keepDeleted(*member);
        ObjectDeleteCommand::DeleteRoomObject(member);
    }
    else
    {
        // A group with a parent is treated as part of the multiselection, and the flag sends undo
        // down the matching path.
        m_inMultiselection = true;
        selection.removeAll(group);
        venue->ClearMultiSelection();
        // Here the whole group is recorded, not just the member, and it must be written before the
        // split empties it.
        keepDeleted(*group);
        venue->SplitRoomObjectGroup(group);
        members.removeAll(member);
        ObjectDeleteCommand::DeleteRoomObject(member);
    }
    RoomObjectGroup* regrouped = nullptr;
    // Removing B from A, B, C regroups A and C under the old name; removing B from A, B leaves A
    // on its own.
    if (members.size() >= 2)
    {
        regrouped = venue->CreateRoomObjectGroup(members);
        regrouped->SetName(groupName);
    }
    if (m_inMultiselection)
    {
        // The selection gets back either the group formed again or the member left alone, so what
        // was selected stays selected apart from the removed element.
        if (regrouped)
            selection << regrouped;
        else
            selection << members;
        venue->UpdateMultiselectionGroup(selection);
        multiselection->SetName(selectionName);
    }
}

void ObjectRemoveObjectFromGroupCommand::undo()
{
    VenueManager* venue = GetVenueManager();
    const QDomElement root = m_snapshot.firstChildElement(RootTag);
    const QDomElement deleted = m_snapshot.firstChildElement(DeletedTag);
    // Both records are required: without a redo that deleted something, there is no deleted part
    // to restore.
    if (!venue || root.isNull() || deleted.isNull())
    {
        Refuse(venue ? QStringLiteral("no snapshot") : QStringLiteral("no venue"));
        return;
    }
    if (m_inMultiselection)
    {
        venue->ClearMultiSelection();
        // The record tells the cases apart: a group is read back into a new group object, any
        // other element is created from its own XML.
        if (deleted.attribute(QStringLiteral("ObjectGroup")) == QLatin1String("true"))
        {
            // The group the member left, re-formed or set free, comes back
            // whole.
            DeleteByNames(*venue, QStringList{deleted.attribute(QStringLiteral("Name"))} + MemberNames(deleted));
            if (RoomObjectGroup* group = venue->CreateRoomObjectGroup(static_cast<const RoomObjectGroup*>(nullptr)))
                group->Read(deleted, RoomObject::CurrentXmlVersion);
        }
        else
            ObjectDeleteCommand::CreateRoomObjectFromElement(deleted, venue);
        // Read after the deleted part is back in the venue, so that the selection is restored on
        // top of existing elements.
        venue->GetMultiselectionGroupObject()->Read(root, RoomObject::CurrentXmlVersion);
        ObjectDeleteCommand::RestoreListPlaces(*venue, m_listPlaces);
        return;
    }
    // The members that stayed, grouped again or alone, make way for the
    // group of the snapshot.
    DeleteByNames(*venue, QStringList{m_groupName} + MemberNames(root));
    if (RoomObjectGroup* group = venue->CreateRoomObjectGroup(static_cast<const RoomObjectGroup*>(nullptr)))
        group->Read(root, RoomObject::CurrentXmlVersion);
    // Runs last, as an element can be moved to its old place only once it exists again under its
    // old name.
    ObjectDeleteCommand::RestoreListPlaces(*venue, m_listPlaces);
}
