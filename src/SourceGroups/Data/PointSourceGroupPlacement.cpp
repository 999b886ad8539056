/*
 * Edits a point source group as an ordered list of cabinets and keeps the group's own state
 * (switch tables, mute state, spacing parameters, origin, alignment selection) in step with it.
 * The connections made in ConnectSignals bring edits of single cabinets back to the group, which
 * recalculates or restarts the timer that defers mirroring. Mirroring copies the first half of the
 * list onto the second, so list order decides which cabinet is the master. Larger edits hold back
 * the group's signals or slots and announce the outcome at the end. SetLoudspeakerCount adds or
 * removes cabinets one at a time and closes with LoudspeakerCountUpdate, which renames,
 * recalculates and emits.
 */
#include "SourceGroups/Data/PointSourceGroup.h"

#include "Common/Controller/DataArrivalScope.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/Amplifier.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "SourceGroups/Data/SourceGroupLayout.h"
#include "SourceGroups/Data/SourceGroupNaming.h"

#include <algorithm>

#include <cmath>

namespace
{
// Smallest change of one coordinate, in the unit of Point, that MoveOrigin accepts as a move.
constexpr double OriginResolution = 0.001;

// One axis has to reach the resolution by itself; the axes are not summed. A delta of (0.0009,
// 0.0009, 0.0009) is no step, while (0, 0, -0.001) is one, since the sign is dropped and the bound
// is inclusive.
bool IsStep(const Point& delta)
{
    return std::abs(delta.x()) >= OriginResolution || std::abs(delta.y()) >= OriginResolution
        || std::abs(delta.z()) >= OriginResolution;
}

// Either flag is enough, so a point source cabinet is treated as a top wherever the group sorts
// cabinets into tops and subs.
bool IsTop(const Loudspeaker& cabinet)
{
    return cabinet.GetLoudspeakerType() & (Trevalo::LoudspeakerTop | Trevalo::LoudspeakerPointSource);
}

bool IsSub(const Loudspeaker& cabinet)
{
    return cabinet.GetLoudspeakerType() & Trevalo::LoudspeakerSub;
}
} // namespace

QObject* PointSourceGroup::GetLoudspeakerSeries() const
{
    return SourceGroup_Abstract::GetLoudspeakerSeries();
}

// The pointers are borrowed: ownership stays with the shared pointers in the list, so a caller
// must not keep them beyond the removal of a cabinet.
QList<QObject*> PointSourceGroup::GetLoudspeakerObjects() const
{
    QList<QObject*> objects;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        objects.append(cabinet.data());
    return objects;
}

// Qt::UniqueConnection refuses a second identical connection, so a cabinet passed twice still
// triggers each of these slots once per signal. A cabinet has to be passed here after it is
// configured, because from then on its setters make the group react.
void PointSourceGroup::ConnectSignals(QSharedPointer<Loudspeaker> cabinet)
{
    if (!cabinet)
        return;
    Loudspeaker* source = cabinet.data();
    ConnectCommonCabinetSignals(source);
    connect(source, &Loudspeaker::AcousticChanged, this, &PointSourceGroup::OnLoudspeakerAcousticChanged,
        Qt::UniqueConnection);
    connect(source, &Loudspeaker::MuteChanged, this, &PointSourceGroup::OnLoudspeakerMuteChanged, Qt::UniqueConnection);
    connect(source, &Loudspeaker::DelayChanged, this, &PointSourceGroup::DelayChanged, Qt::UniqueConnection);
    connect(source, &Loudspeaker::DescriptorChanged, this, &PointSourceGroup::OnLoudspeakerDescriptorChanged,
        Qt::UniqueConnection);
    connect(source, &Loudspeaker::GeometryChanged, this, &PointSourceGroup::OnLoudspeakerGeometryChanged,
        Qt::UniqueConnection);
    connect(
        source, &Loudspeaker::GainReductionChanged, this, &PointSourceGroup::UpdateGainReduction, Qt::UniqueConnection);
    // Connected after OnLoudspeakerGeometryChanged on purpose of order: Qt runs slots in the order
    // they were connected, so whoever listens to the group's GeometryChanged finds mechanics and
    // test points already recalculated.
    connect(source, &Loudspeaker::GeometryChanged, this, &PointSourceGroup::GeometryChanged, Qt::UniqueConnection);
}

void PointSourceGroup::DisconnectSignals(QSharedPointer<Loudspeaker> cabinet) const
{
    // The null signal and null slot act as wildcards: every connection from this cabinet to this
    // group goes, including those to the group made by ConnectCommonCabinetSignals. Connections
    // from the cabinet to other objects stay.
    if (cabinet)
        disconnect(cabinet.data(), nullptr, this, nullptr);
}

