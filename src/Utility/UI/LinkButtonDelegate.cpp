/*
 * Gives a cell a checkable link button with a caption. The model's edit role loads the button's
 * state and a click commits it back, while the caption is only ever read from the model.
 */
#include "Utility/UI/LinkButtonDelegate.h"

#include "Common/Controller/WidgetTypes.h"
#include "Utility/UI/LinkButtonEditor.h"

LinkButtonDelegate::LinkButtonDelegate(ApplicationExtended_Interface* app, QWidget* parent)
    : PersistentItemDelegate_Abstract(app, parent)
{
}

void LinkButtonDelegate::SetIcons(const QIcon& dayIcon, const QIcon& nightIcon)
{
    // Only stored here and handed over in createEditor, so a later call does not reach editors
    // that already exist.
    m_dayIcon = dayIcon;
    m_nightIcon = nightIcon;
}

QWidget* LinkButtonDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const QVariantList options = index.data(TrevaloTables::EditorOptionsRole).toList();
    // A first option of 0 hides the caption; 1, or an empty list, shows it. A first option that is
    // no number reads as 0 and hides it too.
    const bool hideCaption = !options.isEmpty() && options.first().toInt() == 0;
    auto* editor = new LinkButtonEditor(m_dayIcon, m_nightIcon, hideCaption, parent);
    // By the time a click is reported the button has toggled, so the commit reads the new state.
    connect(editor, &LinkButtonEditor::ButtonClicked, this, &LinkButtonDelegate::OnCommitData);
    AddEditor(index, editor);
    return editor;
}

void LinkButtonDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* linkEditor = qobject_cast<LinkButtonEditor*>(editor);
    if (!linkEditor)
        return;
    linkEditor->SetChecked(index.data(Qt::EditRole).toBool());
    linkEditor->SetText(index.data(TrevaloTables::CaptionRole).toString());
}

void LinkButtonDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* linkEditor = qobject_cast<LinkButtonEditor*>(editor);
    if (linkEditor && model)
        model->setData(index, linkEditor->IsChecked(), Qt::EditRole);
}
