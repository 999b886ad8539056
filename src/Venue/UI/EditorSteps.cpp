/*
 * Turns what a user does in the venue editor (a key press, a deletion, a copy, a new element) into
 * single entries on a QUndoStack. The push functions gather their commands as children of one
 * EditorParentCommand, the dissolve of the open multi-selection first where it is needed, and
 * PushEditorStep names the whole and hands it to the stack. A unique_ptr holds the compound until
 * then, so that leaving early frees it together with its children. A creation with no
 * multi-selection open is the exception: its command goes onto the stack without a compound.
 */
#include "Venue/UI/EditorSteps.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/Data/RoomObjectGroup.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/ObjectCreateCommand.h"
#include "Venue/UI/ObjectDeleteCommand.h"
#include "Venue/UI/ObjectMultiSelectionCommand.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QSet>
#include <QUndoStack>

#include <algorithm>
#include <memory>

namespace
{
// Null for a missing venue and for a multi-selection group without children alike, so callers test
// one pointer: non-null means there are members to dissolve.
const RoomObjectGroup* OpenMultiSelection(const VenueManager* venue)
{
    const RoomObjectGroup* multiSelection = venue ? venue->GetMultiselectionGroupObject() : nullptr;
    return multiSelection && multiSelection->HasChildRoomObjects() ? multiSelection : nullptr;
}
} // namespace

