#include "SourceGroups/UI/SubArrayPolarDiagramWidget.h"

#include <QPainter>

SubArrayPolarDiagramWidget::SubArrayPolarDiagramWidget(ApplicationExtended_Interface* app, QWidget* parent)
    : OpenGLWidget(parent), m_colors(EmptyDiagramPainter::ScreenColors())
{
    Q_UNUSED(app)
    setMinimumSize(100, 80);
}

QList<QColor> SubArrayPolarDiagramWidget::GetPolarPlotLineColors()
{
    return {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 190, 0), QColor(52, 151, 209)};
}

void SubArrayPolarDiagramWidget::SetSubArray(QSharedPointer<SubArray> subArray)
{
    m_subArray = subArray;
    update();
}

void SubArrayPolarDiagramWidget::SetBackgroundColor(QColor const& color)
{
    m_colors.background = color;
    update();
}

void SubArrayPolarDiagramWidget::SetTextColor(QColor const& color)
{
    m_colors.text = color;
    update();
}

void SubArrayPolarDiagramWidget::SetGridColor(QColor const& color)
{
    m_colors.frame = color;
    update();
}

void SubArrayPolarDiagramWidget::SetPrintMode(bool on)
{
    m_printMode = on;
}

void SubArrayPolarDiagramWidget::Update()
{
    update();
}

void SubArrayPolarDiagramWidget::paintGL()
{
    QPainter painter(this);
    EmptyDiagramPainter::Paint(painter, QRectF(rect()), tr("Free and far field polar pattern"), m_colors);
}
