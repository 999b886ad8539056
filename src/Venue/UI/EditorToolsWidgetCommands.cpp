#include "Venue/UI/EditorToolsWidget.h"

#include "Venue/Data/RoomObject.h"
#include "Venue/UI/EditorSteps.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/ObjectDeleteCommand.h"
#include "Venue/UI/ObjectGroupCommands.h"
#include "Venue/UI/ObjectMultiSelectionCommand.h"

#include <QUndoStack>

#include <memory>

// The commands behind the panel's buttons. Each action is one step on the
// editor's stack; a multi-selection step that an action needs first lies
// below it.

void EditorToolsWidget::PushCreation(int roomObjectType)
{
    PushCreateStep(m_undoStack, kelvon::Venue::RoomObjectType(roomObjectType));
}

void EditorToolsWidget::PushClones(const QList<RoomObject*>& elements, CloneOption option)
{
    PushCloneStep(m_undoStack, elements, ObjectCloneCommand::CloneMirrorOption(option));
}

void EditorToolsWidget::PushJoin(const QList<RoomObject*>& elements, VenueManager* venueManager)
{
    m_undoStack.push(new ObjectJoinGroupCommand(elements, venueManager));
}

void EditorToolsWidget::PushSplit(const QList<RoomObject*>& elements, VenueManager* venueManager)
{
    m_undoStack.push(new ObjectSplitGroupCommand(elements, venueManager));
}

bool EditorToolsWidget::PushDeletion(const QList<RoomObject*>& elements, RoomObject* multiSelection)
{
    auto parent = std::make_unique<EditorParentCommand>();
    for (RoomObject* element : elements)
    {
        if (!element)
            continue;
        if (element != multiSelection)
        {
            new ObjectDeleteCommand(*element, parent.get());
            continue;
        }
        const QList<RoomObject*> members = element->GetChildRoomObjects();
        // Its own step below the deletion.
        m_undoStack.push(new ObjectMultiSelectionCommand({}, nullptr));
        for (const RoomObject* member : members)
            if (member)
                new ObjectDeleteCommand(*member, parent.get());
    }
    if (parent->childCount() == 0)
        return false;
    parent->UpdateText();
    m_undoStack.push(parent.release());
    return true;
}
