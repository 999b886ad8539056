#include "Acoustics/UI/AlignView.h"

#include "Utility/UI/ViewTitle.h"

#include <QVBoxLayout>

namespace
{
QString Title()
{
    return AlignView::tr("Alignment");
}
} // namespace

AlignView::AlignView(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
}

void AlignView::SetupUi()
{
    if (m_built)
        return;
    m_built = true;
    QVBoxLayout* layout = ViewTitle::SetUpPage(
        this, Title(), tr("Delays and phase of the source groups against one another at the test points."));
    layout->addStretch(1);
}

void AlignView::Activate()
{
    Update();
}

void AlignView::Update() {}

void AlignView::Print(QPrinter* printer)
{
    ViewTitle::PrintHeading(printer, Title(), tr("Delays and phase of the source groups."));
}
