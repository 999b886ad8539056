#pragma once

#include <QVariant>

// Value conversions of the rigging-file readers.
namespace RiggingJson
{

// A JSON number, or a string holding one; anything else, and a value that
// is not finite, gives 0.
double Number(const QVariant& value);
// A length in millimetres as metres, converted as Number.
double Metres(const QVariant& value);

} // namespace RiggingJson
