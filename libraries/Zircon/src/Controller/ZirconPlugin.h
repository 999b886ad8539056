#pragma once

#include "SeriesFrame/src/Controller/SeriesPlugin.h"

// The Zircon series: point sources (trapezoidal ones in two orientations of
// their horn, and the cuboid Zircon-A, -B and -J) and three subwoofers.
// Zircon-H, -N and -M are the enclosures of Zircon-G, -K and -L with other
// controller setups and share their article numbers. The Jade subwoofers
// are offered from the host's registry while the Jade series is loaded.
// Everything the series answers is its table.
class ZirconPlugin : public SeriesPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.LoudspeakerSeries.ZirconPlugin")

public:
    explicit ZirconPlugin(QObject* parent = nullptr);
};
