/*
 * Keeps a row of cabinet positions, each a base cabinet with an optional stack, that plays as one
 * array. Group-wide settings such as switches, mute, tilt, filter mode and relative delay are held
 * here and pushed down to the cabinets of m_loudspeakers; mechanics, test-point distance, gain
 * reduction and links are then derived back from those cabinets. A series without a descriptor of
 * its own marks a mixed array, and many methods branch on that. Changes travel by signal from
 * geometry to acoustics to the request for a new SPL calculation, while the sums themselves are
 * handed to SourceGroupAcoustics. The same state is stored in two forms, project database rows and
 * an XML element, and derived values are rebuilt after a read.
 */
#include "SourceGroups/Data/SubArray.h"
#include "Project/Controller/ProjectFileKinds.h"

#include "SourceGroups/Controller/SourceGroupAcoustics.h"
#include "Application/Controller/ViewManager.h"
#include "Application/Controller/CommandLineManager.h"
#include "Common/Controller/ProjectServiceProvider_Interface.h"
#include "Common/Controller/Project_Interface.h"
#include "Devices/Data/FrequencyVector.h"
#include "Logging/Controller/Logging.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"
#include "Loudspeaker/Data/LoudspeakerSeries_Interface.h"
#include "Plugins/Controller/PluginProvider.h"
#include "Venue/Controller/VenueManager.h"
#include "Loudspeaker/Data/EaseCoordinatesRecord.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Data/SourceGroupLayout.h"
#include "Utility/Controller/AtomicTextFile.h"
#include "Utility/Controller/XmlNumber.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>
#include <QDomElement>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace
{
// Changes below these are no change.
constexpr double DelayResolution = 0.00001;
// Shared threshold of several setters, in the unit of the compared value: metres for points and
// distances, degrees for the dispersion angle, seconds for delta T.
constexpr double ValueResolution = 0.001;
// Metres per second, used by SpeedOfSound while no project settings can be reached.
constexpr double DefaultSpeedOfSound = 343.0;

// Compares axis by axis and not by distance: a move of 0.0009 on all three axes counts as no
// change, although the point moved about 0.0016. A difference of exactly NaN compares false, so a
// NaN coordinate alone never counts as a change.
bool DiffersFrom(const Point& a, const Point& b)
{
    return std::abs(a.x() - b.x()) >= ValueResolution || std::abs(a.y() - b.y()) >= ValueResolution
        || std::abs(a.z() - b.z()) >= ValueResolution;
}
} // namespace

