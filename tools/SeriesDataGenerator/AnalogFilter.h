#pragma once

#include "Utility/Data/Complex.h"

// The analogue filter sections of controller setups (types 0 to 15),
// evaluated at s = j·f/fp without a sample rate, so that the curves the
// generator derives from them match what the setup reader computes from the
// written filter lists.
class AnalogFilter
{
public:
    // Type numbering and formulas of the controller-setup filter lists;
    // gainDb is used by types 0 and 8 to 14. An unknown type gives 1.
    static Complex Section(double frequency, int type, double fp, double q, double gainDb);

    // Fourth-order Linkwitz-Riley crossover branch (two Butterworth second
    // order sections): low and high branch sum to an all-pass of magnitude 1.
    static Complex LinkwitzRiley4(double frequency, double crossover, bool highPass);

    static constexpr double ButterworthQ = 0.70710678118654752;
};
