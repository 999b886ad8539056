#pragma once

#include "Utility/UI/PersistentItemDelegate_Abstract.h"

// Mute cells: a left/right pair editor for rows of kind 1 (main arrays),
// a tri-state mute button for the others.
class MuteButtonDelegate : public PersistentItemDelegate_Abstract
{
    Q_OBJECT

public:
    // The kind that gets the pair editor.
    static constexpr int PairKind = 1;

    MuteButtonDelegate(ApplicationExtended_Interface* app, QWidget* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};