// Builds a usable array even when the default model cannot be found; the reason is then kept for
// GetConstructionProblem. The signal chain is set up before the default model is chosen, and that
// choice runs with signals blocked.
SubArray::SubArray(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : LoudspeakerListGroup_Abstract(application, projectServiceProvider, parent)
{
    SetType(Trevalo::SourceGroupSubArray);
    // Stored directly, so neither shortening nor a NameChanged signal takes part in construction.
    SetNameDirectly(tr("SUB array"));
    // Single shot together with restarting in Calculate merges a burst of requests into one
    // recalculation.
    m_calculationTimer.setSingleShot(true);
    connect(&m_calculationTimer, &QTimer::timeout, this, &SubArray::OnCalculationTimerFinished);
    // A new origin and a new tilt both end in GeometryChanged, which leads through AcousticChanged
    // to SplRecalculationNeeded. Emitting the first signal of the chain is therefore enough;
    // emitting the later ones as well would request the calculation twice.
    connect(this, &SourceGroup_Abstract::OriginChanged, this, &SubArray::GeometryChanged);
    connect(this, &SubArray::VerticalAngleChanged, this, &SubArray::GeometryChanged);
    connect(this, &SubArray::GeometryChanged, this, &SourceGroup_Abstract::AcousticChanged);
    connect(this, &SubArray::DelayChanged, this, &SourceGroup_Abstract::AcousticChanged);
    connect(this, &SourceGroup_Abstract::AcousticChanged, this, &SourceGroup_Abstract::SplRecalculationNeeded);
    connect(this, &SubArray::SwitchChanged, this, &SourceGroup_Abstract::AcousticChanged);
    // Mute skips AcousticChanged and asks for the SPL calculation directly, so listeners to
    // acoustic changes are not called for it.
    connect(this, &SubArray::MuteChanged, this, &SourceGroup_Abstract::SplRecalculationNeeded);
    // Without an application or project there is no venue to follow, and the array then gets no
    // recalculation from changed room settings.
    if (Project_Interface* project = GetProject(); project && project->GetVenueManager())
        connect(project->GetVenueManager(), &VenueManager::RoomSettingsChanged, this, &SubArray::OnRoomSettingsChanged);

    QObject* plugin = PluginProvider::GetInstance()->GetPlugin(DefaultSeriesName());
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(plugin);
    // A missing series and a missing model both end in a null descriptor; series is looked at
    // again below to choose between the two messages.
    QObject* descriptor = series ? series->GetLoudspeakerDescriptor(DefaultDescriptorName()) : nullptr;
    if (!descriptor)
    {
        // The array stays usable (a series can still be chosen); it just has
        // nothing to place.
        m_constructionProblem = series
            ? tr("The cabinet '%1' of the series '%2' is not loaded.").arg(DefaultDescriptorName(), DefaultSeriesName())
            : tr("The series '%1' is not loaded: the SUB array is created without cabinet model.")
                  .arg(DefaultSeriesName());
        Logging::Log(QStringLiteral("Warning"), m_constructionProblem, __FILE__, __LINE__);
        // Series and descriptor are both still null here, so IsMixedSubArray answers false for
        // such an array until a series is chosen.
        return;
    }
    // SetLoudspeakerDescriptor emits PartsChanged and possibly series signals; the blocker holds
    // them back until the constructor returns, and it also keeps the connections made above from
    // reacting.
    const QSignalBlocker quiet(this);
    SetLoudspeakerDescriptor(descriptor);
}

SubArray::~SubArray() = default;

// Brings the array back to an empty, symmetric, unmuted state without series, model or cabinets.
// The settings are reset first and the cabinets dropped last.
void SubArray::Clear()
{
    // A pending recalculation would otherwise still fire on the emptied array.
    m_calculationTimer.stop();
    m_descriptor = nullptr;
    // The model is already null at this point, so the array never holds a model without its
    // series. The base setter is called by name because the choices made in this class's own
    // setter have no meaning without a series.
    LoudspeakerListGroup_Abstract::SetLoudspeakerSeries(nullptr);
    SetFunctionGroup(nullptr);
    m_symmetric = true;
    m_equallySpacing = EquallySpacingParameters();
    m_relativeDelay = 0.0;
    m_nominalDispersionAngle = 0.0;
    m_minimumDistanceTestPoint = 0.0;
    m_deltaT = 0.0;
    m_verticalAngle = 0.0;
    SetGainReduction(false);
    SetShowInCollisionView(true);
    // The base's origin alone: the positions go below, there is nothing to
    // move with it.
    SourceGroup_Abstract::SetOrigin(Point());
    SetRemarkableChangeDate(QDateTime::currentDateTimeUtc());
    m_mute = false;
    // Switches 1 and 2 exist from the start with value 0; other numbers appear in the map only
    // when SetSwitch is called with them.
    m_switches = {{1, 0}, {2, 0}};
    m_mixedSubArrayFilterMode = Trevalo::MixedSubArrayFilterModeNone;
    ClearLoudspeakers(/*alsoInPartner=*/true);
}

QString SubArray::DefaultSeriesName()
{
    return QStringLiteral("Jasper");
}

QString SubArray::DefaultDescriptorName()
{
    return QStringLiteral("Jasper-SUB");
}

QString SubArray::GetConstructionProblem() const
{
    return m_constructionProblem;
}

// Copies the array's settings on top of what the base assignment takes over. The recalculation
// timer and the construction problem stay those of this object.
SubArray& SubArray::operator=(const SubArray& other)
{
    if (this == &other)
        return *this;
    LoudspeakerListGroup_Abstract::operator=(other);
    m_descriptor = other.m_descriptor;
    m_symmetric = other.m_symmetric;
    m_relativeDelay = other.m_relativeDelay;
    m_nominalDispersionAngle = other.m_nominalDispersionAngle;
    m_minimumDistanceTestPoint = other.m_minimumDistanceTestPoint;
    m_deltaT = other.m_deltaT;
    m_verticalAngle = other.m_verticalAngle;
    m_phaseResponseTestPoint = other.m_phaseResponseTestPoint;
    m_mute = other.m_mute;
    m_alternateDispersionModeSupported = other.m_alternateDispersionModeSupported;
    m_mixedSubArrayFilterMode = other.m_mixedSubArrayFilterMode;
    m_equallySpacing = other.m_equallySpacing;
    // A switch known to either side ends with the other's value, and one the other lacks falls
    // back to 0. With {1:1, 3:1} here and {1:0, 2:1} there, the result is {1:0, 2:1, 3:0}.
    for (int key : {1, 2, 3})
    {
        if (other.m_switches.contains(key) || m_switches.contains(key))
            m_switches.insert(key, other.m_switches.value(key, 0));
    }
    {
        const QSignalBlocker quiet(this);
        // The chain of next objects is rebuilt from this array's own list of cabinets, silently,
        // because the assignment is not yet finished for listeners.
        CalculateRiggingList();
    }
    return *this;
}

void SubArray::Initialize()
{
    LoudspeakerListGroup_Abstract::Initialize();
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        ConnectSignals(cabinet);
}

void SubArray::ConfigureDevices(bool update, RemoteAddress* address)
{
    // Only the three flags are decided here; the base hands out the addresses and moves address
    // behind the group.
    SourceGroup_Abstract::ConfigureDevices(
        update, address, /*reverse=*/true, /*completeSet=*/true, /*mixedOutputModes=*/true);
}

int SubArray::GetMaxLoudspeakerCount()
{
    return MaxPositions;
}

// The index plays no part because the choice is the same at each position: the one model of a
// uniform array, all SUB-array models of the series in a mixed one, and nothing while no series is
// set.
QList<QObject*> SubArray::GetAllowedLoudspeakerDescriptors(int index)
{
    Q_UNUSED(index)
    if (!IsMixedSubArray())
        return m_descriptor ? QList<QObject*>{m_descriptor} : QList<QObject*>();
    return DescriptorsOfSeries(Trevalo::DescriptorSubArray);
}

bool SubArray::IsSymmetric() const
{
    return m_symmetric;
}

QSet<FunctionGroup::FunctionGroupMode> SubArray::GetValidFunctionGroupModes() const
{
    return {FunctionGroup::FunctionGroupModeNone, FunctionGroup::FunctionGroupModeSubArray};
}

QObject* SubArray::GetLoudspeakerSeries() const
{
    return SourceGroup_Abstract::GetLoudspeakerSeries();
}

QObject* SubArray::GetLoudspeakerDescriptor() const
{
    return m_descriptor;
}

// Gives the whole array one model, or makes it mixed when descriptor is null and a series is set;
// the cabinets then keep the models they have. An object that is no loudspeaker descriptor is
// ignored. The descriptor's QObject parent has to be its series, as that parent is what gets set
// as the array's series.
void SubArray::SetLoudspeakerDescriptor(QObject* descriptor)
{
    if (descriptor == m_descriptor)
        return;
    // Taken before SetLoudspeakerSeries can change it; the comparison at the end needs the earlier
    // value.
    QObject* const oldSeries = GetLoudspeakerSeries();
    if (descriptor && !qobject_cast<LoudspeakerDescriptor_Interface*>(descriptor))
        return;
    // Must be stored before SetLoudspeakerSeries: that method reads m_descriptor to decide whether
    // the array is mixed and whether the model fits the series. With the old value still in place
    // it could replace the model being set here.
    m_descriptor = descriptor;
    if (descriptor)
    {
        SetLoudspeakerSeries(descriptor->parent());
        m_mixedSubArrayFilterMode = Trevalo::MixedSubArrayFilterModeNone;
        const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
        // The first cabinet's setting of switch 1 wins for the whole array; an empty array starts
        // with 0.
        const int switch1 = cabinets.isEmpty() ? 0 : cabinets.first()->GetSwitch(1);
        m_switches.insert(1, switch1);
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        {
            // Changing model, switches and stack makes the cabinet report acoustic changes.
            // Without disconnecting, the slot would mirror the array in the middle of the
            // conversion, while some cabinets still have the old model.
            disconnect(cabinet.data(), &Loudspeaker::AcousticChanged, this, &SubArray::OnLoudspeakerAcousticChanged);
            // Both answers depend on the model, so they have to be read before SetDescriptor
            // replaces it.
            const bool wasFixed = cabinet->HasFixedCabinetsPerSubArrayPosition();
            const bool hadAlternateMode = cabinet->HasAlternateDispersionMode();
            cabinet->SetDescriptor(descriptor, false, true);
            cabinet->SetSwitch(1, switch1);
            if (cabinet->HasFixedCabinetsPerSubArrayPosition())
            {
                // A model with a fixed stack height gets that height whatever the position held
                // before; Restack announces the cabinets that go.
                Restack(cabinet, cabinet->GetDefaultCabinetsPerSubArrayPosition(GetLoudspeakerSeries()));
                // In such a stack switch 2 is 1 on the base cabinet and 0 on those above it, so
                // the value differs inside one position and m_switches is left as it was.
                cabinet->SetSwitch(2, 1);
                for (const QSharedPointer<Loudspeaker>& child : cabinet->GetChildLoudspeakers())
                    child->SetSwitch(2, 0);
            }
            else if (wasFixed || (hadAlternateMode && !cabinet->HasAlternateDispersionMode()))
            {
                // Switch 2 meant something the new model does not have.
                cabinet->SetSwitch(2, 0);
                m_switches.insert(2, 0);
            }
            connect(cabinet.data(), &Loudspeaker::AcousticChanged, this, &SubArray::OnLoudspeakerAcousticChanged);
        }
    }
    // While a project is being read the cabinets are not complete yet, so the derived values are
    // left for later.
    if (!IsReading())
    {
        CalculateMechanics();
        CalculateMinimumDistancePhaseResponseTestPoint();
        UpdateGainReduction();
        CalculateLinkingObjects();
    }
    (void)ValidateAmplifiers(); // the findings are shown where amplifiers are edited
    MarkProjectChanged();
    // A model change inside one series is also announced through LoudspeakerSeriesChanged, so
    // listeners to that signal alone still refresh. When the series differs from before, nothing
    // is emitted by the condition that follows.
    emit PartsChanged();
    if (GetLoudspeakerSeries() == oldSeries)
        emit LoudspeakerSeriesChanged(oldSeries);
}

// An object that is not a series is treated as null and only clears the series. Otherwise the
// cabinets are fitted to the new series: a mixed array exchanges single cabinets, a uniform array
// exchanges its model as a whole.
void SubArray::SetLoudspeakerSeries(QObject* series)
{
    auto* seriesInterface = qobject_cast<LoudspeakerSeries_Interface*>(series);
    LoudspeakerListGroup_Abstract::SetLoudspeakerSeries(seriesInterface ? series : nullptr);
    if (!seriesInterface)
        return;
    // The test needs the new series to be in place already, since an array counts as mixed only
    // when it has a series.
    if (IsMixedSubArray())
    {
        QObject* fallback = seriesInterface->GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorSubArray);
        const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
        // The first cabinet decides the filter mode for all; it is written back to each cabinet in
        // the loop below, including those that just got another model.
        m_mixedSubArrayFilterMode =
            cabinets.isEmpty() ? Trevalo::MixedSubArrayFilterMode0 : cabinets.first()->GetMixedSubArrayFilterMode();
        // The check accepts any model of the series, while the replacement comes from the
        // SUB-array models. A cabinet whose model the new series still offers keeps it.
        const QList<QObject*> offered = seriesInterface->GetLoudspeakerDescriptors(Trevalo::DescriptorAll);
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        {
            if (!offered.contains(cabinet->GetDescriptor()))
                cabinet->SetDescriptor(fallback, false, true);
            cabinet->SetMixedSubArrayFilterMode(m_mixedSubArrayFilterMode);
        }
    }
    else if (m_descriptor && m_descriptor->parent() != series
        && !seriesInterface->GetLoudspeakerDescriptors(Trevalo::DescriptorSubArray).contains(m_descriptor))
    {
        // A cabinet the new series does not offer would be stored under that
        // series and could not be read back: the series' default replaces it.
        if (QObject* fallback = seriesInterface->GetDefaultLoudspeakerDescriptor(Trevalo::DescriptorSubArray))
            SetLoudspeakerDescriptor(fallback);
    }
    // The link mode returns to the series' default each time a valid series is set, including the
    // calls that come from SetLoudspeakerDescriptor. A stored link mode must therefore not be
    // followed by this setter, which is why the reads use the base setter.
    SetLinkMode(seriesInterface->GetDefaultLinkingMode());
}

