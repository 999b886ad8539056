#pragma once

#include "Devices/Data/IoChannel.h"

// A channel of an audio-network device; its names follow the rules the
// network devices accept.
class AudioNetworkChannel : public IoChannel
{
    Q_OBJECT

public:
    // The longest channel name the network devices accept.
    static constexpr int MaximumNameLength = 31;

    AudioNetworkChannel(ApplicationExtended_Interface* application,
        const QSharedPointer<ProjectServiceProvider_Interface>& projectServiceProvider, unsigned int channelId,
        Trevalo::AudioNetworkProtocol protocol, QObject* parent, const QString& name = QString());

    using IoChannel::operator=;

    // A patched channel keeps a name; names of 32 characters or more are
    // cut to 31 keeping the suffix; a Dante name is made unique in its
    // device.
    void SetChannelName(const QString& name, const QString& suffix) override;
    // Trims blanks and "-" at both ends, then every character other than
    // A-Z, a-z, 0-9, blank and ! # * + - / : ? \ becomes "-". A name trimmed
    // to nothing re-announces the current name.
    QString RestrictToRemoteDeviceSupportedCharacters(const QString& name);
};
