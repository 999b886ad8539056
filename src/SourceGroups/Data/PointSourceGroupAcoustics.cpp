/*
 * Sums the sound of the group's cabinets at points of the venue and shifts their common delay.
 * Single-point calls and block calls lead to the same sums, as pressures with phase or, without
 * interferences, as energies. A broadband level is an average of band energies, taken in batches
 * of bands and divided by the signal's total. The block sums keep their scratch buffers per
 * thread, so threads do not share them. Calculate() renews the group's derived values in the order
 * in which they depend on each other.
 */
#include "SourceGroups/Data/PointSourceGroup.h"

#include "Acoustics/Controller/BroadbandLevels.h"
#include "SourceGroups/Controller/SourceGroupAcoustics.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/FrequencyVector.h"
#include "Loudspeaker/Data/Loudspeaker.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr double CoarseDelayStep = 0.001;
constexpr double FineDelayStep = 0.0001;
constexpr double DeltaTResolution = 0.001;
// Bands of a broadband energy sum taken in one walk over the points: the
// directions are shared by them, and each source point resolves them once
// per block of points.
constexpr int EnergyBandsPerWalk = 16;
constexpr bool GroupNotMuted = false;

// The cabinets carry the group's mute; the controller settings and the
// obstacles always count.
SourceGroupAcoustics::SplCalculationParameters EnergyParameters(double amplitude, bool includeMuted)
{
    SourceGroupAcoustics::SplCalculationParameters parameters;
    parameters.amplitude = amplitude;
    parameters.ignoreMute = includeMuted;
    parameters.useDspSettings = true;
    parameters.considerObstacles = true;
    return parameters;
}
} // namespace

Complex PointSourceGroup::CalculateSpl(
    const Point& point, double frequency, double amplitude, double offset, bool interferences, bool includeMuted) const
{
    double re = 0.0;
    double im = 0.0;
    // With interferences the pressures keep their phase, so 1 Pa and -1 Pa cancel to 0; without
    // them the real parts are energies and the same sum adds Pa².
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        if (!cabinet)
            continue;
        const Complex p = cabinet->CalculateSpl(point, frequency, amplitude, interferences, offset,
            AirAbsorptionMode::AsProject, false, includeMuted, /*useDspSettings=*/true, /*considerObstacles=*/true);
        re += p.real();
        im += p.imag();
    }
    return Complex(re, im);
}

void PointSourceGroup::CalculateSplAtPoints(const Point* points, int count, double frequency, double amplitude,
    double offset, bool interferences, bool includeMuted, Complex* out) const
{
    CalculateSplAtPointsAndFrequencies(
        points, count, &frequency, 1, amplitude, offset, interferences, includeMuted, out);
}

void PointSourceGroup::CalculateSplAtPointsAndFrequencies(const Point* points, int count, const double* frequencies,
    int bandCount, double amplitude, double offset, bool interferences, bool includeMuted, Complex* out) const
{
    // Returning here leaves out untouched, and keeps a negative count from becoming a huge size_t
    // below.
    if (count <= 0 || bandCount <= 0)
        return;
    const size_t values = size_t(count) * size_t(bandCount);
    if (!interferences)
    {
        // The cabinets' energy sums, added in list order as CalculateSpl
        // adds them.
        thread_local std::vector<double> energies;
        // The buffer keeps its capacity between calls on the same thread, so repeated blocks of
        // one size do not allocate again.
        energies.resize(values);
        SourceGroupAcoustics::CalculateEnergyAtPoints(EnergyParameters(amplitude, includeMuted), points, count,
            frequencies, bandCount, m_loudspeakers.Get(), GroupNotMuted, offset, energies.data());
        for (size_t j = 0; j < values; ++j)
            out[j] = Complex(energies[j], 0.0);
        return;
    }
    // The cabinets are added in list order, as CalculateSpl adds them.
    std::fill(out, out + values, Complex());
    thread_local std::vector<Complex> cabinetSums;
    cabinetSums.resize(values);
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        if (!cabinet)
            continue;
        // The buffer is not cleared between cabinets, so each cabinet has to write every value of
        // the block.
        cabinet->CalculateSplAtPointsAndFrequencies(points, count, frequencies, bandCount, amplitude, offset,
            AirAbsorptionMode::AsProject, false, includeMuted, /*useDspSettings=*/true, /*considerObstacles=*/true,
            cabinetSums.data());
        for (size_t j = 0; j < values; ++j)
            out[j] += cabinetSums[j];
    }
}

Complex PointSourceGroup::CalculateBroadbandSpl(
    const Point& point, double mode, double amplitude, int weighting, bool includeMuted) const
{
    double energy = 0.0;
    CalculateBroadbandSplAtPoints(&point, 1, mode, amplitude, weighting, includeMuted, &energy);
    return Complex(energy, 0.0);
}

