#pragma once

#include "../projectfile/ProjectFileFixture.h"
#include "Common/Controller/Common.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/RemoteId.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Controller/TableVersions.h"

#include <QSharedPointer>

namespace TestSupport
{

// The types the source-group signals carry, for queued connections and
// signal spies.
inline void RegisterSourceGroupMetaTypes()
{
    Trevalo::RegisterCommonMetaTypes();
    qRegisterMetaType<Loudspeaker*>();
    qRegisterMetaType<Amplifier::DeviceInputMode>();
    qRegisterMetaType<QSharedPointer<Loudspeaker>>();
}

// One amplifier with four output channels and that remote id, filed with
// the project.
inline Amplifier* AddFourChannelAmplifier(ProjectFixture& fixture, const RemoteId& remoteId)
{
    auto* amplifier = new Amplifier(&fixture.application, fixture.project.GetProjectServiceProvider());
    for (uint channel = 1; channel <= 4; ++channel)
        amplifier->AddOutputChannel(channel);
    amplifier->SetRemoteId(remoteId);
    fixture.project.GetDevicesManager()->GetAmplifiersManager()->AddAmplifier(amplifier);
    return amplifier;
}

// An empty project file of the current layout, its table versions loaded
// into the project's services.
inline bool CreateProjectFile(ProjectFixture& fixture, const QString& path)
{
    SqlFile file(path);
    if (!file.IsOpen() || fixture.project.CreateDatabaseArchitecture(file.Database()).IsError())
        return false;
    const auto versions = fixture.project.GetProjectServiceProvider()->GetTableVersions();
    return !versions->InitDbTableVersions(33).IsError() && !versions->WriteDbTableVersions(file.Connection()).IsError();
}

} // namespace TestSupport
