#pragma once

#include "Cobalt/src/Controller/CobaltFamilyPlugin.h"

// The Cobaltine installation series: the Cobalt cabinets flown on a frame
// set, or flown as an installation on separate mounting frames for tops
// and subwoofers with an adapter between them.
class CobaltinePlugin : public CobaltFamilyPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.kelvon.LoudspeakerSeries.CobaltinePlugin")

public:
    explicit CobaltinePlugin(QObject* parent = nullptr);

    QObject* GetFlyingFrameDescriptor(Trevalo::Mounting mounting, Trevalo::DescriptorTypeFlags flags) const override;
    QList<QObject*> GetNextRiggingObjectDescriptors(const QString& previousName, const QObject* previous,
        Trevalo::Mounting mounting, int cabinetsBefore, int cabinetsAfter, bool customRigging) const override;
    int GetMaxLoudspeakerCount(
        Trevalo::DescriptorTypeFlags flags, QObject* sourceGroup, bool customRigging) const override;
};
