#include "Devices/Controller/DevicesManager.h"

#include "Devices/Data/Device_Abstract.h"

#include <algorithm>

#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Devices/Data/TiltmarkDevice.h"
#include "Project/Controller/ProjectDbAccess.h"

DevicesManager::DevicesManager(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
    SourceGroupsManager* sourceGroupsManager, QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider),
      m_sourceGroupsManager(sourceGroupsManager),
      m_amplifiersManager(new AmplifiersManager(application, projectServiceProvider, this)),
      m_audioNetworkDevicesManager(new AudioNetworkDevicesManager(this, this)),
      m_ioChannelConnectorsManager(new IoChannelConnectorsManager(this))
{
}

DevicesManager& DevicesManager::operator=(const DevicesManager& other)
{
    Q_UNUSED(other)
    Clear();
    return *this;
}

void DevicesManager::ConnectSignals() {}

void DevicesManager::Clear()
{
    const QList<Device_Abstract*> devices = m_devices;
    m_devices.clear();
    for (Device_Abstract* device : devices)
    {
        device->ClearUniqueIds();
        delete device;
    }
    m_amplifiersManager->Clear();
}

void DevicesManager::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
    m_amplifiersManager->SetProjectServiceProvider(provider);
    for (Device_Abstract* device : m_devices)
        device->SetProjectServiceProvider(provider);
}

Trevalo::ReturnData DevicesManager::Read(const QString& connectionName)
{
    QSqlDatabase database;
    return ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
}

Trevalo::ReturnData DevicesManager::Write(const QString& connectionName)
{
    QSqlDatabase database;
    return ProjectDbAccess::GetOpenDatabase(connectionName, database, __FILE__, __LINE__);
}

AmplifiersManager* DevicesManager::GetAmplifiersManager() const
{
    return m_amplifiersManager;
}

AudioNetworkDevicesManager* DevicesManager::GetAudioNetworkDevicesManager() const
{
    return m_audioNetworkDevicesManager;
}

IoChannelConnectorsManager* DevicesManager::GetIoChannelConnectorsManager() const
{
    return m_ioChannelConnectorsManager;
}

QList<Device_Abstract*> DevicesManager::GetDevices() const
{
    return m_devices;
}

void DevicesManager::AddDevice(Device_Abstract* device)
{
    if (!device || m_devices.contains(device))
        return;
    device->setParent(this);
    m_devices.append(device);
}

QList<TiltmarkDevice*> DevicesManager::GetTiltmarkDevices() const
{
    QList<TiltmarkDevice*> devices;
    for (Device_Abstract* device : m_devices)
    {
        if (auto* tiltmark = qobject_cast<TiltmarkDevice*>(device))
            devices.append(tiltmark);
    }
    return devices;
}

void DevicesManager::RemoveDevice(Device_Abstract* device)
{
    if (!device || !m_devices.removeOne(device))
        return;
    const quint64 id = device->GetUniqueId();
    device->ClearUniqueIds();
    device->deleteLater();
    emit DeviceRemoved(id);
}

QList<Trevalo::ReturnData> DevicesManager::ValidateDevices() const
{
    return {};
}

RemoteId DevicesManager::GetUnusedRemoteId(unsigned int maxSubnet) const
{
    for (unsigned int subnet = 0; subnet <= maxSubnet && subnet < 100; ++subnet)
    {
        for (unsigned int device = 1; device <= 63; ++device)
        {
            const RemoteId candidate(static_cast<unsigned char>(subnet), static_cast<unsigned char>(device));
            const bool used = std::any_of(m_devices.cbegin(), m_devices.cend(),
                [&candidate](const Device_Abstract* d) { return d && d->GetRemoteId() == candidate; });
            if (!used)
                return candidate;
        }
    }
    return RemoteId(0, 0);
}

AudioNetworkDevice_Abstract* DevicesManager::GetParentAudioNetworkDevice(IoChannel* channel, int type) const
{
    Q_UNUSED(channel)
    Q_UNUSED(type)
    return nullptr;
}
