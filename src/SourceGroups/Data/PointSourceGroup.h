#pragma once

#include "SourceGroups/Data/LoudspeakerListGroup_Abstract.h"
#include "Common/Controller/PointSourceGroup_Interface.h"
#include "Utility/Data/Complex.h"
#include "Venue/Data/Plane.h"

#include <QMap>
#include <QTimer>

#include <functional>

class ListeningPlane;
class QTextStream;

// A group of freely placed cabinets (point-source tops and subwoofers of
// one series). Its cabinet list is read by the render threads: every
// change of the list is made under the list's own mutex, readers copy it
// under the mutex, and nothing is emitted while the mutex is held. Venue
// coordinates, metres; angles in degrees; delays in seconds. The mirror
// image and the equal spacing are measured from the group's centre line,
// the lateral coordinate of its origin, which moves with the group.
class PointSourceGroup : public LoudspeakerListGroup_Abstract, public PointSourceGroup_Interface
{
    Q_OBJECT
    Q_INTERFACES(PointSourceGroup_Interface)
    Q_PROPERTY(double minimumDistanceTestPoint READ GetMinimumDistancePhaseResponseTestPoint)
    Q_PROPERTY(double deltaT READ GetDeltaT WRITE SetDeltaT)

public:
    // Milliseconds from a cabinet's acoustic or mute change to the
    // re-mirroring, so a burst of changes is mirrored once.
    static constexpr int SymmetryDelayMs = 150;
    // Value of a switch that does not apply to a class of cabinets.
    static constexpr int SwitchNotApplicable = -99;

    struct EquallySpacingParameters
    {
        // Metres between the first and the last cabinet along y.
        double equalSpacingDistance = 0.0;
        double x = 0.0;
        double z = 0.0;
        // Degrees.
        double verticalAimingAngle = 0.0;
        double rotationAngle = 0.0;
    };

    PointSourceGroup(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    ~PointSourceGroup() override;
    // Copies the other group's settings and cabinets; call Initialize()
    // afterwards.
    PointSourceGroup& operator=(const PointSourceGroup& other);

    using LoudspeakerListGroup_Abstract::AddLoudspeaker;
    using SourceGroup_Abstract::ConfigureDevices;
    using SourceGroup_Abstract::Read;
    using SourceGroup_Abstract::Write;

    void ConfigureDevices(bool update, RemoteAddress* address) override;
    int GetMaxLoudspeakerCount() override;
    QList<QObject*> GetAllowedLoudspeakerDescriptors(int index) override;
    bool IsSymmetric() const override;
    QSet<FunctionGroup::FunctionGroupMode> GetValidFunctionGroupModes() const override;

    // Storage: the group's rows and its XML element ("PointSourceGroup").
    quint64 Write(const QString& connectionName, bool exportMode) const override;
    bool Read(const QString& connectionName) override;
    bool Write(QDomElement& element) const override;
    bool Read(const QDomElement& element, bool fromOlderProject, int version) override;

    // The series new groups take when its plug-in is loaded.
    static QString DefaultSeriesName();
    QObject* GetLoudspeakerSeries() const override;
    QList<QObject*> GetLoudspeakerObjects() const override;
    // The series offers a high-frequency splay angle on point sources.
    bool SupportsSplayAngle() const;
    // Binds the series and gives every cabinet its default point-source
    // model; the alignment cabinet is dropped.
    void SetLoudspeakerSeries(QObject* series) override;

    // --- cabinet list -------------------------------------------------------
    // At most the series' maximum; nothing without series or for a
    // negative count.
    void SetLoudspeakerCount(int count) override;
    // A copy of cabinet copyIndex (negative: the last) or, in an empty
    // group, a cabinet of the series' default point-source model, at
    // insertIndex (-1 appends). Nothing without series.
    void AddLoudspeaker(int copyIndex, int insertIndex) override;
    void RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet, bool alsoInPartner) override;
    void ClearLoudspeakers(bool alsoInPartner) override;
    void LoudspeakerCountUpdate(int oldCount, int newCount, bool emitSignal) override;
    void LoudspeakerOrderUpdate() override;
    // Amplifiers named in list order.
    void NameAmplifiers(bool renameAll) const override;
    // "<group> 03", "<group> 01+02", "<group> 01-04" (list index + 1 and
    // the highest number of the chain linked to the cabinet).
    void RenameAmplifierChannel(const Loudspeaker* cabinet) override;
    void RenameAmplifierChannels() override;
    // Which cabinet each cabinet would be linked to: its mirror twin
    // (symmetrical) or its neighbour in the rigging chain (sequential).
    // Every chain's sink is on the cabinet linked to its driving one.
    void CalculateLinkingObjects() const override;
    // Devices by channel ways; cabinets of a part number over the cabinet list.
    int GetPartCount(const QString& partNumber) const override;
    // The channel feed of every unlinked cabinet.
    QHash<Loudspeaker*, IoChannel*> GetOutputChannelToCabinetMapping() const override;
    bool SupportsCablefit() const;
    // The models every cabinet can be driven by (cabinets that name none
    // do not narrow them), greatest text first.
    // Symmetrical: the right half; sequential: every cabinet in order.
    void LinkCabinets() override;
    void ValidateLinking() override;
    void ConnectSignals(QSharedPointer<Loudspeaker> cabinet) override;
    void DisconnectSignals(QSharedPointer<Loudspeaker> cabinet) const override;

