/*
 * Keeps a plan view of one main array in step with the selection and paints the scales around it.
 * A selection signal or an application reset ends in SetMainArray, which swaps the watched array
 * and calls Relayout. Relayout works out the shown range and the two grid steps and hands them to
 * the child diagram, so the scales painted here and the drawing inside share one range. Mechanics,
 * day mode and size changes take the same path. Screen and print build their scales from the same
 * stored values.
 */
#include "SourceGroups/UI/RequiredSpaceWidget.h"

#include "Application/Controller/Application.h"
#include "Application/Controller/Preferences.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Mechanics/Data/RiggingObject_Interface.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/UI/DiagramFrame.h"
#include "SourceGroups/UI/RequiredSpaceDiagramWidget.h"
#include "Utility/UI/UiUtilities.h"

#include <QPainter>
#include <QResizeEvent>

// A null application skips each connection below, as does a missing project, manager or
// preferences object. No array is picked up here; a selection signal, a reset or a direct call
// brings the first one. The diagram is a child of this widget, so Qt deletes it.
RequiredSpaceWidget::RequiredSpaceWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application), m_diagram(new RequiredSpaceDiagramWidget(application, this))
{
    SetDiagramColors(DiagramFrame::IsDayMode(m_application));
    // ApplicationReset belongs to the concrete Application, hence the cast; another implementation
    // of the interface goes without that signal.
    if (auto* app = dynamic_cast<Application*>(m_application))
        connect(app, &Application::ApplicationReset, this, &RequiredSpaceWidget::OnApplicationReset);
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
        connect(groups, &SourceGroupsManager::SourcesSelected, this, &RequiredSpaceWidget::OnSourcesSelected);
    if (Preferences* preferences = m_application ? m_application->GetPreferences() : nullptr)
        connect(preferences, &Preferences::DayModeChanged, this, &RequiredSpaceWidget::OnDayModeChanged);
}

RequiredSpaceWidget::~RequiredSpaceWidget() = default;

void RequiredSpaceWidget::Update()
{
    Relayout();
}

// Only stores the two colours and overwrites any set through the properties; the repaint is up to
// the caller, as OnDayModeChanged does with Relayout.
void RequiredSpaceWidget::SetDiagramColors(bool dayMode)
{
    m_frameColor = dayMode ? QColor(0, 0, 0) : QColor(125, 125, 125);
    m_scaleColor = dayMode ? QColor(0, 0, 0) : QColor(150, 150, 150);
}

void RequiredSpaceWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
    Relayout();
}

void RequiredSpaceWidget::OnSourcesSelected(const QList<QSharedPointer<SourceGroup_Abstract>>& selectedSources)
{
    // Of several selected groups only the first counts. An empty list passes a null pointer on,
    // which clears the plan.
    SelectSource(selectedSources.isEmpty() ? QSharedPointer<SourceGroup_Abstract>() : selectedSources.first());
}

void RequiredSpaceWidget::OnApplicationReset()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr;
    // A missing application, project or manager gives a null group, so the array held from before
    // the reset is let go.
    SelectSource(groups ? groups->GetSelectedSource() : QSharedPointer<SourceGroup_Abstract>());
}

void RequiredSpaceWidget::OnMechanicsChanged()
{
    Relayout();
}

void RequiredSpaceWidget::SelectSource(QSharedPointer<SourceGroup_Abstract> group)
{
    // A group of another type counts as no selection: it empties the plan instead of leaving the
    // former array in it.
    if (!group || group->GetType() != Trevalo::SourceGroupMainArray)
        SetMainArray(QSharedPointer<MainArrayController>());
    else
        SetMainArray(group.objectCast<MainArrayController>());
}

void RequiredSpaceWidget::SetMainArray(QSharedPointer<MainArrayController> mainArray)
{
    // The same array again needs no work, since its changes already arrive through
    // MechanicsChanged. Null never takes this exit, so clearing an empty plan still lays it out
    // anew.
    if (mainArray && mainArray == m_mainArray)
        return;
    // The old array has to be disconnected while m_mainArray still points to it; otherwise its
    // later changes would go on triggering layouts of a plan that shows another array.
    if (m_mainArray)
        disconnect(m_mainArray.data(), &SourceGroup_Abstract::MechanicsChanged, this,
            &RequiredSpaceWidget::OnMechanicsChanged);
    m_mainArray = mainArray;
    if (m_mainArray)
        connect(m_mainArray.data(), &SourceGroup_Abstract::MechanicsChanged, this,
            &RequiredSpaceWidget::OnMechanicsChanged);
    m_diagram->SetMainArray(m_mainArray);
    Relayout();
}

