#pragma once

#include "Utility/Data/Complex.h"

// Weight of the radiation of a front-mounted source towards the rear of a
// closed or vented box. At low frequencies the box is small against the
// wavelength and the source radiates all round; above the baffle-step
// frequency fb = 115 Hz·m / baffle width the box shadows the rear, so the
// rear level falls as 1/sqrt(1 + (f/fb)²). The weight is 1 in front
// (theta up to 90°) and blends to that rear level with cos² of the angle
// past 90°; the wave that bends round the box runs up to the box depth
// further, which gives the phase lag.
class RearRadiation
{
public:
    static constexpr double BaffleStepConstant = 115.0; // Hz·m
    static double RearLevel(double frequency, double baffleWidth);
    // theta in radians, lengths in m, c in m/s.
    static Complex Weight(double frequency, double theta, double baffleWidth, double depth, double c);
};
