#include "SourceGroups/UI/AimingViewWidget.h"

#include "Application/Controller/Application.h"
#include "Application/Controller/Preferences.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/UI/AimingViewDiagramWidget.h"
#include "SourceGroups/UI/DiagramFrame.h"
#include "Utility/UI/UiUtilities.h"
#include "Venue/Data/Plane.h"

#include <QPainter>
#include <QResizeEvent>

AimingViewWidget::AimingViewWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application)
{
    SetDiagramColors(DiagramFrame::IsDayMode(m_application));
    m_diagram = new AimingViewDiagramWidget(m_application, this);
    connect(m_diagram, &AimingViewDiagramWidget::mousePressed, this,
        [this](const QPointF& point) { emit mousePressed(point); });
    if (Preferences* preferences = m_application ? m_application->GetPreferences() : nullptr)
        connect(preferences, &Preferences::DayModeChanged, this, &AimingViewWidget::OnDayModeChanged);
    if (auto* app = dynamic_cast<Application*>(m_application))
        connect(app, &Application::ApplicationReset, this, &AimingViewWidget::OnApplicationReset);
}

AimingViewWidget::~AimingViewWidget() = default;

void AimingViewWidget::Update()
{
    Relayout();
}

void AimingViewWidget::SetDiagramColors(bool dayMode)
{
    m_frameColor = dayMode ? QColor(0, 0, 0) : QColor(125, 125, 125);
    m_scaleColor = dayMode ? QColor(0, 0, 0) : QColor(150, 150, 150);
}

void AimingViewWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
    update();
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
        const Plane section =
            m_enableAimingAngle ? m_mainArray->GetAimingPlane() : Plane(origin, Point(0, 0, 1), Point(1, 0, 0));
        const double angle = m_enableAimingAngle ? m_mainArray->GetHorizontalAngle() : 0.0;
        m_rect = UiUtilities::CalculateBoundingRectForListeningPoints(planes, section,
            m_mainArray->GetLoudspeakers(false, true), m_mainArray->GetLoudspeakerSeries(), origin, angle, size, true,
            m_mainArray->GetMounting());
    }
    if (m_loudspeaker)
    {
        const Plane section = m_enableAimingAngle
            ? m_loudspeaker->GetAimingPlane()
            : Plane(m_loudspeaker->GetCenterOfAudio(), Point(0, 0, 1), Point(1, 0, 0));
        const double angle = m_enableAimingAngle ? m_loudspeaker->GetHorizontalAngle() : 0.0;
        m_rect =
            UiUtilities::CalculateBoundingRectForListeningPoints(planes, section, m_loudspeaker, angle, size, true);
    }
    m_gridX = UiUtilities::CalculateScale(m_rect.width());
    m_gridY = UiUtilities::CalculateScale(m_rect.height());
}

void AimingViewWidget::HandOnRect()
{
    m_diagram->SetRect(m_rect);
    m_diagram->SetGridX(m_gridX);
    m_diagram->SetGridY(m_gridY);
    m_diagram->update();
    emit rectChanged(m_rect);
}

void AimingViewWidget::Relayout()
{
    CalculateLayout();
    HandOnRect();
    update();
}

void AimingViewWidget::SetMainArray(const QSharedPointer<MainArrayController>& mainArray)
{
    if (mainArray == m_mainArray)
        return;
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
    m_diagram->SetMainArray(m_mainArray);
    Relayout();
}

void AimingViewWidget::SetLoudspeaker(const QSharedPointer<Loudspeaker>& loudspeaker)
{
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
    if (sender() == m_mainArray.data())
        Relayout();
}

void AimingViewWidget::OnMainArraySelectionChanged()
{
    if (sender() == m_mainArray.data())
        HandOnRect();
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
        HandOnRect();
}

QColor AimingViewWidget::DiagramBackgroundColor() const
{
    return m_diagram->BackgroundColor();
}

void AimingViewWidget::SetDiagramBackgroundColor(const QColor& color)
{
    m_diagram->SetBackgroundColor(color);
}

QColor AimingViewWidget::DiagramFrameColor() const
{
    return m_frameColor;
}

void AimingViewWidget::SetDiagramFrameColor(const QColor& color)
{
    m_frameColor = color;
}

QColor AimingViewWidget::ScaleColor() const
{
    return m_scaleColor;
}

void AimingViewWidget::SetScaleColor(const QColor& color)
{
    m_scaleColor = color;
}

bool AimingViewWidget::PrintMode() const
{
    return m_diagram->PrintMode();
}

void AimingViewWidget::SetPrintMode(bool printMode)
{
    m_diagram->SetPrintMode(printMode);
}

bool AimingViewWidget::ShowGrid() const
{
    return m_diagram->ShowGrid();
}

void AimingViewWidget::SetShowGrid(bool show)
{
    m_diagram->SetShowGrid(show);
}

namespace
{
DiagramFrame::Scales AimingScales(const QRectF& rect, double gridX, double gridY, const QColor& frame,
    const QColor& scale, Units::MeasuringUnits units)
{
    DiagramFrame::Scales scales;
    scales.data = rect;
    scales.gridX = gridX;
    scales.gridY = gridY;
    scales.frameColor = frame;
    scales.scaleColor = scale;
    scales.units = units;
    scales.decimalsX = 0;
    scales.decimalsY = gridY < 1.0 ? 1 : 0;
    return scales;
}
} // namespace

void AimingViewWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    DiagramFrame::PaintScreen(painter, m_diagram->geometry(),
        AimingScales(m_rect, m_gridX, m_gridY, m_frameColor, m_scaleColor, DiagramFrame::ProjectUnits(m_application)));
}

void AimingViewWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_diagram->setGeometry(QRect(QPoint(40, 20), QPoint(width() - 16, height() - 6)));
    Relayout();
}

void AimingViewWidget::render(QPainter* painter, const QRectF& target)
{
    if (!painter)
        return;
    const int penWidth = DiagramFrame::PrintPenWidth(painter->device());
    m_diagram->SetPenWidth(penWidth);
    DiagramFrame::PaintPrint(*painter, target,
        AimingScales(m_rect, m_gridX, m_gridY, m_frameColor, m_scaleColor, DiagramFrame::ProjectUnits(m_application)),
        penWidth, m_diagram);
}
