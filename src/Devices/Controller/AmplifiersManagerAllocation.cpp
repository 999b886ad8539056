/*
 * Gives cabinets an output channel, trying a free one on the amplifiers already present before
 * adding an amplifier, and settles the amplifiers that released cabinets leave behind. Cabinets
 * are reached through m_groups and the device registry through m_devicesManager; either may be
 * null, and the code tests for that before using them. ConnectSignals leads an amplifier's
 * requests to the slots here, which change the whole amplifier where it can take the change and
 * otherwise move the one channel to another amplifier. A move follows a fixed order: save the
 * network patch, move the channel, restore the patch. Moves and merges can remove an amplifier, so
 * pointers held across them need IsFiledUnder or a fresh GetAmplifier() before further use.
 */
#include "Devices/Controller/AmplifiersManager.h"

#include "Common/Controller/AmplifierChannelGroups_Interface.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/AmplifierOutputChannel.h"

#include <QSet>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

// The allocation of amplifier channels to cabinets, the channels' change
// requests and the queries over the project's channels. GUI thread; every
// request runs to its end inside the slot that receives it.

namespace
{

// Stands for a request that leaves the input type open; InputTypeFits recognises it by its
// negative sign.
constexpr auto AnyInputType = Amplifier::DeviceInputMode(-1);

bool InputTypeFits(const Amplifier* amplifier, Amplifier::DeviceInputMode requested)
{
    return requested < 0 || amplifier->GetInputType() == requested;
}

} // namespace

// Null is accepted: without groups the cabinet queries return nothing, requests from cabinets end
// early and no assignment changes are announced.
void AmplifiersManager::SetAmplifierChannelGroups(AmplifierChannelGroups_Interface* groups)
{
    m_groups = groups;
}

// May be called again for an amplifier already connected: Qt::UniqueConnection refuses the
// duplicate, where a second plain connection would run each slot twice per signal. A connection
// added here needs its counterpart in DisconnectSignals, or it stays live while the model is
// changed and after the amplifier is removed.
void AmplifiersManager::ConnectSignals(Amplifier* amplifier)
{
    if (!amplifier)
        return;
    connect(amplifier, &Device_Abstract::DeviceModelChanged, this, &AmplifiersManager::OnAmplifierModelChanged,
        Qt::UniqueConnection);
    connect(amplifier, &Amplifier::OutputModeChanged, this, &AmplifiersManager::OnAmplifierOutputModeChanged,
        Qt::UniqueConnection);
    connect(amplifier, &Amplifier::InputTypeChanged, this, &AmplifiersManager::OnAmplifierInputTypeChanged,
        Qt::UniqueConnection);
    connect(amplifier, &Device_Abstract::RemoteIdChanged, this, &AmplifiersManager::OnAmplifierRemoteIdChanged,
        Qt::UniqueConnection);
    connect(amplifier, &Amplifier::AmplifierChannelModelChangeRequested, this,
        &AmplifiersManager::OnAmplifierChannelModelChangeRequested, Qt::UniqueConnection);
    connect(amplifier, &Amplifier::AmplifierChannelOutputModeChangeRequested, this,
        &AmplifiersManager::OnAmplifierChannelOutputModeChangeRequested, Qt::UniqueConnection);
    connect(amplifier, &Amplifier::AmplifierChannelRemoteAddressChangeRequested, this,
        &AmplifiersManager::OnAmplifierChannelRemoteAddressChangeRequested, Qt::UniqueConnection);
    connect(amplifier, &Amplifier::AmplifierOutputChannelIdChanged, this,
        &AmplifiersManager::OnAmplifierOutputChannelIdChanged, Qt::UniqueConnection);
    connect(amplifier, &Amplifier::AmplifierChannelAmplifierChanged, this,
        &AmplifiersManager::OnAmplifierChannelAmplifierChanged, Qt::UniqueConnection);
}

// Names each connection instead of cutting everything between the two objects, so connections made
// for other purposes stay. The model change request also uses it to silence the slots for a moment
// and calls ConnectSignals afterwards.
void AmplifiersManager::DisconnectSignals(Amplifier* amplifier)
{
    if (!amplifier)
        return;
    disconnect(amplifier, &Device_Abstract::DeviceModelChanged, this, &AmplifiersManager::OnAmplifierModelChanged);
    disconnect(amplifier, &Amplifier::OutputModeChanged, this, &AmplifiersManager::OnAmplifierOutputModeChanged);
    disconnect(amplifier, &Amplifier::InputTypeChanged, this, &AmplifiersManager::OnAmplifierInputTypeChanged);
    disconnect(amplifier, &Device_Abstract::RemoteIdChanged, this, &AmplifiersManager::OnAmplifierRemoteIdChanged);
    disconnect(amplifier, &Amplifier::AmplifierChannelModelChangeRequested, this,
        &AmplifiersManager::OnAmplifierChannelModelChangeRequested);
    disconnect(amplifier, &Amplifier::AmplifierChannelOutputModeChangeRequested, this,
        &AmplifiersManager::OnAmplifierChannelOutputModeChangeRequested);
    disconnect(amplifier, &Amplifier::AmplifierChannelRemoteAddressChangeRequested, this,
        &AmplifiersManager::OnAmplifierChannelRemoteAddressChangeRequested);
    disconnect(amplifier, &Amplifier::AmplifierOutputChannelIdChanged, this,
        &AmplifiersManager::OnAmplifierOutputChannelIdChanged);
    disconnect(amplifier, &Amplifier::AmplifierChannelAmplifierChanged, this,
        &AmplifiersManager::OnAmplifierChannelAmplifierChanged);
}

