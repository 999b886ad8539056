/*
 * Works out which remote IDs the array's devices take, and which cabinet shares the amplifier
 * channel of another. Linking has two stages. CalculateLinkingObjects stores on the cabinets which
 * one would be the source and the sink of which, and LinkCabinets and ValidateLinking then set or
 * clear the linked flag by asking CanBeLinked with the stored source. The stored sources must
 * therefore be up to date before either of them runs. The right array of a pair hangs on m_next,
 * and many methods repeat their work on it, so a call on the left array covers the pair.
 */
#include "SourceGroups/Controller/MainArrayController.h"

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Controller/AmplifiersManager.h"
#include "Devices/Controller/DevicesManager.h"
#include "Devices/Controller/IoChannelConnectorsManager.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/IoChannelConnector.h"
#include "Devices/Data/RemoteAddress.h"
#include "Devices/Data/TiltmarkDevice.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Data/SourceGroupStartIds.h"

#include <algorithm>

// The main array's share of the system electronics: remote ids of its
// devices, the linking of cabinets onto shared amplifier channels, and the
// settings it passes on to the partner array of a pair. GUI thread.

namespace
{

// Stacked arrays count from the bottom, which is the end of the stored
// order.
bool CountsFromTheEnd(Trevalo::Mounting mounting)
{
    return mounting == Trevalo::MountingStacked || mounting == Trevalo::MountingStackedCart;
}

// Returns this array's cabinets so that index 0 is the one counted first: stored A, B, C stays as
// it is for a flown array and becomes C, B, A for a stack. Linked cabinets are included, as the
// linking code needs the whole row. The reversal works on a local list and leaves the stored order
// alone.
QList<QSharedPointer<Loudspeaker>> CountingOrder(const MainArrayController& array)
{
    QList<QSharedPointer<Loudspeaker>> cabinets = array.GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/true);
    if (CountsFromTheEnd(array.GetMounting()))
        std::reverse(cabinets.begin(), cabinets.end());
    return cabinets;
}

} // namespace

// Works in two modes. With advance and next, the array starts at the address handed in and hands
// its own end address back, so a chain of arrays gets consecutive addresses. Otherwise it looks
// for a free start of its own. The address is settled first, then the devices take it, and the
// partner follows last.
void MainArrayController::ConfigureDevices(bool advance, RemoteAddress* next)
{
    // Has to come first, as the search for a free start and the assignment both begin at
    // GetDefaultRemoteId.
    UpdateDefaultRemoteId(advance, next);
    constexpr unsigned int FirstChannel = 1;
    // Null while Tiltmark is disabled, and then the amplifiers begin at the start ID itself
    // instead of at the next device.
    TiltmarkDevice* tiltmark = IsTiltmarkEnabled() ? GetTiltmarkDevice() : nullptr;
    if (!(advance && next))
    {
        // An array of its own start ID takes IDs no other device holds,
        // in ascending order: when any of the IDs from the asked one on is
        // held (by another group, or by the left array for the right
        // one), the next start whose IDs are free. The pair's amplifiers
        // are the left array's own before it is configured; the right
        // array, configured after it, finds the left array's IDs held.
        const auto plan = [this, tiltmark](const RemoteId& start) {
            // The plan must follow the same order as the assignment further down: the Tiltmark
            // device first, then the loudspeakers with the same three flags. If the two drifted
            // apart, the search would test other IDs than the ones the devices get.
            RemoteAddress planned(start, FirstChannel);
            QList<RemoteId> ids;
            if (tiltmark)
            {
                ids.append(planned.GetRemoteId());
                planned.IncrementToNextDevice();
            }
            return ids
                + SourceGroupStartIds::PlanLoudspeakerIds(
                    *this, /*reverse=*/false, /*completeSet=*/false, /*mixedOutputModes=*/false, planned);
        };
        Project_Interface* project = GetProject();
        QList<const Device_Abstract*> own;
        // Asks for the device itself and not the variable above, so the Tiltmark device is listed
        // as the array's own even while Tiltmark is disabled.
        if (const TiltmarkDevice* device = GetTiltmarkDevice())
            own.append(device);
        const QSet<RemoteId> held = SourceGroupStartIds::IdsHeldByOthers(
            project ? project->GetDevicesManager() : nullptr, {this, m_next.data()}, own);
        // Stored as the new default, because the assignment below reads the start from there in
        // both modes.
        SetDefaultRemoteId(SourceGroupStartIds::FreeStartId(GetDefaultRemoteId(), plan, held));
    }
    RemoteAddress address(GetDefaultRemoteId(), FirstChannel);
    if (tiltmark)
    {
        tiltmark->SetRemoteId(address.GetRemoteId());
        address.IncrementToNextDevice();
    }
    // The address already stands behind the Tiltmark device here. Whatever it holds after this
    // call goes into next as the start of the following array.
    ConfigureLoudspeakers(/*reverse=*/false, /*completeSet=*/false, /*mixedOutputModes=*/false, address);
    if (advance && next)
        *next = address;
    RenameAmplifierChannels();
    // With advance and next, the partner goes on from the address just written. Without them it
    // runs its own search for a free start. The recursion ends at the array that has no partner.
    if (m_next)
        m_next->ConfigureDevices(advance, next);
}

