#include "Venue/UI/ObjectMultiSelectionCommand.h"

#include "Utility/Controller/NextTurn.h"
#include "Utility/Data/LargePages.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/ObjectCloneCommand.h"

#include <QCoreApplication>
#include <QDomElement>
#include <QSet>
#include <QSignalBlocker>
#include <QUndoStack>

#include <memory>
#include <utility>
#include <vector>

namespace
{
const QString ElementTag = QStringLiteral("RoomObject");
// Any number unique among the venue editor's commands.
constexpr int SelectionStepId = 0x5e1ec7;
} // namespace

namespace
{
QStringList NamesOf(const QList<RoomObject*>& elements)
{
    QStringList names;
    for (const RoomObject* element : elements)
        if (element)
            names.append(element->GetName());
    return names;
}

QList<QPointer<RoomObject>> Followed(const QList<RoomObject*>& elements)
{
    QList<QPointer<RoomObject>> followed;
    followed.reserve(elements.size());
    for (RoomObject* element : elements)
        if (element)
            followed.append(element);
    return followed;
}

// The elements of names in venue, and the group of each that is a member of
// one (or null), from the elements given with them: null where one of them
// is gone or is no longer the venue's element of its name or no longer
// knows its group, so that the names are looked up instead.
bool TakeGiven(const VenueManager& venue, const QStringList& names, const QList<QPointer<RoomObject>>& given,
    QList<RoomObject*>& elements, QList<RoomObject*>& parents)
{
    if (given.isEmpty() || given.size() != names.size())
        return false;
    elements.reserve(names.size());
    parents.reserve(names.size());
    for (int i = 0; i < names.size(); ++i)
    {
        RoomObject* element = given.at(i).data();
        if (!element || element->parent() != &venue || element->GetName() != names.at(i))
            return false;
        RoomObject* parent = element->GetParentId() ? element->GetParentRoomObject() : nullptr;
        if (element->GetParentId() && (!parent || parent->GetUniqueId() != element->GetParentId()))
            return false;
        elements.append(element);
        parents.append(parent);
    }
    return true;
}
} // namespace

ObjectMultiSelectionCommand::ObjectMultiSelectionCommand(const QList<RoomObject*>& elements, Home home)
    : EditorCommand(nullptr, home), m_snapshot(QStringLiteral("dummydoc"))
{
    m_selections.append(NamesOf(elements));
    m_given = Followed(elements);
    setText(QCoreApplication::translate("EditorCommand", "MultiSelection."));
}

bool ObjectMultiSelectionCommand::JoinTopStep(
    QUndoStack& stack, const VenueManager* venue, const QList<RoomObject*>& elements)
{
    // QUndoStack::push merges a step with the one done last, after it has
    // dropped the steps to redo, unless that one is the clean state.
    const int index = stack.index();
    if (index < 1 || index == stack.cleanIndex())
        return false;
    const auto* top = dynamic_cast<const ObjectMultiSelectionCommand*>(stack.command(index - 1));
    if (!top || top->id() != SelectionStepId || top->GetVenueManager() != venue)
        return false;
    if (index != stack.count())
    {
        // The push drops the steps to redo and merges the step into the
        // top one, whose snapshot of the state before stands: the step
        // keeps none of the selection it leaves (of thousands of members
        // after the undo of a Delete of them), which the merge would drop.
        auto* step = new ObjectMultiSelectionCommand(elements, top->GetVenueManager());
        step->m_mergesIntoTop = true;
        stack.push(step);
        return true;
    }
    // The stack hands its steps out read-only; this one is changed as its
    // merge would change it.
    auto* step = const_cast<ObjectMultiSelectionCommand*>(top);
    const QStringList names = NamesOf(elements);
    step->m_selections.append(names);
    step->Select(names, Followed(elements));
    return true;
}

