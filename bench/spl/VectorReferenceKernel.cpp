/*
 * Sums the complex pressures of many source points at listening points, one loop lane per source.
 * Gather lays the source records out as columns, and the entries add into the caller's sums
 * through two shared bodies. With a balloon, LocateAll finds each source's grid cell once per
 * point, Interpolate reads that cell for each band, and Radiate applies response, air loss,
 * spreading and phase. Without one, a balloon value of 1 goes straight to Radiate.
 * BENCH_LEVEL_BUILD selects which set of entries is compiled, over the same bodies.
 */
#include "VectorReferenceKernel.h"

#include "BenchElementary.h"
#include "Utility/Data/VectorKernel.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace VectorReference
{
namespace
{
using BenchElementary::DegreesPerRadian;
using BenchElementary::MinimumSpreadingDistance;
using BenchElementary::NepersPerDecibelAmplitude;
// The scratch arrays of one point live on the stack.
constexpr int MaxSources = 256;

// Guards the fixed stack arrays: 256 sources pass, 257 abort. Both summing bodies call it before
// they write a lane.
void CheckCount(const Sources& s)
{
    if (s.count > MaxSources)
    {
        std::fprintf(stderr, "vector reference: %d source points, at most %d\n", s.count, MaxSources);
        std::abort();
    }
}

// The per-point cell of every source: corner offsets, weights, distance.
struct Cells
{
    // Offsets are relative to the start of a band's plane, so one cell serves all bands. The first
    // digit is the polar step, the second the azimuth step.
    int o00[MaxSources], o01[MaxSources], o10[MaxSources], o11[MaxSources];
    double w00[MaxSources], w01[MaxSources], w10[MaxSources], w11[MaxSources];
    double r[MaxSources];
};

// Splits a grid coordinate into cell index and fraction. A whole positive coordinate goes to the
// cell below with fraction 1, so 3.0 gives 2 and 1.0, while 3.25 gives 3 and 0.25, and 0.0 stays 0
// and 0.0. This also decides which corner counts as the first one, whose phase a cancelled cell
// takes.
TREVALO_VECTOR_BODY void SplitLane(double x, double& index, double& fraction)
{
    const double truncated = std::trunc(x);
    const double rest = x - truncated;
    const double positive = truncated > 0.0 ? 1.0 : 0.0;
    const double inner = rest == 0.0 ? positive : 0.0;
    index = truncated - inner;
    fraction = inner > 0.0 ? 1.0 : rest;
}

// Conditions are combined as 1 or 0 in doubles: GCC does not vectorise a
// loop that combines two comparisons with && or ||.
TREVALO_VECTOR_BODY double Flag(bool condition)
{
    return condition ? 1.0 : 0.0;
}

// Turns the vector from each source to the point into the source's frame, takes polar angle and
// azimuth from it, and stores the four grid corners with their weights. Nothing here depends on
// the band.
TREVALO_VECTOR_BODY void LocateAll(
    const Reference::Balloon& b, const Sources& s, double px, double py, double pz, Cells& c)
{
    const double thetaCount = b.thetaCount;
    const double phiCount = b.phiCount;
    // The balloon's symmetry folds the azimuth; one of these is 1, the
    // others add exact zeros (a select on a condition that does not vary
    // in the loop would not vectorise).
    const int mode = b.symmetryMode;
    const double byHalf = Flag(mode == 1);
    const double byQuarterTurn = Flag(mode == 2);
    const double byQuarter = Flag(mode == 3);
    // Mode 4 sets none of the four flags, so the folded azimuth is 0 in every direction and only
    // the first azimuth column is read.
    const double unfolded = Flag(mode < 1 || mode > 4);
    // The arrays' addresses read once: the stores into c could otherwise
    // change them for all the compiler knows, and it would not vectorise.
    const double* centerX = s.centerX.data();
    const double* centerY = s.centerY.data();
    const double* centerZ = s.centerZ.data();
    const double* m0 = s.m[0].data();
    const double* m1 = s.m[1].data();
    const double* m2 = s.m[2].data();
    const double* m3 = s.m[3].data();
    const double* m4 = s.m[4].data();
    const double* m5 = s.m[5].data();
    const double* m6 = s.m[6].data();
    const double* m7 = s.m[7].data();
    const double* m8 = s.m[8].data();
    const double* mirrored = s.mirrored.data();
    for (int n = 0; n < s.count; ++n)
    {
        const double wx = px - centerX[n];
        const double wy = py - centerY[n];
        const double wz = pz - centerZ[n];
        const double dx = m0[n] * wx + m1[n] * wy + m2[n] * wz;
        const double dy = m3[n] * wx + m4[n] * wy + m5[n] * wz;
        const double dz = m6[n] * wx + m7[n] * wy + m8[n] * wz;
        const double lateral = std::sqrt(dy * dy + dz * dz);
        // The lateral part is never negative, so theta stays within 0 to 180 degrees, measured
        // from the source's x axis.
        const double theta = BenchElementary::ArcTangent2(lateral, dx) * DegreesPerRadian;
        const double rawPhi = BenchElementary::ArcTangent2(dz, dy) * DegreesPerRadian;
        // Mirroring reverses the sign of y in the source's frame: 30 degrees becomes 150, and -30
        // becomes -150.
        const double turned = rawPhi >= 0.0 ? 180.0 - rawPhi : -180.0 - rawPhi;
        const double phi = mirrored[n] > 0.0 ? turned : rawPhi;
        c.r[n] = std::sqrt(wx * wx + wy * wy + wz * wz);
        // The azimuth in [0, 360) folded by the balloon's symmetry.
        const double a = phi < 0.0 ? phi + 360.0 : phi;
        // Mirrors the far half onto 0 to 180: 300 degrees becomes 60.
        const double half = a <= 180.0 ? a : 360.0 - a;
        // Also lands in 0 to 180, with no jump between the pieces: 45 gives 135, 90 gives 180, 120
        // gives 150, 270 gives 0 and 300 gives 30.
        const double quarterTurn = a <= 90.0 ? a + 90.0 : (a < 270.0 ? 270.0 - a : a - 270.0);
        // Folds the half once more onto 0 to 90: an azimuth of 120 or 300 degrees gives 60.
        const double quarter = half <= 90.0 ? half : 180.0 - half;
        const double folded = byHalf * half + byQuarterTurn * quarterTurn + byQuarter * quarter + unfolded * a;
        double i;
        double j;
        double ft;
        double fp;
        SplitLane(theta / b.thetaStepWidth, i, ft);
        SplitLane(folded / b.phiStepWidth, j, fp);
        // The four weights add up to 1: ft = 0.25 and fp = 0.5 give 0.375, 0.375, 0.125 and 0.125.
        const double w00 = (1.0 - ft) * (1.0 - fp);
        const double w01 = (1.0 - ft) * fp;
        const double w10 = ft * (1.0 - fp);
        const double w11 = ft * fp;
        const double nextTheta = Flag(i + 1.0 < thetaCount);
        const double nextPhi = Flag(j + 1.0 < phiCount);
        // The fractions are tested as well as the indices, because a coordinate of -0.5 truncates
        // to -0.0, which passes the test for >= 0; only its fraction of -0.5 shows that it is off
        // the grid.
        const double inside = Flag(i >= 0.0) * Flag(j >= 0.0) * Flag(ft >= 0.0) * Flag(fp >= 0.0) * Flag(i < thetaCount)
            * Flag(j < phiCount);
        // A corner of positive weight must lie on the grid.
        const double used01 = Flag(w01 > 0.0);
        const double used10 = Flag(w10 > 0.0);
        const double used11 = Flag(w11 > 0.0);
        // A factor is 0 only where a corner carries weight but lies past the grid's end. With 10
        // polar steps of 10 degrees, a theta of 95 gives index 9 and fraction 0.5; its upper
        // corners would need row 10, so the cell is invalid and the source adds nothing.
        const double complete = (1.0 - used01 * (1.0 - nextPhi)) * (1.0 - used10 * (1.0 - nextTheta))
            * (1.0 - used11 * (1.0 - nextTheta * nextPhi));
        const double valid = inside * complete;
        // An invalid cell reads the grid's first value with weight 0.
        const double o00 = valid > 0.0 ? i * phiCount + j : 0.0;
        // A corner without weight keeps the first corner's offset, since it is read all the same
        // and must stay on the grid. With 37 azimuths, cell (2, 5) starts at 79, and its opposite
        // corner is 79 + 38 = 117.
        c.o00[n] = int(o00);
        c.o01[n] = int(o00 + valid * used01);
        c.o10[n] = int(o00 + valid * used10 * phiCount);
        c.o11[n] = int(o00 + valid * used11 * (phiCount + 1.0));
        c.w00[n] = valid > 0.0 ? w00 : 0.0;
        c.w01[n] = valid > 0.0 ? w01 : 0.0;
        c.w10[n] = valid > 0.0 ? w10 : 0.0;
        c.w11[n] = valid > 0.0 ? w11 : 0.0;
    }
}

// Pressure of source n at distance r for balloon value (br, bi).
TREVALO_VECTOR_BODY void Radiate(
    const Sources& s, size_t at, int n, double br, double bi, double r, double& real, double& imag)
{
    // Complex product of the balloon value and the band's response; the propagation factor is
    // multiplied in at the end.
    const double pr = br * s.responseReal[at] - bi * s.responseImag[at];
    const double pi = br * s.responseImag[at] + bi * s.responseReal[at];
    // The absorption is a level in decibels per metre, turned here into a negative natural
    // exponent over the distance.
    const double exponent = -s.absorption[at] * r * NepersPerDecibelAmplitude;
    const double attenuation = s.air[n] > 0.0 ? BenchElementary::Exponential(exponent) : 1.0;
    // The lower limit on r keeps the 1 / r spreading finite for a point at the source itself. The
    // air loss above and the phase below use the distance without that limit.
    const double magnitude = s.drive[n] * attenuation / (r > MinimumSpreadingDistance ? r : MinimumSpreadingDistance);
    const double phase = -(s.delayPhase[at] + s.phasePerMetre[at] * r);
    double sine;
    double cosine;
    BenchElementary::SineAndCosine(phase, sine, cosine);
    const double er = magnitude * cosine;
    const double ei = magnitude * sine;
    real = pr * er - pi * ei;
    imag = pr * ei + pi * er;
}

// The pressures of every source at band k from the cells of one point.
TREVALO_VECTOR_BODY void Interpolate(
    const Reference::Balloon& b, const Sources& s, int k, const Cells& c, double* real, double* imag)
{
    const double* re = b.real.data();
    const double* im = b.imag.data();
    const double* mag = b.magnitude.data();
    // Band data lies at band * count + source, the order in which Gather appends it.
    const size_t band = size_t(k) * s.count;
    for (int n = 0; n < s.count; ++n)
    {
        // Each source may read a different plane. The offset goes straight into the indices, so
        // every source on this path needs a real plane, not the -1 of one without directivity.
        const int plane = s.plane[band + n];
        const int o00 = plane + c.o00[n];
        const int o01 = plane + c.o01[n];
        const int o10 = plane + c.o10[n];
        const int o11 = plane + c.o11[n];
        const double re00 = re[o00];
        const double im00 = im[o00];
        const double br = re00 * c.w00[n] + re[o01] * c.w01[n] + re[o10] * c.w10[n] + re[o11] * c.w11[n];
        const double bi = im00 * c.w00[n] + im[o01] * c.w01[n] + im[o10] * c.w10[n] + im[o11] * c.w11[n];
        // The magnitude is interpolated separately, to compare with that of the complex mean.
        // Corners of 1 and -1 at weight 0.5 each average to 0 while m is 1, so the lane takes 1 at
        // the first corner's phase. Two equal corners of equal weight reach the 0.99 limit at
        // about 16 degrees apart.
        const double m = mag[o00] * c.w00[n] + mag[o01] * c.w01[n] + mag[o10] * c.w10[n] + mag[o11] * c.w11[n];
        // Neighbours of opposite phase keep the interpolated magnitude at
        // the first corner's phase.
        const bool cancelled = std::sqrt(br * br + bi * bi) < 0.99 * m;
        const double first = std::sqrt(re00 * re00 + im00 * im00);
        // A first corner of value 0 has no phase; it counts as phase 0 here, which avoids dividing
        // 0 by 0.
        const double cosine = first > 0.0 ? re00 / first : 1.0;
        const double sine = first > 0.0 ? im00 / first : 0.0;
        double pr;
        double pi;
        Radiate(s, band + n, n, cancelled ? m * cosine : br, cancelled ? m * sine : bi, c.r[n], pr, pi);
        real[n] = pr;
        imag[n] = pi;
    }
}
} // namespace

#if !defined(BENCH_LEVEL_BUILD)
// Repetition cycles through the whole list: two sources repeated three times give lanes 0, 1, 0,
// 1, 0, 1. The band count comes from the first source, so the others must have at least as many
// bands. An empty list gives count 0, and the modulo is never reached.
Sources Gather(const std::vector<Reference::Source>& sources, int repeat)
{
    Sources s;
    s.count = int(sources.size()) * repeat;
    s.bands = sources.empty() ? 0 : int(sources.front().bands.size());
    // Bands are the outer loop because push_back fixes the layout: swapping the loops would break
    // the index band * count + source.
    for (int k = 0; k < s.bands; ++k)
        for (int n = 0; n < s.count; ++n)
        {
            const Reference::Band& b = sources[size_t(n) % sources.size()].bands[size_t(k)];
            s.responseReal.push_back(b.responseReal);
            s.responseImag.push_back(b.responseImag);
            s.absorption.push_back(b.absorption);
            s.delayPhase.push_back(b.delayPhase);
            s.phasePerMetre.push_back(b.phasePerMetre);
            // Narrowed to int, the type Interpolate adds its corner offsets in, so a plane's
            // offset has to fit one.
            s.plane.push_back(int(b.plane));
        }
    for (int n = 0; n < s.count; ++n)
    {
        const Reference::Source& r = sources[size_t(n) % sources.size()];
        s.centerX.push_back(r.centerX);
        s.centerY.push_back(r.centerY);
        s.centerZ.push_back(r.centerZ);
        for (int e = 0; e < 9; ++e)
            s.m[e].push_back(r.toSource[e]);
        s.mirrored.push_back(r.mirrored ? 1.0 : 0.0);
        s.drive.push_back(r.drive);
        s.air.push_back(r.air ? 1.0 : 0.0);
    }
    return s;
}

#endif

namespace
{
// sums[(k - firstBand) * count + i] for bands firstBand up to lastBand.
TREVALO_VECTOR_BODY void AddAtPointsOfBands(const Reference::Balloon& balloon, const Sources& sources,
    const Reference::Points& points, int first, int count, int firstBand, int lastBand, double* sumsReal,
    double* sumsImag)
{
    CheckCount(sources);
    Cells cells;
    double real[MaxSources];
    double imag[MaxSources];
    for (int i = 0; i < count; ++i)
    {
        const int p = first + i;
        LocateAll(balloon, sources, points.x[p], points.y[p], points.z[p], cells);
        // Both ends are inclusive. The cells found above are reused for every band of this point.
        for (int k = firstBand; k <= lastBand; ++k)
        {
            Interpolate(balloon, sources, k, cells, real, imag);
            // Rows count from firstBand, so a single band always fills row 0. With 100 points,
            // point 7 of band 5 goes to 7 when that band is asked for alone, and to 507 when all
            // are.
            const size_t at = size_t(k - firstBand) * count + i;
            // Added to what is already there, so the caller has to set the sums before the first
            // call. Only the first count lanes are summed; the rest of the array is never written.
            sumsReal[at] += BenchElementary::PartialSum(real, sources.count);
            sumsImag[at] += BenchElementary::PartialSum(imag, sources.count);
        }
    }
}

// The omnidirectional sources' sums, for each build of the entry.
TREVALO_VECTOR_BODY void AddOmnidirectional(const Sources& sources, const Reference::Points& points, int first,
    int count, int band, double* sumsReal, double* sumsImag)
{
    CheckCount(sources);
    double real[MaxSources];
    double imag[MaxSources];
    // Only Radiate's band data is indexed with this; the planes are not read, so they may be -1.
    const size_t offset = size_t(band) * sources.count;
    for (int i = 0; i < count; ++i)
    {
        const int p = first + i;
        for (int n = 0; n < sources.count; ++n)
        {
            const double wx = points.x[p] - sources.centerX[n];
            const double wy = points.y[p] - sources.centerY[n];
            const double wz = points.z[p] - sources.centerZ[n];
            const double r = std::sqrt(wx * wx + wy * wy + wz * wz);
            // A balloon value of 1 + 0i leaves the source's response unchanged in every direction,
            // so only the distance matters and the matrix is not needed.
            Radiate(sources, offset + n, n, 1.0, 0.0, r, real[n], imag[n]);
        }
        sumsReal[i] += BenchElementary::PartialSum(real, sources.count);
        sumsImag[i] += BenchElementary::PartialSum(imag, sources.count);
    }
}
} // namespace

#if !defined(BENCH_LEVEL_BUILD)
TREVALO_VECTOR_KERNEL
void AddAtPoints(const Reference::Balloon& balloon, const Sources& sources, const Reference::Points& points, int first,
    int count, int band, double* sumsReal, double* sumsImag)
{
    // The band is both first and last, so the band loop runs once.
    AddAtPointsOfBands(balloon, sources, points, first, count, band, band, sumsReal, sumsImag);
}

TREVALO_VECTOR_KERNEL
void AddAtPointsAndBands(const Reference::Balloon& balloon, const Sources& sources, const Reference::Points& points,
    int first, int count, double* sumsReal, double* sumsImag)
{
    // With no bands the last index is -1, and the loop over bands does not run.
    AddAtPointsOfBands(balloon, sources, points, first, count, 0, sources.bands - 1, sumsReal, sumsImag);
}

TREVALO_VECTOR_KERNEL
void AddOmnidirectionalAtPoints(const Sources& sources, const Reference::Points& points, int first, int count, int band,
    double* sumsReal, double* sumsImag)
{
    AddOmnidirectional(sources, points, first, count, band, sumsReal, sumsImag);
}

#else
namespace OwnLevel
{
// The namespace keeps these entries apart from those of the same name in the other build, so both
// can be linked into one program; the bodies, in an unnamed namespace, exist once per build.
BENCH_LEVEL_KERNEL
void AddAtPoints(const Reference::Balloon& balloon, const Sources& sources, const Reference::Points& points, int first,
    int count, int band, double* sumsReal, double* sumsImag)
{
    AddAtPointsOfBands(balloon, sources, points, first, count, band, band, sumsReal, sumsImag);
}

BENCH_LEVEL_KERNEL
void AddAtPointsAndBands(const Reference::Balloon& balloon, const Sources& sources, const Reference::Points& points,
    int first, int count, double* sumsReal, double* sumsImag)
{
    AddAtPointsOfBands(balloon, sources, points, first, count, 0, sources.bands - 1, sumsReal, sumsImag);
}

BENCH_LEVEL_KERNEL
void AddOmnidirectionalAtPoints(const Sources& sources, const Reference::Points& points, int first, int count, int band,
    double* sumsReal, double* sumsImag)
{
    // Passes on to the same body as the entry outside this namespace, so the sums are laid out
    // alike: sums[i] for point first + i.
    AddOmnidirectional(sources, points, first, count, band, sumsReal, sumsImag);
}
} // namespace OwnLevel

#endif

} // namespace VectorReference