    // --- symmetry and placement ------------------------------------------
    void SetSymmetric(bool symmetric);
    // Re-mirrors after delayMs (> 0), or at once in symmetric mode.
    void UpdateSymmetric(int delayMs);
    // Every second-half cabinet becomes the mirror image of its twin about
    // the centre line; the middle of an odd count is left alone.
    void MakeSymmetric();
    EquallySpacingParameters GetEquallySpacingParameters() const;
    // Stores the clamped parameters and puts the cabinets on x, z from
    // centre + distance / 2 to centre - distance / 2, with the rotation and
    // vertical angle given.
    void SetEquallySpacingParameters(const EquallySpacingParameters& parameters);
    void SetOrigin(const Point& origin) override;
    void SetOriginX(double x) override;
    void SetOriginY(double y) override;
    void SetOriginZ(double z) override;
    // Moves every cabinet and the centre line by delta.
    void MoveOrigin(const Point& delta) override;

    // --- classes, switches, mute -------------------------------------------
    QList<QSharedPointer<Loudspeaker>> GetTopLoudspeakers() const;
    QList<QSharedPointer<Loudspeaker>> GetSubLoudspeakers() const;
    int GetTopLoudspeakerCount() const;
    int GetSubLoudspeakerCount() const;
    bool ContainsSubs() const;
    // Tops and subs among the leading cabinets (the first half and the
    // middle in symmetric mode).
    bool IsMixedPointSourceGroup() const;
    // The group's value of a switch for one class; SwitchNotApplicable for
    // switch 3 of subs and for classes that are neither.
    int GetSwitch(int switchNumber, Trevalo::LoudspeakerTypeFlags cabinetClass) const;
    // Sets a switch on all tops, when every top offers the value.
    void SetSwitch(int switchNumber, int value, Trevalo::LoudspeakerTypeFlags cabinetClass);
    void UpdateSwitchStates();
    QList<QSharedPointer<Loudspeaker>> GetLoudspeakers() const;
    // Switch 2 back to 0 on the cabinets where it is the "VAV" switch: a
    // read group never starts with it on.
    static void ResetVavSwitches(const QList<QSharedPointer<Loudspeaker>>& cabinets);
    // The first cabinet selected in that view; in symmetric mode a pair is
    // represented by its lower-indexed cabinet. Null / -1 when none.
    QSharedPointer<Loudspeaker> GetSelectedLoudspeaker(ApplicationExtended_Interface::ViewType view) const;
    int GetSelectedLoudspeakerIndex(ApplicationExtended_Interface::ViewType view) const;
    Qt::CheckState GetMuteState() const;
    // Checked mutes, unchecked unmutes every cabinet; partially checked
    // leaves them and is stored and announced.
    void SetMuteState(Qt::CheckState state);
    void UpdateMuteState();

