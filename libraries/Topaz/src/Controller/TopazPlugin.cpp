/*
 * Describes the Topaz line-array series as a table for SeriesPlugin and overrides what a table
 * cannot express. Flown columns follow the succession rows of the table, while stacked columns are
 * decided in GetNextRiggingObjectDescriptors from the number of cabinets before and after the
 * position. The names and part numbers below tie the table and the overrides together, so both use
 * the same constants.
 */
#include "Topaz/src/Controller/TopazPlugin.h"

#include "TopazSeriesData.h"

namespace
{

const QString kFrame = QStringLiteral("TopazFlyingFrame");
const QString kTopA = QStringLiteral("Topaz-A");
const QString kTopB = QStringLiteral("Topaz-B");
const QString kSub = QStringLiteral("Topaz-SUB");
const QString kInfra = QStringLiteral("Topaz-INFRA");

// These numbers are keys in both riggingParts and countsWhenFlown, so one constant for each keeps
// a part's name and its count together.
const QString kFramePart = QLatin1String(TopazSeriesData::PartNumberTopazFlyingFrame);
const QString kHoistChain = QLatin1String(TopazSeriesData::PartNumberTopazHoistConnectorChain4t);
const QString kSafetyChain = QLatin1String(TopazSeriesData::PartNumberTopazSafetyChainset4t2Leg);

// A pseudo part number, not an article. It has to stay equal to the one the frame counts when
// hasPartListHint is set, or the note loses its text.
const QString kHintPartNumber = QStringLiteral("Hint");

// Stacked columns, in cabinets before and after the position offered: a
// further subwoofer while at most this many stand before it (at most four
// subwoofers in all), the ground frame or tops while at most this many
// follow.
constexpr int kMaxBeforeSubOnGround = 3;
constexpr int kMaxBeforeSubOnFrame = 3;
constexpr int kMaxBeforeSubOnSub = 2;
constexpr int kMaxAfterFrameOnGround = 4;
constexpr int kMaxAfterTopsOnFrame = 5;
constexpr int kMaxAfterTopsOnSub = 6;

SeriesTable TopazTable()
{
    using namespace Trevalo;
    using namespace TopazSeriesData;
    // The preset comes first because the assignments below replace its values; what is not
    // mentioned, such as one splay link and two front links, stays as the preset has it.
    SeriesTable t = SeriesTable::LineArray();
    t.name = QStringLiteral("Topaz");
    t.id = 1;
    t.priorityMainArray = 200;
    t.priorityPointSource = 300;
    t.prioritySubArray = 200;
    t.priorityOther = 600;
    t.riggingFiles = QStringList{QStringLiteral("TopazFlyingFrame.json")};
    // In the order of registration.
    t.cabinetFiles = QStringList{QStringLiteral("Topaz-SUB.json"), QStringLiteral("Topaz-A.json"),
        QStringLiteral("Topaz-B.json"), QStringLiteral("Topaz-INFRA.json")};
    // As GetLoudspeakerDescriptors(-1) lists them.
    t.partCabinets = QStringList{kInfra, kSub, kTopA, kTopB};
    t.riggingParts = {{kFramePart, QStringLiteral("Topaz Flying frame")},
        {kHoistChain, QStringLiteral("Topaz Hoist connector chain 4t")},
        {kSafetyChain, QStringLiteral("Topaz Safety chainset 4t 2 leg")}};
    t.lookupNames = QStringList{kTopA, kTopB, kSub, kInfra};
    t.aliases = {{QStringLiteral("Topaz-SUB HCD"), kSub}, {QStringLiteral("Topaz-INFRA HCD"), kInfra}};
    // One descriptor fills three roles: flying frame, stacking frame and frame between subwoofers
    // and tops. As a flying frame it is entered for MountingFlown alone, without an AnyMounting
    // fallback, while the frame between applies to every mounting.
    t.flyingFrames = {{MountingFlown, kFrame}};
    t.stackingFrame = kFrame;
    t.framesBetweenSubsAndTops = {{SeriesTable::AnyMounting, kFrame}};

    // Rows match the whole flags value, so each combination the host may ask for needs its own
    // row. DescriptorMainArray | DescriptorTop offers both tops, for example, and adding
    // DescriptorNarrowDispersion leaves Topaz-A. Topaz-INFRA is absent from the main-array rows.
    t.descriptorRows = {
        {DescriptorAll, {kInfra, kSub, kTopA, kTopB}, kTopA},
        {DescriptorMainArray, {kSub, kTopA, kTopB}, kTopA},
        {DescriptorSubArray, {kInfra, kSub}, kSub},
        {DescriptorPointSource, {kInfra, kSub}, kSub},
        {DescriptorAdditionalAmplifier, {kInfra, kSub, kTopA, kTopB}, kSub},
        {DescriptorSub, {kInfra, kSub}, QString()},
        {DescriptorMainArray | DescriptorSub, {kSub}, kSub},
        {DescriptorPointSource | DescriptorSub, {kInfra, kSub}, kSub},
        {DescriptorMainArray | DescriptorTop, {kTopA, kTopB}, kTopA},
        {DescriptorMainArray | DescriptorTop | DescriptorNarrowDispersion, {kTopA}, kTopA},
        {DescriptorMainArray | DescriptorTop | DescriptorWideDispersion, {kTopB}, kTopB},
        {DescriptorMainArray | DescriptorStacked, {kSub, kTopA, kTopB}, kTopA},
    };
    // Flown columns only; stacked columns depend on the counts, and every
    // other mounting offers nothing.
    t.successions = {
        {QString(), {kSub, kTopA, kTopB}, {}},
        {kFrame, {kSub, kTopA, kTopB}, {}},
        {kSub, {kSub, kTopA, kTopB}, {}},
        {kTopA, {kTopA, kTopB}, {}},
        {kTopB, {kTopA, kTopB}, {}},
    };
    // Assigning replaces the default map entirely, so its two entries of 50 are repeated here.
    t.maxLoudspeakerCounts = {{DescriptorPointSource, 50}, {DescriptorAdditionalAmplifier, 50},
        {DescriptorMainArray | DescriptorFlown, 24}, {DescriptorMainArray | DescriptorStacked, 10}};
    // Quoted in tooltips only. The offers for stacked columns use the kMax constants above, so a
    // changed limit has to be entered in both places.
    t.tooltipMaxSubCounts = {{MountingStacked, 4}};
    t.tooltipMaxTopCounts = {{MountingStacked, 6}};
    // A flown main array needs two hoist connector chains and one safety chainset; one that is not
    // flown needs neither.
    t.countsWhenFlown = {{kHoistChain, 2}, {kSafetyChain, 1}};
    t.hasPartListHint = true;

    t.SetRiggingLimits(BreakingLoadAdapterPins, BreakingLoadSplaylink, BreakingLoadFrontlink, MaxLoadFrame,
        MaxLoadSinglePickpoint, MaxLoadBendingGrill);
    t.needsFlyingHardwareToStackTopsOnGround = true;
    t.canAssembleSubArrays = true;
    t.canAssemblePointSources = true;
    t.jointStaticsLoadLimits = true;
    t.jointStaticsSkipUnlinkedJoints = true;
    t.stackedRiggingHardwareSplays = {-3.0, 0.0, 3.0};
    // No types are given, so version 2 is supported for every source-group type.
    t.SetEaseExport(2);
    t.gll.flownMountings = {MountingFlown, MountingFlownHorizontal};
    t.maxLoudspeakersForFlyingAdapter = 4;
    t.spectralDesireFile = QStringLiteral("TopazSpectralDesire.dat");
    t.mountingOptions = {MountingFlown, MountingStacked};
    return t;
}

} // namespace

