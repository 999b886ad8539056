#pragma once

#include "Utility/Data/HiddenPaths_Interface.h"

#include <memory>

// The project's air as one calculation reads it: a copy of the project
// settings taken on the GUI thread when the calculation starts. The
// settings are written on the GUI thread (an edit, an open, a failed
// open's restore) without knowing which calculations are running; a
// calculation that reads its own copy needs no lock and sees one state
// from its first value to its last.
struct CalculationAir
{
    // The settings object the copy was taken of; null for no settings.
    const void* source = nullptr;
    bool airAbsorption = false;
    // Kelvin.
    double temperature = 0.0;
    // Percent.
    double humidity = 0.0;
    // m/s.
    double speedOfSound = 0.0;
    // What hides a path in the venue, copied with the air by a calculation
    // that tests many paths (the maps): its threads then never read the
    // live venue's planes. Null: the venue's own copy is asked.
    std::shared_ptr<const HiddenPaths_Interface> hiddenPaths;
};

// Gives the calculation running on this thread its copy of the air, for
// the scope's life; the scope before it (or none) comes back at its end.
// PoolTasks and the map's pool threads hand the copy of the thread that
// starts them on to their tasks.
class CalculationAirScope
{
public:
    explicit CalculationAirScope(const CalculationAir& air) : m_air(air), m_previous(s_current) { s_current = &m_air; }
    ~CalculationAirScope() { s_current = m_previous; }
    CalculationAirScope(const CalculationAirScope&) = delete;
    CalculationAirScope& operator=(const CalculationAirScope&) = delete;

    // The copy of this thread's calculation; null outside every scope.
    static const CalculationAir* Current() { return s_current; }
    // Current()'s copy, or no settings outside every scope: what a task
    // started from this thread takes along.
    static CalculationAir Inherited() { return s_current ? *s_current : CalculationAir(); }

private:
    static inline thread_local const CalculationAir* s_current = nullptr;
    CalculationAir m_air;
    const CalculationAir* m_previous = nullptr;
};
