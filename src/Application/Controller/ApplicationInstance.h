#pragma once

#include "Utility/Data/Kvcore_units_shortened.h"
#include "Utility/Controller/Units.h"

class ApplicationExtended_Interface;
class Preferences;
class QObject;

// The one application object as code without an interface pointer (the
// message-box entry, views) reaches it. The application sets it in its
// constructor and clears it in its destructor; tests set their fake. Setting
// it also hands the widget toolkit its settings (ToolkitSettings). Every
// accessor copes with no application being set.
namespace ApplicationInstance
{
ApplicationExtended_Interface* Get();
void Set(ApplicationExtended_Interface* application);

// Null without an application.
Preferences* GetPreferences();
// Day mode when no preferences exist.
bool IsDayMode();
bool SpinComboBoxesByWheel();
// True in the non-interactive mode: nothing may be shown then.
bool IsBatchMode();

// The open project's display units; metric and Celsius without a project.
Units::MeasuringUnits GetMeasuringUnits();
UnitTemperature GetTemperatureUnit();
// The open project as a QObject, for its MeasuringUnitsChanged() signal;
// null without a project.
QObject* GetProjectObject();
} // namespace ApplicationInstance
