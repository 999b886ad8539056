#include "Acoustics/UI/ColorScaleWidget.h"

#include <QPainter>

ColorScaleWidget::ColorScaleWidget(ApplicationExtended_Interface* app, ViewPropertiesType type, QWidget* parent)
    : QWidget(parent), m_colors(EmptyDiagramPainter::ScreenColors()), m_type(type)
{
    Q_UNUSED(app)
    setMinimumSize(100, 80);
}

QSize ColorScaleWidget::minimumSizeHint() const
{
    return QSize(150, 150);
}

void ColorScaleWidget::Render(QPainter* painter, const QRectF& rect)
{
    if (!painter)
        return;
    const int penWidth = painter->device() ? painter->device()->logicalDpiX() / 150 : 0;
    EmptyDiagramPainter::Paint(*painter, rect, tr(""), m_colors, penWidth);
}

void ColorScaleWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    EmptyDiagramPainter::Paint(painter, QRectF(rect()), tr(""), m_colors);
}
