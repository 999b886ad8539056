#pragma once

// Far-field directivity of a rigid circular piston in an infinite baffle,
// the model of a cone driver: D = 2·J1(x)/x with x = k·a·sin(theta).
// k: wave number in rad/m, a: radius in m, theta: angle off the piston axis
// in radians. D is real and 1 on axis; behind the baffle (theta > 90°) the
// same expression is taken with sin(theta), the rear fall-off belongs to
// RearRadiation.
class PistonRadiator
{
public:
    static double Directivity(double ka, double theta);
    // 2·J1(x)/x with its limit 1 at x = 0.
    static double BesselRatio(double x);
};
