#pragma once

#include "Devices/UI/ChannelTableColumns.h"
#include "Devices/UI/IoChannelTableView_Abstract.h"

class NetworkBridgeChannelTableModel;

// The channel table of a network bridge: its output channels, highest
// protocol first. Delete removes, after a question, the patches of the
// bridge's inputs and outputs with the selected numbers.
class NetworkBridgeChannelTableView : public IoChannelTableView_Abstract
{
    Q_OBJECT

public:
    NetworkBridgeChannelTableView(ApplicationExtended_Interface* application, QWidget* parent);

    void RecreateTable() override;
    void UpdateEditorData(int row, TrevaloTables::NetworkBridgeChannelColumn column);
    void UpdateEditorData(IoChannel* channel, TrevaloTables::NetworkBridgeChannelColumn column);
    NetworkBridgeChannelTableModel* GetModel() const { return m_model; }

protected:
    int RowOfChannel(IoChannel* channel) const override;
    IoChannel* ChannelOfRow(int row) const override;
    IoChannel* FirstChannel() const override;
    QList<IoChannel*> FlaggedChannels() const override;
    void ResetPatches(const QList<int>& channelIds) override;

protected slots:
    void OnApplicationReset() override;

private slots:
    void OnAudioNetworkDeviceAboutToBeRemoved(AudioNetworkDevice_Abstract* device);
    void OnChannelNameChanged();
    void OnChannelConnectionChanged();

private:
    void ConnectSignals(IoChannel* channel);
    void DisconnectSignals(IoChannel* channel);
    void CloseNameEditors();
    QList<IoChannel*> SortedChannels() const;

    NetworkBridgeChannelTableModel* m_model = nullptr;
};
