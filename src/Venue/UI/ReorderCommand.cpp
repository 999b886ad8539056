/*
 * Moves one object within the venue's full object list and reverses the move. redo first records
 * the places of the listed objects by name and then moves the element; undo rebuilds the order
 * from that record, so it depends on an earlier redo. Both ask IsNextToReorder about a
 * neighbouring command before they announce the change.
 */
#include "Venue/UI/ReorderCommand.h"

#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/UI/EditorParentCommand.h"

#include <QCoreApplication>

ReorderCommand::ReorderCommand(const RoomObject& element, int oldPosition, int newPosition, Home home)
    : EditorCommand(&element, home), m_oldPosition(oldPosition), m_newPosition(newPosition)
{
    if (GetVenueManager())
        setText(QCoreApplication::translate("EditorCommand", "Move object at %1 to %2")
                    .arg(m_oldPosition)
                    .arg(m_newPosition));
}

ReorderCommand::~ReorderCommand() = default;

bool ReorderCommand::IsNextToReorder(int offset) const
{
    const EditorParentCommand* parent = GetEditorParentCommand();
    return parent && dynamic_cast<const ReorderCommand*>(parent->GetSibling(this, offset));
}

void ReorderCommand::redo()
{
    VenueManager* venue = GetVenueManager();
    RoomObject* element = GetRoomObjectForStep();
    if (!venue || !element)
        return;
    // Recorded afresh, so that undo returns to the list as it stood just before the latest redo.
    m_recordedPositions.clear();
    const QList<RoomObject*> list = venue->GetRoomObjects(true, true);
    for (int i = 0; i < list.size(); ++i)
        m_recordedPositions.insert(list.at(i)->GetName(), i);
    venue->MoveRoomObjectIndex(list.indexOf(element), m_newPosition, true, !IsNextToReorder(1));
}

void ReorderCommand::undo()
{
    VenueManager* venue = GetVenueManager();
    if (!venue || m_recordedPositions.isEmpty())
    {
        Refuse(venue ? QStringLiteral("no recorded order") : QStringLiteral("no venue"));
        return;
    }
    // Lowest place first: each move leaves the places before it as they
    // were recorded.
    QMap<int, QString> byPlace;
    for (auto entry = m_recordedPositions.constBegin(); entry != m_recordedPositions.constEnd(); ++entry)
        byPlace.insert(entry.value(), entry.key());
    // With A, B, C recorded at 0, 1, 2 and the list now B, C, A, putting A at 0 already gives A,
    // B, C; B and C are then found at their recorded places.
    for (auto entry = byPlace.constBegin(); entry != byPlace.constEnd(); ++entry)
    {
        RoomObject* element = venue->FindRoomObjectByName(entry.value());
        if (element)
            venue->MoveRoomObjectIndex(venue->GetRoomObjects(true, true).indexOf(element), entry.key(), true, false);
    }
    if (!IsNextToReorder(-1))
        venue->TellOrderChanged();
}
