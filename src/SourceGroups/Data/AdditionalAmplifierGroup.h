#pragma once

#include "Common/Controller/AdditionalAmplifierGroup_Interface.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"

// A source group whose cabinets exist to be driven by amplifier channels:
// no acoustic layout of its own (every cabinet is stacked), but channels,
// names on the amplifiers, project-file rows, part counts and snapshots
// like the cabinets of other groups. It uses one series or mixes every
// series that offers cabinets for such groups (the default). GUI thread
// only; the list is read by copy and has no lock.
class AdditionalAmplifierGroup : public SourceGroup_Abstract, public AdditionalAmplifierGroup_Interface
{
    Q_OBJECT
    Q_INTERFACES(AdditionalAmplifierGroup_Interface)

public:
    AdditionalAmplifierGroup(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& services, QObject* parent = nullptr);
    ~AdditionalAmplifierGroup() override;
    // Copies the other group's cabinets unconnected: call Initialize()
    // afterwards.
    AdditionalAmplifierGroup& operator=(const AdditionalAmplifierGroup& other);

    using SourceGroup_Abstract::AddLoudspeaker;
    using SourceGroup_Abstract::ConfigureDevices;
    using SourceGroup_Abstract::GetLoudspeakerCount;
    using SourceGroup_Abstract::ReadCabinets;

    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& services) override;
    void GenerateNewUniqueIds() override;
    void ClearUniqueIds() override;
    void Initialize() override;
    QObject* GetLoudspeakerSeries() const override;
    // "Mixed" for a mixed group.
    QString GetLoudspeakerSeriesName() const override;
    // The plug-ins filed for additional amplifier groups whose name is
    // seriesName, or (mixed) that offer cabinets for such groups.
    QList<LoudspeakerSeries_Interface*> GetLoudspeakerSeriesList(const QString& seriesName, bool mixed) const override;
    // The placeholder makes the group mixed; a series replaces the cabinets
    // it does not offer by its default cabinet.
    void SetLoudspeakerSeries(QObject* series) override;

    quint64 Write(const QString& connectionName, bool exportMode) const override;
    bool Read(const QString& connectionName) override;
    bool Write(QDomElement& element) const override;
    bool Read(const QDomElement& element, bool fromOlderProject, int version) override;

    int GetPartCount(const QString& partNumber) const override;
    void FillSnapshot(Snapshot* snapshot) const override;
    void SetAmplifierInputMode(Amplifier::DeviceInputMode mode) override;
    void SetAmplifierInputSource(int inputSource) override;
    void ReadPossibleAmplifierTypesFromKvRemLib() override;
    void ConfigureDevices(bool update, RemoteAddress* address) override;
    void NameAmplifiers(bool renameAll) const override;
    void RenameAmplifierChannel(const Loudspeaker* cabinet) override;
    void RenameAmplifierChannels() override;
    QHash<Loudspeaker*, IoChannel*> GetOutputChannelToCabinetMapping() const override;

    void SetLoudspeakerCount(int count) override;
    int GetLoudspeakerCount() const override;
    int GetMaxLoudspeakerCount() override;
    void ClearLoudspeakers(bool alsoInPartner) override;
    void AddLoudspeaker(int templateIndex, int insertIndex) override;
    void RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet, bool alsoInPartner) override;
    void LoudspeakerCountUpdate(int oldCount, int newCount, bool emitSignal) override;
    void MoveLoudspeaker(int from, int to) override;
    void LoudspeakerOrderUpdate() override;
    QList<QSharedPointer<Loudspeaker>> GetAllLoudspeakers(bool includeLinked, bool includeChildren) const override;
    void SetAllLoudspeakers(const QList<QSharedPointer<Loudspeaker>>& cabinets) override;
    QList<QObject*> GetAllowedLoudspeakerDescriptors(int index) override;
    void LinkCabinets() override;
    void ValidateLinking() override;
    void CalculateLinkingObjects() const override;
    QSharedPointer<Loudspeaker> GetSymmetricIndexLoudspeaker(QSharedPointer<Loudspeaker> cabinet) const override;
    void ConnectSignals(QSharedPointer<Loudspeaker> cabinet) override;
    void DisconnectSignals(QSharedPointer<Loudspeaker> cabinet) const override;
    bool IsSymmetric() const override;
    QSet<FunctionGroup::FunctionGroupMode> GetValidFunctionGroupModes() const override;

    // AdditionalAmplifierGroup_Interface
    QString GetValidFilename() const override;
    QList<QObject*> GetLoudspeakerObjects() const override;
    bool UsesMixedLoudspeakerSeries() const override;

    // The placeholder that stands as the series of a mixed group.
    QObject* GetMixedLoudspeakerSeries() const;
    // The series objects the group may use.
    QList<QObject*> GetLoudspeakerSeriesList() const;
    // The series new cabinets are taken from; null when none.
    LoudspeakerSeries_Interface* GetValidLoudspeakerSeries() const;
    QList<QSharedPointer<Loudspeaker>> GetLoudspeakers() const;
    // 0-based; -1 when the cabinet is not in the group.
    int GetOrderIndexOfLoudspeaker(const Loudspeaker* cabinet) const;
    // The cabinet rows of the group in the project file.
    bool ReadCabinets(const QString& connectionName, const QString& seriesName);
    // Rigging chain and stacked mechanics of every cabinet.
    void CalculateMechanics();
    bool SupportsCablefit() const;
    // Every cabinet has switch index; false without cabinets.
    bool HasSwitch(int index) const;
    // Every cabinet describes switch index as the first does; true without
    // cabinets.
    bool HasUniqueSwitchDescription(int index) const;

public slots:
    void OnNameChanged() override;
    void OnLoudspeakerDescriptorChanged();
    void OnAmplifierChannelUnneededByLoudspeaker(Loudspeaker* loudspeaker, bool unneededByLinking);
    void OnModified();

private:
    mutable QObject m_mixedLoudspeakerSeries;
    bool m_usesMixedLoudspeakerSeries = true;
    QList<QSharedPointer<Loudspeaker>> m_loudspeakers;
};
