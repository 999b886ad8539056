/*
 * Presents the cabinets of one source group as a patching table and turns edits into changes on
 * the cabinet, its amplifier channel or, by signal, the audio network. Rows are identified by a
 * list of unique ids kept as strings, while the cabinets are looked up by position in the group's
 * own list, so both must be in the same order. Reads go through data(), which picks a getter per
 * column; the network columns trace the signal path with PatchNetworkFeed and fall back on the
 * devices remembered in two caches. Edits go through setData(), which calls a setter or emits a
 * signal for the parts the model does not carry out itself. A caller sets the group first, then
 * resets the model and inserts the ids, because inserting a row already reads its cabinet and
 * fills the caches.
 */
#include "Devices/UI/SourceGroupPatchingTableModel.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/AudioNetworkDevice_Abstract.h"
#include "Devices/Data/RemoteId.h"
#include "Devices/UI/PatchNetworkFeed.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Utility/Controller/NameRule.h"
#include "Utility/UI/InputRefusal.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <limits>

using namespace TrevaloTables;

namespace
{
// In these groups each cabinet has its own network patch, so every row is editable there. Their
// cells answer the edit role and leave the display role empty, which is why the getters below ask
// this first.
bool IsPerCabinetGroup(Trevalo::SourceGroupType type)
{
    return type == Trevalo::SourceGroupPointSource || type == Trevalo::SourceGroupAdditionalAmplifier;
}

// Null for no group and for any other group type. The cast is checked too, so callers have to test
// the result even when the type says main array.
const MainArrayController* AsMainArray(const SourceGroup_Abstract* group)
{
    return group && group->GetType() == Trevalo::SourceGroupMainArray ? dynamic_cast<const MainArrayController*>(group)
                                                                      : nullptr;
}

// A main array flown sideways without a partner after it is linked from
// its last cabinet; every other group from its first.
bool IsLinkedFromLastRow(const MainArrayController* array)
{
    return array && array->IsMountedHorizontally() && !array->GetNext();
}
} // namespace

SourceGroupPatchingTableModel::SourceGroupPatchingTableModel(
    ApplicationExtended_Interface* application, QObject* parent)
    : QAbstractTableModel(parent), m_application(application)
{
}

// Counts the inserted ids, not the group's cabinets, so the two can differ between a change of the
// group and the matching insert or remove. A valid parent has no rows because the table is flat.
int SourceGroupPatchingTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rowKeys.size();
}

int SourceGroupPatchingTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(PatchingColumnCount);
}

// False without a group and for the group of unused channels. flags(), data(), setData() and
// LoudspeakerOfRow() rely on it before they touch m_sourceGroup, while rowCount() does not ask it.
bool SourceGroupPatchingTableModel::IsShownGroup() const
{
    return m_sourceGroup && m_sourceGroup->GetType() != Trevalo::SourceGroupUnusedChannels;
}

// Null without an application or an open project. The getters hand the result on to
// PatchNetworkFeed::Of as it is.
DevicesManager* SourceGroupPatchingTableModel::Devices() const
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    return project ? project->GetDevicesManager() : nullptr;
}

// Defines which cabinet belongs to which row: row n is element n of this list. Ids must be
// inserted in the same order, or a row's key and its cabinet no longer match.
QList<QSharedPointer<Loudspeaker>> SourceGroupPatchingTableModel::RowOrder(const SourceGroup_Abstract* group)
{
    if (!group)
        return {};
    switch (group->GetType())
    {
    case Trevalo::SourceGroupMainArray:
    {
        // Linked cabinets get no row of their own in a main array, unlike in the other group
        // types, so linking one makes the list shorter.
        QList<QSharedPointer<Loudspeaker>> cabinets =
            group->GetAllLoudspeakers(/*includeLinked=*/false, /*includeChildren=*/false);
        const MainArrayController* array = AsMainArray(group);
        // A vertical stack, or a sideways array with a partner before it, is listed from the other
        // end: cabinets 1, 2, 3 become rows 3, 2, 1. The list is a copy, so the group's own order
        // stays as it is.
        if (array && (array->IsStackedVertically() || (array->IsMountedHorizontally() && array->HasPrevious())))
            std::reverse(cabinets.begin(), cabinets.end());
        return cabinets;
    }
    // The only group type whose child cabinets get rows as well.
    case Trevalo::SourceGroupSubArray:
        return group->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/true);
    default:
        return group->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false);
    }
}

QList<QSharedPointer<Loudspeaker>> SourceGroupPatchingTableModel::GetAllLoudspeakers() const
{
    return RowOrder(m_sourceGroup.data());
}

