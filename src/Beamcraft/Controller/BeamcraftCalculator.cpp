/*
 * Leads a loudspeaker array from its geometry and settings to optimised results, in stages whose
 * steps run on a thread pool. Initialize() starts the first stage; when the last pending step of a
 * stage ends, OnFutureWatcherFinished() moves on to the next until the state is Initialized, and
 * Calculate() then starts the optimisation. Settings changed while steps run are queued and
 * applied once nothing is pending, so a running step does not see them change. The results and the
 * last message are guarded by m_resultMutex, and signals that concern them are emitted with that
 * lock released.
 */
#include "Beamcraft/Controller/BeamcraftCalculator.h"
#include "Utility/Data/CalculationPool.h"
#include "Utility/Data/PoolTasks.h"

#include "Beamcraft/Controller/BeamcraftKernels.h"
#include "Beamcraft/Controller/BeamcraftTracing.h"
#include "Beamcraft/Data/BeamcraftDataTrevalo.h"
#include "Application/Controller/CommandLineManager.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Devices/Data/FrequencyVector.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Venue/Controller/VenueGeometryQueries.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "platform/ThreadPriority.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QVersionNumber>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Beamcraft
{

namespace
{

// Scalar settings closer together than this count as equal, so rounding in a caller does not
// trigger a recalculation.
constexpr double DoubleTolerance = 0.001;

bool Differ(double a, double b)
{
    // Written as a negated comparison so that a NaN counts as different: any comparison with NaN
    // is false. 20.0 and 20.0005 are equal here, 20.0 and 20.002 are not.
    return !(std::abs(a - b) <= DoubleTolerance);
}

// Vectors differ in length or in any element; a NaN always differs.
bool Differ(const QVector<double>& a, const QVector<double>& b)
{
    if (a.size() != b.size())
        return true;
    // Elements are compared exactly, without the tolerance of the scalar overload, so a change of
    // 0.0005 counts.
    for (int i = 0; i < a.size(); ++i)
        if (!(a.at(i) == b.at(i)))
            return true;
    return false;
}

} // namespace

BeamcraftCalculator::BeamcraftCalculator(
    ApplicationExtended_Interface* application, const QSharedPointer<MainArrayController>& mainArray, QObject* parent)
    : QObject(parent), m_application(application), m_mainArray(mainArray)
{
    // Queued signal connections need the type registered by name before they can carry a state.
    qRegisterMetaType<Beamcraft::BeamcraftState>("Beamcraft::BeamcraftState");
    m_frequencies = GetFrequencyVector(24);
    // Milliseconds: far shorter than the GUI work between two stages, far
    // longer than a pause between two steps of a stage.
    constexpr int IdleThreadLifetime = 5;
    m_pool.setExpiryTimeout(IdleThreadLifetime);
}

BeamcraftCalculator::~BeamcraftCalculator()
{
    // Abort() ends by applying the deferred changes, which may start steps again; the wait below
    // covers those as well.
    Abort();
    // The last step's end may have been handled before its task ended;
    // Abort has nothing to wait for then.
    WaitForRunningSteps();
    // Nothing runs any more; the deferred changes die with the object.
    m_deferredChanges.clear();
}

// --- run control ------------------------------------------------------------------------------------

void BeamcraftCalculator::SetState(BeamcraftState state)
{
    if (state == m_state)
        return;
    // Stored before the signal, so that a slot calling GetState() already gets the new state.
    m_state = state;
    emit StateChanged(state);
}

BeamcraftState BeamcraftCalculator::GetState() const
{
    return m_state;
}

QSharedPointer<MainArrayController> BeamcraftCalculator::GetMainArray() const
{
    return m_mainArray;
}

ApplicationExtended_Interface* BeamcraftCalculator::GetApplication() const
{
    return m_application;
}

QString BeamcraftCalculator::GetLastMessage() const
{
    const std::lock_guard<std::mutex> lock(m_resultMutex);
    return m_lastMessage;
}

void BeamcraftCalculator::Report(const QString& message) const
{
    // The message is passed as an argument and not as the format, so percent signs in it are
    // printed as they are.
    qWarning("Beamcraft: %s", qPrintable(message));
}

void BeamcraftCalculator::StartStep(const std::function<void()>& step)
{
    // One task per step on the pool, its end heard without a watcher object
    // each: a stage of one step per frequency hands over hundreds of short
    // steps, whose watchers cost more to make than the air-absorption steps
    // themselves.
    ++m_pendingSteps;
    // Captured by value below. Abort() raises the member, so the end of a step started before an
    // abort can be told from that of a later one.
    const quint64 generation = m_stepGeneration;
    // The calculation pool's size is the number of threads the
    // application allows for such work.
    const int threads = CalculationPool().maxThreadCount();
    if (m_pool.maxThreadCount() != threads)
        m_pool.setMaxThreadCount(threads);
    // The steps whose ends were heard are done with the object.
    m_steps.erase(std::remove_if(m_steps.begin(), m_steps.end(),
                      [](const QFuture<void>& started) { return started.isFinished(); }),
        m_steps.end());
    // The step reads the project's air and opaque planes as they are now,
    // not as an open or an edit rewrites them meanwhile.
    const Project_Interface* project = m_application ? m_application->GetProject() : nullptr;
    const CalculationAir air = VenueGeometryQueries::CalculationAirOf(project);
    m_steps.append(RunOnPoolThen(
        m_pool,
        [step, air]() {
            ThreadPriority::RunAsCalculation();
            const CalculationAirScope scope(air);
            step();
        },
        this,
        [this, generation]() {
            // An end that arrives after an abort must not count down the steps of a newer stage: a
            // step started in generation 4 is ignored once the member is 5.
            if (generation == m_stepGeneration)
                OnFutureWatcherFinished();
        }));
}

bool BeamcraftCalculator::IsStepRunning() const
{
    // Counts the ends not yet handled. A step whose work is done still counts as running until
    // OnFutureWatcherFinished() has heard of it.
    return m_pendingSteps > 0;
}

bool BeamcraftCalculator::IsSettled() const
{
    return !IsStepRunning() && m_deferredChanges.isEmpty();
}

// Queues the change and returns true while steps are pending; the caller must then return without
// touching anything. The setters pass a call to themselves with their arguments captured by value,
// so the replayed call repeats its checks against the values of that moment.
bool BeamcraftCalculator::DeferWhileRunning(const std::function<void()>& change)
{
    if (!IsStepRunning())
        return false;
    m_deferredChanges.append(change);
    return true;
}

void BeamcraftCalculator::ApplyDeferredChanges()
{
    // A change may start steps again; the later ones then queue themselves
    // anew, in their order.
    const QList<std::function<void()>> changes = m_deferredChanges;
    // Cleared before the loop, because a change that has to wait again appends itself to this
    // list; clearing it afterwards would lose that change.
    m_deferredChanges.clear();
    for (const std::function<void()>& change : changes)
        change();
}

bool BeamcraftCalculator::Aborted() const
{
    // Relaxed order is enough: the flag merely asks a step to stop early, and Abort() waits for
    // the steps before it goes on.
    return m_abortRequested.load(std::memory_order_relaxed);
}

// The position in this list is the channel index that the result rows and
// GetOptimizationChannels() use. Without a main array the list is empty.
QList<QSharedPointer<Loudspeaker>> BeamcraftCalculator::Cabinets() const
{
    return m_mainArray ? m_mainArray->GetLoudspeakers(/*withPartner=*/false, /*withLinked=*/true)
                       : QList<QSharedPointer<Loudspeaker>>();
}

void BeamcraftCalculator::Initialize()
{
    // Stops and waits for the steps of an earlier run before the data they work on is cleared
    // below.
    Abort();
    if (m_application)
    {
        m_application->SetWaitCursor();
        m_application->UpdateProgressMessage(tr("Initializing Beamcraft..."));
    }
    InitializeUniversalSpectralDesire();
    SetState(BeamcraftState::Initializing);
    // Held until the function returns, thus also across StartStep(): a step that takes m_mutex
    // gets it only once the data here is complete.
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_listeningPlanes.clear();
    // Out of sight until the tensor stage reuses its storage.
    if (!m_splTensor.isEmpty())
        m_previousSplTensor = std::move(m_splTensor);
    // Makes the tensor empty whatever the move left in it. If it was empty already,
    // m_previousSplTensor keeps the storage it has.
    m_splTensor.clear();
    m_spatialDesire.clear();
    m_spectralDesire.clear();
    m_intrinsicSpl.clear();
    m_spatialWeighting.clear();
    if (m_mainArray)
        m_listeningPlanes = m_mainArray->GetIntersectingListeningPlanesSorted(/*validOnly=*/true);
    StartStep([this]() { InitializeListeningPoints(); });
    if (m_application)
        m_application->UnsetWaitCursor();
}

void BeamcraftCalculator::InitializeSpatialDesire()
{
    if (IsStepRunning())
        return;
    // The state tells OnFutureWatcherFinished() that this single step leads straight back to
    // Initialized, with no further stage.
    SetState(BeamcraftState::InitializingSpatialDesire);
    StartStep([this]() { CalculateSpatialDesire(); });
}

void BeamcraftCalculator::Calculate()
{
    // The optimisation needs a finished initialisation. A call in any other state, also while a
    // run is going on, is ignored without a message.
    if (m_state != BeamcraftState::Initialized && m_state != BeamcraftState::Calculated)
        return;
    {
        // The message of the last run is dropped and the new run gets its own copy of the results,
        // both under one lock, so that a getter cannot come between them.
        const std::lock_guard<std::mutex> lock(m_resultMutex);
        m_lastMessage.clear();
        m_run = m_results;
    }
    // The run writes the reduced tensor through these rows; they are taken
    // here so that no copy a getter handed out is detached in the pool.
    const int c = m_splTensorReducedAirAbsorption.value(0).size();
    // A flat table with one row pointer per frequency k and channel i at k * c + i: with c = 4, k
    // = 2 and i = 1 that is entry 9. The channel count comes from the first frequency; where a
    // later one has fewer channels, its entries stay null. An empty tensor gives c = 0 and an
    // empty table. Calling data() detaches shared rows here, and the pointers hold only until a
    // row is reallocated.
    m_reducedRows.assign(std::size_t(m_splTensorReducedAirAbsorption.size()) * c, nullptr);
    for (int k = 0; k < m_splTensorReducedAirAbsorption.size(); ++k)
        for (int i = 0; i < c && i < m_splTensorReducedAirAbsorption.at(k).size(); ++i)
            m_reducedRows[std::size_t(k) * c + i] = m_splTensorReducedAirAbsorption[k][i].data();
    SetState(BeamcraftState::Calculating);
    StartStep([this]() { Optimize(); });
}

// Blocks until the steps started so far have ended. With nothing pending it returns at once,
// without a state change and without applying deferred changes.
void BeamcraftCalculator::Abort()
{
    if (m_pendingSteps == 0)
        return;
    SetState(BeamcraftState::Aborting);
    m_abortRequested.store(true);
    WaitForRunningSteps();
    // The ends of the steps waited for may still arrive. The new generation makes them count for
    // nothing, which is why the pending count is reset by hand.
    ++m_stepGeneration;
    m_pendingSteps = 0;
    SetState(BeamcraftState::Aborted);
    // Reset before the deferred changes are applied, since a step they start would otherwise find
    // the abort and stop at once.
    m_abortRequested.store(false);
    ApplyDeferredChanges();
}

void BeamcraftCalculator::WaitForRunningSteps()
{
    // Every step runs, those not started yet too: a step that finds the
    // abort still clears what it would have written, and one cancelled
    // before it began left the values of the run before the abort.
    for (const QFuture<void>& step : qAsConst(m_steps))
        Await(step);
    m_steps.clear();
}

// Runs at the end of each step and moves the stages on. While steps are pending it only reports
// progress; the last end of a stage selects what follows by the state the stage was started in.
void BeamcraftCalculator::OnFutureWatcherFinished()
{
    // A stage without steps calls this once itself, with none pending.
    if (m_pendingSteps > 0)
        --m_pendingSteps;
    const int frequencyCount = m_frequencies.size();
    if (m_pendingSteps > 0)
    {
        // These two stages have one step per frequency, so the steps done follow from those
        // pending: with 200 frequencies and 150 pending, 50 are done.
        const int done = frequencyCount - m_pendingSteps;
        if (m_state == BeamcraftState::InitializingTensor)
            emit ProgressChanged(done, 0, frequencyCount, tr("Initializing..."));
        else if (m_state == BeamcraftState::InitializingAirAbsorption)
            emit ProgressChanged(done, 0, frequencyCount, tr("Initializing air absorption..."));
        return;
    }
    switch (m_state)
    {
    case BeamcraftState::Initializing:
        InitializeTensor();
        InitializeLevelReductionPlanes();
        break;
    // With the tensor complete, the values derived from it are computed here in sequence. The
    // deviation comes after the spatial desire, the same order as in SettingFollowUp().
    case BeamcraftState::InitializingTensor:
        CalculateSpatialWeighting();
        CalculateIntrinsicSpl();
        CalculateSpatialDesire();
        CalculateDeviation();
        CalculateSpectralDesire();
        CalculateDefaultSpatialDesire();
        SetState(BeamcraftState::Initialized);
        emit ProgressChanged(0, 0, 1, tr("Initialized"));
        break;
    // A change of the air leaves the spatial and spectral desire as they are; the weighting, the
    // intrinsic level and the deviation are computed anew.
    case BeamcraftState::InitializingAirAbsorption:
        CalculateSpatialWeighting();
        CalculateIntrinsicSpl();
        CalculateDeviation();
        SetState(BeamcraftState::Initialized);
        emit ProgressChanged(0, 0, 1, tr("Initialized"));
        break;
    case BeamcraftState::InitializingSpatialDesire:
        SetState(BeamcraftState::Initialized);
        emit ProgressChanged(0, 0, 1, tr("Initialized"));
        break;
    case BeamcraftState::Calculating:
        // Set before the trace is written, so the trace is taken from a calculator that already
        // reports Calculated.
        SetState(BeamcraftState::Calculated);
        WriteTraceFile();
        break;
    default:
        break;
    }
    // A case above may have started the next stage. The changes then wait on until a stage ends
    // with nothing after it.
    if (!IsStepRunning())
        ApplyDeferredChanges();
}

// Empties the six fields that a BeamcraftDataTrevalo record carries, the same ones
// SetBeamcraftData() fills. The others, such as the delays and the global EQ, are kept.
void BeamcraftCalculator::ClearResultData()
{
    if (DeferWhileRunning([this]() { ClearResultData(); }))
        return;
    {
        const std::lock_guard<std::mutex> lock(m_resultMutex);
        m_results.filterResponses.clear();
        m_results.firCoeffs.clear();
        m_results.peq.clear();
        m_results.hfTrimPeq.clear();
        m_results.gains.clear();
        m_results.loudspeakerToListenerDistances.clear();
    }
    // Emitted after the lock is released: std::mutex is not recursive, so a directly connected
    // slot that calls a result getter would deadlock under it.
    emit ResultDataCleared();
}

void BeamcraftCalculator::Invalidate()
{
    {
        const std::lock_guard<std::mutex> lock(m_resultMutex);
        // IsValid() judges by the filter responses alone, so clearing them is enough to make the
        // results invalid while the other fields stay readable.
        m_results.filterResponses.clear();
    }
    emit ValidChanged(false);
}

// Valid means at least one row of filter responses and none of them empty: with three cabinets,
// one empty row makes the whole set invalid.
bool BeamcraftCalculator::IsValid() const
{
    const std::lock_guard<std::mutex> lock(m_resultMutex);
    if (m_results.filterResponses.isEmpty())
        return false;
    for (const QVector<Complex>& row : m_results.filterResponses)
        if (row.isEmpty())
            return false;
    return true;
}

// --- settings ------------------------------------------------------------------------------------------

double BeamcraftCalculator::GetTemperature() const
{
    return m_air.temperature;
}

// Shared by temperature and humidity, with the field chosen by a member pointer. A change of no
// more than DoubleTolerance is dropped before anything is queued or invalidated.
void BeamcraftCalculator::SetAirValue(double Air::*field, double value)
{
    if (!Differ(value, m_air.*field))
        return;
    if (DeferWhileRunning([this, field, value]() { SetAirValue(field, value); }))
        return;
    m_air.*field = value;
    Invalidate();
    // Before the first initialisation there is no tensor: the tensor step
    // takes the value when it runs.
    if (m_state != BeamcraftState::None)
        InitializeAirAbsorption();
}

void BeamcraftCalculator::SetTemperature(double kelvin)
{
    SetAirValue(&Air::temperature, kelvin);
}

double BeamcraftCalculator::GetHumidity() const
{
    return m_air.humidity;
}

void BeamcraftCalculator::SetHumidity(double percent)
{
    SetAirValue(&Air::humidity, percent);
}

double BeamcraftCalculator::GetPowerGlory() const
{
    return m_powerGlory;
}

void BeamcraftCalculator::SetPowerGlory(double value)
{
    if (!Differ(value, m_powerGlory))
        return;
    if (DeferWhileRunning([this, value]() { SetPowerGlory(value); }))
        return;
    m_powerGlory = value;
    // Falls by 10 per unit from a base of -2: a value of 0 gives -2, 0.5 gives -7 and 1 gives -12.
    // It is set first so that the recalculation below finds the new offset. SetPlaneType() and
    // SetBeamcraftSlotSettings() use the same formula.
    m_reflectingOffset = -10.0 * value - 2.0;
    CalculateSpatialDesire();
    emit PowerGloryChanged(value);
    Invalidate();
}

double BeamcraftCalculator::GetAbsorptionLimit() const
{
    const std::lock_guard<std::mutex> lock(m_resultMutex);
    return m_results.absorptionLimit;
}

PlaneType BeamcraftCalculator::GetPlaneType(quint64 id) const
{
    // A plane whose type was not set counts as a listening plane.
    return m_planeTypes.value(id, PlaneTypeListening);
}

void BeamcraftCalculator::SetPlaneType(quint64 id, PlaneType type)
{
    if (DeferWhileRunning([this, id, type]() { SetPlaneType(id, type); }))
        return;
    m_planeTypes.insert(id, type);
    InitializeLevelReductionPlanes();
    m_reflectingOffset = -10.0 * m_powerGlory - 2.0;
    SettingFollowUp();
}

double BeamcraftCalculator::GetPlaneOffset(quint64 id) const
{
    const PlaneType type = GetPlaneType(id);
    // Planes of these types report no offset, but a stored one stays in m_planeOffsets and shows
    // again once the plane gets another type.
    if (type == PlaneTypeReflecting || type == PlaneTypeLevelAvoidance)
        return 0.0;
    return m_planeOffsets.value(id, 0.0);
}

void BeamcraftCalculator::SetPlaneOffset(quint64 id, double offset)
{
    if (DeferWhileRunning([this, id, offset]() { SetPlaneOffset(id, offset); }))
        return;
    m_planeOffsets.insert(id, offset);
    SettingFollowUp();
}

int BeamcraftCalculator::GetPlaneCount(int type) const
{
    // Counts the entries of m_planeTypes, with -1 for all of them. A plane without an entry is not
    // counted, although GetPlaneType() reports it as listening.
    if (type == -1)
        return m_planeTypes.size();
    int count = 0;
    for (PlaneType value : m_planeTypes)
        if (int(value) == type)
            ++count;
    return count;
}

// The common end of the target setters. Invalidate() comes last, so that a slot of ValidChanged
// already finds the recalculated values.
void BeamcraftCalculator::SettingFollowUp()
{
    CalculateSpatialDesire();
    CalculateDeviation();
    Invalidate();
}

double BeamcraftCalculator::GetLevelDrop(int n) const
{
    return m_levelDrops.value(n, 0.0);
}

QVector<double> BeamcraftCalculator::GetLevelDrops() const
{
    return m_levelDrops;
}

// Sets one entry of a target vector chosen by a member pointer. The index is checked against
// count, the entries the setting has, and against the actual size, because SetTargetVector()
// stores vectors of any length. For the zone bounds, with a count of 2, an index of 2 is ignored.
// A deferred call checks again, as the vector may have been replaced by then.
void BeamcraftCalculator::SetTargetEntry(QVector<double> BeamcraftCalculator::*setting, int n, int count, double value)
{
    QVector<double>& values = this->*setting;
    if (n < 0 || n >= count || n >= values.size() || !Differ(value, values.at(n)))
        return;
    if (DeferWhileRunning([this, setting, n, count, value]() { SetTargetEntry(setting, n, count, value); }))
        return;
    values[n] = value;
    SettingFollowUp();
}

// Compares exactly, unlike SetTargetEntry(), so the smallest change in any element or in the
// length leads to a recalculation.
void BeamcraftCalculator::SetTargetVector(QVector<double> BeamcraftCalculator::*setting, const QVector<double>& values)
{
    if (!Differ(values, this->*setting))
        return;
    if (DeferWhileRunning([this, setting, values]() { SetTargetVector(setting, values); }))
        return;
    this->*setting = values;
    SettingFollowUp();
}

void BeamcraftCalculator::SetLevelDrop(int n, double value)
{
    SetTargetEntry(&BeamcraftCalculator::m_levelDrops, n, 3, value);
}

void BeamcraftCalculator::SetLevelDrops(const QVector<double>& values)
{
    SetTargetVector(&BeamcraftCalculator::m_levelDrops, values);
}

double BeamcraftCalculator::GetLevelDropZoneBound(int n) const
{
    return m_levelDropZoneBounds.value(n, 0.0);
}

QVector<double> BeamcraftCalculator::GetLevelDropZoneBounds() const
{
    return m_levelDropZoneBounds;
}

void BeamcraftCalculator::SetLevelDropZoneBound(int n, double value)
{
    SetTargetEntry(&BeamcraftCalculator::m_levelDropZoneBounds, n, 2, value);
}

void BeamcraftCalculator::SetLevelDropZoneBounds(const QVector<double>& values)
{
    SetTargetVector(&BeamcraftCalculator::m_levelDropZoneBounds, values);
}

double BeamcraftCalculator::GetDefaultLevelDropZoneBound(int n) const
{
    if (n == 0)
        return m_defaultLevelDropZoneBound0;
    if (n == 1)
        return m_defaultLevelDropZoneBound1;
    return 0.0;
}

void BeamcraftCalculator::ApplyDefaultLevelDropZoneBounds()
{
    // Two exact zeros stand for bounds not set. If either differs from zero, as in {0, 12}, both
    // are left alone.
    if (GetLevelDropZoneBound(0) != 0.0 || GetLevelDropZoneBound(1) != 0.0)
        return;
    if (DeferWhileRunning([this]() { ApplyDefaultLevelDropZoneBounds(); }))
        return;
    m_levelDropZoneBounds = {m_defaultLevelDropZoneBound0, m_defaultLevelDropZoneBound1};
    CalculateSpatialDesire();
    CalculateDeviation();
}

bool BeamcraftCalculator::HasReflectingPlane() const
{
    // Answers from the computed desire and not from m_planeTypes, so it reflects what the
    // calculation found.
    return !m_reflectingDesire.isEmpty();
}

bool BeamcraftCalculator::HasLevelAvoidancePlane() const
{
    return !m_levelAvoidanceDesire.isEmpty();
}

// --- getters ------------------------------------------------------------------------------------------

QVector<double> BeamcraftCalculator::GetFrequencies() const
{
    return m_frequencies;
}

QList<QSharedPointer<ListeningPlane>> BeamcraftCalculator::GetListeningPlanes() const
{
    return m_listeningPlanes;
}

QList<Point> BeamcraftCalculator::GetListeningPoints() const
{
    return m_listeningPoints;
}

QList<Point> BeamcraftCalculator::GetListeningPoints(const QSharedPointer<ListeningPlane>& plane) const
{
    QList<Point> points;
    // The two lists run in parallel: entry i of m_pointPlanes is the plane that point i lies on. A
    // null plane gives an empty list.
    for (int i = 0; i < m_listeningPoints.size() && i < m_pointPlanes.size(); ++i)
        if (plane && m_pointPlanes.at(i) == plane.data())
            points.append(m_listeningPoints.at(i));
    return points;
}

QList<ListeningPlane*> BeamcraftCalculator::GetPointMap() const
{
    return m_pointPlanes;
}

QVector<QVector<QVector<Complex>>> BeamcraftCalculator::GetSplTensor() const
{
    return m_splTensor;
}

QVector<QVector<QVector<Complex>>> BeamcraftCalculator::GetSplTensorReducedAirAbsorption() const
{
    return m_splTensorReducedAirAbsorption;
}

QVector<QVector<QVector<double>>> BeamcraftCalculator::GetAirApsorptionTensor() const
{
    return m_airAbsorptionTensor;
}

QVector<PlaneType> BeamcraftCalculator::GetLevelReductionMap() const
{
    return m_levelReductionMap;
}

QVector<double> BeamcraftCalculator::GetSpectralDesire() const
{
    return m_spectralDesire;
}

QVector<double> BeamcraftCalculator::GetSpatialWeighting() const
{
    return m_spatialWeighting;
}

QVector<double> BeamcraftCalculator::GetIntrinsicSpl() const
{
    return m_intrinsicSpl;
}

double BeamcraftCalculator::GetDeviation() const
{
    return m_deviation;
}

double BeamcraftCalculator::GetMaxListeningDistance() const
{
    return m_maxListeningDistance;
}

// Makes a getter that copies one field of m_results under the lock, so the caller can use the copy
// while a run goes on. A type with a comma in its template arguments would be split by the
// preprocessor and needs an alias.
#define BEAMCRAFT_RESULT_GETTER(type, getter, field)                                                                   \
    type BeamcraftCalculator::getter() const                                                                           \
    {                                                                                                                  \
        const std::lock_guard<std::mutex> lock(m_resultMutex);                                                         \
        return m_results.field;                                                                                        \
    }

BEAMCRAFT_RESULT_GETTER(QVector<QVector<double>>, GetOptimizationConstants, optimizationConstants)
BEAMCRAFT_RESULT_GETTER(QVector<double>, GetGlobalEQ, globalEq)
BEAMCRAFT_RESULT_GETTER(QVector<QVector<Complex>>, GetFir, fir)
BEAMCRAFT_RESULT_GETTER(QVector<QVector<Complex>>, GetFirGeq, firGeq)
BEAMCRAFT_RESULT_GETTER(QVector<QVector<Complex>>, GetFilterResponses, filterResponses)
BEAMCRAFT_RESULT_GETTER(QVector<QVector<double>>, GetFirCoeffs, firCoeffs)
BEAMCRAFT_RESULT_GETTER(QVector<QVector<double>>, GetPeq, peq)
BEAMCRAFT_RESULT_GETTER(QVector<double>, GetGains, gains)
BEAMCRAFT_RESULT_GETTER(QVector<double>, GetDelays, delays)
BEAMCRAFT_RESULT_GETTER(QVector<QVector<QVector<double>>>, GetHfTrimPeq, hfTrimPeq)
BEAMCRAFT_RESULT_GETTER(QList<unsigned short>, GetLoudspeakerToListenerDistances, loudspeakerToListenerDistances)
#undef BEAMCRAFT_RESULT_GETTER

QVector<double> BeamcraftCalculator::GetHfTrimValues() const
{
    return m_hfTrimValues;
}

// Adds up the complex contributions of all cabinets at one listening point, per frequency, and
// turns the magnitude of the sum into decibels. The tensor is indexed by frequency, cabinet and
// point. Phases count, so cabinets can cancel each other.
QVector<double> BeamcraftCalculator::CalculateFrequencyResponse(int pointIndex, bool applyFilters) const
{
    QVector<double> levels(m_frequencies.size(), 0.0);
    // Copied once, so that all frequencies use the same set of responses even if the results
    // change meanwhile.
    const QVector<QVector<Complex>> responses = GetFilterResponses();
    for (int f = 0; f < m_splTensor.size() && f < levels.size(); ++f)
    {
        Complex sum;
        const QVector<QVector<Complex>>& slice = m_splTensor.at(f);
        for (int c = 0; c < slice.size(); ++c)
        {
            if (pointIndex < 0 || pointIndex >= slice.at(c).size())
                continue;
            // The absorption is in decibels and is taken off as an amplitude factor: 20 dB divides
            // the term by 10.
            Complex term =
                slice.at(c).at(pointIndex) / std::pow(10.0, m_airAbsorptionTensor.at(f).at(c).at(pointIndex) / 20.0);
            // A cabinet without a response at this frequency is multiplied by a default Complex(),
            // so it is not counted as if it were unfiltered.
            if (applyFilters)
                term *= c < responses.size() && f < responses.at(c).size() ? responses.at(c).at(f) : Complex();
            sum += term;
        }
        levels[f] = 20.0 * std::log10(sum.abs());
    }
    return smooth(levels, 2);
}

// Returns the distance to the listening point closest in elevation to the cabinet's axis, which
// need not be the nearest point: of one 3 degrees off at 40 m and one 10 degrees off at 8 m, the
// first is chosen and the result is 40. Without a cabinet or points it is 0.
double BeamcraftCalculator::CalculateDistanceToListener(const QSharedPointer<Loudspeaker>& cabinet) const
{
    if (!cabinet || m_listeningPoints.isEmpty())
        return 0.0;
    const Point centre = cabinet->GetCenterOfAudio();
    // Above the 180 degrees that the elevation can reach, so the first point replaces it.
    double best = 360.0;
    Point chosen = m_listeningPoints.first();
    for (const Point& point : m_listeningPoints)
    {
        Point v = point - centre;
        // Turns the vector into the cabinet's frame, undoing the horizontal angle first and the
        // vertical one second; rotations do not commute, so the order matters.
        v.RotateZ(-cabinet->GetHorizontalAngle());
        v.RotateY(-cabinet->GetVerticalAngle());
        const double elevation = std::abs(std::atan2(v.z(), v.x())) * 180.0 / M_PI;
        // On a tie the earlier point in the list stays chosen.
        if (elevation < best)
        {
            best = elevation;
            chosen = point;
        }
    }
    return (chosen - centre).Length();
}

// --- transfer ----------------------------------------------------------------------------------------

void BeamcraftCalculator::FillBeamcraftSlotSettings(BeamcraftSlotSettings* slot) const
{
    if (!slot)
        return;
    slot->SetLevelDropZoneBounds(m_levelDropZoneBounds);
    slot->SetHumidity(m_air.humidity);
    slot->SetPlaneOffsets(m_planeOffsets);
    slot->SetPowerGlory(m_powerGlory);
    slot->SetLevelDrops(m_levelDrops);
    slot->SetTemperature(m_air.temperature);
    slot->SetPlaneTypes(m_planeTypes);
    // Only the empty flag follows IsValid(); the slot's other flags are read back and kept.
    BeamcraftSlotFlags flags = slot->GetFlags();
    if (IsValid())
        flags &= ~BeamcraftSlotFlags(SlotFlagEmpty);
    else
        flags |= SlotFlagEmpty;
    slot->SetFlags(flags);
}

void BeamcraftCalculator::SetBeamcraftSlotSettings(BeamcraftSlotSettings* slot)
{
    if (!slot)
        return;
    // Everything is read from the slot now, because the change may be applied later, when the slot
    // could have been altered or deleted.
    const QVector<double> bounds = slot->GetLevelDropZoneBounds();
    const double humidity = slot->GetHumidity();
    const QHash<quint64, double> offsets = slot->GetPlaneOffsets();
    const double powerGlory = slot->GetPowerGlory();
    const QVector<double> drops = slot->GetLevelDrops();
    const double temperature = slot->GetTemperature();
    const QHash<quint64, PlaneType> types = slot->GetPlaneTypes();
    // Writes the members directly and not through the setters, which would each recalculate; the
    // follow-up work then runs once for the whole set.
    const auto apply = [=]() {
        m_levelDropZoneBounds = bounds;
        m_air.humidity = humidity;
        m_planeOffsets = offsets;
        m_powerGlory = powerGlory;
        m_levelDrops = drops;
        m_air.temperature = temperature;
        m_planeTypes = types;
        if (m_state != BeamcraftState::None)
            InitializeAirAbsorption();
        InitializeLevelReductionPlanes();
        m_reflectingOffset = -10.0 * m_powerGlory - 2.0;
        CalculateSpatialDesire();
        CalculateDeviation();
    };
    if (DeferWhileRunning(apply))
        return;
    apply();
}

void BeamcraftCalculator::FillBeamcraftData(BeamcraftDataTrevalo& record, int cabinetIndex, unsigned int wayCount) const
{
    // Held for the whole record, so its values come from one result. Do not call a result getter
    // in here: it takes the same lock and would deadlock.
    const std::lock_guard<std::mutex> lock(m_resultMutex);
    const Results& r = m_results;
    record.SetSpeakerWayCount(wayCount);
    // All ways get the values of their cabinet. An index without results yields empty defaults
    // through value().
    for (unsigned w = 0; w < wayCount; ++w)
    {
        record.SetFirCoeffs(r.firCoeffs.value(cabinetIndex), w);
        record.SetPEQCoeffs(r.peq.value(cabinetIndex), w);
        record.SetFirGeqResampled(r.filterResponses.value(cabinetIndex), w);
        record.SetGain(r.gains.value(cabinetIndex), w);
        // Version 8 before the values that exist from it on.
        record.SetBlobVersion(QVersionNumber(8, 0));
        record.SetHfTrimPeqCoeffs(r.hfTrimPeq.value(cabinetIndex), w);
    }
    record.SetDistanceToListener(r.loudspeakerToListenerDistances.value(cabinetIndex, 0));
    record.SetHumidity(float(m_air.humidity));
    record.SetTemperature(float(m_air.temperature));
    record.SetPowerGlory(float(m_powerGlory));
    // Set here as well because with a way count of 0 the loop above does not run.
    record.SetBlobVersion(QVersionNumber(8, 0));
}

// Builds one record per cabinet, matching result rows and cabinets by index and stopping at the
// shorter of the two. The records are allocated here and not kept, so the caller has to delete
// them.
QVector<BeamcraftDataTrevalo*> BeamcraftCalculator::GetBeamcraftData() const
{
    QVector<BeamcraftDataTrevalo*> records;
    const int n = GetFilterResponses().size();
    const QList<QSharedPointer<Loudspeaker>> cabinets = Cabinets();
    for (int i = 0; i < n && i < cabinets.size(); ++i)
    {
        auto* record = new BeamcraftDataTrevalo();
        // A cabinet without source points still gets one way, so that its record holds values.
        const unsigned ways = unsigned(std::max(1, int(cabinets.at(i)->GetSourcePoints().size())));
        FillBeamcraftData(*record, i, ways);
        // Negative ids become 0 before the conversion; -1 would otherwise turn into the largest
        // unsigned value.
        record->SetSpeakerId(unsigned(std::max(cabinets.at(i)->GetSpeakerId(), 0)));
        records.append(record);
    }
    return records;
}

void BeamcraftCalculator::SetBeamcraftData(const QVector<BeamcraftDataTrevalo*>& records)
{
    Results loaded;
    for (const BeamcraftDataTrevalo* record : records)
    {
        if (!record)
            continue;
        // Reading way 0 is enough, because FillBeamcraftData() writes the same values to each way.
        // The copies make the deferred change independent of the records, which may be gone when
        // it runs.
        loaded.firCoeffs.append(record->GetFirCoeffs(0));
        loaded.peq.append(record->GetPeqCoeffs(0));
        loaded.filterResponses.append(record->GetFirGeqResampled(0));
        loaded.hfTrimPeq.append(record->GetHfTrimPeqCoeffs(0));
        loaded.gains.append(record->GetGain(0));
        loaded.loudspeakerToListenerDistances.append(record->GetDistanceToListener());
    }
    const auto apply = [this, loaded]() {
        {
            const std::lock_guard<std::mutex> lock(m_resultMutex);
            m_results.filterResponses.clear();
            m_results.firCoeffs.clear();
            m_results.peq.clear();
            m_results.hfTrimPeq.clear();
            m_results.gains.clear();
            m_results.loudspeakerToListenerDistances.clear();
        }
        // The lock is released for the signal and taken again afterwards, so that a slot may call
        // the getters and finds the results empty.
        emit ResultDataCleared();
        const std::lock_guard<std::mutex> lock(m_resultMutex);
        m_results.firCoeffs = loaded.firCoeffs;
        m_results.peq = loaded.peq;
        m_results.filterResponses = loaded.filterResponses;
        m_results.hfTrimPeq = loaded.hfTrimPeq;
        m_results.gains = loaded.gains;
        m_results.loudspeakerToListenerDistances = loaded.loudspeakerToListenerDistances;
    };
    if (DeferWhileRunning(apply))
        return;
    apply();
}

// --- kernels -------------------------------------------------------------------------------------------

QVector<double> BeamcraftCalculator::CalculateTukeyWindow(double alpha, int n)
{
    return TukeyWindow(alpha, n);
}

QVector<double> BeamcraftCalculator::LinearInterpolation(
    const QVector<double>& x, const QVector<double>& y, const QVector<double>& xi)
{
    return Interpolate(x, y, xi);
}

QVector<double> BeamcraftCalculator::UnwrapPhase(QVector<double> phase)
{
    return Unwrap(std::move(phase));
}

QVector<Complex> BeamcraftCalculator::Dft(const QVector<Complex>& x)
{
    return DirectDft(x);
}

QVector<Complex> BeamcraftCalculator::Idft(const QVector<Complex>& X) const
{
    // The callback lets a long transform notice an abort while it runs.
    return DirectIdft(X, [this]() { return Aborted(); });
}

CostFunction BeamcraftCalculator::Bind(Functor func, const QMap<QString, QVariant>& params)
{
    // The parameters are captured by reference, so the returned function must not outlive them.
    // DfpMin() and LineSearch() use it only as an argument within their own call.
    return [this, func, &params](const QVector<double>& x, int parts, double& value) {
        return (this->*func)(x, params, FunctorControlFlags(parts), value);
    };
}

void BeamcraftCalculator::DfpMin(QVector<double>& p, Functor func, const QMap<QString, QVariant>& params, double gtol)
{
    Beamcraft::DfpMin(p, Bind(func, params), gtol, [this]() { return Aborted(); });
}

void BeamcraftCalculator::LineSearch(const QVector<double>& xold, double fold, const QVector<double>& g,
    QVector<double>& p, QVector<double>& x, double& f, double stpmax, bool& check, Functor func,
    const QMap<QString, QVariant>& params)
{
    Beamcraft::LineSearch(xold, fold, g, p, x, f, stpmax, check, Bind(func, params));
}

QVector<double> BeamcraftCalculator::PeqFitObjectiveFunctor(
    const QVector<double>& x, const QMap<QString, QVariant>& params, FunctorControlFlags flags, double& value)
{
    // The values arrive under the keys "data" and "f". A missing key gives an empty vector, not an
    // error.
    return PeqFitCost(x, params.value(QStringLiteral("data")).value<QVector<double>>(),
        params.value(QStringLiteral("f")).value<QVector<double>>(), int(flags), value);
}

// Returns positions in Cabinets(), not speaker ids: of three cabinets with the middle one not
// optimising this frequency, the result is {0, 2}. An index outside the frequencies gives an empty
// list.
QVector<int> BeamcraftCalculator::GetOptimizationChannels(int n) const
{
    QVector<int> channels;
    if (n < 0 || n >= m_frequencies.size())
        return channels;
    const QList<QSharedPointer<Loudspeaker>> cabinets = Cabinets();
    for (int i = 0; i < cabinets.size(); ++i)
        if (cabinets.at(i)->IsOptimizingFrequency(m_frequencies.at(n)))
            channels.append(i);
    return channels;
}

// --- trace ---------------------------------------------------------------------------------------------

void BeamcraftCalculator::WriteTraceFile() const
{
    const QSharedPointer<CommandLineManager> commandLine =
        m_application ? m_application->GetCommandLineManager() : QSharedPointer<CommandLineManager>();
    // Tracing has to be asked for on the command line; without that, or without a main array to
    // name the path, nothing is written.
    if (!commandLine || !commandLine->GetTraceBeamcraft() || !m_mainArray)
        return;
    // Beside the project file, or in the traces folder of the user's data
    // while the project has none; never at the root of the file system.
    const QString path = m_mainArray->GetTraceFilePath(QStringLiteral("%1/%2_Beamcraft_%3.dat"));
    // An empty string means success. A failure is only reported as a warning, so the finished
    // calculation keeps its state and results.
    const QString failure = Tracing::WriteBeamcraftTrace(path, *this);
    if (!failure.isEmpty())
        Report(failure);
}

} // namespace Beamcraft