void AmplifiersManager::RemoveAmplifier(Amplifier* amplifier)
{
    RemoveAmplifiers({amplifier});
}

// Works in two phases: every amplifier is announced and disconnected first, then the whole batch
// goes in one call. Null entries are skipped. With a devices manager the registry does the
// removal; otherwise the amplifiers are taken straight from this manager.
void AmplifiersManager::RemoveAmplifiers(const QList<Amplifier*>& amplifiers)
{
    QList<Amplifier*> going;
    // A second list is needed because a QList of Amplifier pointers does not convert to a QList of
    // Device_Abstract pointers, which the registry takes.
    QList<Device_Abstract*> devices;
    going.reserve(amplifiers.size());
    devices.reserve(amplifiers.size());
    for (Amplifier* amplifier : amplifiers)
    {
        if (!amplifier)
            continue;
        // Sent while the amplifier is still listed and connected, so a receiver can still look at
        // it and at the others of the batch.
        emit AmplifierAboutToBeRemoved(amplifier);
        DisconnectSignals(amplifier);
        going.append(amplifier);
        devices.append(amplifier);
    }
    if (m_devicesManager)
        m_devicesManager->RemoveDevices(devices);
    else
        TakeAmplifiers(going);
}

// Tells whether the amplifier is still present under the id. It may be called with a pointer whose
// amplifier has been removed in the meantime: the registry look-up only compares the pointer.
bool AmplifiersManager::IsFiledUnder(Amplifier* amplifier, const RemoteId& remoteId) const
{
    // The membership test has to stand first: only when it succeeds is the pointer known to be
    // alive, and only then is its id read.
    if (!m_devicesManager)
        return m_amplifiers.contains(amplifier) && amplifier->GetRemoteId() == remoteId;
    return m_devicesManager->GetAmplifiersMap().contains(remoteId, amplifier);
}

// ---- look-ups ----------------------------------------------------------------

AmplifierOutputChannel* AmplifiersManager::GetAmplifierOutputChannel(
    const RemoteId& remoteId, uint channelId, Trevalo::DeviceModel model) const
{
    // Subnet and device make up the whole id.
    Amplifier* amplifier = FirstListed([&remoteId, model](const Amplifier* candidate) {
        // An unknown model acts as a wildcard, so the id alone decides.
        return candidate->GetRemoteId() == remoteId
            && (model == Trevalo::DeviceModelUnknown || candidate->GetDeviceModel() == model);
    });
    return amplifier ? amplifier->GetAmplifierOutputChannel(static_cast<int>(channelId)) : nullptr;
}

// Searches amplifier by amplifier and stops at the first match, so the cost grows with the
// project's input channels; an unknown id costs a full pass and gives null.
AmplifierInputChannel* AmplifiersManager::GetAmplifierInputChannel(quint64 uniqueId) const
{
    for (Amplifier* amplifier : GetAmplifiers())
    {
        for (AmplifierInputChannel* input : amplifier->GetAmplifierInputChannels(Trevalo::ProtocolUndefined))
        {
            if (input && input->GetUniqueId() == uniqueId)
                return input;
        }
    }
    return nullptr;
}

QList<AmplifierOutputChannel*> AmplifiersManager::GetAmplifierOutputChannels(const RemoteId& remoteId) const
{
    QList<AmplifierOutputChannel*> channels;
    // An invalid id is not an error here: it widens the query to the amplifiers of the whole
    // project.
    const QList<Amplifier*> amplifiers = remoteId.isValidId() ? GetAmplifiers(remoteId) : GetAmplifiers();
    for (Amplifier* amplifier : amplifiers)
    {
        if (amplifier)
            channels += amplifier->GetAmplifierOutputChannels();
    }
    return channels;
}

QList<AmplifierOutputChannel*> AmplifiersManager::GetAmplifierOutputChannels(
    const QList<Trevalo::SourceGroupType>& types) const
{
    QList<AmplifierOutputChannel*> channels;
    if (!m_groups)
        return channels;
    // Those already listed are looked up in a set: a search of the list for
    // each channel would grow with the square of a large project's cabinets.
    QSet<const AmplifierOutputChannel*> listed;
    // The result follows this fixed order of kinds, not the order in the caller's list, and a kind
    // named twice by the caller adds nothing. A channel serving two kinds appears once, at the
    // place of the first.
    for (const Trevalo::SourceGroupType type : {Trevalo::SourceGroupMainArray, Trevalo::SourceGroupPointSource,
             Trevalo::SourceGroupSubArray, Trevalo::SourceGroupAdditionalAmplifier})
    {
        if (!types.contains(type))
            continue;
        for (AmplifierOutputChannel* channel : m_groups->GetCabinetChannelsOfGroupKind(type))
        {
            if (channel && !listed.contains(channel))
            {
                listed.insert(channel);
                channels.append(channel);
            }
        }
    }
    return channels;
}

