// Input type, input channels, input sources and the routes inside the
// amplifier.
#include "Devices/Data/Amplifier.h"

#include "Common/Controller/AudioNetworkPatching_Interface.h"
#include "Devices/Data/AmplifierInputChannel.h"
#include "Devices/Data/AmplifierOutputChannel.h"
#include "Devices/Data/ConnectorData.h"
#include "Devices/Data/InternalIoChannelConnectorsManager.h"
#include "Devices/Data/IoChannelConnector.h"

#include <algorithm>

namespace
{

constexpr int AllDeviceTypes = -1;

// The enable list of a source of one input pair: source % 3 is 0 for the
// pair's first input, 1 for its second, 2 for both; first is the position
// of the pair's first input.
QList<int> PairEnables(int size, int first, int source)
{
    QList<int> list;
    for (int i = 0; i < size; ++i)
        list.append(0);
    const int within = source % 3;
    if (within != 1)
        list[first] = 1;
    if (within != 0)
        list[first + 1] = 1;
    return list;
}

QList<int> NoEnables(int size)
{
    QList<int> list;
    for (int i = 0; i < size; ++i)
        list.append(0);
    return list;
}

} // namespace

Amplifier::DeviceInputMode Amplifier::GetInputType() const
{
    return m_inputType;
}

void Amplifier::SetInputType(DeviceInputMode type, bool validate)
{
    if (type == m_inputType)
        return;
    const DeviceInputMode before = m_inputType;
    m_inputType = type;
    if (validate)
        ValidateInputType();
    if (m_inputType != before)
    {
        ConfigureInputChannels();
        emit InputTypeChanged(m_inputType);
    }
}

void Amplifier::ValidateInputType()
{
    const DeviceInputMode previous = m_inputType;
    const AmplifierOutputChannel* first = GetAmplifierOutputChannels().value(0);
    const bool firstFedDigitally = first && GetInputSourceNumber(first) > 5;
    const QMap<DeviceInputMode, QString> modes = InputModesOfModel(GetDeviceModel());
    DeviceInputMode type = InputModeAnalog;
    if (IsAmplifierWithExtendedWaderInputSource())
        type = InputModeAnalogAndDigital;
    else if (GetDeviceModel() == Trevalo::DeviceModelWren)
        type = InputModeAnalog;
    else
    {
        DeviceInputMode candidate = InputModeAnalog;
        if (IsAmplifierWithExtendedTalonInputSource())
        {
            if (previous == InputModeAnalogAndDigital)
                candidate = firstFedDigitally ? InputModeDigital : InputModeAnalog;
            else if (previous >= InputModeAnalog && previous <= InputModeDigital)
                candidate = previous;
        }
        else
        {
            switch (previous)
            {
            case InputModeAnalogAndDigital:
                candidate = firstFedDigitally ? InputModeDigital12Analog34 : InputModeAnalog;
                break;
            case InputModeDigital12Analog34:
            case InputModeDigital:
                candidate = InputModeDigital12Analog34;
                break;
            default:
                candidate = InputModeAnalog;
                break;
            }
        }
        type = modes.contains(candidate) ? candidate : InputModeAnalog;
    }
    if (type != previous)
    {
        m_inputType = type;
        ConfigureInputChannels();
        emit InputTypeChanged(type);
    }
    ValidateInputSource(previous, true);
}

QString Amplifier::GetInputTypeDescription() const
{
    return InputModesOfModel(GetDeviceModel()).value(m_inputType, QStringLiteral("--"));
}

QList<int> Amplifier::GetPossibleDigitalInputSources() const
{
    if (IsAmplifierWithExtendedWaderInputSource())
        return {1, 2, 3, 4};
    if (IsAmplifierWithExtendedTalonInputSource())
    {
        switch (m_inputType)
        {
        case InputModeDigital12Analog34:
            return {1, 2};
        case InputModeAnalog12Digital34:
            return {3, 4};
        case InputModeDigital:
            return {1, 2, 3, 4};
        default:
            return {};
        }
    }
    if (IsFinchOrLinnet())
        return m_inputType == InputModeDigital12Analog34 ? QList<int>{1, 2} : QList<int>{};
    if (GetDeviceModel() == Trevalo::DeviceModelWren)
        return {};
    return m_inputType == InputModeDigital12Analog34 ? QList<int>{1, 2} : QList<int>{};
}

