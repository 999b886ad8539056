/*
 * Computes and paints two filter responses as filled curves: a fixed reference, and the same
 * reference with the coupling sections chosen by the low and mid values added. The free functions
 * build a logarithmic frequency grid, evaluate each biquad section as a power ratio and sum the
 * sections in dB. CalculateCurves turns those sums into two cached point lists in item
 * coordinates, and paint only draws the lists. A new size or a new low or mid value therefore has
 * to pass through CalculateCurves before the repaint, while colours and flags need the repaint
 * alone.
 */
#include "SourceGroups/UI/AdvancedCouplingGraph.h"

#include <QFontMetricsF>
#include <QGraphicsSceneResizeEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGraphicsItem>
#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace kelvon
{
namespace Gui
{
namespace Graphics
{
// The rows act in series, so their dB values add up. A gain counts only for the peak and shelf
// rows; in the high-pass and low-pass rows it has no effect on the result.
const AdvancedCouplingFilterDataEntry zeroCurveFilter[ZeroCurveSectionCount] = {
    {0, 0, 0, 0, Peak, 45.4, 1.53, -4.09},
    {0, 0, 0, 0, HighPassSecondOrder, 47.2, 2.33, 0.0},
    {0, 0, 0, 0, HighPassSecondOrder, 49.6, 0.61, 0.0},
    {0, 0, 0, 0, Peak, 128.0, 1.57, 0.86},
    {0, 0, 0, 0, HighShelfSecondOrder, 740.6, 0.42, -12.17},
    {0, 0, 0, 0, Peak, 1491.7, 1.59, -0.57},
    {0, 0, 0, 0, LowPassSecondOrder, 16706.8, 1.36, 0.0},
    {0, 0, 0, 0, Peak, 17925.0, 1.14, -4.46},
};

namespace
{
constexpr float LowestFrequency = 22.0f;
constexpr float HighestFrequency = 39000.0f;
constexpr float PlotAspect = 1.84f;
constexpr double SideMargin = 10.0;
// Curves of taller graphs get a moving average of this many points; the
// first points continue the line through the first two averaged ones.
constexpr int AverageLength = 30;
// The first averaged window runs from point 3 to point 32. It leaves out point 0, which
// CalculateCurves sets to the baseline instead of a level and which would pull the average down.
constexpr int AverageStart = 18;
constexpr double AverageAboveHeight = 140.0;
// Start value of the searches for extremes, used for dB levels in CalculateCurves and for pixel
// values in SmoothCurve.
constexpr float Unreached = 1000.0f;

float Power10(float exponent)
{
    return float(std::pow(10.0, double(exponent)));
}
} // namespace

// Steps by a constant ratio, so that the points are evenly spaced on a logarithmic axis. The root
// is taken of count and not of count - 1, which makes the last step to fmax twice as long as the
// others: 1 to 16 in four points gives a ratio of 2 and the grid 1, 2, 4, 16.
int GetFrequencies(float fmin, float fmax, int count, QVector<float>& frequencies)
{
    if (count <= 0)
    {
        frequencies.clear();
        return 0;
    }
    frequencies.fill(0.0f, count);
    if (count >= 3)
    {
        const float ratio = float(std::pow(double(fmax / fmin), 1.0 / count));
        for (int i = 1; i < count - 1; ++i)
            frequencies[i] = float(double(fmin) * std::pow(double(ratio), double(i)));
    }
    // The ends are assigned and not computed, so they carry no rounding error. With a single point
    // the second assignment wins and the grid holds fmax.
    frequencies[0] = fmin;
    frequencies[count - 1] = fmax;
    return frequencies.size();
}

// Works on squared quantities, so no complex arithmetic or root is needed: x, w and p are the
// squares of the frequency, the section frequency and Q. The result is a power ratio, to be
// converted with 10 * log10 and not 20.
double CalculateFilter(float f, float q, float gainDb, float sectionFrequency, BiQuadType type)
{
    const float x = f * f;
    const float w = sectionFrequency * sectionFrequency;
    const float p = q * q;
    const float exponent = gainDb / 20.0f;
    const float a = Power10(exponent);
    const float b = Power10(-exponent);
    // The common second-order denominator, equal to p * (x - w)^2 + w * x and therefore positive
    // for nonzero frequencies. At the section frequency it is w * w, which leaves Q^2 as the value
    // of a second-order low-pass or high-pass there.
    const float d = p * x * x - (2.0f * p - 1.0f) * w * x + p * w * w;
    // A gain of -0 dB is a boost.
    const bool boost = gainDb >= 0.0f;
    float power = 1.0f;
    switch (type)
    {
    case LowPassFirstOrder:
        power = w / (x + w);
        break;
    case LowPassSecondOrder:
        power = p * w * w / d;
        break;
    case HighPassFirstOrder:
        power = x / (x + w);
        break;
    case HighPassSecondOrder:
        power = p * x * x / d;
        break;
    case BandPass:
        power = w * x / d;
        break;
    case Peak:
        // A cut is the reciprocal of the boost by the opposite gain, so the two mirror each other
        // in dB; the shelves below follow the same pattern. At the section frequency a boost gives
        // a * a: +6 dB makes a about 1.995 and the power about 3.98, which is 6 dB again.
        power = boost ? (p * x * x + (a * a - 2.0f * p) * w * x + p * w * w) / d
                      : d / (p * x * x + (b * b - 2.0f * p) * w * x + p * w * w);
        break;
    case LowShelfFirstOrder:
        power = boost ? (x + a * a * w) / (x + w) : (x + w) / (x + b * b * w);
        break;
    case LowShelfSecondOrder:
        power = boost ? (p * x * x - a * (2.0f * p - 1.0f) * w * x + a * a * p * w * w) / d
                      : d / (p * x * x - b * (2.0f * p - 1.0f) * w * x + b * b * p * w * w);
        break;
    case HighShelfFirstOrder:
        power = boost ? (a * a * x + w) / (x + w) : (x + w) / (b * b * x + w);
        break;
    case HighShelfSecondOrder:
        power = boost ? (a * a * p * x * x - a * (2.0f * p - 1.0f) * w * x + p * w * w) / d
                      : d / (b * b * p * x * x - b * (2.0f * p - 1.0f) * w * x + p * w * w);
        break;
    case LowShelfConstantQ:
        power = boost ? (p * x * x - (2.0f * a * p - 1.0f) * w * x + a * a * p * w * w) / d
                      : d / (p * x * x - (2.0f * b * p - 1.0f) * w * x + b * b * p * w * w);
        break;
    case HighShelfConstantQ:
        power = boost ? (a * a * p * x * x - (2.0f * a * p - 1.0f) * w * x + p * w * w) / d
                      : d / (b * b * p * x * x - (2.0f * b * p - 1.0f) * w * x + p * w * w);
        break;
    case Notch:
        power = p * (x - w) * (x - w) / d;
        break;
    default:
        // No filter, the all-passes (flat in power) and unknown kinds.
        break;
    }
    return double(power);
}

// Adds to what the amplitudes already hold, so the caller has to size the vector and set its start
// values. If the two vectors differ in length, only the points both have are handled.
void FillAmplitudes(
    const QVector<float>& frequencies, QVector<AdvancedCouplingFilterDataEntry> sections, QVector<float>& amplitudes)
{
    const int count = std::min(frequencies.size(), amplitudes.size());
    for (const AdvancedCouplingFilterDataEntry& section : sections)
    {
        for (int i = 0; i < count; ++i)
        {
            const float power = float(CalculateFilter(frequencies.at(i), float(section.q), float(section.gain),
                float(section.frequency), section.biquadType));
            amplitudes[i] += 10.0f * std::log10(power);
        }
    }
}

QVector<AdvancedCouplingFilterDataEntry> CouplingFilterSections(float cplLow, float cplMid)
{
    // Positions count in half dB steps from 1, and values in between go to the nearest step. A low
    // value of 1.5 gives position 14 and a mid value of -3 gives position 7. Rounding comes before
    // the range check, so a low value of -5.2 still takes position 1.
    const float low = std::round(float(2.0 * (double(cplLow) + 5.0))) + 1.0f;
    const float mid = std::round(-2.0f * cplMid) + 1.0f;
    // A NaN fails both comparisons and stays outside as well.
    if (!(low >= 1.0f && low <= float(CplFilterLowPositions) && mid >= 1.0f && mid <= float(CplFilterMidPositions)))
        return {};
    // The range check has to come first, as converting a NaN or a huge float to int is undefined.
    // For low position 14 and mid position 7 the first row is (6 * 21 + 13) * 6 = 834.
    const int first = ((int(mid) - 1) * CplFilterLowPositions + (int(low) - 1)) * CplFilterSectionsPerPair;
    return QVector<AdvancedCouplingFilterDataEntry>(cplFilter + first, cplFilter + first + CplFilterSectionsPerPair);
}

// Takes the full width if the rectangle is too narrow for the aspect ratio, else the full height.
// A 540 by 270 rectangle leaves 520 by 270 inside the margins, a ratio of 1.93, so the area
// becomes 496.8 by 270 and starts at x = 21.6. A rectangle narrower than both margins gives a
// negative width, from which CalculateCurves makes no points.
QRectF CouplingPlotArea(const QRectF& rect)
{
    const double width = rect.width() - 2.0 * SideMargin;
    const double height = rect.height();
    double left = rect.x() + SideMargin;
    double top = rect.y();
    float plotWidth = 0.0f;
    float plotHeight = 0.0f;
    if (float(width / height) <= PlotAspect)
    {
        plotWidth = float(width);
        plotHeight = float(width / double(PlotAspect));
        top = rect.y() + height - double(plotHeight);
    }
    else
    {
        plotHeight = float(height);
        plotWidth = float(height * double(PlotAspect));
        left = rect.x() + SideMargin + (width - double(plotWidth)) / 2.0;
    }
    return QRectF(left, top, double(plotWidth), double(plotHeight));
}

AdvancedCouplingGraph::AdvancedCouplingGraph(double x1, double y1, double x2, double y2, QGraphicsItem* parent)
    : QGraphicsWidget(parent)
{
    // The corners become a position and a size. A changed size arrives in resizeEvent, which
    // calculates the first curves.
    setGeometry(QRectF(x1, y1, x2 - x1, y2 - y1));
}

AdvancedCouplingGraph::AdvancedCouplingGraph(const QRectF& rect, QGraphicsItem* parent)
    : AdvancedCouplingGraph(rect.left(), rect.top(), rect.right(), rect.bottom(), parent)
{
}

AdvancedCouplingGraph::AdvancedCouplingGraph(QGraphicsItem* parent) : AdvancedCouplingGraph(0, 0, 0, 0, parent) {}

AdvancedCouplingGraph::~AdvancedCouplingGraph() = default;

float AdvancedCouplingGraph::GetCplLow() const
{
    return m_cplLow;
}

float AdvancedCouplingGraph::GetCplMid() const
{
    return m_cplMid;
}

// The curves are recalculated even for an equal value; only the repaint depends on a change. A
// value outside the table is kept as well and empties the coupling curve, while the reference
// curve stays.
void AdvancedCouplingGraph::SetCplLow(float dB)
{
    // A NaN on either side compares unequal and counts as a change.
    const bool changed = !(dB == m_cplLow);
    m_cplLow = dB;
    CalculateCurves(boundingRect());
    if (changed)
        update();
}

void AdvancedCouplingGraph::SetCplMid(float dB)
{
    const bool changed = !(dB == m_cplMid);
    m_cplMid = dB;
    CalculateCurves(boundingRect());
    if (changed)
        update();
}

QColor AdvancedCouplingGraph::GetCplLowColor() const
{
    return m_cplLowColor;
}

QColor AdvancedCouplingGraph::GetCplMidColor() const
{
    return m_cplMidColor;
}

QColor AdvancedCouplingGraph::GetZeroCurveColor() const
{
    return m_zeroCurveColor;
}

// The point lists hold no colour, so a repaint is enough.
void AdvancedCouplingGraph::SetCplLowColor(const QColor& color)
{
    if (color == m_cplLowColor)
        return;
    m_cplLowColor = color;
    update();
}

void AdvancedCouplingGraph::SetCplMidColor(const QColor& color)
{
    if (color == m_cplMidColor)
        return;
    m_cplMidColor = color;
    update();
}

void AdvancedCouplingGraph::SetZeroCurveColor(const QColor& color)
{
    if (color == m_zeroCurveColor)
        return;
    m_zeroCurveColor = color;
    update();
}

bool AdvancedCouplingGraph::IsCurveVisible() const
{
    return !GetFlag(NoCurves);
}

// The flag is stored the other way round: it is set while the curves are hidden. SetFlag requests
// the repaint.
void AdvancedCouplingGraph::SetCurveVisible(bool visible)
{
    SetFlag(NoCurves, !visible);
}

bool AdvancedCouplingGraph::GetFlag(Flag flag) const
{
    return (m_flags & int(flag)) != 0;
}

void AdvancedCouplingGraph::SetFlag(Flag flag, bool on)
{
    if (on)
        m_flags |= int(flag);
    else
        m_flags &= ~int(flag);
    // Hiding only the coupling curve shows at the next repaint.
    if (flag == NoCurves)
        update();
}

int AdvancedCouplingGraph::GetFlags() const
{
    return m_flags;
}

const QVector<QPointF>& AdvancedCouplingGraph::GetZeroCurvePoints() const
{
    return m_zeroCurve;
}

const QVector<QPointF>& AdvancedCouplingGraph::GetCplCurvePoints() const
{
    return m_cplCurve;
}

QSizeF AdvancedCouplingGraph::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    switch (which)
    {
    case Qt::MinimumSize:
        return QSizeF(1, 1);
    case Qt::PreferredSize:
        return QSizeF(540, 270);
    case Qt::MaximumSize:
        return QSizeF(16777215, 16777215);
    default:
        qWarning("%s: Don't know how to handle the value of 'which' %d", "sizeHint", int(which));
        return constraint;
    }
}

// Uses the size from the event and an origin of (0, 0), because the points are in item
// coordinates.
void AdvancedCouplingGraph::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    CalculateCurves(QRectF(QPointF(0, 0), event->newSize()));
    update();
}

void AdvancedCouplingGraph::SmoothCurve(QVector<float>& curve, double height) const
{
    const int n = curve.size();
    QVector<float> t = curve;
    // A curve shorter than the average keeps its points; the shape below
    // still gets its single highest point.
    if (height > AverageAboveHeight && n >= AverageLength)
    {
        // Reads from the untouched curve and writes to the copy, so that no average feeds into the
        // next one. The window spans 30 points, from m - 15 to m + 14. Near the right end it is
        // cut off and the divisor shrinks with it, down to 16 points for the last one.
        for (int m = AverageStart; m < n; ++m)
        {
            const int from = m - AverageLength / 2;
            const int to = std::min(m + AverageLength / 2 - 1, n - 1);
            double sum = 0.0;
            for (int k = from; k <= to; ++k)
                sum += double(curve.at(k));
            t[m] = float(sum / double(to - from + 1));
        }
        // Continues the slope to the left: with 100 at point 18 and 98 at point 19 the step is 2,
        // so point 17 becomes 102 and point 0 becomes 136. The length check above guarantees that
        // both points exist.
        const float step = t.at(AverageStart) - t.at(AverageStart + 1);
        for (int k = AverageStart - 1; k >= 0; --k)
            t[k] = t.at(k + 1) + step;
    }
    // y grows downwards: the smallest value is the highest level.
    int peak = 0;
    float highest = Unreached;
    // Point 0 is left out because it is a baseline or extended value. Among equal values the first
    // one becomes the peak.
    for (int i = 1; i < n; ++i)
    {
        if (t.at(i) < highest)
        {
            highest = t.at(i);
            peak = i;
        }
    }
    // To the right of the peak the curve may only fall or stay level, so a second hump is cut to
    // the level before it: 40, 55, 50, 60 becomes 40, 55, 55, 60. The next loop does the same
    // towards the left.
    for (int i = peak + 1; i < n; ++i)
    {
        if (t.at(i) < t.at(i - 1))
            t[i] = t.at(i - 1);
    }
    for (int k = peak; k >= 1; --k)
    {
        if (t.at(k - 1) < t.at(k))
            t[k - 1] = t.at(k);
    }
    curve = t;
}

void AdvancedCouplingGraph::CalculateCurves(const QRectF& rect)
{
    const QRectF area = CouplingPlotArea(rect);
    const double baseline = area.top() + area.height();
    // One grid point per pixel column; a negative or unusable width has none.
    const int columns = area.width() >= 1.0 && area.width() < 16777216.0 ? int(area.width()) : 0;
    QVector<float> frequencies;
    const int n = GetFrequencies(LowestFrequency, HighestFrequency, columns, frequencies);

    QVector<float> zero(n, 0.0f);
    // Takes eight rows by number, so a change of ZeroCurveSectionCount has to be followed here.
    FillAmplitudes(frequencies, QVector<AdvancedCouplingFilterDataEntry>(zeroCurveFilter, zeroCurveFilter + 8), zero);
    const QVector<AdvancedCouplingFilterDataEntry> sections = CouplingFilterSections(m_cplLow, m_cplMid);
    QVector<float> coupled;
    if (!sections.isEmpty())
    {
        coupled.fill(0.0f, n);
        FillAmplitudes(frequencies, sections, coupled);
        // Both curves are in dB, so adding the reference puts the coupling filter in series with
        // it.
        for (int i = 0; i < n; ++i)
            coupled[i] += zero.at(i);
    }

    // Only the reference curve sets the scale. Changing the low or mid value therefore moves the
    // coupling curve but leaves the reference where it is.
    float minimum = Unreached;
    float maximum = -Unreached;
    for (float level : zero)
    {
        if (level < minimum)
            minimum = level;
        else if (level > maximum)
            maximum = level;
    }
    const float span = maximum - minimum;
    // With this offset a level of 9 dB lies at 90 percent of the area's height for any nonzero
    // span, and a level of 9 dB minus the span lies on the baseline. For a span of 40 and a height
    // of 200 the scale is 4.5, so 9 dB is drawn 180 pixels up and -31 dB at 0.
    const float offset = span - 9.0f;
    const float scale = span != 0.0f ? float(double(float(area.height())) * 0.9 / double(span)) : 0.0f;
    auto toY = [&](float level) { return float(baseline - double((level + offset) * scale)); };

    QVector<float> zeroY(n, float(baseline));
    for (int i = 1; i < n; ++i)
        zeroY[i] = toY(zero.at(i));
    QVector<float> coupledY(coupled.size(), float(baseline));
    for (int i = 1; i < coupled.size(); ++i)
        coupledY[i] = toY(coupled.at(i));
    // With both values at zero the coupling curve keeps its unsmoothed shape. Smoothing has to
    // precede toPoints, since it overwrites the first values and toPoints then puts both ends back
    // on the baseline.
    if (m_cplLow != 0.0f || m_cplMid != 0.0f)
        SmoothCurve(coupledY, rect.height());

    auto toPoints = [&](const QVector<float>& ys) {
        QVector<QPointF> points;
        points.reserve(ys.size());
        for (int i = 0; i < ys.size(); ++i)
            points.append(QPointF(area.left() + i, double(ys.at(i))));
        // Both ends on the baseline, so that the filled area closes along it.
        if (!points.isEmpty())
        {
            points.first().setY(baseline);
            points.last().setY(baseline);
        }
        return points;
    };
    m_zeroCurve = toPoints(zeroY);
    m_cplCurve = toPoints(coupledY);
}

void AdvancedCouplingGraph::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const QRect r = option->rect;
    painter->save();
    painter->fillRect(r, palette().brush(QPalette::Window));
    if (!GetFlag(NoCurves))
    {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setClipRect(r, Qt::ReplaceClip);

        QColor fill = m_zeroCurveColor;
        fill.setAlpha(100);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        // The fill is translucent and has no outline. The line is drawn separately as an open
        // polyline, so the closing edge along the baseline gets no stroke.
        painter->drawPolygon(m_zeroCurve.constData(), m_zeroCurve.size());
        QColor line = m_zeroCurveColor;
        line.setAlpha(255);
        painter->setPen(QPen(line, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawPolyline(m_zeroCurve.constData(), m_zeroCurve.size());

        if (!GetFlag(NoCplCurve) && !m_cplCurve.isEmpty())
        {
            auto withAlpha = [](QColor color, int alpha) {
                color.setAlpha(alpha);
                return color;
            };
            // Runs across the item's width and not the plot area's. At 540 pixels the mid colour
            // is reached at 324 and the reference colour at 486, which then continues to the right
            // edge.
            QLinearGradient gradient(0, 0, r.width(), 0);
            gradient.setColorAt(0.0, withAlpha(m_cplLowColor, 100));
            gradient.setColorAt(0.6, withAlpha(m_cplMidColor, 100));
            gradient.setColorAt(0.9, withAlpha(m_zeroCurveColor, 50));
            painter->setPen(Qt::NoPen);
            painter->setBrush(gradient);
            painter->drawPolygon(m_cplCurve.constData(), m_cplCurve.size());
            // Setting a stop at an existing position replaces its colour. The brush above holds
            // its own copy of the gradient, so the opaque stops affect only the pen.
            gradient.setColorAt(0.0, withAlpha(m_cplLowColor, 255));
            gradient.setColorAt(0.6, withAlpha(m_cplMidColor, 255));
            gradient.setColorAt(0.9, withAlpha(m_zeroCurveColor, 255));
            painter->setBrush(Qt::NoBrush);
            painter->setPen(QPen(QBrush(gradient), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter->drawPolyline(m_cplCurve.constData(), m_cplCurve.size());
        }
    }

    // The caption is drawn even when the curves are hidden, and its pen has to be set after them,
    // as they leave their own pen on the painter.
    painter->setPen(palette().color(QPalette::Text));
    const QFont font(QStringLiteral("Arial"), 10);
    painter->setFont(font);
    const QString caption = tr("schematic diagram");
    // Measured as the painter lays it out on its device: the font's own
    // metrics are those of the primary screen, and a window on another
    // screen (or a picture) lays the text out wider or narrower.
    const QSizeF size = QFontMetricsF(font, painter->device()).size(Qt::TextSingleLine, caption);
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin);
    // QRect::bottom is one less than top plus height, so the added 1 reaches the real lower edge.
    const QRectF room(QPointF(r.left() + margin, r.top() + margin), QPointF(r.right() - margin, r.bottom() + 1));
    // In the top right corner on one line where it fits, else wrapped
    // from the left.
    if (size.width() <= room.width())
        painter->drawText(room, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, caption);
    else
        painter->drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
    painter->restore();
}
} // namespace Graphics
} // namespace Gui
} // namespace kelvon
