#pragma once

class QUndoCommand;
class VenueManager;

// Where the venue editor scene hands a finished edit command: the receiver
// takes ownership (it pushes the command onto its undo stack or deletes
// it). Its venue is the one the scene's commands act on.
class EditorCommandHandler_Interface
{
public:
    virtual void HandleCommand(QUndoCommand& command) = 0;
    virtual VenueManager* GetVenueManager() const = 0;

protected:
    ~EditorCommandHandler_Interface() = default;
};
