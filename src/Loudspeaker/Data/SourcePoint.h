#pragma once

#include "Acoustics/Controller/PublishedValue.h"
#include "Loudspeaker/Data/AirAbsorptionMode.h"
#include "Loudspeaker/Data/BalloonDataLookup.h"
#include "Common/Controller/Common.h"
#include "Utility/Data/Complex.h"
#include "Utility/Data/Point.h"
#include "Utility/Data/PointColumns.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <memory>

class ApplicationExtended_Interface;
class DspChannel;
class DspChannelDescriptor_Interface;
class LoudspeakerSetup;
class ProjectServiceProvider_Interface;
class ProjectSettings;
class SourcePointDescriptor_Interface;

// One acoustic source of a placed cabinet: its descriptor (geometry and
// balloon data of the cabinet model), its DSP channel, and the placement that
// the cabinet hands down. Computes its acoustic centre in world coordinates
// and its complex sound pressure at any point.
//
// Lengths in metres, angles in degrees, delays in seconds, frequencies in Hz.
// Changed on the GUI thread only; no setter emits a signal. CalculateSpl and
// the queries it uses also run on render threads: every setter that the SPL
// depends on publishes a complete new evaluation state (PublishedValue), so
// a reader works on one consistent state and takes no lock.
class SourcePoint : public QObject
{
    Q_OBJECT

public:
    SourcePoint(QObject* descriptor, ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& services, Trevalo::Mounting mounting,
        QObject* parent = nullptr);
    ~SourcePoint() override;