// Finds a row's cabinet by position and uses the row's id to tell whether the kept list is still
// current. Gives null for a row outside the keys, for a group that is not shown and for a key
// beyond the end of the group's list.
QSharedPointer<Loudspeaker> SourceGroupPatchingTableModel::LoudspeakerOfRow(int row) const
{
    if (!IsShownGroup() || row < 0 || row >= m_rowKeys.size())
        return {};
    // A paint asks for each cell's cabinet several times (its text, its
    // flags for the selection and the editors): the group's list is made
    // once in a turn of the event loop and used while the row's cabinet is
    // still the one its key names.
    if (row < m_rowCabinets.size())
    {
        const QSharedPointer<Loudspeaker>& cabinet = m_rowCabinets.at(row);
        if (cabinet && cabinet->GetUniqueId() == GetUniqueIdOfRow(row))
            return cabinet;
    }
    // Reached when the list is empty, too short or names another cabinet at this row. The new list
    // is not checked against the key again; the cabinet at that position is returned as it is.
    m_rowCabinets = GetAllLoudspeakers();
    // The flag keeps it to one queued call however many cells are read before the event loop runs
    // again.
    if (!m_rowCabinetsDropPosted)
    {
        m_rowCabinetsDropPosted = true;
        // The queued call runs after the current paint or edit has finished. Passing the model as
        // context object cancels the call if the model is destroyed first; the const_cast is
        // needed because the context must not be const.
        QMetaObject::invokeMethod(
            const_cast<SourceGroupPatchingTableModel*>(this), [this] { DropRowCabinets(); }, Qt::QueuedConnection);
    }
    return m_rowCabinets.value(row);
}

// Also releases the shared pointers, which would otherwise keep removed cabinets alive. When
// called directly while a queued drop is still waiting, the later one clears the list once more,
// which costs at most another rebuild.
void SourceGroupPatchingTableModel::DropRowCabinets() const
{
    m_rowCabinets.clear();
    m_rowCabinetsDropPosted = false;
}

AmplifierOutputChannel* SourceGroupPatchingTableModel::GetAmplifierChannel(int row) const
{
    const QSharedPointer<Loudspeaker> cabinet = LoudspeakerOfRow(row);
    return cabinet ? cabinet->GetAmplifierOutputChannel() : nullptr;
}

// Gives the id under which the two device caches store a row's device. It is that of the cabinet
// carrying the network feed, so rows fed through one cabinet share an entry: if cabinet 42 carries
// the feed for eight rows, all eight yield 42. Without a carrier the row's own cabinet counts; 0
// means the row has no cabinet.
quint64 SourceGroupPatchingTableModel::CacheKey(int row) const
{
    const QSharedPointer<Loudspeaker> cabinet = LoudspeakerOfRow(row);
    if (!cabinet)
        return 0;
    const Loudspeaker* carrier = PatchNetworkFeed::FeedCabinet(m_sourceGroup.data(), cabinet.data());
    return carrier ? carrier->GetUniqueId() : cabinet->GetUniqueId();
}

// Swaps the group only. Row keys and device caches stay and no view is told, so Reset() and the
// inserts have to follow before the rows describe the new group.
void SourceGroupPatchingTableModel::SetSourceGroup(QSharedPointer<SourceGroup_Abstract> group)
{
    m_sourceGroup = group;
    m_rowCabinets.clear();
}

// Empties the table but keeps the group. The device caches go too, so a device that was chosen but
// not yet connected is forgotten here.
void SourceGroupPatchingTableModel::Reset()
{
    beginResetModel();
    m_rowKeys.clear();
    m_rowCabinets.clear();
    m_bridgeonCache.clear();
    m_matrixonCache.clear();
    endResetModel();
}

// Asks data() for the devices of a row and remembers them under the row's cache key. The row must
// already be inserted, because index() and the cabinet lookup both depend on m_rowKeys. While a
// project is being read the network getters answer nothing, so nothing is stored then.
void SourceGroupPatchingTableModel::PrimeCaches(int row)
{
    const quint64 key = CacheKey(row);
    if (!key)
        return;
    const auto bridge = data(index(row, PatchingColumnBridgeon), PatchingDeviceRole);
    if (auto* device = bridge.value<AudioNetworkDevice_Abstract*>())
        m_bridgeonCache.insert(key, device);
    const auto engine = data(index(row, PatchingColumnMatrixon), PatchingDeviceRole);
    if (auto* device = engine.value<AudioNetworkDevice_Abstract*>())
        m_matrixonCache.insert(key, device);
}

// A row equal to the current count appends. The kept cabinet list is cleared before
// endInsertRows(), since views may read the new row as soon as that call tells them of it.
bool SourceGroupPatchingTableModel::InsertRow(int row, const QString& id, const QModelIndex& parent)
{
    if (row < 0 || row > m_rowKeys.size())
        return false;
    beginInsertRows(parent, row, row);
    m_rowKeys.insert(row, id);
    m_rowCabinets.clear();
    endInsertRows();
    PrimeCaches(row);
    return true;
}

