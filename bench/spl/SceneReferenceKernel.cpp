#include "SceneReferenceKernel.h"

#include "BenchElementary.h"
#include "Utility/Data/VectorKernel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace SceneReference
{
namespace
{
using BenchElementary::DegreesPerRadian;
using BenchElementary::MinimumSpreadingDistance;
using BenchElementary::NepersPerDecibelAmplitude;
// Lanes of a pass: the points of a block, or the source points of a point.
constexpr int Chunk = 256;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "one-scene kernel: %s\n", what);
    std::abort();
}

// The grid read into locals once, so that no store of a pass can be taken
// to change it.
struct Grid
{
    double thetaStepWidth, phiStepWidth, lastTheta, lastPhi, phiCount;
};

Grid GridOf(const PlainReference::Balloon& b)
{
    return {b.thetaStepWidth, b.phiStepWidth, double(b.thetaCount - 1), double(b.phiCount - 1), double(b.phiCount)};
}

struct Nodes
{
    const double *real, *imag, *magnitude, *unitReal, *unitImag;
    int phiCount;
};

Nodes NodesOf(const PlainReference::Balloon& b)
{
    return {b.real.data(), b.imag.data(), b.magnitude.data(), b.unitReal.data(), b.unitImag.data(), b.phiCount};
}

// Lane by lane: V is EveryLane<double> for the one source point of a
// block's lanes, const double* for a source point per lane; P the same for
// the listening points.
template <typename V>
struct Frame
{
    V cx, cy, cz, m[9];
};

template <typename V>
struct Band
{
    V drive, air, responseReal, responseImag, absorption, delayPhase, phasePerMetre;
};

// What the passes hand on, lane by lane.
struct Lanes
{
    int o[Chunk];
    double w00[Chunk], w01[Chunk], w10[Chunk], w11[Chunk], r[Chunk];
    double er[Chunk], ei[Chunk];
    double real[Chunk], imag[Chunk];
};

// Index and fraction of a grid position x in [0, last]; a position on a
// node past the first is the end of the cell below it.
TREVALO_VECTOR_BODY void Split(double x, double& index, double& fraction)
{
    const double truncated = std::trunc(x);
    const double rest = x - truncated;
    const bool onNode = rest == 0.0 && truncated > 0.0;
    index = onNode ? truncated - 1.0 : truncated;
    fraction = onNode ? 1.0 : rest;
}

// The geometry pass: distance, direction and cell with its weights. The
// fold of symmetry mode 1 of an azimuth in [-180, 180] is its magnitude.
template <typename V, typename P>
TREVALO_VECTOR_BODY void Geometry(
    const Grid& g, const Frame<V>& f, const P& px, const P& py, const P& pz, int length, Lanes& l)
{
    for (int i = 0; i < length; ++i)
    {
        const double wx = px[i] - f.cx[i];
        const double wy = py[i] - f.cy[i];
        const double wz = pz[i] - f.cz[i];
        const double dx = f.m[0][i] * wx + f.m[1][i] * wy + f.m[2][i] * wz;
        const double dy = f.m[3][i] * wx + f.m[4][i] * wy + f.m[5][i] * wz;
        const double dz = f.m[6][i] * wx + f.m[7][i] * wy + f.m[8][i] * wz;
        const double lateral = std::sqrt(dy * dy + dz * dz);
        const double theta = BenchElementary::ArcTangent2(lateral, dx) * DegreesPerRadian;
        const double phi = std::fabs(BenchElementary::ArcTangent2(dz, dy) * DegreesPerRadian);
        l.r[i] = std::sqrt(wx * wx + wy * wy + wz * wz);
        double ti;
        double ft;
        double pj;
        double fp;
        Split(std::min(theta / g.thetaStepWidth, g.lastTheta), ti, ft);
        Split(std::min(phi / g.phiStepWidth, g.lastPhi), pj, fp);
        l.o[i] = int(ti * g.phiCount + pj);
        l.w00[i] = (1.0 - ft) * (1.0 - fp);
        l.w01[i] = (1.0 - ft) * fp;
        l.w10[i] = ft * (1.0 - fp);
        l.w11[i] = ft * fp;
    }
}

