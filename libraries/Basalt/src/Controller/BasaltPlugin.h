#pragma once

#include "SeriesFrame/src/Controller/SeriesPlugin.h"

#include <QVariantMap>

class MainArray_Interface;

// The Basalt series: two large line-array tops, flown on the Basalt frame
// or stacked on its cart, with compression mode and load beams.
class BasaltPlugin : public SeriesPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.LoudspeakerSeries.BasaltPlugin")

public:
    explicit BasaltPlugin(QObject* parent = nullptr);

    QList<QObject*> GetNextRiggingObjectDescriptors(const QString& previousName, const QObject* previous,
        Trevalo::Mounting mounting, int cabinetsBefore, int cabinetsAfter, bool customRigging) const override;
    int GetPartCount(const QObject* sourceGroup, const QString& partNumber) const override;
    QList<double> GetStackedRiggingHardwareSplays(
        bool first, Trevalo::Mounting mounting, bool topsCompressed) const override;
    QVariant CalculateLoadLimits(QObject* mainArray) const override;

private:
    QVariantMap CalculateLoadLimitsMap(MainArray_Interface* array) const;
};
