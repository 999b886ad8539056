#pragma once

#include "Devices/UI/ChannelTableColumns.h"
#include "SharedViews/UI/UniqueIdTableModel.h"

class ApplicationExtended_Interface;
class AudioNetworkDevice_Abstract;
class ChannelTableBlinker;
class IoChannel;

// The Dante outputs of one signal engine and where each leads: the network
// device and channel it is patched to, the amplifier input and channel it
// reaches and the source group and cabinet that channel drives. Rows are
// keyed by channel number; every cell is worked out when it is asked for.
class MatrixChannelTableModel : public UniqueIdTableModel
{
    Q_OBJECT

public:
    MatrixChannelTableModel(ApplicationExtended_Interface* application, QObject* parent);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void UpdateBlinkCells(const QModelIndex& add, const QModelIndex& remove) const;
    void SetAudioNetworkDevice(AudioNetworkDevice_Abstract* device) { m_device = device; }
    AudioNetworkDevice_Abstract* GetAudioNetworkDevice() const { return m_device; }
    // The channel shown in a row, or null.
    IoChannel* GetChannelOfRow(int row) const;
    ChannelTableBlinker* GetBlinker() const { return m_blinker; }

signals:
    void EditorUpdateNecessary(IoChannel* channel, TrevaloTables::MatrixChannelColumn column);

private slots:
    void OnBlinkTimerTimeout();

private:
    struct Target;
    Target TargetOf(IoChannel* channel) const;
    QVariant CellText(const QModelIndex& index, const Target& target) const;

    ApplicationExtended_Interface* m_application = nullptr;
    AudioNetworkDevice_Abstract* m_device = nullptr;
    ChannelTableBlinker* m_blinker = nullptr;
};
