/*
 * Declares a delegate that shows cells as buttons and keeps the look they share until an editor is
 * made from it.
 */
#pragma once

#include "Utility/UI/PersistentItemDelegate_Abstract.h"

#include <QIcon>
#include <QSize>

// Button cells: the checked state of the edit role, committed per click.
// The settings apply to the editors created after them.
class PushButtonDelegate : public PersistentItemDelegate_Abstract
{
    Q_OBJECT

public:
    PushButtonDelegate(ApplicationExtended_Interface* app, QWidget* parent);

    void SetIcons(const QIcon& dayIcon, const QIcon& nightIcon);
    void SetCheckable(bool checkable);
    void SetFlat(bool flat);
    void SetText(const QString& text);
    void SetMinimumSize(const QSize& size);
    void SetMaximumSize(const QSize& size);
    void SetCustomStyle(const QString& styleClass);
    void SetAlignment(Qt::Alignment alignment);
    // Restyles one open editor.
    void UpdateCustomStyleForIndex(const QModelIndex& index, const QString& styleClass);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    QIcon m_dayIcon;
    QIcon m_nightIcon;
    bool m_checkable = false;
    bool m_flat = false;
    QString m_text;
    // 0 x 0 leaves the size unset in the editor. It has to be written out, since a default QSize
    // is -1 x -1 and does not count as null.
    QSize m_minimumSize{0, 0};
    QSize m_maximumSize{0, 0};
    // Empty lets the editor choose the class by m_flat.
    QString m_customStyle;
    // Where the button sits within its cell, not where its text stands.
    Qt::Alignment m_alignment = Qt::AlignHCenter | Qt::AlignVCenter;
};
