#pragma once

#include "Utility/Data/Complex.h"

// A cardioid subwoofer as a gradient pair: a front source and a rear source
// spacing d behind it, driven inverted with gain g and delayed electrically
// by d/c, so that its sound and the front sound cancel towards the rear.
// Relative to the front source alone the pair radiates
// F = 1 − g·exp(−j·k·d·(1 + cos theta)); straight behind F = 1 − g, on axis
// 1 − g·exp(−j·2kd).
class GradientPairRadiator
{
public:
    static Complex Factor(double k, double spacing, double rearGain, double theta);
    // The same with the electrical delay a share of d/c:
    // F = 1 − g·exp(−j·k·d·(delayRatio + cos theta)).
    static Complex Factor(double k, double spacing, double rearGain, double theta, double delayRatio);
};
