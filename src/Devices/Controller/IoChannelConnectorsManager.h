#pragma once

#include "Common/Controller/AudioNetworkPatching_Interface.h"
#include "Common/Controller/Common.h"
#include "Devices/Data/AudioNetworkDevice_Abstract.h"
#include "Devices/Data/ConnectorData.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class AmplifierChannelGroups_Interface;
class SourceGroup_Abstract;
class AmplifierInputChannel;
class ApplicationExtended_Interface;
class DevicesManager;
class Device_Abstract;
class IoChannel;
class IoChannelConnector;
class ProjectServiceProvider_Interface;
class QSqlQuery;

// The project's network patches between device channels (AES, Dante and
// generic connectors). A patching id, the unique id of the amplifier input
// a chain finally serves, occupies at most one input and one output channel
// per device and protocol; connecting it elsewhere on a device replaces the
// older patch. The manager owns its connectors. GUI thread.
class IoChannelConnectorsManager : public QObject, public AudioNetworkPatching_Interface
{
    Q_OBJECT

public:
    IoChannelConnectorsManager(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, DevicesManager* devicesManager,
        QObject* parent = nullptr);
    ~IoChannelConnectorsManager() override;

    // Clears; the patches are copied with CopyAudioNetworkConnections.
    IoChannelConnectorsManager& operator=(const IoChannelConnectorsManager& other);

    // The new patch is checked before the old one with the same id is
    // removed: a refused patch changes nothing. The mixed inputs of an
    // amplifier input pair are patched to the neighbouring outputs.
    Trevalo::ReturnData ConnectChannels(IoChannel* input, IoChannel* output, quint64 patchingId);
    // A generic connector for different protocols, else Dante or AES; null
    // for other protocols. Not yet registered or connected.
    IoChannelConnector* CreateConnector(IoChannel* input, IoChannel* output);
    bool IsConnected(IoChannel* input, IoChannel* output, const quint64& patchingId) const;
    // Frees the patching id on the channel's device side (inputs or outputs
    // of its protocol); the channel itself keeps a bridge route of the id.
    void DisconnectConnectorFromChannel(IoChannel* channel, quint64 patchingId, bool inputSide);
    void DisconnectInternalConnectorFromChannel(IoChannel* channel, const quint64& patchingId);
    void ConnectInternalChannels(IoChannel* output, IoChannel* input, const quint64& patchingId);
    Trevalo::ReturnData ConnectMixedInputNeighbors(IoChannel* input, IoChannel* output);

    // AudioNetworkPatching_Interface; the inputs are amplifier inputs.
    void DisconnectChannels(IoChannel* amplifierInput, int audioNetworkDeviceType) override;
    void DisconnectChannels(IoChannel* amplifierInput, AudioNetworkDevice_Abstract::AudioNetworkDeviceType type);
    // Nothing when the first step's output and the input differ in parity.
    void Patch(IoChannel* amplifierInput, const QList<ConnectorData>& patch) override;
    QList<ConnectorData> GetPatchInformation(IoChannel* amplifierInput) const override;

