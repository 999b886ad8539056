#pragma once

#include "Common/Controller/Common.h"
#include "Devices/Data/AudioNetworkDevice_Abstract.h"
#include "Devices/Data/ConnectorData.h"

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
    // The current network patch of an amplifier input.
    QList<ConnectorData> GetPatchInformation(IoChannel* input) const;
    // Disconnects the input from the network devices of that type;
    // AN_Unknown disconnects it from devices of every type.
    void DisconnectChannels(IoChannel* input, AudioNetworkDevice_Abstract::AudioNetworkDeviceType type);
    // Patches the input to the network channels the steps describe and
    // renames them; an empty list patches nothing.
    void Patch(IoChannel* input, const QList<ConnectorData>& patch);
    Trevalo::ReturnData ReadConnectors(const QString& connectionName);
    // Copies every connection of other, mapping devices by unique id.
    void CopyAudioNetworkConnections(const IoChannelConnectorsManager& other);
};
