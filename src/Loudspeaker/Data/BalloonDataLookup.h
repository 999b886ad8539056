#pragma once

#include "Utility/Data/VectorKernel.h"

// The directivity of one source point for many directions or frequencies at
// once, as the SPL sums read it: what depends on the balloon's grid and the
// descriptor is resolved once, the directions of a block of listening points
// are then located on the grid lane by lane in loops without branches (which
// the compiler vectorises), and the four corners of each lane are read from
// one frequency's slice.
//
// Angles in degrees: theta from the main axis, phi about it. A lookup and
// its slices point into an immutable published balloon snapshot, which lives
// as long as its descriptor; they may be used from any thread.

// One frequency of one balloon set: the real and imaginary parts and the
// magnitudes, each a plane of thetaCount x phiCount values, phi fastest, so
// that the two corners of a cell at one theta lie side by side. All null
// while no balloon data is loaded or for a frequency the set does not hold:
// every direction then reads (0, 0). Value-initialise it (BalloonDataSlice{})
// for that; default-initialised it holds nothing, so that an array of them
// costs nothing until it is filled.
struct BalloonDataSlice
{
    const double* real;
    const double* imag;
    const double* magnitude;
    // Every value of the planes is finite: a corner of weight 0 then adds
    // a zero, and the reads need not leave it out.
    bool finite;
    // The same values node by node, each node's real part, imaginary part
    // and magnitude side by side (node o at nodes + 3 o), followed by one
    // double more, so that one read of four doubles takes a node's three
    // values at once. Null where there is no such copy.
    const double* nodes;
};

class BalloonDataLookup
{
public:
    // Lanes of one block: a map's block of a hundred listening points is
    // located in one, so that a source point sets its kernels up once for
    // it.
    static constexpr int MaxLanes = 128;

    // Where the directions of a block fall on the grid: per lane the offsets
    // in a slice plane and the weights of the corners (theta, phi), (theta,
    // phi + 1), (theta + 1, phi) and (theta + 1, phi + 1) of its cell; every
    // weight 0 where a needed corner lies outside the grid, and a corner of
    // weight 0 reads the first one, so that every offset lies in the plane.
    // factor: the flush-mount attenuation (1 where none applies).
    struct Corners
    {
        int offset00[MaxLanes];
        int offset01[MaxLanes];
        int offset10[MaxLanes];
        int offset11[MaxLanes];
        double weight00[MaxLanes];
        double weight01[MaxLanes];
        double weight10[MaxLanes];
        double weight11[MaxLanes];
        double factor[MaxLanes];
    };

    // The grid of the set that the lookup reads.
    int thetaCount = 0;
    int phiCount = 0;
    double thetaStepWidth = 0.0;
    double phiStepWidth = 0.0;
    int symmetryMode = 0;
    // The two-column set for phi 90 and 270 is read.
    bool verticalPlaneColumns = false;
    // The balloon's own rotation about its axis, added to phi.
    bool hasNormalAngle = false;
    double normalAngle = 0.0;
    // Directions behind the mounting surface, tilted by verticalAngle, are
    // attenuated by flushMountFactor.
    bool flushMount = false;
    double flushMountFactor = 1.0;
    double verticalAngle = 0.0;

    // Locates count (<= MaxLanes) directions.
    void Locate(int count, const double* theta, const double* phi, Corners& corners) const;
    // The directivity of lane i of corners at slice, for i < count; real and
    // imag must not overlap anything else.
    static void Read(const BalloonDataSlice& slice, const Corners& corners, int count, double* real, double* imag);
    // The directivity of the direction in lane `lane` of corners at slices[k],
    // for k < count (<= MaxLanes); real and imag must not overlap anything
    // else.
    static void ReadSlices(const BalloonDataSlice* slices, const Corners& corners, int lane, int count,
        double* __restrict real, double* __restrict imag);

    // Whether the slices of count frequencies, all loaded, lie in one array
    // of planes (as one set's frequencies do): slice k's real parts then
    // start at planes + offsets[k], its imaginary parts and magnitudes one
    // and two plane sizes further, every index within the int range; finite
    // when every slice is. Otherwise planes is null.
    static bool InOneArray(
        const BalloonDataSlice* slices, int count, const double*& planes, int& planeSize, int* offsets, bool& finite);
    // ReadSlices for slices that InOneArray found in one array: the corners
    // of every frequency are read straight from their planes, without
    // staging.
    static void ReadBands(const double* planes, int planeSize, const int* offsets, bool finite, const Corners& corners,
        int lane, int count, double* __restrict real, double* __restrict imag);
    // Whether ReadBandNodes reads the slices of count frequencies: every one
    // finite and held node by node too.
    static bool HaveFiniteNodes(const BalloonDataSlice* slices, int count);
    // ReadSlices for slices that HaveFiniteNodes: each corner's three values
    // of a frequency come in one read from its nodes, with the very
    // operations of ReadSlices.
    static void ReadBandNodes(const BalloonDataSlice* slices, const Corners& corners, int lane, int count,
        double* __restrict real, double* __restrict imag);

    // The azimuth a in [0, 360) mapped onto the grid of a symmetry mode,
    // without a branch: 1 mirrors about the horizontal plane, 2 about the
    // vertical plane (0 at 270 degrees, 90 at 0, 180 at 90), 3 about both,
    // 4 is rotationally symmetric, any other mode keeps a. The mode is taken
    // as a double, so that a vector loop compares it lane by lane.
    static TREVALO_VECTOR_BODY double MapAzimuth(double a, double symmetryMode)
    {
        const double horizontal = a <= 180.0 ? a : 360.0 - a;
        const double vertical = a <= 90.0 ? a + 90.0 : (a < 270.0 ? 270.0 - a : a - 270.0);
        const double both = horizontal <= 90.0 ? horizontal : 180.0 - horizontal;
        return symmetryMode == 1.0 ? horizontal
            : symmetryMode == 2.0  ? vertical
            : symmetryMode == 3.0  ? both
            : symmetryMode == 4.0  ? 0.0
                                   : a;
    }
};