bool SourceGroupPatchingTableModel::InsertRows(int row, int count, const QStringList& ids, const QModelIndex& parent)
{
    // Surplus ids are ignored, but fewer ids than count refuse the whole insert, so ids.at(i)
    // stays in range.
    if (row < 0 || count <= 0 || row > m_rowKeys.size() || ids.size() < count)
        return false;
    // The last row is inclusive: three rows at row 2 are announced as 2 to 4.
    beginInsertRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_rowKeys.insert(row + i, ids.at(i));
    m_rowCabinets.clear();
    endInsertRows();
    // Runs in a second loop once all keys are in and the insert is closed, because priming reads
    // the model through index() and data().
    for (int i = 0; i < count; ++i)
        PrimeCaches(row + i);
    return true;
}

// The device caches are left alone: they are keyed by cabinet and not by row, so a row that is
// removed and inserted again finds its remembered device.
bool SourceGroupPatchingTableModel::removeRow(int row, const QModelIndex& parent)
{
    if (row < 0 || row >= m_rowKeys.size())
        return false;
    beginRemoveRows(parent, row, row);
    m_rowKeys.removeAt(row);
    m_rowCabinets.clear();
    endRemoveRows();
    return true;
}

// Here dstRow is the row the entry has after the move, not the row it is put in front of.
bool SourceGroupPatchingTableModel::moveRow(
    const QModelIndex& srcParent, int srcRow, const QModelIndex& dstParent, int dstRow)
{
    if (srcRow < 0 || srcRow >= m_rowKeys.size() || dstRow < 0 || dstRow >= m_rowKeys.size())
        return false;
    // Qt wants the row before which the entry lands, counted before the move. Moving row 1 to row
    // 3 therefore passes 4, while moving row 3 to row 1 passes 1. For a move onto itself within
    // one parent beginMoveRows() returns false, and nothing changes.
    if (!beginMoveRows(srcParent, srcRow, srcRow, dstParent, srcRow < dstRow ? dstRow + 1 : dstRow))
        return false;
    m_rowKeys.move(srcRow, dstRow);
    m_rowCabinets.clear();
    endMoveRows();
    return true;
}

// Keys are compared as decimal text, so ids have to be inserted in the form QString::number()
// gives. The result is -1 when no row has the id.
int SourceGroupPatchingTableModel::GetRowOfUniqueId(quint64 id) const
{
    return m_rowKeys.indexOf(QString::number(id));
}

// An unknown row, or a key that is not a number, gives 0.
quint64 SourceGroupPatchingTableModel::GetUniqueIdOfRow(int row) const
{
    return m_rowKeys.value(row).toULongLong();
}

// Tells whether the network columns of a row can be edited. Groups patched as a whole offer this
// in one row, the one their links start from, so that the shared feed is not edited in several
// places.
bool SourceGroupPatchingTableModel::IsAudioNetworkingEditingAlowed(QSharedPointer<SourceGroup_Abstract> group, int row)
{
    if (!group)
        return false;
    switch (group->GetType())
    {
    case Trevalo::SourceGroupPointSource:
    case Trevalo::SourceGroupAdditionalAmplifier:
        return true;
    case Trevalo::SourceGroupSubArray:
        return row == 0;
    case Trevalo::SourceGroupMainArray:
    {
        const MainArrayController* array = AsMainArray(group.data());
        if (IsLinkedFromLastRow(array))
            return row == array->GetLoudspeakerCount() - 1;
        return row == 0;
    }
    default:
        return false;
    }
}

// Tells whether the link cell of a row can be edited. The cabinet from which linking starts is
// left out, since it has no cabinet to follow.
bool SourceGroupPatchingTableModel::IsLinkEditable(
    const SourceGroup_Abstract* group, int row, int rowCount, const Loudspeaker* cabinet)
{
    if (!group || !cabinet)
        return false;
    switch (group->GetType())
    {
    case Trevalo::SourceGroupMainArray:
    {
        const MainArrayController* array = AsMainArray(group);
        // With this array mode switched on, no row of the array can be linked.
        if (!array || array->IsBeamcraftEnabled())
            return false;
        if (IsLinkedFromLastRow(array))
            return row < array->GetLoudspeakerCount() - 1;
        return row > 0;
    }
    case Trevalo::SourceGroupPointSource:
    case Trevalo::SourceGroupAdditionalAmplifier:
        // Symmetric links run outwards from the middle: the second half
        // follows the first.
        if (group->GetLinkMode() == Trevalo::LinkModeSymmetrical)
            return row >= rowCount - rowCount / 2;
        return row > 0;
    case Trevalo::SourceGroupSubArray:
        // Here the cabinet itself knows its source, so the row number plays no part.
        return !cabinet->GetLinkingSourceLoudspeaker().isNull();
    default:
        return row > 0;
    }
}

