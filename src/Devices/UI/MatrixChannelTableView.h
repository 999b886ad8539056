#pragma once

#include "Devices/UI/ChannelTableColumns.h"
#include "Devices/UI/IoChannelTableView_Abstract.h"

class MatrixChannelTableModel;

// The channel table of a signal engine: one row per Dante output. Delete
// resets, after a question, every patch from the signal engines to the
// amplifier inputs that the selected outputs feed.
class MatrixChannelTableView : public IoChannelTableView_Abstract
{
    Q_OBJECT

public:
    MatrixChannelTableView(ApplicationExtended_Interface* application, QWidget* parent);

    void RecreateTable() override;
    void UpdateEditorData(int row, TrevaloTables::MatrixChannelColumn column);
    MatrixChannelTableModel* GetModel() const { return m_model; }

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
    void OnIoChannelNameChanged();
    void OnEditorUpdateNecessary(IoChannel* channel, TrevaloTables::MatrixChannelColumn column);

private:
    void CloseNameEditors();

    MatrixChannelTableModel* m_model = nullptr;
};