QList<int> Amplifier::GetPossibleAnalogInputSources() const
{
    if (IsAmplifierWithExtendedWaderInputSource())
        return {1, 2, 3, 4};
    if (IsAmplifierWithExtendedTalonInputSource())
    {
        switch (m_inputType)
        {
        case InputModeAnalog:
            return {1, 2, 3, 4};
        case InputModeDigital12Analog34:
            return {3, 4};
        case InputModeAnalog12Digital34:
            return {1, 2};
        default:
            return {};
        }
    }
    if (IsFinchOrLinnet())
        return m_inputType == InputModeAnalog ? QList<int>{1, 2} : QList<int>{};
    return {1};
}

void Amplifier::ConfigureInputChannels()
{
    const QList<int> digital = GetPossibleDigitalInputSources();
    const QList<int> analog = GetPossibleAnalogInputSources();
    const bool convertible = !IsAmplifierWithExtendedWaderInputSource();
    for (int n : digital)
    {
        if (GetAmplifierInputChannel(Trevalo::ProtocolAes, n))
            continue;
        if (convertible && GetAmplifierInputChannel(Trevalo::ProtocolAnalog, n))
            MoveAmplifierChannel(n, Trevalo::ProtocolAnalog, Trevalo::ProtocolAes);
        else
            AddAmplifierInputChannel(static_cast<unsigned int>(n), Trevalo::ProtocolAes);
    }
    for (int n : analog)
    {
        if (GetAmplifierInputChannel(Trevalo::ProtocolAnalog, n))
            continue;
        if (convertible && GetAmplifierInputChannel(Trevalo::ProtocolAes, n))
            MoveAmplifierChannel(n, Trevalo::ProtocolAes, Trevalo::ProtocolAnalog);
        else
            AddAmplifierInputChannel(static_cast<unsigned int>(n), Trevalo::ProtocolAnalog);
    }
    for (int n = 1; n <= 4; ++n)
    {
        if (!digital.contains(n))
        {
            if (AmplifierInputChannel* input = GetAmplifierInputChannel(Trevalo::ProtocolAes, n))
                TransferPatches(input);
        }
        if (!analog.contains(n))
        {
            if (AmplifierInputChannel* input = GetAmplifierInputChannel(Trevalo::ProtocolAnalog, n))
                TransferPatches(input);
        }
    }
}

AmplifierInputChannel* Amplifier::AddAmplifierInputChannel(
    unsigned int channelId, Trevalo::AudioNetworkProtocol protocol)
{
    if (static_cast<int>(channelId) > GetMaxOutputChannelCount())
        return nullptr;
    auto* input = new AmplifierInputChannel(m_app, m_projectServiceProvider, channelId, protocol, this);
    AddInputChannel(input);
    return input;
}

QList<AmplifierInputChannel*> Amplifier::GetAmplifierInputChannels(Trevalo::AudioNetworkProtocol protocol) const
{
    if (protocol == Trevalo::ProtocolUndefined)
        return GetAmplifierInputChannels(Trevalo::ProtocolAnalog) + GetAmplifierInputChannels(Trevalo::ProtocolAes);
    QList<AmplifierInputChannel*> inputs;
    for (IoChannel* channel : GetInputChannels(protocol))
        inputs.append(qobject_cast<AmplifierInputChannel*>(channel));
    return inputs;
}

AmplifierInputChannel* Amplifier::GetAmplifierInputChannel(Trevalo::AudioNetworkProtocol protocol, int channelId) const
{
    for (AmplifierInputChannel* input : GetAmplifierInputChannels(protocol))
    {
        if (input && static_cast<int>(input->GetChannelId()) == channelId)
            return input;
    }
    return nullptr;
}

AmplifierInputChannel* Amplifier::GetAmplifierInputChannel(int channelId) const
{
    return GetAmplifierInputChannel(Trevalo::ProtocolUndefined, channelId);
}

