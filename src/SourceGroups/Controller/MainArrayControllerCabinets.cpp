// The cabinet list of a main array and its series: growing, shrinking and
// reordering the list (the partner of a pair first), the configuration of
// a new cabinet and the change of series.

#include "SourceGroups/Controller/MainArrayController.h"

#include "Acoustics/Controller/CouplingFilterProvider.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/IoChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Mechanics/Data/RiggingHardwareDescriptor_Interface.h"
#include "Project/Data/ProjectSettings.h"

#include <QSignalBlocker>

#include <algorithm>

namespace
{
// Switches are numbered from 1, so loops over them run from 1 to this value inclusive.
constexpr int SwitchCount = 5;
// Put into a switch that the cabinet's class does not have. It differs from 0, which is an
// ordinary switch value here.
constexpr int SwitchNotAvailable = -99;
} // namespace

int MainArrayController::GetSubLoudspeakerCount() const
{
    return GetSubLoudspeakers(true, false).size();
}

int MainArrayController::GetTopLoudspeakerCount() const
{
    return GetTopLoudspeakers(true, false).size();
}

// Puts the state shared by the whole array onto one new cabinet. Both callers set the descriptor
// beforehand, so that the question whether the cabinet is compressible is put to the final model.
void MainArrayController::SetupLoudspeaker(QSharedPointer<Loudspeaker> cabinet)
{
    if (!cabinet)
        return;
    cabinet->SetMute(m_mute);
    cabinet->SetDelay(GetDelay());
    cabinet->SetMounting(m_mounting);
    cabinet->SetBeamcraftSlotIndex(m_currentBeamcraftSlotIndex);
    cabinet->SetCompressionMode(m_compressionModeEnabled && cabinet->IsCompressible());
}

// The middle is found by integer division: 5 cabinets give index 2, 4 cabinets also give index 2,
// a single one gives index 0. A linked cabinet is replaced by the source it follows, if it has
// one. The result is null only for an empty array.
Loudspeaker* MainArrayController::GetCenterLoudspeaker() const
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    if (cabinets.isEmpty())
        return nullptr;
    Loudspeaker* centre = cabinets.at(cabinets.size() / 2).data();
    if (centre->IsLinked())
    {
        if (Loudspeaker* source = centre->GetUnlinkedSourceLoudspeaker())
            return source;
    }
    return centre;
}

// Brings the list to the wanted length at its end, then runs the follow-up work once for the whole
// change instead of once per cabinet. A negative count or an array without series changes nothing,
// and a count above the limit is cut to it: asking for 12 where 8 are possible gives 8.
void MainArrayController::SetLoudspeakerCount(int count)
{
    LoudspeakerSeries_Interface* series = Series();
    if (count < 0 || !series)
        return;
    const int newCount = std::min(count, GetMaxLoudspeakerCount());
    const int oldCount = m_loudspeakers.Count();
    if (newCount == oldCount)
        return;
    // The patch of the amplifier inputs is kept over the change.
    if (oldCount > 0 && newCount > 0)
    {
        // Only the centre cabinet, or the source it is linked to, is looked at to decide whether
        // there is a patch to keep. The request has to go out before the first cabinet is removed
        // or added, since removal gives the amplifier channel back.
        Loudspeaker* centre = GetCenterLoudspeaker();
        AmplifierOutputChannel* channel = centre ? centre->GetAmplifierOutputChannel() : nullptr;
        const auto inputs =
            channel ? channel->GetAmplifierInputChannels() : decltype(channel->GetAmplifierInputChannels())();
        if (std::any_of(inputs.begin(), inputs.end(), [](auto* input) { return input && input->IsPatched(); }))
            emit PatchStorageRequest();
    }
    while (m_loudspeakers.Count() > newCount)
    {
        // The shared pointer keeps the cabinet alive through its removal. Its selection is read
        // beforehand and reported only once the cabinet has left the list.
        const QSharedPointer<Loudspeaker> last = m_loudspeakers.At(m_loudspeakers.Count() - 1);
        const bool selected = last && last->IsSelected(ApplicationExtended_Interface::ViewSources);
        RemoveLoudspeaker(last, true);
        if (selected)
            emit SelectionChanged(ApplicationExtended_Interface::ViewSources);
    }
    while (m_loudspeakers.Count() < newCount)
    {
        // The last cabinet serves as the model for the one appended after it. With n = 0 the
        // reference is -1, which makes InsertLoudspeaker fall back to the defaults of the series.
        const int n = m_loudspeakers.Count();
        // A refused insertion leaves the count where it was, so without this exit the loop would
        // not end.
        if (InsertLoudspeaker(n - 1, n).IsError())
            break;
    }
    // Symmetrical linking needs at least three cabinets, see IsSymmetricalLinkingSupported. The
    // link sources are cleared before the mode changes.
    if (m_loudspeakers.Count() <= 2 && GetLinkMode() == Trevalo::LinkModeSymmetrical)
    {
        ClearLinkSources();
        SetLinkMode(Trevalo::LinkModeSequential);
    }
    // The real count is passed on, not newCount, because the insertion may have stopped early.
    LoudspeakerCountUpdate(oldCount, m_loudspeakers.Count(), true);
    CheckLoudspeakersForBalloonData();
    // Counterpart of the storage request above. It comes last, when the cabinets, their channels
    // and the channel names are settled.
    emit PatchRestorationRequest();
}

