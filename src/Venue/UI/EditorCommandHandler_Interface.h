#pragma once

class ApplicationExtended_Interface;
class QUndoCommand;
class VenueManager;

// Where the venue editor scene hands a finished edit command: the receiver
// takes ownership (it pushes the command onto its undo stack or deletes
// it). Its venue is the one the scene's commands act on, and its
// application the one whose progress window a step of the scene's shows.
class EditorCommandHandler_Interface
{
public:
    virtual void HandleCommand(QUndoCommand& command) = 0;
    virtual VenueManager* GetVenueManager() const = 0;
    virtual ApplicationExtended_Interface* GetApplication() const = 0;

protected:
    ~EditorCommandHandler_Interface() = default;
};
