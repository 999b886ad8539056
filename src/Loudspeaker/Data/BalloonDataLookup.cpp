#include "Loudspeaker/Data/BalloonDataLookup.h"

#include "Loudspeaker/Data/BalloonDataLookupLanes.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <type_traits>

using BalloonDataLookupLanes::Cell;
using BalloonDataLookupLanes::Combine;
using BalloonDataLookupLanes::CornersOfLane;
using BalloonDataLookupLanes::GridOf;
using BalloonDataLookupLanes::LaneCorners;
using BalloonDataLookupLanes::LocateLanes;
using BalloonDataLookupLanes::ReadLanes;
using BalloonDataLookupLanes::SetPolar;

namespace
{
// Two and four doubles in the vector units: where the two corners of one
// theta lie side by side in a plane, they are read as one pair, and four
// bands' pairs are taken apart into the corners' vectors, rather than
// each value being loaded alone and put into its place.
typedef double Pair __attribute__((vector_size(2 * sizeof(double))));
typedef double Quad __attribute__((vector_size(4 * sizeof(double))));
constexpr int QuadBands = 4;

TREVALO_VECTOR_BODY Pair LoadPair(const double* at)
{
    Pair pair;
    __builtin_memcpy(&pair, at, sizeof pair);
    return pair;
}

TREVALO_VECTOR_BODY void StoreQuad(const Quad& quad, double* at)
{
    __builtin_memcpy(at, &quad, sizeof quad);
}

// The first and the second values of the pairs (base + at[j], base + at[j]
// + 1) of four bands j, each in band order.
TREVALO_VECTOR_BODY void ReadPairs(const double* base, const int* at, Quad& first, Quad& second)
{
    const Quad evenBands = __builtin_shufflevector(LoadPair(base + at[0]), LoadPair(base + at[2]), 0, 1, 2, 3);
    const Quad oddBands = __builtin_shufflevector(LoadPair(base + at[1]), LoadPair(base + at[3]), 0, 1, 2, 3);
    first = __builtin_shufflevector(evenBands, oddBands, 0, 4, 2, 6);
    second = __builtin_shufflevector(evenBands, oddBands, 1, 5, 3, 7);
}

// The four corners of a cell at four bands of one plane, weighted and
// added in Combine's order, each left out where Combine<Finite> leaves it
// out: the corners 01 and 11 follow 00 (at o0) and 10 (at o2).
struct QuadWeights
{
    double w00, w01, w10, w11;
    bool use00, use01, use10, use11;
};

TREVALO_VECTOR_BODY void AddCorners(const double* plane, int o0, int o2, const int* at, const QuadWeights& w, Quad& sum)
{
    const Quad none = {0.0, 0.0, 0.0, 0.0};
    Quad v0, v1, v2, v3;
    ReadPairs(plane + o0, at, v0, v1);
    ReadPairs(plane + o2, at, v2, v3);
    sum = none;
    sum += w.use00 ? v0 * w.w00 : none;
    sum += w.use01 ? v1 * w.w01 : none;
    sum += w.use10 ? v2 * w.w10 : none;
    sum += w.use11 ? v3 * w.w11 : none;
}

// The sums of Combine<Finite> for bands in fours while four remain, of
// the cell whose corners 01 and 11 follow 00 and 10 in their planes: the
// weighted sums times factor into real and imag, the polar magnitudes
// (see Combine) into polar; the count of bands done. Every band gets the
// very bits of Combine.
template <bool Finite>
TREVALO_VECTOR_BODY int CombinePairs(const double* re, const double* im, const double* mag, int o0, int o2,
    const int* offsets, int count, double w00, double w01, double w10, double w11, double factor,
    double* __restrict real, double* __restrict imag, double* __restrict polar)
{
    constexpr int MaxLanes = BalloonDataLookup::MaxLanes;
    const QuadWeights w{
        w00, w01, w10, w11, Finite || w00 > 0.0, Finite || w01 > 0.0, Finite || w10 > 0.0, Finite || w11 > 0.0};
    double sumsReal[MaxLanes];
    double sumsImag[MaxLanes];
    double sumsMagnitude[MaxLanes];
    int done = 0;
    for (; done + QuadBands <= count; done += QuadBands)
    {
        const int* at = offsets + done;
        Quad r, i, m;
        AddCorners(re, o0, o2, at, w, r);
        AddCorners(im, o0, o2, at, w, i);
        AddCorners(mag, o0, o2, at, w, m);
        StoreQuad(r * factor, real + done);
        StoreQuad(i * factor, imag + done);
        StoreQuad(r, sumsReal + done);
        StoreQuad(i, sumsImag + done);
        StoreQuad(m, sumsMagnitude + done);
    }
    for (int k = 0; k < done; ++k)
    {
        const double r = sumsReal[k];
        const double i = sumsImag[k];
        const bool cancelled = std::sqrt(r * r + i * i) < 0.99 * sumsMagnitude[k];
        polar[k] = cancelled ? sumsMagnitude[k] : 0.0;
    }
    return done;
}

// The sums of Combine<Finite> of the cell c at band k of the planes, whose
// values lie at offsets[k] from the first plane's, for k < count.
template <bool Finite>
TREVALO_VECTOR_BODY void CombineBands(const double* re, const double* im, const double* mag, const LaneCorners& c,
    const int* offsets, int count, double* __restrict real, double* __restrict imag, double* __restrict polar)
{
    const int o0 = c.o0, o1 = c.o1, o2 = c.o2, o3 = c.o3;
    const double w00 = c.w00, w01 = c.w01, w10 = c.w10, w11 = c.w11, factor = c.factor;
    // Inside the grid the two corners of one theta lie side by side.
    const int done = o1 == o0 + 1 && o3 == o2 + 1
        ? CombinePairs<Finite>(re, im, mag, o0, o2, offsets, count, w00, w01, w10, w11, factor, real, imag, polar)
        : 0;
    // The twelve values of a band lie at one offset from twelve bases: one
    // index per band serves all its loads.
    const double* __restrict re0 = re + o0;
    const double* __restrict re1 = re + o1;
    const double* __restrict re2 = re + o2;
    const double* __restrict re3 = re + o3;
    const double* __restrict im0 = im + o0;
    const double* __restrict im1 = im + o1;
    const double* __restrict im2 = im + o2;
    const double* __restrict im3 = im + o3;
    const double* __restrict mag0 = mag + o0;
    const double* __restrict mag1 = mag + o1;
    const double* __restrict mag2 = mag + o2;
    const double* __restrict mag3 = mag + o3;
    for (int k = done; k < count; ++k)
    {
        const int at = offsets[k];
        const Cell cell{re0[at], re1[at], re2[at], re3[at], im0[at], im1[at], im2[at], im3[at], mag0[at], mag1[at],
            mag2[at], mag3[at]};
        Combine<Finite>(cell, w00, w01, w10, w11, factor, real[k], imag[k], polar[k]);
    }
}
} // namespace

