/*
 * Keeps the row's positions and what follows from their order: adding, copying and removing them,
 * placing and mirroring them, labels, links and channel names. A change of count runs from
 * SetLoudspeakerCount through AddLoudspeaker or RemoveLoudspeaker, once per position, to a single
 * LoudspeakerCountUpdate that brings mirror image, names, links and labels up to date. The list
 * holds base cabinets only; stacked ones are reached through their base, as level 1 upwards from
 * the bottom, while labels and channel numbers count from the top down. Methods that walk the row
 * work on a copy of the list, so cabinet setters that emit never run under its lock. Placement
 * shares two values of the origin: its y is the centre line for layout and mirroring, its z the
 * height of the row.
 */
#include "SourceGroups/Data/SubArray.h"

#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/IoChannel.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "SourceGroups/Data/SourceGroupLayout.h"
#include "SourceGroups/Data/SourceGroupNaming.h"

#include <algorithm>

#include <cmath>

namespace
{
// In metres: a move shorter than this on all three axes counts as no move, and
// SetEqualSpacingDistance ignores smaller changes too.
constexpr double OriginResolution = 0.001;

// Each axis is tested on its own, not the length of the move: 0.0009 on all three axes is no step,
// although the point would travel about 0.0016 m.
bool IsOriginStep(const Point& delta)
{
    return std::abs(delta.x()) >= OriginResolution || std::abs(delta.y()) >= OriginResolution
        || std::abs(delta.z()) >= OriginResolution;
}
} // namespace

// Grows or shrinks the row at its end and runs the follow-up work once for the whole change, not
// per position. With 10 positions, a count of 60 gives a target of 51 and adds 41; a count of -3
// removes all 10, and on an empty array returns at once.
void SubArray::SetLoudspeakerCount(int count)
{
    const int target = std::min(count, MaxPositions);
    const int oldCount = GetNumberOfPositions();
    if (target == oldCount || (target < 0 && oldCount == 0))
        return;
    // Has to come before the list changes, because the request looks at the present centre
    // position, which is another one once the count differs. Emptying the array asks for no
    // storage.
    if (count > 0)
        RequestPatchStorage();
    while (GetNumberOfPositions() < target)
    {
        const int before = GetNumberOfPositions();
        // The last position is the template. In an empty array this passes -1, which makes
        // AddLoudspeaker build the first position from the array's model instead.
        AddLoudspeaker(before - 1, -1);
        // AddLoudspeaker can return without inserting anything; without this check the loop would
        // then never end.
        if (GetNumberOfPositions() <= before)
            break;
    }
    // The target can still be negative here, hence the lower bound of 0. The list is read afresh
    // on each pass, so last() is the end of the row as it stands now.
    while (GetNumberOfPositions() > std::max(target, 0))
        RemoveLoudspeaker(m_loudspeakers.Get().last(), true);
    LoudspeakerCountUpdate(oldCount, GetNumberOfPositions(), true);
    CheckLoudspeakersForBalloonData();
    emit PatchRestorationRequest();
}

int SubArray::GetLoudspeakerCount() const
{
    return GetAllLoudspeakers(true, false).size();
}

int SubArray::GetNumberOfPositions() const
{
    return m_loudspeakers.Count();
}

QObject* SubArray::GetLoudspeaker(int index) const
{
    // The raw pointer does not keep the cabinet alive; it holds only as long as the list or
    // another owner does.
    return m_loudspeakers.At(index).data();
}

QList<QSharedPointer<Loudspeaker>> SubArray::GetLowermostLoudspeakers() const
{
    return m_loudspeakers.Get();
}

QList<QSharedPointer<Loudspeaker>> SubArray::GetAllLoudspeakers(bool withStacked, bool topFirst) const
{
    const QList<QSharedPointer<Loudspeaker>> bases = m_loudspeakers.Get();
    if (!withStacked)
        return bases;
    QList<QSharedPointer<Loudspeaker>> all;
    for (const QSharedPointer<Loudspeaker>& base : bases)
    {
        // The base goes first, so an index in this stack equals the level GetCabinet takes.
        // Reversing affects one stack at a time: the positions keep their order, only the cabinets
        // within each are turned round.
        QList<QSharedPointer<Loudspeaker>> stack{base};
        stack.append(base->GetChildLoudspeakers());
        if (topFirst)
            std::reverse(stack.begin(), stack.end());
        all.append(stack);
    }
    return all;
}

QSharedPointer<Loudspeaker> SubArray::GetCabinet(const QSharedPointer<Loudspeaker>& base, int level)
{
    if (!base || level < 0)
        return {};
    if (level == 0)
        return base;
    const QList<QSharedPointer<Loudspeaker>> children = base->GetChildLoudspeakers();
    // Level 1 is child 0. With two stacked cabinets, level 2 gives the topmost and level 3 gives
    // null.
    return level <= children.size() ? children.at(level - 1) : QSharedPointer<Loudspeaker>();
}

