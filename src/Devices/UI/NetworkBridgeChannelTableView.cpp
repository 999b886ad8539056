/*
 * Shows the output channels of the device in m_device and follows their name and patch signals.
 * Unlike a table keyed by number, its model stores the channel pointers themselves, so rows and
 * signal connections have to go before the device does. RecreateTable and the removal handler
 * therefore share one order: close editors, disconnect channels, reset the model. Channel signals
 * come back through sender(), are turned into a row by the model and refresh only the cells
 * concerned.
 */
#include "Devices/UI/NetworkBridgeChannelTableView.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/UI/DevicesUiSupport.h"
#include "Devices/Data/AudioNetworkDevice_Abstract.h"
#include "Devices/Data/IoChannel.h"
#include "Devices/Data/IoChannelConnector.h"
#include "Devices/UI/NetworkBridgeChannelTableModel.h"
#include "Utility/UI/ItemDelegate.h"
#include "Utility/UI/LineEditDelegate.h"

#include <algorithm>

using namespace TrevaloTables;

using DevicesUi::Network;

NetworkBridgeChannelTableView::NetworkBridgeChannelTableView(
    ApplicationExtended_Interface* application, QWidget* parent)
    : IoChannelTableView_Abstract(application, parent)
{
    m_model = new NetworkBridgeChannelTableModel(application, this);
    // The model has to be set before ConnectSelection(), because setModel() replaces the view's
    // selection model.
    setModel(m_model);
    for (int column = 0; column < NetworkBridgeChannelColumnCount; ++column)
        setItemDelegateForColumn(column,
            column == NetworkBridgeChannelName ? static_cast<ItemDelegate*>(new LineEditDelegate(application, this))
                                               : new ItemDelegate(application, this));
    SetupColumns({125, 125, 125, 250, 250, 50});
    if (application)
        ConnectApplicationReset();
    ConnectSelection();
    // The rows point at the device's channels: they go before the device.
    if (AudioNetworkDevicesManager* network = Network(application))
        connect(network, &AudioNetworkDevicesManager::AudioNetworkDeviceAboutToBeRemoved, this,
            &NetworkBridgeChannelTableView::OnAudioNetworkDeviceAboutToBeRemoved);
}

// Sorts by protocol value, highest first, and the stable sort keeps the device's order within a
// protocol. Channels 1, 2 and 3 with protocol values 1, 2 and 1 come out as 2, 1, 3.
QList<IoChannel*> NetworkBridgeChannelTableView::SortedChannels() const
{
    QList<IoChannel*> channels =
        m_device ? m_device->GetOutputChannels(Trevalo::ProtocolUndefined) : QList<IoChannel*>();
    std::stable_sort(channels.begin(), channels.end(), [](const IoChannel* a, const IoChannel* b) {
        return a->GetAudioNetworkProtocolType() > b->GetAudioNetworkProtocolType();
    });
    return channels;
}

void NetworkBridgeChannelTableView::CloseNameEditors()
{
    if (!m_device)
        return;
    // Needs the rows to find the editors, so it must run before the model is reset.
    for (int row = 0; row < m_model->rowCount(); ++row)
        closePersistentEditor(m_model->index(row, NetworkBridgeChannelName));
}

void NetworkBridgeChannelTableView::RecreateTable()
{
    // Row numbers are remembered, not channels, because the table may be refilled from another
    // device. They must be read before the reset clears the selection.
    QList<int> remembered;
    if (selectionModel())
    {
        for (const QModelIndex& index : selectionModel()->selectedRows())
            remembered << index.row();
    }
    CloseNameEditors();
    // The model is the only place here that still knows the old channels; after Reset() they could
    // no longer be disconnected.
    for (int row = 0; row < m_model->rowCount(); ++row)
        DisconnectSignals(m_model->GetChannelOfRow(row));
    m_model->Reset();
    if (!m_device)
        return;
    const QList<IoChannel*> channels = SortedChannels();
    if (channels.isEmpty())
        return;
    for (int row = 0; row < channels.size(); ++row)
    {
        m_model->InsertRow(row, channels.at(row));
        openPersistentEditor(m_model->index(row, NetworkBridgeChannelName));
        // Disconnecting first ensures a single set of connections; a second set would run each
        // slot twice per signal.
        DisconnectSignals(channels.at(row));
        ConnectSignals(channels.at(row));
    }
    if (remembered.isEmpty())
        SelectRowsOfChannels({channels.first()});
    else
    {
        QList<IoChannel*> again;
        for (int row : remembered)
        {
            // Rows beyond the new end are dropped: with rows 2 and 9 remembered and 8 channels
            // now, only row 2 is selected again.
            if (row < channels.size())
                again << channels.at(row);
        }
        SelectRowsOfChannels(again);
    }
    ClearAllLineEditorsSelection();
}

