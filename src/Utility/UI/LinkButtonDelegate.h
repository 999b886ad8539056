#pragma once

#include "Utility/UI/PersistentItemDelegate_Abstract.h"

#include <QIcon>

// Link-toggle cells: the checked state of the edit role and the caption
// of the caption role.
class LinkButtonDelegate : public PersistentItemDelegate_Abstract
{
    Q_OBJECT

public:
    LinkButtonDelegate(ApplicationExtended_Interface* app, QWidget* parent);

    void SetIcons(const QIcon& dayIcon, const QIcon& nightIcon);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QIcon m_dayIcon;
    QIcon m_nightIcon;
};
