#include "SourceGroups/UI/ClusterPolarDiagramWidget.h"

#include "Acoustics/Controller/SourceGroupAcoustics.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/Project_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/SubArray.h"
#include "SourceGroups/UI/DiagramFrame.h"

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

ClusterPolarDiagramWidget::~ClusterPolarDiagramWidget()
{
    AbortCalculateData();
}

void ClusterPolarDiagramWidget::SetMainArray(QSharedPointer<MainArrayController> group)
{
    if (group && group == m_mainArray)
        return;
    // The worker copies the pointer at its start: it must not run while
    // the pointer changes.
    AbortCalculateData();
    const QSharedPointer<MainArrayController> previous = m_mainArray;
    m_mainArray = group;
    FollowGroup(previous.data(), group.data());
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
            parameters.amplitude = Amplitude();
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
