#pragma once

#include "Acoustics/Controller/AcousticChanges.h"
#include "Acoustics/Controller/PublishedValue.h"
#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Common/Controller/Common.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputMode.h"
#include "Loudspeaker/Data/AirAbsorptionMode.h"
#include "Common/Controller/Loudspeaker_Interface.h"
#include "Mechanics/Data/RiggingObject_Interface.h"
#include "Utility/Data/Complex.h"
#include "Utility/Data/Fft.h"
#include "Utility/Data/Point.h"
#include "Utility/Data/PointColumns.h"
#include "Utility/Data/Size.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

class AmplifierOutputChannel;
class AmplifiersManager;
class LoudspeakerDescriptor_Interface;
class LoudspeakerSeries_Interface;
class Plane;
class ProjectServiceProvider_Interface;
class QDomElement;
class QSqlQuery;
class QTextStream;
class Snapshot;
class TableVersions;
class SourcePoint;

namespace Beamcraft
{
class BeamcraftDataTrevalo;
struct StoredRecord;
} // namespace Beamcraft

// One cabinet placed in a source group (main array, SUB array, point-source
// group or additional amplifier group). It is bound to one cabinet
// descriptor of a series plug-in, owns one source point per acoustic source
// of that descriptor and carries everything the user sets on it.
//
// Units: metres (world coordinates, z up), degrees, dB, seconds.
//
// Threads: every change runs on the GUI thread. Render threads read a
// published copy of the source-point list without a lock (a replaced copy
// and the source points it named are deleted only after a grace period),
// and the child list under the cabinet's lock; every operation that
// replaces either list holds it. The lock is not recursive and no signal is
// emitted while it is held.
class Loudspeaker : public QObject, public Loudspeaker_Interface, public RiggingObject_Interface
{
    Q_OBJECT
    Q_INTERFACES(Loudspeaker_Interface RiggingObject_Interface)

public:
    static constexpr int BeamcraftRecordCount = 10;
    static constexpr int SwitchCount = 5;
    // Seconds: the amplifier's processing latency below, the longest delay
    // its DSP sets on an output channel above.
    static constexpr double MinimumDelay = 0.0003;
    static constexpr double MaximumDelay = 10.0;
    // dB: the range of a cabinet's level, and the grid a typed level goes
    // to.
    static constexpr double MinimumLevel = -57.5;
    static constexpr double MaximumLevel = 6.0;
    static constexpr double LevelStep = 0.5;
    // A typed level on the grid (halves away from zero), as the user is told
    // against it, and the level it sets: that, within the range.
    static double LevelOnGrid(double typedDb);
    static double TypedLevel(double typedDb);
    static constexpr int MaximumCabinetsPerSubArrayPosition = 10;

    // A cabinet of the source group with that id (0: none yet), without
    // descriptor; it registers a fresh unique id of its own.
    Loudspeaker(quint64 sourceGroupId, ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    ~Loudspeaker() override;

    // Copies descriptor, settings, source points, child cabinets and
    // Beamcraft records; not the links, neighbours, mirror and compression
    // state or the channel pointer. Emits nothing.
    Loudspeaker& operator=(const Loudspeaker& other);

    // --- Identity and project services -----------------------------------
    quint64 GetUniqueId() const;
    void SetUniqueId(quint64 id);
    void GenerateNewUniqueIds();
    void ClearUniqueIds();
    // Releases the ids and detaches the cabinet from its chain before it is
    // dropped for good.
    void ClearBeforeDelete();
    quint64 GetSourceGroupId() const;
    void SetSourceGroupId(quint64 id);
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);
    ApplicationExtended_Interface* GetApplication() const;
    QString GetPositionLabel() const;
    void SetPositionLabel(const QString& label);
    bool IsSelected(ApplicationExtended_Interface::ViewType view) const;
    void SetSelected(ApplicationExtended_Interface::ViewType view, bool selected);

