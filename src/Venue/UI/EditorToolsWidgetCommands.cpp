#include "Venue/UI/EditorToolsWidget.h"

#include "Venue/Controller/VenueManager.h"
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
    PushCreateStep(m_undoStack, m_venue, m_app, kelvon::Venue::RoomObjectType(roomObjectType));
}

void EditorToolsWidget::PushClones(const QList<RoomObject*>& elements, CloneOption option)
{
    PushCloneStep(m_undoStack, m_venue, m_app, elements, ObjectCloneCommand::CloneMirrorOption(option));
}

void EditorToolsWidget::PushJoin(const QList<RoomObject*>& elements, VenueManager* venueManager)
{
    m_undoStack.push(new ObjectJoinGroupCommand(elements, venueManager));
}

void EditorToolsWidget::PushSplit(const QList<RoomObject*>& elements, VenueManager* venueManager)
{
    m_undoStack.push(new ObjectSplitGroupCommand(elements, venueManager));
}
