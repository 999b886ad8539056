/*
 * Runs one array of loudspeakers and, for a pair, the other side as a second controller of the
 * same class held in m_next. Setters such as SetDelay, SetSwitch and SetBeamcraftEnabled change
 * the cabinets of this side and hand the value on to the partner, so a caller talks to the first
 * array. CreateNextArray makes the partner without a next one of its own, which ends these
 * recursions after one step. Copying goes through the assignment operator, which fills the parts
 * made by the constructor and then recalculates what depends on them. Recalculations are bundled
 * by a timer in Calculate and held back while a file is being read.
 */
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/Controller/SourceGroupDocument.h"
#include "Project/Controller/ProjectFileKinds.h"

#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectSnapshot_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/TiltmarkDevice.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Loudspeaker/Data/EaseCoordinatesRecord.h"
#include "Mechanics/Controller/MainArrayGeometry.h"
#include "Utility/Controller/AtomicTextFile.h"
#include "Utility/Controller/PacedDeletion.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QSqlQuery>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <limits>

// fromOutside is false for the arrays this class makes itself, as copies or partners. They start
// out flagged as partner; the assignment in the copy constructor then takes the source's flag, and
// CreateNextArray sets it to true at the end.
MainArrayController::MainArrayController(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, bool fromOutside, QObject* parent)
    : LoudspeakerListGroup_Abstract(application, projectServiceProvider, parent), m_isPartner(!fromOutside)
{
    SetType(Trevalo::SourceGroupMainArray);
    {
        const QSignalBlocker blocker(this);
        // The base class is called by name on purpose: this class's own SetOrigin would clip the
        // point and calculate the mechanics, which are created only further down. The blocker
        // keeps the default position from being announced as a move.
        SourceGroup_Abstract::SetOrigin(Point(0.0, 0.0, FlownOriginHeight));
    }
    m_calculationTimer.setSingleShot(true);
    connect(&m_calculationTimer, &QTimer::timeout, this, &MainArrayController::OnCalculationTimerFinished);
    CreateRiggingHardwareElements();
    CreateMechanics();
    CreateBeamcraftSlots();
    ConnectSignalsSingleArray(fromOutside);
    SetupAiming();
    SetupTiltmark();
}

// Delegating first gives the new object its own rigging parts, mechanics, slots and connections.
// The assignment counts on them being there, as it fills parts and slots in place and skips a part
// that is missing.
MainArrayController::MainArrayController(const MainArrayController& other)
    : MainArrayController(other.m_application, other.m_projectServiceProvider, /*fromOutside=*/false)
{
    *this = other;
    ResetRemarkableChangeDate();
}

MainArrayController::~MainArrayController()
{
    // Stops a waiting timer and a running aiming calculation, the partner's included, while the
    // members they work on still exist.
    AbortAimingSectionsCalculation();
}

// Takes over the other array's state without taking over its objects: rigging parts and slots keep
// their identity and get new values, while the partner is replaced by a newly made copy. Derived
// results such as the rigging list, the links and the compression mode come last, as they are
// worked out from the values copied before.
MainArrayController& MainArrayController::operator=(const MainArrayController& other)
{
    if (this == &other)
        return *this;
    LoudspeakerListGroup_Abstract::operator=(other);
    // A copy of an array that only tries an element only tries it too.
    m_trialRead = other.m_trialRead;
    // The copy gets an inclinometer of its own, not the other's.
    EnableTiltmark(false, /*withPartner=*/false);
    EnableTiltmark(other.m_tiltmarkEnabled, /*withPartner=*/false);

    // The old partner is found through m_next, so its signals have to be cut before ReplaceNext
    // below puts another one there.
    DisconnectNextArraySignals();
    QSharedPointer<MainArrayController> next;
    if (other.m_next)
    {
        // Made with this array's services, not the other's: the partner of
        // another project's array registers its ids in this project.
        next = QSharedPointer<MainArrayController>(
            new MainArrayController(m_application, m_projectServiceProvider, /*fromOutside=*/false),
            &PacedDeletion::Later);
        *next = *other.m_next;
        // The assignment before this line runs the same operator once more for the partner. It
        // stops there, since a partner has no next array to copy.
        next->ResetRemarkableChangeDate();
    }
    ReplaceNext(next);
    if (next)
    {
        next->m_isPartner = true;
        ConnectNextArraySignals();
    }

    const auto copyElement = [](const QSharedPointer<RiggingHardware>& target,
                                 const QSharedPointer<RiggingHardware>& source) {
        // A part that exists on one side only is passed over, and the target then stays as it is.
        if (target && source)
            *target = *source;
    };
    copyElement(m_riggingHardwareElements.flyingFrame, other.m_riggingHardwareElements.flyingFrame);
    copyElement(m_riggingHardwareElements.flyingAdapter, other.m_riggingHardwareElements.flyingAdapter);
    copyElement(
        m_riggingHardwareElements.frameBetweenSubsAndTops, other.m_riggingHardwareElements.frameBetweenSubsAndTops);
    copyElement(m_riggingHardwareElements.compressionFrame, other.m_riggingHardwareElements.compressionFrame);
    copyElement(m_riggingHardwareElements.cart, other.m_riggingHardwareElements.cart);
    copyElement(m_riggingHardwareElements.stackingFrame, other.m_riggingHardwareElements.stackingFrame);

    // The mechanics of the copied mounting first: replacing the mechanics
    // forgets the zero-degrees results, which are copied below. The
    // re-entrancy guards stay this array's own: taken over from a source
    // in the middle of a calculation, they would block the copy's.
    m_mounting = other.m_mounting;
    // Uses m_mounting, which is why the mounting is assigned before all other fields.
    CreateMechanics();
    SetGainReduction(other.GetGainReduction());
    m_isPartner = other.m_isPartner;
    // Written to the field and not through SetBeamcraftEnabled, which would clear the data of the
    // slots from 1 upwards and go back to slot 0, losing what is being copied.
    m_beamcraftEnabled = other.m_beamcraftEnabled;
    m_currentBeamcraftSlotIndex = other.m_currentBeamcraftSlotIndex;
    m_beamcraftWarningState = other.m_beamcraftWarningState;
    m_singlePickpointPosition = other.m_singlePickpointPosition;
    m_singlePickpointPositionZeroDegrees = other.m_singlePickpointPositionZeroDegrees;
    m_compressionGrabLinkData = other.m_compressionGrabLinkData;
    m_compressionForce = other.m_compressionForce;
    m_compressionModeEnabled = other.m_compressionModeEnabled;
    m_deltaT = other.m_deltaT;
    m_frequencies = other.m_frequencies;
    m_frontLoad = other.m_frontLoad;
    m_frontLoadZeroDegrees = other.m_frontLoadZeroDegrees;
    m_heightOfLowestEdge = other.m_heightOfLowestEdge;
    m_horizontalAngle = other.m_horizontalAngle;
    m_loadAdapterHole = other.m_loadAdapterHole;
    m_loadAdapterPosition = other.m_loadAdapterPosition;
    m_loadLimit = other.m_loadLimit;
    m_loadLimitBgv = other.m_loadLimitBgv;
    m_limitBgvCompressionMode = other.m_limitBgvCompressionMode;
    m_limitCompressionMode = other.m_limitCompressionMode;
    m_minimumDistanceTestPoint = other.m_minimumDistanceTestPoint;
    m_mirror = other.m_mirror;
    m_mute = other.m_mute;
    m_rearLoad = other.m_rearLoad;
    m_rearLoadZeroDegrees = other.m_rearLoadZeroDegrees;
    m_subSwitches = other.m_subSwitches;
    m_topSwitches = other.m_topSwitches;
    m_stable = other.m_stable;
    m_stackedRiggingHardwareSplay = other.m_stackedRiggingHardwareSplay;
    m_phaseResponseTestPoint = other.m_phaseResponseTestPoint;
    m_phaseResponseTestPointZeroDegrees = other.m_phaseResponseTestPointZeroDegrees;
    m_testPointIndex = other.m_testPointIndex;
    m_weight = other.m_weight;

    if (m_geometry && other.m_geometry)
        *m_geometry = *other.m_geometry;
    // Each slot takes the other's settings in place, so it stays wired.
    for (int i = 0; i < m_beamcraftSlots.size() && i < other.m_beamcraftSlots.size(); ++i)
        *m_beamcraftSlots.at(i) = *other.m_beamcraftSlots.at(i);
    UpdateBeamcraftPlaneOffsetsAndTypes();
    {
        // Listeners of this array are kept quiet during this step, because the linking objects and
        // the compression mode are brought up to date only afterwards.
        const QSignalBlocker blocker(this);
        CalculateRiggingList();
    }
    CalculateLinkingObjects();
    // The field already holds this value from the copy above, so handing it in again would look
    // like no change; force has it applied all the same.
    SetCompressionModeEnabled(m_compressionModeEnabled, /*force=*/true);
    return *this;
}

