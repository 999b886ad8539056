#include "Venue/UI/VenueElementsCommonEditor.h"

#include "Venue/Data/RoomObject.h"
#include "Venue/UI/EditorParentCommand.h"

#include <QUndoStack>

// The commands of the row's edits: a plane type per element as a step of
// its own, the other edits as one step for all elements.

void VenueElementsCommonEditor::PushPlaneType(RoomObject& element, kelvon::Venue::PlaneType type)
{
    Q_UNUSED(element);
    Q_UNUSED(type);
}

void VenueElementsCommonEditor::PushColors(const QList<RoomObject*>& elements, const QColor& color)
{
    Q_UNUSED(elements);
    Q_UNUSED(color);
}

void VenueElementsCommonEditor::PushSwitches(const QList<RoomObject*>& elements, Switch which, bool on)
{
    Q_UNUSED(elements);
    Q_UNUSED(which);
    Q_UNUSED(on);
}
