#include "Beamcraft/UI/BeamcraftUiSupport.h"

#include "SharedViews/UI/DiagramFrame.h"

#include <QPainter>

#include <cmath>

namespace Beamcraft
{
QFont LegendFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    return font;
}

QRect DiagramGeometry(const QSize& host, int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(host.width() - right - 1, host.height() - bottom - 1));
}

QRectF PaintFrame(QPainter& painter, const QRect& diagramGeometry, const QColor& frame, const QColor& label)
{
    const QRectF rect(
        diagramGeometry.x() - 1, diagramGeometry.y() - 1, diagramGeometry.width() + 1, diagramGeometry.height() + 1);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    painter.setPen(label);
    return rect;
}

void PaintLevelLabels(QPainter& painter, const QRectF& frame, const QRectF& scale, double step, int textAbove,
    Units::MeasuringUnits units)
{
    if (scale.height() <= 0.0 || step <= 0.0)
        return;
    for (double v = scale.y(); v <= scale.y() + scale.height() + 1e-9; v += step)
    {
        const int py = int(frame.y() + frame.height() - (v - scale.y()) / scale.height() * frame.height());
        painter.drawLine(int(frame.x() - 4), py, int(frame.x() - 1), py);
        painter.drawText(QRectF(0, py - textAbove, 30, 16), Qt::AlignRight | Qt::AlignTop,
            DiagramFrame::TickLabel(v, Units::Level, units, 0));
    }
}
} // namespace Beamcraft
