#pragma once

#include "SourceGroups/Controller/SourceGroupAcoustics.h"
#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "Common/Controller/TiltmarkMainArray_Interface.h"
#include "Mechanics/Controller/MainArrayMechanics.h"
#include "Mechanics/Data/MainArray_Interface.h"
#include "Mechanics/Data/RiggingObject_Interface.h"
#include "Mechanics/Controller/AimingSectionsCalculator.h"
#include "SourceGroups/Data/LoudspeakerListGroup_Abstract.h"

#include <QMap>
#include <QMultiHash>
#include <QPointer>
#include <QTimer>
#include <QVector>

#include <mutex>
#include <optional>

class AimingSection;
class ListeningPlane;
class LoudspeakerSeries_Interface;
namespace Beamcraft
{
class BeamcraftDataTrevalo;
}
class MainArrayGeometry;
class Plane;
class QSqlQuery;
class QTextStream;
class SourcePoint;
class RiggingHardware;
class TiltmarkDevice;

// A line array of cabinets of one series, optionally one side of a
// left/right pair, with ten Beamcraft slots. Its cabinet list is read by
// the render threads and guarded by the list's own mutex.
class MainArrayController : public LoudspeakerListGroup_Abstract,
                            public MainArray_Interface,
                            public TiltmarkMainArray_Interface
{
    Q_OBJECT
    Q_INTERFACES(MainArray_Interface)
    Q_PROPERTY(double minimumDistanceTestPoint READ GetMinimumDistancePhaseResponseTestPoint)
    Q_PROPERTY(double deltaT READ GetDeltaT WRITE SetDeltaT)

public:
    static constexpr int BeamcraftSlotCount = 10;
    // Newtons.
    static constexpr double DefaultCompressionForce = 2452.5;
    // Metres: the origin height of a new or newly flown array.
    static constexpr double FlownOriginHeight = 8.0;
    // Metres kept free inside the venue bounds for the origin.
    static constexpr double OriginMargin = 30.0;

    enum LoadLimitMode : int
    {
        LoadLimitModeNormal = 0,
        LoadLimitModeCompression = 1
    };

    // fromOutside false only for the partner an array makes for itself.
    MainArrayController(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, bool fromOutside,
        QObject* parent = nullptr);
    // A copy with the partner wiring only and the other's side of a pair;
    // its cabinets stay unwired until Initialize().
    MainArrayController(const MainArrayController& other);
    ~MainArrayController() override;
    // Copies the other array, its partner re-created; call Initialize()
    // afterwards.
    MainArrayController& operator=(const MainArrayController& other);
    // After a copy: the partner takes over the other partner's id.
    void TakeOverInvalidUniqueIds(const MainArrayController& other);

    using LoudspeakerListGroup_Abstract::AddLoudspeaker;
    using SourceGroup_Abstract::ConfigureDevices;
    using SourceGroup_Abstract::GetLoudspeakerCount;
    using SourceGroup_Abstract::Read;
    using SourceGroup_Abstract::Write;

    void GenerateNewUniqueIds() override;
    // After reading or copying: the cabinets are wired, the partner too.
    void Initialize() override;
    void ClearUniqueIds() override;
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& services) override;
    // The subwoofer (top) cabinets in array order; with includePartner those
    // of the partner follow.
    QList<QSharedPointer<Loudspeaker>> GetSubLoudspeakers(bool includeLinked, bool includePartner) const;
    QList<QSharedPointer<Loudspeaker>> GetTopLoudspeakers(bool includeLinked, bool includePartner) const;
    // The narrow- and wide-dispersion top cabinets of the array itself.
    QList<QSharedPointer<Loudspeaker>> GetLowDispersionLoudspeakers() const;
    QList<QSharedPointer<Loudspeaker>> GetHighDispersionLoudspeakers() const;
    // Degrees: the splay of the stacked rigging hardware; 0 without it.
    double GetStackedRiggingHardwareSplay() const override;
    void FillSnapshot(Snapshot* snapshot) const override;
    void SetAmplifierInputMode(Amplifier::DeviceInputMode mode) override;
    void SetAmplifierInputSource(int inputSource) override;
    // Hands out remote ids to the inclinometer and the amplifiers from the
    // default remote id (from next when advance is set; next then points
    // behind the array), then the partner continues.
    void ConfigureDevices(bool advance, RemoteAddress* next) override;
    // --- cabinet linking (several cabinets on one amplifier channel) ---
    // Linking sources and sinks of this array and the partner from the link
    // mode and the cabinet order; the linked flags stay.
    void CalculateLinkingObjects() const override;
    // Each cabinet of the list takes its rigging neighbour (the next one
    // when reverse, else the previous one) as linking source.
    void CalculateSequentialLinkingObjects(QList<QSharedPointer<Loudspeaker>>& cabinets, bool reverse) const;
    // The second half takes the mirrored cabinets of the first as sources.
    void CalculateSymmetricalLinkingObjects(QList<QSharedPointer<Loudspeaker>>& cabinets) const;
    // Links every cabinet its controller's recommended count allows, the
    // partner's at the same places where both have as many; nothing while
    // Beamcraft is on.
    void LinkCabinets() override;
    void UnlinkCabinets() override;
    void ClearLinkSources() const override;
    // Unlinks the cabinets whose link is not allowed: the top one of a
    // flown array, the last one of a stacked one, and those beyond the
    // controller's maximum count.
    void ValidateLinking() override;
    void SetLinkMode(Trevalo::LinkMode mode) override;
    // The signal-engine output that finally feeds the centre cabinet; at
    // most one entry.
    QHash<Loudspeaker*, IoChannel*> GetOutputChannelToCabinetMapping() const override;
    // The first selected cabinet in counting order and its position; null
    // and 0 when none is.
    QSharedPointer<Loudspeaker> GetSelectedLoudspeaker(ApplicationExtended_Interface::ViewType view) const;
    int GetSelectedLoudspeakerIndex(ApplicationExtended_Interface::ViewType view) const;
    // Settings that the partner of a pair shares.
    void SetAmplifierType(Trevalo::DeviceModel model) override;
    void SetPossibleAmplifierTypes(const QStringList& types) override;
    // The models the driver database offers for every cabinet; the first
    // array of a pair reads them for both sides, the partner reads nothing.
    void ReadPossibleAmplifierTypesFromKvRemLib() override;
    void SetShowInCollisionView(bool show) override;
    using SourceGroup_Abstract::SetFunctionGroup;
    void SetFunctionGroup(FunctionGroup* group) override;
    void OnFunctionGroupModeChanged(FunctionGroup* group) override;
    int GetMaxLoudspeakerCount() override;
    QList<QObject*> GetAllowedLoudspeakerDescriptors(int index) override;
    bool IsSymmetric() const override;
    QList<QSharedPointer<Loudspeaker>> GetAllLoudspeakers(bool includeLinked, bool includeChildren) const override;
    QSet<FunctionGroup::FunctionGroupMode> GetValidFunctionGroupModes() const override;

    // Storage: the group's rows and its XML element ("MainArray").
    quint64 Write(const QString& connectionName, bool exportMode) const override;
    bool Read(const QString& connectionName) override;
    bool Write(QDomElement& element) const override;
    bool Read(const QDomElement& element, bool fromOlderProject, int version) override;
    // A stored rigging-part type in today's meaning: the first layout of the
    // old joint table stored every frame as a flying frame, and stacked
    // arrays store their stacking frame as one.
    void ValidateRiggingHardwareTypeFromDatabase(
        RiggingObject_Interface::RiggingObjectType& type, int positionIndex) const;

    // The array's cabinets; withPartner adds the partner's, withLinked
    // keeps the linked ones.
    QList<QSharedPointer<Loudspeaker>> GetLoudspeakers(bool withPartner, bool withLinked) const override;
    void SetName(const QString& name) override;
    void SetColor(QColor color) override;
    // Clipped to the venue bounds less 30 m; a change below 1 mm on every
    // axis is ignored. The partner stands mirrored in y.
    void SetOrigin(const Point& origin) override;
    void SetOriginX(double x) override;
    void SetOriginY(double y) override;
    void SetOriginZ(double z) override;

    // true creates the partner array (owned by this array); false drops it.
    void SetPair(bool pair);
    // true also for the partner of another array.
    bool IsPair() const override;
    // Null when the array has no partner.
    QSharedPointer<MainArrayController> GetNext() const;
    // Dissolves the pair: the partner becomes an independent array and is
    // returned (null when there was none).
    QSharedPointer<MainArrayController> PushNext();
    bool IsPartner() const;
    // fresh: a partner with defaults; otherwise a copy of this array with
    // ids of its own. requestChannels asks amplifier channels for its
    // cabinets like those of this side.
    void CreateNextArray(bool fresh, bool requestChannels);
    void RemoveNextArray();
    bool GetMirror() const override;
    void SetMirror(bool mirror);

    Trevalo::Mounting GetMounting() const override;
    // A new mounting empties the array (and its partner), replaces the
    // mechanics and moves the origin to the mounting's height. A mounting
    // the series does not offer is refused with a warning in the log.
    void SetMounting(Trevalo::Mounting mounting);
    // Flown vertically or flown horizontal.
    bool IsFlown() const override;
    bool IsFlownVertically() const override;
    bool IsStacked() const override;
    bool IsStackedVertically() const;
    bool IsMountedHorizontally() const;
    // The second array of a pair.
    bool HasPrevious() const;

    // --- mechanics -----------------------------------------------------
    void CreateMechanics();
    MainArrayMechanics* GetMechanics() const;
    void CalculateRiggingList() override;
    // Places every element and computes weight, centre of gravity, size and
    // stability; not the load limits (UpdateLoadLimits).
    void CalculateMechanics();
    void SetFlyingFrameDescriptor(LoudspeakerSeries_Interface* series);
    void UpdateCartDescriptor(LoudspeakerSeries_Interface* series);
    // Degrees; the flying frame's tilt, or the cart's.
    void SetVerticalAngle(double degrees);
    double GetRiggingHardwareVerticalAngle() const;
    // Degrees about z; the partner holds the negated angle.
    void SetHorizontalAngle(double degrees);
    double GetHorizontalAngle() const override;
    QList<double> GetStackedRiggingHardwareSplays() const;
    void SetStackedRiggingHardwareSplay(double degrees);
    void SetCompressionModeEnabled(bool enabled, bool force);
    // Newtons.
    void SetCompressionForce(double newtons);
    double GetCompressionForce() const override;
    QList<QSharedPointer<QObject>> GetRiggingObjects(MainArray_Interface::RiggingList list) const override;
    MainArray_Interface::RiggingHardwareElements GetRiggingHardwareElements() const;
    MainArray_Interface::RiggingHardwareElements GetRiggingHardwareElementsZeroDegrees() const;
    RiggingHardware* GetFlyingFrame() const;
    RiggingHardware* GetFlyingAdapter() const;
    RiggingHardware* GetFrameBetweenSubsAndTops() const;
    RiggingHardware* GetCompressionFrame() const;
    RiggingHardware* GetCart() const;
    RiggingHardware* GetStackingFrame() const;
    RiggingHardware* GetTopFrameForCompression(MainArray_Interface::RiggingList list) const;
    // World coordinates, metres.
    Point GetCenterOfGravity(MainArray_Interface::RiggingList list) const;
    Point GetGrabLinkPosition(MainArray_Interface::RiggingList list) const;
    double GetGrabLinkLoudspeakerNumber() const;
    MainArrayMechanics::CompressionGrabLinkData GetCompressionGrabLinkData() const;
    // Kilograms.
    double GetWeight() const;
    // Metres.
    double GetHeightOfLowestEdge() const;
    bool IsStable() const;
    int GetSplayAngleRange() const;
    // The cabinet whose splay the entry index of the splay table stands for.
    QSharedPointer<Loudspeaker> GetSourceLoudspeakerForSplayAngle(int index) const;
    // The four corners of a cart's outrigger boundary (world coordinates);
    // empty unless the array stands on a cart with rigging data.
    QList<Point> GetOutriggersBoundaryMaxSizePoints() const;
    // Rebuilds the zero-degrees copies of compression mode and their loads.
    void UpdateZeroDegreesArray();

    // --- pick points, loads and limits -----------------------------------
    void CalculateFrontAndRearLoads();
    void SetFrontPickpoint(int hole);
    void SetRearPickpoint(int hole);
    // Kilograms; -1 when the centre of gravity lies outside the pick points.
    double GetFrontLoad() const;
    double GetRearLoad() const;
    double GetFrontLoadZeroDegrees() const;
    double GetRearLoadZeroDegrees() const;
    void UpdateLoadLimits();
    // Per cent of the permitted load; -1 when it cannot be computed.
    double GetMaxLoad(bool bgv) const;
    double GetMaxLoadCompression(bool bgv) const;
    QString GetLimitDescription(bool bgv, LoadLimitMode mode) const;
    bool SupportsBgvLimits() const;
    bool SupportsLoadBeam() const;
    QSet<QString> GetSupportedLoadBeamPositions() const;
    double GetSinglePickpointHole() const override;
    double GetMaxLoadSinglePickpoint() const;
    double GetLoadAdapterPos() const;
    double GetLoadAdapterHole() const;
    bool SupportsFlyingAdapter() const;
    // No subwoofers, at least one and at most the series' number of tops,
    // and an adapter with rigging data.
    bool FlyingAdapterPermitted() const;
    void CalculateFlyingAdapterPickpoint(bool& valid, double& position, double& hole) const;
    // -2 without adapter support or when not flown, -1 when not permitted,
    // 0 when the pick point lies outside the adapter.
    void GetFlyingAdapterPickpointsForProjectFile(double& position, double& hole) const;
    QString GetAdapterTypeString() const;
    bool SupportsCablefit() const;

    bool IsCalculating() const;
    // Whether the array has yet to place its cabinets after a change (its
    // calculation timer runs, or the placement is under way): until it
    // has, they stand where they stood before the change.
    bool IsPlacementPending() const;
    // The scheduled recalculation; also called directly.
    void OnCalculationTimerFinished();

    // --- cabinet list ----------------------------------------------------
    void SetLoudspeakerCount(int count) override;
    // Copies the cabinet at referenceIndex (-1: the last) or takes the
    // series' defaults, and inserts it at position (-1: append); the
    // partner first.
    void AddLoudspeaker(int referenceIndex, int position) override;
    // As AddLoudspeaker; refuses a reference index outside the list and an
    // array without series.
    Trevalo::ReturnData InsertLoudspeaker(int referenceIndex, int position);
    void RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet, bool alsoInPartner) override;
    void ClearLoudspeakers(bool alsoInPartner) override;
    void MoveLoudspeaker(int from, int to) override;
    void LoudspeakerCountUpdate(int oldCount, int newCount, bool emitSignal) override;
    void LoudspeakerOrderUpdate() override;
    void SetupLoudspeaker(QSharedPointer<Loudspeaker> cabinet) override;
    // Relays of one cabinet's signals; a partner keeps only those that
    // concern channels, selection and mute.
    void ConnectSignals(QSharedPointer<Loudspeaker> cabinet) override;
    void DisconnectSignals(QSharedPointer<Loudspeaker> cabinet) const override;
    int GetSubLoudspeakerCount() const override;
    int GetTopLoudspeakerCount() const override;
    // The cabinet at index n / 2, or the unlinked cabinet that drives it.
    Loudspeaker* GetCenterLoudspeaker() const override;

    // --- positions and array-wide settings ----------------------------------
    // The cabinet at the rigging end takes the series' default splay.
    void ValidateSplayAngles();
    // "1".."n" from the rigging end; "L%1" / "R%1" for a horizontal pair.
    void GenerateLoudspeakerPositionLabels() const;
    // Arc arrays without Beamcraft: inner tops key 1, end tops key 0.
    void ApplyAutomaticLoudspeakerSetups();
    // Every position takes the first allowed model where its own is not.
    void ValidateDescriptors();
    // dB steps of 0.5 (1.0 with bigStep) within the cabinet's level range
    // (Loudspeaker::MinimumLevel ... MaximumLevel); nothing changes when one
    // cabinet would leave it.
    void SetRelativeLevel(Trevalo::DescriptorTypeFlags mask, bool up, bool bigStep);
    Trevalo::DescriptorTypeFlags GetTypeOfFirstLoudspeaker() const;
    bool IsMixedSubTop() const;
    bool IsHidden(const Point& point) const;
    // The names of the series' default subwoofer, narrow and wide top;
    // empty without series or model.
    QString GetSubLoudspeakerName() const;
    QString GetLowDispLoudspeakerName() const;
    QString GetHighDispLoudspeakerName() const;

    // --- what series plug-ins read (MainArray_Interface) ------------------------
    Point GetOrigin() const override;
    QObject* GetLoudspeakerSeries() const override;
    QString GetName() const override;
    int GetLoudspeakerCount() const override;
    int GetLowDispersionLoudspeakerCount() const override;
    int GetHighDispersionLoudspeakerCount() const override;
    int GetFlyingFrameCount() const override;
    QString GetLoudspeakerType(int index) const override;
    double GetSplayAngle(int index) const override;
    // Every cabinet, linked ones included, without the partner's.
    QList<QSharedPointer<QObject>> GetLoudspeakerObjects() const override;
    QList<QSharedPointer<QObject>> GetSubLoudspeakersObjects(bool withLinked, bool withPartner) const override;
    int GetPartCount(const QString& partNumber) const override;
    // The aiming plane, the venue's listening planes and the aiming
    // coordinates of the array's origin and horizontal angle.
    Plane GetAimingPlane() const override;
    QList<QSharedPointer<ListeningPlane>> GetListeningPlanes() const override;
    Point MapToAiming(const Point& point) const override;
    Point MapFromAiming(const Point& point) const override;

    // --- series ------------------------------------------------------------
    // Keeps as much of the array as the new series allows: mounting, count,
    // models mapped to the new series, splay angles, rigging descriptors.
    void SetLoudspeakerSeries(QObject* series) override;
    // Each rigging element takes its descriptor from the series.
    void UpdateRiggingHardwareElementsDescriptors(LoudspeakerSeries_Interface* series);
    // The series' answers; empty or false without series.
    QVector<double> GetSpectralDesire() const;
    bool SupportsMirrorMode() const;
    // Arc arrays of at least three cabinets without Beamcraft.
    bool IsSymmetricalLinkingSupported() const;

    // Seconds; on every cabinet and on the partner.
    void SetDelay(double seconds);
    // Seconds: the delay of the array's cabinets (the minimum delay when it
    // has none).
    double GetDelay() const;
    // The value of a controller switch for the cabinets of a class (tops or
    // subs); -99 when not available.
    int GetSwitch(int switchNumber, Trevalo::LoudspeakerTypeFlags cabinetClass) const;
    void SetSwitch(int switchNumber, int value, Trevalo::LoudspeakerTypeFlags cabinetClass);
    // Takes the switch of each class back from the class's first cabinet.
    void ValidateSwitch(int switchNumber);
    // Gives the cabinet's counterpart on the other side of the pair the
    // same linked flag; only the first array of a pair acts.
    void SyncLoudspeakerLinkedState(Loudspeaker* cabinet);
    bool GetMute() const;
    void SetMute(bool mute);

    bool IsBeamcraftEnabled() const;
    // The partner first; clears the data of slots 2 to 10 and makes the
    // bypass slot active.
    void SetBeamcraftEnabled(bool enabled, bool clearSettings);
    // Null outside 0..9.
    Beamcraft::BeamcraftSlotSettings* GetBeamcraftSlotSettings(int index) const;
    // One record per cabinet in list order; slot index -1 is the active
    // slot.
    QVector<Beamcraft::BeamcraftDataTrevalo*> GetBeamcraftData(int slotIndex) const;
    // The blob version of the first cabinet's record of the slot (1-based);
    // empty without cabinets or record.
    QVersionNumber GetBeamcraftBlobVersion(int slotNumber) const;
    // Each cabinet copies its record (the records are objects, handed by
    // pointer); the partner takes the same records first.
    void SetBeamcraftData(int slotIndex, const QVector<Beamcraft::BeamcraftDataTrevalo*>& records);
    // The series' answers; false, -1 and 0 dB without series.
    bool SupportsBeamcraft() const;
    int GetMinLoudspeakerCountForEnablingQH() const;
    double GetQHGain() const;
    QVector<Beamcraft::BeamcraftSlotSettings*> GetBeamcraftSlotSettingsList() const;
    // Null when no slot is selected.
    Beamcraft::BeamcraftSlotSettings* GetCurrentBeamcraftSlotSettings() const;
    void SetCurrentBeamcraftSlotIndex(int index);
    // Moves slot from to position to (indices 1..9; the bypass slot stays
    // first) with every cabinet's record; the active slot stays the one
    // that was active, wherever it now stands. The partner follows.
    Trevalo::ReturnData MoveBeamcraftSlot(int from, int to);
    int GetCurrentBeamcraftSlotIndex() const;
    // Slots 2 to 10 that hold data take the array's current target profile
    // (files whose slots stored none); the partner follows.
    void SetDefaultTargetProfile();
    // The listening points of every listening plane of the venue, in plane
    // order (world coordinates, metres).
    QList<Point> GetTargetProfile() const;
    // Back to pristine slot settings (the bypass slot keeps its name); the
    // partner first. No signal of the array.
    void ClearBeamcraftSlotSettings(int slotIndex);
    void ClearAllBeamcraftSlotSettings();
    // slotNumber 1..10 takes a copy of settings (anything else stores
    // nothing); BeamcraftSlotSettingsChanged in any case. The partner first.
    void SetBeamcraftSlotSettings(int slotNumber, const Beamcraft::BeamcraftSlotSettings& settings);
    // Every slot keeps a plane offset and type exactly for the listening
    // planes the array covers: new planes get 0 dB as listening planes.
    // Nothing with Beamcraft off. The partner first.
    void UpdateBeamcraftPlaneOffsetsAndTypes();
    // Marks the slots calculated for another venue than the current one
    // (both slots of an index in a pair).
    void CheckBeamcraftTargetProfiles();
    void UpdateBeamcraftSlotWarningState();
    void ConnectQHSlotSettingsSignals(Beamcraft::BeamcraftSlotSettings* slot) const;
    bool IsBeamcraftInWarningState() const;
    bool IsAnyBeamcraftSlotInWarningState() const;
    // True when every slot with data has it (also with no data at all).
    bool SupportsBeamcraftHfTrim() const;
    bool SupportsBeamcraftHfc5() const;
    // Empty with Beamcraft off; otherwise one line per problem any slot has.
    QString GetBeamcraftTooltipText() const;

    // At once below 1 ms, otherwise after the delay (10 ms more for the
    // first array of a pair, so its partner runs first); not while a
    // project is read.
    void Calculate(int delayMs);
    // Aims the frame at the farthest listener and spreads the top splays
    // down to the nearest; the partner takes the same result. Fails,
    // changing nothing, when the venue gives nothing to aim at.
    Trevalo::ReturnData CalculateAutoSplay();
    void AbortAimingSectionsCalculation();
    void UpdateZeroDegreesArrays();
    Point GetPhaseResponseTestPointAtZeroDegree() const;
    // Metres.
    double GetMinimumDistancePhaseResponseTestPoint() const;
    // Seconds.
    double GetDeltaT() const;
    void SetDeltaT(double seconds);
    void ClearBeamcraftData(int slotIndex);
    void ClearAllBeamcraftData();
    bool SupportsCompressionMode() const;
    bool IsCompressionModeEnabled() const override;
    bool RequiresContourCpl() const;

    QString GetValidFilename() const override;
    // Trace patterns take the project folder (%1), the project's base name
    // (%2) and GetValidFilename() (%3); without a project file the folder
    // is the SUB arrays' traces folder and the base name "Untitled".
    QString GetTraceFilePath(const QString& pattern) const;
    // One "\n"-ended line each; the file is replaced atomically, a failed
    // write leaves the earlier trace and is returned.
    Trevalo::ReturnData WriteTraceFile(const QStringList& lines, const QString& pattern) const override;
    // "<folder>/<project>_3DWireframes_<array>_Left.txt" ("_Right" for the
    // partner): every rigging object's name and 3D outline, CR LF lines.
    QString GetTrace3dWireframePath() const;
    Trevalo::ReturnData WriteTrace3dWireframe() const;
    // The proposed path of the array's file (".kvea").
    QString GetImportExportPath() const;
    static void SetImportExportPath(const QString& directory);
    bool ExportToFile(const QString& path);
    // reason: why the file was refused (empty for a plain failure).
    bool ImportFromFile(const QString& path, QString& reason);
    // Empty when the file at path holds an array element this program can
    // read; otherwise why not. document: the file's, as
    // SourceGroupDocument::ReadFile read it (once, for every step of an
    // import); parsed and readError that read's outcome.
    static QString CheckArrayFile(
        const QString& path, const QDomDocument& document, bool parsed, const QString& readError);
    // Empty when the document's element reads without failure into a trial
    // array; otherwise why not, the project left as it was (the devices the
    // trial added removed, the features it switched on off again).
    QString TryArrayFile(const QString& path, const QDomDocument& document) const;
    // A read that only tries an element (before the element is read into
    // the array the user sees): it tells the user nothing and makes no
    // inclinometer device; the partner it reads follows.
    void SetTrialRead(bool trial);

    // --- inclinometer ----------------------------------------------------------
    bool IsTiltmarkEnabled() const;
    // Owned by the project's devices manager; meaningful while enabled.
    TiltmarkDevice* GetTiltmarkDevice() const;
    // Assigns an existing device when the flying frame can carry one;
    // otherwise the array uses none. The device keeps its name.
    void SetTiltmarkDevice(TiltmarkDevice* device);
    // On: a device of the devices manager (made when none is assigned),
    // named and assigned; off: the device is removed from the project.
    // withPartner reaches the partner also when this side did not change.
    void EnableTiltmark(bool enable, bool withPartner);
    // "TQ " and the array's name, " L" / " R" for the sides of a pair,
    // shortened in the middle to 15 characters.
    QString GetTiltmarkName() const;
    void UpdateTiltmarkName() const;
    // The device's changes as the array's Modified and
    // TiltmarkRemoteIdChanged.
    void ConnectSignals(TiltmarkDevice* device) const;
    void DisconnectSignals(TiltmarkDevice* device) const;
    void OnTiltmarkRemoteIdChanged();
    // The project's inclinometer feature switched off: every side off.
    void OnTiltmarkEnabledChangedGlobally(bool available);

    // The array's EASE configuration file(s): the GLL text (formats 2 and
    // 3), the series' own export (format 1) or the project's older array
    // text when the series offers no configuration format; a pair writes
    // "<name>_L.<suffix>" and then "<name>_R.<suffix>". -1 without cabinets
    // or series, -7 when a file cannot be written; a failed file is not
    // replaced.
    int ExportToEase(const QString& path);
    // The GLL configuration text (formats 2 and 3) of this array alone: -1
    // without cabinets or series, else the last element's result.
    int ExportToEaseV2(QTextStream& stream) const;
    // The array's record (two for a pair, with one number) in the EASE
    // coordinates file; adds 1 to the counter once. Always 0.
    int ExportToEaseCoordinates(QTextStream& stream, int& counter);
    // The cabinets as DXF faces on "CabinetsMainArray" and the rigging
    // parts on "Frames", for a pair with the suffix "_L" and the partner's
    // with "_R".
    void ExportToDxf(QTextStream& stream);
    void ExportToDxfSingleArray(QTextStream& stream, const QString& suffix) const;

    // --- aiming plane, listening planes and aiming sections ----------------
    // Aiming coordinates: the world point less the origin's x and y (not
    // z), turned about z by minus the horizontal angle, so the aiming
    // direction is +x and heights stay world heights (metres).
    // GetAimingPlane (the vertical plane through the origin along the
    // horizontal aiming direction; unit normal (-sin h, cos h, 0)) and
    // GetListeningPlanes (the venue's, in the venue manager's order) are
    // declared with the interface above.
    // The last complete result of the background calculation: aiming the
    // sections in aiming coordinates, otherwise the zero-degree sections.
    QList<QSharedPointer<AimingSection>> GetAimingSections(bool aiming) const;
    // Empty while a project is read; world coordinates.
    QList<Point> CalculateListeningPoints(const QSharedPointer<ListeningPlane>& plane) const;
    QList<Point> GetListeningPoints(ListeningPlane* plane, bool validOnly, bool inAimingCoordinates) const;
    // How often the arrays listed their cabinets to check a plane's
    // listening points, for the tests that hold the work a venue change
    // gives each array to the planes it covers (GUI thread; only grows).
    static qint64 CabinetListingsForPoints();
    // The planes with listening points, keyed by their room-object id
    // (several planes of one room object are all kept).
    QMultiHash<quint64, QSharedPointer<ListeningPlane>> GetIntersectingListeningPlanes(bool validOnly) const;
    QList<QSharedPointer<ListeningPlane>> GetIntersectingListeningPlanesSorted(bool validOnly) const;
    QList<SourcePoint*> GetSourcePoints() const;
    MainArrayGeometry* GetGeometry() const;
    // A change of the venue is followed (the aiming's inputs, the test
    // point, the Beamcraft slots' planes and profiles) in a later pass of
    // the event loop, one array a pass; FollowVenueChange takes it at once
    // (a save, which writes the slots' planes) and does nothing when none
    // is pending.
    void OnRoomSettingsChanged();
    void FollowVenueChange();
    bool IsFollowingVenueChange() const;

    // --- part counts -----------------------------------------------------------
    // The series' count of a cabinet or rigging part, or else the rigging
    // list's, doubled for a pair; for an amplifier model the channels of
    // that model the array uses.
    // GetPartCount and GetFlyingFrameCount (the rigging parts of the
    // array's own rigging list) are declared with the interface above.
    // The partner keeps the date 1 ms later, so both sides stay apart.
    void SetRemarkableChangeDate(const QDateTime& date) override;

    // --- amplifier and channel names ---------------------------------------
    // The amplifiers of the array's cabinets in counting order (stored
    // order, bottom up for stacked arrays), by the project's naming mode;
    // the partner first, each side counting from 1.
    void NameAmplifiers(bool renameAll) const override;
    void RenameAmplifierChannel(const Loudspeaker* cabinet) override;
    void RenameAmplifierChannels() override;
    // "L" for the first array of a pair, "R" for its partner, else empty.
    QString GetSideLetter() const;

    // --- acoustic evaluation -------------------------------------------------
    // Complex pressure (pascals) of the array's own cabinets at the
    // parameters' point, or (|p|², 0); zero while muted unless
    // parameters.ignoreMute. Render threads.
    Complex CalculateSpl(
        SourceGroupAcoustics::SplCalculationParameters parameters, bool complexResult, double timeOffset) const;
    // Weighting 0 linear, 1 A, 2 C. Render threads.
    Complex CalculateBroadbandSpl(SourceGroupAcoustics::SplCalculationParameters parameters, int weighting) const;
    // CalculateSpl and CalculateBroadbandSpl for count points, out[i] for
    // points[i] (parameters.point is ignored); the broadband form gives the
    // mean-square pressure (Pa²). Render threads.
    void CalculateSplAtPoints(SourceGroupAcoustics::SplCalculationParameters parameters, const Point* points, int count,
        bool complexResult, double timeOffset, Complex* out) const;
    // CalculateSplAtPoints at bandCount frequencies in one walk, out[k *
    // count + i] for points[i] and frequencies[k]. Render threads.
    void CalculateSplAtPointsAndFrequencies(SourceGroupAcoustics::SplCalculationParameters parameters,
        const Point* points, int count, const double* frequencies, int bandCount, bool complexResult, double timeOffset,
        Complex* out) const;
    void CalculateBroadbandSplAtPoints(SourceGroupAcoustics::SplCalculationParameters parameters, const Point* points,
        int count, int weighting, double* out) const;
    // For each listening point of plane on the aiming plane: x, y in aiming
    // coordinates, z the level in dB SPL. Frequency 0 or below is broadband.
    QVector<Point> CalculateLevelOverDistance(double frequency, const QSharedPointer<ListeningPlane>& plane,
        int totalListeningPlanes, bool secondOptionFlag, bool validOnly);
    QVector<double> GetFrequencyVector() const;
    // Starts the background aiming-section calculation (not while reading).
    void CalculateHearingPoints();
    void CalculatePhaseResponseTestPoint();
    void UpdatePhaseResponseTestPoint();
    // Takes the aiming sections that arrived while a project was read, if
    // any: the read's end calls this.
    void TakeAimingSectionsHeldDuringRead();
    // Aiming coordinates, metres.
    Point GetPhaseResponseTestPoint() const;
    int GetPhaseResponseTestPointIndex() const;
    void SetPhaseResponseTestPointIndex(int index);
    void SetPhaseResponseTestPoint(const Point& point);
    void IncPhaseResponseTestPoint();
    void DecPhaseResponseTestPoint();
    void CalculateMinimumDistancePhaseResponseTestPoint();
    void UpdateGainReduction();
    // The Beamcraft bypass slot takes the project's temperature (kelvin)
    // and humidity (per cent).
    void OnApplicationAirAbsorptionSettingsChanged();

