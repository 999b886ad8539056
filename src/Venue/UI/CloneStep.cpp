/*
 * Gathers a clone command for each non-null element under one parent command, so that a single
 * undo covers them all.
 */
#include "Venue/UI/CloneStep.h"

#include "Venue/Data/RoomObject.h"
#include "Venue/UI/EditorParentCommand.h"

#include <QUndoStack>

#include <memory>

void PushCloneStep(
    QUndoStack& undoStack, const QList<RoomObject*>& elements, ObjectCloneCommand::CloneMirrorOption option)
{
    auto parent = std::make_unique<EditorParentCommand>();
    for (const RoomObject* element : elements)
        if (element)
            new ObjectCloneCommand(*element, option, -1, parent.get());
    if (parent->childCount() == 0)
        return;
    parent->UpdateText();
    // QUndoStack takes ownership and calls redo during the push.
    undoStack.push(parent.release());
}
