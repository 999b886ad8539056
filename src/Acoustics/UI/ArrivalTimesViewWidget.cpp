#include "Acoustics/UI/ArrivalTimesViewWidget.h"

#include "Acoustics/UI/ArrivalTimesViewDiagramWidget.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "SharedViews/UI/DiagramFrame.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace
{
constexpr int timeLabelCount = 6;
// Left, top, right and bottom margins of the diagram in the frame, pixels.
constexpr int marginLeft = 40;
// Pixels between a level label and its tick.
constexpr int labelGap = 6;
// The widest level the scale shows, for the room its label takes.
constexpr double widestLevel = 130.0;
// Milliseconds of the widest time label the scale is laid out for.
constexpr double widestTime = 1000.0;
constexpr int marginTop = 20;
constexpr int marginRight = 15;
constexpr int marginBottom = 5;
constexpr double printLevelStep = 12.0;
constexpr double screenLevelStep = 10.0;

QString TimeLabel(double milliseconds)
{
    return QStringLiteral("%1ms").arg(milliseconds, 0, 'f', 0);
}
} // namespace

ArrivalTimesViewWidget::ArrivalTimesViewWidget(ApplicationExtended_Interface* app, QWidget* parent)
    : DiagramHostWidget(app, parent, QMargins(marginLeft, marginTop, marginRight, marginBottom))
{
    if (!m_application)
        return;
    m_diagram = new ArrivalTimesViewDiagramWidget(m_application, this);
    SetDiagram(m_diagram, Layout::ByDiagram);
    connect(m_diagram, &ArrivalTimesViewDiagramWidget::ScaleChanged, this, [this]() {
        // A scale whose last label is wider than the room left for it
        // places the diagram anew.
        if (FittedMargins() != m_fittedMargins)
        {
            QResizeEvent same(size(), size());
            resizeEvent(&same);
        }
        HandOnLayout();
        update();
    });
}

QString ArrivalTimesViewWidget::LevelLabel(double level) const
{
    return StringHelpers::FormatMeasuringValueWithUnit(
        level, Units::Level, ToolkitSettings::Current().GetMeasuringUnits(), 0, false);
}

QMargins ArrivalTimesViewWidget::FittedMargins() const
{
    // The level labels ("130dB") stand whole left of the diagram, the last
    // time label, centred on the right edge, whole inside.
    const QFontMetrics metrics(font());
    const int left = std::max(marginLeft, metrics.horizontalAdvance(LevelLabel(widestLevel)) + labelGap + 2);
    int lastLabel = metrics.horizontalAdvance(TimeLabel(widestTime));
    if (m_diagram)
    {
        const QRectF scale = m_diagram->GetScale();
        lastLabel = std::max(lastLabel, metrics.horizontalAdvance(TimeLabel(scale.x() + scale.width())));
    }
    const int right = std::max(marginRight, lastLabel / 2 + 2);
    return QMargins(left, marginTop, right, marginBottom);
}

void ArrivalTimesViewWidget::resizeEvent(QResizeEvent* event)
{
    m_fittedMargins = FittedMargins();
    SetMargins(m_fittedMargins);
    DiagramHostWidget::resizeEvent(event);
}

void ArrivalTimesViewWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    if (!m_diagram)
        return;
    QPainter painter(this);
    const QRect frame = DiagramFrame::PaintScreenFrame(painter, m_diagram->geometry(), m_frameColor).toRect();
    painter.setPen(m_scaleColor);
    const QRectF scale = m_diagram->GetScale();
    const QFontMetrics metrics(painter.font());
    for (int i = 0; i < timeLabelCount; ++i)
    {
        const QString text = TimeLabel(scale.x() + scale.width() / (timeLabelCount - 1) * i);
        const int column = int(frame.x() + double(frame.width()) / (timeLabelCount - 1) * i);
        painter.drawLine(column, frame.y() - 1, column, frame.y() - 4);
        const int textWidth = metrics.horizontalAdvance(text);
        painter.drawText(
            QRect(column - textWidth / 2, frame.y() - 20, textWidth, 16), Qt::AlignTop | Qt::AlignHCenter, text);
    }
    if (!(scale.height() > 0.0))
        return;
    for (double level = scale.y(); level <= scale.y() + scale.height(); level += screenLevelStep)
    {
        const int row = int(frame.y() + frame.height() - (level - scale.y()) / scale.height() * frame.height());
        painter.drawLine(frame.x() - 4, row, frame.x() - 1, row);
        painter.drawText(QRect(0, row - metrics.height() / 2, frame.x() - labelGap, metrics.height()),
            Qt::AlignVCenter | Qt::AlignRight, LevelLabel(level));
    }
}

DiagramFrame::Scales ArrivalTimesViewWidget::MakeScales() const
{
    // The six times across and a level every 12 dB, wider apart than the
    // screen's 10 dB for the larger text on paper.
    DiagramFrame::Scales scales = BaseScales();
    const QRectF& scale = scales.data;
    QList<DiagramFrame::Tick> times;
    for (int i = 0; i < timeLabelCount; ++i)
    {
        const double time = scale.x() + scale.width() / (timeLabelCount - 1) * i;
        times.append({time, TimeLabel(time)});
    }
    scales.ticksX = times;
    QList<DiagramFrame::Tick> levels;
    if (scale.height() > 0.0)
        for (double level = scale.y(); level <= scale.y() + scale.height(); level += printLevelStep)
            levels.append({level, LevelLabel(level)});
    scales.ticksY = levels;
    return scales;
}
