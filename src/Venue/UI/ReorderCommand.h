#pragma once

#include "Venue/UI/EditorCommand.h"

#include <QMap>

// Moves an element to another place in the venue's complete element list
// (the order the element table shows). Each redo records the places of all
// elements, by name, and undo puts them back there. In a run of these
// commands in one compound command only one announces the new order: the
// last on redo, the first on undo.
class ReorderCommand : public EditorCommand
{
public:
    // oldPosition only names the move in the text.
    ReorderCommand(const RoomObject& element, int oldPosition, int newPosition, Home home);
    ~ReorderCommand() override;

    void undo() override;
    void redo() override;

private:
    // Whether the compound sibling at the offset is a reorder as well.
    bool IsNextToReorder(int offset) const;

    int m_oldPosition;
    int m_newPosition;
    QMap<QString, int> m_recordedPositions;
};
