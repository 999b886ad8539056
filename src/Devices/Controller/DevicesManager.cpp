/*
 * Holds the registry of all devices of a project, filed by remote id, and ties together the
 * managers for amplifiers, audio network devices and channel connectors. Several devices may share
 * an id, so m_devices holds multiple entries per key, and m_filed repeats its devices as a set for
 * quick membership tests; the two must change together. AddDevice files a device and connects its
 * signals, and later id changes arrive through slots that file it anew. Removal takes a device out
 * of the registry before it is cleared and deleted. Reading, copying and validating a project run
 * through here and hand the details to the devices and sub-managers.
 */
#include "Devices/Controller/DevicesManager.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Devices/Controller/UniqueFindings.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AudioNetworkDevice_Abstract.h"
#include "Devices/Data/DeviceDbAccess.h"
#include "Devices/Data/IoChannel.h"
#include "Devices/Data/IoChannelConnector.h"
#include "Devices/Data/ProjectServicesCopy.h"
#include "Devices/Data/TiltmarkDevice.h"
#include "Project/Controller/ProjectDbAccess.h"
#include "Project/Controller/TableVersions.h"
#include "Project/Data/ProjectSettings.h"

#include <QMetaMethod>
#include <QSet>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

// The sub-managers are children of this object and get a pointer to it while it is still being
// constructed, so their constructors can store that pointer but must not yet call through it.
DevicesManager::DevicesManager(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
    SourceGroupsManager* sourceGroupsManager, QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider),
      m_sourceGroupsManager(sourceGroupsManager),
      m_amplifiersManager(new AmplifiersManager(application, projectServiceProvider, this)),
      m_audioNetworkDevicesManager(new AudioNetworkDevicesManager(application, projectServiceProvider, this, this)),
      m_ioChannelConnectorsManager(new IoChannelConnectorsManager(application, projectServiceProvider, this, this))
{
    m_amplifiersManager->SetDevicesManager(this);
}

DevicesManager::~DevicesManager()
{
    // Patches go before the channels they join.
    m_ioChannelConnectorsManager->Clear();
    const QList<Device_Abstract*> devices = m_devices.values();
    // The registry is emptied first, so look-ups during the teardown find no device. The devices
    // themselves are deleted afterwards as QObject children of this object or of a sub-manager.
    m_devices.clear();
    m_filed.clear();
    // The connectors manager is a child as well and may be destroyed before some of the devices,
    // so they are detached from it here.
    for (Device_Abstract* device : devices)
        device->SetAudioNetworkPatching(nullptr);
}

