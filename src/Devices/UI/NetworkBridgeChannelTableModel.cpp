/*
 * Presents a flat list of output channels as a table whose cells are computed from the channels'
 * current patches on each request. Going backwards, FeedingChannel follows a channel through the
 * bridge to its source; going forwards, Assignments follows it to the amplifier outputs. Reading
 * an assignment cell also tells the blinker whether that cell should blink, and each timer tick
 * makes views read the column again. The list holds plain pointers that the model does not own, so
 * rows must be removed before their channels are destroyed.
 */
#include "Devices/UI/NetworkBridgeChannelTableModel.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/Device_Abstract.h"
#include "Devices/Data/IoChannel.h"
#include "Devices/Data/IoChannelConnector.h"
#include "Devices/UI/ChannelTableBlinker.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Utility/Controller/NameRule.h"
#include "Utility/UI/InputRefusal.h"

#include <QFont>

#include <limits>

using namespace TrevaloTables;

namespace
{
// QT_TRANSLATE_NOOP only marks the text for translation; tr() translates it when it is used. The
// context given here must stay equal to the class name, since tr() looks the text up under that
// name.
const char* const NotDistinct = QT_TRANSLATE_NOOP("NetworkBridgeChannelTableModel", "Not distinct");
const char* const ResetHint = QT_TRANSLATE_NOOP(
    "NetworkBridgeChannelTableModel", "Select this row and press DEL to reset all patches to this channel.");

// The output that feeds the bridge input routed to this channel, when the
// channel has exactly one patch and that input exactly one.
IoChannel* FeedingChannel(IoChannel* channel)
{
    const QList<IoChannelConnector*> patches = channel->GetConnectors(false);
    if (patches.size() != 1)
        return nullptr;
    // The patching number of the single patch picks the input inside the bridge. If that input has
    // exactly one patch of its own, the output at its far end is the source; with none or two, the
    // result is null and both input cells show "--".
    IoChannel* input = channel->GetInternalInputChannel(patches.first()->GetPatchingId());
    const QList<IoChannelConnector*> feeds = input ? input->GetConnectors(false) : QList<IoChannelConnector*>();
    return feeds.size() == 1 ? feeds.first()->GetOutputChannel() : nullptr;
}

// Shared by data() and headerData(), so a header is aligned like the cells below it.
bool IsCentered(int column)
{
    return column != NetworkBridgeChannelName && column != NetworkBridgeChannelAssignments;
}
} // namespace

NetworkBridgeChannelTableModel::NetworkBridgeChannelTableModel(
    ApplicationExtended_Interface* application, QObject* parent)
    : QAbstractTableModel(parent), m_application(application), m_blinker(new ChannelTableBlinker(this))
{
    connect(m_blinker, &ChannelTableBlinker::Timeout, this, &NetworkBridgeChannelTableModel::OnBlinkTimerTimeout);
}

int NetworkBridgeChannelTableModel::rowCount(const QModelIndex& parent) const
{
    // A table has no children, so any valid parent has no rows.
    return parent.isValid() ? 0 : m_channels.size();
}

int NetworkBridgeChannelTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : NetworkBridgeChannelColumnCount;
}