namespace
{
// The snapshot's members a turn lets go of at most.
constexpr int MembersReleasedPerTurn = 1000;
qint64 membersReleased = 0;
qint64 membersPending = 0;

// Lets go of the snapshot's members, a share of them in each later pass:
// the document of a selection of thousands, dropped with the step (a step
// done after an undo drops the steps to redo), took a tenth of a second
// to free in the turn that dropped it.
void ReleaseInTurns(QDomDocument snapshot)
{
    QDomElement state = snapshot.firstChildElement(ElementTag);
    for (int released = 0; released < MembersReleasedPerTurn && !state.isNull(); ++released)
    {
        const QDomElement member = state.firstChildElement(ElementTag);
        if (member.isNull())
            break;
        state.removeChild(member);
        ++membersReleased;
        --membersPending;
    }
    // The allocator's share of the release, in this pass too.
    GatherFreedSmallBlocks();
    // The rest in passes of their own, the window's events taken between.
    if (!state.isNull() && !state.firstChildElement(ElementTag).isNull())
        NextTurn::RunInPass(QCoreApplication::instance(), [snapshot] { ReleaseInTurns(snapshot); });
}

int MembersOf(const QDomElement& state)
{
    int members = 0;
    for (QDomElement member = state.firstChildElement(ElementTag); !member.isNull();
         member = member.nextSiblingElement(ElementTag))
        ++members;
    return members;
}
} // namespace

ObjectMultiSelectionCommand::~ObjectMultiSelectionCommand()
{
    // The command holds its snapshot alone (a merge takes it over whole).
    const int members = MembersOf(m_snapshot.firstChildElement(ElementTag));
    if (members > MembersReleasedPerTurn)
    {
        membersPending += members;
        NextTurn::Run(QCoreApplication::instance(),
            [snapshot = std::exchange(m_snapshot, QDomDocument())] { ReleaseInTurns(snapshot); });
    }
    else
        membersReleased += members;
}

qint64 ObjectMultiSelectionCommand::SnapshotMembersReleased()
{
    return membersReleased;
}

qint64 ObjectMultiSelectionCommand::SnapshotMembersPending()
{
    return membersPending;
}

std::function<bool(const RoomObject&)> ObjectMultiSelectionCommand::KeptByName() const
{
    if (m_broughtBack.isEmpty())
        return {};
    return [this](const RoomObject& member) { return m_broughtBack.contains(member.GetName()); };
}

void ObjectMultiSelectionCommand::KeepMultiselection(const RoomObjectGroup& multiselection)
{
    // Undo reads the first snapshot alone, the state before the step: those
    // a redo would keep after it (of thousands of members, perhaps) are not
    // written.
    if (m_mergesIntoTop || !m_snapshot.firstChildElement(ElementTag).isNull())
        return;
    QDomElement state = m_snapshot.createElement(ElementTag);
    multiselection.Write(state, KeptByName());
    m_snapshot.appendChild(state);
}

void ObjectMultiSelectionCommand::KeepAhead(const EditorParentCommand& step, const QString& text)
{
    VenueManager* venue = GetVenueManager();
    const QPointer<RoomObjectGroup> multiselection = venue ? venue->GetMultiselectionGroupObject() : nullptr;
    if (!multiselection || m_mergesIntoTop || !m_snapshot.firstChildElement(ElementTag).isNull())
        return;
    const QList<RoomObject*> members = multiselection->GetChildRoomObjects();
    const std::function<bool(const RoomObject&)> byName = KeptByName();
    QDomElement state = m_snapshot.createElement(ElementTag);
    bool kept = true;
    {
        EditorParentCommand::BuiltInParts building(step, text, int(members.size()));
        building.Build([&](int i) {
            // The turns between the parts may change the selection: each
            // member is written where it still stands in it.
            if (!kept || !multiselection)
            {
                kept = false;
                return;
            }
            const QList<RoomObject*> now = multiselection->GetChildRoomObjects();
            kept = now.size() == members.size() && now.at(i) == members.at(i)
                && multiselection->WriteMembers(state, i, i + 1, byName);
        });
    }
    if (kept && multiselection && multiselection->GetChildRoomObjects() == members && multiselection->WriteFrame(state))
        m_snapshot.appendChild(state);
}

