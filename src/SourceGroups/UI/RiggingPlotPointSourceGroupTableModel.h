#pragma once

#include "SharedViews/UI/UniqueIdTableModel.h"
#include "SourceGroups/UI/LoudspeakerTableModel.h"

#include <QHash>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class Loudspeaker;
class PointSourceGroup;

// The cabinet layout of a point-source group on the rigging page: one row
// per cabinet (keyed by its unique id), its number, mounting point and
// three angles, the six values as edit texts in the project's units. Rows
// of the mirrored half of a symmetric group are locked.
class RiggingPlotPointSourceGroupTableModel : public UniqueIdTableModel
{
    Q_OBJECT

public:
    enum Column : int
    {
        ColumnNumber = 0,
        ColumnX = 1,
        ColumnY = 2,
        ColumnZ = 3,
        ColumnHorizontal = 4,
        ColumnVertical = 5,
        ColumnRotation = 6,
        ColumnCount = 7
    };
    // The column of the cabinet table that shows the same value, whose
    // texts the cells share; Spacer for the others.
    static TrevaloTables::LoudspeakerColumn CabinetColumn(int column);

    RiggingPlotPointSourceGroupTableModel(
        ApplicationExtended_Interface* application, const QSharedPointer<PointSourceGroup>& group, QObject* parent);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void SetSourceGroup(const QSharedPointer<PointSourceGroup>& group);
    bool InsertRows(
        int row, int count, const QStringList& uniqueIdTexts, const QModelIndex& parent = QModelIndex()) override;
    bool removeRow(int row, const QModelIndex& parent = QModelIndex()) override;
    bool RowIsEnabled(int row) const;
    // Reset empties the rows but keeps their locks. Only for a row whose
    // key was inserted.
    void SetRowIsEnabled(int row, bool enabled);

signals:
    // A typed text was no value: the cell's editor must show the cabinet's
    // value again (the cabinet reports no change then).
    void EditorUpdateNecessary(const Loudspeaker* cabinet, int column);

private:
    QSharedPointer<Loudspeaker> CabinetAt(int row) const;

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<PointSourceGroup> m_group;
    QHash<QString, bool> m_rowStates;
};
