#include "Application/Controller/ApplicationInstance.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Application/Controller/CommandLineManager.h"
#include "Application/Controller/Preferences.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Project/Data/ProjectSettings.h"

namespace
{
ApplicationExtended_Interface* application = nullptr;

QSharedPointer<ProjectSettings> CurrentProjectSettings()
{
    if (!application || !application->GetProject())
        return {};
    const QSharedPointer<ProjectServiceProvider_Interface> provider =
        application->GetProject()->GetProjectServiceProvider();
    return provider ? provider->GetProjectSettings() : QSharedPointer<ProjectSettings>();
}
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
    return application ? dynamic_cast<QObject*>(application->GetProject()) : nullptr;
}
} // namespace ApplicationInstance
