#pragma once

// A uniformly driven straight line segment of length L: D = sin(x)/x with
// x = k·L/2·u, u the direction cosine along the segment. Nulls lie where
// k·L/2·u is a multiple of pi, that is at u = n·lambda/L.
class LineSegmentRadiator
{
public:
    static double Directivity(double kHalfLength, double directionCosine);
    // sin(x)/x with its limit 1 at x = 0.
    static double Sinc(double x);
    // x at which |sin(x)/x| has fallen to 0.5 (-6 dB).
    static constexpr double HalfAmplitudeArgument = 1.8954942670339809;
};
