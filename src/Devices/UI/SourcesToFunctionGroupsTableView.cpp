#include "Devices/UI/SourcesToFunctionGroupsTableView.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Data/FunctionGroup.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"

#include <QHeaderView>

SourcesToFunctionGroupsTableView::SourcesToFunctionGroupsTableView(
    ApplicationExtended_Interface* application, QWidget* parent)
    : QTableWidget(parent), m_application(application)
{
    setProperty("customStyle", QStringLiteral("tableViewKelvonPatching"));
    setColumnCount(2);
    setHorizontalHeaderLabels({tr("Source"), QStringLiteral("Function group")});
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    horizontalHeader()->resizeSection(0, 250);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    Project_Interface* project = application ? application->GetProject() : nullptr;
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
    {
        connect(groups, &SourceGroupsManager::SourceGroupAdded, this, &SourcesToFunctionGroupsTableView::Refresh);
        connect(groups, &SourceGroupsManager::SourceGroupRemoved, this, &SourcesToFunctionGroupsTableView::Refresh);
        connect(groups, &SourceGroupsManager::SourceGroupFunctionGroupChanged, this,
            &SourcesToFunctionGroupsTableView::Refresh);
    }
    Refresh();
}

void SourcesToFunctionGroupsTableView::Refresh()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr;
    const QList<QSharedPointer<SourceGroup_Abstract>> sources =
        groups ? groups->GetSourceGroups(true, true, false, true) : QList<QSharedPointer<SourceGroup_Abstract>>();
    setRowCount(sources.size());
    for (int row = 0; row < sources.size(); ++row)
    {
        setItem(row, 0, new QTableWidgetItem(sources.at(row)->GetName()));
        FunctionGroup* function = sources.at(row)->GetFunctionGroup();
        setItem(row, 1, new QTableWidgetItem(function ? function->GetName() : QStringLiteral("--")));
    }
}