void PointSourceGroup::NameAmplifiers(bool renameAll) const
{
    NameAmplifiersInOrder(m_loudspeakers.Get(), renameAll);
}

// A linked cabinet is skipped because the channel is named by the cabinet that drives the chain.
// The name is made of the group name and a suffix built from list positions.
void PointSourceGroup::RenameAmplifierChannel(const Loudspeaker* cabinet)
{
    if (!cabinet || cabinet->IsLinked())
        return;
    AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
    if (!channel)
        return;
    const QList<Loudspeaker*> chain = cabinet->GetLinkedCabinets();
    // Highest one-based position among the linked cabinets, or -1 when nothing is linked. For a
    // driving cabinet at index 1 with linked cabinets at indices 2 and 3, the loop goes from 0 to
    // 3 to 4, and the suffix gets index 1, chain size 2 and highest 4.
    int highest = chain.isEmpty() ? -1 : 0;
    for (const Loudspeaker* linked : chain)
        highest = std::max(highest, m_loudspeakers.IndexOf(linked) + 1);
    channel->SetChannelName(
        GetName(), SourceGroupNaming::PointSourceChannelSuffix(m_loudspeakers.IndexOf(cabinet), chain.size(), highest));
}

// Channel names depend on list positions, so an insertion, removal or reordering can outdate names
// of cabinets that were not touched. That is why the whole list is renamed after such a change.
void PointSourceGroup::RenameAmplifierChannels()
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        RenameAmplifierChannel(cabinet.data());
}

void PointSourceGroup::CalculateLinkingObjects() const
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    if (GetLinkMode() == Trevalo::LinkModeSymmetrical)
    {
        LinkSymmetrically(cabinets, [](const Loudspeaker&) { return false; });
        return;
    }
    // Every sink is cleared first and given again from the sources, so the
    // cabinet that drives a chain keeps the sink of its chain whichever way
    // the chain runs (flown chains run from the last cabinet of the list).
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        cabinet->SetLinkingSinkLoudspeaker(nullptr);
    const bool sequential = GetLinkMode() == Trevalo::LinkModeSequential;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        // Stays null when the mode is not sequential or the neighbour is not in this group.
        QSharedPointer<Loudspeaker> source;
        if (sequential)
        {
            const Trevalo::Mounting mounting = cabinet->GetMounting();
            const bool flown = mounting == Trevalo::MountingFlown || mounting == Trevalo::MountingFlownHorizontal
                || mounting == Trevalo::MountingFlownInstall;
            // The mounting decides the direction of the chain: the three flown mountings look to
            // the previous object, all others to the next one.
            const QObject* neighbour = flown ? cabinet->GetPreviousObject() : cabinet->GetNextObject();
            // The neighbour comes as a plain pointer; the search finds the shared pointer that
            // belongs to it and at the same time rejects a neighbour outside this list.
            for (const QSharedPointer<Loudspeaker>& other : cabinets)
            {
                if (other.data() == neighbour)
                    source = other;
            }
        }
        // Also called with a null source, for the cabinet at the end of a chain and, in modes
        // other than sequential, for every cabinet of the list.
        SetLinkingPair(source, cabinet);
    }
}

// Rebinds all cabinets to the default point source model of the new series. If the object is null
// or not a series, the model is null and is set on the cabinets all the same. The signals at the
// end go out only after models, links and switch states belong together.
void PointSourceGroup::SetLoudspeakerSeries(QObject* series)
{
    if (series == GetLoudspeakerSeries())
        return;
    auto* seriesInterface = qobject_cast<LoudspeakerSeries_Interface*>(series);
    QObject* model =
        seriesInterface ? seriesInterface->GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorPointSource) : nullptr;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        DisconnectSignals(cabinet);
        cabinet->SetDescriptor(model, false, true);
        ConnectSignals(cabinet);
    }
    m_selectedLoudspeakerForAlignmentIndex = -1;
    {
        // Holds back what the base class emits while the cabinets already have new models but
        // links and switches are still the old ones. The inner scope ends the blocking, so the
        // signals further down are delivered.
        const QSignalBlocker quiet(this);
        LoudspeakerListGroup_Abstract::SetLoudspeakerSeries(series);
    }
    // Links are undone before the new default mode is set. Without a valid series the link mode
    // stays as it was.
    UnlinkCabinets();
    if (seriesInterface)
        SetLinkMode(seriesInterface->GetDefaultLinkingMode());
    Calculate();
    // The group's switch tables are read again from the cabinets, since they still hold values
    // taken under the former models.
    UpdateSwitchStates();
    (void)ValidateAmplifiers(); // the findings are shown where amplifiers are edited
    // The cabinets' own announcements were disconnected while they were
    // rebound: the group takes the new models in once.
    OnLoudspeakerDescriptorChanged();
    emit LoudspeakerSeriesChanged(series);
    emit PartsChanged();
    emit SelectionChanged(ApplicationExtended_Interface::ViewSources);
    emit SelectionChanged(ApplicationExtended_Interface::ViewDevices);
    emit SelectedLoudspeakerForAlignmentChanged(GetSelectedLoudspeakerForAlignment());
}