int ObjectMultiSelectionCommand::id() const
{
    // Within a compound step the selection is part of an edit.
    return GetEditorParentCommand() ? -1 : SelectionStepId;
}

bool ObjectMultiSelectionCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const ObjectMultiSelectionCommand*>(other);
    if (!next || GetEditorParentCommand() || next->GetEditorParentCommand()
        || next->GetVenueManager() != GetVenueManager())
        return false;
    m_selections.append(next->m_selections);
    // The next step has run already; its snapshots, of the state after this
    // one, count only where this one kept none (undo reads the first). They
    // are then taken over as they are: a copy of the snapshot of thousands
    // of members took longer than writing it.
    // Taken over, not shared: the next step is deleted, and its snapshot
    // would be let go of in turns under this one.
    if (m_snapshot.firstChildElement(ElementTag).isNull())
        m_snapshot = std::exchange(const_cast<ObjectMultiSelectionCommand*>(next)->m_snapshot, QDomDocument());
    return true;
}

void ObjectMultiSelectionCommand::redo()
{
    const VenueManager::ChangeScope changes(GetVenueManager(), VenueManager::ChangeScope::WhenPlanesChanged);
    // The first run takes the elements it was made of, where they still
    // are those of their names; a redo finds them by name.
    const Elements given = std::exchange(m_given, {});
    if (!m_copiesOf.isEmpty())
    {
        QStringList copies;
        for (const ObjectCloneCommand* clone : std::exchange(m_copiesOf, {}))
            if (!clone->GetCopyName().isEmpty())
                copies << clone->GetCopyName();
        m_selections = {copies};
    }
    for (int i = 0; i < m_selections.size(); ++i)
        Select(m_selections.at(i), i == 0 ? given : Elements());
}

void ObjectMultiSelectionCommand::Select(const QStringList& names, const Elements& given)
{
    VenueManager* venue = GetVenueManager();
    RoomObjectGroup* multiselection = venue ? venue->GetMultiselectionGroupObject() : nullptr;
    if (!multiselection)
    {
        Refuse(QStringLiteral("no venue"));
        return;
    }
    // The elements of a large venue are each found by name and id without
    // a search through the venue, and the selection asked whether it holds
    // one without a search through it.
    QList<RoomObject*> selection;
    QSet<const RoomObject*> selected;
    const auto add = [&selection, &selected](RoomObject* element) {
        if (!selected.contains(element))
        {
            selected.insert(element);
            selection.append(element);
        }
    };
    // The elements at hand (a selection made now) need no look-up, nor
    // the index of thousands of names a look-up fills first.
    QList<RoomObject*> elements;
    QList<RoomObject*> parents;
    if (!TakeGiven(*venue, names, given, elements, parents))
    {
        const VenueManager::ReadScope lookups(*venue);
        elements.clear();
        parents.clear();
        for (const QString& name : names)
        {
            RoomObject* element = venue->GetRoomObject(venue->GetRoomObjectId(name));
            elements.append(element);
            parents.append(element && element->GetParentId() ? venue->GetRoomObject(element->GetParentId()) : nullptr);
        }
    }
    for (int i = 0; i < elements.size(); ++i)
    {
        RoomObject* element = elements.at(i);
        if (!element)
            continue;
        RoomObject* parent = parents.at(i);
        if (!parent || parent == multiselection)
        {
            add(element);
            continue;
        }
        // A member of a group is selected as its group.
        if (selected.remove(element))
            selection.removeAll(element);
        add(parent);
    }
    if (selection.size() < 2)
    {
        if (multiselection->HasChildRoomObjects() && !selection.contains(multiselection))
        {
            KeepMultiselection(*multiselection);
            venue->ClearMultiSelection();
        }
        if (selection.size() == 1)
            venue->SetRoomObjectsAsSelected(selection);
        return;
    }
    const int at = selected.contains(multiselection) ? selection.indexOf(multiselection) : -1;
    if (at >= 0)
    {
        selection.removeAt(at);
        selected.remove(multiselection);
        for (RoomObject* member : multiselection->GetChildRoomObjects())
            add(member);
    }
    KeepMultiselection(*multiselection);
    venue->UpdateMultiselectionGroup(selection);
}