bool SubArray::IsMixedSubArray() const
{
    // Both halves matter: a null descriptor alone also describes an array without any series,
    // which is not mixed.
    return GetLoudspeakerSeries() && !m_descriptor;
}

QString SubArray::GetValidFilename() const
{
    return ValidFilename();
}

// --- switches, mute, angles ----------------------------------------------

int SubArray::GetSwitch(int switchNumber) const
{
    // -1 tells an unknown switch apart from a switch that is set to 0.
    if (switchNumber != 1 && switchNumber != 2)
        return -1;
    return m_switches.value(switchNumber, 0);
}

// The array's value follows its cabinets: it is stored and announced only when at least one
// cabinet took the change. On an empty array the call therefore leaves the value as it was.
void SubArray::SetSwitch(int switchNumber, int value)
{
    // An unknown switch starts at 0, so a first request for 0 already counts as no change and ends
    // at the next test.
    if (!m_switches.contains(switchNumber))
        m_switches.insert(switchNumber, 0);
    if (m_switches.value(switchNumber) == value)
        return;
    bool changed = false;
    // The call stands left of the || on purpose: with changed in front, the cabinets after the
    // first change would be skipped.
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        changed = cabinet->SetSwitch(switchNumber, value) || changed;
    if (!changed)
        return;
    m_switches.insert(switchNumber, value);
    emit SwitchChanged(switchNumber, value);
}

bool SubArray::GetMute() const
{
    return m_mute;
}

// Stores the group's mute and sets the same value on each cabinet, overwriting mutes set on single
// cabinets. The sums pass no group mute, so the cabinets' own state is what counts there.
void SubArray::SetMute(bool mute)
{
    if (mute == m_mute)
        return;
    // While the cabinets follow, the application knows a group mute is
    // under way.
    const ApplicationExtended_Interface::OperatingState previous = m_application
        ? m_application->SetOperatingState(ApplicationExtended_Interface::OperatingStateMuting)
        : ApplicationExtended_Interface::OperatingStateIdle;
    m_mute = mute;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->SetMute(mute);
    // The earlier state is restored before MuteChanged goes out, so its listeners no longer see
    // the muting state. Restoring the value found, not Idle, keeps an enclosing operation intact.
    if (m_application)
        m_application->SetOperatingState(previous);
    MarkProjectChanged();
    emit MuteChanged(mute);
}

void SubArray::SetMixedSubArray(bool mixed)
{
    // Only true has an effect. An array stops being mixed when a model is chosen through
    // SetLoudspeakerDescriptor.
    if (mixed)
        SetLoudspeakerDescriptor(nullptr);
}

// Worked out from the cabinets at each call: one cabinet without the mode makes the answer false,
// and an empty array answers true.
bool SubArray::IsAlternateDispersionModeSupported() const
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    if (cabinets.isEmpty())
        return true;
    return std::all_of(cabinets.cbegin(), cabinets.cend(),
        [](const QSharedPointer<Loudspeaker>& cabinet) { return cabinet->HasAlternateDispersionMode(); });
}

void SubArray::SetAlternateDispersionModeSupported(bool supported)
{
    m_alternateDispersionModeSupported = supported;
}

// One cabinet whose model lacks the mode makes the answer false. Otherwise the last cabinet with a
// descriptor decides, so the result speaks for the array only while the cabinets share one value
// of switch 2.
bool SubArray::IsAlternateDispersionMixModeEnabled() const
{
    bool enabled = false;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        auto* descriptor = qobject_cast<LoudspeakerDescriptor_Interface*>(cabinet->GetDescriptor());
        if (!descriptor)
            continue;
        if (!descriptor->HasAlternateDispersionMode())
            return false;
        enabled = cabinet->GetSwitch(2) != 0;
    }
    return enabled;
}

QString SubArray::GetMixedModeAlternateDispersionModeDescription() const
{
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries());
    if (!series)
        return QString();
    // The first model of the series that has the mode supplies the text; later ones are not
    // compared with it.
    for (QObject* object : series->GetLoudspeakerDescriptors(Trevalo::DescriptorSubArray))
    {
        auto* descriptor = qobject_cast<LoudspeakerDescriptor_Interface*>(object);
        if (descriptor && descriptor->HasAlternateDispersionMode())
            return descriptor->GetSwitchDescription(2, Trevalo::MountingStacked);
    }
    return QString();
}

// Acts only when at least one cabinet lacks the alternate mode: switch 2 then goes to 0
// throughout, so that no cabinet stays in a mode its neighbours cannot follow.
void SubArray::AlignHCDMixedMode()
{
    if (IsAlternateDispersionModeSupported())
        return;
    bool changed = false;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        changed = cabinet->SetSwitch(2, 0) || changed;
    // Recorded even when no cabinet changed, so the array's value agrees with the cabinets; the
    // signal is sent only for a real change.
    m_switches.insert(2, 0);
    if (changed)
        emit SwitchChanged(2, 0);
}

void SubArray::SetDefaultCabinetsPerPosition()
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        // The slot stays disconnected while the stack is rebuilt, so a symmetric array is not
        // mirrored from a half-built position.
        disconnect(cabinet.data(), &Loudspeaker::AcousticChanged, this, &SubArray::OnLoudspeakerAcousticChanged);
        Restack(cabinet, cabinet->GetDefaultCabinetsPerSubArrayPosition(GetLoudspeakerSeries()));
        // Qt ignores the request when this connection already exists, so a repeated call cannot
        // make the slot run twice per change.
        connect(cabinet.data(), &Loudspeaker::AcousticChanged, this, &SubArray::OnLoudspeakerAcousticChanged,
            Qt::UniqueConnection);
    }
    emit PartsChanged();
}

