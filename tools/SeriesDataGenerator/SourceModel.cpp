/*
 * Adds up the radiators as complex pressures, so that path differences and crossover phase
 * interfere as the direction changes. The constructor first evens out the gains within each band,
 * and all later calls work on that adjusted copy of the model. Pressure does the summing;
 * Directivity divides it by the on-axis value, and SymmetryMode looks only at the layout to tell
 * which directions repeat.
 */
#include "SourceModel.h"

#include "AnalogFilter.h"
#include "GradientPairRadiator.h"
#include "PistonRadiator.h"
#include "RearRadiation.h"
#include "RectangularApertureRadiator.h"

#include <cmath>

SourceModel::SourceModel(const AcousticModel& model) : m_model(model)
{
    // Each band is level-matched as a crossover would be: its radiators
    // together give 1 on axis, so that a pair of woofers does not stand
    // 6 dB above the single high-frequency driver.
    for (Radiator& radiator : m_model.radiators)
    {
        // The sum reads the untouched parameter, not the copy being changed, or later radiators
        // would see gains already lowered. Two woofers at 0 dB sum to 2, so each drops by 6.02 dB
        // and together they give 1.
        double bandSum = 0.0;
        for (const Radiator& other : model.radiators)
            if (other.band == radiator.band)
                bandSum += std::pow(10.0, other.gainDb / 20.0);
        radiator.gainDb -= 20.0 * std::log10(bandSum);
    }
}

Complex SourceModel::Pressure(double frequency, double theta, double azimuth) const
{
    const double c = AcousticModel::SpeedOfSound;
    const double k = 2.0 * M_PI * frequency / c;
    // Unit vector towards the listener: x along the main axis, y towards azimuth 0, z towards
    // azimuth pi/2.
    const double ux = std::cos(theta);
    const double uy = std::sin(theta) * std::cos(azimuth);
    const double uz = std::sin(theta) * std::sin(azimuth);
    const Complex rear = RearRadiation::Weight(frequency, theta, m_model.baffleWidth, m_model.depth, c);

    Complex sum(0.0, 0.0);
    for (const Radiator& radiator : m_model.radiators)
    {
        double directivity = 1.0;
        if (radiator.kind == Radiator::Kind::Piston)
        {
            // The piston model takes wave number times radius, hence half the diameter.
            directivity = PistonRadiator::Directivity(k * radiator.diameter * 0.5, theta);
        }
        else
        {
            // The effective size depends on the wave number and the nominal angle, so it has to be
            // worked out anew for each frequency.
            const double width =
                RectangularApertureRadiator::EffectiveSize(k, m_model.nominalHorizontal, radiator.width);
            const double height =
                RectangularApertureRadiator::EffectiveSize(k, m_model.nominalVertical, radiator.height);
            directivity = RectangularApertureRadiator::Directivity(k, width, height, uy, uz);
        }
        // Stays 1 for a full-range radiator or when no crossover frequency is set.
        Complex branch(1.0, 0.0);
        if (m_model.crossover > 0.0 && radiator.band != Radiator::Band::Full)
            branch = AnalogFilter::LinkwitzRiley4(frequency, m_model.crossover, radiator.band == Radiator::Band::High);
        // A source nearer to the listener along u arrives earlier: phase lead.
        const double path = radiator.x * ux + radiator.y * uy + radiator.z * uz;
        // A path lead of a quarter wavelength turns the phase by pi/2.
        const Complex delay = Complex::fromPolar(std::pow(10.0, radiator.gainDb / 20.0), k * path);
        sum += branch * delay * directivity;
    }
    // Rear fall-off and the cardioid factor do not depend on the single radiator, so they multiply
    // the finished sum. They act on axis too, where Directivity divides them out again.
    sum *= rear;
    if (m_model.cardioid)
        sum *= GradientPairRadiator::Factor(
            k, m_model.cardioidSpacing, m_model.cardioidRearGain, theta, m_model.cardioidDelayRatio);
    return sum;
}

Complex SourceModel::Directivity(double frequency, double theta, double azimuth) const
{
    const Complex axis = OnAxis(frequency);
    // With a null on axis there is no usable reference, so the result is 0 instead of a division
    // by almost nothing.
    if (axis.abs() < 1e-12)
        return Complex(0.0, 0.0);
    return Pressure(frequency, theta, azimuth) / axis;
}

// Every radiator needs an equal one at its mirrored position: y = 0.2 needs one at y = -0.2 when
// mirroring across the width. One lying on the mirror plane is its own partner.
bool SourceModel::IsMirrored(bool acrossWidth) const
{
    auto same = [](double a, double b) { return std::fabs(a - b) < 1e-9; };
    for (const Radiator& radiator : m_model.radiators)
    {
        const double mirroredY = acrossWidth ? -radiator.y : radiator.y;
        const double mirroredZ = acrossWidth ? radiator.z : -radiator.z;
        bool found = false;
        for (const Radiator& other : m_model.radiators)
        {
            if (other.kind == radiator.kind && other.band == radiator.band && same(other.diameter, radiator.diameter)
                && same(other.width, radiator.width) && same(other.height, radiator.height) && same(other.x, radiator.x)
                && same(other.y, mirroredY) && same(other.z, mirroredZ) && same(other.gainDb, radiator.gainDb))
            {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

int SourceModel::SymmetryMode() const
{
    // Tested first because centred pistons also pass both mirror tests and would otherwise end as
    // mode 3. An offset in x is allowed, since it lies along the axis of rotation.
    bool rotational = true;
    for (const Radiator& radiator : m_model.radiators)
    {
        if (radiator.kind != Radiator::Kind::Piston || std::fabs(radiator.y) > 1e-9 || std::fabs(radiator.z) > 1e-9)
            rotational = false;
    }
    if (rotational)
        return 4;
    const bool leftRight = IsMirrored(true);
    const bool upDown = IsMirrored(false);
    if (leftRight && upDown)
        return 3;
    if (leftRight)
        return 2;
    if (upDown)
        return 1;
    return 0;
}
