#pragma once

#include "Devices/Data/Amplifier.h"
#include "Devices/Data/ConnectorData.h"
#include "Devices/Data/RemoteAddress.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>
#include <QTimer>

#include "Common/Controller/ApplicationExtended_Interface.h"

class Amplifier;
class AmplifierChannelGroups_Interface;
class AmplifierInputChannel;
class AmplifierOutputChannel;
class ApplicationExtended_Interface;
class Loudspeaker;
class DevicesManager;
class IoChannel;
class ProjectServiceProvider_Interface;
class QDomElement;

// The amplifiers of a project and the allocation of their output channels
// to cabinets.
class AmplifiersManager : public QObject
{
    Q_OBJECT

public:
    AmplifiersManager(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);

    // Takes over the other project's services content, the pending
    // recalculation and the unused-channel texts; the amplifiers themselves
    // are copied by the registry.
    AmplifiersManager& operator=(const AmplifiersManager& other);

    // The registry the amplifiers are filed in; the registry sets it.
    void SetDevicesManager(DevicesManager* devicesManager);
    // The project's source groups, through which the cabinets are reached;
    // null: no cabinet is known.
    void SetAmplifierChannelGroups(AmplifierChannelGroups_Interface* groups);
    // Ascending remote id; among amplifiers of one id, the one filed first
    // comes first. Every search takes the first that fits, so this order
    // decides the allocation.
    QList<Amplifier*> GetAmplifiers() const;
    // The amplifier with that unique id; null when none.
    Amplifier* GetAmplifier(quint64 uniqueId) const;
    // Takes over the amplifier (it becomes a QObject child of the manager)
    // and files it in the registry.
    void AddAmplifier(Amplifier* amplifier);
    // A new amplifier of the model, filed.
    Amplifier* AddAmplifier(Trevalo::DeviceModel model);
    // A new amplifier with that remote id (corrected into its mode), filed.
    Amplifier* AddAmplifier(const RemoteId& remoteId);
    // The eight amplifier models.
    bool IsModelSupported(Trevalo::DeviceModel model) const;
    // Announces the amplifier, then takes it out of the registry.
    void RemoveAmplifier(Amplifier* amplifier);
    // The same for several, taken out of the registry in one pass.
    void RemoveAmplifiers(const QList<Amplifier*>& amplifiers);
    // Drops the amplifier from the list without deleting it.
    void TakeAmplifier(Amplifier* amplifier);
    // The same for several, in one pass over the list.
    void TakeAmplifiers(const QList<Amplifier*>& amplifiers);
    // Deletes every amplifier still listed.
    void Clear();
    // The output channel with that number on the amplifier with that unique
    // id; null when either does not exist.
    AmplifierOutputChannel* GetAmplifierOutputChannel(quint64 amplifierId, uint channelId) const;
    // The channel with that number on the first amplifier with the remote
    // id's subnet and device number and the model (DeviceModelUnknown: any).
    AmplifierOutputChannel* GetAmplifierOutputChannel(
        const RemoteId& remoteId, uint channelId, Trevalo::DeviceModel model) const;
    // The amplifier input, of any protocol, with that unique id.
    AmplifierInputChannel* GetAmplifierInputChannel(quint64 uniqueId) const;
    // The output channels of the amplifiers under a valid remote id, or of
    // all amplifiers for an invalid one, amplifier after amplifier.
    QList<AmplifierOutputChannel*> GetAmplifierOutputChannels(const RemoteId& remoteId) const;
    // The distinct channels of the unlinked cabinets of the kinds of group,
    // in order of first use (kinds in the order main array, point-source
    // group, SUB array, additional amplifier group).
    QList<AmplifierOutputChannel*> GetAmplifierOutputChannels(const QList<Trevalo::SourceGroupType>& types) const;
    // The distinct amplifiers of the model (DeviceModelUnknown: any) that
    // drive unlinked cabinets of the kinds of group in this project.
    int GetRequiredAmplifierCount(Trevalo::DeviceModel model, const QList<Trevalo::SourceGroupType>& types) const;
    // The same for every model at once, from one walk over the channels:
    // the count of each model used, and under DeviceModelUnknown that of
    // all amplifiers.
    QHash<Trevalo::DeviceModel, int> GetRequiredAmplifierCounts(const QList<Trevalo::SourceGroupType>& types) const;
    // The channel of the same amplifier fed by the partner of this
    // channel's input source (0 with 1, 3 with 4, ...); null when none.
    AmplifierOutputChannel* GetNeighboringAmplifierChannel(AmplifierOutputChannel* channel) const;

