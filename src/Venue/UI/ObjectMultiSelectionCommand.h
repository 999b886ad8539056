#pragma once

#include "Venue/UI/EditorCommand.h"

#include <QDomDocument>
#include <QStringList>

// Forms, changes or dissolves the venue's multiselection from the elements
// given (by name; a member of a group stands for its group): two or more
// become the multiselection, fewer dissolve it and a single one is
// selected. Each redo that changes the multiselection keeps its state
// before in an XML snapshot (document "dummydoc"); undo dissolves the
// multiselection and forms the one of the first snapshot again.
class ObjectMultiSelectionCommand : public EditorCommand
{
public:
    // An empty list dissolves the multiselection.
    ObjectMultiSelectionCommand(const QList<RoomObject*>& elements, EditorParentCommand* parent);
    ~ObjectMultiSelectionCommand() override;

    void undo() override;
    void redo() override;

private:
    void KeepMultiselection(const RoomObject& multiselection);

    QStringList m_names;
    QDomDocument m_snapshot;
};
