#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/EditorCommand.h"

class SourceGroupsManager;
class VenueManager;

// Moves every top-level venue element and every source group of the
// project by one offset (metres), and the venue origin back by it: the
// undoable move of the origin. It acts on the managers it was built with;
// the venue page clears its undo stack before they go.
class MoveOriginCommand : public EditorCommand
{
public:
    MoveOriginCommand(const Point& offset, VenueManager* venueManager, SourceGroupsManager* sourceGroupsManager);
    ~MoveOriginCommand() override;

    void undo() override;
    void redo() override;

private:
    void Move(const Point& offset);

    Point m_offset;
    SourceGroupsManager* m_sourceGroupsManager = nullptr;
};