// Replaces the content with copies of the other project's devices. Old patches and devices go
// first, then each device is created anew and assigned from its counterpart, so no device object
// is shared between the two registries.
DevicesManager& DevicesManager::operator=(const DevicesManager& other)
{
    if (this == &other)
        return *this;
    m_ioChannelConnectorsManager->Clear();
    DeviceServices::CopyProjectServices(m_projectServiceProvider, other.m_projectServiceProvider);
    *m_ioChannelConnectorsManager = *other.m_ioChannelConnectorsManager;
    *m_amplifiersManager = *other.m_amplifiersManager;

    // Until the method returns, the two managers announce nothing, so listeners do not see lists
    // with half of the devices copied.
    const QSignalBlocker amplifiersBlocker(m_amplifiersManager);
    const QSignalBlocker networkBlocker(m_audioNetworkDevicesManager);
    // Every device of this registry goes, inclinometers included, so none is
    // left pointing at the other project's main arrays.
    const QList<Device_Abstract*> previous = m_devices.values();
    // The devices leave the registry before they are deleted, so a remote id signal from a device
    // that is being cleared finds no entry and cannot file it again.
    m_devices.clear();
    m_filed.clear();
    for (Device_Abstract* device : previous)
        DeleteDevice(device);
    for (Device_Abstract* device : other.GetDevices())
    {
        if (auto* amplifier = qobject_cast<Amplifier*>(device))
        {
            // The model given here is just a starting value, since the assignment below takes over
            // the data of the source amplifier.
            Amplifier* copy = m_amplifiersManager->AddAmplifier(Trevalo::DeviceModelOsprey);
            // The assignment can change the remote id under which the copy is filed. The old id is
            // kept so that the entry can be moved to the new key afterwards.
            const RemoteId before = copy->GetRemoteId();
            *copy = *amplifier;
            UpdateAfterDeviceRemoteIdChange(copy, before);
        }
    }
    for (TiltmarkDevice* device : other.GetTiltmarkDevices())
    {
        // The copy is unassigned; the project assigns its own main arrays.
        auto* copy = new TiltmarkDevice(m_application, m_projectServiceProvider);
        // Assigns the Device_Abstract part alone and does so before AddDevice, so the copy is
        // filed under the id it took over, as long as that id is valid.
        static_cast<Device_Abstract&>(*copy) = *device;
        AddDevice(copy);
    }
    for (AudioNetworkDevice_Abstract* device : other.GetAudioNetworkDevices())
    {
        AudioNetworkDevice_Abstract* copy =
            m_audioNetworkDevicesManager->AddAudioNetworkDevice(device->GetAudioNetworkDeviceType());
        // A type that the network manager cannot create yields null, and that device is left out
        // of the copy.
        if (!copy)
            continue;
        const RemoteId before = copy->GetRemoteId();
        *copy = *device;
        UpdateAfterDeviceRemoteIdChange(copy, before);
    }
    return *this;
}

// Unique connections make it harmless to call this more than once.
void DevicesManager::ConnectSignals()
{
    connect(m_amplifiersManager, &AmplifiersManager::IoChannelUnused, m_ioChannelConnectorsManager,
        &IoChannelConnectorsManager::OnIoChannelUnused, Qt::UniqueConnection);
}

// Deletes a device at once, in contrast to RemoveDevices, which defers it. The caller has to take
// the device out of m_devices and m_filed first, as otherwise both would keep a dangling pointer;
// the amplifiers manager's reference is dropped here.
void DevicesManager::DeleteDevice(Device_Abstract* device)
{
    if (auto* amplifier = qobject_cast<Amplifier*>(device))
        m_amplifiersManager->TakeAmplifier(amplifier);
    device->SetAudioNetworkPatching(nullptr);
    device->Clear();
    delete device;
}

void DevicesManager::Clear()
{
    // An empty registry has nothing to clear and no state to announce.
    if (m_devices.isEmpty() && m_amplifiersManager->GetAmplifiers().isEmpty()
        && m_ioChannelConnectorsManager->GetConnections().isEmpty())
    {
        emit Cleared();
        return;
    }
    // The state tells other code that devices vanish as part of a clearing;
    // AudioNetworkDevicesManager, for one, then sends no changed list for a removed device. The
    // previous state is restored at the end, after Cleared, so listeners of that signal still see
    // the clearing state.
    const ApplicationExtended_Interface::OperatingState previous = m_application
        ? m_application->SetOperatingState(ApplicationExtended_Interface::OperatingStateClearingDevices)
        : ApplicationExtended_Interface::OperatingStateIdle;
    m_ioChannelConnectorsManager->Clear();
    const QList<Device_Abstract*> devices = m_devices.values();
    // Emptied before the devices are deleted, so that slots and look-ups triggered meanwhile do
    // not meet a device that is half gone.
    m_devices.clear();
    m_filed.clear();
    for (Device_Abstract* device : devices)
        DeleteDevice(device);
    m_amplifiersManager->Clear();
    emit Cleared();
    if (m_application)
        m_application->SetOperatingState(previous);
}

