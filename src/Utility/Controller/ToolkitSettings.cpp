#include "Utility/Controller/ToolkitSettings.h"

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
