/*
 * Surrounds the phase diagram with its scales and passes the colour and range settings through to
 * it. On screen, paintEvent draws the ticks and labels in pixels around the diagram's geometry;
 * for the printout, MakeScales describes the same ticks in the diagram's own units. Both use the
 * same frequency list and label helpers, so the two pictures carry the same labels.
 */
#include "Acoustics/UI/SubArrayPhaseResponseWidget.h"

#include "Acoustics/UI/SubArrayPhaseResponseDiagramWidget.h"
#include "Common/Controller/ApplicationSignals.h"
#include "SharedViews/UI/DiagramFrame.h"

#include <QPainter>

#include <cmath>

namespace
{
constexpr int marginLeft = 40;
constexpr int marginTop = 20;
constexpr int marginRight = 15;
constexpr int marginBottom = 5;
constexpr double labelledFrequencies[] = {30.0, 100.0, 300.0};
// Thirteen labels enclose twelve steps of 30 degrees: index 0 is 180, index 6 is 0 and index 12 is
// -180.
constexpr int phaseLabelCount = 13;

QString FrequencyLabel(double frequency)
{
    return QStringLiteral("%1Hz").arg(frequency, 0, 'f', 0);
}

// The labels run from 180 degrees at the top down in steps of 30.
int PhaseOfLabel(int index)
{
    return 180 - 30 * index;
}

QString PhaseLabel(int degrees)
{
    return QString::number(degrees) + QChar(0x00B0);
}
} // namespace

SubArrayPhaseResponseWidget::SubArrayPhaseResponseWidget(ApplicationExtended_Interface* app, QWidget* parent)
    : DiagramHostWidget(app, parent, QMargins(marginLeft, marginTop, marginRight, marginBottom))
{
    // Without an application no diagram is created. The functions below test m_diagram and then do
    // nothing or return a default.
    if (!m_application)
        return;
    m_diagram = new SubArrayPhaseResponseDiagramWidget(m_application, this);
    SetDiagram(m_diagram, Layout::ByDiagram);
    if (ApplicationSignals* application = m_application->GetSignals())
        connect(
            application, &ApplicationSignals::ApplicationReset, this, &SubArrayPhaseResponseWidget::OnApplicationReset);
}

int SubArrayPhaseResponseWidget::FrequencyColumn(double frequency, double left, double width)
{
    // One decade from 30 Hz fills the width. With left 40 and width 600, 100 Hz gives 0.5229 * 600
    // + 40, about 353.7, which is cut to column 353. The frequency must be above zero.
    return int((std::log10(frequency) - std::log10(30.0)) * width + left);
}

void SubArrayPhaseResponseWidget::Update()
{
    if (m_diagram)
        m_diagram->update();
    update();
}

void SubArrayPhaseResponseWidget::OnApplicationReset()
{
    Update();
}

QColor SubArrayPhaseResponseWidget::GetSourceForAlignmentColor() const
{
    return m_diagram ? m_diagram->GetSourceForAlignmentColor() : QColor();
}

void SubArrayPhaseResponseWidget::SetSourceForAlignmentColor(const QColor& color)
{
    if (m_diagram)
        m_diagram->SetSourceForAlignmentColor(color);
}

QColor SubArrayPhaseResponseWidget::GetSubArrayColor() const
{
    return m_diagram ? m_diagram->GetSubArrayColor() : QColor();
}

void SubArrayPhaseResponseWidget::SetSubArrayColor(const QColor& color)
{
    if (m_diagram)
        m_diagram->SetSubArrayColor(color);
}

bool SubArrayPhaseResponseWidget::GetShowFrequencyRanges() const
{
    return m_diagram && m_diagram->GetShowFrequencyRanges();
}

void SubArrayPhaseResponseWidget::SetShowFrequencyRanges(bool show)
{
    if (m_diagram)
        m_diagram->SetShowFrequencyRanges(show);
}

void SubArrayPhaseResponseWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    if (!m_diagram)
        return;
    QPainter painter(this);
    // Ticks and labels are placed from the frame returned here, so they follow the diagram when it
    // is resized.
    const QRect frame = DiagramFrame::PaintScreenFrame(painter, m_diagram->geometry(), m_frameColor).toRect();
    painter.setPen(m_scaleColor);
    for (double frequency : labelledFrequencies)
    {
        const int column = FrequencyColumn(frequency, frame.x(), frame.width());
        painter.drawLine(column, frame.y() - 1, column, frame.y() - 4);
        painter.drawText(
            QRect(column - 25, frame.y() - 20, 40, 16), Qt::AlignTop | Qt::AlignHCenter, FrequencyLabel(frequency));
    }
    for (int i = 0; i < phaseLabelCount; ++i)
    {
        // The division is done in floating point and cut only at the end, so rounding errors do
        // not add up. With a height of 360, index 3, the label for 90 degrees, lies 90 pixels
        // below the top.
        const int row = int(i * (frame.height() / 12.0) + frame.y());
        painter.drawLine(frame.x() - 4, row, frame.x() - 1, row);
        painter.drawText(QRect(0, row - 8, 30, 16), Qt::AlignTop | Qt::AlignRight, PhaseLabel(PhaseOfLabel(i)));
    }
}

DiagramFrame::Scales SubArrayPhaseResponseWidget::MakeScales() const
{
    // The diagram's x is the frequency's log10.
    DiagramFrame::Scales scales = BaseScales();
    QList<DiagramFrame::Tick> frequencies;
    for (double frequency : labelledFrequencies)
        frequencies.append({std::log10(frequency), FrequencyLabel(frequency)});
    scales.ticksX = frequencies;
    QList<DiagramFrame::Tick> phases;
    // Runs backwards so that the tick values ascend from -180 to 180, like the frequencies.
    for (int i = phaseLabelCount - 1; i >= 0; --i)
        phases.append({double(PhaseOfLabel(i)), PhaseLabel(PhaseOfLabel(i))});
    scales.ticksY = phases;
    return scales;
}
