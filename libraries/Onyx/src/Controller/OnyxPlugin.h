#pragma once

#include "SeriesFrame/src/Controller/SeriesPlugin.h"

// The Onyx series: a small line array of two asymmetric tops and two
// subwoofers of one width, flown from or stacked on one flying bar. The
// series counts its own connector plates and writes its columns as GLL text
// with the horn side of the tops.
class OnyxPlugin : public SeriesPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.LoudspeakerSeries.OnyxPlugin")

public:
    explicit OnyxPlugin(QObject* parent = nullptr);

    QList<QObject*> GetNextRiggingObjectDescriptors(const QString& previousName, const QObject* previous,
        Trevalo::Mounting mounting, int cabinetsBefore, int cabinetsAfter, bool customRigging) const override;
    QString GetPartName(const QString& partNumber) const override;
    int GetPartCount(const QObject* sourceGroup, const QString& partNumber) const override;
    QVariant CalculateLoadLimits(QObject* mainArray) const override;
    // A main array only: 0 when written, GllWriter::WriteFailed when the
    // stream refused it, GllWriter::NoCabinet for anything else (Onyx writes
    // no single cabinets, and says so instead of leaving an empty file).
    int ExportToEase(QObject* object, QTextStream& out) override;
    // "B-BB-HFL" (or "-HFR" when mirrored) for a top; for a subwoofer "B-"
    // and whether a top is beside it, upper neighbour first in a flown
    // column and lower neighbour first otherwise.
    QString GetEaseLoudspeakerTypeTailpiece(QObject* loudspeaker, Trevalo::Mounting mounting, bool nextIsTop,
        bool previousIsTop, bool mirrored) const override;
};
