/*
 * Builds the bridge with its fixed Dante inputs and AES3 outputs and completes internal routes
 * between them. Inputs and outputs carry the same numbers from 1 up, which is what lets
 * ConnectInternalChannels find the partner of a lone channel.
 */
#include "Devices/Data/Bridgeon.h"

#include "Devices/Data/AudioNetworkChannel.h"

Bridgeon::Bridgeon(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent,
    const QString& name)
    : AudioNetworkDevice_Abstract(application, projectServiceProvider, parent, {Trevalo::ProtocolDante}, name)
{
    // Stored without a signal; SetDeviceModel could ask for a new remote id, and the bridge uses
    // none.
    StoreDeviceModel(Trevalo::DeviceModelBridgeon);
    SetSupportsRemId(false);
    for (unsigned int id = 1; id <= ChannelCount; ++id)
        AddInputChannel(new AudioNetworkChannel(application, projectServiceProvider, id, Trevalo::ProtocolDante, this));
    for (unsigned int id = 1; id <= ChannelCount; ++id)
        AddOutputChannel(new AudioNetworkChannel(application, projectServiceProvider, id, Trevalo::ProtocolAes, this));
}

AudioNetworkDevice_Abstract::AudioNetworkDeviceType Bridgeon::GetAudioNetworkDeviceType() const
{
    return AN_Bridgeon;
}

RemoteId::RemIdMode Bridgeon::GetRemoteIdMode() const
{
    return RemoteId::RemIdModeNone;
}

void Bridgeon::ConnectInternalChannels(IoChannel* output, IoChannel* input, const quint64& patchingId)
{
    if (output && !input)
        input = GetInputChannel(Trevalo::ProtocolDante, output->GetChannelId());
    else if (!output && input)
        output = GetOutputChannel(Trevalo::ProtocolAes, input->GetChannelId());
    // If both sides are null, or no partner was found, the base class returns without making a
    // route.
    AudioNetworkDevice_Abstract::ConnectInternalChannels(output, input, patchingId);
}
