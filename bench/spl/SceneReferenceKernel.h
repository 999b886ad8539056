#pragma once

// A fourth kernel of the SPL chain for the benchmark alone: the plain
// reference's mathematics written for the benchmark's one scene, the form a
// kernel takes that need not serve any other. Its balloon's one symmetry
// fold is written out (the azimuth's magnitude), no source point is
// mirrored, so that no lane selects a turned azimuth, and the steps run in
// passes of their own over a chunk of up to 256 lanes (the points of a
// block, or the source points of a point): the geometry up to the cell and
// its weights, the propagation per band, then the look-up of the balloon
// turned by it. Same elementary functions (BenchElementary.h), sums within
// VectorReference::AgreementBound of the project's, as the benchmark prints
// path by path.

#include "PlainReferenceKernel.h"
#include "ReferenceKernel.h"
#include "VectorReferenceKernel.h"

namespace SceneReference
{

// Aborts where the scene is not the one the kernel is written for: a
// balloon of symmetry mode 1 (the plain reference's Prepare checks that
// its grid covers every direction), no source point mirrored.
void Check(const PlainReference::Balloon& balloon, const VectorReference::Sources& sources);

// As PlainReference's functions of the same names, on the same sources.
void AddAtPoints(const PlainReference::Balloon& balloon, const VectorReference::Sources& sources,
    const Reference::Points& points, int first, int count, int band, double* sumsReal, double* sumsImag);
void AddAtPointsAndBands(const PlainReference::Balloon& balloon, const VectorReference::Sources& sources,
    const Reference::Points& points, int first, int count, double* sumsReal, double* sumsImag);

// The same built for the processor's own level (BENCH_LEVEL_KERNEL in
// BenchElementary.h).
namespace OwnLevel
{
void AddAtPoints(const PlainReference::Balloon& balloon, const VectorReference::Sources& sources,
    const Reference::Points& points, int first, int count, int band, double* sumsReal, double* sumsImag);
void AddAtPointsAndBands(const PlainReference::Balloon& balloon, const VectorReference::Sources& sources,
    const Reference::Points& points, int first, int count, double* sumsReal, double* sumsImag);
} // namespace OwnLevel

} // namespace SceneReference
