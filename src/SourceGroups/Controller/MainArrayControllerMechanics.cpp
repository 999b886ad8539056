// The main array's side of the mechanics: the mechanics object of its
// mounting, the rigging list, the central recalculation, the mechanical
// settings, the pick-point loads and the load limits.

#include "Common/Controller/ApplicationSignals.h"
#include "SourceGroups/Controller/MainArrayController.h"

#include "Application/Controller/CommandLineManager.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Logging/Controller/Logging.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Mechanics/Data/RiggingHardwareDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Mechanics/Controller/FlownHorizontalArrayMechanics.h"
#include "Mechanics/Controller/FlownVerticalArrayMechanics.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "Mechanics/Controller/StackedHorizontalArrayMechanics.h"
#include "Mechanics/Controller/StackedVerticalArrayMechanics.h"
#include "Project/Data/ProjectSettings.h"
#include "Venue/Controller/VenueManager.h"

#include <QSignalBlocker>
#include <QVariantMap>

#include <cmath>

namespace
{
// Angles closer than this to the stored one, in degrees, count as unchanged and start no
// calculation.
constexpr double AngleTolerance = 0.001;
constexpr double LoadTolerance = 0.001;

// A change of 0.001 or more, by decimal reading (10.001 after 10 counts);
// a NaN on either side counts as a change.
bool Moved(double before, double after)
{
    // In binary, 10.001 - 10 can come out a hair below 0.001, so the threshold is lowered by this
    // amount. The comparison is negated on purpose: with a NaN it is false, and the negation
    // reports a change.
    constexpr double rounding = 1e-9;
    return !(std::abs(after - before) < LoadTolerance - rounding);
}
} // namespace

// Null when no series is set or when the object does not implement the interface. Callers have to
// check the result.
LoudspeakerSeries_Interface* MainArrayController::Series() const
{
    QObject* series = GetLoudspeakerSeries();
    return series ? qobject_cast<LoudspeakerSeries_Interface*>(series) : nullptr;
}

bool MainArrayController::IsCustomRiggingEnabled() const
{
    return m_projectServiceProvider && m_projectServiceProvider->GetProjectSettings()
        && m_projectServiceProvider->GetProjectSettings()->IsCustomRiggingEnabled();
}

// While this is true, CalculateMechanics returns at once and ApplyMounting does not start the
// timer, so a half-read array is not calculated. Without an application the array counts as not
// reading.
bool MainArrayController::IsReading() const
{
    if (!m_application)
        return false;
    const auto state = m_application->GetOperatingState();
    return state == ApplicationExtended_Interface::OperatingStateReadingProjectFile
        || state == ApplicationExtended_Interface::OperatingStateReadingProjectContent;
}

// Exchanges the partner under the mutex that NextForReading takes, so a concurrent reader gets
// either the old or the new pointer, complete with its own reference.
void MainArrayController::ReplaceNext(const QSharedPointer<MainArrayController>& next)
{
    // Declared outside the block, so that it outlives the lock. It holds a reference to the old
    // partner, and the assignment below can therefore not destroy that object while the mutex is
    // held.
    QSharedPointer<MainArrayController> previous;
    {
        const std::lock_guard<std::mutex> locker(m_nextMutex);
        previous = m_next;
        m_next = next;
    }
    // previous is released here, outside the lock; its deleter defers the
    // deletion to the event loop.
}

// Returns a copy, which keeps the partner alive for as long as the caller holds it, even if
// ReplaceNext exchanges it meanwhile.
QSharedPointer<MainArrayController> MainArrayController::NextForReading() const
{
    const std::lock_guard<std::mutex> locker(m_nextMutex);
    return m_next;
}

// Makes the six elements whatever the mounting is. An existing element is thus no sign that it
// hangs in the array; the rigging list tells that. The connections come last because they need the
// frame made here.
void MainArrayController::CreateRiggingHardwareElements()
{
    const auto make = [this]() {
        return QSharedPointer<RiggingHardware>::create(0, m_application, m_projectServiceProvider);
    };
    m_riggingHardwareElements.flyingFrame = make();
    m_riggingHardwareElements.flyingAdapter = make();
    m_riggingHardwareElements.frameBetweenSubsAndTops = make();
    m_riggingHardwareElements.compressionFrame = make();
    m_riggingHardwareElements.cart = make();
    m_riggingHardwareElements.stackingFrame = make();
    ConnectRiggingHardware();
}

// These connections are not unique ones: a second call for the same frame would make both handlers
// run twice per signal.
void MainArrayController::ConnectRiggingHardware()
{
    RiggingHardware* frame = m_riggingHardwareElements.flyingFrame.data();
    connect(frame, &RiggingHardware::PickpointsChanged, this, &MainArrayController::OnFlyingFramePickpointsChanged);
    connect(frame, &RiggingHardware::LoadBeamPositionChanged, this,
        &MainArrayController::OnFlyingFrameLoadBeamPositionChanged);
}

