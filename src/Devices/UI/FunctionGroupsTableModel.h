#pragma once

#include <QAbstractTableModel>
#include <QList>

class ApplicationExtended_Interface;
class FunctionGroup;

// The project's function groups, a row per group: its number, name, mode
// and the source groups assigned to it. The groups belong to the
// function-groups manager.
class FunctionGroupsTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column : int
    {
        ColumnNumber = 0,
        ColumnName = 1,
        ColumnMode = 2,
        ColumnSources = 3,
        ColumnFiller = 4,
        ColumnCount = 5
    };

    FunctionGroupsTableModel(ApplicationExtended_Interface* application, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool InsertRow(int row, FunctionGroup* group, const QModelIndex& parent = QModelIndex());
    bool removeRow(int row, const QModelIndex& parent = QModelIndex());
    int GetRowOfFunctionGroup(FunctionGroup* group) const;
    FunctionGroup* GetFunctionGroupOfRow(int row) const;
    void Reset();
    void SetFunctionGroups(const QList<FunctionGroup*>& groups) { m_groups = groups; }

signals:
    // The cell's editor is to show the model's value again: a typed name
    // was refused, or the group took it shortened.
    void EditorUpdateNecessary(int row, int column);

private:
    ApplicationExtended_Interface* m_application = nullptr;
    QList<FunctionGroup*> m_groups;
};
