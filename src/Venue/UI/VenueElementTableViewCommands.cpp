#include "Venue/UI/VenueElementTableView.h"

#include "Venue/Data/RoomObject.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/ObjectMultiSelectionCommand.h"

#include <QUndoStack>

// The commands of the table's keys.

void VenueElementTableView::PushDeletion(const QList<RoomObject*>& elements)
{
    Q_UNUSED(elements);
}

void VenueElementTableView::PushClones(const QList<RoomObject*>& elements, int option)
{
    Q_UNUSED(elements);
    Q_UNUSED(option);
}
