#pragma once

#include "SeriesFrame/src/Controller/SeriesPlugin.h"

// The Quartz series: a compact line array of one top and a subwoofer on one
// frame (flying and stacking), the top also turned on its side as two point
// sources, and the Jade, Peridot and Zircon subwoofers offered from the
// host's registry while those series are loaded.
class QuartzPlugin : public SeriesPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.LoudspeakerSeries.QuartzPlugin")

public:
    explicit QuartzPlugin(QObject* parent = nullptr);

    QList<double> GetStackedRiggingHardwareSplays(
        bool compressionMode, Trevalo::Mounting mounting, bool second) const override;
    // Single cabinets only: 0 without writing for anything that is no
    // cabinet (Quartz has no writer of whole arrays), -1 when the cabinet
    // could not be written.
    int ExportToEase(QObject* object, QTextStream& out) override;
};
