/*
 * Feeds the table of venue elements. A list of unique ids fixes the rows and their order, and a
 * separate map leads from an id to its element, so a row can outlive its element and then shows
 * nothing. Views read through data; setData checks an edit before handing it on, and a drop
 * becomes one command on the undo stack. The rows follow the venue through separate functions:
 * TakeRowsOutAndIn brings them to a wanted list or applies a known difference, grouping
 * neighbouring rows to keep the number of model signals small. Whatever changes the id list must
 * also mark the id-to-row cache invalid.
 */
#include "Venue/UI/VenueElementTableModel.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Utility/UI/InputRefusal.h"
#include "Venue/Controller/VenueManager.h"
#include "Venue/Data/RoomObject.h"
#include "Venue/UI/CurrentVenue.h"
#include "Venue/UI/EditorParentCommand.h"
#include "Venue/UI/ObjectMultiSelectionCommand.h"
#include "Venue/UI/RoomObjectHelper.h"
#include "kvCore/ShownText.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QColor>
#include <QDataStream>
#include <QIcon>
#include <QMimeData>
#include <QUndoStack>

#include <algorithm>
#include <memory>

using namespace TrevaloTables;

const char* const VenueElementTableModel::IndexFromMimeType = "application/x-roomObjectIndexFrom";
const char* const VenueElementTableModel::IndexToMimeType = "application/x-roomObjectIndexTo";

VenueElementTableModel::VenueElementTableModel(
    ApplicationExtended_Interface* application, QUndoStack& undoStack, QObject* parent)
    : QAbstractTableModel(parent), m_app(application), m_undoStack(&undoStack)
{
    // Paths without their ending: data appends "_day.svg" or ".svg" according to the day mode.
    m_shapeIcons.insert(kelvon::Venue::Trapezoidal, QStringLiteral(":/Resources/kelvonVenueQuadrangular"));
    m_shapeIcons.insert(kelvon::Venue::Circular, QStringLiteral(":/Resources/kelvonVenueArcSegment"));
    m_shapeIcons.insert(kelvon::Venue::Ellipsoidal, QStringLiteral(":/Resources/kelvonVenueSuperelliptic"));
    m_shapeIcons.insert(kelvon::Venue::Cuboid, QStringLiteral(":/Resources/kelvonVenueObstacle"));
    m_shapeIcons.insert(kelvon::Venue::Triangular, QStringLiteral(":/Resources/kelvonVenueTriangle"));
}

VenueElementTableModel::~VenueElementTableModel() = default;

// A cell has no children: the rows are those of the invisible root only.
int VenueElementTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_uniqueIds.size();
}

int VenueElementTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(VenueElementColumnCount);
}

// Null for a row outside the table, for an id that has no element in the map and for an element
// that is being deleted, so callers have to test the result even for a row that exists.
RoomObject* VenueElementTableModel::RoomObjectAt(int row) const
{
    if (row < 0 || row >= m_uniqueIds.size())
        return nullptr;
    RoomObject* element = m_roomObjectsById.value(m_uniqueIds.at(row)).data();
    return element && !element->IsBeingDeleted() ? element : nullptr;
}

QVariant VenueElementTableModel::data(const QModelIndex& index, int role) const
{
    // Decided by the map and not by the rows: after SetRoomObjects with an empty list, rows may
    // still stand but show nothing.
    if (m_roomObjectsById.isEmpty())
        return {};
    // Answered before the element is looked up, as the alignment depends on the column only.
    if (role == Qt::TextAlignmentRole)
        return index.column() == VenueElementShape ? int(Qt::AlignHCenter | Qt::AlignVCenter)
                                                   : int(Qt::AlignLeft | Qt::AlignVCenter);
    const RoomObject* element = RoomObjectAt(index.row());
    if (!element)
        return {};
    switch (index.column())
    {
    case VenueElementName:
        // The editor takes the name as it is; the row shows it on its line.
        if (role == Qt::EditRole)
            return element->GetName().isEmpty() ? QStringLiteral("--") : element->GetName();
        if (role == Qt::DisplayRole)
            return element->GetName().isEmpty() ? QStringLiteral("--") : ShownText::Line(element->GetName());
        break;

    case VenueElementShape:
        if (role == Qt::DecorationRole)
        {
            // A type without an entry gives an empty path and so an empty icon.
            const QString base = m_shapeIcons.value(element->GetObjectType());
            if (base.isEmpty())
                return QIcon();
            const bool day = ToolkitSettings::Current().IsDayMode();
            return QIcon(base + (day ? QStringLiteral("_day.svg") : QStringLiteral(".svg")));
        }
        break;
    case VenueElementType:
        // This column and the three switches answer the edit role alone, with the plain value; the
        // display role gets nothing from them.
        if (role == Qt::EditRole)
            return int(element->GetPlaneType());
        break;
    case VenueElementColor:
        if (role == Qt::ForegroundRole)
            return element->GetColor();
        break;
    case VenueElementShow:
        if (role == Qt::EditRole)
            return element->GetEnabled();
        break;
    case VenueElementLock:
        if (role == Qt::EditRole)
            return element->GetLocked();
        break;
    case VenueElementTransparency:
        if (role == Qt::EditRole)
            return element->GetTransparent();
        break;
    default:
        break;
    }
    return {};
}

