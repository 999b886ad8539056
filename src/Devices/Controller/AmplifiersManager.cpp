/*
 * Keeps a project's amplifiers in the order they were filed and works out from that list which
 * output channels are free, which remote ids are shared and which amplifiers can be merged.
 * Amplifiers enter through AddAmplifier(Amplifier*), which the two creating overloads also call
 * and which asks for a fresh list of unused-channel texts. That request goes through a timer while
 * the devices view is shown, or through a pending flag that the next switch to that view picks up.
 * Merging rests on MoveChannelsForMerge, which checks and moves the channels, while its callers
 * remove the emptied source. Reading from XML may leave several amplifiers under one id, and
 * validation merges what it can before it looks for conflicts.
 */
#include "Devices/Controller/AmplifiersManager.h"

#include "Common/Controller/AmplifierChannelGroups_Interface.h"
#include "Common/Controller/ApplicationSignals.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Controller/UniqueFindings.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/ProjectServicesCopy.h"

#include <QDomElement>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace
{

constexpr int UnusedChannelsRecalculationDelayMs = 100;

// The channel's letter: 1 is A, 2 is B, ...
QChar ChannelLetter(int channel)
{
    // Channel numbers count from 1, so 64 + 1 gives 65, the code of 'A', and 64 + 4 gives 'D'; a
    // channel 0 would come out as '@'.
    constexpr int BeforeA = 64;
    return QChar(BeforeA + channel);
}

} // namespace

// The application may be null: then no view changes are followed, and a pending recalculation is
// not picked up by a switch of view.
AmplifiersManager::AmplifiersManager(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider)
{
    // Single-shot, and started anew by each request: start() on a running timer begins the
    // interval again, so a burst of requests ends in one recalculation.
    m_unusedChannelsRecalculationTimer.setSingleShot(true);
    m_unusedChannelsRecalculationTimer.setInterval(UnusedChannelsRecalculationDelayMs);
    connect(&m_unusedChannelsRecalculationTimer, &QTimer::timeout, this,
        &AmplifiersManager::OnUnusedChannelsRecalculationTimerFinished);
    if (ApplicationSignals* application = m_application ? m_application->GetSignals() : nullptr)
        connect(application, &ApplicationSignals::SelectedViewChanged, this,
            &AmplifiersManager::OnApplicationSelectedViewChanged);
}

// Leaves the amplifier list, the application, the registry and the timer of this manager as they
// are. Because the pending flag is copied, a recalculation the other manager still owed is run
// here when the devices view is next selected.
AmplifiersManager& AmplifiersManager::operator=(const AmplifiersManager& other)
{
    if (this == &other)
        return *this;
    DeviceServices::CopyProjectServices(m_projectServiceProvider, other.m_projectServiceProvider);
    m_unusedChannelsRecalculationPending = other.m_unusedChannelsRecalculationPending;
    m_unusedChannelsStrings = other.m_unusedChannelsStrings;
    return *this;
}

void AmplifiersManager::SetDevicesManager(DevicesManager* devicesManager)
{
    m_devicesManager = devicesManager;
}

QList<Amplifier*> AmplifiersManager::GetAmplifiers() const
{
    // The list keeps the order of filing, so a stable sort leaves the
    // amplifiers of one id in that order.
    QList<Amplifier*> amplifiers = m_amplifiers;
    // Filed as X (id 5), Y (id 2), Z (id 5), the result is Y, X, Z. An unstable sort could swap X
    // and Z and so change which of them a search takes first. The result is a copy, so callers may
    // remove amplifiers while they walk it.
    std::stable_sort(amplifiers.begin(), amplifiers.end(),
        [](const Amplifier* a, const Amplifier* b) { return a->GetRemoteId() < b->GetRemoteId(); });
    return amplifiers;
}

Amplifier* AmplifiersManager::GetAmplifier(quint64 uniqueId) const
{
    for (Amplifier* amplifier : m_amplifiers)
    {
        if (amplifier->GetUniqueId() == uniqueId)
            return amplifier;
    }
    return nullptr;
}

