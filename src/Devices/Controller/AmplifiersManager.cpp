#include "Devices/Controller/AmplifiersManager.h"

#include "Devices/Controller/DevicesManager.h"
#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"

#include <QDomElement>
#include <QTimer>

AmplifiersManager::AmplifiersManager(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : QObject(parent), m_application(application), m_projectServiceProvider(projectServiceProvider)
{
}

void AmplifiersManager::SetDevicesManager(DevicesManager* devicesManager)
{
    m_devicesManager = devicesManager;
}

QList<Amplifier*> AmplifiersManager::GetAmplifiers() const
{
    return m_amplifiers;
}

Amplifier* AmplifiersManager::GetAmplifier(quint64 uniqueId) const
{
    for (Amplifier* amplifier : m_amplifiers)
    {
        if (amplifier->GetUniqueId() == uniqueId)
            return amplifier;
    }
    return nullptr;
}

void AmplifiersManager::AddAmplifier(Amplifier* amplifier)
{
    if (!amplifier || m_amplifiers.contains(amplifier))
        return;
    amplifier->setParent(this);
    m_amplifiers.append(amplifier);
    // Until channels move between amplifiers, a channel's request is
    // carried out on its own amplifier.
    connect(amplifier, &Amplifier::AmplifierChannelRemoteAddressChangeRequested, this,
        [](AmplifierOutputChannel* channel, const RemoteAddress& address) {
            Amplifier* own = channel ? channel->GetAmplifier() : nullptr;
            if (own && own->GetRemoteId() != address.GetRemoteId())
                own->SetRemoteId(address.GetRemoteId());
        });
    connect(amplifier, &Amplifier::AmplifierChannelOutputModeChangeRequested, this,
        [](AmplifierOutputChannel* channel, Trevalo::AmplifierOutputMode mode) {
            if (Amplifier* own = channel ? channel->GetAmplifier() : nullptr)
                own->SetOutputMode(mode, false);
        });
    if (m_devicesManager)
        m_devicesManager->AddDevice(amplifier);
}

Amplifier* AmplifiersManager::AddAmplifier(Trevalo::DeviceModel model)
{
    auto* amplifier = new Amplifier(m_application, m_projectServiceProvider, this);
    amplifier->SetDeviceModel(model);
    AddAmplifier(amplifier);
    return amplifier;
}

Amplifier* AmplifiersManager::AddAmplifier(const RemoteId& remoteId)
{
    auto* amplifier = new Amplifier(m_application, m_projectServiceProvider, this);
    amplifier->SetRemoteId(remoteId);
    AddAmplifier(amplifier);
    return amplifier;
}

bool AmplifiersManager::IsModelSupported(Trevalo::DeviceModel model) const
{
    return Amplifier::IsAmplifierModel(model);
}

void AmplifiersManager::TakeAmplifier(Amplifier* amplifier)
{
    m_amplifiers.removeAll(amplifier);
}

void AmplifiersManager::Clear()
{
    const QList<Amplifier*> amplifiers = m_amplifiers;
    m_amplifiers.clear();
    for (Amplifier* amplifier : amplifiers)
    {
        amplifier->Clear();
        delete amplifier;
    }
}

AmplifierOutputChannel* AmplifiersManager::GetAmplifierOutputChannel(quint64 amplifierId, uint channelId) const
{
    for (Amplifier* amplifier : m_amplifiers)
    {
        if (amplifier->GetUniqueId() == amplifierId)
            return amplifier->GetAmplifierOutputChannel(static_cast<int>(channelId));
    }
    return nullptr;
}

void AmplifiersManager::RecalculateUnusedChannelsStrings(bool withProgress)
{
    Q_UNUSED(withProgress)
}

void AmplifiersManager::RemoveAllRedundantAmplifiers() {}

void AmplifiersManager::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
    for (Amplifier* amplifier : m_amplifiers)
        amplifier->SetProjectServiceProvider(provider);
}

void AmplifiersManager::RecalculateUnusedChannelsStringsDelayed()
{
    QTimer::singleShot(0, this, [this]() { RecalculateUnusedChannelsStrings(false); });
}

AmplifierOutputChannel* AmplifiersManager::ReadAmplifierChannelFromXml(
    const QDomElement& element, bool keepRemoteId, AmplifierOutputChannel* channel)
{
    Q_UNUSED(keepRemoteId)
    if (element.isNull())
        return channel;
    bool ok = false;
    const uint channelNumber = element.attribute(QStringLiteral("Channel")).toUInt(&ok);
    if (!channel)
    {
        if (!ok || channelNumber == 0)
            return nullptr;
        const RemoteId remoteId(static_cast<unsigned char>(element.attribute(QStringLiteral("Subnet")).toInt()),
            static_cast<unsigned char>(element.attribute(QStringLiteral("Device")).toInt()));
        Amplifier* amplifier = nullptr;
        for (Amplifier* candidate : qAsConst(m_amplifiers))
        {
            if (candidate->GetRemoteId() == remoteId)
            {
                amplifier = candidate;
                break;
            }
        }
        if (!amplifier)
        {
            amplifier = new Amplifier(m_application, m_projectServiceProvider, this);
            amplifier->SetRemoteId(remoteId);
            amplifier->SetName(element.attribute(QStringLiteral("Name")));
            AddAmplifier(amplifier);
        }
        channel = amplifier->GetAmplifierOutputChannel(static_cast<int>(channelNumber));
        if (!channel)
            channel = amplifier->AddOutputChannel(channelNumber);
    }
    const QSignalBlocker blocker(channel);
    if (element.hasAttribute(QStringLiteral("InputSource")))
        channel->SetInputSource(element.attribute(QStringLiteral("InputSource")).toInt());
    if (element.hasAttribute(QStringLiteral("ChannelName")))
        channel->SetChannelName(element.attribute(QStringLiteral("ChannelName")), QString());
    return channel;
}

QMap<Amplifier::DeviceInputMode, QString> AmplifiersManager::GetInputModesList(Trevalo::DeviceModel model) const
{
    return Amplifier::InputModesOfModel(model);
}
