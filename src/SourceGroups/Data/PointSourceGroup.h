#pragma once

#include "SourceGroups/Data/LoudspeakerList.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"

// A group of freely placed cabinets. Its cabinet list is read by the
// render threads and guarded by the list's own mutex.
class PointSourceGroup : public SourceGroup_Abstract
{
    Q_OBJECT

public:
    PointSourceGroup(ApplicationExtended_Interface* application,
                     const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                     QObject* parent = nullptr);
    ~PointSourceGroup() override;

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

public slots:
    void OnNameChanged() override;

signals:
    void SwitchChanged(int switchNumber, int value);
    void SymmetricChanged(bool symmetric);
    void MuteStateChanged();

private:
    LoudspeakerList m_loudspeakers;
    bool m_symmetric = false;
};