void NetworkBridgeChannelTableView::ConnectSignals(IoChannel* channel)
{
    connect(channel, &IoChannel::ChannelNameChanged, this, &NetworkBridgeChannelTableView::OnChannelNameChanged);
    // A changed and a reset patch affect the same cells, so both signals share a slot.
    connect(channel, &IoChannel::ConnectionChanged, this, &NetworkBridgeChannelTableView::OnChannelConnectionChanged);
    connect(channel, &IoChannel::ConnectionReset, this, &NetworkBridgeChannelTableView::OnChannelConnectionChanged);
}

void NetworkBridgeChannelTableView::DisconnectSignals(IoChannel* channel)
{
    // Removes every connection from the channel to this view, whatever the signal, so a signal
    // added to ConnectSignals needs no counterpart here. Other receivers keep theirs.
    if (channel)
        disconnect(channel, nullptr, this, nullptr);
}

void NetworkBridgeChannelTableView::UpdateEditorData(int row, NetworkBridgeChannelColumn column)
{
    if (row >= 0)
        TableView::UpdateEditorData(row, column);
}

void NetworkBridgeChannelTableView::UpdateEditorData(IoChannel* channel, NetworkBridgeChannelColumn column)
{
    // A null or unlisted channel becomes row -1, which the other overload ignores.
    UpdateEditorData(m_model->GetRowOfChannel(channel), column);
}

int NetworkBridgeChannelTableView::RowOfChannel(IoChannel* channel) const
{
    return m_model->GetRowOfChannel(channel);
}

IoChannel* NetworkBridgeChannelTableView::ChannelOfRow(int row) const
{
    return m_model->GetChannelOfRow(row);
}

IoChannel* NetworkBridgeChannelTableView::FirstChannel() const
{
    const QList<IoChannel*> channels =
        m_device ? m_device->GetOutputChannels(Trevalo::ProtocolUndefined) : QList<IoChannel*>();
    return channels.isEmpty() ? nullptr : channels.first();
}

// Inputs are included although they have no rows here, so ResetPatches, which goes by channel
// number, reaches both sides of the bridge.
QList<IoChannel*> NetworkBridgeChannelTableView::FlaggedChannels() const
{
    if (!m_device)
        return {};
    return m_device->GetInputChannels(Trevalo::ProtocolUndefined)
        + m_device->GetOutputChannels(Trevalo::ProtocolUndefined);
}

void NetworkBridgeChannelTableView::ResetPatches(const QList<int>& channelIds)
{
    for (IoChannel* channel : FlaggedChannels())
    {
        if (!channelIds.contains(int(channel->GetChannelId())))
            continue;
        for (IoChannelConnector* patch : channel->GetConnectors(false))
            patch->Disconnect(channel);
    }
    // The cells are computed when painted, so a repaint is enough to show the new state.
    viewport()->update();
}

void NetworkBridgeChannelTableView::OnApplicationReset()
{
    AudioNetworkDevicesManager* network = Network(m_application);
    // Null is passed on too, when there is no manager or no selected device.
    SetAudioNetworkDevice(network ? network->GetSelectedAudioNetworkDevice() : nullptr);
}

void NetworkBridgeChannelTableView::OnAudioNetworkDeviceAboutToBeRemoved(AudioNetworkDevice_Abstract* device)
{
    // Removing some other device leaves this table untouched.
    if (!device || device != m_device)
        return;
    CloseNameEditors();
    for (int row = 0; row < m_model->rowCount(); ++row)
        DisconnectSignals(m_model->GetChannelOfRow(row));
    m_model->Reset();
    // Cleared last, since CloseNameEditors does nothing once the device is null.
    m_device = nullptr;
}

void NetworkBridgeChannelTableView::OnChannelNameChanged()
{
    UpdateEditorData(qobject_cast<IoChannel*>(sender()), NetworkBridgeChannelName);
}

void NetworkBridgeChannelTableView::OnChannelConnectionChanged()
{
    // A patch decides these three cells; number and name do not depend on it.
    auto* channel = qobject_cast<IoChannel*>(sender());
    UpdateEditorData(channel, NetworkBridgeChannelInputDevice);
    UpdateEditorData(channel, NetworkBridgeChannelInputChannel);
    UpdateEditorData(channel, NetworkBridgeChannelAssignments);
}
