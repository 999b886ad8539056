/*
 * Derives a cabinet's on-axis response and its drive limits from a private copy of its acoustic
 * model. The methods are independent and need no order of calls: Shape gives the form over
 * frequency, PassbandPressurePerVolt its scale.
 */
#include "BandPassModel.h"

#include "AnalogFilter.h"

#include "Devices/Data/FrequencyVector.h"

#include <algorithm>
#include <cmath>

BandPassModel::BandPassModel(const AcousticModel& model) : m_model(model) {}

Complex BandPassModel::Shape(double frequency) const
{
    Complex shape(1.0, 0.0);
    // A tuning of 0 or less leaves the high-pass out, as an upperLimit of 0 or less does the
    // low-pass.
    if (m_model.tuning > 0.0)
    {
        if (m_model.vented)
        {
            // Fourth-order Butterworth: two sections with Q 0.541 and 1.307.
            shape *= EvaluateFilterSection(frequency, FilterHighPass2, m_model.tuning, 0.54119610014619698, 0.0);
            shape *= EvaluateFilterSection(frequency, FilterHighPass2, m_model.tuning, 1.3065629648763766, 0.0);
        }
        else
        {
            shape *= EvaluateFilterSection(frequency, FilterHighPass2, m_model.tuning, AnalogFilter::ButterworthQ, 0.0);
        }
    }
    if (m_model.upperLimit > 0.0)
        shape *= EvaluateFilterSection(frequency, FilterLowPass2, m_model.upperLimit, AnalogFilter::ButterworthQ, 0.0);
    return shape;
}

double BandPassModel::PassbandPressurePerVolt() const
{
    // Refers the sensitivity to 1 V: 2.83 V is 9.04 dB, so 100 dB becomes 90.96 dB, about 0.71 Pa.
    const double levelPerVolt = m_model.sensitivity - 20.0 * std::log10(RatedDriveVoltage);
    return ReferencePressure * std::pow(10.0, levelPerVolt / 20.0);
}

double BandPassModel::MaxPeakVoltage(double frequency) const
{
    const double levelPerVolt = m_model.sensitivity - 20.0 * std::log10(RatedDriveVoltage);
    const double passband = std::pow(10.0, (m_model.maxSpl - levelPerVolt) / 20.0);
    double excursion = 1.0;
    if (m_model.tuning > 0.0 && frequency > 0.0)
    {
        // At half the tuning frequency ratio is 2 and the factor 1/sqrt(17) = 0.24; at tuning it
        // is 0.71.
        const double ratio = m_model.tuning / frequency;
        excursion = 1.0 / std::sqrt(1.0 + ratio * ratio * ratio * ratio);
    }
    return std::max(1.0, passband * excursion);
}

double BandPassModel::ThermalLimitVoltage() const
{
    return std::sqrt(m_model.powerRating * m_model.impedance);
}
