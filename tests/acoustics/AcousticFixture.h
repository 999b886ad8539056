#pragma once

#include "../support/FakeSourcePointDescriptor.h"

#include <QMap>
#include <QObject>
#include <QVector>

#include <functional>

namespace TestSupport
{

// A controller channel with one setup (key 0) whose response a test sets:
// flat (1, 0) unless response is given. Switches 1 and 2 are offered with
// the values 0, 2 and 4.
class FlatChannelDescriptor : public FakeDspChannelDescriptor
{
    Q_OBJECT
    Q_INTERFACES(DspChannelDescriptor_Interface)

public:
    explicit FlatChannelDescriptor(QObject* parent = nullptr) : FakeDspChannelDescriptor(parent)
    {
        name = QStringLiteral("Flat channel");
        setup.SetSpeakerId(7);
        setup.SetDisplayName(QStringLiteral("Flat"));
        setups.insert(0, &setup);
    }

    LoudspeakerSetup setup;
    QString switch2Description = QStringLiteral("Coupling");

    Complex GetTransferFunction(
        int index, int key, const QMap<int, int>& switches, bool sensitivity, bool qh) const override
    {
        if (!setups.contains(key) || index < 0 || index >= frequencies.size())
            return Complex();
        return FakeDspChannelDescriptor::GetTransferFunction(index, key, switches, sensitivity, qh);
    }
    int GetSpeakerId(int) const override { return 7; }
    QString GetSwitchDescription(int, int n) const override
    {
        return n == 2 ? switch2Description : QStringLiteral("Switch %1").arg(n);
    }
    QMap<int, QString> GetSwitchValues(int, int) const override
    {
        return {{0, QStringLiteral("off")}, {2, QStringLiteral("two")}, {4, QStringLiteral("four")}};
    }
    QString GetBalloonDataKey(int, const QMap<int, int>& switches) const override
    {
        return switches.value(1) == 0 ? QStringLiteral("default") : QStringLiteral("switch1");
    }
};

// One source of a cabinet model with omnidirectional (1, 0) directivity
// unless balloon is given, on the channel above.
class FlatSourceDescriptor : public FakeSourcePointDescriptor
{
    Q_OBJECT
    Q_INTERFACES(SourcePointDescriptor_Interface)

public:
    explicit FlatSourceDescriptor(QObject* parent = nullptr) : FakeSourcePointDescriptor(channel, parent), channel(this)
    {
        verticalAngles = {0.0, 5.0};
        balloonFileSuffix = QStringLiteral(".bal");
    }

    FlatChannelDescriptor channel;

    QString GetSwitchDescription(int n, Trevalo::Mounting) const override { return QStringLiteral("Switch %1").arg(n); }

signals:
    void BalloonDataChanged();
};

} // namespace TestSupport
