#include "Venue/UI/EditorToolsWidget.h"

#include "Venue/Data/RoomObject.h"
#include "Venue/UI/EditorSteps.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/ObjectDeleteCommand.h"
#include "Venue/UI/ObjectGroupCommands.h"

#include <QUndoStack>

#include <memory>

// The commands behind the panel's buttons. Each action is one step on the
// editor's stack; joining the multi-selection has the step that dissolves
// it below its own.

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
    // The multi-selection is dissolved first within the step, so that its
    // undo forms it again around the members brought back.
    if (elements.contains(multiSelection))
        AddMultiSelectionDissolve(*parent);
    for (RoomObject* element : elements)
    {
        if (!element)
            continue;
        if (element != multiSelection)
        {
            new ObjectDeleteCommand(*element, parent.get());
            continue;
        }
        for (const RoomObject* member : element->GetChildRoomObjects())
            if (member)
                new ObjectDeleteCommand(*member, parent.get());
    }
    const int steps = m_undoStack.count();
    PushEditorStep(m_undoStack, parent.release());
    return m_undoStack.count() > steps;
}
