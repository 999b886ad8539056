#pragma once

#include <QFlags>
#include <Qt>

namespace Trevalo
{
// A control that edits several objects at once shows that they disagree.
enum StateFlag : int
{
    NoStateFlag = 0x0,
    DifferentValues = 0x1
};
Q_DECLARE_FLAGS(StateFlags, StateFlag)

// What a push button takes over from the action it mirrors.
enum ActionPushButtonFlag : int
{
    UseActionText = 0x1,
    UseActionIcon = 0x2
};
Q_DECLARE_FLAGS(ActionPushButtonFlags, ActionPushButtonFlag)
} // namespace Trevalo

Q_DECLARE_OPERATORS_FOR_FLAGS(Trevalo::StateFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(Trevalo::ActionPushButtonFlags)

namespace TrevaloTables
{
// The item-data roles through which table models answer the cell
// delegates.
enum DelegateRole : int
{
    // int: 1 gives the left/right pair mute editor, others a single one.
    MuteKindRole = Qt::UserRole,
    // bool: the row's object is a left/right pair.
    MutePairRole = Qt::UserRole + 1,
    // bool: mute of the left (or only) part.
    MuteLeftRole = Qt::UserRole + 2,
    // bool: mute of the right part of a pair.
    MuteRightRole = Qt::UserRole + 3,
    // QVariantList: a first element 0 hides the editor's text part.
    EditorOptionsRole = Qt::UserRole + 4,
    // int: the Units::Unit of a numeric cell.
    UnitRole = Qt::UserRole + 5,
    // int, written only: a step request -1/+1, or -2/+2 with Ctrl held.
    StepRequestRole = Qt::UserRole + 6,
    // QString: the caption beside a link toggle.
    CaptionRole = Qt::UserRole + 8
};

// Where the drag-and-drop table views draw the line that marks the drop
// position of dragged rows; any other value draws none.
enum DropIndicatorDrawing : int
{
    DropIndicatorNone = -1,
    DropIndicatorTop = 0,
    DropIndicatorBottom = 1
};
} // namespace TrevaloTables
