#pragma once

#include <QStringList>
#include <QUndoCommand>

class EditorParentCommand;
class RoomObject;
class VenueManager;

// Makes the given elements the venue's multiselection (two or more), or
// dissolves it and marks a single given element selected; undo restores
// the multiselection as it was. Elements are kept by name and the work is
// done when the stack executes the command, not at construction.
class ObjectMultiSelectionCommand : public QUndoCommand
{
public:
    ObjectMultiSelectionCommand(const QList<RoomObject*>& elements, EditorParentCommand* parent);

    void undo() override;
    void redo() override;

private:
    static void Select(VenueManager& venue, const QStringList& names);

    QStringList m_names;
    QStringList m_previous;
    bool m_previousTaken = false;
};