void RequiredSpaceWidget::CalculateLayout()
{
    m_rect = QRectF(0.0, 0.0, 0.0, 0.0);
    if (m_mainArray)
    {
        const Point origin = m_mainArray->GetOrigin();
        // The rectangle starts empty at the array's origin, not at 0,0, so a distant array does
        // not drag the centre into view. With the origin at x = 5 and points from 4.5 to 6, the
        // width is 1.5, not 6.
        m_rect = QRectF(origin.x(), origin.y(), 0.0, 0.0);
        auto include = [this](const QList<Point>& points) {
            // A plan drops the height: only x and y of each point widen the rectangle.
            for (const Point& point : points)
                m_rect = UiUtilities::BoundingRect(m_rect, QPointF(point.x(), point.y()));
        };
        for (const QSharedPointer<QObject>& object :
            m_mainArray->GetRiggingObjects(MainArray_Interface::RiggingListCurrent))
        {
            auto* element = qobject_cast<RiggingObject_Interface*>(object.data());
            if (!element)
                continue;
            // Hardware adds its top view, a cabinet the points of its 3D view, of which x and y
            // alone are used. Objects that are neither add nothing.
            if (element->IsRiggingHardware())
                include(element->GetTopView());
            else if (element->IsLoudspeaker())
                include(element->Get3dView());
        }
        // Outriggers count only for a cart stack, and at their maximum size, so the plan has room
        // for them.
        if (m_mainArray->GetMounting() == Trevalo::MountingStackedCart)
            include(m_mainArray->GetOutriggersBoundaryMaxSizePoints());
    }
    // The negated comparisons also catch NaN. No array, or points on one line along an axis, leave
    // a side at zero and give a 2.2 by 2.2 range about 0,0. Otherwise each side gets a margin of
    // 0.1: 1.0 by 2.0 becomes 1.2 by 2.2.
    if (!(m_rect.width() > 0.0) || !(m_rect.height() > 0.0))
        m_rect = QRectF(-1.1, -1.1, 2.2, 2.2);
    else
        m_rect.adjust(-0.1, -0.1, 0.1, 0.1);
    // The margin comes before the fit and the grid steps after it, because the fit can change the
    // width and height from which the steps are taken.
    m_rect = DiagramFrame::FitToAspect(m_rect, QSizeF(width(), height()));
    m_gridX = UiUtilities::CalculateScale(m_rect.width());
    m_gridY = UiUtilities::CalculateScale(m_rect.height());
}

void RequiredSpaceWidget::Relayout()
{
    // The range must be worked out first, as the setters below pass its results on. Both widgets
    // are repainted because the scales lie outside the child's area.
    CalculateLayout();
    m_diagram->SetRect(m_rect);
    m_diagram->SetGridX(m_gridX);
    m_diagram->SetGridY(m_gridY);
    m_diagram->update();
    update();
}

QColor RequiredSpaceWidget::DiagramBackgroundColor() const
{
    return m_diagram->BackgroundColor();
}

void RequiredSpaceWidget::SetDiagramBackgroundColor(const QColor& color)
{
    m_diagram->SetBackgroundColor(color);
}

QColor RequiredSpaceWidget::DiagramFrameColor() const
{
    return m_frameColor;
}

void RequiredSpaceWidget::SetDiagramFrameColor(const QColor& color)
{
    // The frame colour has two holders: the copy here serves the scales, the diagram's foreground
    // the drawing inside.
    m_frameColor = color;
    m_diagram->SetForegroundColor(color);
}

QColor RequiredSpaceWidget::ScaleColor() const
{
    return m_scaleColor;
}

void RequiredSpaceWidget::SetScaleColor(const QColor& color)
{
    m_scaleColor = color;
}

QColor RequiredSpaceWidget::ForemostCabinetColor() const
{
    return m_diagram->ForemostCabinetColor();
}

void RequiredSpaceWidget::SetForemostCabinetColor(const QColor& color)
{
    m_diagram->SetForemostCabinetColor(color);
}

QColor RequiredSpaceWidget::LastCabinetColor() const
{
    return m_diagram->LastCabinetColor();
}

void RequiredSpaceWidget::SetLastCabinetColor(const QColor& color)
{
    m_diagram->SetLastCabinetColor(color);
}

QColor RequiredSpaceWidget::LastFrameColor() const
{
    return m_diagram->LastFrameColor();
}

void RequiredSpaceWidget::SetLastFrameColor(const QColor& color)
{
    m_diagram->SetLastFrameColor(color);
}

bool RequiredSpaceWidget::ShowGrid() const
{
    return m_diagram->ShowGrid();
}

void RequiredSpaceWidget::SetShowGrid(bool show)
{
    m_diagram->SetShowGrid(show);
}

namespace
{
DiagramFrame::Scales PlanScales(const QRectF& rect, double gridX, double gridY, const QColor& frame,
    const QColor& scale, Units::MeasuringUnits units)
{
    // Both paintEvent and render take their scales from here, so screen and paper differ only in
    // the painting call. The rigging defaults come first, then the label and frame widths of this
    // plan replace theirs.
    DiagramFrame::Scales scales = DiagramFrame::RiggingScales(rect, gridX, gridY, frame, scale, units);
    scales.labelWidthY = 40;
    scales.printFrameLeft = 0.12;
    scales.printLabelWidthY = 0.1;
    return scales;
}
} // namespace

void RequiredSpaceWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    DiagramFrame::PaintScreen(painter, m_diagram->geometry(),
        PlanScales(m_rect, m_gridX, m_gridY, m_frameColor, m_scaleColor, DiagramFrame::ProjectUnits(m_application)));
}

void RequiredSpaceWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // QRect takes both corners as inclusive. In a widget of 400 by 300 the diagram runs from 45,20
    // to 389,287, which is 345 by 268 pixels and leaves 10 free on the right and 12 below. The
    // left strip holds the 40 wide labels of the Y scale.
    m_diagram->setGeometry(QRect(QPoint(45, 20), QPoint(width() - 11, height() - 13)));
    Relayout();
}

// Hides the render functions of QWidget, which are not virtual: a call through a QWidget pointer
// does not come here.
void RequiredSpaceWidget::render(QPainter* painter, const QRectF& target)
{
    if (!painter)
        return;
    // The pen width follows the device being printed on, and the diagram has to know it before
    // PaintPrint draws it.
    const int penWidth = DiagramFrame::PrintPenWidth(painter->device());
    m_diagram->SetPenWidth(penWidth);
    DiagramFrame::PaintPrint(*painter, target,
        PlanScales(m_rect, m_gridX, m_gridY, m_frameColor, m_scaleColor, DiagramFrame::ProjectUnits(m_application)),
        penWidth, m_diagram);
}