// Brings positions whose model has a fixed stack height to that height and returns one message for
// each corrected position. With a stored height of 2 and a fixed height of 3, the position is
// restacked to 3 and reported; a position already at 3 is skipped. The list is empty when nothing
// was corrected.
QStringList SubArray::ApplyFixedStackHeights()
{
    QStringList corrected;
    const QList<QSharedPointer<Loudspeaker>> positions = GetLowermostLoudspeakers();
    for (int i = 0; i < positions.size(); ++i)
    {
        const QSharedPointer<Loudspeaker>& base = positions.at(i);
        if (!base || !base->HasFixedCabinetsPerSubArrayPosition())
            continue;
        const int stored = base->GetCabinetsPerSubArrayPosition();
        const int fixed = base->GetDefaultCabinetsPerSubArrayPosition(GetLoudspeakerSeries());
        if (stored == fixed)
            continue;
        Restack(base, fixed);
        // The height is read back because the cabinet may not have taken it; a position that kept
        // another height must not be reported as corrected.
        if (base->GetCabinetsPerSubArrayPosition() != fixed)
            continue;
        corrected.append(tr("Position %1 of the SUB array '%2' was stored with %3 cabinet(s) of the model '%4', "
                            "which always stands %5 to a position; it has %5 now.")
                             .arg(i + 1)
                             .arg(GetName())
                             .arg(stored)
                             .arg(base->GetName())
                             .arg(fixed));
    }
    return corrected;
}

void SubArray::Restack(const QSharedPointer<Loudspeaker>& base, int cabinetsPerPosition)
{
    // Top first, so that a view lets go of a cabinet before the one below.
    const QList<QSharedPointer<Loudspeaker>> stacked = base->GetChildLoudspeakers();
    // The stacked list does not contain the base, so entry level - 1 is the cabinet with level
    // cabinets below it. Going from 4 cabinets to 2, the levels 3 and 2 are announced and one
    // stacked cabinet stays. The lower limit of 1 keeps the base out, and when the stack grows the
    // loop does not run.
    for (int level = stacked.size(); level >= std::max(cabinetsPerPosition, 1); --level)
        emit LoudspeakerAboutToBeRemoved(stacked.at(level - 1));
    // The cabinets go only after their announcement, so listeners can still use them while they
    // let go.
    base->SetCabinetsPerSubArrayPosition(cabinetsPerPosition);
}

// Each name appears once, in the order of first use along the array; a mixed array can yield
// several.
QStringList SubArray::GetLoudspeakerSeriesNames() const
{
    QStringList names;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        auto* series = qobject_cast<LoudspeakerSeries_Interface*>(cabinet->GetLoudspeakerSeries());
        if (series && !names.contains(series->GetName()))
            names.append(series->GetName());
    }
    return names;
}

Trevalo::MixedSubArrayFilterMode SubArray::GetMixedSubArrayFilterMode() const
{
    return m_mixedSubArrayFilterMode;
}

void SubArray::SetMixedSubArrayFilterMode(Trevalo::MixedSubArrayFilterMode mode)
{
    if (mode == m_mixedSubArrayFilterMode)
        return;
    m_mixedSubArrayFilterMode = mode;
    bool changed = false;
    // As in SetSwitch, the call comes first so that no cabinet is left out once one has changed.
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        changed = cabinet->SetMixedSubArrayFilterMode(mode) || changed;
    // SwitchChanged is connected to AcousticChanged, so a new filter mode leads to a new SPL
    // calculation. The -1 is sent with the signal only and is not stored in m_switches.
    if (changed)
        emit SwitchChanged(1, -1);
}

double SubArray::GetVerticalAngle() const
{
    return m_verticalAngle;
}

// Compares exactly, without a threshold, so the smallest tilt is passed on. The cabinets are
// turned before the signal, because it leads through GeometryChanged to listeners that calculate
// from them.
void SubArray::SetVerticalAngle(double degrees)
{
    if (degrees == m_verticalAngle)
        return;
    m_verticalAngle = degrees;
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->SetVerticalAngle(degrees);
    emit VerticalAngleChanged(degrees);
}

// --- delays and sums -------------------------------------------------------

void SubArray::CalculateDelays()
{
    // The delays follow from where the cabinets stand now, so this has to run again after
    // positions or the dispersion angle change.
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    QVector<Point> mountingPoints;
    mountingPoints.reserve(cabinets.size());
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        mountingPoints.append(cabinet->GetMountingPoint());
    const QVector<double> delays = SourceGroupLayout::CalculateArcDelays(
        mountingPoints, m_nominalDispersionAngle, SpeedOfSound(), GetCentreLineY());
    // Delays come back in the order of the mounting points, which is that of the cabinets. The
    // loop is bounded by the result, so an empty result leaves the delays untouched.
    for (int i = 0; i < delays.size(); ++i)
        cabinets.at(i)->SetDelay(delays.at(i));
}

double SubArray::GetNominalDispersionAngle() const
{
    return m_nominalDispersionAngle;
}

// Stores the angle only; the cabinets keep their delays until CalculateDelays runs with the new
// value. NaN and changes below 0.001 degrees are ignored.
void SubArray::SetNominalDispersionAngle(double degrees)
{
    if (std::isnan(degrees) || std::abs(degrees - m_nominalDispersionAngle) < ValueResolution)
        return;
    m_nominalDispersionAngle = degrees;
    MarkProjectChanged();
    emit NominalDispersionAngleChanged(degrees);
}

// Clears level and delay of each cabinet; the relative delay of the whole array is kept apart as
// an offset and stays.
void SubArray::ResetLevelAndDelays()
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        cabinet->SetLevel(0.0);
        cabinet->SetDelay(0.0);
    }
}

double SubArray::GetRelativeDelay() const
{
    return m_relativeDelay;
}

void SubArray::SetRelativeDelay(double seconds)
{
    // NaN is sorted out first because std::clamp would let it through. A negative request becomes
    // 0, a too large one the maximum.
    const double delay = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, MaximumRelativeDelay);
    if (std::abs(delay - m_relativeDelay) < DelayResolution)
        return;
    m_relativeDelay = delay;
    // The offset is stored in the cabinets separately from the delay that CalculateDelays sets, so
    // neither overwrites the other.
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->SetDelayOffset(m_relativeDelay);
    MarkProjectChanged();
    emit DelayChanged(m_relativeDelay);
}

Point SubArray::GetPhaseResponseTestPoint() const
{
    return m_phaseResponseTestPoint;
}

// The point is limited to the application's bounds before it is compared, so moving further
// outside along the same edge is no change.
void SubArray::SetPhaseResponseTestPoint(const Point& point)
{
    const Point clamped = m_application ? m_application->ClipPointToBounds(point, 0.0) : point;
    if (!DiffersFrom(clamped, m_phaseResponseTestPoint))
        return;
    m_phaseResponseTestPoint = Point(clamped.x(), clamped.y(), clamped.z());
    // Done before the signal, so a listener that asks for the distance gets the one belonging to
    // the new point.
    CalculateMinimumDistancePhaseResponseTestPoint();
    emit PhaseResponseTestPointChanged(m_phaseResponseTestPoint);
}

double SubArray::GetMinimumDistancePhaseResponseTestPoint() const
{
    return m_minimumDistanceTestPoint;
}

