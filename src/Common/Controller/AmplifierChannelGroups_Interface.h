#pragma once

#include "Common/Controller/Common.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

class AmplifierOutputChannel;
class QObject;
class IoChannel;
class Loudspeaker;
class RemoteAddress;
class SourceGroup_Abstract;

// What the devices need of the source groups and their cabinets: the patch
// naming names network channels after the group whose cabinet the patched
// amplifier input feeds; the amplifiers hand channels to cabinets, count
// and check them, and configure and patch the groups' devices. Cabinets
// and groups are passed through these calls only; the devices never
// dereference them.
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

    // --- a cabinet's side of channel allocation ------------------------
    // Linked to a preceding cabinet, so sharing the channel of its chain's
    // head.
    virtual bool IsCabinetLinked(const Loudspeaker* cabinet) const = 0;
    virtual int GetCabinetSpeakerClass(const Loudspeaker* cabinet) const = 0;
    virtual int GetCabinetSpeakerId(const Loudspeaker* cabinet) const = 0;
    // A Trevalo::AmplifierOutputMode.
    virtual int GetCabinetDefaultOutputMode(const Loudspeaker* cabinet) const = 0;
    virtual quint64 GetCabinetUniqueId(const Loudspeaker* cabinet) const = 0;
    // The cabinet as the object of a finding.
    virtual QObject* GetCabinetObject(Loudspeaker* cabinet) const = 0;
    // The cabinets linked behind it, nearest first.
    virtual QList<Loudspeaker*> GetLinkedCabinets(const Loudspeaker* cabinet) const = 0;
    virtual AmplifierOutputChannel* GetCabinetAmplifierChannel(const Loudspeaker* cabinet) const = 0;
    virtual void SetCabinetAmplifierChannel(Loudspeaker* cabinet, AmplifierOutputChannel* channel) = 0;
    // The cabinet then asks for a channel of its own.
    virtual void UnlinkCabinet(Loudspeaker* cabinet) = 0;

    // --- counts, checks and configuration ------------------------------
    // The channels of the unlinked cabinets of every group of the kind, in
    // group and cabinet order (a main array followed by its partner's
    // cabinets; a SUB array's stacked cabinets included); a channel may
    // repeat.
    virtual QList<AmplifierOutputChannel*> GetCabinetChannelsOfGroupKind(Trevalo::SourceGroupType type) const = 0;
    // The cabinets on that channel, in group order.
    virtual QList<quint64> GetCabinetIdsOnChannel(AmplifierOutputChannel* channel) const = 0;
    // Every cabinet of every group, linked ones included, without the
    // unused-channels group.
    virtual QList<Loudspeaker*> GetAllCabinets() const = 0;
    // Whether the linked cabinet may stay linked to its source under the
    // maximum (not the recommended) link count.
    virtual bool CanCabinetStayLinked(const Loudspeaker* cabinet) const = 0;
    // The most cabinets one channel may drive.
    virtual int GetCabinetMaxLink(const Loudspeaker* cabinet) const = 0;
    // For every channel that drives a cabinet, the kind of the first group
    // found with it.
    virtual QHash<const IoChannel*, Trevalo::SourceGroupType> GetSourceGroupTypesOfAmplifierChannels() const = 0;
    // The kind of the group whose cabinets the channel drives
    // (SourceGroupUndefined for none), and in centreOnOtherChannel whether
    // that group has a centre cabinet driven by another channel.
    virtual Trevalo::SourceGroupType GetSourceGroupTypeOfAmplifierChannel(
        const IoChannel* amplifierOutput, bool* centreOnOtherChannel) const = 0;
    // Gives the group's cabinets channels, models and modes and its devices
    // remote ids; with consecutive and an address, numbering goes on from
    // the address, which then holds the next free one.
    virtual void ConfigureSourceGroupDevices(SourceGroup_Abstract* group, bool consecutive, RemoteAddress* address) = 0;
    // The amplifier output channels whose inputs automatic patching serves:
    // a main array's centre channel and its partner's, a SUB array's
    // centre channel, and the used channels of every other group's unlinked
    // cabinets.
    virtual QList<IoChannel*> GetAutoPatchingAmplifierChannels(const SourceGroup_Abstract* group) const = 0;
    // For every group but additional amplifier groups and the unused
    // channels, each cabinet with the signal-engine output that feeds it.
    virtual QList<QList<QPair<QObject*, IoChannel*>>> GetCabinetNetworkChannelsOfGroups() const = 0;
};
