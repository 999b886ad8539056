#pragma once

#include <QList>
#include <QPointer>
#include <QUndoCommand>

#include <cstddef>
#include <functional>

class ApplicationExtended_Interface;
class QUndoStack;
class VenueManager;

// The commands of one user action in the venue editor as one undo step:
// its children, in the order they were built, redo first to last and undo
// last to first. It never has a parent itself. It holds the venue its
// children act on, guarded: once the venue is gone, each child's step is
// refused. It is given, with its venue, the application of the page that
// builds it, whose progress window a step of thousands shows.
//
// A child that could not act is obsolete and is passed over from then on;
// when no child acts any more (or it has none), the compound command is
// obsolete itself, so the stack drops it instead of keeping a step that
// changes nothing.
class EditorParentCommand : public QUndoCommand
{
public:
    // A plain null for the venue or the application does not compile; a
    // null venue pointer gives a step whose children are all refused, a
    // null application one that never runs in parts (it has no progress
    // window to answer between them).
    EditorParentCommand(VenueManager* venue, ApplicationExtended_Interface* application);
    EditorParentCommand(std::nullptr_t, ApplicationExtended_Interface*) = delete;
    EditorParentCommand(VenueManager*, std::nullptr_t) = delete;
    ~EditorParentCommand() override;

    // Null once the venue is gone.
    VenueManager* GetVenueManager() const;
    // The application the step was given.
    ApplicationExtended_Interface* GetApplication() const;

    void undo() override;
    void redo() override;

    // A step of thousands can be cancelled between its parts: what it did
    // is taken back. Cancelled in its push, the step is dropped (the steps
    // undone before it are gone all the same: QUndoStack::push lets go of
    // them whatever the redo did); cancelled in a later undo or redo, it
    // stays where it was on the stack, which this sets up for the stack the
    // steps are pushed onto, when it is made.
    static void KeepCancelledSteps(QUndoStack& stack);

    // One child: its text; two or more: the first child's text followed by
    // "..."; none: the text stays as it is. Called after the last child was
    // built and before the command is pushed. The first skip children (a
    // step's preparation, such as dissolving the multi-selection) do not
    // count.
    void UpdateText(int skip = 0);

    // The child after (offset 1) or before (offset -1) the given one, or
    // null.
    const QUndoCommand* GetSibling(const QUndoCommand* child, int offset) const;

    // Pushes compound onto stack, its text set, when it has children;
    // deletes one without, so that an action that changes nothing leaves
    // no step.
    static void PushOrDiscard(QUndoStack& stack, EditorParentCommand* compound);

    // One undo step of what add(element, compound) builds for each of the
    // elements, in list order; none when it builds nothing.
    template <class Element, class Add>
    static void PushForEach(QUndoStack& stack, VenueManager* venue, ApplicationExtended_Interface* application,
        const QList<Element*>& elements, Add add)
    {
        auto* compound = new EditorParentCommand(venue, application);
        for (Element* element : elements)
            add(*element, compound);
        PushOrDiscard(stack, compound);
    }

    // What a step of thousands takes before it is pushed (the snapshots of
    // the elements a deletion takes away) built behind the progress
    // window, the event loop let run between its parts, where the step
    // would run in parts: built before the window, that work kept the
    // program from answering before the window showed. The window stays
    // for the step's parts and closes with the builder at the latest.
    class BuiltInParts
    {
    public:
        // For the step that the parts are built into.
        BuiltInParts(const EditorParentCommand& step, const QString& text, int count);
        ~BuiltInParts();
        BuiltInParts(const BuiltInParts&) = delete;
        BuiltInParts& operator=(const BuiltInParts&) = delete;

        // build(i) for each i below the count, in order.
        void Build(const std::function<void(int)>& build);

    private:
        ApplicationExtended_Interface* m_application = nullptr;
        int m_count = 0;
    };

private:
    // A step of count children runs in parts: it is large, it has a
    // progress window, and no other change is under way (the views would
    // meet that change half done).
    bool RunsInParts(int count) const;
    QUndoCommand* Child(int index) const;
    // Runs the children's undos (last to first) or redos; a step of
    // thousands in parts (VenueManager::StepInParts), the progress window
    // answering between them and offering Cancel. False when a Cancel
    // stopped the step: the parts done were taken back.
    bool RunChildren(bool undo);
    void UpdateObsolete();
    // A redo cancelled once the children before done had run: the step's
    // dissolve of the multiselection learns which of its members were
    // never deleted.
    void TellDissolveOfTheUndeleted(int done);

    QPointer<VenueManager> m_venue;
    ApplicationExtended_Interface* m_application = nullptr;
    // Whether a redo ran to its end: until then, a Cancel drops the step.
    bool m_redone = false;
    // A cancelled undo or redo left the stack's index moved: the call that
    // moves it back does nothing.
    enum class SetBack
    {
        None,
        Undo,
        Redo
    };
    SetBack m_setBack = SetBack::None;
};
