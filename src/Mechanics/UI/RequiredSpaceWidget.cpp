/*
 * Follows the selection of sources and keeps the plan diagram fitted to the selected main array.
 * Selection changes and application resets both go through SelectSource to SetMainArray, which
 * swaps the connection to the array's mechanics, passes the array on to the diagram and lays the
 * view out again. CalculateLayout then computes the shown rectangle and the grid steps in m_rect,
 * m_gridX and m_gridY, which MakeScales hands to the scales. The cabinet and frame colours are
 * kept by the diagram alone.
 */
#include "Mechanics/UI/RequiredSpaceWidget.h"

#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Mechanics/Data/RiggingObject_Interface.h"
#include "Mechanics/UI/RequiredSpaceDiagramWidget.h"
#include "SharedViews/UI/DiagramFrame.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "Utility/Data/RectGeometry.h"
#include "Utility/UI/UiUtilities.h"
#include "Utility/Controller/ToolkitSettings.h"

// Either connection is skipped when the application, its project or the manager is absent. No
// source is taken over here: the widget stays without an array until a selection or a reset
// arrives, or SetMainArray is called.
RequiredSpaceWidget::RequiredSpaceWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : DiagramHostWidget(application, parent, QMargins(45, 20, 10, 12)),
      m_diagram(new RequiredSpaceDiagramWidget(application, this))
{
    SetDiagram(m_diagram);
    if (ApplicationSignals* app = m_application ? m_application->GetSignals() : nullptr)
        connect(app, &ApplicationSignals::ApplicationReset, this, &RequiredSpaceWidget::OnApplicationReset);
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr)
        connect(groups, &SourceGroupsManager::SourcesSelected, this, &RequiredSpaceWidget::OnSourcesSelected);
}

RequiredSpaceWidget::~RequiredSpaceWidget() = default;

void RequiredSpaceWidget::Update()
{
    Relayout();
}

void RequiredSpaceWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
    Relayout();
}

void RequiredSpaceWidget::OnSourcesSelected(const QList<QSharedPointer<SourceGroup_Abstract>>& selectedSources)
{
    SelectSource(selectedSources.isEmpty() ? QSharedPointer<SourceGroup_Abstract>() : selectedSources.first());
}

void RequiredSpaceWidget::OnApplicationReset()
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    SourceGroupsManager* groups = project ? project->GetSourceGroupsManager() : nullptr;
    SelectSource(groups ? groups->GetSelectedSource() : QSharedPointer<SourceGroup_Abstract>());
}

void RequiredSpaceWidget::OnMechanicsChanged()
{
    Relayout();
}

// Anything but a main array clears the view, so selecting a point source does not leave the former
// array standing.
void RequiredSpaceWidget::SelectSource(QSharedPointer<SourceGroup_Abstract> group)
{
    if (!group || group->GetType() != Trevalo::SourceGroupMainArray)
        SetMainArray(QSharedPointer<MainArrayController>());
    else
        SetMainArray(group.objectCast<MainArrayController>());
}

void RequiredSpaceWidget::SetMainArray(QSharedPointer<MainArrayController> mainArray)
{
    // The same array again is ignored, which also keeps its signal from being connected twice. An
    // empty pointer always passes, so clearing lays the view out even when nothing was shown.
    if (mainArray && mainArray == m_mainArray)
        return;
    // This must happen while m_mainArray still holds the old array; otherwise the old array's
    // changes would go on triggering layouts.
    if (m_mainArray)
        disconnect(m_mainArray.data(), &SourceGroup_Abstract::MechanicsChanged, this,
            &RequiredSpaceWidget::OnMechanicsChanged);
    m_mainArray = mainArray;
    if (m_mainArray)
        connect(m_mainArray.data(), &SourceGroup_Abstract::MechanicsChanged, this,
            &RequiredSpaceWidget::OnMechanicsChanged);
    // The diagram gets the array before the layout, so that both work on the same one.
    m_diagram->SetMainArray(m_mainArray);
    Relayout();
}

// Bounds the plan positions of hardware, cabinets and, on a cart, the outriggers. Points spanning
// x from -1 to 3 and y from 0 to 2 give a rectangle of 4 by 2, with the margin 4.2 by 2.2, before
// it is fitted to the widget's proportions.
void RequiredSpaceWidget::CalculateLayout()
{
    m_rect = QRectF(0.0, 0.0, 0.0, 0.0);
    if (m_mainArray)
    {
        const Point origin = m_mainArray->GetOrigin();
        // Starting at the array's origin keeps that point in view, even where the rigging lies to
        // one side of it.
        m_rect = QRectF(origin.x(), origin.y(), 0.0, 0.0);
        auto include = [this](const QList<Point>& points) {
            for (const Point& point : points)
                m_rect = RectGeometry::BoundingRect(m_rect, QPointF(point.x(), point.y()));
        };
        for (const QSharedPointer<QObject>& object :
            m_mainArray->GetRiggingObjects(MainArray_Interface::RiggingListCurrent))
        {
            auto* element = qobject_cast<RiggingObject_Interface*>(object.data());
            if (!element)
                continue;
            if (element->IsRiggingHardware())
                include(element->GetTopView());
            else if (element->IsLoudspeaker())
                include(element->Get3dView());
        }
        if (m_mainArray->GetMounting() == Trevalo::MountingStackedCart)
            include(m_mainArray->GetOutriggersBoundaryMaxSizePoints());
    }
    // A rectangle without extent cannot be scaled, so a default of 2.2 m around zero takes its
    // place. The negated comparisons also catch a width or height that is not a number.
    if (!(m_rect.width() > 0.0) || !(m_rect.height() > 0.0))
        m_rect = QRectF(-1.1, -1.1, 2.2, 2.2);
    else
        m_rect.adjust(-0.1, -0.1, 0.1, 0.1);
    // The fit can change both sides, so the grid steps are computed only from its result.
    m_rect = DiagramFrame::FitToAspect(m_rect, QSizeF(width(), height()));
    m_gridX = UiUtilities::CalculateScale(m_rect.width());
    m_gridY = UiUtilities::CalculateScale(m_rect.height());
}

void RequiredSpaceWidget::OnDiagramForegroundChanged(const QColor& color)
{
    m_diagram->SetForegroundColor(color);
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

DiagramFrame::Scales RequiredSpaceWidget::MakeScales() const
{
    DiagramFrame::Scales scales = DiagramFrame::RiggingScales(
        m_rect, m_gridX, m_gridY, m_frameColor, m_scaleColor, ToolkitSettings::Current().GetMeasuringUnits());
    // The labels stay narrower than the room left of the frame: 40 against the left margin of 45
    // set in the constructor, and in print 0.1 against 0.12.
    scales.labelWidthY = 40;
    scales.printFrameLeft = 0.12;
    scales.printLabelWidthY = 0.1;
    return scales;
}
