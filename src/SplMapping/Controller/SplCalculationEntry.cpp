/*
 * Adds up the sound of a project's sub arrays, main arrays and point-source groups and turns the
 * sum into a level in dB, for one point or a block of points. A negative frequency takes the
 * broadband path, which adds energies; otherwise three neighbouring bands are summed and their
 * decibels averaged. The block functions mirror the single-point ones group by group, so a change
 * to one side belongs in the other too. The summing methods take the read lock themselves, while
 * SumBandsAtPoints relies on its caller for it. Without a project the sums stay zero, which
 * becomes NoSoundLevel.
 */
#include "SplMapping/Controller/SplCalculationEntry.h"

#include "Acoustics/Controller/AirAbsorption.h"
#include "SourceGroups/Controller/SourceGroupAcoustics.h"
#include "Application/Controller/ViewManager.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"
#include "Utility/Data/ThreadSync.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr double ReferencePressure = 2e-5;
// Spacing of the two side bands: a request for 1000 Hz is also summed at about 909 Hz and at 1100
// Hz.
constexpr double BandFactor = 1.1;
constexpr double NoAdditionalDelay = 0.0;
// Passed as the include-muted argument by CalculateSpl and its block form; CalculateBroadbandSpl
// leaves that choice to its caller.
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
    // The mute rule has to travel in the record, since the single-band sums do not test GetMute on
    // main arrays themselves.
    parameters.ignoreMute = includeMuted;
    parameters.useDspSettings = true;
    parameters.considerObstacles = WithObstacles;
    return parameters;
}

// sums[k * count + i] for points[i] at frequencies[k] as
// CalculateSinglebandSpl adds it before the magnitude, every group taking
// all bands in one walk; the caller holds the calculation lock.
void SumBandsAtPoints(SourceGroupsManager* groups, double amplitude, const Point* points, int count,
    const double* frequencies, int bandCount, bool complexSummation, Complex* sums)
{
    // Both factors are widened first, so the product is not formed in int.
    const size_t values = size_t(count) * size_t(bandCount);
    // Cleared before the test for groups, so that a missing manager gives zeros and not what the
    // caller's buffer held before.
    std::fill(sums, sums + values, Complex());
    if (!groups)
        return;
    // One buffer per thread, so later blocks reuse its memory. It is not cleared between groups:
    // add() takes all its values, so each call below has to overwrite the whole buffer, or the
    // previous group would count twice.
    thread_local std::vector<Complex> groupSums;
    groupSums.resize(values);
    const auto add = [&]() {
        for (size_t j = 0; j < values; ++j)
            sums[j] += groupSums[j];
    };
    // Sub arrays, then each main array with its partner, then point-source groups, as in
    // CalculateSinglebandSpl. Rounding depends on the order of additions, so another order could
    // change the last bits of a level.
    for (const QSharedPointer<SubArray>& array : groups->GetSubArrays(WithGroupsWithoutBalloonData))
    {
        // The skip must pass over add() as well, which would otherwise add what the previous group
        // left in the buffer.
        if (array->GetMute())
            continue;
        array->CalculateSplAtPointsAndFrequencies(points, count, frequencies, bandCount, amplitude, complexSummation,
            NoAdditionalDelay, MutedStaySilent, WithObstacles, groupSums.data());
        add();
    }
    // One record serves all arrays and partners; the block's points and bands go to the calls as
    // arguments of their own. Reading frequencies[0] requires bandCount to be at least 1.
    const SourceGroupAcoustics::SplCalculationParameters parameters =
        MainArrayParameters(Point(), frequencies[0], amplitude, MutedStaySilent);
    for (const QSharedPointer<MainArrayController>& array : groups->GetMainArrays(WithGroupsWithoutBalloonData))
    {
        array->CalculateSplAtPointsAndFrequencies(
            parameters, points, count, frequencies, bandCount, complexSummation, NoAdditionalDelay, groupSums.data());
        add();
        if (const QSharedPointer<MainArrayController> partner = array->GetNext())
        {
            partner->CalculateSplAtPointsAndFrequencies(parameters, points, count, frequencies, bandCount,
                complexSummation, NoAdditionalDelay, groupSums.data());
            add();
        }
    }
    for (const QSharedPointer<PointSourceGroup>& group : groups->GetPointSourceGroups(WithGroupsWithoutBalloonData))
    {
        group->CalculateSplAtPointsAndFrequencies(points, count, frequencies, bandCount, amplitude, NoAdditionalDelay,
            complexSummation, MutedStaySilent, groupSums.data());
        add();
    }
}
} // namespace

SplCalculationEntry::SplCalculationEntry(SharedLock& calculationLock) : m_calculationLock(calculationLock) {}

void SplCalculationEntry::SetProject(Project_Interface* project)
{
    // Only the pointer is kept, without ownership. The groups manager and the view manager are
    // fetched through it in each calculation, so no other state needs resetting.
    m_project = project;
}