int MainArrayController::GetMaxLoudspeakerCount()
{
    LoudspeakerSeries_Interface* series = Series();
    return series ? MaxLoudspeakerCountOf(*series) : 0;
}

// The limit depends on the present mounting and on custom rigging as well as on the series. A
// caller that is about to change the mounting has to do so first, as SetLoudspeakerSeries does.
int MainArrayController::MaxLoudspeakerCountOf(LoudspeakerSeries_Interface& series)
{
    const Trevalo::DescriptorTypeFlags mask =
        Trevalo::DescriptorMainArray | (IsFlown() ? Trevalo::DescriptorFlown : Trevalo::DescriptorStacked);
    return series.GetMaxLoudspeakerCount(mask, this, IsCustomRiggingEnabled());
}

void MainArrayController::AddLoudspeaker(int referenceIndex, int position)
{
    // The list is left as it was on a refusal; callers of this form have
    // no use for the reason.
    (void)InsertLoudspeaker(referenceIndex, position);
}

// Creates, configures and inserts one cabinet, in the partner first. A negative referenceIndex
// means the last cabinet; in an empty array that stays -1 and the defaults are used. The checks
// run before anything is touched. The rigging list, the labels and the count signals are not
// updated here; SetLoudspeakerCount does that afterwards through LoudspeakerCountUpdate.
Trevalo::ReturnData MainArrayController::InsertLoudspeaker(int referenceIndex, int position)
{
    LoudspeakerSeries_Interface* series = Series();
    if (!series)
        return Trevalo::ReturnData(Trevalo::ReturnFailed, QStringLiteral("The array has no loudspeaker series."));
    const int count = m_loudspeakers.Count();
    const int reference = referenceIndex < 0 ? count - 1 : referenceIndex;
    // Valid references end at count - 1: with 3 cabinets a reference of 3 is refused, and so is 0
    // in an empty array.
    if (reference >= count)
        return Trevalo::ReturnData(Trevalo::ReturnInvalidContent,
            QStringLiteral("Reference cabinet %1 is outside the array of %2 cabinets.").arg(reference).arg(count));
    // A position equal to count appends. The value -1 is also let through and handed to the list
    // as it is.
    if (position < -1 || position > count)
        return Trevalo::ReturnData(Trevalo::ReturnCancelled,
            QStringLiteral("Position %1 is outside the array of %2 cabinets.").arg(position).arg(count));
    if (m_next)
    {
        // The indices are passed on unresolved, so a negative reference is resolved against the
        // partner's own count. If the partner refuses, this array returns before changing its own
        // list.
        const Trevalo::ReturnData partner = m_next->InsertLoudspeaker(referenceIndex, position);
        if (partner.IsError())
            return partner;
    }

    auto cabinet = QSharedPointer<Loudspeaker>::create(GetUniqueId(), m_application, m_projectServiceProvider);
    // The first cabinet of a stacked Onyx array is a sub where the series has one, see
    // ApplyLoudspeakerDefaults. Copying it would make the second cabinet a sub too, so the second
    // one starts from the defaults.
    const bool onyxStackedSecond = series->GetName() == QLatin1String("Onyx") && !IsFlown() && count == 1;
    const QSharedPointer<Loudspeaker> model =
        reference >= 0 && !onyxStackedSecond ? m_loudspeakers.At(reference) : nullptr;
    if (model)
        CopyLoudspeakerSettings(cabinet, *model);
    else
        ApplyLoudspeakerDefaults(cabinet, *series);
    if (!m_loudspeakers.Insert(position, cabinet))
        return Trevalo::ReturnData(
            Trevalo::ReturnIdsNotConfigured, QStringLiteral("The cabinet could not be inserted."));
    // The signals are connected last, so the setters used during the configuration run before the
    // array listens to this cabinet.
    ValidateDescriptors();
    ConnectSignals(cabinet);
    return {};
}

