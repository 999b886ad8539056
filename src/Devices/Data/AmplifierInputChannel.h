#pragma once

#include "Devices/Data/IoChannel.h"

class Amplifier;
class AmplifierOutputChannel;

// An analog or AES3 input of an amplifier. Its unique id (an amplifier
// channel id) is the patching id of every connector of the network chain
// that feeds it. Inputs are rebuilt from the model and input type, never
// stored.
class AmplifierInputChannel : public IoChannel
{
    Q_OBJECT

public:
    AmplifierInputChannel(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, unsigned int channelId,
        Trevalo::AudioNetworkProtocol protocol, Amplifier* amplifier, const QString& name = QString());
    ~AmplifierInputChannel() override;

    // The IoChannel part and the unique id.
    AmplifierInputChannel& operator=(const AmplifierInputChannel& other);
    bool operator==(const AmplifierInputChannel& other) const;

    quint64 GetUniqueId() const;
    void SetUniqueId(quint64 id);
    // Releases the unique id.
    void ClearUniqueId();
    Amplifier* GetAmplifier() const;
    // Turns an analog input into an AES3 one and back.
    void SetAudioNetworkProtocolType(Trevalo::AudioNetworkProtocol protocol);
    // "A"/"B" on two-channel models, "A" on the one-channel model, "1" to
    // "4" on the others, prefixed with "A" (analog) or "D" (AES3) on the
    // models with twelve input sources.
    QString GetInputChannelDescription() const;
    // The outputs this input feeds inside the amplifier, by channel number.
    QList<AmplifierOutputChannel*> GetAmplifierOutputChannels() const;

    // Inputs are not stored.
    Trevalo::ReturnData Write(const QString& connectionName, quint64 deviceId, bool isInput) const override;

private:
    Amplifier* m_amplifier = nullptr;
    quint64 m_uniqueId = 0;
};
