#pragma once

#include <QObject>

#include <functional>

// Hands a change the look or units source signals by name to a function:
// the sources are objects of the application, which the toolkit knows by
// their signals' names only. A child of the object that hears, so the
// hearing ends with it.
class ToolkitSettingsRelay : public QObject
{
    Q_OBJECT

public:
    ToolkitSettingsRelay(QObject* receiver, std::function<void(bool)> look, std::function<void()> units)
        : QObject(receiver), m_look(std::move(look)), m_units(std::move(units))
    {
    }

public slots:
    void OnLook(bool dayMode) { m_look(dayMode); }
    void OnUnits() { m_units(); }

private:
    std::function<void(bool)> m_look;
    std::function<void()> m_units;
};