void AmplifiersManager::AddAmplifier(Amplifier* amplifier)
{
    // Adding the same amplifier twice must do nothing: a second pass would list it twice and
    // connect its signals again, so that each change would be handled more than once.
    if (!amplifier || m_amplifiers.contains(amplifier))
        return;
    // As a QObject child the amplifier is deleted with the manager at the latest, even if Clear is
    // not called.
    amplifier->setParent(this);
    m_amplifiers.append(amplifier);
    if (m_devicesManager)
        m_devicesManager->AddDevice(amplifier);
    ConnectSignals(amplifier);
    RecalculateUnusedChannelsStringsDelayed();
}

Amplifier* AmplifiersManager::AddAmplifier(Trevalo::DeviceModel model)
{
    auto* amplifier = new Amplifier(m_application, m_projectServiceProvider, this);
    // The model is set before the amplifier is filed and its signals are connected, so this first
    // setting does not come back to the manager as a change of an existing amplifier.
    amplifier->SetDeviceModel(model);
    AddAmplifier(amplifier);
    return amplifier;
}

Amplifier* AmplifiersManager::AddAmplifier(const RemoteId& remoteId)
{
    auto* amplifier = new Amplifier(m_application, m_projectServiceProvider, this);
    // Set before filing for the same reason as the model above; the registry is also handed an
    // amplifier that already carries its id.
    amplifier->SetRemoteId(remoteId);
    AddAmplifier(amplifier);
    return amplifier;
}

bool AmplifiersManager::IsModelSupported(Trevalo::DeviceModel model) const
{
    return Amplifier::IsAmplifierModel(model);
}

void AmplifiersManager::TakeAmplifier(Amplifier* amplifier)
{
    // The QObject parent and the signal connections stay as they were. An amplifier that is not in
    // the list is ignored.
    m_amplifiers.removeAll(amplifier);
}

void AmplifiersManager::TakeAmplifiers(const QList<Amplifier*>& amplifiers)
{
    // For none or one amplifier the plain removal does, without building a set.
    if (amplifiers.size() < 2)
    {
        for (Amplifier* amplifier : amplifiers)
            TakeAmplifier(amplifier);
        return;
    }
    // The set makes each lookup constant in time, so the list is walked once however many
    // amplifiers go. remove_if keeps the order of those that stay, on which the order of
    // amplifiers sharing an id depends.
    const QSet<const Amplifier*> going(amplifiers.cbegin(), amplifiers.cend());
    m_amplifiers.erase(std::remove_if(m_amplifiers.begin(), m_amplifiers.end(),
                           [&going](const Amplifier* amplifier) { return going.contains(amplifier); }),
        m_amplifiers.end());
}

void AmplifiersManager::Clear()
{
    // The loop runs over a copy and the member is emptied first, so a call back into the manager
    // while an amplifier is cleared or deleted neither finds that amplifier in the list nor
    // disturbs the loop.
    const QList<Amplifier*> amplifiers = m_amplifiers;
    m_amplifiers.clear();
    for (Amplifier* amplifier : amplifiers)
    {
        amplifier->Clear();
        delete amplifier;
    }
}

AmplifierOutputChannel* AmplifiersManager::GetAmplifierOutputChannel(quint64 amplifierId, uint channelId) const
{
    Amplifier* amplifier =
        FirstListed([amplifierId](const Amplifier* candidate) { return candidate->GetUniqueId() == amplifierId; });
    return amplifier ? amplifier->GetAmplifierOutputChannel(static_cast<int>(channelId)) : nullptr;
}

QList<Amplifier*> AmplifiersManager::GetAmplifiers(const RemoteId& remoteId) const
{
    QList<Amplifier*> amplifiers;
    for (Amplifier* amplifier : qAsConst(m_amplifiers))
    {
        // The result needs no sorting: all matches have the same id, so the order of filing is
        // already the order in which the sorted list has them.
        if (amplifier && amplifier->GetRemoteId() == remoteId)
            amplifiers.append(amplifier);
    }
    return amplifiers;
}

QMultiMap<RemoteAddress, Amplifier*> AmplifiersManager::GetUnusedChannels() const
{
    QMultiMap<RemoteAddress, Amplifier*> unused;
    for (Amplifier* amplifier : GetAmplifiers())
    {
        if (!amplifier)
            continue;
        for (AmplifierOutputChannel* channel : amplifier->GetUnusedChannels())
        {
            // insert on a QMultiMap adds and does not replace, so two amplifiers with the same id
            // and channel number both keep their entry. Among equal addresses iteration gives the
            // one inserted last first.
            if (channel)
                unused.insert(channel->GetRemoteAddress(), amplifier);
        }
    }
    return unused;
}