    // --- Descriptor -------------------------------------------------------
    // Rebinds the cabinet and rebuilds its source points; an unchanged
    // descriptor is ignored.
    void SetDescriptor(QObject* descriptor, bool validateOutputMode, bool validateLinking);
    QObject* GetDescriptor() const override;
    // The series plug-in object (the descriptor's QObject parent), or null.
    QObject* GetLoudspeakerSeries() const;
    QString GetName() const override;
    QString GetPartNumber() const override;
    Trevalo::LoudspeakerTypeFlags GetLoudspeakerType() const override;
    double GetNominalDispersionHor() const override;
    double GetNominalDispersionVer() const override;
    bool HasAlternateDispersionMode() const override;
    bool HasTriangulated3dView() const override;
    bool GetShowBeam() const;
    bool HasFixedCabinetsPerSubArrayPosition() const;
    bool IsDescriptorTypeOf(Trevalo::DescriptorTypeFlags flags) const;
    // A copy of the list; safe on the GUI thread. Render threads walk the
    // published copy of the list instead and take no lock for it.
    QList<SourcePoint*> GetSourcePoints() const;
    // The cabinet's lock: it guards the lists of source points and child
    // cabinets while they change. A Try... evaluation gives up while another
    // thread holds it. Never hold it while calling an operation of this
    // cabinet that changes it.
    std::mutex* GetMutex() const;
    // True while the cabinet has no child cabinets: then an evaluation
    // reads only published lists and never waits for the lock. Any thread.
    bool IsEvaluatedWithoutLock() const { return !m_hasChildLoudspeakers.load(std::memory_order_acquire); }
    // The source points that CalculateSpl adds, in its order, for callers
    // that evaluate them as lanes of their own: none while muted unless
    // ignoreMute; false, with nothing handed out, for a cabinet with child
    // cabinets (whose lists are read under its lock). The list is valid for
    // one evaluation. Any thread.
    bool GetEvaluatedSourcePoints(bool ignoreMute, const SourcePoint* const*& sourcePoints, int& count) const;

    // --- Controller setup -------------------------------------------------
    LoudspeakerSetupId GetLoudspeakerSetupId() const override;
    int GetLoudspeakerSetupKey() const;
    LoudspeakerSetupId LoudspeakerSetupKeyToId(int key) const;
    static int LoudspeakerSetupIdToKey(int id);
    LoudspeakerSetupId GetDefaultLoudspeakerSetupId() const;
    QMap<LoudspeakerSetupId, QString> GetLoudspeakerSetupIdsAndDisplayNames() const;
    QMap<LoudspeakerSetupId, QString> GetAllowedLoudspeakerSetupIdsAndDisplayNames() const;
    void SetLoudspeakerSetupId(LoudspeakerSetupId id);
    void SetLoudspeakerSetupKey(int key);
    void SetLoudspeakerSetupBySpeakerId(int speakerId);
    QString GetLoudspeakerSetupDisplayName() const;
    QString GetLoudspeakerSetupLoudspeakerName() const;
    // -1 without source points.
    int GetSpeakerId() const;
    Trevalo::AmplifierOutputMode GetDefaultOutputMode() const;

    // --- Switches (numbered 1 to 5) --------------------------------------
    int GetSwitch(int switchNumber) const override;
    // True when the stored value changed.
    bool SetSwitch(int switchNumber, int value);
    bool HasSwitch(int switchNumber) const;
    // The descriptions of the positions the switch offers ("0 dB"), in the
    // order of the positions.
    QStringList GetSwitchValues(int switchNumber) const;
    // The positions the switch offers (the values GetSwitch and SetSwitch
    // take), in order.
    QList<int> GetSwitchPositions(int switchNumber) const;
    QString GetSwitchValue(int switchNumber) const;
    QString GetSwitchDescription(int switchNumber) const override;
    bool HasCpl() const;
    bool HasContourCpl() const;
    Trevalo::MixedSubArrayFilterMode GetMixedSubArrayFilterMode() const;
    bool SetMixedSubArrayFilterMode(Trevalo::MixedSubArrayFilterMode mode);

    // --- Level, delay, mute -----------------------------------------------
    double GetLevel() const override;
    // Clamped to MinimumLevel..MaximumLevel; a change below 0.001 dB is
    // ignored.
    void SetLevel(double levelDb);
    double GetDelay() const;
    // Clamped to MinimumDelay..MaximumDelay; a change below 1e-5 s is
    // ignored.
    void SetDelay(double seconds);
    double GetDelayOffset() const;
    // No signal.
    void SetDelayOffset(double seconds);
    double GetTotalDelay() const;
    bool GetMute() const;
    void SetMute(bool mute);

