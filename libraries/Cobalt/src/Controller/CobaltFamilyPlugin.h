#pragma once

#include "SeriesFrame/src/Controller/SeriesPlugin.h"

// What the Cobalt touring series and its installation variant Cobaltine
// share: the same cabinet models under their own names (two tops, the
// subwoofer and its upright single), the Granite subwoofer offered from the
// host's registry, one part-count rule, the stacked splays and one load-limit
// calculation with compression mode. Each series adds its rigging and its
// column rules.
class CobaltFamilyPlugin : public SeriesPlugin
{
    Q_OBJECT

public:
    // The numbers of the parts the family counts itself.
    struct CountedParts
    {
        QString hoistChain;
        QString aimingPlate;
        QString flyingFrameSet;
        QString compressionSet;
        QString touringCart;
        QString touringCartTension;
    };

    // The cabinet names of the series ("Cobalt-A" ... "1xCobalt-SUB upright").
    struct Cabinets
    {
        QString narrow;
        QString wide;
        QString sub;
        QString upright;
    };

    // Adds the family's descriptor rows, look-ups, part cabinets and the
    // accessories a flown array needs to table.
    static void AddFamilyRows(SeriesTable* table, const Cabinets& cabinets, const CountedParts& parts);

    CobaltFamilyPlugin(const SeriesTable& table, const Cabinets& cabinets, const CountedParts& parts,
        const QString& loadLimitsConfig, QObject* parent = nullptr);

    int GetPartCount(const QObject* sourceGroup, const QString& partNumber) const override;
    QList<double> GetStackedRiggingHardwareSplays(
        bool first, Trevalo::Mounting mounting, bool topsCompressed) const override;
    QVariant CalculateLoadLimits(QObject* mainArray) const override;

protected:
    // The cabinet descriptor at or above a placed element: the element's own
    // when it is a cabinet, else that of the element above it; null when
    // the object is no placed element.
    static const QObject* ReferenceDescriptor(const QObject* object);

    const Cabinets m_cabinets;
    // The Granite plug-in's subwoofer.
    static const QString GraniteSub;

private:
    const CountedParts m_parts;
    const QString m_loadLimitsConfig;
};
