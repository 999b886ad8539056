/*
 * Draws a vertical decibel ruler with coloured bands and a marker, on screen through paintEvent
 * and on a page through Render. Both map a level linearly, with 144 dB half a text line below the
 * top and 36 dB half a line above the bottom, and both leave the band geometry to WalkBands, which
 * hands back one rectangle at a time through a callback. No level is stored here: changes in the
 * view manager only trigger a repaint, and the wheel writes the top-colour SPL there.
 */
#include "SharedViews/UI/ColorScaleWidget.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/Project_Interface.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>
#include <QWheelEvent>

#include <algorithm>

namespace
{
// Screen layout (pixels from the widget's left edge).
constexpr int TickLeft = 34;
constexpr int TickRight = 36;
constexpr int LabelWidth = 33;
constexpr int BandLeft = 38;
constexpr int BandWidth = 20;
constexpr int FrameLeft = 37;
constexpr int FrameWidth = 21;
constexpr double MarkerTip = 64.0;
constexpr double MarkerBase = 71.0;
constexpr double MarkerHalfHeight = 7.0;
constexpr double CaptionLeft = 78.0;
constexpr double CaptionWidth = 150.0;
constexpr double CaptionLineFactor = 1.15;
constexpr int Ticks = 10;
// Ten ticks enclose nine intervals. With the label step of 12 dB they cover 9 * 12 = 108 dB, which
// must equal ScaleSpan, or the labels drift away from the bands and the marker.
constexpr int Divisions = Ticks - 1;
// Wheel delta of one notch (eighths of a degree).
constexpr int WheelNotch = 120;

// Print layout, fractions of the rectangle's width.
constexpr double PrintTickLeft = 0.57;
constexpr double PrintBandLeft = 0.62;
constexpr double PrintBandWidth = 0.25;
constexpr double PrintLabelWidth = 0.55;
constexpr double PrintMarkerTip = 0.87;
constexpr double PrintMarkerSize = 0.08;
constexpr int PenWidthDpiDivisor = 150;

const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Grey(150, 150, 150);

int Trunc(double value)
{
    return static_cast<int>(value);
}

QString Label(int tick)
{
    // Tick 0 reads "144dB" and tick 9, the last one, 144 - 12 * 9 = "36dB".
    return QStringLiteral("%1dB").arg(int(ColorScaleWidget::TopOfScale) - ColorScaleWidget::LabelStep * tick);
}
} // namespace

ColorScaleWidget::ColorScaleWidget(ApplicationExtended_Interface* application, ViewPropertiesType type, QWidget* parent)
    : QWidget(parent), m_application(application), m_type(type)
{
    // Without an application the widget keeps an empty colour list and no view manager; painting,
    // printing and the wheel each test for that manager and then do nothing with the scale.
    if (!m_application)
        return;
    Project_Interface* project = m_application->GetProject();
    m_viewManager = project ? project->GetViewManager() : nullptr;

    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
    setMinimumSize(150, 150);
    m_colors = SplColors();

    if (ApplicationSignals* concrete = m_application ? m_application->GetSignals() : nullptr)
        connect(concrete, &ApplicationSignals::ApplicationReset, this, [this]() { update(); });
    if (m_viewManager)
    {
        // The signals carry a view type because several views share one manager. The new value is
        // dropped, since the repaint reads it again. Passing this as context ends the connection
        // with the widget.
        connect(m_viewManager, &ViewManager::DbPerDivisionChanged, this,
            [this](ViewPropertiesType changed, int) { OnViewPropertyChanged(changed); });
        connect(m_viewManager, &ViewManager::TopColorSplChanged, this,
            [this](ViewPropertiesType changed, double) { OnViewPropertyChanged(changed); });
        connect(m_viewManager, &ViewManager::HighestCalculatedSplChanged, this,
            [this](ViewPropertiesType changed, double) { OnViewPropertyChanged(changed); });
    }
}

QList<QColor> ColorScaleWidget::SplColors()
{
    return {QColor(255, 0, 0), QColor(255, 102, 0), QColor(255, 204, 0), QColor(255, 255, 0), QColor(0, 255, 0),
        QColor(51, 153, 102), QColor(0, 204, 255), QColor(0, 0, 255), QColor(128, 0, 128)};
}

