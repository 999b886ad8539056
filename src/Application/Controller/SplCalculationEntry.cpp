/*
 * Turns the sound of a project's source groups at a point into a level in decibels. A level
 * request goes either to one broadband energy sum or to three single-band sums whose levels are
 * averaged. Both sums take the shared calculation mutex, scale the sources by the view manager's
 * signal level, and add up sub arrays, main arrays with their partners, and point source groups.
 * Without a project the sums are zero, which the level conversion maps to NoSoundLevel. The air
 * absorption coefficient is looked up separately from the project's temperature and humidity.
 */
#include "Application/Controller/SplCalculationEntry.h"

#include "Acoustics/Controller/AirAbsorption.h"
#include "Acoustics/Controller/SourceGroupAcoustics.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"

#include <QMutex>
#include <QMutexLocker>

#include <cmath>

namespace
{
constexpr double ReferencePressure = 2e-5;
// Ratio between the requested frequency and its two neighbours: 1000 Hz is evaluated at about 909,
// 1000 and 1100 Hz.
constexpr double BandFactor = 1.1;
constexpr double NoAdditionalDelay = 0.0;
// Passed where the callee expects an include-muted flag, hence false for silence.
constexpr bool MutedStaySilent = false;
constexpr bool WithObstacles = true;
constexpr bool InWorldFrame = false;
constexpr bool WithGroupsWithoutBalloonData = true;

// The record a main array sums with: controller settings and obstacles
// always on; only x, y and z of the caller's point.
SourceGroupAcoustics::SplCalculationParameters MainArrayParameters(
    const Point& point, double frequency, double amplitude, bool includeMuted)
{
    SourceGroupAcoustics::SplCalculationParameters parameters;
    parameters.point = Point(point.x(), point.y(), point.z());
    parameters.frequency = frequency;
    parameters.amplitude = amplitude;
    parameters.ignoreMute = includeMuted;
    parameters.useDspSettings = true;
    parameters.considerObstacles = WithObstacles;
    return parameters;
}
} // namespace

// The mutex is borrowed, not owned, so it must outlive this object.
SplCalculationEntry::SplCalculationEntry(QMutex& calculationMutex) : m_calculationMutex(calculationMutex) {}

// Null is accepted: every use of the project tests for it and falls back to silence, unit
// amplitude or standard air.
void SplCalculationEntry::SetProject(Project_Interface* project)
{
    m_project = project;
}

double SplCalculationEntry::LevelOfPressure(double pressure)
{
    // Written as a negated comparison so that NaN is caught along with zero and negative values;
    // none of them may reach the logarithm.
    if (!(pressure > 0.0) || !std::isfinite(pressure))
        return NoSoundLevel;
    // A pressure of 0.02 is 1000 times the reference and gives 60 dB; very small pressures are
    // held at NoSoundLevel.
    return std::max(NoSoundLevel, 20.0 * std::log10(pressure / ReferencePressure));
}

double SplCalculationEntry::AmplitudeFactor() const
{
    const ViewManager* viewManager = m_project ? m_project->GetViewManager() : nullptr;
    // Decibels to a linear pressure factor: 0 gives 1.0, -20 gives 0.1, and 6 gives about 2.
    return viewManager ? std::pow(10.0, viewManager->GetSignalLevel() / 20.0) : 1.0;
}

double SplCalculationEntry::CalculateSpl(const Point& point, double frequency, bool complexSummation) const
{
    // A negative frequency is a broadband code, not a frequency. It is handed on unchanged, and
    // complexSummation has no influence on this branch.
    if (frequency < 0.0)
    {
        const ViewManager* viewManager = m_project ? m_project->GetViewManager() : nullptr;
        const int weighting = viewManager ? viewManager->GetBroadBandSignalWeighting() : 0;
        const Complex energy = CalculateBroadbandSpl(point, frequency, weighting, MutedStaySilent);
        // The broadband sum is an energy, so its root is taken before the conversion to a level.
        return LevelOfPressure(std::sqrt(energy.abs()));
    }
    const double bands[] = {frequency, frequency / BandFactor, frequency * BandFactor};
    double levelSum = 0.0;
    for (double band : bands)
    {
        const double value = CalculateSinglebandSpl(point, band, complexSummation);
        // Energy is turned into pressure; the mean is taken over decibels.
        levelSum += LevelOfPressure(complexSummation ? value : std::sqrt(value));
    }
    // A silent band still counts with NoSoundLevel. Bands of 90, 84 and 93 dB give 89 dB, whereas
    // averaging energies would lean towards the loudest band.
    return levelSum / 3.0;
}

// The caller provides room for count values in levels; a count of zero writes nothing. The mutex
// is taken anew inside each sum, not held over the whole run, so other threads can get in between
// points.
void SplCalculationEntry::CalculateSplAtPoints(
    const Point* points, int count, double frequency, bool complexSummation, double* levels) const
{
    for (int i = 0; i < count; ++i)
        levels[i] = CalculateSpl(points[i], frequency, complexSummation);
}

