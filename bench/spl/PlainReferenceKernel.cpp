/*
 * Adds up the complex pressure of many source points at receiver points, one band or all, in plain
 * loops the compiler can vectorise. Prepare checks a balloon and adds unit phasors to it; the
 * entries then pass it to Add, which picks the symmetry mode, and AddOfMode, which loops over
 * points or, for a single point, over source points. Both loops find grid cells with Locate, then
 * call Interpolate and Radiate for each band. Results are added to the caller's sums, which must
 * therefore hold their starting values. BENCH_LEVEL_BUILD decides whether the source yields
 * Prepare and the project's kernels or those of OwnLevel.
 */
#include "PlainReferenceKernel.h"

#include "BenchElementary.h"
#include "Utility/Data/VectorKernel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace PlainReference
{
namespace
{
using BenchElementary::DegreesPerRadian;
using BenchElementary::MinimumSpreadingDistance;
using BenchElementary::NepersPerDecibelAmplitude;
// Scratch length: the points of a block, or the source points of a point.
constexpr int Chunk = 256;

// Ends the process, so no caller needs an error path and no figure is printed for a setup the
// kernels cannot compute.
[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "plain reference: %s\n", what);
    std::abort();
}

#if !defined(BENCH_LEVEL_BUILD)
// The largest folded azimuth of each symmetry mode.
double FoldedRange(int mode)
{
    // These limits must agree with what Fold returns for the same mode, because Prepare uses them
    // to decide whether the azimuth nodes reach far enough.
    switch (mode)
    {
    case 1:
    case 2:
        return 180.0;
    case 3:
        return 90.0;
    case 4:
        return 0.0;
    }
    // Any other mode is unfolded and needs the full circle, matching the fallback to mode 0 in
    // Add.
    return 360.0;
}
#endif

// The azimuth in [0, 360] folded by the balloon's symmetry.
template <int Mode>
TREVALO_VECTOR_BODY double Fold(double a)
{
    // The mode is a template argument, so the loops around Locate carry no switch. Mode 1 mirrors
    // at 180 (200 gives 160). Mode 2 mirrors about the 90 to 270 line and shifts the result into 0
    // to 180: 30 and 150 both give 120, 200 and 340 both give 70.
    if constexpr (Mode == 1)
        return a <= 180.0 ? a : 360.0 - a;
    else if constexpr (Mode == 2)
        return a <= 90.0 ? a + 90.0 : (a < 270.0 ? 270.0 - a : a - 270.0);
    else if constexpr (Mode == 3)
    {
        // Two mirrorings, first at 180 and then at 90: 200 becomes 160, then 20.
        const double half = a <= 180.0 ? a : 360.0 - a;
        return half <= 90.0 ? half : 180.0 - half;
    }
    else if constexpr (Mode == 4)
        return 0.0;
    else
        return a;
}

// The grid read into locals once, so that no store of a kernel can be
// taken to change it.
struct Grid
{
    // lastTheta and lastPhi are the indices of the last nodes, not angles: 37 nodes give 36. The
    // counts are doubles because Locate does its index arithmetic in doubles and converts once at
    // the end.
    double thetaStepWidth, phiStepWidth, lastTheta, lastPhi, phiCount;
};

Grid GridOf(const Balloon& b)
{
    return {b.thetaStepWidth, b.phiStepWidth, double(b.thetaCount - 1), double(b.phiCount - 1), double(b.phiCount)};
}

// One source point's frame.
struct Frame
{
    // cx, cy and cz are the centre; m0 to m8 are the matrix, row by row, that turns an offset from
    // it into the balloon's axes. mirrored is a flag held as a double: above 0 means mirrored.
    double cx, cy, cz, m0, m1, m2, m3, m4, m5, m6, m7, m8, mirrored;
};

TREVALO_VECTOR_BODY Frame FrameOf(const VectorReference::Sources& s, int n)
{
    return {s.centerX[n], s.centerY[n], s.centerZ[n], s.m[0][n], s.m[1][n], s.m[2][n], s.m[3][n], s.m[4][n], s.m[5][n],
        s.m[6][n], s.m[7][n], s.m[8][n], s.mirrored[n]};
}

// The cells of a chunk: first corner's offset in a plane, the weights of
// the corners (o, o + 1, o + phiCount, o + phiCount + 1) and the distance.
struct Cells
{
    // The offsets leave out the plane, which depends on the band. That is what lets one set of
    // cells serve every band. The slot index is a point in AddOverBlock and a source point in
    // AddOverSources.
    int o[Chunk];
    double w00[Chunk], w01[Chunk], w10[Chunk], w11[Chunk], r[Chunk];
};

// Index and fraction of a grid position x in [0, last]; a position on a
// node past the first is the end of the cell below it.
TREVALO_VECTOR_BODY void Split(double x, double& index, double& fraction)
{
    // With last = 36, x = 36 gives index 35 and fraction 1, so the upper corner is node 36 and
    // nothing beyond the grid is read. x = 35.25 gives 35 and 0.25; x = 0 stays at index 0 with
    // fraction 0.
    const double truncated = std::trunc(x);
    const double rest = x - truncated;
    const bool onNode = rest == 0.0 && truncated > 0.0;
    index = onNode ? truncated - 1.0 : truncated;
    fraction = onNode ? 1.0 : rest;
}

// Finds the grid cell in which a source point's balloon is seen from the point (px, py, pz), and
// writes it with its weights and the distance to slot at of c. It depends on geometry alone, not
// on the band.
template <int Mode>
TREVALO_VECTOR_BODY void Locate(const Grid& g, const Frame& f, double px, double py, double pz, Cells& c, int at)
{
    const double wx = px - f.cx;
    const double wy = py - f.cy;
    const double wz = pz - f.cz;
    const double dx = f.m0 * wx + f.m1 * wy + f.m2 * wz;
    const double dy = f.m3 * wx + f.m4 * wy + f.m5 * wz;
    const double dz = f.m6 * wx + f.m7 * wy + f.m8 * wz;
    // Theta is measured from the dx axis. As lateral is never negative, the arc tangent lies in 0
    // to 180 degrees and needs no folding.
    const double lateral = std::sqrt(dy * dy + dz * dz);
    const double theta = BenchElementary::ArcTangent2(lateral, dx) * DegreesPerRadian;
    const double rawPhi = BenchElementary::ArcTangent2(dz, dy) * DegreesPerRadian;
    // Mirroring reverses the sign of dy, done here on the angle: 30 becomes 150 and -30 becomes
    // -150. Both values are computed and one is selected, which keeps the loop free of branches.
    const double turned = rawPhi >= 0.0 ? 180.0 - rawPhi : -180.0 - rawPhi;
    const double phi = f.mirrored > 0.0 ? turned : rawPhi;
    // Moves the azimuth from -180 to 180 into the range Fold expects: -90 becomes 270.
    const double a = phi < 0.0 ? phi + 360.0 : phi;
    c.r[at] = std::sqrt(wx * wx + wy * wy + wz * wz);
    // The grid covers every direction; the clamp only keeps an angle
    // rounded past the last node on it.
    double i;
    double ft;
    double j;
    double fp;
    Split(std::min(theta / g.thetaStepWidth, g.lastTheta), i, ft);
    Split(std::min(Fold<Mode>(a) / g.phiStepWidth, g.lastPhi), j, fp);
    // Row times row length plus column: i = 3, j = 10 with 73 azimuth nodes gives 229. The weights
    // below sum to 1; ft = 0.25 and fp = 0.5 give 0.375, 0.375, 0.125 and 0.125.
    c.o[at] = int(i * g.phiCount + j);
    c.w00[at] = (1.0 - ft) * (1.0 - fp);
    c.w01[at] = (1.0 - ft) * fp;
    c.w10[at] = ft * (1.0 - fp);
    c.w11[at] = ft * fp;
}

// Borrowed pointers into a Balloon's vectors: the balloon must outlive them and its vectors must
// not be resized meanwhile.
struct Nodes
{
    const double *real, *imag, *magnitude, *unitReal, *unitImag;
    int phiCount;
};

Nodes NodesOf(const Balloon& b)
{
    return {b.real.data(), b.imag.data(), b.magnitude.data(), b.unitReal.data(), b.unitImag.data(), b.phiCount};
}

// Pressure of a source point at distance r of balloon value (br, bi).
TREVALO_VECTOR_BODY void Radiate(double br, double bi, double r, double drive, double air, double responseReal,
    double responseImag, double absorption, double delayPhase, double phasePerMetre, double& real, double& imag)
{
    // Complex product of the balloon value and the source's response in this band.
    const double pr = br * responseReal - bi * responseImag;
    const double pi = br * responseImag + bi * responseReal;
    // Decibels lost over the distance, turned into nepers: an absorption of 0.1 over r = 100 is 10
    // dB, an exponent of -1.151 and a factor of 0.316. The absorption must not be negative, as
    // Exponential covers only exponents from -700 to 0.
    const double exponent = -absorption * r * NepersPerDecibelAmplitude;
    const double attenuation = air > 0.0 ? BenchElementary::Exponential(exponent) : 1.0;
    // Spreading as 1/r, held at its value for 0.99 when nearer, so a point on the source does not
    // divide by zero. Only the spreading is held; attenuation and phase keep the true distance.
    const double magnitude = drive * attenuation / (r > MinimumSpreadingDistance ? r : MinimumSpreadingDistance);
    double sine;
    double cosine;
    // The phase lags with delay and distance. Its size must stay within AngleLimit, beyond which
    // SineAndCosine's reduction is no longer covered by its bound.
    BenchElementary::SineAndCosine(-(delayPhase + phasePerMetre * r), sine, cosine);
    const double er = magnitude * cosine;
    const double ei = magnitude * sine;
    real = pr * er - pi * ei;
    imag = pr * ei + pi * er;
}

// The balloon value at a cell whose first corner is node o (plane
// included): bilinear, and where the neighbours cancel the interpolated
// magnitude at the first corner's phase.
TREVALO_VECTOR_BODY void Interpolate(
    const Nodes& b, int o, double w00, double w01, double w10, double w11, double& br, double& bi)
{
    const int o01 = o + 1;
    const int o10 = o + b.phiCount;
    const int o11 = o10 + 1;
    const double* real = b.real;
    const double* imag = b.imag;
    const double* magnitude = b.magnitude;
    const double re = real[o] * w00 + real[o01] * w01 + real[o10] * w10 + real[o11] * w11;
    const double im = imag[o] * w00 + imag[o01] * w01 + imag[o10] * w10 + imag[o11] * w11;
    const double m = magnitude[o] * w00 + magnitude[o01] * w01 + magnitude[o10] * w10 + magnitude[o11] * w11;
    // Read whether used or not: a load under a condition does not vectorise.
    const double unitReal = b.unitReal[o];
    const double unitImag = b.unitImag[o];
    // Equal weights on two corners of magnitude 1 at phases 0 and 90 degrees give a length of
    // 0.707 against m = 1, so m is used with the first corner's phase. At 0 and 10 degrees the
    // length is 0.996 and the plain interpolation stands. With m = 0 the test is false and the
    // zero sum is kept.
    const bool cancelled = std::sqrt(re * re + im * im) < 0.99 * m;
    br = cancelled ? m * unitReal : re;
    bi = cancelled ? m * unitImag : im;
}

// Bands firstBand to lastBand of points first to first + count, into
// sums[(k - firstBand) * count + i]: source point by source point over
// chunks of the block, the cell of each point once for all bands.
template <int Mode>
TREVALO_VECTOR_BODY void AddOverBlock(const Balloon& balloon, const VectorReference::Sources& s,
    const Reference::Points& points, int first, int count, int firstBand, int lastBand, double* sumsReal,
    double* sumsImag)
{
    const Grid g = GridOf(balloon);
    const Nodes nodes = NodesOf(balloon);
    Cells c;
    double real[Chunk];
    double imag[Chunk];
    for (int start = 0; start < count; start += Chunk)
    {
        // The last chunk may be short: 600 points run as 256, 256 and 88.
        const int length = std::min(Chunk, count - start);
        const double* px = points.x.data() + first + start;
        const double* py = points.y.data() + first + start;
        const double* pz = points.z.data() + first + start;
        for (int n = 0; n < s.count; ++n)
        {
            const Frame f = FrameOf(s, n);
            for (int i = 0; i < length; ++i)
                Locate<Mode>(g, f, px[i], py[i], pz[i], c, i);
            const double drive = s.drive[n];
            const double air = s.air[n];
            for (int k = firstBand; k <= lastBand; ++k)
            {
                // Per-band arrays hold all source points of band 0, then those of band 1, and so
                // on. The plane read from them is a node offset added to the cell's offset, not a
                // plane number.
                const size_t at = size_t(k) * s.count + n;
                const int plane = s.plane[at];
                const double responseReal = s.responseReal[at];
                const double responseImag = s.responseImag[at];
                const double absorption = s.absorption[at];
                const double delayPhase = s.delayPhase[at];
                const double phasePerMetre = s.phasePerMetre[at];
                // A band's row is count wide, not length: with count = 600, the chunk at 512 of
                // the second band starts at 1112. __restrict promises that the real and imaginary
                // sums do not overlap, which the caller must ensure.
                double* __restrict outReal = sumsReal + size_t(k - firstBand) * count + start;
                double* __restrict outImag = sumsImag + size_t(k - firstBand) * count + start;
                for (int i = 0; i < length; ++i)
                {
                    double br;
                    double bi;
                    Interpolate(nodes, plane + c.o[i], c.w00[i], c.w01[i], c.w10[i], c.w11[i], br, bi);
                    Radiate(br, bi, c.r[i], drive, air, responseReal, responseImag, absorption, delayPhase,
                        phasePerMetre, real[i], imag[i]);
                }
                // Added apart: the sums' loads and stores in the loop
                // above keep it from being vectorised.
                for (int i = 0; i < length; ++i)
                {
                    outReal[i] += real[i];
                    outImag[i] += imag[i];
                }
            }
        }
    }
}

// The same point by point, over the source points.
template <int Mode>
TREVALO_VECTOR_BODY void AddOverSources(const Balloon& balloon, const VectorReference::Sources& s,
    const Reference::Points& points, int first, int count, int firstBand, int lastBand, double* sumsReal,
    double* sumsImag)
{
    // The scratch arrays and cells are indexed by source point here, so more than 256 would write
    // past their ends. AddOverBlock has no such limit, as it chunks the points.
    if (s.count > Chunk)
        Fail("more source points than a chunk holds");
    const Grid g = GridOf(balloon);
    const Nodes nodes = NodesOf(balloon);
    Cells c;
    double real[Chunk];
    double imag[Chunk];
    const double* drive = s.drive.data();
    const double* air = s.air.data();
    for (int i = 0; i < count; ++i)
    {
        const int p = first + i;
        const double px = points.x[p];
        const double py = points.y[p];
        const double pz = points.z[p];
        // The cells of all source points come first, once for the point; the band loop then only
        // reads them.
        for (int n = 0; n < s.count; ++n)
            Locate<Mode>(g, FrameOf(s, n), px, py, pz, c, n);
        for (int k = firstBand; k <= lastBand; ++k)
        {
            const size_t band = size_t(k) * s.count;
            const int* plane = s.plane.data() + band;
            const double* responseReal = s.responseReal.data() + band;
            const double* responseImag = s.responseImag.data() + band;
            const double* absorption = s.absorption.data() + band;
            const double* delayPhase = s.delayPhase.data() + band;
            const double* phasePerMetre = s.phasePerMetre.data() + band;
            for (int n = 0; n < s.count; ++n)
            {
                double br;
                double bi;
                Interpolate(nodes, plane[n] + c.o[n], c.w00[n], c.w01[n], c.w10[n], c.w11[n], br, bi);
                Radiate(br, bi, c.r[n], drive[n], air[n], responseReal[n], responseImag[n], absorption[n],
                    delayPhase[n], phasePerMetre[n], real[n], imag[n]);
            }
            // Same layout as in AddOverBlock, with rows counted from firstBand: a single band
            // starts at 0.
            const size_t at = size_t(k - firstBand) * count + i;
            // Partial sums add in another order than AddOverBlock, so a point computed alone may
            // differ in its last bits from the same point within a block.
            sumsReal[at] += BenchElementary::PartialSum(real, s.count);
            sumsImag[at] += BenchElementary::PartialSum(imag, s.count);
        }
    }
}

// With one point, a loop over points would have nothing to fill a vector with, so the source
// points take that place. An empty block goes to AddOverBlock, whose loops then do not run.
template <int Mode>
TREVALO_VECTOR_BODY void AddOfMode(const Balloon& balloon, const VectorReference::Sources& s,
    const Reference::Points& points, int first, int count, int firstBand, int lastBand, double* sumsReal,
    double* sumsImag)
{
    if (count == 1)
        AddOverSources<Mode>(balloon, s, points, first, count, firstBand, lastBand, sumsReal, sumsImag);
    else
        AddOverBlock<Mode>(balloon, s, points, first, count, firstBand, lastBand, sumsReal, sumsImag);
}

TREVALO_VECTOR_BODY void Add(const Balloon& balloon, const VectorReference::Sources& s, const Reference::Points& points,
    int first, int count, int firstBand, int lastBand, double* sumsReal, double* sumsImag)
{
    // The one place where the mode is read at run time; each case leads to loops built for that
    // symmetry.
    switch (balloon.symmetryMode)
    {
    case 1:
        return AddOfMode<1>(balloon, s, points, first, count, firstBand, lastBand, sumsReal, sumsImag);
    case 2:
        return AddOfMode<2>(balloon, s, points, first, count, firstBand, lastBand, sumsReal, sumsImag);
    case 3:
        return AddOfMode<3>(balloon, s, points, first, count, firstBand, lastBand, sumsReal, sumsImag);
    case 4:
        return AddOfMode<4>(balloon, s, points, first, count, firstBand, lastBand, sumsReal, sumsImag);
    }
    AddOfMode<0>(balloon, s, points, first, count, firstBand, lastBand, sumsReal, sumsImag);
}

// The omnidirectional sources' sums, for each build of the entry.
TREVALO_VECTOR_BODY void AddOmnidirectional(const VectorReference::Sources& s, const Reference::Points& points,
    int first, int count, int band, double* sumsReal, double* sumsImag)
{
    // Start of this band's values in the arrays laid out band by band; the centres, drive and air
    // are per source point and are indexed by n alone.
    const size_t at = size_t(band) * s.count;
    if (count == 1)
    {
        if (s.count > Chunk)
            Fail("more source points than a chunk holds");
        double real[Chunk];
        double imag[Chunk];
        const double px = points.x[first];
        const double py = points.y[first];
        const double pz = points.z[first];
        const double* centerX = s.centerX.data();
        const double* centerY = s.centerY.data();
        const double* centerZ = s.centerZ.data();
        for (int n = 0; n < s.count; ++n)
        {
            const double wx = px - centerX[n];
            const double wy = py - centerY[n];
            const double wz = pz - centerZ[n];
            // A balloon value of 1 + 0i in every direction: no cell or interpolation is needed,
            // only the distance.
            Radiate(1.0, 0.0, std::sqrt(wx * wx + wy * wy + wz * wz), s.drive[n], s.air[n], s.responseReal[at + n],
                s.responseImag[at + n], s.absorption[at + n], s.delayPhase[at + n], s.phasePerMetre[at + n], real[n],
                imag[n]);
        }
        // One point and one band, so the sums have a single element.
        sumsReal[0] += BenchElementary::PartialSum(real, s.count);
        sumsImag[0] += BenchElementary::PartialSum(imag, s.count);
        return;
    }
    const double* px = points.x.data() + first;
    const double* py = points.y.data() + first;
    const double* pz = points.z.data() + first;
    // No chunks are needed here, since nothing is kept between the loops; each result goes
    // straight into the sums.
    for (int n = 0; n < s.count; ++n)
    {
        const double cx = s.centerX[n];
        const double cy = s.centerY[n];
        const double cz = s.centerZ[n];
        const double drive = s.drive[n];
        const double air = s.air[n];
        const double responseReal = s.responseReal[at + n];
        const double responseImag = s.responseImag[at + n];
        const double absorption = s.absorption[at + n];
        const double delayPhase = s.delayPhase[at + n];
        const double phasePerMetre = s.phasePerMetre[at + n];
        double* __restrict outReal = sumsReal;
        double* __restrict outImag = sumsImag;
        for (int i = 0; i < count; ++i)
        {
            const double wx = px[i] - cx;
            const double wy = py[i] - cy;
            const double wz = pz[i] - cz;
            double real;
            double imag;
            Radiate(1.0, 0.0, std::sqrt(wx * wx + wy * wy + wz * wz), drive, air, responseReal, responseImag,
                absorption, delayPhase, phasePerMetre, real, imag);
            outReal[i] += real;
            outImag[i] += imag;
        }
    }
}
} // namespace