// Finds the distance from the test point, dropped to height 0, to the nearest mounting point. For
// a test point at (10, 0, 1.7) and cabinets at (4, 0, 0) and (1, 0, 0) the distances are 6 and 9,
// so 6 is kept.
void SubArray::CalculateMinimumDistancePhaseResponseTestPoint()
{
    // The test point stands for a listener's feet: the SUBs are compared at
    // floor height.
    const Point floor(m_phaseResponseTestPoint.x(), m_phaseResponseTestPoint.y(), 0.0);
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    // An empty array reports 0. Otherwise the search starts at the largest double, which the first
    // cabinet replaces.
    double shortest = cabinets.isEmpty() ? 0.0 : std::numeric_limits<double>::max();
    for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
    {
        const Point mounting = cabinet->GetMountingPoint();
        shortest = std::min(shortest,
            std::sqrt(std::pow(mounting.x() - floor.x(), 2) + std::pow(mounting.y() - floor.y(), 2)
                + std::pow(mounting.z() - floor.z(), 2)));
    }
    if (std::abs(shortest - m_minimumDistanceTestPoint) < ValueResolution)
        return;
    m_minimumDistanceTestPoint = shortest;
    emit MinimumDistancePhaseResponseTestPointChanged(shortest);
}

double SubArray::GetDeltaT() const
{
    return m_deltaT;
}

void SubArray::SetDeltaT(double seconds)
{
    if (std::isnan(seconds) || std::abs(seconds - m_deltaT) < ValueResolution)
        return;
    m_deltaT = seconds;
    emit DeltaTChanged(seconds);
}

void SubArray::UpdateGainReduction()
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    // One reduced cabinet is enough to mark the whole group.
    const bool reduced = std::any_of(cabinets.cbegin(), cabinets.cend(),
        [](const QSharedPointer<Loudspeaker>& cabinet) { return cabinet->GetGainReduction(); });
    if (reduced == GetGainReduction())
        return;
    SetGainReduction(reduced);
    emit GainReductionChanged(reduced);
}

Complex SubArray::CalculateSpl(const Point& point, double frequency, double amplitude, bool complexResult,
    double timeOffset, bool includeMuted, bool withObstacles, bool inArrayPlane) const
{
    SourceGroupAcoustics::SplCalculationParameters parameters;
    parameters.point = Point(point.x(), point.y(), point.z());
    // The tilt is applied about the array's origin and not the venue's: the point is taken
    // relative to the origin, turned, and moved back. At a vertical angle of 0 the point stays
    // where it was.
    if (inArrayPlane)
    {
        // The diagrams work in the plane of the cabinets: follow the tilt.
        const Point origin = GetOrigin();
        Point relative(point.x() - origin.x(), point.y() - origin.y(), point.z() - origin.z());
        relative.RotateY(m_verticalAngle);
        parameters.point = Point(origin.x() + relative.x(), origin.y() + relative.y(), origin.z() + relative.z());
    }
    parameters.frequency = frequency;
    parameters.amplitude = amplitude;
    parameters.ignoreMute = includeMuted;
    parameters.considerObstacles = withObstacles;
    constexpr bool groupMuted = false; // each cabinet carries the array's mute
    return SourceGroupAcoustics::CalculateSpl(parameters, m_loudspeakers.Get(), groupMuted, complexResult, timeOffset);
}

void SubArray::CalculateSplAtPoints(const Point* points, int count, double frequency, double amplitude,
    bool complexResult, double timeOffset, bool includeMuted, bool withObstacles, Complex* out) const
{
    // A single frequency is treated as a list of one band, so both entry points share one
    // calculation.
    CalculateSplAtPointsAndFrequencies(
        points, count, &frequency, 1, amplitude, complexResult, timeOffset, includeMuted, withObstacles, out);
}

void SubArray::CalculateSplAtPointsAndFrequencies(const Point* points, int count, const double* frequencies,
    int bandCount, double amplitude, bool complexResult, double timeOffset, bool includeMuted, bool withObstacles,
    Complex* out) const
{
    // Point and frequency stay at their defaults here, because the points and bands are passed
    // beside the parameters.
    SourceGroupAcoustics::SplCalculationParameters parameters;
    parameters.amplitude = amplitude;
    parameters.ignoreMute = includeMuted;
    parameters.considerObstacles = withObstacles;
    constexpr bool groupMuted = false; // each cabinet carries the array's mute
    SourceGroupAcoustics::CalculateSplAtPointsAndFrequencies(parameters, points, count, frequencies, bandCount,
        m_loudspeakers.Get(), groupMuted, complexResult, timeOffset, out);
}

namespace
{
// Every 24th of an octave, the grid of the broadband sums.
const QVector<double>& BroadbandFrequencies()
{
    // Built at the first use and then shared. C++ guarantees that a local static is initialised
    // once even when several threads arrive together.
    static const QVector<double> frequencies = GetFrequencyVector(24);
    return frequencies;
}

SourceGroupAcoustics::SplCalculationParameters BroadbandParameters(
    const Point& point, double signal, double amplitude, bool includeMuted)
{
    SourceGroupAcoustics::SplCalculationParameters parameters;
    parameters.point = Point(point.x(), point.y(), point.z());
    // The frequency field carries the signal value for broadband sums, cut toward zero: 2.9
    // becomes 2.
    parameters.frequency = std::trunc(signal);
    parameters.amplitude = amplitude;
    parameters.ignoreMute = includeMuted;
    return parameters;
}
} // namespace

Complex SubArray::CalculateBroadbandSpl(
    const Point& point, double signal, double amplitude, int weighting, bool includeMuted) const
{
    constexpr bool groupMuted = false;
    return SourceGroupAcoustics::CalculateBroadbandSpl(BroadbandParameters(point, signal, amplitude, includeMuted),
        m_loudspeakers.Get(), groupMuted, BroadbandFrequencies(), weighting);
}

void SubArray::CalculateBroadbandSplAtPoints(const Point* points, int count, double signal, double amplitude,
    int weighting, bool includeMuted, double* out) const
{
    constexpr bool groupMuted = false;
    // The empty Point only fills the parameter set; the places to calculate come from the points
    // array.
    SourceGroupAcoustics::CalculateBroadbandSplAtPoints(BroadbandParameters(Point(), signal, amplitude, includeMuted),
        points, count, m_loudspeakers.Get(), groupMuted, BroadbandFrequencies(), weighting, out);
}

// --- recalculation -----------------------------------------------------------

double SubArray::SpeedOfSound() const
{
    const QSharedPointer<ProjectServiceProvider_Interface> services = GetProjectServiceProvider();
    const QSharedPointer<ProjectSettings> settings = services ? services->GetProjectSettings() : nullptr;
    return settings ? settings->GetSpeedOfSound() : DefaultSpeedOfSound;
}

// Requests the derived values anew. A positive delay starts the timer, and a further request
// starts it over, so only the last of a quick series is carried out. With 0 or less the work is
// done before the call returns. Nothing happens while a project is being read.
void SubArray::Calculate(int delayMs)
{
    if (IsReading())
        return;
    if (delayMs > 0)
        m_calculationTimer.start(delayMs);
    else
        OnCalculationTimerFinished();
}

void SubArray::OnLoudspeakerCabinetsPerSubArrayPositionChanged()
{
    // A changed stack height alters which cabinets can be linked and how the positions are
    // labelled.
    CalculateLinkingObjects();
    GenerateLoudspeakerPositionLabels();
}

void SubArray::OnRoomSettingsChanged()
{
    if (!IsReading())
        Calculate(RecalculationDelayMs);
}

