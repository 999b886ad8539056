/*
 * Draws level curves over the logarithm of the frequency with OpenGL and recalculates them only
 * when needed. A signal of the calculator, another calculator or a change of the filter choice
 * sets m_dataInvalid and asks for a repaint; paintGL then runs CalculateData before it draws. With
 * auto scale on, CalculateData also sets the offset and the visible window, which emits
 * OffsetChanged and ScaleChanged from within the paint. The curves are stored without the offset,
 * which is added while drawing, so a new offset or scale needs a repaint but no calculation.
 */
#include "Beamcraft/UI/FrequencyResponseDiagramWidget.h"

#include "Application/Controller/Preferences.h"
#include "Beamcraft/Controller/BeamcraftCalculator.h"
#include "Beamcraft/UI/BeamcraftUiSupport.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "SharedViews/UI/DiagramFrame.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Venue/Data/ListeningPlane.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QFont>

#include <algorithm>
#include <cmath>

namespace Beamcraft
{
namespace
{
// Curves drawn at most (about): every stride-th listening point.
constexpr int sampledCurves = 30;
// The band whose lowest level sets the bottom of the window (Hz).
constexpr double bottomBandLow = 100.0;
constexpr double bottomBandHigh = 16000.0;
// The window always reaches this level at the top and spans at least down
// to the first and at most down to the second bound (dB).
constexpr double windowTop = 6.0;
constexpr double highestBottom = -18.0;
constexpr double lowestBottom = -60.0;
} // namespace

FrequencyResponseDiagramWidget::FrequencyResponseDiagramWidget(ApplicationExtended_Interface* app, QWidget* parent)
    : DiagramWidget(app, parent, /*depthTest=*/false),
      m_gridFrequencies({20, 30, 40, 50, 60, 70, 80, 90, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 2000, 3000,
          4000, 5000, 6000, 7000, 8000, 9000, 10000, 20000})
{
    // The x range starts at log10(20) = 1.301 and is three decades wide, so it ends at 4.301,
    // which is 20000 Hz; the levels run from -60 to 10 dB.
    m_rect = QRectF(std::log10(20.0), -60.0, 3.0, 70.0);
    m_gridY = 6.0;
    UpdateDayMode(IsDayMode());
    ToolkitSettings::HearLook(this, &FrequencyResponseDiagramWidget::OnDayModeChanged);
}

void FrequencyResponseDiagramWidget::SetBeamcraft(BeamcraftCalculator* calculator)
{
    if (calculator == m_calculator)
        return;
    // Drops all connections from the old calculator to this widget, so that its later changes no
    // longer invalidate the curves of the new one.
    if (m_calculator)
        disconnect(m_calculator, nullptr, this, nullptr);
    m_calculator = calculator;
    if (m_calculator)
    {
        connect(
            m_calculator, &BeamcraftCalculator::TensorChanged, this, &FrequencyResponseDiagramWidget::OnDataInvalid);
        connect(m_calculator, &BeamcraftCalculator::StateChanged, this, &FrequencyResponseDiagramWidget::OnDataInvalid);
        connect(m_calculator, &BeamcraftCalculator::ResultDataCleared, this,
            &FrequencyResponseDiagramWidget::OnDataInvalid);
    }
    // Needed for a null calculator too: the next CalculateData then empties the curves.
    Invalidate();
}

QRectF FrequencyResponseDiagramWidget::GetScale() const
{
    return m_rect;
}

void FrequencyResponseDiagramWidget::SetScale(const QRectF& rect)
{
    // A receiver of ScaleChanged may hand the same rectangle back; the call ends here instead of
    // going round in a circle. SetOffset does the same.
    if (rect == m_rect)
        return;
    m_rect = rect;
    emit ScaleChanged(m_rect);
    update();
}

double FrequencyResponseDiagramWidget::GetOffset() const
{
    return m_offset;
}

void FrequencyResponseDiagramWidget::SetOffset(double offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    emit OffsetChanged(m_offset);
    update();
}

bool FrequencyResponseDiagramWidget::GetFiltered() const
{
    return m_filtered;
}

void FrequencyResponseDiagramWidget::SetFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    m_filtered = filtered;
    Invalidate();
}

bool FrequencyResponseDiagramWidget::GetAutoScale() const
{
    return m_autoScale;
}

void FrequencyResponseDiagramWidget::SetAutoScale(bool autoScale)
{
    // CalculateData reads this flag, so the window is fitted at the next calculation; a repaint
    // with valid data leaves it as it is.
    m_autoScale = autoScale;
    update();
}

void FrequencyResponseDiagramWidget::SetDrawLegend(bool drawLegend)
{
    m_drawLegend = drawLegend;
}

void FrequencyResponseDiagramWidget::Invalidate()
{
    m_dataInvalid = true;
    update();
}

void FrequencyResponseDiagramWidget::OnDataInvalid()
{
    Invalidate();
}

void FrequencyResponseDiagramWidget::OnDayModeChanged(bool dayMode)
{
    UpdateDayMode(dayMode);
}

void FrequencyResponseDiagramWidget::UpdateDayMode(bool dayMode)
{
    m_backgroundColor = dayMode ? QColor(250, 250, 250) : QColor(27, 27, 27);
    update();
}

QVector<QVector<Point>> FrequencyResponseDiagramWidget::GetCurves() const
{
    return m_curves;
}

