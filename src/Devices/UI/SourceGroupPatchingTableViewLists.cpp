// The item lists of the patch table's combo boxes, and the patching that
// follows a choice in the network columns and remote-ID numbering.
#include "Devices/UI/SourceGroupPatchingTableView.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/AudioNetworkDevice_Abstract.h"
#include "Devices/UI/PatchNetworkFeed.h"
#include "Devices/UI/SourceGroupPatchingTableModel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Utility/UI/PersistentItemDelegate_Abstract.h"

#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QSignalBlocker>

using namespace TrevaloTables;

namespace
{
// A null amplifier counts as no Wren, so callers may pass a channel's amplifier unchecked.
bool IsWren(const Amplifier* amplifier)
{
    return amplifier && amplifier->GetDeviceModel() == Trevalo::DeviceModelWren;
}

// Each step may be null, so a view without an application or a project gets null here instead of
// failing.
AudioNetworkDevicesManager* NetworkDevices(ApplicationExtended_Interface* application)
{
    Project_Interface* project = application ? application->GetProject() : nullptr;
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    return devices ? devices->GetAudioNetworkDevicesManager() : nullptr;
}

// One counter for the whole process, shared by the views, so only the difference between two
// readings tells what one batch cost.
int networkDeviceListReads = 0;

// The network devices of a kind, in the devices' order: read only for a
// batch that has a box to fill (a main array's rows but one have none),
// since the read walks every device of the project.
class NetworkDeviceList
{
public:
    // Only notes what to read. The device list itself waits for the first call of Get, so a batch
    // without boxes costs nothing.
    NetworkDeviceList(
        ApplicationExtended_Interface* application, AudioNetworkDevice_Abstract::AudioNetworkDeviceType type)
        : m_application(application), m_type(type)
    {
    }
    // The returned reference points into this object and ends with it. The batches below keep the
    // object as a local, so the next batch reads the devices afresh.
    const QList<AudioNetworkDevice_Abstract*>& Get()
    {
        if (!m_read)
        {
            // Set before the lookup and apart from the list's content: a project without such
            // devices, or without a manager, is also asked only once per batch.
            m_read = true;
            ++networkDeviceListReads;
            if (AudioNetworkDevicesManager* network = NetworkDevices(m_application))
                m_devices = network->GetAudioNetworkDevices(m_type);
        }
        return m_devices;
    }

private:
    ApplicationExtended_Interface* m_application;
    AudioNetworkDevice_Abstract::AudioNetworkDeviceType m_type;
    QList<AudioNetworkDevice_Abstract*> m_devices;
    bool m_read = false;
};

// Null under the same conditions as NetworkDevices, which ConnectChannels and DisconnectChannels
// check before they patch.
IoChannelConnectorsManager* Connectors(ApplicationExtended_Interface* application)
{
    Project_Interface* project = application ? application->GetProject() : nullptr;
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    return devices ? devices->GetIoChannelConnectorsManager() : nullptr;
}
} // namespace

int SourceGroupPatchingTableView::NetworkDeviceListReadCount()
{
    return networkDeviceListReads;
}

void SourceGroupPatchingTableView::SetComboBoxItemInUseStyle(bool inUse, QComboBox* box, int index)
{
    // A negative index can come from a box without items, as in count() - 1, and is ignored like a
    // null box.
    if (!box || index < 0)
        return;
    // Free outputs stand out; patched ones stay selectable in plain type.
    QFont font(QStringLiteral("Arial"));
    // 50 is QFont's normal weight and 81 its extra bold, so a free output is both larger and
    // heavier than a patched one.
    font.setPointSize(inUse ? 10 : 11);
    font.setWeight(inUse ? 50 : 81);
    // The font is stored with the item, not set on the box, so free and patched outputs can stand
    // side by side in one list.
    box->setItemData(index, font, Qt::FontRole);
}

// The output channel through which the row gets its network feed. FeedCabinet picks the cabinet
// that carries it, which need not be the row's own, so patching and the output lists go through
// here and not through the cabinet's own channel. Null when there is no carrier or the carrier has
// no channel.
AmplifierOutputChannel* SourceGroupPatchingTableView::NetworkChannel(Loudspeaker* cabinet) const
{
    Loudspeaker* carrier = PatchNetworkFeed::FeedCabinet(m_sourceGroup.data(), cabinet);
    return carrier ? carrier->GetAmplifierOutputChannel() : nullptr;
}