// The first part uses unique connections and may be repeated. The part behind connectAll uses
// plain ones, which a second call with connectAll set would double, so that every relay would fire
// twice.
void MainArrayController::ConnectSignalsSingleArray(bool connectAll)
{
    // A reset of the array is a remarkable change. The aiming geometry's
    // progress relays come with the aiming sections.
    connect(this, &SourceGroup_Abstract::Reset, this, &SourceGroup_Abstract::OnRemarkableChangeDateResetRequested,
        Qt::UniqueConnection);
    connect(
        this, &SourceGroup_Abstract::Reset, this, &MainArrayController::CalculateHearingPoints, Qt::UniqueConnection);
    Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    if (VenueManager* venue = project ? project->GetVenueManager() : nullptr)
        connect(venue, &VenueManager::RoomSettingsChanged, this, &MainArrayController::OnRoomSettingsChanged,
            Qt::UniqueConnection);
    if (ApplicationSignals* application = m_application ? m_application->GetSignals() : nullptr)
        connect(application, &ApplicationSignals::ApplicationReset, this, &MainArrayController::OnApplicationReset,
            Qt::UniqueConnection);
    if (!connectAll)
        return;
    // The zero-degrees copies of both arrays are renewed before MechanicsChanged goes out, so
    // receivers read results that fit the new angle.
    connect(this, &MainArrayController::VerticalAngleChanged, this, [this]() {
        UpdateZeroDegreesArray();
        if (m_next)
            m_next->UpdateZeroDegreesArray();
        emit MechanicsChanged();
    });
    // A row connects a source's signal to a signal of this array. Relays can build on one another:
    // LevelChanged gives SplRecalculationNeeded, which in turn gives AcousticChanged. The
    // signatures are plain strings that Qt checks at run time, so a misspelt one compiles and
    // fails with a warning when it is connected.
    struct Relay
    {
        QObject* source;
        const char* signal;
        const char* relayed;
    };
    const MainArray_Interface::RiggingHardwareElements& parts = m_riggingHardwareElements;
    // Automatic connections: a source on another thread is queued to the
    // array's thread. Arguments the relayed signal does not take are dropped.
    const Relay relays[] = {
        {parts.flyingFrame.data(), SIGNAL(MountingPointChanged()), SIGNAL(FlyingFramePickpointsChanged())},
        {this, SIGNAL(OriginChanged(Point)), SIGNAL(MechanicsChanged())},
        {this, SIGNAL(HorizontalAngleChanged(double)), SIGNAL(MechanicsChanged())},
        {this, SIGNAL(LoudspeakerSeriesChanged(QObject*)), SIGNAL(MechanicsChanged())},
        {this, SIGNAL(LoudspeakerCountChanged(int)), SIGNAL(MechanicsChanged())},
        {this, SIGNAL(MountingChanged(Trevalo::Mounting)), SIGNAL(MechanicsChanged())},
        {this, SIGNAL(PairChanged(bool)), SIGNAL(MechanicsChanged())},
        {this, SIGNAL(CompressionModeEnabledChanged(bool)), SIGNAL(MechanicsChanged())},
        {this, SIGNAL(PairChanged(bool)), SIGNAL(SplRecalculationNeeded())},
        // Cabinets taken away change the sound field without a cabinet of
        // the array telling it.
        {this, SIGNAL(LoudspeakerCountChanged(int)), SIGNAL(SplRecalculationNeeded())},
        {this, SIGNAL(LevelChanged()), SIGNAL(SplRecalculationNeeded())},
        {this, SIGNAL(SwitchChanged(int, int)), SIGNAL(SplRecalculationNeeded())},
        {this, SIGNAL(MirrorChanged(bool)), SIGNAL(SplRecalculationNeeded())},
        {this, SIGNAL(BeamcraftEnabledChanged(bool)), SIGNAL(SplRecalculationNeeded())},
        {this, SIGNAL(BeamcraftSlotNumberChanged(int)), SIGNAL(SplRecalculationNeeded())},
        {this, SIGNAL(BeamcraftDataChanged()), SIGNAL(SplRecalculationNeeded())},
        {this, SIGNAL(DelayChanged(double)), SIGNAL(SplRecalculationNeeded())},
        {this, SIGNAL(SplRecalculationNeeded()), SIGNAL(AcousticChanged())},
        {this, SIGNAL(MuteChanged(bool)), SIGNAL(Modified())},
        {this, SIGNAL(NameChanged(QString)), SIGNAL(Modified())},
        {parts.flyingFrame.data(), SIGNAL(Modified()), SIGNAL(Modified())},
        {parts.flyingAdapter.data(), SIGNAL(Modified()), SIGNAL(Modified())},
        {parts.compressionFrame.data(), SIGNAL(Modified()), SIGNAL(Modified())},
        {parts.frameBetweenSubsAndTops.data(), SIGNAL(Modified()), SIGNAL(Modified())},
        {parts.cart.data(), SIGNAL(Modified()), SIGNAL(Modified())},
        {parts.stackingFrame.data(), SIGNAL(Modified()), SIGNAL(Modified())},
        {this, SIGNAL(TiltmarkEnabledChanged(bool)), SIGNAL(Modified())},
    };
    for (const Relay& relay : relays)
    {
        // A rigging element that has not been created has no source to connect and is passed over.
        if (relay.source)
            connect(relay.source, relay.signal, this, relay.relayed);
    }
}

// Connects a cabinet in two groups. The first holds for cabinets of both arrays of a pair; the
// second is for a single or left array and covers sound, modification and the more detailed
// announcements.
void MainArrayController::ConnectSignals(QSharedPointer<Loudspeaker> cabinet)
{
    if (!cabinet)
        return;
    struct Relay
    {
        const char* signal;
        const char* reaction;
    };
    // Reactions are this array's slots or signals; extra arguments of the
    // cabinet's signal are dropped.
    const Relay partnerRelays[] = {
        {SIGNAL(SelectionChanged(ApplicationExtended_Interface::ViewType)),
            SIGNAL(SelectionChanged(ApplicationExtended_Interface::ViewType))},
        {SIGNAL(AmplifierChannelNeeded(Loudspeaker*, Trevalo::DeviceModel, Amplifier::DeviceInputMode)),
            SLOT(OnLoudspeakerAmplifierChannelNeeded(Loudspeaker*, Trevalo::DeviceModel, Amplifier::DeviceInputMode))},
        {SIGNAL(AmplifierChannelUnneeded(Loudspeaker*, bool)),
            SIGNAL(AmplifierChannelUnneededByLoudspeaker(Loudspeaker*, bool))},
        {SIGNAL(LinkedChanged()), SLOT(OnLoudspeakerLinkedChanged())},
        {SIGNAL(LinkingAboutToChange()), SLOT(OnLoudspeakerLinkingAboutToChange())},
        {SIGNAL(AmplifierChannelChanged(AmplifierOutputChannel*, AmplifierOutputChannel*)),
            SLOT(OnLoudspeakerAmplifierChannelChanged(AmplifierOutputChannel*, AmplifierOutputChannel*))},
        {SIGNAL(DescriptorChanged()), SLOT(OnLoudspeakerDescriptorChanged())},
        // The placement is due from a splay change on, before the relays
        // below announce the change (connections run in their order).
        {SIGNAL(SplayAngleChanged()), SLOT(OnLoudspeakerGeometryChanged())},
        {SIGNAL(GeometryChanged()), SLOT(OnLoudspeakerGeometryChanged())},
        {SIGNAL(MuteChanged(bool)), SLOT(OnLoudspeakerMuteChanged())},
        {SIGNAL(TopSubChanged()), SLOT(OnLoudspeakerTopSubChanged())},
    };
    // Several cabinet signals share one announcement, such as level and delay, which both arrive
    // as LoudspeakerLevelChanged. A splay change is relayed twice, as a mechanical change and as a
    // splay change.
    const Relay relays[] = {
        {SIGNAL(AcousticChanged()), SIGNAL(AcousticChanged())},
        {SIGNAL(SplRecalculationNeeded()), SIGNAL(SplRecalculationNeeded())},
        {SIGNAL(Modified()), SIGNAL(Modified())},
        {SIGNAL(PartsChanged()), SIGNAL(PartsChanged())},
        {SIGNAL(SplayAngleChanged()), SIGNAL(MechanicsChanged())},
        {SIGNAL(SplayAngleChanged()), SIGNAL(LoudspeakerSplayAngleChanged())},
        {SIGNAL(LevelChanged(double)), SIGNAL(LoudspeakerLevelChanged())},
        {SIGNAL(DelayChanged(double)), SIGNAL(LoudspeakerLevelChanged())},
        {SIGNAL(SwitchChanged(int, int)), SIGNAL(LoudspeakerSwitchChanged())},
        {SIGNAL(LoudspeakerSetupChanged(int)), SIGNAL(LoudspeakerSetupChanged())},
        {SIGNAL(MirroredChanged(bool)), SIGNAL(LoudspeakerMirroredChanged())},
    };
    // This loop has to stay ahead of the one at the end: SplayAngleChanged stands in both tables,
    // and Qt calls receivers in the order in which they were connected.
    for (const Relay& relay : partnerRelays)
        connect(cabinet.data(), relay.signal, this, relay.reaction);
    // The right array of a pair stops here, so its cabinets do not raise the signals of the second
    // table on it.
    if (HasPrevious())
        return;
    connect(cabinet.data(), &Loudspeaker::LoudspeakerTypeChanged, this,
        [this](Trevalo::LoudspeakerTypeFlags oldType, Trevalo::LoudspeakerTypeFlags newType) {
            // The setups are applied before the signal goes out, so receivers see the cabinets
            // with the setups of the new type.
            ApplyAutomaticLoudspeakerSetups();
            emit LoudspeakerTypeChanged(oldType, newType);
        });
    connect(cabinet.data(), &Loudspeaker::GainReductionChanged, this, &MainArrayController::UpdateGainReduction);
    for (const Relay& relay : relays)
        connect(cabinet.data(), relay.signal, this, relay.reaction);
}

