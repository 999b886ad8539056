#pragma once

#include "SeriesFrame/src/Controller/SeriesPlugin.h"

// The Tourmaline installation series: single point sources, two top and
// subwoofer pairs and two models with a rotatable horn in both orientations,
// for point-source and additional amplifier groups only. It ships no
// directivity data, so its cabinets add nothing to SPL maps (the host says
// so). Everything is stated by the table.
class TourmalinePlugin : public SeriesPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.LoudspeakerSeries.TourmalinePlugin")

public:
    explicit TourmalinePlugin(QObject* parent = nullptr);
};
