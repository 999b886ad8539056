#include "SourceGroups/UI/ClusterPolarDiagramWidget.h"

#include "Acoustics/Controller/SourceGroupAcoustics.h"
#include "Application/Controller/Application.h"
#include "Application/Controller/Preferences.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/DiagramFrame.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QtConcurrent>

#include <cmath>

ClusterPolarDiagramWidget::ClusterPolarDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : OpenGLWidget(parent), m_application(application), m_futureWatcher(new QFutureWatcher<void>(this))
{
    qRegisterMetaType<QList<QList<double>>>("QList<QList<double> >");
    m_lineColors = GetPolarPlotLineColors();
    SetDiagramColors(DiagramFrame::IsDayMode(m_application));
    if (auto* app = dynamic_cast<Application*>(m_application))
        connect(app, &Application::AboutToReset, this, &ClusterPolarDiagramWidget::OnApplicationAboutToReset);
    if (Preferences* preferences = m_application ? m_application->GetPreferences() : nullptr)
        connect(preferences, &Preferences::DayModeChanged, this, &ClusterPolarDiagramWidget::OnDayModeChanged);
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (ViewManager* viewManager = project ? project->GetViewManager() : nullptr)
    {
        connect(viewManager, &ViewManager::MappingFrequencyArcArraysHighChanged, this,
            &ClusterPolarDiagramWidget::OnInvalidationNeeded);
        connect(viewManager, &ViewManager::MappingFrequencyArcArraysLowChanged, this,
            &ClusterPolarDiagramWidget::OnInvalidationNeeded);
    }
    connect(this, &ClusterPolarDiagramWidget::NewData, this, &ClusterPolarDiagramWidget::OnNewData);
    connect(m_futureWatcher, &QFutureWatcher<void>::finished, this, [this]() { update(); });
}

ClusterPolarDiagramWidget::~ClusterPolarDiagramWidget()
{
    AbortCalculateData();
}

void ClusterPolarDiagramWidget::Update()
{
    update();
}

void ClusterPolarDiagramWidget::Invalidate()
{
    m_dataDirty = true;
    update();
}

void ClusterPolarDiagramWidget::OnInvalidationNeeded()
{
    Invalidate();
}

void ClusterPolarDiagramWidget::AbortCalculateData()
{
    m_abort = true;
    m_futureWatcher->waitForFinished();
    m_abort = false;
}

void ClusterPolarDiagramWidget::OnApplicationAboutToReset()
{
    AbortCalculateData();
}

bool ClusterPolarDiagramWidget::IsCalculating() const
{
    return m_futureWatcher->isRunning();
}

void ClusterPolarDiagramWidget::SetDiagramColors(bool dayMode)
{
    m_backgroundColor = dayMode ? QColor(250, 250, 250) : QColor(27, 27, 27);
    m_gridColor = dayMode ? QColor(149, 149, 149) : QColor(82, 82, 82);
    m_textColor = dayMode ? QColor(0, 0, 0) : QColor(150, 150, 150);
}

void ClusterPolarDiagramWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
    update();
}

QColor ClusterPolarDiagramWidget::GetBackgroundColor() const
{
    return m_backgroundColor;
}

void ClusterPolarDiagramWidget::SetBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
}

QColor ClusterPolarDiagramWidget::GetGridColor() const
{
    return m_gridColor;
}

void ClusterPolarDiagramWidget::SetGridColor(const QColor& color)
{
    m_gridColor = color;
}

QColor ClusterPolarDiagramWidget::GetTextColor() const
{
    return m_textColor;
}

void ClusterPolarDiagramWidget::SetTextColor(const QColor& color)
{
    m_textColor = color;
}

bool ClusterPolarDiagramWidget::GetPrintMode() const
{
    return m_printMode;
}

void ClusterPolarDiagramWidget::SetPrintMode(bool printMode)
{
    m_printMode = printMode;
}

void ClusterPolarDiagramWidget::OnNewData(QList<QList<double>> data)
{
    m_polarData = data;
    update();
}

void ClusterPolarDiagramWidget::ConnectSource(QObject* source, bool connectIt)
{
    auto* group = qobject_cast<MainArrayController*>(source);
    if (!group)
        return;
    if (!connectIt)
    {
        disconnect(group, &SourceGroup_Abstract::SplRecalculationNeeded, this,
            &ClusterPolarDiagramWidget::OnInvalidationNeeded);
        disconnect(group, &MainArrayController::PartsChanged, this, &ClusterPolarDiagramWidget::OnInvalidationNeeded);
        disconnect(
            group, &SourceGroup_Abstract::MechanicsChanged, this, &ClusterPolarDiagramWidget::OnInvalidationNeeded);
        return;
    }
    connect(
        group, &SourceGroup_Abstract::SplRecalculationNeeded, this, &ClusterPolarDiagramWidget::OnInvalidationNeeded);
    connect(group, &MainArrayController::PartsChanged, this, &ClusterPolarDiagramWidget::OnInvalidationNeeded);
    connect(group, &SourceGroup_Abstract::MechanicsChanged, this, &ClusterPolarDiagramWidget::OnInvalidationNeeded);
}

