#include "Export/UI/PartListView.h"

#include "Application/Controller/Application.h"
#include "Utility/UI/ViewTitle.h"

#include <QVBoxLayout>

namespace
{
QString Title()
{
    return PartListView::tr("Parts list");
}
} // namespace

PartListView::PartListView(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
}

void PartListView::SetupUi()
{
    if (m_built)
        return;
    m_built = true;
    QVBoxLayout* layout = ViewTitle::SetUpPage(
        this, Title(), tr("Cabinets, rigging parts, amplifiers and accessories that the project needs."));
    layout->addStretch(1);
    if (auto* application = dynamic_cast<Application*>(m_application))
        connect(application, &Application::PartListChanged, this, &PartListView::Update);
}

void PartListView::Activate()
{
    Update();
}

void PartListView::Update() {}

void PartListView::Print(QPrinter* printer)
{
    ViewTitle::PrintHeading(printer, Title(), tr("Detailed part list."));
}

void PartListView::PrintTotal(QPrinter* printer)
{
    ViewTitle::PrintHeading(printer, Title(), tr("Summarized part list."));
}