// The propagation pass of one band: spreading, air and phase over the
// distance, as the factor the look-up turns the balloon's value by.
template <typename V>
TREVALO_VECTOR_BODY void Propagation(const Band<V>& b, int length, Lanes& l)
{
    for (int i = 0; i < length; ++i)
    {
        const double r = l.r[i];
        const double exponent = -b.absorption[i] * r * NepersPerDecibelAmplitude;
        const double attenuation = b.air[i] > 0.0 ? BenchElementary::Exponential(exponent) : 1.0;
        const double magnitude =
            b.drive[i] * attenuation / (r > MinimumSpreadingDistance ? r : MinimumSpreadingDistance);
        double sine;
        double cosine;
        BenchElementary::SineAndCosine(-(b.delayPhase[i] + b.phasePerMetre[i] * r), sine, cosine);
        l.er[i] = magnitude * cosine;
        l.ei[i] = magnitude * sine;
    }
}

// The look-up pass of one band: the balloon's value at the cell (bilinear,
// and where the neighbours cancel the interpolated magnitude at the first
// corner's phase), times the response, turned by the propagation.
template <typename V, typename I>
TREVALO_VECTOR_BODY void LookUp(const Nodes& n, const I& plane, const Band<V>& b, int length, Lanes& l)
{
    const double* real = n.real;
    const double* imag = n.imag;
    const double* magnitude = n.magnitude;
    for (int i = 0; i < length; ++i)
    {
        const int o = plane[i] + l.o[i];
        const int o01 = o + 1;
        const int o10 = o + n.phiCount;
        const int o11 = o10 + 1;
        const double w00 = l.w00[i];
        const double w01 = l.w01[i];
        const double w10 = l.w10[i];
        const double w11 = l.w11[i];
        const double re = real[o] * w00 + real[o01] * w01 + real[o10] * w10 + real[o11] * w11;
        const double im = imag[o] * w00 + imag[o01] * w01 + imag[o10] * w10 + imag[o11] * w11;
        const double m = magnitude[o] * w00 + magnitude[o01] * w01 + magnitude[o10] * w10 + magnitude[o11] * w11;
        const double unitReal = n.unitReal[o];
        const double unitImag = n.unitImag[o];
        const bool cancelled = std::sqrt(re * re + im * im) < 0.99 * m;
        const double br = cancelled ? m * unitReal : re;
        const double bi = cancelled ? m * unitImag : im;
        const double pr = br * b.responseReal[i] - bi * b.responseImag[i];
        const double pi = br * b.responseImag[i] + bi * b.responseReal[i];
        const double er = l.er[i];
        const double ei = l.ei[i];
        l.real[i] = pr * er - pi * ei;
        l.imag[i] = pr * ei + pi * er;
    }
}

// Bands firstBand to lastBand of points first to first + count, into
// sums[(k - firstBand) * count + i]: source point by source point over
// chunks of the block.
TREVALO_VECTOR_BODY void AddOverBlock(const PlainReference::Balloon& balloon, const VectorReference::Sources& s,
    const Reference::Points& points, int first, int count, int firstBand, int lastBand, double* sumsReal,
    double* sumsImag)
{
    using One = EveryLane<double>;
    const Grid g = GridOf(balloon);
    const Nodes nodes = NodesOf(balloon);
    Lanes l;
    for (int start = 0; start < count; start += Chunk)
    {
        const int length = std::min(Chunk, count - start);
        const double* px = points.x.data() + first + start;
        const double* py = points.y.data() + first + start;
        const double* pz = points.z.data() + first + start;
        for (int n = 0; n < s.count; ++n)
        {
            Frame<One> f;
            f.cx = {s.centerX[n]};
            f.cy = {s.centerY[n]};
            f.cz = {s.centerZ[n]};
            for (int j = 0; j < 9; ++j)
                f.m[j] = {s.m[j][n]};
            Geometry(g, f, px, py, pz, length, l);
            for (int k = firstBand; k <= lastBand; ++k)
            {
                const size_t at = size_t(k) * s.count + n;
                const Band<One> b = {{s.drive[n]}, {s.air[n]}, {s.responseReal[at]}, {s.responseImag[at]},
                    {s.absorption[at]}, {s.delayPhase[at]}, {s.phasePerMetre[at]}};
                Propagation(b, length, l);
                LookUp(nodes, EveryLane<int>{s.plane[at]}, b, length, l);
                double* __restrict outReal = sumsReal + size_t(k - firstBand) * count + start;
                double* __restrict outImag = sumsImag + size_t(k - firstBand) * count + start;
                for (int i = 0; i < length; ++i)
                {
                    outReal[i] += l.real[i];
                    outImag[i] += l.imag[i];
                }
            }
        }
    }
}

