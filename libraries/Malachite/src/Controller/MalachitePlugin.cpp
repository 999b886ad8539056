/*
 * Fills one table that describes the series and passes it to the SeriesPlugin constructor; the
 * only behaviour added on top is a part number list without repeats. The table starts from the
 * shared point-source preset and is then changed field by field, so the preset has to come first.
 */
#include "Malachite/src/Controller/MalachitePlugin.h"

#include "MalachiteSeriesData.h"

namespace
{

const QString kB = QStringLiteral("Malachite-B");
const QString kC = QStringLiteral("Malachite-C");
const QString kSub = QStringLiteral("Malachite-A-SUB");

SeriesTable MalachiteTable()
{
    using namespace Trevalo;
    SeriesTable t = SeriesTable::PointSourceFamily();
    t.name = QStringLiteral("Malachite");
    t.id = 15;
    t.SetPriorities(400);
    // Set after SetPriorities so that 1400 is what remains for point sources, whatever that call
    // stored.
    t.priorityPointSource = 1400;
    t.cabinetFiles =
        QStringList{QStringLiteral("Malachite-B.json"), QStringLiteral("Malachite-C.json"), kSub + ".json"};

    const QStringList all{kB, kC, kSub};
    t.descriptorRows = {
        {DescriptorAll, all, QString()},
        {DescriptorPointSource, all, kB},
        {DescriptorAdditionalAmplifier, all, kB},
        {DescriptorSub, {kSub}, QString()},
        {DescriptorPointSource | DescriptorSub, {kSub}, QString()},
        {DescriptorPointSource | DescriptorTop, {kB, kC}, QString()},
    };
    t.partCabinets = all;

    t.breakingLoadSplaylink = MalachiteSeriesData::BreakingLoadSplaylink;
    t.splaylinks = 1;
    t.frontlinks = 1;
    t.canAssemblePointSources = true;
    // The host hands every cabinet of a point-source group to the shared
    // point-source writer.
    t.SetEaseExport(1);
    return t;
}

} // namespace

MalachitePlugin::MalachitePlugin(QObject* parent) : SeriesPlugin(MalachiteTable(), parent) {}

QStringList MalachitePlugin::GetPartNumbers(Trevalo::PartType type) const
{
    QStringList numbers = SeriesPlugin::GetPartNumbers(type);
    // Keeps the first of equal entries and the order of the rest: A, B, A becomes A, B.
    numbers.removeDuplicates();
    return numbers;
}