// The result tells whether the edit was dealt with, not whether anything changed: a refused name,
// a refused type and a switch already in the wanted state give true as well. False means that the
// row has no element.
bool VenueElementTableModel::setData(const QModelIndex& index, const QVariant& value, int)
{
    const int column = index.column();
    if (m_roomObjectsById.isEmpty() || column == -1 || column == VenueElementColumnCount)
        return true;
    RoomObject* found = RoomObjectAt(index.row());
    if (!found)
        return false;
    RoomObject& element = *found;
    switch (column)
    {
    case VenueElementName:
    {
        // Trimmed before the check and the comparison, so adding blanks around the present name is
        // no change.
        const QString name = value.toString().trimmed();
        const QString refusal = RoomObjectHelper::NewNameRefusal(CurrentVenue(m_app), element, name);
        if (!refusal.isEmpty())
        {
            // The cell shows the kept name before the box takes the focus.
            emit EditorUpdateNecessary(&element, VenueElementName);
            // Without an application the name is refused silently.
            if (m_app)
                InputRefusal::Tell(m_app, RoomObjectHelper::RenameTitle(), refusal);
        }
        else if (name != element.GetName())
            PushRename(element, name);
        break;
    }
    case VenueElementType:
    {
        // Zero, which toInt also returns for a value that is no number, leaves the type as it is.
        const int type = value.toInt();
        if (type == 0)
            break;
        // For the type the element already has, or one its restrictions do not allow, the editor
        // is told to update and no change is pushed.
        if (type == element.GetPlaneType() || !element.CheckRestrictionOnVenueElement(kelvon::Venue::PlaneType(type)))
            emit EditorUpdateNecessary(&element, VenueElementType);
        else
            PushPlaneType(element, kelvon::Venue::PlaneType(type));
        break;
    }
    case VenueElementColor:
    {
        // A value that holds no valid colour is ignored.
        const QColor color = value.value<QColor>();
        if (color.isValid())
            PushColor(element, color);
        break;
    }
    case VenueElementShow:
    case VenueElementLock:
    case VenueElementTransparency:
    {
        // A switch set to the state it has makes no step: an empty step
        // would push real history out of the stack's limit.
        const bool on = value.toBool();
        const bool present = column == VenueElementShow ? element.GetEnabled()
            : column == VenueElementLock                ? element.GetLocked()
                                                        : element.GetTransparent();
        if (on != present)
            PushSwitch(element, VenueElementColumn(column), on);
        break;
    }
    default:
        break;
    }
    return true;
}

QVariant VenueElementTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    // The section is checked here because it indexes the captions below.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= VenueElementColumnCount)
        return {};
    // In the order of the columns. A new column needs its caption at the same place, since the
    // check above goes by the column count and not by the length of this array.
    static const char* const captions[] = {"Name", "Shape", "Type", "Color", "Show", "Lock", "Transp."};
    return QString::fromLatin1(captions[section]);
}

QStringList VenueElementTableModel::mimeTypes() const
{
    return {QLatin1String(IndexFromMimeType), QLatin1String(IndexToMimeType)};
}

