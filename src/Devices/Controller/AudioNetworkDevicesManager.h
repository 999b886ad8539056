#pragma once

#include "Devices/Data/AudioNetworkDevice_Abstract.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

class ApplicationExtended_Interface;
class DevicesManager;
class ProjectServiceProvider_Interface;

// The audio-network devices of a project; they are filed in the devices
// registry, whose list it reads. The devices are its QObject children.
class AudioNetworkDevicesManager : public QObject
{
    Q_OBJECT

public:
    AudioNetworkDevicesManager(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, DevicesManager* devicesManager,
        QObject* parent = nullptr);

    // AN_Unknown gives every network device; otherwise those of the type,
    // in registry order.
    QList<AudioNetworkDevice_Abstract*> GetAudioNetworkDevices(
        AudioNetworkDevice_Abstract::AudioNetworkDeviceType type) const;
    // "Bridgeon" and "Matrixon".
    bool IsModelSupported(const QString& model) const;
    // A new device of the type or model text, filed; null for another type.
    AudioNetworkDevice_Abstract* AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AudioNetworkDeviceType type);
    AudioNetworkDevice_Abstract* AddAudioNetworkDevice(const QString& model);
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);

private:
    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    DevicesManager* m_devicesManager = nullptr;
};
