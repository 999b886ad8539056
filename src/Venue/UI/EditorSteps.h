#pragma once

#include "Utility/Data/Point.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/UI/ObjectCloneCommand.h"

#include <QList>
#include <QSet>
#include <QString>

class ApplicationExtended_Interface;
class EditorParentCommand;
class ObjectMultiSelectionCommand;
class QKeyEvent;
class QUndoStack;
class RoomObject;
class VenueManager;

// What a key does on the venue page's element table and 2D views.
enum class EditorKey
{
    None,
    Duplicate,
    MirrorXZ,
    MirrorYZ,
    Delete,
    Undo,
    Redo
};

// The one map of the page's keys: Ctrl+D, Ctrl+R and Ctrl+Shift+R (Ctrl is
// the Command key on macOS), Delete or Backspace, and the platform's undo
// and redo sequences.
EditorKey EditorKeyOf(const QKeyEvent& event);

// The undo steps that several parts of the venue page build alike. A step
// that takes elements out of the open multi-selection, or that selects a
// new element alone, dissolves the multi-selection as its own first part:
// undo forms it again, and redo finds every element placed in the venue
// as it was when the step was first done. Each step acts on the venue
// given, or on its compound's, and a step of thousands shows its progress
// in the application given, the page's.

// Pushes one step that copies or mirrors each of the elements; nothing
// when there is none. Two or more copies end the step selected together.
void PushCloneStep(QUndoStack& undoStack, VenueManager* venue, ApplicationExtended_Interface* application,
    const QList<RoomObject*>& elements, ObjectCloneCommand::CloneMirrorOption option);

// Pushes one step that adds an element of kind with the venue's default
// geometry.
void PushCreateStep(QUndoStack& undoStack, VenueManager* venue, ApplicationExtended_Interface* application,
    kelvon::Venue::RoomObjectType kind);

// The same with the new element's origin at position (metres).
void PushCreateStep(QUndoStack& undoStack, VenueManager* venue, ApplicationExtended_Interface* application,
    kelvon::Venue::RoomObjectType kind, const Point& position);

// When the compound's venue's multi-selection has members: adds the command
// that dissolves it to compound and returns it; else null. The members of
// the names broughtBack come back on its undo from snapshots of their own
// (ObjectMultiSelectionCommand::SetMembersBroughtBack). The state it forms
// the multi-selection from again is kept as it is added, a selection of
// thousands behind the progress window in parts.
ObjectMultiSelectionCommand* AddMultiSelectionDissolve(
    EditorParentCommand& compound, const QSet<QString>& broughtBack = {});

// Pushes compound as one step named after what it does (a dissolve of the
// multi-selection before its first part does not count for the name);
// deletes it when it has no part but such a dissolve.
void PushEditorStep(QUndoStack& undoStack, EditorParentCommand* compound);

// The elements a deletion of elements takes, each once, in their order:
// the multi-selection stands for its members, a member of a group for the
// group at the top of it.
QList<RoomObject*> DeletedBy(const VenueManager* venue, const QList<RoomObject*>& elements);

// The page's deletion, from every view, table and button that offers it:
// asks whether to delete what the elements stand for (DeletedBy) and
// pushes one step that deletes it, the open multi-selection dissolved
// first within the step when a member of it goes (its undo forms it again
// around the members brought back). True when a step was pushed.
bool PushDeletionStep(QUndoStack& undoStack, VenueManager* venue, ApplicationExtended_Interface* application,
    const QList<RoomObject*>& elements);

// Asks whether to delete the elements (the multi-selection stands for its
// members), naming what goes: the element itself when it is one, else the
// kind they share. True for Yes.
bool AskToDelete(
    ApplicationExtended_Interface* application, const VenueManager* venue, const QList<RoomObject*>& elements);
