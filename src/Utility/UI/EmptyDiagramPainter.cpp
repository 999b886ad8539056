/*
 * Fills the background first, then draws the frame and the title over it, and gives the painter
 * back with the pen, brush and other state it came with.
 */
#include "Utility/UI/EmptyDiagramPainter.h"

#include "Utility/Controller/ToolkitSettings.h"

#include <QFontMetricsF>
#include <QPainter>

EmptyDiagramPainter::Colors EmptyDiagramPainter::ScreenColors()
{
    if (ToolkitSettings::Current().IsDayMode())
        return {QColor(255, 255, 255), QColor(160, 160, 160), QColor(30, 30, 30)};
    return {QColor(27, 27, 27), QColor(110, 110, 110), QColor(225, 225, 225)};
}

void EmptyDiagramPainter::Paint(
    QPainter& painter, const QRectF& rect, const QString& title, const Colors& colors, int penWidth)
{
    painter.save();
    painter.fillRect(rect, colors.background);
    QPen pen(colors.frame);
    pen.setWidth(penWidth);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Half the stroke lies on each side of the line, so a pen of 4 is moved in by 2 to stay within
    // rect; widths 0 and 1 take 0.5.
    const qreal inset = penWidth > 1 ? penWidth / 2.0 : 0.5;
    painter.drawRect(rect.adjusted(inset, inset, -inset, -inset));
    painter.setPen(colors.text);
    // Measured for the painter's own device, so the margin follows a printer's resolution.
    const qreal margin = QFontMetricsF(painter.font(), painter.device()).height() * 0.5;
    painter.drawText(rect.adjusted(margin, margin, -margin, -margin), Qt::AlignLeft | Qt::AlignTop, title);
    painter.restore();
}
