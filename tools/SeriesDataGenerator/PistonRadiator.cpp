/*
 * Evaluates 2·J1(x)/x, with its series near 0 to avoid 0/0.
 */
#include "PistonRadiator.h"

#include <cmath>

double PistonRadiator::BesselRatio(double x)
{
    if (std::fabs(x) < 1e-6)
        return 1.0 - x * x / 8.0;
    // std::cyl_bessel_j needs a non-negative argument; the ratio is even, so the sign can go.
    return 2.0 * std::cyl_bessel_j(1.0, std::fabs(x)) / std::fabs(x);
}

double PistonRadiator::Directivity(double ka, double theta)
{
    return BesselRatio(ka * std::sin(theta));
}
