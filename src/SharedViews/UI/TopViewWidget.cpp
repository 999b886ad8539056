/*
 * Turns signals from the application, the groups manager and the single source groups into work on
 * one child diagram. The reaction is a repaint, a new layout with a repaint, or the dropping of
 * the kept cabinet bodies, depending on what changed. The constructor connects the project-wide
 * signals, while ConnectGroupSignals and OnSourceGroupAdded connect the groups themselves, at
 * start, after a reset and as groups arrive. The frame holds just the line and scale colours
 * itself; grid, background, print and test-point settings are passed through to the diagram.
 */
#include "SharedViews/UI/TopViewWidget.h"

#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/Project_Interface.h"
#include "SharedViews/UI/PlanViewFrame.h"
#include "SharedViews/UI/TopViewDiagramWidget.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QPainter>
#include <QPaintEvent>
#include <QPixmap>

TopViewWidget::TopViewWidget(ApplicationExtended_Interface* app, ViewPropertiesType type, QWidget* parent)
    : QWidget(parent), m_app(app)
{
    // Without an application there is neither a diagram nor a connection. The other methods
    // therefore test m_diagram before they use it.
    if (!m_app)
        return;
    // The diagram is a child of this widget, so Qt deletes it together with the frame.
    m_diagram = new TopViewDiagramWidget(m_app, type, this);
    // A frame without a parent serves only for drawing into a painter.
    m_diagram->SetDrawingOnly(parent == nullptr);
    // The plan is painted on every page visit and selection: the bodies of
    // a project's cabinets are built once and again after the changes below.
    m_diagram->SetRiggingBodiesKept(true);
    SetDiagramColors(ToolkitSettings::Current().IsDayMode());
    if (ApplicationSignals* application = m_app ? m_app->GetSignals() : nullptr)
    {
        connect(application, &ApplicationSignals::ApplicationReset, this, &TopViewWidget::OnApplicationReset);
        connect(application, &ApplicationSignals::RoomSettingsChanged, this, &TopViewWidget::OnRoomSettingsChanged);
    }
    ToolkitSettings::HearLook(this, &TopViewWidget::OnDayModeChanged);
    Project_Interface* project = m_app->GetProject();
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
    {
        connect(groups, &SourceGroupsManager::SourcesSelected, this, &TopViewWidget::OnSourcesSelected);
        connect(groups, &SourceGroupsManager::SourceGroupAdded, this, &TopViewWidget::OnSourceGroupAdded);
        // A removal goes straight to the diagram, with no slot here: the kept bodies still include
        // those of the removed group.
        connect(groups, &SourceGroupsManager::SourceGroupRemoved, m_diagram,
            &TopViewDiagramWidget::InvalidateRiggingBodies);
    }
    // Signal to signal: a picked point leaves the frame unchanged.
    connect(m_diagram, &TopViewDiagramWidget::mousePressed, this, &TopViewWidget::mousePressed);
    // A frame made while a project is open follows its groups from now on,
    // as one made before the project's read does from the read's reset.
    ConnectGroupSignals();
}

void TopViewWidget::SetDiagramColors(bool dayMode)
{
    m_frameColor = dayMode ? QColor(0, 0, 0) : QColor(125, 125, 125);
    m_scaleColor = dayMode ? QColor(0, 0, 0) : QColor(150, 150, 150);
}

// The unique connections make a repeated call harmless. ConnectGroupSignals runs at construction
// and again after a reset, and without them an array that is still there would trigger its slots
// twice for one change. The cast is needed because connect wants a non-const receiver.
void TopViewWidget::ConnectSignals(MainArrayController* mainArray) const
{
    auto* self = const_cast<TopViewWidget*>(this);
    connect(mainArray, &SourceGroup_Abstract::MechanicsChanged, self, &TopViewWidget::OnMainArrayMechanicsChanged,
        Qt::UniqueConnection);
    connect(mainArray, &MainArrayController::NextArrayAdded, self, &TopViewWidget::OnMainArrayMechanicsChanged,
        Qt::UniqueConnection);
    connect(mainArray, &MainArrayController::MuteChanged, self, &TopViewWidget::OnSourceGroupMuteChanged,
        Qt::UniqueConnection);
}