TREVALO_VECTOR_KERNEL
void BalloonDataLookup::Locate(int count, const double* theta, const double* phi, Corners& corners) const
{
    if (count == 1)
    {
        LocateLanes<1>(*this, 1, theta, phi, corners);
        return;
    }
    // Without a turn of its own, a two-column set or flush mounting, the
    // common grid, by the body of its mode.
    if (!hasNormalAngle && !verticalPlaneColumns && !flushMount && symmetryMode >= 0 && symmetryMode <= 4)
        return BalloonDataLookupLanes::LocateOnPlainGrid<0>(GridOf(*this), count, theta, phi, corners);
    LocateLanes<0>(*this, count, theta, phi, corners);
}

TREVALO_VECTOR_KERNEL
void BalloonDataLookup::Read(
    const BalloonDataSlice& slice, const Corners& corners, int count, double* __restrict real, double* __restrict imag)
{
    if (count == 1)
        ReadLanes<1>(slice, corners, 1, real, imag);
    else
        ReadLanes<0>(slice, corners, count, real, imag);
}

TREVALO_VECTOR_KERNEL
void BalloonDataLookup::ReadSlices(const BalloonDataSlice* slices, const Corners& corners, int lane, int count,
    double* __restrict real, double* __restrict imag)
{
    const LaneCorners c = CornersOfLane(corners, lane);
    const int o0 = c.o0, o1 = c.o1, o2 = c.o2, o3 = c.o3;
    const double w00 = c.w00, w01 = c.w01, w10 = c.w10, w11 = c.w11, factor = c.factor;
    double polar[MaxLanes];
    // Cancelling neighbours are rare: whether there are any is asked in the
    // vector units first. The first corners' parts lie stride apart.
    const auto keepCancelledPhases = [&](const double* firstReal, const double* firstImag, int stride) {
        double cancelled = 0.0;
        for (int k = 0; k < count; ++k)
            cancelled = polar[k] > 0.0 ? 1.0 : cancelled;
        if (cancelled > 0.0)
            for (int k = 0; k < count; ++k)
                if (polar[k] > 0.0)
                    SetPolar(polar[k], firstReal[stride * k], firstImag[stride * k], factor, real[k], imag[k]);
    };
    // Inside the grid the two corners of one theta lie side by side in a
    // plane: each pair is read and staged as one, and the vectorised sums
    // take the corners apart again.
    bool allLoaded = true;
    bool allFinite = true;
    for (int k = 0; k < count; ++k)
    {
        allLoaded = allLoaded && slices[k].real != nullptr;
        allFinite = allFinite && slices[k].finite;
    }
    if (allLoaded && o1 == o0 + 1 && o3 == o2 + 1)
    {
        double pairs[6][2 * MaxLanes];
        for (int k = 0; k < count; ++k)
        {
            const BalloonDataSlice& slice = slices[k];
            pairs[0][2 * k] = slice.real[o0];
            pairs[0][2 * k + 1] = slice.real[o0 + 1];
            pairs[1][2 * k] = slice.real[o2];
            pairs[1][2 * k + 1] = slice.real[o2 + 1];
            pairs[2][2 * k] = slice.imag[o0];
            pairs[2][2 * k + 1] = slice.imag[o0 + 1];
            pairs[3][2 * k] = slice.imag[o2];
            pairs[3][2 * k + 1] = slice.imag[o2 + 1];
            pairs[4][2 * k] = slice.magnitude[o0];
            pairs[4][2 * k + 1] = slice.magnitude[o0 + 1];
            pairs[5][2 * k] = slice.magnitude[o2];
            pairs[5][2 * k + 1] = slice.magnitude[o2 + 1];
        }
        const auto combine = [&](auto finite) {
            for (int k = 0; k < count; ++k)
            {
                const Cell cell{pairs[0][2 * k], pairs[0][2 * k + 1], pairs[1][2 * k], pairs[1][2 * k + 1],
                    pairs[2][2 * k], pairs[2][2 * k + 1], pairs[3][2 * k], pairs[3][2 * k + 1], pairs[4][2 * k],
                    pairs[4][2 * k + 1], pairs[5][2 * k], pairs[5][2 * k + 1]};
                Combine<decltype(finite)::value>(cell, w00, w01, w10, w11, factor, real[k], imag[k], polar[k]);
            }
        };
        if (allFinite)
            combine(std::true_type());
        else
            combine(std::false_type());
        keepCancelledPhases(pairs[0], pairs[2], 2);
        return;
    }
    // The corners of every slice side by side per corner, for the
    // vectorised sums.
    double values[12][MaxLanes];
    for (int k = 0; k < count; ++k)
    {
        const BalloonDataSlice& slice = slices[k];
        const bool loaded = slice.real != nullptr;
        values[0][k] = loaded ? slice.real[o0] : 0.0;
        values[1][k] = loaded ? slice.real[o1] : 0.0;
        values[2][k] = loaded ? slice.real[o2] : 0.0;
        values[3][k] = loaded ? slice.real[o3] : 0.0;
        values[4][k] = loaded ? slice.imag[o0] : 0.0;
        values[5][k] = loaded ? slice.imag[o1] : 0.0;
        values[6][k] = loaded ? slice.imag[o2] : 0.0;
        values[7][k] = loaded ? slice.imag[o3] : 0.0;
        values[8][k] = loaded ? slice.magnitude[o0] : 0.0;
        values[9][k] = loaded ? slice.magnitude[o1] : 0.0;
        values[10][k] = loaded ? slice.magnitude[o2] : 0.0;
        values[11][k] = loaded ? slice.magnitude[o3] : 0.0;
    }
    for (int k = 0; k < count; ++k)
    {
        const Cell cell{values[0][k], values[1][k], values[2][k], values[3][k], values[4][k], values[5][k],
            values[6][k], values[7][k], values[8][k], values[9][k], values[10][k], values[11][k]};
        Combine(cell, w00, w01, w10, w11, factor, real[k], imag[k], polar[k]);
    }
    keepCancelledPhases(values[0], values[4], 1);
}