double SplCalculationEntry::LevelOfPressure(double pressure)
{
    // Written as a negation so that NaN, which fails the comparison, is caught together with zero
    // and negative values.
    if (!(pressure > 0.0) || !std::isfinite(pressure))
        return NoSoundLevel;
    // 0.02 Pa is 1000 times the reference and gives 60 dB. The lower bound takes over below 2e-15
    // Pa, where the logarithm would fall under -200 dB.
    return std::max(NoSoundLevel, 20.0 * std::log10(pressure / ReferencePressure));
}

double SplCalculationEntry::AmplitudeFactor() const
{
    const ViewManager* viewManager = m_project ? m_project->GetViewManager() : nullptr;
    // A signal level of 20 dB gives a factor of 10, one of -20 dB a factor of 0.1. The neutral 1.0
    // stands in when there is no view manager.
    return viewManager ? std::pow(10.0, viewManager->GetSignalLevel() / 20.0) : 1.0;
}

// Takes no lock here, because the sums it calls take the calculation lock themselves and that lock
// is not recursive.
double SplCalculationEntry::CalculateSpl(const Point& point, double frequency, bool complexSummation) const
{
    if (frequency < 0.0)
    {
        const ViewManager* viewManager = m_project ? m_project->GetViewManager() : nullptr;
        const int weighting = viewManager ? viewManager->GetBroadBandSignalWeighting() : 0;
        const Complex energy = CalculateBroadbandSpl(point, frequency, weighting, MutedStaySilent);
        // The sum is in Pa^2 and needs the root to become a pressure: 4e-4 Pa^2 is 0.02 Pa, so 60
        // dB.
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
    // Levels of 60, 54 and 66 dB give 60 dB. A silent band counts with -200 dB, so 60, 60 and -200
    // give about -26.7 dB; the finite floor keeps the mean finite.
    return levelSum / 3.0;
}

void SplCalculationEntry::CalculateSplAtPoints(
    const Point* points, int count, double frequency, bool complexSummation, double* levels) const
{
    // An empty block leaves levels untouched. A negative count must not get further, as it would
    // turn into a huge size_t in the resize.
    if (count <= 0)
        return;
    // Values of an earlier block survive the resize; both summing functions clear the part they
    // use before adding to it.
    thread_local std::vector<Complex> sums;
    sums.resize(size_t(count));
    if (frequency < 0.0)
    {
        const ViewManager* viewManager = m_project ? m_project->GetViewManager() : nullptr;
        const int weighting = viewManager ? viewManager->GetBroadBandSignalWeighting() : 0;
        SumBroadbandAtPoints(points, count, frequency, weighting, MutedStaySilent, sums.data());
        // The repeated magnitude follows the single-point path, where CalculateBroadbandSpl
        // returns a magnitude as a real part and CalculateSpl takes abs() of it once more.
        for (int i = 0; i < count; ++i)
            levels[i] = LevelOfPressure(std::sqrt(Complex(sums[size_t(i)].abs(), 0.0).abs()));
        return;
    }
    // One lock and one walk for the three bands of the block; the levels
    // are added in the order CalculateSpl adds them, so each point's mean
    // is the same number.
    std::fill(levels, levels + count, 0.0);
    constexpr int Bands = 3;
    sums.resize(size_t(count) * Bands);
    {
        // Covers the sums only: the levels below come from this thread's own buffer, so their
        // logarithms do not keep a writer waiting. AmplitudeFactor takes no lock and may be called
        // under this one.
        const SourceGroupsManager::ListReadLock lock(&m_calculationLock);
        const double bands[Bands] = {frequency, frequency / BandFactor, frequency * BandFactor};
        SumBandsAtPoints(m_project ? m_project->GetSourceGroupsManager() : nullptr, AmplitudeFactor(), points, count,
            bands, Bands, complexSummation, sums.data());
    }
    for (int k = 0; k < Bands; ++k)
        for (int i = 0; i < count; ++i)
        {
            // The bands lie one after the other. With 4 points, point 2 of band 1 is at 1 * 4 + 2
            // = 6, counting from zero.
            const double value = sums[size_t(k) * size_t(count) + size_t(i)].abs();
            levels[i] += LevelOfPressure(complexSummation ? value : std::sqrt(value));
        }
    for (int i = 0; i < count; ++i)
        levels[i] /= 3.0;
}

void SplCalculationEntry::SumBroadbandAtPoints(
    const Point* points, int count, double code, int weighting, bool includeMuted, Complex* sums) const
{
    // Done before the early return, so the caller gets zeros when there is no groups manager.
    std::fill(sums, sums + count, Complex());
    const SourceGroupsManager::ListReadLock lock(&m_calculationLock);
    SourceGroupsManager* groups = m_project ? m_project->GetSourceGroupsManager() : nullptr;
    if (!groups)
        return;
    // Read once, so that one signal level applies to all groups of the block.
    const double amplitude = AmplitudeFactor();
    thread_local std::vector<double> energies;
    energies.resize(size_t(count));
    const auto add = [&]() {
        for (int i = 0; i < count; ++i)
            sums[i] += Complex(energies[size_t(i)], 0.0);
    };
    for (const QSharedPointer<SubArray>& array : groups->GetSubArrays(WithGroupsWithoutBalloonData))
    {
        // A muted array is left out even when includeMuted is set; the flag is merely handed on to
        // the sums of arrays that pass this test.
        if (array->GetMute())
            continue;
        array->CalculateBroadbandSplAtPoints(points, count, code, amplitude, weighting, includeMuted, energies.data());
        add();
    }
    const SourceGroupAcoustics::SplCalculationParameters parameters =
        MainArrayParameters(Point(), code, amplitude, includeMuted);
    for (const QSharedPointer<MainArrayController>& array : groups->GetMainArrays(WithGroupsWithoutBalloonData))
    {
        // Other than in the single-band sum, mute is tested here, separately for the array and its
        // partner, so muting one of a pair leaves the other audible.
        if (!array->GetMute())
        {
            array->CalculateBroadbandSplAtPoints(parameters, points, count, weighting, energies.data());
            add();
        }
        const QSharedPointer<MainArrayController> partner = array->GetNext();
        if (partner && !partner->GetMute())
        {
            partner->CalculateBroadbandSplAtPoints(parameters, points, count, weighting, energies.data());
            add();
        }
    }
    for (const QSharedPointer<PointSourceGroup>& group : groups->GetPointSourceGroups(WithGroupsWithoutBalloonData))
    {
        // There is no mute test for these groups here; includeMuted is handed on and the group's
        // own sum applies it.
        group->CalculateBroadbandSplAtPoints(points, count, code, amplitude, weighting, includeMuted, energies.data());
        add();
    }
}

double SplCalculationEntry::CalculateSinglebandSpl(const Point& point, double frequency, bool complexSummation) const
{
    const SourceGroupsManager::ListReadLock lock(&m_calculationLock);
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
    // With complex summation two equal pressures in phase double (+6 dB) and in opposite phase
    // cancel to 0. Without it the sum holds energies, and two equal ones add up to +3 dB.
    return sum.abs();
}

Complex SplCalculationEntry::CalculateBroadbandSpl(
    const Point& point, double code, int weighting, bool includeMuted) const
{
    // The same lock as the single-band sum: a load or clear of the project
    // must not free groups while a render thread or pool task reads them.
    const SourceGroupsManager::ListReadLock lock(&m_calculationLock);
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
    // The broadband code travels in the record's frequency field, as the arrays' broadband call
    // has no argument of its own for it.
    const SourceGroupAcoustics::SplCalculationParameters parameters =
        MainArrayParameters(point, code, amplitude, includeMuted);
    for (const QSharedPointer<MainArrayController>& array : groups->GetMainArrays(WithGroupsWithoutBalloonData))
    {
        if (!array->GetMute())
            sum += array->CalculateBroadbandSpl(parameters, weighting);
        const QSharedPointer<MainArrayController> partner = array->GetNext();
        if (partner && !partner->GetMute())
            sum += partner->CalculateBroadbandSpl(parameters, weighting);
    }
    for (const QSharedPointer<PointSourceGroup>& group : groups->GetPointSourceGroups(WithGroupsWithoutBalloonData))
        sum += group->CalculateBroadbandSpl(point, code, amplitude, weighting, includeMuted);
    // The magnitude goes into the real part with a zero imaginary part, so a caller's abs() gives
    // the same value again.
    return Complex(sum.abs(), 0.0);
}

double SplCalculationEntry::CalculateAirAbsorption(double frequency) const
{
    return AirAbsorption(m_project, frequency);
}

double SplCalculationEntry::AirAbsorption(const Project_Interface* project, double frequency)
{
    constexpr double StandardTemperature = 293.15;
    constexpr double StandardHumidity = 50.0;
    // These defaults hold unless the project, its services and its settings are all present;
    // temperature and humidity are then replaced together.
    double temperature = StandardTemperature;
    double humidity = StandardHumidity;
    if (project)
    {
        const QSharedPointer<ProjectServiceProvider_Interface> services = project->GetProjectServiceProvider();
        if (const QSharedPointer<ProjectSettings> settings = services ? services->GetProjectSettings() : nullptr)
        {
            const CalculationAir& air = settings->AirForCalculation();
            temperature = air.temperature;
            humidity = air.humidity;
        }
    }
    // Name lookup before :: passes over functions, so AirAbsorption here is not the member
    // function of the same name and this is no recursion.
    return AirAbsorption::CachedCoefficient(frequency, temperature, humidity);
}
