#pragma once

#include "Devices/Data/Amplifier.h"
#include "Devices/Data/RemoteAddress.h"

#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <QTimer>

#include "Common/Controller/ApplicationExtended_Interface.h"

class Amplifier;
class AmplifierOutputChannel;
class ApplicationExtended_Interface;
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

    // The registry the amplifiers are filed in; the registry sets it.
    void SetDevicesManager(DevicesManager* devicesManager);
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
    // Drops the amplifier from the list without deleting it.
    void TakeAmplifier(Amplifier* amplifier);
    // Deletes every amplifier still listed.
    void Clear();
    // The output channel with that number on the amplifier with that unique
    // id; null when either does not exist.
    AmplifierOutputChannel* GetAmplifierOutputChannel(quint64 amplifierId, uint channelId) const;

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
    void AmplifierAboutToBeRemoved(Amplifier* amplifier);
    void IoChannelUnused(IoChannel* channel);
    void CabinetToAmplifierChannelAssignmentChanged(quint64 cabinetId, quint64 deviceId, uint channel);
    void UnusedChannelsListChanged(QMultiMap<RemoteAddress, Amplifier*> channels);

public slots:
    void OnApplicationSelectedViewChanged(ApplicationExtended_Interface::ViewType view);
    void OnUnusedChannelsRecalculationTimerFinished();

private:
    bool IsRecalculationAllowed() const;

    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    DevicesManager* m_devicesManager = nullptr;
    QList<Amplifier*> m_amplifiers;
    QStringList m_unusedChannelsStrings;
    QTimer m_unusedChannelsRecalculationTimer;
    bool m_unusedChannelsRecalculationPending = false;
};
