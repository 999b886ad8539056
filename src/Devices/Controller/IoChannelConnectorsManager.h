#pragma once

#include "Common/Controller/Common.h"

#include <QObject>
#include <QString>

// The audio-network connections between device channels.
class IoChannel;
class IoChannelConnector;

class IoChannelConnectorsManager : public QObject
{
    Q_OBJECT

public:
    explicit IoChannelConnectorsManager(QObject* parent = nullptr);

    // Renames the patched network channels after their source groups.
    void RecreatePatchedChannelsNames();
    // Fewer than two connectors of the channel lead outside its device.
    bool IsIoChannelPatchValid(IoChannel* channel) const;
    // The signal-engine output that finally feeds the connector; null when
    // none.
    IoChannel* GetLastOutputChannel(IoChannelConnector* connector) const;
    Trevalo::ReturnData ReadConnectors(const QString& connectionName);
    // Copies every connection of other, mapping devices by unique id.
    void CopyAudioNetworkConnections(const IoChannelConnectorsManager& other);
};