Qt::ItemFlags SourceGroupPatchingTableModel::flags(const QModelIndex& index) const
{
    // The root (an invalid index) carries no flags, as item views expect.
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags bare = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (!IsShownGroup() || index.model() != this || index.row() < 0 || index.column() < 0)
        return bare;
    Qt::ItemFlags result = bare | Qt::ItemIsDragEnabled;
    const QSharedPointer<Loudspeaker> cabinet = LoudspeakerOfRow(index.row());
    if (!cabinet)
        return result;
    const int column = index.column();
    const Trevalo::SourceGroupType type = m_sourceGroup->GetType();
    // Handled before the check for linked cabinets, as a linked cabinet must keep this cell
    // editable for the link to be undone.
    if (column == PatchingColumnLink)
    {
        if (IsLinkEditable(m_sourceGroup.data(), index.row(), rowCount(), cabinet.data()))
            result |= Qt::ItemIsEditable;
        return result;
    }
    // A linked cabinet follows its source, so its remaining cells are read only. The getters match
    // this by returning nothing for most of these columns.
    if (cabinet->IsLinked())
        return result;
    bool editable = false;
    switch (column)
    {
    case PatchingColumnChannelName:
    case PatchingColumnOutputMode:
    case PatchingColumnOutputChannel:
    case PatchingColumnRemId:
        editable = true;
        break;
    case PatchingColumnInputSource:
        editable = IsPerCabinetGroup(type);
        break;
    case PatchingColumnType:
    case PatchingColumnSetup:
        editable = type == Trevalo::SourceGroupAdditionalAmplifier;
        break;
    case PatchingColumnBridgeon:
    case PatchingColumnBridgeonOutput:
    case PatchingColumnMatrixon:
    case PatchingColumnMatrixonOutput:
        editable = IsAudioNetworkingEditingAlowed(m_sourceGroup, index.row());
        break;
    default:
        break;
    }
    if (editable)
        result |= Qt::ItemIsEditable;
    return result;
}

QVariant SourceGroupPatchingTableModel::data(const QModelIndex& index, int role) const
{
    if (!IsShownGroup())
        return {};
    // Alignment and group type are answered before any check of the index, because the filters
    // below would reject both roles: Qt::TextAlignmentRole is 7 and Qt::UserRole is 256.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    if (role == Qt::UserRole)
        return int(m_sourceGroup->GetType());
    const bool extraRole = role == PatchingDeviceRole || role == PatchingLinkSourceRole;
    // Lets the roles 0 to 3 through (display, decoration, edit and tool tip) as well as the two
    // roles of this model. Fonts, colours and size hints are thus turned away before a cabinet is
    // looked up.
    if ((role >= 4 && role <= 255) || index.row() < 0 || index.row() >= rowCount())
        return {};
    if (role > 255 && !extraRole)
        return {};
    // Holding the shared pointer keeps the cabinet alive while the getters work with the bare
    // pointer.
    const QSharedPointer<Loudspeaker> held = LoudspeakerOfRow(index.row());
    Loudspeaker* cabinet = held.data();
    if (!cabinet || index.column() < 0 || index.column() >= PatchingColumnCount)
        return {};
    const bool display = role == Qt::DisplayRole;
    const bool edit = role == Qt::EditRole;
    const bool linked = cabinet->IsLinked();
    AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
    Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
    const int row = index.row();
    switch (index.column())
    {
    case PatchingColumnIndex:
        return GetLoudspeakerIndex(m_sourceGroup, cabinet, role);
    // The asterisk marks a cabinet without balloon data.
    case PatchingColumnType:
        if (display || edit)
            return cabinet->HasBalloonData() ? cabinet->GetName() : cabinet->GetName() + QLatin1Char('*');
        return {};
    case PatchingColumnSetup:
        if (display || edit)
        {
            const QString setup = cabinet->GetLoudspeakerSetupDisplayName();
            return setup.isEmpty() ? QStringLiteral("--") : setup;
        }
        return {};
    case PatchingColumnLevel:
        return display ? QVariant(QString::number(cabinet->GetLevel(), 'f', 1)) : QVariant();
    case PatchingColumnDelay:
        // Kept in seconds, shown in milliseconds.
        return display ? QVariant(QString::number(cabinet->GetDelay() * 1000.0, 'f', 1)) : QVariant();
    case PatchingColumnSwitch1:
    case PatchingColumnSwitch2:
    case PatchingColumnSwitch3:
        // Turns the column into a switch number from 1 to 3; the three columns have to stay
        // adjacent and in this order.
        return GetSwitch(cabinet, role, index.column() - PatchingColumnSwitch1 + 1);
    case PatchingColumnLink:
        if (edit)
            return linked;
        if (role == PatchingLinkSourceRole)
        {
            const QPointer<Loudspeaker> source = cabinet->GetLinkingSourceLoudspeaker();
            return source ? GetLoudspeakerIndex(m_sourceGroup, source.data(), role) : QVariant();
        }
        return {};
    case PatchingColumnChannelName:
        if (edit && !linked)
            return channel ? channel->GetChannelName() : QString();
        return {};
    case PatchingColumnInputMode:
        return GetInputMode(cabinet, role);
    case PatchingColumnInputSource:
        return GetInputSource(m_sourceGroup, cabinet, role);
    case PatchingColumnOutputMode:
        return GetOutputMode(cabinet, role);
    case PatchingColumnOutputChannel:
        return GetOutputChannel(cabinet, role);
    case PatchingColumnRemId:
        return GetRemId(cabinet, role);
    case PatchingColumnBridgeon:
        return GetPrimaryAudioNetworkDevice(row, m_sourceGroup, cabinet, role);
    case PatchingColumnBridgeonOutput:
        return GetPrimaryAudioNetworkDeviceOutput(row, m_sourceGroup, cabinet, role);
    case PatchingColumnMatrixon:
        return GetSecondaryAudioNetworkDevice(row, m_sourceGroup, cabinet, role);
    case PatchingColumnMatrixonOutput:
        return GetSecondaryAudioNetworkDeviceOutput(row, m_sourceGroup, cabinet, role);
    case PatchingColumnMatrixonRemId:
        return GetSecondaryAudioNetworkDeviceRemoteId(m_sourceGroup, cabinet, role);
    default:
        (void)amplifier; // the filler column shows nothing
        return {};
    }
}

