#pragma once

#include "SeriesFrame/src/Controller/SeriesPlugin.h"

// The Obsidian series: one generic cabinet, "Linear", without directivity
// data, that the host places on amplifier channels of additional amplifier
// groups and of no source group at all. The host finds the series and the
// cabinet by these names, so neither is translated.
class ObsidianPlugin : public SeriesPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.LoudspeakerSeries.ObsidianPlugin")

public:
    explicit ObsidianPlugin(QObject* parent = nullptr);
};
