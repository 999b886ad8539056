#pragma once

#include "Devices/Data/AmplifierOutputMode.h"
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
    Q_ENUM(DeviceInputMode)

    Amplifier(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);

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
    bool SupportsCablefit() const;
    // Heron and Osprey; Curlew, Plover and Egret.
    bool IsAmplifierWithExtendedTalonInputSource() const;
    bool IsAmplifierWithExtendedWaderInputSource() const;
    // The highest remote-id subnet of a model: 99 for the four-channel
    // models, else 7.
    static int GetMaxSubnet(Trevalo::DeviceModel model);
    // 2 for Wren, Linnet and Finch, else 1.
    int GetRemoteIdMode() const;
    void SetOutputMode(Trevalo::AmplifierOutputMode mode, bool validate);
    // The output mode on a channel; -1 for a channel number below 1.
    int GetOutputModeOnChannel(int channel) const;
    // The output channels valid for a speaker class in the current output
    // mode, with their texts: every channel, or the first of each pair in
    // the two-way active mode.
    QMap<unsigned int, QString> GetValidOutputChannelsAndDescription(int speakerClass) const;
    Trevalo::ReturnData ValidateOutputMode(Trevalo::AmplifierOutputMode mode);
    // The used channels belong to more than one source group.
    bool IsUsedInMultipleSourceGroups() const;
    // A deep copy of the other amplifier's settings and channels.
    Amplifier& operator=(const Amplifier& other);

signals:
    void InputTypeChanged();

private:
    DeviceInputMode m_inputType = InputModeAnalog;
    QList<AmplifierOutputChannel*> m_outputChannels;
    QMultiMap<const AmplifierOutputChannel*, int> m_patch;
};
