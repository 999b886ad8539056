/*
 * Chooses the part of the aiming plane that the diagram shows and keeps it in step with a main
 * array, a loudspeaker or both. Each of the two setters stores its object, subscribes to its
 * signals, hands it to the diagram and lays out again. Later geometry signals go to Relayout(),
 * selection signals to HandOnLayout(). CalculateLayout() derives m_rect first and the grid steps
 * from it, and MakeScales() then reads those steps.
 */
#include "SharedViews/UI/AimingViewWidget.h"
#include "SharedViews/UI/ViewRectangles.h"

#include "Common/Controller/ApplicationSignals.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SharedViews/UI/AimingViewDiagramWidget.h"
#include "SharedViews/UI/DiagramFrame.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "Utility/UI/UiUtilities.h"
#include "Venue/Data/Plane.h"

AimingViewWidget::AimingViewWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : DiagramHostWidget(application, parent, QMargins(40, 20, 15, 5)),
      m_diagram(new AimingViewDiagramWidget(application, this))
{
    // A start value of 20 m by 10 m, x from -10 to 10 and height from 0 to 10. CalculateLayout()
    // leaves it as it is while neither a main array nor a loudspeaker is set.
    m_rect = QRectF(-10.0, 0.0, 20.0, 10.0);
    SetDiagram(m_diagram);
    connect(m_diagram, &AimingViewDiagramWidget::mousePressed, this,
        [this](const QPointF& point) { emit mousePressed(point); });
    // Without an application, or when it has no signals object, the widget still works but does
    // not lay out again on a reset.
    if (ApplicationSignals* app = m_application ? m_application->GetSignals() : nullptr)
        connect(app, &ApplicationSignals::ApplicationReset, this, &AimingViewWidget::OnApplicationReset);
}

AimingViewWidget::~AimingViewWidget() = default;

void AimingViewWidget::Update()
{
    Relayout();
}

void AimingViewWidget::OnApplicationReset()
{
    Relayout();
}

void AimingViewWidget::CalculateLayout()
{
    const QList<QSharedPointer<ListeningPlane>> planes = DiagramFrame::ListeningPlanes(m_application);
    const QSizeF size(width(), height());
    if (m_mainArray)
    {
        const Point origin = m_mainArray->GetOrigin();
        // With the aiming angle off, the cut is a fixed plane through the array's origin spanned
        // by the z and x directions. The angle below must then be 0, so that plane and horizontal
        // distances belong together.
        const Plane section =
            m_enableAimingAngle ? m_mainArray->GetAimingPlane() : Plane(origin, Point(0, 0, 1), Point(1, 0, 0));
        const double angle = m_enableAimingAngle ? m_mainArray->GetHorizontalAngle() : 0.0;
        m_rect = ViewRectangles::CalculateBoundingRectForListeningPoints(planes, section,
            m_mainArray->GetLoudspeakers(false, true), m_mainArray->GetLoudspeakerSeries(), origin, angle, size, true,
            m_mainArray->GetMounting());
    }
    // Not an else branch: when both objects are set, this result replaces the array's rectangle,
    // so the loudspeaker decides what is shown.
    if (m_loudspeaker)
    {
        const Plane section = m_enableAimingAngle
            ? m_loudspeaker->GetAimingPlane()
            : Plane(m_loudspeaker->GetCenterOfAudio(), Point(0, 0, 1), Point(1, 0, 0));
        const double angle = m_enableAimingAngle ? m_loudspeaker->GetHorizontalAngle() : 0.0;
        m_rect =
            ViewRectangles::CalculateBoundingRectForListeningPoints(planes, section, m_loudspeaker, angle, size, true);
    }
    // The steps depend on the final rectangle, so they have to follow both branches above.
    m_gridX = UiUtilities::CalculateScale(m_rect.width());
    m_gridY = UiUtilities::CalculateScale(m_rect.height());
}

void AimingViewWidget::RelaidOut()
{
    emit rectChanged(m_rect);
}

