/*
 * Describes the Granite subwoofer series almost wholly as data: a table filled at construction is
 * handed to SeriesPlugin, which answers the host's questions from it. Cabinets and frames are
 * referred to by name throughout, so the same constants serve all the rows. The one override only
 * fixes an argument before it passes the call on to the base class.
 */
#include "Granite/src/Controller/GranitePlugin.h"

#include "GraniteSeriesData.h"

namespace
{

const QString kFrame = QStringLiteral("BasaltFlyingFrame");
const QString kLying = QStringLiteral("Granite");
const QString kUpright = QStringLiteral("1xGranite upright");

const QString kHoistChain = QLatin1String(GraniteSeriesData::PartNumberHoistChain4t);
const QString kFrameSet = QLatin1String(GraniteSeriesData::PartNumberBasaltFlyingFrameSet);

SeriesTable GraniteTable()
{
    using namespace Trevalo;
    using namespace GraniteSeriesData;
    SeriesTable t = SeriesTable::LineArray();
    t.name = QStringLiteral("Granite");
    t.id = 12;
    t.priorityMainArray = 93;
    t.priorityPointSource = 500;
    t.prioritySubArray = 100;
    t.priorityOther = 1000;
    t.riggingFiles = QStringList{QStringLiteral("BasaltFlyingFrame.json")};
    t.cabinetFiles = QStringList{QStringLiteral("Granite.json"), QStringLiteral("Granite_upright.json")};
    // Both variants are one article.
    t.partCabinets = QStringList{kLying};
    // In ascending order of their numbers.
    t.riggingParts = {
        {kHoistChain, QStringLiteral("Hoist chain 4t")}, {kFrameSet, QStringLiteral("Basalt Flying frame set")}};
    t.lookupNames = QStringList{kLying, kUpright};
    t.flyingFrames = {{MountingFlown, kFrame}};

    // The upright variant appears in just two rows, the general one and that for SUB arrays; this
    // is what keeps it out of main arrays and point sources.
    t.descriptorRows = {
        {DescriptorAll, {kLying, kUpright}, QString()},
        {DescriptorMainArray, {}, kLying},
        {DescriptorSubArray, {kLying, kUpright}, kLying},
        {DescriptorPointSource, {kLying}, kLying},
        {DescriptorAdditionalAmplifier, {kLying}, kLying},
        {DescriptorSub, {kLying}, QString()},
        {DescriptorMainArray | DescriptorSub, {kLying}, kLying},
        {DescriptorPointSource | DescriptorSub, {kLying}, QString()},
        {DescriptorMainArray | DescriptorStacked, {kLying}, QString()},
    };
    // The upright cabinet never follows anything in a column.
    t.successions = {
        {QString(), {kLying}, {kLying, kFrame}},
        {kFrame, {kLying}, {kLying}},
        {kLying, {kLying}, {kLying}},
    };
    // The succession rules let the lying cabinet follow itself without end, so the length of a
    // column is bounded here: 14 flown, 6 stacked.
    t.maxLoudspeakerCounts = {{DescriptorPointSource, 50}, {DescriptorAdditionalAmplifier, 50},
        {DescriptorMainArray | DescriptorFlown, 14}, {DescriptorMainArray | DescriptorStacked, 6}};
    // Fixed counts are enough for this series, so it needs no GetPartCount of its own as
    // GarnetPlugin does.
    t.countsWhenFlown = {{kHoistChain, 2}, {kFrameSet, 1}};
    t.hasPartListHint = true;

    t.SetRiggingLimits(BreakingLoadAdapterPins, BreakingLoadSplaylink, BreakingLoadFrontlink, MaxLoadFrame,
        MaxLoadSinglePickpoint, MaxLoadBendingGrill);
    t.canAssembleSubArrays = true;
    t.canAssemblePointSources = true;
    // The class does not override CalculateLoadLimits, so its choices for that calculation are
    // made by these table switches.
    t.jointStaticsLoadLimits = true;
    t.jointStaticsSkipUnlinkedJoints = true;
    t.loadBeamMountings = {MountingFlown, MountingStacked, MountingFlownHorizontal, MountingStackedHorizontal,
        MountingStackedCart, MountingFlownInstall};
    t.loadBeamPositions = {QStringLiteral("Standard")};
    t.SetEaseExport(2);
    t.gll.flownMountings = {MountingFlown, MountingFlownHorizontal};
    t.maxLoudspeakersForFlyingAdapter = 4;
    t.spectralDesireFile = QStringLiteral("GraniteSpectralDesire.dat");
    t.mountingOptions = {MountingFlown, MountingStacked};
    return t;
}

} // namespace

GranitePlugin::GranitePlugin(QObject* parent) : SeriesPlugin(GraniteTable(), parent) {}

// Two calls that differ only in nextIsTop give the same text, because the caller's value is
// replaced by false; the other arguments pass through unchanged.
QString GranitePlugin::GetEaseLoudspeakerTypeTailpiece(
    QObject* loudspeaker, Trevalo::Mounting mounting, bool nextIsTop, bool previousIsTop, bool mirrored) const
{
    constexpr bool kNextIsTop = false;
    return SeriesPlugin::GetEaseLoudspeakerTypeTailpiece(loudspeaker, mounting, kNextIsTop, previousIsTop, mirrored);
}