// Point-source groups also report their own selection, which leads to a repaint without a new
// layout.
void TopViewWidget::ConnectSignals(PointSourceGroup* group) const
{
    auto* self = const_cast<TopViewWidget*>(this);
    connect(group, &SourceGroup_Abstract::SelectionChanged, self, &TopViewWidget::OnPointSourceGroupSelectionChanged,
        Qt::UniqueConnection);
    connect(group, &SourceGroup_Abstract::MechanicsChanged, self, &TopViewWidget::OnPointSourceGroupMechanicsChanged,
        Qt::UniqueConnection);
    connect(group, &PointSourceGroup::MuteStateChanged, self, &TopViewWidget::OnSourceGroupMuteChanged,
        Qt::UniqueConnection);
}

void TopViewWidget::ConnectSignals(SubArray* subArray) const
{
    connect(subArray, &SubArray::MuteChanged, const_cast<TopViewWidget*>(this),
        &TopViewWidget::OnSourceGroupMuteChanged, Qt::UniqueConnection);
}

// The layout comes first, so that the paint scheduled by the updates shows the new region. Both
// widgets are updated because the frame line is painted here and the plan by the diagram.
void TopViewWidget::Relayout()
{
    if (!m_diagram)
        return;
    m_diagram->CalculateLayout();
    m_diagram->update();
    update();
}

// Differs from QWidget::update() by more than its capital letter: this one also calculates the
// layout again.
void TopViewWidget::Update()
{
    Relayout();
}

// Repaints diagram and frame line with the layout as it stands.
void TopViewWidget::UpdateDiagram()
{
    if (m_diagram)
        m_diagram->update();
    update();
}

// Places the diagram inside this widget and leaves the widget's own geometry alone. It has to be
// moved before the layout, which is fitted to its size. The next resize event stretches it over
// the whole widget again.
void TopViewWidget::SetGeometry(const QRect& rect)
{
    if (m_diagram)
        m_diagram->setGeometry(rect);
    Relayout();
}

QColor TopViewWidget::DiagramBackgroundColor() const
{
    return m_diagram ? m_diagram->BackgroundColor() : QColor();
}

void TopViewWidget::SetDiagramBackgroundColor(const QColor& color)
{
    if (m_diagram)
        m_diagram->SetBackgroundColor(color);
}

QColor TopViewWidget::DiagramFrameColor() const
{
    return m_frameColor;
}

// Stores the colour without a repaint, so it shows with the next paint. A later change between day
// and night overwrites it.
void TopViewWidget::SetDiagramFrameColor(const QColor& color)
{
    m_frameColor = color;
}

QColor TopViewWidget::ScaleColor() const
{
    return m_scaleColor;
}

void TopViewWidget::SetScaleColor(const QColor& color)
{
    m_scaleColor = color;
}

bool TopViewWidget::ShowGrid() const
{
    return m_diagram && m_diagram->ShowGrid();
}

void TopViewWidget::SetShowGrid(bool show)
{
    if (m_diagram)
        m_diagram->SetShowGrid(show);
}

bool TopViewWidget::PrintMode() const
{
    return m_diagram && m_diagram->PrintMode();
}

void TopViewWidget::SetPrintMode(bool on, QPainter* painter)
{
    if (m_diagram)
        m_diagram->SetPrintMode(on, painter);
}

// A property setter takes one value, so there is no painter to pass on. To print into a painter,
// call SetPrintMode with it.
void TopViewWidget::SetPrintModeProperty(bool on)
{
    SetPrintMode(on, nullptr);
}

