/*
 * Presents each Dante output of a network device as a row and shows where its patch leads. For a
 * display cell, data finds the row's channel, TargetOf follows the patch to the amplifier, source
 * group and cabinets, and CellText picks the part its column needs. Nothing of this is cached, so
 * each query reflects the current patches. An output with several targets shows "Not distinct" in
 * a blinking font; the set of blinking cells is updated while the texts are being read. Only the
 * channel name can be edited.
 */
#include "Devices/UI/MatrixChannelTableModel.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/AudioNetworkDevice_Abstract.h"
#include "Devices/Data/IoChannel.h"
#include "Devices/Data/IoChannelConnector.h"
#include "Devices/UI/ChannelTableBlinker.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Utility/Controller/NameRule.h"
#include "Utility/UI/InputRefusal.h"

#include <QFont>

#include <limits>

using namespace TrevaloTables;

namespace
{
// The rows are not dragged.
constexpr const char* RowsMimeType = "application/x-matrixChannelRows";
// The macro only marks the text for translation; tr translates it at run time. Its context has to
// be the class name, or tr won't find the entry.
const char* const NotDistinct = QT_TRANSLATE_NOOP("MatrixChannelTableModel", "Not distinct");
const char* const ResetHint =
    QT_TRANSLATE_NOOP("MatrixChannelTableModel", "Select this row and press DEL to reset all patches to this channel.");

// True for the group types whose cabinets are listed one by one; other types show "all" as target
// cabinet. A null group gives false.
bool IsPerCabinetGroup(const SourceGroup_Abstract* group)
{
    return group
        && (group->GetType() == Trevalo::SourceGroupPointSource
            || group->GetType() == Trevalo::SourceGroupAdditionalAmplifier);
}
} // namespace

// What one signal-engine output reaches, worked out for each cell.
struct MatrixChannelTableModel::Target
{
    // The number of patches, or for a single patch into a per-cabinet group, the number of
    // amplifier outputs it feeds. 0 shows "--", 1 shows the details, more than 1 shows "Not
    // distinct".
    int count = 0;
    IoChannel* otherEnd = nullptr;
    AmplifierInputChannel* input = nullptr;
    AmplifierOutputChannel* amplifierChannel = nullptr;
    Amplifier* amplifier = nullptr;
    // The shared pointer keeps the group alive while the cell text is being made.
    QSharedPointer<SourceGroup_Abstract> group;
    bool perCabinet = false;
    QList<QSharedPointer<Loudspeaker>> cabinets;
    SourceGroupsManager* sources = nullptr;
};

MatrixChannelTableModel::MatrixChannelTableModel(ApplicationExtended_Interface* application, QObject* parent)
    : UniqueIdTableModel(RowsMimeType, RowsMimeType, parent), m_application(application),
      m_blinker(new ChannelTableBlinker(this))
{
    connect(m_blinker, &ChannelTableBlinker::Timeout, this, &MatrixChannelTableModel::OnBlinkTimerTimeout);
}

int MatrixChannelTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : MatrixChannelColumnCount;
}

IoChannel* MatrixChannelTableModel::GetChannelOfRow(int row) const
{
    // The row is tested against the row count and then against the device's current channel list,
    // since the two can differ in length: with 64 rows and 32 channels, row 40 gives null.
    if (!m_device || row < 0 || row >= rowCount())
        return nullptr;
    const QList<IoChannel*> channels = m_device->GetOutputChannels(Trevalo::ProtocolDante);
    return row < channels.size() ? channels.at(row) : nullptr;
}

// Fills the target step by step and returns as soon as the trail ends, leaving the remaining
// members null or empty. CellText therefore has to test each member it uses, even when count is 1.
MatrixChannelTableModel::Target MatrixChannelTableModel::TargetOf(IoChannel* channel) const
{
    Target target;
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    IoChannelConnectorsManager* connectors = devices ? devices->GetIoChannelConnectorsManager() : nullptr;
    target.sources = project ? project->GetSourceGroupsManager() : nullptr;
    const QList<IoChannelConnector*> patches = channel->GetConnectors(false);
    target.count = patches.size();
    // With no patch or several there is no single target to follow, so only the count and the
    // sources manager are set.
    if (patches.size() != 1)
        return target;
    IoChannelConnector* patch = patches.first();
    // The channel can be either end of the connector; the other end is the target.
    target.otherEnd = patch->GetInputChannel() == channel ? patch->GetOutputChannel() : patch->GetInputChannel();
    // The cast gives null when the trail doesn't end at an amplifier input. otherEnd is already
    // set by then, so the target device can still be shown.
    target.input = connectors ? qobject_cast<AmplifierInputChannel*>(connectors->GetFirstInputChannel(patch)) : nullptr;
    if (!target.input || !target.input->parent())
        return target;
    const QList<AmplifierOutputChannel*> fed = target.input->GetAmplifierOutputChannels();
    if (fed.isEmpty())
        return target;
    // The first output fed stands for all of them in the group and cabinet lookup.
    target.amplifierChannel = fed.first();
    target.amplifier = qobject_cast<Amplifier*>(target.input->parent());
    if (target.sources)
        target.group = target.sources->GetSourceGroup(target.amplifierChannel->GetSourceGroupId());
    if (IsPerCabinetGroup(target.group.data()))
    {
        target.perCabinet = true;
        // An input that feeds two outputs of a point source raises the count from 1 to 2, so the
        // row turns into "Not distinct" although it has one patch. The list isn't empty here, so
        // the count can't drop to 0.
        target.count = fed.size();
    }
    if (target.amplifier && target.sources)
        target.cabinets = target.sources->GetLoudspeakers(
            target.amplifier->GetUniqueId(), int(target.amplifierChannel->GetChannelId()), false, true);
    return target;
}

