#include "SourceGroups/UI/LevelOverDistanceViewWidget.h"

#include "Application/Controller/Application.h"
#include "Application/Controller/Preferences.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/UI/DiagramFrame.h"
#include "SourceGroups/UI/LevelOverDistanceViewDiagramWidget.h"
#include "Utility/UI/UiUtilities.h"

#include <QPainter>
#include <QResizeEvent>

namespace
{
constexpr double lowestLevel = 74.0;
constexpr double levelSpan = 66.0;
} // namespace

LevelOverDistanceViewWidget::LevelOverDistanceViewWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : QWidget(parent), m_application(application), m_diagram(new LevelOverDistanceViewDiagramWidget(application, this))
{
    SetDiagramColors(DiagramFrame::IsDayMode(m_application));
    if (auto* app = dynamic_cast<Application*>(m_application))
        connect(app, &Application::ApplicationReset, this, &LevelOverDistanceViewWidget::OnApplicationReset);
    if (Preferences* preferences = m_application ? m_application->GetPreferences() : nullptr)
        connect(preferences, &Preferences::DayModeChanged, this, &LevelOverDistanceViewWidget::OnDayModeChanged);
    m_diagram->SetRect(m_rect);
    m_diagram->SetGridX(m_gridX);
    m_diagram->SetGridY(m_gridY);
}

LevelOverDistanceViewWidget::~LevelOverDistanceViewWidget() = default;

void LevelOverDistanceViewWidget::SetMainArray(QSharedPointer<MainArrayController> mainArray)
{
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

void LevelOverDistanceViewWidget::SetDiagramColors(bool dayMode)
{
    m_frameColor = dayMode ? QColor(0, 0, 0) : QColor(125, 125, 125);
    m_scaleColor = dayMode ? QColor(0, 0, 0) : QColor(150, 150, 150);
}

void LevelOverDistanceViewWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
    update();
}

void LevelOverDistanceViewWidget::CalculateLayout()
{
    const QList<QSharedPointer<ListeningPlane>> planes = DiagramFrame::ListeningPlanes(m_application);
    const QSizeF size(width(), height());
    if (m_mainArray)
    {
        m_rect = UiUtilities::CalculateBoundingRectForListeningPoints(planes, m_mainArray->GetAimingPlane(),
            m_mainArray->GetLoudspeakers(false, true), m_mainArray->GetLoudspeakerSeries(), m_mainArray->GetOrigin(),
            m_mainArray->GetHorizontalAngle(), size, true, m_mainArray->GetMounting());
    }
    if (m_cabinet)
    {
        m_rect = UiUtilities::CalculateBoundingRectForListeningPoints(
            planes, m_cabinet->GetAimingPlane(), m_cabinet, m_cabinet->GetHorizontalAngle(), size, false);
    }
    if (m_buddyRect != QRectF(0.0, 0.0, 0.0, 0.0))
        m_rect = QRectF(m_buddyRect.x(), lowestLevel, m_buddyRect.width(), levelSpan);
    else
        m_rect = QRectF(m_rect.x(), lowestLevel, m_rect.width(), levelSpan);
    m_gridX = UiUtilities::CalculateScale(m_rect.width());
}

void LevelOverDistanceViewWidget::Relayout()
{
    CalculateLayout();
    m_diagram->SetRect(m_rect);
    m_diagram->SetGridX(m_gridX);
    m_diagram->SetGridY(m_gridY);
    m_diagram->update();
    update();
}

QColor LevelOverDistanceViewWidget::diagramBackgroundColor() const
{
    return m_diagram->backgroundColor();
}

void LevelOverDistanceViewWidget::setDiagramBackgroundColor(const QColor& color)
{
    m_diagram->setBackgroundColor(color);
}

QColor LevelOverDistanceViewWidget::diagramFrameColor() const
{
    return m_frameColor;
}

void LevelOverDistanceViewWidget::setDiagramFrameColor(const QColor& color)
{
    m_frameColor = color;
}

QColor LevelOverDistanceViewWidget::scaleColor() const
{
    return m_scaleColor;
}

void LevelOverDistanceViewWidget::setScaleColor(const QColor& color)
{
    m_scaleColor = color;
}

bool LevelOverDistanceViewWidget::printMode() const
{
    return m_diagram->printMode();
}

void LevelOverDistanceViewWidget::setPrintMode(bool printMode)
{
    m_diagram->setPrintMode(printMode);
}

bool LevelOverDistanceViewWidget::showGrid() const
{
    return m_diagram->showGrid();
}

void LevelOverDistanceViewWidget::setShowGrid(bool show)
{
    m_diagram->setShowGrid(show);
}

namespace
{
DiagramFrame::Scales LevelScales(const QRectF& rect, double gridX, double gridY, const QColor& frame,
    const QColor& scale, Units::MeasuringUnits units)
{
    DiagramFrame::Scales scales;
    scales.data = rect;
    scales.gridX = gridX;
    scales.gridY = gridY;
    scales.frameColor = frame;
    scales.scaleColor = scale;
    scales.units = units;
    scales.unitY = Units::Level;
    scales.snapY = false;
    return scales;
}
} // namespace

void LevelOverDistanceViewWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    DiagramFrame::PaintScreen(painter, m_diagram->geometry(),
        LevelScales(m_rect, m_gridX, m_gridY, m_frameColor, m_scaleColor, DiagramFrame::ProjectUnits(m_application)));
}

void LevelOverDistanceViewWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_diagram->setGeometry(QRect(QPoint(40, 20), QPoint(width() - 16, height() - 6)));
    Relayout();
}

void LevelOverDistanceViewWidget::render(QPainter* painter, const QRectF& target)
{
    if (!painter)
        return;
    const int penWidth = DiagramFrame::PrintPenWidth(painter->device());
    m_diagram->setPenWidth(penWidth);
    DiagramFrame::PaintPrint(*painter, target,
        LevelScales(m_rect, m_gridX, m_gridY, m_frameColor, m_scaleColor, DiagramFrame::ProjectUnits(m_application)),
        penWidth, m_diagram);
}
