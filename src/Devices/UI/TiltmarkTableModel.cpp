/*
 * Presents a list of unit pointers as a flat table with an ID, an editable array and an empty
 * filler column. The list is filled row by row through InsertRow and emptied by Reset. An edit
 * goes straight to the unit, after which RecreationNecessary tells the listeners to rebuild.
 */
#include "Devices/UI/TiltmarkTableModel.h"

#include "Devices/Data/TiltmarkDevice.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "kvCore/ShownText.h"

TiltmarkTableModel::TiltmarkTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// The table is flat, so a valid parent, meaning a cell, has no children.
int TiltmarkTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_units.size();
}

int TiltmarkTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(ColumnCount);
}

QString TiltmarkTableModel::ArrayLabel(const MainArrayController* array)
{
    if (!array)
        return QStringLiteral("--");
    // The name as every chooser shows one: its hidden characters as marks.
    const QString name = ShownText::Line(array->GetName());
    // The next link is tested first: in a pair, the array with a next one is the left hang and the
    // one with only a previous one the right. An array with neither shows its bare name.
    if (array->GetNext())
        return name + tr(" - Left hang");
    if (array->HasPrevious())
        return name + tr(" - Right hang");
    return name;
}

QVariant TiltmarkTableModel::data(const QModelIndex& index, int role) const
{
    const TiltmarkDevice* unit = m_units.value(index.row(), nullptr);
    if (!index.isValid() || !unit)
        return {};
    if (index.column() == ColumnId && role == Qt::DisplayRole)
        return unit->GetRemoteIdString();
    // The label is given for the edit role only, so a display query on this column returns
    // nothing. An unassigned unit reads "--".
    if (index.column() == ColumnArray && role == Qt::EditRole)
        return ArrayLabel(dynamic_cast<const MainArrayController*>(unit->GetAssignedMainArray()));
    return {};
}

QVariant TiltmarkTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == ColumnId)
        return tr("Id");
    if (section == ColumnArray)
        return tr("Array");
    return {};
}

// False means only that the row has no unit; edits to other columns return true and change
// nothing. The role is ignored.
bool TiltmarkTableModel::setData(const QModelIndex& index, const QVariant& value, int)
{
    if (m_units.isEmpty() || !index.isValid() || index.column() == ColumnFiller)
        return true;
    TiltmarkDevice* unit = m_units.value(index.row(), nullptr);
    if (!unit)
        return false;
    if (index.column() != ColumnArray)
        return true;
    // The variant has to hold exactly a MainArrayController pointer, as another type reads as
    // null. The unit is changed before the signal, so listeners see the new array.
    unit->AssignToMainArray(value.value<MainArrayController*>());
    emit RecreationNecessary();
    return true;
}

Qt::ItemFlags TiltmarkTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() == ColumnArray)
        flags |= Qt::ItemIsEditable;
    return flags;
}

int TiltmarkTableModel::GetRowOfDevice(TiltmarkDevice* unit) const
{
    return m_units.indexOf(unit);
}

TiltmarkDevice* TiltmarkTableModel::GetDeviceAtRow(int row) const
{
    return m_units.value(row, nullptr);
}

// Drops the pointers only; the units themselves are not deleted.
void TiltmarkTableModel::Reset()
{
    beginResetModel();
    m_units.clear();
    endResetModel();
}

bool TiltmarkTableModel::InsertRow(int row, TiltmarkDevice* unit, const QModelIndex& parent)
{
    // A row equal to the size appends: with three units, 0 to 3 are accepted and 4 is refused
    // before views are notified.
    if (row < 0 || row > m_units.size())
        return false;
    beginInsertRows(parent, row, row);
    m_units.insert(row, unit);
    endInsertRows();
    return true;
}