QList<RemoteId> AmplifiersManager::GetDuplicatedRemoteIds() const
{
    QList<RemoteId> duplicated;
    if (!m_devicesManager)
        return duplicated;
    // Shared ids are looked up in the registry's map, not in the manager's own list; without a
    // registry no id counts as shared. uniqueKeys gives each id once, in ascending order.
    const QMultiMap<RemoteId, Amplifier*> amplifiers = m_devicesManager->GetAmplifiersMap();
    for (const RemoteId& remoteId : amplifiers.uniqueKeys())
    {
        if (amplifiers.count(remoteId) >= 2)
            duplicated.append(remoteId);
    }
    return duplicated;
}

QStringList AmplifiersManager::GetUnusedChannelsStrings() const
{
    return m_unusedChannelsStrings;
}

bool AmplifiersManager::IsRecalculationAllowed() const
{
    constexpr int UpdatingPlotMemory = 13;
    // Without an application there is no operating state that could forbid the work, so it runs at
    // once.
    if (!m_application)
        return true;
    const int state = m_application->GetOperatingState();
    return state == ApplicationExtended_Interface::OperatingStateIdle || state == UpdatingPlotMemory;
}

// Builds the texts in two passes: first one per shared remote id, then one per free channel or
// pair under the ids that are not shared. The getter returns the result of the last completed run,
// and an empty list while a run is under way.
void AmplifiersManager::RecalculateUnusedChannelsStrings(bool withProgress)
{
    if (!IsRecalculationAllowed())
    {
        // The list must not stay stale: run it once the long operation has
        // ended, on the devices view at once and otherwise when it is shown.
        m_unusedChannelsRecalculationPending = true;
        // When the timer fires and the operation is still going on, this branch is reached again
        // and restarts it. On the devices view the attempt therefore repeats every 100 ms until
        // the state allows it.
        if (m_application && m_application->GetSelectedView() == ApplicationExtended_Interface::ViewDevices)
            m_unusedChannelsRecalculationTimer.start();
        return;
    }
    if (m_application)
    {
        // The choice between progress display and wait cursor must be made the same way at the end
        // of the method; otherwise the display would stay open or the cursor would stay set.
        if (withProgress)
        {
            m_application->UpdateProgressMessage(tr("Calculating amplifier configurations..."));
            m_application->ShowProgress(0, true, 0, 100, false, false);
        }
        else
            m_application->SetWaitCursor();
    }
    m_unusedChannelsStrings.clear();
    // Collecting in a set drops equal texts, for example when one channel yields the same text
    // from two entries.
    QSet<QString> texts;

    const QList<RemoteId> duplicated = GetDuplicatedRemoteIds();
    for (const RemoteId& remoteId : duplicated)
    {
        const QList<Amplifier*> amplifiers = GetAmplifiers(remoteId);
        // The shared ids come from the registry and these amplifiers from the manager's list.
        // Should the two differ, there may be nothing to compare with, and first() needs a
        // non-empty list.
        if (amplifiers.size() < 2)
            continue;
        const QString idText = remoteId.toString();
        const Amplifier* first = amplifiers.first();
        // This general text stands unless a difference is found. The others are compared with the
        // first in order of filing, and the first difference ends the search: if the second
        // amplifier differs in input type and the third in model, the input type is reported.
        QString text = tr("%1 - Duplicate remote ID found!").arg(idText);
        for (int i = 1; i < amplifiers.size(); ++i)
        {
            const Amplifier* other = amplifiers.at(i);
            if (other->GetDeviceModel() != first->GetDeviceModel())
            {
                text = tr("%1 - Different amplifier models found!").arg(idText);
                break;
            }
            if (other->GetOutputMode() != first->GetOutputMode())
            {
                text = tr("%1 - Different output mode settings found!").arg(idText);
                break;
            }
            if (other->GetInputType() != first->GetInputType())
            {
                // The word depends on the first amplifier alone: "mode" for models with extended
                // input sources, "type" for the rest.
                const bool modeWord = first->IsAmplifierWithExtendedTalonInputSource()
                    || first->IsAmplifierWithExtendedWaderInputSource();
                text = tr("%1 - Different input %2 settings found!").arg(idText, modeWord ? tr("mode") : tr("type"));
                break;
            }
        }
        texts.insert(text);
    }

    const QMultiMap<RemoteAddress, Amplifier*> unused = GetUnusedChannels();
    int count = 0;
    for (auto entry = unused.cbegin(); entry != unused.cend(); ++entry)
    {
        ++count;
        if (const Amplifier* amplifier = entry.value())
        {
            const int channel = static_cast<int>(entry.key().GetChannel());
            // In 2-way active mode an odd channel stands for itself and the next one: 1 is shown
            // as A/B and 3 as C/D. The mode is asked per channel, not per amplifier. Every other
            // case names a single letter.
            const bool pair =
                channel % 2 == 1 && amplifier->GetOutputModeOnChannel(channel) == Trevalo::OutputMode2WayActive;
            const QString idText = entry.key().GetRemoteId().toString();
            const QString text = pair
                ? QStringLiteral("%1 - Channel %2/%3").arg(idText, ChannelLetter(channel), ChannelLetter(channel + 1))
                : QStringLiteral("%1 - Channel %2").arg(idText, ChannelLetter(channel));
            // A shared id already has its own text from the first pass, so its free channels are
            // left out here. They still count towards the progress and stay in the map that the
            // signal carries.
            if (!duplicated.contains(entry.key().GetRemoteId()))
                texts.insert(text);
        }
        if (withProgress && m_application)
        {
            // Adding 0.5 before floor rounds to the nearest percent: 1 of 3 gives 33.8 and so 33,
            // 2 of 3 gives 67.2 and so 67. The divisor cannot be 0, since the loop body runs only
            // with entries present.
            const int value = static_cast<int>(std::floor(count * 100.0 / unused.size() + 0.5));
            m_application->ShowProgress(value, true, 0, 100, false, false);
        }
    }

    QStringList sorted(texts.cbegin(), texts.cend());
    // A QSet has no defined order, so without the sort the list could change its order from run to
    // run with the same content.
    sorted.sort();
    m_unusedChannelsStrings = sorted;
    // Sent after the member is set, so a receiver that asks for the texts gets the new ones. The
    // map also holds the free channels of shared ids, for which the texts have no line of their
    // own.
    emit UnusedChannelsListChanged(unused);
    if (m_application)
    {
        if (withProgress)
            m_application->ShowProgress(100, false, 0, 100, false, false);
        else
            m_application->UnsetWaitCursor();
    }
    // Reached only by a run that was carried out; the early return above leaves the flag set, so
    // the request is not lost.
    m_unusedChannelsRecalculationPending = false;
}

