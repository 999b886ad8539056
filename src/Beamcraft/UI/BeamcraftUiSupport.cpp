/*
 * Supplies the font of the diagrams' notes and paints level ticks and labels beside a frame,
 * mapping levels linearly to pixels.
 */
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

void PaintLevelLabels(QPainter& painter, const QRectF& frame, const QRectF& scale, double step, int textAbove,
    Units::MeasuringUnits units)
{
    // A step of zero would never end the loop.
    if (scale.height() <= 0.0 || step <= 0.0)
        return;
    for (double v = scale.y(); v <= scale.y() + scale.height() + 1e-9; v += step)
    {
        // Pixels count downwards: with a frame from 5 to 305 and a scale from -60 to 6, level -27
        // is at 155.
        const int py = int(frame.y() + frame.height() - (v - scale.y()) / scale.height() * frame.height());
        painter.drawLine(int(frame.x() - 4), py, int(frame.x() - 1), py);
        painter.drawText(QRectF(0, py - textAbove, 30, 16), Qt::AlignRight | Qt::AlignTop,
            DiagramFrame::TickLabel(v, Units::Level, units, 0));
    }
}
} // namespace Beamcraft