    void SetDescriptor(QObject* descriptor);
    // Null when none is bound or it no longer exists.
    QObject* GetDescriptor() const;
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& services);
    void SetAmplifierName(const QString& name);
    QString GetAmplifierName() const;
    DspChannel* GetDspChannel() const { return m_dspChannel; }

    Point GetMountingPoint() const;
    // Both clip against the venue bounds for the change test (0.001 m);
    // SetCenter stores the clipped point, SetMountingPoint the given one.
    void SetMountingPoint(const Point& point);
    Point GetCenter() const;
    void SetCenter(const Point& point);
    Point GetOrigin() const;

    double GetHorizontalAngle() const;
    void SetHorizontalAngle(double angle);
    double GetVerticalAngle() const;
    void SetVerticalAngle(double angle);
    double GetRotationAngle() const;
    void SetRotationAngle(double angle);
    double GetPivotAngle() const;
    void SetPivotAngle(double angle);
    double GetSplayAngle() const;
    // Stored only when it is one of GetSplayAngles().
    void SetSplayAngle(double angle);
    QList<double> GetSplayAngles() const;

    Trevalo::Mounting GetMounting() const;
    void SetMounting(Trevalo::Mounting mounting);
    bool GetMirrored() const;
    void SetMirrored(bool mirrored);

    // Linear factor.
    double GetAmplitude() const;
    void SetAmplitude(double amplitude);
    double GetDelay() const;
    // Never below the controller setup's inherent delay.
    void SetDelay(double delay);

    void CalculateMechanics();
    Point MapToWorldCoordinates(const Point& point) const;

    bool HasBalloonData() const;
    // Its descriptor's balloon data are still being read in the background
    // (SourcePointDescriptor_Interface::IsReadingBalloonData).
    bool IsBalloonDataArriving() const;
    bool HasFlushMountAttenuation() const;
    // (1, 0) without balloon data.
    Complex GetBalloonData(double frequency, double theta, double phi, bool beamcraftMode) const;
    QString GetBalloonDataFilename() const;
    QString GetBalloonDataKey() const;
    double GetPhiStepWidth() const;
    double GetThetaStepWidth() const;

    int GetLoudspeakerSetupKey() const;
    void SetLoudspeakerSetupKey(int key);
    QMap<int, LoudspeakerSetup*> GetLoudspeakerSetups() const;
    // -1000 when no setup has the id or the id is negative.
    int GetLoudspeakerSetupBySpeakerId(int speakerId) const;
    QString GetLoudspeakerSetupLoudspeakerName() const;
    QString GetLoudspeakerSetupFullName() const;
    QString GetLoudspeakerSetupDisplayName() const;
    QString GetLoudspeakerSetupFilename() const;
    int GetDefaultLoudspeakerSetupKey(Trevalo::Mounting mounting) const;
    int GetDefaultLoudspeakerSetupKey() const;
    int GetDefaultOutputMode() const;
    int GetSpeakerId() const;
    int GetMaxLink(bool recommended) const;
    double GetMergeFrequency() const;
    double GetLowOptFrequency() const;
    double GetHighOptFrequency() const;

    // -1 with a warning for an unknown switch number.
    int GetSwitch(int n) const;
    // A value the descriptor does not list becomes the nearest listed one.
    void SetSwitch(int n, int value);
    QMap<int, int> GetSwitches() const;
    // 0 without a current controller setup.
    int GetSwitchCount() const;
    QString GetSwitchDescription(int n) const;
    QMap<int, QString> GetSwitchValues(int n) const;
    QString GetSwitchValueDescription(int n) const;

    // Complex pressure in pascals at point (world coordinates).
    // amplitude: linear drive times the source's own amplitude; negative
    // means unit drive. extraDelay: seconds added to the source's delay;
    // exactly -1.0 applies no delay at all. airAbsorptionMode: one of
    // AirAbsorptionMode. Any thread.
    Complex CalculateSpl(const Point& point, double frequency, double amplitude, double extraDelay,
        int airAbsorptionMode, bool beamcraftMode, bool useDspSettings, bool considerObstacles) const;
    // out[i] = sources[i]->CalculateSpl(point, frequency, ...) for i <
    // count, the source points evaluated as the lanes of blocks of up to
    // SourceLanes: the form for the source points of a cabinet. Any thread.
    static constexpr int SourceLanes = 64;
    static void CalculateSplOfSourcePoints(const SourcePoint* const* sources, int count, const Point& point,
        double frequency, double amplitude, double extraDelay, int airAbsorptionMode, bool beamcraftMode,
        bool useDspSettings, bool considerObstacles, Complex* out);
    // The same as real[i] and imag[i], the parts of out[i].
    static void CalculateSplOfSourcePoints(const SourcePoint* const* sources, int count, const Point& point,
        double frequency, double amplitude, double extraDelay, int airAbsorptionMode, bool beamcraftMode,
        bool useDspSettings, bool considerObstacles, double* real, double* imag);
    // The lanes of one list of source points that a caller keeps from call
    // to call, for a list it evaluates point after point on one thread: its
    // blocks are not looked up in the thread's own memo, and the list is
    // not compared with theirs at every call.
    class KeptLanes
    {
    public:
        KeptLanes();
        ~KeptLanes();
        KeptLanes(const KeptLanes&) = delete;
        KeptLanes& operator=(const KeptLanes&) = delete;
        // The list evaluated from now on, copied; the lanes of a block stay
        // while it holds the same source points.
        void Assign(const SourcePoint* const* sources, int count);
        int Count() const { return m_count; }
        // The parts of the pressures of the last evaluation, Count() each.
        const double* Real() const { return m_real; }
        const double* Imag() const { return m_imag; }

    private:
        friend class SourcePoint;
        struct Blocks;
        std::unique_ptr<Blocks> m_blocks;
        int m_count = 0;
        double* m_real = nullptr;
        double* m_imag = nullptr;
    };
    // The blocks that CalculateSplOfSourcePoints (either form) has
    // evaluated step by step, each lane checked by its key, on every
    // thread since the start: where no lane has changed since the
    // block's last evaluation and no obstacle is considered, a block is
    // evaluated without those steps and not counted.
    static quint64 BlocksCheckedLaneByLane();
    // CalculateSplOfSourcePoints(sources, count, ...) for the list that
    // kept was last assigned, through its lanes, into kept's Real() and
    // Imag(). Any thread, one at a time for kept.
    static void CalculateSplOfSourcePoints(KeptLanes& kept, const Point& point, double frequency, double amplitude,
        double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool useDspSettings, bool considerObstacles);
    // sums[i] += CalculateSpl(points[i], frequency, ...) for i < count, with
    // what depends on the frequency alone taken once. Any thread.
    void AddSplAtPoints(const Point* points, int count, double frequency, double amplitude, double extraDelay,
        int airAbsorptionMode, bool beamcraftMode, bool useDspSettings, bool considerObstacles, Complex* sums) const;
    // energies[k * count + i] += |CalculateSpl(points[i], frequencies[k],
    // ...)|^2, formed as Complex::abs2 forms it: the energy sums of maps,
    // as AddSplAtPointsAndFrequencies computes the pressures. Any thread.
    void AddEnergyAtPointsAndFrequencies(const Point* points, int count, const double* frequencies, int bandCount,
        double amplitude, double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool useDspSettings,
        bool considerObstacles, double* energies, const PointColumns* columns = nullptr) const;
    // sums[k] += CalculateSpl(point, frequencies[k], ...) for k < count, with
    // the direction to the point taken once. Any thread.
    void AddSplAtFrequencies(const Point& point, const double* frequencies, int count, double amplitude,
        double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool useDspSettings, bool considerObstacles,
        Complex* sums) const;
    // real[j * count + k], imag[j * count + k]: what sources[j]->
    // AddSplAtFrequencies(point, frequencies, count, ...) adds at band k,
    // for j < sourceCount: the directions of the source points to the
    // point taken side by side, in blocks of up to SourceLanes, the form
    // for the source points of a group. Any thread.
    static void CalculateSplOfSourcePointsAtFrequencies(const SourcePoint* const* sources, int sourceCount,
        const Point& point, const double* frequencies, int count, double amplitude, double extraDelay,
        int airAbsorptionMode, bool beamcraftMode, bool useDspSettings, bool considerObstacles, double* real,
        double* imag);
    // sums[k * count + i] += CalculateSpl(points[i], frequencies[k], ...)
    // for i < count and k < bandCount: a map over several bands, with the
    // direction to each point taken once for all bands and what depends on
    // a band alone once per call. Any thread. columns, where given, hold
    // the coordinates of points, which the directions then read from them:
    // the form for the source points of a group, which share one block.
    void AddSplAtPointsAndFrequencies(const Point* points, int count, const double* frequencies, int bandCount,
        double amplitude, double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool useDspSettings,
        bool considerObstacles, Complex* sums, const PointColumns* columns = nullptr) const;
    // The same with the sums' parts apart, sumsReal[k * count + i] and
    // sumsImag[k * count + i]: the form for sums that stay in parts until
    // a block is done, whose additions then need no interleaving.
    void AddSplAtPointsAndFrequencies(const Point* points, int count, const double* frequencies, int bandCount,
        double amplitude, double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool useDspSettings,
        bool considerObstacles, double* sumsReal, double* sumsImag, const PointColumns* columns = nullptr) const;

    // True when the channel would limit at frequency (or a broadband code)
    // with the project's signal level and this source's amplitude.
    bool CalculateGainReduction(double frequency) const;
    QVector<Complex> GetTransferFunctions(bool reference, bool withoutHfc) const;
    QVector<double> GetFrequencyVector() const { return m_frequencyVector; }

    void SetBeamcraftFirGeqResampledData(int slot, const QVector<Complex>& data);
    void MoveBeamcraftData(int from, int to);
    void SetBeamcraftSlotIndex(int slot);
    int GetBeamcraftSlotIndex() const;
    void ClearBeamcraftData(int slot);

    // Copies placement, descriptor (without connecting it), amplifier,
    // switches, balloon key and DSP state; not the origin or the mirror flag.
    SourcePoint& operator=(const SourcePoint& other);

