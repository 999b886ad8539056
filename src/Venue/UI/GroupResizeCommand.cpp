/*
 * Both directions go through Apply, which hands the group a whole stored scale factor, not a
 * difference, so neither step depends on the current scale.
 */
#include "Venue/UI/GroupResizeCommand.h"

#include "Venue/Data/RoomObjectGroup.h"

#include <QCoreApplication>

GroupResizeCommand::GroupResizeCommand(
    const RoomObjectGroup& group, const Point& oldScaleFactor, const Point& newScaleFactor, Home home)
    : EditorCommand(&group, home), m_oldScaleFactor(oldScaleFactor), m_newScaleFactor(newScaleFactor)
{
    setText(QCoreApplication::translate("EditorCommand", "Scale group."));
}

void GroupResizeCommand::undo()
{
    Apply(m_oldScaleFactor);
}

void GroupResizeCommand::redo()
{
    Apply(m_newScaleFactor);
}

void GroupResizeCommand::Apply(const Point& scale)
{
    // Looked up anew at each step; without a group nothing happens.
    if (auto* group = GetRoomObjectForStep<RoomObjectGroup>())
        group->SetScaleFactor(scale);
}
