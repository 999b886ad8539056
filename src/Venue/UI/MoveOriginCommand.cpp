/*
 * Both directions of the step go through one helper, which shifts the venue and then the source
 * groups by the same vector; redo passes the stored offset, undo its negation.
 */
#include "Venue/UI/MoveOriginCommand.h"

#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Venue/Controller/VenueManager.h"

#include <QCoreApplication>

MoveOriginCommand::MoveOriginCommand(
    const Point& offset, VenueManager* venueManager, SourceGroupsManager* sourceGroupsManager)
    : EditorCommand(nullptr, venueManager), m_offset(offset), m_sourceGroupsManager(sourceGroupsManager)
{
    setText(QCoreApplication::translate("EditorCommand", "Move origin."));
}

MoveOriginCommand::~MoveOriginCommand() = default;

void MoveOriginCommand::redo()
{
    Move(m_offset);
}

void MoveOriginCommand::undo()
{
    // An offset of (2, -3, 0) is undone by (-2, 3, 0).
    Move(Point(-m_offset.x(), -m_offset.y(), -m_offset.z()));
}

void MoveOriginCommand::Move(const Point& offset)
{
    VenueManager* venue = GetVenueManager();
    // Tested before either manager moves, so the source groups do not shift without the venue.
    if (!venue)
    {
        Refuse(QStringLiteral("no venue"));
        return;
    }
    venue->MoveOrigin(offset);
    if (m_sourceGroupsManager)
        m_sourceGroupsManager->MoveOrigin(offset);
}
