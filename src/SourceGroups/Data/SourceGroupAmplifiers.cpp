// What every source group does with the amplifiers that drive its
// cabinets: the group's model and the models possible, channel requests of
// its cabinets, remote addresses and output modes when devices are
// configured, counts of channels and amplifiers, and validation with
// messages for the user.

#include "SourceGroups/Data/SourceGroup_Abstract.h"
#include "SourceGroups/Data/SourceGroupStartIds.h"

#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/Device_Abstract.h"
#include "Loudspeaker/Data/Loudspeaker.h"

#include <QSet>

#include <functional>

#include <algorithm>

namespace
{
// The channel of an unlinked cabinet that has one; null otherwise.
AmplifierOutputChannel* OwnChannel(const QSharedPointer<Loudspeaker>& cabinet)
{
    if (!cabinet || cabinet->IsLinked())
        return nullptr;
    return cabinet->GetAmplifierOutputChannel();
}

// An unknown model works as a wildcard that every amplifier matches.
bool ModelMatches(const Amplifier* amplifier, Trevalo::DeviceModel model)
{
    return model == Trevalo::DeviceModelUnknown || amplifier->GetDeviceModel() == model;
}

// The walk of a configuration and of its plan: hands each unlinked cabinet
// with a channel its address and its mixed output mode (-1: none) in turn;
// address then points behind the group.
void WalkLoudspeakers(const SourceGroup_Abstract& group, bool reverse, bool completeSet, bool mixedOutputModes,
    RemoteAddress& address,
    const std::function<void(const QSharedPointer<Loudspeaker>&, AmplifierOutputChannel*, const RemoteAddress&, int)>&
        take)
{
    QList<QSharedPointer<Loudspeaker>> cabinets = group.GetAllLoudspeakers(completeSet, false);
    // Must be asked before the list is reversed: GetActiveStatesForLoudspeakers does its own
    // reversing, so both lists then run in the same direction.
    const QList<bool> activeStates =
        mixedOutputModes ? group.GetActiveStatesForLoudspeakers(cabinets, reverse) : QList<bool>();
    if (reverse)
        std::reverse(cabinets.begin(), cabinets.end());

    // The first cabinet takes the address exactly as it was passed in; only the following ones
    // move it on.
    bool first = true;
    // Makes the next cabinet start a new device. It is set when no channel is valid, or when a
    // step within a device lands on its highest valid channel. The first cabinet and one that has
    // just moved to a new device do not set it by their channel alone.
    bool endedOnLastChannel = false;
    int lastMixedMode = -1;
    int configured = 0;
    bool anything = false;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        AmplifierOutputChannel* channel = OwnChannel(cabinet);
        if (!channel)
            continue;
        Amplifier* amplifier = channel->GetAmplifier();
        // A channel without an amplifier ends the whole walk: later cabinets get no address, and
        // the address is not moved behind the group.
        if (!amplifier)
            return;
        // The channels the cabinet's class may take under the output mode
        // it will give its amplifier; a mode out of range leaves the
        // amplifier's own.
        Trevalo::AmplifierOutputMode mode = cabinet->GetDefaultOutputMode();
        // Within a device already begun, the cabinet has to go along with the mode computed for
        // the cabinet before it. On a new device it starts from its own default.
        if (!first && lastMixedMode != -1 && !endedOnLastChannel)
            mode = static_cast<Trevalo::AmplifierOutputMode>(lastMixedMode);
        if (mode < Trevalo::OutputModeDualChannel || mode > Trevalo::OutputMode2Way2Way)
            mode = amplifier->GetOutputMode();
        QList<unsigned int> valid =
            Amplifier::ValidOutputChannels(amplifier->GetDeviceModel(), channel->GetSpeakerClass(), mode);
        // Sorted so that last() is the highest channel, on which the end of the device is judged.
        std::sort(valid.begin(), valid.end());
        const bool movedOn = !first && (endedOnLastChannel || valid.isEmpty());
        if (movedOn)
            address.IncrementToNextDevice();
        else if (!first)
            address.Increment(amplifier->GetRemoteIdMode(), valid);
        // A cabinet no channel of the mode takes gets an amplifier of its
        // own (the validation then fits the mode to it): sharing its
        // address with the next cabinet would make a second amplifier with
        // the same id.
        endedOnLastChannel = valid.isEmpty() || (!first && !movedOn && address.GetChannel() == valid.last());
        // Computed from the active states, the number of cabinets placed so far and the channel
        // just reached, then kept for the next cabinet on the same device.
        if (mixedOutputModes)
            lastMixedMode = channel->CalculateMixedExtendedOutputMode(
                activeStates, configured, static_cast<int>(address.GetChannel()));
        // The address belongs to the walk and moves on after the call, so a taker that needs it
        // later has to copy it.
        take(cabinet, channel, address, lastMixedMode);
        ++configured;
        anything = true;
        first = false;
    }
    // The next group starts on a fresh device. A group that placed nothing leaves the address
    // where it was, so no ID is skipped.
    if (anything)
        address.IncrementToNextDevice();
}
} // namespace

