#include "Utility/UI/Printout.h"

#include "Project/Data/ProjectSettings.h"
#include "Utility/Controller/StringHelpers.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>

namespace Printout
{
QString Fitted(const QFontMetricsF& metrics, const QString& text, double width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    return metrics.elidedText(text, Qt::ElideRight, width);
}

double DrawHeader(QPainter& painter, const HeaderLine& line)
{
    const double w = line.pageWidth;
    double x = line.left;
    bool first = true;
    const auto draw = [&](const QString& text, const QFont& font, double gap, double widest) {
        painter.setFont(font);
        const QString shown = widest > 0.0 ? Fitted(QFontMetricsF(font, painter.device()), text, widest) : text;
        QRectF covered;
        // The texts are fitted before; a box never cuts one.
        painter.drawText(QRectF(first ? x : x + gap, line.top, w, line.height),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, shown, &covered);
        if (!shown.isEmpty())
            x = covered.right();
        else if (!first)
            x += gap;
        first = false;
    };
    const auto tr = [](const char* text) { return QCoreApplication::translate("Printout", text); };
    draw(line.program, line.bold, 0.0, 0.0);
    draw(tr("Project: "), line.bold, line.captionGap, 0.0);
    draw(line.project, line.regular, line.valueGap, ProjectNameWidth * w);
    draw(tr("Date: "), line.bold, line.captionGap, 0.0);
    draw(line.date, line.regular, line.valueGap, 0.0);
    draw(tr("Author: "), line.bold, line.captionGap, 0.0);
    draw(line.author, line.regular, line.valueGap, AuthorWidth * w);
    return x;
}

QString TemperatureText(const ProjectSettings& settings, int precision)
{
    UnitTemperature unit = settings.GetTemperatureUnit();
    if (unit < Kelvin || unit > Fahrenheit)
        unit = settings.GetTemperatureUnitDefault();
    if (unit < Kelvin || unit > Fahrenheit)
        unit = Celsius;
    return StringHelpers::FormatKelvinValueWithUnit(settings.GetTemperature(), unit, precision, true);
}
} // namespace Printout
