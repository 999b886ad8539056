#pragma once

#include "Utility/Data/Complex.h"

// The level (dB SPL re 20 uPa) that a map shows from the sums of its
// bands. Any thread.
namespace MappedLevel
{
// The neighbours of a mapping frequency whose dB levels are averaged.
constexpr double BandFactor = 1.1;

// dB SPL of a complex pressure, or of an energy sum (Pa^2) in its real
// part when energy is true.
double PressureLevel(const Complex& value, bool energy);
} // namespace MappedLevel
