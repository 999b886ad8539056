/*
 * Builds a fourth-order crossover branch by squaring the complex response of one second-order
 * section.
 */
#include "AnalogFilter.h"

#include "Devices/Data/FrequencyVector.h"

Complex AnalogFilter::LinkwitzRiley4(double frequency, double crossover, bool highPass)
{
    const Complex branch =
        EvaluateFilterSection(frequency, highPass ? FilterHighPass2 : FilterLowPass2, crossover, ButterworthQ, 0.0);
    // Squaring equals two sections in series: 0.707 at the crossover becomes 0.5, or -6 dB.
    return branch * branch;
}
