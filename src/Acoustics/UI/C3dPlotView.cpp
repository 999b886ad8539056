#include "Acoustics/UI/C3dPlotView.h"

#include "Utility/UI/ViewTitle.h"

#include <QPixmap>
#include <QTextStream>
#include <QVBoxLayout>

namespace
{
QString Title()
{
    return C3dPlotView::tr("3D plot");
}
} // namespace

C3dPlotView::C3dPlotView(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
}

void C3dPlotView::SetupUi()
{
    if (m_built)
        return;
    m_built = true;
    QVBoxLayout* layout = ViewTitle::SetUpPage(
        this, Title(), tr("The predicted SPL on the venue's listening planes in three dimensions."));
    layout->addStretch(1);
}

void C3dPlotView::Activate() {}

void C3dPlotView::Update() {}

void C3dPlotView::ClearMemoryWidgets() {}

void C3dPlotView::ExportCsv(QTextStream& stream)
{
    // The plot's levels come with the plot; until then the file stays empty.
    stream.flush();
}

bool C3dPlotView::ExportPng(const QString& fileName)
{
    return grab().save(fileName, "PNG");
}

void C3dPlotView::Print(QPrinter* printer)
{
    ViewTitle::PrintHeading(printer, Title(), tr("The predicted SPL on the venue's listening planes."));
}