void Amplifier::GetPossibleInputSourceSelections(QList<QPair<QString, int>>& selections, bool includeCombined) const
{
    selections.clear();
    int last = 0;
    if (IsAmplifierWithExtendedWaderInputSource())
        last = 11;
    else if (IsAmplifierWithExtendedTalonInputSource())
        last = 5;
    else if (IsFinchOrLinnet())
        last = 2;
    for (int source = 0; source <= last; ++source)
    {
        const bool combined = source % 3 == 2;
        if (combined && !includeCombined)
            continue;
        const QString text = GetInputSourceDescription(source);
        selections.append(qMakePair(text.isEmpty() ? QStringLiteral("A") : text, source));
    }
}

QString Amplifier::GetInputSourceDescription(int source) const
{
    static const QStringList wader = {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A1+A2"),
        QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A3+A4"), QStringLiteral("D1"), QStringLiteral("D2"),
        QStringLiteral("D1+D2"), QStringLiteral("D3"), QStringLiteral("D4"), QStringLiteral("D3+D4")};
    static const QStringList talon = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1+2"),
        QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("3+4")};
    static const QStringList finchLinnet = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A+B")};
    if (GetDeviceModel() == Trevalo::DeviceModelWren)
        return QStringLiteral("A");
    if (IsAmplifierWithExtendedWaderInputSource())
        return wader.value(source);
    if (IsAmplifierWithExtendedTalonInputSource())
        return talon.value(source);
    if (IsFinchOrLinnet())
        return finchLinnet.value(source);
    return QString();
}

QList<int> Amplifier::GetHomogenousInputSources() const
{
    if (IsAmplifierWithExtendedWaderInputSource())
        return {0, 1, 3, 4, 6, 7, 9, 10};
    if (IsAmplifierWithExtendedTalonInputSource())
        return {0, 1, 3, 4};
    if (IsFinchOrLinnet())
        return {0, 1};
    return {0};
}

int Amplifier::GetInputSourceNumber(const AmplifierOutputChannel* channel) const
{
    if (!channel)
        return 0;
    const bool twelveSources = IsAmplifierWithExtendedWaderInputSource() || m_inputType == InputModeAnalogAndDigital;
    QList<int> numbers;
    for (IoChannelConnector* connector : channel->GetConnectors(true))
    {
        const auto* input = qobject_cast<AmplifierInputChannel*>(connector->GetInputChannel());
        if (!input)
            continue;
        int k = static_cast<int>(input->GetChannelId());
        if (twelveSources && input->GetAudioNetworkProtocolType() == Trevalo::ProtocolAes)
            k += k <= 2 ? 5 : 6;
        else if (k <= 2)
            k -= 1;
        if (!numbers.contains(k))
            numbers.append(k);
    }
    // Each feeding input counts once, so a route repeated under another id
    // cannot turn a single source into a combined one.
    std::sort(numbers.begin(), numbers.end());
    if (numbers.isEmpty())
        return 0;
    return numbers.size() == 1 ? numbers.first() : numbers.last() + 1;
}

QString Amplifier::GetInputChannelDerscription(const AmplifierOutputChannel* channel) const
{
    QString text;
    if (!channel)
        return text;
    for (IoChannelConnector* connector : channel->GetConnectors(true))
    {
        if (!text.isEmpty())
            text += QLatin1Char('+');
        if (const auto* input = qobject_cast<AmplifierInputChannel*>(connector->GetInputChannel()))
            text += input->GetInputChannelDescription();
    }
    return text;
}

QList<int> Amplifier::GetInputEnables(int source) const
{
    if (IsAmplifierWithExtendedWaderInputSource())
        return GetInputEnablesWader(source);
    if (IsAmplifierWithExtendedTalonInputSource())
        return GetInputEnablesTalon(source);
    if (GetDeviceModel() == Trevalo::DeviceModelWren)
        return {1};
    return GetInputEnablesFinchLinnet(source);
}

QList<int> Amplifier::GetInputEnablesWader(int source) const
{
    // Positions 0-3 are analog inputs 1-4, 4-7 AES inputs 1-4; the sources
    // run A1, A2, A1+A2, A3, ... D3+D4.
    constexpr int Size = 8;
    if (source < 0 || source > 11)
    {
        qWarning("Unknown input source %d", source);
        return NoEnables(Size);
    }
    return PairEnables(Size, 2 * (source / 3), source);
}

