#pragma once

#include "SeriesFrame/src/Controller/SeriesPlugin.h"

// The Opal series: a compact line array of two tops and a subwoofer on one
// flying frame, two point sources with turnable horns, and the Jade
// subwoofers offered from the host's registry while Jade is loaded.
class OpalPlugin : public SeriesPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.LoudspeakerSeries.OpalPlugin")

public:
    explicit OpalPlugin(QObject* parent = nullptr);
};