// The cabinets are visited even when the group already has the model, which brings a single
// deviating amplifier back into line. However many channels change, AmplifierTypeChanged is
// emitted here at most once.
void SourceGroup_Abstract::SetAmplifierType(Trevalo::DeviceModel model)
{
    bool changed = false;
    if (model != m_amplifierType)
    {
        // Stored before the channels are touched. If a channel change comes back through
        // OnLoudspeakerAmplifierChannelChanged, the nested call finds the model already set.
        m_amplifierType = model;
        SetDefaultRemoteId(m_defaultRemoteId);
        if (m_application)
            m_application->SetChanged(true);
        changed = true;
    }
    for (const QSharedPointer<Loudspeaker>& cabinet :
        GetAllLoudspeakers(m_type != Trevalo::SourceGroupMainArray, false))
    {
        if (AmplifierOutputChannel* channel = cabinet ? cabinet->GetAmplifierOutputChannel() : nullptr)
        {
            if (channel->SetAmplifierType(model))
                changed = true;
        }
    }
    if (changed)
        emit AmplifierTypeChanged();
}

void SourceGroup_Abstract::SetPossibleAmplifierTypes(const QStringList& types)
{
    if (types == m_possibleAmplifierTypes)
        return;
    m_possibleAmplifierTypes = types;
    emit PossibleAmplifierTypesChanged(types);
}

// The model asked for by the cabinet is ignored; the group requests its own, so its cabinets stay
// on one model. The name is given after the emit, which requires the receiver to assign the
// channel during it.
void SourceGroup_Abstract::OnLoudspeakerAmplifierChannelNeeded(
    Loudspeaker* loudspeaker, Trevalo::DeviceModel deviceModel, Amplifier::DeviceInputMode inputType)
{
    Q_UNUSED(deviceModel)
    emit AmplifierChannelNeededByLoudspeaker(loudspeaker, m_amplifierType, inputType);
    RenameAmplifierChannel(loudspeaker);
}

// The group adopts the model of the amplifier a cabinet was moved to, and through SetAmplifierType
// passes it on to its other cabinets. Losing a channel changes nothing.
void SourceGroup_Abstract::OnLoudspeakerAmplifierChannelChanged(
    AmplifierOutputChannel* oldChannel, AmplifierOutputChannel* newChannel)
{
    Q_UNUSED(oldChannel)
    if (newChannel && newChannel->GetAmplifier())
        SetAmplifierType(newChannel->GetAmplifier()->GetDeviceModel());
}