bool BalloonDataLookup::InOneArray(
    const BalloonDataSlice* slices, int count, const double*& planes, int& planeSize, int* offsets, bool& finite)
{
    planes = nullptr;
    planeSize = 0;
    finite = true;
    if (count <= 0 || !slices[0].real)
        return false;
    // Distances in doubles between addresses, taken as integers: the
    // slices need not be parts of one array until they are found to be.
    const auto distance = [](const double* from, const double* to) {
        const std::intptr_t bytes =
            std::intptr_t(reinterpret_cast<std::uintptr_t>(to)) - std::intptr_t(reinterpret_cast<std::uintptr_t>(from));
        return bytes % std::intptr_t(sizeof(double)) == 0 ? bytes / std::intptr_t(sizeof(double)) : std::intptr_t(-1);
    };
    const std::intptr_t size = distance(slices[0].real, slices[0].imag);
    if (size <= 0 || size > INT_MAX / 4)
        return false;
    // The lowest slice is the base, so that every offset is positive.
    const double* base = slices[0].real;
    for (int k = 0; k < count; ++k)
    {
        const BalloonDataSlice& slice = slices[k];
        if (!slice.real || distance(slice.real, slice.imag) != size || distance(slice.imag, slice.magnitude) != size)
            return false;
        if (std::uintptr_t(slice.real) < std::uintptr_t(base))
            base = slice.real;
    }
    for (int k = 0; k < count; ++k)
    {
        const std::intptr_t offset = distance(base, slices[k].real);
        if (offset < 0 || offset > INT_MAX - 3 * size)
            return false;
        offsets[k] = int(offset);
        finite = finite && slices[k].finite;
    }
    planes = base;
    planeSize = int(size);
    return true;
}