Loudspeaker* SubArray::GetCenterLoudspeaker() const
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    if (cabinets.isEmpty())
        return nullptr;
    Loudspeaker* centre = cabinets.at(cabinets.size() / 2).data();
    // A linked cabinet plays what its source plays: follow the chain to the
    // cabinet that owns the amplifier channel.
    for (int hops = 0; centre && centre->IsLinked() && hops < cabinets.size(); ++hops)
    {
        Loudspeaker* source = centre->GetLinkingSourceLoudspeaker().data();
        if (!source)
            break;
        centre = source;
    }
    return centre;
}

// Compares the names of the base cabinets only; the name of a stacked cabinet is not found.
bool SubArray::ContainsLoudspeaker(const QString& name) const
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        if (cabinet->GetName() == name)
            return true;
    }
    return false;
}

// The array's own model comes first. In a mixed array, which has none, the default the series
// gives for SUB arrays is used. Both are checked for the descriptor interface, so the result is
// either usable or null.
QObject* SubArray::DescriptorForNewPosition() const
{
    if (qobject_cast<LoudspeakerDescriptor_Interface*>(m_descriptor))
        return m_descriptor;
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries());
    QObject* fallback = series ? series->GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorSubArray) : nullptr;
    return qobject_cast<LoudspeakerDescriptor_Interface*>(fallback) ? fallback : nullptr;
}

void SubArray::AddLoudspeaker(int templateIndex, int insertIndex)
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    QSharedPointer<Loudspeaker> model;
    if (templateIndex < 0 && !cabinets.isEmpty())
        model = cabinets.last();
    else if (templateIndex >= 0)
        model = m_loudspeakers.At(templateIndex);
    // In an empty array any index from 0 up ends here, so only a negative index reaches the branch
    // that starts from the array's model.
    if (templateIndex >= cabinets.size())
        return;

    QSharedPointer<Loudspeaker> cabinet = CreateOwnLoudspeaker();
    if (model)
    {
        cabinet->SetDescriptor(model->GetDescriptor(), true, true);
        AmplifierOutputChannel* modelChannel = model->GetAmplifierOutputChannel();
        Amplifier* modelAmplifier = modelChannel ? modelChannel->GetAmplifier() : nullptr;
        // Asked for before the settings are copied: a receiver that answers directly has then
        // assigned the channel by the time the input source is copied further down. The null check
        // there covers a cabinet that got none.
        emit AmplifierChannelNeededByLoudspeaker(cabinet.data(), GetAmplifierType(),
            modelAmplifier ? modelAmplifier->GetInputType() : Amplifier::InputModeUnknown);
        // In a mixed array the group's filter mode is handed to the new position; otherwise it
        // takes switch 1 of the array. Switch 2 follows in SetupLoudspeaker in both cases.
        if (IsMixedSubArray())
            cabinet->SetMixedSubArrayFilterMode(m_mixedSubArrayFilterMode);
        else
            cabinet->SetSwitch(1, GetSwitch(1));
        SetupLoudspeaker(cabinet);
        cabinet->SetLevel(model->GetLevel());
        cabinet->SetHorizontalAngle(model->GetHorizontalAngle());
        cabinet->SetMountingPoint(model->GetMountingPoint());
        cabinet->SetVerticalAngle(model->GetVerticalAngle());
        AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
        if (channel && modelChannel)
            channel->SetInputSource(modelChannel->GetInputSource());
        StackUp(cabinet.data(), model->GetCabinetsPerSubArrayPosition());
    }
    else if (QObject* descriptor = DescriptorForNewPosition())
    {
        cabinet->SetDescriptor(descriptor, true, true);
        emit AmplifierChannelNeededByLoudspeaker(cabinet.data(), GetAmplifierType(), Amplifier::InputModeUnknown);
        if (IsMixedSubArray())
            cabinet->SetMixedSubArrayFilterMode(m_mixedSubArrayFilterMode);
        else
            cabinet->SetSwitch(1, GetSwitch(1));
        SetupLoudspeaker(cabinet);
        cabinet->SetVerticalAngle(m_verticalAngle);
        // Without a template the position starts on the centre line at the height of the array;
        // its x stays as the new cabinet came with it.
        Point mounting = cabinet->GetMountingPoint();
        mounting.setZ(GetOrigin().z());
        mounting.setY(GetCentreLineY());
        cabinet->SetMountingPoint(mounting);
        StackUp(cabinet.data(), cabinet->GetDefaultCabinetsPerSubArrayPosition(GetLoudspeakerSeries()));
    }
    else
    {
        SetupLoudspeaker(cabinet);
    }
    // Has to follow SetupLoudspeaker and StackUp: the first gave the base the array's switch 2,
    // which is overridden here, and the second created the stacked cabinets whose switch is
    // cleared.
    if (cabinet->HasFixedCabinetsPerSubArrayPosition())
    {
        cabinet->SetSwitch(2, 1);
        for (const QSharedPointer<Loudspeaker>& child : cabinet->GetChildLoudspeakers())
            child->SetSwitch(2, 0);
    }
    if (insertIndex < -1)
        return;
    m_loudspeakers.Insert(insertIndex, cabinet);
    // Connected only once the cabinet is in the list. Signals sent while it was being set up
    // therefore don't start the array's handlers, which look cabinets up by their position and
    // would not find this one.
    ConnectSignals(cabinet);
}