// Refills the mode list of each given cabinet whose row has an open editor; other rows are
// skipped. The cabinets themselves must not be null.
void SourceGroupPatchingTableView::UpdateOutputModes(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        const int row = RowOf(cabinet.data());
        QComboBox* box = GetComboBoxForIndex(m_model->index(row, PatchingColumnOutputMode));
        if (!box)
            continue;
        // Clearing and filling a box changes its current item, which would otherwise be signalled
        // like a choice by the user. The blocker holds to the end of this pass, through each
        // continue and through the refresh of the editor.
        const QSignalBlocker blocker(box);
        box->clear();
        AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
        Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
        // Without an amplifier there are no modes to offer: the list stays empty and the box keeps
        // its enabled state.
        if (!amplifier)
            continue;
        const QMap<Trevalo::AmplifierOutputMode, QString> modes =
            amplifier->GetValidOutputModesAndDescription(cabinet->GetSpeakerId(), cabinet->GetSpeakerClass());
        // QMap iterates by ascending key, so the items stand in the order of the mode values, each
        // with its mode as item data.
        for (auto it = modes.cbegin(); it != modes.cend(); ++it)
            box->addItem(QIcon(), it.value(), int(it.key()));
        // On a Wren the list is still filled, so the current mode can be shown, but it can't be
        // changed here.
        box->setEnabled(!IsWren(amplifier));
        // The first item added to an empty box becomes current by itself. The refresh therefore
        // has to come after the filling, to bring the row's own value back.
        UpdateEditorData(row, PatchingColumnOutputMode);
    }
}

void SourceGroupPatchingTableView::UpdateOutputChannels(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        UpdateOutputChannels(cabinet.data());
}

// Works like UpdateOutputModes for a single cabinet, with the valid channels of its amplifier.
// They depend on the cabinet's class alone, while the modes also depend on its speaker ID.
void SourceGroupPatchingTableView::UpdateOutputChannels(Loudspeaker* cabinet)
{
    if (!cabinet)
        return;
    const int row = RowOf(cabinet);
    QComboBox* box = GetComboBoxForIndex(m_model->index(row, PatchingColumnOutputChannel));
    if (!box)
        return;
    const QSignalBlocker blocker(box);
    box->clear();
    AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
    Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
    if (!amplifier)
        return;
    const QMap<unsigned int, QString> channels =
        amplifier->GetValidOutputChannelsAndDescription(cabinet->GetSpeakerClass());
    for (auto it = channels.cbegin(); it != channels.cend(); ++it)
        box->addItem(QIcon(), it.value(), it.key());
    box->setEnabled(!IsWren(amplifier));
    UpdateEditorData(row, PatchingColumnOutputChannel);
}

// The setups come from the cabinet itself, so this list is filled even for a cabinet that has no
// amplifier yet.
void SourceGroupPatchingTableView::UpdateLoudspeakerSetups(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        const int row = RowOf(cabinet.data());
        QComboBox* box = GetComboBoxForIndex(m_model->index(row, PatchingColumnSetup));
        if (!box)
            continue;
        const QSignalBlocker blocker(box);
        box->clear();
        const QMap<LoudspeakerSetupId, QString> setups = cabinet->GetLoudspeakerSetupIdsAndDisplayNames();
        for (auto it = setups.cbegin(); it != setups.cend(); ++it)
            box->addItem(QIcon(), it.value(), int(it.key()));
        UpdateEditorData(row, PatchingColumnSetup);
        // With one setup or none there is nothing to choose.
        box->setEnabled(box->count() > 1);
    }
}

void SourceGroupPatchingTableView::UpdateInputSources(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        if (!cabinet)
            continue;
        const int row = RowOf(cabinet.data());
        QComboBox* box = GetComboBoxForIndex(m_model->index(row, PatchingColumnInputSource));
        if (!box)
        {
            // A row without a combo box still shows its input source, so the cell is refreshed
            // even though there is no list to fill.
            UpdateEditorData(row, PatchingColumnInputSource);
            continue;
        }
        const QSignalBlocker blocker(box);
        box->clear();
        AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
        // An unpatched cabinet ends up with an empty list.
        if (!channel)
            continue;
        QList<QPair<QString, int>> sources;
        // Summed sources only where no function group fixes the input.
        channel->GetPossibleInputSourceSelections(sources, !m_sourceGroup->GetFunctionGroup());
        // The pair holds the shown text first and the selection's number second; the number
        // becomes the item data.
        for (const QPair<QString, int>& source : sources)
            box->addItem(QIcon(), source.first, source.second);
        box->setEnabled(!IsWren(channel->GetAmplifier()));
        UpdateEditorData(row, PatchingColumnInputSource);
    }
}

