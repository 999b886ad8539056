/*
 * Cleans, shortens and assigns the names of network-device channels. SetChannelName joins name and
 * suffix, restricts the characters, cuts the result to length, has the parent device make Dante
 * names unique, and then hands the name to IoChannel. Refused names are answered by announcing the
 * current one, so that a view showing the rejected text can go back to it.
 */
#include "Devices/Data/AudioNetworkChannel.h"

#include "Devices/Data/AudioNetworkDevice_Abstract.h"

namespace
{

bool IsTrimmed(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char(' ');
}

bool IsSupportedChannelCharacter(QChar c)
{
    static const QString punctuation = QStringLiteral(" !#*+-/:?\\");
    const ushort code = c.unicode();
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9')
        || punctuation.contains(c);
}

} // namespace

AudioNetworkChannel::AudioNetworkChannel(ApplicationExtended_Interface* application,
    const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, unsigned int channelId,
    Trevalo::AudioNetworkProtocol protocol, QObject* parent, const QString& name)
    : IoChannel(application, projectServiceProvider, channelId, protocol, parent, name)
{
    SetChannelDeviceCategory(Trevalo::DeviceCategoryAudioNetworkDevice);
}

QString AudioNetworkChannel::RestrictToRemoteDeviceSupportedCharacters(const QString& name)
{
    if (name.isEmpty())
        return name;
    int first = 0;
    while (first < name.size() && IsTrimmed(name.at(first)))
        ++first;
    if (first == name.size())
    {
        emit ChannelNameChanged(GetChannelName());
        return QString();
    }
    // Trimming comes before the replacement, so a "-" that stands for an unsupported last
    // character remains: " -Left é" becomes "Left -".
    int last = name.size();
    while (last > first && IsTrimmed(name.at(last - 1)))
        --last;
    QString restricted = name.mid(first, last - first);
    for (QChar& c : restricted)
    {
        if (!IsSupportedChannelCharacter(c))
            c = QLatin1Char('-');
    }
    return restricted;
}

void AudioNetworkChannel::SetChannelName(const QString& name, const QString& suffix)
{
    QString restricted = RestrictToRemoteDeviceSupportedCharacters(name + suffix);
    // An unpatched channel gets past this test and may lose its name.
    if (restricted.isEmpty() && IsPatched())
    {
        emit ChannelNameChanged(GetChannelName());
        return;
    }
    if (restricted.size() > MaximumNameLength)
    {
        constexpr int HalfLength = 15;
        // Without a suffix 15 + 1 + 15 characters make 31. With the suffix "-L" the first 28
        // characters, a "-" and the 2 of the suffix make 31 as well.
        restricted = suffix.isEmpty()
            ? restricted.left(HalfLength) + QLatin1Char('-') + restricted.right(HalfLength)
            : restricted.left(MaximumNameLength - 1 - suffix.size()) + QLatin1Char('-') + suffix;
    }
    if (restricted == GetChannelName())
        return;
    auto* device = qobject_cast<AudioNetworkDevice_Abstract*>(parent());
    if (device && GetAudioNetworkProtocolType() == Trevalo::ProtocolDante)
        device->ValidateChannelName(restricted);
    IoChannel::SetChannelName(restricted, QString());
}
