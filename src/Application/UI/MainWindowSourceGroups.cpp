// The window's source-group and device commands: each finds what it is
// about (mostly the selected source group) and hands it to its owner.

#include "Application/UI/MainWindow.h"

#include "Common/Controller/ApplicationExtended_Interface.h"

#include "Common/Controller/MessageBoxValues.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AudioNetworkDevicesManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/UI/SourceGroupsDockWidget.h"
#include "Application/UI/HomeView.h"

#include <QAction>

using Trevalo::MessageBoxValues;

namespace
{
// Looked up anew on each call and never kept, so a command works on the project that is current
// when it runs. Null without an application or without a project; the commands below test for it
// and then do nothing.
SourceGroupsManager* Manager(ApplicationExtended_Interface* application)
{
    Project_Interface* project = application ? application->GetProject() : nullptr;
    return project ? project->GetSourceGroupsManager() : nullptr;
}
} // namespace

// Shared by the four commands that add a group, which differ only in the type they pass. The
// rename goes through the action when the window has one of that name, so whatever else is
// connected to the action runs too; otherwise the slot is called directly.
void MainWindow::AddSourceGroup(Trevalo::SourceGroupType type)
{
    // Without a project it ends here, before the rename is triggered.
    SourceGroupsManager* manager = Manager(m_application);
    if (!manager)
        return;
    // At the kind's limit nothing is added and the selection stays.
    (void)manager->AddSourceGroup(type);
    // The user types the new group's name at once.
    if (auto* rename = findChild<QAction*>(QStringLiteral("actionRenameSource")))
        rename->trigger();
    else
        on_actionRenameSource_triggered();
    UpdateCommandActions();
}

// Tells the docks apart by their place in the widget tree, not by name: one counts as the home
// page's when the home view is among its ancestors. Returns the first match, or null when there is
// none, so callers must test the result.
SourceGroupsDockWidget* MainWindow::SourceGroupsDock(bool ofHomePage) const
{
    // The search is recursive, so it also finds docks nested deep inside the pages.
    for (SourceGroupsDockWidget* dock : findChildren<SourceGroupsDockWidget*>())
    {
        // Before the home view exists this is false for every dock: asking for the home page's
        // dock then gives null, and asking for the other one gives the first dock found.
        const bool onHomePage = m_homeView && m_homeView->isAncestorOf(dock);
        if (onHomePage == ofHomePage)
            return dock;
    }
    return nullptr;
}

// Renames in the dock that belongs to the selected view, since the home page has a dock of its
// own. With ViewDevices selected, for example, the dock outside the home page starts the rename.
void MainWindow::on_actionRenameSource_triggered()
{
    if (!m_application)
        return;
    // Stays null for views without a dock, and the command then does nothing.
    SourceGroupsDockWidget* dock = nullptr;
    switch (m_application->GetSelectedView())
    {
    case ApplicationExtended_Interface::ViewHome:
        dock = SourceGroupsDock(/*ofHomePage=*/true);
        break;
    case ApplicationExtended_Interface::ViewSources:
    case ApplicationExtended_Interface::ViewAlignment:
    case ApplicationExtended_Interface::View3dPlot:
    case ApplicationExtended_Interface::ViewDevices:
        dock = SourceGroupsDock(/*ofHomePage=*/false);
        break;
    default:
        // Venue, rigging plot, snapshots and parts list show no dock.
        break;
    }
    if (dock)
        dock->RenameSelectedSourceGroup();
}

// Reaches only the dock outside the home page. When there is none the state is dropped: nothing
// here keeps it for a dock made later.
void MainWindow::SetAudioNetworkingWarningState(bool state)
{
    if (SourceGroupsDockWidget* dock = SourceGroupsDock(/*ofHomePage=*/false))
        dock->SetAudioNetworkingWarningState(state);
}

void MainWindow::UpdateCommandActions()
{
    UpdateActions();
}

void MainWindow::on_actionTraceCurrentSource_triggered()
{
    if (m_application)
        m_application->TraceCurrentSource();
}

void MainWindow::on_actionAddArray_triggered()
{
    AddSourceGroup(Trevalo::SourceGroupMainArray);
}

void MainWindow::on_actionAddPointSources_triggered()
{
    AddSourceGroup(Trevalo::SourceGroupPointSource);
}

void MainWindow::on_actionAddSubArray_triggered()
{
    AddSourceGroup(Trevalo::SourceGroupSubArray);
}

void MainWindow::on_actionAddAdditionalAmplifierGroup_triggered()
{
    AddSourceGroup(Trevalo::SourceGroupAdditionalAmplifier);
}

// Each step yields null when the one before it did, so a missing application, project or devices
// manager ends in a null manager and nothing is added.
void MainWindow::AddAudioNetworkDevice(const QString& model)
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    if (AudioNetworkDevicesManager* manager = devices ? devices->GetAudioNetworkDevicesManager() : nullptr)
        (void)manager->AddAudioNetworkDevice(model); // files it; its change signal updates the actions
}

