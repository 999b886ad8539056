/*
 * Turns table edits into undo commands in two ways: the Push methods hand a command to the undo
 * stack, which owns it and runs its redo within the push, while the Add methods only hang a child
 * under a compound command, which does nothing to the venue until that parent is pushed.
 */
#include "Venue/UI/VenueElementTableModel.h"

#include "Venue/Data/RoomObject.h"
#include "Venue/UI/CurrentVenue.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/ElementPropertyCommands.h"
#include "Venue/UI/ObjectCloneCommand.h"
#include "Venue/UI/RenameCommand.h"
#include "Venue/UI/ReorderCommand.h"

#include <QColor>
#include <QUndoStack>

// The commands of the table's edits.

void VenueElementTableModel::PushRename(RoomObject& element, const QString& name)
{
    m_undoStack->push(new RenameCommand(element, name, CurrentVenue(m_app)));
}

void VenueElementTableModel::PushPlaneType(RoomObject& element, kelvon::Venue::PlaneType type)
{
    m_undoStack->push(new PlaneTypeChangeCommand(element, type, CurrentVenue(m_app)));
}

void VenueElementTableModel::PushColor(RoomObject& element, const QColor& color)
{
    m_undoStack->push(new ColorChangeCommand(element, color, CurrentVenue(m_app)));
}

void VenueElementTableModel::PushSwitch(RoomObject& element, TrevaloTables::VenueElementColumn column, bool on)
{
    // Every column but show and lock ends in the transparency command, so callers must pass a
    // toggle column: VenueElementColor (3) would switch transparency.
    if (column == TrevaloTables::VenueElementShow)
        m_undoStack->push(new VisibilityChangeCommand(element, on, CurrentVenue(m_app)));
    else if (column == TrevaloTables::VenueElementLock)
        m_undoStack->push(new LockStateChangeCommand(element, on, CurrentVenue(m_app)));
    else
        m_undoStack->push(new TransparencyChangeCommand(element, on, CurrentVenue(m_app)));
}

QString VenueElementTableModel::AddReorder(EditorParentCommand& parent, RoomObject& element, int oldIndex, int newIndex)
{
    // The parent owns the child and redoes its children in the order they were made, undoing them
    // in reverse, so the order of these calls matters.
    return (new ReorderCommand(element, oldIndex, newIndex, &parent))->text();
}

QString VenueElementTableModel::AddClone(EditorParentCommand& parent, RoomObject& element, int position)
{
    return (new ObjectCloneCommand(element, ObjectCloneCommand::CloneOption, position, &parent))->text();
}
