#pragma once

#include "Venue/UI/ObjectCloneCommand.h"

#include <QList>

class QUndoStack;
class RoomObject;

// Pushes one step that copies or mirrors each of the elements; nothing
// when there is none.
void PushCloneStep(
    QUndoStack& undoStack, const QList<RoomObject*>& elements, ObjectCloneCommand::CloneMirrorOption option);