TREVALO_VECTOR_KERNEL
void BalloonDataLookup::ReadBands(const double* planes, int planeSize, const int* offsets, bool finite,
    const Corners& corners, int lane, int count, double* __restrict real, double* __restrict imag)
{
    const LaneCorners c = CornersOfLane(corners, lane);
    const int o0 = c.o0;
    const double factor = c.factor;
    const double* re = planes;
    const double* im = planes + planeSize;
    const double* mag = planes + 2 * planeSize;
    double polar[MaxLanes];
    if (finite)
        CombineBands<true>(re, im, mag, c, offsets, count, real, imag, polar);
    else
        CombineBands<false>(re, im, mag, c, offsets, count, real, imag, polar);
    // Cancelling neighbours are rare, as in ReadSlices.
    double cancelled = 0.0;
    for (int k = 0; k < count; ++k)
        cancelled = polar[k] > 0.0 ? 1.0 : cancelled;
    if (cancelled > 0.0)
        for (int k = 0; k < count; ++k)
            if (polar[k] > 0.0)
                SetPolar(polar[k], re[offsets[k] + o0], im[offsets[k] + o0], factor, real[k], imag[k]);
}

bool BalloonDataLookup::HaveFiniteNodes(const BalloonDataSlice* slices, int count)
{
    for (int k = 0; k < count; ++k)
        if (!slices[k].real || !slices[k].nodes || !slices[k].finite)
            return false;
    return true;
}

namespace
{
typedef double NodeQuad __attribute__((vector_size(4 * sizeof(double))));

// The weighted sum of a cell's four nodes (real part, imaginary part,
// magnitude and one value that nothing reads), added in Combine's order.
// Given by reference, so that no call passes a vector by value.
TREVALO_VECTOR_BODY void SumOfNodes(const double* nodes, int a0, int a1, int a2, int a3, const NodeQuad& w00,
    const NodeQuad& w01, const NodeQuad& w10, const NodeQuad& w11, NodeQuad& sum)
{
    NodeQuad v0, v1, v2, v3;
    __builtin_memcpy(&v0, nodes + a0, sizeof v0);
    __builtin_memcpy(&v1, nodes + a1, sizeof v1);
    __builtin_memcpy(&v2, nodes + a2, sizeof v2);
    __builtin_memcpy(&v3, nodes + a3, sizeof v3);
    sum = NodeQuad{0.0, 0.0, 0.0, 0.0};
    sum += v0 * w00;
    sum += v1 * w01;
    sum += v2 * w10;
    sum += v3 * w11;
}
} // namespace