// Makes the new cabinet a likeness of the reference. The order matters: the descriptor comes first
// because it decides the model, then the channel is requested, then the settings follow, the last
// of them going to that channel.
void MainArrayController::CopyLoudspeakerSettings(
    const QSharedPointer<Loudspeaker>& newCabinet, const Loudspeaker& reference)
{
    Loudspeaker& cabinet = *newCabinet;
    cabinet.SetDescriptor(reference.GetDescriptor(), true, true);
    AmplifierOutputChannel* referenceChannel = reference.GetAmplifierOutputChannel();
    Amplifier* referenceAmplifier = referenceChannel ? referenceChannel->GetAmplifier() : nullptr;
    const auto inputType = referenceAmplifier ? referenceAmplifier->GetInputType() : Amplifier::DeviceInputMode(-1);
    // Handled synchronously where a devices manager listens; without one
    // the cabinet simply has no channel.
    emit AmplifierChannelNeededByLoudspeaker(&cabinet, GetAmplifierType(), inputType);
    cabinet.SetLoudspeakerSetupId(reference.GetLoudspeakerSetupId());
    SetupLoudspeaker(newCabinet);
    for (int n = 1; n <= SwitchCount; ++n)
        cabinet.SetSwitch(n, reference.GetSwitch(n));
    cabinet.SetSplayAngle(reference.GetSplayAngle(true));
    cabinet.SetLevel(reference.GetLevel());
    // Read only after the signal above, because the channel exists only if a listener has provided
    // one. The input source and the device model are skipped when either side has no channel.
    AmplifierOutputChannel* channel = cabinet.GetAmplifierOutputChannel();
    if (channel && referenceChannel)
    {
        channel->SetInputSource(referenceChannel->GetInputSource());
        if (referenceAmplifier && channel->GetAmplifier())
            channel->GetAmplifier()->SetDeviceModel(referenceAmplifier->GetDeviceModel());
    }
}

// Configures a cabinet that has no model to copy: the first one of an array, or the second of a
// stacked Onyx array. If the series offers no usable default descriptor, the cabinet is left as
// created, without descriptor, channel request or settings.
void MainArrayController::ApplyLoudspeakerDefaults(
    const QSharedPointer<Loudspeaker>& newCabinet, LoudspeakerSeries_Interface& series)
{
    Loudspeaker& cabinet = *newCabinet;
    const Trevalo::DescriptorTypeFlags mask = IsMountedHorizontally()
        ? Trevalo::DescriptorMainArray | Trevalo::DescriptorHorizontal
        : Trevalo::DescriptorTypeFlags(Trevalo::DescriptorMainArray);
    QObject* descriptor = series.GetDefaultLoudspeakerDescriptor(mask);
    if (!descriptor || !qobject_cast<LoudspeakerDescriptor_Interface*>(descriptor))
        return;
    // The new cabinet is not in the list yet, so a count of 0 means that it will be the first.
    const bool empty = m_loudspeakers.Count() == 0;
    // A stacked Onyx array begins with a sub. If the series has no sub descriptor, the normal
    // default stays.
    if (series.GetName() == QLatin1String("Onyx") && empty && !IsFlown())
    {
        if (QObject* sub =
                series.GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorMainArray | Trevalo::DescriptorSub))
            descriptor = sub;
    }
    cabinet.SetDescriptor(descriptor, true, true);
    emit AmplifierChannelNeededByLoudspeaker(&cabinet, GetAmplifierType(), Amplifier::DeviceInputMode(-1));
    // The class comes from the descriptor set above, so it cannot be read earlier.
    const Trevalo::LoudspeakerTypeFlags type = cabinet.GetLoudspeakerType();
    int firstSwitch = SwitchNotAvailable;
    if (type.testFlag(Trevalo::LoudspeakerSub))
        firstSwitch = m_subSwitches.value(1);
    else if (type.testFlag(Trevalo::LoudspeakerTop))
        firstSwitch = m_topSwitches.value(1);
    // Switch 1 follows the class of the cabinet. Switch 2 is taken from the sub values and
    // switches 3 to 5 from the top values, whatever the class. A switch without an entry in its
    // map reads as 0.
    cabinet.SetSwitch(1, firstSwitch);
    cabinet.SetSwitch(2, m_subSwitches.value(2));
    for (int n = 3; n <= SwitchCount; ++n)
        cabinet.SetSwitch(n, m_topSwitches.value(n));
    SetupLoudspeaker(newCabinet);
    // The first cabinet has no neighbour to follow and takes the splay angle of the series. Later
    // ones take the level and the amplifier settings of the cabinet at index 0 instead.
    if (empty)
    {
        cabinet.SetSplayAngle(series.GetDefaultSplayAngle());
        return;
    }
    const QSharedPointer<Loudspeaker> first = m_loudspeakers.At(0);
    cabinet.SetLevel(first->GetLevel());
    AmplifierOutputChannel* firstChannel = first->GetAmplifierOutputChannel();
    AmplifierOutputChannel* channel = cabinet.GetAmplifierOutputChannel();
    if (!firstChannel || !channel)
        return;
    if (firstChannel->GetAmplifier() && channel->GetAmplifier())
        channel->GetAmplifier()->SetInputType(firstChannel->GetAmplifier()->GetInputType(), false);
    channel->SetInputSource(firstChannel->GetInputSource());
    if (firstChannel->GetAmplifier())
        channel->SetAmplifierType(firstChannel->GetAmplifier()->GetDeviceModel());
}