// Cuts the connections from the cabinet to this array, including the lambda, which has the array
// as its context object. Connections from the cabinet to other receivers stay.
void MainArrayController::DisconnectSignals(QSharedPointer<Loudspeaker> cabinet) const
{
    if (cabinet)
        disconnect(cabinet.data(), nullptr, this, nullptr);
}

bool MainArrayController::GetMirror() const
{
    return m_mirror;
}

// The cabinets take the new side before MirrorChanged goes out, which asks for a new sound field
// through the relay table.
void MainArrayController::SetMirror(bool mirror)
{
    if (mirror == m_mirror)
        return;
    m_mirror = mirror;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->SetMirrored(mirror);
    emit MirrorChanged(mirror);
}

// Replaces the mechanics object by the one for m_mounting, so the mounting has to be set
// beforehand. The new object starts without the old one's rigging list, which is why ApplyMounting
// calls CalculateRiggingList afterwards.
void MainArrayController::CreateMechanics()
{
    // Dropping the zero-degrees results clears a list inside the old mechanics object, so it has
    // to happen before the delete.
    if (m_mechanics)
    {
        // The zero-degrees results belong to the list that goes with it.
        DropZeroDegreesArray();
        delete m_mechanics;
        m_mechanics = nullptr;
    }
    // There is no default case: a mounting not named here leaves the pointer null, and the methods
    // that use the mechanics check for that.
    switch (m_mounting)
    {
    case Trevalo::MountingFlown:
    case Trevalo::MountingFlownInstall:
        m_mechanics = new FlownVerticalArrayMechanics(m_application, m_projectServiceProvider, this);
        break;
    case Trevalo::MountingFlownHorizontal:
        m_mechanics = new FlownHorizontalArrayMechanics(m_application, m_projectServiceProvider, this);
        break;
    case Trevalo::MountingStacked:
    case Trevalo::MountingStackedCart:
        m_mechanics = new StackedVerticalArrayMechanics(m_application, m_projectServiceProvider, this);
        break;
    case Trevalo::MountingStackedHorizontal:
        m_mechanics = new StackedHorizontalArrayMechanics(m_application, m_projectServiceProvider, this);
        break;
    }
}

MainArrayMechanics* MainArrayController::GetMechanics() const
{
    return m_mechanics;
}

// The topmost cabinet decides which frame is needed. An empty array gets the flags for tops.
Trevalo::DescriptorTypeFlags MainArrayController::FlyingFrameFlags() const
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    const bool startsWithSub = !cabinets.isEmpty() && cabinets.first()
        && cabinets.first()->IsDescriptorTypeOf(Trevalo::DescriptorMainArray | Trevalo::DescriptorSub);
    return startsWithSub ? Trevalo::DescriptorMainArray | Trevalo::DescriptorSub
                         : Trevalo::DescriptorMainArray | Trevalo::DescriptorTop;
}

// The descriptor depends on the mounting and on the first cabinet, so it has to be set again when
// either of them changes.
void MainArrayController::SetFlyingFrameDescriptor(LoudspeakerSeries_Interface* series)
{
    if (!series || !m_riggingHardwareElements.flyingFrame)
        return;
    m_riggingHardwareElements.flyingFrame->SetDescriptor(
        series->GetFlyingFrameDescriptor(m_mounting, FlyingFrameFlags()),
        RiggingObject_Interface::RiggingObjectFlyingFrame);
}

// The cart's descriptor differs with the compression mode, so SetCompressionModeEnabled calls this
// after it has stored the new mode.
void MainArrayController::UpdateCartDescriptor(LoudspeakerSeries_Interface* series)
{
    if (!series || !m_riggingHardwareElements.cart)
        return;
    m_riggingHardwareElements.cart->SetDescriptor(
        series->GetCartDescriptor(m_compressionModeEnabled), RiggingObject_Interface::RiggingObjectCart);
}

// Checks the mounting against the series and leaves the change to ApplyMounting. A refused
// mounting is logged and changes nothing, neither here nor in the partner.
void MainArrayController::SetMounting(Trevalo::Mounting mounting)
{
    if (mounting == m_mounting)
        return;
    LoudspeakerSeries_Interface* series = Series();
    if (!IsMountingOffered(series, mounting))
    {
        Logging::Log(QStringLiteral("Warning"),
            QStringLiteral("The series '%1' does not offer the mounting %2; the array '%3' keeps its mounting.")
                .arg(series ? series->GetName() : QString())
                .arg(static_cast<int>(mounting))
                .arg(GetName()),
            __FILE__, __LINE__);
        return;
    }
    ApplyMounting(mounting);
}

// A mounting without a JSON suffix is refused outright. A missing series or an empty option list
// sets no limit; a list that names only flown mountings refuses a stacked one.
bool MainArrayController::IsMountingOffered(const LoudspeakerSeries_Interface* series, Trevalo::Mounting mounting)
{
    if (Trevalo::MountingToJsonSuffix(mounting).isEmpty())
        return false;
    const QList<Trevalo::Mounting> options = series ? series->GetMountingOptions() : QList<Trevalo::Mounting>();
    return options.isEmpty() || options.contains(mounting);
}

// Rebuilds the array for a new mounting without asking whether the series offers it. The order
// matters: m_mounting first, as the frame descriptor and the mechanics object are chosen by it,
// then the origin and splays, then the emptied cabinet list, and the signals at the end.
void MainArrayController::ApplyMounting(Trevalo::Mounting mounting)
{
    if (mounting == m_mounting)
        return;
    // The partner goes through SetMounting, so its own series is asked and could refuse the
    // mounting.
    if (m_next)
        m_next->SetMounting(mounting);
    m_mounting = mounting;
    LoudspeakerSeries_Interface* series = Series();
    SetFlyingFrameDescriptor(series);
    CreateMechanics();
    if (IsStacked())
    {
        // A stack stands on the ground, so z becomes 0 while x and y are kept. The qualified call
        // goes straight to the base class's SetOrigin.
        SourceGroup_Abstract::SetOrigin(Point(GetOrigin().x(), GetOrigin().y(), 0.0));
        // Without force this returns early when compression is already off. When it was on, the
        // call recalculates the array, and therefore the new mechanics object must exist by now.
        SetCompressionModeEnabled(false, false);
        // The offset depends on whether the array has subs, so it is read before the cabinets are
        // cleared below.
        if (series)
            m_stackedRiggingHardwareSplay =
                -series->GetStackedRiggingHardwareSplayOffset(GetSubLoudspeakers(true, false).isEmpty());
    }
    else
    {
        // Flown arrays hang from a fixed default height. The splays of both frames go back to
        // zero, as a value from the earlier mounting would tilt the new array.
        SourceGroup_Abstract::SetOrigin(Point(GetOrigin().x(), GetOrigin().y(), FlownOriginHeight));
        m_riggingHardwareElements.flyingFrame->SetSplayAngle(0.0);
        m_riggingHardwareElements.frameBetweenSubsAndTops->SetSplayAngle(0.0);
    }
    ClearLoudspeakers(true);
    EnableTiltmark(false, true);
    CalculateRiggingList();
    // The calculation is put off, so several changes in a row end in one run. The partner's timer
    // is 10 ms shorter, so it is due before the left array's. While a project is being read, no
    // timer is started.
    if (!IsReading())
        m_calculationTimer.start(m_isPartner ? 150 : 160);
    emit MountingChanged(mounting);
    emit PartsChanged();
    emit LoudspeakerCountChanged(GetLoudspeakerCount());
}

