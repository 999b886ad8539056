#pragma once

#include "SeriesFrame/src/Controller/SeriesPlugin.h"

// The Malachite series: two trapezoidal point sources that differ only in
// weight and article number, and one subwoofer for point-source groups.
// None of them carries directivity data.
class MalachitePlugin : public SeriesPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.LoudspeakerSeries.MalachitePlugin")

public:
    explicit MalachitePlugin(QObject* parent = nullptr);

    // Each article number once, in descriptor order.
    QStringList GetPartNumbers(Trevalo::PartType type) const override;
};