namespace
{
// The six rigging parts, in the order their ids are given out.
QList<QSharedPointer<RiggingHardware>> PartsInIdOrder(const MainArray_Interface::RiggingHardwareElements& parts)
{
    return {parts.flyingFrame, parts.flyingAdapter, parts.frameBetweenSubsAndTops, parts.compressionFrame, parts.cart,
        parts.stackingFrame};
}
} // namespace

// Meant to follow GenerateNewUniqueIds on a copy. For the rigging parts an id of 0 in the source
// is put back here, while all other new ids stay. For the partner it works the other way round:
// one still without id takes the id of the source's partner.
void MainArrayController::TakeOverInvalidUniqueIds(const MainArrayController& other)
{
    if (m_next && other.m_next)
    {
        if (m_next->GetUniqueId() == 0)
            m_next->SetUniqueId(other.m_next->GetUniqueId());
        m_next->TakeOverInvalidUniqueIds(*other.m_next);
    }
    // A part that is not in use in the source stays without id here too.
    const auto own = PartsInIdOrder(m_riggingHardwareElements);
    const auto others = PartsInIdOrder(other.m_riggingHardwareElements);
    // Both lists come from PartsInIdOrder and have the same six places, so one index names the
    // same kind of part in both. A null on either side is skipped.
    for (int i = 0; i < own.size(); ++i)
    {
        if (own.at(i) && others.at(i) && others.at(i)->GetUniqueId() == 0)
            own.at(i)->SetUniqueId(0);
    }
}

void MainArrayController::Initialize()
{
    LoudspeakerListGroup_Abstract::Initialize();
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        // Wired once, also when an array is initialised again.
        DisconnectSignals(cabinet);
        ConnectSignals(cabinet);
    }
    for (Beamcraft::BeamcraftSlotSettings* slot : m_beamcraftSlots)
        ConnectQHSlotSettingsSignals(slot);
    CalculateRiggingList();
    if (m_next)
        m_next->Initialize();
}

// Reaches the partner, the slots and the six rigging parts as well as the base class. It makes no
// exception for parts out of use with id 0; a caller who wants those zeros kept calls
// TakeOverInvalidUniqueIds afterwards, as CreateNextArray does.
void MainArrayController::GenerateNewUniqueIds()
{
    LoudspeakerListGroup_Abstract::GenerateNewUniqueIds();
    if (m_next)
        m_next->GenerateNewUniqueIds();
    for (Beamcraft::BeamcraftSlotSettings* slot : m_beamcraftSlots)
        slot->GenerateNewUniqueIds();
    for (const QSharedPointer<RiggingHardware>& part : PartsInIdOrder(m_riggingHardwareElements))
    {
        if (part)
            part->GenerateNewUniqueIds();
    }
}

void MainArrayController::ClearUniqueIds()
{
    if (m_next)
        m_next->ClearUniqueIds();
    LoudspeakerListGroup_Abstract::ClearUniqueIds();
    // The entries of the zero-degrees rigging list are reached through the mechanics, so they need
    // a step of their own here.
    if (m_mechanics)
        m_mechanics->ClearRiggingListUniqueIds(MainArray_Interface::RiggingListZeroDegrees);
    for (Beamcraft::BeamcraftSlotSettings* slot : m_beamcraftSlots)
        slot->ClearUniqueIds();
    for (const QSharedPointer<RiggingHardware>& part : PartsInIdOrder(m_riggingHardwareElements))
    {
        if (part)
            part->ClearUniqueIds();
    }
}

// Everything the array owns has to move to the new services together. An owned object added to
// this class needs a line here too, or it would go on working with the services of the previous
// project.
void MainArrayController::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& services)
{
    LoudspeakerListGroup_Abstract::SetProjectServiceProvider(services);
    if (m_next)
        m_next->SetProjectServiceProvider(services);
    if (m_mechanics)
        m_mechanics->SetProjectServiceProvider(services);
    for (Beamcraft::BeamcraftSlotSettings* slot : m_beamcraftSlots)
        slot->SetProjectServiceProvider(services);
    for (const QSharedPointer<RiggingHardware>& part : PartsInIdOrder(m_riggingHardwareElements))
    {
        if (part)
            part->SetProjectServiceProvider(services);
    }
}

// Places the array within the application's bounds and the partner at the mirrored point. With a
// partner and no clipping, (2, 4, 8) becomes (2, -4, 8) here and (2, 4, 8) there; the partner
// keeps its positive y because it has no next array itself.
void MainArrayController::SetOrigin(const Point& origin)
{
    Point clipped = m_application ? m_application->ClipPointToBounds(origin, OriginMargin) : origin;
    // The first array of a pair stands on the side of negative y.
    if (m_next)
        clipped.setY(-std::abs(clipped.y()));
    const Point current = GetOrigin();
    constexpr double tolerance = 0.001;
    // The clipped point is compared, not the requested one: pushing an array further against a
    // bound it already touches counts as no move. Nothing is calculated or emitted then, and the
    // partner is left alone as well.
    if (std::abs(clipped.x() - current.x()) < tolerance && std::abs(clipped.y() - current.y()) < tolerance
        && std::abs(clipped.z() - current.z()) < tolerance)
        return;
    SourceGroup_Abstract::SetOrigin(clipped);
    if (m_next)
        m_next->SetOrigin(Point(clipped.x(), -clipped.y(), clipped.z()));
    m_minimumDistanceTestPoint = 0.0;
    CalculateMechanics();
    // While a file is read only the mechanics follow the new origin; the hearing points and the
    // test point are left out.
    if (!IsReading())
    {
        CalculateHearingPoints();
        CalculatePhaseResponseTestPoint();
    }
    emit OriginChanged(GetOrigin());
}

void MainArrayController::SetOriginX(double x)
{
    SetOrigin(Point(x, GetOrigin().y(), GetOrigin().z()));
}

// For a pair the sign of y has no effect: 3 and -3 both put this array at -3 and the partner at 3,
// since SetOrigin settles the sign.
void MainArrayController::SetOriginY(double y)
{
    SetOrigin(Point(GetOrigin().x(), y, GetOrigin().z()));
}

void MainArrayController::SetOriginZ(double z)
{
    SetOrigin(Point(GetOrigin().x(), GetOrigin().y(), z));
}