int AmplifiersManager::GetRequiredAmplifierCount(
    Trevalo::DeviceModel model, const QList<Trevalo::SourceGroupType>& types) const
{
    // A model that no listed channel uses gives 0, the default of QHash::value; asking for
    // DeviceModelUnknown gives the total.
    return GetRequiredAmplifierCounts(types).value(model);
}

// Counts distinct amplifiers, not channels. For example, four channels spread over two amplifiers
// of model A and one of unknown model give A = 2 and DeviceModelUnknown = 3. The unknown entry is
// assigned after the loop, so the 1 counted there on the way is replaced by the total and not
// added to it.
QHash<Trevalo::DeviceModel, int> AmplifiersManager::GetRequiredAmplifierCounts(
    const QList<Trevalo::SourceGroupType>& types) const
{
    // The groups are this manager's own, so a part list of a project that
    // is not the current one counts that project's amplifiers.
    QSet<const Amplifier*> amplifiers;
    QHash<Trevalo::DeviceModel, int> counts;
    for (const AmplifierOutputChannel* channel : GetAmplifierOutputChannels(types))
    {
        const Amplifier* amplifier = channel->GetAmplifier();
        if (amplifier && !amplifiers.contains(amplifier))
        {
            amplifiers.insert(amplifier);
            ++counts[amplifier->GetDeviceModel()];
        }
    }
    // An amplifier of no known model counts among all, not as a model.
    counts[Trevalo::DeviceModelUnknown] = amplifiers.size();
    return counts;
}

// Finds the channel fed by the other input source of the same pair. Sources pair up by their
// position in the homogenous list: 0 with 1, 2 with 3. Gives null when the channel has no
// amplifier, its source is not in the list, the pair is incomplete or no channel uses the partner
// source.
AmplifierOutputChannel* AmplifiersManager::GetNeighboringAmplifierChannel(AmplifierOutputChannel* channel) const
{
    Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
    if (!amplifier)
        return nullptr;
    const QList<int> sources = amplifier->GetHomogenousInputSources();
    const int position = sources.indexOf(channel->GetInputSource());
    if (position < 0)
        return nullptr;
    // An even position looks forward and an odd one back, so the result is never negative. Only
    // the upper end needs a test: in a list of three sources, position 2 gives partner 3, which
    // does not exist.
    const int partner = position % 2 == 0 ? position + 1 : position - 1;
    if (partner >= sources.size())
        return nullptr;
    for (AmplifierOutputChannel* other : amplifier->GetAmplifierOutputChannels())
    {
        if (other && other->GetInputSource() == sources.at(partner))
            return other;
    }
    return nullptr;
}

// ---- allocation --------------------------------------------------------------

AmplifierOutputChannel* AmplifiersManager::FindUnusedAmplifierChannel(int speakerClass,
    const QList<Amplifier*>& amplifiers, Trevalo::DeviceModel model, Amplifier::DeviceInputMode inputType) const
{
    // The order of the caller's list decides: the first amplifier with the right model and input
    // type that has a free channel allowed for the speaker class wins, even if a later one would
    // also do.
    for (Amplifier* amplifier : amplifiers)
    {
        if (!amplifier || amplifier->GetDeviceModel() != model || !InputTypeFits(amplifier, inputType))
            continue;
        // The amplifier's output mode is never switched for a request: one
        // that does not allow the class gives nothing.
        const QMap<unsigned int, QString> allowed = amplifier->GetValidOutputChannelsAndDescription(speakerClass);
        for (AmplifierOutputChannel* channel : amplifier->GetUnusedChannels())
        {
            if (allowed.contains(channel->GetChannelId()))
                return channel;
        }
    }
    return nullptr;
}

// Stricter than the search by speaker class: the output mode must be equal and exactly the
// requested channel number must be free. A free channel with another number on the same amplifier
// does not count.
AmplifierOutputChannel* AmplifiersManager::FindUnusedAmplifierChannel(Trevalo::AmplifierOutputMode outputMode,
    Trevalo::DeviceModel model, Amplifier::DeviceInputMode inputType, unsigned int channelId,
    const QList<Amplifier*>& amplifiers) const
{
    for (Amplifier* amplifier : amplifiers)
    {
        if (!amplifier || amplifier->GetOutputMode() != outputMode || amplifier->GetDeviceModel() != model
            || !InputTypeFits(amplifier, inputType))
            continue;
        AmplifierOutputChannel* channel = amplifier->GetAmplifierOutputChannel(static_cast<int>(channelId));
        if (channel && channel->IsUnused())
            return channel;
    }
    return nullptr;
}

