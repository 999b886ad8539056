/*
 * Reads XML attributes as numbers along two paths, one for decimals and one for whole numbers,
 * which share the wording of their warning. Decimals go through one silent step that returns the
 * value with the refused text and its reason; the two Decimal overloads then report it, by a flag
 * or by a sentence for the user. Whole numbers are warned about inside their check, so its callers
 * pass in the consequence beforehand.
 */
#include "Utility/Controller/XmlNumber.h"

#include <QCoreApplication>
#include <QDomElement>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace
{

// The fewest digits that read back as the same double: 0.1 is shown as "0.1", without its binary
// rounding error.
QString Shortest(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString UsedInstead(const QString& replacement)
{
    return QStringLiteral("%1 is used instead").arg(replacement);
}

void Warn(const QDomElement& element, const QString& name, const QString& text, const QString& reason,
    const QString& consequence)
{
    qWarning("The attribute \"%s\" of the element \"%s\" holds \"%s\", %s; %s.", qUtf8Printable(name),
        qUtf8Printable(element.tagName()), qUtf8Printable(text), qUtf8Printable(reason), qUtf8Printable(consequence));
}

// The attribute as a whole number within minimum to maximum; nothing when
// it is missing, or refused (with the warning that ends in consequence).
std::optional<int> CheckedInteger(
    const QDomElement& element, const QString& name, int minimum, int maximum, const QString& consequence)
{
    const QString text = element.attribute(name);
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    // A number too large for int fails here as well, so "3000000000" is reported as no whole
    // number, not as above the maximum; so is "2.0".
    const int value = text.toInt(&ok);
    if (!ok)
    {
        Warn(element, name, text, QStringLiteral("which is no whole number"), consequence);
        return std::nullopt;
    }
    if (value >= minimum && value <= maximum)
        return value;
    const QString reason = value < minimum ? QStringLiteral("which is below %1").arg(minimum)
                                           : QStringLiteral("which is above %1").arg(maximum);
    Warn(element, name, text, reason, consequence);
    return std::nullopt;
}

// A decimal attribute as a reader takes it: the value, and for a text
// that was not taken as it stands that text and why.
struct Reading
{
    double value = 0.0;
    bool refused = false;
    QString text;
    QString reason;
};

Reading Read(const QDomElement& element, const QString& name, double fallback, const XmlNumber::Bounds& bounds)
{
    // Starts from the fallback, which is not itself checked against the bounds, so each early
    // return below already carries a usable value.
    Reading reading{fallback, false, element.attribute(name), QString()};
    if (reading.text.isEmpty())
        return reading;
    bool ok = false;
    const double value = reading.text.toDouble(&ok);
    // toDouble takes "nan" and "inf" as numbers and turns an overflowing
    // exponent into an infinity with ok false.
    if (!ok || !std::isfinite(value))
    {
        reading.refused = true;
        reading.reason = QStringLiteral("which is no finite number");
        return reading;
    }
    // With Positive(), "0" fails this test and gets the reason "which is not above 0".
    const bool aboveMinimum = bounds.minimumIncluded ? value >= bounds.minimum : value > bounds.minimum;
    if (aboveMinimum && value <= bounds.maximum)
    {
        reading.value = value;
        return reading;
    }
    reading.refused = true;
    // For "12" with a maximum of 10, clamped bounds give 10 and refusing ones the fallback.
    // std::clamp needs minimum not to exceed maximum.
    reading.value = bounds.clamped ? std::clamp(value, bounds.minimum, bounds.maximum) : fallback;
    if (aboveMinimum)
        reading.reason = QStringLiteral("which is above %1").arg(Shortest(bounds.maximum));
    else if (bounds.minimumIncluded)
        reading.reason = QStringLiteral("which is below %1").arg(Shortest(bounds.minimum));
    else
        reading.reason = QStringLiteral("which is not above %1").arg(Shortest(bounds.minimum));
    return reading;
}

} // namespace

namespace XmlNumber
{

double Decimal(const QDomElement& element, const QString& name, double fallback, const Bounds& bounds, bool* refused)
{
    const Reading reading = Read(element, name, fallback, bounds);
    // Written on success too, so the caller's flag need not be initialised.
    if (refused)
        *refused = reading.refused;
    if (reading.refused)
        Warn(element, name, reading.text, reading.reason, UsedInstead(Shortest(reading.value)));
    return reading.value;
}

double Decimal(const QDomElement& element, const QString& name, double fallback, const Bounds& bounds,
    const QString& owner, QStringList& repairs)
{
    const Reading reading = Read(element, name, fallback, bounds);
    if (!reading.refused)
        return reading.value;
    Warn(element, name, reading.text, reading.reason, UsedInstead(Shortest(reading.value)));
    // One arg call with all the texts fills the places in a single pass, so a "%1" inside the
    // attribute's text stays as it is.
    repairs.append(QCoreApplication::translate(
        "XmlNumber", "The attribute \"%1\" of the element \"%2\" of %3 holds \"%4\", %5; %6 is used instead.")
                       .arg(name, element.tagName(), owner, reading.text, reading.reason, Shortest(reading.value)));
    return reading.value;
}

int Integer(const QDomElement& element, const QString& name, int fallback, int minimum, int maximum)
{
    return CheckedInteger(element, name, minimum, maximum, UsedInstead(QString::number(fallback))).value_or(fallback);
}

std::optional<int> OptionalInteger(const QDomElement& element, const QString& name, int minimum, int maximum)
{
    return CheckedInteger(element, name, minimum, maximum, QStringLiteral("it is left out"));
}

Point Coordinates(const QDomElement& element, double fallback, const Bounds& bounds)
{
    // Each coordinate falls back on its own: "1", "abc", "3" gives (1, fallback, 3). The order of
    // the three reads, and so of their warnings, is not fixed.
    return Point(Decimal(element, QStringLiteral("x"), fallback, bounds),
        Decimal(element, QStringLiteral("y"), fallback, bounds),
        Decimal(element, QStringLiteral("z"), fallback, bounds));
}

} // namespace XmlNumber
