#pragma once

#include "Devices/Data/IoChannelConnector.h"

// Dante patch between network devices.
class DanteConnector : public IoChannelConnector
{
    Q_OBJECT

public:
    DanteConnector(ApplicationExtended_Interface* application, QObject* parent);
};
