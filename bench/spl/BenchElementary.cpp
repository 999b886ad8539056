/*
 * Finds how far ArcTangent2, SineAndCosine and Exponential stray from the long-double library
 * functions, and names the instruction level the benchmark's own kernels run at. MeasureErrors
 * keeps one running maximum per function in an Errors, whose Hold compares them with the stated
 * bounds.
 */
#include "BenchElementary.h"

#include <algorithm>
#include <random>

namespace BenchElementary
{

const char* OwnLevel()
{
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#if !defined(TREVALO_KERNELS_WITHOUT_AVX512)
    // Highest level first, since a v4 processor also passes the v3 test below. The conditions must
    // stay those of BENCH_LEVEL_KERNEL, or the name would not be that of the clone that runs.
    if (__builtin_cpu_supports("x86-64-v4"))
        return "x86-64-v4";
#endif
    if (__builtin_cpu_supports("x86-64-v3"))
        return "x86-64-v3";
#endif
    return "the baseline";
}

// Against the C library's long-double functions, whose own error is far
// below a double's unit in the last place.
TREVALO_VECTOR_KERNEL
Errors MeasureErrors(int count)
{
    Errors e;
    std::mt19937_64 random(20261229);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_real_distribution<double> decades(-8.0, 8.0);
    for (int i = 0; i < count; ++i)
    {
        const double x = unit(random);
        const double y = unit(random) * std::pow(10.0, decades(random));
        const long double exact = std::atan2((long double)y, (long double)x);
        // The difference is narrowed to double only after the subtraction; rounding the exact
        // value first would add an error of the bound's own order.
        e.arcTangent = std::max(e.arcTangent, double(std::fabs((long double)ArcTangent2(y, x) - exact)));
        const long double exactSwapped = std::atan2((long double)x, (long double)y);
        // The swapped pair reaches the other octants: x = 0.5, y = 250 lies near pi/2, swapped
        // near 0.
        e.arcTangent = std::max(e.arcTangent, double(std::fabs((long double)ArcTangent2(x, y) - exactSwapped)));

        // Every other angle near 0, where sine is small.
        const double angle = i % 2 == 0 ? unit(random) * AngleLimit : unit(random) * 1e-3;
        double sine;
        double cosine;
        SineAndCosine(angle, sine, cosine);
        e.sineCosine = std::max(e.sineCosine, double(std::fabs((long double)sine - std::sin((long double)angle))));
        e.sineCosine = std::max(e.sineCosine, double(std::fabs((long double)cosine - std::cos((long double)angle))));

        // Every other exponent in the range the air gives (0 to -20).
        const double exponent = i % 2 == 0 ? 0.5 * (unit(random) - 1.0) * -ExponentLower : -10.0 * (unit(random) + 1.0);
        const long double exactExponential = std::exp((long double)exponent);
        // Dividing is sound down to the lower limit: e^-700 is about 1e-304, still a normal
        // double.
        e.exponential = std::max(e.exponential,
            double(std::fabs(((long double)Exponential(exponent) - exactExponential) / exactExponential)));
    }
    // The ends of the ranges and the axes.
    for (double y : {0.0, -0.0, 1.0, -1.0})
        for (double x : {0.0, -0.0, 1.0, -1.0})
            if (x != 0.0 || y != 0.0)
                e.arcTangent = std::max(e.arcTangent,
                    double(std::fabs((long double)ArcTangent2(y, x) - std::atan2((long double)y, (long double)x))));
    for (double x : {0.0, ExponentLower})
        e.exponential = std::max(e.exponential,
            double(std::fabs(((long double)Exponential(x) - std::exp((long double)x)) / std::exp((long double)x))));
    return e;
}

} // namespace BenchElementary
