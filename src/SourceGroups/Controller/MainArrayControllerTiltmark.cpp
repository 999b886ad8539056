// The inclinometer of a main array: a device of the project's devices
// manager, assigned to the array while its flag is on and carried by the
// array's flying frame.

#include "SourceGroups/Controller/MainArrayController.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/TiltmarkDevice.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Project/Data/ProjectSettings.h"
#include "Utility/Controller/StringHelpers.h"

namespace
{
// Characters the device shows of its name.
constexpr int TiltmarkNameLength = 15;
} // namespace

void MainArrayController::SetupTiltmark()
{
    // These connections are not unique, so running this method twice on one array would double
    // each of them.
    connect(this, &SourceGroup_Abstract::NameChanged, this, &MainArrayController::UpdateTiltmarkName);
    connect(this, &MainArrayController::PairChanged, this, &MainArrayController::UpdateTiltmarkName);
    const QSharedPointer<ProjectServiceProvider_Interface> services = GetProjectServiceProvider();
    // Without a service provider or settings this connection is left out, and the project-wide
    // switch then does not reach the array.
    if (const QSharedPointer<ProjectSettings> settings = services ? services->GetProjectSettings() : nullptr)
        connect(settings.data(), &ProjectSettings::TiltmarkAvailableChanged, this,
            &MainArrayController::OnTiltmarkEnabledChangedGlobally);
}

bool MainArrayController::IsTiltmarkEnabled() const
{
    return m_tiltmarkEnabled;
}

TiltmarkDevice* MainArrayController::GetTiltmarkDevice() const
{
    return m_tiltmarkDevice;
}

QString MainArrayController::GetTiltmarkName() const
{
    // An unpaired array named Main gives "TQ Main", the first of a pair "TQ Main L". The suffix is
    // added before the length check and counts towards the limit, so 12 characters are left for
    // the name of an unpaired array and 10 for that of a paired one.
    QString name = QStringLiteral("TQ ") + GetName();
    if (m_next)
        name += QStringLiteral(" L");
    else if (m_isPartner)
        name += QStringLiteral(" R");
    if (name.size() > TiltmarkNameLength)
        StringHelpers::ElideStringInTheMiddle(name, TiltmarkNameLength);
    return name;
}

void MainArrayController::UpdateTiltmarkName() const
{
    if (m_tiltmarkEnabled && m_tiltmarkDevice)
        m_tiltmarkDevice->SetName(GetTiltmarkName());
}

void MainArrayController::ConnectSignals(TiltmarkDevice* device) const
{
    if (!device)
        return;
    // Unique, so that connecting a device again does not forward its signals twice.
    connect(device, &Device_Abstract::Modified, this, &SourceGroup_Abstract::Modified, Qt::UniqueConnection);
    connect(device, &Device_Abstract::RemoteIdChanged, this, &MainArrayController::OnTiltmarkRemoteIdChanged,
        Qt::UniqueConnection);
}

void MainArrayController::DisconnectSignals(TiltmarkDevice* device) const
{
    if (!device)
        return;
    disconnect(device, &Device_Abstract::Modified, this, &SourceGroup_Abstract::Modified);
    disconnect(device, &Device_Abstract::RemoteIdChanged, this, &MainArrayController::OnTiltmarkRemoteIdChanged);
}

void MainArrayController::OnTiltmarkRemoteIdChanged()
{
    emit TiltmarkRemoteIdChanged();
}

void MainArrayController::OnTiltmarkEnabledChangedGlobally(bool available)
{
    // Making the feature available turns no array on. EnableTiltmark may itself switch the setting
    // on, and that must not start another change from here.
    if (available)
        return;
    constexpr bool withPartner = true;
    // A partner may receive the same signal itself. Whichever call comes second finds the flag
    // already off and neither removes nor reports anything.
    EnableTiltmark(false, withPartner);
}

void MainArrayController::EnableTiltmark(bool enable, bool withPartner)
{
    // A copy (the partner a pair makes of its first array) holds the flag
    // without a device of its own: it gets one.
    const bool changed = enable != m_tiltmarkEnabled;
    if (changed || (enable && !m_tiltmarkDevice))
    {
        // Set before a device is looked for, so the flag can be on without one: with no project,
        // or during a trial read. A later call with enable true then still fetches the device.
        m_tiltmarkEnabled = enable;
        Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
        DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
        if (!enable)
        {
            if (TiltmarkDevice* device = m_tiltmarkDevice.data())
            {
                device->AssignToMainArray(nullptr);
                DisconnectSignals(device);
                // The member is cleared first; the local pointer still names the device for
                // RemoveDevice.
                m_tiltmarkDevice = nullptr;
                if (devices)
                    devices->RemoveDevice(device);
            }
            m_tiltmarkDevice = nullptr;
        }
        else
        {
            // A pointer that SetTiltmarkDevice left in place is used again here instead of adding
            // another device.
            if (!m_tiltmarkDevice && devices && !m_trialRead)
            {
                // A project that uses an inclinometer offers the feature.
                const QSharedPointer<ProjectServiceProvider_Interface> services = GetProjectServiceProvider();
                const QSharedPointer<ProjectSettings> settings = services ? services->GetProjectSettings() : nullptr;
                if (settings && !settings->IsTiltmarkAvailable())
                    settings->EnableTiltmark(true);
                m_tiltmarkDevice = devices->AddTiltmark();
                // Takes effect only because the flag is already set above. The signals are
                // connected further down, so the naming is not passed on as a modification of this
                // array.
                UpdateTiltmarkName();
            }
            if (m_tiltmarkDevice)
            {
                m_tiltmarkDevice->AssignToMainArray(this);
                ConnectSignals(m_tiltmarkDevice.data());
            }
        }
        if (changed)
            emit TiltmarkEnabledChanged(enable);
    }
    // Each side of a pair has a device of its own.
    if (withPartner && m_next)
        m_next->EnableTiltmark(enable, withPartner);
}

// Takes over a device that already exists, or gives the present one up on null. Unlike
// EnableTiltmark it neither adds devices to the manager nor removes them, and it leaves the
// partner alone.
void MainArrayController::SetTiltmarkDevice(TiltmarkDevice* device)
{
    // The device already held, or null while none is held, changes nothing, not even the flag.
    if (device == m_tiltmarkDevice.data())
        return;
    if (m_tiltmarkEnabled && m_tiltmarkDevice)
    {
        m_tiltmarkDevice->AssignToMainArray(nullptr);
        DisconnectSignals(m_tiltmarkDevice.data());
    }
    const RiggingHardware* frame = m_riggingHardwareElements.flyingFrame.data();
    const bool carried = frame && frame->CanUseTiltmark();
    if (carried)
        m_tiltmarkDevice = device;
    if (carried && device)
    {
        device->AssignToMainArray(this);
        ConnectSignals(device);
        if (!m_tiltmarkEnabled)
        {
            m_tiltmarkEnabled = true;
            emit TiltmarkEnabledChanged(true);
        }
        return;
    }
    // Without a frame that carries it the device keeps its pointer here
    // but the array uses none.
    if (m_tiltmarkEnabled)
    {
        // Also reached with null and a frame that can carry a device; the pointer has then been
        // cleared above.
        m_tiltmarkEnabled = false;
        emit TiltmarkEnabledChanged(false);
    }
}