void SubArray::OnCalculationTimerFinished()
{
    // Mechanics come first, as in SetLoudspeakerDescriptor and the XML read, so that distance,
    // gain reduction and links are taken from cabinets in their updated state.
    CalculateMechanics();
    CalculateMinimumDistancePhaseResponseTestPoint();
    UpdateGainReduction();
    CalculateLinkingObjects();
}

void SubArray::CalculateMechanics()
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->CalculateMechanics(Trevalo::MountingStacked);
    emit MechanicsChanged();
    const QSharedPointer<CommandLineManager> commandLine =
        m_application ? m_application->GetCommandLineManager() : nullptr;
    // With the command-line option set, the trace is rewritten at each calculation. A failure is
    // only logged, so it cannot disturb the calculation.
    if (commandLine && commandLine->GetTrace3dWireframe())
    {
        const Trevalo::ReturnData written = WriteTrace3dWireframe();
        if (written.IsError())
            Logging::Log(QStringLiteral("Warning"), written.message, __FILE__, __LINE__);
    }
}

QString SubArray::TraceDirectory()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Falls back to the temporary folder when the platform names no place for application data.
    return QDir(base.isEmpty() ? QDir::tempPath() : base).filePath(QStringLiteral("Traces"));
}

// A saved project gets its trace beside the project file, an unsaved one in the trace directory as
// "Untitled". For /shows/Hall.v2.abc the result is /shows/Hall.v2_3DWireframes_SUB array.txt,
// since only the last suffix is cut.
QString SubArray::GetTrace3dWireframePath() const
{
    const QString current = m_application ? m_application->GetCurrentFile() : QString();
    const QFileInfo project(current);
    const QString folder = current.isEmpty() ? TraceDirectory() : project.absolutePath();
    const QString name = current.isEmpty() ? QStringLiteral("Untitled") : project.completeBaseName();
    // Both arguments are replaced in one step, so a project name that contains "%2" is not filled
    // in by mistake.
    return QDir(folder).filePath(QStringLiteral("%1_3DWireframes_%2.txt").arg(name, QStringLiteral("SUB array")));
}

Trevalo::ReturnData SubArray::WriteTrace3dWireframe() const
{
    const QString path = GetTrace3dWireframePath();
    // Creates missing parent folders too and succeeds for a folder that already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Trevalo::ReturnData(
            Trevalo::ReturnDatabaseFileMissing, tr("The folder of the trace '%1' cannot be created.").arg(path));
    const QList<QSharedPointer<Loudspeaker>> positions = m_loudspeakers.Get();
    // Writes one line per vertex with six significant digits, so 12.3456789 appears as 12.3457.
    const auto writeVertices = [](QTextStream& stream, const Loudspeaker& cabinet) {
        for (const Point& vertex : cabinet.Get3dView())
        {
            stream << QStringLiteral("x=%1, y=%2, z=%3")
                          .arg(QString::number(vertex.x(), 'g', 6), QString::number(vertex.y(), 'g', 6),
                              QString::number(vertex.z(), 'g', 6))
                   << "\r\n";
        }
    };
    // Result for a file that could not be written. The writer itself returns 0, so a negative
    // result marks a failure.
    constexpr int WriteFailed = -8;
    const int result = AtomicTextFile::Write(
        path,
        [&](QTextStream& stream) {
            stream << GetName() << "\r\n";
            const int n = positions.size();
            for (int i = 0; i < n; ++i)
            {
                const QSharedPointer<Loudspeaker>& base = positions.at(i);
                stream << SourceGroupLayout::PositionLabel(i, n, tr("Ctr.")) << "\r\n";
                stream << base->GetName() << "\r\n";
                writeVertices(stream, *base);
                for (const QSharedPointer<Loudspeaker>& child : base->GetChildLoudspeakers())
                {
                    // Stacked cabinets are headed with the name of their base cabinet, followed by
                    // their own vertices.
                    stream << base->GetName() << "\r\n";
                    writeVertices(stream, *child);
                }
            }
            return 0;
        },
        WriteFailed);
    if (result < 0)
        return Trevalo::ReturnData(result, tr("The trace '%1' cannot be written.").arg(path));
    return Trevalo::ReturnData();
}

void SubArray::CalculateRiggingList()
{
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
    {
        // A cabinet whose stack was removed would otherwise keep pointing at a former neighbour.
        if (cabinet->GetChildLoudspeakers().isEmpty())
            cabinet->SetNextObject(nullptr);
        cabinet->CalculateRiggingList();
    }
}

void SubArray::OnLoudspeakerAcousticChanged()
{
    // A change on one side is carried over to the other before the gain reduction is checked, so
    // the check sees the mirrored cabinets too.
    if (m_symmetric)
        MakeSymmetric();
    UpdateGainReduction();
}

void SubArray::OnLoudspeakerDescriptorChanged()
{
    CheckLoudspeakersForBalloonData();
    // sender() is set only while the slot runs through a signal. Called directly, the method just
    // refreshes the balloon-data flags and emits its signal.
    auto* cabinet = qobject_cast<Loudspeaker*>(sender());
    if (cabinet && IsMixedSubArray())
    {
        ReadPossibleAmplifierTypesFromKvRemLib();
        // The new model brings its own default height; the lower limit of 1 keeps the base cabinet
        // when the model reports less.
        cabinet->SetCabinetsPerSubArrayPosition(
            std::max(1, cabinet->GetDefaultCabinetsPerSubArrayPosition(GetLoudspeakerSeries())));
        (void)cabinet->SetMixedSubArrayFilterMode(
            m_mixedSubArrayFilterMode); // a cabinet without filter mode keeps its switch
        // Comes after the model change because the new model may lack the alternate mode, which
        // then has to be switched off on the others too.
        AlignHCDMixedMode();
    }
    emit LoudspeakerDescriptorChanged();
}

void SubArray::OnLoudspeakerAmplifierChannelNeededByChildLoudspeaker(
    Loudspeaker* loudspeaker, Trevalo::DeviceModel deviceModel, Amplifier::DeviceInputMode inputType)
{
    emit AmplifierChannelNeededByLoudspeaker(loudspeaker, deviceModel, inputType);
    // Directly connected listeners have run by the time emit returns, so a channel they assigned
    // is in place when it is renamed.
    RenameAmplifierChannel(loudspeaker);
}

void SubArray::OnAmplifierChannelNeededByLoudspeaker(
    Loudspeaker* loudspeaker, Trevalo::DeviceModel deviceModel, Amplifier::DeviceInputMode inputType)
{
    emit AmplifierChannelNeededByLoudspeaker(loudspeaker, deviceModel, inputType);
}

void SubArray::OnLoudspeakerGeometryChanged()
{
    CalculateMechanics();
    CalculateMinimumDistancePhaseResponseTestPoint();
}

// --- storage -------------------------------------------------------------------

quint64 SubArray::Write(const QString& connectionName, bool exportMode) const
{
    // The base creates the group's rows; the columns below are updates of those rows and need them
    // to exist. Any step that fails makes the result 0.
    const quint64 id = SourceGroup_Abstract::Write(connectionName, exportMode);
    if (id == 0)
        return 0;
    // A mixed array has no model of its own and stores an empty BoxType, which Read turns back
    // into a null descriptor.
    auto* descriptor = qobject_cast<LoudspeakerDescriptor_Interface*>(m_descriptor);
    const QString boxType = descriptor ? descriptor->GetName() : QString();
    if (!UpdateOwnColumn(
            connectionName, QStringLiteral("SourceGroupsAdditionalData"), QStringLiteral("BoxType"), boxType)
        || !UpdateOwnColumn(connectionName, QStringLiteral("SourceGroupsAdditionalData"),
            QStringLiteral("NominalDispersionAngle"), m_nominalDispersionAngle))
        return 0;
    // The model holds seconds, the file milliseconds.
    constexpr double MillisecondsPerSecond = 1000.0;
    if (!UpdateOwnColumn(connectionName, QStringLiteral("SourceGroups"), QStringLiteral("RelativeDelay"),
            m_relativeDelay * MillisecondsPerSecond))
        return 0;
    return WriteStoredCabinets(connectionName, id) ? id : 0;
}

