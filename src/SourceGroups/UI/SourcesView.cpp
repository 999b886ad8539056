#include "SourceGroups/UI/SourcesView.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Utility/UI/ViewTitle.h"

#include <QLabel>
#include <QPrinter>
#include <QVBoxLayout>

SourcesView::SourcesView(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
}

void SourcesView::SetupUi()
{
    if (m_selectedSourceGroup)
        return;
    QVBoxLayout* layout = ViewTitle::SetUpPage(this, tr("Sources"),
        tr("The diagrams and settings of the selected main array, SUB array or point-source group."));
    m_selectedSourceGroup = new QLabel(this);
    m_selectedSourceGroup->setObjectName(QStringLiteral("selectedSourceGroup"));
    m_selectedSourceGroup->setProperty("customStyle", QStringLiteral("labelKelvonSectionCaptionDark"));
    layout->addWidget(m_selectedSourceGroup);
    layout->addStretch(1);
    const Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
    {
        connect(groups, &SourceGroupsManager::SourcesSelected, this, &SourcesView::Update);
        connect(groups, &SourceGroupsManager::SourceGroupNameChanged, this, &SourcesView::Update);
    }
    Update();
}

void SourcesView::Update()
{
    if (!m_selectedSourceGroup)
        return;
    setUpdatesEnabled(false);
    const QString name = SelectedSourceGroupName();
    m_selectedSourceGroup->setText(name.isEmpty() ? tr("No source group selected") : name);
    setUpdatesEnabled(true);
}

QString SourcesView::GetShownSourceGroupName() const
{
    return m_selectedSourceGroup ? m_selectedSourceGroup->text() : QString();
}

QSharedPointer<SourceGroup_Abstract> SourcesView::SelectedSourceGroup() const
{
    const Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    const SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr;
    return groups ? groups->GetSelectedSource() : nullptr;
}

QString SourcesView::SelectedSourceGroupName() const
{
    const QSharedPointer<SourceGroup_Abstract> selected = SelectedSourceGroup();
    return selected ? selected->GetName() : QString();
}

void SourcesView::PrintMainArrayAcoustic(QPrinter* printer)
{
    if (!printer)
        return;
    printer->setPageOrientation(QPageLayout::Landscape);
    ViewTitle::PrintHeading(printer, tr("Main array: acoustic data"), SelectedSourceGroupName());
}

void SourcesView::PrintMainArraySetup(QPrinter* printer)
{
    const QSharedPointer<SourceGroup_Abstract> selected = SelectedSourceGroup();
    if (!printer || !selected || selected->GetType() != Trevalo::SourceGroupMainArray)
        return;
    printer->setPageOrientation(QPageLayout::Portrait);
    ViewTitle::PrintHeading(printer, tr("Main array: setup data"), SelectedSourceGroupName());
}

void SourcesView::PrintPointSourceGroup(QPrinter* printer)
{
    if (!printer)
        return;
    printer->setPageOrientation(QPageLayout::Landscape);
    ViewTitle::PrintHeading(printer, tr("Point-source group"), SelectedSourceGroupName());
}

void SourcesView::PrintSubArrayDesign(QPrinter* printer)
{
    ViewTitle::PrintHeading(printer, tr("SUB array"), SelectedSourceGroupName());
}
