#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// A table whose rows are the unique ids of model objects as decimal text,
// in row order; the views that own it insert, remove and move the rows in
// answer to the model's signals, and every cell is looked up by the id.
// Rows are dragged within the table under two MIME types: the dragged
// rows (written here) and the target row (written by the view while the
// drag moves), each a big-endian 32-bit integer.
class UniqueIdTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    UniqueIdTableModel(const char* mimeTypeFrom, const char* mimeTypeTo, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(
        const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent) const override;
    Qt::DropActions supportedDropActions() const override;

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
    // The dragged rows and the target of a drop; 0 for a missing target.
    QList<int> DraggedRows(const QMimeData* data) const;
    int DropTarget(const QMimeData* data) const;

    QStringList m_rowIds;

private:
    QString m_mimeTypeFrom;
    QString m_mimeTypeTo;
};
