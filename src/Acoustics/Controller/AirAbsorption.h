#pragma once

// Atmospheric absorption of sound by the pure-tone formula of ISO 9613-1.
// Temperatures in kelvin, relative humidity in percent, frequencies in Hz,
// results in dB per metre. Pure functions: safe from any thread.
namespace AirAbsorption
{
// Ambient pressure relative to the reference pressure 101.325 kPa.
constexpr double DefaultPressureRatio = 0.999753269;
constexpr double ReferenceTemperature = 293.16;
constexpr double TriplePointTemperature = 273.16;

double Coefficient(double frequency, double temperatureKelvin, double relativeHumidityPercent,
    double pressureRatio = DefaultPressureRatio);

// The same value, remembered per thread for the last frequencies asked at
// the same conditions, so that an SPL map pays for the formula once per
// frequency and thread. No locks, no allocation.
double CachedCoefficient(double frequency, double temperatureKelvin, double relativeHumidityPercent);
} // namespace AirAbsorption
