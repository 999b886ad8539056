#pragma once

#include "Common/Controller/Common.h"
#include "Devices/Data/AudioNetworkDevice_Abstract.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

#include <initializer_list>

class ApplicationExtended_Interface;
class DevicesManager;
class IoChannel;
class IoChannelConnector;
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
    int GetAudioNetworkDeviceCount(AudioNetworkDevice_Abstract::AudioNetworkDeviceType type) const;
    // 0 for a text that is no type's key text ("Bridgeon", "Matrixon").
    int GetAudioNetworkDeviceCount(const QString& typeText) const;
    // "Bridgeon" and "Matrixon", letter case included.
    bool IsModelSupported(const QString& model) const;
    // A new device of the type or model text, filed; null for another type.
    AudioNetworkDevice_Abstract* AddAudioNetworkDevice(AudioNetworkDevice_Abstract::AudioNetworkDeviceType type);
    AudioNetworkDevice_Abstract* AddAudioNetworkDevice(const QString& model);
    // Files the device under a name unique among the network devices.
    void AddAudioNetworkDevice(AudioNetworkDevice_Abstract* device);
    // Takes the device out of the registry, which clears and deletes it.
    void RemoveAudioNetworkDevice(AudioNetworkDevice_Abstract* device);
    // Asks first; removes the selected network devices on Yes.
    void RemoveSelectedDeviceWithDialog();
    // Gives the device the first of name, name-1, name-2, ... that no other
    // network device carries (letter case ignored), without NameChanged.
    void CheckDeviceName(AudioNetworkDevice_Abstract* device);
    void SelectAudioNetworkDevice(AudioNetworkDevice_Abstract* device);
    AudioNetworkDevice_Abstract* GetSelectedAudioNetworkDevice() const;
    AudioNetworkDevice_Abstract* GetAudioNetworkDevice(quint64 uniqueId) const;
    // The first network device with the channel among its outputs of that
    // protocol.
    AudioNetworkDevice_Abstract* GetAudioNetworkDevice(
        Trevalo::AudioNetworkProtocol protocol, const IoChannel* channel) const;
    // Deletes every network device.
    void Clear();
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);

    // A -14 finding for each signal engine whose remote id has device
    // number 0 (bridges are not addressed remotely).
    QList<Trevalo::ReturnData> ValidateAudioNetwork() const;
    // The preset of every network device with its channels and
    // subscriptions for the audio network's controller program, as XML.
    // The file is replaced only once all of it is written.
    Trevalo::ReturnData WriteDantePresetFile(const QString& fileName) const;
    // The preset's content (UTF-8), as WriteDantePresetFile writes it.
    QByteArray CreateDantePreset() const;

signals:
    void Cleared();
    void AudioNetworkDeviceAboutToBeRemoved(AudioNetworkDevice_Abstract* device);
    void AudioNetworkDevicesChanged(const QList<AudioNetworkDevice_Abstract*>& anDevices);
    void AudioNetworkDeviceSelected(AudioNetworkDevice_Abstract* selectedAudioNetworkDevice);
    void AudioNetworkDeviceNameChanged(AudioNetworkDevice_Abstract* device);
    void IoChannelConnectionRemoved(IoChannelConnector* connector);

public slots:
    void OnModification();
    void OnAudioNetworkDeviceNameChanged();
    void OnAudioNetworkDeviceAboutToBeCleared();

private:
    bool IsOperatingStateOneOf(std::initializer_list<int> states) const;
    QList<AudioNetworkDevice_Abstract*> GetAllAudioNetworkDevices() const;

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    DevicesManager* m_devicesManager = nullptr;
};