QVariant MatrixChannelTableModel::data(const QModelIndex& index, int role) const
{
    if (!m_device || !index.isValid())
        return QVariant();
    // Answered before the channel is looked up, so cells without a channel are aligned as well.
    if (role == Qt::TextAlignmentRole)
        return index.column() == MatrixChannelOutput ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    IoChannel* channel = GetChannelOfRow(index.row());
    if (!channel || index.column() == MatrixChannelFiller)
        return QVariant();
    // The name is given out for editing only; the display role returns nothing for its column.
    if (role == Qt::EditRole)
        return index.column() == MatrixChannelName ? QVariant(channel->GetChannelName()) : QVariant();
    if (role == Qt::ToolTipRole || role == Qt::FontRole)
    {
        // The hint and the blinking font belong to the target device cell of an output with more
        // than one target.
        if (index.column() != MatrixChannelTargetDevice || TargetOf(channel).count <= 1)
            return QVariant();
        return role == Qt::ToolTipRole ? QVariant(tr(ResetHint)) : QVariant(m_blinker->Font());
    }
    if (role != Qt::DisplayRole || index.column() == MatrixChannelName)
        return QVariant();
    if (index.column() == MatrixChannelOutput)
        return channel->GetChannelId();
    return CellText(index, TargetOf(channel));
}

QVariant MatrixChannelTableModel::CellText(const QModelIndex& index, const Target& target) const
{
    const QString none = QStringLiteral("--");
    const bool one = target.count == 1;
    switch (index.column())
    {
    case MatrixChannelTargetDevice:
    {
        if (target.count > 1)
        {
            // Reading the text also registers the cell for blinking, and the branch below takes it
            // out again. A cell whose patches were reduced to one thus leaves the set the next
            // time its text is read.
            UpdateBlinkCells(index, QModelIndex());
            return tr(NotDistinct);
        }
        UpdateBlinkCells(QModelIndex(), index);
        auto* device =
            one && target.otherEnd ? qobject_cast<AudioNetworkDevice_Abstract*>(target.otherEnd->parent()) : nullptr;
        return device ? device->GetName() : none;
    }
    case MatrixChannelTargetChannel:
        // A patch that goes straight to another kind of device, such as an amplifier, shows "--"
        // here.
        return one && target.otherEnd
                && target.otherEnd->GetChannelDeviceCategory() == Trevalo::DeviceCategoryAudioNetworkDevice
            ? QVariant(target.otherEnd->GetChannelId())
            : QVariant(none);
    case MatrixChannelAmplifier:
        if (!one || !target.perCabinet || !target.amplifier)
            return none;
        // An amplifier without a name is shown by its model and remote id, separated by a space.
        return target.amplifier->GetName().isEmpty()
            ? target.amplifier->GetDeviceModelString() + QLatin1Char(' ') + target.amplifier->GetRemoteIdString()
            : target.amplifier->GetName();
    case MatrixChannelInput:
        return one && target.input ? target.input->GetInputChannelDescription() : none;
    case MatrixChannelAmplifierChannel:
        return one && target.perCabinet && target.amplifierChannel ? target.amplifierChannel->GetChannelDescription()
                                                                   : none;
    case MatrixChannelTargetSource:
        return one && target.amplifierChannel && target.group ? target.group->GetName() : none;
    case MatrixChannelTargetCabinet:
    case MatrixChannelLinkedCabinet:
    {
        if (!one || target.cabinets.isEmpty() || !target.sources)
            return none;
        // If the first cabinet has an unlinked source, that source takes its place. With the
        // cabinet at index 3 and its source at index 2, the target cabinet column starts with 3,
        // the source's position.
        Loudspeaker* reference = target.cabinets.first().data();
        if (Loudspeaker* chainStart = reference ? reference->GetUnlinkedSourceLoudspeaker() : nullptr)
            reference = chainStart;
        // Looked up again from the reference, whose group need not be the one in the target. A
        // null reference gives a null group, so the return below also protects the uses of
        // reference after it.
        const QSharedPointer<SourceGroup_Abstract> group = reference
            ? target.sources->GetSourceGroup(reference->GetSourceGroupId())
            : QSharedPointer<SourceGroup_Abstract>();
        if (!group)
            return none;
        const QList<QSharedPointer<Loudspeaker>> all = group->GetAllLoudspeakers(false, false);
        // Gives the cabinet's number counted from 1, so index 0 becomes 1; a cabinet that isn't in
        // the group's list gives -1.
        const auto position = [&all](const Loudspeaker* cabinet) {
            for (int i = 0; i < all.size(); ++i)
            {
                if (all.at(i).data() == cabinet)
                    return i + 1;
            }
            return -1;
        };
        // Worked out from the reference's group, not taken from target.perCabinet, which describes
        // the amplifier channel's group.
        const bool perCabinet = IsPerCabinetGroup(group.data());
        if (index.column() == MatrixChannelTargetCabinet)
        {
            if (!perCabinet)
                return tr("all");
            auto* descriptor = qobject_cast<LoudspeakerDescriptor_Interface*>(reference->GetDescriptor());
            return descriptor ? QStringLiteral("%1 - %2").arg(position(reference)).arg(descriptor->GetName())
                              : QString();
        }
        const QList<Loudspeaker*> linked = reference->GetLinkedCabinets();
        if (linked.isEmpty() || !perCabinet)
            return none;
        // Only the first linked cabinet is shown, even if there are more.
        return position(linked.first());
    }
    default:
        return QVariant();
    }
}

