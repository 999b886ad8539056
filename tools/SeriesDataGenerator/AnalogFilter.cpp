#include "AnalogFilter.h"

#include <cmath>

Complex AnalogFilter::Section(double frequency, int type, double fp, double q, double gainDb)
{
    if (type == 0)
        return Complex(std::pow(10.0, gainDb / 20.0), 0.0);
    if (type < 0 || type > 15 || fp <= 0.0)
        return Complex(1.0, 0.0);
    const Complex one(1.0, 0.0);
    const Complex s(0.0, frequency / fp);
    const double a = std::pow(10.0, std::fabs(gainDb) / 20.0);
    const double aMinusOne = a - 1.0;
    const bool dividesByS = (type == 3 || type == 7 || type == 8 || type == 15);
    if (dividesByS && frequency == 0.0)
        return (type == 8 || type == 15) ? one : Complex(0.0, 0.0);
    const Complex s2 = s * s;
    const Complex secondOrder = one + s / q + s2;
    Complex h = one;
    switch (type)
    {
    case 1: h = one / (one + s); break;
    case 2: h = one / secondOrder; break;
    case 3: h = one / (one + one / s); break;
    case 4: h = s2 / secondOrder; break;
    case 5: h = (one - s) / (one + s); break;
    case 6: h = (one - s / q + s2) / secondOrder; break;
    case 7: h = one / (one + (s + one / s) * q); break;
    case 8: h = one + Complex(aMinusOne, 0.0) / (one + (s + one / s) * q); break;
    case 9: h = one + Complex(aMinusOne, 0.0) / (one + s); break;
    case 10: h = (Complex(a, 0.0) + s * (std::sqrt(a) / q) + s2) / secondOrder; break;
    case 11: h = one + s * aMinusOne / (one + s); break;
    case 12: h = (one + s * (std::sqrt(a) / q) + s2 * a) / secondOrder; break;
    case 13: h = one + Complex(aMinusOne, 0.0) / secondOrder; break;
    case 14: h = one + s2 * aMinusOne / secondOrder; break;
    case 15: h = one - one / (one + (s + one / s) * q); break;
    default: break;
    }
    if (type >= 8 && type <= 14 && gainDb < 0.0)
        h = one / h;
    return h;
}

Complex AnalogFilter::LinkwitzRiley4(double frequency, double crossover, bool highPass)
{
    const Complex branch = Section(frequency, highPass ? 4 : 2, crossover, ButterworthQ, 0.0);
    // The high branch of an LR4 pair is in phase with the low branch only
    // when it is not inverted: s⁴/(…)² versus 1/(…)², both squared.
    return branch * branch;
}
