#pragma once

#include "Devices/UI/ChannelTableColumns.h"

#include <QAbstractTableModel>
#include <QList>

class ApplicationExtended_Interface;
class ChannelTableBlinker;
class IoChannel;

// The output channels of one network bridge: which device and channel feed
// each through the bridge, its number and name, and what the amplifier
// input patched to it drives. Rows are the channels themselves; every cell
// is worked out when it is asked for.
class NetworkBridgeChannelTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    NetworkBridgeChannelTableModel(ApplicationExtended_Interface* application, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void UpdateBlinkCells(const QModelIndex& add, const QModelIndex& remove) const;
    bool InsertRow(int row, IoChannel* channel, const QModelIndex& parent = QModelIndex());
    bool removeRow(int row, const QModelIndex& parent = QModelIndex());
    int GetRowOfChannel(IoChannel* channel) const;
    IoChannel* GetChannelOfRow(int row) const;
    void Reset();
    ChannelTableBlinker* GetBlinker() const { return m_blinker; }

private slots:
    void OnBlinkTimerTimeout();

private:
    QString Assignments(IoChannel* channel, const QModelIndex& index) const;

    ApplicationExtended_Interface* m_application = nullptr;
    QList<IoChannel*> m_channels;
    ChannelTableBlinker* m_blinker = nullptr;
};