// Returns a channel already marked as used, so the next call cannot hand out the same one. Null
// means that the values were refused or that the new amplifier had no channel to give.
AmplifierOutputChannel* AmplifiersManager::GetUnusedAmplifierChannel(Trevalo::AmplifierOutputMode outputMode,
    unsigned int channelId, Trevalo::DeviceModel model, Amplifier::DeviceInputMode inputType)
{
    // A stored assignment with values outside their ranges would make an
    // amplifier no device can be; it is refused before anything is made.
    const int lastOutputMode = Amplifier::IsAmplifierWithExtendedOutputMode(model) ? Trevalo::OutputMode2Way2Way
                                                                                   : Trevalo::OutputMode2WayActive;
    // A negative input type means that the caller leaves it open, so it passes here and is not
    // applied to a new amplifier below.
    const bool inputTypeValid = inputType < 0 || inputType <= Amplifier::InputModeDigital;
    if (!Amplifier::IsAmplifierModel(model) || outputMode < Trevalo::OutputModeDualChannel
        || outputMode > lastOutputMode || !inputTypeValid)
    {
        qWarning("%s",
            qUtf8Printable(tr("Refused an amplifier channel of model %1 with output mode %2 and input type %3.")
                               .arg(Trevalo::DeviceModelToString(model))
                               .arg(static_cast<int>(outputMode))
                               .arg(static_cast<int>(inputType))));
        return nullptr;
    }
    AmplifierOutputChannel* channel =
        FindUnusedAmplifierChannel(outputMode, model, inputType, channelId, GetAmplifiers());
    if (!channel)
    {
        Amplifier* amplifier = AddAmplifier(model);
        // Keeps the half-configured amplifier quiet. An output mode or input type signal at this
        // point would reach the slots that look for redundant amplifiers, and the new one could be
        // merged before its channel is taken.
        const QSignalBlocker blocker(amplifier);
        amplifier->SetOutputMode(outputMode, false);
        if (inputType >= 0)
            amplifier->SetInputType(inputType, false);
        channel = amplifier->GetAmplifierOutputChannel(static_cast<int>(channelId));
        // On a new amplifier the requested number may be absent or not free in this mode; the
        // first unused channel then stands in. value(0) gives null when there is none, where
        // first() would need a non-empty list.
        if (!channel || !channel->IsUnused())
            channel = amplifier->GetUnusedChannels().value(0);
    }
    if (channel)
        channel->SetUnused(false);
    RecalculateUnusedChannelsStringsDelayed();
    return channel;
}

// Finds or makes a channel for the cabinet, sets it up for the cabinet's speaker and assigns it to
// the cabinet and those linked to it. A null or linked cabinet, an unknown model or missing groups
// only cause the unused-channel texts to be refreshed.
void AmplifiersManager::OnAmplifierChannelNeededByLoudspeaker(
    Loudspeaker* loudspeaker, Trevalo::DeviceModel deviceModel, Amplifier::DeviceInputMode inputType)
{
    // A linked cabinet shares the channel of its chain's head.
    if (!loudspeaker || !m_groups || deviceModel == Trevalo::DeviceModelUnknown
        || m_groups->IsCabinetLinked(loudspeaker))
    {
        RecalculateUnusedChannelsStringsDelayed();
        return;
    }
    const int speakerClass = m_groups->GetCabinetSpeakerClass(loudspeaker);
    const auto defaultMode =
        static_cast<Trevalo::AmplifierOutputMode>(m_groups->GetCabinetDefaultOutputMode(loudspeaker));
    // The search goes by speaker class and not by the cabinet's default mode, so an amplifier in
    // another mode is reused if that mode allows the class. The default mode is applied only to an
    // amplifier added below.
    AmplifierOutputChannel* channel = FindUnusedAmplifierChannel(speakerClass, GetAmplifiers(), deviceModel, inputType);
    Amplifier* added = nullptr;
    if (!channel)
    {
        added = AddAmplifier(deviceModel);
        const QSignalBlocker blocker(added);
        added->SetOutputMode(defaultMode, false);
        if (inputType != AnyInputType)
            added->SetInputType(inputType, false);
        channel = added->GetAmplifierOutputChannel(1);
    }
    if (!channel)
    {
        // A model without output channels; the empty amplifier goes with
        // the next removal of unused amplifiers.
        RecalculateUnusedChannelsStringsDelayed();
        return;
    }
    // The channel may have served another cabinet before, so its input source, used state and
    // speaker are all set here, before any cabinet is given the channel.
    channel->SetInputSource(0);
    channel->SetUnused(false);
    channel->SetSpeakerId(m_groups->GetCabinetSpeakerId(loudspeaker), defaultMode, true);
    for (Loudspeaker* linked : m_groups->GetLinkedCabinets(loudspeaker))
        m_groups->SetCabinetAmplifierChannel(linked, channel);
    m_groups->SetCabinetAmplifierChannel(loudspeaker, channel);
    // Announced only now, so that receivers find the new amplifier with its channel set up and its
    // cabinets assigned.
    if (added)
        emit AmplifierAdded(channel->GetAmplifier());
    RecalculateUnusedChannelsStringsDelayed();
}