QList<int> Amplifier::GetInputEnablesTalon(int source) const
{
    constexpr int Size = 8;
    constexpr int Aes = 4;
    if (m_inputType < InputModeAnalog || m_inputType > InputModeDigital)
        return NoEnables(Size);
    if (source < 0 || source > 5)
    {
        qWarning("Unknown input source %d for input type %d", source, static_cast<int>(m_inputType));
        return NoEnables(Size);
    }
    const bool firstPairDigital = m_inputType == InputModeDigital12Analog34 || m_inputType == InputModeDigital;
    const bool secondPairDigital = m_inputType == InputModeAnalog12Digital34 || m_inputType == InputModeDigital;
    const int first = source < 3 ? (firstPairDigital ? Aes : 0) : (secondPairDigital ? Aes : 0) + 2;
    return PairEnables(Size, first, source);
}

QList<int> Amplifier::GetInputEnablesFinchLinnet(int source) const
{
    constexpr int Size = 4;
    if (source < 0 || source > 2)
    {
        qWarning("Unknown input source %d", source);
        return {};
    }
    return PairEnables(Size, m_inputType == InputModeAnalog ? 0 : 2, source);
}

bool Amplifier::ValidateInputSource(DeviceInputMode type, int& source) const
{
    const int given = source;
    int s = std::max(source, 0);
    if (IsAmplifierWithExtendedWaderInputSource())
    {
        if (type == InputModeDigital && s <= 5)
            s += 6;
        else if (type == InputModeAnalog12Digital34 && s >= 3 && s <= 8)
            s += 6;
        else if (type == InputModeDigital12Analog34 && !(s >= 3 && s <= 8))
            s += 6;
        s %= 12;
    }
    else if (IsAmplifierWithExtendedTalonInputSource())
        s %= 6;
    else if (GetDeviceModel() == Trevalo::DeviceModelWren)
        s = 0;
    else
        s %= 3;
    source = s;
    return s == given;
}

void Amplifier::ValidateInputSource(DeviceInputMode previousType, bool apply)
{
    // The const overload checks one source; called through a const
    // reference so that it is not taken for this one.
    const Amplifier& self = *this;
    for (AmplifierOutputChannel* channel : GetAmplifierOutputChannels())
    {
        if (!channel)
            continue;
        const int current = channel->GetInputSource();
        int source = current;
        (void)self.ValidateInputSource(previousType, source); // source holds the valid one either way
        if (apply && source != current)
            channel->SetInputSource(source);
    }
}

AmplifierInputChannel* Amplifier::InputOfEnablePosition(int position, int count) const
{
    if (GetDeviceModel() == Trevalo::DeviceModelWren)
        return GetAmplifierInputChannel(Trevalo::ProtocolAnalog, 1);
    const int half = count / 2;
    return position < half ? GetAmplifierInputChannel(Trevalo::ProtocolAnalog, position + 1)
                           : GetAmplifierInputChannel(Trevalo::ProtocolAes, position + 1 - half);
}

void Amplifier::PatchInputToOutput(AmplifierOutputChannel* channel, int inputSource)
{
    if (!channel)
        return;
    AudioNetworkPatching_Interface* patching = GetAudioNetworkPatching();
    QList<QList<ConnectorData>> patches;
    for (AmplifierInputChannel* input : channel->GetAmplifierInputChannels())
    {
        if (!patching)
            continue;
        patches.append(patching->GetPatchInformation(input));
        patching->DisconnectChannels(input, AllDeviceTypes);
    }
    DisconnectInternalChannels(channel);

    const QList<int> enables = GetInputEnables(inputSource);
    for (int position = 0; position < enables.size(); ++position)
    {
        if (enables.at(position) != 1)
            continue;
        if (AmplifierInputChannel* input = InputOfEnablePosition(position, enables.size()))
            (void)GetInternalConnectorsManager()->ConnectChannels(input, channel, input->GetUniqueId());
    }

    const QList<AmplifierInputChannel*> inputs = channel->GetAmplifierInputChannels();
    if (patching && inputs.size() == patches.size())
    {
        for (int k = 0; k < inputs.size(); ++k)
            patching->Patch(inputs.at(k), patches.at(k));
    }
}

