#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// Draws a diagram that has nothing to show yet: its background, a frame
// one device pixel wide (or penWidth pixels on a printer) and its title
// in the top left corner. The diagrams use it before their data exists.
class EmptyDiagramPainter
{
public:
    struct Colors
    {
        QColor background;
        QColor frame;
        QColor text;
    };

    // Day or night colours of the screen.
    static Colors ScreenColors();
    static void Paint(
        QPainter& painter, const QRectF& rect, const QString& title, const Colors& colors, int penWidth = 0);
};