// During set-up the cabinet is not yet connected to the array, so channel requests of its stacked
// cabinets would go unheard. A connection that lasts for this one call passes them on.
void SubArray::StackUp(Loudspeaker* cabinet, int cabinetsPerPosition)
{
    const QMetaObject::Connection requests = connect(cabinet, &Loudspeaker::AmplifierChannelNeededByChildLoudspeaker,
        this, &SubArray::OnAmplifierChannelNeededByLoudspeaker);
    cabinet->SetCabinetsPerSubArrayPosition(cabinetsPerPosition);
    // ConnectSignals later connects the same signal to the handler that also names the channel; if
    // this connection stayed, each later request would be passed on twice.
    disconnect(requests);
}

// Takes a position with its whole stack out of the row. Only base cabinets are in the list, so a
// stacked cabinet, like null or one already removed, is ignored. The caller finishes with
// LoudspeakerCountUpdate, since names, links and labels are not renewed here.
void SubArray::RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet, bool alsoInPartner)
{
    Q_UNUSED(alsoInPartner)
    if (!cabinet || m_loudspeakers.IndexOf(cabinet.data()) < 0)
        return;
    // The argument may refer to a pointer that goes away with the list entry; this copy keeps the
    // cabinet alive until the end of the method.
    const QSharedPointer<Loudspeaker> keep = cabinet;
    // First of all, so that signals sent by the steps below no longer reach the array's handlers.
    DisconnectSignals(keep);
    // The source would otherwise go on naming the removed cabinet as the one it feeds.
    if (QPointer<Loudspeaker> source = keep->GetLinkingSourceLoudspeaker())
        source->SetLinkingSinkLoudspeaker(nullptr);
    AnnounceLoudspeakerRemoval(keep);
    // Each stacked cabinet is announced and gives its channel back separately, while the base has
    // not been cleared yet.
    for (const QSharedPointer<Loudspeaker>& child : keep->GetChildLoudspeakers())
    {
        emit LoudspeakerAboutToBeRemoved(child);
        emit AmplifierChannelUnneededByLoudspeaker(child.data(), false);
    }
    keep->ClearBeforeDelete();
    m_loudspeakers.Remove(keep);
}

// The order matters: mirroring can change models and stack heights, and channel names, links and
// labels are built from these. While a project is read, the calculations and links are left out,
// but names, amplifier types and labels are still renewed.
void SubArray::LoudspeakerCountUpdate(int oldCount, int newCount, bool emitSignal)
{
    Q_UNUSED(oldCount)
    if (m_symmetric)
        MakeSymmetric();
    RenameAmplifierChannels();
    if (!IsReading())
    {
        CalculateRiggingList();
        CalculateMechanics();
        CalculateMinimumDistancePhaseResponseTestPoint();
        UpdateGainReduction();
        CalculateLinkingObjects();
    }
    ReadPossibleAmplifierTypesFromKvRemLib();
    GenerateLoudspeakerPositionLabels();
    MarkProjectChanged();
    if (emitSignal)
    {
        emit PartsChanged();
        emit LoudspeakerCountChanged(newCount);
    }
}

void SubArray::LoudspeakerOrderUpdate()
{
    // Channel names and labels contain the index of the position, so a new order alone makes them
    // out of date. Nothing is mirrored here, unlike after a change of count.
    RenameAmplifierChannels();
    CalculateRiggingList();
    CalculateMechanics();
    GenerateLoudspeakerPositionLabels();
    CalculateMinimumDistancePhaseResponseTestPoint();
    CalculateLinkingObjects();
    ValidateLinking();
    MarkProjectChanged();
    emit PartsChanged();
    emit LoudspeakerOrderChanged();
}

// Gives a cabinet the values shared by the whole array. It writes switch 2, so a caller that wants
// another value there has to set it afterwards, as AddLoudspeaker does for models with a fixed
// stack height.
void SubArray::SetupLoudspeaker(QSharedPointer<Loudspeaker> cabinet)
{
    if (!cabinet)
        return;
    cabinet->SetMute(m_mute);
    cabinet->SetMounting(Trevalo::MountingStacked);
    cabinet->SetDelayOffset(m_relativeDelay);
    cabinet->SetSwitch(2, GetSwitch(2));
}

