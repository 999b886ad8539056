#pragma once

#include "SeriesFrame/src/Controller/SeriesPlugin.h"

// The Granite series: the cardioid subwoofer of the large line arrays,
// lying (main arrays, SUB arrays, point sources) or standing upright (SUB
// arrays only), flown from the Basalt flying frame it ships itself or
// stacked on the ground.
class GranitePlugin : public SeriesPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.LoudspeakerSeries.GranitePlugin")

public:
    explicit GranitePlugin(QObject* parent = nullptr);

    // A subwoofer's tail does not depend on what follows it.
    QString GetEaseLoudspeakerTypeTailpiece(QObject* loudspeaker, Trevalo::Mounting mounting, bool nextIsTop,
        bool previousIsTop, bool mirrored) const override;
};