// Handles both arrays of a pair when called on the left one. It can be const because the links are
// kept on the cabinets and not in the array. It changes sources and sinks; whether a cabinet
// really is linked is decided later by LinkCabinets. Link modes other than the two below leave the
// stored links as they are.
void MainArrayController::CalculateLinkingObjects() const
{
    const Trevalo::Mounting mounting = GetMounting();
    const bool horizontal =
        mounting == Trevalo::MountingFlownHorizontal || mounting == Trevalo::MountingStackedHorizontal;
    // A horizontal array without a partner also runs from the end: of the stored cabinets 0 to 3,
    // number 3 starts the chain and the others take their next object as source. In a horizontal
    // pair the left array runs forwards.
    const bool reverse = CountsFromTheEnd(mounting) || (horizontal && !IsPair());
    QList<QSharedPointer<Loudspeaker>> cabinets = GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/true);
    if (reverse)
        std::reverse(cabinets.begin(), cabinets.end());
    QList<QSharedPointer<Loudspeaker>> partnerCabinets;
    // The partner's direction depends on its mounting alone, so the list here and the flag passed
    // for sequential linking use the same test.
    if (m_next)
        partnerCabinets = CountingOrder(*m_next);
    switch (GetLinkMode())
    {
    case Trevalo::LinkModeSymmetrical:
        CalculateSymmetricalLinkingObjects(cabinets);
        if (m_next)
            m_next->CalculateSymmetricalLinkingObjects(partnerCabinets);
        break;
    case Trevalo::LinkModeSequential:
        CalculateSequentialLinkingObjects(cabinets, reverse);
        if (m_next)
            m_next->CalculateSequentialLinkingObjects(partnerCabinets, CountsFromTheEnd(m_next->GetMounting()));
        break;
    default:
        break;
    }
}

// Makes a chain in which a cabinet's source is its neighbour towards the start of the count. In a
// flown array A, B, C, cabinet B gets source A and C gets source B. The neighbour comes from the
// rigging order held by the objects, so a frame in between is noticed; the list only sets the
// order of the visits.
void MainArrayController::CalculateSequentialLinkingObjects(
    QList<QSharedPointer<Loudspeaker>>& cabinets, bool reverse) const
{
    // The visiting order matters at a frame. The cabinet next to the frame clears its sink, and
    // the cabinet after it then enters itself there. Visited the other way round, the fresh sink
    // would be wiped again.
    for (const QSharedPointer<Loudspeaker>& cabinet : qAsConst(cabinets))
    {
        if (!cabinet)
            continue;
        QObject* neighbour = reverse ? cabinet->GetNextObject() : cabinet->GetPreviousObject();
        if (!neighbour)
            continue;
        if (auto* source = qobject_cast<Loudspeaker*>(neighbour))
        {
            cabinet->SetLinkingSourceLoudspeaker(source);
            source->SetLinkingSinkLoudspeaker(cabinet.data());
        }
        else
        {
            // A frame between two cabinets ends the chain.
            cabinet->SetLinkingSourceLoudspeaker(nullptr);
            cabinet->SetLinkingSinkLoudspeaker(nullptr);
        }
    }
}

// Folds the row at its middle: cabinets of the second half take their mirror in the first half as
// source. With 5 cabinets, 4 gets source 0, 3 gets source 1 and 2 stays alone. With 4 cabinets, 3
// gets source 0 and 2 gets source 1.
void MainArrayController::CalculateSymmetricalLinkingObjects(QList<QSharedPointer<Loudspeaker>>& cabinets) const
{
    const int count = cabinets.size();
    for (int i = count - 1; i >= count / 2; --i)
    {
        const QSharedPointer<Loudspeaker>& cabinet = cabinets.at(i);
        if (!cabinet)
            continue;
        // The middle cabinet of an odd count has no mirror.
        const int mirrorIndex = count - 1 - i;
        // An empty entry at the mirror position gives null as well and is treated like the missing
        // mirror of the middle cabinet.
        Loudspeaker* mirror = mirrorIndex != i ? cabinets.at(mirrorIndex).data() : nullptr;
        if (!mirror)
        {
            cabinet->SetLinkingSourceLoudspeaker(nullptr);
            cabinet->SetLinkingSinkLoudspeaker(nullptr);
            continue;
        }
        cabinet->SetLinkingSourceLoudspeaker(mirror);
        cabinet->SetLinkingSinkLoudspeaker(nullptr);
        // A mirror feeds another cabinet, so it must not be linked itself; a flag left from
        // sequential linking would make a chain of it.
        mirror->SetLinked(false);
        mirror->SetLinkingSinkLoudspeaker(cabinet.data());
    }
    if (count > 1)
    {
        // Removes sources left over from sequential linking in the first half, which the loop
        // above does not touch. With 5 cabinets these are numbers 0 and 1.
        for (int i = 0; i < count / 2; ++i)
        {
            if (cabinets.at(i))
                cabinets.at(i)->SetLinkingSourceLoudspeaker(nullptr);
        }
    }
}

