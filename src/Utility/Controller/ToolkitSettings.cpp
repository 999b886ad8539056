/*
 * Keeps one process-wide pointer to the host's settings and falls back to a constant default
 * object while it is null. Listeners attach to the source of the settings in force at that moment,
 * so Set has to come first: a later Set does not move existing connections.
 */
#include "Utility/Controller/ToolkitSettings.h"

#include "Utility/Controller/ToolkitSettingsRelay.h"

namespace
{
class DefaultSettings : public ToolkitSettings
{
public:
    bool IsDayMode() const override { return true; }
    bool SpinComboBoxesByWheel() const override { return false; }
    Units::MeasuringUnits GetMeasuringUnits() const override { return Units::Metric; }
    UnitTemperature GetTemperatureUnit() const override { return Celsius; }
    QObject* GetLookSource() const override { return nullptr; }
    QObject* GetUnitsSource() const override { return nullptr; }
    ApplicationExtended_Interface* GetApplication() const override { return nullptr; }
};

const DefaultSettings defaults;
const ToolkitSettings* current = nullptr;
} // namespace

const ToolkitSettings& ToolkitSettings::Current()
{
    return current ? *current : defaults;
}

void ToolkitSettings::Set(const ToolkitSettings* settings)
{
    current = settings;
}

void ToolkitSettings::HearLook(QObject* receiver, std::function<void(bool)> heard)
{
    QObject* look = Current().GetLookSource();
    // Checked before the relay is made, since a relay without a receiver would have no parent to
    // delete it.
    if (!look || !receiver)
        return;
    auto* relay = new ToolkitSettingsRelay(receiver, std::move(heard), {});
    QObject::connect(look, SIGNAL(DayModeChanged(bool)), relay, SLOT(OnLook(bool)));
}

void ToolkitSettings::HearUnits(QObject* receiver, std::function<void()> heard)
{
    QObject* units = Current().GetUnitsSource();
    if (!units || !receiver)
        return;
    // The look function stays empty and would throw if called, so only OnUnits may be connected
    // here.
    auto* relay = new ToolkitSettingsRelay(receiver, {}, std::move(heard));
    QObject::connect(units, SIGNAL(MeasuringUnitsChanged()), relay, SLOT(OnUnits()));
}
