#include "SourceGroups/UI/ArrayViewWidget.h"

#include <QPainter>

ArrayViewWidget::ArrayViewWidget(ApplicationExtended_Interface* app, QWidget* parent)
    : QWidget(parent), m_colors(EmptyDiagramPainter::ScreenColors())
{
    Q_UNUSED(app)
    setMinimumSize(100, 80);
}

void ArrayViewWidget::SetCompressedModeSetup(bool on)
{
    m_compressedModeSetup = on;
    update();
}

void ArrayViewWidget::Update()
{
    update();
}

void ArrayViewWidget::SetDiagramBackgroundColor(const QColor& color)
{
    m_colors.background = color;
    update();
}

void ArrayViewWidget::SetDiagramFrameColor(const QColor& color)
{
    m_colors.frame = color;
    update();
}

void ArrayViewWidget::SetScaleColor(const QColor& color)
{
    m_colors.text = color;
    update();
}

void ArrayViewWidget::SetPickpointColor(const QColor& color)
{
    m_pickpointColor = color;
}

void ArrayViewWidget::SetCenterOfGravityColor(const QColor& color)
{
    m_centerOfGravityColor = color;
}

void ArrayViewWidget::SetSelectionColor(const QColor& color)
{
    m_selectionColor = color;
}

void ArrayViewWidget::SetGrabLinkColor(const QColor& color)
{
    m_grabLinkColor = color;
}

void ArrayViewWidget::SetShowGrid(bool show)
{
    m_showGrid = show;
}

void ArrayViewWidget::render(QPainter* painter, const QRectF& target)
{
    if (!painter)
        return;
    const int penWidth = painter->device() ? painter->device()->logicalDpiX() / 150 : 0;
    EmptyDiagramPainter::Paint(*painter, target, tr("Array view"), m_colors, penWidth);
}

void ArrayViewWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    EmptyDiagramPainter::Paint(painter, QRectF(rect()), tr("Array view"), m_colors);
}
