#pragma once

#include "Utility/Data/Complex.h"

#include <QVector>

// The one discrete Fourier transform of the program: an iterative radix-2
// Cooley-Tukey transform for lengths that are powers of two, the plain
// O(N^2) sum for any other length (same definition). Pure; any thread.

// X[m] = sum_j x[j] exp(-2 pi i j m / N), unnormalised, natural order.
QVector<Complex> fft(const QVector<Complex>& x);

// x[m] = (1/N) sum_k X[k] exp(+2 pi i k m / N), natural order; empty for an
// empty input, the input itself for N = 1.
QVector<Complex> ifft(const QVector<Complex>& spectrum);