bool MainArrayController::IsFlownVertically() const
{
    return m_mounting == Trevalo::MountingFlown || m_mounting == Trevalo::MountingFlownInstall;
}

// Includes the horizontal stack, unlike IsStackedVertically. The difference matters for the start
// angle, which the stored splay supplies for vertical stacks alone.
bool MainArrayController::IsStacked() const
{
    return m_mounting == Trevalo::MountingStacked || m_mounting == Trevalo::MountingStackedHorizontal
        || m_mounting == Trevalo::MountingStackedCart;
}

bool MainArrayController::IsStackedVertically() const
{
    return m_mounting == Trevalo::MountingStacked || m_mounting == Trevalo::MountingStackedCart;
}

bool MainArrayController::IsMountedHorizontally() const
{
    return m_mounting == Trevalo::MountingFlownHorizontal || m_mounting == Trevalo::MountingStackedHorizontal;
}

// True for the right array of a pair. It is a flag and not a pointer, as only the left array holds
// a reference to the other one.
bool MainArrayController::HasPrevious() const
{
    return m_isPartner;
}

// Decides which frames and cabinets make up the array and in which order. CalculateMechanics
// passes no cabinets of its own, so this has to run first whenever cabinets, mounting or
// compression mode have changed. Without a mechanics object no signal is sent.
void MainArrayController::CalculateRiggingList()
{
    if (!m_mechanics)
        return;
    const bool customRigging = IsCustomRiggingEnabled();
    m_mechanics->CalculateRiggingList(m_riggingHardwareElements, m_loudspeakers.Get(), GetLoudspeakerSeries(),
        m_mounting, m_compressionModeEnabled, customRigging);
    emit RiggingListChanged();
}

// The central recalculation: places the rigging, then derives weight, centre of gravity, size and
// stability. The m_calculatingMechanics flag stops a nested call that a signal raised during the
// calculation might bring about. On an early return MechanicsChanged is not sent.
void MainArrayController::CalculateMechanics()
{
    if (IsReading() || m_calculatingMechanics)
        return;
    m_calculatingMechanics = true;
    if (m_mechanics)
    {
        QSharedPointer<RiggingHardware> start = m_riggingHardwareElements.flyingFrame;
        // The chain starts at the flying frame with that frame's angle unless the mounting says
        // otherwise. A cart array starts at the cart. Both vertical stacks take the stored splay
        // as their start angle, so a cart array uses the cart together with that splay.
        double startAngle = start ? start->GetVerticalAngle() : 0.0;
        if (m_mounting == Trevalo::MountingStackedCart)
            start = m_riggingHardwareElements.cart;
        if (IsStackedVertically())
            startAngle = m_stackedRiggingHardwareSplay;
        // A single horizontal array and the left one of a pair are worked through in reverse, the
        // right one forwards.
        const bool reverseOrder = IsMountedHorizontally() && !HasPrevious();
        QStringList traceLines;
        // The pick-point position comes back as a moment, weight times position summed up, and is
        // turned into a position further down by dividing by the weight.
        m_mechanics->CalculateRiggingMechanics(true, startAngle, m_horizontalAngle, start, GetOrigin(),
            GetLoudspeakerSeries(), m_weight, m_singlePickpointPosition, m_mounting, traceLines, reverseOrder);
        if (IsCompressionModeEnabled())
        {
            // Compression is also possible on a cart, where the mechanics object is a stacked one.
            // The cast leaves that case out, as this calculation belongs to flown vertical arrays.
            if (qobject_cast<FlownVerticalArrayMechanics*>(m_mechanics))
            {
                const QList<QSharedPointer<Loudspeaker>> tops = GetTopLoudspeakers(true, false);
                const double topHeight = tops.isEmpty() ? 0.0 : tops.first()->GetSize().height();
                FlownVerticalArrayMechanics::CalculateCompressionMechanics(true,
                    GetTopFrameForCompression(MainArray_Interface::RiggingListCurrent),
                    m_riggingHardwareElements.compressionFrame.data(), m_weight, m_singlePickpointPosition,
                    m_compressionGrabLinkData, topHeight);
            }
            // Runs after the compression mechanics, as both write to the same grab link data. The
            // partner's copy is renewed along with it.
            UpdateZeroDegreesArray();
            if (m_next)
                m_next->UpdateZeroDegreesArray();
        }
        // With a weight of 200 and a moment of 50 in x, the position becomes 0.25. The division
        // has to wait until here because the compression mechanics above take the moment. Without
        // weight the value stays undivided, which avoids a division by zero.
        if (m_weight != 0.0)
            m_singlePickpointPosition = m_singlePickpointPosition / m_weight;
        if (m_riggingHardwareElements.flyingFrame)
            m_riggingHardwareElements.flyingFrame->SetSinglePickpointPos(m_singlePickpointPosition);
        SetSize(m_mechanics->CalculateSize(GetOrigin(), m_horizontalAngle, m_heightOfLowestEdge));
        QStringList stabilityLines;
        // Takes the position and not the moment, so it has to stay below the division.
        m_stable =
            m_mechanics->CalculateStability(m_singlePickpointPosition, m_horizontalAngle, GetOrigin(), stabilityLines);
        WriteMechanicsTraces(traceLines, stabilityLines);
    }
    m_calculatingMechanics = false;
    // Hearing points put off during the calculation are made up for here, once the cabinets have
    // their places and the guard is down. The flag is cleared before the call, so that the call
    // could set it anew.
    if (m_hearingPointsDeferred)
    {
        m_hearingPointsDeferred = false;
        CalculateHearingPoints();
    }
    emit MechanicsChanged();
}

// Writes nothing unless the command line asks for traces. One option covers mechanics and
// stability, another the wireframe. Empty line lists make no file, and errors are collected and
// logged in a single warning.
void MainArrayController::WriteMechanicsTraces(
    const QStringList& mechanicsLines, const QStringList& stabilityLines) const
{
    const QSharedPointer<CommandLineManager> commandLine =
        m_application ? m_application->GetCommandLineManager() : nullptr;
    if (!commandLine)
        return;
    Trevalo::ReturnData written;
    if (commandLine->GetTraceLoadLimits())
    {
        if (!mechanicsLines.isEmpty())
            written += WriteTraceFile(mechanicsLines, QStringLiteral("%1/Generated/%2_RiggingMechanics_%3.txt"));
        if (!stabilityLines.isEmpty())
            written += WriteTraceFile(stabilityLines, QStringLiteral("%1/Generated/%2_Stability_%3.txt"));
    }
    if (commandLine->GetTrace3dWireframe())
        written += WriteTrace3dWireframe();
    if (written.IsError())
        Logging::Log(QStringLiteral("Warning"), written.message, __FILE__, __LINE__);
}

