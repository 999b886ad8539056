#include "Devices/Data/AmplifierOutputChannel.h"

#include "Devices/Data/Amplifier.h"
#include "Loudspeaker/Data/Loudspeaker.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/Data/SnapshotEntry.h"

AmplifierOutputChannel::AmplifierOutputChannel(ApplicationExtended_Interface* application,
                                               const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider,
                                               Amplifier* amplifier, const QString& name)
    : IoChannel(name, amplifier)
    , m_application(application)
    , m_projectServiceProvider(projectServiceProvider)
    , m_amplifier(amplifier)
{
}

Amplifier* AmplifierOutputChannel::GetAmplifier() const
{
    return m_amplifier;
}

void AmplifierOutputChannel::SetAmplifier(Amplifier* amplifier)
{
    if (m_amplifier == amplifier)
        return;
    m_amplifier = amplifier;
    emit AmplifierChanged();
}

quint64 AmplifierOutputChannel::GetAmplifierId() const
{
    return m_amplifier ? m_amplifier->GetUniqueId() : 0;
}

void AmplifierOutputChannel::SetChannelId(uint channelId)
{
    if (channelId == GetChannelId())
        return;
    IoChannel::SetChannelId(channelId);
    emit ChannelChanged();
}

int AmplifierOutputChannel::GetInputSource() const
{
    return m_inputSource;
}

void AmplifierOutputChannel::SetInputSource(int inputSource)
{
    m_inputSource = inputSource;
    emit InputSourceChanged();
}

int AmplifierOutputChannel::GetSpeakerId() const
{
    return m_speakerId;
}

void AmplifierOutputChannel::SetSpeakerId(int speakerId, Trevalo::AmplifierOutputMode mode, bool validate)
{
    Q_UNUSED(validate)
    m_speakerId = speakerId;
    m_outputMode = mode;
}

void AmplifierOutputChannel::FillSnapshot(Snapshot* snapshot, Loudspeaker* cabinet, bool cableCompensation) const
{
    Q_UNUSED(cableCompensation)
    if (!snapshot || !m_amplifier)
        return;

    auto add = [&](const QString& property, const QVariant& value, int channel) {
        auto* entry = new SnapshotEntry(m_application, m_projectServiceProvider, snapshot);
        entry->SetSnapshotTargetType(SnapshotEntry::TargetTypeAmplifierChannel);
        entry->SetTargetLoudspeaker(cabinet);
        entry->SetTargetChannel(channel);
        entry->SetTargetProperty(property);
        entry->SetValue(value);
        snapshot->AddEntry(entry);
    };
    add(QStringLiteral("Settings_InputMode"), static_cast<int>(m_amplifier->GetInputType()), 0);
    add(QStringLiteral("Config_InputSource"), m_inputSource, static_cast<int>(GetChannelId()));
    for (int input : m_amplifier->GetPatchedInputs(this))
        add(QStringLiteral("Config_InputEnable%1").arg(input), 1, static_cast<int>(GetChannelId()));
}
