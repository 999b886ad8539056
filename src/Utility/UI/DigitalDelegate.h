#pragma once

#include "Utility/UI/PersistentItemDelegate_Abstract.h"

// Numeric cells: a DigitalEditor that commits at once, a step request to
// the step role or the typed value to the edit role.
class DigitalDelegate : public PersistentItemDelegate_Abstract
{
    Q_OBJECT

public:
    DigitalDelegate(ApplicationExtended_Interface* app, QWidget* parent, bool formatWithUnits, unsigned int fieldWidth);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    bool m_formatWithUnits = true;
    unsigned int m_fieldWidth = 0;
};
