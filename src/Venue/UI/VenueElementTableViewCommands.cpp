#include "Venue/UI/VenueElementTableView.h"

#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/UI/EditorSteps.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/ObjectDeleteCommand.h"
#include "Venue/UI/ObjectMultiSelectionCommand.h"

#include <QUndoStack>

#include <memory>

// The commands of the table's keys.

void VenueElementTableView::PushDeletion(const QList<RoomObject*>& elements)
{
    RoomObjectGroup* multiSelection = m_venueManager ? m_venueManager->GetMultiselectionGroupObject() : nullptr;
    auto parent = std::make_unique<EditorParentCommand>();
    bool dissolved = false;
    for (RoomObject* element : elements)
    {
        if (!element)
            continue;
        // The multi-selection is dissolved once, before its first member
        // goes.
        if (!dissolved && multiSelection && multiSelection->Contains(element))
        {
            new ObjectMultiSelectionCommand({}, parent.get());
            dissolved = true;
        }
        RoomObject* owner = element->GetParentRoomObject();
        const RoomObject& deleted = owner && owner != multiSelection ? *owner : *element;
        new ObjectDeleteCommand(deleted, parent.get());
    }
    PushEditorStep(*m_undoStack, parent.release());
}

void VenueElementTableView::PushClones(const QList<RoomObject*>& elements, int option)
{
    PushCloneStep(*m_undoStack, elements, ObjectCloneCommand::CloneMirrorOption(option));
}
