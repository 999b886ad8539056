#include "Tourmaline/src/Controller/TourmalinePlugin.h"

namespace
{

const QString kA = QStringLiteral("Tourmaline-A");
const QString kDTop = QStringLiteral("Tourmaline-D-TOP");
const QString kDSub = QStringLiteral("Tourmaline-D-SUB");
const QString kB = QStringLiteral("Tourmaline-B");
const QString kF = QStringLiteral("Tourmaline-F");
const QString kETop = QStringLiteral("Tourmaline-E-TOP");
const QString kESub = QStringLiteral("Tourmaline-E-SUB");
const QString kG = QStringLiteral("Tourmaline-G");
const QString kH4065 = QStringLiteral("Tourmaline-H-40x65");
const QString kH6540 = QStringLiteral("Tourmaline-H-65x40");
const QString kJ = QStringLiteral("Tourmaline-J");
const QString kK4090 = QStringLiteral("Tourmaline-K-40x90");
const QString kK9040 = QStringLiteral("Tourmaline-K-90x40");

SeriesTable TourmalineTable()
{
    using namespace Trevalo;
    SeriesTable t;
    t.name = QStringLiteral("Tourmaline");
    t.id = 14;
    t.priorityMainArray = 200;
    t.priorityPointSource = 1300;
    t.prioritySubArray = 200;
    t.priorityOther = 200;
    t.cabinetFiles = QStringList{QStringLiteral("Tourmaline-A.json"), QStringLiteral("Tourmaline-D-TOP.json"),
        QStringLiteral("Tourmaline-D-SUB.json"), QStringLiteral("Tourmaline-B.json"),
        QStringLiteral("Tourmaline-F.json"), QStringLiteral("Tourmaline-E-TOP.json"),
        QStringLiteral("Tourmaline-E-SUB.json"), QStringLiteral("Tourmaline-G.json"),
        QStringLiteral("Tourmaline-H_40x65.json"), QStringLiteral("Tourmaline-H_65x40.json"),
        QStringLiteral("Tourmaline-J.json"), QStringLiteral("Tourmaline-K_40x90.json"),
        QStringLiteral("Tourmaline-K_90x40.json")};

    // The all-list and the additional-amplifier list put the wide
    // horizontal orientation of a rotatable horn first (or alone), the
    // point-source list the narrow one.
    const QStringList all{kA, kDTop, kDSub, kB, kF, kETop, kESub, kG, kH6540, kH4065, kJ, kK9040, kK4090};
    const QStringList pointSources{kA, kDTop, kB, kF, kETop, kG, kH4065, kH6540, kJ, kK4090, kK9040};
    const QStringList additional{kA, kDTop, kDSub, kB, kF, kETop, kESub, kG, kH6540, kJ, kK9040};
    const QStringList subs{kDSub, kESub};
    t.descriptorRows = {
        {DescriptorAll, all, kDTop},
        {DescriptorPointSource, pointSources, kDTop},
        {DescriptorPointSource | DescriptorTop, pointSources, QString()},
        {DescriptorAdditionalAmplifier, additional, kDTop},
        // The top of the pair is the default even where only its
        // subwoofers are listed.
        {DescriptorPointSource | DescriptorSub, subs, kDTop},
    };
    t.aliases = {{QStringLiteral("Tourmaline-H"), kH6540}, {QStringLiteral("Tourmaline-K"), kK9040}};
    // One descriptor per article number, in the order of the all-list; the
    // number Tourmaline-F shares is named after Tourmaline-B.
    t.partCabinets = QStringList{kA, kDTop, kDSub, kB, kETop, kESub, kG, kH6540, kJ, kK9040};
    t.partNumbersOnce = true;

    t.canAssemblePointSources = true;
    // No writer of its own: the host exports the older text for every type.
    t.SetEaseExport(0);
    t.easeFormat = QStringLiteral("txt");
    t.stackedRiggingHardwareSplays.clear();
    return t;
}

} // namespace

TourmalinePlugin::TourmalinePlugin(QObject* parent) : SeriesPlugin(TourmalineTable(), parent) {}