void MainWindow::on_actionAddBridgeon_triggered()
{
    // The model is a plain literal and not passed through tr(), so it is the same in every
    // interface language.
    AddAudioNetworkDevice(QStringLiteral("Bridgeon"));
}

void MainWindow::on_actionAddMatrixon_triggered()
{
    AddAudioNetworkDevice(QStringLiteral("Matrixon"));
}

void MainWindow::on_actionDeleteAudioNetworkDevice_triggered()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    if (AudioNetworkDevicesManager* manager = devices ? devices->GetAudioNetworkDevicesManager() : nullptr)
        manager->RemoveSelectedDeviceWithDialog();
}

void MainWindow::on_actionCopySource_triggered()
{
    if (SourceGroupsManager* manager = Manager(m_application))
        manager->CopySourceGroupToClipboard(nullptr);
}

void MainWindow::on_actionPasteSource_triggered()
{
    if (SourceGroupsManager* manager = Manager(m_application))
        manager->PasteSourceGroupFromClipboard(/*asNew=*/false, nullptr);
}

void MainWindow::on_actionPasteNewSource_triggered()
{
    if (SourceGroupsManager* manager = Manager(m_application))
        manager->PasteSourceGroupFromClipboard(/*asNew=*/true, nullptr);
}

void MainWindow::on_actionDuplicateSource_triggered()
{
    SourceGroupsManager* manager = Manager(m_application);
    // A missing manager also leaves this null, so the one test below covers both cases and the
    // manager can be used after it.
    const QSharedPointer<SourceGroup_Abstract> selected = manager ? manager->GetSelectedSource() : nullptr;
    if (!selected)
        return;
    // The order index is looked up from the group's id, as the selection gives the group and not
    // its place. A group at index 2 leads to the call with 2 and 3.
    const int index = manager->GetSourceGroupOrderIndex(selected->GetUniqueId());
    manager->DuplicateSourceGroup(index, index + 1);
}

void MainWindow::on_actionExportSource_triggered()
{
    if (SourceGroupsManager* manager = Manager(m_application))
        (void)manager->ExportSourceGroup(nullptr); // reports its own failures
}

void MainWindow::on_actionImportSource_triggered()
{
    if (SourceGroupsManager* manager = Manager(m_application))
        (void)manager->ImportSourceGroup(nullptr); // reports its own failures
}

void MainWindow::on_actionImportSourceAsNew_triggered()
{
    if (SourceGroupsManager* manager = Manager(m_application))
        (void)manager->ImportSourceGroupAsNew(); // reports its own failures
}

// Null in three cases: no project, nothing selected, or a selected group of another kind, for
// which the dynamic cast fails. Callers need not check the group's type themselves.
QSharedPointer<MainArrayController> MainWindow::SelectedMainArray() const
{
    SourceGroupsManager* manager = Manager(m_application);
    return manager ? manager->GetSelectedSource().dynamicCast<MainArrayController>() : nullptr;
}

void MainWindow::on_actionAutoSplay_triggered()
{
    if (SourceGroupsManager* manager = Manager(m_application))
        (void)manager->AutoSplayMainArray(SelectedMainArray()); // does nothing for a null array
}

void MainWindow::on_actionSplitArray_triggered()
{
    // Without a main array there is nothing to split; the manager would
    // answer a null array with the limit's message.
    const QSharedPointer<MainArrayController> array = SelectedMainArray();
    // A null array makes the manager null as well, so this one condition covers both.
    if (SourceGroupsManager* manager = array ? Manager(m_application) : nullptr)
        (void)manager->SplitMainArray(array); // reports its own failures
}

// Runs the project's validation between progress steps: 0 before it, 90 after it, then 100 on
// success or back to 0 on failure. Both outcomes make their last ShowProgress call with false as
// its second argument before the closing message box is shown. A new way out of this method needs
// that last call too.
void MainWindow::on_actionValidateProject_triggered()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    // A project implies an application, so m_application is used unchecked from here on.
    if (!project)
        return;
    m_application->UpdateProgressMessage(QStringLiteral("Validating project..."));
    m_application->ShowProgress(0, true, 0, 100, false, false);
    const QList<Trevalo::ReturnData> findings = project->ValidateProject();
    m_application->ShowProgress(90, true, 0, 100, false, false);
    // Success is an empty list; a single finding of any kind counts as a failed validation.
    if (findings.isEmpty())
    {
        m_application->UpdateProgressMessage(QStringLiteral("Validation completed successfully."));
        m_application->ShowProgress(100, false, 0, 100, false, false);
        ShowBox(MessageBoxValues::Information, tr("Trevalo - Validation"), tr("Validation completed successfully."));
        return;
    }
    (void)m_application->ShowValidationError(findings, /*offerRepair=*/false); // shows the findings only
    m_application->UpdateProgressMessage(QStringLiteral("Validation failed"));
    m_application->ShowProgress(0, false, 0, 100, false, false);
    ShowBox(MessageBoxValues::Critical, tr("Trevalo - Validation"), tr("Validation failed!"));
}
