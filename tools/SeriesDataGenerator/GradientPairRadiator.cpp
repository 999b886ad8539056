/*
 * Adds the inverted, delayed rear source to a front source of 1 as complex numbers.
 */
#include "GradientPairRadiator.h"

#include <cmath>

Complex GradientPairRadiator::Factor(double k, double spacing, double rearGain, double theta)
{
    const double phase = -k * spacing * (1.0 + std::cos(theta));
    return Complex(1.0, 0.0) - Complex::fromPolar(rearGain, phase);
}

Complex GradientPairRadiator::Factor(double k, double spacing, double rearGain, double theta, double delayRatio)
{
    // A delayRatio of 1 matches the overload above; 0.5 moves the deepest cancellation from 180°
    // to 120°.
    const double phase = -k * spacing * (delayRatio + std::cos(theta));
    return Complex(1.0, 0.0) - Complex::fromPolar(rearGain, phase);
}
