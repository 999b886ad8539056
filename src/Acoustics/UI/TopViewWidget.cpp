/*
 * Paints an empty diagram titled "Top view" in the widget's current colours, either on the widget
 * itself or on a painter handed to render. The colour setters store into m_colors and schedule a
 * repaint, so several changes in a row can end in a single paint event.
 */
#include "Acoustics/UI/TopViewWidget.h"

#include <QPainter>

TopViewWidget::TopViewWidget(ApplicationExtended_Interface* app, ViewPropertiesType type, QWidget* parent)
    : QWidget(parent), m_colors(EmptyDiagramPainter::ScreenColors()), m_type(type)
{
    Q_UNUSED(app)
    setMinimumSize(100, 80);
}

void TopViewWidget::SetGeometry(const QRect& rect)
{
    setGeometry(rect);
    update();
}

void TopViewWidget::SetDiagramBackgroundColor(const QColor& color)
{
    m_colors.background = color;
    update();
}

void TopViewWidget::SetDiagramFrameColor(const QColor& color)
{
    m_colors.frame = color;
    update();
}

void TopViewWidget::SetScaleColor(const QColor& color)
{
    m_colors.text = color;
    update();
}

void TopViewWidget::SetPrintMode(bool on, QPainter* painter)
{
    Q_UNUSED(painter)
    m_printMode = on;
}

void TopViewWidget::SetShowGrid(bool show)
{
    m_showGrid = show;
}

void TopViewWidget::Update()
{
    update();
}

void TopViewWidget::render(QPainter* painter, const QRectF& target)
{
    if (!painter)
        return;
    // Integer division: 300 dpi gives 2, while 96 dpi gives 0, the same as for a painter without a
    // device.
    const int penWidth = painter->device() ? painter->device()->logicalDpiX() / 150 : 0;
    EmptyDiagramPainter::Paint(*painter, target, tr("Top view"), m_colors, penWidth);
}

void TopViewWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    EmptyDiagramPainter::Paint(painter, QRectF(rect()), tr("Top view"), m_colors);
}