// Takes one cabinet out, along with the partner's cabinet at the same index if alsoInPartner is
// set. A null cabinet is ignored. The rigging list is not rebuilt here, so a caller that goes on
// using it has to recalculate it, as SetLoudspeakerSeries does.
void MainArrayController::RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet, bool alsoInPartner)
{
    if (!cabinet)
        return;
    // Disconnected first, so the changes made while the cabinet is taken apart do not call the
    // array's handlers.
    DisconnectSignals(cabinet);
    if (alsoInPartner && m_next)
    {
        // The index has to be looked up while the cabinet is still in the list. A partner with a
        // shorter list is left alone when it has no cabinet there.
        const int index = m_loudspeakers.IndexOf(cabinet.data());
        if (index >= 0 && index < m_next->m_loudspeakers.Count())
            m_next->RemoveLoudspeaker(m_next->m_loudspeakers.At(index), true);
    }
    // A running calculation is stopped before the list it may work on changes.
    AbortAimingSectionsCalculation();
    // Listeners are told while the cabinet is still in the list and still has its data. The
    // channel is given back next, before the cabinet drops its contents.
    emit LoudspeakerAboutToBeRemoved(cabinet);
    if (cabinet->GetAmplifierOutputChannel())
        emit AmplifierChannelUnneededByLoudspeaker(cabinet.data(), false);
    cabinet->ClearBeforeDelete();
    m_loudspeakers.Remove(cabinet);
}

// Empties the list from its end, so the indices of the remaining cabinets stay valid and match
// those in the partner.
void MainArrayController::ClearLoudspeakers(bool alsoInPartner)
{
    while (m_loudspeakers.Count() > 0)
        RemoveLoudspeaker(m_loudspeakers.At(m_loudspeakers.Count() - 1), alsoInPartner);
    // Removes what the partner holds beyond this array's length. With 3 cabinets here and 5 there,
    // the loop takes the partner's indices 2, 1 and 0, and the other two go here.
    if (alsoInPartner && m_next)
        m_next->ClearLoudspeakers(false);
    // An empty array holds no cabinet without balloon data any more.
    CheckLoudspeakersForBalloonData();
}

// The partner moves its cabinets first, provided both indices lie below its count. If this array's
// own list refuses the move, no signal is sent and the project is not marked as changed.
void MainArrayController::MoveLoudspeaker(int from, int to)
{
    if (m_next && from < m_next->GetLoudspeakerCount() && to < m_next->GetLoudspeakerCount())
        m_next->MoveLoudspeaker(from, to);
    if (!m_loudspeakers.Move(from, to))
        return;
    emit LoudspeakerMoved(from, to);
    if (m_application)
        m_application->SetChanged(true);
}

// Follow-up work after the count has changed, partner first. The partner always sends its signals;
// emitSignal decides only about those of this array. Work that concerns the pair as a whole, the
// change date and the names of the amplifier channels, is done by the array without a predecessor.
void MainArrayController::LoudspeakerCountUpdate(int oldCount, int newCount, bool emitSignal)
{
    if (m_next)
        m_next->LoudspeakerCountUpdate(oldCount, newCount, true);
    if (!HasPrevious())
        ResetRemarkableChangeDate();
    ValidateSplayAngles();
    ApplyAutomaticLoudspeakerSetups();
    // The frame is chosen anew only when the array gets its first cabinet or loses its last: 0 to
    // 4 or 4 to 0 does so, 4 to 6 keeps the frame.
    if ((oldCount == 0 || newCount == 0))
        SetFlyingFrameDescriptor(Series());
    CalculateRiggingList();
    // Compression mode has no meaning without tops, so it ends with the last of them.
    if (GetTopLoudspeakerCount() == 0)
        SetCompressionModeEnabled(false, false);
    // Recalculates at once instead of waiting for the timer. While a project is being read this is
    // left out, as the data is still arriving.
    if (!IsReading())
        OnCalculationTimerFinished();
    ReadPossibleAmplifierTypesFromKvRemLib();
    GenerateLoudspeakerPositionLabels();
    if (!HasPrevious())
        RenameAmplifierChannels();
    if (emitSignal)
    {
        emit LoudspeakerCountChanged(newCount);
        emit PartsChanged();
    }
}

// Follow-up work after cabinets have changed places, partner first. The splay angles are validated
// and the rigging list rebuilt before the mechanics run, because the mechanics walk that list. The
// signals come last, when labels, load limits and links fit the new order.
void MainArrayController::LoudspeakerOrderUpdate()
{
    if (m_next)
        m_next->LoudspeakerOrderUpdate();
    if (!HasPrevious())
    {
        RenameAmplifierChannels();
        ResetRemarkableChangeDate();
    }
    ValidateSplayAngles();
    CalculateRiggingList();
    CalculateMechanics();
    GenerateLoudspeakerPositionLabels();
    UpdateLoadLimits();
    CalculateLinkingObjects();
    ValidateLinking();
    if (GetSplayAngleRange() == Trevalo::SplayAngleRange2)
        ApplyAutomaticLoudspeakerSetups();
    emit PartsChanged();
    emit LoudspeakerOrderChanged();
}

