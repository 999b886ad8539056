#include "Acoustics/UI/SubArrayPhaseResponseWidget.h"

#include "Acoustics/UI/SubArrayPhaseResponseDiagramWidget.h"
#include "Common/Controller/ApplicationSignals.h"
#include "SharedViews/UI/DiagramFrame.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace
{
constexpr int marginLeft = 40;
constexpr int marginTop = 20;
constexpr int marginRight = 15;
constexpr int marginBottom = 5;
constexpr double labelledFrequencies[] = {30.0, 100.0, 300.0};
constexpr int phaseLabelCount = 13;

QString FrequencyLabel(double frequency)
{
    return QStringLiteral("%1Hz").arg(frequency, 0, 'f', 0);
}

QString PhaseLabel(int index)
{
    return QString::number(180 - 30 * index) + QChar(0x00B0);
}
} // namespace

SubArrayPhaseResponseWidget::SubArrayPhaseResponseWidget(ApplicationExtended_Interface* app, QWidget* parent)
    : DiagramHostWidget(app, parent, QMargins(marginLeft, marginTop, marginRight, marginBottom))
{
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
        const int row = int(i * (frame.height() / 12.0) + frame.y());
        painter.drawLine(frame.x() - 4, row, frame.x() - 1, row);
        painter.drawText(QRect(0, row - 8, 30, 16), Qt::AlignTop | Qt::AlignRight, PhaseLabel(i));
    }
}

void SubArrayPhaseResponseWidget::Render(QPainter* painter, const QRectF& rect)
{
    if (!painter || !m_diagram)
        return;
    const int penWidth = DiagramFrame::PrintPenWidth(painter->device());
    m_diagram->SetPenWidth(penWidth);
    const QFontMetricsF metrics(painter->font());
    const QRectF frame(rect.x() + 0.12 * rect.width(), rect.y() + metrics.height() + 0.01 * rect.height(),
        0.83 * rect.width(), 0.85 * rect.height());
    painter->setPen(QPen(m_frameColor, penWidth));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(frame);
    painter->setPen(QPen(m_scaleColor, penWidth));
    for (double frequency : labelledFrequencies)
    {
        const double column = FrequencyColumn(frequency, frame.x(), frame.width());
        painter->drawLine(QPointF(column, frame.y() - 0.01 * rect.height()), QPointF(column, frame.y()));
        const QString text = FrequencyLabel(frequency);
        const QRectF box = metrics.boundingRect(text);
        painter->drawText(QRectF(column - box.width() / 2.0, rect.y(), box.width(), box.height()),
            Qt::AlignTop | Qt::AlignHCenter, text);
    }
    for (int i = 0; i < phaseLabelCount; ++i)
    {
        const double row = std::trunc(i * (frame.height() / 12.0) + frame.y());
        painter->drawLine(QPointF(frame.x() - 0.01 * rect.width(), row), QPointF(frame.x(), row));
        const QString text = PhaseLabel(i);
        const double textHeight = metrics.boundingRect(text).height();
        painter->drawText(QRectF(rect.x(), row - textHeight / 2.0, 0.1 * rect.width(), textHeight),
            Qt::AlignRight | Qt::AlignVCenter, text);
    }
    const QRectF inner = frame.adjusted(penWidth, penWidth, -penWidth, -penWidth);
    const QPixmap picture = m_diagram->RenderPixmap(int(inner.width()), int(inner.height()));
    if (!picture.isNull())
        painter->drawPixmap(inner, picture, QRectF(picture.rect()));
}
