#pragma once

#include "Utility/Controller/NameRule.h"
#include "Utility/Controller/Units.h"

#include <QString>

#include <functional>

class ApplicationExtended_Interface;
class QWidget;

// How a field tells the user about an entry it did not take as typed: a
// warning through the application's message box when nothing was changed,
// an information when the model took another value (its limit). Call it
// once the field shows the kept or taken value again, so that the focus
// the box takes finds no refused text left to finish editing again. The
// application null: the registered one.
namespace InputRefusal
{

// The name the user reads beside a field, found from the field itself:
// the label whose buddy it is, its label in a form, the caption before it
// in its layout's row (and its column's caption where the row holds
// several fields), or, for a table cell's editor, the title of the column
// shown over it (the table's own header or the header row above it); the
// field's accessible name else. Empty where none is found.
QString FieldName(const QWidget* field);
// The field's name, or fallback where it has none.
QString FieldName(const QWidget* field, const QString& fallback);

// The field a refusal is told under: the widget the user typed in (named
// as FieldName finds it), or the title of its column where a model refuses
// a table cell's value.
class Field
{
public:
    Field(const QWidget* widget) : m_widget(widget) {}
    Field(const QString& name) : m_name(name) {}
    // The field's name, or fallback where none is found.
    QString Name(const QString& fallback) const;

private:
    const QWidget* m_widget = nullptr;
    QString m_name;
};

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
// was handed on: tells the user, under the field's name, when that is another value than the one
// typed (the model limited it, or took an angle of more than one turn
// modulo 360), with the value it took. typed is the value read from the
// user's text in the model's unit (an angle as typed, not yet wrapped); it
// is compared as the field shows values. An angle within one turn shown
// as the same direction tells nothing. True when it told.
bool TellIfTakenOtherwise(ApplicationExtended_Interface* application, const Field& field, double typed,
    const QString& shown, const ValueText& asShown, bool angle, Limit limit = Limit::FieldRange);
// The same for a field that shows FormatMeasuringValueWithUnit's text with
// that precision; an unreadable typed or shown text (a mark of no value)
// tells nothing.
bool TellIfTakenOtherwise(ApplicationExtended_Interface* application, const Field& field, const QString& typed,
    const QString& shown, Units::Unit unit, Units::MeasuringUnits units, int precision,
    Limit limit = Limit::FieldRange);
// What that call would tell, for a field that tells more in the same box:
// empty when it would tell nothing.
QString TakenOtherwiseText(const QString& typed, const QString& shown, Units::Unit unit, Units::MeasuringUnits units,
    int precision, Limit limit = Limit::FieldRange);

// The name rule on a typed name: true when the name may be taken, else
// false after the user was told why.
bool AcceptName(ApplicationExtended_Interface* application, const QString& title, const QString& name,
    int maximumLength = NameRule::MaximumLength, NameRule::Empty empty = NameRule::Empty::Refused);

} // namespace InputRefusal