bool SubArray::Read(const QString& connectionName)
{
    QSqlQuery row;
    if (!ReadKindRow(connectionName, row))
        return false;
    // A file without a row for this group is no failure; the array's own fields stay as they were.
    if (!row.isValid())
        return true;
    constexpr double MillisecondsPerSecond = 1000.0;
    // The columns are addressed by position, so these numbers depend on the column order of the
    // base's selection and must change together with it.
    m_symmetric = row.value(15).toBool();
    m_nominalDispersionAngle = row.value(17).toDouble();
    // Milliseconds become seconds, 25 giving 0.025, and a negative stored value becomes 0.
    m_relativeDelay = std::max(row.value(27).toDouble() / MillisecondsPerSecond, 0.0);
    const QString boxType = row.value(14).toString();
    if (!GetLoudspeakerSeries())
    {
        // A NULL or "mixed" System names the mixed SUB-array series.
        QObject* mixed = PluginProvider::GetInstance()->GetPlugin(StoredSeriesName(row.value(3).toString()));
        // The base setter is used because this class's own one would exchange models and reset the
        // link mode that was just read.
        if (qobject_cast<LoudspeakerSeries_Interface*>(mixed))
            LoudspeakerListGroup_Abstract::SetLoudspeakerSeries(mixed);
    }
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries());
    m_descriptor = series && !boxType.isEmpty() ? series->GetLoudspeakerDescriptor(boxType) : nullptr;
    constexpr bool stackOnBase = true;
    // Rows that follow the first of a position are stacked on its base cabinet and do not open
    // positions of their own.
    if (!ReadStoredCabinets(connectionName, stackOnBase))
        return false;
    // The offset was read before the cabinets existed, so it is passed to them now.
    for (const QSharedPointer<Loudspeaker>& cabinet : m_loudspeakers.Get())
        cabinet->SetDelayOffset(m_relativeDelay);
    // Links are read last because they join cabinets, which must all be there. Only a negative
    // result counts as failure.
    if (ReadLoudspeakerLinks(connectionName) < 0)
        return false;
    // What follows from the positions read is known now, as after any
    // other change of them.
    TakeLayoutFromCabinets();
    CheckLoudspeakersForBalloonData();
    return true;
}

bool SubArray::Write(QDomElement& element) const
{
    if (!SourceGroup_Abstract::Write(element))
        return false;
    auto* series = qobject_cast<LoudspeakerSeries_Interface*>(GetLoudspeakerSeries());
    auto* descriptor = qobject_cast<LoudspeakerDescriptor_Interface*>(m_descriptor);
    element.setAttribute(QStringLiteral("Type"), series ? series->GetName() : QString());
    element.setAttribute(QStringLiteral("Mode"), descriptor ? descriptor->GetName() : QString());
    element.setAttribute(QStringLiteral("Symmetric"), m_symmetric ? 1 : 0);
    // Written in seconds, unlike the milliseconds of the database column. The shortest form is the
    // fewest digits that read back as the same double, so repeated saving does not shift the
    // value.
    element.setAttribute(
        QStringLiteral("Delay"), QString::number(m_relativeDelay, 'g', QLocale::FloatingPointShortest));
    element.setAttribute(QStringLiteral("NominalDispersionAngle"),
        QString::number(m_nominalDispersionAngle, 'g', QLocale::FloatingPointShortest));
    element.setAttribute(QStringLiteral("Mute"), m_mute ? QStringLiteral("1") : QStringLiteral("0"));
    // These frequencies belong to the project's view manager, not to the array; without a project
    // they are simply left out.
    if (const ViewManager* view = GetViewManager())
    {
        element.setAttribute(QStringLiteral("SPLMappingFrequency"),
            QString::number(view->GetMappingFrequencySubArray(), 'g', QLocale::FloatingPointShortest));
        const int slotCount = view->GetSubArrayPolarFrequencies().size();
        // Attribute names count from 1 and slots from 0: PolarFrequency1 holds slot 0.
        for (int n = 1; n <= slotCount; ++n)
            element.setAttribute(PolarFrequencyAttribute(n), view->GetSubArrayPolarFrequency(n - 1));
    }
    QDomElement testPoint = element.ownerDocument().createElement(QStringLiteral("TestPoint"));
    testPoint.setAttribute(
        QStringLiteral("x"), QString::number(m_phaseResponseTestPoint.x(), 'g', QLocale::FloatingPointShortest));
    testPoint.setAttribute(
        QStringLiteral("y"), QString::number(m_phaseResponseTestPoint.y(), 'g', QLocale::FloatingPointShortest));
    testPoint.setAttribute(
        QStringLiteral("z"), QString::number(m_phaseResponseTestPoint.z(), 'g', QLocale::FloatingPointShortest));
    element.appendChild(testPoint);
    WriteNameRemoteIdAndCabinets(element);
    return true;
}

QString SubArray::PolarFrequencyAttribute(int n)
{
    return QStringLiteral("PolarFrequency%1").arg(n);
}

ViewManager* SubArray::GetViewManager() const
{
    Project_Interface* project = GetProject();
    return project ? project->GetViewManager() : nullptr;
}

void SubArray::ReadViewSettings(const QDomElement& element) const
{
    ViewManager* view = GetViewManager();
    if (!view)
        return;
    // An element without them (an older file, another program's) leaves the
    // project's settings alone rather than setting a 0 Hz map.
    constexpr double none = 0.0;
    const double frequency =
        XmlNumber::Decimal(element, QStringLiteral("SPLMappingFrequency"), none, XmlNumber::Positive());
    if (frequency > none)
    {
        // The map frequency is set without signalling. The blocker ends with this block, so the
        // polar frequencies below are set with signals on.
        const QSignalBlocker quiet(view);
        view->SetMappingFrequencySubArray(frequency);
    }
    const int slotCount = view->GetSubArrayPolarFrequencies().size();
    for (int n = 1; n <= slotCount; ++n)
    {
        bool ok = false;
        // A missing or unreadable attribute leaves ok false, and its slot keeps the current value.
        const int index = element.attribute(PolarFrequencyAttribute(n)).toInt(&ok);
        if (ok)
            view->SetSubArrayPolarFrequency(n - 1, index);
    }
}

// Translates stored names into those the plug-ins are registered under; both reads use it. An
// empty name or "mixed" gives "Mixed SUB array", "Tourmaline" gives "SUBs", and "Jasper" passes
// unchanged. The comparison is case-sensitive.
QString SubArray::StoredSeriesName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String("mixed"))
        return QStringLiteral("Mixed SUB array");
    if (name == QLatin1String("Tourmaline"))
        return QStringLiteral("SUBs");
    return name;
}

