/*
 * Configures the devices of source groups in a fixed order and checks the registry for findings.
 * Configuration lets the groups object assign channels and ids, then moves amplifiers and after
 * them network devices off shared ids, and finally reads back which channels still lack a valid
 * address. Later steps rely on the ids left by earlier ones, so the order matters. The validators
 * change nothing and return lists of findings. The application and the groups object may both be
 * null: progress display or group work is then skipped, while the remaining steps still run.
 */
#include "Devices/Controller/DevicesManager.h"

#include "Common/Controller/AmplifierChannelGroups_Interface.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Devices/Controller/UniqueFindings.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/AudioNetworkDevice_Abstract.h"
#include "Devices/Data/RemoteAddress.h"
#include "Project/Data/ProjectSettings.h"

#include <QtMath>

#include <iterator>

// Configuring the devices of source groups and validating all devices of
// the project. GUI thread.

namespace
{

// Progress shares of a configuration, in percent.
constexpr int ProgressSingleGroup = 50;
constexpr int ProgressGroups = 70;
constexpr int ProgressAfterGroups = 75;
constexpr int ProgressAfterNetwork = 90;
// Also passed to ShowProgress as the upper end of the range, so the other shares must stay below
// it.
constexpr int ProgressDone = 100;

} // namespace

// Null is accepted here and passed on, but both sub-managers must already exist.
void DevicesManager::SetAmplifierChannelGroups(AmplifierChannelGroups_Interface* groups)
{
    m_groups = groups;
    m_amplifiersManager->SetAmplifierChannelGroups(groups);
    m_ioChannelConnectorsManager->SetAmplifierChannelGroups(groups);
}

Trevalo::ReturnData DevicesManager::ConfigureDevices(
    const QList<QSharedPointer<SourceGroup_Abstract>>& sourceGroups, bool consecutive)
{
    // Does nothing without an application, so the steps below can report progress unconditionally.
    const auto progress = [this](int value) {
        if (m_application)
            m_application->ShowProgress(value, true, 0, ProgressDone, false, false);
    };
    if (m_application)
    {
        m_application->SetWaitCursor();
        m_application->UpdateProgressMessage(tr("Configuring devices ..."));
    }
    progress(0);
    // Kept so that the state found on entry, not a fixed one, is put back once the ids are
    // settled.
    const ApplicationExtended_Interface::OperatingState previous = m_application
        ? m_application->SetOperatingState(ApplicationExtended_Interface::OperatingStateConfiguringDevices)
        : ApplicationExtended_Interface::OperatingStateIdle;

    // A single group ignores the caller's consecutive flag and gets no running address.
    if (m_groups && sourceGroups.size() == 1)
    {
        m_groups->ConfigureSourceGroupDevices(sourceGroups.first().data(), /*consecutive=*/false, nullptr);
        progress(ProgressSingleGroup);
    }
    else if (m_groups && sourceGroups.size() > 1)
    {
        // One address object serves all groups: each call gets a pointer to it, so whatever one
        // group leaves in it is where the next one starts. Declaring it inside the loop would
        // restart every group at the same address.
        RemoteAddress address(0, 1, 1);
        const int count = sourceGroups.size();
        for (int i = 1; i <= count; ++i)
        {
            m_groups->ConfigureSourceGroupDevices(sourceGroups.at(i - 1).data(), consecutive, &address);
            // Counts the groups before this one: four groups report 0, 18, 35 and 53, and the 70
            // follows after the loop.
            progress(qRound((i - 1) * (double(ProgressGroups) / count)));
        }
        progress(ProgressGroups);
        progress(ProgressAfterGroups);
    }

    constexpr unsigned int HighestRemoteNetworkSubnet = 99;
    // A channel moved onto an address whose channel number is still held
    // on the amplifier of that id (by a channel outside the groups, or one
    // no cabinet uses any more) lands on a second amplifier of that id.
    // The later one, the one made for the move, gets a free id instead.
    const QList<Amplifier*> amplifiers = m_amplifiersManager->GetAmplifiers();
    // Covers all amplifiers of the project, not just those of the given groups. Walking backwards
    // lets the earlier amplifier keep its id: with two on 0.05, the later one is moved first.
    for (auto amplifier = amplifiers.crbegin(); amplifier != amplifiers.crend(); ++amplifier)
    {
        if (*amplifier && m_amplifiersManager->GetAmplifiers((*amplifier)->GetRemoteId()).size() > 1)
            (*amplifier)->SetRemoteId(GetUnusedRemoteId(HighestRemoteNetworkSubnet));
    }

    const QSharedPointer<ProjectSettings> settings =
        m_projectServiceProvider ? m_projectServiceProvider->GetProjectSettings() : nullptr;
    // Missing settings count as networking switched off.
    const bool networking = settings && (settings->IsAudioNetworkingEnabled() || settings->IsPanorionEnabled());
    if (networking
        && m_audioNetworkDevicesManager->GetAudioNetworkDeviceCount(AudioNetworkDevice_Abstract::AN_Matrixon))
    {
        if (m_application)
            m_application->UpdateProgressMessage(tr("Configuring audio network devices ..."));
        for (AudioNetworkDevice_Abstract* device :
            m_audioNetworkDevicesManager->GetAudioNetworkDevices(AudioNetworkDevice_Abstract::AN_Matrixon))
        {
            // Counts devices of every kind under the id, so a clash with an amplifier also moves
            // the network device. As the amplifiers were settled before, it is the network device
            // that gives way here.
            if (device && m_devices.count(device->GetRemoteId()) > 1)
                device->SetRemoteId(GetUnusedRemoteId(HighestRemoteNetworkSubnet));
        }
    }
    progress(ProgressAfterNetwork);
    if (m_application)
        m_application->SetOperatingState(previous);
    m_amplifiersManager->RecalculateUnusedChannelsStrings(/*withProgress=*/false);

    // What the groups could not configure is said here, not hidden behind
    // a success message.
    QStringList failures;
    // Runs after all id changes, so the addresses checked are the final ones.
    if (m_groups)
    {
        for (const QSharedPointer<SourceGroup_Abstract>& group : sourceGroups)
        {
            for (IoChannel* output : m_groups->GetAmplifierOutputChannelsOfGroup(group.data()))
            {
                // The cast gives null for a channel of another class, which is then skipped.
                const auto* channel = qobject_cast<AmplifierOutputChannel*>(output);
                if (channel && !channel->HasValidRemId())
                    failures.append(
                        tr("%1: amplifier channel %2 has no valid remote address.")
                            .arg(m_groups->GetSourceGroupName(group.data()), channel->GetRemoteAddressString()));
            }
        }
    }
    Trevalo::ReturnData result(Trevalo::ReturnSuccess, QString());
    if (!failures.isEmpty())
        result = Trevalo::ReturnData(Trevalo::ReturnIdsNotConfigured,
            tr("Configuring devices failed:\n%1").arg(failures.join(QLatin1Char('\n'))));
    progress(ProgressDone);
    if (m_application)
    {
        m_application->UpdateProgressMessage(
            result.IsSuccess() ? tr("Devices configured successfully.") : tr("Configuring devices failed."));
        m_application->UnsetWaitCursor();
        m_application->ShowProgress(ProgressDone, false, 0, ProgressDone, false, false);
        // Set after a failure too, since ids may have been changed by then.
        m_application->SetChanged(true);
    }
    return result;
}