QVariant MatrixChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return section == MatrixChannelOutput ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section)
    {
    case MatrixChannelOutput:
        return tr("Output ch.");
    case MatrixChannelName:
        return tr("Name");
    case MatrixChannelTargetDevice:
        return tr("Target device");
    case MatrixChannelTargetChannel:
        return tr("Target channel");
    case MatrixChannelAmplifier:
        return tr("Amp");
    case MatrixChannelInput:
        return tr("Input");
    case MatrixChannelAmplifierChannel:
        return tr("Channel");
    case MatrixChannelTargetSource:
        return tr("Target source");
    case MatrixChannelTargetCabinet:
        return tr("Target cab.");
    case MatrixChannelLinkedCabinet:
        return tr("Linked with cab.");
    // The filler column ends up here and has no heading.
    default:
        return QVariant();
    }
}

Qt::ItemFlags MatrixChannelTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() == MatrixChannelName)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool MatrixChannelTableModel::setData(const QModelIndex& index, const QVariant& value, int)
{
    if (index.column() != MatrixChannelName || !m_device)
        return true;
    IoChannel* channel = GetChannelOfRow(index.row());
    if (!channel)
        return false;
    const QString text = value.toString();
    // The channel's own rules (its characters, its length, an empty name)
    // apply after the names rule.
    const QString refusal =
        NameRule::Refusal(text, /*maximumLength=*/std::numeric_limits<int>::max(), NameRule::Empty::Allowed);
    if (!refusal.isEmpty())
    {
        // Asks the editor to load the stored name again before the message appears, so the refused
        // text doesn't stay in the cell.
        emit EditorUpdateNecessary(channel, MatrixChannelName);
        InputRefusal::Tell(m_application, tr("Channel name"), refusal);
        return true;
    }
    // An unchanged name is neither written nor signalled.
    if (text != channel->GetChannelName())
    {
        channel->SetChannelName(text, QString());
        // The channel may store something other than the typed text, so the editor reloads what
        // was really kept.
        emit EditorUpdateNecessary(channel, MatrixChannelName);
    }
    return true;
}

// Const because CellText calls it while a view reads data; only the blinker's own state changes,
// not the model's. An invalid index fills the place of the argument that isn't needed.
void MatrixChannelTableModel::UpdateBlinkCells(const QModelIndex& add, const QModelIndex& remove) const
{
    m_blinker->Update(add, remove);
}

void MatrixChannelTableModel::OnBlinkTimerTimeout()
{
    // Without rows the last index would be row -1, which is not a valid range for dataChanged.
    if (m_rowIds.isEmpty())
        return;
    m_blinker->Toggle();
    // The whole column is reported, so views fetch the toggled font again; cells with at most one
    // target get no font from data and look the same as before.
    emit dataChanged(index(0, MatrixChannelTargetDevice), index(rowCount() - 1, MatrixChannelTargetDevice));
}