// Takes the channel from the cabinet and frees it, then removes or merges the amplifier left
// behind, at once or at the end of a batch of removals. A cabinet without a channel needs nothing.
void AmplifiersManager::OnAmplifierChannelUnneededByLoudspeaker(Loudspeaker* loudspeaker, bool unneededByLinking)
{
    AmplifierOutputChannel* channel = m_groups ? m_groups->GetCabinetAmplifierChannel(loudspeaker) : nullptr;
    if (!channel)
        return;
    IoChannelConnectorsManager* patches =
        m_devicesManager ? m_devicesManager->GetIoChannelConnectorsManager() : nullptr;
    if (patches)
    {
        for (AmplifierInputChannel* input : channel->GetAmplifierInputChannels())
            patches->DisconnectChannels(input, AudioNetworkDevice_Abstract::AN_Unknown);
    }
    m_groups->SetCabinetAmplifierChannel(loudspeaker, nullptr);
    // Only the cabinet's own assignment is dropped: the channel still belongs to the head of the
    // chain, so it must not be marked as unused.
    if (m_groups->IsCabinetLinked(loudspeaker))
        return;
    // When the release comes from linking, the chain is being formed and must not be split here.
    if (!unneededByLinking)
    {
        // The next cabinet of the chain asks for a channel of its own
        // before this one is free, so it never gets the released channel.
        const QList<Loudspeaker*> linked = m_groups->GetLinkedCabinets(loudspeaker);
        if (!linked.isEmpty() && linked.first())
            m_groups->UnlinkCabinet(linked.first());
    }
    channel->SetUnused(true);
    Amplifier* amplifier = channel->GetAmplifier();
    if (!amplifier)
    {
        RecalculateUnusedChannelsStringsDelayed();
        return;
    }
    amplifier->DisconnectInternalChannels(channel);
    // Inside a batch the amplifier is only noted. Settling it now could remove or merge it while
    // later cabinets of the same batch still release channels on it.
    if (m_cabinetRemovalsDepth > 0)
    {
        // The set makes the duplicate test cheap, and the list keeps the order in which the
        // amplifiers were left.
        if (!m_leftAmplifierSet.contains(amplifier))
        {
            m_leftAmplifierSet.insert(amplifier);
            m_leftAmplifiers.append(amplifier);
        }
        return;
    }
    SettleLeftAmplifiers({amplifier});
}

namespace
{
// Shared by every manager in the process and only ever counted up, so a caller should compare two
// readings and not rely on the absolute value.
int s_leftAmplifierPasses = 0;
} // namespace

int AmplifiersManager::LeftAmplifierPassCount()
{
    return s_leftAmplifierPasses;
}

// Opens a batch; calls may nest, and each needs its own OnCabinetRemovalsFinished. Releasing ten
// unlinked cabinets inside one batch leads to one settling pass at the end, where outside a batch
// each release runs its own.
void AmplifiersManager::OnCabinetRemovalsStarted()
{
    ++m_cabinetRemovalsDepth;
}

void AmplifiersManager::OnCabinetRemovalsFinished()
{
    // A finish without a start is ignored, as the depth is tested before it is lowered. With depth
    // 2 the first finish lowers it to 1 and returns; the second reaches 0 and settles.
    if (m_cabinetRemovalsDepth == 0 || --m_cabinetRemovalsDepth > 0)
        return;
    // Only those still listed: a merge meanwhile may have removed one.
    const QSet<const Amplifier*> listed(m_amplifiers.cbegin(), m_amplifiers.cend());
    QList<Amplifier*> left;
    left.reserve(m_leftAmplifiers.size());
    // The member is emptied by the exchange before any settling starts, so a batch opened during
    // the settling begins with a fresh list.
    for (const QPointer<Amplifier>& amplifier : std::exchange(m_leftAmplifiers, {}))
        if (amplifier && listed.contains(amplifier.data()))
            left.append(amplifier.data());
    m_leftAmplifierSet.clear();
    if (!left.isEmpty())
        SettleLeftAmplifiers(left);
}

// Splits the amplifiers into those without used channels, which are removed together, and the
// rest, which are offered for a merge one by one. The entries must not be null; both callers see
// to that.
void AmplifiersManager::SettleLeftAmplifiers(const QList<Amplifier*>& amplifiers)
{
    ++s_leftAmplifierPasses;
    // The empty ones go first, so that none of them takes another's
    // channels in a merge.
    QList<Amplifier*> empty;
    QList<Amplifier*> used;
    for (Amplifier* amplifier : amplifiers)
        (amplifier->GetUsedChannels().isEmpty() ? empty : used).append(amplifier);
    RemoveAmplifiers(empty);
    // A merge removes only the amplifier merged, never a later one.
    for (Amplifier* amplifier : qAsConst(used))
        (void)RemoveRedundantAmplifiers(amplifier); // a failed merge changes nothing
    RecalculateUnusedChannelsStringsDelayed();
}

// ---- change requests ---------------------------------------------------------

QList<ConnectorData> AmplifiersManager::SavePatch(AmplifierOutputChannel* channel) const
{
    // Reads the patch of the channel's first input and then cuts it, in that order, since the
    // connections can no longer be read once they are gone. The result belongs in RestorePatch
    // after the move; an empty list means there was no registry, no input or no connection.
    IoChannelConnectorsManager* patches =
        m_devicesManager ? m_devicesManager->GetIoChannelConnectorsManager() : nullptr;
    const QList<AmplifierInputChannel*> inputs = channel->GetAmplifierInputChannels();
    if (!patches || inputs.isEmpty())
        return {};
    const QList<ConnectorData> patch = patches->GetPatchInformation(inputs.first());
    patches->DisconnectChannels(inputs.first(), AudioNetworkDevice_Abstract::AN_Unknown);
    return patch;
}

