#pragma once

#include "SharedViews/UI/UniqueIdTableModel.h"

#include <QList>

class AudioNetworkDevice_Abstract;

// The project's audio-network devices, a row per device: type, name and
// remote ID. The rows are keyed by the devices' unique ids; the devices
// belong to the audio-network devices manager.
class AudioNetworkDeviceTableModel : public UniqueIdTableModel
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

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Adds a row for each device that has none yet, at its place.
    void SetAudioNetworkDevices(const QList<AudioNetworkDevice_Abstract*>& devices);

    // A device's row key: its unique id as decimal text.
    static QString KeyOf(const AudioNetworkDevice_Abstract* device);

private:
    QList<AudioNetworkDevice_Abstract*> m_devices;
};
