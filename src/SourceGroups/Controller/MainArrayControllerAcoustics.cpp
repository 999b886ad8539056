/*
 * Answers level questions for one array by handing its cabinets, mute state and frequency list to
 * SourceGroupAcoustics, which does the sums. The single-point and batch methods are const and pass
 * the caller's parameters through; the batch ones deliver through the caller's out pointer.
 * CalculateLevelOverDistance instead builds its own parameters from the project's view and reports
 * progress through the array's signal. The last two methods keep derived state in step: the gain
 * reduction flag with the cabinets, and the bypass slot's air with the project settings.
 */
#include "SourceGroups/Controller/MainArrayController.h"

#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Project/Data/ProjectSettings.h"
#include "Venue/Data/ListeningPlane.h"
#include "Venue/Data/Plane.h"

#include <cmath>

Complex MainArrayController::CalculateSpl(
    SourceGroupAcoustics::SplCalculationParameters parameters, bool complexResult, double timeOffset) const
{
    // The list hands out a copy under its lock: cabinets removed meanwhile
    // stay alive until the sum is done.
    return SourceGroupAcoustics::CalculateSpl(parameters, m_loudspeakers.Get(), m_mute, complexResult, timeOffset);
}

Complex MainArrayController::CalculateBroadbandSpl(
    SourceGroupAcoustics::SplCalculationParameters parameters, int weighting) const
{
    // The bands come from m_frequencies, which SetupAiming fills, so a broadband result depends on
    // that having run first.
    return SourceGroupAcoustics::CalculateBroadbandSpl(
        parameters, m_loudspeakers.Get(), m_mute, m_frequencies, weighting);
}

void MainArrayController::CalculateSplAtPoints(SourceGroupAcoustics::SplCalculationParameters parameters,
    const Point* points, int count, bool complexResult, double timeOffset, Complex* out) const
{
    SourceGroupAcoustics::CalculateSplAtPoints(
        parameters, points, count, m_loudspeakers.Get(), m_mute, complexResult, timeOffset, out);
}

void MainArrayController::CalculateSplAtPointsAndFrequencies(SourceGroupAcoustics::SplCalculationParameters parameters,
    const Point* points, int count, const double* frequencies, int bandCount, bool complexResult, double timeOffset,
    Complex* out) const
{
    SourceGroupAcoustics::CalculateSplAtPointsAndFrequencies(parameters, points, count, frequencies, bandCount,
        m_loudspeakers.Get(), m_mute, complexResult, timeOffset, out);
}

void MainArrayController::CalculateBroadbandSplAtPoints(SourceGroupAcoustics::SplCalculationParameters parameters,
    const Point* points, int count, int weighting, double* out) const
{
    SourceGroupAcoustics::CalculateBroadbandSplAtPoints(
        parameters, points, count, m_loudspeakers.Get(), m_mute, m_frequencies, weighting, out);
}

QVector<Point> MainArrayController::CalculateLevelOverDistance(double frequency,
    const QSharedPointer<ListeningPlane>& plane, int totalListeningPlanes, bool secondOptionFlag, bool validOnly)
{
    // The calculator lives on the stack, so its connection to this array ends with the call and
    // needs no disconnect.
    SourceGroupAcoustics calculator;
    connect(&calculator, &SourceGroupAcoustics::CalculateLevelOverDistanceProgressChanged, this,
        [this](int progress, int points, int planes) {
            emit CalculateLevelOverDistanceProgressChanged(progress, points, planes);
        });

    // Without an application, project or view the calculation still runs, with a signal level of 0
    // dB and weighting 0.
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    ViewManager* view = project ? project->GetViewManager() : nullptr;
    SourceGroupAcoustics::SplCalculationParameters parameters;
    parameters.point = Point();
    parameters.frequency = frequency;
    // The level in dB becomes a linear factor: 0 dB gives 1.0, 20 dB gives 10.0 and -20 dB gives
    // 0.1.
    parameters.amplitude = std::pow(10.0, (view ? view->GetSignalLevel() : 0.0) / 20.0);
    parameters.ignoreMute = true;
    parameters.useDspSettings = secondOptionFlag;
    parameters.considerObstacles = true;
    const int weighting = view ? view->GetBroadBandSignalWeighting() : 0;

    // Copies, so the calculation runs without holding anything of the array.
    QObject* series = GetLoudspeakerSeries();
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    const bool muted = m_mute;
    const Plane aimingPlane = GetAimingPlane();
    const Point origin = GetOrigin();
    const double horizontalAngle = m_horizontalAngle;
    const QVector<double> frequencies = m_frequencies;
    const Trevalo::Mounting mounting = m_mounting;
    return calculator.CalculateLevelOverDistance(parameters, series, cabinets, muted, aimingPlane, origin,
        horizontalAngle, mounting, frequencies, plane, totalListeningPlanes, weighting, validOnly);
}

QVector<double> MainArrayController::GetFrequencyVector() const
{
    return m_frequencies;
}

void MainArrayController::UpdateGainReduction()
{
    // The array counts as reduced as soon as one cabinet is; an array without cabinets is not.
    // Once a reduced cabinet is found, the later ones are no longer asked.
    bool reduced = false;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        reduced = reduced || cabinet->GetGainReduction();
    // Leaving on an unchanged state keeps GainReductionChanged to real changes, so this may be
    // called after each cabinet change.
    if (reduced == GetGainReduction())
        return;
    SetGainReduction(reduced);
    emit GainReductionChanged(reduced);
}

void MainArrayController::OnApplicationAirAbsorptionSettingsChanged()
{
    // Only the bypass slot follows the project's air; the other slots keep
    // the conditions they were calculated for.
    const QSharedPointer<ProjectServiceProvider_Interface> services = GetProjectServiceProvider();
    const QSharedPointer<ProjectSettings> settings = services ? services->GetProjectSettings() : nullptr;
    // Project settings and a bypass slot must both exist; otherwise the change is ignored.
    if (!settings || m_beamcraftSlots.isEmpty() || !m_beamcraftSlots.first())
        return;
    m_beamcraftSlots.first()->SetTemperature(settings->GetTemperature());
    m_beamcraftSlots.first()->SetHumidity(settings->GetHumidity());
}
