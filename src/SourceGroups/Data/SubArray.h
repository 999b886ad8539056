#pragma once

#include "SourceGroups/Data/LoudspeakerList.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"

class QTextStream;

// A subwoofer array. Its cabinet list is read by the render threads and
// guarded by the list's own mutex.
class SubArray : public SourceGroup_Abstract
{
    Q_OBJECT
    Q_PROPERTY(double minimumDistanceTestPoint READ GetMinimumDistancePhaseResponseTestPoint)
    Q_PROPERTY(double deltaT READ GetDeltaT WRITE SetDeltaT)

public:
    SubArray(ApplicationExtended_Interface* application,
                     const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                     QObject* parent = nullptr);
    ~SubArray() override;
    // Copies the other array's settings and cabinets; call Initialize()
    // afterwards.
    SubArray& operator=(const SubArray& other);

    using SourceGroup_Abstract::AddLoudspeaker;
    using SourceGroup_Abstract::ConfigureDevices;
    using SourceGroup_Abstract::GetLoudspeakerCount;
    using SourceGroup_Abstract::Read;
    using SourceGroup_Abstract::Write;

    void GenerateNewUniqueIds() override;
    void ClearUniqueIds() override;
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& services) override;
    void FillSnapshot(Snapshot* snapshot) const override;
    void SetAmplifierInputMode(Amplifier::DeviceInputMode mode) override;
    void SetAmplifierInputSource(int inputSource) override;
    void ReadPossibleAmplifierTypesFromKvRemLib() override;
    void ConfigureDevices(bool update, RemoteAddress* address) override;
    void SetLoudspeakerCount(int count) override;
    int GetLoudspeakerCount() const override;
    int GetMaxLoudspeakerCount() override;
    void ClearLoudspeakers(bool alsoInPartner) override;
    void LinkCabinets() override;
    void ValidateLinking() override;
    QList<QObject*> GetAllowedLoudspeakerDescriptors(int index) override;
    void AddLoudspeaker(int templateIndex, int insertIndex) override;
    void RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet, bool alsoInPartner) override;
    void LoudspeakerCountUpdate(int oldCount, int newCount, bool emitSignal) override;
    void MoveLoudspeaker(int from, int to) override;
    void LoudspeakerOrderUpdate() override;
    bool IsSymmetric() const override;
    QList<QSharedPointer<Loudspeaker>> GetAllLoudspeakers(bool includeLinked, bool includeChildren) const override;
    void SetAllLoudspeakers(const QList<QSharedPointer<Loudspeaker>>& cabinets) override;
    QSharedPointer<Loudspeaker> GetSymmetricIndexLoudspeaker(QSharedPointer<Loudspeaker> cabinet) const override;
    QHash<Loudspeaker*, IoChannel*> GetOutputChannelToCabinetMapping() const override;
    QSet<FunctionGroup::FunctionGroupMode> GetValidFunctionGroupModes() const override;
    void NameAmplifiers(bool renameAll) const override;
    void CalculateLinkingObjects() const override;
    void RenameAmplifierChannel(const Loudspeaker* cabinet) override;
    void RenameAmplifierChannels() override;

    // Storage: the group's rows and its XML element ("SubArray").
    quint64 Write(const QString& connectionName, bool exportMode) const override;
    bool Read(const QString& connectionName) override;
    bool Write(QDomElement& element) const override;
    bool Read(const QDomElement& element, bool fromOlderProject, int version) override;

    void SetSymmetric(bool symmetric);
    // Seconds.
    double GetRelativeDelay() const;
    // Negative values become 0; a change below 1e-5 s is ignored. Becomes
    // the delay offset of every cabinet.
    void SetRelativeDelay(double seconds);
    void SetSwitch(int switchNumber, int value);
    bool GetMute() const;
    void SetMute(bool mute);
    bool IsMixedSubArray() const;
    void SetMixedSubArray(bool mixed);
    bool IsAlternateDispersionModeSupported() const;
    void SetAlternateDispersionModeSupported(bool supported);
    Trevalo::MixedSubArrayFilterMode GetMixedSubArrayFilterMode() const;
    void SetMixedSubArrayFilterMode(Trevalo::MixedSubArrayFilterMode mode);
    // Recalculates now and restarts the recalculation after delayMs.
    void Calculate(int delayMs);
    Point GetPhaseResponseTestPoint() const;
    void SetPhaseResponseTestPoint(const Point& point);
    // Metres: the shortest distance from the cabinets to the test point.
    double GetMinimumDistancePhaseResponseTestPoint() const;
    // Seconds.
    double GetDeltaT() const;
    void SetDeltaT(double seconds);

    QString GetValidFilename() const;
    // The proposed path of the array's file (".kvesa").
    QString GetImportExportPath() const;
    static void SetImportExportPath(const QString& directory);
    bool ExportToFile(const QString& path);
    bool ImportFromFile(const QString& path);

    // One record per cabinet in the EASE coordinates file, all with the
    // counter's number, which then grows by 1; -1 at an empty cabinet entry
    // (before the counter changes), else 0.
    int ExportToEaseCoordinates(QTextStream& stream, int& counter);
    // The cabinets as DXF faces on "CabinetsSUBArray".
    void ExportToDxf(QTextStream& stream);

public slots:
    void OnNameChanged() override;

signals:
    void DelayChanged(double seconds);
    void SwitchChanged(int switchNumber, int value);
    void MuteChanged(bool mute);
    void SymmetricChanged(bool symmetric);
    void PhaseResponseTestPointChanged(const Point& point);
    void MinimumDistancePhaseResponseTestPointChanged(double distance);

private:
    LoudspeakerList m_loudspeakers;
    bool m_symmetric = false;
    double m_relativeDelay = 0.0;
    bool m_mute = false;
    bool m_mixed = false;
    bool m_alternateDispersionModeSupported = false;
    Trevalo::MixedSubArrayFilterMode m_mixedSubArrayFilterMode = Trevalo::MixedSubArrayFilterModeNone;
    Point m_phaseResponseTestPoint;
    double m_minimumDistanceTestPoint = 0.0;
    double m_deltaT = 0.0;
};