// Gives each linked cabinet the channel of the cabinet at the head of its chain. To be run after
// links or channels of the heads have changed, since the linked ones otherwise keep their former
// channel.
void SourceGroup_Abstract::SetChannelsForLinkedLoudspeakers()
{
    for (const QSharedPointer<Loudspeaker>& cabinet :
        GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
    {
        if (!cabinet || !cabinet->IsLinked())
            continue;
        if (Loudspeaker* source = cabinet->GetUnlinkedSourceLoudspeaker())
            cabinet->SetAmplifierChannel(source->GetAmplifierOutputChannel());
    }
}

void SourceGroup_Abstract::UpdateDefaultRemoteId(bool update, RemoteAddress* address)
{
    if (address && update)
        SetDefaultRemoteId(address->GetRemoteId());
}

// Works in two ways. With update and an address, the group continues a run: it starts at that
// address and writes back where it ended. Otherwise it starts from its own default ID, moved to a
// free one if needed, and leaves a passed address untouched.
void SourceGroup_Abstract::ConfigureDevices(
    bool update, RemoteAddress* address, bool reverse, bool completeSet, bool mixedOutputModes)
{
    UpdateDefaultRemoteId(update, address);
    // A start ID of its own whose IDs other devices hold gives way to the
    // next one whose IDs are free; a consecutive run starts where the
    // groups before ended.
    if (!(update && address))
    {
        // Rehearses the walk from a given start on an address of its own and only collects the
        // IDs, without writing to a channel.
        const auto plan = [&](const RemoteId& start) {
            RemoteAddress planned(start, 1);
            return SourceGroupStartIds::PlanLoudspeakerIds(*this, reverse, completeSet, mixedOutputModes, planned);
        };
        // Without a project there is no device list, so no ID counts as held and only the validity
        // of the planned IDs decides.
        Project_Interface* project = GetProject();
        SetDefaultRemoteId(SourceGroupStartIds::FreeStartId(m_defaultRemoteId, plan,
            SourceGroupStartIds::IdsHeldByOthers(project ? project->GetDevicesManager() : nullptr, {this}, {})));
    }
    RemoteAddress working(m_defaultRemoteId, 1);
    ConfigureLoudspeakers(reverse, completeSet, mixedOutputModes, working);
    // Hands the end of this group to the next one in the run.
    if (address && update)
        *address = working;
    RenameAmplifierChannels();
}

// Collects the IDs that a new numbering has to avoid. Devices named in ownDevices are left out at
// once, and amplifiers are left out if they serve the owners alone.
QSet<RemoteId> SourceGroupStartIds::IdsHeldByOthers(const DevicesManager* devices,
    const QList<const SourceGroup_Abstract*>& owners, const QList<const Device_Abstract*>& ownDevices)
{
    QSet<RemoteId> held;
    if (!devices)
        return held;
    // Includes linked cabinets and children, so that no channel of an owner is mistaken for a
    // foreign one.
    QSet<const AmplifierOutputChannel*> own;
    for (const SourceGroup_Abstract* owner : owners)
    {
        if (!owner)
            continue;
        for (const QSharedPointer<Loudspeaker>& cabinet :
            owner->GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/true))
        {
            if (cabinet && cabinet->GetAmplifierOutputChannel())
                own.insert(cabinet->GetAmplifierOutputChannel());
        }
    }
    for (const Device_Abstract* device : devices->GetDevices())
    {
        if (!device || ownDevices.contains(device))
            continue;
        if (const auto* amplifier = qobject_cast<const Amplifier*>(device))
        {
            const QList<AmplifierOutputChannel*> used = amplifier->GetUsedChannels();
            const auto ours = [&own](const AmplifierOutputChannel* channel) { return own.contains(channel); };
            // One channel used by somebody else is enough for the amplifier to hold its ID. The
            // test for an empty list is needed because all_of is true for an empty range, and an
            // unused amplifier would then lose its ID.
            if (!used.isEmpty() && std::all_of(used.cbegin(), used.cend(), ours))
                continue;
        }
        held.insert(device->GetRemoteId());
    }
    return held;
}