QList<Trevalo::ReturnData> DevicesManager::ValidateRemoteIds() const
{
    // Each finding kept once, and the devices of an id counted once per id:
    // with many devices on one id both grew with the square of them.
    UniqueFindings findings;
    // Carried from entry to entry and renewed only where a new id begins.
    int sharing = 0;
    for (auto entry = m_devices.cbegin(); entry != m_devices.cend(); ++entry)
    {
        const RemoteId& remoteId = entry.key();
        // The map holds the devices of an id next to each other.
        if (entry == m_devices.cbegin() || std::prev(entry).key() != remoteId)
            sharing = m_devices.count(remoteId);
        Device_Abstract* device = entry.value();
        // Skipped devices still count in sharing: an amplifier on the same id as one of them is
        // reported as a duplicate.
        if (!device || !device->SupportsRemId())
            continue;
        // Validity depends on the device's own mode, so one id can be valid for one device and
        // invalid for another. A device can get both this finding and the duplicate one.
        if (!remoteId.isValidId(device->GetRemoteIdMode()))
            findings.Append(Trevalo::ReturnData(Trevalo::ReturnInvalidRemoteId,
                tr("Invalid remote ID %1 found.").arg(remoteId.toString()), false, device));
        if (sharing > 1)
            findings.Append(Trevalo::ReturnData(Trevalo::ReturnInvalidRemoteId,
                tr("Duplicate remote ID %1 found.").arg(remoteId.toString()), false, device));
    }
    return findings.List();
}

QList<Trevalo::ReturnData> DevicesManager::ValidateInputRouting() const
{
    QList<Trevalo::ReturnData> findings;
    // Without groups the map is empty and the amplifiers are still checked, with no channel having
    // a known group type.
    const QHash<const IoChannel*, Trevalo::SourceGroupType> groupTypes = m_groups
        ? m_groups->GetSourceGroupTypesOfAmplifierChannels()
        : QHash<const IoChannel*, Trevalo::SourceGroupType>();
    for (const Amplifier* amplifier : m_amplifiersManager->GetAmplifiers())
    {
        if (amplifier)
            findings += amplifier->ValidateDistinctInputSources(groupTypes);
    }
    return findings + m_ioChannelConnectorsManager->ValidateNeighbouringChannels();
}
