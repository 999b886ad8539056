#pragma once

#include "Utility/Controller/Units.h"

#include <QString>

#include <functional>

class ApplicationExtended_Interface;
class QLineEdit;
class QObject;
class QWidget;

// What the measurement tabs share: the reading of a typed value and the
// text of a stored one (two decimals, a blank before the unit), in the units
// in force (ToolkitSettings), read afresh at each use.
namespace MeasurementUnits
{
// The value in metres or degrees when the text holds a number; angles are
// wrapped into -180 to 180.
bool Parse(const ApplicationExtended_Interface* application, const QString& text, Units::Unit kind, double& value);
QString Format(const ApplicationExtended_Interface* application, double value, Units::Unit kind);

// What a typed reading is, and so the range it is kept in: a position
// across (x, y) or up (z) in the modelling space (x and y from -1800 to
// 1800 m, z from -50 to 150 m, as Point::ClipToBounds keeps elements), a
// distance or width from 0 to the space's width of 3600 m, or an angle
// (any direction within a turn; Parse wraps it).
enum class Reading
{
    Across,
    Up,
    Distance,
    Angle
};
// Takes the text typed into the field: a number, kept in the reading's
// range, is handed to take; show then lets the tab show its readings
// again, after which the user is told what was not taken as typed (text
// without a number, a limited value, an angle of more than one turn).
void TakeTyped(ApplicationExtended_Interface* application, const QLineEdit& field, Reading reading,
    const std::function<void(double)>& take, const std::function<void()>& show);
// Connects the application's venue and application resets to the slot.
void ConnectResets(ApplicationExtended_Interface* application, QObject* receiver, const char* slot);
// The box that says why a measurement gives no plane, over parent.
void ShowNoPlaneMessage(ApplicationExtended_Interface* application, const QString& title, const QString& text);
void InitResources();
} // namespace MeasurementUnits
