#include "Utility/UI/InputRefusal.h"

#include "Utility/Controller/ToolkitSettings.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Utility/Controller/StringHelpers.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace
{
void Show(ApplicationExtended_Interface* application, ApplicationExtended_Interface::MessageBoxIcon icon,
    const QString& title, const QString& text)
{
    if (!application)
        application = ToolkitSettings::Current().GetApplication();
    if (application)
        application->ShowMessageBox(
            icon, title, text, ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
}

// A value on the edge between two shown texts counts as either: a model
// value mapped through an element's frame may differ in its last bits.
bool ShowsValue(const QString& shown, double value, const InputRefusal::ValueText& asShown)
{
    const double nudge = 1e-9 * std::max(1.0, std::abs(value));
    for (const double candidate : {value, value - nudge, value + nudge})
        if (asShown(candidate) == shown)
            return true;
    return false;
}

QString Translated(const char* text)
{
    return QCoreApplication::translate("InputRefusal", text);
}
} // namespace

namespace InputRefusal
{

void Tell(ApplicationExtended_Interface* application, const QString& title, const QString& why)
{
    Show(application, ApplicationExtended_Interface::MessageBoxWarning, title, why);
}

void TellTaken(ApplicationExtended_Interface* application, const QString& title, const QString& what)
{
    Show(application, ApplicationExtended_Interface::MessageBoxInformation, title, what);
}

namespace
{
struct Taken
{
    QString title;
    QString text;
};

// The box's title and text for a typed value the field took otherwise;
// an empty text when it took it as typed.
Taken TakenOtherwise(double typed, const QString& shown, const ValueText& asShown, bool angle, Limit limit)
{
    constexpr double FullTurn = 360.0;
    if (!std::isfinite(typed) || ShowsValue(shown, typed, asShown))
        return {};
    if (angle)
    {
        // The same direction within (-180, 180], or at its ends.
        const double wrapped = typed - FullTurn * std::round(typed / FullTurn);
        for (const double direction : {wrapped, wrapped - FullTurn, wrapped + FullTurn})
        {
            if (!ShowsValue(shown, direction, asShown))
                continue;
            if (std::abs(typed) <= FullTurn)
                return {};
            return {Translated("Angle"),
                Translated("%1 is more than one full turn; %2, the same direction, was taken.")
                    .arg(asShown(typed), shown)};
        }
    }
    const bool venue = limit == Limit::VenueBounds;
    return {venue ? Translated("Venue bounds") : Translated("Value"),
        (venue ? Translated("%1 lies outside the venue's bounds; %2 was taken.")
               : Translated("%1 lies outside the range this field can take; %2 was taken."))
            .arg(asShown(typed), shown)};
}

Taken TakenOtherwise(const QString& typed, const QString& shown, Units::Unit unit, Units::MeasuringUnits units,
    int precision, Limit limit)
{
    bool typedRead = false;
    bool shownRead = false;
    const double value =
        StringHelpers::ParseMeasuringValue(typed.trimmed(), unit, units, &typedRead, /*allowFullCircle=*/true);
    // Only whether the field shows a value: a mark of none tells nothing.
    (void)StringHelpers::ParseMeasuringValue(shown.trimmed(), unit, units, &shownRead, /*allowFullCircle=*/true);
    if (!typedRead || !shownRead)
        return {};
    const ValueText asShown = [unit, units, precision](double v) {
        return StringHelpers::FormatMeasuringValueWithUnit(v, unit, units, precision, true);
    };
    return TakenOtherwise(value, shown, asShown, unit == Units::Angle, limit);
}

bool TellIf(ApplicationExtended_Interface* application, const Taken& taken)
{
    if (taken.text.isEmpty())
        return false;
    TellTaken(application, taken.title, taken.text);
    return true;
}
} // namespace

bool TellIfTakenOtherwise(ApplicationExtended_Interface* application, double typed, const QString& shown,
    const ValueText& asShown, bool angle, Limit limit)
{
    return TellIf(application, TakenOtherwise(typed, shown, asShown, angle, limit));
}

bool TellIfTakenOtherwise(ApplicationExtended_Interface* application, const QString& typed, const QString& shown,
    Units::Unit unit, Units::MeasuringUnits units, int precision, Limit limit)
{
    return TellIf(application, TakenOtherwise(typed, shown, unit, units, precision, limit));
}

QString TakenOtherwiseText(const QString& typed, const QString& shown, Units::Unit unit, Units::MeasuringUnits units,
    int precision, Limit limit)
{
    return TakenOtherwise(typed, shown, unit, units, precision, limit).text;
}

bool AcceptName(ApplicationExtended_Interface* application, const QString& title, const QString& name,
    int maximumLength, NameRule::Empty empty)
{
    const QString why = NameRule::Refusal(name, maximumLength, empty);
    if (why.isEmpty())
        return true;
    Tell(application, title, why);
    return false;
}

} // namespace InputRefusal
