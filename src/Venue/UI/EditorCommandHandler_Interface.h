#pragma once

class QUndoCommand;

// Where the venue editor scene hands a finished edit command: the receiver
// takes ownership (it pushes the command onto its undo stack or deletes
// it).
class EditorCommandHandler_Interface
{
public:
    virtual void HandleCommand(QUndoCommand& command) = 0;

protected:
    ~EditorCommandHandler_Interface() = default;
};
