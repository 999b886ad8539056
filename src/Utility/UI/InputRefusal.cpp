#include "Utility/UI/InputRefusal.h"

#include "Application/Controller/ApplicationInstance.h"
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
        application = ApplicationInstance::Get();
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

bool TellIfTakenOtherwise(ApplicationExtended_Interface* application, double typed, const QString& shown,
    const ValueText& asShown, bool angle, Limit limit)
{
    constexpr double FullTurn = 360.0;
    if (!std::isfinite(typed) || ShowsValue(shown, typed, asShown))
        return false;
    if (angle)
    {
        // The same direction within (-180, 180], or at its ends.
        const double wrapped = typed - FullTurn * std::round(typed / FullTurn);
        for (const double direction : {wrapped, wrapped - FullTurn, wrapped + FullTurn})
        {
            if (!ShowsValue(shown, direction, asShown))
                continue;
            if (std::abs(typed) <= FullTurn)
                return false;
            TellTaken(application, Translated("Angle"),
                Translated("%1 is more than one full turn; %2, the same direction, was taken.")
                    .arg(asShown(typed), shown));
            return true;
        }
    }
    const bool venue = limit == Limit::VenueBounds;
    TellTaken(application, venue ? Translated("Venue bounds") : Translated("Value"),
        (venue ? Translated("%1 lies outside the venue's bounds; %2 was taken.")
               : Translated("%1 lies outside the range this field can take; %2 was taken."))
            .arg(asShown(typed), shown));
    return true;
}

bool TellIfTakenOtherwise(ApplicationExtended_Interface* application, const QString& typed, const QString& shown,
    Units::Unit unit, Units::MeasuringUnits units, int precision, Limit limit)
{
    bool typedRead = false;
    bool shownRead = false;
    const double value =
        StringHelpers::ParseMeasuringValue(typed.trimmed(), unit, units, &typedRead, /*allowFullCircle=*/true);
    // Only whether the field shows a value: a mark of none tells nothing.
    (void)StringHelpers::ParseMeasuringValue(shown.trimmed(), unit, units, &shownRead, /*allowFullCircle=*/true);
    if (!typedRead || !shownRead)
        return false;
    const ValueText asShown = [unit, units, precision](double v) {
        return StringHelpers::FormatMeasuringValueWithUnit(v, unit, units, precision, true);
    };
    return TellIfTakenOtherwise(application, value, shown, asShown, unit == Units::Angle, limit);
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
