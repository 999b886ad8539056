/*
 * Surrounds the spatial diagram with a frame, distance labels above and level labels at the left.
 * Print mode, scale, offset and automatic scaling are kept by the diagram, and the accessors here
 * pass straight through to it. A change of the diagram's scale comes back through
 * OnDiagramScaleChanged(), which hands the layout on and repaints the labels; a change of its
 * offset is re-emitted as OffsetChanged.
 */
#include "Beamcraft/UI/SpatialWidget.h"

#include "Beamcraft/Controller/BeamcraftCalculator.h"
#include "Beamcraft/UI/BeamcraftUiSupport.h"
#include "Beamcraft/UI/SpatialDiagramWidget.h"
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
// Leaves room for the distance labels, which paintEvent() starts 20 pixels above the frame.
constexpr int marginTop = 20;
constexpr int marginRight = 15;
constexpr int marginBottom = 5;

// The first distance label: one step in when the window starts at 0 or
// more, at the truncated start otherwise.
double FirstDistanceLabel(double start, double step)
{
    // Start 13 with step 5 gives 15, start 0 with step 10 gives 10, and start -5 with step 10
    // gives 0.
    const double truncated = std::trunc(start / step);
    return start >= 0.0 ? (truncated + 1.0) * step : truncated * step;
}
} // namespace

SpatialWidget::SpatialWidget(ApplicationExtended_Interface* app, QWidget* parent)
    : DiagramHostWidget(app, parent, QMargins(marginLeft, marginTop, marginRight, marginBottom))
{
    // Owned by this widget as its Qt parent.
    m_diagram = new SpatialDiagramWidget(app, this);
    m_diagram->setObjectName(QStringLiteral("spatialDiagram"));
    SetDiagram(m_diagram, Layout::ByDiagram);
    connect(m_diagram, &SpatialDiagramWidget::ScaleChanged, this, &SpatialWidget::OnDiagramScaleChanged);
    connect(m_diagram, &SpatialDiagramWidget::NormalizationOffsetChanged, this,
        [this](double offset) { emit OffsetChanged(offset); });
}

SpatialDiagramWidget* SpatialWidget::GetDiagram() const
{
    return m_diagram;
}

void SpatialWidget::SetBeamcraft(BeamcraftCalculator* calculator)
{
    if (calculator == m_calculator)
        return;
    m_calculator = calculator;
    m_diagram->SetBeamcraft(calculator);
}

bool SpatialWidget::GetPrintMode() const
{
    return m_diagram->GetPrintMode();
}

void SpatialWidget::SetPrintMode(bool printMode)
{
    m_diagram->SetPrintMode(printMode);
}

bool SpatialWidget::GetAutoScale() const
{
    return m_diagram->GetAutoScale();
}

void SpatialWidget::SetAutoScale(bool autoScale)
{
    m_diagram->SetAutoScale(autoScale);
}

QRectF SpatialWidget::GetScale() const
{
    return m_diagram->GetScale();
}

void SpatialWidget::SetScale(const QRectF& rect)
{
    m_diagram->SetScale(rect);
}

double SpatialWidget::GetNormalizationOffset() const
{
    return m_diagram->GetNormalizationOffset();
}

void SpatialWidget::SetNormalizationOffset(double offset)
{
    m_diagram->SetNormalizationOffset(offset);
}

void SpatialWidget::OnDiagramScaleChanged(const QRectF& rect)
{
    Q_UNUSED(rect)
    HandOnLayout();
    // The labels lie outside the diagram, so its own repaint does not renew them.
    update();
}

void SpatialWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF frame = DiagramFrame::PaintScreenFrame(painter, m_diagram->geometry(), m_frameColor);
    painter.setPen(m_scaleColor);
    // Without a valid scale only the frame is painted; a zero width would be a divisor below and a
    // zero step would never end the loop.
    if (m_rect.width() <= 0.0 || m_rect.height() <= 0.0 || m_gridX <= 0.0 || m_gridY <= 0.0)
        return;
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    // The small margin keeps the label at the right edge when repeated addition overshoots it by a
    // rounding error.
    const double end = m_rect.x() + m_rect.width() + 1e-9;
    for (double x = FirstDistanceLabel(m_rect.x(), m_gridX); x <= end; x += m_gridX)
    {
        // Maps the distance linearly onto the frame: 10 in a scale from 0 to 50, on a frame 500
        // wide starting at 40, lands on pixel 140.
        const int px = int((x - m_rect.x()) / m_rect.width() * frame.width() + frame.x());
        painter.drawLine(px, int(frame.y() - 1), px, int(frame.y() - 4));
        painter.drawText(QRectF(px - 15, frame.y() - 20, 30, 16), Qt::AlignHCenter | Qt::AlignTop,
            DiagramFrame::TickLabel(x, Units::Length, units, 0));
    }
    PaintLevelLabels(painter, frame, m_rect, m_gridY, 8, units);
}

DiagramFrame::Scales SpatialWidget::MakeScales() const
{
    // Distances across as the grid steps them, levels up from the scale's
    // floor.
    DiagramFrame::Scales scales = BaseScales();
    // Only the level axis departs from what BaseScales() supplies.
    scales.unitY = Units::Level;
    scales.snapY = false;
    return scales;
}
} // namespace Beamcraft
