#pragma once

// The lane bodies of BalloonDataLookup's kernels, for kernels elsewhere that
// locate and read a direction within their own straight code (so that the
// compiler interleaves it with independent work) and must give the very bits
// of the lookup's own kernels. Inline only; include in a source file.

#include "Loudspeaker/Data/BalloonDataLookup.h"
#include "Utility/Data/Complex.h"
#include "Utility/Data/VectorKernel.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace BalloonDataLookupLanes
{
constexpr double Pi = 3.141592653589793;
constexpr double IndexLimit = double(INT_MAX);
// Azimuths within (Lowest, Highest) reach [0, 360) by one turn at most,
// exactly as fmod and one turn up do; others take fmod.
constexpr double LowestTurnedAzimuth = -360.0;
constexpr double HighestTurnedAzimuth = 720.0;

// A grid position split into its cell (as a double) and the fraction within
// it; on an exact inner grid line the cell below with fraction 1, so that
// cell + 1 stays inside the grid at the last line. Only a position that
// Splits (finite, within the int range) has a cell: the caller asks, and
// takes no corner of one that does not, whose parts mean nothing. The cell
// is the floor, taken by rounding in doubles: below 0 it differs from the
// truncation of a scalar form, but neither leaves a usable cell there; the
// fraction then lies in [0, 1]. Conditions are kept as doubles: GCC does
// not vectorise a choice between two conditions. No constant is chosen
// into the position or the fraction: GCC then took the steps that follow
// in two copies, one for the constant, joined by pairs of selects.
struct Split
{
    double cell;
    double fraction;
};

TREVALO_VECTOR_BODY bool Splits(double x)
{
    return std::fabs(x) < IndexLimit;
}

TREVALO_VECTOR_BODY Split SplitPosition(double x)
{
    constexpr double RoundingShift = 6755399441055744.0; // 1.5 * 2^52
    const double rounded = (x + RoundingShift) - RoundingShift;
    const double floor = rounded > x ? rounded - 1.0 : rounded;
    const double rest = x - floor;
    const double positive = floor > 0.0 ? 1.0 : 0.0;
    const double onInnerLine = rest == 0.0 ? positive : 0.0;
    // The fraction from the cell: the rest, or exactly 1 on an inner line
    // (the cell an integer below 2^31), without a constant chosen in.
    const double cell = floor - onInnerLine;
    return Split{cell, x - cell};
}

// The four corners of one lane at one slice, each weighted, summed in
// corner order as the scalar form adds them; a corner of weight 0 adds
// nothing (even a value that is not a number). Finite says that every value
// is finite: a corner of weight 0 then adds a zero to a sum that starts at
// +0, which gives the very sums without leaving it out.
struct Cell
{
    double real0, real1, real2, real3;
    double imag0, imag1, imag2, imag3;
    double magnitude0, magnitude1, magnitude2, magnitude3;
};

template <bool Finite = false>
TREVALO_VECTOR_BODY void Combine(const Cell& v, double w00, double w01, double w10, double w11, double factor,
    double& real, double& imag, double& polarMagnitude)
{
    double re = 0.0;
    double im = 0.0;
    double magnitude = 0.0;
    re += Finite || w00 > 0.0 ? v.real0 * w00 : 0.0;
    im += Finite || w00 > 0.0 ? v.imag0 * w00 : 0.0;
    magnitude += Finite || w00 > 0.0 ? v.magnitude0 * w00 : 0.0;
    re += Finite || w01 > 0.0 ? v.real1 * w01 : 0.0;
    im += Finite || w01 > 0.0 ? v.imag1 * w01 : 0.0;
    magnitude += Finite || w01 > 0.0 ? v.magnitude1 * w01 : 0.0;
    re += Finite || w10 > 0.0 ? v.real2 * w10 : 0.0;
    im += Finite || w10 > 0.0 ? v.imag2 * w10 : 0.0;
    magnitude += Finite || w10 > 0.0 ? v.magnitude2 * w10 : 0.0;
    re += Finite || w11 > 0.0 ? v.real3 * w11 : 0.0;
    im += Finite || w11 > 0.0 ? v.imag3 * w11 : 0.0;
    magnitude += Finite || w11 > 0.0 ? v.magnitude3 * w11 : 0.0;
    // Neighbours of opposite phase would cancel in the complex sum; such a
    // lane keeps the interpolated magnitude at the phase of its first
    // corner, which the caller sets where polarMagnitude is positive.
    const bool cancelled = std::sqrt(re * re + im * im) < 0.99 * magnitude;
    polarMagnitude = cancelled ? magnitude : 0.0;
    real = re * factor;
    imag = im * factor;
}

// The offsets, weights and factor of one lane of corners, for kernels that
// read one direction at many frequencies.
struct LaneCorners
{
    int o0, o1, o2, o3;
    double w00, w01, w10, w11, factor;
};

inline LaneCorners CornersOfLane(const BalloonDataLookup::Corners& c, int lane)
{
    return {c.offset00[lane], c.offset01[lane], c.offset10[lane], c.offset11[lane], c.weight00[lane], c.weight01[lane],
        c.weight10[lane], c.weight11[lane], c.factor[lane]};
}

inline void SetPolar(double magnitude, double firstReal, double firstImag, double factor, double& real, double& imag)
{
    const Complex value = Complex::fromPolar(magnitude, Complex(firstReal, firstImag).arg());
    real = value.real() * factor;
    imag = value.imag() * factor;
}
// The grid that LocateOnGrid places each lane on, lane by lane: V is
// EveryLane<double> for one lookup's grid, const double* for a grid per
// lane. Counts and flags as doubles (positive for set), which the vector
// units compare lane by lane.
template <typename V>
struct GridLanes
{
    V thetaCells;
    V phiCells;
    V thetaStepWidth;
    V phiStepWidth;
    V symmetryMode;
    // The two-column set for phi 90 and 270 is read.
    V columns;
    // The balloon's own rotation about its axis is added to phi.
    V turns;
    V normalAngle;
    // Flush mounting: the factor behind a flat surface (1 where none or
    // where the surface is tilted); on a tilted surface the flag, the
    // factor, and tan(vertical angle + 90 degrees).
    V flatFactor;
    V tilted;
    V flushMountFactor;
    V surface;
};

// The grid of one lookup, for every lane.
inline GridLanes<EveryLane<double>> GridOf(const BalloonDataLookup& l)
{
    const bool tilted = l.flushMount && l.verticalAngle != 0.0;
    GridLanes<EveryLane<double>> grid;
    grid.thetaCells = {double(l.thetaCount)};
    grid.phiCells = {double(l.phiCount)};
    grid.thetaStepWidth = {l.thetaStepWidth};
    grid.phiStepWidth = {l.phiStepWidth};
    grid.symmetryMode = {double(l.symmetryMode)};
    grid.columns = {l.verticalPlaneColumns ? 1.0 : 0.0};
    grid.turns = {l.hasNormalAngle ? 1.0 : 0.0};
    grid.normalAngle = {l.normalAngle};
    grid.flatFactor = {l.flushMount && l.verticalAngle == 0.0 ? l.flushMountFactor : 1.0};
    grid.tilted = {tilted ? 1.0 : 0.0};
    grid.flushMountFactor = {l.flushMountFactor};
    grid.surface = {tilted ? std::tan((l.verticalAngle + 90.0) * Pi / 180.0) : 0.0};
    return grid;
}

// Whether a grid is plain: no turn about the axis, no two-column set, no
// flush-mount factor (or one of 1) and no tilted surface, so that a
// direction's corners depend on the cells alone.
inline bool IsPlainGrid(const GridLanes<EveryLane<double>>& g)
{
    return !(g.turns.value > 0.0) && !(g.columns.value > 0.0) && !(g.tilted.value > 0.0) && g.flatFactor.value == 1.0;
}

// The body of Locate for count lanes, or exactly Lanes when that is
// positive: a single lane then runs as straight code, with the very
// operations of every lane of a block. Plain says that g is a plain grid
// (IsPlainGrid): what it lacks is not asked, and the corners are found
// without the choices for a position outside the grid when every lane's
// lies inside; otherwise the lanes are located as on any grid.
template <int Lanes, typename V, bool Plain = false>
TREVALO_VECTOR_BODY void LocateOnGrid(
    const GridLanes<V>& g, int count, const double* theta, const double* phi, BalloonDataLookup::Corners& corners)
{
    constexpr int MaxLanes = BalloonDataLookup::MaxLanes;
    if (Lanes > 0)
        count = Lanes;
    double turned[MaxLanes];
    double azimuth[MaxLanes];
    for (int i = 0; i < count; ++i)
    {
        const double p = Plain ? phi[i] : g.turns[i] > 0.0 ? phi[i] + g.normalAngle[i] : phi[i];
        turned[i] = p > 360.0 ? p - 360.0 : p;
        const double once = turned[i] >= 360.0 ? turned[i] - 360.0 : turned[i];
        azimuth[i] = once < 0.0 ? once + 360.0 : once;
    }
    // Azimuths beyond one turn are rare: whether there is one is asked in
    // the vector units (by chained selects of doubles, which GCC
    // vectorises where it does not a sum of two conditions), and only then
    // are the lanes walked one by one.
    double beyondOneTurn = 0.0;
    for (int i = 0; i < count; ++i)
    {
        const double above = turned[i] > LowestTurnedAzimuth ? 1.0 : 0.0;
        const double within = turned[i] < HighestTurnedAzimuth ? above : 0.0;
        beyondOneTurn = within > 0.0 ? beyondOneTurn : 1.0;
    }
    if (beyondOneTurn > 0.0)
        for (int i = 0; i < count; ++i)
        {
            if (turned[i] > LowestTurnedAzimuth && turned[i] < HighestTurnedAzimuth)
                continue;
            const double rest = std::fmod(turned[i], 360.0);
            azimuth[i] = rest < 0.0 ? rest + 360.0 : rest;
        }

    // Offsets in doubles first (exact below 2^53), so that the loop holds
    // one element width and is vectorised.
    double first[MaxLanes];
    double step01[MaxLanes];
    double step10[MaxLanes];
    double step11[MaxLanes];
    double phiPosition[MaxLanes];
    for (int i = 0; i < count; ++i)
    {
        const double a = azimuth[i];
        const double mode = g.symmetryMode[i];
        const double column = std::fabs(a - 270.0) < 0.1 ? 1.0 : 0.0;
        const double quotient = BalloonDataLookup::MapAzimuth(a, mode) / g.phiStepWidth[i];
        const double mapped = mode == 4.0 ? 0.0 : quotient;
        phiPosition[i] = Plain ? mapped : g.columns[i] > 0.0 ? column : mapped;
    }
    if constexpr (Plain)
    {
        // A position within [0, cells - 1] on both axes is exactly one
        // that the general choices find inside with every corner it
        // weights (see SplitPosition); where any lane's lies elsewhere
        // (rounded past the last node, or not a number), every lane is
        // located by the general body.
        double thetaPosition[MaxLanes];
        for (int i = 0; i < count; ++i)
        {
            const double phiCells = g.phiCells[i];
            thetaPosition[i] = theta[i] / g.thetaStepWidth[i];
            const Split t = SplitPosition(thetaPosition[i]);
            const Split p = SplitPosition(phiPosition[i]);
            const double ft = t.fraction;
            const double fp = p.fraction;
            const double w01 = (1.0 - ft) * fp;
            const double w10 = ft * (1.0 - fp);
            const double w11 = ft * fp;
            first[i] = t.cell * phiCells + p.cell;
            step01[i] = w01 > 0.0 ? 1.0 : 0.0;
            step10[i] = w10 > 0.0 ? phiCells : 0.0;
            step11[i] = w11 > 0.0 ? phiCells + 1.0 : 0.0;
            corners.weight00[i] = (1.0 - ft) * (1.0 - fp);
            corners.weight01[i] = w01;
            corners.weight10[i] = w10;
            corners.weight11[i] = w11;
            corners.factor[i] = 1.0;
        }
        double outside = 0.0;
        for (int i = 0; i < count; ++i)
        {
            double inside = thetaPosition[i] >= 0.0 ? 1.0 : 0.0;
            inside = phiPosition[i] >= 0.0 ? inside : 0.0;
            inside = thetaPosition[i] <= g.thetaCells[i] - 1.0 ? inside : 0.0;
            inside = phiPosition[i] <= g.phiCells[i] - 1.0 ? inside : 0.0;
            outside = inside > 0.0 ? outside : 1.0;
        }
        if (outside > 0.0)
        {
            LocateOnGrid<Lanes, V>(g, count, theta, phi, corners);
            return;
        }
    }
    else
        for (int i = 0; i < count; ++i)
        {
            const double thetaCells = g.thetaCells[i];
            const double phiCells = g.phiCells[i];
            const double thetaPosition = theta[i] / g.thetaStepWidth[i];
            const Split t = SplitPosition(thetaPosition);
            const Split p = SplitPosition(phiPosition[i]);
            const double ft = t.fraction;
            const double fp = p.fraction;
            const double w00 = (1.0 - ft) * (1.0 - fp);
            const double w01 = (1.0 - ft) * fp;
            const double w10 = ft * (1.0 - fp);
            const double w11 = ft * fp;
            // The lower corner must exist whatever its weight: a cancelled lane
            // takes its phase. The tests are chained selects of doubles, which
            // keep the loop vectorised. A position that splits has a fraction
            // in [0, 1], one that does not is outside.
            const double nextTheta = t.cell + 1.0 < thetaCells ? 1.0 : 0.0;
            const double nextPhi = p.cell + 1.0 < phiCells ? 1.0 : 0.0;
            double inside = Splits(thetaPosition) ? 1.0 : 0.0;
            inside = Splits(phiPosition[i]) ? inside : 0.0;
            inside = t.cell >= 0.0 ? inside : 0.0;
            inside = p.cell >= 0.0 ? inside : 0.0;
            inside = t.cell < thetaCells ? inside : 0.0;
            inside = p.cell < phiCells ? inside : 0.0;
            inside = w01 <= 0.0 ? inside : inside * nextPhi;
            inside = w10 <= 0.0 ? inside : inside * nextTheta;
            inside = w11 <= 0.0 ? inside : inside * nextTheta * nextPhi;
            const bool in = inside > 0.0;
            first[i] = in ? t.cell * phiCells + p.cell : 0.0;
            step01[i] = in && w01 > 0.0 ? 1.0 : 0.0;
            step10[i] = in && w10 > 0.0 ? phiCells : 0.0;
            step11[i] = in && w11 > 0.0 ? phiCells + 1.0 : 0.0;
            corners.weight00[i] = in ? w00 : 0.0;
            corners.weight01[i] = in ? w01 : 0.0;
            corners.weight10[i] = in ? w10 : 0.0;
            corners.weight11[i] = in ? w11 : 0.0;
            corners.factor[i] = theta[i] >= 90.05 ? g.flatFactor[i] : 1.0;
        }
    for (int i = 0; i < count; ++i)
    {
        corners.offset00[i] = int(first[i]);
        corners.offset01[i] = int(first[i] + step01[i]);
        corners.offset10[i] = int(first[i] + step10[i]);
        corners.offset11[i] = int(first[i] + step11[i]);
    }
    if constexpr (Plain)
        return;
    double tilted = 0.0;
    for (int i = 0; i < count; ++i)
        tilted = g.tilted[i] > 0.0 ? 1.0 : tilted;
    if (tilted > 0.0)
    {
        // Directions behind the mounting surface, which is tilted by the
        // vertical angle.
        for (int i = 0; i < count; ++i)
        {
            if (!(g.tilted[i] > 0.0))
                continue;
            const double thetaRadians = theta[i] * Pi / 180.0;
            const double phiRadians = turned[i] * Pi / 180.0;
            const double behind = std::sin(thetaRadians) * std::sin(phiRadians) / g.surface[i];
            corners.factor[i] = behind > std::cos(thetaRadians) + 0.05 ? g.flushMountFactor[i] : 1.0;
        }
    }
}

// LocateOnGrid of a plain grid (IsPlainGrid) of symmetry mode Mode, with
// the values a plain grid has there stated as constants, so that the
// compiler leaves out the steps they switch off and the other modes' folds.
// The operations left are the very ones of the general body.
template <int Lanes, int Mode>
TREVALO_VECTOR_BODY void LocateOnPlainGridOfMode(GridLanes<EveryLane<double>> grid, int count, const double* theta,
    const double* phi, BalloonDataLookup::Corners& corners)
{
    grid.symmetryMode = {double(Mode)};
    grid.columns = {0.0};
    grid.turns = {0.0};
    grid.flatFactor = {1.0};
    grid.tilted = {0.0};
    constexpr bool Plain = true;
    LocateOnGrid<Lanes, EveryLane<double>, Plain>(grid, count, theta, phi, corners);
}

// LocateOnGrid of a plain grid, by the body of its symmetry mode.
template <int Lanes>
TREVALO_VECTOR_BODY void LocateOnPlainGrid(const GridLanes<EveryLane<double>>& grid, int count, const double* theta,
    const double* phi, BalloonDataLookup::Corners& corners)
{
    const double mode = grid.symmetryMode.value;
    if (mode == 0.0)
        LocateOnPlainGridOfMode<Lanes, 0>(grid, count, theta, phi, corners);
    else if (mode == 1.0)
        LocateOnPlainGridOfMode<Lanes, 1>(grid, count, theta, phi, corners);
    else if (mode == 2.0)
        LocateOnPlainGridOfMode<Lanes, 2>(grid, count, theta, phi, corners);
    else if (mode == 3.0)
        LocateOnPlainGridOfMode<Lanes, 3>(grid, count, theta, phi, corners);
    else if (mode == 4.0)
        LocateOnPlainGridOfMode<Lanes, 4>(grid, count, theta, phi, corners);
    else
        LocateOnGrid<Lanes, EveryLane<double>, true>(grid, count, theta, phi, corners);
}

template <int Lanes>
TREVALO_VECTOR_BODY void LocateLanes(
    const BalloonDataLookup& l, int count, const double* theta, const double* phi, BalloonDataLookup::Corners& corners)
{
    const GridLanes<EveryLane<double>> grid = GridOf(l);
    if (IsPlainGrid(grid))
        LocateOnGrid<Lanes, EveryLane<double>, true>(grid, count, theta, phi, corners);
    else
        LocateOnGrid<Lanes>(grid, count, theta, phi, corners);
}

// The body of Read over the planes of lane i (P is EveryLane<const double*>
// for one slice, const double* const* for a slice per lane, each loaded),
// as LocateOnGrid.
template <int Lanes, typename P, bool Finite = false>
TREVALO_VECTOR_BODY void ReadPlanes(const P& re, const P& im, const P& mag, const BalloonDataLookup::Corners& corners,
    int count, double* __restrict real, double* __restrict imag)
{
    constexpr int MaxLanes = BalloonDataLookup::MaxLanes;
    if (Lanes > 0)
        count = Lanes;
    double polar[MaxLanes];
    for (int i = 0; i < count; ++i)
    {
        const int o0 = corners.offset00[i];
        const int o1 = corners.offset01[i];
        const int o2 = corners.offset10[i];
        const int o3 = corners.offset11[i];
        const double* __restrict r = re[i];
        const double* __restrict m = im[i];
        const double* __restrict g = mag[i];
        const Cell cell{r[o0], r[o1], r[o2], r[o3], m[o0], m[o1], m[o2], m[o3], g[o0], g[o1], g[o2], g[o3]};
        Combine<Finite>(cell, corners.weight00[i], corners.weight01[i], corners.weight10[i], corners.weight11[i],
            corners.factor[i], real[i], imag[i], polar[i]);
    }
    // Cancelling neighbours are rare, as in LocateOnGrid.
    double cancelled = 0.0;
    for (int i = 0; i < count; ++i)
        cancelled = polar[i] > 0.0 ? 1.0 : cancelled;
    if (cancelled > 0.0)
        for (int i = 0; i < count; ++i)
            if (polar[i] > 0.0)
                SetPolar(polar[i], re[i][corners.offset00[i]], im[i][corners.offset00[i]], corners.factor[i], real[i],
                    imag[i]);
}

// Four doubles that the vector units take as one: a node's real part,
// imaginary part and magnitude, and one value more that nothing reads.
#if defined(__GNUC__)
typedef double NodeValues __attribute__((vector_size(4 * sizeof(double))));

// sum += the values of node offset times weight. Taken and given by
// reference, so that no call passes a vector by value.
TREVALO_VECTOR_BODY void AddWeighted(NodeValues& sum, const double* nodes, int offset, double weight)
{
    NodeValues values;
    std::memcpy(&values, nodes + 3 * std::ptrdiff_t(offset), sizeof values);
    sum += values * NodeValues{weight, weight, weight, weight};
}
#else
struct NodeValues
{
    double v[4];
    double operator[](int i) const { return v[i]; }
};

inline void AddWeighted(NodeValues& sum, const double* nodes, int offset, double weight)
{
    const double* node = nodes + 3 * std::ptrdiff_t(offset);
    for (int i = 0; i < 3; ++i)
        sum.v[i] += node[i] * weight;
}
#endif

// The body of ReadPlanes for finite values held node by node (P as there,
// over the slices' nodes): each corner's three values come in one load and
// are weighted together, with the very operations of Combine, whose test
// for cancelling neighbours then runs over the lanes in the vector units.
template <int Lanes, typename P>
TREVALO_VECTOR_BODY void ReadNodes(const P& nodes, const BalloonDataLookup::Corners& corners, int count,
    double* __restrict real, double* __restrict imag)
{
    constexpr int MaxLanes = BalloonDataLookup::MaxLanes;
    if (Lanes > 0)
        count = Lanes;
    // Each lane's sums kept whole, as the node's values came: one store
    // of the vector, where its three parts apart took four steps.
    alignas(32) NodeValues sums[MaxLanes];
    for (int i = 0; i < count; ++i)
    {
        const double* n = nodes[i];
        NodeValues sum{};
        AddWeighted(sum, n, corners.offset00[i], corners.weight00[i]);
        AddWeighted(sum, n, corners.offset01[i], corners.weight01[i]);
        AddWeighted(sum, n, corners.offset10[i], corners.weight10[i]);
        AddWeighted(sum, n, corners.offset11[i], corners.weight11[i]);
        sums[i] = sum;
    }
    double polar[MaxLanes];
    for (int i = 0; i < count; ++i)
    {
        const double re = sums[i][0];
        const double im = sums[i][1];
        const double magnitude = sums[i][2];
        const bool cancelled = std::sqrt(re * re + im * im) < 0.99 * magnitude;
        polar[i] = cancelled ? magnitude : 0.0;
        real[i] = re * corners.factor[i];
        imag[i] = im * corners.factor[i];
    }
    double cancelled = 0.0;
    for (int i = 0; i < count; ++i)
        cancelled = polar[i] > 0.0 ? 1.0 : cancelled;
    if (cancelled > 0.0)
        for (int i = 0; i < count; ++i)
            if (polar[i] > 0.0)
            {
                const double* first = nodes[i] + 3 * std::ptrdiff_t(corners.offset00[i]);
                SetPolar(polar[i], first[0], first[1], corners.factor[i], real[i], imag[i]);
            }
}

// The body of Read, as LocateLanes.
template <int Lanes>
TREVALO_VECTOR_BODY void ReadLanes(const BalloonDataSlice& slice, const BalloonDataLookup::Corners& corners, int count,
    double* __restrict real, double* __restrict imag)
{
    if (Lanes > 0)
        count = Lanes;
    if (!slice.real)
    {
        for (int i = 0; i < count; ++i)
        {
            real[i] = 0.0;
            imag[i] = 0.0;
        }
        return;
    }
    using Plane = EveryLane<const double*>;
    if (slice.finite && slice.nodes)
        ReadNodes<Lanes>(Plane{slice.nodes}, corners, count, real, imag);
    else if (slice.finite)
        ReadPlanes<Lanes, Plane, true>(
            Plane{slice.real}, Plane{slice.imag}, Plane{slice.magnitude}, corners, count, real, imag);
    else
        ReadPlanes<Lanes>(Plane{slice.real}, Plane{slice.imag}, Plane{slice.magnitude}, corners, count, real, imag);
}
} // namespace BalloonDataLookupLanes
