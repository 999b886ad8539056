#pragma once

#include "AcousticModel.h"

#include "Utility/Data/Complex.h"

#include <QVector>

class SourceModel;

// The complex directivity of one source point on the grid of a balloon file:
// values[frequency][theta index][phi index], relative to the on-axis value.
// Phi index p stands for the mapped azimuth p·phiStep of the symmetry mode;
// all angles in degrees.
class BalloonGrid
{
public:
    static BalloonGrid Sample(const SourceModel& model, const BalloonSpec& spec);

    // 1000·2^(k/24) Hz for k = kFrom … kTo.
    static QVector<double> Frequencies(int kFrom, int kTo);
    // An azimuth whose mapped value (BalloonData::MapAzimuth, the reader's
    // mapping) is mapped: the inverse, for sampling.
    static double RepresentativeAzimuth(double mapped, int symmetryMode);
    // Range of mapped azimuths a mode covers: 180, 90, 0 (mode 4) or 360.
    static double PhiRange(int symmetryMode);

    int symmetryMode = 0;
    double thetaStep = 0.0;
    double phiStep = 0.0;
    int thetaCount = 0;
    int phiCount = 0;
    QVector<double> frequencies;
    QVector<QVector<QVector<Complex>>> values;
};
