/*
 * Reads and writes measured values for the measurement tabs. In TakeTyped an edit is parsed,
 * limited to its range, handed to the tab and shown again, and only then compared with the typed
 * text to tell the user of a difference.
 */
#include "Venue/UI/MeasurementUnits.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/Controller/ToolkitSettings.h"
#include "Utility/Data/WorldBounds.h"
#include "Utility/UI/DoubleSpinBox.h"
#include "Utility/UI/InputRefusal.h"

#include <QLineEdit>

#include <algorithm>

// Stands outside the namespace because Q_INIT_RESOURCE declares a function, which inside
// MeasurementUnits would be sought there and not be found by the linker.
static void InitVenueToolResources()
{
    Q_INIT_RESOURCE(venueTools);
}

namespace MeasurementUnits
{
bool Parse(const ApplicationExtended_Interface* application, const QString& text, Units::Unit kind, double& value)
{
    bool ok = false;
    const double parsed = StringHelpers::ParseMeasuringValue(
        text, kind, ToolkitSettings::Current().GetMeasuringUnits(), &ok, /*allowFullCircle=*/false);
    // A text that cannot be read leaves the caller's value as it was.
    if (ok)
        value = parsed;
    return ok;
}

QString Format(const ApplicationExtended_Interface* application, double value, Units::Unit kind)
{
    return StringHelpers::FormatMeasuringValueWithUnit(
        value, kind, ToolkitSettings::Current().GetMeasuringUnits(), 2, /*withSpace=*/true);
}

void TakeTyped(ApplicationExtended_Interface* application, const QLineEdit& field, Reading reading,
    const std::function<void(double)>& take, const std::function<void()>& show)
{
    const Units::Unit kind = reading == Reading::Angle ? Units::Angle : Units::Length;
    // Text and modified flag are taken before show runs, as refilling a line edit replaces the one
    // and clears the other.
    const QString typed = field.text();
    const bool edited = field.isModified();
    double value = 0.0;
    const bool read = Parse(application, typed.trimmed(), kind, value);
    if (read)
    {
        // In metres, 2000 across becomes 1800 and a distance of -3 becomes 0. Angles have no
        // branch, since Parse has wrapped them.
        if (reading == Reading::Across)
            value = std::clamp(value, -WorldBounds::WorldHalfWidth, WorldBounds::WorldHalfWidth);
        else if (reading == Reading::Up)
            value = std::clamp(value, WorldBounds::WorldBottom, WorldBounds::WorldTop);
        else if (reading == Reading::Distance)
            value = std::clamp(value, 0.0, WorldBounds::WorldWidth);
        take(value);
    }
    show();
    // Unreadable text is reported only if the user edited it; merely leaving such a field stays
    // silent.
    if (!read && edited)
        DoubleSpinBox::TellUnreadable(&field, typed, application);
    else if (read)
        InputRefusal::TellIfTakenOtherwise(
            application, &field, typed, field.text(), kind, ToolkitSettings::Current().GetMeasuringUnits(), 2);
}

void ConnectResets(ApplicationExtended_Interface* application, QObject* receiver, const char* slot)
{
    // Without an application or its signals nothing is connected.
    if (ApplicationSignals* heard = application ? application->GetSignals() : nullptr)
    {
        QObject::connect(heard, SIGNAL(VenueReset()), receiver, slot);
        QObject::connect(heard, SIGNAL(ApplicationReset()), receiver, slot);
    }
}

void ShowNoPlaneMessage(ApplicationExtended_Interface* application, const QString& title, const QString& text)
{
    if (application)
        application->ShowMessageBox(ApplicationExtended_Interface::MessageBoxWarning, title, text,
            ApplicationExtended_Interface::ButtonOk, ApplicationExtended_Interface::ButtonOk);
}

void InitResources()
{
    InitVenueToolResources();
}
} // namespace MeasurementUnits
