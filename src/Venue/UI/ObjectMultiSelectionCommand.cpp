#include "Venue/UI/ObjectMultiSelectionCommand.h"

#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/RoomObjectGroup.h"

#include <QCoreApplication>
#include <QDomElement>

namespace
{
const QString ElementTag = QStringLiteral("RoomObject");
// Any number unique among the venue editor's commands.
constexpr int SelectionStepId = 0x5e1ec7;
} // namespace

ObjectMultiSelectionCommand::ObjectMultiSelectionCommand(
    const QList<RoomObject*>& elements, EditorParentCommand* parent)
    : EditorCommand(nullptr, parent), m_snapshot(QStringLiteral("dummydoc"))
{
    QStringList names;
    for (const RoomObject* element : elements)
        if (element)
            names.append(element->GetName());
    m_selections.append(names);
    setText(QCoreApplication::translate("EditorCommand", "MultiSelection."));
}

ObjectMultiSelectionCommand::~ObjectMultiSelectionCommand() = default;

void ObjectMultiSelectionCommand::KeepMultiselection(const RoomObject& multiselection)
{
    QDomElement state = m_snapshot.createElement(ElementTag);
    multiselection.Write(state);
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
    if (!next || GetEditorParentCommand() || next->GetEditorParentCommand())
        return false;
    m_selections.append(next->m_selections);
    // The next step has run already; its snapshots, of the state after this
    // one, count only where this one kept none.
    for (QDomElement state = next->m_snapshot.firstChildElement(ElementTag); !state.isNull();
         state = state.nextSiblingElement(ElementTag))
        m_snapshot.appendChild(m_snapshot.importNode(state, true));
    return true;
}

void ObjectMultiSelectionCommand::redo()
{
    for (const QStringList& names : qAsConst(m_selections))
        Select(names);
}

void ObjectMultiSelectionCommand::Select(const QStringList& names)
{
    VenueManager* venue = GetCurrentVenueManager();
    RoomObjectGroup* multiselection = venue ? venue->GetMultiselectionGroupObject() : nullptr;
    if (!multiselection)
    {
        Refuse(QStringLiteral("no venue"));
        return;
    }
    QList<RoomObject*> selection;
    for (const QString& name : names)
    {
        RoomObject* element = venue->GetRoomObject(venue->GetRoomObjectId(name));
        if (!element)
            continue;
        RoomObject* parent = element->GetParentId() ? venue->GetRoomObject(element->GetParentId()) : nullptr;
        if (!parent || parent == multiselection)
        {
            if (!selection.contains(element))
                selection.append(element);
            continue;
        }
        // A member of a group is selected as its group.
        selection.removeAll(element);
        if (!selection.contains(parent))
            selection.append(parent);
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
    const int at = selection.indexOf(multiselection);
    if (at >= 0)
    {
        selection.removeAt(at);
        for (RoomObject* member : multiselection->GetChildRoomObjects())
            if (!selection.contains(member))
                selection.append(member);
    }
    KeepMultiselection(*multiselection);
    venue->UpdateMultiselectionGroup(selection);
}

void ObjectMultiSelectionCommand::undo()
{
    VenueManager* venue = GetCurrentVenueManager();
    RoomObjectGroup* multiselection = venue ? venue->GetMultiselectionGroupObject() : nullptr;
    if (!multiselection)
    {
        Refuse(QStringLiteral("no venue"));
        return;
    }
    venue->ClearMultiSelection();
    const QDomElement before = m_snapshot.firstChildElement(ElementTag);
    if (!before.isNull())
        multiselection->Read(before, RoomObject::CurrentXmlVersion);
}