// Gives every piece of rigging hardware its model from the given series. The series is passed in
// because SetLoudspeakerSeries calls this before the array has taken the new one. A null series
// leaves the hardware as it is.
void MainArrayController::UpdateRiggingHardwareElementsDescriptors(LoudspeakerSeries_Interface* series)
{
    if (!series)
        return;
    SetFlyingFrameDescriptor(series);
    m_riggingHardwareElements.flyingAdapter->SetDescriptor(
        series->GetFlyingAdapterDescriptor(), RiggingObject_Interface::RiggingObjectFlyingAdapter);
    UpdateFrameBetweenSubsAndTopsDescriptor(series);
    m_riggingHardwareElements.compressionFrame->SetDescriptor(
        series->GetCompressionFrameDescriptor(), RiggingObject_Interface::RiggingObjectCompressionFrame);
    m_riggingHardwareElements.stackingFrame->SetDescriptor(
        series->GetStackingFrameDescriptor(), RiggingObject_Interface::RiggingObjectStackingFrame);
    UpdateCartDescriptor(series);
}

// Picks a mounting that suits the new series. If the default mountings of the two series differ,
// the new default wins, even where the present mounting would be possible. Otherwise the present
// one is kept if offered, a horizontal stack becomes a plain stack if that is offered, and failing
// both the new default is used.
void MainArrayController::FitMountingToSeries(
    const LoudspeakerSeries_Interface* oldSeries, const LoudspeakerSeries_Interface* newSeries)
{
    if (!newSeries)
        return;
    Trevalo::Mounting mounting = m_mounting;
    const QList<Trevalo::Mounting> options = newSeries->GetMountingOptions();
    if (oldSeries && oldSeries->GetDefaultMounting() != newSeries->GetDefaultMounting())
        mounting = newSeries->GetDefaultMounting();
    else if (options.contains(m_mounting))
        mounting = m_mounting;
    else if (m_mounting == Trevalo::MountingStackedHorizontal && options.contains(Trevalo::MountingStacked))
        mounting = Trevalo::MountingStacked;
    else
        mounting = newSeries->GetDefaultMounting();
    ApplyMounting(mounting);
}

// Gives each cabinet a model of the new series, walking the rigging list in order because the
// models allowed at a place depend on the object before it. The series must not be null. The
// rigging list has to match the cabinets, which is why the caller recalculates it after removing
// any.
void MainArrayController::SetLoudspeakerSeriesToRiggingList(LoudspeakerSeries_Interface* series)
{
    const bool customRigging = IsCustomRiggingEnabled();
    QObject* previous = nullptr;
    int handled = 0;
    // Cabinets still to be handled, including the current one. With 4 cabinets the third sees
    // handled = 2 and remaining = 2.
    int remaining = m_loudspeakers.Count();
    for (const QSharedPointer<QObject>& object : GetRiggingObjects(MainArray_Interface::RiggingListCurrent))
    {
        const QSharedPointer<Loudspeaker> shared = object.objectCast<Loudspeaker>();
        Loudspeaker* cabinet = shared.data();
        // Hardware in the list keeps its descriptor here, but it counts as the predecessor of the
        // next cabinet.
        if (!cabinet)
        {
            previous = object.data();
            continue;
        }
        auto* previousObject = previous ? qobject_cast<RiggingObject_Interface*>(previous) : nullptr;
        QList<QObject*> allowed =
            series->GetNextRiggingObjectDescriptors(previousObject ? previousObject->GetName() : QString(), previous,
                m_mounting, handled, remaining, customRigging);
        // Disconnected while the model changes, so the array's handlers do not react to a list
        // that is partly old series and partly new.
        DisconnectSignals(shared);
        const Trevalo::LoudspeakerTypeFlags type = cabinet->GetLoudspeakerType();
        // The types are compared as a whole, not flag by flag. A cabinet with any other
        // combination keeps the mask for all descriptors.
        Trevalo::DescriptorTypeFlags mask = Trevalo::DescriptorAll;
        if (type == Trevalo::LoudspeakerTypeFlags(Trevalo::LoudspeakerSub))
        {
            mask = Trevalo::DescriptorMainArray | Trevalo::DescriptorSub;
            cabinet->SetSwitch(2, 0);
        }
        else if (type == (Trevalo::LoudspeakerTop | Trevalo::LoudspeakerNarrowDispersion))
            mask = Trevalo::DescriptorMainArray | Trevalo::DescriptorTop | Trevalo::DescriptorNarrowDispersion;
        else if (type == (Trevalo::LoudspeakerTop | Trevalo::LoudspeakerWideDispersion))
            mask = Trevalo::DescriptorMainArray | Trevalo::DescriptorTop
                | (series->GetName() == QLatin1String("Peridot") ? Trevalo::DescriptorNarrowDispersion
                                                                 : Trevalo::DescriptorWideDispersion);
        // The default model of the same class is preferred. If it is not allowed at this place,
        // the first allowed entry that is not rigging hardware replaces it; if none is left, the
        // default stays.
        QObject* chosen = series->GetDefaultLoudspeakerDescriptor(mask);
        if (!allowed.contains(chosen))
        {
            allowed.erase(
                std::remove_if(allowed.begin(), allowed.end(),
                    [](QObject* entry) { return entry && qobject_cast<RiggingHardwareDescriptor_Interface*>(entry); }),
                allowed.end());
            if (!allowed.isEmpty())
                chosen = allowed.first();
        }
        cabinet->SetDescriptor(chosen, false, true);
        ConnectSignals(shared);
        ++handled;
        --remaining;
        // The cabinet already has its new model here, so the next place is judged against the new
        // series.
        previous = cabinet;
    }
}

