#include "Venue/UI/EditorParentCommand.h"

#include "Venue/Controller/VenueManager.h"
#include "Venue/UI/ObjectDeleteCommand.h"

#include <QCoreApplication>
#include <QUndoStack>

EditorParentCommand::EditorParentCommand(VenueManager* venue) : QUndoCommand(nullptr), m_venue(venue) {}

EditorParentCommand::~EditorParentCommand() = default;

VenueManager* EditorParentCommand::GetVenueManager() const
{
    return m_venue.data();
}

QUndoCommand* EditorParentCommand::Child(int index) const
{
    // The children are this command's own: it runs their steps.
    return const_cast<QUndoCommand*>(child(index));
}

void EditorParentCommand::undo()
{
    // The deleted elements' snapshots are read ahead of their undos.
    QList<ObjectDeleteCommand*> deletions;
    for (int i = childCount() - 1; i >= 0; --i)
        if (auto* deletion = dynamic_cast<ObjectDeleteCommand*>(Child(i)))
            if (!deletion->isObsolete())
                deletions.append(deletion);
    const ObjectDeleteCommand::ReadAhead readAhead(deletions);
    const VenueManager::ChangeScope changes(GetVenueManager());
    for (int i = childCount() - 1; i >= 0; --i)
        if (!Child(i)->isObsolete())
            Child(i)->undo();
    UpdateObsolete();
}

void EditorParentCommand::redo()
{
    const VenueManager::ChangeScope changes(GetVenueManager());
    for (int i = 0; i < childCount(); ++i)
        if (!Child(i)->isObsolete())
            Child(i)->redo();
    UpdateObsolete();
}

void EditorParentCommand::UpdateObsolete()
{
    // An action that made no command is no step either.
    for (int i = 0; i < childCount(); ++i)
        if (!child(i)->isObsolete())
            return;
    setObsolete(true);
}

void EditorParentCommand::UpdateText(int skip)
{
    const int counted = childCount() - skip;
    if (counted == 1)
        setText(child(skip)->text());
    else if (counted > 1)
        setText(child(skip)->text() + QCoreApplication::translate("EditorCommand", "..."));
}

const QUndoCommand* EditorParentCommand::GetSibling(const QUndoCommand* command, int offset) const
{
    for (int i = 0; i < childCount(); ++i)
    {
        if (child(i) != command)
            continue;
        const int other = i + offset;
        return other >= 0 && other < childCount() ? child(other) : nullptr;
    }
    return nullptr;
}

void EditorParentCommand::PushOrDiscard(QUndoStack& stack, EditorParentCommand* compound)
{
    if (compound->childCount() == 0)
    {
        delete compound;
        return;
    }
    compound->UpdateText();
    stack.push(compound);
}
