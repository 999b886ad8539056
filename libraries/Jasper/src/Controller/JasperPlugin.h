#pragma once

#include "SeriesFrame/src/Controller/SeriesPlugin.h"

// The Jasper series: line-array tops and subwoofer on one flying frame
// (which also stacks them and sits between subwoofers and tops), and two
// point sources with turnable horns.
class JasperPlugin : public SeriesPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.LoudspeakerSeries.JasperPlugin")

public:
    explicit JasperPlugin(QObject* parent = nullptr);
};
