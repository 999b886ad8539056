#pragma once

#include "Common/Controller/Common.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/AmplifierOutputMode.h"
#include "Devices/Data/IoChannel.h"
#include "Devices/Data/RemoteAddress.h"

#include <QPair>
#include <QPointer>
#include <QSharedPointer>

class Amplifier;
class Loudspeaker;
class QDomElement;
class Snapshot;

// An output channel of an amplifier: drives one cabinet (and the cabinets
// linked to it). It never moves itself between amplifiers: it emits a
// request that the amplifiers manager carries out before the signal
// returns. GUI thread.
class AmplifierOutputChannel : public IoChannel
{
    Q_OBJECT

public:
    // The longest name the remote-control program shows.
    static constexpr int MaximumNameLength = 15;
    // The speaker id of a channel that was never given one.
    static constexpr int DefaultSpeakerId = 6;

    AmplifierOutputChannel(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, Amplifier* amplifier,
        const QString& name = QString());
    // Emits AboutToDelete first.
    ~AmplifierOutputChannel() override;

    // The IoChannel part, speaker id, unused flag and source group; not the
    // amplifier.
    AmplifierOutputChannel& operator=(const AmplifierOutputChannel& other);
    bool operator==(const AmplifierOutputChannel& other) const;

    Amplifier* GetAmplifier() const;
    // Re-parents the channel to the amplifier.
    void SetAmplifier(Amplifier* amplifier);
    void ConnectSignals(Amplifier* amplifier);
    void DisconnectSignals(Amplifier* amplifier);
    // The unique id of the owning amplifier; 0 when none.
    quint64 GetAmplifierId() const;
    // Sets the number; emits ChannelChanged when it changes.
    void SetChannelId(unsigned int channelId) override;

    // The amplifier's remote id; 0.00 without one.
    RemoteId GetRemoteId() const;
    QString GetRemoteIdString() const;
    // (0.00, 0) without an amplifier.
    RemoteAddress GetRemoteAddress() const;
    // "1.03/2".
    QString GetRemoteAddressString() const;
    // Move requests: the amplifiers manager carries them out.
    void SetRemoteAddress(const RemoteAddress& address);
    void SetRemoteId(const RemoteId& remoteId);
    void SetChannel(int channel);
    bool HasValidRemId() const;
    // The next address the speaker class may take on this amplifier's model.
    bool IncrementRemoteAddress(RemoteAddress& address) const;
    // Places next behind this channel (on this amplifier or the next id)
    // and sets the output modes both need.
    bool IncrementRemoteAddress(AmplifierOutputChannel* next);

    // Asks for an amplifier of another model; false when the model is the
    // amplifier's already.
    bool SetAmplifierType(Trevalo::DeviceModel model);
    // requestOnly: only asks the amplifiers manager; otherwise sets the
    // amplifier's mode directly.
    void SetOutputMode(Trevalo::AmplifierOutputMode mode, bool requestOnly);
    // The amplifier's output mode; OutputModeNone without one.
    Trevalo::AmplifierOutputMode GetOutputMode() const;
    int GetSpeakerId() const;
    // validate: the amplifier's output mode is fitted (preferring mode) and
    // a failure restores the previous id.
    void SetSpeakerId(int speakerId, Trevalo::AmplifierOutputMode mode, bool validate);
    // From the remote-driver database; -1 when unknown.
    int GetSpeakerClass() const;
    static int SpeakerClassOf(int speakerId);
    // "A".."D", "A/B" or "C/D" under the amplifier's mode.
    QString GetChannelDescription() const;
    // 2 on a pair in "2-Way Active", else 1.
    int GetWayCount() const;
    // The per-pair output mode a four-channel amplifier needs for the load
    // at index of twoWay (whether each load in placing order needs a pair)
    // on channel 1 to 4; -1 when no mixed mode is needed.
    int CalculateMixedExtendedOutputMode(const QList<bool>& twoWay, int index, int channel) const;

    // The input source the routes realise; 0 without an amplifier.
    int GetInputSource() const;
    QString GetInputSourceDescription() const;
    void GetPossibleInputSourceSelections(QList<QPair<QString, int>>& selections, bool includeCombined) const;
    // Routes the channel from the source's inputs; a source not offered
    // selects 0.
    void SetInputSource(int inputSource);
    // Feeds channel n from the input of its position.
    void SetInputSourceAlignedToOutputChannel();
    // The amplifier inputs routed to the channel, by channel number.
    QList<AmplifierInputChannel*> GetAmplifierInputChannels() const;
    // Fed by more than one input.
    bool IsInputSourceCombined() const;
    QList<int> GetInputEnables() const;

    // The unique id of the source group the channel serves.
    quint64 GetSourceGroupId() const;
    void SetSourceGroupId(quint64 id);
    // An unused channel is a placeholder; setting it names it "Unused".
    bool IsUnused() const;
    void SetUnused(bool unused);

    // name + suffix restricted to the characters the remote devices accept;
    // 16 characters or more keep the first 12 - suffix length, "..." and the
    // suffix.
    void SetChannelName(const QString& name, const QString& suffix) override;
    static QString MakeChannelName(const QString& name, const QString& suffix);

    // The AmplifierChannels rows (two for the first channel of a pair in
    // "2-Way Active").
    Trevalo::ReturnData Write(const QString& connectionName, quint64 deviceId, bool isInput) const override;
    Trevalo::ReturnData Read(const QString& connectionName, quint64 deviceId, bool isInput) override;
    Trevalo::ReturnData PrepareDbSelectQuery(QSqlQuery& query, quint64 deviceId, int ampChannel) const;
    // The attributes of the "AmplifierChannel" element; always true.
    bool Write(QDomElement& element) const;

    // The amplifier's entries for the cabinet; nothing without an amplifier.
    // cablefitCabinets is the number of cabinets the channel drives for the
    // cable-compensation entries (the cabinet and those linked to it), 0
    // for none: a linked cabinet, or no cable compensation asked for.
    void FillSnapshot(Snapshot* snapshot, Loudspeaker* cabinet, int cablefitCabinets) const;
    void FillSnapshotWithCablefitProperties(Snapshot* snapshot, Loudspeaker* cabinet, int cablefitCabinets) const;

signals:
    void AmplifierChanged(Amplifier* oldAmp, Amplifier* newAmp);
    void AmplifierTypeChanged(Trevalo::DeviceModel deviceModel);
    void NameChanged();
    void ModelChangeRequested(Trevalo::DeviceModel deviceModel);
    void OutputModeChangeRequested(Trevalo::AmplifierOutputMode newMode);
    void RemoteAddressChangeRequested(RemoteAddress newAddress);
    void RemoteAddressChanged(const RemoteAddress& oldAddress, const RemoteAddress& newAddress);
    void ChannelChanged(unsigned int oldChannel, unsigned int newChannel);
    void AboutToDelete();
    void InputSourceChanged(int inputSource);

public slots:
    void OnAmplifierRemoteIdChanged(const RemoteId& oldId, const RemoteId& newId);

private:
    // Sets the amplifier's mode and checks its channels, result dropped.
    static void ApplyOutputMode(Amplifier* amplifier, Trevalo::AmplifierOutputMode mode);

    int m_speakerId = DefaultSpeakerId;
    QPointer<Amplifier> m_amplifier;
    bool m_unused = true;
    quint64 m_sourceGroupId = 0;
};
