#include "Beryl/src/Controller/BerylPlugin.h"

#include "BerylSeriesData.h"
#include "Common/Controller/Loudspeaker_Interface.h"
#include "Common/Controller/PointSourceGroup_Interface.h"
#include "Loudspeaker/Data/LoudspeakerDescriptor.h"

namespace
{

const QString kA = QStringLiteral("Beryl-A");
const QString kB = QStringLiteral("Beryl-B");
const QString kC = QStringLiteral("Beryl-C");
const QString kD5075 = QStringLiteral("Beryl-D-50x75");
const QString kD7550 = QStringLiteral("Beryl-D-75x50");
const QString kE11055 = QStringLiteral("Beryl-E-110x55");
const QString kE55110 = QStringLiteral("Beryl-E-55x110");
const QString kF5075 = QStringLiteral("Beryl-F-50x75");
const QString kF7550 = QStringLiteral("Beryl-F-75x50");
const QString kG11055 = QStringLiteral("Beryl-G-110x55");
const QString kG55110 = QStringLiteral("Beryl-G-55x110");
const QString kK4575 = QStringLiteral("Beryl-K-45x75");
const QString kK7545 = QStringLiteral("Beryl-K-75x45");
const QString kL45110 = QStringLiteral("Beryl-L-45x110");
const QString kL11045 = QStringLiteral("Beryl-L-110x45");
const QString kN9030 = QStringLiteral("Beryl-N-90x30");
const QString kN3090 = QStringLiteral("Beryl-N-30x90");
const QString kNFlush9030 = QStringLiteral("Beryl-N-Flush-90x30");
const QString kNFlush3090 = QStringLiteral("Beryl-N-Flush-30x90");
const QString kNCluster = QStringLiteral("Beryl-N-Cluster-90x60");
const QString kFSub = QStringLiteral("Beryl-F-SUB");
const QString kHSub = QStringLiteral("Beryl-H-SUB");
const QString kRSub = QStringLiteral("Beryl-R-SUB");
const QString kMSub = QStringLiteral("Beryl-M-SUB");
// Other series' subwoofers: Jade's offered beside the series' own, Jasper's
// as the default subwoofer of a point-source group.
const QString kJadeSub = QStringLiteral("Jade-E-SUB");
const QString kJasperSub = QStringLiteral("Jasper-SUB");

const QString kBracket = QLatin1String(BerylSeriesData::PartNumberBerylNClusterBracket);

SeriesTable BerylTable()
{
    using namespace Trevalo;
    SeriesTable t = SeriesTable::PointSourceFamily();
    t.name = QStringLiteral("Beryl");
    t.id = 7;
    t.priorityMainArray = 1600;
    t.priorityPointSource = 1200;
    t.prioritySubArray = 600;
    t.priorityOther = 1600;
    // Creation order is registration order: the Beryl-N singles last to
    // first, then the cluster.
    t.cabinetFiles = QStringList{QStringLiteral("Beryl-A.json"), QStringLiteral("Beryl-B.json"),
        QStringLiteral("Beryl-C.json"), QStringLiteral("Beryl-D_50x75.json"), QStringLiteral("Beryl-D_75x50.json"),
        QStringLiteral("Beryl-E_110x55.json"), QStringLiteral("Beryl-E_55x110.json"),
        QStringLiteral("Beryl-F_50x75.json"), QStringLiteral("Beryl-F_75x50.json"),
        QStringLiteral("Beryl-G_110x55.json"), QStringLiteral("Beryl-G_55x110.json"),
        QStringLiteral("Beryl-K_45x75.json"), QStringLiteral("Beryl-K_75x45.json"),
        QStringLiteral("Beryl-L_45x110.json"), QStringLiteral("Beryl-L_110x45.json"),
        QStringLiteral("Beryl-F-SUB.json"), QStringLiteral("Beryl-H-SUB.json"), QStringLiteral("Beryl-R-SUB.json"),
        QStringLiteral("Beryl-M-SUB.json"), QStringLiteral("Beryl-N_30x90_flush.json"),
        QStringLiteral("Beryl-N_90x30_flush.json"), QStringLiteral("Beryl-N_30x90.json"),
        QStringLiteral("Beryl-N_90x30.json"), QStringLiteral("Beryl-N_cluster.json")};

    const QStringList tops{kA, kB, kC, kD5075, kD7550, kE11055, kE55110, kF5075, kF7550, kG11055, kG55110, kK4575,
        kK7545, kL45110, kL11045, kN3090, kN9030, kNFlush3090, kNFlush9030, kNCluster};
    const QStringList subs{kFSub, kHSub, kRSub, kMSub};
    // One orientation per turnable model, the wider horizontal one.
    const QStringList additional{kA, kB, kC, kD7550, kE11055, kF7550, kG11055, kK7545, kL11045, kN3090, kN9030,
        kNFlush3090, kNFlush9030, kNCluster};
    const QStringList jade{kJadeSub};
    t.descriptorRows = {
        {DescriptorAll, tops + subs + jade, QString()},
        {DescriptorPointSource, tops + subs + jade, kD7550},
        {DescriptorSubArray, {kHSub, kRSub, kMSub}, QString()},
        {DescriptorAdditionalAmplifier, additional + subs + jade, kD7550},
        {DescriptorSub, subs + jade, QString()},
        {DescriptorPointSource | DescriptorSub, subs + jade, kJasperSub},
        {DescriptorPointSource | DescriptorTop, tops, QString()},
    };
    t.lookupNames = tops + subs + jade;
    t.aliases = {{QStringLiteral("BerylE-110x55"), kE11055}, {QStringLiteral("BerylE-55x110"), kE55110},
        {QStringLiteral("BerylG-110x55"), kG11055}, {QStringLiteral("BerylG-55x110"), kG55110}};
    // One descriptor per model, in the order of the list of all cabinets.
    t.partCabinets = QStringList{
        kA, kB, kC, kD5075, kE11055, kF5075, kG11055, kK4575, kL45110, kN3090, kFSub, kHSub, kRSub, kMSub, kJadeSub};
    t.riggingParts = {{kBracket, QStringLiteral("Beryl-N Cluster bracket")}};

    t.SetRiggingLimits(BerylSeriesData::BreakingLoadAdapterPins, BerylSeriesData::BreakingLoadSplaylink,
        BerylSeriesData::BreakingLoadFrontlink, BerylSeriesData::MaxLoadFrame, BerylSeriesData::MaxLoadSinglePickpoint,
        BerylSeriesData::MaxLoadBendingGrill);
    t.splaylinks = 2;
    t.frontlinks = 2;
    t.canAssemblePointSources = true;
    // The host writes version 2 itself; the shared point-source writer of
    // version 1 stays for direct callers.
    t.SetEaseExport(2);
    t.easeFormatVersion = 2;
    return t;
}

} // namespace

