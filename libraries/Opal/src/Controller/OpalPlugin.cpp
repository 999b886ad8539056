/*
 * Describes the Opal series entirely as data: OpalTable fills one SeriesTable, and the constructor
 * passes it to SeriesPlugin, with no override in the class. The table ties its parts together by
 * name, so a cabinet is known by the same string constant in the part, lookup, descriptor and
 * succession lists. Those constants are file-level objects that OpalTable reads, so a plug-in
 * object must be built only after this file's static initialisation has run.
 */
#include "Opal/src/Controller/OpalPlugin.h"

#include "OpalSeriesData.h"

namespace
{

const QString kFrame = QStringLiteral("OpalFlyingFrame");
const QString kAdapter = QStringLiteral("OpalFlyingAdapter");
const QString kSub = QStringLiteral("Opal-SUB");
const QString kNarrow = QStringLiteral("Opal-B");
const QString kWide = QStringLiteral("Opal-D");
const QString kA4075 = QStringLiteral("Opal-A-40x75");
const QString kA7540 = QStringLiteral("Opal-A-75x40");
const QString kC40110 = QStringLiteral("Opal-C-40x110");
const QString kC11040 = QStringLiteral("Opal-C-110x40");
// The Jade plug-in's subwoofers.
const QString kJadeSub = QStringLiteral("Jade-D-SUB");
const QString kJadeInfra = QStringLiteral("Jade-D-INF");

// These two numbers are used twice, as rigging parts with a name and as keys of the flown counts,
// and the two places must hold the same strings.
const QString kHoistChain = QLatin1String(OpalSeriesData::PartNumberOpalHoistConnectorChain);
const QString kSafetyChain = QLatin1String(OpalSeriesData::PartNumberOpalSafetyChainset2Leg);

SeriesTable OpalTable()
{
    using namespace Trevalo;
    // The line-array preset comes first, so a field that is not assigned below keeps the preset's
    // value, and an assignment placed above this line would be lost.
    SeriesTable t = SeriesTable::LineArray();
    t.name = QStringLiteral("Opal");
    t.id = 10;
    t.priorityMainArray = 500;
    t.priorityPointSource = 900;
    t.prioritySubArray = 400;
    t.priorityOther = 1700;
    t.riggingFiles = QStringList{QStringLiteral("OpalFlyingFrame.json"), QStringLiteral("OpalFlyingAdapter.json")};
    t.cabinetFiles = QStringList{QStringLiteral("Opal-SUB.json"), QStringLiteral("Opal-B.json"),
        QStringLiteral("Opal-D.json"), QStringLiteral("Opal-A_40x75.json"), QStringLiteral("Opal-A_75x40.json"),
        QStringLiteral("Opal-C_40x110.json"), QStringLiteral("Opal-C_110x40.json")};
    // One entry per model, in the order of the list of all cabinets.
    t.partCabinets = QStringList{kSub, kNarrow, kWide, kA4075, kC11040, kJadeSub, kJadeInfra};
    // Jade-D-INF is sold under the number of Jade-D-SUB.
    t.partNumbersOnce = true;
    // In ascending order of their numbers.
    t.riggingParts = {{QLatin1String(OpalSeriesData::PartNumberOpalFlyingFrame), QStringLiteral("Opal Flying frame")},
        {kHoistChain, QStringLiteral("Opal Hoist connector chain")},
        {kSafetyChain, QStringLiteral("Opal Safety chainset 2 leg")}};
    // Both horn orientations of the two point sources are listed here, while the part list names
    // one orientation of each. The Jade names appear too, although this table has no cabinet file
    // for them.
    t.lookupNames = QStringList{kNarrow, kWide, kSub, kC40110, kC11040, kA7540, kA4075, kJadeSub, kJadeInfra};
    t.flyingFrames = {{MountingFlown, kFrame}};
    t.stackingFrame = kFrame;
    t.flyingAdapter = kAdapter;
    t.framesBetweenSubsAndTops = {{SeriesTable::AnyMounting, kFrame}};

    // The Jade subwoofers stay out of this list, and the successions below are built from it and
    // the frame alone, so they offer no Jade cabinet inside a column.
    const QStringList mainArray{kSub, kNarrow, kWide};
    const QStringList pointSources{kA4075, kA7540, kC11040, kC40110};
    const QStringList jade{kJadeSub, kJadeInfra};
    // Each row joins a combination of flags with the cabinets for it and one further name, which
    // is empty in some rows. The combined rows narrow the plain ones: main array and top leaves
    // Opal-B and Opal-D, and adding the wide dispersion flag leaves Opal-D.
    t.descriptorRows = {
        {DescriptorAll, mainArray + pointSources + jade, kNarrow},
        {DescriptorMainArray, mainArray, kNarrow},
        {DescriptorSubArray, {kSub}, kSub},
        {DescriptorSub, {kSub}, QString()},
        {DescriptorPointSource, pointSources + QStringList{kSub} + jade, kC11040},
        {DescriptorAdditionalAmplifier, QStringList{kSub, kNarrow, kWide, kA7540, kC11040} + jade, kC11040},
        {DescriptorMainArray | DescriptorSub, {kSub}, kSub},
        {DescriptorPointSource | DescriptorSub, QStringList{kSub} + jade, kSub},
        {DescriptorMainArray | DescriptorTop, {kNarrow, kWide}, kNarrow},
        {DescriptorPointSource | DescriptorTop, pointSources, QString()},
        {DescriptorMainArray | DescriptorTop | DescriptorNarrowDispersion, {kNarrow}, kNarrow},
        {DescriptorMainArray | DescriptorTop | DescriptorWideDispersion, {kWide}, kWide},
        {DescriptorMainArray | DescriptorStacked, mainArray, kNarrow},
    };
    const QStringList tops{kNarrow, kWide};
    // Keyed by the name of the element before, with the empty name for the start of a column. The
    // two lists of a row differ only in that first row. After either top only tops are listed, so
    // a column that has reached SUB, D can go on with B or D but not with another SUB.
    t.successions = {
        {QString(), mainArray, {kSub, kFrame}},
        {kFrame, mainArray, mainArray},
        {kSub, mainArray, mainArray},
        {kWide, tops, tops},
        {kNarrow, tops, tops},
    };
    t.maxLoudspeakerCounts = {{DescriptorPointSource, 50}, {DescriptorAdditionalAmplifier, 50},
        {DescriptorMainArray | DescriptorFlown, 24}, {DescriptorMainArray | DescriptorStacked, 8}};
    t.countsWhenFlown = {{kHoistChain, 2}, {kSafetyChain, 1}};
    t.hasPartListHint = true;

    // The six limits are passed by position: adapter pins, splay link, front link, frame, single
    // pick point, grill bending. Keep this order when a value is exchanged.
    t.SetRiggingLimits(OpalSeriesData::BreakingLoadAdapterPins, OpalSeriesData::BreakingLoadSplaylink,
        OpalSeriesData::BreakingLoadFrontlink, OpalSeriesData::MaxLoadFrame, OpalSeriesData::MaxLoadSinglePickpoint,
        OpalSeriesData::MaxLoadBendingGrill);
    t.canAssembleSubArrays = true;
    t.canAssemblePointSources = true;
    t.stackedRiggingHardwareSplays = {-7.0, -3.5, 0.0, 3.5, 7.0};
    t.supportsFlyingAdapter = true;
    t.jointStaticsLoadLimits = true;
    t.SetEaseExport(2, {SourceGroupMainArray, SourceGroupPointSource});
    t.gll.systemName = QStringLiteral("Opal Line array");
    t.gll.systemCode = QLatin1String(OpalSeriesData::PartNumberOpalLineArraySystem);
    // EASE knows Opal columns by the Jasper flying frame's number.
    t.gll.frameCodeTopFirst = QLatin1String(OpalSeriesData::PartNumberJasperFlyingFrame);
    // Copied from the line above, so both column orders get one code. Placed before that
    // assignment it would copy the preset's value instead.
    t.gll.frameCodeSubFirst = t.gll.frameCodeTopFirst;
    t.gll.flownMountings = {MountingFlown, MountingFlownHorizontal};
    t.gll.topSetupWordFirst = QStringLiteral("IN");
    t.gll.topSetupWordOther = QStringLiteral("OUT");
    t.gll.topSwitchOff = QStringLiteral("OUT");
    t.gll.subSwitchOff = QStringLiteral("OUT");
    t.gll.pointSourceSwitchOff = QStringLiteral("STD");
    t.maxLoudspeakersForFlyingAdapter = 6;
    t.spectralDesireFile = QStringLiteral("OpalSpectralDesire.dat");
    t.mountingOptions = {MountingFlown, MountingStacked};
    return t;
}

} // namespace

OpalPlugin::OpalPlugin(QObject* parent) : SeriesPlugin(OpalTable(), parent) {}