// Yields the label that identifies a cabinet. It serves the index column and, through
// PatchingLinkSourceRole, the link column, which passes the source cabinet instead of the row's
// own.
QVariant SourceGroupPatchingTableModel::GetLoudspeakerIndex(
    const QSharedPointer<SourceGroup_Abstract>& group, Loudspeaker* cabinet, int role) const
{
    if (!group || !cabinet)
        return {};
    switch (group->GetType())
    {
    case Trevalo::SourceGroupMainArray:
        if (role == Qt::DisplayRole || role == PatchingLinkSourceRole)
            return cabinet->GetPositionLabel();
        return {};
    case Trevalo::SourceGroupSubArray:
    {
        const QString label = cabinet->GetPositionLabel();
        if (label.isEmpty())
            return {};
        // A label that reads as a number gets no picture: "3" is left to the display role, while
        // "3a" is painted into a pixmap in the colours of the day or night mode.
        if (role == Qt::DecorationRole)
        {
            bool numeric = false;
            (void)label.toInt(&numeric);
            if (numeric)
                return {};
            const bool day = ToolkitSettings::Current().IsDayMode();
            QPixmap pixmap(50, 29);
            pixmap.fill(day ? QColor(Qt::white) : QColor(49, 49, 49));
            QPainter painter(&pixmap);
            QFont font(QStringLiteral("Arial"));
            font.setPixelSize(12);
            font.setWeight(75);
            painter.setFont(font);
            painter.setPen(day ? Qt::black : Qt::white);
            painter.drawText(QPoint(16, 20), label);
            return pixmap;
        }
        if (role == Qt::DisplayRole || role == PatchingLinkSourceRole)
            return label;
        return {};
    }
    default:
        if (role == Qt::DisplayRole || role == PatchingLinkSourceRole)
        {
            // The position is counted from 1 with linked cabinets included, so the first one shows
            // 1. A cabinet that is not in the list gives an empty value.
            const QList<QSharedPointer<Loudspeaker>> all =
                group->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false);
            for (int i = 0; i < all.size(); ++i)
            {
                if (all.at(i).data() == cabinet)
                    return i + 1;
            }
        }
        return {};
    }
}

QVariant SourceGroupPatchingTableModel::GetSwitch(Loudspeaker* cabinet, int role, int switchIndex) const
{
    if (role != Qt::DisplayRole || !cabinet)
        return {};
    const int value = cabinet->GetSwitch(switchIndex);
    // A value below 1 hides the switches 1 and 2, whereas switch 3 is still described at 0.
    if (switchIndex < 3 && value < 1)
        return QStringLiteral("--");
    QString text = cabinet->GetSwitchDescription(switchIndex);
    // With more than two possible values the description alone is not enough, so the value is
    // appended: "A" with value 2 becomes "A2". With two values it stays "A".
    if (cabinet->GetSwitchValues(switchIndex).size() > 2)
        text += QString::number(value);
    return text.isEmpty() ? QStringLiteral("--") : text;
}

QVariant SourceGroupPatchingTableModel::GetInputMode(Loudspeaker* cabinet, int role) const
{
    if (role != Qt::DisplayRole || cabinet->IsLinked())
        return {};
    AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
    Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
    return amplifier ? amplifier->GetInputTypeDescription() : QStringLiteral("--");
}

QVariant SourceGroupPatchingTableModel::GetInputSource(
    const QSharedPointer<SourceGroup_Abstract>& group, Loudspeaker* cabinet, int role) const
{
    // Groups patched per cabinet answer the edit role and the others the display role, in step
    // with flags(), which makes this column editable for the former only.
    const int wanted = IsPerCabinetGroup(group->GetType()) ? Qt::EditRole : Qt::DisplayRole;
    if (role != wanted || cabinet->IsLinked())
        return {};
    AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
    Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
    // Without an amplifier the value is -1 and not "--", so a reader has to be ready for a number
    // here. The output mode and output channel do the same when there is no channel.
    if (!amplifier)
        return -1;
    return amplifier->GetInputChannelDerscription(channel);
}

