/*
 * Keeps a diagram widget and the scales painted round it on the same data rectangle and grid
 * steps. Resizing and other layout requests go through Relayout, which either calls LayOut at once
 * or, while a reset holds layouts, only marks one as pending. LayOut lets the subclass compute the
 * rectangle, and HandOnLayout then synchronises it with the diagram in the direction the layout
 * mode gives. Painting and printing both ask the subclass for its scales, so they label what the
 * last layout left in m_rect, m_gridX and m_gridY.
 */
#include "SharedViews/UI/DiagramHostWidget.h"

#include "Application/Controller/Preferences.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "SharedViews/UI/DiagramWidget.h"
#include "Utility/Controller/NextTurn.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QPainter>
#include <QResizeEvent>

DiagramHostWidget::DiagramHostWidget(
    ApplicationExtended_Interface* application, QWidget* parent, const QMargins& margins)
    : QWidget(parent), m_application(application), m_margins(margins)
{
    // Writes the colour members directly, so the OnDiagramForegroundChanged hook is not called
    // here or on a later day mode change.
    SetDiagramColors(ToolkitSettings::Current().IsDayMode());
    ToolkitSettings::HearLook(this, &DiagramHostWidget::OnDayModeChanged);
    // Before the subclass's own reset handlers, which are connected later.
    if (ApplicationSignals* app = m_application ? m_application->GetSignals() : nullptr)
        connect(app, &ApplicationSignals::ApplicationReset, this, &DiagramHostWidget::OnApplicationReset);
}

void DiagramHostWidget::OnApplicationReset()
{
    // A second reset while the hold is on adds nothing, because the callback already queued will
    // release it.
    if (m_layoutHeld)
        return;
    m_layoutHeld = true;
    NextTurn::Run(this, [this] {
        // The hold has to end before LayOut runs, or a Relayout made from within it would only be
        // marked pending with no callback left to serve it. Three requests during the hold leave
        // one pending flag and so raise m_layouts by one; with no request, nothing is laid out.
        m_layoutHeld = false;
        if (m_layoutPending)
            LayOut();
    });
}

void DiagramHostWidget::SetDiagram(DiagramWidget* diagram, Layout layout)
{
    m_diagramWidget = diagram;
    m_layout = layout;
    // For a host-driven layout this hands over whatever m_rect holds, an empty rectangle until the
    // first layout. RelaidOut is also called here; during a constructor it reaches no override
    // further derived than the class being constructed.
    HandOnLayout();
}

void DiagramHostWidget::SetMargins(const QMargins& margins)
{
    // Moves nothing by itself: the geometry is recomputed only in resizeEvent.
    m_margins = margins;
}

QColor DiagramHostWidget::DiagramBackgroundColor() const
{
    return m_diagramWidget ? m_diagramWidget->BackgroundColor() : QColor();
}

void DiagramHostWidget::SetDiagramBackgroundColor(const QColor& color)
{
    if (m_diagramWidget)
        m_diagramWidget->SetBackgroundColor(color);
}

QColor DiagramHostWidget::DiagramFrameColor() const
{
    return m_frameColor;
}

void DiagramHostWidget::SetDiagramFrameColor(const QColor& color)
{
    m_frameColor = color;
    OnDiagramForegroundChanged(color);
}

void DiagramHostWidget::OnDiagramForegroundChanged(const QColor& color)
{
    Q_UNUSED(color)
}

QColor DiagramHostWidget::ScaleColor() const
{
    return m_scaleColor;
}

void DiagramHostWidget::SetScaleColor(const QColor& color)
{
    m_scaleColor = color;
}

bool DiagramHostWidget::ShowGrid() const
{
    return m_diagramWidget && m_diagramWidget->ShowGrid();
}

void DiagramHostWidget::SetShowGrid(bool show)
{
    if (m_diagramWidget)
        m_diagramWidget->SetShowGrid(show);
}

void DiagramHostWidget::SetDiagramColors(bool dayMode)
{
    m_frameColor = dayMode ? QColor(0, 0, 0) : QColor(125, 125, 125);
    m_scaleColor = dayMode ? QColor(0, 0, 0) : QColor(150, 150, 150);
}

void DiagramHostWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
    update();
}

void DiagramHostWidget::HandOnLayout()
{
    if (!m_diagramWidget)
        return;
    // The sides swap roles here: one mode reads the three values from the diagram, the other
    // overwrites the diagram's. Both leave the two equal before RelaidOut, so an override can rely
    // on either.
    if (m_layout == Layout::ByDiagram)
    {
        m_rect = m_diagramWidget->GetRect();
        m_gridX = m_diagramWidget->GetGridX();
        m_gridY = m_diagramWidget->GetGridY();
    }
    else
    {
        m_diagramWidget->SetRect(m_rect);
        m_diagramWidget->SetGridX(m_gridX);
        m_diagramWidget->SetGridY(m_gridY);
    }
    m_diagramWidget->update();
    RelaidOut();
}

void DiagramHostWidget::Relayout()
{
    if (m_layoutHeld)
    {
        m_layoutPending = true;
        return;
    }
    LayOut();
}

void DiagramHostWidget::LayOut()
{
    // Cleared before the work, so that a request arriving during the layout while the hold is on
    // is kept instead of being wiped at the end.
    m_layoutPending = false;
    ++m_layouts;
    CalculateLayout();
    HandOnLayout();
    update();
}

DiagramFrame::Scales DiagramHostWidget::BaseScales() const
{
    DiagramFrame::Scales scales;
    scales.data = m_rect;
    scales.gridX = m_gridX;
    scales.gridY = m_gridY;
    scales.frameColor = m_frameColor;
    scales.scaleColor = m_scaleColor;
    // Read afresh on each call, so a change of units shows at the next paint without a new layout.
    scales.units = ToolkitSettings::Current().GetMeasuringUnits();
    return scales;
}

void DiagramHostWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    if (!m_diagramWidget)
        return;
    QPainter painter(this);
    DiagramFrame::PaintScreen(painter, m_diagramWidget->geometry(), MakeScales());
}

void DiagramHostWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_diagramWidget)
    {
        // QRect built from two points includes both corners, hence the 1 taken off. A host 400
        // wide with margins of 40 left and 10 right gives columns 40 to 389, which is 350 = 400 -
        // 40 - 10.
        m_diagramWidget->setGeometry(QRect(QPoint(m_margins.left(), m_margins.top()),
            QPoint(width() - 1 - m_margins.right(), height() - 1 - m_margins.bottom())));
    }
    // Comes after setGeometry so that CalculateLayout can work from the diagram's new size.
    Relayout();
}

void DiagramHostWidget::render(QPainter* painter, const QRectF& target)
{
    if (!painter || !m_diagramWidget)
        return;
    // A print within a reset's turn prints the layout of the new project.
    if (m_layoutPending)
        LayOut();
    // A diagram that lays itself out may have changed its grid steps alone,
    // which it does not signal: the print labels the grid it draws.
    if (m_layout == Layout::ByDiagram)
    {
        m_rect = m_diagramWidget->GetRect();
        m_gridX = m_diagramWidget->GetGridX();
        m_gridY = m_diagramWidget->GetGridY();
    }
    const int penWidth = DiagramFrame::PrintPenWidth(painter->device());
    // Set before PaintPrint, which expects the diagram to have the print width already.
    m_diagramWidget->SetPenWidth(penWidth);
    DiagramFrame::PaintPrint(*painter, target, MakeScales(), penWidth, m_diagramWidget);
}
