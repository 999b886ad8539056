#include "Utility/UI/ComboBoxDelegate.h"

#include "Utility/UI/ComboBox.h"

#include <QSignalBlocker>
#include <QVariant>

ComboBoxDelegate::ComboBoxDelegate(ApplicationExtended_Interface* app, QWidget* parent)
    : PersistentItemDelegate_Abstract(app, parent)
{
}

void ComboBoxDelegate::SetAutoDisable(bool autoDisable)
{
    m_autoDisable = autoDisable;
}

QWidget* ComboBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* box = new ComboBox(parent);
    box->setFocusPolicy(Qt::StrongFocus);
    box->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setProperty("customStyle", QStringLiteral("comboBoxKelvonTableView"));
    box->SetStylesheets(
        QStringLiteral("comboBoxKelvonTableView"), QStringLiteral("comboBoxKelvonSingleElementTableView"));
    box->SetAutoDisable(m_autoDisable);
    // A table has many; most are never opened.
    box->SetPopupMadeWhenOpened(true);
    // Styled before its entries and its place are set, as a field is.
    box->ensurePolished();
    // A typed text refused in the cell is told under the column's title
    // shown over the cell, as the box finds it.
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ComboBoxDelegate::OnCommitData);
    AddEditor(index, box);
    return box;
}

void ComboBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* box = qobject_cast<QComboBox*>(editor);
    if (!box)
        return;
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void ComboBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* box = qobject_cast<QComboBox*>(editor);
    if (!box || !model)
        return;
    model->setData(index, box->currentData(Qt::UserRole), Qt::EditRole);
}

void ComboBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    PersistentItemDelegate_Abstract::paint(painter, option, index);
    auto* box = qobject_cast<ComboBox*>(GetEditorAt(index));
    if (!box || !box->GetAutoDisable())
        return;
    if (!index.flags().testFlag(Qt::ItemIsEditable))
    {
        // Disabled by the cell, not by its entries: the box's own check
        // never enables it again.
        box->SetAutoDisabled(false);
        box->QWidget::setEnabled(false);
    }
    else if (!box->GetAutoDisabled())
    {
        box->setEnabled(true);
    }
}