signals:
    void AimingSectionsCalculationBegin();
    void AimingSectionsCalculationProgress(int progress);
    void AimingSectionsCalculationFinished();
    void AimingSectionsChanged();
    // MainArrayGeometry::AimingSectionsCalculationEnded, on the GUI thread:
    // this object's signals are all sent there, so a view may connect to
    // it while the aiming's worker sends the geometry's.
    void AimingSectionsCalculationEnded();
    void CalculateLevelOverDistanceProgressChanged(
        int progress, int totalListeningPointsThisRound, int totalListeningPlanes);
    void PhaseResponseTestPointChanged(const Point& point);
    void DelayChanged(double seconds);
    void SwitchChanged(int switchNumber, int value);
    void MuteChanged(bool mute);
    void PairChanged(bool pair);
    void PartsChanged();
    void TiltmarkEnabledChanged(bool enabled);
    void TiltmarkRemoteIdChanged();
    void MinimumDistancePhaseResponseTestPointChanged(double distance);
    void BeamcraftDataChanged();
    void MountingChanged(Trevalo::Mounting mounting);
    void RiggingListChanged();
    void VerticalAngleChanged(double degrees);
    void HorizontalAngleChanged(double degrees);
    void StackedRiggingHardwareSplayChanged(double degrees);
    void CompressionModeEnabledChanged(bool enabled);
    void CompressionForceChanged(double newtons);
    void CalculationChanged(bool calculating);
    void LoadLimitsChanged();
    void FlyingFramePickpointsChanged();
    void LevelChanged();
    void MirrorChanged(bool mirror);
    void BeamcraftEnabledChanged(bool enabled);
    void BeamcraftSlotNumberChanged(int slotNumber);
    void BeamcraftSlotMoved(int from, int to);
    void BeamcraftSlotSettingsChanged(int slotNumber, const Beamcraft::BeamcraftSlotSettings& settings);
    void BeamcraftWarningStateChanged(bool warning);
    void LoudspeakerSplayAngleChanged();
    void LoudspeakerLevelChanged();
    void LoudspeakerSwitchChanged();
    void LoudspeakerSetupChanged();
    void LoudspeakerMirroredChanged();
    void LoudspeakerTypeChanged(Trevalo::LoudspeakerTypeFlags oldType, Trevalo::LoudspeakerTypeFlags newType);
    // The partner's cabinet changed its linked flag; its first array syncs.
    void LoudspeakerLinkedChanged(Loudspeaker* cabinet);
    void NextArrayAdded(const QSharedPointer<MainArrayController>& next);
    void NextArrayRemoved(const QSharedPointer<MainArrayController>& next);

