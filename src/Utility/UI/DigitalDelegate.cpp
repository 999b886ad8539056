/*
 * Gives numeric cells a DigitalEditor and carries values between it and the model. The editor's
 * ValueChanged is wired to OnCommitData, and setModelData decides what is written: a pending
 * button step first, otherwise the typed number. Text that does not parse is replaced by the
 * model's value.
 */
#include "Utility/UI/DigitalDelegate.h"

#include "Common/Controller/WidgetTypes.h"
#include "Utility/UI/DigitalEditor.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/FieldWidth.h"

#include <QLineEdit>

#include <memory>

DigitalDelegate::DigitalDelegate(ApplicationExtended_Interface* app, QWidget* parent, bool formatWithUnits,
    unsigned int fieldWidth, double lowest, double highest)
    : PersistentItemDelegate_Abstract(app, parent), m_formatWithUnits(formatWithUnits), m_fieldWidth(fieldWidth),
      m_lowest(lowest), m_highest(highest)
{
}

DigitalEditor* DigitalDelegate::CreateDigitalEditor(QWidget* parent, Units::Unit unit, bool hideField) const
{
    auto* editor = new DigitalEditor(m_app, unit, hideField, parent, m_formatWithUnits, m_fieldWidth);
    editor->setStyleSheet(QStringLiteral("QLineEdit { margin-top: 3px; margin-right: 22px; margin-bottom: 5px; }"));
    FieldWidth::Fit(editor->GetLineEdit(), {editor->TextOf(m_lowest), editor->TextOf(m_highest)}, editor);
    return editor;
}

int DigitalDelegate::EditorWidth(QWidget* viewport, Units::Unit unit) const
{
    // Built by the same function as the real editors, so it measures the width they get. The
    // unique_ptr deletes it again, which also takes it out of the viewport.
    std::unique_ptr<DigitalEditor> editor(CreateDigitalEditor(viewport, unit, /*hideField=*/false));
    editor->hide();
    return editor->minimumSizeHint().width();
}

QWidget* DigitalDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const QVariantList options = index.data(TrevaloTables::EditorOptionsRole).toList();
    // The field is hidden only for a list whose first entry reads as 0; an empty or absent list
    // shows it.
    const bool hideField = !options.isEmpty() && options.first().toInt() == 0;
    const auto unit = static_cast<Units::Unit>(index.data(TrevaloTables::UnitRole).toInt());
    DigitalEditor* editor = CreateDigitalEditor(parent, unit, hideField);
    connect(editor, &DigitalEditor::ValueChanged, this, &DigitalDelegate::OnCommitData);
    AddEditor(index, editor);
    return editor;
}

void DigitalDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* digitalEditor = qobject_cast<DigitalEditor*>(editor))
        digitalEditor->SetValue(index.data(Qt::EditRole).toDouble());
}

void DigitalDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* digitalEditor = qobject_cast<DigitalEditor*>(editor);
    if (!digitalEditor || !model)
        return;
    // Taking the step also clears it, so the next finished edit is not mistaken for a click. Ctrl
    // with the minus button, for instance, writes -2 to StepRequestRole and leaves the field's
    // text unread.
    const int step = digitalEditor->TakePendingIncrementValue();
    if (step != 0)
    {
        model->setData(index, step, TrevaloTables::StepRequestRole);
        return;
    }
    bool ok = false;
    const double value = digitalEditor->GetValue(ok);
    if (ok)
    {
        model->setData(index, value, Qt::EditRole);
        return;
    }
    // Only what the user typed is told: the field's own text, such as the
    // mark of no value, may not parse either.
    const QString typed = digitalEditor->GetLineEdit()->text();
    // Text and flag are read before setEditorData, whose setText replaces the one and clears the
    // other.
    const bool edited = digitalEditor->GetLineEdit()->isModified();
    setEditorData(editor, index);
    if (edited)
        DoubleSpinBox::TellUnreadable(editor, typed, m_app);
}
