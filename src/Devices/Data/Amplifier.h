#pragma once

#include "Devices/Data/AmplifierOutputMode.h"
#include "Devices/Data/Device_Abstract.h"
#include "Devices/Data/RemoteAddress.h"

#include <QList>
#include <QMap>
#include <QPair>

class AmplifierInputChannel;
class AmplifierOutputChannel;

// An amplifier: a device of one of eight models with output channels that
// drive cabinets, analog and AES3 inputs that feed them through internal
// routes, an output mode that pairs channels and an input type. It owns
// its channels. Channel requests are relayed to the amplifiers manager with
// the channel first. GUI thread.
class Amplifier : public Device_Abstract
{
    Q_OBJECT

public:
    enum DeviceInputMode : int
    {
        InputModeUnknown = -1,
        InputModeAnalogAndDigital = 0,
        InputModeAnalog = 1,
        InputModeDigital12Analog34 = 2,
        InputModeAnalog12Digital34 = 3,
        InputModeDigital = 4
    };
    Q_ENUM(DeviceInputMode)

    // An Osprey with four unused output channels and analog inputs.
    Amplifier(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent = nullptr);

    // A deep copy: device data, modes, channels and routes.
    Amplifier& operator=(const Amplifier& other);

    // --- Model -------------------------------------------------------------
    void Clear() override;
    // Re-validates the output mode and the input type and rebuilds inputs
    // and placeholders.
    void SetDeviceModel(Trevalo::DeviceModel model) override;
    int GetMaxSubnet() const override;
    static int GetMaxSubnet(Trevalo::DeviceModel model);
    RemoteId::RemIdMode GetRemoteIdMode() const override;
    static RemoteId::RemIdMode GetRemoteIdMode(Trevalo::DeviceModel model);
    int GetMaxOutputChannelCount() const;
    static int GetMaxOutputChannelCount(Trevalo::DeviceModel model);
    static bool IsAmplifierModel(Trevalo::DeviceModel model);
    // Whether the amplifier could take that model keeping its used channels.
    bool TestModel(Trevalo::DeviceModel model) const;
    // The four-channel models with a mode per channel pair.
    bool IsAmplifierWithExtendedOutputMode() const;
    static bool IsAmplifierWithExtendedOutputMode(Trevalo::DeviceModel model);
    bool IsAmplifierWithExtendedInputMode() const;
    bool SupportsBeamcraft() const;
    bool SupportsCablefit() const;
    // Osprey and Heron; Curlew, Plover and Egret.
    bool IsAmplifierWithExtendedTalonInputSource() const;
    bool IsAmplifierWithExtendedWaderInputSource() const;
    // Category, input type and model equal.
    bool ConfigurationEquals(const Amplifier& other) const;
    void ConfigureFromAmp(const Amplifier& other);
    // The input types a model offers with their texts; Finch and Linnet
    // share one list, Osprey and Heron another, the others have none.
    static QMap<DeviceInputMode, QString> InputModesOfModel(Trevalo::DeviceModel model);

    // --- Output channels ---------------------------------------------------
    using Device_Abstract::AddOutputChannel;
    using Device_Abstract::GetOutputChannels;
    QList<AmplifierOutputChannel*> GetAmplifierOutputChannels() const;
    QList<AmplifierOutputChannel*> GetOutputChannels() const { return GetAmplifierOutputChannels(); }
    AmplifierOutputChannel* GetAmplifierOutputChannel(int channelId) const;
    QList<AmplifierOutputChannel*> GetUsedChannels() const;
    QList<AmplifierOutputChannel*> GetUnusedChannels() const;
    bool IsUsedInMultipleSourceGroups() const;
    // The channel of that number, created (unused) when missing; null above
    // the model's channel count.
    AmplifierOutputChannel* AddAmplifierOutputChannel(unsigned int channelId);
    AmplifierOutputChannel* AddOutputChannel(unsigned int channelId) { return AddAmplifierOutputChannel(channelId); }
    // Takes a channel in (also from another amplifier), keeping its input
    // routes where this amplifier has the same inputs.
    void AddAmplifierOutputChannel(AmplifierOutputChannel* channel);
    // deleteChannel false hands the channel back with its routes.
    void RemoveAmplifierChannel(AmplifierOutputChannel* channel, bool deleteChannel);
    // Makes the unused placeholders match the output mode.
    void UpdateUnusedOutputChannels();

