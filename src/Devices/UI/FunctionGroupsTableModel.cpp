/*
 * Serves the function groups as a flat table for Qt's views and writes edited names and modes back
 * into the groups. Rows are plain pointers in m_groups, whose order is the row order; numbers and
 * source lists are fetched from the project's managers on each request. InsertRow, removeRow and
 * Reset change that list between Qt's begin and end calls, so attached views stay in step.
 */
#include "Devices/UI/FunctionGroupsTableModel.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/FunctionGroupsManager.h"
#include "Devices/Data/FunctionGroup.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Utility/UI/InputRefusal.h"

#include <limits>

FunctionGroupsTableModel::FunctionGroupsTableModel(ApplicationExtended_Interface* application, QObject* parent)
    : QAbstractTableModel(parent), m_application(application)
{
}

int FunctionGroupsTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_groups.size();
}

int FunctionGroupsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(ColumnCount);
}

QVariant FunctionGroupsTableModel::data(const QModelIndex& index, int role) const
{
    // QList::value gives null for a row out of range, even the -1 of an invalid index, so the
    // lookup may come before the validity check.
    FunctionGroup* group = m_groups.value(index.row(), nullptr);
    if (!index.isValid() || !group)
        return {};
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    switch (index.column())
    {
    case ColumnNumber:
        // The number comes from the manager, not from the row, and the cell stays empty without a
        // project or manager.
        if (role == Qt::DisplayRole && project && project->GetFunctionGroupsManager())
            return project->GetFunctionGroupsManager()->GetFunctionGroupNumber(group);
        return {};
    case ColumnName:
        // Name and mode answer the edit role alone: the view keeps editors open on these cells,
        // and a display text would be painted beneath them.
        return role == Qt::EditRole ? QVariant(group->GetName()) : QVariant();
    case ColumnMode:
        return role == Qt::EditRole ? QVariant(FunctionGroup::GetModeDescription(group->GetMode())) : QVariant();
    case ColumnSources:
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        if (role == Qt::DisplayRole && project && project->GetSourceGroupsManager())
        {
            // Built anew by walking the source groups: with "A" and "B" assigned the cell reads
            // "A, B", with none it is an empty string.
            QStringList names;
            for (const QSharedPointer<SourceGroup_Abstract>& source :
                project->GetSourceGroupsManager()->GetSourceGroups(true, true, true, true))
            {
                if (source->GetFunctionGroup() == group)
                    names << source->GetName();
            }
            return names.join(QStringLiteral(", "));
        }
        return {};
    default:
        return {};
    }
}

QVariant FunctionGroupsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section)
    {
    case ColumnNumber:
        return tr("No.");
    case ColumnName:
        return tr("Name");
    case ColumnMode:
        return tr("Mode");
    case ColumnSources:
        return tr("Sources");
    default:
        return {};
    }
}

// False comes back only for a row without a group. An empty table, the filler, the read-only
// columns and a refused name return true with nothing stored.
bool FunctionGroupsTableModel::setData(const QModelIndex& index, const QVariant& value, int)
{
    if (m_groups.isEmpty() || index.column() < 0 || index.column() >= ColumnFiller)
        return true;
    FunctionGroup* group = m_groups.value(index.row(), nullptr);
    if (!group)
        return false;
    if (index.column() == ColumnName)
    {
        const QString typed = value.toString();
        const QString title = tr("Function group name");
        // The group's own length (it shortens a longer name) is the one
        // limit: the rule's own bound would tell another for a long paste.
        const bool accepted =
            InputRefusal::AcceptName(m_application, title, typed, /*maximumLength=*/std::numeric_limits<int>::max());
        if (accepted)
            group->SetName(typed);
        // Compares with what the group really holds: a refused name leaves the old one, a
        // shortened one differs from the typed text, and in both cases the editor shows something
        // the group doesn't have.
        if (!accepted || group->GetName() != typed)
            emit EditorUpdateNecessary(index.row(), ColumnName);
        if (accepted && group->GetName() != typed)
            InputRefusal::TellTaken(m_application, title,
                tr("A function group's name holds at most %1 characters; \"%2\" was taken.")
                    .arg(FunctionGroup::MaximumNameLength)
                    .arg(group->GetName()));
    }
    else if (index.column() == ColumnMode)
    {
        // Takes the mode's number, although data() hands out its description; text that is no
        // number leaves the mode as it was.
        bool ok = false;
        const int mode = value.toInt(&ok);
        if (ok)
            group->SetMode(FunctionGroup::FunctionGroupMode(mode));
    }
    return true;
}

Qt::ItemFlags FunctionGroupsTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() == ColumnName || index.column() == ColumnMode)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool FunctionGroupsTableModel::InsertRow(int row, FunctionGroup* group, const QModelIndex& parent)
{
    // A row equal to the size appends: with 3 groups, 0 to 3 are accepted here, but only 0 to 2 in
    // removeRow.
    if (row < 0 || row > m_groups.size())
        return false;
    beginInsertRows(parent, row, row);
    m_groups.insert(row, group);
    endInsertRows();
    return true;
}

// Drops the pointer without deleting the group. Qt's own removeRow isn't virtual, so this one is
// reached only through this class, not through a base pointer.
bool FunctionGroupsTableModel::removeRow(int row, const QModelIndex& parent)
{
    if (row < 0 || row >= m_groups.size())
        return false;
    beginRemoveRows(parent, row, row);
    m_groups.removeAt(row);
    endRemoveRows();
    return true;
}

int FunctionGroupsTableModel::GetRowOfFunctionGroup(FunctionGroup* group) const
{
    // Gives -1 for a group not in the table; callers test for it.
    return m_groups.indexOf(group);
}

FunctionGroup* FunctionGroupsTableModel::GetFunctionGroupOfRow(int row) const
{
    return m_groups.value(row, nullptr);
}

void FunctionGroupsTableModel::Reset()
{
    beginResetModel();
    m_groups.clear();
    endResetModel();
}
