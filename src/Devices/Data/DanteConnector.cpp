/*
 * Sets up a channel connector that uses Dante as its audio-network protocol.
 */
#include "Devices/Data/DanteConnector.h"

#include "Devices/Data/IoChannel.h"

DanteConnector::DanteConnector(ApplicationExtended_Interface* application, QObject* parent)
    : IoChannelConnector(application, parent)
{
    SetAudioNetworkProtocol(Trevalo::ProtocolDante);
}
