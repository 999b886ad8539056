/*
 * Multiplies a shadowing magnitude by a path delay, both starting from no effect at 90°, so the
 * weight has no jump there.
 */
#include "RearRadiation.h"

#include <cmath>

double RearRadiation::RearLevel(double frequency, double baffleWidth)
{
    // Without a width there is no shadowing, and the division below is avoided.
    if (baffleWidth <= 0.0)
        return 1.0;
    const double fb = BaffleStepConstant / baffleWidth;
    return 1.0 / std::sqrt(1.0 + (frequency / fb) * (frequency / fb));
}

Complex RearRadiation::Weight(double frequency, double theta, double baffleWidth, double depth, double c)
{
    if (theta <= M_PI * 0.5)
        return Complex(1.0, 0.0);
    const double past = theta - M_PI * 0.5; // 0 at the side, pi/2 straight behind
    const double rear = RearLevel(frequency, baffleWidth);
    // At theta = 135° blend is 0.5, so a rear level of 0.2 gives magnitude 0.6 and half the depth
    // as extra path.
    const double blend = std::cos(past) * std::cos(past);
    const double magnitude = rear + (1.0 - rear) * blend;
    const double extraPath = depth * past / (M_PI * 0.5);
    return Complex::fromPolar(magnitude, -2.0 * M_PI * frequency * extraPath / c);
}
