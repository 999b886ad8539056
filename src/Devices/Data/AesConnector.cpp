/*
 * Builds a connector that fixes its audio network protocol to AES on construction.
 */
#include "Devices/Data/AesConnector.h"

#include "Devices/Data/IoChannel.h"

AesConnector::AesConnector(ApplicationExtended_Interface* application, QObject* parent)
    : IoChannelConnector(application, parent)
{
    SetAudioNetworkProtocol(Trevalo::ProtocolAes);
}
