#include "SourceGroups/UI/PolarDiagramWidget.h"
#include "Utility/Data/PoolTasks.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Data/ProjectSettings.h"
#include "Utility/Data/CalculationPool.h"

#include "Application/Controller/Preferences.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Common/Controller/Project_Interface.h"
#include "SharedViews/UI/DiagramFrame.h"

#include <QtConcurrent>

#include <cmath>

PolarDiagramWidget::PolarDiagramWidget(
    ApplicationExtended_Interface* application, QWidget* parent, const QList<QColor>& lineColors)
    : DiagramWidget(application, parent, /*depthTest=*/true), m_lineColors(lineColors),
      m_futureWatcher(new QFutureWatcher<void>(this))
{
    qRegisterMetaType<QList<QList<double>>>("QList<QList<double> >");
    SetDiagramColors(IsDayMode());
    if (ApplicationSignals* app = m_application ? m_application->GetSignals() : nullptr)
        connect(app, &ApplicationSignals::AboutToReset, this, &PolarDiagramWidget::OnApplicationAboutToReset);
    if (Preferences* preferences = m_application ? m_application->GetPreferences() : nullptr)
        connect(preferences, &Preferences::DayModeChanged, this, &PolarDiagramWidget::OnDayModeChanged);
    connect(this, &PolarDiagramWidget::NewData, this, &PolarDiagramWidget::OnNewData);
    WhenTaskEnds(m_futureWatcher, this, [this]() { update(); });
}

PolarDiagramWidget::~PolarDiagramWidget()
{
    AbortCalculateData();
}

void PolarDiagramWidget::Update()
{
    update();
}

void PolarDiagramWidget::Invalidate()
{
    m_dataDirty = true;
    m_generations.Changed();
    update();
}

void PolarDiagramWidget::OnInvalidationNeeded()
{
    Invalidate();
}

void PolarDiagramWidget::AbortCalculateData()
{
    m_abort = true;
    CancelAndAwait(m_futureWatcher->future());
    m_abort = false;
    const std::lock_guard<std::mutex> ended(m_calculating);
}

void PolarDiagramWidget::OnApplicationAboutToReset()
{
    AbortCalculateData();
}

bool PolarDiagramWidget::IsCalculating() const
{
    return m_futureWatcher->isRunning();
}

void PolarDiagramWidget::SetDiagramColors(bool dayMode)
{
    m_backgroundColor = dayMode ? QColor(250, 250, 250) : QColor(27, 27, 27);
    m_gridColor = dayMode ? QColor(149, 149, 149) : QColor(82, 82, 82);
    m_textColor = dayMode ? QColor(0, 0, 0) : QColor(150, 150, 150);
}

void PolarDiagramWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
    update();
}

QColor PolarDiagramWidget::GetBackgroundColor() const
{
    return m_backgroundColor;
}

QColor PolarDiagramWidget::GetGridColor() const
{
    return m_gridColor;
}

void PolarDiagramWidget::SetGridColor(const QColor& color)
{
    m_gridColor = color;
}

QColor PolarDiagramWidget::GetTextColor() const
{
    return m_textColor;
}

void PolarDiagramWidget::SetTextColor(const QColor& color)
{
    m_textColor = color;
}

bool PolarDiagramWidget::GetPrintMode() const
{
    return m_printMode;
}

void PolarDiagramWidget::SetPrintMode(bool printMode)
{
    m_printMode = printMode;
}

void PolarDiagramWidget::OnNewData(QList<QList<double>> data, quint64 generation)
{
    m_polarData = data;
    m_generations.Shown(generation);
    update();
}

double PolarDiagramWidget::Amplitude() const
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    ViewManager* viewManager = project ? project->GetViewManager() : nullptr;
    return viewManager ? std::pow(10.0, viewManager->GetSignalLevel() / 20.0) : 1.0;
}

void PolarDiagramWidget::UpdateData()
{
    AbortCalculateData();
    TakeTask();
    m_taskGeneration =
        m_generations.Start(Loudspeaker::AwaitBalloonData(TaskCabinets(), this, &PolarDiagramWidget::Invalidate));
    if (m_printMode)
    {
        CalculateData();
        return;
    }
    ++TaskStarts();
    m_futureWatcher->setFuture(StartCalculation(ProjectSettings::AirOf(m_application), [this]() {
        const std::lock_guard<std::mutex> calculating(m_calculating);
        CalculateData();
    }));
}

qint64& PolarDiagramWidget::TaskStarts()
{
    static qint64 starts = 0;
    return starts;
}

qint64 PolarDiagramWidget::TasksStarted()
{
    return TaskStarts();
}

void PolarDiagramWidget::paintGL()
{
    if (m_dataDirty)
        UpdateData();
    ClearBackground();
    DiagramFrame::SetPolarCamera(width(), height(), m_zoom, m_rotationX, m_rotationY, m_rotationZ);
    DrawGrid();
    DrawPolarMapping();
    if (m_futureWatcher->isRunning())
    {
        const QColor colour = IsDayMode() ? QColor(0, 0, 0) : QColor(255, 255, 255);
        RenderText(3, 15, tr("Updating..."), QFont(QStringLiteral("Arial"), 10), nullptr, &colour);
    }
    m_dataDirty = false;
}

void PolarDiagramWidget::DrawGrid()
{
    DiagramFrame::DrawPolarGrid(this, m_textColor, m_gridColor, m_printMode);
}