namespace
{
QList<QSharedPointer<Loudspeaker>> FilterByType(
    const QList<QSharedPointer<Loudspeaker>>& cabinets, Trevalo::LoudspeakerTypeFlags type)
{
    QList<QSharedPointer<Loudspeaker>> matching;
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        // All flags of the wanted type have to be present. Asked for top and narrow dispersion
        // together, a cabinet that is only a top is left out; a test for a non-zero result would
        // let it through.
        if (cabinet && (cabinet->GetLoudspeakerType() & type) == type)
            matching.append(cabinet);
    }
    return matching;
}
} // namespace

QList<QSharedPointer<Loudspeaker>> MainArrayController::GetSubLoudspeakers(
    bool includeLinked, bool includePartner) const
{
    // GetLoudspeakers takes the partner flag first and the linked flag second, the reverse of this
    // method. Both are bool, so the compiler would not notice a mix-up.
    return FilterByType(GetLoudspeakers(includePartner, includeLinked), Trevalo::LoudspeakerSub);
}

QList<QSharedPointer<Loudspeaker>> MainArrayController::GetTopLoudspeakers(
    bool includeLinked, bool includePartner) const
{
    return FilterByType(GetLoudspeakers(includePartner, includeLinked), Trevalo::LoudspeakerTop);
}

QList<QSharedPointer<Loudspeaker>> MainArrayController::GetLowDispersionLoudspeakers() const
{
    // Linked cabinets are counted and the partner's are not, whatever the caller needs; there is
    // no parameter for it.
    return FilterByType(GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/true),
        Trevalo::LoudspeakerTop | Trevalo::LoudspeakerNarrowDispersion);
}

QList<QSharedPointer<Loudspeaker>> MainArrayController::GetHighDispersionLoudspeakers() const
{
    return FilterByType(GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/true),
        Trevalo::LoudspeakerTop | Trevalo::LoudspeakerWideDispersion);
}

double MainArrayController::GetStackedRiggingHardwareSplay() const
{
    return m_stackedRiggingHardwareSplay;
}

void MainArrayController::FillSnapshot(Snapshot* snapshot) const
{
    // Stays -1 while beamcraft is off. With it on and slot index 3 active, the project snapshot is
    // filled with slot 0 and any other snapshot with slot 3.
    int slot = -1;
    if (m_beamcraftEnabled)
    {
        const auto* project =
            m_application ? dynamic_cast<const ProjectSnapshot_Interface*>(m_application->GetProject()) : nullptr;
        const bool projectSnapshot = project && project->IsProjectSnapshot(snapshot);
        slot = projectSnapshot ? 0 : m_currentBeamcraftSlotIndex;
    }
    // Cable compensation needs both the amplifier of the first cabinet and
    // the series to support it.
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    const AmplifierOutputChannel* channel =
        cabinets.isEmpty() ? nullptr : cabinets.first()->GetAmplifierOutputChannel();
    const Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
    const LoudspeakerSeries_Interface* series = Series();
    // One answer is used for all cabinets of this side, taken from the first one. Without
    // cabinets, without a channel or without an amplifier on it the answer is no.
    const bool cablefit = amplifier && amplifier->SupportsCablefit() && series && series->SupportsCablefit();
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        cabinet->FillSnapshot(snapshot, cablefit, slot);
    if (const QSharedPointer<MainArrayController> next = NextForReading())
        next->FillSnapshot(snapshot);
}

// Each side of a pair keeps its own input routing: the partner is set on
// its own.
void MainArrayController::SetAmplifierInputMode(Amplifier::DeviceInputMode mode)
{
    SetInputTypeOfAmplifiers(m_loudspeakers.Get(), mode);
}

void MainArrayController::SetAmplifierInputSource(int inputSource)
{
    SetInputSourceOfChannels(m_loudspeakers.Get(), inputSource);
}

bool MainArrayController::IsSymmetric() const
{
    return false;
}

QList<QSharedPointer<Loudspeaker>> MainArrayController::GetAllLoudspeakers(
    bool includeLinked, bool includeChildren) const
{
    Q_UNUSED(includeChildren)
    return GetLoudspeakers(includeLinked, true);
}

// Gives this side's cabinets in list order, followed by the partner's. Code that pairs cabinets by
// index, such as SyncLoudspeakerLinkedState, therefore has to ask for one side at a time.
QList<QSharedPointer<Loudspeaker>> MainArrayController::GetLoudspeakers(bool withPartner, bool withLinked) const
{
    QList<QSharedPointer<Loudspeaker>> cabinets;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        if (withLinked || !cabinet->IsLinked())
            cabinets.append(cabinet);
    }
    if (withPartner)
    {
        // The local shared pointer keeps the partner alive for the length of the call, even if it
        // is replaced in the meantime.
        if (const QSharedPointer<MainArrayController> next = NextForReading())
            cabinets += next->GetLoudspeakers(false, withLinked);
    }
    return cabinets;
}

QSet<FunctionGroup::FunctionGroupMode> MainArrayController::GetValidFunctionGroupModes() const
{
    return {FunctionGroup::FunctionGroupModeNone, FunctionGroup::FunctionGroupModeMainSystem,
        FunctionGroup::FunctionGroupModeFrontfill, FunctionGroup::FunctionGroupModeSurround,
        FunctionGroup::FunctionGroupModeOutfill, FunctionGroup::FunctionGroupModeDelayLine,
        FunctionGroup::FunctionGroupModeSubsGroup, FunctionGroup::FunctionGroupModeCeiling,
        FunctionGroup::FunctionGroupModeMonoOut};
}

void MainArrayController::SetPair(bool pair)
{
    // IsPair is also true for the partner itself, so asking a partner to become a pair ends here.
    if (pair == IsPair())
        return;
    if (pair)
    {
        CreateNextArray(false, true);
        if (m_next)
            m_next->EnableTiltmark(m_tiltmarkEnabled, false);
    }
    else
    {
        if (m_next)
            m_next->EnableTiltmark(false, false);
        RemoveNextArray();
    }
    if (IsMountedHorizontally())
    {
        // The pair's sides count their cabinets from the middle outwards.
        QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
        // Runs after CreateNextArray, so the partner was made from the order before the reversal:
        // with cabinets A, B, C this side goes on as C, B, A. Dissolving the pair passes here
        // again and brings back A, B, C.
        std::reverse(cabinets.begin(), cabinets.end());
        m_loudspeakers.Set(cabinets);
        LoudspeakerCountUpdate(cabinets.size(), cabinets.size(), true);
        if (pair)
        {
            // Links are matched by position, and the reversal has changed the positions on this
            // side. Each cabinet therefore passes its linked state on to the one now standing at
            // the same index in the partner.
            for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
                SyncLoudspeakerLinkedState(cabinet.data());
        }
    }
    RenameAmplifierChannels();
    ResetRemarkableChangeDate();
    emit PairChanged(IsPair());
    emit PartsChanged();
}

