#pragma once

#include "Devices/Data/IoChannelConnector.h"

// A route inside one device; it accepts every channel, the device's acceptance rules decide.
class InternalConnector : public IoChannelConnector
{
    Q_OBJECT

public:
    InternalConnector(ApplicationExtended_Interface* application, QObject* parent);

    bool ProtocolsMatch(IoChannel* channel) const override;
};
