#pragma once

#include "Loudspeaker/Data/Loudspeaker.h"
#include "SourceGroups/Data/LoudspeakerListGroup_Abstract.h"
#include "SourceGroups/Data/SubArray_Interface.h"
#include "Utility/Data/Complex.h"

#include <QMap>
#include <QPair>
#include <QTimer>

class QTextStream;
class ViewManager;

// A row of ground-stacked subwoofer positions. Each position is a base
// cabinet in the list with its stacked cabinets as children (bottom-up).
// The list is read by the render threads: readers copy it under the
// list's mutex and work on the copy, writers change it under the mutex,
// and no signal is emitted while the mutex is held. Venue coordinates,
// metres; angles in degrees; delays in seconds. Lateral places (delay arc,
// mirror image, equal spacing) are measured from the array's centre line,
// the lateral coordinate of its origin, which moves with the array.
class SubArray : public LoudspeakerListGroup_Abstract, public SubArray_Interface
{
    Q_OBJECT
    Q_INTERFACES(SubArray_Interface)
    Q_PROPERTY(double minimumDistanceTestPoint READ GetMinimumDistancePhaseResponseTestPoint)
    Q_PROPERTY(double deltaT READ GetDeltaT WRITE SetDeltaT)

public:
    static constexpr int MaxPositions = 51;
    // Milliseconds from a room, symmetry or reset change to the
    // recalculation, so a burst of changes is computed once.
    static constexpr int RecalculationDelayMs = 150;
    // The longest relative delay, in seconds: it reaches the cabinets'
    // channels, whose DSP sets no longer one. About the time sound takes to
    // cross the modelling space (3 600 m wide, Point::ClipToBounds) at
    // 343 m/s: a longer delay would align the array to nothing in the venue.
    static constexpr double MaximumRelativeDelay = Loudspeaker::MaximumDelay;

    // Distance (metres, first to last position along y) and row depth x.
    struct EquallySpacingParameters
    {
        double equalSpacingDistance = 0.0;
        double x = 0.0;
    };

    // Takes the "Jasper" series and its "Jasper-SUB" model; without that
    // plug-in the array starts empty, without series, and the reason is
    // reported (GetConstructionProblem).
    SubArray(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    ~SubArray() override;
    // Copies the other array's settings and positions; call Initialize()
    // afterwards.
    SubArray& operator=(const SubArray& other);

    // Back to the state of a new array without series or model: every
    // setting to its default and no positions.
    void Clear();

    static QString DefaultSeriesName();
    static QString DefaultDescriptorName();
    // Empty unless the default series was missing at construction.
    QString GetConstructionProblem() const;

    using LoudspeakerListGroup_Abstract::AddLoudspeaker;
    using SourceGroup_Abstract::ConfigureDevices;
    using SourceGroup_Abstract::Read;
    using SourceGroup_Abstract::Write;

    void Initialize() override;
    void ConfigureDevices(bool update, RemoteAddress* address) override;
    int GetMaxLoudspeakerCount() override;
    QList<QObject*> GetAllowedLoudspeakerDescriptors(int index) override;
    bool IsSymmetric() const override;
    QSet<FunctionGroup::FunctionGroupMode> GetValidFunctionGroupModes() const override;
    QObject* GetLoudspeakerSeries() const override;

    // --- positions ----------------------------------------------------
    // Positions after the call: min(count, 51); zero or less removes all.
    void SetLoudspeakerCount(int count) override;
    // Every cabinet, stacked ones included.
    int GetLoudspeakerCount() const override;
    int GetNumberOfPositions() const override;
    QObject* GetLoudspeaker(int index) const override;
    // A copy of the positions (base cabinets).
    QList<QSharedPointer<Loudspeaker>> GetLowermostLoudspeakers() const;
    // Without withStacked the base cabinets; with it every cabinet per
    // position bottom-up (top-down when topFirst).
    QList<QSharedPointer<Loudspeaker>> GetAllLoudspeakers(bool withStacked, bool topFirst) const override;
    // Level 0 the base, k its k-th stacked cabinet; null otherwise.
    static QSharedPointer<Loudspeaker> GetCabinet(const QSharedPointer<Loudspeaker>& base, int level);
    // The base at n / 2 (the upper middle for even n), or its unlinked
    // source when it is linked; null for an empty array.
    Loudspeaker* GetCenterLoudspeaker() const override;
    bool ContainsLoudspeaker(const QString& name) const;
    // A copy of the template position (negative: the last one) or, without
    // positions, a new one of the array's model, at insertIndex (-1
    // appends). Callers finish with LoudspeakerCountUpdate.
    void AddLoudspeaker(int templateIndex, int insertIndex) override;
    void RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet, bool alsoInPartner) override;
    void LoudspeakerCountUpdate(int oldCount, int newCount, bool emitSignal) override;
    void LoudspeakerOrderUpdate() override;
    void SetupLoudspeaker(QSharedPointer<Loudspeaker> cabinet) override;
    void ConnectSignals(QSharedPointer<Loudspeaker> cabinet) override;
    void DisconnectSignals(QSharedPointer<Loudspeaker> cabinet) const override;
    QSharedPointer<Loudspeaker> GetSymmetricIndexLoudspeaker(QSharedPointer<Loudspeaker> cabinet) const override;