    // --- acoustics --------------------------------------------------------
    // Sum over the cabinets (pascals); with interferences false each
    // cabinet adds its sources' energies (Pa², real part). Any thread.
    Complex CalculateSpl(const Point& point, double frequency, double amplitude, double offset, bool interferences,
        bool includeMuted) const;
    // Mean-square pressure (Pa², real part) of the broadband signal (mode
    // -1 pink, -2 programme) over all 249 frequencies, the cabinets added
    // without phase; weighting 0 linear, 1 A, 2 C. Any thread.
    Complex CalculateBroadbandSpl(
        const Point& point, double mode, double amplitude, int weighting, bool includeMuted) const;
    // CalculateSpl for count points, out[i] for points[i], to the bit; each
    // cabinet takes the block once. Any thread.
    void CalculateSplAtPoints(const Point* points, int count, double frequency, double amplitude, double offset,
        bool interferences, bool includeMuted, Complex* out) const;
    // CalculateSplAtPoints at bandCount frequencies in one walk, out[k *
    // count + i] for points[i] and frequencies[k]. Any thread.
    void CalculateSplAtPointsAndFrequencies(const Point* points, int count, const double* frequencies, int bandCount,
        double amplitude, double offset, bool interferences, bool includeMuted, Complex* out) const;
    // CalculateBroadbandSpl for count points: out[i] the mean-square
    // pressure (Pa²) at points[i]. Any thread.
    void CalculateBroadbandSplAtPoints(const Point* points, int count, double mode, double amplitude, int weighting,
        bool includeMuted, double* out) const;
    void UpdateGainReduction();
    // 1 ms (coarse) or 0.1 ms more or less for every unlinked cabinet; a
    // decrease that would take any cabinet below 0.3 ms is refused.
    void IncrementDelay(bool coarse);
    void DecrementDelay(bool coarse);
    // Seconds above the smallest delay of 0.3 ms.
    double CalculateMinDelay() const;
    void Calculate();

    // --- alignment --------------------------------------------------------
    // Where the listening planes come from: by default the listening planes
    // of the project's venue; a caller with a venue of its own (a copy for
    // printing, a test) hands them in here.
    using ListeningPlanesSource = std::function<QList<QSharedPointer<ListeningPlane>>()>;
    void SetListeningPlanesSource(const ListeningPlanesSource& source);
    // The vertical planes through the alignment cabinet: along its aiming
    // direction and along x.
    void CalculateMechanics();
    void CalculateHearingPoints();
    // Indexes of the listening planes cut in at least two points, ordered
    // by the lower z and then the lower x of their first two points.
    QList<int> GetSortedAimingSections(bool zeroDegree) const;
    // Candidate index (11 per section) at listener height; (0, 0, 0)
    // outside the candidates.
    Point GetPhaseResponseTestPoint(int index, bool zeroDegree) const;
    // The alignment cabinet's test point; (0, 0, 0) without one.
    Point GetPhaseResponseTestPoint() const;
    int FindPhaseResponseTestPointIndex(const Point& point) const;
    void SetPhaseResponseTestPoint(const Point& point);
    void IncPhaseResponseTestPoint();
    void DecPhaseResponseTestPoint();
    void UpdatePhaseResponseTestPoint();
    void CalculatePhaseResponseTestPoint();
    void CalculateMinimumDistancePhaseResponseTestPoint();
    int GetSelectedLoudspeakerForAlignmentIndex() const;
    // The first cabinet with balloon data; none when no cabinet has any.
    void SelectDefaultLoudspeakerForAlignment();
    // The first cabinet with balloon data; -1 when none has any.
    int FindLoudspeakerForAlignment() const;
    void SetSelectedLoudspeakerForAlignmentIndex(int index);
    QSharedPointer<Loudspeaker> GetSelectedLoudspeakerForAlignment() const;
    Point GetPhaseResponseTestPointAtZeroDegree() const;
    // Metres.
    double GetMinimumDistancePhaseResponseTestPoint() const;
    // Seconds.
    double GetDeltaT() const;
    void SetDeltaT(double seconds);

