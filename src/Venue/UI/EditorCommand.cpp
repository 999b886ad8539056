/*
 * Ties an undo step to its element by name and to its venue through the compound or a guarded
 * pointer, resolving both again at each lookup.
 */
#include "Venue/UI/EditorCommand.h"

#include "Logging/Controller/Logging.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/UI/EditorParentCommand.h"

EditorCommand::EditorCommand(const RoomObject* element, Home home)
    : QUndoCommand(home.m_parent), m_name(element ? element->GetName() : QString()),
      m_editorParentCommand(home.m_parent), m_venue(home.m_venue)
{
}

EditorCommand::~EditorCommand() = default;

VenueManager* EditorCommand::GetVenueManager() const
{
    // A child's own m_venue stays null, since a Home sets just one of its two pointers.
    return m_editorParentCommand ? m_editorParentCommand->GetVenueManager() : m_venue.data();
}

RoomObject* EditorCommand::GetRoomObject() const
{
    const VenueManager* venue = GetVenueManager();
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

void EditorCommand::SetRoomObjectName(const QString& name)
{
    m_name = name;
}

RoomObject* EditorCommand::GetRoomObjectForStep()
{
    return GetRoomObjectForStep<RoomObject>();
}

void EditorCommand::Refuse(const QString& reason)
{
    // The undo stack checks this flag after the step returns. In a compound, later runs skip the
    // obsolete child, and the compound turns obsolete once all its children are.
    setObsolete(true);
    TREVALO_LOG(QStringLiteral("Warning"),
        QStringLiteral("The venue edit \"%1\" of \"%2\" could not act (%3) and leaves the undo history.")
            .arg(text(), m_name, reason));
}
