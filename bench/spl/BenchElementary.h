#pragma once

// The arc tangent, sine/cosine and exponential of the benchmark's vectorised
// references, written for the benchmark alone: polynomial forms without a
// branch, reduced only as far as the SPL chain's arguments reach, so that the
// references do not share the cost of the project's own functions (which
// cover every argument). Each function states its range and its bound
// against the C library; CheckBounds measures them on random arguments of
// those ranges.

#include "Utility/Data/VectorKernel.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// Marks a reference's entry that is built once more for each
// micro-architecture level of x86-64, the loader taking the processor's own:
// x86-64-v4 (AVX-512 F, BW, CD, DQ and VL) where it has AVX-512, x86-64-v3
// (AVX2, FMA, BMI) where it has AVX2. TREVALO_VECTOR_KERNEL builds the
// project's instruction sets, whose AVX-512 build is AVX-512 F alone: a
// kernel the compiler builds for the processor (-march=x86-64-v4) also
// has the masks of every width and the conversions of 64-bit integers,
// and a reference that followed the project's sets alone would hide what
// the project leaves out. Those entries are built in translation units of
// their own (*Level.cpp) with the fused multiply-adds the compiler forms,
// as it builds for the processor by default: other bits than the project's
// (the bench prints the difference), the speed a plain kernel has there.
// Without AVX-512 (TREVALO_KERNELS_WITHOUT_AVX512) the level of AVX2 is
// the highest.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#if defined(TREVALO_KERNELS_WITHOUT_AVX512)
#define BENCH_LEVEL_KERNEL __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define BENCH_LEVEL_KERNEL __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#endif
#else
#define BENCH_LEVEL_KERNEL
#endif