#if !defined(BENCH_LEVEL_BUILD)
// Must come before any kernel that takes a balloon: it rejects grids the kernels would misread and
// supplies the unit phasors Interpolate uses. The result is a copy, independent of its source.
Balloon Prepare(const Reference::Balloon& from)
{
    // Interpolate reads a node and its neighbour in both directions, so each needs at least one
    // full cell.
    if (from.thetaCount < 2 || from.phiCount < 2)
        Fail("a grid of fewer than 2 x 2 nodes");
    // Locate clamps to the last node, so directions past a grid's end would silently take its edge
    // value. In mode 1, steps of 5 degrees need 37 nodes each way: 36 x 5 = 180.
    if ((from.thetaCount - 1) * from.thetaStepWidth < 180.0
        || (from.phiCount - 1) * from.phiStepWidth < FoldedRange(from.symmetryMode))
        Fail("a grid that does not cover every direction");
    Balloon b;
    b.thetaCount = from.thetaCount;
    b.phiCount = from.phiCount;
    b.thetaStepWidth = from.thetaStepWidth;
    b.phiStepWidth = from.phiStepWidth;
    b.symmetryMode = from.symmetryMode;
    b.real = from.real;
    b.imag = from.imag;
    b.magnitude = from.magnitude;
    b.unitReal.resize(from.real.size());
    b.unitImag.resize(from.real.size());
    for (size_t i = 0; i < from.real.size(); ++i)
    {
        const double size = std::sqrt(from.real[i] * from.real[i] + from.imag[i] * from.imag[i]);
        // A node of value 0 has no phase; it gets 1 + 0i, as 0 / 0 would put a NaN into the sums
        // wherever the neighbours cancel.
        b.unitReal[i] = size > 0.0 ? from.real[i] / size : 1.0;
        b.unitImag[i] = size > 0.0 ? from.imag[i] / size : 0.0;
    }
    return b;
}

