#include "Devices/UI/DevicesView.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "Utility/UI/ViewTitle.h"

#include <QTextStream>
#include <QVBoxLayout>

namespace
{
QString Title()
{
    return DevicesView::tr("Amplifiers");
}
} // namespace

DevicesView::DevicesView(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
}

void DevicesView::SetupUi()
{
    if (m_built)
        return;
    m_built = true;
    QVBoxLayout* layout = ViewTitle::SetUpPage(this, Title(),
        tr("The amplifiers and audio-network devices of the project and the channels that drive each cabinet."));
    layout->addStretch(1);
}

void DevicesView::ExportCsv(QTextStream& stream)
{
    // The patch table comes with the page's patch view; until then the file
    // stays empty.
    stream.flush();
}

void DevicesView::LinkCabinets() const
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (!project)
        return;
    m_application->UpdateProgressMessage(tr("Linking cabinets ..."));
    m_application->ShowProgress(0, true, 0, 100, false, false);
    const QList<QSharedPointer<SourceGroup_Abstract>> groups = project->GetSourceGroupsManager()->GetSourceGroups(
        /*withAdditionalAmplifierGroups=*/true, /*withSubArrays=*/true, /*withUnusedChannels=*/false,
        /*withGroupsWithoutBalloonData=*/true);
    for (int i = 0; i < groups.size(); ++i)
    {
        // Links that cannot stay go first, then every cabinet that can
        // share its neighbour's channel is linked.
        groups.at(i)->ValidateLinking();
        groups.at(i)->LinkCabinets();
        m_application->ShowProgress((i + 1) * 100 / groups.size(), true, 0, 100, false, false);
    }
    m_application->UpdateProgressMessage(tr("Cabinets linked."));
    m_application->ShowProgress(100, false, 0, 100, false, false);
    m_application->SetChanged(true);
}

void DevicesView::Print(QPrinter* printer)
{
    ViewTitle::PrintHeading(printer, Title(), tr("Amplifier configurations of all sources."));
}