QSize ColorScaleWidget::minimumSizeHint() const
{
    return QSize(150, 150);
}

double ColorScaleWidget::GetMarkerValue() const
{
    // Without a view manager 0 is clamped to 36, the ruler's lower end.
    const double highest = m_viewManager ? m_viewManager->GetHighestCalculatedSpl(m_type) : 0.0;
    return std::clamp(highest, BottomOfScale, TopOfScale);
}

void ColorScaleWidget::OnViewPropertyChanged(ViewPropertiesType type)
{
    if (type == m_type)
        update();
}

void ColorScaleWidget::WalkBands(const QList<QColor>& colors, double start, double firstLength, double divisionLength,
    double bottom, const std::function<void(const QColor&, double, double)>& fill)
{
    double current = start;
    double length = firstLength;
    for (const QColor& color : colors)
    {
        if (current >= bottom)
            break;
        const double rest = bottom - current;
        // The last band is recognised by its colour value, not its index, so the last colour must
        // not occur earlier in the list. Example: start 0, first length 10, division 20 and bottom
        // 45 with three colours give 0 to 10, 10 to 30 and 30 to 45. A fourth colour would not be
        // drawn, as the loop stops at the bottom.
        const double band = (current + length >= bottom || color == colors.last()) ? rest : length;
        fill(color, current, band);
        current += band;
        length = divisionLength;
    }
}

void ColorScaleWidget::wheelEvent(QWheelEvent* event)
{
    if (m_viewManager)
    {
        const QPoint angle = event->angleDelta();
        // The axis that moved further decides, so a sideways wheel works too; a tie goes to the
        // vertical one. A delta of 240 raises the top colour by 2 dB, -120 lowers it by 1.
        const int delta = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
        m_viewManager->SetTopColorSpl(m_type, m_viewManager->GetTopColorSpl(m_type) + delta / WheelNotch);
    }
    event->accept();
}

void ColorScaleWidget::paintEvent(QPaintEvent* /*event*/)
{
    if (!m_viewManager)
        return;
    const bool dayMode = ToolkitSettings::Current().IsDayMode();
    QPainter painter(this);
    const int fh = painter.fontMetrics().height();
    const int h = height();
    // Half a text line stays free above and below the ruler, so that the labels centred on the
    // first and last tick are not cut by the widget's edge.
    const double half = fh * 0.5;
    const double bottom = h - half;
    const double span = bottom - half;

    painter.setPen(dayMode ? Black : Grey);
    for (int i = 0; i < Ticks; ++i)
    {
        const double y = half + i * span / Divisions;
        painter.drawLine(QLineF(TickLeft, y, TickRight, y));
        painter.drawText(QRect(0, Trunc(y - half), LabelWidth, fh), Qt::AlignRight, Label(i));
    }

    painter.setPen(Grey);
    painter.setBrush(Grey);
    const double marker = half + (TopOfScale - GetMarkerValue()) * (h - fh) / ScaleSpan;
    QPainterPath triangle;
    triangle.moveTo(MarkerTip, marker);
    triangle.lineTo(MarkerBase, marker + MarkerHalfHeight);
    triangle.lineTo(MarkerBase, marker - MarkerHalfHeight);
    triangle.closeSubpath();
    painter.drawPath(triangle);

    const QColor caption = dayMode ? Black : White;
    painter.setPen(caption);
    painter.setBrush(QBrush(caption, Qt::SolidPattern));
    // The smaller caption font is set after the tick labels, whose height fh was measured with the
    // widget's own font.
    painter.setFont(QFont(QStringLiteral("Arial"), 8));
    const double captionHeight = CaptionLineFactor * painter.fontMetrics().height();
    painter.drawText(QRectF(CaptionLeft, marker - 0.5 * captionHeight, CaptionWidth, captionHeight), tr("Highest SPL"),
        QTextOption());

    painter.setPen(Qt::NoPen);
    const double top = m_viewManager->GetTopColorSpl(m_type);
    // Whole pixels on screen: with 324 pixels of ruler and 6 dB per division a band is 324 * 6 /
    // 108 = 18 pixels high.
    const int division = ((h - fh) * m_viewManager->GetDbPerDivision(m_type)) / int(ScaleSpan);
    const double start = half + 1;
    // The bands start one pixel below the ruler's top. Subtracting start takes that pixel off the
    // first band alone, so its lower edge still lies exactly at the top-colour SPL.
    const double first = (half + (TopOfScale - top) * span / ScaleSpan) - start;
    WalkBands(m_colors, start, first, division, bottom, [&painter](const QColor& color, double y, double band) {
        // The extra pixel closes gaps left by truncation: a band from 10.6 with height 18 fills
        // rows 10 to 28, and the next one starts in row 28.
        painter.fillRect(QRect(BandLeft, Trunc(y), BandWidth, Trunc(band + 1)), QBrush(color, Qt::SolidPattern));
    });

    painter.setPen(dayMode ? Black : White);
    painter.setBrush(Qt::NoBrush);
    // Drawn last, over any overlap at the lower end. The one-pixel outline lies in columns 37 and
    // 58, which leaves columns 38 to 57 to the bands.
    painter.drawRect(QRect(FrameLeft, Trunc(half), FrameWidth, Trunc(span)));
}

