#include "SourceGroups/UI/SubArrayPolarDiagramWidget.h"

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

SubArrayPolarDiagramWidget::SubArrayPolarDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : OpenGLWidget(parent), m_application(application), m_futureWatcher(new QFutureWatcher<void>(this))
{
    qRegisterMetaType<QList<QList<double>>>("QList<QList<double> >");
    m_frequencies = GetFrequencyTable();
    m_lineColors = GetPolarPlotLineColors();
    SetDiagramColors(DiagramFrame::IsDayMode(m_application));
    if (auto* app = dynamic_cast<Application*>(m_application))
        connect(app, &Application::AboutToReset, this, &SubArrayPolarDiagramWidget::OnApplicationAboutToReset);
    if (Preferences* preferences = m_application ? m_application->GetPreferences() : nullptr)
        connect(preferences, &Preferences::DayModeChanged, this, &SubArrayPolarDiagramWidget::OnDayModeChanged);
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (ViewManager* viewManager = project ? project->GetViewManager() : nullptr)
    {
        connect(viewManager, &ViewManager::SubArrayPolarFrequencyChanged, this,
            &SubArrayPolarDiagramWidget::OnInvalidationNeeded);
    }
    connect(this, &SubArrayPolarDiagramWidget::NewData, this, &SubArrayPolarDiagramWidget::OnNewData);
    connect(m_futureWatcher, &QFutureWatcher<void>::finished, this, [this]() { update(); });
}

SubArrayPolarDiagramWidget::~SubArrayPolarDiagramWidget()
{
    AbortCalculateData();
}

void SubArrayPolarDiagramWidget::Update()
{
    update();
}

void SubArrayPolarDiagramWidget::Invalidate()
{
    m_dataDirty = true;
    update();
}

void SubArrayPolarDiagramWidget::OnInvalidationNeeded()
{
    Invalidate();
}

void SubArrayPolarDiagramWidget::AbortCalculateData()
{
    m_abort = true;
    m_futureWatcher->waitForFinished();
    m_abort = false;
}

void SubArrayPolarDiagramWidget::OnApplicationAboutToReset()
{
    AbortCalculateData();
}

bool SubArrayPolarDiagramWidget::IsCalculating() const
{
    return m_futureWatcher->isRunning();
}

void SubArrayPolarDiagramWidget::SetDiagramColors(bool dayMode)
{
    m_backgroundColor = dayMode ? QColor(250, 250, 250) : QColor(27, 27, 27);
    m_gridColor = dayMode ? QColor(149, 149, 149) : QColor(82, 82, 82);
    m_textColor = dayMode ? QColor(0, 0, 0) : QColor(150, 150, 150);
}

void SubArrayPolarDiagramWidget::OnDayModeChanged(bool dayMode)
{
    SetDiagramColors(dayMode);
    update();
}

QColor SubArrayPolarDiagramWidget::GetBackgroundColor() const
{
    return m_backgroundColor;
}

void SubArrayPolarDiagramWidget::SetBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
}

QColor SubArrayPolarDiagramWidget::GetGridColor() const
{
    return m_gridColor;
}

void SubArrayPolarDiagramWidget::SetGridColor(const QColor& color)
{
    m_gridColor = color;
}

QColor SubArrayPolarDiagramWidget::GetTextColor() const
{
    return m_textColor;
}

void SubArrayPolarDiagramWidget::SetTextColor(const QColor& color)
{
    m_textColor = color;
}

bool SubArrayPolarDiagramWidget::GetPrintMode() const
{
    return m_printMode;
}

void SubArrayPolarDiagramWidget::SetPrintMode(bool printMode)
{
    m_printMode = printMode;
}

void SubArrayPolarDiagramWidget::OnNewData(QList<QList<double>> data)
{
    m_polarData = data;
    update();
}

void SubArrayPolarDiagramWidget::ConnectSource(QObject* source, bool connectIt)
{
    auto* group = qobject_cast<SubArray*>(source);
    if (!group)
        return;
    if (!connectIt)
    {
        disconnect(group, &SourceGroup_Abstract::SplRecalculationNeeded, this,
            &SubArrayPolarDiagramWidget::OnInvalidationNeeded);
        disconnect(group, &SubArray::PartsChanged, this, &SubArrayPolarDiagramWidget::OnInvalidationNeeded);
        disconnect(
            group, &SourceGroup_Abstract::MechanicsChanged, this, &SubArrayPolarDiagramWidget::OnInvalidationNeeded);
        return;
    }
    connect(
        group, &SourceGroup_Abstract::SplRecalculationNeeded, this, &SubArrayPolarDiagramWidget::OnInvalidationNeeded);
    connect(group, &SubArray::PartsChanged, this, &SubArrayPolarDiagramWidget::OnInvalidationNeeded);
    connect(group, &SourceGroup_Abstract::MechanicsChanged, this, &SubArrayPolarDiagramWidget::OnInvalidationNeeded);
}

