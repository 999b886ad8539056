/*
 * Holds what the audio-network devices share on top of Device_Abstract: copying channels, stricter
 * device names, and unique names for Dante channels. A renamed Dante channel calls
 * ValidateChannelName on its parent device, which chooses the list to compare with by device type
 * and lets FindUnusedChannelName extend the name.
 */
#include "Devices/Data/AudioNetworkDevice_Abstract.h"

#include "Devices/Data/IoChannel.h"

#include <QSet>

AudioNetworkDevice_Abstract::AudioNetworkDevice_Abstract(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, QObject* parent,
    const QList<Trevalo::AudioNetworkProtocol>& protocols, const QString& name)
    : Device_Abstract(application, name, projectServiceProvider, parent)
{
    SetSupportedProtocols(protocols);
    SetDeviceCategory(Trevalo::DeviceCategoryAudioNetworkDevice);
    // A change of a channel counts as a change of the device.
    connect(this, &AudioNetworkDevice_Abstract::OutputChannelChanged, this, &Device_Abstract::Modified);
    connect(this, &AudioNetworkDevice_Abstract::InputChannelChanged, this, &Device_Abstract::Modified);
}

AudioNetworkDevice_Abstract& AudioNetworkDevice_Abstract::operator=(const AudioNetworkDevice_Abstract& other)
{
    if (this == &other)
        return *this;
    Device_Abstract::operator=(other);
    // Channels are paired by their position in the list, not by their number. Lists of different
    // length are left alone as a whole, since their positions need not match.
    const auto copyChannels = [](const QList<IoChannel*>& target, const QList<IoChannel*>& source) {
        if (target.size() != source.size())
            return;
        for (int i = 0; i < target.size(); ++i)
        {
            if (target.at(i) && source.at(i))
                *target.at(i) = *source.at(i);
        }
    };
    // Channels filed under the internal or the undefined protocol are not copied here.
    for (Trevalo::AudioNetworkProtocol protocol : {Trevalo::ProtocolAes, Trevalo::ProtocolDante, Trevalo::ProtocolAvb,
             Trevalo::ProtocolGeneric, Trevalo::ProtocolAnalog})
    {
        copyChannels(GetInputChannels(protocol), other.GetInputChannels(protocol));
        copyChannels(GetOutputChannels(protocol), other.GetOutputChannels(protocol));
    }
    return *this;
}

QString AudioNetworkDevice_Abstract::AudioNetworkDeviceTypeText(AudioNetworkDeviceType type)
{
    switch (type)
    {
    case AN_Bridgeon:
        return QStringLiteral("Bridgeon");
    case AN_Matrixon:
        return QStringLiteral("Matrixon");
    default:
        return QString();
    }
}

QString AudioNetworkDevice_Abstract::GetAudioNetworkDeviceTypeDescription() const
{
    return AudioNetworkDeviceTypeText(GetAudioNetworkDeviceType());
}

int AudioNetworkDevice_Abstract::GetMaxSubnet() const
{
    constexpr int LastRemoteNetworkSubnet = 99;
    return LastRemoteNetworkSubnet;
}

void AudioNetworkDevice_Abstract::Clear()
{
    // Sent before the base class deletes the channels, so listeners can still reach them and let
    // go of them.
    emit AboutToBeCleared();
    Device_Abstract::Clear();
}

// Replaces the base rule, which allows blanks and some punctuation and puts "#" for the rest:
// "Hall 1" becomes "Hall-1" here.
QString AudioNetworkDevice_Abstract::ValidateDeviceName(const QString& name)
{
    return RestrictToRemoteDeviceSupportedCharacters(name);
}

QString AudioNetworkDevice_Abstract::RestrictToRemoteDeviceSupportedCharacters(const QString& name)
{
    QString restricted = name;
    for (QChar& c : restricted)
    {
        const ushort code = c.unicode();
        const bool kept =
            (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9') || code == '-';
        if (!kept)
            c = QLatin1Char('-');
    }
    // Trimming follows the replacement, so unsupported characters at the ends vanish: "(Hall 1)"
    // turns into "-Hall-1-" and then "Hall-1". A name with no letter or digit ends up empty.
    int first = 0;
    while (first < restricted.size() && restricted.at(first) == QLatin1Char('-'))
        ++first;
    int last = restricted.size();
    while (last > first && restricted.at(last - 1) == QLatin1Char('-'))
        --last;
    return restricted.mid(first, last - first);
}

void AudioNetworkDevice_Abstract::ValidateChannelName(QString& name) const
{
    switch (GetAudioNetworkDeviceType())
    {
    case AN_Bridgeon:
        FindUnusedChannelName(GetInputChannels(Trevalo::ProtocolDante), name);
        break;
    case AN_Matrixon:
        FindUnusedChannelName(GetOutputChannels(Trevalo::ProtocolDante), name);
        break;
    default:
        break;
    }
}

void AudioNetworkDevice_Abstract::FindUnusedChannelName(const QList<IoChannel*>& channels, QString& name)
{
    // Unnamed channels are left out, so an empty name never counts as taken and is not extended.
    QSet<QString> taken;
    for (const IoChannel* channel : channels)
    {
        if (channel && !channel->GetChannelName().isEmpty())
            taken.insert(channel->GetChannelName().toCaseFolded());
    }
    // The numbers pile up on the name: with "Main" and "Main-1" taken, "main" becomes "main-1" and
    // then "main-1-2". The loop ends because the name grows with each round while the set of taken
    // names stays fixed.
    for (int number = 1; taken.contains(name.toCaseFolded()); ++number)
        name += QStringLiteral("-%1").arg(number);
}