void ColorScaleWidget::Render(QPainter* painter, const QRectF& rect)
{
    if (!painter || !m_viewManager)
        return;
    const double x = rect.x();
    const double w = rect.width();
    const int fh = painter->fontMetrics().height();
    // 600 dpi gives a pen of 4 dots. Below 150 dpi the division gives 0, which Qt draws as a
    // one-pixel cosmetic line.
    const int penWidth = painter->device()->logicalDpiX() / PenWidthDpiDivisor;
    const QPen pen(QBrush(Qt::black), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(pen);
    const double top = rect.y() + fh * 0.5;
    const double bottom = rect.y() + rect.height() - fh * 0.5;
    const double span = bottom - top;

    for (int i = 0; i < Ticks; ++i)
    {
        const double y = top + i * span / Divisions;
        painter->drawLine(QLineF(Trunc(x + PrintTickLeft * w), y, Trunc(x + PrintBandLeft * w), y));
        // Right-aligned at the tick; a label wider than its box ("144dB" in
        // a narrow scale) grows to the left instead of losing its digits.
        painter->drawText(QRect(Trunc(x), Trunc(y - 0.5 * fh), Trunc(PrintLabelWidth * w), fh),
            Qt::AlignRight | Qt::TextDontClip, Label(i));
    }

    painter->setBrush(QBrush(Qt::black, Qt::SolidPattern));
    const double marker = top + (TopOfScale - GetMarkerValue()) * span / ScaleSpan;
    QPainterPath triangle;
    triangle.moveTo(x + PrintMarkerTip * w, marker);
    triangle.lineTo(x + (PrintMarkerTip + PrintMarkerSize) * w, marker + PrintMarkerSize * w);
    triangle.lineTo(x + (PrintMarkerTip + PrintMarkerSize) * w, marker - PrintMarkerSize * w);
    triangle.closeSubpath();
    painter->drawPath(triangle);

    painter->setPen(Qt::NoPen);
    const double topColor = m_viewManager->GetTopColorSpl(m_type);
    // Unlike on screen the division keeps its fraction, so the bands add up without drift over a
    // long page.
    const double division = m_viewManager->GetDbPerDivision(m_type) * span / ScaleSpan;
    const double start = top + 1;
    const double first = (top + (TopOfScale - topColor) * span / ScaleSpan) - start;
    const int bandLeft = Trunc(x + PrintBandLeft * w);
    const int bandWidth = Trunc(PrintBandWidth * w);
    WalkBands(m_colors, start, first, division, bottom, [&](const QColor& color, double y, double band) {
        painter->fillRect(QRect(bandLeft, Trunc(y), bandWidth, Trunc(band + 1)), QBrush(color, Qt::SolidPattern));
    });

    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRect(bandLeft, Trunc(top), bandWidth, Trunc(span)));
}