// Puts every zero-degrees result back to its start value, with -1.0 for the two loads. The grab
// link data is reset as a whole, including the position of the current list, which
// CalculateMechanics fills again. It works without a mechanics object too.
void MainArrayController::DropZeroDegreesArray()
{
    m_riggingHardwareElementsZeroDegrees = MainArray_Interface::RiggingHardwareElements();
    if (m_mechanics)
        m_mechanics->ClearRiggingList(MainArray_Interface::RiggingListZeroDegrees);
    m_frontLoadZeroDegrees = -1.0;
    m_rearLoadZeroDegrees = -1.0;
    m_singlePickpointPositionZeroDegrees = Point();
    m_compressionGrabLinkData = MainArrayMechanics::CompressionGrabLinkData();
}

// Keeps a second copy of a compressed flown array, calculated in its straight position beside the
// current one. The copy has its own elements and rigging list and is rebuilt on each call. It has
// to be called for both arrays of a pair, as it does not pass the call on.
void MainArrayController::UpdateZeroDegreesArray()
{
    if (!m_mechanics)
        return;
    // Compression on a cart ends here too, since a zero-degrees copy exists for flown vertical
    // arrays alone. The check for an empty list makes repeated calls cheap.
    if (!IsCompressionModeEnabled() || !IsFlownVertically())
    {
        // Dropped once: the copies, their ids and every result of them.
        if (!m_mechanics->GetRiggingObjects(MainArray_Interface::RiggingListZeroDegrees).isEmpty())
            DropZeroDegreesArray();
        return;
    }
    m_mechanics->CalculateRiggingListZeroDegrees(GetUniqueId(), m_riggingHardwareElementsZeroDegrees);
    if (m_riggingHardwareElements.flyingFrame)
    {
        const QList<QSharedPointer<QObject>> zeroList =
            m_mechanics->GetRiggingObjects(MainArray_Interface::RiggingListZeroDegrees);
        // The first object of the copied list gives the start angle. With an empty list the angle
        // is 0.
        auto* first = zeroList.isEmpty() ? nullptr : qobject_cast<RiggingObject_Interface*>(zeroList.first().data());
        // Weight and moment are local here, so the results of the current array in m_weight and
        // m_singlePickpointPosition are not overwritten. The trace lines are dropped.
        double weight = 0.0;
        Point moment;
        QStringList traceLines;
        m_mechanics->CalculateRiggingMechanics(false, first ? first->GetVerticalAngle() : 0.0, m_horizontalAngle,
            m_riggingHardwareElements.flyingFrame, GetOrigin(), GetLoudspeakerSeries(), weight, moment, m_mounting,
            traceLines, false);
        if (qobject_cast<FlownVerticalArrayMechanics*>(m_mechanics))
        {
            const QList<QSharedPointer<Loudspeaker>> tops = GetTopLoudspeakers(true, false);
            const double topHeight = tops.isEmpty() ? 0.0 : tops.first()->GetSize().height();
            // The compression frame of the copy is expected at the end of the list. If a cabinet
            // stands there instead, the cast gives null.
            auto* last = zeroList.isEmpty() ? nullptr : qobject_cast<RiggingHardware*>(zeroList.last().data());
            FlownVerticalArrayMechanics::CalculateCompressionMechanics(false,
                GetTopFrameForCompression(MainArray_Interface::RiggingListZeroDegrees), last, weight, moment,
                m_compressionGrabLinkData, topHeight);
        }
        // Moment divided by weight, as in CalculateMechanics; without weight the moment is kept as
        // it is.
        m_singlePickpointPositionZeroDegrees = weight != 0.0 ? moment / weight : moment;
    }
    // Without a compression frame the zero-degrees loads keep their values.
    if (!m_riggingHardwareElements.compressionFrame)
        return;
    // Uses the grab link position that the compression mechanics above have just worked out, so it
    // has to come last.
    m_mechanics->CalculateFrontAndRearLoads(m_frontLoadZeroDegrees, m_rearLoadZeroDegrees, true, false,
        m_riggingHardwareElements.compressionFrame->GetDescriptor(), m_compressionGrabLinkData.positionZeroDegrees,
        m_riggingHardwareElementsZeroDegrees.flyingFrame);
}

// Tilts the element the array hangs from or stands on: the flying frame for flown arrays and
// horizontal stacks, the cart for cart arrays. A plain vertical stack has no such element and
// ignores the call. The partner gets the same angle.
void MainArrayController::SetVerticalAngle(double degrees)
{
    if (m_next)
        m_next->SetVerticalAngle(degrees);
    RiggingHardware* element = nullptr;
    if (IsFlown() || m_mounting == Trevalo::MountingStackedHorizontal)
        element = m_riggingHardwareElements.flyingFrame.data();
    else if (m_mounting == Trevalo::MountingStackedCart)
        element = m_riggingHardwareElements.cart.data();
    if (!element)
        return;
    const double before = element->GetVerticalAngle();
    if (std::abs(degrees - before) < AngleTolerance)
        return;
    element->SetVerticalAngle(degrees);
    // A cart may keep its angle in spite of the request. In that case nothing has changed, and
    // neither a signal nor a calculation follows.
    if (element == m_riggingHardwareElements.cart.data() && element->GetVerticalAngle() == before)
        return;
    // Reads the angle back from the element, which may have taken another value than the one asked
    // for.
    emit VerticalAngleChanged(element->GetVerticalAngle());
    CalculateMechanics();
    // Load limits are calculated from the weight, so they come after the mechanics.
    UpdateLoadLimits();
}

// Chooses the element by the same rule as SetVerticalAngle, and the two must stay in step. A plain
// vertical stack reports 0.
double MainArrayController::GetRiggingHardwareVerticalAngle() const
{
    const RiggingHardware* element = nullptr;
    if (IsFlown() || m_mounting == Trevalo::MountingStackedHorizontal)
        element = m_riggingHardwareElements.flyingFrame.data();
    else if (m_mounting == Trevalo::MountingStackedCart)
        element = m_riggingHardwareElements.cart.data();
    return element ? element->GetVerticalAngle() : 0.0;
}

// The partner turns the opposite way: 10 degrees here become -10 there, which keeps the pair
// symmetrical. Small steps are compared with the stored angle, so they take effect once their sum
// reaches the tolerance.
void MainArrayController::SetHorizontalAngle(double degrees)
{
    if (std::abs(degrees - m_horizontalAngle) < AngleTolerance)
        return;
    m_horizontalAngle = degrees;
    if (m_next)
        m_next->SetHorizontalAngle(-degrees);
    CalculateMechanics();
    emit HorizontalAngleChanged(m_horizontalAngle);
}

double MainArrayController::GetHorizontalAngle() const
{
    return m_horizontalAngle;
}

