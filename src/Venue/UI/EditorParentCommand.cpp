#include "Venue/UI/EditorParentCommand.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/UI/ObjectDeleteCommand.h"

#include <QCoreApplication>
#include <QUndoStack>

EditorParentCommand::EditorParentCommand(VenueManager* venue, ApplicationExtended_Interface* application)
    : QUndoCommand(nullptr), m_venue(venue), m_application(application)
{
}

EditorParentCommand::~EditorParentCommand() = default;

VenueManager* EditorParentCommand::GetVenueManager() const
{
    return m_venue.data();
}

ApplicationExtended_Interface* EditorParentCommand::GetApplication() const
{
    return m_application;
}

QUndoCommand* EditorParentCommand::Child(int index) const
{
    // The children are this command's own: it runs their steps.
    return const_cast<QUndoCommand*>(child(index));
}

namespace
{
// The children a part of a long step takes at most: a part's change, and
// its views' taking it in, stay well within a turn that answers input.
constexpr int ChildrenPerPart = 1000;
} // namespace

void EditorParentCommand::undo()
{
    // The deleted elements' snapshots are read ahead of their undos.
    QList<ObjectDeleteCommand*> deletions;
    for (int i = childCount() - 1; i >= 0; --i)
        if (auto* deletion = dynamic_cast<ObjectDeleteCommand*>(Child(i)))
            if (!deletion->isObsolete())
                deletions.append(deletion);
    const ObjectDeleteCommand::ReadAhead readAhead(deletions);
    RunChildren(/*undo=*/true);
    UpdateObsolete();
}

void EditorParentCommand::redo()
{
    RunChildren(/*undo=*/false);
    UpdateObsolete();
}

void EditorParentCommand::RunChildren(bool undo)
{
    VenueManager* venue = GetVenueManager();
    const int count = childCount();
    // The children in the order they run.
    const auto run = [this, undo, count](int i) {
        QUndoCommand* next = Child(undo ? count - 1 - i : i);
        if (next->isObsolete())
            return;
        if (undo)
            next->undo();
        else
            next->redo();
    };
    ApplicationExtended_Interface* application = m_application;
    if (!RunsInParts(count))
    {
        const VenueManager::ChangeScope changes(venue);
        for (int i = 0; i < count; ++i)
            run(i);
        return;
    }
    // A step of thousands runs in parts, its progress window answering
    // between them; the first child (a step's preparation, the dissolve of
    // the multiselection) is a part of its own.
    QList<int> cuts;
    if (!undo)
        cuts << 1;
    for (int end = (undo ? 0 : 1) + ChildrenPerPart; end < count - (undo ? 1 : 0); end += ChildrenPerPart)
        cuts << end;
    if (undo)
        cuts << count - 1;
    cuts << count;
    VenueManager::StepInParts parts(venue);
    application->SetProgressCancellable(false);
    application->UpdateProgressMessage(text());
    application->ShowProgress(0, true, 0, count, false, false);
    int first = 0;
    for (const int end : cuts)
    {
        if (end == count)
            parts.LastPart();
        {
            // The venue may have gone in the turns between the parts; then
            // each step is refused.
            const VenueManager::ChangeScope changes(GetVenueManager());
            for (int i = first; i < end; ++i)
                run(i);
        }
        first = end;
        application->ShowProgress(end, end < count, 0, count, false, false);
    }
}

bool EditorParentCommand::RunsInParts(int count) const
{
    // Inside another change no turn of the event loop may come between
    // parts: the views would meet that change half done.
    const VenueManager* venue = GetVenueManager();
    return count > ChildrenPerPart && venue && m_application && !venue->IsChanging() && !venue->IsBetweenParts();
}

EditorParentCommand::BuiltInParts::BuiltInParts(const EditorParentCommand& step, const QString& text, int count)
    : m_count(count)
{
    if (!step.RunsInParts(count))
        return;
    m_application = step.GetApplication();
    m_application->SetProgressCancellable(false);
    m_application->UpdateProgressMessage(text);
    // Its maximum beyond the count: reached, the window would close.
    m_application->ShowProgress(0, true, 0, m_count + 1, false, false);
}

EditorParentCommand::BuiltInParts::~BuiltInParts()
{
    // Closed by the step's last part already, or the step ran in one.
    if (m_application)
        m_application->ShowProgress(m_count + 1, false, 0, m_count + 1, false, false);
}

void EditorParentCommand::BuiltInParts::Build(const std::function<void(int)>& build)
{
    for (int first = 0; first < m_count; first += ChildrenPerPart)
    {
        const int end = qMin(m_count, first + ChildrenPerPart);
        for (int i = first; i < end; ++i)
            build(i);
        if (m_application)
            m_application->ShowProgress(end, true, 0, m_count + 1, false, false);
    }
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
