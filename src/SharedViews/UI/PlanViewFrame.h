#pragma once

#include "SharedViews/UI/DiagramFrame.h"
#include "Utility/UI/OpenGLWidget.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

// What the two plan view frames share: the frame line just outside their
// diagram on screen, and the printout of frame, picture and scale. GUI
// thread only.
namespace PlanViewFrame
{
// The one-pixel line around the diagram's geometry in frame.
inline void PaintFrameLine(QWidget* frame, const QWidget* diagram, const QColor& color)
{
    QPainter painter(frame);
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    const QRect geometry = diagram->geometry();
    painter.drawRect(QRect(geometry.x() - 1, geometry.y() - 1, geometry.width() + 1, geometry.height() + 1));
}

// Frame and diagram printed into rect of the painter's device: the frame
// 12 % in and one font line plus 1 % down, 83 % by 85 % of rect, in a pen
// of the device's dots per inch / 150; the diagram's picture inset by that
// pen with its scale drawn onto it. The painter keeps the scale pen. Below
// 150 dpi the frame line is cosmetic and the diagram's OpenGL lines, which
// take no width of 0, are one pixel wide.
template <class Diagram>
void Print(QPainter* painter, const QRectF& rect, const QColor& frameColor, const QColor& scaleColor, Diagram* diagram)
{
    const int penWidth = painter->device() ? painter->device()->logicalDpiX() / 150 : 0;
    diagram->SetPenWidth(DiagramFrame::PrintPenWidth(painter->device()));
    const double lineHeight = painter->fontMetrics().height();
    const QRectF frame(rect.x() + 0.12 * rect.width(), rect.y() + lineHeight + 0.01 * rect.height(),
        0.83 * rect.width(), 0.85 * rect.height());
    painter->setPen(QPen(frameColor, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(frame);
    const QPen scalePen(scaleColor, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(scalePen);
    const QRectF inner = frame.adjusted(penWidth, penWidth, -penWidth, -penWidth);
    const QSize page(int(inner.width()), int(inner.height()));
    QPixmap picture = diagram->RenderPixmap(page.width(), page.height(), OpenGLWidget::PictureScaleFor(*painter));
    if (picture.isNull())
        return;
    {
        // The labels in page pixels, on a picture that may be coarser.
        QPainter scale(&picture);
        scale.scale(double(picture.width()) / page.width(), double(picture.height()) / page.height());
        scale.setPen(scalePen);
        diagram->DrawScaleWithPainter(&scale, QRectF(QPointF(), QSizeF(page)));
    }
    painter->drawPixmap(inner, picture, QRectF(picture.rect()));
}
} // namespace PlanViewFrame
