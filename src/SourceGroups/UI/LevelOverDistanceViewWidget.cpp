/*
 * Puts a distance axis and a fixed level axis around the level-over-distance diagram and passes
 * the source, the frequencies and the print mode on to that diagram. The source setters store the
 * array or cabinet and connect its change signal; that signal, a new buddy rectangle and an
 * application reset then lead to Relayout. CalculateLayout works from this stored state and sets
 * m_rect and m_gridX, with the buddy's distance range taking precedence over the source's own.
 */
#include "SourceGroups/UI/LevelOverDistanceViewWidget.h"
#include "SharedViews/UI/ViewRectangles.h"

#include "Common/Controller/ApplicationSignals.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SharedViews/UI/DiagramFrame.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/UI/LevelOverDistanceViewDiagramWidget.h"
#include "Utility/UI/UiUtilities.h"

namespace
{
// All three are in dB. The axis ends at 74 + 66 = 140, and the step divides the span into 66 / 6 =
// 11 whole intervals; a span that is no multiple of the step would leave a partial one.
constexpr double lowestLevel = 74.0;
constexpr double levelSpan = 66.0;
constexpr double levelStep = 6.0;
} // namespace

LevelOverDistanceViewWidget::LevelOverDistanceViewWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : DiagramHostWidget(application, parent, QMargins(40, 20, 15, 5)),
      m_diagram(new LevelOverDistanceViewDiagramWidget(application, this))
{
    // A start range of -10 to +10 for the distance. CalculateLayout keeps this x and width while
    // there is neither a buddy nor a source to take them from.
    m_rect = QRectF(-10.0, lowestLevel, 20.0, levelSpan);
    m_gridY = levelStep;
    SetDiagram(m_diagram);
    // The application may be null here; the widget then goes without the reset signal.
    if (ApplicationSignals* app = m_application ? m_application->GetSignals() : nullptr)
        connect(app, &ApplicationSignals::ApplicationReset, this, &LevelOverDistanceViewWidget::OnApplicationReset);
}

LevelOverDistanceViewWidget::~LevelOverDistanceViewWidget() = default;

void LevelOverDistanceViewWidget::SetMainArray(QSharedPointer<MainArrayController> mainArray)
{
    // The old array is disconnected before the pointer changes, because it may live on elsewhere
    // and would go on triggering layouts here. It also keeps a repeated call with the same array
    // at one connection instead of two.
    if (m_mainArray)
        disconnect(m_mainArray.data(), &MainArrayController::AimingSectionsChanged, this,
            &LevelOverDistanceViewWidget::OnUpdateNeeded);
    m_mainArray = mainArray;
    if (m_mainArray)
        connect(m_mainArray.data(), &MainArrayController::AimingSectionsChanged, this,
            &LevelOverDistanceViewWidget::OnUpdateNeeded);
    m_diagram->SetMainArray(m_mainArray);
    Relayout();
}

void LevelOverDistanceViewWidget::SetLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet)
{
    // The cabinet already shown is left alone, without a new layout. SetMainArray has no such test
    // and lays out on each call.
    if (cabinet == m_cabinet)
        return;
    if (m_cabinet)
        disconnect(m_cabinet.data(), &Loudspeaker::GeometryChanged, this, &LevelOverDistanceViewWidget::OnUpdateNeeded);
    m_cabinet = cabinet;
    if (m_cabinet)
        connect(m_cabinet.data(), &Loudspeaker::GeometryChanged, this, &LevelOverDistanceViewWidget::OnUpdateNeeded);
    m_diagram->SetLoudspeaker(m_cabinet);
    Relayout();
}

void LevelOverDistanceViewWidget::SetFrequency(int dataset, double frequency)
{
    m_diagram->SetFrequency(dataset, frequency);
}

void LevelOverDistanceViewWidget::RemoveDataset(int dataset)
{
    m_diagram->RemoveDataset(dataset);
}

