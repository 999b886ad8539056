#pragma once

#include <QString>

class IoChannel;

// What the patch naming needs of the source groups: network channels are
// named after the group whose cabinet the patched amplifier input feeds.
class AmplifierChannelGroups_Interface
{
public:
    virtual ~AmplifierChannelGroups_Interface() = default;

    // The name of the source group whose cabinet the amplifier output
    // channel drives; empty when none.
    virtual QString GetSourceGroupNameOfAmplifierChannel(IoChannel* amplifierOutput) const = 0;
    // True when the channel drives the center cabinet of a main array or a
    // SUB array; naming stops at that group.
    virtual bool IsArrayCenterChannel(IoChannel* amplifierOutput) const = 0;
};
