#pragma once

#include "Devices/Data/DspChannelDescriptor_Interface.h"
#include "Devices/Data/FrequencyVector.h"
#include "Loudspeaker/Data/LoudspeakerSetup.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

namespace TestSupport
{

// A controller channel whose answers are fields a test sets, on the
// 24-band frequency vector; the transfer function is flat (1, 0) unless
// response is given. Without a meta-object of its own so that no build has
// to run moc on this header: each fake derived from it declares Q_OBJECT
// and Q_INTERFACES(DspChannelDescriptor_Interface) and answers the speaker
// ids, switches and balloon-data keys its tests need.
class FakeDspChannelDescriptor : public QObject, public DspChannelDescriptor_Interface
{
public:
    explicit FakeDspChannelDescriptor(QObject* parent = nullptr)
        : QObject(parent), frequencies(::GetFrequencyVector(24))
    {
    }

    QString name;
    QVector<double> frequencies;
    QMap<int, LoudspeakerSetup*> setups;
    double inherentDelay = 0.0;
    double mergeFrequency = 1000.0;
    double lowOptFrequency = 100.0;
    double highOptFrequency = 16000.0;
    int defaultOutputMode = 3;
    // Stacked cabinets default to this key, all others to key 0.
    int stackedDefaultKey = 0;
    int maxLink = 4;
    int recommendedLink = 3;
    // (frequency index, setup key, switches, withSensitivity, withQhEq).
    std::function<Complex(int, int, const QMap<int, int>&, bool, bool)> response;

    QString GetName() const override { return name; }
    double GetDelay(int) const override { return inherentDelay; }
    QVector<double> GetFrequencyVector() const override { return frequencies; }
    Complex GetTransferFunction(
        int index, int key, const QMap<int, int>& switches, bool sensitivity, bool qh) const override
    {
        return response ? response(index, key, switches, sensitivity, qh) : Complex(1.0, 0.0);
    }
    double GetMergeFrequency(int) const override { return mergeFrequency; }
    double GetLowOptFrequency(int) const override { return lowOptFrequency; }
    double GetHighOptFrequency(int) const override { return highOptFrequency; }
    int GetDefaultOutputMode() const override { return defaultOutputMode; }
    int GetDefaultLoudspeakerSetupKey(Trevalo::Mounting mounting) const override
    {
        return mounting == Trevalo::MountingStacked ? stackedDefaultKey : 0;
    }
    QMap<int, LoudspeakerSetup*> GetLoudspeakerSetups() const override { return setups; }
    int GetSpeakerType(int) const override { return 0; }
    int GetMaxLink() const override { return maxLink; }
    int GetRecommendedLink() const override { return recommendedLink; }
};

} // namespace TestSupport