// Writes the row numbers as a stream of qint32. A selection holds an index per cell, so each row
// is written once, at its first cell. The target format is not written here, and dropMimeData
// takes row 0 when it is missing. The caller owns the returned object.
QMimeData* VenueElementTableModel::mimeData(const QModelIndexList& indexes) const
{
    auto* mimeData = new QMimeData();
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    QList<int> written;
    for (const QModelIndex& index : indexes)
    {
        if (!index.isValid() || written.contains(index.row()))
            continue;
        written << index.row();
        stream << qint32(index.row());
    }
    mimeData->setData(QLatin1String(IndexFromMimeType), bytes);
    return mimeData;
}

bool VenueElementTableModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int, const QModelIndex&) const
{
    return data
        && (data->hasFormat(QLatin1String(IndexFromMimeType)) || data->hasFormat(QLatin1String(IndexToMimeType)));
}

// The place of the drop comes from the target format in the data; the row, column and parent
// passed in have no effect on it.
bool VenueElementTableModel::dropMimeData(
    const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    if (action == Qt::IgnoreAction)
        return true;
    QList<int> sources;
    QDataStream from(data->data(QLatin1String(IndexFromMimeType)));
    while (!from.atEnd())
    {
        qint32 source = 0;
        from >> source;
        sources << source;
    }
    // Also the way out for data that carries only the target format, which canDropMimeData
    // accepts.
    if (sources.isEmpty())
        return false;
    // Ascending order is what the stepping of the target row in the loop below relies on.
    std::sort(sources.begin(), sources.end());
    qint32 target = 0;
    const QByteArray to = data->data(QLatin1String(IndexToMimeType));
    if (!to.isEmpty())
        QDataStream(to) >> target;

    VenueManager* venue = CurrentVenue(m_app);
    if (!venue)
        return true;
    // Held by a unique_ptr until it is pushed, so that each early return deletes the command along
    // with the children added to it.
    auto parentCommand = std::make_unique<EditorParentCommand>(venue, m_app);
    const bool move = action == Qt::MoveAction;
    // The child belongs to parentCommand. It comes before the reorder steps, and its counterpart
    // with the dropped elements is added after them.
    if (move)
        new ObjectMultiSelectionCommand({}, parentCommand.get());
    const QList<RoomObject*> all = venue->GetRoomObjects(true, true);
    QList<RoomObject*> dropped;
    QString text;
    int t = target;
    for (int i = 0; i < sources.size(); ++i)
    {
        const int r = sources.at(i);
        if (r < 0 || r >= rowCount())
            continue;
        RoomObject* element = RoomObjectAt(r);
        if (!element)
            continue;
        dropped << element;
        if (move)
        {
            // A move needs an existing row as its target, whereas a copy may also name the place
            // just past the last row. Returning here drops the whole command, including the steps
            // already added.
            if (t < 0 || t >= rowCount())
                return false;
            if (r == t)
                continue;
            // The complete list holds the multi-selection object first, so
            // row t is list place t + 1.
            text = AddReorder(*parentCommand, *element, all.indexOf(element), t + 1);
            // Steps on only when the next source comes from below the target. Sources 2 and 4
            // dropped on row 1 go to rows 1 and 2; sources 0 and 1 dropped on row 3 both aim at 3,
            // because each one taken from above lets the rows between move up.
            if (i + 1 < sources.size() && sources.at(i + 1) > t)
                ++t;
        }
        else if (action == Qt::CopyAction)
        {
            if (t < 0 || t > rowCount())
                return false;
            text = AddClone(*parentCommand, *element, t + 1);
        }
    }
    // A drop that reorders and copies nothing makes no step.
    if (text.isEmpty())
        return true;
    if (move)
        new ObjectMultiSelectionCommand(dropped, parentCommand.get());
    parentCommand->setText(text);
    // The stack takes over the command and runs it at once, as push does.
    m_undoStack->push(parentCommand.release());
    return true;
}

