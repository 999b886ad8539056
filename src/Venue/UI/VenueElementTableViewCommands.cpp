/*
 * Hands the given elements and an int option, cast to the clone command's enum, to the shared
 * clone step, together with the table's own undo stack, venue manager and application.
 */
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

void VenueElementTableView::PushClones(const QList<RoomObject*>& elements, int option)
{
    PushCloneStep(*m_undoStack, m_venueManager, m_app, elements, ObjectCloneCommand::CloneMirrorOption(option));
}
