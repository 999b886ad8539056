#pragma once

#include "../support/FakeLoudspeakerDescriptor.h"

// A cabinet model with a settable outline, name, part number and type and
// no acoustic sources; everything else answers neutrally.
class FakeCabinetDescriptor : public TestSupport::FakeLoudspeakerDescriptor
{
    Q_OBJECT
    Q_INTERFACES(LoudspeakerDescriptor_Interface)

public:
    using FakeLoudspeakerDescriptor::FakeLoudspeakerDescriptor;
};