namespace
{
// The members the undo reads again between two turns at most.
constexpr int MembersReadPerPart = 1000;
} // namespace

int ObjectMultiSelectionCommand::UndoParts() const
{
    const int members = MembersOf(m_snapshot.firstChildElement(ElementTag));
    return qMax(1, (members + MembersReadPerPart - 1) / MembersReadPerPart);
}

void ObjectMultiSelectionCommand::undo()
{
    const VenueManager::ChangeScope changes(GetVenueManager(), VenueManager::ChangeScope::WhenPlanesChanged);
    const int parts = UndoParts();
    for (int part = 0; part < parts; ++part)
        UndoPart(part, parts);
}

void ObjectMultiSelectionCommand::UndoPart(int part, int parts)
{
    VenueManager* venue = GetVenueManager();
    const VenueManager::ChangeScope changes(venue, VenueManager::ChangeScope::WhenPlanesChanged);
    RoomObjectGroup* multiselection = venue ? venue->GetMultiselectionGroupObject() : nullptr;
    if (part == 0)
    {
        m_reading = QDomElement();
        if (!multiselection)
        {
            Refuse(QStringLiteral("no venue"));
            return;
        }
        venue->ClearMultiSelection();
        const QDomElement before = m_snapshot.firstChildElement(ElementTag);
        if (before.isNull())
            return;
        venue->TellSettingsAboutToBeChanged();
        if (!multiselection->ReadSelectionFrame(before, RoomObject::CurrentXmlVersion))
            return;
        m_reading = before.firstChildElement(ElementTag);
        m_readingAll = true;
    }
    if (!multiselection || !std::exchange(m_readingAll, false))
        return;
    // Each member the snapshot names is found without a search through
    // the venue. The members take their states back in silence: each
    // one's signals had the page refill its element table and the venue
    // announce a change, for thousands of members, the square of their
    // number; the views take the multiselection whole as it is formed, the
    // venue's listeners hear of the change once (stopping before it).
    const VenueManager::ReadScope lookups(*venue);
    const bool last = part == parts - 1;
    std::vector<std::unique_ptr<QSignalBlocker>> silent;
    const auto silence = [&silent, multiselection](RoomObject* element) {
        if (element && element != multiselection)
            silent.push_back(std::make_unique<QSignalBlocker>(element));
    };
    // The members read before, in the part that forms the selection of
    // them all.
    if (last)
        for (RoomObject* member : multiselection->GetChildRoomObjects())
            silence(member);
    int members = 0;
    for (QDomElement member = m_reading; !member.isNull() && (last || members < MembersReadPerPart);
         member = member.nextSiblingElement(ElementTag), ++members)
        silence(venue->FindRoomObjectByName(member.attribute(QStringLiteral("Name"))));
    bool read = true;
    m_reading = multiselection->ReadSelectedMembers(
        m_reading, last ? -1 : MembersReadPerPart, RoomObject::CurrentXmlVersion, read);
    if (!read)
    {
        m_reading = QDomElement();
        return;
    }
    if (!last)
    {
        m_readingAll = true;
        return;
    }
    multiselection->EndSelectionRead();
    if (!m_leftStanding.isEmpty())
    {
        // As the dissolve left them: back from the venue's frame.
        const Point origin = multiselection->GetOrigin();
        for (RoomObject* member : multiselection->GetChildRoomObjects())
            if (m_leftStanding.contains(member->GetName()))
            {
                const QSignalBlocker blocker(member);
                member->SetOrigin(member->GetOrigin() - origin);
                member->Calculate();
            }
        m_leftStanding.clear();
    }
    silent.clear();
    venue->TellSettingsChanged();
}
