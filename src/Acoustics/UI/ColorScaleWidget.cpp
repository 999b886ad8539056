/*
 * Draws a frame with a centred caption; the paint event goes through the same Render that accepts
 * a painter from outside.
 */
#include "Acoustics/UI/ColorScaleWidget.h"

#include <QPainter>

ColorScaleWidget::ColorScaleWidget(ApplicationExtended_Interface* application, ViewPropertiesType type, QWidget* parent)
    : QWidget(parent), m_app(application), m_viewPropertiesType(type)
{
    setMinimumSize(120, 150);
}

void ColorScaleWidget::Render(QPainter* painter, const QRectF& rect)
{
    painter->save();
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect);
    painter->drawText(rect, Qt::AlignCenter, tr("SPL"));
    painter->restore();
}

void ColorScaleWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A one-pixel pen draws the right and bottom edges just past the rectangle, so one pixel less
    // keeps them visible.
    Render(&painter, QRectF(rect()).adjusted(0, 0, -1, -1));
}