    QString GetValidFilename() const override;
    // The proposed path of the group's file (".kvep").
    QString GetImportExportPath() const;
    static void SetImportExportPath(const QString& directory);
    bool ExportToFile(const QString& path);
    bool ImportFromFile(const QString& path);

    // One EASE configuration file per cabinet k = 1, 2, ...:
    // "<name>_<kk>.<suffix>", written by the series' own export (format
    // version 1). -1 without series or cabinets, or (after an error box)
    // when a cabinet has no acoustic data; -8 when a file cannot be
    // written. Stops at the first failure; a failed file is not replaced.
    // A series of format version 2 gets the group's own configuration text
    // (ExportLoudspeakerToEaseV2); a series that offers no format at all
    // gives -1 (an empty file would not be an export).
    int ExportToEase(const QString& path);
    // The group's own GLL configuration text of one cabinet (series that
    // take EASE format version 2 for point sources); the cabinet writer's
    // result.
    static int ExportLoudspeakerToEaseV2(
        LoudspeakerSeries_Interface& series, Loudspeaker& cabinet, QTextStream& stream);
    // The file of cabinet number (1, 2, ...) of an export to fileName.
    static QString CabinetEaseFileName(const QString& fileName, int number);
    // One record per cabinet in the EASE coordinates file, adding 1 to the
    // counter after each; -1 at an empty cabinet entry, else 0.
    int ExportToEaseCoordinates(QTextStream& stream, int& counter);
    // The cabinets as DXF faces on "CabinetsPointSourceGroup".
    void ExportToDxf(QTextStream& stream);

signals:
    void PartsChanged();
    void DelayChanged();
    void GeometryChanged();
    void LoudspeakerDescriptorChanged();
    void SwitchChanged(int switchNumber, int value);
    void SymmetricChanged(bool symmetric);
    void MuteStateChanged();
    void MinimumDistancePhaseResponseTestPointChanged(double distance);
    void SelectedLoudspeakerForAlignmentChanged(QSharedPointer<Loudspeaker> cabinet);

public slots:
    void OnLoudspeakerMuteChanged() override;

private slots:
    void OnLoudspeakerAcousticChanged();
    void OnLoudspeakerDescriptorChanged();
    void OnSymmetricTimerFinished();
    // The venue changed: the test points are cut from it again.
    void OnRoomSettingsChanged();
    // A cabinet moved: the rigging chain, the alignment planes and the test
    // points follow.
    void OnLoudspeakerGeometryChanged();

private:
    void MoveCabinets(const std::function<Point(const Point&)>& place);
    // The layout the cabinets stand in, for a file that does not store
    // one: x and z of their mean, the distance from the first to the last
    // along y, the first one's rotation and vertical angle.
    void TakeLayoutFromCabinets();

    bool m_symmetric = true;
    Qt::CheckState m_muteState = Qt::Unchecked;
    bool m_settingMuteState = false;
    QMap<int, int> m_topSwitches;
    QMap<int, int> m_subSwitches;
    EquallySpacingParameters m_equallySpacing;
    QTimer m_symmetricTimer;
    ListeningPlanesSource m_listeningPlanes;
    // Per listening plane, its cut with the aiming plane and with the
    // zero-degree plane, and its listener height.
    QList<QList<Point>> m_hearingPoints;
    QList<QList<Point>> m_hearingPointsZeroDegree;
    QList<double> m_listenerHeights;
    Plane m_aimingPlane;
    Plane m_zeroDegreePlane;
    int m_selectedLoudspeakerForAlignmentIndex = -1;
    double m_minimumDistanceTestPoint = 0.0;
    double m_deltaT = 0.0;
};