// The roles are sorted out from the most general to the most specific. Alignment needs no channel
// and is answered first; from there on a channel is required, and each role that is not handled
// ends in an empty value.
QVariant NetworkBridgeChannelTableModel::data(const QModelIndex& index, int role) const
{
    if (m_channels.isEmpty() || !index.isValid())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return IsCentered(index.column()) ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    IoChannel* channel = GetChannelOfRow(index.row());
    if (!channel || index.column() == NetworkBridgeChannelFiller)
        return QVariant();
    if (role == Qt::EditRole)
        return index.column() == NetworkBridgeChannelName ? QVariant(channel->GetChannelName()) : QVariant();
    if (role == Qt::ToolTipRole || role == Qt::FontRole)
    {
        // The same condition that makes Assignments show "Not distinct": with two patches the cell
        // gets the hint and the blinker's font, with one or none it gets neither.
        if (index.column() != NetworkBridgeChannelAssignments || channel->GetConnectors(false).size() <= 1)
            return QVariant();
        return role == Qt::ToolTipRole ? QVariant(tr(ResetHint)) : QVariant(m_blinker->Font());
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    const QString none = QStringLiteral("--");
    switch (index.column())
    {
    case NetworkBridgeChannelInputDevice:
    {
        IoChannel* source = FeedingChannel(channel);
        // A source whose parent is not a device is treated like a missing source.
        auto* device = source ? dynamic_cast<Device_Abstract*>(source->parent()) : nullptr;
        return device ? device->GetName() : none;
    }
    case NetworkBridgeChannelInputChannel:
    {
        IoChannel* source = FeedingChannel(channel);
        return source ? QVariant(source->GetChannelId()) : QVariant(none);
    }
    case NetworkBridgeChannelNumber:
        return channel->GetChannelId();
    case NetworkBridgeChannelAssignments:
        return Assignments(channel, index);
    // The name column ends up here: its text is served under Qt::EditRole only, for the editor
    // that the view keeps open in the cell.
    default:
        return QVariant();
    }
}

// Although const, this changes the blinker's set of cells: no patch takes the cell out, several
// patches put it in. Only a single patch is followed further, to the outputs of the amplifier
// input it ends at.
QString NetworkBridgeChannelTableModel::Assignments(IoChannel* channel, const QModelIndex& index) const
{
    const QString none = QStringLiteral("--");
    const QList<IoChannelConnector*> patches = channel->GetConnectors(false);
    if (patches.isEmpty())
    {
        UpdateBlinkCells(QModelIndex(), index);
        return none;
    }
    if (patches.size() > 1)
    {
        UpdateBlinkCells(index, QModelIndex());
        return tr(NotDistinct);
    }
    auto* input = qobject_cast<AmplifierInputChannel*>(patches.first()->GetInputChannel());
    if (!input || !dynamic_cast<Device_Abstract*>(input->parent()))
        return none;
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    SourceGroupsManager* sources = project ? project->GetSourceGroupsManager() : nullptr;
    auto* amplifier = dynamic_cast<Device_Abstract*>(input->parent());
    QString text;
    for (AmplifierOutputChannel* output : input->GetAmplifierOutputChannels())
    {
        // Without a project or its source groups no output has a group, so the text stays empty
        // and the cell shows "--".
        const QSharedPointer<SourceGroup_Abstract> group =
            sources ? sources->GetSourceGroupForAmplifierChannel(output) : QSharedPointer<SourceGroup_Abstract>();
        if (!group)
            continue;
        if (group->GetType() == Trevalo::SourceGroupMainArray || group->GetType() == Trevalo::SourceGroupSubArray)
        {
            if (text.contains(group->GetName()))
                continue;
            // An array appears by its name alone, and only if the amplifier channel of its centre
            // loudspeaker takes this input. An input that drives just the other loudspeakers of
            // the array adds nothing.
            Loudspeaker* centre = group->GetCenterLoudspeaker();
            AmplifierOutputChannel* centreChannel = centre ? centre->GetAmplifierOutputChannel() : nullptr;
            if (centreChannel && centreChannel->GetAmplifierInputChannels().contains(input))
                text += group->GetName() + QStringLiteral("; ");
            continue;
        }
        // Outputs of other groups are listed one by one. Two outputs described as A and B on an
        // amplifier with remote ID X give "X - A; X - B; ".
        text += amplifier->GetRemoteIdString() + QStringLiteral(" - ") + output->GetChannelDescription()
            + QStringLiteral("; ");
        UpdateBlinkCells(QModelIndex(), index);
    }
    if (text.isEmpty())
        return none;
    // Cuts at the last semicolon, which is the trailing separator: "X - A; X - B; " becomes "X -
    // A; X - B". Every entry ends with one, so the search succeeds for any text that is not empty.
    return text.left(text.lastIndexOf(QLatin1Char(';')));
}

QVariant NetworkBridgeChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return IsCentered(section) ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section)
    {
    case NetworkBridgeChannelInputDevice:
        return tr("Input device");
    case NetworkBridgeChannelInputChannel:
        return tr("Input channel");
    case NetworkBridgeChannelNumber:
        return tr("Channel");
    case NetworkBridgeChannelName:
        return tr("Name");
    case NetworkBridgeChannelAssignments:
        return tr("Assignments");
    default:
        return QVariant();
    }
}