// Replaces the array's state by that of an element; a null element changes nothing and counts as
// success. After the series check a failure can leave the array partly changed, so a caller who
// needs the old state has to keep it, as ImportFromFile does.
bool SubArray::Read(const QDomElement& element, bool fromOlderProject, int version)
{
    if (element.isNull())
        return true;
    // The series is checked before anything changes: cabinets of a series
    // that is not loaded cannot be read, and dropping them silently would
    // lose them, so such an element leaves the array as it was. An element
    // without cabinets is read without series.
    QObject* series =
        PluginProvider::GetInstance()->GetPlugin(StoredSeriesName(element.attribute(QStringLiteral("Type"))));
    if (!qobject_cast<LoudspeakerSeries_Interface*>(series))
    {
        series = nullptr;
        if (!element.firstChildElement(QStringLiteral("Box")).isNull())
        {
            SetReadFailureReason(tr("The series '%1' is not loaded.").arg(element.attribute(QStringLiteral("Type"))));
            return false;
        }
    }
    if (!SourceGroup_Abstract::Read(element, fromOlderProject, version))
        return false;
    m_descriptor = nullptr;
    m_deltaT = 0.0;
    m_minimumDistanceTestPoint = 0.0;
    // A missing attribute means symmetric; any value other than "1" means not symmetric.
    m_symmetric = element.attribute(QStringLiteral("Symmetric"), QStringLiteral("1")) == QLatin1String("1");
    m_relativeDelay = XmlNumber::Decimal(element, QStringLiteral("Delay"), 0.0, XmlNumber::Clamped(0.0));
    m_nominalDispersionAngle = XmlNumber::Decimal(element, QStringLiteral("NominalDispersionAngle"), 0.0);
    // Absent means not muted, and any value other than "0" means muted.
    m_mute = element.attribute(QStringLiteral("Mute"), QStringLiteral("0")) != QLatin1String("0");
    m_phaseResponseTestPoint = XmlNumber::Coordinates(element.firstChildElement(QStringLiteral("TestPoint")));
    // The base setter leaves models and the link mode just read from the element alone.
    LoudspeakerListGroup_Abstract::SetLoudspeakerSeries(series);
    if (!ReadCabinets(element, version, fromOlderProject, {}))
        return false;
    ReadViewSettings(element);
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    if (!cabinets.isEmpty())
    {
        m_descriptor = cabinets.last()->GetDescriptor();
        // Absent, or refused as the setter refuses it: the cabinets keep
        // what they read.
        const std::optional<int> perPosition = XmlNumber::OptionalInteger(
            element, QStringLiteral("CabinetsPerPosition"), 1, Loudspeaker::MaximumCabinetsPerSubArrayPosition);
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        {
            // One height in the element applies to all positions and overrides what the cabinets
            // read themselves.
            if (perPosition)
                cabinet->SetCabinetsPerSubArrayPosition(*perPosition);
            cabinet->SetDelayOffset(m_relativeDelay);
            cabinet->SetMute(m_mute);
        }
        const QSharedPointer<Loudspeaker>& first = cabinets.first();
        m_mixedSubArrayFilterMode = first->GetMixedSubArrayFilterMode();
        // Without "Mode" the first cabinet's model stands for the array. Write stores an empty
        // "Mode" for a mixed array, and that empty name is looked up as it is.
        const QString mode = element.attribute(QStringLiteral("Mode"), first->GetName());
        if (auto* seriesInterface = qobject_cast<LoudspeakerSeries_Interface*>(series))
            m_descriptor = seriesInterface->GetLoudspeakerDescriptor(mode);
        const int switch2 = first->GetSwitch(2);
        // A uniform array takes both switches from its first cabinet. A mixed one shares only the
        // filter mode and switch 2, since switch 1 can differ between its models.
        if (!IsMixedSubArray())
        {
            const int switch1 = first->GetSwitch(1);
            m_switches.insert(1, switch1);
            m_switches.insert(2, switch2);
            for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
            {
                cabinet->SetSwitch(1, switch1);
                cabinet->SetSwitch(2, switch2);
            }
        }
        else
        {
            for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
            {
                cabinet->SetMixedSubArrayFilterMode(m_mixedSubArrayFilterMode);
                cabinet->SetSwitch(2, switch2);
            }
        }
    }
    if (!IsReading())
    {
        CalculateMechanics();
        CalculateMinimumDistancePhaseResponseTestPoint();
        UpdateGainReduction();
        CalculateLinkingObjects();
    }
    // Needs the links between the cabinets, so it follows their calculation.
    SetChannelsForLinkedLoudspeakers();
    (void)ValidateAmplifiers(); // the findings are shown where amplifiers are edited
    CheckLoudspeakersForBalloonData();
    GenerateLoudspeakerPositionLabels();
    // Sent last, when cabinets, links and labels agree, so listeners can rebuild from a complete
    // array.
    emit Reset();
    return true;
}

// --- files -----------------------------------------------------------------------

QString SubArray::GetImportExportPath() const
{
    return ProposedImportExportPath(QStringLiteral("recentImportExportSubArrayDirectory"),
        ProjectFileKinds::DottedSuffix(ProjectFileKinds::Kind::SubArrayFile));
}

void SubArray::SetImportExportPath(const QString& directory)
{
    StoreImportExportDirectory(QStringLiteral("recentImportExportSubArrayDirectory"), directory);
}

bool SubArray::ExportToFile(const QString& path)
{
    return ExportDocumentToFile(
        path, QStringLiteral("recentImportExportSubArrayDirectory"), tr("SUB array '%1' exported successfully."));
}

bool SubArray::ImportFromFile(const QString& path)
{
    const ImportTexts texts{tr("Importing SUB array '%1'..."), tr("Failed to import SUB array '%1'."),
        tr("SUB array '%1' imported successfully.")};
    // A failed import must leave the array as it was: keep its element and
    // read it back when the file cannot be taken.
    QDomDocument keep;
    QDomElement before = keep.createElement(QStringLiteral("SubArray"));
    // When the array cannot be written there is nothing to go back to, and a failed import then
    // skips the restoring.
    const bool kept = Write(before);
    if (!ImportDocumentFromFile(path, QStringLiteral("recentImportExportSubArrayDirectory"), texts, 4, nullptr))
    {
        constexpr bool fromOlderProject = true;
        // The version is the highest one the import accepts.
        if (kept)
            (void)Read(before, fromOlderProject, 4); // the array's own element, known to be readable
        return false;
    }
    if (m_application)
        m_application->SetChanged(true);
    emit Reset();
    return true;
}

// Writes one record per cabinet of the own list, labelled with array number, array name, position
// counted from 1 and cabinet name. The counter goes up once per array and only on success; a null
// cabinet ends the export early with the counter unchanged.
int SubArray::ExportToEaseCoordinates(QTextStream& stream, int& counter)
{
    const QList<QSharedPointer<Loudspeaker>> cabinets = m_loudspeakers.Get();
    const QString number = EaseCoordinatesRecord::FormatNumber(counter);
    for (int i = 0; i < cabinets.size(); ++i)
    {
        const QSharedPointer<Loudspeaker>& cabinet = cabinets.at(i);
        if (!cabinet)
            return Trevalo::ReturnFailed;
        const QString label =
            QStringLiteral("%1_%2_%3_%4")
                .arg(number, GetName(), EaseCoordinatesRecord::FormatNumber(i + 1), cabinet->GetName());
        EaseCoordinatesRecord::ForCabinet(*cabinet, label, true).Write(stream);
    }
    ++counter;
    return Trevalo::ReturnSuccess;
}

// The own list holds only the base of each position, so the stacked cabinets have to come from
// GetAllLoudspeakers. All of them are given the same layer name.
void SubArray::ExportToDxf(QTextStream& stream)
{
    // Position by position, each base cabinet followed by its stack.
    for (const QSharedPointer<Loudspeaker>& cabinet : GetAllLoudspeakers(true, false))
        cabinet->ExportToDxf(stream, QStringLiteral("CabinetsSUBArray"), false);
}