// Makes a new partner in place of any present one. With fresh it is an array with the
// constructor's defaults, otherwise a copy of this one with new ids. With requestChannels an
// amplifier channel is asked for each of its cabinets that is not linked.
void MainArrayController::CreateNextArray(bool fresh, bool requestChannels)
{
    DisconnectNextArraySignals();
    if (m_next)
    {
        m_next->ClearLoudspeakers(false);
        if (m_next->m_mechanics)
            m_next->m_mechanics->ClearRiggingList(MainArray_Interface::RiggingListZeroDegrees);
        // The copy below must not copy the partner being replaced.
        ReplaceNext({});
    }
    // SetOrigin forces y to the negative side only when there is a partner, and at this point
    // there is none. The sign is therefore set by hand, and before the copy is made: y = 5 becomes
    // -5 here, and the partner gets 5 further down.
    SetOrigin(Point(GetOrigin().x(), -std::abs(GetOrigin().y()), GetOrigin().z()));
    // The custom deleter hands the partner to PacedDeletion::Later when the last reference goes,
    // in place of a plain delete at that moment.
    auto next = QSharedPointer<MainArrayController>(fresh
            ? new MainArrayController(m_application, m_projectServiceProvider, /*fromOutside=*/false)
            : new MainArrayController(*this),
        &PacedDeletion::Later);
    if (!fresh)
    {
        // The order counts: new ids first, then the zeros of unused parts put back. The other way
        // round the zeros would be overwritten.
        next->GenerateNewUniqueIds();
        next->TakeOverInvalidUniqueIds(*this);
    }
    ReplaceNext(next);
    // A copy has taken over this array's flag, which is false for a first array. IsPair and the
    // delay in Calculate depend on it being true for the partner.
    next->m_isPartner = true;
    next->SetOrigin(Point(GetOrigin().x(), -GetOrigin().y(), GetOrigin().z()));
    // The partner is turned the opposite way: 10 here gives -10 there, together with the opposite
    // mirror setting.
    next->SetHorizontalAngle(-m_horizontalAngle);
    next->SetMirror(!m_mirror);
    next->SetColor(GetColor());
    if (next->GetDefaultRemoteId() == GetDefaultRemoteId())
    {
        // The next id of the device mode: after device 63 the next subnet.
        RemoteId id = GetDefaultRemoteId();
        constexpr unsigned char lastDevice = 63;
        // The last device of a subnet is followed by device 1 of the next one: subnet 0, device 12
        // gives subnet 0, device 13, while subnet 0, device 63 gives subnet 1, device 1.
        if (id.device() >= lastDevice)
            id = RemoteId(static_cast<unsigned char>(id.subnet() + 1), 1);
        else
            id.setDevice(static_cast<unsigned char>(id.device() + 1));
        next->SetDefaultRemoteId(id);
    }
    const QList<QSharedPointer<Loudspeaker>> own = m_loudspeakers.Get();
    const QList<QSharedPointer<Loudspeaker>> partnerCabinets = next->m_loudspeakers.Get();
    for (int i = 0; i < partnerCabinets.size(); ++i)
    {
        const QSharedPointer<Loudspeaker>& cabinet = partnerCabinets.at(i);
        if (requestChannels && !cabinet->IsLinked())
        {
            // Remains -1 when there is no amplifier to take the input type from. That is also so
            // when the two lists differ in length, as with a fresh partner, because an index then
            // no longer names the same cabinet on both sides.
            auto inputType = Amplifier::DeviceInputMode(-1);
            AmplifierOutputChannel* channel =
                own.size() == partnerCabinets.size() ? own.at(i)->GetAmplifierOutputChannel() : nullptr;
            if (channel && channel->GetAmplifier())
                inputType = channel->GetAmplifier()->GetInputType();
            // Emitted by this array itself, since the relay that passes on the partner's requests
            // is connected only at the end of this method.
            emit AmplifierChannelNeededByLoudspeaker(cabinet.data(), GetAmplifierType(), inputType);
        }
        next->ConnectSignals(cabinet);
    }
    next->SetFunctionGroup(GetFunctionGroup());
    // Connected after the partner has been set up. With the relays in place earlier, setting its
    // mirror above could already ask for an SPL recalculation.
    ConnectNextArraySignals();
    emit NextArrayAdded(m_next);
}

void MainArrayController::RemoveNextArray()
{
    if (!m_next)
        return;
    m_next->EnableTiltmark(false, true);
    // The partner is emptied while its relays are still connected, so that the removal of its
    // cabinets and the release of their channels can reach listeners of this array. Cutting the
    // signals first would lose them.
    m_next->ClearLoudspeakers(true);
    if (m_next->m_mechanics)
        m_next->m_mechanics->ClearRiggingList(MainArray_Interface::RiggingListZeroDegrees);
    m_next->ClearUniqueIds();
    // Sent while m_next is still set: a receiver gets the emptied partner both as the argument and
    // from GetNext.
    emit NextArrayRemoved(m_next);
    DisconnectNextArraySignals();
    ReplaceNext({});
}

void MainArrayController::ConnectNextArraySignals()
{
    MainArrayController* next = m_next.data();
    if (!next)
        return;
    // The source-groups manager listens to the first array only: the
    // partner's mute, channel requests and removals reach it as this
    // array's own.
    connect(next, &MainArrayController::MuteChanged, this, &MainArrayController::MuteChanged);
    connect(next, &SourceGroup_Abstract::AmplifierChannelNeededByLoudspeaker, this,
        &SourceGroup_Abstract::AmplifierChannelNeededByLoudspeaker);
    connect(next, &SourceGroup_Abstract::AmplifierChannelUnneededByLoudspeaker, this,
        &SourceGroup_Abstract::AmplifierChannelUnneededByLoudspeaker);
    connect(next, &MainArrayController::MirrorChanged, this, &SourceGroup_Abstract::SplRecalculationNeeded);
    connect(next, &SourceGroup_Abstract::LoudspeakerAboutToBeRemoved, this,
        &SourceGroup_Abstract::LoudspeakerAboutToBeRemoved);
    // A link changed in the partner is handled by this array, as SyncLoudspeakerLinkedState needs
    // both lists and the partner knows only its own.
    connect(next, &MainArrayController::LoudspeakerLinkedChanged, this, &MainArrayController::OnLinkedSyncNecessary);
    const MainArray_Interface::RiggingHardwareElements& parts = next->m_riggingHardwareElements;
    if (parts.flyingFrame)
        connect(parts.flyingFrame.data(), &RiggingHardware::MountingPointChanged, next,
            &MainArrayController::FlyingFramePickpointsChanged);
    // These are the same four parts as in DisconnectNextArraySignals. A part added to one list has
    // to be added to the other, or its connection would outlast the pair.
    for (const QSharedPointer<RiggingHardware>& part :
        {parts.flyingFrame, parts.flyingAdapter, parts.compressionFrame, parts.frameBetweenSubsAndTops})
    {
        if (part)
            connect(part.data(), &RiggingHardware::Modified, next, &SourceGroup_Abstract::Modified);
    }
}

void MainArrayController::DisconnectNextArraySignals()
{
    MainArrayController* next = m_next.data();
    if (!next)
        return;
    // Cuts every connection from the partner to this array, including any made outside
    // ConnectNextArraySignals.
    disconnect(next, nullptr, this, nullptr);
    const MainArray_Interface::RiggingHardwareElements& parts = next->m_riggingHardwareElements;
    for (const QSharedPointer<RiggingHardware>& part :
        {parts.flyingFrame, parts.flyingAdapter, parts.compressionFrame, parts.frameBetweenSubsAndTops})
    {
        if (part)
        {
            // The partner and its own parts stay together after a split, so the signal and slot
            // are named here and other connections between the two objects remain. For parts that
            // never had the pickpoint connection, the second call simply finds nothing.
            disconnect(part.data(), &RiggingHardware::Modified, next, &SourceGroup_Abstract::Modified);
            disconnect(part.data(), &RiggingHardware::MountingPointChanged, next,
                &MainArrayController::FlyingFramePickpointsChanged);
        }
    }
}

