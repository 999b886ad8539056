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
//
// Selecting is no edit: consecutive selection steps of their own (no
// parent) merge into one, so that selecting never pushes an edit off the
// editor's short history. The merged step redoes each selection in turn
// and undoes to the selection before the first.
class ObjectMultiSelectionCommand : public EditorCommand
{
public:
    // An empty list dissolves the multiselection.
    ObjectMultiSelectionCommand(const QList<RoomObject*>& elements, EditorParentCommand* parent);
    ~ObjectMultiSelectionCommand() override;

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    void Select(const QStringList& names);
    void KeepMultiselection(const RoomObject& multiselection);

    // The selections in the order they were made; one unless merged.
    QList<QStringList> m_selections;
    QDomDocument m_snapshot;
};
