/*
 * Keeps one table row for each Dante output of the device in m_device and refreshes cells when a
 * channel or the model signals a change. RecreateTable does the filling: it empties the model,
 * hands it the device and adds rows keyed by channel number, and that number later leads from a
 * channel back to its row. The name cells hold editors that stay open, so CloseNameEditors has to
 * run while both the rows and m_device still stand.
 */
#include "Devices/UI/MatrixChannelTableView.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/UI/DevicesUiSupport.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/AudioNetworkDevice_Abstract.h"
#include "Devices/Data/IoChannel.h"
#include "Devices/Data/IoChannelConnector.h"
#include "Devices/UI/MatrixChannelTableModel.h"
#include "Utility/UI/ItemDelegate.h"
#include "Utility/UI/LineEditDelegate.h"

using namespace TrevaloTables;

using DevicesUi::Devices;

MatrixChannelTableView::MatrixChannelTableView(ApplicationExtended_Interface* application, QWidget* parent)
    : IoChannelTableView_Abstract(application, parent)
{
    m_model = new MatrixChannelTableModel(application, this);
    // setModel() also installs a fresh selection model, so whatever listens to the selection has
    // to be connected after it.
    setModel(m_model);
    // Qt does not take ownership of column delegates; having the view as parent is what frees
    // them. The cast gives both branches of the conditional a common pointer type.
    for (int column = 0; column < MatrixChannelColumnCount; ++column)
        setItemDelegateForColumn(column,
            column == MatrixChannelName ? static_cast<ItemDelegate*>(new LineEditDelegate(application, this))
                                        : new ItemDelegate(application, this));
    SetupColumns({90, 300, 170, 95, 105, 90, 100, 120, 140, 100, 0});
    if (!application)
        return;
    ConnectApplicationReset();
    ConnectSelection();
    if (DevicesManager* devices = Devices(application))
    {
        if (AudioNetworkDevicesManager* network = devices->GetAudioNetworkDevicesManager())
            connect(network, &AudioNetworkDevicesManager::AudioNetworkDeviceAboutToBeRemoved, this,
                &MatrixChannelTableView::OnAudioNetworkDeviceAboutToBeRemoved);
    }
    connect(m_model, &MatrixChannelTableModel::EditorUpdateNecessary, this,
        &MatrixChannelTableView::OnEditorUpdateNecessary);
}

// Finds the editors through the model's rows, so it must come before Reset(); without a device it
// does nothing.
void MatrixChannelTableView::CloseNameEditors()
{
    if (!m_device)
        return;
    for (int row = 0; row < m_model->rowCount(); ++row)
        closePersistentEditor(m_model->index(row, MatrixChannelName));
}

void MatrixChannelTableView::RecreateTable()
{
    // The selection is kept as a row position, not as a channel, and has to be read before Reset()
    // drops the rows.
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    const int remembered = selected.isEmpty() ? -1 : selected.first().row();
    CloseNameEditors();
    m_model->Reset();
    // Set between emptying and filling, so that the new rows are never paired with the previous
    // device. A null device is passed on as well and leaves the table empty.
    m_model->SetAudioNetworkDevice(m_device);
    if (!m_device)
        return;
    const QList<IoChannel*> channels = m_device->GetOutputChannels(Trevalo::ProtocolDante);
    if (channels.isEmpty())
        return;
    for (int row = 0; row < channels.size(); ++row)
    {
        // The key is the number as text: channel 5 gets the key "5", whatever its row.
        m_model->InsertRow(row, QString::number(channels.at(row)->GetChannelId()));
        openPersistentEditor(m_model->index(row, MatrixChannelName));
        // Drops the link an earlier fill may have left, so that filling twice with the same device
        // does not make one rename call the slot twice.
        disconnect(
            channels.at(row), &IoChannel::ChannelNameChanged, this, &MatrixChannelTableView::OnIoChannelNameChanged);
    }
    for (IoChannel* channel : channels)
        connect(channel, &IoChannel::ChannelNameChanged, this, &MatrixChannelTableView::OnIoChannelNameChanged);
    // With row 6 remembered and only 4 channels now, the first channel is selected instead; the
    // same happens when nothing was selected (-1).
    SelectRowsOfChannels(
        {remembered >= 0 && remembered < channels.size() ? channels.at(remembered) : channels.first()});
    ClearAllLineEditorsSelection();
}