// Fills the bridge choice of each row. UpdateBridgeonOutputs reads the device selected here, so it
// has to run after this method whenever both are refreshed.
void SourceGroupPatchingTableView::UpdateBridgeons(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    NetworkDeviceList devices(m_application, AudioNetworkDevice_Abstract::AN_Bridgeon);
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        const int row = RowOf(cabinet.data());
        QComboBox* box = GetComboBoxForIndex(m_model->index(row, PatchingColumnBridgeon));
        if (!box)
            continue;
        const QSignalBlocker blocker(box);
        box->clear();
        // The entry for no device carries an empty QVariant. Read back as a device pointer it
        // gives null, which is how the output list and ConnectChannels recognise that nothing is
        // chosen.
        box->addItem(QIcon(), QStringLiteral("--"), QVariant());
        // Get is called only here, past the check for a box, so the project's devices are read at
        // the first row that needs them and reused for the rest.
        for (AudioNetworkDevice_Abstract* device : devices.Get())
            box->addItem(QIcon(), device->GetName(), QVariant::fromValue(device));
        box->setEnabled(true);
        UpdateEditorData(row, PatchingColumnBridgeon);
    }
}

// Offers the outputs of the device selected in the neighbouring bridge box, in runs as long as the
// number of the channel's amplifier inputs. The item data is the whole run as a list. Both boxes
// must be open, or the row is skipped.
void SourceGroupPatchingTableView::UpdateBridgeonOutputs(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        const int row = RowOf(cabinet.data());
        QComboBox* devices = GetComboBoxForIndex(m_model->index(row, PatchingColumnBridgeon));
        QComboBox* box = GetComboBoxForIndex(m_model->index(row, PatchingColumnBridgeonOutput));
        if (!devices || !box)
            continue;
        auto* bridge = devices->currentData().value<AudioNetworkDevice_Abstract*>();
        const QSignalBlocker blocker(box);
        // The items are the only record of which outputs this box listens to, so they are walked
        // before clear() drops them.
        for (int i = 0; i < box->count(); ++i)
        {
            for (IoChannel* output : box->itemData(i).value<QList<IoChannel*>>())
                disconnect(output, &IoChannel::ConnectionChanged, this,
                    &SourceGroupPatchingTableView::OnPrimaryOutputChannelPatchChanged);
        }
        box->clear();
        AmplifierOutputChannel* channel = NetworkChannel(cabinet.data());
        // With no channel to feed, even the entry for no output is left out and the box is
        // disabled.
        if (!channel)
        {
            box->setEnabled(false);
            continue;
        }
        box->addItem(QIcon(), QStringLiteral("--"), QVariant());
        // The entry for no output is given the plain type of a patched one, so that only free
        // outputs stand out.
        SetComboBoxItemInUseStyle(true, box, 0);
        const QList<AmplifierInputChannel*> inputs = channel->GetAmplifierInputChannels();
        const int n = inputs.size();
        // Needs a chosen device and at least one input. With n at zero the loop below would not
        // advance.
        if (bridge && n >= 1 && inputs.first())
        {
            const QList<IoChannel*> outputs = bridge->GetOutputChannels(Trevalo::ProtocolAes);
            // Only runs that start on the same parity as the channel's first input are offered: an
            // odd input takes odd outputs, an even input even ones.
            const unsigned int parity = inputs.first()->GetChannelId() % 2;
            // Steps from run to run, not from output to output. With outputs 1 to 8, two inputs
            // and a first input 1, the starts are 1, 3, 5 and 7, giving "1, 2", "3, 4", "5, 6" and
            // "7, 8". With a single input 2 the items are 2, 4, 6 and 8.
            for (int i = 0; i < outputs.size(); i += n)
            {
                IoChannel* first = outputs.at(i);
                if (!first || first->GetChannelId() % 2 != parity)
                    continue;
                QList<IoChannel*> run;
                QStringList ids;
                // The last run may be shorter than n. With outputs 1 to 8, three inputs and an odd
                // first input, the items are "1, 2, 3" and "7, 8"; the start at 4 fails the parity
                // test.
                for (int k = i; k < i + n && k < outputs.size(); ++k)
                {
                    run.append(outputs.at(k));
                    ids.append(QString::number(outputs.at(k)->GetChannelId()));
                    // The same output can be listed in several rows. The unique connection keeps
                    // one change from calling the slot once per row.
                    connect(outputs.at(k), &IoChannel::ConnectionChanged, this,
                        &SourceGroupPatchingTableView::OnPrimaryOutputChannelPatchChanged, Qt::UniqueConnection);
                }
                box->addItem(QIcon(), ids.join(QStringLiteral(", ")), QVariant::fromValue(run));
                // The run's first output decides the style of the whole item, as it does in
                // UpdateOutputChannelItemStyleForAllRows.
                SetComboBoxItemInUseStyle(first->IsPatched(), box, box->count() - 1);
            }
        }
        // Also enabled when no device is chosen; the list then holds just the entry for no output.
        box->setEnabled(true);
        UpdateEditorData(row, PatchingColumnBridgeonOutput);
    }
}