// Moves the array and its partner to another series while keeping as many cabinets and splay
// angles as the series permits. The same series, null or an object that is no series changes
// nothing. The steps build on each other: mounting, count, hardware, cabinets, then the series
// itself, and the signals at the end.
void MainArrayController::SetLoudspeakerSeries(QObject* seriesObject)
{
    if (seriesObject == GetLoudspeakerSeries())
        return;
    auto* series = seriesObject ? qobject_cast<LoudspeakerSeries_Interface*>(seriesObject) : nullptr;
    if (!series)
        return;
    if (m_next)
        m_next->SetLoudspeakerSeries(seriesObject);
    LoudspeakerSeries_Interface* oldSeries = Series();
    // The mounting and the count are fitted before the series is taken.
    FitMountingToSeries(oldSeries, series);
    // Has to follow the fitting of the mounting, since the limit differs between flown and stacked
    // arrays.
    int max = MaxLoudspeakerCountOf(*series);
    const QList<QSharedPointer<Loudspeaker>> before = m_loudspeakers.Get();
    // A stack that stands on a sub cannot be carried over to a series without subs for main
    // arrays. All its cabinets are removed, and the rigging list is cleared first.
    if (!IsFlown() && !before.isEmpty()
        && before.first()->GetLoudspeakerType() == Trevalo::LoudspeakerTypeFlags(Trevalo::LoudspeakerSub)
        && series->GetLoudspeakerDescriptors(Trevalo::DescriptorMainArray | Trevalo::DescriptorSub).isEmpty())
    {
        max = 0;
        if (m_mechanics)
            m_mechanics->ClearRiggingList(MainArray_Interface::RiggingListCurrent);
    }
    const int oldCount = m_loudspeakers.Count();
    while (m_loudspeakers.Count() > std::max(max, 0))
        RemoveLoudspeaker(m_loudspeakers.At(m_loudspeakers.Count() - 1), true);
    const bool removed = m_loudspeakers.Count() != oldCount;
    if (removed)
        CalculateRiggingList();
    // Saved before the descriptors change and after the surplus cabinets are gone, so that each
    // index still names the same cabinet in the loop below.
    QList<double> splays;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        splays.append(cabinet->GetSplayAngle(true));
    UpdateRiggingHardwareElementsDescriptors(series);
    // Between a series with mirror mode and one without, the right-hand
    // side of a pair is the mirrored one; the cabinets keep their setting.
    if (oldSeries && oldSeries->SupportsMirrorMode() != series->SupportsMirrorMode())
        m_mirror = HasPrevious();
    // Only the field is changed here. The signal waits until the end of the method, when the array
    // is consistent again.
    const bool compressionSwitchedOff = !series->SupportsCompressionMode() && m_compressionModeEnabled;
    if (compressionSwitchedOff)
        m_compressionModeEnabled = false;
    SetLoudspeakerSeriesToRiggingList(series);
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    for (int i = 0; i < cabinets.size(); ++i)
    {
        const QSharedPointer<Loudspeaker>& cabinet = cabinets.at(i);
        DisconnectSignals(cabinet);
        cabinet->SetCompressionMode(m_compressionModeEnabled && cabinet->IsCompressible());
        // The cabinet next to the rigging or the ground gets 0, the others keep their angle. With
        // 4 cabinets, a flown array keeps indices 1 to 3 and a stacked one keeps 0 to 2. In the
        // remaining mountings all angles become 0.
        const bool keepSplay = (i > 0 && IsFlown())
            || ((m_mounting == Trevalo::MountingStacked || m_mounting == Trevalo::MountingStackedCart)
                && i < cabinets.size() - 1);
        cabinet->SetSplayAngle(keepSplay ? splays.value(i) : 0.0);
        ConnectSignals(cabinet);
    }
    constexpr int CutSwitch = 1;
    constexpr int AlternateDispersionSwitch = 2;
    constexpr int CouplingSwitch = 3;
    for (const int switchNumber : {CutSwitch, AlternateDispersionSwitch, CouplingSwitch})
        ValidateSwitch(switchNumber);
    m_beamcraftEnabled = false;
    const QSharedPointer<RiggingHardware>& frame = m_riggingHardwareElements.flyingFrame;
    if (m_tiltmarkEnabled && frame && !frame->CanUseTiltmark())
        EnableTiltmark(false, /*withPartner=*/true);
    // Uses the cabinets' new models, so it has to follow the change of descriptors.
    m_stackedRiggingHardwareSplay =
        -series->GetStackedRiggingHardwareSplayOffset(GetSubLoudspeakers(true, false).isEmpty());
    {
        // The base class takes the series with the signals of this object blocked.
        // LoudspeakerSeriesChanged is sent further down, after links, mechanics and labels have
        // been adapted.
        const QSignalBlocker blocker(this);
        SourceGroup_Abstract::SetLoudspeakerSeries(seriesObject);
    }
    if (!HasPrevious())
        ResetRemarkableChangeDate();
    const QList<Trevalo::Mounting> mountings = series->GetMountingOptions();
    if (!mountings.isEmpty() && !mountings.contains(m_mounting))
        SetMounting(mountings.first());
    ClearLinkSources();
    SetLinkMode(series->GetDefaultLinkingMode());
    // A series with compression mode gets its default force when the mode is off, but only in the
    // mountings where compression applies.
    if ((IsFlownVertically() || m_mounting == Trevalo::MountingStackedCart) && series->SupportsCompressionMode()
        && !m_compressionModeEnabled)
        SetCompressionForce(series->GetDefaultCompressionForce());
    ValidateDescriptors();
    if (!IsReading())
        OnCalculationTimerFinished();
    (void)ValidateAmplifiers(); // the models are fixed where needed; nothing to report here
    // True only on entering this splay range, also when there was no series before. A change
    // between two such series does not apply the automatic setups again.
    const bool becomesArcArray = (!oldSeries || oldSeries->GetSplayAngleRange() != Trevalo::SplayAngleRange2)
        && series->GetSplayAngleRange() == Trevalo::SplayAngleRange2;
    if (becomesArcArray)
        ApplyAutomaticLoudspeakerSetups();
    GenerateLoudspeakerPositionLabels();
    ResetContourSwitches();
    emit LoudspeakerSeriesChanged(seriesObject);
    emit PartsChanged();
    if (removed)
        emit LoudspeakerCountChanged(m_loudspeakers.Count());
    if (compressionSwitchedOff)
        emit CompressionModeEnabledChanged(false);
}

