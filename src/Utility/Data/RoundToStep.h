#pragma once

#include <QtGlobal>

// value on the grid of step (> 0): halves away from zero, so that a grid
// reads alike on either side of zero.
inline double RoundToStep(double value, double step)
{
    const double inverse = 1.0 / step;
    const double scaled = value * inverse;
    const double q = scaled < 0.0 ? scaled - 0.5 : scaled + 0.5;
    return static_cast<qint32>(q) / inverse;
}