void AmplifiersManager::OnApplicationSelectedViewChanged(ApplicationExtended_Interface::ViewType view)
{
    if (view == ApplicationExtended_Interface::ViewDevices && m_unusedChannelsRecalculationPending)
        RecalculateUnusedChannelsStrings(true);
}

void AmplifiersManager::OnUnusedChannelsRecalculationTimerFinished()
{
    RecalculateUnusedChannelsStrings(false);
}

bool AmplifiersManager::MergeAmplifiers(Amplifier* source, Amplifier* destination)
{
    // The source is removed only after its channels have moved. After a result of true the caller
    // must not go on using the source; after false both amplifiers are as before.
    if (!MoveChannelsForMerge(source, destination))
        return false;
    RemoveAmplifier(source);
    return true;
}

// All checks come before the first move, so false means that nothing has changed.
// RemoveAllRedundantAmplifiers relies on this when it tries one destination after another.
bool AmplifiersManager::MoveChannelsForMerge(Amplifier* source, Amplifier* destination)
{
    if (!source || !destination || source == destination)
        return false;
    if (!source->ConfigurationEquals(*destination) || source->GetOutputMode() != destination->GetOutputMode())
        return false;
    // Only used channels move; free ones stay behind with the source. The list is taken
    // beforehand, so removing channels from the source does not disturb the loop that moves them.
    const QList<AmplifierOutputChannel*> moving = source->GetUsedChannels();
    QSet<unsigned int> numbers;
    // The numbers of both amplifiers go into one set, and the first repeated number refuses the
    // merge. A source using 1 and a destination using 2 fit together; if both use 1, they do not.
    for (const QList<AmplifierOutputChannel*>& channels : {moving, destination->GetUsedChannels()})
    {
        for (const AmplifierOutputChannel* channel : channels)
        {
            if (numbers.contains(channel->GetChannelId()))
                return false;
            numbers.insert(channel->GetChannelId());
        }
    }
    // The set now holds the numbers used after the merge. Filling the destination exactly is
    // allowed: 2 numbers fit where the maximum is 2, 3 do not.
    if (numbers.size() > destination->GetMaxOutputChannelCount())
        return false;
    for (AmplifierOutputChannel* channel : moving)
    {
        destination->AddAmplifierOutputChannel(channel);
        source->RemoveAmplifierChannel(channel, false);
    }
    return true;
}

