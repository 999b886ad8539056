#include "Zircon/src/Controller/ZirconPlugin.h"

#include "ZirconSeriesData.h"

namespace
{

const QString kA = QStringLiteral("Zircon-A");
const QString kB6090 = QStringLiteral("Zircon-B-60x90");
const QString kB9060 = QStringLiteral("Zircon-B-90x60");
const QString kC = QStringLiteral("Zircon-C");
const QString kD = QStringLiteral("Zircon-D");
const QString kF10055 = QStringLiteral("Zircon-F-100x55");
const QString kF55100 = QStringLiteral("Zircon-F-55x100");
const QString kG5090 = QStringLiteral("Zircon-G-50x90");
const QString kG9050 = QStringLiteral("Zircon-G-90x50");
const QString kH5090 = QStringLiteral("Zircon-H-50x90");
const QString kH9050 = QStringLiteral("Zircon-H-90x50");
const QString kJ = QStringLiteral("Zircon-J");
const QString kK5080 = QStringLiteral("Zircon-K-50x80");
const QString kK8050 = QStringLiteral("Zircon-K-80x50");
const QString kL11050 = QStringLiteral("Zircon-L-110x50");
const QString kL50110 = QStringLiteral("Zircon-L-50x110");
const QString kM50110 = QStringLiteral("Zircon-M-50x110");
const QString kM11050 = QStringLiteral("Zircon-M-110x50");
const QString kN5080 = QStringLiteral("Zircon-N-50x80");
const QString kN8050 = QStringLiteral("Zircon-N-80x50");
const QString kKSub = QStringLiteral("Zircon-K-SUB");
const QString kPSub = QStringLiteral("Zircon-P-SUB");
const QString kRSub = QStringLiteral("Zircon-R-SUB");
// The Jade series' subwoofers, offered beside the series' own.
const QString kJadeCSub = QStringLiteral("Jade-C-SUB");
const QString kJadeESub = QStringLiteral("Jade-E-SUB");

SeriesTable ZirconTable()
{
    using namespace Trevalo;
    SeriesTable t = SeriesTable::PointSourceFamily();
    t.name = QStringLiteral("Zircon");
    t.id = 8;
    t.priorityMainArray = 300;
    t.priorityPointSource = 200;
    t.prioritySubArray = 300;
    t.priorityOther = 300;
    t.cabinetFiles = QStringList{QStringLiteral("Zircon-C.json"), QStringLiteral("Zircon-D.json"),
        QStringLiteral("Zircon-F_100x55.json"), QStringLiteral("Zircon-F_55x100.json"),
        QStringLiteral("Zircon-G_50x90.json"), QStringLiteral("Zircon-G_90x50.json"),
        QStringLiteral("Zircon-K_50x80.json"), QStringLiteral("Zircon-K_80x50.json"),
        QStringLiteral("Zircon-L_110x50.json"), QStringLiteral("Zircon-L_50x110.json"), QStringLiteral("Zircon-A.json"),
        QStringLiteral("Zircon-B_60x90.json"), QStringLiteral("Zircon-B_90x60.json"),
        QStringLiteral("Zircon-H_50x90.json"), QStringLiteral("Zircon-H_90x50.json"), QStringLiteral("Zircon-J.json"),
        QStringLiteral("Zircon-M_50x110.json"), QStringLiteral("Zircon-M_110x50.json"),
        QStringLiteral("Zircon-N_50x80.json"), QStringLiteral("Zircon-N_80x50.json"),
        QStringLiteral("Zircon-K-SUB.json"), QStringLiteral("Zircon-P-SUB.json"), QStringLiteral("Zircon-R-SUB.json")};

    const QStringList tops{kA, kB6090, kB9060, kC, kD, kF10055, kF55100, kG5090, kG9050, kH5090, kH9050, kJ, kK5080,
        kK8050, kL11050, kL50110, kM50110, kM11050, kN5080, kN8050};
    const QStringList subs{kKSub, kPSub, kRSub};
    // One orientation per turnable model, the wider horizontal one.
    const QStringList additional{kA, kB9060, kC, kD, kF10055, kG9050, kH9050, kJ, kK8050, kL11050, kM11050, kN8050};
    const QStringList jade{kJadeCSub, kJadeESub};
    // No default subwoofer: a point-source group starts with a top.
    t.descriptorRows = {
        {DescriptorAll, tops + subs + jade, QString()},
        {DescriptorPointSource, tops + subs + jade, kG9050},
        {DescriptorAdditionalAmplifier, additional + subs + jade, kG9050},
        {DescriptorPointSource | DescriptorSub, subs + jade, QString()},
        {DescriptorPointSource | DescriptorTop, tops, QString()},
    };
    t.lookupNames = tops + subs + jade;
    // The plain names of the models stored before they came in two
    // orientations, and an older spelling of Zircon-L.
    t.aliases = {{QStringLiteral("Zircon-B"), kB9060}, {QStringLiteral("Zircon-H"), kH9050},
        {QStringLiteral("Zircon-N"), kN8050}, {QStringLiteral("Zircon-M"), kM11050},
        {QStringLiteral("ZirconL-110x50"), kL11050}, {QStringLiteral("ZirconL-50x110"), kL50110}};
    // The first descriptor of each article number in the list of all
    // cabinets: Zircon-G stands for Zircon-H, Zircon-K for Zircon-N and
    // Zircon-L for Zircon-M, which share their enclosures.
    t.partCabinets = QStringList{
        kA, kB6090, kC, kD, kF10055, kG5090, kJ, kK5080, kL11050, kKSub, kPSub, kRSub, kJadeCSub, kJadeESub};

    t.breakingLoadSplaylink = ZirconSeriesData::BreakingLoadSplaylink;
    t.splaylinks = 1;
    t.frontlinks = 1;
    t.canAssemblePointSources = true;
    // The host calls the shared point-source writer once per cabinet.
    t.SetEaseExport(1);
    return t;
}

} // namespace

ZirconPlugin::ZirconPlugin(QObject* parent) : SeriesPlugin(ZirconTable(), parent) {}
