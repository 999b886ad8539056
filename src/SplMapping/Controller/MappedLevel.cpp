/*
 * Reduces one band sum to decibels, statelessly.
 */
#include "SplMapping/Controller/MappedLevel.h"

#include <cmath>

namespace
{
constexpr double ReferencePressure = 0.00002;
} // namespace

namespace MappedLevel
{
double PressureLevel(const Complex& value, bool energy)
{
    // Energy is squared pressure; abs prevents a NaN root.
    const double magnitude = energy ? std::sqrt(std::abs(value.real())) : value.abs();
    // Magnitude 0.02 gives 60 dB; zero gives minus infinity.
    return 20.0 * std::log10(magnitude / ReferencePressure);
}
} // namespace MappedLevel
