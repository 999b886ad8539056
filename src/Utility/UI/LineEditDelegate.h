#pragma once

#include "Utility/UI/PersistentItemDelegate_Abstract.h"

// Text cells, committed when the edit ends.
class LineEditDelegate : public PersistentItemDelegate_Abstract
{
    Q_OBJECT

public:
    LineEditDelegate(ApplicationExtended_Interface* app, QWidget* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