void MatrixChannelTableView::UpdateEditorData(int row, MatrixChannelColumn column)
{
    // A channel without a row yields a negative row and is ignored here. The qualified call is
    // needed because this overload hides the base one, and an unqualified call would recurse.
    if (row >= 0)
        TableView::UpdateEditorData(row, column);
}

// The channel is dereferenced at once, so it must not be null.
int MatrixChannelTableView::RowOfChannel(IoChannel* channel) const
{
    return m_model->GetRowOfUniqueId(channel->GetChannelId());
}

IoChannel* MatrixChannelTableView::ChannelOfRow(int row) const
{
    return m_model->GetChannelOfRow(row);
}

IoChannel* MatrixChannelTableView::FirstChannel() const
{
    const QList<IoChannel*> channels =
        m_device ? m_device->GetOutputChannels(Trevalo::ProtocolDante) : QList<IoChannel*>();
    return channels.isEmpty() ? nullptr : channels.first();
}

QList<IoChannel*> MatrixChannelTableView::FlaggedChannels() const
{
    return m_device ? m_device->GetOutputChannels(Trevalo::ProtocolDante) : QList<IoChannel*>();
}

// Works in two passes: the amplifier inputs behind the chosen outputs are gathered first and
// disconnected afterwards, so no patch is removed while the patch lists are still being walked.
void MatrixChannelTableView::ResetPatches(const QList<int>& channelIds)
{
    DevicesManager* devices = Devices(m_application);
    AmplifiersManager* amplifiers = devices ? devices->GetAmplifiersManager() : nullptr;
    IoChannelConnectorsManager* connectors = devices ? devices->GetIoChannelConnectorsManager() : nullptr;
    if (!m_device || !amplifiers || !connectors)
        return;
    QList<AmplifierInputChannel*> inputs;
    for (IoChannel* channel : m_device->GetOutputChannels(Trevalo::ProtocolUndefined))
    {
        if (!channelIds.contains(int(channel->GetChannelId())))
            continue;
        for (IoChannelConnector* patch : channel->GetConnectors(false))
        {
            AmplifierInputChannel* input = amplifiers->GetAmplifierInputChannel(patch->GetPatchingId());
            // Two chosen outputs can lead to the same input, which must be disconnected only once.
            if (input && !inputs.contains(input))
                inputs << input;
        }
    }
    // The call names the input and a device type, not a single patch, so its reach is not limited
    // to the chosen outputs.
    for (AmplifierInputChannel* input : inputs)
        connectors->DisconnectChannels(input, m_device->GetAudioNetworkDeviceType());
    viewport()->update();
}

void MatrixChannelTableView::OnApplicationReset()
{
    DevicesManager* devices = Devices(m_application);
    AudioNetworkDevicesManager* network = devices ? devices->GetAudioNetworkDevicesManager() : nullptr;
    AudioNetworkDevice_Abstract* selected = network ? network->GetSelectedAudioNetworkDevice() : nullptr;
    // The selected device can be of another type, such as a bridge, which this table does not take
    // over.
    if (selected && selected->GetAudioNetworkDeviceType() == AudioNetworkDevice_Abstract::AN_Matrixon)
        SetAudioNetworkDevice(selected);
}

void MatrixChannelTableView::OnAudioNetworkDeviceAboutToBeRemoved(AudioNetworkDevice_Abstract* device)
{
    // Editors go first, because closing them needs the rows and an m_device that is still set.
    CloseNameEditors();
    m_model->Reset();
    // The rows are gone; a device on its way out is not kept either.
    if (device && device == m_device)
    {
        m_device = nullptr;
        m_model->SetAudioNetworkDevice(nullptr);
    }
}

void MatrixChannelTableView::OnIoChannelNameChanged()
{
    // sender() is null when the slot is called directly rather than by a signal; nothing is
    // updated then.
    auto* channel = qobject_cast<IoChannel*>(sender());
    if (channel)
        UpdateEditorData(m_model->GetRowOfUniqueId(channel->GetChannelId()), MatrixChannelName);
}

void MatrixChannelTableView::OnEditorUpdateNecessary(IoChannel* channel, MatrixChannelColumn column)
{
    if (channel)
        UpdateEditorData(m_model->GetRowOfUniqueId(channel->GetChannelId()), column);
}