EditorKey EditorKeyOf(const QKeyEvent& event)
{
    // The comparisons with modifiers below are exact: Ctrl+Shift+D is no Duplicate, and Shift
    // alone tells MirrorYZ from MirrorXZ. The keypad flag is masked out so that it cannot spoil a
    // match.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    // Modifiers are not looked at for these two keys: Shift+Delete is a Delete as well.
    if (event.key() == Qt::Key_Delete || event.key() == Qt::Key_Backspace)
        return EditorKey::Delete;
    if (event.key() == Qt::Key_D && modifiers == Qt::ControlModifier)
        return EditorKey::Duplicate;
    if (event.key() == Qt::Key_R && modifiers == Qt::ControlModifier)
        return EditorKey::MirrorXZ;
    if (event.key() == Qt::Key_R && modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return EditorKey::MirrorYZ;
    if (event.matches(QKeySequence::Undo))
        return EditorKey::Undo;
    if (event.matches(QKeySequence::Redo))
        return EditorKey::Redo;
    return EditorKey::None;
}

void PushEditorStep(QUndoStack& undoStack, EditorParentCommand* compound)
{
    // Ownership is taken at once, so the early return below deletes the compound and, with it, its
    // children.
    std::unique_ptr<EditorParentCommand> step(compound);
    // Only the first child can be the preparing dissolve. A multi-selection command further back,
    // such as the one a clone step may end with, counts as a part of its own.
    const bool dissolveFirst =
        step->childCount() > 0 && dynamic_cast<const ObjectMultiSelectionCommand*>(step->child(0));
    const int leading = dissolveFirst ? 1 : 0;
    // An empty compound (0 children, 0 leading) and a lone dissolve (1 and 1) both end here; a
    // dissolve with one creation (2 and 1) is pushed and named after the creation.
    if (step->childCount() == leading)
        return;
    step->UpdateText(leading);
    // push runs redo at once and may delete a command that comes out of it obsolete, so the
    // compound must not be touched after this line.
    undoStack.push(step.release());
}

// Has to be called before any other command is added to the compound, since PushEditorStep looks
// for the dissolve at child 0 alone. The compound owns the command; the returned pointer is not
// the caller's to delete.
ObjectMultiSelectionCommand* AddMultiSelectionDissolve(EditorParentCommand& compound, const QSet<QString>& broughtBack)
{
    if (!OpenMultiSelection(compound.GetVenueManager()))
        return nullptr;
    auto* dissolve = new ObjectMultiSelectionCommand({}, &compound);
    dissolve->SetMembersBroughtBack(broughtBack);
    dissolve->KeepAhead(compound, QCoreApplication::translate("EditorCommand", "Leaving the selection..."));
    return dissolve;
}

QList<RoomObject*> DeletedBy(const VenueManager* venue, const QList<RoomObject*>& elements)
{
    const RoomObjectGroup* multiSelection = OpenMultiSelection(venue);
    QList<RoomObject*> deleted;
    QSet<const RoomObject*> taken;
    // The climb stops below the open multi-selection. A cuboid in group G, with G a member of the
    // selection, gives G and not the selection; with G at the top of the venue, it gives G too.
    const auto take = [&](RoomObject* element) {
        // A member of a group goes with the group at the top of it.
        while (element && element->GetParentRoomObject() && element->GetParentRoomObject() != multiSelection)
            element = element->GetParentRoomObject();
        // Two members of one group both climb to that group; it is listed once, at the place of
        // the first of them.
        if (element && !taken.contains(element))
        {
            taken.insert(element);
            deleted << element;
        }
    };
    for (RoomObject* element : elements)
    {
        if (!element)
            continue;
        // With no multi-selection open this compares with null, which an element that passed the
        // check above never equals.
        if (element == multiSelection)
            for (RoomObject* member : element->GetChildRoomObjects())
                take(member);
        else
            take(element);
    }
    return deleted;
}

bool PushDeletionStep(QUndoStack& undoStack, VenueManager* venue, ApplicationExtended_Interface* application,
    const QList<RoomObject*>& elements)
{
    // Resolved before the question is asked, so that the message names what really goes: for one
    // member of a group, the whole group.
    const QList<RoomObject*> deleted = DeletedBy(venue, elements);
    // Asked before the selection is looked at: also when nothing is
    // selected.
    if (!AskToDelete(application, venue, deleted) || deleted.isEmpty())
        return false;
    const RoomObjectGroup* multiSelection = OpenMultiSelection(venue);
    auto parent = std::make_unique<EditorParentCommand>(venue, application);
    // The members that go come back on undo from their own snapshots,
    // taken here, before the dissolve: as they were in the selection.
    QSet<QString> members;
    // Looking at the direct parent is enough, because DeletedBy has lifted each element to a
    // member of the selection or to the top of the venue. If no member goes, no dissolve is added.
    for (const RoomObject* element : deleted)
        if (multiSelection && element->GetParentRoomObject() == multiSelection)
            members.insert(element->GetName());
    if (!members.isEmpty())
        AddMultiSelectionDissolve(*parent, members);
    // The snapshots of thousands are written behind the progress window;
    // an element gone in a turn between its parts is passed over.
    QList<QPointer<const RoomObject>> going;
    going.reserve(deleted.size());
    for (const RoomObject* element : deleted)
        going << element;
    // Lives until the function returns, past the push, so that its window can still serve the
    // step's own parts. Calling first() relies on the return above for an empty list.
    EditorParentCommand::BuiltInParts building(*parent,
        QCoreApplication::translate("EditorCommand", "Delete %1").arg(deleted.first()->GetName())
            + QStringLiteral("..."),
        going.size());
    building.Build([&going, &parent](int i) {
        if (const RoomObject* element = going.at(i))
            new ObjectDeleteCommand(*element, parent.get());
    });
    const int steps = undoStack.count();
    PushEditorStep(undoStack, parent.release());
    return undoStack.count() > steps;
}

void PushCloneStep(QUndoStack& undoStack, VenueManager* venue, ApplicationExtended_Interface* application,
    const QList<RoomObject*>& elements, ObjectCloneCommand::CloneMirrorOption option)
{
    auto parent = std::make_unique<EditorParentCommand>(venue, application);
    const RoomObjectGroup* multiSelection = OpenMultiSelection(venue);
    // One source that is the selection itself or a direct member of it is enough for a dissolve;
    // sources that all lie outside add none.
    const bool fromMultiSelection =
        multiSelection && std::any_of(elements.begin(), elements.end(), [multiSelection](const RoomObject* element) {
            return element && (element == multiSelection || element->GetParentRoomObject() == multiSelection);
        });
    if (fromMultiSelection)
        AddMultiSelectionDissolve(*parent);
    // Borrowed pointers: the compound owns the clone commands. The selecting command is built
    // after them because children are redone in order, and the copies have to exist before they
    // can be selected.
    QList<const ObjectCloneCommand*> clones;
    // The multi-selection object itself is not cloned; its members are copied only if the caller
    // lists them. Given nothing but that object, the compound holds a lone dissolve, which
    // PushEditorStep drops.
    for (const RoomObject* element : elements)
        if (element && element != multiSelection)
            clones << new ObjectCloneCommand(*element, option, -1, parent.get());
    // The copies become the selection together, as their sources were; a
    // copy alone is shown as a new element is.
    if (clones.size() > 1)
        (new ObjectMultiSelectionCommand({}, parent.get()))->SelectCopiesOf(clones);
    PushEditorStep(undoStack, parent.release());
}

void PushCreateStep(QUndoStack& undoStack, VenueManager* venue, ApplicationExtended_Interface* application,
    kelvon::Venue::RoomObjectType kind)
{
    // The new element is selected alone.
    auto parent = std::make_unique<EditorParentCommand>(venue, application);
    // With nothing to dissolve, the still empty compound is freed and the command is pushed alone,
    // given the venue directly. Otherwise it becomes a child and works on the venue the compound
    // holds.
    if (!AddMultiSelectionDissolve(*parent))
    {
        undoStack.push(new ObjectCreateCommand(kind, venue));
        return;
    }
    new ObjectCreateCommand(kind, parent.get());
    PushEditorStep(undoStack, parent.release());
}

// Differs from the overload above only in the command it builds, so a change to the way the
// selection is handled belongs in both.
void PushCreateStep(QUndoStack& undoStack, VenueManager* venue, ApplicationExtended_Interface* application,
    kelvon::Venue::RoomObjectType kind, const Point& position)
{
    auto parent = std::make_unique<EditorParentCommand>(venue, application);
    if (!AddMultiSelectionDissolve(*parent))
    {
        undoStack.push(new ObjectCreateAtPosCommand(kind, position, venue));
        return;
    }
    new ObjectCreateAtPosCommand(kind, position, parent.get());
    PushEditorStep(undoStack, parent.release());
}

bool AskToDelete(
    ApplicationExtended_Interface* application, const VenueManager* venue, const QList<RoomObject*>& elements)
{
    // Without an application nobody can be asked, which counts as a No: PushDeletionStep then
    // pushes nothing.
    if (!application)
        return false;
    const RoomObjectGroup* multiSelection = OpenMultiSelection(venue);
    // Members of ordinary groups are not lifted to their group here; PushDeletionStep passes a
    // list in which DeletedBy has already done so.
    QList<const RoomObject*> deleted;
    for (const RoomObject* element : elements)
    {
        if (!element)
            continue;
        if (element == multiSelection)
            for (const RoomObject* member : element->GetChildRoomObjects())
                deleted << member;
        else
            deleted << element;
    }
    const auto tr = [](const char* text) { return QCoreApplication::translate("VenueEditor", text); };
    // Whatever is neither a cuboid nor a group counts as a plane, so a new object type would be
    // called a plane in these messages until it is told apart here.
    const auto isPlane = [](const RoomObject* element) {
        const int type = element->GetObjectType();
        return type != kelvon::Venue::Cuboid && type != kelvon::Venue::Group;
    };
    const auto isCuboid = [](const RoomObject* element) { return element->GetObjectType() == kelvon::Venue::Cuboid; };
    QString title;
    QString text;
    if (deleted.size() == 1)
    {
        const RoomObject& element = *deleted.first();
        const QString name = element.GetName();
        if (element.GetObjectType() == kelvon::Venue::Group)
        {
            title = tr("Delete group");
            text = tr("Are you sure you want to delete the group \"%1\" and all its elements including all their "
                      "settings?")
                       .arg(name);
        }
        else
        {
            title = isCuboid(&element) ? tr("Delete cuboid") : tr("Delete plane");
            text = tr("Are you sure you want to delete \"%1\" including all its settings?").arg(name);
        }
    }
    else if (std::all_of(deleted.begin(), deleted.end(), isPlane))
    {
        title = tr("Delete planes");
        text = tr("Are you sure you want to delete all selected planes including all their settings?");
    }
    else if (std::all_of(deleted.begin(), deleted.end(), isCuboid))
    {
        title = tr("Delete cuboids");
        text = tr("Are you sure you want to delete all selected cuboids including all their settings?");
    }
    else
    {
        // Reached by mixtures and by several groups: two cuboids with a plane, or two groups, fail
        // both tests above.
        title = tr("Delete elements");
        text = tr("Are you sure you want to delete all selected venue elements including all their settings?");
    }
    // Only a Yes lets the deletion go on; any other value that comes back counts as a refusal.
    return application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxQuestion, title, text,
               ApplicationExtended_Interface::ButtonYes | ApplicationExtended_Interface::ButtonNo,
               ApplicationExtended_Interface::ButtonNo)
        == ApplicationExtended_Interface::ButtonYes;
}
