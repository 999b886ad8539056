/*
 * Shows the flying hardware of the selected main array in side view: this widget works out the
 * visible rectangle and the grid steps, a child diagram draws inside them, and the scales around
 * the child are painted here. Changes to the array, the selection or the widget's size end in
 * Relayout, which recomputes m_rect, m_gridX and m_gridY and passes them to the child. Painting
 * and printing compute no layout of their own and read those three members, so they show the state
 * of the last Relayout.
 */
#include "SourceGroups/UI/FlyingHardwareDetailsWidget.h"

#include "Application/Controller/Application.h"
#include "Application/Controller/Preferences.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/UI/FlyingHardwareDetailsDiagramWidget.h"
#include "SourceGroups/UI/DiagramFrame.h"
#include "Utility/UI/UiUtilities.h"

#include <QPainter>
#include <QResizeEvent>

FlyingHardwareDetailsWidget::FlyingHardwareDetailsWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application), m_diagram(new FlyingHardwareDetailsDiagramWidget(application, this))
{
    SetDiagramColors(DiagramFrame::IsDayMode(m_application));
    // The reset signal is declared by Application, not by the interface held here, hence the cast;
    // for another implementation, or null, the cast yields null and the connection is left out.
    if (auto* app = dynamic_cast<Application*>(m_application))
        connect(app, &Application::ApplicationReset, this, &FlyingHardwareDetailsWidget::OnApplicationReset);
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
    {
        // Only the manager is connected here. The signals of the single arrays are connected in
        // OnMainArrayAdded and OnApplicationReset.
        connect(groups, &SourceGroupsManager::MainArrayAdded, this, &FlyingHardwareDetailsWidget::OnMainArrayAdded);
        connect(groups, &SourceGroupsManager::SourcesSelected, this, &FlyingHardwareDetailsWidget::OnSourcesSelected);
    }
    if (Preferences* preferences = m_application ? m_application->GetPreferences() : nullptr)
        connect(preferences, &Preferences::DayModeChanged, this, &FlyingHardwareDetailsWidget::OnDayModeChanged);
}

FlyingHardwareDetailsWidget::~FlyingHardwareDetailsWidget() = default;

void FlyingHardwareDetailsWidget::Update()
{
    Relayout();
}

void FlyingHardwareDetailsWidget::OnMainArrayChanged()
{
    Relayout();
}

void FlyingHardwareDetailsWidget::OnSourcesSelected()
{
    Relayout();
}

void FlyingHardwareDetailsWidget::OnApplicationReset()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
    {
        for (const QSharedPointer<MainArrayController>& mainArray : groups->GetMainArrays(true))
            ConnectSignals(mainArray.data());
    }
    // Runs even when there is no project, so that a diagram of the former state gives way to an
    // empty layout.
    Relayout();
}

void FlyingHardwareDetailsWidget::OnMainArrayAdded(const QSharedPointer<MainArrayController>& pMainArray)
{
    ConnectSignals(pMainArray.data());
}

void FlyingHardwareDetailsWidget::ConnectSignals(MainArrayController* mainArray) const
{
    if (!mainArray)
        return;
    auto* self = const_cast<FlyingHardwareDetailsWidget*>(this);
    // Qt::UniqueConnection refuses a second identical connection. An array that was connected when
    // it was added and is met again on a reset therefore still triggers one Relayout per signal.
    // It works for member function slots, not for lambdas.
    connect(mainArray, &SourceGroup_Abstract::MechanicsChanged, self, &FlyingHardwareDetailsWidget::OnMainArrayChanged,
        Qt::UniqueConnection);
    connect(mainArray, &MainArrayController::FlyingFramePickpointsChanged, self,
        &FlyingHardwareDetailsWidget::OnMainArrayChanged, Qt::UniqueConnection);
    connect(mainArray, &SourceGroup_Abstract::SelectionChanged, self, &FlyingHardwareDetailsWidget::OnMainArrayChanged,
        Qt::UniqueConnection);
}

void FlyingHardwareDetailsWidget::SetDiagramColors(bool dayMode)
{
    m_frameColor = dayMode ? QColor(0, 0, 0) : QColor(125, 125, 125);
    m_scaleColor = dayMode ? QColor(0, 0, 0) : QColor(150, 150, 150);
}

void FlyingHardwareDetailsWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
    // Colours do not affect the geometry, so a repaint is enough and the layout stays.
    update();
}

