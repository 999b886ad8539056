#pragma once

#include "Beamcraft/Data/BeamcraftSlotSettings.h"
#include "SourceGroups/Data/LoudspeakerListGroup_Abstract.h"

#include <QMap>
#include <QPointer>
#include <QVector>

class LoudspeakerSeries_Interface;
class QTextStream;
class TiltmarkDevice;

// A line array of cabinets of one series, optionally one side of a
// left/right pair, with ten Beamcraft slots. Its cabinet list is read by
// the render threads and guarded by the list's own mutex.
class MainArrayController : public LoudspeakerListGroup_Abstract
{
    Q_OBJECT
    Q_PROPERTY(double minimumDistanceTestPoint READ GetMinimumDistancePhaseResponseTestPoint)
    Q_PROPERTY(double deltaT READ GetDeltaT WRITE SetDeltaT)

public:
    static constexpr int BeamcraftSlotCount = 10;

    // fromOutside false only for the partner an array makes for itself.
    MainArrayController(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, bool fromOutside,
        QObject* parent = nullptr);
    ~MainArrayController() override;
    // Copies the other array, its partner re-created; call Initialize()
    // afterwards.
    MainArrayController& operator=(const MainArrayController& other);
    // After a copy: the partner takes over the other partner's id.
    void TakeOverInvalidUniqueIds(const MainArrayController& other);

    using SourceGroup_Abstract::ConfigureDevices;
    using SourceGroup_Abstract::Read;
    using SourceGroup_Abstract::Write;

    void GenerateNewUniqueIds() override;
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
    double GetStackedRiggingHardwareSplay() const;
    void FillSnapshot(Snapshot* snapshot) const override;
    void SetAmplifierInputMode(Amplifier::DeviceInputMode mode) override;
    void SetAmplifierInputSource(int inputSource) override;
    void ConfigureDevices(bool update, RemoteAddress* address) override;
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

    // The array's cabinets; withPartner adds the partner's, withLinked
    // keeps the linked ones.
    QList<QSharedPointer<Loudspeaker>> GetLoudspeakers(bool withPartner, bool withLinked) const;
    void SetName(const QString& name) override;
    void SetColor(QColor color) override;

    // true creates the partner array (owned by this array); false drops it.
    void SetPair(bool pair);
    // true also for the partner of another array.
    bool IsPair() const;
    // Null when the array has no partner.
    QSharedPointer<MainArrayController> GetNext() const;
    // Dissolves the pair: the partner becomes an independent array and is
    // returned (null when there was none).
    QSharedPointer<MainArrayController> PushNext();
    bool IsPartner() const;

    Trevalo::Mounting GetMounting() const;
    void SetMounting(Trevalo::Mounting mounting);
    // Flown vertically or flown horizontal.
    bool IsFlown() const;

    // Seconds; on every cabinet and on the partner.
    void SetDelay(double seconds);
    // Seconds: the delay of the array's cabinets (the minimum delay when it
    // has none).
    double GetDelay() const;
    // The value of a controller switch for the cabinets of a class (tops or
    // subs); -99 when not available.
    int GetSwitch(int switchNumber, Trevalo::LoudspeakerTypeFlags cabinetClass) const;
    void SetSwitch(int switchNumber, int value, Trevalo::LoudspeakerTypeFlags cabinetClass);
    bool GetMute() const;
    void SetMute(bool mute);

    bool IsBeamcraftEnabled() const;
    void SetBeamcraftEnabled(bool enabled);
    QVector<Beamcraft::BeamcraftSlotSettings*> GetBeamcraftSlotSettingsList() const;
    // Null when no slot is selected.
    Beamcraft::BeamcraftSlotSettings* GetCurrentBeamcraftSlotSettings() const;
    void SetCurrentBeamcraftSlotIndex(int index);
    int GetCurrentBeamcraftSlotIndex() const;
    // Gives every empty slot the default target profile.
    void SetDefaultTargetProfile();

    // At once below 1 ms, otherwise after the delay; not while a project
    // is read.
    void Calculate(int delayMs);
    void CalculateAutoSplay();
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
    bool IsCompressionModeEnabled() const;
    bool RequiresContourCpl() const;

    QString GetValidFilename() const;
    // The proposed path of the array's file (".kvea").
    QString GetImportExportPath() const;
    static void SetImportExportPath(const QString& directory);
    bool ExportToFile(const QString& path);
    // reason: why the file was refused (empty for a plain failure).
    bool ImportFromFile(const QString& path, QString& reason);

    bool IsTiltmarkEnabled() const;
    TiltmarkDevice* GetTiltmarkDevice() const;
    void SetTiltmarkDevice(TiltmarkDevice* device);
    // false unassigns the array's inclinometer.
    void EnableTiltmark(bool enable, bool withUndo);

    // The array's EASE configuration file(s), written by the series' own
    // export (format version 1) or as the project's older array text when
    // the series offers no configuration format; a pair writes
    // "<name>_L.<suffix>" and then "<name>_R.<suffix>". -1 without cabinets
    // or series, -7 when a file cannot be written; a failed file is not
    // replaced. The GLL writer of versions 2 and 3 comes with the array's
    // rigging geometry; until then those series give -1.
    int ExportToEase(const QString& path);
    // The array's record (two for a pair, with one number) in the EASE
    // coordinates file; adds 1 to the counter once. Always 0.
    int ExportToEaseCoordinates(QTextStream& stream, int& counter);
    // The cabinets as DXF faces on "CabinetsMainArray", for a pair with the
    // suffix "_L" and the partner's with "_R".
    void ExportToDxf(QTextStream& stream);

signals:
    void DelayChanged(double seconds);
    void SwitchChanged(int switchNumber, int value);
    void MuteChanged(bool mute);
    void PairChanged(bool pair);
    void PartsChanged();
    void TiltmarkEnabledChanged(bool enabled);
    void MinimumDistancePhaseResponseTestPointChanged(double distance);
    void BeamcraftDataChanged();

private:
    int ExportToEaseFile(const QString& path, LoudspeakerSeries_Interface* series);

    QVector<Beamcraft::BeamcraftSlotSettings*> m_beamcraftSlots;
    int m_currentBeamcraftSlotIndex = -1;
    bool m_beamcraftEnabled = false;
    QSharedPointer<MainArrayController> m_next;
    bool m_isPartner = false;
    Trevalo::Mounting m_mounting = Trevalo::MountingFlown;
    bool m_mute = false;
    QMap<int, int> m_topSwitches;
    QMap<int, int> m_subSwitches;
    bool m_tiltmarkEnabled = false;
    QPointer<TiltmarkDevice> m_tiltmarkDevice;
    double m_minimumDistanceTestPoint = 0.0;
    double m_deltaT = 0.0;
    bool m_compressionModeEnabled = false;
};