// Grows or shrinks the list at its end until the target is reached. Negative counts and a group
// without a series are ignored.
void PointSourceGroup::SetLoudspeakerCount(int count)
{
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries());
    if (count < 0 || !series)
        return;
    const int oldCount = m_loudspeakers.Count();
    // The limit of the series wins over the request, so asking for more can even remove cabinets:
    // with 10 cabinets, a limit of 8 and a request for 12, the target is 8 and two are removed.
    const int target = std::min(count, series->GetMaxLoudspeakerCount(Trevalo::DescriptorPointSource, this, false));
    if (target == oldCount)
        return;
    while (m_loudspeakers.Count() < target)
    {
        const int before = m_loudspeakers.Count();
        // The last cabinet serves as the template for the next. With an empty list the index is
        // -1, for which AddLoudspeaker finds no source and falls back to the default model of the
        // series.
        AddLoudspeaker(before - 1, -1);
        // AddLoudspeaker can return without adding anything; without this check the loop would
        // then never end.
        if (m_loudspeakers.Count() <= before)
            break;
    }
    // The lower bound of 0 matters if the series reports a negative limit: the count cannot fall
    // below zero, so the loop would not stop.
    while (m_loudspeakers.Count() > std::max(target, 0))
    {
        const QSharedPointer<Loudspeaker> last = m_loudspeakers.At(m_loudspeakers.Count() - 1);
        // Has to be tested before the removal, because afterwards Count() - 1 means a different
        // cabinet. LoudspeakerCountUpdate picks a default when no alignment cabinet is left.
        if (m_selectedLoudspeakerForAlignmentIndex == m_loudspeakers.Count() - 1)
            m_selectedLoudspeakerForAlignmentIndex = -1;
        RemoveLoudspeaker(last, true);
        // The local shared pointer keeps the removed cabinet alive, so it can still be asked
        // whether it was selected in a view.
        if (last->IsSelected(ApplicationExtended_Interface::ViewSources))
            emit SelectionChanged(ApplicationExtended_Interface::ViewSources);
        if (last->IsSelected(ApplicationExtended_Interface::ViewDevices))
            emit SelectionChanged(ApplicationExtended_Interface::ViewDevices);
    }
    LoudspeakerCountUpdate(oldCount, m_loudspeakers.Count(), true);
}

// A negative copyIndex means the last cabinet, and insertIndex may run from -1 to the present
// count. Nothing is recalculated or announced as a count change here; the caller has to finish
// with LoudspeakerCountUpdate.
void PointSourceGroup::AddLoudspeaker(int copyIndex, int insertIndex)
{
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries());
    if (!series)
        return;
    const int count = m_loudspeakers.Count();
    // Checked first: a cabinet left outside the list must not have asked
    // for a channel.
    if (insertIndex < -1 || insertIndex > count)
        return;
    QSharedPointer<Loudspeaker> cabinet = CreateOwnLoudspeaker();
    const int sourceIndex = copyIndex < 0 ? count - 1 : copyIndex;
    const QSharedPointer<Loudspeaker> source = m_loudspeakers.At(sourceIndex);
    if (!source)
    {
        QObject* model = series->GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorPointSource);
        if (qobject_cast<LoudspeakerDescriptor_Interface*>(model))
        {
            cabinet->SetDescriptor(model, true, true);
            emit AmplifierChannelNeededByLoudspeaker(cabinet.data(), GetAmplifierType(), Amplifier::InputModeUnknown);
            cabinet->SetDelay(Loudspeaker::MinimumDelay);
            cabinet->SetMounting(Trevalo::MountingStacked);
            // Only switch 3 is preset from the group's table for tops, with 0 when the table has
            // no entry.
            cabinet->SetSwitch(3, m_topSwitches.value(3, 0));
        }
    }
    else
    {
        cabinet->SetDescriptor(source->GetDescriptor(), true, true);
        AmplifierOutputChannel* sourceChannel = source->GetAmplifierOutputChannel();
        Amplifier* sourceAmplifier = sourceChannel ? sourceChannel->GetAmplifier() : nullptr;
        // The receiver has to answer during this emit, since the cabinet's channel is read a few
        // lines below to copy the input source. If no channel is given, that copy is skipped. The
        // new amplifier is asked for with the input type of the source's amplifier, or unknown if
        // there is none.
        emit AmplifierChannelNeededByLoudspeaker(cabinet.data(), GetAmplifierType(),
            sourceAmplifier ? sourceAmplifier->GetInputType() : Amplifier::InputModeUnknown);
        cabinet->SetLevel(source->GetLevel());
        cabinet->SetMountingPoint(source->GetMountingPoint());
        cabinet->SetHorizontalAngle(source->GetHorizontalAngle());
        cabinet->SetVerticalAngle(source->GetVerticalAngle());
        cabinet->SetRotationAngle(source->GetRotationAngle());
        cabinet->SetSwitch(2, source->GetSwitch(2));
        cabinet->SetMute(source->GetMute());
        cabinet->SetDelay(source->GetDelay());
        // The mounting is the one setting here that is not taken from the source: an added cabinet
        // starts stacked even if its template is flown.
        cabinet->SetMounting(Trevalo::MountingStacked);
        if (AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel(); channel && sourceChannel)
            channel->SetInputSource(sourceChannel->GetInputSource());
    }
    m_loudspeakers.Insert(insertIndex, cabinet);
    // Connected last, so the many setters above do not make the group recalculate for a cabinet
    // that is only half set up.
    ConnectSignals(cabinet);
}

