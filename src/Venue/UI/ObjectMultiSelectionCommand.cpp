#include "Venue/UI/ObjectMultiSelectionCommand.h"

#include "Application/Controller/ApplicationInstance.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/UI/EditorParentCommand.h"

#include <QCoreApplication>

namespace
{
VenueManager* CurrentVenue()
{
    const ApplicationExtended_Interface* application = ApplicationInstance::Get();
    const Project_Interface* project = application ? application->GetProject() : nullptr;
    return project ? project->GetVenueManager() : nullptr;
}
} // namespace

ObjectMultiSelectionCommand::ObjectMultiSelectionCommand(
    const QList<RoomObject*>& elements, EditorParentCommand* parent)
    : QUndoCommand(parent)
{
    for (const RoomObject* element : elements)
        if (element)
            m_names.append(element->GetName());
    setText(QCoreApplication::translate("EditorCommand", "MultiSelection."));
}

void ObjectMultiSelectionCommand::undo()
{
    if (VenueManager* venue = CurrentVenue())
        Select(*venue, m_previous);
}

void ObjectMultiSelectionCommand::redo()
{
    VenueManager* venue = CurrentVenue();
    if (!venue)
        return;
    if (!m_previousTaken)
    {
        if (const RoomObjectGroup* multiselection = venue->GetMultiselectionGroupObject())
            for (const RoomObject* member : multiselection->GetChildRoomObjects())
                m_previous.append(member->GetName());
        m_previousTaken = true;
    }
    Select(*venue, m_names);
}

void ObjectMultiSelectionCommand::Select(VenueManager& venue, const QStringList& names)
{
    QList<RoomObject*> elements;
    for (const QString& name : names)
        if (RoomObject* element = venue.FindRoomObjectByName(name))
            elements.append(element);
    if (elements.size() >= 2)
    {
        venue.UpdateMultiselectionGroup(elements);
        return;
    }
    venue.ClearMultiSelection();
    venue.SetRoomObjectsAsSelected(elements);
}
