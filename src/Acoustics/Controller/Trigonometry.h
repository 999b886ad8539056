#pragma once

#include "Utility/Data/VectorKernel.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// Arc tangent, sine/cosine and exponential for the per-point SPL chain,
// always inlined, so that the compiler keeps them in registers and builds
// them into each build of a vector kernel: within one or two
// units in the last place of the C library's results, at a fraction of a
// library call's cost. Pure functions: safe from any thread. Arguments
// outside what the fast paths cover (zeros, infinities, NaN, huge angles) go
// to the C library.
//
// The ...Lane forms compute the same values without a branch, so that a loop
// over many points calling them is vectorised; they take finite arguments and
// say which ones they do not cover.
namespace Trigonometry
{
// 1.5 * 2^52: added to a double of magnitude below 2^51, it leaves the
// nearest integer in the low bits, and taken off again that integer.
constexpr double RoundingShift = 6755399441055744.0;

namespace Detail
{
// a b + c, with one rounding where Fused: the polynomials of the chain's
// forms take it in the kernels' builds that have fused multiply-adds in
// hardware (VectorKernelsFuse), the two roundings of a b + c elsewhere.
// Never Fused in a build without them: there std::fma is the C library's
// routine in software, a call in every lane.
template <bool Fused>
TREVALO_VECTOR_BODY double MultiplyAdd(double a, double b, double c)
{
    if constexpr (Fused)
        return std::fma(a, b, c);
    else
        return a * b + c;
}

// atan of the reduced argument x (|x| <= 7/16) plus the known arc tangent
// high + low of the reduction point: an odd polynomial in x, its inner
// terms paired so that the chain of dependent steps is short and its
// outer ones in Horner's order, which keeps the rounding of a full Horner
// form.
template <bool Fused = false>
TREVALO_VECTOR_BODY double ArcTangentReduced(double x, double high, double low)
{
    constexpr double A0 = 3.33333333333329318027e-01;
    constexpr double A1 = -1.99999999998764832476e-01;
    constexpr double A2 = 1.42857142725034663711e-01;
    constexpr double A3 = -1.11111104054623557880e-01;
    constexpr double A4 = 9.09088713343650656196e-02;
    constexpr double A5 = -7.69187620504482999495e-02;
    constexpr double A6 = 6.66107313738753120669e-02;
    constexpr double A7 = -5.83357013379057348645e-02;
    constexpr double A8 = 4.97687799461593236017e-02;
    constexpr double A9 = -3.65315727442169155270e-02;
    constexpr double A10 = 1.62858201153657823623e-02;
    const double z = x * x;
    const double w = z * z;
    const double w2 = w * w;
    const double s1 = z
        * MultiplyAdd<Fused>(w,
            MultiplyAdd<Fused>(
                w, MultiplyAdd<Fused>(w2, MultiplyAdd<Fused>(w, A10, A8), MultiplyAdd<Fused>(w, A6, A4)), A2),
            A0);
    const double s2 = w
        * MultiplyAdd<Fused>(
            w, MultiplyAdd<Fused>(w2, MultiplyAdd<Fused>(w, A9, A7), MultiplyAdd<Fused>(w, A5, A3)), A1);
    return high - ((x * (s1 + s2) - low) - x);
}
// The inner parts of the series of sin and cos for |r| <= pi/4 + a
// little, in z = r^2, shared by the forms with a tail and without.
constexpr double SineS1 = -1.66666666666666324348e-01;
template <bool Fused>
TREVALO_VECTOR_BODY double SineSeries(double z)
{
    constexpr double S2 = 8.33333333332248946124e-03;
    constexpr double S3 = -1.98412698298579493134e-04;
    constexpr double S4 = 2.75573137070700676789e-06;
    constexpr double S5 = -2.50507602534068634195e-08;
    constexpr double S6 = 1.58969099521155010221e-10;
    const double w = z * z;
    return MultiplyAdd<Fused>(
        z * w, MultiplyAdd<Fused>(z, S6, S5), MultiplyAdd<Fused>(z, MultiplyAdd<Fused>(z, S4, S3), S2));
}

template <bool Fused>
TREVALO_VECTOR_BODY double CosineSeries(double z)
{
    constexpr double C1 = 4.16666666666666019037e-02;
    constexpr double C2 = -1.38888888888741095749e-03;
    constexpr double C3 = 2.48015872894767294178e-05;
    constexpr double C4 = -2.75573143513906633035e-07;
    constexpr double C5 = 2.08757232129817482790e-09;
    constexpr double C6 = -1.13596475577881948265e-11;
    const double w = z * z;
    return MultiplyAdd<Fused>(w * w, MultiplyAdd<Fused>(z, MultiplyAdd<Fused>(z, C6, C5), C4),
        z * MultiplyAdd<Fused>(z, MultiplyAdd<Fused>(z, C3, C2), C1));
}

// sin and cos of r = head + tail.
template <bool Fused = false>
TREVALO_VECTOR_BODY double SineKernel(double head, double tail)
{
    const double z = head * head;
    const double r = SineSeries<Fused>(z);
    const double v = z * head;
    return head - ((z * (0.5 * tail - v * r) - tail) - v * SineS1);
}

template <bool Fused = false>
TREVALO_VECTOR_BODY double CosineKernel(double head, double tail)
{
    const double z = head * head;
    const double r = CosineSeries<Fused>(z);
    const double hz = 0.5 * z;
    const double one = 1.0 - hz;
    return one + (((1.0 - one) - hz) + (z * r - head * tail));
}

// SineKernel and CosineKernel of an angle reduced without a tail: the
// terms of the tail left out, which gives the very values of a tail of 0
// (a zero added or subtracted there changes no result, its sign included).
template <bool Fused>
TREVALO_VECTOR_BODY double SineKernelOfHead(double head)
{
    const double z = head * head;
    const double r = SineSeries<Fused>(z);
    const double v = z * head;
    return head - (z * -(v * r) - v * SineS1);
}

template <bool Fused>
TREVALO_VECTOR_BODY double CosineKernelOfHead(double head)
{
    const double z = head * head;
    const double r = CosineSeries<Fused>(z);
    const double hz = 0.5 * z;
    const double one = 1.0 - hz;
    return one + (((1.0 - one) - hz) + z * r);
}
} // namespace Detail

// atan2(y, x) in radians, signed zeros included, without a branch; within
// two units in the last place for |x| and |y| below 1e300, each zero or
// above 1e-290 (the reduction multiplies them). The quotient q = |y| / |x|
// is reduced about the points 0.5, 1, 1.5 and infinity, where atan is
// known to double-double precision, as (a q - b) / (c + d q) with the
// constants of q's interval, taken as (a |y| - b |x|) / (c |x| + d |y|): one
// division instead of two, and no rounded q in the difference.
TREVALO_VECTOR_BODY double ArcTangent2Lane(double y, double x)
{
    constexpr double High0 = 4.63647609000806093515e-01;
    constexpr double High1 = 7.85398163397448278999e-01;
    constexpr double High2 = 9.82793723247329054082e-01;
    constexpr double High3 = 1.57079632679489655800e+00;
    constexpr double Low0 = 2.26987774529616870924e-17;
    constexpr double Low1 = 3.06161699786838301793e-17;
    constexpr double Low2 = 1.39033110312309984516e-17;
    constexpr double Low3 = 6.12323399573676603587e-17;
    constexpr double PiHigh = 3.1415926535897931160e+00;
    constexpr double PiLow = 1.2246467991473531772e-16;
    // Where y is zero q is 0, also for x = 0: |x| is then taken as 1,
    // which the sign of x below does not read. The denominator is never 0
    // then.
    const double ay = std::fabs(y);
    const double ax = ay == 0.0 ? 1.0 : std::fabs(x);
    // The interval of q, compared without dividing.
    // Each comparison as 1 or 0, and the interval's constants as exact
    // sums of them (a term is 0 or one constant): no choice among the
    // intervals, which a single lane would otherwise branch on, with the
    // direction deciding which way.
    const double below0 = double(ay < 0.4375 * ax);
    const double below1 = double(ay < 0.6875 * ax);
    const double below2 = double(ay < 1.1875 * ax);
    const double below3 = double(ay < 2.4375 * ax);
    const double in1 = below1 - below0;
    const double in2 = below2 - below1;
    const double in3 = below3 - below2;
    const double above = 1.0 - below3;
    // By interval 0 to 4: a 1 2 1 1 1, b and d 0 1 1 1.5 1, c 1 2 1 1 0.
    const double a = 1.0 + in1;
    const double b = (1.0 - below0) + 0.5 * in3;
    const double c = below3 + in1;
    const double d = b;
    const double high = ((in1 * High0 + in2 * High1) + in3 * High2) + above * High3;
    const double low = ((in1 * Low0 + in2 * Low1) + in3 * Low2) + above * Low3;
    // Above the last interval the form is -1 / q = -|x| / |y|.
    const double numerator = below3 > 0.0 ? a * ay - b * ax : -ax;
    const double reduced = numerator / (c * ax + d * ay);
    const double z = Detail::ArcTangentReduced(reduced, high, low);
    const double angle = std::copysign(1.0, x) > 0.0 ? z : PiHigh - (z - PiLow);
    return std::copysign(angle, y);
}

// What SineAndCosineLane covers: |angle| below 2^20 pi/2, with the margin
// that keeps its three-part reduction exact.
constexpr double SineAndCosineLaneLimit = 1.647099e6;

// sin and cos of one angle in radians, each within two units in the last
// place, without a branch, for |angle| < SineAndCosineLaneLimit (meaningless
// beyond). The angle is reduced by multiples of pi/2 taken in three parts of
// 33 bits (Cody and Waite).
TREVALO_VECTOR_BODY void SineAndCosineLane(double angle, double& sine, double& cosine)
{
    constexpr double TwoOverPi = 6.36619772367581382433e-01;
    constexpr double HalfPi1 = 1.57079632673412561417e+00;
    constexpr double HalfPi2 = 6.07710050630396597660e-11;
    constexpr double HalfPi2Tail = 2.02226624879595063154e-21;
    constexpr double HalfPi3 = 2.02226624871116645580e-21;
    constexpr double HalfPi3Tail = 8.47842766036889956997e-32;
    // n is 0 below pi/4, where the reduction below leaves the angle exactly
    // as it is. The quadrant n mod 4 is taken in doubles, which the vector
    // units compare directly: floor(n / 4) is n / 4 - 3/8 rounded.
    const double n = (angle * TwoOverPi + RoundingShift) - RoundingShift;
    const double quarter = ((n * 0.25 - 0.375) + RoundingShift) - RoundingShift;
    const double quadrant = n - 4.0 * quarter;
    double r = angle - n * HalfPi1;
    double t = r;
    double w = n * HalfPi2;
    r = t - w;
    w = n * HalfPi2Tail - ((t - r) - w);
    t = r;
    w = n * HalfPi3;
    r = t - w;
    w = n * HalfPi3Tail - ((t - r) - w);
    const double head = r - w;
    const double tail = (r - head) - w;
    const double s = Detail::SineKernel(head, tail);
    const double c = Detail::CosineKernel(head, tail);
    const bool odd = quadrant == 1.0 || quadrant == 3.0;
    const bool negateSine = quadrant >= 2.0;
    const bool negateCosine = quadrant == 1.0 || quadrant == 2.0;
    const double sineMagnitude = odd ? c : s;
    const double cosineMagnitude = odd ? s : c;
    sine = negateSine ? -sineMagnitude : sineMagnitude;
    cosine = negateCosine ? -cosineMagnitude : cosineMagnitude;
}

namespace Detail
{
// e^x = y 2^k for |x| <= 709: k = x / ln 2 rounded, given as shifted =
// k + RoundingShift, and y = e^r for the reduction x = k ln 2 + r,
// |r| <= ln 2 / 2, in which ln 2 is taken in two parts.
template <bool Fused = false>
TREVALO_VECTOR_BODY double ExponentialReducedShifted(double x, double& shifted)
{
    constexpr double Log2E = 1.44269504088896338700e+00;
    constexpr double Ln2High = 6.93147180369123816490e-01;
    constexpr double Ln2Low = 1.90821492927058770002e-10;
    // 1/n! for n = 2 ... 13: the series of e^r - 1 - r, whose first term
    // left out, r^14 / 14!, is below 2^-57 of e^r for |r| <= ln 2 / 2.
    constexpr double C2 = 1.0 / 2.0;
    constexpr double C3 = 1.0 / 6.0;
    constexpr double C4 = 1.0 / 24.0;
    constexpr double C5 = 1.0 / 120.0;
    constexpr double C6 = 1.0 / 720.0;
    constexpr double C7 = 1.0 / 5040.0;
    constexpr double C8 = 1.0 / 40320.0;
    constexpr double C9 = 1.0 / 362880.0;
    constexpr double C10 = 1.0 / 3628800.0;
    constexpr double C11 = 1.0 / 39916800.0;
    constexpr double C12 = 1.0 / 479001600.0;
    constexpr double C13 = 1.0 / 6227020800.0;
    // Fused, k is the nearest integer to the exact x / ln 2 but at a
    // rounding's distance from a half, and |r| exceeds ln 2 / 2 by at most
    // that: far inside what the series covers.
    shifted = MultiplyAdd<Fused>(x, Log2E, RoundingShift);
    const double k = shifted - RoundingShift;
    // k Ln2High is exact (Ln2High has 32 significant bits, |k| <= 1075),
    // so the fused form rounds x - k Ln2High as the plain one does.
    const double high = MultiplyAdd<Fused>(-k, Ln2High, x);
    const double low = k * Ln2Low;
    const double r = high - low;
    // The series in pairs (Estrin's scheme): no division, and a short chain
    // of dependent operations. e^r = 1 + (high + (r^2 q - low)), the small
    // parts first, as the classic form assembles it.
    const double z = r * r;
    const double w = z * z;
    const double q01 = MultiplyAdd<Fused>(z, MultiplyAdd<Fused>(r, C5, C4), MultiplyAdd<Fused>(r, C3, C2));
    const double q23 = MultiplyAdd<Fused>(z, MultiplyAdd<Fused>(r, C9, C8), MultiplyAdd<Fused>(r, C7, C6));
    const double q45 = MultiplyAdd<Fused>(z, MultiplyAdd<Fused>(r, C13, C12), MultiplyAdd<Fused>(r, C11, C10));
    const double q = MultiplyAdd<Fused>(w, MultiplyAdd<Fused>(w, q45, q23), q01);
    return 1.0 + (high + MultiplyAdd<Fused>(z, q, -low));
}

// ExponentialReducedShifted with k itself.
template <bool Fused = false>
TREVALO_VECTOR_BODY double ExponentialReduced(double x, double& k)
{
    double shifted;
    const double y = ExponentialReducedShifted<Fused>(x, shifted);
    k = shifted - RoundingShift;
    return y;
}

// 2^k for an integral k in the normal exponent range, from shifted =
// k + RoundingShift, whose low bits hold k: only 64-bit integer adds and
// shifts touch the bits, which the x86-64 baseline's vector units have.
TREVALO_VECTOR_BODY double PowerOfTwoOfShifted(double shifted)
{
    std::uint64_t shiftBits;
    std::uint64_t bits;
    std::memcpy(&shiftBits, &RoundingShift, sizeof shiftBits);
    std::memcpy(&bits, &shifted, sizeof bits);
    const std::uint64_t scaleBits = (bits - shiftBits + 1023u) << 52;
    double scale;
    std::memcpy(&scale, &scaleBits, sizeof scale);
    return scale;
}

// 2^k for an integral k in the normal exponent range.
TREVALO_VECTOR_BODY double PowerOfTwo(double k)
{
    return PowerOfTwoOfShifted(k + RoundingShift);
}
} // namespace Detail

// e^x without a branch, within one unit in the last place, for
// ExponentialLaneLower <= x <= ExponentialLaneUpper; 0 below, the value at
// the upper end above. The reduction x = k ln 2 + r,
// |r| <= ln 2 / 2, and the rational approximation of e^r are those of the
// classic C libraries; 2^k is applied in two halves so that results down in
// the subnormal range round once. Only 64-bit integer adds and shifts touch
// the bits, which the x86-64 baseline's vector units have.
constexpr double ExponentialLaneUpper = 709.0;
constexpr double ExponentialLaneLower = -745.0;
TREVALO_VECTOR_BODY double ExponentialLane(double x)
{
    // Beyond the ends the argument is clamped (and the result dropped below
    // the lower one), so that the bit operations stay in range.
    const bool underflows = x < ExponentialLaneLower;
    const double below = underflows ? ExponentialLaneLower : x;
    const double clamped = below > ExponentialLaneUpper ? ExponentialLaneUpper : below;
    double k;
    const double y = Detail::ExponentialReduced(clamped, k);
    // k = k1 + k2 with both halves in the normal exponent range.
    const double k1 = (k * 0.5 + RoundingShift) - RoundingShift;
    const double k2 = k - k1;
    const double kept = underflows ? 0.0 : 1.0;
    return y * Detail::PowerOfTwo(k1) * Detail::PowerOfTwo(k2) * kept;
}
// The forms the SPL chain calls lane by lane, for the arguments it gives
// and no more: the wide forms above cover every sign, angles to
// SineAndCosineLaneLimit with a compensated reduction and a clamped
// exponent in two scales, which the chain pays for in every lane. With
// Fused their polynomials take fused multiply-adds (Detail::MultiplyAdd), a
// shorter chain of dependent steps in each lane: a kernel passes
// VectorKernelsFuse() of its own build, so that a build with them in
// hardware takes them and the baseline's does not. The two differ by a
// rounding or two in each polynomial, far inside each form's bound.

// atan2(y, x) in radians, signed zeros included, within ChainArcTangentBound
// (absolute) for finite y and x below 1e300 in magnitude. The chain asks it
// for the angles of a way in a source's axes: metres, any sign, both zero
// on the source's own centre. q = min(|x|, |y|) / max(|x|, |y|) is in
// [0, 1]; above tan(pi/8) it is taken as pi/4 + atan((q - 1) / (q + 1)),
// formed from |x| and |y| directly: one division and one polynomial.
constexpr double ChainArcTangentBound = 5.0e-16;
// ChainArcTangent2Lane in two steps: the quotient's parts, then the angle
// from their quotient. A loop that divides in a loop of its own divides
// once: where the parts are chosen and divided in one body, GCC divides in
// both branches of their common condition and chooses after.
TREVALO_VECTOR_BODY void ChainArcTangent2Parts(double y, double x, double& numerator, double& denominator)
{
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    const double small = ax < ay ? ax : ay;
    const double large = ax < ay ? ay : ax;
    const bool upper = small > 0.41421356237309503 * large;
    // Both zero: 0 / 1, and the signs below give the library's angle.
    denominator = upper ? small + large : (large > 0.0 ? large : 1.0);
    numerator = upper ? small - large : small;
}

// The angle of ChainArcTangent2Lane(y, x) from the quotient t of the parts
// that ChainArcTangent2Parts gives for them.
template <bool Fused>
TREVALO_VECTOR_BODY double ChainArcTangent2OfQuotient(double y, double x, double t)
{
    constexpr double QuarterPi = 7.85398163397448278999e-01;
    constexpr double HalfPi = 1.57079632679489655800e+00;
    constexpr double PiHigh = 3.1415926535897931160e+00;
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    const double small = ax < ay ? ax : ay;
    const double large = ax < ay ? ay : ax;
    const bool upper = small > 0.41421356237309503 * large;
    // atan(t) for |t| <= tan(pi/8): Detail::ArcTangentReduced about 0.
    const double inner = Detail::ArcTangentReduced<Fused>(t, upper ? QuarterPi : 0.0, 0.0);
    const double octant = ay > ax ? HalfPi - inner : inner;
    // The sign of x (of -0 too) by copysign, which GCC vectorises where it
    // does not std::signbit.
    const double half = std::copysign(1.0, x) < 0.0 ? PiHigh - octant : octant;
    return std::copysign(half, y);
}

template <bool Fused>
TREVALO_VECTOR_BODY double ChainArcTangent2Lane(double y, double x)
{
    double numerator;
    double denominator;
    ChainArcTangent2Parts(y, x, numerator, denominator);
    return ChainArcTangent2OfQuotient<Fused>(y, x, numerator / denominator);
}

// sin and cos of |angle| < SineAndCosineLaneLimit, each within
// ChainSineCosineBound (absolute), without a branch. The chain's phases are
// -2 pi f (delay + r / c); those beyond the limit it hands to
// SineAndCosine. angle = n pi/2 + r, |r| <= pi/4, pi/2 in three parts of
// which the first two have 33 significant bits (n times either is exact
// for |n| < 2^20): the reduction without the tail that the wide form
// carries, which the absolute bound does not need.
constexpr double ChainSineCosineBound = 3.0e-16;
// ChainSineAndCosineLane in two steps, for loops that take each in a loop
// of its own: the angle reduced to r, and turns, the nearest multiple n of
// pi/2 as n + 1.5 * 2^52 holds it (its low bits are n mod 4, the
// quadrant); then sine and cosine from them.
template <bool Fused>
TREVALO_VECTOR_BODY void ChainSineAndCosineReduce(double angle, double& r, double& turns)
{
    constexpr double TwoOverPi = 6.36619772367581382433e-01;
    constexpr double HalfPi1 = 1.57079632673412561417e+00;
    constexpr double HalfPi2 = 6.07710050630396597660e-11;
    constexpr double HalfPi3 = 2.02226624879595063154e-21;
    using Detail::MultiplyAdd;
    // Fused, the nearest quadrant is taken from the exact product and the
    // reduction loses a rounding in each step; n HalfPi1 is exact either
    // way.
    turns = MultiplyAdd<Fused>(angle, TwoOverPi, RoundingShift);
    const double n = turns - RoundingShift;
    r = MultiplyAdd<Fused>(-n, HalfPi3, MultiplyAdd<Fused>(-n, HalfPi2, MultiplyAdd<Fused>(-n, HalfPi1, angle)));
}

// Sine and cosine of the angle that ChainSineAndCosineReduce reduced to r
// and turns. The quadrant's swap and signs are taken from the bits of
// turns: 2^51 + n, whose low two bits are n mod 4 for every n the limit
// allows; a sign is turned by its bit, as a negation turns it.
template <bool Fused>
TREVALO_VECTOR_BODY void ChainSineAndCosineOfReduced(double r, double turns, double& sine, double& cosine)
{
    const double s = Detail::SineKernelOfHead<Fused>(r);
    const double c = Detail::CosineKernelOfHead<Fused>(r);
    std::uint64_t quadrant;
    std::uint64_t sBits;
    std::uint64_t cBits;
    std::memcpy(&quadrant, &turns, sizeof quadrant);
    std::memcpy(&sBits, &s, sizeof sBits);
    std::memcpy(&cBits, &c, sizeof cBits);
    // The swap in odd quadrants by a mask of all ones: no comparison of
    // 64-bit lanes, which the baseline's vector units lack.
    const std::uint64_t odd = 0u - (quadrant & 1u);
    std::uint64_t sineBits = (cBits & odd) | (sBits & ~odd);
    std::uint64_t cosineBits = (sBits & odd) | (cBits & ~odd);
    // Sine negative in quadrants 2 and 3, cosine in 1 and 2.
    sineBits ^= (quadrant & 2u) << 62;
    cosineBits ^= ((quadrant + 1u) & 2u) << 62;
    std::memcpy(&sine, &sineBits, sizeof sine);
    std::memcpy(&cosine, &cosineBits, sizeof cosine);
}

template <bool Fused>
TREVALO_VECTOR_BODY void ChainSineAndCosineLane(double angle, double& sine, double& cosine)
{
    double r;
    double turns;
    ChainSineAndCosineReduce<Fused>(angle, r, turns);
    ChainSineAndCosineOfReduced<Fused>(r, turns, sine, cosine);
}

// e^x within one unit in the last place for ChainExponentialLower <= x <=
// ExponentialLaneUpper, 0 below (where e^x is below 2^-1021), the value at
// the upper end above. The chain's exponents are the air's attenuation,
// -alpha r with alpha >= 0 and r >= 0: never above 0. The reduction and the
// series are ExponentialLane's (Detail::ExponentialReduced); 2^k (k >= -1022
// over the range) is applied in one step.
constexpr double ChainExponentialLower = -708.0;
template <bool Fused>
TREVALO_VECTOR_BODY double ChainExponentialLane(double x)
{
    const bool underflows = x < ChainExponentialLower;
    // The arms that replace x are not constants the compiler sees (x times
    // 0 is a zero of x's sign, or NaN): with a constant arm GCC evaluated
    // the reduction and series for it as well and chose between the two at
    // every step, 13 more selects in each vector of lanes. The values are
    // the same: an underflow's lane gives 0 whatever the series took, and
    // the upper end plus a zero is the upper end.
    const double below = underflows ? x * 0.0 : x;
    const double clamped = below > ExponentialLaneUpper ? ExponentialLaneUpper + below * 0.0 : below;
    // k + 1.5 * 2^52 as the reduction rounded it is the integer 2^k is
    // made of: k is not shifted back and forth.
    double shifted;
    const double y = Detail::ExponentialReducedShifted<Fused>(clamped, shifted);
    return underflows ? 0.0 : y * Detail::PowerOfTwoOfShifted(shifted);
}

// atan2(y, x) in radians, within two units in the last place. Zeros,
// infinities, NaN and quotients near the ends of the range keep the
// library's handling.
inline double ArcTangent2(double y, double x)
{
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    if (!(ax > 1.0e-290 && ay > 1.0e-290 && ax < 1.0e300 && ay < 1.0e300 && ay < ax * 1.0e16 && ax < ay * 1.0e16))
        return std::atan2(y, x);
    return ArcTangent2Lane(y, x);
}

// sin and cos of one angle in radians, each within two units in the last
// place; beyond SineAndCosineLaneLimit from the library.
inline void SineAndCosine(double angle, double& sine, double& cosine)
{
    if (!(std::fabs(angle) < SineAndCosineLaneLimit))
    {
        sine = std::sin(angle);
        cosine = std::cos(angle);
        return;
    }
    SineAndCosineLane(angle, sine, cosine);
}

} // namespace Trigonometry