void PointSourceGroup::CalculateBroadbandSplAtPoints(
    const Point* points, int count, double mode, double amplitude, int weighting, bool includeMuted, double* out) const
{
    if (count <= 0)
        return;
    // Zeroed first because the bands are added on top, and because an unknown weighting returns
    // below with silence as its result.
    std::fill(out, out + count, 0.0);
    static const QVector<double> frequencies = GetFrequencyVector(24);
    // Casting NaN to an int is undefined, so it becomes 0 first; other values lose their fraction.
    const int code = std::isnan(mode) ? 0 : static_cast<int>(mode);
    const QVector<double> levels = GetBroadbandLevels(frequencies, code);
    QVector<double> energyFactors(frequencies.size(), 1.0);
    if (weighting == WeightingA || weighting == WeightingC)
    {
        // The curves are amplitude factors; a band's energy takes their
        // square, as in the other groups' broadband sums.
        energyFactors = GetWeightingVector(frequencies, weighting);
        for (double& factor : energyFactors)
            factor *= factor;
    }
    else if (weighting != WeightingLinear)
    {
        return;
    }
    double shares = 0.0;
    // The bands that carry energy, in grid order.
    std::vector<double> bandFrequencies;
    std::vector<double> bandWeights;
    for (int k = 0; k < frequencies.size() && k < levels.size() && k < energyFactors.size(); ++k)
    {
        // The divisor takes the levels before weighting, or the weighting would partly be divided
        // out again. Levels 1 and 3 with energy factors 1 and 0.25 give weights 1 and 0.75 and
        // shares of 4: a cabinet energy of 8 Pa² in both bands ends as (8 + 6) / 4 = 3.5 Pa².
        shares += levels.at(k);
        const double weight = levels.at(k) * energyFactors.at(k);
        // A band without weight is left out of the walks, though its level still counts in shares.
        if (weight == 0.0)
            continue;
        bandFrequencies.push_back(frequencies.at(k));
        bandWeights.push_back(weight);
    }
    // Each point's bands are added in grid order, a band's cabinets in list
    // order, as for a single point.
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    const int bandCount = int(bandFrequencies.size());
    constexpr double NoOffset = 0.0;
    thread_local std::vector<double> energies;
    // All walks use the one list read above, so a change of cabinets in between cannot mix two
    // lists in one level. If all 249 bands carry energy there are 16 walks, the last with 9 bands.
    for (int first = 0; first < bandCount; first += EnergyBandsPerWalk)
    {
        const int bands = std::min(EnergyBandsPerWalk, bandCount - first);
        energies.resize(size_t(bands) * size_t(count));
        SourceGroupAcoustics::CalculateEnergyAtPoints(EnergyParameters(amplitude, includeMuted), points, count,
            bandFrequencies.data() + first, bands, cabinets, GroupNotMuted, NoOffset, energies.data());
        for (int k = 0; k < bands; ++k)
        {
            const double weight = bandWeights[size_t(first + k)];
            // Energies lie band after band: with 100 points, band 2 of the walk starts at value
            // 200.
            const double* band = energies.data() + size_t(k) * size_t(count);
            for (int i = 0; i < count; ++i)
                out[i] += band[i] * weight;
        }
    }
    // A signal without energy (an unknown mode) gives silence.
    for (int i = 0; i < count; ++i)
        out[i] = shares > 0.0 ? out[i] / shares : 0.0;
}

void PointSourceGroup::UpdateGainReduction()
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    const bool reduced = std::any_of(cabinets.cbegin(), cabinets.cend(),
        [](const QSharedPointer<Loudspeaker>& cabinet) { return cabinet && cabinet->GetGainReduction(); });
    if (reduced == GetGainReduction())
        return;
    SetGainReduction(reduced);
    emit GainReductionChanged(reduced);
}

void PointSourceGroup::IncrementDelay(bool coarse)
{
    const double step = coarse ? CoarseDelayStep : FineDelayStep;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        if (cabinet && !cabinet->IsLinked())
            cabinet->SetDelay(cabinet->GetDelay() + step);
    }
}

void PointSourceGroup::DecrementDelay(bool coarse)
{
    const double step = coarse ? CoarseDelayStep : FineDelayStep;
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    // All cabinets, linked ones included, are tested before one is changed, so the step is taken
    // as a whole or not at all. A coarse step from 0.0012 s would leave 0.0002 s, below the
    // minimum of 0.0003 s, and is refused for the whole group.
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        if (cabinet && cabinet->GetDelay() - step < Loudspeaker::MinimumDelay)
            return;
    }
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        if (cabinet && !cabinet->IsLinked())
            cabinet->SetDelay(cabinet->GetDelay() - step);
    }
}

double PointSourceGroup::CalculateMinDelay() const
{
    double smallest = 50000.0;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        if (cabinet)
            smallest = std::min(smallest, cabinet->GetDelay());
    }
    return smallest > Loudspeaker::MinimumDelay ? smallest - Loudspeaker::MinimumDelay : smallest;
}

void PointSourceGroup::SetDeltaT(double seconds)
{
    // NaN needs its own test, since comparing with it gives false and it would be stored. From a
    // stored 0.010 s, 0.0105 s is ignored and 0.012 s is taken.
    if (std::isnan(seconds) || std::abs(seconds - m_deltaT) < DeltaTResolution)
        return;
    m_deltaT = seconds;
    emit DeltaTChanged(seconds);
}

void PointSourceGroup::Calculate()
{
    if (IsReading())
        return;
    // The order matters: the mechanics place the two planes, the hearing points are the cuts with
    // them, the test point is picked from the cuts, and the distance is measured to that point. In
    // another order a step would use values of the previous run.
    CalculateMechanics();
    CalculateHearingPoints();
    CalculatePhaseResponseTestPoint();
    CalculateMinimumDistancePhaseResponseTestPoint();
    CalculateLinkingObjects();
    UpdateGainReduction();
}