    // --- Gain reduction and validation -----------------------------------
    bool CalculateGainReduction(double frequency) const;
    void CalculateGainReduction();
    bool GetGainReduction() const;
    void ValidateLoudspeakerSetup(bool keep);
    void ValidateSettings(bool keep);

    // --- Geometry ---------------------------------------------------------
    Trevalo::Mounting GetMounting() const;
    void SetMounting(Trevalo::Mounting mounting);
    Point GetMountingPoint() const override;
    void SetMountingPoint(const Point& point) override;
    Point GetOriginOffset() const;
    Point GetConnectionPoint() const override;
    Point GetCenterOfGravity() const override;
    Point GetCenterOfAudio() const;
    double GetCenterOfAudioVerticalAngle() const;
    QList<Point> GetSplaylinks() const override;
    QVariant GetFrontLinkDescriptor() const override;
    double GetWeight() const override;
    Size GetSize() const;
    double GetFrontEdgeOffset() const;
    double GetRearEdgeOffset() const;

    double GetHorizontalAngle() const override;
    void SetHorizontalAngle(double degrees) override;
    double GetVerticalAngle() const override;
    void SetVerticalAngle(double degrees) override;
    double GetRotationAngle() const;
    void SetRotationAngle(double degrees);
    double GetPivotAngle() const;
    void SetPivotAngle(double degrees);
    double GetSplayAngle(bool acoustic) const override;
    void SetSplayAngle(double degrees) override;
    QList<double> GetSplayAngles(bool acoustic) const;
    double NearestSplayAngle(double degrees) const;
    bool CheckSplayAngle(bool fix) override;
    void UpdateMechanicalSplayAngles();
    Trevalo::SplayAngleRange GetSplayAngleRange() const;

    // Keeps the point's name.
    Point MapToWorldCoordinates(const Point& local) const;
    QList<Point> GetSideView() const override;
    QList<Point> GetTopView() const override;
    QList<Point> GetBottomView() const;
    QList<Point> Get3dView() const override;
    // The first points of Get3dView(), as many as are a multiple of
    // multipleOf, appended to xyz as x, y, z triples; returns how many.
    // Without the list of named points in between, for views that draw
    // every cabinet of a project.
    int Append3dView(std::vector<float>& xyz, int multipleOf) const;
    Plane GetAimingPlane() const;
    Point MapToAiming(const Point& point) const;
    Point MapFromAiming(const Point& point) const;

    void CalculateMechanics(Trevalo::Mounting mounting) override;
    void CalculateRiggingList();
    QObject* GetPreviousObject() const override;
    void SetPreviousObject(QObject* object) override;
    QObject* GetNextObject() const override;
    void SetNextObject(QObject* object) override;
    int GetPreviousLoudspeakerCount() const;
    int GetNextLoudspeakerCount() const;
    RiggingObjectType GetRiggingObjectType() const override;
    void SetRiggingObjectType(RiggingObjectType type);
    bool IsRiggingHardware() const override;
    bool IsLoudspeaker() const override;

    bool IsCompressible() const;
    void SetCompressible(bool compressible) override;
    bool GetCompressionMode() const;
    void SetCompressionMode(bool compressionMode) override;
    bool GetMirrored() const;
    void SetMirrored(bool mirrored);

    // --- Child cabinets of a SUB-array position --------------------------
    int GetCabinetsPerSubArrayPosition() const override;
    void SetCabinetsPerSubArrayPosition(int count);
    int GetUnlinkedCabinetsPerSubArrayPosition() const;
    int GetDefaultCabinetsPerSubArrayPosition(QObject* series) const;
    QList<QSharedPointer<Loudspeaker>> GetChildLoudspeakers() const;
    QSharedPointer<Loudspeaker> CreateChildLoudspeaker();
    void AppendChildLoudspeaker(QSharedPointer<Loudspeaker> child);
    void RemoveChildLoudspeaker(const QSharedPointer<Loudspeaker>& child);

