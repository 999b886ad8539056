/*
 * Keeps one file-local pointer to the running application and answers questions on day mode, wheel
 * use, batch mode and units through it. Each query follows that pointer to the preferences, the
 * command line manager or the open project's settings, and gives a fixed default where a link is
 * null. An adapter forwards the toolkit's virtual getters here, so both routes give the same
 * answers. Nothing is cached, so a newly set application counts from the next call.
 */
#include "Application/Controller/ApplicationInstance.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Application/Controller/CommandLineManager.h"
#include "Application/Controller/Preferences.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "Utility/Controller/ToolkitSettings.h"

namespace
{
// Not owned: Set replaces the pointer and deletes nothing.
ApplicationExtended_Interface* application = nullptr;

// Null when the application, its project or the provider is missing, so callers need a single test
// before choosing their default.
QSharedPointer<ProjectSettings> CurrentProjectSettings()
{
    if (!application || !application->GetProject())
        return {};
    const QSharedPointer<ProjectServiceProvider_Interface> provider =
        application->GetProject()->GetProjectServiceProvider();
    return provider ? provider->GetProjectSettings() : QSharedPointer<ProjectSettings>();
}

// The widget toolkit's settings as the application set here gives them.
class ApplicationToolkitSettings : public ToolkitSettings
{
public:
    bool IsDayMode() const override { return ApplicationInstance::IsDayMode(); }
    bool SpinComboBoxesByWheel() const override { return ApplicationInstance::SpinComboBoxesByWheel(); }
    Units::MeasuringUnits GetMeasuringUnits() const override { return ApplicationInstance::GetMeasuringUnits(); }
    UnitTemperature GetTemperatureUnit() const override { return ApplicationInstance::GetTemperatureUnit(); }
    QObject* GetLookSource() const override { return ApplicationInstance::GetPreferences(); }
    QObject* GetUnitsSource() const override { return ApplicationInstance::GetProjectObject(); }
    ApplicationExtended_Interface* GetApplication() const override { return application; }
};

// Static, because the toolkit is handed its address; it has no state of its own, so it serves
// whichever application is set.
const ApplicationToolkitSettings toolkitSettings;
} // namespace

namespace ApplicationInstance
{
ApplicationExtended_Interface* Get()
{
    return application;
}

void Set(ApplicationExtended_Interface* value)
{
    application = value;
    // Clearing withdraws the toolkit's settings only while they are still this object; settings
    // installed by other code stay in place.
    if (value)
        ToolkitSettings::Set(&toolkitSettings);
    else if (&ToolkitSettings::Current() == &toolkitSettings)
        ToolkitSettings::Set(nullptr);
}

Preferences* GetPreferences()
{
    return application ? application->GetPreferences() : nullptr;
}

bool IsDayMode()
{
    const Preferences* preferences = GetPreferences();
    return preferences ? preferences->IsDayMode() : true;
}

bool SpinComboBoxesByWheel()
{
    const Preferences* preferences = GetPreferences();
    // Without preferences the wheel leaves combo boxes alone.
    return preferences ? preferences->SpinComboBoxesByWheel() : false;
}

bool IsBatchMode()
{
    if (!application)
        return false;
    const QSharedPointer<CommandLineManager> commandLine = application->GetCommandLineManager();
    return commandLine && commandLine->IsCIActive();
}

Units::MeasuringUnits GetMeasuringUnits()
{
    const QSharedPointer<ProjectSettings> settings = CurrentProjectSettings();
    return settings ? settings->GetMeasuringUnits() : Units::Metric;
}

UnitTemperature GetTemperatureUnit()
{
    const QSharedPointer<ProjectSettings> settings = CurrentProjectSettings();
    return settings ? settings->GetTemperatureUnit() : Celsius;
}

QObject* GetProjectObject()
{
    // The interface is cast across to QObject at run time; a null project passes through the cast
    // as null.
    return application ? dynamic_cast<QObject*>(application->GetProject()) : nullptr;
}
} // namespace ApplicationInstance