// Returns a pressure magnitude with complexSummation and an energy without it; the caller must
// take the root in the second case. Two equal contributions in phase thus add 6 dB as pressures
// but 3 dB as energies.
double SplCalculationEntry::CalculateSinglebandSpl(const Point& point, double frequency, bool complexSummation) const
{
    // Taken before the groups are fetched and held until the sum is complete. AmplitudeFactor runs
    // under it and must therefore not lock the same mutex.
    QMutexLocker lock(&m_calculationMutex);
    SourceGroupsManager* groups = m_project ? m_project->GetSourceGroupsManager() : nullptr;
    if (!groups)
        return 0.0;
    const double amplitude = AmplitudeFactor();
    Complex sum;
    for (const QSharedPointer<SubArray>& array : groups->GetSubArrays(WithGroupsWithoutBalloonData))
    {
        if (array->GetMute())
            continue;
        sum += array->CalculateSpl(point, frequency, amplitude, complexSummation, NoAdditionalDelay, MutedStaySilent,
            WithObstacles, InWorldFrame);
    }
    const SourceGroupAcoustics::SplCalculationParameters parameters =
        MainArrayParameters(point, frequency, amplitude, MutedStaySilent);
    // A muted array is silent inside its own sum (the include-muted flag is
    // clear); its partner is summed on its own.
    for (const QSharedPointer<MainArrayController>& array : groups->GetMainArrays(WithGroupsWithoutBalloonData))
    {
        sum += array->CalculateSpl(parameters, complexSummation, NoAdditionalDelay);
        if (const QSharedPointer<MainArrayController> partner = array->GetNext())
            sum += partner->CalculateSpl(parameters, complexSummation, NoAdditionalDelay);
    }
    for (const QSharedPointer<PointSourceGroup>& group : groups->GetPointSourceGroups(WithGroupsWithoutBalloonData))
        sum += group->CalculateSpl(point, frequency, amplitude, NoAdditionalDelay, complexSummation, MutedStaySilent);
    // The magnitude is taken only after all groups are added, so that opposite phases can cancel
    // between groups.
    return sum.abs();
}

Complex SplCalculationEntry::CalculateBroadbandSpl(
    const Point& point, double code, int weighting, bool includeMuted) const
{
    // The same lock as the single-band sum: a load or clear of the project
    // must not free groups while a render thread or pool task reads them.
    QMutexLocker lock(&m_calculationMutex);
    SourceGroupsManager* groups = m_project ? m_project->GetSourceGroupsManager() : nullptr;
    if (!groups)
        return Complex();
    const double amplitude = AmplitudeFactor();
    Complex sum;
    for (const QSharedPointer<SubArray>& array : groups->GetSubArrays(WithGroupsWithoutBalloonData))
    {
        if (!array->GetMute())
            sum += array->CalculateBroadbandSpl(point, code, amplitude, weighting, includeMuted);
    }
    // The broadband code travels in the frequency field of the record.
    const SourceGroupAcoustics::SplCalculationParameters parameters =
        MainArrayParameters(point, code, amplitude, includeMuted);
    for (const QSharedPointer<MainArrayController>& array : groups->GetMainArrays(WithGroupsWithoutBalloonData))
    {
        if (!array->GetMute())
            sum += array->CalculateBroadbandSpl(parameters, weighting);
        // The partner's mute state is tested apart from the array's, so muting one of the two
        // leaves the other audible.
        const QSharedPointer<MainArrayController> partner = array->GetNext();
        if (partner && !partner->GetMute())
            sum += partner->CalculateBroadbandSpl(parameters, weighting);
    }
    for (const QSharedPointer<PointSourceGroup>& group : groups->GetPointSourceGroups(WithGroupsWithoutBalloonData))
        sum += group->CalculateBroadbandSpl(point, code, amplitude, weighting, includeMuted);
    // Repacked as a real number: the phase of the sum is dropped and the imaginary part is zero.
    return Complex(sum.abs(), 0.0);
}

double SplCalculationEntry::CalculateAirAbsorption(double frequency) const
{
    constexpr double StandardTemperature = 293.15;
    constexpr double StandardHumidity = 50.0;
    // The standard values stay in force when the project, its service provider or its settings are
    // absent. They must be in the units of the settings' getters, as both feed the same lookup.
    double temperature = StandardTemperature;
    double humidity = StandardHumidity;
    if (m_project)
    {
        const QSharedPointer<ProjectServiceProvider_Interface> services = m_project->GetProjectServiceProvider();
        if (const QSharedPointer<ProjectSettings> settings = services ? services->GetProjectSettings() : nullptr)
        {
            temperature = settings->GetTemperature();
            humidity = settings->GetHumidity();
        }
    }
    return AirAbsorption::CachedCoefficient(frequency, temperature, humidity);
}
