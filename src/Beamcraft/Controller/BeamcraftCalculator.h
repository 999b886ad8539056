#pragma once

#include "Beamcraft/Controller/BeamcraftMinimiser.h"
#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Utility/Data/Complex.h"
#include "Utility/Data/Point.h"

#include <QFlags>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QThreadPool>
#include <QVariant>
#include <QVector>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

class ApplicationExtended_Interface;
class ListeningPlane;
class Loudspeaker;
class MainArrayController;
class Tracing;

namespace Beamcraft
{

class BeamcraftDataTrevalo;

// The 512 taps (48 kHz, unnormalised) that realise target (one value per
// frequency, ascending) with a bulk delay of 256 samples: the target is
// resampled onto a 4096-point spectrum and windowed by a Tukey window.
QVector<double> DesignFir(const QVector<double>& frequencies, const QVector<Complex>& target);
// The response of the taps at the frequencies with the bulk delay taken out.
QVector<Complex> FirResponse(const QVector<double>& coefficients, const QVector<double>& frequencies);
// Above index h: a value of magnitude at most 1 is held to the top, a
// larger one is held once more and then faded to 1 + 0i.
void FadeOutAbove(QVector<Complex>& row, int h);
// Every upward step of limitDb or more between neighbours (levels taken
// before any change) takes the lower neighbour's magnitude with its own
// phase.
void FlattenUpwardSteps(QVector<Complex>& row, double limitDb);

enum class BeamcraftState : int
{
    None = 0,
    Initializing = 1,
    InitializingTensor = 2,
    InitializingAirAbsorption = 3,
    InitializingSpatialDesire = 4,
    Initialized = 5,
    Calculating = 6,
    Calculated = 7,
    Aborting = 8,
    Aborted = 9
};

// One array-filter optimisation of one main array: listening points,
// propagation tensors [frequency][cabinet][point], spatial and spectral
// targets, and the per-cabinet FIR, PEQ, gain, delay and HF-trim results.
// The work runs as a chain of steps on the calculator's own thread pool
// (as many threads as the calculation pool allows), each step's end advancing
// the chain in the GUI thread. Levels in dB, gains linear, frequencies in
// Hz, distances in metres, temperature in kelvin, humidity in percent.
//
// Every setter is called in the GUI thread. While a pool step runs, a
// setter does not touch the data the step reads: its change is queued and
// applied, in order, once the last running step has been handled.
class BeamcraftCalculator : public QObject
{
    Q_OBJECT

public:
    enum FunctorControlFlag
    {
        CalculateValue = CostValue,
        CalculateGradient = CostGradient
    };
    Q_DECLARE_FLAGS(FunctorControlFlags, FunctorControlFlag)
    using Functor = QVector<double> (BeamcraftCalculator::*)(
        const QVector<double>&, const QMap<QString, QVariant>&, FunctorControlFlags, double&);

    static constexpr int FirTapCount = 512;
    static constexpr int PeqStageCount = 5;
    static constexpr int HfTrimStageCount = 3;

    BeamcraftCalculator(ApplicationExtended_Interface* application,
        const QSharedPointer<MainArrayController>& mainArray, QObject* parent = nullptr);
    // Aborts the running steps and waits for them first.
    ~BeamcraftCalculator() override;

    // --- run control (GUI thread) --------------------------------------------
    // The run control is virtual so that a stand-in can replay a run's
    // reports in a set order (the dialog's tests); nothing else derives.
    virtual void Initialize();
    void InitializeSpatialDesire();
    // Only in Initialized or Calculated.
    virtual void Calculate();
    // Stops the running steps and blocks until they have returned.
    virtual void Abort();
    void ClearResultData();
    void Invalidate();
    virtual bool IsValid() const;
    // No step runs and no change waits for one: the settings the calculator
    // reports (and its dialog shows) are the ones it holds.
    bool IsSettled() const;
    virtual BeamcraftState GetState() const;
    QSharedPointer<MainArrayController> GetMainArray() const;
    ApplicationExtended_Interface* GetApplication() const;
    // Why the last run was refused or made no finite result; empty after a
    // run that ended in "Done".
    QString GetLastMessage() const;
    // The pool the steps run on, as many threads as the calculation pool
    // allows at a step's start: for a look from outside (a test that holds
    // its threads so that a stage's steps wait in its queue).
    QThreadPool& GetStepPool() { return m_pool; }

