#pragma once

#include "SeriesFrame/src/Controller/SeriesPlugin.h"

#include <QVariantMap>

class MainArray_Interface;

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
    QVariant CalculateLoadLimits(QObject* mainArray) const override;

    // The four extremes of one section of a flown column (newtons): the
    // smallest splay-link and front-link axial forces (tension negative),
    // the transverse extreme and the largest front-link pin force.
    struct LoadLimitsResultParameters
    {
        double splaylink = 0.0;
        double frontlink = 0.0;
        double transverse = 0.0;
        double pin = 0.0;
    };
    // The utilisations (1.0: the allowed load) of splay link, front link,
    // pin and transverse load, against the subwoofers' or the tops' breaking
    // loads, with the safety factor 10 (BGV-C1) or 8.
    QList<double> CalculateLoadLimitsResult(
        const LoadLimitsResultParameters& parameters, bool subwoofers, bool bgv) const;

private:
    QVariantMap CalculateLoadLimitsFlown(MainArray_Interface* array) const;
    QVariantMap CalculateLoadLimitsFlownHorizontal(MainArray_Interface* array) const;
};
