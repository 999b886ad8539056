#pragma once

#include "Common/Controller/Common.h"
#include "Devices/Data/RemoteId.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

class AmplifiersManager;
class ApplicationExtended_Interface;
class AudioNetworkDevice_Abstract;
class AudioNetworkDevicesManager;
class Device_Abstract;
class IoChannel;
class IoChannelConnectorsManager;
class ProjectServiceProvider_Interface;
class SourceGroupsManager;
class TiltmarkDevice;

// The registry of every device of a project (amplifiers, audio-network
// devices, inclinometers) with its sub-managers.
class DevicesManager : public QObject
{
    Q_OBJECT

public:
    DevicesManager(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
        SourceGroupsManager* sourceGroupsManager, QObject* parent = nullptr);

    DevicesManager& operator=(const DevicesManager& other);

    void ConnectSignals();
    void Clear();
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);

    Trevalo::ReturnData Read(const QString& connectionName);
    // Writes all devices and then the audio-network connectors.
    Trevalo::ReturnData Write(const QString& connectionName);

    AmplifiersManager* GetAmplifiersManager() const;
    AudioNetworkDevicesManager* GetAudioNetworkDevicesManager() const;
    IoChannelConnectorsManager* GetIoChannelConnectorsManager() const;

    QList<Device_Abstract*> GetDevices() const;
    // Files the device (it becomes a QObject child of the manager).
    void AddDevice(Device_Abstract* device);
    QList<TiltmarkDevice*> GetTiltmarkDevices() const;
    // The first remote id from subnet 0, device 1 upwards that no device
    // uses; (0, 0) when none is free up to maxSubnet.
    RemoteId GetUnusedRemoteId(unsigned int maxSubnet) const;
    // The audio-network device of that type (-1: any) that feeds the
    // channel; null when there is none.
    AudioNetworkDevice_Abstract* GetParentAudioNetworkDevice(IoChannel* channel, int type) const;
    // Takes the device out, releases its id and deletes it later; a device
    // that is not filed is ignored.
    void RemoveDevice(Device_Abstract* device);
    QList<Trevalo::ReturnData> ValidateDevices() const;

signals:
    void DeviceRemoved(quint64 deviceId);

private:
    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    SourceGroupsManager* m_sourceGroupsManager = nullptr;
    AmplifiersManager* m_amplifiersManager = nullptr;
    AudioNetworkDevicesManager* m_audioNetworkDevicesManager = nullptr;
    IoChannelConnectorsManager* m_ioChannelConnectorsManager = nullptr;
    QList<Device_Abstract*> m_devices;
};
