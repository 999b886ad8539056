/*
 * Keeps an ordered list of unique ids as text, one per table row, and announces each change to the
 * attached views through Qt's begin and end calls. Drag and drop works with row numbers under two
 * mime types, one for the dragged rows and one for the target row.
 */
#include "SharedViews/UI/UniqueIdTableModel.h"

#include "SharedViews/UI/SourceGroupsUiSupport.h"

#include <QMimeData>

UniqueIdTableModel::UniqueIdTableModel(const char* mimeTypeFrom, const char* mimeTypeTo, QObject* parent)
    : QAbstractTableModel(parent), m_mimeTypeFrom(QLatin1String(mimeTypeFrom)), m_mimeTypeTo(QLatin1String(mimeTypeTo))
{
}

QStringList UniqueIdTableModel::mimeTypes() const
{
    return {m_mimeTypeFrom, m_mimeTypeTo};
}

// Fills in the dragged rows alone; DropTarget finds a row only if the second format has been added
// to the data. The caller takes ownership of the object.
QMimeData* UniqueIdTableModel::mimeData(const QModelIndexList& indexes) const
{
    auto* mime = new QMimeData;
    mime->setData(m_mimeTypeFrom, SourceGroupsUi::PackRows(indexes));
    return mime;
}

// Either format is enough, and the position under the cursor plays no part.
bool UniqueIdTableModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int, const QModelIndex&) const
{
    return data && (data->hasFormat(m_mimeTypeFrom) || data->hasFormat(m_mimeTypeTo));
}

Qt::DropActions UniqueIdTableModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

// The data must not be null, here and in DropTarget. As one format suffices for a drop, the bytes
// read may be empty.
QList<int> UniqueIdTableModel::DraggedRows(const QMimeData* data) const
{
    return SourceGroupsUi::ReadRows(data->data(m_mimeTypeFrom));
}

int UniqueIdTableModel::DropTarget(const QMimeData* data) const
{
    return SourceGroupsUi::ReadTarget(data->data(m_mimeTypeTo));
}

int UniqueIdTableModel::rowCount(const QModelIndex& parent) const
{
    // A table: no cell has children.
    return parent.isValid() ? 0 : m_rowIds.size();
}

bool UniqueIdTableModel::InsertRow(int row, const QString& uniqueIdText, const QModelIndex& parent)
{
    return InsertRows(row, 1, {uniqueIdText}, parent);
}

// A row equal to the row count appends. Inserting 2 texts at row 1 of 3 fills rows 1 and 2 and
// moves the old row 1 to row 3. Texts beyond count are ignored, and too few refuse the whole call
// before any view is told.
bool UniqueIdTableModel::InsertRows(int row, int count, const QStringList& uniqueIdTexts, const QModelIndex& parent)
{
    if (row < 0 || count < 1 || row > rowCount(parent) || uniqueIdTexts.size() < count)
        return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_rowIds.insert(row + i, uniqueIdTexts.at(i));
    endInsertRows();
    return true;
}

bool UniqueIdTableModel::removeRow(int row, const QModelIndex& parent)
{
    if (row < 0 || row >= rowCount(parent))
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    m_rowIds.removeAt(row);
    endRemoveRows();
    return true;
}

// destinationRow is the index the row has afterwards. With A, B, C, D, moving 0 to 2 gives B, C,
// A, D; Qt is told 3, the row before which A lands. Moving 2 to 0 passes 0 unchanged.
bool UniqueIdTableModel::moveRow(
    const QModelIndex& sourceParent, int sourceRow, const QModelIndex& destinationParent, int destinationRow)
{
    if (sourceRow < 0 || sourceRow >= rowCount() || destinationRow < 0 || destinationRow >= rowCount())
        return false;
    // Qt names the row before which the moved row lands.
    const int qtDestination = sourceRow < destinationRow ? destinationRow + 1 : destinationRow;
    // Qt refuses a move of a row onto itself, so equal rows return false and leave the list as it
    // was.
    if (!beginMoveRows(sourceParent, sourceRow, sourceRow, destinationParent, qtDestination))
        return false;
    m_rowIds.move(sourceRow, destinationRow);
    endMoveRows();
    return true;
}

// Compares decimal text and returns the first match, or -1 if there is none.
int UniqueIdTableModel::GetRowOfUniqueId(quint64 id) const
{
    return m_rowIds.indexOf(QString::number(id));
}

// A row outside the list gives 0, as does a text that is no number.
quint64 UniqueIdTableModel::GetUniqueIdOfRow(int row) const
{
    return m_rowIds.value(row).toULongLong();
}

void UniqueIdTableModel::Reset()
{
    beginResetModel();
    m_rowIds.clear();
    endResetModel();
}