// The same point by point, over the source points.
TREVALO_VECTOR_BODY void AddOverSources(const PlainReference::Balloon& balloon, const VectorReference::Sources& s,
    const Reference::Points& points, int first, int count, int firstBand, int lastBand, double* sumsReal,
    double* sumsImag)
{
    using One = EveryLane<double>;
    if (s.count > Chunk)
        Fail("more source points than a chunk holds");
    const Grid g = GridOf(balloon);
    const Nodes nodes = NodesOf(balloon);
    Frame<const double*> f;
    f.cx = s.centerX.data();
    f.cy = s.centerY.data();
    f.cz = s.centerZ.data();
    for (int j = 0; j < 9; ++j)
        f.m[j] = s.m[j].data();
    Lanes l;
    for (int i = 0; i < count; ++i)
    {
        const int p = first + i;
        Geometry(g, f, One{points.x[p]}, One{points.y[p]}, One{points.z[p]}, s.count, l);
        for (int k = firstBand; k <= lastBand; ++k)
        {
            const size_t band = size_t(k) * s.count;
            const Band<const double*> b = {s.drive.data(), s.air.data(), s.responseReal.data() + band,
                s.responseImag.data() + band, s.absorption.data() + band, s.delayPhase.data() + band,
                s.phasePerMetre.data() + band};
            Propagation(b, s.count, l);
            LookUp(nodes, s.plane.data() + band, b, s.count, l);
            const size_t at = size_t(k - firstBand) * count + i;
            sumsReal[at] += BenchElementary::PartialSum(l.real, s.count);
            sumsImag[at] += BenchElementary::PartialSum(l.imag, s.count);
        }
    }
}

TREVALO_VECTOR_BODY void Add(const PlainReference::Balloon& balloon, const VectorReference::Sources& s,
    const Reference::Points& points, int first, int count, int firstBand, int lastBand, double* sumsReal,
    double* sumsImag)
{
    if (count == 1)
        AddOverSources(balloon, s, points, first, count, firstBand, lastBand, sumsReal, sumsImag);
    else
        AddOverBlock(balloon, s, points, first, count, firstBand, lastBand, sumsReal, sumsImag);
}
} // namespace

#if !defined(BENCH_LEVEL_BUILD)
void Check(const PlainReference::Balloon& balloon, const VectorReference::Sources& sources)
{
    if (balloon.symmetryMode != 1)
        Fail("a balloon of another symmetry mode than the scene's");
    for (int n = 0; n < sources.count; ++n)
        if (sources.mirrored[n] > 0.0)
            Fail("a mirrored source point");
}

TREVALO_VECTOR_KERNEL
void AddAtPoints(const PlainReference::Balloon& balloon, const VectorReference::Sources& sources,
    const Reference::Points& points, int first, int count, int band, double* sumsReal, double* sumsImag)
{
    Add(balloon, sources, points, first, count, band, band, sumsReal, sumsImag);
}

TREVALO_VECTOR_KERNEL
void AddAtPointsAndBands(const PlainReference::Balloon& balloon, const VectorReference::Sources& sources,
    const Reference::Points& points, int first, int count, double* sumsReal, double* sumsImag)
{
    Add(balloon, sources, points, first, count, 0, sources.bands - 1, sumsReal, sumsImag);
}

#else
namespace OwnLevel
{
BENCH_LEVEL_KERNEL
void AddAtPoints(const PlainReference::Balloon& balloon, const VectorReference::Sources& sources,
    const Reference::Points& points, int first, int count, int band, double* sumsReal, double* sumsImag)
{
    Add(balloon, sources, points, first, count, band, band, sumsReal, sumsImag);
}

BENCH_LEVEL_KERNEL
void AddAtPointsAndBands(const PlainReference::Balloon& balloon, const VectorReference::Sources& sources,
    const Reference::Points& points, int first, int count, double* sumsReal, double* sumsImag)
{
    Add(balloon, sources, points, first, count, 0, sources.bands - 1, sumsReal, sumsImag);
}
} // namespace OwnLevel

#endif

} // namespace SceneReference