TREVALO_VECTOR_KERNEL
void BalloonDataLookup::ReadBandNodes(const BalloonDataSlice* slices, const Corners& corners, int lane, int count,
    double* __restrict real, double* __restrict imag)
{
    const LaneCorners c = CornersOfLane(corners, lane);
    // A node's values start at three times its offset.
    const int a0 = 3 * c.o0, a1 = 3 * c.o1, a2 = 3 * c.o2, a3 = 3 * c.o3;
    const NodeQuad w00 = {c.w00, c.w00, c.w00, c.w00};
    const NodeQuad w01 = {c.w01, c.w01, c.w01, c.w01};
    const NodeQuad w10 = {c.w10, c.w10, c.w10, c.w10};
    const NodeQuad w11 = {c.w11, c.w11, c.w11, c.w11};
    const double factor = c.factor;
    double sumsReal[MaxLanes];
    double sumsImag[MaxLanes];
    double sumsMagnitude[MaxLanes];
    int k = 0;
    // Four frequencies' sums at a time, turned into a vector of real
    // parts, one of imaginary parts and one of magnitudes.
    for (; k + 4 <= count; k += 4)
    {
        NodeQuad s0, s1, s2, s3;
        SumOfNodes(slices[k].nodes, a0, a1, a2, a3, w00, w01, w10, w11, s0);
        SumOfNodes(slices[k + 1].nodes, a0, a1, a2, a3, w00, w01, w10, w11, s1);
        SumOfNodes(slices[k + 2].nodes, a0, a1, a2, a3, w00, w01, w10, w11, s2);
        SumOfNodes(slices[k + 3].nodes, a0, a1, a2, a3, w00, w01, w10, w11, s3);
        const NodeQuad low01 = __builtin_shufflevector(s0, s1, 0, 4, 2, 6);
        const NodeQuad high01 = __builtin_shufflevector(s0, s1, 1, 5, 3, 7);
        const NodeQuad low23 = __builtin_shufflevector(s2, s3, 0, 4, 2, 6);
        const NodeQuad high23 = __builtin_shufflevector(s2, s3, 1, 5, 3, 7);
        const NodeQuad re = __builtin_shufflevector(low01, low23, 0, 1, 4, 5);
        const NodeQuad magnitude = __builtin_shufflevector(low01, low23, 2, 3, 6, 7);
        const NodeQuad im = __builtin_shufflevector(high01, high23, 0, 1, 4, 5);
        __builtin_memcpy(sumsReal + k, &re, sizeof re);
        __builtin_memcpy(sumsImag + k, &im, sizeof im);
        __builtin_memcpy(sumsMagnitude + k, &magnitude, sizeof magnitude);
    }
    for (; k < count; ++k)
    {
        NodeQuad s;
        SumOfNodes(slices[k].nodes, a0, a1, a2, a3, w00, w01, w10, w11, s);
        sumsReal[k] = s[0];
        sumsImag[k] = s[1];
        sumsMagnitude[k] = s[2];
    }
    double polar[MaxLanes];
    for (k = 0; k < count; ++k)
    {
        const double r = sumsReal[k];
        const double i = sumsImag[k];
        const bool cancelled = std::sqrt(r * r + i * i) < 0.99 * sumsMagnitude[k];
        polar[k] = cancelled ? sumsMagnitude[k] : 0.0;
        real[k] = r * factor;
        imag[k] = i * factor;
    }
    // Cancelling neighbours are rare, as in ReadSlices.
    double cancelled = 0.0;
    for (k = 0; k < count; ++k)
        cancelled = polar[k] > 0.0 ? 1.0 : cancelled;
    if (cancelled > 0.0)
        for (k = 0; k < count; ++k)
            if (polar[k] > 0.0)
            {
                const double* first = slices[k].nodes + a0;
                SetPolar(polar[k], first[0], first[1], factor, real[k], imag[k]);
            }
}