signals:
    void BalloonDataChanged();

public slots:
    void OnBalloonDataChanged();

private:
    // Everything CalculateSpl reads, published as one block.
    struct EvaluationState
    {
        // Unique among all states ever published in this process: tells
        // per-thread memos that a state is still the one they were made of.
        quint64 generation = 0;
        // The source point's place in the per-thread memos.
        int memoSlot = 0;
        SourcePointDescriptor_Interface* descriptor = nullptr;
        // Tells whether descriptor still exists; never reassigned once
        // published, so render threads read it safely.
        QPointer<QObject> descriptorObject;
        QSharedPointer<ProjectSettings> settings;
        QString balloonDataKey;
        double centerX = 0.0;
        double centerY = 0.0;
        double centerZ = 0.0;
        // World direction to source frame, row-major.
        double toSource[9] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
        double amplitude = 1.0;
        double delay = 0.0;
        double mountAngle = 0.0;
        bool mirrored = false;
    };

    struct Bands;
    struct SingleBand;
    struct Directions;
    // The steps of CalculateSpl; every form of it goes through them, a
    // single evaluation with the very operations of a block of one.
    // What the evaluations ask of the descriptor through its interface:
    // whether it can be evaluated at all (it lives and has balloon data),
    // whether it is omnidirectional, and its balloon data's identity.
    struct DescriptorFacts
    {
        bool evaluable = false;
        bool omnidirectional = false;
        const void* balloon = nullptr;
    };
    static DescriptorFacts FactsOf(const EvaluationState& state);
    // For a descriptor known to live.
    static DescriptorFacts FactsOf(const SourcePointDescriptor_Interface* descriptor);
    // The facts of the few descriptors that the source points of one call
    // share (the cabinets of an array are mostly of one model), asked once
    // per call.
    class DescriptorFactsMemo;
    // What CalculateSplOfSourcePoints last filled for a block of source
    // points on this thread, lane by lane with what each lane was made of.
    struct RememberedLaneSet;
    // Lanes of remembered as CalculateSplOfSourcePoints evaluates a block,
    // for the arguments remembered was made for (and holds); changes is
    // AcousticChanges::Count() taken before any state was loaded. With
    // padded, real and imag have room for SourceLanes values, which the
    // lanes are evaluated into.
    static void EvaluateRemembered(RememberedLaneSet& remembered, const Point& point, bool considerObstacles,
        quint64 changes, DescriptorFactsMemo& descriptors, bool padded, double* real, double* imag);
    // The same where a lane may need to be checked or refilled: every
    // step, lane by lane.
    static void EvaluateRememberedInFull(RememberedLaneSet& remembered, const Point& point, bool considerObstacles,
        quint64 changes, DescriptorFactsMemo& descriptors, bool padded, double* real, double* imag);
    static bool UsesAirAbsorption(const EvaluationState& state, int airAbsorptionMode);
    // What the evaluations at up to 64 frequencies need, from a per-thread
    // memo while the state, the channel's responses, the descriptor's
    // balloon data, the project's air and the arguments stay. Valid on this
    // thread until the next call.
    // B is Bands, or SingleBand for one frequency.
    template <typename B>
    const B& ResolveBands(const EvaluationState& state, const DescriptorFacts& facts, const double* frequencies,
        int count, double extraDelay, bool air, bool useDspSettings, bool beamcraftMode) const;
    // The generation of the channel's responses, part of the memos' keys.
    quint64 ResponseGeneration() const;
    template <typename B>
    void FillBands(const EvaluationState& state, const double* frequencies, int count, double extraDelay, bool air,
        bool useDspSettings, bool beamcraftMode, bool omnidirectional, double speedOfSound, B& bands) const;
    // Without angles only the distances are set.
    static void DirectionsTo(
        const EvaluationState& state, const Point* points, int count, bool angles, Directions& directions);
    static void DirectionsTo(
        const EvaluationState& state, const PointColumns& points, int count, bool angles, Directions& directions);
    // real[i], imag[i]: the pressure at point i of directions at band k.
    static void EvaluatePoints(const EvaluationState& state, const Bands& bands, int k, const Directions& directions,
        const BalloonDataLookup::Corners& corners, int count, double drive, bool beamcraftMode, double* real,
        double* imag);
    // Fused: the chain's polynomials take fused multiply-adds, as the
    // kernel's build says (VectorKernelsFuse).
    template <bool Fused, int Fixed, bool Angles, typename P>
    static void DirectionsToLanes(const EvaluationState& state, const P& points, int count, Directions& directions);
    template <bool Fused>
    static void DirectionsToLanesOf(
        const EvaluationState& state, const Point* points, int count, bool angles, Directions& directions);
    template <bool Fused, int Fixed>
    static void EvaluatePointsLanes(const EvaluationState& state, const Bands& bands, int k,
        const Directions& directions, const BalloonDataLookup::Corners& corners, int count, double drive,
        bool beamcraftMode, double* real, double* imag);
    // The pressure at one point of band 0: directions, propagation,
    // balloon lookup and read in one straight run, which the processor
    // overlaps; without Angles where no step needs them.
    template <bool Fused, bool Angles>
    static void EvaluateSingle(const EvaluationState& state, const SingleBand& bands, const Point& point, double drive,
        bool beamcraftMode, double& real, double& imag);
    // real[k], imag[k]: the pressure at band k at the point in the
    // direction (r, theta, phi), located in lane of corners.
    static void EvaluateBands(const EvaluationState& state, const Bands& bands, double r, double theta, double phi,
        const BalloonDataLookup::Corners& corners, int lane, double drive, bool beamcraftMode, double* real,
        double* imag);
    // add(k, first, n, silent, real, imag) for each band k and block of up
    // to Lanes points from first: the pressures of points first ... first
    // + n - 1 at frequencies[k], where silent[i] is false; silent is null
    // where no point of the block is.
    template <typename Add>
    void EvaluateAtPointsAndFrequencies(const Point* points, const PointColumns* columns, int count,
        const double* frequencies, int bandCount, double amplitude, double extraDelay, int airAbsorptionMode,
        bool beamcraftMode, bool useDspSettings, bool considerObstacles, Add&& add) const;
    bool IsHiddenFrom(const EvaluationState& state, const Point& point) const;
    // hidden[i] = block[i]->IsHiddenFrom(centre i, point) for the lanes
    // asked[i], false for the others: the paths of the lanes asked for in
    // one question to the venue (ApplicationExtended_Interface::HidePaths).
    static void HideLanes(const SourcePoint* const* block, const Point& point, const Point* centres, const bool* asked,
        int n, bool* hidden);
    // Starts loading what FillLane reads first.
    void Prefetch() const;
    // Lane i of lanes: what CalculateSpl(point, frequency, ...) evaluates
    // at a point that is not hidden from it (a lane holds no point).
    struct SourceLaneSet;
    void FillLane(SourceLaneSet& lanes, int i, DescriptorFactsMemo& descriptors, double frequency, double amplitude,
        double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool useDspSettings) const;
    // What the evaluation of a lane set chooses by, for a width.
    struct LaneSurvey;
    // real[i], imag[i]: the pressure of lane i at the point, for the lanes
    // padded to a width of 4, 8, 16 or a multiple of 8 up to SourceLanes,
    // as survey found them at that width.
    static void EvaluateSourceLanes(const SourceLaneSet& lanes, const LaneSurvey& survey, const Point& point,
        bool beamcraftMode, double* real, double* imag);
    // The directions of the point from the frames of lanes and their
    // places on the lanes' grids, for count lanes.
    static void LocateFrequencyLanes(const SourceLaneSet& lanes, int count, const Point& point, Directions& directions,
        BalloonDataLookup::Corners& corners);

    SourcePointDescriptor_Interface* Descriptor() const;
    DspChannelDescriptor_Interface* ChannelDescriptor() const;
    LoudspeakerSetup* CurrentSetup() const;
    void BindDspChannel();
    void UpdateEvaluationState();
    bool StoreIfDifferent(double& member, double value);
    static bool ChangedBeyondTolerance(const Point& stored, const Point& candidate);

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    // Created once per provider, so the pointer stays valid for the
    // provider's life; read on render threads without touching refcounts.
    QSharedPointer<ProjectSettings> m_projectSettings;
    Point m_origin;
    Point m_mountingPoint;
    Point m_center;
    Trevalo::Mounting m_mounting;
    bool m_mirrored = false;
    double m_amplitude = 1.0;
    double m_horizontalAngle = 0.0;
    double m_verticalAngle = 0.0;
    double m_rotationAngle = 0.0;
    double m_pivotAngle = 0.0;
    double m_splayAngle = 0.0;
    double m_delay = 0.0;
    QPointer<QObject> m_descriptor;
    QString m_amplifierName;
    QVector<double> m_frequencyVector;
    QString m_balloonDataKey;
    QMap<int, int> m_switches;
    DspChannel* m_dspChannel = nullptr;
    // Unique among the living source points, reused after them.
    int m_memoSlot = 0;

    PublishedValue<EvaluationState> m_evaluationState;
};
