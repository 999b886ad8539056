/*
 * Wraps one child diagram: most setters and getters pass straight through to it, while the frame
 * colour, the scale colour and the current SUB array are held here. Without an application no
 * diagram is created, and the forwarding methods then do nothing or return a default. A resize
 * places the diagram first and then recalculates its layout. A change of the room settings
 * recalculates the layout too, whereas a change of the SUB array's geometry or selection only
 * repaints the diagram.
 */
#include "SourceGroups/UI/SubArrayTopViewWidget.h"

#include "Common/Controller/ApplicationSignals.h"
#include "SharedViews/UI/PlanViewFrame.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/SubArrayTopViewDiagramWidget.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QPainter>
#include <QPixmap>

namespace
{
// The diagram's inset in the frame: 5 pixels at the top and left, 2 at
// the right and bottom.
constexpr int insetTopLeft = 5;
constexpr int insetBottomRight = 2;
} // namespace

SubArrayTopViewWidget::SubArrayTopViewWidget(ApplicationExtended_Interface* app, QWidget* parent)
    : QWidget(parent), m_app(app)
{
    // Returning here leaves m_diagram null, which is why the methods below test it before use.
    if (!m_app)
        return;
    m_diagram = new SubArrayTopViewDiagramWidget(m_app, ViewPropertiesType::SourcesTabSubArray, this);
    // Gives both colours a value before the first paint, without waiting for a change between day
    // and night.
    SetDiagramColors(ToolkitSettings::Current().IsDayMode());
    if (ApplicationSignals* application = m_app ? m_app->GetSignals() : nullptr)
        connect(
            application, &ApplicationSignals::RoomSettingsChanged, this, &SubArrayTopViewWidget::OnRoomSettingsChanged);
    ToolkitSettings::HearLook(this, &SubArrayTopViewWidget::OnDayModeChanged);
    connect(m_diagram, &SubArrayTopViewDiagramWidget::HighestSplChanged, this,
        [this](double spl) { emit HighestSplChanged(spl); });
}

void SubArrayTopViewWidget::SetSubArray(QSharedPointer<SubArray> subArray)
{
    // Setting the same array again would connect its signals a second time. A null array is let
    // through, so clearing reaches the diagram even when none was set.
    if (subArray && subArray == m_subArray)
        return;
    // The old array may live on elsewhere, and its signals would go on repainting a diagram that
    // no longer shows it.
    if (m_subArray)
    {
        disconnect(
            m_subArray.data(), &SubArray::GeometryChanged, this, &SubArrayTopViewWidget::OnSubArrayGeometryChanged);
        disconnect(m_subArray.data(), &SourceGroup_Abstract::SelectionChanged, this,
            &SubArrayTopViewWidget::OnSourceGroupSelectionChanged);
    }
    m_subArray = subArray;
    if (m_diagram)
        m_diagram->SetSubArray(subArray);
    if (m_subArray)
    {
        connect(m_subArray.data(), &SubArray::GeometryChanged, this, &SubArrayTopViewWidget::OnSubArrayGeometryChanged);
        connect(m_subArray.data(), &SourceGroup_Abstract::SelectionChanged, this,
            &SubArrayTopViewWidget::OnSourceGroupSelectionChanged);
    }
}

void SubArrayTopViewWidget::SetMainArrayForDispersion(QSharedPointer<MainArrayController> mainArray)
{
    if (m_diagram)
        m_diagram->SetMainArrayForDispersion(mainArray);
}

QSharedPointer<MainArrayController> SubArrayTopViewWidget::GetMainArrayForDispersion() const
{
    return m_diagram ? m_diagram->GetMainArrayForDispersion() : QSharedPointer<MainArrayController>();
}

void SubArrayTopViewWidget::SetPrintMode(bool on, QPainter* painter)
{
    if (m_diagram)
        m_diagram->SetPrintMode(on, painter);
}

bool SubArrayTopViewWidget::GetPrintMode() const
{
    return m_diagram && m_diagram->GetPrintMode();
}

void SubArrayTopViewWidget::SetAutoSize(bool autoSize)
{
    if (m_diagram)
        m_diagram->SetAutoSize(autoSize);
}

bool SubArrayTopViewWidget::GetAutoSize() const
{
    return m_diagram && m_diagram->GetAutoSize();
}

void SubArrayTopViewWidget::SetDiagramBackgroundColor(QColor const& color)
{
    if (m_diagram)
        m_diagram->SetBackgroundColor(color);
}

QColor SubArrayTopViewWidget::GetDiagramBackgroundColor() const
{
    return m_diagram ? m_diagram->GetBackgroundColor() : QColor();
}

void SubArrayTopViewWidget::SetDiagramFrameColor(QColor const& color)
{
    // Only stored: the new colour appears with the next paint or print.
    m_frameColor = color;
}

QColor SubArrayTopViewWidget::GetDiagramFrameColor() const
{
    return m_frameColor;
}

void SubArrayTopViewWidget::SetScaleColor(QColor const& color)
{
    m_scaleColor = color;
}

QColor SubArrayTopViewWidget::GetScaleColor() const
{
    return m_scaleColor;
}

// Overwrites colours set through the two colour setters, so a custom colour lasts only until the
// next change between day and night.
void SubArrayTopViewWidget::SetDiagramColors(bool dayMode)
{
    m_frameColor = dayMode ? QColor(0, 0, 0) : QColor(125, 125, 125);
    m_scaleColor = dayMode ? QColor(0, 0, 0) : QColor(150, 150, 150);
}

void SubArrayTopViewWidget::AdjustDiagramSize()
{
    // The insets are taken off once per axis: a widget of 400 x 300 pixels places the diagram at
    // (5, 5) with 393 x 293 pixels.
    if (m_diagram)
        m_diagram->setGeometry(insetTopLeft, insetTopLeft, width() - insetTopLeft - insetBottomRight,
            height() - insetTopLeft - insetBottomRight);
}

void SubArrayTopViewWidget::UpdateLayout()
{
    if (!m_diagram)
        return;
    // Calculated before the repaints are requested, so that the diagram is painted with the new
    // layout.
    m_diagram->CalculateLayout();
    m_diagram->update();
    update();
}

void SubArrayTopViewWidget::Update()
{
    UpdateLayout();
}

void SubArrayTopViewWidget::Render(QPainter* painter, QRectF const& rect)
{
    if (!painter || !m_diagram)
        return;
    // The diagram goes along with the stored colours, so a print uses those of the current mode or
    // the last ones set.
    PlanViewFrame::Print(painter, rect, m_frameColor, m_scaleColor, m_diagram);
}

void SubArrayTopViewWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
    update();
}

void SubArrayTopViewWidget::OnSubArrayGeometryChanged()
{
    // A repaint is enough here; the layout stays as it is.
    if (m_diagram)
        m_diagram->update();
}

void SubArrayTopViewWidget::OnRoomSettingsChanged()
{
    UpdateLayout();
}

void SubArrayTopViewWidget::OnSourceGroupSelectionChanged()
{
    if (m_diagram)
        m_diagram->update();
}

void SubArrayTopViewWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    if (!m_diagram)
        return;
    // Painted on this widget rather than on the diagram, in the margin that the insets leave free.
    PlanViewFrame::PaintFrameLine(this, m_diagram, m_frameColor);
}

void SubArrayTopViewWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The diagram needs its new size before its layout is calculated.
    AdjustDiagramSize();
    UpdateLayout();
}