// Connects a base cabinet; requests of its stacked cabinets arrive through the base's own signals.
// The unique connections make a repeated call harmless for those slots.
void SubArray::ConnectSignals(QSharedPointer<Loudspeaker> cabinet)
{
    if (!cabinet)
        return;
    Loudspeaker* source = cabinet.data();
    ConnectCommonCabinetSignals(source);
    // Qt calls direct connections in the order they were made, so the array's own handler runs
    // before GeometryChanged is forwarded further down to the array's listeners.
    connect(source, &Loudspeaker::GeometryChanged, this, &SubArray::OnLoudspeakerGeometryChanged, Qt::UniqueConnection);
    connect(source, &Loudspeaker::AcousticChanged, this, &SubArray::OnLoudspeakerAcousticChanged, Qt::UniqueConnection);
    connect(source, &Loudspeaker::PartsChanged, this, &SubArray::PartsChanged, Qt::UniqueConnection);
    connect(source, &Loudspeaker::GeometryChanged, this, &SubArray::GeometryChanged, Qt::UniqueConnection);
    connect(
        source, &Loudspeaker::MuteChanged, this, &SourceGroup_Abstract::OnLoudspeakerMuteChanged, Qt::UniqueConnection);
    connect(
        source, &Loudspeaker::DescriptorChanged, this, &SubArray::OnLoudspeakerDescriptorChanged, Qt::UniqueConnection);
    // A new model or stack height renumbers the channels of the position.
    connect(source, &Loudspeaker::PartsChanged, this, &SubArray::OnNameChanged, Qt::UniqueConnection);
    connect(source, &Loudspeaker::CabinetsPerSubArrayPositionChanged, this,
        &SubArray::OnLoudspeakerCabinetsPerSubArrayPositionChanged, Qt::UniqueConnection);
    connect(source, &Loudspeaker::GainReductionChanged, this, &SubArray::UpdateGainReduction, Qt::UniqueConnection);
    connect(source, &Loudspeaker::AmplifierChannelNeededByChildLoudspeaker, this,
        &SubArray::OnLoudspeakerAmplifierChannelNeededByChildLoudspeaker, Qt::UniqueConnection);
    connect(source, &Loudspeaker::AmplifierChannelUnneededByChildLoudspeaker, this,
        &SourceGroup_Abstract::AmplifierChannelUnneededByLoudspeaker, Qt::UniqueConnection);
    // A link change hands channels out again: the patch is kept around it.
    connect(source, &Loudspeaker::LinkingAboutToChange, this, &SubArray::RequestPatchStorage, Qt::UniqueConnection);
    connect(source, &Loudspeaker::LinkedChanged, this, &SourceGroup_Abstract::PatchRestorationRequest,
        Qt::UniqueConnection);
    // Another amplifier model on the channel renames the array's channels;
    // the connection follows the cabinet to the channel it is given later.
    if (AmplifierOutputChannel* channel = source->GetAmplifierOutputChannel(); channel && !source->IsLinked())
        connect(channel, &AmplifierOutputChannel::AmplifierTypeChanged, this, &SubArray::OnNameChanged,
            Qt::UniqueConnection);
    // A lambda cannot be connected uniquely, so connecting the same cabinet again without
    // DisconnectSignals would add a second one. With the array as context object,
    // DisconnectSignals also removes it.
    connect(source, &Loudspeaker::AmplifierChannelChanged, this,
        [this, source](AmplifierOutputChannel* oldChannel, AmplifierOutputChannel* newChannel) {
            // The old channel may go to another cabinet; without this, a change of its amplifier
            // model would still rename the channels here.
            if (oldChannel)
                disconnect(oldChannel, &AmplifierOutputChannel::AmplifierTypeChanged, this, &SubArray::OnNameChanged);
            if (newChannel && !source->IsLinked())
                connect(newChannel, &AmplifierOutputChannel::AmplifierTypeChanged, this, &SubArray::OnNameChanged,
                    Qt::UniqueConnection);
        });
}

void SubArray::DisconnectSignals(QSharedPointer<Loudspeaker> cabinet) const
{
    if (!cabinet)
        return;
    disconnect(cabinet.data(), nullptr, this, nullptr);
    // This connection starts at the channel and not at the cabinet, so the call above does not
    // cover it.
    if (AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel())
        disconnect(channel, &AmplifierOutputChannel::AmplifierTypeChanged, this, &SubArray::OnNameChanged);
}

