#pragma once

#include "Devices/Data/DspChannelDescriptor_Interface.h"
#include "Devices/Data/FrequencyVector.h"
#include "Loudspeaker/Data/LoudspeakerSetup.h"
#include "Loudspeaker/Data/SourcePointDescriptor_Interface.h"

#include <QMap>
#include <QObject>
#include <QVector>

#include <functional>

namespace TestSupport
{

// A controller channel with one setup (key 0) whose response a test sets:
// flat (1, 0) unless response is given. Switches 1 and 2 are offered with
// the values 0, 2 and 4.
class FlatChannelDescriptor : public QObject, public DspChannelDescriptor_Interface
{
    Q_OBJECT
    Q_INTERFACES(DspChannelDescriptor_Interface)

public:
    explicit FlatChannelDescriptor(QObject* parent = nullptr)
        : QObject(parent)
        , frequencies(::GetFrequencyVector(24))
    {
        setup.SetSpeakerId(7);
        setup.SetDisplayName(QStringLiteral("Flat"));
        setups.insert(0, &setup);
    }

    QVector<double> frequencies;
    LoudspeakerSetup setup;
    QMap<int, LoudspeakerSetup*> setups;
    QString switch2Description = QStringLiteral("Coupling");
    double inherentDelay = 0.0;
    double mergeFrequency = 1000.0;
    double lowOptFrequency = 100.0;
    double highOptFrequency = 16000.0;
    // (frequency index, setup key, switches, withSensitivity, withQhEq).
    std::function<Complex(int, int, const QMap<int, int>&, bool, bool)> response;

    QString GetName() const override { return QStringLiteral("Flat channel"); }
    double GetDelay(int) const override { return inherentDelay; }
    QVector<double> GetFrequencyVector() const override { return frequencies; }
    Complex GetTransferFunction(int index, int key, const QMap<int, int>& switches, bool sensitivity,
                                bool qh) const override
    {
        if (!setups.contains(key) || index < 0 || index >= frequencies.size())
            return Complex();
        return response ? response(index, key, switches, sensitivity, qh) : Complex(1.0, 0.0);
    }
    double GetMergeFrequency(int) const override { return mergeFrequency; }
    double GetLowOptFrequency(int) const override { return lowOptFrequency; }
    double GetHighOptFrequency(int) const override { return highOptFrequency; }
    int GetDefaultOutputMode() const override { return 3; }
    int GetDefaultLoudspeakerSetupKey(Trevalo::Mounting) const override { return 0; }
    QMap<int, LoudspeakerSetup*> GetLoudspeakerSetups() const override { return setups; }
    int GetSpeakerId(int) const override { return 7; }
    int GetSpeakerType(int) const override { return 0; }
    QString GetSwitchDescription(int, int n) const override
    {
        return n == 2 ? switch2Description : QStringLiteral("Switch %1").arg(n);
    }
    QMap<int, QString> GetSwitchValues(int, int) const override
    {
        return {{0, QStringLiteral("off")}, {2, QStringLiteral("two")}, {4, QStringLiteral("four")}};
    }
    int GetMaxLink() const override { return 4; }
    int GetRecommendedLink() const override { return 3; }
    QString GetBalloonDataKey(int, const QMap<int, int>& switches) const override
    {
        return switches.value(1) == 0 ? QStringLiteral("default") : QStringLiteral("switch1");
    }
};

// One source of a cabinet model with omnidirectional (1, 0) directivity
// unless balloon is given, on the channel above.
class FlatSourceDescriptor : public QObject, public SourcePointDescriptor_Interface
{
    Q_OBJECT
    Q_INTERFACES(SourcePointDescriptor_Interface)

public:
    explicit FlatSourceDescriptor(QObject* parent = nullptr)
        : QObject(parent)
        , channel(this)
    {
    }

    FlatChannelDescriptor channel;
    Point origin;
    Point center;
    QList<double> verticalAngles = {0.0, 5.0};
    bool hasBalloonData = true;
    bool flushMount = false;
    // (frequency, theta, phi) to directivity.
    std::function<Complex(double, double, double)> balloon;

    Point GetOrigin(Trevalo::Mounting) const override { return origin; }
    Point GetCenter(Trevalo::Mounting) const override { return center; }
    QVector<double> GetFrequencyVector() const override { return channel.frequencies; }
    // Per mounting where given, else verticalAngles.
    QMap<int, QList<double>> verticalAnglesByMounting;
    QList<double> GetVerticalAngles(Trevalo::Mounting mounting) const override
    {
        return verticalAnglesByMounting.value(int(mounting), verticalAngles);
    }
    bool HasBalloonData() const override { return hasBalloonData; }
    bool HasFlushMountAttenuation() const override { return flushMount; }
    Complex GetBalloonData(const QString&, double frequency, double theta, double phi, bool, double) const override
    {
        return balloon ? balloon(frequency, theta, phi) : Complex(1.0, 0.0);
    }
    QString GetBalloonDataFilename(const QString& key) const override { return key + QStringLiteral(".bal"); }
    QString GetDefaultAmplifier() const override { return QStringLiteral("Osprey"); }
    QObject* GetDspChannelDescriptor(const QString&) const override
    {
        return const_cast<FlatChannelDescriptor*>(&channel);
    }
    QString GetSwitchDescription(int n, Trevalo::Mounting) const override { return QStringLiteral("Switch %1").arg(n); }
    QMap<int, QString> GetSwitchValues(int n, Trevalo::Mounting) const override
    {
        return channel.GetSwitchValues(0, n);
    }
    double GetPhiStepWidth() const override { return 5.0; }
    double GetThetaStepWidth() const override { return 5.0; }
    int GetNH() const override { return 72; }
    int GetNV() const override { return 37; }
    void ReadBalloonData(ReadBalloonDataMode) override {}

signals:
    void BalloonDataChanged();
};

} // namespace TestSupport