// The splays on offer depend on whether the frame is part of the rigging list, on the mounting and
// on the compression mode of the first top. Without a series there are none.
QList<double> MainArrayController::GetStackedRiggingHardwareSplays() const
{
    LoudspeakerSeries_Interface* series = Series();
    if (!series)
        return {};
    // Compares addresses, since the frame exists even when the array does not use it. The list is
    // searched only if there is a mechanics object.
    const bool frameInList = m_mechanics && [this]() {
        for (const QSharedPointer<QObject>& object :
            m_mechanics->GetRiggingObjects(MainArray_Interface::RiggingListCurrent))
        {
            if (object.data() == m_riggingHardwareElements.flyingFrame.data())
                return true;
        }
        return false;
    }();
    const QList<QSharedPointer<Loudspeaker>> tops = GetTopLoudspeakers(true, false);
    const bool topCompression = !tops.isEmpty() && tops.first()->GetCompressionMode();
    return series->GetStackedRiggingHardwareSplays(frameInList, m_mounting, topCompression);
}

// Accepts only values from GetStackedRiggingHardwareSplays. The lookup compares doubles exactly,
// so with 2.5 on offer a request for 2.4999 is refused. Callers should pass on a value from that
// list unchanged.
void MainArrayController::SetStackedRiggingHardwareSplay(double degrees)
{
    if (std::abs(degrees - m_stackedRiggingHardwareSplay) < AngleTolerance || !Series()
        || !GetStackedRiggingHardwareSplays().contains(degrees))
        return;
    m_stackedRiggingHardwareSplay = degrees;
    if (m_next)
        m_next->SetStackedRiggingHardwareSplay(degrees);
    CalculateMechanics();
    UpdateLoadLimits();
    emit StackedRiggingHardwareSplayChanged(degrees);
    if (m_application)
        m_application->SetChanged(true);
}

// Offered for flown vertical arrays and for stacks on a cart, but not for plain stacks or
// horizontal arrays.
bool MainArrayController::SupportsCompressionMode() const
{
    LoudspeakerSeries_Interface* series = Series();
    return series && series->SupportsCompressionMode()
        && (IsFlownVertically() || m_mounting == Trevalo::MountingStackedCart);
}

bool MainArrayController::IsCompressionModeEnabled() const
{
    return m_compressionModeEnabled;
}

// A request the array does not support counts as off. With force the whole recalculation runs even
// if the mode stays the same. Without a series nothing happens, for the partner either.
void MainArrayController::SetCompressionModeEnabled(bool enabled, bool force)
{
    LoudspeakerSeries_Interface* series = Series();
    if (!series)
        return;
    // Stands before the comparison, so the partner is brought into line even when this array
    // already has the mode. Force is not passed on.
    if (m_next)
        m_next->SetCompressionModeEnabled(enabled, false);
    const bool value = enabled && SupportsCompressionMode();
    if (value == m_compressionModeEnabled && !force)
        return;
    m_compressionModeEnabled = value;
    // In a compressed array, cabinets that are not compressible keep the mode off.
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->SetCompressionMode(value && cabinet->IsCompressible());
    emit CompressionModeEnabledChanged(value);
    // The list depends on the compression mode, so it is rebuilt before the mechanics run over it.
    CalculateRiggingList();
    m_calculating = true;
    emit CalculationChanged(true);
    // Must precede the mechanics, which start at the cart in a cart array.
    UpdateCartDescriptor(series);
    CalculateMechanics();
    UpdateLoadLimits();
    // CalculateMechanics renews the zero-degrees arrays in compression mode only. When the mode
    // has just been switched off, it is this call that drops them, here and in the partner.
    UpdateZeroDegreesArray();
    if (m_next)
        m_next->UpdateZeroDegreesArray();
    m_calculating = false;
    emit CalculationChanged(false);
}

// Compares exactly, without a tolerance, so the slightest change recalculates mechanics and
// limits. The partner is served before the comparison and decides for itself.
void MainArrayController::SetCompressionForce(double newtons)
{
    if (m_next)
        m_next->SetCompressionForce(newtons);
    if (newtons == m_compressionForce)
        return;
    m_compressionForce = newtons;
    emit CompressionForceChanged(newtons);
    m_calculating = true;
    emit CalculationChanged(true);
    CalculateMechanics();
    UpdateLoadLimits();
    m_calculating = false;
    emit CalculationChanged(false);
}

double MainArrayController::GetCompressionForce() const
{
    return m_compressionForce;
}

QList<QSharedPointer<QObject>> MainArrayController::GetRiggingObjects(MainArray_Interface::RiggingList list) const
{
    return m_mechanics ? m_mechanics->GetRiggingObjects(list) : QList<QSharedPointer<QObject>>();
}

// The structure is a copy, but its pointers lead to the array's own elements, so a change made
// through them changes the array.
MainArray_Interface::RiggingHardwareElements MainArrayController::GetRiggingHardwareElements() const
{
    return m_riggingHardwareElements;
}

MainArray_Interface::RiggingHardwareElements MainArrayController::GetRiggingHardwareElementsZeroDegrees() const
{
    return m_riggingHardwareElementsZeroDegrees;
}

RiggingHardware* MainArrayController::GetFlyingFrame() const
{
    return m_riggingHardwareElements.flyingFrame.data();
}

RiggingHardware* MainArrayController::GetFlyingAdapter() const
{
    return m_riggingHardwareElements.flyingAdapter.data();
}

RiggingHardware* MainArrayController::GetFrameBetweenSubsAndTops() const
{
    return m_riggingHardwareElements.frameBetweenSubsAndTops.data();
}

RiggingHardware* MainArrayController::GetCompressionFrame() const
{
    return m_riggingHardwareElements.compressionFrame.data();
}

RiggingHardware* MainArrayController::GetCart() const
{
    return m_riggingHardwareElements.cart.data();
}

RiggingHardware* MainArrayController::GetStackingFrame() const
{
    return m_riggingHardwareElements.stackingFrame.data();
}

// Finds the frame above the compressed tops. With subs above the tops this is the frame between
// them, otherwise the flying frame. The frame between must be in the given list, since its mere
// existence says nothing about its use.
RiggingHardware* MainArrayController::GetTopFrameForCompression(MainArray_Interface::RiggingList list) const
{
    const bool zero = list == MainArray_Interface::RiggingListZeroDegrees;
    const MainArray_Interface::RiggingHardwareElements& elements =
        zero ? m_riggingHardwareElementsZeroDegrees : m_riggingHardwareElements;
    const QSharedPointer<RiggingHardware>& between = elements.frameBetweenSubsAndTops;
    if (between)
    {
        for (const QSharedPointer<QObject>& object : GetRiggingObjects(list))
        {
            if (object.data() == between.data())
                return between.data();
        }
    }
    return elements.flyingFrame.data();
}

// The zero-degrees value is given only while compression is on; otherwise a request for it gets
// the current position. GetGrabLinkPosition follows the same rule.
Point MainArrayController::GetCenterOfGravity(MainArray_Interface::RiggingList list) const
{
    return list == MainArray_Interface::RiggingListZeroDegrees && m_compressionModeEnabled
        ? m_singlePickpointPositionZeroDegrees
        : m_singlePickpointPosition;
}

Point MainArrayController::GetGrabLinkPosition(MainArray_Interface::RiggingList list) const
{
    return list == MainArray_Interface::RiggingListZeroDegrees && m_compressionModeEnabled
        ? m_compressionGrabLinkData.positionZeroDegrees
        : m_compressionGrabLinkData.position;
}