// Sets m_rect and the grid steps from the outline of the hardware, or of a cabinet for some
// stacked arrays. Without a selected array the rectangle stays empty and the steps are derived
// from a size of zero.
void FlyingHardwareDetailsWidget::CalculateLayout()
{
    m_rect = QRectF(0.0, 0.0, 0.0, 0.0);
    QSharedPointer<MainArrayController> mainArray = DiagramFrame::SelectedMainArray(m_application);
    if (mainArray)
    {
        const bool stacked = mainArray->IsStacked();
        bool usedWhenStacked = false;
        QList<Point> points;
        if (RiggingHardware* hardware = m_diagram->FindRelevantRiggingHardware(mainArray, stacked, usedWhenStacked))
            points = hardware->GetSideView();
        // A stacked array that does not use the hardware is framed by the cabinet mounted to it.
        // The cabinet's points replace those of the hardware; if there is no such cabinet, the
        // hardware's points stay.
        if (stacked && !usedWhenStacked)
        {
            if (Loudspeaker* cabinet = m_diagram->GetLoudspeakerMountedToRiggingHardware(mainArray))
                points = cabinet->GetSideView();
        }
        const Point origin = mainArray->GetOrigin();
        for (int i = 0; i < points.size(); ++i)
        {
            // Horizontal position is taken relative to the array's origin and turned back by its
            // horizontal angle, while the height stays absolute. With angle 0 and origin (2, 1,
            // 5), the point (3, 1, 6) becomes (1, 6).
            Point relative = points.at(i) - origin;
            relative.RotateZ(-mainArray->GetHorizontalAngle());
            const QPointF q(relative.x(), points.at(i).z());
            // The first point starts the rectangle. Growing it from the initial zero rectangle
            // would always pull (0, 0) into view.
            m_rect = i == 0 ? QRectF(q, QSizeF(0.0, 0.0)) : UiUtilities::BoundingRect(m_rect, q);
        }
        const double above =
            stacked ? 0.2 : (mainArray->GetMounting() == Trevalo::MountingFlownHorizontal ? 0.35 : 0.7);
        // The added height includes the 0.1 by which the lower edge moved down. With 0.7, an
        // outline from 8.0 to 8.5 gives 7.9 to 9.1, which leaves 0.6 above it.
        m_rect = QRectF(m_rect.x() - 0.1, m_rect.y() - 0.1, m_rect.width() + 0.2, m_rect.height() + above);
        // The result depends on the widget's size, which is why resizeEvent has to run Relayout.
        m_rect = DiagramFrame::FitToAspect(m_rect, QSizeF(width(), height()));
    }
    m_gridX = UiUtilities::CalculateScale(m_rect.width());
    m_gridY = UiUtilities::CalculateScale(m_rect.height());
}

void FlyingHardwareDetailsWidget::Relayout()
{
    // Must come first, as the setters below hand its results to the child. Both widgets are then
    // repainted, because the scales lie outside the child.
    CalculateLayout();
    m_diagram->SetRect(m_rect);
    m_diagram->SetGridX(m_gridX);
    m_diagram->SetGridY(m_gridY);
    m_diagram->update();
    update();
}

QColor FlyingHardwareDetailsWidget::DiagramBackgroundColor() const
{
    return m_diagram->BackgroundColor();
}

void FlyingHardwareDetailsWidget::SetDiagramBackgroundColor(const QColor& color)
{
    m_diagram->SetBackgroundColor(color);
}

QColor FlyingHardwareDetailsWidget::DiagramFrameColor() const
{
    return m_frameColor;
}

void FlyingHardwareDetailsWidget::SetDiagramFrameColor(const QColor& color)
{
    // Kept here for the scales and also passed on, since the child draws with its own foreground
    // colour.
    m_frameColor = color;
    m_diagram->SetForegroundColor(color);
}

QColor FlyingHardwareDetailsWidget::ScaleColor() const
{
    return m_scaleColor;
}

void FlyingHardwareDetailsWidget::SetScaleColor(const QColor& color)
{
    m_scaleColor = color;
}

QColor FlyingHardwareDetailsWidget::PickpointColor() const
{
    return m_diagram->PickpointColor();
}

void FlyingHardwareDetailsWidget::SetPickpointColor(const QColor& color)
{
    m_diagram->SetPickpointColor(color);
}

QColor FlyingHardwareDetailsWidget::CenterOfGravityColor() const
{
    return m_diagram->CenterOfGravityColor();
}

void FlyingHardwareDetailsWidget::SetCenterOfGravityColor(const QColor& color)
{
    m_diagram->SetCenterOfGravityColor(color);
}

QColor FlyingHardwareDetailsWidget::GetGrabLinkColor() const
{
    return m_diagram->GetGrabLinkColor();
}

void FlyingHardwareDetailsWidget::SetGrabLinkColor(const QColor& color)
{
    m_diagram->SetGrabLinkColor(color);
}

bool FlyingHardwareDetailsWidget::ShowGrid() const
{
    return m_diagram->ShowGrid();
}

void FlyingHardwareDetailsWidget::SetShowGrid(bool show)
{
    m_diagram->SetShowGrid(show);
}

void FlyingHardwareDetailsWidget::SetCompressedModeSetup(bool on)
{
    m_compressedModeSetup = on;
    m_diagram->SetCompressedModeSetup(on);
}

bool FlyingHardwareDetailsWidget::GetCompressedModeSetup() const
{
    return m_compressedModeSetup;
}

void FlyingHardwareDetailsWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    DiagramFrame::PaintScreen(painter, m_diagram->geometry(),
        DiagramFrame::RiggingScales(
            m_rect, m_gridX, m_gridY, m_frameColor, m_scaleColor, DiagramFrame::ProjectUnits(m_application)));
}

void FlyingHardwareDetailsWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Leaves room for the scales. The corners are inclusive: a widget of 400 by 300 gets a diagram
    // from (45, 20) to (384, 294), that is 340 by 275 pixels.
    m_diagram->setGeometry(QRect(QPoint(45, 20), QPoint(width() - 16, height() - 6)));
    Relayout();
}

void FlyingHardwareDetailsWidget::render(QPainter* painter, const QRectF& target)
{
    if (!painter)
        return;
    const int penWidth = DiagramFrame::PrintPenWidth(painter->device());
    // Set before PaintPrint, so that the child draws with the same pen width as the scales on the
    // print device.
    m_diagram->SetPenWidth(penWidth);
    DiagramFrame::PaintPrint(*painter, target,
        DiagramFrame::RiggingScales(
            m_rect, m_gridX, m_gridY, m_frameColor, m_scaleColor, DiagramFrame::ProjectUnits(m_application)),
        penWidth, m_diagram);
}