private slots:
    // Reactions to a cabinet's signals; the cabinet is the sender.
    void OnLoudspeakerLinkedChanged();
    void OnLoudspeakerLinkingAboutToChange();
    void OnLoudspeakerDescriptorChanged();
    void OnLoudspeakerTopSubChanged();
    void OnLoudspeakerGeometryChanged();
    void OnLinkedSyncNecessary(Loudspeaker* cabinet);
    void OnBeamcraftSlotSettingsChanged();
    // Unless this is a partner: the slots' plane tables follow the venue.
    void OnApplicationReset();

private:
    // What one look at each listening plane finds for the array: the ids of
    // the planes with valid listening points (keyed as
    // GetIntersectingListeningPlanes) and those points, plane after plane
    // in the venue's order (its GetTargetProfile).
    struct CoveredPlanes
    {
        QList<quint64> ids;
        QList<Point> profile;
    };
    CoveredPlanes TakeCoveredPlanes() const;
    // The slot update of UpdateBeamcraftPlaneOffsetsAndTypes for this array
    // alone, from the planes it covers.
    void KeepBeamcraftPlanes(const QList<quint64>& covered);
    // The slots' planes and the target profiles' check after a change of
    // the venue, for the array and the arrays after it, each array's planes
    // looked at once for both.
    void FollowVenueInBeamcraft();
    bool HasCalculatedBeamcraftSlot() const;
    // The series' default model's name for a descriptor mask.
    QString DefaultLoudspeakerName(Trevalo::DescriptorTypeFlags mask) const;
    void UpdateFrameBetweenSubsAndTopsDescriptor(LoudspeakerSeries_Interface* series);
    void UpdateLoudspeakersCompressionMode();
    // Switch 3 and the contour switches of both classes back to their
    // neutral values after a series change.
    void ResetContourSwitches();
    // Releases the zero-degrees copies and forgets their results.
    void DropZeroDegreesArray();
    // "Left", or "Right" for the partner of a pair.
    QString SideWord() const;
    // The mechanics' and stability lines, when the command line asks for
    // them; a failed trace is logged and the calculation goes on.
    void WriteMechanicsTraces(const QStringList& mechanicsLines, const QStringList& stabilityLines) const;
    // Storage of the array's own columns and of its cabinets and rigging
    // parts in hanging order.
    bool CompressionApplies() const;
    bool WriteOwnColumns(const QString& connectionName, quint64 id, quint64 partner) const;
    RiggingObject_Interface::RiggingObjectType RiggingTypeOf(const RiggingHardware* part) const;
    bool WriteRiggingPart(const QString& connectionName, quint64 id, int position, RiggingHardware& part) const;
    bool WriteCabinetsAndFlyingFrames(const QString& connectionName, quint64 id) const;
    bool ReadFlyingFrames(const QString& connectionName);
    // 0 leaves the inclinometer as it is; an id that names no inclinometer
    // fails. A frame that cannot carry one leaves the array without.
    bool ReadTiltmark(quint64 deviceId);
    // The active slot index of a stored slot number; a number of no slot
    // gives the bypass slot and a read warning.
    int ReadSelectedBeamcraftSlotIndex(const QVariant& stored);
    // The element of the oldest XML projects, with its right-hand twin
    // unless "Mono" says otherwise; false when nothing usable was read
    // (boxes none of which names a model of the series).
    bool ReadKvjx1(const QDomElement& element);
    // The twin's amplifier channels from the boxes' "ControllerR".
    void AssignOlderRightChannels(const QDomElement& element);
    // After an element's cabinets: rigging list and descriptors, the
    // recalculation unless a project file is read, labels and the linked
    // cabinets' channels.
    void FinishElementRead();
    void FinishOlderRead();
    // The model a "Box" names in the array's series; null when it has none.
    QObject* DescriptorOfBox(const QDomElement& box) const;
    // The models of the element's boxes that the series does not offer.
    QStringList UnknownBoxModels(const QDomElement& element) const;
    // One warning naming them; nothing for an empty list.
    void ReportUnknownBoxModels(const QStringList& names) const;
    // The array's amplifier model follows the first cabinet's amplifier.
    void TakeAmplifierModelOfFirstCabinet();
    // The single coupling-filter setting of elements up to version 5 into
    // the contour indices, for arrays that need them; true when converted.
    bool ConvertOldCouplingFilterSetting(int version);
    // Forgets the partner (its cabinets given back first).
    void DropNext();
    // Creates the array geometry and wires the aiming-section relays.
    void SetupAiming();
    // The inclinometer's name follows the array's name and pair; the
    // project's feature switch reaches the array.
    void SetupTiltmark();
    AimingSectionsInputs TakeAimingSectionsInputs() const;
    void OnAimingSectionsChanged();
    // The relays of the array's detailed signals to its summary signals;
    // without connectAll (the partner of a pair) only the geometry's.
    void ConnectSignalsSingleArray(bool connectAll);
    void ConnectNextArraySignals();
    void DisconnectNextArraySignals();
    void OnFlyingFramePickpointsChanged();
    void OnFlyingFrameLoadBeamPositionChanged();
    void CreateRiggingHardwareElements();
    void ConnectRiggingHardware();
    // Reads the four limits from the mechanics; true when one moved by
    // 0.001 or more.
    bool ReadLoadLimits();
    LoudspeakerSeries_Interface* Series() const;
    bool IsReading() const;
    // The project's setting that lets series allow custom rigging.
    bool IsCustomRiggingEnabled() const;
    // The series' most cabinets for this array's mounting.
    int MaxLoudspeakerCountOf(LoudspeakerSeries_Interface& series);
    Trevalo::DescriptorTypeFlags FlyingFrameFlags() const;
    void ApplyLoudspeakerDefaults(const QSharedPointer<Loudspeaker>& cabinet, LoudspeakerSeries_Interface& series);
    void CopyLoudspeakerSettings(const QSharedPointer<Loudspeaker>& cabinet, const Loudspeaker& reference);
    // The partner is swapped under its own lock: render threads read it.
    void ReplaceNext(const QSharedPointer<MainArrayController>& next);
    void FitMountingToSeries(
        const LoudspeakerSeries_Interface* oldSeries, const LoudspeakerSeries_Interface* newSeries);
    // SetMounting without the check: the series change applies the new
    // series' mounting before it stores that series.
    void ApplyMounting(Trevalo::Mounting mounting);
    // A mounting of the enumeration that the series offers; every one when
    // there is no series or it names none.
    static bool IsMountingOffered(const LoudspeakerSeries_Interface* series, Trevalo::Mounting mounting);
    // A file's mounting as the array takes it: one the series does not offer
    // becomes the series' first offered one, named in the read warnings.
    Trevalo::Mounting TakeStoredMounting(Trevalo::Mounting stored, const QString& storedText);
    // The read warnings of the array and its partner in one message (XML
    // readers; a trial read shows nothing).
    void ReportReadWarnings() const;
    void SetLoudspeakerSeriesToRiggingList(LoudspeakerSeries_Interface* series);
    QSharedPointer<MainArrayController> NextForReading() const;

    int ExportToEaseFile(const QString& path, LoudspeakerSeries_Interface* series);

    // Creates the ten slots, slot 1 the bypass slot, and wires them.
    void CreateBeamcraftSlots();
    // The Beamcraft slots' rows and each cabinet's records (project file),
    // and the slots' elements (XML).
    bool ReadBeamcraft(const QString& connectionName);
    bool WriteBeamcraft(const QString& connectionName) const;
    bool ReadBeamcraftData(
        const QString& connectionName, quint64 slotId, int slotNumber, std::optional<QSqlQuery>& select);
    void WriteBeamcraft(QDomElement& element) const;
    bool ReadBeamcraftSlots(const QDomElement& element);
    // Gives up the ids of the slots whose index is not marked stored.
    void ReleaseUnstoredBeamcraftSlotIds(const QVector<bool>& stored);

    QVector<Beamcraft::BeamcraftSlotSettings*> m_beamcraftSlots;
    bool m_beamcraftWarningState = false;
    int m_currentBeamcraftSlotIndex = 0;
    bool m_beamcraftEnabled = false;
    QSharedPointer<MainArrayController> m_next;
    mutable std::mutex m_nextMutex;
    bool m_isPartner = false;
    // A read that only tries an element: it tells the user nothing and
    // makes no inclinometer device.
    bool m_trialRead = false;
    Trevalo::Mounting m_mounting = Trevalo::MountingFlown;
    bool m_mute = false;
    QMap<int, int> m_topSwitches{{1, 0}, {3, 0}, {4, 0}, {5, 0}};
    QMap<int, int> m_subSwitches{{1, 0}, {2, 0}, {4, 0}, {5, 0}};
    bool m_tiltmarkEnabled = false;
    QPointer<TiltmarkDevice> m_tiltmarkDevice;
    double m_minimumDistanceTestPoint = 0.0;
    double m_deltaT = 0.0;
    bool m_compressionModeEnabled = false;

    MainArray_Interface::RiggingHardwareElements m_riggingHardwareElements;
    MainArray_Interface::RiggingHardwareElements m_riggingHardwareElementsZeroDegrees;
    // A Qt child; null for a mounting without mechanics.
    MainArrayMechanics* m_mechanics = nullptr;
    QTimer m_calculationTimer;
    bool m_calculating = false;
    bool m_calculatingMechanics = false;
    // Placing the cabinets moves each of them: the aiming sections are
    // requested once when the mechanics are done, not once per cabinet.
    bool m_hearingPointsDeferred = false;
    // A change of the venue this array follows in a later pass.
    bool m_venueChangePending = false;
    // Aiming sections arrived while a project was read; their test point
    // and the alignment delay from it wait for the read's end.
    bool m_aimingSectionsHeld = false;
    double m_weight = 0.0;
    Point m_singlePickpointPosition;
    Point m_singlePickpointPositionZeroDegrees;
    MainArrayMechanics::CompressionGrabLinkData m_compressionGrabLinkData;
    double m_compressionForce = DefaultCompressionForce;
    double m_frontLoad = 0.0;
    double m_rearLoad = 0.0;
    double m_frontLoadZeroDegrees = -1.0;
    double m_rearLoadZeroDegrees = -1.0;
    double m_heightOfLowestEdge = 0.0;
    double m_horizontalAngle = 0.0;
    double m_loadLimit = 0.0;
    double m_loadLimitBgv = 0.0;
    double m_limitCompressionMode = 0.0;
    double m_limitBgvCompressionMode = 0.0;
    bool m_stable = true;
    bool m_mirror = false;
    double m_loadAdapterHole = -1.0;
    double m_loadAdapterPosition = -1.0;
    double m_stackedRiggingHardwareSplay = 0.0;

    // A Qt child; its background task reads only the inputs handed to it.
    MainArrayGeometry* m_geometry = nullptr;
    QVector<double> m_frequencies;
    int m_testPointIndex = 0;
    Point m_phaseResponseTestPoint;
    Point m_phaseResponseTestPointZeroDegrees;
};