void PointSourceGroup::RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet, bool alsoInPartner)
{
    Q_UNUSED(alsoInPartner)
    if (!cabinet)
        return;
    // The parameter is a reference and may refer to the very entry that Remove drops. This copy
    // keeps the cabinet alive until the method returns.
    const QSharedPointer<Loudspeaker> keep = cabinet;
    // Disconnected first, so that clearing the cabinet cannot call the group's slots. The
    // announcement comes next, while the cabinet is still in the list and not yet cleared, so
    // listeners can read it.
    DisconnectSignals(keep);
    emit LoudspeakerAboutToBeRemoved(keep);
    keep->ClearBeforeDelete();
    emit AmplifierChannelUnneededByLoudspeaker(keep.data(), false);
    m_loudspeakers.Remove(keep);
}

// The check afterwards brings the balloon data state up to date for the emptied list.
void PointSourceGroup::ClearLoudspeakers(bool alsoInPartner)
{
    LoudspeakerListGroup_Abstract::ClearLoudspeakers(alsoInPartner);
    CheckLoudspeakersForBalloonData();
}

void PointSourceGroup::OnLoudspeakerGeometryChanged()
{
    CalculateMechanics();
    CalculateHearingPoints();
    CalculatePhaseResponseTestPoint();
    CalculateMinimumDistancePhaseResponseTestPoint();
}

// Closing step after cabinets were added or removed. With emitSignal false the three signals at
// the end are left out, but UpdateMuteState may still emit on its own.
void PointSourceGroup::LoudspeakerCountUpdate(int oldCount, int newCount, bool emitSignal)
{
    Q_UNUSED(oldCount)
    if (!GetSelectedLoudspeakerForAlignment())
        SelectDefaultLoudspeakerForAlignment();
    // Mirroring comes before Calculate so that the results describe the mirrored cabinets. A new
    // count also changes the pairs: four cabinets pair as 0-3 and 1-2, five as 0-4 and 1-3 with
    // index 2 left alone.
    if (m_symmetric)
        MakeSymmetric();
    UpdateMuteState();
    RenameAmplifierChannels();
    Calculate();
    ReadPossibleAmplifierTypesFromKvRemLib();
    CheckLoudspeakersForBalloonData();
    if (emitSignal)
    {
        emit LoudspeakerCountChanged(newCount);
        emit PartsChanged();
        emit SelectedLoudspeakerForAlignmentChanged(GetSelectedLoudspeakerForAlignment());
    }
}

// For the same cabinets in a new sequence. Names and links depend on position and are rebuilt,
// with the links validated after they are formed.
void PointSourceGroup::LoudspeakerOrderUpdate()
{
    if (!GetSelectedLoudspeakerForAlignment())
        SelectDefaultLoudspeakerForAlignment();
    UpdateMuteState();
    RenameAmplifierChannels();
    CalculateMechanics();
    UpdatePhaseResponseTestPoint();
    CalculateLinkingObjects();
    ValidateLinking();
    emit PartsChanged();
    emit SelectedLoudspeakerForAlignmentChanged(GetSelectedLoudspeakerForAlignment());
    emit LoudspeakerOrderChanged();
}

int PointSourceGroup::GetPartCount(const QString& partNumber) const
{
    return PartCountOf(m_loudspeakers.Get(), partNumber);
}

// The first cabinet answers for the whole group.
bool PointSourceGroup::SupportsCablefit() const
{
    return SupportsCablefitFor(m_loudspeakers.At(0));
}