QVariant SourceGroupPatchingTableModel::GetOutputMode(Loudspeaker* cabinet, int role) const
{
    if ((role != Qt::EditRole && role != Qt::ToolTipRole) || cabinet->IsLinked())
        return {};
    AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
    Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
    if (!channel)
        return -1;
    return amplifier ? amplifier->GetOutputModeDescription() : QStringLiteral("--");
}

QVariant SourceGroupPatchingTableModel::GetOutputChannel(Loudspeaker* cabinet, int role) const
{
    if (role != Qt::EditRole || cabinet->IsLinked())
        return {};
    AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
    if (!channel)
        return -1;
    return channel->GetChannelDescription();
}

QVariant SourceGroupPatchingTableModel::GetRemId(Loudspeaker* cabinet, int role) const
{
    if (cabinet->IsLinked())
        return {};
    AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
    if (role == Qt::EditRole)
        return channel ? channel->GetRemoteIdString() : QString();
    if (role == Qt::ToolTipRole)
        return tr("Enter the RemoteID and press %1+ENTER to assign the next RemoteIDs sequentially from this field "
                  "downwards or press %1+SHIFT+ENTER to go upwards.")
            .arg(QStringLiteral("CTRL"));
    return {};
}

// Common getter for the bridge and the engine column. A device found in the live network wins;
// otherwise the one remembered for the row is shown, and "--" if there is none.
QVariant SourceGroupPatchingTableModel::NetworkDevice(
    int row, const QSharedPointer<SourceGroup_Abstract>& group, Loudspeaker* cabinet, int role, bool bridge) const
{
    if (role == Qt::ToolTipRole)
        return {};
    if (m_application && m_application->GetOperatingState() == ApplicationExtended_Interface::OperatingStateReadingXml)
        return {};
    if (role == Qt::DisplayRole && IsPerCabinetGroup(group->GetType()))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != PatchingDeviceRole)
        return {};
    if (cabinet->IsLinked())
        return {};
    Loudspeaker* carrier = PatchNetworkFeed::FeedCabinet(group.data(), cabinet);
    const PatchNetworkFeed feed =
        PatchNetworkFeed::Of(Devices(), carrier ? carrier->GetAmplifierOutputChannel() : nullptr);
    AudioNetworkDevice_Abstract* device = bridge ? feed.bridge : feed.engine;
    auto& cache = bridge ? m_bridgeonCache : m_matrixonCache;
    const quint64 key = CacheKey(row);
    if (device)
    {
        const MainArrayController* array = AsMainArray(group.data());
        // For an array with a partner before it, each successful read renews the cache, so the
        // device stays known if its feed can no longer be traced.
        if (array && array->HasPrevious() && key)
            cache.insert(key, device);
        if (role == PatchingDeviceRole)
            return QVariant::fromValue(device);
        return device->GetName();
    }
    // This is how a device just picked in the editor shows up although no connection leads to it
    // yet: the setters store it in the cache first.
    if (AudioNetworkDevice_Abstract* cached = cache.value(key, nullptr))
    {
        if (role == PatchingDeviceRole)
            return QVariant::fromValue(cached);
        return cached->GetName();
    }
    // A caller asking for the device must get an empty value, not the text "--".
    if (role == PatchingDeviceRole)
        return {};
    return QStringLiteral("--");
}

QVariant SourceGroupPatchingTableModel::GetPrimaryAudioNetworkDevice(
    int row, const QSharedPointer<SourceGroup_Abstract>& group, Loudspeaker* cabinet, int role) const
{
    return NetworkDevice(row, group, cabinet, role, /*bridge=*/true);
}

QVariant SourceGroupPatchingTableModel::GetSecondaryAudioNetworkDevice(
    int row, const QSharedPointer<SourceGroup_Abstract>& group, Loudspeaker* cabinet, int role) const
{
    return NetworkDevice(row, group, cabinet, role, /*bridge=*/false);
}

QVariant SourceGroupPatchingTableModel::GetPrimaryAudioNetworkDeviceOutput(
    int, const QSharedPointer<SourceGroup_Abstract>& group, Loudspeaker* cabinet, int role) const
{
    if (role == Qt::ToolTipRole || (role == Qt::DisplayRole && IsPerCabinetGroup(group->GetType())))
        return {};
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || cabinet->IsLinked())
        return {};
    Loudspeaker* carrier = PatchNetworkFeed::FeedCabinet(group.data(), cabinet);
    const PatchNetworkFeed feed =
        PatchNetworkFeed::Of(Devices(), carrier ? carrier->GetAmplifierOutputChannel() : nullptr);
    const QString text = feed.BridgeOutputText();
    return text.isEmpty() ? QStringLiteral("--") : text;
}

