#pragma once

#include "Utility/UI/PersistentItemDelegate_Abstract.h"

#include <QStringList>

class QLineEdit;

// Text cells, committed when the edit ends.
class LineEditDelegate : public PersistentItemDelegate_Abstract
{
    Q_OBJECT

public:
    LineEditDelegate(ApplicationExtended_Interface* app, QWidget* parent);

    // The width of a cell's editor that shows each of texts whole, which a
    // column needs (the view's viewport gives the editor its look).
    static int EditorWidth(QWidget* viewport, const QStringList& texts);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    static void SetLook(QLineEdit* editor);
};