Qt::DropActions VenueElementTableModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::ItemFlags VenueElementTableModel::flags(const QModelIndex& index) const
{
    // Rows are dropped anywhere in the table, below the last row too.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
    switch (index.column())
    {
    // These stay editable on a locked element too; otherwise the lock could not be switched off in
    // the table.
    case VenueElementName:
    case VenueElementColor:
    case VenueElementShow:
    case VenueElementLock:
    case VenueElementTransparency:
        flags |= Qt::ItemIsEditable;
        break;
    case VenueElementType:
        // The type can be edited only while the element is not locked, and not at all in a row
        // without an element.
        if (const RoomObject* element = RoomObjectAt(index.row()); element && !element->GetLocked())
            flags |= Qt::ItemIsEditable;
        break;
    default:
        break;
    }
    return flags;
}

// Puts in the first count ids and ignores the rest; fewer ids than count are refused. The map is
// left alone, so the elements have to be entered there separately, and before this call if views
// are to find their data when the rows appear.
bool VenueElementTableModel::InsertRows(int row, int count, const QList<quint64>& ids, const QModelIndex& parent)
{
    if (row < 0 || count <= 0 || row > rowCount() || ids.size() < count)
        return false;
    // Raised before the begin signal and lowered before the end signal. Slots that hear of the
    // coming change find it raised, and those that hear of the finished one find it lowered again.
    // The other functions that change rows keep the same order.
    ++m_changingRows;
    beginInsertRows(parent, row, row + count - 1);
    // Cleared after the begin signal, because a slot that looks up a row during that signal would
    // rebuild the cache from the old list.
    m_rowsOfIdsValid = false;
    if (row == m_uniqueIds.size())
        m_uniqueIds.append(ids.mid(0, count));
    else
        m_uniqueIds = m_uniqueIds.mid(0, row) + ids.mid(0, count) + m_uniqueIds.mid(row);
    --m_changingRows;
    endInsertRows();
    return true;
}

bool VenueElementTableModel::InsertRow(int row, quint64 id, const QModelIndex& parent)
{
    if (row < 0 || row > rowCount())
        return false;
    ++m_changingRows;
    beginInsertRows(parent, row, row);
    m_rowsOfIdsValid = false;
    m_uniqueIds.insert(row, id);
    --m_changingRows;
    endInsertRows();
    return true;
}

// Takes out the row only; the element's entry in the map stays.
bool VenueElementTableModel::removeRow(int row, const QModelIndex& parent)
{
    if (row < 0 || row >= rowCount())
        return false;
    ++m_changingRows;
    beginRemoveRows(parent, row, row);
    m_rowsOfIdsValid = false;
    m_uniqueIds.removeAt(row);
    --m_changingRows;
    endRemoveRows();
    return true;
}

// Removes one unbroken run of rows with a single pair of signals. A run that reaches past the last
// row is refused as a whole.
bool VenueElementTableModel::TakeRows(int row, int count)
{
    if (row < 0 || count <= 0 || row + count > rowCount())
        return false;
    ++m_changingRows;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    m_rowsOfIdsValid = false;
    m_uniqueIds.erase(m_uniqueIds.begin() + row, m_uniqueIds.begin() + row + count);
    --m_changingRows;
    endRemoveRows();
    return true;
}

// Expects the present ids in a new order. Only the number of ids is checked here; an index whose
// id is missing from the new list becomes invalid. Selections and open editors hold on to their
// elements because the persistent indexes are moved along.
bool VenueElementTableModel::ReorderRows(const QList<quint64>& ids)
{
    if (ids.size() != m_uniqueIds.size())
        return false;
    ++m_changingRows;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QHash<quint64, int> newRows;
    newRows.reserve(ids.size());
    for (int row = 0; row < ids.size(); ++row)
        newRows.insert(ids.at(row), row);
    // Read after the signal above, since views may create persistent indexes in answer to it, and
    // these have to be moved too.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
    {
        // Needs the old list, so m_uniqueIds is replaced only after this loop. When 7, 8, 9
        // becomes 9, 7, 8, an index on row 0 stands for id 7 and goes to row 1.
        const int row = newRows.value(m_uniqueIds.value(index.row()), -1);
        after << (row < 0 ? QModelIndex() : createIndex(row, index.column()));
    }
    m_uniqueIds = ids;
    m_rowsOfIdsValid = false;
    changePersistentIndexList(before, after);
    --m_changingRows;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return true;
}

