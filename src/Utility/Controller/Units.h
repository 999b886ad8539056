#pragma once

#include <QMetaType>

namespace Units
{

// The kind of quantity a shown or typed value is. Model units: metre for
// Length, ShortLength and MappingResolution, degree, kilogram, hertz,
// decibel, second, kelvin, percent for Humidity.
enum Unit : int
{
    Length = 0,
    ShortLength = 1,
    Angle = 2,
    Weight = 3,
    Frequency = 4,
    Level = 5,
    Time = 6,
    Temperature = 7,
    Humidity = 8,
    MappingResolution = 9,
    Unitless = 10
};

enum MeasuringUnits : int
{
    Metric = 0,
    Imperial = 1
};

// A length typed in the measuring system, in metres: feet are converted
// (0.3048 m each), metric values pass unchanged.
inline double ConvertToMeterWhenImperialIsActive(double value, MeasuringUnits units)
{
    constexpr double metresPerFoot = 0.3048;
    return units == Imperial ? value * metresPerFoot : value;
}

} // namespace Units

Q_DECLARE_METATYPE(Units::MeasuringUnits)