// Sets the flag on cabinets that may be linked to their stored source, by the recommended limit
// and not the maximum one that ValidateLinking uses. An array with Beamcraft enabled is left as it
// is.
void MainArrayController::LinkCabinets()
{
    if (IsBeamcraftEnabled())
        return;
    constexpr bool Recommended = true;
    const QList<QSharedPointer<Loudspeaker>> cabinets = CountingOrder(*this);
    const QList<QSharedPointer<Loudspeaker>> partnerCabinets =
        m_next ? CountingOrder(*m_next) : QList<QSharedPointer<Loudspeaker>>();
    // Partner cabinets are matched by index, which needs rows of equal length. With 8 cabinets
    // against 7, the partner gets no links from here.
    const bool sameLength = m_next && partnerCabinets.size() == cabinets.size();
    for (int i = 0; i < cabinets.size(); ++i)
    {
        const QSharedPointer<Loudspeaker>& cabinet = cabinets.at(i);
        // A refusal here skips the partner's cabinet at the same index too, so the partner is not
        // linked where this array is not.
        if (!cabinet || !cabinet->CanBeLinked(cabinet->GetLinkingSourceLoudspeaker(), Recommended))
            continue;
        cabinet->SetLinked(true);
        const QSharedPointer<Loudspeaker>& partner = sameLength ? partnerCabinets.at(i) : nullptr;
        if (partner && partner->CanBeLinked(partner->GetLinkingSourceLoudspeaker(), Recommended))
            partner->SetLinked(true);
    }
}

// Takes back the flags and keeps the stored sources, so LinkCabinets can link again without a new
// calculation.
void MainArrayController::UnlinkCabinets()
{
    if (m_next)
        m_next->UnlinkCabinets();
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        if (cabinet)
            cabinet->SetLinked(false);
    }
}

// Goes further than UnlinkCabinets and forgets the sources and sinks as well.
// CalculateLinkingObjects has to run again before LinkCabinets finds a source.
void MainArrayController::ClearLinkSources() const
{
    if (m_next)
        m_next->ClearLinkSources();
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        if (!cabinet)
            continue;
        cabinet->SetLinked(false);
        cabinet->SetLinkingSourceLoudspeaker(nullptr);
        cabinet->SetLinkingSinkLoudspeaker(nullptr);
    }
}

// Removes links that are no longer allowed and adds none. The operating state is switched for the
// duration of the check and put back before the amplifiers' strings are rebuilt.
void MainArrayController::ValidateLinking()
{
    ApplicationExtended_Interface* application = GetApplication();
    const ApplicationExtended_Interface::OperatingState previous = application
        ? application->SetOperatingState(ApplicationExtended_Interface::OperatingStateLinkingCabinets)
        : ApplicationExtended_Interface::OperatingStateIdle;
    // The nested call saves and restores the linking state set above, so the state from before
    // comes back only with the restore of the outer call.
    if (m_next)
        m_next->ValidateLinking();
    constexpr bool Maximum = false;
    // This is the stored order and not the counting order, so the top cabinet is index 0 and the
    // bottom one of a stack of 6 is index 5.
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    for (int i = 0; i < cabinets.size(); ++i)
    {
        const QSharedPointer<Loudspeaker>& cabinet = cabinets.at(i);
        if (!cabinet || !cabinet->IsLinked())
            continue;
        // The top cabinet of a flown array and the bottom one of a stack
        // have nothing to be linked to.
        const bool top = IsFlown() && i == 0;
        const bool bottom = CountsFromTheEnd(GetMounting()) && i == cabinets.size() - 1;
        if (top || bottom || !cabinet->CanBeLinked(cabinet->GetLinkingSourceLoudspeaker(), Maximum))
            cabinet->SetLinked(false);
    }
    if (application)
        application->SetOperatingState(previous);
    Project_Interface* project = GetProject();
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    if (devices && devices->GetAmplifiersManager())
        devices->GetAmplifiersManager()->RecalculateUnusedChannelsStrings(/*withProgress=*/false);
}

