/*
 * Gives a text cell a right-aligned line edit, loads it from the edit role and writes its text
 * back to that role when editing finishes. The same look is put on a temporary editor to measure a
 * column's width, so the measured and the real editor agree.
 */
#include "Utility/UI/LineEditDelegate.h"

#include "Utility/UI/FieldWidth.h"
#include "Utility/UI/LineEdit.h"

#include <QSignalBlocker>
#include <QVariant>

LineEditDelegate::LineEditDelegate(ApplicationExtended_Interface* app, QWidget* parent)
    : PersistentItemDelegate_Abstract(app, parent)
{
}

void LineEditDelegate::SetLook(QLineEdit* editor)
{
    editor->setProperty("customStyle", QStringLiteral("lineEditKelvonTableView"));
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

int LineEditDelegate::EditorWidth(QWidget* viewport, const QStringList& texts)
{
    // Lives only for the measurement: its destructor takes it out of the viewport again.
    LineEdit editor(viewport);
    SetLook(&editor);
    return FieldWidth::Needed(&editor, texts);
}

QWidget* LineEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new LineEdit(parent);
    SetLook(editor);
    // Styled before its text: its polish sets the font, which would lay
    // the text out again.
    editor->ensurePolished();
    connect(editor, &QLineEdit::editingFinished, this, &LineEditDelegate::OnCommitData);
    AddEditor(index, editor);
    return editor;
}

void LineEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    if (!lineEdit)
        return;
    // setText emits textChanged, which nobody should hear while the model's value is loaded. It
    // also moves the cursor to the end and drops a selection.
    const QSignalBlocker blocker(lineEdit);
    lineEdit->setText(index.data(Qt::EditRole).toString());
}

void LineEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    // The text goes over unparsed; what to make of it is up to the model.
    if (lineEdit && model)
        model->setData(index, lineEdit->text(), Qt::EditRole);
}
