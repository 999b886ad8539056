/*
 * Shows the level around a main array as polar curves, for the high and the low mapping frequency
 * the view manager keeps for arc arrays. TakeCalculation gathers the group, its aim and the
 * frequencies into a Task and returns the work to be run on it. Calculate does that work from the
 * Task alone, and DrawPolarMapping draws what has arrived in m_polarData. A change of either
 * frequency invalidates the diagram.
 */
#include "SourceGroups/UI/ClusterPolarDiagramWidget.h"

#include "SourceGroups/Controller/SourceGroupAcoustics.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SharedViews/UI/DiagramFrame.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/SubArray.h"

#include <cmath>

ClusterPolarDiagramWidget::ClusterPolarDiagramWidget(ApplicationExtended_Interface* application, QWidget* parent)
    : PolarDiagramWidget(application, parent, GetPolarPlotLineColors())
{
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (ViewManager* viewManager = project ? project->GetViewManager() : nullptr)
    {
        connect(viewManager, &ViewManager::MappingFrequencyArcArraysHighChanged, this,
            &ClusterPolarDiagramWidget::OnInvalidationNeeded);
        connect(viewManager, &ViewManager::MappingFrequencyArcArraysLowChanged, this,
            &ClusterPolarDiagramWidget::OnInvalidationNeeded);
    }
}

void ClusterPolarDiagramWidget::SetMainArray(QSharedPointer<MainArrayController> group)
{
    TakeGroup(m_mainArray, group);
}

// Called while the base class is still being constructed, so it must not touch members. The order
// matches the frequencies in TakeCalculation: yellow for high, green for low.
QList<QColor> ClusterPolarDiagramWidget::GetPolarPlotLineColors()
{
    return {QColor(255, 255, 0), QColor(0, 190, 0)};
}

ViewCalculation::Run<PolarDiagramWidget::Curves> ClusterPolarDiagramWidget::TakeCalculation() const
{
    Task task;
    task.mainArray = m_mainArray;
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    ViewManager* viewManager = project ? project->GetViewManager() : nullptr;
    if (task.mainArray && viewManager)
    {
        task.origin = task.mainArray->GetOrigin();
        task.tilt = task.mainArray->GetMounting() == Trevalo::MountingStacked
            ? task.mainArray->GetStackedRiggingHardwareSplay()
            : task.mainArray->GetRiggingHardwareVerticalAngle();
        task.horizontalAngle = task.mainArray->GetHorizontalAngle();
        task.frequencies = {
            viewManager->GetMappingFrequencyArcArraysHigh(), viewManager->GetMappingFrequencyArcArraysLow()};
        task.amplitude = Amplitude();
    }
    else
    {
        // Without a view manager there are no frequencies, so the group is dropped too and
        // Calculate returns empty curves.
        task.mainArray.reset();
    }
    ViewCalculation::Run<Curves> run;
    if (task.mainArray)
        run.cabinets = task.mainArray->GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/true);
    // The task is captured by value, so the work does not read the widget's members when it runs.
    // The group in it is still the shared one.
    run.work = [task, calculation = m_calculation] { return Calculate(task, calculation); };
    return run;
}

std::optional<PolarDiagramWidget::Curves> ClusterPolarDiagramWidget::Calculate(
    const Task& task, const ViewCalculation* calculation)
{
    constexpr double radius = 25.0;
    constexpr int angles = 360;
    constexpr int bandSteps = 12;
    constexpr double bandDivisor = 48.0;
    if (!task.mainArray)
        return Curves();
    return CalculateCurves(task.frequencies, angles, calculation, [&](double frequency, int a, const Curves&) {
        Point point(radius, 0.0, 0.0);
        // The order matters: the point goes round the flat circle first, then the circle is
        // tilted, turned to the array's heading and moved to its origin.
        point.RotateZ(a);
        point.RotateY(task.tilt);
        point.RotateZ(task.horizontalAngle);
        point = point + task.origin;
        SourceGroupAcoustics::SplCalculationParameters parameters;
        parameters.point = point;
        parameters.amplitude = task.amplitude;
        parameters.ignoreMute = true;
        parameters.useDspSettings = true;
        parameters.considerObstacles = false;
        if (frequency <= 0.0)
        {
            parameters.frequency = frequency;
            return 20.0 * std::log10(task.mainArray->CalculateSpl(parameters, true, 0.0).abs());
        }
        // Averages 25 magnitudes across a quarter of the frequency to either side: for 1000 Hz,
        // from 750 to 1250 in steps of about 20.8. The conversion to decibels comes after the
        // averaging.
        double sum = 0.0;
        for (int k = -bandSteps; k <= bandSteps; ++k)
        {
            parameters.frequency = frequency + k * frequency / bandDivisor;
            sum += task.mainArray->CalculateSpl(parameters, true, 0.0).abs();
        }
        return 20.0 * std::log10(sum / (2 * bandSteps + 1));
    });
}

void ClusterPolarDiagramWidget::DrawPolarMapping()
{
    // One degree per value, matching the 360 angles in Calculate.
    constexpr double step = 1.0;
    for (int slot = 0; slot < m_polarData.size(); ++slot)
        DiagramFrame::DrawPolarCurve(m_polarData.at(slot), step, m_lineColors.value(slot), slot);
}
