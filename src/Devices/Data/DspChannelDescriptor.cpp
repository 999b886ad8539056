/*
 * Turns one JSON entry into a channel description and then answers queries about its controller
 * setups. The constructor does all the reading: it takes the 24-band grid, the plain values and
 * the default setup keys, then builds a LoudspeakerSetup for each usable entry and files it under
 * its integer key. Nearly every query with a setup key goes through FindSetup and forwards to the
 * setup found, or gives a neutral value when there is none. The queries change no member, so they
 * need no lock.
 */
#include "Devices/Data/DspChannelDescriptor.h"

#include "Devices/Data/FrequencyVector.h"
#include "Loudspeaker/Data/LoudspeakerSetup.h"

#include <QtDebug>

#include <array>

namespace
{

// The mountings that get a default setup key; flown installation never does.
constexpr std::array<Trevalo::Mounting, 5> kDefaultSetupMountings = {Trevalo::MountingFlown,
    Trevalo::MountingFlownHorizontal, Trevalo::MountingStacked, Trevalo::MountingStackedHorizontal,
    Trevalo::MountingStackedCart};

} // namespace

// The :: is needed: inside the class the name GetFrequencyVector means the member without
// parameters, which hides the free function.
DspChannelDescriptor::DspChannelDescriptor(const QVariantMap& json, QObject* parent)
    : QObject(parent), m_frequencyVector(::GetFrequencyVector(24))
{
    ReadDescriptor(json);
}

// An absent member converts to 0 or an empty string, so an incomplete entry is read without a
// finding.
void DspChannelDescriptor::ReadDescriptor(const QVariantMap& json)
{
    m_name = json.value(QStringLiteral("name")).toString();
    m_defaultOutputMode = json.value(QStringLiteral("defaultOutputMode")).toInt();
    m_maxLink = json.value(QStringLiteral("maxLink")).toInt();
    m_recommendedLink = json.value(QStringLiteral("recommendedLink")).toInt();
    ReadLoudspeakerSetups(json);
}

void DspChannelDescriptor::ReadLoudspeakerSetups(const QVariantMap& json)
{
    m_defaultSetupKeys.clear();
    // An object with at least one member wins over the single key. All five mountings are then
    // stored, and one that the object leaves out gets 0: with 3 given for one mounting and nothing
    // else, the other four are 0 even if defaultControllerSetup says 7.
    const QVariantMap perMounting = json.value(QStringLiteral("defaultControllerSetups")).toMap();
    if (!perMounting.isEmpty())
    {
        for (Trevalo::Mounting mounting : kDefaultSetupMountings)
            m_defaultSetupKeys.insert(mounting, perMounting.value(Trevalo::MountingToJsonSuffix(mounting)).toInt());
    }
    else if (json.contains(QStringLiteral("defaultControllerSetup")))
    {
        // The single key applies to all five mountings alike. With neither member present the hash
        // stays empty and GetDefaultLoudspeakerSetupKey falls back to 0.
        const int key = json.value(QStringLiteral("defaultControllerSetup")).toInt();
        for (Trevalo::Mounting mounting : kDefaultSetupMountings)
            m_defaultSetupKeys.insert(mounting, key);
    }

    // Member names are setup keys in decimal, visited in string order; each
    // descriptor reads its own copy of a file that several channels name.
    const QVariantMap setups = json.value(QStringLiteral("controllerSetups")).toMap();
    // String order puts "10" before "2". Findings are collected in that order, while m_setups
    // sorts by integer and is later walked as 2, 10.
    for (auto it = setups.cbegin(); it != setups.cend(); ++it)
    {
        const QString path = QStringLiteral(":/Resources/%1").arg(it.value().toString());
        bool isNumber = false;
        const int setupKey = it.key().toInt(&isNumber, 10);
        if (!isNumber)
        {
            // It would otherwise replace the setup of key 0.
            const QString message =
                QStringLiteral("Controller setup %1 skipped: \"%2\" is not a setup key").arg(path, it.key());
            qWarning().noquote() << message;
            m_readResult += Trevalo::ReturnData(Trevalo::ReturnFailed, message);
            continue;
        }
        // The parent deletes the setup together with the descriptor, so m_setups holds plain
        // pointers that need no delete.
        auto* setup = new LoudspeakerSetup(this);
        const Trevalo::ReturnData result = setup->Read(path);
        if (!result.IsSuccess())
            m_readResult += result;
        // Also reached after a failed read, so queries for this key answer from the setup object
        // and not with the values for an unknown key, such as a speaker id of -1.
        m_setups.insert(setupKey, setup);
    }
}

