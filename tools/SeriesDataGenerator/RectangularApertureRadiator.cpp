#include "RectangularApertureRadiator.h"

#include "LineSegmentRadiator.h"

#include <algorithm>
#include <cmath>

double RectangularApertureRadiator::EffectiveSize(double k, double beamwidthDegrees, double mouthSize)
{
    const double halfAngle = beamwidthDegrees * 0.5 * M_PI / 180.0;
    if (k <= 0.0 || halfAngle <= 0.0)
        return mouthSize;
    // A beamwidth of 180 degrees or more cannot be reached with a -6 dB
    // point: the aperture shrinks to a point source.
    if (halfAngle >= M_PI * 0.5)
        return 0.0;
    const double size = 2.0 * LineSegmentRadiator::HalfAmplitudeArgument / (k * std::sin(halfAngle));
    return std::min(size, mouthSize);
}

double RectangularApertureRadiator::Directivity(double k, double width, double height, double uy, double uz)
{
    return LineSegmentRadiator::Directivity(k * width * 0.5, uy)
        * LineSegmentRadiator::Directivity(k * height * 0.5, uz);
}
