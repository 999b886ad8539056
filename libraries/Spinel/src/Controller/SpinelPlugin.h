#pragma once

#include "SeriesFrame/src/Controller/SeriesPlugin.h"

// The Spinel series: slim column point sources. Spinel-B and Spinel-D (a
// Spinel-B joined with its extender) aim their high-frequency section by
// an HF angle, the cabinet's splay angle in a point-source group, which
// their EASE type names carry; Spinel-A has none.
class SpinelPlugin : public SeriesPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.LoudspeakerSeries.SpinelPlugin")

public:
    explicit SpinelPlugin(QObject* parent = nullptr);

    // A Spinel-D is a Spinel-B with an extender: the series counts one
    // Spinel-B for every Spinel-B and Spinel-D of a point-source or an
    // additional amplifier group; the host counts every other part.
    int GetPartCount(const QObject* sourceGroup, const QString& partNumber) const override;
    bool SupportsPointSourceHFAngle() const override;
    // The cabinet's HF angle ("-5", "00"); empty for Spinel-A and for an
    // object that is no point-source cabinet.
    QString GetEaseLoudspeakerTypeTailpiece(QObject* loudspeaker, Trevalo::Mounting mounting, bool nextIsTop,
        bool previousIsTop, bool mirrored) const override;
};
