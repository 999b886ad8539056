#pragma once

// A third kernel of the SPL chain for the benchmark alone, the plainest
// fast form of the same mathematics: source point by source point over a
// block of listening points (over the source points where the block is a
// single point), the balloon's symmetry folded by a form chosen once for its
// mode, each balloon node's unit phase (x / |x|) computed once when the
// balloon is read, no validity flags (Prepare checks that the grid covers
// every direction, so that every cell lies on it), and the elementary
// functions of BenchElementary.h. Sums within VectorReference::AgreementBound
// of the project's, as the benchmark prints path by path.

#include "ReferenceKernel.h"
#include "VectorReferenceKernel.h"

#include <vector>

namespace PlainReference
{

struct Balloon
{
    int thetaCount = 0;
    int phiCount = 0;
    double thetaStepWidth = 0.0;
    double phiStepWidth = 0.0;
    int symmetryMode = 0;
    // Per node, at the offsets of Reference::Balloon.
    std::vector<double> real, imag, magnitude, unitReal, unitImag;
};

// The balloon read once; aborts where its grid does not cover every
// direction after the fold of its symmetry.
Balloon Prepare(const Reference::Balloon& balloon);

// As VectorReference's functions of the same names, on the same sources.
void AddAtPoints(const Balloon& balloon, const VectorReference::Sources& sources, const Reference::Points& points,
    int first, int count, int band, double* sumsReal, double* sumsImag);
void AddAtPointsAndBands(const Balloon& balloon, const VectorReference::Sources& sources,
    const Reference::Points& points, int first, int count, double* sumsReal, double* sumsImag);
void AddOmnidirectionalAtPoints(const VectorReference::Sources& sources, const Reference::Points& points, int first,
    int count, int band, double* sumsReal, double* sumsImag);

// The same built for the processor's own level (BENCH_LEVEL_KERNEL).
namespace OwnLevel
{
void AddAtPoints(const Balloon& balloon, const VectorReference::Sources& sources, const Reference::Points& points,
    int first, int count, int band, double* sumsReal, double* sumsImag);
void AddAtPointsAndBands(const Balloon& balloon, const VectorReference::Sources& sources,
    const Reference::Points& points, int first, int count, double* sumsReal, double* sumsImag);
void AddOmnidirectionalAtPoints(const VectorReference::Sources& sources, const Reference::Points& points, int first,
    int count, int band, double* sumsReal, double* sumsImag);
} // namespace OwnLevel

} // namespace PlainReference