    // --- model and series -----------------------------------------------
    QObject* GetLoudspeakerDescriptor() const;
    // A descriptor object of a series plug-in: every position takes it.
    // Null makes the array mixed (with a series); anything else is ignored.
    void SetLoudspeakerDescriptor(QObject* descriptor);
    void SetLoudspeakerSeries(QObject* series) override;
    bool IsMixedSubArray() const override;
    QString GetValidFilename() const override;

    // --- storage --------------------------------------------------------
    quint64 Write(const QString& connectionName, bool exportMode) const override;
    bool Read(const QString& connectionName) override;
    // Stacks each position whose model fixes the number of cabinets per
    // position with its series' number, as a file read may have stored
    // another; one line per corrected position.
    QStringList ApplyFixedStackHeights();
    bool Write(QDomElement& element) const override;
    bool Read(const QDomElement& element, bool fromOlderProject, int version) override;

    // --- switches, mute, angles -----------------------------------------
    // -1 for a switch other than 1 and 2.
    int GetSwitch(int switchNumber) const;
    void SetSwitch(int switchNumber, int value);
    bool GetMute() const;
    void SetMute(bool mute);
    void SetMixedSubArray(bool mixed);
    // Every position has an alternate dispersion mode (true when empty).
    bool IsAlternateDispersionModeSupported() const;
    void SetAlternateDispersionModeSupported(bool supported);
    // Switch 2 of the last position looked at, walking until a model
    // without alternate dispersion mode; false for an empty array.
    bool IsAlternateDispersionMixModeEnabled() const;
    // The switch-2 text of the first SUB model of the series with an
    // alternate dispersion mode; empty when there is none.
    QString GetMixedModeAlternateDispersionModeDescription() const;
    // Without alternate dispersion mode on every position, switch 2 goes
    // back to 0 everywhere.
    void AlignHCDMixedMode();
    // Every position gets its model's default number of cabinets.
    void SetDefaultCabinetsPerPosition();
    // The series names of the positions, in first-seen order.
    QStringList GetLoudspeakerSeriesNames() const;
    Trevalo::MixedSubArrayFilterMode GetMixedSubArrayFilterMode() const;
    void SetMixedSubArrayFilterMode(Trevalo::MixedSubArrayFilterMode mode);
    double GetVerticalAngle() const;
    void SetVerticalAngle(double degrees);

    // --- symmetry and layout --------------------------------------------
    void SetSymmetric(bool symmetric);
    // The second half of the row becomes the mirror image of the first
    // about the centre line; the middle of an odd count keeps its values.
    void MakeSymmetric();
    EquallySpacingParameters GetEquallySpacingParameters() const;
    // Stores the clamped parameters and lays the positions out on x =
    // depth from +distance / 2 to -distance / 2 about the centre line.
    void SetEquallySpacingParameters(const EquallySpacingParameters& parameters);
    double GetEqualSpacingDistance() const;
    // Stores the clamped magnitude only; moves nothing.
    void SetEqualSpacingDistance(double distance);
    void SetOrigin(const Point& origin) override;
    void SetOriginX(double x) override;
    void SetOriginY(double y) override;
    void SetOriginZ(double z) override;
    // Moves every position and the centre line by delta.
    void MoveOrigin(const Point& delta) override;
    void ResetAll();
    QString GetDefaultLoudspeakerName(int index, int count) const;
    // (position, level) of a cabinet of the array; (-1, -1) when absent.
    QPair<int, int> GetOrderIndicesOfLoudspeaker(const Loudspeaker* cabinet) const;
    // Amplifiers named from the last position's topmost cabinet on.
    void NameAmplifiers(bool renameAll) const override;
    // "SUBarray L0103": the group name without blanks, the position's
    // default name and the cabinet's number from the top of its position
    // (sequential links), or the position of the chain's first cabinet
    // (symmetrical links).
    void RenameAmplifierChannel(const Loudspeaker* cabinet) override;
    void RenameAmplifierChannels() override;
    // Symmetrical: a right-half position links to its twin (not when it
    // has stacked cabinets); sequential: within each position every
    // cabinet links to the one stacked on it, the topmost drives.
    void CalculateLinkingObjects() const override;
    // Devices by channel ways; cabinets of a part number over every cabinet, stacked ones included.
    int GetPartCount(const QString& partNumber) const override;
    // The centre position's channel feed (none for an empty array).
    QHash<Loudspeaker*, IoChannel*> GetOutputChannelToCabinetMapping() const override;
    bool SupportsCablefit() const;
    // Every cabinet, bottom-up per position, with the array's cable check.
    void FillSnapshot(Snapshot* snapshot) const override;
    // Symmetrical: the right half of the positions; sequential: every
    // position from its top down.
    void LinkCabinets() override;
    // The base cabinets' links.
    void ValidateLinking() override;
    // The models the first position's base cabinet can be driven by; in a
    // mixed array those every position can be driven by.
    void ReadPossibleAmplifierTypesFromKvRemLib() override;
    void GenerateLoudspeakerPositionLabels() const;