// Fills the engine choice. An engine can be chosen only for a channel with at most one input; with
// more, the box keeps only the entry for no device and its tool tip gives the reason.
// UpdateMatrixonOutputs reads the selection made here and has to follow.
void SourceGroupPatchingTableView::UpdateMatrixons(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    NetworkDeviceList engines(m_application, AudioNetworkDevice_Abstract::AN_Matrixon);
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        const int row = RowOf(cabinet.data());
        QComboBox* box = GetComboBoxForIndex(m_model->index(row, PatchingColumnMatrixon));
        if (!box)
            continue;
        const QSignalBlocker blocker(box);
        box->clear();
        box->addItem(QIcon(), QStringLiteral("--"), QVariant());
        AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
        if (!channel)
            continue;
        // Decided by the cabinet's own channel, not by the one that carries its network feed.
        if (channel->GetAmplifierInputChannels().size() <= 1)
        {
            for (AudioNetworkDevice_Abstract* device : engines.Get())
                box->addItem(QIcon(), device->GetName(), QVariant::fromValue(device));
            // Removes the explanation left from an earlier combined source, since the same box is
            // reused when the row returns to a single input.
            box->setToolTip(QString());
            box->setEnabled(true);
            UpdateEditorData(row, PatchingColumnMatrixon);
            continue;
        }
        const QList<AudioNetworkDevice_Abstract*>& devices = engines.Get();
        // The tool tip names the model of the first device found, or falls back to a fixed name
        // when the project has none.
        const QString model = devices.isEmpty() ? QStringLiteral("Matrixon")
                                                : Trevalo::DeviceModelToString(devices.first()->GetDeviceModel());
        box->setEnabled(false);
        box->setToolTip(tr("Patching a %1 is not allowed when a combined input source is selected. To enable %1 "
                           "patching, select a single input source.")
                            .arg(model));
    }
}

// Like UpdateBridgeonOutputs, but each item is one output with a plain pointer as its data: there
// are no runs and no parity to match.
void SourceGroupPatchingTableView::UpdateMatrixonOutputs(const QList<QSharedPointer<Loudspeaker>>& cabinets)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        const int row = RowOf(cabinet.data());
        QComboBox* devices = GetComboBoxForIndex(m_model->index(row, PatchingColumnMatrixon));
        QComboBox* box = GetComboBoxForIndex(m_model->index(row, PatchingColumnMatrixonOutput));
        if (!devices || !box)
            continue;
        auto* engine = devices->currentData().value<AudioNetworkDevice_Abstract*>();
        const QSignalBlocker blocker(box);
        // An entry without an output reads back as null and is passed over.
        for (int i = 0; i < box->count(); ++i)
        {
            if (auto* output = box->itemData(i).value<IoChannel*>())
                disconnect(output, &IoChannel::ConnectionChanged, this,
                    &SourceGroupPatchingTableView::OnSecondaryOutputChannelPatchChanged);
        }
        box->clear();
        if (!NetworkChannel(cabinet.data()))
            continue;
        box->addItem(QIcon(), QStringLiteral("--"), QVariant());
        SetComboBoxItemInUseStyle(true, box, 0);
        // Unlike the bridge's outputs, this box is disabled as long as no engine is chosen.
        if (!engine)
        {
            box->setEnabled(false);
            continue;
        }
        for (IoChannel* output : engine->GetOutputChannels(Trevalo::ProtocolDante))
        {
            if (!output)
                continue;
            connect(output, &IoChannel::ConnectionChanged, this,
                &SourceGroupPatchingTableView::OnSecondaryOutputChannelPatchChanged, Qt::UniqueConnection);
            box->addItem(QIcon(), QStringLiteral("%1").arg(output->GetChannelId()), QVariant::fromValue(output));
            SetComboBoxItemInUseStyle(output->IsPatched(), box, box->count() - 1);
        }
        box->setEnabled(true);
        UpdateEditorData(row, PatchingColumnMatrixonOutput);
    }
}

