#pragma once

#include <QJsonObject>
#include <QVector>

struct AcousticModel;

// The measured curves of a controller setup, computed from the cabinet's
// acoustic model on the 249-point grid 1000·2^((i − 140)/24) Hz:
// "dBSensitivity" and "phaseSensitivity" (on-axis SPL at 1 m per volt of
// drive: band-pass shape times the crossover sum on axis), "maxPK" (peak
// drive voltage) and "thermoLimiterBroadbandPink" (RMS voltage of the power
// rating).
class SetupCurves
{
public:
    static QVector<double> Grid();
    // setup with the four members added.
    static QJsonObject AddCurves(const QJsonObject& setup, const AcousticModel& model);
    // The frequency at which the curve equals the rated sensitivity: the
    // geometric middle of the band-pass.
    static double ReferenceFrequency(const AcousticModel& model);
};
