#include "Venue/UI/EditorParentCommand.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/UI/ObjectDeleteCommand.h"
#include "Venue/UI/ObjectMultiSelectionCommand.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QUndoStack>

#include <utility>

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
    // The stack taken back to where a cancelled redo left the step.
    if (std::exchange(m_setBack, SetBack::None) == SetBack::Undo)
        return;
    // The deleted elements' snapshots are read ahead of their undos.
    QList<ObjectDeleteCommand*> deletions;
    for (int i = childCount() - 1; i >= 0; --i)
        if (auto* deletion = dynamic_cast<ObjectDeleteCommand*>(Child(i)))
            if (!deletion->isObsolete())
                deletions.append(deletion);
    const ObjectDeleteCommand::ReadAhead readAhead(deletions);
    if (!RunChildren(/*undo=*/true))
        m_setBack = SetBack::Redo;
    UpdateObsolete();
}

void EditorParentCommand::redo()
{
    // The stack taken back to where a cancelled undo left the step.
    if (std::exchange(m_setBack, SetBack::None) == SetBack::Redo)
        return;
    if (RunChildren(/*undo=*/false))
        m_redone = true;
    else if (!m_redone)
        // The push's redo cancelled: an obsolete command is deleted by
        // QUndoStack::push instead of being put on the stack.
        setObsolete(true);
    else
        m_setBack = SetBack::Undo;
    UpdateObsolete();
}

void EditorParentCommand::KeepCancelledSteps(QUndoStack& stack)
{
    // QUndoStack moves its index past a command once its undo() or redo()
    // returned, and a command has no way to keep it where it was. A step
    // whose Cancel rolled it back has left the venue as it was and marked
    // the move for setting back; here, as the stack tells the move, the
    // move is taken back at once by the opposite call, which the mark
    // makes a no-op for the step. The stack's other signals carry its
    // state when they are told, so the undo and redo buttons end as they
    // were; this is connected when the stack is made, before any other
    // listener of its index.
    QObject::connect(&stack, &QUndoStack::indexChanged, &stack, [&stack](int index) {
        const auto* undone = dynamic_cast<const EditorParentCommand*>(stack.command(index));
        if (undone && undone->m_setBack == SetBack::Redo)
        {
            stack.redo();
            return;
        }
        const auto* redone = index > 0 ? dynamic_cast<const EditorParentCommand*>(stack.command(index - 1)) : nullptr;
        if (redone && redone->m_setBack == SetBack::Undo)
            stack.undo();
    });
}

bool EditorParentCommand::RunChildren(bool undo)
{
    VenueManager* venue = GetVenueManager();
    const int count = childCount();
    // The children in the order they run; back, a child's opposite step.
    const auto run = [this, undo, count](int i, bool back) {
        QUndoCommand* next = Child(undo ? count - 1 - i : i);
        if (next->isObsolete())
            return;
        if (undo != back)
            next->undo();
        else
            next->redo();
    };
    ApplicationExtended_Interface* application = m_application;
    // The undo's last child, the dissolve's undo that reads every member
    // of the selection again and forms it, runs in parts of its own (no
    // Cancel between them: the step is all but undone), a step of few
    // children over a selection of thousands too.
    auto* dissolve =
        undo && count > 0 && !Child(0)->isObsolete() ? dynamic_cast<ObjectMultiSelectionCommand*>(Child(0)) : nullptr;
    const int dissolveParts = dissolve ? dissolve->UndoParts() : 1;
    if (!RunsInParts(qMax(count, dissolveParts > 1 ? dissolveParts * ChildrenPerPart : 0)))
    {
        const VenueManager::ChangeScope changes(venue);
        for (int i = 0; i < count; ++i)
            run(i, false);
        return true;
    }
    // A step of thousands runs in parts, its progress window answering
    // between them; the first child to run and the last are parts of their
    // own: a redo's first (a step's preparation, the dissolve of the
    // multiselection) and last (the selection a step ends with, of
    // thousands perhaps), an undo's first (the dissolve of that selection)
    // and last (the dissolve's undo, the selection formed again). The
    // step's end, where the venue is walked once for what the parts held
    // back, comes in a turn of its own after the last child: a part that
    // forms a selection of thousands in both views, and then walked the
    // venue, held the window longest.
    QList<int> cuts;
    for (const int end : QList<int>{1, count - 1, count})
    {
        if (end == count - 1)
            for (int between = 1 + ChildrenPerPart; between < count - 1; between += ChildrenPerPart)
                cuts << between;
        if (end > (cuts.isEmpty() ? 0 : cuts.constLast()))
            cuts << end;
    }
    VenueManager::StepInParts parts(venue);
    application->SetProgressCancellable(true);
    const auto notCancellable = qScopeGuard([application] { application->SetProgressCancellable(false); });
    application->UpdateProgressMessage(text());
    // The step's end is one more than the children: the window closes
    // once it is done.
    const int steps = count + 1;
    application->ShowProgress(0, true, 0, steps, false, false);
    // What a part left for parts of its own (each view's taking in of a
    // multiselection it formed), a turn each after it.
    const auto runHeldParts = [this, application, steps](int done) {
        while (GetVenueManager() && GetVenueManager()->RunHeldPart())
            application->ShowProgress(done, true, 0, steps, false, false);
    };
    int first = 0;
    for (const int end : cuts)
    {
        if (dissolveParts > 1 && end == count)
        {
            application->SetProgressCancellable(false);
            for (int part = 0; part < dissolveParts; ++part)
            {
                {
                    const VenueManager::ChangeScope changes(GetVenueManager());
                    if (GetVenueManager())
                        dissolve->UndoPart(part, dissolveParts);
                }
                application->ShowProgress(first, true, 0, steps, false, false);
                runHeldParts(first);
            }
            first = end;
            continue;
        }
        {
            // The venue may have gone in the turns between the parts; then
            // each step is refused.
            const VenueManager::ChangeScope changes(GetVenueManager());
            for (int i = first; i < end; ++i)
                run(i, false);
        }
        first = end;
        application->ShowProgress(end, true, 0, steps, false, false);
        runHeldParts(end);
        if (end < count && application->IsProgressCancelled())
        {
            // Cancelled between two parts: the parts done are taken back,
            // last child first, in one last part (no more than was done,
            // and no Cancel of its own).
            parts.LastPart();
            if (!undo)
                TellDissolveOfTheUndeleted(end);
            {
                const VenueManager::ChangeScope changes(GetVenueManager());
                for (int i = end - 1; i >= 0; --i)
                    run(i, true);
            }
            application->ShowProgress(steps, false, 0, steps, false, false);
            return false;
        }
    }
    // The step's end: what the parts held back is told, the venue walked
    // once (its opaque planes, the order's listeners, the element table's
    // whole list).
    parts.LastPart();
    {
        const VenueManager::ChangeScope end(GetVenueManager());
    }
    application->ShowProgress(steps, false, 0, steps, false, false);
    return true;
}

void EditorParentCommand::TellDissolveOfTheUndeleted(int done)
{
    auto* dissolve = childCount() > 0 ? dynamic_cast<ObjectMultiSelectionCommand*>(Child(0)) : nullptr;
    if (!dissolve)
        return;
    QSet<QString> standing;
    for (int i = done; i < childCount(); ++i)
        if (const auto* deletion = dynamic_cast<const ObjectDeleteCommand*>(child(i)))
            standing.insert(deletion->GetDeletedName());
    dissolve->SetMembersLeftStanding(standing);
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
    // What is built before the push is not cancelled: the step's parts
    // take the Cancel.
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