// Carries the linked state of one cabinet over to the cabinet at the same index on the other side.
// The cabinet may belong to either array. Nothing happens without a partner, for a cabinet in
// neither list, or where the other side has no such index.
void MainArrayController::SyncLoudspeakerLinkedState(Loudspeaker* cabinet)
{
    if (!cabinet || !m_next)
        return;
    const QList<QSharedPointer<Loudspeaker>> own = m_loudspeakers.Get();
    const QList<QSharedPointer<Loudspeaker>> partner = m_next->GetLoudspeakers(false, true);
    const auto indexIn = [](const QList<QSharedPointer<Loudspeaker>>& list, const Loudspeaker* wanted) {
        for (int i = 0; i < list.size(); ++i)
        {
            if (list.at(i).data() == wanted)
                return i;
        }
        return -1;
    };
    int index = indexIn(own, cabinet);
    // A cabinet of the partner finds its counterpart in this array.
    const bool inOwnList = index >= 0;
    const QList<QSharedPointer<Loudspeaker>>& home = inOwnList ? own : partner;
    const QList<QSharedPointer<Loudspeaker>>& other = inOwnList ? partner : own;
    if (!inOwnList)
        index = indexIn(partner, cabinet);
    if (index < 0 || index >= other.size())
        return;
    const QSharedPointer<Loudspeaker>& counterpart = other.at(index);
    if (!cabinet->IsLinked())
    {
        counterpart->SetLinked(false);
        return;
    }
    // A link is passed on only if its source also has a counterpart. A cabinet at index 2 linked
    // to the one at index 0 links index 2 of the other side; if the source is not in the cabinet's
    // own list, the counterpart stays as it is. Unlinking above has no such condition.
    const int sourceIndex = indexIn(home, cabinet->GetLinkingSourceLoudspeaker().data());
    if (sourceIndex >= 0 && sourceIndex < other.size())
        counterpart->SetLinked(true);
}

void MainArrayController::OnLinkedSyncNecessary(Loudspeaker* cabinet)
{
    SyncLoudspeakerLinkedState(cabinet);
}

bool MainArrayController::IsPair() const
{
    // Answers yes from both sides: m_next is set in the first array, m_isPartner in the second.
    return m_next || m_isPartner;
}

bool MainArrayController::IsPartner() const
{
    return m_isPartner;
}

// Splits a pair into two independent arrays and hands the second one to the caller. Unlike
// RemoveNextArray it leaves the partner's cabinets and ids in place. The result is null when there
// was no partner.
QSharedPointer<MainArrayController> MainArrayController::PushNext()
{
    QSharedPointer<MainArrayController> partner = m_next;
    if (!partner)
        return partner;
    // The local pointer taken above keeps the partner alive once the member is emptied. The
    // signals are cut first because they are looked up through m_next.
    DisconnectNextArraySignals();
    ReplaceNext({});
    ResetRemarkableChangeDate();
    partner->m_isPartner = false;
    // A partner's cabinets carry only the pair's relays; as an array of its
    // own it needs all of them.
    for (const QSharedPointer<Loudspeaker>& cabinet : partner->m_loudspeakers.Get())
    {
        partner->DisconnectSignals(cabinet);
        partner->ConnectSignals(cabinet);
    }
    partner->SetRemarkableChangeDate(partner->GetRemarkableChangeDate().addMSecs(1));
    if (!IsReading())
        partner->OnCalculationTimerFinished();
    // The partner was constructed with fromOutside false. It now stands on its own and is
    // connected the way an array from outside is.
    partner->ConnectSignalsSingleArray(true);
    partner->CheckBeamcraftTargetProfiles();
    // Read after the target profiles have been checked, so that the stored warning state starts
    // from the result of that check.
    partner->m_beamcraftWarningState = partner->IsAnyBeamcraftSlotInWarningState();
    RenameAmplifierChannels();
    CheckBeamcraftTargetProfiles();
    emit PairChanged(false);
    emit PartsChanged();
    return partner;
}

void MainArrayController::SetName(const QString& name)
{
    SourceGroup_Abstract::SetName(name);
    // The partner gets the name as this array now reports it, not the argument, so both sides
    // agree even if the base class stores it differently.
    if (m_next)
        m_next->SetName(GetName());
}

void MainArrayController::SetColor(QColor color)
{
    SourceGroup_Abstract::SetColor(color);
    if (m_next)
        m_next->SetColor(color);
}

Trevalo::Mounting MainArrayController::GetMounting() const
{
    return m_mounting;
}

bool MainArrayController::IsFlown() const
{
    return m_mounting == Trevalo::MountingFlown || m_mounting == Trevalo::MountingFlownHorizontal
        || m_mounting == Trevalo::MountingFlownInstall;
}

QSharedPointer<MainArrayController> MainArrayController::GetNext() const
{
    // Render threads ask too: never hand out a pointer being replaced.
    return NextForReading();
}

// The array keeps no delay of its own; the value lives in the cabinets and GetDelay reads it back
// from the first one. The partner comes before the early return, so it is set even when this side
// already has the value.
void MainArrayController::SetDelay(double seconds)
{
    if (m_next)
        m_next->SetDelay(seconds);
    // Beamcraft filters need their latency ahead of the array.
    constexpr double beamcraftMinimumDelay = 0.0062;
    constexpr double tolerance = 1e-5;
    // With beamcraft on, 0.002 is raised to 0.0062, with the lower bound otherwise being that of
    // the cabinets. The value announced at the end is the limited one, not the requested one.
    const double delay = std::clamp(
        seconds, m_beamcraftEnabled ? beamcraftMinimumDelay : Loudspeaker::MinimumDelay, Loudspeaker::MaximumDelay);
    // Without cabinets GetDelay can only report the minimum, so the comparison would say nothing;
    // an empty array therefore always announces the value.
    if (m_loudspeakers.Count() > 0 && std::abs(delay - GetDelay()) < tolerance)
        return;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        // The cabinets are silenced so that listeners get one DelayChanged from the array instead
        // of one per cabinet.
        const QSignalBlocker blocker(cabinet.data());
        cabinet->SetDelay(delay);
    }
    emit DelayChanged(delay);
}

// Returns -99 where the class has no such switch and 0 where the switch exists but was never set.
// Switch 3 of a subwoofer and switch 2 of a top give -99. Subwoofers are tested first, so flags
// holding both classes are answered as a subwoofer.
int MainArrayController::GetSwitch(int switchNumber, Trevalo::LoudspeakerTypeFlags cabinetClass) const
{
    // Subwoofers have no coupling switch, tops no alternate dispersion.
    if (cabinetClass.testFlag(Trevalo::LoudspeakerSub))
        return switchNumber == 3 ? -99 : m_subSwitches.value(switchNumber, 0);
    if (switchNumber == 2)
        return -99;
    return cabinetClass.testFlag(Trevalo::LoudspeakerTop) ? m_topSwitches.value(switchNumber, 0) : -99;
}

void MainArrayController::SetSwitch(int switchNumber, int value, Trevalo::LoudspeakerTypeFlags cabinetClass)
{
    QMap<int, int>* switches = nullptr;
    QList<QSharedPointer<Loudspeaker>> cabinets;
    if (cabinetClass.testFlag(Trevalo::LoudspeakerSub))
    {
        switches = &m_subSwitches;
        cabinets = GetSubLoudspeakers(true, false);
    }
    else if (cabinetClass.testFlag(Trevalo::LoudspeakerTop))
    {
        switches = &m_topSwitches;
        cabinets = GetTopLoudspeakers(true, false);
    }
    else
        return;
    // A switch not set so far is read as 0, so setting it to 0 is no change. The method then ends
    // before the partner is asked.
    if ((*switches)[switchNumber] == value)
        return;
    if (m_next)
        m_next->SetSwitch(switchNumber, value, cabinetClass);
    bool taken = false;
    // The call stands in front of the || so that each cabinet is set. With taken first, the
    // evaluation would stop after the first cabinet that accepted the value and leave the rest
    // unchanged.
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        taken = cabinet->SetSwitch(switchNumber, value) || taken;
    // The contour switches are kept for cabinets added later; the others
    // only hold a value some cabinet of the class took.
    const bool contourSwitch = switchNumber == 4 || switchNumber == 5;
    if (!taken && !contourSwitch)
        return;
    (*switches)[switchNumber] = value;
    emit SwitchChanged(switchNumber, value);
}

