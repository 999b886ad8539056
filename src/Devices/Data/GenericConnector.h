#pragma once

#include "Devices/Data/IoChannelConnector.h"

// A patch that accepts channels of every protocol but the generic one (an analog amplifier input fed from a bridge, for one).
class GenericConnector : public IoChannelConnector
{
    Q_OBJECT

public:
    GenericConnector(ApplicationExtended_Interface* application, QObject* parent);

    bool ProtocolsMatch(IoChannel* channel) const override;
};
