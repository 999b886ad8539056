/*
 * Lays out and paints a framed diagram with scales along its edges, on screen and in print.
 * Signals from the application, the source groups manager and the main arrays end in Relayout(),
 * which computes the shown rectangle and the grid steps, hands them to the child diagram and
 * schedules a repaint of both widgets. paintEvent() and render() then build the scales from the
 * same stored values, so scales and drawing agree as long as a change of the array or the size is
 * followed by Relayout(). A change of day mode needs a repaint and no new layout.
 */
#include "SourceGroups/UI/ArrayViewWidget.h"

#include "Application/Controller/Application.h"
#include "Application/Controller/Preferences.h"
#include "Common/Controller/Project_Interface.h"
#include "Mechanics/Data/RiggingObject_Interface.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/UI/ArrayViewDiagramWidget.h"
#include "SourceGroups/UI/DiagramFrame.h"
#include "Utility/UI/UiUtilities.h"

#include <QPainter>
#include <QResizeEvent>

// The diagram is created as a child of this widget, so Qt deletes it with its parent. No array is
// connected here: OnMainArrayAdded() does that for an array announced later and
// OnApplicationReset() for those present after a reset.
ArrayViewWidget::ArrayViewWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application), m_diagram(new ArrayViewDiagramWidget(application, this))
{
    SetDiagramColors(DiagramFrame::IsDayMode(m_application));
    // The reset signal is declared on Application, not reached through the interface pointer, so
    // the cast is needed. With a null pointer or another implementation it yields null and the
    // connection is left out.
    if (auto* app = dynamic_cast<Application*>(m_application))
        connect(app, &Application::ApplicationReset, this, &ArrayViewWidget::OnApplicationReset);
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
    {
        connect(groups, &SourceGroupsManager::MainArrayAdded, this, &ArrayViewWidget::OnMainArrayAdded);
        connect(groups, &SourceGroupsManager::SourcesSelected, this, &ArrayViewWidget::OnSourcesSelected);
    }
    if (Preferences* preferences = m_application ? m_application->GetPreferences() : nullptr)
        connect(preferences, &Preferences::DayModeChanged, this, &ArrayViewWidget::OnDayModeChanged);
}

ArrayViewWidget::~ArrayViewWidget() = default;

void ArrayViewWidget::Update()
{
    Relayout();
}

void ArrayViewWidget::OnMainArrayChanged()
{
    Relayout();
}

void ArrayViewWidget::OnSourcesSelected()
{
    Relayout();
}

// A reset can leave arrays that were never announced through OnMainArrayAdded(), so the whole list
// is connected before the layout is computed anew.
void ArrayViewWidget::OnApplicationReset()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
    {
        for (const QSharedPointer<MainArrayController>& mainArray : groups->GetMainArrays(true))
            ConnectSignals(mainArray.data());
    }
    Relayout();
}

void ArrayViewWidget::OnMainArrayAdded(const QSharedPointer<MainArrayController>& pMainArray)
{
    ConnectSignals(pMainArray.data());
}

void ArrayViewWidget::ConnectSignals(MainArrayController* mainArray) const
{
    if (!mainArray)
        return;
    auto* self = const_cast<ArrayViewWidget*>(this);
    // The same array can arrive both through OnMainArrayAdded() and through a reset. Without
    // Qt::UniqueConnection each repeat would add a connection, and one change would run Relayout()
    // several times.
    connect(mainArray, &SourceGroup_Abstract::MechanicsChanged, self, &ArrayViewWidget::OnMainArrayChanged,
        Qt::UniqueConnection);
    connect(mainArray, &MainArrayController::FlyingFramePickpointsChanged, self, &ArrayViewWidget::OnMainArrayChanged,
        Qt::UniqueConnection);
    connect(mainArray, &SourceGroup_Abstract::SelectionChanged, self, &ArrayViewWidget::OnMainArrayChanged,
        Qt::UniqueConnection);
}

// Sets the stored colours without repainting, and replaces those given earlier through
// SetDiagramFrameColor() or SetScaleColor().
void ArrayViewWidget::SetDiagramColors(bool dayMode)
{
    m_frameColor = dayMode ? QColor(0, 0, 0) : QColor(125, 125, 125);
    m_scaleColor = dayMode ? QColor(0, 0, 0) : QColor(150, 150, 150);
}

void ArrayViewWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
    update();
}

// Results go to m_rect, m_gridX and m_gridY; the diagram learns of them in Relayout(). Without a
// selected array the rectangle stays at zero size.
void ArrayViewWidget::CalculateLayout()
{
    m_rect = QRectF(0.0, 0.0, 0.0, 0.0);
    const QSharedPointer<MainArrayController> mainArray = DiagramFrame::SelectedMainArray(m_application);
    if (mainArray)
    {
        const bool horizontal = mainArray->IsMountedHorizontally();
        const MainArray_Interface::RiggingList list = m_compressedModeSetup
            ? MainArray_Interface::RiggingListZeroDegrees
            : MainArray_Interface::RiggingListCurrent;
        // The first mapped point replaces the zero rectangle instead of being joined to it, so the
        // origin does not count as a point of the drawing. Mapped points (2, 1) and (5, 3) give x
        // from 2 to 5, not from 0 to 5.
        bool first = true;
        for (const QSharedPointer<QObject>& object : mainArray->GetRiggingObjects(list))
        {
            auto* element = qobject_cast<RiggingObject_Interface*>(object.data());
            if (!element || (!element->IsRiggingHardware() && !element->IsLoudspeaker()))
                continue;
            // The drawing's own transform, so that the rectangle holds what
            // is drawn in either mounting.
            for (const Point& point : horizontal ? element->GetTopView() : element->GetSideView())
            {
                const QPointF q = ArrayViewDiagramWidget::MapToDiagram(*mainArray, point);
                m_rect = first ? QRectF(q, QSizeF(0.0, 0.0)) : UiUtilities::BoundingRect(m_rect, q);
                first = false;
            }
        }
        // Margins around the outlines, with more room at the larger y edge when the array is not
        // mounted horizontally. There x 2 to 5 and y 1 to 3 become 1.9 to 5.1 and 0.9 to 3.6. An
        // array without a usable outline still gets a rectangle of 0.2 by 0.7, or 0.4 by 0.4 when
        // horizontal.
        if (horizontal)
            m_rect.adjust(-0.2, -0.2, 0.2, 0.2);
        else
            m_rect.adjust(-0.1, -0.1, 0.1, 0.6);
        // The result depends on the widget's size, which is why resizeEvent() has to run the
        // layout again.
        m_rect = DiagramFrame::FitToAspect(m_rect, QSizeF(width(), height()));
    }
    // Taken after the fit, so that the steps suit the extent that is shown and not the bare
    // outlines.
    m_gridX = UiUtilities::CalculateScale(m_rect.width());
    m_gridY = UiUtilities::CalculateScale(m_rect.height());
}

