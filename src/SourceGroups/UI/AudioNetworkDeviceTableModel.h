#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class AudioNetworkDevice_Abstract;

// The project's audio-network devices, a row per device: type, name and
// remote ID. The rows are keyed by the devices' unique ids; the devices
// belong to the audio-network devices manager.
class AudioNetworkDeviceTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column : int
    {
        ColumnType = 0,
        ColumnName = 1,
        ColumnId = 2,
        ColumnCount = 3
    };

    AudioNetworkDeviceTableModel(const QList<AudioNetworkDevice_Abstract*>& devices, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int GetRowOfUniqueId(const QString& key) const;
    QString GetUniqueIdOfRow(int row) const;
    void Reset();
    void SetAudioNetworkDevices(const QList<AudioNetworkDevice_Abstract*>& devices);
    bool InsertRows(int row, int count, const QStringList& keys, const QModelIndex& parent = QModelIndex());
    bool InsertRow(int row, const QString& key, const QModelIndex& parent = QModelIndex());
    bool removeRow(int row, const QModelIndex& parent = QModelIndex());
    bool moveRow(
        const QModelIndex& sourceParent, int sourceRow, const QModelIndex& destinationParent, int destinationRow);

    static QString KeyOf(const AudioNetworkDevice_Abstract* device);

private:
    QList<AudioNetworkDevice_Abstract*> m_devices;
    QStringList m_keys;
};
