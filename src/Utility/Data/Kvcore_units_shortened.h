#pragma once

#include <QMetaType>

// The unit in which temperatures are shown and typed. The model always
// keeps kelvin. The underlying type is fixed so that -1 ("no temperature
// unit", passed by the length and weight helpers) is a valid value.
enum UnitTemperature : int
{
    Kelvin = 0,
    Celsius = 1,
    Fahrenheit = 2
};

Q_DECLARE_METATYPE(UnitTemperature)