// CalculateLayout() must come first, since the diagram is given copies of its results. The scales
// belong to this widget and the drawing to the child, so both are updated.
void ArrayViewWidget::Relayout()
{
    CalculateLayout();
    m_diagram->SetRect(m_rect);
    m_diagram->SetGridX(m_gridX);
    m_diagram->SetGridY(m_gridY);
    m_diagram->update();
    update();
}

QColor ArrayViewWidget::DiagramBackgroundColor() const
{
    return m_diagram->BackgroundColor();
}

void ArrayViewWidget::SetDiagramBackgroundColor(const QColor& color)
{
    m_diagram->SetBackgroundColor(color);
}

QColor ArrayViewWidget::DiagramFrameColor() const
{
    return m_frameColor;
}

// The frame is painted here and the drawing by the child, so the colour is kept here and passed on
// as well.
void ArrayViewWidget::SetDiagramFrameColor(const QColor& color)
{
    m_frameColor = color;
    m_diagram->SetForegroundColor(color);
}

QColor ArrayViewWidget::ScaleColor() const
{
    return m_scaleColor;
}

void ArrayViewWidget::SetScaleColor(const QColor& color)
{
    m_scaleColor = color;
}

QColor ArrayViewWidget::PickpointColor() const
{
    return m_diagram->PickpointColor();
}

void ArrayViewWidget::SetPickpointColor(const QColor& color)
{
    m_diagram->SetPickpointColor(color);
}

QColor ArrayViewWidget::CenterOfGravityColor() const
{
    return m_diagram->CenterOfGravityColor();
}

void ArrayViewWidget::SetCenterOfGravityColor(const QColor& color)
{
    m_diagram->SetCenterOfGravityColor(color);
}

QColor ArrayViewWidget::SelectionColor() const
{
    return m_diagram->SelectionColor();
}

void ArrayViewWidget::SetSelectionColor(const QColor& color)
{
    m_diagram->SetSelectionColor(color);
}

QColor ArrayViewWidget::GetGrabLinkColor() const
{
    return m_diagram->GetGrabLinkColor();
}

void ArrayViewWidget::SetGrabLinkColor(const QColor& color)
{
    m_diagram->SetGrabLinkColor(color);
}

bool ArrayViewWidget::ShowGrid() const
{
    return m_diagram->ShowGrid();
}

void ArrayViewWidget::SetShowGrid(bool show)
{
    m_diagram->SetShowGrid(show);
}

// The flag is needed on both sides: here it picks the rigging list that is measured, and the
// diagram has its own copy. The rectangle is not refitted until the next layout, for example
// through Update().
void ArrayViewWidget::SetCompressedModeSetup(bool on)
{
    m_compressedModeSetup = on;
    m_diagram->SetCompressedModeSetup(on);
}

bool ArrayViewWidget::GetCompressedModeSetup() const
{
    return m_compressedModeSetup;
}

void ArrayViewWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // The units are read from the project at each paint, so a change of units needs a repaint but
    // no new layout.
    DiagramFrame::PaintScreen(painter, m_diagram->geometry(),
        DiagramFrame::RiggingScales(
            m_rect, m_gridX, m_gridY, m_frameColor, m_scaleColor, DiagramFrame::ProjectUnits(m_application)));
}

void ArrayViewWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // QRect includes both corner points. A widget of 400 by 300 gives the diagram x 45 to 384 and
    // y 20 to 294, thus 340 by 275 pixels, which leaves the border for the scales. The child is
    // placed before the layout is handed to it.
    m_diagram->setGeometry(QRect(QPoint(45, 20), QPoint(width() - 16, height() - 6)));
    Relayout();
}

// Prints with the rectangle and grid steps of the last layout and computes none of its own. The
// name hides the render() overloads of QWidget for calls through this class.
void ArrayViewWidget::render(QPainter* painter, const QRectF& target)
{
    if (!painter)
        return;
    // The width comes from the target device and goes to both the diagram and the frame, so their
    // lines match in print.
    const int penWidth = DiagramFrame::PrintPenWidth(painter->device());
    m_diagram->SetPenWidth(penWidth);
    DiagramFrame::PaintPrint(*painter, target,
        DiagramFrame::RiggingScales(
            m_rect, m_gridX, m_gridY, m_frameColor, m_scaleColor, DiagramFrame::ProjectUnits(m_application)),
        penWidth, m_diagram);
}