void LevelOverDistanceViewWidget::Update()
{
    Relayout();
}

void LevelOverDistanceViewWidget::OnUpdateNeeded()
{
    Relayout();
}

void LevelOverDistanceViewWidget::OnApplicationReset()
{
    Relayout();
}

void LevelOverDistanceViewWidget::OnBuddyRectChanged(const QRectF& rect)
{
    m_buddyRect = rect;
    Relayout();
}

void LevelOverDistanceViewWidget::CalculateLayout()
{
    // Beside a buddy the distance axis is the buddy's: the sections'
    // extent, a look at every listening point of the venue, is not needed.
    if (m_buddyRect != QRectF(0.0, 0.0, 0.0, 0.0))
    {
        // The buddy's y and height are dropped, as this widget's vertical axis shows levels and
        // not heights.
        m_rect = QRectF(m_buddyRect.x(), lowestLevel, m_buddyRect.width(), levelSpan);
        m_gridX = UiUtilities::CalculateScale(m_rect.width());
        return;
    }
    const QList<QSharedPointer<ListeningPlane>> planes = DiagramFrame::ListeningPlanes(m_application);
    const QSizeF size(width(), height());
    // With both sources set, the cabinet's rectangle replaces the array's. With neither, m_rect
    // keeps the distance range it had.
    if (m_mainArray)
    {
        m_rect = ViewRectangles::CalculateBoundingRectForListeningPoints(planes, m_mainArray->GetAimingPlane(),
            m_mainArray->GetLoudspeakers(false, true), m_mainArray->GetLoudspeakerSeries(), m_mainArray->GetOrigin(),
            m_mainArray->GetHorizontalAngle(), size, true, m_mainArray->GetMounting());
    }
    if (m_cabinet)
    {
        m_rect = ViewRectangles::CalculateBoundingRectForListeningPoints(
            planes, m_cabinet->GetAimingPlane(), m_cabinet, m_cabinet->GetHorizontalAngle(), size, false);
    }
    // The bounding rectangle brings a vertical extent of its own, which the fixed level range
    // replaces. The grid step comes last because it depends on the final width.
    m_rect = QRectF(m_rect.x(), lowestLevel, m_rect.width(), levelSpan);
    m_gridX = UiUtilities::CalculateScale(m_rect.width());
}

QColor LevelOverDistanceViewWidget::diagramBackgroundColor() const
{
    return DiagramBackgroundColor();
}

void LevelOverDistanceViewWidget::setDiagramBackgroundColor(const QColor& color)
{
    SetDiagramBackgroundColor(color);
}

QColor LevelOverDistanceViewWidget::diagramFrameColor() const
{
    return DiagramFrameColor();
}

void LevelOverDistanceViewWidget::setDiagramFrameColor(const QColor& color)
{
    SetDiagramFrameColor(color);
}

QColor LevelOverDistanceViewWidget::scaleColor() const
{
    return ScaleColor();
}

void LevelOverDistanceViewWidget::setScaleColor(const QColor& color)
{
    SetScaleColor(color);
}

bool LevelOverDistanceViewWidget::printMode() const
{
    // This class holds no print flag of its own, so the diagram's is the one to read and to set.
    return m_diagram->printMode();
}

void LevelOverDistanceViewWidget::setPrintMode(bool printMode)
{
    m_diagram->setPrintMode(printMode);
}

bool LevelOverDistanceViewWidget::showGrid() const
{
    return ShowGrid();
}

void LevelOverDistanceViewWidget::setShowGrid(bool show)
{
    SetShowGrid(show);
}

DiagramFrame::Scales LevelOverDistanceViewWidget::MakeScales() const
{
    // Starting from the base scales leaves the distance axis as the host set it up; the vertical
    // axis alone is changed.
    DiagramFrame::Scales scales = BaseScales();
    scales.unitY = Units::Level;
    scales.snapY = false;
    return scales;
}
