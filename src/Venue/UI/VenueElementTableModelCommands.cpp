#include "Venue/UI/VenueElementTableModel.h"

#include "Venue/Data/RoomObject.h"
#include "Venue/UI/EditorParentCommand.h"

#include <QColor>
#include <QUndoStack>

// The commands of the table's edits.

void VenueElementTableModel::PushRename(RoomObject& element, const QString& name)
{
    Q_UNUSED(element);
    Q_UNUSED(name);
}

void VenueElementTableModel::PushPlaneType(RoomObject& element, kelvon::Venue::PlaneType type)
{
    Q_UNUSED(element);
    Q_UNUSED(type);
}

void VenueElementTableModel::PushColor(RoomObject& element, const QColor& color)
{
    Q_UNUSED(element);
    Q_UNUSED(color);
}

void VenueElementTableModel::PushSwitch(RoomObject& element, TrevaloTables::VenueElementColumn column, bool on)
{
    Q_UNUSED(element);
    Q_UNUSED(column);
    Q_UNUSED(on);
}

QString VenueElementTableModel::AddReorder(EditorParentCommand& parent, RoomObject& element, int oldIndex, int newIndex)
{
    Q_UNUSED(parent);
    Q_UNUSED(element);
    Q_UNUSED(oldIndex);
    Q_UNUSED(newIndex);
    return QString();
}

QString VenueElementTableModel::AddClone(EditorParentCommand& parent, RoomObject& element, int position)
{
    Q_UNUSED(parent);
    Q_UNUSED(element);
    Q_UNUSED(position);
    return QString();
}