    // --- Output modes ------------------------------------------------------
    Trevalo::AmplifierOutputMode GetOutputMode() const;
    // 0, 1 or 2 for the pair of the channel; -1 below channel 1 or for a
    // mode outside 0 to 8.
    int GetOutputModeOnChannel(int channel) const;
    // 2 on a pair in "2-Way Active", else 1.
    int GetWayCount(unsigned int channel) const;
    QString GetOutputModeDescription() const;
    QString GetOutputModeDescription(Trevalo::AmplifierOutputMode mode) const;
    static QString OutputModeDescription(Trevalo::DeviceModel model, int mode);
    // The modes the remote-driver database allows for the speaker on this
    // model. ok is false when the database could not be read.
    QMap<Trevalo::AmplifierOutputMode, QString> GetValidOutputModesAndDescription(
        int speakerId, int speakerClass, Trevalo::ReturnData* queryResult = nullptr) const;
    // Fits the mode to the cabinets on the used channels (-1: no
    // preference); a change is a warning.
    Trevalo::ReturnData ValidateOutputMode(Trevalo::AmplifierOutputMode preferredMode);
    bool TestOutputMode(Trevalo::AmplifierOutputMode mode) const;
    void SetOutputMode(Trevalo::AmplifierOutputMode mode, bool validate);
    QList<unsigned int> GetValidOutputChannels(int speakerClass, Trevalo::AmplifierOutputMode mode) const;
    static QList<unsigned int> ValidOutputChannels(
        Trevalo::DeviceModel model, int speakerClass, Trevalo::AmplifierOutputMode mode);
    QMap<unsigned int, QString> GetValidOutputChannelsAndDescription(
        int speakerClass, Trevalo::AmplifierOutputMode mode) const;
    QMap<unsigned int, QString> GetValidOutputChannelsAndDescription(int speakerClass) const;
    static QString GetDescriptionForChannelPair(
        int speakerClass, Trevalo::AmplifierOutputMode mode, unsigned int channel);
    // Moves a used channel whose number its speaker class may not use under
    // the output mode onto a free number it may use (the first allowed one
    // when none is free); the move is a warning (2) with the marker set.
    Trevalo::ReturnData ValidateOutputChannel(AmplifierOutputChannel* channel);
    // Drops surplus unused channels, then checks every used one.
    Trevalo::ReturnData ValidateOutputChannels();
    // The amplifier inputs patched from outside the amplifier that feed
    // several output channels, one -15 finding each, unless the channels
    // drive main arrays or SUB arrays. groupTypes gives the kind of group
    // each channel drives.
    QList<Trevalo::ReturnData> ValidateDistinctInputSources(
        const QHash<const IoChannel*, Trevalo::SourceGroupType>& groupTypes) const;

    // --- Inputs ------------------------------------------------------------
    DeviceInputMode GetInputType() const;
    // validate false takes the type unchecked.
    void SetInputType(DeviceInputMode type, bool validate);
    void ValidateInputType();
    QString GetInputTypeDescription() const;
    void ConfigureInputChannels();
    AmplifierInputChannel* AddAmplifierInputChannel(unsigned int channelId, Trevalo::AudioNetworkProtocol protocol);
    // ProtocolUndefined: analog ones, then AES3 ones.
    QList<AmplifierInputChannel*> GetAmplifierInputChannels(Trevalo::AudioNetworkProtocol protocol) const;
    AmplifierInputChannel* GetAmplifierInputChannel(Trevalo::AudioNetworkProtocol protocol, int channelId) const;
    AmplifierInputChannel* GetAmplifierInputChannel(int channelId) const;
    QList<int> GetPossibleDigitalInputSources() const;
    QList<int> GetPossibleAnalogInputSources() const;
    void GetPossibleInputSourceSelections(QList<QPair<QString, int>>& selections, bool includeCombined) const;
    QString GetInputSourceDescription(int source) const;
    QList<int> GetHomogenousInputSources() const;
    // The source the channel's routes realise; 0 for null.
    int GetInputSourceNumber(const AmplifierOutputChannel* channel) const;
    QString GetInputChannelDerscription(const AmplifierOutputChannel* channel) const;
    // One entry (0 or 1) per input: the analog inputs, then the AES3 ones.
    QList<int> GetInputEnables(int source) const;
    QList<int> GetInputEnablesTalon(int source) const;
    QList<int> GetInputEnablesWader(int source) const;
    QList<int> GetInputEnablesFinchLinnet(int source) const;
    void ValidateInputSource(DeviceInputMode previousType, bool apply);
    bool ValidateInputSource(DeviceInputMode type, int& source) const;