bool AmplifiersManager::RemoveRedundantAmplifiers(Amplifier* amplifier)
{
    if (!amplifier)
        return false;
    // The amplifier itself is in this list too; the merge refuses it because source and
    // destination are the same. The method returns on the first success, since the amplifier is
    // then gone and cannot be offered to another.
    for (Amplifier* other : GetAmplifiers(amplifier->GetRemoteId()))
    {
        if (MergeAmplifiers(amplifier, other))
            return true;
    }
    return false;
}

// Works from the registry's map and so does nothing, returning 0, while no registry is set. Each
// merge empties one amplifier, so the result is also the number of amplifiers removed.
int AmplifiersManager::RemoveAllRedundantAmplifiers()
{
    int merges = 0;
    if (m_devicesManager)
    {
        // Once per amplifier the id held at the start, so up to that many
        // merges happen under one id.
        // A merge that fails changes nothing, and merges under one id leave
        // the amplifiers of the others as they were: once the first
        // amplifier of an id merges with none, the later turns of that id
        // would try the same merges again and are skipped.
        // An id that fewer than two amplifiers hold at the start gains none
        // by the merges under other ids, so only shared ids are searched.
        // The amplifiers of each id in the order of filing, gathered once;
        // the merged ones go together at the end, so that the work stays
        // linear in the amplifiers even where thousands share one id.
        QHash<quint16, int> holders;
        QMap<RemoteId, QList<Amplifier*>> byId;
        for (Amplifier* amplifier : qAsConst(m_amplifiers))
        {
            if (!amplifier)
                continue;
            ++holders[amplifier->GetRemoteId().id()];
            byId[amplifier->GetRemoteId()].append(amplifier);
        }
        const auto filed = m_devicesManager->GetAmplifiersMap();
        QList<Amplifier*> merged;
        for (const RemoteId& remoteId : filed.uniqueKeys())
        {
            if (holders.value(remoteId.id()) < 2)
                continue;
            QList<Amplifier*> amplifiers = byId.value(remoteId);
            // As often as the id has amplifiers at the start, the first
            // merges into the first other that takes it; once it takes
            // none, the id is settled.
            for (int turn = filed.count(remoteId); turn > 0 && amplifiers.size() >= 2; --turn)
            {
                // Example: A uses channel 1, B uses 1, C uses 2, all with equal settings and room
                // for two. A is refused by itself and by B but moves into C, which then uses 1 and
                // 2. Next B is first; it is refused by itself and by C, so the id is settled after
                // one merge.
                Amplifier* first = amplifiers.first();
                bool moved = false;
                for (int i = 0; i < amplifiers.size() && !moved; ++i)
                    moved = MoveChannelsForMerge(first, amplifiers.at(i));
                if (!moved)
                    break;
                // A merged amplifier must leave the local list, or it could be picked as the
                // destination of a later merge although it is about to be removed.
                amplifiers.removeFirst();
                merged.append(first);
                ++merges;
            }
        }
        // Until this call the merged amplifiers are still listed and filed, only without used
        // channels.
        RemoveAmplifiers(merged);
    }
    // Amplifiers without a used channel stay: until cabinets are given
    // channels by this manager, such an amplifier may be one the user set
    // up, and removing it on reading would lose it.
    return merges;
}