// Finds the counterpart counted from the other end of the row: among 5 positions, index 1 gives
// index 3, while the middle one, index 2, has no twin and gives null. A stacked cabinet gets the
// one at the same level of the twin position, or the twin's base when that stack is lower.
QSharedPointer<Loudspeaker> SubArray::GetSymmetricIndexLoudspeaker(QSharedPointer<Loudspeaker> cabinet) const
{
    if (!cabinet)
        return {};
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    const int n = cabinets.size();
    int index = -1;
    int level = -1;
    for (int i = 0; i < n && index < 0; ++i)
    {
        if (cabinets.at(i) == cabinet)
            index = i;
        else if (const int child = cabinets.at(i)->GetChildLoudspeakers().indexOf(cabinet); child >= 0)
        {
            index = i;
            level = child;
        }
    }
    // For a cabinet not found, index is -1 and twin is n, one past the end, so the test below has
    // to come before the list is accessed.
    const int twin = n - 1 - index;
    if (index < 0 || twin == index)
        return {};
    const QSharedPointer<Loudspeaker>& twinBase = cabinets.at(twin);
    const QList<QSharedPointer<Loudspeaker>> twinChildren = twinBase->GetChildLoudspeakers();
    if (level >= 0 && level < twinChildren.size())
        return twinChildren.at(level);
    return twinBase;
}

void SubArray::SetSymmetric(bool symmetric)
{
    if (symmetric == m_symmetric)
        return;
    m_symmetric = symmetric;
    MarkProjectChanged();
    // Switching on mirrors the row at once and leaves the recalculation to the timer. Switching
    // off moves nothing: the positions stay where they are and can then be changed one by one.
    if (symmetric)
    {
        MakeSymmetric();
        if (!IsReading())
            m_calculationTimer.start(RecalculationDelayMs);
    }
    emit SymmetricChanged(symmetric);
}

void SubArray::MakeSymmetric()
{
    // The copy is taken under the list's lock and worked on without it: the
    // cabinets' setters emit, and nothing may run while the lock is held.
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    // The setters below can report acoustic changes for each value they write. The handler is
    // taken off for the whole pass and connected again at the end.
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        disconnect(cabinet.data(), &Loudspeaker::AcousticChanged, this, &SubArray::OnLoudspeakerAcousticChanged);
    const int n = cabinets.size();
    const double centre = GetCentreLineY();
    // Of 5 positions, 0 is copied to 4 and 1 to 3, and 2 is left alone. With the centre line at y
    // = 1, a source at y = 4 puts its twin at y = -2, and an angle of 10 degrees becomes -10.
    for (int i = 0; n > 1 && i < n / 2; ++i)
    {
        const QSharedPointer<Loudspeaker>& source = cabinets.at(i);
        const QSharedPointer<Loudspeaker>& twin = cabinets.at(n - 1 - i);
        // The model goes first, so that the stack height, level and switches written afterwards
        // are what the twin ends up with.
        if (twin->GetDescriptor() != source->GetDescriptor())
            twin->SetDescriptor(source->GetDescriptor(), true, true);
        twin->SetCabinetsPerSubArrayPosition(source->GetCabinetsPerSubArrayPosition());
        twin->SetMountingPoint(SourceGroupLayout::Mirror(source->GetMountingPoint(), centre));
        twin->SetLevel(source->GetLevel());
        twin->SetHorizontalAngle(-source->GetHorizontalAngle());
        twin->SetDelay(source->GetDelay());
        twin->SetSwitch(1, source->GetSwitch(1));
        twin->SetSwitch(2, source->GetSwitch(2));
    }
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        connect(cabinet.data(), &Loudspeaker::AcousticChanged, this, &SubArray::OnLoudspeakerAcousticChanged,
            Qt::UniqueConnection);
}

SubArray::EquallySpacingParameters SubArray::GetEquallySpacingParameters() const
{
    return m_equallySpacing;
}

void SubArray::SetEquallySpacingParameters(const EquallySpacingParameters& parameters)
{
    m_equallySpacing.equalSpacingDistance = SourceGroupLayout::ClampSpacingDistance(parameters.equalSpacingDistance);
    // Clipping works on a whole point, so the depth is tested at y = 0 and the height of the
    // array; only the x of the result is used.
    const Point depth(parameters.x, 0.0, GetOrigin().z());
    m_equallySpacing.x = m_application ? m_application->ClipPointToBounds(depth, 0.0).x() : parameters.x;
    LayOut(m_equallySpacing);
}

// Puts the positions on one depth and one height, whatever they had before. Three positions with a
// distance of 6 m and the centre line at y = 1 come to stand at y = 4, 1 and -2.
void SubArray::LayOut(const EquallySpacingParameters& parameters)
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    const QVector<double> places =
        SourceGroupLayout::EqualSpacingPlaces(cabinets.size(), parameters.equalSpacingDistance, GetCentreLineY());
    const double z = GetOrigin().z();
    for (int i = 0; i < places.size(); ++i)
        cabinets.at(i)->SetMountingPoint(Point(parameters.x, places.at(i), z));
}

void SubArray::TakeLayoutFromCabinets()
{
    // An empty row has no span to measure; the stored layout stays as it is.
    if (m_loudspeakers.Get().isEmpty())
        return;
    const SourceGroupLayout::Span span = CabinetsSpan();
    m_equallySpacing.equalSpacingDistance = span.distance;
    m_equallySpacing.x = span.mean.x();
}

