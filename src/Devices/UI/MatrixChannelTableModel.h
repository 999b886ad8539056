#pragma once

#include "Devices/UI/ChannelTableColumns.h"

#include <QAbstractTableModel>
#include <QStringList>

class ApplicationExtended_Interface;
class AudioNetworkDevice_Abstract;
class ChannelTableBlinker;
class IoChannel;

// The Dante outputs of one signal engine and where each leads: the network
// device and channel it is patched to, the amplifier input and channel it
// reaches and the source group and cabinet that channel drives. Rows are
// keyed by channel number; every cell is worked out when it is asked for.
class MatrixChannelTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    MatrixChannelTableModel(ApplicationExtended_Interface* application, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void UpdateBlinkCells(const QModelIndex& add, const QModelIndex& remove) const;
    bool InsertRow(int row, const QString& key, const QModelIndex& parent = QModelIndex());
    bool InsertRows(int row, int count, const QStringList& keys, const QModelIndex& parent = QModelIndex());
    bool removeRow(int row, const QModelIndex& parent = QModelIndex());
    int GetRowOfUniqueId(quint64 id) const;
    quint64 GetUniqueIdOfRow(int row) const;
    void Reset();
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
    QStringList m_keys;
    ChannelTableBlinker* m_blinker = nullptr;
};
