#pragma once

// A plain data-oriented kernel of the SPL chain, written for the benchmark
// alone and never used by the application: the same mathematics as the
// project's chain (rotation into the source frame, bilinear balloon
// interpolation with the magnitude rule, the channel's response, ISO 9613-1
// air absorption, spreading, delay and path phase), in double, with the C
// library's atan2, sin, cos and exp. Everything that depends on the source
// point and the frequency alone is prepared once, outside the measured
// loops; the loops read flat arrays.

#include <cstddef>
#include <vector>

namespace Reference
{

// One balloon set: per frequency index, planes [theta][phi] of real parts,
// imaginary parts and magnitudes.
struct Balloon
{
    int thetaCount = 0;
    int phiCount = 0;
    double thetaStepWidth = 0.0;
    double phiStepWidth = 0.0;
    int symmetryMode = 0;
    std::vector<double> real;
    std::vector<double> imag;
    std::vector<double> magnitude;
    // Offset of a frequency's planes.
    size_t Plane(int frequencyIndex) const { return size_t(frequencyIndex) * thetaCount * phiCount; }
};

// One source point at one band.
struct Band
{
    double responseReal = 1.0;
    double responseImag = 0.0;
    // dB per metre.
    double absorption = 0.0;
    // Radians, and radians per metre.
    double delayPhase = 0.0;
    double phasePerMetre = 0.0;
    // Offset of the band's planes in the balloon, or -1 for no directivity
    // (an omnidirectional source).
    long long plane = -1;
};

struct Source
{
    double centerX = 0.0;
    double centerY = 0.0;
    double centerZ = 0.0;
    // World direction to source frame, row-major.
    double toSource[9] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
    bool mirrored = false;
    double drive = 1.0;
    bool air = true;
    // Per band of the scene.
    std::vector<Band> bands;
};

struct Scene
{
    Balloon balloon;
    std::vector<Source> sources;
};

// Structure-of-arrays listening points.
struct Points
{
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> z;
};

// sums[i] += pressure of every source at point first + i, band band, for
// i < count (real and imaginary parts apart).
void AddAtPoints(
    const Scene& scene, const Points& points, int first, int count, int band, double* sumsReal, double* sumsImag);
// sums[k * count + i] += pressure of every source at point first + i, band
// k, for every band: the direction and the grid cell once per point.
void AddAtPointsAndBands(
    const Scene& scene, const Points& points, int first, int count, double* sumsReal, double* sumsImag);
// The same for an omnidirectional source: no direction is needed.
void AddOmnidirectionalAtPoints(const Source& source, int repeat, const Points& points, int first, int count, int band,
    double* sumsReal, double* sumsImag);

} // namespace Reference