QVector<QColor> FrequencyResponseDiagramWidget::GetCurveColors() const
{
    return m_curveColors;
}

void FrequencyResponseDiagramWidget::CalculateData()
{
    m_curveColors.clear();
    m_curves.clear();
    if (!m_calculator)
        return;
    const QVector<double> frequencies = m_calculator->GetFrequencies();
    const QList<ListeningPlane*> pointMap = m_calculator->GetPointMap();
    double maximum = -100.0;
    double minimum = 100.0;
    const int n = pointMap.size();
    // 100 points give a stride of 3 and the 34 curves 0, 3, ... 99. Below 30 points the division
    // gives 0, which would never end the loop, hence the lower bound of 1.
    const int stride = std::max(1, n / sampledCurves);
    for (int point = 0; point < n; point += stride)
    {
        const QVector<double> levels = m_calculator->CalculateFrequencyResponse(point, m_filtered);
        QVector<Point> curve;
        curve.reserve(levels.size());
        for (int i = 0; i < levels.size() && i < frequencies.size(); ++i)
        {
            const double level = levels.at(i);
            curve.append(Point(std::log10(frequencies.at(i)), 0.0, level));
            // The maximum counts at all frequencies, the minimum just inside the band, so that a
            // steep fall at the ends of the range does not pull the window down.
            maximum = std::max(maximum, level);
            if (frequencies.at(i) >= bottomBandLow && frequencies.at(i) <= bottomBandHigh)
                minimum = std::min(minimum, level);
        }
        const ListeningPlane* plane = pointMap.at(point);
        // Colours and curves are appended in pairs, as DrawFrequencyResponse finds a curve's
        // colour by the same index.
        m_curveColors.append(plane ? plane->GetColor() : QColor(255, 0, 0));
        m_curves.append(curve);
    }
    if (!m_autoScale)
        return;
    // Puts the highest level at 0 dB. This must come before the bottom is worked out, which uses
    // the new m_offset.
    SetOffset(-maximum);
    // Rounds down to a grid line, then keeps the result within the bounds. With a maximum of 92, a
    // minimum of 61 and a grid of 6 the offset is -92, the lowest level -31 and the bottom -36, so
    // the window is 42 dB high. m_gridY must not be zero.
    double bottom = std::floor((m_offset + minimum) / m_gridY) * m_gridY;
    bottom = std::max(std::min(bottom, highestBottom), lowestBottom);
    SetScale(QRectF(m_rect.x(), bottom, m_rect.width(), windowTop - bottom));
}

void FrequencyResponseDiagramWidget::paintGL()
{
    // Comes before the projection is set up, because the calculation may change the scale that the
    // projection covers.
    if (m_dataInvalid)
        CalculateData();
    // Orthographic over the scale about its centre: the log frequency runs
    // right, the level up.
    BeginPlanPaint();
    if (m_showGrid)
        DrawGrid();
    DrawFrequencyResponse();
    if (m_drawLegend && m_calculator)
        DrawLegend();
    // When SetOffset or SetScale changed something during the calculation, their update() leads to
    // another paint, which finds the flag cleared and just draws.
    m_dataInvalid = false;
}

void FrequencyResponseDiagramWidget::DrawGrid()
{
    DiagramFrame::SetColor(DiagramFrame::GridColor(IsDayMode()));
    SetLineStipple(1, 0xF0F0);
    glEnable(GL_LINE_STIPPLE);
    SetLineWidth(m_penWidth);
    const double bottom = m_rect.y();
    const double top = m_rect.y() + m_rect.height();
    glBegin(GL_LINES);
    for (double frequency : qAsConst(m_gridFrequencies))
    {
        const double x = std::log10(frequency);
        glVertex2d(x, bottom);
        glVertex2d(x, top);
    }
    // Lines start at the bottom, which auto scale puts on a multiple of the grid step: from -36 in
    // steps of 6 they meet 0 dB, and the top edge at 6 gets none. A step of zero would never end
    // the loop.
    for (double y = bottom; y < top; y += m_gridY)
    {
        glVertex2d(m_rect.left(), y);
        glVertex2d(m_rect.right(), y);
    }
    glEnd();
    glDisable(GL_LINE_STIPPLE);
}

void FrequencyResponseDiagramWidget::DrawFrequencyResponse()
{
    // The curves are solid lines, whatever stipple state was left before.
    glDisable(GL_LINE_STIPPLE);
    SetLineWidth(m_penWidth);
    for (int i = 0; i < m_curves.size(); ++i)
    {
        DiagramFrame::SetColor(i < m_curveColors.size() ? m_curveColors.at(i) : QColor(255, 0, 0));
        glBegin(GL_LINE_STRIP);
        for (const Point& point : m_curves.at(i))
            glVertex2d(point.x(), point.z() + m_offset);
        glEnd();
    }
}

void FrequencyResponseDiagramWidget::DrawLegend()
{
    // m_calculator is used unchecked here; paintGL calls this method only when it is set.
    const QSharedPointer<MainArrayController> array = m_calculator->GetMainArray();
    if (!array || array->GetLoudspeakerSeriesName() != QLatin1String("Quartz"))
        return;
    const QColor colour = IsDayMode() ? QColor(Qt::black) : QColor(Qt::white);
    const double k = PictureScale();
    RenderText(
        width() - 230 * k, 15 * k, tr("(Quartz specific target frequency response)"), LegendFont(), nullptr, &colour);
}
} // namespace Beamcraft
