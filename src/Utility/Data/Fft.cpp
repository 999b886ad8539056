/*
 * Computes the forward and inverse transforms of a complex vector. Both public functions copy
 * their input and pass the copy to one in-place routine, telling it the direction by the sign of
 * the exponent; the inverse then scales the result. The length alone decides between the fast
 * butterflies and the direct sum.
 */
#include "Utility/Data/Fft.h"

#include <cmath>
#include <utility>

namespace
{

constexpr double Pi = 3.141592653589793;

// In place; sign -1 for the forward kernel, +1 for the inverse one.
void Transform(QVector<Complex>& data, double sign)
{
    const int n = data.size();
    if (n < 2)
        return;
    // A power of two has one bit set, which n - 1 masks away: 8 & 7 is 0, while 6 & 5 is 4, so
    // length 6 takes the direct sum.
    if ((n & (n - 1)) != 0)
    {
        // Each output needs all the inputs, and data is overwritten as m advances.
        const QVector<Complex> input = data;
        for (int m = 0; m < n; ++m)
        {
            Complex sum;
            for (int j = 0; j < n; ++j)
            {
                // j * m taken modulo n keeps the angle small and exact.
                const double turns = double((qint64(j) * m) % n) / double(n);
                sum += input.at(j) * Complex::fromPolar(1.0, sign * 2.0 * Pi * turns);
            }
            data[m] = sum;
        }
        return;
    }

    // Bit-reversed reordering: j counts with the carry running downward from the top bit. For n =
    // 8, i = 3 (011) meets j = 6 (110). Swapping only when j > i keeps a pair from being swapped
    // back.
    for (int i = 0, j = 0; i < n; ++i)
    {
        if (j > i)
            std::swap(data[i], data[j]);
        int bit = n >> 1;
        while (bit >= 1 && (j & bit))
        {
            j ^= bit;
            bit >>= 1;
        }
        j |= bit;
    }

    for (int span = 1; span < n; span <<= 1)
    {
        // Twiddles by recurrence; cos(theta) - 1 as -2 sin^2(theta / 2)
        // keeps the rounding of the recurrence small.
        const double theta = sign * Pi / span;
        const double halfSine = std::sin(0.5 * theta);
        const double wpr = -2.0 * halfSine * halfSine;
        const double wpi = std::sin(theta);
        double wr = 1.0;
        double wi = 0.0;
        for (int m = 0; m < span; ++m)
        {
            for (int i = m; i < n; i += 2 * span)
            {
                const int j = i + span;
                const Complex t(wr * data[j].real() - wi * data[j].imag(), wr * data[j].imag() + wi * data[j].real());
                // Written first, because it needs data[i] before t is added.
                data[j] = data[i] - t;
                data[i] += t;
            }
            const double previous = wr;
            wr = wr * wpr - wi * wpi + wr;
            wi = wi * wpr + previous * wpi + wi;
        }
    }
}

} // namespace

QVector<Complex> fft(const QVector<Complex>& x)
{
    QVector<Complex> data = x;
    Transform(data, -1.0);
    return data;
}

QVector<Complex> ifft(const QVector<Complex>& spectrum)
{
    QVector<Complex> data = spectrum;
    Transform(data, 1.0);
    const int n = data.size();
    if (n > 1)
    {
        // Undoes the factor n that a forward and an inverse pass build up together.
        const double scale = 1.0 / double(n);
        for (Complex& value : data)
            value *= scale;
    }
    return data;
}
