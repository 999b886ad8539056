/*
 * Removes source groups, alone or as a selection, and maintains the mute-all state, the flag for
 * unmuted cabinets without balloon data and the buffered patches. Removals run inside a nesting
 * counter, so a batch of groups ends in a single pair of finishing signals. A group is first
 * released from selection and alignment, then emptied, announced and dropped from the list, after
 * which a remaining group can take its place in the selection. Patches are read and disconnected
 * on a storage request, held in m_patchBuffer by group pointer, and patched back on a restoration
 * request.
 */
#include "SourceGroups/Controller/SourceGroupsManager.h"
#include "SourceGroups/Controller/SourceGroupsManagerSupport.h"
#include "SourceGroups/Data/UnusedChannelsGroup.h"

#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Data/AdditionalAmplifierGroup.h"
#include "SourceGroups/Data/PointSourceGroup.h"
#include "SourceGroups/Data/SubArray.h"

#include <algorithm>

using namespace SourceGroupsManagerSupport;

// --- removal and mute-all --------------------------------------------------------

namespace
{
// The removals of cabinets in one scope, so that what follows them does its
// work once for all.
class LoudspeakerRemovals
{
public:
    explicit LoudspeakerRemovals(SourceGroupsManager* manager) : m_manager(manager)
    {
        m_manager->BeginLoudspeakerRemovals();
    }
    ~LoudspeakerRemovals() { m_manager->EndLoudspeakerRemovals(); }
    // A copy would call EndLoudspeakerRemovals a second time for one Begin and close an outer
    // scope too early.
    LoudspeakerRemovals(const LoudspeakerRemovals&) = delete;
    LoudspeakerRemovals& operator=(const LoudspeakerRemovals&) = delete;

private:
    // Not owned; the manager has to outlive the scope, because the destructor calls it.
    SourceGroupsManager* m_manager;
};
} // namespace

void SourceGroupsManager::BeginLoudspeakerRemovals()
{
    // Calls may nest. Deleting two selected groups takes the depth through 1, 2, 1, 2, 1, 0, with
    // the start signal at the first 1 and the finishing signals at the 0.
    if (m_loudspeakerRemovalsDepth++ == 0)
        emit LoudspeakerRemovalsStarted();
}

void SourceGroupsManager::EndLoudspeakerRemovals()
{
    // The test for a depth above 0 keeps an unmatched call from driving the counter negative,
    // which would spoil the 0 test of the next Begin.
    if (m_loudspeakerRemovalsDepth > 0 && --m_loudspeakerRemovalsDepth == 0)
    {
        emit LoudspeakerRemovalsFinished();
        // Sent second, so directly connected listeners of LoudspeakerRemovalsFinished have already
        // run.
        emit LoudspeakerRemovalsSettled();
    }
}

void SourceGroupsManager::RemoveSourceGroup(const QSharedPointer<SourceGroup_Abstract>& group)
{
    // The unused-channels group stays for the project's whole life.
    if (!group || group == m_unusedChannelsGroup)
        return;
    // Selection and alignment let go of the group while it still has its cabinets and its place in
    // the list.
    if (!m_selectedSources.isEmpty() && m_selectedSources.first() == group)
        SelectSource(nullptr);
    if (m_sourceForAlignment == group)
        SelectSourceForAlignment(nullptr);
    {
        // The scope closes right after the clearing. In a single removal the finishing signals
        // thus come before SourceGroupAboutToBeRemoved; inside a batch they wait for the outer
        // scope.
        const LoudspeakerRemovals removals(this);
        group->ClearLoudspeakers(true);
    }
    emit SourceGroupAboutToBeRemoved(group);
    // The buffer is keyed by raw address; a leftover entry could be taken for the patch of a later
    // group allocated at the same address.
    m_patchBuffer.remove(group.data());
    RemoveFromList(group);
    if (m_subArrayForAlignment == group)
        SelectSubArrayForAlignment({});

    if (const auto array = group.objectCast<MainArrayController>())
    {
        m_mainArrayColors.prepend(array->GetColor());
        if (array->IsTiltmarkEnabled())
            array->EnableTiltmark(/*enable=*/false, /*withPartner=*/true);
        emit MainArrayRemoved(array);
    }
    else if (const auto pointSourceGroup = group.objectCast<PointSourceGroup>())
    {
        m_pointSourceGroupColors.prepend(pointSourceGroup->GetColor());
        emit PointSourceGroupRemoved(pointSourceGroup);
    }
    else if (const auto additional = group.objectCast<AdditionalAmplifierGroup>())
    {
        emit AdditionalAmplifierGroupRemoved(additional);
    }

    // Taken once, before the alignment is refilled, so the test further down still tells whether
    // the removal left no selection. A null first entry counts as empty.
    const bool selectionEmpty = m_selectedSources.isEmpty() || !m_selectedSources.first();
    if (selectionEmpty || !m_sourceForAlignment)
    {
        // Additional amplifier groups and the unused-channels group are left out, so neither
        // becomes the new selection here.
        const QList<QSharedPointer<SourceGroup_Abstract>> candidates =
            GetSourceGroups(/*withAdditionalAmplifierGroups=*/false, /*withSubArrays=*/true,
                /*withUnusedChannels=*/false, /*withGroupsWithoutBalloonData=*/true);
        if (!candidates.isEmpty())
        {
            if (!m_sourceForAlignment)
                SelectSourceForAlignment(candidates.first().data());
            const QList<QSharedPointer<SubArray>> subArrays = GetSubArrays(true);
            if (!m_subArrayForAlignment && !subArrays.isEmpty())
                SelectSubArrayForAlignment(subArrays.first());
            if (selectionEmpty)
                SelectSource(candidates.first().data());
        }
    }
    emit SourceGroupRemoved(group);
    // Comes after SourceGroupRemoved, so that directly connected listeners still find the group
    // with its ids.
    group->ClearUniqueIds();
}