    // --- Linking on one amplifier channel --------------------------------
    bool IsLinked() const;
    QPointer<Loudspeaker> GetLinkingSourceLoudspeaker() const;
    QPointer<Loudspeaker> GetLinkingSinkLoudspeaker() const;
    void SetLinkingSourceLoudspeaker(QPointer<Loudspeaker> source);
    void SetLinkingSinkLoudspeaker(QPointer<Loudspeaker> sink);
    void SetLinked(bool linked);
    bool CanBeLinked(QPointer<Loudspeaker> source, bool recommended) const;
    void ValidateLinking();
    QList<Loudspeaker*> GetLinkedCabinets() const;
    Loudspeaker* GetUnlinkedSourceLoudspeaker() const;
    void ClearLinks();
    int GetMaxLink(bool recommended) const;
    // Null when the cabinet is not patched.
    AmplifierOutputChannel* GetAmplifierOutputChannel() const;
    void SetAmplifierChannel(AmplifierOutputChannel* channel);

    // --- Beamcraft records --------------------------------------------------
    void InitializeBeamcraftData();
    bool IsBeamcraftEnabled() const;
    // Null for an index outside 0..BeamcraftRecordCount - 1.
    Beamcraft::BeamcraftDataTrevalo* GetBeamcraftData(int slotIndex) const;
    void SetBeamcraftData(int slotIndex, const Beamcraft::BeamcraftDataTrevalo& record);
    void ClearBeamcraftData(int slotIndex);
    void SetBeamcraftSlotIndex(int slotIndex);
    void MoveBeamcraftData(int from, int to);
    void ApplyBeamcraftSettings(bool on);
    double GetMergeFrequency() const;
    double GetLowOptFrequency() const;
    double GetHighOptFrequency() const;
    bool IsOptimizingFrequency(double frequency) const;

    // --- Amplifier types and succession ----------------------------------
    QStringList ReadPossibleAmplifierTypesFromKvRemLib(bool includeLowModels) const;
    // -1 when the speaker id is unknown.
    int GetSpeakerClass() const;
    QString GetDefaultAmplifierType() const;
    QList<QObject*> GetNextLoudspeakerDescriptors(QObject* series) const;
    QList<QObject*> GetAllowedLoudspeakerDescriptors(QObject* series) const;

    // --- Snapshots ----------------------------------------------------------
    // beamcraftSlot: -1 when Beamcraft is off.
    void FillSnapshot(Snapshot* snapshot, bool withCablefit, int beamcraftSlot = -1);

    // --- Project file -------------------------------------------------------
    // select: the statement the reads of one group's cabinets share (see
    // ProjectDbAccess::SelectFirstRow).
    bool Read(const QString& connectionName, std::optional<QSqlQuery>* select = nullptr);
    bool PrepareDbSelectQuery(QSqlQuery& query, quint64 cabinetId) const;
    // 0 on success, -12 without an open connection, -13 when the statement
    // fails. The linking source is looked up among the cabinets of the
    // group being read first (a partner array is not in the project yet
    // while it reads), then in the project.
    int ReadLinks(const QString& connectionName, const QList<QSharedPointer<Loudspeaker>>& group = {});
    bool PrepareDbSelectQueryPreviousLinkId(
        QSqlQuery& query, quint64 cabinetId, quint64 sourceGroupId, Trevalo::Mounting mounting) const;
    // The unique id on success, 0 on failure.
    quint64 Write(const QString& connectionName, quint64 sourceGroupId, int positionIndex, int orderIndex);
    // select: the statement the reads of one file share (see
    // BeamcraftDataTrevalo::Read).
    bool ReadBeamcraftData(
        const QString& connectionName, quint64 slotId, int slotNumber, std::optional<QSqlQuery>* select = nullptr);
    // As ReadBeamcraftData, from the records of the slot's cabinets that
    // BeamcraftDataTrevalo::ReadSlotRecords read; true also when none is
    // the cabinet's (its record then stays as it is).
    bool ReadBeamcraftData(int slotNumber, const QHash<quint64, Beamcraft::StoredRecord>& slotRecords);
    bool WriteBeamcraftData(const QString& connectionName, int slotIndex, quint64 slotId) const;

    // --- XML ----------------------------------------------------------------
    bool Read(const QDomElement& element, bool legacy, int version);
    bool ReadKvjx1(const QDomElement& element);
    bool Write(QDomElement& element) const;

