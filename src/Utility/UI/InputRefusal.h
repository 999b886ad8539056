#pragma once

#include "Utility/Controller/NameRule.h"
#include "Utility/Controller/Units.h"

#include <QString>

#include <functional>

class ApplicationExtended_Interface;

// How a field tells the user about an entry it did not take as typed: a
// warning through the application's message box when nothing was changed,
// an information when the model took another value (its limit). Call it
// once the field shows the kept or taken value again, so that the focus
// the box takes finds no refused text left to finish editing again. The
// application null: the registered one.
namespace InputRefusal
{

void Tell(ApplicationExtended_Interface* application, const QString& title, const QString& why);
void TellTaken(ApplicationExtended_Interface* application, const QString& title, const QString& what);

// What limited a value the model took in place of the typed one.
enum class Limit
{
    FieldRange,
    VenueBounds,
};

// How a field shows a value of the model: its unit, decimals and
// measuring system.
using ValueText = std::function<QString(double)>;

// Call once the field shows the model's value again after a typed value
// was handed on: tells the user when that is another value than the one
// typed (the model limited it, or took an angle of more than one turn
// modulo 360), with the value it took. typed is the value read from the
// user's text in the model's unit (an angle as typed, not yet wrapped); it
// is compared as the field shows values. An angle within one turn shown
// as the same direction tells nothing. True when it told.
bool TellIfTakenOtherwise(ApplicationExtended_Interface* application, double typed, const QString& shown,
    const ValueText& asShown, bool angle, Limit limit = Limit::FieldRange);
// The same for a field that shows FormatMeasuringValueWithUnit's text with
// that precision; an unreadable typed or shown text (a mark of no value)
// tells nothing.
bool TellIfTakenOtherwise(ApplicationExtended_Interface* application, const QString& typed, const QString& shown,
    Units::Unit unit, Units::MeasuringUnits units, int precision, Limit limit = Limit::FieldRange);
// What that call would tell, for a field that tells more in the same box:
// empty when it would tell nothing.
QString TakenOtherwiseText(const QString& typed, const QString& shown, Units::Unit unit, Units::MeasuringUnits units,
    int precision, Limit limit = Limit::FieldRange);

// The name rule on a typed name: true when the name may be taken, else
// false after the user was told why.
bool AcceptName(ApplicationExtended_Interface* application, const QString& title, const QString& name,
    int maximumLength = NameRule::MaximumLength, NameRule::Empty empty = NameRule::Empty::Refused);

} // namespace InputRefusal