    // The amplifier input a connector leads to (one bridge deep).
    IoChannel* GetFirstInputChannel(IoChannelConnector* connector) const;
    // The signal-engine output that finally feeds the connector; null when
    // none.
    IoChannel* GetLastOutputChannel(IoChannelConnector* connector) const;
    QHash<IoChannelConnector*, Trevalo::AudioNetworkProtocol> GetConnections() const;
    // Fewer than two connectors of the channel lead outside its device.
    bool IsIoChannelPatchValid(IoChannel* channel) const;
    void Clear();
    // Rebuilds the other project's patches between this project's devices
    // of the same unique ids.
    void CopyAudioNetworkConnections(const IoChannelConnectorsManager& other);
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);
    // The source groups the channel names come from; null: no naming.
    void SetAmplifierChannelGroups(const AmplifierChannelGroups_Interface* groups);

    // The amplifier input of any amplifier with that unique id.
    AmplifierInputChannel* FindAmplifierInputChannel(quint64 uniqueId) const;

    // "<group> - <channel id>".
    void UpdateChannelName(IoChannel* channel, const QString& groupName) const;
    void UpdateChannelName(IoChannel* channel, AmplifierInputChannel* amplifierInput) const;
    void UpdateChannelName(IoChannel* input, IoChannel* output, AmplifierInputChannel* amplifierInput) const;
    void RestorePreviousChannelName(IoChannel* channel) const;
    // Names every patched channel that has no name.
    void RecreatePatchedChannelsNames();

    // Patches the amplifier inputs that feed the groups' cabinets (a main
    // array's and a SUB array's through their centre cabinets) to
    // consecutive Dante outputs of the signal engine from the first output
    // (1-based) on, going on to the next signal engines. Every pair is
    // prepared and checked first: too few outputs or nothing to patch is an
    // error that changes nothing. A connection refused on the way is named
    // in a warning. Shows its progress.
    Trevalo::ReturnData AssignSourceGroupsToMatrixon(
        QList<QSharedPointer<SourceGroup_Abstract>> sourceGroups, Device_Abstract* matrixon, int firstOutput);
    // The inputs of the groups' patched channels, each once, in group order.
    QList<AmplifierInputChannel*> GatherAffectedAmplifierChannels(
        const QList<QSharedPointer<SourceGroup_Abstract>>& sourceGroups) const;
    // Up to count Dante outputs from the first output of the signal engine
    // on, then of the following signal engines; untouched.
    QList<IoChannel*> GatherMatrixonChannels(Device_Abstract* matrixon, int firstOutput, int count) const;
    // For each input, the channel to feed from a signal engine (the input,
    // or the bridge input in front of it) with the input's unique id as
    // patching id; none for an input fed from another kind of device.
    QList<QPair<IoChannel*, quint64>> ResolveToPatchingChannels(const QList<AmplifierInputChannel*>& inputs) const;
    // Connects pair i to output i; the names of the refused steps.
    QStringList PatchChannelsToMatrixonOutputs(
        const QList<IoChannel*>& outputs, const QList<QPair<IoChannel*, quint64>>& pairs);
    // Appends the further inputs not yet in the list, in order.
    void AppendAffectedAmplifierChannels(
        QList<AmplifierInputChannel*>& inputs, const QList<AmplifierInputChannel*>& further) const;

    // The patch errors of the project while audio networking or spatial
    // audio is on: channels patched twice, then cabinets of one group that
    // share a network channel; -15 each.
    QList<Trevalo::ReturnData> ValidatePatches() const;
    QList<Trevalo::ReturnData> ValidateOutputChannels(Device_Abstract* device) const;
    QList<Trevalo::ReturnData> ValidateInputChannels(Device_Abstract* device) const;
    QList<Trevalo::ReturnData> ValidateSourceGroupPatches() const;
    // Neighbouring AES inputs (1 and 2, 3 and 4) must be fed from
    // neighbouring channels of one bridge; -15 each.
    QList<Trevalo::ReturnData> ValidateNeighbouringChannels() const;

    // One row per connector in PatchIOConnectors.
    Trevalo::ReturnData WriteConnectors(const QString& connectionName) const;
    // Rebuilds the stored patches through ConnectChannels; rows that cannot
    // be re-created are named in one warning.
    Trevalo::ReturnData ReadConnectors(const QString& connectionName);
    Trevalo::ReturnData PrepareDbSelectQuery(QSqlQuery& query) const;

signals:
    void AutoPatchingFinished();

public slots:
    void OnIoChannelUnused(IoChannel* channel);
    void OnIoChannelConnectionRemoved(IoChannelConnector* connector);
    // Renames the network channels patched to the amplifier inputs that feed
    // the group's cabinets after the group.
    void OnSourceGroupNameChanged(SourceGroup_Abstract* group);

private:
    // Keyed by amplifier device id, input number and protocol.
    static void RestoreDigitalInputType(Device_Abstract* device, int protocol);
    using InputCache = QMap<QPair<quint64, QPair<int, int>>, AmplifierInputChannel*>;

    Trevalo::ReturnData ConnectChannels(IoChannel* input, IoChannel* output, quint64 patchingId, int depth);
    Trevalo::ReturnData ConnectMixedInputNeighbors(IoChannel* input, IoChannel* output, int depth);
    void DisconnectChannels(
        IoChannel* amplifierInput, AudioNetworkDevice_Abstract::AudioNetworkDeviceType type, int depth);
    AmplifierInputChannel* GetAmplifierInputChannel(
        int tableMajor, quint64 amplifierId, int channel, int protocol, InputCache& cache) const;
    bool ConnectInputOutputChannel(int protocol, quint64 inputDeviceId, int inputNumber, quint64 outputDeviceId,
        int outputNumber, quint64 amplifierId, AmplifierInputChannel* amplifierInput);
    void SetProjectChanged() const;

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    DevicesManager* m_devicesManager = nullptr;
    const AmplifierChannelGroups_Interface* m_groups = nullptr;
    QHash<IoChannelConnector*, Trevalo::AudioNetworkProtocol> m_connectors;
    // Insertion order of the connectors, so that writing is reproducible.
    QList<IoChannelConnector*> m_order;
};
