/*
 * Paints an empty diagram headed "SPL mapping", on the screen through paintEvent and on a given
 * painter through render. It calculates nothing and does not draw the group it is handed.
 */
#include "Acoustics/UI/C3dPlotPointSourceGroupViewWidget.h"

#include <QPainter>

C3dPlotPointSourceGroupViewWidget::C3dPlotPointSourceGroupViewWidget(
    ApplicationExtended_Interface* app, ViewPropertiesType type, ViewManager* viewManager, QWidget* parent)
    : QWidget(parent), m_colors(EmptyDiagramPainter::ScreenColors()), m_type(type), m_viewManager(viewManager)
{
    Q_UNUSED(app)
    setMinimumSize(100, 80);
}

void C3dPlotPointSourceGroupViewWidget::SetPointSourceGroup(QSharedPointer<PointSourceGroup> group)
{
    m_group = group;
    update();
}

void C3dPlotPointSourceGroupViewWidget::Update()
{
    update();
}

void C3dPlotPointSourceGroupViewWidget::Recalculate() {}

void C3dPlotPointSourceGroupViewWidget::UpdateCalculation() {}

// Stores an empty map under this view type in the view manager passed in, so other readers of that
// manager lose the map too.
void C3dPlotPointSourceGroupViewWidget::ClearSplMapping()
{
    if (m_viewManager)
        m_viewManager->SetSplData(m_type, {});
}

void C3dPlotPointSourceGroupViewWidget::ResetDiagram()
{
    update();
}

void C3dPlotPointSourceGroupViewWidget::render(QPainter* painter, const QRectF& rect)
{
    if (!painter)
        return;
    // Integer division: 600 dpi gives a pen width of 4, 300 dpi gives 2, and 96 dpi gives 0, as
    // does a painter without a device.
    const int penWidth = painter->device() ? painter->device()->logicalDpiX() / 150 : 0;
    EmptyDiagramPainter::Paint(*painter, rect, tr("SPL mapping"), m_colors, penWidth);
}

void C3dPlotPointSourceGroupViewWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    EmptyDiagramPainter::Paint(painter, QRectF(rect()), tr("SPL mapping"), m_colors);
}
