#include "SourceGroups/Data/PointSourceGroup.h"

#include "Acoustics/Controller/BroadbandLevels.h"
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
} // namespace

Complex PointSourceGroup::CalculateSpl(
    const Point& point, double frequency, double amplitude, double offset, bool interferences, bool includeMuted) const
{
    double re = 0.0;
    double im = 0.0;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        if (!cabinet)
            continue;
        const Complex p = cabinet->CalculateSpl(point, frequency, amplitude, interferences, offset, -1, false,
            includeMuted, /*useDspSettings=*/true, /*considerObstacles=*/true);
        re += p.real();
        im += p.imag();
    }
    return Complex(re, im);
}

void PointSourceGroup::CalculateSplAtPoints(const Point* points, int count, double frequency, double amplitude,
    double offset, bool interferences, bool includeMuted, Complex* out) const
{
    if (count <= 0)
        return;
    if (!interferences)
    {
        // A cabinet's energy sum has no block form: point by point.
        for (int i = 0; i < count; ++i)
            out[i] = CalculateSpl(points[i], frequency, amplitude, offset, interferences, includeMuted);
        return;
    }
    // The cabinets are added in list order, as CalculateSpl adds them.
    std::fill(out, out + count, Complex());
    thread_local std::vector<Complex> cabinetSums;
    cabinetSums.resize(size_t(count));
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        if (!cabinet)
            continue;
        cabinet->CalculateSplAtPoints(points, count, frequency, amplitude, offset, -1, false, includeMuted,
            /*useDspSettings=*/true, /*considerObstacles=*/true, cabinetSums.data());
        for (int i = 0; i < count; ++i)
            out[i] += cabinetSums[size_t(i)];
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
    std::fill(out, out + count, 0.0);
    static const QVector<double> frequencies = GetFrequencyVector(24);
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
    constexpr bool interferences = false;
    thread_local std::vector<Complex> energies;
    energies.resize(size_t(count));
    for (int k = 0; k < frequencies.size() && k < levels.size() && k < energyFactors.size(); ++k)
    {
        shares += levels.at(k);
        const double weight = levels.at(k) * energyFactors.at(k);
        if (weight == 0.0)
            continue;
        CalculateSplAtPoints(
            points, count, frequencies.at(k), amplitude, 0.0, interferences, includeMuted, energies.data());
        for (int i = 0; i < count; ++i)
            out[i] += energies[size_t(i)].real() * weight;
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
    if (std::isnan(seconds) || std::abs(seconds - m_deltaT) < DeltaTResolution)
        return;
    m_deltaT = seconds;
    emit DeltaTChanged(seconds);
}

void PointSourceGroup::Calculate()
{
    if (IsReading())
        return;
    CalculateMechanics();
    CalculateHearingPoints();
    CalculatePhaseResponseTestPoint();
    CalculateMinimumDistancePhaseResponseTestPoint();
    CalculateLinkingObjects();
    UpdateGainReduction();
}