// Gives nullptr for an unknown key, so callers test the pointer before use. value() adds no entry
// for a missing key, which keeps the lookup free of writes.
LoudspeakerSetup* DspChannelDescriptor::FindSetup(int setupKey) const
{
    return m_setups.value(setupKey, nullptr);
}

QString DspChannelDescriptor::GetName() const
{
    return m_name;
}

double DspChannelDescriptor::GetDelay(int) const
{
    return 0.0;
}

// 0.0 Hz stands for an unknown key here and in the two methods below, so test for it before
// dividing by the result or taking its logarithm.
double DspChannelDescriptor::GetMergeFrequency(int setupKey) const
{
    const LoudspeakerSetup* setup = FindSetup(setupKey);
    return setup ? setup->GetMergeFrequency() : 0.0;
}

double DspChannelDescriptor::GetLowOptFrequency(int setupKey) const
{
    const LoudspeakerSetup* setup = FindSetup(setupKey);
    return setup ? setup->GetLowOptFrequency() : 0.0;
}

double DspChannelDescriptor::GetHighOptFrequency(int setupKey) const
{
    const LoudspeakerSetup* setup = FindSetup(setupKey);
    return setup ? setup->GetHighOptFrequency() : 0.0;
}

int DspChannelDescriptor::GetDefaultOutputMode() const
{
    return m_defaultOutputMode;
}

// A mounting outside kDefaultSetupMountings gives 0. As 0 can also be a real setup key, the result
// does not tell whether a default was stored or whether a setup exists under it.
int DspChannelDescriptor::GetDefaultLoudspeakerSetupKey(Trevalo::Mounting mounting) const
{
    return m_defaultSetupKeys.value(mounting, 0);
}

int DspChannelDescriptor::GetSpeakerId(int setupKey) const
{
    const LoudspeakerSetup* setup = FindSetup(setupKey);
    return setup ? setup->GetSpeakerId() : -1;
}

int DspChannelDescriptor::GetSpeakerType(int setupKey) const
{
    const LoudspeakerSetup* setup = FindSetup(setupKey);
    return setup ? setup->GetSpeakerType() : -1;
}

// The returned map is a copy, so editing it leaves the descriptor alone, but its pointers are
// valid just as long as the descriptor lives.
QMap<int, LoudspeakerSetup*> DspChannelDescriptor::GetLoudspeakerSetups() const
{
    return m_setups;
}

QString DspChannelDescriptor::GetSwitchDescription(int setupKey, int switchNumber) const
{
    const LoudspeakerSetup* setup = FindSetup(setupKey);
    return setup ? setup->GetSwitchDescription(switchNumber) : QString();
}

QMap<int, QString> DspChannelDescriptor::GetSwitchValues(int setupKey, int switchNumber) const
{
    const LoudspeakerSetup* setup = FindSetup(setupKey);
    return setup ? setup->GetSwitchValues(switchNumber) : QMap<int, QString>();
}

QString DspChannelDescriptor::GetBalloonDataKey(int setupKey, const QMap<int, int>& switches) const
{
    const LoudspeakerSetup* setup = FindSetup(setupKey);
    return setup ? setup->GetControllerBalloonDataKey(switches) : QStringLiteral("default");
}

int DspChannelDescriptor::GetMaxLink() const
{
    return m_maxLink;
}

int DspChannelDescriptor::GetRecommendedLink() const
{
    return m_recommendedLink;
}

QVector<double> DspChannelDescriptor::GetFrequencyVector() const
{
    return m_frequencyVector;
}

// The index is passed on unchecked, so the range test lies with the setup.
Complex DspChannelDescriptor::GetTransferFunction(
    int frequencyIndex, int setupKey, const QMap<int, int>& switches, bool withSensitivity, bool withQhEq) const
{
    const LoudspeakerSetup* setup = FindSetup(setupKey);
    return setup ? setup->GetTransferFunction(frequencyIndex, switches, withSensitivity, withQhEq) : Complex();
}

QList<int> DspChannelDescriptor::GetSpeakerIds() const
{
    QList<int> ids;
    // No null test is needed: ReadLoudspeakerSetups inserts nothing but objects it has just
    // created.
    for (const LoudspeakerSetup* setup : m_setups)
        ids.append(setup->GetSpeakerId());
    return ids;
}

Trevalo::ReturnData DspChannelDescriptor::GetReadResult() const
{
    return m_readResult;
}
