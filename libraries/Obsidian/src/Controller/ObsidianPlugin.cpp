/*
 * Describes a series of one cabinet as a table built on the point-source preset and passes it to
 * the base constructor; no method is overridden, so the table holds all that sets the series
 * apart.
 */
#include "Obsidian/src/Controller/ObsidianPlugin.h"

#include "ObsidianSeriesData.h"

namespace
{

const QString kLinear = QStringLiteral("Linear");

SeriesTable ObsidianTable()
{
    using namespace Trevalo;
    SeriesTable t = SeriesTable::PointSourceFamily();
    t.name = QStringLiteral("Obsidian");
    t.id = 99;
    // After every other series in the host's lists.
    constexpr int kLastPriority = 9999;
    t.SetPriorities(kLastPriority);
    t.cabinetFiles = QStringList{QStringLiteral("Linear.json")};
    t.descriptorRows = {
        {DescriptorAll, {kLinear}, QString()},
        {DescriptorAdditionalAmplifier, {kLinear}, kLinear},
    };
    t.partCabinets = QStringList{kLinear};
    // The assignment replaces the whole map, so entries from the preset do not survive and 50 for
    // additional amplifier groups is the only one left.
    t.maxLoudspeakerCounts = {{DescriptorAdditionalAmplifier, 50}};

    // Answered although the series rigs nothing.
    t.SetRiggingLimits(ObsidianSeriesData::BreakingLoadAdapterPins, ObsidianSeriesData::BreakingLoadSplaylink,
        ObsidianSeriesData::BreakingLoadFrontlink, ObsidianSeriesData::MaxLoadFrame,
        ObsidianSeriesData::MaxLoadSinglePickpoint, ObsidianSeriesData::MaxLoadBendingGrill);
    t.splaylinks = 2;
    t.frontlinks = 2;
    t.SetEaseExport(1);
    return t;
}

} // namespace

ObsidianPlugin::ObsidianPlugin(QObject* parent) : SeriesPlugin(ObsidianTable(), parent) {}