// The cache is built at the first lookup after a change, so several row changes in a row cost one
// rebuild. Gives -1 for an id without a row.
int VenueElementTableModel::GetRowOfUniqueId(quint64 id) const
{
    if (!m_rowsOfIdsValid)
    {
        m_rowsOfIds.clear();
        m_rowsOfIds.reserve(m_uniqueIds.size());
        // The first row of an id, as a search finds it.
        for (int row = m_uniqueIds.size() - 1; row >= 0; --row)
            m_rowsOfIds.insert(m_uniqueIds.at(row), row);
        m_rowsOfIdsValid = true;
    }
    return m_rowsOfIds.value(id, -1);
}

// Gives 0 for a row outside the table.
quint64 VenueElementTableModel::GetUniqueIdOfRow(int row) const
{
    return m_uniqueIds.value(row);
}

// Empties the rows but keeps the map of elements.
void VenueElementTableModel::Reset()
{
    ++m_changingRows;
    beginResetModel();
    m_uniqueIds.clear();
    m_rowsOfIdsValid = false;
    --m_changingRows;
    endResetModel();
}

// Replaces the map and leaves the rows as they are. A row whose id is not among the new elements
// stays in the table and shows nothing until it is taken out.
void VenueElementTableModel::SetRoomObjects(const QList<RoomObject*>& roomObjects)
{
    m_roomObjectsById.clear();
    m_roomObjectsById.reserve(roomObjects.size());
    for (RoomObject* element : roomObjects)
        if (element)
            m_roomObjectsById.insert(element->GetUniqueId(), element);
}

namespace
{
// Null entries are skipped, so the result can be shorter than the input and its positions need not
// match.
template <typename Elements>
QList<quint64> IdsOf(const Elements& elements)
{
    QList<quint64> ids;
    ids.reserve(elements.size());
    for (const auto& element : elements)
        if (element)
            ids << element->GetUniqueId();
    return ids;
}
} // namespace

void VenueElementTableModel::AppendRow(RoomObject& element)
{
    // Entered before the row, so that a view reacting to the insertion already finds the element.
    m_roomObjectsById.insert(element.GetUniqueId(), &element);
    InsertRow(m_uniqueIds.size(), element.GetUniqueId());
}

// Gives the rows in ascending order, the form TakeRowsOut expects, and changes nothing itself.
QList<int> VenueElementTableModel::RowsLeaving(const QList<RoomObject*>& wanted) const
{
    const QList<quint64> wantedIds = IdsOf(wanted);
    const QSet<quint64> staying(wantedIds.cbegin(), wantedIds.cend());
    QList<int> rows;
    for (int row = 0; row < m_uniqueIds.size(); ++row)
        if (!staying.contains(m_uniqueIds.at(row)))
            rows << row;
    return rows;
}

// Compares the elements themselves and not just their ids. A null entry, or a row whose element is
// gone or being deleted, makes the answer false.
bool VenueElementTableModel::ShowsExactly(const QList<RoomObject*>& wanted) const
{
    if (wanted.size() != m_uniqueIds.size())
        return false;
    for (int row = 0; row < wanted.size(); ++row)
        if (!wanted.at(row) || RoomObjectAt(row) != wanted.at(row))
            return false;
    return true;
}

// Rows without an element are left out, so a position in the result is not necessarily a row
// number.
QList<RoomObject*> VenueElementTableModel::RoomObjects() const
{
    QList<RoomObject*> elements;
    elements.reserve(m_uniqueIds.size());
    for (int row = 0; row < m_uniqueIds.size(); ++row)
        if (RoomObject* element = RoomObjectAt(row))
            elements << element;
    return elements;
}

namespace
{
// Past this many runs of rows taken out or in, all go in one layout change
// and one removal or insertion.
constexpr int FewRuns = 8;
} // namespace

