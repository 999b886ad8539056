#pragma once

#include "Utility/Controller/Units.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QRectF>
#include <QString>

class QPainter;

namespace Beamcraft
{
// The font of the notes drawn into the diagrams: Arial at 11 points of
// 1/72 inch on the screen's pixel grid, 11 pixels high, so that a note
// fits the place it is given at the diagram's right edge whatever the
// screen's dots per inch.
QFont LegendFont();
// The level labels left of the frame, from the scale's bottom (y, dB) to
// its top every step dB, each with its tick; the text's box of 30 x 16
// pixels starts textAbove pixels above the tick.
void PaintLevelLabels(QPainter& painter, const QRectF& frame, const QRectF& scale, double step, int textAbove,
    Units::MeasuringUnits units);
} // namespace Beamcraft
