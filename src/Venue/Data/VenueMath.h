#pragma once

#include <cmath>

namespace VenueMath
{

// An angle in degrees reduced into [0, 360) with the floating-point
// remainder.
inline double Wrap360(double degrees)
{
    double reduced = std::fmod(degrees, 360.0);
    if (reduced < 0.0)
        reduced += 360.0;
    return reduced;
}

// An angle in degrees reduced into [-180, 180).
inline double Wrap180(double degrees)
{
    return Wrap360(degrees + 180.0) - 180.0;
}

} // namespace VenueMath
