#include "Devices/Data/AmplifierInputChannel.h"

#include "Devices/Data/Amplifier.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/IoChannelConnector.h"
#include "Project/Controller/UniqueIdRegistration.h"

#include <QMap>

AmplifierInputChannel::AmplifierInputChannel(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, unsigned int channelId,
    Trevalo::AudioNetworkProtocol protocol, Amplifier* amplifier, const QString& name)
    : IoChannel(application, projectServiceProvider, channelId, protocol, amplifier), m_amplifier(amplifier)
{
    Q_UNUSED(name)
    SetChannelDeviceCategory(Trevalo::DeviceCategoryAmplifier);
    m_uniqueId = UniqueIdRegistration::Register(m_projectServiceProvider, Trevalo::DataTypeAmplifierChannel);
}

AmplifierInputChannel::~AmplifierInputChannel() = default;

AmplifierInputChannel& AmplifierInputChannel::operator=(const AmplifierInputChannel& other)
{
    if (this == &other)
        return *this;
    IoChannel::operator=(other);
    SetUniqueId(other.m_uniqueId);
    return *this;
}

bool AmplifierInputChannel::operator==(const AmplifierInputChannel& other) const
{
    return IoChannel::operator==(other) && m_amplifier == other.m_amplifier;
}

quint64 AmplifierInputChannel::GetUniqueId() const
{
    return m_uniqueId;
}

void AmplifierInputChannel::SetUniqueId(quint64 id)
{
    UniqueIdRegistration::Replace(m_projectServiceProvider, Trevalo::DataTypeAmplifierChannel, m_uniqueId, id);
}

void AmplifierInputChannel::ClearUniqueId()
{
    quint64 released = m_uniqueId;
    UniqueIdRegistration::Release(m_projectServiceProvider, Trevalo::DataTypeAmplifierChannel, released);
}

Amplifier* AmplifierInputChannel::GetAmplifier() const
{
    return m_amplifier;
}

void AmplifierInputChannel::SetAudioNetworkProtocolType(Trevalo::AudioNetworkProtocol protocol)
{
    SetProtocol(protocol);
}

QString AmplifierInputChannel::GetInputChannelDescription() const
{
    const unsigned int number = GetChannelId();
    const Trevalo::DeviceModel model = m_amplifier ? m_amplifier->GetDeviceModel() : Trevalo::DeviceModelUnknown;
    switch (model)
    {
    case Trevalo::DeviceModelLinnet:
    case Trevalo::DeviceModelFinch:
        return number == 1 ? QStringLiteral("A") : number == 2 ? QStringLiteral("B") : QString();
    case Trevalo::DeviceModelWren:
        return QStringLiteral("A");
    default:
        break;
    }
    if (number < 1 || number > 4)
        return QString();
    QString text = QString::number(number);
    if (m_amplifier && m_amplifier->IsAmplifierWithExtendedWaderInputSource())
        text.prepend(GetAudioNetworkProtocolType() == Trevalo::ProtocolAes ? QLatin1Char('D') : QLatin1Char('A'));
    return text;
}

QList<AmplifierOutputChannel*> AmplifierInputChannel::GetAmplifierOutputChannels() const
{
    QMap<unsigned int, AmplifierOutputChannel*> outputs;
    for (IoChannelConnector* connector : GetInternalConnectors())
    {
        if (auto* output = qobject_cast<AmplifierOutputChannel*>(connector->GetOutputChannel()))
            outputs.insert(output->GetChannelId(), output);
    }
    return outputs.values();
}

Trevalo::ReturnData AmplifierInputChannel::Write(const QString& connectionName, quint64 deviceId, bool isInput) const
{
    Q_UNUSED(connectionName)
    Q_UNUSED(deviceId)
    Q_UNUSED(isInput)
    return {};
}
