#pragma once

#include "Common/Controller/Common.h"

#include <QObject>
#include <QString>

class ApplicationExtended_Interface;
class IoChannel;

// One patch: joins an output channel of a device to an input channel of a
// device under a patching id, the unique id of the amplifier input the
// chain finally serves. For a network patch the signal flows from the output
// channel to the input channel; for a route inside one device from the
// device's input channel to its output channel. Its manager owns and
// deletes it; channels only list it. GUI thread.
class IoChannelConnector : public QObject
{
    Q_OBJECT

public:
    IoChannelConnector(ApplicationExtended_Interface* application, QObject* parent);
    // Announces the removal to the channels, except while the project is
    // being cleared.
    ~IoChannelConnector() override;

    // 0, or -1 (nothing changed) for a null channel or a pair the acceptance
    // rules refuse.
    int ConnectChannels(IoChannel* input, IoChannel* output, quint64 patchingId);
    bool ValidateProtocols(IoChannel* input, IoChannel* output) const;
    // Detaches the connector from the channel on the other side of the
    // given one; false when the given channel is neither side or the other
    // side is empty. The connector's own pointers stay.
    bool Disconnect(IoChannel* channel);

    IoChannel* GetInputChannel() const;
    IoChannel* GetOutputChannel() const;
    void SetInputChannel(IoChannel* channel);
    void SetOutputChannel(IoChannel* channel);
    // Drops the pointer to a channel that is being destroyed, without
    // signals.
    void ForgetChannel(IoChannel* channel);
    Trevalo::AudioNetworkProtocol GetAudioNetworkProtocol() const;
    quint64 GetPatchingId() const;

    // One row of PatchIOConnectors.
    Trevalo::ReturnData Write(const QString& connectionName) const;

    // Whether a channel fits the connector: the protocols are equal.
    virtual bool ProtocolsMatch(IoChannel* channel) const;

signals:
    void AboutToBeRemoved();
    void InputChannelChanged(IoChannel* channel);
    void OutputChannelChanged(IoChannel* channel);
    void InputChannelNameChanged(const QString& name);
    void OutputChannelNameChanged(const QString& name);
    void Modified();

public slots:
    void OnInputChannelNameChanged(const QString& name);
    void OnOutputChannelNameChanged(const QString& name);

protected:
    void SetAudioNetworkProtocol(Trevalo::AudioNetworkProtocol protocol);

    ApplicationExtended_Interface* m_application = nullptr;

private:
    // The amplifier input at the end of the chain the connector belongs to,
    // found by following the patching id downstream; null when the chain
    // ends elsewhere.
    IoChannel* FindServedAmplifierInput() const;

    IoChannel* m_outputChannel = nullptr;
    IoChannel* m_inputChannel = nullptr;
    Trevalo::AudioNetworkProtocol m_protocol = Trevalo::ProtocolUndefined;
    quint64 m_patchingId = 0;
};
