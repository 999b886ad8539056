#include "Mechanics/Data/RiggingJson.h"

#include <cmath>

namespace RiggingJson
{

double Number(const QVariant& value)
{
    double number = 0.0;
    switch (static_cast<QMetaType::Type>(value.userType()))
    {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        number = value.toDouble();
        break;
    case QMetaType::QString:
    {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            number = 0.0;
        break;
    }
    default:
        break;
    }
    // "nan" and "inf" parse as numbers, and a NaN would pass every later
    // range check.
    return std::isfinite(number) ? number : 0.0;
}

double Metres(const QVariant& value)
{
    return Number(value) / 1000.0;
}

} // namespace RiggingJson