// The rows must be ascending and free of duplicates, because both the counting of runs and the
// walk over them compare neighbours.
void VenueElementTableModel::TakeRowsOut(const QList<int>& rows)
{
    // Rows 2, 3 and 7 make two runs: 2 to 3, and 7.
    int runs = 0;
    for (int index = 0; index < rows.size(); ++index)
        if (index == 0 || rows.at(index - 1) != rows.at(index) - 1)
            ++runs;
    if (runs > FewRuns)
    {
        // Those to go moved behind the rest, then out in one run.
        QSet<int> going(rows.cbegin(), rows.cend());
        QList<quint64> order;
        order.reserve(m_uniqueIds.size());
        for (int row = 0; row < m_uniqueIds.size(); ++row)
            if (!going.contains(row))
                order << m_uniqueIds.at(row);
        for (const int gone : rows)
            order << m_uniqueIds.at(gone);
        ReorderRows(order);
        // The rows to go now form the tail. With five rows of which 1 and 3 go, the order is 0, 2,
        // 4, 1, 3 and two rows are taken from row 3 on.
        TakeRows(order.size() - rows.size(), rows.size());
        return;
    }
    // From the last run, so that the rows above stay where they are.
    for (int index = rows.size() - 1; index >= 0;)
    {
        // For rows 2, 3 and 7 this takes row 7 first, then widens from 3 down to 2 and takes both
        // at once.
        const int last = rows.at(index);
        int first = last;
        while (index > 0 && rows.at(index - 1) == first - 1)
            first = rows.at(--index);
        --index;
        TakeRows(first, last - first + 1);
    }
}

// Works in three stages that depend on each other: rows of unwanted elements go, those that stay
// are put in the wanted order, and the new ones are inserted between them. The result lists the
// elements that came in and counts the rows touched. Wanted is expected to name each element once.
VenueElementTableModel::RowsChange VenueElementTableModel::TakeRowsOutAndIn(const QList<RoomObject*>& wanted)
{
    RowsChange change;
    const QList<quint64> wantedIds = IdsOf(wanted);
    const QSet<quint64> wantedSet(wantedIds.cbegin(), wantedIds.cend());
    // From here on the rows of elements that go show nothing.
    SetRoomObjects(wanted);

    QList<int> goneRows;
    for (int row = 0; row < m_uniqueIds.size(); ++row)
        if (!wantedSet.contains(m_uniqueIds.at(row)))
            goneRows << row;
    change.touched += goneRows.size();
    TakeRowsOut(goneRows);

    // Taken after the removal, so it holds exactly the ids that stay.
    const QSet<quint64> kept(m_uniqueIds.cbegin(), m_uniqueIds.cend());
    int comeRuns = 0;
    for (int at = 0; at < wantedIds.size(); ++at)
        if (!kept.contains(wantedIds.at(at)))
        {
            // A run starts where the wanted id before it stays. With a and b staying and a, x, y,
            // b, z wanted, the runs are x, y and z alone, so two.
            if (at == 0 || kept.contains(wantedIds.at(at - 1)))
                ++comeRuns;
            change.come << m_roomObjectsById.value(wantedIds.at(at)).data();
        }
    change.touched += change.come.size();
    if (comeRuns > FewRuns)
    {
        // In at the end in one run, then all rows into the wanted order.
        InsertRows(m_uniqueIds.size(), change.come.size(), IdsOf(change.come));
        ReorderRows(wantedIds);
        return change;
    }
    // The rows that stay, in the wanted order: moved with their editors
    // and selection where that order changed.
    QList<quint64> keptInOrder;
    keptInOrder.reserve(m_uniqueIds.size());
    for (const quint64 id : wantedIds)
        if (kept.contains(id))
            keptInOrder << id;
    // Skipped when the order is already right, which spares the views a layout change.
    if (keptInOrder != m_uniqueIds)
    {
        // Counts the places whose id differs: turning 1, 2, 3 into 3, 1, 2 touches three rows.
        for (int row = 0; row < keptInOrder.size(); ++row)
            if (keptInOrder.at(row) != m_uniqueIds.at(row))
                ++change.touched;
        ReorderRows(keptInOrder);
    }
    // The rows of elements come, in runs.
    for (int at = 0; at < wantedIds.size();)
    {
        if (kept.contains(wantedIds.at(at)))
        {
            ++at;
            continue;
        }
        int end = at;
        while (end < wantedIds.size() && !kept.contains(wantedIds.at(end)))
            ++end;
        // Rows before this place already match the wanted list, so the position in that list is
        // also the row to insert at. With a and b present and a, x, b wanted, x goes in at row 1.
        InsertRows(at, end - at, wantedIds.mid(at, end - at));
        at = end;
    }
    return change;
}