int AmplifiersManager::RemoveUnusedAmplifiers()
{
    int removed = 0;
    // The loop walks the copy that GetAmplifiers returns, so taking amplifiers out of the member
    // list inside it is harmless to the iteration.
    for (Amplifier* amplifier : GetAmplifiers())
    {
        if (!amplifier->GetUsedChannels().isEmpty())
            continue;
        RemoveAmplifier(amplifier);
        ++removed;
    }
    return removed;
}

bool AmplifiersManager::ProjectContainsWaderOrTalon() const
{
    // The four-channel families are the models with the extended output
    // modes.
    return std::any_of(m_amplifiers.cbegin(), m_amplifiers.cend(), [](const Amplifier* amplifier) {
        return Amplifier::IsAmplifierWithExtendedOutputMode(amplifier->GetDeviceModel());
    });
}

QList<Trevalo::ReturnData> AmplifiersManager::ValidateLinking() const
{
    QList<Trevalo::ReturnData> findings;
    if (!m_groups)
        return findings;
    for (Loudspeaker* cabinet : m_groups->GetAllCabinets())
    {
        // Only a cabinet that is linked and may no longer be is reported; an unlinked cabinet
        // gives no finding, whatever it could be linked to.
        if (!cabinet || !m_groups->IsCabinetLinked(cabinet) || m_groups->CanCabinetStayLinked(cabinet))
            continue;
        const AmplifierOutputChannel* channel = m_groups->GetCabinetAmplifierChannel(cabinet);
        const QString message = channel
            ? tr("Cabinet %1 cannot be linked. Make sure all cabinets to be linked are of the same type, have the "
                 "same switch settings and the maximum number of cabinets per amplifier channel (%2) is not "
                 "exceeded.")
                  .arg(channel->GetChannelName())
                  .arg(m_groups->GetCabinetMaxLink(cabinet))
            : tr("Error linking cabinets");
        const Trevalo::ReturnData finding(
            Trevalo::ReturnCabinetsNotLinkable, message, false, m_groups->GetCabinetObject(cabinet));
        // Equal findings are kept once, so several cabinets that lead to the same message and
        // object do not repeat it.
        if (!findings.contains(finding))
            findings.append(finding);
    }
    return findings;
}

QList<Trevalo::ReturnData> AmplifiersManager::ValidateAmplifiers()
{
    // Merging comes first, so that amplifiers which fit together under one id are not reported as
    // conflicts. This validation can therefore change the project, and after a merge the
    // unused-channel texts have to be worked out again.
    if (RemoveAllRedundantAmplifiers() > 0)
        RecalculateUnusedChannelsStrings(/*withProgress=*/false);
    UniqueFindings findings(ValidateLinking());
    const auto append = [&findings](const QString& message, AmplifierOutputChannel* channel) {
        findings.Append(Trevalo::ReturnData(Trevalo::ReturnIdsNotConfigured, message, false, channel));
    };
    // For each id the first channel met sets the expected model, input type and output mode. Later
    // channels that differ are reported, the first ones are not: if X precedes Y under one id with
    // another model, the findings name the channels of Y.
    QHash<QString, Trevalo::DeviceModel> models;
    QHash<QString, Amplifier::DeviceInputMode> inputTypes;
    QHash<QString, Trevalo::AmplifierOutputMode> outputModes;
    QSet<RemoteAddress> addresses;
    // An invalid id selects every amplifier.
    for (AmplifierOutputChannel* channel : GetAmplifierOutputChannels(RemoteId(0, 0)))
    {
        Amplifier* amplifier = channel->GetAmplifier();
        if (!amplifier)
            continue;
        {
            const QString idText = channel->GetRemoteIdString();
            // The message names the model's subnet range, and the check
            // covers both parts it names.
            const RemoteId remoteId = channel->GetRemoteAddress().GetRemoteId();
            if (remoteId.device() == 0 || !remoteId.isValidId(amplifier->GetRemoteIdMode()))
                append(tr("Invalid ID %1 for amplifier %2. The value for the first digit must be between 0 and %3. The "
                          "value for the last two digits must be between 01 and 63.")
                           .arg(idText, amplifier->GetName())
                           .arg(amplifier->GetMaxSubnet()),
                    channel);
            if (!models.contains(idText))
                models.insert(idText, amplifier->GetDeviceModel());
            else if (models.value(idText) != amplifier->GetDeviceModel())
                append(tr("Different amplifier models found for ID %1.").arg(idText), channel);
            const RemoteAddress address = channel->GetRemoteAddress();
            // The address joins remote id and channel number, so the same number under two
            // different ids is no duplicate. The first channel with an address is recorded, and
            // each further one is reported.
            if (addresses.contains(address))
                append(
                    tr("Duplicate channel %1 for ID %2 found.").arg(channel->GetChannelDescription(), idText), channel);
            else
                addresses.insert(address);
            if (!inputTypes.contains(idText))
                inputTypes.insert(idText, amplifier->GetInputType());
            else if (inputTypes.value(idText) != amplifier->GetInputType())
                append(tr("An amplifier can only be configured for one input mode. \nDifferent input mode settings "
                          "found for amplifier with ID %1")
                           .arg(idText),
                    channel);
            if (!outputModes.contains(idText))
                outputModes.insert(idText, amplifier->GetOutputMode());
            else if (outputModes.value(idText) != amplifier->GetOutputMode())
                append(tr("All channels of an amplifier must be configured for the same output mode.\nDifferent "
                          "output mode settings found for amplifier with ID %1.")
                           .arg(idText),
                    channel);
        }
    }
    return findings.List();
}