// Takes the first start for which the entire plan is free, not just its first ID. Say a group
// needs two IDs in a row, asks for 5, and 6 is held: 5 plans 5 and 6, 6 plans 6 and 7, and 7 plans
// 7 and 8, so 7 is returned. If nothing fits, the asked ID comes back, so the result alone does
// not prove that it is free.
RemoteId SourceGroupStartIds::FreeStartId(
    const RemoteId& asked, const std::function<QList<RemoteId>(const RemoteId&)>& plan, const QSet<RemoteId>& held)
{
    const auto fits = [&](const RemoteId& start) {
        const QList<RemoteId> ids = plan(start);
        // A planned ID that is not valid also rules out the start, which covers plans that run
        // past the end of the range. An empty plan fits anywhere.
        return std::none_of(
            ids.cbegin(), ids.cend(), [&held](const RemoteId& id) { return held.contains(id) || !id.isValidId(); });
    };
    if (!asked.isValidId() || fits(asked))
        return asked;
    // The next IDs upwards from the asked one, then those below it.
    RemoteId candidate = asked;
    while (candidate.increment(RemoteId::RemIdModeRem) && candidate.isValidId())
    {
        if (fits(candidate))
            return candidate;
    }
    // Second pass, from the lowest start up to just below the asked ID, so that no candidate is
    // tried twice. A failed increment ends it, as the candidate would no longer advance.
    for (candidate = RemoteId(0, 1); candidate < asked && candidate.isValidId();)
    {
        if (fits(candidate))
            return candidate;
        if (!candidate.increment(RemoteId::RemIdModeRem))
            break;
    }
    return asked;
}

// Shares the walk with ConfigureLoudspeakers, so plan and configuration follow the same rules. The
// address is advanced for the caller as well.
QList<RemoteId> SourceGroupStartIds::PlanLoudspeakerIds(
    const SourceGroup_Abstract& group, bool reverse, bool completeSet, bool mixedOutputModes, RemoteAddress& address)
{
    QList<RemoteId> ids;
    WalkLoudspeakers(group, reverse, completeSet, mixedOutputModes, address,
        [&ids](const QSharedPointer<Loudspeaker>&, AmplifierOutputChannel*, const RemoteAddress& taken, int) {
            // Several channels of one device give one entry: addresses on devices 3, 3 and 4
            // become 3 and 4. Comparing with the last entry is enough, because cabinets on one
            // device follow each other in the walk.
            if (ids.isEmpty() || ids.last() != taken.GetRemoteId())
                ids.append(taken.GetRemoteId());
        });
    return ids;
}

void SourceGroup_Abstract::ConfigureLoudspeakers(
    bool reverse, bool completeSet, bool mixedOutputModes, RemoteAddress& address)
{
    WalkLoudspeakers(*this, reverse, completeSet, mixedOutputModes, address,
        [this, mixedOutputModes](const QSharedPointer<Loudspeaker>& cabinet, AmplifierOutputChannel* channel,
            const RemoteAddress& taken, int mixedMode) {
            channel->SetRemoteAddress(taken);
            Trevalo::AmplifierOutputMode mode = cabinet->GetDefaultOutputMode();
            // The computed mode replaces the cabinet's default only if mixed modes were asked for
            // and one was found.
            if (mixedOutputModes && mixedMode != -1)
                mode = static_cast<Trevalo::AmplifierOutputMode>(mixedMode);
            channel->SetOutputMode(mode, false);
            // In a function group the input type follows from what the amplifier supports: 2 by
            // default, 4 with the extended Talon source, 0 with the extended Wader source. Talon
            // is tested first and wins if both apply.
            if (m_functionGroup)
            {
                Amplifier* target = channel->GetAmplifier();
                if (target)
                {
                    Amplifier::DeviceInputMode input = static_cast<Amplifier::DeviceInputMode>(2);
                    if (target->IsAmplifierWithExtendedTalonInputSource())
                        input = static_cast<Amplifier::DeviceInputMode>(4);
                    else if (target->IsAmplifierWithExtendedWaderInputSource())
                        input = static_cast<Amplifier::DeviceInputMode>(0);
                    target->SetInputType(input, false);
                }
                if (m_type == Trevalo::SourceGroupPointSource)
                    channel->SetInputSourceAlignedToOutputChannel();
            }
        });
}

