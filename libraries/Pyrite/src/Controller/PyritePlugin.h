#pragma once

#include "SeriesFrame/src/Controller/SeriesPlugin.h"

// The Pyrite stage monitors, a series that names itself "Monitors": five
// floor wedges, passive and active, some in both orientations of their
// horns. They serve point-source and additional amplifier groups only and
// ship no directivity data, so the host lists them as cabinets that add
// nothing to SPL maps.
class PyritePlugin : public SeriesPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.LoudspeakerSeries.PyritePlugin")

public:
    explicit PyritePlugin(QObject* parent = nullptr);
};