    // --- delays and sums --------------------------------------------------
    // Delays that bend the row's wavefront into the arc of the nominal
    // dispersion angle and line the positions up in depth.
    void CalculateDelays();
    double GetNominalDispersionAngle() const;
    void SetNominalDispersionAngle(double degrees);
    // Level 0 and the smallest delay for every position.
    void ResetLevelAndDelays();
    double GetRelativeDelay() const;
    // Negative values and NaN become 0, values above MaximumRelativeDelay
    // that maximum; a change below 1e-5 s is ignored. Becomes the delay
    // offset of every position.
    void SetRelativeDelay(double seconds);
    Point GetPhaseResponseTestPoint() const;
    void SetPhaseResponseTestPoint(const Point& point);
    // Metres from the nearest mounting point to the test point taken at
    // floor height.
    double GetMinimumDistancePhaseResponseTestPoint() const;
    void CalculateMinimumDistancePhaseResponseTestPoint();
    double GetDeltaT() const;
    void SetDeltaT(double seconds);
    void UpdateGainReduction();
    // Coherent sum of the positions at point (pascals), or (|sum|², 0)
    // without complexResult. inArrayPlane rotates the point about the
    // origin by the vertical angle first. Any thread.
    Complex CalculateSpl(const Point& point, double frequency, double amplitude, bool complexResult, double timeOffset,
        bool includeMuted, bool withObstacles, bool inArrayPlane) const;
    // Band-weighted mean-square pressure (Pa², real part) over 32 third-
    // octave bands; signal -1 pink, -2 programme; weighting 0, 1 A, 2 C.
    Complex CalculateBroadbandSpl(
        const Point& point, double signal, double amplitude, int weighting, bool includeMuted) const;
    // CalculateSpl (in the venue frame) for count points, out[i] for
    // points[i], through the group's block sum. Any thread.
    void CalculateSplAtPoints(const Point* points, int count, double frequency, double amplitude, bool complexResult,
        double timeOffset, bool includeMuted, bool withObstacles, Complex* out) const;
    // CalculateSplAtPoints at bandCount frequencies in one walk, out[k *
    // count + i] for points[i] and frequencies[k]. Any thread.
    void CalculateSplAtPointsAndFrequencies(const Point* points, int count, const double* frequencies, int bandCount,
        double amplitude, bool complexResult, double timeOffset, bool includeMuted, bool withObstacles,
        Complex* out) const;
    // CalculateBroadbandSpl for count points: out[i] the mean-square
    // pressure (Pa²) at points[i]. Any thread.
    void CalculateBroadbandSplAtPoints(const Point* points, int count, double signal, double amplitude, int weighting,
        bool includeMuted, double* out) const;

    // --- recalculation --------------------------------------------------
    // Nothing while a project is read; with delayMs > 0 after that delay,
    // else at once.
    void Calculate(int delayMs);
    void CalculateMechanics();
    void CalculateRiggingList() override;