    // --- geometry and tensors ------------------------------------------------
    QVector<double> GetFrequencies() const;
    QList<QSharedPointer<ListeningPlane>> GetListeningPlanes() const;
    QList<Point> GetListeningPoints() const;
    QList<Point> GetListeningPoints(const QSharedPointer<ListeningPlane>& plane) const;
    QList<ListeningPlane*> GetPointMap() const;
    QVector<QVector<QVector<Complex>>> GetSplTensor() const;
    QVector<QVector<QVector<Complex>>> GetSplTensorReducedAirAbsorption() const;
    QVector<QVector<QVector<double>>> GetAirApsorptionTensor() const;
    QVector<PlaneType> GetLevelReductionMap() const;

    // --- settings ------------------------------------------------------------
    double GetTemperature() const;
    void SetTemperature(double kelvin);
    double GetHumidity() const;
    void SetHumidity(double percent);
    double GetPowerGlory() const;
    void SetPowerGlory(double value);
    double GetAbsorptionLimit() const;
    PlaneType GetPlaneType(quint64 id) const;
    void SetPlaneType(quint64 id, PlaneType type);
    // 0 for reflecting and level-avoidance planes.
    double GetPlaneOffset(quint64 id) const;
    void SetPlaneOffset(quint64 id, double offset);
    // -1 as type counts every entry.
    int GetPlaneCount(int type) const;
    double GetLevelDrop(int n) const;
    QVector<double> GetLevelDrops() const;
    void SetLevelDrop(int n, double value);
    void SetLevelDrops(const QVector<double>& values);
    double GetLevelDropZoneBound(int n) const;
    QVector<double> GetLevelDropZoneBounds() const;
    void SetLevelDropZoneBound(int n, double value);
    void SetLevelDropZoneBounds(const QVector<double>& values);
    double GetDefaultLevelDropZoneBound(int n) const;
    void ApplyDefaultLevelDropZoneBounds();
    bool HasReflectingPlane() const;
    bool HasLevelAvoidancePlane() const;

    // --- targets -------------------------------------------------------------
    // Null plane: every point's target; otherwise the plane's points' targets.
    QVector<double> GetSpatialDesire(ListeningPlane* plane = nullptr) const;
    // A reflecting plane: its own reflecting targets in point order.
    QVector<double> GetSpatialDesireInReductionMode(ListeningPlane* plane) const;
    QVector<double> GetSpectralDesire() const;
    QVector<double> GetSpatialWeighting() const;
    QVector<double> GetIntrinsicSpl() const;
    double GetDeviation() const;
    double GetMaxListeningDistance() const;

    // --- results -------------------------------------------------------------
    QVector<QVector<double>> GetOptimizationConstants() const;
    QVector<double> GetGlobalEQ() const;
    QVector<QVector<Complex>> GetFir() const;
    QVector<QVector<Complex>> GetFirGeq() const;
    QVector<QVector<Complex>> GetFilterResponses() const;
    QVector<QVector<double>> GetFirCoeffs() const;
    QVector<QVector<double>> GetPeq() const;
    QVector<double> GetGains() const;
    QVector<double> GetDelays() const;
    QVector<double> GetHfTrimValues() const;
    QVector<QVector<QVector<double>>> GetHfTrimPeq() const;
    QList<unsigned short> GetLoudspeakerToListenerDistances() const;

    // dB per optimisation frequency at one listening point, smoothed.
    QVector<double> CalculateFrequencyResponse(int pointIndex, bool applyFilters) const;
    // Metres to the listening point nearest to the cabinet's axis; 0 for a
    // null cabinet or without listening points.
    double CalculateDistanceToListener(const QSharedPointer<Loudspeaker>& cabinet) const;

    // --- transfer ------------------------------------------------------------
    void FillBeamcraftSlotSettings(BeamcraftSlotSettings* slot) const;
    virtual void SetBeamcraftSlotSettings(BeamcraftSlotSettings* slot);
    void FillBeamcraftData(BeamcraftDataTrevalo& record, int cabinetIndex, unsigned int wayCount) const;
    // One record per cabinet (parentless); empty without valid results.
    QVector<BeamcraftDataTrevalo*> GetBeamcraftData() const;
    void SetBeamcraftData(const QVector<BeamcraftDataTrevalo*>& records);

