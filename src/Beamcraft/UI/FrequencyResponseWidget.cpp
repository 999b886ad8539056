/*
 * Surrounds the response diagram with its frame, ticks and labels and passes settings and signals
 * between the diagram and the outside. Curves, offset and filter choice live in the diagram; the
 * setters here just forward to it. Its ScaleChanged and OffsetChanged are emitted again by this
 * widget, so changes made by the diagram's auto scale get out too. paintEvent draws the labels on
 * the screen, while MakeScales returns the same frequencies and levels as a list of ticks.
 */
#include "Beamcraft/UI/FrequencyResponseWidget.h"

#include "Beamcraft/Controller/BeamcraftCalculator.h"
#include "Beamcraft/UI/BeamcraftUiSupport.h"
#include "Beamcraft/UI/FrequencyResponseDiagramWidget.h"
#include "SharedViews/UI/DiagramFrame.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QPainter>

#include <cmath>

namespace Beamcraft
{
namespace
{
// The diagram's margins in the frame (pixels).
constexpr int marginLeft = 40;
constexpr int marginTop = 5;
constexpr int marginRight = 15;
// Room for what paintEvent draws below the frame: the text box starts 4 pixels down and is 16
// high.
constexpr int marginBottom = 20;
// The level labels' step (dB), whatever the diagram's grid.
constexpr double levelLabelStep = 6.0;
constexpr double labelledFrequencies[] = {100.0, 1000.0, 10000.0};
} // namespace

FrequencyResponseWidget::FrequencyResponseWidget(ApplicationExtended_Interface* app, QWidget* parent)
    : DiagramHostWidget(app, parent, QMargins(marginLeft, marginTop, marginRight, marginBottom))
{
    // The diagram is a child of this widget, so Qt deletes it together with its parent.
    m_diagram = new FrequencyResponseDiagramWidget(app, this);
    m_diagram->setObjectName(QStringLiteral("frequencyResponseDiagram"));
    SetDiagram(m_diagram, Layout::ByDiagram);
    connect(m_diagram, &FrequencyResponseDiagramWidget::ScaleChanged, this,
        &FrequencyResponseWidget::OnDiagramScaleChanged);
    connect(m_diagram, &FrequencyResponseDiagramWidget::OffsetChanged, this,
        [this](double offset) { emit OffsetChanged(offset); });
}

FrequencyResponseDiagramWidget* FrequencyResponseWidget::GetDiagram() const
{
    return m_diagram;
}

void FrequencyResponseWidget::SetBeamcraft(BeamcraftCalculator* calculator)
{
    if (calculator == m_calculator)
        return;
    // Drops just this widget's own connection; the diagram manages its connections to the
    // calculator in its own SetBeamcraft.
    if (m_calculator)
        disconnect(m_calculator, &BeamcraftCalculator::SpectralDesireChanged, this,
            &FrequencyResponseWidget::OnSpectralDesireChanged);
    m_calculator = calculator;
    if (m_calculator)
        connect(m_calculator, &BeamcraftCalculator::SpectralDesireChanged, this,
            &FrequencyResponseWidget::OnSpectralDesireChanged);
    m_diagram->SetBeamcraft(calculator);
    update();
}

bool FrequencyResponseWidget::GetFiltered() const
{
    return m_diagram->GetFiltered();
}

void FrequencyResponseWidget::SetFiltered(bool filtered)
{
    m_diagram->SetFiltered(filtered);
}

bool FrequencyResponseWidget::GetAutoScale() const
{
    return m_diagram->GetAutoScale();
}

void FrequencyResponseWidget::SetAutoScale(bool autoScale)
{
    m_diagram->SetAutoScale(autoScale);
}

void FrequencyResponseWidget::SetDrawLegend(bool drawLegend)
{
    m_diagram->SetDrawLegend(drawLegend);
}

double FrequencyResponseWidget::GetOffset() const
{
    return m_diagram->GetOffset();
}

void FrequencyResponseWidget::OnScaleChanged(const QRectF& rect)
{
    // No repaint is asked for here: a changed scale comes back through OnDiagramScaleChanged, and
    // an unchanged one needs none. Two widgets that pass their scales to each other therefore come
    // to rest.
    m_diagram->SetScale(rect);
}

void FrequencyResponseWidget::OnOffsetChanged(double offset)
{
    m_diagram->SetOffset(offset);
}

void FrequencyResponseWidget::OnDiagramScaleChanged(const QRectF& rect)
{
    HandOnLayout();
    // The labels lie outside the diagram and depend on the scale, so repainting the diagram alone
    // would leave old ones standing.
    update();
    emit ScaleChanged(rect);
}

void FrequencyResponseWidget::OnSpectralDesireChanged()
{
    update();
}

void FrequencyResponseWidget::Update()
{
    update();
}

void FrequencyResponseWidget::UpdateDiagram()
{
    // Repaints the curves without marking them invalid, so valid data are not calculated again.
    m_diagram->update();
}

void FrequencyResponseWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF frame = DiagramFrame::PaintScreenFrame(painter, m_diagram->geometry(), m_frameColor);
    painter.setPen(m_scaleColor);
    // An empty scale would divide by zero below; the frame is already painted by then.
    if (m_rect.width() <= 0.0 || m_rect.height() <= 0.0)
        return;
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    const double bottom = frame.y() + frame.height();
    for (double frequency : labelledFrequencies)
    {
        // The label's place follows the logarithm: with a scale from 1.301 and 3 wide, 1000 Hz
        // (log10 = 3) lies 0.566 of the way along, about pixel 380 in a frame that starts at 40
        // and is 600 wide.
        const double xf = (std::log10(frequency) - m_rect.x()) / m_rect.width() * frame.width() + frame.x();
        painter.drawLine(int(xf), int(bottom + 1), int(xf), int(bottom + 4));
        painter.drawText(QRectF(xf - 20, bottom + 4, 45, 16), Qt::AlignHCenter | Qt::AlignTop,
            DiagramFrame::TickLabel(frequency, Units::Frequency, units, 0));
    }
    PaintLevelLabels(painter, frame, m_rect, levelLabelStep, 6, units);
}

DiagramFrame::Scales FrequencyResponseWidget::MakeScales() const
{
    // The diagram's x is the frequency's log10; on paper the frequencies
    // stand above the frame as on every printed diagram.
    DiagramFrame::Scales scales = BaseScales();
    const Units::MeasuringUnits units = scales.units;
    QList<DiagramFrame::Tick> frequencies;
    // Tick positions are in the scale's own unit, log10 of the frequency, while the text shows the
    // frequency itself.
    for (double frequency : labelledFrequencies)
        frequencies.append({std::log10(frequency), DiagramFrame::TickLabel(frequency, Units::Frequency, units, 0)});
    scales.ticksX = frequencies;
    QList<DiagramFrame::Tick> levels;
    // Same steps as PaintLevelLabels: a scale from -36 to 6 gives the 8 ticks -36, -30, ... 6. The
    // 1e-9 keeps the top tick if the repeated adding ends slightly above it.
    if (m_rect.height() > 0.0)
        for (double level = m_rect.y(); level <= m_rect.y() + m_rect.height() + 1e-9; level += levelLabelStep)
            levels.append({level, DiagramFrame::TickLabel(level, Units::Level, units, 0)});
    scales.ticksY = levels;
    return scales;
}
} // namespace Beamcraft
