#pragma once

#include "SeriesFrame/src/Controller/SeriesPlugin.h"

// The Beryl series: trapezoidal point sources, most in two orientations of
// their horn, the flat Beryl-N (free-standing, flush-mounted with a tilt,
// and as a cluster of two on a bracket) and four subwoofers. Jade-E-SUB and
// the Jasper subwoofer are offered from the host's registry while their
// series are loaded.
class BerylPlugin : public SeriesPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.LoudspeakerSeries.BerylPlugin")

public:
    explicit BerylPlugin(QObject* parent = nullptr);

    // The cluster counts as two Beryl-N and one bracket; every other part
    // is counted by the host.
    int GetPartCount(const QObject* sourceGroup, const QString& partNumber) const override;
    // Only the flush-mounted Beryl-N can be tilted in its wall.
    bool SupportsPointSourceTiltAngle(const QObject* object) const override;
};