    // --- Sound pressure -----------------------------------------------------
    // The complex pressure (Pa) of the cabinet and its child cabinets at the
    // point; with complexSum false the energy sum in the real part.
    Complex CalculateSpl(const Point& point, double frequency, double amplitude, bool complexSum, double extraDelay,
        int airAbsorptionMode, bool beamcraftMode, bool ignoreMute, bool useDspSettings, bool considerObstacles) const;
    // Broadband mean-square pressure (Pa², real part) for the signal code
    // frequency (-1 pink noise, -2 IEC 60268) and weighting (0, 1 A, 2 C).
    Complex CalculateBroadbandSpl(
        const Point& point, double frequency, double amplitude, int weighting, bool ignoreMute) const;
    // The complex sums at count frequencies, out[k] as CalculateSpl(point,
    // frequencies[k], ..., complexSum true, ...) gives it, in one walk.
    void CalculateSplAtFrequencies(const Point& point, const double* frequencies, int count, double amplitude,
        double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool ignoreMute, bool useDspSettings,
        bool considerObstacles, Complex* out) const;
    // As CalculateSplAtFrequencies, but false at once, computing nothing,
    // while another thread holds the cabinet's lock.
    bool TryCalculateSplAtFrequencies(const Point& point, const double* frequencies, int count, double amplitude,
        double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool ignoreMute, bool useDspSettings,
        bool considerObstacles, Complex* out) const;
    // The complex sums at count points for one frequency, out[i] as
    // CalculateSpl(points[i], ..., complexSum true, ...) gives it, in one
    // walk: the form for maps.
    void CalculateSplAtPoints(const Point* points, int count, double frequency, double amplitude, double extraDelay,
        int airAbsorptionMode, bool beamcraftMode, bool ignoreMute, bool useDspSettings, bool considerObstacles,
        Complex* out) const;
    // As CalculateSplAtPoints, but false at once, computing nothing, while
    // another thread holds the cabinet's lock: callers summing many cabinets
    // do another one first instead of queueing.
    bool TryCalculateSplAtPoints(const Point* points, int count, double frequency, double amplitude, double extraDelay,
        int airAbsorptionMode, bool beamcraftMode, bool ignoreMute, bool useDspSettings, bool considerObstacles,
        Complex* out) const;
    // The complex sums at count points and bandCount frequencies, out[k *
    // count + i] as CalculateSplAtPoints(points, ..., frequencies[k], ...)
    // gives it, in one walk that takes the direction to each point once for
    // all bands: the form for broadband maps. columns, where given, hold
    // the coordinates of points (see PointColumns), which the source points
    // then read.
    void CalculateSplAtPointsAndFrequencies(const Point* points, int count, const double* frequencies, int bandCount,
        double amplitude, double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool ignoreMute,
        bool useDspSettings, bool considerObstacles, Complex* out, const PointColumns* columns = nullptr) const;
    // As CalculateSplAtPointsAndFrequencies, but false at once, computing
    // nothing, while another thread holds the cabinet's lock.
    bool TryCalculateSplAtPointsAndFrequencies(const Point* points, int count, const double* frequencies, int bandCount,
        double amplitude, double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool ignoreMute,
        bool useDspSettings, bool considerObstacles, Complex* out, const PointColumns* columns = nullptr) const;
    // The energy sums at count points and bandCount frequencies, out[k *
    // count + i] as CalculateSpl(points[i], frequencies[k], ..., complexSum
    // false, ...).real() gives it, to the bit: each source point's |p|^2
    // added in the order of the single evaluation, in one walk that takes
    // the direction to each point once for all bands. The form for the
    // energy maps (interferences off). columns as above.
    void CalculateEnergyAtPointsAndFrequencies(const Point* points, int count, const double* frequencies, int bandCount,
        double amplitude, double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool ignoreMute,
        bool useDspSettings, bool considerObstacles, double* out, const PointColumns* columns = nullptr) const;
    // As CalculateEnergyAtPointsAndFrequencies, but false at once, computing
    // nothing, while another thread holds the cabinet's lock.
    bool TryCalculateEnergyAtPointsAndFrequencies(const Point* points, int count, const double* frequencies,
        int bandCount, double amplitude, double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool ignoreMute,
        bool useDspSettings, bool considerObstacles, double* out, const PointColumns* columns = nullptr) const;
    Complex GetBalloonData(double frequency, double theta, double phi, double radius) const;
    bool HasBalloonData() const;
    // The balloon data of one of its source points (or its children's) are
    // still on their way: a level calculated now may lack them. Their
    // arrival ends in SplRecalculationNeeded.
    bool IsBalloonDataArriving() const;
    // Counts up each time balloon data of one of its source points (or its
    // children's) have arrived: a calculation that read the cabinet at its
    // start is of the data as they are while this stands. Moves on the
    // cabinet's (the GUI) thread only, where it is read.
    quint64 BalloonDataCount() const;
    // Whether the balloon data of one of cabinets are still on their way,
    // for a view about to calculate from them (its ViewCalculation):
    // each such cabinet's SplRecalculationNeeded, which ends the arrival,
    // then reaches the view's invalidation slot, once however often asked.
    template <typename View>
    static bool AwaitBalloonData(
        const QList<QSharedPointer<Loudspeaker>>& cabinets, View* view, void (View::*invalidate)())
    {
        bool awaiting = false;
        for (const QSharedPointer<Loudspeaker>& cabinet : cabinets)
        {
            if (!cabinet || !cabinet->IsBalloonDataArriving())
                continue;
            awaiting = true;
            QObject::connect(
                cabinet.data(), &Loudspeaker::SplRecalculationNeeded, view, invalidate, Qt::UniqueConnection);
        }
        return awaiting;
    }
    // The type names of the cabinets without directivity data (they add
    // nothing to the SPL maps), each once, sorted; cabinets without a
    // descriptor are left out.
    static QStringList GetNamesWithoutDirectivity(const QList<Loudspeaker*>& cabinets);
    double GetPhiStepWidth() const;
    double GetThetaStepWidth() const;
    bool IsHidden(const Point& point) const;
    bool IsValidListeningPoint(const Point& point) const;
    Point GetPhaseResponseTestPoint() const;
    void SetPhaseResponseTestPoint(const Point& point);
    Point GetPhaseResponseTestPointAtZeroDegree() const;
    void SetPhaseResponseTestPointAtZeroDegree(const Point& point);
    int GetPhaseResponseTestPointIndex() const;
    void SetPhaseResponseTestPointIndex(int index);

