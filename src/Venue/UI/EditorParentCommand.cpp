#include "Venue/UI/EditorParentCommand.h"

#include <QCoreApplication>

EditorParentCommand::EditorParentCommand() : QUndoCommand(nullptr) {}

EditorParentCommand::~EditorParentCommand() = default;

void EditorParentCommand::UpdateText()
{
    if (childCount() == 1)
        setText(child(0)->text());
    else if (childCount() > 1)
        setText(child(0)->text() + QCoreApplication::translate("EditorParentCommand", "..."));
}
