#pragma once

#include <QUndoCommand>

// The commands of one user action in the venue editor as one undo step:
// its children, in the order they were built, redo first to last and undo
// last to first. It never has a parent itself.
class EditorParentCommand : public QUndoCommand
{
public:
    EditorParentCommand();
    ~EditorParentCommand() override;

    // One child: its text; two or more: the first child's text followed by
    // "..."; none: the text stays as it is. Called after the last child was
    // built and before the command is pushed.
    void UpdateText();
};
