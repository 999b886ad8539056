#pragma once

#include "AcousticModel.h"

#include "Utility/Data/Complex.h"

// The far-field pressure of one source point: the sum of its radiators,
// each with its own directivity model, crossover branch, rear fall-off and
// path difference from its position, and for a cardioid cabinet the
// gradient-pair factor.
//
// Directions: theta off the main axis (0 on axis, pi straight behind),
// azimuth about the axis (0 and pi the two horizontal sides, pi/2 up); both
// in radians.
class SourceModel
{
public:
    explicit SourceModel(const AcousticModel& model);

    Complex Pressure(double frequency, double theta, double azimuth) const;
    // Pressure relative to the on-axis pressure at the same frequency.
    Complex Directivity(double frequency, double theta, double azimuth) const;
    Complex OnAxis(double frequency) const { return Pressure(frequency, 0.0, 0.0); }

    // The balloon symmetry mode the layout allows: 3 mirrored left-right
    // and up-down, 2 left-right only, 1 up-down only, 4 rotationally
    // symmetric, 0 none.
    int SymmetryMode() const;

    const AcousticModel& GetModel() const { return m_model; }

private:
    bool IsMirrored(bool acrossWidth) const;

    AcousticModel m_model;
};
