#pragma once

#include "Utility/Data/Complex.h"

// Crossover branches of the acoustic models, built from the analogue filter
// sections of the controller-setup filter lists (EvaluateFilterSection), so
// that the generator's curves follow the same formulas as the setup reader.
class AnalogFilter
{
public:
    // Fourth-order Linkwitz-Riley crossover branch (two Butterworth second
    // order sections): low and high branch sum to an all-pass of magnitude 1.
    static Complex LinkwitzRiley4(double frequency, double crossover, bool highPass);

    static constexpr double ButterworthQ = 0.70710678118654752;
};