    // --- Internal patching -------------------------------------------------
    void PatchInputToOutput(AmplifierOutputChannel* channel, int inputSource);
    // Adds one route from input number input (1-based, AES3 inputs after
    // the analog ones on the four-channel models).
    void AddPatch(AmplifierOutputChannel* channel, int input);
    // The input numbers (in AddPatch's numbering) routed to the channel.
    QList<int> GetPatchedInputs(const AmplifierOutputChannel* channel) const;
    void TransferPatches(AmplifierInputChannel* input);
    void MoveAmplifierChannel(int channelId, Trevalo::AudioNetworkProtocol from, Trevalo::AudioNetworkProtocol to);
    AmplifierOutputChannel* GetAmplifierOutputChannel(AmplifierInputChannel* input) const;
    QList<AmplifierInputChannel*> GetAmplifierInputChannels(AmplifierOutputChannel* channel) const;

    // --- Project file ------------------------------------------------------
    Trevalo::ReturnData Read(const QString& connectionName) override;
    Trevalo::ReturnData PrepareDbSelectQuery(QSqlQuery& query, quint64 deviceId) const;
    Trevalo::ReturnData ReadOutputChannels(const QString& connectionName) override;
    Trevalo::ReturnData PrepareDbSelectQueryChannels(QSqlQuery& query, quint64 deviceId) const;
    Trevalo::ReturnData Write(const QString& connectionName) const override;
    Trevalo::ReturnData WriteOutputChannels(const QString& connectionName) const override;
    quint32 GetGuid() const;

signals:
    void InputTypeChanged(Amplifier::DeviceInputMode inputType);
    void OutputModeChanged();
    void AmplifierChannelModelChangeRequested(AmplifierOutputChannel* ampChannel, Trevalo::DeviceModel deviceModel);
    void AmplifierChannelOutputModeChangeRequested(
        AmplifierOutputChannel* ampChannel, Trevalo::AmplifierOutputMode outputMode);
    void AmplifierChannelRemoteAddressChangeRequested(
        AmplifierOutputChannel* ampChannel, const RemoteAddress& newAddress);
    void AmplifierChannelDigitalInputChanged(
        AmplifierOutputChannel* ampChannel, IoChannel* oldChannel, IoChannel* newChannel);
    void AmplifierOutputChannelIdChanged(
        AmplifierOutputChannel* ampChannel, unsigned int oldChannelId, unsigned int newChannelId);
    void AmplifierChannelAmplifierChanged(AmplifierOutputChannel* ampChannel, Amplifier* oldAmp, Amplifier* newAmp);
    void AmplifierChannelAboutToDelete(AmplifierOutputChannel* ampChannel);

public slots:
    void OnAmplifierChannelModelChangeRequested(Trevalo::DeviceModel model);
    void OnAmplifierChannelRemoteAddressChangeRequested(const RemoteAddress& address);
    void OnAmplifierChannelOutputModeChangeRequested(Trevalo::AmplifierOutputMode mode);
    void OnAmplifierChannelAboutToDelete();
    void OnAmplifierOutputChannelIdChanged(unsigned int oldChannelId, unsigned int newChannelId);
    void OnAmplifierChannelAmplifierChanged(Amplifier* oldAmp, Amplifier* newAmp);

private:
    void ConnectChannelSignals(AmplifierOutputChannel* channel);
    void DisconnectChannelSignals(AmplifierOutputChannel* channel);
    bool IsFinchOrLinnet() const;
    // The input channel of an input-enable position (analog first half).
    AmplifierInputChannel* InputOfEnablePosition(int position, int count) const;

    ApplicationExtended_Interface* m_app = nullptr;
    Trevalo::AmplifierOutputMode m_outputMode = Trevalo::OutputModeDualChannel;
    DeviceInputMode m_inputType = InputModeAnalog;
};
