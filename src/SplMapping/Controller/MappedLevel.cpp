#include "SplMapping/Controller/MappedLevel.h"

#include "Acoustics/Controller/SourceGroupAcoustics.h"
#include "Devices/Data/FrequencyVector.h"
#include "Loudspeaker/Data/Loudspeaker.h"

#include <cmath>

namespace
{
constexpr double ReferencePressure = 0.00002;
constexpr bool GroupNotMuted = false;
constexpr double NoExtraDelay = 0.0;
constexpr int BroadbandBandsPerOctave = 24;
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
    {
        SourceGroupAcoustics::SplCalculationParameters parameters;
        parameters.point = point;
        parameters.frequency = signal.frequency;
        parameters.amplitude = signal.amplitude;
        static const QVector<double> grid = GetFrequencyVector(BroadbandBandsPerOctave);
        return PressureLevel(
            SourceGroupAcoustics::CalculateBroadbandSpl(parameters, cabinets, GroupNotMuted, grid, signal.weighting),
            true);
    }
    const double bands[] = {signal.frequency, signal.frequency / BandFactor, signal.frequency * BandFactor};
    double sum = 0.0;
    for (double frequency : bands)
        sum += PressureLevel(
            SumAtFrequency(cabinets, point, frequency, signal.amplitude, signal.interferences), !signal.interferences);
    return sum / 3.0;
}
} // namespace MappedLevel
