#pragma once

#include "Devices/Data/Device_Abstract.h"

// The base of the audio-network devices (signal engine, network bridge).
class AudioNetworkDevice_Abstract : public Device_Abstract
{
    Q_OBJECT

public:
    enum AudioNetworkDeviceType : int
    {
        AN_Unknown = -1,
        AN_Matrixon = 1,
        AN_Bridgeon = 2
    };

    AudioNetworkDevice_Abstract(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);

    virtual AudioNetworkDeviceType GetAudioNetworkDeviceType() const = 0;
};
