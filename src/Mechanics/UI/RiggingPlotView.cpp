#include "Mechanics/UI/RiggingPlotView.h"

#include "Utility/UI/ViewTitle.h"

#include <QVBoxLayout>

namespace
{
QString Title()
{
    return RiggingPlotView::tr("Rigging plot");
}
} // namespace

RiggingPlotView::RiggingPlotView(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
}

void RiggingPlotView::SetupUi()
{
    if (m_built)
        return;
    m_built = true;
    QVBoxLayout* layout =
        ViewTitle::SetUpPage(this, Title(), tr("Hanging points, loads and overall dimensions of the selected source."));
    layout->addStretch(1);
}

void RiggingPlotView::Update() {}

void RiggingPlotView::Print(QPrinter* printer)
{
    ViewTitle::PrintHeading(printer, Title(), tr("The selected source."));
}

void RiggingPlotView::PrintAll(QPrinter* printer)
{
    ViewTitle::PrintHeading(printer, Title(), tr("All sources."));
}

void RiggingPlotView::PrintPointSource(QPrinter* printer)
{
    ViewTitle::PrintHeading(printer, Title(), tr("The selected point-source group."));
}