// An output was patched or freed. Other rows may list the same output, so the column is restyled
// in every row that has a box, not only where the change was made. The sender check makes a direct
// call, which has no sender, do nothing.
void SourceGroupPatchingTableView::OnPrimaryOutputChannelPatchChanged()
{
    if (qobject_cast<IoChannel*>(sender()))
        UpdateOutputChannelItemStyleForAllRows(PatchingColumnBridgeonOutput);
}

void SourceGroupPatchingTableView::OnSecondaryOutputChannelPatchChanged()
{
    if (qobject_cast<IoChannel*>(sender()))
        UpdateOutputChannelItemStyleForAllRows(PatchingColumnMatrixonOutput);
}

// Renews only the fonts. The items and their connections stay as they are, which makes this much
// lighter than filling the lists again.
void SourceGroupPatchingTableView::UpdateOutputChannelItemStyleForAllRows(LoudspeakerPatchingColumn column)
{
    for (int row = 0; row < m_model->rowCount(); ++row)
    {
        QComboBox* box = GetComboBoxForIndex(m_model->index(row, column));
        if (!box)
            continue;
        for (int i = 0; i < box->count(); ++i)
        {
            // The bridge column stores a list per item, the engine column a single pointer.
            // value(0) of an empty list is null, so the entry for no output is skipped in both
            // columns and keeps its plain type.
            IoChannel* output = column == PatchingColumnBridgeonOutput
                ? box->itemData(i).value<QList<IoChannel*>>().value(0)
                : box->itemData(i).value<IoChannel*>();
            if (output)
                SetComboBoxItemInUseStyle(output->IsPatched(), box, i);
        }
        UpdateEditorData(row, column);
    }
    update();
}

// --- linking, patching and numbering ----------------------------------------

bool SourceGroupPatchingTableView::IsLinkingAllowed(int row) const
{
    // value() gives a null pointer for a row out of range, so any row number may be asked for.
    const QSharedPointer<Loudspeaker> cabinet = RowCabinets().value(row);
    if (!cabinet)
        return false;
    // A main array with beamcraft enabled refuses linking for all its rows, whatever the single
    // cabinet would allow.
    if (auto* array = dynamic_cast<MainArrayController*>(m_sourceGroup.data()))
    {
        if (array->IsBeamcraftEnabled())
            return false;
    }
    // A row can be linked only if there is a cabinet to take the settings from.
    return !cabinet->GetLinkingSourceLoudspeaker().isNull();
}