double SubArray::GetEqualSpacingDistance() const
{
    return m_equallySpacing.equalSpacingDistance;
}

void SubArray::SetEqualSpacingDistance(double distance)
{
    // A request that differs from the stored distance by less than a millimetre after clamping is
    // dropped, such as 5.0004 for 5.0.
    const double clamped = std::abs(SourceGroupLayout::ClampSpacingDistance(distance));
    if (std::abs(clamped - m_equallySpacing.equalSpacingDistance) >= OriginResolution)
        m_equallySpacing.equalSpacingDistance = clamped;
}

void SubArray::SetOrigin(const Point& origin)
{
    const Point current = GetOrigin();
    if (!IsOriginStep(Point(origin.x() - current.x(), origin.y() - current.y(), origin.z() - current.z())))
        return;
    MarkProjectChanged();
    const Point clamped = m_application ? m_application->ClipPointToBounds(origin, 0.0) : origin;
    // Only the height is the array's own; its lateral place is the centre
    // line, which moves with the positions (MoveOrigin).
    LoudspeakerListGroup_Abstract::SetOrigin(Point(current.x(), current.y(), clamped.z()));
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        Point mounting = cabinet->GetMountingPoint();
        mounting.setZ(GetOrigin().z());
        cabinet->SetMountingPoint(mounting);
    }
    emit OriginChanged(GetOrigin());
}

// Gives all positions the same x, so differences in depth between them are lost. The stored origin
// and the stored layout stay unchanged.
void SubArray::SetOriginX(double x)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        Point mounting = cabinet->GetMountingPoint();
        mounting.setX(x);
        cabinet->SetMountingPoint(m_application ? m_application->ClipPointToBounds(mounting, 0.0) : mounting);
    }
}

void SubArray::SetOriginY(double y)
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        Point mounting = cabinet->GetMountingPoint();
        mounting.setY(y);
        cabinet->SetMountingPoint(m_application ? m_application->ClipPointToBounds(mounting, 0.0) : mounting);
    }
}

void SubArray::SetOriginZ(double z)
{
    const Point wanted(m_equallySpacing.x, 0.0, z);
    const double clampedZ = m_application ? m_application->ClipPointToBounds(wanted, 0.0).z() : z;
    const Point current = GetOrigin();
    // Compared after clipping and exactly: a height beyond the bounds does nothing when the array
    // already stands at the limit, while a step below a millimetre still counts, unlike in
    // SetOrigin.
    if (clampedZ == current.z())
        return;
    LoudspeakerListGroup_Abstract::SetOrigin(Point(current.x(), current.y(), clampedZ));
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        Point mounting = cabinet->GetMountingPoint();
        mounting.setZ(GetOrigin().z());
        cabinet->SetMountingPoint(mounting);
    }
    emit OriginChanged(GetOrigin());
}

void SubArray::MoveOrigin(const Point& delta)
{
    if (!IsOriginStep(delta))
        return;
    MarkProjectChanged();
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        const Point mounting = cabinet->GetMountingPoint();
        cabinet->SetMountingPoint(Point(mounting.x() + delta.x(), mounting.y() + delta.y(), mounting.z() + delta.z()));
    }
    // The centre line travels with the row, so the arc and the mirror image
    // stay the row's own.
    const Point current = GetOrigin();
    // A position at y = 3 with the centre line at 0, moved by 2, stands at 5 with the line at 2:
    // it keeps its 3 m from the line.
    LoudspeakerListGroup_Abstract::SetOrigin(Point(current.x(), current.y() + delta.y(), current.z()));
    emit OriginChanged(delta);
}

void SubArray::ResetAll()
{
    SetVerticalAngle(0.0);
    const Point origin = GetOrigin();
    // Has to come before LayOut, which takes the height of the row from the origin. The y is kept,
    // so the row is laid out again about its present centre line.
    SetOrigin(Point(origin.x(), origin.y(), 0.0));
    LayOut(m_equallySpacing);
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        cabinet->SetLevel(0.0);
        cabinet->SetHorizontalAngle(0.0);
        cabinet->SetDelay(0.0);
        // The default depends on the cabinet's model and the series, so in a mixed array the
        // positions can end up with different heights.
        cabinet->SetCabinetsPerSubArrayPosition(cabinet->GetDefaultCabinetsPerSubArrayPosition(GetLoudspeakerSeries()));
    }
    emit PartsChanged();
    if (!IsReading())
        m_calculationTimer.start(RecalculationDelayMs);
}

QString SubArray::GetDefaultLoudspeakerName(int index, int count) const
{
    return SourceGroupLayout::DefaultPositionName(index, count, tr("C"));
}