void SubArrayPolarDiagramWidget::SetSubArray(QSharedPointer<SubArray> group)
{
    if (group && group == m_subArray)
        return;
    ConnectSource(m_subArray.data(), false);
    m_subArray = group;
    ConnectSource(m_subArray.data(), true);
    Invalidate();
}

void SubArrayPolarDiagramWidget::UpdateData()
{
    if (m_printMode)
    {
        CalculateData();
        return;
    }
    AbortCalculateData();
    m_futureWatcher->setFuture(QtConcurrent::run(this, &SubArrayPolarDiagramWidget::CalculateData));
}

void SubArrayPolarDiagramWidget::mousePressEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
}

void SubArrayPolarDiagramWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    m_zoom = 1.0;
    m_rotationX = m_rotationY = m_rotationZ = 0.0;
    update();
}

void SubArrayPolarDiagramWidget::mouseMoveEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
}

void SubArrayPolarDiagramWidget::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

void SubArrayPolarDiagramWidget::initializeGL()
{
    initializeOpenGLFunctions();
    glEnable(GL_DEPTH_TEST);
}

void SubArrayPolarDiagramWidget::resizeGL(int width, int height)
{
    glViewport(0, 0, width, height);
}

void SubArrayPolarDiagramWidget::paintGL()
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

void SubArrayPolarDiagramWidget::DrawGrid()
{
    DiagramFrame::DrawPolarGrid(this, m_textColor, m_gridColor, m_printMode);
}

QList<QColor> SubArrayPolarDiagramWidget::GetPolarPlotLineColors()
{
    return {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 190, 0), QColor(52, 151, 209)};
}

QList<double> SubArrayPolarDiagramWidget::GetFrequencyTable()
{
    return {32.0, 40.0, 50.0, 63.0, 80.0, 100.0, -1.0, -4.0};
}

void SubArrayPolarDiagramWidget::CalculateData()
{
    constexpr int angles = 72;
    constexpr double step = 5.0;
    constexpr double minimumWidth = 5.0;
    constexpr double radiusPerWidth = 5.0;
    QList<QList<double>> result;
    const QSharedPointer<SubArray> subArray = m_subArray;
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    ViewManager* viewManager = project ? project->GetViewManager() : nullptr;
    if (!subArray || !viewManager)
    {
        emit NewData(result);
        return;
    }
    const QList<QSharedPointer<Loudspeaker>> base = subArray->GetLowermostLoudspeakers();
    const double height = subArray->GetOrigin().z();
    const QList<double> table = m_frequencies;
    double meanX = 0.0;
    double meanY = 0.0;
    double minY = 10000.0;
    double maxY = -10000.0;
    int count = 0;
    for (const QSharedPointer<Loudspeaker>& cabinet : base)
    {
        if (!cabinet)
            continue;
        const Point mounting = cabinet->GetMountingPoint();
        meanX += mounting.x();
        meanY += mounting.y();
        minY = std::min(minY, mounting.y());
        maxY = std::max(maxY, mounting.y());
        ++count;
    }
    if (count > 0)
    {
        meanX /= count;
        meanY /= count;
    }
    const double radius = radiusPerWidth * std::max(maxY - minY, minimumWidth);
    for (double entry : table)
    {
        QList<double> curve;
        for (int j = 0; j < angles; ++j)
        {
            double value = 0.0;
            if (entry > 0.0)
            {
                Point point(radius, 0.0, 0.0);
                point.RotateZ(j * step);
                point = point + Point(meanX, meanY, height);
                const double amplitude = std::pow(10.0, viewManager->GetSignalLevel() / 20.0);
                const Complex pressure = subArray->CalculateSpl(point, entry, amplitude, /*complexResult=*/true,
                    /*timeOffset=*/0.0, /*includeMuted=*/true, /*withObstacles=*/false, /*inArrayPlane=*/true);
                value = 20.0 * std::log10(pressure.abs());
            }
            else
            {
                const int first = int(-1 - entry);
                value =
                    (result.value(first).value(j) + result.value(first + 1).value(j) + result.value(first + 2).value(j))
                    / 3.0;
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

void SubArrayPolarDiagramWidget::DrawPolarMapping()
{
    constexpr double step = 5.0;
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    ViewManager* viewManager = project ? project->GetViewManager() : nullptr;
    for (int slot = 0; slot < m_lineColors.size(); ++slot)
    {
        const int index = viewManager ? viewManager->GetSubArrayPolarFrequency(slot) : -1;
        if (index < 0 || index >= m_polarData.size())
            continue;
        DiagramFrame::DrawPolarCurve(m_polarData.at(index), step, m_lineColors.at(slot), slot);
    }
}
