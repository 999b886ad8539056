/*
 * Gives a mute cell one of two editors by the kind its index reports: a twin with left and right
 * parts for PairKind, a single tri-state button otherwise. Both commit when their state changes.
 * Loading and writing back tell the editors apart by their class; the twin uses the left and right
 * mute roles, the button the edit role.
 */
#include "Utility/UI/MuteButtonDelegate.h"

#include "Common/Controller/WidgetTypes.h"
#include "Utility/UI/TriStateButton.h"
#include "Utility/UI/TwinMuteButtonEditor.h"

#include <QSignalBlocker>

namespace
{
int KindOf(const QModelIndex& index)
{
    // A model that gives nothing for this role yields kind 0.
    return index.data(TrevaloTables::MuteKindRole).toInt();
}

// Kinds 2 and 3 load the button from the edit role; with 1 or 4, for example, it keeps the state
// it has.
bool LoadsCheckState(int kind)
{
    constexpr int firstKind = 2;
    constexpr int lastKind = 3;
    return kind >= firstKind && kind <= lastKind;
}
} // namespace

MuteButtonDelegate::MuteButtonDelegate(ApplicationExtended_Interface* app, QWidget* parent)
    : PersistentItemDelegate_Abstract(app, parent)
{
}

QWidget* MuteButtonDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    QWidget* editor = nullptr;
    // The kind picks the editor's class only here, at creation, whereas loading reads the kind
    // afresh each time.
    if (KindOf(index) == PairKind)
    {
        auto* twin = new TwinMuteButtonEditor(index.data(TrevaloTables::MutePairRole).toBool(), parent);
        connect(twin, &TwinMuteButtonEditor::MuteStateChanged, this, &MuteButtonDelegate::OnCommitData);
        editor = twin;
    }
    else
    {
        auto* button = new TriStateButton(parent);
        button->SetButtonStyle(TriStateButton::MuteRed);
        button->setContentsMargins(3, 3, 3, 3);
        connect(button, &TriStateButton::StateChanged, this, &MuteButtonDelegate::OnCommitData);
        editor = button;
    }
    AddEditor(index, editor);
    return editor;
}

void MuteButtonDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const int kind = KindOf(index);
    if (auto* twin = qobject_cast<TwinMuteButtonEditor*>(editor))
    {
        // The cell may have changed its kind since this editor was made; the twin is then left as
        // it is.
        if (kind != PairKind)
            return;
        const bool paired = index.data(TrevaloTables::MutePairRole).toBool();
        twin->SetMuteL(index.data(TrevaloTables::MuteLeftRole).toBool());
        // Unpaired, the right part is neither loaded here nor written in setModelData, so the
        // model's right value stays untouched.
        if (paired)
            twin->SetMuteR(index.data(TrevaloTables::MuteRightRole).toBool());
        twin->UpdatePair(paired);
    }
    else if (auto* button = qobject_cast<TriStateButton*>(editor))
    {
        if (!LoadsCheckState(kind))
            return;
        // StateChanged is connected to the commit; unblocked, loading a value could write it
        // straight back to the model.
        const QSignalBlocker blocker(button);
        // The edit role holds Qt's check state as a number: 0 unchecked, 1 partially checked, 2
        // checked.
        button->SetState(static_cast<Qt::CheckState>(index.data(Qt::EditRole).toInt()));
    }
}

void MuteButtonDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (!model)
        return;
    if (auto* twin = qobject_cast<TwinMuteButtonEditor*>(editor))
    {
        // Both states are read before the first write: the view reloads
        // the editor from the model when the left part's write changes it.
        const bool muteLeft = twin->GetMuteL();
        const bool muteRight = twin->GetMuteR();
        // Also read before the writes, so both follow the pairing as it stood when the commit
        // began.
        const bool paired = index.data(TrevaloTables::MutePairRole).toBool();
        model->setData(index, muteLeft, TrevaloTables::MuteLeftRole);
        if (paired)
            model->setData(index, muteRight, TrevaloTables::MuteRightRole);
    }
    else if (auto* button = qobject_cast<TriStateButton*>(editor))
    {
        // Written as an int, the form in which setEditorData reads it back.
        model->setData(index, static_cast<int>(button->GetState()), Qt::EditRole);
    }
}
