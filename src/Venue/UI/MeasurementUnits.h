#pragma once

#include "Utility/Controller/Units.h"

#include <QString>

class ApplicationExtended_Interface;
class QLineEdit;
class QObject;
class QWidget;

// What the measurement tabs share: the current project's unit system, read
// afresh at each use, the reading of a typed value and the text of a stored
// one (two decimals, a blank before the unit).
namespace MeasurementUnits
{
// Metric without a project.
Units::MeasuringUnits Of(const ApplicationExtended_Interface* application);
// The value in metres or degrees when the text holds a number; angles are
// wrapped into -180 to 180.
bool Parse(const ApplicationExtended_Interface* application, const QString& text, Units::Unit kind, double& value);
QString Format(const ApplicationExtended_Interface* application, double value, Units::Unit kind);
// Connects the current project's unit changes to the receiver's slot.
void ConnectUnitsChanged(const ApplicationExtended_Interface* application, QObject* receiver, const char* slot);
// Connects the application's venue and application resets to the slot.
void ConnectResets(ApplicationExtended_Interface* application, QObject* receiver, const char* slot);
// The box that says why a measurement gives no plane, over parent.
void ShowNoPlaneMessage(ApplicationExtended_Interface* application, const QString& title, const QString& text);
void InitResources();
} // namespace MeasurementUnits
