#include "SourceGroups/UI/ClusterPolarDiagramWidget.h"

#include <QPainter>

ClusterPolarDiagramWidget::ClusterPolarDiagramWidget(ApplicationExtended_Interface* app, QWidget* parent)
    : OpenGLWidget(parent), m_colors(EmptyDiagramPainter::ScreenColors())
{
    Q_UNUSED(app)
    setMinimumSize(100, 80);
}

QList<QColor> ClusterPolarDiagramWidget::GetPolarPlotLineColors()
{
    return {QColor(255, 255, 0), QColor(0, 190, 0)};
}

void ClusterPolarDiagramWidget::SetMainArray(QSharedPointer<MainArrayController> mainArray)
{
    m_mainArray = mainArray;
    update();
}

void ClusterPolarDiagramWidget::SetBackgroundColor(const QColor& color)
{
    m_colors.background = color;
    update();
}

void ClusterPolarDiagramWidget::SetTextColor(const QColor& color)
{
    m_colors.text = color;
    update();
}

void ClusterPolarDiagramWidget::SetGridColor(const QColor& color)
{
    m_colors.frame = color;
    update();
}

void ClusterPolarDiagramWidget::SetPrintMode(bool on)
{
    m_printMode = on;
}

void ClusterPolarDiagramWidget::Update()
{
    update();
}

void ClusterPolarDiagramWidget::paintGL()
{
    QPainter painter(this);
    EmptyDiagramPainter::Paint(painter, QRectF(rect()), tr("Free and far field polar pattern"), m_colors);
}