    // --- kernels and minimiser -----------------------------------------------
    static QVector<double> CalculateTukeyWindow(double alpha, int n);
    static QVector<double> LinearInterpolation(
        const QVector<double>& x, const QVector<double>& y, const QVector<double>& xi);
    static QVector<double> UnwrapPhase(QVector<double> phase);
    static QVector<Complex> Dft(const QVector<Complex>& x);
    // Stops early, the rest zero, once an abort is requested.
    QVector<Complex> Idft(const QVector<Complex>& X) const;
    void DfpMin(QVector<double>& p, Functor func, const QMap<QString, QVariant>& params, double gtol);
    void LineSearch(const QVector<double>& xold, double fold, const QVector<double>& g, QVector<double>& p,
        QVector<double>& x, double& f, double stpmax, bool& check, Functor func, const QMap<QString, QVariant>& params);
    QVector<double> PeqFitObjectiveFunctor(
        const QVector<double>& x, const QMap<QString, QVariant>& params, FunctorControlFlags flags, double& value);
    QVector<double> ObjectiveFunctor(
        const QVector<double>& x, const QMap<QString, QVariant>& params, FunctorControlFlags flags, double& value);
    QVector<int> GetOptimizationChannels(int n) const;
    QVector<bool> GetOptimizingFrequencies() const;

signals:
    void StateChanged(Beamcraft::BeamcraftState state);
    void ProgressChanged(int value, int minimum, int maximum, const QString& text);
    void TensorChanged();
    void SpatialDesireChanged();
    void SpectralDesireChanged();
    void DeviationChanged(double deviation);
    void ValidChanged(bool valid);
    void ResultDataCleared();
    void PowerGloryChanged(double value);
    // A run that was refused or whose result was not finite, or a target
    // that had to fall back; the text names the cause.
    void MessageReported(const QString& message);

private slots:
    // One pool step has ended; after the last of a stage the chain goes on.
    void OnFutureWatcherFinished();

private:
    // The results of a run. The run fills its own copy in its pool thread
    // and publishes it at its end, so getters never see a half-written
    // container and never race the run.
    struct Results
    {
        QVector<QVector<Complex>> fir;
        QVector<QVector<Complex>> firGeq;
        QVector<QVector<Complex>> peqResponses;
        QVector<QVector<Complex>> firTargets;
        QVector<QVector<Complex>> filterResponses;
        QVector<QVector<double>> firCoeffs;
        QVector<QVector<double>> peq;
        QVector<double> gains;
        QVector<double> delays;
        QVector<QVector<QVector<double>>> hfTrimPeq;
        QVector<double> globalEq;
        QVector<QVector<double>> optimizationConstants;
        QVector<double> reflectingTargetOffsets;
        QVector<double> levelAvoidanceTargetOffsets;
        QList<unsigned short> loudspeakerToListenerDistances;
        double absorptionLimit = 15.0;
    };

    // Environment values as one copy, handed to the air-absorption tasks.
    struct Air
    {
        double temperature = 0.0;
        double humidity = 0.0;
    };

    void SetState(BeamcraftState state);
    // Temperature or humidity: stores, invalidates and recomputes the air
    // absorption (queued while a step runs).
    void SetAirValue(double Air::*field, double value);
    void StartStep(const std::function<void()>& step);
    bool IsStepRunning() const;
    // Blocks until no pool step touches the object any more, including the
    // tails of steps whose ends were already handled.
    void WaitForRunningSteps();
    // Queues the change while a pool step runs; true when it was queued.
    bool DeferWhileRunning(const std::function<void()>& change);
    void ApplyDeferredChanges();
    void SettingFollowUp();
    // One entry (n below count) or the whole vector of a target setting,
    // then the follow-up.
    void SetTargetEntry(QVector<double> BeamcraftCalculator::*setting, int n, int count, double value);
    void SetTargetVector(QVector<double> BeamcraftCalculator::*setting, const QVector<double>& values);
    void Report(const QString& message) const;
    QList<QSharedPointer<Loudspeaker>> Cabinets() const;

    // Listening points and tensors.
    void InitializeListeningPoints();
    void InitializeTensor();
    void InitializeHiddenTensor();
    void InitializeFrequency(int f);
    void InitializeAirAbsorption();
    void InitializeAirAbsorptionAt(int f, Air air);

    // Targets.
    double PointX(const Point& point) const;
    void InitializeLevelReductionPlanes();
    void CalculateSpatialDesire();
    void CalculateSpatialDesireReductionZones();
    void CalculateDefaultSpatialDesire();
    void CalculateSpatialWeighting();
    void CalculateIntrinsicSpl();
    void CalculateDeviation();
    void InitializeUniversalSpectralDesire();
    void CalculateSpectralDesire();
    double CalculateSpectralDesire(int f) const;

