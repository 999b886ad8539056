#pragma once

// The airAbsorptionMode of the SPL kernel's calculations (SourcePoint and
// the cabinet's sums over its source points): whether the air's absorption
// is applied as the project's settings say, or on or off whatever they say.
// The kernel treats any other number as Off.
namespace AirAbsorptionMode
{
enum : int
{
    AsProject = -1,
    Off = 0,
    On = 1
};
} // namespace AirAbsorptionMode
