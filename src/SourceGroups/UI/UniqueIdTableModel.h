#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// A table whose rows are the unique ids of model objects as decimal text,
// in row order; the views that own it insert, remove and move the rows in
// answer to the model's signals, and every cell is looked up by the id.
class UniqueIdTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit UniqueIdTableModel(QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;

    bool InsertRow(int row, const QString& uniqueIdText, const QModelIndex& parent = QModelIndex());
    virtual bool InsertRows(
        int row, int count, const QStringList& uniqueIdTexts, const QModelIndex& parent = QModelIndex());
    virtual bool removeRow(int row, const QModelIndex& parent = QModelIndex());
    // destinationRow is the row's index after the move.
    bool moveRow(
        const QModelIndex& sourceParent, int sourceRow, const QModelIndex& destinationParent, int destinationRow);
    // -1 when no row holds the id.
    int GetRowOfUniqueId(quint64 id) const;
    // 0 for a row outside the table.
    quint64 GetUniqueIdOfRow(int row) const;
    virtual void Reset();

protected:
    QStringList m_rowIds;
};
