#pragma once

#include "SeriesFrame/src/Controller/SeriesPlugin.h"

// The mixed SUB array: the subwoofers of several series offered together,
// so that one SUB array may combine them. The plug-in owns and registers no
// descriptor; it looks every subwoofer up by name in the host's registry at
// each request, so a series loaded later is seen at the next call and one
// that is not loaded is left out. The host finds it by the untranslated
// name "Mixed SUB array".
class FeldsparPlugin : public SeriesPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.LoudspeakerSeries.FeldsparPlugin")

public:
    explicit FeldsparPlugin(QObject* parent = nullptr);

    // The subwoofer's count for mixed SUB arrays, not that of a SUB array
    // of its own series; 1 for anything that is no cabinet.
    int GetDefaultCabinetsPerSubArrayPosition(QObject* descriptor) const override;
};
