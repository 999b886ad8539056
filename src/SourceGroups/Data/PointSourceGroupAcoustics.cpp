#include "SourceGroups/Data/PointSourceGroup.h"

#include "Acoustics/Controller/BroadbandLevels.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/FrequencyVector.h"
#include "Loudspeaker/Data/Loudspeaker.h"

#include <algorithm>
#include <cmath>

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

Complex PointSourceGroup::CalculateBroadbandSpl(
    const Point& point, double mode, double amplitude, int weighting, bool includeMuted) const
{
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
        return Complex(0.0, 0.0);
    }
    double shares = 0.0;
    double sum = 0.0;
    constexpr bool interferences = false;
    for (int i = 0; i < frequencies.size() && i < levels.size() && i < energyFactors.size(); ++i)
    {
        shares += levels.at(i);
        const double weight = levels.at(i) * energyFactors.at(i);
        if (weight == 0.0)
            continue;
        const Complex energy = CalculateSpl(point, frequencies.at(i), amplitude, 0.0, interferences, includeMuted);
        sum += energy.real() * weight;
    }
    // A signal without energy (an unknown mode) gives silence.
    return Complex(shares > 0.0 ? sum / shares : 0.0, 0.0);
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
