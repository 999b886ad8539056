#pragma once

#include "SeriesFrame/src/Controller/SeriesPlugin.h"

// The Jade subwoofers, filed under the series name "SUBs": six models for
// SUB arrays and point-source groups, four of them also as a VAV variant
// that fills one SUB-array position with a fixed column of three cabinets.
// Other series offer these cabinets by their exact names. Everything is
// stated by the table.
class JadePlugin : public SeriesPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.LoudspeakerSeries.JadePlugin")

public:
    explicit JadePlugin(QObject* parent = nullptr);
};
