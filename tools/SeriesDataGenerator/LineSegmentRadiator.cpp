/*
 * Evaluates sin(x)/x, switching to its series near 0, where the division would become 0/0.
 */
#include "LineSegmentRadiator.h"

#include <cmath>

double LineSegmentRadiator::Sinc(double x)
{
    if (std::fabs(x) < 1e-6)
        return 1.0 - x * x / 6.0;
    return std::sin(x) / x;
}

double LineSegmentRadiator::Directivity(double kHalfLength, double directionCosine)
{
    return Sinc(kHalfLength * directionCosine);
}