    // The run, in its pool thread, on m_run.
    void Optimize();
    QString CheckRunInputs() const;
    void InitializeFilters();
    void InitializeOptimizationConstants();
    void InitializeReducedAirAbsorption();
    void CalculateLoudspeakerToListenerDistances();
    void CalculateGlobalEQ();
    void CalculateFir_Geq();
    void FadeOutFir_Geq();
    void FlattenFir_Geq();
    bool OptimizeGlobalEQ();
    void CalculateHfTrim();
    QString CheckResultsFinite() const;
    // Publishes the working copy; without valid results with the failure,
    // which an abort leaves empty.
    void PublishRun(bool valid, const QString& failure);
    void WriteTraceFile() const;
    bool Aborted() const;
    CostFunction Bind(Functor func, const QMap<QString, QVariant>& params);

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<MainArrayController> m_mainArray;
    BeamcraftState m_state = BeamcraftState::None;
    // Pool steps: the tasks started and not yet seen ended, and the count
    // started and not yet handed to OnFutureWatcherFinished. An abort
    // waits for the tasks and renews the generation, so that the ends of
    // the steps it waited for are no longer counted.
    QVector<QFuture<void>> m_steps;
    int m_pendingSteps = 0;
    quint64 m_stepGeneration = 0;
    std::atomic<bool> m_abortRequested{false};
    std::mutex m_mutex;
    QList<std::function<void()>> m_deferredChanges;
    QString m_lastMessage;

    QVector<double> m_frequencies;
    QList<QSharedPointer<ListeningPlane>> m_listeningPlanes;
    QList<Point> m_listeningPoints;
    QList<ListeningPlane*> m_pointPlanes;
    QVector<QVector<bool>> m_hiddenTensor;
    QVector<QVector<QVector<Complex>>> m_splTensor;
    QVector<QVector<QVector<double>>> m_airAbsorptionTensor;
    QVector<QVector<QVector<Complex>>> m_splTensorReducedAirAbsorption;
    // The propagation tensor of the previous chain, kept from Initialize to
    // the tensor stage so that its storage serves the new one.
    QVector<QVector<QVector<Complex>>> m_previousSplTensor;
    // The rows of the tensors as the steps write them, [f * C + c]: taken by
    // each tensor step for its own frequency, and by the air-absorption
    // start in the GUI thread, so that no step detaches a shared container.
    std::vector<Complex*> m_splRows;
    std::vector<double*> m_airRows;
    // The slices of the tensors, [f], taken in the GUI thread: a tensor
    // step shapes the slices of its own frequency, so that rows are freed,
    // allocated or kept (an unchanged shape) in parallel.
    std::vector<QVector<QVector<Complex>>*> m_splSlices;
    std::vector<QVector<QVector<double>>*> m_airSlices;
    std::vector<QVector<QVector<Complex>>*> m_reducedSlices;
    // [P] zeros: the reduced tensor's rows share it until a run fills them.
    QVector<Complex> m_zeroRow;
    std::vector<Complex*> m_reducedRows;
    // The cabinets, points and amplitude factor as the tensor steps read
    // them.
    QList<QSharedPointer<Loudspeaker>> m_tensorCabinets;
    QVector<Point> m_tensorPoints;
    // [C][P]: metres from each cabinet's centre of audio to each point.
    QVector<QVector<double>> m_pathLengths;
    double m_amplitude = 1.0;

    Air m_air;
    double m_powerGlory = 0.0;
    double m_reflectingOffset = 0.0;
    QVector<double> m_levelDrops{0.0, -3.0, -3.0};
    QVector<double> m_levelDropZoneBounds{0.0, 0.0};
    double m_defaultLevelDropZoneBound0 = 0.0;
    double m_defaultLevelDropZoneBound1 = 0.0;
    QHash<quint64, PlaneType> m_planeTypes;
    QHash<quint64, double> m_planeOffsets;

    QVector<double> m_spatialDesire;
    double m_maxListeningDistance = 0.0;
    QVector<int> m_listeningPointIndices;
    QVector<int> m_reflectingPointIndices;
    QVector<int> m_levelAvoidancePointIndices;
    QVector<PlaneType> m_levelReductionMap;
    QVector<double> m_listeningDesire;
    QVector<double> m_reflectingDesire;
    QVector<double> m_levelAvoidanceDesire;
    QVector<double> m_spatialWeighting;
    QVector<double> m_intrinsicSpl;
    double m_deviation = 0.0;
    QVector<double> m_universalSpectralDesire;
    QVector<double> m_spectralDesire;

    QVector<double> m_hfTrimValues{0.1, 0.2};
    mutable std::mutex m_resultMutex;
    Results m_results;
    // The run's working copy; touched only by the run's pool thread while
    // the state is Calculating.
    Results m_run;
    QVector<int> m_runPointTypes;
    QString m_runFailure;

    // Last, so that it is the first to go: its threads have let go of
    // everything else by then. Its threads end soon after a stage, so that
    // each stage starts threads of its own: a new thread is placed on the
    // idlest core, while a sleeping one is woken where it slept, which on a
    // busy machine piles the stage's threads onto a few cores.
    QThreadPool m_pool;
};

} // namespace Beamcraft

Q_DECLARE_OPERATORS_FOR_FLAGS(Beamcraft::BeamcraftCalculator::FunctorControlFlags)
Q_DECLARE_METATYPE(Beamcraft::BeamcraftState)
