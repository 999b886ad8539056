#include "Devices/Controller/AudioNetworkDevicesManager.h"

#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Bridgeon.h"
#include "Devices/Data/Matrixon.h"

AudioNetworkDevicesManager::AudioNetworkDevicesManager(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, DevicesManager* devicesManager,
    QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider),
      m_devicesManager(devicesManager)
{
}

QList<AudioNetworkDevice_Abstract*> AudioNetworkDevicesManager::GetAudioNetworkDevices(
    AudioNetworkDevice_Abstract::AudioNetworkDeviceType type) const
{
    QList<AudioNetworkDevice_Abstract*> devices;
    if (!m_devicesManager)
        return devices;
    for (AudioNetworkDevice_Abstract* device : m_devicesManager->GetAudioNetworkDevices())
    {
        if (type == AudioNetworkDevice_Abstract::AN_Unknown || device->GetAudioNetworkDeviceType() == type)
            devices.append(device);
    }
    return devices;
}

bool AudioNetworkDevicesManager::IsModelSupported(const QString& model) const
{
    return model == AudioNetworkDevice_Abstract::AudioNetworkDeviceTypeText(AudioNetworkDevice_Abstract::AN_Bridgeon)
        || model == AudioNetworkDevice_Abstract::AudioNetworkDeviceTypeText(AudioNetworkDevice_Abstract::AN_Matrixon);
}

AudioNetworkDevice_Abstract* AudioNetworkDevicesManager::AddAudioNetworkDevice(
    AudioNetworkDevice_Abstract::AudioNetworkDeviceType type)
{
    AudioNetworkDevice_Abstract* device = nullptr;
    if (type == AudioNetworkDevice_Abstract::AN_Bridgeon)
        device = new Bridgeon(m_application, m_projectServiceProvider, this);
    else if (type == AudioNetworkDevice_Abstract::AN_Matrixon)
        device = new Matrixon(m_application, m_projectServiceProvider, this);
    if (device && m_devicesManager)
        m_devicesManager->AddDevice(device);
    return device;
}

AudioNetworkDevice_Abstract* AudioNetworkDevicesManager::AddAudioNetworkDevice(const QString& model)
{
    for (auto type : {AudioNetworkDevice_Abstract::AN_Bridgeon, AudioNetworkDevice_Abstract::AN_Matrixon})
    {
        if (model == AudioNetworkDevice_Abstract::AudioNetworkDeviceTypeText(type))
            return AddAudioNetworkDevice(type);
    }
    return nullptr;
}

void AudioNetworkDevicesManager::SetProjectServiceProvider(
    const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
    for (AudioNetworkDevice_Abstract* device : GetAudioNetworkDevices(AudioNetworkDevice_Abstract::AN_Unknown))
        device->SetProjectServiceProvider(provider);
}
