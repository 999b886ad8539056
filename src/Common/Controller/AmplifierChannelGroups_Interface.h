#pragma once

#include <QList>
#include <QString>

class IoChannel;
class SourceGroup_Abstract;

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
    // The amplifier output channels of the group's cabinets, linked ones
    // included, without duplicates; the group is only compared, never
    // dereferenced by the caller.
    virtual QList<IoChannel*> GetAmplifierOutputChannelsOfGroup(const SourceGroup_Abstract* group) const = 0;
    // The group's name.
    virtual QString GetSourceGroupName(const SourceGroup_Abstract* group) const = 0;
};