// One band, passed as a range of one: the sums hold count values, whichever band is asked for.
TREVALO_VECTOR_KERNEL
void AddAtPoints(const Balloon& balloon, const VectorReference::Sources& sources, const Reference::Points& points,
    int first, int count, int band, double* sumsReal, double* sumsImag)
{
    Add(balloon, sources, points, first, count, band, band, sumsReal, sumsImag);
}

// All bands in one call, so the cells are found once for them all. The sums must hold bands x
// count values, band after band.
TREVALO_VECTOR_KERNEL
void AddAtPointsAndBands(const Balloon& balloon, const VectorReference::Sources& sources,
    const Reference::Points& points, int first, int count, double* sumsReal, double* sumsImag)
{
    Add(balloon, sources, points, first, count, 0, sources.bands - 1, sumsReal, sumsImag);
}

TREVALO_VECTOR_KERNEL
void AddOmnidirectionalAtPoints(const VectorReference::Sources& s, const Reference::Points& points, int first,
    int count, int band, double* sumsReal, double* sumsImag)
{
    AddOmnidirectional(s, points, first, count, band, sumsReal, sumsImag);
}

#else
namespace OwnLevel
{
// The same body as the project's kernel, built for the x86-64 levels instead; the loader picks the
// clone. Results may differ in their last bits.
BENCH_LEVEL_KERNEL
void AddAtPoints(const Balloon& balloon, const VectorReference::Sources& sources, const Reference::Points& points,
    int first, int count, int band, double* sumsReal, double* sumsImag)
{
    Add(balloon, sources, points, first, count, band, band, sumsReal, sumsImag);
}

BENCH_LEVEL_KERNEL
void AddAtPointsAndBands(const Balloon& balloon, const VectorReference::Sources& sources,
    const Reference::Points& points, int first, int count, double* sumsReal, double* sumsImag)
{
    Add(balloon, sources, points, first, count, 0, sources.bands - 1, sumsReal, sumsImag);
}

BENCH_LEVEL_KERNEL
void AddOmnidirectionalAtPoints(const VectorReference::Sources& s, const Reference::Points& points, int first,
    int count, int band, double* sumsReal, double* sumsImag)
{
    AddOmnidirectional(s, points, first, count, band, sumsReal, sumsImag);
}
} // namespace OwnLevel

#endif

} // namespace PlainReference
