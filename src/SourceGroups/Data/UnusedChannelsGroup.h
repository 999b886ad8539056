#pragma once

#include "Devices/Data/RemoteAddress.h"
#include "SourceGroups/Data/SourceGroup_Abstract.h"

#include <QMultiMap>

class Amplifier;

// The one pseudo group of a project that holds a pseudo cabinet for every
// amplifier output channel no source group uses, so that those channels
// are stored and found like the cabinets of real groups. It has no
// acoustic layout, amplifier configuration, linking or XML form.
class UnusedChannelsGroup : public SourceGroup_Abstract
{
    Q_OBJECT

public:
    UnusedChannelsGroup(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);
    ~UnusedChannelsGroup() override;
    UnusedChannelsGroup& operator=(const UnusedChannelsGroup& other);

    using SourceGroup_Abstract::AddLoudspeaker;
    using SourceGroup_Abstract::ConfigureDevices;
    using SourceGroup_Abstract::GetLoudspeakerCount;
    using SourceGroup_Abstract::Read;
    using SourceGroup_Abstract::Write;

    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& services) override;
    void GenerateNewUniqueIds() override;
    void Initialize() override;
    quint64 Write(const QString& connectionName, bool exportMode) const override;
    bool Read(const QString& connectionName) override;
    QList<QSharedPointer<Loudspeaker>> GetAllLoudspeakers(bool includeLinked, bool includeChildren) const override;
    void SetAllLoudspeakers(const QList<QSharedPointer<Loudspeaker>>& cabinets) override;
    // 0: the pseudo cabinets are counted by GetChannelCount.
    int GetLoudspeakerCount() const override;
    int GetMaxLoudspeakerCount() override;
    bool IsSymmetric() const override;
    QList<QObject*> GetAllowedLoudspeakerDescriptors(int index) override;
    QSharedPointer<Loudspeaker> GetSymmetricIndexLoudspeaker(QSharedPointer<Loudspeaker> cabinet) const override;
    QHash<Loudspeaker*, IoChannel*> GetOutputChannelToCabinetMapping() const override;
    QSet<FunctionGroup::FunctionGroupMode> GetValidFunctionGroupModes() const override;

    // The group has nothing of these.
    void FillSnapshot(Snapshot* snapshot) const override;
    void SetAmplifierInputMode(Amplifier::DeviceInputMode mode) override;
    void SetAmplifierInputSource(int inputSource) override;
    void ReadPossibleAmplifierTypesFromKvRemLib() override;
    void ConfigureDevices(bool update, RemoteAddress* address) override;
    void SetLoudspeakerCount(int count) override;
    void ClearLoudspeakers(bool alsoInPartner) override;
    void LinkCabinets() override;
    void ValidateLinking() override;
    void AddLoudspeaker(int templateIndex, int insertIndex) override;
    void RemoveLoudspeaker(const QSharedPointer<Loudspeaker>& cabinet, bool alsoInPartner) override;
    void LoudspeakerCountUpdate(int oldCount, int newCount, bool emitSignal) override;
    void MoveLoudspeaker(int from, int to) override;
    void LoudspeakerOrderUpdate() override;
    void NameAmplifiers(bool renameAll) const override;
    void CalculateLinkingObjects() const override;
    void ConnectSignals(QSharedPointer<Loudspeaker> cabinet) override;
    void DisconnectSignals(QSharedPointer<Loudspeaker> cabinet) const override;
    void RenameAmplifierChannel(const Loudspeaker* cabinet) override;
    void RenameAmplifierChannels() override;

    // Replaces every pseudo cabinet by one per entry (key: the channel's
    // remote address, value: its amplifier); one count signal at the end.
    void SetUnusedChannels(QMultiMap<RemoteAddress, Amplifier*> channels);
    // The pseudo cabinet of one channel; nothing for a channel already held,
    // a null amplifier or a channel the amplifier does not have.
    void AddChannel(Amplifier* amplifier, const RemoteAddress& address);
    // Releases and drops every pseudo cabinet.
    void ClearChannels();
    // Looks up the descriptors given to the pseudo cabinets.
    void AssignLoudspeakerSeries();
    // The remote addresses of the pseudo cabinets' channels, in list order.
    QList<RemoteAddress> GetUnusedChannels() const;
    // The number of pseudo cabinets; the arguments are not used.
    int GetChannelCount(const QString& model = QString(), int subnet = 0, int device = 0) const;
    using SourceGroup_Abstract::GetChannelCount;
    // The pseudo cabinets of the group's project-file rows; false (after
    // reading the rows it can) when a row's model is not loaded.
    bool ReadCabinets(const QString& connectionName);
    // The series whose models the last ReadCabinets lacked, in row order.
    QStringList GetSeriesNotLoaded() const;
    // The series whose models pseudo cabinets lack; Write leaves those
    // cabinets out.
    QStringList GetSeriesMissingForWrite() const;
    int GetChannelCountWithoutModel() const;
    using SourceGroup_Abstract::ReadCabinets;
    // The descriptors of channels in 2-way active mode and of all others;
    // null until found.
    QObject* GetMonitorDescriptor() const;
    QObject* GetLinearDescriptor() const;

public slots:
    void OnApplicationReset();
    void OnNameChanged() override;

signals:
    void UnusedChannelCountChanged(int newCount);

private:
    // AddChannel after its check for a channel already held; true when a
    // pseudo cabinet was added.
    bool AddChannelCabinet(Amplifier* amplifier, const RemoteAddress& address);

    QList<QSharedPointer<Loudspeaker>> m_loudspeakers;
    QObject* m_monitorDescriptor = nullptr;
    QObject* m_linearDescriptor = nullptr;
    QObject m_mixedLoudspeakerSeries;
    QStringList m_seriesNotLoaded;
};