void TopViewWidget::ShowArrivalTimesTestPoint(bool show)
{
    if (m_diagram)
        m_diagram->ShowArrivalTimesTestPoint(show);
}

void TopViewWidget::SetArrivalTimesTestPointModeEnabled(bool enabled)
{
    if (m_diagram)
        m_diagram->SetArrivalTimesTestPointModeEnabled(enabled);
}

// Hides the render overloads of QWidget; with a painter and a QRectF this one is called.
void TopViewWidget::render(QPainter* painter, const QRectF& target)
{
    if (!painter || !m_diagram)
        return;
    PlanViewFrame::Print(painter, target, m_frameColor, m_scaleColor, m_diagram);
}

void TopViewWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
    update();
}

void TopViewWidget::OnSourcesSelected()
{
    Relayout();
}

void TopViewWidget::OnRoomSettingsChanged()
{
    Relayout();
}

// Serves both a change in an array's mechanics and an added next array. The bodies must go before
// the repaint, or the plan would be drawn from the ones built before the change. No new layout is
// calculated.
void TopViewWidget::OnMainArrayMechanicsChanged()
{
    if (!m_diagram)
        return;
    m_diagram->InvalidateRiggingBodies();
    m_diagram->update();
}

// Does nothing while no project is open. May be called repeatedly, since the connections it makes
// are unique.
void TopViewWidget::ConnectGroupSignals() const
{
    Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
    {
        for (const QSharedPointer<MainArrayController>& array : groups->GetMainArrays(true))
            ConnectSignals(array.data());
        for (const QSharedPointer<PointSourceGroup>& group : groups->GetPointSourceGroups(true))
            ConnectSignals(group.data());
        for (const QSharedPointer<SubArray>& subArray : groups->GetSubArrays(true))
            ConnectSignals(subArray.data());
    }
}

// The project may hold other groups after a reset, so they are connected anew and the bodies of
// the earlier ones dropped before the layout is calculated.
void TopViewWidget::OnApplicationReset()
{
    ConnectGroupSignals();
    if (m_diagram)
        m_diagram->InvalidateRiggingBodies();
    Relayout();
}

void TopViewWidget::OnPointSourceGroupSelectionChanged()
{
    UpdateDiagram();
}

void TopViewWidget::OnPointSourceGroupMechanicsChanged()
{
    Relayout();
}

// Muting moves nothing, so neither the layout nor the frame line is touched.
void TopViewWidget::OnSourceGroupMuteChanged()
{
    if (m_diagram)
        m_diagram->update();
}

void TopViewWidget::OnSourceGroupAdded(QSharedPointer<SourceGroup_Abstract> sourceGroup)
{
    if (!sourceGroup)
        return;
    if (m_diagram)
        m_diagram->InvalidateRiggingBodies();
    // The type picks the ConnectSignals overload, and with it the signals followed: a sub array,
    // for example, is followed for its mute changes alone. Other types get no connection, though
    // the bodies have been dropped for them too.
    switch (sourceGroup->GetType())
    {
    case Trevalo::SourceGroupMainArray:
        ConnectSignals(qobject_cast<MainArrayController*>(sourceGroup.data()));
        break;
    case Trevalo::SourceGroupPointSource:
        ConnectSignals(qobject_cast<PointSourceGroup*>(sourceGroup.data()));
        break;
    case Trevalo::SourceGroupSubArray:
        ConnectSignals(qobject_cast<SubArray*>(sourceGroup.data()));
        break;
    default:
        break;
    }
}

void TopViewWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    if (!m_diagram)
        return;
    PlanViewFrame::PaintFrameLine(this, m_diagram, m_frameColor);
}

// The diagram fills the widget: at 800 by 600 pixels it gets the rectangle 0, 0, 800, 600. It must
// have this size before Relayout fits the region to it.
void TopViewWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_diagram)
        return;
    m_diagram->setGeometry(0, 0, width(), height());
    Relayout();
}
