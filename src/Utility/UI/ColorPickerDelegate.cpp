/*
 * Edits a colour cell through a button that opens a colour dialog. The view fills the editor from
 * the model, a click changes the editor's colour, and commitData makes the view write it back
 * through setModelData.
 */
#include "Utility/UI/ColorPickerDelegate.h"

#include "Utility/UI/ColorPickerEditor.h"

#include <QColorDialog>

ColorPickerDelegate::ColorPickerDelegate(ApplicationExtended_Interface* app, QWidget* parent)
    : PushButtonDelegate(app, parent)
{
}

QWidget* ColorPickerDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new ColorPickerEditor(
        m_dayIcon, m_nightIcon, m_flat, parent, m_text, m_minimumSize, m_maximumSize, m_customStyle);
    connect(editor, &PushButtonEditor::Clicked, this, &ColorPickerDelegate::OnButtonClicked);
    AddEditor(index, editor);
    return editor;
}

void ColorPickerDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* colorEditor = qobject_cast<ColorPickerEditor*>(editor);
    const QColor color = index.data(Qt::ForegroundRole).value<QColor>();
    // Without a valid colour in the model the editor keeps its original icons.
    if (colorEditor && color.isValid())
        colorEditor->SetIconColor(color);
}

void ColorPickerDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* colorEditor = qobject_cast<ColorPickerEditor*>(editor);
    // The colour is read under ForegroundRole but written under EditRole, so the model has to tie
    // the two together.
    if (colorEditor && model)
        model->setData(index, colorEditor->GetIconColor(), Qt::EditRole);
}

void ColorPickerDelegate::OnButtonClicked()
{
    // The clicked editor is known only as the signal's sender; a direct call finds none and does
    // nothing.
    auto* editor = qobject_cast<ColorPickerEditor*>(sender());
    if (!editor)
        return;
    const QColor start = editor->GetIconColor().isValid() ? editor->GetIconColor() : QColor(Qt::white);
    const QColor chosen = AskForColor(start);
    if (!chosen.isValid())
        return;
    // The editor takes the colour first, because setModelData reads it back from there.
    editor->SetIconColor(chosen);
    emit commitData(editor);
}

QColor ColorPickerDelegate::AskForColor(const QColor& start) const
{
    return QColorDialog::getColor(start, nullptr, tr("Select Color"));
}
