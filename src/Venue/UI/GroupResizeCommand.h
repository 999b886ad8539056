#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/EditorCommand.h"

class RoomObjectGroup;

// A scaling of a group by its handles, already applied: undo sets the old
// scale factor, redo the new one.
class GroupResizeCommand : public EditorCommand
{
public:
    GroupResizeCommand(
        const RoomObjectGroup& group, const Point& oldScaleFactor, const Point& newScaleFactor, Home home);

    void undo() override;
    void redo() override;

private:
    void Apply(const Point& scale);

    Point m_oldScaleFactor;
    Point m_newScaleFactor;
};
