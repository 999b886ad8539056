#pragma once

#include "Devices/Data/DspChannelDescriptor_Interface.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QVariantMap>

class LoudspeakerSetup;

// The DSP channel of one source point on one amplifier model, read from one
// entry of the source point's "devices" object. Owns its controller setups
// (Qt children). Complete when the constructor returns and read-only after
// that, so any thread may query it.
class DspChannelDescriptor : public QObject, public DspChannelDescriptor_Interface
{
    Q_OBJECT
    Q_INTERFACES(DspChannelDescriptor_Interface)

public:
    // Reads the controller setups from ":/Resources/<file>" of this
    // deliverable. A setup that cannot be read stays listed under its key
    // with its constructed values; GetReadResult() tells what failed.
    DspChannelDescriptor(const QVariantMap& json, QObject* parent);

    // The order of these overrides is part of the binary contract.
    QString GetName() const override;
    double GetDelay(int setupKey) const override;
    double GetMergeFrequency(int setupKey) const override;
    double GetLowOptFrequency(int setupKey) const override;
    double GetHighOptFrequency(int setupKey) const override;
    int GetDefaultOutputMode() const override;
    int GetDefaultLoudspeakerSetupKey(Trevalo::Mounting mounting) const override;
    int GetSpeakerId(int setupKey) const override;
    int GetSpeakerType(int setupKey) const override;
    QMap<int, LoudspeakerSetup*> GetLoudspeakerSetups() const override;
    QString GetSwitchDescription(int setupKey, int switchNumber) const override;
    QMap<int, QString> GetSwitchValues(int setupKey, int switchNumber) const override;
    QString GetBalloonDataKey(int setupKey, const QMap<int, int>& switches) const override;
    int GetMaxLink() const override;
    int GetRecommendedLink() const override;
    QVector<double> GetFrequencyVector() const override;
    Complex GetTransferFunction(int frequencyIndex, int setupKey, const QMap<int, int>& switches, bool withSensitivity,
        bool withQhEq) const override;

    // Speaker id of every setup in ascending setup-key order, duplicates kept.
    QList<int> GetSpeakerIds() const;
    // Success, or the combined findings of reading the setups (each naming
    // its file).
    Trevalo::ReturnData GetReadResult() const;

private:
    void ReadDescriptor(const QVariantMap& json);
    void ReadLoudspeakerSetups(const QVariantMap& json);
    LoudspeakerSetup* FindSetup(int setupKey) const;

    QString m_name;
    int m_defaultOutputMode = 0;
    QHash<Trevalo::Mounting, int> m_defaultSetupKeys;
    int m_maxLink = 0;
    int m_recommendedLink = 0;
    QVector<double> m_frequencyVector;
    QMap<int, LoudspeakerSetup*> m_setups;
    Trevalo::ReturnData m_readResult;
};