// Brings a row in line with its cabinet's linked flag. An unlinked row gets the editors its group
// type allows, a linked row loses them; then the cells are refreshed and the lists filled. The
// editors have to be opened first, because the list methods pass over rows without boxes.
void SourceGroupPatchingTableView::UpdateLinkedState(Loudspeaker* cabinet)
{
    if (!IsShownGroup() || !cabinet)
        return;
    const int row = RowOf(cabinet);
    if (row < 0)
        return;
    const Trevalo::SourceGroupType type = m_sourceGroup->GetType();
    if (!cabinet->IsLinked())
    {
        QList<int> columns{
            PatchingColumnOutputMode, PatchingColumnChannelName, PatchingColumnOutputChannel, PatchingColumnRemId};
        if (type == Trevalo::SourceGroupAdditionalAmplifier)
            columns << PatchingColumnType << PatchingColumnSetup;
        if (type == Trevalo::SourceGroupPointSource || type == Trevalo::SourceGroupAdditionalAmplifier)
            columns << PatchingColumnInputSource;
        // The network columns get editors only where the model allows network editing for this
        // row.
        if (SourceGroupPatchingTableModel::IsAudioNetworkingEditingAlowed(m_sourceGroup, row))
            columns << PatchingColumnBridgeon << PatchingColumnBridgeonOutput << PatchingColumnMatrixon
                    << PatchingColumnMatrixonOutput;
        for (int column : columns)
            openPersistentEditor(m_model->index(row, column));
    }
    else
    {
        // This list is longer than the one above: it also covers columns not opened here, such as
        // the input mode and the engine's remote ID, so that no editor stays behind on a linked
        // row.
        for (int column : {PatchingColumnType, PatchingColumnSetup, PatchingColumnChannelName, PatchingColumnOutputMode,
                 PatchingColumnOutputChannel, PatchingColumnRemId, PatchingColumnInputMode, PatchingColumnInputSource,
                 PatchingColumnBridgeon, PatchingColumnBridgeonOutput, PatchingColumnMatrixon,
                 PatchingColumnMatrixonOutput, PatchingColumnMatrixonRemId})
            closePersistentEditor(m_model->index(row, column));
    }
    // Covers the columns without editors too, since a change of the link can alter what they show.
    for (int column = 0; column < PatchingColumnCount; ++column)
        UpdateEditorData(row, LoudspeakerPatchingColumn(column));
    // The list methods take shared pointers while the caller hands in a plain one, so the owning
    // pointer is fetched from the row.
    const QSharedPointer<Loudspeaker> held = RowCabinets().value(row);
    if (held)
    {
        const QList<QSharedPointer<Loudspeaker>> one{held};
        if (type == Trevalo::SourceGroupAdditionalAmplifier)
            UpdateLoudspeakerSetups(one);
        if (type == Trevalo::SourceGroupPointSource || type == Trevalo::SourceGroupAdditionalAmplifier)
            UpdateInputSources(one);
        // Each device list goes before its output list, which reads the device selected in it.
        UpdateMatrixons(one);
        UpdateMatrixonOutputs(one);
        UpdateBridgeons(one);
        UpdateBridgeonOutputs(one);
        UpdateOutputModes(one);
        UpdateOutputChannels(one);
    }
    update();
}

// Carries out the patch selected in the row's four network boxes. With a bridge and an engine the
// signal runs from the engine through the bridge to the amplifier; with only one of them it goes
// straight to the amplifier.
void SourceGroupPatchingTableView::ConnectChannels(int row)
{
    if (!IsShownGroup() || row < 0 || row >= m_model->rowCount())
        return;
    QComboBox* bridgeBox = GetComboBoxForIndex(m_model->index(row, PatchingColumnBridgeon));
    QComboBox* runBox = GetComboBoxForIndex(m_model->index(row, PatchingColumnBridgeonOutput));
    QComboBox* engineBox = GetComboBoxForIndex(m_model->index(row, PatchingColumnMatrixon));
    QComboBox* engineOutputBox = GetComboBoxForIndex(m_model->index(row, PatchingColumnMatrixonOutput));
    IoChannelConnectorsManager* connectors = Connectors(m_application);
    // The selection is read from the editors, so a row that lacks one of the four boxes, such as a
    // linked one, is left unpatched.
    if (!bridgeBox || !runBox || !engineBox || !engineOutputBox || !connectors)
        return;
    auto* bridge = bridgeBox->currentData().value<AudioNetworkDevice_Abstract*>();
    const QList<IoChannel*> run = runBox->currentData().value<QList<IoChannel*>>();
    auto* engine = engineBox->currentData().value<AudioNetworkDevice_Abstract*>();
    auto* engineOutput = engineOutputBox->currentData().value<IoChannel*>();
    const QSharedPointer<Loudspeaker> cabinet = RowCabinets().value(row);
    // The network feed's channel is patched, which may belong to another cabinet than the one in
    // this row.
    AmplifierOutputChannel* channel = NetworkChannel(cabinet.data());
    AmplifierInputChannel* input = channel && !channel->GetAmplifierInputChannels().isEmpty()
        ? channel->GetAmplifierInputChannels().first()
        : nullptr;
    // Takes the destination first and the source second. The name is passed on only when the
    // connection returned code 0. The input is used unchecked inside, so each call below stands
    // behind a test of it.
    auto patch = [connectors, input](IoChannel* to, IoChannel* from) {
        if (connectors->ConnectChannels(to, from, input->GetUniqueId()).code == 0)
            connectors->UpdateChannelName(to, from, input);
    };
    // No bridge, or no output chosen on it: the engine's output, if there is one, feeds the
    // amplifier directly.
    if (!bridge || run.isEmpty())
    {
        if (engine && engineOutput && input)
            patch(input, engineOutput);
    }
    else if (input && run.first())
    {
        if (engine && engineOutput)
        {
            // The engine feeds the bridge's Dante input at the place of the
            // AES output that feeds the amplifier.
            const int k = bridge->GetOutputChannels(Trevalo::ProtocolAes).indexOf(run.first());
            // If the chosen run starts at the bridge's third AES output, k is 2 and the engine is
            // connected to the third Dante input. When the output isn't found or there are fewer
            // inputs, this is null and only the bridge is patched to the amplifier.
            IoChannel* bridgeInput = k >= 0 ? bridge->GetInputChannels(Trevalo::ProtocolDante).value(k) : nullptr;
            if (bridgeInput)
                patch(bridgeInput, engineOutput);
        }
        patch(input, run.first());
    }
    viewport()->update();
}

