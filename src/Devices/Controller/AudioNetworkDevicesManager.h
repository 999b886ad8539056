#pragma once

#include "Devices/Data/AudioNetworkDevice_Abstract.h"

#include <QList>
#include <QObject>

class DevicesManager;

// The audio-network devices of a project; it keeps no list of its own but
// reads the devices registry.
class AudioNetworkDevicesManager : public QObject
{
    Q_OBJECT

public:
    explicit AudioNetworkDevicesManager(DevicesManager* devicesManager, QObject* parent = nullptr);

    // AN_Unknown gives every network device; otherwise those of the type,
    // in registry order.
    QList<AudioNetworkDevice_Abstract*> GetAudioNetworkDevices(
        AudioNetworkDevice_Abstract::AudioNetworkDeviceType type) const;

private:
    DevicesManager* m_devicesManager = nullptr;
};