// In a stack the topmost cabinet carries the label of the position and the ones below it count on
// from 2. With two cabinets stacked on a base, k is 2: the base gets "3", the first child "2" and
// the second child the position label.
void SubArray::GenerateLoudspeakerPositionLabels() const
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    const int n = cabinets.size();
    for (int i = 0; i < n; ++i)
    {
        const QString label = SourceGroupLayout::PositionLabel(i, n, tr("Ctr."));
        const QSharedPointer<Loudspeaker>& base = cabinets.at(i);
        const QList<QSharedPointer<Loudspeaker>> children = base->GetChildLoudspeakers();
        const int k = children.size();
        if (k == 0)
        {
            base->SetPositionLabel(label);
            continue;
        }
        // Read from the top down: the position label, then 2, 3, ...
        base->SetPositionLabel(QString::number(k + 1));
        for (int j = 0; j < k - 1; ++j)
            children.at(j)->SetPositionLabel(QString::number(k - j));
        children.last()->SetPositionLabel(label);
    }
}

// Compares addresses, not names. The level returned is the one GetCabinet takes: 0 for the base
// and child index plus 1 above it. Null matches nothing and gives (-1, -1).
QPair<int, int> SubArray::GetOrderIndicesOfLoudspeaker(const Loudspeaker* cabinet) const
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    for (int i = 0; cabinet && i < cabinets.size(); ++i)
    {
        const QSharedPointer<Loudspeaker>& base = cabinets.at(i);
        if (base.data() == cabinet)
            return {i, 0};
        const QList<QSharedPointer<Loudspeaker>> children = base->GetChildLoudspeakers();
        for (int level = 0; level < children.size(); ++level)
        {
            if (children.at(level).data() == cabinet)
                return {i, level + 1};
        }
    }
    return {-1, -1};
}

void SubArray::NameAmplifiers(bool renameAll) const
{
    QList<QSharedPointer<Loudspeaker>> cabinets = GetAllLoudspeakers(true, false);
    // Turning the whole list round reverses both orders at once: the last position comes first
    // and, within each position, the topmost cabinet.
    std::reverse(cabinets.begin(), cabinets.end());
    NameAmplifiersInOrder(cabinets, renameAll);
}

void SubArray::RenameAmplifierChannel(const Loudspeaker* cabinet)
{
    // A linked cabinet is fed by its source, and the channel is named after that one; naming it
    // here as well would overwrite the name.
    if (!cabinet || cabinet->IsLinked())
        return;
    AmplifierOutputChannel* channel = cabinet->GetAmplifierOutputChannel();
    if (!channel)
        return;
    const QPair<int, int> indices = GetOrderIndicesOfLoudspeaker(cabinet);
    if (indices.first < 0)
        return;
    const int positions = GetNumberOfPositions();
    const QString label = GetDefaultLoudspeakerName(indices.first, positions);
    const QList<Loudspeaker*> chain = cabinet->GetLinkedCabinets();
    QString suffix;
    // A cabinet without links is named this way in any link mode, which also ensures that
    // chain.first() in the other branch has an element. In a link mode other than these two, a
    // linked chain leaves the suffix empty.
    if (GetLinkMode() == Trevalo::LinkModeSequential || chain.isEmpty())
    {
        const QSharedPointer<Loudspeaker> base = m_loudspeakers.At(indices.first);
        const int perPosition = base ? base->GetChildLoudspeakers().size() + 1 : 1;
        // Levels count from the bottom, the number in the name from the top: in a stack of three,
        // the topmost at level 2 gets 3 - 2 = 1 and the base 3 - 0 = 3.
        suffix = SourceGroupNaming::SubArrayChannelSuffix(label, chain.size(), perPosition - indices.second);
    }
    else if (GetLinkMode() == Trevalo::LinkModeSymmetrical)
    {
        const int chainPosition = GetOrderIndicesOfLoudspeaker(chain.first()).first;
        suffix = SourceGroupNaming::SubArraySymmetricChannelSuffix(
            label, chain.size(), GetDefaultLoudspeakerName(chainPosition, positions));
    }
    QString name = GetName();
    name.remove(QLatin1Char(' '));
    channel->SetChannelName(name, suffix);
}

void SubArray::RenameAmplifierChannels()
{
    for (const QSharedPointer<Loudspeaker>& cabinet : GetAllLoudspeakers(true, false))
        RenameAmplifierChannel(cabinet.data());
}