// Expects the list in its normal order and turns the result itself. Linked cabinets get no entry,
// so the positions count unlinked cabinets only.
QList<bool> SourceGroup_Abstract::GetActiveStatesForLoudspeakers(
    QList<QSharedPointer<Loudspeaker>> cabinets, bool reverse) const
{
    QList<bool> states;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        if (!cabinet || cabinet->IsLinked())
            continue;
        const int mode = static_cast<int>(cabinet->GetDefaultOutputMode());
        // Default modes 2 and 8 count as active. Three cabinets with modes 2, 1 and 1 give true,
        // false, false, or false, false, true when reversed.
        const bool active = mode == 2 || mode == 8;
        if (reverse)
            states.prepend(active);
        else
            states.append(active);
    }
    return states;
}

// Builds the whole table for a single lookup; code that asks for many IDs does better to fetch
// GetLoudspeakerCounts once.
int SourceGroup_Abstract::GetLoudspeakerCount(const RemoteId& id) const
{
    return GetLoudspeakerCounts().value(id, 0);
}

QHash<RemoteId, int> SourceGroup_Abstract::GetLoudspeakerCounts() const
{
    QHash<RemoteId, int> counts;
    if (m_type == Trevalo::SourceGroupUnusedChannels)
        return counts;
    for (const QSharedPointer<Loudspeaker>& cabinet :
        GetAllLoudspeakers(m_type != Trevalo::SourceGroupMainArray, false))
    {
        // The head of a chain counts for all of it, so a cabinet with two linked ones adds 3. The
        // linked ones have no own channel here and are not counted twice.
        if (AmplifierOutputChannel* channel = OwnChannel(cabinet))
            counts[channel->GetRemoteId()] += 1 + cabinet->GetLinkedCabinets().size();
    }
    return counts;
}