void MainArrayController::ResetContourSwitches()
{
    const Trevalo::LoudspeakerTypeFlags tops(Trevalo::LoudspeakerTop);
    const Trevalo::LoudspeakerTypeFlags subs(Trevalo::LoudspeakerSub);
    constexpr int CouplingSwitch = 3;
    constexpr int LowContourSwitch = 4;
    constexpr int MidContourSwitch = 5;
    // The contour switches start at their 0 dB entries where the cabinets
    // have contour coupling, else at 0.
    const bool contour = RequiresContourCpl();
    constexpr double flat = 0.0;
    // The entry for 0 dB is looked up, not taken to be at index 0.
    const int low = contour ? CouplingFilterProvider::ConvertToLowIndex(flat) : 0;
    const int mid = contour ? CouplingFilterProvider::ConvertToMidIndex(flat) : 0;
    if (contour)
        SetSwitch(CouplingSwitch, 0, tops);
    SetSwitch(LowContourSwitch, low, tops);
    SetSwitch(LowContourSwitch, low, subs);
    SetSwitch(MidContourSwitch, mid, tops);
    SetSwitch(MidContourSwitch, mid, subs);
}

// The model depends on the mounting as well as on the series, so m_mounting has to be up to date
// before the call.
void MainArrayController::UpdateFrameBetweenSubsAndTopsDescriptor(LoudspeakerSeries_Interface* series)
{
    const QSharedPointer<RiggingHardware>& frame = m_riggingHardwareElements.frameBetweenSubsAndTops;
    if (frame && series)
        frame->SetDescriptor(series->GetFrameBetweenSubsAndTopsDescriptor(m_mounting),
            RiggingObject_Interface::RiggingObjectFrameBetweenSubsAndTops);
}

// Subs are excluded whatever the mode; a top follows the mode only if its model is compressible.
void MainArrayController::UpdateLoudspeakersCompressionMode()
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        const bool sub = cabinet->GetLoudspeakerType().testFlag(Trevalo::LoudspeakerSub);
        cabinet->SetCompressionMode(!sub && m_compressionModeEnabled && cabinet->IsCompressible());
    }
}

// Adapts the sending cabinet's switches to its new model and then refreshes what the array derives
// from its models. If the sender is not a cabinet, only the second part runs.
void MainArrayController::OnLoudspeakerDescriptorChanged()
{
    auto* cabinet = qobject_cast<Loudspeaker*>(sender());
    if (cabinet)
    {
        // A new model takes the array's class-wide switches.
        const Trevalo::LoudspeakerTypeFlags type = cabinet->GetLoudspeakerType();
        const bool sub = type.testFlag(Trevalo::LoudspeakerSub);
        const bool top = type.testFlag(Trevalo::LoudspeakerTop);
        constexpr int AlternateDispersionSwitch = 2;
        constexpr int CouplingSwitch = 3;
        if (sub || top)
        {
            const QMap<int, int>& switches = sub ? m_subSwitches : m_topSwitches;
            (void)cabinet->SetSwitch(1, switches.value(1, 0)); // false: the cabinet held that value already
            if (sub)
                (void)cabinet->SetSwitch(AlternateDispersionSwitch, m_subSwitches.value(AlternateDispersionSwitch, 0));
        }
        else
        {
            (void)cabinet->SetSwitch(1, SwitchNotAvailable); // false: the cabinet held that value already
        }
        if (top)
            (void)cabinet->SetSwitch(CouplingSwitch, sub ? SwitchNotAvailable : m_topSwitches.value(CouplingSwitch, 0));
    }
    ValidateDescriptors();
    CheckLoudspeakersForBalloonData();
    ReadPossibleAmplifierTypesFromKvRemLib();
    ResetRemarkableChangeDate();
    UpdateFrameBetweenSubsAndTopsDescriptor(Series());
}

