#pragma once

#include "Venue/UI/EditorCommand.h"

#include <QDomDocument>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>

class EditorParentCommand;
class ObjectCloneCommand;
class QUndoStack;
class RoomObjectGroup;
class VenueManager;

// Forms, changes or dissolves the venue's multiselection from the elements
// given (by name; a member of a group stands for its group): two or more
// become the multiselection, fewer dissolve it and a single one is
// selected. The first change of the multiselection keeps its state
// before in an XML snapshot (document "dummydoc"); undo dissolves the
// multiselection and forms the one of that snapshot again.
//
// Selecting is no edit: consecutive selection steps of their own (no
// parent) merge into one, so that selecting never pushes an edit off the
// editor's short history. The merged step redoes each selection in turn
// and undoes to the selection before the first.
class ObjectMultiSelectionCommand : public EditorCommand
{
public:
    // An empty list dissolves the multiselection.
    ObjectMultiSelectionCommand(const QList<RoomObject*>& elements, Home home);
    ~ObjectMultiSelectionCommand() override;

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

    // Makes the selection of elements a part of the selection step on top
    // of stack, as pushing a step of its own would merge it there, but
    // without such a step, which kept a snapshot of the selection it left
    // (thousands of members, perhaps) only for it to be dropped: with steps
    // to redo above it, they are dropped by the push of a step that keeps
    // no snapshot. False, with nothing done, where the push would not
    // merge (no selection step on top, the stack at its clean state, a
    // step on top of another venue).
    static bool JoinTopStep(QUndoStack& stack, const VenueManager* venue, const QList<RoomObject*>& elements);

    // The members of these names come back on undo from snapshots of their
    // own, taken as the step began (a deletion's): the snapshot keeps them
    // by name alone and the undo takes them as they stand, where it read
    // each member's state again after the deletion's undo had read it.
    void SetMembersBroughtBack(const QSet<QString>& names) { m_broughtBack = names; }
    // Of those, the members of these names were not deleted after all (a
    // Cancel stopped the step before their deletions): on the next undo
    // they stand where the dissolve left them, in the venue's frame, and
    // are taken back into the selection's.
    void SetMembersLeftStanding(const QSet<QString>& names) { m_leftStanding = names; }

    // Keeps the multiselection's state before the step now, as the step's
    // first run would: where the step runs in parts, a thousand members
    // between two turns, behind the step's progress window (text names
    // what it does), so that the first part, the dissolve, no longer
    // writes thousands of members in one turn. A selection that changes
    // meanwhile is kept as it is then, by that first run.
    void KeepAhead(const EditorParentCommand& step, const QString& text);

    // The step selects the copies that these steps of its compound, run
    // before it, made: their names are known once they ran first, and stay
    // theirs on every redo.
    void SelectCopiesOf(const QList<const ObjectCloneCommand*>& clones) { m_copiesOf = clones; }

    // The undo in parts, each of them reading a thousand members again at
    // most, for a step that runs its undo in parts between turns: part 0
    // dissolves the selection and reads the frame it had, the last forms
    // it again. undo() runs them all.
    int UndoParts() const;
    void UndoPart(int part, int parts);

    // The members of dropped steps' snapshots let go of since the program
    // started: a snapshot of more than a thousand members is let go of in
    // later turns, a thousand in each, not in the turn that drops it. For
    // tests; the count only grows.
    static qint64 SnapshotMembersReleased();
    // Those left to later turns that are not let go of yet.
    static qint64 SnapshotMembersPending();

private:
    using Elements = QList<QPointer<RoomObject>>;
    // given are the elements of names the step was made of, where known.
    void Select(const QStringList& names, const Elements& given = {});
    void KeepMultiselection(const RoomObjectGroup& multiselection);
    // The members a snapshot keeps by their names alone, none when null.
    std::function<bool(const RoomObject&)> KeptByName() const;

    // The selections in the order they were made; one unless merged.
    QList<QStringList> m_selections;
    // The elements of the first selection until the step's first run.
    Elements m_given;
    QDomDocument m_snapshot;
    QSet<QString> m_broughtBack;
    QSet<QString> m_leftStanding;
    // Until the step's first run.
    QList<const ObjectCloneCommand*> m_copiesOf;
    // The next member the undo's next part reads, and whether it goes on.
    QDomElement m_reading;
    bool m_readingAll = false;
    // Pushed to be merged into the selection step below it: it keeps no
    // snapshot.
    bool m_mergesIntoTop = false;
};