Qt::ItemFlags NetworkBridgeChannelTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() == NetworkBridgeChannelName)
        flags |= Qt::ItemIsEditable;
    return flags;
}

// The role is ignored. False is returned only when a valid column meets a row without a channel; a
// refused name still returns true, because the refusal has been dealt with here.
bool NetworkBridgeChannelTableModel::setData(const QModelIndex& index, const QVariant& value, int)
{
    if (index.column() < 0 || index.column() >= NetworkBridgeChannelColumnCount)
        return true;
    IoChannel* channel = GetChannelOfRow(index.row());
    if (!channel)
        return false;
    if (index.column() != NetworkBridgeChannelName)
        return true;
    // The channel's own rules apply after the names rule; the cell shows
    // the channel's name again once its editor closes.
    const QString refusal = NameRule::Refusal(
        value.toString(), /*maximumLength=*/std::numeric_limits<int>::max(), NameRule::Empty::Allowed);
    if (!refusal.isEmpty())
    {
        // Announces the cell as changed although nothing was stored, so that views read the old
        // name again.
        emit dataChanged(index, index);
        InputRefusal::Tell(m_application, tr("Channel name"), refusal);
        return true;
    }
    // An unchanged name is not written, so closing an editor without typing does not touch the
    // channel.
    if (value.toString() != channel->GetChannelName())
        channel->SetChannelName(value.toString(), QString());
    return true;
}

// Has to be const because it is reached from data(); the blinker is a separate object and can
// still be changed through its pointer.
void NetworkBridgeChannelTableModel::UpdateBlinkCells(const QModelIndex& add, const QModelIndex& remove) const
{
    m_blinker->Update(add, remove);
}

void NetworkBridgeChannelTableModel::OnBlinkTimerTimeout()
{
    // Without rows the last index below would have row -1.
    if (m_channels.isEmpty())
        return;
    m_blinker->Toggle();
    // Covers the whole assignment column, not only the blinking cells: with 8 rows it spans rows 0
    // to 7.
    emit dataChanged(
        index(0, NetworkBridgeChannelAssignments), index(m_channels.size() - 1, NetworkBridgeChannelAssignments));
}

bool NetworkBridgeChannelTableModel::InsertRow(int row, IoChannel* channel, const QModelIndex& parent)
{
    // A row equal to the count is allowed and appends: with 4 rows, 0 to 4 can be inserted, while
    // removeRow accepts only 0 to 3.
    if (row < 0 || row > m_channels.size())
        return false;
    beginInsertRows(parent, row, row);
    m_channels.insert(row, channel);
    endInsertRows();
    return true;
}

// Hides Qt's removeRow, which is not virtual, so this version runs only when called through this
// class.
bool NetworkBridgeChannelTableModel::removeRow(int row, const QModelIndex& parent)
{
    if (row < 0 || row >= m_channels.size())
        return false;
    beginRemoveRows(parent, row, row);
    m_channels.removeAt(row);
    endRemoveRows();
    return true;
}

int NetworkBridgeChannelTableModel::GetRowOfChannel(IoChannel* channel) const
{
    // Compares pointers, so a null or unknown channel gives -1, which the view takes as "no row".
    return channel ? m_channels.indexOf(channel) : -1;
}

IoChannel* NetworkBridgeChannelTableModel::GetChannelOfRow(int row) const
{
    // The range check lets callers pass any row, including -1, and get null.
    return row >= 0 && row < m_channels.size() ? m_channels.at(row) : nullptr;
}

void NetworkBridgeChannelTableModel::Reset()
{
    // The begin and end calls make attached views drop their indexes; the channels themselves are
    // left alone.
    beginResetModel();
    m_channels.clear();
    endResetModel();
}