TopazPlugin::TopazPlugin(QObject* parent) : SeriesPlugin(TopazTable(), parent) {}

// Collects names for a stacked column in the order they are offered. After a top only tops may
// follow, without a count limit, and a previousName that matches no branch yields an empty list.
QList<QObject*> TopazPlugin::GetNextRiggingObjectDescriptors(const QString& previousName, const QObject* previous,
    Trevalo::Mounting mounting, int cabinetsBefore, int cabinetsAfter, bool customRigging) const
{
    if (mounting != Trevalo::MountingStacked)
        return SeriesPlugin::GetNextRiggingObjectDescriptors(
            previousName, previous, mounting, cabinetsBefore, cabinetsAfter, customRigging);

    // previous: the element already standing before the position, null
    // while the column is only being offered.
    const bool placed = previous != nullptr;
    QStringList names;
    if (previousName.isEmpty())
    {
        // Here the limit applies while previous is null, the reverse of the tops below. With
        // nothing before and five cabinets after, only the subwoofer is offered.
        if (placed || cabinetsAfter <= kMaxAfterFrameOnGround)
            names << kFrame;
        if (cabinetsBefore <= kMaxBeforeSubOnGround)
            names << kSub;
    }
    else if (previousName == kFrame)
    {
        if (cabinetsBefore <= kMaxBeforeSubOnFrame)
            names << kSub;
        // The limit on tops counts only once previous is given. With six cabinets after, a placed
        // frame offers no tops (6 > 5), whereas a placed subwoofer still does (6 <= 6).
        if (!placed || cabinetsAfter <= kMaxAfterTopsOnFrame)
            names << kTopA << kTopB;
    }
    else if (previousName == kSub)
    {
        if (cabinetsBefore <= kMaxBeforeSubOnSub)
            names << kSub;
        if (!placed || cabinetsAfter <= kMaxAfterTopsOnSub)
            names << kTopA << kTopB;
    }
    else if (previousName == kTopA || previousName == kTopB)
        names << kTopA << kTopB;
    return FindDescriptors(names);
}

QString TopazPlugin::GetPartName(const QString& partNumber) const
{
    // The table's names go first, so the note is returned only for the pseudo part when the table
    // has no name for it. Any other unknown number stays empty.
    const QString name = SeriesPlugin::GetPartName(partNumber);
    if (name.isEmpty() && partNumber == kHintPartNumber)
        return tr("Note: Using flown or stacked Topaz-SUBs, make sure that the Topaz Flying frame is equipped with its "
                  "additional Front links and Locking pins (usually part of the frame).");
    return name;
}
