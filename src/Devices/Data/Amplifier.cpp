#include "Devices/Data/Amplifier.h"

#include "Devices/Data/AmplifierOutputChannel.h"

#include <algorithm>

Amplifier::Amplifier(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent)
    : Device_Abstract(application, projectServiceProvider, parent)
{
}

Amplifier::DeviceInputMode Amplifier::GetInputType() const
{
    return m_inputType;
}

void Amplifier::SetInputType(DeviceInputMode mode, bool validate)
{
    Q_UNUSED(validate)
    if (m_inputType == mode)
        return;
    m_inputType = mode;
    emit InputTypeChanged();
}

AmplifierOutputChannel* Amplifier::AddOutputChannel(uint channelId)
{
    auto* channel = new AmplifierOutputChannel(
        m_application, m_projectServiceProvider, this, QStringLiteral("Channel %1").arg(channelId));
    channel->SetChannelId(channelId);
    m_outputChannels.append(channel);
    return channel;
}

AmplifierOutputChannel* Amplifier::GetAmplifierOutputChannel(int channel) const
{
    for (AmplifierOutputChannel* outputChannel : m_outputChannels)
    {
        if (static_cast<int>(outputChannel->GetChannelId()) == channel)
            return outputChannel;
    }
    return nullptr;
}

QList<AmplifierOutputChannel*> Amplifier::GetOutputChannels() const
{
    return m_outputChannels;
}

void Amplifier::AddPatch(AmplifierOutputChannel* channel, int inputNumber)
{
    if (!channel || m_patch.contains(channel, inputNumber))
        return;
    m_patch.insert(channel, inputNumber);
}

QList<int> Amplifier::GetPatchedInputs(const AmplifierOutputChannel* channel) const
{
    QList<int> inputs = m_patch.values(channel);
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

int Amplifier::GetInputSourceNumber(const AmplifierOutputChannel* channel) const
{
    if (!channel || !m_outputChannels.contains(const_cast<AmplifierOutputChannel*>(channel)))
        return 0;
    return channel->GetInputSource();
}

bool Amplifier::IsAmplifierWithExtendedOutputMode() const
{
    switch (GetDeviceModel())
    {
    case Trevalo::DeviceModelOsprey:
    case Trevalo::DeviceModelHeron:
    case Trevalo::DeviceModelCurlew:
    case Trevalo::DeviceModelPlover:
    case Trevalo::DeviceModelEgret:
        return true;
    default:
        return false;
    }
}

bool Amplifier::SupportsBeamcraft() const
{
    return IsAmplifierWithExtendedOutputMode();
}

bool Amplifier::SupportsCablefit() const
{
    return IsAmplifierWithExtendedOutputMode();
}

bool Amplifier::IsAmplifierWithExtendedTalonInputSource() const
{
    return GetDeviceModel() == Trevalo::DeviceModelHeron || GetDeviceModel() == Trevalo::DeviceModelOsprey;
}

bool Amplifier::IsAmplifierWithExtendedWaderInputSource() const
{
    const Trevalo::DeviceModel model = GetDeviceModel();
    return model == Trevalo::DeviceModelCurlew || model == Trevalo::DeviceModelPlover
        || model == Trevalo::DeviceModelEgret;
}

int Amplifier::GetMaxSubnet(Trevalo::DeviceModel model)
{
    switch (model)
    {
    case Trevalo::DeviceModelOsprey:
    case Trevalo::DeviceModelHeron:
    case Trevalo::DeviceModelCurlew:
    case Trevalo::DeviceModelPlover:
    case Trevalo::DeviceModelEgret:
        return 99;
    default:
        return 7;
    }
}

int Amplifier::GetRemoteIdMode() const
{
    const Trevalo::DeviceModel model = GetDeviceModel();
    return model == Trevalo::DeviceModelWren || model == Trevalo::DeviceModelLinnet
            || model == Trevalo::DeviceModelFinch
        ? 2
        : 1;
}

void Amplifier::SetOutputMode(Trevalo::AmplifierOutputMode mode, bool validate)
{
    for (AmplifierOutputChannel* channel : m_outputChannels)
        channel->SetOutputMode(mode, validate);
}

int Amplifier::GetOutputModeOnChannel(int channel) const
{
    if (channel < 1)
        return -1;
    const AmplifierOutputChannel* output = GetAmplifierOutputChannel(channel);
    return output ? static_cast<int>(output->GetOutputMode()) : -1;
}

QMap<unsigned int, QString> Amplifier::GetValidOutputChannelsAndDescription(int speakerClass) const
{
    Q_UNUSED(speakerClass)
    QMap<unsigned int, QString> channels;
    for (const AmplifierOutputChannel* channel : m_outputChannels)
    {
        const unsigned int id = channel->GetChannelId();
        const bool twoWay = channel->GetOutputMode() == Trevalo::AmplifierOutputModeTwoWayActive;
        if (twoWay && id % 2 == 0)
            continue;
        channels.insert(id, twoWay ? QStringLiteral("%1+%2").arg(id).arg(id + 1) : QString::number(id));
    }
    return channels;
}

Trevalo::ReturnData Amplifier::ValidateOutputMode(Trevalo::AmplifierOutputMode mode)
{
    Q_UNUSED(mode)
    return {};
}

bool Amplifier::IsUsedInMultipleSourceGroups() const
{
    QList<quint64> groups;
    for (const AmplifierOutputChannel* channel : m_outputChannels)
    {
        const quint64 group = channel->GetSourceGroupId();
        if (group != 0 && !groups.contains(group))
            groups.append(group);
    }
    return groups.size() > 1;
}

Amplifier& Amplifier::operator=(const Amplifier& other)
{
    if (this == &other)
        return *this;
    SetName(other.GetName());
    SetRemoteId(other.GetRemoteId());
    SetDeviceModel(other.GetDeviceModel());
    m_inputType = other.m_inputType;
    qDeleteAll(m_outputChannels);
    m_outputChannels.clear();
    m_patch.clear();
    for (const AmplifierOutputChannel* channel : other.m_outputChannels)
    {
        AmplifierOutputChannel* copy = AddOutputChannel(channel->GetChannelId());
        copy->SetOutputMode(channel->GetOutputMode(), false);
        copy->SetInputSource(channel->GetInputSource());
    }
    return *this;
}