// Takes the row's feed off the network. The column of the index decides the kind of device: the
// two engine columns release the engine, and any other column releases the bridge.
void SourceGroupPatchingTableView::DisconnectChannels(const QModelIndex& index)
{
    if (!IsShownGroup() || index.row() < 0 || index.row() >= m_model->rowCount())
        return;
    IoChannelConnectorsManager* connectors = Connectors(m_application);
    const Trevalo::SourceGroupType type = m_sourceGroup->GetType();
    // The range test relies on the order of the group types in their enumeration; a type outside
    // it has no channel to disconnect.
    AmplifierOutputChannel* channel =
        type >= Trevalo::SourceGroupMainArray && type <= Trevalo::SourceGroupAdditionalAmplifier
        ? NetworkChannel(RowCabinets().value(index.row()).data())
        : nullptr;
    if (channel && connectors)
    {
        const bool engine = index.column() == PatchingColumnMatrixon || index.column() == PatchingColumnMatrixonOutput;
        // Every input of the channel is released, not only the first, and the rows that show it
        // are refreshed after each one.
        for (AmplifierInputChannel* input : channel->GetAmplifierInputChannels())
        {
            connectors->DisconnectChannels(
                input, engine ? AudioNetworkDevice_Abstract::AN_Matrixon : AudioNetworkDevice_Abstract::AN_Bridgeon);
            RecreateAudioNetworkSettings(input);
        }
    }
    viewport()->update();
}

// Refreshes the network cells of the rows that depend on one amplifier input; which rows these are
// follows from the group's type. Does nothing while a project is being read.
void SourceGroupPatchingTableView::RecreateAudioNetworkSettings(AmplifierInputChannel* input)
{
    if (!m_sourceGroup
        || (m_application
            && m_application->GetOperatingState() == ApplicationExtended_Interface::OperatingStateReadingXml))
        return;
    switch (m_sourceGroup->GetType())
    {
    case Trevalo::SourceGroupMainArray:
        // The empty list stands for all rows of the table.
        RecreateAudioNetworkSettings(QList<QSharedPointer<Loudspeaker>>());
        break;
    case Trevalo::SourceGroupPointSource:
    case Trevalo::SourceGroupAdditionalAmplifier:
        for (const QSharedPointer<Loudspeaker>& cabinet : RowCabinets())
        {
            AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
            // Several cabinets can share an output channel, so the search goes on after the first
            // match.
            if (channel && channel->GetAmplifierInputChannels().contains(input))
                RecreateAudioNetworkSettings(QList<QSharedPointer<Loudspeaker>>{cabinet});
        }
        break;
    case Trevalo::SourceGroupSubArray:
        // For a sub array only the top row is refreshed.
        if (m_model->rowCount() > 0)
        {
            if (const QSharedPointer<Loudspeaker> first = m_sourceGroup->GetLoudspeaker(m_model->GetUniqueIdOfRow(0)))
                RecreateAudioNetworkSettings(QList<QSharedPointer<Loudspeaker>>{first});
        }
        break;
    default:
        break;
    }
}

