#pragma once

#include "SeriesFrame/src/Controller/SeriesPlugin.h"

// The Topaz series: two line-array tops (80 and 120 degrees), a subwoofer
// that joins them in main arrays (above them flown, below them stacked) and
// in SUB arrays, and an infra subwoofer for SUB arrays only. One frame
// flies the column, carries it on the ground and joins subwoofers and tops.
class TopazPlugin : public SeriesPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.LoudspeakerSeries.TopazPlugin")

public:
    explicit TopazPlugin(QObject* parent = nullptr);

    // A stacked column is limited by how many cabinets stand below and
    // above a position: at most four subwoofers, and the frame or tops
    // only while the rest of the column stays within what may stand on it.
    QList<QObject*> GetNextRiggingObjectDescriptors(const QString& previousName, const QObject* previous,
        Trevalo::Mounting mounting, int cabinetsBefore, int cabinetsAfter, bool customRigging) const override;
    // Also names the part-list note on the frame's extra front links.
    QString GetPartName(const QString& partNumber) const override;
};
