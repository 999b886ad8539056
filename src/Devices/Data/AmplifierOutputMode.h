#pragma once

namespace Trevalo
{

// How an amplifier drives its output channel pairs. A two-channel model
// uses 0 to 2 for its one pair; the four-channel models carry the modes of
// both pairs (A/B, C/D) in one value. -1 stands for no preference.
enum AmplifierOutputMode : int
{
    OutputModeNone = -1,
    OutputModeDualChannel = 0,
    OutputModeMixTopSub = 1,
    OutputMode2WayActive = 2,
    OutputModeDualMix = 3,
    OutputModeDual2Way = 4,
    OutputModeMixMix = 5,
    OutputMode2WayMix = 6,
    OutputModeMix2Way = 7,
    OutputMode2Way2Way = 8,

    AmplifierOutputModeDualChannel = OutputModeDualChannel,
    AmplifierOutputModeMixTopSub = OutputModeMixTopSub,
    AmplifierOutputModeTwoWayActive = OutputMode2WayActive
};

} // namespace Trevalo