void ClusterPolarDiagramWidget::SetMainArray(QSharedPointer<MainArrayController> group)
{
    if (group && group == m_mainArray)
        return;
    ConnectSource(m_mainArray.data(), false);
    m_mainArray = group;
    ConnectSource(m_mainArray.data(), true);
    Invalidate();
}

void ClusterPolarDiagramWidget::UpdateData()
{
    if (m_printMode)
    {
        CalculateData();
        return;
    }
    AbortCalculateData();
    m_futureWatcher->setFuture(QtConcurrent::run(this, &ClusterPolarDiagramWidget::CalculateData));
}

void ClusterPolarDiagramWidget::mousePressEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
}

void ClusterPolarDiagramWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    m_zoom = 1.0;
    m_rotationX = m_rotationY = m_rotationZ = 0.0;
    update();
}

void ClusterPolarDiagramWidget::mouseMoveEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
}

void ClusterPolarDiagramWidget::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

void ClusterPolarDiagramWidget::initializeGL()
{
    initializeOpenGLFunctions();
    glEnable(GL_DEPTH_TEST);
}

void ClusterPolarDiagramWidget::resizeGL(int width, int height)
{
    glViewport(0, 0, width, height);
}

void ClusterPolarDiagramWidget::paintGL()
{
    if (m_dataDirty)
        UpdateData();
    glClearColor(GLfloat(m_backgroundColor.redF()), GLfloat(m_backgroundColor.greenF()),
        GLfloat(m_backgroundColor.blueF()), GLfloat(m_backgroundColor.alphaF()));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DiagramFrame::SetPolarCamera(width(), height(), m_zoom, m_rotationX, m_rotationY, m_rotationZ);
    DrawGrid();
    DrawPolarMapping();
    if (m_futureWatcher->isRunning())
    {
        const QColor colour = DiagramFrame::IsDayMode(m_application) ? QColor(0, 0, 0) : QColor(255, 255, 255);
        RenderText(3, 15, tr("Updating..."), QFont(QStringLiteral("Arial"), 10), nullptr, &colour);
    }
    m_dataDirty = false;
}

void ClusterPolarDiagramWidget::DrawGrid()
{
    DiagramFrame::DrawPolarGrid(this, m_textColor, m_gridColor, m_printMode);
}

QList<QColor> ClusterPolarDiagramWidget::GetPolarPlotLineColors()
{
    return {QColor(255, 255, 0), QColor(0, 190, 0)};
}

void ClusterPolarDiagramWidget::CalculateData()
{
    constexpr double radius = 25.0;
    constexpr int angles = 360;
    constexpr int bandSteps = 12;
    constexpr double bandDivisor = 48.0;
    QList<QList<double>> result;
    const QSharedPointer<MainArrayController> mainArray = m_mainArray;
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    ViewManager* viewManager = project ? project->GetViewManager() : nullptr;
    if (!mainArray || !viewManager)
    {
        emit NewData(result);
        return;
    }
    const Point origin = mainArray->GetOrigin();
    const QList<double> frequencies{
        viewManager->GetMappingFrequencyArcArraysHigh(), viewManager->GetMappingFrequencyArcArraysLow()};
    const double tilt = mainArray->GetMounting() == Trevalo::MountingStacked
        ? mainArray->GetStackedRiggingHardwareSplay()
        : mainArray->GetRiggingHardwareVerticalAngle();
    for (double frequency : frequencies)
    {
        QList<double> curve;
        for (int a = 0; a < angles; ++a)
        {
            Point point(radius, 0.0, 0.0);
            point.RotateZ(a);
            point.RotateY(tilt);
            point.RotateZ(mainArray->GetHorizontalAngle());
            point = point + origin;
            SourceGroupAcoustics::SplCalculationParameters parameters;
            parameters.point = point;
            parameters.amplitude = std::pow(10.0, viewManager->GetSignalLevel() / 20.0);
            parameters.ignoreMute = true;
            parameters.useDspSettings = true;
            parameters.considerObstacles = false;
            double value = 0.0;
            if (frequency > 0.0)
            {
                double sum = 0.0;
                for (int k = -bandSteps; k <= bandSteps; ++k)
                {
                    parameters.frequency = frequency + k * frequency / bandDivisor;
                    sum += mainArray->CalculateSpl(parameters, true, 0.0).abs();
                }
                value = 20.0 * std::log10(sum / (2 * bandSteps + 1));
            }
            else
            {
                parameters.frequency = frequency;
                value = 20.0 * std::log10(mainArray->CalculateSpl(parameters, true, 0.0).abs());
            }
            curve.append(value);
            if (m_abort)
                return;
        }
        DiagramFrame::NormalizeCurve(curve);
        result.append(curve);
    }
    emit NewData(result);
}

void ClusterPolarDiagramWidget::DrawPolarMapping()
{
    constexpr double step = 1.0;
    for (int slot = 0; slot < m_polarData.size(); ++slot)
        DiagramFrame::DrawPolarCurve(m_polarData.at(slot), step, m_lineColors.value(slot), slot);
}
