/*
 * Numeric helpers that build grids and windows, interpolate and unwrap curves, run direct Fourier
 * sums and look up grid positions. Each call works on its arguments and returns a new result, so
 * calls share no state and need no order. The three public lookups differ just in the Side they
 * pass to GridIndex, which does the search.
 */
#include "Beamcraft/Controller/BeamcraftKernels.h"

#include "Acoustics/Controller/AirAbsorption.h"

#include <cmath>

namespace
{

constexpr double Pi = 3.141592653589793;
constexpr double TwoPi = 6.283185307179586;

enum class Side
{
    AtOrAbove,
    AtOrBelow,
    Any
};

// An exact match satisfies every Side, so it returns before the sided search. With grid 100, 200
// and f = 150, AtOrAbove gives 1 and AtOrBelow gives 0; Any also gives 0, because the second
// distance of 50 is not less than the first.
int GridIndex(const QVector<double>& grid, double f, Side side)
{
    for (int k = 0; k < grid.size(); ++k)
        if (grid.at(k) == f)
            return k;
    int best = -1;
    // A candidate must be nearer than this to be picked.
    double gap = 1e10;
    for (int k = 0; k < grid.size(); ++k)
    {
        const double value = grid.at(k);
        if ((side == Side::AtOrAbove && value < f) || (side == Side::AtOrBelow && value > f))
            continue;
        const double distance = std::abs(value - f);
        if (distance < gap)
        {
            gap = distance;
            best = k;
        }
    }
    return best;
}

} // namespace

QVector<double> logspace(double a, double b, int n)
{
    QVector<double> values;
    if (n < 1)
        return values;
    // The general formula would divide 0 by n - 1 = 0 here.
    if (n == 1)
        return {std::pow(10.0, a)};
    values.reserve(n);
    for (int i = 0; i < n; ++i)
        values.append(std::pow(10.0, (double(i) * (b - a)) / double(n - 1) + a));
    return values;
}

namespace Beamcraft
{

QVector<double> TukeyWindow(double alpha, int n)
{
    QVector<double> w(std::max(n, 0), 1.0);
    const double length = double(n - 1) * alpha;
    const double half = length / 2.0;
    // Both ends are filled in mirrored pairs: n = 5 with alpha = 1 has length 4 and gives 0, 0.5,
    // 1, 0.5, 0. With alpha = 0 or n = 1 the loop does not run, so length = 0 is never a divisor.
    for (int i = 0; double(i) < half && i < n; ++i)
    {
        const double value = 0.5 * (1.0 + std::cos(Pi * (2.0 * double(i) / length - 1.0)));
        w[i] = value;
        w[n - 1 - i] = value;
    }
    return w;
}

QVector<double> Interpolate(const QVector<double>& x, const QVector<double>& y, const QVector<double>& xi)
{
    QVector<double> result;
    result.reserve(xi.size());
    const int n = std::min(x.size(), y.size());
    if (n == 0)
        return QVector<double>(xi.size(), 0.0);
    for (double v : xi)
    {
        // j is the first knot not below v, so x[j - 1] < v <= x[j] in the last branch and its
        // divisor is positive even when knots repeat.
        const int j = int(std::lower_bound(x.begin(), x.begin() + n, v) - x.begin());
        if (j == 0)
            result.append(y.at(0));
        else if (j >= n)
            result.append(y.at(n - 1));
        else
            result.append(y.at(j - 1) + (y.at(j) - y.at(j - 1)) * (v - x.at(j - 1)) / (x.at(j) - x.at(j - 1)));
    }
    return result;
}

QVector<double> Unwrap(QVector<double> phase)
{
    double correction = 0.0;
    double previous = phase.isEmpty() ? 0.0 : phase.first();
    for (int i = 1; i < phase.size(); ++i)
    {
        const double d = phase.at(i) - previous;
        // Differences are taken between raw phases, so previous is saved before the correction is
        // added. For 3.0, -3.0 the step of -6 wraps to 0.283, the correction becomes 2 pi and the
        // second value reads 3.283.
        previous = phase.at(i);
        double m = (d + Pi) - TwoPi * std::floor((d + Pi) / TwoPi) - Pi;
        // The wrap maps a step of exactly +pi to -pi; restoring the sign keeps that step
        // unchanged.
        if (m == -Pi && d > 0.0)
            m = Pi;
        double c = m - d;
        if (std::abs(d) < Pi)
            c = 0.0;
        correction += c;
        phase[i] += correction;
    }
    return phase;
}

QVector<Complex> DirectDft(const QVector<Complex>& x)
{
    const int n = x.size();
    QVector<Complex> result(n);
    for (int k = 0; k < n; ++k)
    {
        Complex sum;
        for (int j = 0; j < n; ++j)
            sum += x.at(j) * Complex::fromPolar(1.0, -TwoPi * double(j) * double(k) / double(n));
        result[k] = sum;
    }
    return result;
}

QVector<Complex> DirectIdft(const QVector<Complex>& X, const std::function<bool()>& stop)
{
    const int n = X.size();
    QVector<Complex> result(n);
    for (int k = 0; k < n; ++k)
    {
        Complex sum;
        // Scaling inside the sum makes each element final before stop() can end the loop.
        for (int j = 0; j < n; ++j)
            sum += X.at(j) * Complex::fromPolar(1.0 / double(n), TwoPi * double(j) * double(k) / double(n));
        result[k] = sum;
        if (stop && stop())
            break;
    }
    return result;
}

double AirAbsorptionCoefficient(double frequency, double kelvin, double humidityPercent)
{
    // The negated test also catches NaN.
    if (!(kelvin > 0.0))
        return 0.0;
    return AirAbsorption::Coefficient(frequency, kelvin, humidityPercent);
}

int IndexAtOrAbove(const QVector<double>& grid, double f)
{
    return GridIndex(grid, f, Side::AtOrAbove);
}

int IndexAtOrBelow(const QVector<double>& grid, double f)
{
    return GridIndex(grid, f, Side::AtOrBelow);
}

int NearestIndex(const QVector<double>& grid, double f)
{
    return GridIndex(grid, f, Side::Any);
}

} // namespace Beamcraft