void AimingViewWidget::SetMainArray(const QSharedPointer<MainArrayController>& mainArray)
{
    if (mainArray == m_mainArray)
        return;
    // Must run before m_mainArray is overwritten, while the old pointer is still at hand.
    // Otherwise the former array would go on calling the slots of this widget.
    if (m_mainArray)
        disconnect(m_mainArray.data(), nullptr, this, nullptr);
    m_mainArray = mainArray;
    if (m_mainArray)
    {
        connect(m_mainArray.data(), &SourceGroup_Abstract::MechanicsChanged, this,
            &AimingViewWidget::OnMainArrayMechanicsChanged);
        connect(m_mainArray.data(), &SourceGroup_Abstract::SelectionChanged, this,
            &AimingViewWidget::OnMainArraySelectionChanged);
        connect(m_mainArray.data(), &MainArrayController::AimingSectionsChanged, this,
            &AimingViewWidget::OnMainArrayAimingSectionsChanged);
    }
    // The diagram gets the new array, or null, before the layout runs, so that both work on the
    // same object.
    m_diagram->SetMainArray(m_mainArray);
    Relayout();
}

void AimingViewWidget::SetLoudspeaker(const QSharedPointer<Loudspeaker>& loudspeaker)
{
    // Setting the same loudspeaker again must not connect a second time, or each change would run
    // its slot twice.
    if (loudspeaker == m_loudspeaker)
        return;
    if (m_loudspeaker)
        disconnect(m_loudspeaker.data(), nullptr, this, nullptr);
    m_loudspeaker = loudspeaker;
    if (m_loudspeaker)
    {
        connect(m_loudspeaker.data(), &Loudspeaker::SelectionChanged, this,
            &AimingViewWidget::OnLoudspeakerSelectionChanged);
        connect(m_loudspeaker.data(), &Loudspeaker::MechanicsChanged, this,
            &AimingViewWidget::OnLoudspeakerGeometryChanged);
        connect(
            m_loudspeaker.data(), &Loudspeaker::GeometryChanged, this, &AimingViewWidget::OnLoudspeakerGeometryChanged);
    }
    m_diagram->SetLoudspeaker(m_loudspeaker);
    Relayout();
}

QSharedPointer<Loudspeaker> AimingViewWidget::GetLoudspeaker() const
{
    return m_loudspeaker;
}

void AimingViewWidget::EnableAimingAngle(bool enable)
{
    // Kept here for CalculateLayout() and passed on for the drawing. No layout is started here, so
    // a caller who needs the rectangle refitted at once calls Update() afterwards.
    m_enableAimingAngle = enable;
    m_diagram->EnableAimingAngle(enable);
}

void AimingViewWidget::ShowPhaseResponseTestPoint(bool show)
{
    m_diagram->ShowPhaseResponseTestPoint(show);
}

void AimingViewWidget::ShowArrays(bool show)
{
    m_diagram->ShowArrays(show);
}

void AimingViewWidget::OnMainArrayMechanicsChanged()
{
    // Accepts only the current array as sender. A direct call has no sender and therefore does
    // nothing while an array is set.
    if (sender() == m_mainArray.data())
        Relayout();
}

void AimingViewWidget::OnMainArraySelectionChanged()
{
    if (sender() == m_mainArray.data())
        HandOnLayout();
}

void AimingViewWidget::OnMainArrayAimingSectionsChanged()
{
    if (sender() == m_mainArray.data())
        Relayout();
}

void AimingViewWidget::OnLoudspeakerGeometryChanged()
{
    if (sender() == m_loudspeaker.data())
        Relayout();
}

void AimingViewWidget::OnLoudspeakerSelectionChanged()
{
    if (sender() == m_loudspeaker.data())
        HandOnLayout();
}

bool AimingViewWidget::PrintMode() const
{
    return m_diagram->PrintMode();
}

void AimingViewWidget::SetPrintMode(bool printMode)
{
    m_diagram->SetPrintMode(printMode);
}

DiagramFrame::Scales AimingViewWidget::MakeScales() const
{
    DiagramFrame::Scales scales = BaseScales();
    // Steps below one metre need a decimal: 0.5 is labelled with one, while 1 or 2 metres get
    // whole numbers.
    scales.decimalsY = m_gridY < 1.0 ? 1 : 0;
    return scales;
}