// Works in the opposite direction to SetSwitch: the stored value follows the first cabinet of each
// class on this side, and the cabinets are not touched. A class without cabinets keeps its stored
// value for cabinets added later.
void MainArrayController::ValidateSwitch(int switchNumber)
{
    const QList<QPair<QMap<int, int>*, QList<QSharedPointer<Loudspeaker>>>> classes{
        {&m_subSwitches, GetSubLoudspeakers(true, false)}, {&m_topSwitches, GetTopLoudspeakers(true, false)}};
    for (const auto& cabinetClass : classes)
    {
        if (cabinetClass.second.isEmpty())
            continue;
        const int value = cabinetClass.second.first()->GetSwitch(switchNumber);
        int& stored = (*cabinetClass.first)[switchNumber];
        if (stored == value)
            continue;
        stored = value;
        emit SwitchChanged(switchNumber, value);
    }
}

bool MainArrayController::GetMute() const
{
    return m_mute;
}

bool MainArrayController::IsBeamcraftEnabled() const
{
    return m_beamcraftEnabled;
}

// Turning beamcraft on or off clears the calculated data of the slots from 1 upwards in both
// directions. The slot settings go only when it is turned off with clearSettings.
void MainArrayController::SetBeamcraftEnabled(bool enabled, bool clearSettings)
{
    // Both sides of a pair run with the same filters, also when only the
    // partner differs (as after reading a pair).
    if (m_next)
        m_next->SetBeamcraftEnabled(enabled, clearSettings);
    if (enabled == m_beamcraftEnabled)
        return;
    m_beamcraftEnabled = enabled;
    {
        const QSignalBlocker blocker(this);
        for (int i = 1; i < BeamcraftSlotCount; ++i)
            ClearBeamcraftData(i);
        if (!enabled && clearSettings)
            ClearAllBeamcraftSlotSettings();
    }
    UpdateBeamcraftSlotWarningState();
    // Outside the blocker above, so that listeners hear of the return to slot 0 if another slot
    // was active.
    SetCurrentBeamcraftSlotIndex(0);
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    const bool showProgress = !HasPrevious() && m_application
        && m_application->GetOperatingState() == ApplicationExtended_Interface::OperatingStateIdle;
    // The bar runs from 11 % towards 80 % over the cabinets.
    constexpr int ProgressStart = 11;
    constexpr int ProgressSpan = 69;
    constexpr int ProgressMaximum = 100;
    for (int i = 0; i < cabinets.size(); ++i)
    {
        if (showProgress)
        {
            // Rounds to the nearest whole percent by adding 0.5 before the floor. For 10 cabinets
            // the first shows 11, the sixth (i = 5) 34.5 rounded to 35 plus 11 = 46, and the last
            // 73.
            const int value = int(std::floor(double(i) * ProgressSpan / cabinets.size() + 0.5)) + ProgressStart;
            m_application->ShowProgress(value, /*visible=*/true, 0, ProgressMaximum, /*okVisible=*/false,
                /*okEnabled=*/false);
        }
        cabinets.at(i)->ApplyBeamcraftSettings(enabled);
    }
    if (!enabled)
        ApplyAutomaticLoudspeakerSetups();
    // Looks like no change, but SetDelay applies the lower limit that goes with the new state: a
    // delay of 0.002 is raised to 0.0062 when beamcraft has just been turned on. The flag has to
    // be set before this call.
    SetDelay(GetDelay());
    // These steps are left to the first array, which runs them after the partner has been switched
    // at the top of this method.
    if (!HasPrevious())
    {
        RenameAmplifierChannels();
        CheckBeamcraftTargetProfiles();
        UpdateBeamcraftPlaneOffsetsAndTypes();
    }
    ReadPossibleAmplifierTypesFromKvRemLib();
    emit BeamcraftEnabledChanged(enabled);
}

QVector<Beamcraft::BeamcraftSlotSettings*> MainArrayController::GetBeamcraftSlotSettingsList() const
{
    return m_beamcraftSlots;
}

Beamcraft::BeamcraftSlotSettings* MainArrayController::GetCurrentBeamcraftSlotSettings() const
{
    return m_beamcraftSlots.value(m_currentBeamcraftSlotIndex, nullptr);
}

// The index counts from 0 while the number in the signal counts from 1: index 2 is announced as 3.
// The partner is told only when this side changes.
void MainArrayController::SetCurrentBeamcraftSlotIndex(int index)
{
    if (index == m_currentBeamcraftSlotIndex)
        return;
    if (m_next)
        m_next->SetCurrentBeamcraftSlotIndex(index);
    m_currentBeamcraftSlotIndex = index;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->SetBeamcraftSlotIndex(index);
    emit BeamcraftSlotNumberChanged(index + 1);
}

// Reorders the slots together with the cabinets' data, without changing which settings are active.
// Index 0 keeps its place and is refused as source and target; the message counts from 1, hence
// slot 2 as the first that moves. A refusal comes before anything is changed.
Trevalo::ReturnData MainArrayController::MoveBeamcraftSlot(int from, int to)
{
    const int count = m_beamcraftSlots.size();
    if (from < 1 || to < 1 || from >= count || to >= count)
        return Trevalo::ReturnData(Trevalo::ReturnFailed,
            QStringLiteral("Beamcraft slot %1 cannot move to %2: only slots 2 to %3 move.")
                .arg(from + 1)
                .arg(to + 1)
                .arg(count));
    if (from == to)
        return {};
    m_beamcraftSlots.move(from, to);
    // A slot's number is its place: storage files it under that number.
    for (int i = 0; i < count; ++i)
        m_beamcraftSlots.at(i)->SetSlotNumber(i + 1);
    // The active slot follows its own settings: the moved slot, or the
    // neighbours that shifted by one.
    int active = m_currentBeamcraftSlotIndex;
    // Moving 2 to 5 turns an active 2 into 5, an active 3 into 2 and an active 5 into 4, while 1
    // and 6 stay. Moving 5 to 2 turns an active 2 into 3 and an active 5 into 2.
    if (active == from)
        active = to;
    else if (from < to && active > from && active <= to)
        --active;
    else if (to < from && active >= to && active < from)
        ++active;
    m_currentBeamcraftSlotIndex = active;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        // The data go first, since the index set next already refers to the new order.
        cabinet->MoveBeamcraftData(from, to);
        cabinet->SetBeamcraftSlotIndex(active);
    }
    if (m_next)
        (void)m_next->MoveBeamcraftSlot(from, to); // same slots on both sides: it cannot refuse
    emit BeamcraftSlotMoved(from, to);
    if (m_application)
        m_application->SetChanged(true);
    return {};
}

int MainArrayController::GetCurrentBeamcraftSlotIndex() const
{
    return m_currentBeamcraftSlotIndex;
}