void AmplifiersManager::RestorePatch(AmplifierOutputChannel* channel, const QList<ConnectorData>& patch) const
{
    IoChannelConnectorsManager* patches =
        m_devicesManager ? m_devicesManager->GetIoChannelConnectorsManager() : nullptr;
    // The inputs are asked for again and not kept from SavePatch, because the channel may sit on
    // another amplifier by now.
    const QList<AmplifierInputChannel*> inputs = channel->GetAmplifierInputChannels();
    if (patches && !inputs.isEmpty())
        patches->Patch(inputs.first(), patch);
}

// If the whole amplifier can take the model it is changed in place with its other channels.
// Otherwise only this channel moves, to a free matching channel's amplifier or to a new one.
void AmplifiersManager::OnAmplifierChannelModelChangeRequested(
    AmplifierOutputChannel* ampChannel, Trevalo::DeviceModel deviceModel)
{
    Amplifier* amplifier = ampChannel ? ampChannel->GetAmplifier() : nullptr;
    if (!amplifier || amplifier->GetDeviceModel() == deviceModel)
        return;
    // Kept from before the change: SetDeviceModel may give the amplifier another id, and only the
    // old one shows whether that happened.
    const RemoteId remoteId = amplifier->GetRemoteId();
    if (amplifier->TestModel(deviceModel))
    {
        // While the model changes, the slots must stay silent, or OnAmplifierModelChanged could
        // merge the amplifier before its output mode and channels are validated.
        DisconnectSignals(amplifier);
        amplifier->SetDeviceModel(deviceModel);
        ConnectSignals(amplifier);
        // A model whose remote-id range lacks the id gets another id from
        // the registry; that amplifier is then left as it is.
        if (IsFiledUnder(amplifier, remoteId))
        {
            (void)amplifier->ValidateOutputMode(Trevalo::OutputModeNone); // edits drop their findings
            (void)amplifier->ValidateOutputChannels();
        }
        // Tested anew after the validation, so a merge is tried only if the amplifier is still
        // present under its old id.
        if (IsFiledUnder(amplifier, remoteId))
            (void)RemoveRedundantAmplifiers(amplifier);
        RecalculateUnusedChannelsStringsDelayed();
        return;
    }
    AmplifierOutputChannel* free = FindUnusedAmplifierChannel(amplifier->GetOutputMode(), deviceModel,
        amplifier->GetInputType(), ampChannel->GetChannelId(), GetAmplifiers());
    Amplifier* destination = free ? free->GetAmplifier() : nullptr;
    if (!destination)
    {
        destination = AddAmplifier(deviceModel);
        const QSignalBlocker blocker(destination);
        destination->SetName(amplifier->GetName());
        destination->SetInputType(amplifier->GetInputType(), true);
        // If the new model does not know the old output mode, the destination keeps the mode it
        // was created with.
        if (destination->TestOutputMode(amplifier->GetOutputMode()))
            destination->SetOutputMode(amplifier->GetOutputMode(), false);
    }
    const int inputSource = destination->GetInputSourceNumber(ampChannel);
    const QList<ConnectorData> patch = SavePatch(ampChannel);
    // This can remove the source amplifier when its last used channel leaves. From here on its
    // pointer is only compared, never followed.
    MoveAmplifierChannel(ampChannel, amplifier, destination);
    (void)destination->ValidateOutputMode(Trevalo::OutputModeNone); // findings are the validation's
    (void)destination->ValidateOutputChannel(ampChannel);
    // Asked for again instead of using the destination, since validating the channel may have
    // placed it elsewhere.
    if (Amplifier* now = ampChannel->GetAmplifier())
    {
        now->ValidateInputType();
        if (now != amplifier)
            ampChannel->SetInputSource(inputSource);
    }
    RestorePatch(ampChannel, patch);
    RecalculateUnusedChannelsStringsDelayed();
}

// If the amplifier can take the mode, it is switched together with the others under its id.
// Otherwise this channel alone moves to a new amplifier under another id, set up like the old one
// but in the new mode.
void AmplifiersManager::OnAmplifierChannelOutputModeChangeRequested(
    AmplifierOutputChannel* ampChannel, Trevalo::AmplifierOutputMode newOutputMode)
{
    Amplifier* amplifier = ampChannel ? ampChannel->GetAmplifier() : nullptr;
    if (!amplifier || amplifier->GetOutputMode() == newOutputMode)
        return;
    const RemoteId remoteId = amplifier->GetRemoteId();
    if (amplifier->TestOutputMode(newOutputMode))
    {
        // One physical amplifier: every part of it under the id that can
        // take the mode takes it.
        for (Amplifier* other : GetAmplifiers(remoteId))
        {
            if (!other || !other->TestOutputMode(newOutputMode))
                continue;
            // Without this, the mode signal would start a merge from inside SetOutputMode, before
            // the output channels fit the new mode. The merge is tried below instead, after the
            // validation.
            disconnect(other, &Amplifier::OutputModeChanged, this, &AmplifiersManager::OnAmplifierOutputModeChanged);
            other->SetOutputMode(newOutputMode, false);
            connect(other, &Amplifier::OutputModeChanged, this, &AmplifiersManager::OnAmplifierOutputModeChanged,
                Qt::UniqueConnection);
            (void)other->ValidateOutputChannels(); // findings are the validation's
            if (IsFiledUnder(other, remoteId))
                (void)RemoveRedundantAmplifiers(other);
        }
        RecalculateUnusedChannelsStringsDelayed();
        return;
    }
    constexpr unsigned int HighestRemoteNetworkSubnet = 99;
    const RemoteId freeId =
        m_devicesManager ? m_devicesManager->GetUnusedRemoteId(HighestRemoteNetworkSubnet) : RemoteId(0, 1);
    Amplifier* destination = AddAmplifier(freeId);
    {
        const QSignalBlocker blocker(destination);
        destination->ConfigureFromAmp(*amplifier);
        // Set after the copy, which would otherwise bring the old amplifier's mode back over it.
        destination->SetOutputMode(newOutputMode, false);
        destination->ConfigureInputChannels();
    }
    // Must be read before the move, which may remove the amplifier, and is written back once the
    // channel has its new place.
    const int inputSource = amplifier->GetInputSourceNumber(ampChannel);
    const QList<ConnectorData> patch = SavePatch(ampChannel);
    MoveAmplifierChannel(ampChannel, amplifier, destination);
    (void)destination->ValidateOutputChannel(ampChannel); // findings are the validation's
    ampChannel->SetInputSource(inputSource);
    RestorePatch(ampChannel, patch);
    RecalculateUnusedChannelsStringsDelayed();
}

