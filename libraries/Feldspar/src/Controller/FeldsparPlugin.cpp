#include "Feldspar/src/Controller/FeldsparPlugin.h"

#include "Loudspeaker/Data/LoudspeakerDescriptor_Interface.h"

namespace
{

const QString kDefaultSub = QStringLiteral("Topaz-SUB");

SeriesTable FeldsparTable()
{
    using namespace Trevalo;
    SeriesTable t = SeriesTable::PointSourceFamily();
    t.name = QStringLiteral("Mixed SUB array");
    t.id = 101;
    // Between the series below and those above in the host's lists.
    constexpr int kPriority = 1001;
    t.SetPriorities(kPriority);

    // Other series' subwoofers, in the order offered; exact names.
    const QStringList gathered{QStringLiteral("Topaz-INFRA"), kDefaultSub, QStringLiteral("Granite"),
        QStringLiteral("1xGranite upright"), QStringLiteral("Jasper-SUB"), QStringLiteral("Opal-SUB"),
        QStringLiteral("Cobalt-SUB"), QStringLiteral("1xCobalt-SUB upright"), QStringLiteral("Citrine-SUB")};
    t.descriptorRows = {
        {DescriptorAll, gathered, QString()},
        {DescriptorSubArray, gathered, kDefaultSub},
        {DescriptorSub, gathered, QString()},
    };
    t.lookupNames = gathered;
    // One part-list entry per gathered descriptor, repeated numbers kept.
    t.partCabinets = gathered;
    t.maxLoudspeakerCounts.clear();

    t.canAssembleSubArrays = true;
    t.supportsCablefit = true;
    // Version 0 only, which the host never asks: no group is exported
    // through this series.
    t.SetEaseExport(0);
    return t;
}

} // namespace

FeldsparPlugin::FeldsparPlugin(QObject* parent) : SeriesPlugin(FeldsparTable(), parent) {}

int FeldsparPlugin::GetDefaultCabinetsPerSubArrayPosition(QObject* descriptor) const
{
    const auto* cabinet = qobject_cast<LoudspeakerDescriptor_Interface*>(descriptor);
    return cabinet ? cabinet->GetDefaultCabinetsPerMixedSubArrayPosition() : 1;
}