// Asks for a recalculation and drops the request while a file is read. A delay of 0 or less
// calculates before returning. Otherwise the single-shot timer is started again with each call, so
// a quick series of changes ends in one calculation.
void MainArrayController::Calculate(int delayMs)
{
    if (IsReading())
        return;
    if (delayMs <= 0)
    {
        OnCalculationTimerFinished();
        return;
    }
    // For the same delay the partner's timer is due first: 50 gives 50 ms there and 60 ms here.
    m_calculationTimer.start(m_isPartner ? delayMs : delayMs + 10);
}

void MainArrayController::AbortAimingSectionsCalculation()
{
    if (const QSharedPointer<MainArrayController> next = NextForReading())
        next->AbortAimingSectionsCalculation();
    // Also drops a calculation that has not started and is only waiting for its delay to pass.
    m_calculationTimer.stop();
    if (m_geometry)
        m_geometry->AbortAimingSections();
}

void MainArrayController::UpdateZeroDegreesArrays()
{
    UpdateZeroDegreesArray();
    if (m_next)
        m_next->UpdateZeroDegreesArray();
}

Point MainArrayController::GetPhaseResponseTestPointAtZeroDegree() const
{
    return m_phaseResponseTestPointZeroDegrees;
}

double MainArrayController::GetMinimumDistancePhaseResponseTestPoint() const
{
    return m_minimumDistanceTestPoint;
}

double MainArrayController::GetDeltaT() const
{
    return m_deltaT;
}

void MainArrayController::SetDeltaT(double seconds)
{
    // The alignment works in whole milliseconds.
    constexpr double tolerance = 0.001;
    if (std::abs(seconds - m_deltaT) < tolerance)
        return;
    m_deltaT = seconds;
    // Passed on only after a change on this side: a step from 0.010 to 0.0104 lies below the
    // tolerance and reaches neither array.
    if (m_next)
        m_next->SetDeltaT(seconds);
    emit DeltaTChanged(seconds);
}

// Clears one slot on both sides. The index is used as given; -1 is not turned into the current
// slot here, unlike in GetBeamcraftData and SetBeamcraftData.
void MainArrayController::ClearBeamcraftData(int slotIndex)
{
    if (m_next)
        m_next->ClearBeamcraftData(slotIndex);
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->ClearBeamcraftData(slotIndex);
    if (Beamcraft::BeamcraftSlotSettings* slot = GetBeamcraftSlotSettings(slotIndex))
        slot->ClearBeamcraftData();
    emit BeamcraftDataChanged();
}

void MainArrayController::ClearAllBeamcraftData()
{
    // The bypass slot holds no data.
    for (int i = 1; i < BeamcraftSlotCount; ++i)
        ClearBeamcraftData(i);
}

Beamcraft::BeamcraftSlotSettings* MainArrayController::GetBeamcraftSlotSettings(int index) const
{
    return m_beamcraftSlots.value(index, nullptr);
}

// One entry per cabinet of this side, linked ones included, in list order. That is the order in
// which SetBeamcraftData expects its records.
QVector<Beamcraft::BeamcraftDataTrevalo*> MainArrayController::GetBeamcraftData(int slotIndex) const
{
    const int slot = slotIndex == -1 ? m_currentBeamcraftSlotIndex : slotIndex;
    QVector<Beamcraft::BeamcraftDataTrevalo*> records;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        records.append(cabinet->GetBeamcraftData(slot));
    return records;
}

void MainArrayController::SetBeamcraftData(int slotIndex, const QVector<Beamcraft::BeamcraftDataTrevalo*>& records)
{
    if (m_next)
        m_next->SetBeamcraftData(slotIndex, records);
    const int slot = slotIndex == -1 ? m_currentBeamcraftSlotIndex : slotIndex;
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    // One record per cabinet in list order; a short vector leaves the rest.
    const int count = std::min(int(cabinets.size()), int(records.size()));
    for (int i = 0; i < count; ++i)
    {
        if (records.at(i))
            cabinets.at(i)->SetBeamcraftData(slot, *records.at(i));
    }
    // The version decides which calculated features (HF trim, HFC 5) the
    // slot's data carry, and through it the warning state.
    if (Beamcraft::BeamcraftSlotSettings* settings = GetBeamcraftSlotSettings(slot))
    {
        const Beamcraft::BeamcraftDataTrevalo* first = records.isEmpty() ? nullptr : records.first();
        // The first record stands for the whole slot. An empty vector or a null first record sets
        // an empty version.
        settings->SetBeamcraftDataVersion(first ? first->GetBlobVersion() : QVersionNumber());
    }
    emit BeamcraftDataChanged();
}

bool MainArrayController::SupportsBeamcraft() const
{
    const LoudspeakerSeries_Interface* series = Series();
    return series && series->SupportsBeamcraft();
}

int MainArrayController::GetMinLoudspeakerCountForEnablingQH() const
{
    const LoudspeakerSeries_Interface* series = Series();
    // Without a series the answer is -1, which any cabinet count exceeds. A caller comparing
    // counts has to treat it as no answer.
    return series ? series->GetMinLoudspeakerCountForEnablingQH() : -1;
}

double MainArrayController::GetQHGain() const
{
    const LoudspeakerSeries_Interface* series = Series();
    return series ? series->GetQHGain() : 0.0;
}

bool MainArrayController::RequiresContourCpl() const
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    if (cabinets.isEmpty())
    {
        // An empty array answers for the cabinets it would get.
        LoudspeakerSeries_Interface* series = Series();
        const auto* model = series ? qobject_cast<LoudspeakerDescriptor_Interface*>(
                                series->GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorMainArray))
                                   : nullptr;
        return model && model->SupportsContourCpl(m_mounting);
    }
    // One cabinet with the switch is enough; the mounting is looked at only for an empty array.
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        if (cabinet->HasContourCpl())
            return true;
    }
    return false;
}

QString MainArrayController::GetValidFilename() const
{
    return ValidFilename();
}

QString MainArrayController::GetImportExportPath() const
{
    // The same settings key is used by SetImportExportPath, ExportToFile and ImportFromFile.
    // Changing it in one place alone would make the proposed directory stop following the one last
    // used.
    return ProposedImportExportPath(QStringLiteral("recentImportExportArrayDirectory"),
        ProjectFileKinds::DottedSuffix(ProjectFileKinds::Kind::MainArrayFile));
}

void MainArrayController::SetImportExportPath(const QString& directory)
{
    StoreImportExportDirectory(QStringLiteral("recentImportExportArrayDirectory"), directory);
}

bool MainArrayController::ExportToFile(const QString& path)
{
    return ExportDocumentToFile(
        path, QStringLiteral("recentImportExportArrayDirectory"), tr("Array '%1' exported successfully."));
}

