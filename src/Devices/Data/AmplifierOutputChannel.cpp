#include "Devices/Data/AmplifierOutputChannel.h"

#include "Devices/Data/Amplifier.h"
#include "Snapshots/Data/Snapshot.h"
#include "Snapshots/Data/SnapshotEntry.h"

#include <QDomElement>

AmplifierOutputChannel::AmplifierOutputChannel(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, Amplifier* amplifier,
    const QString& name)
    : IoChannel(name, amplifier), m_application(application), m_projectServiceProvider(projectServiceProvider),
      m_amplifier(amplifier)
{
}

AmplifierOutputChannel& AmplifierOutputChannel::operator=(const AmplifierOutputChannel& other)
{
    if (this == &other)
        return *this;
    m_inputSource = other.m_inputSource;
    m_speakerId = other.m_speakerId;
    m_outputMode = other.m_outputMode;
    m_sourceGroupId = other.m_sourceGroupId;
    IoChannel::SetChannelName(other.GetChannelName());
    return *this;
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

Trevalo::AmplifierOutputMode AmplifierOutputChannel::GetOutputMode() const
{
    return m_outputMode;
}

quint64 AmplifierOutputChannel::GetSourceGroupId() const
{
    return m_sourceGroupId;
}

void AmplifierOutputChannel::SetSourceGroupId(quint64 id)
{
    m_sourceGroupId = id;
}

void AmplifierOutputChannel::SetChannelName(const QString& name, const QString& suffix)
{
    QString text;
    for (const QChar c : name + suffix)
    {
        if (c.unicode() < 128 && (c.isLetterOrNumber() || QStringLiteral(" -_.+#()/").contains(c)))
            text.append(c);
    }
    IoChannel::SetChannelName(text.left(15));
}

bool AmplifierOutputChannel::SetAmplifierType(Trevalo::DeviceModel model)
{
    if (m_amplifier && m_amplifier->GetDeviceModel() == model)
        return false;
    emit ModelChangeRequested(model);
    emit AmplifierTypeChanged();
    return true;
}

void AmplifierOutputChannel::Write(QDomElement& element) const
{
    element.setAttribute(QStringLiteral("Name"), m_amplifier ? m_amplifier->GetName() : QString());
    element.setAttribute(QStringLiteral("Subnet"), m_amplifier ? int(m_amplifier->GetRemoteId().subnet()) : 0);
    element.setAttribute(QStringLiteral("Device"), m_amplifier ? int(m_amplifier->GetRemoteId().device()) : 0);
    element.setAttribute(
        QStringLiteral("Type"), QString::number(m_amplifier ? quint32(m_amplifier->GetDeviceModel()) : 0u));
    element.setAttribute(QStringLiteral("InputType"), m_amplifier ? int(m_amplifier->GetInputType()) : -1);
    element.setAttribute(QStringLiteral("OutputMode"), int(m_outputMode));
    element.setAttribute(QStringLiteral("InputSource"), m_inputSource);
    element.setAttribute(QStringLiteral("ChannelName"), GetChannelName());
    element.setAttribute(QStringLiteral("Channel"), GetChannelId());
}

RemoteId AmplifierOutputChannel::GetRemoteId() const
{
    return m_amplifier ? m_amplifier->GetRemoteId() : RemoteId();
}

QString AmplifierOutputChannel::GetRemoteIdString() const
{
    const RemoteId id = GetRemoteId();
    return QStringLiteral("%1.%2").arg(id.subnet(), 2, 10, QLatin1Char('0')).arg(id.device(), 2, 10, QLatin1Char('0'));
}

RemoteAddress AmplifierOutputChannel::GetRemoteAddress() const
{
    if (!m_amplifier)
        return RemoteAddress(RemoteId(0, 0), 0);
    return RemoteAddress(m_amplifier->GetRemoteId(), GetChannelId());
}

void AmplifierOutputChannel::SetRemoteAddress(const RemoteAddress& address)
{
    if (!m_amplifier || address == GetRemoteAddress())
        return;
    if (m_amplifier->GetRemoteId() != address.GetRemoteId())
        m_amplifier->SetRemoteId(address.GetRemoteId());
    if (GetChannelId() != address.GetChannel())
        SetChannelId(address.GetChannel());
}

int AmplifierOutputChannel::GetWayCount() const
{
    return m_outputMode == Trevalo::AmplifierOutputModeTwoWayActive || static_cast<int>(m_outputMode) == 8 ? 2 : 1;
}

int AmplifierOutputChannel::GetSpeakerClass() const
{
    return 0;
}

void AmplifierOutputChannel::SetOutputMode(Trevalo::AmplifierOutputMode mode, bool validate)
{
    Q_UNUSED(validate)
    m_outputMode = mode;
}

int AmplifierOutputChannel::CalculateMixedExtendedOutputMode(
    const QList<bool>& activeStates, int index, int channel) const
{
    if (!m_amplifier || !m_amplifier->IsAmplifierWithExtendedOutputMode() || index < 0 || index >= activeStates.size()
        || channel < 1 || channel > 4)
        return -1;
    // The pair's mode follows whether the cabinet on it runs two-way active.
    return activeStates.at(index) ? static_cast<int>(Trevalo::AmplifierOutputModeTwoWayActive)
                                  : static_cast<int>(Trevalo::AmplifierOutputModeDualChannel);
}

bool AmplifierOutputChannel::IsInputSourceCombined() const
{
    return m_inputSource == 2;
}

void AmplifierOutputChannel::SetInputSourceAlignedToOutputChannel()
{
    if (m_amplifier)
        m_amplifier->AddPatch(this, static_cast<int>(GetChannelId()));
}

QList<IoChannel*> AmplifierOutputChannel::GetAmplifierInputChannels() const
{
    return {};
}
