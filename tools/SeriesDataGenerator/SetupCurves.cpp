/*
 * Combines two models of the same cabinet: the band-pass model supplies the absolute level and the
 * voltage limits, the source model the on-axis sum of the radiators, which is scaled to fit.
 */
#include "SetupCurves.h"

#include "BandPassModel.h"
#include "SourceModel.h"

#include "Devices/Data/FrequencyVector.h"

#include <QJsonArray>

#include <cmath>

namespace
{
double Rounded(double value)
{
    return std::round(value * 100.0) / 100.0;
}
} // namespace

QVector<double> SetupCurves::Grid()
{
    return GetFrequencyVector(24);
}

double SetupCurves::ReferenceFrequency(const AcousticModel& model)
{
    // A tuning of 40 Hz and an upper limit of 160 Hz give 80 Hz.
    return std::sqrt(model.tuning * model.upperLimit);
}

QJsonObject SetupCurves::AddCurves(const QJsonObject& setup, const AcousticModel& model)
{
    const BandPassModel bandPass(model);
    const SourceModel source(model);
    const double reference = source.OnAxis(ReferenceFrequency(model)).abs();
    // Dividing by the source level at the reference frequency cancels the source model's own gain
    // there; a zero level divides by 1 instead.
    const double scale = bandPass.PassbandPressurePerVolt() / (reference > 0.0 ? reference : 1.0);
    QJsonArray levels;
    QJsonArray phases;
    QJsonArray peaks;
    for (double frequency : Grid())
    {
        const Complex pressure = bandPass.Shape(frequency) * source.OnAxis(frequency) * scale;
        // The floor keeps log10 finite at zero pressure.
        levels.append(Rounded(20.0 * std::log10(std::max(pressure.abs(), 1e-12) / BandPassModel::ReferencePressure)));
        phases.append(Rounded(pressure.arg() * 180.0 / M_PI));
        peaks.append(Rounded(bandPass.MaxPeakVoltage(frequency)));
    }
    QJsonObject result = setup;
    result["dBSensitivity"] = levels;
    result["phaseSensitivity"] = phases;
    result["maxPK"] = peaks;
    result["thermoLimiterBroadbandPink"] = Rounded(bandPass.ThermalLimitVoltage());
    return result;
}
