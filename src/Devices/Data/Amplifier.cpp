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
    auto* channel = new AmplifierOutputChannel(m_application, m_projectServiceProvider, this,
                                               QStringLiteral("Channel %1").arg(channelId));
    channel->SetChannelId(channelId);
    m_outputChannels.append(channel);
    return channel;
}

AmplifierOutputChannel* Amplifier::GetAmplifierOutputChannel(int channel) const
{
    for (AmplifierOutputChannel* outputChannel : m_outputChannels) {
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
    switch (GetDeviceModel()) {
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
