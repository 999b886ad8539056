#pragma once

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"

namespace DevicesUi
{
// The current project's devices manager, or null.
inline DevicesManager* Devices(ApplicationExtended_Interface* application)
{
    Project_Interface* project = application ? application->GetProject() : nullptr;
    return project ? project->GetDevicesManager() : nullptr;
}

// The current project's audio-network devices manager, or null.
inline AudioNetworkDevicesManager* Network(ApplicationExtended_Interface* application)
{
    DevicesManager* devices = Devices(application);
    return devices ? devices->GetAudioNetworkDevicesManager() : nullptr;
}
} // namespace DevicesUi