double MainArrayController::GetGrabLinkLoudspeakerNumber() const
{
    return m_compressionGrabLinkData.loudspeakerNumber;
}

MainArrayMechanics::CompressionGrabLinkData MainArrayController::GetCompressionGrabLinkData() const
{
    return m_compressionGrabLinkData;
}

double MainArrayController::GetWeight() const
{
    return m_weight;
}

double MainArrayController::GetHeightOfLowestEdge() const
{
    return m_heightOfLowestEdge;
}

bool MainArrayController::IsStable() const
{
    return m_stable;
}

int MainArrayController::GetSplayAngleRange() const
{
    LoudspeakerSeries_Interface* series = Series();
    return series ? series->GetSplayAngleRange() : 0;
}

// In the right array of a horizontal pair with 4 cabinets, index 0 gives cabinet 1 and index 3
// would give position 4, which does not exist, so the result is null.
QSharedPointer<Loudspeaker> MainArrayController::GetSourceLoudspeakerForSplayAngle(int index) const
{
    // The right side of a horizontal pair counts its splays one further.
    const int position = index + (HasPrevious() && IsMountedHorizontally() ? 1 : 0);
    if (index < 0 || position >= m_loudspeakers.Count())
        return {};
    return m_loudspeakers.At(position);
}

// Gives the corners of the area the cart's outriggers can cover, in order around the rectangle.
// The list is empty for mountings other than the cart and when the cart has no usable descriptor.
QList<Point> MainArrayController::GetOutriggersBoundaryMaxSizePoints() const
{
    LoudspeakerSeries_Interface* series = Series();
    if (!series || m_mounting != Trevalo::MountingStackedCart)
        return {};
    QObject* cart = series->GetCartDescriptor(m_compressionModeEnabled);
    auto* descriptor = cart ? qobject_cast<RiggingHardwareDescriptor_Interface*>(cart) : nullptr;
    if (!descriptor)
        return {};
    const Size boundary = descriptor->GetOutriggersBoundaryMaxSize();
    const Size size = descriptor->GetSize();
    const Point origin = GetOrigin();
    // The centre lies half a cart depth behind the origin. With the origin at 0, a cart depth of
    // 1.2 and a boundary 2.0 deep and 1.6 wide, the centre is at x = -0.6, and the corners are at
    // x = -1.6 and 0.4 and y = -0.8 and 0.8.
    const Point centre(origin.x() - size.depth() / 2.0, origin.y(), origin.z());
    const double halfDepth = boundary.depth() / 2.0;
    const double halfWidth = boundary.width() / 2.0;
    QList<Point> corners{Point(centre.x() - halfDepth, centre.y() - halfWidth, centre.z()),
        Point(centre.x() - halfDepth, centre.y() + halfWidth, centre.z()),
        Point(centre.x() + halfDepth, centre.y() + halfWidth, centre.z()),
        Point(centre.x() + halfDepth, centre.y() - halfWidth, centre.z())};
    // The turn is about the array's origin and not about the centre of the rectangle, so the area
    // swings along with the cart.
    for (Point& corner : corners)
        corner.RotateZAround(origin, m_horizontalAngle);
    return corners;
}

// Recalculates the loads on the two pick points and announces them if one moved by 0.001 or more.
// The old values are saved first, as the call overwrites the members. Changes of the zero-degrees
// loads alone raise no signal.
void MainArrayController::CalculateFrontAndRearLoads()
{
    const double front = m_frontLoad;
    const double rear = m_rearLoad;
    QObject* descriptor = m_riggingHardwareElements.compressionFrame
        ? m_riggingHardwareElements.compressionFrame->GetDescriptor()
        : nullptr;
    if (!m_mechanics)
        return;
    m_mechanics->CalculateFrontAndRearLoads(m_frontLoad, m_rearLoad, m_compressionModeEnabled, true, descriptor,
        m_compressionGrabLinkData.position, m_riggingHardwareElements.flyingFrame);
    if (Moved(front, m_frontLoad) || Moved(rear, m_rearLoad))
        emit LoadLimitsChanged();
    if (m_compressionModeEnabled)
        m_mechanics->CalculateFrontAndRearLoads(m_frontLoadZeroDegrees, m_rearLoadZeroDegrees, true, false, descriptor,
            m_compressionGrabLinkData.positionZeroDegrees, m_riggingHardwareElementsZeroDegrees.flyingFrame);
}

// The loads are renewed before the signal is passed on, so receivers that read them get values for
// the new pick points.
void MainArrayController::OnFlyingFramePickpointsChanged()
{
    CalculateFrontAndRearLoads();
    emit FlyingFramePickpointsChanged();
}

// Has an effect on flown arrays alone. It starts no calculation itself;
// OnFlyingFramePickpointsChanged does that when the frame reports the change.
void MainArrayController::SetFrontPickpoint(int hole)
{
    if (m_next)
        m_next->SetFrontPickpoint(hole);
    if (IsFlown() && m_riggingHardwareElements.flyingFrame)
        m_riggingHardwareElements.flyingFrame->SetFrontPickpointHole(hole);
}

void MainArrayController::SetRearPickpoint(int hole)
{
    if (m_next)
        m_next->SetRearPickpoint(hole);
    if (IsFlown() && m_riggingHardwareElements.flyingFrame)
        m_riggingHardwareElements.flyingFrame->SetRearPickpointHole(hole);
}

double MainArrayController::GetFrontLoad() const
{
    return m_frontLoad;
}

double MainArrayController::GetRearLoad() const
{
    return m_rearLoad;
}

double MainArrayController::GetFrontLoadZeroDegrees() const
{
    return m_frontLoadZeroDegrees;
}

double MainArrayController::GetRearLoadZeroDegrees() const
{
    return m_rearLoadZeroDegrees;
}

// Reads the four limits anew and tells whether one of them moved. It sends no signal, so that the
// caller can choose the moment. It needs the weight from CalculateMechanics.
bool MainArrayController::ReadLoadLimits()
{
    const double before[4] = {m_loadLimit, m_loadLimitBgv, m_limitCompressionMode, m_limitBgvCompressionMode};
    QVariantMap limits;
    if (m_mechanics)
        limits = m_mechanics
                     ->CalculateLoadLimits(GetLoudspeakerSeries(), m_riggingHardwareElements.flyingFrame, this,
                         m_horizontalAngle, m_weight)
                     .toMap();
    // A limit that is not a number reads as not computable.
    const auto limit = [&limits](const char* key) {
        // A key missing from the map reads as 0.0, since an invalid QVariant converts to zero. NaN
        // and infinity become -1.0, which GetLimitDescription reports as not computable.
        const double value = limits.value(QLatin1String(key)).toDouble();
        return std::isfinite(value) ? value : -1.0;
    };
    m_loadLimit = limit("loadLimit");
    m_loadLimitBgv = limit("loadLimitBGV");
    m_limitCompressionMode = limit("limitCompressionMode");
    m_limitBgvCompressionMode = limit("limitBGVCompressionMode");
    return Moved(before[0], m_loadLimit) || Moved(before[1], m_loadLimitBgv) || Moved(before[2], m_limitCompressionMode)
        || Moved(before[3], m_limitBgvCompressionMode);
}

