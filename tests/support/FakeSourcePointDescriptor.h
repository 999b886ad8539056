#pragma once

#include "Loudspeaker/Data/SourcePointDescriptor_Interface.h"
#include "FakeDspChannelDescriptor.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

namespace TestSupport
{

// One acoustic source of a cabinet model on a fake channel, with
// omnidirectional (1, 0) directivity unless balloon is given, on a 5-degree
// balloon grid; its switches are the channel's. Without a meta-object of its
// own so that no build has to run moc on this header: each fake derived
// from it declares Q_OBJECT, Q_INTERFACES(SourcePointDescriptor_Interface)
// and the signal BalloonDataChanged(), and hands its channel to the
// constructor.
class FakeSourcePointDescriptor : public QObject, public SourcePointDescriptor_Interface
{
public:
    // channel: a member of the derived fake; only kept here.
    FakeSourcePointDescriptor(FakeDspChannelDescriptor& channel, QObject* parent) : QObject(parent), m_channel(&channel)
    {
    }

    Point origin;
    Point center;
    QList<double> verticalAngles = {0.0};
    // Per mounting where given, else verticalAngles.
    QMap<int, QList<double>> verticalAnglesByMounting;
    bool hasBalloonData = true;
    // Balloon data on their way: IsReadingBalloonData until the test lets
    // them arrive (and emits BalloonDataChanged).
    bool readingBalloonData = false;
    bool flushMount = false;
    // Appended to the balloon-data key to name its file.
    QString balloonFileSuffix;
    // (frequency, theta, phi) to directivity.
    std::function<Complex(double, double, double)> balloon;

    Point GetOrigin(Trevalo::Mounting) const override { return origin; }
    Point GetCenter(Trevalo::Mounting) const override { return center; }
    QVector<double> GetFrequencyVector() const override { return m_channel->frequencies; }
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
    // A fake that serves a directivity of its own says so here.
    bool IsOmnidirectional() const override { return !balloon; }
    QString GetBalloonDataFilename(const QString& key) const override { return key + balloonFileSuffix; }
    QString GetDefaultAmplifier() const override { return QStringLiteral("Osprey"); }
    QObject* GetDspChannelDescriptor(const QString&) const override { return m_channel; }
    QString GetSwitchDescription(int n, Trevalo::Mounting) const override
    {
        return m_channel->GetSwitchDescription(0, n);
    }
    QMap<int, QString> GetSwitchValues(int n, Trevalo::Mounting) const override
    {
        return m_channel->GetSwitchValues(0, n);
    }
    double GetPhiStepWidth() const override { return 5.0; }
    double GetThetaStepWidth() const override { return 5.0; }
    int GetNH() const override { return 72; }
    int GetNV() const override { return 37; }
    void ReadBalloonData(ReadBalloonDataMode) override {}
    bool IsReadingBalloonData() const override { return readingBalloonData; }

private:
    FakeDspChannelDescriptor* m_channel;
};

} // namespace TestSupport