// Applies a known difference without a walk over the whole venue. The staying rows must be in
// ascending order index, since the places are found by halving. False means that a staying row met
// in the search has no element; by then the rows in gone are already out and counted, but nothing
// has come in.
bool VenueElementTableModel::TakeRowsOutAndIn(
    const QList<quint64>& gone, const QList<RoomObject*>& come, RowsChange& change)
{
    QList<int> goneRows;
    for (const quint64 id : gone)
    {
        const int row = GetRowOfUniqueId(id);
        if (row >= 0)
            goneRows << row;
        // The entry goes even when the id has no row.
        m_roomObjectsById.remove(id);
    }
    std::sort(goneRows.begin(), goneRows.end());
    // An id named twice in gone gives its row twice, which TakeRowsOut does not allow for.
    goneRows.erase(std::unique(goneRows.begin(), goneRows.end()), goneRows.end());
    change.touched += goneRows.size();
    TakeRowsOut(goneRows);

    // The elements come in the venue's order, each once, and none that
    // has a row (or went again).
    QList<RoomObject*> coming;
    QSet<quint64> comingIds;
    // The lookup runs after the removal, so an element named in both lists has lost its row by now
    // and comes in anew.
    for (RoomObject* element : come)
        if (element && !comingIds.contains(element->GetUniqueId()) && GetRowOfUniqueId(element->GetUniqueId()) < 0)
        {
            comingIds.insert(element->GetUniqueId());
            coming << element;
        }
    // Elements with the same order index keep the order in which they were passed.
    std::stable_sort(coming.begin(), coming.end(),
        [](const RoomObject* a, const RoomObject* b) { return a->GetOrderIndex() < b->GetOrderIndex(); });
    // The row before which each comes: the first that stays whose element
    // stands after it, found by halving.
    QList<int> places;
    places.reserve(coming.size());
    for (const RoomObject* element : qAsConst(coming))
    {
        // The coming elements are sorted, so no place lies before the previous one and the search
        // can start there. With order indexes 1, 4 and 6 standing and 3 and 5 coming, the places
        // are 1 and 2.
        int low = places.isEmpty() ? 0 : places.last();
        int high = m_uniqueIds.size();
        while (low < high)
        {
            const int middle = low + (high - low) / 2;
            const RoomObject* standing = RoomObjectAt(middle);
            if (!standing)
                return false;
            // With equal order indexes the search goes on above, so the new element ends up before
            // the standing one.
            if (standing->GetOrderIndex() < element->GetOrderIndex())
                low = middle + 1;
            else
                high = middle;
        }
        places << low;
    }
    // Entered only once each place is found, so that a failed search leaves no coming element in
    // the map.
    for (RoomObject* element : qAsConst(coming))
    {
        m_roomObjectsById.insert(element->GetUniqueId(), element);
        change.come << element;
    }
    change.touched += coming.size();
    int runs = 0;
    // Elements with the same place share a run: the places 1, 1 and 4 make two.
    for (int index = 0; index < places.size(); ++index)
        if (index == 0 || places.at(index - 1) != places.at(index))
            ++runs;
    if (runs > FewRuns)
    {
        // In at the end in one run, then all rows into the venue's order.
        QList<quint64> order;
        order.reserve(m_uniqueIds.size() + coming.size());
        // Runs one past the last row to pick up the elements that belong at the end. Rows a and b
        // with x at place 1 and y at place 2 merge to a, x, b, y.
        for (int row = 0, index = 0; row <= m_uniqueIds.size(); ++row)
        {
            for (; index < coming.size() && places.at(index) == row; ++index)
                order << coming.at(index)->GetUniqueId();
            if (row < m_uniqueIds.size())
                order << m_uniqueIds.at(row);
        }
        // Comes after the merge above, which reads the id list as it was when the places were
        // measured.
        InsertRows(m_uniqueIds.size(), coming.size(), IdsOf(coming));
        ReorderRows(order);
        return true;
    }
    // From the last run, so that the places above stay where they are.
    for (int index = coming.size() - 1; index >= 0;)
    {
        int first = index;
        while (first > 0 && places.at(first - 1) == places.at(index))
            --first;
        // The elements of a run share one place and go in together there, in their sorted order.
        InsertRows(places.at(index), index - first + 1, IdsOf(coming.mid(first, index - first + 1)));
        index = first - 1;
    }
    return true;
}
