/*
 * Samples a source model's directivity over frequency, polar angle and azimuth. The model's
 * symmetry mode decides how much of the circle is stored, and RepresentativeAzimuth turns each
 * stored azimuth into the one at which the model is evaluated. The values are indexed by
 * frequency, theta and phi, the order in which BalloonFileWriter writes them.
 */
#include "BalloonGrid.h"

#include "SourceModel.h"

#include <cmath>

QVector<double> BalloonGrid::Frequencies(int kFrom, int kTo)
{
    QVector<double> frequencies;
    // Both ends are included: -80 to 104 gives 185 frequencies from about 99 Hz to 20.2 kHz. A
    // kFrom above kTo gives an empty list.
    for (int k = kFrom; k <= kTo; ++k)
        frequencies.append(1000.0 * std::exp2(k / 24.0));
    return frequencies;
}

double BalloonGrid::PhiRange(int symmetryMode)
{
    switch (symmetryMode)
    {
    case 1:
    case 2:
        return 180.0;
    case 3:
        return 90.0;
    case 4:
        return 0.0;
    default:
        return 360.0;
    }
}

double BalloonGrid::RepresentativeAzimuth(double mapped, int symmetryMode)
{
    switch (symmetryMode)
    {
    case 2:
        // Turns the stored half circle so that it is centred on azimuth 0: 0 maps to 270, 90 to 0
        // and 180 to 90 degrees.
        return mapped >= 90.0 ? mapped - 90.0 : mapped + 270.0;
    case 4:
        return 0.0;
    default:
        return mapped;
    }
}

BalloonGrid BalloonGrid::Sample(const SourceModel& model, const BalloonSpec& spec)
{
    BalloonGrid grid;
    grid.symmetryMode = model.SymmetryMode();
    grid.thetaStep = spec.thetaStep;
    // The extra one counts both poles, so 5 degree steps give 37 rows. The step must be non-zero
    // and divide 180, or rounding puts the last row off the pole.
    grid.thetaCount = static_cast<int>(std::lround(180.0 / spec.thetaStep)) + 1;
    const double range = PhiRange(grid.symmetryMode);
    // The exact comparison works because PhiRange returns a literal 0.0 for mode 4.
    if (range == 0.0)
    {
        // One azimuth for the whole circle; the file states the full turn.
        grid.phiStep = 360.0;
        grid.phiCount = 1;
    }
    else
    {
        grid.phiStep = spec.phiStep;
        // Both ends of the range are stored: at 5 degrees a quarter has 19 azimuths and a full
        // circle 73, with 0 and 360 both present.
        grid.phiCount = static_cast<int>(std::lround(range / spec.phiStep)) + 1;
    }
    grid.frequencies = Frequencies(spec.kFrom, spec.kTo);
    const double toRadians = M_PI / 180.0;
    grid.values.resize(grid.frequencies.size());
    for (int f = 0; f < grid.frequencies.size(); ++f)
    {
        QVector<QVector<Complex>>& plane = grid.values[f];
        plane.resize(grid.thetaCount);
        for (int t = 0; t < grid.thetaCount; ++t)
        {
            plane[t].resize(grid.phiCount);
            const double theta = t * grid.thetaStep * toRadians;
            for (int p = 0; p < grid.phiCount; ++p)
            {
                const double mapped = grid.phiCount == 1 ? 0.0 : p * grid.phiStep;
                const double azimuth = RepresentativeAzimuth(mapped, grid.symmetryMode) * toRadians;
                plane[t][p] = model.Directivity(grid.frequencies[f], theta, azimuth);
            }
        }
    }
    return grid;
}