// Adds up the ways of the channels rather than the channels themselves, so one channel with two
// ways counts as 2. An unknown model and an invalid ID each switch their filter off.
int SourceGroup_Abstract::GetChannelCount(Trevalo::DeviceModel model, const RemoteId& id) const
{
    if (m_type == Trevalo::SourceGroupUnusedChannels)
        return 0;
    int ways = 0;
    for (const QSharedPointer<Loudspeaker>& cabinet :
        GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
    {
        AmplifierOutputChannel* channel = OwnChannel(cabinet);
        if (!channel)
            continue;
        // A channel without an amplifier is skipped only when a certain model is asked for.
        if (model != Trevalo::DeviceModelUnknown
            && (!channel->GetAmplifier() || channel->GetAmplifier()->GetDeviceModel() != model))
            continue;
        if (id.isValidId() && channel->GetRemoteId() != id)
            continue;
        ways += channel->GetWayCount();
    }
    return ways;
}

// Counts different remote IDs, not amplifier objects, so two amplifiers sharing an ID count once.
// GetAmplifiers compares the objects instead, and the two results can therefore differ.
int SourceGroup_Abstract::GetAmplifierCount(Trevalo::DeviceModel model) const
{
    if (m_type == Trevalo::SourceGroupUnusedChannels)
        return 0;
    QList<RemoteId> seen;
    for (const QSharedPointer<Loudspeaker>& cabinet :
        GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
    {
        AmplifierOutputChannel* channel = OwnChannel(cabinet);
        Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
        if (!amplifier || !ModelMatches(amplifier, model))
            continue;
        if (!seen.contains(channel->GetRemoteId()))
            seen.append(channel->GetRemoteId());
    }
    return seen.size();
}

// Lists each amplifier once, in the order in which the cabinets first use it. The pointers are
// borrowed from the channels.
QList<Amplifier*> SourceGroup_Abstract::GetAmplifiers(Trevalo::DeviceModel model) const
{
    QList<Amplifier*> amplifiers;
    if (m_type == Trevalo::SourceGroupUnusedChannels)
        return amplifiers;
    for (const QSharedPointer<Loudspeaker>& cabinet :
        GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
    {
        AmplifierOutputChannel* channel = OwnChannel(cabinet);
        Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
        if (amplifier && ModelMatches(amplifier, model) && !amplifiers.contains(amplifier))
            amplifiers.append(amplifier);
    }
    return amplifiers;
}

// Can be true only for groups of the additional amplifier type. The cabinet's channel is read
// directly, so linked cabinets are examined too.
bool SourceGroup_Abstract::HasMixedAmplifierModels() const
{
    if (m_type != Trevalo::SourceGroupAdditionalAmplifier)
        return false;
    for (const QSharedPointer<Loudspeaker>& cabinet :
        GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
    {
        AmplifierOutputChannel* channel = cabinet ? cabinet->GetAmplifierOutputChannel() : nullptr;
        if (channel && channel->GetAmplifier() && channel->GetAmplifier()->GetDeviceModel() != m_amplifierType)
            return true;
    }
    return false;
}

// usedChannels is carried from cabinet to cabinet by the caller and must start empty for each
// pass. Linked cabinets are exempt, since they share a channel by design. Of two unlinked cabinets
// on one channel, the earlier keeps it.
void SourceGroup_Abstract::FixDuplicateAmplifierChannelUsage(
    const QSharedPointer<Loudspeaker>& cabinet, QList<AmplifierOutputChannel*>& usedChannels)
{
    AmplifierOutputChannel* channel = OwnChannel(cabinet);
    Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
    if (!amplifier)
        return;
    if (!usedChannels.contains(channel))
    {
        usedChannels.append(channel);
        return;
    }
    // An earlier cabinet of the group uses the channel already: this one
    // gets a channel of its own.
    emit AmplifierChannelNeededByLoudspeaker(cabinet.data(), amplifier->GetDeviceModel(), amplifier->GetInputType());
    RenameAmplifierChannel(cabinet.data());
    // Read again after the request, so that the new channel is the one recorded for the cabinets
    // that follow.
    if (AmplifierOutputChannel* own = cabinet->GetAmplifierOutputChannel())
        usedChannels.append(own);
}

Trevalo::ReturnData SourceGroup_Abstract::ValidateAmplifiers()
{
    // Comes first because ValidateAmplifierModel checks against the list of possible models that
    // is refreshed here.
    ReadPossibleAmplifierTypesFromKvRemLib();
    Trevalo::ReturnData result;
    QList<AmplifierOutputChannel*> usedChannels;
    QList<Amplifier*> seen;
    int referenceInputType = -1;
    const QMap<Amplifier::DeviceInputMode, QString> inputModes = InputModeTexts();
    for (const QSharedPointer<Loudspeaker>& cabinet :
        GetAllLoudspeakers(/*includeLinked=*/true, /*includeChildren=*/false))
    {
        AmplifierOutputChannel* channel = cabinet ? cabinet->GetAmplifierOutputChannel() : nullptr;
        Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
        if (!amplifier)
            continue;
        FixDuplicateAmplifierChannelUsage(cabinet, usedChannels);
        // An amplifier serving several cabinets is checked once, at the first of them, so its
        // messages do not repeat.
        if (seen.contains(amplifier))
            continue;
        result += ValidateAmplifierModel(cabinet);
        result += amplifier->ValidateOutputMode(cabinet->GetDefaultOutputMode());
        const int inputType = static_cast<int>(amplifier->GetInputType());
        // The first amplifier sets the input type for the group, with -1 meaning none seen yet.
        // With types 2, 2 and 0, the third amplifier is changed to 2 and reported as a resolved
        // warning.
        if (referenceInputType == -1)
        {
            referenceInputType = inputType;
        }
        else if (inputType != referenceInputType)
        {
            const auto reference = static_cast<Amplifier::DeviceInputMode>(referenceInputType);
            const QString oldText = inputModes.value(amplifier->GetInputType(), QStringLiteral("--"));
            const QString newText = inputModes.value(reference, QStringLiteral("--"));
            result += Trevalo::ReturnData(Trevalo::ReturnWarningResolved,
                tr("Amplifier input type '%1' changed to '%2' for ID %3")
                    .arg(oldText, newText, amplifier->GetRemoteIdString()),
                false, amplifier);
            amplifier->SetInputType(reference, false);
        }
        seen.append(amplifier);
    }
    return result;
}

// Checks in two steps: a model that differs from the group's is changed for this channel, then the
// result is compared with the possible models. If it is still not among them, the group as a whole
// changes to the first possible model.
Trevalo::ReturnData SourceGroup_Abstract::ValidateAmplifierModel(QSharedPointer<Loudspeaker> cabinet)
{
    Trevalo::ReturnData result;
    AmplifierOutputChannel* channel = cabinet ? cabinet->GetAmplifierOutputChannel() : nullptr;
    Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
    if (!amplifier)
        return result;
    Trevalo::DeviceModel model = amplifier->GetDeviceModel();
    // An amplifier without a model (one not filed by the amplifiers
    // manager) has nothing to check against the driver database.
    if (model == Trevalo::DeviceModelUnknown)
        return result;
    const QString groupModel = Trevalo::DeviceModelToString(m_amplifierType);
    if (model != m_amplifierType)
    {
        // The group's model is the target only if it is possible at all; otherwise the first entry
        // of the list is taken.
        const Trevalo::DeviceModel target = m_possibleAmplifierTypes.contains(groupModel, Qt::CaseSensitive)
            ? m_amplifierType
            : Trevalo::DeviceModelFromString(m_possibleAmplifierTypes.value(0));
        channel->SetAmplifierType(target);
        result += Trevalo::ReturnData(Trevalo::ReturnWarningResolved,
            tr("Amplifier type '%1' changed to '%2' for ID %3")
                .arg(Trevalo::DeviceModelToString(model), Trevalo::DeviceModelToString(target),
                    amplifier->GetRemoteIdString()),
            false, amplifier);
        // Asked again because the channel may belong to another amplifier after the change, and
        // the checks below must look at the one now in use.
        amplifier = channel->GetAmplifier();
        if (!amplifier)
            return result;
        model = amplifier->GetDeviceModel();
    }
    const QString modelText = Trevalo::DeviceModelToString(model);
    if (m_possibleAmplifierTypes.contains(modelText, Qt::CaseSensitive))
        return result;
    // With no possible model there is nothing to change to, so this is reported as a failure
    // instead of a resolved warning. The markers are filled by literal replacement, so
    // translations have to keep %1 and %3.
    if (m_possibleAmplifierTypes.isEmpty())
        return Trevalo::ReturnData(Trevalo::ReturnInvalidRemoteId,
            tr("Failed to set amplifier type '%1' for ID %3")
                .replace(QLatin1String("%1"), modelText)
                .replace(QLatin1String("%3"), amplifier->GetRemoteIdString()),
            false, amplifier);
    const QString first = m_possibleAmplifierTypes.first();
    // Affects all cabinets of the group, not only the one passed in, which is why the message
    // names the source rather than an ID.
    SetAmplifierType(Trevalo::DeviceModelFromString(first));
    result += Trevalo::ReturnData(Trevalo::ReturnWarningResolved,
        tr("Amplifier type '%1' changed to '%2' for source '%3'").arg(modelText, first, m_name), false, amplifier);
    return result;
}

// Returns an empty map if a manager on the way is absent; ValidateAmplifiers then shows "--" in
// place of the names.
QMap<Amplifier::DeviceInputMode, QString> SourceGroup_Abstract::InputModeTexts() const
{
    Project_Interface* project = GetProject();
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    AmplifiersManager* amplifiers = devices ? devices->GetAmplifiersManager() : nullptr;
    return amplifiers ? amplifiers->GetInputModesList(m_amplifierType) : QMap<Amplifier::DeviceInputMode, QString>();
}
