#pragma once

#include "Common/Controller/Common.h"
#include "Devices/Data/AmplifierOutputMode.h"
#include "Devices/Data/IoChannel.h"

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
                           const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                           Amplifier* amplifier, const QString& name);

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
    void SetAmplifierType(Trevalo::DeviceModel model);
    // The attributes Name, Subnet, Device, Type, InputType, OutputMode,
    // InputSource, ChannelName and Channel.
    void Write(QDomElement& element) const;

    // Adds the amplifier's snapshot entries for the cabinet; nothing when
    // the channel has no amplifier.
    void FillSnapshot(Snapshot* snapshot, Loudspeaker* cabinet, bool cableCompensation) const;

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