// With at most one used channel the whole amplifier takes the new id. Otherwise the channel moves
// to a fitting amplifier already under that id, or to a new one. Merges, the name, the
// announcement and the patch follow in that order.
void AmplifiersManager::OnAmplifierChannelRemoteAddressChangeRequested(
    AmplifierOutputChannel* ampChannel, const RemoteAddress& newAddress)
{
    Amplifier* amplifier = ampChannel ? ampChannel->GetAmplifier() : nullptr;
    if (!amplifier)
        return;
    const RemoteAddress oldAddress = ampChannel->GetRemoteAddress();
    RemoteAddress address = newAddress;
    // The address is brought into the amplifier's valid range before the comparison, so a request
    // that ends up at the present address changes nothing.
    address.SetToValid(amplifier->GetRemoteIdMode(), static_cast<unsigned int>(amplifier->GetMaxOutputChannelCount()));
    if (address == oldAddress)
        return;
    const RemoteId oldId = amplifier->GetRemoteId();
    const RemoteId newId = address.GetRemoteId();
    const unsigned int newChannel = address.GetChannel();

    Amplifier* destination = nullptr;
    bool adding = false;
    if (amplifier->GetUsedChannels().size() <= 1)
    {
        amplifier->SetRemoteId(newId);
        destination = amplifier;
    }
    else
    {
        for (Amplifier* candidate : GetAmplifiers(newId))
        {
            if (!candidate)
                continue;
            // A used channel in the wanted place rules the candidate out; a number the candidate
            // does not have yet is no obstacle.
            const AmplifierOutputChannel* taken = candidate->GetAmplifierOutputChannel(static_cast<int>(newChannel));
            if (taken && !taken->IsUnused())
                continue;
            // The amplifier itself qualifies when only the channel number changes, as the id then
            // stays the same. Another amplifier must have an equal configuration, and its mode at
            // the new number must match the mode at the channel's present number.
            if (candidate == amplifier
                || (candidate->ConfigurationEquals(*amplifier)
                    && candidate->GetOutputModeOnChannel(static_cast<int>(newChannel))
                        == amplifier->GetOutputModeOnChannel(static_cast<int>(ampChannel->GetChannelId()))))
            {
                destination = candidate;
                adding = candidate != amplifier;
                break;
            }
        }
        if (!destination)
        {
            destination = AddAmplifier(newId);
            const QSignalBlocker blocker(destination);
            destination->ConfigureFromAmp(*amplifier);
            adding = true;
        }
    }
    // Read while the channel still has its old number and amplifier; both change below.
    const int inputSource = amplifier->GetInputSourceNumber(ampChannel);
    {
        const QSignalBlocker blocker(ampChannel);
        ampChannel->SetChannel(static_cast<int>(newChannel));
    }
    // An array's network patch belongs to its centre cabinet's channel.
    bool centreOnOtherChannel = false;
    const Trevalo::SourceGroupType groupType = m_groups
        ? m_groups->GetSourceGroupTypeOfAmplifierChannel(ampChannel, &centreOnOtherChannel)
        : Trevalo::SourceGroupUndefined;
    const bool array = groupType == Trevalo::SourceGroupMainArray || groupType == Trevalo::SourceGroupSubArray;
    // In an array whose centre cabinet is on another channel, the patch stays out of this move.
    // Point sources, and channels with no groups to ask, always carry theirs.
    const bool carryPatch = !(array && centreOnOtherChannel);
    const QList<ConnectorData> patch = carryPatch ? SavePatch(ampChannel) : QList<ConnectorData>();
    MoveAmplifierChannel(ampChannel, amplifier, destination);
    if (destination != amplifier)
        ampChannel->SetInputSource(inputSource);
    destination->UpdateUnusedOutputChannels();
    // The move may have removed the old amplifier, or the amplifier itself may have taken the new
    // id; in both cases it is no longer to be merged under the old one.
    if (IsFiledUnder(amplifier, oldId))
        (void)RemoveRedundantAmplifiers(amplifier); // a failed merge changes nothing
    if (GetAmplifiers(newId).size() >= 2)
        (void)RemoveRedundantAmplifiers(destination);
    UpdateAmplifierName(oldAddress, ampChannel);
    RecalculateUnusedChannelsStringsDelayed();
    // The amplifier is taken from the channel because the merges above may have put the channel on
    // another one than the destination.
    if (adding)
        emit AmplifierAdded(ampChannel->GetAmplifier());
    // Comes last, so that the connections are made on the inputs the channel has after the merges.
    if (carryPatch)
        RestorePatch(ampChannel, patch);
}