BerylPlugin::BerylPlugin(QObject* parent) : SeriesPlugin(BerylTable(), parent) {}

int BerylPlugin::GetPartCount(const QObject* sourceGroup, const QString& partNumber) const
{
    // The interface casts need a non-const object; nothing is changed.
    const auto* group = qobject_cast<PointSourceGroup_Interface*>(const_cast<QObject*>(sourceGroup));
    if (!group)
        return -1;
    const LoudspeakerDescriptor* cluster = FindOwnLoudspeakerDescriptor(kNCluster);
    const LoudspeakerDescriptor* single = FindOwnLoudspeakerDescriptor(kN9030);
    const bool bracket = partNumber == kBracket;
    if (!bracket && !(single && partNumber == single->GetPartNumber()))
        return -1;

    QStringList singles;
    for (const QString& name : {kN9030, kN3090, kNFlush9030, kNFlush3090})
    {
        if (const LoudspeakerDescriptor* descriptor = FindOwnLoudspeakerDescriptor(name))
            singles.append(descriptor->GetName());
    }
    const QString clusterName = cluster ? cluster->GetName() : QString();
    // A cluster is two Beryl-N on one bracket.
    constexpr int kCabinetsPerCluster = 2;
    int count = 0;
    for (QObject* object : group->GetLoudspeakerObjects())
    {
        const auto* loudspeaker = qobject_cast<Loudspeaker_Interface*>(object);
        if (!loudspeaker)
            continue;
        const QString name = loudspeaker->GetName();
        if (!clusterName.isEmpty() && name == clusterName)
            count += bracket ? 1 : kCabinetsPerCluster;
        else if (!bracket && singles.contains(name))
            ++count;
    }
    return count;
}

bool BerylPlugin::SupportsPointSourceTiltAngle(const QObject* object) const
{
    if (!object)
        return false;
    return object == FindOwnLoudspeakerDescriptor(kNFlush9030) || object == FindOwnLoudspeakerDescriptor(kNFlush3090);
}
