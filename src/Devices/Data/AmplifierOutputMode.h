#pragma once

namespace Trevalo
{

// How an amplifier drives its output channels; the four-channel models
// have per-pair combinations up to 8.
enum AmplifierOutputMode : int
{
    AmplifierOutputModeDualChannel = 0,
    AmplifierOutputModeMixTopSub = 1,
    AmplifierOutputModeTwoWayActive = 2
};

} // namespace Trevalo
