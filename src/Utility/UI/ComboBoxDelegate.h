#pragma once

#include "Utility/UI/PersistentItemDelegate_Abstract.h"

// Combo-box cells. The owning view fills each open box (texts with their
// user-role data); the cell's edit role names the selected text, and the
// selected item's user-role data is written back.
class ComboBoxDelegate : public PersistentItemDelegate_Abstract
{
    Q_OBJECT

public:
    ComboBoxDelegate(ApplicationExtended_Interface* app, QWidget* parent);

    void SetAutoDisable(bool autoDisable);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // A cell that is not editable disables its box; an editable one
    // enables it unless the box auto-disabled itself.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    bool m_autoDisable = true;
};
