#pragma once

#include "Common/Controller/Common.h"
#include "Devices/Data/RemoteId.h"

#include <QList>
#include <QMultiMap>

#include <functional>
#include <QObject>
#include <QSet>
#include <QSharedPointer>

class Amplifier;
class AmplifierChannelGroups_Interface;
class AmplifiersManager;
class ApplicationExtended_Interface;
class AudioNetworkDevice_Abstract;
class AudioNetworkDevicesManager;
class Device_Abstract;
class IoChannel;
class IoChannelConnectorsManager;
class ProjectServiceProvider_Interface;
class SourceGroup_Abstract;
class SourceGroupsManager;
class TiltmarkDevice;

// The registry of every device of a project (amplifiers, audio-network
// devices, inclinometers), filed by remote id, with its sub-managers. It
// owns every device filed in it. GUI thread.
class DevicesManager : public QObject
{
    Q_OBJECT

public:
    DevicesManager(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
        SourceGroupsManager* sourceGroupsManager, QObject* parent = nullptr);
    ~DevicesManager() override;

    // A deep copy of the amplifiers and network devices, with their patches
    // copied afterwards by the connectors manager.
    DevicesManager& operator=(const DevicesManager& other);

    void ConnectSignals();
    void Clear();
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);

    // The devices of the project file; a row of a model without a device
    // class is refused with a message naming it. turn, when given, runs
    // after every DevicesReadPerTurn devices (an open gives the window a
    // turn there: a large project's amplifiers read in one go held it for
    // longer than a turn may take).
    static constexpr int DevicesReadPerTurn = 32;
    Trevalo::ReturnData Read(const QString& connectionName, const std::function<void()>& turn = {});
    Trevalo::ReturnData ReadDevices(const QString& connectionName, const std::function<void()>& turn = {});
    // Writes all devices and then the audio-network connectors.
    Trevalo::ReturnData Write(const QString& connectionName) const;
    Trevalo::ReturnData WriteDevices(const QString& connectionName) const;

    // The project's source groups as the amplifiers and the patches see
    // them; null: no group is known.
    void SetAmplifierChannelGroups(AmplifierChannelGroups_Interface* groups);

    // Gives the groups' cabinets channels, models and modes and their
    // devices remote ids (one after another across the groups when
    // consecutive), then moves signal engines off shared ids. Shows its
    // progress; the result names every channel of the groups left without
    // a valid remote address, and the success message is shown only when
    // there is none.
    Trevalo::ReturnData ConfigureDevices(
        const QList<QSharedPointer<SourceGroup_Abstract>>& sourceGroups, bool consecutive);
    // Invalid and duplicate remote ids of the devices that take part in
    // remote-id numbering, -14 each.
    QList<Trevalo::ReturnData> ValidateRemoteIds() const;
    // Amplifier inputs patched from the network that feed several channels
    // outside main arrays and SUB arrays, -15 each.
    QList<Trevalo::ReturnData> ValidateInputRouting() const;

    AmplifiersManager* GetAmplifiersManager() const;
    AudioNetworkDevicesManager* GetAudioNetworkDevicesManager() const;
    IoChannelConnectorsManager* GetIoChannelConnectorsManager() const;

    // In registry order: by remote id, the latest filed first among equal
    // ids.
    QList<Device_Abstract*> GetDevices() const;
    QMultiMap<RemoteId, Amplifier*> GetAmplifiersMap() const;
    QList<AudioNetworkDevice_Abstract*> GetAudioNetworkDevices() const;
    QList<TiltmarkDevice*> GetTiltmarkDevices() const;
    Device_Abstract* GetDevice(quint64 uniqueId) const;
    // Files the device, giving it an unused remote id when its own is not
    // valid. A device without a parent (an inclinometer) becomes a QObject
    // child of the registry.
    void AddDevice(Device_Abstract* device);
    // A new inclinometer, filed.
    TiltmarkDevice* AddTiltmark();
    // The first remote id from 0.01 upwards (remote-network numbering) that
    // no device uses; 0.00 when none is free up to maxSubnet.
    RemoteId GetUnusedRemoteId(unsigned int maxSubnet) const;
    // The audio-network device of that type (-1: any) that feeds the
    // channel, walking upstream through the patches; null when none.
    AudioNetworkDevice_Abstract* GetParentAudioNetworkDevice(IoChannel* channel, int type) const;
    // Takes the device out, clears it and deletes it later; a device that is
    // not filed is ignored.
    void RemoveDevice(Device_Abstract* device);
    // The same for several, in one pass over the registry.
    void RemoveDevices(const QList<Device_Abstract*>& devices);
    // Takes every network device out, clears and deletes it.
    void ClearAudioNetworkDevices();
    void UpdateAfterDeviceRemoteIdChange(Device_Abstract* device, const RemoteId& oldId);
    // The findings of the remote ids, the amplifiers (linking, remote ids
    // and channel conflicts), the input routing and the network devices,
    // each once.
    QList<Trevalo::ReturnData> ValidateDevices() const;

signals:
    void Cleared();
    void DevicesChanged(QList<Device_Abstract*> devices);
    void DeviceRemoved(quint64 deviceId);

public slots:
    void OnDeviceRemoteIdChanged(const RemoteId& oldId, const RemoteId& newId);
    void OnDeviceNewRemoteIdNeeded(Device_Abstract* device);

private:
    // Removes the device's entry; false when it is not filed.
    bool TakeDevice(Device_Abstract* device);
    // m_filed after entries of the device were removed from m_devices.
    void ForgetIfUnfiled(const Device_Abstract* device);
    void DeleteDevice(Device_Abstract* device);

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    SourceGroupsManager* m_sourceGroupsManager = nullptr;
    AmplifierChannelGroups_Interface* m_groups = nullptr;
    AmplifiersManager* m_amplifiersManager = nullptr;
    AudioNetworkDevicesManager* m_audioNetworkDevicesManager = nullptr;
    IoChannelConnectorsManager* m_ioChannelConnectorsManager = nullptr;
    QMultiMap<RemoteId, Device_Abstract*> m_devices;
    // The devices of m_devices, whatever id they are filed under: whether
    // one is filed is asked for every added device.
    QSet<const Device_Abstract*> m_filed;
};
