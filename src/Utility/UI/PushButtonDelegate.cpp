/*
 * Makes a PushButtonEditor for a cell and carries its checked state to and from the model's edit
 * role. The setters only store values, which createEditor hands to each new editor, so they have
 * to be called before the editors are made. A click goes to the inherited OnCommitData, and
 * setModelData is what writes the state into the model.
 */
#include "Utility/UI/PushButtonDelegate.h"

#include "Utility/UI/PushButtonEditor.h"

PushButtonDelegate::PushButtonDelegate(ApplicationExtended_Interface* app, QWidget* parent)
    : PersistentItemDelegate_Abstract(app, parent)
{
}

void PushButtonDelegate::SetIcons(const QIcon& dayIcon, const QIcon& nightIcon)
{
    m_dayIcon = dayIcon;
    m_nightIcon = nightIcon;
}

void PushButtonDelegate::SetCheckable(bool checkable)
{
    m_checkable = checkable;
}

void PushButtonDelegate::SetFlat(bool flat)
{
    m_flat = flat;
}

void PushButtonDelegate::SetText(const QString& text)
{
    m_text = text;
}

void PushButtonDelegate::SetMinimumSize(const QSize& size)
{
    m_minimumSize = size;
}

void PushButtonDelegate::SetMaximumSize(const QSize& size)
{
    m_maximumSize = size;
}

void PushButtonDelegate::SetCustomStyle(const QString& styleClass)
{
    m_customStyle = styleClass;
}

void PushButtonDelegate::SetAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
}

// Does nothing where the index has no such editor. m_customStyle is left alone, so an editor made
// later for the same index starts with the shared style again.
void PushButtonDelegate::UpdateCustomStyleForIndex(const QModelIndex& index, const QString& styleClass)
{
    if (auto* editor = qobject_cast<PushButtonEditor*>(GetEditorAt(index)))
        editor->SetCustomStyle(styleClass);
}

QWidget* PushButtonDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new PushButtonEditor(m_dayIcon, m_nightIcon, m_checkable, m_flat, parent, m_text, m_minimumSize,
        m_maximumSize, m_customStyle, m_alignment);
    connect(editor, &PushButtonEditor::Clicked, this, &PushButtonDelegate::OnCommitData);
    AddEditor(index, editor);
    return editor;
}

void PushButtonDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Loading does not emit Clicked, so it sets off no commit. An edit role without data reads as
    // unchecked.
    if (auto* buttonEditor = qobject_cast<PushButtonEditor*>(editor))
        buttonEditor->SetChecked(index.data(Qt::EditRole).toBool());
}

void PushButtonDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* buttonEditor = qobject_cast<PushButtonEditor*>(editor);
    // A button that is not checkable stays unchecked, so a commit from it writes false.
    if (buttonEditor && model)
        model->setData(index, buttonEditor->IsChecked(), Qt::EditRole);
}
