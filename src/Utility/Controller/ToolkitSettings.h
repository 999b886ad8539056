#pragma once

#include "Utility/Controller/Units.h"
#include "Utility/Data/Kvcore_units_shortened.h"

#include <functional>
#include <type_traits>

class ApplicationExtended_Interface;
class QObject;

// What the widget toolkit (src/Utility/UI/) takes from the program that
// hosts it: the look, the display units, the wheel preference, and who shows
// its message boxes. The toolkit sits below the application and reads them
// here; the application hands over its own at start. Without any the toolkit
// draws by day, shows metric units and Celsius, leaves combo boxes to the
// keys and shows no message box.
//
// Every view below the main window reads the look and the units here, when
// it draws or formats; one that keeps either hears its change through
// HearLook or HearUnits, the one connection to the two sources.
class ToolkitSettings
{
public:
    virtual ~ToolkitSettings() = default;

    virtual bool IsDayMode() const = 0;
    virtual bool SpinComboBoxesByWheel() const = 0;
    virtual Units::MeasuringUnits GetMeasuringUnits() const = 0;
    virtual UnitTemperature GetTemperatureUnit() const = 0;
    // The object whose DayModeChanged(bool) tells a change of look; may be null.
    virtual QObject* GetLookSource() const = 0;
    // The object whose MeasuringUnitsChanged() tells a change of the units;
    // may be null.
    virtual QObject* GetUnitsSource() const = 0;
    // Shows the message boxes of a widget that was handed no application;
    // may be null.
    virtual ApplicationExtended_Interface* GetApplication() const = 0;

    // The settings in force: the last set, else the defaults above.
    static const ToolkitSettings& Current();
    // Null goes back to the defaults. The caller keeps the settings alive
    // while they are in force.
    static void Set(const ToolkitSettings* settings);

    // Calls heard(dayMode) on every change of the look of the settings in
    // force now, for as long as receiver lives; nothing without a look
    // source. Each call adds one more hearing.
    static void HearLook(QObject* receiver, std::function<void(bool)> heard);
    template <typename Receiver, typename Member,
        typename = std::enable_if_t<std::is_member_function_pointer_v<Member>>>
    static void HearLook(Receiver* receiver, Member member)
    {
        HearLook(static_cast<QObject*>(receiver), [receiver, member](bool dayMode) { (receiver->*member)(dayMode); });
    }
    // Calls heard() on every change of the units, as HearLook.
    static void HearUnits(QObject* receiver, std::function<void()> heard);
    template <typename Receiver, typename Member,
        typename = std::enable_if_t<std::is_member_function_pointer_v<Member>>>
    static void HearUnits(Receiver* receiver, Member member)
    {
        HearUnits(static_cast<QObject*>(receiver), [receiver, member]() { (receiver->*member)(); });
    }
};