    // --- Exports ------------------------------------------------------------
    // Negative on failure.
    int ExportToEase(QTextStream& stream, const QString& boxType, Trevalo::SourceGroupType type, int dataIndex,
        double connectingAngle, const QString& text);
    QString GetEaseLoudspeakerTypeTailpiece();
    void ExportToDxf(QTextStream& stream, const QString& layer, bool mirror);
    // The internal filter name of a source point for the EASE configuration
    // format versions 2 and 3: part number, setup and described switches.
    static void ExportFiltersToEaseV2(
        QString& internalFilter, QString& partNumber, QString& setupFullName, SourcePoint* sourcePoint);
    static void ExportFiltersToEaseV3(
        QString& internalFilter, QString& partNumber, QString& setupFullName, SourcePoint* sourcePoint);
    // The FIR block of the Beamcraft record of a slot for one way (nothing
    // without such a record or without FIR data for the way).
    void ExportBeamcraftDataToEaseV2(QTextStream& stream, int slot, int way, const QString& name);
    // The contour-coupling FIR block (nothing without contour coupling).
    void ExportContourCouplingDataToEaseV3(QTextStream& stream);

signals:
    void Modified();
    void MountingPointChanged();
    void HorizontalAngleChanged(double angle);
    void VerticalAngleChanged(double angle);
    void RotationAngleChanged(double angle);
    void SplayAngleChanged();
    void SelectionChanged(ApplicationExtended_Interface::ViewType viewType);
    void GainReductionChanged(bool enabled);
    void PartsChanged();
    void DescriptorChanged();
    // Carries the setup key (-1, 0 or 1), not the id.
    void LoudspeakerSetupChanged(int index);
    void LevelChanged(double level);
    void DelayChanged(double delay);
    void SwitchChanged(int index, int value);
    void MuteChanged(bool mute);
    void MirroredChanged(bool mirrored);
    void GeometryChanged();
    void LinkingAboutToChange();
    void LinkedChanged();
    void LinkableChanged(bool isLinkable);
    void CabinetsPerSubArrayPositionChanged(int count);
    void AcousticChanged();
    void SplRecalculationNeeded();
    void LoudspeakerTypeChanged(Trevalo::LoudspeakerTypeFlags oldType, Trevalo::LoudspeakerTypeFlags newType);
    void BeamcraftEnabledChanged(bool enabled);
    void AmplifierChannelChanged(AmplifierOutputChannel* oldChannel, AmplifierOutputChannel* newChannel);
    void AmplifierChannelNeeded(
        Loudspeaker* loudspeaker, Trevalo::DeviceModel deviceModel, Amplifier::DeviceInputMode inputType);
    void AmplifierChannelUnneeded(Loudspeaker* loudspeaker, bool unneededByLinking);
    void AmplifierChannelNeededByChildLoudspeaker(
        Loudspeaker* childLoudspeaker, Trevalo::DeviceModel deviceModel, Amplifier::DeviceInputMode inputType);
    void AmplifierChannelUnneededByChildLoudspeaker(Loudspeaker* childLoudspeaker, bool unneededByLinking);
    void CompressibleChanged(bool compressible);
    void MechanicsChanged();
    void TopSubChanged();

private slots:
    void OnAmplifierOutputChannelAboutToDelete();
    void OnSignalLevelChanged();
    void OnGainReductionFrequenciesChanged();
    void OnBalloonDataChanged();

private:
    struct WorldTurns;
    void PrepareWorldTurns(WorldTurns& turns) const;
    Point MapToWorld(const Point& local, const WorldTurns& turns) const;
    void MapToWorld(double (&xyz)[3], const WorldTurns& turns) const;
    // The points of one of the descriptor's outlines in world coordinates.
    QList<Point> MapAllToWorld(const QList<Point>& local) const;
    // Whether the EASE element writes the Beamcraft block of a way and the
    // coupling block; the "Filters" count and the block writers share them.
    bool HasEaseBeamcraftBlock(int slot, int way) const;
    bool HasEaseContourCouplingBlock() const;
    void ConnectSignals();
    // Gives each source point the first way's response of the record of
    // that slot, which a read has just filled.
    void HandBeamcraftResponseToSourcePoints(int slotIndex);
    // Calls visit(sourcePoints, count) for the own and then each child's
    // published list of source points; false, without calls, when the
    // cabinet is muted and ignoreMute is false. The own list is read without
    // the lock; the children's list only under it. With wait false nothing
    // is visited while another thread holds the lock, and busy is set.
    template <typename Visit>
    bool VisitSourcePoints(bool ignoreMute, Visit&& visit, bool wait = true, bool* busy = nullptr) const;
    // out[k] (k < count) = 0, then addPressures(sourcePoint, out) for every
    // source point as VisitSourcePoints walks them; false when wait is false
    // and the lock was busy. T is Complex for pressures, double for
    // energies.
    template <typename T, typename AddPressures>
    bool SumSourcePoints(bool ignoreMute, bool wait, int count, AddPressures&& addPressures, T* out) const;
    // The pressures (T Complex) or energies (T double) of the source
    // points at points and frequencies, added as SumSourcePoints adds them.
    template <typename T>
    bool SumAtPoints(const Point* points, int count, const double* frequencies, int bandCount, double amplitude,
        double extraDelay, int airAbsorptionMode, bool beamcraftMode, bool ignoreMute, bool useDspSettings,
        bool considerObstacles, bool wait, T* out, const PointColumns* columns = nullptr) const;
    bool SumAtFrequencies(const Point& point, const double* frequencies, int count, double amplitude, double extraDelay,
        int airAbsorptionMode, bool beamcraftMode, bool ignoreMute, bool useDspSettings, bool considerObstacles,
        bool wait, Complex* out) const;
    // Publishes m_sourcePoints for render threads; the dropped source
    // points are deleted once no reader can hold the list that named them.
    void PublishSourcePoints(const QList<SourcePoint*>& dropped);
    // After every change of m_childLoudspeakers, under the lock.
    void NoteChildLoudspeakersChanged();
    void EmitGeometryChanged();
    void EmitSplRecalculationNeeded();
    void EmitAcousticChanged();
    const LoudspeakerDescriptor_Interface* Descriptor() const;
    LoudspeakerSeries_Interface* Series() const;
    SourcePoint* FirstSourcePoint() const;
    // The cabinets a change of level, delay or mute reaches: the child
    // cabinets, then the cabinets linked after this one.
    QList<Loudspeaker*> GetFollowers() const;
    void ApplySourcePointSettings();
    Trevalo::AmplifierOutputMode DefaultOutputModeFor(AmplifierOutputChannel* channel) const;
    QSharedPointer<TableVersions> GetTableVersions() const;
    AmplifiersManager* GetAmplifiersManager() const;
    void ReadOrigin(const QDomElement& element);
    // Takes the channel that an amplifier-channel element names.
    void AssignChannelFromXml(const QDomElement& channelElement, bool keepRemoteId, AmplifierOutputChannel* current);
    // A model with a fixed count runs the first cabinet of a position with
    // switch 2 on and the others with it off.
    void ApplyFixedCabinetsPerPosition();
    // A child leaving the list: no relays, and its last shared pointer,
    // not this cabinet, deletes it.
    void DetachChild(const QSharedPointer<Loudspeaker>& child);
    // The series' successors of the named element, rigging parts looked
    // through one level.
    QList<QObject*> AskSuccession(QObject* series, const QString& name, QObject* object) const;
    // Every source point takes the setup key of the stored setup id.
    void ApplySetupKeyToSourcePoints();

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    mutable std::mutex m_mutex;
    Point m_mountingPoint;
    Point m_originOffset;
    Point m_connectionPoint;
    Point m_centerOfGravity;
    Point m_centerOfAudio;
    QList<Point> m_splaylinks;
    QPointer<QObject> m_descriptor;
    QPointer<QObject> m_previousObject;
    QPointer<QObject> m_nextObject;
    double m_centerOfAudioVerticalAngle = 0.0;
    double m_verticalAngle = 0.0;
    double m_horizontalAngle = 0.0;
    double m_rotationAngle = 0.0;
    double m_pivotAngle = 0.0;
    double m_splayAngle = 0.0;
    double m_mechanicalSplayAngle = 0.0;
    double m_level = 0.0;
    double m_delay = MinimumDelay;
    double m_delayOffset = 0.0;
    QList<SourcePoint*> m_sourcePoints;
    // The list render threads read: never refilled once published. It
    // owns the source points dropped when it was replaced (no parent, no
    // signals), so that they outlive every reader that can still hold it.
    struct PublishedSourcePoints
    {
        PublishedSourcePoints() = default;
        PublishedSourcePoints(const PublishedSourcePoints&) = delete;
        PublishedSourcePoints& operator=(const PublishedSourcePoints&) = delete;
        ~PublishedSourcePoints();
        std::vector<const SourcePoint*> sourcePoints;
        // Written by the GUI thread when the list is replaced; readers
        // never touch it.
        mutable std::vector<SourcePoint*> dropped;
    };
    PublishedValue<PublishedSourcePoints> m_publishedSourcePoints;
    // Whether m_childLoudspeakers is not empty; readers take the lock only
    // then.
    std::atomic<bool> m_hasChildLoudspeakers{false};
    Trevalo::Mounting m_mounting = Trevalo::MountingFlown;
    QHash<ApplicationExtended_Interface::ViewType, bool> m_selection;
    bool m_gainReduction = false;
    bool m_linked = false;
    QPointer<Loudspeaker> m_linkingSource;
    QPointer<Loudspeaker> m_linkingSink;
    // Read by render threads without the lock.
    AcousticChanges::ListFlag m_mute{false};
    bool m_mirrored = false;
    LoudspeakerSetupId m_loudspeakerSetupId = LoudspeakerSetupKey0;
    QMap<int, int> m_switches;
    int m_cabinetsPerSubArrayPosition = 1;
    QPointer<AmplifierOutputChannel> m_amplifierOutputChannel;
    QList<QSharedPointer<Loudspeaker>> m_childLoudspeakers;
    bool m_compressible = false;
    bool m_compressionMode = false;
    QVector<Beamcraft::BeamcraftDataTrevalo*> m_beamcraftData;
    Point m_phaseResponseTestPoint;
    Point m_phaseResponseTestPointAtZeroDegree;
    int m_phaseResponseTestPointIndex = 0;
    quint64 m_uniqueId = 0;
    quint64 m_sourceGroupId = 0;
    // The balloon-data arrivals of its own source points (BalloonDataCount).
    quint64 m_balloonDataArrivals = 0;
    QString m_positionLabel;
    RiggingObjectType m_riggingObjectType = RiggingObjectLoudspeaker;
};