void SourceGroupsManager::RemoveSourceGroupWithDialog(const QSharedPointer<SourceGroup_Abstract>& group)
{
    if (!group)
        return;
    QString title;
    QString text;
    switch (group->GetType())
    {
    case Trevalo::SourceGroupMainArray:
        title = QObject::tr("Delete array");
        text = QObject::tr("Are you sure you want to delete array '%1' including all its settings?");
        break;
    case Trevalo::SourceGroupPointSource:
        title = QObject::tr("Delete point sources");
        text = QObject::tr("Are you sure you want to delete point sources '%1' including all its settings?");
        break;
    case Trevalo::SourceGroupSubArray:
        title = QObject::tr("Delete sub array");
        text = QObject::tr("Are you sure you want to delete sub array '%1' including all its settings?");
        break;
    case Trevalo::SourceGroupAdditionalAmplifier:
        title = QObject::tr("Delete additional amplifiers");
        text = QObject::tr("Are you sure you want to delete additional amplifiers '%1' including all its settings?");
        break;
    default:
        // Other types, the unused-channels group among them, are left alone without a question.
        return;
    }
    const int answer = AskQuestion(title, text.arg(group->GetName()),
        ApplicationExtended_Interface::ButtonYes | ApplicationExtended_Interface::ButtonNo,
        ApplicationExtended_Interface::ButtonNo);
    if (answer == ApplicationExtended_Interface::ButtonYes)
        RemoveSourceGroup(group);
}

void SourceGroupsManager::RemoveSelectedSourceGroupsWithDialog()
{
    if (m_selectedSources.isEmpty())
        return;
    const int answer = AskQuestion(QObject::tr("Delete sources"),
        QObject::tr("Are you sure you want to delete all selected sources including all their settings?"),
        ApplicationExtended_Interface::ButtonYes | ApplicationExtended_Interface::ButtonNo,
        ApplicationExtended_Interface::ButtonNo);
    if (answer != ApplicationExtended_Interface::ButtonYes)
        return;
    // RemoveSourceGroup can change m_selectedSources, so the loop runs over a copy, which also
    // keeps the groups alive until the end.
    const QList<QSharedPointer<SourceGroup_Abstract>> groups = m_selectedSources;
    emit SourceGroupsAboutToBeRemoved(groups);
    // Each group is a turn of its own under a progress window; the rows and
    // snapshot entries of all their cabinets go at the end, at once.
    const bool progress = m_app && groups.size() > 1;
    if (progress)
    {
        m_app->UpdateProgressMessage(QObject::tr("Deleting sources ..."));
        m_app->ShowProgress(0, true, 0, groups.size(), false, false);
    }
    {
        // The removals below nest in this scope. It closes before the progress window goes, so the
        // finishing signals are handled while the window is still up.
        const LoudspeakerRemovals removals(this);
        // Runs backwards, so the first selected group, whose removal clears the selection, comes
        // last. Until then RemoveSourceGroup has no reason to select a replacement that may itself
        // be about to go.
        for (int i = groups.size() - 1; i >= 0; --i)
        {
            // The unused-channels group never leaves the project.
            if (groups.at(i) && groups.at(i)->GetType() != Trevalo::SourceGroupUnusedChannels)
                RemoveSourceGroup(groups.at(i));
            // Skipped groups count as well: for three groups i runs 2, 1, 0 and the window shows
            // 1, 2, 3.
            if (progress)
                m_app->ShowProgress(groups.size() - i, true, 0, groups.size(), false, false);
        }
    }
    if (progress)
        m_app->ShowProgress(groups.size(), false, 0, groups.size(), false, false);
}