    // --- allocation --------------------------------------------------------
    // The first unused channel, on the first amplifier of the list with the
    // model and input type (negative: any), that the amplifier's output
    // mode allows for the speaker class.
    AmplifierOutputChannel* FindUnusedAmplifierChannel(int speakerClass, const QList<Amplifier*>& amplifiers,
        Trevalo::DeviceModel model, Amplifier::DeviceInputMode inputType) const;
    // The unused channel of that number on the first amplifier of the list
    // with the output mode, model and input type (negative: any).
    AmplifierOutputChannel* FindUnusedAmplifierChannel(Trevalo::AmplifierOutputMode outputMode,
        Trevalo::DeviceModel model, Amplifier::DeviceInputMode inputType, unsigned int channelId,
        const QList<Amplifier*>& amplifiers) const;
    // A channel for a stored assignment: found among the amplifiers, or on
    // a new amplifier; marked used. Null, with nothing changed, for a model
    // that is no amplifier or a mode or type out of range.
    AmplifierOutputChannel* GetUnusedAmplifierChannel(Trevalo::AmplifierOutputMode outputMode, unsigned int channelId,
        Trevalo::DeviceModel model, Amplifier::DeviceInputMode inputType);
    // Moves a channel between amplifiers; a source left without used
    // channels is removed.
    void MoveAmplifierChannel(AmplifierOutputChannel* channel, Amplifier* source, Amplifier* destination);
    // Announces the channel's amplifier and number for every cabinet on it.
    void HandleAmplifierChannelPrimaryKeyChange(AmplifierOutputChannel* channel);
    // Puts the channel's remote id in place of the old one in the name of
    // the first amplifier at the channel's remote id.
    void UpdateAmplifierName(const RemoteAddress& oldAddress, AmplifierOutputChannel* channel);
    // The connections of an amplifier's change requests and changes.
    void ConnectSignals(Amplifier* amplifier);
    void DisconnectSignals(Amplifier* amplifier);

    // The amplifiers filed under that remote id, in list order.
    QList<Amplifier*> GetAmplifiers(const RemoteId& remoteId) const;
    // Every unused output channel's amplifier, keyed by the channel's
    // remote address; amplifiers sharing an id keep an entry each.
    QMultiMap<RemoteAddress, Amplifier*> GetUnusedChannels() const;
    // The remote ids that two or more amplifiers carry, ascending.
    QList<RemoteId> GetDuplicatedRemoteIds() const;
    // The texts of the last recalculation, sorted: one per unused channel
    // or channel pair and one per shared remote id.
    QStringList GetUnusedChannelsStrings() const;
    // Runs only while the application is idle (or in state 13); a call in
    // another state is kept pending and run as soon as it may.
    void RecalculateUnusedChannelsStrings(bool withProgress);
    // The input modes of a model with their texts; Finch and Linnet share
    // one list, Osprey and Heron another, every other model has none.
    QMap<Amplifier::DeviceInputMode, QString> GetInputModesList(Trevalo::DeviceModel model) const;
    // With the devices view shown, recalculates 100 ms after the last of a
    // burst of requests; otherwise when the devices view is next shown.
    void RecalculateUnusedChannelsStringsDelayed();
    // Merges amplifiers that share a remote id where their configurations
    // allow; the number of merges.
    int RemoveAllRedundantAmplifiers();
    // Merges the amplifier into the first amplifier under its remote id
    // that takes it; true when it was merged (and so removed).
    bool RemoveRedundantAmplifiers(Amplifier* amplifier);
    // Moves the source's used channels onto the destination and removes
    // the source, when model, category, input type and output mode agree,
    // no channel number repeats and the destination has room.
    bool MergeAmplifiers(Amplifier* source, Amplifier* destination);
    // Removes every amplifier without a used channel; the number removed.
    int RemoveUnusedAmplifiers();
    // True when an amplifier of the four-channel families is in the project.
    bool ProjectContainsWaderOrTalon() const;
    // The amplifier side of the project validation: -4 findings for every
    // channel of an amplifier whose remote id has device number 0, or that
    // shares its remote id with an amplifier of another model, input type
    // or output mode, or with the same channel number. The channel is the
    // finding's object.
    QList<Trevalo::ReturnData> ValidateAmplifiers();
    // The channel an "AmplifierChannel" element describes: with a channel
    // given, that channel and its amplifier take the element's settings;
    // otherwise the channel with the stored amplifier (remote id) and
    // number, an amplifier being added when none has that remote id. Null
    // when the element names no channel, or when its model, output mode or
    // input type is out of range: then nothing is changed and refusal, when
    // given, says why.
    AmplifierOutputChannel* ReadAmplifierChannelFromXml(const QDomElement& element, bool keepRemoteId,
        AmplifierOutputChannel* channel, Trevalo::ReturnData* refusal = nullptr);
    void SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider);

