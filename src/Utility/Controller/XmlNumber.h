#pragma once

#include "Utility/Data/Point.h"

#include <QString>
#include <QStringList>

#include <limits>
#include <optional>

class QDomElement;

// The numbers of every XML reader: one attribute read as a finite number
// within the bounds that the receiving setter accepts, so that what a file
// holds can always be saved and opened again. A missing or empty attribute
// gives the fallback without a word; a text that is no number, a value
// that is not finite (nan, inf, an overflowing exponent) and a value
// outside the bounds give the fallback, or the nearer bound where the
// setter clamps, with a warning that names the attribute and its element.
namespace XmlNumber
{

struct Bounds
{
    double minimum = std::numeric_limits<double>::lowest();
    double maximum = std::numeric_limits<double>::max();
    // true where the setter moves a value outside to the nearer bound;
    // false where it refuses the value (the fallback is taken).
    bool clamped = false;
    // false where the minimum itself is refused (a refusing lower bound).
    bool minimumIncluded = true;
};

// Bounds whose values outside are moved to the nearer bound.
inline Bounds Clamped(double minimum, double maximum = std::numeric_limits<double>::max())
{
    return Bounds{minimum, maximum, true};
}

// Bounds whose values outside are refused.
inline Bounds Within(double minimum, double maximum = std::numeric_limits<double>::max())
{
    return Bounds{minimum, maximum, false};
}

// Above zero, for quantities such as a temperature in kelvin or a
// frequency.
inline Bounds Positive()
{
    return Bounds{0.0, std::numeric_limits<double>::max(), false, false};
}

// refused, where given, tells whether the attribute held a text that was
// not taken as it stands (replaced by the fallback or moved to a bound).
double Decimal(const QDomElement& element, const QString& name, double fallback, const Bounds& bounds = {},
    bool* refused = nullptr);

// The same, for a reader that tells the user what it replaced: a value not
// taken as it stands is appended to repairs as a sentence that names the
// attribute, its element, owner (such as: the venue element "Floor"),
// what it held and the value used instead.
double Decimal(const QDomElement& element, const QString& name, double fallback, const Bounds& bounds,
    const QString& owner, QStringList& repairs);

// A whole number in decimal; values outside minimum to maximum (both
// included) are refused.
int Integer(const QDomElement& element, const QString& name, int fallback,
    int minimum = std::numeric_limits<int>::min(), int maximum = std::numeric_limits<int>::max());

// The same for an attribute whose absence changes nothing: no value for a
// missing attribute, nor for a refused one (with the warning).
std::optional<int> OptionalInteger(const QDomElement& element, const QString& name, int minimum, int maximum);

// The attributes "x", "y" and "z" of element as a point, each read as
// Decimal.
Point Coordinates(const QDomElement& element, double fallback = 0.0, const Bounds& bounds = {});

} // namespace XmlNumber