    // --- files ----------------------------------------------------------
    // "<folder>/<project>_3DWireframes_SUB array.txt" beside the project
    // file; without a project file in TraceDirectory() as "Untitled_...".
    QString GetTrace3dWireframePath() const;
    // Where traces of a project without file go (created when needed): the
    // user's application data folder, "Traces".
    static QString TraceDirectory();
    // The array's name, then per position its label, its base cabinet's
    // name and the vertices of its 3D view, and the same for each stacked
    // cabinet; CR LF line ends. Written atomically: an error leaves the
    // earlier trace and is returned.
    Trevalo::ReturnData WriteTrace3dWireframe() const;
    // The proposed path of the array's file (".kvesa").
    QString GetImportExportPath() const;
    static void SetImportExportPath(const QString& directory);
    bool ExportToFile(const QString& path);
    bool ImportFromFile(const QString& path);
    // One record per position in the EASE coordinates file, all with the
    // counter's number, which then grows by 1; -1 at an empty cabinet entry
    // (before the counter changes), else 0.
    int ExportToEaseCoordinates(QTextStream& stream, int& counter);
    // Every cabinet, stacked ones included, as DXF faces on
    // "CabinetsSUBArray".
    void ExportToDxf(QTextStream& stream);

signals:
    void PartsChanged();
    void DelayChanged(double seconds);
    void NominalDispersionAngleChanged(double degrees);
    void SwitchChanged(int switchNumber, int value);
    void MuteChanged(bool mute);
    void SymmetricChanged(bool symmetric);
    void GeometryChanged();
    void VerticalAngleChanged(double degrees);
    void PhaseResponseTestPointChanged(const Point& point);
    void MinimumDistancePhaseResponseTestPointChanged(double distance);
    // Once per cabinet whose model changed.
    void LoudspeakerDescriptorChanged();

private slots:
    void OnCalculationTimerFinished();
    // Venue changes are computed once a burst of them is over.
    void OnRoomSettingsChanged();
    // A position's stack height changed: links and labels follow.
    void OnLoudspeakerCabinetsPerSubArrayPositionChanged();
    void OnLoudspeakerAcousticChanged();
    void OnLoudspeakerGeometryChanged();
    // A position's model changed: in a mixed array it takes its model's
    // stack height and the group's filter mode.
    void OnLoudspeakerDescriptorChanged();
    // A stacked cabinet's channel request, passed on with the model it asked
    // for; the channel is named after it.
    void OnLoudspeakerAmplifierChannelNeededByChildLoudspeaker(
        Loudspeaker* loudspeaker, Trevalo::DeviceModel deviceModel, Amplifier::DeviceInputMode inputType);
    // The same while a new position is stacked up, before it has a name.
    void OnAmplifierChannelNeededByLoudspeaker(
        Loudspeaker* loudspeaker, Trevalo::DeviceModel deviceModel, Amplifier::DeviceInputMode inputType);

private:
    // The series name an element or row names: empty and "mixed" mean the
    // mixed SUB-array series, older "Tourmaline" the "SUBs" series.
    static QString StoredSeriesName(const QString& name);
    static QString PolarFrequencyAttribute(int n);
    // The project's view settings; null without project.
    ViewManager* GetViewManager() const;
    // The SUB-array mapping and polar frequencies an element carries go to
    // the project's view settings.
    void ReadViewSettings(const QDomElement& element) const;
    double SpeedOfSound() const;
    // The model a new position without template takes.
    QObject* DescriptorForNewPosition() const;
    void LayOut(const EquallySpacingParameters& parameters);
    // The layout the positions stand in, for a file that does not store
    // one: the depth of their mean, the distance from the first to the last
    // along y.
    void TakeLayoutFromCabinets();
    // Sets a new position's stack height; the channel requests of the
    // stacked cabinets made now are passed on unnamed.
    void StackUp(Loudspeaker* cabinet, int cabinetsPerPosition);
    // Sets a position's stack height; the stacked cabinets it drops are
    // announced first, the topmost first.
    void Restack(const QSharedPointer<Loudspeaker>& base, int cabinetsPerPosition);
    // PatchStorageRequest when an input of the centre position's channel
    // is patched.
    void RequestPatchStorage();

    QObject* m_descriptor = nullptr;
    QString m_constructionProblem;
    bool m_symmetric = true;
    double m_relativeDelay = 0.0;
    double m_nominalDispersionAngle = 0.0;
    double m_minimumDistanceTestPoint = 0.0;
    double m_deltaT = 0.0;
    double m_verticalAngle = 0.0;
    Point m_phaseResponseTestPoint;
    bool m_mute = false;
    bool m_alternateDispersionModeSupported = false;
    Trevalo::MixedSubArrayFilterMode m_mixedSubArrayFilterMode = Trevalo::MixedSubArrayFilterModeNone;
    QTimer m_calculationTimer;
    QMap<int, int> m_switches{{1, 0}, {2, 0}};
    EquallySpacingParameters m_equallySpacing;
};
