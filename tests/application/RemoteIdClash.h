#pragma once

#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Amplifier.h"

#include <QString>

namespace TestSupport
{

// Puts the project's second amplifier on the first one's remote id, so
// that their channels clash; the id, empty when the project has fewer than
// two amplifiers.
inline QString PutTwoAmplifiersOnOneId(Project_Interface* project)
{
    const QList<Amplifier*> amplifiers = project->GetDevicesManager()->GetAmplifiersManager()->GetAmplifiers();
    if (amplifiers.size() < 2)
        return {};
    amplifiers.at(1)->SetRemoteId(amplifiers.at(0)->GetRemoteId());
    return amplifiers.at(0)->GetRemoteIdString();
}

// The project's validation findings about remote ids (codes -4 and -14)
// whose message names the id; all of them for an empty id.
inline int RemoteIdFindings(const Project_Interface* project, const QString& id)
{
    int count = 0;
    for (const Trevalo::ReturnData& finding : project->ValidateProject())
        count += (finding.code == Trevalo::ReturnIdsNotConfigured || finding.code == Trevalo::ReturnInvalidRemoteId)
            && finding.message.contains(id);
    return count;
}

} // namespace TestSupport
