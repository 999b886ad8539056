/*
 * Marks a connector as internal, the value by which a channel tells routes from patches, and
 * matches even null.
 */
#include "Devices/Data/InternalConnector.h"

#include "Devices/Data/IoChannel.h"

InternalConnector::InternalConnector(ApplicationExtended_Interface* application, QObject* parent)
    : IoChannelConnector(application, parent)
{
    SetAudioNetworkProtocol(Trevalo::ProtocolInternal);
}

bool InternalConnector::ProtocolsMatch(IoChannel* channel) const
{
    Q_UNUSED(channel)
    return true;
}
