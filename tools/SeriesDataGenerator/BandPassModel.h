#pragma once

#include "AcousticModel.h"

#include "Utility/Data/Complex.h"

// The on-axis electro-acoustic response of a cabinet as a band-pass: a
// Butterworth high-pass at the tuning frequency (fourth order for a vented
// box, second order for a closed one) and a second-order low-pass at the
// upper limit, scaled to the rated sensitivity. Also the peak drive the
// cabinet stands per frequency: the voltage of its maximum SPL in the
// passband, falling at 12 dB/octave below the tuning frequency where cone
// excursion limits.
class BandPassModel
{
public:
    explicit BandPassModel(const AcousticModel& model);

    // Normalised band-pass shape (1 in the passband), complex.
    Complex Shape(double frequency) const;
    // Pressure at 1 m in Pa per volt of drive in the passband.
    double PassbandPressurePerVolt() const;
    // Peak drive voltage the cabinet stands at the frequency (at least 1 V).
    double MaxPeakVoltage(double frequency) const;
    // RMS voltage of the long-term power rating: sqrt(P·Z).
    double ThermalLimitVoltage() const;

    static constexpr double ReferencePressure = 2e-5; // Pa
    static constexpr double RatedDriveVoltage = 2.83; // V, the "1 W at 8 ohm" drive

private:
    AcousticModel m_model;
};