void SourceGroupsManager::UpdateMuteAllState()
{
    // Records which states occur, not how often; one muted and one unmuted source already make the
    // result partial.
    bool anyChecked = false;
    bool anyUnchecked = false;
    bool anyPartial = false;
    auto add = [&](Qt::CheckState state) {
        anyChecked |= state == Qt::Checked;
        anyUnchecked |= state == Qt::Unchecked;
        anyPartial |= state == Qt::PartiallyChecked;
    };
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true))
    {
        // An array and its partner count as one: with one muted and the other not, the pair adds a
        // partial state.
        const QSharedPointer<MainArrayController> partner = array->GetNext();
        if (!partner)
        {
            add(array->GetMute() ? Qt::Checked : Qt::Unchecked);
        }
        else if (array->GetMute() == partner->GetMute())
        {
            add(array->GetMute() ? Qt::Checked : Qt::Unchecked);
        }
        else
        {
            add(Qt::PartiallyChecked);
        }
    }
    for (const QSharedPointer<PointSourceGroup>& pointSourceGroup : GetPointSourceGroups(true))
        add(pointSourceGroup->GetMuteState());
    for (const QSharedPointer<SubArray>& subArray : GetSubArrays(true))
        add(subArray->GetMute() ? Qt::Checked : Qt::Unchecked);

    // Checked remains when nothing unmuted or partial was found, so a project without such sources
    // is Checked too.
    Qt::CheckState result = Qt::Checked;
    if (anyPartial || (anyChecked && anyUnchecked))
        result = Qt::PartiallyChecked;
    else if (anyUnchecked)
        result = Qt::Unchecked;
    if (result != m_muteAllState)
    {
        m_muteAllState = result;
        emit MuteAllStateChanged(result);
    }
}

Qt::CheckState SourceGroupsManager::GetMuteAllState() const
{
    return m_muteAllState;
}

void SourceGroupsManager::SetMuteAllState(Qt::CheckState state)
{
    WaitCursorScope cursor(m_app);
    for (const QSharedPointer<MainArrayController>& array : GetMainArrays(true))
    {
        // Checked mutes; Unchecked and PartiallyChecked both unmute arrays and sub arrays, while
        // point source groups receive the state as it is.
        array->SetMute(state == Qt::Checked);
        if (const QSharedPointer<MainArrayController> partner = array->GetNext())
            partner->SetMute(state == Qt::Checked);
    }
    for (const QSharedPointer<PointSourceGroup>& pointSourceGroup : GetPointSourceGroups(true))
        pointSourceGroup->SetMuteState(state);
    for (const QSharedPointer<SubArray>& subArray : GetSubArrays(true))
        subArray->SetMute(state == Qt::Checked);
    // Set after the loops, so it replaces whatever an UpdateMuteAllState call during them may have
    // stored. Unlike there, the signal goes out even for an unchanged state.
    m_muteAllState = state;
    emit MuteAllStateChanged(state);
}

void SourceGroupsManager::UpdateAnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataState()
{
    // Null entries count as not containing such cabinets, and the search ends at the first group
    // that does.
    m_anyUnmutedWithoutBalloonData =
        std::any_of(m_sourceGroups.cbegin(), m_sourceGroups.cend(), [](const QSharedPointer<SourceGroup_Abstract>& g) {
            return g && g->ContainsUnmutedLoudspeakersWithoutBalloonData();
        });
}

bool SourceGroupsManager::AnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonData() const
{
    return m_anyUnmutedWithoutBalloonData;
}

void SourceGroupsManager::OnSourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataChanged(bool contains)
{
    const bool before = m_anyUnmutedWithoutBalloonData;
    // One positive report settles a false flag without a scan. Otherwise the groups are asked
    // again: if two contain such cabinets and one of them reports false, the other keeps the flag
    // true and no signal follows.
    if (!m_anyUnmutedWithoutBalloonData && contains)
        m_anyUnmutedWithoutBalloonData = true;
    else
        UpdateAnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataState();
    if (before != m_anyUnmutedWithoutBalloonData)
        emit AnySourceGroupContainsUnmutedLoudspeakersWithoutBalloonDataChanged(m_anyUnmutedWithoutBalloonData);
}

void SourceGroupsManager::OnSourceGroupNameChanged()
{
    // sender() is null when no signal is being delivered, so a plain call does nothing.
    auto* group = qobject_cast<SourceGroup_Abstract*>(sender());
    if (group && group->GetType() != Trevalo::SourceGroupUnusedChannels)
        emit SourceGroupNameChanged(group);
}

void SourceGroupsManager::OnSourceGroupFunctionGroupChanged(FunctionGroup* oldGroup, FunctionGroup* newGroup)
{
    if (auto* group = qobject_cast<SourceGroup_Abstract*>(sender()))
        emit SourceGroupFunctionGroupChanged(group, oldGroup, newGroup);
}