void SubArray::CalculateLinkingObjects() const
{
    const QList<QSharedPointer<Loudspeaker>> positions = m_loudspeakers.Get();
    if (GetLinkMode() == Trevalo::LinkModeSymmetrical)
    {
        // The test passed along picks out positions with stacked cabinets, which are not linked to
        // their twin.
        LinkSymmetrically(positions, [](const Loudspeaker& base) { return !base.GetChildLoudspeakers().isEmpty(); });
        return;
    }
    const bool sequential = GetLinkMode() == Trevalo::LinkModeSequential;
    for (const QSharedPointer<Loudspeaker>& base : positions)
    {
        // Bottom-up stack: each cabinet takes the one stacked on it as
        // source, so the topmost drives the position. Links never cross
        // positions.
        QList<QSharedPointer<Loudspeaker>> stack{base};
        stack.append(base->GetChildLoudspeakers());
        // The whole stack is cleared before any pair is set. Clearing in the loop below would wipe
        // the sink that the step before has just given to the cabinet above.
        for (const QSharedPointer<Loudspeaker>& cabinet : stack)
            cabinet->SetLinkingSinkLoudspeaker(nullptr);
        for (int level = 0; level < stack.size(); ++level)
        {
            // In a stack of three, level 0 takes level 1 as source, level 1 takes level 2, and
            // level 2 gets none. When the mode is not sequential, hasAbove is false throughout and
            // each cabinet is left without a source.
            const bool hasAbove = sequential && level + 1 < stack.size();
            SetLinkingPair(hasAbove ? stack.at(level + 1) : QSharedPointer<Loudspeaker>(), stack.at(level));
        }
    }
}

void SubArray::LinkCabinets()
{
    const QList<QSharedPointer<Loudspeaker>> positions = m_loudspeakers.Get();
    if (GetLinkMode() != Trevalo::LinkModeSequential)
    {
        LinkInOrder(LinkingOrder(positions));
        return;
    }
    QList<QSharedPointer<Loudspeaker>> order;
    for (const QSharedPointer<Loudspeaker>& base : positions)
    {
        QList<QSharedPointer<Loudspeaker>> stack{base};
        stack.append(base->GetChildLoudspeakers());
        // The topmost cabinet drives its position, so each source has to come before the cabinets
        // that depend on it.
        std::reverse(stack.begin(), stack.end());
        order.append(stack);
    }
    LinkInOrder(order);
}

void SubArray::ValidateLinking()
{
    ValidateLinksOf(m_loudspeakers.Get());
}

void SubArray::ReadPossibleAmplifierTypesFromKvRemLib()
{
    const QList<QSharedPointer<Loudspeaker>> positions = m_loudspeakers.Get();
    if (positions.isEmpty())
        return;
    constexpr bool includeLowModels = false;
    QStringList types = positions.first()->ReadPossibleAmplifierTypesFromKvRemLib(includeLowModels);
    // Without mixing, the positions share one model and the first can answer for all. In a mixed
    // array, only types found at every position remain: x, y, z at one and y, z at another leave y
    // and z. The result can be empty, and its order is arbitrary because it comes out of a set.
    if (IsMixedSubArray())
    {
        QSet<QString> common(types.cbegin(), types.cend());
        for (const QSharedPointer<Loudspeaker>& base : positions)
        {
            const QStringList own = base->ReadPossibleAmplifierTypesFromKvRemLib(includeLowModels);
            common.intersect(QSet<QString>(own.cbegin(), own.cend()));
        }
        types = QStringList(common.cbegin(), common.cend());
    }
    SetPossibleAmplifierTypes(types);
}

int SubArray::GetPartCount(const QString& partNumber) const
{
    return PartCountOf(GetAllLoudspeakers(true, false), partNumber);
}

bool SubArray::SupportsCablefit() const
{
    return SupportsCablefitFor(m_loudspeakers.At(0));
}

void SubArray::FillSnapshot(Snapshot* snapshot) const
{
    // Asked once, with the first position answering for the row, so all cabinets enter the
    // snapshot with the same cable setting.
    const bool cablefit = SupportsCablefit();
    for (const QSharedPointer<Loudspeaker>& cabinet : GetAllLoudspeakers(true, false))
        cabinet->FillSnapshot(snapshot, cablefit, -1);
}

QHash<Loudspeaker*, IoChannel*> SubArray::GetOutputChannelToCabinetMapping() const
{
    Loudspeaker* centre = GetCenterLoudspeaker();
    // The centre is a plain pointer, but the channel list needs the shared one, so it is looked
    // up. Stacked cabinets are searched too, because following the links from a base can lead to
    // one. With no centre nothing matches and the result is empty.
    for (const QSharedPointer<Loudspeaker>& cabinet : GetAllLoudspeakers(true, false))
    {
        if (cabinet.data() == centre)
            return OutputChannelsOf({cabinet});
    }
    return {};
}

void SubArray::RequestPatchStorage()
{
    // The positions' channels are handed out again around the centre: keep
    // its patch when its inputs are patched.
    Loudspeaker* centre = GetCenterLoudspeaker();
    AmplifierOutputChannel* channel = centre ? centre->GetAmplifierOutputChannel() : nullptr;
    if (!channel)
        return;
    for (IoChannel* input : channel->GetAmplifierInputChannels())
    {
        // One patched input is enough; returning here sends the request once, however many inputs
        // are patched.
        if (input && input->IsPatched())
        {
            emit PatchStorageRequest();
            return;
        }
    }
}