signals:
    void AmplifierAdded(Amplifier* amplifier);
    void AmplifierAboutToBeRemoved(Amplifier* amplifier);
    void IoChannelUnused(IoChannel* channel);
    void CabinetToAmplifierChannelAssignmentChanged(quint64 cabinetId, quint64 deviceId, uint channel);
    void UnusedChannelsListChanged(QMultiMap<RemoteAddress, Amplifier*> channels);

public slots:
    void OnApplicationSelectedViewChanged(ApplicationExtended_Interface::ViewType view);
    void OnUnusedChannelsRecalculationTimerFinished();
    // A cabinet asks for a channel on an amplifier of the model; an input
    // type of -1 takes any.
    void OnAmplifierChannelNeededByLoudspeaker(
        Loudspeaker* loudspeaker, Trevalo::DeviceModel deviceModel, Amplifier::DeviceInputMode inputType);
    // A cabinet gives its channel back: because it is linked to a preceding
    // cabinet (true), or because it is removed (false).
    void OnAmplifierChannelUnneededByLoudspeaker(Loudspeaker* loudspeaker, bool unneededByLinking);
    // Between the two the amplifiers that removed cabinets leave are
    // gathered; at the end each is looked at once, removed when it has no
    // used channel left or else merged where it can be, the empty ones
    // taken out of the registry together.
    void OnCabinetRemovalsStarted();
    void OnCabinetRemovalsFinished();
    // How many times the amplifiers left by cabinets' removals were looked
    // at (once per removal outside a scope, once per scope within one).
    static int LeftAmplifierPassCount();
    // A channel's requests: the whole amplifier takes the value when it
    // can, otherwise the channel alone moves to an amplifier that has it.
    void OnAmplifierChannelModelChangeRequested(AmplifierOutputChannel* ampChannel, Trevalo::DeviceModel deviceModel);
    void OnAmplifierChannelOutputModeChangeRequested(
        AmplifierOutputChannel* ampChannel, Trevalo::AmplifierOutputMode newOutputMode);
    void OnAmplifierChannelRemoteAddressChangeRequested(
        AmplifierOutputChannel* ampChannel, const RemoteAddress& newAddress);
    void OnAmplifierOutputChannelIdChanged(
        AmplifierOutputChannel* ampChannel, unsigned int oldChannelId, unsigned int newChannelId);
    void OnAmplifierChannelAmplifierChanged(AmplifierOutputChannel* ampChannel, Amplifier* oldAmp, Amplifier* newAmp);
    void OnAmplifierModelChanged();
    void OnAmplifierOutputModeChanged();
    void OnAmplifierInputTypeChanged();
    void OnAmplifierRemoteIdChanged(const RemoteId& oldId, const RemoteId& newId);

private:
    // MergeAmplifiers without the removal of the source: the caller
    // removes it (with others, in one go).
    bool MoveChannelsForMerge(Amplifier* source, Amplifier* destination);

    // An amplifier that a cabinet's removal left: removed when it has no
    // used channel, otherwise merged where it can be.
    void SettleLeftAmplifiers(const QList<Amplifier*>& amplifiers);
    bool IsRecalculationAllowed() const;
    // Takes the network patch of the channel's first input and disconnects
    // it; the patch goes back with RestorePatch after a move.
    QList<ConnectorData> SavePatch(AmplifierOutputChannel* channel) const;
    void RestorePatch(AmplifierOutputChannel* channel, const QList<ConnectorData>& patch) const;
    // The amplifier is still filed under the remote id.
    bool IsFiledUnder(Amplifier* amplifier, const RemoteId& remoteId) const;
    QList<Trevalo::ReturnData> ValidateLinking() const;
    // The amplifier that GetAmplifiers() lists first among those that match
    // accepts (the lowest remote id, of equal ones the first filed), found
    // without sorting them all: a project read asks once per cabinet. Null
    // where none matches.
    template <typename Match>
    Amplifier* FirstListed(Match match) const
    {
        Amplifier* first = nullptr;
        for (Amplifier* amplifier : m_amplifiers)
            if (amplifier && match(amplifier) && (!first || amplifier->GetRemoteId() < first->GetRemoteId()))
                first = amplifier;
        return first;
    }

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    DevicesManager* m_devicesManager = nullptr;
    AmplifierChannelGroups_Interface* m_groups = nullptr;
    QList<Amplifier*> m_amplifiers;
    QStringList m_unusedChannelsStrings;
    QTimer m_unusedChannelsRecalculationTimer;
    bool m_unusedChannelsRecalculationPending = false;
    // Cabinets' removals under way, and the amplifiers they left, in the
    // order they were left.
    int m_cabinetRemovalsDepth = 0;
    QList<QPointer<Amplifier>> m_leftAmplifiers;
    QSet<const Amplifier*> m_leftAmplifierSet;
};
