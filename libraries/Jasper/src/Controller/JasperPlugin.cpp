#include "Jasper/src/Controller/JasperPlugin.h"

#include "JasperSeriesData.h"

namespace
{

const QString kFrame = QStringLiteral("JasperFlyingFrame");
const QString kAdapter = QStringLiteral("JasperFlyingAdapter");
const QString kSub = QStringLiteral("Jasper-SUB");
const QString kNarrow = QStringLiteral("Jasper-B");
const QString kWide = QStringLiteral("Jasper-D");
const QString kA4075 = QStringLiteral("Jasper-A-40x75");
const QString kA7540 = QStringLiteral("Jasper-A-75x40");
const QString kC40110 = QStringLiteral("Jasper-C-40x110");
const QString kC11040 = QStringLiteral("Jasper-C-110x40");

const QString kHoistChain = QLatin1String(JasperSeriesData::PartNumberJasperHoistConnectorChain);
const QString kSafetyChain = QLatin1String(JasperSeriesData::PartNumberJasperSafetyChainset2Leg);

SeriesTable JasperTable()
{
    using namespace Trevalo;
    SeriesTable t = SeriesTable::LineArray();
    t.name = QStringLiteral("Jasper");
    t.id = 6;
    t.priorityMainArray = 300;
    t.priorityPointSource = 800;
    t.prioritySubArray = 300;
    t.priorityOther = 1300;
    t.riggingFiles = QStringList{QStringLiteral("JasperFlyingFrame.json"), QStringLiteral("JasperFlyingAdapter.json")};
    t.cabinetFiles = QStringList{QStringLiteral("Jasper-SUB.json"), QStringLiteral("Jasper-B.json"),
        QStringLiteral("Jasper-D.json"), QStringLiteral("Jasper-A_40x75.json"), QStringLiteral("Jasper-A_75x40.json"),
        QStringLiteral("Jasper-C_40x110.json"), QStringLiteral("Jasper-C_110x40.json")};
    t.partCabinets = QStringList{kSub, kNarrow, kWide, kA4075, kC11040};
    t.riggingParts = {
        {QLatin1String(JasperSeriesData::PartNumberJasperFlyingFrame), QStringLiteral("Jasper Flying frame")},
        {kHoistChain, QStringLiteral("Jasper Hoist connector chain")},
        {kSafetyChain, QStringLiteral("Jasper Safety chainset 2 leg")}};
    t.lookupNames = QStringList{kNarrow, kWide, kSub, kC40110, kC11040, kA7540, kA4075};
    t.flyingFrames = {{MountingFlown, kFrame}};
    t.stackingFrame = kFrame;
    t.flyingAdapter = kAdapter;
    t.framesBetweenSubsAndTops = {{SeriesTable::AnyMounting, kFrame}};

    const QStringList pointSources{kA4075, kA7540, kC11040, kC40110};
    const QStringList mainArray{kSub, kNarrow, kWide};
    t.descriptorRows = {
        {DescriptorAll, QStringList{kSub, kNarrow, kWide} + pointSources, kNarrow},
        {DescriptorMainArray, mainArray, kNarrow},
        {DescriptorSubArray, {kSub}, kSub},
        {DescriptorPointSource, QStringList{kSub} + pointSources, kC11040},
        {DescriptorAdditionalAmplifier, {kSub, kNarrow, kWide, kA7540, kC11040}, kSub},
        {DescriptorSub, {kSub}, QString()},
        {DescriptorMainArray | DescriptorSub, {kSub}, kSub},
        {DescriptorPointSource | DescriptorSub, {kSub}, kSub},
        {DescriptorMainArray | DescriptorTop, {kNarrow, kWide}, kNarrow},
        {DescriptorPointSource | DescriptorTop, pointSources, QString()},
        {DescriptorMainArray | DescriptorTop | DescriptorNarrowDispersion, {kNarrow}, kNarrow},
        {DescriptorMainArray | DescriptorTop | DescriptorWideDispersion, {kWide}, kWide},
        {DescriptorMainArray | DescriptorStacked, mainArray, kNarrow},
    };
    const QStringList tops{kNarrow, kWide};
    t.successions = {
        {QString(), mainArray, {kSub, kFrame}},
        {kFrame, mainArray, mainArray},
        {kSub, mainArray, mainArray},
        {kWide, tops, tops},
        {kNarrow, tops, tops},
    };
    t.maxLoudspeakerCounts = {{DescriptorMainArray | DescriptorFlown, 24}, {DescriptorMainArray | DescriptorStacked, 8},
        {DescriptorPointSource, 50}, {DescriptorAdditionalAmplifier, 50}};
    t.countsWhenFlown = {{kHoistChain, 2}, {kSafetyChain, 1}};
    t.hasPartListHint = true;

    t.SetRiggingLimits(JasperSeriesData::BreakingLoadAdapterPins, JasperSeriesData::BreakingLoadSplaylink,
        JasperSeriesData::BreakingLoadFrontlink, JasperSeriesData::MaxLoadFrame,
        JasperSeriesData::MaxLoadSinglePickpoint, JasperSeriesData::MaxLoadBendingGrill);
    t.needsFlyingHardwareToStackTopsOnGround = true;
    t.canAssembleSubArrays = true;
    t.canAssemblePointSources = true;
    t.stackedRiggingHardwareSplays = {-7.0, -3.5, 0.0, 3.5, 7.0};
    t.supportsFlyingAdapter = true;
    t.jointStaticsLoadLimits = true;
    t.SetEaseExport(2, {SourceGroupMainArray, SourceGroupPointSource});
    t.gll.systemName = QStringLiteral("Jasper Line array");
    t.gll.systemCode = QLatin1String(JasperSeriesData::PartNumberJasperLineArraySystem);
    t.gll.frameCodeTopFirst = QLatin1String(JasperSeriesData::PartNumberJasperFlyingFrame);
    t.gll.frameCodeSubFirst = t.gll.frameCodeTopFirst;
    t.gll.flownMountings = {MountingFlown, MountingFlownHorizontal};
    t.gll.topSetupWordFirst = QStringLiteral("LINE");
    t.gll.topSetupWordOther = QStringLiteral("ARC");
    t.gll.topSwitchOff = QStringLiteral("STD");
    t.gll.subSwitchOff = QStringLiteral("STD");
    t.gll.pointSourceSwitchOff = QStringLiteral("STD");
    t.maxLoudspeakersForFlyingAdapter = 4;
    t.spectralDesireFile = QStringLiteral("JasperSpectralDesire.dat");
    t.mountingOptions = {MountingFlown, MountingStacked};
    return t;
}

} // namespace

JasperPlugin::JasperPlugin(QObject* parent) : SeriesPlugin(JasperTable(), parent) {}
