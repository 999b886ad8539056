#include "Jade/src/Controller/JadePlugin.h"

namespace
{

const QString kA = QStringLiteral("Jade-A-SUB");
const QString kAVav = QStringLiteral("3xJade-A-SUB VAV");
const QString kC = QStringLiteral("Jade-C-SUB");
const QString kD = QStringLiteral("Jade-D-SUB");
const QString kDVav = QStringLiteral("3xJade-D-SUB VAV");
const QString kDInfra = QStringLiteral("Jade-D-INF");
const QString kDInfraVav = QStringLiteral("3xJade-D-INF VAV");
const QString kE = QStringLiteral("Jade-E-SUB");
const QString kF = QStringLiteral("Jade-F-SUB");
const QString kFVav = QStringLiteral("3xJade-F-SUB VAV");

SeriesTable JadeTable()
{
    using namespace Trevalo;
    SeriesTable t;
    // Projects store this name and other series find the plug-in by it.
    t.name = QStringLiteral("SUBs");
    t.id = 4;
    t.priorityMainArray = 1100;
    t.priorityPointSource = 600;
    t.prioritySubArray = 500;
    t.priorityOther = 1100;
    t.cabinetFiles = QStringList{QStringLiteral("Jade-A.json"), QStringLiteral("Jade-A_VAV.json"),
        QStringLiteral("Jade-C.json"), QStringLiteral("Jade-D.json"), QStringLiteral("Jade-D_VAV.json"),
        QStringLiteral("Jade-D-INF.json"), QStringLiteral("Jade-D-INF_VAV.json"), QStringLiteral("Jade-E.json"),
        QStringLiteral("Jade-F.json"), QStringLiteral("Jade-F_VAV.json")};

    const QStringList all{kA, kAVav, kC, kD, kDVav, kDInfra, kDInfraVav, kE, kF, kFVav};
    // The largest model comes last where a user picks a subwoofer; the VAV
    // columns only make sense in a SUB array.
    const QStringList subArray{kC, kD, kDVav, kDInfra, kDInfraVav, kE, kF, kFVav, kA, kAVav};
    const QStringList singles{kC, kD, kDInfra, kE, kF, kA};
    t.descriptorRows = {
        {DescriptorAll, all, kA},
        {DescriptorSubArray, subArray, kA},
        {DescriptorPointSource, singles, kA},
        {DescriptorAdditionalAmplifier, singles, kA},
        {DescriptorSub, singles, QString()},
        {DescriptorPointSource | DescriptorSub, singles, kA},
    };
    t.lookupNames = all;
    // One descriptor per article number: each VAV column and Jade-D-INF are
    // sold under their single cabinet's number.
    t.partCabinets = QStringList{kA, kC, kD, kE, kF};
    t.partNumbersOnce = true;

    t.canAssembleSubArrays = true;
    t.canAssemblePointSources = true;
    t.supportsCablefit = true;
    // No writer of its own: the host exports the older text for every type.
    t.SetEaseExport(0);
    t.easeFormat = QStringLiteral("txt");
    t.stackedRiggingHardwareSplays.clear();
    return t;
}

} // namespace

JadePlugin::JadePlugin(QObject* parent) : SeriesPlugin(JadeTable(), parent) {}
