#pragma once

#include "Utility/Data/Complex.h"
#include "Utility/Data/Point.h"

#include <QList>
#include <QSharedPointer>

class Loudspeaker;

// The level (dB SPL re 20 uPa) that a map shows at a point, from the
// cabinets of one or more source groups, summed as one list (coherently
// per band with interferences). Any thread: each cabinet locks
// itself.
namespace MappedLevel
{
// The neighbours of a mapping frequency whose dB levels are averaged.
constexpr double BandFactor = 1.1;

struct Signal
{
    // Hz; not above 0 (or NaN) is a broadband code: -1 pink noise, -2 IEC.
    double frequency = 1000.0;
    // Linear drive, 10^(signal level in dBu / 20).
    double amplitude = 1.0;
    // Complex (coherent) sum when true, energy sum otherwise.
    bool interferences = false;
    // Broadband weighting: 0 linear, 1 A, 2 C.
    int weighting = 0;
};

// One band's sum p over the cabinets: complex pressure (Pa) with
// interferences, else (sum of |p|^2, 0).
Complex SumAtFrequency(const QList<QSharedPointer<Loudspeaker>>& cabinets, const Point& point, double frequency,
    double amplitude, bool interferences);
// Mapped level: the mean of the dB levels at f / 1.1, f and 1.1 f, or the
// weighted broadband level; minus infinity with nothing to sum.
double Level(const QList<QSharedPointer<Loudspeaker>>& cabinets, const Point& point, const Signal& signal);
// Level for count points at once, levels[i] for points[i], equal to Level
// to the last bits: complex, energy and broadband sums run through the
// group's block kernels, which lock each cabinet once per block.
void Levels(const QList<QSharedPointer<Loudspeaker>>& cabinets, const Point* points, int count, const Signal& signal,
    double* levels);
// dB SPL of a complex pressure, or of an energy sum (Pa^2) in its real
// part when energy is true.
double PressureLevel(const Complex& value, bool energy);
} // namespace MappedLevel