void AmplifiersManager::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    // Kept as well as passed on, because amplifiers created later get the provider from this
    // member.
    m_projectServiceProvider = provider;
    for (Amplifier* amplifier : m_amplifiers)
        amplifier->SetProjectServiceProvider(provider);
}

void AmplifiersManager::RecalculateUnusedChannelsStringsDelayed()
{
    // Without an application the view is unknown, so the request is only noted in the flag.
    if (m_application && m_application->GetSelectedView() == ApplicationExtended_Interface::ViewDevices)
        m_unusedChannelsRecalculationTimer.start();
    else
        m_unusedChannelsRecalculationPending = true;
}

// Checks the stored model, output mode and input type, then picks a channel unless one was given,
// then applies the settings to its amplifier and last to the channel itself. For a null element
// the given channel comes back untouched, which is null if none was given.
AmplifierOutputChannel* AmplifiersManager::ReadAmplifierChannelFromXml(
    const QDomElement& element, bool keepRemoteId, AmplifierOutputChannel* channel, Trevalo::ReturnData* refusal)
{
    if (element.isNull())
        return channel;
    const auto refuse = [refusal](const QString& message) -> AmplifierOutputChannel* {
        qWarning("%s", qUtf8Printable(message));
        if (refusal)
            *refusal = Trevalo::ReturnData(Trevalo::ReturnInvalidContent, message);
        return nullptr;
    };
    // Values outside their ranges are refused before anything is touched.
    const QString modelText = element.attribute(QStringLiteral("Type"), QStringLiteral("Osprey"));
    const Trevalo::DeviceModel model = Trevalo::DeviceModelFromString(modelText);
    if (!Amplifier::IsAmplifierModel(model))
        return refuse(tr("The amplifier channel names no amplifier model: %1.").arg(modelText));
    // A missing attribute takes the default written here, and text that is no number is read as 0.
    const int outputMode = element.attribute(QStringLiteral("OutputMode"), QStringLiteral("0")).toInt();
    // The highest permitted mode depends on the model, so the model has to be known to be valid
    // before this check.
    const int lastOutputMode = Amplifier::IsAmplifierWithExtendedOutputMode(model) ? Trevalo::OutputMode2Way2Way
                                                                                   : Trevalo::OutputMode2WayActive;
    if (outputMode < Trevalo::OutputModeDualChannel || outputMode > lastOutputMode)
        return refuse(
            tr("The amplifier channel has an output mode %1 that a %2 does not have.").arg(outputMode).arg(modelText));
    const int inputType = element.attribute(QStringLiteral("InputType"), QStringLiteral("1")).toInt();
    // Each model corrects a type it does not have when it takes it; only
    // values that are no input type at all are refused.
    const bool inputValid =
        inputType >= Amplifier::InputModeAnalogAndDigital && inputType <= Amplifier::InputModeDigital;
    if (!inputValid)
        return refuse(
            tr("The amplifier channel has an input type %1 that a %2 does not have.").arg(inputType).arg(modelText));

    // Keeps the low byte, so that the value fits the unsigned char: 63 stays 63, 256 becomes 0 and
    // 257 becomes 1.
    constexpr int LowestEightBits = 0xFF;
    const RemoteId remoteId(
        static_cast<unsigned char>(
            element.attribute(QStringLiteral("Subnet"), QStringLiteral("0")).toInt() & LowestEightBits),
        static_cast<unsigned char>(
            element.attribute(QStringLiteral("Device"), QStringLiteral("1")).toInt() & LowestEightBits));
    const uint channelNumber = element.attribute(QStringLiteral("Channel"), QStringLiteral("1")).toUInt();
    const auto mode = static_cast<Trevalo::AmplifierOutputMode>(outputMode);
    const auto type = static_cast<Amplifier::DeviceInputMode>(inputType);
    if (!channel && keepRemoteId)
    {
        // The search includes the model, so an amplifier with the stored id but another model does
        // not count as found, and a second one with that id is added. If the stored channel is
        // found but in use, a free channel elsewhere takes its place.
        channel = GetAmplifierOutputChannel(remoteId, channelNumber, model);
        if (channel && !channel->IsUnused())
            channel = GetUnusedAmplifierChannel(mode, channelNumber, model, type);
        else if (!channel)
        {
            Amplifier* added = AddAmplifier(remoteId);
            channel = added->GetAmplifierOutputChannel(static_cast<int>(channelNumber));
            // The new amplifier does not have the stored model yet and may lack this channel
            // number; its first free channel then serves. value(0) gives null instead of failing
            // on an empty list.
            if (!channel || !channel->IsUnused())
                channel = added->GetUnusedChannels().value(0);
        }
    }
    else if (!channel)
        channel = GetUnusedAmplifierChannel(mode, channelNumber, model, type);
    if (!channel)
        return nullptr;
    if (Amplifier* amplifier = channel->GetAmplifier())
    {
        // A model or output mode with other channels deletes the unused
        // channels it does not have, the one just picked among them.
        const QPointer<AmplifierOutputChannel> picked(channel);
        {
            // With the amplifier's signals blocked, these settings do not reach the manager's
            // slots as changes while the element is only half applied. The model goes first
            // because the permitted modes and input types depend on it. The block ends before the
            // remote id is set, so that change is announced.
            const QSignalBlocker blocker(amplifier);
            amplifier->SetDeviceModel(model);
            amplifier->SetOutputMode(mode, false);
            amplifier->SetInputType(type, false);
            amplifier->SetName(element.attribute(QStringLiteral("Name")));
        }
        // QPointer turns null when its object is deleted, whereas the plain pointer would still
        // hold the old address. The channel must not be touched before this test.
        if (!picked)
        {
            channel = amplifier->GetUnusedChannels().value(0);
            if (!channel)
                return refuse(tr("The amplifier channel %1 does not exist in output mode %2 of the %3, which has no "
                                 "free channel left.")
                                  .arg(channelNumber)
                                  .arg(outputMode)
                                  .arg(modelText));
            qWarning(
                "The amplifier channel %u does not exist in output mode %d of the %s; channel %u is taken instead.",
                channelNumber, outputMode, qUtf8Printable(modelText), channel->GetChannelId());
        }
        // Two amplifiers may share the id until the merge after reading.
        if (keepRemoteId)
            amplifier->SetRemoteId(remoteId);
    }
    // Blocked until the method returns, so marking the channel used, its input source and its name
    // are set without signals; a caller that needs to announce them has to do so itself.
    const QSignalBlocker blocker(channel);
    // From here on, searches for free channels pass this one over, so the next element read cannot
    // be given the same channel.
    channel->SetUnused(false);
    channel->SetInputSource(element.attribute(QStringLiteral("InputSource"), QStringLiteral("0")).toInt());
    channel->SetChannelName(
        Device_Abstract::RestrictToRemoteDeviceSupportedCharacters(element.attribute(QStringLiteral("ChannelName"))),
        QString());
    return channel;
}

QMap<Amplifier::DeviceInputMode, QString> AmplifiersManager::GetInputModesList(Trevalo::DeviceModel model) const
{
    return Amplifier::InputModesOfModel(model);
}
