#pragma once

#include "Common/Controller/Common.h"
#include "Devices/Data/AmplifierOutputMode.h"
#include "Devices/Data/IoChannel.h"
#include "Devices/Data/RemoteAddress.h"

#include <QPointer>
#include <QSharedPointer>

class Amplifier;
class ApplicationExtended_Interface;
class Loudspeaker;
class QDomElement;
class ProjectServiceProvider_Interface;
class Snapshot;

// An output channel of an amplifier: drives one cabinet (and the cabinets
// linked to it).
class AmplifierOutputChannel : public IoChannel
{
    Q_OBJECT

public:
    AmplifierOutputChannel(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, Amplifier* amplifier,
        const QString& name);

    // Copies the settings (input source, speaker id, output mode, source
    // group and channel name), not the amplifier or the channel number.
    AmplifierOutputChannel& operator=(const AmplifierOutputChannel& other);

    Amplifier* GetAmplifier() const;
    // Moves the channel to another amplifier.
    void SetAmplifier(Amplifier* amplifier);
    // The unique id of the owning amplifier; 0 when none.
    quint64 GetAmplifierId() const;
    void SetChannelId(uint channelId) override;

    int GetInputSource() const;
    void SetInputSource(int inputSource);
    int GetSpeakerId() const;
    void SetSpeakerId(int speakerId, Trevalo::AmplifierOutputMode mode, bool validate);
    Trevalo::AmplifierOutputMode GetOutputMode() const;
    // The unique id of the source group the channel serves.
    quint64 GetSourceGroupId() const;
    void SetSourceGroupId(quint64 id);
    using IoChannel::SetChannelName;
    // name + suffix, kept to the characters the remote devices accept and
    // shortened to 15 characters.
    void SetChannelName(const QString& name, const QString& suffix);
    // Asks for an amplifier of another model; nothing when the model is
    // the amplifier's already.
    bool SetAmplifierType(Trevalo::DeviceModel model);
    // The attributes Name, Subnet, Device, Type, InputType, OutputMode,
    // InputSource, ChannelName and Channel.
    void Write(QDomElement& element) const;

    // Adds the amplifier's snapshot entries for the cabinet; nothing when
    // the channel has no amplifier.
    void FillSnapshot(Snapshot* snapshot, Loudspeaker* cabinet, bool cableCompensation) const;

    // The remote id of the channel's amplifier; the invalid id without one.
    RemoteId GetRemoteId() const;
    // Subnet and device with two digits each, separated by a point.
    QString GetRemoteIdString() const;
    // The amplifier's remote id with the channel number; (0, 0, 0) without
    // an amplifier.
    RemoteAddress GetRemoteAddress() const;
    // Asks for the channel at that address. Until the amplifiers manager
    // moves channels between amplifiers, the channel's own amplifier takes
    // the address's remote id and the channel its number.
    void SetRemoteAddress(const RemoteAddress& address);
    // 2 in the two-way active output modes, else 1.
    int GetWayCount() const;
    int GetSpeakerClass() const;
    void SetOutputMode(Trevalo::AmplifierOutputMode mode, bool validate);
    // The per-pair output mode of a four-channel amplifier for the cabinet
    // at index of activeStates on channel 1 to 4; -1 when it does not apply.
    int CalculateMixedExtendedOutputMode(const QList<bool>& activeStates, int index, int channel) const;
    // Fed by more than one input ("A+B").
    bool IsInputSourceCombined() const;
    // Feeds channel n from input n.
    void SetInputSourceAlignedToOutputChannel();
    // The amplifier inputs connected to the channel.
    QList<IoChannel*> GetAmplifierInputChannels() const;

signals:
    void AmplifierChanged();
    void ChannelChanged();
    void InputSourceChanged();
    void AboutToDelete();
    void ModelChangeRequested(Trevalo::DeviceModel model);
    void AmplifierTypeChanged();

private:
    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<ProjectServiceProvider_Interface> m_projectServiceProvider;
    QPointer<Amplifier> m_amplifier;
    int m_inputSource = 0;
    int m_speakerId = 0;
    Trevalo::AmplifierOutputMode m_outputMode = Trevalo::AmplifierOutputModeDualChannel;
    quint64 m_sourceGroupId = 0;
};
