#pragma once

#include "Devices/Data/Device_Abstract.h"

// The base of the audio-network devices (network bridge, signal engine):
// they exchange audio over Dante and AES3 with each other and with the
// amplifiers' digital inputs.
class AudioNetworkDevice_Abstract : public Device_Abstract
{
    Q_OBJECT

public:
    enum AudioNetworkDeviceType : int
    {
        AN_Unknown = -1,
        AN_Bridgeon = 0,
        AN_Matrixon = 1,
        AN_TypeCount = 2
    };
    Q_ENUM(AudioNetworkDeviceType)

    AudioNetworkDevice_Abstract(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent,
        const QList<Trevalo::AudioNetworkProtocol>& protocols, const QString& name);

    // Assigns the device data and the channels protocol by protocol where
    // both devices have as many of them.
    AudioNetworkDevice_Abstract& operator=(const AudioNetworkDevice_Abstract& other);

    virtual AudioNetworkDeviceType GetAudioNetworkDeviceType() const = 0;
    // "Bridgeon", "Matrixon", also the model texts; empty otherwise.
    static QString AudioNetworkDeviceTypeText(AudioNetworkDeviceType type);
    QString GetAudioNetworkDeviceTypeDescription() const;
    int GetMaxSubnet() const override;
    void Clear() override;
    QString ValidateDeviceName(const QString& name) override;
    // Every character other than A-Z, a-z, 0-9 and "-" becomes "-"; leading
    // and trailing "-" are removed.
    static QString RestrictToRemoteDeviceSupportedCharacters(const QString& name);
    // Makes a new Dante channel name unique among the channels the device
    // names (the inputs of a bridge, the outputs of a signal engine).
    void ValidateChannelName(QString& name) const;
    // Appends "-1", "-2", ... until no channel of the list has the name
    // (letter case ignored).
    static void FindUnusedChannelName(const QList<IoChannel*>& channels, QString& name);

signals:
    void OutputChannelChanged(int danteId);
    void InputChannelChanged(int danteId);
    void AboutToBeCleared();
};
