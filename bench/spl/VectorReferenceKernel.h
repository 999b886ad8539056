#pragma once

// A second reference kernel of the SPL chain, for the benchmark alone: the
// mathematics of ReferenceKernel.h laid out for the vector units. Source
// points are a structure of arrays, one lane per source point; a listening
// point is evaluated against all of them in loops without a branch
// (selects instead), the corners of the balloon cells read by index, the
// arc tangent, sine/cosine and exponential the benchmark's own polynomial
// forms (BenchElementary.h, with their bounds). Built through
// TREVALO_VECTOR_KERNEL, so that it runs the instruction set the project's
// own kernels run on the machine.
//
// Accuracy: each elementary function within its bound of
// BenchElementary.h; the phase of a cancelled
// cell is its first corner's x / |x| and y / |x|, which is cos and sin of
// its atan2 without the roundings of the functions; the sums over the
// source points are taken in eight interleaved partial sums. The complex
// sum at a point then stays within AgreementBound of the largest source
// point's contribution there of the project's sum, and so does the
// C-library kernel's (the benchmark prints both differences).

#include "ReferenceKernel.h"

#include <vector>

namespace VectorReference
{

// |project - reference| / (largest contribution) at any point and band.
// Measured on the benchmark's scenes: below 1e-14 for this kernel, below
// 4e-13 for the C-library kernel, whose functions round differently.
constexpr double AgreementBound = 1e-12;
// The same for the builds for the processor's level (BENCH_LEVEL_KERNEL),
// whose fused multiply-adds round the phase of a way otherwise: at 20 kHz
// over 40 m it is 1.5e4 rad, whose product rounds by up to 1.8e-12 either
// way. Within AgreementBound on the benchmark's scene (2e-13), up to 6e-12
// on tst_splreferencekernels' points around and behind the array.
constexpr double FusedAgreementBound = 1e-11;

// The source points of a scene, one array element per source point; band
// data at [band * count + source].
struct Sources
{
    int count = 0;
    int bands = 0;
    std::vector<double> centerX, centerY, centerZ;
    // World direction to source frame, row-major: m[k][source].
    std::vector<double> m[9];
    // 1 where mirrored, 0 where not; 1 where the air absorbs.
    std::vector<double> mirrored, drive, air;
    std::vector<double> responseReal, responseImag, absorption, delayPhase, phasePerMetre;
    // Offset of the band's balloon planes; -1 without directivity.
    std::vector<int> plane;
};

// Copies a scene's source points; an omnidirectional source repeated
// repeat times where sources holds one (as the bench's omnidirectional
// path sums it).
Sources Gather(const std::vector<Reference::Source>& sources, int repeat = 1);

// sums[i] += pressure of every source at point first + i, band band.
void AddAtPoints(const Reference::Balloon& balloon, const Sources& sources, const Reference::Points& points, int first,
    int count, int band, double* sumsReal, double* sumsImag);
// sums[k * count + i] += pressure of every source at point first + i, band
// k, for every band: the direction and the grid cell once per point.
void AddAtPointsAndBands(const Reference::Balloon& balloon, const Sources& sources, const Reference::Points& points,
    int first, int count, double* sumsReal, double* sumsImag);
// The same for sources without directivity: no direction is taken.
void AddOmnidirectionalAtPoints(const Sources& sources, const Reference::Points& points, int first, int count, int band,
    double* sumsReal, double* sumsImag);

// The same built for the processor's own level (BENCH_LEVEL_KERNEL in
// BenchElementary.h).
namespace OwnLevel
{
void AddAtPoints(const Reference::Balloon& balloon, const Sources& sources, const Reference::Points& points, int first,
    int count, int band, double* sumsReal, double* sumsImag);
void AddAtPointsAndBands(const Reference::Balloon& balloon, const Sources& sources, const Reference::Points& points,
    int first, int count, double* sumsReal, double* sumsImag);
void AddOmnidirectionalAtPoints(const Sources& sources, const Reference::Points& points, int first, int count, int band,
    double* sumsReal, double* sumsImag);
} // namespace OwnLevel

} // namespace VectorReference
