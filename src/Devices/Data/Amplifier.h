#pragma once

#include "Devices/Data/Device_Abstract.h"

#include <QList>
#include <QMap>

class AmplifierOutputChannel;

// An amplifier with its output channels and its internal patch of inputs
// to output channels.
class Amplifier : public Device_Abstract
{
    Q_OBJECT

public:
    enum DeviceInputMode : int
    {
        InputModeUnknown = -1,
        InputModeAnalog = 0,
        InputModeDigital = 1,
        InputModeNetwork = 2
    };

    Amplifier(ApplicationExtended_Interface* application,
              const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
              QObject* parent = nullptr);

    DeviceInputMode GetInputType() const;
    // validate false: no check against the model and the connected sources.
    void SetInputType(DeviceInputMode mode, bool validate);

    // The amplifier owns the channel; its channel id is its 1-based number.
    AmplifierOutputChannel* AddOutputChannel(uint channelId);
    AmplifierOutputChannel* GetAmplifierOutputChannel(int channel) const;
    QList<AmplifierOutputChannel*> GetOutputChannels() const;

    // Patches that amplifier input to the output channel.
    void AddPatch(AmplifierOutputChannel* channel, int inputNumber);
    // The inputs patched to the channel, ascending.
    QList<int> GetPatchedInputs(const AmplifierOutputChannel* channel) const;
    // The input source selection that feeds the channel; 0 for a channel
    // of another amplifier.
    int GetInputSourceNumber(const AmplifierOutputChannel* channel) const;

    // The four-channel models, whose channel pairs have their own output
    // modes; the same models run Beamcraft filters.
    bool IsAmplifierWithExtendedOutputMode() const;
    bool SupportsBeamcraft() const;

signals:
    void InputTypeChanged();

private:
    DeviceInputMode m_inputType = InputModeAnalog;
    QList<AmplifierOutputChannel*> m_outputChannels;
    QMultiMap<const AmplifierOutputChannel*, int> m_patch;
};
