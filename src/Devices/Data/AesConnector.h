/*
 * Declares an IoChannelConnector subclass that adds only its own constructor.
 */
#pragma once

#include "Devices/Data/IoChannelConnector.h"

// AES3 patch between devices.
class AesConnector : public IoChannelConnector
{
    Q_OBJECT

public:
    AesConnector(ApplicationExtended_Interface* application, QObject* parent);
};
