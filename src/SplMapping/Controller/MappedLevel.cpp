#include "SplMapping/Controller/MappedLevel.h"

#include "SourceGroups/Controller/SourceGroupAcoustics.h"
#include "Devices/Data/FrequencyVector.h"
#include "Loudspeaker/Data/Loudspeaker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
constexpr double ReferencePressure = 0.00002;
constexpr bool GroupNotMuted = false;
constexpr double NoExtraDelay = 0.0;
constexpr int BroadbandBandsPerOctave = 24;
constexpr int MappedBands = 3;

SourceGroupAcoustics::SplCalculationParameters Parameters(
    const Point& point, double frequency, const MappedLevel::Signal& signal)
{
    SourceGroupAcoustics::SplCalculationParameters parameters;
    parameters.point = point;
    parameters.frequency = frequency;
    parameters.amplitude = signal.amplitude;
    return parameters;
}

const QVector<double>& BroadbandGrid()
{
    static const QVector<double> grid = GetFrequencyVector(BroadbandBandsPerOctave);
    return grid;
}

// The mapping frequency and its neighbours, in the order their levels are
// added.
std::array<double, MappedBands> Bands(const MappedLevel::Signal& signal)
{
    return {signal.frequency, signal.frequency / MappedLevel::BandFactor, signal.frequency * MappedLevel::BandFactor};
}
} // namespace

namespace MappedLevel
{
Complex SumAtFrequency(const QList<QSharedPointer<Loudspeaker>>& cabinets, const Point& point, double frequency,
    double amplitude, bool interferences)
{
    SourceGroupAcoustics::SplCalculationParameters parameters;
    parameters.point = point;
    parameters.frequency = frequency;
    parameters.amplitude = amplitude;
    if (interferences)
        return SourceGroupAcoustics::CalculateSpl(parameters, cabinets, GroupNotMuted, true, NoExtraDelay);
    // The energy sum over every source point of every cabinet; the group
    // sum's own non-complex form squares the complex total instead.
    double energy = 0.0;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        if (cabinet)
            energy += cabinet
                          ->CalculateSpl(point, frequency, amplitude, /*complexSum=*/false, NoExtraDelay,
                              /*airAbsorptionMode=*/-1, /*beamcraftMode=*/false, parameters.ignoreMute,
                              parameters.useDspSettings, parameters.considerObstacles)
                          .real();
    return Complex(energy, 0.0);
}

double PressureLevel(const Complex& value, bool energy)
{
    const double magnitude = energy ? std::sqrt(std::abs(value.real())) : value.abs();
    return 20.0 * std::log10(magnitude / ReferencePressure);
}

double Level(const QList<QSharedPointer<Loudspeaker>>& cabinets, const Point& point, const Signal& signal)
{
    if (!(signal.frequency > 0.0))
        return PressureLevel(SourceGroupAcoustics::CalculateBroadbandSpl(Parameters(point, signal.frequency, signal),
                                 cabinets, GroupNotMuted, BroadbandGrid(), signal.weighting),
            true);
    double sum = 0.0;
    for (double frequency : Bands(signal))
        sum += PressureLevel(
            SumAtFrequency(cabinets, point, frequency, signal.amplitude, signal.interferences), !signal.interferences);
    return sum / double(MappedBands);
}

void Levels(const QList<QSharedPointer<Loudspeaker>>& cabinets, const Point* points, int count, const Signal& signal,
    double* levels)
{
    if (count <= 0)
        return;
    if (!(signal.frequency > 0.0))
    {
        SourceGroupAcoustics::CalculateBroadbandSplAtPoints(Parameters(Point(), signal.frequency, signal), points,
            count, cabinets, GroupNotMuted, BroadbandGrid(), signal.weighting, levels);
        for (int i = 0; i < count; ++i)
            levels[i] = PressureLevel(Complex(levels[i], 0.0), true);
        return;
    }
    // The bands' levels are added in the order Level adds them, so each
    // point's mean is the same number.
    std::fill(levels, levels + count, 0.0);
    const std::array<double, MappedBands> bands = Bands(signal);
    // All three bands in one walk: the directions are taken once.
    if (signal.interferences)
    {
        thread_local std::vector<Complex> sums;
        sums.resize(size_t(count) * MappedBands);
        SourceGroupAcoustics::CalculateSplAtPointsAndFrequencies(Parameters(Point(), signal.frequency, signal), points,
            count, bands.data(), MappedBands, cabinets, GroupNotMuted, /*complexResult=*/true, NoExtraDelay,
            sums.data());
        for (int k = 0; k < MappedBands; ++k)
            for (int i = 0; i < count; ++i)
                levels[i] += PressureLevel(sums[size_t(k) * size_t(count) + size_t(i)], false);
    }
    else
    {
        thread_local std::vector<double> energies;
        energies.resize(size_t(count) * MappedBands);
        SourceGroupAcoustics::CalculateEnergyAtPoints(Parameters(Point(), signal.frequency, signal), points, count,
            bands.data(), MappedBands, cabinets, GroupNotMuted, NoExtraDelay, energies.data());
        for (int k = 0; k < MappedBands; ++k)
            for (int i = 0; i < count; ++i)
                levels[i] += PressureLevel(Complex(energies[size_t(k) * size_t(count) + size_t(i)], 0.0), true);
    }
    for (int i = 0; i < count; ++i)
        levels[i] /= double(MappedBands);
}
} // namespace MappedLevel
