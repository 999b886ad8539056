#pragma once

#include "Utility/UI/ItemDelegate.h"

#include <QHash>
#include <QList>
#include <QPersistentModelIndex>

// The base of every delegate whose editors stay open: a registry from
// cell to editor (keyed by persistent index, so entries follow moving
// rows), the report of an editor getting the focus, and the commit of an
// editor's value as soon as it signals a change. The view owns the
// editors; the registry only refers to them.
class PersistentItemDelegate_Abstract : public ItemDelegate
{
    Q_OBJECT

public:
    PersistentItemDelegate_Abstract(ApplicationExtended_Interface* app, QWidget* parent);
    ~PersistentItemDelegate_Abstract() override;

    // A null editor is not registered.
    void AddEditor(const QModelIndex& index, QWidget* editor) const;
    QList<QWidget*> GetEditors() const;
    QWidget* GetEditorAt(const QModelIndex& index) const;
    // Schedules the editor's deletion and drops the entry.
    void RemoveEditor(const QModelIndex& index);
    QModelIndex GetModelIndexForEditor(QWidget* editor) const;

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override = 0;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override = 0;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override = 0;
    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    void EditorSelected(QModelIndex index, Qt::FocusReason reason);

public slots:
    void OnCommitData();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    mutable QHash<QPersistentModelIndex, QWidget*> m_editors;
};
