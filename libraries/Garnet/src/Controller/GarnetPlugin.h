#pragma once

#include "SeriesFrame/src/Controller/SeriesPlugin.h"

// The Garnet series: two line-array tops, each for vertical and horizontal
// columns and as a point source, combined in vertical columns with the
// Jasper subwoofer (found in the host's registry while Jasper is loaded).
class GarnetPlugin : public SeriesPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.LoudspeakerSeries.GarnetPlugin")

public:
    explicit GarnetPlugin(QObject* parent = nullptr);

    QObject* GetFlyingFrameDescriptor(Trevalo::Mounting mounting, Trevalo::DescriptorTypeFlags flags) const override;
    QList<QObject*> GetNextRiggingObjectDescriptors(const QString& previousName, const QObject* previous,
        Trevalo::Mounting mounting, int cabinetsBefore, int cabinetsAfter, bool customRigging) const override;
    int GetPartCount(const QObject* sourceGroup, const QString& partNumber) const override;
    QList<double> GetStackedRiggingHardwareSplays(bool first, Trevalo::Mounting mounting, bool second) const override;
    int GetMaxLoudspeakerCount(
        Trevalo::DescriptorTypeFlags flags, QObject* sourceGroup, bool customRigging) const override;
};