// Belongs after CalculateMechanics, so that the limits are based on the current weight.
void MainArrayController::UpdateLoadLimits()
{
    if (ReadLoadLimits())
        emit LoadLimitsChanged();
}

// The limits are read while the array still counts as calculating, but announced after that has
// ended. Receivers of the last two signals thus find the calculation finished and the values
// final.
void MainArrayController::OnFlyingFrameLoadBeamPositionChanged()
{
    m_calculating = true;
    emit CalculationChanged(true);
    CalculateMechanics();
    UpdateZeroDegreesArray();
    if (m_next)
        m_next->UpdateZeroDegreesArray();
    // Any of the four limits that moved is shown again, not only the first.
    const bool moved = ReadLoadLimits();
    m_calculating = false;
    emit CalculationChanged(false);
    emit FlyingFramePickpointsChanged();
    if (moved)
        emit LoadLimitsChanged();
}

double MainArrayController::GetMaxLoad(bool bgv) const
{
    return bgv ? m_loadLimitBgv : m_loadLimit;
}

double MainArrayController::GetMaxLoadCompression(bool bgv) const
{
    return bgv ? m_limitBgvCompressionMode : m_limitCompressionMode;
}

// A negative value is caught before the series is asked, so the series describes computed limits
// only. Without a series the text is empty.
QString MainArrayController::GetLimitDescription(bool bgv, LoadLimitMode mode) const
{
    LoudspeakerSeries_Interface* series = Series();
    if (!series)
        return QString();
    const double value = mode == LoadLimitModeCompression ? GetMaxLoadCompression(bgv) : GetMaxLoad(bgv);
    // A limit that could not be computed is never reported as within it.
    if (value < 0.0)
        return tr("Load not computable");
    return series->GetLimitDescription(bgv, value);
}

bool MainArrayController::SupportsBgvLimits() const
{
    LoudspeakerSeries_Interface* series = Series();
    return series && series->SupportsBgvLimits();
}

bool MainArrayController::SupportsLoadBeam() const
{
    LoudspeakerSeries_Interface* series = Series();
    return series && IsFlownVertically() && series->SupportsLoadBeam(m_mounting);
}

QSet<QString> MainArrayController::GetSupportedLoadBeamPositions() const
{
    LoudspeakerSeries_Interface* series = Series();
    return series ? series->GetSupportedLoadBeamPositions() : QSet<QString>();
}

double MainArrayController::GetSinglePickpointHole() const
{
    return IsFlown() && m_riggingHardwareElements.flyingFrame
        ? m_riggingHardwareElements.flyingFrame->GetSinglePickpointHole()
        : 0.0;
}

double MainArrayController::GetMaxLoadSinglePickpoint() const
{
    LoudspeakerSeries_Interface* series = Series();
    return series ? series->GetMaxLoadSinglePickpoint() : 0.0;
}

double MainArrayController::GetLoadAdapterPos() const
{
    return m_loadAdapterPosition;
}

double MainArrayController::GetLoadAdapterHole() const
{
    return m_loadAdapterHole;
}

bool MainArrayController::SupportsFlyingAdapter() const
{
    LoudspeakerSeries_Interface* series = Series();
    return series && series->SupportsFlyingAdapter() && IsFlown();
}

// Tells whether the present cabinets may hang from the adapter: no subs, and at least one top but
// not more than the series allows. With a maximum of 6, six tops pass and seven do not. Whether
// series and mounting know an adapter at all is asked by SupportsFlyingAdapter.
bool MainArrayController::FlyingAdapterPermitted() const
{
    LoudspeakerSeries_Interface* series = Series();
    if (!series || !GetSubLoudspeakers(true, false).isEmpty())
        return false;
    const int tops = GetTopLoudspeakers(true, false).size();
    if (tops == 0 || tops > series->GetMaxLoudspeakersForFlyingAdapter())
        return false;
    const QSharedPointer<RiggingHardware>& adapter = m_riggingHardwareElements.flyingAdapter;
    return adapter && adapter->GetDescriptor()
        && qobject_cast<RiggingHardwareDescriptor_Interface*>(adapter->GetDescriptor());
}

void MainArrayController::CalculateFlyingAdapterPickpoint(bool& valid, double& position, double& hole) const
{
    // The results are set first, so the caller gets defined values on every path; valid stays
    // false unless the calculation sets it.
    valid = false;
    position = 0.0;
    hole = 0.0;
    if (SupportsFlyingAdapter() && FlyingAdapterPermitted() && m_riggingHardwareElements.flyingAdapter)
        MainArrayMechanics::CalculateFlyingAdapterPickpoint(
            m_riggingHardwareElements.flyingAdapter, GetTopLoudspeakers(true, false), valid, position, hole);
}

// Encodes the reason for a missing pick point in the values themselves: -2.0 when the array knows
// no adapter, -1.0 when its cabinets rule the adapter out, and 0.0 when no valid point was found.
void MainArrayController::GetFlyingAdapterPickpointsForProjectFile(double& position, double& hole) const
{
    if (!SupportsFlyingAdapter())
    {
        position = -2.0;
        hole = -2.0;
        return;
    }
    if (!FlyingAdapterPermitted())
    {
        position = -1.0;
        hole = -1.0;
        return;
    }
    bool valid = false;
    CalculateFlyingAdapterPickpoint(valid, position, hole);
    if (!valid)
    {
        position = 0.0;
        hole = 0.0;
    }
}

QString MainArrayController::GetAdapterTypeString() const
{
    LoudspeakerSeries_Interface* series = Series();
    // SupportsFlyingAdapter is true only with a series, so the pointer may be used here without a
    // further check.
    return SupportsFlyingAdapter() ? series->GetName().left(1) : QString();
}

// The amplifier of the first cabinet speaks for the whole array. Amplifier and series must both
// support it, and a first cabinet without an amplifier channel gives false.
bool MainArrayController::SupportsCablefit() const
{
    LoudspeakerSeries_Interface* series = Series();
    const QSharedPointer<Loudspeaker> first = m_loudspeakers.At(0);
    if (!series || !first)
        return false;
    AmplifierOutputChannel* channel = first->GetAmplifierOutputChannel();
    Amplifier* amplifier = channel ? channel->GetAmplifier() : nullptr;
    return amplifier && amplifier->SupportsCablefit() && series->SupportsCablefit();
}

bool MainArrayController::IsCalculating() const
{
    return m_calculating;
}

// Also true while the timer is still waiting, for instance after ApplyMounting. In that phase
// IsCalculating is false although the cabinets do not yet have their final places.
bool MainArrayController::IsPlacementPending() const
{
    return m_calculating || m_calculationTimer.isActive();
}

// The full run after a delayed change. The mechanics come first, as the load limits need the new
// weight and the hearing points the new places. The links are renewed at the end, before the
// calculation is reported as finished.
void MainArrayController::OnCalculationTimerFinished()
{
    m_calculating = true;
    emit CalculationChanged(true);
    CalculateMechanics();
    // CalculateMechanics returns at once while a project is being read, so hearing points would be
    // worked out from places not yet calculated.
    if (!IsReading())
    {
        CalculateHearingPoints();
        CalculatePhaseResponseTestPoint();
    }
    UpdateLoadLimits();
    UpdateGainReduction();
    CalculateLinkingObjects();
    m_calculating = false;
    emit CalculationChanged(false);
}