void SourceGroupsManager::OnMuteAllStateUpdateNecessary()
{
    UpdateMuteAllState();
}

void SourceGroupsManager::OnDayModeChanged(bool dayMode)
{
    for (const QSharedPointer<SubArray>& subArray : GetSubArrays(true))
        subArray->SetColor(dayMode ? m_subArrayColorDayMode : m_subArrayColorNightMode);
}

void SourceGroupsManager::OnSignalChanged()
{
    CalculateSourceGroupsPostponed();
}

// --- patch buffer -------------------------------------------------------------------

namespace
{
// The first amplifier input feeding the group's centre cabinet; null for
// kinds without patch handling and wherever the chain breaks.
IoChannel* PatchedInputOf(const SourceGroup_Abstract* group, bool* hasChannel = nullptr)
{
    // Reset first, so the caller reads false on the early returns. It turns true once the centre
    // cabinet has an output channel, even if no input feeds that channel.
    if (hasChannel)
        *hasChannel = false;
    if (!group
        || (group->GetType() != Trevalo::SourceGroupMainArray && group->GetType() != Trevalo::SourceGroupSubArray))
        return nullptr;
    const Loudspeaker* centre = group->GetCenterLoudspeaker();
    const AmplifierOutputChannel* channel = centre ? centre->GetAmplifierOutputChannel() : nullptr;
    if (!channel)
        return nullptr;
    if (hasChannel)
        *hasChannel = true;
    // value(0) gives null for an empty list instead of reading past its end.
    return channel->GetAmplifierInputChannels().value(0);
}
} // namespace

void SourceGroupsManager::BufferPatchDataForSourceGroup(SourceGroup_Abstract* group)
{
    bool hasChannel = false;
    IoChannel* input = PatchedInputOf(group, &hasChannel);
    // Without an output channel nothing is stored, and an older entry stays.
    if (!hasChannel)
        return;
    QList<ConnectorData> patch;
    Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    IoChannelConnectorsManager* connectors = devices ? devices->GetIoChannelConnectorsManager() : nullptr;
    // The patch has to be read before the disconnect, which removes the connections it describes.
    if (input && input->IsPatched() && connectors)
    {
        patch = connectors->GetPatchInformation(input);
        connectors->DisconnectChannels(input, AudioNetworkDevice_Abstract::AN_Unknown);
    }
    // An unpatched input stores an empty list, so HasBufferedPatch tells that the group was
    // buffered, not that it had connections.
    m_patchBuffer.insert(group, patch);
}

bool SourceGroupsManager::HasBufferedPatch(const SourceGroup_Abstract* group) const
{
    // The keys are non-const pointers; the cast serves the lookup and the group is not changed.
    return m_patchBuffer.contains(const_cast<SourceGroup_Abstract*>(group));
}

void SourceGroupsManager::OnSourceGroupPatchStorageRequest()
{
    auto* group = qobject_cast<SourceGroup_Abstract*>(sender());
    if (!group)
        return;
    BufferPatchDataForSourceGroup(group);
    if (auto* array = qobject_cast<MainArrayController*>(group))
    {
        // The partner gets an entry under its own pointer, although the request came from the
        // array alone.
        if (const QSharedPointer<MainArrayController> partner = array->GetNext())
            BufferPatchDataForSourceGroup(partner.data());
    }
}

void SourceGroupsManager::OnSourceGroupPatchRestorationRequest()
{
    auto* group = qobject_cast<SourceGroup_Abstract*>(sender());
    bool hasChannel = false;
    IoChannel* input = PatchedInputOf(group, &hasChannel);
    // A buffered entry survives this return and the next one, so a later request can still use it.
    if (!hasChannel || !m_patchBuffer.contains(group) || !input)
        return;
    Project_Interface* project = m_app ? m_app->GetProject() : nullptr;
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    IoChannelConnectorsManager* connectors = devices ? devices->GetIoChannelConnectorsManager() : nullptr;
    if (!connectors)
        return;
    // take() hands over the patch and drops the entry in one step, so a repeated request stops at
    // the check above until the group is buffered again.
    connectors->Patch(input, m_patchBuffer.take(group));
    if (auto* array = qobject_cast<MainArrayController*>(group))
    {
        if (const QSharedPointer<MainArrayController> partner = array->GetNext())
        {
            // Without an input the partner's entry stays buffered. If it has no entry, value()
            // yields an empty list and Patch is called with that.
            if (IoChannel* partnerInput = PatchedInputOf(partner.data()))
            {
                connectors->Patch(partnerInput, m_patchBuffer.value(partner.data()));
                m_patchBuffer.remove(partner.data());
            }
        }
    }
}