void Amplifier::AddPatch(AmplifierOutputChannel* channel, int input)
{
    if (!channel)
        return;
    Trevalo::AudioNetworkProtocol protocol = Trevalo::ProtocolAnalog;
    int number = input;
    if (GetDeviceModel() == Trevalo::DeviceModelWren)
        number = 1;
    else if (input < 1)
        return;
    else if (input == 1)
        number = 1;
    else if (IsAmplifierWithExtendedOutputMode())
    {
        if (input >= 5)
        {
            protocol = Trevalo::ProtocolAes;
            number = input - 4;
        }
    }
    else if (IsFinchOrLinnet())
    {
        protocol = Trevalo::ProtocolAes;
        number = input - 1;
    }
    if (AmplifierInputChannel* inputChannel = GetAmplifierInputChannel(protocol, number))
        (void)GetInternalConnectorsManager()->ConnectChannels(inputChannel, channel, inputChannel->GetUniqueId());
}

QList<int> Amplifier::GetPatchedInputs(const AmplifierOutputChannel* channel) const
{
    QList<int> numbers;
    if (!channel)
        return numbers;
    for (const AmplifierInputChannel* input : channel->GetAmplifierInputChannels())
    {
        int number = static_cast<int>(input->GetChannelId());
        if (input->GetAudioNetworkProtocolType() == Trevalo::ProtocolAes)
            number += IsFinchOrLinnet() ? 1 : 4;
        numbers.append(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void Amplifier::TransferPatches(AmplifierInputChannel* input)
{
    if (!input)
        return;
    const int number = static_cast<int>(input->GetChannelId());
    const Trevalo::AudioNetworkProtocol protocol = input->GetAudioNetworkProtocolType();
    AudioNetworkPatching_Interface* patching = GetAudioNetworkPatching();
    const QList<ConnectorData> patch = patching ? patching->GetPatchInformation(input) : QList<ConnectorData>();
    const QList<AmplifierOutputChannel*> outputs = input->GetAmplifierOutputChannels();
    if (patching)
        patching->DisconnectChannels(input, AllDeviceTypes);
    DisconnectInternalChannels(input);
    input->ClearUniqueId();
    RemoveInputChannel(number, protocol);

    const Trevalo::AudioNetworkProtocol other =
        protocol == Trevalo::ProtocolAes ? Trevalo::ProtocolAnalog : Trevalo::ProtocolAes;
    AmplifierInputChannel* counterpart = GetAmplifierInputChannel(other, number);
    if (!counterpart)
        return;
    for (AmplifierOutputChannel* output : outputs)
        ConnectInternalChannels(output, counterpart, counterpart->GetUniqueId());
    if (patching)
        patching->Patch(counterpart, patch);
}

void Amplifier::MoveAmplifierChannel(
    int channelId, Trevalo::AudioNetworkProtocol from, Trevalo::AudioNetworkProtocol to)
{
    auto* input = qobject_cast<AmplifierInputChannel*>(GetInputChannel(from, static_cast<unsigned int>(channelId)));
    if (!input)
        return;
    AudioNetworkPatching_Interface* patching = GetAudioNetworkPatching();
    const QList<ConnectorData> patch = patching ? patching->GetPatchInformation(input) : QList<ConnectorData>();
    if (patching)
        patching->DisconnectChannels(input, AllDeviceTypes);
    TakeInputChannel(input);
    input->SetAudioNetworkProtocolType(to);
    AddInputChannel(input);
    if (patching)
        patching->Patch(input, patch);
}

AmplifierOutputChannel* Amplifier::GetAmplifierOutputChannel(AmplifierInputChannel* input) const
{
    if (!input)
        return nullptr;
    for (IoChannelConnector* connector : input->GetConnectors(true))
    {
        if (auto* output = qobject_cast<AmplifierOutputChannel*>(connector->GetOutputChannel()))
            return output;
    }
    return nullptr;
}

QList<AmplifierInputChannel*> Amplifier::GetAmplifierInputChannels(AmplifierOutputChannel* channel) const
{
    return channel ? channel->GetAmplifierInputChannels() : QList<AmplifierInputChannel*>();
}
