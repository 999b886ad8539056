#pragma once

#include "Devices/Data/AudioNetworkDevice_Abstract.h"

// The network bridge: 16 Dante inputs routed to 16 AES3 outputs, Dante
// input n to AES output n. It takes no part in remote-id numbering.
class Bridgeon : public AudioNetworkDevice_Abstract
{
    Q_OBJECT

public:
    static constexpr unsigned int ChannelCount = 16;

    Bridgeon(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr,
        const QString& name = QString());

    AudioNetworkDeviceType GetAudioNetworkDeviceType() const override;
    RemoteId::RemIdMode GetRemoteIdMode() const override;
    // A missing side is the channel of the same number on the other side.
    void ConnectInternalChannels(IoChannel* output, IoChannel* input, const quint64& patchingId) override;
};