// Linked cabinets are left out because they are driven through the channel of their source, which
// is already represented by that source.
QHash<Loudspeaker*, IoChannel*> PointSourceGroup::GetOutputChannelToCabinetMapping() const
{
    QList<QSharedPointer<Loudspeaker>> unlinked;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        if (cabinet && !cabinet->IsLinked())
            unlinked.append(cabinet);
    }
    return OutputChannelsOf(unlinked);
}

void PointSourceGroup::LinkCabinets()
{
    LinkInOrder(LinkingOrder(m_loudspeakers.Get()));
}

void PointSourceGroup::ValidateLinking()
{
    ValidateLinksOf(m_loudspeakers.Get());
}

// --- symmetry --------------------------------------------------------------

void PointSourceGroup::SetSymmetric(bool symmetric)
{
    if (symmetric == m_symmetric)
        return;
    // Stored before mirroring, so code that runs during MakeSymmetric already sees the new state.
    // Switching symmetry off moves nothing; the cabinets keep their mirrored places and can be
    // edited one by one.
    m_symmetric = symmetric;
    if (symmetric)
    {
        MakeSymmetric();
        Calculate();
    }
    emit SymmetricChanged(symmetric);
}

// The timer is started whether or not symmetry is on. OnSymmetricTimerFinished tests the flag
// again at the end, so switching symmetry off during the wait prevents the mirroring.
void PointSourceGroup::UpdateSymmetric(int delayMs)
{
    if (delayMs > 0)
        m_symmetricTimer.start(delayMs);
    else if (m_symmetric)
        MakeSymmetric();
}

void PointSourceGroup::OnSymmetricTimerFinished()
{
    if (m_symmetric)
        MakeSymmetric();
}

void PointSourceGroup::OnLoudspeakerAcousticChanged()
{
    // Data arriving for a cabinet leave the settings that its twin copies as
    // they are; mirroring then would only announce an edit nobody made.
    if (Trevalo::DataArrivalScope::IsOpen())
    {
        // Balloon data read after the project can make the group one with
        // directivity data, which the alignment page lists.
        CheckLoudspeakersForBalloonData();
        return;
    }
    // Starting a running timer begins the wait anew, so a quick series of edits, such as a dragged
    // level, leads to one mirroring after the last of them.
    m_symmetricTimer.start(SymmetryDelayMs);
}

// The first half of the list is the master, and an edit made only in the second half is
// overwritten. With five cabinets, 0 is copied to 4 and 1 to 3, while the middle one at index 2
// keeps its settings.
void PointSourceGroup::MakeSymmetric()
{
    // The cabinets are changed on a copy taken under the list's lock, with
    // the lock released: their setters emit, and no slot may run while the
    // lock is held. The group's own announcements follow at the end.
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    // The former state is kept and restored below, so a block set by a caller survives this
    // method.
    const bool wasBlocked = blockSignals(true);
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        // Blocking the group silences its signals but not its slots. If these two stayed
        // connected, the setters of the twins would start the symmetry timer again and one
        // mirroring could lead to the next.
        disconnect(cabinet.data(), &Loudspeaker::MuteChanged, this, &PointSourceGroup::OnLoudspeakerMuteChanged);
        disconnect(
            cabinet.data(), &Loudspeaker::AcousticChanged, this, &PointSourceGroup::OnLoudspeakerAcousticChanged);
    }
    // These states are noted before the edits, so that afterwards only real changes are announced.
    const bool withBalloon = ContainsLoudspeakersWithBalloonData();
    const bool withoutBalloon = ContainsLoudspeakersWithoutBalloonData();
    const bool unmutedWithoutBalloon = ContainsUnmutedLoudspeakersWithoutBalloonData();
    const QStringList amplifierTypes = GetPossibleAmplifierTypes();
    bool descriptorChanged = false;
    bool muteChanged = false;
    const int n = cabinets.size();
    // Read once before a cabinet is moved, so that every pair is mirrored about the same line.
    const double centre = GetCentreLineY();
    for (int i = 0; n > 1 && i < n / 2; ++i)
    {
        const QSharedPointer<Loudspeaker>& source = cabinets.at(i);
        const QSharedPointer<Loudspeaker>& twin = cabinets.at(n - 1 - i);
        twin->SetCabinetsPerSubArrayPosition(source->GetCabinetsPerSubArrayPosition());
        if (twin->GetDescriptor() != source->GetDescriptor())
        {
            twin->SetDescriptor(source->GetDescriptor(), false, true);
            descriptorChanged = true;
        }
        twin->SetMountingPoint(SourceGroupLayout::Mirror(source->GetMountingPoint(), centre));
        twin->SetLevel(source->GetLevel());
        // Aiming to the side changes its sign, so 15 becomes -15, while the vertical angle is the
        // same on both sides.
        twin->SetHorizontalAngle(-source->GetHorizontalAngle());
        twin->SetVerticalAngle(source->GetVerticalAngle());
        twin->SetRotationAngle(SourceGroupLayout::MirrorRotation(source->GetRotationAngle()));
        twin->SetDelay(source->GetDelay());
        for (int k = 1; k <= 3; ++k)
            twin->SetSwitch(k, source->GetSwitch(k));
        // Has to be compared before SetMute, since afterwards both values are meant to agree.
        muteChanged = muteChanged || twin->GetMute() != source->GetMute();
        twin->SetMute(source->GetMute());
        twin->SetSplayAngle(source->GetSplayAngle(true));
    }
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        connect(cabinet.data(), &Loudspeaker::MuteChanged, this, &PointSourceGroup::OnLoudspeakerMuteChanged,
            Qt::UniqueConnection);
        connect(cabinet.data(), &Loudspeaker::AcousticChanged, this, &PointSourceGroup::OnLoudspeakerAcousticChanged,
            Qt::UniqueConnection);
    }
    // Must come before the signals below; while the group is blocked, Qt drops them.
    blockSignals(wasBlocked);

    // Does once for the whole group what the disconnected mute slot did not get to do for each
    // cabinet.
    if (muteChanged)
    {
        UpdateMuteState();
        CheckLoudspeakersForBalloonData();
    }
    if (withBalloon != ContainsLoudspeakersWithBalloonData())
        emit ContainsLoudspeakersWithBalloonDataChanged(ContainsLoudspeakersWithBalloonData());
    if (withoutBalloon != ContainsLoudspeakersWithoutBalloonData())
        emit ContainsLoudspeakersWithoutBalloonDataChanged(ContainsLoudspeakersWithoutBalloonData());
    if (unmutedWithoutBalloon != ContainsUnmutedLoudspeakersWithoutBalloonData())
        emit ContainsUnmutedLoudspeakersWithoutBalloonDataChanged(ContainsUnmutedLoudspeakersWithoutBalloonData());
    if (amplifierTypes != GetPossibleAmplifierTypes())
        emit PossibleAmplifierTypesChanged(GetPossibleAmplifierTypes());
    if (descriptorChanged)
        emit LoudspeakerDescriptorChanged();
    emit AcousticChanged();
    emit MechanicsChanged();
    emit GainReductionChanged(GetGainReduction());
    emit SplRecalculationNeeded();
}

