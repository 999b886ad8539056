#pragma once

#include "SourceGroups/Data/LoudspeakerList.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"

class QTextStream;

// A group of freely placed cabinets. Its cabinet list is read by the
// render threads and guarded by the list's own mutex.
class PointSourceGroup : public SourceGroup_Abstract
{
    Q_OBJECT
    Q_PROPERTY(double minimumDistanceTestPoint READ GetMinimumDistancePhaseResponseTestPoint)
    Q_PROPERTY(double deltaT READ GetDeltaT WRITE SetDeltaT)

public:
    PointSourceGroup(ApplicationExtended_Interface* application,
                     const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                     QObject* parent = nullptr);
    ~PointSourceGroup() override;
    // Copies the other group's settings and cabinets; call Initialize()
    // afterwards.
    PointSourceGroup& operator=(const PointSourceGroup& other);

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

    // Storage: the group's rows and its XML element ("PointSourceGroup").
    quint64 Write(const QString& connectionName, bool exportMode) const override;
    bool Read(const QString& connectionName) override;
    bool Write(QDomElement& element) const override;
    bool Read(const QDomElement& element, bool fromOlderProject, int version) override;

    void SetSymmetric(bool symmetric);
    // Sets the switch on the group's cabinets of that class.
    void SetSwitch(int switchNumber, int value, Trevalo::LoudspeakerTypeFlags cabinetClass);
    QList<QSharedPointer<Loudspeaker>> GetLoudspeakers() const;
    // Checked when every cabinet is muted, unchecked when none is.
    Qt::CheckState GetMuteState() const;
    // Checked mutes, unchecked unmutes every cabinet.
    void SetMuteState(Qt::CheckState state);
    void Calculate();
    // The first cabinet with balloon data; none when no cabinet has any.
    void SelectDefaultLoudspeakerForAlignment();
    void SetSelectedLoudspeakerForAlignmentIndex(int index);
    QSharedPointer<Loudspeaker> GetSelectedLoudspeakerForAlignment() const;
    Point GetPhaseResponseTestPointAtZeroDegree() const;
    // Metres.
    double GetMinimumDistancePhaseResponseTestPoint() const;
    // Seconds.
    double GetDeltaT() const;
    void SetDeltaT(double seconds);

    QString GetValidFilename() const;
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
    // The group's GLL writer of format version 2 comes with the group
    // itself; until then such a series gives -1, and so does a series that
    // offers no format at all (an empty file would not be an export).
    int ExportToEase(const QString& path);
    // One record per cabinet in the EASE coordinates file, adding 1 to the
    // counter after each; -1 at an empty cabinet entry, else 0.
    int ExportToEaseCoordinates(QTextStream& stream, int& counter);
    // The cabinets as DXF faces on "CabinetsPointSourceGroup".
    void ExportToDxf(QTextStream& stream);

public slots:
    void OnNameChanged() override;

signals:
    void SwitchChanged(int switchNumber, int value);
    void SymmetricChanged(bool symmetric);
    void MuteStateChanged();
    void MinimumDistancePhaseResponseTestPointChanged(double distance);
    void SelectedLoudspeakerForAlignmentChanged(QSharedPointer<Loudspeaker> cabinet);

private:
    LoudspeakerList m_loudspeakers;
    bool m_symmetric = false;
    int m_selectedLoudspeakerForAlignmentIndex = -1;
    double m_minimumDistanceTestPoint = 0.0;
    double m_deltaT = 0.0;
};
