/*
 * Computes and draws the polar curves of one SUB array. TakeCalculation gathers on the widget's
 * side what the work needs, the circle's centre and radius and the level, into a Task and returns
 * it wrapped in a function. That function runs Calculate, which turns the frequency table into
 * curves of levels in dB. DrawPolarMapping later draws from m_polarData the curves that the view
 * manager has chosen, one for each line colour.
 */
#include "SourceGroups/UI/SubArrayPolarDiagramWidget.h"

#include "SourceGroups/Controller/SourceGroupAcoustics.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SharedViews/UI/DiagramFrame.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/SubArray.h"

#include <cmath>

SubArrayPolarDiagramWidget::SubArrayPolarDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : PolarDiagramWidget(application, parent, GetPolarPlotLineColors())
{
    m_frequencies = GetFrequencyTable();
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (ViewManager* viewManager = project ? project->GetViewManager() : nullptr)
    {
        connect(viewManager, &ViewManager::SubArrayPolarFrequencyChanged, this,
            &SubArrayPolarDiagramWidget::OnInvalidationNeeded);
    }
}

void SubArrayPolarDiagramWidget::SetSubArray(QSharedPointer<SubArray> group)
{
    TakeGroup(m_subArray, group);
}

QList<QColor> SubArrayPolarDiagramWidget::GetPolarPlotLineColors()
{
    return {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 190, 0), QColor(52, 151, 209)};
}

QList<double> SubArrayPolarDiagramWidget::GetFrequencyTable()
{
    return {32.0, 40.0, 50.0, 63.0, 80.0, 100.0, -1.0, -4.0};
}

ViewCalculation::Run<PolarDiagramWidget::Curves> SubArrayPolarDiagramWidget::TakeCalculation() const
{
    constexpr double minimumWidth = 5.0;
    constexpr double radiusPerWidth = 5.0;
    Task task;
    task.subArray = m_subArray;
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    ViewCalculation::Run<Curves> run;
    // Without an array or view manager this work is returned as it stands. Its Task holds no
    // array, so Calculate answers with an empty set of curves.
    run.work = [frequencies = m_frequencies, calculation = m_calculation] {
        return Calculate(Task(), frequencies, calculation);
    };
    if (!task.subArray || !project || !project->GetViewManager())
        return run;
    run.cabinets = task.subArray->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/true);
    double meanX = 0.0;
    double meanY = 0.0;
    // The start values lie the wrong way round, so the first cabinet replaces both. With no
    // cabinet the width is -20000 and the minimum width wins below.
    double minY = 10000.0;
    double maxY = -10000.0;
    int count = 0;
    for (const QSharedPointer<Loudspeaker>& cabinet : task.subArray->GetLowermostLoudspeakers())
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
    task.centre = Point(meanX, meanY, task.subArray->GetOrigin().z());
    // Cabinets from y = -6 to y = 6 are 12 wide and give a radius of 60; a single cabinet has
    // width 0 and gets 5 * 5 = 25.
    task.radius = radiusPerWidth * std::max(maxY - minY, minimumWidth);
    task.amplitude = Amplitude();
    // The task is captured by value, so the work does not touch the widget's own members while it
    // runs.
    run.work = [task, frequencies = m_frequencies, calculation = m_calculation] {
        return Calculate(task, frequencies, calculation);
    };
    return run;
}

std::optional<PolarDiagramWidget::Curves> SubArrayPolarDiagramWidget::Calculate(
    const Task& task, const QList<double>& frequencies, const ViewCalculation* calculation)
{
    constexpr int angles = 72;
    constexpr double step = 5.0;
    if (!task.subArray)
        return Curves();
    return CalculateCurves(frequencies, angles, calculation, [&](double entry, int j, const Curves& done) {
        if (entry <= 0.0)
        {
            // -1 gives first = 0 and averages curves 0 to 2; -4 gives 3 and averages curves 3 to
            // 5. The mean is taken of the dB values. It reads curves already done, so a band entry
            // has to stand after its three frequencies in the table.
            const int first = int(-1 - entry);
            return (done.value(first).value(j) + done.value(first + 1).value(j) + done.value(first + 2).value(j)) / 3.0;
        }
        Point point(task.radius, 0.0, 0.0);
        point.RotateZ(j * step);
        point = point + task.centre;
        const Complex pressure = task.subArray->CalculateSpl(point, entry, task.amplitude,
            /*complexResult=*/true, /*timeOffset=*/0.0, /*includeMuted=*/true, /*withObstacles=*/false,
            /*inArrayPlane=*/true);
        return 20.0 * std::log10(pressure.abs());
    });
}

void SubArrayPolarDiagramWidget::DrawPolarMapping()
{
    constexpr double step = 5.0;
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    ViewManager* viewManager = project ? project->GetViewManager() : nullptr;
    for (int slot = 0; slot < m_lineColors.size(); ++slot)
    {
        const int index = viewManager ? viewManager->GetSubArrayPolarFrequency(slot) : -1;
        // -1 stands for no choice. The upper check also covers the time before curves exist, when
        // m_polarData is empty.
        if (index < 0 || index >= m_polarData.size())
            continue;
        DiagramFrame::DrawPolarCurve(m_polarData.at(index), step, m_lineColors.at(slot), slot);
    }
}
