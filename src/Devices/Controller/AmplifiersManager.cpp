#include "Devices/Controller/AmplifiersManager.h"

#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"

AmplifiersManager::AmplifiersManager(ApplicationExtended_Interface* application,
                                     const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                                     QObject* parent)
    : QObject(parent)
    , m_application(application)
    , m_projectServiceProvider(projectServiceProvider)
{
}

QList<Amplifier*> AmplifiersManager::GetAmplifiers() const
{
    return m_amplifiers;
}

void AmplifiersManager::AddAmplifier(Amplifier* amplifier)
{
    if (!amplifier || m_amplifiers.contains(amplifier))
        return;
    amplifier->setParent(this);
    m_amplifiers.append(amplifier);
}

void AmplifiersManager::Clear()
{
    const QList<Amplifier*> amplifiers = m_amplifiers;
    m_amplifiers.clear();
    for (Amplifier* amplifier : amplifiers) {
        amplifier->ClearUniqueIds();
        delete amplifier;
    }
}

AmplifierOutputChannel* AmplifiersManager::GetAmplifierOutputChannel(quint64 amplifierId, uint channelId) const
{
    for (Amplifier* amplifier : m_amplifiers) {
        if (amplifier->GetUniqueId() == amplifierId)
            return amplifier->GetAmplifierOutputChannel(static_cast<int>(channelId));
    }
    return nullptr;
}

void AmplifiersManager::RecalculateUnusedChannelsStrings(bool withProgress)
{
    Q_UNUSED(withProgress)
}

void AmplifiersManager::RemoveAllRedundantAmplifiers()
{
}

void AmplifiersManager::SetProjectServiceProvider(const QSharedPointer<ProjectServiceProvider_Interface>& provider)
{
    m_projectServiceProvider = provider;
    for (Amplifier* amplifier : m_amplifiers)
        amplifier->SetProjectServiceProvider(provider);
}
