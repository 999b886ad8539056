/*
 * Builds a tab dock with the sources table on tab 0 and the function groups on tab 1, plus one
 * button to add a group and one to remove the selected ones. The button handlers don't edit the
 * tables: they read the selection from the function-groups table and pass the change to the
 * project's manager. A new row then arrives through the manager's signal.
 */
#include "Devices/UI/FunctionGroupsTableWidget.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/FunctionGroupsManager.h"
#include "Devices/UI/FunctionGroupsTableView.h"
#include "Devices/UI/SourcesToFunctionGroupsTableView.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/TabDockWidget.h"

#include <QHBoxLayout>
#include <QVariant>

namespace
{
QString Word()
{
    return QStringLiteral("Function group");
}

// Walks from application to project to manager and gives null as soon as one of them is missing,
// so a caller needs to test only the result. It is looked up on every call instead of being
// stored, so a click works on the project that is current then.
FunctionGroupsManager* Manager(ApplicationExtended_Interface* application)
{
    Project_Interface* project = application ? application->GetProject() : nullptr;
    return project ? project->GetFunctionGroupsManager() : nullptr;
}
} // namespace

FunctionGroupsTableWidget::FunctionGroupsTableWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
    auto* layout = new QHBoxLayout;
    layout->setAlignment(Qt::AlignTop);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabDock = new TabDockWidget(this, DockWidget::DockThin, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAsNeeded);
    // The s after the placeholder forms the plural: "Function group" gives "Sources to Function
    // groups".
    m_tabDock->SetTitle(tr("Sources to %1s").arg(Word()));
    m_tabDock->SetTitleSecondTab(tr("%1s to sources").arg(Word()));
    m_add = new PushButtonTrevalo(m_tabDock);
    m_add->setObjectName(QStringLiteral("pbAddFunctionGroup"));
    m_add->setText(Word());
    m_add->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonNavAdd_day.svg")));
    m_add->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonNavAdd.svg")));
    connect(m_add, &QPushButton::clicked, this, &FunctionGroupsTableWidget::OnBtnAddFunctionGroupClicked);
    m_remove = new PushButtonTrevalo(m_tabDock);
    m_remove->setObjectName(QStringLiteral("pbRemoveFunctionGroup"));
    m_remove->setText(Word());
    m_remove->SetIconDay(QIcon(QStringLiteral(":/Resources/kelvonNavRemove_day.svg")));
    m_remove->SetIconNight(QIcon(QStringLiteral(":/Resources/kelvonNavRemove.svg")));
    connect(m_remove, &QPushButton::clicked, this, &FunctionGroupsTableWidget::OnBtnRemoveFunctionGroupClicked);
    m_tabDock->AddItem(m_add, true, false);
    m_tabDock->AddItem(m_remove, true, false);
    m_sourcesTable = new SourcesToFunctionGroupsTableView(application, m_tabDock);
    // The page may be built after the project was loaded.
    m_sourcesTable->OnApplicationReset();
    FunctionGroupsManager* manager = Manager(application);
    // Without a project the table starts with an empty list.
    m_functionGroupsTable = new FunctionGroupsTableView(
        application, manager ? manager->GetFunctionGroups() : QList<FunctionGroup*>(), m_tabDock);
    m_tabDock->SetContentWithTabNumber(m_sourcesTable, 0);
    m_tabDock->SetContentWithTabNumber(m_functionGroupsTable, 1);
    m_tabDock->SetSelectedTab(0);
    layout->addWidget(m_tabDock);
    setLayout(layout);
}

void FunctionGroupsTableWidget::OnBtnAddFunctionGroupClicked()
{
    FunctionGroupsManager* manager = Manager(m_application);
    if (!manager || !m_application)
        return;
    // The limit is tested before adding: 15 groups still allow one more, 16 bring up the message.
    if (m_functionGroupsTable->GetFunctionGroups().size() >= MaximumFunctionGroups)
    {
        // The first arg fills %1 with the number and the second fills %2, so the text reads
        // "Maximum number of 16 Function groups reached."
        m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, tr("Add %1s").arg(Word()),
            tr("Maximum number of %1 %2s reached.").arg(MaximumFunctionGroups).arg(Word()),
            ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
        return;
    }
    // With nothing selected the index passed on is -1 instead of a group's number.
    const QList<FunctionGroup*> selected = m_functionGroupsTable->GetSelectedGroups();
    // The new group follows the last selected one.
    const int index = selected.isEmpty() ? -1 : manager->GetFunctionGroupNumber(selected.last());
    (void)manager->AddFunctionGroup(index); // the table shows it from FunctionGroupAdded
}

void FunctionGroupsTableWidget::OnBtnRemoveFunctionGroupClicked() const
{
    FunctionGroupsManager* manager = Manager(m_application);
    // This is a copy of the selection, so the loop below walks a fixed list even though each
    // removal changes the table.
    const QList<FunctionGroup*> selected = m_functionGroupsTable->GetSelectedGroups();
    if (!manager || !m_application || selected.isEmpty())
        return;
    const QString question = selected.size() == 1 ? tr("Are you sure you want to delete the selected %1?").arg(Word())
                                                  : tr("Are you sure you want to delete all selected %1s?").arg(Word());
    // No is the default button, and any answer other than Yes leaves the groups as they are.
    if (m_application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxQuestion, tr("Delete %1s").arg(Word()),
            question, ApplicationExtended_Interface::ButtonYes | ApplicationExtended_Interface::ButtonNo,
            ApplicationExtended_Interface::ButtonNo)
        != ApplicationExtended_Interface::ButtonYes)
        return;
    for (FunctionGroup* group : selected)
        manager->RemoveFunctionGroup(group);
}
