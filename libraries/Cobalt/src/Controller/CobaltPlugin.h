#pragma once

#include "Cobalt/src/Controller/CobaltFamilyPlugin.h"

// The Cobalt touring series: flown on its frame with the subwoofers above
// the tops, stacked on its stacking frame or on a touring cart, with
// compression mode and load beams.
class CobaltPlugin : public CobaltFamilyPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.LoudspeakerSeries.CobaltPlugin")

public:
    explicit CobaltPlugin(QObject* parent = nullptr);

    QList<QObject*> GetNextRiggingObjectDescriptors(const QString& previousName, const QObject* previous,
        Trevalo::Mounting mounting, int cabinetsBefore, int cabinetsAfter, bool customRigging) const override;
    int GetMaxLoudspeakerCount(
        Trevalo::DescriptorTypeFlags flags, QObject* sourceGroup, bool customRigging) const override;
};
