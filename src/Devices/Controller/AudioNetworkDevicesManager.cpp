#include "Devices/Controller/AudioNetworkDevicesManager.h"

#include "Devices/Controller/DevicesManager.h"

AudioNetworkDevicesManager::AudioNetworkDevicesManager(DevicesManager* devicesManager, QObject* parent)
    : QObject(parent), m_devicesManager(devicesManager)
{
}

QList<AudioNetworkDevice_Abstract*> AudioNetworkDevicesManager::GetAudioNetworkDevices(
    AudioNetworkDevice_Abstract::AudioNetworkDeviceType type) const
{
    QList<AudioNetworkDevice_Abstract*> devices;
    if (!m_devicesManager)
        return devices;
    for (Device_Abstract* device : m_devicesManager->GetDevices())
    {
        auto* networkDevice = qobject_cast<AudioNetworkDevice_Abstract*>(device);
        if (!networkDevice)
            continue;
        if (type == AudioNetworkDevice_Abstract::AN_Unknown || networkDevice->GetAudioNetworkDeviceType() == type)
            devices.append(networkDevice);
    }
    return devices;
}