// Hands the channel over and removes the source once it has no used channel left. The same
// amplifier on both sides is a valid call that does nothing, which the address change relies on
// when the amplifier itself is the destination.
void AmplifiersManager::MoveAmplifierChannel(AmplifierOutputChannel* channel, Amplifier* source, Amplifier* destination)
{
    if (!channel || !source || !destination || source == destination)
        return;
    // Added before it is removed, so that the channel is not left without an amplifier in between.
    destination->AddAmplifierOutputChannel(channel);
    source->RemoveAmplifierChannel(channel, false);
    if (source->GetUsedChannels().isEmpty())
    {
        // The new assignment is announced before the source goes, so a receiver can point its
        // cabinets at the destination before it hears of the removal.
        HandleAmplifierChannelPrimaryKeyChange(channel);
        RemoveAmplifier(source);
    }
    else
        source->UpdateUnusedOutputChannels();
    destination->UpdateUnusedOutputChannels();
}

// Sends one signal per cabinet on the channel, with the amplifier's unique id and the channel
// number that now identify it. Three cabinets sharing a channel give three signals with the same
// pair; a channel without an amplifier reports amplifier id 0.
void AmplifiersManager::HandleAmplifierChannelPrimaryKeyChange(AmplifierOutputChannel* channel)
{
    if (!channel || !m_groups)
        return;
    const quint64 amplifierId = channel->GetAmplifier() ? channel->GetAmplifier()->GetUniqueId() : 0;
    for (const quint64 cabinetId : m_groups->GetCabinetIdsOnChannel(channel))
        emit CabinetToAmplifierChannelAssignmentChanged(cabinetId, amplifierId, channel->GetChannelId());
}

// Keeps a name that contains the remote id in step with it, and leaves names without the old id
// alone. If the id text changes from 0.05 to 0.12, "Left 0.05" becomes "Left 0.12"; each
// occurrence is replaced. Only the first amplifier under the new id is renamed.
void AmplifiersManager::UpdateAmplifierName(const RemoteAddress& oldAddress, AmplifierOutputChannel* channel)
{
    if (!channel)
        return;
    const QList<Amplifier*> amplifiers = GetAmplifiers(channel->GetRemoteId());
    if (amplifiers.isEmpty())
        return;
    Amplifier* amplifier = amplifiers.first();
    const QString oldText = oldAddress.GetRemoteId().toString();
    QString name = amplifier->GetName();
    if (!name.contains(oldText, Qt::CaseSensitive))
        return;
    name.replace(oldText, channel->GetRemoteIdString(), Qt::CaseSensitive);
    amplifier->SetName(name);
}

void AmplifiersManager::OnAmplifierOutputChannelIdChanged(
    AmplifierOutputChannel* ampChannel, unsigned int oldChannelId, unsigned int newChannelId)
{
    if (ampChannel && oldChannelId != newChannelId && ampChannel->GetAmplifier())
        HandleAmplifierChannelPrimaryKeyChange(ampChannel);
}

void AmplifiersManager::OnAmplifierChannelAmplifierChanged(
    AmplifierOutputChannel* ampChannel, Amplifier* oldAmp, Amplifier* newAmp)
{
    // Only a change from one amplifier to another counts. A channel that gets its first amplifier
    // or loses its last one is not reported from here.
    if (ampChannel && oldAmp && newAmp && oldAmp != newAmp)
        HandleAmplifierChannelPrimaryKeyChange(ampChannel);
}

void AmplifiersManager::OnAmplifierModelChanged()
{
    // sender() is set only while a signal is being delivered, so calling this slot directly does
    // nothing; the same holds for the two slots below.
    if (auto* amplifier = qobject_cast<Amplifier*>(sender()))
        (void)RemoveRedundantAmplifiers(amplifier); // a failed merge changes nothing
}

void AmplifiersManager::OnAmplifierOutputModeChanged()
{
    if (auto* amplifier = qobject_cast<Amplifier*>(sender()))
        (void)RemoveRedundantAmplifiers(amplifier); // a failed merge changes nothing
}

void AmplifiersManager::OnAmplifierInputTypeChanged()
{
    auto* amplifier = qobject_cast<Amplifier*>(sender());
    if (!amplifier)
        return;
    (void)RemoveRedundantAmplifiers(amplifier); // a failed merge changes nothing
    // Needed here because the search for free channels also goes by input type, so a changed type
    // can alter what is shown as unused.
    RecalculateUnusedChannelsStringsDelayed();
}

// The ids themselves are not needed: the texts are worked out anew, and merges after an address
// change are tried by the request that caused it.
void AmplifiersManager::OnAmplifierRemoteIdChanged(const RemoteId& oldId, const RemoteId& newId)
{
    Q_UNUSED(oldId)
    Q_UNUSED(newId)
    RecalculateUnusedChannelsStringsDelayed();
}