namespace BenchElementary
{
// The level BENCH_LEVEL_KERNEL's entries run on this processor.
const char* OwnLevel();

// atan2(y, x): finite y and x; absolute error in radians.
constexpr double ArcTangentBound = 5.0e-16;
// sin and cos of |angle| <= AngleLimit (the path phase of 20 kHz over
// 500 m is below 2e5 rad); absolute error.
constexpr double AngleLimit = 4.0e5;
constexpr double SineCosineBound = 2.5e-16;
// e^x for ExponentLower <= x <= 0 (air absorbs, it never amplifies); error
// relative to the value.
constexpr double ExponentLower = -700.0;
constexpr double ExponentialBound = 2.5e-16;

namespace Detail
{
constexpr double RoundingShift = 6755399441055744.0; // 1.5 * 2^52

// c0 + z (c1 + z (c2 + ...)), in Horner's order.
TREVALO_VECTOR_BODY double Horner(double, double c0)
{
    return c0;
}
template <typename... Rest>
TREVALO_VECTOR_BODY double Horner(double z, double c0, Rest... rest)
{
    return c0 + z * Horner(z, rest...);
}

// atan(t) for |t| <= 0.4143 (tan(pi/8) and a little): t - t^3 p(t^2),
// with the classic minimax coefficients of |t| <= 7/16.
TREVALO_VECTOR_BODY double ArcTangentNear0(double t)
{
    const double z = t * t;
    const double p = Horner(z, 3.33333333333329318027e-01, -1.99999999998764832476e-01, 1.42857142725034663711e-01,
        -1.11111104054623557880e-01, 9.09088713343650656196e-02, -7.69187620504482999495e-02,
        6.66107313738753120669e-02, -5.83357013379057348645e-02, 4.97687799461593236017e-02,
        -3.65315727442169155270e-02, 1.62858201153657823623e-02);
    return t - t * z * p;
}
} // namespace Detail

// atan2(y, x) in radians. q = min(|x|, |y|) / max(|x|, |y|) lies in
// [0, 1]; above tan(pi/8) it is taken as pi/4 + atan((q - 1) / (q + 1)),
// the quotient formed from |x| and |y| directly: one division.
TREVALO_VECTOR_BODY double ArcTangent2(double y, double x)
{
    constexpr double QuarterPi = 7.85398163397448278999e-01;
    constexpr double HalfPi = 1.57079632679489655800e+00;
    constexpr double Pi = 3.14159265358979311600e+00;
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    const double small = ax < ay ? ax : ay;
    const double large = ax < ay ? ay : ax;
    const bool upper = small > 0.41421356237309503 * large;
    // Both zero: t = 0 / 1, the angle of (+-0, +-0) the library gives.
    const double denominator = upper ? small + large : (large > 0.0 ? large : 1.0);
    const double t = (upper ? small - large : small) / denominator;
    const double inner = (upper ? QuarterPi : 0.0) + Detail::ArcTangentNear0(t);
    const double octant = ay > ax ? HalfPi - inner : inner;
    const double half = x < 0.0 ? Pi - octant : octant;
    return std::copysign(half, y);
}

// sin and cos of angle, |angle| <= AngleLimit. angle = n pi/2 + r with
// |r| <= pi/4, pi/2 in three parts of which the first two have 33
// significant bits, so that n times either is exact for |n| < 2^20.
TREVALO_VECTOR_BODY void SineAndCosine(double angle, double& sine, double& cosine)
{
    constexpr double TwoOverPi = 6.36619772367581382433e-01;
    constexpr double HalfPi1 = 1.57079632673412561417e+00;
    constexpr double HalfPi2 = 6.07710050630396597660e-11;
    constexpr double HalfPi3 = 2.02226624879595063154e-21;
    const double n = (angle * TwoOverPi + Detail::RoundingShift) - Detail::RoundingShift;
    const double r = ((angle - n * HalfPi1) - n * HalfPi2) - n * HalfPi3;
    const double z = r * r;
    const double s = r
        + r * z
            * Detail::Horner(z, -1.66666666666666324348e-01, 8.33333333332248946124e-03, -1.98412698298579493134e-04,
                2.75573137070700676789e-06, -2.50507602534068634195e-08, 1.58969099521155010221e-10);
    const double c = (1.0 - 0.5 * z)
        + z * z
            * Detail::Horner(z, 4.16666666666666019037e-02, -1.38888888888741095749e-03, 2.48015872894767294178e-05,
                -2.75573143513906633035e-07, 2.08757232129817482790e-09, -1.13596475577881948265e-11);
    // The quadrant n mod 4 in doubles, which the vector units compare.
    const double quadrant = n - 4.0 * std::floor(n * 0.25);
    const bool odd = quadrant == 1.0 || quadrant == 3.0;
    const double sineMagnitude = odd ? c : s;
    const double cosineMagnitude = odd ? s : c;
    sine = quadrant >= 2.0 ? -sineMagnitude : sineMagnitude;
    cosine = quadrant == 1.0 || quadrant == 2.0 ? -cosineMagnitude : cosineMagnitude;
}

// e^x for ExponentLower <= x <= 0: x = k ln 2 + r, |r| <= ln 2 / 2, e^r
// by its series to r^13 (the first term left out is below 2^-57 of e^r),
// and 2^k in one step, which stays normal over the range.
TREVALO_VECTOR_BODY double Exponential(double x)
{
    constexpr double Log2E = 1.44269504088896338700e+00;
    constexpr double Ln2High = 6.93147180369123816490e-01;
    constexpr double Ln2Low = 1.90821492927058770002e-10;
    const double k = (x * Log2E + Detail::RoundingShift) - Detail::RoundingShift;
    const double r = (x - k * Ln2High) - k * Ln2Low;
    const double z = r * r;
    const double w = z * z;
    const double q01 = (1.0 / 2.0 + r * (1.0 / 6.0)) + z * (1.0 / 24.0 + r * (1.0 / 120.0));
    const double q23 = (1.0 / 720.0 + r * (1.0 / 5040.0)) + z * (1.0 / 40320.0 + r * (1.0 / 362880.0));
    const double q45 = (1.0 / 3628800.0 + r * (1.0 / 39916800.0)) + z * (1.0 / 479001600.0 + r * (1.0 / 6227020800.0));
    const double y = 1.0 + (r + z * (q01 + w * (q23 + w * q45)));
    const double shifted = k + Detail::RoundingShift;
    std::uint64_t shiftBits;
    std::uint64_t bits;
    std::memcpy(&shiftBits, &Detail::RoundingShift, sizeof shiftBits);
    std::memcpy(&bits, &shifted, sizeof bits);
    const std::uint64_t scaleBits = (bits - shiftBits + 1023u) << 52;
    double scale;
    std::memcpy(&scale, &scaleBits, sizeof scale);
    return y * scale;
}

// What both vectorised references take besides the functions: the chain's
// constants, and the sum over source points.
constexpr double DegreesPerRadian = 180.0 / 3.14159265358979323846;
constexpr double NepersPerDecibelAmplitude = 2.302585092994046 / 20.0;
constexpr double MinimumSpreadingDistance = 0.99;

// values[0..count) summed in eight interleaved partial sums, which
// vectorise without reassociation.
TREVALO_VECTOR_BODY double PartialSum(const double* values, int count)
{
    constexpr int Partials = 8;
    double partial[Partials] = {};
    int s = 0;
    for (; s + Partials <= count; s += Partials)
        for (int l = 0; l < Partials; ++l)
            partial[l] += values[s + l];
    for (int l = 0; s + l < count; ++l)
        partial[l] += values[s + l];
    return ((partial[0] + partial[1]) + (partial[2] + partial[3]))
        + ((partial[4] + partial[5]) + (partial[6] + partial[7]));
}

// The largest errors against the C library over count random arguments of
// each function's range (a fixed seed): atan2 over every sign and ratios
// from 1e-8 to 1e8, sin and cos over [-AngleLimit, AngleLimit] and near
// 0, e^x over [ExponentLower, 0].
struct Errors
{
    double arcTangent = 0.0;
    double sineCosine = 0.0;
    double exponential = 0.0;
    bool Hold() const
    {
        return arcTangent <= ArcTangentBound && sineCosine <= SineCosineBound && exponential <= ExponentialBound;
    }
};
Errors MeasureErrors(int count);

} // namespace BenchElementary