QVariant SourceGroupPatchingTableModel::GetSecondaryAudioNetworkDeviceOutput(
    int, const QSharedPointer<SourceGroup_Abstract>& group, Loudspeaker* cabinet, int role) const
{
    if (role == Qt::ToolTipRole)
        return {};
    if (m_application && m_application->GetOperatingState() == ApplicationExtended_Interface::OperatingStateReadingXml)
        return {};
    if (role == Qt::DisplayRole && IsPerCabinetGroup(group->GetType()))
        return {};
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || cabinet->IsLinked())
        return {};
    Loudspeaker* carrier = PatchNetworkFeed::FeedCabinet(group.data(), cabinet);
    const PatchNetworkFeed feed =
        PatchNetworkFeed::Of(Devices(), carrier ? carrier->GetAmplifierOutputChannel() : nullptr);
    // The output is shown whatever device it belongs to, so this column can hold a number while
    // the engine column says "--".
    if (!feed.lastOutput)
        return QStringLiteral("--");
    return feed.lastOutput->GetChannelId();
}

QVariant SourceGroupPatchingTableModel::GetSecondaryAudioNetworkDeviceRemoteId(
    const QSharedPointer<SourceGroup_Abstract>& group, Loudspeaker* cabinet, int role) const
{
    if (role != Qt::DisplayRole || cabinet->IsLinked())
        return {};
    Loudspeaker* carrier = PatchNetworkFeed::FeedCabinet(group.data(), cabinet);
    const PatchNetworkFeed feed =
        PatchNetworkFeed::Of(Devices(), carrier ? carrier->GetAmplifierOutputChannel() : nullptr);
    return feed.engine ? feed.EngineRemoteIdText() : QStringLiteral("--");
}

// Handles every edit the same way whatever the role. True means the edit was dealt with, not that
// the value was taken: a refused Remote ID returns true as well and is put right through
// EditorUpdateNecessary.
bool SourceGroupPatchingTableModel::setData(const QModelIndex& index, const QVariant& value, int)
{
    if (!IsShownGroup())
        return true;
    const int column = index.column();
    if (column == PatchingColumnFiller || column < 0 || column >= PatchingColumnCount)
        return true;
    // An edit may change the group's list (a link takes a cabinet out of
    // an array's rows): the list is made anew before and after it.
    DropRowCabinets();
    const QSharedPointer<Loudspeaker> cabinet = LoudspeakerOfRow(index.row());
    if (!cabinet)
        return false;
    AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
    switch (column)
    {
    case PatchingColumnType:
        cabinet->SetDescriptor(value.value<QObject*>(), /*validateOutputMode=*/true, /*validateLinking=*/true);
        break;
    case PatchingColumnSetup:
        cabinet->SetLoudspeakerSetupId(static_cast<LoudspeakerSetupId>(value.toInt()));
        break;
    case PatchingColumnLink:
        SetLinked(cabinet, value);
        break;
    case PatchingColumnChannelName:
        SetChannelName(cabinet, value);
        break;
    case PatchingColumnInputSource:
        if (channel)
        {
            // The remembered bridge belongs to the old input. If it stayed, NetworkDevice() would
            // go on showing it whenever the new input has no bridge.
            m_bridgeonCache.remove(CacheKey(index.row()));
            channel->SetInputSource(value.toInt());
        }
        break;
    case PatchingColumnOutputMode:
        if (channel)
            channel->SetOutputMode(static_cast<Trevalo::AmplifierOutputMode>(value.toInt()), /*requestOnly=*/true);
        break;
    case PatchingColumnOutputChannel:
        if (channel)
            channel->SetChannel(value.toInt());
        break;
    case PatchingColumnRemId:
        SetRemId(cabinet, value);
        break;
    case PatchingColumnBridgeon:
        SetPrimaryAudioNetworkDevice(cabinet, index, value);
        break;
    case PatchingColumnMatrixon:
        SetSecondaryAudioNetworkDevice(cabinet, index, value);
        break;
    case PatchingColumnBridgeonOutput:
    case PatchingColumnMatrixonOutput:
        // The model does not patch outputs itself. A null value asks the listener to undo the
        // assignment, any other asks it to connect the row, and the value is not passed along.
        if (value.isNull())
            emit UnassignmentNecessary(index);
        else
            emit ConnectChannelsNecessary(index.row());
        break;
    default:
        break;
    }
    DropRowCabinets();
    return true;
}

void SourceGroupPatchingTableModel::SetLinked(const QSharedPointer<Loudspeaker>& cabinet, const QVariant& value)
{
    // An unchanged value ends here, so that it neither marks the project as changed nor brings up
    // the message below.
    if (!cabinet || value.toBool() == cabinet->IsLinked())
        return;
    if (!value.toBool())
    {
        cabinet->SetLinked(false);
        if (m_application)
            m_application->SetChanged(true);
        return;
    }
    // Only linking needs the check; unlinking above is done without one.
    if (cabinet->CanBeLinked(cabinet->GetLinkingSourceLoudspeaker(), /*recommended=*/false))
    {
        cabinet->SetLinked(true);
        if (m_application)
            m_application->SetChanged(true);
        return;
    }
    if (m_application)
        m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, tr("Validation"),
            tr("This cabinet cannot be linked. Make sure both cabinets are of the same type, have the same parameters "
               "and the maximum number of cabinets per amplifier channel (%1) is not exceeded.")
                .arg(cabinet->GetMaxLink(/*recommended=*/false)),
            ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
    // The cabinet has kept its state, so the editor is told to show that state again in place of
    // the refused choice.
    emit EditorUpdateNecessary(cabinet.data(), PatchingColumnLink);
}