// Reads an array file in three stages: check the document, read it into a trial array, then import
// it into this one. The first two leave this array untouched when they refuse. The reason is
// cleared at the start and filled where a stage names a cause.
bool MainArrayController::ImportFromFile(const QString& path, QString& reason)
{
    reason.clear();
    // A file that cannot be used is refused before the array is touched,
    // with its cause. It is read once: the check, the trial and the import
    // take the same document.
    QDomDocument document;
    QString readError;
    // An empty path is not read at all; CheckArrayFile then gets parsed as false with no read
    // error.
    const bool parsed = !path.isEmpty() && SourceGroupDocument::ReadFile(path, document, &readError);
    const QString unusable = CheckArrayFile(path, document, parsed, readError);
    if (!unusable.isEmpty())
    {
        reason = unusable;
        if (m_application)
            m_application->UpdateProgressMessage(reason);
        return false;
    }
    // The reading state is entered before the trial. Each way out from here on has to put the
    // previous state back, or the application would go on as if a file were still being read.
    const auto previous = m_application
        ? m_application->SetOperatingState(ApplicationExtended_Interface::OperatingStateReadingXml)
        : ApplicationExtended_Interface::OperatingStateIdle;
    // An element that fails part-way would leave part of its values in the
    // array: it is read into a trial array first.
    const QString damaged = TryArrayFile(path, document);
    if (!damaged.isEmpty())
    {
        if (m_application)
            m_application->SetOperatingState(previous);
        reason = damaged;
        if (m_application)
            m_application->UpdateProgressMessage(tr("Failed to import Array '%1'.").arg(path));
        return false;
    }
    const ImportTexts texts{
        tr("Importing array '%1'..."), tr("Failed to import Array '%1'."), tr("Array '%1' imported successfully.")};
    bool missingVersion = false;
    const bool imported = ImportDocumentFromFile(
        path, QStringLiteral("recentImportExportArrayDirectory"), texts, 6, &missingVersion, &document);
    if (m_application)
        m_application->SetOperatingState(previous);
    if (missingVersion)
    {
        reason = tr("The file '%1' was generated with Trevalo V7.8.x or earlier.\nOnly files created with Trevalo "
                    "V8.0.x or newer are supported.")
                     .arg(QFileInfo(path).absoluteFilePath());
        if (m_application)
            m_application->UpdateProgressMessage(reason);
        return false;
    }
    // Sent after the operating state has been restored, so that receivers do not take the change
    // for part of the reading.
    if (imported)
        emit Modified();
    return imported;
}

double MainArrayController::GetDelay() const
{
    // SetDelay gives all cabinets of a side the same value, so the first one speaks for them. An
    // empty array reports the minimum.
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        if (cabinet)
            return cabinet->GetDelay();
    }
    return Loudspeaker::MinimumDelay;
}

int MainArrayController::ExportToEase(const QString& path)
{
    QObject* seriesObject = GetLoudspeakerSeries();
    LoudspeakerSeries_Interface* series =
        seriesObject ? qobject_cast<LoudspeakerSeries_Interface*>(seriesObject) : nullptr;
    if (m_loudspeakers.Count() == 0 || !series)
        return Trevalo::ReturnFailed;
    if (!m_next)
        return ExportToEaseFile(path, series);

    // A pair: "<name>_L.<suffix>" for this side, then "<name>_R.<suffix>",
    // the side mark before the last suffix (a name with several dots keeps
    // its inner ones once).
    const QFileInfo target(path);
    // For "hall.v2.txt" the base name is "hall.v2" and the suffix "txt", which gives
    // "hall.v2_L.txt" and "hall.v2_R.txt".
    const QString name = target.completeBaseName();
    const QString suffix = target.suffix();
    const int left = ExportToEaseFile(target.dir().filePath(name + QStringLiteral("_L.") + suffix), series);
    // A negative result is a failure and ends the export before the right side's file is begun.
    if (left < 0)
        return left;
    return m_next->ExportToEaseFile(target.dir().filePath(name + QStringLiteral("_R.") + suffix), series);
}

int MainArrayController::ExportToEaseFile(const QString& path, LoudspeakerSeries_Interface* series)
{
    return AtomicTextFile::Write(
        path,
        [this, series](QTextStream& stream) {
            // The branches are tried in this order, so a series that supports 1 as well as 2 or 3
            // is written by the first. The project's own writer comes last, for a series that
            // supports none of them, and gives -1 without a project.
            if (series->SupportsEaseExport(Trevalo::SourceGroupMainArray, 2)
                || series->SupportsEaseExport(Trevalo::SourceGroupMainArray, 3))
                return ExportToEaseV2(stream);
            if (series->SupportsEaseExport(Trevalo::SourceGroupMainArray, 1))
                return series->ExportToEase(this, stream);
            Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
            return project ? project->WriteOldEaseFile(stream) : -1;
        },
        -7);
}

int MainArrayController::ExportToEaseCoordinates(QTextStream& stream, int& counter)
{
    // The array stands at its origin as one point source. A flown array
    // takes its angles from its flying frame, any other the splay of its
    // stacked rigging hardware.
    const QList<QSharedPointer<Loudspeaker>> cabinets = GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/true);
    const QString firstCabinet = !cabinets.isEmpty() && cabinets.first() ? cabinets.first()->GetName() : QString();
    const QString number = EaseCoordinatesRecord::FormatNumber(counter);

    EaseCoordinatesRecord record;
    record.SetModelPosition(GetOrigin());
    record.delay = GetDelay();
    const RiggingHardware* frame = m_riggingHardwareElements.flyingFrame.data();
    record.horizontal = frame ? frame->GetHorizontalAngle() : 0.0;
    record.vertical = IsFlown() ? (frame ? frame->GetVerticalAngle() : 0.0) : GetStackedRiggingHardwareSplay();
    if (!IsPair())
    {
        record.label = QStringLiteral("%1_%2_%3").arg(number, GetName(), firstCabinet);
        record.Write(stream);
    }
    else
    {
        record.label = QStringLiteral("%1_%2 L_%3").arg(number, GetName(), firstCabinet);
        record.Write(stream);
        // The right side is derived from the left record and not read from the partner: x and the
        // horizontal angle change sign, and everything else, the delay included, is the same.
        EaseCoordinatesRecord right = record;
        right.label = QStringLiteral("%1_%2 R_%3").arg(number, GetName(), firstCabinet);
        right.blankAfterLabelComma = true;
        right.x = -record.x;
        right.horizontal = -record.horizontal;
        // Negative zero equals zero in comparisons but can be printed with a minus sign, so
        // replacing it by 0.0 may change the written text.
        right.rotation = -0.0;
        right.Write(stream);
    }
    // Raised once per call: both records of a pair carry the same number in their labels, and the
    // next array gets the following one.
    ++counter;
    return Trevalo::ReturnSuccess;
}

void MainArrayController::ExportToDxf(QTextStream& stream)
{
    const QSharedPointer<MainArrayController> next = NextForReading();
    // Both conditions are needed: IsPair is also true for the partner, which has no next array and
    // is drawn alone without a side mark.
    if (!IsPair() || !next)
    {
        ExportToDxfSingleArray(stream, QString());
        return;
    }
    ExportToDxfSingleArray(stream, QStringLiteral("_L"));
    next->ExportToDxfSingleArray(stream, QStringLiteral("_R"));
}

void MainArrayController::ExportToDxfSingleArray(QTextStream& stream, const QString& suffix) const
{
    // In hanging order, frames between the cabinets they carry. Before the
    // rigging list is built its cabinets are still drawn.
    constexpr bool mirror = false;
    const QList<QSharedPointer<QObject>> elements = GetRiggingObjects(MainArray_Interface::RiggingListCurrent);
    // A list holding only frames does not count as built. The cabinets are then drawn from the
    // array's own list, without any frames.
    const bool listed = std::any_of(elements.begin(), elements.end(),
        [](const QSharedPointer<QObject>& element) { return qobject_cast<Loudspeaker*>(element.data()); });
    if (!listed)
    {
        ExportOwnCabinetsToDxf(stream, QStringLiteral("CabinetsMainArray") + suffix);
        return;
    }
    for (const QSharedPointer<QObject>& element : elements)
    {
        // An empty entry passes through both casts as null and is skipped, as is an object of any
        // other type.
        if (auto* cabinet = qobject_cast<Loudspeaker*>(element.data()))
            cabinet->ExportToDxf(stream, QStringLiteral("CabinetsMainArray") + suffix, mirror);
        else if (auto* part = qobject_cast<RiggingHardware*>(element.data()))
            part->ExportToDxf(stream, QStringLiteral("Frames") + suffix, m_mounting, mirror);
    }
}