// Refills the network lists of the given cabinets, or of all rows when the list is empty. The list
// is taken by value because it may be replaced here.
void SourceGroupPatchingTableView::RecreateAudioNetworkSettings(QList<QSharedPointer<Loudspeaker>> cabinets)
{
    if (!m_sourceGroup)
        return;
    const Trevalo::SourceGroupType type = m_sourceGroup->GetType();
    if (type < Trevalo::SourceGroupMainArray || type > Trevalo::SourceGroupAdditionalAmplifier)
        return;
    if (cabinets.isEmpty())
        cabinets = RowCabinets();
    // The order matters: each output list is built from the device its neighbour has selected at
    // that moment.
    UpdateBridgeons(cabinets);
    UpdateBridgeonOutputs(cabinets);
    UpdateMatrixons(cabinets);
    UpdateMatrixonOutputs(cabinets);
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        const int row = RowOf(cabinet.data());
        // Counts through the columns from the bridge to the engine's remote ID, so these must stay
        // adjacent in the enumeration. It also reaches the last one, for which no list is filled
        // above.
        for (int column = PatchingColumnBridgeon; column <= PatchingColumnMatrixonRemId; ++column)
            UpdateEditorData(row, LoudspeakerPatchingColumn(column));
    }
}

void SourceGroupPatchingTableView::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Ctrl+Enter numbers downwards and Ctrl+Shift+Enter upwards, but only from the remote-ID
    // column. In other columns the key is still accepted, so it has no further effect.
    if (enter && event->modifiers().testFlag(Qt::ControlModifier))
    {
        if (currentIndex().column() == PatchingColumnRemId)
            AutoIncrementRemoteId(event->modifiers().testFlag(Qt::ShiftModifier));
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        && event->modifiers().testFlag(Qt::ControlModifier))
    {
        // The window's page walk belongs to the enclosing widgets.
        event->ignore();
        return;
    }
    // A plain Tab is swallowed, so it doesn't move the current cell.
    if (event->key() == Qt::Key_Tab)
    {
        event->accept();
        return;
    }
    TableView::keyPressEvent(event);
}

// Gives the next row the remote ID that follows the selected one and moves there, so that repeated
// presses number row after row. At the end of the table the signal hands over the starting channel
// and the direction.
void SourceGroupPatchingTableView::AutoIncrementRemoteId(bool reverse)
{
    if (!selectionModel())
        return;
    const QModelIndexList selected = selectionModel()->selectedRows(0);
    if (selected.isEmpty())
        return;
    // With several rows selected, the last one in the selection's order is the start.
    const int source = selected.last().row();
    const QModelIndex sourceCell = m_model->index(source, PatchingColumnRemId);
    auto* delegate = qobject_cast<PersistentItemDelegate_Abstract*>(itemDelegateForColumn(PatchingColumnRemId));
    QWidget* editor = delegate ? delegate->GetEditorAt(sourceCell) : nullptr;
    // moveCursor starts from the current cell, so this has to be set first.
    setCurrentIndex(sourceCell);
    // Moves the current cell to the nearest row below (above) with an
    // enabled remote-ID editor; linked rows have none.
    const QModelIndex next = moveCursor(reverse ? MoveUp : MoveDown, Qt::NoModifier);
    if (next.isValid())
    {
        setCurrentIndex(next);
        // The whole row is selected because the next press looks for its start among the selected
        // rows.
        selectionModel()->select(next, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (QWidget* target = delegate ? delegate->GetEditorAt(next) : nullptr)
            target->setFocus();
    }
    else if (editor)
    {
        // Nowhere to go: the focus returns to the editor the numbering started from.
        editor->setFocus();
    }
    AmplifierOutputChannel* start = m_model->GetAmplifierChannel(source);
    if (!start)
        return;
    // Read only after the move above. It still equals the source if the current cell could not
    // move on.
    const int target = currentIndex().row();
    // The model does the numbering and may refuse it; a refusal is reported just like the end of
    // the table.
    if (target == source || !m_model->IncrementRemId(target, start))
    {
        emit IncrementReachedLastRow(start, reverse);
        return;
    }
    UpdateEditorData(target, PatchingColumnRemId);
    // The output channel's cell is refreshed along with the remote ID, as the model may have
    // changed the channel behind both.
    UpdateEditorData(target, PatchingColumnOutputChannel);
}
