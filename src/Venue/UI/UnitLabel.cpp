/*
 * Draws a ruler from the state pushed into it: the range, the grid size, the display mode and two
 * colours. A setter that changes its value asks for a repaint; paintEvent then gets the values
 * from TickValues, turns each into a fraction of the range and that fraction into a pixel along
 * GetRulerLength. The unit is read from the settings at each paint and not kept here, so a change
 * of unit needs nothing but a repaint.
 */
#include "Venue/UI/UnitLabel.h"

#include "Utility/Controller/StringHelpers.h"
#include "Venue/UI/MeasurementUnits.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QPainter>
#include <QStyle>
#include <QVariant>

#include <cmath>

namespace
{
QColor ColorForDayMode(bool dayMode)
{
    return dayMode ? QColor(0, 0, 0, 255) : QColor(255, 255, 255, 255);
}

// Exact comparison in which a NaN always differs.
bool Differs(double a, double b)
{
    return !(a == b);
}
} // namespace

UnitLabel::UnitLabel(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_tickColor(ColorForDayMode(true)), m_textColor(m_tickColor)
{
    setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
}

void UnitLabel::SetApplication(const ApplicationExtended_Interface* application)
{
    m_app = application;
    // The present look is applied directly; the registration below is for later changes.
    OnDayModeChanged(ToolkitSettings::Current().IsDayMode());
    ToolkitSettings::HearLook(this, &UnitLabel::OnDayModeChanged);
    update();
}

// Overwrites both colours, so one set through SetTickColor or SetTextColor lasts only until the
// next call of this slot.
void UnitLabel::OnDayModeChanged(bool dayMode)
{
    SetTickColor(ColorForDayMode(dayMode));
    SetTextColor(ColorForDayMode(dayMode));
}

void UnitLabel::SetDisplayMode(DisplayMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    update();
}

UnitLabel::DisplayMode UnitLabel::GetDisplayMode() const
{
    return m_mode;
}

void UnitLabel::SetGridSize(double size)
{
    if (!Differs(size, m_gridSize))
        return;
    m_gridSize = size;
    update();
}

void UnitLabel::SetRangeStart(double start)
{
    if (!Differs(start, m_rangeStart))
        return;
    m_rangeStart = start;
    update();
}

void UnitLabel::SetRangeEnd(double end)
{
    if (!Differs(end, m_rangeEnd))
        return;
    m_rangeEnd = end;
    update();
}

double UnitLabel::GetGridSize() const
{
    return m_gridSize;
}

double UnitLabel::GetRangeStart() const
{
    return m_rangeStart;
}

double UnitLabel::GetRangeEnd() const
{
    return m_rangeEnd;
}

void UnitLabel::SetTickColor(const QColor& color)
{
    if (color == m_tickColor)
        return;
    m_tickColor = color;
    update();
}

void UnitLabel::SetTextColor(const QColor& color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    update();
}

QColor UnitLabel::GetTickColor() const
{
    return m_tickColor;
}

QColor UnitLabel::GetTextColor() const
{
    return m_textColor;
}

int UnitLabel::GetRulerLength() const
{
    const int sb = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The vertical ruler puts the range start at this y, so the strip left for the scroll bar lies
    // below the start; on the horizontal one it lies to the right of the range end.
    return m_mode == Vertical ? (height() - 1) - sb : width() - sb;
}

// The argument is ignored because paintEvent asks the settings for the unit itself.
void UnitLabel::UpdateWidgetToMeasuringSystem(bool)
{
    repaint();
}

QList<double> UnitLabel::TickValues(double start, double end, double gridSize)
{
    // A grid size of 0 or less (or not a number) would never reach the end.
    if (!(gridSize > 0.0) || !std::isfinite(gridSize) || !std::isfinite(start) || !std::isfinite(end) || !(end > start))
        return {};
    // Truncation goes towards zero: with a grid of 5, a start of 12 gives 10, which lies before
    // the range, and a start of -12 gives -10, which lies inside it.
    const double first = gridSize * std::trunc(start / gridSize);
    // Tested before the loop, so that a grid far too fine builds no list. If the quotient above
    // overflowed, first is infinite and one of these two conditions holds.
    if (!(end > first) || (end - first) / gridSize > MaximumTickCount)
        return {};
    QList<double> values;
    // Counted, not summed, so that the values stay multiples of the grid.
    for (int i = 0;; ++i)
    {
        const double value = first + i * gridSize;
        // The end gets no tick: from 10 to 30 by 5 the values are 10, 15, 20 and 25.
        if (!(value < end) || i > MaximumTickCount)
            break;
        values.append(value);
    }
    return values;
}

namespace
{
QString TickLabel(double value, Units::MeasuringUnits units)
{
    return StringHelpers::FormatMeasuringValueWithUnit(value, Units::Length, units, -1, true);
}
} // namespace

// Includes the labels whose text paintEvent leaves out at the edges.
QStringList UnitLabel::GetTickLabels() const
{
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    QStringList labels;
    for (double value : TickValues(m_rangeStart, m_rangeEnd, m_gridSize))
        labels << TickLabel(value, units);
    return labels;
}

void UnitLabel::paintEvent(QPaintEvent*)
{
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    QPainter painter(this);
    const int h = painter.fontMetrics().height();
    // A pen of width 0 is cosmetic: one pixel wide under any transformation.
    const QPen tickPen(m_tickColor, 0, Qt::SolidLine);
    const QPen textPen(m_textColor, 0, Qt::SolidLine);
    const bool vertical = m_mode == Vertical;
    const double length = GetRulerLength();
    // Positive whenever the loop below runs, because TickValues gives nothing for a range that
    // does not grow.
    const double span = m_rangeEnd - m_rangeStart;
    for (double value : TickValues(m_rangeStart, m_rangeEnd, m_gridSize))
    {
        const QString label = TickLabel(value, units);
        const double fraction = (value - m_rangeStart) / span;
        if (vertical)
        {
            // Widget y grows downwards, hence the subtraction: with a length of 200 and a range of
            // 0 to 40, the value 10 lands on y 150.
            const double y = length - fraction * length;
            painter.setPen(tickPen);
            painter.drawLine(width() - 3, int(y), width() - 1, int(y));
            // A label the edge would cut shows a wrong value ("-10.0 m"
            // cut to "0.0 m"): its tick stands alone.
            if (y - h / 2 < 0 || y - h / 2 + h > height())
                continue;
            painter.setPen(textPen);
            // The text ends left of the three-pixel tick, centred on its height.
            painter.drawText(QRectF(0, y - h / 2, width() - 4, h), Qt::AlignRight | Qt::AlignVCenter, label);
        }
        else
        {
            // A first value before the range start gives a negative x: 10 in a range of 12 to 32
            // over 400 pixels falls on -40, outside the widget.
            const double x = fraction * length;
            painter.setPen(tickPen);
            painter.drawLine(int(x), height() - 3, int(x), height() - 1);
            const int tw = painter.fontMetrics().horizontalAdvance(label);
            const int left = int(x - (tw / 2));
            if (left < 0 || left + tw > width())
                continue;
            painter.setPen(textPen);
            painter.drawText(left, height() - 4, label);
        }
    }
}