// Both arrays get the mode before the links are calculated, as the calculation reads it, and the
// signals come last, so that receivers find the links already updated.
void MainArrayController::SetLinkMode(Trevalo::LinkMode mode)
{
    if (mode == GetLinkMode())
        return;
    SetLinkModeDirectly(mode);
    if (m_next)
        m_next->SetLinkModeDirectly(mode);
    // The left array of a pair computes both.
    if (!HasPrevious())
        CalculateLinkingObjects();
    emit LinkModeChanged(mode);
    if (m_next)
        emit m_next->LinkModeChanged(mode);
}

// The result holds one entry at most, with the centre cabinet as key. It is empty when that
// cabinet has no amplifier channel, when no devices manager is there, or when no input has an
// external connector.
QHash<Loudspeaker*, IoChannel*> MainArrayController::GetOutputChannelToCabinetMapping() const
{
    QHash<Loudspeaker*, IoChannel*> mapping;
    Loudspeaker* centre = GetCenterLoudspeaker();
    AmplifierOutputChannel* channel = centre ? centre->GetAmplifierOutputChannel() : nullptr;
    Project_Interface* project = GetProject();
    DevicesManager* devices = project ? project->GetDevicesManager() : nullptr;
    if (!channel || !devices)
        return mapping;
    for (AmplifierInputChannel* input : channel->GetAmplifierInputChannels())
    {
        const QList<IoChannelConnector*> connectors = input->GetConnectors(/*withInternal=*/false);
        // Skipped before the insert, so an unconnected input does not replace the entry of a
        // connected one.
        if (connectors.isEmpty())
            continue;
        // A later input replaces an earlier one.
        mapping.insert(centre, devices->GetIoChannelConnectorsManager()->GetLastOutputChannel(connectors.last()));
    }
    return mapping;
}

// The index falls back to 0 when nothing is selected, so the cabinet found is asked again. For an
// empty array, value() gives a null pointer instead of reading past the end.
QSharedPointer<Loudspeaker> MainArrayController::GetSelectedLoudspeaker(
    ApplicationExtended_Interface::ViewType view) const
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = CountingOrder(*this);
    const int index = GetSelectedLoudspeakerIndex(view);
    const QSharedPointer<Loudspeaker> cabinet = cabinets.value(index);
    return cabinet && cabinet->IsSelected(view) ? cabinet : nullptr;
}

// Counts from the bottom in a stack. A result of 0 means either the first cabinet or no selection;
// GetSelectedLoudspeaker tells the two apart.
int MainArrayController::GetSelectedLoudspeakerIndex(ApplicationExtended_Interface::ViewType view) const
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = CountingOrder(*this);
    for (int i = 0; i < cabinets.size(); ++i)
    {
        if (cabinets.at(i) && cabinets.at(i)->IsSelected(view))
            return i;
    }
    return 0;
}

void MainArrayController::SetAmplifierType(Trevalo::DeviceModel model)
{
    SourceGroup_Abstract::SetAmplifierType(model);
    if (m_next)
        m_next->SetAmplifierType(model);
}

void MainArrayController::SetPossibleAmplifierTypes(const QStringList& types)
{
    if (m_next)
        m_next->SetPossibleAmplifierTypes(types);
    SourceGroup_Abstract::SetPossibleAmplifierTypes(types);
}

// The right array of a pair does not read the types itself. A list set on the left array reaches
// it through SetPossibleAmplifierTypes.
void MainArrayController::ReadPossibleAmplifierTypesFromKvRemLib()
{
    if (HasPrevious())
        return;
    LoudspeakerListGroup_Abstract::ReadPossibleAmplifierTypesFromKvRemLib();
}

// Compares with this array's own flag, so an unchanged value ends the call before the partner is
// reached.
void MainArrayController::SetShowInCollisionView(bool show)
{
    if (show == IsShownInCollisionView())
        return;
    if (m_next)
        m_next->SetShowInCollisionView(show);
    SourceGroup_Abstract::SetShowInCollisionView(show);
}

void MainArrayController::SetFunctionGroup(FunctionGroup* group)
{
    if (m_next)
        m_next->SetFunctionGroup(group);
    SourceGroup_Abstract::SetFunctionGroup(group);
}

void MainArrayController::OnFunctionGroupModeChanged(FunctionGroup* group)
{
    SourceGroup_Abstract::OnFunctionGroupModeChanged(group);
    // The qualified call runs the base class's handler on the partner directly and bypasses this
    // override.
    if (m_next)
        m_next->SourceGroup_Abstract::OnFunctionGroupModeChanged(group);
}
