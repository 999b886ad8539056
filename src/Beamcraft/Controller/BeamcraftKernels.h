#pragma once

#include "Utility/Data/Complex.h"
#include "Utility/Data/Fft.h"

#include <QVector>

#include <algorithm>
#include <functional>

// Numeric kernels of the Beamcraft optimiser. Pure (no state, any thread);
// angles in radians, frequencies in Hz, levels in dB.

// n values 10^(a + i (b - a) / (n - 1)): a and b are decimal exponents.
// Empty for n < 1; n = 1 gives 10^a.
QVector<double> logspace(double a, double b, int n);

// Centred moving average of half-width w whose window shrinks at the ends,
// so the first and last elements stay as they are.
template <typename T>
QVector<T> smooth(const QVector<T>& x, int w)
{
    const int n = x.size();
    QVector<T> result(n);
    for (int i = 0; i < n; ++i)
    {
        const int h = std::max(0, std::min({i, n - 1 - i, w}));
        T sum = T();
        for (int j = i - h; j <= i + h; ++j)
            sum += x.at(j);
        result[i] = sum / T(2 * h + 1);
    }
    return result;
}

namespace Beamcraft
{

// Tapered-cosine window of n points, taper ratio alpha (0 all ones, 1 Hann).
QVector<double> TukeyWindow(double alpha, int n);
// Piecewise linear through (x, y) (x ascending, as long as y, not empty) at
// every xi; the end values are held outside the grid.
QVector<double> Interpolate(const QVector<double>& x, const QVector<double>& y, const QVector<double>& xi);
// Removes the 2 pi jumps between neighbours; element 0 stays.
QVector<double> Unwrap(QVector<double> phase);
// Direct O(N^2) transforms: forward unscaled, inverse scaled by 1/N. The
// inverse asks stop() after every output element and, when it says so,
// returns with the rest still zero.
QVector<Complex> DirectDft(const QVector<Complex>& x);
QVector<Complex> DirectIdft(const QVector<Complex>& X, const std::function<bool()>& stop = {});

// Pure-tone atmospheric absorption (ISO 9613-1) in dB per metre at the
// frequency, the temperature in kelvin and the relative humidity in
// percent, with the reference temperature 293.16 K, the triple point
// 273.16 K and 101.3 kPa ambient over 101.325 kPa. 0 for a temperature that
// is not positive (not set yet).
double AirAbsorptionCoefficient(double frequency, double kelvin, double humidityPercent);

// Grid lookups over an ascending grid: the exact match first, else the
// nearest among the grid values at or above, at or below, or anywhere;
// the lowest index wins a tie; -1 when none qualifies.
int IndexAtOrAbove(const QVector<double>& grid, double f);
int IndexAtOrBelow(const QVector<double>& grid, double f);
int NearestIndex(const QVector<double>& grid, double f);

} // namespace Beamcraft
