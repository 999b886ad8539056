#pragma once

// A wave-guided high-frequency source as a uniformly driven rectangular
// aperture (a line segment in each of its two axes): D = sinc(k·w/2·uy) ·
// sinc(k·h/2·uz), uy and uz the direction cosines across the width and the
// height. A constant-directivity waveguide holds its nominal angle by
// letting the radiating wavefront shrink with rising frequency, so the
// effective size is the one whose -6 dB beamwidth equals the nominal angle,
// but never larger than the mouth: below the frequency where the mouth
// becomes too small the beam widens, as a real horn's does.
class RectangularApertureRadiator
{
public:
    // Effective size in m for a full -6 dB beamwidth (degrees) at wave
    // number k (rad/m), limited to the mouth size in m.
    static double EffectiveSize(double k, double beamwidthDegrees, double mouthSize);
    static double Directivity(double k, double width, double height, double uy, double uz);
};
