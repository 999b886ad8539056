/*
 * Sums the complex pressure that source points radiate to listening points, one source and one
 * point at a time. For a directional source, the path runs from the rotated direction to a cell of
 * the balloon grid, then to an interpolated balloon value, which is finally multiplied by
 * response, air loss, spreading and phase. The omnidirectional path skips the grid and feeds a
 * balloon value of 1 into the same last step. Results are added to the caller's sums, which are
 * never cleared here, and nothing is shared between calls.
 */
#include "ReferenceKernel.h"

#include <algorithm>
#include <cmath>

namespace Reference
{
namespace
{
constexpr double Pi = 3.14159265358979323846;
constexpr double DegreesPerRadian = 180.0 / Pi;
constexpr double NepersPerDecibelAmplitude = 2.302585092994046 / 20.0;
constexpr double MinimumSpreadingDistance = 0.99;

struct Direction
{
    double r;
    double theta;
    double phi;
};

// Theta is the angle off the source's x axis, 0 to 180 degrees; phi turns around that axis from y
// towards z, -180 to 180. The distance comes from the unrotated vector, so the matrix cannot alter
// it.
Direction DirectionTo(const Source& s, double px, double py, double pz)
{
    const double wx = px - s.centerX;
    const double wy = py - s.centerY;
    const double wz = pz - s.centerZ;
    const double* m = s.toSource;
    const double dx = m[0] * wx + m[1] * wy + m[2] * wz;
    const double dy = m[3] * wx + m[4] * wy + m[5] * wz;
    const double dz = m[6] * wx + m[7] * wy + m[8] * wz;
    const double lateral = std::sqrt(dy * dy + dz * dz);
    Direction d;
    // A point at the source centre gets theta 0 explicitly, since atan2(0.0, -0.0) would give 180
    // degrees.
    d.theta = (lateral == 0.0 && dx == 0.0) ? 0.0 : std::atan2(lateral, dx) * DegreesPerRadian;
    d.phi = std::atan2(dz, dy) * DegreesPerRadian;
    // Mirroring reflects y and keeps the range: 30 becomes 150, and -30 becomes -150.
    if (s.mirrored)
        d.phi = d.phi >= 0.0 ? 180.0 - d.phi : -180.0 - d.phi;
    d.r = std::sqrt(wx * wx + wy * wy + wz * wz);
    return d;
}

// Folds an azimuth in [0, 360] onto the part the grid stores. 200 becomes 160 in mode 1, 70 in
// mode 2 and 20 in mode 3. Mode 4 maps everything to 0, so a single phi column is enough.
double MapAzimuth(double a, int mode)
{
    switch (mode)
    {
    case 1:
        return a <= 180.0 ? a : 360.0 - a;
    case 2:
        return a <= 90.0 ? a + 90.0 : (a < 270.0 ? 270.0 - a : a - 270.0);
    case 3:
    {
        const double q = a <= 180.0 ? a : 360.0 - a;
        return q <= 90.0 ? q : 180.0 - q;
    }
    case 4:
        return 0.0;
    }
    return a;
}

// The cell of a direction: offsets of the four corners and their weights;
// valid false outside the grid.
struct Cell
{
    bool valid;
    int o00, o01, o10, o11;
    double w00, w01, w10, w11;
};

// A position on a node past the first counts as the end of the cell below: 3.0 gives index 2 and
// fraction 1.0. The last node therefore still has a cell with both ends in the grid.
void Split(double x, int& index, double& fraction)
{
    index = int(x);
    fraction = x - index;
    if (index > 0 && fraction == 0.0)
    {
        --index;
        fraction = 1.0;
    }
}

Cell Locate(const Balloon& b, const Direction& d)
{
    Cell c{};
    double azimuth = d.phi < 0.0 ? d.phi + 360.0 : d.phi;
    const double phiPosition = MapAzimuth(azimuth, b.symmetryMode) / b.phiStepWidth;
    int i;
    int j;
    double ft;
    double fp;
    Split(d.theta / b.thetaStepWidth, i, ft);
    Split(phiPosition, j, fp);
    // A negative position between -1 and 0 truncates to index 0, so only its negative fraction
    // reveals it.
    if (i < 0 || j < 0 || ft < 0.0 || fp < 0.0 || i >= b.thetaCount || j >= b.phiCount)
        return c;
    c.w00 = (1.0 - ft) * (1.0 - fp);
    c.w01 = (1.0 - ft) * fp;
    c.w10 = ft * (1.0 - fp);
    c.w11 = ft * fp;
    const bool nextTheta = i + 1 < b.thetaCount;
    const bool nextPhi = j + 1 < b.phiCount;
    // A missing neighbour matters only if it carries weight. Phi does not wrap: with 36 columns of
    // 10 degrees and no folding, azimuth 355 needs column 36 and the cell stays invalid.
    if ((c.w01 > 0.0 && !nextPhi) || (c.w10 > 0.0 && !nextTheta) || (c.w11 > 0.0 && !(nextTheta && nextPhi)))
        return c;
    c.valid = true;
    c.o00 = i * b.phiCount + j;
    // Corners without weight point back to the first corner, so that reading them stays inside the
    // plane.
    c.o01 = c.w01 > 0.0 ? c.o00 + 1 : c.o00;
    c.o10 = c.w10 > 0.0 ? c.o00 + b.phiCount : c.o00;
    c.o11 = c.w11 > 0.0 ? c.o00 + b.phiCount + 1 : c.o00;
    return c;
}

void Interpolate(const Balloon& b, size_t plane, const Cell& c, double& real, double& imag)
{
    if (!c.valid)
    {
        real = 0.0;
        imag = 0.0;
        return;
    }
    const double* re = b.real.data() + plane;
    const double* im = b.imag.data() + plane;
    const double* mag = b.magnitude.data() + plane;
    real = re[c.o00] * c.w00 + re[c.o01] * c.w01 + re[c.o10] * c.w10 + re[c.o11] * c.w11;
    imag = im[c.o00] * c.w00 + im[c.o01] * c.w01 + im[c.o10] * c.w10 + im[c.o11] * c.w11;
    const double magnitude = mag[c.o00] * c.w00 + mag[c.o01] * c.w01 + mag[c.o10] * c.w10 + mag[c.o11] * c.w11;
    // Opposite phases cancel in the complex sum: values 1 and -1 at equal weights give 0, while
    // their magnitudes give 1. The interpolated magnitude then replaces the sum, at the first
    // corner's phase.
    if (std::sqrt(real * real + imag * imag) < 0.99 * magnitude)
    {
        const double phase = std::atan2(im[c.o00], re[c.o00]);
        real = magnitude * std::cos(phase);
        imag = magnitude * std::sin(phase);
    }
}

inline void Radiate(const Source& s, const Band& band, double br, double bi, double r, double& real, double& imag)
{
    const double pr = br * band.responseReal - bi * band.responseImag;
    const double pi = br * band.responseImag + bi * band.responseReal;
    // Decibels to an amplitude factor: 0.1 dB per metre over 200 m is 20 dB, a factor of 0.1.
    const double attenuation = s.air ? std::exp(-band.absorption * r * NepersPerDecibelAmplitude) : 1.0;
    // The floor bounds only the divisor, keeping it from zero at the source; air loss and phase
    // use the true distance.
    const double magnitude = s.drive * attenuation / std::max(MinimumSpreadingDistance, r);
    const double phase = -(band.delayPhase + band.phasePerMetre * r);
    const double er = magnitude * std::cos(phase);
    const double ei = magnitude * std::sin(phase);
    real = pr * er - pi * ei;
    imag = pr * ei + pi * er;
}
} // namespace

void AddAtPoints(
    const Scene& scene, const Points& points, int first, int count, int band, double* sumsReal, double* sumsImag)
{
    for (const Source& s : scene.sources)
    {
        const Band& b = s.bands[size_t(band)];
        for (int i = 0; i < count; ++i)
        {
            const int p = first + i;
            const Direction d = DirectionTo(s, points.x[p], points.y[p], points.z[p]);
            double br;
            double bi;
            Interpolate(scene.balloon, size_t(b.plane), Locate(scene.balloon, d), br, bi);
            double real;
            double imag;
            Radiate(s, b, br, bi, d.r, real, imag);
            sumsReal[i] += real;
            sumsImag[i] += imag;
        }
    }
}

void AddAtPointsAndBands(
    const Scene& scene, const Points& points, int first, int count, double* sumsReal, double* sumsImag)
{
    for (const Source& s : scene.sources)
    {
        const int bands = int(s.bands.size());
        for (int i = 0; i < count; ++i)
        {
            const int p = first + i;
            const Direction d = DirectionTo(s, points.x[p], points.y[p], points.z[p]);
            // Cell offsets are relative to a plane, so one cell serves every band and only the
            // plane offset changes.
            const Cell cell = Locate(scene.balloon, d);
            for (int k = 0; k < bands; ++k)
            {
                const Band& b = s.bands[size_t(k)];
                double br;
                double bi;
                Interpolate(scene.balloon, size_t(b.plane), cell, br, bi);
                double real;
                double imag;
                Radiate(s, b, br, bi, d.r, real, imag);
                sumsReal[size_t(k) * count + i] += real;
                sumsImag[size_t(k) * count + i] += imag;
            }
        }
    }
}

void AddOmnidirectionalAtPoints(const Source& source, int repeat, const Points& points, int first, int count, int band,
    double* sumsReal, double* sumsImag)
{
    const Band& b = source.bands[size_t(band)];
    for (int n = 0; n < repeat; ++n)
    {
        // Each repeat adds the same pressure again, so the sums grow by repeat times one source.
        for (int i = 0; i < count; ++i)
        {
            const int p = first + i;
            const double wx = points.x[p] - source.centerX;
            const double wy = points.y[p] - source.centerY;
            const double wz = points.z[p] - source.centerZ;
            const double r = std::sqrt(wx * wx + wy * wy + wz * wz);
            double real;
            double imag;
            Radiate(source, b, 1.0, 0.0, r, real, imag);
            sumsReal[i] += real;
            sumsImag[i] += imag;
        }
    }
}

} // namespace Reference