// Runs when a cabinet changes between top and sub. The rigging list is rebuilt first, since the
// change can alter the hardware needed. The compression state is set again for all cabinets at the
// end, after the mode itself may have been switched off.
void MainArrayController::OnLoudspeakerTopSubChanged()
{
    CalculateRiggingList();
    if (GetTopLoudspeakerCount() == 0)
        SetCompressionModeEnabled(false, false);
    LoudspeakerSeries_Interface* series = Series();
    UpdateFrameBetweenSubsAndTopsDescriptor(series);
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    // The frame's model follows the class of the cabinet it carries.
    if (series && !cabinets.isEmpty() && cabinets.first().data() == sender())
        SetFlyingFrameDescriptor(series);
    UpdateLoudspeakersCompressionMode();
}

void MainArrayController::OnLoudspeakerGeometryChanged()
{
    // The mechanics pass places every cabinet itself; that is no change to
    // answer, and its rigging list must stay as it walks it.
    if (m_calculatingMechanics)
        return;
    CalculateRiggingList();
    if (IsReading())
        return;
    // The partner's recalculation runs first.
    constexpr int PartnerDelayMs = 150;
    constexpr int ArrayDelayMs = 160;
    // Starting the timer again restarts the wait, so a quick series of changes is answered after
    // the last of them.
    m_calculationTimer.start(HasPrevious() ? PartnerDelayMs : ArrayDelayMs);
}

// Aligns the input source of a cabinet whose link has changed and carries the change over to the
// other side of a pair. In a mounting that is neither flown nor vertically stacked there is no
// reference, and the input source stays.
void MainArrayController::OnLoudspeakerLinkedChanged()
{
    auto* cabinet = qobject_cast<Loudspeaker*>(sender());
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    if (cabinet && cabinet->GetAmplifierOutputChannel() && !cabinets.isEmpty())
    {
        // A cabinet that changes its link takes the input source of the
        // cabinet at the rigging end.
        Loudspeaker* reference = nullptr;
        if (IsFlown())
            reference = cabinets.first().data();
        else if (IsStackedVertically())
            reference = cabinets.last().data();
        AmplifierOutputChannel* referenceChannel = reference ? reference->GetAmplifierOutputChannel() : nullptr;
        if (referenceChannel)
            cabinet->GetAmplifierOutputChannel()->SetInputSource(referenceChannel->GetInputSource());
    }
    if (IsPair())
    {
        // The array that has a partner below it syncs directly; the partner itself has no m_next
        // and reports the change by signal.
        if (m_next)
            SyncLoudspeakerLinkedState(cabinet);
        else
            emit LoudspeakerLinkedChanged(cabinet);
    }
    emit PatchRestorationRequest();
}

// Runs before the link changes, while the old patch can still be read. OnLoudspeakerLinkedChanged
// asks for its restoration afterwards. One patched input is enough, and the request is sent once.
void MainArrayController::OnLoudspeakerLinkingAboutToChange()
{
    const Loudspeaker* center = GetCenterLoudspeaker();
    const AmplifierOutputChannel* channel = center ? center->GetAmplifierOutputChannel() : nullptr;
    if (!channel)
        return;
    for (const AmplifierInputChannel* input : channel->GetAmplifierInputChannels())
    {
        if (input && input->IsPatched())
        {
            emit PatchStorageRequest();
            return;
        }
    }
}

QVector<double> MainArrayController::GetSpectralDesire() const
{
    const LoudspeakerSeries_Interface* series = Series();
    return series ? series->GetSpectralDesire() : QVector<double>();
}

bool MainArrayController::SupportsMirrorMode() const
{
    const LoudspeakerSeries_Interface* series = Series();
    return series && series->SupportsMirrorMode();
}

// With fewer than three cabinets there is no middle one with a neighbour on both sides.
// SetLoudspeakerCount goes back to sequential linking when the count drops below this minimum.
bool MainArrayController::IsSymmetricalLinkingSupported() const
{
    constexpr int MinimumCabinets = 3;
    return GetSplayAngleRange() == Trevalo::SplayAngleRange2 && !m_beamcraftEnabled
        && m_loudspeakers.Count() >= MinimumCabinets;
}
