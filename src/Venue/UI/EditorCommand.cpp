#include "Venue/UI/EditorCommand.h"

#include "Application/Controller/ApplicationInstance.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/UI/EditorParentCommand.h"

EditorCommand::EditorCommand(const RoomObject* element, EditorParentCommand* parent)
    : QUndoCommand(parent), m_name(element ? element->GetName() : QString()), m_editorParentCommand(parent)
{
}

EditorCommand::~EditorCommand() = default;

RoomObject* EditorCommand::GetRoomObject() const
{
    const ApplicationExtended_Interface* application = ApplicationInstance::Get();
    const Project_Interface* project = application ? application->GetProject() : nullptr;
    const VenueManager* venue = project ? project->GetVenueManager() : nullptr;
    return venue ? venue->FindRoomObjectByName(m_name) : nullptr;
}

EditorParentCommand* EditorCommand::GetEditorParentCommand() const
{
    return m_editorParentCommand;
}

QString EditorCommand::GetRoomObjectName() const
{
    return m_name;
}
