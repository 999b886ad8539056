/*
 * Rebuilds the cabinet links of the given groups one by one behind a wait cursor and a progress
 * window, then reports a change to the application and refreshes the amplifiers' unused-channel
 * texts.
 */
#include "SourceGroups/Controller/SourceGroupsManager.h"

#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"

#include <QtMath>

void SourceGroupsManager::LinkSourceGroups(const QList<QSharedPointer<SourceGroup_Abstract>>& groups)
{
    Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    if (!project)
        return;
    m_app->SetWaitCursor();
    m_app->UpdateProgressMessage(tr("Linking cabinets ..."));
    constexpr bool okVisible = false;
    constexpr bool okEnabled = false;
    m_app->ShowProgress(0, true, 0, 100, okVisible, okEnabled);
    const ApplicationExtended_Interface::OperatingState previous =
        m_app->SetOperatingState(ApplicationExtended_Interface::OperatingStateLinkingCabinets);
    // An empty list would divide by zero, so its step is 0. Three groups give 33.3, shown as 0, 33
    // and 67 after rounding.
    const double step = groups.isEmpty() ? 0.0 : 100.0 / groups.size();
    for (int i = 0; i < groups.size(); ++i)
    {
        if (!groups.at(i))
            continue;
        // Existing links go first, so that LinkCabinets starts from unlinked cabinets.
        groups.at(i)->UnlinkCabinets();
        groups.at(i)->LinkCabinets();
        // The value before the group's share: the last group shows
        // (n - 1) * step, then the end shows 100.
        m_app->ShowProgress(qFloor(i * step + 0.5), true, 0, 100, okVisible, okEnabled);
    }
    m_app->ShowProgress(100, true, 0, 100, okVisible, okEnabled);
    m_app->UpdateProgressMessage(tr("Cabinets linked successfully."));
    m_app->UnsetWaitCursor();
    m_app->ShowProgress(100, false, 0, 100, okVisible, okEnabled);
    m_app->SetChanged(true);
    // Goes back to the state found on entry, which need not be idle; the channel texts below are
    // recalculated in that state.
    m_app->SetOperatingState(previous);
    if (DevicesManager* devices = project->GetDevicesManager())
    {
        if (AmplifiersManager* amplifiers = devices->GetAmplifiersManager())
            amplifiers->RecalculateUnusedChannelsStrings(/*withProgress=*/false);
    }
}
