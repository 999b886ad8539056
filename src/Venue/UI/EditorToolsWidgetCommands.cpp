#include "Venue/UI/EditorToolsWidget.h"

#include "Venue/Data/RoomObject.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/ObjectMultiSelectionCommand.h"

#include <QUndoStack>

// The commands behind the panel's buttons. Each action is one step on the
// editor's stack; a multi-selection step that an action needs first lies
// below it.

void EditorToolsWidget::PushCreation(int roomObjectType)
{
    Q_UNUSED(roomObjectType);
}

void EditorToolsWidget::PushClones(const QList<RoomObject*>& elements, CloneOption option)
{
    Q_UNUSED(elements);
    Q_UNUSED(option);
}

void EditorToolsWidget::PushJoin(const QList<RoomObject*>& elements, VenueManager* venueManager)
{
    Q_UNUSED(elements);
    Q_UNUSED(venueManager);
}

void EditorToolsWidget::PushSplit(const QList<RoomObject*>& elements, VenueManager* venueManager)
{
    Q_UNUSED(elements);
    Q_UNUSED(venueManager);
}

bool EditorToolsWidget::PushDeletion(const QList<RoomObject*>& elements, RoomObject* multiSelection)
{
    Q_UNUSED(elements);
    Q_UNUSED(multiSelection);
    return false;
}