void SourceGroupPatchingTableModel::SetRemId(const QSharedPointer<Loudspeaker>& cabinet, const QVariant& value)
{
    AmplifierOutputChannel* channel = cabinet ? cabinet->GetAmplifierOutputChannel() : nullptr;
    if (!channel)
        return;
    const QString text = value.toString();
    const RemoteId id(text);
    if (id.isValidId())
        channel->SetRemoteId(id);
    // Also covers a valid ID typed in another form than toString() gives: it is taken, and the
    // editor then shows it in the standard form.
    if (!id.isValidId() || text != id.toString())
        emit EditorUpdateNecessary(cabinet.data(), PatchingColumnRemId);
    // Told once the editor shows the ID the channel keeps.
    if (!id.isValidId())
        InputRefusal::Tell(m_application, tr("Remote ID"), RemoteId::Refusal(text));
}

// Has three outcomes: a name that breaks the rule is not set, a name the channel altered is
// reported together with the text it kept, and a name taken as typed passes silently. In the first
// two cases the editor is refreshed before the user is told.
void SourceGroupPatchingTableModel::SetChannelName(const QSharedPointer<Loudspeaker>& cabinet, const QVariant& value)
{
    AmplifierOutputChannel* channel = cabinet ? cabinet->GetAmplifierOutputChannel() : nullptr;
    if (!channel)
        return;
    const QString typed = value.toString();
    // The channel's own limits (the remote program's characters and
    // length) apply after the rule: the amplifier shows the name it took.
    const QString refusal = NameRule::Refusal(typed, /*maximumLength=*/std::numeric_limits<int>::max());
    if (refusal.isEmpty())
        channel->SetChannelName(typed, QString());
    if (!refusal.isEmpty() || channel->GetChannelName() != typed)
        emit EditorUpdateNecessary(cabinet.data(), PatchingColumnChannelName);
    if (!refusal.isEmpty())
        InputRefusal::Tell(m_application, tr("Channel name"), refusal);
    else if (channel->GetChannelName() != typed)
        InputRefusal::TellTaken(m_application, tr("Channel name"),
            tr("An amplifier channel's name holds at most %1 of the characters A to Z, a to z, 0 to 9, the blank and "
               "!#*+-./:?@\\; \"%2\" was taken.")
                .arg(AmplifierOutputChannel::MaximumNameLength)
                .arg(channel->GetChannelName()));
}

void SourceGroupPatchingTableModel::SetPrimaryAudioNetworkDevice(
    const QSharedPointer<Loudspeaker>& cabinet, const QModelIndex& index, const QVariant& value)
{
    if (!cabinet)
        return;
    auto* device = value.value<AudioNetworkDevice_Abstract*>();
    if (device)
    {
        // Stored before the signals go out, so that listeners reading the model already find the
        // new device. The key is that of the feeding cabinet, so all rows sharing it show the
        // choice.
        m_bridgeonCache.insert(CacheKey(index.row()), device);
        emit BridgeonOutputUpdateNecessary({cabinet});
        emit ConnectChannelsNecessary(index.row());
        return;
    }
    // Without a device the choice is forgotten first; otherwise the cell would fall back on the
    // cached device after the connection is gone.
    m_bridgeonCache.remove(CacheKey(index.row()));
    emit UnassignmentNecessary(index);
}

void SourceGroupPatchingTableModel::SetSecondaryAudioNetworkDevice(
    const QSharedPointer<Loudspeaker>& cabinet, const QModelIndex& index, const QVariant& value)
{
    if (!cabinet)
        return;
    auto* device = value.value<AudioNetworkDevice_Abstract*>();
    if (device)
    {
        // Same order as for the bridge: remember the device, refresh the output editors, then ask
        // for the connection.
        m_matrixonCache.insert(CacheKey(index.row()), device);
        emit MatrixonOutputUpdateNecessary({cabinet});
        emit ConnectChannelsNecessary(index.row());
        return;
    }
    m_matrixonCache.remove(CacheKey(index.row()));
    emit UnassignmentNecessary(index);
}

// Lets the start channel carry its remote address on to the channel of this row. False also stands
// for a row without a cabinet or channel and for a linked cabinet, which has no Remote ID cell of
// its own to fill.
bool SourceGroupPatchingTableModel::IncrementRemId(int row, AmplifierOutputChannel* startChannel)
{
    if (!startChannel)
        return false;
    const QSharedPointer<Loudspeaker> cabinet = LoudspeakerOfRow(row);
    if (!cabinet || cabinet->IsLinked())
        return false;
    AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
    if (!channel)
        return false;
    return startChannel->IncrementRemoteAddress(channel);
}