// --- placement ---------------------------------------------------------------

PointSourceGroup::EquallySpacingParameters PointSourceGroup::GetEquallySpacingParameters() const
{
    return m_equallySpacing;
}

// Puts the cabinets in list order on a line across the centre line, at one x and z. The distance
// is clamped and x and z are clipped first, so the stored parameters are the ones applied, not
// necessarily the ones asked for. Horizontal angles are left as they are.
void PointSourceGroup::SetEquallySpacingParameters(const EquallySpacingParameters& parameters)
{
    m_equallySpacing = parameters;
    m_equallySpacing.equalSpacingDistance = SourceGroupLayout::ClampSpacingDistance(parameters.equalSpacingDistance);
    // Clipped with y at 0, because the y of each cabinet comes from the computed places and only x
    // and z are used from the result.
    const Point line(parameters.x, 0.0, parameters.z);
    const Point clipped = m_application ? m_application->ClipPointToBounds(line, 0.0) : line;
    m_equallySpacing.x = clipped.x();
    m_equallySpacing.z = clipped.z();
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    const QVector<double> places =
        SourceGroupLayout::EqualSpacingPlaces(cabinets.size(), m_equallySpacing.equalSpacingDistance, GetCentreLineY());
    // Runs over the places rather than the cabinets, which relies on there being no more places
    // than cabinets.
    for (int i = 0; i < places.size(); ++i)
    {
        const QSharedPointer<Loudspeaker>& cabinet = cabinets.at(i);
        cabinet->SetMountingPoint(Point(m_equallySpacing.x, places.at(i), m_equallySpacing.z));
        cabinet->SetRotationAngle(m_equallySpacing.rotationAngle);
        cabinet->SetVerticalAngle(m_equallySpacing.verticalAimingAngle);
    }
}

// The opposite way of SetEquallySpacingParameters: derives the parameters from where the cabinets
// stand and moves nothing. The two angles come from the first cabinet alone, so differing angles
// of the others are not reflected. An empty group keeps its former parameters.
void PointSourceGroup::TakeLayoutFromCabinets()
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    if (cabinets.isEmpty())
        return;
    const SourceGroupLayout::Span span = CabinetsSpan();
    m_equallySpacing.equalSpacingDistance = span.distance;
    m_equallySpacing.x = span.mean.x();
    m_equallySpacing.z = span.mean.z();
    m_equallySpacing.rotationAngle = cabinets.first()->GetRotationAngle();
    m_equallySpacing.verticalAimingAngle = cabinets.first()->GetVerticalAngle();
}

