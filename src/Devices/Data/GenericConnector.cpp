/*
 * The connector marks itself as generic yet takes a channel only when its protocol is another one;
 * a null channel never matches.
 */
#include "Devices/Data/GenericConnector.h"

#include "Devices/Data/IoChannel.h"

GenericConnector::GenericConnector(ApplicationExtended_Interface* application, QObject* parent)
    : IoChannelConnector(application, parent)
{
    SetAudioNetworkProtocol(Trevalo::ProtocolGeneric);
}

bool GenericConnector::ProtocolsMatch(IoChannel* channel) const
{
    return channel && channel->GetAudioNetworkProtocolType() != Trevalo::ProtocolGeneric;
}
