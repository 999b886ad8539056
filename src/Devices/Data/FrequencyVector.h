#pragma once

#include "Utility/Data/Complex.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>

// Frequency grids and analogue filter sections of the acoustic model.
//
// Grid 24: the 249 frequencies 1000 * 2^(k/24) Hz, k = -140 ... 108, so index
// 140 is 1000 Hz. Grid 3: 29 third-octave frequencies from 32 to 20000 Hz.
// Any other selector warns and gives an empty vector. Safe to call from any
// thread; every caller gets its own copy.
QVector<double> GetFrequencyVector(int bandsPerOctave);

// Index of 1000 Hz in GetFrequencyVector(24).
constexpr int FrequencyVector24ReferenceIndex = 140;

// Filter section types of a section map {"type", "fp" (Hz), "Q", "G" (dB)}.
// The responses are analogue prototypes evaluated at s = j*f/fp, with no
// sample rate.
enum FilterSectionType : int
{
    FilterGain = 0,
    FilterLowPass1 = 1,
    FilterLowPass2 = 2,
    FilterHighPass1 = 3,
    FilterHighPass2 = 4,
    FilterAllPass1 = 5,
    FilterAllPass2 = 6,
    FilterBandPass = 7,
    FilterPeaking = 8,
    FilterLowShelf1 = 9,
    FilterLowShelf2 = 10,
    FilterHighShelf1 = 11,
    FilterHighShelf2 = 12,
    FilterLowShelf2Resonant = 13,
    FilterHighShelf2Resonant = 14,
    FilterNotch = 15
};

// Empty when a section of these values has a finite response at every
// frequency; otherwise why not (unknown type, a corner frequency that is not
// positive, or a Q that is not positive for a type that divides by it).
QString CheckFilterSection(int type, double fp, double q);

// Response of one section at one frequency in Hz. A section that
// CheckFilterSection rejects gives 1 + 0i (no effect in a chain), silently.
// Gains in dB; for the peaking and shelving types a negative gain gives the
// exact reciprocal of the matching boost. Pure; any thread.
Complex EvaluateFilterSection(double frequency, int type, double fp, double q, double gainDb);

// Response of the section map over the frequency vector, one value per
// frequency. A section that CheckFilterSection rejects warns once and gives
// all ones. Pure; any thread.
QVector<Complex> GenerateFilter(QVector<double> frequencies, const QMap<QString, QVariant>& section);
