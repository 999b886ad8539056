#include "Venue/UI/UnitLabel.h"

#include "Application/Controller/ApplicationInstance.h"

#include <QPainter>
#include <QVariant>

#include <cmath>

UnitLabel::UnitLabel(QWidget* parent) : QWidget(parent)
{
    setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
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
    if (size == m_gridSize)
        return;
    m_gridSize = size;
    update();
}

void UnitLabel::SetRangeStart(double start)
{
    if (start == m_rangeStart)
        return;
    m_rangeStart = start;
    update();
}

void UnitLabel::SetRangeEnd(double end)
{
    if (end == m_rangeEnd)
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

void UnitLabel::UpdateWidgetToMeasuringSystem(bool)
{
    update();
}

void UnitLabel::paintEvent(QPaintEvent*)
{
    const double span = m_rangeEnd - m_rangeStart;
    if (!(span > 0.0) || !(m_gridSize > 0.0))
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const bool imperial = ApplicationInstance::GetMeasuringUnits() == Units::Imperial;
    const QString unit = imperial ? QStringLiteral("ft") : QStringLiteral("m");
    const bool vertical = m_mode == Vertical;
    const int length = vertical ? height() : width();
    const int decimals = m_gridSize < 1.0 ? 1 : 0;
    for (double value = std::ceil(m_rangeStart / m_gridSize) * m_gridSize; value <= m_rangeEnd; value += m_gridSize)
    {
        const double fraction = (value - m_rangeStart) / span;
        const QString text = QStringLiteral("%1 %2").arg(imperial ? value / 0.3048 : value, 0, 'f', decimals).arg(unit);
        if (vertical)
        {
            // Scene y grows upwards, the widget's downwards.
            const int y = int(std::lround(length - fraction * length));
            painter.drawLine(width() - 5, y, width(), y);
            painter.drawText(QRect(0, y - 8, width() - 7, 16), Qt::AlignRight | Qt::AlignVCenter, text);
        }
        else
        {
            const int x = int(std::lround(fraction * length));
            painter.drawLine(x, height() - 5, x, height());
            painter.drawText(QRect(x - 40, 0, 80, height() - 5), Qt::AlignCenter, text);
        }
    }
}