// Each cabinet moves through its own setter, with a new point computed from its present one, so
// the group's geometry slots can run once per cabinet.
void PointSourceGroup::MoveCabinets(const std::function<Point(const Point&)>& place)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->SetMountingPoint(place(cabinet->GetMountingPoint()));
}

// The stored origin follows every setter, as for the other groups: its y is
// the group's centre line.
void PointSourceGroup::SetOrigin(const Point& origin)
{
    // The stored origin is compared before and after the base call, so cabinets stay put when that
    // call changes nothing.
    const Point before = GetOrigin();
    LoudspeakerListGroup_Abstract::SetOrigin(origin);
    const Point after = GetOrigin();
    if (before.x() == after.x() && before.y() == after.y() && before.z() == after.z())
        return;
    const Point clipped = m_application ? m_application->ClipPointToBounds(origin, 0.0) : origin;
    // Only x and z are taken over, each cabinet keeping its y. With cabinets at y -2 and 2, an
    // origin of (5, 1, 3) inside the bounds puts them at (5, -2, 3) and (5, 2, 3).
    MoveCabinets([&clipped](const Point& p) { return Point(clipped.x(), p.y(), clipped.z()); });
}

// Gives all cabinets the same x. Each new point is clipped separately, so near the bounds the
// cabinets may end up in different places than asked.
void PointSourceGroup::SetOriginX(double x)
{
    LoudspeakerListGroup_Abstract::SetOriginX(x);
    MoveCabinets([this, x](const Point& p) {
        const Point moved(x, p.y(), p.z());
        return m_application ? m_application->ClipPointToBounds(moved, 0.0) : moved;
    });
}

void PointSourceGroup::SetOriginY(double y)
{
    LoudspeakerListGroup_Abstract::SetOriginY(y);
    MoveCabinets([this, y](const Point& p) {
        const Point moved(p.x(), y, p.z());
        return m_application ? m_application->ClipPointToBounds(moved, 0.0) : moved;
    });
}

void PointSourceGroup::SetOriginZ(double z)
{
    LoudspeakerListGroup_Abstract::SetOriginZ(z);
    MoveCabinets([this, z](const Point& p) {
        const Point moved(p.x(), p.y(), z);
        return m_application ? m_application->ClipPointToBounds(moved, 0.0) : moved;
    });
}

// Shifts all cabinets by the same amount, without clipping, so their distances to each other are
// kept. Deltas below the resolution on all axes are ignored.
void PointSourceGroup::MoveOrigin(const Point& delta)
{
    if (!IsStep(delta))
        return;
    MoveCabinets([&delta](const Point& p) { return Point(p.x() + delta.x(), p.y() + delta.y(), p.z() + delta.z()); });
    // The centre line travels with the group, so its mirror image stays on
    // its own side of the venue.
    const Point current = GetOrigin();
    // The base version is called explicitly. The override in this class would put all cabinets at
    // one x and z and so wipe out the offsets just preserved.
    LoudspeakerListGroup_Abstract::SetOrigin(
        Point(current.x() + delta.x(), current.y() + delta.y(), current.z() + delta.z()));
    // Carries the step, not the new origin.
    emit OriginChanged(delta);
}

// --- classes, switches, mute ---------------------------------------------------

QList<QSharedPointer<Loudspeaker>> PointSourceGroup::GetTopLoudspeakers() const
{
    QList<QSharedPointer<Loudspeaker>> tops;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        if (cabinet && IsTop(*cabinet))
            tops.append(cabinet);
    }
    return tops;
}

QList<QSharedPointer<Loudspeaker>> PointSourceGroup::GetSubLoudspeakers() const
{
    QList<QSharedPointer<Loudspeaker>> subs;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        if (cabinet && IsSub(*cabinet))
            subs.append(cabinet);
    }
    return subs;
}

int PointSourceGroup::GetTopLoudspeakerCount() const
{
    return GetTopLoudspeakers().size();
}

int PointSourceGroup::GetSubLoudspeakerCount() const
{
    return GetSubLoudspeakers().size();
}

bool PointSourceGroup::ContainsSubs() const
{
    return GetSubLoudspeakerCount() > 0;
}

bool PointSourceGroup::IsMixedPointSourceGroup() const
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    const int count = cabinets.size();
    // In a symmetric group the second half only copies the first, so the first half including the
    // middle is enough: 3 of 5 cabinets.
    const int leading = m_symmetric ? (count + 1) / 2 : count;
    bool tops = false;
    bool subs = false;
    for (int i = 0; i < leading; ++i)
    {
        const Trevalo::LoudspeakerTypeFlags type = cabinets.at(i)->GetLoudspeakerType();
        // Compares the whole type, not single bits. A cabinet with further flags set counts as
        // neither kind here, unlike in IsTop and IsSub.
        tops = tops || type == Trevalo::LoudspeakerTypeFlags(Trevalo::LoudspeakerPointSource);
        subs = subs || type == Trevalo::LoudspeakerTypeFlags(Trevalo::LoudspeakerSub);
    }
    return tops && subs;
}

