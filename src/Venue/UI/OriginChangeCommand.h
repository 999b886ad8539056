#pragma once

#include "Utility/Data/Point.h"
#include "Venue/UI/EditorCommand.h"

// A move of an element that a drag or an arrow key has already applied:
// undo sets the old origin, redo the new one (parent frame, metres).
class OriginChangeCommand : public EditorCommand
{
public:
    OriginChangeCommand(
        const RoomObject& element, const Point& oldOrigin, const Point& newOrigin, EditorParentCommand* parent);

    void undo() override;
    void redo() override;

private:
    Point m_oldOrigin;
    Point m_newOrigin;
};