// Replaces the provider here and in each sub-manager, which use it for the devices they create
// later.
void DevicesManager::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
    m_ioChannelConnectorsManager->SetProjectServiceProvider(provider);
    m_amplifiersManager->SetProjectServiceProvider(provider);
    m_audioNetworkDevicesManager->SetProjectServiceProvider(provider);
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
    return m_devices.values();
}

// The keys are the ids under which the devices are filed. Amplifiers with the same id each keep
// their own entry.
QMultiMap<RemoteId, Amplifier*> DevicesManager::GetAmplifiersMap() const
{
    QMultiMap<RemoteId, Amplifier*> amplifiers;
    for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it)
    {
        if (it.value()->GetDeviceCategory() == Trevalo::DeviceCategoryAmplifier)
        {
            if (auto* amplifier = qobject_cast<Amplifier*>(it.value()))
                amplifiers.insert(it.key(), amplifier);
        }
    }
    return amplifiers;
}

// AudioNetworkDevicesManager bases its queries on this list, so its order, and with it the order
// in the preset, is that of the registry.
QList<AudioNetworkDevice_Abstract*> DevicesManager::GetAudioNetworkDevices() const
{
    QList<AudioNetworkDevice_Abstract*> devices;
    for (Device_Abstract* device : m_devices)
    {
        if (device->GetDeviceCategory() == Trevalo::DeviceCategoryAudioNetworkDevice)
        {
            if (auto* networkDevice = qobject_cast<AudioNetworkDevice_Abstract*>(device))
                devices.append(networkDevice);
        }
    }
    return devices;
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

Device_Abstract* DevicesManager::GetDevice(quint64 uniqueId) const
{
    for (Device_Abstract* device : m_devices)
    {
        if (device->GetUniqueId() == uniqueId)
            return device;
    }
    return nullptr;
}

void DevicesManager::AddDevice(Device_Abstract* device)
{
    // m_filed answers this without a walk over the registry, and a device added twice keeps its
    // single entry.
    if (!device || m_filed.contains(device))
        return;
    // The id has to be settled before the device is filed, because it is the key. A device that
    // supports remote ids but has no valid one gets the first unused; a valid id is kept even if
    // another device has it too.
    if (device->SupportsRemId() && !device->GetRemoteId().isValidId(device->GetRemoteIdMode()))
        device->SetRemoteId(GetUnusedRemoteId(static_cast<unsigned int>(device->GetMaxSubnet())));
    // The registry owns what it files; devices of the sub-managers are
    // already their children.
    if (!device->parent())
        device->setParent(this);
    m_devices.insert(device->GetRemoteId(), device);
    m_filed.insert(device);
    device->SetAudioNetworkPatching(m_ioChannelConnectorsManager);
    // Connected after the id was assigned above, so that assignment does not reach
    // OnDeviceRemoteIdChanged for a device that has just been filed.
    connect(device, &Device_Abstract::RemoteIdChanged, this, &DevicesManager::OnDeviceRemoteIdChanged,
        Qt::UniqueConnection);
    connect(device, &Device_Abstract::NewRemoteIdNeeded, this, &DevicesManager::OnDeviceNewRemoteIdNeeded,
        Qt::UniqueConnection);
    connect(device, &Device_Abstract::IoChannelConnectionRemoved, m_ioChannelConnectorsManager,
        &IoChannelConnectorsManager::OnIoChannelConnectionRemoved, Qt::UniqueConnection);
    // The list is made for a listener only, for the same reason.
    if (isSignalConnected(QMetaMethod::fromSignal(&DevicesManager::DevicesChanged)))
        emit DevicesChanged(GetDevices());
}

// Created without a parent, so AddDevice makes it a child of the registry.
TiltmarkDevice* DevicesManager::AddTiltmark()
{
    auto* device = new TiltmarkDevice(m_application, m_projectServiceProvider);
    AddDevice(device);
    return device;
}

// Tries ids from subnet 0, device 1 upwards and returns the first that is not a key in the
// registry. The highest subnet is included: with maxSubnet 0 the search still covers subnet 0.
RemoteId DevicesManager::GetUnusedRemoteId(unsigned int maxSubnet) const
{
    RemoteId candidate(0, 1);
    while (m_devices.contains(candidate))
    {
        // When the ids run out, the result is subnet 0, device 0. Callers assign it unchecked, and
        // ValidateAudioNetwork reports a network device, other than a Bridgeon, that carries
        // device number 0.
        if (!candidate.increment(RemoteId::RemIdModeRem) || candidate.subnet() > maxSubnet)
            return RemoteId(0, 0);
    }
    return candidate;
}

// Walks from a channel upstream to the first network device of the type; AN_Unknown accepts any,
// and the channel's own device counts too. Take an amplifier input fed by a Bridgeon output whose
// routed input is fed by a Matrixon output. For AN_Unknown the walk ends at the Bridgeon in its
// second step. For AN_Matrixon it goes on from the Bridgeon output to its input and from there to
// the Matrixon output, which matches in the fourth step.
AudioNetworkDevice_Abstract* DevicesManager::GetParentAudioNetworkDevice(IoChannel* channel, int type) const
{
    // A chain passes a few devices; the bound keeps a cycle of patches from
    // holding the walk.
    constexpr int MaximumSteps = 64;
    QSet<IoChannel*> visited;
    // The walk also ends at a channel without an upstream connector, where next stays null, and at
    // a channel it has already passed.
    for (int step = 0; channel && step < MaximumSteps && !visited.contains(channel); ++step)
    {
        visited.insert(channel);
        auto* device = qobject_cast<AudioNetworkDevice_Abstract*>(channel->parent());
        if (device && (type == AudioNetworkDevice_Abstract::AN_Unknown || device->GetAudioNetworkDeviceType() == type))
            return device;
        // Upstream: an input follows its patch to the sending output, an
        // output its route to the device input that feeds it.
        IoChannel* next = nullptr;
        for (IoChannelConnector* connector : channel->GetConnectors(true))
        {
            if (connector->GetInputChannel() == channel && connector->GetOutputChannel()
                && connector->GetAudioNetworkProtocol() != Trevalo::ProtocolInternal)
            {
                next = connector->GetOutputChannel();
                break;
            }
            // The internal route is followed against its patch naming: the connector's output
            // channel is the one the walk stands on, and its input channel is the next stop.
            if (connector->GetOutputChannel() == channel && connector->GetInputChannel()
                && connector->GetAudioNetworkProtocol() == Trevalo::ProtocolInternal)
            {
                next = connector->GetInputChannel();
                break;
            }
        }
        channel = next;
    }
    return nullptr;
}

// Searches by device instead of by id, so it also finds an entry whose key no longer matches the
// device's id. It removes one entry and leaves the device itself alive.
bool DevicesManager::TakeDevice(Device_Abstract* device)
{
    for (auto it = m_devices.begin(); it != m_devices.end(); ++it)
    {
        if (it.value() == device)
        {
            m_devices.erase(it);
            ForgetIfUnfiled(device);
            return true;
        }
    }
    return false;
}

// Keeps m_filed in step after an entry was erased. The device is forgotten only if no other entry,
// under whatever id, still holds it.
void DevicesManager::ForgetIfUnfiled(const Device_Abstract* device)
{
    if (std::find(m_devices.cbegin(), m_devices.cend(), device) == m_devices.cend())
        m_filed.remove(device);
}

void DevicesManager::RemoveDevice(Device_Abstract* device)
{
    RemoveDevices({device});
}

void DevicesManager::RemoveDevices(const QList<Device_Abstract*>& devices)
{
    // One walk over the registry for the whole list: thousands of devices
    // may share one id, and a look-up of one of them walks them all.
    QSet<Device_Abstract*> asked;
    for (Device_Abstract* device : devices)
    {
        if (device)
            asked.insert(device);
    }
    QSet<Device_Abstract*> taken;
    for (auto it = m_devices.begin(); it != m_devices.end();)
    {
        // The entry has to hold an asked device and be filed under the id that device reports now.
        if (asked.contains(it.value()) && it.key() == it.value()->GetRemoteId())
        {
            taken.insert(it.value());
            it = m_devices.erase(it);
        }
        else
        {
            ++it;
        }
    }
    QList<Device_Abstract*> removed;
    removed.reserve(taken.size());
    for (Device_Abstract* device : devices)
    {
        // Going through the caller's list keeps its order, and removing from taken drops
        // duplicates: a request for A, B, A yields A, B. Null entries were not asked for and fall
        // out as well.
        if (taken.remove(device))
            removed.append(device);
    }
    if (removed.isEmpty())
        return;
    // Still filed under another id only where an id changed unseen.
    const QSet<const Device_Abstract*> filed(m_devices.cbegin(), m_devices.cend());
    QList<Amplifier*> amplifiers;
    for (Device_Abstract* device : qAsConst(removed))
    {
        if (!filed.contains(device))
            m_filed.remove(device);
        if (auto* amplifier = qobject_cast<Amplifier*>(device))
            amplifiers.append(amplifier);
    }
    // The amplifiers manager lets go of all removed amplifiers in one call, before the first of
    // them is cleared.
    m_amplifiersManager->TakeAmplifiers(amplifiers);
    for (Device_Abstract* device : qAsConst(removed))
    {
        // Read before Clear, so that DeviceRemoved carries the id the device had while it was
        // filed. Listeners get the id and no pointer.
        const quint64 id = device->GetUniqueId();
        device->Clear();
        device->SetAudioNetworkPatching(nullptr);
        emit DeviceRemoved(id);
        // Deletion waits for the event loop. RemoveAudioNetworkDevice still disconnects a signal
        // from the device after this method returns, and the removal may have been started by one
        // of the device's own signals.
        device->deleteLater();
    }
    // The list is made for a listener only.
    if (isSignalConnected(QMetaMethod::fromSignal(&DevicesManager::DevicesChanged)))
        emit DevicesChanged(GetDevices());
}

void DevicesManager::ClearAudioNetworkDevices()
{
    // Loops over a copy of the values, because TakeDevice erases from the registry inside the
    // loop. Neither DeviceRemoved nor DevicesChanged is sent; AudioNetworkDevicesManager announces
    // the clearing itself.
    for (Device_Abstract* device : m_devices.values())
    {
        if (qobject_cast<AudioNetworkDevice_Abstract*>(device))
        {
            TakeDevice(device);
            DeleteDevice(device);
        }
    }
}

void DevicesManager::OnDeviceRemoteIdChanged(const RemoteId& oldId, const RemoteId& newId)
{
    Q_UNUSED(newId)
    const QList<Device_Abstract*> filed = m_devices.values(oldId);
    // One device under the old id must be the one that changed. If several share the id, it cannot
    // tell them apart and the sender decides; if none is filed there, the null device makes the
    // update below do nothing.
    Device_Abstract* device = nullptr;
    if (filed.size() == 1)
        device = filed.first();
    else if (filed.size() > 1)
        device = qobject_cast<Device_Abstract*>(sender());
    UpdateAfterDeviceRemoteIdChange(device, oldId);
}

// Moves a device to the key of its present id. Code that may change an id while signals are
// blocked calls this directly with the id from before. A device that was not filed yet is filed by
// this call.
void DevicesManager::UpdateAfterDeviceRemoteIdChange(Device_Abstract* device, const RemoteId& oldId)
{
    if (!device)
        return;
    // The slot for RemoteIdChanged may already have moved the entry, in which case nothing is left
    // under the old id. TakeDevice then finds it under its present key, so the insert below does
    // not create a second entry.
    if (!m_devices.remove(oldId, device))
        TakeDevice(device);
    m_devices.insert(device->GetRemoteId(), device);
    m_filed.insert(device);
}

void DevicesManager::OnDeviceNewRemoteIdNeeded(Device_Abstract* device)
{
    if (!device)
        return;
    // Taken out first, so the device's own id counts as unused: if it is the lone holder of the
    // first id tried, it gets that id back.
    TakeDevice(device);
    {
        // Without the blocker, RemoteIdChanged would reach OnDeviceRemoteIdChanged while the
        // device is out of the registry, and with another device under the old id, that slot could
        // pick the wrong one.
        const QSignalBlocker blocker(device);
        device->SetRemoteId(GetUnusedRemoteId(static_cast<unsigned int>(device->GetMaxSubnet())));
    }
    TakeDevice(device);
    m_devices.insert(device->GetRemoteId(), device);
    m_filed.insert(device);
}

// Announces the device list once, after a successful read. On an error nothing is announced, and
// the devices read up to then stay in the registry for the caller to deal with.
Trevalo::ReturnData DevicesManager::Read(const QString& connectionName, const std::function<void()>& turn)
{
    if (connectionName.isEmpty())
    {
        qWarning("Trying to serialize in unknown database connection in %s %d", __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnFailed, QString());
    }
    const Trevalo::ReturnData result = ReadDevices(connectionName, turn);
    if (!result.IsError())
        emit DevicesChanged(GetDevices());
    return result;
}

Trevalo::ReturnData DevicesManager::ReadDevices(const QString& connectionName, const std::function<void()>& turn)
{
    // Every channel of every device is read on this connection.
    const IoChannel::ReadScope channelReads;
    QSqlDatabase database;
    Trevalo::ReturnData result = DeviceDbAccess::OpenForReading(connectionName, database, __FILE__, __LINE__);
    if (result.IsError())
        return result;
    // Major version 0 also stands for a missing provider or missing table versions, so both end in
    // the version error below. Versions 1 and 2 are readable.
    const int major = m_projectServiceProvider && m_projectServiceProvider->GetTableVersions()
        ? m_projectServiceProvider->GetTableVersions()->GetDbTableVersion(QStringLiteral("Devices")).GetMajor()
        : 0;
    if (major == 0 || major >= 3)
        return Trevalo::ReturnData(Trevalo::ReturnWrongTableVersion, tr("Invalid version of devices table."));
    QSqlQuery query(database);
    // The id column is called Id in version 1 and DeviceId in version 2. The rest of the loop
    // reads by position and needs no further distinction.
    query.prepare(major == 1 ? QStringLiteral("SELECT Id, Model FROM Devices")
                             : QStringLiteral("SELECT DeviceId, Model FROM Devices"));
    if (!query.exec())
    {
        ProjectDbAccess::ReportDbError(query, __FILE__, __LINE__);
        return Trevalo::ReturnData(Trevalo::ReturnStatementFailed, tr("Failed to read devices."));
    }
    int read = 0;
    while (!result.IsError() && query.next())
    {
        const quint64 id = query.value(0).toULongLong();
        const QString model = query.value(1).toString();
        // Blocks this registry's signals for the handling of one row, so AddDevice does not send a
        // growing list for each device; Read sends the complete one.
        const QSignalBlocker blocker(this);
        Device_Abstract* device = nullptr;
        if (m_audioNetworkDevicesManager->IsModelSupported(model))
        {
            const QSignalBlocker networkBlocker(m_audioNetworkDevicesManager);
            device = m_audioNetworkDevicesManager->AddAudioNetworkDevice(model);
        }
        else if (m_amplifiersManager->IsModelSupported(Trevalo::DeviceModelFromString(model)))
        {
            const QSignalBlocker amplifiersBlocker(m_amplifiersManager);
            device = m_amplifiersManager->AddAmplifier(RemoteId(model));
        }
        else if (model == TiltmarkDevice::GetTiltmarkModelString())
        {
            const QSharedPointer<ProjectSettings> settings = m_projectServiceProvider
                ? m_projectServiceProvider->GetProjectSettings()
                : QSharedPointer<ProjectSettings>();
            // A file that holds such a device turns the feature on in the project settings, if
            // they are there and have it off.
            if (settings && !settings->IsTiltmarkAvailable())
                settings->EnableTiltmark(true);
            device = AddTiltmark();
        }
        else
        {
            result += Trevalo::ReturnData(Trevalo::ReturnFailed,
                tr("File contains an unsupported device (row %1, model \"%2\").").arg(id).arg(model));
            // The row is skipped, but its failure stays in the result, which the loop condition
            // examines before the next row.
            continue;
        }
        if (!device)
            continue;
        // The device reads its own data from the connection name alone, so the id of its row has
        // to be set beforehand.
        device->SetUniqueId(id);
        // Creation has filed the device under a provisional id, and reading may replace it, so the
        // entry is moved afterwards.
        const RemoteId before = device->GetRemoteId();
        result += device->Read(connectionName);
        UpdateAfterDeviceRemoteIdChange(device, before);
        // Gives the caller a turn after each full batch, for example to keep a display alive. With
        // a batch of 10 it would run after the 10th and the 20th device; skipped rows are not
        // counted.
        if (turn && ++read % DevicesReadPerTurn == 0)
            turn();
    }
    return result;
}

// Stops at the first device that fails, so that its error is the last one added to the result.
Trevalo::ReturnData DevicesManager::WriteDevices(const QString& connectionName) const
{
    Trevalo::ReturnData result;
    for (const Device_Abstract* device : m_devices)
    {
        result += device->Write(connectionName);
        if (result.IsError())
            break;
    }
    return result;
}

Trevalo::ReturnData DevicesManager::Write(const QString& connectionName) const
{
    Trevalo::ReturnData result = WriteDevices(connectionName);
    // The connectors join channels of the devices, so they are written after them, and not at all
    // if a device failed.
    if (!result.IsError())
        result += m_ioChannelConnectorsManager->WriteConnectors(connectionName);
    return result;
}

// Gathers the findings of all checks without duplicates, in the order in which the checks run.
// Despite being const it has an effect outside: it sets the application's warning state for audio
// networking.
QList<Trevalo::ReturnData> DevicesManager::ValidateDevices() const
{
    UniqueFindings unique;
    const auto append = [&unique](const QList<Trevalo::ReturnData>& more) { unique.Append(more); };
    append(ValidateRemoteIds());
    append(m_amplifiersManager->ValidateAmplifiers());
    append(ValidateInputRouting());
    // The network devices matter only while the project uses the network;
    // their remote ids are checked above in any case.
    const QSharedPointer<ProjectSettings> settings =
        m_projectServiceProvider ? m_projectServiceProvider->GetProjectSettings() : nullptr;
    // Missing settings count as networking switched off.
    const bool networking = settings && (settings->IsAudioNetworkingEnabled() || settings->IsPanorionEnabled());
    if (networking && !GetAudioNetworkDevices().isEmpty())
        append(m_audioNetworkDevicesManager->ValidateAudioNetwork());
    append(m_ioChannelConnectorsManager->ValidatePatches());
    const QList<Trevalo::ReturnData>& findings = unique.List();
    if (m_application)
    {
        // The warning depends on a single code, ReturnValidationFindings; other findings appear in
        // the list without raising it. A run without that code resets the warning.
        const bool networkProblem = std::any_of(findings.cbegin(), findings.cend(),
            [](const Trevalo::ReturnData& finding) { return finding.code == Trevalo::ReturnValidationFindings; });
        m_application->SetAudioNetworkingWarningState(networkProblem);
    }
    // The reference points into the local collector, so the caller gets a copy made before the
    // collector is destroyed.
    return findings;
}