// The sub flag is tested first and so wins if both are set. A switch not recorded yet reads as 0,
// whereas SwitchNotApplicable is returned for switch 3 of subs and for any other class.
int PointSourceGroup::GetSwitch(int switchNumber, Trevalo::LoudspeakerTypeFlags cabinetClass) const
{
    if (cabinetClass & Trevalo::LoudspeakerSub)
        return switchNumber == 3 ? SwitchNotApplicable : m_subSwitches.value(switchNumber, 0);
    if (cabinetClass & (Trevalo::LoudspeakerTop | Trevalo::LoudspeakerPointSource))
        return m_topSwitches.value(switchNumber, 0);
    return SwitchNotApplicable;
}

// Acts on tops only and is all or nothing: if a single top does not offer the position, no cabinet
// is changed.
void PointSourceGroup::SetSwitch(int switchNumber, int value, Trevalo::LoudspeakerTypeFlags cabinetClass)
{
    if (!(cabinetClass & (Trevalo::LoudspeakerTop | Trevalo::LoudspeakerPointSource)))
        return;
    const QList<QSharedPointer<Loudspeaker>> tops = GetTopLoudspeakers();
    for (const QSharedPointer<Loudspeaker>& cabinet : tops)
    {
        if (!cabinet->GetSwitchPositions(switchNumber).contains(value))
            return;
    }
    // An unknown switch is entered as 0, so a first request for 0 ends at the comparison below
    // without touching the cabinets.
    if (!m_topSwitches.contains(switchNumber))
        m_topSwitches.insert(switchNumber, 0);
    if (m_topSwitches.value(switchNumber) == value)
        return;
    bool changed = false;
    // The call stands before the || so that it runs for every cabinet; the other way round,
    // evaluation would stop after the first cabinet that changed.
    for (const QSharedPointer<Loudspeaker>& cabinet : tops)
        changed = cabinet->SetSwitch(switchNumber, value) || changed;
    if (!changed)
        return;
    m_topSwitches.insert(switchNumber, value);
    emit SwitchChanged(switchNumber, value);
}

// The first top and the first sub speak for their class, and a class without cabinets gets 0. No
// signal is emitted, so callers announce the change themselves.
void PointSourceGroup::UpdateSwitchStates()
{
    const QList<QSharedPointer<Loudspeaker>> tops = GetTopLoudspeakers();
    const QList<QSharedPointer<Loudspeaker>> subs = GetSubLoudspeakers();
    for (int k : {1, 3})
        m_topSwitches.insert(k, tops.isEmpty() ? 0 : tops.first()->GetSwitch(k));
    for (int k : {1, 2})
        m_subSwitches.insert(k, subs.isEmpty() ? 0 : subs.first()->GetSwitch(k));
}

Qt::CheckState PointSourceGroup::GetMuteState() const
{
    return m_muteState;
}

void PointSourceGroup::UpdateMuteState()
{
    const Qt::CheckState state = MuteStateOf(m_loudspeakers.Get());
    if (state == m_muteState)
        return;
    m_muteState = state;
    emit MuteStateChanged();
}

void PointSourceGroup::SetMuteState(Qt::CheckState state)
{
    if (state == m_muteState)
        return;
    // A partial state cannot be given to single cabinets, so it is only stored and announced.
    if (state != Qt::PartiallyChecked)
    {
        // One announcement for the whole group, not one per cabinet.
        m_settingMuteState = true;
        for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
            cabinet->SetMute(state == Qt::Checked);
        m_settingMuteState = false;
        // The mute slot returned early for each cabinet while the flag was set, so the balloon
        // check is made here once.
        CheckLoudspeakersForBalloonData();
    }
    m_muteState = state;
    emit MuteStateChanged();
}

void PointSourceGroup::OnLoudspeakerMuteChanged()
{
    if (m_settingMuteState)
        return;
    LoudspeakerListGroup_Abstract::OnLoudspeakerMuteChanged();
    const Qt::CheckState old = m_muteState;
    // Mute belongs to the mirrored settings, so a change to one cabinet has to reach its twin as
    // well.
    m_symmetricTimer.start(SymmetryDelayMs);
    UpdateMuteState();
    // The count of muted cabinets changed even when the state did not.
    if (old == Qt::PartiallyChecked && m_muteState == Qt::PartiallyChecked)
        emit MuteStateChanged();
}
