/*
 * Describes the Spinel series as a table that the constructor builds and hands to SeriesPlugin,
 * which answers most operations from it. The overrides supply what the table does not state: the
 * combined part count, HF-angle support and the EASE type-name tail. Cabinets are found by
 * descriptor name, so the constants below have to equal the names in the cabinet resources.
 */
#include "Spinel/src/Controller/SpinelPlugin.h"

#include "Common/Controller/AdditionalAmplifierGroup_Interface.h"
#include "Common/Controller/PointSourceGroup_Interface.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor.h"
#include "Mechanics/Data/RiggingObject_Interface.h"
#include "SeriesFrame/src/Controller/GllWriter.h"
#include "SpinelSeriesData.h"

namespace
{

const QString kA = QStringLiteral("Spinel-A");
const QString kB = QStringLiteral("Spinel-B");
const QString kD = QStringLiteral("Spinel-D");

SeriesTable SpinelTable()
{
    using namespace Trevalo;
    SeriesTable t = SeriesTable::PointSourceFamily();
    t.name = QStringLiteral("Spinel");
    t.id = 9;
    t.priorityMainArray = 1500;
    t.priorityPointSource = 1100;
    t.prioritySubArray = 1500;
    t.priorityOther = 1500;
    t.cabinetFiles =
        QStringList{QStringLiteral("Spinel-A.json"), QStringLiteral("Spinel-B.json"), QStringLiteral("SpinelD.json")};

    const QStringList all{kB, kD, kA};
    // A row answers one exact flags value, which is why DescriptorPointSource | DescriptorTop has
    // its own row beside DescriptorPointSource. An empty last member lists the cabinets but gives
    // no default.
    t.descriptorRows = {
        {DescriptorAll, all, QString()},
        {DescriptorPointSource, all, kB},
        {DescriptorAdditionalAmplifier, all, kB},
        {DescriptorPointSource | DescriptorTop, all, QString()},
    };
    t.lookupNames = all;
    t.partCabinets = all;

    t.SetRiggingLimits(SpinelSeriesData::BreakingLoadAdapterPins, SpinelSeriesData::BreakingLoadSplaylink,
        SpinelSeriesData::BreakingLoadFrontlink, SpinelSeriesData::MaxLoadFrame,
        SpinelSeriesData::MaxLoadSinglePickpoint, SpinelSeriesData::MaxLoadBendingGrill);
    t.splaylinks = 2;
    t.frontlinks = 2;
    t.canAssemblePointSources = true;
    // The host calls the series' point-source writer once per cabinet:
    // version 1.00 of the system, the HF angle in the box type.
    t.SetEaseExport(1);
    t.gll.pointSourceSystemNumber = QStringLiteral("1.00");
    t.gll.pointSourceHfAngle = true;
    // Holds part numbers, unlike lookupNames and partCabinets, which hold descriptor names.
    t.gll.pointSourceWithoutHfAngle = QStringList{QLatin1String(SpinelSeriesData::PartNumberSpinelA)};
    return t;
}

} // namespace

SpinelPlugin::SpinelPlugin(QObject* parent) : SeriesPlugin(SpinelTable(), parent) {}

int SpinelPlugin::GetPartCount(const QObject* sourceGroup, const QString& partNumber) const
{
    const LoudspeakerDescriptor* b = FindOwnLoudspeakerDescriptor(kB);
    // -1 leaves the count to the host. That covers every part but Spinel-B, Spinel-D's own number
    // included, and also the case that Spinel-B has no descriptor.
    if (!b || partNumber != b->GetPartNumber())
        return -1;
    const LoudspeakerDescriptor* d = FindOwnLoudspeakerDescriptor(kD);
    const QString extended = d ? d->GetPartNumber() : QString();

    // The interface casts need a non-const object; nothing is changed.
    auto* group = const_cast<QObject*>(sourceGroup);
    // A group that is neither of these two kinds leaves the list empty and gives 0, not -1.
    QList<QObject*> cabinets;
    if (const auto* pointSources = qobject_cast<PointSourceGroup_Interface*>(group))
        cabinets += pointSources->GetLoudspeakerObjects();
    if (const auto* additional = qobject_cast<AdditionalAmplifierGroup_Interface*>(group))
        cabinets += additional->GetLoudspeakerObjects();
    int count = 0;
    for (QObject* object : qAsConst(cabinets))
    {
        const auto* cabinet = qobject_cast<RiggingObject_Interface*>(object);
        if (!cabinet)
            continue;
        const QString number = cabinet->GetPartNumber();
        // Two Spinel-B, one Spinel-D and one Spinel-A give 3. The isEmpty test keeps cabinets
        // without a number from being counted as Spinel-D when that descriptor is absent.
        if (number == partNumber || (!extended.isEmpty() && number == extended))
            ++count;
    }
    return count;
}

bool SpinelPlugin::SupportsPointSourceHFAngle() const
{
    return true;
}

QString SpinelPlugin::GetEaseLoudspeakerTypeTailpiece(
    QObject* loudspeaker, Trevalo::Mounting mounting, bool nextIsTop, bool previousIsTop, bool mirrored) const
{
    // Depends on the cabinet and the table's GLL style alone; mounting, neighbours and mirroring
    // do not matter.
    return GllWriter::HfAngleTailpiece(GetTable().gll, loudspeaker);
}
