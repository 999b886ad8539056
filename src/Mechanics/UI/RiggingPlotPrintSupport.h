#pragma once

#include "Utility/Controller/StringHelpers.h"
#include "Utility/Controller/Units.h"
#include "Utility/UI/Printout.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>

#include <algorithm>

class Project_Interface;

// What the rigging printouts share. Positions are device pixels of the
// printer.
namespace RiggingPrint
{
inline QFont PrintFont(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Arial"), pointSize);
    font.setWeight(bold ? 75 : QFont::Normal);
    return font;
}

// The thin rule: a 150th of an inch, and never below one device pixel (a
// pen of width 0 would be a cosmetic line of another width on every
// printer).
inline int PenUnit(int dotsPerInch)
{
    return std::max(1, dotsPerInch / 150);
}

inline QPen RulePen(int width)
{
    return QPen(QColor(0, 0, 0), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// "01 / 04": both numbers with at least two digits.
inline QString PageNumbers(int page, int pages)
{
    return QStringLiteral("%1 / %2").arg(page, 2, 10, QLatin1Char('0')).arg(pages, 2, 10, QLatin1Char('0'));
}

// A cell never hides its text: a text too wide for its cell runs on
// rather than losing letters unseen.
inline void DrawCellText(QPainter& painter, const QRectF& cell, int alignment, const QString& text)
{
    const int vertical = (alignment & Qt::AlignVertical_Mask) ? 0 : Qt::AlignTop;
    painter.drawText(cell, alignment | vertical | Qt::TextDontClip, text);
}

inline void DrawLogo(QPainter& painter, const QRect& box)
{
    const QImage& logo = Printout::Logo(painter);
    if (!logo.isNull())
        painter.drawImage(box, logo);
}

// Measured values with a blank before the unit, in the project's units.
struct Formats
{
    Formats(Units::MeasuringUnits units, int anglePrecision) : units(units), anglePrecision(anglePrecision) {}
    QString Length(double metres) const
    {
        return StringHelpers::FormatMeasuringValueWithUnit(metres, Units::Length, units, 2, true);
    }
    QString ShortLength(double metres) const
    {
        return StringHelpers::FormatMeasuringValueWithUnit(metres, Units::ShortLength, units, 2, true);
    }
    QString Angle(double degrees) const
    {
        return StringHelpers::FormatMeasuringValueWithUnit(degrees, Units::Angle, units, anglePrecision, true);
    }
    QString Weight(double kilograms) const
    {
        return StringHelpers::FormatMeasuringValueWithUnit(kilograms, Units::Weight, units, 0, true);
    }
    // A coordinate of a cabinet table: the number alone.
    QString Coordinate(double metres) const
    {
        QString text = Length(metres);
        return text.remove(units == Units::Imperial ? QStringLiteral(" ft") : QStringLiteral(" m"));
    }
    Units::MeasuringUnits units;
    int anglePrecision;
};

// Print colours of a rigging diagram host: white ground, black frame and
// scales, no grid.
template <class Diagram>
void SetPrintColours(Diagram& diagram)
{
    diagram.SetDiagramBackgroundColor(QColor(255, 255, 255));
    diagram.SetDiagramFrameColor(QColor(0, 0, 0));
    diagram.SetScaleColor(QColor(0, 0, 0));
    diagram.SetShowGrid(false);
}

// The header line of every rigging page: program, project, date, author.
void DrawHeaderLine(QPainter& painter, const Project_Interface* project, double left, double top, double pageWidth,
    double pageHeight, const QFont& regular, const QFont& bold);
} // namespace RiggingPrint
